// Customer credit query window, offscreen: the account of one person with its totals, and every person's credit.
#include "people/unConsultaCreditoCliente.h"
#include "people/unDmPessoaCompleto.h"

#include "core/data/DBQuery.h"
#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

class ConsultaCreditoClienteTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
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
        ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
        w = new TdfmConsultaCreditoCliente;
    }
    void TearDown() override
    {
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

    w->PesquisaMovimentoPessoa(9801, QDate::currentDate().addDays(-1), QDate::currentDate());
    EXPECT_EQ(w->edtNome->text(), QStringLiteral("COM HAVER"));
    ASSERT_EQ(w->tbDetalhe->rowCount(), 1);
    EXPECT_EQ(w->tbDetalhe->item(0, 0)->text(), QStringLiteral("INSERÇÃO DE CRÉDITO"));
    EXPECT_EQ(w->tbDetalhe->item(0, 1)->text(), QStringLiteral("35,00"));
    EXPECT_EQ(w->edtSaldo->text(), QStringLiteral("35,00"));
    EXPECT_EQ(w->qrMovimento->recordCount(), 2); // the opening row and the day of the entry

    w->BitBtn3Click();
    ASSERT_EQ(w->qrGeral->recordCount(), 1);
    EXPECT_EQ(w->qrGeral->fieldByName(QStringLiteral("pes_nome")).asString(), QStringLiteral("COM HAVER"));
    EXPECT_DOUBLE_EQ(w->qrGeral->fieldByName(QStringLiteral("saldo")).asFloat(), 35.0);
}
