// ZOVaETQEpl2.cpp
//   EPL2 commands per the EPL2 Programmer's Manual (A, B, b, LO, X, GG, GK, GM, N, P, R, D, S, Z, JF/JB, I).
#include "devices/ZOVaETQEpl2.h"

#include <algorithm>

#include "devices/ZOVaImage.h"
#include "base/ZOVaUtil.h"

// Builds EPL2 commands as text: command letters, comma-separated parameters and, where there is
// data, the data last. The Comando methods format their arguments through small helpers that raise
// EZOVaETQ on a bad value, so no partial command is returned. Positions, lengths and box thickness
// are converted from Unidade to dots, while bar widths, the QR module size and raw graphic sizes
// go out as given. Images are stored under a normalised name and printed later by that same name.
TZOVaETQEpl2::TZOVaETQEpl2(TZOVaETQ *AOwner) : TZOVaETQClass(AOwner)
{
    fpModeloStr = "EPL2";
    fpLimiteCopias = 65535;
    // With dots as the unit, conversions to dots return their input unchanged until setUnidade
    // picks another unit.
    fUnidade = etqDots;
}

// EPL2 puts the horizontal position first, the reverse of the parameter order: vertical 50 and
// horizontal 20 in dots give "20,50".
std::string TZOVaETQEpl2::ConverterCoordenadas(int aVertical, int aHorizontal)
{
    return std::to_string(ConverterUnidade(etqDots, aHorizontal)) + "," +
           std::to_string(ConverterUnidade(etqDots, aVertical));
}

namespace
{
// A whole quoted string with its inner quotes and backslashes escaped: the only text that may go out as it is.
// A value that merely starts with a quote (`"24" MONITOR`) would end the data early.
bool JaEntreAspas(const std::string &t)
{
    if (t.size() < 2 || t[0] != '"')
        return false;
    for (size_t i = 1; i < t.size(); ++i)
    {
        // The character after a backslash is skipped, so an escaped quote does not count as the
        // closing one; a text whose last quote is escaped has no end and is refused.
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i == t.size() - 1;
    }
    return false;
}
} // namespace

// Text that is already one complete quoted string goes out unchanged, so its outer quotes act as
// delimiters and are not printed. Other text is escaped and wrapped, so an inch mark in it becomes
// a backslash and a quote.
std::string TZOVaETQEpl2::FormatarTexto(const std::string &ATexto)
{
    if (JaEntreAspas(ATexto))
        return ATexto;
    std::string r = "\"";
    for (char c : ATexto)
    {
        if (c == '\\')
            r += "\\\\";
        else if (c == '"')
            r += "\\\"";
        else
            r += c;
    }
    return r + "\"";
}

std::string TZOVaETQEpl2::ConverterMultiplicador(int AValor)
{
    if (AValor < 1 || AValor > 24)
        throw EZOVaETQ("Multiplicador deve ser de 1 a 24");
    return std::to_string(AValor);
}

std::string TZOVaETQEpl2::ConverterOrientacao(TZOVaETQOrientacao aOrientacao)
{
    // The digit counts quarter turns and the enum order does not, so casting the enum would swap
    // or90 and or270.
    switch (aOrientacao)
    {
    case or90: return "1";
    case or180: return "2";
    case or270: return "3";
    default: return "0";
    }
}

// The narrow width goes first although it is the second parameter: wide 4 and narrow 2 give "2,4".
// Equal widths pass from 2 up, but 1 and 1 fails because the wide bar must be at least 2.
std::string TZOVaETQEpl2::ConverterLarguraBarras(int aBarraLarga, int aBarraFina)
{
    if (aBarraFina < 1 || aBarraFina > 10)
        throw EZOVaETQ("Barra Fina deve ser de 1 a 10");
    if (aBarraLarga < 2 || aBarraLarga > 30)
        throw EZOVaETQ("Barra Larga deve ser de 2 a 30");
    if (aBarraLarga < aBarraFina)
        throw EZOVaETQ("Barra Fina deve ser inferior ou Igual a Barra Larga");
    return std::to_string(aBarraFina) + "," + std::to_string(aBarraLarga);
}

