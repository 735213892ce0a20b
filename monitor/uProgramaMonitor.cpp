// uProgramaMonitor: KivoMonitor's wiring.
#include "monitor/uProgramaMonitor.h"

#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "monitor/uEnviosNFe.h"

#include <QPlainTextEdit>

TProgramaMonitor::TProgramaMonitor(QObject *dono)
{
    fNfe = new TDmNfe(DM);
    fJanela = std::make_unique<TdfmMonitorKivo>(fEnvios);
    TdfmMonitorKivo &janela = *fJanela;
    // Nothing waits on a dialog: every question takes its default and every message is a log line.
    fPergunta = std::make_unique<TPerguntaNfeRegistro>([&janela](const QString &l) { janela.GerarLog(l); });
    fNfe->setPergunta(fPergunta.get());
    // Prints go to the configured printer with neither preview nor printer dialog.
    fImpressao.SemJanelas = true;
    fNfe->setImpressao(&fImpressao);
    LigaEnviosNFe(
        fEnvios, *fNfe, [&janela](const QString &l) { janela.GerarLog(l); },
        [&janela](const QString &l) { janela.mmLog->appendPlainText(l); },
        [&janela](const QString &t) { janela.MostraStatusMotor(t); });
    if (!DmRelatorios)
        DmRelatorios = new TDmRelatorios(dono);
    if (LigacoesPosteriores())
        LigacoesPosteriores()(*this);
}

std::function<void(TProgramaMonitor &)> &TProgramaMonitor::LigacoesPosteriores()
{
    static std::function<void(TProgramaMonitor &)> f;
    return f;
}

TProgramaMonitor::~TProgramaMonitor()
{
    if (fNfe)
    {
        fNfe->setPergunta(nullptr);
        fNfe->setImpressao(nullptr);
    }
}
