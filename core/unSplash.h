// unSplash: the splash window shown while the program starts.
#pragma once

#include "core/unDM.h"

#include <QWidget>

class QPlainTextEdit;

// The system's name as the titles, the splash and the main window's status bar show it.
inline QString NomeSistema()
{
    return QStringLiteral("KIVO SISTEMAS");
}

class TdfmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmSplash(QWidget *parent = nullptr);

    // False when start-up must stop; progress lines reach the memo only while it is true.
    bool Continua = true;
    QPlainTextEdit *mmAtu;

    void adicionaLinha(const QString &linha);
    void ampliar();    // the version check needs the memo: 410 pixels
    void centraliza(); // in the middle of its screen's free area, whatever its height

protected:
    void showEvent(QShowEvent *e) override;
};

extern TdfmSplash *dfmSplash;

// The splash as the data module's start-up sees it (an empty notice without a splash).
TAvisoInicio AvisoDoSplash(TdfmSplash *splash);
