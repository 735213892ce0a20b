// The Infisc RPS writer in its two versions: document order, the codes it derives, the running ISS totals, the
// optional groups, data that would cut past a text's end, and a round trip through the Infisc reader.
#include <gtest/gtest.h>

#include <vector>

#include "base/DateTime.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// A 39-character access key: characters 31 to 39 are "123456789".
const char *const kChave = "431490211222333000181550010000123456789";

// An RPS from a Porto Alegre workshop to a company of the same city: two services.
void Preencher(TNFSe &n)
{
    // The letters matter: InfID.ID is expected to keep "NF-77" whole, while the file name is
    // expected to be built from "77" alone.
    n.Numero = "NF-77";
    n.SeriePrestacao = "1";
    n.ChaveNFSe = kChave;
    // Date and time are separate day counts that are added together. The 40 seconds are there on
    // purpose: hEmi is expected as "09:05", so a writer that rounded to the nearest minute would
    // give "09:06" and fail.
    n.DataEmissao = TDateTime{EncodeDate(2024, 3, 15).fValue + EncodeTime(9, 5, 40, 0).fValue};
    n.RegimeEspecialTributacao = retNenhum;
    n.OptanteSimplesNacional = snNao;
    n.Prestador.Cnpj = "11222333000181";
    n.Prestador.InscricaoMunicipal = "12345";
    n.Prestador.InscricaoEstadual = "0961234567";
    auto &p = n.PrestadorServico;
    p.RazaoSocial = "OFICINA DO ZE LTDA";
    p.NomeFantasia = "OFICINA DO ZE";
    p.Endereco.Endereco = "Rua da Praia";
    p.Endereco.Numero = "100";
    p.Endereco.Complemento = "Sala 2";
    p.Endereco.Bairro = "Centro";
    p.Endereco.CodigoMunicipio = "4314902";
    p.Endereco.UF = "RS";
    p.Endereco.CEP = "90010000";
    p.Endereco.CodigoPais = 1058;
    p.Endereco.xPais = "Brasil";
    p.Contato.Telefone = "5133334444";
    p.Contato.Email = "ze@oficina.com.br";
    auto &t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = "44555666000177";
    t.IdentificacaoTomador.InscricaoMunicipal = "98765";
    t.IdentificacaoTomador.InscricaoEstadual = "0967654321";
    t.RazaoSocial = "TRANSPORTES SUL LTDA";
    t.Endereco.Endereco = "Avenida Ipiranga";
    t.Endereco.Numero = "2000";
    t.Endereco.Complemento = "Fundos";
    t.Endereco.Bairro = "Azenha";
    t.Endereco.CodigoMunicipio = "4314902";
    t.Endereco.UF = "RS";
    t.Endereco.CEP = "90160000";
    t.Endereco.CodigoPais = 1058;
    t.Endereco.xPais = "Brasil";
    t.Contato.Telefone = "5132221111";
    t.Contato.Email = "compras@sul.com.br";
    auto &s = n.Servico;
    s.CodigoMunicipio = "4314902";
    s.MunicipioIncidencia = 4314902;
    s.ItemListaServico = "14.01";
    // Must stay equal to the sum of the two items below, 100 + 250.50, because several tests
    // expect 350.50 both from this field and from the summed items.
    s.Valores.ValorServicos = Currency::fromText("350.50");
    s.Valores.ValorLiquidoNfse = Currency::fromText("350.50");
    s.Valores.IssRetido = stNormal;
    // Each row is kept consistent by hand. For the second, 2 x 125.25 = 250.50, and 5% of that is
    // 12.525, entered as 12.53. The ISS values add up to 17.53, the total the tests look for, so
    // changing a row means changing those expectations too.
    const struct
    {
        const char *descricao, *quantidade, *unitario, *base, *iss;
        double aliquota;
    } itens[] = {{"Troca de oleo", "1", "100", "100", "5", 5}, {"Alinhamento", "2", "125.25", "250.50", "12.53", 5}};
    for (const auto &d : itens)
    {
        // The reference is needed: with a plain auto the fields would be set on a copy, and the
        // item in the list would stay empty.
        auto &i = s.ItemServico.New();
        i.CodServ = "14";
        i.CodLCServ = "1401";
        i.Descricao = d.descricao;
        i.Quantidade = Currency::fromText(d.quantidade);
        i.ValorUnitario = Currency::fromText(d.unitario);
        i.ValorServicos = Currency::fromText(d.base);
        i.BaseCalculo = Currency::fromText(d.base);
        i.ValorIss = Currency::fromText(d.iss);
        i.Aliquota = d.aliquota;
    }
}

// Bundles a document with the writer bound to it. Tests change nfse after construction and before
// Gerar(), and the writer sees those changes because it reads this same object when it generates.
struct Escrita
{
    TNFSe nfse;
    // Members are initialised in declaration order, so nfse has to stay above this line; otherwise
    // the writer would be handed an object not yet constructed.
    TNFSeW escritor{nfse};

