// Company register: fiscal identity checks, the rows a new company receives and the A1 certificate's data.
#include "admin/uCertificadoA1.h"
#include "admin/uDadosEmpresa.h"
#include "admin/unEmpresa.h"
#include "core/uSenhaCertificado.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// Works the company window through its edit boxes and buttons against a real database, then checks
// the messages, the boxes and the rows read back with SQL. SetUp prepares the schema, logs in user
// 1 and adds city 9999902 before the window is built, since novo puts that city in each record it
// starts. novo opens a new record and salva presses the save button, returning the texts of the
// messages met on the way, so an empty list means the save raised none. The certificate tests take
// from criaPfx a real file together with the serial and expiry they expect of it.
class EmpresaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // State 35, given to the city here, is what two later checks rest on: the in-state tax
        // rule looked for with id_uf = 35, and the "CIDADE TESTE - SP" that the search returns.
        admin->exec(
            QStringLiteral("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9999902, 'CIDADE TESTE', "
                           "9999902, 35)"));
        w = std::make_unique<TdfmEmpresa>();
        w->show();
    }
    // Leaves the window in edition with name, CNPJ and city filled and nothing saved. The CNPJ may
    // come with or without its punctuation. Tests alter the boxes they are about afterwards,
    // before calling salva.
    void novo(const QString &nome, const QString &cnpj)
    {
        w->btnNovoClick();
        // Inside a helper ASSERT_TRUE returns from the helper alone: the calling test goes on,
        // with the boxes below not filled.
        ASSERT_TRUE(w->emEdicao());
        w->edEmpNome->setText(nome);
        w->edEmpCNPJ->setText(cnpj);
        w->edEmpCidade->setText(QStringLiteral("9999902"));
    }
    QStringList salva()
    {
        // The collector has to exist before the click, because the messages are raised while
        // btnSalvarClick is still running. It ends with the method, so each save has a list of its
        // own.
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        return resposta.textos;
    }
    // Runs openssl; its standard output.
    QString openssl(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // Up to 30 seconds are allowed, as the time to make an RSA key varies. The checks are
        // EXPECT because a method that returns a value cannot use ASSERT; after a failure the
        // output, perhaps empty, is still returned.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }
    // A PFX made here with the openssl command; the serial and expiry as openssl x509 reports them.
    QString criaPfx(const QString &senha, QString &serie, QDate &vencimento)
    {
        const QString chave = dir.filePath(QStringLiteral("k.pem")), cert = dir.filePath(QStringLiteral("c.pem"));
        const QString pfx = dir.filePath(QStringLiteral("c.pfx"));
        // With -nodes the key file has no passphrase, so the pkcs12 step can read it without
        // asking for one. The serial's first significant byte, C0, has its high bit set, so DER
        // stores a zero byte before it to keep the number positive; a reader that printed the raw
        // bytes would show two digits more than openssl does.
        openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QStringLiteral("731"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=EMPRESA TESTE"), QStringLiteral("-set_serial"),
                 QStringLiteral("0x00C0FFEE12345678")});
        openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"), cert,
                 QStringLiteral("-inkey"), chave, QStringLiteral("-out"), pfx, QStringLiteral("-passout"),
                 QStringLiteral("pass:") + senha});
        const QStringList x509 = openssl({QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-noout"),
                                          QStringLiteral("-serial"), QStringLiteral("-enddate"),
                                          QStringLiteral("-dateopt"), QStringLiteral("iso_8601")})
                                     .split(QLatin1Char('\n'));
        // The two lines have the form "serial=..." and "notAfter=2026-01-31 ...": the part after
        // "=" is taken, and of the date its first ten characters. value() gives an empty string
        // for an absent line, so a failed run ends in an empty serial and an invalid date, which
        // the caller can test.
        serie = x509.value(0).section(QLatin1Char('='), 1);
        vencimento =
            QDate::fromString(x509.value(1).section(QLatin1Char('='), 1).left(10), QStringLiteral("yyyy-MM-dd"));
        return pfx;
    }

    // googletest builds a new fixture object for each test, so no test meets a window that another
    // one left in edition.
    std::unique_ptr<TdfmEmpresa> w;
};

