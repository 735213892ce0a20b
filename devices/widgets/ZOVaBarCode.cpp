// ZOVaBarCode.cpp (widgets)
#include "devices/widgets/ZOVaBarCode.h"

#include <QImage>
#include <QPainter>

TZOVaBarCode::TZOVaBarCode(QWidget *AOwner) : QWidget(AOwner), fsBarCode(std::make_unique<TZOVaBarCodeEngine>())
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(200, 50);
    fsBarCode->Posicionar(0, 0, width(), height());
}

TZOVaBarCode::~TZOVaBarCode()
{
    // The notification installed by paintEvent captures this control, so it is dropped before the
    // members it reaches are destroyed.
    fsBarCode->OnChange = nullptr;
}

void TZOVaBarCode::setShowTextFont(const QFont &V)
{
    fsShowTextFont = V;
    update();
}

void TZOVaBarCode::setColor(const QColor &V)
{
    fsColor = V;
    update();
}

void TZOVaBarCode::setColorBar(const QColor &V)
{
    fsColorBar = V;
    update();
}

void TZOVaBarCode::setTransparent(bool V)
{
    // This attribute promises Qt that painting covers each pixel, which holds only while Desenhar
    // fills the background, so it must stay the opposite of V.
    setAttribute(Qt::WA_OpaquePaintEvent, !V);
    setAttribute(Qt::WA_TranslucentBackground, V);
    setAutoFillBackground(false);
    fsTransparent = V;
    update();
}

void TZOVaBarCode::Paint()
{
    // A control of zero width or height still gets a 1 x 1 image, as a painter cannot start on a
    // null one.
    QImage teste(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&teste);
    Desenhar(p, teste.rect(), !fsTransparent);
    update();
}

void TZOVaBarCode::Desenhar(QPainter &ACanvas, const QRect &AArea, bool AFundo)
{
    if (AFundo)
        ACanvas.fillRect(AArea, fsColor);
    fsBarCode->Posicionar(AArea.left(), AArea.top(), AArea.width(), AArea.height());
    DrawBarcode(ACanvas, AArea);
    DrawText(ACanvas, AArea);
}

void TZOVaBarCode::DrawBarcode(QPainter &ACanvas, const QRect &AArea)
{
    const bool comTexto = fsBarCode->ShowText() != stNenhum;
    // The text line takes its height from the bars: a 50 pixel area with a 15 pixel font asks the
    // engine for 35 rows.
    const int alturaTexto = comTexto ? QFontMetrics(fsShowTextFont).height() : 0;
    const TZOVaBarCodeRaster r = fsBarCode->Desenhar(qMax(1, AArea.height() - alturaTexto));
    QImage img(r.Largura, r.Altura, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QRgb barra = fsColorBar.rgba();
    for (int y = 0; y < r.Altura; ++y)
        for (int x = 0; x < r.Largura; ++x)
            if (r.Bar(x, y))
                img.setPixel(x, y, barra);
    // This comparison needs the top positions to come first in the enumeration, with stpTopCenter
    // as the last of them.
    const bool textoAcima = fsBarCode->ShowTextPosition() <= stpTopCenter;
    ACanvas.drawImage(QPoint(AArea.left(), AArea.top() + (textoAcima ? alturaTexto : 0)), img);
}

void TZOVaBarCode::DrawText(QPainter &ACanvas, const QRect &AArea)
{
    const std::string texto = fsBarCode->TextoExibido();
    if (texto.empty())
        return;
    int alinhamento = Qt::AlignLeft;
    switch (fsBarCode->ShowTextPosition())
    {
    case stpTopRight:
    case stpBottomRight: alinhamento = Qt::AlignRight; break;
    case stpTopCenter:
    case stpBottomCenter: alinhamento = Qt::AlignHCenter; break;
    default: break;
    }
    alinhamento |= fsBarCode->ShowTextPosition() <= stpTopCenter ? Qt::AlignTop : Qt::AlignBottom;
    ACanvas.setFont(fsShowTextFont);
    ACanvas.setPen(fsColorBar);
    ACanvas.drawText(AArea, alinhamento, QString::fromStdString(texto));
}

void TZOVaBarCode::paintEvent(QPaintEvent *)
{
    // Desenhar repositions the engine, so the notification is off meanwhile and cannot call Paint
    // in the middle of a paint.
    fsBarCode->OnChange = nullptr;
    QPainter p(this);
    try
    {
        Desenhar(p, rect(), !fsTransparent);
    }
    catch (const EZOVaBarCode &)
    {
        // an invalid text was already refused by its setter; the control stays blank
    }
    // Installed after the first paint, even a failed one; setters called before it therefore raise
    // nothing.
    fsBarCode->OnChange = [this] { Paint(); };
    fPintado = true;
}