    // With preenchida false the document keeps its default values, which is how the tests get a
    // document with no key and no items.
    explicit Escrita(TVersaoNFSe versao, bool preenchida = true)
    {
        if (preenchida)
            Preencher(nfse);
        escritor.SetLayOutXML(loInfisc);
        // Taken as a reference so that the settings below land on the writer that Gerar() will
        // run, not on a copy.
        auto &w = escritor.NFSeWClass();
        // Any version other than ve100 is paired with proInfiscv11, so ve200 runs through the same
        // provider as ve110.
        w.Provedor = versao == ve100 ? proInfisc : proInfiscv11;
        w.VersaoNFSe = versao;
        w.QuebradeLinha = "\n";
    }
    // False does not mean that no document was produced. The tests get false when alerts were
    // raised and still read a complete XML from Xml().
    bool Gerar() { return escritor.GerarXml(); }
    // Returns a reference into the writer, so it must not outlive this Escrita, and a caller who
    // needs the text of one run after another Gerar() has to copy it first.
    const std::string &Xml() { return escritor.NFSeWClass().Gerador.ArquivoFormatoXML; }
    std::string Alertas() { return escritor.NFSeWClass().Gerador.ListaDeAlertas.Text(); }
};

// Plain case-sensitive substring search. Callers put the angle brackets in trecho when they mean a
// tag: "<ISS>" does not match inside "<ISSST>", while a bare "Ret" matches any tag or text
// containing it.
bool Tem(const std::string &xml, const std::string &trecho)
{
    return xml.find(trecho) != std::string::npos;
}

size_t Vezes(const std::string &xml, const std::string &trecho)
{
    size_t n = 0;
    // Resuming at p + 1 rather than after the match also counts overlapping hits, and it
    // guarantees progress.
    for (size_t p = xml.find(trecho); p != std::string::npos; p = xml.find(trecho, p + 1))
        ++n;
    return n;
}

// The text of the first element tag inside the first group grupo (the whole document when grupo is empty).
std::string Valor(const std::string &xml, const std::string &tag, const std::string &grupo = {})
{
    size_t ini = 0, fim = xml.size();
    if (!grupo.empty())
    {
        // The brackets make the group name exact, so "end" finds the issuer's address and never
        // stops at "<ender>", the customer's.
        ini = xml.find("<" + grupo + ">");
        fim = xml.find("</" + grupo + ">");
        if (ini == std::string::npos || fim == std::string::npos)
            return "<sem grupo>";
    }
    // An element written in the short form, such as <CNPJ/>, does not contain this text and is
    // reported as absent. Tests that expect an empty element therefore search for the short form
    // with Tem. The two markers returned on failure hold a raw "<", which escaped content cannot
    // contain, so they can't be mistaken for a value.
    const std::string abre = "<" + tag + ">";
    const size_t p = xml.find(abre, ini);
    // The search runs on to the end of the document, so a tag found beyond the group's end belongs
    // to something else and counts as absent.
    if (p == std::string::npos || p > fim)
        return "<ausente>";
    const size_t q = xml.find("</" + tag + ">", p);
    // The length is the distance between the tags less the opening tag. With <vISS>5.00</vISS> at
    // p = 10, the closing tag is at q = 20 and 20 - 10 - 6 leaves the 4 characters of "5.00".
    return xml.substr(p + abre.size(), q - p - abre.size());
}

// Fails unless the pieces appear in this order.
void EmOrdem(const std::string &xml, const std::vector<std::string> &pecas)
{
    size_t pos = 0;
    for (const auto &p : pecas)
    {
        const size_t achado = xml.find(p, pos);
        // ASSERT_NE returns from this helper only, which is why it has to be void. The calling
        // test records the failure and carries on with its next line.
        ASSERT_NE(achado, std::string::npos) << p << " fora de ordem em " << xml;
        // Moving past the match means that a piece listed twice must occur twice: the two "<det>"
        // entries in the lists below need two separate items.
        pos = achado + p.size();
    }
}

