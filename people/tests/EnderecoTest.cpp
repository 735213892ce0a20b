// Address editor, offscreen: a refusal keeps the dialog open with what was typed; a save stores the CEP digits
// and the city chosen in the look-up with the phones and e-mails typed.
#include "people/unEndereco.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

class EnderecoTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        admin->exec(
            QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9701, 'FAZENDEIRO', 'J')"));
    }
};

TEST_F(EnderecoTest, FarmIeNeedsAContributorAndTheSaveKeepsTheCepDigits)
{
    TdfmEndereco w(9701, QStringLiteral("J"));
    EXPECT_EQ(w.cbIndicador->currentData().toInt(), 1) << "a legal person starts as a contributor";
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2001));
    w.edCEP->setText(QStringLiteral("12.345-678"));
    // São Paulo's IBGE code is the city's id in the delivered list.
    const int saoPaulo = w.cbCidade->findData(3550308);
    ASSERT_NE(saoPaulo, -1) << "the look-up offers the delivered cities";
    EXPECT_EQ(w.cbCidade->itemText(saoPaulo), QStringLiteral("São Paulo - SP"));
    w.cbCidade->setCurrentIndex(saoPaulo);
    w.edFazendaIE->setText(QStringLiteral("123456789"));
    w.cbIndicador->setCurrentIndex(w.cbIndicador->findData(2));
    w.grdTelefones->setItem(0, 1, new QTableWidgetItem(QStringLiteral("11")));
    w.grdTelefones->setItem(0, 2, new QTableWidgetItem(QStringLiteral("3333-4444")));
    w.grdEmails->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Faz@X.com")));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0],
              QStringLiteral("Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no Cadastro de Fazenda!"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.edFazendaIE->text(), QStringLiteral("123456789"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id_pessoa = 9701")), 0);

    w.cbIndicador->setCurrentIndex(w.cbIndicador->findData(1));
    w.btnSalvarClick();
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_cep || '/' || pes_end_fazenda_ie FROM pessoa_endereco WHERE "
                                   "id_pessoa = 9701")),
              QStringLiteral("12345678/123456789"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_tel_ddd || ' ' || pes_tel_telefone FROM pessoa_telefone WHERE "
                                   "id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              QStringLiteral("11 3333-4444"));
    EXPECT_EQ(
        valor(
            QStringLiteral("SELECT pes_ema_email FROM pessoa_email WHERE id_pessoa_endereco = %1").arg(w.endereco.id)),
        QStringLiteral("faz@x.com"));

    TdfmEndereco editar(9701, QStringLiteral("J"), w.endereco.id);
    EXPECT_EQ(editar.edCEP->text(), QStringLiteral("12345678"));
    EXPECT_EQ(editar.cbCidade->currentData().toInt(), 3550308);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_cidade FROM pessoa_endereco WHERE id = %1").arg(w.endereco.id)), 3550308);
    EXPECT_EQ(editar.grdTelefones->rowCount(), 2) << "the stored phone and an empty row";
}

TEST_F(EnderecoTest, ThePhoneTypeIsChosenAndShownByItsName)
{
    TdfmEndereco w(9701, QStringLiteral("J"));
    w.show();
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2001));
    w.cbCidade->setCurrentIndex(w.cbCidade->findData(3550308));
    // The clerk opens the type cell, picks the mobile phone from the list and goes on to the DDD.
    w.grdTelefones->setCurrentCell(0, 0);
    if (!w.grdTelefones->item(0, 0))
        w.grdTelefones->setItem(0, 0, new QTableWidgetItem);
    w.grdTelefones->editItem(w.grdTelefones->item(0, 0));
    auto *lista = w.grdTelefones->viewport()->findChild<QComboBox *>();
    ASSERT_NE(lista, nullptr) << "the type cell opens a list";
    EXPECT_EQ(lista->findText(QStringLiteral("9003")), -1);
    const int celular = lista->findText(QStringLiteral("CELULAR"));
    ASSERT_GE(celular, 0);
    lista->setCurrentIndex(celular);
    QTest::keyClick(lista, Qt::Key_Tab);
    EXPECT_EQ(w.grdTelefones->item(0, 0)->text(), QStringLiteral("CELULAR"));
    w.grdTelefones->setItem(0, 1, new QTableWidgetItem(QStringLiteral("11")));
    w.grdTelefones->setItem(0, 2, new QTableWidgetItem(QStringLiteral("99999-0000")));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    ASSERT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT id_ti_tipo_telefone FROM pessoa_telefone WHERE id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              9003);

    TdfmEndereco editar(9701, QStringLiteral("J"), w.endereco.id);
    EXPECT_EQ(editar.grdTelefones->item(0, 0)->text(), QStringLiteral("CELULAR"));
    // Saved again untouched, the type stays.
    editar.btnSalvarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT id_ti_tipo_telefone FROM pessoa_telefone WHERE id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              9003);
}
