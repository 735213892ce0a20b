// ZOVaSPED.cpp - block base, line counting and the generic register line writer.
#include "fiscal/sped/ZOVaSPED.h"

#include <algorithm>
#include <bit>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

namespace
{
constinit std::atomic<uint32_t> gProximoLayout{0};
} // namespace

uint32_t TIdLayout::Novo()
{
    return gProximoLayout.fetch_add(1, std::memory_order_relaxed);
}

TPresencaCampo DesdeVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer >= CodVer; };
}

TPresencaCampo AteVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer <= CodVer; };
}

TPresencaCampo DesdeData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI >= d; };
}

TPresencaCampo AntesData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI < d; };
}

TPresencaCampo DesdeDataFin(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_FIN >= d; };
}

TPresencaCampo Todas(std::vector<TPresencaCampo> Regras)
{
    return [Regras = std::move(Regras)](const TContextoSPED &c) {
        for (const auto &r : Regras)
            if (!r(c))
                return false;
        return true;
    };
}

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
    fRecentes.fill({});
    // The prepared layouts hold pointers to the counters just dropped.
    ++fVersaoPreparo;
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

void TZOVaSPED::LeContexto()
{
    TContextoSPED c = Contexto();
    if (fNumeroContexto != 0 && MesmoContexto(c, fContexto))
        return;
    fContexto = std::move(c);
    ++fNumeroContexto;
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

int &TZOVaSPED::ContadorDe(std::string_view Codigo)
{
    if (Codigo.size() > 8)
        return fContagem.try_emplace(std::string(Codigo), 0).first->second;
    uint64_t chave = 0;
    std::memcpy(&chave, Codigo.data(), Codigo.size());
    // The bytes and the length together name the code: "C1" stays apart from "C1\0".
    const auto tamanho = uint8_t(Codigo.size());
    TContadorRecente &r = fRecentes[((chave + tamanho) * 0x9E3779B97F4A7C15ull) >> 60];
    if (r.Contador && r.Chave == chave && r.Tamanho == tamanho)
        return *r.Contador;
    int &c = fContagem.try_emplace(std::string(Codigo), 0).first->second;
    r = {chave, tamanho, &c};
    return c;
}

void TZOVaSPED::FechaRegistro(size_t Inicio)
{
    if (!AparaLinha(Inicio))
        return;
    // The code is the first field: what lies between the first two delimiters. Its counter is found before
    // the line closes, since closing it may send the text to the file.
    std::string_view v(Texto());
    v.remove_prefix(Inicio);
    if (const char u = fDelimitadorUnico; u != '\0')
    {
        // Codes are a few characters long: a plain scan finds their end.
        if (!v.empty() && v[0] == u)
            v.remove_prefix(1);
        size_t k = 0;
        while (k < v.size() && v[k] != u)
            ++k;
        v = v.substr(0, k);
    }
    else
    {
        const std::string &d = Delimitador();
        if (!d.empty() && v.substr(0, d.size()) == d)
            v.remove_prefix(d.size());
        v = v.substr(0, d.empty() ? std::string_view::npos : v.find(d));
    }
    int &contador = ContadorDe(v);
    FechaLinha(Inicio, true);
    ++fLinhasEscritas;
    ++contador;
}

bool TZOVaSPED::CodigoSimples(std::string_view Codigo)
{
    return !Codigo.empty() && Codigo.find(' ') == std::string_view::npos && SPEDTextoSimples(Codigo);
}

bool TZOVaSPED::AnexaTeste(std::vector<TTesteSerie> &Bytes, size_t Onde, size_t Tamanho, size_t TamanhoRegistro,
                           uint32_t Campo, uint64_t Valor)
{
    static_assert(std::endian::native == std::endian::little);
    if (TamanhoRegistro < 8 || Tamanho > 8 || Onde + Tamanho > TamanhoRegistro)
        return false;
    const size_t leitura = std::min(Onde, TamanhoRegistro - 8);
    const uint64_t mascara = Tamanho == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * Tamanho)) - 1;
    const unsigned desloca = unsigned(8 * (Onde - leitura));
    Bytes.push_back({uint32_t(leitura), Campo, mascara << desloca, (Valor & mascara) << desloca});
    return true;
}

