// Answers the message boxes that a routine under test opens, recording their texts.
#pragma once

#include "core/uMensagem.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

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

// Answers each modal window of type T that opens while it lives, once, with `resposta`.
template <class T>
class TRespostaModal
{
public:
    explicit TRespostaModal(std::function<void(T *)> resposta) : fResposta(std::move(resposta))
    {
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            T *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w || w == fUltima)
                return;
            fUltima = w;
            ++vistas;
            fResposta(w);
        });
        fTimer.start();
    }
    int vistas = 0;

private:
    std::function<void(T *)> fResposta;
    QPointer<T> fUltima;
    QTimer fTimer;
};
