// ZOVaSPED.cpp - block base, line counting and the generic register line writer.
#include "fiscal/sped/ZOVaSPED.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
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

// ----- the line writer ------------------------------------------------------------------------------------------

namespace
{

// Room after each known text of a variant: its copies move whole words.
constexpr size_t kFolgaTexto = 16;

template <class T>
const T &Membro(const char *Registro, uint32_t Deslocamento)
{
    return *reinterpret_cast<const T *>(Registro + Deslocamento);
}
template <class T>
const T &Membro(const char *Registro, const TPassoLinha &s)
{
    return Membro<T>(Registro, s.Membro);
}

// An integer member of any width, as the value it holds (an enumeration as its ordinal, a bool as 0 or 1).
[[gnu::always_inline]] inline int64_t Inteiro(const char *Registro, const TPassoLinha &s)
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

// The most a step writes inline, delimiter included; 0 for the general writers, which make their own room.
size_t TamanhoMaximo(const TPassoLinha &s)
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

uint32_t GuardaTexto(TPassosLinha &V, std::string_view Texto)
{
    const auto onde = uint32_t(V.Textos.size());
    V.Textos += Texto;
    V.Textos.append(kFolgaTexto, '\0');
    return onde;
}

// The test of the Tamanho bytes at Onde of a register of TamanhoRegistro bytes: the eight bytes that hold them
// (those before them when they end the register), a mask of their own and the bytes of Valor under it. False
// when the register is shorter than a word.
bool AnexaTeste(std::vector<TTesteSerie> &Bytes, size_t Onde, size_t Tamanho, size_t TamanhoRegistro, uint32_t Campo,
                uint64_t Valor)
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

// The test of a member of type T of step S for the bytes of Valor.
template <class T>
bool TesteBytes(TPassosLinha &V, const TPassoLinha &S, uint32_t Campo, size_t Tamanho, uint64_t Valor = 0)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
    return AnexaTeste(V.Bytes, S.Membro, sizeof(T), Tamanho, Campo, Valor);
}

// The test of an integer member of any width for the value Valor.
bool TesteInteiro(TPassosLinha &V, const TPassoLinha &S, uint32_t Campo, size_t Tamanho, int64_t Valor)
{
    using enum TLeituraCampo;
    switch (S.Leitura)
    {
    case lcInt:
    case lcUInt: return TesteBytes<uint32_t>(V, S, Campo, Tamanho, uint64_t(Valor));
    case lcInt16:
    case lcUInt16: return TesteBytes<uint16_t>(V, S, Campo, Tamanho, uint64_t(Valor));
    case lcInt8:
    case lcUInt8:
    case lcBool: return TesteBytes<uint8_t>(V, S, Campo, Tamanho, uint64_t(Valor));
    case lcInt64: return TesteBytes<int64_t>(V, S, Campo, Tamanho, uint64_t(Valor));
    default: return false;
    }
}

// The tests of Bytes from Desde joined into Palavras where zero members lie side by side; how many were read.
size_t JuntaPalavras(const std::vector<TTesteSerie> &Bytes, size_t Desde, std::vector<TPalavrasSerie> &Palavras)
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

// "|" and an integer, or "|" alone for a zero "empty if zero".
std::string TextoInteiro(int64_t Valor, bool Nulo)
{
    char texto[24];
    texto[0] = '|';
    const char *fim = Nulo && Valor == 0 ? texto + 1 : SPEDEscreveInteiro(texto, '|', Valor);
    return std::string(texto, size_t(fim - texto));
}

// Calls Visita(field, other) for each text and variant member of the run, other being nonzero where the register
// holds something else than the usual empty text or null value. The byte members are tested apart: the run
// decides on their joined words, which do not tell the field that differed.
template <class F>
[[gnu::always_inline]] inline void TestaMembros(const TPassosLinha &V, const TSerieLinha &Serie, const char *Registro,
                                                F &&Visita)
{
    const auto *m = V.Membros.data() + Serie.Membros;
    for (uint32_t k = 0; k < Serie.NTextos; ++k)
        Visita(m[k].second, Membro<std::string>(Registro, m[k].first).size());
    m += Serie.NTextos;
    for (uint32_t k = 0; k < Serie.NVariantes; ++k)
        Visita(m[k].second, Membro<TVariantSPED>(Registro, m[k].first).index());
}

