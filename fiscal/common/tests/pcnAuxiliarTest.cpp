// Tests of the fiscal auxiliary routines: states, access key, field checks and XML text filtering.
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <random>

// The two directions are not inverses: 53, 90 and 91 all give DF. An unknown code gives an empty
// text and an unknown state gives 0. Case matters, and EX is a valid state that has no code.
TEST(pcnAuxiliar, States)
{
    EXPECT_EQ(CodigoParaUF(53), "DF");
    EXPECT_EQ(CodigoParaUF(90), "DF");
    EXPECT_EQ(CodigoParaUF(91), "DF");
    EXPECT_EQ(CodigoParaUF(99), "");
    EXPECT_EQ(CodigoParaUF(1), "");
    EXPECT_EQ(CodigoParaUF(35), "SP");
    EXPECT_EQ(UFparaCodigo("SP"), 35);
    EXPECT_EQ(UFparaCodigo("TO"), 17);
    EXPECT_EQ(UFparaCodigo("sp"), 0);
    EXPECT_EQ(UFparaCodigo("EX"), 0);
    EXPECT_EQ(UFparaCodigo(""), 0);
    EXPECT_TRUE(ValidarUF("EX"));
    EXPECT_FALSE(ValidarUF("ex"));
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_TRUE(ValidarCodigoUF(90));
    EXPECT_FALSE(ValidarCodigoUF(10));
}

TEST(pcnAuxiliar, AccessKey)
{
    // Example key of the NF-e integration manual (CNPJ 99.999.090/9102-70).
    const std::string chave = "35080599999090910270550010000000015180051273";
    // Starts at a value no digit can have, so a call that leaves it untouched shows in the next
    // check.
    int digito = -1;
    EXPECT_TRUE(GerarDigito(digito, chave.substr(0, 43)));
    EXPECT_EQ(digito, 3);
    EXPECT_FALSE(GerarDigito(digito, chave.substr(0, 42)));
    EXPECT_TRUE(ValidarChave(chave));
    // Blanks between the groups are ignored.
    EXPECT_TRUE(ValidarChave("3508 0599 9990 9091 0270 5500 1000 0000 0151 8005 1273"));
    EXPECT_FALSE(ValidarChave(chave.substr(0, 43) + "4"));
    EXPECT_FALSE(ValidarChave(chave.substr(0, 43)));
    EXPECT_EQ(ExtrairModeloChaveAcesso(chave), "55");
    // The extractor validates the key first: a wrong check digit gives an empty text, not the 55
    // that still stands in it.
    EXPECT_EQ(ExtrairModeloChaveAcesso(chave.substr(0, 43) + "4"), "");
    EXPECT_EQ(ExtrairUFChaveAcesso(chave), 35);
    EXPECT_EQ(ExtrairCNPJChaveAcesso(chave), "99999090910270");
    EXPECT_EQ(ExtrairSerieChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(chave), 18005127);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(chave), 5);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(chave), 3);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(""), 0);

    // The key reads 35, 0805, 99999090910270, 55, 001, 000000001, 5, 18005127 and 3: state, year
    // and month, issuer, model, series, number, emission type, code and check digit. The day is
    // not kept, and the model 55 comes from a default argument.
    EXPECT_EQ(GerarChaveAcesso(35, EncodeDate(2008, 5, 1), "99999090910270", 1, 1, 5, 18005127), chave);
}

TEST(pcnAuxiliar, AccessKeyOfPersonAndAlphanumericIssuer)
{
    // Series 920-969: a person issues, the CPF sits in positions 10-20 and positions 7-9 are not read.
    std::string cpfKey = GerarChaveAcesso(35, EncodeDate(2026, 12, 1), "99952998224725", 930, 7, 1, 12345670);
    EXPECT_TRUE(ValidarChave(cpfKey));
    std::string alfa = GerarChaveAcesso(41, EncodeDate(2026, 12, 1), "12ABC34501DE35", 1, 42, 1, 87654321);
    EXPECT_EQ(alfa.size(), 44u);
    EXPECT_TRUE(ValidarChave(alfa));
    EXPECT_EQ(ExtrairCNPJChaveAcesso(alfa), "12ABC34501DE35");
    // Its check digit weighs the letters by ASCII code minus 48, computed here apart: A=17, B=18, C=19, D=20, E=21.
    const std::string base = alfa.substr(0, 43);
    // Weights 2 to 9 counted from the right and repeated; 43 positions are five full rounds and
    // three more, hence the leading 432.
    const std::string pesos = "4329876543298765432987654329876543298765432";
    int soma = 0;
    for (size_t i = 0; i < 43; ++i)
        soma += (base[i] - '0') * (pesos[i] - '0');
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. A
    // remainder of 4 gives 7.
    int esperado = soma % 11 < 2 ? 0 : 11 - soma % 11;
    EXPECT_EQ(alfa[43] - '0', esperado);
}

