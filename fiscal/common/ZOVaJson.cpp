// ZOVaJson.cpp - the JSON reader.
#include "fiscal/common/ZOVaJson.h"

#include <cctype>

const Json *Json::operator[](std::string_view nome) const
{
    if (tipo != Objeto)
        return nullptr;
    for (const auto &[n, v] : membros)
        if (n == nome)
            return &v;
    return nullptr;
}

namespace
{

// The reader descends once per nested array or object. A deeper text than any service answers is
// refused before the descent can exhaust the stack; the tree it builds, freed the same way, stays as shallow.
class LeitorJson
{
public:
    static constexpr int kProfundidadeMaxima = 64;

    explicit LeitorJson(std::string_view t) : s(t) {}

    Json ler()
    {
        Json v = valor();
        espacos();
        if (p != s.size())
            erro();
        return v;
    }

private:
    [[noreturn]] void erro() { throw EZOVaJsonException("Texto JSON inválido na posição " + std::to_string(p)); }
    void espacos()
    {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\r' || s[p] == '\n'))
            ++p;
    }
    bool literal(std::string_view w)
    {
        if (s.substr(p, w.size()) != w)
            return false;
        p += w.size();
        return true;
    }
    void utf8(std::string &out, unsigned cp)
    {
        if (cp < 0x80)
            out += char(cp);
        else if (cp < 0x800)
            out += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            out += {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
        else
            out += {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)), char(0x80 | ((cp >> 6) & 0x3F)),
                    char(0x80 | (cp & 0x3F))};
    }
    unsigned hex4()
    {
        if (p + 4 > s.size())
            erro();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i)
        {
            char c = s[p++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                erro();
        }
        return v;
    }
    std::string cadeia()
    {
        ++p; // opening quote
        std::string out;
        while (true)
        {
            if (p >= s.size())
                erro();
            char c = s[p++];
            if (c == '"')
                return out;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (p >= s.size())
                erro();
            char e = s[p++];
            switch (e)
            {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
            {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && literal("\\u"))
                {
                    unsigned lo = hex4();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                utf8(out, cp);
                break;
            }
            default: erro();
            }
        }
    }
    Json valor()
    {
        espacos();
        if (p >= s.size())
            erro();
        Json v;
        char c = s[p];
        if (c == '{' || c == '[')
        {
            if (profundidade == kProfundidadeMaxima)
                erro();
            ++profundidade;
            v = conteiner(c);
            --profundidade;
            return v;
        }
        if (c == '"')
        {
            v.tipo = Json::Texto;
            v.texto = cadeia();
            return v;
        }
        if (literal("true") || literal("false"))
        {
            v.tipo = Json::Logico;
            v.logico = s[p - 1] == 'e' && s[p - 2] == 'u';
            return v;
        }
        if (literal("null"))
            return v;
        size_t ini = p;
        while (p < s.size() && (std::isdigit((unsigned char)s[p]) || s[p] == '-' || s[p] == '+' || s[p] == '.' ||
                                s[p] == 'e' || s[p] == 'E'))
            ++p;
        if (p == ini)
            erro();
        v.tipo = Json::Numero;
        v.texto = std::string(s.substr(ini, p - ini));
        return v;
    }
    // An object or an array, from its opening bracket `c` at p.
    Json conteiner(char c)
    {
        Json v;
        if (c == '{')
        {
            v.tipo = Json::Objeto;
            ++p;
            espacos();
            if (p < s.size() && s[p] == '}')
            {
                ++p;
                return v;
            }
            while (true)
            {
                espacos();
                if (p >= s.size() || s[p] != '"')
                    erro();
                std::string nome = cadeia();
                espacos();
                if (p >= s.size() || s[p++] != ':')
                    erro();
                v.membros.push_back({nome, valor()});
                espacos();
                if (p < s.size() && s[p] == ',')
                {
                    ++p;
                    continue;
                }
                if (p < s.size() && s[p] == '}')
                {
                    ++p;
                    return v;
                }
                erro();
            }
        }
        v.tipo = Json::Lista;
        ++p;
        espacos();
        if (p < s.size() && s[p] == ']')
        {
            ++p;
            return v;
        }
        while (true)
        {
            v.itens.push_back(valor());
            espacos();
            if (p < s.size() && s[p] == ',')
            {
                ++p;
                continue;
            }
            if (p < s.size() && s[p] == ']')
            {
                ++p;
                return v;
            }
            erro();
        }
    }

    std::string_view s;
    size_t p = 0;
    int profundidade = 0; // containers open at p
};

} // namespace

Json LerJson(std::string_view texto)
{
    return LeitorJson(texto).ler();
}
