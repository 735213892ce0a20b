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

template <class R>
struct TCampoSPED
{
    // A writer or a condition without state of its own, called straight rather than through std::function.
    using TFuncaoEscreve = void (*)(TEscritaCampo &, const R &, const TContextoSPED &);
    using TCondicao = bool (*)(const R &, const TContextoSPED &);

    std::string_view Nome;
    TFormato Formato;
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
    // A code field (CampoCodigo): writes the text of the integer Membro holds.
    TEscritaCodigo EscreveCodigo = nullptr;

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
    TCampoSPED<R> c{Nome, Formato, {}, {}, {}};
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
    TCampoSPED<R> c{Nome, Formato, {}, {}, {}};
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
    TCampoSPED<R> c{Nome, Formato, {}, {}, {}};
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

template <class R>
struct TPassoLinha
{
    const TCampoSPED<R> *Campo;
    char R::*Membro;
    TLeituraCampo Leitura;
    TModoPasso Modo;
    bool Nulo;            // "empty if zero": the format's, or as the line's conditions decide it
    int8_t CondicaoNulo;  // -1: the format's; else the bit of its condition (NuloSeDireto or NuloSe)
    int8_t CondicaoVazio; // -1: none; else the bit of its VazioSe
    char Caracter;        // the fill of a text
    int8_t Decimais;      // of a number
    uint16_t Tamanho;     // a text's size; mpConstante and mpMoeda: the length of its text (of zero for mpMoeda)
    int16_t Cache;        // mpCodigo: its texts in the prepared layout
    uint32_t Texto;       // mpConstante and mpMoeda: where that text lies in the texts of the steps
    uint32_t Resto;       // the room the fields of bounded size after this one take at most
    uint32_t Serie;       // mpSerie: its tests in the variant; Cache: how many steps it stands for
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
template <class R>
struct TPassosLinha
{
    uint32_t Condicoes = 0;
    std::vector<TPassoLinha<R>> Passos;
    size_t Reserva = 0;
    // The known texts, each followed by room for a copy of kFolgaTexto bytes.
    std::string Textos;
    // The runs of fields that most lines write with their usual values, and what tests them.
    std::vector<TSerieLinha> Series;
    std::vector<TTesteSerie> Bytes;
    std::vector<TPalavrasSerie> Palavras;
    std::vector<std::pair<char R::*, uint32_t>> Membros;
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

template <class R>
struct TLinhaPreparada : TLinhaPreparadaBase
{
    // The steps as the layout gives them, the conditions not yet decided.
    std::vector<TPassoLinha<R>> Passos;
    std::vector<typename TCampoSPED<R>::TCondicao> Condicoes;
    // The fields' own "empty if zero" conditions, asked at each line after Condicoes.
    std::vector<const std::function<bool(const R &, const TContextoSPED &)> *> NulosSe;
    std::vector<TCacheCodigo> Caches;
    // The steps under each value of the conditions met so far, and the one of the last line.
    std::vector<std::unique_ptr<TPassosLinha<R>>> Variantes;
    TPassosLinha<R> *Ultima = nullptr;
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
        MontaLinha(Linha, Layout, Preparada(Layout, Ctx), Registro, Ctx);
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
        TLinhaPreparada<R> &p = PreparadaNaEscrita(Layout, Ctx);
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
    // The text and money writers are inlined into MontaLinha's switch (most fields of a file are of these two).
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
    [[gnu::always_inline]] TLinhaPreparada<R> &PreparadaNaEscrita(const TLayoutRegistro<R> &Layout,
                                                                  const TContextoSPED &Ctx)
    {
        const uint32_t id = Layout.Id.Valor();
        if (&Ctx == &fContexto && id < fPreparadas.size())
            if (TLinhaPreparadaBase *b = fPreparadas[id].get();
                b && b->Versao == fVersaoPreparo && b->NumeroContexto == fNumeroContexto)
                return static_cast<TLinhaPreparada<R> &>(*b);
        return Preparada(Layout, Ctx);
    }

