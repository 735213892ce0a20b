// CnabVerificador.cpp - structural checker of CNAB remittance files and independent barcode checks.
#include "testing/CnabVerificador.h"

#include <algorithm>
#include <string_view>

namespace
{

std::string Campo(const std::string &l, size_t de, size_t ate) // 1-based, inclusive
{
    return de - 1 < l.size() ? l.substr(de - 1, ate - de + 1) : std::string();
}

long Num(const std::string &s)
{
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(s);
}

std::string N(long v, int w)
{
    std::string s = std::to_string(v);
    return std::string(w > int(s.size()) ? w - s.size() : 0, '0') + s;
}

// Record types of the banks whose layouts the checker knows: CNAB 400 details (a type is the first character, or
// the first two where the bank uses two; "2" is a message record that belongs to the detail before it) and the
// CNAB 240 segments a title may have. A bank not listed is checked against FEBRABAN's segments only.
struct TTiposBanco
{
    const char *banco;
    std::vector<std::string> detalhes400; // empty: not checked
    const char *segmentos240;
};
const std::vector<TTiposBanco> &Tipos()
{
    static const std::vector<TTiposBanco> k = {
        {"104", {"1", "7", "2"}, "PQRS"},            // Caixa: type 7 for agreements of more than six digits
        {"033", {"1", "2"}, "PQRS"},                 // Santander
        {"041", {"1"}, "PQR"},                       // Banrisul
        {"756", {"1", "2"}, "PQRS"},                 // Sicoob, and Bradesco for SICOOB with its message "2"
        {"021", {"1"}, "PQRSY"},                     // Banestes: one detail per title
        {"341", {"1", "2", "5", "61", "62"}, "PQR"}, // Itaú: fine, guarantor, direct mail "61" and its "62"
        {"389", {"1"}, "PQRSY"},                     // Banco Mercantil
        {"748", {"1", "5E", "6", "7"}, "PQR"},       // Sicredi: messages "5E", guarantor, second discount
        {"003", {}, "PQR"},                          // Banco da Amazônia
        {"320", {"1", "2"}, "PQRSY"},                // Bic through Bradesco: two details per title
        {"047", {"1"}, "PQR"},                       // Banese
        {"745", {}, "PQ"},                           // Citibank
        {"707", {"1", "4"}, "PQRSY"},                // Daycoval: NF-e references "4" after the detail
        {"422", {"1"}, "PQR"},                       // Safra: one detail per title
        {"399", {"1"}, ""},                          // HSBC: one detail per title, no CNAB 240 remittance
        {"004", {"1"}, ""},                          // Banco do Nordeste: one detail per title, no CNAB 240
        {"099", {"1", "2"}, "PQR"},                  // Uniprime: a message record "2" after a detail
        {"084", {"1", "2"}, "PQR"},                  // Uniprime Norte PR, as Uniprime
        {"091", {"1", "2"}, "PQR"},                  // Unicred RS: segment R only with a fine
        {"136", {"1"}, "PQR"},                       // Unicred ES: no message record
        {"643", {"1", "20", "5", "4"}, ""},          // Pine: messages "20", guarantor "5", NF-e references "4"
        {"085", {"7", "5"}, "PQR"},                  // Cecred: details "7" and their fine record "5"
        {"097", {"1", "7", "5"}, "PQR"},             // CrediSIS: "1" or "7" by the agreement, each with its "5"
        {"246", {}, "PQR"},                          // ABC Brasil: its CNAB 400 files name the correspondent, 033
    };
    return k;
}

const TTiposBanco &TiposDoBanco(const std::string &banco)
{
    static const TTiposBanco kFebraban{"", {}, "PQRSY"};
    for (const TTiposBanco &t : Tipos())
        if (banco == t.banco)
            return t;
    return kFebraban;
}

void Verificar400(const std::vector<std::string> &l, std::vector<std::string> &e)
{
    const TTiposBanco &tipos = TiposDoBanco(Campo(l.front(), 77, 79));
    const auto ehDetalhe = [&](const std::string &r) {
        return std::any_of(tipos.detalhes400.begin(), tipos.detalhes400.end(),
                           [&](const std::string &t) { return r.compare(0, t.size(), t) == 0; });
    };
    if (!tipos.detalhes400.empty())
        for (size_t i = 1; i + 1 < l.size(); ++i)
        {
            const std::string onde = ", registro " + std::to_string(i + 1);
            if (!ehDetalhe(l[i]))
            {
                size_t largura = 1; // as wide as the bank's widest type
                for (const std::string &t : tipos.detalhes400)
                    largura = std::max(largura, t.size());
                e.push_back("CNAB 400: registro do tipo '" + l[i].substr(0, largura) + "' fora do layout do banco " +
                            Campo(l.front(), 77, 79) + onde);
            }
            else if (l[i][0] == '2' && (i == 1 || !ehDetalhe(l[i - 1])))
                e.push_back("CNAB 400: registro de mensagem sem detalhe antes" + onde);
        }

    if (Campo(l.front(), 1, 9) != "01REMESSA")
        e.push_back("CNAB 400: o primeiro registro não é um header de remessa");
    if (l.back()[0] != '9')
        e.push_back("CNAB 400: o último registro não é o trailer");
    for (size_t i = 0; i < l.size(); ++i)
    {
        if (Num(Campo(l[i], 395, 400)) != long(i + 1))
            e.push_back("CNAB 400: sequência " + Campo(l[i], 395, 400) + " no registro " + std::to_string(i + 1));
        if (i > 0 && i + 1 < l.size() && (l[i][0] == '0' || l[i][0] == '9'))
            e.push_back("CNAB 400: header ou trailer no meio do arquivo, registro " + std::to_string(i + 1));
    }
}

void Verificar240(const std::vector<std::string> &l, std::vector<std::string> &e)
{
    const std::string banco = Campo(l.front(), 1, 3);
    const auto tipo = [](const std::string &r) { return r[7]; };
    if (tipo(l.front()) != '0' || Campo(l.front(), 4, 7) != "0000")
        e.push_back("CNAB 240: o primeiro registro não é o header de arquivo");
    if (tipo(l.back()) != '9' || Campo(l.back(), 4, 7) != "9999")
        e.push_back("CNAB 240: o último registro não é o trailer de arquivo");
    long lotes = 0, registrosLote = 0, sequencia = 0;
    std::string lote;
    const std::string segmentos = TiposDoBanco(banco).segmentos240;
    char anterior = 0; // the segment before, 0 at the start of a batch
    for (size_t i = 0; i < l.size(); ++i)
    {
        const std::string &r = l[i];
        const std::string onde = " no registro " + std::to_string(i + 1);
        if (Campo(r, 1, 3) != banco)
            e.push_back("CNAB 240: banco diferente" + onde);
        switch (tipo(r))
        {
        case '0': break;
        case '1':
            ++lotes;
            lote = Campo(r, 4, 7);
            registrosLote = 1;
            sequencia = 0;
            anterior = 0;
            if (Num(lote) != lotes)
                e.push_back("CNAB 240: número de lote " + lote + onde);
            break;
        case '3':
            ++registrosLote;
            if (Campo(r, 4, 7) != lote)
                e.push_back("CNAB 240: detalhe fora do lote" + onde);
            if (Num(Campo(r, 9, 13)) != ++sequencia)
                e.push_back("CNAB 240: sequência " + Campo(r, 9, 13) + " no lote, esperado " + N(sequencia, 5) + onde);
            if (const char s = r[13]; segmentos.find(s) == std::string::npos)
                e.push_back(std::string("CNAB 240: segmento '") + s + "' fora do layout do banco " + banco + onde);
            else if (s != 'P' && (anterior == 0 || s <= anterior))
                e.push_back(std::string("CNAB 240: segmento ") + s + " fora de ordem (título sem segmento P antes)" +
                            onde);
            anterior = r[13];
            break;
        case '5':
            ++registrosLote;
            if (Num(Campo(r, 18, 23)) != registrosLote)
                e.push_back("CNAB 240: trailer de lote conta " + Campo(r, 18, 23) + ", o lote tem " +
                            N(registrosLote, 6));
            break;
        case '9':
            if (Num(Campo(r, 18, 23)) != lotes)
                e.push_back("CNAB 240: trailer de arquivo conta " + Campo(r, 18, 23) + " lotes");
            if (Num(Campo(r, 24, 29)) != long(l.size()))
                e.push_back("CNAB 240: trailer de arquivo conta " + Campo(r, 24, 29) + " registros, o arquivo tem " +
                            N(long(l.size()), 6));
            break;
        default: e.push_back(std::string("CNAB 240: tipo de registro '") + tipo(r) + "'" + onde);
        }
    }
}

// BRB: a header "DCB001075" of 39 positions counting the titles plus one (34-39), details "01"
// with the bank at 151-153 and no sequence, the CNAB 400 trailer numbered by its line.
void VerificarBRB(const std::vector<std::string> &l, std::vector<std::string> &e)
{
    if (Num(Campo(l.front(), 34, 39)) != long(l.size()) - 1)
        e.push_back("BRB: o header conta " + Campo(l.front(), 34, 39) + " e o arquivo tem " +
                    std::to_string(l.size() - 2) + " títulos");
    for (size_t i = 1; i + 1 < l.size(); ++i)
        if (Campo(l[i], 1, 2) != "01" || Campo(l[i], 151, 153) != "070")
            e.push_back("BRB: registro " + std::to_string(i + 1) + " não é um detalhe do banco 070");
    if (l.size() < 2 || l.back()[0] != '9' || Num(Campo(l.back(), 395, 400)) != long(l.size()))
        e.push_back("BRB: o último registro não é o trailer numerado");
}

} // namespace

