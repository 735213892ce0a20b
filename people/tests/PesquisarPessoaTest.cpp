// Person search and quick customer insert dialogs, offscreen: what the sales and schedule callers read after OK.
#include "people/unDmPessoaCompleto.h"
#include "people/unEndereco.h"
#include "people/unPesquisarPessoa.h"

#include "core/data/DatasetModel.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>
#include <QTest>

// Types into the person search and quick customer insert dialogs without a user, against a real
// database, and compares labels, result fields and stored rows. A search is set in edPesquisar and
// run by calling pesquisa() directly, so no test waits for the typing timer; rows are then read
// from qrPesquisa, and CodigoPessoa, CodigoEndereco and pes_nome after seleciona(). A quick insert
// passes through edCPFCNPJExit() first, which checks the number and loads a known customer, and
// btnOkClick() last, which writes. Where a message may appear, a TRespostaAutomatica is built
// beforehand and gathers the texts in the order they came.
class PesquisarPessoaTest : public TTestePessoas
{
protected:
    // The address type 2001 and the phone type 9003 are used by the script but not inserted by it,
    // so both must already exist when it runs; preparaPessoas() therefore stays ahead of it.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // ZULEICA gets two active addresses with both phones on the second, so one person yields
        // two rows and the current row decides which phones show. ZULMIRA also has an active
        // address, which leaves pes_bloqueado as the one reason for her absence.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome, pes_bloqueado) VALUES (9201, 'ZULEICA', false), (9202, 'ZULMIRA', "
            "true);"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo) VALUES "
            "(9211, 9201, 2001, 'RUA UM', true), (9212, 9201, 2001, 'RUA DOIS', true), (9221, 9202, 2001, 'RUA X', "
            "true);"
            "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_telefone) VALUES "
            "(9231, 9212, 9003, '99999-1111'), (9232, 9212, 9003, '99999-2222');"));
    }
};

// Follows the path of a caller: type, search, move to a row, select, then read the three result
// fields. The ids must come from the row moved to, not from the first one found.
TEST_F(PesquisarPessoaTest, ChosenRowGivesPersonAddressAndName)
{
    TdfmPesquisarPessoa w;
    EXPECT_EQ(w.chave(), QStringLiteral("pes_nome"));
    EXPECT_EQ(w.lblRegistro->text(), QStringLiteral("Registro 0 de 0"));
    w.edPesquisar->setText(QStringLiteral("zul"));
    EXPECT_TRUE(w.tmPesquisa.isActive()) << "the search waits for the typing to stop";
    // Called directly instead of letting tmPesquisa run out, so the rows are there on the next
    // line. The lower-case text has to match names stored in upper case.
    w.pesquisa();
    // The two rows are addresses 9211 and 9212 of the same person; ZULMIRA would have made them
    // three.
    ASSERT_EQ(w.qrPesquisa->recordCount(), 2) << "the blocked person is left out";
    EXPECT_EQ(w.lblRegistro->text(), QStringLiteral("Registro 1 de 2"));
    // Moves from address 9211 to 9212, the one with phones. The test relies on the two addresses
    // being listed in that order.
    w.qrPesquisa->next();
    EXPECT_EQ(w.lblCelular->text(), QStringLiteral("99999-1111/99999-2222"));
    w.seleciona();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.CodigoPessoa, 9201);
    EXPECT_EQ(w.CodigoEndereco, 9212);
    EXPECT_EQ(w.pes_nome, QStringLiteral("ZULEICA"));
}

