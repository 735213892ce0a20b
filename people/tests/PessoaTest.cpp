// Older person register, offscreen: the person with its address, e-mail, four phones, seller, work fields and
// segment in one save; a failing phone leaves nothing of that save; the any-column search binds the typed value;
// the person card from the list's menu; Enter on the list shows the data page.
#include "people/unPessoa.h"
#include "people/unRelatoriosPessoa.h"

#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "core/unRelatorios.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>

// Drives the real window w by its widgets and click methods, then checks what reached the tables
// through SQL run beside the form (admin, conta, valor). Person 9001 serves twice: as the seller
// that novo links, and as another record to move to, so that fields seen after coming back were
// loaded again and are not leftovers of the typing.
class PessoaTest : public TTestePessoas
{
protected:
    // The order counts: the database is required first, then the base data is prepared, then the
    // seller is inserted, and the window is built and shown last. With the seller already in the
    // table, the list and the cbVendedor look-up can hold 9001 from the start.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_vendedor) VALUES (9001, 'VENDEDOR', true)"));
        w = std::make_unique<TdfmPessoa>();
        w->show();
    }
    // Opens a new person and fills what the tests share; the caller changes or adds fields and
    // then saves. Three of the four phones get a number and one stays empty on purpose. The ASSERT
    // inside leaves this helper alone, not the calling test, which goes on and fails at its own
    // checks.
    void novo(const QString &nome)
    {
        w->btnNovoClick();
        ASSERT_TRUE(w->emEdicao());
        w->edPesNome->setText(nome);
        w->edEndereco->setText(QStringLiteral("RUA DAS FLORES"));
        // Typed with both marks: the form shows it as 12345-678 and the row keeps 12345678, which
        // other tests check.
        w->edCEP->setText(QStringLiteral("12.345-678"));
        w->edFixo->setText(QStringLiteral("3333-4444"));
        w->edCelular1->setText(QStringLiteral("99999-1111"));
        w->edCelular3->setText(QStringLiteral("99999-3333"));
        // findData gives -1 when the seller is not in the list; the combo would then have no
        // choice and the link row expected after the save would be missing.
        w->cbVendedor->setCurrentIndex(w->cbVendedor->findData(9001));
    }
    // As a member of the derived fixture, the window is destroyed before the members of the base
    // fixture.
    std::unique_ptr<TdfmPessoa> w;
};

// Follows one save into its tables: address, phones, link to the seller and natural-person
// details. Phones hang on the address, not on the person, so their query joins through
// pessoa_endereco.
TEST_F(PessoaTest, OneSaveWritesThePersonAndEveryDetailRow)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Cadastro e Manutenção de Pessoas |:.."));
    novo(QStringLiteral("ROSA"));
    // Declared ahead of the click because textos is read afterwards for the messages that the save
    // showed; an empty list means it went through without a word.
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // After a save the query stands on the saved person, so its current id is the key for all the
    // checks that follow.
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_cep FROM pessoa_endereco WHERE id_pessoa = %1").arg(id)),
              QStringLiteral("12345678"));
    // Ordering by t.id shows that the rows were written in the order of the fields. The empty
    // phone must have no row: one holding an empty text would leave a stray comma, as in
    // "3333-4444,99999-1111,,99999-3333".
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(t.pes_tel_telefone, ',' ORDER BY t.id) FROM pessoa_telefone t JOIN "
                             "pessoa_endereco e ON e.id = t.id_pessoa_endereco WHERE e.id_pessoa = %1")
                  .arg(id)),
        QStringLiteral("3333-4444,99999-1111,99999-3333"));
    // The seller is kept as a link row and not as a column of the person: the new person is the
    // holder and 9001 is the linked one.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo WHERE id_pessoa_titular = %1 AND "
                                   "id_pessoa_vinculo = 9001 AND id_ti_tipo_vinculo_pessoa = 15100")
                        .arg(id)),
              1);
    // Exactly one details row is expected although novo fills none of the natural person's fields.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_fisica WHERE id_pessoa = %1").arg(id)), 1);
}

