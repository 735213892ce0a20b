// pnfsNFSeR_Equiplano.cpp - RPS and NFS-e of the Equiplano layout.
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

using namespace pnfsLeitura;

// Fills FNFSe from Equiplano text: LerRPS_Equiplano reads the RPS, and LerNFSe_Equiplano reads an
// issued note in a short or a long form. Both work through one shared scope that grupo moves and
// str, moeda and data read from, so the order of the calls decides which group a repeated tag such
// as nrDocumento or dsEndereco is taken from. The RPS reader returns true even when its group is
// absent, while the note reader returns false when neither form is recognised. Amounts are taken
// from the text as given; the service code is the one value that is rebuilt.
bool TNFSeR::LerRPS_Equiplano()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    if (!grupo(1, "rps"))
        return true;
    n.IdentificacaoRps.Numero = str("nrRps");
    n.IdentificacaoRps.Serie = str("nrEmissorRps");
    n.DataEmissao = data(tcDatHor, "dtEmissaoNfs");
    // This field is read as a date alone (tcDat), whereas the issue date above carries a time as
    // well (tcDatHor).
    n.DataEmissaoRps = data(tcDat, "dtEmissaoRps");
    // The writer puts the operation's nature in tpTributacao.
    std::string natureza = str("tpTributacao");
    // An empty tpTributacao falls back to the NaturezaOperacao tag, and the same conversion then
    // applies to either text.
    if (natureza.empty())
        natureza = str("NaturezaOperacao");
    n.NaturezaOperacao = Codigo(StrToNaturezaOperacao, natureza);
    bool ok = false;
    const std::string retido = str("isIssRetido");
    // An absent flag means no retention and skips the conversion; ok is there because the
    // converter needs it, and its result is not looked at.
    v.IssRetido = retido.empty() ? stNormal : StrToSituacaoTributaria(ok, retido);
    v.ValorLiquidoNfse = moeda("vlLiquidoRps");
    if (grupo(2, "prestadorServico"))
    {
        auto &p = n.PrestadorServico;
        p.RazaoSocial = str("nmPrestador");
        p.IdentificacaoPrestador.Cnpj = str("nrDocumento");
        p.IdentificacaoPrestador.InscricaoMunicipal = str("nrInscricaoMunicipal");
        p.Endereco.Endereco = str("dsEndereco");
        p.Endereco.Numero = str("nrEndereco");
        p.Endereco.xPais = str("nmPais");
        p.Endereco.xMunicipio = str("nmCidade");
        p.Endereco.Bairro = str("nmBairro");
        p.Endereco.UF = str("nmUf");
        p.Endereco.CEP = str("nrCep");
    }
    // The taker repeats provider tags such as nrDocumento, dsEndereco and nmUf, so the scope has
    // to move here before they are read.
    if (grupo(2, "tomador"))
    {
        auto &t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = str("nrDocumento");
        t.IdentificacaoTomador.DocTomadorEstrangeiro = str("dsDocumentoEstrangeiro");
        t.IdentificacaoTomador.InscricaoEstadual = str("nrInscricaoEstadual");
        t.RazaoSocial = str("nmTomador");
        t.Endereco.Endereco = str("dsEndereco");
        t.Endereco.Numero = str("nrEndereco");
        t.Endereco.Complemento = str("dsComplemento");
        t.Endereco.Bairro = str("nmBairro");
        t.Endereco.CodigoMunicipio = str("nrCidadeIbge");
        t.Endereco.UF = str("nmUf");
        t.Endereco.xPais = str("nmPais");
        t.Endereco.CEP = str("nrCep");
        t.Contato.Telefone = str("nrTelefone");
        t.Contato.Email = str("dsEmail");
    }
    if (grupo(2, "listaServicos"))
    {
        // Item and sub-item, two digits each; none given is no code, not an invented one.
        auto doisDigitos = [](const std::string &s) { return PadLeft(Trim(s).substr(0, 2), 2, '0'); };
        const std::string itemLido = str("nrServicoItem"), subLido = str("nrServicoSubItem");
        // Each part is cut to two characters and padded on the left: item "7" and sub-item "2"
        // become "07" and "02", joined as "0702".
        const std::string d = OnlyNumber(doisDigitos(itemLido) + doisDigitos(subLido));
        // Blank parts have to be caught before the arithmetic: padding turns them into "0000",
        // which the steps below would make into "00.01".
        if (Trim(itemLido).empty() && Trim(subLido).empty())
        {
            n.Servico.ItemListaServico.clear();
            n.Servico.xItemListaServico.clear();
        }
        else
        {
            int cod = StrToIntDef(d, 0);
            // Below 100 the item part is zero, so the sub-item digits are taken as the item, with
            // sub-item 01: a blank item and sub-item "5" give 5, then 501, and finally "05.01".
            if (cod < 100)
                cod = cod * 100 + 1;
            // Restores the leading zero lost in the integer: 702 becomes "0702" and then "07.02".
            // The code has at most four digits, so both halves are two characters long.
            const std::string t = PadLeft(std::to_string(cod), 4, '0');
            n.Servico.ItemListaServico = t.substr(0, 2) + "." + t.substr(2, 2);
            // The description is looked up by the digits without the dot, "0702" for "07.02";
            // TabServicosExt decides whether the table file from the options is used or
            // CodigoToDesc.
            const std::string chave = OnlyNumber(n.Servico.ItemListaServico);
            n.Servico.xItemListaServico =
                TabServicosExt ? ObterDescricaoServico(chave, Opcoes.PathArquivoTabServicos) : CodigoToDesc(chave);
        }
        v.ValorServicos = moeda("vlServico");
        v.Aliquota = real("vlAliquota");
        v.ValorDeducoes = moeda("vlDeducao");
        v.JustificativaDeducao = str("dsJustificativaDeducao");
        v.BaseCalculo = moeda("vlBaseCalculo");
        v.ValorIss = moeda("vlIssServico");
        n.Servico.Discriminacao = str("dsDiscriminacaoServico");
    }
    if (grupo(2, "retencoes"))
    {
        v.ValorCofins = moeda("vlCofins");
        v.ValorCsll = moeda("vlCsll");
        v.ValorInss = moeda("vlInss");
        v.ValorIr = moeda("vlIrrf");
        v.ValorPis = moeda("vlPis");
        // Inside retencoes, vlIss is the retained tax; the tax on the service itself came from
        // vlIssServico in the previous group.
        v.ValorIssRetido = moeda("vlIss");
        v.AliquotaCofins = moeda("vlAliquotaCofins");
        v.AliquotaCsll = moeda("vlAliquotaCsll");
        v.AliquotaInss = moeda("vlAliquotaInss");
        v.AliquotaIr = moeda("vlAliquotaIrrf");
        v.AliquotaPis = moeda("vlAliquotaPis");
    }
    return true;
}

