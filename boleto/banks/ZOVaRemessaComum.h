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

// Raises EZOVaBoletoException for a title asking for what the layout (e.g. "CNAB400 do Banco Daycoval") has no
// field for (e.g. "multa"): a boleto charges what the shop asked or is not sent, never less without a word.
[[noreturn]] void ZOVaRecusarSemCampo(std::string_view leiaute, std::string_view pedido);

// The discount date a CNAB 400 detail sends: none for a date before 2000, which the layouts read as no discount.
TDateTime ZOVaDataDesconto400(const TZOVaTitulo &t);

// The CNAB 400 message record "2" of the banks laid out on Bradesco's: the title's second to fifth message lines
// (80 positions each), 45 positions of discount fields (zeros, or blanks where the bank leaves them out), the
// company's wallet, agency, account and digit (`empresa`, 16 positions), the nosso número (11) and its digit.
// Empty when the title has fewer than two message lines.
std::string ZOVaMensagem400(const TZOVaTitulo &t, std::string_view empresa, std::string_view nossoNumero11,
                            std::string_view digito, bool zerosDesconto, size_t linhasAntes);

// The title's NF-e references as CNAB 400 records "4", three 80-position slots to a record (number, amount, issue
// date, access key), appended after its detail. A record with fewer than three references fills the missing
// slots with 15 blanks and 65 "0" (`slotZeros`) or leaves them blank. Raises EZOVaBoletoException for an access
// key with anything but digits or more than 44 of them.
void ZOVaRegistrosNFe400(const TZOVaTitulo &t, TStringList &aRemessa, bool slotZeros);
