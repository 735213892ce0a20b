// ZOVaSPED.cpp - block base, line counting and the register line writer.
#include "fiscal/sped/ZOVaSPED.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>

// ----- the layouts alive ----------------------------------------------------------------------------------------

namespace
{
// Layouts are made while the program starts (constants of the block writers) and may be made by any thread later.
struct TLayoutsVivos
{
    std::mutex Trava;
    std::vector<const TLayoutGeral *> Lista;
};
TLayoutsVivos &layoutsVivos()
{
    static TLayoutsVivos v;
    return v;
}
} // namespace

TLayoutGeral::TLayoutGeral()
{
    TLayoutsVivos &v = layoutsVivos();
    std::lock_guard trava(v.Trava);
    v.Lista.push_back(this);
}

TLayoutGeral::~TLayoutGeral()
{
    TLayoutsVivos &v = layoutsVivos();
    std::lock_guard trava(v.Trava);
    std::erase(v.Lista, this);
}

std::vector<const TLayoutGeral *> TLayoutGeral::Todos()
{
    TLayoutsVivos &v = layoutsVivos();
    std::lock_guard trava(v.Trava);
    return v.Lista;
}

namespace
{
template <class T>
const T &membro(const char *p)
{
    return *reinterpret_cast<const T *>(p);
}
} // namespace

// ----- block base -----------------------------------------------------------------------------------------------

void TZOVaSPED::LimpaRegistros()
{
    LiberaRegistros();
    LimpaConteudo();
    ZeraContagem();
    CriaRegistros();
}

void TZOVaSPED::ZeraContagem()
{
    fLinhasEscritas = 0;
    fContagem.clear();
}

int TZOVaSPED::ContaRegistro(std::string_view Codigo) const
{
    auto it = fContagem.find(Codigo);
    return it == fContagem.end() ? 0 : it->second;
}

TContextoSPED TZOVaSPED::Contexto() const
{
    return {0, fDT_INI, fDT_FIN, {}};
}

void TZOVaSPED::EscreveLinhaEvento(const TWriteRegistroEvent &Evento)
{
    std::string linha;
    Evento(linha);
    AdicionaLinha(linha);
}

void TZOVaSPED::AdicionaLinha(std::string Linha)
{
    TBufferSPED &texto = Texto();
    const size_t inicio = texto.size();
    texto += Linha;
    FechaRegistro(inicio);
}

void TZOVaSPED::FechaRegistro(size_t Inicio)
{
    if (!AparaLinha(Inicio))
        return;
    // The code is the first field: what lies between the first two delimiters. Its counter is found before
    // the line closes, since closing it may send the text to the file.
    std::string_view v(Texto());
    v.remove_prefix(Inicio);
    const std::string &d = Delimitador();
    if (!d.empty() && v.substr(0, d.size()) == d)
        v.remove_prefix(d.size());
    v = v.substr(0, d.empty() ? std::string_view::npos : v.find(d));
    auto it = fContagem.find(v);
    if (it == fContagem.end())
        it = fContagem.emplace(std::string(v), 0).first;
    FechaLinha(Inicio, true);
    ++fLinhasEscritas;
    ++it->second;
}

void TZOVaSPED::AnexaMembro(TEscritaCampo &E, const TCampoComum &Campo, TLeituraCampo Leitura, const char *Membro,
                            const TContextoSPED &Ctx)
{
    using enum TLeituraCampo;
    const auto inteiro = [&](int64_t v) { Campo.EscreveCodigo ? Campo.EscreveCodigo(E, v, Ctx) : E(v); };
    switch (Leitura)
    {
    case lcEscreve: throw std::logic_error("campo " + std::string(Campo.Nome) + " sem membro");
    case lcTexto: E(std::string_view(membro<std::string>(Membro))); break;
    case lcMoeda: E(membro<Currency>(Membro)); break;
    case lcReal: E(membro<double>(Membro)); break;
    case lcData: E(membro<TDateTime>(Membro)); break;
    case lcVariante: E(membro<TVariantSPED>(Membro)); break;
    case lcInt64: inteiro(membro<int64_t>(Membro)); break;
    case lcInt: inteiro(membro<int32_t>(Membro)); break;
    case lcUInt: inteiro(membro<uint32_t>(Membro)); break;
    case lcInt16: inteiro(membro<int16_t>(Membro)); break;
    case lcUInt16: inteiro(membro<uint16_t>(Membro)); break;
    case lcInt8: inteiro(membro<int8_t>(Membro)); break;
    case lcUInt8: inteiro(membro<uint8_t>(Membro)); break;
    case lcBool: inteiro(membro<bool>(Membro) ? 1 : 0); break;
    }
}

