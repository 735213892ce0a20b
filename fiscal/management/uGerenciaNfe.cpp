#include "fiscal/management/uGerenciaNfe.h"
#include "fiscal/management/unRegrasFiscais.h"

void RegistraJanelasGerenciaNfe()
{
    RegistraJanelaRegrasFiscais();
}

std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe()
{
    static std::function<void(QWidget *, qint64)> abre;
    return abre;
}
