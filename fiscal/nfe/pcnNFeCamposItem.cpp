// pcnNFeCamposItem.cpp - the rows of the taxable unit of a product (uTrib ... vOutro), the PIS and COFINS of an item
// and their substitution groups, the service totals (ISSQNtot), the withheld transport ICMS (retTransp) and the seals
// of a volume.
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
// PIS and COFINS: the situation code chooses the group (by rate, by quantity, untaxed, other) and stays with the
// writer; each amount belongs to the forms that hold it.
constexpr unsigned kAmbas = svAliquota | svQuantidade;
using QP = TPIS;
constexpr TValorPIS kPIS[] = {
    {.tag = "vBC",
     .ID = "Q07",
     .descricao = "Valor da BC do ICMS",
     .membro = &QP::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pPIS",
     .ID = "Q08",
     .descricao = "Alíquota do PIS (em percentual)",
     .membro = &QP::pPIS,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .coluna = "ppis",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "Q10",
     .descricao = "BC da CIDE",
     .membro = &QP::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "Q11",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &QP::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "ValorAliquota",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vPIS",
     .ID = "Q09",
     .descricao = "Valor do PIS",
     .membro = &QP::vPIS,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vpis",
     .situacoes = kAmbas},
};

using SC = TCOFINS;
constexpr TValorCOFINS kCOFINS[] = {
    {.tag = "vBC",
     .ID = "S07",
     .descricao = "Valor da BC do ICMS",
     .membro = &SC::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pCOFINS",
     .ID = "S08",
     .descricao = "Alíquota da COFINS (em percentual)",
     .membro = &SC::pCOFINS,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .coluna = "pcofins",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "S09",
     .descricao = "BC da CIDE",
     .membro = &SC::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "S10",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &SC::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "ValorAliquota",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vCOFINS",
     .ID = "S11",
     .descricao = "Valor do COFINS",
     .membro = &SC::vCOFINS,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vcofins",
     .situacoes = kAmbas},
};

// The substitution groups: by rate or by unit, then the amount and, from 4.00, whether it adds to the total. The
// INI keeps the older names of its PIS keys.
using RP = TPISST;
constexpr TValorPISST kPISST[] = {
    {.tag = "vBC",
     .ID = "R02",
     .descricao = "Valor da BC do ICMS",
     .membro = &RP::vBc,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota,
     .chaveGravadaINI = "vBc"},
    {.tag = "pPIS",
     .ID = "R03",
     .descricao = "Alíquota do PIS (em percentual)",
     .membro = &RP::pPis,
     .ocorrencias = 1,
     .chaveINI = "AliquotaPerc",
     .coluna = "ppis",
     .tipo = tvPercentual,
     .situacoes = svAliquota,
     .chaveGravadaINI = "pPis"},
    {.tag = "qBCProd",
     .ID = "R04",
     .descricao = "BC da CIDE",
     .membro = &RP::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "R05",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &RP::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "AliquotaValor",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vPIS",
     .ID = "R06",
     .descricao = "Valor do PIS",
     .membro = &RP::vPIS,
     .ocorrencias = 1,
     .chaveINI = "ValorPISST",
     .coluna = "vpis",
     .situacoes = kAmbas},
    {.tag = "indSomaPISST",
     .ID = "R07",
     .descricao = "Indica se o valor compõe o valor total da NF-e",
     .desde = 4.00,
     .txt = rtNenhum,
     .tamanho = 1,
     .codigo = CodigoGrupo<&RP::indSomaPISST, indSomaSTToStr, StrToindSomaST>(),
     .situacoes = kAmbas},
};

