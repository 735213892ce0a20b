// The number-range voiding window driven through its controls.
#include "TesteGerencia.h"

#include "management/unInutilizacao.h"

#include "core/uMensagem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// These tests work the voiding window through its own fields and save button, then read the
// database to see what was written. The click runs the whole operation before it returns, so the
// company choice for the search and the automatic answer to the question have to be in place
// before faixa is called. Messages shown during the click are collected in the TRespostaAutomatica
// then alive, and texts from the issuing module in pergunta. Refusals are judged by documentos,
// compared with a count taken beforehand, or with zero where the test created no document.
class InutilizacaoTest : public TTesteGerencia
{
protected:
    void SetUp() override
    {
        TTesteGerencia::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so it has
        // to be asked for here before a window is built on a fixture that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        w = std::make_unique<TdfmInutilizacao>();
        w->show();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, so it never outlives what the
        // base prepared. After a skipped SetUp the pointer is empty and this does nothing.
        w.reset();
        TTesteGerencia::TearDown();
    }
    // The model is given as its position in the combo: 0 stands for model 55 and 1 for model 65.
    // Everything the click leads to has happened when this returns.
    void faixa(const QString &inicial, const QString &final, int modelo = 0)
    {
        w->edNumero->setText(inicial);
        w->edNumeroFinal->setText(final);
        w->cmbModelo->setCurrentIndex(modelo);
        w->btnSalvar->click();
    }
    // A voided range is itself stored as a row of nfe, so this counts notes and placeholders
    // alike, whatever their company or model.
    int documentos() { return inteiro(QStringLiteral("SELECT count(*) FROM nfe")); }

    std::unique_ptr<TdfmInutilizacao> w;
};

TEST_F(InutilizacaoTest, ARangeIsConfirmedAndGivesOneQueuedDocumentWithOneRequestForTheWholeRange)
{
    // The company's configured environment, not the workstation's: a value apart from any default.
    parametroEmpresa(6, QStringLiteral("1"));
    escolheNaPesquisa({QStringLiteral("1")});
    {
        TRespostaAutomatica resposta(mrYes);
        faixa(QStringLiteral("10"), QStringLiteral("12"));
        ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(resposta.textos[0], QStringLiteral("Inutilizar os números 10 a 12 do modelo 55, série 1?"));
    }
    ASSERT_TRUE(dfmAviso) << "the user is told the range was queued";
    EXPECT_EQ(dfmAviso->lblMensagem->text(), QStringLiteral("Inutilização dos números 10 a 12 na fila para envio."));
    // The inner joins drop a document that lacks its identification or its voiding request, while
    // the left join on nfe_emit keeps one without an issuer, so that gap shows up as false in the
    // last column.
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT n.id_operacao, n.id_status, n.id_empresa, n.id_pessoa_endereco, i.mod, i.serie, i.nnf, i.tpamb, "
        "u.nfe_inu_nnfini, u.nfe_inu_nnffin, u.nfe_inu_serie, u.nfe_inu_mod, u.nfe_inu_proc_cstat IS NULL, "
        "e.id_nfe IS NOT NULL FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN nfe_inutilizacao u ON u.id_nfe = n.id "
        "LEFT JOIN nfe_emit e ON e.id_nfe = n.id ORDER BY i.nnf"));
    ASSERT_EQ(r.rows.size(), 1);
    // The plain counts catch a stray row in either table that the joins above would have hidden.
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao")), 1);
    const auto &l = r.rows[0];
    EXPECT_EQ(l[0].toInt(), 9);
    EXPECT_EQ(l[1].toInt(), int(stnFila));
    EXPECT_EQ(l[2].toInt(), 1);
    EXPECT_EQ(l[3].toInt(), 1);
    EXPECT_EQ(l[4].toString(), QStringLiteral("55"));
    EXPECT_EQ(l[5].toInt(), 1);
    // The placeholder carries only the first number, 10; that the range reaches 12 is known from
    // the request's own columns.
    EXPECT_EQ(l[6].toInt(), 10);
    // This is the environment set through the company parameter at the start of the test.
    EXPECT_EQ(l[7].toInt(), 1);
    EXPECT_EQ(l[8].toInt(), 10);
    EXPECT_EQ(l[9].toInt(), 12);
    EXPECT_EQ(l[10].toInt(), 1);
    EXPECT_EQ(l[11].toInt(), 55);
    // A request that is only queued has no status from the authority yet.
    EXPECT_TRUE(l[12].toBool());
    EXPECT_TRUE(l[13].toBool()) << "the issuer group from the company";
    EXPECT_TRUE(w->isVisible()) << "the window stays open";
}

