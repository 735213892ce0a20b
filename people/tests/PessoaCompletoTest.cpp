// Complete person register window, offscreen: caption, the save through the data module, a refusal kept in
// edition, the limit buttons, the person type's sheets, the natural-person look-ups, the sheets' permissions, the
// persons' list's Enter and double click and the seller's Delete.
#include "people/unDmPessoaCompleto.h"
#include "people/unPessoaCompleto.h"
#include "people/unPessoaExportarMovimento.h"
#include "people/unResumoFinanceiroPessoa.h"
#include "core/data/DBQuery.h"
#include "core/uMensagem.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// Works the complete person register through its handlers, signals and keys, and compares its
// controls with the rows stored. An edition runs from Novo or Alterar to Salvar or Fechar; the
// person's addresses, limits, animals and open balance follow the row qrDados stands on, so a test
// locates its person first. Seller links and new animals wait for the person's save, while limit
// and address buttons and the deletion of a stored animal write at once. Tests about rights change
// the rows of user 1 and open the window again. editaAnimal and editaEndereco are replaced by
// functions, so no modal editor opens.
class PessoaCompletoTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // Inserted before the window is built, so its person list and its seller combo are loaded
        // with these rows present. Both are sellers, and the blocked one shows that blocking alone
        // keeps a seller out of the combo.
        admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_vendedor, pes_bloqueado) VALUES "
                                   "(9101, 'VENDEDORA', true, false), (9102, 'BLOQUEADO', true, true)"));
        w = std::make_unique<TdfmPessoaCompleto>();
        w->show();
    }
    // Makes user 1 an ordinary one who may see every sheet and may or may not edit persons, and opens the window
    // again for that user.
    void usuarioComum(bool podeAlterar)
    {
        // The rights are deleted before they are inserted under fixed ids, so a test may call this
        // twice, once for each value. Only right 101 follows the parameter; the other four are
        // always granted.
        admin->execScript(
            QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1;"
                           "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (101, 181, 182, "
                           "153, 183);"
                           "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) VALUES "
                           "(990101, 1, 101, '%1'), (990181, 1, 181, 'TRUE'), (990182, 1, 182, 'TRUE'), "
                           "(990153, 1, 153, 'TRUE'), (990183, 1, 183, 'TRUE');")
                .arg(podeAlterar ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        // The new window is complete before the assignment destroys the old one, so for a moment
        // both exist.
        w = std::make_unique<TdfmPessoaCompleto>();
        w->show();
        // Opening the window may itself raise the alert. Reading it once here discards it, so the
        // next call reports only what the test does.
        alertaVisto();
    }
    // Whether the no-permission alert was shown since the last call.
    static bool alertaVisto()
    {
        const bool visto = dfmAlerta && dfmAlerta->isVisible();
        if (dfmAlerta)
            dfmAlerta->hide();
        return visto;
    }
    // Owned by the fixture and open from SetUp() on. Tests that build a window of their own reset
    // it first where two at once would disturb the result.
    std::unique_ptr<TdfmPessoaCompleto> w;
};

// A translation of the grids' titles beside the program: its first language names the list's columns; without
// the file the titles stay as built.
TEST_F(PessoaCompletoTest, TheGridTranslatorBesideTheProgramRetitlesTheColumns)
{
    const auto titulo = [](TdfmPessoaCompleto &j, int coluna) {
        return j.grdDados->model()->headerData(coluna, Qt::Horizontal).toString();
    };
    EXPECT_EQ(titulo(*w, 1), QStringLiteral("Razão Social"));
    const QString arquivo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TraduçãoDev.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three sections give different titles for the same columns. Only those of section 1 are
    // expected: Company from section 0 and Tax id from section 2 must not appear.
    f.write(QStringLiteral("; titles of the register\n[0]\nRazão Social=Company\n[1]\nRazão Social=Nome / Razão "
                           "Social\nCPF=C.P.F.\n[2]\nCPF=Tax id\n")
                .toUtf8());
    f.close();
    {
        // The fixture's window was built without the file, so it is dropped and another one is
        // built while the file exists.
        w.reset();
        TdfmPessoaCompleto traduzida;
        // The titles are taken while the window is built, so the file can go at once. Removing it
        // ahead of the checks keeps a failing one from leaving a translation behind for other
        // tests.
        QFile::remove(arquivo);
        EXPECT_EQ(titulo(traduzida, 1), QStringLiteral("Nome / Razão Social"));
        EXPECT_EQ(titulo(traduzida, 3), QStringLiteral("C.P.F."));
        EXPECT_EQ(titulo(traduzida, 2), QStringLiteral("Nome Fantasia")) << "a title the file does not name stays";
        EXPECT_EQ(traduzida.pcCadastro->currentIndex(), 0);
    }
    // Built after the removal, this window must be back to the built-in titles, so nothing of the
    // translation is remembered in the program.
    TdfmPessoaCompleto semArquivo;
    EXPECT_EQ(titulo(semArquivo, 3), QStringLiteral("CPF"));
}

