// Price lists offscreen: the register's checks and exchange of orders, and the rules saved in one transaction.
#include "products/tests/TesteProdutos.h"
#include "products/uDadosListaPreco.h"
#include "products/unLista.h"
#include "products/unLista_ListaRegra.h"
#include "products/unLista_Precos.h"
#include "products/unLista_Produtos.h"
#include "products/unProduto.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// Drives the price-list windows offscreen against a real database and checks both what the widgets
// show and what the tables hold. The usual path inserts lists, products or rules by SQL through
// admin, opens a window on them, sets its fields, calls its handlers and reads the rows back. A
// window loads its rows when it is built, so the data has to be inserted before that. A
// TRespostaAutomatica stands in for the user and keeps the message texts in textos, which tests
// clear before comparing a later step. Failures come from a trigger that raises 'falha injetada',
// to show that a save broken midway leaves the rows unchanged.
class ListaPrecoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Inserts an active list that is not the principal one and hands back the new id through
    // RETURNING. The name goes between the quotes as it stands, so it must hold no apostrophe.
    int lista(const QString &nome, int ordem, int empresa = 1)
    {
        return valor(
                   QStringLiteral("INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal, lis_ativo, "
                                  "lis_ordem) VALUES (gera_id('seq_lista_id'), %1, '%2', false, true, %3) RETURNING id")
                       .arg(empresa)
                       .arg(nome)
                       .arg(ordem))
            .toInt();
    }
    int ordem(int idLista)
    {
        return valor(QStringLiteral("SELECT lis_ordem FROM lista WHERE id = %1").arg(idLista)).toInt();
    }
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the name would
    // stay plain text. The flag travels as the SQL word true or false.
    int pessoa(const QString &nome, bool vendedor = false)
    {
        return valor(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa, pes_vendedor) VALUES "
                                    "(gera_id('seq_pessoa_id'), '%1', 'F', %2) RETURNING id")
                         .arg(nome, vendedor ? QStringLiteral("true") : QStringLiteral("false")))
            .toInt();
    }
    // The regions are rows of the general table tabela_item, stored with id_tabela 7; the rules
    // window shows them in its region grid.
    int regiao(const QString &nome)
    {
        return valor(QStringLiteral("INSERT INTO tabela_item (id, id_tabela, tab_ite_nome) VALUES "
                                    "(gera_id('seq_tabela_item_id'), 7, '%1') RETURNING id")
                         .arg(nome))
            .toInt();
    }
    // coluna is pasted in as a column name and decides what the rule is about: id_cliente makes it
    // a customer rule. The other two target columns are not set, and regras() reads them back as 0
    // when they are null.
    void regra(int idLista, const QString &coluna, int id, int empresa)
    {
        admin->exec(QStringLiteral("INSERT INTO lista_regra (id, id_lista, %1, id_empresa) VALUES "
                                   "(gera_id('seq_lista_regra_id'), %2, %3, %4)")
                        .arg(coluna)
                        .arg(idLista)
                        .arg(id)
                        .arg(empresa));
    }
    // Gives each rule as customer/region/seller with 0 for an empty column, so customer 12 reads
    // "12/0/0" and region 5 reads "0/5/0". The query orders by number, which differs from text
    // order: 9 comes before 10 here, while "10/0/0" sorts before "9/0/0".
    QStringList regras(int idLista)
    {
        QStringList r;
        for (const auto &l : admin
                                 ->exec(QStringLiteral("SELECT COALESCE(id_cliente, 0), COALESCE(id_ti_regiao, 0), "
                                                       "COALESCE(id_pessoa_vendedor, 0) FROM lista_regra WHERE "
                                                       "id_lista = %1 ORDER BY 1, 2, 3")
                                            .arg(idLista))
                                 .rows)
            r << QStringLiteral("%1/%2/%3").arg(l[0].toInt()).arg(l[1].toInt()).arg(l[2].toInt());
        return r;
    }
};

// B moves from order 3 to order 1, which A holds, so A must receive the 3 that B left. The second
// half saves a new list from the same window, where an old order remembered from the first save
// would show.
TEST_F(ListaPrecoTest, ChangingAnOrderToOneInUseExchangesTheTwo)
{
    const int a = lista(QStringLiteral("LISTA A"), 1);
    const int b = lista(QStringLiteral("LISTA B"), 3);
    // Moves every other list out of the way, so that A is the one list holding order 1 and B the
    // one holding 3.
    admin->exec(QStringLiteral("UPDATE lista SET lis_ordem = 9 WHERE id NOT IN (%1, %2)").arg(a).arg(b));
    TRespostaAutomatica resposta;
    TdfmLista w;
    // The change button works on the dataset's current row, so the row has to be located first.
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), b));
    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    w.edOrdem->setValue(1);
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ordem(b), 1);
    EXPECT_EQ(ordem(a), 3);

    // A new list right after exchanges nothing.
    w.btnNovoClick();
    w.cbEmpresa->setCurrentIndex(w.cbEmpresa->findData(1));
    w.edNome->setText(QStringLiteral("LISTA C"));
    // A holds order 3 by now. Saving C with 3 must leave A alone, so both end with the same order:
    // the exchange belongs to changing a list, not to adding one.
    w.edOrdem->setValue(3);
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ordem(a), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista WHERE lis_nome_lista = 'LISTA C' AND lis_ativo AND "
                                   "NOT lis_principal")),
              1);
}

