// The program's SQL compares and writes the stored states and operation codes by bound name: a number written
// into the SQL text of a state or operation column is a second, unnamed copy of a catalogue code. The schema's
// own text (core/schema) is the stored definition and stays as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// One piece of text to be searched for SQL. Literais produces these from a source, and Achados
// runs both checks on each and reports with its line.
struct TTrechoSql
{
    // The line where the first of the joined literals starts. A number found in a later one is
    // reported at this line too.
    int linha = 0;
    std::string texto; // adjacent literals joined, as the compiler joins them
};

// The string literals of a C++ source, comments skipped, ordinary and raw; literals separated only by blanks
// are one text.
std::vector<TTrechoSql> Literais(const std::string &s)
{
    std::vector<TTrechoSql> r;
    int linha = 1;
    // True while only blanks have followed the last literal. Any other character or a comment
    // clears it, so "a" "b" become one text, while "a", "b" stay two.
    bool junta = false;
    size_t i = 0;
    // The scan moves forward only through this function, which keeps `linha` in step with `i`. It
    // stops at the end of the source, so callers may pass a position beyond it.
    const auto avanca = [&](size_t ate) {
        for (; i < ate && i < s.size(); ++i)
            if (s[i] == '\n')
                ++linha;
    };
    while (i < s.size())
    {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
        {
            // Stops at the line break and not after it; the next round takes it as a blank and
            // counts the line there.
            avanca(s.find('\n', i) == std::string::npos ? s.size() : s.find('\n', i));
            junta = false;
        }
        else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
        {
            const size_t fim = s.find("*/", i + 2);
            avanca(fim == std::string::npos ? s.size() : fim + 2);
            junta = false;
        }
        else if (c == '\'')
        {
            // Character literals are skipped as a unit, since the quote in '"' would otherwise
            // open a string and shift every literal after it. A backslash takes two characters, so
            // '\'' ends at its last quote.
            size_t j = i + 1;
            while (j < s.size() && s[j] != '\'' && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            avanca(j + 1);
            junta = false;
        }
        else if (c == '"' || (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                              (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))))
        {
            // Remembered before avanca moves on, because a raw literal can span several lines and
            // the report needs its first.
            const int inicio = linha;
            std::string corpo;
            if (c == 'R')
            {
                const size_t abre = s.find('(', i + 2);
                // The closing mark includes the literal's own delimiter. For R"SQL(...)SQL" it is
                // )SQL", so parentheses and quotes inside the SQL do not end the text early.
                const std::string fecho = ")" + s.substr(i + 2, abre - i - 2) + "\"";
                const size_t fim = s.find(fecho, abre);
                corpo = s.substr(abre + 1, fim - abre - 1);
                avanca(fim + fecho.size());
            }
            else
            {
                size_t j = i + 1;
                while (j < s.size() && s[j] != '"' && s[j] != '\n')
                {
                    // The backslash and the character after it are both copied, so \" does not
                    // close the literal. Escapes stay as written: \n remains two characters in the
                    // text.
                    if (s[j] == '\\')
                        corpo += s[j++];
                    corpo += s[j++];
                }
                avanca(j + 1);
            }
            if (junta && !r.empty())
                r.back().texto += corpo;
            else
                r.push_back({inicio, corpo});
            junta = true;
        }
        else
        {
            // The parenthesis of QStringLiteral( or a comma ends the run of adjacent literals;
            // blanks and line breaks do not.
            if (!std::isspace(static_cast<unsigned char>(c)))
                junta = false;
            avanca(i + 1);
        }
    }
    return r;
}

