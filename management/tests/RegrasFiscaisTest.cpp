// Tax-rule register and the copy of rules between companies, driven through the window's controls on the installed
// schema.
#include "management/uRegrasFiscais.h"
#include "management/unRegrasFiscais.h"

#include "core/uJanelas.h"
#include "core/unPesquisar.h"
#include "testing/RespostaPesquisa.h"
#include "management/uGerenciaNfe.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace HabilitaIcms;

namespace
{
// São Paulo (SP, state 35) and Belo Horizonte (MG, state 31), by their IBGE codes.
constexpr int cidadeSP = 3550308, ufSP = 35;
constexpr int cidadeBH = 3106200, ufMG = 31;
constexpr int opNFe = 9; // "NOTA FISCAL ELETRONICA"
} // namespace

// Fixture with two companies of different tax regimes and states, both with default rules for
// their operations. Tests fill the editor through the same look-ups, combos and buttons as a user.
// Look-up dialogs are answered by pesquisa, message boxes by a TRespostaAutomatica that each test
// declares where it expects them.
class RegrasFiscaisTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: every permission
        // Company 1 (Simples Nacional) in SP; company 2 (regime 3, CST) in MG, registered afterwards: the company
        // trigger gives it company 1's company operations.
        admin->exec(QStringLiteral("UPDATE empresa SET id_cidade = :c, emp_crt = 1 WHERE id = 1"),
                    {{QStringLiteral("c"), cidadeSP}});
        // The id comes back from the insert and is kept, so no test assumes which number the
        // second company gets.
        empresa2 = admin
                       ->exec(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt, id_cidade) VALUES ('FILIAL "
                                             "MINAS', 3, :c) RETURNING id"),
                              {{QStringLiteral("c"), cidadeBH}})
                       .rows[0][0]
                       .toInt();
        // Company 2's company operations got their default rules from the database as they were written; company
        // 1's were written before it had a city, so it gets them here as the database writes them (own state with
        // CFOP 5102, any state with 6102; origin 0, CST 90, CSOSN 900, PIS and COFINS CST 99, valid 2000 to 2099).
        admin->exec(QStringLiteral(
            "INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_uf, id_cfop, ope_reg_icms_orig, id_icms_cst, "
            "id_icms_csosn, id_cofins_cst, id_pis_cst, ope_reg_vigencia_inicial, ope_reg_vigencia_final) "
            "SELECT oe.id, CASE WHEN s = 1 THEN c.id_uf END, CASE WHEN s = 1 THEN 5102 ELSE 6102 END, 0, 90, 900, "
            "99, 99, DATE '2000-01-01', DATE '2099-12-31' FROM operacao_empresa oe JOIN empresa e ON e.id = "
            "oe.id_empresa JOIN cidade c ON c.id = e.id_cidade CROSS JOIN generate_series(1, 2) s WHERE NOT EXISTS "
            "(SELECT 1 FROM operacao_empresa_regra r WHERE r.id_operacao_empresa = oe.id) AND oe.id_empresa = 1 "
            "ORDER BY oe.id, s"));
        // Built last, because the window runs a search as it opens: the user, both companies and
        // their rules must be there by then.
        w = std::make_unique<TdfmRegrasFiscais>();
        w->show();
    }
    void TearDown() override
    {
        // The window goes before the base class tears down, so it does not outlive what it was
        // working on.
        w.reset();
        TTesteComDM::TearDown();
    }

    // The next look-up answers with its row whose first column reads `codigo`.
    void responde(const QString &codigo) { pesquisa.Escolhe(codigo); }
    void escolhe(TdfmRegrasFiscais::TCampoPesquisa &c, int codigo)
    {
        // The answer has to be queued before the click, since the look-up asks for it while the
        // click is still running.
        responde(QString::number(codigo));
        c.botao->click();
    }
    static void digita(TdfmRegrasFiscais::TCampoPesquisa &c, const QString &texto)
    {
        c.codigo->setText(texto);
        // setText does not emit editingFinished, and the look-up of the code hangs on that signal,
        // so it is emitted by hand.
        emit c.codigo->editingFinished();
    }
    static void opcao(QComboBox *c, int valor)
    {
        // Items are found by the value stored with them, not by text or position. findData gives
        // -1 for a missing value, which would silently clear the combo if it were not stopped
        // here.
        const int i = c->findData(valor);
        ASSERT_GE(i, 0) << c->objectName().toStdString() << " " << valor;
        c->setCurrentIndex(i);
    }

    // The parts of a rule that the tests vary. With the defaults, {1, "1102"} means company 1,
    // origin CFOP 1102, either kind of recipient, output CFOP 5102, code 102 and no text.
    struct TRegra
    {
        TRegra(int e, const QString &origem, int c = -1, const QString &f = QStringLiteral("5102"), int i = 102,
               const QString &t = QString())
            : empresa(e), cfopOrigem(origem), contribuinte(c), cfop(f), icms(i), texto(t)
        {}
        int empresa;
        QString cfopOrigem; // empty: any
        // As stored: -1 stands for both kinds of recipient, 1 for a contributor, 9 for a
        // non-contributor.
        int contribuinte;
        QString cfop;
        int icms; // CST or CSOSN, by the company's regime
        QString texto;
    };
    // A new rule typed into the editor of operation 9, not yet saved.
    void digitaRegra(const TRegra &r)
    {
        w->btnNovoClick();
        ASSERT_TRUE(w->emEdicao());
        // The company comes first because its regime decides which of the two tax-code combos is
        // shown, and the choice of combo further down depends on that.
        escolhe(w->edEmpresa, r.empresa);
        escolhe(w->edOperacao, opNFe);
        // Left untouched when empty, so the rule is saved with no origin CFOP and applies to any.
        if (!r.cfopOrigem.isEmpty())
            digita(w->edCfopOrigem, r.cfopOrigem);
        opcao(w->cbContribuinte, r.contribuinte);
        digita(w->edCfop, r.cfop);
        // isHidden tells whether the combo itself was hidden, while isVisible would also be false
        // when a page or window around it is not on screen.
        opcao(w->cbCSOSN->isHidden() ? w->cbCST : w->cbCSOSN, r.icms);
        w->mmInformacaoComplementar->setPlainText(r.texto);
    }
    // The rule saved through the window; its id.
    int gravaRegra(const TRegra &r)
    {
        // The message catcher is created after the typing, so it collects what the save itself
        // says. A save that works is silent.
        digitaRegra(r);
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(w->emEdicao());
        // After the save the query stands on the row just written, which is how the new id is
        // known without a search by its values.
        return w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    }
    int operacaoEmpresa(int empresa) const
    {
        // A rule hangs on the pair of company and operation, not on the company itself. The pair
        // must exist, as the first row is read without a check.
        return admin
            ->exec(QStringLiteral("SELECT id FROM operacao_empresa WHERE id_empresa = :e AND id_operacao = :o"),
                   {{QStringLiteral("e"), empresa}, {QStringLiteral("o"), opNFe}})
            .rows[0][0]
            .toInt();
    }
    // The rule of company 2's operation 9 that names no state: its default rule for other states.
    TDBResult regraSemEstado(int empresa)
    {
        // Callers read the columns by position: 0 output CFOP, 1 CST, 2 CSOSN, 3 recipient
        // indicator, 4 text, 5 end of validity, 6 PIS. A rule saved without state and origin CFOP
        // matches as well, so the tests check the row count first.
        return admin->exec(QStringLiteral("SELECT id_cfop, id_icms_cst, id_icms_csosn, ope_reg_indiedest, "
                                          "ope_reg_informacao_complementar, ope_reg_vigencia_final, id_pis_cst FROM "
                                          "operacao_empresa_regra WHERE id_operacao_empresa = :oe AND id_uf IS NULL "
                                          "AND id_cfop_origem IS NULL ORDER BY id"),
                           {{QStringLiteral("oe"), operacaoEmpresa(empresa)}});
    }
    // Moves the current row, which the window follows: its buttons and the default-rule label then
    // refer to this rule. False when the rule is not in the list.
    bool localiza(int id) { return w->qrDados->locate(QStringLiteral("id"), id); }
    // Selects the listed rules of the copy's source grid, in this order.
    void selecionaOrigem(std::initializer_list<int> ids)
    {
        // The source grid shows the same rows as the main query, so a rule is located there and
        // its record number, counted from 0, serves as the model row.
        w->pcPesquisa->setCurrentWidget(w->tsCopia);
        for (int id : ids)
        {
            ASSERT_TRUE(localiza(id)) << id;
            // Select without a clearing flag adds to the selection, so earlier ids stay selected,
            // and Rows extends it over the whole line.
            w->grdCopiaOrigem->selectionModel()->select(w->mdCopiaOrigem->index(w->qrDados->recNo(), 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void destino(int empresa)
    {
        // As in escolhe, the answer must be waiting before the handler opens the look-up.
        responde(QString::number(empresa));
        w->btnNovaEmpresaClick();
    }

    TRespostaPesquisa pesquisa;
    // Id of the company in MG with regime 3, whose rules carry a CST where company 1's carry a
    // CSOSN.
    int empresa2 = 0;
    std::unique_ptr<TdfmRegrasFiscais> w;
};

// Fixes what a rule holds if the user touches nothing: the three indicators at -1, origin 0, PIS
// and COFINS 08, valid from today to the end of 2099. Other tests leave these fields alone and
// count on the values.
TEST_F(RegrasFiscaisTest, NewRuleStartsWithTheDefaultsBeforeAnythingIsTyped)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: Manutenção de Regras Fiscais ::.."));
    w->btnNovoClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
    EXPECT_EQ(w->cbContribuinte->currentData().toInt(), -1);
    EXPECT_EQ(w->cbConsumidorFinal->currentData().toInt(), -1);
    EXPECT_EQ(w->cbTipoTributo->currentData().toInt(), -1);
    EXPECT_EQ(w->cbOrigem->currentData().toInt(), 0);
    // The item text starts with its code, so two characters are enough and the description may
    // change freely.
    EXPECT_EQ(w->cbPIS->currentText().left(2), QStringLiteral("08"));
    EXPECT_EQ(w->cbCOFINS->currentText().left(2), QStringLiteral("08"));
    EXPECT_EQ(w->edVigInicial->date(), QDate::currentDate());
    EXPECT_EQ(w->edVigFinal->date(), QDate(2099, 12, 31));
    EXPECT_FALSE(w->pcCadastro->isTabEnabled(0)) << "the page cannot change while a row is inserted";
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("&Cancelar"));
}

TEST_F(RegrasFiscaisTest, SavedRuleBelongsToTheCompanyOperationChosen)
{
    // Company 1, origin CFOP 1102, non-contributor, output CFOP 6102, CSOSN 500 and a text: values
    // unlike the defaults, so a field that is not written shows up.
    const int id = gravaRegra({1, QStringLiteral("1102"), 9, QStringLiteral("6102"), 500, QStringLiteral("OBS")});
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT id_operacao_empresa, id_cfop_origem, id_cfop, id_icms_csosn, id_icms_cst, "
                       "ope_reg_indiedest, ope_reg_indfinal, ope_reg_tipo_tributo, ope_reg_icms_orig, id_pis_cst, "
                       "id_cofins_cst, ope_reg_vigencia_inicial, ope_reg_vigencia_final, "
                       "ope_reg_informacao_complementar FROM operacao_empresa_regra WHERE id = :id"),
        {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    // In the order of the SELECT above. The empty entry is the CST, which must stay null because
    // company 1 uses the CSOSN. The first entry is the id of the company operation, not of the
    // company or the operation.
    const QVector<QVariant> esperado = {operacaoEmpresa(1),
                                        1102,
                                        6102,
                                        500,
                                        QVariant(),
                                        9,
                                        -1,
                                        -1,
                                        0,
                                        8,
                                        8,
                                        QDate::currentDate(),
                                        QDate(2099, 12, 31),
                                        QStringLiteral("OBS")};
    for (int c = 0; c < esperado.size(); ++c)
    {
        SCOPED_TRACE(r.columns[c].name.toStdString());
        // Null is tested apart, since as text it would look the same as an empty string. The other
        // values are compared as text because the driver's types may differ from the literals.
        if (esperado[c].isNull())
            EXPECT_TRUE(r.rows[0][c].isNull());
        else
            EXPECT_EQ(r.rows[0][c].toString(), esperado[c].toString());
    }
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
    EXPECT_FALSE(w->pnlCondicoes->isEnabled()) << "the panels lock after the save";
}

TEST_F(RegrasFiscaisTest, FieldChecksListEveryFailureInOrder)
{
    // prepara fills the editor after New, mensagem is the full text expected, and cst says which
    // tax-code combo must be showing. With no company chosen it is the CSOSN.
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        QString mensagem;
        bool cst;
    } casos[] = {
        {"nada escolhido", [] {},
         QStringLiteral("Falha na validação favor verificar: \rEmpresa inválida!\rOperação inválida!\rCFOP de saída "
                        "inválido!\rCSOSN não foi informada\r"),
         false},
        {"empresa do regime 3 sem CST nem datas",
         [this] {
             escolhe(w->edEmpresa, empresa2);
             escolhe(w->edOperacao, opNFe);
             digita(w->edCfop, QStringLiteral("5102"));
             // A date edit cannot be empty; its minimum date stands for a date not given, and the
             // check reports it as such.
             w->edVigInicial->setDate(w->edVigInicial->minimumDate());
             w->edVigFinal->setDate(w->edVigFinal->minimumDate());
         },
         QStringLiteral("Falha na validação favor verificar: \rCST não foi informada\rData vigência inicial não foi "
                        "informada\rData vigência final não foi informada\r"),
         true},
    };
    const int antes = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra"));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        w->btnNovoClick();
        c.prepara();
        EXPECT_EQ(w->cbCST->isHidden(), !c.cst);
        EXPECT_EQ(w->cbCSOSN->isHidden(), c.cst);
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        // All failures come in one message, one after the other, not in one box per field. The
        // exact comparison below therefore fixes both the set of checks and their order.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], c.mensagem);
        EXPECT_TRUE(w->emEdicao());
        // The refused rule is still open, so it is cancelled to let the next case start from a new
        // one.
        w->btnFecharClick();
        EXPECT_FALSE(w->emEdicao());
    }
    // Refused and cancelled rules must leave no row behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra")), antes);
}

