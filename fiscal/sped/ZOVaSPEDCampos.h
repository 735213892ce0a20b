// ZOVaSPEDCampos.h - the field descriptions of the SPED register layouts: how each field is written (its
// format), where its value comes from (a member of the register, a code table, a computed value) and when the
// layout carries it (the versions or dates of its presence).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "fiscal/sped/ZOVaTXTClass.h"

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
    fcNumero,     // number d
    fcData,       // date [mask]
    fcFixo,       // fixed d
    fcVariante,   // variant d: null is an empty field, a numeric text is read as a number
    fcNumeroNulo, // nullable number d: null is an empty field, a text raises
    fcDireita,    // right-filled n
};

// How a field is written. A number field is always written with exactly Decimais decimals and "," (the
// decimals the Guia Prático gives the field), whatever the file's CurMascara: a rate of four decimals or a
// quantity of six never loses digits to the two of the money mask. Tamanho and Caracter serve text,
// integer and right-filled fields.
struct TFormato
{
    TFormatoCampo Tipo = TFormatoCampo::fcTexto;
    int Tamanho = 0;
    int Decimais = 0;
    std::string_view Mascara; // dates only
    char Caracter = '0';
    bool Nulo = false; // "empty if zero"

    constexpr bool Numerico() const
    {
        return Tipo == TFormatoCampo::fcNumero || Tipo == TFormatoCampo::fcFixo || Tipo == TFormatoCampo::fcVariante ||
               Tipo == TFormatoCampo::fcNumeroNulo;
    }
};

constexpr TFormato fTexto(int n = 0, char fill = '0')
{
    return {TFormatoCampo::fcTexto, n, 0, {}, fill, false};
}
constexpr TFormato fInteiro(int n = 0)
{
    return {TFormatoCampo::fcInteiro, n, 0, {}, '0', false};
}
constexpr TFormato fNumero(int d)
{
    return {TFormatoCampo::fcNumero, 0, d, {}, '0', false};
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
constexpr TFormato fNumeroNulo(int d)
{
    return {TFormatoCampo::fcNumeroNulo, 0, d, {}, '0', false};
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

// A value a computed field may give when its type depends on the register (a text for "empty").
using TValorCampo = std::variant<std::string, int64_t, double, Currency, TDateTime, TVariantSPED>;

using TPresencaCampo = std::function<bool(const TContextoSPED &)>;

class TZOVaSPED;

// What a field writer hands its value to: the line being built and how the field is written.
struct TValorEscrito;

// What a field writer hands its value to: the line being built and how the field is written. With Captura set
// the value is kept there with the format and "empty if zero" it came with, instead of written (what a second
// writer beside the block's reads).
struct TEscritaCampo
{
    TZOVaSPED &Bloco;
    TBufferSPED &Linha;
    std::string_view Registro;
    std::string_view Nome;
    const TFormato &Formato;
    bool Nulo;
    TValorEscrito *Captura = nullptr;

    template <class T>
    void operator()(const T &v);
};

struct TValorEscrito
{
    TValorCampo Valor;
    TFormato Formato;
    bool Nulo = false;
};

// The writer of a code field (CampoCodigo): the text of the value its member holds.
using TEscritaCodigo = void (*)(TEscritaCampo &, int64_t, const TContextoSPED &);

// Where a field's value comes from: a member of one of the types most fields have, read in place by the one
// switch of the line writer, or the field's own writer (a computed value, a member of another type).
enum class TLeituraCampo : uint8_t
{
    lcEscreve,  // Escreve
    lcTexto,    // std::string member
    lcInt64,    // int64_t member
    lcInt,      // int member
    lcUInt,     // unsigned member
    lcInt16,    // 16-bit members, signed and not
    lcUInt16,   //
    lcInt8,     // 8-bit members, signed and not (most enumerations of a register)
    lcUInt8,    //
    lcBool,     // bool member, as 0 or 1
    lcMoeda,    // Currency member
    lcReal,     // double member
    lcData,     // TDateTime member
    lcVariante, // TVariantSPED member
};

// The reading of a member type; an enumeration is read as its underlying integer (its ordinal).
template <class T>
constexpr TLeituraCampo LeituraDe()
{
    using enum TLeituraCampo;
    if constexpr (std::is_enum_v<T>)
        return LeituraDe<std::underlying_type_t<T>>();
    else if constexpr (std::is_same_v<T, bool>)
        return lcBool;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8 && std::is_signed_v<T>)
        return lcInt64;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4)
        return std::is_signed_v<T> ? lcInt : lcUInt;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 2)
        return std::is_signed_v<T> ? lcInt16 : lcUInt16;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
        return std::is_signed_v<T> ? lcInt8 : lcUInt8;
    else if constexpr (std::is_same_v<T, std::string>)
        return lcTexto;
    else if constexpr (std::is_same_v<T, Currency>)
        return lcMoeda;
    else if constexpr (std::is_same_v<T, double>)
        return lcReal;
    else if constexpr (std::is_same_v<T, TDateTime>)
        return lcData;
    else if constexpr (std::is_same_v<T, TVariantSPED>)
        return lcVariante;
    else
        return lcEscreve;
}
template <class T>
inline constexpr TLeituraCampo kLeituraDe = LeituraDe<T>();

