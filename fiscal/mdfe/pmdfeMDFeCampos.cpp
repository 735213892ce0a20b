// pmdfeMDFeCampos.cpp - the rows of the MDF-e groups of plain values.
#include "fiscal/mdfe/pmdfeMDFeCampos.h"

#include "fiscal/common/pcnConversao.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

namespace pmdfe
{

template <>
std::vector<TCampoMDFe<Taereo>> &CamposMDFe<Taereo>()
{
    using G = Taereo;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "nac",
         .ID = "#02",
         .descricao = "Marca da Nacionalidade da Aeronave",
         .minimo = 1,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::nac,
         .padraoINI = "0"},
        {.tag = "matr",
         .ID = "#03",
         .descricao = "Marca da Matricula da Aeronave",
         .minimo = 1,
         .maximo = 6,
         .ocorrencias = 1,
         .texto = &G::matr,
         .padraoINI = "0"},
        {.tag = "nVoo",
         .ID = "#04",
         .descricao = "Número do Vôo",
         .minimo = 5,
         .maximo = 9,
         .ocorrencias = 1,
         .texto = &G::nVoo},
        {.tag = "cAerEmb",
         .ID = "#05",
         .descricao = "Aeródromo de Embarque",
         .minimo = 3,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::cAerEmb},
        {.tag = "cAerDes",
         .ID = "#06",
         .descricao = "Aeródromo de Destino",
         .minimo = 3,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::cAerDes},
        {.tag = "dVoo",
         .ID = "#07",
         .descricao = "Data do Vôo",
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .data = &G::dVoo},
    };
    return campos;
}

template <>
std::vector<TCampoMDFe<Tferrov>> &CamposMDFe<Tferrov>()
{
    using G = Tferrov;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xPref",
         .ID = "#03",
         .descricao = "Prefixo do Trem",
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .texto = &G::xPref},
        // The later layout writes the time zone's offset, and requires the element.
        {.tag = "dhTrem",
         .ID = "#04",
         .descricao = "Data e Hora de liberação do Trem na origem",
         .tipo = tcmDataHoraFuso,
         .minimo = 25,
         .maximo = 25,
         .ocorrencias = 1,
         .data = &G::dhTrem,
         .desde = 3},
        {.tag = "dhTrem",
         .ID = "#04",
         .descricao = "Data e Hora de liberação do Trem na origem",
         .tipo = tcmDataHora,
         .minimo = 19,
         .maximo = 19,
         .data = &G::dhTrem,
         .ate = 3,
         .modoINI = mimNenhum},
        {.tag = "xOri",
         .ID = "#05",
         .descricao = "Origem do Trem",
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::xOri},
        {.tag = "xDest",
         .ID = "#06",
         .descricao = "Destino do Trem",
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::xDest},
        {.tag = "qVag",
         .ID = "#07",
         .descricao = "Quantidade de vagões carregados",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .inteiro = &G::qVag},
    };
    return campos;
}

template <>
std::vector<TCampoMDFe<TvagCollectionItem>> &CamposMDFe<TvagCollectionItem>()
{
    using G = TvagCollectionItem;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "pesoBC",
         .ID = "#09",
         .descricao = "****",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::pesoBC,
         .casas = 3,
         .desde = 3,
         .ordemINI = 5},
        {.tag = "pesoR",
         .ID = "#10",
         .descricao = "****",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::pesoR,
         .casas = 3,
         .desde = 3,
         .ordemINI = 6},
        {.tag = "tpVag",
         .ID = "#11",
         .descricao = "****",
         .minimo = 1,
         .maximo = 3,
         .texto = &G::tpVag,
         .desde = 3,
         .ordemINI = 7},
        {.tag = "serie",
         .ID = "#12",
         .descricao = "Número de série",
         .minimo = 3,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::serie,
         .ordemINI = 1},
        {.tag = "nVag",
         .ID = "#13",
         .descricao = "Número de Identificação do vagão",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 8,
         .ocorrencias = 1,
         .inteiro = &G::nVag,
         .ordemINI = 2},
        {.tag = "nSeq",
         .ID = "#14",
         .descricao = "Sequência do vagão na composição",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .inteiro = &G::nSeq,
         .ordemINI = 3},
        {.tag = "TU",
         .ID = "#15",
         .descricao = "Tonelada Útil",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::TU,
         .casas = 3,
         .ordemINI = 4},
    };
    return campos;
}

template <>
std::vector<TCampoMDFe<Ttot>> &CamposMDFe<Ttot>()
{
    using G = Ttot;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "qCTe",
         .ID = "#069",
         .descricao = "Quantidade total de CTe relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qCTe,
         .ordemINI = 1},
        // The paper documents of the first layout: the INI reads them, never writes them.
        {.tag = "qCT",
         .ID = "#070",
         .descricao = "Quantidade total de CT relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qCT,
         .ate = 3,
         .modoINI = mimSoLido},
        {.tag = "qNFe",
         .ID = "#071",
         .descricao = "Quantidade total de NFe relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qNFe,
         .ordemINI = 2},
        {.tag = "qNF",
         .ID = "#072",
         .descricao = "Quantidade total de NF relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qNF,
         .ate = 3,
         .modoINI = mimSoLido},
        {.tag = "qMDFe",
         .ID = "#072",
         .descricao = "Quantidade total de NF relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qMDFe,
         .ordemINI = 3},
        {.tag = "vCarga",
         .ID = "#073",
         .descricao = "Valor do documento",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vCarga,
         .ordemINI = 4},
        {.tag = "cUnid",
         .ID = "#074",
         .descricao = "Código da unidade de medida",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::cUnid, UnidMedToStr, StrToUnidMed>(),
         .ordemINI = 6,
         .padraoINI = "01"},
        {.tag = "qCarga",
         .ID = "#075",
         .descricao = "Peso Bruto Total da Carga / Mercadoria Transportada",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::qCarga,
         .casas = 4,
         .ordemINI = 5},
    };
    return campos;
}

template <>
std::vector<TCampoMDFe<TprodPred>> &CamposMDFe<TprodPred>()
{
    using G = TprodPred;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "tpCarga",
         .ID = "#",
         .descricao = "Tipo de Carga",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpCarga, TCargaToStr, StrToTCarga>(),
         .padraoINI = "01"},
        {.tag = "xProd",
         .ID = "#",
         .descricao = "Descrição do Produto ou Serviço",
         .minimo = 1,
         .maximo = 120,
         .ocorrencias = 1,
         .texto = &G::xProd},
        {.tag = "cEAN",
         .ID = "#",
         .descricao = "Código de Barra do Item",
         .minimo = 0,
         .maximo = 14,
         .texto = &G::cEAN},
        {.tag = "NCM", .ID = "#", .descricao = "Código NCM", .minimo = 2, .maximo = 8, .texto = &G::NCM},
    };
    return campos;
}

template <>
std::vector<TCampoMDFe<TinfAdic>> &CamposMDFe<TinfAdic>()
{
    using G = TinfAdic;
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "infAdFisco",
         .ID = "#079",
         .descricao = "Informações adicionais de interesse do Fisco",
         .minimo = 1,
         .maximo = 2000,
         .texto = &G::infAdFisco},
        {.tag = "infCpl",
         .ID = "#080",
         .descricao = "Informações complementares de interesse do contribuinte",
         .minimo = 1,
         .maximo = 2000,
         .texto = &G::infCpl},
    };
    return campos;
}

} // namespace pmdfe
