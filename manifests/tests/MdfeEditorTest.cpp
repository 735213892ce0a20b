// The MDF-e editor offscreen over a manifest generated from NF-e: its pages, the save checks and what is stored.
#include "manifests/unMdfeGerencialAltera.h"

#include "manifests/unDmMDFE.h"
#include "manifests/unMDFeGerencial.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
// Check digit of a 43-digit key by the published rule (weights 2..9 from the right).
QString ComDigito(const QString &k)
{
    int soma = 0, peso = 2;
    // Walks from the last digit to the first with the weight cycling 2 to 9 and back to 2. For
    // "12" the sum is 2*2 + 1*3 = 7, so r is 7, the digit is 4 and the result is "124". Each
    // character must be a decimal digit, because its code is used without a check.
    for (int i = k.size() - 1; i >= 0; --i)
    {
        soma += (k[i].unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 give digit 0, since 11 - r would be 11 or 10 there and would append two
    // characters.
    return k + QString::number(r < 2 ? 0 : 11 - r);
}

// Fixture that builds one generated manifest per test: company 1 in SP, a vehicle, a driver and
// three NF-e to MT, two of them carried and one left free. The tests open the editor through the
// console with abre(), act on its widgets, then compare the screen and the tables with the numbers
// set up here. Changing a value, weight or city in SetUp changes what nearly all of these tests
// expect.
class MdfeEditorTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // The fixture owns the module; the global DmMDFE only borrows it, so TearDown clears the
        // global before the fixture members are destroyed. The question recorder is attached
        // before anything can ask.
        modulo = std::make_unique<TDmMDFE>();
        modulo->setPergunta(&pergunta);
        DmMDFE = modulo.get();
        // The issuer pages are checked against these values. The postal code starts with a zero on
        // purpose, to show that it survives being stored as a number, and 3550308 is a
        // municipality of SP, which the check of municipality against state needs.
        admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '110042490114', emp_nome "
                                   "= 'EMPRESA TESTE LTDA', emp_fantasia = 'TESTE', emp_endereco = 'RUA DAS FLORES', "
                                   "emp_endereco_numero = '100', emp_bairro = 'CENTRO', emp_cep = '01001000', "
                                   "emp_fone = '1133334444', id_cidade = 3550308 WHERE id = 1"));
        admin->exec(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) "
                                   "VALUES (6, true, 'FISCAL', 'TESTE', '2', 'C') ON CONFLICT (id) DO NOTHING"));
        // The insert above leaves an existing parameter alone, so the company's value is deleted
        // and written again: exactly one row with '2' remains whatever the database held before.
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 6 AND id_empresa = 1"));
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES "
                                   "(6, 1, '2')"));
        const int veiculo = inteiro(QStringLiteral(
            "INSERT INTO veiculo_transporte (vei_tra_codigo, vei_tra_descricao, vei_tra_placa, vei_tra_renavan, "
            "vei_tra_tara, vei_tra_capkg, vei_tra_tprod, vei_tra_tpcar, vei_tra_uf) VALUES ('7', 'CAMINHAO', "
            "'ABC1D23', '12345678901', 5000, 12000, '02', '02', 'SP') RETURNING id"));
        const int condutor = inteiro(QStringLiteral("INSERT INTO veiculo_condutor (vei_con_nome, vei_con_cpf) VALUES "
                                                    "('JOSE MOTORISTA', '52998224725') RETURNING id"));
        // The test database's city list is short: the municipalities these NF-e go to.
        admin->exec(QStringLiteral("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (5103403, "
                                   "'Cuiabá', 5103403, 51), (5108402, 'Várzea Grande', 5108402, 51), (5208707, "
                                   "'Goiânia', 5208707, 52) ON CONFLICT (id) DO NOTHING"));
        // These hooks answer the choice of vehicle and driver without a dialog. They capture the
        // ids by value because they are called after the local variables of SetUp may be gone.
        modulo->EscolheVeiculo = [veiculo](const QString &) { return veiculo; };
        modulo->EscolheCondutor = [condutor](const QString &) { return condutor; };
        // The first two are carried: 100.00 + 50.00 = 150.00 of cargo value and 10 + 5 = 15 of
        // weight. The third goes to the same city as the first but stays free, so that tests can
        // add it: 175.00 and 17.
        notaCuiaba = nota(1, 5103403, QStringLiteral("CUIABA"), 100.00, 10);
        notaVarzea = nota(2, 5108402, QStringLiteral("VARZEA GRANDE"), 50.00, 5);
        notaLivre = nota(3, 5103403, QStringLiteral("CUIABA"), 25.00, 2);
        int id = 0;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // manifest that was not generated. The recorded questions are printed because they tell
        // why generation was refused.
        ASSERT_TRUE(modulo->GerarMdfe({QString::number(notaCuiaba), QString::number(notaVarzea)}, 18, false, &id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        idMdfe = id;
    }
    void TearDown() override
    {
        // A test may end with the editor open and edits unsaved. Closing it would then ask, and
        // mrYes answers so that the run does not wait. This happens while DmMDFE still points to
        // the module.
        if (dfmMdfeGerencialAltera)
        {
            TRespostaAutomatica sim(mrYes);
            dfmMdfeGerencialAltera->close();
        }
        QCoreApplication::processEvents();
        DmMDFE = nullptr;
        TTesteComDM::TearDown();
    }
    // Reads the first column of the first row. With no row, or a value that is not a number, the
    // result is 0, so a failed INSERT ... RETURNING shows up as id 0.
    int inteiro(const QString &sql) { return admin->exec(sql).rows.value(0).value(0).toInt(); }
    // An authorised NF-e of company 1 to a recipient in `cmun` (MT).
    int nota(int nnf, int cmun, const QString &xmun, double vnf, double peso)
    {
        const QString chave =
            ComDigito(QStringLiteral("5126011122233300018155001%1100000001").arg(nnf, 9, 10, QLatin1Char('0')));
        const int id = admin
                           ->exec(QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_operacao, "
                                                 "id_empresa, entsai) VALUES ('4.00', :k, 1, 9, 1, 'S') RETURNING id"),
                                  {{QStringLiteral("k"), chave}})
                           .rows[0][0]
                           .toInt();
        admin->exec(QStringLiteral("INSERT INTO nfe_dest (id_nfe, xnome, cmun, xmun, uf) VALUES (:id, 'CLIENTE', :c, "
                                   ":x, 'MT')"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("c"), cmun}, {QStringLiteral("x"), xmun}});
        admin->exec(QStringLiteral("INSERT INTO nfe_total_icmstot (id_nfe, vnf) VALUES (:id, :v)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("v"), vnf}});
        // The gross weight hangs on a volume row below the transport row, so the transport id is
        // needed first. This weight is what the manifest's qcarga of 15 is added up from.
        const int tr = admin
                           ->exec(QStringLiteral("INSERT INTO nfe_transp (id_nfe) VALUES (:id) RETURNING id"),
                                  {{QStringLiteral("id"), id}})
                           .rows[0][0]
                           .toInt();
        admin->exec(QStringLiteral("INSERT INTO nfe_transp_vol (id_nfe_transp, pesob) VALUES (:t, :p)"),
                    {{QStringLiteral("t"), tr}, {QStringLiteral("p"), peso}});
        // Kept by NF-e id so that tests can compare the key shown in the grid and the one stored
        // in chnfe.
        chaves[id] = chave;
        return id;
    }
    // Opens the editor the way the user does: "Buscar" and the view/alter button on the console.
    TdfmMdfeGerencialAltera *abre()
    {
        // Each call builds a new console, which replaces the one of the previous call, so a test
        // that loops starts from rows read again from the database.
        console = std::make_unique<TdfmMDFeGerencial>();
        console->show();
        console->btnBuscarClick();
        console->btnAlterarClick();
        // Only an EXPECT is possible in a function that returns a value. The result can therefore
        // be null, and callers check it with ASSERT_TRUE before using it.
        EXPECT_FALSE(dfmMdfeGerencialAltera.isNull());
        return dfmMdfeGerencialAltera;
    }
    int linhaDoMunicipio(TdfmMdfeGerencialAltera *e, int cmun)
    {
        // Column 0 holds the municipality code. The row is searched for because its position is
        // not something the tests should depend on; the result is -1 when the code is absent, and
        // it is valid only until rows are added or removed.
        for (int i = 0; i < e->grdMunicipios->rowCount(); ++i)
            if (e->grdMunicipios->item(i, 0)->text() == QString::number(cmun))
                return i;
        return -1;
    }
    // Every stored value the editor may change, to see that a refused save wrote nothing.
    QString retrato()
    {
        // Five parts joined by '#': issuer, unloading municipalities with their NF-e, totals,
        // RNTRC, and the number of route states. The LEFT JOIN keeps a municipality that has no
        // NF-e in the picture, and the ORDER BY makes two pictures of the same rows equal as text.
        // The route enters as a count, so a state swapped for another does not show here, and a
        // field added to the editor is covered only once it is added to this query.
        const TDBResult r = admin->exec(
            QStringLiteral(
                "SELECT (SELECT string_agg(concat_ws('|', e.cnpj, e.xfant, a.cmun, a.uf, a.cep), ';') FROM mdfe_emit e "
                "JOIN mdfe_emit_enderemit a ON a.id_mdfe_emit = e.id WHERE e.id_mdfe = :m) || '#' || (SELECT "
                "coalesce(string_agg(concat_ws('|', dm.cmundescarga, n.id_nfe), ';' ORDER BY dm.id, n.id), '') FROM "
                "mdfe_doc d JOIN mdfe_doc_mun dm ON dm.id_mdfe_doc = d.id LEFT JOIN mdfe_doc_mun_nfe n ON "
                "n.id_mdfe_doc_mun = dm.id WHERE d.id_mdfe = :m) || '#' || (SELECT concat_ws('|', qnfe, vcarga, "
                "qcarga) FROM mdfe_tot WHERE id_mdfe = :m) || '#' || (SELECT coalesce(rntrc, '') FROM mdfe_rodo WHERE "
                "id_mdfe = :m) || '#' || (SELECT count(*) FROM mdfe_ide_infpercurso p JOIN mdfe_ide i ON i.id = "
                "p.id_mdfe_ide WHERE i.id_mdfe = :m)"),
            {{QStringLiteral("m"), idMdfe}});
        return r.rows.value(0).value(0).toString();
    }

    // Members are destroyed in reverse order: the console before the module, and the module before
    // the question recorder it holds a pointer to. Keep the declarations in this order.
    TPerguntaNfeRegistro pergunta;
    std::unique_ptr<TDmMDFE> modulo;
    std::unique_ptr<TdfmMDFeGerencial> console;
    int idMdfe = 0, notaCuiaba = 0, notaVarzea = 0, notaLivre = 0;
    QMap<int, QString> chaves;
};

