// Prescription registers offscreen: agronomists, ART blocks and templates with their products.
#include "products/tests/TesteProdutos.h"
#include "core/uFiltroGrade.h"
#include "products/uDadosReceituario.h"
#include "products/unReceituario.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

// Works the agronomist, ART and template windows through their button handlers, and the link,
// search and ART number functions by direct calls. Results are checked twice over where a window
// is involved: in the texts TRespostaAutomatica gathered and in the rows read back from the
// database. SetUp prepares the database before each test, and a test that needs existing records
// in a window inserts them before building it, because it looks them up right after construction.
class ReceituarioTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Returns the id that the INSERT itself generated. The name is pasted between quotes in the
    // SQL, so it must hold no apostrophe; a name like D'AVILA has to be bound as a parameter
    // instead.
    int agronomo(const QString &nome)
    {
        return valor(
                   QStringLiteral("INSERT INTO agronomo (id, agr_nome, agr_ativo) VALUES (gera_id('seq_agronomo_id'), "
                                  "'%1', true) RETURNING id")
                       .arg(nome))
            .toInt();
    }
};

TEST_F(ReceituarioTest, ANewArtWithoutCodeTakesItsId)
{
    const int ag = agronomo(QStringLiteral("JOSE"));
    TRespostaAutomatica resposta;
    TdfmArt w;
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.edAtual->setText(QStringLiteral("49"));
    w.edLimite->setText(QStringLiteral("50"));
    w.edAgronomo->setText(QString::number(ag));
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The whole list is compared, so an extra warning during the save would fail the test too.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("ART Salva com sucesso.")});
    const TDBResult r = admin->exec(QStringLiteral("SELECT id, art_codigo, art_numero_atual, id_responsavel FROM art"));
    ASSERT_EQ(r.rows.size(), 1);
    // No code was typed, so the save had to fill art_codigo from the id. They are compared as text
    // because a code may also hold letters, as MS-0042 does in the search test.
    EXPECT_EQ(r.rows[0][1].toString(), r.rows[0][0].toString());
    EXPECT_EQ(r.rows[0][2].toInt(), 49);
    EXPECT_EQ(r.rows[0][3].toInt(), ag);
}

// Each register tells the outcome of its save in its own words.
TEST_F(ReceituarioTest, SavesTellTheirOutcome)
{
    {
        // Each block has its own collector, so the list compared below holds the texts of one
        // window only.
        TRespostaAutomatica resposta;
        TdfmAgronomo w;
        w.btnNovoClick();
        ASSERT_TRUE(w.emEdicao());
        w.edNome->setText(QStringLiteral("MARIA"));
        w.btnSalvarClick();
        EXPECT_FALSE(w.emEdicao());
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Agrônomo salvo com sucesso.")});
    }
    {
        // A limit the database refuses fails the save.
        const int ag = agronomo(QStringLiteral("JOSE"));
        TRespostaAutomatica resposta;
        TdfmArt w;
        w.btnNovoClick();
        w.edAtual->setText(QStringLiteral("1"));
        // With 0 typed as the limit, 0 > 0 is false and the INSERT itself is refused, so the
        // window has to deal with a database error and not with a check of its own.
        admin->exec(QStringLiteral("ALTER TABLE art ADD CONSTRAINT art_teste CHECK (art_numero_limite > 0)"));
        w.edLimite->setText(QStringLiteral("0"));
        w.edAgronomo->setText(QString::number(ag));
        w.btnSalvarClick();
        ASSERT_FALSE(resposta.textos.isEmpty());
        // Only the last text is compared, since others may come before the outcome.
        EXPECT_EQ(resposta.textos.last(), QStringLiteral("Erro ao salvar ART."));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM art")), 0);
    }
}

