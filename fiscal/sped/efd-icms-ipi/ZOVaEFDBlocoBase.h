// ZOVaEFDBlocoBase.h - what every EFD ICMS/IPI block shares: the link to block 0, whose register 0000 gives
// the layout version and the taxpayer's state to the field presence rules.
#pragma once

#include <memory>

#include "fiscal/sped/ZOVaSPED.h"
#include "fiscal/sped/ZOVaSPEDEsvazia.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocos.h"

namespace efd_icms
{

class TBloco_0;

class TBlocoEFD : public TZOVaSPED
{
public:
    TBloco_0 *Bloco_0() const { return fBloco_0; }
    void SetBloco_0(TBloco_0 *Value) { fBloco_0 = Value; }
    TContextoSPED Contexto() const override;
    TZOVaCodVer COD_VER() const;
    std::string_view UF() const;

    using TZOVaSPED::EscreveLista;
    // EscreveLista over a list that is dropped once written (see ::EscreveEsvaziando).
    template <class R, class F>
    void EscreveEsvaziando(const TLayoutRegistro<R> &Layout, TRegistroSPEDList<R> &Lista, F Filhos,
                           const TWriteRegistroEvent &OnWrite = kSemEscrita)
    {
        ::EscreveEsvaziando(*this, Layout, Lista, Filhos, OnWrite);
    }
    template <class R>
    void EscreveEsvaziando(const TLayoutRegistro<R> &Layout, TRegistroSPEDList<R> &Lista)
    {
        ::EscreveEsvaziando(*this, Layout, Lista, [](const R &) {});
    }

protected:
    // The X990 line: the block's line count including itself.
    void EscreveEncerramento(const std::string &Codigo, const TWriteRegistroEvent &OnBefore = {},
                             const TWriteRegistroEvent &OnWrite = {}, const TWriteRegistroEvent &OnAfter = {});
    void EscreveAbertura(const std::string &Codigo, const TOpenBlocos &Registro);

private:
    TBloco_0 *fBloco_0 = nullptr;
};

// A block that owns its register tree through its opening register, and its closing register.
template <class TAbre, class TFecha>
class TBlocoEFDArvore : public TBlocoEFD
{
public:
    TBlocoEFDArvore() { CriaRegistros(); }
    ~TBlocoEFDArvore() override { LiberaRegistros(); }
    void CriaRegistros() override
    {
        fAbertura = std::make_unique<TAbre>();
        fEncerramento = std::make_unique<TFecha>();
    }
    void LiberaRegistros() override
    {
        fAbertura.reset();
        fEncerramento.reset();
    }

protected:
    std::unique_ptr<TAbre> fAbertura;
    std::unique_ptr<TFecha> fEncerramento;
};

} // namespace efd_icms