TEST_F(MdfeEditorTest, PaginasMostramOManifestoGerado)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->idMdfe(), idMdfe);
    EXPECT_EQ(e->edCnpj->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(e->edXnome->text(), QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(e->edCmun->text(), QStringLiteral("3550308"));
    EXPECT_EQ(e->edCep->text(), QStringLiteral("01001000")) << "the leading zero of the stored number comes back";
    EXPECT_EQ(e->edUf->text(), QStringLiteral("SP"));
    ASSERT_EQ(e->grdMunicipios->rowCount(), 2);
    const int cuiaba = linhaDoMunicipio(e, 5103403);
    ASSERT_GE(cuiaba, 0);
    // Choosing a municipality fills the NF-e grid with the notes of that municipality alone, so
    // one row is expected although the manifest carries two.
    e->grdMunicipios->setCurrentCell(cuiaba, 0);
    ASSERT_EQ(e->grdNfe->rowCount(), 1);
    EXPECT_EQ(e->grdNfe->item(0, 0)->text(), chaves[notaCuiaba]);
    // Only the authorised NF-e that the manifest does not carry can be added.
    ASSERT_EQ(e->cbNfe->count(), 1);
    EXPECT_EQ(e->cbNfe->itemData(0).toInt(), notaLivre);
    // Totals of the two carried NF-e: 100.00 + 50.00 and 10 + 5.
    EXPECT_EQ(e->edQnfe->value(), 2);
    EXPECT_DOUBLE_EQ(e->edVcarga->value(), 150.00);
    EXPECT_DOUBLE_EQ(e->edQcarga->value(), 15.0);
    EXPECT_EQ(e->lblCuni->text(), QStringLiteral("01 - KG"));
    ASSERT_EQ(e->grdCondutores->rowCount(), 1);
    EXPECT_EQ(e->grdCondutores->item(0, 1)->text(), QStringLiteral("52998224725"));
    EXPECT_TRUE(e->lblVeiculo->text().contains(QStringLiteral("ABC1D23")));
    EXPECT_FALSE(e->pendente()) << "showing the rows is no change";
    // Each page as the clerk sees it on a small screen.
    e->resize(1366, 728);
    // Saves one picture per page, numbered from 0, after the checks above. Changing the page is
    // not an edit.
    for (int i = 0; i < e->pcPaginas->count(); ++i)
    {
        e->pcPaginas->setCurrentIndex(i);
        GuardaTela(e, QStringLiteral("mdfe_editor_%1").arg(i));
    }
    GuardaTela(console.get(), QStringLiteral("mdfe_console"));
}

// The owner of the vehicle shows its type by the manifest's own code list.
TEST_F(MdfeEditorTest, ProprietarioMostraSeuTipo)
{
    // The owner of the vehicle: no routine of the program writes it.
    admin->exec(QStringLiteral("INSERT INTO mdfe_rodo_veictracao_prop (id, id_mdfe_rodo_veictracao, cpf, rntrc, xnome, "
                               "ie, uf, tpprop) SELECT 9001, t.id, '11144477735', '87654321', 'DONO', 'ISENTO', "
                               "'MT', 0 FROM mdfe_rodo r JOIN mdfe_rodo_veictracao t ON t.id_mdfe_rodo = r.id WHERE "
                               "r.id_mdfe = :m"),
                {{QStringLiteral("m"), idMdfe}});
    // The expected texts are prefixes, because the label may go on after the CPF. They hold a
    // non-ASCII dash and are read as UTF-8; the spacing, double blanks included, is part of the
    // comparison.
    const std::pair<int, const char *> tipos[] = {{0, "DONO - 0  TAC – Agregado - CPF 11144477735"},
                                                  {1, "DONO - 1  TAC Independente - CPF 11144477735"},
                                                  {2, "DONO - 2  Outros.  - CPF 11144477735"}};
    for (const auto &[tipo, esperado] : tipos)
    {
        SCOPED_TRACE(tipo);
        // Updated before abre(), since the label shows what is loaded when the editor opens.
        admin->exec(QStringLiteral("UPDATE mdfe_rodo_veictracao_prop SET tpprop = :t WHERE id = 9001"),
                    {{QStringLiteral("t"), tipo}});
        TdfmMdfeGerencialAltera *e = abre();
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->lblProprietario->text().startsWith(QString::fromUtf8(esperado)))
            << e->lblProprietario->text().toStdString();
        // Nothing was edited, so this close needs no automatic answer.
        e->close();
        // No event loop runs in the test, so a deletion deferred by the close is delivered by hand
        // before the next pass opens another editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MdfeEditorTest, SalvarGravaEmitenteNotasETotaisJuntos)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    e->edXfant->setText(QStringLiteral("NOVA FANTASIA"));
    e->edRntrc->setText(QStringLiteral("12345678"));
    // The NF-e is added to the municipality that is current, so Cuiabá is chosen first; the query
    // further down looks for the new row under 5103403.
    e->grdMunicipios->setCurrentCell(linhaDoMunicipio(e, 5103403), 0);
    e->btnAdicionarNfeClick();
    EXPECT_EQ(e->grdNfe->rowCount(), 2);
    EXPECT_EQ(e->cbNfe->count(), 0) << "an NF-e is carried once";
    // Taken after the edits on screen and before the save, so the comparison that follows isolates
    // what the refused save did.
    const QString antes = retrato();
    {
        // Three NF-e carried, two counted: the authority refuses such a manifest.
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("A quantidade de NF-e (2) difere das NF-e relacionadas (3)!")});
    }
    EXPECT_EQ(retrato(), antes);
    // The totals are typed, not recalculated when an NF-e is added: 2 + 1 = 3 notes, 150.00 +
    // 25.00 = 175.00 and 15 + 2 = 17.
    e->edQnfe->setValue(3);
    e->edVcarga->setValue(175.00);
    e->edQcarga->setValue(17.0);
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        // A successful save gives a single message that names the changed data sets. The four
        // touched above must be in it, and the route, which was not touched, must not.
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("Modificações na MDFe: \r\r")));
        for (const char *conjunto : {"qrMDFE_emit", "qrMDFE_doc_mun_nfe", "qrMDFE_tot", "qrMDFE_rodo"})
            EXPECT_TRUE(ok.textos[0].contains(QLatin1String(conjunto))) << conjunto;
        EXPECT_FALSE(ok.textos[0].contains(QStringLiteral("qrMDFE_ide_infpercurso")));
    }
    EXPECT_FALSE(e->pendente());
    EXPECT_EQ(valor(QStringLiteral("SELECT xfant FROM mdfe_emit WHERE id_mdfe = %1").arg(idMdfe)),
              QStringLiteral("NOVA FANTASIA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT rntrc FROM mdfe_rodo WHERE id_mdfe = %1").arg(idMdfe)),
              QStringLiteral("12345678"));
    const TDBResult n = admin->exec(QStringLiteral("SELECT n.id_nfe, n.chnfe FROM mdfe_doc_mun_nfe n JOIN mdfe_doc_mun "
                                                   "dm ON dm.id = n.id_mdfe_doc_mun JOIN mdfe_doc d ON d.id = "
                                                   "dm.id_mdfe_doc WHERE d.id_mdfe = %1 AND dm.cmundescarga = 5103403 "
                                                   "ORDER BY n.id")
                                        .arg(idMdfe));
    // Ordered by id, the generated row comes first and the added one second, hence index 1 for the
    // free NF-e.
    ASSERT_EQ(n.rows.size(), 2);
    EXPECT_EQ(n.rows[1][0].toInt(), notaLivre);
    EXPECT_EQ(n.rows[1][1].toString(), chaves[notaLivre]);
    const TDBResult t =
        admin->exec(QStringLiteral("SELECT qnfe, vcarga, qcarga FROM mdfe_tot WHERE id_mdfe = %1").arg(idMdfe));
    EXPECT_EQ(t.rows[0][0].toInt(), 3);
    EXPECT_DOUBLE_EQ(t.rows[0][1].toDouble(), 175.00);
    EXPECT_DOUBLE_EQ(t.rows[0][2].toDouble(), 17.0);
    // The save must leave no transaction open on the shared connection.
    EXPECT_FALSE(DM->unConn->inTransaction());

    // A second save of the same rows updates them: no NF-e row is written twice.
    e->edXfant->setText(QStringLiteral("OUTRA"));
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
    }
    // Two notes in Cuiabá and one in Várzea Grande make 3. If the rows inserted by the first save
    // were still taken as new, the second save would insert them again and this count would grow.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_doc_mun_nfe")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_emit")), 1);
}

