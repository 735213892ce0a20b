// ZOVaNFeIni.cpp - the INI exchange form: the in-memory INI, the field tables and the writer and reader over them.
#include "fiscal/nfe/ZOVaNFeIni.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFeMotor.h"

namespace
{
std::string minusculas(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool iguais(std::string_view a, std::string_view b) { return minusculas(a) == minusculas(b); }

std::string aparar(std::string_view s)
{
    size_t i = 0, f = s.size();
    while (i < f && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    while (f > i && std::isspace(static_cast<unsigned char>(s[f - 1])))
        --f;
    return std::string(s.substr(i, f - i));
}
} // namespace

// ----- the in-memory INI -----------------------------------------------------------------------------------------

void TZOVaIniFile::SetText(std::string_view texto)
{
    FSecoes.clear();
    std::istringstream in{std::string(texto)};
    std::string linha;
    while (std::getline(in, linha))
    {
        const std::string l = aparar(linha);
        if (l.empty() || l[0] == ';')
            continue;
        if (l.front() == '[' && l.back() == ']')
        {
            const std::string nome = aparar(l.substr(1, l.size() - 2));
            if (!achar(nome))
                FSecoes.push_back({nome, {}});
            continue;
        }
        const size_t igual = l.find('=');
        if (FSecoes.empty() || igual == std::string::npos)
            continue;
        WriteString(FSecoes.back().Nome, aparar(l.substr(0, igual)), aparar(l.substr(igual + 1)));
    }
}

const TZOVaIniFile::TSecao *TZOVaIniFile::achar(std::string_view secao) const
{
    for (const TSecao &s : FSecoes)
        if (iguais(s.Nome, secao))
            return &s;
    return nullptr;
}

bool TZOVaIniFile::SectionExists(std::string_view secao) const { return achar(secao) != nullptr; }

std::optional<std::string> TZOVaIniFile::Valor(std::string_view secao, std::string_view chave) const
{
    if (const TSecao *s = achar(secao))
        for (const auto &[k, v] : s->Chaves)
            if (iguais(k, chave))
                return v;
    return std::nullopt;
}

std::string TZOVaIniFile::ReadString(std::string_view secao, std::string_view chave, const std::string &padrao) const
{
    return Valor(secao, chave).value_or(padrao);
}

void TZOVaIniFile::WriteString(std::string_view secao, std::string_view chave, const std::string &valor)
{
    auto *s = const_cast<TSecao *>(achar(secao));
    if (!s)
    {
        FSecoes.push_back({std::string(secao), {}});
        s = &FSecoes.back();
    }
    for (auto &[k, v] : s->Chaves)
        if (iguais(k, chave))
        {
            v = valor;
            return;
        }
    s->Chaves.emplace_back(std::string(chave), valor);
}

std::vector<std::string> TZOVaIniFile::Linhas() const
{
    std::vector<std::string> r;
    for (const TSecao &s : FSecoes)
    {
        r.push_back("[" + s.Nome + "]");
        for (const auto &[k, v] : s.Chaves)
            r.push_back(k + "=" + v);
        r.emplace_back();
    }
    return r;
}

// ----- values ----------------------------------------------------------------------------------------------------

namespace
{
const std::string kFim = "FIM";

// Line breaks and a backslash before "x" are carried as \xNN so that a value stays on its line.
std::string escapar(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '\r' || c == '\n' || (c == '\\' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')))
        {
            char b[5];
            std::snprintf(b, sizeof b, "\\x%02X", static_cast<unsigned char>(c));
            r += b;
        }
        else
            r += c;
    }
    return r;
}

// Every \x and two hexadecimal digits becomes that character (codes from 0x80 as Latin-1, kept as UTF-8).
std::string desescapar(std::string_view s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 3 < s.size() + 0 && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) && std::isxdigit(static_cast<unsigned char>(s[i + 3])))
        {
            const int c = std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16);
            if (c < 0x80)
                r += char(c);
            else
            {
                r += char(0xC0 | (c >> 6));
                r += char(0x80 | (c & 0x3F));
            }
            i += 3;
        }
        else
            r += s[i];
    }
    return r;
}

std::optional<long long> lerInteiro(std::string_view v)
{
    const std::string s = aparar(v);
    if (s.empty())
        return std::nullopt;
    const bool hexa = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    char *fim = nullptr;
    const long long n = std::strtoll(s.c_str() + (hexa ? 2 : 0), &fim, hexa ? 16 : 10);
    if (*fim != '\0' || fim == s.c_str() + (hexa ? 2 : 0))
        return std::nullopt;
    return n;
}

// "," and "." are both the decimal separator; a second separator (a thousands mark) does not read.
std::optional<std::string> normalizarDecimal(std::string_view v)
{
    std::string s = aparar(v);
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty() || std::count(s.begin(), s.end(), '.') > 1)
        return std::nullopt;
    return s;
}

std::string semZerosFinais(std::string s)
{
    if (s.find(',') == std::string::npos)
        return s;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == ',')
        s.pop_back();
    return s;
}

std::string decimalTexto(Currency c) { return semZerosFinais(c.toText(4, ',')); }

std::string flutuanteTexto(double d)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.15g", d);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string dataHoraTexto(TDateTime d)
{
    if (TimeOf(d).value() == 0)
        return DateToStr(d);
    return DateTimeToStr(d);
}

std::optional<TDateTime> lerDataHora(std::string_view v)
{
    const std::string s = aparar(v);
    if (s.empty() || s == "0")
        return TDateTime();
    // Only the day/month/year form: a year-first text (the XML's) does not read.
    if (s.size() < 10 || !std::isdigit(static_cast<unsigned char>(s[0])) || s[2] == ':' ||
        (s[2] != '/' && s[2] != '-'))
        return std::nullopt;
    return TryStrToDateTime(s);
}

// The reading of one document: the INI, the alerts collected.
struct TLeitura
{
    const TZOVaIniFile &Ini;
    std::vector<std::string> &Alertas;

    void alerta(std::string_view secao, std::string_view chave, std::string_view valor, std::string_view motivo)
    {
        Alertas.push_back("Seção [" + std::string(secao) + "], chave \"" + std::string(chave) + "\": " +
                          std::string(motivo) + " \"" + std::string(valor) + "\"; usado o valor padrão.");
    }
    std::optional<std::string> valor(std::string_view secao, std::string_view chave) const
    {
        return Ini.Valor(secao, chave);
    }
    // The value of the first present key, "FIM" when none is.
    std::string primeiro(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        for (std::string_view c : chaves)
            if (auto v = valor(secao, c))
                return *v;
        return kFim;
    }
    // Presence test: the first present key holds a value other than empty or "FIM".
    bool tem(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        const std::string v = primeiro(secao, chaves);
        return !v.empty() && v != kFim;
    }
    bool algum(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        return std::any_of(chaves.begin(), chaves.end(), [&](std::string_view c) { return tem(secao, {c}); });
    }
    std::string escolher(std::string_view principal, std::string_view outra) const
    {
        return std::string(Ini.SectionExists(principal) ? principal : outra);
    }
};

// ----- field tables ----------------------------------------------------------------------------------------------

