// pnfsNFSeW_ABRASFv1.cpp - the RPS of the ABRASF 1.00 layout; what each of its providers writes differently is the
// provider's row (TEscolhasRpsV1).
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

class TNFSeW_ABRASFv1 : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_ABRASFv1"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    void GerarXML_ABRASF_V1();
    void GerarServicoValores();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarCondicaoPagamento();
    void GerarCondicaoPagamentoPublica();
    const TEscolhasRpsV1 &Row() const { return EscolhasDoProvedor(Provedor).RpsV1; }
};

bool TNFSeW_ABRASFv1::GerarXml()
{
    Iniciar();
    const TEscolhasRpsV1 &row = Row();
    // The RPS takes the namespace of the batch it goes into: the sending schema's name joins it only where the
    // provider's namespace ends in "/", as the batch's does.
    if (row.NameSpaceDoServico)
        DefTipos = URL.ends_with("/") ? ServicoEnviar : std::string();
    if (row.NameSpaceSemServico)
        DefTipos.clear();
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    const std::string p4 = Trim(Prefixo4);
    if (!p4.empty())
    {
        std::string nome = p4;
        if (const size_t dp = nome.find(':'); dp != std::string::npos)
            nome.erase(dp, 1);
        Atributo = TGerador::Atributo("xmlns:" + nome, URL + DefTipos);
    }
    else
        Atributo = TGerador::Atributo("xmlns", URL + DefTipos);
    Gerador.Prefixo.clear();
    Gerador.wGrupo(row.RpsSemAtributos ? std::string("Rps") : "Rps" + Atributo);
    const std::string numero = Digitos(NFSe->IdentificacaoRps.Numero);
    NFSe->InfID.ID = row.IdRpsComPrefixo ? "rps" + numero : numero + NFSe->IdentificacaoRps.Serie;
    Gerador.Prefixo = Prefixo4;
    GerarXML_ABRASF_V1();
    Gerador.Prefixo.clear();
    Gerador.wGrupo("/Rps");
    return SemAlertas();
}

void TNFSeW_ABRASFv1::GerarXML_ABRASF_V1()
{
    const TEscolhasRpsV1 &row = Row();
    const TNFSe &n = *NFSe;
    const auto &rps = n.IdentificacaoRps;
    std::string atributo;
    if (!Identificador.empty())
        atributo = TGerador::Atributo(Identificador, row.IdInfRpsPeloNumero ? rps.Numero : n.InfID.ID);
    Gerador.wGrupo("InfRps" + atributo);
    Gerador.wGrupo("IdentificacaoRps");
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, Digitos(rps.Numero), "Numero do RPS");
    Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, rps.Serie, "Serie do RPS");
    Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRPSToStr(rps.Tipo), "Tipo do RPS");
    Gerador.wGrupo("/IdentificacaoRps");
    Gerador.wCampo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    Gerador.wCampo(tcStr, "#5", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToStr(n.NaturezaOperacao),
                   "Indicador de Natureza de Operação");
    if (n.RegimeEspecialTributacao != retNenhum && row.RegimeEspecial)
        Gerador.wCampo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0,
                       RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao),
                       "Regime Especial de Tributação do ISSQN");
    if (row.OptanteEIncentivo)
    {
        Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNaoToStr(n.OptanteSimplesNacional),
                       "Indicador do Optante pelo Simples Nacional");
        Gerador.wCampo(tcStr, "#8", "IncentivadorCultural", 1, 1, 1, SimNaoToStr(n.IncentivadorCultural),
                       "Indicador de Incentivador Cultural");
    }
    Gerador.wCampo(tcStr, "#9", "Status", 1, 1, 1, StatusRPSToStr(n.Status), "Indicador de Status");
    if (row.OutrasInformacoes)
        Gerador.wCampo(tcStr, "#11", "OutrasInformacoes", 1, 255, 0, n.OutrasInformacoes, "Outras Informações");
    if (!n.RpsSubstituido.Numero.empty())
    {
        Gerador.wGrupo("RpsSubstituido");
        Gerador.wCampo(tcStr, "#10", "Numero", 1, 15, 1, Digitos(n.RpsSubstituido.Numero), "Numero do RPS Substituido");
        Gerador.wCampo(tcStr, "#11", "Serie", 1, 5, 1, n.RpsSubstituido.Serie, "Serie do RPS Substituido");
        Gerador.wCampo(tcStr, "#12", "Tipo", 1, 1, 1, TipoRPSToStr(n.RpsSubstituido.Tipo), "Tipo do RPS Substituido");
        Gerador.wGrupo("/RpsSubstituido");
    }
    GerarServicoValores();
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    if (!n.ConstrucaoCivil.CodigoObra.empty())
    {
        Gerador.wGrupo("ConstrucaoCivil");
        Gerador.wCampo(tcStr, "#51", "CodigoObra", 1, 15, 1, n.ConstrucaoCivil.CodigoObra, "Código da Obra");
        Gerador.wCampo(tcStr, "#52", "Art", 1, 15, 1, n.ConstrucaoCivil.Art, "Arte");
        Gerador.wGrupo("/ConstrucaoCivil");
    }
    if (row.CondicaoPagamento == TCondicaoPagamentoRps::Condicao)
        GerarCondicaoPagamento();
    else if (row.CondicaoPagamento == TCondicaoPagamentoRps::Publica)
        GerarCondicaoPagamentoPublica();
    Gerador.wGrupo("/InfRps");
}

