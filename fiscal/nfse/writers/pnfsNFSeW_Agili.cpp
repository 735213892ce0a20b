// pnfsNFSeW_Agili.cpp - the RPS of the Agili layout, version 1 (its own negative codes) and version 2.
#include <array>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

constexpr std::array<TCodigoEnum<TnfseTipoRPS>, 3> kTipoRPS{{{"-2", trRPS}, {"-4", trNFConjugada}, {"-5", trCupom}}};
constexpr std::array<TCodigoEnum<TnfseRegimeEspecialTributacao>, 4> kRegime{{{"-2", retEstimativa},
                                                                             {"-4", retCooperativa},
                                                                             {"-5", retMicroempresarioIndividual},
                                                                             {"-6", retMicroempresarioEmpresaPP}}};
constexpr std::array<TCodigoEnum<TnfseExigibilidadeISS>, 7> kExigibilidade{{{"-1", exiExigivel},
                                                                            {"-2", exiNaoIncidencia},
                                                                            {"-3", exiIsencao},
                                                                            {"-4", exiExportacao},
                                                                            {"-5", exiImunidade},
                                                                            {"-6", exiSuspensaDecisaoJudicial},
                                                                            {"-7", exiSuspensaProcessoAdministrativo}}};
constexpr std::array<TCodigoEnum<TnfseResponsavelRetencao>, 3> kResponsavel{
    {{"-1", ptTomador}, {"-2", rtIntermediario}, {"-3", rtPrestador}}};

template <class E, size_t N>
std::string Codigo(const std::array<TCodigoEnum<E>, N> &tabela, E valor)
{
    return EnumeradoToStr(valor, std::span<const TCodigoEnum<E>>(tabela));
}

// Agili's yes and no.
std::string SimNao(TnfseSimNao v)
{
    return v == snSim ? "1" : "0";
}

class TNFSeW_Agili : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_Agili"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;
    std::string FormatarCnae(const std::string &cnae) const;

private:
    bool v1() const { return VersaoNFSe == ve100; }
    void Campo(TpcnTipoCampo tipo, const char *id, const char *tag, int min, int max, int ocorrencias,
               const TValor &valor, const char *descricao = "")
    {
        Gerador.wCampo(tipo, id, tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    void GerarXML_Agili();
    void GerarRps();
    void GerarIdentificacaoRPS();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarConstrucaoCivil();
    void GerarRegimeEspecialTributacao();
    void GerarResponsavelISSQN();
    void GerarExigibilidadeISSQN();
    void GerarServicoValores();
    void GerarListaServicos();
    int FCidade = 0;
};

std::string TNFSeW_Agili::FormatarCnae(const std::string &cnae) const
{
    const std::string d = Digitos(cnae);
    if (d.size() != 7)
        return d;
    return v1() ? d.substr(0, 2) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "-" + d.substr(4, 1) + "." +
                      d.substr(5, 2)
                : d.substr(0, 4) + "-" + d.substr(4, 3);
}

bool TNFSeW_Agili::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    DefTipos = ServicoEnviar;
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    std::string nome = Trim(Prefixo4);
    if (const size_t dp = nome.find(':'); dp != std::string::npos)
        nome.erase(dp, 1);
    Atributo = TGerador::Atributo(nome.empty() ? std::string("xmlns") : "xmlns:" + nome, URL + DefTipos);
    Gerador.wGrupo("Rps" + Atributo);
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    // The provider's city picks some element names; one that is no number is noted and counts as none.
    const std::string cidade = Trim(n.PrestadorServico.Endereco.CodigoMunicipio);
    FCidade = StrIsNumber(cidade) ? StrToIntDef(cidade, 0) : 0;
    if (!StrIsNumber(cidade))
        Gerador.wAlerta("", "CodigoMunicipio", "Código do Município do Prestador",
                        "Conteúdo inválido [" + cidade + "]");

    GerarXML_Agili();
    Gerador.wGrupo("/Rps");
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return SemAlertas();
}

