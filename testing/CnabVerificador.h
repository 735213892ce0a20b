// CnabVerificador.h - structural checker of CNAB remittance files, written from the FEBRABAN rules apart from the
// bank writers, plus independent barcode and digitable-line checks.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A record of the given width with values placed at 1-based positions, for the return files the tests write.
std::string Registro(size_t largura, const std::map<size_t, std::string> &campos);

// Problems found in a remittance file (empty when the file is sound): CR LF after every record, one byte per
// character with no control or unassigned Windows-1252 bytes, one width (240 or 400) for every record, CNAB 400
// header/trailer and sequence 395-400, CNAB 240 record types, batch sequence 009-013 and the trailer counts.
// Detail records are checked against the record types of the bank the file names (CNAB 400 header 077-079,
// CNAB 240 001-003) where the checker knows the bank's layout: a CNAB 400 detail type of the bank, a message
// record only after a detail; CNAB 240 segments of the bank, each title beginning with P and its segments in
// alphabetical order (P, Q, R, S, Y).
std::vector<std::string> VerificarRemessa(const std::string &bytes);
// The records of a file (CR LF separated, without the line ends).
std::vector<std::string> LinhasCnab(const std::string &bytes);
// Problems of a barcode and its digitable line: 44 digits, mod-11 digit at position 5 (never 0), three mod-10
// field digits, field 4 and 5 taken from the barcode.
std::vector<std::string> VerificarCodigoBarras(const std::string &codigo, const std::string &linha);
// The same, and against the title: the bank's number at 01-03, currency "9" at 04 and at 06-09 the factor of the
// due date (days after 1997-10-07, restarted at 1000 on 2025-02-22; "0000" for a title without one, `vencimento`
// not ok()).
std::vector<std::string> VerificarCodigoBarras(const std::string &codigo, const std::string &linha, int banco,
                                               std::chrono::year_month_day vencimento);

// What a barcode says, read back from its digits: the bank, the due date (not ok() for factor 0000) and the amount
// in cents. The due-date factor repeats every 9000 days (FEBRABAN, restarted at 1000 on 2025-02-22): the date is
// the one of the factor that lies within 3000 days before and 5500 days after `hoje`. Empty when the digits are not
// a barcode.
struct TCodigoBarrasLido
{
    int banco;
    std::chrono::year_month_day vencimento;
    int64_t centavos;
};
std::optional<TCodigoBarrasLido> LerCodigoBarras(const std::string &codigo, std::chrono::year_month_day hoje);
