// pnfsNFSeW_Infisc.cpp - the Infisc layout, modelled on the NF-e: identification, issuer, customer, items,
// totals and billing, in version 1.00 or 1.1 as the provider file gives.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tables/pnfsConversao.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// The characters [inicio, inicio + quantos) of a UTF-8 text, counted from 0; what lies beyond its end is empty.
std::string Caracteres(const std::string &texto, size_t inicio, size_t quantos)
{
    // Walks the bytes once and never splits a character. With "ação", inicio 1 and quantos 2, the
    // ç raises n to 1 and the ã to 2, so their four bytes are copied; the o raises n to 3 and ends
    // the loop, which gives "çã". A start beyond the end of the text copies nothing.
    std::string r;
    size_t n = 0;
    for (size_t i = 0; i < texto.size(); ++i)
    {
        // In UTF-8 a continuation byte has the form 10xxxxxx, so any byte outside that form starts
        // a new character.
        const bool novo = (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80;
        // The first character must keep the number 0, so the byte at i = 0 doesn't raise the
        // count.
        if (novo && i > 0)
            ++n;
        // Tested before the copy, so the first byte of the character after the range ends the loop
        // and isn't taken along.
        if (n >= inicio + quantos)
            break;
        if (n >= inicio)
            r += texto[i];
    }
    return r;
}

// Writes one note as Infisc XML. GerarXml picks the version and calls one of the two GerarXML
// methods, which open the root groups and call the section methods in the order the sections
// appear in the output. The _v10 and _v11 methods differ in tags, order and conditions, so a
// change to one usually needs a look at its twin; the methods without a suffix serve both or, for
// the expenses, 1.1 alone. The item list has to run before the totals, because it leaves the ISS
// sums in two fields that the totals read.
class TNFSeW_Infisc : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_Infisc"; }
    // The name comes from InfID.ID, which GerarXml sets from Numero, so it matches the note just
    // written when asked for after GerarXml.
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    // Shortens the calls to the generator: the id argument is left empty, and the limits are
    // narrowed to 16 bits, so a min, max or ocorrencias above 32767 would not survive the cast.
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor,
               const char *descricao = "")
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    // The city's name, or the name with "/" and state when completo.
    static std::string Cidade(const std::string &codigo, bool completo);
    // For codes the note holds as numbers; it goes through the text form so that both kinds share
    // one lookup.
    static std::string Cidade(int codigo, bool completo) { return Cidade(std::to_string(codigo), completo); }

    void GerarXML_Infisc_v10();
    void GerarIdentificacaoRPS_v10();
    void GerarPrestador_v10();
    void GerarTomador_v10();
    void GerarListaServicos_v10();
    void GerarValoresServico_v10();
    void GerarCondicaoPagamento_v10();
    void GerarXML_Infisc_v11();
    void GerarIdentificacaoRPS_v11();
    void GerarPrestador_v11();
    void GerarTomador_v11();
    void GerarListaServicos_v11();
    void GerarValoresServico_v11();
    void GerarCondicaoPagamento_v11();
    void GerarConstrucaoCivil();
    void GerarTransportadora();
    void GerarDespesasAdicionaisNaoTributaveis();

    // Shared pieces of both versions.
    void GerarChave();
    void GerarCpfCnpjTomador();
    void GerarRegime();
    void GerarObraETransportadora();

    // Sums over the items of the ISS base and the ISS itself. The item list method of the version
    // in use resets and fills them, and the totals method then writes them; they keep their values
    // between runs of the same object.
    Currency FdTotBCISS;
    Currency FdTotISS;
};

// A code that isn't a number is looked up as 0. Without completo the text is cut before the slash,
// so "Caxias do Sul/RS" becomes "Caxias do Sul"; when there is no slash, find returns npos and
// substr keeps the whole text.
std::string TNFSeW_Infisc::Cidade(const std::string &codigo, bool completo)
{
    const std::string cidade = CodCidadeToCidade(StrToIntDef(codigo, 0));
    return completo ? cidade : cidade.substr(0, cidade.find('/'));
}

// Iniciar comes first, ahead of any output. The result is what SemAlertas reports at the end, so
// an alert raised on the way doesn't stop the XML from being built.
bool TNFSeW_Infisc::GerarXml()
{
    Iniciar();
    Gerador.Prefixo = Prefixo4;
    // Changes the note itself: the id has to be in place for gtAjustarRegistros below and for
    // ObterNomeArquivo later.
    NFSe->InfID.ID = NFSe->Numero;
    // Just ve100 leads to the old layout; any other version value is written as 1.1.
    if (VersaoNFSe == ve100)
        GerarXML_Infisc_v10();
    else
        GerarXML_Infisc_v11();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return SemAlertas();
}

// The verification code is characters 31 to 39 of the key; a shorter key is reported, not cut past its end.
void TNFSeW_Infisc::GerarChave()
{
    const std::string &chave = NFSe->ChaveNFSe;
    if (CountChars(chave) < 39)
        Gerador.wAlerta("", "cNFS-e", "ChaveNFSe", "Chave da NFS-e sem os caracteres 31 a 39");
    Campo(tcStr, "cNFS-e", 1, 9, 1, Caracteres(chave, 30, 9));
}

