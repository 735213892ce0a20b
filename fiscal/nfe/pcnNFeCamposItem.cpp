// pcnNFeCamposItem.cpp - the rows of the service totals (ISSQNtot) and of the withheld transport ICMS (retTransp).
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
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
} // namespace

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