// A new rule of indicator -1 matches any stored indicator; a specific one only itself.
TEST_F(RegrasFiscaisTest, DuplicateTestOfANewRuleReadsMinusOneAsAnyIndicator)
{
    // A rule for non-contributors is stored first; the next one has the same conditions but the
    // indicator -1, which covers 9 too and is therefore a duplicate.
    gravaRegra({1, QStringLiteral("1102"), 9});
    digitaRegra({1, QStringLiteral("1102"), -1});
    {
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], QStringLiteral("Já existe uma regra cadastrada com essas entradas."));
        // The refusal leaves the row in insertion with its typed values; it is the cancel that
        // follows which drops it.
        EXPECT_EQ(w->qrDados->state(), TDBQuery::dsInsert);
        w->btnFecharClick();
    }
    // The same pair in the opposite order. The new rule of 9 is compared with a stored -1, which
    // is not 9, so both are saved and the count for 2102 is 2.
    gravaRegra({1, QStringLiteral("2102"), -1});
    gravaRegra({1, QStringLiteral("2102"), 9});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id_cfop_origem = 2102")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id_cfop_origem = 1102")), 1);
}

// The counterpart for an existing rule. Here the refusal arrives as a failed save with its details
// after the first line, not as the duplicate message of a new rule, hence the comparison by
// prefix.
TEST_F(RegrasFiscaisTest, EditedRuleTakingAnotherRulesKeyIsRefusedAndStaysInEdition)
{
    gravaRegra({1, QStringLiteral("1102")});
    const int outra = gravaRegra({1, QStringLiteral("2102")});
    ASSERT_TRUE(localiza(outra));
    // Altering works on the current row, so the rule has to be located first.
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    digita(w->edCfopOrigem, QStringLiteral("1102"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Falha ao salvar as informações da regra.\n")))
        << resposta.textos[0].toStdString();
    EXPECT_TRUE(w->emEdicao()) << "the typed rule is kept to be mended";
    EXPECT_EQ(w->edCfopOrigem.codigo->text(), QStringLiteral("1102"));
    // The table must still hold 2102 while the editor shows the refused 1102.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_cfop_origem FROM operacao_empresa_regra WHERE id = %1").arg(outra)),
              QStringLiteral("2102"));
    w->btnFecharClick();
    EXPECT_FALSE(w->emEdicao());
    // Cancelling puts the stored value back in the query too, so the list does not go on showing
    // the refused code.
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("id_cfop_origem")).asInteger(), 2102);
}