using TC = TCOFINSST;
constexpr TValorCOFINSST kCOFINSST[] = {
    {.tag = "vBC",
     .ID = "T02",
     .descricao = "Valor da BC do ICMS",
     .membro = &TC::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pCOFINS",
     .ID = "T03",
     .descricao = "Alíquota da COFINS (em percentual)",
     .membro = &TC::pCOFINS,
     .ocorrencias = 1,
     .chaveINI = "AliquotaPerc",
     .coluna = "pcofins",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "T04",
     .descricao = "BC da CIDE",
     .membro = &TC::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "T05",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &TC::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "AliquotaValor",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vCOFINS",
     .ID = "T06",
     .descricao = "Valor do COFINS",
     .membro = &TC::vCOFINS,
     .ocorrencias = 1,
     .chaveINI = "ValorCOFINSST",
     .coluna = "vcofins",
     .situacoes = kAmbas},
    {.tag = "indSomaCOFINSST",
     .ID = "T07",
     .descricao = "Indica se o valor compõe o valor total da NF-e",
     .desde = 4.00,
     .txt = rtNenhum,
     .tamanho = 1,
     .codigo = CodigoGrupo<&TC::indSomaCOFINSST, indSomaSTToStr, StrToindSomaST>(),
     .situacoes = kAmbas},
};

// The service totals: the dates, deductions and special regime came in 3.10. A regime of none ("0") is left out,
// and an absent one reads as none.
using T = TISSQNtot;
constexpr TValorISSQNtot kISSQNtot[] = {
    {.tag = "vServ",
     .ID = "W18",
     .descricao = "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço",
     .membro = &T::vServ},
    {.tag = "vBC", .ID = "W19", .descricao = "Valor da BC do ICMS", .membro = &T::vBC},
    {.tag = "vISS", .ID = "W20", .descricao = "Valor do Imposto sobre Serviço", .membro = &T::vISS},
    {.tag = "vPIS", .ID = "W21", .descricao = "Valor do PIS", .membro = &T::vPIS},
    {.tag = "vCOFINS", .ID = "W22", .descricao = "Valor do COFINS", .membro = &T::vCOFINS},
    {.tag = "dCompet",
     .ID = "W22a",
     .descricao = "Data da Prestação do Serviço",
     .ocorrencias = 1,
     .desde = 3.10,
     .data = &T::dCompet,
     .iniComHora = true},
    {.tag = "vDeducao", .ID = "W22b", .descricao = "Valor da Dedução", .membro = &T::vDeducao, .desde = 3.10},
    {.tag = "vOutro", .ID = "W22c", .descricao = "Valor Outras Deduções", .membro = &T::vOutro, .desde = 3.10},
    {.tag = "vDescIncond",
     .ID = "W22d",
     .descricao = "Valor Desconto Incondicionado",
     .membro = &T::vDescIncond,
     .desde = 3.10},
    {.tag = "vDescCond",
     .ID = "W22e",
     .descricao = "Valor Desconto Condicionado",
     .membro = &T::vDescCond,
     .desde = 3.10},
    {.tag = "vISSRet", .ID = "W22f", .descricao = "Valor Retenção ISS", .membro = &T::vISSRet, .desde = 3.10},
    {.tag = "cRegTrib",
     .ID = "W22g",
     .descricao = "Código do Regime Especial de Tributação",
     .desde = 3.10,
     .tamanho = 1,
     .codigo = CodigoGrupo<&T::cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN>(),
     .padraoINI = "1",
     .nenhum = "0"},
};

// The ICMS withheld on the transport: its rate keeps two decimals in every layout, the CFOP is written by its
// digits and the city code as its plain number, which the XML must carry.
using RT = TretTransp;
constexpr TValorRetTransp kRetTransp[] = {
    {.tag = "vServ",
     .ID = "X12",
     .descricao = "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço",
     .membro = &RT::vServ,
     .ocorrencias = 1,
     .chaveINI = "ValorServico"},
    {.tag = "vBCRet",
     .ID = "X13",
     .descricao = "BC da Retenção do ICMS",
     .membro = &RT::vBCRet,
     .ocorrencias = 1,
     .chaveINI = "ValorBase"},
    {.tag = "pICMSRet",
     .ID = "X14",
     .descricao = "Alíquota da Retenção",
     .membro = &RT::pICMSRet,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .tamanho = 5},
    {.tag = "vICMSRet",
     .ID = "X15",
     .descricao = "Valor do ICMS Retido",
     .membro = &RT::vICMSRet,
     .ocorrencias = 1,
     .chaveINI = "Valor"},
    {.tag = "CFOP",
     .ID = "X16",
     .descricao = "CFOP",
     .ocorrencias = 1,
     .tamanho = 4,
     .texto = &RT::CFOP,
     .minimo = 4,
     .soDigitos = true},
    {.tag = "cMunFG",
     .ID = "X17",
     .descricao = "Código do Município FG",
     .ocorrencias = 1,
     .chaveINI = "CidadeCod",
     .tamanho = 7,
     .minimo = 7,
     .inteiro = &RT::cMunFG,
     .inteiroTexto = true},
};

