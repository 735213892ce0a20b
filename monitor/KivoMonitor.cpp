// KivoMonitor: sends the fiscal documents KivoZunt leaves queued in the database.
#include "copier/uVerificaVersao.h"
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unSplash.h"
#include "fiscal/issuing/unDmNFE.h"
#include "fiscal/printing/ZOVaImpressaoNfe.h"
#include "monitor/uEnviosNFe.h"
#include "monitor/unMonitorKivo.h"

#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoMonitor"));
    QApplication::setApplicationDisplayName(QStringLiteral("KIVO MONITOR"));
    CarregaTraducoesQt(app);
    // The same start-up version check as KivoZunt, through the same copier.
    RegistraVerificaVersao();
    auto *splash = new TdfmSplash;
    dfmSplash = splash;
    splash->show();
    QCoreApplication::processEvents();
    auto *dm = new TDM(&app);
    DM = dm;
    try
    {
        dm->bootstrap(splash);
    }
    catch (const std::exception &e)
    {
        splash->hide();
        Mensagem(TextoErro(e), MsgError);
        return 1;
    }
    int saida = 0;
    if (splash->Continua)
    {
        TEnviosProgramados envios;
        auto *nfe = new TDmNfe(DM);
        TdfmMonitorKivo janela(envios);
        // Nothing waits on a dialog: every question takes its default and every message is a log line.
        TPerguntaNfeRegistro pergunta([&janela](const QString &l) { janela.GerarLog(l); });
        nfe->setPergunta(&pergunta);
        // Prints go to the configured printer with neither preview nor printer dialog.
        TImpressaoNfeFR impressao;
        impressao.SemJanelas = true;
        nfe->setImpressao(&impressao);
        LigaEnviosNFe(
            envios, *nfe, [&janela](const QString &l) { janela.GerarLog(l); },
            [&janela](const QString &l) { janela.mmLog->appendPlainText(l); },
            [&janela](const QString &t) { janela.MostraStatusMotor(t); });
        DmRelatorios = new TDmRelatorios(&app);
        splash->hide();
        delete splash;
        dfmSplash = nullptr;
        janela.show();
        saida = app.exec();
        nfe->setPergunta(nullptr);
        nfe->setImpressao(nullptr);
    }
    else
    {
        delete splash;
        dfmSplash = nullptr;
    }
    return saida;
}
