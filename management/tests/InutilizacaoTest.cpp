// The number-range voiding window driven through its controls.
#include "TesteGerencia.h"

#include "management/unInutilizacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class InutilizacaoTest : public TTesteGerencia
{
protected:
    void SetUp() override
    {
        TTesteGerencia::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        w = std::make_unique<TdfmInutilizacao>();
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        TTesteGerencia::TearDown();
    }
    void faixa(const QString &inicial, const QString &final, int modelo = 0)
    {
        w->edNumero->setText(inicial);
        w->edNumeroFinal->setText(final);
        w->cmbModelo->setCurrentIndex(modelo);
        w->btnSalvar->click();
    }
    int documentos() { return inteiro(QStringLiteral("SELECT count(*) FROM nfe")); }

    std::unique_ptr<TdfmInutilizacao> w;
};

TEST_F(InutilizacaoTest, ARangeGivesOnePlaceholderPerNumberEachWithARequestForTheWholeRange)
{
    // The company's configured environment, not the workstation's: a value apart from any default.
    parametroEmpresa(6, QStringLiteral("1"));
    escolheNaPesquisa({QStringLiteral("1")});
    faixa(QStringLiteral("5"), QStringLiteral("7"));
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT n.id_operacao, n.id_status, n.id_empresa, n.id_pessoa_endereco, i.mod, i.serie, i.nnf, i.tpamb, "
        "u.nfe_inu_nnfini, u.nfe_inu_nnffin, u.nfe_inu_serie, u.nfe_inu_mod, u.nfe_inu_proc_cstat IS NULL, "
        "e.id_nfe IS NOT NULL FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN nfe_inutilizacao u ON u.id_nfe = n.id "
        "LEFT JOIN nfe_emit e ON e.id_nfe = n.id ORDER BY i.nnf"));
    ASSERT_EQ(r.rows.size(), 3);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        const auto &l = r.rows[k];
        EXPECT_EQ(l[0].toInt(), 9);
        EXPECT_EQ(l[1].toInt(), 6);
        EXPECT_EQ(l[2].toInt(), 1);
        EXPECT_EQ(l[3].toInt(), 1);
        EXPECT_EQ(l[4].toString(), QStringLiteral("55"));
        EXPECT_EQ(l[5].toInt(), 1);
        EXPECT_EQ(l[6].toInt(), 5 + k);
        EXPECT_EQ(l[7].toInt(), 1);
        EXPECT_EQ(l[8].toInt(), 5);
        EXPECT_EQ(l[9].toInt(), 7);
        EXPECT_EQ(l[10].toInt(), 1);
        EXPECT_EQ(l[11].toInt(), 55);
        EXPECT_TRUE(l[12].toBool());
        EXPECT_TRUE(l[13].toBool()) << "the issuer group from the company";
    }
    EXPECT_TRUE(w->isVisible()) << "the window stays open";
}

TEST_F(InutilizacaoTest, ModelSixtyFiveTakesTheConsumerReceiptOperation)
{
    escolheNaPesquisa({QStringLiteral("1")});
    faixa(QStringLiteral("9"), QStringLiteral("9"), 1);
    const TDBResult r = admin->exec(QStringLiteral("SELECT n.id_operacao, i.mod, i.serie, u.nfe_inu_nnfini, "
                                                   "u.nfe_inu_nnffin FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN "
                                                   "nfe_inutilizacao u ON u.id_nfe = n.id"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 13);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("65"));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toInt(), 9);
    EXPECT_EQ(r.rows[0][4].toInt(), 9);
}

TEST_F(InutilizacaoTest, ANumberInUseStopsTheRunWithItsMessage)
{
    documento({.status = stnAprovada, .nnf = 6, .protocolo = true});
    // The same number in another model is not in use for this one.
    documento({.status = stnAprovada, .nnf = 5, .operacao = 13, .modelo = QStringLiteral("65")});
    const int antes = documentos();
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta;
    faixa(QStringLiteral("5"), QStringLiteral("7"));
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Esta numeração já esta sendo utilizada, não é possível "
                                                          "fazer inutilização nesta opção")});
    EXPECT_EQ(documentos(), antes + 1) << "5 done, 6 refused, 7 not reached";
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao u JOIN nfe_ide i ON i.id_nfe = u.id_nfe "
                                     "WHERE i.nnf = 5 AND i.mod = '55'")),
              1);

    // A second run over the same range: every number now has a document.
    escolheNaPesquisa({QStringLiteral("1")});
    faixa(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_EQ(documentos(), antes + 1);
}

TEST_F(InutilizacaoTest, NothingIsWrittenWithoutACompanyOrForABackwardRange)
{
    const int antes = documentos();
    {
        TRespostaAutomatica resposta;
        escolheNaPesquisa({QString()});
        faixa(QStringLiteral("5"), QStringLiteral("7"));
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Empresa não selecionada.")});
    }
    {
        TRespostaAutomatica resposta;
        int perguntas = 0;
        TdfmPesquisar::exibe = [&](TdfmPesquisar *) {
            ++perguntas;
            return int(QDialog::Rejected);
        };
        faixa(QStringLiteral("7"), QStringLiteral("5"));
        EXPECT_TRUE(resposta.textos.isEmpty());
        EXPECT_EQ(perguntas, 0);
    }
    {
        TRespostaAutomatica resposta;
        faixa(QStringLiteral("5a"), QStringLiteral("7"));
        ASSERT_EQ(resposta.textos.size(), 1);
    }
    EXPECT_EQ(documentos(), antes);
}

TEST_F(InutilizacaoTest, ARequestThatCannotBeWrittenTakesItsPlaceholderBackAndStopsTheRun)
{
    // Without the issuer's CNPJ the voiding request of the first number fails.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = NULL WHERE id = 1"));
    const int antes = documentos();
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta;
    faixa(QStringLiteral("5"), QStringLiteral("7"));
    ASSERT_EQ(resposta.textos.size(), 1) << "one failure, then the run stops";
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("nfe_inu_cnpj")));
    EXPECT_EQ(documentos(), antes) << "no placeholder without its request";
}