// The cargo value typed is stored and read back to the cent, up to the largest the box takes.
TEST_F(MdfeEditorTest, ValorDaCargaGravadoAoCentavo)
{
    // Each text differs from the value stored before it (150.00 at first, then the previous text),
    // so every pass really has a change of totals to save.
    for (const char *texto : {"99999999999.99", "0.10", "12345678.91"})
    {
        SCOPED_TRACE(texto);
        TdfmMdfeGerencialAltera *e = abre();
        ASSERT_TRUE(e);
        // The box works in double. Near 99999999999.99 neighbouring doubles are about 0.000015
        // apart, so the cents are still told apart.
        e->edVcarga->setValue(QString::fromLatin1(texto).toDouble());
        {
            TRespostaAutomatica ok;
            e->btnSalvarClick();
            ASSERT_EQ(ok.textos.size(), 1);
            EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_tot"))) << ok.textos[0].toStdString();
        }
        // Compared as text, so that a lost cent or a missing final zero, as in "0.1" for "0.10",
        // is seen and not hidden by a floating-point comparison.
        EXPECT_EQ(valor(QStringLiteral("SELECT vcarga::text FROM mdfe_tot WHERE id_mdfe = %1").arg(idMdfe)),
                  QLatin1String(texto));
        // Reads through the program's own loading routine as well, and compares as Currency, so
        // the way back is checked without going through double in the test.
        const std::optional<TMdfeEdicao> lido = TDmMdfeGerencial().Carrega(idMdfe);
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->vcarga, Currency::fromText(texto));
        e->close();
    }
}