// A promotion period needs both dates or neither. Every case starts a fresh window and expects the
// save to be refused with the window still in edition.
TEST_F(ListaPrecoTest, OneDateAloneIsRefused)
{
    struct Caso
    {
        const char *nome, *inicial, *final_, *mensagem;
    };
    // The first two cases have a name and one date. The last has neither name nor dates, so the
    // name is the one thing missing there.
    const Caso casos[] = {
        {"a start date alone", "01/02/2027", "", "Data final é obrigatório"},
        {"an end date alone", "", "28/02/2027", "Data inicio é obrigatório"},
        {"no name", "", "", "Nome da lista é obrigatório"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRespostaAutomatica resposta;
        TdfmLista w;
        w.btnNovoClick();
        // Picks the company by its id, stored as item data, so the test does not depend on the
        // position in the drop-down.
        w.cbEmpresa->setCurrentIndex(w.cbEmpresa->findData(1));
        if (QString::fromUtf8(c.mensagem) != QStringLiteral("Nome da lista é obrigatório"))
            w.edNome->setText(QStringLiteral("PROMOCAO"));
        // The dates are plain ASCII and can go through fromLatin1; the messages carry accents and
        // need fromUtf8, or the comparison would fail.
        w.edDataInicial->setText(QString::fromLatin1(c.inicial));
        w.edDataFinal->setText(QString::fromLatin1(c.final_));
        w.btnSalvarClick();
        EXPECT_TRUE(w.emEdicao());
        // Comparing the whole list, not just one entry, also proves that the save stops at its
        // first refusal and shows no second message.
        EXPECT_EQ(resposta.textos, QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista WHERE lis_nome_lista = 'PROMOCAO'")), 0);

    // The counterpart of the refusals: with both dates given the same window saves, and
    // 28/02/2027, read as day, month and year, is stored as 2027-02-28.
    TRespostaAutomatica resposta;
    TdfmLista w;
    w.btnNovoClick();
    w.cbEmpresa->setCurrentIndex(w.cbEmpresa->findData(1));
    w.edNome->setText(QStringLiteral("PROMOCAO"));
    w.edDataInicial->setText(QStringLiteral("01/02/2027"));
    w.edDataFinal->setText(QStringLiteral("28/02/2027"));
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(lis_data_final, 'YYYY-MM-DD') FROM lista WHERE lis_nome_lista = "
                                   "'PROMOCAO'")),
              QStringLiteral("2027-02-28"));
}

TEST_F(ListaPrecoTest, NextOrderOfACompanyWithoutListsIsOne)
{
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    // Clears any list the new company may already have, product rows before the lists they belong
    // to, so the first call really starts from nothing.
    admin->execScript(QStringLiteral("DELETE FROM lista_produto WHERE id_lista IN (SELECT id FROM lista WHERE "
                                     "id_empresa = 2); DELETE FROM lista WHERE id_empresa = 2;"));
    EXPECT_EQ(ProximaOrdemLista(2), 1);
    lista(QStringLiteral("X"), 4, 2);
    // One list with order 4 gives 5, not 2: the next order follows the highest one in use, not the
    // number of lists, and gaps stay unfilled.
    EXPECT_EQ(ProximaOrdemLista(2), 5);
}

