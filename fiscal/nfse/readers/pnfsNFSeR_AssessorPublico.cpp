// pnfsNFSeR_AssessorPublico.cpp - AssessorPublico documents and the flat NFS-e of SigIss and Elotech.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

namespace
{

// "dd/mm/yyyy" and "hh:nn[:ss]"; what does not convert adds nothing.
TDateTime DataMaisHora(const std::string &data, const std::string &hora)
{
    auto num = [](const std::string &s, size_t pos, size_t n) {
        const std::string p = s.size() >= pos + n ? s.substr(pos, n) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    const std::string d = Trim(data), h = Trim(hora);
    const auto dia = d.size() >= 10 ? TryEncodeDate(num(d, 6, 4), num(d, 3, 2), num(d, 0, 2)) : std::nullopt;
    if (!dia)
        return TDateTime();
    const auto hor =
        h.size() >= 5 ? TryEncodeTime(num(h, 0, 2), num(h, 3, 2), h.size() >= 8 ? num(h, 6, 2) : 0) : std::nullopt;
    return hor ? ComposeDateTime(*dia, *hor) : *dia;
}

// The street without the ten characters of its type.
std::string SemTipo(const std::string &rua)
{
    return rua.size() > 10 ? rua.substr(10, 125) : std::string();
}

} // namespace

bool TNFSeR::LerRPS_AssessorPublico()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    grupo(1, "NOTA");
    n.Link = str("LINK");
    n.NumeroLote = str("LOTE");
    n.Numero = str("COD");
    n.IdentificacaoRps.Numero = str("RPS");
    n.IdentificacaoRps.Serie = str("SEQUENCIA");
    n.Competencia = str("MESCOMP") + "/" + str("ANOCOMP");
    n.DataEmissao = DataMaisHora(str("DATA"), str("HORA"));
    n.Servico.Discriminacao = str("OBSSERVICO");
    if (str("RETIDO") == "N")
        v.IssRetido = stNormal;
    n.Servico.ItemListaServico = str("ATIVCOD");
    n.Servico.xItemListaServico = str("ATIVDESC");
    v.BaseCalculo = moeda("BASECALC");
    v.ValorServicos = moeda("VALORTOTALSERVICOS");
    v.ValorIss = moeda("IMPOSTO");
    v.ValorDeducoes = moeda("DEDUCAO");
    v.valorOutrasRetencoes = moeda("RETENCAO");
    v.ValorPis = moeda("PIS");
    v.ValorCofins = moeda("COFINS");
    v.ValorInss = moeda("INSS");
    v.ValorIr = moeda("IR");
    v.ValorCsll = moeda("CSLL");
    for (const char *tributo : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"})
        v.OutrasRetencoes += moeda(tributo);
    v.Aliquota = real("ALIQUOTA");
    n.Servico.CodigoMunicipio = str("TOMMUNICIPIOCOD");
    n.Servico.MunicipioIncidencia = inteiro("TOMMUNICIPIOCOD");
    auto &p = n.PrestadorServico;
    n.Prestador.InscricaoMunicipal = str("PRESTCODMOBILIARIO");
    p.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
    n.Prestador.Cnpj = str("PRESTCPFCNPJ");
    p.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
    p.RazaoSocial = str("PRESTNOMERAZAO");
    p.NomeFantasia = p.RazaoSocial;
    p.Endereco.Endereco = str("PRESTPREFIXODESC") + " " + str("PRESTLOGDESC") + ", " + str("PRESTNUMERO");
    p.Endereco.Bairro = str("PRESTBAIRRODESC");
    p.Endereco.CodigoMunicipio = str("PRESTMUNICIPIOCOD");
    p.Endereco.xMunicipio = str("PRESTMUNICIPIODESC");
    p.Endereco.UF = str("PRESTMUNICIPIOUF");
    p.Endereco.CEP = str("PRESTCEP");
    n.OptanteSimplesNacional = str("PRESTSUPERSIMP") == "S" ? snSim : snNao;
    auto &t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = str("TOMCPFCNPJ");
    t.IdentificacaoTomador.InscricaoMunicipal = str("TOMINSCRICAOMUN");
    t.RazaoSocial = str("TOMNOMERAZAO");
    t.Endereco.Endereco = str("TOMLOGDESC");
    t.Endereco.Numero = str("TOMNUMERO");
    t.Endereco.Complemento.clear();
    t.Endereco.Bairro = str("TOMBAIRRODESC");
    t.Endereco.CodigoMunicipio = str("TOMMUNICIPIOCOD");
    t.Endereco.UF = str("TOMMUNICIPIOUF");
    t.Endereco.CEP = str("TOMCEP");
    t.Contato.Telefone.clear();
    t.Contato.Email.clear();
    if (grupo(1, "SERVICOS"))
        for (int i = 1; grupo(1, "SERVICO", i); ++i)
        {
            auto &item = n.Servico.ItemServico.New();
            item.Codigo = str("CODIGO");
            item.Descricao = str("DESCRICAO");
            item.Quantidade = moeda("QUANTIDADE");
            item.ValorUnitario = moeda("VALOR");
            item.ValorTotal = item.ValorUnitario * item.Quantidade;
            item.Tributavel = snSim;
        }
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    return true;
}

bool TNFSeR::LerNotaPlana(TNotaPlana forma)
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    if (!grupo(1, "NFe") && !grupo(1, "CompNfse"))
        return false;
    const bool sigIss = forma != npElotech;
    // SP writes its rates as fractions; the model holds percentages.
    const double fator = forma == npSP && Leitura(Provedor).AliquotaFracao ? 100 : 1;
    n.dhRecebimento = Now();
    if (sigIss)
    {
        n.NumeroLote = str("NumeroLote");
        n.Protocolo = n.NumeroLote;
        n.DataEmissao = data(forma == npSP ? tcDatHor : tcDat, "DataEmissaoNFe");
        n.DataEmissaoRps = data(tcDat, "DataEmissaoRPS");
    }
    else
        n.DataEmissao = data(tcDat, "DataEmissao");
    const bool cancelada = str("StatusNFe") == "C";
    n.Status = cancelada ? srCancelado : srNormal;
    n.Cancelada = cancelada ? snSim : snNao;
    n.TipoTributacaoRPS = Codigo(StrToTTributacaoRPS, str("TributacaoNFe"));
    n.OptanteSimplesNacional = str("OpcaoSimples") == "0" ? snNao : snSim;
    n.ValoresNfse.ValorLiquidoNfse = moeda("ValorServicos");
    n.ValoresNfse.BaseCalculo = n.ValoresNfse.ValorLiquidoNfse;
    n.ValoresNfse.Aliquota = real("AliquotaServicos") * fator;
    n.ValoresNfse.ValorIss = moeda("ValorISS");
    n.Servico.ItemListaServico = str("CodigoServico");
    SetxItemListaServico();
    n.Servico.Discriminacao = str("Discriminacao");
    v.ValorServicos = moeda("ValorServicos");
    v.BaseCalculo = v.ValorServicos;
    v.Aliquota = real("AliquotaServicos") * fator;
    v.ValorIss = moeda("ValorISS");
    v.ValorPis = moeda("ValorPis");
    v.ValorCofins = moeda("ValorCofins");
    v.ValorInss = moeda("ValorInss");
    v.ValorIr = moeda("ValorIr");
    v.ValorCsll = moeda("ValorCsll");
    // Withheld only when the note says so.
    const std::string retido = str("ISSRetido");
    v.IssRetido = retido.empty() || retido == "false" ? stNormal : stRetencao;
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorDeducoes +
                           v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    if (sigIss)
        n.PrestadorServico.RazaoSocial = str("RazaoSocialPrestador");
    n.PrestadorServico.Contato.Email = str("EmailPrestador");
    n.Tomador.RazaoSocial = str("RazaoSocialTomador");
    n.Tomador.Contato.Email = str("EmailTomador");
    if (forma != npSP)
    {
        n.PrestadorServico.Contato.Telefone = str("TelefonePrestador");
        n.Tomador.Contato.Telefone = str("TelefoneTomador");
    }

