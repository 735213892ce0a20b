// Customer credit query window, offscreen: the account of one person with its totals, the person look-up, and
// every person's credit with its footer sums, export and print.
#include "people/unConsultaCreditoCliente.h"
#include "people/unDmPessoaCompleto.h"

#include "core/data/DBQuery.h"
#include "core/uGridUtils.h"
#include "core/unDmRelatorios.h"
#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

// Drives the credit query window offscreen against a real database in which person 9801 holds one
// credit of 35,00 and person 9802 starts with none. SetUp writes that credit through the people
// module and then creates the window, so each test starts from the same account. The tests press
// buttons by calling their click methods and read the edits, grids and queries afterwards.
// TRespostaAutomatica answers the message boxes and keeps their texts; lambdas replace the person
// look-up, the file choice and the folder opening, so nothing waits for a user.
class ConsultaCreditoClienteTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // The credit entered below goes through cashbox 5, opened today because an entry may not
        // be dated before the opening. The counter row for operation type 35 is inserted only when
        // company 1 has none, so an existing counter is kept.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) VALUES (9801, 'COM HAVER'), (9802, 'SEM NADA');"
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (5, 1, 1, "
            "1, "
            "CURRENT_DATE);"
            "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia) SELECT 35001, "
            "35, 1, 0 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 35 AND "
            "id_empresa = 1);"));
        TdmPessoaCompleto::TLancamentoCredito l;
        l.idPessoa = 9801;
        l.idCaixa = 5;
        l.valor = 35;
        l.data = QDate::currentDate();
        // A failure here ends SetUp before the window exists. GoogleTest then skips the test body
        // but still runs TearDown, which meets a null w.
        ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
        w = new TdfmConsultaCreditoCliente;
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down. Deleting a null pointer does
        // nothing, so an early end of SetUp does no harm here.
        delete w.data();
        TTestePessoas::TearDown();
    }
    QPointer<TdfmConsultaCreditoCliente> w;
};

TEST_F(ConsultaCreditoClienteTest, AccountOfOnePersonAndCreditOfEveryone)
{
    TRespostaAutomatica resposta;
    w->BitBtn2Click();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Selecione o cliente!"));

    w->edNomeCliente->setText(QStringLiteral("COM HAVER"));
    w->edtCodigo->setText(QStringLiteral("98O1")); // a letter O typed for the zero
    w->BitBtn2Click();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[1], QStringLiteral("O campo \"Código\" deve conter um número inteiro."));
    EXPECT_FALSE(w->qrMovimento->active()) << "no query runs for a code that is no number";
    EXPECT_EQ(w->edtCodigo->text(), QStringLiteral("98O1"));

    w->PesquisaMovimentoPessoa(9801, QDate::currentDate().addDays(-1), QDate::currentDate());
    EXPECT_EQ(w->edtNome->text(), QStringLiteral("COM HAVER"));
    ASSERT_EQ(w->tbDetalhe->rowCount(), 1);
    EXPECT_EQ(w->tbDetalhe->item(0, 0)->text(), QStringLiteral("INSERÇÃO DE CRÉDITO"));
    EXPECT_EQ(w->tbDetalhe->item(0, 1)->text(), QStringLiteral("35,00"));
    EXPECT_EQ(w->edtSaldo->text(), QStringLiteral("35,00"));
    EXPECT_EQ(w->qrMovimento->recordCount(), 2); // the opening row and the day of the entry

    w->BitBtn3Click();
    // Person 9802 has no credit yet, so the list of everyone holds one row.
    ASSERT_EQ(w->qrGeral->recordCount(), 1);
    EXPECT_EQ(w->qrGeral->fieldByName(QStringLiteral("pes_nome")).asString(), QStringLiteral("COM HAVER"));
    EXPECT_DOUBLE_EQ(w->qrGeral->fieldByName(QStringLiteral("saldo")).asFloat(), 35.0);
}

TEST_F(ConsultaCreditoClienteTest, PersonLookUpFillsCodeAndNameAndSearchesAtOnce)
{
    // This start value differs from the empty text expected later, so a look-up that is never
    // called fails the test.
    QString entregue = QStringLiteral("não chamado");
    bool escolhe = true;
    w->pesquisaPessoa = [&](const QString &nome, int &id, QString &escolhido) {
        entregue = nome;
        if (!escolhe)
            return false;
        id = 9801;
        escolhido = QStringLiteral("COM HAVER");
        return true;
    };
    w->edNomeCliente->setText(QStringLiteral("[F3] Pesquisar..."));
    w->btnPesquisaPessoaClick();
    EXPECT_EQ(entregue, QString()) << "the prompt is not a name to search for";
    EXPECT_EQ(w->edtCodigo->text(), QStringLiteral("9801"));
    EXPECT_EQ(w->edNomeCliente->text(), QStringLiteral("COM HAVER"));
    EXPECT_EQ(w->edtSaldo->text(), QStringLiteral("35,00")) << "the search ran at once";

    escolhe = false;
    w->btnPesquisaPessoaClick();
    EXPECT_EQ(entregue, QStringLiteral("COM HAVER"));
    EXPECT_TRUE(w->edtCodigo->text().isEmpty()) << "a cancelled look-up empties both boxes";
    EXPECT_TRUE(w->edNomeCliente->text().isEmpty());
}

TEST_F(ConsultaCreditoClienteTest, EveryonesCreditHasFooterSumsAndIsExportedAndPrinted)
{
    TdmPessoaCompleto::TLancamentoCredito l;
    l.idPessoa = 9802;
    l.idCaixa = 5;
    // With the 35,00 from SetUp the footer must show 35,00 + 1.234,50 = 1.269,50.
    l.valor = Currency::fromText("1234.5");
    l.data = QDate::currentDate();
    ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
    w->BitBtn3Click();
    ASSERT_EQ(w->qrGeral->recordCount(), 2);
    const QString rodape = w->lblTotaisGeral->text();
    EXPECT_TRUE(rodape.contains(QStringLiteral("Aquisição de Crédito: 1.269,50"))) << rodape.toStdString();
    EXPECT_TRUE(rodape.contains(QStringLiteral("SALDO: 1.269,50"))) << rodape.toStdString();

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("creditos.xls"));
    // With the file choice answered and the folder opening emptied, the export writes into the
    // temporary directory without a dialog.
    GridUtils::EscolheArquivo = [&arquivo](QWidget *) { return arquivo; };
    GridUtils::AbrePasta = [](const QString &) {};
    {
        TRespostaAutomatica sim(mrYes);
        w->btnExportarExcelClick();
    }
    QFile planilha(arquivo);
    ASSERT_TRUE(planilha.open(QIODevice::ReadOnly)) << "the grid was exported";
    const QString texto = QString::fromUtf8(planilha.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM NADA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Aquisição de Crédito")));

    TDmRelatorios servico;
    QString titulo;
    // The click below opens a modal preview and returns when it closes, so the timer has to be
    // armed first. After 200 ms it runs inside the preview's event loop, notes the title and
    // closes the window. Without a modal window the title stays empty and the last check fails.
    QTimer::singleShot(200, [&titulo] {
        if (QWidget *previa = QApplication::activeModalWidget())
        {
            titulo = previa->windowTitle();
            previa->close();
        }
    });
    w->btnImpressaoGeralClick();
    EXPECT_EQ(titulo, QStringLiteral("Impressão personalizada de Créditos"));
}