// GravaListaTrocandoOrdem receives the row's own write as a function and wraps it together with
// the other list's change. Three outcomes are covered: the write reports a refusal, the exchange
// throws, and the call runs inside a transaction the caller already opened.
TEST_F(ListaPrecoTest, AFailedOrderExchangeOrARefusedRowLeavesBothListsAsTheyWere)
{
    const int a = lista(QStringLiteral("LISTA A"), 1);
    const int b = lista(QStringLiteral("LISTA B"), 3);
    admin->exec(QStringLiteral("UPDATE lista SET lis_ordem = 9 WHERE id NOT IN (%1, %2)").arg(a).arg(b));
    // The row as the register's dataset writes it: list B takes order 1.
    const auto gravaB = [&](bool aceita) {
        // The inner lambda copies aceita, since that parameter is gone once gravaB returns. It
        // runs the UPDATE before answering, so with false the refusal comes after the row was
        // already written, and the write has to be undone, not merely left out.
        return [this, b, aceita] {
            DM->unConn->exec(QStringLiteral("UPDATE lista SET lis_ordem = 1 WHERE id = :id"), {P("id", b)});
            return aceita;
        };
    };
    EXPECT_FALSE(GravaListaTrocandoOrdem(gravaB(false), b, 1, 3, 1));
    EXPECT_EQ(ordem(b), 3) << "a refused row keeps nothing";
    EXPECT_EQ(ordem(a), 1);

    // The trigger raises just for the row that was LISTA A and lets other updates pass with RETURN
    // NEW. B's own write therefore succeeds, and it is the second half, giving A the order 3, that
    // fails.
    admin->execScript(QStringLiteral(
        "CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN IF OLD.lis_nome_lista = 'LISTA A' THEN RAISE "
        "EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
        "UPDATE ON lista FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    EXPECT_THROW(GravaListaTrocandoOrdem(gravaB(true), b, 1, 3, 1), std::exception);
    EXPECT_EQ(ordem(b), 3) << "the row's write went with the failed exchange";
    EXPECT_EQ(ordem(a), 1);
    // An exception must not leave the shared connection inside an open transaction, or later
    // statements on it would join the failed one.
    EXPECT_FALSE(DM->unConn->inTransaction());

    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON lista;"));
    {
        // The caller's transaction is never committed, so leaving this block rolls it back. Had
        // the exchange committed on its own inside it, B would still have order 1 after the
        // closing brace.
        TDBTransaction chamador(*DM->unConn);
        ASSERT_TRUE(GravaListaTrocandoOrdem(gravaB(true), b, 1, 3, 1));
        EXPECT_TRUE(DM->unConn->inTransaction()) << "the commit is left to the caller";
    }
    EXPECT_EQ(ordem(b), 3) << "undone by the caller's rollback";
    // The same call without an outer transaction: now it has to commit by itself, and both new
    // orders stay.
    ASSERT_TRUE(GravaListaTrocandoOrdem(gravaB(true), b, 1, 3, 1));
    EXPECT_EQ(ordem(b), 1);
    EXPECT_EQ(ordem(a), 3);
}

// The rules window turns marks into rows of lista_regra: saving adds rows for new marks and
// deletes the rows of removed ones. The steps build on each other, since the same window and list
// go through a full marking, a single mark, a failed save and a complete clearing.
TEST_F(ListaPrecoTest, RulesFollowTheMarksWhoeverWroteThem)
{
    const int l = lista(QStringLiteral("ATACADO"), 2);
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const int ana = pessoa(QStringLiteral("ANA")), bia = pessoa(QStringLiteral("BIA"));
    const int norte = regiao(QStringLiteral("NORTE")), sul = regiao(QStringLiteral("SUL"));
    regra(l, QStringLiteral("id_cliente"), ana, 1);
    regra(l, QStringLiteral("id_cliente"), bia, 2); // written under another default company
    // Sorts as text, as is done with esperado below; the numeric order from the query could differ
    // from it when ids have different numbers of digits.
    const auto ordenadas = [this, l] {
        QStringList r = regras(l);
        r.sort();
        return r;
    };
    // Answers the question asked before saving with Yes; without that answer nothing would be
    // saved.
    TRespostaAutomatica resposta(mrYes);
    TdfmLista_ListaRegra w;
    w.Carrega(l);
    EXPECT_EQ(w.lblLista->text(), QStringLiteral("ATACADO"));
    EXPECT_EQ(w.lblContador[trCliente]->text(), QStringLiteral("2")) << "rules of any company are marked";
    EXPECT_FALSE(w.chkTodos[trRegiao]->isChecked());
    // Ticking the "all" box marks every row of the region grid, so the counter must equal the row
    // count. The table may hold regions besides the two made here, hence the check for at least 2
    // instead of an exact number.
    w.chkTodos[trRegiao]->setChecked(true);
    const int regioes = w.grdEntradas[trRegiao]->rowCount();
    ASSERT_GE(regioes, 2);
    EXPECT_EQ(w.lblContador[trRegiao]->text(), QString::number(regioes));
    ASSERT_TRUE(w.btnSalvarClick());
    // Loading again rebuilds the marks from the saved rules. The "all" box comes back ticked
    // because there is a rule for every region, not because the earlier tick was remembered.
    w.Carrega(l);
    EXPECT_TRUE(w.chkTodos[trRegiao]->isChecked()) << "rules naming every region";
    EXPECT_EQ(regras(l).size(), 2 + regioes);

    // Unticking "all" clears every region mark, so marking one region afterwards brings the
    // counter to 1. The save must then delete the other region rules and keep the row that NORTE
    // already has.
    w.chkTodos[trRegiao]->setChecked(false);
    w.marca(trRegiao, norte, true);
    EXPECT_EQ(w.lblContador[trRegiao]->text(), QStringLiteral("1"));
    ASSERT_TRUE(w.btnSalvarClick());
    QStringList esperado{QStringLiteral("0/%1/0").arg(norte), QStringLiteral("%1/0/0").arg(ana),
                         QStringLiteral("%1/0/0").arg(bia)};
    esperado.sort();
    EXPECT_EQ(ordenadas(), esperado) << "existing rows found by list and entry: nothing doubled";

    // A failure forced midway (the region's insert, after the customers' deletes) leaves every rule as it was.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
                                     "INSERT ON lista_regra FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    // The trigger stops inserts, not deletes. Removing ANA and BIA goes through, then the insert
    // for SUL fails, and the two customer rules must come back with the rollback.
    w.marca(trCliente, ana, false);
    w.marca(trCliente, bia, false);
    w.marca(trRegiao, sul, true);
    resposta.textos.clear();
    EXPECT_FALSE(w.btnSalvarClick());
    EXPECT_EQ(ordenadas(), esperado);
    // The first text is the question before saving, the second the failure itself, which is why
    // the checks look at index 1.
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_TRUE(resposta.textos[1].contains(QLatin1String("falha injetada"))) << resposta.textos[1].toStdString();
    EXPECT_FALSE(resposta.textos[1].startsWith(QLatin1String("Houve"))) << "the failure's own text, nothing before it";

    // Unmarking every entry deletes every rule of the list, whoever wrote it.
    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON lista_regra; DROP FUNCTION falha_teste();"));
    // The failed save left the window's marks as the user had set them: ANA and BIA are still
    // unmarked. Taking away the two regions therefore leaves nothing marked at all.
    w.marca(trRegiao, sul, false);
    w.marca(trRegiao, norte, false);
    resposta.textos.clear();
    ASSERT_TRUE(w.btnSalvarClick());
    EXPECT_TRUE(regras(l).isEmpty());
    EXPECT_EQ(resposta.textos,
              (QStringList{QStringLiteral("Confirma salvar as alterações ?"), QStringLiteral("Salvo com sucesso.")}));
}

// Works on rows in memory, so it needs neither the fixture nor a database.
TEST(AjustaPrecosLista, PercentageAdjustmentFromTheStartValue)
{
    struct Caso
    {
        const char *nome;
        TInicioAjuste inicio;
        TOperacaoAjuste op;
        // Whole numbers are enough for these cases; percentual goes to the call, and the two
        // prices are what the row must show afterwards.
        int percentual, preco, prazo;
    };
    // Row: cash 10.00, term 11.00, minimum 9.00, final cost 8.00, average cost 0.
    const Caso casos[] = {
        {"Acrescentar 25 % of the final cost on the cash price", TInicioAjuste::CustoFinal,
         TOperacaoAjuste::Acrescentar, 25, 12, 11},
        {"Manter copies the start value", TInicioAjuste::CustoFinal, TOperacaoAjuste::Manter, 25, 8, 11},
        {"Reduzir 10 % of the cash price", TInicioAjuste::Venda, TOperacaoAjuste::Reduzir, 10, 9, 11},
        {"an average cost of 0 keeps the prices", TInicioAjuste::CustoMedio, TOperacaoAjuste::Acrescentar, 25, 10, 11},
        {"0 % with Acrescentar changes nothing", TInicioAjuste::CustoFinal, TOperacaoAjuste::Acrescentar, 0, 10, 11},
    };
    // For Acrescentar, 25 % of the final cost 8 is 2, added to the cash price 10 for 12. For
    // Reduzir, 10 % of the cash price 10 is 1, leaving 9. Manter ignores its 25 % and puts the
    // cost 8 itself in the price.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TPrecoLista l;
        l.preco = 10;
        l.prazo = 11;
        l.minimo = 9;
        l.custoFinal = 8;
        // The function changes the rows in place, so each case gets a new vector. The average cost
        // is not assigned and keeps its initial 0, which the CustoMedio case relies on.
        QVector<TPrecoLista> linhas{l};
        // Of the three flags at the end the middle one is set, and it selects the cash price; the
        // term price 11 and the minimum 9 must come through untouched.
        AjustaPrecosLista(linhas, c.inicio, c.op, c.percentual, false, true, false);
        EXPECT_EQ(linhas[0].preco, Currency(c.preco));
        EXPECT_EQ(linhas[0].prazo, Currency(c.prazo));
        EXPECT_EQ(linhas[0].minimo, Currency(9));
        // A row counts as changed whenever its start value is usable, even in the 0 % case, where
        // the price stays 10. With a start value of 0 the row is skipped and stays unmarked.
        EXPECT_EQ(linhas[0].alterado, c.inicio != TInicioAjuste::CustoMedio);
    }
}

// Follows prices through two stages: Calcular and direct changes touch the rows in memory, and
// AplicarAlteracoes writes them all in one transaction.
TEST_F(ListaPrecoTest, PricesFromTheMarginAndSavedInOneTransaction)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("AGUA"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("BOLACHA"));
    // AGUA alone gets a cost of 10, the base for the margin calculated below.
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_final = 10 WHERE id = %1").arg(a));
    for (int p : {a, b})
        admin->exec(
            QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                           "lis_pro_preco_minimo, lis_pro_preco_prazo) VALUES (gera_id('seq_lista_produto_id'), "
                           "%1, %2, 1, 1, 1)")
                .arg(l)
                .arg(p));
    const auto precos = [this, l] {
        QStringList r;
        for (const auto &x : admin
                                 ->exec(QStringLiteral("SELECT lis_pro_preco, lis_pro_preco_prazo FROM lista_produto "
                                                       "WHERE id_lista = %1 ORDER BY id")
                                            .arg(l))
                                 .rows)
            r << QStringLiteral("%1/%2").arg(x[0].toDouble()).arg(x[1].toDouble());
        return r;
    };
    TRespostaAutomatica resposta(mrYes);
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    ASSERT_EQ(w.linhas.size(), 2);
    EXPECT_EQ(w.linhas[0].descricao, QStringLiteral("AGUA"));
    // Calcular works on the grid's current row, so one has to be chosen before the margin is
    // typed.
    w.grdPrecos->setCurrentCell(0, 0);
    w.edMargem->setText(QStringLiteral("30"));
    w.Calcular();
    // The margin goes on top of the cost: 10.00 plus 30 % gives the term price 13.00. The cash
    // price 12.35 is 95 % of that.
    EXPECT_EQ(w.linhas[0].prazo, Currency(13));
    EXPECT_EQ(w.linhas[0].preco, Currency::fromText("12.35"));
    EXPECT_TRUE(w.btnAplicar->isEnabled());
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("1/1"), QStringLiteral("1/1")})) << "nothing written yet";

    // A failure on the second row's write leaves the first row as it was.
    w.linhas[1].preco = 500;
    // The price was assigned straight to the row, past the edit field, so the changed mark has to
    // be set by hand as well.
    w.linhas[1].alterado = true;
    // The limit of 100 lets the first row's 12.35 through and stops the second row's 500. The
    // error thus comes after one successful write, which is the case a shared transaction has to
    // undo.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN IF NEW.lis_pro_preco > "
                                     "100 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$ LANGUAGE "
                                     "plpgsql; CREATE TRIGGER falha_teste BEFORE UPDATE ON lista_produto FOR EACH ROW "
                                     "EXECUTE FUNCTION falha_teste();"));
    EXPECT_FALSE(w.AplicarAlteracoes());
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("1/1"), QStringLiteral("1/1")}));
    // With 50 the row passes the trigger, which is still in place, and the same window can save
    // both rows. The failed attempt must not have lost the first row's pending prices.
    w.linhas[1].preco = 50;
    resposta.textos.clear();
    ASSERT_TRUE(w.AplicarAlteracoes());
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("12.35/13"), QStringLiteral("50/1")}));
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Alterações efetuadas com sucesso."));
    EXPECT_FALSE(w.btnAplicar->isEnabled());
}

