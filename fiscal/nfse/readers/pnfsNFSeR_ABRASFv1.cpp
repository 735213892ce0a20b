// pnfsNFSeR_ABRASFv1.cpp - RPS and NFS-e of the ABRASF 1.00 layout.
#include <algorithm>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

// Reads an ABRASF 1.00 RPS or NFS-e into the TNFSe given to the reader, one method for each of the
// two. A grupo call makes one element the current group, and str, moeda and real then read from
// that group, so its own fields are read before the next grupo call replaces it. The RPS method
// looks for most groups at level 3 and then at level 2, while the NFS-e method counts its levels
// from FNivel, which has to be set beforehand. Both return true whatever they find; an unreadable
// number is reported through Erro instead.
bool TNFSeR::LerRPS_ABRASF_V1()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;

    // With neither group present there is nothing to read, and the reading still counts as done:
    // the note keeps what it held.
    if (!grupo(2, "InfRps") && !grupo(1, "Rps"))
        return true;
    // The date of the RPS is read without its time, from whichever group matched above. The next
    // grupo call then makes InfRps the current group, and DataEmissao is read from it with the
    // time.
    n.DataEmissaoRps = data(tcDat, "DataEmissao");
    if (grupo(1, "InfRps"))
        n.DataEmissao = data(tcDatHor, "DataEmissao");

    // Codigo drops the ok flag of the conversion, so a missing or unknown code gives the first
    // member of its table and does not refuse the reading.
    n.NaturezaOperacao = Codigo(StrToNaturezaOperacao, str("NaturezaOperacao"));
    n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
    n.OptanteSimplesNacional = Codigo(StrToSimNao, str("OptanteSimplesNacional"));
    n.IncentivadorCultural = Codigo(StrToSimNao, str("IncentivadorCultural"));
    n.Status = Codigo(StrToStatusRPS, str("Status"));
    n.OutrasInformacoes = str("OutrasInformacoes");

    if (grupo(3, "IdentificacaoRps") || grupo(2, "IdentificacaoRps"))
    {
        n.IdentificacaoRps.Numero = str("Numero");
        n.IdentificacaoRps.Serie = str("Serie");
        n.IdentificacaoRps.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
    }
    // The ID is the digits of the number followed by the series: number "12-3" and series "A" give
    // "123A". Numero itself stays as written.
    n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;

    if (grupo(3, "RpsSubstituido") || grupo(2, "RpsSubstituido"))
    {
        n.RpsSubstituido.Numero = str("Numero");
        n.RpsSubstituido.Serie = str("Serie");
        n.RpsSubstituido.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
    }

    // The level where Servico was found is kept, because Valores and ItensServico are looked for
    // exactly one level below it. Zero means no Servico, and skips the block.
    if (const int nivelServico = grupo(3, "Servico") ? 3 : grupo(2, "Servico") ? 2 : 0)
    {
        n.Servico.CodigoCnae = str("CodigoCnae");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacaoMunicipio");
        n.Servico.Discriminacao = str("Discriminacao");
        // The place where the service was rendered comes first; CodigoMunicipio is read when that
        // element is missing or empty.
        n.Servico.CodigoMunicipio = str("MunicipioPrestacaoServico");
        if (n.Servico.CodigoMunicipio.empty())
            n.Servico.CodigoMunicipio = str("CodigoMunicipio");
        SetxItemListaServico();
        // RegraCodigoCidade works on a TEndereco, so the city code passes through a temporary one
        // and only the code is copied back. The last argument turns off the search for the city's
        // name.
        TEndereco cidade;
        cidade.CodigoMunicipio = n.Servico.CodigoMunicipio;
        RegraCodigoCidade(cidade, "", "Servico/CodigoMunicipio", false);
        n.Servico.CodigoMunicipio = cidade.CodigoMunicipio;
        // From here on Valores is the current group, which is why the fields of Servico itself are
        // read above.
        if (grupo(nivelServico + 1, "Valores"))
        {
            v.ValorServicos = moeda("ValorServicos");
            v.ValorDeducoes = moeda("ValorDeducoes");
            v.ValorTotalRecebido = moeda("ValorTotalRecebido");
            v.ValorPis = moeda("ValorPis");
            v.ValorCofins = moeda("ValorCofins");
            v.ValorInss = moeda("ValorInss");
            v.ValorIr = moeda("ValorIr");
            v.ValorCsll = moeda("ValorCsll");
            v.IssRetido = issRetido();
            v.ValorIss = moeda("ValorIss");
            v.OutrasRetencoes = moeda("OutrasRetencoes");
            v.BaseCalculo = moeda("BaseCalculo");
            v.Aliquota = real("Aliquota");
            // Some providers write the rate as a fraction. The note holds a percentage, so 0.05
            // becomes 5.
            if (Leitura(Provedor).AliquotaFracaoNoRps)
                v.Aliquota *= 100;
            v.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
            v.ValorIssRetido = moeda("ValorIssRetido");
            v.DescontoCondicionado = moeda("DescontoCondicionado");
            v.DescontoIncondicionado = moeda("DescontoIncondicionado");
        }
        // Items are numbered from 1 and the loop ends at the first number that has no group. They
        // share the level of Valores, so both are looked for inside the Servico found above.
        if (Leitura(Provedor).ItensServico)
            for (int i = 1; grupo(nivelServico + 1, "ItensServico", i); ++i)
            {
                auto &item = n.Servico.ItemServico.New();
                item.Descricao = str("Descricao");
                item.Quantidade = moeda("Quantidade");
                item.ValorUnitario = moeda("ValorUnitario");
                item.ValorTotal = moeda("ValorTotal");
                // An item with no total, or a total of zero, gets it from its parts: 2 at 10.50
                // gives 21.00. A total that was written is kept, even if it differs from the
                // product.
                if (item.ValorTotal.isZero())
                    item.ValorTotal = item.Quantidade * item.ValorUnitario;
            }
    }

    if (grupo(3, "Prestador") || grupo(2, "Prestador"))
    {
        // The CNPJ goes to both places where the note keeps the provider; the municipal
        // registration goes to Prestador alone.
        n.Prestador.Cnpj = str("Cnpj");
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
        n.Prestador.InscricaoMunicipal = str("InscricaoMunicipal");
    }

    // Both names of the group are tried at level 3 before level 2. The level that matched is kept,
    // since the identification and the contact are looked for relative to it.
    int nivelTomador = 0;
    if (grupo(3, "Tomador") || grupo(3, "TomadorServico"))
        nivelTomador = 3;
    else if (grupo(2, "Tomador") || grupo(2, "TomadorServico"))
        nivelTomador = 2;
    if (nivelTomador)
    {
        // These fields and the address are read while the whole Tomador group is current; the
        // grupo calls below narrow it to a subgroup.
        n.Tomador.RazaoSocial = str("RazaoSocial");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadual");
        LerEndereco(n.Tomador.Endereco, false);
        RegraCodigoCidade(n.Tomador.Endereco, n.PrestadorServico.Endereco.UF, "Tomador/Endereco/CodigoMunicipio");
        if (grupo(nivelTomador + 1, "IdentificacaoTomador"))
        {
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipal");
            // The number is kept as written here, punctuation included; the NFS-e reader asks for
            // digits only.
            if (grupo(nivelTomador + 2, "CpfCnpj"))
                n.Tomador.IdentificacaoTomador.CpfCnpj = cpfCnpj();
        }
        if (grupo(nivelTomador + 1, "Contato"))
        {
            n.Tomador.Contato.Telefone = str("Telefone");
            n.Tomador.Contato.Email = str("Email");
        }
    }

    // Unlike the groups above, this one is looked for at level 3 with no second try at level 2.
    if (const int nivel = grupo(3, "IntermediarioServico") ? 3 : 0)
    {
        n.IntermediarioServico.RazaoSocial = str("RazaoSocial");
        n.IntermediarioServico.InscricaoMunicipal = str("InscricaoMunicipal");
        if (grupo(nivel + 1, "CpfCnpj"))
            n.IntermediarioServico.CpfCnpj = cpfCnpj();
    }
    if (grupo(3, "ConstrucaoCivil"))
    {
        n.ConstrucaoCivil.CodigoObra = str("CodigoObra");
        n.ConstrucaoCivil.Art = str("Art");
    }
    return true;
}

