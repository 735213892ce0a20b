// Tests of the JSON answers' members: read from the object where they belong, of the type asked for.
#include "fiscal/common/ZOVaJson.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

enum TLeitura
{
    lTexto,
    lNumero,
    lObjeto
};

// The value read at the path, or the reason it was refused.
std::string Ler(const std::string &texto, TLeitura leitura, const std::vector<std::string_view> &c)
{
    try
    {
        const Json j = LerJson(texto);
        const auto ler = [&](std::initializer_list<std::string_view> nomes) -> std::string {
            switch (leitura)
            {
            case lTexto: return JsonTexto(j, nomes);
            case lNumero: return JsonNumero(j, nomes);
            default:
            {
                const Json *o = JsonObjeto(j, nomes);
                return o ? "objeto de " + std::to_string(o->size()) : "ausente";
            }
            }
        };
        return c.size() == 1 ? ler({c[0]}) : ler({c[0], c[1]});
    }
    catch (const EZOVaJsonException &e)
    {
        return std::string("erro: ") + e.what();
    }
}

// A text that is no JSON: the reason names the place (the reader's own count), so only its start is compared.
constexpr const char *kInvalido = "erro: Texto JSON inválido na posição ";

} // namespace

TEST(ZOVaJson, MembersAreReadWhereTheyBelong)
{
    struct Caso
    {
        const char *nome, *texto;
        TLeitura leitura;
        std::vector<std::string_view> caminho;
        const char *esperado;
    };
    const Caso casos[] = {
        // The key twice: in a nested object and at the top level. A search of the text finds the nested one first.
        {"nested before top level",
         R"({"meta":{"access_token":"FALSO"},"access_token":"BOM"})",
         lTexto,
         {"access_token"},
         "BOM"},
        {"top level before nested",
         R"({"access_token":"BOM","meta":{"access_token":"FALSO"}})",
         lTexto,
         {"access_token"},
         "BOM"},
        {"nested one by its path",
         R"({"access_token":"BOM","meta":{"access_token":"FALSO"}})",
         lTexto,
         {"meta", "access_token"},
         "FALSO"},
        {"key inside another value",
         R"({"nota":"\"access_token\":\"FALSO\"","access_token":"BOM"})",
         lTexto,
         {"access_token"},
         "BOM"},
        {"key only nested", R"({"meta":{"access_token":"FALSO"}})", lTexto, {"access_token"}, ""},
        {"key only as an array's object", R"({"l":[{"access_token":"FALSO"}]})", lTexto, {"access_token"}, ""},
        {"null", R"({"access_token":null})", lTexto, {"access_token"}, ""},
        {"path through null", R"({"microrregiao":null})", lTexto, {"microrregiao", "nome"}, ""},
        {"unicode escapes",
         R"({"n":"S\u00e3o Jo\u00E3o \ud83d\ude00 \/ \"x\""})",
         lTexto,
         {"n"},
         "S\xC3\xA3o Jo\xC3\xA3o \xF0\x9F\x98\x80 / \"x\""},
        {"raw UTF-8 kept", "{\"n\":\"Par\xC3\xA1\"}", lTexto, {"n"}, "Par\xC3\xA1"},
        {"integer", R"({"expires_in":3600})", lNumero, {"expires_in"}, "3600"},
        {"number as text", R"({"expires_in":"3600"})", lNumero, {"expires_in"}, "3600"},
        {"negative", R"({"v":-12})", lNumero, {"v"}, "-12"},
        {"decimal", R"({"v":1521.5})", lNumero, {"v"}, "1521.5"},
        {"object", R"({"res":{"2020":"1","2022":"2"}})", lObjeto, {"res"}, "objeto de 2"},
        {"absent object", R"({"x":1})", lObjeto, {"res"}, "ausente"},
        // Refused with the reason, never read as empty or 0.
        {"text where a number",
         R"({"access_token":5})",
         lTexto,
         {"access_token"},
         "erro: Campo \"access_token\" do JSON: esperado texto, veio número"},
        {"object where a text",
         R"({"a":{"b":1}})",
         lTexto,
         {"a"},
         "erro: Campo \"a\" do JSON: esperado texto, veio objeto"},
        {"boolean where a number",
         R"({"expires_in":true})",
         lNumero,
         {"expires_in"},
         "erro: Campo \"expires_in\" do JSON: esperado número, veio lógico"},
        {"list where a number",
         R"({"id":[35]})",
         lNumero,
         {"id"},
         "erro: Campo \"id\" do JSON: esperado número, veio lista"},
        {"step into a text",
         R"({"regiao":"N"})",
         lTexto,
         {"regiao", "sigla"},
         "erro: Campo \"regiao\" do JSON: esperado objeto, veio texto"},
        {"whole answer no object", R"(["a"])", lTexto, {"a"}, "erro: Valor do JSON: esperado objeto, veio lista"},
        {"text where an object",
         R"({"res":"1"})",
         lObjeto,
         {"res"},
         "erro: Campo \"res\" do JSON: esperado objeto, veio texto"},
        {"truncated", R"({"access_token":"T")", lTexto, {"access_token"}, kInvalido},
        {"truncated inside a text", R"({"access_token":"T)", lTexto, {"access_token"}, kInvalido},
        {"text after the value", R"({"a":"b"} {"a":"c"})", lTexto, {"a"}, kInvalido},
        {"empty", "", lTexto, {"a"}, kInvalido},
        {"not JSON", "<html>erro</html>", lTexto, {"a"}, kInvalido},
        {"lone surrogate", R"({"n":"\ud800"})", lTexto, {"n"}, kInvalido},
        {"bad escape", R"({"n":"\x41"})", lTexto, {"n"}, kInvalido},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string lido = Ler(c.texto, c.leitura, c.caminho);
        if (std::string_view(c.esperado) == kInvalido)
            EXPECT_EQ(lido.substr(0, std::string(kInvalido).size()), kInvalido) << lido;
        else
            EXPECT_EQ(lido, c.esperado);
    }
}

TEST(ZOVaJson, ListsAndTheirOrderAreKept)
{
    const Json j = LerJson(R"([{"2022":"2","2020":"1"}, 3])");
    const Json &l = JsonLista(j);
    ASSERT_EQ(l.size(), 2u);
    // A series of periods in the order the service wrote it, not sorted by name.
    EXPECT_EQ(std::prev(l[0].end()).key(), "2020");
    try
    {
        JsonLista(l[0]);
        ADD_FAILURE() << "an object read as a list";
    }
    catch (const EZOVaJsonException &e)
    {
        EXPECT_STREQ(e.what(), "Valor do JSON: esperado lista, veio objeto");
    }
}
