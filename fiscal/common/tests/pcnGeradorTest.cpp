// Tests of the typed XML writer TGerador.
#include "fiscal/common/pcnGerador.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <libxml/parser.h>

#include "base/Decimal.h"

namespace
{
const std::string kPrefixo = "TAG: ID:";

// Well-formedness through libxml2, the parser behind xmllint --noout.
bool bemFormado(const std::string &xml)
{
    // NONET keeps the parser from fetching anything and the other two flags keep it quiet. A null
    // document means the text is not well formed; xmlFreeDoc accepts null, so both outcomes share
    // one way out.
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "x.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool ok = doc != nullptr;
    xmlFreeDoc(doc);
    return ok;
}
} // namespace

TEST(TGerador, EdgeTable)
{
    // One row is one wCampo call and all it may leave behind. An ocorr of 1 makes the field
    // obligatory, 0 lets an empty or zero value vanish, and a negative one writes nothing at all.
    struct Case
    {
        const char *name;
        TpcnTipoCampo tipo;
        int16_t min, max, ocorr;
        TValor valor;
        bool suprimir;
        const char *xml;
        const char *alerta; // "" = no alert
    };
    // Most alerts do not stop the output: a text that is too long is written whole, and an
    // unreadable number becomes a zero with the field's decimals. Decimal limits allow one
    // character more than given: with max 4, 12.5 is written "12.50", five characters, without an
    // alert, while "123.50" has six and raises one. That alert quotes the value as given, 123.5,
    // not as written.
    const Case cases[] = {
        {"empty obligatory text", tcStr, 8, 8, 1, "", false, "<x/>", "TAG: ID:B01/x(Campo) - Nenhum valor informado."},
        {"empty optional text", tcStr, 0, 60, 0, "", false, "", ""},
        {"obligatory zero decimal", tcDe2, 1, 15, 1, 0.0, false, "<x>0.00</x>", ""},
        {"optional zero decimal", tcDe2, 1, 15, 0, 0.0, false, "", ""},
        {"integer padded", tcInt, 2, 2, 1, 5, false, "<x>05</x>", ""},
        {"optional zero date", tcDat, 10, 10, 0, TDateTime(), false, "", ""},
        {"obligatory zero date", tcDat, 10, 10, 1, TDateTime(), false, "<x/>",
         "TAG: ID:B01/x(Campo) - Nenhum valor informado."},
        {"too long still written", tcStr, 1, 3, 1, "ABCD", false, "<x>ABCD</x>",
         "TAG: ID:B01/x(Campo) - Tamanho maior que o máximo permitido [ABCD]."},
        {"too short", tcStr, 3, 5, 1, "AB", false, "<x>AB</x>",
         "TAG: ID:B01/x(Campo) - Tamanho menor que o mínimo permitido [AB]."},
        {"decimal bounds grow by one", tcDe2, 1, 4, 1, 12.5, false, "<x>12.50</x>", ""},
        {"decimal above max", tcDe2, 1, 4, 1, 123.5, false, "<x>123.50</x>",
         "TAG: ID:B01/x(Campo) - Tamanho maior que o máximo permitido [123.5]."},
        {"suppressed decimals whole", tcDe2, 1, 15, 1, 12.0, true, "<x>12</x>", ""},
        {"suppressed decimals fraction", tcDe2, 1, 15, 1, 12.5, true, "<x>12.50</x>", ""},
        {"four decimals from Currency", tcDe4, 1, 16, 1, Currency::fromText("1.23456"), false, "<x>1.2346</x>", ""},
        {"ten decimals from Currency", tcDe10, 1, 26, 1, Currency::fromText("1.5"), false, "<x>1.5000000000</x>", ""},
        {"three decimals half away", tcDe3, 1, 16, 1, 2.0005, false, "<x>2.001</x>", ""},
        {"decimal from comma text", tcDe2, 1, 15, 1, "1,5", false, "<x>1.50</x>", ""},
        {"integer not convertible", tcInt, 1, 5, 1, "abc", false, "<x>0</x>",
         "TAG: ID:B01/x(Campo) - Conteúdo inválido [abc]."},
        {"decimal not convertible keeps its decimals", tcDe4, 1, 16, 1, "12x", false, "<x>0.0000</x>",
         "TAG: ID:B01/x(Campo) - Conteúdo inválido [12x]."},
        {"date", tcDat, 10, 10, 1, EncodeDate(2026, 12, 21), false, "<x>2026-12-21</x>", ""},
        {"date-time", tcDatHor, 19, 19, 1, EncodeDateTime(2026, 1, 2, 3, 4, 5), false, "<x>2026-01-02T03:04:05</x>",
         ""},
        {"time", tcHor, 8, 8, 1, EncodeTime(13, 14, 15), false, "<x>13:14:15</x>", ""},
        {"zero time optional", tcHor, 8, 8, 0, EncodeTime(0, 0, 0), false, "", ""},
        {"due date", tcDatVcto, 10, 10, 1, EncodeDate(2026, 3, 4), false, "<x>04/03/2026</x>", ""},
        {"CF-e date and time", tcDatCFe, 8, 8, 1, EncodeDate(2026, 3, 4), false, "<x>20260304</x>", ""},
        {"boolean", tcBoolStr, 4, 5, 1, true, false, "<x>true</x>", ""},
        {"numeric text padded", tcNumStr, 4, 4, 1, " 12 ", false, "<x>0012</x>", ""},
        {"digits field rejects letters", tcEsp, 1, 5, 1, "12a", false, "<x>12a</x>",
         "TAG: ID:B01/x(Campo) - Conteúdo inválido."},
        {"text filtered", tcStr, 1, 60, 1, " Ação  & <b> ", false, "<x>Acao &amp; &lt;b&gt;</x>", ""},
        {"original text filtered on output", tcStrOrig, 0, 60, 0, " a ", false, "<x>a</x>", ""},
        // A no-break space alone is filtered to nothing: the element is empty, not an empty pair of tags.
        {"obligatory text of a no-break space", tcStr, 1, 6, 1, "\xC2\xA0", false, "<x/>",
         "TAG: ID:B01/x(Campo) - Nenhum valor informado."},
        {"optional text of a no-break space", tcStrOrig, 0, 60, 0, " \xC2\xA0 ", false, "", ""},
        {"negative occurrences write nothing", tcStr, 0, 0, -1, "ABCD", false, "", ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The XML and the alerts pile up inside the writer, so each row needs a new one, with its
        // options set before the field is written.
        TGerador g;
        g.Opcoes.SuprimirDecimais = c.suprimir;
        g.wCampo(c.tipo, "B01", "x", c.min, c.max, c.ocorr, c.valor, "Campo");
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        // An empty expectation means no alert at all; any other means exactly one, so an extra
        // alert fails the row too.
        if (std::string(c.alerta).empty())
            EXPECT_EQ(g.ListaDeAlertas.Count(), 0u) << g.ListaDeAlertas.Text();
        else
        {
            ASSERT_EQ(g.ListaDeAlertas.Count(), 1u) << g.ListaDeAlertas.Text();
            EXPECT_EQ(g.ListaDeAlertas[0], c.alerta);
        }
    }
}

TEST(TGerador, DateFieldWithNoDateRaisesAndWritesNothing)
{
    TGerador g;
    // Unlike an unreadable number, which becomes a zero and an alert, an unreadable date raises.
    // The exception has to come before anything is appended, since the same writer goes on below
    // and must hold only the second field.
    EXPECT_THROW(g.wCampo(tcDat, "B09", "dEmi", 10, 10, 1, "amanhã"), std::invalid_argument);
    EXPECT_EQ(g.ArquivoFormatoXML, "");
    g.wCampo(tcDat, "B09", "dEmi", 10, 10, 1, "2026-12-21");
    EXPECT_EQ(g.ArquivoFormatoXML, "<dEmi>2026-12-21</dEmi>");
}

TEST(TGerador, AlertFormatAndBlankAlert)
{
    TGerador g;
    // A message of blanks alone counts as none and is not listed.
    g.wAlerta("X", "t", "d", "   ");
    EXPECT_EQ(g.ListaDeAlertas.Count(), 0u);
    // The alert is this template with its marks replaced, so the tag, the identifier and the
    // description disappear when the template does not ask for them.
    g.Opcoes.FormatoAlerta = "%MSG%";
    g.wAlerta("X", "t", "d", "Falhou");
    ASSERT_EQ(g.ListaDeAlertas.Count(), 1u);
    EXPECT_EQ(g.ListaDeAlertas[0], "Falhou");
}

TEST(TGerador, GroupsTagPathAndIndentation)
{
    TGerador g;
    // Entries stand between bars and hold just the start of a group's text: "infNFe versao"
    // matches whatever version and Id follow. Matching groups are written as usual but stay out of
    // TagNivel, so alerts show the path from "ide" on.
    g.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|";
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"", "A01");
    g.wGrupo("ide", "B01");
    EXPECT_EQ(g.TagNivel, "<ide>");
    g.wCampo(tcStr, "B03", "natOp", 1, 3, 1, "VENDA", "Natureza");
    ASSERT_EQ(g.ListaDeAlertas.Count(), 1u);
    // The open path goes between "TAG:" and the identifier, which is why alerts outside any group
    // read "TAG: ID:". VENDA has five characters against a limit of three.
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG:<ide> ID:B03/natOp(Natureza) - Tamanho maior que o máximo permitido [VENDA].");
    g.wGrupo("/ide");
    EXPECT_EQ(g.TagNivel, "");
    g.wGrupo("det nItem=\"1\"");
    g.wGrupo("prod");
    // An entry of the path keeps the attributes it was opened with, which tells one det from the
    // next in an alert.
    EXPECT_EQ(g.TagNivel, "<det nItem=\"1\"><prod>");
    g.wGrupo("/prod");
    g.wGrupo("/det");
    EXPECT_EQ(g.TagNivel, "");
    // Any group opened with attributes leaves the path when it closes, so paths do not grow run after run.
    g.wGrupo("infModal versaoModal=\"3.00\"");
    g.wGrupo("rodo");
    EXPECT_EQ(g.TagNivel, "<infModal versaoModal=\"3.00\"><rodo>");
    g.wGrupo("/rodo");
    // The closing call names the group without its attributes, yet the whole entry with
    // versaoModal has to leave the path.
    g.wGrupo("/infModal");
    EXPECT_EQ(g.TagNivel, "");
    g.wGrupo("/infNFe");
    g.wGrupo("/NFe");
    // The XML declaration is opened but has no closing call, and the level must still return to 0
    // once the other groups are closed.
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
    EXPECT_TRUE(bemFormado(g.ArquivoFormatoXML)) << g.ArquivoFormatoXML;

    TGerador i;
    i.Opcoes.IdentarXML = true;
    i.wGrupo("a");
    i.wCampo(tcStr, "", "b", 0, 9, 1, "1");
    i.wGrupo("/a");
    // Each level indents by three blanks and every line ends in CR LF, the last one included.
    EXPECT_EQ(i.ArquivoFormatoXML, "<a>\r\n   <b>1</b>\r\n</a>\r\n");
}

