// pnfsNFSeW_EL.cpp - the flat RPS of the EL layout.
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

class TNFSeW_EL : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_EL"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    void Campo(TpcnTipoCampo tipo, const char *id, const char *tag, int min, int max, int ocorrencias,
               const TValor &valor, const char *descricao = "")
    {
        Gerador.wCampo(tipo, id, tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    // The city's name as the address holds it, or as the IBGE code names it, without the state.
    static std::string Municipio(const TEndereco &e);
    static std::string Indicacao(const std::string &documento) { return OnlyNumber(documento).size() > 11 ? "2" : "1"; }
    void GerarEndereco(const TEndereco &e, int primeiro);
    void GerarXML_EL();
    void GerarIdentificacaoRPS();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarListaServicos();
    void GerarValoresServico();
    void GerarRPSSubstituido();
};

std::string TNFSeW_EL::Municipio(const TEndereco &e)
{
    if (!Trim(e.xMunicipio).empty())
        return e.xMunicipio;
    const std::string cidade = CodCidadeToCidade(StrToIntDef(e.CodigoMunicipio, 0));
    return UpperCase(cidade.size() > 3 ? cidade.substr(0, cidade.size() - 3) : std::string());
}

void TNFSeW_EL::GerarEndereco(const TEndereco &e, int primeiro)
{
    auto id = [primeiro](int i) { return "#" + std::to_string(primeiro + i); };
    Gerador.wGrupo("Endereco");
    Campo(tcStr, id(0).c_str(), "LogradouroTipo", 1, 125, 0, e.TipoLogradouro);
    Campo(tcStr, id(1).c_str(), "Logradouro", 1, 125, 0, e.Endereco);
    Campo(tcStr, id(2).c_str(), "LogradouroNumero", 1, 10, 0, e.Numero);
    Campo(tcStr, id(3).c_str(), "LogradouroComplemento", 1, 60, 0, e.Complemento);
    Campo(tcStr, id(4).c_str(), "Bairro", 1, 60, 0, e.Bairro);
    Campo(tcStr, id(5).c_str(), "CodigoMunicipio", 7, 7, 0, Digitos(e.CodigoMunicipio));
    Campo(tcStr, id(6).c_str(), "Municipio", 1, 100, 0, Municipio(e));
    Campo(tcStr, id(7).c_str(), "Uf", 2, 2, 0, e.UF);
    Campo(tcStr, id(8).c_str(), "Cep", 8, 8, 0, Digitos(e.CEP));
    Gerador.wGrupo("/Endereco");
}

bool TNFSeW_EL::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    const std::string p4 = Trim(Prefixo4);
    std::string nome = p4;
    if (const size_t dp = nome.find(':'); dp != std::string::npos)
        nome.erase(dp, 1);
    Atributo = TGerador::Atributo(p4.empty() ? std::string("xmlns") : "xmlns:" + nome, URL + DefTipos);
    Identificador = "Id";
    Gerador.wGrupo("Rps");
    const std::string id = std::string(15, '0') + Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    n.InfID.ID = id.substr(id.size() - 15);
    GerarXML_EL();
    Gerador.wGrupo("/Rps");
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return SemAlertas();
}

void TNFSeW_EL::GerarXML_EL()
{
    const TNFSe &n = *NFSe;
    Campo(tcStr, "#01", Identificador.c_str(), 1, 15, 1, n.InfID.ID);
    Campo(tcStr, "#02", "LocalPrestacao", 1, 1, 1, n.NaturezaOperacao == no2 ? "1" : "2");
    Campo(tcStr, "#03", "IssRetido", 1, 1, 1, n.Servico.Valores.IssRetido == stRetencao ? "2" : "1");
    Campo(tcDatHor, "#04", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    GerarIdentificacaoRPS();
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    GerarListaServicos();
    GerarValoresServico();
    GerarRPSSubstituido();
    Campo(tcStr, "#90", "Observacao", 1, 255, 0, n.OutrasInformacoes);
    Campo(tcStr, "#91", "Status", 1, 1, 1, StatusRPSToStr(n.Status));
}

void TNFSeW_EL::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, Digitos(n.IdentificacaoRps.Numero), "Numero do RPS");
    Campo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRPSToStr(n.IdentificacaoRps.Tipo), "Tipo do RPS");
    Gerador.wGrupo("/IdentificacaoRps");
}