// Phone rows need the address's id, and the address needs the person's, so a failure at the phone
// comes after both were inserted. Counting neither afterwards shows that the save is one
// transaction.
TEST_F(PessoaTest, FailingPhoneLeavesNothingOfTheSave)
{
    // The trigger raises on every phone insert, so the error comes from the database in the middle
    // of the save and not from a check of the form.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
                                     "INSERT ON pessoa_telefone FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    // Taken as a baseline because the table already holds the seller and may hold delivered
    // persons; the check compares with it instead of with a fixed number.
    const int antes = conta(QStringLiteral("SELECT count(*) FROM pessoa"));
    novo(QStringLiteral("SALVIA"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    // A fatal check, since the next line reads element 0 and an empty list has none.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("falha injetada"))) << resposta.textos[0].toStdString();
    // The form stays in edition with the typed values, so the user can correct the cause and save
    // again without typing all over.
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(w->edFixo->text(), QStringLiteral("3333-4444"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa")), antes);
    // There is no id to ask for after a failed save, so the address is looked for by the street
    // that novo types.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE pes_end_endereco = 'RUA DAS FLORES'")),
              0);
}

TEST_F(PessoaTest, EnterOnThePersonsListShowsTheDataPage)
{
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    // Makes sure that the window starts on the search page; otherwise the change of page checked
    // below could pass without the key doing anything.
    ASSERT_EQ(w->pcCadastro->currentWidget(), w->tsPesquisa);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key straight to the grid and returns when it was handled, so neither
    // focus nor a turn of the event loop is needed.
    QApplication::sendEvent(w->grdDados, &enter);
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
    EXPECT_FALSE(w->emEdicao()) << "the data page shows the person out of edition";
    EXPECT_EQ(w->edPesNome->text(), QStringLiteral("VENDEDOR"));
}

// Ctrl+L asks "Localizar Pessoa" for the sort column and moves to the first person whose value begins with the
// answer, case aside; a text inside a name moves nowhere.
TEST_F(PessoaTest, CtrlLMovesToThePersonWhoseSortColumnBeginsWithTheText)
{
    // These rows are inserted behind the window's back, so the search is run again to bring them
    // into the list before the first jump.
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome) VALUES (9002, 'ANA MARIA'), (9003, 'BRUNA')"));
    w->btnBuscarClick();
    // Presses Ctrl+L, answers the dialog with the given text and returns the id of the row the
    // list then stands on. The answerer must exist before the key is sent, because sendEvent does
    // not come back while the dialog is open. The title starts empty, so a dialog that did not
    // appear fails the title check.
    const auto localiza = [this](const QString &texto) {
        QString titulo;
        TRespostaModal<QInputDialog> resposta([&](QInputDialog *d) {
            titulo = d->windowTitle();
            d->setTextValue(texto);
            d->accept();
        });
        QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
        QApplication::sendEvent(w->grdDados, &ctrlL);
        EXPECT_EQ(titulo, QStringLiteral("Localizar Pessoa"));
        return w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    };
    EXPECT_EQ(localiza(QStringLiteral("bru")), 9003);
    // Depends on the call before it, which left the list on 9003. "MARIA" is found inside "ANA
    // MARIA" but does not begin it, so the current row must stay the same.
    EXPECT_EQ(localiza(QStringLiteral("MARIA")), 9003) << "the name must begin with the text";
    // A move after the refused text shows that the key still works and that the previous answer
    // was a real "not found".
    EXPECT_EQ(localiza(QStringLiteral("ana")), 9002);
}

TEST_F(PessoaTest, AnyColumnSearchBindsTheTypedValue)
{
    // The search offers the columns the schema describes; this fixture describes one.
    admin->execScript(QStringLiteral("COMMENT ON COLUMN pessoa.pes_fantasia IS 'Apelido da pessoa';"
                                     "UPDATE pessoa SET pes_fantasia = 'LOJA DO VENDEDOR' WHERE id = 9001;"));
    // SetUp showed the window before the column had its description. Hiding and showing it again
    // lets the form fill the list of fields with the new one.
    w->hide();
    w->show();
    const int i = w->cbCampo->findText(QStringLiteral("Apelido da pessoa"));
    // Refuses both -1, for a description that is not in the list, and 0, the first entry, which is
    // not the column wanted here.
    ASSERT_GT(i, 0);
    w->cbCampo->setCurrentIndex(i);
    // Part of the value is enough: LOJA finds "LOJA DO VENDEDOR".
    w->edValor->setText(QStringLiteral("LOJA"));
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDados->recordCount(), 1);
    EXPECT_EQ(w->qrDados->fieldByName(QStringLiteral("id")).asInteger(), 9001);
    // The quote and the statement after it are compared as plain text. No person has such a value,
    // so the list is empty, and the count after it shows that the table still stands with its
    // rows.
    w->edValor->setText(QStringLiteral("'; drop table pessoa; --"));
    w->btnBuscarClick();
    EXPECT_EQ(w->qrDados->recordCount(), 0);
    EXPECT_GT(conta(QStringLiteral("SELECT count(*) FROM pessoa")), 0);
}

TEST_F(PessoaTest, WorkFieldsAndSegmentAreSavedWithTheAddressAndShownAgain)
{
    novo(QStringLiteral("OPERARIO"));
    ASSERT_NE(w->cbSegmento->findData(5003), -1) << "segments come from lookup table 5";
    w->cbSegmento->setCurrentIndex(w->cbSegmento->findData(5003));
    w->edTrabEmpresa->setText(QStringLiteral("FABRICA"));
    w->dtTrabAdmissao->setDate(QDate(2020, 3, 2));
    // The income comes back as 2500.50: the column keeps two decimals whatever was typed.
    w->edTrabRenda->setValue(2500.5);
    w->edTrabCargo->setText(QStringLiteral("TORNEIRO"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // In SQL, joining with || gives null as soon as one part is null. The dismissal date was left
    // empty on purpose, so it needs COALESCE to a visible text; any other field lost in the save
    // would turn the whole result null and fail the comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_trab_nome_empresa || '/' || pes_end_trab_admissao || '/' || "
                                   "pes_end_trab_renda || '/' || pes_end_trab_cargo || '/' || "
                                   "COALESCE(pes_end_trab_demissao::text, 'sem demissão') FROM pessoa_endereco WHERE "
                                   "id_pessoa = %1")
                        .arg(id)),
              QStringLiteral("FABRICA/2020-03-02/2500.50/TORNEIRO/sem demissão"));
    // Here conta reads the column itself and not a count: the value compared is the key of the
    // chosen segment.
    EXPECT_EQ(conta(QStringLiteral("SELECT id_ti_segmento FROM pessoa_segmento WHERE id_pessoa = %1").arg(id)), 5003);

    // Moving to the seller, who has no segment, must bring the combo back to its first entry.
    // Returning to the saved person then fills it from the database, so the checks below do not
    // just see what was typed.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    EXPECT_EQ(w->cbSegmento->currentIndex(), 0);
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->cbSegmento->currentData().toInt(), 5003);
    EXPECT_EQ(w->edTrabEmpresa->text(), QStringLiteral("FABRICA"));
    EXPECT_EQ(w->dtTrabAdmissao->date(), QDate(2020, 3, 2));

    // Works on the person located above, so the list has to stand on it before the change starts.
    // Entry 0 is "no segment", and saving it deletes the row instead of storing an empty key.
    w->btnAlterarClick();
    w->cbSegmento->setCurrentIndex(0);
    w->btnSalvarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_segmento WHERE id_pessoa = %1").arg(id)), 0)
        << "no segment chosen removes the row";
}

