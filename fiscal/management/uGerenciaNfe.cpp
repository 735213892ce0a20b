#include "fiscal/management/uGerenciaNfe.h"

#include "fiscal/management/unNfeGerencial.h"

void RegistraJanelasGerenciaNfe()
{
    RegistraJanelaNfeGerencial();
}

std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe()
{
    static std::function<void(QWidget *, qint64)> abre;
    return abre;
}
