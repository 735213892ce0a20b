// EFDContribuicoesVerificador.h - structural checker of an EFD-Contribuições file, written apart from the
// writer after the Guia Prático da EFD-Contribuições: block order, opening and closing registers, the counts
// of X990, 9900 and 9999, field counts of the registers the program fills and the CST tables 4.3.3 / 4.3.4.
#pragma once

#include <string>
#include <vector>

namespace EFDContribuicoesTeste
{

// The file's lines (CR LF removed).
std::vector<std::string> LeLinhas(const std::string &Arquivo);
// Every fault found, one text each; empty when the file is structurally sound.
std::vector<std::string> Verifica(const std::vector<std::string> &Linhas);
// The fields of one line without the delimiters at both ends ("|C100|0|" gives {"C100", "0"}).
std::vector<std::string> Campos(const std::string &Linha);

} // namespace EFDContribuicoesTeste