void TNFSeW_Agili::GerarXML_Agili()
{
    const TNFSe &n = *NFSe;
    const auto &s = n.Servico;
    Gerador.wGrupo("InfDeclaracaoPrestacaoServico");
    if (!v1())
    {
        GerarRps();
        GerarPrestador();
    }
    else
    {
        GerarPrestador();
        if (const std::string d = Digitos(n.NfseSubstituida); !d.empty())
            Campo(tcStr, "", "NfseSubstituida", 1, 15, 1, d);
        GerarRps();
    }
    GerarTomador();
    GerarIntermediarioServico();
    GerarConstrucaoCivil();
    GerarRegimeEspecialTributacao();
    Campo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNao(n.OptanteSimplesNacional));
    const std::string retido = s.Valores.IssRetido == stRetencao ? "1" : "0";
    if (v1())
    {
        Campo(tcStr, "", "OptanteMEISimei", 1, 1, 1, "0");
        Campo(tcStr, "", "ISSQNRetido", 1, 1, 1, retido);
    }
    else
        Campo(tcStr, "", "IssRetido", 1, 1, 1, retido);
    GerarResponsavelISSQN();
    const char *atividade = FCidade == 5104526                         ? "CodigoCnaeAtividadeEconomica"
                            : FCidade == 5105150 || FCidade == 5107305 ? "ItemLei116AtividadeEconomica"
                                                                       : "CodigoAtividadeEconomica";
    Campo(tcStr, "", atividade, 1, 140, 1,
          !s.CodigoTributacaoMunicipio.empty() ? s.CodigoTributacaoMunicipio
          : v1()                               ? FormatarCnae(s.CodigoCnae)
                                               : s.CodigoCnae);
    if (VersaoNFSe == ve200)
        Campo(tcStr, "#30", "CodigoCnae", 1, 15, 0, Digitos(s.CodigoCnae));
    GerarExigibilidadeISSQN();
    Campo(tcStr, "", "BeneficioProcesso", 1, 30, 0, s.NumeroProcesso);
    if (v1())
    {
        Gerador.wGrupo("MunicipioIncidencia");
        Campo(tcInt, "#36", "CodigoMunicipioIBGE", 7, 7, 1, s.MunicipioIncidencia);
        Gerador.wGrupo("/MunicipioIncidencia");
    }
    else
        Campo(tcStr, "", "MunicipioIncidencia", 7, 7, 0, std::to_string(s.MunicipioIncidencia));
    GerarServicoValores();
    GerarListaServicos();
    if (v1())
        Campo(tcStr, "", "Versao", 4, 4, 1, "1.00");
    Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
}

void TNFSeW_Agili::GerarIntermediarioServico()
{
    const auto &i = NFSe->IntermediarioServico;
    if (!i.RazaoSocial.empty() || !i.CpfCnpj.empty())
    {
        Gerador.wGrupo("Intermediario");
        Gerador.wGrupo("IdentificacaoIntermediario");
        GerarCpfCnpj(i.CpfCnpj, "#49", "#49");
        Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal);
        Gerador.wGrupo("/IdentificacaoIntermediario");
        Campo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial);
        Gerador.wGrupo("/Intermediario");
    }
}

void TNFSeW_Agili::GerarConstrucaoCivil()
{
    const TNFSe &n = *NFSe;
    if (!n.ConstrucaoCivil.CodigoObra.empty())
    {
        Gerador.wGrupo("ConstrucaoCivil");
        Campo(tcStr, "#51", "CodigoObra", 1, 15, 1, n.ConstrucaoCivil.CodigoObra);
        Campo(tcStr, "#52", "Art", 1, 15, 1, n.ConstrucaoCivil.Art);
        Gerador.wGrupo("/ConstrucaoCivil");
    }
}

void TNFSeW_Agili::GerarRegimeEspecialTributacao()
{
    const TNFSe &n = *NFSe;
    if (!v1())
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 1,
              RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    else if (const std::string r = Codigo(kRegime, n.RegimeEspecialTributacao); !r.empty())
    {
        Gerador.wGrupo("RegimeEspecialTributacao");
        Campo(tcStr, "", "Codigo", 1, 1, 1, r);
        Gerador.wGrupo("/RegimeEspecialTributacao");
    }
}

void TNFSeW_Agili::GerarResponsavelISSQN()
{
    const auto &s = NFSe->Servico;
    if (v1())
    {
        Gerador.wGrupo("ResponsavelISSQN");
        Campo(tcStr, "", "Codigo", 1, 1, 0, Codigo(kResponsavel, s.ResponsavelRetencao));
        Gerador.wGrupo("/ResponsavelISSQN");
    }
    else if (s.Valores.IssRetido != stNormal)
        Campo(tcStr, "", "ResponsavelRetencao", 1, 1, 0, ResponsavelRetencaoToStr(s.ResponsavelRetencao));
}