// The window's captions as the clerk reads them.
TEST_F(InutilizacaoTest, TheWindowCarriesItsCaptions)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Inutilização de Numeros Notas Fiscais | ::.."));
    QStringList rotulos;
    for (const QLabel *l : w->findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *texto : {"Manutenção de Inutilização de Notas Fiscais", "Numero:", "á", "Operação:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(texto))) << texto << " in " << rotulos.join('|').toStdString();
}

TEST_F(InutilizacaoTest, ARangeNotConfirmedWritesNothing)
{
    // A company is chosen, so the answer No is the one thing that keeps the range from being
    // written.
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta(mrNo);
    faixa(QStringLiteral("10"), QStringLiteral("12"));
    EXPECT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(documentos(), 0);
}

TEST_F(InutilizacaoTest, ModelSixtyFiveTakesTheConsumerReceiptOperation)
{
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta(mrYes);
    // With equal ends the question names a single number, yet the request still stores both ends,
    // 9 and 9.
    faixa(QStringLiteral("9"), QStringLiteral("9"), 1);
    EXPECT_EQ(resposta.textos.value(0), QStringLiteral("Inutilizar o número 9 do modelo 65, série 1?"));
    const TDBResult r = admin->exec(QStringLiteral("SELECT n.id_operacao, i.mod, i.serie, u.nfe_inu_nnfini, "
                                                   "u.nfe_inu_nnffin FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN "
                                                   "nfe_inutilizacao u ON u.id_nfe = n.id"));
    ASSERT_EQ(r.rows.size(), 1);
    // The operation follows from the model chosen: 9 for model 55, 13 for model 65.
    EXPECT_EQ(r.rows[0][0].toInt(), 13);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("65"));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toInt(), 9);
    EXPECT_EQ(r.rows[0][4].toInt(), 9);
}

TEST_F(InutilizacaoTest, ARangeHoldingANumberInUseIsRefusedWhole)
{
    documento({.status = stnAprovada, .nnf = 6, .protocolo = true});
    // The same number in another model is not in use for this one.
    documento({.status = stnAprovada, .nnf = 5, .operacao = 13, .modelo = QStringLiteral("65")});
    const QString emUso =
        QStringLiteral("Esta numeração já esta sendo utilizada, não é possível fazer inutilização nesta opção");
    // Taken after the two documents above, so later counts show only the placeholders added by the
    // window.
    const int antes = documentos();
    {
        escolheNaPesquisa({QStringLiteral("1")});
        TRespostaAutomatica resposta(mrYes);
        faixa(QStringLiteral("5"), QStringLiteral("7"));
        // Comparing the whole list also proves that no confirmation was asked: the refusal is the
        // only text. Number 6 lies strictly inside 5 to 7, so testing the two ends alone would not
        // find it.
        EXPECT_EQ(resposta.textos, QStringList{emUso});
        EXPECT_EQ(documentos(), antes) << "no number of the range is voided";
    }
    {
        escolheNaPesquisa({QStringLiteral("1")});
        TRespostaAutomatica resposta(mrYes);
        faixa(QStringLiteral("7"), QStringLiteral("9"));
        ASSERT_EQ(documentos(), antes + 1);
    }
    // Numbers inside the earlier range have no document of their own, but are voided already.
    struct TCaso
    {
        const char *inicial, *final;
    };
    // Against the voided 7 to 9, these are a number strictly inside (8), a range that overlaps
    // only on the last number (9 to 11) and the first number itself (7), the one the placeholder
    // holds.
    for (const TCaso caso : {TCaso{"8", "8"}, TCaso{"9", "11"}, TCaso{"7", "7"}})
    {
        SCOPED_TRACE(caso.inicial);
        escolheNaPesquisa({QStringLiteral("1")});
        TRespostaAutomatica resposta(mrYes);
        faixa(QLatin1String(caso.inicial), QLatin1String(caso.final));
        EXPECT_EQ(resposta.textos, QStringList{emUso});
        EXPECT_EQ(documentos(), antes + 1);
    }
    // Right after it, the range is free.
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta(mrYes);
    faixa(QStringLiteral("10"), QStringLiteral("10"));
    EXPECT_EQ(documentos(), antes + 2);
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
        // The company search is replaced by a counter. The count must stay at zero, since a
        // backward range has to be refused before the user is asked for a company.
        TdfmPesquisar::exibe = [&](TdfmPesquisar *) {
            ++perguntas;
            return int(QDialog::Rejected);
        };
        faixa(QStringLiteral("7"), QStringLiteral("5"));
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("O número final (5) é menor que o inicial (7): informe "
                                                              "a faixa do menor para o maior número.")});
        EXPECT_EQ(perguntas, 0);
        EXPECT_EQ(w->edNumero->text(), QStringLiteral("7")) << "what was typed stays to be corrected";
        EXPECT_EQ(w->edNumeroFinal->text(), QStringLiteral("5"));
    }
    {
        TRespostaAutomatica resposta;
        // A text that is not a whole number gives one message and no document; its wording is left
        // open here.
        faixa(QStringLiteral("5a"), QStringLiteral("7"));
        ASSERT_EQ(resposta.textos.size(), 1);
    }
    EXPECT_EQ(documentos(), antes);
}

