// pnfsNFSeR_EL.cpp - RPS and NFS-e of the EL layout.
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

// Fills the shared invoice record FNFSe from EL text, which may be an RPS or an issued note.
// LerRps_EL and LerNFSe_EL select the outer group and read the identification, then both call
// LerPrestadorTomadorEL and LerServicosEValoresEL, which open level 2 groups and so need the outer
// one selected first. The reads share one scope: grupo moves it, and str and moeda look inside it,
// so fields lying directly in a group are read before its subgroups are opened. An absent group
// leaves its fields as they were.
void TNFSeR::LerPrestadorTomadorEL()
{
    TNFSe &n = FNFSe;
    if (grupo(2, "DadosPrestador"))
    {
        n.NaturezaOperacao = Codigo(StrToNaturezaOperacao, str("NaturezaOperacao"));
        n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
        n.OptanteSimplesNacional = Codigo(StrToSimNao, str("OptanteSimplesNacional"));
        n.IncentivadorCultural = Codigo(StrToSimNao, str("IncentivadorCultural"));
        n.PrestadorServico.RazaoSocial = str("RazaoSocial");
        n.PrestadorServico.NomeFantasia = str("NomeFantasia");
        if (grupo(3, "IdentificacaoPrestador"))
        {
            auto &id = n.PrestadorServico.IdentificacaoPrestador;
            id.Cnpj = str("CpfCnpj");
            id.InscricaoMunicipal = str("InscricaoMunicipal");
            id.InscricaoEstadual = str("InscricaoEstadual");
        }
        if (grupo(3, "Endereco"))
            LerEnderecoEL(n.PrestadorServico.Endereco);
        if (grupo(3, "Contato"))
        {
            n.PrestadorServico.Contato.Telefone = str("Telefone");
            n.PrestadorServico.Contato.Email = str("Email");
        }
    }
    // RazaoSocial, Endereco and Contato are tag names the provider's group uses too, so this level
    // 2 group must be selected before they are read again.
    if (grupo(2, "DadosTomador"))
    {
        n.Tomador.RazaoSocial = str("RazaoSocial");
        if (grupo(3, "IdentificacaoTomador"))
        {
            auto &id = n.Tomador.IdentificacaoTomador;
            id.CpfCnpj = str("CpfCnpj");
            id.InscricaoMunicipal = str("InscricaoMunicipal");
            id.InscricaoEstadual = str("InscricaoEstadual");
        }
        if (grupo(3, "Endereco"))
            LerEnderecoEL(n.Tomador.Endereco);
        if (grupo(3, "Contato"))
        {
            n.Tomador.Contato.Telefone = str("Telefone");
            n.Tomador.Contato.Email = str("Email");
        }
    }
}

// Serves both provider and taker: it reads from whatever group is current, so the caller must have
// just selected the right Endereco.
void TNFSeR::LerEnderecoEL(TEndereco &e)
{
    e.Endereco = str("Logradouro");
    e.Numero = str("LogradouroNumero");
    e.Complemento = str("LogradouroComplemento");
    e.Bairro = str("Bairro");
    e.CodigoMunicipio = str("CodigoMunicipio");
    e.xMunicipio = str("Municipio");
    e.UF = str("Uf");
    e.CEP = str("Cep");
}