// What a freshly opened register shows before any person is touched: the sellers that can be
// chosen and a due date for limits one year of 365 days ahead.
TEST_F(PessoaCompletoTest, CaptionAndSellersOffered)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Cadastro Completo e Manutenção de Pessoas |:.."));
    EXPECT_NE(w->cbVendedor->findData(9101), -1);
    EXPECT_EQ(w->cbVendedor->findData(9102), -1) << "a blocked seller is not offered";
    EXPECT_EQ(w->edVencimento->date(), QDate::currentDate().addDays(365));
}

// The seller is not a column of the person but a row of pessoa_vinculo, with the customer as
// holder and type 15100. The second half repeats the name to see that a refusal loses nothing
// typed.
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
    // After the save the list stands on the new person, so its id is read from there and not from
    // a separate query.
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
    // A refused save leaves the window in edition with the name still in its box, so the clerk can
    // correct it; the count below shows that nothing was written.
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(w->edPesNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = 'ANA'")), 1);
}

// The limit button needs a person already stored, because it writes its row at once and does not
// wait for the person's save.
TEST_F(PessoaCompletoTest, LimitIsAddedOnlyWhileAnExistingPersonIsEdited)
{
    w->qrDados->locate(QStringLiteral("id"), 9101);
    EXPECT_FALSE(w->btnPesLimIncluir->isEnabled());
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->btnPesLimIncluir->isEnabled());
    TRespostaAutomatica resposta;
    w->edValorLimite->setValue(300);
    // Yesterday is refused with a message and no row. With ten days ahead the message count stays
    // at 1, so the second attempt passed in silence.
    w->edVencimento->setDate(QDate::currentDate().addDays(-1));
    w->btnPesLimIncluirClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Data Inválida! Apenas datas futuras podem ser inseridas."));
    w->edVencimento->setDate(QDate::currentDate().addDays(10));
    w->btnPesLimIncluirClick();
    EXPECT_EQ(resposta.textos.size(), 1);
    ASSERT_EQ(w->qrLimites->recordCount(), 1);
    EXPECT_EQ(w->qrLimites->fieldByName(QStringLiteral("status")).asString(), QStringLiteral("Ativo"));
    // Deactivating keeps the limit in the list with another status instead of removing it.
    w->BitBtn6Click();
    EXPECT_EQ(w->qrLimites->fieldByName(QStringLiteral("status")).asString(), QStringLiteral("Desativado"));
    // Salvar was never pressed, yet the table already holds no active limit for the person: the
    // deactivation is written by its own button.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_limite WHERE id_pessoa = 9101 AND pes_lim_ativo")), 0);
}

// The limit typed for one person is not carried to the next record: a new person starts with none.
TEST_F(PessoaCompletoTest, ANewPersonDoesNotKeepTheLimitTypedForThePreviousOne)
{
    w->qrDados->locate(QStringLiteral("id"), 9101);
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    w->edValorLimite->setFocus();
    w->edValorLimite->selectAll();
    // Typed key by key, since setValue() would skip the reading of the Brazilian format, with a
    // dot for thousands and a comma for decimals. The selection made before lets the typing
    // replace the old value.
    QTest::keyClicks(w->edValorLimite, QStringLiteral("1.500,75"));
    // Makes the spin box turn the typed text into its value now, without waiting for it to lose
    // the focus.
    w->edValorLimite->interpretText();
    ASSERT_DOUBLE_EQ(w->edValorLimite->value(), 1500.75);
    w->btnFecharClick(); // cancels
    ASSERT_FALSE(w->emEdicao());
    w->btnNovoClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_EQ(w->edValorLimite->value(), 0.0);
    w->btnFecharClick();
}

// The key is sent to the grid itself, so it is the list's own handling of Enter that must start
// the edition, on the row already current.
TEST_F(PessoaCompletoTest, EnterOnThePersonsListEditsThePerson)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->grdDados, &enter);
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("id")).asInteger(), 9101);
}