// Picks InfNfse, or else Nfse, as the current group and then looks for the note's parts at N + 1
// and deeper, N being the level set in FNivel. The result of the second grupo call is not tested:
// without either group the fields read empty and the method still returns true.
bool TNFSeR::LerNFSe_ABRASF_V1()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    const int N = FNivel;
    if (!grupo(1, "InfNfse"))
        grupo(1, "Nfse");

    // For these providers the number stands in the note's own group, so it has to be read before
    // any other grupo call. Series and type are then left as they were.
    if (Leitura(Provedor).NumeroRpsDaNota)
        n.IdentificacaoRps.Numero = str("NumeroRps");
    else if (grupo(N + 1, "IdentificacaoRps"))
    {
        n.IdentificacaoRps.Numero = str("Numero");
        n.IdentificacaoRps.Serie = str("Serie");
        n.IdentificacaoRps.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
    }
    // An ID already in the note is kept; it is built from the RPS number and series only when
    // there is none.
    if (n.InfID.ID.empty())
        n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;

    // MegaSoft's row is of the 2.0x layout, which never comes here; a 1.00 row may ask for it as well.
    if (Leitura(Provedor).ValoresNfse)
    {
        // A first source for these values. When the note also has Servico with Valores, the
        // reading of that group further down replaces them.
        if (grupo(N + 1, "ValoresNfse"))
        {
            v.BaseCalculo = moeda("BaseCalculo");
            v.Aliquota = real("Aliquota");
            v.ValorIss = moeda("ValorIss");
            v.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
            if (v.ValorLiquidoNfse <= Currency())
                v.ValorLiquidoNfse = v.ValorIss;
        }
        n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacao");
    }

    if (grupo(N + 1, "Servico"))
    {
        SetxItemListaServico();
        n.Servico.CodigoCnae = str("CodigoCnae");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacaoMunicipio");
        n.Servico.Discriminacao = str("Discriminacao");
        // The provider's row chooses one element name, and there is no second try with the other
        // name as in the RPS reader.
        n.Servico.CodigoMunicipio =
            str(Leitura(Provedor).MunicipioPrestacao ? "MunicipioPrestacaoServico" : "CodigoMunicipio");
        ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
        if (grupo(N + 2, "Valores"))
        {
            v.ValorServicos = moeda("ValorServicos");
            v.ValorDeducoes = moeda("ValorDeducoes");
            v.ValorPis = moeda("ValorPis");
            v.ValorCofins = moeda("ValorCofins");
            v.ValorInss = moeda("ValorInss");
            v.ValorIr = moeda("ValorIr");
            v.ValorCsll = moeda("ValorCsll");
            v.IssRetido = issRetido();
            v.ValorIss = moeda("ValorIss");
            v.OutrasRetencoes = moeda("OutrasRetencoes");
            v.BaseCalculo = moeda("BaseCalculo");
            v.Aliquota = real("Aliquota");
            // The scaling comes before the fallback, so it touches Aliquota alone: 0.02 becomes 2,
            // while a rate taken from AliquotaServicos is used as written.
            if (Leitura(Provedor).AliquotaFracao)
                v.Aliquota *= 100;
            if (v.Aliquota == 0)
                v.Aliquota = real("AliquotaServicos");
            v.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
            v.ValorIssRetido = moeda("ValorIssRetido");
            v.DescontoCondicionado = moeda("DescontoCondicionado");
            v.DescontoIncondicionado = moeda("DescontoIncondicionado");
        }
        // This works on the values already in the note, so it follows their reading. It also runs
        // when Servico has no Valores group.
        RegraValorLiquidoEBase();
        if (Leitura(Provedor).ItensServico)
            for (int i = 1; grupo(N + 2, "ItensServico", i); ++i)
            {
                auto &item = n.Servico.ItemServico.New();
                item.Descricao = str("Descricao");
                // Quantities keep their decimals: "1,5" is one and a half.
                item.Quantidade = moeda("Quantidade");
                item.ValorUnitario = moeda("ValorUnitario");
                // The total is computed for every item here, without looking for a written one:
                // 1.5 at 100.00 gives 150.00.
                item.ValorTotal = item.Quantidade * item.ValorUnitario;
            }
    }

    if (grupo(N + 1, "PrestadorServico"))
    {
        TDadosPrestador &p = n.PrestadorServico;
        p.RazaoSocial = str("RazaoSocial");
        p.NomeFantasia = str("NomeFantasia");
        LerEndereco(p.Endereco, true);
        RegraCodigoCidade(p.Endereco, p.Endereco.UF, "PrestadorServico/Endereco/CodigoMunicipio");
        if (grupo(N + 2, "IdentificacaoPrestador"))
        {
            p.IdentificacaoPrestador.InscricaoMunicipal = str("InscricaoMunicipal");
            // Only digits are kept. The nested CpfCnpj group is opened just when the direct Cnpj
            // is empty, and may then yield a CPF.
            p.IdentificacaoPrestador.Cnpj = digitos("Cnpj");
            if (p.IdentificacaoPrestador.Cnpj.empty() && grupo(N + 3, "CpfCnpj"))
                p.IdentificacaoPrestador.Cnpj = cpfCnpj(true);
        }
        if (grupo(N + 2, "Contato"))
        {
            p.Contato.Telefone = str("Telefone");
            p.Contato.Email = str("Email");
        }
    }

    if (grupo(N + 1, "Tomador") || grupo(N + 1, "TomadorServico"))
    {
        n.Tomador.RazaoSocial = str("RazaoSocial");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadual");
        LerEndereco(n.Tomador.Endereco, true);
        // The provider's state is the default for the customer's address, so PrestadorServico has
        // to be read before this block.
        RegraCodigoCidade(n.Tomador.Endereco, n.PrestadorServico.Endereco.UF, "Tomador/Endereco/CodigoMunicipio");
        if (grupo(N + 2, "IdentificacaoTomador"))
        {
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipal");
            if (grupo(N + 3, "CpfCnpj"))
            {
                std::string numero = cpfCnpj(true);
                // When the group has neither a Cpf nor a Cnpj inside, the number may be its own
                // text, so the digits of the whole group are taken. The CpfCnpj group must still
                // be the current one at this point.
                if (numero.empty())
                    numero = OnlyNumber(Leitor.Grupo);
                n.Tomador.IdentificacaoTomador.CpfCnpj = numero;
            }
        }
        if (grupo(N + 2, "Contato"))
        {
            n.Tomador.Contato.Telefone = str("Telefone");
            n.Tomador.Contato.Email = str("Email");
        }
    }

    if (grupo(N + 1, "IntermediarioServico"))
    {
        n.IntermediarioServico.RazaoSocial = str("RazaoSocial");
        n.IntermediarioServico.InscricaoMunicipal = str("InscricaoMunicipal");
        if (grupo(N + 2, "CpfCnpj"))
            n.IntermediarioServico.CpfCnpj = cpfCnpj(true);
    }
    if (grupo(N + 1, "OrgaoGerador"))
    {
        n.OrgaoGerador.CodigoMunicipio = str("CodigoMunicipio");
        n.OrgaoGerador.Uf = str("Uf");
    }
    if (grupo(N + 1, "ConstrucaoCivil"))
    {
        n.ConstrucaoCivil.CodigoObra = str("CodigoObra");
        n.ConstrucaoCivil.Art = str("Art");
    }
    // The flag is tested first, so the group is looked for only for providers whose row asks for
    // it.
    if (Leitura(Provedor).CondicaoPagamento && grupo(N + 1, "CondicaoPagamento"))
    {
        n.CondicaoPagamento.Condicao = Codigo(StrToCondicao, str("Condicao"));
        n.CondicaoPagamento.QtdParcela = inteiro("QtdParcela");
        // Instalments are emptied first, so reading into the same note again does not double them.
        // Every Parcelas element found inside CondicaoPagamento then becomes one entry.
        n.CondicaoPagamento.Parcelas.Clear();
        for (int k = 1; grupo(N + 2, "Parcelas", k); ++k)
        {
            auto &p = n.CondicaoPagamento.Parcelas.New();
            p.Parcela = inteiro("Parcela");
            p.DataVencimento = data(tcDatHor, "DataVencimento");
            p.Valor = moeda("Valor");
        }
    }
    return true;
}