// "Campo:" lists the commented columns of the delivered schema but the name, trade name, city and CNPJ.
TEST_F(EmpresaTest, CampoListsTheCommentedColumns)
{
    QStringList colunas;
    // Entry 0 is passed over. The others carry a string list as their data, whose first item is
    // the column name compared below.
    for (int i = 1; i < w->cbCampo->count(); ++i)
    {
        EXPECT_FALSE(w->cbCampo->itemText(i).isEmpty());
        colunas << w->cbCampo->itemData(i).toStringList().value(0);
    }
    // Sorting takes the combo box's order out of the comparison; a column missing, added or listed
    // twice still fails it.
    colunas.sort();
    EXPECT_EQ(colunas,
              (QStringList{"emp_bairro", "emp_cep", "emp_cnae", "emp_complemento", "emp_crt", "emp_custo_operacional",
                           "emp_email", "emp_endereco", "emp_endereco_numero", "emp_fone", "emp_homepage", "emp_ie",
                           "emp_im", "emp_perfil", "emp_senha_nfse", "emp_tipo_atividade", "emp_usuario_nfse"}));
}

TEST_F(EmpresaTest, FiscalFieldsStandUnderTheirGroupCaptions)
{
    // Titles are gathered from group boxes at any depth of the window, so the test does not depend
    // on which page or panel holds them.
    QStringList textos;
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        textos << g->title();
    for (const char *grupo : {"Informações para Nota Fiscal de Serviço", "Informações para SpedFiscal"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(grupo))) << grupo;
}

TEST_F(EmpresaTest, InvalidCnpjIsRefused)
{
    // The number is wrong in its last digit alone. The weighted sum for the second check digit is
    // 120; 120 mod 11 is 10, and 11 - 10 gives 1, so 11.222.333/0001 must end in 81 and not in 82.
    novo(QStringLiteral("EMPRESA X"), QStringLiteral("11.222.333/0001-82"));
    const QStringList msgs = salva();
    EXPECT_EQ(msgs, QStringList{QStringLiteral("C.N.P.J. Inválido!")});
    // A refusal keeps the record open, so the number can be mended without typing the rest again.
    EXPECT_TRUE(w->emEdicao());
}

TEST_F(EmpresaTest, NewCompanyIsSavedWithItsDigitsAndGetsItsRows)
{
    novo(QStringLiteral("EMPRESA NOVA"), QStringLiteral("11.222.333/0001-81"));
    const QStringList msgs = salva();
    ASSERT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    const int id = conta(QStringLiteral("SELECT id FROM empresa WHERE emp_nome = 'EMPRESA NOVA'"));
    // Company 1 is there from the start, so one made by this save must have a higher id.
    ASSERT_GT(id, 1);
    // The CNPJ was typed with points, slash and dash and is expected as its 14 digits. novo typed
    // neither emp_crt 1 nor emp_ativa true: a new company has them without being told. A null in
    // one of the three columns would make the whole concatenation null and fail the comparison.
    EXPECT_EQ(
        valor(
            QStringLiteral("SELECT emp_cnpj || '/' || emp_crt || '/' || emp_ativa FROM empresa WHERE id = %1").arg(id)),
        QStringLiteral("11222333000181/1/true"));
    // Tables with an id_empresa column in which the save alone must have put at least one row for
    // the new company.
    const struct
    {
        const char *tabela;
    } porEmpresa[] = {{"empresa_parametro"}, {"conta_banco"}, {"lista"}, {"local_produto"}, {"tipo_operacao_numero"}};
    for (const auto &t : porEmpresa)
        EXPECT_GT(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_empresa = %2")
                            .arg(QString::fromLatin1(t.tabela))
                            .arg(id)),
                  0)
            << t.tabela;

    // Its parameter rows keep it from being deleted here, before the question.
    TRespostaAutomatica resposta(mrYes);
    w->btnExcluirClick();
    // One text means the refusal was the whole exchange. Had the question come too there would be
    // two, and the prepared mrYes would have agreed to the deletion.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0],
              QStringLiteral("Não é possível excluir esta Empresa, existe uma ou mais referência desta "
                             "empresa na tabela \"Parametro\"!"));
}

