// Customer credit entry window, offscreen: preset person, the save through the data module and its messages.
#include "people/unDmPessoaCompleto.h"
#include "people/unLancamentoCreditoPessoa.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>

// Drives one credit entry window against a seeded database, setting its public fields and calling
// its handlers directly. SetUp lays down the person, cashbox and parameter rows before it creates
// the window, and replaces the cashbox choice with a fixed answer. The tests then read the outcome
// from the window's fields, the recorded messages and the stored credit. TearDown deletes the
// window before the base fixture cleans up.
class LancamentoCreditoWindowTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // Cashbox 5 belongs to account 1, which the save test later expects in id_conta. The
        // sequence row is inserted only when absent, so an existing one for operation 35 and
        // company 1 is kept.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) VALUES (9301, 'CLIENTE DO HAVER');"
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (5, 1, 1, "
            "1, "
            "CURRENT_DATE);"
            "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia) SELECT 35001, "
            "35, 1, 0 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 35 AND "
            "id_empresa = 1);"
            "UPDATE empresa_parametro SET emp_par_valor = '9301' WHERE id_parametro = 41 AND id_empresa = 1;"));
        w = new TdfmLancamentoCreditoPessoaa;
        // Returning true reports a choice as made, so edContaButtonClick gets cashbox 5 without a
        // user.
        w->escolheCaixa = [](int &id, QString &texto) {
            id = 5;
            texto = QStringLiteral("CAIXA 1");
            return true;
        };
    }
    void TearDown() override
    {
        // The QPointer turns null if the window was already destroyed, and deleting null does
        // nothing.
        delete w.data();
        TTestePessoas::TearDown();
    }
    QPointer<TdfmLancamentoCreditoPessoaa> w;
};

TEST_F(LancamentoCreditoWindowTest, SaveWritesTheCreditAndResetsTheEntry)
{
    w->show();
    EXPECT_EQ(w->id_pessoa, 9301) << "the person of parameter 41";
    EXPECT_EQ(w->edPessoa->text(), QStringLiteral("CLIENTE DO HAVER"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    // ASSERT rather than EXPECT: it ends the test before textos[0] could be read from an empty
    // list. The list accumulates, so the second save must bring it to 2.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Informações obrigatórias não informadas. Favor verificar!"));
    EXPECT_FALSE(w->bValida) << "no cashbox and no amount";
    w->edContaButtonClick();
    EXPECT_EQ(w->edConta->text(), QStringLiteral("CAIXA 1"));
    w->txtValor->setValue(50);
    w->txtData->setDate(QDate::currentDate());
    w->btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Lançamento realizado com sucesso."));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_credito WHERE id_pessoa = %1 AND pes_cre_tipo = 'C' "
                                   "AND pes_cre_valor = 50")
                        .arg(w->id_pessoa)),
              1);
    // The successful save clears the cashbox and the amount but leaves bValida and the account
    // set.
    EXPECT_TRUE(w->bValida);
    EXPECT_EQ(w->id_conta, 1) << "the account of cashbox 5";
    EXPECT_EQ(w->id_caixa, 0);
    EXPECT_DOUBLE_EQ(w->txtValor->value(), 0.0);
    EXPECT_TRUE(w->edConta->text().isEmpty());
}

// Each of the three required fields alone fails the check; all three pass it.
TEST_F(LancamentoCreditoWindowTest, VerificaNeedsPersonCashboxAndAmount)
{
    struct Caso
    {
        int pessoa, caixa;
        double valor;
        bool valida;
    };
    // The valid row comes first, so the second also shows Verifica taking bValida from true back
    // to false.
    const Caso casos[] = {{9301, 5, 10, true}, {0, 5, 10, false}, {9301, 0, 10, false}, {9301, 5, 0, false}};
    for (const Caso &c : casos)
    {
        w->id_pessoa = c.pessoa;
        w->id_caixa = c.caixa;
        w->txtValor->setValue(c.valor);
        w->Verifica();
        EXPECT_EQ(w->bValida, c.valida) << c.pessoa << " " << c.caixa << " " << c.valor;
    }
}

TEST_F(LancamentoCreditoWindowTest, TheAccountingRuleIsTheStandardOneAndCannotBeChosen)
{
    ASSERT_EQ(w->txtRegra->count(), 1);
    EXPECT_EQ(w->txtRegra->itemText(0), QStringLiteral("101. Regra Contábil Padrão"));
    EXPECT_FALSE(w->txtRegra->isEnabled());
    // A child of an unshown window is never visible, so the window must be shown for the next
    // check to prove anything.
    w->show();
    EXPECT_FALSE(w->txtRegra->isVisible());
}
