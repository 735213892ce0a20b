// Person merge window, offscreen: the destination typed by id, the refusals, a merge answered Yes throughout and
// the open register's list reopened after it.
#include "people/unDmPessoaCompleto.h"
#include "people/unPessoaCompleto.h"
#include "people/unPessoaExportarMovimento.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Each test starts from the same small data set: origin 9401 and destination 9402 share one CPF
// and have one address each, and only the origin has a limit row. The tests drive the window's
// fields and buttons directly, then compare its widgets, the recorded message texts and the
// database rows.
class PessoaExportarMovimentoTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // Persons go in first because the address and limit rows point to them through id_pessoa.
        // The fixed ids let each test name the exact row it expects to move, stay or vanish.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (9401, 'ORIGEM', '52998224725'), (9402, 'DESTINO', "
            "'52998224725');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9411, 9401, 2001), (9421, 9402, "
            "2001);"
            "INSERT INTO pessoa_limite (id, id_pessoa, pes_lim_ativo) VALUES (9431, 9401, true);"));
        w = new TdfmPessoaExportarMovimento;
    }
    void TearDown() override
    {
        // If SetUp stops before creating the window, the pointer is still null and the delete does
        // nothing. The window goes before the base class tears down.
        delete w.data();
        TTestePessoas::TearDown();
    }
    QPointer<TdfmPessoaExportarMovimento> w;
};

TEST_F(PessoaExportarMovimentoTest, MergeMovesTheRowsAndDeletesTheOrigin)
{
    w->AbreForm(9401, QStringLiteral("ORIGEM"));
    EXPECT_EQ(w->edOrigem->text(), QStringLiteral("9401 - ORIGEM"));
    // It must exist before the first click that raises a message, and it keeps recording until the
    // test ends, so later checks index into one growing list.
    TRespostaAutomatica resposta(mrYes);
    // setText emits textChanged but not editingFinished, so the destination has to load without
    // Enter or a focus change.
    w->edDestinoId->setText(QStringLiteral("9401"));
    w->btExecutarExportacaoClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Pessoa origem é igual destino. Não é possivel continuar."));
    w->edDestinoId->setText(QStringLiteral("123456"));
    EXPECT_EQ(w->gDestPES_ID, 0) << "an id of nobody clears the destination";
    w->edDestinoId->setText(QStringLiteral("9402"));
    EXPECT_EQ(w->edDestino->text(), QStringLiteral("DESTINO"));
    EXPECT_EQ(w->gDestPES_IDENDERECO, 9421);
    w->btExecutarExportacaoClick();
    // mid(1) drops the refusal already checked. Comparing the whole list fixes both the number and
    // the order of the messages: confirmation, success, then the question about deleting the
    // origin.
    EXPECT_EQ(resposta.textos.mid(1),
              QStringList({QStringLiteral("Executar Exportação"), QStringLiteral("Movimento exportado com sucesso."),
                           QStringLiteral("Excluir pessoa origem ?")}));
    // Moved rows keep their own id and change only id_pessoa, so they are looked up by id: 9431
    // and 9411 now belong to 9402.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa FROM pessoa_limite WHERE id = 9431")), QStringLiteral("9402"));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = 9411")), QStringLiteral("9402"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE id = 9401")), 0);
}

TEST_F(PessoaExportarMovimentoTest, TheOpenRegistersListNoLongerShowsTheDeletedOrigin)
{
    TdfmPessoaCompleto registro;
    registro.show();
    registro.edNome->setText(QStringLiteral("ORIGEM"));
    registro.btnBuscarClick();
    registro.edNome->setText(QStringLiteral("ZZZ")); // a refresh reopens the search as it ran, not as now typed
    // The merge is opened from the list's current row, so the cursor must stand on 9401 before the
    // click.
    ASSERT_TRUE(registro.qrDados->locate(QStringLiteral("id"), 9401));
    registro.ExportarMovimentoClick();
    ASSERT_FALSE(dfmPessoaExportarMovimento.isNull());
    TRespostaAutomatica resposta(mrYes);
    dfmPessoaExportarMovimento->edDestinoId->setText(QStringLiteral("9402"));
    dfmPessoaExportarMovimento->btExecutarExportacaoClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE id = 9401")), 0)
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    // Checked before the locate below, since a list left closed would not show the origin either.
    EXPECT_TRUE(registro.qrDados->active());
    EXPECT_FALSE(registro.qrDados->locate(QStringLiteral("id"), 9401)) << "the list was reopened after the merge";
}

