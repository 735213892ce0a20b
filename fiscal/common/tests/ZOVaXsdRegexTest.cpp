// ZOVaXsdRegexTest.cpp - the pattern automaton against libxml2's own XML Schema regular expressions, over every
// pattern of the published fiscal schemas, and the cases where it must say "unknown" rather than guess.
#include "fiscal/common/ZOVaXsdRegex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlregexp.h>

namespace
{
// Collects the value of each pattern element among n, its following siblings and all their
// descendants. A null n ends the walk at once, which is how the recursion stops at leaves and how
// a document without a root adds nothing.
void Padroes(xmlNode *n, std::set<std::string> &saida)
{
    for (; n; n = n->next)
    {
        // libxml2 keeps the prefix apart from the name, so xs:pattern and xsd:pattern both match
        // here.
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(n->name), "pattern") == 0)
            if (xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>("value")))
            {
                // The set copies the text and drops repeats, so a pattern shared by several
                // schemas is tested once.
                saida.insert(reinterpret_cast<const char *>(v));
                // xmlGetProp hands over a copy that the caller must free.
                xmlFree(v);
            }
        Padroes(n->children, saida);
    }
}

std::set<std::string> PadroesPublicados()
{
    std::set<std::string> r;
    // A schema that does not parse gives a null document and is passed over silently; the size
    // check in the test notices if too little was read.
    for (const auto &e : std::filesystem::recursive_directory_iterator(KIVO_SCHEMAS_DIR))
        if (e.path().extension() == ".xsd")
            if (xmlDoc *d =
                    xmlReadFile(e.path().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING))
            {
                Padroes(xmlDocGetRootElement(d), r);
                xmlFreeDoc(d);
            }
    return r;
}

// Values as the documents carry them, and near misses of each.
std::vector<std::string> Amostras()
{
    std::vector<std::string> v = {"",
                                  "0",
                                  "00",
                                  "1",
                                  "0.00",
                                  "0.0",
                                  "10.00",
                                  "1.0000",
                                  "10.0000000000",
                                  "1234567890123.12",
                                  "12345678901234.12",
                                  "-1",
                                  "+1",
                                  "1,00",
                                  "2024-03-15T10:00:00-03:00",
                                  "2024-02-29T23:59:59+00:00",
                                  "2023-02-29T10:00:00-03:00",
                                  "2024-03-15",
                                  "SP",
                                  "XX",
                                  "EMPRESA TESTE LTDA",
                                  " A",
                                  "A ",
                                  "A  B",
                                  "ÁGUA É ÓTIMA",
                                  "ÿ",
                                  "\xc4\x80",
                                  "\n",
                                  "A\tB",
                                  "11222333000181",
                                  "12345678901",
                                  "NFe35240111222333000181550010000000011123456780",
                                  "35240111222333000181550010000000011123456780",
                                  "SEM GTIN",
                                  "7891234567895",
                                  "61091000",
                                  "5102",
                                  "4.00",
                                  "3.10",
                                  "1.00",
                                  "http://www.w3.org/2000/09/xmldsig#",
                                  "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=1",
                                  "\xd9\xa3", // an Arabic-Indic digit, a \d outside ASCII
                                  "1\xd9\xa3"};
    // The fixed seed makes the random samples the same on each run, so a failure can be repeated.
    std::mt19937 gerador(20261227);
    const std::string alfabeto = "0123456789.-+:T ,aAzZ";
    for (int k = 0; k < 400; ++k)
    {
        std::string s;
        // Lengths run from 0 to 13, so some samples are empty. The alphabet holds the characters
        // of numbers and dates, which gives many texts that almost fit a pattern.
        for (int n = int(gerador() % 14); n > 0; --n)
            s += alfabeto[gerador() % alfabeto.size()];
        v.push_back(s);
    }
    return v;
}
} // namespace

