// ZOVaSPED.h - the block base of both SPED files and the register family every block writer stands on.
//
// A register is plain data with "f" fields. Each register kind is described once by a TLayoutRegistro: its
// code and its fields in file order, each with the formatter word that writes it (text, integer, number,
// date, fixed, variant, nullable number, right-filled), size, decimals, mask, "empty if zero" and, where the
// layout changed over the years, the versions or dates that carry the field. MontaLinha formats any register
// from its description; block writers own the register lists and the order in which they are written.
//
// Line counting: every line a block adds is counted by the register code it begins with, so the block's
// closing count (X990), the per-kind counts of 9900 and the file total of 9999 always agree with the lines
// actually in the file: event lines count when written, an emptied line does not, a gated register never.
//
// Raises: EZOVaSPEDException and EZOVaSPEDFiscalException carry the writers' Portuguese texts; an access to
// the last item of an empty list raises std::out_of_range "List index out of bounds (-1)".
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/sped/ZOVaTXTClass.h"

class EZOVaSPEDException : public std::runtime_error
{
public:
    explicit EZOVaSPEDException(const std::string &Msg) : std::runtime_error(Msg) {}
};

class EZOVaSPEDFiscalException : public EZOVaSPEDException
{
public:
    explicit EZOVaSPEDFiscalException(const std::string &Msg) : EZOVaSPEDException(Msg) {}
};

// ----- register lists -------------------------------------------------------------------------------------------

// Owning list of registers (New, Items, Count); Ultimo is the "last parent" of the creation operations.
template <class T>
class TRegistroSPEDList : public TZOVaObjectList<T>
{
public:
    T &Ultimo() const
    {
        if (this->Count() == 0)
            throw std::out_of_range("List index out of bounds (-1)");
        return this->Items(this->Count() - 1);
    }
};

// The last register of a parent list, or the exception E with the layout's "must be a child of" text.
template <class E, class L>
auto &UltimoPai(const L &Lista, std::string_view Filho, std::string_view Pai)
{
    if (Lista.Count() == 0)
        throw E("O registro " + std::string(Filho) + " deve ser filho do registro " + std::string(Pai) +
                ", e não existe nenhum " + std::string(Pai) + " pai!");
    return Lista.Items(Lista.Count() - 1);
}

// ----- field descriptions ---------------------------------------------------------------------------------------

// What a presence rule may look at: the layout version (ordinal of the file's version enumeration), the
// period and the taxpayer's state.
struct TContextoSPED
{
    int CodVer = 0;
    TDateTime DT_INI;
    TDateTime DT_FIN;
    std::string UF;
};

enum class TFormatoCampo
{
    fcTexto,      // text [n, fill]
    fcInteiro,    // integer [n]
    fcNumero,     // number d [size n] [mask]
    fcData,       // date [mask]
    fcFixo,       // fixed d
    fcVariante,   // variant d
    fcNumeroNulo, // nullable number d [size n] [mask]
    fcDireita,    // right-filled n
};

struct TFormato
{
    TFormatoCampo Tipo = TFormatoCampo::fcTexto;
    int Tamanho = 0;
    int Decimais = 0;
    std::string_view Mascara;
    char Caracter = '0';
    bool Nulo = false; // "empty if zero"
};

constexpr TFormato fTexto(int n = 0, char fill = '0')
{
    return {TFormatoCampo::fcTexto, n, 0, {}, fill, false};
}
constexpr TFormato fInteiro(int n = 0)
{
    return {TFormatoCampo::fcInteiro, n, 0, {}, '0', false};
}
constexpr TFormato fNumero(int d, std::string_view mask = {}, int size = 0)
{
    return {TFormatoCampo::fcNumero, size, d, mask, '0', false};
}
constexpr TFormato fData(std::string_view mask = "ddmmyyyy")
{
    return {TFormatoCampo::fcData, 0, 0, mask, '0', false};
}
constexpr TFormato fFixo(int d)
{
    return {TFormatoCampo::fcFixo, 0, d, {}, '0', false};
}
constexpr TFormato fVariante(int d)
{
    return {TFormatoCampo::fcVariante, 0, d, {}, '0', false};
}
constexpr TFormato fNumeroNulo(int d, std::string_view mask = {}, int size = 0)
{
    return {TFormatoCampo::fcNumeroNulo, size, d, mask, '0', false};
}
constexpr TFormato fDireita(int n, char fill = ' ')
{
    return {TFormatoCampo::fcDireita, n, 0, {}, fill, false};
}
// ", empty if zero"
constexpr TFormato VazioSeZero(TFormato f)
{
    f.Nulo = true;
    return f;
}