// A list filled by the list-products window, adjusted by a percentage and edited by hand: what reaches the rows is
// the decimal value itself. 12.5 % of 8.05 is 1.00625, kept to four decimals half away from zero: 1.0063.
// After a failed search the adjustment is refused as not searched, before any other check.
TEST_F(ListaPrecoTest, AdjustmentAfterAFailedSearchIsRefusedAsNotSearched)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    TRespostaAutomatica resposta(mrYes);
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    w.chkFinalVenda->setChecked(true);
    // Renaming the table makes the search's query fail for real. It gets its name back right
    // after, because the second search needs it.
    admin->exec(QStringLiteral("ALTER TABLE lista_produto RENAME TO lista_produto_fora"));
    EXPECT_FALSE(w.Pesquisar());
    admin->exec(QStringLiteral("ALTER TABLE lista_produto_fora RENAME TO lista_produto"));
    // Drops whatever the failed search reported, so the comparison sees the adjustment's message
    // alone.
    resposta.textos.clear();
    EXPECT_FALSE(w.ExecutarAjuste());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Pesquisa não iniciada")});
    // A search that goes through again lets the adjustment reach its own checks.
    ASSERT_TRUE(w.Pesquisar());
    // The list has no products. After a good search the refusal must change to the one about the
    // empty list, which shows that the failed search no longer counts.
    resposta.textos.clear();
    EXPECT_FALSE(w.ExecutarAjuste());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Não consta produtos na lista, não é possivel continuar.")});
}

