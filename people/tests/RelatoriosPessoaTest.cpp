// People reports: the delivered templates put into table relatorio, prepared from there with their providers'
// rows and read back from the PDF.
#include "people/unDmPessoaCompleto.h"
#include "people/unRelatoriosPessoa.h"

#include "core/unDmRelatorios.h"

#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"
#include "people/tests/TestePessoas.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Takes people reports through the whole path, from the template row in table relatorio to the
// text of the finished PDF. SetUp registers the row providers on the store of a TDmRelatorios,
// grants the print permissions and delivers the templates. A test then inserts the rows it needs
// and calls texto(), which loads the template by id, sets its variables, lets the provider fill in
// the rows, exports a PDF and reads it back. guardado() skips that path and returns the raw
// template bytes of a row, for the tests of what the delivery writes.
class RelatoriosPessoaTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        servico = std::make_unique<TDmRelatorios>();
        relatorios = std::make_unique<TRelatoriosPessoa>();
        // The providers go into the store of this servico, the same store texto() later asks by
        // report id.
        relatorios->registra(servico->store());
        // The logged-in user may print every people report.
        admin->execScript(QStringLiteral(
            "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (SELECT id_permissao FROM "
            "relatorio WHERE id IN (42, 61, 82, 83, 93));"
            "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT 990000 + id, 1, "
            "id_permissao, 'IMPRIMIR' FROM relatorio WHERE id IN (42, 61, 82, 83, 93);"));
        // First delivery, which fills the rows of the fresh schema. ATemplateTheUpdaterWroteStays
        // runs it a second time over a row that has changed.
        EntregaModelosPessoa(*servico);
    }
    void TearDown() override
    {
        // The providers were registered on a store reached through servico, so they are released
        // first, then servico. The base fixture is torn down last because both were built on top
        // of it.
        relatorios.reset();
        servico.reset();
        TTestePessoas::TearDown();
    }
    // Prepares a report from its row of table relatorio, as a window asks for it, and returns the text of its PDF.
    QString texto(int id, const QVariantMap &variaveis)
    {
        TReport report;
        // A refused report is recorded as a failure with its reason, and the empty text returned
        // makes the caller's contains() checks fail as well.
        if (!servico->PrepararRelatorio(id, report))
        {
            ADD_FAILURE() << servico->MotivoUltimaFalha().toStdString();
            return QString();
        }
        // The variables go in twice: here into the report, where the template can use them, and
        // below into provide(), which selects the rows by them.
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        // The provider has to run before prepare(), since the pages are built from the rows it
        // supplies.
        EXPECT_TRUE(servico->store().provide(id, report, variaveis));
        report.prepare();
        // The folder and the PDF in it are deleted when this function returns, so the text has to
        // be read before that.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        ExportPdf(report.prepared(), pdf, {});
        QProcess p;
        // Needs the pdftotext program on the PATH. "-layout" keeps cells of one printed line side
        // by side, and the final "-" sends the text to standard output instead of a file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        // simplified() turns every run of spaces and line breaks into one space. Expected texts
        // can therefore span columns, as "9611 SEM ENDERECO" does, whatever the gap between them
        // on the page.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // Returns the template bytes as the row holds them, without unscrambling. The id must have a
    // row in relatorio, because the first row of the result is read directly.
    QByteArray guardado(int id)
    {
        return admin
            ->exec(QStringLiteral("SELECT rel_arquivo FROM relatorio WHERE id = :id"), {{QStringLiteral("id"), id}})
            .rows[0][0]
            .toByteArray();
    }
    std::unique_ptr<TDmRelatorios> servico;
    std::unique_ptr<TRelatoriosPessoa> relatorios;
};

TEST_F(RelatoriosPessoaTest, EveryDeliveredTemplateIsStoredScrambledInItsRow)
{
    const QMap<int, QByteArray> modelos = ModelosPessoa();
    // QMap gives its keys in ascending order, so the expected list has to be ascending too. A
    // report added to the delivery must be added here.
    EXPECT_EQ(modelos.keys(), (QList<int>{17, 42, 61, 70, 73, 82, 83, 85, 93}));
    for (auto it = modelos.begin(); it != modelos.end(); ++it)
    {
        SCOPED_TRACE(it.key());
        // The delivered bytes are compared with the source file named after the report id, for
        // example 82.fr3 for report 82.
        QFile arquivo(QStringLiteral(KIVO_PEOPLE_REPORTS "/%1.fr3").arg(it.key()));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(it.value(), arquivo.readAll());
        const QByteArray linha = guardado(it.key());
        EXPECT_NE(linha, it.value()) << "stored in the clear";
        // Scrambling the stored bytes once more gives back the plain template: the same function
        // is used in both directions.
        EXPECT_EQ(ScrambleTemplate(linha), it.value());
    }
}

TEST_F(RelatoriosPessoaTest, ATemplateTheUpdaterWroteStays)
{
    // Scrambled like a delivered template, because texto() loads it from the row through the same
    // path as the others.
    const QByteArray doAtualizador = ScrambleTemplate(R"(<report name="93" title="Novo"><page>
  <band type="title" name="T" height="10"><text name="X" left="0" top="0" width="100" height="5">MODELO DO ATUALIZADOR</text></band>
</page></report>)");
    admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a WHERE id = 93"),
                {{QStringLiteral("a"), doAtualizador}});
    // SetUp has already delivered once. This second delivery finds a row with another template and
    // must leave it byte for byte as it is.
    EntregaModelosPessoa(*servico);
    EXPECT_EQ(guardado(93), doAtualizador);
    // Report 93 takes its values as text with the single quotes included, unlike report 82, which
    // takes a plain integer.
    const QString t = texto(93, {{QStringLiteral("pID_PESSOA"), QStringLiteral("'1'")},
                                 {QStringLiteral("pDATAI"), QStringLiteral("'01/01/2020'")},
                                 {QStringLiteral("pDATAF"), QStringLiteral("'31/12/2020'")}});
    EXPECT_TRUE(t.contains(QStringLiteral("MODELO DO ATUALIZADOR"))) << t.toStdString();
}