using TValorCampo = std::variant<std::string, int64_t, double, Currency, TDateTime, TVariantSPED>;

template <class T>
TValorCampo ParaValorCampo(const T &v)
{
    if constexpr (std::is_same_v<T, bool>)
        return TValorCampo(int64_t(v ? 1 : 0));
    else if constexpr (std::is_integral_v<T>)
        return TValorCampo(int64_t(v));
    else if constexpr (std::is_enum_v<T>)
        return TValorCampo(int64_t(v)); // written as the member's ordinal
    else if constexpr (std::is_same_v<T, float>)
        return TValorCampo(double(v));
    else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, std::string>)
        return TValorCampo(std::string(v));
    else
        return TValorCampo(v);
}

using TPresencaCampo = std::function<bool(const TContextoSPED &)>;

template <class R>
struct TCampoSPED
{
    std::string_view Nome;
    TFormato Formato;
    std::function<TValorCampo(const R &, const TContextoSPED &)> Valor;
    TPresencaCampo Presente;                                      // empty: always present
    std::function<bool(const R &, const TContextoSPED &)> NuloSe; // empty: Formato.Nulo

    TCampoSPED Se(TPresencaCampo p) const
    {
        TCampoSPED c = *this;
        c.Presente = std::move(p);
        return c;
    }
    TCampoSPED VazioQuando(std::function<bool(const R &, const TContextoSPED &)> p) const
    {
        TCampoSPED c = *this;
        c.NuloSe = std::move(p);
        return c;
    }
};

// A field read from a member of the register.
template <class R, class T>
TCampoSPED<R> Campo(std::string_view Nome, T R::*Membro, TFormato Formato)
{
    return {Nome, Formato, [Membro](const R &r, const TContextoSPED &) { return ParaValorCampo(r.*Membro); }, {}, {}};
}

// The first parameter's type of a function or lambda; no type for anything else, so that an overload naming it
// drops out (clang substitutes the return type before it checks the requires clause).
template <class F, class = void>
struct TArgumentoCampo
{};
template <class F>
struct TArgumentoCampo<F, std::void_t<decltype(&F::operator())>> : TArgumentoCampo<decltype(&F::operator())>
{};
template <class Ret, class A>
struct TArgumentoCampo<Ret (*)(A)>
{
    using type = std::remove_cvref_t<A>;
};
template <class Ret, class A, class B>
struct TArgumentoCampo<Ret (*)(A, B)>
{
    using type = std::remove_cvref_t<A>;
};
template <class C, class Ret, class A>
struct TArgumentoCampo<Ret (C::*)(A) const>
{
    using type = std::remove_cvref_t<A>;
};
template <class C, class Ret, class A, class B>
struct TArgumentoCampo<Ret (C::*)(A, B) const>
{
    using type = std::remove_cvref_t<A>;
};

// A field read from a member that the register inherits (registers of the same shape share a base).
template <class R, class B, class T>
requires std::is_base_of_v<B, R> TCampoSPED<R> CampoDe(std::string_view Nome, T B::*Membro, TFormato Formato)
{
    return {Nome, Formato, [Membro](const R &r, const TContextoSPED &) { return ParaValorCampo(r.*Membro); }, {}, {}};
}

// A field computed from the register (codes, values the layout derives), optionally also from the file's
// version and period; the register type is the lambda's first parameter.
template <class F>
requires(!std::is_member_pointer_v<F>) TCampoSPED<typename TArgumentoCampo<F>::type> Campo(std::string_view Nome,
                                                                                           F Funcao, TFormato Formato)
{
    using R = typename TArgumentoCampo<F>::type;
    if constexpr (std::is_invocable_v<F, const R &, const TContextoSPED &>)
        return {Nome,
                Formato,
                [Funcao](const R &r, const TContextoSPED &c) { return ParaValorCampo(Funcao(r, c)); },
                {},
                {}};
    else
        return {
            Nome, Formato, [Funcao](const R &r, const TContextoSPED &) { return ParaValorCampo(Funcao(r)); }, {}, {}};
}

