// ReportBarcode: bar and module geometry of the barcode and QR-code objects.
//
// Bars come from zint's vector output, normalised to the symbol's width, so the renderer draws them as
// vector rectangles at any resolution. QR codes come from libqrencode in 8-bit mode (the text's UTF-8
// bytes, no byte-order mark), with the quiet zone added here.
#pragma once

#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

struct TBarcodeBar
{
    double x = 0;     // left edge, 0..1 of the symbol width
    double width = 0; // 0..1 of the symbol width
};

struct TBarcodeGeometry
{
    QVector<TBarcodeBar> bars;
    QString text;    // human-readable text
    int modules = 0; // symbol width in modules (narrowest bar widths)
};

// Throws EReportError "Código de barras inválido: <reason>" for data the symbology cannot carry.
TBarcodeGeometry BuildBarcode(TReportBarcodeType type, const QString &data);

struct TQRMatrix
{
    int size = 0;          // modules per side, quiet zone included
    QVector<bool> modules; // row-major, true = dark
    bool dark(int x, int y) const { return modules.at(y * size + x); }
};

// Throws EReportError when the text does not fit a QR code.
TQRMatrix BuildQRCode(const QString &text, QChar level = QLatin1Char('L'), int quietZone = 1);
// The same from bytes already encoded by the caller.
TQRMatrix BuildQRCodeBytes(const QByteArray &bytes, QChar level = QLatin1Char('L'), int quietZone = 1);

// The picture of a QR code with exactly one pixel per module: dark modules black, light ones white
// (the template scales it).
QImage QRCodeImage(const QString &text, QChar level = QLatin1Char('L'), int quietZone = 1);
QImage QRCodeImageBytes(const QByteArray &bytes, QChar level = QLatin1Char('L'), int quietZone = 1);