// One row: the key written ("" = not written), the keys read in order of precedence (none = not read), the
// reader's default as text (nullptr = the field keeps its value), and the conversions of the field's kind.
template <class T>
struct TCampo
{
    std::string_view Gravado;
    std::vector<std::string_view> Lidos;
    const char *Padrao = "";
    bool SoNaoVazio = false;   // an empty value counts as absent
    bool SoInteiro = false;    // a value that is no whole number counts as absent
    std::function<std::string(const T &)> Para;
    // false: the text is no value of the field's kind (the motive goes to the string)
    std::function<bool(T &, std::string_view, std::string &)> De;
};

using Chaves = std::initializer_list<std::string_view>;

template <class T>
struct C
{
    static TCampo<T> linha(std::string_view g, Chaves l, const char *padrao)
    {
        TCampo<T> c;
        c.Gravado = g;
        c.Lidos.assign(l.begin(), l.end());
        c.Padrao = padrao;
        return c;
    }
    static TCampo<T> texto(std::string T::*m, std::string_view g, Chaves l, const char *padrao = "")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m](const T &o) { return escapar(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &) {
            o.*m = desescapar(v);
            return true;
        };
        return c;
    }
    // Written under its own name and read from it alone.
    static TCampo<T> texto(std::string T::*m, std::string_view nome) { return texto(m, nome, {nome}); }
    static TCampo<T> textoSeNaoVazio(std::string T::*m, std::string_view g, Chaves l)
    {
        TCampo<T> c = texto(m, g, l, nullptr);
        c.SoNaoVazio = true;
        return c;
    }
    static TCampo<T> inteiro(int T::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.SoInteiro = true;
        c.Para = [m](const T &o) { return std::to_string(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto n = lerInteiro(v);
            if (!n)
                motivo = "número inteiro inválido";
            else
                o.*m = int(*n);
            return bool(n);
        };
        return c;
    }
    static TCampo<T> inteiro(int T::*m, std::string_view nome) { return inteiro(m, nome, {nome}); }
    static TCampo<T> decimal(Currency T::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m](const T &o) { return decimalTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto s = normalizarDecimal(v);
            const auto n = s ? Currency::tryFromText(*s) : std::nullopt;
            if (!n)
            {
                motivo = "número decimal inválido";
                return false;
            }
            o.*m = *n;
            return true;
        };
        return c;
    }
    static TCampo<T> decimal(Currency T::*m, std::string_view nome) { return decimal(m, nome, {nome}); }
    static TCampo<T> flutuante(double T::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m](const T &o) { return flutuanteTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto s = normalizarDecimal(v);
            char *fim = nullptr;
            const double d = s ? std::strtod(s->c_str(), &fim) : 0;
            if (!s || *fim != '\0' || !std::isfinite(d))
            {
                motivo = "número decimal inválido";
                return false;
            }
            o.*m = d;
            return true;
        };
        return c;
    }
    static TCampo<T> flutuante(double T::*m, std::string_view nome) { return flutuante(m, nome, {nome}); }
    // Written as a date (soData) or a date-time; read as a date-time.
    static TCampo<T> data(TDateTime T::*m, std::string_view g, Chaves l, bool soData = false)
    {
        TCampo<T> c = linha(g, l, "0");
        c.Para = [m, soData](const T &o) { return soData ? DateToStr(o.*m) : dataHoraTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto d = lerDataHora(v);
            if (!d)
                motivo = "data inválida (esperado dd/mm/aaaa hh:nn:ss)";
            else
                o.*m = *d;
            return bool(d);
        };
        return c;
    }
    static TCampo<T> data(TDateTime T::*m, std::string_view nome, bool soData = false)
    {
        return data(m, nome, {nome}, soData);
    }
    template <class E>
    static TCampo<T> codigo(E T::*m, std::string (*para)(E), E (*de)(bool &, std::string_view), std::string_view g,
                            Chaves l, const char *padrao)
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m, para](const T &o) { return para(o.*m); };
        c.De = [m, de](T &o, std::string_view v, std::string &motivo) {
            bool ok = false;
            o.*m = de(ok, aparar(v)); // a text that is no code gives the table's first member
            if (!ok)
                motivo = "código desconhecido";
            return ok;
        };
        return c;
    }
    template <class E>
    static TCampo<T> codigo(E T::*m, std::string (*para)(E), E (*de)(bool &, std::string_view),
                            std::string_view nome, const char *padrao)
    {
        return codigo(m, para, de, nome, {nome}, padrao);
    }
};

template <class T>
using Tabela = std::vector<TCampo<T>>;

template <class T>
void gravar(TZOVaIniFile &ini, std::string_view secao, const T &o, const Tabela<T> &t)
{
    for (const TCampo<T> &c : t)
        if (!c.Gravado.empty())
            ini.WriteString(secao, c.Gravado, c.Para(o));
}

template <class T>
void ler(TLeitura &l, std::string_view secao, T &o, const Tabela<T> &t)
{
    for (const TCampo<T> &c : t)
    {
        bool lido = false;
        for (std::string_view chave : c.Lidos)
        {
            const auto v = l.valor(secao, chave);
            if (!v || (c.SoNaoVazio && v->empty()) || (c.SoInteiro && !lerInteiro(*v)))
            {
                if (v && c.SoInteiro && !aparar(*v).empty() && !lerInteiro(*v))
                    l.alerta(secao, chave, *v, "número inteiro inválido");
                continue;
            }
            std::string motivo;
            lido = true;
            if (c.De(o, *v, motivo))
                break;
            if (!aparar(*v).empty())
                l.alerta(secao, chave, *v, motivo);
            lido = false;
            break;
        }
        if (!lido && c.Padrao && !c.Lidos.empty())
        {
            std::string motivo;
            c.De(o, c.Padrao, motivo);
        }
    }
}

std::string numero(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n % 1000);
    return b;
}

// ----- the sections' tables --------------------------------------------------------------------------------------

const Tabela<TIde> &tIde()
{
    using F = C<TIde>;
    static const Tabela<TIde> t = {
        F::inteiro(&TIde::cUF, "cUF", {}),
        F::inteiro(&TIde::cNF, "Codigo", {"Codigo", "cNF"}),
        F::texto(&TIde::natOp, "natOp", {"NaturezaOperacao", "natOp"}),
        F::codigo(&TIde::indPag, IndpagToStr, StrToIndpag, "indPag", {"FormaPag", "indPag"}, "0"),
        F::inteiro(&TIde::modelo, "Modelo", {"Modelo", "mod"}, "65"),
        F::inteiro(&TIde::serie, "Serie", {"Serie"}, "1"),
        F::inteiro(&TIde::nNF, "nNF", {"Numero", "nNF"}),
        F::data(&TIde::dEmi, "dEmi", {"Emissao", "dEmi", "dhEmi"}),
        F::data(&TIde::dSaiEnt, "dSaiEnt", {"Saida", "dSaiEnt", "dhSaiEnt"}),
        F::data(&TIde::hSaiEnt, "", {"hSaiEnt"}),
        F::codigo(&TIde::tpNF, tpNFToStr, StrToTpNF, "tpNF", {"Tipo", "tpNF"}, "1"),
        F::codigo(&TIde::idDest, DestinoOperacaoToStr, StrToDestinoOperacao, "idDest", "1"),
        F::inteiro(&TIde::cMunFG, "cMunFG", {}),
        F::codigo(&TIde::tpImp, TpImpToStr, StrToTpImp, "tpImp", "1"),
        F::codigo(&TIde::finNFe, FinNFeToStr, StrToFinNFe, "finNFe", {"Finalidade", "finNFe"}, "0"),
        F::codigo(&TIde::indFinal, ConsumidorFinalToStr, StrToConsumidorFinal, "indFinal", "0"),
        F::codigo(&TIde::indPres, PresencaCompradorToStr, StrToPresencaComprador, "indPres", "0"),
        F::codigo(&TIde::procEmi, procEmiToStr, StrToprocEmi, "procEmi", "0"),
        F::texto(&TIde::verProc, "verProc", {"verProc"}, "ZOVaNFe"),
        F::data(&TIde::dhCont, "dhCont", {"dhCont"}, true),
        F::texto(&TIde::xJust, "xJust"),
    };
    return t;
}

