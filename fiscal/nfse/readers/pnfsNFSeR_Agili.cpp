// pnfsNFSeR_Agili.cpp - RPS and NFS-e of the Agili layout (version 1 and version 2).
#include <array>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

namespace
{

// The layout's own codes, negative numbers where the common tables use positive ones.
constexpr std::array<TCodigoEnum<TnfseSimNao>, 2> kSimNao{{{"1", snSim}, {"0", snNao}}};
constexpr std::array<TCodigoEnum<TnfseResponsavelRetencao>, 3> kResponsavel{
    {{"-1", ptTomador}, {"-2", rtIntermediario}, {"-3", rtPrestador}}};
constexpr std::array<TCodigoEnum<TnfseRegimeEspecialTributacao>, 5> kRegime{{{"-1", retNenhum},
                                                                             {"-2", retEstimativa},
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
constexpr std::array<TCodigoEnum<TnfseTipoRPS>, 3> kTipoRPS{{{"-2", trRPS}, {"-4", trNFConjugada}, {"-5", trCupom}}};

template <class E, size_t N>
E DaTabela(const std::array<TCodigoEnum<E>, N> &tabela, const std::string &texto)
{
    bool ok = false;
    return StrToEnumerado(ok, texto, std::span<const TCodigoEnum<E>>(tabela));
}

// "1.07", "107" and "0107" are 01.07, a bare item 7 is 07.01; no digits, or a zero, is no code.
std::string ItemLei116(const std::string &texto)
{
    const std::string d = OnlyNumber(texto);
    int n = d.empty() ? 0 : StrToIntDef(d.substr(0, 9), 0);
    if (n <= 0)
        return {};
    if (n < 100)
        n = n * 100 + 1;
    const std::string t = PadLeft(std::to_string(n), std::max<size_t>(4, std::to_string(n).size()), '0');
    return t.substr(0, 2) + "." + t.substr(2, 2);
}

} // namespace

void TNFSeR::DescricaoDoItemAgili()
{
    const std::string chave = OnlyNumber(FNFSe.Servico.ItemListaServico);
    FNFSe.Servico.xItemListaServico = chave.empty()    ? std::string()
                                      : TabServicosExt ? ObterDescricaoServico(chave, Opcoes.PathArquivoTabServicos)
                                                       : CodigoToDesc(chave);
}

void TNFSeR::CodigoCidadeAgili(TEndereco &e, const std::string &ufPadrao)
{
    // An empty code stays empty: there is no city to name.
    if (e.CodigoMunicipio.empty())
    {
        if (e.UF.empty())
            e.UF = ufPadrao;
        return;
    }
    RegraCodigoCidade(e, ufPadrao, "CodigoMunicipioIBGE");
}

bool TNFSeR::LerRPS_Agili()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    const bool v1 = VersaoNFSe == ve100;
    std::string cnae;
    if (grupo(1, "ListaServico"))
        for (int i = 1; grupo(2, "DadosServico", i); ++i)
        {
            auto &item = n.Servico.ItemServico.New();
            item.Descricao = str("Discriminacao");
            item.Discriminacao = item.Descricao;
            item.ValorServicos = moeda("ValorServico");
            // The writer writes the item's unit price there.
            item.ValorUnitario = item.ValorServicos;
            item.DescontoIncondicionado = moeda("ValorDesconto");
            item.Quantidade = moeda("Quantidade");
            if (v1)
                cnae = str("CodigoCnae");
            item.CodLCServ = ItemLei116(str("ItemLei116"));
        }
    if (v1)
    {
        if (grupo(1, "ResponsavelISSQN"))
            n.Servico.ResponsavelRetencao = DaTabela(kResponsavel, str("Codigo"));
        if (grupo(1, "RegimeEspecialTributacao"))
            n.RegimeEspecialTributacao = DaTabela(kRegime, str("Codigo"));
        if (grupo(1, "ExigibilidadeISSQN"))
            n.Servico.ExigibilidadeISS = DaTabela(kExigibilidade, str("Codigo"));
        if (grupo(1, "MunicipioIncidencia"))
        {
            n.Servico.MunicipioIncidencia = inteiro("CodigoMunicipioIBGE");
            n.Servico.CodigoMunicipio = std::to_string(n.Servico.MunicipioIncidencia);
            n.Servico.CodigoPais = 1058;
        }
    }
    if (!grupo(2, "InfDeclaracaoPrestacaoServico") && !grupo(1, "InfDeclaracaoPrestacaoServico"))
        return true;
    n.OptanteSimplesNacional = DaTabela(kSimNao, str("OptanteSimplesNacional"));
    if (!v1)
    {
        n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
        n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
        n.Servico.ExigibilidadeISS = Codigo(StrToExigibilidadeISS, str("ExigibilidadeIss"));
        n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
        n.Servico.CodigoMunicipio = std::to_string(n.Servico.MunicipioIncidencia);
    }
    else
    {
        n.NfseSubstituida = str("NfseSubstituida");
        n.IncentivadorCultural = DaTabela(kSimNao, str("IncentivoFiscal"));
    }
    n.Producao = DaTabela(kSimNao, str("Producao"));
    n.Servico.CodigoTributacaoMunicipio = str("CodigoAtividadeEconomica");
    // Version 2 carries the CNAE beside the activity, version 1 in each item.
    n.Servico.CodigoCnae = v1 ? cnae : str("CodigoCnae");
    DescricaoDoItemAgili();

    // The writer names the process BeneficioProcesso in both versions.
    n.Servico.NumeroProcesso = str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
    if (n.Servico.NumeroProcesso.empty() && !v1)
        n.Servico.NumeroProcesso = str("BeneficioProcesso");
    v.ValorServicos = moeda("ValorServicos");
    v.DescontoIncondicionado = moeda("ValorDescontos");
    v.ValorPis = moeda("ValorPis");
    v.ValorCofins = moeda("ValorCofins");
    v.ValorInss = moeda("ValorInss");
    v.ValorIr = moeda(v1 ? "ValorIrrf" : "ValorIr");
    v.ValorCsll = moeda("ValorCsll");
    v.valorOutrasRetencoes = moeda("ValorOutrasRetencoes");
    v.OutrasRetencoes = v.valorOutrasRetencoes; // what the writer writes there
    v.BaseCalculo = moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
    v.Aliquota = real(v1 ? "AliquotaISSQN" : "Aliquota");
    v.ValorIss = moeda(v1 ? "ValorISSQNCalculado" : "ValorIss");
    const std::string retido = str(v1 ? "ISSQNRetido" : "IssRetido");
    v.ValorIssRetido = retido == "0" ? Currency() : v.ValorIss;
    // What the writer writes as "1" reads back as withheld.
    v.IssRetido = retido == "1" ? stRetencao : stNormal;
    v.ValorLiquidoNfse = moeda("ValorLiquido");
    if (v1)
        n.OutrasInformacoes = str("Observacao");

    if (grupo(3, "Rps") || grupo(2, "Rps"))
    {
        n.DataEmissaoRps = data(tcDat, "DataEmissao");
        n.DataEmissao = n.DataEmissaoRps;
        if (grupo(3, "IdentificacaoRps"))
        {
            n.IdentificacaoRps.Numero = str("Numero");
            n.IdentificacaoRps.Serie = str("Serie");
            n.IdentificacaoRps.Tipo = v1 ? DaTabela(kTipoRPS, str("Tipo")) : Codigo(StrToTipoRPS, str("Tipo"));
            n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }
    if (grupo(3, "IdentificacaoPrestador") || grupo(2, "IdentificacaoPrestador"))
    {
        auto &id = n.PrestadorServico.IdentificacaoPrestador;
        id.InscricaoMunicipal = str("InscricaoMunicipal");
        id.ChaveAcesso = str("ChaveDigital");
        id.Cnpj = str("Cnpj");
        if (id.Cnpj.empty()) // a provider written by its CPF
            id.Cnpj = str("Cpf");
        n.Prestador.InscricaoMunicipal = id.InscricaoMunicipal;
        n.Prestador.ChaveAcesso = id.ChaveAcesso;
        n.Prestador.Cnpj = id.Cnpj;
    }
    if (!grupo(3, "DadosTomador") && !grupo(2, "DadosTomador"))
        return true;
    TEndereco &e = n.Tomador.Endereco;
    n.Tomador.RazaoSocial = str("RazaoSocial");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadual");
    e.TipoLogradouro = str("TipoLogradouro");
    e.Endereco = str("Logradouro");
    e.Numero = str("Numero");
    e.Complemento = str("Complemento");
    e.Bairro = str("Bairro");
    // Each version names the taker's city as its writer does.
    e.CodigoMunicipio = str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
    e.UF = str("Uf");
    e.CEP = str("Cep");
    CodigoCidadeAgili(e, n.PrestadorServico.Endereco.UF);
    if (grupo(4, "IdentificacaoTomador") || grupo(3, "IdentificacaoTomador"))
    {
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipal");
        if (grupo(5, "CpfCnpj") || grupo(4, "CpfCnpj"))
            n.Tomador.IdentificacaoTomador.CpfCnpj = cpfCnpj();
    }
    if (grupo(4, "Contato") || grupo(3, "Contato"))
    {
        n.Tomador.Contato.Telefone = str("Telefone");
        n.Tomador.Contato.Email = str("Email");
    }
    return true;
}

bool TNFSeR::LerNFSe_Agili()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    const bool v1 = VersaoNFSe == ve100;
    auto declaracao = [&] {
        return grupo(1, "InfDeclaracaoPrestacaoServico") || grupo(1, "DeclaracaoPrestacaoServico");
    };
    if (declaracao())
        v.ValorServicos = moeda("ValorServicos");

    std::string cnae, item116;
    if (grupo(1, "ListaServico"))
    {
        Currency soma;
        for (int i = 1; grupo(2, "DadosServico", i); ++i)
        {
            auto &item = n.Servico.ItemServico.New();
            item.Descricao = str("Discriminacao");
            item.Discriminacao = item.Descricao;
            item.ValorServicos = moeda("ValorServico");
            item.DescontoIncondicionado = moeda("ValorDesconto");
            item.Quantidade = moeda("Quantidade");
            if (v1)
                cnae = str("CodigoCnae");
            item.CodLCServ = str("ItemLei116");
            item116 = item.CodLCServ;
            soma += item.ValorServicos;
        }
        for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
        {
            auto &item = n.Servico.ItemServico.Items(i);
            if (v.ValorServicos != soma)
            {
                item.ValorUnitario = item.ValorServicos;
                item.ValorTotal = item.ValorUnitario * item.Quantidade;
            }
            else
            {
                item.ValorTotal = item.ValorServicos;
                item.ValorUnitario = item.Quantidade.isZero() ? Currency() : item.ValorServicos / item.Quantidade;
            }
        }
    }
    if (grupo(1, "Nfse"))
    {
        n.Numero = str("Numero");
        n.CodigoVerificacao = str("CodigoAutenticidade");
        n.DataEmissao = data(tcDatHor, "DataEmissao");
        if (VersaoNFSe == ve200)
        {
            n.NfseSubstituida = str("NfseSubstituida");
            n.OutrasInformacoes = str("Observacao");
        }
    }
    if (grupo(1, "SituacaoNfse"))
    {
        n.Situacao = str("Codigo");
        // An empty or unreadable situation changes nothing.
        const int codigo = StrToIntDef(n.Situacao, 0);
        if (codigo == -8)
            n.Cancelada = snNao;
        else if (codigo == -2)
        {
            n.Cancelada = snSim;
            n.MotivoCancelamento = str("MotivoCancelamento");
        }
    }
    if (grupo(1, "IdentificacaoOrgaoGerador"))
    {
        n.OrgaoGerador.CodigoMunicipio = str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
        n.OrgaoGerador.Uf = str("Uf");
    }
    if (grupo(1, "DadosPrestador"))
    {
        auto &p = n.PrestadorServico;
        p.RazaoSocial = str("RazaoSocial");
        p.NomeFantasia = str("NomeFantasia");
        p.Endereco.TipoLogradouro = str("TipoLogradouro");
        p.Endereco.Endereco = str("Logradouro");
        p.Endereco.Numero = str("Numero");
        p.Endereco.Complemento = str("Complemento");
        p.Endereco.Bairro = str("Bairro");
        p.Endereco.CodigoMunicipio = str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
        p.Endereco.CodigoPais = inteiro(v1 ? "CodigoPaisBacen" : "CodigoPais");
        p.Endereco.UF = str("Uf");
        p.Endereco.CEP = str("Cep");
        CodigoCidadeAgili(p.Endereco, p.Endereco.UF);
        if (grupo(2, "Contato"))
        {
            p.Contato.Telefone = str("Telefone");
            p.Contato.Email = str("Email");
        }
    }
    if (grupo(1, "IdentificacaoPrestador"))
    {
        auto &id = n.PrestadorServico.IdentificacaoPrestador;
        id.ChaveAcesso = std::string(32, '*');
        id.InscricaoMunicipal = str("InscricaoMunicipal");
        id.Cnpj = str("Cnpj");
        if (id.Cnpj.empty() && grupo(2, "CpfCnpj"))
            id.Cnpj = cpfCnpj();
    }
    {
        const auto &id = n.PrestadorServico.IdentificacaoPrestador;
        n.Prestador.Cnpj = id.Cnpj;
        n.Prestador.InscricaoMunicipal = id.InscricaoMunicipal;
        n.Prestador.Senha = id.Senha;
        n.Prestador.FraseSecreta = id.FraseSecreta;
        n.Prestador.cUF = id.cUF;
        n.Prestador.InscricaoEstadual = id.InscricaoEstadual;
        n.Prestador.ChaveAcesso = id.ChaveAcesso;
    }
    if (v1)
    {
        if (grupo(1, "RegimeEspecialTributacao"))
            n.RegimeEspecialTributacao = DaTabela(kRegime, str("Codigo"));
        if (grupo(1, "ResponsavelISSQN"))
            n.Servico.ResponsavelRetencao = DaTabela(kResponsavel, str("Codigo"));
        if (grupo(1, "ExigibilidadeISSQN"))
            n.Servico.ExigibilidadeISS = DaTabela(kExigibilidade, str("Codigo"));
        if (grupo(1, "MunicipioIncidencia"))
        {
            n.Servico.MunicipioIncidencia = inteiro("CodigoMunicipioIBGE");
            n.Servico.CodigoMunicipio = std::to_string(n.Servico.MunicipioIncidencia);
        }
    }
    if (declaracao())
    {
        if (!v1)
        {
            n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
            n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
            n.Servico.ExigibilidadeISS = DaTabela(kExigibilidade, str("ExigibilidadeIss"));
            n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
            n.Servico.CodigoMunicipio = std::to_string(n.Servico.MunicipioIncidencia);
        }
        else
            n.NfseSubstituida = str("NfseSubstituida");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoAtividadeEconomica");
        n.Servico.CodigoCnae = cnae;
        n.Servico.ItemListaServico = item116;
        DescricaoDoItemAgili();

        n.Servico.NumeroProcesso = str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
        n.ValoresNfse.BaseCalculo = moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
        n.ValoresNfse.Aliquota = real(v1 ? "AliquotaISSQN" : "Aliquota");
        n.ValoresNfse.ValorIss = moeda(v1 ? "ValorISSQNRecolher" : "ValorIss");
        n.ValoresNfse.ValorLiquidoNfse = moeda("ValorLiquido");
        for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
            n.Servico.ItemServico.Items(i).Aliquota = n.ValoresNfse.Aliquota;

        v.ValorServicos = moeda("ValorServicos");
        v.DescontoIncondicionado = moeda("ValorDescontos");
        v.DescontoCondicionado = Currency();
        v.ValorDeducoes = Currency();
        v.ValorPis = moeda("ValorPis");
        v.ValorCofins = moeda("ValorCofins");
        v.ValorInss = moeda("ValorInss");
        v.ValorIr = moeda("ValorIrrf");
        if (!v1)
            v.ValorIr = moeda("ValorIr");
        v.ValorCsll = moeda("ValorCsll");
        v.OutrasRetencoes = moeda("ValorOutrasRetencoes");
        v.BaseCalculo = moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
        v.Aliquota = real(v1 ? "AliquotaISSQN" : "Aliquota");
        v.ValorIss = moeda(v1 ? "ValorISSQNCalculado" : "ValorIss");
        v.ValorLiquidoNfse = moeda("ValorLiquido");
        v.ValorIssRetido = Currency();
        v.IssRetido = stNormal;
        if (DaTabela(kSimNao, str(v1 ? "ISSQNRetido" : "IssRetido")) == snSim)
        {
            v.ValorIssRetido = v.ValorIss;
            v.IssRetido = stRetencao;
        }
        RegraValorLiquidoEBase();
        n.Competencia = n.DataEmissao.isNull() ? std::string() : FormatDateTime("mm/yyyy", n.DataEmissao);
        n.OptanteSimplesNacional = DaTabela(kSimNao, str("OptanteSimplesNacional"));
        if (v1)
            n.OutrasInformacoes = str("Observacao");
    }
    if (grupo(2, "Rps"))
    {
        n.DataEmissaoRps = data(tcDat, "DataEmissao");
        if (grupo(3, "IdentificacaoRps"))
        {
            n.IdentificacaoRps.Numero = str("Numero");
            n.IdentificacaoRps.Serie = str("Serie");
            n.IdentificacaoRps.Tipo = v1 ? DaTabela(kTipoRPS, str("Tipo")) : Codigo(StrToTipoRPS, str("Tipo"));
            if (n.InfID.ID.empty())
                n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }
    if (grupo(2, "DadosTomador"))
    {
        TEndereco &e = n.Tomador.Endereco;
        n.Tomador.RazaoSocial = str("RazaoSocial");
        e.TipoLogradouro = str("TipoLogradouro");
        e.Endereco = str("Logradouro");
        e.Numero = str("Numero");
        e.Complemento = str("Complemento");
        e.Bairro = str("Bairro");
        e.CodigoMunicipio = str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
        e.UF = str("Uf");
        e.CEP = str("Cep");
        CodigoCidadeAgili(e, n.PrestadorServico.Endereco.UF);
        if (grupo(2, "IdentificacaoTomador"))
        {
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipal");
            if (grupo(3, "CpfCnpj"))
                n.Tomador.IdentificacaoTomador.CpfCnpj = cpfCnpj();
        }
        if (grupo(2, "Contato"))
        {
            n.Tomador.Contato.Telefone = str("Telefone");
            n.Tomador.Contato.Email = str("Email");
        }
    }
    return true;
}
