// ZOVaIBGE.cpp - IBGE localities service client, JSON reading, answer decompression and the cache file.
#include "fiscal/common/ZOVaIBGE.h"

#include "fiscal/common/ZOVaJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{

// The answer read whole; a text that is no JSON, or a member of another type than the service's, is the
// service's fault.
template <class F>
void lerResposta(const std::string &t, F ler)
{
    try
    {
        // The text is parsed completely before ler starts, so an answer that is no JSON throws
        // while the lists that ler would clear or extend are still untouched.
        ler(LerJson(t));
    }
    catch (const EZOVaJsonException &e)
    {
        throw EZOVaIBGEException(std::string("Resposta JSON inválida do serviço do IBGE: ") + e.what());
    }
}

// The number is read as a double and then cut, so "123.9" gives 123 and "-" gives 0. Text after
// the leading number is ignored.
int64_t inteiroDe(const std::string &t)
{
    // Decimal texts are truncated; a value that no 64-bit integer holds reads as 0, as a text that is no number.
    char *end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // The comparison is negated on purpose of NaN: "nan" fails every comparison, so it takes this
    // branch and reads as 0 instead of reaching the integer cast.
    if (end == t.c_str() || !(std::fabs(d) < 9.2e18))
        return 0;
    return int64_t(std::trunc(d));
}

// A state's or a municipality's figure, by its indicator: the area or the population.
template <class R>
void guardar(R &r, bool area, bool populacao, const std::string &ultimo)
{
    // An indicator that is neither of the two leaves both figures as they were.
    if (area)
        r.Area = double(inteiroDe(ultimo));
    else if (populacao)
        r.Populacao = inteiroDe(ultimo);
}

// ----- answer decompression ------------------------------------------------------------------------------------

std::string inflar(std::string_view dados, int windowBits)
{
    // The sign and size of windowBits tell zlib which wrapper to expect: 15 + 16 a gzip header, 15
    // a zlib header, -15 a raw deflate stream with no header at all.
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        throw EZOVaIBGEException("Falha ao descompactar a resposta do serviço do IBGE");
    z.next_in = (Bytef *)dados.data();
    z.avail_in = uInt(dados.size());
    std::string out;
    char buf[16384];
    int rc;
    do
    {
        z.next_out = (Bytef *)buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
        {
            // The stream state is owned by zlib and must be released on this path too, since the
            // exception skips the call after the loop.
            inflateEnd(&z);
            throw EZOVaIBGEException("Falha ao descompactar a resposta do serviço do IBGE");
        }
        // avail_out is what was left free in buf, so the difference is the number of bytes this
        // round produced.
        out.append(buf, sizeof buf - z.avail_out);
    } while (rc != Z_STREAM_END && z.avail_in > 0);
    inflateEnd(&z);
    return out;
}

// gzip (RFC 1952), zlib (RFC 1950) or the first member of a zip archive (PKWARE APPNOTE, local file header).
std::string descompactar(const std::string &corpo)
{
    if (corpo.size() >= 2 && (unsigned char)corpo[0] == 0x1F && (unsigned char)corpo[1] == 0x8B)
        return inflar(corpo, 15 + 16);
    // A zlib header is two bytes that, read as one big-endian number, divide by 31. For 0x78 0x9C
    // that is 30876 = 31 * 996. A plain text that merely begins with "x" rarely passes and goes on
    // to the checks below.
    if (corpo.size() >= 2 && (unsigned char)corpo[0] == 0x78 &&
        ((unsigned char)corpo[0] * 256 + (unsigned char)corpo[1]) % 31 == 0)
        return inflar(corpo, 15);
    if (corpo.size() >= 30 && corpo.compare(0, 4, "PK\x03\x04") == 0)
    {
        // Reads a little-endian 16-bit field of the zip header. The size check above keeps the
        // offsets used here (8, 26 and 28) inside the text.
        auto u16 = [&](size_t o) { return size_t((unsigned char)corpo[o]) | size_t((unsigned char)corpo[o + 1]) << 8; };
        size_t metodo = u16(8);
        // The entry's data follow the 30 fixed bytes, the file name and the extra field, whose
        // lengths stand at 26 and 28. A name of 8 bytes with no extra field puts the data at 38.
        // The lengths come from the answer, hence the check before the view is built.
        size_t inicio = 30 + u16(26) + u16(28);
        if (inicio > corpo.size())
            throw EZOVaIBGEException("Falha ao descompactar a resposta do serviço do IBGE");
        std::string_view dados(corpo.data() + inicio, corpo.size() - inicio);
        return metodo == 0 ? std::string(dados) : inflar(dados, -15);
    }
    return corpo;
}