TEST_F(RegrasFiscaisTest, DefaultRuleIsMarkedAndCannotBeDeletedAnOtherRuleCan)
{
    const int propria = gravaRegra({1, QStringLiteral("1102")});
    // Output CFOP 6102 singles out the default rule for other states, because the rule saved above
    // goes out with 5102.
    const int padrao = admin
                           ->exec(QStringLiteral("SELECT id FROM operacao_empresa_regra WHERE id_operacao_empresa = "
                                                 ":oe AND id_cfop = 6102"),
                                  {{QStringLiteral("oe"), operacaoEmpresa(1)}})
                           .rows[0][0]
                           .toInt();
    ASSERT_TRUE(localiza(padrao));
    // The label follows the current row: shown on the default rule, hidden again once the other
    // rule is located below.
    EXPECT_FALSE(w->lblRegraPadrao->isHidden());
    // Says yes to the confirmation. It lives to the end of the test, so the messages add up: index
    // 0 is the refusal, 1 the question and 2 the success notice.
    TRespostaAutomatica resposta(mrYes);
    w->btnExcluirClick();
    // One message means the default rule is refused outright, without asking for confirmation
    // first.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Não é permitido excluir regra padrão!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id = %1").arg(padrao)), 1);

    ASSERT_TRUE(localiza(propria));
    EXPECT_TRUE(w->lblRegraPadrao->isHidden());
    w->btnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id = %1").arg(propria)), 0);
    ASSERT_EQ(resposta.textos.size(), 3); // the question, then "Pronto! Registro excluído com sucesso."
    EXPECT_TRUE(resposta.textos[1].startsWith(QStringLiteral("Confirma a exclusão deste Registro?")));
}

