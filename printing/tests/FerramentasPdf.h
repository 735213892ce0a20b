// FerramentasPdf.h - what the printing tests use to read their output from outside: poppler's tools, the
// delivered templates and zxing-cpp's decoder.
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>

// The standard output of a tool that must succeed within a minute.
inline std::string Tool(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// A delivered template's text, by its file name without ".xml".
inline std::string Template(const char *nome)
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_DIR "/%1.xml").arg(QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll().toStdString();
}

// The first page of a PDF in grey at dpi.
inline QImage Rasterise(const QString &pdf, const QString &prefix, int dpi)
{
    Tool(QStringLiteral("pdftoppm"),
         {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

inline ZXing::Result DecodeResult(const QImage &image, ZXing::BarcodeFormat format)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    return ZXing::ReadBarcode(
        {gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine())}, hints);
}

inline std::string Decode(const QImage &image, ZXing::BarcodeFormat format)
{
    const ZXing::Result r = DecodeResult(image, format);
    return r.isValid() ? r.text() : std::string("<não lido>");
}

// The part of a page at x, y, w, h mm.
inline QImage Crop(const QImage &page, int dpi, double x, double y, double w, double h)
{
    const double k = dpi / 25.4;
    return page.copy(int(x * k), int(y * k), int(w * k), int(h * k));
}