    // The layout as prepared for Ctx and the settings: made at its first line under that context, kept until
    // the counts are reset (a new generation), the delimiter or the trimming changes. Found here by the
    // contents of the context; one prepared under the context of the writing takes its number.
    template <class R>
    TLinhaPreparada<R> &Preparada(const TLayoutRegistro<R> &Layout, const TContextoSPED &Ctx)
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
        for (const TCampoSPED<R> &c : Layout.Campos)
        {
            if (c.Presente && !c.Presente(Ctx))
                continue;
            TPassoLinha<R> passo{&c,
                                 c.Membro,
                                 c.Leitura,
                                 ModoDe(c),
                                 c.Formato.Nulo,
                                 -1,
                                 -1,
                                 c.Formato.Caracter,
                                 int8_t(c.Formato.Decimais),
                                 uint16_t(c.Formato.Tamanho),
                                 -1,
                                 0,
                                 0,
                                 0};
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
        for (TPassoLinha<R> &s : p->Passos)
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
    // The most a step writes inline, delimiter included; 0 for the general writers, which make their own room.
    template <class R>
    static constexpr size_t TamanhoMaximo(const TPassoLinha<R> &s)
    {
        switch (s.Modo)
        {
        case TModoPasso::mpInteiro:
        case TModoPasso::mpMoeda:
        case TModoPasso::mpVariante:
        case TModoPasso::mpReal: return 24;
        case TModoPasso::mpData: return 9;
        case TModoPasso::mpCodigo: return 16;
        case TModoPasso::mpConstante: return s.Tamanho;
        case TModoPasso::mpTextoLivre:
        case TModoPasso::mpTexto: return 1; // an empty one; any other makes its own room
        case TModoPasso::mpVazio:
        case TModoPasso::mpSerie: // its fields' own room
        case TModoPasso::mpGeral: return 0;
        }
        return 0;
    }

    // The steps of P under the conditions' value Condicoes: those of the last line, one made before, or new.
    template <class R>
    TPassosLinha<R> &Variante(TLinhaPreparada<R> &P, uint32_t Condicoes, const R &Registro)
    {
        if (P.Ultima && P.Ultima->Condicoes == Condicoes)
            return *P.Ultima;
        for (auto &v : P.Variantes)
            if (v->Condicoes == Condicoes)
                return *(P.Ultima = v.get());
        // A layout has two or three conditions; a set that keeps growing starts again.
        if (P.Variantes.size() >= 64)
            P.Variantes.clear();
        auto v = std::make_unique<TPassosLinha<R>>();
        v->Condicoes = Condicoes;
        MontaVariante(P, *v, Registro);
        // Made again after its first line, when the texts of its code fields are known.
        v->Refazer = true;
        P.Variantes.push_back(std::move(v));
        return *(P.Ultima = P.Variantes.back().get());
    }

    // Room after each known text of a variant: its copies move whole words.
    static constexpr size_t kFolgaTexto = 16;

    // Makes the steps of V under V.Condicoes, its runs leaving out the fields in V.ForaDeSerie. Registro is a
    // register of the layout's type, where the runs find the bytes of their members.
    template <class R>
    void MontaVariante(const TLinhaPreparada<R> &P, TPassosLinha<R> &V, const R &Registro)
    {
        V.Passos.clear();
        V.Textos.clear();
        V.Series.clear();
        V.Bytes.clear();
        V.Palavras.clear();
        V.Membros.clear();
        V.Reserva = 0;
        V.Refazer = false;
        V.ForaDeSerie.resize(P.Passos.size());
        const auto bit = [&](int8_t b) { return ((V.Condicoes >> b) & 1) != 0; };
        // The field of each step (the first one of joined texts).
        std::vector<uint32_t> campos;
        for (size_t i = 0; i < P.Passos.size(); ++i)
        {
            TPassoLinha<R> s = P.Passos[i];
            if (s.CondicaoNulo >= 0)
                s.Nulo = bit(s.CondicaoNulo);
            if (s.CondicaoVazio >= 0 && bit(s.CondicaoVazio))
                s.Modo = TModoPasso::mpVazio;
            std::string texto;
            if (s.Modo == TModoPasso::mpVazio && fDelimitadorBarra && s.Campo->Formato.Tipo != TFormatoCampo::fcDireita)
            {
                texto = TextoVazio(s.Campo->Nome, s.Campo->Formato, s.Nulo);
                if (!V.Passos.empty() && V.Passos.back().Modo == TModoPasso::mpConstante &&
                    V.Passos.back().Texto + V.Passos.back().Tamanho + kFolgaTexto == V.Textos.size() &&
                    size_t(V.Passos.back().Tamanho) + texto.size() <= 0xFFFF)
                {
                    // Joined to the known text just before it.
                    TPassoLinha<R> &antes = V.Passos.back();
                    V.Textos.resize(V.Textos.size() - kFolgaTexto);
                    V.Textos += texto;
                    V.Textos.append(kFolgaTexto, '\0');
                    antes.Tamanho = uint16_t(antes.Tamanho + texto.size());
                    continue;
                }
                if (texto.size() <= 0xFFFF)
                    s.Modo = TModoPasso::mpConstante;
            }
            else if (s.Modo == TModoPasso::mpMoeda)
                texto = TextoZeroMoeda(s.Decimais, s.Nulo); // the amount most fields hold
            if (s.Modo == TModoPasso::mpConstante || s.Modo == TModoPasso::mpMoeda)
                s.Texto = GuardaTexto(V, texto), s.Tamanho = uint16_t(texto.size());
            V.Passos.push_back(s);
            campos.push_back(uint32_t(i));
        }
        FormaSeries(P, V, campos, Registro);
        for (auto s = V.Passos.rbegin(); s != V.Passos.rend(); ++s)
        {
            s->Resto = uint32_t(V.Reserva);
            V.Reserva += TamanhoMaximo(*s);
        }
    }
    template <class R>
    static uint32_t GuardaTexto(TPassosLinha<R> &V, std::string_view Texto)
    {
        const auto onde = uint32_t(V.Textos.size());
        V.Textos += Texto;
        V.Textos.append(kFolgaTexto, '\0');
        return onde;
    }

    // Puts a run step before each stretch of two or more steps whose usual values have a known text: fields side
    // by side that most lines leave zero, empty or null.
    template <class R>
    void FormaSeries(const TLinhaPreparada<R> &P, TPassosLinha<R> &V, const std::vector<uint32_t> &Campos,
                     const R &Registro)
    {
        std::vector<TPassoLinha<R>> passos;
        passos.reserve(V.Passos.size() + V.Passos.size() / 2);
        std::vector<std::pair<char R::*, uint32_t>> textos, variantes;
        std::string texto;
        for (size_t i = 0; i < V.Passos.size();)
        {
            const size_t bytes = V.Bytes.size();
            textos.clear(), variantes.clear(), texto.clear();
            size_t j = i;
            while (j < V.Passos.size() && j - i < 0x7FFF &&
                   Usual(P, V, V.Passos[j], Campos[j], Registro, texto, textos, variantes))
                ++j;
            const size_t palavras = V.Palavras.size();
            const size_t lidas = JuntaPalavras(V.Bytes, bytes, V.Palavras);
            // Worth a run when the steps it spares cost more than its tests (instructions, roughly).
            const size_t poupa = 12 * (j - i), custa = 24 + 4 * (V.Palavras.size() - palavras) + 2 * lidas +
                                                       7 * (textos.size() + variantes.size());
            const bool testa = V.Bytes.size() > bytes || !textos.empty() || !variantes.empty();
            if (j - i >= 2 && testa && poupa > custa && texto.size() <= 0xFFFF)
            {
                TPassoLinha<R> serie{};
                serie.Leitura = TLeituraCampo::lcEscreve;
                serie.Modo = TModoPasso::mpSerie;
                serie.CondicaoNulo = serie.CondicaoVazio = -1;
                serie.Tamanho = uint16_t(texto.size());
                serie.Cache = int16_t(j - i);
                serie.Texto = GuardaTexto(V, texto);
                serie.Serie = uint32_t(V.Series.size());
                V.Series.push_back({uint32_t(bytes), uint32_t(V.Bytes.size() - bytes), uint32_t(palavras),
                                    uint32_t(V.Palavras.size() - palavras), uint32_t(V.Membros.size()),
                                    uint32_t(textos.size()), uint32_t(variantes.size())});
                V.Membros.insert(V.Membros.end(), textos.begin(), textos.end());
                V.Membros.insert(V.Membros.end(), variantes.begin(), variantes.end());
                passos.push_back(serie);
            }
            else
                V.Bytes.resize(bytes), V.Palavras.resize(palavras);
            // The steps themselves follow: they write the line when a field holds another value.
            passos.insert(passos.end(), V.Passos.begin() + ptrdiff_t(i),
                          V.Passos.begin() + ptrdiff_t(std::max(j, i + 1)));
            i = std::max(j, i + 1);
        }
        V.Passos = std::move(passos);
    }

    // Whether step S has a usual value whose text is known before the line (appended to Texto) and a test for it
    // (added to V.Bytes, Textos or Variantes); nothing is added when it has not.
    template <class R>
    bool Usual(const TLinhaPreparada<R> &P, TPassosLinha<R> &V, const TPassoLinha<R> &S, uint32_t Campo,
               const R &Registro, std::string &Texto, std::vector<std::pair<char R::*, uint32_t>> &Textos,
               std::vector<std::pair<char R::*, uint32_t>> &Variantes)
    {
        using enum TModoPasso;
        if (S.Modo == mpConstante)
        {
            Texto.append(V.Textos, S.Texto, S.Tamanho);
            return true;
        }
        if (V.ForaDeSerie[Campo])
            return false;
        const char d = fDelimitadorUnico;
        switch (S.Modo)
        {
        case mpMoeda:
            // The copy of zero: its text is the step's own.
            if (!TesteBytes<Currency>(V, S, Campo, Registro))
                return false;
            Texto.append(V.Textos, S.Texto, S.Tamanho);
            return true;
        case mpTexto:
        case mpTextoLivre:
            // An empty text, as the text writer writes it.
            Textos.push_back({S.Membro, Campo});
            Texto += TextoVazio(S.Campo->Nome, S.Campo->Formato, S.Nulo);
            return true;
        case mpInteiro:
        {
            // Integers and codes: the value this register holds (indicators and CSTs repeat line after line).
            const int64_t v = Inteiro(Registro, S);
            if (!TesteInteiro(V, S, Campo, Registro, v))
                return false;
            Texto += TextoInteiro(v, S.Nulo);
            return true;
        }
        case mpCodigo:
        {
            const int64_t v = Inteiro(Registro, S);
            const TCacheCodigo &cache = P.Caches[size_t(S.Cache)];
            const uint64_t i = uint64_t(v) * 2 + S.Nulo;
            if (i >= cache.Tamanho.size() || cache.Tamanho[i] >= TCacheCodigo::kGeral ||
                !TesteInteiro(V, S, Campo, Registro, v))
                return false;
            Texto.append(cache.Texto[i].data(), cache.Tamanho[i]);
            return true;
        }
        case mpReal:
        {
            // Zero as all its bits: -0 takes the step.
            std::string zero;
            if (!TextoZeroReal(S.Decimais, S.Nulo, zero) || !TesteBytes<double>(V, S, Campo, Registro))
                return false;
            Texto += zero;
            return true;
        }
        case mpData:
            if (!S.Nulo || !TesteBytes<TDateTime>(V, S, Campo, Registro))
                return false;
            Texto += d;
            return true;
        case mpVariante:
            Variantes.push_back({S.Membro, Campo});
            Texto += d;
            return true;
        default: return false;
        }
    }

    // The test of an integer member of any width for the value Valor.
    template <class R>
    static bool TesteInteiro(TPassosLinha<R> &V, const TPassoLinha<R> &S, uint32_t Campo, const R &Registro,
                             int64_t Valor)
    {
        using enum TLeituraCampo;
        switch (S.Leitura)
        {
        case lcInt:
        case lcUInt: return TesteBytes<uint32_t>(V, S, Campo, Registro, uint64_t(Valor));
        case lcInt16:
        case lcUInt16: return TesteBytes<uint16_t>(V, S, Campo, Registro, uint64_t(Valor));
        case lcInt8:
        case lcUInt8:
        case lcBool: return TesteBytes<uint8_t>(V, S, Campo, Registro, uint64_t(Valor));
        case lcInt64: return TesteBytes<int64_t>(V, S, Campo, Registro, uint64_t(Valor));
        default: return false;
        }
    }

    // The test of a member of type T for the bytes of Valor.
    template <class T, class R>
    static bool TesteBytes(TPassosLinha<R> &V, const TPassoLinha<R> &S, uint32_t Campo, const R &Registro,
                           uint64_t Valor = 0)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
        const auto *base = reinterpret_cast<const char *>(&Registro);
        const size_t onde = size_t(reinterpret_cast<const char *>(&Membro<T>(Registro, S)) - base);
        return AnexaTeste(V.Bytes, onde, sizeof(T), sizeof(R), Campo, Valor);
    }
    // The test of the Tamanho bytes at Onde of a register of TamanhoRegistro bytes: the eight bytes that hold them
    // (those before them when they end the register), a mask of their own and the bytes of Valor under it. False
    // when the register is shorter than a word.
    static bool AnexaTeste(std::vector<TTesteSerie> &Bytes, size_t Onde, size_t Tamanho, size_t TamanhoRegistro,
                           uint32_t Campo, uint64_t Valor);
    // The tests of Bytes from Desde joined into Palavras where zero members lie side by side; how many were read.
    static size_t JuntaPalavras(const std::vector<TTesteSerie> &Bytes, size_t Desde,
                                std::vector<TPalavrasSerie> &Palavras);
    // The texts of usual values under the file's delimiter, made out of line for the run builders of every
    // register kind: an empty text as the text writer writes it (under "|", its inline road), an integer (under
    // "|"), and zero as an amount and as a double (false when the writer takes no such decimals).
    std::string TextoVazio(std::string_view Nome, const TFormato &Formato, bool Nulo);
    static std::string TextoInteiro(int64_t Valor, bool Nulo);
    std::string TextoZeroMoeda(int Decimais, bool Nulo) const;
    bool TextoZeroReal(int Decimais, bool Nulo, std::string &Texto) const;

