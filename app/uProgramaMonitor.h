// uProgramaMonitor: KivoMonitor's units joined once its data module is up: the monitor's window, the NF-e issuing
// and MDF-e modules with their questions as log lines and their prints with no window, and the modules' sending
// routines on the window's queue.
#pragma once

#include "manifests/unDmMDFE.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfePergunta.h"
#include "printing/ZOVaImpressaoNfe.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/unMonitorKivo.h"

#include <QPointer>

#include <functional>
#include <memory>

class TProgramaMonitor
{
public:
    // The issuing and MDF-e modules belong to the main data module and the reports module to `dono`; the window takes
    // the monitor's database account.
    explicit TProgramaMonitor(QObject *dono);
    ~TProgramaMonitor();
    TProgramaMonitor(const TProgramaMonitor &) = delete;
    TProgramaMonitor &operator=(const TProgramaMonitor &) = delete;

    TdfmMonitorKivo &janela() { return *fJanela; }
    TDmNfe &nfe() { return *fNfe; }
    TDmMDFE &mdfe() { return *fMdfe; }
    TImpressaoNfeFR &impressao() { return fImpressao; }
    TEnviosProgramados &envios() { return fEnvios; }

private:
    TEnviosProgramados fEnvios;
    QPointer<TDmNfe> fNfe;
    QPointer<TDmMDFE> fMdfe;
    std::unique_ptr<TdfmMonitorKivo> fJanela;
    std::unique_ptr<TPerguntaNfeRegistro> fPergunta;
    TImpressaoNfeFR fImpressao;
};
