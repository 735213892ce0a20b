// Tests of the typed XML reader TLeitor.
#include "fiscal/common/pcnLeitor.h"
#include "testing/GrafiasXml.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The sample mixes the spellings a reader must cope with: attributes in single and double quotes,
// an upper-case XNOME, a short empty IE, amounts with comma and point, and an attribute on qCom.
// Tests count on the three det items and their order.
const char *const kNFe =
    "<nfeProc versao=\"4.00\"><NFe><infNFe versao='4.00' Id=\"NFe35\"><ide><cUF>35</cUF><nNF>123</nNF>"
    "<dhEmi>2020-01-31T10:20:30-03:00</dhEmi></ide><emit><CPF>52998224725</CPF><XNOME>Loja &amp; Cia</XNOME>"
    "<IE/></emit><det nItem=\"1\"><prod><vProd>1,50</vProd></prod></det><det nItem=\"2\"><prod><vProd>2.50</vProd>"
    "</prod></det><det nItem=\"3\"><prod><vProd>3.75</vProd><qCom unidade=\"UN\">7</qCom></prod></det><total>"
    "<vNF>-5</vNF><vDesc>2.345</vDesc></total></infNFe></NFe></nfeProc>";

// std::get throws when the value holds another type, so this helper and the next also check that
// rCampo gave the type the field calls for.
double real(const TValor &v)
{
    return std::get<double>(v.dado());
}
int64_t inteiro(const TValor &v)
{
    return std::get<int64_t>(v.dado());
}
} // namespace

class TLeitorTest : public ::testing::Test
{
protected:
    // Every test gets a reader of its own with the document loaded and no group chosen, so each
    // begins by extracting the one it needs.
    void SetUp() override { l.Arquivo = kNFe; }
    TLeitor l;
};

TEST_F(TLeitorTest, GroupsByLevelAndItem)
{
    // Level 1 searches the whole document and each deeper level searches the group found one level
    // above. The result is returned and also kept in Grupo, where rCampo and rAtributo look, and
    // in Nivel under its level.
    EXPECT_NE(l.rExtrai(1, "infNFe"), "");
    EXPECT_EQ(l.Grupo.substr(0, 7), "<infNFe");
    EXPECT_EQ(l.Grupo.substr(l.Grupo.size() - 9), "</infNFe>");
    // An empty third argument lets the group end at the tag of the same name. The fourth is the
    // item, counted from 1.
    std::string terceiro = l.rExtrai(2, "det", "", 3);
    EXPECT_EQ(terceiro.substr(0, 15), "<det nItem=\"3\">");
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe2, "vProd")), 3.75);
    EXPECT_EQ(l.Nivel[2], terceiro);
    EXPECT_EQ(l.rExtrai(2, "det", "", 4), "");
    EXPECT_EQ(l.rExtrai(2, "cobr"), "");
    // A miss empties Grupo, so a later read cannot pick up values of the group found before it.
    EXPECT_EQ(l.Grupo, "");
    EXPECT_THROW(l.rExtrai(11, "x"), std::out_of_range);
}

TEST_F(TLeitorTest, TypedValues)
{
    l.rExtrai(1, "ide");
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "cUF")), 35);
    TDateTime dh = std::get<TDateTime>(l.rCampo(tcDatHor, "dhEmi").dado());
    EXPECT_EQ(DateTimeToISO(dh), "2020-01-31T10:20:30");
    // Going back to level 1 starts from the document again; otherwise "total", which stands
    // outside "ide", would not be found.
    l.rExtrai(1, "total");
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "vNF")), -5);               // the sign stays
    EXPECT_THROW(l.rCampo(tcInt, "vDesc"), EZOVaLeitorException); // "2.345" is no whole number
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe3, "vDesc")), 2.345);
    // A missing number reads as 0 without an exception, so the result cannot tell an absent
    // element from a real zero.
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "ausente")), 0);
    l.rExtrai(1, "infNFe");
    l.rExtrai(2, "det");
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe2, "vProd")), 1.5); // comma
    l.rExtrai(2, "det", "", 2);
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe2, "vProd")), 2.5); // point
}

