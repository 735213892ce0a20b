// ZOVaDFeUtil.cpp
//   Fiscal document utilities.
#include "fiscal/common/ZOVaDFeUtil.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <filesystem>
#include <mutex>

#include "base/ZOVaCalcDigito.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/common/ZOVaIBGE.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"

namespace ZOVaDFeUtil
{
namespace
{
// Formats and checks the numbers of fiscal documents, draws the access key's random code, looks up
// municipalities and composes file names. The formatters pad their input and then cut it at fixed
// positions. The checks settle length first, and those that look at a year compare it with the
// clock's two-digit year. The only state kept here is one municipality component, which both
// lookups use under a mutex.
std::string Zeros(const std::string &s, size_t n)
{
    return PadLeft(Trim(s), n, '0');
}

int AnoCorrente2()
{
    int a, m, d;
    DecodeDate(Today(), a, m, d);
    return a % 100;
}

bool Entre(int v, int a, int b)
{
    return v >= a && v <= b;
}
} // namespace

// Padding to nine comes first because substr throws when its start lies past the end, as it would
// for a one-digit number.
std::string FormatarNumeroDocumentoFiscal(const std::string &numero)
{
    const std::string n = Zeros(numero, 9);
    return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3);
}

// Fifteen digits are split 4 and 11: 202400000000007 becomes 2024.00000000007.
std::string FormatarNumeroDocumentoFiscalNFSe(const std::string &numero)
{
    const std::string n = Zeros(numero, 15);
    return n.substr(0, 4) + "." + n.substr(4);
}

int GerarCodigoDFe(int numero)
{
    // The code keeps a key from being guessed: it comes from the cryptographic generator, not a cheap one.
    for (;;)
    {
        uint32_t r = 0;
        RAND_bytes(reinterpret_cast<unsigned char *>(&r), sizeof r);
        // Rejection sampling keeps the draw uniform over 0..99 999 998.
        if (r >= 4294967295u - (4294967295u % 99999999u))
            continue;
        // The limit is 42 times 99999999, or 4199999958, so each remainder comes from exactly 42
        // values of r.
        const int codigo = static_cast<int>(r % 99999999u);
        if (ValidarCodigoDFe(codigo, numero))
            return codigo;
    }
}

// A positive code is used as given, without ValidarCodigoDFe, and one below -1 goes on as 0. The
// leading :: in the call picks the global routine; the plain name would find this function.
std::string GerarChaveAcesso(int AUF, TDateTime ADataEmissao, const std::string &ACNPJ, int ASerie, int ANumero,
                             int ATipoEmissao, int ACodigo, int AModelo)
{
    int codigo = ACodigo == -1 ? 0 : ACodigo;
    if (codigo == 0)
        codigo = GerarCodigoDFe(ANumero);
    // One key routine for every document: it keeps the letters of an alphanumeric CNPJ (NT 2025.001).
    return ::GerarChaveAcesso(AUF, ADataEmissao, ACNPJ, ASerie, ANumero, ATipoEmissao, codigo < -1 ? 0 : codigo,
                              AModelo);
}

// Separators already present are dropped before grouping, so a formatted key comes out unchanged.
// A last group may be shorter than four.
std::string FormatarChaveAcesso(const std::string &chave)
{
    std::string d; // digits and the letters of an alphanumeric CNPJ
    for (char c : chave)
        if (std::isalnum(static_cast<unsigned char>(c)))
            d += char(std::toupper(static_cast<unsigned char>(c)));
    std::string r;
    for (size_t i = 0; i < d.size(); i += 4)
        r += (i ? " " : "") + d.substr(i, 4);
    return r;
}

// Punctuation is ignored. With a current year of 25, digits two and three must read 24 to 26, and
// the last digit must equal the Modulo11 of all those before it.
bool ValidaDIDSI(const std::string &valor)
{
    const std::string d = OnlyNumber(valor);
    if (d.size() != 11 && d.size() != 12)
        return false;
    if (d[0] != '2' && d[0] != '4')
        return false;
    const int y = AnoCorrente2();
    if (!Entre(std::stoi(d.substr(1, 2)), y - 1, y + 1))
        return false;
    return Modulo11(d.substr(0, d.size() - 1), 2, 9) == d.substr(d.size() - 1);
}

// Unlike ValidaDIDSI, separators are not stripped, so they make the check false. The digit test
// also keeps std::stoi from throwing.
bool ValidaDIRE(const std::string &valor)
{
    if (valor.size() != 12 || !StrIsNumber(valor))
        return false;
    const int y = AnoCorrente2();
    return Entre(std::stoi(valor.substr(0, 2)), y - 1, y + 1);
}

bool ValidaRE(const std::string &valor)
{
    // An absent number is valid, and so are twelve zeros; both must pass before the year and the
    // 001 to 999 suffix are tested.
    if (valor.empty() || valor == "000000000000")
        return true;
    if (valor.size() != 12 || !StrIsNumber(valor))
        return false;
    const int y = AnoCorrente2();
    return Entre(std::stoi(valor.substr(0, 2)), y - 1, y + 1) && Entre(std::stoi(valor.substr(9, 3)), 1, 999);
}

