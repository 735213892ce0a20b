/*
 * Registers the windows of the fiscal management module through one call, and holds the shared
 * function slot that callers fill or call to open the editor.
 */
#include "fiscal/management/uGerenciaNfe.h"
#include "fiscal/management/uCadastrosFiscais.h"
#include "fiscal/management/unNfeGerencial.h"
#include "fiscal/management/unNfeGerencialAltera.h"
#include "fiscal/management/unRegrasFiscais.h"

void RegistraJanelasGerenciaNfe()
{
    RegistraJanelasCadastrosFiscais();
    RegistraJanelaRegrasFiscais();
    RegistraJanelaNfeGerencial();
    RegistraEditorNfe();
}

std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe()
{
    // Empty until a function is assigned through the returned reference.
    static std::function<void(QWidget *, qint64)> abre;
    return abre;
}
