// pnfsNFSeR_Governa.cpp - the flat layouts of Governa (RPS and NFS-e) and CONAM (NFS-e).
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

namespace
{

// "1.234,56" or "1234.56": the program's number form, or the XML one.
Currency MoedaDeTexto(const std::string &texto)
{
    // With a comma present, the dots are thousands marks: "1.234,56" becomes "1234,56" and then
    // "1234.56". Without a comma the dot is the decimal mark and has to stay, or "1234.56" would
    // turn into 123456.
    std::string t = Trim(texto);
    if (t.find(',') != std::string::npos)
        t = StringReplace(StringReplace(t, ".", ""), ",", ".");
    // A text that cannot be parsed, an empty one included, counts as zero and does not stop the
    // reading.
    return Currency::tryFromText(t).value_or(Currency());
}

// "dd/mm/yyyy", optionally followed by " hh:nn:ss"; an empty or impossible text is no date.
TDateTime DataDeTexto(const std::string &texto, bool comHora = false)
{
    const std::string t = Trim(texto);
    // Takes n digits at a fixed position. A slice that runs past the end or holds something other
    // than digits gives -1, which no date or time part can be, so the encoding below rejects it.
    // The length test also keeps substr from throwing on a start beyond the end.
    auto num = [&t](size_t pos, size_t n) {
        const std::string p = t.size() >= pos + n ? t.substr(pos, n) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    // The length is tested first, so positions 2 and 5 exist when they are compared.
    if (t.size() < 10 || t[2] != '/' || t[5] != '/')
        return TDateTime();
    // For "25/03/2024" this takes 2024 from position 6, 03 from position 3 and 25 from position 0.
    const auto d = TryEncodeDate(num(6, 4), num(3, 2), num(0, 2));
    if (!d)
        return TDateTime();
    if (!comHora)
        return *d;
    // Seconds may be missing: "25/03/2024 14:30" has 16 characters and gets 0 for them. Hours and
    // minutes may not: when a time is asked for, a bare date yields no date at all, not midnight.
    const auto h = TryEncodeTime(num(11, 2), num(14, 2), t.size() >= 19 ? num(17, 2) : 0);
    return h ? ComposeDateTime(*d, *h) : TDateTime();
}

} // namespace

bool TNFSeR::LerRps_Governa()
{
    TNFSe &n = FNFSe;
    // The result is not tested, so the fields below are read whether or not the group is found.
    grupo(1, "LoteRps");
    // The receipt date is the day of the reading, not a value from the text.
    n.dhRecebimento = Today();
    n.Prestador.InscricaoMunicipal = str("CodCadBic");
    n.Prestador.ChaveAcesso = str("ChvAcs");
    n.CodigoVerificacao = str("CodVer");
    n.IdentificacaoRps.Numero = str("NumRps");
    return true;
}

// Reads the note in three steps: a few identifying fields from the current scope, then the body of
// the Nfse group, then its items. Without that group it still returns true, holding just the
// fields of the first step.
bool TNFSeR::LerNFSe_Governa()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    n.dhRecebimento = Today();
    n.Prestador.InscricaoMunicipal = str("CodCadBic");
    n.Prestador.ChaveAcesso = str("ChvAcs");
    n.Numero = str("NumNot");
    n.IdentificacaoRps.Numero = str("NumRps");
    if (!grupo(1, "Nfse"))
        return true;
    // The number and the RPS number are read again now that the scope is the note's own group,
    // replacing what the wider scope gave.
    n.Numero = str("NumNot");
    n.IdentificacaoRps.Numero = str("NumRps");
    n.CodigoVerificacao = str("CodVer");
    auto &p = n.PrestadorServico;
    p.RazaoSocial = str("RzSocialPr");
    p.IdentificacaoPrestador.Cnpj = str("CNPJPr");
    p.IdentificacaoPrestador.InscricaoEstadual = str("IEPr");
    p.IdentificacaoPrestador.InscricaoMunicipal = str("CodCadBic");
    p.Endereco.Endereco = str("EndLogradouroPr");
    p.Endereco.Numero = str("EndNumeroPr");
    p.Endereco.Bairro = str("EndBairroPr");
    p.Endereco.Complemento = str("EndComplPr");
    p.Endereco.xMunicipio = str("EndCidadePr");
    p.Endereco.CEP = str("EndCEPPr");
    p.Endereco.UF = str("EndUFPr");
    // The amounts of this layout go through MoedaDeTexto because they may come with a decimal
    // comma.
    v.ValorServicos = MoedaDeTexto(str("VlrUnt"));
    v.ValorPis = MoedaDeTexto(str("VlrPIS"));
    v.ValorCofins = MoedaDeTexto(str("VlrCofins"));
    v.ValorInss = MoedaDeTexto(str("VlrINSS"));
    v.ValorIr = MoedaDeTexto(str("VlrIR"));
    n.DataEmissao = data(tcDat, "DtemiNfse");
    n.Tomador.RazaoSocial = str("NomTmd");
    n.Tomador.IdentificacaoTomador.CpfCnpj = str("NumDocTmd");
    n.TipoRecolhimento = str("TipRec");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadual");
    n.OutrasInformacoes = str("Obs");
    n.Tomador.Endereco.Endereco = str("DesEndTmd");
    n.Tomador.Endereco.Bairro = str("NomBaiTmd");
    n.Tomador.Endereco.xMunicipio = str("NomCidTmd");
    n.Tomador.Endereco.UF = str("CodEstTmd");
    n.Tomador.Endereco.CEP = str("CEPTmd");
    // Keeps the raw text of the issue date, the same tag that was converted for DataEmissao above.
    n.Competencia = str("DtemiNfse");
    n.Servico.CodigoCnae = str("CodAti");
    n.Servico.Discriminacao = str("DesSvc");
    n.Servico.Descricao = str("DescricaoServ");
    Currency soma;
    // Selecting an item moves the scope into it, so the note's own fields have to be read before
    // this loop; DesSvc and VlrUnt exist at both levels.
    for (int i = 1; grupo(1, "ItemNfse", i); ++i)
    {
        auto &item = n.Servico.ItemServico.New();
        item.Descricao = str("DesSvc");
        item.Quantidade = MoedaDeTexto(str("QdeSvc"));
        item.ValorUnitario = MoedaDeTexto(str("VlrUnt"));
        item.ValorTotal = item.Quantidade * item.ValorUnitario;
        soma += item.ValorTotal;
    }
    // Added to what the record already holds, not assigned. Starting from zero, 2 units at 50.00
    // and 1 at 30.00 give 130.00.
    v.ValorLiquidoNfse += soma;
    return true;
}