TEST(pnfsNFSeWInfisc, Versao100OrdemDoDocumento)
{
    Escrita e(ve100);
    // The instalment and the extra information are added because their groups, <cobr> and
    // <Observacoes>, are left out without them and the order list below names both.
    auto &par = e.nfse.CondicaoPagamento.Parcelas.New();
    par.Parcela = 1;
    par.DataVencimento = EncodeDate(2024, 4, 15);
    par.Valor = Currency::fromText("350.50");
    e.nfse.OutrasInformacoes = "Garantia de 90 dias";
    e.Gerar();
    const std::string &x = e.Xml();
    // rfind limited to position 0 tests only the start of the string, so this is a "starts with"
    // check that does not scan the document.
    EXPECT_EQ(x.rfind("<NFS-e><infNFSe versao=\"1.00\"><Id>", 0), 0u) << x;
    EmOrdem(x, {"<Id>",
                "<cNFS-e>",
                "<natOp>",
                "<mod>",
                "<serie>",
                "<nNFS-e>",
                "<dEmi>",
                "<hEmi>",
                "<tpNF>",
                "<cMunFG>",
                "<refNF>",
                "<tpEmis>",
                "<anulada>",
                "</Id>",
                "<emit>",
                "</emit>",
                "<TomS>",
                "</TomS>",
                "<det>",
                "</det>",
                "<det>",
                "</det>",
                "<total>",
                "</total>",
                "<cobr>",
                "</cobr>",
                "<Observacoes>",
                "</Observacoes>",
                "</infNFSe></NFS-e>"});
    EXPECT_FALSE(Tem(x, "<prest>"));
    EXPECT_EQ(Valor(x, "cNFS-e"), "123456789");
    EXPECT_EQ(Valor(x, "dEmi"), "2024-03-15");
    EXPECT_EQ(Valor(x, "hEmi"), "09:05");
    EXPECT_EQ(Valor(x, "refNF"), kChave);
    EXPECT_EQ(Valor(x, "anulada"), "N");
    // Version 1.00 writes the city in two forms: bare in the issuer's <end>, and followed by the
    // state in the customer's <ender>.
    EXPECT_EQ(Valor(x, "xMun", "end"), "Porto Alegre");
    EXPECT_EQ(Valor(x, "xMun", "ender"), "Porto Alegre/RS");
    EXPECT_EQ(Valor(x, "cPais", "ender"), "1058");
    // Version 1.00 appends the service classification to the description; 1.1 leaves the
    // description as it was given. Unit prices differ as well, with three decimals here and two in
    // 1.1.
    EXPECT_EQ(Valor(x, "xServ"), "Troca de oleo (Class.: 14.01)");
    EXPECT_EQ(Valor(x, "vUnit"), "100.000");
    EXPECT_EQ(Valor(x, "xinf"), "Garantia de 90 dias");
    // The fixture never sets InfID.ID. Generating fills it in on the document itself, so this can
    // be checked only after Gerar().
    EXPECT_EQ(e.nfse.InfID.ID, "NF-77");
    EXPECT_EQ(e.escritor.NFSeWClass().ObterNomeArquivo(), "77.xml");
}

TEST(pnfsNFSeWInfisc, Versao11OrdemDoDocumento)
{
    // ve200 shares the 1.1 layout and even announces itself as versao="1.1", so both versions must
    // pass the same list.
    for (TVersaoNFSe versao : {ve110, ve200})
    {
        Escrita e(versao);
        auto &d = e.nfse.Despesa.New();
        d.nItemDesp = "1";
        d.xDesp = "Pedagio";
        d.dDesp = EncodeDate(2024, 3, 14);
        d.vDesp = Currency::fromText("12.40");
        auto &par = e.nfse.CondicaoPagamento.Parcelas.New();
        // The number 3 on a single instalment separates two fields that would otherwise look
        // alike: nItem is the position in the list (1) and nFat is the instalment's own number
        // (3).
        par.Parcela = 3;
        par.DataVencimento = EncodeDate(2024, 4, 15);
        par.Valor = Currency::fromText("350.50");
        e.nfse.OutrasInformacoes = "Garantia";
        e.Gerar();
        const std::string &x = e.Xml();
        EXPECT_EQ(x.rfind("<NFS-e><infNFSe versao=\"1.1\"><Id>", 0), 0u) << x;
        EmOrdem(x, {"<cNFS-e>",
                    "<mod>",
                    "<serie>",
                    "<nNFS-e>",
                    "<dEmi>",
                    "<hEmi>",
                    "<tpNF>",
                    "<refNF>",
                    "<tpEmis>",
                    "<cancelada>",
                    "<canhoto>",
                    "<ambienteEmi>",
                    "<formaEmi>",
                    "<empreitadaGlobal>",
                    "</Id>",
                    "<prest>",
                    "<xEmail>",
                    "<end>",
                    "</end>",
                    "<fone>",
                    "<IE>",
                    "</prest>",
                    "<TomS>",
                    "</ender>",
                    "<xEmail>",
                    "<IE>",
                    "<IM>",
                    "<fone>",
                    "</TomS>",
                    "<det>",
                    "<det>",
                    "<despesas>",
                    "<despesa>",
                    "<dDesp>2024-03-14</dDesp>",
                    "</despesas>",
                    "<total>",
                    "<vtLiqFaturas>",
                    "</total>",
                    "<faturas>",
                    "<fat><nItem>1</nItem><nFat>3</nFat><dVenc>2024-04-15</dVenc>",
                    "</faturas>",
                    "<infAdicLT>4314902</infAdicLT>",
                    "<infAdic>Garantia</infAdic>",
                    "</infNFSe></NFS-e>"});
        // Version 1.00 tags that must not leak into this layout, where <prest> takes the place of
        // <emit> and <cancelada> that of <anulada>.
        EXPECT_FALSE(Tem(x, "<emit>"));
        EXPECT_FALSE(Tem(x, "<natOp>"));
        EXPECT_FALSE(Tem(x, "<cMunFG>"));
        EXPECT_FALSE(Tem(x, "<anulada>"));
        EXPECT_FALSE(Tem(x, "<Praca>"));
        EXPECT_EQ(Valor(x, "ambienteEmi"), "1");
        EXPECT_EQ(Valor(x, "xMun", "ender"), "Porto Alegre");
        EXPECT_EQ(Valor(x, "vUnit"), "100.00");
        EXPECT_EQ(Valor(x, "xServ"), "Troca de oleo");
        EXPECT_EQ(Valor(x, "vtNF"), "350.50");
    }
}