// The environment and the emission type default to the engine's settings; the writer writes them after tpImp.
Tabela<TIde> tIdeConf(const TConfIniNFe &conf)
{
    using F = C<TIde>;
    static std::string amb, emis;
    amb = TpAmbToStr(conf.Ambiente);
    emis = TpEmisToStr(conf.FormaEmissao);
    return {F::codigo(&TIde::tpAmb, TpAmbToStr, StrToTpAmb, "tpAmb", amb.c_str()),
            F::codigo(&TIde::tpEmis, TpEmisToStr, StrToTpEmis, "tpemis", {"tpEmis"}, emis.c_str())};
}

const Tabela<TEmit> &tEmit()
{
    using F = C<TEmit>;
    static const Tabela<TEmit> t = {
        F::texto(&TEmit::CNPJCPF, "CNPJCPF", {"CNPJ", "CNPJCPF"}), F::texto(&TEmit::xNome, "xNome", {"Razao", "xNome"}),
        F::texto(&TEmit::xFant, "xFant", {"Fantasia", "xFant"}),   F::texto(&TEmit::IE, "IE"),
        F::texto(&TEmit::IEST, "IEST"),                             F::texto(&TEmit::IM, "IM"),
        F::texto(&TEmit::CNAE, "CNAE"),
        F::codigo(&TEmit::CRT, CRTToStr, StrToCRT, "CRT", "3"),
    };
    return t;
}

// The address keys of the issuer and the recipient.
template <class T>
const Tabela<T> &tEndereco()
{
    using F = C<T>;
    static const Tabela<T> t = {
        F::texto(&T::xLgr, "xLgr", {"Logradouro", "xLgr"}),
        F::textoSeNaoVazio(&T::nro, "nro", {"Numero", "nro"}),
        F::textoSeNaoVazio(&T::xCpl, "xCpl", {"Complemento", "xCpl"}),
        F::texto(&T::xBairro, "xBairro", {"Bairro", "xBairro"}),
        F::inteiro(&T::cMun, "cMun", {"CidadeCod", "cMun"}),
        F::texto(&T::xMun, "xMun", {"Cidade", "xMun"}),
        F::texto(&T::UF, "UF"),
        F::inteiro(&T::CEP, "CEP"),
        F::inteiro(&T::cPais, "cPais", {"PaisCod", "cPais"}, "1058"),
        F::texto(&T::xPais, "xPais", {"Pais", "xPais"}, "BRASIL"),
        F::texto(&T::fone, "Fone"),
    };
    return t;
}

const Tabela<TAvulsa> &tAvulsa()
{
    using F = C<TAvulsa>;
    static const Tabela<TAvulsa> t = {
        F::texto(&TAvulsa::CNPJ, "CNPJ"),       F::texto(&TAvulsa::xOrgao, "xOrgao"),
        F::texto(&TAvulsa::matr, "matr"),       F::texto(&TAvulsa::xAgente, "xAgente"),
        F::texto(&TAvulsa::fone, "fone"),       F::texto(&TAvulsa::UF, "UF"),
        F::texto(&TAvulsa::nDAR, "nDAR"),       F::data(&TAvulsa::dEmi, "dEmi", true),
        F::decimal(&TAvulsa::vDAR, "vDAR"),     F::texto(&TAvulsa::repEmi, "repEmi"),
        F::data(&TAvulsa::dPag, "dPag", true),
    };
    return t;
}

const Tabela<TDest> &tDest()
{
    using F = C<TDest>;
    static const Tabela<TDest> t = {
        F::texto(&TDest::CNPJCPF, "CNPJCPF", {"CNPJ", "CNPJCPF", "CPF"}),
        F::texto(&TDest::xNome, "xNome", {"NomeRazao", "xNome"}),
        F::codigo(&TDest::indIEDest, indIEDestToStr, StrToindIEDest, "indIEDest", "1"),
        F::texto(&TDest::IE, "IE"),
        F::texto(&TDest::ISUF, "ISUF"),
        F::texto(&TDest::IM, "IM", {}),
        F::texto(&TDest::Email, "Email"),
    };
    return t;
}

// Pick-up and delivery: what the writer writes, then what only the reader reads.
template <class T>
const Tabela<T> &tLocal()
{
    using F = C<T>;
    static const Tabela<T> t = {
        F::texto(&T::xNome, "xNome"),  F::texto(&T::xLgr, "xLgr"), F::texto(&T::nro, "nro"),
        F::texto(&T::xCpl, "xCpl"),    F::texto(&T::xBairro, "xBairro"), F::inteiro(&T::cMun, "cMun"),
        F::texto(&T::xMun, "xMun"),    F::texto(&T::UF, "UF"),     F::inteiro(&T::CEP, "CEP"),
        F::inteiro(&T::cPais, "cPais", {"PaisCod", "cPais"}, "1058"),
        F::texto(&T::xPais, "xPais", {"Pais", "xPais"}, "BRASIL"),
        F::texto(&T::fone, "Fone"),    F::texto(&T::Email, "Email"), F::texto(&T::IE, "IE"),
    };
    return t;
}

const Tabela<TDetCollectionItem> &tDet()
{
    using F = C<TDetCollectionItem>;
    static const Tabela<TDetCollectionItem> t = {
        F::texto(&TDetCollectionItem::infAdProd, "infAdProd"),
        F::decimal(&TDetCollectionItem::pDevol, "pDevol"),
        F::decimal(&TDetCollectionItem::vIPIDevol, "vIPIDevol"),
    };
    return t;
}