// A double click shows the person's sheet without leaving it in edition, and the outcome must look
// the same with or without the right to edit. Only the alert differs between the two cases.
TEST_F(PessoaCompletoTest, DoubleClickOnThePersonsListShowsThePersonOutOfEdition)
{
    struct Caso
    {
        const char *nome;
        bool podeAlterar;
    };
    for (const Caso &c : {Caso{"edition allowed", true}, Caso{"edition refused", false}})
    {
        SCOPED_TRACE(c.nome);
        // Opens a new window with the right under test, so the person has to be located again in
        // it.
        usuarioComum(c.podeAlterar);
        ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
        // The record number serves as the model's row because both count from 0.
        const QModelIndex linha = w->modelo->index(w->qrDados->recNo(), 1);
        emit w->grdDados->doubleClicked(linha);
        EXPECT_EQ(alertaVisto(), !c.podeAlterar) << "the double click runs Alterar";
        EXPECT_FALSE(w->emEdicao()) << "and then Fechar, which cancels the edition";
        EXPECT_TRUE(w->isVisible()) << "a refused Alterar does not close the register";
        EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
        EXPECT_EQ(w->edPesNome->text(), QStringLiteral("VENDEDORA"));
        // The button carries this caption out of edition, so it confirms that the edition ended
        // and was not merely hidden.
        EXPECT_EQ(w->btnFechar->text(), QStringLiteral("&Fechar"));
    }
}

TEST_F(PessoaCompletoTest, DeleteOnTheSellerPutsTheLinkInEditionAndClearsIt)
{
    // A link stored beforehand, so that Delete has something to remove which did not come from the
    // window.
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9103, 'CLIENTE COM VENDEDOR', 'F');"
        "INSERT INTO pessoa_vinculo (id, id_pessoa_titular, id_pessoa_vinculo, id_ti_tipo_vinculo_pessoa) VALUES "
        "(99103, 9103, 9101, 15100);"));
    const QString vinculos =
        QStringLiteral("SELECT count(*) FROM pessoa_vinculo WHERE id_pessoa_titular = 9103 AND id_pessoa_vinculo = "
                       "9101 AND id_ti_tipo_vinculo_pessoa = 15100");
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Delete on the stored seller of person 9103, out of edition, by a user who may or may not edit persons.
    const auto apagaVendedorGuardado = [&](bool podeAlterar) {
        usuarioComum(podeAlterar);
        ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9103));
        w->pcCadastro->setCurrentWidget(w->tsDados);
        // Shows that the stored link was loaded into the combo; without it a cleared combo further
        // down would prove nothing.
        ASSERT_EQ(w->cbVendedor->currentData().toInt(), 9101);
        QApplication::sendEvent(w->cbVendedor, &apaga);
        EXPECT_EQ(alertaVisto(), !podeAlterar);
    };

    // Refused: nothing enters edition and the seller stays shown as stored.
    apagaVendedorGuardado(false);
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(w->cbVendedor->currentData().toInt(), 9101);

    // Allowed: Delete takes the person into edition and the save removes the link.
    apagaVendedorGuardado(true);
    ASSERT_TRUE(w->emEdicao());
    EXPECT_EQ(w->cbVendedor->currentData().toInt(), 0);
    EXPECT_EQ(conta(vinculos), 1) << "nothing is written before the save";
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    // Counts every link of the person, not just this seller's, so the save may not have replaced
    // the link by an empty one.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo WHERE id_pessoa_titular = 9103")), 0);

    // In edition: Delete only clears the seller chosen.
    w->btnAlterarClick();
    // The link is gone from the table by now, so the seller is chosen again by hand before Delete
    // clears it within the same edition.
    w->cbVendedor->setCurrentIndex(w->cbVendedor->findData(9101));
    QApplication::sendEvent(w->cbVendedor, &apaga);
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(w->cbVendedor->currentData().toInt(), 0);
}

// Both shortcuts take the person the list stands on. The merge window shows it directly, as its
// origin must be 9101.
TEST_F(PessoaCompletoTest, ShortcutsOpenTheSummaryAndTheMerge)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    w->ResumoFinanceiroClick();
    ASSERT_FALSE(dfmResumoFinanceiroPessoa.isNull());
    EXPECT_TRUE(dfmResumoFinanceiroPessoa->qrTotais->active());
    // The window is reached through a global pointer that outlives the test, so it is deleted here
    // and not left open for the next one.
    delete dfmResumoFinanceiroPessoa.data();
    w->ExportarMovimentoClick();
    ASSERT_FALSE(dfmPessoaExportarMovimento.isNull());
    EXPECT_EQ(dfmPessoaExportarMovimento->gOrigPES_ID, 9101);
    delete dfmPessoaExportarMovimento.data();
}