TEST(pnfsNFSeWInfisc, CodigoDoRegime)
{
    const struct
    {
        TnfseRegimeEspecialTributacao regime;
        // A null codigo means that <regimeTrib> must be missing altogether, not written empty.
        // Both profit-based regimes, retLucroReal and retLucroPresumido, share code 3.
        const char *codigo;
    } casos[] = {
        {retMicroempresarioEmpresaPP, "2"},
        {retLucroReal, "3"},
        {retLucroPresumido, "3"},
        {retSimplesNacional, "1"},
        {retNenhum, nullptr},
        {retMicroempresaMunicipal, nullptr},
        {retCooperativa, nullptr},
        {retMicroempresarioIndividual, nullptr},
    };
    for (TVersaoNFSe versao : {ve100, ve110})
        for (const auto &c : casos)
        {
            Escrita e(versao);
            e.nfse.RegimeEspecialTributacao = c.regime;
            e.Gerar();
            // The issuer's group changes its name with the version, but in both of them regimeTrib
            // is expected as the last element before the closing tag.
            const std::string grupo = versao == ve100 ? "emit" : "prest";
            if (c.codigo)
            {
                EXPECT_EQ(Valor(e.Xml(), "regimeTrib", grupo), c.codigo) << int(c.regime);
                EXPECT_TRUE(Tem(e.Xml(), "</regimeTrib></" + grupo + ">"));
            }
            else
                EXPECT_FALSE(Tem(e.Xml(), "<regimeTrib>")) << int(c.regime);
        }
}

TEST(pnfsNFSeWInfisc, CpfOuCnpjPelosDigitos)
{
    const struct
    {
        // The choice depends on the number of digits once punctuation is removed: 11 give CPF and
        // anything else gives CNPJ. The masked "123.456.789-09" is 14 characters long, the same as
        // a bare CNPJ, so counting characters would pick the wrong tag. Ten digits and an empty
        // text both fall to CNPJ.
        const char *documento, *tag, *escrito;
    } casos[] = {
        {"12345678909", "CPF", "12345678909"},        {"123.456.789-09", "CPF", "12345678909"},
        {"11222333000181", "CNPJ", "11222333000181"}, {"11.222.333/0001-81", "CNPJ", "11222333000181"},
        {"1234567890", "CNPJ", "1234567890"},         {"", "CNPJ", ""},
    };
    for (TVersaoNFSe versao : {ve100, ve110})
        for (const auto &c : casos)
        {
            Escrita e(versao);
            e.nfse.Tomador.IdentificacaoTomador.CpfCnpj = c.documento;
            e.Gerar();
            const std::string outra = std::string(c.tag) == "CPF" ? "CNPJ" : "CPF";
            if (*c.documento)
                EXPECT_EQ(Valor(e.Xml(), c.tag, "TomS"), c.escrito) << c.documento;
            else
            {
                // An empty document still gets its tag, in the short form that Valor can't see,
                // and an alert naming CNPJ.
                EXPECT_TRUE(Tem(e.Xml(), "<TomS><CNPJ/>")) << e.Xml();
                EXPECT_TRUE(Tem(e.Alertas(), "CNPJ")) << e.Alertas();
            }
            EXPECT_EQ(Valor(e.Xml(), outra, "TomS"), "<ausente>") << c.documento;
        }
}

// Items: 100.00 + 250.50 of base and 5.00 + 12.53 of ISS.
TEST(pnfsNFSeWInfisc, TotaisDeIssSomamOsItens)
{
    for (TVersaoNFSe versao : {ve100, ve110})
    {
        Escrita e(versao);
        // The retained amount is set while IssRetido stays stNormal. Version 1.00 writes it in the
        // totals regardless, whereas 1.1 leaves vSTISS out.
        e.nfse.Servico.Valores.ValorIssRetido = Currency::fromText("7");
        e.Gerar();
        EXPECT_EQ(Valor(e.Xml(), "vBCISS", "ISS"), "350.50") << e.Xml();
        EXPECT_EQ(Valor(e.Xml(), "vISS", "ISS"), "17.53");
        EXPECT_EQ(Valor(e.Xml(), "vSTISS", "ISS"), versao == ve100 ? "7.00" : "<ausente>");
        // A second run on the same writer starts the sums again.
        e.Gerar();
        // If the sums were carried over from the first run, this would read 701.00.
        EXPECT_EQ(Valor(e.Xml(), "vBCISS", "ISS"), "350.50");
    }
}