void TZOVaSPED::EscreveLinhaAbertura(const std::string &Codigo, int64_t IndMov)
{
    AdicionaLinha(LFill(Codigo) + LFill(IndMov, 0));
}

std::string TZOVaSPED::LinhaEncerramento(const std::string &Codigo)
{
    return LFill(Codigo) + LFill(int64_t(LinhasEscritas() + 1), 0);
}

// ----- field writers ------------------------------------------------------------------------------------------

namespace
{

inline void anexaDelimitador(TBufferSPED &s, const std::string &d)
{
    if (d.size() == 1)
        s.push_back(d[0]);
    else
        s.append(d);
}

// Whether a text holds a character of the delimiter or a control character (to be cleaned), and whether it is
// plain ASCII (a byte is a character).
void examina(std::string_view v, std::string_view delimitador, bool &Limpar, bool &Ascii)
{
    // Locals, not the answers' references (a store through a bool may change a char): a loop the compiler
    // vectorises.
    const char d = delimitador.size() == 1 ? delimitador[0] : '\0';
    bool limpar = false, alto = false;
    for (char c : v)
    {
        const unsigned char u = (unsigned char)c;
        alto |= u >= 0x80;
        limpar |= (u < ' ') | (u == 0x7F) | (c == d);
    }
    Limpar = limpar || (delimitador.size() > 1 && v.find_first_of(delimitador) != std::string_view::npos);
    Ascii = !alto;
}

} // namespace

