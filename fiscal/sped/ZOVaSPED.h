// ZOVaSPED.h - the block base of both SPED files and the register family every block writer stands on.
//
// A register is plain data with "f" fields. Each register kind is described once by a TLayoutRegistro: its
// code and its fields in file order, each with the formatter word that writes it (text, integer, number,
// date, fixed, variant, nullable number, right-filled), the size of a text, the decimals the Guia Prático
// gives a number (the one place they are stated: a number is written with exactly those decimals and ",",
// never under the file's money mask), the mask of a date, "empty if zero" and, where the layout changed over
// the years, the versions or dates that carry the field. MontaLinha appends the fields one after another from
// the layout's rows, each by the writer of its kind; block writers own the register lists and the order in
// which they are written.
//
// Line counting: every line a block adds is counted by the register code it begins with, so the block's
// closing count (X990), the per-kind counts of 9900 and the file total of 9999 always agree with the lines
// actually in the file: event lines count when written, an emptied line does not, a gated register never.
//
// Raises: EZOVaSPEDException and EZOVaSPEDFiscalException carry the writers' Portuguese texts; an access to
// the last item of an empty list raises std::out_of_range "List index out of bounds (-1)".
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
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

// What a layout tells of itself without its register type: every layout of the program is known here, for the
// tools that go over all of them (the test that holds the line writer to one written field by field). Field i
// is the layout's i-th row.
class TLayoutGeral
{
public:
    virtual ~TLayoutGeral();
    virtual std::string_view CodigoLayout() const = 0;
    virtual size_t NumeroCampos() const = 0;
    virtual const TCampoComum &CampoGeral(size_t i) const = 0;
    virtual TLeituraCampo LeituraCampo(size_t i) const = 0;
    // Whether field i is in the line under Ctx; whether the register has it written empty; its "empty if zero".
    virtual bool Presente(size_t i, const TContextoSPED &Ctx) const = 0;
    virtual bool EmBranco(size_t i, const void *Registro, const TContextoSPED &Ctx) const = 0;
    virtual bool Nulo(size_t i, const void *Registro, const TContextoSPED &Ctx) const = 0;
    // The value field i hands its writer for the register (a code field's text, a computed value).
    virtual TValorEscrito Valor(size_t i, TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const = 0;
    // A register of the layout's type as it is made empty; null for a type that cannot be.
    virtual std::shared_ptr<void> NovoRegistro() const = 0;
    // Sets the member field i reads, converted to its type; false when the field reads none.
    virtual bool AtribuiMembro(size_t i, void *Registro, const TValorCampo &Valor) const = 0;
    // The register's line, as a block writer writes it.
    virtual void Escreve(TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const = 0;

    // The layouts alive now.
    static std::vector<const TLayoutGeral *> Todos();

protected:
    TLayoutGeral();
    TLayoutGeral(const TLayoutGeral &) : TLayoutGeral() {}
    TLayoutGeral &operator=(const TLayoutGeral &) { return *this; }
};

template <class R>
struct TLayoutRegistro final : TLayoutGeral
{
    std::string_view Codigo;
    std::vector<TCampoSPED<R>> Campos;

    TLayoutRegistro() = default;
    TLayoutRegistro(std::string_view C, std::vector<TCampoSPED<R>> F) : Codigo(C), Campos(std::move(F)) {}

    std::string_view CodigoLayout() const override { return Codigo; }
    size_t NumeroCampos() const override { return Campos.size(); }
    const TCampoComum &CampoGeral(size_t i) const override { return Campos.at(i); }
    TLeituraCampo LeituraCampo(size_t i) const override { return Campos.at(i).Leitura; }
    bool Presente(size_t i, const TContextoSPED &Ctx) const override
    {
        return !Campos.at(i).Presente || Campos[i].Presente(Ctx);
    }
    bool EmBranco(size_t i, const void *Registro, const TContextoSPED &Ctx) const override
    {
        return Campos.at(i).VazioSe && Campos[i].VazioSe(*static_cast<const R *>(Registro), Ctx);
    }
    bool Nulo(size_t i, const void *Registro, const TContextoSPED &Ctx) const override;
    TValorEscrito Valor(size_t i, TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const override;
    std::shared_ptr<void> NovoRegistro() const override
    {
        if constexpr (std::is_default_constructible_v<R>)
            return std::make_shared<R>();
        else
            return nullptr;
    }
    bool AtribuiMembro(size_t i, void *Registro, const TValorCampo &Valor) const override;
    void Escreve(TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const override;
};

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
            fContexto = Contexto();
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
                fBloco.fContexto = fBloco.Contexto();
            ++fBloco.fContextoFixo;
        }
        ~TContextoFixo() { --fBloco.fContextoFixo; }
        TContextoFixo(const TContextoFixo &) = delete;
        TContextoFixo &operator=(const TContextoFixo &) = delete;

    private:
        TZOVaSPED &fBloco;
    };

    // Appends the register's fields, its code first, to Linha, under the presence rules of Ctx: each field
    // present, in the layout's order, by the writer of its kind.
    template <class R>
    void MontaLinha(TBufferSPED &Linha, const TLayoutRegistro<R> &Layout, const R &Registro, const TContextoSPED &Ctx)
    {
        AnexaCodigo(Linha, Layout.Codigo);
        for (const TCampoSPED<R> &c : Layout.Campos)
        {
            if (c.Presente && !c.Presente(Ctx))
                continue;
            const bool nulo = c.NuloSeDireto ? c.NuloSeDireto(Registro, Ctx)
                              : c.NuloSe     ? c.NuloSe(Registro, Ctx)
                                             : c.Formato.Nulo;
            TEscritaCampo e{*this, Linha, Layout.Codigo, c.Nome, c.Formato, nulo};
            if (c.VazioSe && c.VazioSe(Registro, Ctx))
                e(std::string_view());
            else if (c.Leitura == TLeituraCampo::lcEscreve)
                c.EscreveDireto ? c.EscreveDireto(e, Registro, Ctx) : c.Escreve(e, Registro, Ctx);
            else
                AnexaMembro(e, c, &(Registro.*c.Membro), Ctx);
        }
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

    // The field writers of MontaLinha, one per kind of value: each appends the delimiter and the value as
    // Formato says. A text is cleaned of the delimiter and line breaks first (reported through OnError, naming
    // register and field).
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, std::string_view Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, int64_t Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, double Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, Currency Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, TDateTime Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, const TVariantSPED &Valor,
                    const TFormato &Formato, bool Nulo);
    void AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, const TValorCampo &Valor,
                    const TFormato &Formato, bool Nulo);

protected:
    void AnexaCodigo(TBufferSPED &Linha, std::string_view Codigo);
    // Closes the line that begins at Inicio of the waiting text and counts it under its code.
    void FechaRegistro(size_t Inicio);

private:
    // A field read from its register's member at Membro, by the member's type.
    void AnexaMembro(TEscritaCampo &E, const TCampoComum &Campo, TLeituraCampo Leitura, const char *Membro,
                     const TContextoSPED &Ctx);
    template <class R>
    void AnexaMembro(TEscritaCampo &E, const TCampoSPED<R> &Campo, const char *Membro, const TContextoSPED &Ctx)
    {
        AnexaMembro(E, Campo, Campo.Leitura, Membro, Ctx);
    }
    void EscreveLinhaEvento(const TWriteRegistroEvent &Evento);