TEST_F(ReceituarioTest, PermissionsGuardTheNewAndChangeButtons)
{
    // One refused permission and the button it guards: novo presses New when true and Change when
    // false. janela only labels the trace, while permissao also decides which window is opened.
    struct Caso
    {
        const char *janela;
        int permissao;
        bool novo;
    };
    const Caso casos[] = {{"agronomist, change", 120, false}, {"agronomist, new", 122, true},
                          {"ART, change", 124, false},        {"ART, new", 125, true},
                          {"template, new", 127, true},       {"template, change", 128, false}};
    // Each register gets one record, so Change has something to open. With an empty list the
    // window would stay out of edition anyway and the refusal would prove nothing.
    agronomo(QStringLiteral("JOSE"));
    admin->exec(
        QStringLiteral("INSERT INTO art (id, art_codigo, art_ativo) VALUES (gera_id('seq_art_id'), 'A1', true)"));
    admin->exec(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), 'SOJA')"));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.janela);
        recusaPermissao(c.permissao);
        TRespostaAutomatica resposta;
        std::unique_ptr<TdfmCadastro> w;
        // The window follows from the range of the number: up to 122 the agronomists, 123 to 125
        // the ARTs, above that the templates, so 124 opens TdfmArt. A new case outside its range
        // would test the wrong window.
        if (c.permissao <= 122)
            w = std::make_unique<TdfmAgronomo>();
        else if (c.permissao <= 125)
            w = std::make_unique<TdfmArt>();
        else
            w = std::make_unique<TdfmReceituario>();
        ASSERT_FALSE(w->qrDados->isEmpty());
        if (c.novo)
            w->btnNovoClick();
        else
            w->btnAlterarClick();
        EXPECT_FALSE(w->emEdicao());
        EXPECT_TRUE(w->btnExcluir->isHidden()) << "nothing is deleted here";
    }
}

TEST_F(ReceituarioTest, ProductsLinkToASavedTemplateAndUnlinkAllAtOnce)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("HERBICIDA"));
    novoProduto(QStringLiteral("2"), QStringLiteral("ADUBO"));
    const int receita = valor(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), "
                                             "'SOJA') RETURNING id"))
                            .toInt();
    const int outra = valor(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), "
                                           "'MILHO') RETURNING id"))
                          .toInt();
    TRespostaAutomatica resposta;
    TdfmReceituario w;
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), receita));
    // The grids show the products of the current template, so they are loaded again after locate
    // has moved to it.
    w.carregaProdutos();
    const int antes = w.grdNaoVinculados->rowCount();
    // The row is found by its description, because the order of the grid is not assumed. It stays
    // -1 when the product is not offered, and the assertion below then stops the test before a bad
    // row is linked.
    int linha = -1;
    for (int l = 0; l < antes; ++l)
        if (w.grdNaoVinculados->item(l, 1)->text() == QStringLiteral("HERBICIDA"))
            linha = l;
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(w.vinculaLinha(linha));
    EXPECT_EQ(w.grdVinculados->rowCount(), 1);
    // Linking moves the product from one grid to the other, so the list of unlinked ones is
    // shorter by exactly one.
    EXPECT_EQ(w.grdNaoVinculados->rowCount(), antes - 1);
    // A second link written elsewhere, and one to another template that stays.
    VinculaProdutoReceita(receita, p);
    VinculaProdutoReceita(outra, p);
    // The grid still shows the product once, at row 0, as it was not reloaded after the direct
    // calls. Unlinking goes by product and template: no row of this pair is left, while the one of
    // outra keeps the product's total at 1.
    ASSERT_TRUE(w.desvinculaLinha(0));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM liga_receituario_produto WHERE id_produto = %1 AND "
                                   "id_receiturario = %2")
                        .arg(p)
                        .arg(receita)),
              0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM liga_receituario_produto WHERE id_produto = %1").arg(p)), 1);
    EXPECT_EQ(w.grdVinculados->rowCount(), 0);

    // A new template has no id yet: linking waits for the save.
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.carregaProdutos();
    EXPECT_FALSE(w.vinculaLinha(0));
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Salve a receita antes de vincular produtos."));
    // A link written before the save would carry 0 as its template id, so that is the value to
    // look for.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM liga_receituario_produto WHERE id_receiturario = 0")), 0);
}

