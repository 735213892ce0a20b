// pcnNFeCampos.h - the NF-e groups that are lists of amounts, texts, whole numbers and codes, one row per
// element, as pcnNFeICMS.h does for the ICMS of an item: the ICMS totals (ICMSTot), the withheld taxes (retTrib),
// the interstate destination ICMS of an item (ICMSUFDest), its import tax (II), its service tax (ISSQN), the
// framing of its IPI, the volumes of the transport (their seals by hand), the duplicates of the billing, the
// invoice (fat) and the texts of the additional data (infAdic).
//
// A row gives the element once for every form: the XML writer takes identifier, kind, size, description,
// occurrence and the first layout that has it; the XML reader the element; the TXT layout and its reader the
// element and the record that carries it; the INI the element and the older key it still reads; the issuing
// module the column of its mirror table. Adding an element to a group is adding its row.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnNFeICMS.h"

template <class P>
struct TMembroDe;
template <class G, class E>
struct TMembroDe<E G::*>
{
    using Grupo = G;
};

// Where the TXT form carries an element of the group.
enum TRegistroTXTValor
{
    rtGrupo,   // a field of the group's own record
    rtProprio, // a record of its own, named by the row's identifier (an element added after the record was fixed)
    rtNenhum   // the TXT layouts never had it
};

// A code element through the conversions of pcnConversaoNFe: the member's text, and the member put from a text.
// ler answers whether the text is a code; for one that is none, forcar gives the member what the conversion gives
// (the table's first member) and otherwise leaves it.
template <class G>
struct TCodigoGrupo
{
    std::string (*texto)(const G &) = nullptr;
    bool (*ler)(G &, std::string_view, bool forcar) = nullptr;
};

// The code row of member M, converted by Para and De (e.g. CodigoGrupo<&TISSQN::indISS, indISSToStr, StrToindISS>).
template <auto M, auto Para, auto De, class G = typename TMembroDe<decltype(M)>::Grupo>
constexpr TCodigoGrupo<G> CodigoGrupo()
{
    return {[](const G &g) { return Para(g.*M); },
            [](G &g, std::string_view t, bool forcar) {
                bool ok = false;
                const auto v = De(ok, t);
                if (ok || forcar)
                    g.*M = v;
                return ok;
            }};
}

template <class G>
struct TValorGrupo
{
    std::string_view tag = {};
    std::string_view ID = {};
    std::string_view descricao = {};
    Currency G::*membro = nullptr;
    int ocorrencias = 0; // 1: written also when zero
    double desde = 0;    // the first layout version that has it
    TRegistroTXTValor txt = rtGrupo;
    std::string_view chaveINI = {};  // the descriptive INI key read before the tag ("" for none)
    std::string_view coluna = {};    // the column of the issuing module's mirror table ("" for none)
    TTipoValorICMS tipo = tvValor;   // a percentage follows the layout's decimals
    int tamanho = 15;                // the digits of an amount, the characters of a text
    std::string G::*texto = nullptr; // a text element, in place of the amount (membro null)
    double ate = 0;                  // the first layout version that no longer has it (0: every later one)
    int16_t minimo = 1;              // the fewest characters of a text or digits of a whole number
    int G::*inteiro = nullptr;       // a whole number element
    int64_t G::*inteiro64 = nullptr; // one of more digits than an int holds
    TCodigoGrupo<G> codigo = {};     // a code element
    const char *padraoINI = nullptr; // what the INI reader takes for a missing key, when not the kind's zero
    TDateTime G::*data = nullptr;    // a date element (yyyy-mm-dd)
    double exigidoDesde = 0;         // the first layout version that requires it (0: as ocorrencias says)
    std::string_view nenhum = {};    // the text of the code that stands for none: left out where optional, and
                                     // what an empty element reads as ("" for no such code)
    bool iniComHora = false;         // a date the INI writes with its time when it has one
    bool soDigitos = false;          // a text written by its digits alone (a CFOP)
    bool inteiroTexto = false;       // a whole number written as its plain text, and refused when read as none
    unsigned situacoes = 0;          // the forms of the tax that hold it (TSituacaoValor; 0: the group's own element)
    std::string_view chaveGravadaINI = {}; // the key the INI writes, when not the tag
    TDecimal G::*decimal = nullptr;        // a unit value of up to ten decimals (four with tipo tvQuatro)
    bool semPadraoINI = false;             // a key the INI lacks leaves the member as it is
    int parte = 0;                         // the run of the group's elements it stands in, where other elements
                                           // come between runs (the writer and the TXT record place each run)
    bool digitosComoTexto = false;         // with soDigitos: written as a plain text, which may be empty
};

