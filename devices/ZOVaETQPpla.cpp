// ZOVaETQPpla.cpp
//   PPLA records per the Argox PPLA / Datamax DPL programmer's manuals: "r f h v sss RRRR CCCC data".
#include "devices/ZOVaETQPpla.h"

#include <cstdio>

#include "devices/ZOVaImage.h"
#include "base/ZOVaUtil.h"

namespace
{
// Builds PPLA printer commands as strings, and nothing here writes to a device. The public Comando
// methods assemble records from small Converter helpers, which check a value's range and turn it
// into a fixed-width field, raising EZOVaETQ when it does not fit. Field order and width carry the
// meaning, since the records have no separators between numbers. Positions pass through
// ConverterUnidade, so they follow the current fUnidade. One piece of state, fImprimirReverso,
// links successive texts: it remembers the reverse mode last sent. Images are stored under a
// cleaned name and later recalled by the same one.
constexpr char STX = 2;

// Both limits are accepted, so 0 and 9999 pass a check of 0 to 9999. Callers run it before
// formatting, because a larger number would not fit its fixed-width field and would shift the
// fields after it.
void Faixa(int AValor, int AMin, int AMax, const char *AMensagem)
{
    if (AValor < AMin || AValor > AMax)
        throw EZOVaETQ(AMensagem);
}
}

TZOVaETQPpla::TZOVaETQPpla(TZOVaETQ *AOwner) : TZOVaETQClass(AOwner)
{
    fpModeloStr = "PPLA";
    // 9999 is the largest count that fits the four digits written by ComandoCopias.
    fpLimiteCopias = 9999;
    fUnidade = etqMilimetros;
}

// Hides none of the base overloads, because the header re-exports them with a using declaration.
// Here 12 mm becomes 120 and 3 inches become 300.
int TZOVaETQPpla::ConverterUnidade(int AValor)
{
    switch (fUnidade)
    {
    case etqMilimetros: return AValor * 10;
    case etqPolegadas: return AValor * 100;
    // Dots go through the base conversion to millimetres first, then times 10 to reach tenths.
    // ComandoUnidade therefore announces metric for dots as well.
    case etqDots: return ConverterUnidade(etqMilimetros, AValor) * 10;
    default: return AValor;
    }
}

// The range is tested after conversion, so in millimetres 999 gives 9990 and passes, while 1000
// gives 10000 and raises. Vertical is written first: 10 mm down and 5 mm across give "01000050".
std::string TZOVaETQPpla::ConverterCoordenadas(int aVertical, int aHorizontal)
{
    const int v = ConverterUnidade(aVertical);
    const int h = ConverterUnidade(aHorizontal);
    Faixa(v, 0, 9999, "Vertical deve ser de 0 a 9999");
    Faixa(h, 0, 9999, "Horizontal deve ser de 0 a 9999");
    return Digitos(v, 4) + Digitos(h, 4);
}

std::string TZOVaETQPpla::ConverterOrientacao(TZOVaETQOrientacao aOrientacao)
{
    switch (aOrientacao)
    {
    case or270: return "2";
    case or180: return "3";
    case or90: return "4";
    default: return "1";
    }
}

// Packs 0 to 24 into one character: 0 to 9 stay digits, and from 10 on adding 55 reaches the
// capitals, so 10 gives 65, "A", and 24 gives 79, "O".
std::string TZOVaETQPpla::ConverterMultiplicador(int AValor)
{
    Faixa(AValor, 0, 24, "Informe um valor entre 0 e 24");
    return std::string(1, static_cast<char>(AValor < 10 ? '0' + AValor : AValor + 55));
}

// Font "9" is the one that carries a subfont; other fonts get "000" to keep the record width. The
// range check still applies to them, so a subfont of 1000 raises whatever the font.
std::string TZOVaETQPpla::ConverterSubFonte(const std::string &aFonte, int aSubFonte)
{
    Faixa(aSubFonte, 0, 999, "Subfonte deve ser de 0 a 999");
    return aFonte == "9" ? Digitos(aSubFonte, 3) : "000";
}

