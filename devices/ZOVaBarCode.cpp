// ZOVaBarCode.cpp
//   zint back-end of the barcode engine (Zint Barcode Generator manual, "Using the API").
#include "devices/ZOVaBarCode.h"

#include <algorithm>
#include <memory>
#include <zint.h>

#include "base/ZOVaUtil.h"

namespace
{
// Turns a text and the engine's settings into a one-byte-per-pixel raster through zint. Desenhar
// has Preparar check the text against the rules of its symbology, and maybe prefix it, then fills
// a fresh zint symbol from the settings, encodes, and thresholds zint's bitmap. The table kTipos,
// read through Linha, supplies both the zint symbol and the name used in messages and displayed
// text. Failures leave as EZOVaBarCode, and drawing changes nothing in the engine.
struct TLinhaTipo
{
    TZOVaBarCodeTipo tipo;
    // Not unique: btEAN8 and btEAN13 both map to BARCODE_EANX_CHK, so only the length check in
    // Preparar tells them apart.
    int zint;
    const char *nome;
};

// One row per symbology: the zint symbol that draws it and its display name.
constexpr TLinhaTipo kTipos[] = {
    {btInterleaved2of5, BARCODE_C25INTER, "2 de 5 Intercalado"},
    {btIndustrial2of5, BARCODE_C25IND, "2 de 5 Industrial"},
    {btMatrix2of5, BARCODE_C25STANDARD, "2 de 5 Matrix"},
    {btCode39, BARCODE_CODE39, "Code 39"},
    {btCode39Extended, BARCODE_EXCODE39, "Code 39 Estendido"},
    {btCode128A, BARCODE_CODE128, "Code 128 A"},
    {btCode128B, BARCODE_CODE128B, "Code 128 B"},
    {btCode128C, BARCODE_CODE128, "Code 128 C"},
    {btCode93, BARCODE_CODE93, "Code 93"},
    {btCode93Extended, BARCODE_CODE93, "Code 93 Estendido"},
    {btMSI, BARCODE_MSI_PLESSEY, "MSI"},
    {btPostNet, BARCODE_POSTNET, "PostNet"},
    {btCodabar, BARCODE_CODABAR, "Codabar"},
    {btEAN8, BARCODE_EANX_CHK, "EAN-8"},
    {btEAN13, BARCODE_EANX_CHK, "EAN-13"},
    {btUPC_A, BARCODE_UPCA_CHK, "UPC-A"},
    {btUPC_E0, BARCODE_UPCE_CHK, "UPC-E0"},
    {btUPC_E1, BARCODE_UPCE_CHK, "UPC-E1"},
    {btUPC_Supp2, BARCODE_EANX, "UPC Suplemento 2"},
    {btUPC_Supp5, BARCODE_EANX, "UPC Suplemento 5"},
    {btEAN128A, BARCODE_GS1_128, "EAN-128 A"},
    {btEAN128B, BARCODE_GS1_128, "EAN-128 B"},
    {btEAN128C, BARCODE_GS1_128, "EAN-128 C"},
};

const TLinhaTipo &Linha(TZOVaBarCodeTipo T)
{
    // A type with no row falls back to the first one, so a new enum value needs its own row or it
    // draws as interleaved 2 of 5.
    for (const auto &l : kTipos)
        if (l.tipo == T)
            return l;
    return kTipos[0];
}

[[noreturn]] void Invalido(const std::string &ATexto, TZOVaBarCodeTipo T, const std::string &AMotivo)
{
    throw EZOVaBarCode("Código [" + ATexto + "] inválido para " + Linha(T).nome + ": " + AMotivo);
}

// Checks that zint would accept differently from the symbology asked for, and the data it is given.
std::string Preparar(const std::string &ATexto, TZOVaBarCodeTipo T)
{
    // Digits are tested before length, so "12A" for EAN-8 is reported as a bad character, not a
    // bad size.
    auto tamanhos = [&](std::initializer_list<size_t> validos, const char *descricao) {
        if (!StrIsNumber(ATexto))
            Invalido(ATexto, T, "apenas dígitos são aceitos");
        for (size_t n : validos)
            if (ATexto.size() == n)
                return;
        Invalido(ATexto, T, descricao);
    };
    switch (T)
    {
    case btEAN8: tamanhos({8}, "deve ter 8 dígitos"); return ATexto;
    case btEAN13: tamanhos({13}, "deve ter 13 dígitos"); return ATexto;
    case btUPC_A: tamanhos({12}, "deve ter 12 dígitos"); return ATexto;
    case btUPC_E0:
    case btUPC_E1:
        // zint takes the number system as a leading digit, and that digit is all that separates E0
        // from E1: "1234565" becomes "01234565" or "11234565".
        tamanhos({7}, "deve ter 7 dígitos (6 e o dígito verificador)");
        return std::string(T == btUPC_E0 ? "0" : "1") + ATexto;
    case btUPC_Supp2: tamanhos({2}, "deve ter 2 dígitos"); return ATexto;
    case btUPC_Supp5: tamanhos({5}, "deve ter 5 dígitos"); return ATexto;
    case btCode128C:
    case btEAN128C:
        // Set C packs two digits per symbol character, so "1234" passes and "123" is refused.
        if (!StrIsNumber(ATexto) || ATexto.size() % 2)
            Invalido(ATexto, T, "apenas pares de dígitos são aceitos");
        return ATexto;
    case btCode128A:
    case btEAN128A:
        // 95 is the underscore, the last printable character of set A; lower case starts at 97.
        // The unsigned cast also catches bytes above 127, which a signed char would hold as
        // negatives.
        for (char c : ATexto)
            if (static_cast<unsigned char>(c) > 95)
                Invalido(ATexto, T, "apenas maiúsculas, dígitos e sinais são aceitos");
        return ATexto;
    case btCode39:
    case btCode93:
        // the 43 characters of Code 39 and plain Code 93; zint would upper-case other letters silently
        for (char c : ATexto)
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                  std::string("-. $/+%").find(c) != std::string::npos))
                Invalido(ATexto, T, std::string("caractere fora do conjunto do ") + Linha(T).nome);
        return ATexto;
    default: return ATexto;
    }
}
}