TEST_F(PessoaTest, TheAddressKeepsItsCityIndicatorAndTheXmlFlagOfItsEmail)
{
    novo(QStringLiteral("SITIANTE"));
    // The combo carries the city's numeric key as item data, so the test finds São Paulo without
    // depending on how its name is written in the list.
    const int saoPaulo = w->cbCidade->findData(3550308);
    ASSERT_NE(saoPaulo, -1) << "the look-up offers the delivered cities";
    w->cbCidade->setCurrentIndex(saoPaulo);
    // Checked before the indicator is changed below, so this is the value the form itself gives to
    // a new person.
    EXPECT_EQ(w->cbIndicador->currentData().toInt(), 9) << "a new natural person is no contributor";
    w->cbIndicador->setCurrentIndex(w->cbIndicador->findText(QStringLiteral("ISENTO")));
    w->edEmail->setText(QStringLiteral("Sitio@Roca.com"));
    w->chkEnviaXml->setChecked(true);
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // One text covers four rules: the city's key, ISENTO stored as 2, the e-mail brought to lower
    // case, and the XML mark. A boolean joined with || is written in full, hence "true".
    EXPECT_EQ(valor(QStringLiteral("SELECT e.id_cidade || '/' || e.pes_end_indicador_ie || '/' || m.pes_ema_email || "
                                   "'/' || m.pes_ema_envia_xml FROM pessoa_endereco e JOIN pessoa_email m ON "
                                   "m.id_pessoa_endereco = e.id WHERE e.id_pessoa = %1")
                        .arg(id)),
              QStringLiteral("3550308/2/sitio@roca.com/true"));

    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    // toInt gives 0 both for an entry that carries 0 and for one without data; either way no city
    // is left over from the person shown before.
    EXPECT_EQ(w->cbCidade->currentData().toInt(), 0);
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->cbCidade->currentData().toInt(), 3550308);
    EXPECT_EQ(w->cbIndicador->currentText(), QStringLiteral("ISENTO"));
    EXPECT_TRUE(w->chkEnviaXml->isChecked());
}

// A city typed without choosing it in the list ("Sao Paulo", no accent) was dropped and the address saved without
// a city: it is found accents and case aside, or the save is refused naming the field.
TEST_F(PessoaTest, ATypedCityIsFoundWithoutItsAccentsOrTheSaveIsRefused)
{
    struct TCaso
    {
        const char *nome, *digitado;
        int cidade; // 0: refused
    };
    // The refused case stands last: it leaves the form in edition, and a case added after it would
    // begin from there.
    const TCaso casos[] = {
        {"no accent", "Sao Paulo", 3550308},
        {"name and state in lower case", "sao paulo - sp", 3550308},
        {"no such city", "Cidade Que Nao Existe", 0},
    };
    int n = 0;
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A name of its own for each turn keeps the counts below from seeing the person saved by
        // an earlier case.
        const QString nome = QStringLiteral("MORADOR %1").arg(++n);
        novo(nome);
        // Changes the text of the edit part without choosing an item, as typing does, so the save
        // has to look the city up from the text.
        w->cbCidade->setEditText(QString::fromUtf8(c.digitado));
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        if (c.cidade)
        {
            ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco e JOIN pessoa p ON p.id = "
                                           "e.id_pessoa WHERE p.pes_nome = :n AND e.id_cidade = :c"),
                            {P("n", nome), P("c", c.cidade)}),
                      1);
            // After the save the field shows the city as the list writes it, with accent and
            // state, whatever was typed: "sao paulo - sp" becomes "São Paulo - SP".
            EXPECT_EQ(w->cbCidade->currentText(), QStringLiteral("São Paulo - SP"));
        }
        else
        {
            // Comparing the whole list asks for exactly one message, which must quote the typed
            // text and name the field.
            EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Cidade \"Cidade Que Nao Existe\" não encontrada: "
                                                                  "escolha uma cidade da lista do campo Cidade.")});
            EXPECT_TRUE(w->emEdicao()) << "the form stays open";
            w->resize(1366, 768);
            GuardaTela(w.get(), QStringLiteral("pessoa-cidade-recusada"));
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = :n"), {P("n", nome)}), 0);
        }
    }
}