// The taxable unit of a product, its quantity (four decimals) and unit value (ten decimals from 2.00, four
// before), then the freight, insurance, discount and other expenses of the item. The codes, texts and groups
// around them stay with the writer. The INI fills a missing taxable unit from the commercial one.
using IP = TProd;
constexpr TValorProd kProd[] = {
    {.tag = "uTrib",
     .ID = "I13",
     .descricao = "Unidade Tributável",
     .ocorrencias = 1,
     .coluna = "utrib",
     .tamanho = 6,
     .texto = &IP::uTrib,
     .semPadraoINI = true},
    {.tag = "qTrib",
     .ID = "I14",
     .descricao = "Quantidade Tributável",
     .membro = &IP::qTrib,
     .ocorrencias = 1,
     .coluna = "qtrib",
     .tipo = tvQuatro,
     .minimo = 0,
     .semPadraoINI = true},
    {.tag = "vUnTrib",
     .ID = "I14a",
     .descricao = "Valor unitário de Tributação",
     .ocorrencias = 1,
     .coluna = "vuntrib",
     .tipo = tvQuatro,
     .tamanho = 21,
     .ate = 2.00,
     .minimo = 0,
     .decimal = &IP::vUnTrib,
     .semPadraoINI = true},
    {.tag = "vUnTrib",
     .ID = "I14a",
     .descricao = "Valor unitário de Tributação",
     .ocorrencias = 1,
     .desde = 2.00,
     .coluna = "vuntrib",
     .tamanho = 21,
     .minimo = 0,
     .decimal = &IP::vUnTrib,
     .semPadraoINI = true},
    {.tag = "vFrete",
     .ID = "I15",
     .descricao = "Valor Total do Frete",
     .membro = &IP::vFrete,
     .coluna = "vfrete",
     .minimo = 0},
    {.tag = "vSeg",
     .ID = "I16",
     .descricao = "Valor Total do Seguro",
     .membro = &IP::vSeg,
     .coluna = "vseg",
     .minimo = 0},
    {.tag = "vDesc",
     .ID = "I17",
     .descricao = "Valor do desconto",
     .membro = &IP::vDesc,
     .chaveINI = "ValorDesconto",
     .coluna = "vdesc",
     .minimo = 0},
    {.tag = "vOutro",
     .ID = "I17a",
     .descricao = "Outras Despesas Acessórias",
     .membro = &IP::vOutro,
     .coluna = "voutro",
     .minimo = 0},
};

// A seal of a volume: one group per seal under its volume.
constexpr TValorLacre kLacre[] = {
    {.tag = "nLacre",
     .ID = "X34",
     .descricao = "Número dos Lacres",
     .ocorrencias = 1,
     .coluna = "nlacre",
     .tamanho = 60,
     .texto = &TLacresCollectionItem::nLacre},
};
} // namespace

template <>
std::span<const TValorProd> ValoresGrupoPadrao<TProd>()
{
    return kProd;
}

template <>
std::span<const TValorLacre> ValoresGrupoPadrao<TLacresCollectionItem>()
{
    return kLacre;
}

template <>
std::span<const TValorISSQNtot> ValoresGrupoPadrao<TISSQNtot>()
{
    return kISSQNtot;
}

template <>
std::span<const TValorRetTransp> ValoresGrupoPadrao<TretTransp>()
{
    return kRetTransp;
}

template <>
std::span<const TValorPIS> ValoresGrupoPadrao<TPIS>()
{
    return kPIS;
}
template <>
std::span<const TValorPISST> ValoresGrupoPadrao<TPISST>()
{
    return kPISST;
}
template <>
std::span<const TValorCOFINS> ValoresGrupoPadrao<TCOFINS>()
{
    return kCOFINS;
}
template <>
std::span<const TValorCOFINSST> ValoresGrupoPadrao<TCOFINSST>()
{
    return kCOFINSST;
}