const char *BarCodeTipoNome(TZOVaBarCodeTipo T)
{
    return Linha(T).nome;
}

void TZOVaBarCodeEngine::Posicionar(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Assigned directly rather than through Mudar, so moving or resizing does not fire OnChange.
    fLeft = ALeft;
    fTop = ATop;
    fWidth = AWidth;
    fHeight = AHeight;
}

std::string TZOVaBarCodeEngine::TextoExibido() const
{
    // Uses fText as typed, so the digit Preparar puts before a UPC-E code is not displayed.
    switch (fShowText)
    {
    case stCodigo: return fText;
    case stTipo: return Linha(fTyp).nome;
    case stTipoECodigo: return std::string(Linha(fTyp).nome) + " " + fText;
    default: return {};
    }
}

TZOVaBarCodeRaster TZOVaBarCodeEngine::Desenhar(int AAltura) const
{
    if (fText.empty())
        throw EZOVaBarCode("Código de barras vazio");
    const std::string dados = Preparar(fText, fTyp);
    // The deleter frees the symbol on every exit, including the throws below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s)
        throw EZOVaBarCode("Sem memória para desenhar o código de barras");
    s->symbology = Linha(fTyp).zint;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->scale = static_cast<float>(fModul) / 2.0f; // zint draws two pixels per module at scale 1
    const int altura = AAltura > 0 ? AAltura : fHeight;
    // zint measures height in modules: 50 pixels with a module of 3 gives 16 modules, about 48
    // pixels. Both max calls keep the divisor and the result at 1 or more.
    s->height = static_cast<float>(std::max(1, altura / std::max(1, fModul)));
    if (fTyp == btEAN128A || fTyp == btEAN128B || fTyp == btEAN128C)
        s->input_mode = GS1_MODE;
    // Types outside this switch ignore the checksum setting.
    if (fChecksum && fCheckSumMethod == csmModulo10)
    {
        switch (fTyp)
        {
        case btInterleaved2of5:
        case btIndustrial2of5:
        case btMatrix2of5:
        case btCode39:
        case btCode39Extended:
        case btCodabar: s->option_2 = 1; break;
        case btMSI: s->option_2 = 1; break; // one modulo-10 digit
        default: break;
        }
    }
    // zint rotates only by quarter turns. The angle is brought into 0..359 and then rounded down:
    // -90 becomes 270, 450 becomes 90, and 100 becomes 90.
    const int rotacao = ((fAngle % 360) + 360) % 360;
    const int r = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(dados.data()),
                                             static_cast<int>(dados.size()), rotacao - rotacao % 90);
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (r >= ZINT_ERROR)
        Invalido(fText, fTyp, s->errtxt);
    TZOVaBarCodeRaster img;
    // Sizes are read after encoding because a quarter turn swaps width and height.
    img.Largura = s->bitmap_width;
    img.Altura = s->bitmap_height;
    img.Pixels.resize(static_cast<size_t>(img.Largura) * static_cast<size_t>(img.Altura));
    // The first of a pixel's three bytes is enough, since the image is only black and white.
    for (size_t i = 0; i < img.Pixels.size(); ++i)
    {
        // zint writes 24-bit RGB, black bars on white
        img.Pixels[i] = s->bitmap[i * 3] < 128 ? 1 : 0;
    }
    return img;
}