// A state or operation column compared with, or given, a number: `id_status = 6`, `a.age_state IN (0, 3)`,
// `coalesce(age_state, 0)`, `id_operacao NOT IN (5, 6)`, `id_tipo_operacao <= 2`, fn_financeiro's `status IN`,
// `dp.id_tipo_pagamento <> 2`.
const std::regex &ColunaContraNumero()
{
    // The first alternative takes a column, an operator or IN, and then a digit, which may follow
    // a parenthesis, a quote or a minus: `= '6'` and `IN (-1` both match, `= :fila` does not. The
    // word boundary in front keeps `status` from matching inside a longer name, and
    // `id_status_antigo = 1` fails because an operator must follow the name. The second
    // alternative covers coalesce with its own list of columns, so a new code column may have to
    // be entered in both.
    static const std::regex r(
        R"((\b|\.)(id_status|status|age_state|id_operacao|id_tipo_operacao|id_tipo_pagamento)\s*(=|<>|!=|<=|>=|<|>|(not\s+)?in\s*\()\s*\(?\s*'?-?[0-9]|coalesce\(\s*([a-z_]+\.)?(id_status|age_state|id_operacao|id_tipo_pagamento)\s*,\s*[0-9])",
        std::regex::icase | std::regex::ECMAScript | std::regex::optimize);
    return r;
}

// The comma-separated items of `s` from `inicio` on, at the top level of its parentheses, until the list's closing
// parenthesis, the end of the text, or (when `ateFrom`) the word FROM at the top level.
std::vector<std::string> Itens(const std::string &s, size_t inicio, bool ateFrom)
{
    // Starts with one empty item, so an empty list yields one empty text and not an empty vector.
    std::vector<std::string> r(1);
    // Counts the parentheses opened since `inicio`. In `gera_id('x'), (SELECT a FROM b), 6)` the
    // inner commas and the inner FROM lie at level 1 and are ignored; the last parenthesis is met
    // at level 0 and ends the list, giving three items.
    int nivel = 0;
    // Inside quotes, commas and parentheses are plain text. A doubled quote within an SQL string
    // flips this twice and so changes nothing.
    bool aspas = false;
    for (size_t i = inicio; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '\'')
            aspas = !aspas;
        else if (!aspas && c == '(')
            ++nivel;
        else if (!aspas && c == ')' && nivel-- == 0)
            break;
        else if (!aspas && nivel == 0 && c == ',')
        {
            r.emplace_back();
            continue;
        }
        else if (!aspas && nivel == 0 && ateFrom && i + 5 < s.size() && std::isspace(static_cast<unsigned char>(c)) &&
                 std::regex_search(s.substr(i + 1, 5), std::regex("^from\\b", std::regex::icase)))
            break;
        // Quotes and parentheses stay in the item, so a number written as '1' is still seen with
        // its quotes by the caller.
        r.back() += c;
    }
    for (std::string &x : r)
    {
        const size_t a = x.find_first_not_of(" \t\n");
        const size_t b = x.find_last_not_of(" \t\n");
        x = a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
    }
    return r;
}

// A payment type written as a number into the row an INSERT gives: `INSERT INTO pagar (.., id_tipo_pagamento)
// VALUES (.., 1)` or `INSERT INTO extrato (.., id_tipo_pagamento, ..) SELECT .., 1, .. FROM`.
std::vector<std::string> TiposGravadosComoNumero(const std::string &texto)
{
    static const std::regex insercao(R"(insert\s+into\s+[a-z_.]+\s*\()", std::regex::icase | std::regex::optimize);
    static const std::regex fonte(R"(^\s*(values\s*\(|select\s))", std::regex::icase);
    // The whole item must be a number: `1` and `'1'` count, while `:dinheiro`,
    // `i.id_tipo_pagamento` and a subselect do not.
    static const std::regex numero(R"(^'?-?[0-9]+'?$)");
    std::vector<std::string> r;
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), insercao); it != std::sregex_iterator(); ++it)
    {
        // The expression ends with the opening parenthesis of the column list, so this is the
        // position of the first column.
        const size_t abre = static_cast<size_t>(it->position() + it->length());
        const std::vector<std::string> colunas = Itens(texto, abre, false);
        const auto col = std::find(colunas.begin(), colunas.end(), "id_tipo_pagamento");
        if (col == colunas.end())
            continue;
        // A column list holds plain names, so the first closing parenthesis is its end.
        const size_t fecha = texto.find(')', abre);
        std::smatch m;
        const std::string resto = texto.substr(fecha + 1);
        if (!std::regex_search(resto, m, fonte))
            continue;
        // The match ends in a parenthesis for VALUES and in a blank for SELECT. A SELECT list has
        // no closing parenthesis of its own, so FROM has to end it.
        const bool select = m[1].str().back() != '(';
        const std::vector<std::string> valores = Itens(texto, fecha + 1 + static_cast<size_t>(m.length(0)), select);
        // Columns and values are paired by position. For `(id, id_caixa, id_tipo_pagamento,
        // ext_emissao) SELECT :id, x.id, 1, :l FROM` the column is at 2 and the value there is
        // `1`, which is reported.
        const size_t k = static_cast<size_t>(col - colunas.begin());
        // The list may be shorter than the columns, as with `SELECT * FROM`, which gives a single
        // item; the size is checked before the access.
        if (k < valores.size() && std::regex_match(valores[k], numero))
            r.push_back("id_tipo_pagamento <- " + valores[k]);
    }
    return r;
}