size_t TZOVaSPED::JuntaPalavras(const std::vector<TTesteSerie> &Bytes, size_t Desde,
                                std::vector<TPalavrasSerie> &Palavras)
{
    const size_t primeira = Palavras.size();
    for (size_t t = Desde; t < Bytes.size(); ++t)
    {
        const TTesteSerie &b = Bytes[t];
        TPalavrasSerie *antes = Palavras.size() > primeira ? &Palavras.back() : nullptr;
        if (antes && b.Mascara == ~uint64_t(0) && b.Esperado == 0 && antes->Mascara == ~uint64_t(0) &&
            antes->Deslocamento + 8 * antes->N == b.Deslocamento)
            ++antes->N;
        else
            Palavras.push_back({b.Deslocamento, 1, b.Mascara, b.Esperado});
    }
    return Bytes.size() - Desde;
}

std::string TZOVaSPED::TextoVazio(std::string_view Nome, const TFormato &Formato, bool Nulo)
{
    TBufferSPED vazio;
    AnexaCampo(vazio, {}, Nome, std::string_view(), Formato, Nulo);
    return std::string(vazio.view());
}

std::string TZOVaSPED::TextoInteiro(int64_t Valor, bool Nulo)
{
    char texto[24];
    texto[0] = '|';
    const char *fim = Nulo && Valor == 0 ? texto + 1 : SPEDEscreveInteiro(texto, '|', Valor);
    return std::string(texto, size_t(fim - texto));
}

std::string TZOVaSPED::TextoZeroMoeda(int Decimais, bool Nulo) const
{
    char zero[32];
    const char *fim = Nulo ? zero + 1 : SPEDEscreveMoeda(zero, fDelimitadorUnico, 0, Decimais);
    zero[0] = fDelimitadorUnico;
    return std::string(zero, size_t(fim - zero));
}

bool TZOVaSPED::TextoZeroReal(int Decimais, bool Nulo, std::string &Texto) const
{
    char zero[40];
    const char *fim = Nulo ? zero + 1 : SPEDEscreveReal(zero, fDelimitadorUnico, 0.0, Decimais);
    if (!fim)
        return false;
    zero[0] = fDelimitadorUnico;
    Texto.assign(zero, size_t(fim - zero));
    return true;
}

