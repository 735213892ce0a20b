// EFDContribuicoesVerificador.cpp - structural checker of an EFD-Contribuições file.
#include "EFDContribuicoesVerificador.h"

#include <fstream>
#include <map>
#include <set>

namespace EFDContribuicoesTeste
{
namespace
{

// Number of fields, REG included (Guia Prático, chapter of each register). The second value is the count
// for layouts older than the one where the register grew (0 when it never changed).
struct TTamanho
{
    // REG counts as a field here, as it does in the result of Campos, so the two sizes compare
    // directly.
    const char *Reg;
    size_t Campos;
    const char *DesdeVersao; // COD_VER from which Campos holds
    size_t CamposAntes;
};
// A register not listed here passes without a check of its field count.
constexpr TTamanho kTamanhos[] = {
    {"0000", 14, "", 0},     {"0001", 2, "", 0},      {"0100", 14, "", 0}, {"0110", 5, "003", 4}, {"0111", 6, "", 0},
    {"0140", 9, "", 0},      {"0145", 6, "", 0},      {"0150", 13, "", 0}, {"0190", 3, "", 0},    {"0200", 12, "", 0},
    {"0400", 3, "", 0},      {"0500", 9, "", 0},      {"0990", 2, "", 0},  {"C001", 2, "", 0},    {"C010", 3, "", 0},
    {"C100", 29, "", 0},     {"C170", 37, "", 0},     {"C175", 18, "", 0}, {"C990", 2, "", 0},    {"M001", 2, "", 0},
    {"M200", 13, "", 0},     {"M210", 16, "005", 13}, {"M400", 5, "", 0},  {"M410", 5, "", 0},    {"M600", 13, "", 0},
    {"M610", 16, "005", 13}, {"M800", 5, "", 0},      {"M810", 5, "", 0},  {"P001", 2, "", 0},    {"P010", 2, "", 0},
    {"1001", 2, "", 0},      {"1990", 2, "", 0},      {"9001", 2, "", 0},  {"9900", 3, "", 0},    {"9990", 2, "", 0},
    {"9999", 2, "", 0},
};

// Position (REG = 0) of the CST PIS/COFINS fields.
struct TCampoCst
{
    const char *Reg;
    size_t Posicao;
};
// Positions index the result of Campos directly. C170 and C175 appear twice, once for PIS and once
// for COFINS.
constexpr TCampoCst kCampoCst[] = {{"C170", 24}, {"C170", 30}, {"C175", 4}, {"C175", 10}, {"M400", 1}, {"M800", 1}};

std::set<std::string> TabelaCst()
{
    // Tables 4.3.3 and 4.3.4: 01 to 09, 49, 50 to 56, 60 to 67, 70 to 75, 98, 99.
    std::set<std::string> t;
    // Adds both ends of the range and pads to two digits, so 1 becomes "01", the form the fields
    // use. The ranges below give 9 + 8 + 8 + 6 + 2 = 33 codes.
    auto faixa = [&](int de, int ate) {
        for (int i = de; i <= ate; ++i)
            t.insert((i < 10 ? "0" : "") + std::to_string(i));
    };
    faixa(1, 9);
    faixa(49, 56);
    faixa(60, 67);
    faixa(70, 75);
    faixa(98, 99);
    return t;
}

std::string Bloco(const std::string &Reg)
{
    return Reg.substr(0, 1);
}

} // namespace

std::vector<std::string> LeLinhas(const std::string &Arquivo)
{
    std::vector<std::string> linhas;
    // Binary mode keeps the CR on every platform, and it is removed by hand below. A file that
    // cannot be opened gives no lines, which Verifica reports as empty.
    std::ifstream f(Arquivo, std::ios::binary);
    std::string l;
    while (std::getline(f, l))
    {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

std::vector<std::string> Campos(const std::string &Linha)
{
    std::vector<std::string> c;
    // A line without a delimiter at both ends gives no fields at all, and Verifica takes that as a
    // malformed line.
    if (Linha.size() < 2 || Linha.front() != '|' || Linha.back() != '|')
        return c;
    size_t i = 1;
    // The last character is known to be a delimiter, so find always succeeds. Empty fields are
    // kept: "|A||" gives {"A", ""}.
    while (i < Linha.size())
    {
        size_t j = Linha.find('|', i);
        c.push_back(Linha.substr(i, j - i));
        i = j + 1;
    }
    return c;
}

std::vector<std::string> Verifica(const std::vector<std::string> &Linhas)
{
    std::vector<std::string> erros;
    auto erro = [&](size_t n, const std::string &t) { erros.push_back("linha " + std::to_string(n + 1) + ": " + t); };
    if (Linhas.empty())
        return {"arquivo vazio"};

    const std::vector<std::string> cab = Campos(Linhas.front());
    // Stops here because the version and the start date read from this line decide the rules for
    // all the others.
    if (cab.size() < 7 || cab[0] != "0000")
        return {"o arquivo não começa pelo registro 0000"};
    const std::string codVer = cab[1];
    const std::string dtIni = cab[5]; // ddmmyyyy
    const bool comBlocoI = dtIni.size() == 8 && dtIni.substr(4) + dtIni.substr(2, 2) >= "201401";
    std::string ordem = comBlocoI ? "0ACDFIMP19" : "0ACDFMP19";

    const std::set<std::string> cst = TabelaCst();
    std::map<std::string, int> porRegistro;
    std::map<std::string, int> porBloco;
    std::map<std::string, int> declarado9900;
    std::string blocos;
    // Stays -1 without a 9999 line, which no line count can equal, so its absence is reported at
    // the end.
    int qtd9999 = -1;
    std::map<std::string, int> qtd990;

    for (size_t n = 0; n < Linhas.size(); ++n)
    {
        const std::vector<std::string> c = Campos(Linhas[n]);
        if (c.empty() || c[0].size() != 4)
        {
            // A malformed line is left out of the register and block counts but still counts in
            // the total that 9999 must declare.
            erro(n, "linha fora do formato |REG|...|");
            continue;
        }
        const std::string &reg = c[0];
        const std::string b = Bloco(reg);
        // One letter is added each time the block changes, so a block that comes back is reported
        // here and also spoils the order compared after the loop.
        if (blocos.empty() || blocos.back() != b[0])
        {
            if (blocos.find(b[0]) != std::string::npos)
                erro(n, "bloco " + b + " reaberto");
            blocos += b[0];
            if (reg != (b == "0" ? "0000" : b + "001"))
                erro(n, "bloco " + b + " não começa pelo registro de abertura");
        }
        ++porRegistro[reg];
        ++porBloco[b];
        for (const TTamanho &t : kTamanhos)
            if (reg == t.Reg)
            {
                // Versions have three digits with leading zeros, so text order is numeric order.
                // Register 0110 must have 4 fields under "002" and 5 under "005".
                size_t esperado = (*t.DesdeVersao && codVer < t.DesdeVersao) ? t.CamposAntes : t.Campos;
                if (c.size() != esperado)
                    erro(n,
                         reg + " com " + std::to_string(c.size()) + " campos, esperados " + std::to_string(esperado));
            }
        for (const TCampoCst &k : kCampoCst)
            if (reg == k.Reg && k.Posicao < c.size() && !cst.count(c[k.Posicao]))
                erro(n, reg + ": CST \"" + c[k.Posicao] + "\" fora da tabela 4.3.3/4.3.4");
        // Takes in 0990, C990 and also 9990, each stored under its block letter.
        if (reg.substr(1) == "990" && c.size() == 2)
            qtd990[b] = std::stoi(c[1]);
        if (reg == "9900" && c.size() == 3)
            declarado9900[c[1]] = std::stoi(c[2]);
        if (reg == "9999" && c.size() == 2)
            qtd9999 = std::stoi(c[1]);
    }

    if (blocos != ordem)
        erros.push_back("ordem dos blocos \"" + blocos + "\", esperada \"" + ordem + "\"");
    for (const auto &[b, qtd] : porBloco)
    {
        // Block 9 has its own comparison below, against all its lines, 9999 included.
        if (b == "9")
            continue;
        if (!qtd990.count(b))
            erros.push_back("bloco " + b + " sem registro " + b + "990");
        else if (qtd990[b] != qtd)
            erros.push_back(b + "990 declara " + std::to_string(qtd990[b]) + " linhas, o bloco tem " +
                            std::to_string(qtd));
    }
    if (qtd990.count("9") && qtd990["9"] != porBloco["9"])
        erros.push_back("9990 declara " + std::to_string(qtd990["9"]) + ", o bloco 9 tem " +
                        std::to_string(porBloco["9"]));
    // Looking up a register that has no 9900 line inserts a 0, so it is reported as declaring 0.
    for (const auto &[reg, qtd] : porRegistro)
        if (declarado9900[reg] != qtd)
            erros.push_back("9900 de " + reg + " declara " + std::to_string(declarado9900[reg]) + ", o arquivo tem " +
                            std::to_string(qtd));
    // The zeros inserted above belong to registers that do occur, so this loop reports only 9900
    // lines whose register is absent.
    for (const auto &[reg, qtd] : declarado9900)
        if (!porRegistro.count(reg))
            erros.push_back("9900 de " + reg + " sem nenhuma linha desse registro");
    if (qtd9999 != int(Linhas.size()))
        erros.push_back("9999 declara " + std::to_string(qtd9999) + " linhas, o arquivo tem " +
                        std::to_string(Linhas.size()));
    return erros;
}

} // namespace EFDContribuicoesTeste