    // Whether every field of the run holds its usual value in Registro.
    template <class R>
    static bool SerieUsual(const TPassosLinha<R> &V, const TSerieLinha &Serie, const R &Registro)
    {
        const auto *base = reinterpret_cast<const char *>(&Registro);
        uint64_t outro = 0;
        for (const TPalavrasSerie *t = V.Palavras.data() + Serie.Palavras, *fim = t + Serie.NPalavras; t != fim; ++t)
        {
            const char *b = base + t->Deslocamento;
            uint64_t x;
            std::memcpy(&x, b, 8);
            outro |= (x ^ t->Esperado) & t->Mascara;
            for (uint32_t k = 1; k < t->N; ++k)
                std::memcpy(&x, b + 8 * k, 8), outro |= x;
        }
        const auto *m = V.Membros.data() + Serie.Membros;
        for (uint32_t k = 0; k < Serie.NTextos; ++k)
            outro |= (Registro.*reinterpret_cast<std::string R::*>(m[k].first)).size();
        m += Serie.NTextos;
        for (uint32_t k = 0; k < Serie.NVariantes; ++k)
            outro |= (Registro.*reinterpret_cast<TVariantSPED R::*>(m[k].first)).index();
        return outro == 0;
    }
    // The fields of the run that Registro holds with another value: left out of the runs from the next line on.
    template <class R>
    static void SaiDaSerie(TPassosLinha<R> &V, const TSerieLinha &Serie, const R &Registro)
    {
        const auto *base = reinterpret_cast<const char *>(&Registro);
        for (const TTesteSerie *t = V.Bytes.data() + Serie.Bytes, *fim = t + Serie.NBytes; t != fim; ++t)
        {
            uint64_t x;
            std::memcpy(&x, base + t->Deslocamento, 8);
            if (((x ^ t->Esperado) & t->Mascara) != 0)
                V.ForaDeSerie[t->Campo] = true;
        }
        const auto *m = V.Membros.data() + Serie.Membros;
        for (uint32_t k = 0; k < Serie.NTextos; ++k)
            if (!(Registro.*reinterpret_cast<std::string R::*>(m[k].first)).empty())
                V.ForaDeSerie[m[k].second] = true;
        m += Serie.NTextos;
        for (uint32_t k = 0; k < Serie.NVariantes; ++k)
            if ((Registro.*reinterpret_cast<TVariantSPED R::*>(m[k].first)).index() != 0)
                V.ForaDeSerie[m[k].second] = true;
        V.Refazer = true;
    }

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

