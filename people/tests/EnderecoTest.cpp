// Address editor, offscreen: a refusal keeps the dialog open with what was typed; a save stores the CEP digits
// and the city chosen in the look-up with the phones and e-mails typed.
#include "people/unEndereco.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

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
    w.grdTelefones->setItem(0, 2, new QTableWidgetItem(QStringLiteral("11")));
    w.grdTelefones->setItem(0, 3, new QTableWidgetItem(QStringLiteral("3333-4444")));
    w.grdEmails->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Faz@X.com")));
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

// A new address the database refuses (its person deleted meanwhile) is told with the database's message and then
// as an address not included; the editor stays open with what was typed. An edited address gets no such line.
TEST_F(EnderecoTest, ANewAddressTheDatabaseRefusesIsToldAsNotIncluded)
{
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9702, 'SAIU', 'F')"));
    TdfmEndereco w(9702, QStringLiteral("F"));
    admin->exec(QStringLiteral("DELETE FROM pessoa WHERE id = 9702"));
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2001));
    w.edEndereco->setText(QStringLiteral("RUA SEM DONO"));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Houve uma inconsistência durante o processo.")));
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Ocorreu uma inconsistência ao incluir o Endereço!"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.edEndereco->text(), QStringLiteral("RUA SEM DONO"));

    admin->exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) "
                               "VALUES (9711, 9701, 2001, 'RUA A')"));
    // A check of the test's own makes the database refuse the changed address.
    admin->exec(QStringLiteral("ALTER TABLE pessoa_endereco ADD CONSTRAINT ck_teste_numero CHECK (pes_end_numero <> "
                               "'X')"));
    TdfmEndereco editar(9701, QStringLiteral("J"), 9711);
    editar.edNumero->setText(QStringLiteral("X"));
    resposta.textos.clear();
    editar.btnSalvarClick();
    admin->exec(QStringLiteral("ALTER TABLE pessoa_endereco DROP CONSTRAINT ck_teste_numero"));
    ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Houve uma inconsistência durante o processo.")));
    EXPECT_NE(editar.result(), QDialog::Accepted);
}

// The e-mail's "Envia XML" and department and the phone's main flag, type, extension and contact are typed in the
// editor's grids, stored, and shown again when the address is opened.
TEST_F(EnderecoTest, EmailAndPhoneDetailsAreTypedStoredAndShownAgain)
{
    TdfmEndereco w(9701, QStringLiteral("J"));
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2001));
    const auto lista = [](QTableWidget *g, int linha, int coluna) {
        return qobject_cast<QComboBox *>(g->cellWidget(linha, coluna));
    };
    ASSERT_NE(lista(w.grdEmails, 0, 1), nullptr);
    ASSERT_NE(lista(w.grdTelefones, 0, 1), nullptr);
    const int celular = lista(w.grdTelefones, 0, 1)->findText(QStringLiteral("CELULAR"));
    ASSERT_GE(celular, 0);
    lista(w.grdTelefones, 0, 1)->setCurrentIndex(celular);
    w.grdTelefones->item(0, 0)->setCheckState(Qt::Checked);
    w.grdTelefones->setItem(0, 2, new QTableWidgetItem(QStringLiteral("65")));
    w.grdTelefones->setItem(0, 3, new QTableWidgetItem(QStringLiteral("99999-0000")));
    w.grdTelefones->setItem(0, 4, new QTableWidgetItem(QStringLiteral("21")));
    w.grdTelefones->setItem(0, 5, new QTableWidgetItem(QStringLiteral("JOÃO")));
    w.grdEmails->item(0, 0)->setCheckState(Qt::Checked);
    w.grdEmails->setItem(0, 2, new QTableWidgetItem(QStringLiteral("nfe@fazenda.com")));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    ASSERT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_tel_principal || ' ' || id_ti_tipo_telefone || ' ' || pes_tel_ramal || "
                                   "' ' || pes_tel_contato FROM pessoa_telefone WHERE id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              QStringLiteral("true 9003 21 JOAO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_ema_envia_xml || ' ' || id_ti_departamento FROM pessoa_email WHERE "
                                   "id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              QStringLiteral("true 8001"));

    TdfmEndereco editar(9701, QStringLiteral("J"), w.endereco.id);
    EXPECT_EQ(editar.grdEmails->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(editar.grdEmails->item(0, 2)->text(), QStringLiteral("nfe@fazenda.com"));
    EXPECT_EQ(lista(editar.grdTelefones, 0, 1)->currentData().toInt(), 9003);
    // The type is shown and chosen by its name, never by its number.
    EXPECT_EQ(lista(editar.grdTelefones, 0, 1)->currentText(), QStringLiteral("CELULAR"));
    EXPECT_EQ(lista(editar.grdTelefones, 0, 1)->findText(QStringLiteral("9003")), -1);
    EXPECT_EQ(editar.grdTelefones->item(0, 4)->text(), QStringLiteral("21"));
    // Unticked and saved again, the address no longer receives the XML.
    editar.grdEmails->item(0, 0)->setCheckState(Qt::Unchecked);
    editar.btnSalvarClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_ema_envia_xml FROM pessoa_email WHERE id_pessoa_endereco = %1")
                        .arg(w.endereco.id)),
              QStringLiteral("false"));
}