TEST_F(PessoaTest, GerarEtiquetaPrintsThePersonCardOfTheCurrentPerson)
{
    TRespostaAutomatica resposta;
    // A name nobody has empties the list, so the card is asked for with no current person and the
    // message must come instead of a report.
    w->edNome->setText(QStringLiteral("NINGUEM COM ESTE NOME"));
    w->btnBuscarClick();
    w->GerarEtiquetaClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Selecione o registro que deverá ser alterado!"));

    // The card needs its report registered in the service's store and its models delivered before
    // the click, or there would be nothing to print.
    TDmRelatorios servico;
    TRelatoriosPessoa relatorios;
    relatorios.registra(servico.store());
    EntregaModelosPessoa(servico);
    // Gives user 1 the right to print report 82. The permission's id is read from the report's own
    // row, and the old grant is deleted first so that the user ends up with a single value for it.
    admin->execScript(QStringLiteral(
        "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = (SELECT id_permissao FROM relatorio "
        "WHERE id = 82);"
        "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT 990082, 1, id_permissao, "
        "'IMPRIMIR' FROM relatorio WHERE id = 82;"));
    QString mostrado;
    const auto anterior = TdfmRelatorios::MostraRelatorio();
    // Takes the place of showing the report and just notes which person it was prepared for;
    // nothing is drawn or printed.
    TdfmRelatorios::MostraRelatorio() = [&mostrado](TReport &r) {
        mostrado = r.variable(QStringLiteral("ID_PESSOA")).toString();
    };
    // The box still holds the name that finds nobody; unless it is emptied, the new search would
    // stay empty and the seller could not be located.
    w->edNome->clear();
    w->btnBuscarClick();
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    w->GerarEtiquetaClick();
    TdfmRelatorios::MostraRelatorio() = anterior;
    EXPECT_EQ(mostrado, QStringLiteral("9001"));
}

// Parameter 14 asks the older register for the person's document; parameter 15, only with 14, for a valid one.
// CPF, CNPJ and CEP are typed and shown with their marks; the rows keep the digits alone.
TEST_F(PessoaTest, DocumentsAndCepAreShownMaskedAndStoredAsDigits)
{
    novo(QStringLiteral("TEREZA"));
    // The field puts the marks in as soon as it gets the bare digits: 52998224725 becomes
    // 529.982.247-25.
    w->edPesCPF->setText(QStringLiteral("52998224725"));
    EXPECT_EQ(w->edPesCPF->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(w->edCEP->text(), QStringLiteral("12345-678"));
    w->resize(1366, 768);
    GuardaTela(w.get(), QStringLiteral("pessoa_antiga"));
    TRespostaAutomatica resposta;
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_cpf FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("52998224725"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_cep FROM pessoa_endereco WHERE id_pessoa = %1").arg(id)),
              QStringLiteral("12345678"));
    // The form is out of edition by now; this looks at the mask of the field alone and nothing is
    // saved.
    w->edPesCNPJ->setText(QStringLiteral("11222333000181"));
    EXPECT_EQ(w->edPesCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(PessoaTest, DocumentRequiredAndCheckedByParameters14And15)
{
    // Writes the parameter's value straight into its table. The values are texts, so "FALSE" is a
    // word here and not a boolean.
    const auto parametro = [this](int id, const char *v) {
        admin->exec(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = :id"),
                    {{QStringLiteral("v"), QString::fromLatin1(v)}, {QStringLiteral("id"), id}});
    };
    // Each row gives parameters 14 and 15, the typed CPF and the expected message, where an empty
    // message means that the save goes through. 52998224725 is valid: its first nine digits give
    // the check digits 2 and 5. 52998224726 differs in the last digit and is refused when 15 is
    // on, while 11111111112 passes because 15 is off.
    const struct
    {
        const char *p14, *p15, *cpf, *mensagem;
    } casos[] = {
        {"FALSE", "TRUE", "", ""},
        {"TRUE", "FALSE", "", "É obrigatório informar o C.P.F. da Pessoa Física!"},
        {"True", "FALSE", "11111111112", ""},
        {"TRUE", "TRUE", "52998224726", "Dados do C.P.F. Inválidos!"},
        {"TRUE", "TRUE", "52998224725", ""},
    };
    int n = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.p14) + "/" + c.p15 + "/" + c.cpf);
        // Both are set on every turn, because the values of the previous case are still in the
        // table.
        parametro(14, c.p14);
        parametro(15, c.p15);
        novo(QStringLiteral("PESSOA %1").arg(++n));
        w->edPesCPF->setText(QString::fromLatin1(c.cpf));
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        if (*c.mensagem)
        {
            EXPECT_EQ(resposta.textos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(w->emEdicao());
            // Leaves edition after a refusal, so that novo in the next turn starts from a closed
            // form.
            w->btnFecharClick(); // "&Cancelar" while editing
        }
        else
            EXPECT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        // A refused save must leave no person under this turn's name, and an accepted one leaves
        // exactly one.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = 'PESSOA %1'").arg(n)),
                  *c.mensagem ? 0 : 1);
    }
}

