// ZOVaSPEDVerificador.cpp - structural checker of SPED text files.
#include "fiscal/sped/ZOVaSPEDVerificador.h"

#include <cctype>
#include <map>

namespace
{

// Both end bars are cut off before splitting, so the caller must pass at least two characters. An
// empty field still yields an entry: "|C100||5|" gives "C100", "", "5", which keeps every later
// field at its position. The result has at least one entry, since even "||" gives one empty
// string.
std::vector<std::string> campos(std::string_view linha)
{
    // "|A|B|" gives A, B: the bars at both ends are not separators of empty fields.
    std::vector<std::string> out;
    linha.remove_prefix(1);
    linha.remove_suffix(1);
    size_t de = 0;
    for (;;)
    {
        size_t p = linha.find('|', de);
        out.emplace_back(linha.substr(de, p == std::string_view::npos ? std::string_view::npos : p - de));
        if (p == std::string_view::npos)
            break;
        de = p + 1;
    }
    return out;
}

// An empty value passes: this checks the form of a number, not whether the field is filled. With
// decimais 2, "-12,5" passes, while "12,345" (three places), ",5", "5," and "-" fail. With
// decimais 0 a comma alone fails the value.
bool numeroValido(const std::string &v, int decimais)
{
    if (v.empty())
        return true;
    size_t i = v[0] == '-' ? 1 : 0;
    size_t virgula = v.find(',');
    if (virgula != std::string::npos &&
        (decimais == 0 || v.size() - virgula - 1 > size_t(decimais) || virgula == i || virgula + 1 == v.size()))
        return false;
    if (i == v.size())
        return false;
    // Only the first comma is skipped, so a second comma, a point or an inner sign fails the digit
    // test.
    for (; i < v.size(); ++i)
        if (i != virgula && !std::isdigit((unsigned char)v[i]))
            return false;
    return true;
}

// Returns -1 for whatever is not a plain run of digits, a value that no line count can equal. Nine
// digits at most keep the value within a 32-bit int, so std::stoi cannot raise.
int inteiro(const std::string &v)
{
    if (v.empty() || v.size() > 9)
        return -1;
    for (char c : v)
        if (!std::isdigit((unsigned char)c))
            return -1;
    return std::stoi(v);
}

} // namespace

