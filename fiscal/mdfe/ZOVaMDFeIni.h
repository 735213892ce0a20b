// ZOVaMDFeIni.h - the INI exchange form of an MDF-e and of a batch of MDF-e events.
//
// Numbered sections carry their number with leading zeros, a child section its parents' numbers first
// ("Comp002001": the first component of the second payment). Decimals are written with a decimal comma and read
// with "," or "."; dates are written dd/mm/yyyy without their time (a zero date as an empty value) and read with
// "-" or "/" between day, month and year; an empty value or "0" is no date, any other unreadable date raises.
// Unreadable integers and decimals take the default. The authorised download parties are written and read as
// autXML + two digits (a three-digit number is still read).
#pragma once

#include <string>

#include "fiscal/mdfe/ZOVaMDFeConfiguracoes.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

namespace pmdfe
{

// The text of an INI form given as text (it holds "[", "]" and "="; \xNN escapes decoded) or as a file name.
// Raises EZOVaMDFeException "Arquivo: <nome> não encontrado." or "String INI informada não é válida.".
std::string CarregarTextoIniMDFe(const std::string &AIniString);

// The INI text of a manifest: lines joined by CR LF, no empty line. Raises EZOVaMDFeException "MDFe Inconsistente
// para gerar INI. Chave Inválida." when infMDFe.Id holds no valid access key.
std::string GerarMDFeIni(const TMDFe &MDFe);

// Fills the model from an INI text or file; lists are appended to. The document's version also becomes the
// configured layout version. A code its table does not know raises EZOVaLeitorException.
void LerMDFeIni(TMDFe &MDFe, const std::string &AIniString, TConfiguracoesMDFe &Conf);

// Empties the event list and fills it from an INI text or file.
void LerEventoMDFeIni(TEventoMDFe &Evento, const std::string &AIniString);

} // namespace pmdfe
