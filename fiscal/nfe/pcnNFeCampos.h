// pcnNFeCampos.h - the NF-e groups that are lists of amounts or texts, one row per element, as pcnNFeICMS.h does
// for the ICMS of an item: the ICMS totals (ICMSTot), the withheld taxes (retTrib), the interstate
// destination ICMS of an item (ICMSUFDest), its import tax (II), the invoice (fat) and the texts of the
// additional data (infAdic).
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

// Where the TXT form carries an element of the group.
enum TRegistroTXTValor
{
    rtGrupo,   // a field of the group's own record
    rtProprio, // a record of its own, named by the row's identifier (an element added after the record was fixed)
    rtNenhum   // the TXT layouts never had it
};

template <class G>
struct TValorGrupo
{
    std::string_view tag;
    std::string_view ID;
    std::string_view descricao;
    Currency G::*membro;
    int ocorrencias; // 1: written also when zero
    double desde;    // the first layout version that has it
    TRegistroTXTValor txt;
    std::string_view chaveINI;       // the descriptive INI key read before the tag ("" for none)
    std::string_view coluna;         // the column of the issuing module's mirror table ("" for none)
    TTipoValorICMS tipo = tvValor;   // a percentage follows the layout's decimals
    int tamanho = 15;                // the digits of an amount, the characters of a text
    std::string G::*texto = nullptr; // a text element, in place of the amount (membro null)
};

using TValorICMSTot = TValorGrupo<TICMSTot>;
using TValorRetTrib = TValorGrupo<TretTrib>;
using TValorICMSUFDest = TValorGrupo<TICMSUFDest>;
using TValorII = TValorGrupo<TII>;
using TValorInfAdic = TValorGrupo<TInfAdic>;
using TValorFat = TValorGrupo<TFat>;

// The rows of a group, in the layout's order (G: TICMSTot, TretTrib, TICMSUFDest, TII, TFat, TInfAdic).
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

// Whether the row's element holds something: an amount above zero, a text other than blanks and controls.
template <class G>
bool Preenchido(const TValorGrupo<G> &c, const G &grupo)
{
    if (c.texto)
        return !Trim(grupo.*c.texto).empty();
    return grupo.*c.membro > Currency(0);
}

// The XML of the rows of the version: a percentage in the layout's kind and size (pct, pctMax); occValores 1
// writes every amount also when zero, as settings may make them mandatory.
template <class G>
void GerarValoresGrupo(TGerador &g, const G &grupo, double versao, TpcnTipoCampo pct, int16_t pctMax,
                       int16_t occValores = 0)
{
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
    {
        if (versao < c.desde)
            continue;
        const int16_t occ = int16_t(c.texto ? c.ocorrencias : std::max<int>(c.ocorrencias, occValores));
        if (c.texto)
            g.wCampo(tcStr, c.ID, c.tag, 1, int16_t(c.tamanho), occ, grupo.*c.texto, c.descricao);
        else if (c.tipo == tvPercentual)
            g.wCampo(pct, c.ID, c.tag, 1, pctMax, occ, grupo.*c.membro, c.descricao);
        else
            g.wCampo(c.tipo == tvQuatro ? tcDe4 : tcDe2, c.ID, c.tag, 1, int16_t(c.tamanho), occ, grupo.*c.membro,
                     c.descricao);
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