TEST_F(MdfeEditorTest, RemoverMunicipioLevaSuasNotas)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    e->grdMunicipios->setCurrentCell(linhaDoMunicipio(e, 5108402), 0);
    e->btnRemoverMunicipioClick();
    EXPECT_EQ(e->grdMunicipios->rowCount(), 1);
    // The count must agree with the one NF-e left. The value and the weight stay at 150.00 and 15
    // although the remaining note is worth 100.00: the save takes them as typed.
    e->edQnfe->setValue(1);
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_doc_mun")));
    }
    // Removing the municipality must take its NF-e row too, so one of each is left. The third
    // check uses conta to read an id, not a count.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_doc_mun")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_doc_mun_nfe")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_nfe FROM mdfe_doc_mun_nfe")), notaCuiaba);
    // The NF-e set free can be carried again.
    EXPECT_EQ(e->cbNfe->count(), 2);
}

// Each refusal of "Salvar", in the order the pages are laid out; each one writes nothing and keeps the edit.
TEST_F(MdfeEditorTest, RecusasDoSalvarNaoGravamNada)
{
    // One refusal: the edit that causes it and the exact message expected. The edit is a
    // std::function because one of the cases captures the fixture to find a grid row.
    struct Caso
    {
        const char *nome;
        std::function<void(TdfmMdfeGerencialAltera *)> altera;
        QString mensagem;
    };
    const QVector<Caso> casos{
        {"versao", [](TdfmMdfeGerencialAltera *e) { e->edVersao->setText(QStringLiteral("4.00")); },
         QStringLiteral("Versão do leiaute inválida! O manifesto é emitido na versão 3.00.")},
        {"data_inexistente",
         [](TdfmMdfeGerencialAltera *e) { e->edDhEmi->setText(QStringLiteral("31/02/2026 10:00:00")); },
         QStringLiteral("Data de emissão inválida! Informe no formato dd/mm/aaaa hh:mm:ss.")},
        {"uf_final_sem_descarga",
         [](TdfmMdfeGerencialAltera *e) { e->cbUfFim->setCurrentIndex(e->cbUfFim->findData(QStringLiteral("GO"))); },
         QStringLiteral("SEFAZ não permite descarga em estados diferentes!")},
        {"percurso_e_cnpj_invalido",
         [](TdfmMdfeGerencialAltera *e) {
             // A route state is added along with the bad CNPJ, whose last digit is 2 where the
             // valid one ends in 1. The route count in retrato() then shows that a valid edit is
             // not written when another field is refused.
             e->cbUfPercurso->setCurrentText(QStringLiteral("GO"));
             e->btnAdicionarClick();
             e->edCnpj->setText(QStringLiteral("11222333000182"));
         },
         QStringLiteral("CNPJ do emitente inválido!")},
        {"sem_razao_social", [](TdfmMdfeGerencialAltera *e) { e->edXnome->setText(QStringLiteral("  ")); },
         QStringLiteral("Informe a razão social do emitente!")},
        {"municipio_inexistente", [](TdfmMdfeGerencialAltera *e) { e->edCmun->setText(QStringLiteral("9999999")); },
         QStringLiteral("Município do emitente não encontrado! Informe o código IBGE do município.")},
        {"municipio_de_outra_uf", [](TdfmMdfeGerencialAltera *e) { e->edCmun->setText(QStringLiteral("5103403")); },
         QStringLiteral("O município do emitente não pertence à UF SP!")},
        {"cep_curto", [](TdfmMdfeGerencialAltera *e) { e->edCep->setText(QStringLiteral("0100100")); },
         QStringLiteral("CEP do emitente inválido! Informe os 8 dígitos.")},
        {"descarga_em_outro_estado",
         [](TdfmMdfeGerencialAltera *e) {
             // 5208707 is in the city register, in GO, so the code itself is accepted and the
             // difference from MT is what remains to refuse. The count is set to 3 to agree with
             // the three NF-e then carried, leaving the state as the one thing wrong.
             e->edCmunDescarga->setText(QStringLiteral("5208707"));
             e->btnAdicionarMunicipioClick();
             e->btnAdicionarNfeClick();
             e->edQnfe->setValue(3);
         },
         QStringLiteral("SEFAZ não permite descarga em estados diferentes!")},
        {"municipio_sem_nfe",
         [this](TdfmMdfeGerencialAltera *e) {
             // Leaves Várzea Grande without notes, and the count is lowered to 1 to match. The
             // message shows the name in the spelling of the NF-e recipient, not the accented one
             // of the city register.
             e->grdMunicipios->setCurrentCell(linhaDoMunicipio(e, 5108402), 0);
             e->btnRemoverNfeClick();
             e->edQnfe->setValue(1);
         },
         QStringLiteral("O município VARZEA GRANDE não tem NF-e relacionada!")},
        {"sem_valor_da_carga", [](TdfmMdfeGerencialAltera *e) { e->edVcarga->setValue(0); },
         QStringLiteral("Informe o valor total da carga!")},
        {"sem_peso", [](TdfmMdfeGerencialAltera *e) { e->edQcarga->setValue(0); },
         QStringLiteral("Informe o peso bruto total da carga!")},
        {"rntrc_curto", [](TdfmMdfeGerencialAltera *e) { e->edRntrc->setText(QStringLiteral("1234")); },
         QStringLiteral("O RNTRC deve ter 8 dígitos!")},
    };
    // One picture serves all the cases: since each refusal must write nothing, the stored rows
    // have to stay equal to this first state to the end of the loop.
    const QString antes = retrato();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TdfmMdfeGerencialAltera *e = abre();
        ASSERT_TRUE(e);
        {
            // The recorder is in place before the edit, so a message shown by the edit itself
            // would also be listed and break the comparison with the single one expected.
            TRespostaAutomatica ok;
            c.altera(e);
            e->btnSalvarClick();
            EXPECT_EQ(ok.textos, QStringList{c.mensagem});
        }
        EXPECT_EQ(retrato(), antes);
        EXPECT_TRUE(e->pendente()) << "the refused edit is still there to be corrected";
        EXPECT_FALSE(DM->unConn->inTransaction());
        // The edit is still pending, so closing asks; mrYes gives it up and lets the next case
        // open a clean editor from the stored rows.
        TRespostaAutomatica sim(mrYes);
        EXPECT_TRUE(e->close());
        QCoreApplication::processEvents();
    }
}