// Exactly 11 digits make a CPF, so "123.456.789-09" is written as 12345678909 under CPF. Any other
// length, an empty document included, goes out under CNPJ.
void TNFSeW_Infisc::GerarCpfCnpjTomador()
{
    // The digits decide and are written: a CPF typed with its dots is still a CPF.
    const std::string doc = Digitos(NFSe->Tomador.IdentificacaoTomador.CpfCnpj);
    if (doc.size() == 11)
        Campo(tcStr, "CPF", 1, 11, 1, doc);
    else
        Campo(tcStr, "CNPJ", 1, 14, 1, doc);
}

// Called near the end of the issuer group in both versions. The pointer doubles as a flag: a
// regime without a case leaves it null and the tag is left out, so a newly supported regime needs
// its own case here.
void TNFSeW_Infisc::GerarRegime()
{
    const char *regime = nullptr;
    switch (NFSe->RegimeEspecialTributacao)
    {
    case retMicroempresarioEmpresaPP: regime = "2"; break;
    // Both profit regimes share the code 3.
    case retLucroReal:
    case retLucroPresumido: regime = "3"; break;
    case retSimplesNacional: regime = "1"; break;
    default: break;
    }
    if (regime)
        Campo(tcStr, "regimeTrib", 1, 1, 1, regime);
}

// Both versions call this between the customer and the items. The works group depends on the
// global contract flag, compared in its converted text form, and the carrier group on the carrier
// having a document: a carrier with a name but no document is not written.
void TNFSeW_Infisc::GerarObraETransportadora()
{
    if (EmpreitadaGlobalToStr(NFSe->EmpreitadaGlobal) == "1")
        GerarConstrucaoCivil();
    if (!NFSe->Transportadora.xCpfCnpjTrans.empty())
        GerarTransportadora();
}

// Opens and closes the two outer groups and fixes the order of the sections between them.
// GerarValoresServico_v10 has to stay after GerarListaServicos_v10, since it writes the sums
// gathered there; called earlier it would write those of the previous run or none.
void TNFSeW_Infisc::GerarXML_Infisc_v10()
{
    TNFSe &n = *NFSe;
    // Drops the prefix that GerarXml has just set, so the groups and fields below go out without
    // one.
    Gerador.Prefixo.clear();
    Gerador.wGrupo("NFS-e");
    Gerador.wGrupo("infNFSe versao=\"1.00\"");
    GerarIdentificacaoRPS_v10();
    GerarPrestador_v10();
    GerarTomador_v10();
    GerarObraETransportadora();
    GerarListaServicos_v10();
    GerarValoresServico_v10();
    // The guard keeps an empty cobr group out of the XML.
    if (n.CondicaoPagamento.Parcelas.Count() > 0)
        GerarCondicaoPagamento_v10();
    // Trim serves the test alone: a text of blanks gives no group, but in any other text leading
    // blanks count towards the 100 characters that are kept. The cut is by character, so an
    // accented letter at the limit stays whole.
    if (!Trim(n.OutrasInformacoes).empty())
    {
        Gerador.wGrupo("Observacoes");
        Campo(tcStr, "xinf", 1, 100, 1, Caracteres(n.OutrasInformacoes, 0, 100));
        Gerador.wGrupo("/Observacoes");
    }
    Gerador.wGrupo("/infNFSe");
    Gerador.wGrupo("/NFS-e");
}

