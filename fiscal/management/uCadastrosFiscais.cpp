// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows.
#include "fiscal/management/uCadastrosFiscais.h"

#include "core/uJanelas.h"
#include "fiscal/management/unNumeroNota.h"

void RegistraJanelasCadastrosFiscais()
{
    RegistraJanela(QStringLiteral("TdfmNumeroNota"), [](QWidget *parent) { return new TdfmNumeroNota(parent); });
}