TEST_F(MdfeEditorTest, ManifestoNaFilaNaoEAlterado)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    // Queued from the console while the editor is open.
    console->btnAutorizarClick();
    // Status 6 is the precondition of this test. The editor was loaded before the change, so a
    // status remembered from opening would let the save through.
    ASSERT_EQ(conta(QStringLiteral("SELECT id_status FROM mdfe WHERE id = %1").arg(idMdfe)), 6);
    e->edXfant->setText(QStringLiteral("NOVA FANTASIA"));
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Alteração não permitida para o status atual do manifesto!")});
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT xfant FROM mdfe_emit WHERE id_mdfe = %1").arg(idMdfe)),
              QStringLiteral("TESTE"));
}

TEST_F(MdfeEditorTest, FalhaNoMeioDaGravacaoNaoDeixaNada)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    e->cbUfPercurso->setCurrentText(QStringLiteral("GO"));
    // The button is found by its object name and clicked, so its connection to the handler is
    // exercised as well as the handler.
    auto *adiciona = e->findChild<QPushButton *>(QStringLiteral("btnAdicionarDuplicata"));
    ASSERT_NE(adiciona, nullptr);
    adiciona->click();
    ASSERT_EQ(e->lstPercurso->count(), 1);
    e->edXfant->setText(QStringLiteral("NOVA FANTASIA"));
    e->grdMunicipios->setCurrentCell(linhaDoMunicipio(e, 5103403), 0);
    e->btnAdicionarNfeClick();
    // The count must agree with the three notes on screen, otherwise the save would be refused by
    // the checks and never reach the write that fails.
    e->edQnfe->setValue(3);
    // Another workstation removes the chosen NF-e before the save: its row cannot be written.
    admin->exec(QStringLiteral("DELETE FROM nfe WHERE id = %1").arg(notaLivre));
    // Taken after the deletion, so that the difference looked for is the save's and not the other
    // workstation's.
    const QString antes = retrato();
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        // The wording of the database error is not fixed here; it is enough that one message
        // appears and that it is not the summary of a successful save.
        EXPECT_FALSE(ok.textos[0].startsWith(QStringLiteral("Modificações")));
    }
    EXPECT_EQ(retrato(), antes) << "the route state and the issuer written before the failure are undone";
    EXPECT_FALSE(DM->unConn->inTransaction());
    EXPECT_TRUE(e->pendente());
}