// The keys are chosen by column position: 0 gives the code and 7 the phone. The second half checks
// that selecting on an empty result neither accepts the dialog nor fills the person.
TEST_F(PesquisarPessoaTest, TitleClickChoosesTheKeyAndNothingFoundSelectsNothing)
{
    TdfmPesquisarPessoa w;
    w.escolheChave(0);
    EXPECT_EQ(w.chave(), QStringLiteral("pes_codigo"));
    w.escolheChave(7);
    EXPECT_EQ(w.chave(), QStringLiteral("telefone"));
    // The text is only the end of phone 9232, which belongs to address 9212. Address 9211 is
    // listed too, so the phone finds the person and not just the address that holds it.
    w.edPesquisar->setText(QStringLiteral("2222"));
    w.pesquisa();
    EXPECT_EQ(w.qrPesquisa->recordCount(), 2); // both active addresses of the person with that phone
    w.edPesquisar->setText(QStringLiteral("nada disso"));
    w.pesquisa();
    // With no current row the dialog stays open and CodigoPessoa keeps 0, the value a caller can
    // take as nobody chosen.
    w.seleciona();
    EXPECT_EQ(w.CodigoPessoa, 0);
    EXPECT_NE(w.result(), QDialog::Accepted);
}

// The column of the search key is painted light yellow with black text, and follows a click on another title; the
// code column searches by "pes_codigo", not its field's name, so it is never painted.
TEST_F(PesquisarPessoaTest, TheSearchKeyColumnIsPaintedLightYellow)
{
    TdfmPesquisarPessoa w;
    // The window is shown so that the header has its sections laid out before the clicks below
    // compute positions from them.
    w.show();
    w.edPesquisar->setText(QStringLiteral("zul"));
    w.pesquisa();
    // An assertion and not an expectation, because the helper below reads the second row, which
    // must exist.
    ASSERT_EQ(w.qrPesquisa->recordCount(), 2);
    const QColor amarelo(255, 229, 127);
    // Returns the columns painted as the search key, read from row 1. A cell without a background
    // gives an invalid colour, which differs from the yellow and is skipped, so an unpainted grid
    // returns an empty list.
    const auto pintadas = [&] {
        QVector<int> colunas;
        for (int c = 0; c < w.modelo->columnCount(); ++c)
        {
            const QModelIndex i = w.modelo->index(1, c);
            if (w.modelo->data(i, Qt::BackgroundRole).value<QColor>() == amarelo)
            {
                EXPECT_EQ(w.modelo->data(i, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
                colunas << c;
            }
        }
        return colunas;
    };
    EXPECT_EQ(pintadas(), QVector<int>{1}) << "the name, the key the dialog starts with";
    QHeaderView *titulos = w.grdPesquisa->horizontalHeader();
    // Sends a real click to the middle of a title, so the header's own signal does the work. A
    // section that begins at 100 and is 80 wide is clicked at x = 140.
    const auto clica = [&](int coluna) {
        QTest::mouseClick(
            titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2));
    };
    clica(2);
    EXPECT_EQ(w.chave(), QStringLiteral("pes_fantasia"));
    EXPECT_EQ(pintadas(), QVector<int>{2});
    clica(0);
    EXPECT_EQ(w.chave(), QStringLiteral("pes_codigo"));
    EXPECT_TRUE(pintadas().isEmpty());
    // The selection colours come from the grid's palette and not from the model, so they hold
    // whichever column is painted, or none.
    EXPECT_EQ(w.grdPesquisa->palette().color(QPalette::Highlight), QColor(0, 0, 128));
    EXPECT_EQ(w.grdPesquisa->palette().color(QPalette::HighlightedText), QColor(Qt::white));
}

// The detail panel shows the current row's whole address: the one typed in the address editor.
TEST_F(PesquisarPessoaTest, TheDetailPanelShowsTheCurrentRowsAddress)
{
    // The person is inserted without an address; the one searched for below exists only if the
    // editor's save writes it.
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9301, 'XAVANTE', 'J')"));
    TdfmEndereco editor(9301, QStringLiteral("J"));
    editor.cbTipo->setCurrentIndex(editor.cbTipo->findData(2001));
    editor.edEndereco->setText(QStringLiteral("ESTRADA VELHA"));
    editor.edNumero->setText(QStringLiteral("KM 12"));
    editor.edBairro->setText(QStringLiteral("ZONA RURAL"));
    editor.edComplemento->setText(QStringLiteral("PORTEIRA AZUL"));
    // Typed with its dot and dash, while the panel is expected to show the eight digits alone.
    editor.edCEP->setText(QStringLiteral("78.000-000"));
    editor.cbCidade->setCurrentIndex(editor.cbCidade->findData(3550308));
    editor.edFazenda->setText(QStringLiteral("BOA VISTA"));
    editor.edFazendaIE->setText(QStringLiteral("1234567"));
    // Built before the save so that a refusal would be caught and its text printed by the
    // assertion below.
    TRespostaAutomatica resposta;
    editor.btnSalvarClick();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();

    TdfmPesquisarPessoa w;
    w.edPesquisar->setText(QStringLiteral("xavante"));
    w.pesquisa();
    ASSERT_EQ(w.qrPesquisa->recordCount(), 1);
    // Pairs each label with the text it must show. The complement typed in the editor is expected
    // in lblReferencia, and the city and its state both follow from the id 3550308.
    const QPair<QLabel *, const char *> esperados[] = {{w.lblLogradouro, "ESTRADA VELHA"},
                                                       {w.lblNumero, "KM 12"},
                                                       {w.lblBairro, "ZONA RURAL"},
                                                       {w.lblReferencia, "PORTEIRA AZUL"},
                                                       {w.lblCEP, "78000000"},
                                                       {w.lblCidade, "São Paulo"},
                                                       {w.lblUF, "SP"},
                                                       {w.lblFazenda, "BOA VISTA"},
                                                       {w.lblFazendaIE, "1234567"}};
    // The texts are plain char pointers, so they are read as UTF-8; otherwise the accent in the
    // city's name would not compare equal.
    for (const auto &[rotulo, texto] : esperados)
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto));
    // The same window now finds nothing. Each label must be emptied, or the address of the
    // previous person would stay beside an empty list.
    w.edPesquisar->setText(QStringLiteral("ninguem"));
    w.pesquisa();
    for (const auto &[rotulo, texto] : esperados)
        EXPECT_TRUE(rotulo->text().isEmpty()) << texto;
}

