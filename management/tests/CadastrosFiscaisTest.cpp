// Operation natures and fiscal operations registers, driven through their controls on the installed schema.
#include "admin/unEmpresa.h"
#include "core/unPrincipal.h"
#include "management/uGerenciaNfe.h"
#include "management/uOperacoesFiscais.h"
#include "management/unNaturezaDeOperacao.h"
#include "management/unOperacoesNFE.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{
// Moves the register's list to the row of that id, as a click on it does.
void escolhe(TdfmCadastro &w, int id)
{
    // ASSERT_TRUE leaves only this helper when it fails, so the calling test runs on with the list
    // where it stood. That early return is also why the helper returns void.
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), id)) << id;
}
} // namespace

// GoogleTest builds a fresh fixture and runs SetUp for each test, so members set in one test don't
// reach another. The tests act through clica and then read the tables with SQL, so they compare
// what the windows show with what was stored.
class CadastrosFiscaisTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    }
    // The messages a click shows, answered with `resposta`.
    QStringList clica(QPushButton *b, int resposta = mrOk)
    {
        // click() runs the button's slots before it returns, so the answerer must exist before the
        // click. An empty list means that no message was recorded, which the tests below take as a
        // save that went through.
        TRespostaAutomatica r(resposta);
        b->click();
        return r.textos;
    }
    QString tabela(const QString &sql)
    {
        // The alias x(t) names the first column of the query, and its rows are joined by commas:
        // rows "1=A" and "2=B" give "1=A,2=B". string_agg skips NULL rows, so a query that
        // concatenates a nullable column must wrap it in COALESCE or the whole row vanishes from
        // the comparison.
        return valor(QStringLiteral("SELECT string_agg(t, ',') FROM (") + sql + QStringLiteral(") x(t)"));
    }
};