TEST_F(TLeitorTest, NamesIgnoreCaseAndSpecialForms)
{
    l.rExtrai(1, "emit");
    // The name is found in spite of its case, and the entity comes back as its character.
    EXPECT_EQ(l.rCampo(tcStr, "xNome").texto(), "Loja & Cia");
    EXPECT_EQ(l.rCampo(tcStr, "IE").texto(), ""); // short empty form reads as missing
    EXPECT_EQ(l.rCampoCNPJCPF(), "52998224725");
    l.rExtrai(1, "infNFe");
    l.rExtrai(2, "det", "", 3);
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "qCom")), 7); // opening tag with an attribute
    // The stop element comes before the element: missing.
    EXPECT_EQ(l.rCampo(tcStr, "vProd", "prod").texto(), "");
    // Had the missing stop element counted as position zero, vProd would read as empty here, as it
    // does in the check before.
    EXPECT_EQ(l.rCampo(tcStr, "vProd", "qCom").texto(), "3.75"); // stop element absent: no limit
}

TEST_F(TLeitorTest, Attributes)
{
    l.rExtrai(1, "nfeProc");
    EXPECT_EQ(l.rAtributo("versao").texto(), "4.00");
    // The first match anywhere in the group is taken, not just one on its root: this Id belongs to
    // infNFe inside nfeProc. A trailing "=" in the name is accepted.
    EXPECT_EQ(l.rAtributo("Id=").texto(), "NFe35");
    l.rExtrai(1, "infNFe");
    EXPECT_EQ(l.rAtributo("versao").texto(), "4.00"); // apostrophes
    // The second argument is the start of the tag to look in; without it the nItem of the first
    // det would be found.
    EXPECT_EQ(l.rAtributo("nItem", "det nItem=\"2\"").texto(), "2");
    EXPECT_EQ(l.rAtributo("ausente").texto(), "");
    EXPECT_EQ(l.rAtributo("").texto(), "");
}

TEST_F(TLeitorTest, UnreadableTypesAndBadDates)
{
    l.rExtrai(1, "ide");
    try
    {
        // rCampo does not read this type at all and refuses it even though the element is there;
        // the message gives the name in upper case and the content.
        l.rCampo(tcBoolStr, "nNF");
        FAIL() << "no exception";
    }
    catch (const EZOVaLeitorException &e)
    {
        EXPECT_STREQ(e.what(), "Tag <NNF> com conteúdo inválido. 123");
    }
    l.Arquivo = "<a><d>2020-02-30</d><h>25:00:00</h><v>abc</v><b>31/01/2020 10:20:30</b><c>31/01/202010:20:30</c></a>";
    l.rExtrai(1, "a");
    // Impossible dates and times surface as std::invalid_argument and unreadable numbers as
    // EZOVaLeitorException, so callers have to be ready for both.
    EXPECT_THROW(l.rCampo(tcDat, "d"), std::invalid_argument);
    EXPECT_THROW(l.rCampo(tcHor, "h"), std::invalid_argument);
    EXPECT_THROW(l.rCampo(tcDe2, "v"), EZOVaLeitorException); // letters are no number
    EXPECT_EQ(DateTimeToISO(std::get<TDateTime>(l.rCampo(tcDatHor, "b").dado())), "2020-01-31T10:20:30");
    // The date and the time are accepted even with nothing between them.
    EXPECT_EQ(DateTimeToISO(std::get<TDateTime>(l.rCampo(tcDatHor, "c").dado())), "2020-01-31T10:20:30");
}

TEST(TLeitor, PosLastAndFile)
{
    // Positions count from 1 so that 0 can mean not found: "ab" stands at 3 and 7, and the last
    // one is wanted.
    EXPECT_EQ(TLeitor::PosLast("ab", "xxabyyab"), 7u);
    EXPECT_EQ(TLeitor::PosLast("zz", "xxabyyab"), 0u);
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_leitor_test.xml")).string();
    // The byte E7 alone is not valid UTF-8; it must be read as Windows-1252 and come out as ç.
    // Loading from a file also turns the line ends into CR LF and adds one at the end, which
    // loading from a stream, further down, does not do.
    ASSERT_TRUE(WriteStringToFile(path, "<a>\xE7</a>\n<b/>"));
    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(path));
    EXPECT_EQ(l.Arquivo, "<a>ç</a>\r\n<b/>\r\n");
    std::remove(path.c_str());
    EXPECT_FALSE(l.CarregarArquivo(path));
    std::istringstream in("<x>1</x>");
    ASSERT_TRUE(l.CarregarArquivo(in));
    EXPECT_EQ(l.Arquivo, "<x>1</x>");
}