// An animal follows two different paths: a new one stays in the window's list until the person is
// saved, while deleting a stored one takes effect without any save.
TEST_F(PessoaCompletoTest, AnimalsAreWrittenWithThePersonAndDeletedAtOnce)
{
    // Subgroup 1 is delivered with the installation.
    admin->execScript(
        QStringLiteral("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (7, 1, 'SRD')"));
    // Stands in for the animal editor: it fills in the animal and returns true, as an editor
    // closed with OK would.
    w->editaAnimal = [](TAnimal &a, bool) {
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
    {
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id_pessoa = 9101 AND pes_pro_nome = "
                                   "'TOTO' AND id_propriedade = 7")),
              1);
    w->btnAlterarClick();
    // One animal and not two: the list is read again from the table after the save and does not
    // keep the copy added before it.
    ASSERT_EQ(w->animais.size(), 1);
    // The delete button acts on the grid's current row, so a row has to be made current first.
    w->grdAnimais->setCurrentCell(0, 0);
    {
        TRespostaAutomatica nao(mrNo);
        w->btnAnimalExcluirClick();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Excluir ?")});
    }
    // After No both the list and the table must still hold the animal. Removing it from the list
    // before asking would fail here.
    EXPECT_EQ(w->animais.size(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade")), 1);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnAnimalExcluirClick();
    }
    // The table is empty with the person still in edition, so cancelling afterwards would not
    // bring the animal back.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade")), 0);
}

// Follows the address buttons through new, change, deactivate and delete. The editor is replaced
// by a function that only notes which id it was given.
TEST_F(PessoaCompletoTest, AddressPanelOfAnEditedPerson)
{
    admin->exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) "
                               "VALUES (9111, 9101, 2001, 'RUA A'), (9112, 9101, 2001, 'RUA B')"));
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    ASSERT_EQ(w->qrEnderecos->recordCount(), 2);
    // Starts at -1 because 0 is a meaningful value here: it is the id the editor gets for a new
    // address.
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
    // The change button takes the address the list stands on, so the id noted must be the one
    // located here.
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
    // The remaining row is 9112, which was deactivated above: an inactive address stays in this
    // list, and only a deletion takes it out.
    EXPECT_EQ(w->qrEnderecos->recordCount(), 1);
}

// The delete right is asked before the question: a user without it is refused at once and is never asked to
// confirm; with it the question comes and "Sim" deletes. The buttons carry their hints.
TEST_F(PessoaCompletoTest, DeletingAnAddressChecksTheRightBeforeItsQuestion)
{
    admin->exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) "
                               "VALUES (9113, 9101, 2001, 'RUA C')"));
    // Right 4 is not among those usuarioComum() resets, so it is removed separately, before the
    // window is opened for that user.
    admin->exec(QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = 4"));
    usuarioComum(true);
    EXPECT_EQ(w->btnEnderecoNovo->toolTip(), QStringLiteral("Novo endereço"));
    EXPECT_EQ(w->btnEnderecoAlterar->toolTip(), QStringLiteral("Alterar o endereço selecionado"));
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    w->btnAlterarClick();
    ASSERT_TRUE(w->qrEnderecos->locate(QStringLiteral("id"), 9113));
    {
        // Ready to answer Yes, so if the question did come it would be recorded and the address
        // would really be deleted. Both checks after it would then fail.
        TRespostaAutomatica sim(mrYes);
        w->btnEnderecoExcluirClick();
        EXPECT_TRUE(sim.textos.isEmpty()) << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(alertaVisto()) << "the missing right is told";
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id = 9113")), 1);

    // Granted while the window is open, with no new window afterwards: the right has to be asked
    // at each click and not remembered from the opening.
    admin->exec(QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) VALUES "
                               "(990004, 1, 4, 'TRUE')"));
    ASSERT_TRUE(w->qrEnderecos->locate(QStringLiteral("id"), 9113));
    TRespostaAutomatica sim(mrYes);
    w->btnEnderecoExcluirClick();
    ASSERT_EQ(sim.textos.size(), 1);
    // Only the beginning is compared, as the question goes on with more text.
    EXPECT_TRUE(sim.textos[0].startsWith(QStringLiteral("Confirma a exclusão deste Registro de endereço")));
    EXPECT_FALSE(alertaVisto());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id = 9113")), 0);
}