void TNFSeW_Agili::GerarExigibilidadeISSQN()
{
    const auto &s = NFSe->Servico;
    if (v1())
    {
        Gerador.wGrupo("ExigibilidadeISSQN");
        Campo(tcStr, "", "Codigo", 1, 1, 1, Codigo(kExigibilidade, s.ExigibilidadeISS));
        Gerador.wGrupo("/ExigibilidadeISSQN");
    }
    else
        Campo(tcStr, "", "ExigibilidadeIss", 1, 1, 1, ExigibilidadeISSToStr(s.ExigibilidadeISS));
}

void TNFSeW_Agili::GerarServicoValores()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "#14", "ValorDescontos", 1, 15, 1, v.DescontoIncondicionado);
    Campo(tcDe2, "#15", "ValorPis", 1, 15, 1, v.ValorPis);
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "#17", "ValorInss", 1, 15, 1, v.ValorInss);
    Campo(tcDe2, "#18", v1() ? "ValorIrrf" : "ValorIr", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, 1, v.ValorCsll);
    Campo(tcDe2, "#23", "ValorOutrasRetencoes", 1, 15, 1, v.OutrasRetencoes);
    Campo(tcDe2, "#24", v1() ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss", 1, 15, 0, v.BaseCalculo);
    Campo(tcDe2, "#25", v1() ? "AliquotaISSQN" : "Aliquota", 1, 5, 0, v.Aliquota);
    Campo(tcDe2, "#21", v1() ? "ValorISSQNCalculado" : "ValorIss", 1, 15, 0, v.ValorIss);
    if (v1() && n.OptanteSimplesNacional == snNao)
        Campo(tcDe2, "#21", "ValorISSQNRecolher", 1, 15, 0, v.ValorIss);
    Campo(tcDe2, "", "ValorDeducaoConstCivil", 1, 15, 1, Currency());
    Campo(tcDe2, "", "ValorLiquido", 1, 15, 1, v.ValorLiquidoNfse);
    if (v1())
        Campo(tcStr, "", "Observacao", 1, 4000, 0, n.OutrasInformacoes);
}

void TNFSeW_Agili::GerarRps()
{
    Gerador.wGrupo(Identificador.empty() ? std::string("Rps")
                                         : "Rps" + TGerador::Atributo(Identificador, "rps" + NFSe->InfID.ID));
    GerarIdentificacaoRPS();
    Campo(tcDat, "#4", "DataEmissao", 10, 10, 1, NFSe->DataEmissao, "Data de emissão");
    Gerador.wGrupo("/Rps");
}

void TNFSeW_Agili::GerarIdentificacaoRPS()
{
    const auto &rps = NFSe->IdentificacaoRps;
    Gerador.wGrupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, Digitos(rps.Numero), "Numero do RPS");
    Campo(tcStr, "#2", "Serie", 1, 5, 1, rps.Serie, "Serie do RPS");
    Campo(tcStr, "#3", "Tipo", 1, 1, 1, v1() ? Codigo(kTipoRPS, rps.Tipo) : TipoRPSToStr(rps.Tipo), "Tipo do RPS");
    Gerador.wGrupo("/IdentificacaoRps");
}

void TNFSeW_Agili::GerarPrestador()
{
    Gerador.wGrupo("IdentificacaoPrestador");
    Campo(tcStr, "", "ChaveDigital", 32, 32, 1, NFSe->Prestador.ChaveAcesso);
    GerarCpfCnpj(NFSe->Prestador.Cnpj, "#34", "#34");
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, NFSe->Prestador.InscricaoMunicipal);
    Gerador.wGrupo("/IdentificacaoPrestador");
}

