// Piso: the verdict of a benchmark against its floor, the same work done the plainest way in the same run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The median of a series of times.
inline double Mediana(std::vector<double> tempos)
{
    if (tempos.empty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// The milliseconds one call of `f` takes.
template <typename F>
double MedeMs(F &&f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The verdict of a benchmark: the ratio of its median to the median of its floor (the same work done the plainest
// way) measured in the same run, never a time on its own, which on a shared host says more of the host than of
// the code. Prints "<o que>: mediana x ms; <piso>: y ms; razão r x (alvo k x): dentro|ACIMA"; the exit code.
inline int JulgaPeloPiso(const char *oQue, const std::vector<double> &tempos, const char *comoPiso,
                         const std::vector<double> &piso, double razaoMaxima)
{
    if (tempos.empty() || piso.empty())
        return 1;
    const double m = Mediana(tempos), p = std::max(Mediana(piso), 1e-6);
    const bool dentro = m / p <= razaoMaxima;
    std::printf("%s: mediana %.1f ms; %s: %.2f ms; razão %.2fx (alvo %.1fx): %s\n", oQue, m, comoPiso, p, m / p,
                razaoMaxima, dentro ? "dentro" : "ACIMA");
    return dentro ? 0 : 1;
}
