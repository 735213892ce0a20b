// ZOVaNFeIni.h - the INI exchange form of one NF-e or NFC-e: an in-memory INI text and the writer and reader of
// the document's model in that form.
//
// Sections and keys come from tables of rows: the written key, the keys the reader accepts in order of precedence
// (older descriptive names first) and the reader's default. Texts are UTF-8; line breaks inside a value are
// carried as \x0D and \x0A. Numbers are written with a decimal comma; the reader takes "," or "." as the decimal
// separator. Dates are dd/mm/yyyy, with hh:nn:ss unless the time is midnight.
// The writer also writes the groups the reader takes ([autXMLnnn], [infRespTec], the ECF model as ModECF), so
// that a document written and read back gives the same XML.
//
// The reader does not stop at a value it cannot use: an unknown code, a number or a date that does not read is
// reported in Alertas (in Portuguese, naming section, key and value) and the field takes its default, so the rest
// of the document is still read and every such value is named at once. The document's reader
// (NotaFiscal::LerArqIni) refuses a text that drew any of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/pcnNFe.h"

// Sections and keys compared without regard to case, kept in the order of their first writing.
class TZOVaIniFile
{
public:
    // INI text: blank ends trimmed, ";" comments, empty lines and lines before the first section skipped; a line
    // holding a NUL byte raises EZOVaNFeException naming it.
    void SetText(std::string_view texto);
    bool SectionExists(std::string_view secao) const;
    // The value of a present key (even empty); nullopt when the section or the key is absent.
    std::optional<std::string> Valor(std::string_view secao, std::string_view chave) const;
    std::string ReadString(std::string_view secao, std::string_view chave, const std::string &padrao) const;
    void WriteString(std::string_view secao, std::string_view chave, const std::string &valor);
    // A section head, its key=value lines, an empty line after each section.
    std::vector<std::string> Linhas() const;

private:
    struct TSecao
    {
        std::string Nome;
        std::vector<std::pair<std::string, std::string>> Chaves;
    };
    const TSecao *achar(std::string_view secao) const;
    std::vector<TSecao> FSecoes;
};

// The text of an INI form given as text or as a file name; raises EZOVaNFeException "String INI informada não é
// válida." for a text that is neither, "Arquivo: <name> não encontrado." for a missing file.
std::string CarregarTextoIni(const std::string &AIniString);

// What the INI form needs of the engine's configuration.
struct TConfIniNFe
{
    TpcnVersaoDF VersaoDF = ve400;
    TpcnModeloDF ModeloDF = moNFe;
    TpcnTipoEmissao FormaEmissao = teNormal;
    TpcnTipoAmbiente Ambiente = taHomologacao;
};

// The INI text of a document (lines joined by CR LF, no empty line). Raises EZOVaNFeException "<NFe|NFCe>
// Inconsistente para gerar INI. Chave Inválida." when infNFe.ID is not a valid access key.
std::string GerarNFeIni(const TNFe &NFe, const TConfIniNFe &Conf);

// Fills NFe from an INI text (or the name of a file holding one). Lists are appended to; fields not read keep
// their values. Values that cannot be used are reported in Alertas, one line each. Raises EZOVaNFeException
// "String INI informada não é válida." or "Arquivo: <nome> não encontrado.".
void LerArqIni(TNFe &NFe, const std::string &AIniString, const TConfIniNFe &Conf, std::vector<std::string> &Alertas);
