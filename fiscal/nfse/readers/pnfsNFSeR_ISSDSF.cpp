// pnfsNFSeR_ISSDSF.cpp - RPS and NFS-e of the ISSDSF layout, which the Siat layout repeats element for element.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

namespace
{

// A SIAFI code that is empty or no number leaves the field empty: ordinary data never stops the reading.
std::string CidadeDoSiafi(const std::string &siafi)
{
    const std::string t = Trim(siafi);
    return !t.empty() && StrIsNumber(t) ? CodSiafiToCodCidade(t) : std::string();
}

// Joins the two parts with no separator, "11" and "40001234" giving "1140001234"; if one is empty
// the other stands alone.
std::string Telefone(const std::string &ddd, const std::string &numero)
{
    return ddd + numero;
}

} // namespace

// Turns the one-letter codes into the record's status, retention, nature of operation and regime.
// With regraDaNota the nature for operations A and B depends on municipalities, so the service's
// and the provider's codes must be in the record before the call; without it, the letters alone
// decide.
void TNFSeR::LerCodigosISSDSF(bool regraDaNota)
{
    TNFSe &n = FNFSe;
    bool ok = false;
    // "C" in either case means cancelled; any other text, an empty one included, is normal.
    n.Status = UpperCase(str("SituacaoRPS")) == "C" ? srCancelado : srNormal;
    const std::string recolhimento = str("TipoRecolhimento");
    n.Servico.Valores.IssRetido = UpperCase(recolhimento) == "R" ? stRetencao : stNormal;
    n.TipoRecolhimento = UpperCase(recolhimento);
    const std::string O = UpperCase(str("Operacao"));
    const std::string T = UpperCase(str("Tributacao"));
    n.Servico.Operacao = StrToOperacao(ok, O);
    n.Servico.Tributacao = StrToTributacao(ok, T);
    // Note rule: equal municipality codes give no1, different ones no2. RPS rule: A with N gives
    // no7, A or B with G gives no2, and A or B with T gives no1. Other RPS pairs leave the nature
    // as it was.
    if (O == "A" || O == "B")
    {
        if (regraDaNota)
            n.NaturezaOperacao = n.Servico.CodigoMunicipio == n.PrestadorServico.Endereco.CodigoMunicipio ? no1 : no2;
        else if (O == "A" && T == "N")
            n.NaturezaOperacao = no7;
        else if (T == "G")
            n.NaturezaOperacao = no2;
        else if (T == "T")
            n.NaturezaOperacao = no1;
    }
    else if (O == "C" && T == "C")
        n.NaturezaOperacao = no3;
    else if (O == "C" && T == "F")
        n.NaturezaOperacao = no4;
    // Has to come after the chain, because K gives no5 whatever the operation and overrides a
    // nature chosen above.
    if (T == "K")
        n.NaturezaOperacao = no5;
    // T holds a single code, so H and M exclude each other: a note with M gets the
    // micro-entrepreneur regime and snNao here.
    n.OptanteSimplesNacional = T == "H" ? snSim : snNao;
    n.DeducaoMateriais = O == "B" ? snSim : snNao;
    n.RegimeEspecialTributacao = T == "M" ? retMicroempresarioIndividual : retNenhum;
}

// The items inside the note's own group, never those of a note after it in the same text.
void TNFSeR::LerItensISSDSF()
{
    if (!grupo(1, "Itens"))
        return;
    // Items are read at level 2, inside the Itens group selected above, until an index is not
    // found.
    for (int i = 1; grupo(2, "Item", i); ++i)
    {
        auto &item = FNFSe.Servico.ItemServico.New();
        item.Descricao = str("DiscriminacaoServico");
        item.Quantidade = moeda("Quantidade");
        item.ValorUnitario = moeda("ValorUnitario");
        item.ValorTotal = moeda("ValorTotal");
        item.Tributavel = UpperCase(str("Tributavel")) == "S" ? snSim : snNao;
        // The service total is built from the items, 100.00 and 50.00 giving 150.00. It adds to
        // the value already in the record, and both callers work out the net only after this has
        // run.
        FNFSe.Servico.Valores.ValorServicos += item.ValorTotal;
    }
}

