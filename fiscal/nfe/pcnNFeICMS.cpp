// pcnNFeICMS.cpp - the amounts and percentages of the ICMS group.
#include "fiscal/nfe/pcnNFeICMS.h"

namespace
{
constexpr TValorICMS kValores[] = {
    {"pRedBC", true, "Percentual da Redução de BC", &TICMS::pRedBC, "PercentualReducao"},
    {"vBC", false, "Valor da BC do ICMS", &TICMS::vBC, "ValorBase"},
    {"pICMS", true, "Alíquota do imposto", &TICMS::pICMS, "Aliquota"},
    {"vICMSOp", false, "Valor do ICMS", &TICMS::vICMSOp, ""},
    {"pDif", true, "Alíquota do imposto", &TICMS::pDif, ""},
    {"vICMSDif", false, "Valor do ICMS", &TICMS::vICMSDif, ""},
    {"vICMS", false, "Valor do ICMS", &TICMS::vICMS, "Valor"},
    {"vBCFCP", false, "Valor da Base de Cálculo do FCP", &TICMS::vBCFCP, "ValorBaseFCP"},
    {"pFCP", true, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::pFCP, "PercentualFCP"},
    {"vFCP", false, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::vFCP, "ValorFCP"},
    {"pMVAST", true, "Percentual da margem de valor Adicionado do ICMS ST", &TICMS::pMVAST, "PercentualMargemST"},
    {"pRedBCST", true, "Percentual da Redução de BC do ICMS ST", &TICMS::pRedBCST, "PercentualReducaoST"},
    {"vBCST", false, "Valor da BC do ICMS ST", &TICMS::vBCST, "ValorBaseST"},
    {"pICMSST", true, "Alíquota do imposto do ICMS ST", &TICMS::pICMSST, "AliquotaST"},
    {"vICMSST", false, "Valor do ICMS Substituição Tributaria", &TICMS::vICMSST, "ValorST"},
    {"vBCFCPST", false, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPST,
     "ValorBaseFCPST"},
    {"pFCPST", true, "Percentual do FCP retido por Substituição Tributária", &TICMS::pFCPST, "PercentualFCPST"},
    {"vFCPST", false, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPST, "ValorFCPST"},
    {"pBCOp", true, "Percentual da BC operação própria", &TICMS::pBCOp, ""},
    {"vICMSDeson", false, "Valor do ICMS Desoneração", &TICMS::vICMSDeson, ""},
    {"vBCSTRet", false, "Valor da BC do ICMS ST Retido", &TICMS::vBCSTRet, ""},
    {"pST", true, "Alíquota suportada pelo Consumidor Final", &TICMS::pST, ""},
    {"vICMSSubstituto", false, "Valor do ICMS Substituto", &TICMS::vICMSSubstituto, ""},
    {"vICMSSTRet", false, "Valor do ICMS Substituição Tributaria Retido", &TICMS::vICMSSTRet, ""},
    {"vBCFCPSTRet", false, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPSTRet,
     "ValorBaseFCPSTRes"},
    {"pFCPSTRet", true, "Percentual do FCP retido anteriormente por Substituição Tributária", &TICMS::pFCPSTRet,
     "PercentualFCPSTRet"},
    {"vFCPSTRet", false, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPSTRet, "ValorFCPSTRet"},
    {"vBCSTDest", false, "BC do ICMS ST da UF de destino", &TICMS::vBCSTDest, ""},
    {"vICMSSTDest", false, "BC do ICMS ST da UF de destino", &TICMS::vICMSSTDest, ""},
    {"pRedBCEfet", true, "Percentual de redução da base de cálculo efetiva", &TICMS::pRedBCEfet, ""},
    {"vBCEfet", false, "Valor da base de cálculo efetiva", &TICMS::vBCEfet, ""},
    {"pICMSEfet", true, "Alíquota do ICMS efetiva", &TICMS::pICMSEfet, ""},
    {"vICMSEfet", false, "Valor do ICMS efetivo", &TICMS::vICMSEfet, ""},
    {"vICMSSTDeson", false, "Valor do ICMS-ST desonerado", &TICMS::vICMSSTDeson, ""},
    {"pFCPDif", true, "Percentual do diferimento do ICMS relativo ao FCP", &TICMS::pFCPDif, ""},
    {"vFCPDif", false, "Valor do ICMS relativo ao FCP diferido", &TICMS::vFCPDif, ""},
    {"vFCPEfet", false, "Valor efetivo do ICMS relativo ao FCP", &TICMS::vFCPEfet, ""},
    {"pCredSN", true, "Alíquota aplicável de cálculo do crédito (Simples Nacional).", &TICMS::pCredSN, ""},
    {"vCredICMSSN", false,
     "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
     &TICMS::vCredICMSSN, ""},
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