TEST_F(ReceituarioTest, SearchesFindTheTypedTextAnywhereIgnoringCaseWithTheTextBound)
{
    // The names are bound as :n because the apostrophe in the first would end a quoted literal.
    for (const char *nome : {"JOSE D'AVILA", "MARIA SILVA"})
        admin->exec(QStringLiteral("INSERT INTO agronomo (id, agr_nome, agr_ativo) VALUES (gera_id('seq_agronomo_id'), "
                                   ":n, true)"),
                    {P("n", QString::fromLatin1(nome))});
    admin->exec(QStringLiteral("INSERT INTO art (id, art_codigo, art_ativo) VALUES (gera_id('seq_art_id'), 'MS-0042', "
                               "true), (gera_id('seq_art_id'), 'PR-0007', true)"));
    admin->exec(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), 'SOJA'), "
                               "(gera_id('seq_receita_id'), 'MILHO SAFRINHA')"));
    // texto builds the SQL for the typed text and adds its values to the parameters, and coluna is
    // the result column to compare. esperado must be written in sorted order, because the values
    // found are sorted before the comparison.
    struct Caso
    {
        const char *nome;
        QString (*texto)(const QString &, TDBParams &);
        const char *coluna, *digitado;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"agronomist, part of the name in lower case", TextoBuscaAgronomos, "agr_nome", "silva", {"MARIA SILVA"}},
        {"agronomist, a quote is plain text", TextoBuscaAgronomos, "agr_nome", "d'av", {"JOSE D'AVILA"}},
        {"agronomist, blank takes all", TextoBuscaAgronomos, "agr_nome", "  ", {"JOSE D'AVILA", "MARIA SILVA"}},
        {"agronomist, SQL typed is a text", TextoBuscaAgronomos, "agr_nome", "x' OR '1' = '1", {}},
        {"ART, middle of the code", TextoBuscaArts, "art_codigo", "004", {"MS-0042"}},
        {"template, crop", TextoBuscaReceitas, "rec_cultura", "safr", {"MILHO SAFRINHA"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDBParams p;
        // p is filled by this call and belongs to this SQL, so both go together to exec below.
        const QString sql = c.texto(QString::fromUtf8(c.digitado), p);
        // The blank case is left out because every string contains the empty one: two spaces trim
        // to nothing, contains would be true and the check would fail for a correct query.
        if (const QString digitado = QString::fromUtf8(c.digitado).trimmed(); !digitado.isEmpty())
        {
            EXPECT_FALSE(sql.contains(digitado)) << "the typed text travels as a parameter";
        }
        const TDBResult r = dm->unConn->exec(sql, p);
        QStringList achados;
        for (int i = 0; i < r.rows.size(); ++i)
            achados << r.text(i, QString::fromLatin1(c.coluna));
        // The order the query returns is not under test.
        achados.sort();
        EXPECT_EQ(achados, c.esperado);
    }
}

TEST_F(ReceituarioTest, ALinkInsideACallersTransactionIsUndoneByItsRollback)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("FUNGICIDA"));
    const int receita = valor(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), "
                                             "'SOJA') RETURNING id"))
                            .toInt();
    // VinculaProdutoReceita writes on this connection, so a transaction opened here is the one the
    // link joins.
    TDBConnection &aux = produtos->aux();
    {
        // It is never committed, so leaving the block rolls it back and takes the link with it.
        TDBTransaction chamador(aux);
        VinculaProdutoReceita(receita, p);
        ASSERT_TRUE(aux.inTransaction()) << "the link left the commit to its caller";
        ASSERT_EQ(ProdutosDaReceita(receita, true).size(), 0) << "the main connection sees nothing uncommitted";
        // The same connection does see its own row, which shows that the link was written and not
        // merely skipped.
        EXPECT_EQ(aux.exec(QStringLiteral("SELECT count(*) AS n FROM liga_receituario_produto")).integer(0, "n"), 1);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM liga_receituario_produto")), 0);
    // With no transaction open, the same call commits by itself and the main connection can read
    // the link.
    VinculaProdutoReceita(receita, p);
    const QVector<TProdutoReceita> ligados = ProdutosDaReceita(receita, true);
    ASSERT_EQ(ligados.size(), 1);
    EXPECT_EQ(ligados[0].id, p);
    EXPECT_EQ(ligados[0].descricao, QStringLiteral("FUNGICIDA"));
    // With false the function lists the products that can still be linked.
    for (const TProdutoReceita &l : ProdutosDaReceita(receita, false))
        EXPECT_NE(l.id, p) << "a linked product is not offered again";
}