TEST_F(EmpresaTest, NewCompanysOperationsEachGetTheTwoDefaultTaxRules)
{
    novo(QStringLiteral("EMPRESA REGRAS"), QStringLiteral("11.222.333/0001-81"));
    const QStringList msgs = salva();
    ASSERT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    const int id = conta(QStringLiteral("SELECT id FROM empresa WHERE emp_nome = 'EMPRESA REGRAS'"));
    ASSERT_GT(id, 1);
    // It copies company 1's operations; each receives its own state's rule (the test city lies in state 35) with
    // CFOP 5102 and the any-state rule with 6102, both origin 0, CST 90, CSOSN 900, PIS and COFINS 99.
    const int operacoes = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa WHERE id_empresa = 1"));
    // Without operations in company 1 the equalities below would compare zero with zero and prove
    // nothing.
    ASSERT_GT(operacoes, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa WHERE id_empresa = %1").arg(id)), operacoes);
    // arg(id) fills the lowest marker, %1, and leaves %2 in the text. Each use below then puts its
    // own state and CFOP condition there without altering regras.
    const QString regras =
        QStringLiteral("SELECT count(*) FROM operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id = "
                       "r.id_operacao_empresa WHERE oe.id_empresa = %1 AND r.ope_reg_icms_orig = 0 AND "
                       "r.id_icms_cst = 90 AND r.id_icms_csosn = 900 AND r.id_pis_cst = 99 AND r.id_cofins_cst = 99 "
                       "AND %2")
            .arg(id);
    EXPECT_EQ(conta(regras.arg(QStringLiteral("r.id_uf = 35 AND r.id_cfop = 5102"))), operacoes);
    EXPECT_EQ(conta(regras.arg(QStringLiteral("r.id_uf IS NULL AND r.id_cfop = 6102"))), operacoes);
    // Counted without conditions, the total rules out a third rule. With 5 operations there must
    // be 5 in-state rules, 5 any-state rules and 10 rows in all.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id = "
                                   "r.id_operacao_empresa WHERE oe.id_empresa = %1")
                        .arg(id)),
              2 * operacoes);
}

TEST_F(EmpresaTest, SecondCompanyWithTheSameNameOrCnpjIsRefused)
{
    // Written straight to the table, so the window has to find a company it did not save itself.
    // The CNPJ is stored as bare digits, the form a save from the window gives it.
    admin->exec(
        QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_cnpj, emp_crt, emp_ativa, id_cidade) VALUES (9401, "
                       "'JA EXISTE', '11222333000181', 1, true, 9999902)"));
    // Each case repeats one value and keeps the other new: the first has an unused CNPJ with right
    // check digits, the second an unused name. The message can then come from one check alone.
    const struct
    {
        const char *caso, *nome, *cnpj, *msg;
    } casos[] = {
        {"name", "JA EXISTE", "45.723.174/0001-10", "Já existe uma Empresa cadastrada com esta Razão Social!"},
        {"cnpj", "OUTRO NOME", "11222333000181", "Já existe uma Empresa cadastrada com este C.N.P.J.!"},
    };
    for (const auto &k : casos)
    {
        novo(QString::fromUtf8(k.nome), QString::fromLatin1(k.cnpj));
        EXPECT_EQ(salva(), QStringList{QString::fromUtf8(k.msg)}) << k.caso;
        // A refused save leaves the window in edition; btnFecharClick ends that, so the next case
        // begins with a new record and not inside the old one.
        w->btnFecharClick();
    }
}

TEST_F(EmpresaTest, SaveWithoutCityOrWithUnknownAccountantIsRefused)
{
    novo(QStringLiteral("SEM CIDADE"), QStringLiteral("11222333000181"));
    // Takes out the city novo had filled. The second save below runs in the same edition with the
    // city put back, which leaves the accountant's code as the one thing to refuse.
    w->edEmpCidade->clear();
    EXPECT_EQ(salva(), QStringList{QStringLiteral("Cidade é obrigatório!")});
    w->edEmpCidade->setText(QStringLiteral("9999902"));
    w->edEmpContador->setText(QStringLiteral("987654"));
    EXPECT_EQ(salva(),
              QStringList{QStringLiteral("Nenhum registro de Contador com o código informado foi encontrado!")});
    // The message is not the whole effect: the unknown code is also taken out of its box.
    EXPECT_TRUE(w->edEmpContador->text().isEmpty());
}

