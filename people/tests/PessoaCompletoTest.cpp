// Complete person register window, offscreen: caption, the save through the data module, a refusal kept in
// edition, and the limit buttons.
#include "people/unDmPessoaCompleto.h"
#include "people/unPessoaCompleto.h"
#include "people/unPessoaExportarMovimento.h"
#include "people/unResumoFinanceiroPessoa.h"
#include "core/data/DBQuery.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class PessoaCompletoTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_vendedor, pes_bloqueado) VALUES "
                                   "(9101, 'VENDEDORA', true, false), (9102, 'BLOQUEADO', true, true)"));
        w = std::make_unique<TdfmPessoaCompleto>();
        w->show();
    }
    std::unique_ptr<TdfmPessoaCompleto> w;
};

TEST_F(PessoaCompletoTest, CaptionAndSellersOffered)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Cadastro Completo e Manutenção de Pessoas |:.."));
    EXPECT_NE(w->cbVendedor->findData(9101), -1);
    EXPECT_EQ(w->cbVendedor->findData(9102), -1) << "a blocked seller is not offered";
    EXPECT_EQ(w->edVencimento->date(), QDate::currentDate().addDays(365));
}

TEST_F(PessoaCompletoTest, NewPersonWithASellerIsSavedAndARepeatedNameStaysInEdition)
{
    w->btnNovoClick();
    ASSERT_TRUE(w->emEdicao());
    w->edPesNome->setText(QStringLiteral("ANA"));
    w->cbVendedor->setCurrentIndex(w->cbVendedor->findData(9101));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("pes_nome")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo WHERE id_pessoa_titular = %1 AND "
                                   "id_pessoa_vinculo = 9101 AND id_ti_tipo_vinculo_pessoa = 15100")
                        .arg(id)),
              1);

    w->btnNovoClick();
    w->edPesNome->setText(QStringLiteral("ANA"));
    w->btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Já existe uma Pessoa cadastrada com este Nome.!"));
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(w->edPesNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = 'ANA'")), 1);
}

TEST_F(PessoaCompletoTest, LimitIsAddedOnlyWhileAnExistingPersonIsEdited)
{
    w->qrDados->locate(QStringLiteral("id"), 9101);
    EXPECT_FALSE(w->btnPesLimIncluir->isEnabled());
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->btnPesLimIncluir->isEnabled());
    TRespostaAutomatica resposta;
    w->edValorLimite->setValue(300);
    w->edVencimento->setDate(QDate::currentDate().addDays(-1));
    w->btnPesLimIncluirClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Data Inválida! Apenas datas futuras podem ser inseridas."));
    w->edVencimento->setDate(QDate::currentDate().addDays(10));
    w->btnPesLimIncluirClick();
    EXPECT_EQ(resposta.textos.size(), 1);
    ASSERT_EQ(w->qrLimites->recordCount(), 1);
    EXPECT_EQ(w->qrLimites->fieldByName(QStringLiteral("status")).asString(), QStringLiteral("Ativo"));
    w->BitBtn6Click();
    EXPECT_EQ(w->qrLimites->fieldByName(QStringLiteral("status")).asString(), QStringLiteral("Desativado"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_limite WHERE id_pessoa = 9101 AND pes_lim_ativo")), 0);
}

TEST_F(PessoaCompletoTest, ShortcutsOpenTheSummaryAndTheMerge)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    w->ResumoFinanceiroClick();
    ASSERT_FALSE(dfmResumoFinanceiroPessoa.isNull());
    EXPECT_TRUE(dfmResumoFinanceiroPessoa->qrTotais->active());
    delete dfmResumoFinanceiroPessoa.data();
    w->ExportarMovimentoClick();
    ASSERT_FALSE(dfmPessoaExportarMovimento.isNull());
    EXPECT_EQ(dfmPessoaExportarMovimento->gOrigPES_ID, 9101);
    delete dfmPessoaExportarMovimento.data();
}

TEST_F(PessoaCompletoTest, AnimalsAreWrittenWithThePersonAndDeletedAtOnce)
{
    admin->execScript(QStringLiteral("INSERT INTO propriedade_grupo (id) VALUES (1); INSERT INTO propriedade_subgrupo "
                                     "(id, id_propriedade_grupo) VALUES (1, 1); INSERT INTO propriedade (id, "
                                     "id_propriedade_subgrupo, prop_descricao) VALUES (7, 1, 'SRD')"));
    w->editaAnimal = [](TAnimal &a) {
        a.idPropriedade = 7;
        a.nome = QStringLiteral("TOTO");
        return true;
    };
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    w->btnAnimalNovoClick();
    EXPECT_TRUE(w->animais.isEmpty()) << "out of edition nothing is added";
    w->btnAlterarClick();
    w->btnAnimalNovoClick();
    ASSERT_EQ(w->animais.size(), 1);
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id_pessoa = 9101 AND pes_pro_nome = "
                                   "'TOTO' AND id_propriedade = 7")),
              1);
    w->btnAlterarClick();
    ASSERT_EQ(w->animais.size(), 1);
    w->grdAnimais->setCurrentCell(0, 0);
    w->btnAnimalExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade")), 0);
}

TEST_F(PessoaCompletoTest, AddressPanelOfAnEditedPerson)
{
    admin->exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) "
                               "VALUES (9111, 9101, 2001, 'RUA A'), (9112, 9101, 2001, 'RUA B')"));
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    ASSERT_EQ(w->qrEnderecos->recordCount(), 2);
    int editado = -1;
    w->editaEndereco = [&editado](int id) {
        editado = id;
        return true;
    };
    w->btnEnderecoNovoClick();
    EXPECT_EQ(editado, -1) << "out of edition the editor is not opened";
    w->btnAlterarClick();
    w->btnEnderecoNovoClick();
    EXPECT_EQ(editado, 0);
    w->qrEnderecos->locate(QStringLiteral("id"), 9112);
    w->btnEnderecoAlterarClick();
    EXPECT_EQ(editado, 9112);
    w->qrEnderecos->locate(QStringLiteral("id"), 9112); // the list reopened after the editor
    w->btnEnderecoDesativarClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_ativo FROM pessoa_endereco WHERE id = 9112")),
              QStringLiteral("false"));
    TRespostaAutomatica resposta(mrYes);
    w->qrEnderecos->locate(QStringLiteral("id"), 9111);
    w->btnEnderecoExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id = 9111")), 0);
    EXPECT_EQ(w->qrEnderecos->recordCount(), 1);
}