    // The line writer proper: the code, then each field present. The common kinds are written through a cursor
    // held in locals (a store through a char pointer may alias any member, so the buffer's own size would be
    // read again after every byte); the others through the general writers, on the buffer brought up to date.
    template <class R>
    void MontaLinha(TBufferSPED &Linha, const TLayoutRegistro<R> &Layout, TLinhaPreparada<R> &P, const R &Registro,
                    const TContextoSPED &Ctx)
    {
        uint32_t condicoes = 0;
        for (size_t i = 0; i < P.Condicoes.size(); ++i)
            condicoes |= uint32_t(P.Condicoes[i](Registro, Ctx)) << i;
        for (size_t i = 0; i < P.NulosSe.size(); ++i)
            condicoes |= uint32_t((*P.NulosSe[i])(Registro, Ctx)) << (P.Condicoes.size() + i);
        TPassosLinha<R> &V = Variante(P, condicoes, Registro);
        const std::string_view cod = Layout.Codigo;
        if (!P.Codigo || !fDelimitadorBarra)
            AnexaCodigo(Linha, cod);
        const bool apara = TrimString();
        const char d = fDelimitadorUnico;
        const char *const textos = V.Textos.data();
        char *p = Linha.data() + Linha.size();
        char *fim = Linha.data() + Linha.capacity();
        auto garante = [&](size_t n) {
            if (size_t(fim - p) < n)
            {
                Linha.Ate(p);
                Linha.Reserva(n);
                p = Linha.data() + Linha.size(), fim = Linha.data() + Linha.capacity();
            }
        };
        if (P.Codigo && fDelimitadorBarra)
        {
            garante(cod.size() + 1 + V.Reserva);
            *p = '|';
            SPEDCopiaCurta(p + 1, cod.data(), cod.size());
            p += cod.size() + 1;
        }
        else
            garante(V.Reserva);
        for (const TPassoLinha<R> *ps = V.Passos.data(), *const ultimo = ps + V.Passos.size(); ps != ultimo; ++ps)
        {
            const TPassoLinha<R> &s = *ps;
            switch (s.Modo)
            {
            case TModoPasso::mpSerie:
            {
                const TSerieLinha &serie = V.Series[s.Serie];
                if (SerieUsual(V, serie, Registro))
                {
                    garante(size_t(s.Tamanho) + kFolgaTexto + s.Resto);
                    for (size_t k = 0; k < s.Tamanho; k += kFolgaTexto)
                        std::memcpy(p + k, textos + s.Texto + k, kFolgaTexto);
                    p += s.Tamanho;
                    ps += s.Cache;
                }
                else
                    SaiDaSerie(V, serie, Registro);
                continue;
            }
            case TModoPasso::mpConstante:
                SPEDCopiaCurta(p, textos + s.Texto, s.Tamanho);
                p += s.Tamanho;
                continue;
            case TModoPasso::mpTextoLivre:
            {
                const std::string &v = Membro<std::string>(Registro, s);
                const size_t n = v.size();
                if (n == 0)
                {
                    *p++ = '|';
                    continue;
                }
                if (v[n - 1] != ' ' || !apara)
                {
                    garante(n + 1 + s.Resto);
                    *p = '|';
                    if (SPEDCopiaSimples(p + 1, v.data(), n))
                    {
                        p += n + 1;
                        continue;
                    }
                }
                break;
            }
            case TModoPasso::mpTexto:
            {
                const std::string &v = Membro<std::string>(Registro, s);
                const size_t tamanho = s.Tamanho, n = v.size();
                // An empty value: nothing at all when "empty if zero", and a blank fill is trimmed away.
                const bool semEnche = n == 0 && (s.Nulo || (apara && (unsigned char)s.Caracter <= ' '));
                if (semEnche)
                {
                    *p++ = '|';
                    continue;
                }
                if (n <= tamanho && (n == 0 || v[n - 1] != ' ' || !apara))
                {
                    const size_t enche = tamanho - n;
                    garante(n + enche + 17 + s.Resto);
                    *p = '|';
                    if (enche <= 16)
                        std::memset(p + 1, s.Caracter, 16); // a constant store; the value is copied over the rest
                    else
                        std::memset(p + 1, s.Caracter, enche);
                    if (SPEDCopiaSimples(p + 1 + enche, v.data(), n))
                    {
                        p += n + enche + 1;
                        continue;
                    }
                }
                break;
            }
            case TModoPasso::mpInteiro:
            {
                const int64_t v = Inteiro(Registro, s);
                if (s.Nulo && v == 0)
                    *p++ = '|';
                else
                    p = SPEDEscreveInteiro(p, '|', v);
                continue;
            }
            case TModoPasso::mpMoeda:
            {
                if (const int64_t v = Membro<Currency>(Registro, s).raw(); v == 0)
                {
                    std::memcpy(p, textos + s.Texto, 8);
                    p += s.Tamanho;
                }
                else
                    p = SPEDEscreveMoeda(p, d, v, s.Decimais);
                continue;
            }
            case TModoPasso::mpData:
            {
                const TDateTime v = Membro<TDateTime>(Registro, s);
                if (s.Nulo && v.isNull())
                {
                    *p++ = d;
                    continue;
                }
                if (v.value() != fUltimaData.value())
                {
                    int a, m, dia;
                    DecodeDate(v, a, m, dia);
                    if (a < 0 || a > 9999)
                        break;
                    fUltimaData = v;
                    std::memcpy(&fUltimaDataTexto[0], &kParesDigitos[size_t(2 * dia)], 2);
                    std::memcpy(&fUltimaDataTexto[2], &kParesDigitos[size_t(2 * m)], 2);
                    std::memcpy(&fUltimaDataTexto[4], &kParesDigitos[size_t(2 * (a / 100))], 2);
                    std::memcpy(&fUltimaDataTexto[6], &kParesDigitos[size_t(2 * (a % 100))], 2);
                }
                *p = d;
                std::memcpy(p + 1, fUltimaDataTexto.data(), 8);
                p += 9;
                continue;
            }
            case TModoPasso::mpVariante:
            {
                // A money amount, a quantity or null, as most variant fields hold.
                const TVariantSPED &v = Membro<TVariantSPED>(Registro, s);
                if (const Currency *m = std::get_if<Currency>(&v); m && s.Decimais <= Currency::kDecimals)
                {
                    p = SPEDEscreveMoeda(p, d, m->raw(), s.Decimais);
                    continue;
                }
                if (v.index() == 0)
                {
                    *p++ = d;
                    continue;
                }
                if (const double *x = std::get_if<double>(&v))
                    if (char *q = SPEDEscreveReal(p, d, *x, s.Decimais))
                    {
                        p = q;
                        continue;
                    }
                break;
            }
            case TModoPasso::mpReal:
            {
                if (const double v = Membro<double>(Registro, s); s.Nulo && v == 0.0)
                    *p++ = d;
                else if (char *q = SPEDEscreveReal(p, d, v, s.Decimais))
                    p = q;
                else
                    break;
                continue;
            }
            case TModoPasso::mpCodigo:
            {
                const int64_t v = Inteiro(Registro, s);
                TCacheCodigo &cache = P.Caches[size_t(s.Cache)];
                const uint64_t i = uint64_t(v) * 2 + s.Nulo; // a negative value falls far outside
                if (i < cache.Tamanho.size() && cache.Tamanho[i] < TCacheCodigo::kGeral)
                {
                    std::memcpy(p, cache.Texto[i].data(), 16);
                    p += cache.Tamanho[i];
                    continue;
                }
                Linha.Ate(p);
                EscreveCodigo(Linha, cod, *s.Campo, cache, v, s.Nulo, Ctx);
                p = Linha.data() + Linha.size(), fim = Linha.data() + Linha.capacity();
                garante(s.Resto);
                continue;
            }
            case TModoPasso::mpVazio:
            case TModoPasso::mpGeral: break;
            }
            Linha.Ate(p);
            AnexaPasso(Linha, cod, s, s.Modo == TModoPasso::mpVazio, Registro, Ctx, s.Nulo);
            p = Linha.data() + Linha.size(), fim = Linha.data() + Linha.capacity();
            garante(s.Resto);
        }
        Linha.Ate(p);
        // A run met another value: its steps are made again without that field.
        if (V.Refazer)
            MontaVariante(P, V, Registro);
    }