// The canonical form is what a signature covers: comments go, blanks inside tags and single quotes are those of the
// tree, character references are their characters; a text that is no document is none.
TEST(TLeitor, CanonicalFormOfWhatTheSignatureCovers)
{
    // In the canonical form attributes are sorted and an empty element becomes a pair of tags,
    // which is why the first variant, with y before x and a short c, must end up here too.
    const std::string limpo = "<a x=\"1\" y=\"2\"><b>1&amp;2</b><c></c></a>";
    for (const std::string &variante :
         {std::string("<?xml version='1.0'?>\n<a y = '2'   x='1' ><!-- <b>9</b> --><b >1&#38;2</b ><c/></a >"),
          std::string("<a x=\"1\" y=\"2\"><b><!-- x -->1&amp;<!-- y -->2</b><c></c></a>"),
          std::string("<a x=\"&#49;\" y=\"2\"><b>&#x31;&amp;2</b><c></c></a>")})
    {
        SCOPED_TRACE(variante);
        EXPECT_EQ(FormaCanonica(variante), limpo);
        TLeitor l;
        l.Arquivo = XmlCanonico(variante);
        l.rExtrai(1, "a");
        EXPECT_EQ(l.rCampo(tcStr, "b").texto(), "1&2");
        EXPECT_EQ(l.rAtributo("y").texto(), "2");
    }
    for (const std::string &nada : {std::string("<a><b></a>"), std::string("texto"), std::string("<a></a><b></b>")})
    {
        // Two ways to refuse the same texts: FormaCanonica returns no value and XmlCanonico
        // throws.
        EXPECT_FALSE(FormaCanonica(nada).has_value()) << nada;
        EXPECT_THROW(XmlCanonico(nada), EZOVaLeitorException) << nada;
    }
}

// Every spelling of one document has one normal form; what is no document, a DOCTYPE and a lone '&' are refused
// with the reason, never handed back as they came.
TEST(TLeitor, NormalFormOfEverySpelling)
{
    // Unlike the canonical form, this one keeps the attributes in the order received, y before x,
    // after the namespace declarations. A CDATA section becomes escaped text.
    const std::string limpo =
        "<a xmlns=\"urn:x\" xmlns:t=\"tp\" y=\"2\" x=\"1\" t:z=\"3\"><b>1&amp;2 &lt;c&gt;</b><c></c>"
        "<t:d>\xC3\xA7</t:d></a>";
    // Little-endian UTF-16: the mark FF FE, then each character followed by a zero byte. That
    // works for ASCII only, so ç is written as a reference. The bytes are appended as a list
    // because a C string would end at the zero.
    const std::string utf16 = [] {
        std::string t = "\xFF\xFE";
        for (char c : std::string("<a xmlns='urn:x' xmlns:t='tp' y='2' x='1' t:z='3'><b>1&amp;2 &lt;c></b><c/>"
                                  "<t:d>&#xE7;</t:d></a>"))
            t += {c, '\0'};
        return t;
    }();
    for (const std::string &variante : {
             std::string("<?xml version='1.0' encoding='UTF-8'?>\r\n<a xmlns='urn:x' xmlns:t='tp' y = '2'   x='1' "
                         "t:z='3' ><!-- <b>9</b> --><b >1&#38;2 &lt;c&gt;</b ><c/><t:d>\xC3\xA7</t:d "
                         "></a >\r\n"),
             std::string(
                 "\xEF\xBB\xBF<a xmlns=\"urn:x\" xmlns:t=\"tp\" y=\"2\" x=\"1\" t:z=\"3\"><?pi x?><b><![CDATA[1&2 "
                 "<c>]]></b><c></c><t:d>&#231;</t:d></a><!-- fim -->"),
             utf16,
         })
    {
        SCOPED_TRACE(variante);
        EXPECT_EQ(FormaNormal(variante), limpo);
    }
    // Relative namespace URIs, which C14N refuses, are kept.
    EXPECT_EQ(FormaNormal("<ns1:r xmlns:ns1='lote'><ns1:n >7</ns1:n ></ns1:r>"),
              "<ns1:r xmlns:ns1=\"lote\"><ns1:n>7</ns1:n></ns1:r>");
    for (const std::string &recusado :
         {std::string("<a><b></a>"), std::string("texto"), std::string("<a></a><b></b>"), std::string("<a>1 & 2</a>"),
          std::string("<!DOCTYPE a [<!ENTITY e \"E79\">]><a>&e;</a>"), std::string("<!DOCTYPE a><a>1</a>"),
          std::string("<a>&e;</a>"), std::string()})
    {
        SCOPED_TRACE(recusado);
        try
        {
            FormaNormal(recusado);
            // A non-fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << "aceito";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_EQ(std::string(e.what()).rfind("XML inválido: ", 0), 0u) << e.what();
        }
    }
}

