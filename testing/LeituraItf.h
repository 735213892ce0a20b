// LeituraItf.h - reads back an ITF barcode drawn on an image with zxing-cpp, the decoder written apart from our
// drawing code; header-only, for test targets that link ZXing::ZXing.
#pragma once

#include <QImage>

#include <ZXing/ReadBarcode.h>

#include <string>

// The digits of the ITF barcode found in `imagem`, or "nada lido" when none is found.
inline std::string LerItf(const QImage &imagem)
{
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB888);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::ITF);
    hints.setTryHarder(true);
    const auto r = ZXing::ReadBarcode(
        ZXing::ImageView(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::RGB, int(rgb.bytesPerLine())),
        hints);
    return r.isValid() ? r.text() : "nada lido";
}