bool TNFSeR::LerNFSe_Equiplano()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    // Both forms are first read from the whole text, with no group selected.
    Leitor.Grupo = Leitor.Arquivo;
    const std::string &texto = Leitor.Arquivo;
    const bool curta = texto.find("<nfse>") != std::string::npos;
    // The tag is searched without its closing bracket, so "<nfs>" and "<nfs" followed by
    // attributes both count as the long form.
    if (!curta && texto.find("<nfs") == std::string::npos)
        return false;
    // Does nothing when there is no cancelamento group. When there is one, the scope moves into
    // it, so both branches call this after their own fields are read. The parameter decides
    // whether Cancelada is set along with the status, which happens for the short form.
    auto cancelamento = [&](bool marcaCancelada) {
        if (!grupo(1, "cancelamento"))
            return;
        n.NfseCancelamento.DataHora = data(tcDatHor, "dtCancelamento");
        n.MotivoCancelamento = str("dsCancelamento");
        n.Status = srCancelado;
        if (marcaCancelada)
            n.Cancelada = snSim;
    };
    if (curta)
    {
        n.Numero = str("nrNfse");
        n.CodigoVerificacao = str("cdAutenticacao");
        n.DataEmissao = data(tcDatHor, "dtEmissaoNfs");
        n.IdentificacaoRps.Numero = str("nrRps");
        cancelamento(true);
    }
    else
    {
        n.Numero = str("nrNfs");
        n.CodigoVerificacao = str("cdAutenticacao");
        n.DataEmissao = data(tcDatHor, "dtEmissaoNfs");
        n.IdentificacaoRps.Numero = str("nrRps");
        auto &p = n.PrestadorServico;
        p.RazaoSocial = str("nmPrestador");
        // No separate trade name is read in this form, so the company name fills both fields.
        p.NomeFantasia = p.RazaoSocial;
        p.Endereco.Endereco = str("dsEndereco");
        p.Endereco.Numero = str("nrEndereco");
        p.Endereco.Bairro = str("nmBairro");
        p.Endereco.UF = str("nmUf");
        p.Endereco.CEP = str("nrCEP");
        p.Endereco.xMunicipio = str("nmCidade");
        p.Endereco.xPais = str("nmPais");
        p.IdentificacaoPrestador.Cnpj = str("nrDocumento");
        p.IdentificacaoPrestador.InscricaoMunicipal = str("nrInscricaoMunicipal");
        n.Servico.Discriminacao = str("dsDiscriminacaoServico");
        v.ValorServicos = moeda("vlServico");
        v.Aliquota = real("vlAliquota");
        v.ValorIss = moeda("vlImposto");
        v.BaseCalculo = moeda("vlBaseCalculo");
        // Retention comes as the exact word "Sim" with no amount of its own, so the whole ISS
        // counts as retained; ValorIss must therefore be read first.
        if (str("isIssRetido") == "Sim")
            v.ValorIssRetido = v.ValorIss;
        v.ValorPis = moeda("vlPis");
        v.ValorCofins = moeda("vlCofins");
        v.ValorIr = moeda("vlAliquotaIrpj");
        v.ValorCsll = moeda("vlCsll");
        v.ValorInss = moeda("vlInss");
        cancelamento(false);
    }
    // Common to both forms. Selecting this group moves the scope away from cancelamento, if that
    // was opened.
    if (grupo(1, "tomadorServico"))
    {
        auto &t = n.Tomador;
        t.RazaoSocial = str("nmTomador");
        t.IdentificacaoTomador.CpfCnpj = str("nrDocumento");
        t.Endereco.Endereco = str("dsEndereco");
        t.Endereco.Numero = str("nrEndereco");
        t.Endereco.xPais = str("nmPais");
        t.Endereco.xMunicipio = str("nmCidade");
        t.Endereco.CodigoMunicipio = str("cdIbge");
        t.Endereco.Bairro = str("nmBairro");
        t.Endereco.UF = str("nmUf");
        t.Endereco.CEP = str("nrCep");
    }
    return true;
}
