// GrafiasXml.h - the spellings of one XML document that mean the same tree (blanks in end tags, single quotes,
// attribute order, comments holding end tags, processing instructions, CDATA, character references, a namespace
// declared again, an empty element with its end tag or without, BOM, CRLF, UTF-16), and those that no reader may
// take (a DOCTYPE with an internal entity, nested entities of 10^9 expansions, a lone '&'), each to be refused at
// once. The readers' tables read each and compare.
#pragma once

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace grafias
{
struct TGrafia
{
    std::string nome;
    std::string texto;
};

// The text between tags, each run changed by `f` (markup untouched).
template <class F>
std::string NosTextos(const std::string &xml, F f)
{
    std::string r;
    size_t p = 0;
    while (p < xml.size())
    {
        const size_t lt = xml.find('<', p);
        const std::string texto = xml.substr(p, lt == std::string::npos ? std::string::npos : lt - p);
        r += texto.find_first_not_of(" \t\r\n") == std::string::npos ? texto : f(texto);
        if (lt == std::string::npos)
            break;
        const size_t gt = xml.find('>', lt);
        r += xml.substr(lt, gt == std::string::npos ? std::string::npos : gt + 1 - lt);
        p = gt == std::string::npos ? xml.size() : gt + 1;
    }
    return r;
}

inline std::string EmUTF16(const std::string &utf8)
{
    std::string t = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned u = c;
        size_t n = 1;
        if (c >= 0xE0 && i + 2 < utf8.size())
        {
            u = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        }
        else if (c >= 0xC0 && i + 1 < utf8.size())
        {
            u = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        t += static_cast<char>(u & 0xFF);
        t += static_cast<char>(u >> 8);
        i += n;
    }
    return t;
}

// The document without its declaration, and the declaration.
inline std::pair<std::string, std::string> Declaracao(const std::string &xml)
{
    if (xml.rfind("<?xml", 0) != 0)
        return {"", xml};
    const size_t f = xml.find("?>") + 2;
    return {xml.substr(0, f), xml.substr(f)};
}

// Every spelling of the document that keeps its tree; the document itself first.
inline std::vector<TGrafia> Iguais(const std::string &xml)
{
    // Named copies: a lambda may not capture a structured binding (clang).
    const auto partes = Declaracao(xml);
    const std::string decl = partes.first, corpo = partes.second;
    const std::smatch raiz = [&] {
        std::smatch m;
        std::regex_search(corpo, m, std::regex("<([A-Za-z_][\\w:.-]*)([^>]*)>"));
        return m;
    }();
    const std::string nomeRaiz = raiz[1];
    std::vector<TGrafia> r{{"original", xml}};
    r.push_back({"brancos nas marcas de fim", std::regex_replace(xml, std::regex("</([\\w:.-]+)>"), "</$1 \n>")});
    r.push_back(
        {"aspas simples", decl + std::regex_replace(corpo, std::regex("(\\s[\\w:.-]+)=\"([^\"']*)\""), "$1 = '$2'")});
    r.push_back(
        {"ordem dos atributos",
         decl + std::regex_replace(corpo, std::regex("<([\\w:.-]+) ([\\w:.-]+=\"[^\"]*\") ([\\w:.-]+=\"[^\"]*\")"),
                                   "<$1 $3 $2")});
    r.push_back({"comentários", decl + std::regex_replace(corpo, std::regex("</([\\w:.-]+)>"),
                                                          "<!-- </$1> --></$1><!--</" + nomeRaiz + ">-->")});
    r.push_back({"instruções de processamento",
                 decl + "<?kivo </" + nomeRaiz + ">?>" +
                     std::regex_replace(corpo, std::regex("</([\\w:.-]+)>"), "<?kivo </$1>?></$1>")});
    r.push_back({"CDATA", decl + NosTextos(corpo, [](const std::string &t) {
                              return t.find('&') == std::string::npos ? "<![CDATA[" + t + "]]>" : t;
                          })});
    r.push_back({"referências de caracteres", decl + NosTextos(corpo, [](const std::string &t) {
                                                  std::string s;
                                                  for (const char c : t)
                                                      s += c == '1'   ? std::string("&#49;")
                                                           : c == 'A' ? std::string("&#x41;")
                                                                      : std::string(1, c);
                                                  return s;
                                              })});
    // The same binding declared on every element: the tree stays.
    r.push_back(
        {"espaço de nomes declarado de novo",
         decl + std::regex_replace(corpo, std::regex("<([A-Za-z_][\\w:.-]*)([ />])"), "<$1 xmlns:k=\"urn:kivo\"$2")});
    const std::string comFim = std::regex_replace(corpo, std::regex("<([\\w:.-]+)([^<>]*[^/<>])?/>"), "<$1$2></$1>");
    r.push_back(
        {"elementos vazios com e sem fim",
         decl + (comFim != corpo ? comFim
                                 : std::regex_replace(corpo, std::regex("<([\\w:.-]+)([^<>]*)></\\1>"), "<$1$2/>"))});
    r.push_back({"BOM", "\xEF\xBB\xBF" + xml});
    r.push_back(
        {"CRLF", decl + "\r\n" + std::regex_replace(corpo, std::regex("(</[\\w:.-]+>)(<[\\w])"), "$1\r\n$2") + "\r\n"});
    r.push_back({"UTF-16",
                 EmUTF16(std::regex_replace(decl, std::regex("encoding=\"[^\"]*\""), "encoding=\"UTF-16\"") + corpo)});
    return r;
}

// The top element's name and a DOCTYPE of nine levels of ten nested entities (10^9 expansions of the last); the
// text refers to the first level where it wants the expansion.
inline std::string RisadasAninhadas(const std::string &raiz)
{
    std::string d = "<!DOCTYPE " + raiz + " [<!ENTITY r0 \"ha\">";
    for (int n = 1; n <= 9; ++n)
    {
        d += "<!ENTITY r" + std::to_string(n) + " \"";
        for (int i = 0; i < 10; ++i)
            d += "&r" + std::to_string(n - 1) + ";";
        d += "\">";
    }
    return d + "]>";
}

// The milliseconds the call takes: a reader refuses hostile text at once (well within 100 ms), never after it
// has expanded or walked it.
template <class F>
long long Milissegundos(F &&f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
}

// Spellings no reader may take.
inline std::vector<TGrafia> Recusadas(const std::string &xml)
{
    const auto [decl, corpo] = Declaracao(xml);
    const size_t gt = corpo.find('>');
    const size_t fim = corpo.find("</");
    const std::string raiz = corpo.substr(1, corpo.find_first_of(" >/", 1) - 1);
    return {
        {"DOCTYPE com entidade interna",
         decl + "<!DOCTYPE " + raiz + " [<!ENTITY e \"E79\">]>" + corpo.substr(0, fim) + "&e;" + corpo.substr(fim)},
        {"entidades aninhadas", decl + RisadasAninhadas(raiz) + corpo.substr(0, fim) + "&r9;" + corpo.substr(fim)},
        {"& solto", decl + corpo.substr(0, gt + 1) + " & " + corpo.substr(gt + 1)},
    };
}
} // namespace grafias