// Whether every field of the run holds its usual value in the register at Registro.
[[gnu::always_inline]] inline bool SerieUsual(const TPassosLinha &V, const TSerieLinha &Serie, const char *Registro)
{
    uint64_t outro = 0;
    for (const TPalavrasSerie *t = V.Palavras.data() + Serie.Palavras, *fim = t + Serie.NPalavras; t != fim; ++t)
    {
        const char *b = Registro + t->Deslocamento;
        uint64_t x;
        std::memcpy(&x, b, 8);
        outro |= (x ^ t->Esperado) & t->Mascara;
        for (uint32_t k = 1; k < t->N; ++k)
            std::memcpy(&x, b + 8 * k, 8), outro |= x;
    }
    TestaMembros(V, Serie, Registro, [&](uint32_t, size_t Outro) { outro |= Outro; });
    return outro == 0;
}
// The fields of the run that the register holds with another value: left out of the runs from the next line on.
void SaiDaSerie(TPassosLinha &V, const TSerieLinha &Serie, const char *Registro)
{
    for (const TTesteSerie *t = V.Bytes.data() + Serie.Bytes, *fim = t + Serie.NBytes; t != fim; ++t)
    {
        uint64_t x;
        std::memcpy(&x, Registro + t->Deslocamento, 8);
        if (((x ^ t->Esperado) & t->Mascara) != 0)
            V.ForaDeSerie[t->Campo] = true;
    }
    TestaMembros(V, Serie, Registro, [&](uint32_t Campo, size_t Outro) {
        if (Outro != 0)
            V.ForaDeSerie[Campo] = true;
    });
    V.Refazer = true;
}

} // namespace

