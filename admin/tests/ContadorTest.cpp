// Accountant register: the shared register road on the installed schema.
#include "admin/uDadosContador.h"
#include "admin/unContador.h"
#include "core/uMensagem.h"
#include "testing/RespostaAutomatica.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "testing/TestDatabase.h"
#include "testing/DMTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

// Drives the accountant window as a clerk would and checks the outcome three ways: in its widgets,
// in the texts its dialogs would have shown, and in the table, read through a second connection.
// The fixture gives every test a recreated database with two accountants, a data module logged in
// as master and the window already open. Most tests then start an edition, change boxes, press
// save or cancel and look at what is left. TRespostaAutomatica answers the dialogs while it is in
// scope and collects their texts, so its lifetime decides which messages a check counts. The last
// test calls the search and name queries directly, on the same rows.
class ContadorTest : public ::testing::Test
{
protected:
    // The order matters. The program folder is pointed at this test's own directory before the
    // connection settings are written and the data module starts, and the rows are inserted before
    // the window opens, because the first listing is made on opening.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        RecreateTestDatabaseWithSchema();
        admin = TestConnection(QStringLiteral("verificacao"));
        GravaConexaoDeTeste(TestServer().password);
        // The start-up steps are state that outlives a test, so they are put back to their
        // defaults before a new data module runs its bootstrap.
        EtapasInicio() = TEtapasInicio();
        dm = std::make_unique<TDM>();
        dm->bootstrap();
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: every permission
        // Ids 9001 and 9002 are written by hand so that tests can name them. In name order ANA is
        // the first row and BRUNO the last, which the tests using first() and last() count on. No
        // CNPJ is given, so neither row can match a CNPJ search.
        admin->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc, con_email) VALUES "
                                   "(9001, 'ANA CONTADORA', '52998224725', 'CRC1', 'ana@x.com'), "
                                   "(9002, 'BRUNO CONTABIL', '11144477735', 'CRC2', 'b@x.com')"));
        w = std::make_unique<TdfmContador>();
        w->show();
    }
    // Leaves the window in edition with the boxes a save insists on filled in, so that a test can
    // spoil one of them and know what caused the refusal. The CPF is the one ANA already has: a
    // repeated CPF does not stop a save, while a repeated name does. The window must be out of
    // edition when this is called.
    void novo(const QString &nome)
    {
        w->btnNovoClick();
        ASSERT_TRUE(w->emEdicao());
        w->edContNome->setText(nome);
        w->edContCPF->setText(QStringLiteral("52998224725"));
        w->edContCRC->setText(QStringLiteral("CRC9"));
        w->edContEmail->setText(QStringLiteral("novo@x.com"));
    }
    // Reads the first column of the first row, so the query must return at least one row; a
    // count(*) does so even when nothing matches.
    int conta(const QString &sql) { return admin->exec(sql).rows[0][0].toInt(); }

    // Members are destroyed in reverse order: the window goes first, then the data module it works
    // on, then the checking connection, and the folder last.
    QTemporaryDir dir;
    std::unique_ptr<TDBConnection> admin;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdfmContador> w;
};

TEST_F(ContadorTest, OpensListingEveryAccountantByName)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Cadastro e Manutenção de Contador |:.."));
    ASSERT_EQ(w->qrDados->recordCount(), 2);
    EXPECT_EQ(w->modelo->data(w->modelo->index(0, 1)).toString(), QStringLiteral("ANA CONTADORA"));
    EXPECT_EQ(w->lblRegistro->text(), QStringLiteral(" Registro 1/2"));
    EXPECT_EQ(w->btnNovo->text(), QStringLiteral("&Novo (F2)"));
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("&Fechar"));
}

