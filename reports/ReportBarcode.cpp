// ReportBarcode: zint and libqrencode behind the report objects.
#include "reports/ReportBarcode.h"

#include "reports/ReportError.h"

#include <qrencode.h>
#include <zint.h>

#include <memory>

namespace
{
// Lets the unique_ptr in BuildBarcode free the symbol on every way out, including the exceptions
// thrown after its creation.
struct ZintDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// isDigit also accepts digits of other scripts, hence the limit of 127. An empty text is not a
// number.
bool AllDigits(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !s.isEmpty();
}

// The caller works out the length rule and passes its wording in rule, as UTF-8; the message shows
// it with the refused data.
void RequireDigits(const QString &data, bool lengthOk, const char *rule)
{
    if (!AllDigits(data) || !lengthOk)
        throw EReportError(QStringLiteral("Código de barras inválido: %1 (%2).").arg(QString::fromUtf8(rule), data));
}
} // namespace

TBarcodeGeometry BuildBarcode(TReportBarcodeType type, const QString &data)
{
    TBarcodeGeometry g;
    // No data is not an error: the result has no bars, no text and 0 modules.
    if (data.isEmpty())
        return g;
    std::unique_ptr<zint_symbol, ZintDeleter> sym(ZBarcode_Create());
    sym->show_hrt = 0;
    // Tells zint that the input is UTF-8, which must agree with the toUtf8 below.
    sym->input_mode = UNICODE_MODE;
    switch (type)
    {
    case TReportBarcodeType::bcCode128: sym->symbology = BARCODE_CODE128; break;
    case TReportBarcodeType::bcCode128C:
        // An even run of digits is encoded by zint entirely in code set C.
        RequireDigits(data, data.size() % 2 == 0, "o código 128 C aceita apenas um número par de dígitos");
        sym->symbology = BARCODE_CODE128;
        break;
    case TReportBarcodeType::bcITF:
        // The digits are coded in pairs. Left alone, zint would put a zero in front of an odd
        // number, turning 123 into 0123, so it is refused here.
        RequireDigits(data, data.size() % 2 == 0, "o intercalado 2 de 5 aceita apenas um número par de dígitos");
        sym->symbology = BARCODE_C25INTER;
        break;
    case TReportBarcodeType::bcEAN13:
        // With 12 digits zint works out the check digit and adds it.
        RequireDigits(data, data.size() == 12 || data.size() == 13, "o EAN-13 aceita 12 ou 13 dígitos");
        sym->symbology = BARCODE_EANX;
        break;
    }
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        sym.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol made with them is still used.
    if (rc >= ZINT_ERROR)
        throw EReportError(
            QStringLiteral("Código de barras inválido: %1 (%2).").arg(QString::fromLatin1(sym->errtxt), data));
    const zint_vector *v = sym->vector;
    if (!v || v->width <= 0)
        throw EReportError(QStringLiteral("Código de barras inválido: %1.").arg(data));
    // The rectangles belong to the symbol and go with it, so their values are copied. In a symbol
    // 200 wide, a bar at 20 with width 2 becomes 0.1 and 0.01.
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        g.bars.push_back({r->x / v->width, r->width / v->width});
    g.modules = sym->width;
    g.text = QString::fromUtf8(reinterpret_cast<const char *>(sym->text));
    if (g.text.isEmpty())
        g.text = data;
    return g;
}

TQRMatrix BuildQRCode(const QString &text, QChar level, int quietZone)
{
    return BuildQRCodeBytes(text.toUtf8(), level, quietZone);
}

TQRMatrix BuildQRCodeBytes(const QByteArray &bytes, QChar level, int quietZone)
{
    // Upper and lower case count alike, and any letter other than M, Q or H gives level L.
    QRecLevel ec = QR_ECLEVEL_L;
    switch (level.toUpper().toLatin1())
    {
    case 'M': ec = QR_ECLEVEL_M; break;
    case 'Q': ec = QR_ECLEVEL_Q; break;
    case 'H': ec = QR_ECLEVEL_H; break;
    default: break;
    }
    // Version 0 lets the library pick the smallest symbol that holds the bytes.
    QRcode *code =
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, ec);
    if (!code)
        throw EReportError(QStringLiteral("Não foi possível gerar o QR Code: texto de %1 bytes.").arg(bytes.size()));
    TQRMatrix m;
    const int q = qMax(0, quietZone);
    // A code of 21 modules with a quiet zone of 1 gives 23 per side. A negative zone counts as 0.
    m.size = code->width + 2 * q;
    // Everything starts light, so the loop only writes the code itself and the border stays as the
    // quiet zone.
    m.modules.fill(false, m.size * m.size);
    // Only the lowest bit of a libqrencode byte is the colour; the others describe the module's
    // role. With size 23 and a zone of 1, module (0, 0) lands at index 24.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            m.modules[(y + q) * m.size + (x + q)] = (code->data[y * code->width + x] & 1) != 0;
    QRcode_free(code);
    return m;
}

QImage QRCodeImage(const QString &text, QChar level, int quietZone)
{
    return QRCodeImageBytes(text.toUtf8(), level, quietZone);
}

QImage QRCodeImageBytes(const QByteArray &bytes, QChar level, int quietZone)
{
    const TQRMatrix m = BuildQRCodeBytes(bytes, level, quietZone);
    // A new QImage has undefined content, so the loop sets the light pixels too.
    QImage img(m.size, m.size, QImage::Format_RGB32);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            img.setPixel(x, y, m.dark(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}
