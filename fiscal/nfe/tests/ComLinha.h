// ComLinha: a group's built-in rows with some put in place by a test, the built-in ones back when it goes (for the
// codes of the ICMS group, ComCodigoICMS).
#pragma once

#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"

#include <concepts>
#include <string_view>
#include <vector>

template <class G>
class ComLinha
{
public:
    // Each built-in row passed to `troca`, which may put another in its place.
    template <class F>
    requires std::invocable < F, TValorGrupo<G>
    & > explicit ComLinha(F troca)
    {
        for (TValorGrupo<G> v : ValoresGrupo<G>())
        {
            troca(v);
            fLinhas.push_back(v);
        }
        TrocarValoresGrupo<G>(fLinhas);
    }
    // The row of element `substituida` replaced by `nova`.
    ComLinha(std::string_view substituida, const TValorGrupo<G> &nova)
        : ComLinha([&](TValorGrupo<G> &v) {
              if (v.tag == substituida)
                  v = nova;
          })
    {}
    ~ComLinha() { TrocarValoresGrupo<G>({}); }
    ComLinha(const ComLinha &) = delete;
    ComLinha &operator=(const ComLinha &) = delete;

private:
    std::vector<TValorGrupo<G>> fLinhas;
};

class ComCodigoICMS
{
public:
    // The row of element `substituida` replaced by `nova`.
    ComCodigoICMS(std::string_view substituida, const TCodigoICMS &nova)
    {
        for (TCodigoICMS c : CodigosICMS())
            fLinhas.push_back(c.tag == substituida ? nova : c);
        TrocarCodigosICMS(fLinhas);
    }
    ~ComCodigoICMS() { TrocarCodigosICMS({}); }
    ComCodigoICMS(const ComCodigoICMS &) = delete;
    ComCodigoICMS &operator=(const ComCodigoICMS &) = delete;

private:
    std::vector<TCodigoICMS> fLinhas;
};