// "Campo:" lists the commented columns of the delivered schema, the name and the documents left out.
TEST_F(ContadorTest, CampoListsTheCommentedColumns)
{
    // Filled in step, so that the same position in both lists is the same entry of the combo box.
    // The loop starts at 1 because entry 0 is the blank one.
    QStringList descricoes, colunas;
    for (int i = 1; i < w->cbCampo->count(); ++i)
    {
        descricoes << w->cbCampo->itemText(i);
        colunas << w->cbCampo->itemData(i).toStringList().value(0);
    }
    EXPECT_EQ(w->cbCampo->itemText(0), QString());
    const QStringList esperadas{
        "Bairro do Endereço", "CEP do Endereço", "Cidade",    "Complemento do Endereço", "e-Mail", "Endereço",
        "Nome do Contato",    "Nº do Endereço",  "Nº do Fax", "Nº Telefone Fixo",        "País"};
    // Both lists are sorted before they are compared, so the test fixes which captions appear and
    // not their order in the box.
    QStringList ordenadas = descricoes;
    ordenadas.sort();
    QStringList esperadasOrdenadas = esperadas;
    esperadasOrdenadas.sort();
    EXPECT_EQ(ordenadas, esperadasOrdenadas);
    // Equal positions show that the caption belongs to that column. The comparison above is what
    // proves the caption is there, as indexOf gives -1 for anything absent.
    EXPECT_EQ(colunas.indexOf(QStringLiteral("id_cidade")), descricoes.indexOf(QStringLiteral("Cidade")));
    EXPECT_EQ(colunas.indexOf(QStringLiteral("con_contato")), descricoes.indexOf(QStringLiteral("Nome do Contato")));
}

TEST_F(ContadorTest, NewAccountantIsSavedWithAnIdFromItsSequence)
{
    novo(QStringLiteral("CARLA"));
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("&Cancelar"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    // A save that succeeds opens no dialog, so an empty list is the sign of success here.
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    const TDBResult r = admin->exec(QStringLiteral("SELECT id, bd FROM contador WHERE con_nome = 'CARLA'"));
    ASSERT_EQ(r.rows.size(), 1);
    // The last two digits of an id carry the database number: an id such as 107 leaves 7 when
    // divided by 100.
    EXPECT_EQ(r.rows[0][0].toInt() % 100, 7) << "ids end in the database number";
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("con_nome")).asString(), QStringLiteral("CARLA"));
}

