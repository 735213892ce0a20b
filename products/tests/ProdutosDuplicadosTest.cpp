// Duplicate products merged by barcode from the data-repair window, wired to the merge as the program wires it.
#include "TesteProdutos.h"

#include "admin/unRotinasProgramador.h"
#include "products/uRotinasProduto.h"
#include "testing/RespostaAutomatica.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
// Clicks the merge button of the data-repair window over six products and checks what the database
// holds afterwards. SetUp keeps the product ids in ascending order, gives them their barcodes and
// moves stock on the first two; clica then presses the button with one prepared answer and hands
// back the texts shown. The tests rely on the positions in ids: 0 and 1 share the real barcode, 2
// and 3 hold SEM GTIN, 4 and 5 an empty one.
class ProdutosDuplicadosTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        // The window is built without a merge of its own, so this must be set before the click in
        // clica.
        TdfmRotinasProgramador::AgrupaProdutos() = [](TDBConnection &c, const TProgressoRotina &p) {
            AgrupaProdutosEanRepetida(c, p);
        };
        // Two of each: a real barcode, "SEM GTIN", none.
        for (int i = 0; i < 6; ++i)
            ids << novoProduto(QStringLiteral("D%1").arg(i));
        // The merge test expects the higher id of the pair to survive, and sorting puts it at
        // ids[1].
        std::sort(ids.begin(), ids.end());
        const QStringList codigos = {QStringLiteral("7891000012345"),
                                     QStringLiteral("7891000012345"),
                                     QStringLiteral("SEM GTIN"),
                                     QStringLiteral("SEM GTIN"),
                                     QString(""),
                                     QString("")};
        for (int i = 0; i < 6; ++i)
            admin->exec(QStringLiteral("UPDATE produto SET pro_cean = :c WHERE id = :id"),
                        {{QStringLiteral("c"), codigos[i]}, {QStringLiteral("id"), ids[i]}});
        // Unequal balances tell the outcomes apart: 4 and 3 when nothing moved, 7 on the survivor
        // after a merge.
        movimenta(ids[0], 4);
        movimenta(ids[1], 3);
    }
    void TearDown() override
    {
        // The hook belongs to the class and not to a window, so it would stay set for later tests.
        TdfmRotinasProgramador::AgrupaProdutos() = nullptr;
        TTesteProdutos::TearDown();
    }
    bool existe(int id) { return conta(QStringLiteral("SELECT count(*) FROM produto WHERE id = %1").arg(id)) == 1; }
    QStringList clica(int resposta)
    {
        TdfmRotinasProgramador w;
        TRespostaAutomatica r(resposta);
        w.botao(QStringLiteral("Button5"))->click();
        return r.textos;
    }
    QVector<int> ids;
};

TEST_F(ProdutosDuplicadosTest, NaoChangesNothing)
{
    const QStringList textos = clica(mrNo);
    // One text is the question alone; a second would report a merge that ran.
    ASSERT_EQ(textos.size(), 1);
    for (int id : ids)
        EXPECT_TRUE(existe(id));
    EXPECT_EQ(saldo(ids[0]), 4);
}

TEST_F(ProdutosDuplicadosTest, SimMergesTheSharedRealBarcodeIntoTheMostRecentOnly)
{
    const QStringList textos = clica(mrYes);
    // Text 0 is the question and text 1 the outcome; value(1) gives an empty string when there is
    // no second text, so the check fails without reading out of range.
    EXPECT_EQ(textos.value(1), QStringLiteral("Correção efetuada"));
    EXPECT_FALSE(existe(ids[0]));
    EXPECT_TRUE(existe(ids[1]));
    // Both balances are the survivor's now.
    EXPECT_EQ(saldo(ids[1]), 7);
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(existe(ids[i])) << "SEM GTIN and empty barcodes are never merged";
}

TEST_F(ProdutosDuplicadosTest, AFailedDeletionUndoesTheMovedRows)
{
    // The merge's last write, the source's deletion, is refused.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'exclusao recusada pelo teste'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                                     "falha_teste BEFORE DELETE ON produto FOR EACH ROW EXECUTE PROCEDURE "
                                     "falha_teste();"));
    const QStringList textos = clica(mrYes);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].startsWith(QLatin1String("Falha ao realizar o Procedimento...: ")))
        << textos[1].toStdString();
    // The deletion walk keeps the server's refusal to itself and deletes nothing; the merge says so.
    EXPECT_TRUE(textos[1].contains(QStringLiteral("O produto origem não pôde ser excluído.")))
        << textos[1].toStdString();
    // The stock had already moved when the deletion failed, so 4 and 3 prove the rollback.
    EXPECT_TRUE(existe(ids[0]));
    EXPECT_EQ(saldo(ids[0]), 4);
    EXPECT_EQ(saldo(ids[1]), 3);
}
} // namespace
