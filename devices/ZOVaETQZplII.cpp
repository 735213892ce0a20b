// ZOVaETQZplII.cpp
//   ZPL II commands per the ZPL II Programming Guide (^FO, ^A, ^FH, ^GB, ^B*, ^BQ, ~DG, ~DY, ^XG, ^ID).
#include "devices/ZOVaETQZplII.h"

#include <algorithm>
#include <cstdio>

#include "devices/ZOVaImage.h"
#include "base/ZOVaUtil.h"

namespace
{
// Builds ZPL II commands as strings for text, bar codes, QR codes, lines, boxes and images. A
// printed field is put together in a fixed order: ComandoCoordenadas opens it with ^FO, a font,
// bar code or graphic command follows, and ^FS closes it. User text goes through ComandoCampo,
// which escapes what the printer would read as a command. Sizes are converted to dots before they
// are written, and values out of range raise EZOVaETQ. FImagensPCX is the shared state between
// loading and printing images: it records which names were stored as PCX, so that
// ComandoImprimirImagem can ask for the right extension.
bool DigitoOuMaiuscula(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}
}

TZOVaETQZplII::TZOVaETQZplII(TZOVaETQ *AOwner) : TZOVaETQClass(AOwner)
{
    fpModeloStr = "ZPLII";
    fpLimiteCopias = 999;
}

std::string TZOVaETQZplII::ComandoCoordenadas(int aVertical, int aHorizontal)
{
    if (aVertical < 0 || aVertical > 32000)
        throw EZOVaETQ("Vertical deve estar entre 0 e 32000");
    if (aHorizontal < 0 || aHorizontal > 32000)
        throw EZOVaETQ("Horizontal deve estar entre 0 e 32000");
    // ^FO takes the horizontal position first, the reverse of the parameter order here.
    return "^FO" + std::to_string(ConverterUnidade(etqDots, aHorizontal)) + "," +
           std::to_string(ConverterUnidade(etqDots, aVertical));
}

std::string TZOVaETQZplII::ComandoCampo(const std::string &ATexto)
{
    std::string r;
    for (char ch : ATexto)
    {
        // Without the unsigned conversion, a byte from 128 up could be negative where char is
        // signed, and %02X would print it with leading F digits instead of two.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '^' || ch == '~' || c < 32 || c >= 128)
        {
            char b[8];
            std::snprintf(b, sizeof b, "\\%02X", c);
            r += b;
        }
        else
        {
            r += ch;
        }
    }
    // An escape makes the result longer than the input, so comparing the two strings is enough to
    // know whether ^FH is needed.
    return (r != ATexto ? "^FH\\" : "") + std::string("^FD") + r + "^FS";
}

std::string TZOVaETQZplII::ConverterOrientacao(TZOVaETQOrientacao aOrientacao)
{
    switch (aOrientacao)
    {
    case or270: return "B";
    case or180: return "I";
    case or90: return "R";
    default: return "N";
    }
}

std::string TZOVaETQZplII::ComandoFonte(const std::string &aFonte, int aMultVertical, int aMultHorizontal,
                                        TZOVaETQOrientacao aOrientacao)
{
    if (aMultVertical > 32000)
        throw EZOVaETQ("Multiplicador Vertical deve estar entre 10 e 32000");
    if (aMultHorizontal > 32000)
        throw EZOVaETQ("Multiplicador Horizontal deve estar entre 10 e 32000");
    // An empty name selects font "A", and lower-case letters are refused rather than converted.
    const char f = aFonte.empty() ? 'A' : aFonte[0];
    if (!DigitoOuMaiuscula(f))
        throw EZOVaETQ("Fonte deve \"0\" a \"9\" e \"A\" a \"Z\"");
    // Height goes before width, and zero or negative sizes are raised to 1. Font "0" with height
    // 30 and width 20 gives "^A0N,30,20".
    return std::string("^A") + f + ConverterOrientacao(aOrientacao) + "," + std::to_string(std::max(1, aMultVertical)) +
           "," + std::to_string(std::max(1, aMultHorizontal));
}

