// pcnNFeCamposItem.cpp - the rows of the service totals (ISSQNtot).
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
} // namespace

template <>
std::span<const TValorISSQNtot> ValoresGrupoPadrao<TISSQNtot>()
{
    return kISSQNtot;
}