// Gives the shortest decimal text that reads back as the same double, trying one more digit each
// time: 1521.11 fails with 1 to 5 digits and passes with 6. At 17 digits any finite double
// survives the round trip. Large round values may come out with an exponent, as 1e+06, which
// strtod in CarregarCache reads again.
std::string areaTexto(double a)
{
    if (a == 0)
        return "0";
    char buf[64];
    for (int prec = 1; prec <= 17; ++prec)
    {
        std::snprintf(buf, sizeof buf, "%.*g", prec, a);
        if (std::strtod(buf, nullptr) == a)
            break;
    }
    return buf;
}

// Relies on the Linux link /proc/self/exe; when it can't be read the current directory is used.
std::string pastaDoPrograma()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

} // namespace

// ----- lists ---------------------------------------------------------------------------------------------------

void TZOVaIBGECidade::Assign(const TZOVaIBGECidade &Source)
{
    // MunicipioIdx is not among the copied fields; the target keeps the key it had.
    CodMunicipio = Source.CodMunicipio;
    Municipio = Source.Municipio;
    CodUF = Source.CodUF;
    UF = Source.UF;
    Area = Source.Area;
    Populacao = Source.Populacao;
}

// fOrdem remembers the order the list is in, 1 for code and 2 for name, and a sort already in
// force is skipped. Whoever appends entries must therefore call ForgetOrder before the next sort
// or search, or the binary search would run over unsorted entries.
void TZOVaIBGEUFs::SortByCodigo()
{
    if (fOrdem == 1)
        return;
    Sort([](const TZOVaIBGEUF &a, const TZOVaIBGEUF &b) { return a.CodUF < b.CodUF; });
    fOrdem = 1;
}

void TZOVaIBGEUFs::SortByNome()
{
    if (fOrdem == 2)
        return;
    Sort([](const TZOVaIBGEUF &a, const TZOVaIBGEUF &b) { return a.Nome < b.Nome; });
    fOrdem = 2;
}