// The search filters by document, by an address's street and city, by the person's type and by its roles; every
// typed value is bound.
TEST_F(PessoaTest, SearchFiltersByDocumentAddressCityTypeAndRole)
{
    TRespostaAutomatica resposta;
    novo(QStringLiteral("ANA DA ROCA"));
    w->edPesCPF->setText(QStringLiteral("52998224725"));
    w->cbCidade->setCurrentIndex(w->cbCidade->findData(3550308));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int ana = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    novo(QStringLiteral("BETO DA VILA"));
    w->edEndereco->setText(QStringLiteral("AVENIDA BRASIL"));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int beto = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // Set by SQL and not through the form; the search finds it because it asks the database again
    // on each click.
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_fornecedor = true WHERE id = %1").arg(beto));

    // Runs the search with the filters set by the caller, collects the ids and then clears all the
    // filters, so each check starts from an empty form and must set again what it needs. Sorting
    // makes the result independent of the list's order; ana was saved first and is expected before
    // beto.
    const auto busca = [this] {
        w->btnBuscarClick();
        QList<int> ids;
        for (w->qrDados->first(); !w->qrDados->eof(); w->qrDados->next())
            ids << w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
        std::sort(ids.begin(), ids.end());
        w->btnLimparClick();
        return ids;
    };
    // A run from the middle of the stored digits, the third to the ninth of 52998224725. It would
    // not be found in the marked form 529.982.247-25.
    w->edCPFBusca->setText(QStringLiteral("9982247"));
    EXPECT_EQ(busca(), QList<int>{ana});
    w->edEnderecoBusca->setText(QStringLiteral("brasil"));
    EXPECT_EQ(busca(), QList<int>{beto});
    // The delivered consumer lives in the default city as well: the name narrows to this test's persons.
    w->edNome->setText(QStringLiteral("DA "));
    w->edCidadeBusca->setText(QStringLiteral("sao paulo"));
    EXPECT_EQ(busca(), QList<int>{ana}) << "the city's name without its accent";
    w->chkFornecedor->setChecked(true);
    EXPECT_EQ(busca(), QList<int>{beto});
    // The name filter was cleared by the previous search, so an empty result also says that the
    // database holds no legal person at this point.
    w->chkJuridica->setChecked(true);
    EXPECT_TRUE(busca().isEmpty()) << "both are natural persons";
    w->chkFisica->setChecked(true);
    w->chkJuridica->setChecked(true);
    w->edNome->setText(QStringLiteral("DA "));
    EXPECT_EQ(busca(), (QList<int>{ana, beto})) << "both types ticked filter nothing";
    // Typed text with a quote in it is just a city name that does not exist: no person is found
    // and the table keeps its rows.
    w->edCidadeBusca->setText(QStringLiteral("'; drop table pessoa; --"));
    EXPECT_TRUE(busca().isEmpty());
    EXPECT_GT(conta(QStringLiteral("SELECT count(*) FROM pessoa")), 0);
}

TEST_F(PessoaTest, RolesAndTheAddressFarmAreSavedAndShownAgain)
{
    TRespostaAutomatica resposta;
    novo(QStringLiteral("FAZENDEIRO FORNECEDOR"));
    // The boxes ending in Dado belong to the person being edited; chkFornecedor, without the
    // ending, is the filter of the search page.
    w->chkFornecedorDado->setChecked(true);
    w->chkTransportadorDado->setChecked(true);
    w->edFazenda->setText(QStringLiteral("SANTA FE"));
    w->edFazendaIE->setText(QStringLiteral("7654321"));
    // Needed for the save to pass: a state registration typed for the farm is refused unless the
    // indicator says SIM.
    w->cbIndicador->setCurrentIndex(w->cbIndicador->findText(QStringLiteral("SIM")));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // The two roles left unticked must be stored as false. A null in any of these columns would
    // make the whole joined text null.
    EXPECT_EQ(valor(QStringLiteral("SELECT p.pes_fornecedor || '/' || p.pes_transportadora || '/' || p.pes_vendedor || "
                                   "'/' || p.pes_funcionario || '/' || e.pes_end_fazenda_nome || '/' || "
                                   "e.pes_end_fazenda_ie FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id "
                                   "WHERE p.id = %1")
                        .arg(id)),
              QStringLiteral("true/true/false/false/SANTA FE/7654321"));
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    EXPECT_TRUE(w->edFazenda->text().isEmpty());
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->edFazenda->text(), QStringLiteral("SANTA FE"));
    EXPECT_TRUE(w->chkFornecedorDado->isChecked());
    EXPECT_FALSE(w->chkVendedorDado->isChecked());
}