TEST_F(ContadorTest, ASaveSaysWhatWasSavedWithItsNumberAndARefusalDoesNot)
{
    // A notice left by an earlier test would make the null check below fail. Once the object is
    // deleted, dfmAviso reads as null.
    delete dfmAviso.data();
    novo(QStringLiteral("ANA CONTADORA"));
    {
        // This answerer ends with the block, so the text of the refusal is not counted against the
        // second save.
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        ASSERT_FALSE(resposta.textos.isEmpty()) << "a duplicate name is refused";
    }
    EXPECT_TRUE(dfmAviso.isNull()) << "nothing saved, nothing announced";
    // The refused row is still in edition with its other boxes filled, so a new name is enough to
    // save it.
    w->edContNome->setText(QStringLiteral("ELISA"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const QString id =
        admin->exec(QStringLiteral("SELECT id FROM contador WHERE con_nome = 'ELISA'")).rows[0][0].toString();
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_TRUE(dfmAviso->isVisible());
    EXPECT_EQ(dfmAviso->lblMensagem->text(), QStringLiteral("Cadastro de Contador gravado: código %1.").arg(id));
}

TEST_F(ContadorTest, SavedRowOutsideTheFilterIsStillListed)
{
    // The filter leaves ANA alone. After the save the list holds ANA and DANIEL, 2 rows and not 3:
    // the saved row is added to the filtered list, and BRUNO stays out.
    w->edNome->setText(QStringLiteral("ana"));
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDados->recordCount(), 1);
    novo(QStringLiteral("DANIEL"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    EXPECT_EQ(w->qrDados->recordCount(), 2);
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("con_nome")).asString(), QStringLiteral("DANIEL"));
}

TEST_F(ContadorTest, DuplicateNameIsRefusedButAnUnchangedNameIsNotChecked)
{
    novo(QStringLiteral("ANA CONTADORA"));
    // One answerer serves the whole test. Its count of 1 after the second save therefore means
    // that saving ANA under her own name raised no new message.
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Já existe um Contador cadastrado com este Nome!"));
    EXPECT_TRUE(w->emEdicao());
    w->btnFecharClick(); // Esc cancels the edition, it does not close
    EXPECT_FALSE(w->emEdicao());
    EXPECT_TRUE(w->isVisible());

    w->qrDados->first();
    w->btnAlterarClick();
    w->edContCRC->setText(QStringLiteral("CRC1-NOVO"));
    w->btnSalvarClick();
    EXPECT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE con_crc = 'CRC1-NOVO'")), 1);
}

TEST_F(ContadorTest, RequiredFieldsAndCodesAreCheckedInOrder)
{
    // Each case spoils one box of a record that would otherwise be saved, and names the message
    // expected first. The city is looked at in two stages: "abc" is not a number at all, while
    // 999999999 is a number that no city has.
    struct Caso
    {
        const char *nome;
        std::function<void(TdfmContador *)> prepara;
        const char *mensagem;
    } casos[] = {
        {"cidade com letras", [](TdfmContador *c) { c->edContCidade->setText(QStringLiteral("abc")); },
         "Valor inválido para o campo Cidade!"},
        {"cidade inexistente", [](TdfmContador *c) { c->edContCidade->setText(QStringLiteral("999999999")); },
         "Nenhum registro de Cidade com o código informado foi encontrado!"},
        {"sem nome", [](TdfmContador *c) { c->edContNome->clear(); }, "É obrigatório informar o Nome do Contador!"},
        {"sem CRC", [](TdfmContador *c) { c->edContCRC->clear(); }, "É obrigatório informar o C.R.C. do Contador!"},
        {"sem e-mail", [](TdfmContador *c) { c->edContEmail->clear(); },
         "É obrigatório informar o e-Mail do Contador!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        novo(QStringLiteral("EDUARDO"));
        c.prepara(w.get());
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        ASSERT_FALSE(resposta.textos.isEmpty());
        EXPECT_EQ(resposta.textos[0], QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(w->emEdicao());
        // Cancels the refused row; without this the next call to novo would find the window still
        // in edition.
        w->btnFecharClick();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE con_nome = 'EDUARDO'")), 0);
}

TEST_F(ContadorTest, InvalidCpfKeepsThePreviousValue)
{
    // The window opens on its first row, so it is ANA's CPF that is edited and must come back.
    w->btnAlterarClick();
    TRespostaAutomatica resposta;
    w->edContCPF->setText(QStringLiteral("123.456.789-00"));
    // setText does not emit editingFinished, so the test emits it to set off the check that
    // leaving the box would cause.
    emit w->edContCPF->editingFinished();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("C.P.F. Inválido!"));
    // The box shows the kept number with its marks; the row holds its digits.
    EXPECT_EQ(w->edContCPF->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("con_cpf")).asString(), QStringLiteral("52998224725"));
}

TEST_F(ContadorTest, AccountantOfACompanyCannotBeDeletedAndIsRefusedBeforeTheQuestion)
{
    admin->exec(QStringLiteral("UPDATE empresa SET id_contador = 9001 WHERE id = (SELECT min(id) FROM empresa)"));
    // With no company in the schema the update touches no row and nothing refers to the
    // accountant, so there is no refusal to test.
    if (conta(QStringLiteral("SELECT count(*) FROM empresa WHERE id_contador = 9001")) == 0)
        GTEST_SKIP() << "the installed schema has no company";
    w->qrDados->first();
    // Every question would be answered yes, so a row that survives was refused by the program and
    // not by the answer. A single text shows that the question was never asked.
    TRespostaAutomatica resposta(mrYes);
    w->btnExcluirClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Não é possível excluir este Contador")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 9001")), 1);

    w->qrDados->last(); // not referenced: question, then deleted
    w->btnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 9002")), 0);
    EXPECT_EQ(resposta.textos.size(), 3); // question and "Pronto! Registro excluído com sucesso."
}

TEST_F(ContadorTest, FunctionKeysActFromAnyControl)
{
    QTest::keyClick(w->grdDados, Qt::Key_F2);
    EXPECT_TRUE(w->emEdicao());
    QTest::keyClick(w->edContNome, Qt::Key_F2); // a second new row is refused
    // The two listed rows plus one new row make 3; a second F2 that was obeyed would have made 4.
    EXPECT_EQ(w->qrDados->recordCount(), 3);
    QTest::keyClick(w->edContNome, Qt::Key_Escape);
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(w->qrDados->recordCount(), 2);
}

// While a row is in edition the clerk cannot leave the data page: a click on the other tab, its mnemonic and
// Ctrl+Tab leave the page where it is; out of edition they change it.
TEST_F(ContadorTest, TheSearchPageIsRefusedWhileARowIsInEdition)
{
    QTabBar *abas = w->pcCadastro->tabBar();
    // The first tab is the search page. The position is taken once and used for both clicks.
    const QPoint pesquisa = abas->tabRect(0).center();
    w->btnNovoClick();
    ASSERT_TRUE(w->emEdicao());
    ASSERT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
    QTest::mouseClick(abas, Qt::LeftButton, {}, pesquisa);
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados) << "click";
    QTest::keyClick(w->edContNome, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados) << "mnemonic";
    QTest::keyClick(w->pcCadastro, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados) << "Ctrl+Tab";
    QTest::keyClick(w->edContNome, Qt::Key_Escape);
    ASSERT_FALSE(w->emEdicao());
    // The same click at the same point now changes the page, which shows that the earlier one was
    // refused because of the edition and did not simply miss the tab.
    QTest::mouseClick(abas, Qt::LeftButton, {}, pesquisa);
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsPesquisa);
}

