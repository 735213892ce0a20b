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
#include "fiscal/sped/ZOVaSPEDCampos.h"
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
        // A type that holds pointers into another register says so (kVistaDeRegistro): none can be made empty.
        if constexpr (std::is_default_constructible_v<R> && !requires { R::kVistaDeRegistro; })
            return std::make_shared<R>();
        else
            return nullptr;
    }
    bool AtribuiMembro(size_t i, void *Registro, const TValorCampo &Valor) const override;
    void Escreve(TZOVaSPED &Bloco, const void *Registro, const TContextoSPED &Ctx) const override;
};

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