TEST(pnfsNFSeWInfisc, Versao11IssRetidoOuSubstituido)
{
    Escrita e(ve110);
    e.nfse.Servico.Valores.IssRetido = stRetencao;
    e.nfse.Servico.Valores.ValorIssRetido = Currency::fromText("17.53");
    // Only the first item gets substitution values, yet two <ISSST> groups are expected below:
    // under stRetencao version 1.1 writes the group for each item, in place of the item's normal
    // ISS fields.
    auto &item = e.nfse.Servico.ItemServico.Items(0);
    item.AlicotaISSST = Currency::fromText("5");
    item.ValorISSST = Currency::fromText("5");
    e.Gerar();
    const std::string &x = e.Xml();
    EXPECT_EQ(Vezes(x, "<ISSST>"), 2u);
    EXPECT_TRUE(Tem(x, "</serv><ISSST><vBCST>100.00</vBCST><pISSST>5.00</pISSST><vISSST>5.00</vISSST></ISSST>")) << x;
    EXPECT_FALSE(Tem(x, "<pISS>"));
    // In this mode the base of 100 + 250.50 moves from vBCISS to vBCSTISS, so exactly one of the
    // two may appear.
    EXPECT_EQ(Valor(x, "vBCSTISS", "ISS"), "350.50");
    EXPECT_EQ(Valor(x, "vSTISS", "ISS"), "17.53");
    EXPECT_FALSE(Tem(x, "<vBCISS>"));

    Escrita s(ve110);
    // With stSubstituicao neither form is written: no <ISS> group in the totals and no <ISSST> on
    // the items.
    s.nfse.Servico.Valores.IssRetido = stSubstituicao;
    s.Gerar();
    EXPECT_FALSE(Tem(s.Xml(), "<ISS>"));
    EXPECT_FALSE(Tem(s.Xml(), "<ISSST>"));
    EXPECT_FALSE(Tem(s.Xml(), "<vBCISS>"));
}

// Zero ISS values are written only where the issuer's regime needs them.
TEST(pnfsNFSeWInfisc, IssDoItemConformeORegime)
{
    const struct
    {
        TVersaoNFSe versao;
        TnfseRegimeEspecialTributacao regime;
        TnfseSimNao optante;
        // The versions work in opposite directions. In 1.00 zeros appear when either the regime or
        // the optante flag says Simples Nacional, and are dropped otherwise. In 1.1 they are
        // dropped for the Simples Nacional case and written for an issuer with no special regime.
        bool escreve;
    } casos[] = {
        {ve100, retSimplesNacional, snNao, true},  {ve100, retNenhum, snSim, true}, {ve100, retNenhum, snNao, false},
        {ve110, retSimplesNacional, snSim, false}, {ve110, retNenhum, snNao, true},
    };
    for (const auto &c : casos)
    {
        Escrita e(c.versao);
        e.nfse.RegimeEspecialTributacao = c.regime;
        e.nfse.OptanteSimplesNacional = c.optante;
        // The fixture's items carry positive values, which would be written whatever the regime,
        // so they are cleared first to leave the regime as the deciding factor.
        for (size_t i = 0; i < e.nfse.Servico.ItemServico.Count(); ++i)
        {
            auto &item = e.nfse.Servico.ItemServico.Items(i);
            item.BaseCalculo = Currency();
            item.ValorIss = Currency();
            item.Aliquota = 0;
        }
        e.Gerar();
        const std::string esperado = c.escreve ? "0.00" : "<ausente>";
        EXPECT_EQ(Valor(e.Xml(), "vBCISS", "serv"), esperado) << int(c.versao) << " " << int(c.regime);
        EXPECT_EQ(Valor(e.Xml(), "pISS", "serv"), esperado);
        EXPECT_EQ(Valor(e.Xml(), "vISS", "serv"), esperado);
    }
}

TEST(pnfsNFSeWInfisc, RetencoesSoQuandoPositivas)
{
    Escrita e(ve100);
    e.Gerar();
    // One search for "Ret" covers the item fields, their fixed texts and the <Ret> group of the
    // totals, because no text in the fixture contains those letters in that case.
    EXPECT_FALSE(Tem(e.Xml(), "Ret")) << e.Xml();
    EXPECT_TRUE(e.Alertas().empty()) << e.Alertas();

    Escrita r(ve100);
    // The last item is used so that its closing </det> is directly followed by <total>, which the
    // ISSST check below relies on.
    auto &item = r.nfse.Servico.ItemServico.Items(1);
    item.ValorIr = Currency::fromText("3.75");
    item.ValorISSST = Currency::fromText("2.5");
    r.nfse.Servico.Valores.ValorInss = Currency::fromText("11");
    r.Gerar();
    const std::string &x = r.Xml();
    EXPECT_EQ(Vezes(x, "<vRetIRF>3.75</vRetIRF>"), 1u);
    // The generator drops accents by default.
    EXPECT_TRUE(Tem(x, "<xRetIRF>Retencao IRRF</xRetIRF>"));
    EXPECT_TRUE(Tem(x, "</serv><ISSST><vISSST>2.50</vISSST></ISSST></det><total>")) << x;
    // Unlike 1.1 under stRetencao, version 1.00 writes the group just for the item with a positive
    // value.
    EXPECT_EQ(Vezes(x, "<ISSST>"), 1u);
    EXPECT_FALSE(Tem(x, "PIS-PASEP"));
    EXPECT_FALSE(Tem(x, "COFINS"));
    // The INSS in the totals comes from Servico.Valores; no item carries one here.
    EXPECT_TRUE(Tem(x, "<Ret><xRetINSS>Retencao INSS</xRetINSS><vRetINSS>11.00</vRetINSS></Ret>")) << x;
    // The fixed retention texts exceed their declared size of 2.
    EXPECT_TRUE(Tem(r.Alertas(), "Tamanho maior que o máximo permitido")) << r.Alertas();
    // The oversized texts were written whole, as the checks above show, and the alert alone is
    // enough to make the result false.
    EXPECT_FALSE(r.Gerar());

    Escrita v(ve110);
    auto &i11 = v.nfse.Servico.ItemServico.Items(0);
    i11.ValorInss = Currency::fromText("1.10");
    i11.vBCINSS = Currency::fromText("100");
    i11.pRetINSS = Currency::fromText("1.1");
    v.nfse.Servico.Valores.ValorPis = Currency::fromText("0.65");
    v.Gerar();
    const std::string &y = v.Xml();
    EXPECT_TRUE(Tem(y, "<vBCINSS>100.00</vBCINSS><pRetINSS>1.10</pRetINSS><vRetINSS>1.10</vRetINSS>")) << y;
    EXPECT_EQ(Vezes(y, "<vBCINSS>"), 1u);
    EXPECT_FALSE(Tem(y, "<vBCRetIR>"));
    // Once one retention is positive the group is written, with vRetINSS present even at zero. It
    // shows 0.00 although the first item has 1.10, because the totals take the service's own value
    // and do not add up the items.
    EXPECT_TRUE(Tem(y, "<Ret><vRetPISPASEP>0.65</vRetPISPASEP><vRetINSS>0.00</vRetINSS></Ret>")) << y;
}