// Takes one product through the whole chain: saved with its prices, added to the list by one
// window, then adjusted and edited in another. The stored values are compared as decimal text.
TEST_F(ListaPrecoTest, AdjustedAndTypedPricesReachTheRowsExactly)
{
    const int l = lista(QStringLiteral("ATACADO"), 2);
    TProduto p = produtoValido(QStringLiteral("7"), QStringLiteral("CANETA"));
    p.preco = 10;
    p.precoMinimo = 10;
    p.precoPrazo = 11;
    p.custoFinal = Currency::fromText("8.05");
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    TRespostaAutomatica resposta(mrYes);
    {
        // The inner block closes the adding window before the price window is built, which then
        // loads the row just added.
        TdfmLista_Produtos adiciona(l, 1, false, QStringLiteral("ATACADO"));
        // The product is named CANETA and is searched in small letters, so the search must ignore
        // case.
        adiciona.edDescricao->setText(QStringLiteral("caneta"));
        ASSERT_TRUE(adiciona.Pesquisar());
        adiciona.chkMarcarTodos->setChecked(true);
        // Without this tick the product would enter the list with all prices at 0, and the
        // adjustment would have no 10.00 to start from.
        adiciona.chkCopiarPrecos->setChecked(true);
        adiciona.Adicionar();
    }
    // The database joins the three columns as text, so all four decimals can be compared exactly
    // and nothing passes through a double.
    const auto precos = [this, l] {
        return valor(QStringLiteral("SELECT lis_pro_preco || '/' || lis_pro_preco_minimo || '/' || lis_pro_preco_prazo "
                                    "FROM lista_produto WHERE id_lista = %1")
                         .arg(l));
    };

    TdfmLista_Precos w(l, QStringLiteral("ATACADO"));
    ASSERT_EQ(w.linhas.size(), 1);
    EXPECT_EQ(w.linhas[0].preco, Currency(10));
    EXPECT_EQ(w.linhas[0].custoFinal, Currency::fromText("8.05"));
    w.rbCustoFinal->setChecked(true);
    w.rbAcrescentar->setChecked(true);
    w.edPorcentagem->setText(QStringLiteral("12,5"));
    // Sets all three targets, ticked or not, so the result does not depend on the window's initial
    // state.
    w.chkFinalMinimo->setChecked(false);
    w.chkFinalVenda->setChecked(true);
    w.chkFinalPrazo->setChecked(false);
    ASSERT_TRUE(w.ExecutarAjuste());
    // The rounded increase 1.0063 is added to the cash price 10, giving 11.0063. Minimum and term
    // price stay at 10 and 11, as the row read after saving confirms.
    EXPECT_EQ(w.linhas[0].preco, Currency::fromText("11.0063"));
    ASSERT_TRUE(w.AplicarAlteracoes());
    EXPECT_EQ(precos(), QStringLiteral("11.0063/10.0000/11.0000"));

    // Typed in the Brazilian form, dot thousands and comma decimals.
    w.grdPrecos->setCurrentCell(0, 0);
    w.edPrazo->setText(QStringLiteral("1.234,56"));
    // In Qt setText() does not send editingFinished; the signal comes with Enter or when the field
    // loses the focus. It is emitted by hand here so that the window takes the typed price into
    // the row.
    emit w.edPrazo->editingFinished();
    w.edMinimo->setText(QStringLiteral("0,07"));
    emit w.edMinimo->editingFinished();
    EXPECT_EQ(w.linhas[0].prazo, Currency::fromText("1234.56"));
    ASSERT_TRUE(w.AplicarAlteracoes());
    EXPECT_EQ(precos(), QStringLiteral("11.0063/0.0700/1234.5600"));
}

// The values for the report are taken from the search fields and must arrive as complete SQL text
// literals, quotes included.
TEST_F(ListaPrecoTest, PrintTakesTheSearchValuesAsQuotedTexts)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    TRespostaAutomatica resposta;
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    w.edDescricao->setText(QStringLiteral("  D'AGUA; drop table x "));
    w.edCodigo->setText(QStringLiteral("7"));
    w.cbStatus->setCurrentIndex(1);
    ASSERT_TRUE(w.Pesquisar());
    const QVariantMap v = w.VariaveisImpressao();
    // The outer spaces are trimmed, the apostrophe is doubled and the whole is put in quotes, so
    // the semicolon and what follows stay part of one text. Code, status and list id are quoted
    // too, though they are digits.
    EXPECT_EQ(v.value(QStringLiteral("pdescricao")).toString(), QStringLiteral("'D''AGUA; drop table x'"));
    EXPECT_EQ(v.value(QStringLiteral("pcodigo")).toString(), QStringLiteral("'7'"));
    EXPECT_EQ(v.value(QStringLiteral("pstatus")).toString(), QStringLiteral("'1'"));
    EXPECT_EQ(v.value(QStringLiteral("pid_lista")).toString(), QStringLiteral("'%1'").arg(l));
    EXPECT_FALSE(v.contains(QStringLiteral("psql")));
    // The list holds no products, so printing ends in this single message.
    w.Impressao();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Lista Vaiza")});
}

