// pmdfeLeitura.h - the reads the MDF-e readers share over the tree of a document's normal form: the rows of a group
// from its element, absent values as empty, 0 or the zero date; a number that is none (junk, a sign, more than one
// mark), a code its table does not know or a text its row refuses, refused with its path.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

namespace mdfeleitura
{
// The layout has no negative number: its whole numbers are digits, its decimals digits with one "." or ",".
inline bool FormaDeNumero(std::string_view t, bool decimal)
{
    return decimal ? TextoDecimal(t) && t[0] != '-' : StrIsNumber(t);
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

// The elements of a group (of one run of them, parte >= 0) by its rows from the tree of the document's normal form:
// each row's element is the child of `no` of the MDF-e's namespace, its text as the tree has it; a value the row cannot
// hold, or a code its table does not know, is refused with `caminho` naming `no`.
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
