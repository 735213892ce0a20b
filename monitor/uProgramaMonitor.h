// uProgramaMonitor: KivoMonitor's units joined once its data module is up: the monitor's window, the NF-e issuing
// module with its questions as log lines and its prints with no window, and the issuing module's sending routines
// on the window's queue.
#pragma once

#include "fiscal/issuing/unDmNFE.h"
#include "fiscal/issuing/unDmNfePergunta.h"
#include "fiscal/printing/ZOVaImpressaoNfe.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/unMonitorKivo.h"

#include <QPointer>

#include <functional>
#include <memory>

class TProgramaMonitor
{
public:
    // The issuing module belongs to the main data module and the reports module to `dono`; the window takes the
    // monitor's database account.
    explicit TProgramaMonitor(QObject *dono);
    ~TProgramaMonitor();
    TProgramaMonitor(const TProgramaMonitor &) = delete;
    TProgramaMonitor &operator=(const TProgramaMonitor &) = delete;

    TdfmMonitorKivo &janela() { return *fJanela; }
    TDmNfe &nfe() { return *fNfe; }
    TImpressaoNfeFR &impressao() { return fImpressao; }
    TEnviosProgramados &envios() { return fEnvios; }

    // The wiring of folders after this one (the MDF-e data module), run at the end of the construction; a unit of
    // the program's own sets it before main runs.
    static std::function<void(TProgramaMonitor &)> &LigacoesPosteriores();

private:
    TEnviosProgramados fEnvios;
    QPointer<TDmNfe> fNfe;
    std::unique_ptr<TdfmMonitorKivo> fJanela;
    std::unique_ptr<TPerguntaNfeRegistro> fPergunta;
    TImpressaoNfeFR fImpressao;
};