void TNFSeW_EL::GerarPrestador()
{
    const TNFSe &n = *NFSe;
    const auto &p = n.PrestadorServico;
    Gerador.wGrupo("DadosPrestador");
    Gerador.wGrupo("IdentificacaoPrestador");
    Campo(tcStr, "#10", "CpfCnpj", 11, 14, 1, Digitos(n.Prestador.Cnpj));
    Campo(tcStr, "#11", "IndicacaoCpfCnpj", 1, 1, 1, "2");
    Campo(tcStr, "#12", "InscricaoMunicipal", 1, 15, 0, n.Prestador.InscricaoMunicipal);
    Gerador.wGrupo("/IdentificacaoPrestador");
    Campo(tcStr, "#13", "RazaoSocial", 1, 115, 0, p.RazaoSocial);
    Campo(tcStr, "#14", "NomeFantasia", 1, 115, 0, p.NomeFantasia);
    Campo(tcStr, "#15", "IncentivadorCultural", 1, 1, 1, SimNaoToStr(n.IncentivadorCultural));
    Campo(tcStr, "#16", "OptanteSimplesNacional", 1, 1, 1, SimNaoToStr(n.OptanteSimplesNacional));
    Campo(tcStr, "#17", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
    Campo(tcStr, "#18", "RegimeEspecialTributacao", 1, 1, 0, RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    GerarEndereco(p.Endereco, 19);
    Gerador.wGrupo("Contato");
    Campo(tcStr, "#28", "Telefone", 1, 11, 0, Digitos(p.Contato.Telefone));
    Campo(tcStr, "#29", "Email", 1, 80, 1, p.Contato.Email);
    Gerador.wGrupo("/Contato");
    Gerador.wGrupo("/DadosPrestador");
}

void TNFSeW_EL::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    Gerador.wGrupo("DadosTomador");
    Gerador.wGrupo("IdentificacaoTomador");
    Campo(tcStr, "#34", "CpfCnpj", 11, 14, 1, Digitos(t.IdentificacaoTomador.CpfCnpj));
    Campo(tcStr, "#35", "IndicacaoCpfCnpj", 1, 1, 1, Indicacao(t.IdentificacaoTomador.CpfCnpj));
    Campo(tcStr, "#36", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal);
    Campo(tcStr, "#37", "InscricaoEstadual", 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual);
    Gerador.wGrupo("/IdentificacaoTomador");
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial);
    Campo(tcStr, "#39", "NomeFantasia", 1, 115, 0, t.RazaoSocial);
    GerarEndereco(t.Endereco, 40);
    Gerador.wGrupo("Contato");
    Campo(tcStr, "#49", "Telefone", 1, 11, 0, Digitos(t.Contato.Telefone));
    Campo(tcStr, "#50", "Email", 1, 80, 1, t.Contato.Email);
    Gerador.wGrupo("/Contato");
    Gerador.wGrupo("/DadosTomador");
}

void TNFSeW_EL::GerarIntermediarioServico()
{
    const auto &i = NFSe->IntermediarioServico;
    if (!i.RazaoSocial.empty() || !i.CpfCnpj.empty())
    {
        Gerador.wGrupo("IntermediarioServico");
        Campo(tcStr, "#55", "RazaoSocial", 1, 115, 0, i.RazaoSocial);
        Campo(tcStr, "#56", "CpfCnpj", 14, 14, 1, Digitos(i.CpfCnpj));
        Campo(tcStr, "#57", "IndicacaoCpfCnpj", 1, 1, 1, Indicacao(i.CpfCnpj));
        Campo(tcStr, "#58", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal);
        Gerador.wGrupo("/IntermediarioServico");
    }
}

