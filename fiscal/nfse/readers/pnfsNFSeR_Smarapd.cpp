// pnfsNFSeR_Smarapd.cpp - NFS-e of the SMARAPD, IPM and Giap layouts.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

namespace
{

std::string Antes(const std::string &s, char c)
{
    const size_t p = s.find(c);
    return Trim(p == std::string::npos ? std::string() : s.substr(0, p));
}

std::string Depois(const std::string &s, char c)
{
    const size_t p = s.find(c);
    return Trim(p == std::string::npos ? s : s.substr(p + 1));
}

// "dd/mm/yyyy hh:nn[:ss]" as the service writes it; no valid pair is no date.
TDateTime DataEHora(const std::string &data, const std::string &hora)
{
    auto num = [](const std::string &s, size_t pos, size_t n) {
        const std::string p = s.size() >= pos + n ? s.substr(pos, n) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    const std::string d = Trim(data), h = Trim(hora);
    if (d.size() < 10)
        return TDateTime();
    const auto dia = TryEncodeDate(num(d, 6, 4), num(d, 3, 2), num(d, 0, 2));
    const auto hor = TryEncodeTime(h.size() >= 5 ? num(h, 0, 2) : 0, h.size() >= 5 ? num(h, 3, 2) : 0,
                                   h.size() >= 8 ? num(h, 6, 2) : 0);
    return dia && hor ? ComposeDateTime(*dia, *hor) : TDateTime();
}

// A CPF or CNPJ padded by the count of its digits (or the document's type), never cut.
std::string Documento(const std::string &texto, bool juridica)
{
    const std::string d = OnlyNumber(texto);
    if (d.empty())
        return d;
    const size_t tamanho = juridica || d.size() > 11 ? 14 : 11;
    return d.size() >= tamanho ? d : PadLeft(d, tamanho, '0');
}

} // namespace

void TNFSeR::ValoresDerivadosSmarapd()
{
    TValores &v = FNFSe.Servico.Valores;
    v.ValorIss = Currency::fromDouble(v.ValorServicos.toDouble() * v.Aliquota / 100);
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    v.BaseCalculo = v.ValorLiquidoNfse;
}

bool TNFSeR::LerNFSe_Smarapd()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = "1";
    n.Numero = str("NumeroNota");
    n.CodigoVerificacao = str("ChaveValidacao");
    n.Protocolo = n.CodigoVerificacao;
    n.DataEmissaoRps = data(tcDatHor, "DataEmissao");
    n.DataEmissao = n.DataEmissaoRps;
    n.dhRecebimento = n.DataEmissaoRps;
    n.Competencia = str("DataEmissao");
    if (str("SituacaoNf") == "Cancelada")
    {
        n.Status = srCancelado;
        n.Cancelada = snSim;
        n.NfseCancelamento.DataHora = n.DataEmissao;
    }
    else
    {
        n.Status = srNormal;
        n.Cancelada = snNao;
    }
    n.IdentificacaoRps.Numero = str("NumeroRps");
    n.IdentificacaoRps.Tipo = trRPS;
    n.InfID.ID = OnlyNumber(n.Numero);

    auto &p = n.PrestadorServico;
    p.RazaoSocial = Trim(str("TimbreContribuinteLinha1"));
    const std::string linha2 = Trim(str("TimbreContribuinteLinha2"));
    p.Endereco.Endereco = Antes(linha2, ',');
    const size_t virgula = linha2.find(','), hifen = linha2.find('-');
    p.Endereco.Numero = virgula != std::string::npos && hifen != std::string::npos && hifen > virgula
                            ? Trim(linha2.substr(virgula + 1, hifen - virgula - 1))
                            : std::string();
    p.Endereco.Bairro = hifen == std::string::npos ? std::string() : Trim(linha2.substr(hifen + 1));
    p.Endereco.Complemento.clear();
    const std::string linha3 = Depois(Trim(str("TimbreContribuinteLinha3")), '-');
    p.Endereco.xMunicipio = Antes(linha3, '-');
    p.Endereco.UF = linha3.find('-') == std::string::npos ? std::string() : Depois(linha3, '-');
    const std::string linha4 = Trim(str("TimbreContribuinteLinha4"));
    if (const size_t cpf = linha4.find("CPF/CNPJ:"); cpf != std::string::npos)
    {
        p.IdentificacaoPrestador.InscricaoMunicipal = cpf > 23 ? Trim(linha4.substr(22, cpf - 23)) : std::string();
        p.IdentificacaoPrestador.Cnpj = Trim(linha4.substr(std::min(linha4.size(), cpf + 9)));
    }
    p.Contato.Telefone.clear();