const Tabela<TProd> &tProd()
{
    using F = C<TProd>;
    static const Tabela<TProd> t = {
        F::texto(&TProd::cProd, "cProd", {"Codigo", "cProd"}),
        F::textoSeNaoVazio(&TProd::cEAN, "cEAN", {"EAN", "cEAN"}),
        F::texto(&TProd::xProd, "xProd", {"Descricao", "xProd"}),
        F::texto(&TProd::NCM, "NCM"),
        F::texto(&TProd::CEST, "CEST"),
        F::codigo(&TProd::indEscala, IndEscalaToStr, StrToIndEscala, "indEscala", ""),
        F::texto(&TProd::CNPJFab, "CNPJFab"),
        F::texto(&TProd::cBenef, "cBenef"),
        F::texto(&TProd::EXTIPI, "EXTIPI"),
        F::texto(&TProd::CFOP, "CFOP"),
        F::texto(&TProd::uCom, "uCom", {"Unidade", "uCom"}),
        F::decimal(&TProd::qCom, "qCom", {"Quantidade", "qCom"}),
        F::flutuante(&TProd::vUnCom, "vUnCom", {"ValorUnitario", "vUnCom"}),
        F::decimal(&TProd::vProd, "vProd", {"ValorTotal", "vProd"}),
        F::textoSeNaoVazio(&TProd::cEANTrib, "cEANTrib", {"cEANTrib"}),
        F::texto(&TProd::uTrib, "uTrib", {"uTrib"}, nullptr),
        F::decimal(&TProd::qTrib, "qTrib", {"qTrib"}, nullptr),
        F::flutuante(&TProd::vUnTrib, "vUnTrib", {"vUnTrib"}, nullptr),
        F::decimal(&TProd::vFrete, "vFrete"),
        F::decimal(&TProd::vSeg, "vSeg"),
        F::decimal(&TProd::vDesc, "vDesc", {"ValorDesconto", "vDesc"}),
        F::decimal(&TProd::vOutro, "vOutro"),
        F::codigo(&TProd::IndTot, indTotToStr, StrToindTot, "IndTot", {"indTot"}, "1"),
        F::texto(&TProd::xPed, "xPed"),
        F::texto(&TProd::nItemPed, "nItemPed"),
        F::texto(&TProd::nFCI, "nFCI"),
        F::texto(&TProd::nRECOPI, "nRECOPI"),
    };
    return t;
}

const Tabela<TRastroCollectionItem> &tRastro()
{
    using F = C<TRastroCollectionItem>;
    static const Tabela<TRastroCollectionItem> t = {
        F::texto(&TRastroCollectionItem::nLote, "nLote"), F::decimal(&TRastroCollectionItem::qLote, "qLote"),
        F::data(&TRastroCollectionItem::dFab, "dFab"),    F::data(&TRastroCollectionItem::dVal, "dVal"),
        F::texto(&TRastroCollectionItem::cAgreg, "cAgreg"),
    };
    return t;
}

const Tabela<TDICollectionItem> &tDI()
{
    using F = C<TDICollectionItem>;
    using D = TDICollectionItem;
    static const Tabela<D> t = {
        F::texto(&D::nDi, "nDi", {"NumeroDI", "nDi"}),
        F::data(&D::dDi, "dDi", {"DataRegistroDI", "dDi"}, true),
        F::texto(&D::xLocDesemb, "xLocDesemb", {"LocalDesembaraco", "xLocDesemb"}),
        F::texto(&D::UFDesemb, "UFDesemb", {"UFDesembaraco", "UFDesemb"}),
        F::data(&D::dDesemb, "dDesemb", {"DataDesembaraco", "dDesemb"}, true),
        F::texto(&D::cExportador, "cExportador", {"CodigoExportador", "cExportador"}),
        F::codigo(&D::tpViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, "tpViaTransp", ""),
        F::decimal(&D::vAFRMM, "", {"vAFRMM"}),
        F::codigo(&D::tpIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, "tpIntermedio", ""),
        F::texto(&D::CNPJ, "", {"CNPJ"}),
        F::texto(&D::UFTerceiro, "", {"UFTerceiro"}),
    };
    return t;
}

const Tabela<TAdiCollectionItem> &tAdi()
{
    using F = C<TAdiCollectionItem>;
    using A = TAdiCollectionItem;
    static const Tabela<A> t = {
        F::inteiro(&A::nAdicao, "nAdicao", {"NumeroAdicao", "nAdicao"}),
        F::inteiro(&A::nSeqAdi, "nSeqAdi", {"nSeqAdi"}, nullptr),
        F::texto(&A::cFabricante, "cFabricante", {"CodigoFabricante", "cFabricante"}),
        F::decimal(&A::vDescDI, "vDescDI", {"DescontoADI", "vDescDI"}),
        F::texto(&A::nDraw, "nDraw"),
    };
    return t;
}

const Tabela<TdetExportCollectionItem> &tDetExport()
{
    using F = C<TdetExportCollectionItem>;
    using E = TdetExportCollectionItem;
    static const Tabela<E> t = {F::texto(&E::nDraw, "nDraw"), F::texto(&E::nRE, "nRe", {"nRE"}),
                                F::texto(&E::chNFe, "chNFe"), F::decimal(&E::qExport, "qExport")};
    return t;
}

const Tabela<TveicProd> &tVeiculo()
{
    using F = C<TveicProd>;
    using V = TveicProd;
    static const Tabela<V> t = {
        F::codigo(&V::tpOP, tpOPToStr, StrTotpOP, "tpOP", "0"),
        F::texto(&V::chassi, "Chassi"), F::texto(&V::cCor, "cCor"), F::texto(&V::xCor, "xCor"),
        F::texto(&V::pot, "pot"), F::texto(&V::Cilin, "Cilin", {"CM3", "Cilin"}), F::texto(&V::pesoL, "pesoL"),
        F::texto(&V::pesoB, "pesoB"), F::texto(&V::nSerie, "nSerie"), F::texto(&V::tpComb, "tpComb"),
        F::texto(&V::nMotor, "nMotor"), F::texto(&V::CMT, "CMT", {"CMKG", "CMT"}), F::texto(&V::dist, "dist"),
        F::inteiro(&V::anoMod, "anoMod"), F::inteiro(&V::anoFab, "anoFab"), F::texto(&V::tpPint, "tpPint"),
        F::inteiro(&V::tpVeic, "tpVeic"), F::inteiro(&V::espVeic, "espVeic"), F::texto(&V::VIN, "VIN"),
        F::codigo(&V::condVeic, condVeicToStr, StrTocondVeic, "condVeic", "1"),
        F::texto(&V::cMod, "cMod"), F::texto(&V::cCorDENATRAN, "cCorDENATRAN"), F::inteiro(&V::lota, "lota"),
        F::inteiro(&V::tpRest, "tpRest"),
    };
    return t;
}

// Medicines: from 4.00 the ANVISA code; below it the batch fields (which the reader cannot take back).
const Tabela<TmedCollectionItem> &tMed(bool v400)
{
    using F = C<TmedCollectionItem>;
    using M = TmedCollectionItem;
    static const Tabela<M> novo = {
        F::texto(&M::cProdANVISA, "cProdANVISA"), F::texto(&M::nLote, "", {"nLote"}),
        F::texto(&M::xMotivoIsencao, "xMotivoIsencao"), F::decimal(&M::qLote, "", {"qLote"}),
        F::data(&M::dFab, "", {"dFab"}), F::data(&M::dVal, "", {"dVal"}), F::decimal(&M::vPMC, "vPMC")};
    static const Tabela<M> antigo = {F::texto(&M::nLote, "nLote"), F::decimal(&M::qLote, "qLote"),
                                     F::data(&M::dFab, "dFab", true), F::data(&M::dVal, "dVal", true),
                                     F::decimal(&M::vPMC, "vPMC")};
    return v400 ? novo : antigo;
}