    // A member of the base: destroyed after the register trees of the derived blocks.
    TArenaRegistros fArena;
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    bool fGravado = false;
    int fLinhasEscritas = 0;
    std::map<std::string, int, std::less<>> fContagem;
    // The context of the writing and the depth of the TContextoFixo scopes.
    TContextoSPED fContexto;
    int fContextoFixo = 0;
};

template <class T>
void TEscritaCampo::operator()(const T &v)
{
    if (Captura)
    {
        Captura->Formato = Formato, Captura->Nulo = Nulo;
        TValorCampo *Valor = &Captura->Valor;
        if constexpr (std::is_same_v<T, bool>)
            *Valor = int64_t(v ? 1 : 0);
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            *Valor = int64_t(v);
        else if constexpr (std::is_floating_point_v<T>)
            *Valor = double(v);
        else if constexpr (std::is_convertible_v<const T &, std::string_view>)
            *Valor = std::string(std::string_view(v));
        else
            *Valor = v;
    }
    else if constexpr (std::is_same_v<T, bool>)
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

// ----- layouts seen without their register type --------------------------------------------------------------

template <class R>
bool TLayoutRegistro<R>::Nulo(size_t i, const void *Registro, const TContextoSPED &Ctx) const
{
    const TCampoSPED<R> &c = Campos.at(i);
    const R &r = *static_cast<const R *>(Registro);
    return c.NuloSeDireto ? c.NuloSeDireto(r, Ctx) : c.NuloSe ? c.NuloSe(r, Ctx) : c.Formato.Nulo;
}

template <class R>
TValorEscrito TLayoutRegistro<R>::Valor(size_t i, TZOVaSPED &Bloco, const void *Registro,
                                        const TContextoSPED &Ctx) const
{
    const TCampoSPED<R> &c = Campos.at(i);
    const R &r = *static_cast<const R *>(Registro);
    TValorEscrito v{{}, c.Formato, Nulo(i, Registro, Ctx)};
    TBufferSPED nenhuma;
    TEscritaCampo e{Bloco, nenhuma, Codigo, c.Nome, c.Formato, v.Nulo, &v};
    if (c.Leitura == TLeituraCampo::lcEscreve)
        c.EscreveDireto ? c.EscreveDireto(e, r, Ctx) : c.Escreve(e, r, Ctx);
    else if (v.Valor = SPEDLeMembro(c.Leitura, &(r.*c.Membro)); c.EscreveCodigo)
    {
        const int64_t n = std::get<int64_t>(v.Valor);
        c.EscreveCodigo(e, n, Ctx);
    }
    return v;
}

template <class R>
bool TLayoutRegistro<R>::AtribuiMembro(size_t i, void *Registro, const TValorCampo &Valor) const
{
    const TCampoSPED<R> &c = Campos.at(i);
    if (c.Leitura == TLeituraCampo::lcEscreve)
        return false;
    SPEDGravaMembro(c.Leitura, &(static_cast<R *>(Registro)->*c.Membro), Valor);
    return true;
}

template <class R>
void TLayoutRegistro<R>::Escreve(TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const
{
    Bloco.EscreveRegistro(*this, *static_cast<const R *>(Registro), kSemEscrita, Ctx);
}
