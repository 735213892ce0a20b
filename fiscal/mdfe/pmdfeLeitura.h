// pmdfeLeitura.h - the typed reads the MDF-e readers share over TLeitor: values of the current group, absent ones
// as empty, 0 or the zero date; a number that is none (junk, a sign, more than one mark) refused with its path.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

namespace mdfeleitura
{
// The refusal of an element's text, with its path and, when given, why.
[[noreturn]] inline void Recusar(const TLeitor &l, std::string_view tag, std::string_view texto,
                                 std::string_view motivo = {})
{
    throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + l.Caminho(tag) + ": \"" + std::string(texto) +
                               "\"" + (motivo.empty() ? "" : " (" + std::string(motivo) + ")"));
}
// The layout has no negative number: its whole numbers are digits, its decimals digits with one "." or ",".
inline bool FormaDeNumero(std::string_view t, bool decimal)
{
    return decimal ? TextoDecimal(t) && t[0] != '-' : StrIsNumber(t);
}
inline int Int(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.empty())
        return 0;
    int v = 0;
    const auto lido = std::from_chars(t.data(), t.data() + t.size(), v);
    if (!FormaDeNumero(t, false) || lido.ec != std::errc() || lido.ptr != t.data() + t.size())
        Recusar(l, tag, t);
    return v;
}
inline std::string Str(TLeitor &l, std::string_view tag)
{
    return Trim(l.rCampo(tcStr, tag).texto());
}
inline double Dec(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (!t.empty() && !FormaDeNumero(t, true))
        Recusar(l, tag, t);
    return ZOVaDFeUtil::LerDecimal(t);
}
// A date (tcDat) or date-time (tcDatHor); a malformed one raises the reader's conversion error.
inline TDateTime Data(TLeitor &l, TpcnTipoCampo tipo, std::string_view tag)
{
    const TValor v = l.rCampo(tipo, tag);
    const auto *p = std::get_if<TDateTime>(&v.dado());
    return p ? *p : TDateTime();
}
// The current infBanc group: one of its three forms.
inline void LerInfBanc(TLeitor &l, TinfBanc &b)
{
    b.CNPJIPEF = Str(l, "CNPJIPEF");
    b.PIX = Str(l, "PIX");
    b.codBanco = Str(l, "codBanco");
    b.codAgencia = Str(l, "codAgencia");
}

// Whether a row can hold the element's text (not empty; a text as its value reads, entities replaced): a number
// that is none, a key or CNPJ the writer would write otherwise, a text the row's own form changes cannot. Another row
// of the same element without a form (an exempt "ISENTO" beside the digits) lets the value stand.
template <class G>
bool FormaAceita(const TCampoMDFe<G> &c, const std::string &t)
{
    switch (c.tipo)
    {
    case tcmInteiro: return FormaDeNumero(t, false);
    case tcmDecimal: return FormaDeNumero(t, true);
    case tcmCNPJCPF: return UpperCase(OnlyAlphaNum(t)) == t;
    case tcmTexto:
    case tcmInteiroTexto:
        if (c.formato)
        {
            const auto &linhas = CamposMDFe<G>();
            const bool outra = std::any_of(linhas.begin(), linhas.end(), [&](const TCampoMDFe<G> &o) {
                return &o != &c && o.tag == c.tag && !o.formato;
            });
            return outra || c.formato(t) == t;
        }
        return true;
    default: return true;
    }
}

// A value the row cannot hold as it stands is refused with its path: one FormaAceita refuses, a code its table does
// not know, a text the row's own check refuses (a key's check digit, a state outside the table).
template <class G>
void ConferirForma(TLeitor &l, const TCampoMDFe<G> &c)
{
    const std::string t = Trim(c.tipo == tcmCNPJCPF ? l.rCampoCNPJCPF() : l.rCampo(tcEsp, c.tag).texto());
    if (t.empty())
        return;
    const bool texto = c.tipo == tcmTexto || c.tipo == tcmInteiroTexto;
    if (!FormaAceita(c, texto ? ReverterFiltroTextoXML(t) : t))
        Recusar(l, c.tag, t);
    if (c.recusa)
        if (const char *motivo = c.recusa(ReverterFiltroTextoXML(t)))
            Recusar(l, c.tag, t, motivo);
}