// What every field description has whatever its register: what the general writers need of it.
struct TCampoComum
{
    std::string_view Nome;
    TFormato Formato;
    // A code field (CampoCodigo): writes the text of the integer its member holds.
    TEscritaCodigo EscreveCodigo = nullptr;
    // The member is an enumeration (only the values of its table mean anything).
    bool Enumeracao = false;
};

template <class R>
struct TCampoSPED : TCampoComum
{
    // A writer or a condition without state of its own, called straight rather than through std::function.
    using TFuncaoEscreve = void (*)(TEscritaCampo &, const R &, const TContextoSPED &);
    using TCondicao = bool (*)(const R &, const TContextoSPED &);

    // Appends the field, its delimiter first, to the line (Leitura lcEscreve, without EscreveDireto).
    std::function<void(TEscritaCampo &, const R &, const TContextoSPED &)> Escreve;
    TPresencaCampo Presente;                                      // empty: always present
    std::function<bool(const R &, const TContextoSPED &)> NuloSe; // empty: NuloSeDireto, or Formato.Nulo
    TLeituraCampo Leitura = TLeituraCampo::lcEscreve;
    // The member read by Leitura, held as a pointer to a char member and cast back to the member's own type
    // before use (a round trip the language defines for pointers to members).
    char R::*Membro = nullptr;
    TFuncaoEscreve EscreveDireto = nullptr;
    TCondicao NuloSeDireto = nullptr;
    // When it holds, the field is written empty whatever its value (a cancelled document's amounts).
    TCondicao VazioSe = nullptr;

    template <class T>
    const T &Valor(const R &r) const
    {
        return r.*reinterpret_cast<T R::*>(Membro);
    }

    TCampoSPED Se(TPresencaCampo p) const
    {
        TCampoSPED c = *this;
        c.Presente = std::move(p);
        return c;
    }
    // "Empty if zero" decided by the register; a condition without captures is called straight.
    template <class F>
    TCampoSPED VazioQuando(F p) const
    {
        TCampoSPED c = *this;
        c.NuloSe = nullptr;
        c.NuloSeDireto = nullptr;
        if constexpr (std::is_convertible_v<F, TCondicao>)
            c.NuloSeDireto = p;
        else
            c.NuloSe = std::move(p);
        return c;
    }
    TCampoSPED EmBrancoSe(TCondicao p) const
    {
        TCampoSPED c = *this;
        c.VazioSe = p;
        return c;
    }
};