// A narrow bar of 1 raises for "E30", whose range is 2 to 4; "2G" takes 3 to 4, and a type outside
// the list keeps 1 to 10. The match is exact, so the case of the type matters.
void TZOVaETQEpl2::VerificarTipoBarras(const std::string &aTipoBarras, int aBarraFina)
{
    // EAN/UPC symbols and UCC/EAN-128 ("2G") only accept these narrow-bar widths.
    int minimo = 1, maximo = 10;
    for (const auto &t : Split("E80;E82;E85;E30;E32;E35;UA0;UA2;UA5;UE0;UE2;UE5;2G", ';'))
        if (t == aTipoBarras)
        {
            minimo = aTipoBarras == "2G" ? 3 : 2;
            maximo = 4;
        }
    if (aBarraFina < minimo || aBarraFina > maximo)
        throw EZOVaETQ("Barra Fina para o Cod.Barras " + aTipoBarras + " deve ser de " + std::to_string(minimo) +
                       " a " + std::to_string(maximo));
}

// Only the first character of aFonte counts, and both an empty font and "0" select font 3. Font 5
// changes aTexto in place, so the caller must convert the font before it formats the text.
std::string TZOVaETQEpl2::ConverterFonte(const std::string &aFonte, std::string &aTexto)
{
    const char fonte = aFonte.empty() ? '3' : aFonte[0];
    if (fonte < '0' || fonte > '5')
        throw EZOVaETQ("Fonte deve ser de \"0\" a \"5\"");
    if (fonte == '5')
        for (char &c : aTexto)
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return std::string(1, fonte == '0' ? '3' : fonte);
}

// The box command takes one thickness, so the larger of the two is used, with a minimum of 1 dot:
// 3 and 5 dots give 5, and 0 and 0 still give 1.
int TZOVaETQEpl2::CalcularEspessuraLinha(int aEspVertical, int aEspHorizontal)
{
    const int espessura = ConverterUnidade(etqDots, std::max(aEspVertical, aEspHorizontal));
    return espessura < 2 ? 1 : espessura;
}

// Loading and printing both use this rule, so "Logo 1" is stored and recalled as LOGO1 in quotes.
// A different rule would no longer find images already in the printer.
std::string TZOVaETQEpl2::AjustarNomeArquivoImagem(const std::string &aNomeImagem)
{
    return "\"" + ApenasLetrasDigitos(aNomeImagem, 16) + "\"";
}

std::string TZOVaETQEpl2::ComandoBackFeed()
{
    return fpBackFeed == bfOn ? "JF" : fpBackFeed == bfOff ? "JB" : std::string();
}

std::string TZOVaETQEpl2::ComandoTemperatura()
{
    if (fTemperatura < 0 || fTemperatura > 15)
        throw EZOVaETQ("Temperatura deve ser de 0 a 15");
    return "D" + std::to_string(fTemperatura);
}

// The letters run opposite to the enum order: 1250 is B and 1252 is A.
std::string TZOVaETQEpl2::ComandoPaginaDeCodigo()
{
    switch (fPaginaDeCodigo)
    {
    case pce437: return "I8,0,001";
    case pce850: return "I8,1,001";
    case pce852: return "I8,2,001";
    case pce860: return "I8,3,001";
    case pce1250: return "I8,B,001";
    case pce1252: return "I8,A,001";
    default: return {};
    }
}

std::string TZOVaETQEpl2::ComandoVelocidade()
{
    if (fVelocidade < 0)
        return {};
    if (fVelocidade > 6)
        throw EZOVaETQ("Velocidade deve ser de 0 a 6");
    return "S" + std::to_string(fVelocidade);
}

std::string TZOVaETQEpl2::ComandoCopias(int NumCopias)
{
    VerificarLimiteCopias(NumCopias);
    return "P" + std::to_string(NumCopias);
}

std::string TZOVaETQEpl2::ComandoImprimirTexto(TZOVaETQOrientacao aOrientacao, const std::string &aFonte,
                                               int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                               const std::string &aTexto, int, bool aImprimirReverso)
{
    std::string texto = aTexto;
    const std::string fonte = ConverterFonte(aFonte, texto);
    return "A" + ConverterCoordenadas(aVertical, aHorizontal) + "," + ConverterOrientacao(aOrientacao) + "," + fonte +
           "," + ConverterMultiplicador(aMultHorizontal) + "," + ConverterMultiplicador(aMultVertical) + "," +
           ConverterReverso(aImprimirReverso) + "," + FormatarTexto(texto);
}

std::string TZOVaETQEpl2::ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras)
{
    switch (TipoBarras)
    {
    case barEAN13: return "E30";
    case barEAN8: return "E80";
    case barINTERLEAVED: return "2";
    case barCODE128: return "1";
    case barCODE39: return "3";
    case barCODE93: return "9";
    case barUPCA: return "UA0";
    case barCODABAR: return "K";
    case barMSI: return "L";
    default: return {};
    }
}