void TZOVaSPED::AnexaCodigo(TBufferSPED &Linha, std::string_view Codigo)
{
    AnexaCampo(Linha, Codigo, {}, Codigo, fTexto(), false);
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, std::string_view Valor,
                           const TFormato &Formato, bool Nulo)
{
    using enum TFormatoCampo;
    const size_t inicio = Linha.size();
    std::string limpo;
    bool limpar, ascii;
    examina(Valor, Delimitador(), limpar, ascii);
    if (limpar)
    {
        limpo = Valor;
        LimpaTexto(limpo);
        AssignError("(" + std::string(Registro.substr(0, 1)) + "-" + std::string(Registro) + ") O campo " +
                    std::string(Nome) + " continha o delimitador ou uma quebra de linha, trocados por espaço: \"" +
                    limpo + "\"");
        Valor = limpo;
    }
    anexaDelimitador(Linha, Delimitador());
    if (Formato.Tipo != fcDireita && Nulo && Valor.empty())
        return;
    const size_t n = Formato.Tamanho > 0 ? size_t(Formato.Tamanho) : 0;
    // Cut or filled by characters, not bytes.
    if (n > 0 && (!ascii || Valor.size() > n))
        Linha += Formato.Tipo == fcDireita ? PadRight(Valor, n, Formato.Caracter) : PadLeft(Valor, n, Formato.Caracter);
    else if (Formato.Tipo == fcDireita)
        Linha += Valor, Linha.append(n > Valor.size() ? n - Valor.size() : 0, Formato.Caracter);
    else
        Linha.append(n > Valor.size() ? n - Valor.size() : 0, Formato.Caracter), Linha += Valor;
    if (Formato.Tipo == fcDireita && Formato.Caracter == '?')
        std::replace(Linha.data() + inicio + Delimitador().size(), Linha.data() + Linha.size(), ' ', '?');
    if (TrimString())
    {
        size_t fim = Linha.size();
        while (fim > inicio && (unsigned char)Linha[fim - 1] <= ' ')
            --fim;
        Linha.resize(fim);
    }
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome, int64_t Valor,
                           const TFormato &Formato, bool Nulo)
{
    if (Formato.Numerico())
    {
        AnexaCampo(Linha, Registro, Nome, Currency(Valor), Formato, Nulo);
        return;
    }
    if (Nulo && Valor == 0)
    {
        anexaDelimitador(Linha, Delimitador());
        return;
    }
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, Valor);
    TFormato f = Formato;
    f.Tipo = TFormatoCampo::fcTexto;
    AnexaCampo(Linha, Registro, Nome, std::string_view(b, size_t(r.ptr - b)), f, false);
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, double Valor,
                           const TFormato &Formato, bool Nulo)
{
    anexaDelimitador(Linha, Delimitador());
    if (!Nulo || Valor != 0.0)
        SPEDAnexaDecimal(Linha, Valor, Formato.Decimais, ',');
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, Currency Valor,
                           const TFormato &Formato, bool Nulo)
{
    anexaDelimitador(Linha, Delimitador());
    if (Nulo && Valor.isZero())
        return;
    // Most fields of a file are amounts: the text class's writer of 0 to 4 decimals (the same text as
    // SPEDAnexaDecimal, held to it by its own test); it relies on the 24 bytes reserved right here.
    if (Formato.Decimais >= 0 && Formato.Decimais <= Currency::kDecimals)
        Linha.Ate(SPEDEscreveMoeda(Linha.Reserva(24), '\0', Valor.raw(), Formato.Decimais));
    else
        SPEDAnexaDecimal(Linha, Valor, Formato.Decimais, ',');
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, TDateTime Valor,
                           const TFormato &Formato, bool Nulo)
{
    anexaDelimitador(Linha, Delimitador());
    if (Nulo && Valor.isNull())
        return;
    const std::string_view mascara = Formato.Mascara.empty() ? std::string_view("ddmmyyyy") : Formato.Mascara;
    int a, m, d;
    DecodeDate(Valor, a, m, d);
    // The date of most fields by its digit pairs, what FormatDateTime writes for it: reading the pattern took
    // about a fifth of the writing in bench/sped.
    if (mascara == "ddmmyyyy" && a >= 0 && a <= 9999)
    {
        for (const int par : {d, m, a / 100, a % 100})
            Linha.append(&kParesDigitos[size_t(2 * par)], 2);
    }
    else
        Linha += FormatDateTime(mascara, Valor);
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome,
                           const TVariantSPED &Valor, const TFormato &Formato, bool)
{
    // A variant is null or a number; only a variant field reads a numeric text, as the variant conversion does.
    if (const double *d = std::get_if<double>(&Valor))
        AnexaCampo(Linha, Registro, Nome, *d, Formato, false);
    else if (const Currency *c = std::get_if<Currency>(&Valor))
        AnexaCampo(Linha, Registro, Nome, *c, Formato, false);
    else if (const std::string *s = std::get_if<std::string>(&Valor))
    {
        std::optional<Currency> c;
        if (Formato.Tipo == TFormatoCampo::fcVariante)
        {
            c = Currency::tryFromText(*s, ',');
            if (!c)
                c = Currency::tryFromText(*s, '.');
        }
        if (!c)
            throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
        AnexaCampo(Linha, Registro, Nome, *c, Formato, false);
    }
    else
        anexaDelimitador(Linha, Delimitador());
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome,
                           const TValorCampo &Valor, const TFormato &Formato, bool Nulo)
{
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                AnexaCampo(Linha, Registro, Nome, std::string_view(v), Formato, Nulo);
            else
                AnexaCampo(Linha, Registro, Nome, v, Formato, Nulo);
        },
        Valor);
}
