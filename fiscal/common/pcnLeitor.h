// pcnLeitor.h - TLeitor, the typed reader under every fiscal document reader.
//
// Offers: CarregarArquivo (file or text), rExtrai (a group by level, the n-th of repeated groups), rCampo (a typed
// element value of the current group), rCampoCNPJCPF, rAtributo and PosLast.
//
// It searches the text it is given; it builds no tree. The readers of outside XML (NF-e, MDF-e, NFS-e, the
// answers and events) give it only the document's normal form (FormaNormal), never the text as it came: comments,
// a blank inside a tag, either quote, CDATA and character references read as the tree says. Missing groups, elements
// and attributes read as empty text or 0 and never raise. rCampo raises EZOVaLeitorException for the types it has no
// form for (tcBoolStr, tcStrOrig, tcNumStr) and for a number that is none (ConteudoInvalido, with the element's path:
// "4A2500", "43*21", "1.000,50", a whole number past 64 bits), std::invalid_argument for a date or time that does not
// exist; rExtrai raises std::out_of_range for a level outside 1..10. A whole number keeps its sign: whether the
// element may be negative is its reader's rule.
#pragma once

#include <array>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnGerador.h"

// A decimal number as the readers take it: an optional "-", digits, and at most one "." or "," followed by digits.
bool TextoDecimal(std::string_view t);
// A whole number as the readers take it: an optional "-" and digits, within int; none otherwise ("1E3", "1.000",
// "0x10", "12a").
std::optional<int> InteiroDeTexto(std::string_view t);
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

// The most a document list (ElementosNormais, so every list and answer of several elements) or the goods entry
// takes of outside XML (10 MiB): a longer text is refused before it is parsed.
inline constexpr size_t kTamanhoMaximoXml = 10 * 1024 * 1024;

// Whether the text holds a DOCTYPE outside comments and CDATA, by a look at its markup (ASCII or UTF-16) before
// anything parses it: a parser would read the declarations, and expand their entities, before it could refuse.
bool TemDoctype(std::string_view Xml);

// The canonical form of an XML document (C14N 1.0 without comments, libxml2's, as the signature check computes
// it); empty when the text is no well-formed document.
std::optional<std::string> FormaCanonica(const std::string &Xml);

// The one form outside XML is read in, whatever its spelling: the whole text parsed by libxml2 with no DTD, no
// entity substitution and no network, CDATA as text, comments and processing instructions dropped, and written
// again by libxml2: UTF-8 (from UTF-16 or a byte-order mark too), no declaration, double quotes, single blanks in
// tags, empty elements with their end tag, a namespace declared again where it is in scope dropped, attributes
// and the other namespace declarations as they came, relative namespace
// URIs kept (which C14N refuses). Raises EZOVaLeitorException, "XML inválido: " and the reason, for a text that is
// not one well-formed document or holds a DOCTYPE; it never hands the text back as it came.
std::string FormaNormal(const std::string &Xml);
// The same, kept under the name the document readers use.
std::string XmlCanonico(const std::string &Xml);
// The normal form with each element of the namespace Espaco written without a prefix, that namespace being the
// default one (declared where it is not in scope): a document read by plain tag names reads the same whatever
// prefix it was written with (`<nfe:NFe xmlns:nfe=...>`); elements of other namespaces keep theirs. Raises as
// FormaNormal.
std::string FormaNormalSemPrefixo(const std::string &Xml, const std::string &Espaco);

// An element of a text in its normal form; when it is the top element of its document, also that document's text
// as it came (what a signature was verified on).
struct TElementoNormal
{
    std::string Normal;
    std::string Recebido;
};
// The outermost elements of one of the local names, in document order (an inner one with the namespaces in scope
// declared on it), from a text of one document or of several one after another (each may open with its
// declaration; only blanks between them); with no names, the top elements. Raises as FormaNormal for any of them.
std::vector<TElementoNormal> ElementosNormais(const std::string &Xml, const std::vector<std::string> &nomes);
// The top elements of a text of one document or of several side by side, each in its normal form, one after
// another. With CDataComoXml, a CDATA section that holds XML on its own (elements side by side, each may be
// declared) is read as those elements in its place, on the tree; any other stays text. Raises as FormaNormal.
std::string ElementosLadoALado(const std::string &Xml, bool CDataComoXml = false);
// The same, with the text of each text node changed by `f` (markup and attribute values untouched): a cleaning of
// the text that can never make or unmake an element. Raises as FormaNormal.
std::string TextosTrocados(const std::string &Xml, const std::function<std::string(const std::string &)> &f);
// What the first element named one of `nomes` holds (document order; the names tried in their order, each with or
// without its prefix, ASCII case ignored; the first that holds something wins), in the normal form: its elements
// one after another, each declaring the namespaces in scope; or, when it holds text only, that text, taken as XML
// (ElementosLadoALado) when it opens with '<' (an answer sent escaped or in CDATA). Empty when such an element holds
// nothing, none when there is none. Raises as FormaNormal for the text and for the XML held as text.
std::optional<std::string> ConteudoNormal(const std::string &Xml, const std::vector<std::string> &nomes);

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
