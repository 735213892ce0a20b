// ZOVaBarCode.h
//   Engine of the barcode control: draws one-dimensional symbologies with zint into a monochrome raster
//   (one byte per pixel, 1 = bar). Data the chosen symbology cannot encode raises EZOVaBarCode, with
//   zint's reason; the on-screen control (devices/widgets) paints this raster and the human-readable text.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

enum TZOVaBarCodeTipo
{
    btInterleaved2of5,
    btIndustrial2of5,
    btMatrix2of5,
    btCode39,
    btCode39Extended,
    btCode128A,
    btCode128B,
    btCode128C,
    btCode93,
    btCode93Extended,
    btMSI,
    btPostNet,
    btCodabar,
    btEAN8,
    btEAN13,
    btUPC_A,
    btUPC_E0,
    btUPC_E1,
    btUPC_Supp2,
    btUPC_Supp5,
    btEAN128A,
    btEAN128B,
    btEAN128C
};
enum TZOVaCheckSumMethod
{
    csmNenhum,
    csmModulo10
};
enum TZOVaShowText
{
    stNenhum,
    stCodigo,
    stTipo,
    stTipoECodigo
};
enum TZOVaShowTextPosition
{
    stpTopLeft,
    stpTopRight,
    stpTopCenter,
    stpBottomLeft,
    stpBottomRight,
    stpBottomCenter
};

const char *BarCodeTipoNome(TZOVaBarCodeTipo T); // "EAN-13", "Code 128 B", ...

class EZOVaBarCode : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TZOVaBarCodeRaster
{
    int Largura = 0;
    int Altura = 0;
    std::vector<uint8_t> Pixels; // row after row, top row first; 1 = bar
    bool Bar(int x, int y) const { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Largura) + x] != 0; }
};

class TZOVaBarCodeEngine
{
public:
    const std::string &Text() const { return fText; }
    void setText(const std::string &V) { Mudar(fText, V); }
    TZOVaBarCodeTipo Typ() const { return fTyp; }
    void setTyp(TZOVaBarCodeTipo V) { Mudar(fTyp, V); }
    int Modul() const { return fModul; }
    void setModul(int V) { Mudar(fModul, V < 1 ? 1 : V); }
    double Ratio() const { return fRatio; }
    void setRatio(double V) { Mudar(fRatio, V); }
    bool Checksum() const { return fChecksum; }
    void setChecksum(bool V) { Mudar(fChecksum, V); }
    TZOVaCheckSumMethod CheckSumMethod() const { return fCheckSumMethod; }
    void setCheckSumMethod(TZOVaCheckSumMethod V) { Mudar(fCheckSumMethod, V); }
    int Angle() const { return fAngle; }
    void setAngle(int V) { Mudar(fAngle, V); }
    TZOVaShowText ShowText() const { return fShowText; }
    void setShowText(TZOVaShowText V) { Mudar(fShowText, V); }
    TZOVaShowTextPosition ShowTextPosition() const { return fShowTextPosition; }
    void setShowTextPosition(TZOVaShowTextPosition V) { Mudar(fShowTextPosition, V); }

    // Placement of the drawing (the control's client area).
    void Posicionar(int ALeft, int ATop, int AWidth, int AHeight);
    int Left() const { return fLeft; }
    int Top() const { return fTop; }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }

    // The bars for the current settings, AAltura pixels high before rotation (0 = the placement's height).
    TZOVaBarCodeRaster Desenhar(int AAltura = 0) const;
    // The human-readable text that ShowText asks for (empty for stNenhum).
    std::string TextoExibido() const;

    // Change notification: called after any property changes its value.
    std::function<void()> OnChange;

private:
    template <class T>
    void Mudar(T &ACampo, const T &AValor)
    {
        if (ACampo == AValor)
            return;
        ACampo = AValor;
        if (OnChange)
            OnChange();
    }

    std::string fText;
    TZOVaBarCodeTipo fTyp = btInterleaved2of5;
    int fModul = 1;
    double fRatio = 0;
    bool fChecksum = false;
    TZOVaCheckSumMethod fCheckSumMethod = csmModulo10;
    int fAngle = 0;
    TZOVaShowText fShowText = stNenhum;
    TZOVaShowTextPosition fShowTextPosition = stpTopLeft;
    int fLeft = 0, fTop = 0, fWidth = 200, fHeight = 50;
};
