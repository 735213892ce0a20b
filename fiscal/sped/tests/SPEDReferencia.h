// SPEDReferencia.h - a plain writer of register lines beside the block's own, and seeded random files of
// registers of every layout of both SPED files, written by both and compared byte for byte.
//
// The plain writer reads each layout's rows one at a time (presence under the context, "empty if zero", the
// value the field hands its writer) and formats each value with the text class's own field formatters; nothing
// is kept from one line or one field to the next.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fiscal/sped/ZOVaSPED.h"

namespace sped_referencia
{

// The text of one field, as the text class's formatters write a value of its kind.
inline std::string Campo(TZOVaTXTClass &F, const TValorCampo &Valor, const TFormato &Formato, bool Nulo)
{
    using enum TFormatoCampo;
    if (const std::string *s = std::get_if<std::string>(&Valor))
        return Formato.Tipo == fcDireita ? F.RFill(*s, Formato.Tamanho, Formato.Caracter)
                                         : F.LFill(*s, Formato.Tamanho, Nulo, Formato.Caracter);
    if (const int64_t *n = std::get_if<int64_t>(&Valor))
        return Formato.Numerico() ? F.DFill(Currency(*n), Formato.Decimais, Nulo)
                                  : F.LFill(*n, Formato.Tamanho, Nulo, Formato.Caracter);
    if (const double *d = std::get_if<double>(&Valor))
        return F.DFill(*d, Formato.Decimais, Nulo);
    if (const Currency *c = std::get_if<Currency>(&Valor))
        return F.DFill(*c, Formato.Decimais, Nulo);
    if (const TDateTime *t = std::get_if<TDateTime>(&Valor))
        return F.LFill(*t, Formato.Mascara.empty() ? std::string_view("ddmmyyyy") : Formato.Mascara, Nulo);
    const TVariantSPED &v = std::get<TVariantSPED>(Valor);
    // Only a variant field reads a text as a number.
    if (std::holds_alternative<std::string>(v) && Formato.Tipo != fcVariante)
        throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    return F.VDFill(v, Formato.Decimais);
}

// The register's line under Ctx, without its closing delimiter.
inline std::string Linha(TZOVaTXTClass &F, TZOVaSPED &Bloco, const TLayoutGeral &L, const void *R,
                         const TContextoSPED &Ctx)
{
    std::string linha = F.LFill(L.CodigoLayout());
    for (size_t i = 0; i < L.NumeroCampos(); ++i)
    {
        if (!L.Presente(i, Ctx))
            continue;
        if (L.EmBranco(i, R, Ctx))
            linha += Campo(F, std::string(), L.CampoGeral(i).Formato, L.Nulo(i, R, Ctx));
        else
        {
            // As the field's writer handed it over: a writer may change the format (the decimals of a version).
            const TValorEscrito v = L.Valor(i, Bloco, R, Ctx);
            linha += Campo(F, v.Valor, v.Formato, v.Nulo);
        }
    }
    return linha;
}

// Random values of each kind, with the usual ones (zero, empty, null) often, the edges of rounding, long texts
// and texts of several bytes per character.
class TSorteio
{
public:
    explicit TSorteio(uint64_t Semente) : fGerador(Semente) {}

    uint64_t Ate(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(fGerador); }
    bool Chance(int Porcento) { return Ate(100) < uint64_t(Porcento); }
    template <class T, size_t N>
    const T &Um(const T (&v)[N])
    {
        return v[Ate(N)];
    }