void TNFSeW_Agili::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    const auto &e = t.Endereco;
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && e.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
    {
        Campo(tcStr, "#", "Tomador", 0, 1, 1, "");
        return;
    }
    const bool exterior = e.UF == "EX";
    Gerador.wGrupo("DadosTomador");
    if (!exterior)
    {
        Gerador.wGrupo("IdentificacaoTomador");
        GerarCpfCnpj(t.IdentificacaoTomador.CpfCnpj, "#36", "#36");
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal);
        Gerador.wGrupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial);
    Campo(tcStr, "", "LocalEndereco", 1, 1, 1, exterior ? "2" : "1");
    if (exterior)
    {
        Gerador.wGrupo("EnderecoExterior");
        Campo(tcStr, "", "Descricao", 1, 125, 0, e.Endereco);
        Gerador.wGrupo("Pais");
        Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 1, std::to_string(e.CodigoPais));
        Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais);
        Gerador.wGrupo("/Pais");
        Gerador.wGrupo("/EnderecoExterior");
    }
    else if (!v1())
    {
        Gerador.wGrupo("Endereco");
        Campo(tcStr, "", "TipoLogradouro", 1, 30, 1, e.TipoLogradouro);
        Campo(tcStr, "#39", "Logradouro", 1, 120, 1, e.Endereco);
        Campo(tcStr, "#40", "Numero", 1, 15, 1, e.Numero);
        Campo(tcStr, "#41", "Complemento", 1, 30, 0, e.Complemento);
        Campo(tcStr, "#42", "Bairro", 1, 30, 0, e.Bairro);
        Campo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, Digitos(e.CodigoMunicipio));
        Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF);
        Campo(tcStr, "", "CodigoPais", 4, 4, 0, std::to_string(e.CodigoPais));
        Campo(tcStr, "#45", "Cep", 8, 8, 0, Digitos(e.CEP));
        Gerador.wGrupo("/Endereco");
    }
    else
    {
        Gerador.wGrupo("Endereco");
        Campo(tcStr, "", "TipoLogradouro", 1, 120, 1, e.TipoLogradouro);
        Campo(tcStr, "#39", "Logradouro", 1, 120, 1, e.Endereco);
        Campo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero);
        Campo(tcStr, "#41", "Complemento", 1, 300, 0, e.Complemento);
        Campo(tcStr, "#42", "Bairro", 1, 120, 0, e.Bairro);
        Gerador.wGrupo("Municipio");
        Campo(tcStr, "#43", "CodigoMunicipioIBGE", 7, 7, 0, Digitos(e.CodigoMunicipio));
        Campo(tcStr, "", "Descricao", 1, 300, 0, e.xMunicipio);
        Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF);
        Gerador.wGrupo("/Municipio");
        Gerador.wGrupo("Pais");
        Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 0, std::to_string(e.CodigoPais));
        Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais);
        Gerador.wGrupo("/Pais");
        Campo(tcStr, "#45", "Cep", 8, 8, 0, Digitos(e.CEP));
        Gerador.wGrupo("/Endereco");
    }
    if (!t.Contato.Telefone.empty() || !t.Contato.Email.empty())
    {
        Gerador.wGrupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, v1() ? 14 : 11, 0, Digitos(t.Contato.Telefone));
        Campo(tcStr, "#47", "Email", 1, v1() ? 300 : 120, 0, t.Contato.Email);
        Gerador.wGrupo("/Contato");
        Campo(tcStr, "", "InscricaoEstadual", 1, v1() ? 20 : 15, 0, t.IdentificacaoTomador.InscricaoEstadual);
    }
    Gerador.wGrupo("/DadosTomador");
}

void TNFSeW_Agili::GerarListaServicos()
{
    const auto &s = NFSe->Servico;
    Gerador.wGrupo("ListaServico");
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        // A code without a number is none: a "0" would read back as an item.
        const int numero = StrToIntDef(Digitos(item.CodLCServ).substr(0, 9), 0);
        std::string codigo = numero > 0 ? std::to_string(numero) : std::string();
        if (codigo.size() > 2)
            codigo.insert(codigo.size() - 2, ".");
        Gerador.wGrupo("DadosServico");
        Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(item.Discriminacao));
        if (!v1())
        {
            Campo(tcStr, "#29", "ItemLei116", 1, 15, 0, codigo);
            Campo(tcDe2, "#13", "Quantidade", 1, 17, 1, item.Quantidade);
        }
        else
        {
            if (FCidade != 5104526 && FCidade != 5105150)
                Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, FormatarCnae(s.CodigoCnae));
            if (FCidade != 5105150)
                Campo(tcStr, "#29", "ItemLei116", 1, 140, 1, codigo);
            Campo(tcDe4, "#13", "Quantidade", 1, 17, 1, item.Quantidade);
        }
        Campo(tcDe2, "#13", "ValorServico", 1, 15, 1, item.ValorUnitario);
        Campo(tcDe2, "#14", "ValorDesconto", 1, 15, 1, item.DescontoIncondicionado);
        Gerador.wGrupo("/DadosServico");
    }
    Gerador.wGrupo("/ListaServico");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_Agili(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Agili>(AOwner);
}
