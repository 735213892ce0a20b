// ZOVaMotivosCnab400.h - the reason table of the CNAB 400 returns in the Bradesco style (rejection, liquidation,
// write-off and fee reasons), answered alike by HSBC, Banco do Nordeste and the banks paid through Bradesco.
#pragma once

#include <span>
#include <string>

#include "boleto/ZOVaTabelaCodigos.h"

// The rows of the table, for a bank whose variant overlays a few of them.
std::span<const TZOVaMotivoTexto> ZOVaMotivosCnab400();

// The text of a reason read under an occurrence: a row of `variante` first, then the shared table; a pair in
// neither gives the code's first two digits (zero-filled) and " - Outros Motivos".
std::string ZOVaMotivoCnab400(TZOVaTipoOcorrencia tipo, int motivo, std::span<const TZOVaMotivoTexto> variante = {});