TEST_F(CadastrosFiscaisTest, NewNatureIsSavedWithThisDatabasesIdAndCanBeRenamedAndRemoved)
{
    TdfmNaturezaDeOperacao w;
    w.show();
    ASSERT_EQ(w.qrDados->recordCount(), conta(QStringLiteral("SELECT count(*) FROM natureza_operacao")));
    w.btnNovoClick();
    QTest::keyClicks(w.edNatDescricao, QStringLiteral("Remessa para conserto"));
    EXPECT_TRUE(clica(w.btnSalvar).isEmpty());
    EXPECT_FALSE(w.emEdicao());
    // The row is looked up by the exact text typed, so this also shows that the register keeps
    // upper and lower case as entered.
    const int id = conta(QStringLiteral("SELECT id FROM natureza_operacao WHERE nat_ope_descricao = 'Remessa para "
                                        "conserto'"));
    // Every check below uses this id, so the test stops here when no row was stored.
    ASSERT_GT(id, 0);
    // The template database is number 7: the id ends in 07 and the row carries bd 7.
    EXPECT_EQ(id % 100, 7);
    EXPECT_EQ(conta(QStringLiteral("SELECT bd FROM natureza_operacao WHERE id = %1").arg(id)), 7);
    EXPECT_EQ(w.qrDados->value(QStringLiteral("id")).toInt(), id) << "the list stands on the saved row";

    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    w.edNatDescricao->setText(QStringLiteral("REMESSA PARA CONSERTO OU REPARO"));
    EXPECT_TRUE(clica(w.btnSalvar).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT nat_ope_descricao FROM natureza_operacao WHERE id = %1").arg(id)),
              QStringLiteral("REMESSA PARA CONSERTO OU REPARO"));

    // Removed without a question: one answered No would keep the row.
    escolhe(w, id);
    EXPECT_TRUE(clica(w.btnExcluir, mrNo).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM natureza_operacao WHERE id = %1").arg(id)), 0);
}

TEST_F(CadastrosFiscaisTest, NatureRefusalsChangeNothing)
{
    TdfmNaturezaDeOperacao w;
    w.show();
    // The whole table is kept as id=description pairs, so an added, removed or renamed row would
    // show in the comparison at the end, which a plain count could miss.
    const QString antes =
        tabela(QStringLiteral("SELECT id || '=' || nat_ope_descricao FROM natureza_operacao ORDER BY id"));
    escolhe(w, 1);
    EXPECT_EQ(clica(w.btnAlterar),
              QStringList{QStringLiteral("Não é permitido alterar esse registro por ser nativo do sistema!")});
    EXPECT_FALSE(w.emEdicao());
    // The prepared answer is Yes, so a question would have let the removal go on. The single
    // message shows that the refusal comes without one.
    EXPECT_EQ(clica(w.btnExcluir, mrYes), QStringList{QStringLiteral("Não é permitido remover este registro!")});
    w.btnNovoClick();
    // Blanks only, not an empty field: the refusal must come from the trimmed text.
    QTest::keyClicks(w.edNatDescricao, QStringLiteral("   "));
    EXPECT_EQ(clica(w.btnSalvar),
              QStringList{QStringLiteral("Não é permitido gravar uma natureza de operação com a descrição vazia!")});
    // A refused save leaves the register in edit mode, so the text can still be corrected. The
    // close button then drops the edit instead of storing it.
    EXPECT_TRUE(w.emEdicao());
    w.btnFecharClick();
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(tabela(QStringLiteral("SELECT id || '=' || nat_ope_descricao FROM natureza_operacao ORDER BY id")),
              antes);
}

TEST_F(CadastrosFiscaisTest, NewOperationGivesEachCompanyItsOperationAndTheTwoDefaultRules)
{
    // A second company, registered through its window in Rio de Janeiro (state 33); company 1 lies in São
    // Paulo (35).
    {
        // The branch must be stored before the operation is saved, since the save writes one
        // company operation for each company existing at that moment.
        TdfmEmpresa e;
        e.show();
        e.btnNovoClick();
        e.edEmpNome->setText(QStringLiteral("FILIAL RIO"));
        e.edEmpCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        // The city code starts with 33, the state number expected in the branch's own rule further
        // down.
        e.edEmpCidade->setText(QStringLiteral("3304557"));
        ASSERT_TRUE(clica(e.btnSalvar).isEmpty());
    }
    const int filial = conta(QStringLiteral("SELECT id FROM empresa WHERE emp_nome = 'FILIAL RIO'"));
    // The expected texts below list company 1 first. They are ordered by company id, so the
    // branch's id must be the greater one.
    ASSERT_GT(filial, 1);
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa")), 2);
    // Counted after the branch is registered, so the difference found later comes from the
    // operation alone.
    const int naturezas = conta(QStringLiteral("SELECT count(*) FROM natureza_operacao"));

    TdfmOperacoesNFE w;
    w.show();
    w.btnNovoClick();
    EXPECT_EQ(w.pcCadastro->currentWidget(), w.tsDados);
    QTest::keyClicks(w.edOpeDescricao, QStringLiteral("VENDA PARA FEIRA"));
    // findText gives -1 for a text the box doesn't have, which would clear the selection. The
    // stored letters checked below would then differ.
    w.cbTipoMovimento->setCurrentIndex(w.cbTipoMovimento->findText(QStringLiteral("Saída")));
    w.cbMovimentacao->setCurrentIndex(w.cbMovimentacao->findText(QStringLiteral("Estoque Fiscal")));
    const QStringList msgs = clica(w.btnSalvar);
    ASSERT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();

    const int op = conta(QStringLiteral("SELECT id FROM operacao WHERE ope_descricao = 'VENDA PARA FEIRA'"));
    ASSERT_GT(op, 0);
    // The three columns are read as one text: 29 for the operation type, S for the chosen "Saída"
    // and F for "Estoque Fiscal".
    EXPECT_EQ(valor(QStringLiteral("SELECT id_tipo_operacao || ope_tipo_movimento || ope_movimentacao FROM operacao "
                                   "WHERE id = %1")
                        .arg(op)),
              QStringLiteral("29SF"));
    // No nature was chosen, so the save makes one with the operation's description. It is one
    // more, not two: both companies share it.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM natureza_operacao")), naturezas + 1);
    // Each boolean joins the text as "false", so five in a row mean that all five switches start
    // off. In the expected text, arg() puts the branch's id in place of %1.
    EXPECT_EQ(tabela(QStringLiteral("SELECT oe.id_empresa || ':' || n.nat_ope_descricao || ':' || "
                                    "oe.ope_emp_calcula_icms || oe.ope_emp_calcula_ipi || oe.ope_emp_calcula_pis || "
                                    "oe.ope_emp_calcula_cofins || oe.ope_emp_sped FROM operacao_empresa oe JOIN "
                                    "natureza_operacao n ON n.id = oe.id_natureza_operacao WHERE oe.id_operacao = %1 "
                                    "ORDER BY oe.id_empresa")
                         .arg(op)),
              QStringLiteral("1:VENDA PARA FEIRA:falsefalsefalsefalsefalse,%1:VENDA PARA FEIRA:"
                             "falsefalsefalsefalsefalse")
                  .arg(filial));
    // Each company gets two rules: CFOP 5102 for its own state and 6102 with no state, shown as
    // "-". Without the COALESCE the rule with the NULL state would drop out of the list.
    // "1:35/5102/0/90/900/99/99" reads as company 1, state 35, CFOP 5102, origin 0, ICMS CST 90,
    // CSOSN 900, PIS 99 and COFINS 99. For the branch the state is 33.
    EXPECT_EQ(tabela(QStringLiteral("SELECT oe.id_empresa || ':' || COALESCE(r.id_uf::text, '-') || '/' || "
                                    "r.id_cfop || '/' || r.ope_reg_icms_orig || '/' || r.id_icms_cst || '/' || "
                                    "r.id_icms_csosn || '/' || r.id_pis_cst || '/' || r.id_cofins_cst FROM "
                                    "operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id = "
                                    "r.id_operacao_empresa WHERE oe.id_operacao = %1 ORDER BY oe.id_empresa, "
                                    "r.id_cfop")
                         .arg(op)),
              QStringLiteral("1:35/5102/0/90/900/99/99,1:-/6102/0/90/900/99/99,%1:33/5102/0/90/900/99/99,"
                             "%1:-/6102/0/90/900/99/99")
                  .arg(filial));
    // The data page lists both company operations.
    EXPECT_EQ(w.qrOpeEmpresa->recordCount(), 2);

    // Its rules hold its company operations: the removal is refused by the database and changes nothing.
    // No question comes first: the database's refusal is the one message.
    const QStringList remocao = clica(w.btnExcluir, mrNo);
    // The size is asserted first because the next check reads element 0. Only the start of that
    // message is compared, since the rest is the database's own text.
    ASSERT_EQ(remocao.size(), 1) << remocao.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(remocao[0].startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")))
        << remocao[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa WHERE id_operacao = %1").arg(op)), 2);
}

TEST_F(CadastrosFiscaisTest, DeliveredOperationKeepsItsDataButItsCompanyOperationTakesAnotherNature)
{
    TdfmOperacoesNFE w;
    w.show();
    escolhe(w, 9);
    const QString antes = valor(QStringLiteral("SELECT ope_descricao FROM operacao WHERE id = 9"));
    // The refusal has a second effect, checked next: edit mode stays off, yet the data page opens
    // and becomes the current one.
    EXPECT_EQ(clica(w.btnAlterar),
              QStringList{QStringLiteral("Não é permitido alterar esse registro por ser nativo do sistema!")});
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(w.pcCadastro->currentWidget(), w.tsDados) << "the data page opens for its company operations";
    EXPECT_TRUE(w.pcCadastro->isTabEnabled(w.pcCadastro->indexOf(w.tsDados)));
    EXPECT_EQ(clica(w.btnExcluir, mrYes), QStringList{QStringLiteral("Não é permitido remover este registro!")});
    EXPECT_EQ(valor(QStringLiteral("SELECT ope_descricao FROM operacao WHERE id = 9")), antes);

    // Company 1's delivered company operation: only its nature is editable.
    ASSERT_EQ(w.qrOpeEmpresa->recordCount(), 1);
    // The leading '' turns the chain into text concatenation, as PostgreSQL has no || between two
    // booleans. The five switches are kept here to be compared after the save.
    const QString chaves = valor(QStringLiteral("SELECT '' || ope_emp_calcula_icms || ope_emp_calcula_ipi || "
                                                "ope_emp_calcula_pis || ope_emp_calcula_cofins || ope_emp_sped FROM "
                                                "operacao_empresa WHERE id_operacao = 9 AND id_empresa = 1"));
    w.btnEditarClick();
    // isVisible() is true only when every parent is visible too, so these checks need the window
    // shown and the data page in front.
    EXPECT_TRUE(w.btnSalvarOpe->isVisible());
    EXPECT_FALSE(w.btnEditar->isVisible());
    EXPECT_TRUE(w.cbNatureza->isEnabled());
    EXPECT_FALSE(w.ckIcms->isEnabled());
    // The box carries the nature's id as item data, so nature 3 is found by id whatever its
    // description says.
    w.cbNatureza->setCurrentIndex(w.cbNatureza->findData(3));
    // Disabling a box stops the user, not setChecked(), so the test can flip a switch that a click
    // couldn't and see whether the save takes it along.
    w.ckIpi->setChecked(!w.ckIpi->isChecked()); // cannot reach the row: the switch stays as stored
    EXPECT_TRUE(clica(w.btnSalvarOpe).isEmpty());
    EXPECT_TRUE(w.btnEditar->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT id_natureza_operacao FROM operacao_empresa WHERE id_operacao = 9 AND "
                                   "id_empresa = 1")),
              3);
    EXPECT_EQ(valor(QStringLiteral("SELECT '' || ope_emp_calcula_icms || ope_emp_calcula_ipi || ope_emp_calcula_pis || "
                                   "ope_emp_calcula_cofins || ope_emp_sped FROM operacao_empresa WHERE id_operacao = 9 "
                                   "AND id_empresa = 1")),
              chaves);
    // Another operation closes that page again.
    escolhe(w, 7);
    // The data page was opened for operation 9 alone: moving to another row shuts it and brings
    // the list page back.
    EXPECT_FALSE(w.pcCadastro->isTabEnabled(w.pcCadastro->indexOf(w.tsDados)));
    EXPECT_EQ(w.pcCadastro->currentWidget(), w.tsPesquisa);
}

TEST_F(CadastrosFiscaisTest, OperationWithoutDescriptionIsRefused)
{
    TdfmOperacoesNFE w;
    w.show();
    const int lista = w.pcCadastro->indexOf(w.tsPesquisa), dados = w.pcCadastro->indexOf(w.tsDados);
    // Browse mode: the list page alone is open.
    EXPECT_TRUE(w.pcCadastro->isTabEnabled(lista));
    EXPECT_FALSE(w.pcCadastro->isTabEnabled(dados));
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    const int antes = conta(QStringLiteral("SELECT count(*) FROM operacao"));
    w.btnNovoClick();
    // The two pages swap: during an edit the list is shut, so another row can't be picked there
    // while the data are unsaved.
    EXPECT_FALSE(w.pcCadastro->isTabEnabled(lista));
    EXPECT_TRUE(w.pcCadastro->isTabEnabled(dados));
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_FALSE(w.btnNovo->isEnabled());
    QTest::keyClicks(w.edOpeDescricao, QStringLiteral("  "));
    EXPECT_EQ(clica(w.btnSalvar),
              QStringList{QStringLiteral("Não é permitido gravar uma operação com a descrição vazia!")});
    EXPECT_TRUE(w.emEdicao());
    // The refusal comes before anything is written, so the count stays as it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao")), antes);
    // "Cancelar" goes back to the list.
    EXPECT_EQ(w.btnFechar->text(), QStringLiteral("&Cancelar"));
    // The same button has two roles: in edit mode it drops the edit and the window stays open,
    // while in browse mode it closes the window, as the menu test below shows.
    w.btnFecharClick();
    EXPECT_FALSE(w.emEdicao());
    EXPECT_TRUE(w.pcCadastro->isTabEnabled(lista));
    EXPECT_FALSE(w.pcCadastro->isTabEnabled(dados));
    EXPECT_EQ(w.pcCadastro->currentWidget(), w.tsPesquisa);
    EXPECT_TRUE(w.btnNovo->isEnabled());
}

TEST_F(CadastrosFiscaisTest, MenuOpensEachWindowOnceAndFecharClosesItsFrame)
{
    // The windows are opened by class name, so they must be registered before abreJanela is
    // called.
    RegistraJanelasGerenciaNfe();
    // Every permission is granted, so the result doesn't depend on the rights stored for a user.
    TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
    auto principal = std::make_unique<TdfmPrincipal>();
    principal->show();
    for (const char *classe : {"TdfmNumeroNota", "TdfmNaturezaDeOperacao", "TdfmOperacoesNFE"})
    {
        // Adds the class name to any failure inside the loop, as the same lines run for three
        // windows.
        SCOPED_TRACE(classe);
        QWidget *w = principal->abreJanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(classe));
        // The two registers open maximised; the numbering window as large as it wants.
        ASSERT_EQ(principal->mdi->subWindowList().size(), 1);
        // The right side is false for TdfmNumeroNota and true for the two registers. This must be
        // checked before the second abreJanela, which restores a maximised window.
        EXPECT_EQ(principal->mdi->subWindowList().first()->isMaximized(),
                  QString::fromLatin1(classe) != QLatin1String("TdfmNumeroNota"));
        EXPECT_EQ(principal->abreJanela(QString::fromLatin1(classe)), w) << "the open window comes to the front";
        EXPECT_EQ(principal->mdi->subWindowList().size(), 1);
        EXPECT_FALSE(principal->mdi->subWindowList().first()->isMaximized()) << "and is restored";
        auto *fechar = w->findChild<QPushButton *>(QStringLiteral("btnFechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        // Objects released with deleteLater() stay until their deferred delete event is handled,
        // and no event loop runs here. Sending those events now lets the closed frame leave the
        // list, which must be empty before the next class is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(principal->mdi->subWindowList().size(), 0);
    }
    // The main window is destroyed here, not at the end of the scope, so the deferred deletes it
    // leaves behind are handled within this test.
    principal.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new operation is many rows (its nature, the operation, a company operation per company and the rules the
// database writes for each): inside a caller's transaction none of them outlives the caller's rollback, and on
// its own it writes them all.
TEST_F(CadastrosFiscaisTest, NewOperationIsWrittenWholeOrNotAtAllInsideTheCallersTransaction)
{
    // Four row counts in one text, in the order operations, natures, company operations and rules,
    // such as "12/8/12/24". One comparison then finds a row left in any of the four tables.
    const auto estado = [this] {
        return valor(QStringLiteral("SELECT (SELECT count(*) FROM operacao) || '/' || (SELECT count(*) FROM "
                                    "natureza_operacao) || '/' || (SELECT count(*) FROM operacao_empresa) || '/' || "
                                    "(SELECT count(*) FROM operacao_empresa_regra)"));
    };
    const QString antes = estado();
    // Only the two texts are set. The S and N expected at the end come from the defaults of
    // TOperacaoNfe.
    TOperacaoNfe o;
    o.descricao = QStringLiteral("REMESSA PARA CONSERTO");
    o.natureza = QStringLiteral("REMESSA PARA CONSERTO");
    TDBConnection &c = *DM->unConn;
    {
        TDBTransaction externa(c);
        // The id above zero shows that the routine reached its end inside the outer transaction.
        // Without this check, an unchanged state after the rollback could also mean that nothing
        // was written.
        EXPECT_GT(GravaOperacaoNfe(c, o), 0);
        externa.rollback();
    }
    EXPECT_EQ(estado(), antes);

    // The same data are written again, now with no transaction open around the call, so the
    // routine must make its rows last by itself.
    const int id = GravaOperacaoNfe(c, o);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_tipo_operacao || ':' || ope_tipo_movimento || ':' || ope_movimentacao "
                                   "FROM operacao WHERE id = %1")
                        .arg(id)),
              QStringLiteral("%1:S:N").arg(kTipoOperacaoNfe));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa WHERE id_operacao = %1").arg(id)),
              conta(QStringLiteral("SELECT count(*) FROM empresa")));
}