// A text of several documents gives the elements asked for, each whole, wherever a commented end tag stands; a
// piece between them that is no document refuses the text.
TEST(TLeitor, ElementsOfSeveralDocuments)
{
    // The commented </p> before the real one and the </d> after it are traps for a search by text.
    // The comment and the instruction after the root still belong to this document, as the check
    // on raizes shows.
    const std::string primeiro = "<?xml version=\"1.0\"?><p xmlns=\"urn:n\"><d n=\"1\"><v >1</v ></d><!--</p>--></p>"
                                 "<!-- </d> --><?fim?>";
    const std::string texto = primeiro + "\r\n\r\n<?xml version='1.0'?><lote><d n='2'/><x><d n='3'></d></x></lote>"
                                         "\n<d n=\"4\"><d n=\"5\"></d></d>";
    std::vector<std::string> normais, recebidos;
    for (const TElementoNormal &e : ElementosNormais(texto, {"d"}))
    {
        normais.push_back(e.Normal);
        recebidos.push_back(e.Recebido);
    }
    // An element inside one already taken is not listed again: number 5 comes only as part of
    // number 4. The first one stands alone with the namespace it inherited from p, without which
    // it would mean something else.
    EXPECT_EQ(normais, (std::vector<std::string>{"<d xmlns=\"urn:n\" n=\"1\"><v>1</v></d>", "<d n=\"2\"></d>",
                                                 "<d n=\"3\"></d>", "<d n=\"4\"><d n=\"5\"></d></d>"}));
    // Recebido holds the original text only when the element is the root of its document. The
    // first three lie inside p or lote and leave it empty.
    EXPECT_EQ(recebidos, (std::vector<std::string>{"", "", "", "<d n=\"4\"><d n=\"5\"></d></d>"}));
    const std::vector<TElementoNormal> raizes = ElementosNormais(texto, {"p", "lote"});
    ASSERT_EQ(raizes.size(), 2u);
    EXPECT_EQ(raizes[0].Recebido, primeiro);
    // A document without the element gives an empty list; only text that cannot be read is an
    // error.
    EXPECT_TRUE(ElementosNormais("<a/>", {"d"}).empty());
    // One bad piece refuses the whole text, although the documents before it are well formed and
    // hold matches.
    for (const std::string &recusado :
         {texto + "<d>", texto + " texto", std::string("<d></d>&"), std::string("<d/><!DOCTYPE d><d/>")})
        EXPECT_THROW(ElementosNormais(recusado, {"d"}), EZOVaLeitorException) << recusado;
}