std::string TZOVaETQPpla::ConverterEspessura(int aVertical, int aHorizontal)
{
    Faixa(aHorizontal, 0, 999, "Espessura Horizontal deve ser de 0 a 999");
    Faixa(aVertical, 0, 999, "Espessura Vertical deve ser de 0 a 999");
    return Digitos(aHorizontal, 3) + Digitos(aVertical, 3);
}

// The arguments come height first but the record wants width first. ConverterEspessura swaps its
// pair in the same way.
std::string TZOVaETQPpla::ConverterDimensao(int aAltura, int aLargura)
{
    Faixa(aLargura, 0, 999, "Largura deve ser de 0 a 999");
    Faixa(aAltura, 0, 999, "Altura deve ser de 0 a 999");
    return Digitos(aLargura, 3) + Digitos(aAltura, 3);
}

// The limit applies to the converted height: 99 mm gives 990 and passes, 100 mm gives 1000 and
// raises.
std::string TZOVaETQPpla::ConverterAlturaBarras(int aAltura)
{
    const int a = ConverterUnidade(aAltura);
    Faixa(a, 0, 999, "Altura Barras deve ser de 0 a 999");
    return Digitos(a, 3);
}

std::string TZOVaETQPpla::ConverterMultiplicadorImagem(int aMult)
{
    // Zero and negative values mean no enlargement and are sent as 1.
    if (aMult < 2)
        aMult = 1;
    if (aMult >= 100)
        throw EZOVaETQ("Multiplicador Imagem deve ser de 0 a 99");
    return Digitos(aMult, 2);
}

std::string TZOVaETQPpla::ComandoReverso(bool aImprimirReverso)
{
    return aImprimirReverso ? "A5" : "A1";
}

std::string TZOVaETQPpla::PrefixoComandoLinhaECaixa(TZOVaETQOrientacao aOrientacao)
{
    return ConverterOrientacao(aOrientacao) + "X11000";
}

std::string TZOVaETQPpla::AjustarNomeArquivoImagem(const std::string &aNomeImagem)
{
    return ApenasLetrasDigitos(aNomeImagem, 16);
}

// The letter's case tells the printer whether to print the readable text under the bars: "F" with
// becNAO becomes "f", and with other settings it is a capital. Just the first character counts,
// and an empty type starts as "a". The A to T check comes after the case change, so it must accept
// both ranges.
std::string TZOVaETQPpla::AjustarTipoBarras(const std::string &aTipoBarras, TZOVaETQBarraExibeCodigo aExibeCodigo)
{
    char c = aTipoBarras.empty() ? 'a' : aTipoBarras[0];
    if (aExibeCodigo == becNAO)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    else
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (!((c >= 'A' && c <= 'T') || (c >= 'a' && c <= 't')))
        throw EZOVaETQ("Tipo Cod.Barras deve ser de \"A\" a \"T\"");
    return std::string(1, c);
}

std::string TZOVaETQPpla::ComandoAbertura()
{
    return std::string(1, STX) + "L";
}

std::string TZOVaETQPpla::ComandoUnidade()
{
    return std::string(1, STX) + (fUnidade == etqPolegadas ? "n" : "m");
}

std::string TZOVaETQPpla::ComandoLimparMemoria()
{
    return std::string(1, STX) + "Q";
}

std::string TZOVaETQPpla::ComandoTemperatura()
{
    Faixa(fTemperatura, 0, 20, "Temperatura deve ser de 0 a 20");
    // Zero sends no command, which leaves the printer's own heat setting in force.
    return fTemperatura == 0 ? std::string() : "H" + Digitos(fTemperatura, 2);
}

std::string TZOVaETQPpla::ComandoResolucao()
{
    return "D11";
}

std::string TZOVaETQPpla::ComandoVelocidade()
{
    if (fVelocidade > 4)
        throw EZOVaETQ("Velocidade deve ser de 1 a 4 ");
    if (fVelocidade < 1)
        return {};
    // Speeds 1 to 4 map to the letters A to D, so 3 gives "PC".
    return std::string("P") + static_cast<char>('A' + fVelocidade - 1);
}

