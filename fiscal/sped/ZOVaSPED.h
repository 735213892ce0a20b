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
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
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

// Where a field's value comes from: a member of one of the types most fields have, read in place by the one
// switch of MontaLinha, or the field's own writer (a computed value, a member of another type).
enum class TLeituraCampo : uint8_t
{
    lcEscreve,  // Escreve
    lcTexto,    // std::string member
    lcInt64,    // int64_t member
    lcInt,      // int member
    lcMoeda,    // Currency member
    lcReal,     // double member
    lcData,     // TDateTime member
    lcVariante, // TVariantSPED member
};

template <class T>
inline constexpr TLeituraCampo kLeituraDe = TLeituraCampo::lcEscreve;
template <>
inline constexpr TLeituraCampo kLeituraDe<std::string> = TLeituraCampo::lcTexto;
template <>
inline constexpr TLeituraCampo kLeituraDe<int64_t> = TLeituraCampo::lcInt64;
template <>
inline constexpr TLeituraCampo kLeituraDe<int> = TLeituraCampo::lcInt;
template <>
inline constexpr TLeituraCampo kLeituraDe<Currency> = TLeituraCampo::lcMoeda;
template <>
inline constexpr TLeituraCampo kLeituraDe<double> = TLeituraCampo::lcReal;
template <>
inline constexpr TLeituraCampo kLeituraDe<TDateTime> = TLeituraCampo::lcData;
template <>
inline constexpr TLeituraCampo kLeituraDe<TVariantSPED> = TLeituraCampo::lcVariante;

template <class R>
struct TCampoSPED
{
    std::string_view Nome;
    TFormato Formato;
    // Appends the field, its delimiter first, to the line (Leitura lcEscreve).
    std::function<void(TEscritaCampo &, const R &, const TContextoSPED &)> Escreve;
    TPresencaCampo Presente;                                      // empty: always present
    std::function<bool(const R &, const TContextoSPED &)> NuloSe; // empty: Formato.Nulo
    TLeituraCampo Leitura = TLeituraCampo::lcEscreve;
    // The member read by Leitura, held as a pointer to a char member and cast back to the member's own type
    // before use (a round trip the language defines for pointers to members).
    char R::*Membro = nullptr;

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
    TCampoSPED VazioQuando(std::function<bool(const R &, const TContextoSPED &)> p) const
    {
        TCampoSPED c = *this;
        c.NuloSe = std::move(p);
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

// A field computed from the register (codes, values the layout derives), optionally also from the file's
// version and period; the register type is the lambda's first parameter.
template <class F>
requires(!std::is_member_pointer_v<F>) TCampoSPED<typename TArgumentoCampo<F>::type> Campo(std::string_view Nome,
                                                                                           F Funcao, TFormato Formato)
{
    using R = typename TArgumentoCampo<F>::type;
    if constexpr (std::is_invocable_v<F, const R &, const TContextoSPED &>)
        return {
            Nome, Formato, [Funcao](TEscritaCampo &e, const R &r, const TContextoSPED &c) { e(Funcao(r, c)); }, {}, {}};
    else
        return {Nome, Formato, [Funcao](TEscritaCampo &e, const R &r, const TContextoSPED &) { e(Funcao(r)); }, {}, {}};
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
    void SetDelimitador(const std::string &Value) override;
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

    // Appends the register's fields, its code first, to Linha, under the presence rules of Ctx.
    template <class R>
    void MontaLinha(TBufferSPED &Linha, const TLayoutRegistro<R> &Layout, const R &Registro, const TContextoSPED &Ctx)
    {
        using enum TLeituraCampo;
        AnexaCodigo(Linha, Layout.Codigo);
        for (const auto &c : Layout.Campos)
        {
            if (c.Presente && !c.Presente(Ctx))
                continue;
            const bool nulo = c.NuloSe ? c.NuloSe(Registro, Ctx) : c.Formato.Nulo;
            const std::string_view cod = Layout.Codigo;
            switch (c.Leitura)
            {
            case lcTexto:
                AnexaCampo(Linha, cod, c.Nome, std::string_view(c.template Valor<std::string>(Registro)), c.Formato,
                           nulo);
                break;
            case lcInt64: AnexaCampo(Linha, cod, c.Nome, c.template Valor<int64_t>(Registro), c.Formato, nulo); break;
            case lcInt:
                AnexaCampo(Linha, cod, c.Nome, int64_t(c.template Valor<int>(Registro)), c.Formato, nulo);
                break;
            case lcMoeda: AnexaCampo(Linha, cod, c.Nome, c.template Valor<Currency>(Registro), c.Formato, nulo); break;
            case lcReal: AnexaCampo(Linha, cod, c.Nome, c.template Valor<double>(Registro), c.Formato, nulo); break;
            case lcData: AnexaCampo(Linha, cod, c.Nome, c.template Valor<TDateTime>(Registro), c.Formato, nulo); break;
            case lcVariante:
            {
                // A money amount or null, as most variant fields hold, without the general variant writer.
                const TVariantSPED &v = c.template Valor<TVariantSPED>(Registro);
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
                c.Escreve(e, Registro, Ctx);
                break;
            }
            }
        }
    }

    // One register line, through its write event when one is set.
    template <class R>
    void EscreveRegistro(const TLayoutRegistro<R> &Layout, const R &Registro, const TWriteRegistroEvent &OnWrite = {})
    {
        EscreveRegistro(Layout, Registro, OnWrite, Contexto());
    }

    // The same under a context already read. Without an event the line is built in place at the end of the
    // waiting text; a field that raises leaves no part of it there.
    template <class R>
    void EscreveRegistro(const TLayoutRegistro<R> &Layout, const R &Registro, const TWriteRegistroEvent &OnWrite,
                         const TContextoSPED &Ctx)
    {
        if (OnWrite)
        {
            TBufferSPED montada;
            MontaLinha(montada, Layout, Registro, Ctx);
            std::string linha(montada.view());
            OnWrite(linha);
            AdicionaLinha(std::move(linha));
            return;
        }
        TBufferSPED &texto = Texto();
        const size_t inicio = texto.size();
        try
        {
            MontaLinha(texto, Layout, Registro, Ctx);
        }
        catch (...)
        {
            texto.resize(inicio);
            throw;
        }
        FechaRegistro(inicio);
    }

    // Writes a list of one kind, each item followed by what Filhos writes for it; the context is read once
    // for the list (writing never changes the period or the register 0000 it comes from).
    template <class R, class L, class F>
    void EscreveLista(const TLayoutRegistro<R> &Layout, const L &Lista, F Filhos,
                      const TWriteRegistroEvent &OnWrite = {})
    {
        if (std::begin(Lista) == std::end(Lista))
            return;
        const TContextoSPED ctx = Contexto();
        for (auto &r : Lista)
        {
            EscreveRegistro(Layout, r, OnWrite, ctx);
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
    int &ContadorDe(std::string_view Codigo);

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
