// Numbering series window: the correction of a company's last number and series, driven through its controls.
#include "core/uRotinas.h"
#include "core/data/DBQuery.h"
#include "management/uNumeracaoNota.h"
#include "management/unNumeroNota.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Fixture that runs the real window against a test database. A test acts through clicks and keys
// (F10 searches, F3 alters, F4 saves, Esc cancels), then reads the stored result back with SQL, so
// the controls, the save and the table are checked together. The helpers build on one another:
// escolhe needs a filled list, and altera needs a row already chosen.
class NumeroNotaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // The user is set before the window is built, because the window picks that user's default
        // company as it starts.
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: every permission
        w = std::make_unique<TdfmNumeroNota>();
        w->show();
    }
    // Clicks the grid's row of that operation type, as the user does.
    void escolhe(int tipo)
    {
        // The list must already hold rows, since this scans what the last search loaded. The row
        // number in the query is reused as the row of the model, so both have to keep the same
        // order.
        for (int r = 0; r < w->qrNumero->recordCount(); ++r)
        {
            if (w->qrNumero->value(r, w->qrNumero->fieldIndex(QStringLiteral("id_operacao"))).toInt() == tipo)
            {
                const QModelIndex idx = w->modelo->index(r, 0);
                // The click goes to the viewport because that is the widget of a table view that
                // receives the mouse, and visualRect gives its coordinates relative to it.
                QTest::mouseClick(w->grdNumero->viewport(), Qt::LeftButton, {}, w->grdNumero->visualRect(idx).center());
                return;
            }
        }
        // FAIL leaves this helper but not the test that called it: the test is marked as failed
        // and goes on with whatever row was current.
        FAIL() << "tipo " << tipo << " fora da lista";
    }
    void digita(QLineEdit *e, const QString &texto)
    {
        // Key by key typing passes through the field's input filter, which setText would bypass.
        // With an empty text no key is sent, so the call just empties the field.
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // Alters the current row to these texts and saves with F4; the messages shown.
    QStringList altera(const QString &sequencia, const QString &serie)
    {
        // Has to exist before the first key, so that messages raised by F3 as well as by F4 are
        // collected. The list is copied out on return, before this object is destroyed.
        TRespostaAutomatica resposta;
        QTest::keyClick(w.get(), Qt::Key_F3);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(w->emEdicao());
        digita(w->edSequencia, sequencia);
        digita(w->edSerie, serie);
        QTest::keyClick(w.get(), Qt::Key_F4);
        return resposta.textos;
    }
    int proximoNfe()
    {
        // The call needs variables for these two arguments; the tests use just the number it
        // returns.
        int serie = 0;
        QString modelo;
        return Proximo_Numero(9, 1, serie, modelo, false);
    }

    // Google Test builds a new fixture object for each test, so no edition or selection passes
    // from one test to the next.
    std::unique_ptr<TdfmNumeroNota> w;
};

// The main path: search, choose, alter, save, then ask for the next number. The stored value is
// the last number used, so 150 must make the numbering routine answer 151.
TEST_F(NumeroNotaTest, LastNumber150GivesTheNextNfe151)
{
    EXPECT_EQ(w->iCodigoEmpresa, 1) << "the user's default company is chosen at the start";
    QTest::keyClick(w.get(), Qt::Key_F10);
    // One row is expected per operation type, whether or not the company has a series for it. An
    // ASSERT, as the steps below need the list.
    ASSERT_EQ(w->qrNumero->recordCount(), conta(QStringLiteral("SELECT count(*) FROM tipo_operacao")));
    escolhe(29);
    // The window shows descriptions in capitals, hence upper() on the stored text.
    EXPECT_EQ(w->edOperacao->text(), valor(QStringLiteral("SELECT upper(tip_ope_descricao) FROM tipo_operacao "
                                                          "WHERE id = 29")));
    const QStringList msgs = altera(QStringLiteral("150"), QStringLiteral("3"));
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    // Number and series are joined into one text, so a single comparison covers both columns of
    // the row.
    EXPECT_EQ(valor(QStringLiteral("SELECT tip_ope_num_sequencia || '/' || tip_ope_num_serie FROM "
                                   "tipo_operacao_numero WHERE id_empresa = 1 AND id_tipo_operacao = 29")),
              QStringLiteral("150/3"));
    EXPECT_EQ(proximoNfe(), 151);
    EXPECT_EQ(w->edSequencia->text(), QStringLiteral("150")) << "the list shows the saved row";
}

