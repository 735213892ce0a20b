// pcnAuxiliar.cpp - states, access key, coded-field checks and XML text filtering of the fiscal engines.
#include "fiscal/common/pcnAuxiliar.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"

namespace
{

constexpr std::string_view kCodigos =
    ".12.27.16.13.29.23.53.32.52.21.51.50.31.15.25.41.26.22.33.24.43.11.14.42.35.28.17.90.91.";
constexpr std::string_view kSiglas =
    ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.DF.DF.";
constexpr std::string_view kSiglasEX =
    ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.";

// Country codes of the Banco Central's table accepted as they stand (seven of them break the check digit rule).
constexpr int kPaises[] = {
    132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,  809,
    817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198, 1279, 1457, 1414,
    1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902,
    1937, 1961, 1988, 1953, 1996, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 2534,
    2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504,
    3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913,
    3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525,
    4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4936, 930,  4995, 4901, 5053, 4944, 4952,
    4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800,
    5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858,
    6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955, 7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544, 7595,
    7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311,
    8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653,
};

// Items of the federal service list (LC 116/2003, with the items added by LC 157/2016 and LC 183/2021) without the
// point: 101 is item 1.01.
constexpr std::string_view kCListServ =
    "|101|102|103|104|105|106|107|108|201|302|303|304|305|401|402|403|404|405|406|407|408|409|410|411|412|413|414|415|"
    "416|417|418|419|420|421|422|423|501|502|503|504|505|506|507|508|509|601|602|603|604|605|701|702|703|704|705|706|"
    "707|708|709|710|711|712|713|716|717|718|719|720|721|722|801|802|901|902|903|1001|1002|1003|1004|1005|1006|1007|"
    "1008|1009|1010|1101|1102|1103|1104|1201|1202|1203|1204|1205|1206|1207|1208|1209|1210|1211|1212|1213|1214|1215|"
    "1216|1217|1302|1303|1304|1305|1401|1402|1403|1404|1405|1406|1407|1408|1409|1410|1411|1412|1413|1501|1502|1503|"
    "1504|1505|1506|1507|1508|1509|1510|1511|1512|1513|1514|1515|1516|1517|1518|1601|1701|1702|1703|1704|1705|1706|"
    "1708|1709|1710|1711|1712|1713|1714|1715|1716|1717|1718|1719|1720|1721|1722|1723|1724|1801|1901|2001|2002|2003|"
    "2101|2201|2301|2401|2501|2502|2503|2504|2601|2701|2801|2901|3001|3101|3201|3301|3401|3501|3601|3701|3801|3901|"
    "4001|109|606|1105|1414|1602|1725|2505|";

// Municipalities created after the IBGE check-digit rule, accepted as they stand.
constexpr std::string_view kMunicipios = "|2201919|2202251|2201988|2611533|3117836|3152131|4305871|5203939|5203962|";

// Access-key characters: digits, and the letters an alphanumeric CNPJ brings into positions 7-20.
std::string chaveLimpa(std::string_view chave)
{
    std::string out;
    for (char c : chave)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            out += c;
        else if (c >= 'a' && c <= 'z')
            out += char(c - 32);
    return out;
}

int toIntDef(std::string_view s)
{
    return StrIsNumber(s) ? StrToIntDef(s, 0) : 0;
}

} // namespace

// ----- states --------------------------------------------------------------------------------------------------

std::string CodigoParaUF(int codigo)
{
    size_t p = kCodigos.find("." + std::to_string(codigo) + ".");
    if (p == std::string_view::npos || !ValidarCodigoUF(codigo))
        return {};
    return std::string(kSiglas.substr(p + 1, 2));
}

int UFparaCodigo(std::string_view UF)
{
    if (UF.size() != 2 || UF == "EX" || !ValidarUF(UF))
        return 0;
    size_t p = kSiglas.find("." + std::string(UF) + ".");
    if (p == std::string_view::npos)
        return 0;
    return StrToIntDef(kCodigos.substr(p + 1, 2), 0);
}

bool ValidarUF(std::string_view UF)
{
    return UF.size() == 2 && kSiglasEX.find("." + std::string(UF) + ".") != std::string_view::npos;
}

bool ValidarCodigoUF(int Codigo)
{
    return Codigo > 0 && kCodigos.find("." + std::to_string(Codigo) + ".") != std::string_view::npos;
}

// ----- access key ----------------------------------------------------------------------------------------------

bool GerarDigito(int &Digito, std::string_view chave)
{
    static constexpr std::string_view kPesos = "4329876543298765432987654329876543298765432";
    Digito = 0;
    std::string c = chaveLimpa(chave);
    if (c.size() != 43)
        return false;
    int soma = 0;
    // Characters weigh by ASCII code minus 48, which is the digit itself for a numeric key (NT 2025.001 for the
    // alphanumeric CNPJ inside the key).
    for (size_t i = 0; i < 43; ++i)
        soma += (int((unsigned char)c[i]) - 48) * (kPesos[i] - '0');
    int r = soma % 11;
    Digito = r < 2 ? 0 : 11 - r;
    return true;
}

