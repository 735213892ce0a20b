// pnfsNFSeR_ABRASFv2.cpp - RPS and NFS-e of the ABRASF 2.x layout.
#include <algorithm>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

// Reads an ABRASF 2.x RPS or NFS-e into the TNFSe, with the provider's row of choices from Leitura
// deciding element names, fallbacks and the way withheld ISS is found. The RPS method takes the
// summary groups first and then the declaration, whose values replace the earlier ones. The NFS-e
// method takes the note's own groups first, then the declaration, and partly keeps what the note
// already gave. All reads go to the current group, which each grupo call replaces, so the order of
// the steps matters. In both methods the customer comes last, because its absence ends the reading
// with true.
bool TNFSeR::LerRPS_ABRASF_V2()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;

    // These totals hold when the declaration has no Valores group; otherwise the reading further
    // down replaces them.
    if (grupo(2, "ValoresServico"))
    {
        v.ValorServicos = moeda("ValorServicos");
        v.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
        v.ValorIss = moeda("ValorIss");
    }

    if (grupo(2, "ListaServicos"))
    {
        // These fields are read from the list as a whole, before the loop makes a single Servico
        // the current group.
        v.IssRetido = issRetido();
        n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
        SetxItemListaServico();
        n.Servico.CodigoMunicipio = str("CodigoMunicipio");
        ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
        n.Servico.CodigoPais = inteiro("CodigoPais");
        n.Servico.ExigibilidadeISS = Codigo(StrToExigibilidadeISS, str("ExigibilidadeISS"));
        n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
        v.Aliquota = real("Aliquota");
        // At most ten services are read, and the loop stops earlier at the first number without a
        // group. Each one found becomes an item of the note.
        for (int i = 1; i <= 10; ++i)
        {
            if (!grupo(2, "Servico", i))
                break;
            auto &item = n.Servico.ItemServico.New();
            item.Descricao = str("Discriminacao");
            // A service without Valores still leaves an item that has its description and no
            // values read.
            if (grupo(3, "Valores"))
            {
                item.ValorServicos = moeda("ValorServicos");
                item.ValorDeducoes = moeda("ValorDeducoes");
                item.ValorIss = moeda("ValorIss");
                item.Aliquota = real("Aliquota");
                item.BaseCalculo = moeda("BaseCalculo");
            }
        }
    }

    // Without a declaration the reading ends here, and successfully, with what the two summary
    // groups gave.
    if (!grupo(2, "InfDeclaracaoPrestacaoServico") && !grupo(1, "InfDeclaracaoPrestacaoServico"))
        return true;

    // The RPS' competence as written, whatever the declaration's form.
    n.Competencia =
        competencia(Leitura(Provedor).Competencia == TCompetenciaLida::AnoMes ? TCompetenciaLida::Texto
                                                                              : Leitura(Provedor).Competencia);
    n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
    n.OptanteSimplesNacional = Codigo(StrToSimNao, str("OptanteSimplesNacional"));
    n.IncentivadorCultural = Codigo(StrToSimNao, str("IncentivoFiscal"));
    // For providers whose row does not name the field, Producao keeps the value it had.
    if (Leitura(Provedor).Producao)
        n.Producao = Codigo(StrToSimNao, str("Producao"));

    if (grupo(3, "Rps") || grupo(2, "Rps"))
    {
        // Only the date is read, so DataEmissao carries no time of day from this layout.
        n.DataEmissaoRps = data(tcDat, "DataEmissao");
        n.DataEmissao = n.DataEmissaoRps;
        n.Status = Codigo(StrToStatusRPS, str("Status"));
        if (grupo(3, "IdentificacaoRps"))
        {
            n.IdentificacaoRps.Numero = str("Numero");
            n.IdentificacaoRps.Serie = str("Serie");
            n.IdentificacaoRps.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
            // The digits of the number followed by the series: "45" and "B" give "45B". It is set
            // only when the RPS has an identification group.
            n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
    }

    if (grupo(3, "Servico") || grupo(2, "Servico"))
    {
        // The withheld flag is read while Servico is current, and the choice of ValorIssRetido
        // below depends on it.
        v.IssRetido = issRetido();
        n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
        n.Servico.CodigoCnae = str("CodigoCnae");
        SetxItemListaServico();
        n.Servico.Discriminacao = str("Discriminacao");
        // The RPS text goes to Discriminacao alone; a Descricao left in the note is emptied.
        n.Servico.Descricao.clear();
        n.Servico.CodigoMunicipio = str("CodigoMunicipio");
        ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
        n.Servico.CodigoPais = inteiro("CodigoPais");
        // The same row flag that places the status in the declaration also means the shorter
        // element name.
        n.Servico.ExigibilidadeISS = Codigo(
            StrToExigibilidadeISS, str(Leitura(Provedor).StatusNaDeclaracao ? "Exigibilidade" : "ExigibilidadeISS"));
        n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacaoMunicipio");
        if (grupo(4, "Valores") || grupo(3, "Valores"))
        {
            v.ValorServicos = moeda("ValorServicos");
            v.ValorDeducoes = moeda("ValorDeducoes");
            v.ValorPis = moeda("ValorPis");
            v.ValorIss = moeda("ValorIss");
            v.Aliquota = real("Aliquota");
            v.OutrasRetencoes = moeda("OutrasRetencoes");
            v.ValorCofins = moeda("ValorCofins");
            v.ValorInss = moeda("ValorInss");
            v.ValorIr = moeda("ValorIr");
            v.ValorCsll = moeda("ValorCsll");
            v.DescontoIncondicionado = moeda("DescontoIncondicionado");
            v.DescontoCondicionado = moeda("DescontoCondicionado");
            // Some providers give no separate withheld amount, so the ISS itself is used when the
            // flag says withheld. A ValorIss of 50.00 gives 50.00 withheld with stRetencao and
            // zero with any other flag.
            if (Leitura(Provedor).IssRetidoDaNota == TIssRetidoLido::IssQuandoRetido)
                v.ValorIssRetido = v.IssRetido == stRetencao ? moeda("ValorIss") : Currency();
            else
                v.ValorIssRetido = moeda("ValorIssRetido");
            // This comes after all the values, since it works on what they left in the note.
            RegraValorLiquidoEBase();
        }
    }

    if (grupo(3, "Prestador") || grupo(2, "Prestador"))
    {
        // The registration is read before the CpfCnpj group is opened, because that call replaces
        // the current group.
        const std::string im = str("InscricaoMunicipal");
        n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = im;
        n.Prestador.InscricaoMunicipal = im;
        // Versions other than 1.00 have the Cnpj read straight from Prestador, unless the
        // provider's row asks for the CpfCnpj group. For 1.00 the group is the one way to the
        // number.
        if (VersaoNFSe != ve100 && !Leitura(Provedor).PrestadorCpfCnpjDaNota)
            n.PrestadorServico.IdentificacaoPrestador.Cnpj = str("Cnpj");
        else if (grupo(4, "CpfCnpj") || grupo(3, "CpfCnpj"))
            n.PrestadorServico.IdentificacaoPrestador.Cnpj = cpfCnpj();
        // Copied after both branches, so the two places where the note keeps the provider agree.
        n.Prestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj;
    }

    // Both names are tried at level 3 before level 2. The search stops at the first match, which
    // becomes the current group.
    if (!grupo(3, "Tomador") && !grupo(3, "TomadorServico") && !grupo(2, "Tomador") && !grupo(2, "TomadorServico"))
        return true;
    TEndereco &e = n.Tomador.Endereco;
    n.Tomador.RazaoSocial = str("RazaoSocial");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadual");
    e.Endereco = str("Endereco");
    RegraRua(e.Endereco);
    e.Numero = str("Numero");
    e.Complemento = str("Complemento");
    e.Bairro = str("Bairro");
    e.CodigoMunicipio = str("CodigoMunicipio");
    // The city code has three possible names, tried in turn until one gives a text. The state
    // below has two, Uf and then Estado.
    if (e.CodigoMunicipio.empty())
        e.CodigoMunicipio = str("Cidade");
    if (e.CodigoMunicipio.empty())
        e.CodigoMunicipio = str("CodigoMunicipioIBGE");
    e.UF = str("Uf");
    if (e.UF.empty())
        e.UF = str("Estado");
    e.CEP = str("Cep");
    // Comes after the code and the state have been read, since it works on the address and on the
    // provider's state as the default.
    RegraCodigoCidade(e, n.PrestadorServico.Endereco.UF, "Tomador/Endereco/CodigoMunicipio");
    e.CodigoPais = inteiro("CodigoPais");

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

// Settles level 2 as the note, reads the groups at level 3, and then reads the declaration through
// D, the level of its children. The summary values are taken early because the service block below
// fills some values only where they are still zero. The method returns true on every path.
bool TNFSeR::LerNFSe_ABRASF_V2()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    // Level 2 is the InfNfse of the first Nfse; the groups below are looked for inside it.
    if (grupo(1, "Nfse"))
        grupo(2, "InfNfse");
    else if (grupo(1, "InfNfse"))
        Leitor.Nivel[2] = Leitor.Nivel[1];

    if (grupo(3, "ValoresNfse"))
    {
        n.ValoresNfse.BaseCalculo = moeda("BaseCalculo");
        n.ValoresNfse.Aliquota = real("Aliquota");
        n.ValoresNfse.ValorIss = moeda("ValorIss");
        n.ValoresNfse.ValorLiquidoNfse = moeda("ValorLiquidoNfse");
        // The group's values are kept in ValoresNfse in any case; the provider's row decides
        // whether they also become the service's values. An ISS or rate copied here and not zero
        // survives the reading of Servico/Valores below.
        if (Leitura(Provedor).ValoresDaNfse)
        {
            v.BaseCalculo = n.ValoresNfse.BaseCalculo;
            v.Aliquota = n.ValoresNfse.Aliquota;
            v.ValorIss = n.ValoresNfse.ValorIss;
            v.ValorLiquidoNfse = n.ValoresNfse.ValorLiquidoNfse;
            // The reading by item further down does not total ValorServicos, so for these
            // providers it is taken from the note's net value: a net value of 95.00 gives 95.00.
            if (Leitura(Provedor).ServicosPorItem)
                v.ValorServicos = n.ValoresNfse.ValorLiquidoNfse;
        }
    }

    // Three names for the same group; the first one present is used and the others are not looked
    // at.
    if (grupo(3, "PrestadorServico") || grupo(3, "DadosPrestador") || grupo(3, "Prestador"))
    {
        TDadosPrestador &p = n.PrestadorServico;
        p.RazaoSocial = str("RazaoSocial");
        p.NomeFantasia = str("NomeFantasia");
        LerEndereco(p.Endereco, true);
        p.Endereco.CodigoPais = inteiro("CodigoPais");
        RegraCodigoCidade(p.Endereco, p.Endereco.UF, "PrestadorServico/Endereco/CodigoMunicipio");
        if (grupo(4, "IdentificacaoPrestador"))
        {
            p.IdentificacaoPrestador.InscricaoMunicipal = str("InscricaoMunicipal");
            // The direct Cnpj is preferred and kept as written. CpfCnpj, one level deeper, is
            // opened only when it is empty.
            p.IdentificacaoPrestador.Cnpj = str("Cnpj");
            if (p.IdentificacaoPrestador.Cnpj.empty() && grupo(5, "CpfCnpj"))
                p.IdentificacaoPrestador.Cnpj = cpfCnpj();
        }
        if (grupo(4, "Contato"))
        {
            p.Contato.Telefone = str("Telefone");
            p.Contato.Email = str("Email");
        }
    }

    // Some notes carry the address and the contact of the provider in groups of their own. They
    // are read after the provider's group, so they take precedence over it.
    if (grupo(3, "EnderecoPrestadorServico"))
    {
        TEndereco &e = n.PrestadorServico.Endereco;
        LerEndereco(e, true);
        e.CodigoPais = inteiro("CodigoPais");
        RegraCodigoCidade(e, e.UF, "EnderecoPrestadorServico/CodigoMunicipio");
    }
    if (grupo(3, "ContatoPrestadorServico"))
    {
        n.PrestadorServico.Contato.Telefone = str("Telefone");
        n.PrestadorServico.Contato.Email = str("Email");
    }
    if (grupo(3, "OrgaoGerador"))
    {
        n.OrgaoGerador.CodigoMunicipio = str("CodigoMunicipio");
        n.OrgaoGerador.Uf = str("Uf");
    }
    if (grupo(3, "ConstrucaoCivil"))
    {
        n.ConstrucaoCivil.CodigoObra = str("CodigoObra");
        n.ConstrucaoCivil.Art = str("Art");
    }
    if (grupo(3, "Intermediario"))
        n.IntermediarioServico.CpfCnpj = str("Cnpj");

    const bool declaracao = grupo(3, "InfDeclaracaoPrestacaoServico") || grupo(3, "DeclaracaoPrestacaoServico");
    // D is the level of the declaration's children. With a declaration at level 3 they are looked
    // for at 4; without one they are looked for at 3, directly in the note.
    const int D = declaracao ? 4 : 3;
    const TEscolhasLeitura &leitura = Leitura(Provedor);
    // The attribute is read from the declaration, so this must precede the next grupo call. Both
    // spellings are tried because XML names are case-sensitive, and an ID found here is not
    // replaced by the one built from the RPS number.
    if (leitura.IdDaDeclaracao)
    {
        n.InfID.ID = Leitor.rAtributo("Id=").texto();
        if (n.InfID.ID.empty())
            n.InfID.ID = Leitor.rAtributo("id=").texto();
    }

    n.Competencia = competencia(leitura.Competencia);
    n.RegimeEspecialTributacao = Codigo(StrToRegimeEspecialTributacao, str("RegimeEspecialTributacao"));
    n.OptanteSimplesNacional = Codigo(StrToSimNao, str("OptanteSimplesNacional"));
    n.IncentivadorCultural = Codigo(StrToSimNao, str("IncentivoFiscal"));
    if (Leitura(Provedor).Producao)
        n.Producao = Codigo(StrToSimNao, str("Producao"));

    // A copy of the declaration's text, because later grupo calls replace Leitor.Grupo and the
    // status may have to be read from it.
    const std::string grupoDeclaracao = Leitor.Grupo;
    // Reads the RPS identification and the replaced RPS at the given level: D + 1 when they sit
    // inside an Rps group, D when they stand directly in the declaration.
    auto lerIdentificacao = [&](int nivel) {
        if (leitura.NumeroRpsDaNota)
        {
            if (grupo(nivel, "InfNfse"))
                n.IdentificacaoRps.Numero = str("NumeroRps");
        }
        else if (grupo(nivel, "IdentificacaoRps"))
        {
            n.IdentificacaoRps.Numero = str("Numero");
            n.IdentificacaoRps.Serie = str("Serie");
            // For providers with a fixed type the Tipo element is not consulted at all.
            n.IdentificacaoRps.Tipo = leitura.TipoRpsFixo ? trRPS : Codigo(StrToTipoRPS, str("Tipo"));
            if (n.InfID.ID.empty())
                n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        }
        if (grupo(nivel, "RpsSubstituido"))
        {
            n.RpsSubstituido.Numero = str("Numero");
            n.RpsSubstituido.Serie = str("Serie");
            n.RpsSubstituido.Tipo = Codigo(StrToTipoRPS, str("Tipo"));
        }
    };
    // The flag is tested first, so Rps is not opened when the status belongs to the declaration.
    // The date and the status are read before lerIdentificacao, which changes the current group.
    if (!leitura.StatusNaDeclaracao && grupo(D, "Rps"))
    {
        n.DataEmissaoRps = dataLida(leitura.DataEmissaoRps, "DataEmissao");
        n.Status = Codigo(StrToStatusRPS, str("Status"));
        lerIdentificacao(D + 1);
    }
    else
    {
        // Either the declaration becomes the current group again, or an empty text does. With the
        // empty text nothing is picked up from another group, and the status falls to the first
        // member of its table.
        Leitor.Grupo = leitura.StatusNaDeclaracao ? grupoDeclaracao : std::string();
        n.DataEmissaoRps = dataLida(leitura.DataEmissaoRps, "DataEmissao");
        n.Status = Codigo(StrToStatusRPS, str("Status"));
        lerIdentificacao(D);
    }
    // Derived from the status, so it has to follow both branches above.
    n.Cancelada = n.Status == srCancelado ? snSim : snNao;

    // Here IssRetido is looked for as a group at FNivel, outside the declaration, and its code is
    // converted with the table of proCenti. The service block below leaves both fields alone for
    // these providers.
    if (leitura.IssRetidoCenti && grupo(FNivel, "IssRetido"))
    {
        bool ok = false;
        v.IssRetido = StrToSituacaoTributaria(ok, str("IssRetido"), proCenti);
        n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
    }

    if (leitura.ServicosPorItem)
    {
        // Starts from an empty list, so items already in the note are not counted in the totals
        // below.
        n.Servico.ItemServico.Clear();
        for (int i = 1; grupo(D, "Servico", i); ++i)
        {
            SetxItemListaServico();
            auto &item = n.Servico.ItemServico.New();
            v.IssRetido = issRetido();
            item.Descricao = str("Discriminacao");
            // The note has a single city, tax code and liability, so with several services these
            // fields end up holding those of the last one read.
            n.Servico.CodigoMunicipio = str("CodigoMunicipio");
            ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
            ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
            n.Servico.ExigibilidadeISS = Codigo(StrToExigibilidadeISS, str("ExigibilidadeISS"));
            n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
            n.Servico.CodigoCnae = str("CodigoCnae");
            n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacaoMunicipio");
            n.Servico.CodigoPais = inteiro("CodigoPais");
            n.Servico.NumeroProcesso = str("NumeroProcesso");
            n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
            if (grupo(D + 1, "Valores"))
            {
                // No quantity is read for the service, so it counts as one unit at its full value:
                // ValorServicos 150.00 gives 1 at 150.00 and a total of 150.00.
                item.Quantidade = Currency::fromText("1");
                item.ValorUnitario = moeda("ValorServicos");
                item.ValorTotal = item.ValorUnitario;
                item.ValorServicos = item.ValorUnitario;
                item.ValorDeducoes = moeda("ValorDeducoes");
                item.ValorIss = moeda("ValorIss");
                item.Aliquota = real("Aliquota");
                item.BaseCalculo = moeda("BaseCalculo");
                item.DescontoIncondicionado = moeda("DescontoIncondicionado");
                item.DescontoCondicionado = moeda("DescontoCondicionado");
                item.ValorPis = moeda("ValorPis");
                item.ValorCofins = moeda("ValorCofins");
                item.ValorInss = moeda("ValorInss");
                item.ValorIr = moeda("ValorIr");
                item.ValorCsll = moeda("ValorCsll");
                item.ValorTaxaTurismo = moeda("ValorTTS");
                item.QuantidadeDiaria = moeda("QuantDiarias");
            }
        }
        // Adds the items' deductions, PIS, COFINS, IR, CSLL and INSS to the note: PIS of 1.00 and
        // 2.00 add 3.00. The sums go on top of what the note already holds. The ISS, the base and
        // the discounts are not summed.
        for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
        {
            const auto &item = n.Servico.ItemServico.Items(i);
            v.ValorDeducoes += item.ValorDeducoes;
            v.ValorPis += item.ValorPis;
            v.ValorCofins += item.ValorCofins;
            v.ValorIr += item.ValorIr;
            v.ValorCsll += item.ValorCsll;
            v.ValorInss += item.ValorInss;
        }
    }
    else if (grupo(D, "Servico"))
    {
        // When the flag came from the IssRetido group above, it must not be replaced by one read
        // from Servico.
        if (!leitura.IssRetidoCenti)
        {
            v.IssRetido = issRetido();
            n.Servico.ResponsavelRetencao = Codigo(StrToResponsavelRetencao, str("ResponsavelRetencao"));
        }
        SetxItemListaServico();
        n.Servico.CodigoCnae = str("CodigoCnae");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoTributacaoMunicipio");
        n.Servico.Discriminacao = str("Discriminacao");
        n.Servico.Descricao = str("Descricao");
        n.Servico.CodigoMunicipio = str("CodigoMunicipio");
        ConferirCodigoCidade(n.Servico.CodigoMunicipio, "Servico/CodigoMunicipio");
        n.Servico.CodigoPais = inteiro("CodigoPais");
        n.Servico.ExigibilidadeISS = Codigo(
            StrToExigibilidadeISS, str(Leitura(Provedor).StatusNaDeclaracao ? "Exigibilidade" : "ExigibilidadeISS"));
        n.Servico.MunicipioIncidencia = inteiro("MunicipioIncidencia");
        // A missing place of incidence reads as zero, and the city where the service was rendered
        // stands in for it. With CodigoMunicipio 3550308 and no MunicipioIncidencia, the result is
        // 3550308.
        if (n.Servico.MunicipioIncidencia == 0)
            n.Servico.MunicipioIncidencia = inteiro("CodigoMunicipio");
        if (grupo(D + 1, "Valores"))
        {
            v.ValorServicos = moeda("ValorServicos");
            v.ValorDeducoes = moeda("ValorDeducoes");
            v.ValorPis = moeda("ValorPis");
            v.ValorCofins = moeda("ValorCofins");
            v.ValorInss = moeda("ValorInss");
            v.ValorIr = moeda("ValorIr");
            v.ValorCsll = moeda("ValorCsll");
            v.OutrasRetencoes = moeda("OutrasRetencoes");
            // An ISS already copied from ValoresNfse is kept. The rate follows the same rule, with
            // AliquotaServicos as its last source.
            if (v.ValorIss.isZero())
                v.ValorIss = moeda("ValorIss");
            if (v.Aliquota == 0)
                v.Aliquota = real("Aliquota");
            if (v.Aliquota == 0)
                v.Aliquota = real("AliquotaServicos");
            // The scaling follows the fallbacks, so it applies to the rate from whichever source
            // it came: 0.03 becomes 3. The calculation of the withheld ISS below divides by 100
            // and counts on a percentage.
            if (leitura.AliquotaFracao)
                v.Aliquota *= 100;
            if (leitura.IssRetidoDaDeclaracao == TIssRetidoLido::IssQuandoRetido)
                v.ValorIssRetido = v.IssRetido == stRetencao ? moeda("ValorIss") : Currency();
            else
                v.ValorIssRetido = moeda("ValorIssRetido");
            v.DescontoCondicionado = moeda("DescontoCondicionado");
            v.DescontoIncondicionado = moeda("DescontoIncondicionado");
            // The note says the ISS is withheld but gives no amount, so the provider's row tells
            // where to get it. With DaAliquota, services of 1000.00 at 5 percent give 50.00; with
            // DoIss the amount is that of ValorIss.
            if (v.ValorIssRetido.isZero() && v.IssRetido == stRetencao)
            {
                if (leitura.IssRetidoFaltando == TIssRetidoFaltando::DaAliquota)
                    v.ValorIssRetido = Currency::fromDouble(v.ValorServicos.toDouble() * v.Aliquota / 100);
                else if (leitura.IssRetidoFaltando == TIssRetidoFaltando::DoIss)
                    v.ValorIssRetido = v.ValorIss;
                // ValorIss is cleared once it may have been copied, so the tax stays in the
                // withheld field alone. Swapping the two steps would make DoIss copy zero. A
                // withheld amount written in the XML does not reach this point, and ValorIss then
                // stays.
                v.ValorIss = Currency();
            }
            // Comes last in the group, after the withheld amount and the ISS have been settled.
            RegraValorLiquidoEBase();
        }
    }

    if (grupo(D, "Prestador"))
    {
        n.Prestador.InscricaoMunicipal = str("InscricaoMunicipal");
        // Both branches fill Prestador and PrestadorServico alike. They differ in the source of
        // the number: the Cnpj read straight from the group, or the CpfCnpj group one level below.
        if (VersaoNFSe != ve100 && !leitura.PrestadorCpfCnpjDaDeclaracao)
        {
            n.Prestador.Cnpj = str("Cnpj");
            n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
            n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        }
        else
        {
            n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = str("InscricaoMunicipal");
            if (leitura.RazaoDoPrestador)
                n.PrestadorServico.RazaoSocial = str("RazaoSocial");
            // The company name is read above this call, while Prestador is still the current
            // group. If CpfCnpj is missing, the number read from the note's own provider group
            // stays and is copied to Prestador.
            if (grupo(D + 1, "CpfCnpj"))
                n.PrestadorServico.IdentificacaoPrestador.Cnpj = cpfCnpj();
            n.Prestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj;
        }
    }

    // The last group of the layout, so its absence ends the reading with what has been gathered.
    if (!grupo(D, "TomadorServico") && !grupo(D, "Tomador"))
        return true;
    n.Tomador.RazaoSocial = str("RazaoSocial");
    LerEndereco(n.Tomador.Endereco, true);
    // The provider's state, filled from the note's groups at level 3, is the default for the
    // customer's address.
    RegraCodigoCidade(n.Tomador.Endereco, n.PrestadorServico.Endereco.UF, "Tomador/Endereco/CodigoMunicipio");
    if (grupo(D + 1, "IdentificacaoTomador"))
    {
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipal");
        if (grupo(D + 2, "CpfCnpj"))
            n.Tomador.IdentificacaoTomador.CpfCnpj = cpfCnpj();
    }
    if (grupo(D + 1, "Contato"))
    {
        n.Tomador.Contato.Telefone = str("Telefone");
        n.Tomador.Contato.Email = str("Email");
    }
    return true;
}