    auto &t = n.Tomador;
    t.IdentificacaoTomador.InscricaoMunicipal = str("ClienteInscricaoMunicipal");
    t.IdentificacaoTomador.CpfCnpj = str("ClienteCNPJCPF");
    t.RazaoSocial = str("ClienteNomeRazaoSocial");
    t.Endereco.Endereco = str("ClienteEndereco");
    t.Endereco.TipoLogradouro.clear();
    t.Endereco.Numero = str("ClienteNumeroLogradouro");
    t.Endereco.Complemento.clear();
    t.Endereco.TipoBairro.clear();
    t.Endereco.Bairro = str("ClienteBairro");
    t.Endereco.CodigoMunicipio = "0";
    t.Endereco.xMunicipio = str("ClienteCidade");
    t.Endereco.UF = str("ClienteUF");
    t.Endereco.CEP = str("ClienteCEP");
    t.Contato.Email = str("ClienteEmail");
    t.Contato.Telefone = str("ClienteFone") + str("TelefoneTomador");

    n.Servico.CodigoCnae = str("CodigoAtividade");
    n.Servico.CodigoTributacaoMunicipio = n.Servico.CodigoCnae;
    n.Servico.CodigoMunicipio.clear();
    v.Aliquota = real("Aliquota");
    v.IssRetido = UpperCase(str("ImpostoRetido")) == "R" ? stRetencao : stNormal;
    v.ValorPis = moeda("Pis");
    v.ValorCofins = moeda("Cofins");
    v.ValorInss = moeda("Inss");
    v.ValorIr = moeda("Irrf");
    v.ValorCsll = moeda("Csll");
    v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
    n.OutrasInformacoes.clear();
    n.Servico.Discriminacao.clear();
    n.MotivoCancelamento.clear();
    n.IntermediarioServico.CpfCnpj.clear();

    for (int i = 1; grupo(1, "ITENS", i); ++i)
    {
        if (n.Servico.Discriminacao.empty())
            n.Servico.Discriminacao = str("Servico");
        auto &item = n.Servico.ItemServico.New();
        item.Descricao = str("Servico");
        item.Quantidade = moeda("Quantidade");
        item.ValorUnitario = moeda("ValorUnitario");
        item.ValorTotal = moeda("ValorTotal");
        v.ValorServicos += item.ValorTotal;
        item.Tributavel = snSim;
        item.Aliquota = real("Aliquota");
    }
    ValoresDerivadosSmarapd();
    return true;
}

bool TNFSeR::LerNFSe_IPM()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = "1";
    if (!grupo(1, "nfse"))
        return true;
    if (grupo(2, "rps"))
    {
        n.IdentificacaoRps.Numero = str("nro_recibo_provisorio");
        n.IdentificacaoRps.Serie = str("serie_recibo_provisorio");
        n.DataEmissaoRps = DataEHora(str("data_emissao_recibo_provisorio"), str("hora_emissao_recibo_provisorio"));
    }
    if (grupo(2, "nf"))
    {
        n.Numero = str("numero");
        n.CodigoVerificacao = str("codigo_autenticidade");
        if (n.Numero.empty())
        {
            n.Numero = str("numero_nfse");
            n.SeriePrestacao = str("serie_nfse");
            n.DataEmissao = DataEHora(str("data_nfse"), str("hora_nfse"));
        }
        const bool cancelada = str("situacao") == "C";
        n.Status = cancelada ? srCancelado : srNormal;
        n.Cancelada = cancelada ? snSim : snNao;
        v.ValorServicos = moeda("valor_total");
        v.ValorLiquidoNfse = v.ValorServicos;
        v.DescontoIncondicionado = moeda("valor_desconto");
        v.ValorIr = moeda("valor_ir");
        v.ValorInss = moeda("valor_inss");
        v.ValorCsll = moeda("valor_contribuicao_social");
        v.ValorPis = moeda("valor_pis");
        v.ValorCofins = moeda("valor_cofins");
        n.OutrasInformacoes = str("observacao");
    }
    if (grupo(2, "prestador"))
    {
        n.Prestador.Cnpj = str("cpfcnpj");
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = Documento(n.Prestador.Cnpj, true);
        n.PrestadorServico.Endereco.CodigoMunicipio = str("cidade");
    }
    if (grupo(2, "tomador"))
    {
        auto &t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = Documento(str("cpfcnpj"), str("tipo") == "J");
        t.IdentificacaoTomador.InscricaoEstadual = str("ie");
        t.RazaoSocial = str("nome_razao_social");
        t.Endereco.Endereco = str("logradouro");
        t.Endereco.Numero = str("numero_residencia");
        t.Endereco.Complemento = str("complemento");
        t.Endereco.Bairro = str("bairro");
        t.Endereco.CodigoMunicipio = str("cidade");
        t.Endereco.CEP = str("cep");
        t.Contato.Email = str("email");
        t.Contato.Telefone = str("ddd_fone_comercial") + str("fone_comercial");
    }
    if (grupo(2, "itens"))
    {
        v.ValorIssRetido = v.BaseCalculo = v.ValorIss = Currency();
        for (int i = 1; grupo(3, "lista", i); ++i)
        {
            const std::string tributa = str("tributa_municipio_prestador");
            n.NaturezaOperacao = Codigo(StrToNaturezaOperacao, tributa == "1" ? "1" : tributa == "0" ? "2" : "0");
            n.Servico.CodigoMunicipio = str("codigo_local_prestacao_servico");
            n.Servico.CodigoTributacaoMunicipio = str("situacao_tributaria");
            auto &item = n.Servico.ItemServico.New();
            const std::string codigo = str("codigo_item_lista_servico");
            item.ItemListaServico = codigo.empty() ? codigo : PadLeft(codigo, std::max<size_t>(4, codigo.size()), '0');
            item.TipoUnidade = Codigo(StrToTUnidade, str("unidade_codigo"));
            item.Quantidade = moeda("unidade_quantidade");
            item.ValorUnitario = moeda("unidade_valor_unitario");
            item.Descricao = str("descritivo");
            item.Aliquota = real("aliquota_item_lista_servico");
            item.ValorServicos = moeda("valor_tributavel");
            item.BaseCalculo = item.ValorServicos;
            item.ValorDeducoes = moeda("valor_deducao");
            item.ValorIss = Currency::fromDouble(item.BaseCalculo.toDouble() * item.Aliquota / 100);
            v.ValorIssRetido += moeda("valor_issrf");
            v.BaseCalculo += item.BaseCalculo;
            v.ValorIss += item.ValorIss;
            const std::string situacao = n.Servico.CodigoTributacaoMunicipio;
            v.IssRetido = situacao == "0" ? stNormal : situacao == "2" ? stSubstituicao : stRetencao;
        }
    }
    return true;
}

