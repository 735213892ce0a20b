// Report 29, the closing of a cashbox: the delivered template prepared with its provider's rows, read back from
// the PDF.
#include "finance/unRelatoriosFinanceiro.h"

#include "finance/tests/TesteFinanceiro.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RelatoriosFinanceiroTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        relatorios = std::make_unique<TRelatoriosFinanceiro>();
        relatorios->registra(store);
    }
    QString pdf(int id, const QVariantMap &variaveis)
    {
        TReport report;
        report.loadFromFile(QStringLiteral(KIVO_FINANCE_REPORTS "/%1.fr3").arg(id));
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        EXPECT_TRUE(store.provide(id, report, variaveis));
        report.prepare();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        ExportPdf(report.prepared(), arquivo, {});
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    TReportStore store;
    std::unique_ptr<TRelatoriosFinanceiro> relatorios;
};

TEST_F(RelatoriosFinanceiroTest, ClosingReportShowsTheCashboxAndItsBalancePerType)
{
    const int cx = caixa(conta);
    admin->exec(QStringLiteral("UPDATE caixa SET cai_saldo_inicial = 10 WHERE id = :c"), {P("c", cx)});
    const int doc = documento(1, 15, true, cx);
    parcela(doc, 1, 1, 50);
    parcela(doc, 2, 3, 30);
    extrato(cx, 'D', 5, QStringLiteral("2026-01-02"));
    ASSERT_FALSE(financeiro->FechaCaixa(cx).recusado());
    const QString t = pdf(29, {{QStringLiteral("pID_CAIXA"), cx}});
    const QString numero = texto(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", cx)});
    for (const QString &esperado :
         {QStringLiteral("Fechamento de Caixa"),
          QStringLiteral("Caixa Nº %1 - AG: 0001 CC: 1234 TITULAR: LOJA").arg(numero),
          QStringLiteral("S. Inicial (dinheiro): 10.00"), QStringLiteral("SALDO FINAL: 85.00"),
          QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO CRÉDITO")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
}