// Sorts the list by code first, so an index obtained earlier under another order no longer points
// to the same state. Returns -1 when the code is not there.
int TZOVaIBGEUFs::Find(int ACodUF)
{
    SortByCodigo();
    // The bounds are signed because hi starts at -1 for an empty list and may drop to -1 when the
    // code lies below the first one.
    int lo = 0, hi = int(Count()) - 1;
    while (lo <= hi)
    {
        int mid = (lo + hi) / 2;
        int c = Items(size_t(mid)).CodUF;
        if (c == ACodUF)
            return mid;
        if (c < ACodUF)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// A linear scan that leaves the order alone, which lets it be const. Only the argument is put in
// upper case, so the stored abbreviations must already be so.
int TZOVaIBGEUFs::FindUF(std::string_view AUF) const
{
    std::string uf = UpperCase(AUF);
    for (size_t i = 0; i < Count(); ++i)
        if (Items(i).UF == uf)
            return int(i);
    return -1;
}

int TZOVaIBGEUFs::UFToCodUF(std::string_view AUF) const
{
    int i = FindUF(AUF);
    return i < 0 ? -1 : Items(size_t(i)).CodUF;
}

void TZOVaIBGECidades::SortByCodigo()
{
    if (fOrdem == 1)
        return;
    Sort([](const TZOVaIBGECidade &a, const TZOVaIBGECidade &b) { return a.CodMunicipio < b.CodMunicipio; });
    fOrdem = 1;
}

// Same bookkeeping as for the states, except that 2 here means the order of the search key
// MunicipioIdx, not of the displayed name.
void TZOVaIBGECidades::SortByChave()
{
    if (fOrdem == 2)
        return;
    Sort([](const TZOVaIBGECidade &a, const TZOVaIBGECidade &b) { return a.MunicipioIdx < b.MunicipioIdx; });
    fOrdem = 2;
}

namespace
{
// First index whose value is not below the key; exact asks for equality there.
template <class List, class Get, class K>
int buscaBinaria(List &l, Get get, const K &k, bool Exact)
{
    // The range is half open: entries before lo are below the key and those from hi on are not.
    // With codes 3500105 and 3550308, the key 3550300 ends at index 1, and 3600000 ends at 2,
    // which equals Count().
    size_t lo = 0, hi = l.Count();
    while (lo < hi)
    {
        size_t mid = (lo + hi) / 2;
        if (get(l.Items(mid)) < k)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Without Exact the result may be Count(), one past the last entry, so callers must check it
    // before indexing.
    if (Exact)
        return lo < l.Count() && get(l.Items(lo)) == k ? int(lo) : -1;
    return int(lo);
}
} // namespace

int TZOVaIBGECidades::Find(int ACodMunicipio, bool Exact)
{
    SortByCodigo();
    return buscaBinaria(
        *this, [](const TZOVaIBGECidade &c) { return c.CodMunicipio; }, ACodMunicipio, Exact);
}

int TZOVaIBGECidades::FindPorChave(const std::string &AChave, bool Exact)
{
    SortByChave();
    return buscaBinaria(
        *this, [](const TZOVaIBGECidade &c) -> const std::string & { return c.MunicipioIdx; }, AChave, Exact);
}

// ----- TZOVaIBGE -----------------------------------------------------------------------------------------------

TZOVaIBGE::TZOVaIBGE() = default;

void TZOVaIBGE::setIgnorarCaixaEAcentos(bool v)
{
    if (v == fIgnorarCaixaEAcentos)
        return;
    fIgnorarCaixaEAcentos = v;
    fCacheLido = false;
}

// Stored keys and searched names both pass through here. They must be built by the same rule, or
// the comparisons in BuscarPorNome would not match.
std::string TZOVaIBGE::chave(const std::string &nome) const
{
    return fIgnorarCaixaEAcentos ? LowerCase(TiraAcentos(nome)) : nome;
}

std::string TZOVaIBGE::arquivoCache()
{
    if (CacheArquivo.empty())
        return {};
    // A bare file name is placed in the program's folder, and the full path is written back to
    // CacheArquivo, so this happens once. A name that already has a folder, even a relative one,
    // is kept.
    if (std::filesystem::path(CacheArquivo).parent_path().empty())
        CacheArquivo = (std::filesystem::path(pastaDoPrograma()) / CacheArquivo).string();
    return CacheArquivo;
}

std::string TZOVaIBGE::buscar(const std::string &caminhoServico, bool comprimido)
{
    // The request object is reused between calls, so what the previous one left must go before new
    // headers are added.
    HTTPSend.Clear();
    if (comprimido)
        HTTPSend.Headers.Add("Accept-Encoding: deflate, gzip");
    HTTPMethod("GET", URLServico + caminhoServico);
    // The format is recognised by the leading bytes and not by a header, so this is also run when
    // no compression was asked for; plain text comes back unchanged.
    std::string corpo = descompactar(HTTPSend.ResponseBody);
    // Unless the content type mentions utf-8, the body is taken as CP1252 and converted, so that
    // the readers work on UTF-8.
    return LowerCase(GetHeaderValue("Content-Type:")).find("utf-8") != std::string::npos ? corpo : CP1252ToUTF8(corpo);
}

void TZOVaIBGE::lerUFs(const std::string &json)
{
    lerResposta(json, [this](const Json &j) {
        // The answer replaces the whole list, so the new entries carry no record of which states
        // had their municipalities loaded; ObterUFs restores that afterwards.
        ListaUFs.Clear();
        ListaUFs.ForgetOrder();
        for (const Json &e : JsonLista(j))
        {
            auto &uf = ListaUFs.New();
            uf.CodUF = int(inteiroDe(JsonNumero(e, {"id"})));
            uf.UF = JsonTexto(e, {"sigla"});
            uf.Nome = JsonTexto(e, {"nome"});
            uf.CodRegiao = JsonTexto(e, {"regiao", "sigla"});
            uf.Regiao = JsonTexto(e, {"regiao", "nome"});
        }
    });
}

// Appends to ListaCidades without clearing it or looking for duplicates; the callers ensure that a
// state already loaded is not read again.
void TZOVaIBGE::lerCidades(const std::string &json)
{
    lerResposta(json, [this](const Json &j) {
        for (const Json &e : JsonLista(j))
        {
            auto &c = ListaCidades.New();
            c.CodMunicipio = int(inteiroDe(JsonNumero(e, {"id"})));
            c.Municipio = JsonTexto(e, {"nome"});
            c.MunicipioIdx = chave(c.Municipio);
            // Municipalities created after the last micro-region table come with "microrregiao": null; their
            // state is then read from the immediate-region path, or from the code's first two digits.
            const Json *uf = JsonCaminho(e, {"microrregiao", "mesorregiao", "UF"});
            if (!uf)
                uf = JsonCaminho(e, {"regiao-imediata", "regiao-intermediaria", "UF"});
            const std::string codUF = uf ? JsonNumero(*uf, {"id"}) : std::string();
            if (!codUF.empty())
            {
                c.CodUF = int(inteiroDe(codUF));
                c.UF = JsonTexto(*uf, {"sigla"});
            }
            else
            {
                // The state is the first two of the code's seven digits: 3550308 / 100000 = 35.
                // The abbreviation is then taken from ListaUFs, or left empty if that state is not
                // listed.
                c.CodUF = c.CodMunicipio / 100000;
                int i = ListaUFs.Find(c.CodUF);
                c.UF = i < 0 ? std::string() : ListaUFs[size_t(i)].UF;
            }
        }
    });
    // Entries were added at the end, so a remembered order no longer holds and the next search has
    // to sort again.
    ListaCidades.ForgetOrder();
}

// The answer is a list of indicators, each with a "res" list of places, and each place with its
// own "res" object of values by period. Only one value per place and indicator is kept; entries
// with no place or no values are passed over.
void TZOVaIBGE::lerEstatisticas(const std::string &json, bool deUF)
{
    lerResposta(json, [this, deUF](const Json &j) {
        for (const Json &indicador : JsonLista(j))
        {
            const std::string id = JsonNumero(indicador, {"id"});
            const Json *res = JsonCaminho(indicador, {"res"});
            if (!res)
                continue;
            for (const Json &r : JsonLista(*res))
            {
                const std::string loc = JsonNumero(r, {"localidade"});
                const Json *valores = JsonObjeto(r, {"res"});
                if (loc.empty() || !valores || valores->empty())
                    continue;
                const int64_t localidade = inteiroDe(loc);
                // Takes the last member of the object, so {"2010": "5", "2021": "7"} yields 7.
                const std::string ultimo = JsonNumero(*valores, {std::prev(valores->end()).key()});
                guardarEstatistica(id, localidade, ultimo, deUF);
            }
        }
    });
}

// Stores a figure only in an entry that is already in memory. Places that are not listed are
// dropped without an error, so the states or municipalities must be loaded before the statistics
// are read.
void TZOVaIBGE::guardarEstatistica(const std::string &id, int64_t localidade, const std::string &ultimo, bool deUF)
{
    if (deUF)
    {
        int i = ListaUFs.Find(int(localidade));
        if (i < 0)
            return;
        guardar(ListaUFs[size_t(i)], id == "48980", id == "48985", ultimo);
        return;
    }
    // The answer names a municipality by its code without the check digit.
    if (localidade <= 0 || localidade > std::numeric_limits<int>::max() / 10)
        return;
    // The missing digit is found by searching for the code ending in 0 and taking the next one at
    // or above it. For 355030 the search is for 3550300 and finds 3550308, and 3550308 / 10 =
    // 355030 confirms it. Without that confirmation the figure could go to the neighbouring
    // municipality.
    int i = ListaCidades.Find(int(localidade * 10), false);
    if (i < 0 || size_t(i) >= ListaCidades.Count() || ListaCidades[size_t(i)].CodMunicipio / 10 != localidade)
        return;
    guardar(ListaCidades[size_t(i)], id == "29167", id == "29171", ultimo);
}

void TZOVaIBGE::ObterUFs()
{
    if (!fCacheLido)
        CarregarCache();
    // A list of 27 or more states counts as complete and saves the request; a shorter one, as from
    // a cache holding few states, is fetched whole.
    if (ListaUFs.Count() >= 27)
        return;
    std::vector<std::string> conhecidas;
    for (const auto &uf : ListaUFs)
        conhecidas.push_back(uf.UF);
    // The abbreviations known so far are kept, since lerUFs discards the entries. The comma
    // prevents false matches across two neighbours: "SPRJ" would contain "PR", "SP,RJ" does not.
    std::string lembradas = Join(conhecidas, ",");
    lerUFs(buscar("/api/v1/localidades/estados/"));
    for (auto &uf : ListaUFs)
        uf.CidadesCarregadas = !uf.UF.empty() && lembradas.find(uf.UF) != std::string::npos;
}

void TZOVaIBGE::ObterCidades()
{
    ObterUFs();
    bool todas =
        std::all_of(ListaUFs.begin(), ListaUFs.end(), [](const TZOVaIBGEUF &u) { return u.CidadesCarregadas; });
    if (todas)
        return;
    // The answer covers every state, so municipalities loaded earlier for single states must go
    // first or they would appear twice.
    ListaCidades.Clear();
    lerCidades(buscar("/api/v1/localidades/municipios"));
    for (auto &uf : ListaUFs)
        uf.CidadesCarregadas = true;
    SalvarCache();
}

void TZOVaIBGE::ObterCidades(int ACodUF)
{
    ObterUFs();
    int i = ListaUFs.Find(ACodUF);
    if (i < 0)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Código da UF: %d inválido", ACodUF);
        throw EZOVaIBGEException(buf);
    }
    // This check is what keeps lerCidades from appending the same state's municipalities a second
    // time.
    if (ListaUFs[size_t(i)].CidadesCarregadas)
        return;
    char cod[8];
    std::snprintf(cod, sizeof cod, "%02d", ACodUF);
    lerCidades(buscar(std::string("/api/v1/localidades/estados/") + cod + "/municipios"));
    i = ListaUFs.Find(ACodUF);
    ListaUFs[size_t(i)].CidadesCarregadas = true;
    SalvarCache();
}

void TZOVaIBGE::ObterCidades(std::string_view AUF)
{
    // Unknown abbreviations come back as -1, so they are reported here by name rather than as an
    // invalid code.
    int cod = UFToCodUF(AUF);
    if (cod <= 0)
        throw EZOVaIBGEException("UF: " + std::string(AUF) + " inválida");
    ObterCidades(cod);
}

int TZOVaIBGE::UFToCodUF(std::string_view AUF)
{
    if (ListaUFs.Count() == 0)
        ObterUFs();
    return ListaUFs.UFToCodUF(AUF);
}

// BuscarPorCodigo, BuscarPorcUF and BuscarPorNome call this before checking their arguments, so
// when they throw, Cidades is empty and not left with the previous result.
void TZOVaIBGE::iniciarBusca()
{
    RespHTTP.Clear();
    Cidades.Clear();
}

// Reached only by searches that did not throw, including those that found nothing; the event is
// raised after Cidades is filled.
int TZOVaIBGE::fimBusca()
{
    if (OnBuscaEfetuada)
        OnBuscaEfetuada();
    return int(Cidades.Count());
}

int TZOVaIBGE::BuscarPorCodigo(int ACodMun)
{
    iniciarBusca();
    if (ACodMun == 0)
        throw EZOVaIBGEException("Código do Município deve ser informado");
    // The state is taken from the first two digits, 3550308 giving 35, so only that state is
    // loaded. A code whose prefix is no known state makes ObterCidades throw.
    ObterCidades(StrToIntDef(std::to_string(ACodMun).substr(0, 2), 0));
    int i = ListaCidades.Find(ACodMun, true);
    if (i >= 0)
        Cidades.New().Assign(ListaCidades[size_t(i)]);
    return fimBusca();
}

int TZOVaIBGE::BuscarPorcUF(int AcUF)
{
    iniciarBusca();
    ObterCidades(AcUF);
    // No municipality needs to have this exact code: for state 35 the search for 3500000 stops at
    // its first municipality. The list is in code order, so the state's entries are contiguous and
    // the loop ends at the first one of another state.
    int i = ListaCidades.Find(AcUF * 100000, false);
    for (size_t k = size_t(std::max(i, 0)); k < ListaCidades.Count() && ListaCidades[k].CodUF == AcUF; ++k)
        Cidades.New().Assign(ListaCidades[k]);
    return fimBusca();
}

int TZOVaIBGE::BuscarPorUF(std::string_view AUF)
{
    int cod = UFToCodUF(AUF);
    if (cod <= 0)
        throw EZOVaIBGEException("UF: " + std::string(AUF) + " inválida");
    return BuscarPorcUF(cod);
}

int TZOVaIBGE::BuscarPorNome(std::string_view ACidade, std::string_view AUF, bool Exata)
{
    iniciarBusca();
    if (Trim(ACidade).empty())
        throw EZOVaIBGEException("Nome do Município deve ser informado");
    int codUF = 0;
    if (!Trim(AUF).empty())
    {
        codUF = UFToCodUF(Trim(AUF));
        if (codUF <= 0)
            throw EZOVaIBGEException("UF " + std::string(AUF) + " não encontrada");
        ObterCidades(codUF);
    }
    else
        ObterCidades();
    const std::string k = chave(std::string(ACidade));
    // In key order all names that begin with k stand together, starting at the first key not below
    // k. That is why the loop can stop at the first mismatch instead of scanning the rest.
    int i = ListaCidades.FindPorChave(k, false);
    for (size_t n = size_t(std::max(i, 0)); n < ListaCidades.Count(); ++n)
    {
        const auto &c = ListaCidades[n];
        bool casa = Exata ? c.MunicipioIdx == k : c.MunicipioIdx.compare(0, k.size(), k) == 0;
        if (!casa)
            break;
        // Entries of other states are skipped and do not end the loop, because equal or similar
        // names from several states are interleaved in key order.
        if (codUF > 0 && c.CodUF != codUF)
            continue;
        Cidades.New().Assign(c);
        // An exact search within one state ends at its first match; without a state it goes on, as
        // the same name may exist in several.
        if (Exata && codUF > 0)
            break;
    }
    return fimBusca();
}

void TZOVaIBGE::ObterEstatisticasUF()
{
    ObterUFs();
    std::string ids;
    ListaUFs.SortByCodigo();
    for (const auto &uf : ListaUFs)
    {
        char cod[8];
        // Codes go into the path as two digits, each followed by a bar, the last one included.
        std::snprintf(cod, sizeof cod, "%02d", uf.CodUF);
        ids += std::string(cod) + "|";
    }
    lerEstatisticas(buscar("/api/v1/pesquisas/indicadores/48980|48985/resultados/" + ids, true), true);
}

void TZOVaIBGE::ObterEstatisticasCidadesUF(std::string_view AUF)
{
    int i = ListaUFs.FindUF(AUF);
    if (i < 0)
        return;
    ObterEstatisticasCidadesUF(ListaUFs[size_t(i)].CodUF);
}

void TZOVaIBGE::ObterEstatisticasCidadesUF(int ACodUF)
{
    ObterCidades(ACodUF);
    // No intermediate cache saving while the batches arrive.
    std::string guardado = CacheArquivo;
    CacheArquivo.clear();
    try
    {
        // The codes are gathered first so that they can be cut into requests of 25, which bounds
        // the length of each address: 60 municipalities make batches of 25, 25 and 10.
        std::vector<int> codigos;
        int i = ListaCidades.Find(ACodUF * 100000, false);
        for (size_t k = size_t(std::max(i, 0)); k < ListaCidades.Count() && ListaCidades[k].CodUF == ACodUF; ++k)
            codigos.push_back(ListaCidades[k].CodMunicipio);
        for (size_t ini = 0; ini < codigos.size(); ini += 25)
        {
            std::string lista;
            for (size_t k = ini; k < std::min(codigos.size(), ini + 25); ++k)
                lista += std::to_string(codigos[k]) + "|";
            lerEstatisticas(buscar("/api/v1/pesquisas/indicadores/29167|29171/resultados/" + lista, true), false);
        }
    }
    catch (...)
    {
        // The cache path must come back on failure as well, or later saves would skip the file.
        // Figures from batches already read stay in memory.
        CacheArquivo = guardado;
        throw;
    }
    CacheArquivo = guardado;
    SalvarCache();
}

void TZOVaIBGE::ObterEstatisticasCidade(int ACodMunicipio)
{
    ObterEstatisticasCidades(std::to_string(ACodMunicipio) + "|");
}

// The argument goes into the path as it is, so it must be a list of codes separated by bars. Only
// municipalities already in ListaCidades receive figures.
void TZOVaIBGE::ObterEstatisticasCidades(const std::string &ListaMunicipios)
{
    lerEstatisticas(buscar("/api/v1/pesquisas/indicadores/29167|29171/resultados/" + ListaMunicipios, true), false);
    SalvarCache();
}

// ----- cache ---------------------------------------------------------------------------------------------------

void TZOVaIBGE::SalvarCidades(TStringList &Lista)
{
    Lista.Clear();
    // Code order groups the municipalities by state, which lets one state line be written ahead of
    // each group, when the state changes.
    ListaCidades.SortByCodigo();
    int ufAtual = -1;
    for (const auto &c : ListaCidades)
    {
        if (c.CodUF != ufAtual)
        {
            ufAtual = c.CodUF;
            // A state gets a line only through its municipalities, so one with none loaded is left
            // out. CarregarCache depends on this when it marks each state it reads as loaded.
            int i = ListaUFs.Find(c.CodUF);
            if (i >= 0)
            {
                const auto &u = ListaUFs[size_t(i)];
                Lista.Add(std::to_string(u.CodUF) + "|" + u.UF + "|" + u.Nome + "|" + u.CodRegiao + "|" + u.Regiao +
                          "|" + areaTexto(u.Area) + "|" + std::to_string(u.Populacao));
            }
        }
        Lista.Add(std::to_string(c.CodMunicipio) + "|" + c.Municipio + "|" + std::to_string(c.CodUF) + "|" + c.UF +
                  "|" + areaTexto(c.Area) + "|" + std::to_string(c.Populacao));
    }
}

void TZOVaIBGE::SalvarCidades(std::ostream &Stream)
{
    TStringList l;
    SalvarCidades(l);
    Stream << UTF8ToCP1252(l.Text());
}

void TZOVaIBGE::SalvarCidades(const std::string &AFile, bool Overwrite)
{
    if (Trim(AFile).empty())
        throw EZOVaIBGEException("Nome do Arquivo não informado");
    if (!Overwrite && std::filesystem::exists(AFile))
        throw EZOVaIBGEException("Arquivo " + AFile + " já existente");
    TStringList l;
    SalvarCidades(l);
    if (!WriteStringToFile(AFile, UTF8ToCP1252(l.Text())))
        throw EZOVaIBGEException("Não foi possível gravar o arquivo " + AFile);
}

void TZOVaIBGE::SalvarCache()
{
    // With neither a file nor a handler there is nowhere to save, and the checks below, which
    // throw on empty lists, do not apply.
    if (CacheArquivo.empty() && !OnGravarCache)
        return;
    if (ListaUFs.Count() == 0)
        throw EZOVaIBGEException("Tabelas de UF não está na memória");
    if (ListaCidades.Count() == 0)
        throw EZOVaIBGEException("Tabelas de Cidades não está na memória");
    TStringList linhas;
    SalvarCidades(linhas);
    bool tratado = false;
    // The handler receives the finished lines and may set tratado to take over the saving;
    // otherwise the file is written too, if one is named.
    if (OnGravarCache)
        OnGravarCache(linhas, tratado);
    if (!tratado && !CacheArquivo.empty())
    {
        std::string arq = arquivoCache();
        if (!WriteStringToFile(arq, UTF8ToCP1252(linhas.Text())))
            throw EZOVaIBGEException("Não foi possível gravar o arquivo " + arq);
    }
}

void TZOVaIBGE::CarregarCache()
{
    // Set before anything is read, so a missing, expired or empty cache is not tried again on each
    // ObterUFs.
    fCacheLido = true;
    if (CacheArquivo.empty() && !OnLerCache)
        return;
    TStringList linhas;
    bool tratado = false;
    if (OnLerCache)
        OnLerCache(linhas, tratado);
    if (!tratado && !CacheArquivo.empty())
    {
        std::string arq = arquivoCache();
        std::error_code ec;
        if (!std::filesystem::exists(arq, ec))
            return;
        // Zero or a negative number means the file does not expire. With 30 days, a file older
        // than 720 hours is deleted and nothing is loaded. If its time can't be read, the file is
        // used.
        if (CacheDiasValidade > 0)
        {
            auto idade = std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(arq, ec);
            if (!ec && idade > std::chrono::hours(24) * CacheDiasValidade)
            {
                std::filesystem::remove(arq, ec);
                return;
            }
        }
        auto dados = LoadFileToString(arq);
        if (!dados)
            return;
        // SalvarCache writes CP1252, but a file in UTF-8 is accepted as well.
        linhas.setText(::IsUTF8(*dados) ? *dados : CP1252ToUTF8(*dados));
    }
    // The lists in memory are cleared only once there are lines to replace them.
    if (linhas.Count() == 0)
        return;
    ListaUFs.Clear();
    ListaCidades.Clear();
    ListaUFs.ForgetOrder();
    ListaCidades.ForgetOrder();
    auto numero = [](const std::string &s, int64_t &out) {
        if (!StrIsNumber(s))
            return false;
        out = StrToInt64Def(s, 0);
        return true;
    };
    for (const auto &l : linhas)
    {
        std::vector<std::string> f = Split(l, '|');
        int64_t a, b;
        char *end = nullptr;
        // The two kinds of line are told apart by the length of the first field: in "35|SP|..."
        // the bar is at position 2, in "3550308|..." at position 7.
        if (l.find('|') == 2)
        {
            // "Linha de UF inválida": skipped.
            if (f.size() != 7 || !numero(f[0], a) || !numero(f[6], b))
                continue;
            double area = std::strtod(f[5].c_str(), &end);
            // The whole field must be a number: an empty one leaves end at its start, and "12x"
            // leaves it at the "x".
            if (end == f[5].c_str() || *end)
                continue;
            auto &u = ListaUFs.New();
            u.CodUF = int(a);
            u.UF = f[1];
            u.Nome = f[2];
            u.CodRegiao = f[3];
            u.Regiao = f[4];
            u.Area = area;
            u.Populacao = b;
            // The file holds a state's line only together with its municipalities, so they need
            // not be fetched again.
            u.CidadesCarregadas = true;
        }
        else
        {
            // "Linha de Cidade inválida": skipped.
            int64_t uf;
            if (f.size() != 6 || !numero(f[0], a) || !numero(f[2], uf) || !numero(f[5], b))
                continue;
            double area = std::strtod(f[4].c_str(), &end);
            if (end == f[4].c_str() || *end)
                continue;
            auto &c = ListaCidades.New();
            c.CodMunicipio = int(a);
            c.Municipio = f[1];
            // The key is not stored in the file; it is built from the name under the current
            // setting of fIgnorarCaixaEAcentos.
            c.MunicipioIdx = chave(c.Municipio);
            c.CodUF = int(uf);
            c.UF = f[3];
            c.Area = area;
            c.Populacao = b;
        }
    }
}