void TZOVaSPED::EscreveCodigo(TBufferSPED &Linha, std::string_view cod, std::string_view Nome, const TFormato &Formato,
                              TEscritaCodigo Escreve, TCacheCodigo &Cache, int64_t Valor, bool nulo,
                              const TContextoSPED &Ctx)
{
    const size_t inicio = Linha.size();
    const bool foraAscii = fForaAscii;
    fForaAscii = false;
    TEscritaCampo e{*this, Linha, cod, Nome, Formato, nulo};
    Escreve(e, Valor, Ctx);
    const bool geral = fForaAscii;
    fForaAscii |= foraAscii;
    if (Valor < 0 || Valor >= TCacheCodigo::kValores)
        return;
    const size_t i = size_t(Valor) * 2 + nulo;
    if (i >= Cache.Tamanho.size())
    {
        Cache.Tamanho.resize(i + 1, TCacheCodigo::kNovo);
        Cache.Texto.resize(i + 1);
    }
    const size_t n = Linha.size() - inicio;
    if (geral || n > Cache.Texto[i].size())
        Cache.Tamanho[i] = TCacheCodigo::kGeral;
    else
    {
        std::memcpy(Cache.Texto[i].data(), Linha.data() + inicio, n);
        Cache.Tamanho[i] = uint8_t(n);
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

// What a text needs before it is written: cleaning (a delimiter or a control character in it) and whether
// it is plain ASCII (a byte is a character).
struct TExameTexto
{
    bool Limpar = false;
    bool Ascii = true;
};

TExameTexto examina(std::string_view v, std::string_view delimitador)
{
    TExameTexto e;
    const char d = delimitador.size() == 1 ? delimitador[0] : '\0';
    for (char c : v)
    {
        const unsigned char u = (unsigned char)c;
        e.Ascii &= u < 0x80;
        e.Limpar |= u < ' ' || u == 0x7F || c == d;
    }
    if (delimitador.size() > 1 && v.find_first_of(delimitador) != std::string_view::npos)
        e.Limpar = true;
    return e;
}

// The bytes a text field can take as they are, with the delimiter "|": printable ASCII but the delimiter.
constexpr std::array<bool, 256> kSimples = [] {
    std::array<bool, 256> t{};
    for (int c = ' '; c < 0x7F; ++c)
        t[size_t(c)] = c != '|';
    return t;
}();

// Eight bytes at a time with the byte tests of "Bit Twiddling Hacks" (S. E. Anderson, "Determine if a word has
// a byte less than n / greater than n / equal to n"): exact as yes-or-no answers.
} // namespace

bool SPEDTextoSimples(std::string_view v)
{
    constexpr uint64_t k01 = 0x0101010101010101ull, k80 = 0x8080808080808080ull;
    const char *p = v.data();
    size_t n = v.size();
    for (; n >= 8; p += 8, n -= 8)
    {
        uint64_t x;
        std::memcpy(&x, p, 8);
        const uint64_t menor = (x - k01 * 0x20) & ~x & k80;          // a byte below ' '
        const uint64_t maior = ((x + k01 * (127 - 0x7E)) | x) & k80; // a byte above '~'
        const uint64_t y = x ^ (k01 * '|');
        const uint64_t barra = (y - k01) & ~y & k80; // a delimiter
        if (menor | maior | barra)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (!kSimples[(unsigned char)*p])
            return false;
    return true;
}

namespace
{

inline void anexaDelimitador(TBufferSPED &s, const std::string &d)
{
    if (d.size() == 1)
        s.push_back(d[0]);
    else
        s += d;
}

// The date after the delimiter d (none when '\0'), in one append for the usual mask.
void anexaData(TBufferSPED &s, char d, TDateTime data, std::string_view mascara)
{
    if (mascara == "ddmmyyyy")
    {
        int a, m, dia;
        DecodeDate(data, a, m, dia);
        if (a >= 0 && a <= 9999)
        {
            char b[9];
            char *p = b;
            if (d != '\0')
                *p++ = d;
            std::memcpy(p, &kParesDigitos[size_t(2 * dia)], 2);
            std::memcpy(p + 2, &kParesDigitos[size_t(2 * m)], 2);
            std::memcpy(p + 4, &kParesDigitos[size_t(2 * (a / 100))], 2);
            std::memcpy(p + 6, &kParesDigitos[size_t(2 * (a % 100))], 2);
            s.append(b, size_t(p + 8 - b));
            return;
        }
    }
    if (d != '\0')
        s.push_back(d);
    s += FormatDateTime(mascara, data);
}

} // namespace

void TZOVaSPED::SetDelimitador(const std::string &Value)
{
    TZOVaTXTClass::SetDelimitador(Value);
    fDelimitadorUnico = Value.size() == 1 ? Value[0] : '\0';
    fDelimitadorBarra = Value == "|";
    // How each field is written depends on the delimiter.
    ++fVersaoPreparo;
}

void TZOVaSPED::SetTrimString(bool Value)
{
    TZOVaTXTClass::SetTrimString(Value);
    // The texts kept for the code fields were trimmed or not.
    ++fVersaoPreparo;
}

TModoPasso TZOVaSPED::ModoDe(TLeituraCampo Leitura, const TFormato &Formato) const
{
    using enum TLeituraCampo;
    using enum TModoPasso;
    const bool decimais = Formato.Decimais >= 0 && Formato.Decimais <= Currency::kDecimals;
    switch (Leitura)
    {
    case lcTexto: return fDelimitadorBarra && Formato.Tipo != TFormatoCampo::fcDireita ? mpTexto : mpGeral;
    default: // the integers
        return fDelimitadorBarra && Formato.Tamanho == 0 && !Formato.Numerico() ? mpInteiro : mpGeral;
    case lcMoeda: return fDelimitadorUnico != '\0' && decimais ? mpMoeda : mpGeral;
    case lcData:
        return fDelimitadorUnico != '\0' && (Formato.Mascara.empty() || Formato.Mascara == "ddmmyyyy") ? mpData
                                                                                                       : mpGeral;
    case lcVariante:
        return fDelimitadorUnico != '\0' && Formato.Decimais >= 0 && Formato.Decimais <= 9 ? mpVariante : mpGeral;
    case lcReal: return fDelimitadorUnico != '\0' && Formato.Decimais >= 0 && Formato.Decimais <= 9 ? mpReal : mpGeral;
    case lcEscreve: break;
    }
    return mpGeral;
}

void TZOVaSPED::AnexaCodigo(TBufferSPED &Linha, std::string_view Codigo)
{
    AnexaCampo(Linha, Codigo, {}, Codigo, fTexto(), false);
}

void TZOVaSPED::AnexaTextoGeral(TBufferSPED &Linha, std::string_view Registro, std::string_view Nome,
                                std::string_view Valor, const TFormato &Formato, bool Nulo)
{
    using enum TFormatoCampo;
    fForaAscii = true;
    const size_t inicio = Linha.size();
    std::string limpo;
    const TExameTexto exame = examina(Valor, Delimitador());
    if (exame.Limpar)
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
    if (n > 0 && (!exame.Ascii || Valor.size() > n))
    {
        // Cut or filled by characters, not bytes.
        Linha += Formato.Tipo == fcDireita ? PadRight(Valor, n, Formato.Caracter) : PadLeft(Valor, n, Formato.Caracter);
    }
    else if (Formato.Tipo == fcDireita)
    {
        Linha += Valor;
        if (n > Valor.size())
            std::memset(Linha.Reserva(n - Valor.size()), Formato.Caracter, n - Valor.size()),
                Linha.Avanca(n - Valor.size());
    }
    else
    {
        if (n > Valor.size())
            std::memset(Linha.Reserva(n - Valor.size()), Formato.Caracter, n - Valor.size()),
                Linha.Avanca(n - Valor.size());
        Linha += Valor;
    }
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
    char b[25];
    if (Formato.Tamanho == 0 && fDelimitadorBarra)
    {
        b[0] = '|';
        auto r = std::to_chars(b + 1, b + sizeof b, Valor);
        Linha.append(b, size_t(r.ptr - b));
        return;
    }
    auto r = std::to_chars(b, b + sizeof b, Valor);
    TFormato f = Formato;
    f.Tipo = TFormatoCampo::fcTexto;
    AnexaCampo(Linha, Registro, Nome, std::string_view(b, size_t(r.ptr - b)), f, false);
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, double Valor,
                           const TFormato &Formato, bool Nulo)
{
    const char d = fDelimitadorUnico;
    if (d == '\0')
        anexaDelimitador(Linha, Delimitador());
    if (!Nulo || Valor != 0.0)
        SPEDAnexaDecimal(Linha, Valor, Formato.Decimais, ',', d);
    else if (d != '\0')
        Linha.push_back(d);
}

void TZOVaSPED::AnexaNumeroGeral(TBufferSPED &Linha, Currency Valor, const TFormato &Formato, bool Nulo)
{
    const char d = fDelimitadorUnico;
    if (d == '\0')
        anexaDelimitador(Linha, Delimitador());
    if (!Nulo || !Valor.isZero())
        SPEDAnexaDecimal(Linha, Valor, Formato.Decimais, ',', d);
    else if (d != '\0')
        Linha.push_back(d);
}

void TZOVaSPED::AnexaCampo(TBufferSPED &Linha, std::string_view, std::string_view, TDateTime Valor,
                           const TFormato &Formato, bool Nulo)
{
    const char d = fDelimitadorUnico;
    if (d == '\0')
        anexaDelimitador(Linha, Delimitador());
    if (!Nulo || !Valor.isNull())
    {
        const std::string_view mascara = Formato.Mascara.empty() ? std::string_view("ddmmyyyy") : Formato.Mascara;
        fForaAscii |= mascara != "ddmmyyyy"; // a mask of its own may hold any character
        anexaData(Linha, d, Valor, mascara);
    }
    else if (d != '\0')
        Linha.push_back(d);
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