// Goes from choosing candidates to emptying the list. The products start with rows outside PROMO,
// whose prices serve as the source when copying is ticked; ACUCAR alone is put into PROMO
// beforehand.
TEST_F(ListaPrecoTest, ListProductsAddWithZeroOrPrincipalPricesAndDeleteAllTellsItsFailure)
{
    const int l = lista(QStringLiteral("PROMO"), 2);
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("ARROZ"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("FEIJAO"));
    const int c = novoProduto(QStringLiteral("3"), QStringLiteral("ACUCAR"));
    // Has to run before ACUCAR is inserted into PROMO: the condition names products and no list,
    // so it would overwrite the 9 in that row as well.
    admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 5, lis_pro_preco_minimo = 4, "
                               "lis_pro_preco_prazo = 6 WHERE id_produto IN (%1, %2, %3)")
                    .arg(a)
                    .arg(b)
                    .arg(c));
    admin->exec(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco) VALUES "
                               "(gera_id('seq_lista_produto_id'), %1, %2, 9)")
                    .arg(l)
                    .arg(c));
    const auto precos = [this, l](int produto) {
        return valor(QStringLiteral("SELECT lis_pro_preco || '/' || lis_pro_preco_minimo || '/' || lis_pro_preco_prazo "
                                    "FROM lista_produto WHERE id_lista = %1 AND id_produto = %2")
                         .arg(l)
                         .arg(produto));
    };
    TRespostaAutomatica resposta(mrYes);
    TdfmLista_Produtos w(l, 1, false, QStringLiteral("PROMO"));
    EXPECT_EQ(w.lblTotalLinhas->text(), QStringLiteral("Tot Produtos: 1"));
    ASSERT_TRUE(w.Pesquisar());
    QStringList nomes;
    for (const TCandidatoLista &k : w.candidatos)
        nomes << k.produto;
    // Candidates are labelled as code, dash and name. ACUCAR matches the unfiltered search but is
    // left out because the list already has it.
    EXPECT_FALSE(nomes.contains(QStringLiteral("3 - ACUCAR"))) << "a product the list holds is no candidate";
    EXPECT_TRUE(nomes.contains(QStringLiteral("1 - ARROZ")));

    w.edDescricao->setText(QStringLiteral("arroz"));
    ASSERT_TRUE(w.Pesquisar());
    ASSERT_EQ(w.candidatos.size(), 1);
    w.chkMarcarTodos->setChecked(true);
    w.Adicionar();
    EXPECT_EQ(precos(a), QStringLiteral("0.0000/0.0000/0.0000")) << "without \"Copiar preços da lista padrão\"";
    // The filter "arroz" matched a single product, and once that is in the list it stops being a
    // candidate, so nothing remains to choose.
    EXPECT_TRUE(w.candidatos.isEmpty());

    w.edDescricao->setText(QStringLiteral("feijao"));
    ASSERT_TRUE(w.Pesquisar());
    w.chkMarcarTodos->setChecked(true);
    w.chkCopiarPrecos->setChecked(true);
    w.Adicionar();
    EXPECT_EQ(precos(b), QStringLiteral("5.0000/4.0000/6.0000"));
    // ACUCAR from the start plus ARROZ and FEIJAO added here make 3; the label follows the
    // additions without reopening the window.
    EXPECT_EQ(w.lblTotalLinhas->text(), QStringLiteral("Tot Produtos: 3"));

    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
                                     "DELETE ON lista_produto FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    resposta.textos.clear();
    // The trigger raises on the first delete. The confirmation and the failure give two texts, and
    // all three rows must still be there.
    EXPECT_FALSE(w.DeletarTodos());
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_TRUE(resposta.textos[1].contains(QLatin1String("falha injetada"))) << resposta.textos[1].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_lista = %1").arg(l)), 3);
    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON lista_produto; DROP FUNCTION falha_teste();"));
    EXPECT_TRUE(w.DeletarTodos());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_lista = %1").arg(l)), 0);
    EXPECT_EQ(w.lblTotalLinhas->text(), QStringLiteral("Tot Produtos: 0"));

    // The third argument tells the window that it shows the principal list; there neither adding
    // products nor deleting all of them is offered.
    TdfmLista_Produtos principal(l, 1, true, QStringLiteral("PROMO"));
    EXPECT_FALSE(principal.btnAdicionar->isEnabled());
    EXPECT_FALSE(principal.btnDeletarTodos->isEnabled());
}

// The detail button in a price row opens the product register beside the price window instead of
// inside it, and further requests use that same register.
TEST_F(ListaPrecoTest, DetailBringsUpTheRegisterOnTheRowsProductAsAWindowOfItsOwn)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("AGUA"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("BOLACHA"));
    for (int p : {a, b})
        admin->exec(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                                   "lis_pro_preco_minimo, lis_pro_preco_prazo) VALUES "
                                   "(gera_id('seq_lista_produto_id'), %1, %2, 1, 1, 1)")
                        .arg(l)
                        .arg(p));
    TRespostaAutomatica resposta;
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    ASSERT_EQ(w.linhas.size(), 2);
    // The buttons are widgets set into column 8 of the grid, so the second row's one is fetched by
    // its cell.
    auto *botao = qobject_cast<QPushButton *>(w.grdPrecos->cellWidget(1, 8));
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->text(), QStringLiteral("Detalhe..."));
    botao->click();
    // The click alone gives no pointer back. Calling Detalhe for the same row returns the
    // register, so its state can be checked.
    TdfmProduto *r = w.Detalhe(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->produtoAtual(), b);
    EXPECT_EQ(r->pcPrincipal->currentIndex(), 1) << "the data page";
    EXPECT_EQ(r->edDescricao->text(), QStringLiteral("BOLACHA"));
    EXPECT_TRUE(r->isWindow());
    EXPECT_TRUE(r->windowFlags() & Qt::WindowStaysOnTopHint);
    // Asking for another row returns the same pointer and moves that register on to AGUA, so two
    // rows never leave two registers open.
    EXPECT_EQ(w.Detalhe(0), r) << "one register for every row";
    EXPECT_EQ(r->produtoAtual(), a);
}