bool ValidaDrawback(const std::string &valor)
{
    std::string d = OnlyNumber(valor);
    // An eleven-digit form loses its first two digits: 20241234567 is checked as 241234567, with
    // year 24 and check digit 7.
    if (d.size() == 11)
        d = d.substr(2);
    if (d.size() != 9)
        return false;
    const int y = AnoCorrente2();
    if (!Entre(std::stoi(d.substr(0, 2)), y - 2, y + 2))
        return false;
    return Modulo11(d.substr(0, 8), 2, 9) == d.substr(8, 1);
}

bool ValidaRECOPI(const std::string &valor)
{
    const std::string d = OnlyNumber(valor);
    if (d.size() != 20)
        return false;
    // The two check digits are chained: the 19th covers the first 18 digits, and the 20th covers
    // the first 19, including that check digit.
    return Modulo11(d.substr(0, 18), 1, 18) == d.substr(18, 1) && Modulo11(d.substr(0, 19), 1, 19) == d.substr(19, 1);
}

bool ValidaNVE(const std::string &valor)
{
    if (valor.size() != 6)
        return false;
    for (size_t i = 0; i < 6; ++i)
    {
        // The character functions are undefined for negative values, which a plain char can hold
        // for accented letters.
        const unsigned char c = static_cast<unsigned char>(valor[i]);
        if (i < 2 ? !std::isalpha(c) : !std::isdigit(c))
            return false;
    }
    return true;
}

bool XmlEstaAssinado(const std::string &xml)
{
    return LowerCase(xml).find("<signature") != std::string::npos;
}

double LerDecimal(const std::string &texto)
{
    std::string t = Trim(texto);
    for (auto &c : t)
        if (c == ',')
            c = '.';
    if (t.empty())
        return 0;
    try
    {
        size_t usados = 0;
        const double v = std::stod(t, &usados);
        // The whole text must be consumed. "1.234,56" turns into "1.234.56", where stod stops
        // after five of eight characters, so the result is 0.
        return usados == t.size() ? v : 0;
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

namespace
{
// Guards the component's cache path and its result list together. It must be held from the call to
// IBGE until the result has been copied out.
std::mutex gIBGETrava;

// The shared component, created on first use, with its cache file taken from the folder given.
TZOVaIBGE &IBGE(const std::string &pasta)
{
    static TZOVaIBGE ibge;
    // Only the folder changes from call to call; the file name already set in the component is
    // kept.
    std::string nome = std::filesystem::path(ibge.CacheArquivo).filename().string();
    if (nome.empty())
        nome = "ZOVaIBGE.txt";
    std::string dir = pasta.empty() ? TConfiguracoes::PastaPrograma() : pasta;
    if (dir.back() != '/')
        dir += '/';
    ibge.CacheArquivo = dir + nome;
    return ibge;
}
} // namespace

// The state argument plays no part, as the code alone identifies the municipality. No match gives
// an empty string.
std::string ObterNomeMunicipio(const std::string &, int cMun, const std::string &PathArquivoMunicipios)
{
    std::lock_guard<std::mutex> t(gIBGETrava);
    TZOVaIBGE &ibge = IBGE(PathArquivoMunicipios);
    return ibge.BuscarPorCodigo(cMun) > 0 ? ibge.Cidades.Items(0).Municipio : std::string();
}

int ObterCodigoMunicipio(const std::string &xMun, const std::string &xUF, const std::string &PathArquivoMunicipios)
{
    std::lock_guard<std::mutex> t(gIBGETrava);
    TZOVaIBGE &ibge = IBGE(PathArquivoMunicipios);
    return ibge.BuscarPorNome(xMun, xUF, false) > 0 ? ibge.Cidades.Items(0).CodMunicipio : 0;
}

// The raw 20 bytes of the digest are encoded, not their hexadecimal text, which gives 28
// characters.
std::string CalcularHashCSRT(const std::string &CSRT, const std::string &chave)
{
    const std::string dados = CSRT + chave;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha1(), nullptr);
    return EncodeBase64(std::string(reinterpret_cast<char *>(md), n));
}
std::string NomeArquivoCompleto(std::string nome, std::string pasta, const std::function<std::string()> &nomePadrao,
                                const std::function<std::string()> &pastaPadrao)
{
    // The default name is filled in before the folder test, so a default that carries its own
    // folder is also returned as it is.
    if (nome.empty())
        nome = nomePadrao();
    if (std::filesystem::path(nome).has_parent_path())
        return nome;
    // A folder of blanks alone is no folder.
    pasta = Trim(pasta);
    // The default folder is joined without adding a slash, so pastaPadrao must return one that
    // already ends in "/".
    if (pasta.empty())
        pasta = pastaPadrao();
    else if (pasta.back() != '/')
        pasta += '/';
    return pasta + nome;
}
} // namespace ZOVaDFeUtil