// The work fields of the address are typed in the editor, stored with it (without accents) and shown again.
TEST_F(EnderecoTest, WorkFieldsAreStoredWithTheAddressAndShownAgain)
{
    TdfmEndereco w(9701, QStringLiteral("J"));
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2004));
    w.edTrabEmpresa->setText(QStringLiteral("USINA SÃO JOÃO"));
    w.dtTrabAdmissao->setDate(QDate(2019, 8, 1));
    w.edTrabRenda->setValue(3210.5);
    w.edTrabCargo->setText(QStringLiteral("TRATORISTA"));
    w.edTrabSetor->setText(QStringLiteral("CAMPO"));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    ASSERT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const QString linha = QStringLiteral("SELECT pes_end_trab_nome_empresa || '/' || pes_end_trab_admissao || '/' || "
                                         "COALESCE(pes_end_trab_demissao::text, 'sem demissão') || '/' || "
                                         "pes_end_trab_renda || '/' || pes_end_trab_cargo || '/' || "
                                         "pes_end_trab_setor FROM pessoa_endereco WHERE id = %1")
                              .arg(w.endereco.id);
    EXPECT_EQ(valor(linha), QStringLiteral("USINA SAO JOAO/2019-08-01/sem demissão/3210.50/TRATORISTA/CAMPO"));

    TdfmEndereco editar(9701, QStringLiteral("J"), w.endereco.id);
    EXPECT_EQ(editar.edTrabEmpresa->text(), QStringLiteral("USINA SAO JOAO"));
    EXPECT_EQ(editar.dtTrabAdmissao->date(), QDate(2019, 8, 1));
    EXPECT_DOUBLE_EQ(editar.edTrabRenda->value(), 3210.5);
    // Saved again unchanged, the address keeps them.
    editar.btnSalvarClick();
    EXPECT_EQ(valor(linha), QStringLiteral("USINA SAO JOAO/2019-08-01/sem demissão/3210.50/TRATORISTA/CAMPO"));
}

