// pmdfeLeitura.h - the typed reads the MDF-e readers share over TLeitor: values of the current group, absent or
// unreadable ones as empty, 0 or the zero date.
#pragma once

#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"

namespace pmdfe
{

namespace mdfeleitura
{
inline int Int(TLeitor &l, std::string_view tag)
{
    const TValor v = l.rCampo(tcInt, tag);
    const auto *p = std::get_if<int64_t>(&v.dado());
    return p ? int(*p) : 0;
}
inline std::string Str(TLeitor &l, std::string_view tag)
{
    return Trim(l.rCampo(tcStr, tag).texto());
}
inline double Dec(TLeitor &l, std::string_view tag)
{
    return ZOVaDFeUtil::LerDecimal(Trim(l.rCampo(tcEsp, tag).texto()));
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

// The elements of a group by its rows from the current group (of one run of them, parte >= 0); texto reads a text.
template <class G, class T>
void LerCampos(TLeitor &l, G &v, int parte, T texto)
{
    for (const TCampoMDFe<G> &c : CamposMDFe<G>())
    {
        if (parte >= 0 && c.parte != parte)
            continue;
        switch (c.tipo)
        {
        case tcmTexto:
        case tcmInteiroTexto: v.*c.texto = texto(c.tag); break;
        case tcmInteiro: v.*c.inteiro = Int(l, c.tag); break;
        case tcmDecimal: v.*c.decimal = Dec(l, c.tag); break;
        case tcmData: v.*c.data = Data(l, tcDat, c.tag); break;
        case tcmDataHora:
        case tcmDataHoraFuso: v.*c.data = Data(l, tcDatHor, c.tag); break;
        case tcmCodigo: c.codigo.ler(v, texto(c.tag)); break;
        case tcmCNPJCPF: v.*c.texto = Trim(l.rCampoCNPJCPF()); break;
        }
        if (c.informado)
            v.*c.informado = !Trim(l.rCampo(tcEsp, c.tag).texto()).empty();
    }
}
} // namespace mdfeleitura

} // namespace pmdfe