bool TNFSeR::LerNFSe_Giap()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    Leitor.Grupo = Leitor.Arquivo;
    VersaoXML = "1";
    if (!grupo(1, "notaFiscal"))
        return false;
    if (grupo(2, "dadosPrestador"))
    {
        n.DataEmissao = data(tcDatVcto, "dataEmissao");
        n.DataEmissaoRps = n.DataEmissao;
        n.Competencia = n.DataEmissao.isNull() ? std::string() : FormatDateTime("mm/yyyy", n.DataEmissao);
        n.Numero = str("numeroNota");
        n.IdentificacaoRps.Numero = str("numeroRps");
        n.IdentificacaoRps.Serie.clear();
        n.IdentificacaoRps.Tipo = trRPS;
        n.Status = srNormal;
        n.Cancelada = snNao;
        n.CodigoVerificacao = str("codigoVerificacao");
        n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = str("im");
    }
    n.InfID.ID = OnlyNumber(n.Numero);
    if (grupo(2, "dadosServico"))
    {
        auto &p = n.PrestadorServico;
        p.IdentificacaoPrestador.Cnpj.clear();
        p.RazaoSocial.clear();
        p.Endereco.Endereco = str("logradouro");
        p.Endereco.Numero = str("numero");
        p.Endereco.Bairro = str("bairro");
        p.Endereco.Complemento = str("complemento");
        p.Endereco.xMunicipio = str("cidade");
        p.Endereco.UF = str("uf");
        p.Endereco.xPais = str("pais");
        p.Endereco.CEP = str("cep");
    }
    if (grupo(2, "dadosTomador"))
    {
        auto &t = n.Tomador;
        t.IdentificacaoTomador.InscricaoMunicipal.clear();
        t.Endereco.TipoLogradouro.clear();
        t.Endereco.TipoBairro.clear();
        t.Contato.Telefone.clear();
        t.Endereco.CodigoMunicipio = "0";
        t.IdentificacaoTomador.CpfCnpj = str("documento");
        t.IdentificacaoTomador.InscricaoEstadual = str("ie");
        t.RazaoSocial = str("nomeTomador");
        t.Endereco.Endereco = str("logradouro");
        t.Endereco.Numero = str("numero");
        t.Endereco.Complemento = str("complemento");
        t.Endereco.Bairro = str("bairro");
        t.Endereco.xMunicipio = str("cidade");
        t.Endereco.UF = str("uf");
        t.Endereco.CEP = str("cep");
        t.Contato.Email = str("email");
    }
    if (grupo(2, "detalheServico"))
    {
        v.Aliquota = real("Aliquota");
        v.ValorPis = moeda("pisPasep");
        v.ValorCofins = moeda("cofins");
        v.ValorInss = moeda("inss");
        v.ValorIr = moeda("ir");
        v.ValorCsll = moeda("csll");
        v.ValorIssRetido = moeda("issRetido");
        v.ValorDeducoes = moeda("deducaoMaterial");
        v.DescontoIncondicionado = moeda("descontoIncondicional");
        v.IssRetido = v.ValorIssRetido > Currency() ? stRetencao : stNormal;
        n.OutrasInformacoes = str("obs");
        if (grupo(3, "item"))
        {
            n.Servico.CodigoCnae = str("cnae");
            n.Servico.ItemListaServico = str("codigo");
            n.Servico.Discriminacao = str("descricao");
            v.Aliquota = real("aliquota");
            v.ValorServicos = moeda("valor");
        }
    }
    ValoresDerivadosSmarapd();
    return true;
}