TEST_F(PessoaTest, AStateRegistrationMustAgreeWithTheIcmsIndicator)
{
    // The registration and the indicator must agree: with a number typed, ISENTO and NÃO are
    // refused, each with its own message, and SIM passes. With no number, ISENTO and NÃO both
    // pass.
    const struct
    {
        const char *fazendaIE, *indicador, *mensagem;
    } casos[] = {
        {"7654321", "ISENTO", "Se \"ISENTO\" no campo \"Contribui ICMS\" então não informar IE!"},
        {"7654321", "NÃO", "Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no Cadastro de Fazenda!"},
        {"7654321", "SIM", ""},
        {"", "ISENTO", ""},
        {"", "NÃO", ""},
    };
    int n = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.fazendaIE) + "/" + c.indicador);
        novo(QStringLiteral("PRODUTOR %1").arg(++n));
        w->edFazendaIE->setText(QString::fromLatin1(c.fazendaIE));
        w->cbIndicador->setCurrentIndex(w->cbIndicador->findText(QString::fromUtf8(c.indicador)));
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        if (*c.mensagem)
        {
            EXPECT_EQ(resposta.textos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(w->emEdicao());
            w->btnFecharClick(); // "&Cancelar" while editing
        }
        else
            EXPECT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = 'PRODUTOR %1'").arg(n)),
                  *c.mensagem ? 0 : 1);
    }
}

TEST_F(PessoaTest, NaturalPersonDetailsAreSavedShownAgainAndHiddenForALegalPerson)
{
    TRespostaAutomatica resposta;
    novo(QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(w->fisica.edNacionalidade->text(), QStringLiteral("BRASILEIRA")) << "a new person's nationality";
    ASSERT_NE(w->fisica.cbProfissao->findData(4005), -1) << "professions come from lookup table 4";
    ASSERT_NE(w->fisica.cbEstadoCivil->findData(1002), -1) << "marital states come from lookup table 1";
    // Sent as key presses because the lower-case letters must come out in capitals, as the stored
    // "SSP" shows; the same goes for the birthplace and the mother's name below.
    QTest::keyClicks(w->edRgOrgao, QStringLiteral("ssp"));
    w->fisica.cbProfissao->setCurrentIndex(w->fisica.cbProfissao->findData(4005));
    w->fisica.cbEstadoCivil->setCurrentIndex(w->fisica.cbEstadoCivil->findData(1002));
    w->fisica.cbSexo->setCurrentIndex(w->fisica.cbSexo->findData(QStringLiteral("F")));
    w->fisica.dtNascimento->setDate(QDate(1980, 5, 17));
    w->fisica.dtRelacionamento->setDate(QDate(1999, 12, 1));
    w->fisica.dtCasamento->setDate(QDate(2004, 6, 12));
    // The leading zero must survive, so the number is handled as text all the way to the row.
    w->fisica.edCNH->setText(QStringLiteral("01234567890"));
    QTest::keyClicks(w->fisica.edNaturalidade, QStringLiteral("jundiai"));
    QTest::keyClicks(w->fisica.edNomeMae, QStringLiteral("Joana"));
    w->fisica.edNomePai->setText(QStringLiteral("PEDRO"));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // concat_ws leaves nulls out, so a field that was not saved shortens the text and shifts the
    // rest, and the comparison fails.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', id_ti_profissao, id_ti_estado_civil, pes_fis_sexo, "
                                   "pes_fis_data_nascimento, pes_fis_data_relacionamento, pes_fis_data_casamento, "
                                   "pes_fis_cnh, pes_fis_naturalidade, pes_fis_nacionalidade, pes_fis_nome_mae, "
                                   "pes_fis_nome_pai) FROM pessoa_fisica WHERE id_pessoa = %1")
                        .arg(id)),
              QStringLiteral("4005/1002/F/1980-05-17/1999-12-01/2004-06-12/01234567890/JUNDIAI/BRASILEIRA/JOANA/"
                             "PEDRO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_rg_orgao FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("SSP"));

    // Another person shows its own (empty) details; coming back shows these again.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    EXPECT_TRUE(w->fisica.edNomeMae->text().isEmpty());
    EXPECT_EQ(w->fisica.cbProfissao->currentData().toInt(), 0);
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->fisica.cbProfissao->currentData().toInt(), 4005);
    EXPECT_EQ(w->fisica.cbEstadoCivil->currentData().toInt(), 1002);
    EXPECT_EQ(w->fisica.cbSexo->currentText(), QStringLiteral("Feminino"));
    EXPECT_EQ(w->fisica.dtCasamento->date(), QDate(2004, 6, 12));
    EXPECT_EQ(w->fisica.edNomeMae->text(), QStringLiteral("JOANA"));

    // A change keeps the one natural-person row and writes the new value.
    w->btnAlterarClick();
    w->fisica.edCNH->setText(QStringLiteral("99887766554"));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // All the rows of the person are joined: had the change inserted a second one, both numbers
    // would appear with a comma between them.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(pes_fis_cnh, ',') FROM pessoa_fisica WHERE id_pessoa = %1").arg(id)),
        QStringLiteral("99887766554"));

    // The natural person's rows are shown for type "F" only.
    w->pcCadastro->setCurrentWidget(w->tsDados);
    w->btnAlterarClick();
    auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cb_pes_tipo_pessoa"));
    ASSERT_NE(tipo, nullptr);
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("J")));
    QApplication::processEvents();
    // One field of each kind is enough here: a combo and a text box of the details, and the issuer
    // of the identity card, which lives in the main form.
    for (QWidget *c : std::initializer_list<QWidget *>{w->fisica.cbProfissao, w->fisica.edNomeMae, w->edRgOrgao})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("F")));
    QApplication::processEvents();
    for (QWidget *c : std::initializer_list<QWidget *>{w->fisica.cbProfissao, w->fisica.edNomeMae, w->edRgOrgao})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
}

