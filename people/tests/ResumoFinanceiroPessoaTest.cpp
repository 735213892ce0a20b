// Financial summary of a person, offscreen: a cash sale, an open and a settled instalment, the totals, and the
// grids' captions and footer sums.
#include "people/unResumoFinanceiroPessoa.h"

#include "core/data/DBQuery.h"
#include "core/uFiltroGrade.h"
#include "people/tests/TestePessoas.h"
#include "testing/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// Checks the financial summary window against a small fixed set of receivables of person 9901.
// SetUp writes one document with three instalments and their receivables, and each test opens a
// window of its own with abre(9901). The tests then read the window's queries, its total fields,
// and the grids with their footer labels. The amounts differ from each other, so a total shows
// which rows went into it.
class ResumoFinanceiroPessoaTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        // The schema has to be there before the script below fills it. With
        // session_replication_role set to replica, PostgreSQL skips the foreign key triggers, so
        // the rows may point to records that are not inserted. The last statement sets it back to
        // origin, so that later statements are checked again.
        preparaPessoas();
        // Rows of the other registers, their keys left unchecked: what the summary sums is what is tested.
        admin->execScript(QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO pessoa (id, pes_nome) VALUES (9901, 'COMPRADOR'), (9902, 'VENDEDOR');"
            "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
            "doc_emissao_data_hora) VALUES (1, 1, 1, 1, 1, now());"
            "INSERT INTO documento_atendimento (id, id_documento, id_pessoa_atendimento, id_ti_tipo_atendimento) "
            "VALUES "
            "(1, 1, 9902, 1);"
            "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, doc_par_valor, "
            "seq_parcela) VALUES (11, 1, 11001, 1, 30, 1), (12, 1, 11001, 2, 100, 1), (13, 1, 11001, 2, 70, 2);"
            "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_documento_parcela, "
            "id_tipo_pagamento, rec_valor) VALUES (21, 1, 9901, 101, 11, 1, 30), (22, 1, 9901, 101, 12, 2, 100), "
            "(23, 1, 9901, 101, 13, 2, 70), (24, 1, 9901, 101, 13, 2, 500);"
            "UPDATE receber SET rec_exclusao = now() WHERE id = 24;"
            "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa) VALUES (31, 1, 1, 1);"
            "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, rec_apl_valor_capital_pago) "
            "VALUES (41, 21, 101, 31, 30), (42, 22, 101, 31, 100);"
            "SET session_replication_role = origin;"));
    }
};

TEST_F(ResumoFinanceiroPessoaTest, SummaryOfSalesAndInstalments)
{
    TdfmResumoFinanceiroPessoa w;
    w.abre(9901);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("..:: | Resumo Financeiro por Pessoa | ::.."));
    // The cash sale is receivable 21, of 30, from instalment 11 with payment type 1.
    ASSERT_EQ(w.qrAVista->recordCount(), 1);
    EXPECT_EQ(w.qrAVista->fieldByName(QStringLiteral("vendedor")).asString(), QStringLiteral("VENDEDOR"));
    // Receivable 23, of 70, is open because no receber_aplicado row refers to it. Receivable 24,
    // of 500, hangs on the same instalment but has rec_exclusao set.
    ASSERT_EQ(w.qrAbertas->recordCount(), 1) << "the deleted receivable is left out";
    EXPECT_EQ(w.qrAbertas->fieldByName(QStringLiteral("seq_parcela")).asInteger(), 2);
    // Just receivable 22, of 100, counts here. Receivable 21 has a payment in receber_aplicado
    // too, but it is already shown as the cash sale and must not appear twice.
    EXPECT_EQ(w.qrQuitado->recordCount(), 1);
    EXPECT_EQ(w.edAVista->text(), QStringLiteral("30,00"));
    EXPECT_EQ(w.edAReceber->text(), QStringLiteral("70,00"));
    EXPECT_EQ(w.edRecebidos->text(), QStringLiteral("100,00"));
    // Cash sale plus settled instalments: 30 + 100 = 130.
    EXPECT_EQ(w.edTotalRecebido->text(), QStringLiteral("130,00"));
    // Everything received plus what is still open: 130 + 70 = 200.
    EXPECT_EQ(w.edTotalGeral->text(), QStringLiteral("200,00"));
}