TEST(pcnAuxiliar, GeneratedKeysAndForbiddenCodes)
{
    // The engines draw the numeric code until ValidarCodigoDFe accepts it; no forbidden code may get through.
    std::mt19937 rng(7);
    // The seed is fixed, but how the distribution maps it is left to the standard library, so the
    // codes repeat within one library and may differ between two.
    std::uniform_int_distribution<int> draw(0, 99999999);
    for (int i = 0; i < 2000; ++i)
    {
        int numero = i + 1;
        int codigo;
        do
            codigo = draw(rng);
        while (!ValidarCodigoDFe(codigo, numero));
        std::string chave = GerarChaveAcesso(35, EncodeDate(2026, 12, 21), "11222333000181", 1, numero, 1, codigo);
        ASSERT_TRUE(ValidarChave(chave)) << chave;
        // Small codes must come back unchanged too, which holds only if they are padded with zeros
        // to eight places in the key.
        ASSERT_EQ(ExtrairCodigoChaveAcesso(chave), codigo);
    }
    // Repeated digits and runs of consecutive digits, including those that pass from 9 to 0, such
    // as 90123456. 1234567 is the run 01234567 once padded to eight places.
    const int64_t proibidos[] = {0,        11111111, 99999999, 12345678, 23456789,
                                 34567890, 90123456, 1234567,  45678901, 55555555};
    for (int64_t c : proibidos)
        EXPECT_FALSE(ValidarCodigoDFe(c, 1)) << c;
    EXPECT_FALSE(ValidarCodigoDFe(123, 123));
    // One digit away from the forbidden 12345678, so the match must be exact.
    EXPECT_TRUE(ValidarCodigoDFe(12345679, 1));
    EXPECT_TRUE(ValidarCodigoDFe(18005127, 1));
}