TEST_F(PessoaExportarMovimentoTest, TheAddressModeRenamesTheOriginGroupAndHidesTheDestinationPerson)
{
    // isVisible is true only while the parents are shown too, so the checks below also need
    // AbreForm to have shown the window.
    w->AbreForm(9401, QStringLiteral("ORIGEM"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pessoa - Exportar Movimento"));
    EXPECT_EQ(w->grpOrigem->title(), QStringLiteral(" .:: PESSOA ORIGEM ::."));
    EXPECT_TRUE(w->grpDestino->isVisible());
    EXPECT_FALSE(w->cbEnderecoOrigem->isVisible());
    // setChecked emits toggled but not clicked, so the mode switch has to follow the checked
    // state.
    w->rbEndereco->setChecked(true);
    EXPECT_EQ(w->grpOrigem->title(), QStringLiteral(" .:: ENDEREÇO ::."));
    EXPECT_FALSE(w->grpDestino->isVisible());
    EXPECT_TRUE(w->cbEnderecoOrigem->isVisible());
    EXPECT_TRUE(w->lblEnderecoDestino->isVisible());
    EXPECT_EQ(w->cbEnderecoOrigem->count(), 1) << "the origin person's address";
    w->rbPessoa->setChecked(true);
    EXPECT_EQ(w->grpOrigem->title(), QStringLiteral(" .:: PESSOA ORIGEM ::."));
    EXPECT_TRUE(w->grpDestino->isVisible());
    EXPECT_FALSE(w->cbEnderecoDestino->isVisible());
}

// Origin and destination show their person kind (the type and every role, blank-joined) and their first address
// as street " nº " number ", " district, empty when a part is missing; an id that names no one clears both.
TEST_F(PessoaExportarMovimentoTest, BothPersonsShowTheirKindAndFirstAddress)
{
    // The rows are changed before AbreForm, which loads the origin's texts. Address 9421 gets a
    // street and a district but no number.
    admin->execScript(QStringLiteral(
        "UPDATE pessoa SET pes_tipo_pessoa = 'F', pes_fornecedor = true, pes_vendedor = true WHERE id = 9401;"
        "UPDATE pessoa SET pes_tipo_pessoa = 'J', pes_funcionario = false WHERE id = 9402;"
        "UPDATE pessoa_endereco SET pes_end_endereco = 'RUA A', pes_end_numero = '10', pes_end_bairro = 'CENTRO' "
        "WHERE id = 9411;"
        "UPDATE pessoa_endereco SET pes_end_endereco = 'RUA B', pes_end_bairro = 'SUL' WHERE id = 9421;"));
    w->AbreForm(9401, QStringLiteral("ORIGEM"));
    EXPECT_EQ(w->edOrigemTipo->text(), QStringLiteral("FISICA FORNECEDOR VENDEDOR"));
    EXPECT_EQ(w->edOrigemEndereco->text(), QStringLiteral("RUA A nº 10, CENTRO"));
    w->edDestinoId->setText(QStringLiteral("9402"));
    EXPECT_EQ(w->edDestinoTipo->text(), QStringLiteral("JURIDICA"));
    // One missing part empties the whole text: the result is not "RUA B, SUL".
    EXPECT_EQ(w->edDestinoEndereco->text(), QString()) << "an address without its number";
    // JURIDICA was showing just before, so an empty field here proves it was cleared.
    w->edDestinoId->setText(QStringLiteral("99999"));
    EXPECT_EQ(w->edDestinoTipo->text(), QString());
}