const Tabela<TarmaCollectionItem> &tArma()
{
    using F = C<TarmaCollectionItem>;
    using A = TarmaCollectionItem;
    static const Tabela<A> t = {F::codigo(&A::tpArma, tpArmaToStr, StrTotpArma, "tpArma", "0"),
                                F::texto(&A::nSerie, "nSerie"), F::texto(&A::nCano, "nCano"),
                                F::texto(&A::descr, "descr")};
    return t;
}

const Tabela<TComb> &tComb()
{
    using F = C<TComb>;
    static const Tabela<TComb> t = {
        F::inteiro(&TComb::cProdANP, "cProdANP"), F::decimal(&TComb::pMixGN, "pMixGN"),
        F::texto(&TComb::descANP, "descANP"),     F::decimal(&TComb::pGLP, "pGLP"),
        F::decimal(&TComb::pGNn, "pGNn"),         F::decimal(&TComb::pGNi, "pGNi"),
        F::decimal(&TComb::vPart, "vPart"),       F::texto(&TComb::CODIF, "CODIF"),
        F::decimal(&TComb::qTemp, "qTemp"),       F::texto(&TComb::UFcons, "UFCons"),
    };
    return t;
}

const Tabela<TCIDE> &tCIDE()
{
    using F = C<TCIDE>;
    static const Tabela<TCIDE> t = {F::decimal(&TCIDE::qBCProd, "qBCprod"), F::decimal(&TCIDE::vAliqProd, "vAliqProd"),
                                    F::decimal(&TCIDE::vCIDE, "vCIDE")};
    return t;
}

const Tabela<Tencerrante> &tEncerrante()
{
    using F = C<Tencerrante>;
    static const Tabela<Tencerrante> t = {
        F::inteiro(&Tencerrante::nBico, "nBico"), F::inteiro(&Tencerrante::nBomba, "nBomba"),
        F::inteiro(&Tencerrante::nTanque, "nTanque"), F::decimal(&Tencerrante::vEncIni, "vEncIni"),
        F::decimal(&Tencerrante::vEncFin, "vEncFin")};
    return t;
}

const Tabela<TICMSComb> &tICMSComb()
{
    using F = C<TICMSComb>;
    static const Tabela<TICMSComb> t = {
        F::decimal(&TICMSComb::vBCICMS, "vBCICMS"), F::decimal(&TICMSComb::vICMS, "vICMS"),
        F::decimal(&TICMSComb::vBCICMSST, "vBCICMSST"), F::decimal(&TICMSComb::vICMSST, "vICMSST")};
    return t;
}

const Tabela<TICMSInter> &tICMSInter()
{
    using F = C<TICMSInter>;
    static const Tabela<TICMSInter> t = {F::decimal(&TICMSInter::vBCICMSSTDest, "vBCICMSSTDest"),
                                         F::decimal(&TICMSInter::vICMSSTDest, "vICMSSTDest")};
    return t;
}

const Tabela<TICMSCons> &tICMSCons()
{
    using F = C<TICMSCons>;
    static const Tabela<TICMSCons> t = {F::decimal(&TICMSCons::vBCICMSSTCons, "vBCICMSSTCons"),
                                        F::decimal(&TICMSCons::vICMSSTCons, "vICMSSTCons"),
                                        F::texto(&TICMSCons::UFcons, "UFcons")};
    return t;
}

const Tabela<TICMS> &tICMS()
{
    using F = C<TICMS>;
    using I = TICMS;
    static const Tabela<I> t = {
        F::codigo(&I::orig, OrigToStr, StrToOrig, "orig", {"Origem", "orig"}, "0"),
        F::codigo(&I::CST, CSTICMSToStr, StrToCSTICMS, "CST", "00"),
        F::codigo(&I::CSOSN, CSOSNIcmsToStr, StrToCSOSNIcms, "CSOSN", ""),
        F::codigo(&I::modBC, modBCToStr, StrTomodBC, "modBC", {"Modalidade", "modBC"}, "0"),
        F::decimal(&I::pRedBC, "pRedBC", {"PercentualReducao", "pRedBC"}),
        F::decimal(&I::vBC, "vBC", {"ValorBase", "vBC"}),
        F::decimal(&I::pICMS, "pICMS", {"Aliquota", "pICMS"}),
        F::decimal(&I::vICMS, "vICMS", {"Valor", "vICMS"}),
        F::decimal(&I::vBCFCP, "vBCFCP", {"ValorBaseFCP", "vBCFCP"}),
        F::decimal(&I::pFCP, "pFCP", {"PercentualFCP", "pFCP"}),
        F::decimal(&I::vFCP, "vFCP", {"ValorFCP", "vFCP"}),
        F::codigo(&I::modBCST, modBCSTToStr, StrTomodBCST, "modBCST", {"ModalidadeST", "modBCST"}, "0"),
        F::decimal(&I::pMVAST, "pMVAST", {"PercentualMargemST", "pMVAST"}),
        F::decimal(&I::pRedBCST, "pRedBCST", {"PercentualReducaoST", "pRedBCST"}),
        F::decimal(&I::vBCST, "vBCST", {"ValorBaseST", "vBCST"}),
        F::decimal(&I::pICMSST, "pICMSST", {"AliquotaST", "pICMSST"}),
        F::decimal(&I::vICMSST, "vICMSST", {"ValorST", "vICMSST"}),
        F::decimal(&I::vBCFCPST, "vBCFCPST", {"ValorBaseFCPST", "vBCFCPST"}),
        F::decimal(&I::pFCPST, "pFCPST", {"PercentualFCPST", "pFCPST"}),
        F::decimal(&I::vFCPST, "vFCPST", {"ValorFCPST", "vFCPST"}),
        F::texto(&I::UFST, "UFST"),
        F::decimal(&I::pBCOp, "pBCOp"),
        F::decimal(&I::vBCSTRet, "vBCSTRet"),
        F::decimal(&I::pST, "pST"),
        F::decimal(&I::vICMSSTRet, "vICMSSTRet"),
        F::decimal(&I::vBCFCPSTRet, "vBCFCPSTRet", {"ValorBaseFCPSTRes", "vBCFCPSTRet"}),
        F::decimal(&I::pFCPSTRet, "pFCPSTRet", {"PercentualFCPSTRet", "pFCPSTRet"}),
        F::decimal(&I::vFCPSTRet, "vFCPSTRet", {"ValorFCPSTRet", "vFCPSTRet"}),
        F::codigo(&I::motDesICMS, motDesICMSToStr, StrTomotDesICMS, "motDesICMS", "0"),
        F::decimal(&I::pCredSN, "pCredSN"),
        F::decimal(&I::vCredICMSSN, "vCredICMSSN"),
        F::decimal(&I::vBCSTDest, "vBCSTDest"),
        F::decimal(&I::vICMSSTDest, "vICMSSTDest"),
        F::decimal(&I::vICMSDeson, "vICMSDeson"),
        F::decimal(&I::vICMSOp, "vICMSOp"),
        F::decimal(&I::pDif, "pDif"),
        F::decimal(&I::vICMSDif, "vICMSDif"),
        F::decimal(&I::pRedBCEfet, "pRedBCEfet"),
        F::decimal(&I::vBCEfet, "vBCEfet"),
        F::decimal(&I::pICMSEfet, "pICMSEfet"),
        F::decimal(&I::vICMSEfet, "vICMSEfet"),
        F::decimal(&I::vICMSSubstituto, "vICMSSubstituto"),
    };
    return t;
}