// Goes through a wrong number, a corrected one, the save and then a second dialog that meets the
// same customer. The message count stays at 1 from the first refusal on, which shows that no later
// step complained.
TEST_F(PesquisarPessoaTest, QuickInsertReturnsTheRowsWrittenAndRefusesAWrongCpf)
{
    TdfmIncluirCliente w;
    TRespostaAutomatica resposta;
    // The check digits of 529982247 are 2 and 5: the weighted sums are 295 and 347, and each times
    // ten leaves 2 and 5 when divided by eleven. Ending in 26 therefore fails on the last digit
    // alone.
    w.edCPFCNPJ->setText(QStringLiteral("529.982.247-26"));
    EXPECT_FALSE(w.edCPFCNPJExit());
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("C.P.F. Inválido!"));
    w.edCPFCNPJ->setText(QStringLiteral("529.982.247-25"));
    ASSERT_TRUE(w.edCPFCNPJExit());
    w.edNome->setText(QStringLiteral("VALTER"));
    w.edIE->setText(QStringLiteral("ISENTO"));
    // setText() does not emit editingFinished, so the signal is sent by hand; the indicator
    // checked after the save depends on it.
    emit w.edIE->editingFinished();
    w.edFixo->setText(QStringLiteral("3333-4444"));
    w.edCEP->setText(QStringLiteral("78000-000"));
    w.cbCidade->setCurrentIndex(w.cbCidade->findData(3550308));
    w.btnOkClick();
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_GT(w.id_pessoa, 0);
    // Joins the person and the indicator so that one comparison covers both: for person 12 the
    // text must be 12/1.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa || '/' || pes_end_indicador_ie FROM pessoa_endereco WHERE id = %1")
                        .arg(w.id_pessoa_endereco)),
              QStringLiteral("%1/1").arg(w.id_pessoa));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_cep FROM pessoa_endereco WHERE id = %1").arg(w.id_pessoa_endereco)),
              QStringLiteral("78000000"))
        << "the mask's literal is not stored";

    // The number is typed without punctuation this time, so the customer has to be recognised by
    // its digits. The postal code, stored as 78000000, comes back with the dash of the mask.
    TdfmIncluirCliente outra;
    outra.edCPFCNPJ->setText(QStringLiteral("52998224725"));
    ASSERT_TRUE(outra.edCPFCNPJExit());
    EXPECT_EQ(outra.edNome->text(), QStringLiteral("VALTER")) << "a known CPF loads its customer";
    EXPECT_EQ(outra.edFixo->text(), QStringLiteral("3333-4444"));
    EXPECT_EQ(outra.edCEP->text(), QStringLiteral("78000-000"));
    EXPECT_EQ(outra.cbCidade->currentData().toInt(), 3550308) << "with the city of its address";
}

