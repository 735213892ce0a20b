// ZOVaEPCBloco.h - base of the EFD-Contribuições block writers, over the shared SPED block base.
//
// A block knows its letter, its opening register and block 0 of the same file (whose 0000 gives the layout
// version that the field descriptions test). Counts come from the lines written (TZOVaSPED).
#pragma once

#include <string>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBlocos.h"
#include "fiscal/sped/ZOVaSPED.h"
#include "fiscal/sped/ZOVaSPEDEsvazia.h"

namespace ZOVaEPC
{

class TBloco_0;

template <class T>
using TRegistroList = TRegistroSPEDList<T>;

class TZOVaEPCBloco : public TZOVaSPED
{
public:
    explicit TZOVaEPCBloco(std::string Letra) : fLetra(std::move(Letra)) {}

    // Block 0 of the same file, set by the file component.
    TBloco_0 *Bloco_0 = nullptr;

    const std::string &Letra() const { return fLetra; }
    virtual TOpenBlocos &Abertura() = 0;

    // The opening line (only once per file) and, with data, the registers filled since the last call.
    virtual void WriteAbertura();
    // The closing line X990, which counts itself.
    void WriteEncerramento();
    // QTD_LIN_X of the closing register: the lines of the block written so far.
    int QTD_LIN() const { return LinhasEscritas(); }
    int RegistroCount(std::string_view Reg) const { return ContaRegistro(Reg); }

    TContextoSPED Contexto() const override;

protected:
    virtual void WriteRegistros() = 0;
    // Writes every register of a list through its layout and then its children.
    template <class R, class F>
    void EscreveLista(const TRegistroList<R> &Lista, const TLayoutRegistro<R> &L, F Filhos)
    {
        TZOVaSPED::EscreveLista(L, Lista, Filhos, kSemEscrita);
    }
    template <class R>
    void EscreveLista(const TRegistroList<R> &Lista, const TLayoutRegistro<R> &L)
    {
        TZOVaSPED::EscreveLista(L, Lista);
    }

    // Writes a group list of an establishment and frees it, so that a register once written is never
    // written again in a later pass.
    template <class R, class F>
    void EscreveGrupo(TRegistroList<R> &Lista, const TLayoutRegistro<R> &L, F Filhos)
    {
        EscreveEsvaziando(*this, L, Lista, Filhos);
    }
    template <class R>
    void EscreveGrupo(TRegistroList<R> &Lista, const TLayoutRegistro<R> &L)
    {
        EscreveGrupo(Lista, L, [](const R &) {});
    }

    // One pass over the establishments of a block written in passes (A, C, I): the documents added to the
    // last establishment already in the file go first, while its line is still the last one written; then
    // each new establishment with its documents. Documents, once written, are freed by Grupos.
    template <class E, class FEst, class FGrupos>
    void EscreveEstabelecimentos(TRegistroList<E> &Lista, std::string_view RegEst, FEst Estabelecimento, FGrupos Grupos)
    {
        const size_t escritos = size_t(RegistroCount(RegEst));
        if (escritos > 0 && escritos <= Lista.Count())
            Grupos(Lista.Items(escritos - 1));
        for (size_t i = escritos; i < Lista.Count(); ++i)
        {
            Estabelecimento(Lista.Items(i));
            Grupos(Lista.Items(i));
        }
    }

private:
    std::string fLetra;
};

// Formats shared by the register layouts of this file.
inline constexpr TFormato fTextoV = fTexto();            // text as it is
inline constexpr TFormato fValor = fNumero(2);           // money under the component's mask
inline constexpr TFormato fValorNulo = fNumeroNulo(2);   // money that may be null (an empty field)
inline constexpr TFormato fAliq = fFixo(4);              // a rate with four fixed decimals
inline constexpr TFormato fDataV = VazioSeZero(fData()); // a date, empty when there is none

// A process reference: its number and the origin of the process (C111, D111, F111, A111, 1809 and their kin).
struct TRegistroProcesso
{
    std::string fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opJusticaFederal;
};
TLayoutRegistro<TRegistroProcesso> LayoutProcesso(std::string_view Codigo);

std::string Cst(TZOVaCstPis Valor);
std::string Cst(TZOVaCstCofins Valor);

// Nature of the credit base (table 4.3.7): empty for none, else the member's position in two digits.
std::string CodigoNatBcCred(TZOVaNatBcCred Valor);
// A small ordinal as two digits ("01" for 1).
std::string DoisDigitos(unsigned Valor);

// The layout version of 0000 as the ordinal the presence rules compare.
int CodVerDe(const TBloco_0 *Bloco);

} // namespace ZOVaEPC