TEST_F(RegrasFiscaisTest, RuleDeliveredWithTheSystemIsNeitherChangedNorRemoved)
{
    // A delivered row: bd 0, written by no window of the program.
    const int nativa = admin
                           ->exec(QStringLiteral("INSERT INTO operacao_empresa_regra (id, id_operacao_empresa, "
                                                 "id_cfop_origem, id_cfop, ope_reg_icms_orig, id_icms_csosn, bd) "
                                                 "VALUES (9900, :oe, 2102, 5102, 0, 102, 0) RETURNING id"),
                                  {{QStringLiteral("oe"), operacaoEmpresa(1)}})
                           .rows[0][0]
                           .toInt();
    // The row was written behind the window's back, so the list must be read again before the rule
    // can be located.
    w->btnBuscarClick();
    ASSERT_TRUE(localiza(nativa));
    TRespostaAutomatica resposta(mrYes);
    w->btnAlterarClick();
    EXPECT_FALSE(w->emEdicao());
    w->btnExcluirClick();
    // One message per attempt, in the order of the clicks. Although yes would be answered, no
    // confirmation is asked, and the edition does not open.
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"));
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Não é permitido remover este registro!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id = 9900")), 1);
}

TEST_F(RegrasFiscaisTest, TaxSituationEnablesTheIcmsFieldsOfItsGroup)
{
    // The ICMS fields by their names in the window, and what each code's NF-e group carries.
    const QStringList todos = {
        QStringLiteral("cbModBC"),      QStringLiteral("edPICMS"),    QStringLiteral("edPRedBC"),
        QStringLiteral("edPMVAST"),     QStringLiteral("edPRedBCST"), QStringLiteral("edPICMSST"),
        QStringLiteral("edPICMSSTRet"), QStringLiteral("cbModBCST"),  QStringLiteral("edMotDesICMS"),
        QStringLiteral("edUFST"),       QStringLiteral("edPBCOp"),    QStringLiteral("edPCredSN"),
        QStringLiteral("edPDif")};
    struct Caso
    {
        bool cst;
        int codigo;
        QStringList habilitados;
    } casos[] = {
        {true, 0, {"cbModBC", "edPICMS"}},
        {true, 51, {"cbModBC", "edPICMS", "edPRedBC", "edPDif"}},
        {true, 41, {"edPICMSSTRet", "edMotDesICMS"}},
        {true, 60, {}},
        {true,
         90,
         {"cbModBC", "edPICMS", "edPRedBC", "edPMVAST", "edPRedBCST", "edPICMSST", "edPICMSSTRet", "cbModBCST",
          "edMotDesICMS", "edUFST", "edPBCOp"}},
        {false, 201, {"edPMVAST", "edPRedBCST", "edPICMSST", "cbModBCST", "edPCredSN"}},
        {false, 102, {}},
        {false,
         900,
         {"cbModBC", "edPICMS", "edPRedBC", "edPMVAST", "edPRedBCST", "edPICMSST", "cbModBCST", "edPCredSN"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE((c.cst ? "CST " : "CSOSN ") + std::to_string(c.codigo));
        w->btnNovoClick();
        // The company decides whether the CST or the CSOSN combo is in use, so it is chosen before
        // the code.
        escolhe(w->edEmpresa, c.cst ? empresa2 : 1);
        opcao(c.cst ? w->cbCST : w->cbCSOSN, c.codigo);
        for (const QString &nome : todos)
        {
            // Fields are looked up by object name, so a widget renamed in the window stops the
            // test here instead of dropping out of the comparison.
            auto *campo = w->findChild<QWidget *>(nome);
            ASSERT_NE(campo, nullptr) << nome.toStdString();
            EXPECT_EQ(campo->isEnabled(), c.habilitados.contains(nome)) << nome.toStdString();
        }
        // Starts the next code from a new rule, so the fields enabled for one code are not carried
        // into the next.
        w->btnFecharClick();
    }
}

// Single-phase fuel CST 61 has no row: its fields stay as the previous code left them.
TEST_F(RegrasFiscaisTest, CodeOutsideTheTableChangesNothing)
{
    // No value is different from an empty set: the first leaves the fields alone, the second, as
    // for CST 60, locks them.
    EXPECT_FALSE(CamposHabilitados(tcCST, 61).has_value());
    EXPECT_FALSE(CamposHabilitados(tcCSOSN, 90).has_value()) << "CST 90 is no CSOSN";
    w->btnNovoClick();
    escolhe(w->edEmpresa, empresa2);
    opcao(w->cbCST, 60);
    EXPECT_FALSE(w->edPICMS->isEnabled());
    // Added here so that opcao finds an item with the value 61 to choose.
    w->cbCST->addItem(QStringLiteral("61 - Tributação monofásica"), 61);
    opcao(w->cbCST, 61);
    EXPECT_FALSE(w->edPICMS->isEnabled());
    // The other half of the proof. After 60 the rate field stayed locked under 61; after 0, which
    // enables it, it must stay open under the same 61. One direction alone could not tell
    // "unchanged" from a fixed state.
    opcao(w->cbCST, 0);
    opcao(w->cbCST, 61);
    EXPECT_TRUE(w->edPICMS->isEnabled());
    w->btnFecharClick();
}

TEST_F(RegrasFiscaisTest, SearchListsOnlyTheUsersCompaniesAndTheIndicatorChosen)
{
    const int nove = gravaRegra({1, QStringLiteral("1102"), 9});
    const int ambos = gravaRegra({1, QStringLiteral("2102"), -1});
    // Makes sure that company 2 has rules to be left out; otherwise their absence from the list
    // would prove nothing.
    ASSERT_GT(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id "
                                   "= r.id_operacao_empresa WHERE oe.id_empresa = %1")
                        .arg(empresa2)),
              0);
    // Returns the listed ids and, on the way, checks that each row belongs to company 1, so both
    // searches below get that check.
    const auto listadas = [this] {
        QVector<int> ids;
        for (int r = 0; r < w->qrDados->recordCount(); ++r)
        {
            ids << w->qrDados->value(r, w->qrDados->fieldIndex(QStringLiteral("id"))).toInt();
            EXPECT_EQ(w->qrDados->value(r, w->qrDados->fieldIndex(QStringLiteral("emp_codigo"))).toInt(), 1)
                << "company 2 is not one of the user's companies";
        }
        return ids;
    };
    w->btnBuscarClick();
    EXPECT_TRUE(listadas().contains(nove));
    // The item whose value is -1, meaning both kinds of recipient. It is not the combo's index -1,
    // which means that nothing was chosen and no filter applies.
    w->cbBuscaContribuinte->setCurrentIndex(w->cbBuscaContribuinte->findData(-1));
    w->btnBuscarClick();
    const QVector<int> ids = listadas();
    EXPECT_FALSE(ids.contains(nove));
    EXPECT_TRUE(ids.contains(ambos));
    // The search compares the indicator literally: -1 lists rules stored with -1 and not those of
    // 9, unlike the duplicate test for a new rule, where -1 stands for any.
    EXPECT_EQ(ids.size(), conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra r JOIN operacao_empresa oe "
                                               "ON oe.id = r.id_operacao_empresa WHERE oe.id_empresa = 1 AND "
                                               "r.ope_reg_indiedest = -1")));
    w->btnLimparClick();
    EXPECT_EQ(w->cbBuscaContribuinte->currentIndex(), -1);
    // Clearing closes the query as well, so the old result does not stay under empty filters.
    EXPECT_FALSE(w->qrDados->active());
}

