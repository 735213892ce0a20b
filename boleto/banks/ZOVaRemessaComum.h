// ZOVaRemessaComum.h - small checks and cleanups several bank writers share.
#pragma once

#include <string>
#include <string_view>

#include "boleto/ZOVaBoleto.h"

// The text with every control character (line breaks, tabs) as a blank: a payer name holding CR LF would
// otherwise split the record in two when the file's lines are read back.
std::string CnabSemControle(std::string_view texto);

// Raises EZOVaBoletoException naming the missing date when the title has no due date or no document date, so
// no record carries 30/12/1899 or a date field of zeros.
void ZOVaExigirDatasTitulo(const TZOVaTitulo &t);

// The discount date a CNAB 400 detail sends: none for a date before 2000, which the layouts read as no discount.
TDateTime ZOVaDataDesconto400(const TZOVaTitulo &t);