TEST_F(RelatoriosPessoaTest, ThePersonCardPrintsFromTheTable)
{
    admin->execScript(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (9603, 'CLIENTE CARTAO', "
                                     "'52998224725');"));
    const QString t = texto(82, {{QStringLiteral("ID_PESSOA"), 9603}});
    EXPECT_TRUE(t.contains(QStringLiteral("CLIENTE CARTAO"))) << t.toStdString();
}

TEST_F(RelatoriosPessoaTest, ReceiptOfACreditEntryInBothLayouts)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (9601, 'CLIENTE RECIBO', '52998224725');"
        "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (5, 1, 1, 1, "
        "CURRENT_DATE);"
        "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia) SELECT 35001, 35, "
        "1, 0 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 35 AND id_empresa = 1);"
        "UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 76 WHERE id_tipo_operacao = 35 AND id_empresa = 1;"));
    // LancaCredito writes the entry and sets idRecibo in this struct. Both reports below look the
    // receipt up by that id, so the entry has to succeed first, hence the ASSERT.
    TdmPessoaCompleto::TLancamentoCredito l;
    l.idPessoa = 9601;
    l.idCaixa = 5;
    l.valor = 50;
    l.data = QDate::currentDate();
    l.observacao = QStringLiteral("HAVER DE TESTE");
    ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
    const QString pagina = texto(61, {{QStringLiteral("id_recibo"), l.idRecibo}});
    // The script leaves the sequence of operation type 35 at 76, whether its row existed or was
    // just inserted, so the next receipt is number 77.
    EXPECT_TRUE(pagina.contains(QStringLiteral("RECIBO Nº 77"))) << pagina.toStdString();
    // The CPF is printed after the name as the bare digits stored in pes_cpf.
    EXPECT_TRUE(pagina.contains(QStringLiteral("CLIENTE RECIBO (52998224725)"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("HAVER DE TESTE"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("50"))) << pagina.toStdString();
    // The second layout prints the same receipt but expects its id under another variable name,
    // pID_DOC instead of id_recibo.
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
    // The period is counted from today, like the rows: A-1, issued 5 days ago, falls within the
    // last 30 days, while A-2, issued 60 days ago, falls before them.
    const QDate hoje = QDate::currentDate();
    // Gives a date in the form the report's variables expect, quotes included: 5 March 2024
    // becomes '05/03/2024'.
    const auto data = [](const QDate &d) {
        return QLatin1Char('\'') + d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\'');
    };
    const QString t = texto(93, {{QStringLiteral("pID_PESSOA"), QStringLiteral("'9602'")},
                                 {QStringLiteral("pDATAI"), data(hoje.addDays(-30))},
                                 {QStringLiteral("pDATAF"), data(hoje)}});
    EXPECT_TRUE(t.contains(QStringLiteral("A-1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("A-2"))) << "outside the period";
    // Without pDATAI and pDATAF the report must still print its title, but with no receivables.
    const QString semPeriodo = texto(93, {{QStringLiteral("pID_PESSOA"), QStringLiteral("'9602'")}});
    EXPECT_TRUE(semPeriodo.contains(QStringLiteral("Movimentação Financeira por Pessoa"))) << semPeriodo.toStdString();
    EXPECT_FALSE(semPeriodo.contains(QStringLiteral("A-1"))) << "no period lists nothing";
}

// The people listing lists every active person, also one without any address (its address and city blank); the
// inactive ones are left out.
TEST_F(RelatoriosPessoaTest, ThePeopleListingListsAPersonWithoutAnAddress)
{
    // SetUp's permission list does not include report 17, so it is granted here, and only if the
    // user does not hold it yet. Person 9613 is inserted without pes_ativa, so its place in the
    // listing depends on the column's default.
    admin->execScript(QStringLiteral(
        "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT 990000 + id, 1, "
        "id_permissao, 'IMPRIMIR' FROM relatorio r WHERE id = 17 AND NOT EXISTS (SELECT 1 FROM usuario_permissao u "
        "WHERE u.id_usuario = 1 AND u.id_permissao = r.id_permissao);"
        "INSERT INTO pessoa (id, pes_nome, pes_ativa) VALUES (9611, 'SEM ENDERECO', true), (9612, 'PESSOA INATIVA', "
        "false);"
        "INSERT INTO pessoa (id, pes_nome) VALUES (9613, 'COM ENDERECO');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
        "pes_end_ativo) VALUES (9613, 9613, 2001, 'RUA DAS FLORES', '12', true);"));
    const QString t = texto(17, {});
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Cadastro de Pessoas"))) << t.toStdString();
    // The id and the name come next to each other in the text, which shows that the row is printed
    // although person 9611 has no row in pessoa_endereco.
    EXPECT_TRUE(t.contains(QStringLiteral("9611 SEM ENDERECO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("COM ENDERECO"))) << t.toStdString();
    // The street and the number come from two columns and are printed joined by a comma.
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DAS FLORES, 12"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PESSOA INATIVA"))) << t.toStdString();
}