TEST_F(NumeroNotaTest, TypeWithoutSeriesRowGetsOneWhenSaved)
{
    // An operation type delivered after the company's series were made: the company has no row for it.
    admin->exec(QStringLiteral("INSERT INTO tipo_operacao (id, tip_ope_descricao) VALUES (90, 'Etiqueta de teste')"));
    // The window was opened before the type was inserted, so the search has to run again for the
    // new row to be listed.
    w->btnBuscarClick();
    escolhe(90);
    EXPECT_EQ(w->edOperacao->text(), QStringLiteral("ETIQUETA DE TESTE"));
    // With no series row behind it, the type shows 0 as its last number and an empty series.
    EXPECT_EQ(w->edSequencia->text(), QStringLiteral("0"));
    EXPECT_EQ(w->edSerie->text(), QString());
    const QStringList msgs = altera(QStringLiteral("7"), QStringLiteral("2"));
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    // The count shows that one row was made and min() reads its values: "1:7/2" is one row, last
    // number 7, series 2. A second row would change the part before the colon.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || ':' || min(tip_ope_num_sequencia) || '/' || "
                                   "min(tip_ope_num_serie) FROM tipo_operacao_numero WHERE id_empresa = 1 AND "
                                   "id_tipo_operacao = 90")),
              QStringLiteral("1:7/2"));
    // Saved again, the same row changes.
    escolhe(90);
    // The second save must find the row made by the first. If it inserted again, the count below
    // would be 2 instead of 1.
    altera(QStringLiteral("8"), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || ':' || min(tip_ope_num_sequencia) FROM tipo_operacao_numero "
                                   "WHERE id_empresa = 1 AND id_tipo_operacao = 90")),
              QStringLiteral("1:8"));
}

// Refused characters are dropped one at a time and the digits around them stay: "1a2b3" leaves
// "123" and "x9" leaves "9". Nothing is saved here.
TEST_F(NumeroNotaTest, LettersTypedInTheNumbersHaveNoEffect)
{
    w->btnBuscarClick();
    escolhe(29);
    QTest::keyClick(w.get(), Qt::Key_F3);
    digita(w->edSequencia, QStringLiteral("1a2b3"));
    digita(w->edSerie, QStringLiteral("x9"));
    EXPECT_EQ(w->edSequencia->text(), QStringLiteral("123"));
    EXPECT_EQ(w->edSerie->text(), QStringLiteral("9"));
}

TEST_F(NumeroNotaTest, RefusalsChangeNothing)
{
    // A picture of the whole table as one text. ORDER BY id fixes the order of the pieces, so two
    // readings are equal when the rows are unchanged.
    const QString antes = valor(QStringLiteral("SELECT string_agg(id || ':' || tip_ope_num_sequencia || '/' || "
                                               "tip_ope_num_serie, ',' ORDER BY id) FROM tipo_operacao_numero"));
    // The cases share one window and run in sequence, each starting from the state the one before
    // left. The last one relies on this: it neither chooses a row nor presses F3, because the case
    // of the empty number leaves row 29 in edition.
    struct Caso
    {
        const char *nome;
        std::function<void()> passos;
        const char *mensagem;
        // Whether the window must still be in edition after the refusal: a refused search has none
        // open, a refused save keeps the typed values for correction.
        bool edicao;
    };
    const Caso casos[] = {
        {"sem empresa",
         [this] {
             // Clearing takes away the company chosen at the start; without this step F10 would
             // find one and list its rows.
             w->btnLimparClick();
             QTest::keyClick(w.get(), Qt::Key_F10);
         },
         "Favor selecionar uma empresa antes da pesquisa.", false},
        {"empresa inexistente",
         [this] {
             w->btnLimparClick();
             QTest::keyClicks(w->edEmpresa, QStringLiteral("NAO EXISTE"));
             // The exit handler is called directly, so the check does not depend on the focus
             // moving.
             w->edEmpresaExit();
         },
         "Verifique o nome da Empresa! Nenhuma empresa localizada com este nome.", false},
        {"número vazio",
         [this] {
             // The company typed by its name is found and listed.
             w->btnLimparClick();
             // The name is read from the database, so the case does not depend on how the
             // installed company is called.
             QTest::keyClicks(w->edEmpresa, valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")));
             // Leaving the field both finds the company and fills the list, which is why a row can
             // be chosen next without F10.
             w->edEmpresaExit();
             escolhe(29);
             QTest::keyClick(w.get(), Qt::Key_F3);
             digita(w->edSequencia, QString());
             QTest::keyClick(w.get(), Qt::Key_F4);
         },
         "O Campo [Último Número Utilizado] não pode ficar em branco!", true},
        {"série vazia",
         [this] {
             // The number is filled again so that the check gets past it and reaches the empty
             // series.
             digita(w->edSequencia, QStringLiteral("5"));
             digita(w->edSerie, QString());
             QTest::keyClick(w.get(), Qt::Key_F4);
         },
         "O Campo [Série] não pode ficar em branco!", true},
    };
    for (const Caso &k : casos)
    {
        SCOPED_TRACE(k.nome);
        // Made anew in each round, so the list compared below holds the messages of this case
        // alone.
        TRespostaAutomatica resposta;
        k.passos();
        // Comparing whole lists also demands that exactly one message appears: a second complaint
        // after the first would fail the case.
        EXPECT_EQ(resposta.textos, QStringList{QString::fromUtf8(k.mensagem)});
        EXPECT_EQ(w->emEdicao(), k.edicao);
    }
    // Esc cancels the edition; the rows are as they were.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("&Fechar (ESC)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || ':' || tip_ope_num_sequencia || '/' || "
                                   "tip_ope_num_serie, ',' ORDER BY id) FROM tipo_operacao_numero")),
              antes);
}

