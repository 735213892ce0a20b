// People reports: the delivered templates prepared with their providers' rows, read back from the PDF.
#include "people/unDmPessoaCompleto.h"
#include "people/unRelatoriosPessoa.h"

#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"
#include "people/tests/TestePessoas.h"

#include <QProcess>
#include <QTemporaryDir>

class RelatoriosPessoaTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        relatorios = std::make_unique<TRelatoriosPessoa>();
        relatorios->registra(store);
    }
    // Prepares a delivered template with the variables given and returns the text of its PDF.
    QString texto(int id, const QVariantMap &variaveis)
    {
        TReport report;
        report.loadFromFile(QStringLiteral(KIVO_PEOPLE_REPORTS "/%1.fr3").arg(id));
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        EXPECT_TRUE(store.provide(id, report, variaveis));
        report.prepare();
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        ExportPdf(report.prepared(), pdf, {});
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    TReportStore store;
    std::unique_ptr<TRelatoriosPessoa> relatorios;
};

TEST_F(RelatoriosPessoaTest, ReceiptOfACreditEntryInBothLayouts)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (9601, 'CLIENTE RECIBO', '52998224725');"
        "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (5, 1, 1, 1, "
        "CURRENT_DATE);"
        "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia) SELECT 35001, 35, "
        "1, 0 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 35 AND id_empresa = 1);"
        "UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 76 WHERE id_tipo_operacao = 35 AND id_empresa = 1;"));
    TdmPessoaCompleto::TLancamentoCredito l;
    l.idPessoa = 9601;
    l.idCaixa = 5;
    l.valor = 50;
    l.data = QDate::currentDate();
    l.observacao = QStringLiteral("HAVER DE TESTE");
    ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
    const QString pagina = texto(61, {{QStringLiteral("id_recibo"), l.idRecibo}});
    EXPECT_TRUE(pagina.contains(QStringLiteral("RECIBO Nº 77"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("CLIENTE RECIBO (52998224725)"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("HAVER DE TESTE"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("50"))) << pagina.toStdString();
    const QString ticket = texto(42, {{QStringLiteral("pID_DOC"), l.idRecibo}});
    EXPECT_TRUE(ticket.contains(QStringLiteral("RECIBO Nº 77"))) << ticket.toStdString();
}

TEST_F(RelatoriosPessoaTest, FinancialMovementListsTheReceivablesOfThePeriod)
{
    admin->execScript(
        QStringLiteral("INSERT INTO pessoa (id, pes_nome) VALUES (9602, 'DEVEDOR');"
                       "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_numero, rec_emissao, "
                       "rec_valor) VALUES (1, 1, 9602, 101, 'A-1', CURRENT_DATE - 5, 120), (2, 1, 9602, 101, 'A-2', "
                       "CURRENT_DATE - 60, 999);"));
    const QDate hoje = QDate::currentDate();
    const auto data = [](const QDate &d) {
        return QLatin1Char('\'') + d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\'');
    };
    const QString t = texto(93, {{QStringLiteral("pID_PESSOA"), QStringLiteral("'9602'")},
                                 {QStringLiteral("pDATAI"), data(hoje.addDays(-30))},
                                 {QStringLiteral("pDATAF"), data(hoje)}});
    EXPECT_TRUE(t.contains(QStringLiteral("A-1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("A-2"))) << "outside the period";
}