std::string TZOVaETQPpla::ComandoPaginaDeCodigo()
{
    if (fPaginaDeCodigo == pceNone)
        return {};
    return std::string(1, STX) + "KI<" + (fPaginaDeCodigo == pce437 ? "0" : "2");
}

std::string TZOVaETQPpla::ComandoCopias(int NumCopias)
{
    VerificarLimiteCopias(NumCopias);
    return "Q" + Digitos(NumCopias, 4);
}

std::string TZOVaETQPpla::ComandoImprimir()
{
    return "E";
}

std::string TZOVaETQPpla::ComandoAvancarEtiqueta(int aAvancoEtq)
{
    if (aAvancoEtq < 1)
        return {};
    return std::string(1, STX) + "f" + Digitos(aAvancoEtq, 3);
}

std::string TZOVaETQPpla::ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq)
{
    Faixa(aAvancoEtq, 0, 779, "Avanço de Etiquetas deve ser de 0 a 779");
    // Adding 220 turns the accepted 0 to 779 into 220 to 999, which still fits the three digits of
    // ComandoAvancarEtiqueta. Raising the 779 limit would overflow that field.
    return TZOVaETQClass::ComandosFinalizarEtiqueta(NumCopias, aAvancoEtq + 220);
}

std::string TZOVaETQPpla::ComandoImprimirTexto(TZOVaETQOrientacao aOrientacao, const std::string &aFonte,
                                               int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                               const std::string &aTexto, int aSubFonte, bool aImprimirReverso)
{
    if (aTexto.size() >= 256)
        throw EZOVaETQ("Tamanho máximo para o texto 255 caracteres");
    // An empty font means "0", and just the first character of a longer name is used.
    const std::string fonte = aFonte.empty() ? "0" : aFonte.substr(0, 1);
    if (fonte[0] < '0' || fonte[0] > '9')
        throw EZOVaETQ("Fonte deve ser de 0 a 9");
    // Normal orientation, font "2", both multipliers 1, 10 mm down, 5 mm across and the text "ABC"
    // give "121100001000050ABC".
    std::string registro = ConverterOrientacao(aOrientacao) + fonte + ConverterMultiplicador(aMultHorizontal) +
                           ConverterMultiplicador(aMultVertical) + ConverterSubFonte(fonte, aSubFonte) +
                           ConverterCoordenadas(aVertical, aHorizontal) + aTexto;
    // Reverse printing is a mode the printer keeps, so the switch is sent ahead of the text just
    // when it changes. The flag is updated after the record is built, so a value refused by a
    // converter leaves it untouched.
    if (aImprimirReverso != fImprimirReverso)
    {
        registro = ComandoReverso(aImprimirReverso) + "\r\n" + registro;
        fImprimirReverso = aImprimirReverso;
    }
    return registro;
}

std::string TZOVaETQPpla::ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras)
{
    switch (TipoBarras)
    {
    case barEAN13: return "F";
    case barEAN8: return "G";
    case barINTERLEAVED: return "D";
    case barCODE128: return "E";
    case barCODE39: return "A";
    case barCODE93: return "O";
    case barUPCA: return "B";
    case barCODABAR: return "I";
    case barMSI: return "K";
    default: return {};
    }
}

std::string TZOVaETQPpla::ComandoImprimirBarras(TZOVaETQOrientacao aOrientacao, const std::string &aTipoBarras,
                                                int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                                const std::string &aTexto, int aAlturaBarras,
                                                TZOVaETQBarraExibeCodigo aExibeCodigo)
{
    // Text beyond 255 bytes is cut here, whereas ComandoImprimirTexto refuses it. The wide bar
    // comes before the narrow one.
    return ConverterOrientacao(aOrientacao) + AjustarTipoBarras(aTipoBarras, aExibeCodigo) +
           ConverterMultiplicador(aBarraLarga) + ConverterMultiplicador(aBarraFina) +
           ConverterAlturaBarras(aAlturaBarras) + ConverterCoordenadas(aVertical, aHorizontal) + aTexto.substr(0, 255);
}

