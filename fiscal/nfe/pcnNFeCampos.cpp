// pcnNFeCampos.cpp - the amounts of the NF-e groups that are lists of amounts.
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
using T = TICMSTot;
constexpr TValorICMSTot kICMSTot[] = {
    {"vBC", "W03", "Valor da BC do ICMS", &T::vBC, 1, 0, rtGrupo, "BaseICMS", "vbc"},
    {"vICMS", "W04", "Valor do ICMS", &T::vICMS, 1, 0, rtGrupo, "ValorICMS", "vicms"},
    {"vICMSDeson", "W04a", "Valor do ICMS Desoneração", &T::vICMSDeson, 1, 3.10, rtGrupo, "", "vicmsdeson"},
    {"vFCPUFDest", "W04c", "Valor do ICMS", &T::vFCPUFDest, 0, 3.10, rtProprio, "", "vfcpufdest"},
    {"vICMSUFDest", "W04e", "Valor do ICMS", &T::vICMSUFDest, 0, 3.10, rtProprio, "", "vicmsufdest"},
    {"vICMSUFRemet", "W04g", "Valor do ICMS", &T::vICMSUFRemet, 0, 3.10, rtProprio, "", "vicmsufremet"},
    {"vFCP", "W04h", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &T::vFCP, 1, 4.00, rtGrupo,
     "ValorFCP", "vfcp"},
    {"vBCST", "W05", "Valor da BC do ICMS ST", &T::vBCST, 1, 0, rtGrupo, "BaseICMSSubstituicao", "vbcst"},
    {"vST", "W06", "Valor TOTAL Icms substituição Tributária", &T::vST, 1, 0, rtGrupo, "ValorICMSSubstituicao", "vst"},
    {"vFCPST", "W06a", "Valor do FCP retido por Substituição Tributária", &T::vFCPST, 1, 4.00, rtGrupo, "ValorFCPST",
     "vfcpst"},
    {"vFCPSTRet", "W06b", "Valor do FCP retido por Substituição Tributária", &T::vFCPSTRet, 1, 4.00, rtGrupo,
     "ValorFCPSTRet", "vfcpstret"},
    // Single-phase fuel ICMS (NT 2023.001): neither the TXT layouts nor the mirror have it.
    {"qBCMono", "W06b1", "Quantidade tributada do ICMS monofásico próprio", &T::qBCMono, 0, 4.00, rtNenhum, "", ""},
    {"vICMSMono", "W06b2", "Valor do ICMS monofásico próprio", &T::vICMSMono, 0, 4.00, rtNenhum, "", ""},
    {"qBCMonoReten", "W06b3", "Quantidade tributada do ICMS monofásico sujeito a retenção", &T::qBCMonoReten, 0, 4.00,
     rtNenhum, "", ""},
    {"vICMSMonoReten", "W06b4", "Valor do ICMS monofásico sujeito a retenção", &T::vICMSMonoReten, 0, 4.00, rtNenhum,
     "", ""},
    {"qBCMonoRet", "W06b5", "Quantidade tributada do ICMS monofásico retido anteriormente", &T::qBCMonoRet, 0, 4.00,
     rtNenhum, "", ""},
    {"vICMSMonoRet", "W06b6", "Valor do ICMS monofásico retido anteriormente", &T::vICMSMonoRet, 0, 4.00, rtNenhum, "",
     ""},
    {"vProd", "W07", "Valor Total Bruto dos Produtos ou Serviços", &T::vProd, 1, 0, rtGrupo, "ValorProduto", "vprod"},
    {"vFrete", "W08", "Valor Total do Frete", &T::vFrete, 1, 0, rtGrupo, "ValorFrete", "vfrete"},
    {"vSeg", "W09", "Valor Total do Seguro", &T::vSeg, 1, 0, rtGrupo, "ValorSeguro", "vseg"},
    {"vDesc", "W10", "Valor do desconto", &T::vDesc, 1, 0, rtGrupo, "ValorDesconto", "vdesc"},
    {"vII", "W11", "Valor do Imposto de Importação", &T::vII, 1, 0, rtGrupo, "ValorII", "vii"},
    {"vIPI", "W12", "Valor do Imposto sobre Produtos Industrializados", &T::vIPI, 1, 0, rtGrupo, "ValorIPI", "vipi"},
    {"vIPIDevol", "W12a", "Valor do IPI Devolvido", &T::vIPIDevol, 1, 4.00, rtGrupo, "ValorIPIDevol", "vipidevol"},
    {"vPIS", "W13", "Valor do PIS", &T::vPIS, 1, 0, rtGrupo, "ValorPIS", "vpis"},
    {"vCOFINS", "W14", "Valor do COFINS", &T::vCOFINS, 1, 0, rtGrupo, "ValorCOFINS", "vcofins"},
    {"vOutro", "W15", "Outras Despesas Acessórias", &T::vOutro, 1, 0, rtGrupo, "ValorOutrasDespesas", "voutro"},
    {"vNF", "W16", "Valor Total do DF-e", &T::vNF, 1, 0, rtGrupo, "ValorNota", "vnf"},
    {"vTotTrib", "W16a", "Valor Aproximado Total de Tributos", &T::vTotTrib, 0, 0, rtGrupo, "", "vtottrib"},
};

std::span<const TValorICMSTot> gICMSTot;
} // namespace

std::span<const TValorICMSTot> ValoresICMSTotPadrao()
{
    return kICMSTot;
}

std::span<const TValorICMSTot> ValoresICMSTot()
{
    return gICMSTot.empty() ? ValoresICMSTotPadrao() : gICMSTot;
}

void TrocarValoresICMSTot(std::span<const TValorICMSTot> valores)
{
    gICMSTot = valores;
}