// Nested entities of 10^9 expansions are refused at once by every reader of outside XML, wherever the DOCTYPE
// stands (the second document of a list, UTF-16); one in a comment, CDATA or a processing instruction is text.
TEST(TLeitor, NestedEntitiesAreRefusedAtOnce)
{
    const std::string risadas = grafias::RisadasAninhadas("a") + "<a><b>&r9;</b></a>";
    // Gives all readers one signature, so every text runs through each of them. Their results are
    // dropped; only the exception matters.
    const std::vector<std::pair<const char *, std::function<void(const std::string &)>>> leitores = {
        {"FormaNormal", [](const std::string &x) { FormaNormal(x); }},
        {"ElementosNormais", [](const std::string &x) { ElementosNormais(x, {"b"}); }},
        {"ElementosLadoALado", [](const std::string &x) { ElementosLadoALado(x); }},
        {"ConteudoNormal", [](const std::string &x) { ConteudoNormal(x, {"a"}); }},
        {"ConteudoNormal do texto escapado",
         [](const std::string &x) {
             // Escapes the document so that it travels as the text of x. The outer XML is then
             // harmless, and the refusal has to come when the content is unwrapped.
             std::string e;
             for (char c : x)
                 e += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
             ConteudoNormal("<r><x>" + e + "</x></r>", {"x"});
         }},
        {"FormaCanonica", [](const std::string &x) {
             // FormaCanonica reports a refusal by an empty result; turning that into an exception
             // with the same prefix lets the check at the end serve all readers.
             if (!FormaCanonica(x))
                 throw EZOVaLeitorException("XML inválido: sem forma canônica");
         }}};
    for (const std::string &texto :
         {risadas, "<?xml version=\"1.0\"?><a/>\n<?xml version=\"1.0\"?>" + risadas, grafias::EmUTF16(risadas)})
        for (const auto &leitor : leitores)
        {
            // a named reference: a lambda may not capture a structured binding under every compiler the suite uses
            const auto &ler = leitor.second;
            SCOPED_TRACE(std::string(leitor.first) + ": " + texto.substr(0, 60));
            EXPECT_TRUE(TemDoctype(texto));
            // Stays empty when the reader returns without throwing, which then fails the prefix
            // check. The catch is inside the timed function, so the 100 ms cover the whole
            // refusal.
            std::string motivo;
            EXPECT_LT(grafias::Milissegundos([&] {
                          try
                          {
                              ler(texto);
                          }
                          catch (const EZOVaLeitorException &e)
                          {
                              motivo = e.what();
                          }
                      }),
                      100);
            EXPECT_EQ(motivo.rfind("XML inválido: ", 0), 0u) << motivo;
        }
    for (const std::string &texto : {std::string("<a><!-- <!DOCTYPE a> --><![CDATA[<!DOCTYPE a>]]></a>"),
                                     std::string("<a b='/>'><?pi <!DOCTYPE a>?></a>")})
    {
        // The "/>" inside the quoted attribute must not end the tag, or the scan would lose its
        // place before the instruction.
        EXPECT_FALSE(TemDoctype(texto)) << texto;
        // An empty list of names asks for no element but still has every document read.
        EXPECT_NO_THROW(ElementosNormais(texto, {})) << texto;
    }
}

// A list's documents are bounded in one pass over the text: ten thousand of them (5 MB) take a moment, where
// bounding each on the rest of the text took the square of its length.
TEST(TLeitor, ManyDocumentsAreReadInOnePass)
{
    // Each document takes 486 bytes, so the list is about 4.9 MB. Going over the rest of the text
    // for each one would touch some 24 GB, far beyond the limit of three seconds.
    std::string doc = "<?xml version=\"1.0\"?><d><v>";
    doc += std::string(450, 'x') + "</v></d>\n";
    std::string lista;
    for (int i = 0; i < 10000; ++i)
        lista += doc;
    size_t lidos = 0;
    EXPECT_LT(grafias::Milissegundos([&] { lidos = ElementosNormais(lista, {"d"}).size(); }), 3000);
    EXPECT_EQ(lidos, 10000u);
}

