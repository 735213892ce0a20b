// FuzzLeitor.cpp - the generic XML reader (TLeitor) over outside text.
//
// The groups and elements asked for are the element names the text itself holds, so the fuzzer reaches them by
// changing the text alone. Every type that has a form is read; the reader answers a date or time that does not
// exist with std::invalid_argument, a number that is none with EZOVaLeitorException, and raises nothing else
// for outside data.
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzAlvo.h"
#include "fiscal/common/pcnLeitor.h"

namespace
{
// The first distinct names after "<" (up to a blank, ">", "/" or ":"), at most `maximo`.
std::vector<std::string> Nomes(const std::string &t, size_t maximo)
{
    std::vector<std::string> nomes;
    std::set<std::string> vistos;
    for (size_t p = t.find('<'); p != std::string::npos && nomes.size() < maximo; p = t.find('<', p + 1))
    {
        size_t f = p + 1;
        while (f < t.size() && t[f] != ' ' && t[f] != '>' && t[f] != '/' && t[f] != ':' && t[f] != '<')
            ++f;
        std::string n = t.substr(p + 1, f - p - 1);
        if (!n.empty() && vistos.insert(n).second)
            nomes.push_back(n);
    }
    return nomes;
}

constexpr TpcnTipoCampo kTipos[] = {tcStr, tcInt, tcDat,  tcDatHor, tcEsp,    tcDe2,    tcDe3,     tcDe4,
                                    tcDe6, tcDe8, tcDe10, tcHor,    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe};

// Each name is read as one type, a different one per name and level, so that every type meets every element
// across inputs while one input stays cheap.
void Campos(TLeitor &l, const std::vector<std::string> &nomes, size_t nivel)
{
    for (size_t i = 0; i < nomes.size(); ++i)
    {
        const TpcnTipoCampo tipo = kTipos[(i + nivel * 5) % std::size(kTipos)];
        try
        {
            (void)l.rCampo(tipo, nomes[i]).texto();
        }
        catch (const std::invalid_argument &)
        {}
        catch (const EZOVaLeitorException &)
        {}
        (void)l.rCampo(tcStr, nomes[i], nomes.front()).texto();
        (void)l.rAtributo(i % 2 ? "versao=" : "Id", nomes[i]).texto();
    }
    (void)l.rCampoCNPJCPF(nomes.back());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TLeitor l;
    l.Arquivo = Entrada(data, size);
    const std::vector<std::string> nomes = Nomes(l.Arquivo, 8);
    if (nomes.empty())
        return 0;
    (void)TLeitor::PosLast(nomes.front(), l.Arquivo);
    // Level 1 on the whole text, one level down inside the group found, and the second of repeated groups.
    for (size_t i = 0; i < nomes.size(); ++i)
    {
        if (l.rExtrai(1, nomes[i]).empty())
            continue;
        Campos(l, nomes, 1);
        if (i + 1 < nomes.size() && !l.rExtrai(2, nomes[i + 1]).empty())
            Campos(l, nomes, 2);
        if (!l.rExtrai(1, nomes[i], "", 2).empty())
            Campos(l, nomes, 3);
    }
    return 0;
}