// A field read from a member of the register: in place for the common types, through a writer otherwise.
template <class R, class T>
TCampoSPED<R> CampoMembro(std::string_view Nome, T R::*Membro, TFormato Formato)
{
    TCampoSPED<R> c{{Nome, Formato, nullptr, std::is_enum_v<T>}, {}, {}, {}};
    if constexpr (kLeituraDe<T> != TLeituraCampo::lcEscreve)
    {
        c.Leitura = kLeituraDe<T>;
        c.Membro = reinterpret_cast<char R::*>(Membro);
    }
    else
        c.Escreve = [Membro](TEscritaCampo &e, const R &r, const TContextoSPED &) { e(r.*Membro); };
    return c;
}

template <class R, class T>
TCampoSPED<R> Campo(std::string_view Nome, T R::*Membro, TFormato Formato)
{
    return CampoMembro<R, T>(Nome, Membro, Formato);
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
    return CampoMembro<R, T>(Nome, static_cast<T R::*>(Membro), Formato);
}

// A field whose text is a function of one integer or enumeration member alone, and of the file's version and
// period: a code table's entry (a CST, a situation, an indicator). Conversor, a function, takes the member's
// value (and the context).
template <auto Conversor, class R, class E>
TCampoSPED<R> CampoCodigo(std::string_view Nome, E R::*Membro, TFormato Formato)
{
    static_assert(kLeituraDe<E> != TLeituraCampo::lcEscreve, "um membro inteiro ou uma enumeração");
    TCampoSPED<R> c{{Nome, Formato, nullptr, std::is_enum_v<E>}, {}, {}, {}};
    c.Leitura = kLeituraDe<E>;
    c.Membro = reinterpret_cast<char R::*>(Membro);
    c.EscreveCodigo = [](TEscritaCampo &e, int64_t v, const TContextoSPED &x) {
        if constexpr (std::is_invocable_v<decltype(Conversor), E, const TContextoSPED &>)
            e(Conversor(E(v), x));
        else
            e(Conversor(E(v)));
    };
    return c;
}

// A field computed from the register (codes, values the layout derives), optionally also from the file's
// version and period; the register type is the lambda's first parameter. A lambda without captures is called
// straight through a function pointer.
template <class F>
requires(!std::is_member_pointer_v<F>) TCampoSPED<typename TArgumentoCampo<F>::type> Campo(std::string_view Nome,
                                                                                           F Funcao, TFormato Formato)
{
    using R = typename TArgumentoCampo<F>::type;
    constexpr bool comContexto = std::is_invocable_v<F, const R &, const TContextoSPED &>;
    TCampoSPED<R> c{{Nome, Formato}, {}, {}, {}};
    if constexpr (std::is_empty_v<F> && std::is_default_constructible_v<F>)
        (void)Funcao, c.EscreveDireto = [](TEscritaCampo &e, const R &r, const TContextoSPED &x) {
            if constexpr (comContexto)
                e(F{}(r, x));
            else
                e(F{}(r));
        };
    else if constexpr (comContexto)
        c.Escreve = [Funcao](TEscritaCampo &e, const R &r, const TContextoSPED &x) { e(Funcao(r, x)); };
    else
        c.Escreve = [Funcao](TEscritaCampo &e, const R &r, const TContextoSPED &) { e(Funcao(r)); };
    return c;
}

// The value of a member read as Leitura at Membro (an integer of any width as int64_t), and the member set from
// such a value (of another kind: the member's empty value).
TValorCampo SPEDLeMembro(TLeituraCampo Leitura, const char *Membro);
void SPEDGravaMembro(TLeituraCampo Leitura, char *Membro, const TValorCampo &Valor);

// Presence rules used by the layouts.
TPresencaCampo DesdeVersao(int CodVer);
TPresencaCampo AteVersao(int CodVer);
TPresencaCampo DesdeData(int Ano, int Mes, int Dia);    // DT_INI on or after
TPresencaCampo AntesData(int Ano, int Mes, int Dia);    // DT_INI before
TPresencaCampo DesdeDataFin(int Ano, int Mes, int Dia); // DT_FIN on or after
TPresencaCampo Todas(std::vector<TPresencaCampo> Regras);