TEST_F(EmpresaTest, CertificateSerialAndExpiryAreThoseOpensslReports)
{
    QString serie;
    QDate vencimento;
    const QString pfx = criaPfx(QStringLiteral("s3gr3do"), serie, vencimento);
    // These two stop the test when openssl gave nothing. An empty serial would otherwise equal the
    // empty box of a window that read nothing.
    ASSERT_FALSE(serie.isEmpty());
    ASSERT_TRUE(vencimento.isValid());

    novo(QStringLiteral("EMPRESA CERTIFICADA"), QStringLiteral("11222333000181"));
    // escolheArquivo stands in for the file dialog, which would wait for a user. The path is
    // captured by value, so the function does not depend on the local variable.
    w->escolheArquivo = [pfx] { return pfx; };
    w->btnCertificadoA1->click();
    EXPECT_EQ(w->edCertificadoA1->text(), QStringLiteral("[Certificado A1 Armazenado]")); // just chosen
    // setText does not emit editingFinished, so the wrong password is first tried at the click on
    // btnNSerieCert, where the collector is already waiting for the message.
    w->edEmpCertSenha->setText(QStringLiteral("errada"));
    {
        // The braces end this collector before salva sets up its own further down.
        TRespostaAutomatica resposta;
        w->btnNSerieCert->click();
        EXPECT_EQ(resposta.textos.size(), 1) << "a wrong password is refused";
        EXPECT_TRUE(w->edEmpNSerieCert->text().isEmpty());
    }
    w->edEmpCertSenha->setText(QStringLiteral("s3gr3do"));
    w->btnNSerieCert->click();
    EXPECT_EQ(w->edEmpNSerieCert->text(), serie);
    EXPECT_EQ(w->edEmpCertVencimento->text(), vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_TRUE(salva().isEmpty());
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT emp_cert_numero_serie, emp_cert_vencimento, length(emp_cert_arquivo) "
                                   "FROM empresa WHERE emp_nome = 'EMPRESA CERTIFICADA'"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), serie);
    EXPECT_EQ(r.rows[0][1].toDate(), vencimento);
    QFile f(pfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored file is compared by length with the PFX on disk, not byte by byte.
    EXPECT_EQ(r.rows[0][2].toLongLong(), f.size());
}