std::string TZOVaETQPpla::ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string &aTexto,
                                                int aLarguraModulo, int aErrorLevel, int aTipo)
{
    const std::string modulo = ConverterMultiplicador(aLarguraModulo);
    // The module size is written twice to keep the modules square, and "000" fills the height
    // field that a QR code does not use. Type, error level and input mode travel at the head of
    // the data, separated by commas.
    return "1W1D" + modulo + modulo + "000" + ConverterCoordenadas(aVertical, aHorizontal) + std::to_string(aTipo) +
           "," + ConverterQRCodeErrorLevel(aErrorLevel) + "A," + aTexto;
}

std::string TZOVaETQPpla::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura)
{
    return PrefixoComandoLinhaECaixa(orNormal) + ConverterCoordenadas(aVertical, aHorizontal) + "L" +
           ConverterDimensao(aAltura, aLargura);
}

std::string TZOVaETQPpla::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                               int aEspVertical, int aEspHorizontal)
{
    return PrefixoComandoLinhaECaixa(orNormal) + ConverterCoordenadas(aVertical, aHorizontal) + "B" +
           ConverterDimensao(aAltura, aLargura) + ConverterEspessura(aEspVertical, aEspHorizontal);
}

std::string TZOVaETQPpla::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                                const std::string &aNomeImagem)
{
    return "1Y" + ConverterMultiplicadorImagem(aMultImagem) + "000" + ConverterCoordenadas(aVertical, aHorizontal) +
           AjustarNomeArquivoImagem(aNomeImagem);
}

std::string TZOVaETQPpla::BMP2HEX(std::istream &AStream, bool Inverter)
{
    int largura = 0, altura = 0;
    std::string raster;
    BMPMonoToRasterStr(AStream, !Inverter, largura, altura, raster);
    const size_t B = static_cast<size_t>(largura / 8);
    const std::string hex = BinToHex(raster, true);
    char bytesLinha[16];
    std::snprintf(bytesLinha, sizeof bytesLinha, "%02zX", B);
    std::string r;
    // One raster byte is two hex digits, so a row takes 2 * B characters: 16 dots wide gives B = 2
    // and a record of "8002" plus four digits. Putting the new record before the earlier ones is
    // what reverses the row order.
    for (size_t p = 0; p < hex.size(); p += 2 * B)
        r = std::string("80") + bytesLinha + hex.substr(p, 2 * B) + "\r" + r;
    return r + "FFFF\r";
}

std::string TZOVaETQPpla::ComandoCarregarImagem(std::istream &aStream, const std::string &aNomeImagem, bool aFlipped,
                                                const std::string &aTipo)
{
    // The error flags are cleared before seeking, because seekg does nothing on a stream whose
    // fail bit is still set.
    aStream.clear();
    aStream.seekg(0, std::ios::beg);
    const std::string formato = FormatoImagem(aTipo, "BMP");
    char letra;
    std::string dados;
    bool convertido = false;
    if (formato == "PCX")
    {
        if (!IsPCX(aStream, true))
            throw EZOVaETQ("Imagem não é PCX Monocromática");
        letra = 'p';
    }
    else if (formato == "BMP")
    {
        if (!IsBMP(aStream, true))
            throw EZOVaETQ("Imagem não é BMP Monocromática");
        // For BMP the flip flag acts inside the conversion; the letter is already a capital, so
        // the case change further down does not touch it.
        dados = BMP2HEX(aStream, aFlipped);
        convertido = true;
        letra = 'F';
    }
    else if (formato == "IMG")
    {
        letra = 'i';
    }
    else if (formato == "HEX")
    {
        letra = 'F';
    }
    else
    {
        throw EZOVaETQ("Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática");
    }
    // Flipping a PCX or IMG is requested by the capital form of its letter, "p" to "P" and "i" to
    // "I". HEX already uses "F", so the flag changes nothing for it.
    if (aFlipped && letra >= 'a' && letra <= 'z')
        letra = static_cast<char>(letra - 32);
    // BMP data was already read and converted above; the other formats are sent byte for byte.
    if (!convertido)
        dados = LerTudo(aStream);
    return std::string(1, STX) + "IA" + letra + AjustarNomeArquivoImagem(aNomeImagem) + "\r" + dados;
}
