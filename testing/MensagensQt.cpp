// MensagensQt.cpp - Qt's warnings and critical messages fail the running test.
#include "testing/MensagensQt.h"

#include <QMessageLogContext>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace kivotest
{
namespace
{
QtMessageHandler gAnterior = nullptr;
std::atomic<int> gForaDeTeste{0};

void Tratar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (gAnterior)
        gAnterior(tipo, contexto, mensagem);
    if (tipo != QtWarningMsg && tipo != QtCriticalMsg)
        return;
    // The offscreen platform has no window manager: what it cannot do (opacity, raise, size hints) it says of
    // itself, not of the code under test.
    if (mensagem.startsWith(QLatin1String("This plugin does not support ")))
        return;
    const std::string texto = mensagem.toStdString();
    const char *nivel = tipo == QtWarningMsg ? "aviso" : "erro";
    const std::string categoria =
        contexto.category && std::string_view(contexto.category) != "default" ? contexto.category : "";
    if (::testing::UnitTest::GetInstance()->current_test_info())
    {
        ADD_FAILURE() << "o Qt emitiu um " << nivel << (categoria.empty() ? "" : " de " + categoria) << ": " << texto;
        return;
    }
    ++gForaDeTeste;
    std::fprintf(stderr, "o Qt emitiu um %s fora de um teste: %s\n", nivel, texto.c_str());
}
} // namespace

void InstalarTratadorMensagensQt()
{
    gAnterior = qInstallMessageHandler(Tratar);
}

int MensagensQtForaDeTeste()
{
    return gForaDeTeste.load();
}
} // namespace kivotest