    // A field through the general writers: the one its reading calls for, or an empty one.
    template <class R>
    void AnexaPasso(TBufferSPED &Linha, std::string_view cod, const TPassoLinha<R> &s, bool Vazio, const R &Registro,
                    const TContextoSPED &Ctx, bool nulo)
    {
        using enum TLeituraCampo;
        const TCampoSPED<R> &c = *s.Campo;
        if (Vazio)
        {
            AnexaCampo(Linha, cod, c.Nome, std::string_view(), c.Formato, nulo);
            return;
        }
        switch (s.Leitura)
        {
        case lcTexto:
            AnexaCampo(Linha, cod, c.Nome, std::string_view(Membro<std::string>(Registro, s)), c.Formato, nulo);
            break;
        default: // the integers
            if (c.EscreveCodigo)
            {
                TEscritaCampo e{*this, Linha, cod, c.Nome, c.Formato, nulo};
                c.EscreveCodigo(e, Inteiro(Registro, s), Ctx);
            }
            else
                AnexaCampo(Linha, cod, c.Nome, Inteiro(Registro, s), c.Formato, nulo);
            break;
        case lcMoeda: AnexaCampo(Linha, cod, c.Nome, Membro<Currency>(Registro, s), c.Formato, nulo); break;
        case lcReal: AnexaCampo(Linha, cod, c.Nome, Membro<double>(Registro, s), c.Formato, nulo); break;
        case lcData: AnexaCampo(Linha, cod, c.Nome, Membro<TDateTime>(Registro, s), c.Formato, nulo); break;
        case lcVariante:
        {
            const TVariantSPED &v = Membro<TVariantSPED>(Registro, s);
            if (const Currency *m = std::get_if<Currency>(&v))
                AnexaCampo(Linha, cod, c.Nome, *m, c.Formato, false);
            else if (v.index() == 0 && fDelimitadorUnico != '\0')
                Linha.push_back(fDelimitadorUnico);
            else
                AnexaCampo(Linha, cod, c.Nome, v, c.Formato, nulo);
            break;
        }
        case lcEscreve:
        {
            TEscritaCampo e{*this, Linha, cod, c.Nome, c.Formato, nulo};
            if (c.EscreveDireto)
                c.EscreveDireto(e, Registro, Ctx);
            else
                c.Escreve(e, Registro, Ctx);
            break;
        }
        }
    }

