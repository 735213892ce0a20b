// TZOVaBarCode: the control rendered offscreen is decoded back by zxing-cpp; setters raise for bad texts.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <ZXing/ReadBarcode.h>

#include "devices/widgets/ZOVaBarCode.h"

namespace
{
std::string DecodificarImagem(const QImage &AImagem, ZXing::BarcodeFormat AFormato)
{
    // Forty white pixels on each side give the reader a quiet zone around the bars, whatever the
    // control paints at its edges.
    QImage img(AImagem.width() + 80, AImagem.height() + 80, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawImage(40, 40, AImagem);
    }
    ZXing::DecodeHints dicas;
    dicas.setFormats(AFormato);
    dicas.setTryHarder(true);
    // The row stride is passed because QImage pads rows to four bytes: a 402 pixel row takes 404.
    const auto r = ZXing::ReadBarcode(
        {img.bits(), img.width(), img.height(), ZXing::ImageFormat::Lum, static_cast<int>(img.bytesPerLine())}, dicas);
    return r.isValid() ? r.text() : std::string("(ilegível)");
}

QApplication &Aplicacao()
{
    // QApplication keeps references to argc and argv, so they are static and live as long as the
    // application.
    static int argc = 1;
    static char nome[] = "devices_tests";
    static char *argv[] = {nome, nullptr};
    static QApplication app(argc, argv);
    return app;
}
}

TEST(TZOVaBarCode, ControlRenderedOffscreenDecodesBack)
{
    Aplicacao();
    TZOVaBarCode controle;
    controle.resize(320, 90);
    controle.setTyp(btEAN13);
    controle.setModul(2);
    controle.setText("7891000012345");
    controle.setShowText(stCodigo);
    controle.setShowTextPosition(stpBottomCenter);
    const QImage img = controle.grab().toImage();
    EXPECT_EQ(DecodificarImagem(img, ZXing::BarcodeFormat::EAN13), "7891000012345");
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white)); // background painted with Color
}

TEST(TZOVaBarCode, InvalidTextRaisesInTheSetterOncePainted)
{
    Aplicacao();
    TZOVaBarCode controle;
    controle.setTyp(btEAN13);
    // Weights 1 and 3 over the first twelve digits give 20 + 3 * 15 = 65, so the right check digit
    // is 5 and this final 6 is wrong.
    controle.setText("7891000012346");            // not painted yet: nothing is drawn, nothing raised
    EXPECT_THROW(controle.Paint(), EZOVaBarCode); // asked to draw, the bad check digit is refused at once
    // With the good text in place, the grab below paints the control and installs the
    // notification, which makes the next bad setText raise.
    controle.setText("7891000012345");
    (void)controle.grab();
    EXPECT_THROW(controle.setText("7891000012346"), EZOVaBarCode);
    EXPECT_NO_THROW(controle.setText("7891000012345"));
}

TEST(TZOVaBarCode, TransparentControlPaintsNoBackground)
{
    Aplicacao();
    TZOVaBarCode controle;
    controle.resize(320, 90);
    controle.setTyp(btEAN13);
    controle.setText("7891000012345");
    controle.setColor(Qt::yellow);
    QImage fundo(320, 90, QImage::Format_ARGB32);
    fundo.fill(Qt::blue);
    {
        controle.setTransparent(true);
        QPainter p(&fundo);
        // DrawChildren without DrawWindowBackground keeps Qt from filling the background itself,
        // so a yellow pixel could come only from the control's own painting.
        controle.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    EXPECT_EQ(fundo.pixelColor(1, 1), QColor(Qt::blue));
    controle.setTransparent(false);
    EXPECT_EQ(controle.grab().toImage().pixelColor(1, 1), QColor(Qt::yellow));
}