TEST(pcnAuxiliar, FieldChecks)
{
    EXPECT_TRUE(ValidarAAMM("0001"));
    EXPECT_TRUE(ValidarAAMM("9912"));
    EXPECT_FALSE(ValidarAAMM("2600"));
    EXPECT_FALSE(ValidarAAMM("2613"));
    EXPECT_FALSE(ValidarAAMM("261"));
    EXPECT_FALSE(ValidarAAMM("26a1"));
    // Three answers: 1 for a listed country, 0 for an unlisted one whose check digit is right, -1
    // for a wrong digit. For 105 the sum is 1*4+0*3+5*2 = 14, remainder 3, 11-3 = 8: 1058 holds
    // and 1059 does not.
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(1504), 1);
    EXPECT_EQ(ValidarCodigoPais(1066), 0); // unlisted, digit right: 1*4+0*3+6*2 = 16, 11-5 = 6
    EXPECT_EQ(ValidarCodigoPais(1059), -1);
    EXPECT_TRUE(ValidarCListServ(101));
    EXPECT_TRUE(ValidarCListServ(4001));
    EXPECT_FALSE(ValidarCListServ(1));
    for (int item : {109, 606, 1105, 1414, 1602, 1725, 2505}) // added by LC 157/2016 and LC 183/2021
        EXPECT_TRUE(ValidarCListServ(item)) << item;
    // An exception to the digit rule: 220191 weighs 2+4+0+2+9+2 = 19, which asks for a 1, yet the
    // 9 is accepted and the 0 refused. 9999999 is another. São Paulo follows the rule: 3+1+5+0+3+0
    // = 12 gives 8, the doubled 5 counting as 1+0.
    EXPECT_TRUE(ValidarMunicipio(2201919));
    EXPECT_TRUE(ValidarMunicipio(9999999));
    EXPECT_FALSE(ValidarMunicipio(2201910));
    EXPECT_TRUE(ValidarMunicipio(3550308));  // São Paulo (IBGE)
    EXPECT_TRUE(ValidarMunicipio(4106902));  // Curitiba (IBGE)
    EXPECT_FALSE(ValidarMunicipio(3550307)); // changed digit
    EXPECT_FALSE(ValidarMunicipio(3500001));
    EXPECT_FALSE(ValidarMunicipio(355030));
    EXPECT_FALSE(ValidarMunicipio(35503080));
    // The same code can be valid in one layout version and not in another.
    EXPECT_TRUE(ValidarMod(2, 4.0));
    EXPECT_FALSE(ValidarMod(2, 3.10));
    EXPECT_TRUE(ValidarMod(1, 3.10));
    // The dots are ignored. Weights 9 to 2 over 20012345 give 68, remainder 2, and 11-2 = 9 is the
    // last digit.
    EXPECT_TRUE(ValidarISUF("20.0123.459"));
    EXPECT_FALSE(ValidarISUF("200123458"));
    EXPECT_FALSE(ValidarISUF("20012345"));
    EXPECT_TRUE(ValidarNumeros("0123"));
    EXPECT_FALSE(ValidarNumeros(""));
    EXPECT_FALSE(ValidarNumeros("1 2"));
    EXPECT_TRUE(pcn::ValidarCNPJ("12.ABC.345/01DE-35"));
    EXPECT_FALSE(pcn::ValidarCPF("52998224724"));
    EXPECT_TRUE(pcn::ValidarIE("110.042.490.114", "SP"));
}

// No control character but tab and line ends reaches the XML, whichever way accents go: a backspace typed into a
// text made the document no XML.
TEST(pcnAuxiliar, ControlCharactersNeverReachTheXml)
{
    // The literal with \x1F is split because the a after it would be read as another hex digit.
    // The NUL is appended as a one-character string, since a literal ends at its first NUL when
    // converted.
    for (const bool acentos : {false, true})
        for (const std::string &texto :
             {std::string("Rua\b A"), std::string("Rua\x01 A"),
              std::string("Ru\x1F"
                          "a A"),
              std::string("Rua\x0B\x0C A"), std::string("Rua A\x7F") + std::string(1, '\0'), std::string("Ação\b A")})
        {
            SCOPED_TRACE(std::to_string(acentos) + " " + texto);
            const std::string r = FiltrarTextoXML(true, texto, acentos);
            // The cast matters where char is signed: the bytes of accented UTF-8 letters would be
            // negative and count as control characters.
            EXPECT_EQ(std::count_if(r.begin(), r.end(), [](char c) { return (unsigned char)c < 0x20; }), 0) << r;
            // Guards against a filter that meets the rule by dropping the text altogether.
            EXPECT_NE(r.find("A"), std::string::npos) << r;
            EXPECT_TRUE(FormaCanonica("<x>" + r + "</x>").has_value()) << r;
        }
}