// The MDF-e finds the certificate by its serial number: choosing the file fills it when the password is known,
// typed before or after the choice.
TEST_F(EmpresaTest, ChoosingTheCertificateFillsItsSerialNumber)
{
    QString serie;
    QDate vencimento;
    const QString pfx = criaPfx(QStringLiteral("s3gr3do"), serie, vencimento);
    // Both rounds use the same window and database. The first company stays saved, so the second
    // needs another name and another CNPJ, or the check for repeated values would refuse it.
    for (const bool senhaAntes : {true, false})
    {
        SCOPED_TRACE(senhaAntes ? "password typed first" : "password typed after the file");
        novo(senhaAntes ? QStringLiteral("EMPRESA CERTIFICADA") : QStringLiteral("OUTRA CERTIFICADA"),
             senhaAntes ? QStringLiteral("11222333000181") : QStringLiteral("04252011000110"));
        w->escolheArquivo = [pfx] { return pfx; };
        if (senhaAntes)
            w->edEmpCertSenha->setText(QStringLiteral("s3gr3do"));
        w->btnCertificadoA1->click();
        if (!senhaAntes)
        {
            // Without a password the choice cannot open the file, so the serial stays empty. In
            // this second round it also shows that the first round's password did not carry over
            // to the new record.
            EXPECT_TRUE(w->edEmpNSerieCert->text().isEmpty());
            w->edEmpCertSenha->setText(QStringLiteral("s3gr3do"));
            // Setting the text from code does not send this signal, so it is emitted by hand, as
            // leaving the box would do. It is what sets off the reading when the password comes
            // last.
            emit w->edEmpCertSenha->editingFinished();
        }
        EXPECT_EQ(w->edEmpNSerieCert->text(), serie);
        EXPECT_EQ(w->edEmpCertVencimento->text(), vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        w->resize(1366, 768);
        GuardaTela(w.get(), QStringLiteral("empresa-certificado"));
        const QStringList recusa = salva();
        EXPECT_TRUE(recusa.isEmpty()) << recusa.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EmpresaTest, RuralProducerLabelsFollowTheCheckBox)
{
    w->btnNovoClick();
    w->dbCkProdutor->setChecked(true);
    // The caption is looked up through the form layout on each call, so it is the text after the
    // latest change of the check box that is compared.
    auto rotulo = [this](QLineEdit *e) { return qobject_cast<QLabel *>(w->pnlCampos->labelForField(e))->text(); };
    EXPECT_EQ(rotulo(w->edEmpNome), QStringLiteral("Nome Produtor:"));
    EXPECT_EQ(rotulo(w->edEmpCNPJ), QStringLiteral("Nº CPF :"));
    w->dbCkProdutor->setChecked(false);
    EXPECT_EQ(rotulo(w->edEmpFantasia), QStringLiteral("Fantasia:"));
}

TEST_F(EmpresaTest, LookUpButtonSearchesByTheCodesNameAndFillsOrEmptiesBothBoxes)
{
    novo(QStringLiteral("EMPRESA BUSCA"), QStringLiteral("11222333000181"));
    QString pedido;
    bool escolhe = true;
    // The variables are captured by reference: setting escolhe to false later changes the answer
    // without installing another function. Code and name are filled in even then, so the second
    // click proves that the window goes by the returned value and not by what it finds in them.
    w->pesquisaCidade = [&](const QString &texto, QString &codigo, QString &nome) {
        pedido = texto;
        codigo = QStringLiteral("9999902");
        nome = QStringLiteral("CIDADE TESTE");
        return escolhe;
    };
    auto *botao = w->findChild<QPushButton *>(QStringLiteral("btn_ed_id_cidade"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    // The box held 9999902 at the click, yet the search received the name of that city's row.
    EXPECT_EQ(pedido, QStringLiteral("CIDADE TESTE")) << "a numeric code searches by its row's name";
    EXPECT_EQ(w->edEmpCidade->text(), QStringLiteral("9999902"));
    EXPECT_EQ(w->edDescCidade->text(), QStringLiteral("CIDADE TESTE"));
    escolhe = false;
    w->edEmpCidade->setText(QStringLiteral("campinas"));
    botao->click();
    EXPECT_EQ(pedido, QStringLiteral("campinas"));
    // A search given up empties the code box too, so the text "campinas" does not stay where a
    // code belongs.
    EXPECT_TRUE(w->edEmpCidade->text().isEmpty());
    EXPECT_TRUE(w->edDescCidade->text().isEmpty());
}

TEST_F(EmpresaTest, EnterInACodeBoxHoldingANameOpensTheLookUp)
{
    novo(QStringLiteral("EMPRESA ENTER"), QStringLiteral("11222333000181"));
    QString pedido;
    w->pesquisaCidade = [&](const QString &texto, QString &codigo, QString &nome) {
        pedido = texto;
        codigo = QStringLiteral("9999902");
        nome = QStringLiteral("CIDADE TESTE");
        return true;
    };
    w->edEmpCidade->setText(QStringLiteral("cidade te"));
    QTest::keyClick(w->edEmpCidade, Qt::Key_Return);
    EXPECT_EQ(pedido, QStringLiteral("cidade te"));
    EXPECT_EQ(w->edEmpCidade->text(), QStringLiteral("9999902"));
    // The first Enter left "cidade te" here. It has to be cleared, or a second Enter that opens no
    // look-up could not be told from one that does.
    pedido.clear();
    QTest::keyClick(w->edEmpCidade, Qt::Key_Return);
    EXPECT_TRUE(pedido.isEmpty()) << "a numeric code only moves the focus on";
}

TEST_F(EmpresaTest, CityFilterTakesTheChosenCitysName)
{
    bool escolhe = true;
    w->pesquisaCidade = [&](const QString &, QString &codigo, QString &nome) {
        codigo = QStringLiteral("9999902");
        nome = QStringLiteral("CIDADE TESTE");
        return escolhe;
    };
    w->edCidade->setText(QStringLiteral("cid"));
    QTest::keyClick(w->edCidade, Qt::Key_Return);
    // The filter box keeps the city's name, unlike the record's city box, which keeps the code.
    EXPECT_EQ(w->edCidade->text(), QStringLiteral("CIDADE TESTE"));
    escolhe = false;
    // The box now holds a whole name and Enter still opens the look-up; giving it up removes the
    // filter.
    QTest::keyClick(w->edCidade, Qt::Key_Return);
    EXPECT_TRUE(w->edCidade->text().isEmpty());
}

// The search as typed, the unique columns and the references, read without the window on a company it saved.
TEST_F(EmpresaTest, SearchUniqueColumnsAndReferencesReadWithoutTheWindow)
{
    novo(QStringLiteral("EMPRESA ÁGUA CLARA"), QStringLiteral("11.222.333/0001-81"));
    w->edEmpFantasia->setText(QStringLiteral("AGUINHA"));
    ASSERT_TRUE(salva().isEmpty());
    const int id = conta(QStringLiteral("SELECT id FROM empresa WHERE emp_cnpj = '11222333000181'"));
    ASSERT_GT(id, 1);
    // The filter's values stand in the order code, legal name, trade name, CNPJ, city. " agua cl "
    // must find "ÁGUA CLARA" despite the outer blanks, the small letters and the missing accent,
    // and "2223330" lies inside 11222333000181. Code with another name gives nothing, so the
    // conditions are joined by AND. In the last case the quotes are text to be searched for, and
    // no name has them.
    const struct
    {
        const char *nome;
        TFiltroEmpresa filtro;
        QList<int> ids;
    } casos[] = {
        {"code", {QString::number(id), {}, {}, {}, {}}, {id}},
        {"legal name without accent", {{}, QStringLiteral(" agua cl "), {}, {}, {}}, {id}},
        {"trade name", {{}, {}, QStringLiteral("guinh"), {}, {}}, {id}},
        {"cnpj digits", {{}, {}, {}, QStringLiteral("2223330"), {}}, {id}},
        {"city", {{}, {}, {}, {}, QStringLiteral("dade tes")}, {id}},
        {"code and another name", {QString::number(id), QStringLiteral("outra"), {}, {}, {}}, {}},
        {"quote", {{}, QStringLiteral("x' OR 'a' = 'a"), {}, {}, {}}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDBParams params;
        // TextoBusca puts the values in params and returns text that already ends inside a WHERE
        // clause, which is why an AND can be added. That condition leaves out company 1, so a case
        // cannot pass or fail by its data.
        const TDBResult r = dm->unConn->exec(
            DadosEmpresa::TextoBusca(c.filtro, params) + QStringLiteral(" AND em.id > 1 ORDER BY em.id"), params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, c.ids);
        if (!r.isEmpty())
        {
            EXPECT_EQ(r.text(0, QStringLiteral("cid_nome")), QStringLiteral("CIDADE TESTE - SP"));
        }
    }

    const QString nome = valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = %1").arg(id));
    const QString cnpj1 = valor(QStringLiteral("SELECT emp_cnpj FROM empresa WHERE id = 1"));
    // The last argument is the id of the company being edited, whose own row does not count as a
    // repetition; 0 is for a new company and leaves no row out.
    EXPECT_TRUE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::RazaoSocial, nome, 0));
    EXPECT_FALSE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::RazaoSocial, nome, id)) << "its own name";
    // A blank at the end does not make a name new. Company 1 is the one left out here, so the row
    // found is that of the company saved above.
    EXPECT_TRUE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::RazaoSocial, nome + QLatin1Char(' '), 1));
    EXPECT_TRUE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::CNPJ, QStringLiteral("11222333000181"), 1));
    EXPECT_FALSE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::CNPJ, QStringLiteral("45723174000110"), 0));
    EXPECT_FALSE(DadosEmpresa::Repetido(*dm->unConn, TUnicoEmpresa::CNPJ, cnpj1, 1)) << "company 1 keeps its own";

    // The name returned is the one the refusal message quotes when a company is deleted. An empty
    // string means that nothing refers to the id, as for 987654, which no company has.
    EXPECT_EQ(DadosEmpresa::ReferenciaQueImpede(*dm->unConn, id), QStringLiteral("Parametro"));
    EXPECT_EQ(DadosEmpresa::ReferenciaQueImpede(*dm->unConn, 987654), QString());
}