// The deductions inside their own group, as the RPS and the NFS-e carry them alike. The layout carries no total of the
// deductions, only their list; the RPS hash covers that total, so the list read makes it.
void TNFSeR::LerDeducoesISSDSF()
{
    TNFSe &n = FNFSe;
    // Remembers the size of the list, so the code below can tell whether this reading added
    // anything.
    const size_t antes = n.Servico.Deducao.Count();
    if (grupo(1, "Deducoes"))
        for (int i = 1; grupo(2, "Deducao", i); ++i)
        {
            auto &d = n.Servico.Deducao.New();
            const std::string por = str("DeducaoPor");
            // The texts are compared exactly, case included; an unknown one becomes dpNenhum, and
            // the deduction is still kept.
            d.DeducaoPor = por == "Percentual" ? dpPercentual : por == "Valor" ? dpValor : dpNenhum;
            const std::string tipo = str("TipoDeducao");
            // Both spellings of the subcontracting expense, and the deduction of a value the writer sends.
            d.TipoDeducao = tipo == "Despesas com Materiais" ? tdMateriais
                            : tipo == "Despesas com Sub-empreitada" || tipo == "Despesas com Subempreitada"
                                ? tdSubEmpreitada
                            : tipo == "Deducao de Valor" ? tdValor
                                                         : tdNenhum;
            d.CpfCnpjReferencia = str("CPFCNPJReferencia");
            d.NumeroNFReferencia = str("NumeroNFReferencia");
            d.ValorTotalReferencia = moeda("ValorTotalReferencia");
            d.PercentualDeduzir = moeda("PercentualDeduzir");
            d.ValorDeduzir = moeda("ValorDeduzir");
        }
    // With no new deduction, ValorDeducoes keeps its value. Otherwise it is cleared and summed
    // over the whole list, earlier entries included, so it matches the list and nothing counts
    // twice: 30.00 and 20.00 give 50.00.
    if (n.Servico.Deducao.Count() > antes)
    {
        TValores &v = n.Servico.Valores;
        v.ValorDeducoes = Currency();
        for (size_t i = 0; i < n.Servico.Deducao.Count(); ++i)
            v.ValorDeducoes += n.Servico.Deducao.Items(i).ValorDeduzir;
    }
}