TEST(pnfsNFSeWInfisc, PracaDaVersao100)
{
    const struct
    {
        int codigo;
        // Campo Bom is expected with a hyphen before the state, while Porto Alegre has the usual
        // slash. Code 0 means no place is known, and the tag is then omitted.
        const char *praca;
    } casos[] = {{4303905, "Campo Bom-RS"}, {4314902, "Porto Alegre/RS"}, {0, nullptr}};
    for (const auto &c : casos)
    {
        Escrita e(ve100);
        e.nfse.Servico.MunicipioIncidencia = c.codigo;
        e.Gerar();
        if (c.praca)
            EXPECT_TRUE(Tem(e.Xml(), std::string("<Praca>") + c.praca + "</Praca></TomS>")) << e.Xml();
        else
            EXPECT_FALSE(Tem(e.Xml(), "<Praca>"));
    }
}

TEST(pnfsNFSeWInfisc, CobrancaSoComParcelas)
{
    for (TVersaoNFSe versao : {ve100, ve110})
    {
        Escrita e(versao);
        e.Gerar();
        EXPECT_FALSE(Tem(e.Xml(), "<cobr>"));
        EXPECT_FALSE(Tem(e.Xml(), "<faturas>"));
        EXPECT_FALSE(Tem(e.Xml(), "<vtLiqFaturas>"));
    }
    Escrita e(ve100);
    for (int i = 1; i <= 2; ++i)
    {
        auto &p = e.nfse.CondicaoPagamento.Parcelas.New();
        p.Parcela = i;
        // i runs from 1 to 2, so the months are 4 and 5 and each instalment has its own due date
        // to look for.
        p.DataVencimento = EncodeDate(2024, 3 + i, 10);
        p.Valor = Currency::fromText("175.25");
    }
    e.Gerar();
    EXPECT_TRUE(Tem(e.Xml(), "<cobr><dup><nDup>1</nDup><dVenc>2024-04-10</dVenc><vDup>175.25</vDup><bBol>2</bBol>"
                             "</dup><dup><nDup>2</nDup><dVenc>2024-05-10</dVenc>"))
        << e.Xml();
}

TEST(pnfsNFSeWInfisc, ObraETransportadora)
{
    Escrita e(ve100);
    e.nfse.Transportadora.xNomeTrans = "FRETES RAPIDOS";
    e.Gerar();
    EXPECT_FALSE(Tem(e.Xml(), "<dadosDaObra>"));
    EXPECT_FALSE(Tem(e.Xml(), "<transportadora>"));

    Escrita o(ve110);
    o.nfse.EmpreitadaGlobal = EgConstrucaoCivil;
    o.nfse.ConstrucaoCivil.CodigoMunicipioObra = "4314902";
    o.nfse.Transportadora.xCpfCnpjTrans = "99888777000166";
    o.nfse.Transportadora.vTipoFreteTrans = tfTomador;
    o.Gerar();
    // Both optional groups belong between the customer and the first item. The work's city is
    // given as a code and must come out as a name.
    EmOrdem(o.Xml(), {"</TomS>", "<dadosDaObra>", "<xCidadeObra>Porto Alegre</xCidadeObra>", "</dadosDaObra>",
                      "<transportadora>", "<vTipoFreteTrans>1</vTipoFreteTrans>", "</transportadora>", "<det>"});
    EXPECT_EQ(Valor(o.Xml(), "empreitadaGlobal"), "1");
}