// The margin and the adjustment's percentage show as "#0.00 %" (no thousands dot) and read back with or without
// their sign; a percentage left at or below 0 shows 0.
TEST_F(ListaPrecoTest, MarginAndPercentageShowAsPercentages)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("AGUA"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_final = 10 WHERE id = %1").arg(a));
    admin->exec(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                               "lis_pro_preco_minimo, lis_pro_preco_prazo, lis_pro_margem) VALUES "
                               "(gera_id('seq_lista_produto_id'), %1, %2, 1, 1, 1, 1234.5)")
                    .arg(l)
                    .arg(a));
    TRespostaAutomatica resposta(mrYes);
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    ASSERT_EQ(w.linhas.size(), 1);
    // The margin field shows the current row's value, so the row has to be selected before the
    // text is read.
    w.grdPrecos->setCurrentCell(0, 0);
    EXPECT_EQ(w.edMargem->text(), QStringLiteral("1234,50 %"));
    EXPECT_EQ(w.edPorcentagem->text(), QStringLiteral("0,00 %"));

    // The margin as shown feeds "Calcular": 30 % over 10.00 gives 13.00 and 12.35.
    w.edMargem->setText(QStringLiteral("30,00 %"));
    w.Calcular();
    EXPECT_EQ(w.linhas[0].prazo, Currency(13));
    EXPECT_EQ(w.linhas[0].preco, Currency::fromText("12.35"));

    struct Caso
    {
        const char *digitado, *mostrado;
    };
    // Text with or without the sign is accepted and rewritten with two decimals. Both -3 and an
    // empty field end as 0,00 %.
    for (const Caso &c : {Caso{"12,5", "12,50 %"}, Caso{"7 %", "7,00 %"}, Caso{"-3", "0,00 %"}, Caso{"", "0,00 %"}})
    {
        SCOPED_TRACE(c.digitado);
        w.edPorcentagem->setText(QString::fromUtf8(c.digitado));
        // setText() does not end the editing, and the field is reformatted on editingFinished, so
        // the signal is sent by hand.
        emit w.edPorcentagem->editingFinished();
        EXPECT_EQ(w.edPorcentagem->text(), QString::fromUtf8(c.mostrado));
    }
    // The percentage as shown drives the adjustment: 12.5 % of the final cost 10.00 over the cash price 12.35.
    w.edPorcentagem->setText(QStringLiteral("12,50 %"));
    w.rbCustoFinal->setChecked(true);
    w.rbAcrescentar->setChecked(true);
    w.chkFinalVenda->setChecked(true);
    ASSERT_TRUE(w.ExecutarAjuste());
    // 12.5 % of 10.00 is 1.25, and 12.35 plus 1.25 is 13.60. The adjustment starts from the price
    // calculated in memory, not from the 1 still stored in the table.
    EXPECT_EQ(w.linhas[0].preco, Currency::fromText("13.6"));
}

// The grid's last three columns are buttons: each opens its window for the list of its own row, under
// permission 165 (the rules window after the principal list's notice).
TEST_F(ListaPrecoTest, EachButtonColumnOpensItsWindowForItsOwnRow)
{
    const int a = lista(QStringLiteral("LISTA A"), 7);
    const int b = lista(QStringLiteral("LISTA B"), 8);
    TRespostaAutomatica resposta;
    TdfmLista w;
    w.resize(1366, 728);
    w.show();
    // Makes A the current row while the clicks go to B, so a window that opened for the selected
    // list instead of the clicked one would be noticed.
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), a));
    // The position of B depends on the sorting and on other lists, so its row is looked up through
    // the id in column 0.
    const int linhaB = [&w, b] {
        for (int l = 0; l < w.modelo->rowCount(); ++l)
            if (w.modelo->index(l, 0).data().toInt() == b)
                return l;
        return -1;
    }();
    ASSERT_GE(linhaB, 0);
    EXPECT_EQ(w.modelo->headerData(TdfmLista::kColunaPrecos, Qt::Horizontal).toString(), QStringLiteral("Preços..."));
    const auto clica = [&w, linhaB](int coluna) {
        const QModelIndex i = w.modelo->index(linhaB, coluna);
        // A mouse click needs a point inside the viewport, and visualRect depends on the scroll
        // position. Scrolling must therefore come before the rectangle is asked for.
        w.grdDados->scrollTo(i);
        QTest::mouseClick(w.grdDados->viewport(), Qt::LeftButton, Qt::NoModifier, w.grdDados->visualRect(i).center());
    };

    QVector<int> precos, produtos;
    // A modal dialog would block the click until someone closed it. The handler notes which list
    // the dialog was opened for and rejects it, which lets the test go on.
    TRespostaModal<TdfmLista_Precos> p([&precos](TdfmLista_Precos *d) {
        precos << d->idLista;
        d->reject();
    });
    TRespostaModal<TdfmLista_Produtos> q([&produtos](TdfmLista_Produtos *d) {
        produtos << d->idLista;
        d->reject();
    });
    recusaPermissao(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR);
    clica(TdfmLista::kColunaPrecos);
    EXPECT_TRUE(precos.isEmpty()) << "refused without permission 165";
    // Grants user 1 every permission again, after the refused click has proved that no window
    // opens without it.
    admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = 'TRUE' WHERE id_usuario = 1"));
    clica(TdfmLista::kColunaPrecos);
    clica(TdfmLista::kColunaProdutos);
    EXPECT_EQ(precos, QVector<int>{b});
    EXPECT_EQ(produtos, QVector<int>{b});
    clica(TdfmLista::kColunaRegras);
    // The rules window is still open after the click and is reached through its global pointer,
    // unlike the two modal dialogs. It is deleted below so that it does not outlive the test.
    ASSERT_FALSE(dfmLista_ListaRegra.isNull());
    EXPECT_EQ(dfmLista_ListaRegra->idLista, b);
    delete dfmLista_ListaRegra.data();
    EXPECT_FALSE(w.emEdicao()) << "a button is no change of the list";
}

// In the list's products and prices dialogs Enter in a search field moves to the next control; it presses no
// button and closes nothing.
TEST_F(ListaPrecoTest, EnterInTheListDialogsMovesToTheNextControl)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    TRespostaAutomatica resposta;
    TdfmLista_Produtos produtos(l, 1, false, QStringLiteral("VAREJO"));
    TdfmLista_Precos precos(l, QStringLiteral("VAREJO"));
    // Runs the same steps on both dialogs, pairing each with its code field, since the two classes
    // are separate types with a field of the same name.
    for (auto [dialogo, codigo] :
         {std::pair<QDialog *, QLineEdit *>{&produtos, produtos.edCodigo}, {&precos, precos.edCodigo}})
    {
        SCOPED_TRACE(dialogo->objectName().toStdString());
        dialogo->show();
        dialogo->activateWindow();
        // Keyboard focus exists only in an active window; without waiting, focusWidget() could
        // still be null and the check before the key would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
        codigo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), codigo);
        QTest::keyClick(codigo, Qt::Key_Return);
        // Lets queued events run, so a close or a focus change that was merely posted shows before
        // the checks.
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), codigo);
        EXPECT_TRUE(dialogo->isVisible()) << "Enter closed the dialog";
        // Takes the first dialog off the screen before the second one needs to become active.
        dialogo->hide();
    }
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

