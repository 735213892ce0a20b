// pcnNFeTXTR.h - TNFeTXTR, the reader of the NF-e TXT form (layout 4.00) into TNFe documents.
//
// The text is what the writer produces with GerarTXTSimultaneamente, alone or several documents behind a first
// line "NOTA FISCAL|n": per document the record A (version, identifier), then one record per group, fields
// separated by "|", lines ending in CR LF or LF. UTF-8 is read as it is; a text that is not UTF-8 is taken as
// Windows-1252. Which fields a record holds, and in which order, comes from CarregarLayoutTXT, so writer and
// reader share one table; a record name is compared without letter case.
//
// LerTXT raises ENFeTXTException at the first bad line (unknown record, wrong number of fields, a number or date
// that cannot be read, a record outside its group, a version other than 4.00), naming the line and the record;
// everything read before that line stays in NFes. A code that no table knows is not turned into the table's
// first member: the member keeps its value (a tax situation code is kept as read) and the code is reported in
// Alertas.
#pragma once

#include <stdexcept>
#include <string>

#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnNFe.h"

class ENFeTXTException : public std::runtime_error
{
public:
    ENFeTXTException(const std::string &Mensagem, int ALinha, std::string ARegistro)
        : std::runtime_error(Mensagem), Linha(ALinha), Registro(std::move(ARegistro))
    {}
    int Linha;            // from 1
    std::string Registro; // as written in the line
};

class TNFeTXTR
{
public:
    TNFeTXTR() = default;
    TNFeTXTR(const TNFeTXTR &) = delete;
    TNFeTXTR &operator=(const TNFeTXTR &) = delete;

    // The documents read, in the order of their A records.
    TZOVaObjectList<TNFe> NFes;
    // How many of NFes were read to their end: after an error, the last one may stop at the bad line.
    size_t Completas = 0;
    // One line per code that no table knows: "Linha 12, registro B, campo tpNF: código desconhecido 7".
    TStringList Alertas;

    // Replaces NFes and Alertas with what the text holds; true when it holds at least one document.
    bool LerTXT(const std::string &Texto);
};
