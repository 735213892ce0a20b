// uMonitorMDFe: KivoMonitor's MDF-e data module, joined to the program when it starts: questions answered with
// their default ("Não" for the set-up questions) and logged, DAMDFE prints unattended.
#include "core/unDM.h"
#include "fiscal/documents/uImpressaoMDFe.h"
#include "monitor/uProgramaMonitor.h"

#include <QPlainTextEdit>

namespace
{
const bool kRegistrado = [] {
    TProgramaMonitor::LigacoesPosteriores() = [](TProgramaMonitor &p) {
        TdfmMonitorKivo &janela = p.janela();
        auto *dm = new TDmMDFE(DM);
        DmMDFE = dm;
        static TPerguntaNfeRegistro pergunta([&janela](const QString &l) { janela.GerarLog(l); });
        dm->setPergunta(&pergunta);
        dm->Imprime = [](pmdfe::TZOVaMDFe &m, const TImpressaoMdfe &i) { ImprimeDAMDFe(m, i); };
        LigaEnviosMDFe(
            p.envios(), *dm, [&janela](const QString &l) { janela.GerarLog(l); },
            [&janela](const QString &l) { janela.mmLog->appendPlainText(l); });
    };
    return true;
}();
} // namespace