// ^FR affects just the field it stands in, so no state has to be kept between texts.
std::string TZOVaETQZplII::ComandoReverso(bool aImprimirReverso)
{
    return aImprimirReverso ? "^FR" : "";
}

// ZPL object names hold at most eight characters. Storing, listing and printing all go through
// this cut, so names that agree in their first eight letters and digits refer to the same object.
std::string TZOVaETQZplII::AjustarNomeArquivoImagem(const std::string &aNomeImagem)
{
    return ApenasLetrasDigitos(aNomeImagem, 8);
}

std::string TZOVaETQZplII::ComandoLinhaCaixa(int aAltura, int aLargura, int aEspessura)
{
    // The thickness is raised to 1 after the conversion, so a thin line that comes out as 0 dots
    // still prints.
    return "^GB" + std::to_string(ConverterUnidade(etqDots, aLargura)) + "," +
           std::to_string(ConverterUnidade(etqDots, aAltura)) + "," +
           std::to_string(std::max(1, ConverterUnidade(etqDots, aEspessura))) + ",B,0^FS";
}

std::string TZOVaETQZplII::ComandoBarras(const std::string &aTipoBarras, TZOVaETQOrientacao aOrientacao,
                                         int aAlturaBarras, TZOVaETQBarraExibeCodigo aExibeCodigo)
{
    const char t = aTipoBarras.empty() ? ' ' : aTipoBarras[0];
    // a caret, tilde or control byte in the rest of the type would start a command of its own
    const bool seguro = std::none_of(aTipoBarras.begin(), aTipoBarras.end(),
                                     [](char c) { return c == '^' || c == '~' || static_cast<unsigned char>(c) < 32; });
    if (!DigitoOuMaiuscula(t) || !seguro)
        throw EZOVaETQ("Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\"");
    // Code 39 (^B3), Codabar (^BK), MSI (^BM) and Code 11 (^B1) take their check-digit setting first; it gets
    // the printer's default so the height lands in the height field.
    std::string digito;
    // Just one-character types get the extra field; a longer type is sent as given. With the unit
    // in dots, type "3" at height 80 with readable text gives "^B3N,N,80,Y,N", and type "E" gives
    // "^BEN,80,Y,N".
    if (aTipoBarras.size() == 1)
    {
        switch (t)
        {
        case '3':
        case 'K':
        case '1': digito = "N,"; break;
        case 'M': digito = "B,"; break;
        default: break;
        }
    }
    return "^B" + aTipoBarras + ConverterOrientacao(aOrientacao) + "," + digito +
           std::to_string(ConverterUnidade(etqDots, aAlturaBarras)) + "," + (aExibeCodigo == becSIM ? "Y" : "N") + ",N";
}

std::string TZOVaETQZplII::ComandoBackFeed()
{
    // ~JSA backfeeds after printing and ~JSO turns backfeed off; other settings send nothing and
    // leave the printer as it is.
    return fpBackFeed == bfOn ? "~JSA" : fpBackFeed == bfOff ? "~JSO" : std::string();
}

std::string TZOVaETQZplII::ComandoTemperatura()
{
    if (fTemperatura < 0 || fTemperatura > 30)
        throw EZOVaETQ("Temperatura deve ser de 0 a 30");
    // Zero is a real setting here and is sent as "~SD00".
    return "~SD" + Digitos(fTemperatura, 2);
}

std::string TZOVaETQZplII::ComandoPaginaDeCodigo()
{
    // Several pages share one ^CI number, and a page not listed sends nothing.
    switch (fPaginaDeCodigo)
    {
    case pce437: return "^CI0";
    case pce850:
    case pce852:
    case pce860: return "^CI13";
    case pce1250:
    case pce1252: return "^CI27";
    default: return {};
    }
}