    std::string Texto()
    {
        static const char *const kTextos[] = {"",   "0",    "1",    "ABC",   "12345678901234", " A",  "A ",
                                              "  ", "a|b",  "x\ny", "t\tx",  "ação",           "Ω€ñ", "ÁÉÍ ÓÚ ",
                                              "|",  "\x7f", "ÿ",    "000123"};
        if (Chance(70))
            return Um(kTextos);
        std::string s;
        const size_t n = Ate(Chance(20) ? 300 : 24);
        static const char *const kPedacos[] = {"a", "Z", "9", " ", "-", "ç", "ã", "€", "|", ".", "/"};
        while (s.size() < n)
            s += Um(kPedacos);
        return s;
    }
    int64_t Inteiro(bool Enumeracao)
    {
        // 0 and 1 are values of every enumeration's range (anything beyond may lie outside it).
        if (Enumeracao)
            return int64_t(Ate(2));
        static const int64_t kInteiros[] = {0,     1,     -1,         2,       7,      10,  99, 100,
                                            12345, -5000, 2147483647, 1 << 20, -65536, 255, 0};
        if (Chance(80))
            return Um(kInteiros);
        return int64_t(Ate(uint64_t(1) << 62)) - (int64_t(1) << 61);
    }
    Currency Moeda()
    {
        static const int64_t kBrutos[] = {0, 0, 1, -1, 5, -5, 49, 50, -50, 125, 4999, 5000, -15000, 123456789, 10000};
        if (Chance(75))
            return Currency::fromRaw(Um(kBrutos));
        return Currency::fromRaw(int64_t(Ate(uint64_t(1) << 50)) - (int64_t(1) << 49));
    }
    double Real()
    {
        static const double kReais[] = {0.0,   -0.0,       0.5,   1.25,     -2.345, 0.0005,   0.00049999, 1234567.891,
                                        1e15,  -1e-7,      2.675, 0.125,    100.0,  -0.004,   1.0 / 3.0,  123.4565,
                                        9.995, 1234.56785, 1e-12, -99999.9, 0.015,  2.0000005};
        if (Chance(80))
            return Um(kReais);
        return (double(Ate(uint64_t(1) << 40)) - double(uint64_t(1) << 39)) / double(uint64_t(1) << Ate(30));
    }
    TDateTime Data()
    {
        if (Chance(25))
            return TDateTime();
        if (Chance(3))
            return EncodeDate(int(1 + Ate(9999)), 12, 31);
        return EncodeDate(int(1995 + Ate(40)), int(1 + Ate(12)), int(1 + Ate(28)));
    }
    TVariantSPED Variante()
    {
        switch (Ate(7))
        {
        case 0:
        case 1: return {};
        case 2: return Moeda();
        case 3: return Real();
        case 4: return std::string(Chance(50) ? "12,5" : "3.25");
        case 5: return std::string(Chance(90) ? "-0,005" : "abc");
        default: return Currency();
        }
    }
    TValorCampo Valor(TLeituraCampo Leitura, bool Enumeracao)
    {
        using enum TLeituraCampo;
        switch (Leitura)
        {
        case lcEscreve:
        case lcTexto: return Texto();
        case lcMoeda: return Moeda();
        case lcReal: return Real();
        case lcData: return Data();
        case lcVariante: return Variante();
        case lcBool: return int64_t(Ate(2));
        case lcInt64:
        case lcInt:
        case lcUInt:
        case lcInt16:
        case lcUInt16:
        case lcInt8:
        case lcUInt8: return Inteiro(Enumeracao);
        }
        return {};
    }
    // A context of some version of the layout and some month of the years the files have existed.
    TContextoSPED Contexto()
    {
        static const char *const kUFs[] = {"SP", "PE", "RJ", "MG", "", "BA"};
        const int ano = int(2008 + Ate(19)), mes = int(1 + Ate(12));
        TContextoSPED c;
        c.CodVer = int(Ate(24));
        c.DT_INI = EncodeDate(ano, mes, 1);
        c.DT_FIN = EncodeDate(ano, mes, mes == 2 ? 28 : 30);
        c.UF = Um(kUFs);
        return c;
    }

private:
    std::mt19937_64 fGerador;
};

// What a run of files showed: lines written, layouts met, and the first difference (empty: none).
struct TResultado
{
    size_t Arquivos = 0, Linhas = 0, Falhas = 0;
    std::vector<bool> Visto;
    std::string Diferenca;
};

// Every layout of the two files alive, in the order of their codes (the order they were made in may change with
// the build). Their codes begin with the block's digit or letter; the "X" layouts of other tests are left out.
inline std::vector<const TLayoutGeral *> Layouts()
{
    std::vector<const TLayoutGeral *> v;
    for (const TLayoutGeral *l : TLayoutGeral::Todos())
        if (!l->CodigoLayout().empty() && l->CodigoLayout()[0] != 'X' && l->NovoRegistro())
            v.push_back(l);
    std::stable_sort(v.begin(), v.end(), [](const TLayoutGeral *a, const TLayoutGeral *b) {
        return std::pair(a->CodigoLayout(), a->NumeroCampos()) < std::pair(b->CodigoLayout(), b->NumeroCampos());
    });
    return v;
}

inline std::string Le(const std::filesystem::path &Arquivo)
{
    std::ifstream in(Arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// One file: runs of lines of random layouts, each run a register changed a few fields at a time, under one
// random context and settings; both writers write it and their files must be the same bytes.
inline bool UmArquivo(const std::vector<const TLayoutGeral *> &L, uint64_t Semente, size_t Numero,
                      const std::filesystem::path &Pasta, TResultado &Res)
{
    TSorteio s(Semente * 1000003 + Numero);
    TZOVaSPED producao, referencia;
    std::vector<std::string> erros[2];
    TZOVaSPED *blocos[2] = {&producao, &referencia};
    const std::string delimitador = s.Chance(85) ? "|" : s.Chance(50) ? ";" : "||";
    const bool apara = s.Chance(50);
    for (int b = 0; b < 2; ++b)
    {
        blocos[b]->SetDelimitador(delimitador);
        blocos[b]->SetTrimString(apara);
        blocos[b]->SetOnError([&erros, b](const std::string &) { erros[b].push_back({}); });
        blocos[b]->SetNomeArquivo((Pasta / (b == 0 ? "producao.txt" : "referencia.txt")).string());
    }
    TContextoSPED ctx = s.Contexto();
    const size_t corridas = 8 + s.Ate(16);
    for (size_t c = 0; c < corridas; ++c)
    {
        // The first files go over every layout in turn; the others take them at random.
        const size_t k = Numero * 24 + c < L.size() * 2 ? (Numero * 24 + c) % L.size() : size_t(s.Ate(L.size()));
        const TLayoutGeral &layout = *L[k];
        Res.Visto[k] = true;
        if (s.Chance(10))
            ctx = s.Contexto();
        std::shared_ptr<void> r = layout.NovoRegistro();
        const size_t linhas = 1 + s.Ate(s.Chance(30) ? 12 : 3);
        for (size_t n = 0; n < linhas; ++n)
        {
            for (size_t i = 0; i < layout.NumeroCampos(); ++i)
                if (n == 0 ? s.Chance(70) : s.Chance(15))
                    layout.AtribuiMembro(i, r.get(), s.Valor(layout.LeituraCampo(i), layout.CampoGeral(i).Enumeracao));
            std::string falha[2];
            try
            {
                layout.Escreve(producao, r.get(), ctx);
            }
            catch (const std::exception &e)
            {
                falha[0] = e.what();
            }
            try
            {
                referencia.AdicionaLinha(Linha(referencia, referencia, layout, r.get(), ctx));
            }
            catch (const std::exception &e)
            {
                falha[1] = e.what();
            }
            ++Res.Linhas;
            Res.Falhas += !falha[0].empty();
            if (falha[0] != falha[1])
            {
                Res.Diferenca = "arquivo " + std::to_string(Numero) + ", " + std::string(layout.CodigoLayout()) +
                                ": a escrita falhou com \"" + falha[0] + "\", a de referência com \"" + falha[1] + "\"";
                return false;
            }
        }
    }
    // A write appends to the file of its name: each file starts from none.
    std::filesystem::remove(Pasta / "producao.txt");
    std::filesystem::remove(Pasta / "referencia.txt");
    producao.WriteBuffer();
    referencia.WriteBuffer();
    ++Res.Arquivos;
    const std::string a = Le(Pasta / "producao.txt"), b = Le(Pasta / "referencia.txt");
    if (a != b || producao.Contagem() != referencia.Contagem() ||
        producao.LinhasEscritas() != referencia.LinhasEscritas() || erros[0].size() != erros[1].size())
    {
        const size_t d = size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
        const size_t ini = a.rfind('\n', d == 0 ? 0 : d - 1);
        const size_t i0 = ini == std::string::npos ? 0 : ini + 1;
        Res.Diferenca = "arquivo " + std::to_string(Numero) + " (semente " + std::to_string(Semente) + "), byte " +
                        std::to_string(d) + ":\n  escrita:    " + a.substr(i0, a.find('\n', d) - i0) +
                        "\n  referência: " + b.substr(i0, b.find('\n', d) - i0) + "\n  avisos " +
                        std::to_string(erros[0].size()) + " e " + std::to_string(erros[1].size());
        return false;
    }
    return true;
}

// Arquivos files of the seed Semente, or up to the first that differs.
inline TResultado Compara(uint64_t Semente, size_t Arquivos, const std::filesystem::path &Pasta)
{
    const std::vector<const TLayoutGeral *> layouts = Layouts();
    TResultado res;
    res.Visto.assign(layouts.size(), false);
    for (size_t f = 0; f < Arquivos; ++f)
        if (!UmArquivo(layouts, Semente, f, Pasta, res))
            break;
    return res;
}

} // namespace sped_referencia