// The person type decides which sheet, which document box and which captions are offered. It can
// be changed in edition alone, and a legal person's save must not leave a natural-person row
// behind.
TEST_F(PessoaCompletoTest, PersonTypeOffersItsSheetDocumentAndCaptions)
{
    w->btnNovoClick();
    ASSERT_TRUE(w->emEdicao());
    const int fisica = w->pcPessoa->indexOf(w->tsFisica), juridica = w->pcPessoa->indexOf(w->tsJuridica);
    // Finds the caption of a box through the label whose buddy it is, so the test does not need
    // the label's name. A box without such a label gives an empty text.
    const auto rotulo = [this](QWidget *campo) {
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    EXPECT_TRUE(w->rbFisica->isChecked()) << "a new person is a natural person";
    EXPECT_TRUE(w->pcPessoa->isTabVisible(fisica));
    EXPECT_FALSE(w->pcPessoa->isTabVisible(juridica));
    // isHidden() tells whether this box itself was hidden, whatever its parents do, so the check
    // does not depend on the sheet being the visible one.
    EXPECT_FALSE(w->edPesCPF->isHidden());
    EXPECT_TRUE(w->edPesCNPJ->isHidden());
    EXPECT_EQ(rotulo(w->edPesNome), QStringLiteral("Nome:"));
    EXPECT_EQ(w->edNacionalidade->text(), QStringLiteral("BRASILEIRA"));

    // A click and not a plain check, so the button behaves as under the clerk's mouse; the type
    // combo, the sheets and the captions all have to follow it.
    w->rbJuridica->click();
    EXPECT_EQ(w->cbTipo->currentData().toString(), QStringLiteral("J"));
    EXPECT_FALSE(w->pcPessoa->isTabVisible(fisica));
    EXPECT_TRUE(w->pcPessoa->isTabVisible(juridica));
    EXPECT_EQ(w->pcPessoa->currentWidget(), w->tsJuridica);
    EXPECT_TRUE(w->edPesCPF->isHidden());
    EXPECT_FALSE(w->edPesCNPJ->isHidden());
    EXPECT_EQ(rotulo(w->edPesNome), QStringLiteral("Razão Soc.:"));
    EXPECT_EQ(rotulo(w->edPesFantasia), QStringLiteral("Fantasia:"));

    TRespostaAutomatica resposta;
    w->edPesNome->setText(QStringLiteral("EMPRESA X"));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_tipo_pessoa FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("J"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_fisica WHERE id_pessoa = %1").arg(id)), 0)
        << "a legal person gets no natural-person row";
    // The register is out of edition after the save, so the click must be undone and the legal
    // person stay chosen.
    w->rbFisica->click();
    EXPECT_TRUE(w->rbJuridica->isChecked()) << "out of edition the type stays";
}

// Saves the look-ups and dates of a natural person, clears one of them and then leaves the person
// and returns. The columns are read with a query of their own, apart from what the window shows.
TEST_F(PessoaCompletoTest, NaturalPersonLookUpsAndDatesAreSavedAndShownAgain)
{
    w->btnNovoClick();
    w->edPesNome->setText(QStringLiteral("MARIA"));
    ASSERT_NE(w->cbEstadoCivil->findData(1002), -1) << "marital statuses come from lookup table 1";
    ASSERT_NE(w->cbProfissao->findData(4005), -1) << "professions come from lookup table 4";
    w->cbEstadoCivil->setCurrentIndex(w->cbEstadoCivil->findData(1002));
    w->cbProfissao->setCurrentIndex(w->cbProfissao->findData(4005));
    w->cbSexo->setCurrentIndex(w->cbSexo->findData(QStringLiteral("F")));
    w->dtNascimento->setDate(QDate(1980, 5, 17));
    // Typed in lower case on purpose, to tell this box from those that turn their text into
    // capitals.
    w->edCNH->setText(QStringLiteral("ab123"));
    w->edNaturalidade->setText(QStringLiteral("CAMPINAS"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT id_ti_estado_civil, id_ti_profissao, pes_fis_sexo, pes_fis_data_nascimento, "
                       "pes_fis_cnh, pes_fis_naturalidade, pes_fis_data_casamento FROM pessoa_fisica WHERE id_pessoa "
                       "= :p"),
        {{QStringLiteral("p"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 1002);
    EXPECT_EQ(r.rows[0][1].toInt(), 4005);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("F"));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(1980, 5, 17));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("ab123")) << "the licence is not turned to upper case";
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("CAMPINAS"));
    // The wedding date was never touched, so a blank date box must be stored as null and not as
    // some default date.
    EXPECT_TRUE(r.rows[0][6].isNull()) << "a date left blank is stored as none";

    w->btnAlterarClick();
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The combo gets the key directly. The count after the save also asks for the marital status
    // 1002, so clearing one look-up may not clear the other.
    QApplication::sendEvent(w->cbProfissao, &apaga);
    w->btnSalvarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_fisica WHERE id_pessoa = %1 AND id_ti_profissao IS "
                                   "NULL AND id_ti_estado_civil = 1002")
                        .arg(id)),
              1)
        << "Delete cleared the profession only";
    // Puts a profession back on the screen without saving it. Coming back to this person must show
    // the stored blank, index 0, so the value left here would give away a combo that is not loaded
    // again.
    w->cbProfissao->setCurrentIndex(w->cbProfissao->findData(4005));

    // Moving to another person and back forces the controls to be filled from the stored row
    // twice, first with an empty one.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    EXPECT_EQ(w->cbEstadoCivil->currentIndex(), 0) << "another person shows its own (empty) row";
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->cbEstadoCivil->currentData().toInt(), 1002);
    EXPECT_EQ(w->cbProfissao->currentIndex(), 0);
    EXPECT_EQ(w->dtNascimento->date(), QDate(1980, 5, 17));
    EXPECT_EQ(w->edCNH->text(), QStringLiteral("ab123"));
}