// The key is used twice: GerarChave writes its last nine characters as cNFS-e and refNF carries it
// in full. Unlike 1.1, this version also gives the nature of the operation and the city of the
// service.
void TNFSeW_Infisc::GerarIdentificacaoRPS_v10()
{
    TNFSe &n = *NFSe;
    Gerador.wGrupo("Id");
    GerarChave();
    Campo(tcStr, "natOp", 1, 50, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
    Campo(tcStr, "mod", 1, 2, 1, n.ModeloNFSe);
    Campo(tcStr, "serie", 1, 3, 1, n.SeriePrestacao);
    Campo(tcStr, "nNFS-e", 1, 9, 1, n.Numero);
    Campo(tcStr, "dEmi", 1, 10, 1, FormatDateTime("yyyy-mm-dd", n.DataEmissao));
    // In these formats nn stands for the minutes, since mm is the month, as in the date above.
    Campo(tcStr, "hEmi", 1, 10, 1, FormatDateTime("hh:nn", n.DataEmissao));
    Campo(tcStr, "tpNF", 1, 1, 1, "1");
    Campo(tcStr, "cMunFG", 1, 7, 1, n.Servico.CodigoMunicipio);
    Campo(tcStr, "refNF", 1, 39, 1, n.ChaveNFSe);
    Campo(tcStr, "tpEmis", 1, 1, 1, TipoEmissaoToStr(n.TipoEmissao));
    // A fixed value here; 1.1 has the tag cancelada instead, filled from the note.
    Campo(tcStr, "anulada", 1, 1, 1, "N");
    Gerador.wGrupo("/Id");
}

// The issuer's data comes from two places in the note: CNPJ and municipal registration from
// Prestador, names, address and contact from PrestadorServico. Both have to be filled for a
// complete group.
void TNFSeW_Infisc::GerarPrestador_v10()
{
    TNFSe &n = *NFSe;
    const auto &p = n.PrestadorServico;
    const auto &e = p.Endereco;
    Gerador.wGrupo("emit");
    Campo(tcStr, "CNPJ", 1, 14, 1, n.Prestador.Cnpj);
    Campo(tcStr, "xNome", 1, 100, 1, p.RazaoSocial);
    Campo(tcStr, "xFant", 1, 60, 1, p.NomeFantasia);
    Campo(tcStr, "IM", 1, 15, 1, n.Prestador.InscricaoMunicipal);
    Gerador.wGrupo("end");
    Campo(tcStr, "xLgr", 1, 100, 1, e.Endereco);
    Campo(tcStr, "nro", 1, 15, 1, e.Numero);
    Campo(tcStr, "xCpl", 1, 100, 1, e.Complemento);
    Campo(tcStr, "xBairro", 1, 100, 1, e.Bairro);
    Campo(tcStr, "cMun", 1, 7, 1, e.CodigoMunicipio);
    // The name goes without the state, which has its own UF tag below.
    Campo(tcStr, "xMun", 1, 60, 1, Cidade(e.CodigoMunicipio, false));
    Campo(tcStr, "UF", 1, 2, 1, e.UF);
    Campo(tcStr, "CEP", 1, 8, 1, e.CEP);
    Campo(tcInt, "cPais", 1, 100, 1, e.CodigoPais);
    Campo(tcStr, "xPais", 1, 100, 1, e.xPais);
    // In this version the telephone belongs inside the end group; 1.1 writes it after the group is
    // closed.
    Campo(tcStr, "fone", 1, 100, 1, p.Contato.Telefone);
    Gerador.wGrupo("/end");
    GerarRegime();
    Gerador.wGrupo("/emit");
}

// Differs from 1.1 in more than order: the country is fixed, the city name carries its state, and
// the place of taxation may follow as Praca.
void TNFSeW_Infisc::GerarTomador_v10()
{
    TNFSe &n = *NFSe;
    const auto &t = n.Tomador;
    const auto &e = t.Endereco;
    Gerador.wGrupo("TomS");
    GerarCpfCnpjTomador();
    Campo(tcStr, "xNome", 1, 100, 1, t.RazaoSocial);
    Gerador.wGrupo("ender");
    Campo(tcStr, "xLgr", 1, 100, 1, e.Endereco);
    Campo(tcStr, "nro", 1, 15, 1, e.Numero);
    Campo(tcStr, "xCpl", 1, 100, 1, e.Complemento);
    Campo(tcStr, "xBairro", 1, 100, 1, e.Bairro);
    Campo(tcStr, "cMun", 1, 7, 1, e.CodigoMunicipio);
    Campo(tcStr, "xMun", 1, 60, 1, Cidade(e.CodigoMunicipio, true));
    Campo(tcStr, "UF", 1, 2, 1, e.UF);
    Campo(tcStr, "CEP", 1, 8, 1, e.CEP);
    // The country is Brazil whatever the address says; 1.1 takes both country fields from the
    // address.
    Campo(tcStr, "cPais", 1, 4, 1, "1058");
    Campo(tcStr, "xPais", 1, 100, 1, "Brasil");
    Campo(tcStr, "fone", 1, 100, 1, t.Contato.Telefone);
    Gerador.wGrupo("/ender");
    Campo(tcStr, "xEmail", 1, 100, 1, t.Contato.Email);
    Campo(tcStr, "IM", 1, 15, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    // Zero means that no city of incidence was given, and Praca is then left out. Code 4303905
    // gets a fixed spelling with a hyphen, while the others get the table's "name/state" form.
    const int local = n.Servico.MunicipioIncidencia;
    if (local != 0)
        Campo(tcStr, "Praca", 1, 60, 1, local == 4303905 ? std::string("Campo Bom-RS") : Cidade(local, true));
    Gerador.wGrupo("/TomS");
}

// Writes one det group per item and adds up base and ISS on the way for GerarValoresServico_v10.
// Amounts come from the item itself, the service classification from the note's Servico.
void TNFSeW_Infisc::GerarListaServicos_v10()
{
    TNFSe &n = *NFSe;
    const auto &s = n.Servico;
    // The conditional binds more loosely than ||, so either sign of Simples Nacional, the regime
    // or the option, gives 1 and anything else 0. The 1.1 list tests the regime alone and the
    // other way round, so the two expressions can't be shared.
    const int ocorrenciaIss =
        n.RegimeEspecialTributacao == retSimplesNacional || n.OptanteSimplesNacional == snSim ? 1 : 0;
    // Without the reset, a second run on the same object would add its items to the sums of the
    // first.
    FdTotBCISS = Currency();
    FdTotISS = Currency();
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        Gerador.wGrupo("det");
        // The position is counted from 1, so the item at index 0 is written as 1.
        Campo(tcStr, "nItem", 1, 2, 1, std::to_string(i + 1));
        Gerador.wGrupo("serv");
        Campo(tcStr, "cServ", 1, 2, 1, item.CodServ);
        // Works on a copy, so the note's own description stays as it was. With "Consultoria" and
        // the list item 17.01 the field reads "Consultoria (Class.: 17.01)"; the suffix counts
        // towards the limit of 120.
        std::string descricao = item.Descricao;
        if (!s.ItemListaServico.empty())
            descricao += " (Class.: " + s.ItemListaServico + ")";
        Campo(tcStr, "xServ", 1, 120, 1, descricao);
        Campo(tcStr, "uTrib", 1, 6, 1, "UN");
        Campo(tcDe2, "qTrib", 1, 15, 1, item.Quantidade);
        Campo(tcDe3, "vUnit", 1, 15, 1, item.ValorUnitario);
        Campo(tcDe2, "vServ", 1, 15, 0, item.ValorServicos);
        Campo(tcDe2, "vDesc", 1, 15, 0, item.DescontoIncondicionado);
        Campo(tcDe2, "vBCISS", 1, 15, ocorrenciaIss, item.BaseCalculo);
        Campo(tcDe2, "pISS", 1, 15, ocorrenciaIss, item.Aliquota);
        Campo(tcDe2, "vISS", 1, 15, ocorrenciaIss, item.ValorIss);
        const Currency zero;
        // A withholding is written when its amount is above zero; at zero its tags are left out
        // altogether. INSS has an amount alone here, while the taxes below pair it with a text.
        if (item.ValorInss > zero)
            Campo(tcDe2, "vRetINSS", 1, 15, 1, item.ValorInss);
        if (item.ValorIr > zero)
        {
            Campo(tcStr, "xRetIRF", 1, 2, 1, "Retenção IRRF");
            Campo(tcDe2, "vRetIRF", 1, 15, 1, item.ValorIr);
        }
        if (item.ValorPis > zero)
        {
            Campo(tcStr, "xRetLei10833-PIS-PASEP", 1, 2, 1, "Retenção PIS");
            Campo(tcDe2, "vRetLei10833-PIS-PASEP", 1, 15, 1, item.ValorPis);
        }
        if (item.ValorCofins > zero)
        {
            Campo(tcStr, "xRetLei10833-COFINS", 1, 2, 1, "Retenção COFINS");
            Campo(tcDe2, "vRetLei10833-COFINS", 1, 15, 1, item.ValorCofins);
        }
        if (item.ValorCsll > zero)
        {
            Campo(tcStr, "xRetLei10833-CSLL", 1, 2, 1, "Retenção CSLL");
            Campo(tcDe2, "vRetLei10833-CSLL", 1, 15, 1, item.ValorCsll);
        }
        Gerador.wGrupo("/serv");
        // In this version the item's own amount decides on the group, not the note's IssRetido as
        // in 1.1.
        if (item.ValorISSST > zero)
        {
            Gerador.wGrupo("ISSST");
            Campo(tcDe2, "vISSST", 1, 15, 0, item.ValorISSST);
            Gerador.wGrupo("/ISSST");
        }
        Gerador.wGrupo("/det");
        // Adds each item, whether or not its ISS is withheld. Two items with bases of 100.00 and
        // 50.00 and ISS of 2.00 and 1.00 leave 150.00 and 3.00 for the totals.
        FdTotBCISS = FdTotBCISS + item.BaseCalculo;
        FdTotISS = FdTotISS + item.ValorIss;
    }
}

// Takes the amounts from the note's Valores, except vBCISS and vISS, which are the sums left by
// GerarListaServicos_v10. The note's totals are not checked against the items.
void TNFSeW_Infisc::GerarValoresServico_v10()
{
    const auto &v = NFSe->Servico.Valores;
    const Currency zero;
    Gerador.wGrupo("total");
    Campo(tcDe2, "vServ", 1, 15, 0, v.ValorServicos);
    Campo(tcDe2, "vDesc", 1, 15, 0, v.DescontoIncondicionado);
    Campo(tcDe2, "vtNF", 1, 15, 1, v.ValorLiquidoNfse);
    Campo(tcDe2, "vtLiq", 1, 15, 1, v.ValorLiquidoNfse);
    // Ret is opened if the five withholdings together exceed zero. A tax added to the table below
    // has to join this sum too, or the group would stay closed when that tax is the sole one
    // withheld.
    if (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > zero)
    {
        Gerador.wGrupo("Ret");
        // Each row ties a text and an amount to their two tags, and the row order is the order in
        // the XML. With IRRF at 15.00 and the rest at zero, Ret holds xRetIRF and vRetIRF and
        // nothing else.
        const struct
        {
            const char *texto, *tagTexto, *tagValor;
            Currency valor;
        } retencoes[] = {
            {"Retenção IRRF", "xRetIRF", "vRetIRF", v.ValorIr},
            {"Retenção PIS", "xRetLei10833-PIS-PASEP", "vRetLei10833-PIS-PASEP", v.ValorPis},
            {"Retenção COFINS", "xRetLei10833-COFINS", "vRetLei10833-COFINS", v.ValorCofins},
            {"Retenção CSLL", "xRetLei10833-CSLL", "vRetLei10833-CSLL", v.ValorCsll},
            {"Retenção INSS", "xRetINSS", "vRetINSS", v.ValorInss},
        };
        for (const auto &r : retencoes)
            if (r.valor > zero)
            {
                Campo(tcStr, r.tagTexto, 1, 2, 1, r.texto);
                Campo(tcDe2, r.tagValor, 1, 15, 1, r.valor);
            }
        Gerador.wGrupo("/Ret");
    }
    Gerador.wGrupo("ISS");
    Campo(tcDe2, "vBCISS", 1, 15, 0, FdTotBCISS);
    Campo(tcDe2, "vISS", 1, 15, 0, FdTotISS);
    Campo(tcDe2, "vSTISS", 1, 15, 0, v.ValorIssRetido);
    Gerador.wGrupo("/ISS");
    Gerador.wGrupo("/total");
}

// Relies on its caller to have checked that there are instalments; with none it would write an
// empty cobr group. nDup is the number stored in the instalment, not its position in the list.
void TNFSeW_Infisc::GerarCondicaoPagamento_v10()
{
    const auto &parcelas = NFSe->CondicaoPagamento.Parcelas;
    Gerador.wGrupo("cobr");
    for (size_t i = 0; i < parcelas.Count(); ++i)
    {
        const auto &p = parcelas.Items(i);
        Gerador.wGrupo("dup");
        Campo(tcStr, "nDup", 1, 9, 1, std::to_string(p.Parcela));
        Campo(tcDat, "dVenc", 1, 15, 1, p.DataVencimento, "Data de emissão");
        Campo(tcDe2, "vDup", 1, 15, 1, p.Valor);
        Campo(tcStr, "bBol", 1, 1, 1, "2");
        Gerador.wGrupo("/dup");
    }
    Gerador.wGrupo("/cobr");
}

// Reached through GerarObraETransportadora when the note is a global contract. The city name is
// looked up from the code and written without its state, which has a tag of its own.
void TNFSeW_Infisc::GerarConstrucaoCivil()
{
    const auto &c = NFSe->ConstrucaoCivil;
    Gerador.wGrupo("dadosDaObra");
    Campo(tcStr, "xLogObra", 1, 100, 1, c.LogradouroObra);
    Campo(tcStr, "xComplObra", 1, 100, 1, c.ComplementoObra);
    Campo(tcStr, "vNumeroObra", 1, 6, 1, c.NumeroObra);
    Campo(tcStr, "xBairroObra", 1, 100, 1, c.BairroObra);
    Campo(tcStr, "xCepObra", 1, 8, 1, c.CEPObra);
    Campo(tcStr, "cCidadeObra", 1, 7, 1, c.CodigoMunicipioObra);
    Campo(tcStr, "xCidadeObra", 1, 60, 1, Cidade(c.CodigoMunicipioObra, false));
    Campo(tcStr, "xUfObra", 1, 2, 1, c.UFObra);
    Campo(tcInt, "cPaisObra", 1, 100, 1, c.CodigoPaisObra);
    Campo(tcStr, "xPaisObra", 1, 100, 1, c.xPaisObra);
    // These four references pass 0 for ocorrencias, while the address fields above pass 1.
    Campo(tcStr, "numeroArt", 1, 12, 0, c.Art);
    Campo(tcStr, "numeroCei", 1, 12, 0, c.nCei);
    Campo(tcStr, "numeroProj", 1, 15, 0, c.nProj);
    Campo(tcStr, "numeroMatri", 1, 15, 0, c.nMatri);
    Gerador.wGrupo("/dadosDaObra");
}

// The city name is taken from the note as it stands, not looked up from cMunTrans as the addresses
// of issuer, customer and works do.
void TNFSeW_Infisc::GerarTransportadora()
{
    const auto &t = NFSe->Transportadora;
    Gerador.wGrupo("transportadora");
    Campo(tcStr, "xNomeTrans", 1, 100, 1, t.xNomeTrans);
    Campo(tcStr, "xCpfCnpjTrans", 1, 14, 1, t.xCpfCnpjTrans);
    Campo(tcStr, "xInscEstTrans", 1, 15, 1, t.xInscEstTrans);
    Campo(tcStr, "xPlacaTrans", 1, 7, 1, t.xPlacaTrans);
    Campo(tcStr, "xEndTrans", 1, 100, 1, t.xEndTrans);
    Campo(tcInt, "cMunTrans", 1, 7, 1, t.cMunTrans);
    Campo(tcStr, "xMunTrans", 1, 60, 1, t.xMunTrans);
    Campo(tcStr, "xUfTrans", 1, 2, 1, t.xUFTrans);
    Campo(tcInt, "cPaisTrans", 1, 4, 1, t.cPaisTrans);
    Campo(tcStr, "xPaisTrans", 1, 100, 1, t.xPaisTrans);
    // The conversion gives a text and the field is numeric, so it is turned back into a number; a
    // text that isn't one becomes 0.
    Campo(tcInt, "vTipoFreteTrans", 1, 1, 1, StrToIntDef(TipoFreteToStr(t.vTipoFreteTrans), 0));
    Gerador.wGrupo("/transportadora");
}

// Same frame as version 1.00, with the expenses placed between items and totals. Here too
// GerarValoresServico_v11 depends on the sums that GerarListaServicos_v11 has just gathered, so
// their order must hold.
void TNFSeW_Infisc::GerarXML_Infisc_v11()
{
    TNFSe &n = *NFSe;
    Gerador.Prefixo.clear();
    Gerador.wGrupo("NFS-e");
    Gerador.wGrupo("infNFSe versao=\"1.1\"");
    GerarIdentificacaoRPS_v11();
    GerarPrestador_v11();
    GerarTomador_v11();
    GerarObraETransportadora();
    GerarListaServicos_v11();
    // The group is left out when there are no expenses. Their total is a separate matter:
    // GerarValoresServico_v11 takes it from Valores and doesn't add up this list.
    if (n.Despesa.Count() > 0)
        GerarDespesasAdicionaisNaoTributaveis();
    GerarValoresServico_v11();
    if (n.CondicaoPagamento.Parcelas.Count() > 0)
        GerarCondicaoPagamento_v11();
    Campo(tcStr, "infAdicLT", 1, 100, 1, std::to_string(n.Servico.MunicipioIncidencia));
    const size_t tamanho = CountChars(n.OutrasInformacoes);
    for (size_t inicio = 0; inicio < tamanho; inicio += 250)
        Campo(tcStr, "infAdic", 1, 100, 1, Caracteres(n.OutrasInformacoes, inicio, 250));
    Gerador.wGrupo("/infNFSe");
    Gerador.wGrupo("/NFS-e");
}

// Compared with 1.00, the nature of the operation and the city of the service are gone, and
// cancellation and receipt stub are read from the note.
void TNFSeW_Infisc::GerarIdentificacaoRPS_v11()
{
    TNFSe &n = *NFSe;
    Gerador.wGrupo("Id");
    GerarChave();
    Campo(tcStr, "mod", 1, 2, 1, n.ModeloNFSe);
    Campo(tcStr, "serie", 1, 3, 1, n.SeriePrestacao);
    Campo(tcStr, "nNFS-e", 1, 9, 1, n.Numero);
    Campo(tcStr, "dEmi", 1, 10, 1, FormatDateTime("yyyy-mm-dd", n.DataEmissao));
    Campo(tcStr, "hEmi", 1, 10, 1, FormatDateTime("hh:nn", n.DataEmissao));
    Campo(tcStr, "tpNF", 1, 1, 1, "1");
    Campo(tcStr, "refNF", 1, 39, 1, n.ChaveNFSe);
    Campo(tcStr, "tpEmis", 1, 1, 1, TipoEmissaoToStr(n.TipoEmissao));
    Campo(tcStr, "cancelada", 1, 1, 1, SimNaoInFiscToStr(n.Cancelada));
    Campo(tcStr, "canhoto", 1, 1, 1, TCanhotoToStr(n.Canhoto));
    // Caxias do Sul takes neither the environment nor the form of issue.
    if (n.PrestadorServico.Endereco.CodigoMunicipio != "4308607")
    {
        // The three tags stand or fall together: an issuer city code equal to 4308607 leaves out
        // empreitadaGlobal as well, though the dadosDaObra group may still follow, as it has its
        // own test.
        Campo(tcStr, "ambienteEmi", 1, 1, 1, SimNaoToStr(n.Producao));
        Campo(tcStr, "formaEmi", 1, 1, 1, "2");
        Campo(tcStr, "empreitadaGlobal", 1, 1, 1, EmpreitadaGlobalToStr(n.EmpreitadaGlobal));
    }
    Gerador.wGrupo("/Id");
}

// As in 1.00, CNPJ and registrations come from Prestador and the rest from PrestadorServico. The
// e-mail and the state registration are added, the address complement is not written, and the
// telephone follows the closed address.
void TNFSeW_Infisc::GerarPrestador_v11()
{
    TNFSe &n = *NFSe;
    const auto &p = n.PrestadorServico;
    const auto &e = p.Endereco;
    Gerador.wGrupo("prest");
    Campo(tcStr, "CNPJ", 1, 14, 1, n.Prestador.Cnpj);
    Campo(tcStr, "xNome", 1, 100, 1, p.RazaoSocial);
    Campo(tcStr, "xFant", 1, 60, 1, p.NomeFantasia);
    Campo(tcStr, "IM", 1, 15, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "xEmail", 1, 50, 1, p.Contato.Email);
    Gerador.wGrupo("end");
    Campo(tcStr, "xLgr", 1, 100, 1, e.Endereco);
    Campo(tcStr, "nro", 1, 15, 1, e.Numero);
    Campo(tcStr, "xBairro", 1, 100, 1, e.Bairro);
    Campo(tcStr, "cMun", 1, 7, 1, e.CodigoMunicipio);
    Campo(tcStr, "xMun", 1, 60, 1, Cidade(e.CodigoMunicipio, false));
    Campo(tcStr, "UF", 1, 2, 1, e.UF);
    Campo(tcStr, "CEP", 1, 8, 1, e.CEP);
    Campo(tcInt, "cPais", 1, 100, 1, e.CodigoPais);
    Campo(tcStr, "xPais", 1, 100, 1, e.xPais);
    Gerador.wGrupo("/end");
    Campo(tcStr, "fone", 1, 100, 1, p.Contato.Telefone);
    Campo(tcStr, "IE", 1, 15, 1, n.Prestador.InscricaoEstadual);
    GerarRegime();
    Gerador.wGrupo("/prest");
}

// Here the country comes from the customer's address and the city name goes without its state,
// unlike in 1.00.
void TNFSeW_Infisc::GerarTomador_v11()
{
    const auto &t = NFSe->Tomador;
    const auto &e = t.Endereco;
    Gerador.wGrupo("TomS");
    GerarCpfCnpjTomador();
    Campo(tcStr, "xNome", 1, 100, 1, t.RazaoSocial);
    Gerador.wGrupo("ender");
    Campo(tcStr, "xLgr", 1, 100, 1, e.Endereco);
    Campo(tcStr, "nro", 1, 15, 1, e.Numero);
    Campo(tcStr, "xCpl", 1, 100, 1, e.Complemento);
    Campo(tcStr, "xBairro", 1, 100, 1, e.Bairro);
    Campo(tcStr, "cMun", 1, 7, 1, e.CodigoMunicipio);
    Campo(tcStr, "xMun", 1, 60, 1, Cidade(e.CodigoMunicipio, false));
    Campo(tcStr, "UF", 1, 2, 1, e.UF);
    Campo(tcStr, "CEP", 1, 8, 1, e.CEP);
    Campo(tcInt, "cPais", 1, 100, 1, e.CodigoPais);
    Campo(tcStr, "xPais", 1, 100, 1, e.xPais);
    Gerador.wGrupo("/ender");
    Campo(tcStr, "xEmail", 1, 100, 0, t.Contato.Email);
    Campo(tcStr, "IE", 1, 15, 1, t.IdentificacaoTomador.InscricaoEstadual);
    Campo(tcStr, "IM", 1, 15, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    Campo(tcStr, "fone", 1, 100, 0, t.Contato.Telefone);
    Gerador.wGrupo("/TomS");
}

// Writes the items and, when the ISS is not withheld, gathers its sums for
// GerarValoresServico_v11. Each tax carries its base and rate beside the amount, where 1.00 has a
// text.
void TNFSeW_Infisc::GerarListaServicos_v11()
{
    TNFSe &n = *NFSe;
    const auto &s = n.Servico;
    // One setting of the note rules all its items: stNormal writes the ISS fields and adds to the
    // sums, stRetencao writes the ISSST group instead, and any other value gives neither.
    // GerarValoresServico_v11 makes the same choice, so both must change together.
    const auto retido = s.Valores.IssRetido;
    // Looks at the regime alone; OptanteSimplesNacional has no say here, as it does in 1.00.
    const int ocorrenciaIss = n.RegimeEspecialTributacao != retSimplesNacional ? 1 : 0;
    const Currency zero;
    FdTotBCISS = Currency();
    FdTotISS = Currency();
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        Gerador.wGrupo("det");
        Campo(tcStr, "nItem", 1, 2, 1, std::to_string(i + 1));
        Gerador.wGrupo("serv");
        Campo(tcStr, "cServ", 1, 2, 1, item.CodServ);
        Campo(tcStr, "cLCServ", 1, 4, 1, item.CodLCServ);
        Campo(tcStr, "xServ", 1, 120, 1, item.Descricao);
        Campo(tcStr, "localTributacao", 1, 4, 1, std::to_string(s.MunicipioIncidencia));
        Campo(tcStr, "localVerifResServ", 1, 4, 1, "1");
        Campo(tcStr, "uTrib", 1, 6, 1, item.Unidade);
        Campo(tcDe2, "qTrib", 1, 15, 1, item.Quantidade);
        Campo(tcDe2, "vUnit", 1, 15, 1, item.ValorUnitario);
        Campo(tcDe2, "vServ", 1, 15, 0, item.ValorServicos);
        Campo(tcDe2, "vDesc", 1, 15, 0, item.DescontoIncondicionado);
        Campo(tcDe2, "vDed", 1, 15, 0, item.vDed);
        if (retido == stNormal)
        {
            Campo(tcDe2, "vBCISS", 1, 15, ocorrenciaIss, item.BaseCalculo);
            Campo(tcDe2, "pISS", 1, 15, ocorrenciaIss, item.Aliquota);
            Campo(tcDe2, "vISS", 1, 15, ocorrenciaIss, item.ValorIss);
            // Summed inside the branch, so with withheld ISS both fields stay at the zero set
            // above.
            FdTotBCISS = FdTotBCISS + item.BaseCalculo;
            FdTotISS = FdTotISS + item.ValorIss;
        }
        if (item.ValorInss > zero)
        {
            Campo(tcDe2, "vBCINSS", 1, 15, 1, item.vBCINSS);
            Campo(tcDe2, "pRetINSS", 1, 15, 1, item.pRetINSS);
            Campo(tcDe2, "vRetINSS", 1, 15, 1, item.ValorInss);
        }
        // vRed sits between INSS and the other withholdings in the output, which is why INSS is
        // written on its own and is not a row of the table.
        Campo(tcDe2, "vRed", 1, 15, 0, item.vRed);
        // Each row holds three tags and their values in the same order: base, rate, amount. The
        // amount alone decides: with ValorIr at 15.00, vBCRetIR at 1000.00 and pRetIR at 1.50 all
        // three tags appear, and with ValorIr at zero none does, even if a base is filled in.
        const struct
        {
            const char *base, *aliquota, *valorTag;
            Currency vBase, pAliquota, valor;
        } retencoes[] = {
            {"vBCRetIR", "pRetIR", "vRetIR", item.vBCRetIR, item.pRetIR, item.ValorIr},
            {"vBCCOFINS", "pRetCOFINS", "vRetCOFINS", item.vBCCOFINS, item.pRetCOFINS, item.ValorCofins},
            {"vBCCSLL", "pRetCSLL", "vRetCSLL", item.vBCCSLL, item.pRetCSLL, item.ValorCsll},
            {"vBCPISPASEP", "pRetPISPASEP", "vRetPISPASEP", item.vBCPISPASEP, item.pRetPISPASEP, item.ValorPis},
        };
        for (const auto &r : retencoes)
            if (r.valor > zero)
            {
                Campo(tcDe2, r.base, 1, 15, 1, r.vBase);
                Campo(tcDe2, r.aliquota, 1, 15, 1, r.pAliquota);
                Campo(tcDe2, r.valorTag, 1, 15, 1, r.valor);
            }
        Gerador.wGrupo("/serv");
        if (retido == stRetencao)
        {
            Gerador.wGrupo("ISSST");
            // The base of the withheld tax is the item's full service amount, not its BaseCalculo.
            Campo(tcDe2, "vBCST", 1, 15, 1, item.ValorServicos);
            Campo(tcDe2, "pISSST", 1, 15, 1, item.AlicotaISSST);
            Campo(tcDe2, "vISSST", 1, 15, 1, item.ValorISSST);
            Gerador.wGrupo("/ISSST");
        }
        Gerador.wGrupo("/det");
    }
}

// Called when the note has at least one expense, so the outer group is never empty. The item
// number is the one stored in the expense, not the loop position.
void TNFSeW_Infisc::GerarDespesasAdicionaisNaoTributaveis()
{
    const auto &despesas = NFSe->Despesa;
    Gerador.wGrupo("despesas");
    for (size_t i = 0; i < despesas.Count(); ++i)
    {
        const auto &d = despesas.Items(i);
        Gerador.wGrupo("despesa");
        Campo(tcStr, "nItemDesp", 1, 100, 1, d.nItemDesp);
        Campo(tcStr, "xDesp", 1, 100, 1, d.xDesp);
        Campo(tcDat, "dDesp", 1, 15, 1, d.dDesp, "Data de emissão");
        Campo(tcDe2, "vDesp", 1, 15, 1, d.vDesp);
        Gerador.wGrupo("/despesa");
    }
    Gerador.wGrupo("/despesas");
}

// Gross and net are kept apart: vtNF is the amount of the services and vtLiq the net amount, where
// 1.00 writes the net amount in both.
void TNFSeW_Infisc::GerarValoresServico_v11()
{
    TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const Currency zero;
    Gerador.wGrupo("total");
    Campo(tcDe2, "vServ", 1, 15, 0, v.ValorServicos);
    Campo(tcDe2, "vDesc", 1, 15, 0, v.DescontoIncondicionado);
    Campo(tcDe2, "vtNF", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "vtLiq", 1, 15, 1, v.ValorLiquidoNfse);
    if (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > zero)
    {
        Gerador.wGrupo("Ret");
        Campo(tcDe2, "vRetIR", 1, 15, 0, v.ValorIr);
        Campo(tcDe2, "vRetPISPASEP", 1, 15, 0, v.ValorPis);
        Campo(tcDe2, "vRetCOFINS", 1, 15, 0, v.ValorCofins);
        Campo(tcDe2, "vRetCSLL", 1, 15, 0, v.ValorCsll);
        Campo(tcDe2, "vRetINSS", 1, 15, 1, v.ValorInss);
        Gerador.wGrupo("/Ret");
    }
    // Written when there are instalments, but the value is the note's net amount and not the sum
    // of the instalments.
    if (n.CondicaoPagamento.Parcelas.Count() > 0)
        Campo(tcDe2, "vtLiqFaturas", 1, 15, 1, v.ValorLiquidoNfse);
    if (v.ValorDespesasNaoTributaveis > zero)
        Campo(tcDe2, "vtDespesas", 1, 15, 1, v.ValorDespesasNaoTributaveis);
    // The ISS group has two forms. Withheld tax is given by the note's service amount and
    // ValorIssRetido; normal tax by the sums of the items, which are filled for stNormal alone.
    // Any other setting leaves the group out.
    if (v.IssRetido == stRetencao)
    {
        Gerador.wGrupo("ISS");
        Campo(tcDe2, "vBCSTISS", 1, 15, 1, v.ValorServicos);
        Campo(tcDe2, "vSTISS", 1, 15, 1, v.ValorIssRetido);
        Gerador.wGrupo("/ISS");
    }
    else if (v.IssRetido == stNormal)
    {
        Gerador.wGrupo("ISS");
        Campo(tcDe2, "vBCISS", 1, 15, 0, FdTotBCISS);
        Campo(tcDe2, "vISS", 1, 15, 0, FdTotISS);
        Gerador.wGrupo("/ISS");
    }
    Gerador.wGrupo("/total");
}

// Each instalment has both its position, counted from 1, and its own number: a list holding just
// instalment 3 gives nItem 1 and nFat 3.
void TNFSeW_Infisc::GerarCondicaoPagamento_v11()
{
    const auto &parcelas = NFSe->CondicaoPagamento.Parcelas;
    Gerador.wGrupo("faturas");
    for (size_t i = 0; i < parcelas.Count(); ++i)
    {
        const auto &p = parcelas.Items(i);
        Gerador.wGrupo("fat");
        Campo(tcStr, "nItem", 1, 15, 1, std::to_string(i + 1));
        Campo(tcStr, "nFat", 1, 15, 1, std::to_string(p.Parcela));
        Campo(tcDat, "dVenc", 1, 15, 1, p.DataVencimento, "Data de emissão");
        Campo(tcDe2, "vFat", 1, 15, 1, p.Valor);
        Gerador.wGrupo("/fat");
    }
    Gerador.wGrupo("/faturas");
}

} // namespace

// The class is local to this source file, so this function is the way to get one from outside. The
// caller owns the writer; AOwner is handed to the base constructor.
std::unique_ptr<TNFSeWClass> CriarNFSeW_Infisc(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Infisc>(AOwner);
}