std::string GerarChaveAcesso(int AUF, TDateTime ADataEmissao, std::string_view ACNPJ, int ASerie, int ANumero,
                             int ATipoEmissao, int ACodigo, int AModelo)
{
    std::string cnpj = PadLeft(chaveLimpa(ACNPJ), 14, '0');
    std::string chave = IntToStrZero(AUF, 2) + FormatDateTime("yymm", ADataEmissao) + cnpj + IntToStrZero(AModelo, 2) +
                        IntToStrZero(ASerie, 3) + IntToStrZero(ANumero, 9) + IntToStrZero(ATipoEmissao, 1) +
                        IntToStrZero(ACodigo, 8);
    int digito = 0;
    GerarDigito(digito, chave);
    return chave + std::to_string(digito);
}

bool DigitoDaChaveConfere(std::string_view chave)
{
    const std::string c = chaveLimpa(chave);
    int digito = 0;
    return c.size() == 44 && GerarDigito(digito, c.substr(0, 43)) && digito == c[43] - '0';
}

bool ValidarChave(std::string_view chave)
{
    std::string c = chaveLimpa(chave);
    if (c.size() != 44)
        return false;
    // Only the issuer's field may hold letters.
    if (!StrIsNumber(c.substr(0, 6)) || !StrIsNumber(c.substr(20)))
        return false;
    int digito;
    if (!GerarDigito(digito, c.substr(0, 43)) || digito != c[43] - '0')
        return false;
    if (!ValidarCodigoUF(StrToIntDef(c.substr(0, 2), 0)) || !ValidarAAMM(c.substr(2, 4)))
        return false;
    int serie = StrToIntDef(c.substr(22, 3), 0);
    if (serie >= 920 && serie <= 969)
        return pcn::ValidarCPF(c.substr(9, 11));
    return pcn::ValidarCNPJ(c.substr(6, 14));
}

std::string ExtrairModeloChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    return ValidarChave(c) ? c.substr(20, 2) : std::string();
}

int ExtrairUFChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    return toIntDef(c.substr(0, std::min<size_t>(2, c.size())));
}

std::string ExtrairCNPJChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    return c.size() > 6 ? c.substr(6, 14) : std::string();
}

int ExtrairSerieChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    bool m59 = ExtrairModeloChaveAcesso(c) == "59";
    return c.size() > 22 ? toIntDef(c.substr(22, m59 ? 9 : 3)) : 0;
}

int ExtrairCodigoChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    bool m59 = ExtrairModeloChaveAcesso(c) == "59";
    size_t from = m59 ? 37 : 35;
    return c.size() > from ? toIntDef(c.substr(from, m59 ? 6 : 8)) : 0;
}

int ExtrairTipoEmissaoChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    if (ExtrairModeloChaveAcesso(c) == "59")
        return 0;
    return c.size() > 34 ? toIntDef(c.substr(34, 1)) : 0;
}

int ExtrairDigitoChaveAcesso(std::string_view AChave)
{
    std::string c = chaveLimpa(AChave);
    return c.empty() ? 0 : toIntDef(c.substr(c.size() - 1));
}

// ----- field checks --------------------------------------------------------------------------------------------

bool ValidarAAMM(std::string_view AAMM)
{
    if (AAMM.size() != 4 || !ValidarNumeros(AAMM))
        return false;
    int mes = StrToIntDef(AAMM.substr(2, 2), 0);
    return mes >= 1 && mes <= 12;
}

int ValidarCodigoPais(int iPais)
{
    if (std::find(std::begin(kPaises), std::end(kPaises), iPais) != std::end(kPaises))
        return 1;
    std::string s = IntToStrZero(iPais, 4);
    if (!StrIsNumber(s))
        return -1;
    int soma = (s[0] - '0') * 4 + (s[1] - '0') * 3 + (s[2] - '0') * 2;
    int r = soma % 11;
    int esperado = r < 2 ? 0 : 11 - r;
    return s[3] - '0' == esperado ? 0 : -1;
}

bool ValidarCListServ(int cListServ)
{
    return kCListServ.find("|" + std::to_string(cListServ) + "|") != std::string_view::npos;
}

