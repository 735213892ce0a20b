// pcnNFeTXT.h - the TXT layout of the NF-e: one layout text per layout version, one line per record.
//
// A layout line is "<KEY> RECORD|FIELD¨|FIELD¨...": the key is the identifier the XML writer gives the group, the
// marker "¨" after each field name is replaced by "|" and the value written. Lines are in upper case.
// Layouts 4.00, 3.10, 2.00 and 1.10 are built in; any other version gives the empty text (and so no TXT output).
#pragma once

#include <string>
#include <string_view>

// The layout of the version ("4.00"), one line per record, lines joined by CR LF.
std::string CarregarLayoutTXT(std::string_view Versao);