std::string TZOVaETQZplII::ComandoVelocidade()
{
    if (fVelocidade > 12)
        throw EZOVaETQ("Velocidade deve ser de 2 a 12 ");
    if (fVelocidade <= 0)
        return {};
    // A speed of 1 is raised to 2, the lowest one sent, while zero or less leaves the printer's
    // speed alone.
    return "^PR" + std::to_string(std::max(2, fVelocidade));
}

std::string TZOVaETQZplII::ComandoCopias(int NumCopias)
{
    VerificarLimiteCopias(NumCopias);
    // A count of 0 that passes the limit check still prints one label.
    return "^PQ" + std::to_string(std::max(1, NumCopias));
}

std::string TZOVaETQZplII::ComandoImprimirTexto(TZOVaETQOrientacao aOrientacao, const std::string &aFonte,
                                                int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                                const std::string &aTexto, int, bool aImprimirReverso)
{
    // The limit counts the bytes given, before ComandoCampo escapes them; 255 bytes that all need
    // escaping grow to 765.
    if (aTexto.size() >= 256)
        throw EZOVaETQ("Tamanho máximo para o texto 255 caracteres");
    return ComandoCoordenadas(aVertical, aHorizontal) +
           ComandoFonte(aFonte, aMultVertical, aMultHorizontal, aOrientacao) + ComandoReverso(aImprimirReverso) +
           ComandoCampo(aTexto);
}

std::string TZOVaETQZplII::ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras)
{
    // Indexed by the enum value itself, so the order must follow TZOVaTipoCodBarra from barEAN13
    // to barCODE11, and a type added there needs its entry here. Other types give an empty string,
    // which ComandoBarras refuses.
    static const char *const codigos[] = {"E", "8", "J", "2", "C", "3", "A", "U", "K", "M", "1"};
    return (TipoBarras >= barEAN13 && TipoBarras <= barCODE11) ? codigos[TipoBarras] : "";
}

std::string TZOVaETQZplII::ComandoImprimirBarras(TZOVaETQOrientacao aOrientacao, const std::string &aTipoBarras, int,
                                                 int, int aVertical, int aHorizontal, const std::string &aTexto,
                                                 int aAlturaBarras, TZOVaETQBarraExibeCodigo aExibeCodigo)
{
    return ComandoCoordenadas(aVertical, aHorizontal) +
           ComandoBarras(aTipoBarras, aOrientacao, aAlturaBarras, aExibeCodigo) + ComandoCampo(aTexto);
}

std::string TZOVaETQZplII::ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string &aTexto,
                                                 int aLarguraModulo, int aErrorLevel, int aTipo)
{
    // ^BQ carries the type and module size; the error level and the "A" for automatic input go at
    // the start of the field data instead.
    return ComandoCoordenadas(aVertical, aHorizontal) + "^BQN," + std::to_string(aTipo) + "," +
           std::to_string(aLarguraModulo) + "," + ComandoCampo(ConverterQRCodeErrorLevel(aErrorLevel) + "A," + aTexto);
}

std::string TZOVaETQZplII::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura)
{
    // Taking the smaller side as the thickness fills the box completely: with the unit in dots,
    // 200 wide by 3 high gives "^GB200,3,3,B,0^FS".
    return ComandoCoordenadas(aVertical, aHorizontal) +
           ComandoLinhaCaixa(aAltura, aLargura, std::min(aAltura, aLargura));
}

std::string TZOVaETQZplII::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                                int aEspVertical, int aEspHorizontal)
{
    // ^GB has a single thickness for all sides, so the larger one wins: 2 and 4 give 4.
    return ComandoCoordenadas(aVertical, aHorizontal) +
           ComandoLinhaCaixa(aAltura, aLargura, std::max(aEspVertical, aEspHorizontal)) + "^FS";
}

bool TZOVaETQZplII::ImagemPCX(const std::string &ANome) const
{
    // Names are stored with a comma after each, so the empty piece after the last comma is
    // skipped. The comparison is exact and expects a name already passed through
    // AjustarNomeArquivoImagem.
    for (const auto &n : Split(FImagensPCX, ','))
        if (!n.empty() && n == ANome)
            return true;
    return false;
}