// Applies both checks to every literal of a source and returns one entry per match, such as
// `x.cpp:1: id_status = 6`. A list like `IN (5, 6)` is one match, so it counts once.
std::vector<std::string> Achados(const std::string &fonte, const std::string &nome)
{
    std::vector<std::string> r;
    for (const TTrechoSql &t : Literais(fonte))
    {
        for (auto it = std::sregex_iterator(t.texto.begin(), t.texto.end(), ColunaContraNumero());
             it != std::sregex_iterator(); ++it)
            r.push_back(nome + ":" + std::to_string(t.linha) + ": " + it->str());
        for (const std::string &a : TiposGravadosComoNumero(t.texto))
            r.push_back(nome + ":" + std::to_string(t.linha) + ": " + a);
    }
    return r;
}

} // namespace

// Tests the check itself on small sources with a known number of findings. The samples with 0
// matter as much as the others: they hold bound names, joins, comments and C++ comparisons that
// must not be reported. The samples do not disturb the next test, which skips the folders named
// tests.
TEST(CodigosPorNome, TheCheckFindsANumberInEveryFormOfSqlText)
{
    struct TCaso
    {
        const char *fonte;
        size_t achados;
    };
    const TCaso casos[] = {
        {R"T(c.exec(QStringLiteral("UPDATE nfe SET id_status = 6 WHERE id = :id"));)T", 1},
        {R"T(c.exec(QStringLiteral("UPDATE nfe SET id_status = :fila WHERE id = :id"), {P("fila", stnFila)});)T", 0},
        // split over two literals, as clang-format wraps them
        {"q(\"SELECT 1 FROM agenda a WHERE a.age_state \"\n  \"IN (0, 3)\");", 1},
        {R"T(x = R"SQL(WHERE d.id_operacao NOT IN (5, 6) AND n.id_status = 1)SQL";)T", 2},
        {R"T(q("SELECT coalesce(a.age_state, 0) = :aberto FROM agenda a");)T", 1},
        {R"T(q("SELECT * FROM fn_financeiro('R', '', 0.0) WHERE status IN (2, 3)");)T", 1},
        {R"T(q("WHERE o.id_tipo_operacao <= 2");)T", 1},
        // payment types, as the sale, cashbox and people summaries wrote them
        {R"T(q("JOIN documento_parcela dp ON dp.id_documento = d.id AND dp.id_tipo_pagamento IN (2, 7)");)T", 1},
        {R"T(q("SELECT bool_or(x.id_tipo_pagamento = 2) AND bool_or(x.id_tipo_pagamento <> 2) FROM x");)T", 2},
        {"c.exec(QStringLiteral(\"SELECT 1 FROM extrato e WHERE e.id_tipo_pagamento \"\n  \"IN (3, 4)\"));", 1},
        {R"T(q("WHERE %3 AND COALESCE(r.id_tipo_pagamento, 0) <> :pg_carteira");)T", 1},
        {R"T(q("WHERE r.id_tipo_pagamento = :pg_carteira AND (q.id_tipo_pagamento IS NULL OR q.id_tipo_pagamento <> :renegociacao)");)T",
         0},
        {R"T(q("SELECT r.id_tipo_pagamento, tp.tip_pag_descricao FROM receber r JOIN tipo_pagamento tp ON tp.id = r.id_tipo_pagamento");)T",
         0},
        // a payment type written into the row an INSERT gives, by VALUES or by SELECT
        {"c.exec(QStringLiteral(\"INSERT INTO pagar (id, id_empresa, pag_observacao, id_tipo_pagamento) VALUES \"\n"
         "  \"(gera_id('seq_pagar_id'), :e, :o, 1) RETURNING id\"));",
         1},
        {R"T(q("INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, ext_valor) VALUES (gera_id('x'), (SELECT id_conta_banco FROM caixa WHERE id = :cx), 6, 2)");)T",
         1},
        {R"T(q("INSERT INTO extrato (id, id_caixa, id_tipo_pagamento, ext_emissao) SELECT :id, x.id, 1, :l FROM caixa x");)T",
         1},
        {R"T(q("INSERT INTO extrato (id, id_tipo_pagamento, ext_valor) SELECT :id, i.id_tipo_pagamento, 1 FROM extrato i");)T",
         0},
        {R"T(q("INSERT INTO receber (id, rec_valor, id_tipo_pagamento, rec_seq_parcela) VALUES (:id, 10, :dinheiro, 1)");)T",
         0},
        // the text of comments and of names is not SQL
        {"// UPDATE nfe SET id_status = 6\nint id_status = 6;", 0},
        {"if (p.id_tipo_pagamento == 5) // WHERE id_tipo_pagamento = 5\n    p.id_tipo_pagamento = 1;", 0},
        {R"T(q("WHERE cstat = 100 AND x.id_status_antigo = 1");)T", 0},
    };
    for (const TCaso &k : casos)
    {
        SCOPED_TRACE(k.fonte);
        EXPECT_EQ(Achados(k.fonte, "x.cpp").size(), k.achados);
    }
}

