// KivoMonitor's program unit of the MDF-e: the program's wiring receives the MDF-e module and its routines.
#include "fiscal/documents/unDmMDFE.h"
#include "monitor/uProgramaMonitor.h"
#include "testing/DMTeste.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace
{
class MonitorMDFeTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
    }
};

TEST_F(MonitorMDFeTest, OProgramaRecebeOModuloESuasRotinas)
{
    ASSERT_TRUE(TProgramaMonitor::LigacoesPosteriores()) << "the unit registered itself";
    TProgramaMonitor programa(nullptr);
    ASSERT_NE(DmMDFE, nullptr);
    TEnviosProgramados &e = programa.envios();
    EXPECT_TRUE(e.enviarAutorizacaoMDFe && e.consultarAutorizacaoMDFe && e.enviarEncerramentoMDFe &&
                e.statusServicoMDFe);
    // Nobody answers in the monitor: a question takes "Não" and lands in the window's log.
    EXPECT_FALSE(DmMDFE->Pergunta().Pergunta(QStringLiteral("Ambiente Inválido!"), QStringLiteral("Continua?"), false));
    EXPECT_TRUE(programa.janela().mmLogGeral->toPlainText().contains(
        QStringLiteral("PERGUNTA: Ambiente Inválido! - Continua? => Não")))
        << programa.janela().mmLogGeral->toPlainText().toStdString();
    // A queued MDF-e that does not exist is sent through the module, not refused as unavailable.
    EXPECT_NO_THROW(e.EnviarAutorizacaoMDFe(999999));
}
} // namespace