std::string TZOVaETQZplII::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                                 const std::string &aNomeImagem)
{
    // The file-name part, after the last folder separator of either kind, with its extension.
    const size_t barra = aNomeImagem.find_last_of("/\\");
    const std::string arquivo = barra == std::string::npos ? aNomeImagem : aNomeImagem.substr(barra + 1);
    const size_t ponto = arquivo.rfind('.');
    std::string tipo, nome = aNomeImagem;
    // A dot at the very end, as in "logo.", does not count as an extension.
    if (ponto != std::string::npos && ponto + 1 < arquivo.size())
    {
        tipo = FormatoImagem(arquivo.substr(ponto), "");
        nome = arquivo;
    }
    nome = AjustarNomeArquivoImagem(nome);
    // Without a known extension, the list filled by ComandoCarregarImagem decides whether the
    // image is a PCX.
    if (tipo.empty() && ImagemPCX(nome))
        tipo = "PCX";
    // A BMP is stored in the printer as GRF, so a .bmp name must be recalled with that extension
    // too.
    if (tipo != "PCX")
        tipo = "GRF";
    if (aMultImagem < 2)
        aMultImagem = 1;
    if (aMultImagem > 10)
        throw EZOVaETQ("Multiplicador Imagem deve ser de 1 a 10");
    const std::string m = std::to_string(aMultImagem);
    // The same factor is used for both directions, which keeps the proportions: "LOGO" at 2 gives
    // "^XGE:LOGO.GRF,2,2^FS".
    return ComandoCoordenadas(aVertical, aHorizontal) + "^XGE:" + nome + "." + tipo + "," + m + "," + m + "^FS";
}

std::string TZOVaETQZplII::ComandoBMP2GRF(std::istream &AStream, const std::string &ANomeObjeto, bool Inverter)
{
    int largura = 0, altura = 0;
    std::string raster;
    BMPMonoToRasterStr(AStream, Inverter, largura, altura, raster);
    // The printer needs the total bytes and the bytes per row to split the hex into rows: 16 dots
    // by 10 rows is 20 bytes, written as "20,2," and 40 hex digits.
    return "~DGE:" + ANomeObjeto + "," + std::to_string(raster.size()) + "," + std::to_string(largura / 8) + "," +
           BinToHex(raster, true);
}

std::string TZOVaETQZplII::ComandoCarregarImagem(std::istream &aStream, const std::string &aNomeImagem, bool,
                                                 const std::string &aTipo)
{
    aStream.clear();
    aStream.seekg(0, std::ios::beg);
    const std::string formato = FormatoImagem(aTipo, "BMP");
    if (formato != "PCX" && formato != "BMP")
        throw EZOVaETQ("Formato de Imagem deve ser: BMP ou PCX e Monocromática");
    if (formato == "PCX" && !IsPCX(aStream, true))
        throw EZOVaETQ("Imagem não é PCX Monocromática");
    const std::string nome = AjustarNomeArquivoImagem(aNomeImagem);
    std::string objeto, cmd;
    if (formato == "PCX")
    {
        // The check keeps a reloaded image from being listed twice.
        if (!ImagemPCX(nome))
            FImagensPCX += nome + ",";
        objeto = nome + ".PCX";
        const std::string dados = LerTudo(aStream);
        // The PCX goes out as raw bytes, so the size must be exactly that of the data for the
        // printer to know where it ends.
        cmd = "~DYE:" + objeto + ",B,X," + std::to_string(dados.size()) + ",0," + dados;
    }
    else
    {
        objeto = nome + ".GRF";
        cmd = ComandoBMP2GRF(aStream, objeto, true);
    }
    // ^ID deletes a stored object of the same name before the new one is sent.
    return "^IDE:" + objeto + "^FS" + cmd;
}