TEST(pcnAuxiliar, FilterAndRevertXmlText)
{
    // The CR LF pair becomes one separator, not two. The first argument decides whether inner
    // blanks collapse; the outer ones go in both cases.
    EXPECT_EQ(FiltrarTextoXML(true, " a  &  b\r\nc", true, true, ";"), "a &amp; b;c");
    EXPECT_EQ(FiltrarTextoXML(false, " a  &  b\r\nc", true, true, ";"), "a  &amp;  b;c");
    EXPECT_EQ(FiltrarTextoXML(true, "  \r\n  \n ", true, true, ";"), "");
    EXPECT_EQ(FiltrarTextoXML(true, "Ação <x> \"q\" 'a'"), "Acao &lt;x&gt; &quot;q&quot; &#39;a&#39;");
    EXPECT_EQ(FiltrarTextoXML(true, "São 日本 x", false), "São x"); // lost in the 8-bit code page
    EXPECT_EQ(FiltrarTextoXML(true, "a\rb\nc", true, true, "\n"), "a\nb\nc");
    EXPECT_EQ(FiltrarTextoXML(true, "x\ty", true), "x y"); // controls become blanks
    EXPECT_EQ(ReverterFiltroTextoXML("&lt;b&gt;"), "<b>");
    // Decoded once: an escaped reference is the reference's text, as every XML reader reads it.
    EXPECT_EQ(ReverterFiltroTextoXML("&amp;lt;"), "&lt;");
    EXPECT_EQ(ReverterFiltroTextoXML("a &amp;amp; b &amp;#233;"), "a &amp; b &#233;");
    EXPECT_EQ(ReverterFiltroTextoXML("P&amp;D &lt;x&gt; &#38;"), "P&D <x> &");
    EXPECT_EQ(ReverterFiltroTextoXML("&#x41;BC"), "ABC");
    EXPECT_EQ(ReverterFiltroTextoXML("&#xE7;"), "ç");
    // Decimal references, code points beyond one byte, and texts that only look like references.
    EXPECT_EQ(ReverterFiltroTextoXML("Caf&#233; &#231;"), "Café ç");
    // The first two are U+20AC in hexadecimal and decimal. 128 is read by the Windows code page,
    // where it is the euro sign, and not as the control character U+0080.
    EXPECT_EQ(ReverterFiltroTextoXML("&#x20AC;&#8364;&#128;"), "€€€");
    EXPECT_EQ(ReverterFiltroTextoXML("&#x1F600;"), "\xF0\x9F\x98\x80");
    // No digits, no hexadecimal digits, no semicolon and a lone surrogate: each stays as written,
    // and nothing is dropped.
    EXPECT_EQ(ReverterFiltroTextoXML("&#; &#xZZ; &#12 &#xD800;"), "&#; &#xZZ; &#12 &#xD800;");
    // The CDATA marks go, but the text inside is literal, so its &amp; is not decoded.
    EXPECT_EQ(ReverterFiltroTextoXML("<![CDATA[a &amp; b]]>"), "a &amp; b");
    EXPECT_EQ(ReverterFiltroTextoXML("  &quot;x&#39; "), "\"x'");
}

TEST(pcnAuxiliar, Helpers)
{
    // Milliseconds are cut off, not rounded: 9.5 seconds gives 09.
    EXPECT_EQ(DateTimeTodh(EncodeDateTime(2019, 3, 5, 7, 8, 9, 500)), "2019-03-05T07:08:09");
    EXPECT_EQ(IntToStrZero(7, 3), "007");
    // A number too long for the width loses its leading digits, so the result keeps the asked
    // length.
    EXPECT_EQ(IntToStrZero(985, 2), "85");
    EXPECT_EQ(IntToStrZero(12345, 3), "345");
    EXPECT_EQ(IIf(true, 1, 2), 1);
    EXPECT_EQ(IIf<std::string>(false, "a", "b"), "b");
    const char *lista = "|?xml version|NFe xmlns|infNFe versao|obsCont|";
    EXPECT_TRUE(SubStrEmSubStr("NFe xmlns=\"x\"", lista));
    EXPECT_TRUE(SubStrEmSubStr("a|obsCont xCampo", lista));
    // A piece found in the middle of a word does not count; in the line before, it follows a bar.
    EXPECT_FALSE(SubStrEmSubStr("xNFe xmlns", lista));
    EXPECT_FALSE(SubStrEmSubStr("NFe xmlns", ""));
    EXPECT_FALSE(SubStrEmSubStr("NFe xmlns", "|NFe xmlns")); // piece not closed
    // Positions count from 1 and 0 means not found, so the result must not be compared with npos.
    // Starting at 3 skips the match at 2 and finds the one at 5.
    EXPECT_EQ(RetornarPosEx("ab", "xabyab", 1), 2u);
    EXPECT_EQ(RetornarPosEx("ab", "xabyab", 3), 5u);
    EXPECT_EQ(RetornarPosEx("ab", "xabyab", 6), 0u);
    EXPECT_EQ(RetornarPosEx("", "xab", 1), 0u);
}
