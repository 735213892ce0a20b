// ZOVaBarCode.h (widgets)
//   TZOVaBarCode: the on-screen barcode control of the label windows. It owns one engine, forwards its
//   properties to it and paints the engine's bars. A setter whose value the symbology cannot encode raises
//   EZOVaBarCode once the control has been painted, as the engine's change notification repaints at once.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <memory>

#include "devices/ZOVaBarCode.h"

class TZOVaBarCode : public QWidget
{
    Q_OBJECT
public:
    explicit TZOVaBarCode(QWidget *AOwner = nullptr);
    ~TZOVaBarCode() override;

    QString Text() const { return QString::fromStdString(fsBarCode->Text()); }
    void setText(const QString &V) { fsBarCode->setText(V.toStdString()); }
    TZOVaBarCodeTipo Typ() const { return fsBarCode->Typ(); }
    void setTyp(TZOVaBarCodeTipo V) { fsBarCode->setTyp(V); }
    int Modul() const { return fsBarCode->Modul(); }
    void setModul(int V) { fsBarCode->setModul(V); }
    double Ratio() const { return fsBarCode->Ratio(); }
    void setRatio(double V) { fsBarCode->setRatio(V); }
    bool Checksum() const { return fsBarCode->Checksum(); }
    void setChecksum(bool V) { fsBarCode->setChecksum(V); }
    TZOVaCheckSumMethod CheckSumMethod() const { return fsBarCode->CheckSumMethod(); }
    void setCheckSumMethod(TZOVaCheckSumMethod V) { fsBarCode->setCheckSumMethod(V); }
    int Angle() const { return fsBarCode->Angle(); }
    void setAngle(int V) { fsBarCode->setAngle(V); }
    TZOVaShowText ShowText() const { return fsBarCode->ShowText(); }
    void setShowText(TZOVaShowText V) { fsBarCode->setShowText(V); }
    TZOVaShowTextPosition ShowTextPosition() const { return fsBarCode->ShowTextPosition(); }
    void setShowTextPosition(TZOVaShowTextPosition V) { fsBarCode->setShowTextPosition(V); }
    QFont ShowTextFont() const { return fsShowTextFont; }
    void setShowTextFont(const QFont &V);
    QColor Color() const { return fsColor; }
    void setColor(const QColor &V);
    QColor ColorBar() const { return fsColorBar; }
    void setColorBar(const QColor &V);
    bool Transparent() const { return fsTransparent; }
    void setTransparent(bool V);

    TZOVaBarCodeEngine *BarCode() { return fsBarCode.get(); }

    // Bars and text on another surface (printing), in the area given.
    void DrawBarcode(QPainter &ACanvas, const QRect &AArea);
    void DrawText(QPainter &ACanvas, const QRect &AArea);

    // Draws the bars at once (the engine's change notification calls it), so that a text the engine cannot
    // encode fails in the caller; the screen follows through the event loop.
    void Paint();

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void Desenhar(QPainter &ACanvas, const QRect &AArea, bool AFundo);

    std::unique_ptr<TZOVaBarCodeEngine> fsBarCode;
    bool fsTransparent = false;
    bool fPintado = false;
    QColor fsColor = Qt::white;
    QColor fsColorBar = Qt::black;
    QFont fsShowTextFont;
};