const Tabela<TICMSUFDest> &tICMSUFDest()
{
    using F = C<TICMSUFDest>;
    using U = TICMSUFDest;
    static const Tabela<U> t = {
        F::decimal(&U::vBCUFDest, "vBCUFDest"),   F::decimal(&U::vBCFCPUFDest, "vBCFCPUFDest"),
        F::decimal(&U::pICMSUFDest, "pICMSUFDest"), F::decimal(&U::pICMSInter, "pICMSInter"),
        F::decimal(&U::pICMSInterPart, "pICMSInterPart"), F::decimal(&U::vICMSUFDest, "vICMSUFDest"),
        F::decimal(&U::vICMSUFRemet, "vICMSUFRemet"), F::decimal(&U::pFCPUFDest, "pFCPUFDest"),
        F::decimal(&U::vFCPUFDest, "vFCPUFDest")};
    return t;
}

// IPI without its CST (read first and alone).
const Tabela<TIPI> &tIPI()
{
    using F = C<TIPI>;
    using P = TIPI;
    static const Tabela<P> t = {
        F::texto(&P::cEnq, "cEnq", {"CodigoEnquadramento", "cEnq"}),
        F::texto(&P::clEnq, "clEnq", {"ClasseEnquadramento", "clEnq"}),
        F::texto(&P::CNPJProd, "CNPJProd", {"CNPJProdutor", "CNPJProd"}),
        F::texto(&P::cSelo, "cSelo", {"CodigoSeloIPI", "cSelo"}),
        F::inteiro(&P::qSelo, "qSelo", {"QuantidadeSelos", "qSelo"}),
        F::decimal(&P::vBC, "vBC", {"ValorBase", "vBC"}),
        F::decimal(&P::qUnid, "qUnid", {"Quantidade", "qUnid"}),
        F::decimal(&P::vUnid, "vUnid", {"ValorUnidade", "vUnid"}),
        F::decimal(&P::pIPI, "pIPI", {"Aliquota", "pIPI"}),
        F::decimal(&P::vIPI, "vIPI", {"Valor", "vIPI"}),
    };
    return t;
}

const Tabela<TII> &tII()
{
    using F = C<TII>;
    static const Tabela<TII> t = {F::decimal(&TII::vBc, "vBc", {"ValorBase", "vBC"}),
                                  F::decimal(&TII::vDespAdu, "vDespAdu", {"ValorDespAduaneiras", "vDespAdu"}),
                                  F::decimal(&TII::vII, "vII", {"ValorII", "vII"}),
                                  F::decimal(&TII::vIOF, "vIOF", {"ValorIOF", "vIOF"})};
    return t;
}

// PIS and COFINS share their layout: the written keys depend on the CST (tax on the base, on the quantity, both).
template <class T>
struct TContribuicao
{
    Tabela<T> Base, Quantidade, Todos;
};

template <class T>
TContribuicao<T> contribuicao(Currency T::*aliquota, Currency T::*valor, std::string_view pNome,
                              std::string_view vNome)
{
    using F = C<T>;
    const auto vBC = F::decimal(&T::vBC, "vBC", {"ValorBase", "vBC"});
    const auto p = F::decimal(aliquota, pNome, {"Aliquota", pNome});
    const auto q = F::decimal(&T::qBCProd, "qBCProd", {"Quantidade", "qBCProd"});
    const auto a = F::decimal(&T::vAliqProd, "vAliqProd", {"ValorAliquota", "vAliqProd"});
    const auto v = F::decimal(valor, vNome, {"Valor", vNome});
    return {{vBC, p, v}, {q, a, v}, {vBC, p, q, a, v}};
}

const TContribuicao<TPIS> &tPIS()
{
    static const auto t = contribuicao<TPIS>(&TPIS::pPIS, &TPIS::vPIS, "pPIS", "vPIS");
    return t;
}
const TContribuicao<TCOFINS> &tCOFINS()
{
    static const auto t = contribuicao<TCOFINS>(&TCOFINS::pCOFINS, &TCOFINS::vCOFINS, "pCOFINS", "vCOFINS");
    return t;
}

const Tabela<TPISST> &tPISST()
{
    using F = C<TPISST>;
    using P = TPISST;
    static const Tabela<P> t = {F::decimal(&P::vBc, "vBc", {"ValorBase", "vBC"}),
                                F::decimal(&P::pPis, "pPis", {"AliquotaPerc", "pPis"}),
                                F::decimal(&P::qBCProd, "qBCProd", {"Quantidade", "qBCProd"}),
                                F::decimal(&P::vAliqProd, "vAliqProd", {"AliquotaValor", "vAliqProd"}),
                                F::decimal(&P::vPIS, "vPIS", {"ValorPISST", "vPIS"})};
    return t;
}

const Tabela<TCOFINSST> &tCOFINSST()
{
    using F = C<TCOFINSST>;
    using P = TCOFINSST;
    static const Tabela<P> t = {F::decimal(&P::vBC, "vBC", {"ValorBase", "vBC"}),
                                F::decimal(&P::pCOFINS, "pCOFINS", {"AliquotaPerc", "pCOFINS"}),
                                F::decimal(&P::qBCProd, "qBCProd", {"Quantidade", "qBCProd"}),
                                F::decimal(&P::vAliqProd, "vAliqProd", {"AliquotaValor", "vAliqProd"}),
                                F::decimal(&P::vCOFINS, "vCOFINS", {"ValorCOFINSST", "vCOFINS"})};
    return t;
}

const Tabela<TISSQN> &tISSQN()
{
    using F = C<TISSQN>;
    using S = TISSQN;
    static const Tabela<S> t = {
        F::decimal(&S::vBC, "vBC", {"ValorBase", "vBC"}),
        F::decimal(&S::vAliq, "vAliq", {"Aliquota", "vAliq"}),
        F::decimal(&S::vISSQN, "vISSQN", {"ValorISSQN", "vISSQN"}),
        F::inteiro(&S::cMunFG, "cMunFG", {"MunicipioFatoGerador", "cMunFG"}),
        F::texto(&S::cListServ, "cListServ", {"CodigoServico", "cListServ"}),
        F::codigo(&S::cSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, "cSitTrib", ""),
        F::decimal(&S::vDeducao, "vDeducao", {"ValorDeducao", "vDeducao"}),
        F::decimal(&S::vOutro, "vOutro", {"ValorOutro", "vOutro"}),
        F::decimal(&S::vDescIncond, "vDescIncond", {"ValorDescontoIncondicional", "vDescIncond"}),
        F::decimal(&S::vDescCond, "vDescCond", {"vDescontoCondicional", "vDescCond"}),
        F::decimal(&S::vISSRet, "vISSRet", {"ValorISSRetido", "vISSRet"}),
        F::codigo(&S::indISS, indISSToStr, StrToindISS, "indISS", ""),
        F::texto(&S::cServico, "cServico"),
        F::inteiro(&S::cMun, "cMun"),
        F::inteiro(&S::cPais, "cPais", {"cPais"}, "1058"),
        F::texto(&S::nProcesso, "nProcesso"),
        F::codigo(&S::indIncentivo, indIncentivoToStr, StrToindIncentivo, "indIncentivo", ""),
    };
    return t;
}