TEST(XsdRegex, AgreesWithLibxml2OnEveryPublishedPattern)
{
    const std::set<std::string> padroes = PadroesPublicados();
    // With a wrong or nearly empty directory the loop below would check nothing and still pass.
    ASSERT_GT(padroes.size(), 100u);
    const std::vector<std::string> amostras = Amostras();
    size_t aceitos = 0;
    for (const std::string &p : padroes)
    {
        xmlRegexp *referencia = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(p.c_str()));
        ASSERT_NE(referencia, nullptr) << p;
        TXsdRegex r;
        // A published pattern the automaton cannot compile is a failure here, although at run time
        // it would only lead to the answer unknown.
        EXPECT_TRUE(r.Compilar(p)) << p;
        for (const std::string &s : amostras)
        {
            const TResultadoXsd m = r.Casa(s);
            // What the automaton accepts, libxml2 accepts. The other way round is not asked: libxml2 lets some
            // texts through counted alternatives (see the table below), and a refusal only sends the document on
            // to libxml2's own validator.
            if (m == TResultadoXsd::Aceito)
            {
                // xmlRegexpExec gives 1 for a match, 0 for none and a negative number for an
                // error, so an error in the reference fails too.
                EXPECT_EQ(xmlRegexpExec(referencia, reinterpret_cast<const xmlChar *>(s.c_str())), 1)
                    << "pattern " << p << " text '" << s << "'";
            }
            aceitos += m == TResultadoXsd::Aceito;
        }
        xmlRegFreeRegexp(referencia);
    }
    // Since only acceptances are compared, an automaton that refused everything would agree with
    // libxml2 throughout. More than one acceptance per pattern on average rules that out.
    EXPECT_GT(aceitos, padroes.size());
}

TEST(XsdRegex, ConstructsOfTheSyntax)
{
    struct Caso
    {
        const char *padrao, *texto;
        TResultadoXsd esperado;
    };
    // A match covers the whole text, so a{2,3} refuses "aaaa" though it begins with three. [1,3-9]
    // holds 1, the comma and 3 to 9, hence no 2. The bytes c4 80 are U+0100, one past the ÿ that
    // ends [!-ÿ]. The 17 characters of 12345678901234.12 fit neither the branch of 8 nor that of
    // 10.
    const Caso casos[] = {
        {"[A-Za-z0-9.:+-/)(]{2}", ",)", TResultadoXsd::Aceito}, // "+-/" is the range + , - . /
        {"[\\-,\\+]", "-", TResultadoXsd::Aceito},
        {"[1,3-9]", "2", TResultadoXsd::Recusado},
        {"[a-z-[aeiou]]+", "xyz", TResultadoXsd::Aceito},
        {"[a-z-[aeiou]]+", "xaz", TResultadoXsd::Recusado},
        {"[^0-9]", "a", TResultadoXsd::Aceito},
        {"a{2,3}", "aaaa", TResultadoXsd::Recusado},
        {"(ab|c)*d", "abcabd", TResultadoXsd::Aceito},
        {"^a$", "^a$", TResultadoXsd::Aceito}, // anchors are plain characters
        {".", "\n", TResultadoXsd::Recusado},
        {"\\s\\S", " x", TResultadoXsd::Aceito},
        {"\\d{2}", "\xd9\xa3\xd9\xa3", TResultadoXsd::Desconhecido}, // digits outside ASCII: not guessed
        {"\\D", "\xd9\xa3", TResultadoXsd::Desconhecido},
        {"[!-ÿ]+", "AÇÃO", TResultadoXsd::Aceito},
        {"[!-ÿ]+", "\xc4\x80", TResultadoXsd::Recusado},
        {"a", "\xc3", TResultadoXsd::Desconhecido},                           // malformed UTF-8
        {"[!-ÿ]{8}|[!-ÿ]{10}", "12345678901234.12", TResultadoXsd::Recusado}, // libxml2 takes this one
        {"[!-ÿ]{8}|[!-ÿ]{10}", "1234567890", TResultadoXsd::Aceito},
    };
    for (const Caso &c : casos)
    {
        TXsdRegex r;
        // The pattern must compile even in the rows that expect unknown: there the doubt comes
        // from the text, not from the pattern.
        ASSERT_TRUE(r.Compilar(c.padrao)) << c.padrao;
        EXPECT_EQ(r.Casa(c.texto), c.esperado) << c.padrao << " ~ " << c.texto;
    }
}

TEST(XsdRegex, RefusesWhatItDoesNotImplementAndAnswersUnknown)
{
    // The first three are sound XML Schema syntax that the automaton leaves out; the others are
    // malformed: an open group, a minimum above the maximum, a reversed range and a doubled
    // quantifier.
    for (const char *p : {"\\w+", "\\p{Lu}", "\\i\\c*", "(a", "a{3,2}", "[b-a]", "a**"})
    {
        TXsdRegex r;
        EXPECT_FALSE(r.Compilar(p)) << p;
        // Casa may be called after a failed Compilar and must then neither accept nor refuse,
        // since a caller could not tell such an answer from a real verdict.
        EXPECT_EQ(r.Casa("a"), TResultadoXsd::Desconhecido) << p;
    }
}