TEST(pnfsNFSeWInfisc, CaxiasDoSulSemAmbiente)
{
    Escrita e(ve110);
    e.nfse.PrestadorServico.Endereco.CodigoMunicipio = "4308607";
    e.Gerar();
    // In the usual 1.1 layout <canhoto> is followed by ambienteEmi, formaEmi and empreitadaGlobal.
    // Finding </Id> right after it shows that all three are gone. The issuer's city decides this:
    // the service's own city code is unchanged.
    EXPECT_TRUE(Tem(e.Xml(), "<canhoto>0</canhoto></Id>")) << e.Xml();
    EXPECT_FALSE(Tem(e.Xml(), "<ambienteEmi>"));
}

TEST(pnfsNFSeWInfisc, OutrasInformacoesEmPedacos)
{
    const struct
    {
        size_t tamanho;
        std::vector<size_t> pedacos;
    } casos[] = {{600, {250, 250, 100}}, {500, {250, 250}}, {30, {30}}, {0, {}}};
    for (const auto &c : casos)
    {
        Escrita e(ve110);
        std::string texto;
        for (size_t i = 0; i < c.tamanho; ++i)
            texto += char('a' + i % 26);
        e.nfse.OutrasInformacoes = texto;
        e.Gerar();
        std::string juntos;
        size_t p = 0;
        std::vector<size_t> achados;
        while ((p = e.Xml().find("<infAdic>", p)) != std::string::npos)
        {
            // Skips the 9 characters of "<infAdic>". The closing bracket in the search text keeps
            // <infAdicLT> from being taken for a piece.
            p += 9;
            const std::string pedaco = e.Xml().substr(p, e.Xml().find("</infAdic>", p) - p);
            achados.push_back(pedaco.size());
            juntos += pedaco;
        }
        EXPECT_EQ(achados, c.pedacos) << c.tamanho;
        EXPECT_EQ(juntos, texto);
    }
    // Version 1.00 keeps the first 100 characters, and nothing of a text of blanks.
    Escrita e(ve100);
    e.nfse.OutrasInformacoes = std::string(100, 'x') + std::string(50, 'y');
    e.Gerar();
    EXPECT_EQ(Valor(e.Xml(), "xinf"), std::string(100, 'x'));
    Escrita b(ve100);
    b.nfse.OutrasInformacoes = "    ";
    b.Gerar();
    EXPECT_FALSE(Tem(b.Xml(), "<Observacoes>"));
}

// Data that would cut or index past its end is reported and the document still comes out whole.
TEST(pnfsNFSeWInfisc, DadosIncompletosDaoAlertas)
{
    for (TVersaoNFSe versao : {ve100, ve110})
    {
        Escrita vazia(versao, false);
        // Starts as true so that, if Gerar() threw and left it unassigned, the EXPECT_FALSE below
        // would fail as well.
        bool ok = true;
        EXPECT_NO_THROW(ok = vazia.Gerar());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(Tem(vazia.Alertas(), "ChaveNFSe")) << vazia.Alertas();
        EXPECT_TRUE(Tem(vazia.Xml(), "<total>")) << vazia.Xml();
        EXPECT_TRUE(Tem(vazia.Xml(), "</infNFSe></NFS-e>"));
        EXPECT_FALSE(Tem(vazia.Xml(), "<det>"));

        // Lengths 0, 7, 29 and 34 against the 39 of a whole key. The first three end before
        // character 31 and leave nothing for cNFS-e; the last leaves the partial "0001".
        for (const char *chave : {"", "4314902", "43149021122233300018155001000", "4314902112223330001815500100000001"})
        {
            Escrita e(versao);
            e.nfse.ChaveNFSe = chave;
            e.nfse.Servico.MunicipioIncidencia = 0;
            e.nfse.Servico.CodigoMunicipio.clear();
            // City codes that are zero, empty or not numeric must not make the lookup throw.
            e.nfse.PrestadorServico.Endereco.CodigoMunicipio = "abc";
            EXPECT_NO_THROW(e.Gerar());
            EXPECT_TRUE(Tem(e.Alertas(), "ChaveNFSe")) << chave;
            // The length test comes first because substr throws when the start lies beyond the end
            // of the string. For the 34-character key the result is "0001", which is written as it
            // stands and still raises the alert.
            const std::string esperado = std::string(chave).size() > 30 ? std::string(chave).substr(30) : "";
            EXPECT_TRUE(Tem(e.Xml(), esperado.empty() ? "<cNFS-e/>" : "<cNFS-e>" + esperado + "</cNFS-e>")) << e.Xml();
        }
    }
    // The whole key raises no alert.
    Escrita e(ve100);
    EXPECT_TRUE(e.Gerar()) << e.Alertas();
}

TEST(pnfsNFSeWInfisc, TextoVaiEscapado)
{
    for (TVersaoNFSe versao : {ve100, ve110})
    {
        Escrita e(versao);
        e.nfse.Tomador.RazaoSocial = "A & B <Cia>";
        e.nfse.Servico.ItemServico.Items(0).Descricao = "Pneu \"aro\" 15";
        e.Gerar();
        EXPECT_EQ(Valor(e.Xml(), "xNome", "TomS"), "A &amp; B &lt;Cia&gt;") << e.Xml();
        EXPECT_FALSE(Tem(e.Xml(), "<Cia>"));
        EXPECT_TRUE(Tem(e.Xml(), "Pneu &quot;aro&quot; 15"));
    }
}