// Reads the sender from Cabecalho, then the RPS group, then the deductions and items, and last
// works out the net. The sender's fields are kept even if no RPS group follows, and the result is
// true in that case too.
bool TNFSeR::LerRPS_ISSDSF()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    VersaoNFSe = ve100;
    if (grupo(1, "Cabecalho"))
    {
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = str("CPFCNPJRemetente");
        n.Prestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj;
        n.PrestadorServico.RazaoSocial = str("RazaoSocialRemetente");
        // The layout gives cities as SIAFI codes, while the record holds municipality codes, so
        // they pass through CidadeDoSiafi.
        n.PrestadorServico.Endereco.CodigoMunicipio = CidadeDoSiafi(str("CodCidade"));
    }
    if (!grupo(1, "RPS"))
        return true;

    n.DataEmissaoRps = data(tcDatHor, "DataEmissaoRPS");
    n.IdentificacaoRps.Numero = str("NumeroRPS");
    n.IdentificacaoRps.Serie = str("SerieRPS");
    n.IdentificacaoRps.Tipo = trRPS;
    // The identifier is the RPS number reduced to its digits, without the series.
    n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero);
    n.SeriePrestacao = str("SeriePrestacao");
    n.Prestador.InscricaoMunicipal = str("InscricaoMunicipalPrestador");
    n.PrestadorServico.Contato.Telefone = Telefone(str("DDDPrestador"), str("TelefonePrestador"));
    n.Tomador.RazaoSocial = str("RazaoSocialTomador");
    TEndereco &e = n.Tomador.Endereco;
    e.TipoLogradouro = str("TipoLogradouroTomador");
    e.Endereco = str("LogradouroTomador");
    e.Numero = str("NumeroEnderecoTomador");
    e.Complemento = str("ComplementoEnderecoTomador");
    e.TipoBairro = str("TipoBairroTomador");
    e.Bairro = str("BairroTomador");
    e.CEP = str("CEPTomador");
    e.CodigoMunicipio = CidadeDoSiafi(str("CidadeTomador"));
    e.xMunicipio = str("CidadeTomadorDescricao");
    e.UF = str("Uf");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipalTomador");
    n.Tomador.IdentificacaoTomador.CpfCnpj = str("CPFCNPJTomador");
    n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = str("DocTomadorEstrangeiro");
    n.Tomador.Contato.Email = str("EmailTomador");
    n.Tomador.Contato.Telefone = Telefone(str("DDDTomador"), str("TelefoneTomador"));
    n.Servico.CodigoCnae = str("CodigoAtividade");
    v.Aliquota = real("AliquotaAtividade");
    n.Servico.CodigoMunicipio = CidadeDoSiafi(str("MunicipioPrestacao"));
    // False selects the rule that takes the nature of operation from the letters alone, not from
    // the municipalities.
    LerCodigosISSDSF(false);
    v.ValorPis = moeda("ValorPIS");
    v.ValorCofins = moeda("ValorCOFINS");
    v.ValorInss = moeda("ValorINSS");
    v.ValorIr = moeda("ValorIR");
    v.ValorCsll = moeda("ValorCSLL");
    v.AliquotaPis = moeda("AliquotaPIS");
    v.AliquotaCofins = moeda("AliquotaCOFINS");
    v.AliquotaInss = moeda("AliquotaINSS");
    v.AliquotaIr = moeda("AliquotaIR");
    v.AliquotaCsll = moeda("AliquotaCSLL");
    n.OutrasInformacoes = str("DescricaoRPS");
    n.MotivoCancelamento = str("MotCancelamento");
    n.IntermediarioServico.CpfCnpj = str("CPFCNPJIntermediario");

    // Both calls move the scope into their own groups, so the RPS fields must be read by now. They
    // also supply the deductions and the service total that the net below needs.
    LerDeducoesISSDSF();
    LerItensISSDSF();
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    // The base takes the same figure as the net: services of 1000.00 with deductions of 100.00 and
    // no discount or retained ISS give 900.00 for both.
    v.BaseCalculo = v.ValorLiquidoNfse;
    return true;
}