// The search as chosen on screen, run without the window. Rules saved today are valid until 2099-12-31; the
// company's default rules from 2000-01-01.
TEST_F(RegrasFiscaisTest, SearchBindsEachChosenCondition)
{
    const int nove = gravaRegra({1, QStringLiteral("1102"), 9});
    const int ambos = gravaRegra({1, QStringLiteral("2102"), -1});
    TDBConnection &c = *DM->unConn;
    // The filter takes the id of the CFOP, so the typed code is looked up first.
    const std::optional<TCodigoRegra> cfop1102 = CfopPeloCodigo(c, QStringLiteral("1102"));
    ASSERT_TRUE(cfop1102.has_value());
    const QDate hoje = QDate::currentDate();
    // Builds a filter for user 1 from today on and lets muda change one thing, so that each case
    // differs from the base by a single condition.
    const auto filtro = [hoje](const std::function<void(TFiltroRegras &)> &muda) {
        TFiltroRegras f;
        f.usuario = 1;
        f.vigenciaInicial = hoje; // leaves out the default rules
        muda(f);
        return f;
    };
    // ids lists the rules expected, oldest first. The date cases sit on the border: a start of
    // today keeps both rules and tomorrow drops them; an end of 2099-12-31 keeps them and
    // 2099-12-30 drops them.
    const struct
    {
        const char *nome;
        TFiltroRegras filtro;
        QList<int> ids;
    } casos[] = {
        {"valid from today", filtro([](TFiltroRegras &) {}), {nove, ambos}},
        {"valid from tomorrow", filtro([&](TFiltroRegras &f) { f.vigenciaInicial = hoje.addDays(1); }), {}},
        {"valid until the end", filtro([](TFiltroRegras &f) { f.vigenciaFinal = QDate(2099, 12, 31); }), {nove, ambos}},
        {"ending before", filtro([](TFiltroRegras &f) { f.vigenciaFinal = QDate(2099, 12, 30); }), {}},
        {"origin CFOP", filtro([&](TFiltroRegras &f) { f.cfopOrigem = cfop1102->id; }), {nove}},
        {"not a contributor", filtro([](TFiltroRegras &f) { f.contribuinte = 9; }), {nove}},
        {"any recipient", filtro([](TFiltroRegras &f) { f.contribuinte = -1; }), {ambos}},
        {"contributor", filtro([](TFiltroRegras &f) { f.contribuinte = 1; }), {}},
        {"any tax type", filtro([](TFiltroRegras &f) { f.tipoTributo = -1; }), {nove, ambos}},
        {"taxed", filtro([](TFiltroRegras &f) { f.tipoTributo = 1; }), {}},
        {"the company", filtro([](TFiltroRegras &f) { f.empresa = 1; }), {nove, ambos}},
        {"another company", filtro([this](TFiltroRegras &f) { f.empresa = empresa2; }), {}},
        {"the operation", filtro([](TFiltroRegras &f) { f.operacao = opNFe; }), {nove, ambos}},
        {"another operation", filtro([](TFiltroRegras &f) { f.operacao = 999999; }), {}},
        {"a state", filtro([](TFiltroRegras &f) { f.uf = ufSP; }), {}},
        {"a user of no company", filtro([](TFiltroRegras &f) { f.usuario = 0; }), {}},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        TDBParams params;
        // The statement comes without an order, so the caller adds one. Ordering by id puts nove
        // before ambos, as they were saved, which the list comparison needs.
        const TDBResult r = c.exec(TextoBuscaRegras(k.filtro, params) + QStringLiteral(" ORDER BY r.id"), params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, k.ids);
    }
    TDBParams params;
    const TDBResult r =
        c.exec(TextoBuscaRegras(filtro([](TFiltroRegras &) {}), params) + QStringLiteral(" ORDER BY r.id"), params);
    // Row 0 is the rule of indicator 9 and row 1 the one of -1, which the texts read below depend
    // on.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.text(0, QStringLiteral("xIndIeDest")), QStringLiteral("Não Contribuinte"));
    EXPECT_EQ(r.text(1, QStringLiteral("xIndIeDest")), QStringLiteral("Ambos"));
    // The grid and the templates find the three texts under these names, letter case included.
    for (const char *nome : {"xIndIeDest", "xIndFinal", "Tipo_Tributo"})
        EXPECT_EQ(r.columns.value(r.column(QString::fromLatin1(nome))).name, QString::fromLatin1(nome));
    // The origin CFOP comes as the code, a hyphen and more text, so just the beginning is
    // compared; the output CFOP below comes as the bare code.
    EXPECT_TRUE(r.text(0, QStringLiteral("cfop_origem")).startsWith(QStringLiteral("1102-")));
    EXPECT_EQ(r.text(0, QStringLiteral("cfos_codigo")), QStringLiteral("5102"));
    EXPECT_EQ(r.integer(0, QStringLiteral("emp_codigo")), 1);
    EXPECT_EQ(r.integer(0, QStringLiteral("ope_codigo")), opNFe);
}