TEST_F(NumeroNotaTest, UserWithoutTheChangeRightBrowsesButCannotChange)
{
    // Neither a master nor given any permission, so the refusal below comes from the missing right
    // alone.
    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9701, "
                               "'CAIXA', 'caixa9701', md5('cx'), false)"));
    // The user changes after the window was built as a master, so the window has to look at the
    // right when F3 is pressed and not keep an answer from its creation.
    dm->ConfiguraUser(9701, QStringLiteral("CAIXA"));
    // Set by hand so that the search has a company without depending on the new user's own
    // companies.
    w->iCodigoEmpresa = 1;
    w->btnBuscarClick();
    EXPECT_GT(w->qrNumero->recordCount(), 0);
    escolhe(29);
    TRespostaAutomatica resposta;
    QTest::keyClick(w.get(), Qt::Key_F3);
    EXPECT_FALSE(w->emEdicao());
    // An ASSERT, because the next line reads the first message by its index.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Usuário sem permissão!")))
        << resposta.textos[0].toStdString();
    EXPECT_FALSE(w->btnSalvar->isEnabled());
}

TEST_F(NumeroNotaTest, LastNumberBelowOneIssuedIsRefused)
{
    // An NF-e of company 1 issued as number 40 of series 1, and an NFC-e numbered 90 that does not count for it.
    const auto nota = [this](int id, const char *modelo, int numero) {
        admin->exec(
            QStringLiteral("INSERT INTO nfe (id, versao, id_chave, id_empresa, entsai) VALUES (:id, '4.00', '0', 1, "
                           "'1')"),
            {{QStringLiteral("id"), id}});
        // The same :id serves as the row's own key and as the link to its nfe row, so one number
        // ties the two inserts together.
        admin->exec(
            QStringLiteral("INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, "
                           "cmunfg) VALUES (:id, :id, 35, 1, 'VENDA', 0, :m, 1, :n, CURRENT_DATE, 1, 3550308)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("m"), QString::fromLatin1(modelo)},
             {QStringLiteral("n"), numero}});
    };
    nota(900001, "55", 40);
    // Numbered above the NF-e on purpose: if the check mixed the two models, the refusal would
    // name 90 instead of 40.
    nota(900002, "65", 90);
    QTest::keyClick(w.get(), Qt::Key_F10);
    escolhe(29);
    const QString antes = valor(QStringLiteral("SELECT tip_ope_num_sequencia || '/' || tip_ope_num_serie FROM "
                                               "tipo_operacao_numero WHERE id_empresa = 1 AND id_tipo_operacao = 29"));
    // One below the highest number issued in series 1, the nearest value that must be refused.
    QStringList msgs = altera(QStringLiteral("39"), QStringLiteral("1"));
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("menor que 40"))) << msgs[0].toStdString();
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(valor(QStringLiteral("SELECT tip_ope_num_sequencia || '/' || tip_ope_num_serie FROM "
                                   "tipo_operacao_numero WHERE id_empresa = 1 AND id_tipo_operacao = 29")),
              antes);
    // The refused save leaves the edition open. It is cancelled here so that altera can start a
    // new one with F3.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // The number issued itself, or another series, may be saved.
    for (const auto &[sequencia, serie] : {std::pair{"40", "1"}, std::pair{"5", "2"}})
    {
        // The chosen row stays current after Esc and after a save, so it is not clicked again. 40
        // passes because it equals the highest number issued, and 5 passes because series 2 has no
        // note.
        msgs = altera(QString::fromLatin1(sequencia), QString::fromLatin1(serie));
        EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT tip_ope_num_sequencia || '/' || tip_ope_num_serie FROM "
                                       "tipo_operacao_numero WHERE id_empresa = 1 AND id_tipo_operacao = 29")),
                  QString::fromLatin1(sequencia) + QLatin1Char('/') + QString::fromLatin1(serie));
    }
}