void TNFSeW_ABRASFv1::GerarServicoValores()
{
    const auto &s = NFSe->Servico;
    const auto &v = s.Valores;
    const TEscolhasRpsV1 &row = Row();
    auto valor = [this](const char *id, const char *tag, const Currency &c, bool obrigatorio, const char *desc) {
        Gerador.wCampo(tcDe2, id, tag, 1, 15, int16_t(obrigatorio ? 1 : 0), c, desc);
    };
    Gerador.wGrupo("Servico");
    Gerador.wGrupo("Valores");
    valor("#13", "ValorServicos", v.ValorServicos, true, "Valor do Serviço");
    const bool fixos = row.ValoresObrigatorios;
    valor("#14", "ValorDeducoes", v.ValorDeducoes, fixos, "Valor das deduções para ISSQN");
    if (row.ValorTotalRecebido)
        valor("#14", "ValorTotalRecebido", v.ValorTotalRecebido, true, "Valor Total Recebido");
    valor("#15", "ValorPis", v.ValorPis, fixos, "Valor do PIS");
    valor("#16", "ValorCofins", v.ValorCofins, fixos, "Valor do COFINS");
    valor("#17", "ValorInss", v.ValorInss, fixos, "Valor do INSS");
    valor("#18", "ValorIr", v.ValorIr, fixos, "Valor do IR");
    valor("#19", "ValorCsll", v.ValorCsll, fixos, "Valor do CSLL");
    Gerador.wCampo(tcStr, "#20", "IssRetido", 1, 1, 1, SituacaoTributariaToStr(v.IssRetido), "Indicador de ISS Retido");
    valor("#21", "ValorIss", v.ValorIss, fixos, "Valor do Imposto sobre Serviço");
    if (row.ValorIssRetido == TValorIssRetido::DepoisDoIss)
        valor("#22", "ValorIssRetido", v.ValorIssRetido, false, "Valor Retenção ISS");
    valor("#23", "OutrasRetencoes", v.OutrasRetencoes, row.OutrasRetencoesObrigatorias, "Valor de Outras Retenções");
    if (row.BaseCalculo != TOcorrencia::Nenhuma)
        valor("#24", "BaseCalculo", v.BaseCalculo, row.BaseCalculo == TOcorrencia::Obrigatoria,
              "Valor da Base de Cálculo do ISSQN");

    auto aliquota = [&](TpcnTipoCampo tipo, double a, bool obrigatorio) {
        Gerador.wCampo(tipo, "#25", "Aliquota", 1, 5, int16_t(obrigatorio ? 1 : 0), a, "Alíquota");
    };
    switch (row.Aliquota)
    {
    case TAliquotaV1::Decimais4: aliquota(tcDe4, v.Aliquota, false); break;
    case TAliquotaV1::Decimais4Obrigatoria: aliquota(tcDe4, v.Aliquota, true); break;
    case TAliquotaV1::Fracao: aliquota(tcDe4, v.Aliquota / 100, false); break;
    case TAliquotaV1::FracaoObrigatoria: aliquota(tcDe4, v.Aliquota / 100, true); break;
    case TAliquotaV1::ObrigatoriaForaDoSimples:
        aliquota(tcDe4, v.Aliquota, NFSe->OptanteSimplesNacional == snNao);
        break;
    case TAliquotaV1::Percentual2: aliquota(tcDe2, v.Aliquota * 100, true); break;
    }
    if (row.ValorLiquido)
        valor("#26", "ValorLiquidoNfse", v.ValorLiquidoNfse, false, "Valor Liquido da NFS-e");
    if (row.ValorIssRetido == TValorIssRetido::DepoisDoLiquido)
        valor("#22", "ValorIssRetido", v.ValorIssRetido, false, "Valor Retenção ISS");
    valor("#27", "DescontoIncondicionado", v.DescontoIncondicionado, row.DescontosObrigatorios,
          "Valor Desconto Incondicionado");
    valor("#28", "DescontoCondicionado", v.DescontoCondicionado, row.DescontosObrigatorios,
          "Valor Desconto Condicionado");
    Gerador.wGrupo("/Valores");

    if (row.ItemLista != TItemListaV1::TributacaoECnae)
    {
        std::string item = s.ItemListaServico;
        std::string descricao = "Lista Prestação de Serviços";
        if (row.ItemLista == TItemListaV1::Digitos)
            item = Digitos(item);
        else if (row.ItemLista == TItemListaV1::SemZeroSemDescricao)
        {
            if (item.starts_with("0"))
                item = item.substr(1);
            descricao.clear();
        }
        Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, item, descricao);
    }
    else
    {
        Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
                       "Codigo de tributação pelo ISSQN do municipio");
        Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, 1, Digitos(s.CodigoCnae),
                       "Classificação Nacional de Atividades Econômicas");
    }
    if (row.CnaeETributacao)
    {
        Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, 0, Digitos(s.CodigoCnae),
                       "Classificação Nacional de Atividades Econômicas");
        Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
                       "Codigo de tributação pelo ISSQN do municipio");
    }
    const std::string discriminacao = ComQuebras(s.Discriminacao);
    if (NFSe->PrestadorServico.Endereco.CodigoMunicipio == "3304557")
        // Rio de Janeiro keeps the text as typed (accents, spaces, breaks), escaped all the same.
        Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, FiltrarTextoXML(false, discriminacao, false, false),
                       "Discriminação do Serviço", false);
    else
        Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço");
    if (row.InformacoesComplementares)
        Gerador.wCampo(tcStr, "", "InformacoesComplementares", 1, 255, 0, NFSe->OutrasInformacoes);
    Gerador.wCampo(tcStr, "#33", row.NomesDeMunicipio ? "MunicipioPrestacaoServico" : "CodigoMunicipio", 1, 7, 1,
                   Digitos(s.CodigoMunicipio), "Código do Município");
    if (row.ItensServico)
    {
        for (size_t i = 0; i < s.ItemServico.Count(); ++i)
        {
            const auto &item = s.ItemServico.Items(i);
            Gerador.wGrupo("ItensServico");
            Gerador.wCampo(tcStr, "#33a", "Descricao", 1, 100, 1, item.Descricao, "Descrição do serviço");
            Gerador.wCampo(tcDe2, "#33b", "Quantidade", 1, 15, 1, item.Quantidade, "Quantidade");
            Gerador.wCampo(tcDe4, "#33c", "ValorUnitario", 1, 15, 1, item.ValorUnitario, "Valor Unitário");
            Gerador.wGrupo("/ItensServico");
        }
        // The provider's schema takes the service with one item at least.
        if (s.ItemServico.Count() == 0)
            Gerador.wAlerta("#33a", "ItensServico", "Quantidade de Itens na lista",
                            "Nenhum item de serviço informado - Mínimo 1");
        if (s.ItemServico.Count() > 10)
            Gerador.wAlerta("#33a", "ItensServico", "Quantidade de Itens na lista",
                            "Número de ocorrências maior que o máximo permitido - Máximo 10");
    }
    Gerador.wGrupo("/Servico");
}

