// pcnLeitor.h - TLeitor, the typed reader under every fiscal document reader.
//
// Offers: CarregarArquivo (file or text), rExtrai (a group by level, the n-th of repeated groups), rCampo (a typed
// element value of the current group), rCampoCNPJCPF, rAtributo and PosLast.
//
// It searches the text it is given; it builds no tree. The document readers (NF-e, MDF-e, NFS-e and the
// providers' answers) give it the document's canonical form (XmlCanonico), so what they read is what a signature
// over the document covers: comments, a blank inside a tag, either quote and character references read as the
// tree says. Missing groups, elements and attributes read as empty text or 0 and never raise. rCampo raises
// EZOVaLeitorException for the types it has no form for (tcBoolStr, tcStrOrig, tcNumStr) and for a number that is none
// (ConteudoInvalido: "4A2500", "43*21", "1.000,50", a whole number past 64 bits), std::invalid_argument for a date or
// time that does not exist; rExtrai raises std::out_of_range for a level outside 1..10. A whole number keeps its sign:
// whether the element may be negative is its reader's rule.
#pragma once

#include <array>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnGerador.h"

// The canonical form of an XML document (C14N 1.0 without comments, libxml2's, as the signature check computes
// it): no declaration, no comments, double quotes, attributes in order, empty elements with their end tag, CDATA
// as escaped text. FormaCanonica is empty, XmlCanonico the text itself, when the text is no well-formed document.
std::optional<std::string> FormaCanonica(const std::string &Xml);
std::string XmlCanonico(const std::string &Xml);

// A decimal number as the readers take it: an optional "-", digits, and at most one "." or "," followed by digits.
bool TextoDecimal(std::string_view t);
// That number in the form N (Currency, TDecimal: from the decimal text, digit for digit); none when the text is no
// such number or N cannot hold it.
template <class N>
std::optional<N> DecimalDeTexto(std::string_view t)
{
    return TextoDecimal(t) ? N::tryFromText(StringReplace(t, ",", ".")) : std::nullopt;
}

class EZOVaLeitorException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TLeitor
{
public:
    TLeitor() = default;
    virtual ~TLeitor() = default;

    std::string Arquivo;
    std::string Grupo;
    std::array<std::string, 11> Nivel;

    // Reads the file as text: UTF-8 (with or without its byte-order mark) stays, other bytes are taken as
    // Windows-1252; lines end in CR LF, with a final CR LF. False when the file cannot be read.
    bool CarregarArquivo(const std::string &CaminhoArquivo);
    // Arquivo becomes the text the stream holds.
    bool CarregarArquivo(std::istream &Stream);

    std::string rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = {}, int item = 1);
    TValor rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = {});
    std::string rCampoCNPJCPF(std::string_view TAGparada = {});
    TValor rAtributo(std::string_view Atributo, std::string_view Tag = {});
    // Position from 1 of the last occurrence, 0 when none.
    static size_t PosLast(std::string_view SubStr, std::string_view S);
    // The path of an element of the current group, from the groups extracted down to it ("rodo/veicTracao/tara").
    std::string Caminho(std::string_view Tag) const;
    // The refusal of an element's text: "Conteúdo inválido em <path>: \"<text>\"".
    std::string ConteudoInvalido(std::string_view Tag, std::string_view Conteudo) const;

private:
    int FNivel = 0; // the level of the last group extracted
};
