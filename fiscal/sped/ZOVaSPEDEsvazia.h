// ZOVaSPEDEsvazia.h - the writing of a register list that is dropped once written, shared by the block
// writers of both files.
#pragma once

#include "fiscal/sped/ZOVaSPED.h"
#include "fiscal/sped/ZOVaSPEDRegistros.h"

// Writes each register of Lista, followed by what Filhos writes for it, and frees it with its children right
// after their lines, while they are still in the cache (freeing a whole written tree afterwards walks it again
// cold). The list ends empty; the context is read once, as TZOVaSPED::EscreveLista reads it. What a raise
// leaves is what TRegistroSPEDList::Esvazia leaves.
template <class R, class F>
void EscreveEsvaziando(TZOVaSPED &Bloco, const TLayoutRegistro<R> &Layout, TRegistroSPEDList<R> &Lista, F Filhos,
                       const TWriteRegistroEvent &OnWrite = kSemEscrita)
{
    if (Lista.empty())
        return;
    TZOVaSPED::TContextoFixo fixo(Bloco);
    const TContextoSPED &ctx = Bloco.ContextoEscrita();
    Lista.Esvazia([&](R &r) {
        Bloco.EscreveRegistro(Layout, r, OnWrite, ctx);
        Filhos(r);
    });
}