// The forms of a tax whose elements depend on how it is computed: on a base by a rate, or on a quantity by an
// amount per unit. A situation group holds the elements of its form (PISAliq of the first, PISQtde of the second,
// PISOutr of either, PISNT of none).
enum TSituacaoValor : unsigned
{
    svAliquota = 1,
    svQuantidade = 2
};

enum TTipoValorGrupo
{
    tgMoeda,
    tgTexto,
    tgInteiro,
    tgCodigo,
    tgData,
    tgDecimal
};

template <class G>
constexpr TTipoValorGrupo TipoValor(const TValorGrupo<G> &c)
{
    return c.texto                      ? tgTexto
           : (c.inteiro || c.inteiro64) ? tgInteiro
           : c.codigo.texto             ? tgCodigo
           : c.data                     ? tgData
           : c.decimal                  ? tgDecimal
                                        : tgMoeda;
}

template <class G>
int64_t Inteiro(const TValorGrupo<G> &c, const G &grupo)
{
    return c.inteiro ? grupo.*c.inteiro : grupo.*c.inteiro64;
}
template <class G>
void PorInteiro(const TValorGrupo<G> &c, G &grupo, int64_t v)
{
    if (c.inteiro)
        grupo.*c.inteiro = int(v);
    else
        grupo.*c.inteiro64 = v;
}

// Whether the layout version has the row.
template <class G>
constexpr bool NaVersao(const TValorGrupo<G> &c, double versao)
{
    return versao >= c.desde && (c.ate == 0 || versao < c.ate);
}

using TValorICMSTot = TValorGrupo<TICMSTot>;
using TValorRetTrib = TValorGrupo<TretTrib>;
using TValorICMSUFDest = TValorGrupo<TICMSUFDest>;
using TValorII = TValorGrupo<TII>;
using TValorInfAdic = TValorGrupo<TInfAdic>;
using TValorFat = TValorGrupo<TFat>;
using TValorISSQN = TValorGrupo<TISSQN>;
using TValorIPI = TValorGrupo<TIPI>;
using TValorDup = TValorGrupo<TDupCollectionItem>;
using TValorVol = TValorGrupo<TVolCollectionItem>;

// The rows of a group, in the layout's order (G: TICMSTot, TretTrib, TICMSUFDest, TII, TISSQN, TIPI, TFat,
// TInfAdic, TDupCollectionItem, TVolCollectionItem; of the IPI the elements before its taxed or untaxed group).
template <class G>
std::span<const TValorGrupo<G>> ValoresGrupo();
// The built-in rows, whatever a test put in place.
template <class G>
std::span<const TValorGrupo<G>> ValoresGrupoPadrao();
// Puts other rows in place of a group's built-in ones, for a test that shows a row reaching every form; the empty
// span gives the built-in rows back. Not for concurrent use.
template <class G>
void TrocarValoresGrupo(std::span<const TValorGrupo<G>> valores);
// Counts the changes of rows: what a form builds from the rows is built again when it moves.
int TrocasValoresGrupo();
// True while every group has its built-in rows.
bool ValoresGrupoPadroes();

template <>
std::span<const TValorICMSTot> ValoresGrupoPadrao<TICMSTot>();
template <>
std::span<const TValorRetTrib> ValoresGrupoPadrao<TretTrib>();
template <>
std::span<const TValorICMSUFDest> ValoresGrupoPadrao<TICMSUFDest>();
template <>
std::span<const TValorII> ValoresGrupoPadrao<TII>();
template <>
std::span<const TValorInfAdic> ValoresGrupoPadrao<TInfAdic>();
template <>
std::span<const TValorFat> ValoresGrupoPadrao<TFat>();
template <>
std::span<const TValorISSQN> ValoresGrupoPadrao<TISSQN>();
template <>
std::span<const TValorIPI> ValoresGrupoPadrao<TIPI>();
template <>
std::span<const TValorDup> ValoresGrupoPadrao<TDupCollectionItem>();
template <>
std::span<const TValorVol> ValoresGrupoPadrao<TVolCollectionItem>();