// The certificate's password goes to the row encrypted with the installation's key, which lies outside the
// database: whoever reads the row cannot sign with it. It is never shown back; a blank field keeps the stored one,
// which still opens the certificate for its serial number; a plain one an earlier version stored is encrypted at
// the next save.
TEST_F(EmpresaTest, TheCertificatePasswordIsStoredEncryptedAndNeverShownBack)
{
    QString serie;
    QDate vencimento;
    const QString pfx = criaPfx(QStringLiteral("s3gr3do"), serie, vencimento);
    novo(QStringLiteral("EMPRESA CIFRADA"), QStringLiteral("11222333000181"));
    w->escolheArquivo = [pfx] { return pfx; };
    w->btnCertificadoA1->click();
    w->edEmpCertSenha->setText(QStringLiteral("s3gr3do"));
    ASSERT_TRUE(salva().isEmpty());
    const QString id = valor(QStringLiteral("SELECT id FROM empresa WHERE emp_nome = 'EMPRESA CIFRADA'"));
    const auto guardada = [this, &id] {
        return valor(QStringLiteral("SELECT emp_cert_senha FROM empresa WHERE id = %1").arg(id));
    };
    const QString cifrada = guardada();
    EXPECT_FALSE(cifrada.contains(QStringLiteral("s3gr3do"))) << cifrada.toStdString();
    // What follows the first six characters is decoded from base64 and searched again, since a
    // password merely encoded would pass the check above.
    EXPECT_FALSE(QByteArray::fromBase64(cifrada.mid(6).toLatin1()).contains("s3gr3do"));
    QFile chave(SenhaCertificado::ArquivoChave());
    ASSERT_TRUE(chave.exists()) << "the key lies beside the settings";
    // Neither the group nor other users may read the key file. The mask keeps those two bits, so
    // the owner's permissions do not enter the comparison.
    EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(SenhaCertificado::Decifra(cifrada), std::optional<QString>(QStringLiteral("s3gr3do")));

    // Opened again: nothing of it in the field; the stored one reads the certificate and survives a save.
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id.toInt()));
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->edEmpCertSenha->text().isEmpty());
    // Emptied first, so that the serial expected below can only come from a new reading with the
    // stored password.
    w->edEmpNSerieCert->clear();
    {
        TRespostaAutomatica resposta;
        w->btnNSerieCert->click();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(w->edEmpNSerieCert->text(), serie);
    ASSERT_TRUE(salva().isEmpty());
    // The text is the very same as before, so the save left the stored value alone and did not
    // encrypt the password anew.
    EXPECT_EQ(guardada(), cifrada) << "a blank field keeps the stored password";

    // A plain password of an earlier version: read as it is, stored encrypted at the next save.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_cert_senha = 'antiga' WHERE id = %1").arg(id));
    // The row was changed by SQL outside the window, so it is searched again before the record is
    // opened; otherwise the old value could still be in qrDados.
    w->btnBuscarClick();
    ASSERT_TRUE(w->qrDados->locate(QStringLiteral("id"), id.toInt()));
    w->btnAlterarClick();
    EXPECT_TRUE(w->edEmpCertSenha->text().isEmpty());
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_TRUE(SenhaCertificado::Cifrada(guardada())) << guardada().toStdString();
    // The stored text must also give back "antiga": the old password was encrypted, not replaced
    // by the blank field.
    EXPECT_EQ(SenhaCertificado::Decifra(guardada()), std::optional<QString>(QStringLiteral("antiga")));
}