// An address exempt from the state registration ("ISENTO") keeps that indicator through later quick inserts of
// the same customer; only a changed IE decides it again.
TEST_F(PesquisarPessoaTest, QuickInsertKeepsAnExemptIndicatorUntilTheIeChanges)
{
    TRespostaAutomatica resposta;
    // Always asked with the id of the first block's address. The later blocks must therefore
    // update that same row; an insert of a second address would leave the old indicator here.
    const auto indicador = [this](int endereco) {
        return conta(QStringLiteral("SELECT pes_end_indicador_ie FROM pessoa_endereco WHERE id = %1").arg(endereco));
    };
    int endereco = 0;
    {
        TdfmIncluirCliente w;
        w.edCPFCNPJ->setText(QStringLiteral("52998224725"));
        ASSERT_TRUE(w.edCPFCNPJExit());
        EXPECT_EQ(w.cbIndicador->currentData().toInt(), 9) << "a new address is no contributor";
        w.edNome->setText(QStringLiteral("PRODUTOR ISENTO"));
        w.edIE->setText(QStringLiteral("1234567"));
        emit w.edIE->editingFinished();
        EXPECT_EQ(w.cbIndicador->currentData().toInt(), 1) << "an IE typed makes it a contributor";
        // Chosen after the IE signal, since that signal sets the indicator to 1 and would
        // overwrite an earlier choice.
        w.cbIndicador->setCurrentIndex(w.cbIndicador->findText(QStringLiteral("ISENTO")));
        w.btnOkClick();
        ASSERT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
        endereco = w.id_pessoa_endereco;
        EXPECT_EQ(indicador(endereco), 2);
    }
    {
        TdfmIncluirCliente w;
        w.edCPFCNPJ->setText(QStringLiteral("52998224725"));
        ASSERT_TRUE(w.edCPFCNPJExit());
        EXPECT_EQ(w.cbIndicador->currentText(), QStringLiteral("ISENTO"));
        // The text equals the one loaded, so the signal must leave the indicator at 2.
        // Recalculating on every signal would turn it back into 1.
        emit w.edIE->editingFinished(); // passed through, not changed
        w.edFixo->setText(QStringLiteral("3333-4444"));
        w.btnOkClick();
        ASSERT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(indicador(endereco), 2) << "ISENTO kept";
    }
    {
        TdfmIncluirCliente w;
        w.edCPFCNPJ->setText(QStringLiteral("52998224725"));
        ASSERT_TRUE(w.edCPFCNPJExit());
        // clear() alone does not emit editingFinished either; the signal on the next line is what
        // lets the dialog notice the emptied IE.
        w.edIE->clear();
        emit w.edIE->editingFinished();
        w.btnOkClick();
        ASSERT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(indicador(endereco), 9) << "the IE removed: no contributor";
    }
}