// Two rules of the same condition land on the destination's default rule of that condition: the last one wins,
// and what it leaves empty the destination keeps.
TEST_F(RegrasFiscaisTest, CopyOverwritesTheDestinationsDefaultRuleOfTheSameCondition)
{
    const int s1 = gravaRegra({1, QString(), -1, QStringLiteral("5102"), 102, QStringLiteral("TEXTO A")});
    // Same condition as s1 but without a text, so the copy of this one must leave the text that s1
    // brought.
    const int s2 = gravaRegra({1, QString(), 9, QStringLiteral("5102"), 400});
    const int regrasAntes =
        conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id_operacao_empresa = %1")
                  .arg(operacaoEmpresa(empresa2)));
    // The two default rules of the destination, one for its own state and one for the others. The
    // count must be the same after the copy, which shows that a rule was overwritten and none
    // added.
    ASSERT_EQ(regrasAntes, 2);
    destino(empresa2);
    EXPECT_EQ(w->edNovaEmpresa->text(), QStringLiteral("FILIAL MINAS"));
    // The order of selection is the order of copying, so s2 comes last.
    selecionaOrigem({s1, s2});
    TRespostaAutomatica resposta;
    w->btnCopiaRegras->click();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra WHERE id_operacao_empresa = %1")
                        .arg(operacaoEmpresa(empresa2))),
              regrasAntes);
    const TDBResult r = regraSemEstado(empresa2);
    ASSERT_EQ(r.rows.size(), 1);
    // Here to the last column the result is a blend: CFOP 5102 from the copies, CST 90 from the
    // destination, CSOSN 400 and indicator 9 from s2, and the text from s1.
    EXPECT_EQ(r.rows[0][0].toInt(), 5102);
    EXPECT_EQ(r.rows[0][1].toInt(), 90) << "the source names no CST: the destination keeps its own";
    EXPECT_EQ(r.rows[0][2].toInt(), 400);
    EXPECT_EQ(r.rows[0][3].toInt(), 9);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("TEXTO A"));
    EXPECT_EQ(r.rows[0][5].toDate(), QDate(2099, 12, 31));
    // The default rule had PIS 99; the 8 comes from the copied rules, which were saved with the
    // editor's default.
    EXPECT_EQ(r.rows[0][6].toInt(), 8);
    EXPECT_EQ(w->qrRegraDuplica->recordCount(),
              conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id = "
                                   "r.id_operacao_empresa WHERE oe.id_empresa = %1")
                        .arg(empresa2)))
        << "the destination list holds the destination company's rules";
}

TEST_F(RegrasFiscaisTest, StoppedCopyTakesBackTheRulesCopiedBeforeTheStop)
{
    const int s1 = gravaRegra({1, QString(), -1, QStringLiteral("5102"), 102, QStringLiteral("TEXTO A")});
    // The second rule to copy. Its origin CFOP 2102 leads it to the delivered row inserted below,
    // where the copy must stop.
    const int s3 = gravaRegra({1, QStringLiteral("2102"), -1, QStringLiteral("5102"), 102});
    // A rule delivered with the system in the destination, of the second rule's condition.
    admin->exec(QStringLiteral("INSERT INTO operacao_empresa_regra (id, id_operacao_empresa, id_cfop_origem, id_cfop, "
                               "ope_reg_icms_orig, id_icms_cst, bd) VALUES (9900, :oe, 2102, 5102, 0, 0, 0)"),
                {{QStringLiteral("oe"), operacaoEmpresa(empresa2)}});
    // Counted after the delivered row is in, so the figure must be the same at the end.
    const int regrasAntes = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra"));
    destino(empresa2);
    // s1 goes first and would succeed by itself. That gives the stop something to take back.
    selecionaOrigem({s1, s3});
    TRespostaAutomatica resposta;
    w->btnCopiaRegras->click();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"));
    const TDBResult r = regraSemEstado(empresa2);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 6102) << "the first rule's copy went back with the stop";
    EXPECT_TRUE(r.rows[0][4].isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra")), regrasAntes);
    // The stop has to close the transaction it opened; left open, it would take in the next work
    // done on this connection.
    EXPECT_FALSE(DM->unConn->inTransaction());
    // The destination list is still usable after the stop and holds the delivered rule with its
    // own CFOP.
    ASSERT_TRUE(w->qrRegraDuplica->locate(QStringLiteral("id"), 9900));
    EXPECT_EQ(w->qrRegraDuplica->fieldByName(QStringLiteral("id_cfop")).asInteger(), 5102);
}