// A save the server refuses is told in Portuguese naming the field; the window stays in edition with what was typed,
// and the next "Salvar" saves the mended value: for a new company and for one altered.
TEST_F(EmpresaTest, RefusedSaveStaysInEditionAndTheMendedValueIsSaved)
{
    novo(QStringLiteral("EMPRESA RECUSADA"), QStringLiteral("11222333000181"));
    // Eight digits in the right order, but 31 February does not exist, so it is the date itself
    // that is refused. The text must come back in the message and stay in the box exactly as
    // typed.
    w->edEmpCertVencimento->setText(QStringLiteral("31022026"));
    EXPECT_EQ(salva(), QStringList{QStringLiteral("O valor \"31022026\" não é uma data válida para o campo "
                                                  "\"Vencimento Certificado\". Informe a data como dd/mm/aaaa.")});
    EXPECT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->btnSalvar->isEnabled());
    EXPECT_EQ(w->edEmpNome->text(), QStringLiteral("EMPRESA RECUSADA"));
    EXPECT_EQ(w->edEmpCertVencimento->text(), QStringLiteral("31022026"));
    // The refused insert left no row behind, so the next save does not meet its own name or CNPJ
    // as a repetition.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa WHERE emp_nome = 'EMPRESA RECUSADA'")), 0);
    w->edEmpCertVencimento->setText(QStringLiteral("28/02/2026"));
    const QStringList msgs = salva();
    ASSERT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_cert_vencimento FROM empresa WHERE emp_nome = 'EMPRESA RECUSADA'")),
              QStringLiteral("2026-02-28"));

    // Altered: a number beyond the column is refused, Cancelar gives back the row as stored, and a mended one saves.
    auto *custo = w->findChild<QLineEdit *>(QStringLiteral("ed_emp_custo_operacional"));
    ASSERT_NE(custo, nullptr);
    // Kept before editing: it is what the box has to show again once the change is given up.
    const QString lido = custo->text();
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    custo->setText(QStringLiteral("99999999999999999"));
    EXPECT_EQ(salva(), QStringList{QStringLiteral("O número informado no campo \"Custo Operac.\" está fora dos limites "
                                                  "que o campo aceita.")});
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(custo->text(), QStringLiteral("99999999999999999"));
    // During an edition this button gives up the change and leaves the window open, as the next
    // btnAlterarClick shows.
    w->btnFecharClick();
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(custo->text(), lido);
    w->btnAlterarClick();
    custo->setText(QStringLiteral("1500"));
    ASSERT_TRUE(salva().isEmpty());
    // The cast to integer drops the decimals, so the comparison does not depend on how many the
    // column keeps.
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_custo_operacional::integer FROM empresa WHERE emp_nome = "
                                   "'EMPRESA RECUSADA'")),
              QStringLiteral("1500"));
}