void TNFSeW_ABRASFv1::GerarPrestador()
{
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("Prestador");
    if (Row().PrestadorCpfCnpj)
        GerarCpfCnpj(p.Cnpj, "#34", "#34");
    else
        Gerador.wCampo(tcStr, "#34", "Cnpj", 14, 14, 1, Digitos(p.Cnpj), "CNPJ(MF)");
    Gerador.wCampo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    Gerador.wGrupo("/Prestador");
}

void TNFSeW_ABRASFv1::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    const auto &id = t.IdentificacaoTomador;
    const auto &e = t.Endereco;
    if (id.CpfCnpj.empty() && t.RazaoSocial.empty() && e.Endereco.empty() && t.Contato.Telefone.empty() &&
        t.Contato.Email.empty())
    {
        Gerador.wCampo(tcStr, "", "Tomador", 0, 1, 1, "");
        return;
    }
    const TEscolhasRpsV1 &row = Row();
    Gerador.wGrupo("Tomador");
    const bool identifica =
        (e.UF != "EX" && (!id.CpfCnpj.empty() || !id.InscricaoMunicipal.empty() || !id.InscricaoEstadual.empty())) ||
        row.IdentificaTomadorSempre;
    if (identifica)
    {
        Gerador.wGrupo("IdentificacaoTomador");
        if (!id.CpfCnpj.empty())
            GerarCpfCnpj(id.CpfCnpj, "#36", "#36");
        Gerador.wCampo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
        if (row.InscricaoEstadualDoTomador)
            Gerador.wCampo(tcStr, "#38", "InscricaoEstadual", 1, 20, 0, id.InscricaoEstadual, "Inscrição Estadual");
        Gerador.wGrupo("/IdentificacaoTomador");
    }
    Gerador.wCampo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");
    if (!e.Endereco.empty() || !e.Numero.empty() || !e.Bairro.empty() || !e.CodigoMunicipio.empty() || !e.UF.empty() ||
        !e.CEP.empty())
    {
        Gerador.wGrupo("Endereco");
        Gerador.wCampo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
        Gerador.wCampo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
        Gerador.wCampo(tcStr, "#41", "Complemento", 1, 60, int16_t(row.ComplementoObrigatorio ? 1 : 0), e.Complemento,
                       "Complemento (Endereço)");
        Gerador.wCampo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
        Gerador.wCampo(tcStr, "#43", row.NomesDeMunicipio ? "Cidade" : "CodigoMunicipio", 7, 7, 0,
                       Digitos(e.CodigoMunicipio), "Código do Município");
        Gerador.wCampo(tcStr, "#44", row.NomesDeMunicipio ? "Estado" : "Uf", 2, 2, 0, e.UF, "Sigla da UF");
        Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, 0, Digitos(e.CEP), "CEP");
        Gerador.wGrupo("/Endereco");
    }
    if (row.ContatoSemGrupo)
    {
        Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 1, t.Contato.Email, "Endereço de Email");
        Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 1, Digitos(t.Contato.Telefone), "Telefone");
    }
    else if (!t.Contato.Telefone.empty() || !t.Contato.Email.empty())
    {
        Gerador.wGrupo("Contato");
        Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 0, Digitos(t.Contato.Telefone), "Telefone");
        Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 0, t.Contato.Email, "Endereço de Email");
        Gerador.wGrupo("/Contato");
    }
    Gerador.wGrupo("/Tomador");
}