std::string TZOVaETQEpl2::ComandoImprimirBarras(TZOVaETQOrientacao aOrientacao, const std::string &aTipoBarras,
                                                int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                                const std::string &aTexto, int aAlturaBarras,
                                                TZOVaETQBarraExibeCodigo aExibeCodigo)
{
    VerificarTipoBarras(aTipoBarras, aBarraFina);
    return "B" + ConverterCoordenadas(aVertical, aHorizontal) + "," + ConverterOrientacao(aOrientacao) + "," +
           aTipoBarras + "," + ConverterLarguraBarras(aBarraLarga, aBarraFina) + "," +
           std::to_string(ConverterUnidade(etqDots, aAlturaBarras)) + "," + ConverterExibeCodigo(aExibeCodigo) + "," +
           FormatarTexto(aTexto);
}

// Module 4, error level 0 and type 2 give ",Q,m2,s4,eL,iA," between the position and the text; an
// unknown error level also becomes L.
std::string TZOVaETQEpl2::ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string &aTexto,
                                                int aLarguraModulo, int aErrorLevel, int aTipo)
{
    return "b" + ConverterCoordenadas(aVertical, aHorizontal) + ",Q,m" + std::to_string(aTipo) + ",s" +
           std::to_string(aLarguraModulo) + ",e" + ConverterQRCodeErrorLevel(aErrorLevel) + ",iA," +
           FormatarTexto(aTexto);
}

std::string TZOVaETQEpl2::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura)
{
    return "LO" + ConverterCoordenadas(aVertical, aHorizontal) + "," +
           std::to_string(ConverterUnidade(etqDots, aLargura)) + "," +
           std::to_string(ConverterUnidade(etqDots, aAltura));
}

// The command takes two corners, not a size. The far corner is added up in Unidade and rounded
// once: vertical 10, horizontal 20, width 100, height 50 and thickness 3 in dots give
// "X20,10,3,120,60".
std::string TZOVaETQEpl2::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                               int aEspVertical, int aEspHorizontal)
{
    return "X" + ConverterCoordenadas(aVertical, aHorizontal) + "," +
           std::to_string(CalcularEspessuraLinha(aEspVertical, aEspHorizontal)) + "," +
           ConverterCoordenadas(aVertical + aAltura, aHorizontal + aLargura);
}

// The multiplier is ignored, and the image must already have been stored under the same name.
std::string TZOVaETQEpl2::ComandoImprimirImagem(int, int aVertical, int aHorizontal, const std::string &aNomeImagem)
{
    return "GG" + ConverterCoordenadas(aVertical, aHorizontal) + "," + AjustarNomeArquivoImagem(aNomeImagem);
}

// Width is in bytes of eight dots and height in dot rows; neither is converted from Unidade. A
// graphic of 2 by 3 needs exactly 6 bytes, and a zero or negative size raises before the two are
// multiplied.
std::string TZOVaETQEpl2::ComandoImprimirGraficoBruto(int aVertical, int aHorizontal, int aLarguraBytes, int aAltura,
                                                      const std::string &aDados)
{
    // The printer takes exactly width x height bytes after the comma: a short image would swallow the next
    // command as graphic data.
    if (aLarguraBytes < 1 || aAltura < 1 || aDados.size() != size_t(aLarguraBytes) * size_t(aAltura))
        throw EZOVaETQ("Gráfico deve ter " + std::to_string(aLarguraBytes) + " x " + std::to_string(aAltura) +
                       " bytes");
    return "GW" + ConverterCoordenadas(aVertical, aHorizontal) + "," + std::to_string(aLarguraBytes) + "," +
           std::to_string(aAltura) + "," + aDados;
}

std::string TZOVaETQEpl2::ComandoCarregarImagem(std::istream &aStream, const std::string &aNomeImagem, bool,
                                                const std::string &aTipo)
{
    aStream.clear();
    aStream.seekg(0, std::ios::beg);
    if (FormatoImagem(aTipo, "PCX") != "PCX" || !IsPCX(aStream, true))
        throw EZOVaETQ("Imagem não é PCX Monocromática");
    const std::string nome = AjustarNomeArquivoImagem(aNomeImagem);
    // LerTudo rewinds by itself, so it returns the whole file wherever the format test left the
    // stream.
    const std::string dados = LerTudo(aStream);
    // The delete commands come first so that the name is free for the new image. GM announces the
    // byte count, and exactly that many raw bytes must follow the line break: a file of 1000 bytes
    // named LOGO gives GM"LOGO"1000, a break and the 1000 bytes.
    return "GK" + nome + "\n" + "GK" + nome + "\n" + "GM" + nome + std::to_string(dados.size()) + "\n" + dados;
}