// F2 and a double click put the current row in edition, which enables "Aplicar Alterações": F2 focuses the cash
// price when the individual page is shown, the double click the minimum price. Without rows neither does anything.
TEST_F(ListaPrecoTest, F2AndADoubleClickPutTheRowInEdition)
{
    const int l = lista(QStringLiteral("VAREJO"), 2);
    TRespostaAutomatica resposta;
    {
        // Built before the product is inserted, so its grid has no rows. The block ends its life
        // before the filled window appears.
        TdfmLista_Precos vazia(l, QStringLiteral("VAREJO"));
        QTest::keyClick(&vazia, Qt::Key_F2);
        EXPECT_FALSE(vazia.btnAplicar->isEnabled()) << "no row, no edition";
    }
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("AGUA"));
    admin->exec(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                               "lis_pro_preco_minimo, lis_pro_preco_prazo) VALUES "
                               "(gera_id('seq_lista_produto_id'), %1, %2, 1, 1, 1)")
                    .arg(l)
                    .arg(a));
    TdfmLista_Precos w(l, QStringLiteral("VAREJO"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.linhas.size(), 1);
    // Page 1 holds the adjustment. F2 there puts the row in edition but leaves the page and does
    // not move the focus to the hidden price field.
    w.pcAjuste->setCurrentIndex(1);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(w.btnAplicar->isEnabled());
    EXPECT_EQ(w.pcAjuste->currentIndex(), 1) << "the adjustment page stays";
    EXPECT_NE(QApplication::focusWidget(), w.edPreco);
    w.pcAjuste->setCurrentIndex(0);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), w.edPreco);

    // A new search loads the rows again and ends the edition, which gives the double click a
    // disabled button to start from.
    ASSERT_TRUE(w.Pesquisar());
    EXPECT_FALSE(w.btnAplicar->isEnabled());
    // Starts from the adjustment page on purpose: unlike F2, the double click must switch to page
    // 0 so that the minimum price can take the focus.
    w.pcAjuste->setCurrentIndex(1);
    const QRect celula = w.grdPrecos->visualItemRect(w.grdPrecos->item(0, 0));
    // A click, then the second press: the mouse's double click.
    QTest::mouseClick(w.grdPrecos->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
    QTest::mouseDClick(w.grdPrecos->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
    EXPECT_TRUE(w.btnAplicar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.edMinimo);
    EXPECT_EQ(w.pcAjuste->currentIndex(), 0) << "the minimum price's page is shown";
}

// The company drop-down lists each company's id, name, trade name and CNPJ, by name; the box shows the name and
// keeps the id.
TEST_F(ListaPrecoTest, TheCompanyDropDownListsIdNameTradeNameAndCnpj)
{
    // The name begins with AAA so that this company comes first by name even though its id is 2;
    // the check for row 0 below depends on it.
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_cnpj, emp_crt) VALUES "
                               "(2, 'AAA FILIAL LTDA', 'LOJA DO CENTRO', '11222333000181', 1)"));
    TdfmLista w;
    const QAbstractItemModel *m = w.cbEmpresa->model();
    ASSERT_EQ(m->columnCount(), 4);
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Id"), QStringLiteral("Razão Social"), QStringLiteral("Fantasia"),
                                    QStringLiteral("CNPJ")}));
    // Finds the row by the id kept as item data. The same index then serves for reading the
    // model's four columns and for choosing the company.
    const int linha = w.cbEmpresa->findData(2);
    ASSERT_EQ(linha, 0) << "ordered by name";
    QStringList vista;
    for (int c = 0; c < m->columnCount(); ++c)
        vista << m->index(linha, c).data().toString();
    EXPECT_EQ(vista, (QStringList{QStringLiteral("2"), QStringLiteral("AAA FILIAL LTDA"),
                                  QStringLiteral("LOJA DO CENTRO"), QStringLiteral("11222333000181")}));

    TRespostaAutomatica resposta;
    w.resize(1366, 768);
    w.show();
    w.btnNovoClick();
    w.cbEmpresa->setCurrentIndex(linha);
    EXPECT_EQ(w.cbEmpresa->currentText(), QStringLiteral("AAA FILIAL LTDA"));
    w.edNome->setText(QStringLiteral("FILIAL VAREJO"));
    GuardaTela(&w, QStringLiteral("lista_dados"));
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The box shows the name, but what the save writes must be the id behind it, 2, and not the
    // row position 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_empresa FROM lista WHERE lis_nome_lista = 'FILIAL VAREJO'")).toInt(), 2);
}

// The order steps and is typed but never goes below 1; a list saved so keeps 1.
TEST_F(ListaPrecoTest, TheOrderNeverGoesBelowOne)
{
    const int a = lista(QStringLiteral("LISTA A"), 2);
    // Moves the other lists away from order 1, so lowering this one to 1 meets no list to exchange
    // with.
    admin->exec(QStringLiteral("UPDATE lista SET lis_ordem = 9 WHERE id <> %1").arg(a));
    TRespostaAutomatica resposta;
    TdfmLista w;
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), a));
    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    ASSERT_EQ(w.edOrdem->value(), 2);
    // Starting at 2, the first step down gives 1 and the second must have no effect.
    QTest::keyClick(w.edOrdem, Qt::Key_Down);
    QTest::keyClick(w.edOrdem, Qt::Key_Down);
    EXPECT_EQ(w.edOrdem->value(), 1);
    w.edOrdem->selectAll();
    QTest::keyClicks(w.edOrdem, QStringLiteral("0"));
    // Makes the spin box settle the typed text at once, as it would on losing the focus; until
    // then the text could still be pending.
    w.edOrdem->interpretText();
    EXPECT_EQ(w.edOrdem->value(), 1) << "a typed 0 is no order";
    w.btnSalvarClick();
    EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The limit must hold in the stored row too, not just in the field.
    EXPECT_EQ(ordem(a), 1);
}