std::string TZOVaSPED::TextoVazio(std::string_view Nome, const TFormato &Formato, bool Nulo)
{
    TBufferSPED vazio;
    AnexaCampo(vazio, {}, Nome, std::string_view(), Formato, Nulo);
    return std::string(vazio.view());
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

TPassosLinha &TZOVaSPED::Variante(TLinhaPreparadaComum &P, uint32_t Condicoes, const char *Registro, size_t Tamanho)
{
    for (auto &v : P.Variantes)
        if (v->Condicoes == Condicoes)
            return *(P.Ultima = v.get());
    // A layout has two or three conditions; a set that keeps growing starts again.
    if (P.Variantes.size() >= 64)
        P.Variantes.clear();
    auto v = std::make_unique<TPassosLinha>();
    v->Condicoes = Condicoes;
    MontaVariante(P, *v, Registro, Tamanho);
    // Made again after its first line, when the texts of its code fields are known.
    v->Refazer = true;
    P.Variantes.push_back(std::move(v));
    return *(P.Ultima = P.Variantes.back().get());
}

void TZOVaSPED::MontaVariante(const TLinhaPreparadaComum &P, TPassosLinha &V, const char *Registro, size_t Tamanho)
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
        TPassoLinha s = P.Passos[i];
        if (s.CondicaoNulo >= 0)
            s.Nulo = bit(s.CondicaoNulo);
        if (s.CondicaoVazio >= 0 && bit(s.CondicaoVazio))
            s.Modo = TModoPasso::mpVazio;
        std::string texto;
        if (s.Modo == TModoPasso::mpVazio && fDelimitadorBarra && s.Campo->Formato.Tipo != TFormatoCampo::fcDireita)
        {
            // What the text writer writes for an empty value under "|" (its inline road: no report, nothing
            // above 0x7F), asked of it once.
            texto = TextoVazio(s.Campo->Nome, s.Campo->Formato, s.Nulo);
            if (!V.Passos.empty() && V.Passos.back().Modo == TModoPasso::mpConstante &&
                V.Passos.back().Texto + V.Passos.back().Tamanho + kFolgaTexto == V.Textos.size() &&
                size_t(V.Passos.back().Tamanho) + texto.size() <= 0xFFFF)
            {
                // Joined to the known text just before it.
                TPassoLinha &antes = V.Passos.back();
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
    FormaSeries(P, V, campos, Registro, Tamanho);
    for (auto s = V.Passos.rbegin(); s != V.Passos.rend(); ++s)
    {
        s->Resto = uint32_t(V.Reserva);
        V.Reserva += TamanhoMaximo(*s);
    }
}

void TZOVaSPED::FormaSeries(const TLinhaPreparadaComum &P, TPassosLinha &V, const std::vector<uint32_t> &Campos,
                            const char *Registro, size_t Tamanho)
{
    std::vector<TPassoLinha> passos;
    passos.reserve(V.Passos.size() + V.Passos.size() / 2);
    std::vector<std::pair<uint32_t, uint32_t>> textos, variantes;
    std::string texto;
    for (size_t i = 0; i < V.Passos.size();)
    {
        const size_t bytes = V.Bytes.size();
        textos.clear(), variantes.clear(), texto.clear();
        size_t j = i;
        while (j < V.Passos.size() && j - i < 0x7FFF &&
               Usual(P, V, V.Passos[j], Campos[j], Registro, Tamanho, texto, textos, variantes))
            ++j;
        const size_t palavras = V.Palavras.size();
        const size_t lidas = JuntaPalavras(V.Bytes, bytes, V.Palavras);
        // Worth a run when the steps it spares cost more than its tests (instructions, roughly).
        const size_t poupa = 12 * (j - i), custa = 24 + 4 * (V.Palavras.size() - palavras) + 2 * lidas +
                                                   7 * (textos.size() + variantes.size());
        const bool testa = V.Bytes.size() > bytes || !textos.empty() || !variantes.empty();
        if (j - i >= 2 && testa && poupa > custa && texto.size() <= 0xFFFF)
        {
            TPassoLinha serie{};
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
        passos.insert(passos.end(), V.Passos.begin() + ptrdiff_t(i), V.Passos.begin() + ptrdiff_t(std::max(j, i + 1)));
        i = std::max(j, i + 1);
    }
    V.Passos = std::move(passos);
}

bool TZOVaSPED::Usual(const TLinhaPreparadaComum &P, TPassosLinha &V, const TPassoLinha &S, uint32_t Campo,
                      const char *Registro, size_t Tamanho, std::string &Texto,
                      std::vector<std::pair<uint32_t, uint32_t>> &Textos,
                      std::vector<std::pair<uint32_t, uint32_t>> &Variantes)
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
        if (!TesteBytes<Currency>(V, S, Campo, Tamanho))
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
        if (!TesteInteiro(V, S, Campo, Tamanho, v))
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
            !TesteInteiro(V, S, Campo, Tamanho, v))
            return false;
        Texto.append(cache.Texto[i].data(), cache.Tamanho[i]);
        return true;
    }
    case mpReal:
    {
        // Zero as all its bits: -0 takes the step.
        std::string zero;
        if (!TextoZeroReal(S.Decimais, S.Nulo, zero) || !TesteBytes<double>(V, S, Campo, Tamanho))
            return false;
        Texto += zero;
        return true;
    }
    case mpData:
        if (!S.Nulo || !TesteBytes<TDateTime>(V, S, Campo, Tamanho))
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

void TZOVaSPED::MontaPassos(TBufferSPED &Linha, std::string_view Codigo, TLinhaPreparadaComum &P, uint32_t Condicoes,
                            const char *Registro, size_t Tamanho, const TContextoSPED &Ctx)
{
    TPassosLinha &V =
        P.Ultima && P.Ultima->Condicoes == Condicoes ? *P.Ultima : Variante(P, Condicoes, Registro, Tamanho);
    const std::string_view cod = Codigo;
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
    for (const TPassoLinha *ps = V.Passos.data(), *const ultimo = ps + V.Passos.size(); ps != ultimo; ++ps)
    {
        const TPassoLinha &s = *ps;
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
        default: __builtin_unreachable(); // every step has one of the kinds above: no range test per field
        }
        Linha.Ate(p);
        AnexaPasso(Linha, cod, P, s, s.Modo == TModoPasso::mpVazio, Registro, Ctx, s.Nulo);
        p = Linha.data() + Linha.size(), fim = Linha.data() + Linha.capacity();
        garante(s.Resto);
    }
    Linha.Ate(p);
    // A run met another value: its steps are made again without that field.
    if (V.Refazer)
        MontaVariante(P, V, Registro, Tamanho);
}

void TZOVaSPED::AnexaPasso(TBufferSPED &Linha, std::string_view cod, const TLinhaPreparadaComum &P,
                           const TPassoLinha &s, bool Vazio, const char *Registro, const TContextoSPED &Ctx, bool nulo)
{
    using enum TLeituraCampo;
    const TCampoComum &c = *s.Campo;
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
        P.Escreve(e, c, Registro, Ctx);
        break;
    }
    }
}

void TZOVaSPED::EscreveCodigo(TBufferSPED &Linha, std::string_view cod, const TCampoComum &c, TCacheCodigo &Cache,
                              int64_t Valor, bool nulo, const TContextoSPED &Ctx)
{
    const size_t inicio = Linha.size();
    const bool foraAscii = fForaAscii;
    fForaAscii = false;
    TEscritaCampo e{*this, Linha, cod, c.Nome, c.Formato, nulo};
    c.EscreveCodigo(e, Valor, Ctx);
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