std::string Registro(size_t largura, const std::map<size_t, std::string> &campos)
{
    std::string r(largura, ' ');
    for (const auto &[pos, valor] : campos)
        r.replace(pos - 1, valor.size(), valor);
    return r.substr(0, largura);
}

std::vector<std::string> LinhasCnab(const std::string &bytes)
{
    std::vector<std::string> linhas;
    size_t i = 0;
    while (i < bytes.size())
    {
        const size_t f = bytes.find("\r\n", i);
        if (f == std::string::npos)
        {
            linhas.push_back(bytes.substr(i));
            break;
        }
        linhas.push_back(bytes.substr(i, f - i));
        i = f + 2;
    }
    return linhas;
}

std::vector<std::string> VerificarRemessa(const std::string &bytes)
{
    std::vector<std::string> e;
    if (bytes.empty())
        return {"arquivo vazio"};
    if (!bytes.ends_with("\r\n"))
        e.push_back("o último registro não termina em CR LF");
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            e.push_back("CR sem LF na posição " + std::to_string(i));
        else if (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            e.push_back("LF sem CR na posição " + std::to_string(i));
        else if ((c < 32 && c != '\r' && c != '\n') || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
                 c == 0x9D)
            e.push_back("byte " + std::to_string(c) + " fora do Windows-1252 imprimível na posição " +
                        std::to_string(i));
        else if (c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size() &&
                 (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80)
            e.push_back("sequência UTF-8 na posição " + std::to_string(i));
    }
    const std::vector<std::string> l = LinhasCnab(bytes);
    // BRB's header has 39 positions, its other records 400.
    const bool brb = l.front().starts_with("DCB001075");
    const size_t largura = brb ? 400 : l.front().size();
    if (brb && l.front().size() != 39)
        e.push_back("BRB: o header tem " + std::to_string(l.front().size()) + " posições; o layout dá 39");
    if (largura != 240 && largura != 400)
        return e.push_back("largura " + std::to_string(largura) + " não é CNAB"), e;
    for (size_t i = brb ? 1 : 0; i < l.size(); ++i)
        if (l[i].size() != largura)
            e.push_back("registro " + std::to_string(i + 1) + " com " + std::to_string(l[i].size()) + " posições");
    if (!e.empty())
        return e;
    if (brb)
        VerificarBRB(l, e);
    else if (largura == 400)
        Verificar400(l, e);
    else
        Verificar240(l, e);
    return e;
}

std::vector<std::string> VerificarCodigoBarras(const std::string &cb, const std::string &linha)
{
    std::vector<std::string> e;
    if (cb.size() != 44 || cb.find_first_not_of("0123456789") != std::string::npos)
        return {"código de barras não tem 44 dígitos: " + cb};
    // FEBRABAN: modulo 11, weights 2..9 from the right over the other 43 digits; 0, 10 and 11 become 1.
    const std::string d43 = cb.substr(0, 4) + cb.substr(5);
    int soma = 0, peso = 2;
    for (auto it = d43.rbegin(); it != d43.rend(); ++it)
    {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    if (dv == 0 || dv >= 10)
        dv = 1;
    if (cb[4] - '0' != dv)
        e.push_back("dígito do código de barras " + std::string(1, cb[4]) + ", esperado " + std::to_string(dv));
    // Digitable line: fields of 9, 10 and 10 digits, each with a modulo-10 digit (weights 2, 1 from the right).
    const auto mod10 = [](const std::string &d) {
        int s = 0;
        bool dois = true;
        for (auto it = d.rbegin(); it != d.rend(); ++it, dois = !dois)
        {
            int p = (*it - '0') * (dois ? 2 : 1);
            s += p / 10 + p % 10;
        }
        return (10 - s % 10) % 10;
    };
    const std::string f1 = cb.substr(0, 4) + cb.substr(19, 5), f2 = cb.substr(24, 10), f3 = cb.substr(34, 10);
    const std::string esperado = f1.substr(0, 5) + "." + f1.substr(5) + std::to_string(mod10(f1)) + " " +
                                 f2.substr(0, 5) + "." + f2.substr(5) + std::to_string(mod10(f2)) + " " +
                                 f3.substr(0, 5) + "." + f3.substr(5) + std::to_string(mod10(f3)) + " " +
                                 cb.substr(4, 1) + " " + cb.substr(5, 14);
    if (linha != esperado)
        e.push_back("linha digitável " + linha + ", esperado " + esperado);
    return e;
}

std::vector<std::string> VerificarCodigoBarras(const std::string &cb, const std::string &linha, int banco,
                                               std::chrono::year_month_day vencimento)
{
    std::vector<std::string> e = VerificarCodigoBarras(cb, linha);
    if (cb.size() != 44)
        return e;
    if (cb.substr(0, 3) != N(banco, 3))
        e.push_back("banco " + cb.substr(0, 3) + ", esperado " + N(banco, 3));
    if (cb[3] != '9')
        e.push_back(std::string("moeda ") + cb[3] + ", esperado 9");
    // FEBRABAN: factor 1000 on 2000-07-03 counts days after 1997-10-07 and, past 9999 (2025-02-21), restarts
    // at 1000.
    long fator = 0;
    if (vencimento.ok())
    {
        using namespace std::chrono;
        const long d = (sys_days(vencimento) - sys_days(1997y / October / 7)).count();
        fator = d <= 9999 ? std::max(d, 0L) : 1000 + (d - 10000) % 9000;
    }
    if (cb.substr(5, 4) != N(fator, 4))
        e.push_back("fator de vencimento " + cb.substr(5, 4) + ", esperado " + N(fator, 4));
    return e;
}

std::optional<TCodigoBarrasLido> LerCodigoBarras(const std::string &cb, std::chrono::year_month_day hoje)
{
    using namespace std::chrono;
    if (cb.size() != 44 || cb.find_first_not_of("0123456789") != std::string::npos || !hoje.ok())
        return std::nullopt;
    TCodigoBarrasLido r{std::stoi(cb.substr(0, 3)), year_month_day{}, std::stoll(cb.substr(9, 10))};
    const long fator = std::stol(cb.substr(5, 4));
    if (fator == 0)
        return r;
    if (fator < 1000)
        return std::nullopt;
    // Candidates 9000 days apart from the first use of the factor (1000 on 2000-07-03).
    const sys_days base = sys_days(2000y / July / 3) + days(fator - 1000);
    const sys_days ref = sys_days(hoje);
    for (long ciclo = -2; ciclo <= 4; ++ciclo)
    {
        const sys_days d = base + days(9000 * ciclo);
        const long dif = (d - ref).count();
        if (dif >= -3000 && dif <= 5500)
        {
            r.vencimento = year_month_day(d);
            return r;
        }
    }
    return std::nullopt;
}
