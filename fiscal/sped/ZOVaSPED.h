// ZOVaSPED.h - the block base of both SPED files and the register family every block writer stands on.
//
// A register is plain data with "f" fields. Each register kind is described once by a TLayoutRegistro: its
// code and its fields in file order, each with the formatter word that writes it (text, integer, number,
// date, fixed, variant, nullable number, right-filled), the size of a text, the decimals the Guia Prático
// gives a number (the one place they are stated: a number is written with exactly those decimals and ",",
// never under the file's money mask), the mask of a date, "empty if zero" and, where the layout changed over
// the years, the versions or dates that carry the field. MontaLinha appends each field straight to the line
// from its description; block writers own the register lists and the order in which they are written.
//
// Line counting: every line a block adds is counted by the register code it begins with, so the block's
// closing count (X990), the per-kind counts of 9900 and the file total of 9999 always agree with the lines
// actually in the file: event lines count when written, an emptied line does not, a gated register never.
//
// Raises: EZOVaSPEDException and EZOVaSPEDFiscalException carry the writers' Portuguese texts; an access to
// the last item of an empty list raises std::out_of_range "List index out of bounds (-1)".
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstring>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/sped/ZOVaSPEDRegistros.h"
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

// Printable ASCII without "|": a text that a field under the usual delimiter takes as it is.
bool SPEDTextoSimples(std::string_view Valor);

// Copies n bytes with moves that read and write only inside both ranges: short field values (codes, numbers,
// keys) without a call to the library copy.
[[gnu::always_inline]] inline void SPEDCopiaCurta(char *Destino, const char *Origem, size_t n)
{
    if (n > 16)
        std::memcpy(Destino, Origem, n);
    else if (n >= 8)
    {
        std::memcpy(Destino, Origem, 8);
        std::memcpy(Destino + n - 8, Origem + n - 8, 8);
    }
    else if (n >= 4)
    {
        std::memcpy(Destino, Origem, 4);
        std::memcpy(Destino + n - 4, Origem + n - 4, 4);
    }
    else if (n > 0)
    {
        Destino[0] = Origem[0];
        Destino[n / 2] = Origem[n / 2];
        Destino[n - 1] = Origem[n - 1];
    }
}

// Whether every byte of a word is printable ASCII but "|", by the byte tests of "Bit Twiddling Hacks" (S. E.
// Anderson, "Determine if a word has a byte less than n / greater than n / equal to n"): exact as yes-or-no
// answers. W is uint32_t or uint64_t.
template <class W>
[[gnu::always_inline]] inline bool SPEDPalavraSimples(W x)
{
    constexpr W k01 = W(0x0101010101010101ull), k80 = W(0x8080808080808080ull);
    const W menor = (x - k01 * 0x20) & ~x & k80;          // a byte below ' '
    const W maior = ((x + k01 * (127 - 0x7E)) | x) & k80; // a byte above '~'
    const W y = x ^ (k01 * W('|'));
    const W barra = (y - k01) & ~y & k80; // a delimiter
    return (menor | maior | barra) == 0;
}

// Copies n bytes as SPEDCopiaCurta does and tells whether they are what SPEDTextoSimples takes; Destino has
// room for n bytes, and on false holds some of them.
[[gnu::always_inline]] inline bool SPEDCopiaSimples(char *Destino, const char *Origem, size_t n)
{
    if (n >= 8)
    {
        uint64_t x;
        bool simples = true;
        size_t i = 0;
        for (; i + 8 < n; i += 8)
        {
            std::memcpy(&x, Origem + i, 8);
            simples &= SPEDPalavraSimples(x);
            std::memcpy(Destino + i, &x, 8);
        }
        // The last eight bytes, over the ones before when n is not a multiple of eight.
        std::memcpy(&x, Origem + n - 8, 8);
        std::memcpy(Destino + n - 8, &x, 8);
        return simples && SPEDPalavraSimples(x);
    }
    if (n >= 4)
    {
        uint32_t a, b;
        std::memcpy(&a, Origem, 4);
        std::memcpy(&b, Origem + n - 4, 4);
        std::memcpy(Destino, &a, 4);
        std::memcpy(Destino + n - 4, &b, 4);
        return SPEDPalavraSimples(a) && SPEDPalavraSimples(b);
    }
    if (n == 0)
        return true;
    // One to three bytes: the first, the middle and the last, as one word with blanks beside them.
    const unsigned char c0 = (unsigned char)Origem[0], c1 = (unsigned char)Origem[n / 2],
                        c2 = (unsigned char)Origem[n - 1];
    Destino[0] = char(c0), Destino[n / 2] = char(c1), Destino[n - 1] = char(c2);
    return SPEDPalavraSimples(uint32_t(c0) | uint32_t(c1) << 8 | uint32_t(c2) << 16 | uint32_t(' ') << 24);
}