TEST(CodigosPorNome, NoProgramSqlWritesAStateOrOperationAsANumber)
{
    const fs::path raiz = KIVO_RAIZ_PROJETO;
    // Only these folders are searched, so a new top-level folder has to be added here to be
    // covered. One that does not exist is passed over below, because the directory iterator would
    // throw on it.
    const char *const pastas[] = {"core",      "admin",    "people",     "products",   "sales",    "finance",
                                  "purchases", "issuing",  "management", "manifests",  "services", "bookkeeping",
                                  "dashboard", "printing", "monitor",    "scheduling", "reports",  "updater",
                                  "backup",    "copier",   "app"};
    std::vector<std::string> achados;
    size_t lidos = 0;
    for (const char *p : pastas)
    {
        if (!fs::exists(raiz / p))
            continue;
        for (const auto &e : fs::recursive_directory_iterator(raiz / p))
        {
            const fs::path rel = fs::relative(e.path(), raiz);
            // Written with forward slashes on every platform, which the comparisons with
            // `core/schema/` and `/tests/` rely on.
            const std::string r = rel.generic_string();
            if (!e.is_regular_file() || r.rfind("core/schema/", 0) == 0 || r.find("/tests/") != std::string::npos)
                continue;
            const std::string ext = rel.extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".inc")
                continue;
            // Lines are counted by their '\n', so the numbers in the report are right for files
            // with either kind of line ending.
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream t;
            t << f.rdbuf();
            const auto a = Achados(t.str(), r);
            achados.insert(achados.end(), a.begin(), a.end());
            ++lidos;
        }
    }
    // Without this, a wrong root folder would read no file, find nothing and let the test pass.
    ASSERT_GT(lidos, 100u) << "the sources were not found under " << raiz;
    std::string lista;
    for (const std::string &a : achados)
        lista += a + "\n";
    EXPECT_TRUE(achados.empty()) << achados.size() << " number(s) in SQL text, bind the named code instead:\n" << lista;
}
