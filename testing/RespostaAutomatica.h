// Answers the message boxes that a routine under test opens, recording their texts.
#pragma once

#include "core/uMensagem.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

class TRespostaAutomatica
{
public:
    explicit TRespostaAutomatica(int resultado = mrOk) : fResultado(resultado)
    {
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (dfmMsg && dfmMsg->isVisible())
            {
                textos << dfmMsg->lblTexto->text();
                titulos << dfmMsg->windowTitle();
                dfmMsg->done(fResultado);
            }
        });
        fTimer.start();
    }
    QStringList textos;
    QStringList titulos;

private:
    int fResultado;
    QTimer fTimer;
};