TEST(TGerador, PrefixAttributeAndLongForm)
{
    TGerador g;
    g.Prefixo = "ns2:";
    // Switches an empty element from the short form to a pair of tags, which then also carries the
    // attribute.
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wGrupo("Rps");
    g.wCampo(tcStr, "1", "Nome", 0, 10, 1, "", "", true, "Id=\"r1\"");
    // The blanks around the attribute are trimmed, so a single one separates it from the name. The
    // prefix goes on the opening and the closing tag alike.
    g.wCampo(tcStr, "2", "Valor", 0, 10, 1, "5", "", true, "  tipo=\"x\"  ");
    g.wGrupo("/Rps");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<ns2:Rps><ns2:Nome Id=\"r1\"></ns2:Nome><ns2:Valor tipo=\"x\">5</ns2:Valor></ns2:Rps>");
}

TEST(TGerador, CommaDecimalAndOnlyValidate)
{
    TGerador g;
    // Changes the decimal mark of the output only, and no thousands mark is added: 1234.5 gives
    // "1234,50".
    g.Opcoes.DecimalChar = ',';
    g.wCampo(tcDe2, "", "v", 1, 15, 1, 1234.5);
    EXPECT_EQ(g.ArquivoFormatoXML, "<v>1234,50</v>");
    TGerador v;
    // The field is checked as usual and nothing is written: three characters against a limit of
    // two still raise the alert.
    v.Opcoes.SomenteValidar = true;
    v.wCampo(tcStr, "B1", "x", 1, 2, 1, "ABC");
    EXPECT_EQ(v.ArquivoFormatoXML, "");
    EXPECT_EQ(v.ListaDeAlertas.Count(), 1u);
}

