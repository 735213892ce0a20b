// Animal classification registers, offscreen: the level above required, the description required, rows saved.
#include "people/unPessoaCompletoProp.h"

#include "core/uJanelas.h"
#include "people/unPessoaCompleto.h"
#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QLineEdit>

class PessoaCompletoPropTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        admin->exec(QStringLiteral("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9501, 'CAES')"));
    }
};

TEST_F(PessoaCompletoPropTest, SubgroupNeedsItsGroupAndADescription)
{
    TdfmPessoaCompleto_SubGrupoProp w;
    w.show();
    TRespostaAutomatica resposta;
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Grupo é obrigatório"));
    w.edPai->setText(QStringLiteral("9501"));
    EXPECT_EQ(w.edNomePai->text(), QStringLiteral("CAES"));
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Descrição é obrigatório"));
    w.edDescricao->setText(QStringLiteral("PEQUENO PORTE"));
    w.btnSalvarClick();
    EXPECT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM propriedade_subgrupo WHERE id_propriedade_grupo = 9501 AND "
                                   "prop_sub_descricao = 'PEQUENO PORTE' AND pes_pro_ativo")),
              1);
}

TEST_F(PessoaCompletoPropTest, MenuNamesOpenTheRegisters)
{
    RegistraJanelasPessoas();
    for (const char *classe : {"TdfmPessoaCompleto", "TdfmPessoaCompleto_GrupoProp", "TdfmPessoaCompleto_SubGrupoProp",
                               "TdfmPessoaCompleto_Prop", "TdfmLancamentoCreditoPessoaa"})
    {
        SCOPED_TRACE(classe);
        const TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_NE(j, nullptr);
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        EXPECT_EQ(w->metaObject()->className(), QByteArray(classe));
    }
}