// The save of a series row apart from the window: inside a caller's transaction it leaves the commit to the
// caller, and a row removed meanwhile is reported, not recreated.
TEST_F(NumeroNotaTest, SeriesSaveLeavesTheCommitToTheCallerAndReportsAVanishedRow)
{
    admin->exec(QStringLiteral("INSERT INTO tipo_operacao (id, tip_ope_descricao) VALUES (91, 'Teste de serie')"));
    TDBConnection &c = *DM->unConn;
    const auto linhas = [this] {
        return conta(QStringLiteral("SELECT count(*) FROM tipo_operacao_numero WHERE id_tipo_operacao = 91"));
    };
    TNumeracao n;
    // The key is drawn beforehand and kept in novoId while id stays unset, which makes the first
    // save an insert.
    n.novoId = Sequencia(QStringLiteral("seq_tipo_operacao_numero_id"));
    n.idTipoOperacao = 91;
    n.idEmpresa = 1;
    n.sequencia = 40;
    n.serie = 2;
    {
        // The rollback tests who commits: had the save committed by itself, its row would outlive
        // this block and the count below would be 1.
        TDBTransaction externa(c);
        ASSERT_TRUE(GravaNumeracao(c, n));
        externa.rollback();
    }
    EXPECT_EQ(linhas(), 0);

    // The same values again, now with no transaction around them: the save has to complete on its
    // own.
    ASSERT_TRUE(GravaNumeracao(c, n));
    EXPECT_EQ(valor(QStringLiteral("SELECT tip_ope_num_sequencia || '/' || tip_ope_num_serie FROM "
                                   "tipo_operacao_numero WHERE id_tipo_operacao = 91 AND id_empresa = 1")),
              QStringLiteral("40/2"));
    // Filling id turns the next save into a change of that row, so the count stays 1 while the
    // number goes from 40 to 41.
    n.id = n.novoId;
    n.sequencia = 41;
    ASSERT_TRUE(GravaNumeracao(c, n));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || ':' || min(tip_ope_num_sequencia) FROM tipo_operacao_numero "
                                   "WHERE id_tipo_operacao = 91")),
              QStringLiteral("1:41"));

    admin->exec(QStringLiteral("DELETE FROM tipo_operacao_numero WHERE id_tipo_operacao = 91"));
    n.sequencia = 42;
    // The id now names a row that is gone. The save must answer false, and the count below shows
    // that it did not fall back to an insert.
    EXPECT_FALSE(GravaNumeracao(c, n));
    EXPECT_EQ(linhas(), 0);
}

// The list's order comes from its own columns only: any other text is never part of the statement.
TEST_F(NumeroNotaTest, SeriesListOrdersOnlyByItsOwnColumns)
{
    TNumeracao n;
    n.novoId = Sequencia(QStringLiteral("seq_tipo_operacao_numero_id"));
    n.idTipoOperacao = 29;
    n.idEmpresa = 1;
    n.sequencia = 5;
    n.serie = 1;
    // The id of the existing row, so that the save below changes it instead of adding a second one
    // for the same type and company.
    n.id = admin
               ->exec(QStringLiteral("SELECT id FROM tipo_operacao_numero WHERE id_tipo_operacao = 29 AND id_empresa "
                                     "= 1"))
               .value(0, QStringLiteral("id"));
    ASSERT_TRUE(GravaNumeracao(*DM->unConn, n));
    // Counted after a successful save, so the table is known to hold at least one row and a
    // deletion would show.
    const int series = conta(QStringLiteral("SELECT count(*) FROM tipo_operacao_numero"));
    TDBQuery q(DM->unConn);
    // A column name followed by a second statement. The list must still open complete, and the
    // table must keep its rows.
    AbreNumeracao(q, 1, QStringLiteral("tip_ope_descricao; DELETE FROM tipo_operacao_numero"), false);
    EXPECT_EQ(q.recordCount(), conta(QStringLiteral("SELECT count(*) FROM tipo_operacao")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM tipo_operacao_numero")), series);
    AbreNumeracao(q, 1, QStringLiteral("id_operacao"), false);
    const int id = q.fieldIndex(QStringLiteral("id_operacao"));
    // False as the last argument asks for descending order. Starting at 1 gives each row a
    // predecessor to compare with, and the strict comparison also rules out a type listed twice.
    for (int r = 1; r < q.recordCount(); ++r)
    {
        EXPECT_GT(q.value(r - 1, id).toInt(), q.value(r, id).toInt()) << "row " << r;
    }
}

TEST_F(NumeroNotaTest, ListAndDataBoxShowTheirCaptions)
{
    const QStringList esperadas = {QStringLiteral("Operação"), QStringLiteral("Último Numero Utilizado"),
                                   QStringLiteral("Série")};
    QStringList cabecalhos;
    // Hidden columns are skipped, so the test fixes the visible captions and their order, not the
    // number of columns in the query.
    for (int c = 0; c < w->grdNumero->model()->columnCount(); ++c)
        if (!w->grdNumero->isColumnHidden(c))
            cabecalhos << w->grdNumero->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos, esperadas);
}
