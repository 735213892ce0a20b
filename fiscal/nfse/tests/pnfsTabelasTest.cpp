// The built-in city and service-list tables against the checked-in copies of the published lists: every row of a
// copy is found with its text, and nothing else is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

namespace
{

using Linha = std::map<std::string, std::string>;

// RFC 4180 reading: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<Linha> LerCsv(const std::string &nome)
{
    // Opened in binary so that line ends reach the reader unchanged. A file that cannot be opened
    // gives an empty list and no error, which is why the tests assert the row counts of the main
    // copies.
    std::ifstream f(std::string(KIVO_OFFICIAL_LISTS_DIR) + "/" + nome, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string texto = ss.str();
    // Starts with one open record, so back() is valid from the first character on.
    std::vector<std::vector<std::string>> registros(1);
    std::string campo;
    bool aspas = false;
    for (size_t i = 0; i < texto.size(); ++i)
    {
        const char c = texto[i];
        if (aspas)
        {
            // Must be tested before the closing quote: inside quotes a doubled quote stands for
            // one, so "a ""b""" is read as a "b".
            if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"')
                campo += texto[++i];
            else if (c == '"')
                aspas = false;
            else
                campo += c;
        }
        else if (c == '"')
            aspas = true;
        else if (c == ',')
            registros.back().push_back(std::exchange(campo, {}));
        else if (c == '\n')
        {
            // A line break outside quotes ends field and record. After the file's last line break
            // this leaves an empty record behind, which the length check below drops.
            registros.back().push_back(std::exchange(campo, {}));
            registros.emplace_back();
        }
        else if (c != '\r')
            campo += c;
    }
    // Takes in the last field of a file that does not end in a line break.
    if (!campo.empty())
        registros.back().push_back(campo);
    std::vector<Linha> r;
    for (size_t i = 1; i < registros.size(); ++i)
    {
        // Rows whose length differs from the header's are left out silently and show up as a wrong
        // count in the callers.
        if (registros[i].size() != registros[0].size())
            continue;
        Linha l;
        for (size_t j = 0; j < registros[0].size(); ++j)
            l[registros[0][j]] = registros[i][j];
        r.push_back(l);
    }
    return r;
}

// The letters and digits of a text, small and without accents: the tables write names and descriptions in plain
// ASCII, so the copies' wording is compared on what survives that.
std::string Letras(const std::string &utf8)
{
    // The two strings run in parallel, the letter at one position having its base at the same
    // position in the other, so a letter added to one needs its base added to the other. The last
    // two turn º into o and ª into a.
    static const std::u32string acentuadas = U"àáâãäçèéêëìíîïñòóôõöùúûüýÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝºª";
    static const std::string bases = "aaaaaceeeeiiiinooooouuuuyaaaaaceeeeiiiinooooouuuuyoa";
    std::string r;
    for (size_t i = 0; i < utf8.size();)
    {
        // Decodes one UTF-8 character: the lead byte gives the length and the top bits, each
        // further byte six more. For ã, bytes C3 A3, 3 shifted by six plus 0x23 gives 0xE3.
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        size_t n = 1;
        if (b >= 0xF0)
            n = 4, cp = b & 0x07;
        else if (b >= 0xE0)
            n = 3, cp = b & 0x0F;
        else if (b >= 0xC0)
            n = 2, cp = b & 0x1F;
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        // Spaces, punctuation and letters outside the list add nothing, so "São Tomé" becomes
        // "saotome".
        if (const size_t p = acentuadas.find(cp); p != std::u32string::npos)
            r += bases[p];
        else if (cp < 128 && std::isalnum(int(cp)))
            r += char(std::tolower(int(cp)));
    }
    return r;
}

// The cast matters: where char is signed, accented bytes are negative and would pass as below 128.
bool SoAscii(const std::string &s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

TEST(pnfsTabelas, CadaMunicipioDaListaTemNomeEUF)
{
    auto cidades = LerCsv("city.csv");
    ASSERT_EQ(cidades.size(), 5570u);
    // The additions are put into the shape of the main rows; the underscore before the state lets
    // the loop below cut it out in the same way.
    for (Linha l : LerCsv("city.additions.csv"))
        cidades.push_back({{"ibge_code", l["ibge_code"]}, {"name", l["name"]}, {"state_id:id", "_" + l["state"]}});
    std::set<int> codigos;
    for (Linha &l : cidades)
    {
        const int codigo = std::stoi(l["ibge_code"]);
        // Kept for the sweep at the end, which needs to know the codes that may have a name.
        codigos.insert(codigo);
        std::string uf = l["state_id:id"].substr(l["state_id:id"].rfind('_') + 1);
        std::transform(uf.begin(), uf.end(), uf.begin(), [](char c) { return char(std::toupper(c)); });
        const std::string texto = CodCidadeToCidade(codigo);
        // Ends the test on an empty or very short text, since the lines below subtract 3 from its
        // size.
        ASSERT_GT(texto.size(), 4u) << codigo;
        EXPECT_EQ(texto.substr(texto.size() - 3), "/" + uf) << codigo;
        // The first slash must be the one before the state, so the name itself holds none.
        EXPECT_EQ(texto.find('/'), texto.size() - 3) << texto;
        EXPECT_EQ(Letras(texto.substr(0, texto.size() - 3)), Letras(l["name"])) << codigo << " " << l["name"];
        EXPECT_TRUE(SoAscii(texto)) << texto;
    }
    // No seven-digit code outside the list has a name.
    for (int codigo = 1000000; codigo <= 5999999; ++codigo)
        if (!codigos.count(codigo) && !CodCidadeToCidade(codigo).empty())
            ADD_FAILURE() << codigo << " " << CodCidadeToCidade(codigo);
}

TEST(pnfsTabelas, CodigosSiafiComoNaTabelaDoTesouro)
{
    const auto linhas = LerCsv("city.siafi.csv");
    ASSERT_EQ(linhas.size(), 5571u);
    std::set<std::string> vistos;
    for (Linha l : linhas)
    {
        // Checked in both directions, because each lookup could be wrong without the other.
        EXPECT_EQ(CodCidadeToCodSiafi(std::stoi(l["ibge"])), l["siafi"]) << l["ibge"];
        EXPECT_EQ(CodSiafiToCodCidade(l["siafi"]), l["ibge"]) << l["siafi"];
        vistos.insert(l["siafi"]);
    }
    // Equal sizes mean that no SIAFI code occurs twice, without which the reverse lookup would
    // have no single answer.
    EXPECT_EQ(vistos.size(), linhas.size());
    for (int siafi = 0; siafi <= 9999; ++siafi)
    {
        std::string texto = std::to_string(siafi);
        // Pads to four digits, so 7 is looked up as "0007".
        texto.insert(0, 4 - std::min<size_t>(4, texto.size()), '0');
        if (!vistos.count(texto))
        {
            EXPECT_EQ(CodSiafiToCodCidade(texto), "-1") << texto;
        }
    }
}

TEST(pnfsTabelas, ListaDeServicosComoNaLeiComSuasAlteracoes)
{
    // Keyed by the code as a number: once the point is removed, 7.09 becomes 709. Rows of type
    // "view" are left out.
    std::map<int, std::string> esperado;
    for (Linha l : LerCsv("service.type.csv"))
        if (l["internal_type"] != "view")
            esperado[std::stoi(OnlyNumber(l["code"]))] = l["name"];
    ASSERT_EQ(esperado.size(), 193u);
    // Applied after the count, since amendments replace wordings and may add codes.
    for (Linha l : LerCsv("service.type.amended.csv"))
        esperado[std::stoi(OnlyNumber(l["code"]))] = l["name"];
    // Two subitems carry, after their wording, the cases the providers divide them into.
    const std::pair<int, std::string> casos[] = {{709, " a) reciclagem b) demais casos."},
                                                 {1901, " a) Bingo; b) Demais casos."}};
    for (const auto &[codigo, texto] : casos)
    {
        const std::string desc = CodigoToDesc(std::to_string(codigo));
        // Checked here with its punctuation, because Letras, used for the comparison below, would
        // not notice a missing point or bracket.
        EXPECT_TRUE(desc.ends_with("congeneres." + texto) || desc.ends_with("Quaisquer." + texto)) << desc;
        esperado[codigo] += texto;
    }
    // These four have a description but no row in the copies, so the sweep below skips them.
    for (const char *extra : {"1520", "2798", "4030", "6491"})
        EXPECT_FALSE(CodigoToDesc(extra).empty()) << extra;
    for (int codigo = 1; codigo <= 9999; ++codigo)
    {
        const std::string desc = CodigoToDesc(std::to_string(codigo));
        if (codigo == 1520 || codigo == 2798 || codigo == 4030 || codigo == 6491)
            continue;
        const auto it = esperado.find(codigo);
        if (it == esperado.end())
        {
            EXPECT_EQ(desc, "") << codigo;
            continue;
        }
        EXPECT_EQ(Letras(desc), Letras(it->second)) << codigo;
        EXPECT_TRUE(SoAscii(desc)) << desc;
    }
}

// The IBGE localities service's answers kept for the IBGE client's tests: every municipality there has the same
// name and state here.
TEST(pnfsTabelas, ConfereComOServicoDoIBGE)
{
    int conferidos = 0;
    for (const char *arquivo :
         {"municipios.json", "municipios-22.json", "municipios-35.json", "municipios-43.json", "municipios-51.json"})
    {
        std::ifstream f(std::string(KIVO_IBGE_DATA_DIR) + "/" + arquivo, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string texto = ss.str();
        ASSERT_FALSE(texto.empty()) << arquivo;
        // The named delimiter is needed because the pattern itself contains a bracket followed by
        // a quote, which would end a plain raw string. The lazy part stops at the first two-letter
        // sigla after the name.
        static const std::regex municipio(R"RE(\{"id": (\d{7}), "nome": "([^"]*)".*?"sigla": "([A-Z]{2})")RE");
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), municipio); it != std::sregex_iterator(); ++it)
        {
            const int codigo = std::stoi((*it)[1]);
            const std::string cidade = CodCidadeToCidade(codigo);
            ASSERT_GT(cidade.size(), 3u) << codigo;
            EXPECT_EQ(Letras(cidade.substr(0, cidade.size() - 3)), Letras((*it)[2])) << codigo;
            EXPECT_EQ(cidade.substr(cidade.size() - 2), (*it)[3].str()) << codigo;
            ++conferidos;
        }
    }
    // Guards against a pattern that matches nothing, which would let the loops pass without
    // comparing a single municipality.
    EXPECT_GE(conferidos, 10);
}

} // namespace