TEST_F(InutilizacaoTest, ARequestThatCannotBeWrittenTakesItsPlaceholderBack)
{
    // Without the issuer's CNPJ no voiding request can be written: the clerk is told what is missing.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = NULL WHERE id = 1"));
    // The count afterwards must equal this one: a refused request may not leave a document that
    // occupies the range.
    const int antes = documentos();
    escolheNaPesquisa({QStringLiteral("1")});
    TRespostaAutomatica resposta(mrYes);
    faixa(QStringLiteral("5"), QStringLiteral("7"));
    EXPECT_EQ(resposta.textos.size(), 1) << "the question only: the refusal comes from the issuing module";
    // The refusal is read from pergunta because the issuing module speaks through it, not through
    // the boxes that resposta collects.
    EXPECT_EQ(pergunta.Registro(),
              QStringList{QStringLiteral("INFORMAÇÃO: Inutilização não permitida! - A empresa emitente não tem CNPJ "
                                         "cadastrado: informe-o no cadastro da empresa e faça a inutilização "
                                         "novamente.")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao")), 0);
    EXPECT_EQ(documentos(), antes) << "no placeholder without its request";
}

// Numbers the series has not issued yet are taken out of it: the counter moves past the range, so no note is ever
// numbered inside it; a range below the counter leaves it where it is, and the other model's series is untouched.
TEST_F(InutilizacaoTest, AVoidedRangeAheadOfTheSeriesIsTakenOutOfIt)
{
    // The last argument, false, reads the next number without drawing it, so asking repeatedly
    // does not move the counter under test.
    auto proximo = [](int operacao) {
        int serie = 0;
        QString modelo;
        return Proximo_Numero(operacao, 1, serie, modelo, false);
    };
    const int nfe = proximo(9), nfce = proximo(13);
    ASSERT_GT(nfe, 0);
    ASSERT_GT(nfce, 0);
    struct TCaso
    {
        const char *nome;
        int inicial, final, esperado;
    };
    // The second case depends on the first. With a counter at 1, voiding 3 to 5 moves it to 6;
    // voiding 1 to 2 afterwards must leave it at 6 and not pull it back to 3.
    for (const TCaso caso :
         {TCaso{"ahead of the counter", nfe + 2, nfe + 4, nfe + 5}, TCaso{"below the counter", nfe, nfe + 1, nfe + 5}})
    {
        SCOPED_TRACE(caso.nome);
        escolheNaPesquisa({QStringLiteral("1")});
        TRespostaAutomatica resposta(mrYes);
        faixa(QString::number(caso.inicial), QString::number(caso.final));
        ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
        // The request is looked up by its first number, so each round checks its own row and not
        // the one of the round before.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao WHERE nfe_inu_nnfini = :i"),
                          {P("i", caso.inicial)}),
                  1);
        EXPECT_EQ(proximo(9), caso.esperado);
        EXPECT_EQ(proximo(13), nfce);
    }
}
