// Ouro.cpp - text and golden-file comparison that names the line and column of the first difference.
#include "testing/Ouro.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kivotest
{
namespace
{
// Context shown around the first difference: long one-line texts (an XML document) stay readable.
constexpr size_t kAntes = 60, kDepois = 60;

// Makes a piece of text readable in a failure message. A backslash is doubled, so a literal "\n"
// in the text (shown as "\\n") is told apart from a real LF (shown as "\n"). Bytes from 0x80 up
// pass unchanged, which keeps UTF-8 letters readable.
std::string Visivel(std::string_view trecho)
{
    std::string r;
    for (const char ch : trecho)
    {
        // Where char is signed, a UTF-8 byte would be negative and pass the test for control bytes
        // below 0x20.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c)
        {
        case '\r': r += "\\r"; break;
        case '\n': r += "\\n"; break;
        case '\t': r += "\\t"; break;
        case '\\': r += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                r += hex;
            }
            else
                r += ch;
        }
    }
    return r;
}

// The line of texto holding the byte at p, from inicio, cut to the context shown; the line end is kept (shown
// escaped) so that CR LF against LF is seen.
std::string Trecho(std::string_view texto, size_t inicio, size_t p, size_t &marca)
{
    // Nothing of this line exists in texto: "a\n" against "a\nb" gives p = inicio = 2, the size of
    // the shorter text.
    if (p >= texto.size() && p == inicio)
    {
        marca = 0;
        return "(fim do texto)";
    }
    size_t fim = texto.find('\n', inicio);
    fim = fim == std::string_view::npos ? texto.size() : fim + 1;
    // With the difference 100 bytes into the line, the piece starts 60 bytes before it and "..."
    // stands for the first 40.
    const size_t de = p - inicio > kAntes ? p - kAntes : inicio;
    const size_t ate = std::min(fim, p + kDepois);
    std::string r = de > inicio ? "..." : "";
    r += Visivel(texto.substr(de, p - de));
    // The mark counts characters on screen: UTF-8 continuation bytes take no column.
    marca = size_t(
        std::count_if(r.begin(), r.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (p >= texto.size())
        return r + "(fim do texto)";
    r += Visivel(texto.substr(p, ate - p));
    if (ate < fim)
        r += "...";
    return r;
}
} // namespace

std::string PrimeiraDiferenca(std::string_view esperado, std::string_view obtido)
{
    if (esperado == obtido)
        return {};
    // This form of std::mismatch stops at the end of the shorter text, so p may be the size of one
    // text but not of both. Everything before p is common, so inicio, found in esperado, also
    // starts the line in obtido.
    const size_t p =
        size_t(std::mismatch(esperado.begin(), esperado.end(), obtido.begin(), obtido.end()).first - esperado.begin());
    const size_t inicio = p == 0 ? 0 : [&] {
        const size_t nl = esperado.rfind('\n', p - 1);
        return nl == std::string_view::npos ? size_t(0) : nl + 1;
    }();
    const size_t linha = 1 + size_t(std::count(esperado.begin(), esperado.begin() + long(inicio), '\n'));
    size_t marcaEsperado = 0, marcaObtido = 0;
    const std::string te = Trecho(esperado, inicio, p, marcaEsperado);
    const std::string to = Trecho(obtido, inicio, p, marcaObtido);
    // The twelve spaces of the last row are the width of the labels above it, so the mark lines up
    // with the text.
    std::ostringstream r;
    r << "linha " << linha << ", coluna " << p - inicio + 1 << ":\n"
      << "  esperado: " << te << "\n"
      << "  obtido:   " << to << "\n"
      << "            " << std::string(std::min(marcaEsperado, marcaObtido), ' ') << "^";
    return r.str();
}

::testing::AssertionResult MesmoTexto(std::string_view esperado, std::string_view obtido)
{
    const std::string d = PrimeiraDiferenca(esperado, obtido);
    if (d.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "os textos diferem na " << d;
}

::testing::AssertionResult IgualAoOuroEm(const std::filesystem::path &pasta, const std::string &nome,
                                         std::string_view obtido)
{
    const std::filesystem::path ouro = pasta / nome;
    std::string plano = nome; // "banco/arquivo" becomes "banco_arquivo"
    std::replace(plano.begin(), plano.end(), '/', '_');
    const std::filesystem::path atual = std::filesystem::current_path() / (plano + ".atual");

    // Binary mode keeps CR LF as stored, since the comparison is byte by byte.
    std::ifstream f(ouro, std::ios::binary);
    std::ostringstream esperado;
    // An empty golden file sets the fail bit of esperado, not of f, so it still counts as present
    // and matches an empty obtido.
    if (f)
        esperado << f.rdbuf();
    if (f && esperado.str() == obtido)
    {
        std::error_code ec;
        std::filesystem::remove(atual, ec);
        return ::testing::AssertionSuccess();
    }
    // The temporary stream closes at the end of this statement, so the copy is complete before the
    // failure that names it is returned.
    std::ofstream(atual, std::ios::binary) << obtido;
    if (!f)
        return ::testing::AssertionFailure()
               << "arquivo de referência ausente: " << ouro.string() << " (saída em " << atual.string() << ")";
    return ::testing::AssertionFailure() << ouro.string() << " difere na " << PrimeiraDiferenca(esperado.str(), obtido)
                                         << "\n(saída em " << atual.string() << ")";
}
} // namespace kivotest