TEST_F(ReceituarioTest, ArtNumbersComeFromTheFirstUsableBlockAndGoBackOnlyWhileStillTheLast)
{
    const int agr = agronomo(QStringLiteral("AGRONOMO"));
    // id, current, limit, active, agronomist: 11 inactive, 12 used up, 13 of no agronomist, 14 and 15 usable.
    admin->execScript(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, art_numero_limite, art_ativo, "
                                     "id_responsavel) VALUES (11, 11, 0, 9, false, %1), (12, 12, 9, 9, true, %1), "
                                     "(13, 13, 0, 9, true, NULL), (14, 14, 7, 9, true, %1), (15, 15, 0, 9, true, %1);")
                          .arg(agr));
    // Reads the block's last used number from the table at each call, so it shows what the
    // functions really stored.
    auto atual = [this](int art) {
        return conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = %1").arg(art));
    };
    std::vector<std::pair<int, int>> tomados;
    {
        TDBTransaction t(*admin);
        for (int i = 0; i < 4; ++i)
        {
            const std::optional<std::pair<int, int>> n = TomaNumeroArt(*admin);
            // Checked before the value is read, since an empty optional must not be dereferenced.
            ASSERT_TRUE(n.has_value()) << i;
            tomados.push_back(*n);
        }
        t.commit();
    }
    // Block 14 stands at 7 with limit 9, so it gives 8 and 9 and is then used up; the next two
    // come from block 15, which starts at 0 and gives 1 and 2.
    EXPECT_EQ(tomados, (std::vector<std::pair<int, int>>{{14, 8}, {14, 9}, {15, 1}, {15, 2}}));
    EXPECT_EQ(atual(14), 9);
    EXPECT_EQ(atual(15), 2);
    // Blocks 11 and 13 have lower ids than 14 and numbers to spare. Still being at 0 shows they
    // were passed over, one for being inactive and the other for having no agronomist.
    EXPECT_EQ(atual(11), 0);
    EXPECT_EQ(atual(13), 0);

    // 14's 8 is no longer its last number: it stays used. 15's 2 is, and goes back.
    DevolveNumeroArt(*admin, 14, 8);
    DevolveNumeroArt(*admin, 15, 2);
    EXPECT_EQ(atual(14), 9);
    EXPECT_EQ(atual(15), 1);

    // Puts every block at its limit, so no number is left to take; the caller is told by an empty
    // result and not by an exception.
    admin->exec(QStringLiteral("UPDATE art SET art_numero_atual = art_numero_limite"));
    EXPECT_FALSE(TomaNumeroArt(*admin).has_value());
}

// The template list has a filter row above it: a culture typed keeps its templates in sight.
TEST_F(ReceituarioTest, TheTemplateListFiltersByAColumnsText)
{
    for (const char *cultura : {"SOJA", "MILHO", "SOJA PRECOCE"})
        admin->exec(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (gera_id('seq_receita_id'), '%1')")
                        .arg(QString::fromLatin1(cultura)));
    TRespostaAutomatica resposta;
    TdfmReceituario w;
    ASSERT_EQ(w.modelo->rowCount(), 3);
    // Box 0 belongs to the culture, the same column 0 read from the model below. The count of 11
    // has to follow when a filter box is added or removed.
    ASSERT_EQ(w.filtroReceitas->filtros.size(), 11);
    EXPECT_EQ(w.filtroReceitas->filtros[0]->placeholderText(), QStringLiteral("Cultura"));
    // Setting the text is enough to apply the filter. Lower case must match the upper case stored,
    // and the two cultures that contain SOJA remain.
    w.filtroReceitas->filtros[0]->setText(QStringLiteral("soja"));
    QStringList vistas;
    // The filter hides rows of the grid and leaves the model whole, so all the model's rows are
    // walked and the hidden ones skipped.
    for (int l = 0; l < w.modelo->rowCount(); ++l)
        if (!w.grdDados->isRowHidden(l))
            vistas << w.modelo->index(l, 0).data().toString();
    vistas.sort();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("SOJA"), QStringLiteral("SOJA PRECOCE")}));
}