template <class R>
struct TLayoutRegistro
{
    std::string_view Codigo;
    std::vector<TCampoSPED<R>> Campos;
};

// Presence rules used by the layouts.
TPresencaCampo DesdeVersao(int CodVer);
TPresencaCampo AteVersao(int CodVer);
TPresencaCampo DesdeData(int Ano, int Mes, int Dia);    // DT_INI on or after
TPresencaCampo AntesData(int Ano, int Mes, int Dia);    // DT_INI before
TPresencaCampo DesdeDataFin(int Ano, int Mes, int Dia); // DT_FIN on or after
TPresencaCampo Todas(std::vector<TPresencaCampo> Regras);

// ----- block base -----------------------------------------------------------------------------------------------

class TZOVaSPED : public TZOVaTXTClass
{
public:
    TZOVaSPED() = default;
    ~TZOVaSPED() override = default;

    TDateTime DT_INI() const { return fDT_INI; }
    virtual void SetDT_INI(TDateTime Value) { fDT_INI = Value; }
    TDateTime DT_FIN() const { return fDT_FIN; }
    virtual void SetDT_FIN(TDateTime Value) { fDT_FIN = Value; }
    bool Gravado() const { return fGravado; }
    void SetGravado(bool Value) { fGravado = Value; }

    virtual void CriaRegistros() {}
    virtual void LiberaRegistros() {}
    // Drops every register, the line counts and the buffered lines.
    virtual void LimpaRegistros();

    // Lines of this block added so far (its X990 count), and per register code.
    int LinhasEscritas() const { return fLinhasEscritas; }
    int ContaRegistro(std::string_view Codigo) const;
    const std::map<std::string, int, std::less<>> &Contagem() const { return fContagem; }
    void ZeraContagem();

    // What the presence rules of the layouts see; blocks that read the file's 0000 override it.
    virtual TContextoSPED Contexto() const;

    template <class R>
    std::string MontaLinha(const TLayoutRegistro<R> &Layout, const R &Registro)
    {
        const TContextoSPED ctx = Contexto();
        std::string s = LFill(Layout.Codigo);
        for (const auto &c : Layout.Campos)
        {
            if (c.Presente && !c.Presente(ctx))
                continue;
            bool nulo = c.NuloSe ? c.NuloSe(Registro, ctx) : c.Formato.Nulo;
            s += FormataCampo(Layout.Codigo, c.Nome, c.Valor(Registro, ctx), c.Formato, nulo);
        }
        return s;
    }

    // One register line, through its write event when one is set.
    template <class R>
    void EscreveRegistro(const TLayoutRegistro<R> &Layout, const R &Registro, const TWriteRegistroEvent &OnWrite = {})
    {
        std::string linha = MontaLinha(Layout, Registro);
        if (OnWrite)
            OnWrite(linha);
        AdicionaLinha(linha);
    }

    // Writes a list of one kind, each item followed by what Filhos writes for it.
    template <class R, class L, class F>
    void EscreveLista(const TLayoutRegistro<R> &Layout, const L &Lista, F Filhos,
                      const TWriteRegistroEvent &OnWrite = {})
    {
        for (auto &r : Lista)
        {
            EscreveRegistro(Layout, r, OnWrite);
            Filhos(r);
        }
    }
    template <class R, class L>
    void EscreveLista(const TLayoutRegistro<R> &Layout, const L &Lista, const TWriteRegistroEvent &OnWrite = {})
    {
        EscreveLista(
            Layout, Lista, [](const R &) {}, OnWrite);
    }

    // A before or after event: its text, when not empty, becomes a line of its own.
    void EscreveEvento(const TWriteRegistroEvent &Evento);
    // Adds a finished line (without the closing delimiter) and counts it under its register code.
    void AdicionaLinha(const std::string &Linha);

    // The opening line X001 of a block: its code and its movement indicator.
    void EscreveLinhaAbertura(const std::string &Codigo, int64_t IndMov);
    // The closing line X990 of a block: its code and the block's line count including itself.
    std::string LinhaEncerramento(const std::string &Codigo);

protected:
    std::string FormataCampo(std::string_view Registro, std::string_view Nome, const TValorCampo &Valor,
                             const TFormato &Formato, bool Nulo);

private:
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    bool fGravado = false;
    int fLinhasEscritas = 0;
    std::map<std::string, int, std::less<>> fContagem;
};