TEST_F(ContadorTest, LocateByAMiddleFragmentWithoutAccents)
{
    admin->exec(QStringLiteral("UPDATE contador SET con_nome = 'JOÃO CONTÁBIL' WHERE id = 9002"));
    // The name was changed through the other connection, so the list is read again before
    // locating. Going to the first row, ANA, makes sure localiza has to move to reach 9002.
    w->btnBuscarClick();
    w->qrDados->first();
    w->localiza(QStringLiteral("contabil"));
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("id")).asInteger(), 9002);
}

TEST_F(ContadorTest, ClosingWithARowInEditionAsksFirst)
{
    w->btnNovoClick();
    {
        // Answering no must leave the window open with the row still in edition, since the second
        // close below is expected to need an answer again.
        TRespostaAutomatica nao(mrNo);
        w->close();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(nao.textos.size(), 1);
        EXPECT_EQ(nao.textos[0],
                  QStringLiteral("Existe um registro em edição! Deseja cancelar a edição e fechar este formulário?"));
    }
    TRespostaAutomatica sim(mrYes);
    w->close();
    EXPECT_FALSE(w->isVisible());
}

// The boxes show the usual marks and the row keeps letters and digits only, as before the marks existed. The
// alphanumeric CNPJ is the Receita Federal's published example (12.ABC.345/01DE-35).
TEST_F(ContadorTest, MarkedNumbersAreShownWithTheirMasksAndSavedAsDigits)
{
    novo(QStringLiteral("CARLA MASCARAS"));
    // These boxes are found by object name, which is "ed_" followed by the column name.
    auto *cep = w->findChild<QLineEdit *>(QStringLiteral("ed_con_cep"));
    auto *fone = w->findChild<QLineEdit *>(QStringLiteral("ed_con_fone_fixo"));
    auto *fax = w->findChild<QLineEdit *>(QStringLiteral("ed_con_fax"));
    ASSERT_TRUE(cep && fone && fax);
    EXPECT_EQ(w->edContCPF->text(), QStringLiteral("529.982.247-25"));
    {
        TRespostaAutomatica resposta;
        w->edContCNPJ->setText(QStringLiteral("12abc34501de35")); // the mask takes letters in upper case
        emit w->edContCNPJ->editingFinished();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(w->edContCNPJ->text(), QStringLiteral("12.ABC.345/01DE-35"));
    // Letters have no place in the check digits.
    w->edContCNPJ->setText(QStringLiteral("12ABC34501DEXY"));
    // The last two places take digits only, so X and Y are dropped and the box stops after the
    // hyphen. The full number is put back next, because the row is saved later.
    EXPECT_EQ(w->edContCNPJ->text(), QStringLiteral("12.ABC.345/01DE-"));
    w->edContCNPJ->setText(QStringLiteral("12ABC34501DE35"));
    cep->setText(QStringLiteral("01310100"));
    EXPECT_EQ(cep->text(), QStringLiteral("01310-100"));
    // The number of digits decides the grouping: eleven give (11) 98765-4321, with five before the
    // hyphen, and ten give (11) 3333-4444, with four.
    fone->setText(QStringLiteral("11987654321"));
    emit fone->editingFinished();
    EXPECT_EQ(fone->text(), QStringLiteral("(11) 98765-4321"));
    fax->setText(QStringLiteral("1133334444"));
    emit fax->editingFinished();
    EXPECT_EQ(fax->text(), QStringLiteral("(11) 3333-4444"));

    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const TDBResult r = admin->exec(QStringLiteral("SELECT con_cpf, con_cnpj, con_cep, con_fone_fixo, con_fax FROM "
                                                   "contador WHERE con_nome = 'CARLA MASCARAS'"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("01310100"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("11987654321"));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("1133334444"));
    // Read back, the boxes show the marks again.
    EXPECT_EQ(w->edContCNPJ->text(), QStringLiteral("12.ABC.345/01DE-35"));
    EXPECT_EQ(fone->text(), QStringLiteral("(11) 98765-4321"));
}

// A look-up takes one row: the code, its button, then the name it stands for.
TEST_F(ContadorTest, LookUpBoxesTakeOneRow)
{
    w->resize(900, 700);
    w->pcCadastro->setCurrentWidget(w->tsDados);
    // Positions are compared below, so the page has to be the current one and the pending layout
    // events handled first; otherwise the boxes may not yet be where the user sees them.
    QCoreApplication::processEvents();
    for (QLineEdit *codigo : {w->edContCidade, w->edContPais})
    {
        SCOPED_TRACE(codigo->objectName().toStdString());
        auto *botao = w->findChild<QPushButton *>(QStringLiteral("btn_") + codigo->objectName());
        QLineEdit *nome = codigo == w->edContCidade ? w->edDescCidade : w->edDescPais;
        ASSERT_NE(botao, nullptr);
        // Centres are mapped to window coordinates, so they can be compared even if the widgets
        // have different parents. Up to 2 pixels of vertical difference still counts as the same
        // row.
        const auto centro = [](QWidget *x) { return x->mapTo(x->window(), x->rect().center()); };
        EXPECT_LE(qAbs(centro(codigo).y() - centro(botao).y()), 2);
        EXPECT_LE(qAbs(centro(codigo).y() - centro(nome).y()), 2);
        EXPECT_LT(centro(codigo).x(), centro(botao).x());
        EXPECT_LT(centro(botao).x(), centro(nome).x());
    }
}

// ANA CONTADORA (9001, CPF 52998224725, CRC1) and BRUNO CONTABIL (9002, CPF 11144477735, CRC2).
TEST_F(ContadorTest, SearchAndRepeatedNameReadWithoutTheWindow)
{
    // The filter's values stand in the order code, name, CRC, CPF, CNPJ, and those filled in must
    // all match: code 9001 with "bruno" finds nobody. " contab " finds BRUNO CONTABIL only if the
    // outer spaces are dropped, since no space follows CONTAB in his name. Text with quotes is
    // searched for as plain text and matches no CRC.
    const struct
    {
        const char *nome;
        TFiltroContador filtro;
        QList<int> ids;
    } casos[] = {
        {"nothing typed", {}, {9001, 9002}},
        {"code", {QStringLiteral("9002"), {}, {}, {}, {}}, {9002}},
        {"name anywhere", {{}, QStringLiteral(" contab "), {}, {}, {}}, {9002}},
        {"name with accent", {{}, QStringLiteral("ANÁ"), {}, {}, {}}, {9001}},
        {"crc", {{}, {}, QStringLiteral("RC1"), {}, {}}, {9001}},
        {"cpf", {{}, {}, {}, QStringLiteral("444777"), {}}, {9002}},
        {"cnpj none has", {{}, {}, {}, {}, QStringLiteral("1")}, {}},
        {"code and another name", {QStringLiteral("9001"), QStringLiteral("bruno"), {}, {}, {}}, {}},
        {"quote", {{}, {}, QStringLiteral("' OR ''='"), {}, {}}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // TextoBusca fills these along with the text it returns, so each case starts with an empty
        // set.
        TDBParams params;
        const TDBResult r = dm->unConn->exec(
            DadosContador::TextoBusca(c.filtro, params) + QStringLiteral(" AND ct.id >= 9001 ORDER BY ct.id"), params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, c.ids);
    }
    // The last argument is the id of the row being saved, which is left out of the search; 0
    // stands for a new row. ANA CONTADORA is therefore taken for a new row and for 9002, but free
    // for 9001. The trailing space in the call for 9002 does not make it a different name.
    EXPECT_TRUE(DadosContador::NomeRepetido(*dm->unConn, QStringLiteral("ANA CONTADORA"), 0));
    EXPECT_FALSE(DadosContador::NomeRepetido(*dm->unConn, QStringLiteral("CARLA"), 0));
    EXPECT_FALSE(DadosContador::NomeRepetido(*dm->unConn, QStringLiteral("ANA CONTADORA"), 9001)) << "its own";
    EXPECT_TRUE(DadosContador::NomeRepetido(*dm->unConn, QStringLiteral("ANA CONTADORA "), 9002));
    EXPECT_FALSE(DadosContador::NomeRepetido(*dm->unConn, QStringLiteral("CARLA"), 9002));
    EXPECT_FALSE(DadosContador::UsadoPorEmpresa(*dm->unConn, 9002));
}