// The clearance certificate's fields sit in their captioned group; its two dates are date editors, stored as typed
// and shown back, an untouched one left empty.
TEST_F(EmpresaTest, ClearanceCertificateDatesAreDateEditorsInTheirGroup)
{
    auto *grupo = w->dtCndEmissao->parentWidget();
    // Climbs from the date editor to the nearest group box around it, however many plain widgets
    // lie between; grupo ends null when there is none.
    while (grupo && !qobject_cast<QGroupBox *>(grupo))
        grupo = grupo->parentWidget();
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(static_cast<QGroupBox *>(grupo)->title(), QStringLiteral("Certidão Negativa de Débito  - CND"));
    auto *form = qobject_cast<QFormLayout *>(grupo->layout());
    ASSERT_NE(form, nullptr);
    QStringList rotulos;
    for (int i = 0; i < form->rowCount(); ++i)
        if (auto *l = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget()))
            rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Numero:"),
                                    QStringLiteral("Autenticidade:")}));
    // The list above gives the captions and their order. This ties one of them to its editor,
    // which the order alone does not show.
    EXPECT_EQ(form->labelForField(w->dtCndVencimento)->property("text").toString(), QStringLiteral("Vencimento"));

    novo(QStringLiteral("EMPRESA CND"), QStringLiteral("11222333000181"));
    EXPECT_FALSE(w->dtCndEmissao->isReadOnly());
    w->dtCndEmissao->setDate(QDate(2026, 1, 31));
    ASSERT_TRUE(salva().isEmpty());
    // The second date was never touched and has to be null, not some default day. coalesce turns
    // the null into "-", since a null would otherwise swallow the whole text.
    EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(emp_cnd_emissao::text, '-') || '/' || coalesce(emp_cnd_vencimento::"
                                   "text, '-') FROM empresa WHERE emp_nome = 'EMPRESA CND'")),
              QStringLiteral("2026-01-31/-"));
    // Saving ends the edition, and the editors go back to read-only with the stored date still
    // shown.
    EXPECT_TRUE(w->dtCndEmissao->isReadOnly());
    EXPECT_EQ(w->dtCndEmissao->date(), QDate(2026, 1, 31));
    EXPECT_EQ(w->dtCndVencimento->text().trimmed(), QString());
    w->resize(1366, 768);
    w->pcCadastro->setCurrentWidget(w->tsDados);
    // Lets the new size and page take effect before the pictures are taken. These go to a fixed
    // folder on each run and are not compared with anything.
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("/tmp/cad106"));
    w->grab().save(QStringLiteral("/tmp/cad106/empresa_dados.png"));
    grupo->parentWidget()->grab().save(QStringLiteral("/tmp/cad106/empresa_campos.png"));
}
