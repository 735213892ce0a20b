// KivoMonitor's program unit of the MDF-e: the program's wiring receives the MDF-e module and its routines.
#include "manifests/unDmMDFE.h"
#include "app/uProgramaMonitor.h"
#include "testing/DMTeste.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/nfe/ZOVaNFe.h"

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
    TProgramaMonitor programa(nullptr);
    ASSERT_EQ(DmMDFE, &programa.mdfe());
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
    for (auto *t :
         {&e.testesMDFe.carregaXml, &e.testesMDFe.consulta, &e.testesMDFe.cancelamento, &e.testesMDFe.encerramento})
        EXPECT_TRUE(*t);
    EXPECT_TRUE(e.testesMDFe.enviar && e.testesMDFe.imprimir);
}

// The MDF-e engine's log lines reach the communication log and its status the status line, as the NF-e's do; idle
// reads "Parado" only while the monitor is stopped.
TEST_F(MonitorMDFeTest, OsEventosDoMotorDoMDFeChegamAJanela)
{
    TProgramaMonitor programa(nullptr);
    TdfmMonitorKivo &j = programa.janela();
    pmdfe::TZOVaMDFe &motor = programa.mdfe().ZOVaMDFe1();
    ASSERT_TRUE(motor.OnGerarLog);
    bool tratado = false;
    motor.OnGerarLog("ERRO: linha do motor do MDF-e", tratado);
    EXPECT_FALSE(tratado) << "the handled flag left as it came";
    EXPECT_TRUE(j.mmLogGeral->toPlainText().contains(QStringLiteral("ERRO: linha do motor do MDF-e")));
    const struct
    {
        pmdfe::TStatusZOVaMDFe status;
        const char *texto;
    } casos[] = {
        {pmdfe::stMDFeStatusServico, "Verificando Status do serviço"},
        {pmdfe::stMDFeRecepcao, "Enviando dados da MDFe"},
        {pmdfe::stMDFeRetRecepcao, "Recebendo dados da MDFe"},
        {pmdfe::stMDFeConsulta, "Consultando MDFe"},
        {pmdfe::stMDFeRecibo, "Consultando Recibo de Lote"},
        {pmdfe::stMDFeEmail, "Enviando Email"},
        {pmdfe::stMDFeEvento, "Enviando Evento"},
        {pmdfe::stMDFeIdle, "Parado"},
        {pmdfe::stMDFeDistDFeInt, "Parado"},
    };
    for (const auto &c : casos)
    {
        motor.SetStatus(c.status);
        EXPECT_EQ(j.lblStatus->text(), QString::fromUtf8(c.texto)) << c.texto;
    }
    // Monitoring on: an idle engine reads "Parado" all the same.
    j.btIniciarClick();
    motor.SetStatus(pmdfe::stMDFeRecepcao);
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Enviando dados da MDFe"));
    motor.SetStatus(pmdfe::stMDFeIdle);
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Parado"));
    programa.nfe().ZOVaNFe1().SetStatus(stNFeRecepcao);
    programa.nfe().ZOVaNFe1().SetStatus(stIdle);
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Parado"));
    j.btIniciarClick();
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Parado"));
}
} // namespace
