// ZOVaTXTUtils.cpp - field checks of the SPED writers.
#include "fiscal/sped/ZOVaTXTUtils.h"

#include <array>
#include <cctype>

#include "base/ZOVaValidador.h"

namespace
{

// Consumption classes of electricity and piped gas (models 06 and 28) and of piped water (model 29).
constexpr std::array<std::string_view, 8> kConsumo0628 = {"01", "02", "03", "04", "05", "06", "07", "08"};
constexpr std::array<std::string_view, 26> kConsumo29 = {"00", "01", "02", "03", "04", "05", "06", "07", "20",
                                                         "21", "22", "23", "24", "25", "26", "27", "80", "90",
                                                         "91", "92", "93", "94", "95", "96", "97", "99"};

template <size_t N>
bool contem(const std::array<std::string_view, N> &t, const std::string &v)
{
    for (auto e : t)
        if (e == v)
            return true;
    return false;
}

// IBGE municipality codes (Divisão Territorial Brasileira): two digits of the state, four of the
// municipality and a check digit, modulo 10 with weights 1-2-1-2-1-2 over the first six digits, the digits
// of each product summed. Rows: state code, first and last municipality of the state in the current list.
struct TFaixaUF
{
    int uf;
    int primeiro;
    int ultimo;
};
constexpr TFaixaUF kFaixas[] = {
    {11, 1100015, 1101807}, {12, 1200013, 1200807}, {13, 1300029, 1304401}, {14, 1400027, 1400704},
    {15, 1500107, 1508407}, {16, 1600055, 1600808}, {17, 1700251, 1722107}, {21, 2100055, 2114007},
    {22, 2200053, 2211704}, {23, 2300101, 2314102}, {24, 2400109, 2415008}, {25, 2500106, 2517407},
    {26, 2600054, 2616506}, {27, 2700102, 2709400}, {28, 2800100, 2807600}, {29, 2900108, 2933604},
    {31, 3100104, 3172202}, {32, 3200102, 3205309}, {33, 3300100, 3306305}, {35, 3500105, 3557303},
    {41, 4100103, 4128807}, {42, 4200051, 4220000}, {43, 4300034, 4323804}, {50, 5000203, 5008404},
    {51, 5100102, 5108956}, {52, 5200050, 5222302}, {53, 5300108, 5300108},
};
// Municipalities whose IBGE code does not follow the check-digit rule (the codes were assigned that way).
constexpr int kForaDaRegra[] = {2201919, 2201988, 2202251, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};

bool digitoIBGE(int codigo)
{
    const std::string d = std::to_string(codigo);
    int soma = 0;
    for (size_t i = 0; i < 6; ++i)
    {
        int p = (d[i] - '0') * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    return (10 - soma % 10) % 10 == d[6] - '0';
}

} // namespace

bool funChecaUF(const std::string &UF)
{
    return ValidarDocumento(docUF, UF, "").empty();
}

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
    return GENERO.size() == 2 && std::isdigit((unsigned char)GENERO[0]) && std::isdigit((unsigned char)GENERO[1]);
}

bool funChecaCEP(const std::string &CEP, const std::string &UF)
{
    return ValidarDocumento(docCEP, CEP, UF).empty();
}

bool funChecaCNPJ(const std::string &CNPJ)
{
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
    if (COD_MUN == 9999999)
        return true;
    const TFaixaUF *faixa = nullptr;
    for (const auto &f : kFaixas)
        if (f.uf == COD_MUN / 100000)
            faixa = &f;
    if (!faixa || COD_MUN < faixa->primeiro || COD_MUN > faixa->ultimo)
        return false;
    for (int c : kForaDaRegra)
        if (c == COD_MUN)
            return true;
    return digitoIBGE(COD_MUN);
}

std::string funStrZero(const std::string &Texto, int Tamanho)
{
    if (int(Texto.size()) >= Tamanho)
        return Texto;
    return std::string(size_t(Tamanho) - Texto.size(), '0') + Texto;
}