// The registers' lists and the company operations grid, read without the windows on an operation written by its
// routine (the nature made with it too).
TEST_F(CadastrosFiscaisTest, ListsAndCompanyOperationsReadWithoutTheWindows)
{
    TDBConnection &c = *dm->unConn;
    TOperacaoNfe o;
    o.descricao = QStringLiteral("OPERAÇÃO DA BUSCA");
    o.natureza = QStringLiteral("NATUREZA DA BUSCA");
    const int id = GravaOperacaoNfe(c, o);
    const int natureza = conta(QStringLiteral("SELECT id FROM natureza_operacao WHERE nat_ope_descricao = "
                                              "'NATUREZA DA BUSCA'"));
    // Runs the register's search text without a window: the builder returns the SQL and fills
    // params with the values it needs. The sorted ids make the lists comparable.
    const auto ids = [&c](TCadastroFiscal cadastro, const QString &codigo, const QString &descricao) {
        TDBParams params;
        const TDBResult r = c.exec(
            TextoBuscaCadastroFiscal(cadastro, codigo, descricao, params) + QStringLiteral(" ORDER BY 1"), params);
        QList<int> lista;
        for (int i = 0; i < r.rows.size(); ++i)
            lista << r.integer(i, QStringLiteral("id"));
        return lista;
    };
    EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, QString::number(id), {}), QList<int>{id});
    // Surrounding blanks, case and accents don't count, and a part of the description is enough: "
    // operacao da bus " finds "OPERAÇÃO DA BUSCA".
    EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, {}, QStringLiteral(" operacao da bus ")), QList<int>{id});
    // Both filters must hold: the code matches but the description doesn't, so nothing is listed.
    EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, QString::number(id), QStringLiteral("outra")), QList<int>{});
    // Quotes in the search text are plain characters to look for, and no description holds this
    // text.
    EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, {}, QStringLiteral("' OR ''='")), QList<int>{});
    EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, {}, {}).size(),
              conta(QStringLiteral("SELECT count(*) FROM operacao WHERE id_tipo_operacao = %1").arg(kTipoOperacaoNfe)));
    // Gives 0 when all operations are of the listed type. The check below is then skipped, as
    // there is no row to try it with.
    const int outroTipo = conta(
        QStringLiteral("SELECT COALESCE(min(id), 0) FROM operacao WHERE id_tipo_operacao <> %1").arg(kTipoOperacaoNfe));
    if (outroTipo > 0)
    {
        EXPECT_EQ(ids(TCadastroFiscal::OperacaoNfe, QString::number(outroTipo), {}), QList<int>{})
            << "an operation of another type is not listed";
    }
    EXPECT_EQ(ids(TCadastroFiscal::NaturezaOperacao, {}, QStringLiteral("natureza da busca")), QList<int>{natureza});
    // Natures have no type filter, so an empty search lists the whole table, unlike the operations
    // above.
    EXPECT_EQ(ids(TCadastroFiscal::NaturezaOperacao, {}, {}).size(),
              conta(QStringLiteral("SELECT count(*) FROM natureza_operacao")));

    const TDBResult oe = c.exec(SqlOperacoesEmpresa(), {{QStringLiteral("id_operacao"), id}});
    // Asserted before the loop, which would pass without checking anything if no row came back.
    ASSERT_EQ(oe.rows.size(), conta(QStringLiteral("SELECT count(*) FROM empresa")));
    for (int i = 0; i < oe.rows.size(); ++i)
    {
        EXPECT_EQ(oe.text(i, QStringLiteral("nat_ope_descricao")), QStringLiteral("NATUREZA DA BUSCA"));
        EXPECT_FALSE(oe.text(i, QStringLiteral("emp_nome")).isEmpty());
        // Each row is compared with the one before it, so the first has no partner. The grid must
        // come in ascending order of company id.
        if (i > 0)
        {
            EXPECT_LE(oe.integer(i - 1, QStringLiteral("id_empresa")), oe.integer(i, QStringLiteral("id_empresa")));
        }
    }
}