bool ValidarMunicipio(int Municipio)
{
    if (Municipio == 9999999)
        return true;
    std::string s = std::to_string(Municipio);
    if (s.size() >= 6 && kMunicipios.find("|" + s.substr(0, 6)) != std::string_view::npos)
        return kMunicipios.find("|" + s + "|") != std::string_view::npos;
    if (s.size() != 7 || !ValidarCodigoUF(StrToIntDef(s.substr(0, 2), 0)) || s.substr(2, 4) == "0000")
        return false;
    // IBGE municipality check digit: weights 1,2,1,2,1,2 with the digits of two-digit products added.
    static constexpr int kPesos[] = {1, 2, 1, 2, 1, 2, 0};
    int soma = 0;
    for (int i = 0; i < 7; ++i)
    {
        int p = (s[size_t(i)] - '0') * kPesos[i];
        soma += p >= 10 ? p / 10 + p % 10 : p;
    }
    int d = soma % 10;
    int digito = d == 0 ? 0 : 10 - d;
    return digito == s[6] - '0';
}

bool ValidarMod(int modelo, double versao)
{
    return versao >= 4.0 ? (modelo == 1 || modelo == 2) : modelo == 1;
}

bool ValidarISUF(std::string_view ISUF)
{
    std::string d = OnlyNumber(ISUF);
    if (d.size() < 9)
        return false;
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += (d[size_t(i)] - '0') * (9 - i);
    int digito = 11 - soma % 11;
    if (digito >= 10)
        digito = 0;
    return digito == d[8] - '0';
}

bool ValidarCodigoDFe(int64_t AcNF, int64_t ANumeroDFe)
{
    if (AcNF == ANumeroDFe || AcNF == 0)
        return false;
    for (int d = 1; d <= 9; ++d)
        if (AcNF == int64_t(d) * 11111111)
            return false;
    // Ascending runs of eight digits wrapping from 9 to 0: 12345678 ... 90123456, and 01234567 read as 1234567.
    for (int start = 0; start <= 9; ++start)
    {
        int64_t run = 0;
        for (int k = 0; k < 8; ++k)
            run = run * 10 + (start + k) % 10;
        if (AcNF == run)
            return false;
    }
    return true;
}

bool ValidarNumeros(std::string_view s)
{
    return StrIsNumber(s);
}

namespace pcn
{
bool ValidarCNPJ(std::string_view CNPJ)
{
    return ::ValidarCNPJ(CNPJ).empty();
}
bool ValidarCPF(std::string_view CPF)
{
    return ::ValidarCPF(CPF).empty();
}
bool ValidarGTIN(std::string_view GTIN)
{
    return ::ValidarGTIN(GTIN).empty();
}
bool ValidarPrefixoGTIN(std::string_view GTIN)
{
    return ::ValidarPrefixoGTIN(GTIN).empty();
}
bool ValidarCNPJouCPF(std::string_view Documento)
{
    return ::ValidarCNPJouCPF(Documento).empty();
}
bool ValidarIE(std::string_view IE, std::string_view UF)
{
    return ::ValidarIE(IE, UF).empty();
}
} // namespace pcn

// ----- XML text and helpers ------------------------------------------------------------------------------------