// ----- register lists -------------------------------------------------------------------------------------------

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
struct TEscritaCampo
{
    TZOVaSPED &Bloco;
    TBufferSPED &Linha;
    std::string_view Registro;
    std::string_view Nome;
    const TFormato &Formato;
    bool Nulo;

    template <class T>
    void operator()(const T &v);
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
    TCampoSPED<R> c{{Nome, Formato}, {}, {}, {}};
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
// value (and the context); the line writer keeps the text of each value it meets.
template <auto Conversor, class R, class E>
TCampoSPED<R> CampoCodigo(std::string_view Nome, E R::*Membro, TFormato Formato)
{
    static_assert(kLeituraDe<E> != TLeituraCampo::lcEscreve, "um membro inteiro ou uma enumeração");
    TCampoSPED<R> c{{Nome, Formato}, {}, {}, {}};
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

// The identity of a layout object, by which a block finds what it prepared for the layout: a number taken
// when the object is made, never shared (a copy takes a number of its own) and never merged with another
// layout's, as the addresses of two look-alike constant objects may be.
class TIdLayout
{
public:
    TIdLayout() : fValor(Novo()) {}
    TIdLayout(const TIdLayout &) : fValor(Novo()) {}
    TIdLayout &operator=(const TIdLayout &) { return *this; }
    uint32_t Valor() const { return fValor; }

private:
    static uint32_t Novo();
    uint32_t fValor;
};

template <class R>
struct TLayoutRegistro
{
    std::string_view Codigo;
    std::vector<TCampoSPED<R>> Campos;
    TIdLayout Id{};
};

// A layout prepared for one context: the fields present under it, in order, each with what the line writer
// needs at hand, and the register conditions that its fields test, evaluated once per line.
struct TLinhaPreparadaBase
{
    virtual ~TLinhaPreparadaBase() = default;
    TContextoSPED Contexto;
    // The number the block gave that context while it wrote under it (TZOVaSPED::ContextoEscrita); 0: none.
    uint64_t NumeroContexto = 0;
    // The block's settings and counts it was prepared under (TZOVaSPED::fVersaoPreparo).
    uint64_t Versao = 0;
    // Every line of the layout begins with its code as it is, and the counter of that code once found.
    bool Codigo = false;
    int *Contador = nullptr;
};

// How a prepared field is written: the kinds most fields are, each straight into the line, and the general
// writers of MontaLinha's field descriptions for everything else.
enum class TModoPasso : uint8_t
{
    mpGeral,      // the writer of its reading (AnexaCampo, Escreve)
    mpVazio,      // written empty by the general writers
    mpConstante,  // a text known before the line: fields written empty, one run for those side by side
    mpTextoLivre, // a text under "|" of no size
    mpTexto,      // a text under "|", filled on the left to its size
    mpInteiro,    // an integer under "|", of no size
    mpMoeda,      // a Currency of 0 to 4 decimals under a one-character delimiter
    mpData,       // a date "ddmmyyyy" under a one-character delimiter
    mpVariante,   // a variant of 0 to 9 decimals (an amount of 0 to 4) under a one-character delimiter
    mpReal,       // a double of 0 to 9 decimals under a one-character delimiter
    mpCodigo,     // a code field, its texts kept by value
    mpSerie,      // the fields after it, when each holds its usual value (zero, empty, null): one copy
};

// One field of a prepared line. Members are read as bytes of the register at Membro, the member's offset.
struct TPassoLinha
{
    const TCampoComum *Campo;
    uint32_t Membro;
    uint32_t Texto;   // mpConstante and mpMoeda: where that text lies in the texts of the steps
    uint32_t Resto;   // the room the fields of bounded size after this one take at most
    uint32_t Serie;   // mpSerie: its tests in the variant
    uint16_t Tamanho; // a text's size; mpConstante and mpMoeda: the length of its text (of zero for mpMoeda)
    int16_t Cache;    // mpCodigo: its texts in the prepared layout; mpSerie: how many steps it stands for
    TLeituraCampo Leitura;
    TModoPasso Modo;
    bool Nulo;            // "empty if zero": the format's, or as the line's conditions decide it
    int8_t CondicaoNulo;  // -1: the format's; else the bit of its condition (NuloSeDireto or NuloSe)
    int8_t CondicaoVazio; // -1: none; else the bit of its VazioSe
    char Caracter;        // the fill of a text
    int8_t Decimais;      // of a number
};

// The tests of a run of fields (mpSerie) that are read as bytes of the register: the eight bytes at Deslocamento,
// within the register, under Mascara are the field's member, Esperado when it holds its usual value.
struct TTesteSerie
{
    uint32_t Deslocamento;
    uint32_t Campo; // the field's place among the prepared steps
    uint64_t Mascara;
    uint64_t Esperado;
};

// The same tests joined where members of usual value zero lie side by side: N words from Deslocamento, the first
// under Mascara and Esperado, the others zero.
struct TPalavrasSerie
{
    uint32_t Deslocamento;
    uint32_t N;
    uint64_t Mascara;
    uint64_t Esperado;
};

// A run: its tests of bytes (one per field, and joined), then those of texts (empty) and of variants (null), by
// member.
struct TSerieLinha
{
    uint32_t Bytes, NBytes;
    uint32_t Palavras, NPalavras;
    uint32_t Membros, NTextos, NVariantes;
};

// The steps of a line under one value of its register conditions: "empty if zero" and the fields a condition
// empties decided once, the fields that are then known texts joined, the room of the fields of bounded size
// made once per line.
struct TPassosLinha
{
    uint32_t Condicoes = 0;
    std::vector<TPassoLinha> Passos;
    size_t Reserva = 0;
    // The known texts, each followed by room for a copy of kFolgaTexto bytes.
    std::string Textos;
    // The runs of fields that most lines write with their usual values, and what tests them.
    std::vector<TSerieLinha> Series;
    std::vector<TTesteSerie> Bytes;
    std::vector<TPalavrasSerie> Palavras;
    // Texts, then variants: the member's offset and its field.
    std::vector<std::pair<uint32_t, uint32_t>> Membros;
    // The fields a line showed with another value: kept out of the runs, which are made again without them
    // after that line.
    std::vector<bool> ForaDeSerie;
    bool Refazer = false;
};

// The texts of a code field by value, its delimiter first ("|02"), kept under both states of "empty if zero"
// (entry 2 * value + empty), for the values 0 to kValores - 1 met so far. Tamanho kNovo: not met yet; kGeral:
// a text the general writer writes each time (it may report a fault, or hold a byte above 0x7F).
struct TCacheCodigo
{
    static constexpr uint8_t kNovo = 0xFF, kGeral = 0xFE;
    static constexpr int64_t kValores = 512;
    std::vector<uint8_t> Tamanho;
    std::vector<std::array<char, 16>> Texto;
};

// A field that its own writer writes (a computed value), called on the register's bytes by the writer of
// the register's type.
using TEscritaRegistro = void (*)(TEscritaCampo &, const TCampoComum &, const char *, const TContextoSPED &);

// What a prepared layout holds whatever its register: the line writer's part, one code for every kind.
struct TLinhaPreparadaComum : TLinhaPreparadaBase
{
    // The steps as the layout gives them, the conditions not yet decided.
    std::vector<TPassoLinha> Passos;
    std::vector<TCacheCodigo> Caches;
    // The steps under each value of the conditions met so far, and the one of the last line.
    std::vector<std::unique_ptr<TPassosLinha>> Variantes;
    TPassosLinha *Ultima = nullptr;
    TEscritaRegistro Escreve = nullptr;
};

template <class R>
struct TLinhaPreparada : TLinhaPreparadaComum
{
    std::vector<typename TCampoSPED<R>::TCondicao> Condicoes;
    // The fields' own "empty if zero" conditions, asked at each line after Condicoes.
    std::vector<const std::function<bool(const R &, const TContextoSPED &)> *> NulosSe;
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
    void SetDelimitador(const std::string &Value) override;
    void SetTrimString(bool Value) override;
    void SetGravado(bool Value) { fGravado = Value; }

    virtual void CriaRegistros() {}
    virtual void LiberaRegistros() {}
    // Where the block's New operations put their registers; given back as the registers are dropped.
    TArenaRegistros &Arena() { return fArena; }
    // Drops every register, the line counts and the buffered lines.
    virtual void LimpaRegistros();

    // Lines of this block added so far (its X990 count), and per register code.
    int LinhasEscritas() const { return fLinhasEscritas; }
    int ContaRegistro(std::string_view Codigo) const;
    const std::map<std::string, int, std::less<>> &Contagem() const { return fContagem; }
    void ZeraContagem();

    // What the presence rules of the layouts see; blocks that read the file's 0000 override it.
    virtual TContextoSPED Contexto() const;
    // The context the lines are written under: Contexto() as read when the writing in course began (see
    // TContextoFixo), read afresh outside one.
    const TContextoSPED &ContextoEscrita()
    {
        if (fContextoFixo == 0)
            LeContexto();
        return fContexto;
    }

    // Holds Contexto() for a writing: the period and the register 0000 stay as they are while a block is
    // written, so its lines read the context once instead of once per list. Scopes nest; the outermost
    // reads it.
    class TContextoFixo
    {
    public:
        explicit TContextoFixo(TZOVaSPED &Bloco) : fBloco(Bloco)
        {
            if (fBloco.fContextoFixo == 0)
                fBloco.LeContexto();
            ++fBloco.fContextoFixo;
        }
        ~TContextoFixo() { --fBloco.fContextoFixo; }
        TContextoFixo(const TContextoFixo &) = delete;
        TContextoFixo &operator=(const TContextoFixo &) = delete;

    private:
        TZOVaSPED &fBloco;
    };

    // Appends the register's fields, its code first, to Linha, under the presence rules of Ctx.
    template <class R>
    void MontaLinha(TBufferSPED &Linha, const TLayoutRegistro<R> &Layout, const R &Registro, const TContextoSPED &Ctx)
    {
        MontaLinha(Linha, Layout, Preparada(Layout, Registro, Ctx), Registro, Ctx);
    }

    // One register line, through its write event when one is set.
    template <class R>
    void EscreveRegistro(const TLayoutRegistro<R> &Layout, const R &Registro,
                         const TWriteRegistroEvent &OnWrite = kSemEscrita)
    {
        EscreveRegistro(Layout, Registro, OnWrite, ContextoEscrita());
    }

    // The same under a context already read. Without an event the line is built in place at the end of the
    // waiting text; a field that raises leaves no part of it there.
    template <class R>
    void EscreveRegistro(const TLayoutRegistro<R> &Layout, const R &Registro, const TWriteRegistroEvent &OnWrite,
                         const TContextoSPED &Ctx)
    {
        TLinhaPreparada<R> &p = PreparadaNaEscrita(Layout, Registro, Ctx);
        if (OnWrite)
        {
            TBufferSPED montada;
            MontaLinha(montada, Layout, p, Registro, Ctx);
            std::string linha(montada.view());
            OnWrite(linha);
            AdicionaLinha(std::move(linha));
            return;
        }
        TBufferSPED &texto = Texto();
        const size_t inicio = texto.size();
        fForaAscii = false;
        try
        {
            MontaLinha(texto, Layout, p, Registro, Ctx);
        }
        catch (...)
        {
            texto.resize(inicio);
            throw;
        }
        if (p.Codigo)
            FechaRegistro(inicio, p, Layout.Codigo);
        else
            FechaRegistro(inicio);
    }

    // Writes a list of one kind, each item followed by what Filhos writes for it; the context is read once
    // for the list (writing never changes the period or the register 0000 it comes from).
    template <class R, class L, class F>
    void EscreveLista(const TLayoutRegistro<R> &Layout, const L &Lista, F Filhos,
                      const TWriteRegistroEvent &OnWrite = kSemEscrita)
    {
        if (std::begin(Lista) == std::end(Lista))
            return;
        TContextoFixo fixo(*this);
        for (auto &r : Lista)
        {
            EscreveRegistro(Layout, r, OnWrite, fContexto);
            Filhos(r);
        }
    }
    template <class R, class L>
    void EscreveLista(const TLayoutRegistro<R> &Layout, const L &Lista,
                      const TWriteRegistroEvent &OnWrite = kSemEscrita)
    {
        EscreveLista(
            Layout, Lista, [](const R &) {}, OnWrite);
    }

    // A before or after event: its text, when not empty, becomes a line of its own.
    void EscreveEvento(const TWriteRegistroEvent &Evento)
    {
        if (Evento)
            EscreveLinhaEvento(Evento);
    }
    // Adds a finished line (without the closing delimiter) and counts it under its register code.
    void AdicionaLinha(std::string Linha);

    // The opening line X001 of a block: its code and its movement indicator.
    void EscreveLinhaAbertura(const std::string &Codigo, int64_t IndMov);
    // The closing line X990 of a block: its code and the block's line count including itself.
    std::string LinhaEncerramento(const std::string &Codigo);

    // The field writers of MontaLinha: each appends the delimiter and the value as Formato says. A text is
    // cleaned of the delimiter and line breaks first (reported through OnError, naming register and field).
    // The text and money writers are inline where they are called (most fields of a file are of these two).
    [[gnu::always_inline]] void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome,
                                           std::string_view Valor, const TFormato &Formato, bool Nulo)
    {
        // Most fields: a plain text under the usual delimiter, with no size or filled to its size (codes, CSTs),
        // and nothing for the trimming to take. Cutting, trailing blanks and the right fill take the general path.
        const size_t tamanho = size_t(Formato.Tamanho), n = Valor.size();
        if (Formato.Tipo != TFormatoCampo::fcDireita && fDelimitadorBarra && (tamanho == 0 || n <= tamanho) &&
            (n == 0 || Valor[n - 1] != ' ' || !TrimString()) && SPEDTextoSimples(Valor))
        {
            // An empty value: nothing at all when "empty if zero", and a blank fill is trimmed away.
            const bool semEnche = n == 0 && (Nulo || (TrimString() && (unsigned char)Formato.Caracter <= ' '));
            const size_t enche = semEnche || tamanho < n ? 0 : tamanho - n;
            char *p = Linha.Reserva(n + enche + 17);
            *p = '|';
            if (enche <= 16)
                std::memset(p + 1, Formato.Caracter, 16); // a constant store; the value is copied over the rest
            else
                std::memset(p + 1, Formato.Caracter, enche);
            SPEDCopiaCurta(p + 1 + enche, Valor.data(), n);
            Linha.Avanca(n + enche + 1);
        }
        else
            AnexaTextoGeral(Linha, Registro, Nome, Valor, Formato, Nulo);
    }
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, int64_t Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, double Valor,
                    const TFormato &Formato, bool Nulo);
    [[gnu::always_inline]] void AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, Currency Valor,
                                           const TFormato &Formato, bool Nulo)
    {
        // A money field of up to four decimals under a one-character delimiter, inline: the most frequent field.
        if (fDelimitadorUnico == '\0' || Formato.Decimais < 0 || Formato.Decimais > Currency::kDecimals)
            AnexaNumeroGeral(Linha, Valor, Formato, Nulo);
        else if (Nulo && Valor.isZero())
            Linha.push_back(fDelimitadorUnico);
        else
            SPEDEscreveMoeda(Linha, fDelimitadorUnico, Valor.raw(), Formato.Decimais);
    }
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, TDateTime Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, const TVariantSPED &Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, const TValorCampo &Valor,
                    const TFormato &Formato, bool Nulo);