// Shift+F2 in the editor's grids deletes the current stored phone or e-mail after its question (default "Não"):
// "Não" keeps it, "Sim" deletes it at once and leaves the other rows as typed; a row not yet stored asks nothing.
TEST_F(EnderecoTest, ShiftF2DeletesAStoredPhoneOrEmailAfterTheQuestion)
{
    auto semMensagem = std::make_unique<TRespostaAutomatica>();
    TdfmEndereco novo(9701, QStringLiteral("J"));
    novo.cbTipo->setCurrentIndex(novo.cbTipo->findData(2001));
    novo.grdTelefones->setItem(0, 3, new QTableWidgetItem(QStringLiteral("3333-0001")));
    novo.grdEmails->setItem(0, 2, new QTableWidgetItem(QStringLiteral("um@fazenda.com")));
    novo.btnSalvarClick();
    ASSERT_EQ(novo.result(), QDialog::Accepted) << semMensagem->textos.join(QLatin1Char('|')).toStdString();
    {
        TdfmEndereco segundo(9701, QStringLiteral("J"), novo.endereco.id);
        segundo.grdTelefones->setItem(1, 3, new QTableWidgetItem(QStringLiteral("3333-0002")));
        segundo.btnSalvarClick();
        ASSERT_EQ(segundo.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(semMensagem->textos.isEmpty()) << semMensagem->textos.join(QLatin1Char('|')).toStdString();
    semMensagem.reset();
    const int idEndereco = novo.endereco.id;
    const auto telefones = [&] {
        return valor(QStringLiteral("SELECT string_agg(pes_tel_telefone, ',' ORDER BY id) FROM pessoa_telefone WHERE "
                                    "id_pessoa_endereco = %1")
                         .arg(idEndereco));
    };
    ASSERT_EQ(telefones(), QStringLiteral("3333-0001,3333-0002"));
    const int primeiro =
        conta(QStringLiteral("SELECT min(id) FROM pessoa_telefone WHERE id_pessoa_endereco = %1").arg(idEndereco));

    TdfmEndereco w(9701, QStringLiteral("J"), idEndereco);
    w.show();
    const auto shiftF2 = [&](QTableWidget *g, int linha) {
        g->setFocus();
        g->setCurrentCell(linha, 3);
        QTest::keyClick(g, Qt::Key_F2, Qt::ShiftModifier);
    };
    // A new row below the stored ones: nothing to ask.
    ASSERT_EQ(w.grdTelefones->rowCount(), 3);
    {
        TRespostaAutomatica nada;
        shiftF2(w.grdTelefones, 2);
        EXPECT_TRUE(nada.textos.isEmpty());
    }
    w.grdTelefones->setItem(1, 5, new QTableWidgetItem(QStringLiteral("CONTATO NOVO")));
    {
        TRespostaAutomatica nao(mrNo);
        shiftF2(w.grdTelefones, 0);
        ASSERT_EQ(nao.textos.size(), 1);
        EXPECT_EQ(nao.textos[0], QStringLiteral("Deseja excluir Telefone de Código: %1 ?").arg(primeiro));
        EXPECT_EQ(nao.titulos[0], QStringLiteral("Remover o Telefone?"));
    }
    EXPECT_EQ(telefones(), QStringLiteral("3333-0001,3333-0002"));
    EXPECT_FALSE(w.ContatosExcluidos());
    {
        TRespostaAutomatica sim(mrYes);
        shiftF2(w.grdTelefones, 0);
        ASSERT_EQ(sim.textos.size(), 1);
    }
    EXPECT_EQ(telefones(), QStringLiteral("3333-0002"));
    ASSERT_EQ(w.grdTelefones->rowCount(), 2);
    EXPECT_EQ(w.grdTelefones->item(0, 5)->text(), QStringLiteral("CONTATO NOVO")) << "the other row as typed";
    EXPECT_TRUE(w.ContatosExcluidos());

    const int email =
        conta(QStringLiteral("SELECT id FROM pessoa_email WHERE id_pessoa_endereco = %1").arg(idEndereco));
    {
        TRespostaAutomatica sim(mrYes);
        shiftF2(w.grdEmails, 0);
        ASSERT_EQ(sim.textos.size(), 1);
        EXPECT_EQ(sim.textos[0], QStringLiteral("Deseja excluir o Email de Código: %1 ?").arg(email));
        EXPECT_EQ(sim.titulos[0], QStringLiteral("Remover o Email?"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_email WHERE id_pessoa_endereco = %1").arg(idEndereco)),
              0);
    // Saved afterwards, the deleted rows do not come back and the edit of the other one is kept.
    w.btnSalvarClick();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(telefones(), QStringLiteral("3333-0002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_tel_contato FROM pessoa_telefone WHERE id_pessoa_endereco = %1")
                        .arg(idEndereco)),
              QStringLiteral("CONTATO NOVO"));
}

// Enter walks the editor field by field in the order of its captions and saves nothing; only F4 or "&Salvar (F4)"
// saves. The window's caption, the shown active flag and the indicator's hint are the register's.
TEST_F(EnderecoTest, EnterMovesFieldByFieldAndOnlyF4Saves)
{
    TdfmEndereco w(9701, QStringLiteral("J"));
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("..::| Dados do endereço |::.. "));
    EXPECT_TRUE(w.chkAtivo->isChecked()) << "a new address is active";
    EXPECT_FALSE(w.chkAtivo->isEnabled()) << "the save does not carry the flag: it is only shown";
    EXPECT_TRUE(w.cbIndicador->toolTip().startsWith(QStringLiteral("1=Contribuinte ICMS (informar a IE do "
                                                                   "destinatário);")))
        << w.cbIndicador->toolTip().toStdString();
    w.cbTipo->setCurrentIndex(w.cbTipo->findData(2001));
    w.cbTipo->setFocus();
    QApplication::processEvents();

    TRespostaAutomatica resposta;
    const QList<QWidget *> ordem{w.edEndereco,     w.edNumero,    w.edBairro,      w.edReferencia,
                                 w.edCEP,          w.cbCidade,    w.edComplemento, w.edFazenda,
                                 w.edFazendaIE,    w.cbIndicador, w.edTrabEmpresa, w.dtTrabAdmissao,
                                 w.dtTrabDemissao, w.edTrabRenda, w.edTrabCargo,   w.edTrabSetor};
    for (QWidget *proximo : ordem)
    {
        QWidget *antes = QApplication::focusWidget();
        // Typed into the plain fields (the city's look-up would offer its list).
        if (auto *e = qobject_cast<QLineEdit *>(antes); e && !qobject_cast<QComboBox *>(e->parentWidget()))
            QTest::keyClicks(e, QStringLiteral("X"));
        QTest::keyClick(antes, Qt::Key_Return);
        QWidget *agora = QApplication::focusWidget();
        EXPECT_TRUE(agora == proximo || proximo->isAncestorOf(agora))
            << "after " << antes->metaObject()->className() << " the focus is on "
            << (agora ? agora->metaObject()->className() : "nothing");
        if (agora != proximo && !proximo->isAncestorOf(agora))
            break;
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id_pessoa = 9701")), 0)
        << "Enter saved the half-typed address";
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();

    QTest::keyClick(w.edTrabSetor, Qt::Key_F4);
    EXPECT_EQ(w.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_endereco || '/' || pes_end_numero || '/' || pes_end_ativo FROM "
                                   "pessoa_endereco WHERE id_pessoa = 9701")),
              QStringLiteral("X/X/true"));

    // Opened again, a deactivated address shows its flag unticked.
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_ativo = false WHERE id = %1").arg(w.endereco.id));
    TdfmEndereco inativo(9701, QStringLiteral("J"), w.endereco.id);
    EXPECT_FALSE(inativo.chkAtivo->isChecked());
}

// In the e-mail grid Enter goes column by column, from the last column to the department of the next row, and
// past the last row on to the next control.
TEST_F(EnderecoTest, EnterInTheEmailGridWalksItsColumns)
{
    TRespostaAutomatica resposta; // a save that Enter pressed would say the type is missing
    TdfmEndereco w(9701, QStringLiteral("J"));
    w.grdEmails->setRowCount(2);
    w.show();
    QApplication::setActiveWindow(&w);
    w.grdEmails->setFocus();
    w.grdEmails->setCurrentCell(0, 2);
    QTest::keyClick(w.grdEmails, Qt::Key_Return);
    EXPECT_EQ(w.grdEmails->currentColumn(), 3);
    QTest::keyClick(w.grdEmails, Qt::Key_Return);
    EXPECT_EQ(w.grdEmails->currentRow(), 1);
    EXPECT_EQ(w.grdEmails->currentColumn(), 1);
    w.grdEmails->setCurrentCell(1, 3);
    QTest::keyClick(w.grdEmails, Qt::Key_Return);
    EXPECT_FALSE(w.grdEmails->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.grdEmails)
        << "past the last row the focus leaves the grid";
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id_pessoa = 9701")), 0);
}