std::string FiltrarTextoXML(bool RetirarEspacos, std::string_view aTexto, bool RetirarAcentos,
                            bool SubstituirQuebrasLinha, std::string_view NewLineBreak)
{
    // Most values are plain ASCII without markup characters or doubled blanks: every step below leaves such a
    // text as it is, so it only loses its outer blanks.
    const bool simples =
        std::all_of(aTexto.begin(), aTexto.end(),
                    [](char c) {
                        const auto u = static_cast<unsigned char>(c);
                        return u >= 32 && u < 127 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
                    }) &&
        (!RetirarEspacos || aTexto.find("  ") == std::string_view::npos);
    if (simples)
        return Trim(aTexto);
    std::string t(aTexto);
    if (RetirarAcentos)
    {
        t = TiraAcentos(t);
        std::string plain;
        for (char c : t)
        {
            unsigned char u = (unsigned char)c;
            if ((u >= 32 && u < 127) || c == '\b' || c == '\n' || c == '\r')
                plain += c;
            else if ((u & 0xC0) != 0x80) // one blank per character, not per byte
                plain += ' ';
        }
        t = plain;
    }
    // Characters the 8-bit code page cannot hold are lost, as the file will be read in that code page.
    // ASCII text goes through that round trip unchanged, so it is spared.
    if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        t = CP1252ToUTF8(UTF8ToCP1252(t, '\0'));
    // XML has no place for the other control characters (a backspace makes the file no XML): they go.
    std::erase_if(t,
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
    if (t.find_first_of("&<>\"'") != std::string::npos)
        t = EscaparTextoXML(t);
    if (RetirarEspacos)
        while (t.find("  ") != std::string::npos)
            t = StringReplace(t, "  ", " ");
    if (SubstituirQuebrasLinha && t.find_first_of("\r\n") != std::string::npos && !Trim(t).empty())
    {
        t = StringReplace(t, "\r\n", "\n");
        t = StringReplace(t, "\r", "\n");
        if (NewLineBreak != "\n")
            t = StringReplace(t, "\n", NewLineBreak);
    }
    return Trim(t);
}

namespace
{
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string EscaparTextoXML(std::string_view aTexto)
{
    std::string r;
    r.reserve(aTexto.size());
    for (char c : aTexto)
        switch (c)
        {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        default: r += c;
        }
    return r;
}

std::string SecaoCDATA(std::string_view aTexto)
{
    return "<![CDATA[" + StringReplace(aTexto, "]]>", "]]]]><![CDATA[>") + "]]>";
}

std::string ReverterFiltroTextoXML(std::string_view aTexto)
{
    std::string t(aTexto);
    size_t cdata = t.find("<![CDATA[");
    if (cdata != std::string::npos)
    {
        t.erase(cdata, 9);
        size_t end = t.find("]]>");
        if (end != std::string::npos)
            t.erase(end, 3);
        return Trim(t);
    }
    // One pass, so that what a reference produces is never read again: "&amp;lt;" is the text "&lt;".
    // Character references, decimal or hexadecimal: one byte is a Windows-1252 character (as the older writers
    // meant it), a wider value a Unicode code point.
    static constexpr std::pair<std::string_view, char> kNomeadas[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size();)
    {
        if (t[i] == '&')
        {
            bool nomeada = false;
            for (const auto &[nome, letra] : kNomeadas)
                if (t.compare(i, nome.size(), nome) == 0)
                {
                    r += letra;
                    i += nome.size();
                    nomeada = true;
                    break;
                }
            if (nomeada)
                continue;
        }
        const size_t semi = t.compare(i, 2, "&#") == 0 ? t.find(';', i + 2) : std::string::npos;
        const bool hexa = semi != std::string::npos && i + 2 < t.size() && (t[i + 2] == 'x' || t[i + 2] == 'X');
        const size_t ini = i + (hexa ? 3 : 2);
        uint32_t v = 0;
        bool ok = semi != std::string::npos && semi > ini && semi - ini <= 8;
        for (size_t k = ini; ok && k < semi; ++k)
        {
            const int d = hexa ? HexDigitValue(t[k]) : (std::isdigit((unsigned char)t[k]) ? t[k] - '0' : -1);
            ok = d >= 0;
            v = v * (hexa ? 16 : 10) + uint32_t(d);
        }
        ok = ok && v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
        if (!ok)
        {
            r += t[i++];
            continue;
        }
        if (v <= 0xFF)
            r += CP1252ToUTF8(std::string(1, char(v)));
        else if (v <= 0x7FF)
            r += {char(0xC0 | (v >> 6)), char(0x80 | (v & 0x3F))};
        else if (v <= 0xFFFF)
            r += {char(0xE0 | (v >> 12)), char(0x80 | ((v >> 6) & 0x3F)), char(0x80 | (v & 0x3F))};
        else
            r += {char(0xF0 | (v >> 18)), char(0x80 | ((v >> 12) & 0x3F)), char(0x80 | ((v >> 6) & 0x3F)),
                  char(0x80 | (v & 0x3F))};
        i = semi + 1;
    }
    return Trim(r);
}

std::string DateTimeTodh(TDateTime DataHora)
{
    return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", DataHora);
}

std::string IntToStrZero(int64_t Numero, int tamanho)
{
    if (tamanho <= 0)
        return {};
    std::string s = std::string(size_t(tamanho), '0') + std::to_string(Numero);
    return s.substr(s.size() - size_t(tamanho));
}

bool SubStrEmSubStr(std::string_view SubStr1, std::string_view SubStr2)
{
    // Whether "|" + elemento occurs in "|" + SubStr1: the element starts SubStr1 or follows one of its bars.
    auto contem = [SubStr1](std::string_view elemento) {
        for (size_t inicio = 0;;)
        {
            if (SubStr1.substr(inicio).starts_with(elemento))
                return true;
            const size_t bar = SubStr1.find('|', inicio);
            if (bar == std::string_view::npos)
                return false;
            inicio = bar + 1;
        }
    };
    std::string_view lista = SubStr2;
    while (!lista.empty())
    {
        lista.remove_prefix(1);
        size_t bar = lista.find('|');
        std::string_view elemento = bar == std::string_view::npos ? std::string_view() : lista.substr(0, bar);
        if (bar != std::string_view::npos)
            lista = lista.substr(bar);
        if (!elemento.empty() && contem(elemento))
            return true;
    }
    return false;
}

size_t RetornarPosEx(std::string_view SubStr, std::string_view S, size_t Offset)
{
    if (SubStr.empty() || Offset < 1 || Offset > S.size())
        return 0;
    size_t p = S.find(SubStr, Offset - 1);
    return p == std::string_view::npos ? 0 : p + 1;
}