const Tabela<TICMSTot> &tTotal()
{
    using F = C<TICMSTot>;
    using T = TICMSTot;
    static const Tabela<T> t = {
        F::decimal(&T::vBC, "vBC", {"BaseICMS", "vBC"}),
        F::decimal(&T::vICMS, "vICMS", {"ValorICMS", "vICMS"}),
        F::decimal(&T::vICMSDeson, "vICMSDeson"),
        F::decimal(&T::vFCP, "vFCP", {"ValorFCP", "vFCP"}),
        F::decimal(&T::vICMSUFDest, "vICMSUFDest"),
        F::decimal(&T::vICMSUFRemet, "vICMSUFRemet"),
        F::decimal(&T::vFCPUFDest, "vFCPUFDest"),
        F::decimal(&T::vBCST, "vBCST", {"BaseICMSSubstituicao", "vBCST"}),
        F::decimal(&T::vST, "vST", {"ValorICMSSubstituicao", "vST"}),
        F::decimal(&T::vFCPST, "vFCPST", {"ValorFCPST", "vFCPST"}),
        F::decimal(&T::vFCPSTRet, "vFCPSTRet", {"ValorFCPSTRet", "vFCPSTRet"}),
        F::decimal(&T::vProd, "vProd", {"ValorProduto", "vProd"}),
        F::decimal(&T::vFrete, "vFrete", {"ValorFrete", "vFrete"}),
        F::decimal(&T::vSeg, "vSeg", {"ValorSeguro", "vSeg"}),
        F::decimal(&T::vDesc, "vDesc", {"ValorDesconto", "vDesc"}),
        F::decimal(&T::vII, "vII", {"ValorII", "vII"}),
        F::decimal(&T::vIPI, "vIPI", {"ValorIPI", "vIPI"}),
        F::decimal(&T::vIPIDevol, "vIPIDevol", {"ValorIPIDevol", "vIPIDevol"}),
        F::decimal(&T::vPIS, "vPIS", {"ValorPIS", "vPIS"}),
        F::decimal(&T::vCOFINS, "vCOFINS", {"ValorCOFINS", "vCOFINS"}),
        F::decimal(&T::vOutro, "vOutro", {"ValorOutrasDespesas", "vOutro"}),
        F::decimal(&T::vNF, "vNF", {"ValorNota", "vNF"}),
        F::decimal(&T::vTotTrib, "vTotTrib"),
    };
    return t;
}

const Tabela<TISSQNtot> &tISSQNtot()
{
    using F = C<TISSQNtot>;
    using T = TISSQNtot;
    static const Tabela<T> t = {
        F::decimal(&T::vServ, "vServ"),         F::decimal(&T::vBC, "vBC"),
        F::decimal(&T::vISS, "vISS"),           F::decimal(&T::vPIS, "vPIS"),
        F::decimal(&T::vCOFINS, "vCOFINS"),     F::data(&T::dCompet, "dCompet"),
        F::decimal(&T::vDeducao, "vDeducao"),   F::decimal(&T::vOutro, "vOutro"),
        F::decimal(&T::vDescIncond, "vDescIncond"), F::decimal(&T::vDescCond, "vDescCond"),
        F::decimal(&T::vISSRet, "vISSRet"),
        F::codigo(&T::cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN, "cRegTrib", "1"),
    };
    return t;
}

// The service totals that an older [Total] key gives; it wins over the [ISSQNtot] key. Read only.
const Tabela<TISSQNtot> &tISSQNtotEmTotal()
{
    using F = C<TISSQNtot>;
    using T = TISSQNtot;
    static const Tabela<T> t = {
        F::decimal(&T::vServ, "", {"ValorServicos"}, nullptr), F::decimal(&T::vBC, "", {"ValorBaseISS"}, nullptr),
        F::decimal(&T::vISS, "", {"ValorISSQN"}, nullptr), F::decimal(&T::vPIS, "", {"ValorPISISS"}, nullptr),
        F::decimal(&T::vCOFINS, "", {"ValorCONFINSISS"}, nullptr)};
    return t;
}

const Tabela<TretTrib> &tRetTrib()
{
    using F = C<TretTrib>;
    using T = TretTrib;
    static const Tabela<T> t = {F::decimal(&T::vRetPIS, "vRetPIS"), F::decimal(&T::vRetCOFINS, "vRetCOFINS"),
                                F::decimal(&T::vRetCSLL, "vRetCSLL"), F::decimal(&T::vBCIRRF, "vBCIRRF"),
                                F::decimal(&T::vIRRF, "vIRRF"),     F::decimal(&T::vBCRetPrev, "vBCRetPrev"),
                                F::decimal(&T::vRetPrev, "vRetPrev")};
    return t;
}

const Tabela<TTransp> &tTransp()
{
    using F = C<TTransp>;
    static const Tabela<TTransp> t = {
        F::codigo(&TTransp::modFrete, modFreteToStr, StrTomodFrete, "modFrete", {"FretePorConta", "modFrete"}, "0")};
    return t;
}
const Tabela<TTransp> &tTranspFim()
{
    using F = C<TTransp>;
    static const Tabela<TTransp> t = {F::texto(&TTransp::vagao, "vagao"), F::texto(&TTransp::balsa, "balsa")};
    return t;
}

const Tabela<TTransporta> &tTransporta()
{
    using F = C<TTransporta>;
    using T = TTransporta;
    static const Tabela<T> t = {F::texto(&T::CNPJCPF, "CNPJCPF"), F::texto(&T::xNome, "xNome", {"NomeRazao", "xNome"}),
                                F::texto(&T::IE, "IE"), F::texto(&T::xEnder, "xEnder", {"Endereco", "xEnder"}),
                                F::texto(&T::xMun, "xMun", {"Cidade", "xMun"}), F::texto(&T::UF, "UF")};
    return t;
}

const Tabela<TretTransp> &tRetTransp()
{
    using F = C<TretTransp>;
    using T = TretTransp;
    static const Tabela<T> t = {F::decimal(&T::vServ, "vServ", {"ValorServico", "vServ"}),
                                F::decimal(&T::vBCRet, "vBCRet", {"ValorBase", "vBCRet"}),
                                F::decimal(&T::pICMSRet, "pICMSRet", {"Aliquota", "pICMSRet"}),
                                F::decimal(&T::vICMSRet, "vICMSRet", {"Valor", "vICMSRet"}),
                                F::texto(&T::CFOP, "CFOP"),
                                F::inteiro(&T::cMunFG, "cMunFG", {"CidadeCod", "cMunFG"})};
    return t;
}

const Tabela<TveicTransp> &tVeicTransp()
{
    using F = C<TveicTransp>;
    static const Tabela<TveicTransp> t = {F::texto(&TveicTransp::placa, "Placa"),
                                          F::texto(&TveicTransp::UF, "UFPlaca"),
                                          F::texto(&TveicTransp::RNTC, "RNTC")};
    return t;
}