// Runs through each way in and out of edition: the list, Alterar, Cancelar and Novo. The text and
// date boxes are made read-only, while the combos, which have no such state, are disabled.
TEST_F(PessoaCompletoTest, NaturalPersonControlsAreEditedOnlyInEdition)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    w->pcCadastro->setCurrentWidget(w->tsDados);
    const auto editaveis = [this] {
        return !w->edNacionalidade->isReadOnly() && !w->edCNH->isReadOnly() && !w->dtNascimento->isReadOnly() &&
               w->cbEstadoCivil->isEnabled() && w->cbProfissao->isEnabled() && w->cbSexo->isEnabled();
    };
    // Not simply the opposite of the function above: it looks at other boxes too, the father's
    // name and the wedding date. A form that is only partly locked fails both.
    const auto travados = [this] {
        return w->edNacionalidade->isReadOnly() && w->edNomePai->isReadOnly() && w->dtCasamento->isReadOnly() &&
               !w->cbEstadoCivil->isEnabled() && !w->cbProfissao->isEnabled() && !w->cbSexo->isEnabled();
    };
    EXPECT_TRUE(travados()) << "out of edition";
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_TRUE(editaveis()) << "in edition";
    w->btnFecharClick();
    EXPECT_TRUE(travados()) << "after Cancelar";
    w->btnNovoClick();
    EXPECT_TRUE(editaveis()) << "a new person";
}

// Each sheet asks a right of its own, and a refusal shows differently: the legal-person sheet is
// disabled, while the limit sheet hides its panel and sends the user back.
TEST_F(PessoaCompletoTest, RefusedSheetPermissionsRestrictTheirSheets)
{
    // An ordinary user who may see natural persons and animals, not legal persons nor limits.
    admin->execScript(QStringLiteral(
        "UPDATE usuario SET usr_master = false WHERE id = 1;"
        "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (181, 182, 153, 183);"
        "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) VALUES (990181, 1, 181, "
        "'TRUE'), (990182, 1, 182, 'FALSE'), (990153, 1, 153, 'FALSE'), (990183, 1, 183, 'TRUE');"));
    // This window was opened while the user still had every right, so it is closed before the
    // restricted one is built.
    w.reset();
    const auto alertas = [] {
        const bool visto = dfmAlerta && dfmAlerta->isVisible();
        if (dfmAlerta)
            dfmAlerta->hide();
        return visto;
    };
    // Clears an alert that might still be showing, so that the one seen below comes from opening
    // the restricted window.
    alertas();
    TdfmPessoaCompleto janela;
    janela.show();
    EXPECT_TRUE(alertas()) << "a refusal shows the no-permission alert";
    EXPECT_TRUE(janela.tsFisica->isEnabled());
    EXPECT_FALSE(janela.tsJuridica->isEnabled());
    // isVisibleTo() tells whether the panel would show if its sheet did. Plain visibility would be
    // false for any sheet that is not the current one and so would say nothing about the right.
    EXPECT_FALSE(janela.pnlLimite->isVisibleTo(janela.tsLimite));
    EXPECT_TRUE(janela.pnlAnimais->isVisibleTo(janela.tsAnimais));

    ASSERT_TRUE(janela.qrDados->locate(QStringLiteral("id"), 9101));
    // Changing the tab by code emits the same signal as a click, so the right is asked again; the
    // refusal brings back the natural-person sheet.
    janela.pcPessoa->setCurrentWidget(janela.tsLimite);
    EXPECT_TRUE(alertas()) << "the limit sheet asks again when chosen";
    EXPECT_EQ(janela.pcPessoa->currentWidget(), janela.tsFisica);

    // The right changes in the table only. Choosing the sheet again in the same window must read
    // the new value, stay on the sheet and show the panel hidden before.
    admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = 'TRUE' WHERE id = 990153"));
    janela.pcPessoa->setCurrentWidget(janela.tsLimite);
    EXPECT_FALSE(alertas());
    EXPECT_EQ(janela.pcPessoa->currentWidget(), janela.tsLimite);
    EXPECT_TRUE(janela.pnlLimite->isVisibleTo(janela.tsLimite));
}

