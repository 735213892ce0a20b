// pcnNFeICMS.cpp - the amounts and percentages of the ICMS group.
#include "fiscal/nfe/pcnNFeICMS.h"

namespace
{
constexpr TValorICMS kValores[] = {
    {"pRedBC", tvPercentual, "Percentual da Redução de BC", &TICMS::pRedBC, "PercentualReducao", "predbc"},
    {"vBC", tvValor, "Valor da BC do ICMS", &TICMS::vBC, "ValorBase", "vbc"},
    {"pICMS", tvPercentual, "Alíquota do imposto", &TICMS::pICMS, "Aliquota", "picms"},
    {"vICMSOp", tvValor, "Valor do ICMS", &TICMS::vICMSOp, "", "vicmsop"},
    {"pDif", tvPercentual, "Alíquota do imposto", &TICMS::pDif, "", "pdif"},
    {"vICMSDif", tvValor, "Valor do ICMS", &TICMS::vICMSDif, "", "vicmsdif"},
    {"vICMS", tvValor, "Valor do ICMS", &TICMS::vICMS, "Valor", "vicms"},
    {"vBCFCP", tvValor, "Valor da Base de Cálculo do FCP", &TICMS::vBCFCP, "ValorBaseFCP", ""},
    {"pFCP", tvPercentual, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::pFCP,
     "PercentualFCP", ""},
    {"vFCP", tvValor, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::vFCP, "ValorFCP", ""},
    {"pMVAST", tvPercentual, "Percentual da margem de valor Adicionado do ICMS ST", &TICMS::pMVAST,
     "PercentualMargemST", "pmvast"},
    {"pRedBCST", tvPercentual, "Percentual da Redução de BC do ICMS ST", &TICMS::pRedBCST, "PercentualReducaoST",
     "predbcst"},
    {"vBCST", tvValor, "Valor da BC do ICMS ST", &TICMS::vBCST, "ValorBaseST", "vbcst"},
    {"pICMSST", tvPercentual, "Alíquota do imposto do ICMS ST", &TICMS::pICMSST, "AliquotaST", "picmsst"},
    {"vICMSST", tvValor, "Valor do ICMS Substituição Tributaria", &TICMS::vICMSST, "ValorST", "vicmsst"},
    {"vBCFCPST", tvValor, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPST,
     "ValorBaseFCPST", ""},
    {"pFCPST", tvPercentual, "Percentual do FCP retido por Substituição Tributária", &TICMS::pFCPST, "PercentualFCPST",
     ""},
    {"vFCPST", tvValor, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPST, "ValorFCPST", ""},
    {"pBCOp", tvPercentual, "Percentual da BC operação própria", &TICMS::pBCOp, "", "pbcop"},
    {"vICMSDeson", tvValor, "Valor do ICMS Desoneração", &TICMS::vICMSDeson, "", "vicmsdeson"},
    {"vBCSTRet", tvValor, "Valor da BC do ICMS ST Retido", &TICMS::vBCSTRet, "", "vbcstret"},
    {"pST", tvPercentual, "Alíquota suportada pelo Consumidor Final", &TICMS::pST, "", ""},
    {"vICMSSubstituto", tvValor, "Valor do ICMS Substituto", &TICMS::vICMSSubstituto, "", ""},
    {"vICMSSTRet", tvValor, "Valor do ICMS Substituição Tributaria Retido", &TICMS::vICMSSTRet, "", "vicmsstret"},
    {"vBCFCPSTRet", tvValor, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPSTRet,
     "ValorBaseFCPSTRes", ""},
    {"pFCPSTRet", tvPercentual, "Percentual do FCP retido anteriormente por Substituição Tributária", &TICMS::pFCPSTRet,
     "PercentualFCPSTRet", ""},
    {"vFCPSTRet", tvValor, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPSTRet, "ValorFCPSTRet", ""},
    {"vBCSTDest", tvValor, "BC do ICMS ST da UF de destino", &TICMS::vBCSTDest, "", "vbcstdest"},
    {"vICMSSTDest", tvValor, "BC do ICMS ST da UF de destino", &TICMS::vICMSSTDest, "", "vicmsstdest"},
    {"pRedBCEfet", tvPercentual, "Percentual de redução da base de cálculo efetiva", &TICMS::pRedBCEfet, "", ""},
    {"vBCEfet", tvValor, "Valor da base de cálculo efetiva", &TICMS::vBCEfet, "", ""},
    {"pICMSEfet", tvPercentual, "Alíquota do ICMS efetiva", &TICMS::pICMSEfet, "", ""},
    {"vICMSEfet", tvValor, "Valor do ICMS efetivo", &TICMS::vICMSEfet, "", ""},
    {"vICMSSTDeson", tvValor, "Valor do ICMS-ST desonerado", &TICMS::vICMSSTDeson, "", ""},
    {"pFCPDif", tvPercentual, "Percentual do diferimento do ICMS relativo ao FCP", &TICMS::pFCPDif, "", ""},
    {"vFCPDif", tvValor, "Valor do ICMS relativo ao FCP diferido", &TICMS::vFCPDif, "", ""},
    {"vFCPEfet", tvValor, "Valor efetivo do ICMS relativo ao FCP", &TICMS::vFCPEfet, "", ""},
    {"pCredSN", tvPercentual, "Alíquota aplicável de cálculo do crédito (Simples Nacional).", &TICMS::pCredSN, "",
     "pcredsn"},
    {"vCredICMSSN", tvValor,
     "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
     &TICMS::vCredICMSSN, "", "vcredicmssn"},
    {"qBCMono", tvQuatro, "Quantidade tributada", &TICMS::qBCMono, "", ""},
    {"adRemICMS", tvQuatro, "Alíquota ad rem do imposto", &TICMS::adRemICMS, "", ""},
    {"vICMSMono", tvValor, "Valor do ICMS próprio", &TICMS::vICMSMono, "", ""},
    {"qBCMonoReten", tvQuatro, "Quantidade tributada sujeita a retenção", &TICMS::qBCMonoReten, "", ""},
    {"adRemICMSReten", tvQuatro, "Alíquota ad rem do imposto com retenção", &TICMS::adRemICMSReten, "", ""},
    {"vICMSMonoReten", tvValor, "Valor do ICMS com retenção", &TICMS::vICMSMonoReten, "", ""},
    {"pRedAdRem", tvValor, "Percentual de redução do valor da alíquota ad rem do ICMS", &TICMS::pRedAdRem, "", ""},
    {"vICMSMonoOp", tvValor, "Valor do ICMS da operação", &TICMS::vICMSMonoOp, "", ""},
    {"vICMSMonoDif", tvValor, "Valor do ICMS diferido", &TICMS::vICMSMonoDif, "", ""},
    {"qBCMonoDif", tvQuatro, "Quantidade tributada diferida", &TICMS::qBCMonoDif, "", ""},
    {"adRemICMSDif", tvQuatro, "Alíquota ad rem do imposto diferido", &TICMS::adRemICMSDif, "", ""},
    {"qBCMonoRet", tvQuatro, "Quantidade tributada retida anteriormente", &TICMS::qBCMonoRet, "", ""},
    {"adRemICMSRet", tvQuatro, "Alíquota ad rem do imposto retido anteriormente", &TICMS::adRemICMSRet, "", ""},
    {"vICMSMonoRet", tvValor, "Valor do ICMS retido anteriormente", &TICMS::vICMSMonoRet, "", ""},
};
} // namespace

std::span<const TValorICMS> ValoresICMS()
{
    return kValores;
}

const TValorICMS *ValorICMS(std::string_view tag)
{
    for (const TValorICMS &v : kValores)
        if (v.tag == tag)
            return &v;
    return nullptr;
}