TEST_F(PessoaTest, TheCityFilterLooksTheCityUpByItsButtonOrByEnter)
{
    QStringList procurados;
    bool aceita = true;
    // Stands in for running the look-up dialog. It notes how many cities were found, then either
    // cancels or takes the current row with SetCodigo and hands back the dialog's own result.
    TdfmPesquisar::exibe = [&](TdfmPesquisar *pesquisa) {
        procurados << QString::number(pesquisa->qrDados->recordCount());
        if (!aceita)
            return int(QDialog::Rejected);
        pesquisa->SetCodigo();
        return pesquisa->result();
    };
    // Enter with a city's name typed without its accent looks it up.
    w->edCidadeBusca->setText(QStringLiteral("brasilia"));
    w->edCidadeBusca->setFocus();
    QTest::keyClick(w->edCidadeBusca, Qt::Key_Return);
    // One look-up was made and it found a single city, so the name without its accent was enough;
    // the box then gets the name as it is stored.
    EXPECT_EQ(procurados, QStringList{QStringLiteral("1")});
    EXPECT_EQ(w->edCidadeBusca->text(), QStringLiteral("Brasília"));
    // A cancelled look-up empties the box.
    aceita = false;
    w->btnCidadeBusca->click();
    EXPECT_EQ(procurados.size(), 2);
    EXPECT_TRUE(w->edCidadeBusca->text().isEmpty());
    // The hook belongs to the class and outlives this test, while the function above refers to its
    // local variables, so the normal dialog is put back. The checks in between are EXPECTs, which
    // do not return early and so cannot skip this line.
    TdfmPesquisar::exibe = [](TdfmPesquisar *pesquisa) { return pesquisa->exec(); };
}