// Covers the focus colour, which must move with the focus and leave nothing behind, and the Delete
// key on a combo that has no text to erase.
TEST_F(PesquisarPessoaTest, QuickInsertPaintsTheFocusedControlAndTheCityComboClearsWithDelete)
{
    TdfmIncluirCliente w;
    w.show();
    // A widget gets keyboard focus only inside the active window, and nothing activates one here
    // but this call.
    QApplication::setActiveWindow(&w);
    const QColor realce(254, 181, 107);
    // Taken from a fresh line edit instead of a fixed colour, so the comparison holds under
    // whatever style the tests run.
    const QColor normal = QLineEdit().palette().color(QPalette::Base);
    w.edNome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.edNome->palette().color(QPalette::Base), realce);
    w.edRG->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.edRG->palette().color(QPalette::Base), realce);
    EXPECT_EQ(w.edNome->palette().color(QPalette::Base), normal) << "the control left is painted back";

    w.cbCidade->setCurrentIndex(w.cbCidade->findData(3550308));
    w.cbCidade->setFocus();
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.cbCidade, &apaga);
    // An entry without data also reads as 0 here, so the check says that no city is chosen, not
    // which entry is current.
    EXPECT_EQ(w.cbCidade->currentData().toInt(), 0);
}

// A person without an active address is no row of the search: the window names who was left out and why.
TEST_F(PesquisarPessoaTest, APersonWithoutAnAddressIsNamedInTheWarning)
{
    // The two persons are missing for different reasons: 9401 has no address at all and 9402 has
    // only an inactive one. The warning must name both.
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9401, 'ZENAIDE SEM CASA'), (9402, 'ZENAIDE MUDOU');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_ativo) VALUES (9411, 9402, 2001, "
        "false);"));
    TdfmPesquisarPessoa w;
    // One window runs all the cases in order, so the two without names also prove that an earlier
    // warning is cleared. The key stays the name throughout, yet typing 9401 brings up the person
    // with that code.
    struct
    {
        const char *texto;
        int linhas;
        QStringList nomes; // named in the warning
    } casos[] = {
        {"zenaide", 0, {QStringLiteral("ZENAIDE MUDOU (9402)"), QStringLiteral("ZENAIDE SEM CASA (9401)")}},
        {"9401", 0, {QStringLiteral("ZENAIDE SEM CASA (9401)")}},
        {"zuleica", 2, {}},
        {"ninguem", 0, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.texto);
        w.edPesquisar->setText(QString::fromLatin1(c.texto));
        w.pesquisa();
        EXPECT_EQ(w.qrPesquisa->recordCount(), c.linhas);
        if (c.nomes.isEmpty())
        {
            EXPECT_TRUE(w.lblAviso->text().isEmpty()) << w.lblAviso->text().toStdString();
            continue;
        }
        for (const QString &n : c.nomes)
            EXPECT_TRUE(w.lblAviso->text().contains(n)) << w.lblAviso->text().toStdString();
        EXPECT_TRUE(w.lblAviso->text().contains(QStringLiteral("endereço"))) << w.lblAviso->text().toStdString();
    }
    // Shown whole in the window as it opens: every line of the notice inside it, none cut at the bottom.
    w.show();
    // Searched again with the window already shown, so that the label is laid out with the long
    // notice in it before it is measured.
    w.edPesquisar->setText(QStringLiteral("zenaide"));
    w.pesquisa();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.lblAviso->text().isEmpty());
    // heightForWidth() gives the height the wrapped text needs at the present width; a smaller
    // label would cut its last lines.
    EXPECT_GE(w.lblAviso->height(), w.lblAviso->heightForWidth(w.lblAviso->width()));
    // Maps the label's bottom edge to the window: a label at y = 400 and 40 high ends at 440,
    // which must not pass the window's height.
    EXPECT_LE(w.lblAviso->mapTo(&w, QPoint(0, w.lblAviso->height())).y(), w.height());
}