TEST_F(MdfeEditorTest, IdentificacaoMostradaEGravada)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->edVersao->text(), QStringLiteral("3.00"));
    EXPECT_TRUE(QDateTime::fromString(e->edDhEmi->text(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid())
        << e->edDhEmi->text().toStdString();
    // The item's data is the numeric state code, 35 for SP, while its text is the abbreviation;
    // both are checked because the screen shows one and the code works with the other.
    EXPECT_EQ(e->cbCuf->currentData().toInt(), 35);
    EXPECT_EQ(e->cbCuf->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(e->cbTpAmb->currentText(), QStringLiteral("2 - Homolocação"));
    EXPECT_EQ(e->cbTpEmit->currentData().toInt(), 2);
    EXPECT_EQ(e->cbModal->currentText(), QStringLiteral("1 - Rodoviário"));
    // The first state comes from the issuer in SP and the last from the recipients in MT.
    EXPECT_EQ(e->cbUfIni->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(e->cbUfFim->currentText(), QStringLiteral("MT"));
    EXPECT_EQ(e->lblMunCarrega->text(), QStringLiteral("São Paulo"));
    EXPECT_FALSE(e->pendente());
    e->edSerie->setValue(2);
    // Chosen by the code stored in the item, so the test does not depend on the order of the list.
    e->cbTpTransp->setCurrentIndex(e->cbTpTransp->findData(1));
    e->edDhEmi->setText(QStringLiteral("05/01/2026 08:30:00"));
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_ide"))) << ok.textos[0].toStdString();
    }
    const TDBResult i = admin->exec(
        QStringLiteral("SELECT serie, tptransp, dhemi, uffim FROM mdfe_ide WHERE id_mdfe = %1").arg(idMdfe));
    EXPECT_EQ(i.value(0, QStringLiteral("serie")).toInt(), 2);
    EXPECT_EQ(i.value(0, QStringLiteral("tptransp")).toInt(), 1);
    // Day before month: the typed text must come back as 5 January, not 1 May. The final state was
    // not edited and must still be MT.
    EXPECT_EQ(i.value(0, QStringLiteral("dhemi")).toString(), QStringLiteral("05/01/2026 08:30:00"));
    EXPECT_EQ(i.value(0, QStringLiteral("uffim")).toString(), QStringLiteral("MT"));
}

// Clicks the editor's row button of that name, as the user does.
void Clica(TdfmMdfeGerencialAltera *e, const char *nome)
{
    // ASSERT needs a function that returns void, and its failure leaves this helper only, not the
    // calling test. A disabled button ignores click(), so a test that expects an effect also
    // depends on the button being enabled.
    auto *b = e->findChild<QPushButton *>(QLatin1String(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

// Edit on a route state puts it in the chooser; confirm writes the chooser into that row only, and confirm with no
// row open changes nothing.
TEST_F(MdfeEditorTest, PercursoEditadoEConfirmado)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    auto *confirma = e->findChild<QPushButton *>(QStringLiteral("btnConfirmarDuplicata"));
    ASSERT_NE(confirma, nullptr);
    EXPECT_FALSE(confirma->isEnabled()) << "no row open";
    // The second add happens while the MS row is still open. MS must stay as it is, and GO becomes
    // the open row.
    for (const char *uf : {"MS", "GO"})
    {
        e->cbUfPercurso->setCurrentText(QString::fromLatin1(uf));
        Clica(e, "btnAdicionarDuplicata");
    }
    EXPECT_TRUE(confirma->isEnabled()) << "the added row is open";
    // Confirmed at once with another state chosen: the row just added takes it.
    e->cbUfPercurso->setCurrentText(QStringLiteral("MT"));
    // Turns the open GO row into MT, giving MS, MT, and closes it.
    Clica(e, "btnConfirmarDuplicata");
    EXPECT_FALSE(confirma->isEnabled());
    e->cbUfPercurso->setCurrentText(QStringLiteral("PR"));
    // Called directly because the button is disabled now and a click would do nothing: the handler
    // itself must ignore a confirm with no row open.
    e->btnConfirmarClick();
    ASSERT_EQ(e->lstPercurso->count(), 2);
    EXPECT_EQ(e->lstPercurso->item(0)->text(), QStringLiteral("MS"));
    EXPECT_EQ(e->lstPercurso->item(1)->text(), QStringLiteral("MT")) << "confirm without an open row wrote PR";

    e->lstPercurso->setCurrentRow(0);
    Clica(e, "btnduplicataedita");
    // Opening the row has to replace the PR left in the chooser, otherwise a confirm without a new
    // choice would write PR into it.
    EXPECT_EQ(e->cbUfPercurso->currentText(), QStringLiteral("MS"));
    e->cbUfPercurso->setCurrentText(QStringLiteral("GO"));
    Clica(e, "btnConfirmarDuplicata");
    EXPECT_EQ(e->lstPercurso->item(0)->text(), QStringLiteral("GO"));
    EXPECT_EQ(e->lstPercurso->item(1)->text(), QStringLiteral("MT"));

    // A row left in edit is posted by "Salvar" with the chooser's state.
    e->lstPercurso->setCurrentRow(1);
    Clica(e, "btnduplicataedita");
    e->cbUfPercurso->setCurrentText(QStringLiteral("MS"));
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_ide_infpercurso"))) << ok.textos[0].toStdString();
    }
    EXPECT_FALSE(e->pendente());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(p.ufper, ',' ORDER BY p.id) FROM mdfe_ide_infpercurso p JOIN "
                                   "mdfe_ide i ON i.id = p.id_mdfe_ide WHERE i.id_mdfe = %1")
                        .arg(idMdfe)),
              QStringLiteral("GO,MS"));
}