// A template saves as typed: a new one with a new id, then a change of another in the same window; a save the
// database refuses tells it in the register's own words, writes nothing and leaves the template in edition.
TEST_F(ReceituarioTest, TemplatesSaveInTurnAndAFailureIsToldInItsOwnWords)
{
    // Inserted before the window is built, so that locate can find it after the first save.
    const int antiga = valor(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES "
                                            "(gera_id('seq_receita_id'), 'MILHO') RETURNING id"))
                           .toInt();
    TRespostaAutomatica resposta;
    TdfmReceituario w;
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.edCultura->setText(QStringLiteral("SOJA"));
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Receita salva com sucesso.")});
    const int nova = valor(QStringLiteral("SELECT id FROM receita WHERE rec_cultura = 'SOJA'")).toInt();
    ASSERT_GT(nova, 0);
    // After the save the list stands on the new record, which makes the locate below a real move
    // to another template.
    EXPECT_EQ(w.qrDados->fieldByName(QStringLiteral("id")).asInteger(), nova);

    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), antiga));
    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    w.edCultura->setText(QStringLiteral("MILHO SAFRINHA"));
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(valor(QStringLiteral("SELECT rec_cultura FROM receita WHERE id = %1").arg(antiga)),
              QStringLiteral("MILHO SAFRINHA"));
    // The second save must write to the template located and not to the one saved before it; had
    // the earlier id been kept, SOJA would have been overwritten here.
    EXPECT_EQ(valor(QStringLiteral("SELECT rec_cultura FROM receita WHERE id = %1").arg(nova)), QStringLiteral("SOJA"));

    // PostgreSQL checks the existing rows when a constraint is added; SOJA and MILHO SAFRINHA both
    // pass, so only the next save is refused.
    admin->exec(QStringLiteral("ALTER TABLE receita ADD CONSTRAINT receita_teste CHECK (rec_cultura <> 'ARROZ')"));
    // Drops the texts of the two good saves, so the single text expected below is the failure's.
    resposta.textos.clear();
    w.btnAlterarClick();
    w.edCultura->setText(QStringLiteral("ARROZ"));
    w.btnSalvarClick();
    EXPECT_TRUE(w.emEdicao());
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao salvar esse registro.: ")))
        << resposta.textos[0].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT rec_cultura FROM receita WHERE id = %1").arg(antiga)),
              QStringLiteral("MILHO SAFRINHA"));
    // A refused save must also end its transaction. Left open on this shared connection, it would
    // take in later writes, such as a product link that leaves the commit to its caller.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}

// The handling text keeps its lines: Enter in it breaks the line (it moves on from the other boxes), the text is
// written as typed, and the next window shows it back line by line, read-only until the template is changed.
TEST_F(ReceituarioTest, TheHandlingTextKeepsItsLines)
{
    TRespostaAutomatica resposta;
    {
        // The first window is gone at the end of this block, so what the second one shows can only
        // come from the database.
        TdfmReceituario w;
        w.resize(1366, 768);
        w.show();
        w.btnNovoClick();
        ASSERT_TRUE(w.emEdicao());
        w.edCultura->setText(QStringLiteral("SOJA"));
        // The text is typed key by key because the handling of Enter is under test; setting it in
        // one go would pass that by.
        QTest::keyClicks(w.edManejo, QStringLiteral("Aplicar cedo"));
        QTest::keyClick(w.edManejo, Qt::Key_Return);
        QTest::keyClicks(w.edManejo, QStringLiteral("evitar vento"));
        GuardaTela(&w, QStringLiteral("receituario_dados"));
        w.btnSalvarClick();
        ASSERT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    }
    // Enter must leave exactly one line feed between the two lines, with nothing added at the end.
    const QString gravado = QStringLiteral("Aplicar cedo\nevitar vento");
    EXPECT_EQ(valor(QStringLiteral("SELECT rec_manejo FROM receita WHERE rec_cultura = 'SOJA'")), gravado);

    TdfmReceituario w;
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("rec_cultura"), QStringLiteral("SOJA")));
    w.pcCadastro->setCurrentWidget(w.tsDados);
    EXPECT_EQ(w.edManejo->toPlainText(), gravado);
    // The window was only opened on the record, and the text must not be editable until Change is
    // pressed.
    EXPECT_TRUE(w.edManejo->isReadOnly());
    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    EXPECT_FALSE(w.edManejo->isReadOnly());
    w.edManejo->clear();
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao());
    // The cleared text must come back as NULL.
    EXPECT_TRUE(valor(QStringLiteral("SELECT rec_manejo FROM receita WHERE rec_cultura = 'SOJA'")).isNull())
        << "an emptied text is stored empty";
}