    auto &id = n.PrestadorServico.IdentificacaoPrestador;
    if (grupo(2, "ChaveNFe"))
    {
        if (sigIss)
            id.InscricaoMunicipal = str("InscricaoPrestador");
        n.Numero = str("NumeroNFe");
        n.CodigoVerificacao = str("CodigoVerificacao");
    }
    if (grupo(2, "ChaveRPS"))
    {
        id.InscricaoMunicipal = str("InscricaoPrestador");
        n.IdentificacaoRps.Numero = str("NumeroRPS");
        n.IdentificacaoRps.Serie = str("SerieRPS");
        n.IdentificacaoRps.Tipo = trRPS;
        if (n.InfID.ID.empty())
            n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    }
    return true;
}

bool TNFSeR::LerNFSe_SigIss()
{
    TNFSe &n = FNFSe;
    if (!LerNotaPlana(npSigIss))
        return false;
    auto &id = n.PrestadorServico.IdentificacaoPrestador;
    auto &pe = n.PrestadorServico.Endereco;
    auto &te = n.Tomador.Endereco;
    // SigIss names the city where SP gives its code: the code stays as it was.
    auto comNomeDaCidade = [this](TEndereco &e, bool comTipo) {
        const std::string codigo = e.CodigoMunicipio;
        LerEnderecoSP(e, comTipo);
        e.xMunicipio = e.CodigoMunicipio;
        e.CodigoMunicipio = codigo;
    };
    if (grupo(2, "CPFCNPJPrestador"))
        id.Cnpj = str("CNPJ");
    if (grupo(2, "EnderecoPrestador"))
        comNomeDaCidade(pe, true);
    if (grupo(2, "CPFCNPJTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = Trim(Leitor.rCampoCNPJCPF());
    if (grupo(2, "EnderecoTomador"))
        comNomeDaCidade(te, false);
    return true;
}

bool TNFSeR::LerNFSe_Elotech()
{
    TNFSe &n = FNFSe;
    if (!LerNotaPlana(npElotech))
        return false;
    auto &id = n.PrestadorServico.IdentificacaoPrestador;
    auto &pe = n.PrestadorServico.Endereco;
    auto &te = n.Tomador.Endereco;
    if (grupo(2, "IdentificacaoPrestador"))
    {
        id.Cnpj = str("CNPJ");
        id.InscricaoMunicipal = str("InscricaoMunicipal");
    }
    if (grupo(2, "DadosPrestador"))
    {
        n.PrestadorServico.RazaoSocial = str("RazaoSocial");
        pe.Endereco = SemTipo(str("Endereco"));
        pe.Numero = str("Numero");
        pe.Bairro = str("Bairro");
        pe.xMunicipio = str("CidadeNome");
        pe.UF = str("UF");
        pe.CEP = str("CEP");
    }
    if (grupo(2, "IdentificacaoTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = str("CNPJ");
    if (grupo(2, "Tomador"))
    {
        n.Tomador.RazaoSocial = str("RazaoSocial");
        te.Endereco = SemTipo(str("Endereco"));
        te.Numero = str("Numero");
        te.Bairro = str("Bairro");
        te.UF = str("UF");
        te.CEP = str("CEP");
        te.xMunicipio = str("CidadeNome");
        te.CodigoMunicipio = str("CodigoMunicipio");
    }
    return true;
}