void TNFSeW_EL::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("Servicos");
    for (size_t k = 0; k < n.Servico.ItemServico.Count(); ++k)
    {
        const auto &item = n.Servico.ItemServico.Items(k);
        Gerador.wGrupo("Servico");
        Campo(tcStr, "#59", "CodigoCnae", 1, 7, 0, n.Servico.CodigoCnae);
        Campo(tcStr, "#60", "CodigoServico116", 1, 5, 1, item.CodLCServ);
        Campo(tcStr, "#61", "CodigoServicoMunicipal", 1, 20, 1, item.CodServ);
        Campo(tcDe4, "#62", "Quantidade", 1, 5, 1, item.Quantidade);
        Campo(tcStr, "#63", "Unidade", 1, 20, 1, item.Unidade);
        Campo(tcStr, "#64", "Descricao", 1, 255, 1, item.Discriminacao);
        // EL writes the rate as a fraction: 5 % is 0.0500.
        Campo(tcDe4, "#65", "Aliquota", 1, 5, 1, item.Aliquota / 100);
        Campo(tcDe4, "#66", "ValorServico", 1, 15, 1, item.ValorServicos);
        Campo(tcDe4, "#67", "ValorIssqn", 1, 15, 1, item.ValorIss);
        Campo(tcDe2, "#68", "ValorDesconto", 1, 15, 0, item.ValorDeducoes);
        Gerador.wGrupo("/Servico");
    }
    Gerador.wGrupo("/Servicos");
}

void TNFSeW_EL::GerarValoresServico()
{
    const auto &v = NFSe->Servico.Valores;
    Gerador.wGrupo("Valores");
    Campo(tcDe2, "#70", "ValorServicos", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "#71", "ValorDeducoes", 1, 15, 0, v.ValorDeducoes);
    Campo(tcDe2, "#72", "ValorPis", 1, 15, 0, v.ValorPis);
    Campo(tcDe2, "#73", "ValorCofins", 1, 15, 0, v.ValorCofins);
    Campo(tcDe2, "#74", "ValorInss", 1, 15, 0, v.ValorInss);
    Campo(tcDe2, "#75", "ValorIr", 1, 15, 0, v.ValorIr);
    Campo(tcDe2, "#76", "ValorCsll", 1, 15, 0, v.ValorCsll);
    Campo(tcDe2, "#77", "ValorIss", 1, 15, 0, v.ValorIss);
    Campo(tcDe2, "#78", "ValorOutrasRetencoes", 1, 5, 0, v.OutrasRetencoes);
    Campo(tcDe2, "#79", "ValorLiquidoNfse", 1, 15, 0, v.ValorLiquidoNfse);
    Campo(tcDe2, "#80", "ValorIssRetido", 1, 15, 0, v.ValorIssRetido);
    Campo(tcDe2, "#81", "OutrosDescontos", 1, 15, 0, v.OutrosDescontos);
    Gerador.wGrupo("/Valores");
}

void TNFSeW_EL::GerarRPSSubstituido()
{
    const TNFSe &n = *NFSe;
    if (!n.RpsSubstituido.Numero.empty())
    {
        Gerador.wGrupo("RpsSubstituido");
        Campo(tcStr, "#10", "Numero", 1, 15, 1, Digitos(n.RpsSubstituido.Numero), "Numero do RPS Substituido");
        Campo(tcStr, "#11", "Serie", 1, 5, 1, n.RpsSubstituido.Serie, "Serie do RPS Substituido");
        Campo(tcStr, "#12", "Tipo", 1, 1, 1, TipoRPSToStr(n.RpsSubstituido.Tipo), "Tipo do RPS Substituido");
        Gerador.wGrupo("/RpsSubstituido");
    }
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_EL(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_EL>(AOwner);
}