void TNFSeW_ABRASFv1::GerarIntermediarioServico()
{
    const auto &i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.empty() && i.CpfCnpj.empty())
        return;
    Gerador.wGrupo("IntermediarioServico");
    Gerador.wCampo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social ou Nome");
    GerarCpfCnpj(i.CpfCnpj, "#49", "#49");
    Gerador.wCampo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
    Gerador.wGrupo("/IntermediarioServico");
}

void TNFSeW_ABRASFv1::GerarCondicaoPagamento()
{
    const auto &c = NFSe->CondicaoPagamento;
    Gerador.wGrupo("CondicaoPagamento");
    if (c.QtdParcela <= 0)
        Gerador.wCampo(tcStr, "#53", "Condicao", 1, 15, 1, "A_VISTA", "Forma de Pagamento");
    else
    {
        Gerador.wCampo(tcStr, "#53", "Condicao", 1, 15, 1, CondicaoToStr(c.Condicao), "Forma de Pagamento");
        Gerador.wCampo(tcInt, "#54", "QtdParcela", 1, 3, 1, c.QtdParcela, "Quantidade de Parcelas");
        for (size_t i = 0; i < c.Parcelas.Count(); ++i)
        {
            const auto &p = c.Parcelas.Items(i);
            Gerador.wGrupo("Parcelas");
            Gerador.wCampo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Numero da Parcela");
            Gerador.wCampo(tcDatVcto, "#55", "DataVencimento", 10, 10, 1, p.DataVencimento, "Data de vencimento");
            Gerador.wCampo(tcDe2, "#55", "Valor", 1, 18, 1, p.Valor, "Valor da Parcela");
            Gerador.wGrupo("/Parcelas");
        }
    }
    Gerador.wGrupo("/CondicaoPagamento");
}

void TNFSeW_ABRASFv1::GerarCondicaoPagamentoPublica()
{
    const auto &c = NFSe->CondicaoPagamento;
    if (c.QtdParcela <= 0)
        return;
    Gerador.wGrupo("CondicaoPagamento");
    for (size_t i = 0; i < c.Parcelas.Count(); ++i)
    {
        const auto &p = c.Parcelas.Items(i);
        Gerador.wGrupo("Parcelas");
        Gerador.wCampo(tcInt, "#53", "Condicao", 1, 15, 1, StrToIntDef(CondicaoToStrPublica(p.Condicao), 0),
                       "Forma de Pagamento");
        Gerador.wCampo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Numero da Parcela");
        Gerador.wCampo(tcDe2, "#55", "Valor", 1, 18, 1, p.Valor, "Valor da Parcela");
        Gerador.wCampo(tcStr, "#55", "DataVencimento", 10, 10, 1, FormatDateTime("yyyy-mm-dd", p.DataVencimento),
                       "Data de vencimento");
        Gerador.wGrupo("/Parcelas");
    }
    Gerador.wGrupo("/CondicaoPagamento");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_ABRASFv1(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_ABRASFv1>(AOwner);
}
