// Answers the message boxes that a routine under test opens, recording their texts.
#pragma once

#include "core/uMensagem.h"
#include "testing/MensagensQt.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <type_traits>
#include <variant>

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
    kivotest::TCaixasEsperadas fEsperadas;
    int fResultado;
    QTimer fTimer;
};

// Message boxes a test answers by itself (its own timer on dfmMsg) are expected while this lives.
using TCaixasEsperadas = kivotest::TCaixasEsperadas;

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
    // A modal answerer of the message box expects them.
    std::conditional_t<std::is_same_v<T, TdfmMsg>, kivotest::TCaixasEsperadas, std::monostate> fEsperadas;
    std::function<void(T *)> fResposta;
    QPointer<T> fUltima;
    QTimer fTimer;
};
