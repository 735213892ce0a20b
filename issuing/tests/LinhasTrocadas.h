// Rows of the NF-e groups moved by a test, the built-in ones back when it goes.
//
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

// The ICMS totals' rows with the document's total moved to the column of the other expenses (whose own row then
// names none): a road that writes the totals through the rows puts the total there and leaves vnf empty.
struct TTotalNoOutro : ComLinha<TICMSTot>
{
    TTotalNoOutro()
        : ComLinha<TICMSTot>([](TValorGrupo<TICMSTot> &v) {
              if (v.tag == "vNF")
                  v.coluna = "voutro";
              else if (v.tag == "vOutro")
                  v.coluna = "";
          })
    {}
};

// The product's rows with the order's row replaced by a row of the test that puts the item's code in the order's
// column: a road that writes the items through the rows fills xped with the code. The row reads the code's own
// element, so that a road that reads a file first (the import) still has the code.
struct TCodigoNoPedido : ComLinha<TProd>
{
    TCodigoNoPedido()
        : ComLinha<TProd>([](TValorGrupo<TProd> &v) {
              if (v.tag == "xPed")
              {
                  v.tag = "cProd";
                  v.texto = &TProd::cProd;
              }
          })
    {}
};
