// TrocaGancho: a hook of the program (a std::function a test replaces) swapped for the test's length.
#pragma once

#include <utility>

// Puts `valor` in a hook for the test's length and the previous one back at its end.
template <class T>
class TTrocaGancho
{
public:
    TTrocaGancho(T &alvo, T valor) : fAlvo(alvo), fAntes(std::exchange(alvo, std::move(valor))) {}
    ~TTrocaGancho() { fAlvo = std::move(fAntes); }
    TTrocaGancho(const TTrocaGancho &) = delete;
    TTrocaGancho &operator=(const TTrocaGancho &) = delete;

private:
    T &fAlvo;
    T fAntes;
};