// Faults are collected instead of stopping at the first one. A pass over the lines checks each by
// itself and gathers the counts; the control registers are compared only afterwards, because their
// totals also cover lines that come after them.
std::vector<std::string> VerificaArquivoSPED(const std::string &Conteudo, const TLayoutGuia &Layout)
{
    std::vector<std::string> erros;
    auto erro = [&](size_t n, const std::string &msg) { erros.push_back("linha " + std::to_string(n) + ": " + msg); };

    // Keys and pointers refer into Layout, which is not changed during the call.
    std::map<std::string_view, const TRegistroGuia *> registros;
    for (const auto &r : Layout.Registros)
        registros[r.Codigo] = &r;

    // Lines, each ended by CR LF.
    std::vector<std::string> linhas;
    size_t de = 0;
    while (de < Conteudo.size())
    {
        size_t p = Conteudo.find("\r\n", de);
        // Text after the last CR LF is reported here and does not enter linhas, so it is neither
        // checked nor counted.
        if (p == std::string::npos)
        {
            erros.push_back("o arquivo não termina em CR LF");
            break;
        }
        linhas.push_back(Conteudo.substr(de, p - de));
        de = p + 2;
    }
    if (linhas.empty())
    {
        erros.push_back("arquivo vazio");
        return erros;
    }

    int versao = 0;
    std::map<std::string, int> porCodigo;     // lines per register code
    std::map<char, int> porBloco;             // lines per block
    std::map<std::string, int> informado9900; // what 9900 says
    std::map<char, int> informadoX990;
    // -1 stands for "not informed", so a missing 9990 or 9999 shows up as a mismatch in the final
    // comparisons.
    int informado9990 = -1, informado9999 = -1;
    std::vector<std::string> pilha; // open registers by level
    size_t posBloco = 0;
    char blocoAtual = 0;

    for (size_t i = 0; i < linhas.size(); ++i)
    {
        const size_t n = i + 1;
        const std::string &l = linhas[i];
        // The size test also rejects a lone "|", which is its own first and last character and
        // would leave campos nothing to cut at the end. A line skipped here is missing from the
        // counts per code and per block, but still counts in the 9999 total.
        if (l.size() < 2 || l.front() != '|' || l.back() != '|')
        {
            erro(n, "a linha deve começar e terminar com \"|\"");
            continue;
        }
        for (char c : l)
            if ((unsigned char)c < 32)
            {
                erro(n, "caractere de controle dentro da linha");
                break;
            }
        auto f = campos(l);
        const std::string codigo = f[0];
        auto it = registros.find(codigo);
        if (it == registros.end())
        {
            erro(n, "registro desconhecido \"" + codigo + "\"");
            continue;
        }
        const TRegistroGuia &reg = *it->second;
        if (n == 1 && codigo != "0000")
            erro(n, "o arquivo deve começar pelo registro 0000");
        // Read before the field check below, so 0000 itself is already measured against its own
        // version; "017" gives 17.
        if (codigo == "0000" && f.size() > 1)
            versao = inteiro(f[1]);

        // Block order: each block once, in the official order.
        const char bloco = codigo[0];
        if (bloco != blocoAtual)
        {
            // The search starts after the last block accepted. With the order "0BCDE", after C
            // posBloco is 3: E is accepted although D is absent, but a second B is not found and
            // is reported, leaving posBloco at 3.
            size_t p = Layout.OrdemBlocos.find(bloco, posBloco);
            if (p == std::string_view::npos)
                erro(n, std::string("bloco ") + bloco + " fora da ordem dos blocos");
            else
                posBloco = p + 1;
            blocoAtual = bloco;
            if (codigo.substr(1) != "001" && codigo != "0000")
                erro(n, std::string("o bloco ") + bloco + " deve abrir com o registro " + bloco + "001");
        }

        // Hierarchy: the register of the level above must be the one open.
        if (reg.Nivel > 0)
        {
            if (pilha.size() < size_t(reg.Nivel))
                erro(n, "registro " + codigo + " sem o registro pai " + std::string(reg.Pai));
            else
            {
                // Cutting to Nivel entries closes the siblings and their children, leaving the
                // candidate parent on top. With 0000, C001, C100, C170 open, a level 2 register
                // leaves 0000, C001 and is checked against C001.
                pilha.resize(size_t(reg.Nivel));
                if (pilha.back() != reg.Pai)
                    erro(n, "registro " + codigo + " deve ser filho de " + std::string(reg.Pai) + ", não de " +
                                pilha.back());
            }
        }
        else
            pilha.clear();
        pilha.push_back(codigo);

        // Fields for this version.
        std::vector<const TCampoGuia *> esperados;
        for (const auto &c : reg.Campos)
            if (versao >= c.DesdeVersao && versao <= c.AteVersao)
                esperados.push_back(&c);
        // f[0] is the register code, hence the minus one. Values are checked only when the counts
        // agree, since a missing or extra field would pair the later values with the wrong
        // descriptions.
        if (f.size() - 1 != esperados.size())
            erro(n, "registro " + codigo + " com " + std::to_string(f.size() - 1) + " campos; o leiaute " +
                        std::to_string(versao) + " pede " + std::to_string(esperados.size()));
        else
            for (size_t k = 0; k < esperados.size(); ++k)
                if (esperados[k]->Tipo == 'N' && !numeroValido(f[k + 1], esperados[k]->Decimais))
                    erro(n, "campo " + std::string(esperados[k]->Nome) + " do registro " + codigo +
                                " não é um número válido: \"" + f[k + 1] + "\"");

        ++porCodigo[codigo];
        ++porBloco[bloco];
        // Repeated 9900 lines for one code add up, whereas a repeated X990 replaces the earlier
        // figure.
        if (codigo == "9900" && f.size() == 3)
            informado9900[f[1]] += inteiro(f[2]);
        else if (codigo.substr(1) == "990" && f.size() == 2)
            informadoX990[bloco] = inteiro(f[1]);
        if (codigo == "9990" && f.size() == 2)
            informado9990 = inteiro(f[1]);
        if (codigo == "9999" && f.size() == 2)
            informado9999 = inteiro(f[1]);
    }

    if (linhas.back().rfind("|9999|", 0) != 0)
        erros.push_back("o arquivo deve terminar pelo registro 9999");

    // Control registers against the lines.
    for (const auto &[bloco, qtd] : informadoX990)
        if (bloco != '9' && qtd != porBloco[bloco])
            erros.push_back(std::string("registro ") + bloco + "990 informa " + std::to_string(qtd) +
                            " linhas; o bloco tem " + std::to_string(porBloco[bloco]));
    for (const auto &[bloco, qtd] : porBloco)
        if (bloco != '9' && !informadoX990.count(bloco))
            erros.push_back(std::string("o bloco ") + bloco + " não tem o registro " + bloco + "990");
    // The codes are compared in both directions: first each code found in the file against 9900,
    // then each code in 9900 against the file. The control registers are counted too, so 9900 must
    // also list itself, 9990 and 9999.
    for (const auto &[codigo, qtd] : porCodigo)
    {
        auto it = informado9900.find(codigo);
        if (it == informado9900.end())
            erros.push_back("o registro " + codigo + " não consta do 9900");
        else if (it->second != qtd)
            erros.push_back("9900 informa " + std::to_string(it->second) + " linhas do registro " + codigo +
                            "; o arquivo tem " + std::to_string(qtd));
    }
    for (const auto &[codigo, qtd] : informado9900)
        if (!porCodigo.count(codigo))
            erros.push_back("9900 informa o registro " + codigo + ", ausente do arquivo");
    if (informado9990 != porBloco['9'])
        erros.push_back("9990 informa " + std::to_string(informado9990) + " linhas; o bloco 9 tem " +
                        std::to_string(porBloco['9']));
    if (informado9999 != int(linhas.size()))
        erros.push_back("9999 informa " + std::to_string(informado9999) + " linhas; o arquivo tem " +
                        std::to_string(linhas.size()));
    return erros;
}