TEST_F(ResumoFinanceiroPessoaTest, GridsShowTheirCaptionsAndTheSumOfTheirValues)
{
    TdfmResumoFinanceiroPessoa w;
    w.abre(9901);
    // One case per grid: its object name, its captions in column order and the text of its footer.
    // The captions are compared as a whole list, so a column moved, added or renamed in the window
    // has to be changed here too.
    const struct
    {
        const char *grade;
        QStringList titulos;
        QString rodape;
    } casos[] = {
        {"grdÀVista",
         {"Documento", "Empresa", "Vendedor", "Emissão", "Valor", "Tipo de Pagamento"},
         QStringLiteral("Valor: 30,00")},
        {"grdAbertas",
         {"Documento", "Parcela", "Empresa", "Vendedor", "Emissão", "Vencimento", "Valor", "Tipo de Pagamento"},
         QStringLiteral("Valor: 70,00")},
        {"grdQuitado",
         {"Documento", "Parcela", "Empresa", "Vendedor", "Emissão", "Vencimento", "Pagamento", "Valor",
          "Tipo de Pagamento"},
         QStringLiteral("Valor: 100,00")},
        {"grdChequesAbertos",
         {"Cheque", "Conta", "Empresa", "Vendedor", "Emissão", "Vencimento", "Banco", "Agência", "Valor"},
         QStringLiteral("Valor: 0,00")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.grade);
        // The name is decoded as UTF-8 because "grdÀVista" contains a letter outside ASCII.
        auto *grade = w.findChild<QTableView *>(QString::fromUtf8(c.grade));
        ASSERT_NE(grade, nullptr);
        QStringList titulos;
        for (int i = 0; i < grade->model()->columnCount(); ++i)
            titulos << grade->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, c.titulos);
        // RodapeSomas names a footer after its grid, so the label of grdAbertas is
        // grdAbertasRodape.
        auto *rodape = w.findChild<QLabel *>(grade->objectName() + QStringLiteral("Rodape"));
        ASSERT_NE(rodape, nullptr);
        // A grid without rows still shows its sum: grdChequesAbertos reads "Valor: 0,00".
        EXPECT_EQ(rodape->text(), c.rodape);
    }
}

// Each grid has a filter row; the footer sums what the filter leaves shown.
TEST_F(ResumoFinanceiroPessoaTest, TheFilterRowNarrowsTheGridAndItsFooterSum)
{
    // Adds a third open instalment of 40 next to the one of 70, so the filter has two rows to
    // choose from. It has to be written before abre() loads the window.
    admin->execScript(QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, doc_par_valor, "
        "seq_parcela) VALUES (14, 1, 11001, 2, 40, 3);"
        "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_documento_parcela, "
        "id_tipo_pagamento, rec_valor) VALUES (25, 1, 9901, 101, 14, 2, 40);"
        "SET session_replication_role = origin;"));
    TdfmResumoFinanceiroPessoa w;
    w.abre(9901);
    w.resize(1366, 768);
    GuardaTela(&w, QStringLiteral("resumo_financeiro"));
    for (const char *nome : {"grdÀVista", "grdAbertas", "grdQuitado", "grdChequesBaixados", "grdChequesAbertos"})
    {
        SCOPED_TRACE(nome);
        auto *grade = w.findChild<QTableView *>(QString::fromUtf8(nome));
        ASSERT_NE(grade, nullptr);
        EXPECT_NE(grade->findChild<TFiltroGrade *>(), nullptr);
    }
    auto *abertas = w.findChild<QTableView *>(QStringLiteral("grdAbertas"));
    auto *rodape = w.findChild<QLabel *>(QStringLiteral("grdAbertasRodape"));
    auto *filtro = abertas->findChild<TFiltroGrade *>();
    ASSERT_EQ(abertas->model()->rowCount(), 2);
    // Both open instalments are shown: 70 + 40 = 110.
    EXPECT_EQ(rodape->text(), QStringLiteral("Valor: 110,00"));
    // Guards the access to filtros[1] below: an ASSERT ends the test here if the filter row has
    // fewer than two fields.
    ASSERT_GT(filtro->filtros.size(), 1);
    // The filter fields follow the columns, so index 1 is "Parcela". Typing 3 keeps the new
    // instalment of 40 and hides instalment 2.
    filtro->filtros[1]->setText(QStringLiteral("3")); // the instalment column
    // Requires that at least one of the two rows is hidden, without depending on the order in
    // which the query returns them.
    EXPECT_FALSE(filtro->Visivel(0) && filtro->Visivel(1));
    // The model still holds both rows; the footer drops to 40 because it leaves out the rows the
    // grid hides.
    EXPECT_EQ(rodape->text(), QStringLiteral("Valor: 40,00"));
    filtro->filtros[1]->clear();
    EXPECT_TRUE(filtro->Visivel(0) && filtro->Visivel(1));
    EXPECT_EQ(rodape->text(), QStringLiteral("Valor: 110,00"));
}
