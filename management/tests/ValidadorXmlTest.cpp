// "Analizar XML": the console's browser page opens the configured validator, puts the document's XML into its
// `txtxml` and presses its `btnvalidar`. A local HTTP page stands in for the validator and records what it gets.
#include "TesteGerencia.h"

#include "core/data/DBQuery.h"
#include "core/uParametro.h"
#include "management/unNfeGerencial.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest-spi.h>

namespace
{
// Chromium's sandbox cannot start as root or inside a container, and there is no GPU on the test machine.
const bool kFlagsChromium = [] {
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-dev-shm-usage");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The offscreen platform has no OpenGL: Qt Quick, under the web view, draws in software.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    return true;
}();

// A validator page over plain HTTP: GET gives the form, a POST is kept and answered with a result page.
class TValidadorLocal : public QObject
{
public:
    TValidadorLocal()
    {
        fServidor.listen(QHostAddress::LocalHost);
        connect(&fServidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = fServidor.nextPendingConnection())
            {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1/").arg(fServidor.serverPort()); }

    int paginas = 0;
    QList<QByteArray> postados;

private:
    void le(QTcpSocket *s)
    {
        QByteArray &b = fBuffers[s];
        b += s->readAll();
        const int fim = b.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QByteArray cabecalho = b.left(fim);
        int tamanho = 0;
        for (const QByteArray &linha : cabecalho.split('\n'))
            if (linha.toLower().startsWith("content-length:"))
                tamanho = linha.mid(15).trimmed().toInt();
        if (b.size() < fim + 4 + tamanho)
            return;
        const QByteArray corpo = b.mid(fim + 4, tamanho);
        fBuffers.remove(s);
        QByteArray html;
        if (cabecalho.startsWith("POST"))
        {
            postados << corpo;
            html = "<html><body><p id=\"resultado\">VALIDADOR LOCAL: XML RECEBIDO</p></body></html>";
        }
        else if (cabecalho.startsWith("GET / "))
        {
            ++paginas;
            html = "<html><body><form method=\"post\" action=\"/validar\"><textarea id=\"txtxml\" name=\"txtxml\">"
                   "</textarea><input type=\"submit\" id=\"btnvalidar\" name=\"btnvalidar\" value=\"Validar\">"
                   "</form></body></html>";
        }
        const QByteArray status = html.isEmpty() ? "404 Not Found" : "200 OK";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(html.size()) + "\r\nConnection: close\r\n\r\n" + html);
        s->disconnectFromHost();
    }

    QTcpServer fServidor;
    QHash<QTcpSocket *, QByteArray> fBuffers;
};

// Processes events until `feito` holds or `ms` pass; whether it held.
bool Espera(const std::function<bool()> &feito, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!feito() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return feito();
}

// Qt WebEngine starts its context with the first view of the process and, on the offscreen platform (no GPU,
// no OpenGL), says once that it draws without a graphics backend: a fact of the test machine, expected here.
void CarregaPaginaInicial()
{
    QWebEngineView v;
    bool carregou = false;
    QObject::connect(&v, &QWebEngineView::loadFinished, [&] { carregou = true; });
    v.setHtml(QStringLiteral("<p>inicio</p>"));
    v.show();
    Espera([&] { return carregou; });
}

void IniciaNavegador()
{
    static bool iniciado = false;
    if (iniciado)
        return;
    iniciado = true;
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(CarregaPaginaInicial(), "No suitable graphics backend found");
}

// The value of a field of an HTML form post.
QString CampoDoFormulario(QByteArray corpo, const QString &nome)
{
    corpo.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(corpo)).queryItemValue(nome, QUrl::FullyDecoded);
}
} // namespace

class ValidadorXmlTest : public TTesteGerencia
{
protected:
    void SetUp() override
    {
        TTesteGerencia::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        IniciaNavegador();
        TParametro().gravarChave(QStringLiteral("NFe"), QStringLiteral("ValidadorXml"), validador.endereco());
        w = std::make_unique<TdfmNfeGerencial>();
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        TTesteGerencia::TearDown();
    }
    TValidadorLocal validador;
    std::unique_ptr<TdfmNfeGerencial> w;
};

TEST_F(ValidadorXmlTest, TheDocumentsXmlIsPostedAsTxtxmlAndTheValidatorsAnswerIsShown)
{
    // Quotes, a line break, accents and a closing script tag: the text must reach the page whole.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe><xNome>JOÃO D'ÁVILA "
                                       "\"LTDA\" </script></xNome></NFe>");
    const int id = documento({.status = stnRejeitada, .nnf = 10, .xml = xml.toUtf8()});
    w->btnBuscarClick();
    ASSERT_TRUE(w->focaDocumento(id));
    TRespostaAutomatica resposta;
    w->AnalizarXML1->trigger();
    EXPECT_EQ(w->paginas->currentWidget(), w->abaNavegador);
    ASSERT_TRUE(Espera([&] { return !validador.postados.isEmpty(); }))
        << "the validator got no post (pages served: " << validador.paginas << ") "
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(validador.paginas, 1);
    // A form sends a text area's line breaks as CR LF.
    EXPECT_EQ(CampoDoFormulario(validador.postados.first(), QStringLiteral("txtxml"))
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              xml);

    QString mostrado;
    ASSERT_TRUE(Espera([&] {
        w->WebBrowser1->page()->toPlainText([&](const QString &t) { mostrado = t; });
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return mostrado.contains(QStringLiteral("VALIDADOR LOCAL: XML RECEBIDO"));
    })) << mostrado.toStdString();
    EXPECT_EQ(validador.postados.size(), 1) << "the answer page is not posted again";

    w->btnSelecionar->click();
    EXPECT_EQ(w->paginas->currentWidget(), w->abaPrincipal);
}

TEST_F(ValidadorXmlTest, ADocumentWithoutXmlOpensThePageAndSaysSo)
{
    const int id = documento({.status = stnEdicao, .nnf = 11});
    w->btnBuscarClick();
    ASSERT_TRUE(w->focaDocumento(id));
    TRespostaAutomatica resposta;
    bool preenchido = false;
    QObject::connect(w.get(), &TdfmNfeGerencial::validadorPreenchido, [&] { preenchido = true; });
    w->AnalizarXML1->trigger();
    ASSERT_TRUE(Espera([&] { return preenchido; }));
    EXPECT_EQ(validador.paginas, 1);
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Não encontrou arquivo xml!")});
    EXPECT_TRUE(validador.postados.isEmpty());
}