// An unloading municipality edited keeps its row and its NF-e; a code the register lacks, or one another row
// unloads in, is refused and the row stays open.
TEST_F(MdfeEditorTest, MunicipioEditadoMantemSuasNotas)
{
    admin->exec(QStringLiteral("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (5107602, "
                               "'Rondonópolis', 5107602, 51) ON CONFLICT (id) DO NOTHING"));
    // conta reads the first value of the query, here the id of the Várzea Grande row. It is kept
    // to prove later that the same row was updated.
    const int idLinha = conta(QStringLiteral("SELECT m.id FROM mdfe_doc_mun m JOIN mdfe_doc d ON d.id = m.id_mdfe_doc "
                                             "WHERE d.id_mdfe = %1 AND m.cmundescarga = 5108402")
                                  .arg(idMdfe));
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    auto *confirma = e->findChild<QPushButton *>(QStringLiteral("BitBtn7"));
    ASSERT_NE(confirma, nullptr);
    // The index is used to the end of the test, even after the code in the row changes, so an edit
    // must not move the row.
    const int linha = linhaDoMunicipio(e, 5108402);
    e->grdMunicipios->setCurrentCell(linha, 0);
    Clica(e, "BitBtn8");
    EXPECT_EQ(e->edCmunDescarga->text(), QStringLiteral("5108402"));
    EXPECT_TRUE(confirma->isEnabled());
    const struct
    {
        const char *codigo;
        QString mensagem;
    } recusas[] = {
        {"9999999", QStringLiteral("Município não encontrado! Informe o código IBGE do município.")},
        {"5103403", QStringLiteral("O município 5103403 já está nos documentos fiscais!")},
    };
    // One code is missing from the register and the other belongs to the Cuiabá row. After each
    // refusal the grid must still show 5108402 and the row must stay open, which is what lets the
    // next code be tried without a new edit click.
    for (const auto &r : recusas)
    {
        SCOPED_TRACE(r.codigo);
        e->edCmunDescarga->setText(QLatin1String(r.codigo));
        TRespostaAutomatica ok;
        Clica(e, "BitBtn7");
        EXPECT_EQ(ok.textos, QStringList{r.mensagem});
        EXPECT_TRUE(confirma->isEnabled()) << "the refused row stays open";
        EXPECT_EQ(e->grdMunicipios->item(linha, 0)->text(), QStringLiteral("5108402"));
    }
    // A city of the register in the same state is taken.
    e->edCmunDescarga->setText(QStringLiteral("5107602"));
    Clica(e, "BitBtn7");
    EXPECT_FALSE(confirma->isEnabled());
    EXPECT_EQ(e->grdMunicipios->item(linha, 0)->text(), QStringLiteral("5107602"));
    // The name in column 2 is filled from the register by the code that was typed.
    EXPECT_EQ(e->grdMunicipios->item(linha, 2)->text(), QStringLiteral("Rondonópolis"));
    // The row is chosen again so that the NF-e grid shows its notes: the one NF-e must have
    // followed the change of municipality.
    e->grdMunicipios->setCurrentCell(linha, 0);
    EXPECT_EQ(e->grdNfe->rowCount(), 1);
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_doc_mun"))) << ok.textos[0].toStdString();
    }
    // Both places marked %1 take the same row id. Finding that id still there, with the new code
    // and name and its old NF-e, proves an update; a delete followed by an insert would have given
    // a new id.
    const TDBResult m =
        admin->exec(QStringLiteral("SELECT cmundescarga, xmundescarga, (SELECT string_agg(id_nfe::text, "
                                   "',') FROM mdfe_doc_mun_nfe WHERE id_mdfe_doc_mun = %1) FROM "
                                   "mdfe_doc_mun WHERE id = %1")
                        .arg(idLinha));
    ASSERT_EQ(m.rows.size(), 1) << "the row is updated, not replaced";
    EXPECT_EQ(m.rows[0][0].toInt(), 5107602);
    EXPECT_EQ(m.rows[0][1].toString(), QStringLiteral("Rondonópolis"));
    EXPECT_EQ(m.rows[0][2].toString(), QString::number(notaVarzea));
}