// Accepts either of two invoice groups and tries CompNfse when Reg20Item is not found. The invoice
// fields come first and the Reg30 taxes last, because selecting Reg30 moves the scope away from
// the invoice.
bool TNFSeR::LerNFSe_CONAM()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    // Without its invoice group the text is no CONAM document.
    if (!grupo(1, "Reg20Item") && !grupo(1, "CompNfse"))
        return false;
    n.Numero = str("NumNf");
    n.SeriePrestacao = str("SerNf");
    // The issue date has two possible tags; DtEmiNf is tried when DtEmi is empty.
    std::string emissao = str("DtEmi");
    if (emissao.empty())
        emissao = str("DtEmiNf");
    if (!emissao.empty())
    {
        n.DataEmissao = DataDeTexto(emissao);
        // The period follows from the date, so "25/03/2024" gives "03/2024"; an impossible date
        // leaves it empty.
        n.Competencia = n.DataEmissao.isNull() ? std::string() : FormatDateTime("mm/yyyy", n.DataEmissao);
    }
    n.DataEmissaoRps = DataDeTexto(str("DtEmiRps"));
    n.dhRecebimento = DataDeTexto(str("DtHrGerNf"), true);
    // Without a usable date and time the moment of the reading is stored. That includes a text
    // holding a date but no time, which DataDeTexto turns into no date.
    if (n.dhRecebimento.isNull())
        n.dhRecebimento = Now();
    n.IdentificacaoRps.Numero = str("NumRps");
    n.IdentificacaoRps.Serie = str("SerRps");
    n.CodigoVerificacao = str("CodVernf");
    const Currency issRetido = moeda("VlIssRet");
    n.OptanteSimplesNacional = str("TipoTribPre") == "SN" ? snSim : snNao;
    // "/  /" is a blank date with just its separators left; like an empty text, it leaves the
    // field untouched.
    if (const std::string adesao = str("DtAdeSN"); !adesao.empty() && adesao != "/  /")
        n.DataOptanteSimplesNacional = DataDeTexto(adesao);
    auto &p = n.PrestadorServico;
    p.RazaoSocial = str("RazSocPre");
    p.IdentificacaoPrestador.Cnpj = str("CpfCnpjPre");
    p.IdentificacaoPrestador.InscricaoEstadual = str("IEPr");
    p.IdentificacaoPrestador.InscricaoMunicipal = str("CodCadBic");
    p.Endereco.Endereco = str("LogPre");
    p.Endereco.Numero = str("NumEndPre");
    p.Endereco.Bairro = str("BairroPre");
    p.Endereco.Complemento = str("ComplEndPre");
    p.Endereco.xMunicipio = str("MunPre");
    p.Endereco.CEP = str("CepPre");
    p.Endereco.UF = str("SiglaUFPre");
    n.ValoresNfse.Aliquota = real("AlqIss");
    v.Aliquota = n.ValoresNfse.Aliquota;
    n.ValoresNfse.ValorIss = moeda("VlIss");
    n.ValoresNfse.BaseCalculo = moeda("VlBasCalc");
    v.BaseCalculo = n.ValoresNfse.BaseCalculo;
    v.ValorServicos = moeda("VlNFS");
    v.ValorDeducoes = moeda("VlDed");
    v.JustificativaDeducao = str("DiscrDed");
    // Zero or less means nothing was retained: the ISS stays in ValorIss and the net equals the
    // services. Otherwise the tax moves to ValorIssRetido and lowers the net: 1000.00 with 50.00
    // retained gives 950.00.
    if (issRetido <= Currency())
    {
        v.IssRetido = stNormal;
        v.ValorIssRetido = Currency();
        v.ValorIss = n.ValoresNfse.ValorIss;
        v.ValorLiquidoNfse = v.ValorServicos;
    }
    else
    {
        v.IssRetido = stRetencao;
        v.ValorIssRetido = issRetido;
        v.ValorIss = Currency();
        v.ValorLiquidoNfse = v.ValorServicos - issRetido;
    }
    // Copied after the branches, so both value blocks carry the same net amount.
    n.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;
    n.Tomador.RazaoSocial = str("RazSocTom");
    // The batch the writer sends names it CpfCnpTom.
    n.Tomador.IdentificacaoTomador.CpfCnpj = str("CpfCnpjTom");
    if (n.Tomador.IdentificacaoTomador.CpfCnpj.empty())
        n.Tomador.IdentificacaoTomador.CpfCnpj = str("CpfCnpTom");
    auto &e = n.Tomador.Endereco;
    e.Endereco = str("LogTom");
    e.Numero = str("NumEndTom");
    e.Complemento = str("ComplEndTom");
    e.Bairro = str("BairroTom");
    e.xMunicipio = str("MunTom");
    e.UF = str("SiglaUFTom");
    e.CEP = str("CepTom");
    n.Servico.ItemListaServico = str("CodSrv");
    const std::string chave = OnlyNumber(n.Servico.ItemListaServico);
    // An empty code gets an empty description without a lookup in either table.
    n.Servico.xItemListaServico = chave.empty()    ? std::string()
                                  : TabServicosExt ? ObterDescricaoServico(chave, Opcoes.PathArquivoTabServicos)
                                                   : CodigoToDesc(chave);
    n.Servico.Discriminacao = str("DiscrSrv");
    n.Situacao = str("SitNf");
    n.MotivoCancelamento = str("MotivoCncNf");
    // Needs the invoice fields read beforehand, since the scope leaves them here. These taxes are
    // recorded beside the net value and do not lower it.
    if (grupo(1, "Reg30"))
        for (int i = 1; grupo(1, "Reg30Item", i); ++i)
        {
            const std::string sigla = str("TributoSigla");
            const Currency aliquota = moeda("TributoAliquota"), valor = moeda("TributoValor");
            // The comma joins both assignments into one statement, so the rate and the amount
            // depend on the same test. A sigla outside the five is ignored, and a repeated one
            // overwrites the earlier values.
            if (sigla == "IR")
                v.AliquotaIr = aliquota, v.ValorIr = valor;
            else if (sigla == "PIS")
                v.AliquotaPis = aliquota, v.ValorPis = valor;
            else if (sigla == "COFINS")
                v.AliquotaCofins = aliquota, v.ValorCofins = valor;
            else if (sigla == "CSLL")
                v.AliquotaCsll = aliquota, v.ValorCsll = valor;
            else if (sigla == "INSS")
                v.AliquotaInss = aliquota, v.ValorInss = valor;
        }
    // Digits of the RPS number followed by the series: number "123" and series "A" give "123A".
    n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    return true;
}