const Tabela<TreboqueCollectionItem> &tReboque()
{
    using F = C<TreboqueCollectionItem>;
    using R = TreboqueCollectionItem;
    static const Tabela<R> t = {F::texto(&R::placa, "placa"), F::texto(&R::UF, "UF"), F::texto(&R::RNTC, "RNTC")};
    return t;
}

const Tabela<TVolCollectionItem> &tVol()
{
    using F = C<TVolCollectionItem>;
    using V = TVolCollectionItem;
    static const Tabela<V> t = {F::inteiro(&V::qVol, "qVol", {"Quantidade", "qVol"}),
                                F::texto(&V::esp, "esp", {"Especie", "esp"}), F::texto(&V::marca, "marca", {"Marca"}),
                                F::texto(&V::nVol, "nVol", {"Numeracao", "nVol"}),
                                F::decimal(&V::pesoL, "pesoL", {"PesoLiquido", "pesoL"}),
                                F::decimal(&V::pesoB, "pesoB", {"PesoBruto", "pesoB"})};
    return t;
}

const Tabela<TFat> &tFat()
{
    using F = C<TFat>;
    static const Tabela<TFat> t = {F::texto(&TFat::nFat, "nFat", {"Numero", "nFat"}),
                                   F::decimal(&TFat::vOrig, "vOrig", {"ValorOriginal", "vOrig"}),
                                   F::decimal(&TFat::vDesc, "vDesc", {"ValorDesconto", "vDesc"}),
                                   F::decimal(&TFat::vLiq, "vLiq", {"ValorLiquido", "vLiq"})};
    return t;
}

const Tabela<TDupCollectionItem> &tDup()
{
    using F = C<TDupCollectionItem>;
    using D = TDupCollectionItem;
    static const Tabela<D> t = {F::texto(&D::nDup, "nDup", {"Numero", "nDup"}),
                                F::data(&D::dVenc, "dVenc", {"DataVencimento", "dVenc"}, true),
                                F::decimal(&D::vDup, "vDup", {"Valor", "vDup"})};
    return t;
}

const Tabela<TpagCollectionItem> &tPag()
{
    using F = C<TpagCollectionItem>;
    using P = TpagCollectionItem;
    static const Tabela<P> t = {
        F::codigo(&P::tPag, FormaPagamentoToStr, StrToFormaPagamento, "tPag", {"tpag"}, "01"),
        F::decimal(&P::vPag, "vPag"),
        F::codigo(&P::indPag, IndpagToStr, StrToIndpag, "indPag", ""),
        F::codigo(&P::tpIntegra, tpIntegraToStr, StrTotpIntegra, "tpIntegra", ""),
        F::texto(&P::CNPJ, "CNPJ"),
        F::codigo(&P::tBand, BandeiraCartaoToStr, StrToBandeiraCartao, "tBand", "99"),
        F::texto(&P::cAut, "cAut"),
    };
    return t;
}

const Tabela<TInfAdic> &tInfAdic()
{
    using F = C<TInfAdic>;
    static const Tabela<TInfAdic> t = {F::texto(&TInfAdic::infAdFisco, "infAdFisco", {"Fisco", "infAdFisco"}),
                                       F::texto(&TInfAdic::infCpl, "infCpl", {"Complemento", "infCpl"})};
    return t;
}

template <class T>
const Tabela<T> &tObservacao()
{
    using F = C<T>;
    static const Tabela<T> t = {F::texto(&T::xCampo, "xCampo", {"Campo", "xCampo"}),
                                F::texto(&T::xTexto, "xTexto", {"Texto", "xTexto"})};
    return t;
}

const Tabela<TprocRefCollectionItem> &tProcRef()
{
    using F = C<TprocRefCollectionItem>;
    using P = TprocRefCollectionItem;
    static const Tabela<P> t = {F::texto(&P::nProc, "nProc"),
                                F::codigo(&P::indProc, indProcToStr, StrToindProc, "indProc", "0")};
    return t;
}

const Tabela<TExporta> &tExporta()
{
    using F = C<TExporta>;
    using E = TExporta;
    static const Tabela<E> t = {F::texto(&E::UFembarq, "UFembarq"), F::texto(&E::xLocEmbarq, "xLocEmbarq"),
                                F::texto(&E::UFSaidaPais, "UFSaidaPais"), F::texto(&E::xLocExporta, "xLocExporta"),
                                F::texto(&E::xLocDespacho, "xLocDespacho")};
    return t;
}

const Tabela<TCompra> &tCompra()
{
    using F = C<TCompra>;
    static const Tabela<TCompra> t = {F::texto(&TCompra::xNEmp, "xNEmp"), F::texto(&TCompra::xPed, "xPed"),
                                      F::texto(&TCompra::xCont, "xCont")};
    return t;
}

const Tabela<TCana> &tCana()
{
    using F = C<TCana>;
    static const Tabela<TCana> t = {
        F::texto(&TCana::safra, "safra"),         F::texto(&TCana::ref, "ref"),
        F::flutuante(&TCana::qTotMes, "qTotMes"), F::flutuante(&TCana::qTotAnt, "qTotAnt"),
        F::flutuante(&TCana::qTotGer, "qTotGer"), F::decimal(&TCana::vFor, "vFor"),
        F::decimal(&TCana::vTotDed, "vTotDed"),   F::decimal(&TCana::vLiqFor, "vLiqFor")};
    return t;
}

const Tabela<TForDiaCollectionItem> &tForDia()
{
    using F = C<TForDiaCollectionItem>;
    static const Tabela<TForDiaCollectionItem> t = {F::inteiro(&TForDiaCollectionItem::dia, "dia"),
                                                    F::decimal(&TForDiaCollectionItem::qtde, "qtde")};
    return t;
}

const Tabela<TDeducCollectionItem> &tDeduc()
{
    using F = C<TDeducCollectionItem>;
    static const Tabela<TDeducCollectionItem> t = {F::texto(&TDeducCollectionItem::xDed, "xDed"),
                                                   F::decimal(&TDeducCollectionItem::vDed, "vDed")};
    return t;
}

const Tabela<TProcNFe> &tProcNFe()
{
    using F = C<TProcNFe>;
    using P = TProcNFe;
    static const Tabela<P> t = {F::codigo(&P::tpAmb, TpAmbToStr, StrToTpAmb, "tpAmb", {}, ""),
                                F::texto(&P::verAplic, "verAplic", {}), F::texto(&P::chNFe, "chNFe", {}),
                                F::data(&P::dhRecbto, "dhRecbto", {}), F::texto(&P::nProt, "nProt", {}),
                                F::texto(&P::digVal, "digVal", {}),   F::inteiro(&P::cStat, "cStat", {}),
                                F::texto(&P::xMotivo, "xMotivo", {})};
    return t;
}

const Tabela<TinfRespTec> &tRespTec()
{
    using F = C<TinfRespTec>;
    using R = TinfRespTec;
    static const Tabela<R> t = {F::texto(&R::CNPJ, "CNPJ"), F::texto(&R::xContato, "xContato"),
                                F::texto(&R::email, "email"), F::texto(&R::fone, "fone")};
    return t;
}
} // namespace
