// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows.
#pragma once

void RegistraJanelasCadastrosFiscais();
