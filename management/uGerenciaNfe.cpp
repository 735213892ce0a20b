/*
 * Registers the NF-e management windows through one call and holds the shared function that opens
 * the NF-e editor.
 */
#include "management/uGerenciaNfe.h"
#include "management/uCadastrosFiscais.h"
#include "management/unNfeGerencial.h"
#include "management/unNfeGerencialAltera.h"
#include "management/unRegrasFiscais.h"

void RegistraJanelasGerenciaNfe()
{
    RegistraJanelasCadastrosFiscais();
    RegistraJanelaRegrasFiscais();
    RegistraJanelaNfeGerencial();
    RegistraEditorNfe();
}

std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe()
{
    // Empty until assigned, so test it before calling; callers share this one object.
    static std::function<void(QWidget *, qint64)> abre;
    return abre;
}