// The elements of a group by its rows from the current group (of one run of them, parte >= 0); texto reads a text.
template <class G, class T>
void LerCampos(TLeitor &l, G &v, int parte, T texto)
{
    for (const TCampoMDFe<G> &c : CamposMDFe<G>())
    {
        if (parte >= 0 && c.parte != parte)
            continue;
        ConferirForma(l, c);
        switch (c.tipo)
        {
        case tcmTexto:
        case tcmInteiroTexto: v.*c.texto = texto(c.tag); break;
        case tcmInteiro: v.*c.inteiro = Int(l, c.tag); break;
        case tcmDecimal: v.*c.decimal = Dec(l, c.tag); break;
        case tcmData: v.*c.data = Data(l, tcDat, c.tag); break;
        case tcmDataHora:
        case tcmDataHoraFuso: v.*c.data = Data(l, tcDatHor, c.tag); break;
        case tcmCodigo:
            try
            {
                c.codigo.ler(v, texto(c.tag));
            }
            catch (const EZOVaLeitorException &e)
            {
                throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + l.Caminho(c.tag) + ": \"" +
                                           texto(c.tag) + "\" (" + e.what() + ")");
            }
            break;
        case tcmCNPJCPF: v.*c.texto = Trim(l.rCampoCNPJCPF()); break;
        }
        if (c.informado)
            v.*c.informado = !Trim(l.rCampo(tcEsp, c.tag).texto()).empty();
    }
}
// The elements of a group (of one run of them, parte >= 0) by its rows from the tree of the document's normal form:
// each row's element is the child of `no` of the MDF-e's namespace, its text as the tree has it; a value the row cannot
// hold is refused as above, with `caminho` naming `no`.
template <class G>
void LerCamposArvore(const TNoMDFe &no, const std::string &caminho, G &v, int parte = -1)
{
    const TValoresMDFe valores(no, caminho);
    for (const TCampoMDFe<G> &c : CamposMDFe<G>())
    {
        if (parte >= 0 && c.parte != parte)
            continue;
        const std::string cnpj = c.tipo == tcmCNPJCPF ? valores.Texto("CNPJ") : std::string();
        const std::string t =
            c.tipo == tcmCNPJCPF ? (cnpj.empty() ? valores.Texto("CPF") : cnpj) : valores.Texto(c.tag);
        const auto recusar = [&](std::string_view motivo) {
            throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + caminho + "/" + std::string(c.tag) +
                                       ": \"" + t + "\"" + (motivo.empty() ? "" : " (" + std::string(motivo) + ")"));
        };
        if (!t.empty() && !FormaAceita(c, t))
            recusar({});
        if (!t.empty() && c.recusa)
            if (const char *motivo = c.recusa(t))
                recusar(motivo);
        switch (c.tipo)
        {
        case tcmTexto:
        case tcmInteiroTexto:
        case tcmCNPJCPF: v.*c.texto = t; break;
        case tcmInteiro: v.*c.inteiro = valores.Inteiro(c.tag); break;
        case tcmDecimal: v.*c.decimal = ZOVaDFeUtil::LerDecimal(t); break;
        case tcmData:
        case tcmDataHora:
        case tcmDataHoraFuso: v.*c.data = valores.DataHora(c.tag); break;
        case tcmCodigo:
            try
            {
                c.codigo.ler(v, t);
            }
            catch (const EZOVaLeitorException &e)
            {
                recusar(e.what());
            }
            break;
        }
        if (c.informado)
            v.*c.informado = !t.empty();
    }
}
} // namespace mdfeleitura

} // namespace pmdfe
