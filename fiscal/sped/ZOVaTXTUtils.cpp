// ZOVaTXTUtils.cpp - field checks of the SPED writers.
#include "fiscal/sped/ZOVaTXTUtils.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cctype>

#include "base/ZOVaValidador.h"

namespace
{

// Consumption classes of electricity and piped gas (models 06 and 28) and of piped water (model 29).
constexpr std::array<std::string_view, 8> kConsumo0628 = {"01", "02", "03", "04", "05", "06", "07", "08"};
// The list has gaps, so membership can't be replaced by a range test: "07" is followed by "20",
// and "98" is absent between "97" and "99".
constexpr std::array<std::string_view, 26> kConsumo29 = {"00", "01", "02", "03", "04", "05", "06", "07", "20",
                                                         "21", "22", "23", "24", "25", "26", "27", "80", "90",
                                                         "91", "92", "93", "94", "95", "96", "97", "99"};

// Exact text comparison over a short table. Codes must arrive with their leading zero, since "1"
// does not match "01", and an empty code matches nothing.
template <size_t N>
bool contem(const std::array<std::string_view, N> &t, const std::string &v)
{
    for (auto e : t)
        if (e == v)
            return true;
    return false;
}

// The municipality codes of the published list, ascending (scripts/sped-municipios.py makes the file; a test
// holds it to official/lists/city.csv).
constexpr int kMunicipios[] = {
#include "fiscal/sped/data/ZOVaMunicipios.inc"
};

} // namespace

// The validator answers with a message, and an empty message means the value was accepted. The
// same convention holds for the other checks here that delegate to it.
bool funChecaUF(const std::string &UF)
{
    return ValidarDocumento(docUF, UF, "").empty();
}

// The model selects the table, so the same class can pass for one model and fail for another: "99"
// is accepted with "29" but refused with "06". A model other than these three gives false whatever
// the class.
bool funChecaCOD_CONS(const std::string &COD_MOD, const std::string &COD_CONS)
{
    if (COD_MOD == "06" || COD_MOD == "28")
        return contem(kConsumo0628, COD_CONS);
    if (COD_MOD == "29")
        return contem(kConsumo29, COD_CONS);
    return false;
}

bool funChecaGENERO(const std::string &GENERO)
{
    // An empty text fails on the length, so a caller with an optional field must skip the call
    // when it is empty. The cast keeps accented characters from reaching isdigit as negative
    // values, which is undefined.
    return GENERO.size() == 2 && std::isdigit((unsigned char)GENERO[0]) && std::isdigit((unsigned char)GENERO[1]);
}

bool funChecaCEP(const std::string &CEP, const std::string &UF)
{
    return ValidarDocumento(docCEP, CEP, UF).empty();
}

bool funChecaCNPJ(const std::string &CNPJ)
{
    // Empty counts as valid: whether the number is mandatory is for the caller to decide with a
    // separate check.
    return CNPJ.empty() || ValidarCNPJ(CNPJ).empty();
}

bool funChecaCPF(const std::string &CPF)
{
    return CPF.empty() || ValidarCPF(CPF).empty();
}

bool funChecaIE(const std::string &IE, const std::string &UF)
{
    return ValidarIE(IE, UF).empty();
}

bool funChecaMUN(int COD_MUN)
{
    // The code for abroad is compared first, apart from the list. The binary search needs the
    // included list to stay ascending; one entry out of order could make valid codes fail.
    return COD_MUN == 9999999 || std::binary_search(std::begin(kMunicipios), std::end(kMunicipios), COD_MUN);
}

std::string funStrZero(const std::string &Texto, int Tamanho)
{
    // This test also protects the subtraction below, which is unsigned and would wrap for a longer
    // text. With Tamanho 5, "123" becomes "00123" and "123456" comes back whole; a zero or
    // negative Tamanho returns the text unchanged.
    if (int(Texto.size()) >= Tamanho)
        return Texto;
    return std::string(size_t(Tamanho) - Texto.size(), '0') + Texto;
}
