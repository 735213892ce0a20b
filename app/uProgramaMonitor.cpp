// uProgramaMonitor: KivoMonitor's wiring.
#include "app/uProgramaMonitor.h"

#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "manifests/uImpressaoMDFe.h"
#include "monitor/uEnviosNFe.h"

#include <QPlainTextEdit>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/nfe/ZOVaNFe.h"

TProgramaMonitor::TProgramaMonitor(QObject *dono)
{
    fNfe = new TDmNfe(DM);
    fMdfe = new TDmMDFE(DM);
    DmMDFE = fMdfe;
    fJanela = std::make_unique<TdfmMonitorKivo>(fEnvios);
    TdfmMonitorKivo &janela = *fJanela;
    // Nothing waits on a dialog: every question takes its default and every message is a log line.
    fPergunta = std::make_unique<TPerguntaNfeRegistro>([&janela](const QString &l) { janela.GerarLog(l); });
    fNfe->setPergunta(fPergunta.get());
    // Prints go to the configured printer with neither preview nor printer dialog.
    fImpressao.SemJanelas = true;
    fNfe->setImpressao(&fImpressao);
    const auto log = [&janela](const QString &l) { janela.GerarLog(l); };
    const auto logDebug = [&janela](const QString &l) { janela.mmLog->appendPlainText(l); };
    const auto status = [&janela](const QString &t) { janela.MostraStatusMotor(t); };
    LigaEnviosNFe(fEnvios, *fNfe, log, logDebug, status);
    fMdfe->setPergunta(fPergunta.get());
    fMdfe->Imprime = [](pmdfe::TZOVaMDFe &m, const TImpressaoMdfe &i) { ImprimeDAMDFe(m, i); };
    LigaEnviosMDFe(fEnvios, *fMdfe, log, logDebug, status);
    if (!DmRelatorios)
        DmRelatorios = new TDmRelatorios(dono);
}

// The modules belong to the main data module and outlive the window: nothing of theirs may still call into it.
TProgramaMonitor::~TProgramaMonitor()
{
    if (fNfe)
    {
        fNfe->setPergunta(nullptr);
        fNfe->setImpressao(nullptr);
        fNfe->LogMotor = nullptr;
        fNfe->StatusMotor = nullptr;
    }
    if (fMdfe)
    {
        fMdfe->setPergunta(nullptr);
        fMdfe->Imprime = nullptr;
        fMdfe->LogMotor = nullptr;
        fMdfe->StatusMotor = nullptr;
    }
}