    // A code field by its writer, its text kept for the next lines of the same value when it is short and took
    // the inline road.
    template <class R>
    void EscreveCodigo(TBufferSPED &Linha, std::string_view cod, const TCampoSPED<R> &c, TCacheCodigo &Cache,
                       int64_t Valor, bool nulo, const TContextoSPED &Ctx)
    {
        EscreveCodigo(Linha, cod, c.Nome, c.Formato, c.EscreveCodigo, Cache, Valor, nulo, Ctx);
    }
    void EscreveCodigo(TBufferSPED &Linha, std::string_view cod, std::string_view Nome, const TFormato &Formato,
                       TEscritaCodigo Escreve, TCacheCodigo &Cache, int64_t Valor, bool nulo, const TContextoSPED &Ctx);

    template <class T, class R>
    static const T &Membro(const R &Registro, const TPassoLinha<R> &s)
    {
        return Registro.*reinterpret_cast<T R::*>(s.Membro);
    }
    // An integer member of any width, as the value it holds (an enumeration as its ordinal, a bool as 0 or 1).
    template <class R>
    static int64_t Inteiro(const R &Registro, const TPassoLinha<R> &s)
    {
        using enum TLeituraCampo;
        switch (s.Leitura)
        {
        case lcInt: return Membro<int32_t>(Registro, s);
        case lcUInt: return Membro<uint32_t>(Registro, s);
        case lcInt16: return Membro<int16_t>(Registro, s);
        case lcUInt16: return Membro<uint16_t>(Registro, s);
        case lcInt8: return Membro<int8_t>(Registro, s);
        case lcUInt8: return Membro<uint8_t>(Registro, s);
        case lcBool: return Membro<bool>(Registro, s) ? 1 : 0;
        default: return Membro<int64_t>(Registro, s);
        }
    }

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