// Whether the row's element holds something: an amount or number above zero, a text other than blanks and
// controls; a code always holds one.
template <class G>
bool Preenchido(const TValorGrupo<G> &c, const G &grupo)
{
    switch (TipoValor(c))
    {
    case tgTexto: return !Trim(grupo.*c.texto).empty();
    case tgInteiro: return Inteiro(c, grupo) > 0;
    case tgCodigo: return true;
    case tgData: return !(grupo.*c.data).isNull();
    case tgDecimal: return grupo.*c.decimal > TDecimal();
    case tgMoeda: break;
    }
    return grupo.*c.membro > Currency(0);
}

// The XML of the rows of the version: a percentage in the layout's kind and size (pct, pctMax); occValores 1
// writes every amount also when zero, as settings may make them mandatory. situacao names the form whose rows are
// written (0: the rows of no form), parte the run of rows.
template <class G>
void GerarValoresGrupo(TGerador &g, const G &grupo, double versao, TpcnTipoCampo pct, int16_t pctMax,
                       int16_t occValores = 0, unsigned situacao = 0, int parte = 0)
{
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
    {
        if (!NaVersao(c, versao) || (situacao ? !(c.situacoes & situacao) : c.situacoes != 0) || c.parte != parte)
            continue;
        const TTipoValorGrupo tipo = TipoValor(c);
        int occ = tipo != tgMoeda ? c.ocorrencias : std::max<int>(c.ocorrencias, occValores);
        if (c.exigidoDesde > 0 && versao >= c.exigidoDesde)
            occ = 1;
        if (tipo == tgTexto && c.soDigitos)
            g.wCampo(c.digitosComoTexto ? tcStr : tcEsp, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ),
                     OnlyNumber(grupo.*c.texto), c.descricao);
        else if (tipo == tgTexto)
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), grupo.*c.texto, c.descricao);
        else if (tipo == tgInteiro && c.inteiroTexto)
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), std::to_string(Inteiro(c, grupo)),
                     c.descricao);
        else if (tipo == tgInteiro)
            g.wCampo(tcInt, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), Inteiro(c, grupo), c.descricao);
        else if (tipo == tgData)
            g.wCampo(tcDat, c.ID, c.tag, 10, 10, int16_t(occ), grupo.*c.data, c.descricao);
        else if (tipo == tgDecimal)
            g.wCampo(c.tipo == tvQuatro ? tcDe4 : tcDe10, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ),
                     grupo.*c.decimal, c.descricao);
        else if (tipo == tgCodigo)
        {
            std::string t = c.codigo.texto(grupo);
            if (occ == 0 && !c.nenhum.empty() && t == c.nenhum)
                t.clear();
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), t, c.descricao);
        }
        else if (c.tipo == tvPercentual)
            g.wCampo(pct, c.ID, c.tag, 1, pctMax, int16_t(occ), grupo.*c.membro, c.descricao);
        else
            g.wCampo(c.tipo == tvQuatro ? tcDe4
                     : c.tipo == tvTres ? tcDe3
                                        : tcDe2,
                     c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), grupo.*c.membro, c.descricao);
    }
}

inline std::span<const TValorICMSTot> ValoresICMSTot()
{
    return ValoresGrupo<TICMSTot>();
}
inline void TrocarValoresICMSTot(std::span<const TValorICMSTot> valores)
{
    TrocarValoresGrupo<TICMSTot>(valores);
}

// ----- the groups of an item, its totals of services and the transport (pcnNFeCamposItem.cpp) -----------------

using TValorISSQNtot = TValorGrupo<TISSQNtot>;
using TValorRetTransp = TValorGrupo<TretTransp>;
using TValorPIS = TValorGrupo<TPIS>;
using TValorPISST = TValorGrupo<TPISST>;
using TValorCOFINS = TValorGrupo<TCOFINS>;
using TValorCOFINSST = TValorGrupo<TCOFINSST>;
using TValorLacre = TValorGrupo<TLacresCollectionItem>;
using TValorProd = TValorGrupo<TProd>;

template <>
std::span<const TValorISSQNtot> ValoresGrupoPadrao<TISSQNtot>();
template <>
std::span<const TValorRetTransp> ValoresGrupoPadrao<TretTransp>();
template <>
std::span<const TValorPIS> ValoresGrupoPadrao<TPIS>();
template <>
std::span<const TValorPISST> ValoresGrupoPadrao<TPISST>();
template <>
std::span<const TValorCOFINS> ValoresGrupoPadrao<TCOFINS>();
template <>
std::span<const TValorCOFINSST> ValoresGrupoPadrao<TCOFINSST>();
template <>
std::span<const TValorLacre> ValoresGrupoPadrao<TLacresCollectionItem>();
template <>
std::span<const TValorProd> ValoresGrupoPadrao<TProd>();
