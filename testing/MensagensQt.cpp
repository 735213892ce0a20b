// MensagensQt.cpp - Qt's warnings and critical messages fail the running test.
#include "testing/MensagensQt.h"

#include <QEvent>
#include <QMessageLogContext>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace kivotest
{
namespace
{
QtMessageHandler gAnterior = nullptr;
std::atomic<int> gForaDeTeste{0};
std::atomic<int> gEsperadas{0};

// The program's message box: its class and the label holding its text, by name (this library links no widgets).
class TVigiaCaixas : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || gEsperadas.load() > 0 || qstrcmp(o->metaObject()->className(), "TdfmMsg") != 0)
            return false;
        const QObject *rotulo = o->findChild<QObject *>(QStringLiteral("lblTexto"));
        const std::string texto = rotulo ? rotulo->property("text").toString().toStdString() : std::string();
        if (::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << "uma caixa de mensagem inesperada abriu: " << texto;
        else
        {
            ++gForaDeTeste;
            std::fprintf(stderr, "uma caixa de mensagem abriu fora de um teste: %s\n", texto.c_str());
        }
        // Cancel (2), once its own event loop runs.
        QMetaObject::invokeMethod(o, "done", Qt::QueuedConnection, Q_ARG(int, 2));
        return false;
    }
};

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

TCaixasEsperadas::TCaixasEsperadas()
{
    ++gEsperadas;
}

TCaixasEsperadas::~TCaixasEsperadas()
{
    --gEsperadas;
}

void VigiarCaixasDeMensagem(QObject *aplicacao)
{
    aplicacao->installEventFilter(new TVigiaCaixas(aplicacao));
}

int MensagensQtForaDeTeste()
{
    return gForaDeTeste.load();
}
} // namespace kivotest