TEST_F(RegrasFiscaisTest, CopyAsksForADestinationAndASelection)
{
    w->btnBuscarClick();
    TRespostaAutomatica resposta;
    // Neither a destination nor a selection is given yet, and just the first is complained about:
    // the destination is checked before the selection.
    w->btnCopiaRegras->click();
    destino(empresa2);
    w->btnCopiaRegras->click();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Seleciona uma empresa de destino antes."));
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Nenhum registro selecionado."));
    responde(QStringLiteral("0")); // the look-up cancelled: no destination
    w->btnNovaEmpresaClick();
    // A cancelled look-up must clear the company chosen before as well as its name, or a copy
    // could go to a company no longer shown.
    EXPECT_EQ(w->EmpresaNOVA, 0);
    EXPECT_TRUE(w->edNovaEmpresa->text().isEmpty());
}

// Leaving a condition field shows the description of its code; codes that name no row are told apart by table.
TEST_F(RegrasFiscaisTest, LeavingAConditionFieldLooksItsCodeUp)
{
    struct Caso
    {
        const char *nome;
        // A pointer to member names the field without needing a window, so the table can describe
        // fields and the loop applies them to w.
        TdfmRegrasFiscais::TCampoPesquisa TdfmRegrasFiscais::*campo;
        QString digitado, codigo, descricao;
    } casos[] = {
        {"estado existente", &TdfmRegrasFiscais::edUF, QStringLiteral("35"), QStringLiteral("35"),
         QStringLiteral("SÃO PAULO")},
        {"estado inexistente vira 0", &TdfmRegrasFiscais::edUF, QStringLiteral("99"), QStringLiteral("0"), QString()},
        {"grupo existente", &TdfmRegrasFiscais::edGrupoNCM, QStringLiteral("1"), QStringLiteral("1"),
         QStringLiteral("Animais vivos")},
        {"grupo inexistente fica, sem descrição", &TdfmRegrasFiscais::edGrupoNCM, QStringLiteral("98"),
         QStringLiteral("98"), QString()},
        {"subgrupo inexistente vira 0", &TdfmRegrasFiscais::edSubGrupoNCM, QStringLiteral("9999"), QStringLiteral("0"),
         QString()},
        {"CFOP de origem", &TdfmRegrasFiscais::edCfopOrigem, QStringLiteral("1102"), QStringLiteral("1102"),
         QStringLiteral("Compra para comercialização")},
    };
    // One new rule serves all the cases, since each one types over its own field and reads that
    // field alone.
    w->btnNovoClick();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TdfmRegrasFiscais::TCampoPesquisa &campo = (*w).*(c.campo);
        digita(campo, c.digitado);
        EXPECT_EQ(campo.codigo->text(), c.codigo);
        EXPECT_EQ(campo.descricao->text(), c.descricao);
    }
    // The NCM look-up needs the group and the subgroup first.
    digita(w->edGrupoNCM, QString());
    TRespostaAutomatica resposta;
    // At this point the group is empty and the subgroup is 0 from its own case above, so neither
    // is set and the look-up must refuse to open.
    w->edNCM.botao->click();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0],
              QStringLiteral("Grupo de NCM e Sub-Grupo de NCM são obrigatórios antes de pesquisar o NCM!"));
    // Delete clears a condition.
    digita(w->edUF, QStringLiteral("35"));
    // The key goes to the code field; the description and the stored id must be emptied along with
    // it, or the rule would be saved with a condition no longer on screen.
    QTest::keyClick(w->edUF.codigo, Qt::Key_Delete);
    EXPECT_TRUE(w->edUF.codigo->text().isEmpty());
    EXPECT_TRUE(w->edUF.descricao->text().isEmpty());
    EXPECT_EQ(w->UFADD, 0);
    w->btnFecharClick();
}

TEST_F(RegrasFiscaisTest, ProductConditionTakesTheChosenProductOverAReshapedLookUp)
{
    // The product's code is 900 while its id is given by the database. That lets the checks below
    // tell whether the window took the one for the other.
    const int produto = admin
                            ->exec(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, "
                                                  "pro_servico) VALUES ('900', 'HERBICIDA', 1, false) RETURNING id"))
                            .rows[0][0]
                            .toInt();
    w->btnNovoClick();
    // The product is picked by its id, and the window must still end up with the right id, code
    // and description.
    pesquisa.EscolheReordenado(QString::number(produto));
    {
        TRespostaAutomatica nenhuma;
        w->edProduto.botao->click();
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    // The id is what the rule keeps, while the user sees the code and the description.
    EXPECT_EQ(w->ProdutoADD, produto);
    EXPECT_EQ(w->edProduto.codigo->text(), QStringLiteral("900"));
    EXPECT_EQ(w->edProduto.descricao->text(), QStringLiteral("HERBICIDA"));
    w->btnFecharClick();
}

TEST_F(RegrasFiscaisTest, MenuItemOpensTheRegisteredWindow)
{
    RegistraJanelasGerenciaNfe();
    TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmRegrasFiscais"));
    ASSERT_NE(j, nullptr);
    // Created without a parent, so this pointer owns the window and destroys it at the end of the
    // test.
    std::unique_ptr<QWidget> aberta(j->cria(nullptr));
    // The class name is just a text in the register; the cast confirms that the window created
    // under it is of that class.
    EXPECT_NE(qobject_cast<TdfmRegrasFiscais *>(aberta.get()), nullptr);
}