protected:
    void AnexaCodigo(TBufferSPED &Linha, std::string_view Codigo);
    // What the inline field writers leave to the general path: sizes, cleaning, other delimiters and decimals.
    void AnexaTextoGeral(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, std::string_view Valor,
                         const TFormato &Formato, bool Nulo);
    void AnexaNumeroGeral(TBufferSPED &Linha, Currency Valor, const TFormato &Formato, bool Nulo);
    // Closes the line that begins at Inicio of the waiting text and counts it under its code.
    void FechaRegistro(size_t Inicio);

private:
    // Preparada under the context of the writing, known by its number without a call: most lines.
    template <class R>
    [[gnu::always_inline]] TLinhaPreparada<R> &PreparadaNaEscrita(const TLayoutRegistro<R> &Layout, const R &Registro,
                                                                  const TContextoSPED &Ctx)
    {
        const uint32_t id = Layout.Id.Valor();
        if (&Ctx == &fContexto && id < fPreparadas.size())
            if (TLinhaPreparadaBase *b = fPreparadas[id].get();
                b && b->Versao == fVersaoPreparo && b->NumeroContexto == fNumeroContexto)
                return static_cast<TLinhaPreparada<R> &>(*b);
        return Preparada(Layout, Registro, Ctx);
    }

    // The layout as prepared for Ctx and the settings: made at its first line under that context, kept until
    // the counts are reset (a new generation), the delimiter or the trimming changes. Found here by the
    // contents of the context; one prepared under the context of the writing takes its number. Registro, one of
    // the layout's registers, gives the places of the members.
    template <class R>
    TLinhaPreparada<R> &Preparada(const TLayoutRegistro<R> &Layout, const R &Registro, const TContextoSPED &Ctx)
    {
        const uint32_t id = Layout.Id.Valor();
        const uint64_t numero = &Ctx == &fContexto ? fNumeroContexto : 0;
        if (id < fPreparadas.size())
            if (TLinhaPreparadaBase *b = fPreparadas[id].get();
                b && b->Versao == fVersaoPreparo && MesmoContexto(b->Contexto, Ctx))
            {
                if (numero != 0)
                    b->NumeroContexto = numero;
                return static_cast<TLinhaPreparada<R> &>(*b);
            }
        auto p = std::make_unique<TLinhaPreparada<R>>();
        p->Contexto = Ctx;
        p->NumeroContexto = numero;
        p->Versao = fVersaoPreparo;
        p->Codigo = CodigoSimples(Layout.Codigo);
        p->Escreve = &EscreveCampo<R>;
        const auto *base = reinterpret_cast<const char *>(&Registro);
        for (const TCampoSPED<R> &c : Layout.Campos)
        {
            if (c.Presente && !c.Presente(Ctx))
                continue;
            TPassoLinha passo{};
            passo.Campo = &c;
            if (c.Leitura != TLeituraCampo::lcEscreve)
                passo.Membro = uint32_t(reinterpret_cast<const char *>(&(Registro.*c.Membro)) - base);
            passo.Leitura = c.Leitura;
            passo.Modo = ModoDe(c);
            passo.Nulo = c.Formato.Nulo;
            passo.CondicaoNulo = passo.CondicaoVazio = -1;
            passo.Caracter = c.Formato.Caracter;
            passo.Decimais = int8_t(c.Formato.Decimais);
            passo.Tamanho = uint16_t(c.Formato.Tamanho);
            passo.Cache = -1;
            if (passo.Modo == TModoPasso::mpTexto && c.Formato.Tamanho == 0)
                passo.Modo = TModoPasso::mpTextoLivre;
            else if (c.Formato.Tamanho < 0 || c.Formato.Tamanho > 0xFFFF)
                passo.Modo = TModoPasso::mpGeral;
            if (c.NuloSe)
            {
                // Its bit follows those of the direct conditions, known when every field has been seen.
                passo.CondicaoNulo = int8_t(-2 - int(p->NulosSe.size()));
                p->NulosSe.push_back(&c.NuloSe);
            }
            else if (c.NuloSeDireto)
                passo.CondicaoNulo = BitDaCondicao(p->Condicoes, c.NuloSeDireto);
            if (c.VazioSe)
                passo.CondicaoVazio = BitDaCondicao(p->Condicoes, c.VazioSe);
            if (passo.Modo == TModoPasso::mpCodigo)
            {
                passo.Cache = int16_t(p->Caches.size());
                p->Caches.emplace_back();
            }
            p->Passos.push_back(passo);
        }
        if (p->Condicoes.size() + p->NulosSe.size() > 32)
            throw std::length_error("mais de 32 condições num layout de registro");
        for (TPassoLinha &s : p->Passos)
            if (s.CondicaoNulo <= -2)
                s.CondicaoNulo = int8_t(p->Condicoes.size() + size_t(-2 - s.CondicaoNulo));
        if (id >= fPreparadas.size())
            fPreparadas.resize(size_t(id) + 1);
        fPreparadas[id] = std::move(p);
        return static_cast<TLinhaPreparada<R> &>(*fPreparadas[id]);
    }
    template <class R>
    TModoPasso ModoDe(const TCampoSPED<R> &c) const
    {
        if (c.EscreveCodigo)
            return c.Leitura == TLeituraCampo::lcEscreve ? TModoPasso::mpGeral : TModoPasso::mpCodigo;
        return ModoDe(c.Leitura, c.Formato);
    }
    TModoPasso ModoDe(TLeituraCampo Leitura, const TFormato &Formato) const;
    // The bit of a register condition in the line's set (at most 32 distinct ones; a layout has two or three).
    template <class C>
    static int8_t BitDaCondicao(std::vector<C> &Condicoes, C Condicao)
    {
        auto it = std::find(Condicoes.begin(), Condicoes.end(), Condicao);
        if (it == Condicoes.end())
        {
            if (Condicoes.size() >= 32)
                throw std::length_error("mais de 32 condições num layout de registro");
            it = Condicoes.insert(Condicoes.end(), Condicao);
        }
        return int8_t(it - Condicoes.begin());
    }

    static bool MesmoContexto(const TContextoSPED &a, const TContextoSPED &b)
    {
        return a.CodVer == b.CodVer && a.DT_INI == b.DT_INI && a.DT_FIN == b.DT_FIN && a.UF == b.UF;
    }
    // A code that every line of its layout begins with as it is: printable ASCII without blanks or "|".
    static bool CodigoSimples(std::string_view Codigo);

    // The line writer proper: the register's conditions, then the steps of their value on the register's bytes.
    template <class R>
    void MontaLinha(TBufferSPED &Linha, const TLayoutRegistro<R> &Layout, TLinhaPreparada<R> &P, const R &Registro,
                    const TContextoSPED &Ctx)
    {
        uint32_t condicoes = 0;
        for (size_t i = 0; i < P.Condicoes.size(); ++i)
            condicoes |= uint32_t(P.Condicoes[i](Registro, Ctx)) << i;
        for (size_t i = 0; i < P.NulosSe.size(); ++i)
            condicoes |= uint32_t((*P.NulosSe[i])(Registro, Ctx)) << (P.Condicoes.size() + i);
        MontaPassos(Linha, Layout.Codigo, P, condicoes, reinterpret_cast<const char *>(&Registro), sizeof(R), Ctx);
    }
    // The code, then each field present, under the conditions' value Condicoes. The common kinds are written
    // through a cursor held in locals (a store through a char pointer may alias any member, so the buffer's own
    // size would be read again after every byte); the others through the general writers, on the buffer brought
    // up to date. Registro and Tamanho: the register's bytes.
    void MontaPassos(TBufferSPED &Linha, std::string_view Codigo, TLinhaPreparadaComum &P, uint32_t Condicoes,
                     const char *Registro, size_t Tamanho, const TContextoSPED &Ctx);
    // A field through its own writer, on the register of type R at Registro.
    template <class R>
    static void EscreveCampo(TEscritaCampo &E, const TCampoComum &Campo, const char *Registro, const TContextoSPED &Ctx)
    {
        const auto &c = static_cast<const TCampoSPED<R> &>(Campo);
        const R &r = *reinterpret_cast<const R *>(Registro);
        if (c.EscreveDireto)
            c.EscreveDireto(E, r, Ctx);
        else
            c.Escreve(E, r, Ctx);
    }
    // A field through the general writers: the one its reading calls for, or an empty one.
    void AnexaPasso(TBufferSPED &Linha, std::string_view cod, const TLinhaPreparadaComum &P, const TPassoLinha &s,
                    bool Vazio, const char *Registro, const TContextoSPED &Ctx, bool nulo);
    // A code field by its writer, its text kept for the next lines of the same value when it is short and took
    // the inline road.
    void EscreveCodigo(TBufferSPED &Linha, std::string_view cod, const TCampoComum &c, TCacheCodigo &Cache,
                       int64_t Valor, bool nulo, const TContextoSPED &Ctx);

    // The steps of P under the conditions' value Condicoes when they are not those of the last line: one made
    // before, or new.
    TPassosLinha &Variante(TLinhaPreparadaComum &P, uint32_t Condicoes, const char *Registro, size_t Tamanho);
    // Makes the steps of V under V.Condicoes, its runs leaving out the fields in V.ForaDeSerie. Registro and
    // Tamanho: the bytes of a register of the layout, where the runs find their members.
    void MontaVariante(const TLinhaPreparadaComum &P, TPassosLinha &V, const char *Registro, size_t Tamanho);
    // Puts a run step before each stretch of two or more steps whose usual values have a known text: fields side
    // by side that most lines leave zero, empty or null.
    void FormaSeries(const TLinhaPreparadaComum &P, TPassosLinha &V, const std::vector<uint32_t> &Campos,
                     const char *Registro, size_t Tamanho);
    // Whether step S has a usual value whose text is known before the line (appended to Texto) and a test for it
    // (added to V.Bytes, Textos or Variantes); nothing is added when it has not.
    bool Usual(const TLinhaPreparadaComum &P, TPassosLinha &V, const TPassoLinha &S, uint32_t Campo,
               const char *Registro, size_t Tamanho, std::string &Texto,
               std::vector<std::pair<uint32_t, uint32_t>> &Textos,
               std::vector<std::pair<uint32_t, uint32_t>> &Variantes);
    // The texts of usual values under the file's delimiter: an empty text as the text writer writes it (under
    // "|", its inline road), and zero as an amount and as a double (false when no such decimals are written).
    std::string TextoVazio(std::string_view Nome, const TFormato &Formato, bool Nulo);
    std::string TextoZeroMoeda(int Decimais, bool Nulo) const;
    bool TextoZeroReal(int Decimais, bool Nulo, std::string &Texto) const;
    // FechaRegistro for a line of a layout, counted by the counter of its code.
    template <class R>
    void FechaRegistro(size_t Inicio, TLinhaPreparada<R> &P, std::string_view Codigo)
    {
        if (!P.Contador)
            P.Contador = &ContadorDe(Codigo);
        FechaRegistroContado(Inicio, *P.Contador);
    }
    // Inline: every register line ends here.
    void FechaRegistroContado(size_t Inicio, int &Contador)
    {
        // The line begins with its code, so only its end could be trimmed: the field writers leave no blank
        // there, but for a writer of a date under a mask of its own.
        const TBufferSPED &texto = Texto();
        if (!fDelimitadorBarra || (TrimString() && (unsigned char)texto[texto.size() - 1] <= ' '))
        {
            FechaRegistro(Inicio);
            return;
        }
        FechaLinhaBarra(Inicio, fForaAscii);
        ++fLinhasEscritas;
        ++Contador;
    }

    int &ContadorDe(std::string_view Codigo);
    // Reads Contexto() into fContexto, numbered anew when it differs from the one held.
    void LeContexto();
    void EscreveLinhaEvento(const TWriteRegistroEvent &Evento);

    // A member of the base: destroyed after the register trees of the derived blocks.
    TArenaRegistros fArena;
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    bool fGravado = false;
    int fLinhasEscritas = 0;
    // The delimiter when it is one character ('\0' otherwise), and whether it is the usual "|": the field
    // writers then add it in the same append as the value.
    char fDelimitadorUnico = '\0';
    bool fDelimitadorBarra = false;
    std::map<std::string, int, std::less<>> fContagem;
    // The counters of the codes met last, by their bytes (codes of up to eight characters): a line finds its
    // counter without a search of fContagem, whose nodes never move.
    struct TContadorRecente
    {
        uint64_t Chave = 0;
        uint8_t Tamanho = 0;
        int *Contador = nullptr;
    };
    std::array<TContadorRecente, 16> fRecentes{};
    // The layouts prepared for this block, by layout identity, and the turn of the settings and counts they
    // hold to: a new delimiter, trimming or count makes them stale, and each is made again at its next line.
    std::vector<std::unique_ptr<TLinhaPreparadaBase>> fPreparadas;
    uint64_t fVersaoPreparo = 0;
    // The context of the writing, its number (0: none read yet) and the depth of the TContextoFixo scopes.
    TContextoSPED fContexto;
    uint64_t fNumeroContexto = 0;
    int fContextoFixo = 0;
    // Set by a field writer that may have put a byte above 0x7F into the line being built.
    bool fForaAscii = false;
    // The last date written "ddmmyyyy": the dates of a file are few.
    TDateTime fUltimaData{std::numeric_limits<double>::quiet_NaN()};
    std::array<char, 8> fUltimaDataTexto{};
};

template <class T>
void TEscritaCampo::operator()(const T &v)
{
    if constexpr (std::is_same_v<T, bool>)
        Bloco.AnexaCampo(Linha, Registro, Nome, int64_t(v ? 1 : 0), Formato, Nulo);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        Bloco.AnexaCampo(Linha, Registro, Nome, int64_t(v), Formato, Nulo); // an enumeration as its ordinal
    else if constexpr (std::is_floating_point_v<T>)
        Bloco.AnexaCampo(Linha, Registro, Nome, double(v), Formato, Nulo);
    else if constexpr (std::is_convertible_v<const T &, std::string_view>)
        Bloco.AnexaCampo(Linha, Registro, Nome, std::string_view(v), Formato, Nulo);
    else
        Bloco.AnexaCampo(Linha, Registro, Nome, v, Formato, Nulo);
}