void Ler(const std::string &xml, TnfseProvedor provedor, TNFSe &lido)
{
    // The reader fills lido, which the caller owns, so the result remains after this local reader
    // is gone. The text and provider are set before LerXml() runs.
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = xml;
    leitor.Provedor = provedor;
    // A failure here ends only this helper; the caller would go on comparing an incomplete lido.
    ASSERT_TRUE(leitor.LerXml());
}

TEST(pnfsNFSeWInfisc, IdaEVoltaPeloLeitor)
{
    for (TVersaoNFSe versao : {ve100, ve110})
    {
        Escrita e(versao);
        e.nfse.Tomador.RazaoSocial = "A & B";
        e.nfse.Cancelada = snNao;
        if (versao == ve100)
            e.nfse.OutrasInformacoes = "Garantia de 90 dias";
        e.Gerar();
        TNFSe lido;
        // The provider must match the one Escrita chose for this version, since the two layouts
        // name their groups differently.
        Ler(e.Xml(), versao == ve100 ? proInfisc : proInfiscv11, lido);
        const TNFSe &n = e.nfse;
        EXPECT_EQ(lido.Numero, n.Numero);
        EXPECT_EQ(lido.SeriePrestacao, n.SeriePrestacao);
        EXPECT_EQ(lido.ChaveNFSe, n.ChaveNFSe);
        // A literal, because the fixture leaves CodigoVerificacao empty: the reader gets it from
        // cNFS-e, the tail of the access key.
        EXPECT_EQ(lido.CodigoVerificacao, "123456789");
        // Compared to the minute only. The document carries no seconds, so the original 09:05:40
        // cannot come back in full.
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", lido.DataEmissao), "2024-03-15 09:05");
        EXPECT_EQ(lido.Prestador.Cnpj, n.Prestador.Cnpj);
        EXPECT_EQ(lido.Prestador.InscricaoMunicipal, n.Prestador.InscricaoMunicipal);
        EXPECT_EQ(lido.PrestadorServico.RazaoSocial, n.PrestadorServico.RazaoSocial);
        EXPECT_EQ(lido.PrestadorServico.NomeFantasia, n.PrestadorServico.NomeFantasia);
        EXPECT_EQ(lido.PrestadorServico.Endereco.Endereco, n.PrestadorServico.Endereco.Endereco);
        EXPECT_EQ(lido.PrestadorServico.Endereco.CEP, n.PrestadorServico.Endereco.CEP);
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
        EXPECT_EQ(lido.Tomador.RazaoSocial, "A & B");
        EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal,
                  n.Tomador.IdentificacaoTomador.InscricaoMunicipal);
        EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
        EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 2u);
        // The second item is the telling one: with a quantity of 2 its unit price and its base
        // differ, so fields read from the wrong tag would be noticed.
        const auto &item = lido.Servico.ItemServico.Items(1);
        EXPECT_EQ(item.Quantidade, Currency::fromText("2"));
        EXPECT_EQ(item.ValorUnitario, Currency::fromText("125.25"));
        EXPECT_EQ(item.BaseCalculo, Currency::fromText("250.50"));
        EXPECT_EQ(item.ValorIss, Currency::fromText("12.53"));
        EXPECT_DOUBLE_EQ(item.Aliquota, 5);
        EXPECT_EQ(lido.Servico.Valores.ValorServicos, Currency::fromText("350.50"));
        EXPECT_EQ(lido.Servico.Valores.ValorLiquidoNfse, Currency::fromText("350.50"));
        // The fixture sets neither this base nor the ISS total below. Both come from the sums the
        // writer made over the items, so they are compared with literals.
        EXPECT_EQ(lido.Servico.Valores.BaseCalculo, Currency::fromText("350.50"));
        EXPECT_EQ(lido.Servico.Valores.ValorIss, Currency::fromText("17.53"));
        if (versao == ve100)
        {
            // The classification added by the 1.00 writer is not removed on reading, so in this
            // version the description does not return to its original form.
            EXPECT_EQ(item.Descricao, "Alinhamento (Class.: 14.01)");
            EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
            EXPECT_EQ(lido.OutrasInformacoes, "Garantia de 90 dias");
        }
        else
        {
            EXPECT_EQ(item.Descricao, "Alinhamento");
            EXPECT_EQ(item.CodLCServ, "1401");
            EXPECT_EQ(lido.Prestador.InscricaoEstadual, n.Prestador.InscricaoEstadual);
            EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoEstadual,
                      n.Tomador.IdentificacaoTomador.InscricaoEstadual);
            // Matches the "1" expected in <ambienteEmi>, a tag that the order list of version 1.00
            // does not have.
            EXPECT_EQ(lido.Producao, snSim);
            EXPECT_EQ(lido.Cancelada, snNao);
        }
    }
}

} // namespace