TEST(TGerador, CNPJOrCPFByLength)
{
    struct Case
    {
        const char *name;
        const char *numero;
        bool obrigatorio, zeros;
        const char *xml;
        std::vector<std::string> alertas;
    };
    // Punctuation is dropped and the length picks the element: 11 characters give CPF, 14 give
    // CNPJ. With zeros set, "2998224725" is padded to 11 and becomes a CPF whose check digits no
    // longer match, while an empty obligatory number turns into 14 zeros. Without padding, twelve
    // digits go out as they are under CNPJ and raise two alerts, one for the number and one, under
    // the joined identifier, for a length that fits neither.
    const Case cases[] = {
        {"valid CNPJ", "11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
        {"valid CPF", "529.982.247-25", true, true, "<CPF>52998224725</CPF>", {}},
        {"CPF padded",
         "2998224725",
         true,
         true,
         "<CPF>02998224725</CPF>",
         {"TAG: ID:C2/CPF(CPF) - Conteúdo inválido."}},
        {"empty not obligatory", "", false, true, "", {}},
        {"empty obligatory",
         "",
         true,
         true,
         "<CNPJ>00000000000000</CNPJ>",
         {"TAG: ID:C1/CNPJ(CNPJ) - Conteúdo inválido."}},
        {"twelve digits unpadded",
         "112223330001",
         true,
         false,
         "<CNPJ>112223330001</CNPJ>",
         {"TAG: ID:C1/CNPJ(CNPJ) - Conteúdo inválido.", "TAG: ID:C1-C2/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido."}},
        {"alphanumeric CNPJ keeps its letters", "12.ABC.345/01DE-35", true, true, "<CNPJ>12ABC34501DE35</CNPJ>", {}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        TGerador g;
        g.wCampoCNPJCPF("C1", "C2", c.numero, c.obrigatorio, c.zeros);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        // Compares the whole list, so the number of alerts and their order count as well.
        EXPECT_EQ(g.ListaDeAlertas.items(), c.alertas);
    }
}

TEST(TGerador, PartyDocumentByCountry)
{
    TGerador g;
    // With country 1058 the number is written and checked; "123" is still written but raises two
    // alerts, one for its length and one for its content. With 2496 the text is dropped: an empty
    // CPF goes out and no alert is raised, hence the count of two.
    g.wCampoCNPJ("E02", "11.222.333/0001-81", 1058, true);
    g.wCampoCNPJ("E02", "123", 1058, true);
    g.wCampoCPF("E03", "x", 2496, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CNPJ>123</CNPJ><CPF/>");
    ASSERT_EQ(g.ListaDeAlertas.Count(), 2u);
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:E02/CNPJ(CNPJ(MF)) - Tamanho menor que o mínimo permitido [123].");
    EXPECT_EQ(g.ListaDeAlertas[1], "TAG: ID:E02/CNPJ(CNPJ(MF)) - Conteúdo inválido.");
}

TEST(TGerador, TxtLayout)
{
    TGerador g;
    // The two bytes are the UTF-8 form of the diaeresis sign, which ends each field name in a
    // layout line.
    const std::string trema = "\xC2\xA8";
    // The mark in angle brackets ties a layout line to the identifier passed to wGrupo or, as in
    // the C01 line, to the group its fields belong to. The layout has to be filled before the
    // first group is written.
    g.LayoutArquivoTXT.Add("<A01>   A|VERSAO" + trema + "|ID" + trema);
    g.LayoutArquivoTXT.Add("<C01>   C02A|CNPJ" + trema);
    g.LayoutArquivoTXT.Add("<E01>   E|XNOME" + trema);
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"", "A01");
    g.wGrupo("emit", "C01");
    g.wCampo(tcStr, "C02", "CNPJ", 0, 14, 1, "11222333000181");
    g.wGrupo("/emit");
    g.wGrupo("dest", "E01");
    g.wGrupo("/dest");
    g.wGrupo("/infNFe");
    // Called once all groups are closed. The version comes from the group's attribute, the Id
    // passed here leaves an empty field in the first record, and the E record, which received no
    // value, gives no line.
    g.gtAjustarRegistros("NFe1");
    EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|\r\nC02a|11222333000181");
}

TEST(TGerador, SaveFileInWindows1252)
{
    TGerador g;
    // The last argument turns the text filter off; with it on, "ção" would lose its accents and
    // the encoding check below would prove nothing.
    g.wCampo(tcStr, "", "x", 0, 9, 1, "ção", "", false);
    // The process number in the name keeps test runs at the same time from writing to one file.
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_gerador_test.xml")).string();
    ASSERT_TRUE(g.SalvarArquivo(path));
    // In Windows-1252 ç and ã take one byte each, E7 and E3, instead of two in UTF-8. Saving also
    // adds the final CR LF.
    EXPECT_EQ(LoadFileToString(path), std::string("<x>\xE7\xE3o</x>\r\n"));
    std::remove(path.c_str());
    // A path that cannot be written gives false, not an exception.
    EXPECT_FALSE(g.SalvarArquivo("/nonexistent-dir/x.xml"));
}

TEST(TGerador, OutputPassesXmllint)
{
    TGerador g;
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wCampo(tcStr, "", "xNome", 1, 60, 1, "Tom & Jerry's <loja> \"ME\"");
    g.wCampo(tcDe2, "", "vNF", 1, 15, 1, Currency::fromText("10.5"));
    g.wCampo(tcStr, "", "vazio", 0, 60, 1, "");
    g.wGrupo("/NFe");
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_gerador_lint.xml")).string();
    ASSERT_TRUE(WriteStringToFile(path, g.ArquivoFormatoXML));
    // The test needs the xmllint command on the machine: when the shell cannot find it, the status
    // is not 0 either and the test fails.
    std::string cmd = "xmllint --noout " + path + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << g.ArquivoFormatoXML;
    std::remove(path.c_str());
}

// The typed writer rounds a decimal text on its own digits, so a TDecimal reaches the XML whole.
TEST(TGerador, DecimalKeepsEveryDigit)
{
    TGerador g;
    // Twenty significant digits are more than a double can hold; passing through one would round
    // this value up to 10000000000. The text is 21 characters long, exactly the limit.
    g.wCampo(tcDe10, "I10a", "vUnCom", 0, 21, 1, TDecimal::fromText("9999999999.9999999999"));
    // A zero in an optional field is left out, so qCom does not appear in the expected text.
    g.wCampo(tcDe4, "I10", "qCom", 0, 15, 0, TDecimal());
    // The tie goes away from zero: 0.005 with two decimals is 0.01.
    g.wCampo(tcDe2, "I11", "vProd", 0, 15, 1, TDecimal::fromText("0.005"));
    EXPECT_EQ(g.ArquivoFormatoXML, "<vUnCom>9999999999.9999999999</vUnCom><vProd>0.01</vProd>");
}