// Reads the note when one of three tags is present. Without them nothing is read, yet the net and
// the base are still worked out from what the record holds, and the result is true.
bool TNFSeR::LerNFSe_ISSDSF()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    Leitor.Grupo = Leitor.Arquivo;
    const std::string &texto = Leitor.Arquivo;
    if (texto.find("<Notas>") != std::string::npos || texto.find("<Nota>") != std::string::npos ||
        texto.find("<ConsultaNFSe>") != std::string::npos)
    {
        VersaoNFSe = ve100;
        n.Numero = str("NumeroNota");
        // Two tag names are tried for the number, and likewise for the verification code below,
        // where the second spelling lacks a syllable.
        if (n.Numero.empty())
            n.Numero = str("NumeroNFe");
        n.NumeroLote = str("NumeroLote");
        n.CodigoVerificacao = str("CodigoVerificacao");
        if (n.CodigoVerificacao.empty())
            n.CodigoVerificacao = str("CodigoVerificao");
        n.DataEmissaoRps = data(tcDatHor, "DataEmissaoRPS");
        // The period comes from the RPS date as year and month, so 25/03/2024 gives "202403";
        // without a date it is empty.
        n.Competencia = n.DataEmissaoRps.isNull() ? std::string() : FormatDateTime("yyyymm", n.DataEmissaoRps);
        n.DataEmissao = data(tcDatHor, "DataProcessamento");
        // The RPS date stands in when the processing date is missing, so it has to be read first.
        if (n.DataEmissao.isNull())
            n.DataEmissao = n.DataEmissaoRps;
        n.IdentificacaoRps.Numero = str("NumeroRPS");
        n.IdentificacaoRps.Serie = str("SerieRPS");
        n.IdentificacaoRps.Tipo = trRPS;
        // An identifier already in the record is kept; the RPS number fills it only when it is
        // empty.
        if (n.InfID.ID.empty())
            n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero);
        n.SeriePrestacao = str("SeriePrestacao");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipalTomador");
        n.Tomador.IdentificacaoTomador.CpfCnpj = str("CPFCNPJTomador");
        n.Tomador.RazaoSocial = str("RazaoSocialTomador");
        TEndereco &e = n.Tomador.Endereco;
        e.TipoLogradouro = str("TipoLogradouroTomador");
        e.Endereco = str("LogradouroTomador");
        e.Numero = str("NumeroEnderecoTomador");
        e.Complemento = str("ComplementoEnderecoTomador");
        e.TipoBairro = str("TipoBairroTomador");
        e.Bairro = str("BairroTomador");
        // An empty code keeps the city data already in the record.
        if (const std::string siafi = str("CidadeTomador"); !siafi.empty())
        {
            e.CodigoMunicipio = CidadeDoSiafi(siafi);
            e.xMunicipio = CodCidadeToCidade(StrToIntDef(e.CodigoMunicipio, 0));
            // The name and the state are derived from the municipality code, whose first two
            // digits are the state: 3550308 gives 35, which is SP. If the SIAFI code was not a
            // number, the municipality code is empty and 0 is passed to both lookups.
            e.UF = CodigoParaUF(StrToIntDef(e.CodigoMunicipio.substr(0, 2), 0));
        }
        e.CEP = str("CEPTomador");
        n.Tomador.Contato.Email = str("EmailTomador");
        n.Servico.CodigoCnae = str("CodigoAtividade");
        v.Aliquota = real("AliquotaAtividade");
        // Must come before LerCodigosISSDSF, which compares this code with the provider's
        // municipality; an empty tag keeps the earlier one.
        if (const std::string siafi = str("MunicipioPrestacao"); !siafi.empty())
            n.Servico.CodigoMunicipio = CidadeDoSiafi(siafi);
        LerCodigosISSDSF(true);
        v.ValorPis = moeda("ValorPIS");
        v.ValorCofins = moeda("ValorCOFINS");
        v.ValorInss = moeda("ValorINSS");
        v.ValorIr = moeda("ValorIR");
        v.ValorCsll = moeda("ValorCSLL");
        v.AliquotaPis = moeda("AliquotaPIS");
        v.AliquotaCofins = moeda("AliquotaCOFINS");
        v.AliquotaInss = moeda("AliquotaINSS");
        v.AliquotaIr = moeda("AliquotaIR");
        v.AliquotaCsll = moeda("AliquotaCSLL");
        n.OutrasInformacoes.clear();
        // On a note, DescricaoRPS is the service description. The RPS reader stores the same tag
        // in OutrasInformacoes, which is why that field is cleared first.
        n.Servico.Discriminacao = str("DescricaoRPS");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoAtividade");
        n.PrestadorServico.Contato.Telefone = Telefone(str("DDDPrestador"), str("TelefonePrestador"));
        n.Tomador.Contato.Telefone = Telefone(str("DDDTomador"), str("TelefoneTomador"));
        n.MotivoCancelamento = str("MotCancelamento");
        n.IntermediarioServico.CpfCnpj = str("CPFCNPJIntermediario");

        // Called last, as these move the scope away from the note's fields; the items supply the
        // service total used for the net.
        LerDeducoesISSDSF();
        LerItensISSDSF();
    }
    // The deductions lower the tax, not what the taker pays.
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll +
                                            v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    // The base repeats the net: services of 1000.00 with PIS 6.50, COFINS 30.00 and nothing else
    // withheld give 963.50 for both.
    v.BaseCalculo = v.ValorLiquidoNfse;
    return true;
}