// A legal person in the older register: its corporate and trade names under their own captions, its municipal
// registration and Suframa, the address's reference and complement, the e-mail's responsible, the phone's contact,
// the notes and the two billing marks are saved and shown again; the registration date is the server's day.
TEST_F(PessoaTest, LegalPersonFieldsAreSavedAndShownAgain)
{
    TRespostaAutomatica resposta;
    novo(QStringLiteral("AGRO CENTRO LTDA"));
    auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cb_pes_tipo_pessoa"));
    ASSERT_NE(tipo, nullptr);
    w->pcCadastro->setCurrentWidget(w->tsDados);
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("J")));
    QApplication::processEvents();
    // Gives the caption that the form layout ties to a field. A field without a label gives an
    // empty text, so the comparison fails instead of reading through a null pointer.
    const auto rotulo = [this](QWidget *campo) {
        auto *l = qobject_cast<QLabel *>(w->pnlCampos->labelForField(campo));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(rotulo(w->edPesNome), QStringLiteral("Razão Soc.:"));
    EXPECT_EQ(rotulo(w->edPesFantasia), QStringLiteral("Fantasia:"));
    for (QWidget *c : std::initializer_list<QWidget *>{w->edPesCNPJ, w->edPesIE, w->edPesIM, w->edPesSuframa})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{w->edPesCPF, w->edPesRG, w->edTrabEmpresa})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    // The expected day is asked from the database and not from this machine's clock, since the two
    // may stand on different days.
    EXPECT_EQ(w->dtCadastro->date(),
              QDate::fromString(valor(QStringLiteral("SELECT CURRENT_DATE::text")), Qt::ISODate));

    w->edPesFantasia->setText(QStringLiteral("AGRO CENTRO"));
    w->edPesIM->setText(QStringLiteral("12345"));
    w->edPesSuframa->setText(QStringLiteral("200123456"));
    // Typed with a cedilla and stored without it: the row and the form shown again both have PERTO
    // DA PRACA.
    w->edReferencia->setText(QStringLiteral("PERTO DA PRAÇA"));
    w->edComplemento->setText(QStringLiteral("SALA 2"));
    w->edEmail->setText(QStringLiteral("Compras@Agro.com"));
    // keyClicks sends plain ASCII keys, so the accented ending is added with setText. The field
    // then holds JOÃO and the row gets JOAO.
    QTest::keyClicks(w->edResponsavel, QStringLiteral("jo"));
    w->edResponsavel->setText(w->edResponsavel->text() + QStringLiteral("ÃO"));
    w->edContato->setText(QStringLiteral("MARIA"));
    w->edObservacao->setText(QStringLiteral("CLIENTE DESDE 1990"));
    w->chkCobrancaExterna->setChecked(true);
    w->chkObsBoleto->setChecked(true);
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = w->qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // concat_ws writes a boolean as "t", unlike the || used in other tests, which writes "true".
    // The last part is the comparison of the registration date with the server's day.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', pes_tipo_pessoa, pes_fantasia, pes_im, pes_suframa, "
                                   "pes_observacao, pes_cobranca_externa, pes_observacao_boleto, pes_data_cadastro = "
                                   "CURRENT_DATE) FROM pessoa WHERE id = %1")
                        .arg(id)),
              QStringLiteral("J/AGRO CENTRO/12345/200123456/CLIENTE DESDE 1990/t/t/t"));
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', e.pes_end_ponto_referencia, e.pes_end_complemento, "
                                   "m.pes_ema_email, m.pes_ema_responsavel) FROM pessoa_endereco e JOIN pessoa_email m "
                                   "ON m.id_pessoa_endereco = e.id WHERE e.id_pessoa = %1")
                        .arg(id)),
              QStringLiteral("PERTO DA PRACA/SALA 2/compras@agro.com/JOAO"));
    // This 9001 is a type of phone and has nothing to do with the seller's id. The filter is
    // needed because novo fills three phones, and the contact is expected on this one.
    EXPECT_EQ(valor(QStringLiteral("SELECT t.pes_tel_contato FROM pessoa_telefone t JOIN pessoa_endereco e ON e.id = "
                                   "t.id_pessoa_endereco WHERE e.id_pessoa = %1 AND t.id_ti_tipo_telefone = 9001")
                        .arg(id)),
              QStringLiteral("MARIA"));

    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), 9001));
    // The seller has neither contact nor billing marks, so the fields must be emptied on the way
    // before they are filled again for the legal person.
    EXPECT_TRUE(w->edContato->text().isEmpty());
    EXPECT_FALSE(w->chkCobrancaExterna->isChecked());
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id));
    EXPECT_EQ(w->edPesIM->text(), QStringLiteral("12345"));
    EXPECT_EQ(w->edReferencia->text(), QStringLiteral("PERTO DA PRACA"));
    EXPECT_EQ(w->edResponsavel->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(w->edContato->text(), QStringLiteral("MARIA"));
    EXPECT_TRUE(w->chkCobrancaExterna->isChecked());
    EXPECT_TRUE(w->chkObsBoleto->isChecked());
    // The caption follows the type of the person shown, so it must be right after moving between
    // records as well as after changing the combo by hand.
    EXPECT_EQ(rotulo(w->edPesNome), QStringLiteral("Razão Soc.:"));

    // Only the contact changed: the phone row is written again with it.
    w->btnAlterarClick();
    w->edContato->setText(QStringLiteral("PEDRO"));
    w->btnSalvarClick();
    ASSERT_FALSE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT t.pes_tel_contato FROM pessoa_telefone t JOIN pessoa_endereco e ON e.id = "
                                   "t.id_pessoa_endereco WHERE e.id_pessoa = %1 AND t.id_ti_tipo_telefone = 9001")
                        .arg(id)),
              QStringLiteral("PEDRO"));
}

// A new person shows "Ativo" ticked, as it is stored; unticked before the save, it is stored inactive.
TEST_F(PessoaTest, ANewPersonShowsAtivoTickedAsItIsStored)
{
    // The first turn saves the box as the form shows it and the second clears it first. Each uses
    // its own name, so the query by name reads the row of its own turn.
    for (const bool desmarca : {false, true})
    {
        SCOPED_TRACE(desmarca ? "unticked" : "as shown");
        const QString nome = desmarca ? QStringLiteral("INATIVA") : QStringLiteral("ATIVA");
        novo(nome);
        auto *ativo = w->findChild<QCheckBox *>(QStringLiteral("ck_pes_ativa"));
        ASSERT_NE(ativo, nullptr);
        EXPECT_TRUE(ativo->isChecked());
        if (desmarca)
            ativo->setChecked(false);
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        ASSERT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT pes_ativa::text FROM pessoa WHERE pes_nome = '%1'").arg(nome)),
                  desmarca ? QStringLiteral("false") : QStringLiteral("true"));
        // Read after the save, when the form is out of edition and shows the stored person.
        EXPECT_EQ(ativo->isChecked(), !desmarca) << "shown again as stored";
    }
}