void TNFSeR::LerServicosEValoresEL()
{
    TNFSe &n = FNFSe;
    // Items count from 1, and the loop ends at the first index for which no Servico group is
    // found.
    if (grupo(2, "Servicos"))
        for (int i = 1; grupo(3, "Servico", i); ++i)
        {
            // Assigned on each pass, so with several items the service header ends up with the
            // code of the last one.
            n.Servico.ItemListaServico = digitos("CodigoServico116");
            auto &item = n.Servico.ItemServico.New();
            item.CodServ = str("CodigoServico116");
            item.CodLCServ = item.CodServ;
            item.Quantidade = moeda("Quantidade");
            item.Unidade = str("Unidade");
            item.ValorUnitario = moeda("ValorServico");
            item.ValorServicos = item.ValorUnitario;
            item.Descricao = str("Descricao");
            item.Discriminacao = item.Descricao;
            // Written as a fraction (0.0500); the model holds the percentage.
            item.Aliquota = real("Aliquota") * 100;
            item.ValorIss = moeda("ValorIssqn");
            // The total is worked out here, not read: 3 units at 10.50 give 31.50, rounded to
            // cents because a fractional quantity can yield more decimals.
            item.ValorTotal = (item.ValorUnitario * item.Quantidade).round(2);
        }
    if (grupo(2, "Valores"))
    {
        TValores &v = n.Servico.Valores;
        v.ValorServicos = moeda("ValorServicos");
        v.ValorIss = moeda("ValorIss");
        v.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
        v.ValorDeducoes = moeda("ValorDeducoes");
        v.ValorPis = moeda("ValorPis");
        v.ValorCofins = moeda("ValorCofins");
        v.ValorInss = moeda("ValorInss");
        v.ValorIr = moeda("ValorIr");
        v.ValorCsll = moeda("ValorCsll");
        v.OutrasRetencoes = moeda("OutrasRetencoes");
        v.ValorIssRetido = moeda("ValorIssRetido");
        v.OutrosDescontos = moeda("OutrosDescontos");
        // Derived from the two fields read above, so it must follow them: 1000.00 of services less
        // 200.00 of deductions gives 800.00.
        v.BaseCalculo = v.ValorServicos - v.ValorDeducoes;
    }
    if (grupo(2, "Observacao"))
        n.OutrasInformacoes = str("Observacao");
}

// A text without an Rps group still returns true, with the record left untouched.
bool TNFSeR::LerRps_EL()
{
    TNFSe &n = FNFSe;
    if (!grupo(1, "Rps"))
        return true;
    n.InfID.ID = str("Id");
    n.DataEmissao = data(tcDatHor, "DataEmissao");
    n.Status = Codigo(StrToStatusRPS, str("Status"));
    if (grupo(2, "IdentificacaoRps"))
    {
        n.IdentificacaoRps.Numero = str("Numero");
        n.IdentificacaoRps.Serie = str("Serie");
        n.IdentificacaoRps.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
    }
    LerPrestadorTomadorEL();
    LerServicosEValoresEL();
    return true;
}

bool TNFSeR::LerNFSe_EL()
{
    TNFSe &n = FNFSe;
    // Puts the scope back on the whole text, since the fields below are read before any group is
    // selected.
    Leitor.Grupo = Leitor.Arquivo;
    const std::string &texto = Leitor.Arquivo;
    // Either tag marks the flat form with lower-case field names, which is read completely here
    // and returns before the grouped form is considered.
    if (texto.find("<notasFiscais>") != std::string::npos || texto.find("<nfeRpsNotaFiscal>") != std::string::npos)
    {
        n.Numero = str("numero");
        n.CodigoVerificacao = str("idRps");
        n.DataEmissao = data(tcDatHor, "dataProcessamento");
        n.IdentificacaoRps.Numero = str("rpsNumero");
        // idRps was stored first as a fallback; idNota replaces it when its tag is present.
        if (texto.find("<idNota>") != std::string::npos)
            n.CodigoVerificacao = str("idNota");
        // The comparison is exact: any text other than "A" sets both the flag and the status.
        if (str("situacao") != "A")
        {
            n.Cancelada = snSim;
            n.Status = srCancelado;
        }
        return true;
    }
    if (texto.find("<Nfse>") == std::string::npos)
        return false;
    // Read while the scope is still the whole text, before grupo narrows it to Nfse.
    n.ChaveNFSe = str("Id");
    n.CodigoVerificacao = n.ChaveNFSe;
    grupo(1, "Nfse");
    if (grupo(2, "IdentificacaoNfse"))
    {
        n.IdentificacaoRps.Numero = str("Numero");
        n.InfID.ID = n.IdentificacaoRps.Numero;
        n.IdentificacaoRps.Serie = str("Serie");
        n.IdentificacaoRps.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
    }
    LerPrestadorTomadorEL();
    LerServicosEValoresEL();
    n.Link = n.ChaveNFSe;
    return true;
}