// The open balance is read again at every change of the inner tab, whichever tab is chosen: a receivable added
// while the person is shown appears when the clerk moves to another tab.
TEST_F(PessoaCompletoTest, EveryInnerTabChangeReadsTheOpenBalanceAgain)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    EXPECT_EQ(w->cxCalcEdit1->text(), QStringLiteral("0,00"));
    // Inserted straight into the table, so the window has no notice of it and only a new reading
    // can bring the 100 into the balance.
    admin->exec(QStringLiteral("INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor) VALUES "
                               "(1, 1, 9101, 101, 100)"));
    w->pcPessoa->setCurrentWidget(w->tsAnimais);
    EXPECT_EQ(w->cxCalcEdit1->text(), QStringLiteral("100,00"));
    admin->exec(QStringLiteral("UPDATE receber SET rec_valor = 40 WHERE id = 1"));
    // The second change goes to a different sheet with the value lowered to 40, so neither one
    // particular tab nor a single reading would be enough.
    w->pcPessoa->setCurrentWidget(w->tsLimite);
    EXPECT_EQ(w->cxCalcEdit1->text(), QStringLiteral("40,00"));
}

// Compares the address grid column by column, then checks that the phones and e-mails follow the
// current address and that the three grids fit on a small screen.
TEST_F(PessoaCompletoTest, AddressListShowsEveryColumnAndTheCurrentAddressesPhonesAndEmails)
{
    // Two addresses through the data module's own save, the first with the work columns the editor writes.
    TEnderecoPessoa fazenda;
    fazenda.idPessoa = 9101;
    fazenda.idTipo = 2002;
    fazenda.endereco = QStringLiteral("ESTRADA VELHA");
    fazenda.numero = QStringLiteral("KM 12");
    fazenda.bairro = QStringLiteral("ZONA RURAL");
    // Typed with punctuation, while the grid is expected to show 01001000.
    fazenda.cep = QStringLiteral("01.001-000");
    fazenda.idCidade = 3550308;
    fazenda.complemento = QStringLiteral("PORTEIRA AZUL");
    fazenda.referencia = QStringLiteral("PERTO DA IGREJA");
    fazenda.fazendaNome = QStringLiteral("FAZENDA BOA VISTA");
    fazenda.fazendaIE = QStringLiteral("110042490114");
    // The grid shows this number as a word: 1 becomes Contribuinte here, and the 2 of the second
    // address becomes Isento.
    fazenda.indicadorIE = 1;
    QVector<TEmail> emails{{0, 8001, QStringLiteral("nfe@boavista.com"), QStringLiteral("ANA"), true}};
    QVector<TTelefone> telefones{{0, 9003, QStringLiteral("11"), QStringLiteral("99999-0000"), QStringLiteral("12"),
                                  QStringLiteral("JOSE"), true}};
    // The work columns travel in a structure of their own, passed by pointer; the second address
    // is saved without one. The amount 4321.5 must appear as 4.321,50.
    const TClienteRapido::Trabalho trabalho{QStringLiteral("COOPERATIVA"),
                                            QStringLiteral("GERENTE"),
                                            QStringLiteral("VENDAS"),
                                            QDate(2020, 3, 2),
                                            QDate(2023, 1, 31),
                                            Currency::fromText("4321.5")};
    // An empty message means that the save was accepted; with the address refused, the rest of the
    // test would have nothing to show.
    ASSERT_TRUE(pessoas->GravaEndereco(fazenda, emails, telefones, &trabalho).mensagem.isEmpty());
    TEnderecoPessoa cobranca;
    cobranca.idPessoa = 9101;
    cobranca.idTipo = 2003;
    cobranca.endereco = QStringLiteral("RUA DAS CONTAS");
    cobranca.indicadorIE = 2;
    QVector<TEmail> emailsCobranca{{0, 8001, QStringLiteral("contas@boavista.com"), QString(), false}};
    QVector<TTelefone> semTelefone;
    ASSERT_TRUE(pessoas->GravaEndereco(cobranca, emailsCobranca, semTelefone).mensagem.isEmpty());
    // Uses the id that the save filled in. The call switches the active state, so the address just
    // created as active becomes inactive and gets its colour in the grid.
    pessoas->AlternaEndereco(cobranca.id);

    w->resize(1366, 768);
    // The addresses were written behind the window's back, so the list is searched again before
    // the person is located.
    w->btnBuscarClick();
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9101));
    const QAbstractItemModel *m = w->grdEnderecos->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList titulos, linha;
    // Titles and cells are collected through the model in the same order, so a moved column breaks
    // both comparisons and not just the titles.
    for (int c = 0; c < m->columnCount(); ++c)
    {
        titulos << m->headerData(c, Qt::Horizontal).toString();
        linha << m->index(0, c).data().toString();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo de Endereço"), QStringLiteral("Descrição do Endereço"),
                                    QStringLiteral("Nº End."), QStringLiteral("Bairro"), QStringLiteral("CEP"),
                                    QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Complemento"),
                                    QStringLiteral("Ponto de Referência"), QStringLiteral("Nome da Fazenda"),
                                    QStringLiteral("Ins. Est. da Fazenda"), QStringLiteral("Indicador IE"),
                                    QStringLiteral("Local de Trabalho"), QStringLiteral("Data de Admissão"),
                                    QStringLiteral("Data de Demissão"), QStringLiteral("Renda"),
                                    QStringLiteral("Cargo"), QStringLiteral("Setor")}));
    EXPECT_EQ(linha,
              (QStringList{QStringLiteral("FAZENDA"), QStringLiteral("ESTRADA VELHA"), QStringLiteral("KM 12"),
                           QStringLiteral("ZONA RURAL"), QStringLiteral("01001000"), QStringLiteral("São Paulo"),
                           QStringLiteral("SP"), QStringLiteral("PORTEIRA AZUL"), QStringLiteral("PERTO DA IGREJA"),
                           QStringLiteral("FAZENDA BOA VISTA"), QStringLiteral("110042490114"),
                           QStringLiteral("Contribuinte"), QStringLiteral("COOPERATIVA"), QStringLiteral("02/03/2020"),
                           QStringLiteral("31/01/2023"), QStringLiteral("4.321,50"), QStringLiteral("GERENTE"),
                           QStringLiteral("VENDAS")}));
    EXPECT_EQ(m->index(1, 11).data().toString(), QStringLiteral("Isento"));
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid()) << "an active address is drawn as any row";
    // The second row is the deactivated address. It stays listed and is told apart by its
    // background alone.
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(254, 107, 107));

    const auto textos = [](const QTableView *g, int linha) {
        QStringList t;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            t << g->model()->index(linha, c).data().toString();
        return t;
    };
    ASSERT_EQ(w->grdTelefones->model()->rowCount(), 1);
    EXPECT_EQ(textos(w->grdTelefones, 0),
              (QStringList{QStringLiteral("Sim"), QStringLiteral("CELULAR"), QStringLiteral("11"),
                           QStringLiteral("99999-0000"), QStringLiteral("12"), QStringLiteral("JOSE")}));
    ASSERT_EQ(w->grdEmails->model()->rowCount(), 1);
    EXPECT_EQ(textos(w->grdEmails, 0), (QStringList{QStringLiteral("Sim"), QStringLiteral("FINANCEIRO"),
                                                    QStringLiteral("nfe@boavista.com"), QStringLiteral("ANA")}));

    // Moving to the second address shows its own phones and e-mails.
    w->grdEnderecos->setFocus();
    // Selecting the row has to move the address query too, since the phone and e-mail grids are
    // filled for its current record.
    w->grdEnderecos->selectRow(1);
    // This address was saved without phones, so a grid still showing the first address's phone
    // would be caught.
    EXPECT_EQ(w->grdTelefones->model()->rowCount(), 0);
    ASSERT_EQ(w->grdEmails->model()->rowCount(), 1);
    // value() returns an empty text when the column does not exist, so a grid with fewer columns
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(textos(w->grdEmails, 0).value(2), QStringLiteral("contas@boavista.com"));
    EXPECT_EQ(textos(w->grdEmails, 0).value(0), QStringLiteral("Não"));
    w->grdEnderecos->selectRow(0);
    EXPECT_EQ(w->grdTelefones->model()->rowCount(), 1);

    // On a 1366x768 screen the three grids lie inside the register with room for their rows.
    w->pcCadastro->setCurrentWidget(w->tsDados);
    QApplication::processEvents();
    for (const QTableView *g : {w->grdEnderecos, w->grdTelefones, w->grdEmails})
    {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_TRUE(g->isVisible());
        // The grid's corner is translated to the window's coordinates, so the whole grid, not just
        // its origin, must lie inside the register.
        EXPECT_TRUE(w->rect().contains(QRect(g->mapTo(w.get(), QPoint(0, 0)), g->size())));
        // Asks for the height of at least three rows: with a row height of 30 the grid must be 90
        // high or more.
        EXPECT_GE(g->height(), 3 * g->verticalHeader()->defaultSectionSize());
    }
}