// A number that the text does not hold whole is refused with the element's path, never read as the digits around
// the junk nor as 0.
TEST(TLeitor, ANumberThatIsNoneIsRefusedWithThePath)
{
    TLeitor l;
    l.Arquivo = "<MDFe><rodo><veicTracao><capKG>4A2500</capKG><tara>1e3</tara><vCarga>nan</vCarga>"
                "<nNF>43*21</nNF><cUF>3 5</cUF><grande>99999999999999999999</grande><milhar>1.000,50</milhar>"
                "<traco>1-0.00</traco><pontos>1.2.3</pontos><sinal>115.00-</sinal><mais>+5</mais><ponto>5.</ponto>"
                "<ok>42500</ok><negativo>-4321</negativo><virgula>1,50</virgula><decimal>-0.25</decimal>"
                "</veicTracao></rodo></MDFe>";
    // The names given to rExtrai build the path in the message: "rodo/veicTracao/capKG" has no
    // MDFe because that level was never extracted.
    l.rExtrai(1, "rodo");
    l.rExtrai(2, "veicTracao");
    // The type decides along with the text: "1,50" is refused as an integer here and read as 1.5
    // with decimals at the end. "1.000,50" is refused because thousands marks are not understood,
    // and "grande" because 10^20 - 1 exceeds a 64-bit integer.
    struct Caso
    {
        TpcnTipoCampo tipo;
        const char *tag, *texto;
    } casos[] = {
        {tcInt, "capKG", "4A2500"},
        {tcDe2, "capKG", "4A2500"},
        {tcDe3, "tara", "1e3"},
        {tcDe2, "vCarga", "nan"},
        {tcInt, "nNF", "43*21"},
        {tcInt, "cUF", "3 5"},
        {tcInt, "grande", "99999999999999999999"},
        {tcInt, "virgula", "1,50"},
        {tcDe2, "milhar", "1.000,50"},
        {tcDe2, "traco", "1-0.00"},
        {tcDe4, "pontos", "1.2.3"},
        {tcDe2, "sinal", "115.00-"},
        {tcDe2, "mais", "+5"},
        {tcDe2, "ponto", "5."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.tag);
        try
        {
            l.rCampo(c.tipo, c.tag);
            ADD_FAILURE() << c.tag << " read";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_EQ(e.what(), std::string("Conteúdo inválido em rodo/veicTracao/") + c.tag + ": \"" + c.texto + "\"");
        }
    }
    // The refusals leave the reader usable: the same group still gives its good values.
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "ok")), 42500);
    EXPECT_EQ(inteiro(l.rCampo(tcInt, "negativo")), -4321);
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe2, "virgula")), 1.5);
    EXPECT_DOUBLE_EQ(real(l.rCampo(tcDe2, "decimal")), -0.25);
}

// Before 1899-12-30 the time of day is subtracted from the day: read and written again, a date-time stays.
TEST(TLeitor, DateTimeBeforeTheZeroDayKeepsItsDayAndTime)
{
    TLeitor l;
    // Sets the group directly, without rExtrai, since rCampo reads from Grupo alone.
    l.Grupo = "<ide><dhEmi>1899-12-28T06:00:00-03:00</dhEmi><dh>0001-01-01T23:59:59</dh><br>29/12/1899 18:30:00</br>"
              "<cfe>18991229183000</cfe><zero>1899-12-30T06:00:00</zero></ide>";
    const auto dh = [&](TpcnTipoCampo tipo, const char *tag) {
        return FormatDateTime("yyyy-mm-dd hh:nn:ss", std::get<TDateTime>(l.rCampo(tipo, tag).dado()));
    };
    EXPECT_EQ(dh(tcDatHor, "dhEmi"), "1899-12-28 06:00:00");
    // The 28th is two days before the zero day and 06:00 is a quarter of a day, so the value is -2
    // - 0.25. Adding the time would give -1.75, which stands for 18:00 on the 29th.
    EXPECT_EQ(std::get<TDateTime>(l.rCampo(tcDatHor, "dhEmi").dado()).value(), -2.25);
    EXPECT_EQ(dh(tcDatHor, "dh"), "0001-01-01 23:59:59");
    EXPECT_EQ(dh(tcDatHor, "br"), "1899-12-29 18:30:00");
    EXPECT_EQ(dh(tcDatHorCFe, "cfe"), "1899-12-29 18:30:00");
    // On the zero day itself nothing is subtracted, and the time stays a plain positive fraction,
    // 0.25.
    EXPECT_EQ(dh(tcDatHor, "zero"), "1899-12-30 06:00:00");
}
