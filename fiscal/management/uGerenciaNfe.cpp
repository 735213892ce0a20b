#include "fiscal/management/uGerenciaNfe.h"

void RegistraJanelasGerenciaNfe() {}

std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe()
{
    static std::function<void(QWidget *, qint64)> abre;
    return abre;
}