// The rule reads apart from the window, over two rules saved through it that differ only in the contributor
// indicator: the key test reads -1 as any indicator, and a copy writes over the rule with the same indicators,
// else over the oldest of the condition.
TEST_F(RegrasFiscaisTest, KeyAndCopyDestinationReadsPickTheRuleTheIndicatorsName)
{
    const int contribuinte = gravaRegra({1, QStringLiteral("2102"), 1});
    const int naoContribuinte = gravaRegra({1, QStringLiteral("2102"), 9});
    // The fallback to the oldest rule is checked further down and assumes that the contributor's
    // rule has the lower id.
    ASSERT_LT(contribuinte, naoContribuinte);
    TDBConnection &c = *DM->unConn;
    const int oe = operacaoEmpresa(1);
    EXPECT_EQ(OperacaoEmpresa(c, 1, opNFe), oe);
    EXPECT_EQ(OperacaoEmpresa(c, 1, 999999), 0);
    // Company 1 was set to regime 1 and company 2 to regime 3 in SetUp; the second is the one that
    // counts as normal.
    EXPECT_FALSE(RegimeNormal(c, 1));
    EXPECT_TRUE(RegimeNormal(c, empresa2));

    // Reads a stored rule as a map from column name to value, so that a test can change one column
    // and ask again.
    const auto linha = [this](int id) {
        const TDBResult r = admin->exec(QStringLiteral("SELECT * FROM operacao_empresa_regra WHERE id = :id"),
                                        {{QStringLiteral("id"), id}});
        QMap<QString, QVariant> m;
        for (const auto &col : r.columns)
            m[col.name] = r.value(0, col.name);
        return m;
    };
    // Wraps a map as the column reader that both functions take. The map is captured by value, so
    // the reader does not depend on the caller's copy.
    const auto valor = [](const QMap<QString, QVariant> &m) {
        return TValorRegra([m](const QString &col) { return m.value(col); });
    };
    const QMap<QString, QVariant> um = linha(contribuinte);
    const QMap<QString, QVariant> nove = linha(naoContribuinte);
    ASSERT_EQ(um.value(QStringLiteral("ope_reg_indiedest")).toInt(), 1);

    EXPECT_EQ(DestinoDaCopia(c, oe, valor(um)), contribuinte);
    EXPECT_EQ(DestinoDaCopia(c, oe, valor(nove)), naoContribuinte);
    QMap<QString, QVariant> isento = um;
    // No stored rule has indicator 2. The copy still gets a destination from it, while the key
    // test below finds nothing: the same values, two different answers.
    isento[QStringLiteral("ope_reg_indiedest")] = 2;
    EXPECT_EQ(DestinoDaCopia(c, oe, valor(isento)), contribuinte) << "no rule of those indicators: the oldest";

    EXPECT_EQ(RegraDeMesmaChave(c, oe, false, valor(nove)), naoContribuinte);
    EXPECT_EQ(RegraDeMesmaChave(c, oe, false, valor(isento)), 0);
    QMap<QString, QVariant> qualquer = um;
    qualquer[QStringLiteral("ope_reg_indiedest")] = -1;
    // Both rules match -1 and no order between them is promised, so either id is accepted.
    const int achada = RegraDeMesmaChave(c, oe, false, valor(qualquer));
    EXPECT_TRUE(achada == contribuinte || achada == naoContribuinte) << achada;
    QMap<QString, QVariant> outroProduto = um;
    // The product belongs to the condition in both functions. With another product even the copy's
    // fallback finds no rule, and the answer is 0.
    outroProduto[QStringLiteral("id_produto")] = 999999;
    EXPECT_EQ(RegraDeMesmaChave(c, oe, false, valor(outroProduto)), 0);
    EXPECT_EQ(DestinoDaCopia(c, oe, valor(outroProduto)), 0);
}

// The condition look-ups: a state by its IBGE code, a CFOP by its code, and a typed code that is no code finds
// nothing, whatever it holds.
TEST_F(RegrasFiscaisTest, ConditionLookUpsFindOnlyTheRowOfTheCodeTyped)
{
    TDBConnection &c = *DM->unConn;
    EXPECT_EQ(DescricaoCondicao(c, TCondicaoRegra::Uf, ufSP), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(DescricaoCondicao(c, TCondicaoRegra::Uf, ufMG), QStringLiteral("MINAS GERAIS"));
    // An unknown state gives an empty description, not an error.
    EXPECT_EQ(DescricaoCondicao(c, TCondicaoRegra::Uf, 99), QString());
    const std::optional<TCodigoRegra> cfop = CfopPeloCodigo(c, QStringLiteral("5102"));
    ASSERT_TRUE(cfop.has_value());
    EXPECT_GT(cfop->id, 0);
    EXPECT_FALSE(cfop->descricao.isEmpty());
    // Everything typed must be compared as one code. Were it placed in the statement as it stands,
    // its second half would be true for any row and a CFOP would come back.
    EXPECT_FALSE(CfopPeloCodigo(c, QStringLiteral("5102' OR '1' = '1")).has_value());
    EXPECT_FALSE(ProdutoPeloCodigo(c, QStringLiteral("NAO EXISTE")).has_value());
    EXPECT_EQ(CodigoDoProduto(c, 999999), QString());
}

namespace
{
// Reads the wait panel while the search builds its statement.
class TRegrasVistas : public TdfmRegrasFiscais
{
public:
    // Texts of the wait panels that were visible, added at each search and not emptied by the
    // class, so a test clears the list before the search it wants to watch.
    QStringList paineis;

protected:
    // The search calls this while it is under way, the moment at which the panel should be on
    // screen. The base then builds the statement as usual, so watching does not alter the search.
    QString textoBusca(TDBParams &params) override
    {
        for (QLabel *l : findChildren<QLabel *>(QStringLiteral("pngAguarde")))
            if (l->isVisible())
                paineis << l->text();
        return TdfmRegrasFiscais::textoBusca(params);
    }
};
} // namespace

TEST_F(RegrasFiscaisTest, SearchShowsItsOwnWaitPanel)
{
    // The fixture's window is closed first, which leaves the watching one as the only rules window
    // in this test.
    w.reset();
    TRegrasVistas janela;
    janela.show();
    janela.paineis.clear(); // the search of the opening
    QTest::keyClick(&janela, Qt::Key_F10);
    // The equality asks for exactly one visible panel during the one search made by F10, with this
    // text.
    EXPECT_EQ(janela.paineis, QStringList{QStringLiteral("Aguarde... Buscando Dados...")});
    EXPECT_TRUE(janela.qrDados->active());
}
