// TFantasiaNaIest: the issuer's rows with the fantasy name's column moved to the column of the ST registration
// (whose own row then names none), the built-in rows back when it goes: a road that writes the issuer through the
// rows puts the fantasy name there and leaves xfant empty.
#pragma once

#include "fiscal/nfe/tests/ComLinha.h"

struct TFantasiaNaIest : ComLinha<TEmit>
{
    TFantasiaNaIest()
        : ComLinha<TEmit>([](TValorGrupo<TEmit> &v) {
              if (v.tag == "xFant")
                  v.coluna = "iest";
              else if (v.tag == "IEST")
                  v.coluna = "";
          })
    {}
};