// An NF-e row in edit offers its own NF-e and the free ones; confirm takes the one chosen and frees the other.
TEST_F(MdfeEditorTest, NotaEditadaTrocadaPorOutraLivre)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    e->grdMunicipios->setCurrentCell(linhaDoMunicipio(e, 5103403), 0);
    ASSERT_EQ(e->grdNfe->rowCount(), 1);
    ASSERT_EQ(e->cbNfe->count(), 1);
    e->grdNfe->setCurrentCell(0, 0);
    Clica(e, "BitBtn4");
    // The one free NF-e plus the row's own make 2. Outside an edit the row's own is not offered.
    ASSERT_EQ(e->cbNfe->count(), 2);
    EXPECT_EQ(e->cbNfe->currentData().toInt(), notaCuiaba) << "the row's own NF-e is chosen";
    e->cbNfe->setCurrentIndex(e->cbNfe->findData(notaLivre));
    // The row takes the free NF-e, and the list goes back to one entry, now the NF-e that was
    // replaced.
    Clica(e, "BitBtn3");
    EXPECT_EQ(e->grdNfe->item(0, 0)->text(), chaves[notaLivre]);
    ASSERT_EQ(e->cbNfe->count(), 1);
    EXPECT_EQ(e->cbNfe->currentData().toInt(), notaCuiaba) << "the NF-e left is free again";
    {
        TRespostaAutomatica ok;
        // A swap keeps two notes, so the count needs no change. The cargo value stays 150.00
        // though the notes now add up to 25.00 + 50.00 = 75.00, and the save accepts it.
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("qrMDFE_doc_mun_nfe"))) << ok.textos[0].toStdString();
    }
    const TDBResult n = admin->exec(QStringLiteral("SELECT n.id_nfe, n.chnfe FROM mdfe_doc_mun_nfe n JOIN mdfe_doc_mun "
                                                   "dm ON dm.id = n.id_mdfe_doc_mun JOIN mdfe_doc d ON d.id = "
                                                   "dm.id_mdfe_doc WHERE d.id_mdfe = %1 AND dm.cmundescarga = 5103403")
                                        .arg(idMdfe));
    ASSERT_EQ(n.rows.size(), 1);
    EXPECT_EQ(n.rows[0][0].toInt(), notaLivre);
    EXPECT_EQ(n.rows[0][1].toString(), chaves[notaLivre]);
}

// A row only opened for edit is an unsaved edit: closing asks, and "Sim" names its data set.
TEST_F(MdfeEditorTest, LinhaAbertaPerguntaAoFechar)
{
    TdfmMdfeGerencialAltera *e = abre();
    ASSERT_TRUE(e);
    e->grdMunicipios->setCurrentCell(0, 0);
    // Nothing is typed after this click; having the row open is enough to make the editor pending.
    Clica(e, "BitBtn8");
    EXPECT_TRUE(e->pendente());
    {
        TRespostaAutomatica nao(mrNo);
        // "Não" must cancel the close and leave the editor usable, which the second close below
        // relies on. The block ends the first recorder before the next one is made.
        EXPECT_FALSE(e->close());
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja fechar sem salvar alterações?")});
    }
    TRespostaAutomatica sim(mrYes);
    EXPECT_TRUE(e->close());
    // Two messages are expected: the question, then the one that names the data set whose edit is
    // given up.
    ASSERT_EQ(sim.textos.size(), 2);
    EXPECT_TRUE(sim.textos[1].contains(QStringLiteral("qrMDFE_doc_mun"))) << sim.textos[1].toStdString();
}

} // namespace
