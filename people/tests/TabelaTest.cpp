// Lookup tables register, offscreen: a delivered table keeps its name, a delivered item stays, a user item is
// added and removed.
#include "people/unTabela.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QLineEdit>

// Drives the lookup tables window through its own button handlers and checks the result in its
// queries, its messages and the database. Every test starts with a new window on the prepared
// schema. TRespostaAutomatica answers the message boxes and keeps their texts, so the number of
// texts also shows whether a step asked or refused anything.
class TabelaTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        w = std::make_unique<TdfmTabela>();
        w->show();
    }
    std::unique_ptr<TdfmTabela> w;
};

TEST_F(TabelaTest, DeliveredRowsStayAndUserItemsComeAndGo)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Cadastro de Manutenção de Tabelas e Itens | ::.."));
    // Table 2 and its item 2001 come with the installed schema; they stand for the delivered rows
    // here.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 2));
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->edTabNome->isReadOnly()) << "a delivered table keeps its name";
    ASSERT_TRUE(w->qrItens->locate(QStringLiteral("id"), 2001));
    TRespostaAutomatica resposta(mrYes);
    w->btnRemoverClick();
    // The single text is the refusal itself, so the delivered item is refused without a
    // confirmation being asked first.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Não permitido Exclusão do Registro criado pelo sistema!"));
    w->editaItem();
    EXPECT_FALSE(w->edItem->isEnabled()) << "a delivered item is not edited";

    w->btnAdicionarClick();
    w->edItem->setText(QStringLiteral("DEPOSITO DA TELA"));
    w->btnSalvarItemClick();
    // Still the one message from the refused removal: the new item was saved without any.
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->qrItens->locate(QStringLiteral("tab_ite_nome"), QStringLiteral("DEPOSITO DA TELA")));
    // The id is read before the removal, because afterwards the query no longer stands on this
    // row.
    const int id = w->qrItens->fieldByName(QStringLiteral("id")).asInteger();
    w->btnRemoverClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM tabela_item WHERE id = %1").arg(id)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM tabela_item WHERE id = 2001")), 1);
}

// The register saves names without accents: a new "REGIÃO" typed as "REGIAO" is the delivered "REGIÃO" again.
TEST_F(TabelaTest, NewTableNamedAsADeliveredOneWithoutItsAccentsIsRefused)
{
    const int antes = conta(QStringLiteral("SELECT count(*) FROM tabela"));
    // The same name without its accent, with it, and in lower case with outer spaces. All three
    // must meet the delivered "REGIÃO".
    for (const QString &nome : {QStringLiteral("REGIAO"), QStringLiteral("REGIÃO"), QStringLiteral(" regiao ")})
    {
        SCOPED_TRACE(nome.toStdString());
        w->btnNovoClick();
        ASSERT_TRUE(w->emEdicao());
        w->edTabNome->setText(nome);
        w->edTabTamanho->setText(QStringLiteral("0"));
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Já existe uma tabela cadastrada com esse nome!")});
        EXPECT_TRUE(w->emEdicao()) << "the row stays in edition";
        // Leaves the edition the refused save kept open, so the next name starts from
        // btnNovoClick() again.
        w->btnFecharClick();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM tabela")), antes);
}

// Closing while only an item is being added asks the edition question (Não first) and closes only on Sim.
TEST_F(TabelaTest, ClosingOverAnItemInEditionAsksFirst)
{
    // Only the item is put into edition below; the table row is just selected. That is the case in
    // which emEdicao() is false and closing must still ask.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 2));
    w->btnAdicionarClick();
    ASSERT_FALSE(w->emEdicao()) << "the table itself is not in edition";
    {
        // The inner block ends the "no" answer before the "yes" one is created, so only one of
        // them is in force at a time.
        TRespostaAutomatica nao(mrNo);
        EXPECT_FALSE(w->close());
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Existe um registro em edição! Deseja cancelar a edição e "
                                                         "fechar este formulário?")});
    }
    TRespostaAutomatica sim(mrYes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(sim.textos.size(), 1);
}
