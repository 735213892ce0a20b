// Report service, report browser and grid layouts/export/print against a real database.
#include "testing/RespostaAutomatica.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "reports/ReportError.h"
#include "reports/ReportStore.h"
#include "testing/PublicadorTeste.h"
#include "testing/TestDatabase.h"
#include "testing/DMTeste.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// The tables of the report catalogue as the schema installer creates them (the columns used here).
const char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS permissao (id integer PRIMARY KEY, per_grupo varchar(100), per_subgrupo varchar(100),
    per_nome varchar(100), per_descricao varchar(255), per_tipo char(1), per_lista varchar(255), per_geral boolean,
    bd integer);
CREATE TABLE IF NOT EXISTS usuario_permissao (id serial PRIMARY KEY, id_usuario integer, id_permissao integer,
    usu_per_valor varchar(100), id_empresa integer, bd integer);
CREATE TABLE IF NOT EXISTS relatorio (id integer PRIMARY KEY, id_permissao integer, rel_visivel_tela_relatorio boolean,
    rel_arquivo bytea, bd integer, rel_assinatura bytea, rel_local boolean, rel_md5_entregue varchar(32));
CREATE TABLE IF NOT EXISTS arquivo (id integer PRIMARY KEY, id_usuario integer, arq_nome_tela varchar(50),
    arq_nome_componente varchar(50), id_tipo_arquivo integer, arq_arquivo bytea, arq_nome varchar(100),
    arq_data_hora timestamp, bd integer);
CREATE SEQUENCE IF NOT EXISTS seq_arquivo_id;
CREATE OR REPLACE FUNCTION gera_id(seq text) RETURNS integer AS $$ SELECT (nextval(seq) * 100 + 1)::integer $$
    LANGUAGE sql;
CREATE TABLE IF NOT EXISTS empresa_teste (id integer PRIMARY KEY, nome varchar(60), ativa boolean, limite double precision);
INSERT INTO empresa_teste VALUES (1, 'Loja Um', true, 1234.5);
)";

// Sample template shared by most tests. The second text uses an upper-case table name and a quoted
// id on purpose, so a lookup that works only with the exact lower-case name or an integer id makes
// the tests fail.
const QByteArray kTemplate = R"(<report name="r" title="Relatório"><page paper="A4">
  <band type="title" name="T" height="10">
    <text name="Nome" left="0" top="0" width="100" height="5">[fRetornaValor('empresa_teste', 'nome', 1)]</text>
    <text name="Ativa" left="0" top="5" width="100" height="5">[fRetornaValor('EMPRESA_TESTE', 'ativa', '1')] [fullfill('ab', 4, '-')] [quotedstr('d''x')]</text>
  </band></page></report>)";

// Fixture in which each test gets a new database, program folder, data module and report service.
// admin is a separate connection that writes rows directly, so the tests arrange and check data
// without going through the code they exercise.
class RelatoriosTest : public ::testing::Test
{
protected:
    // The order matters: the program folder and the connection settings come before the data
    // module starts, and the user comes before the service is built. A fatal assertion here skips
    // the test body but still runs TearDown, where resetting an empty pointer does nothing.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        // kSchema inserts company 1 with a plain INSERT, and some tests create tables without IF
        // NOT EXISTS, so a database kept from an earlier test would end in duplicate key or
        // existing table errors.
        RecreateTestDatabase();
        GravaConexaoDeTeste(TestServer().password);
        // The start-up steps are shared state reached through a function and outlive the fixture.
        // They are set to defaults before one step is replaced by an empty one, and TearDown sets
        // them back so that the replacement does not reach the next test.
        EtapasInicio() = TEtapasInicio();
        EtapasInicio().abreManutencaoPrimeiraInstalacao = [] {};
        admin = TestConnection(QStringLiteral("verificacao"));
        TRespostaAutomatica semBloqueio; // no message box may stop the set-up
        dm = std::make_unique<TDM>();
        dm->bootstrap();
        // Runs after bootstrap, so IF NOT EXISTS keeps a catalogue table that is already there and
        // adds the ones that are not.
        admin->execScript(QString::fromLatin1(kSchema));
        // The stored values decide for a user who is not master; the master case has its own test.
        admin->exec(QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1"));
        usuario(1, QStringLiteral("Administrador"));
        service = std::make_unique<TDmRelatorios>();
    }
    // The service goes before the data module, the reverse of the order in which SetUp built them.
    void TearDown() override
    {
        service.reset();
        dm.reset();
        EtapasInicio() = TEtapasInicio();
    }

    // Values are positional and fill the first five columns; signature, rel_local and the
    // delivered hash stay null. A null rel_local loads without a signature, unlike false, which
    // the signature test writes itself. Reordering the columns in kSchema would break this insert.
    void report(int id, int permissao, const QVariant &arquivo, bool visivel = true)
    {
        admin->exec(QStringLiteral("INSERT INTO relatorio VALUES (:id, :per, :vis, :arq, 0)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("per"), permissao},
                     {QStringLiteral("vis"), visivel},
                     {QStringLiteral("arq"), arquivo}});
    }
    // Positional like report(), here covering all nine columns. subgrupo is a QVariant so that a
    // null can place the report directly under its group. The description is built from the name,
    // which lets the browser test predict the tooltips.
    void permission(int id, const QString &grupo, const QVariant &subgrupo, const QString &nome)
    {
        admin->exec(QStringLiteral("INSERT INTO permissao VALUES (:id, :g, :s, :n, :d, 'L', '', true, 0)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("g"), grupo},
                     {QStringLiteral("s"), subgrupo},
                     {QStringLiteral("n"), nome},
                     {QStringLiteral("d"), QStringLiteral("Descrição de ") + nome}});
    }
    // Adds a row on each call and replaces none, so a test that tries several values deletes the
    // old rows first. A null valor is not the same as having no row: the browser lists the first
    // and leaves out the second.
    void grant(int usuario, int permissao, const QVariant &valor)
    {
        admin->exec(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, usu_per_valor) "
                                   "VALUES (:u, :p, :v)"),
                    {{QStringLiteral("u"), usuario}, {QStringLiteral("p"), permissao}, {QStringLiteral("v"), valor}});
    }
    // The logged-in user, without the company look-up of the full login.
    void usuario(int id, const QString &nome)
    {
        dm->UserID = id;
        dm->UserName = nome;
    }
    // Reads the first cell of the first row, so the query must return a row; a count(*) without
    // GROUP BY does so even on an empty table.
    int count(const QString &sql) { return admin->exec(sql).rows[0][0].toInt(); }

    // Declared first and therefore destroyed last, so the folder is still there while the
    // connection and the other members go away.
    QTemporaryDir dir;
    std::unique_ptr<TDBConnection> admin;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDmRelatorios> service;
};

TEST_F(RelatoriosTest, TemplatesByNumberAndThePermissionOfTheReport)
{
    permission(500, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("Vendas do dia"));
    report(1, 500, ScrambleTemplate(kTemplate));
    // A typed null stands for a catalogue row whose template was never stored, while number 99
    // further down has no row at all. Both must give the same answer.
    report(2, 500, QVariant(QMetaType(QMetaType::QByteArray)));
    const struct
    {
        const char *name;
        QVariant valor;
        bool opens;
    } cases[] = {
        {"no value opens", QVariant(QMetaType(QMetaType::QString)), true},
        {"an empty value opens", QStringLiteral(""), true},
        {"not permitted", QStringLiteral("NÃO PERMITIDO"), false},
        {"view only", QStringLiteral("VISUALIZAR(Apenas)"), true},
        {"print", QStringLiteral("IMPRIMIR"), true},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the delete the rows of earlier cases would pile up for the same user and
        // permission, and the outcome would no longer depend on c.valor alone.
        admin->exec(QStringLiteral("DELETE FROM usuario_permissao"));
        grant(1, 500, c.valor);
        TReport r;
        EXPECT_EQ(service->PrepararRelatorio(1, r), c.opens);
    }
    // The loop ends with "IMPRIMIR" granted, so the refusals of 2 and 99 below come from the
    // missing template and not from the permission. The text comes back unscrambled, equal to what
    // was passed to ScrambleTemplate.
    EXPECT_EQ(service->RetornarRelatorio(1), kTemplate);
    EXPECT_EQ(service->RetornarRelatorio(2), std::nullopt);
    EXPECT_EQ(service->RetornarRelatorio(99), std::nullopt);
    TReport r;
    EXPECT_FALSE(service->PrepararRelatorio(2, r));
    EXPECT_FALSE(service->PrepararRelatorio(99, r));
}

// A master user holds every permission in the report service: the report opens whatever his stored value. The
// browser looks at the stored value only: "NÃO PERMITIDO" closes his entry as anyone's, no value leaves it open.
TEST_F(RelatoriosTest, AMasterUserOpensEveryReportAndTheBrowserShowsHisStoredValue)
{
    // SetUp built the service while the user was not master, so the test passes only if the flag
    // is looked up after that and not remembered from construction.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_master = true WHERE id = 1"));
    permission(500, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("Vendas do dia"));
    report(1, 500, ScrambleTemplate(kTemplate));
    const struct
    {
        const char *name;
        QVariant valor;
        Qt::CursorShape cursor;
    } cases[] = {
        {"no value", QVariant(QMetaType(QMetaType::QString)), Qt::PointingHandCursor},
        {"not permitted", QStringLiteral("NÃO PERMITIDO"), Qt::ForbiddenCursor},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        admin->exec(QStringLiteral("DELETE FROM usuario_permissao"));
        grant(1, 500, c.valor);
        TReport r;
        EXPECT_TRUE(service->PrepararRelatorio(1, r)) << service->MotivoUltimaFalha().toStdString();
        // A new window in each round, created after the grant, so that its entries reflect the
        // value under test. Its first group is selected on opening, which is why the entry is
        // there without a click.
        TdfmRelatorios w;
        ASSERT_EQ(w.entradas().size(), 1);
        EXPECT_EQ(w.entradas().at(0)->cursor().shape(), c.cursor);
    }
}

// Templates the updater brought from the store load only while their signature verifies; the message names the
// template's file. A template the workstation delivered itself is local and loads without one.
TEST_F(RelatoriosTest, StoreTemplatesLoadOnlyWithTheirSignature)
{
    // The publisher's certificate has to be stored before the first load, as the signatures below
    // are checked against it. Each PublicadorTeste here is a new object, so the certificate and
    // signatures of separate instances have to match.
    TParametro().gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("CertificadoPublicador"),
                             QString::fromStdString(kivotest::PublicadorTeste().certificado()));
    permission(500, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("Vendas do dia"));
    grant(1, 500, QStringLiteral("IMPRIMIR"));
    // The signature is made over the plain template while the row holds the scrambled one, so the
    // check has to unscramble first. Signing the stored bytes instead would make the first case
    // fail.
    const QByteArray assinatura =
        QByteArray::fromStdString(kivotest::PublicadorTeste().assinatura(kTemplate.toStdString()));
    const QByteArray deOutro =
        QByteArray::fromStdString(kivotest::PublicadorTeste().assinatura(kTemplate.toStdString(), "outra"));
    // Flipping the lowest bit of byte 20 guarantees a different value at an unchanged length, so
    // the refusal cannot come from a size check.
    QByteArray trocado = ScrambleTemplate(kTemplate);
    trocado[20] = char(trocado[20] ^ 1);
    const struct
    {
        const char *name;
        QByteArray guardado;
        QVariant assinatura;
        bool carrega;
    } cases[] = {
        {"signed by the publisher", ScrambleTemplate(kTemplate), assinatura, true},
        {"one byte changed", trocado, assinatura, false},
        {"signed by another", ScrambleTemplate(kTemplate), deOutro, false},
        {"no signature", ScrambleTemplate(kTemplate), QVariant(QMetaType(QMetaType::QByteArray)), false},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case inserts number 12 again, and id is the primary key. The number is fixed
        // because the expected message names the file 12.fr3.
        admin->exec(QStringLiteral("DELETE FROM relatorio"));
        // As the updater writes a template it received (rel_local false).
        admin->exec(QStringLiteral("INSERT INTO relatorio (id, id_permissao, rel_visivel_tela_relatorio, "
                                   "rel_arquivo, bd, rel_assinatura, rel_local) VALUES (12, 500, true, :arq, 0, "
                                   ":ass, false)"),
                    {{QStringLiteral("arq"), c.guardado}, {QStringLiteral("ass"), c.assinatura}});
        TReport r;
        EXPECT_EQ(service->PrepararRelatorio(12, r), c.carrega);
        if (c.carrega)
        {
            EXPECT_EQ(service->RetornarRelatorio(12), kTemplate);
            continue;
        }
        // The reason belongs to the last failure, so it is read straight after PrepararRelatorio
        // and before the next call to the service. RetornarRelatorio reports the same refusal as
        // nullopt, with no exception.
        EXPECT_TRUE(
            service->MotivoUltimaFalha().startsWith(QStringLiteral("O arquivo 12.fr3 da atualização foi recusado")))
            << service->MotivoUltimaFalha().toStdString();
        EXPECT_EQ(service->RetornarRelatorio(12), std::nullopt);
    }

    // The workstation's own template: written by the delivery, marked local, loaded as it is.
    admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL, rel_assinatura = NULL, rel_local = NULL"));
    // Works on row 12 left by the last case, with template, signature and local flag cleared just
    // above. EntregaModelo takes the plain template; the row then has to be marked local, which is
    // what lets it load with no signature.
    ASSERT_TRUE(service->EntregaModelo(12, kTemplate));
    EXPECT_TRUE(admin->exec(QStringLiteral("SELECT rel_local FROM relatorio WHERE id = 12")).rows[0][0].toBool());
    TReport r;
    EXPECT_TRUE(service->PrepararRelatorio(12, r)) << service->MotivoUltimaFalha().toStdString();
    EXPECT_EQ(service->RetornarRelatorio(12), kTemplate);
}

TEST_F(RelatoriosTest, TemplatesAndPicturesGoToTheTemporaryFolder)
{
    permission(500, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("Vendas do dia"));
    report(1, 500, ScrambleTemplate(kTemplate));
    // The process id in the name keeps test processes running at the same time from writing to the
    // same file in the shared temporary folder.
    const QString nome = QStringLiteral("kivo_rel_%1").arg(QCoreApplication::applicationPid());
    const QString arquivo = PegaDiretorioTemporario() + nome + QStringLiteral(".fr3");
    service->Salvar_Relatorio_Pasta_Temporaria(nome, 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kTemplate);
    // Has to go before the failing call below: the later check that no file exists would otherwise
    // find this one and say nothing about report 99.
    f.remove();
    {
        // Answers the message box so the test does not wait for a person, and records its text in
        // textos. The block ends its effect before the picture part.
        TRespostaAutomatica ok;
        service->Salvar_Relatorio_Pasta_Temporaria(nome, 99);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Ocorreu um erro ao salvar relatório na pasta temporaria !")});
    }
    EXPECT_FALSE(QFile::exists(arquivo));

    // A plain red image in a lossless format lets the test compare a pixel exactly. The column
    // holds PNG and the result is read as BMP, so the service has to convert the picture and not
    // just copy the bytes.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    admin->exec(QStringLiteral("CREATE TABLE logo_teste (id integer, imagem bytea)"));
    admin->exec(QStringLiteral("INSERT INTO logo_teste VALUES (1, :img)"), {{QStringLiteral("img"), png}});
    // Takes table, column, a ready SQL condition and a file name without extension; the .bmp
    // ending is added by the service.
    service->Salvar_BMP_Pasta_Temporaria(QStringLiteral("logo_teste"), QStringLiteral("imagem"),
                                         QStringLiteral("id = 1"), nome);
    const QString bmp = PegaDiretorioTemporario() + nome + QStringLiteral(".bmp");
    const QImage lido(bmp, "BMP");
    EXPECT_EQ(lido.size(), QSize(8, 4));
    EXPECT_EQ(QColor(lido.pixel(2, 2)), QColor(Qt::red));
    QFile::remove(bmp);
}

TEST_F(RelatoriosTest, TemplateFunctionsReadTheCatalogueThroughParameters)
{
    permission(500, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("Vendas do dia"));
    grant(1, 500, QStringLiteral("IMPRIMIR"));
    report(1, 500, ScrambleTemplate(kTemplate));
    // Uses the service's own report object, by reference, where the other tests pass a local
    // TReport. PrepararRelatorio loads the template into it, and the expressions give their text
    // once prepare() has run.
    TReport &r = service->frxReport1();
    ASSERT_TRUE(service->PrepararRelatorio(1, r));
    r.prepare();
    const QStringList text = r.prepared().pageText(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Loja Um")));
    // Traced from the second text: ativa is true and prints S; fullfill pads ab to four
    // characters, giving ab--; the literal 'd''x' is the text d'x, which quotedstr quotes again
    // with its apostrophe doubled.
    EXPECT_TRUE(text.contains(QStringLiteral("S ab-- 'd''x'")));
    // A floating point column comes back with two decimals and a decimal comma but no thousands
    // separator: 1234.5 gives 1234,50. An id without a row, 7 below, gives an empty string and no
    // exception.
    EXPECT_EQ(service->fRetornaValorRelatorio(QStringLiteral("empresa_teste"), QStringLiteral("limite"), 1),
              QStringLiteral("1234,50"));
    EXPECT_EQ(service->fRetornaValorRelatorio(QStringLiteral("empresa_teste"), QStringLiteral("nome"), 7), QString());
    // Neither a table outside the catalogue nor a condition in place of the id reaches the server.
    EXPECT_THROW(service->fRetornaValorRelatorio(QStringLiteral("empresa_teste; drop table relatorio"),
                                                 QStringLiteral("nome"), 1),
                 EReportError);
    EXPECT_THROW(service->fRetornaValorRelatorio(QStringLiteral("empresa_teste"), QStringLiteral("nome"),
                                                 QStringLiteral("1 or 1=1")),
                 EReportError);
    // Shows that the drop table text was not run: the table still exists and keeps its one row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM relatorio")), 1);
}

// No permission, grant or catalogue row is created here, so in this mode the file alone decides
// whether report 12 opens.
TEST_F(RelatoriosTest, DeveloperModeReadsTheReportsFolder)
{
    // The reports folder lies beside the program folder, not inside it: from Sistema/Executavel
    // the store has to go one level up and then into relatorios.
    QDir(dir.path()).mkpath(QStringLiteral("Sistema/Executavel"));
    QDir(dir.path()).mkpath(QStringLiteral("Sistema/relatorios"));
    QFile f(dir.filePath(QStringLiteral("Sistema/relatorios/12.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds the plain template, not the scrambled form used in the database. It is closed
    // before the service reads it, so that buffered bytes reach the disk.
    f.write(kTemplate);
    f.close();
    service->store().setProgramFolder(dir.filePath(QStringLiteral("Sistema/Executavel")));
    service->store().setDeveloperMode(true);
    EXPECT_EQ(service->PastaRelatorios(), dir.filePath(QStringLiteral("Sistema/relatorios/")));
    TReport r;
    EXPECT_TRUE(service->PrepararRelatorio(12, r));
    // A missing file throws here, whereas a report missing from the catalogue makes the same
    // method return false.
    EXPECT_THROW(service->PrepararRelatorio(13, r), EReportError);
}

// A layout is stored under the user, the object name of the window and the object name of the
// grid. The grids below share one window and one name, so they stand for the same grid opened
// again, and only the user changes what they find.
TEST_F(RelatoriosTest, GridLayoutIsKeptPerUserWindowAndGrid)
{
    QWidget tela;
    tela.setObjectName(QStringLiteral("dfmClientes"));
    QStandardItemModel model(3, 4);
    QTableView grid(&tela);
    grid.setObjectName(QStringLiteral("grdClientes"));
    grid.setModel(&model);
    // Moves column 0 to the last place, so the visual order becomes 1, 2, 3, 0. Order, width and
    // visibility are each changed on a different column, so a setting that is not restored shows
    // up by itself.
    grid.horizontalHeader()->moveSection(0, 3);
    grid.horizontalHeader()->resizeSection(1, 222);
    grid.setColumnHidden(2, true);
    {
        TRespostaAutomatica sim(mrYes);
        Salvar_Layout_CXGrid(0, &tela, &grid);
        // A new width before the second save tells an update from an ignored save: the grids
        // loaded later must show 233, not 222.
        grid.horizontalHeader()->resizeSection(1, 233);
        Salvar_Layout_CXGrid(0, &tela, &grid); // the same row, updated
        EXPECT_EQ(sim.textos.size(), 2);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 11 AND id_usuario = 1 "
                                   "AND arq_nome_tela = 'dfmClientes' AND arq_nome_componente = 'grdClientes' "
                                   "AND arq_nome = 'GUARDA CONFIGURAÇÃO CXGRID'")),
              1);

    auto fresh = [&](QTableView &v) {
        v.setObjectName(QStringLiteral("grdClientes"));
        v.setModel(&model);
    };
    QTableView same(&tela);
    fresh(same);
    Carregar_Layout_CXGrid(0, &tela, &same);
    EXPECT_EQ(same.horizontalHeader()->visualIndex(0), 3);
    EXPECT_EQ(same.horizontalHeader()->sectionSize(1), 233);
    EXPECT_TRUE(same.isColumnHidden(2));

    // A grid that gained a column keeps it and takes the stored arrangement of the others.
    QStandardItemModel wider(3, 5);
    QTableView grown(&tela);
    grown.setObjectName(QStringLiteral("grdClientes"));
    grown.setModel(&wider);
    // The stored layout knows four columns and the grid has five. Columns 0 to 3 take their stored
    // places, and column 4, which the layout does not mention, stays visible at visual position 4.
    Carregar_Layout_CXGrid(0, &tela, &grown);
    EXPECT_EQ(grown.horizontalHeader()->visualIndex(0), 3);
    EXPECT_EQ(grown.horizontalHeader()->sectionSize(1), 233);
    EXPECT_TRUE(grown.isColumnHidden(2));
    EXPECT_FALSE(grown.isColumnHidden(4));
    EXPECT_EQ(grown.horizontalHeader()->visualIndex(4), 4);

    usuario(2, QStringLiteral("Outro"));
    QTableView other(&tela);
    fresh(other);
    {
        TRespostaAutomatica nada;
        Carregar_Layout_CXGrid(0, &tela, &other);
        // Having no stored layout is normal when a window opens, so loading stays silent and the
        // grid keeps its defaults. Deleting one that does not exist, further down, does show a
        // message.
        EXPECT_TRUE(nada.textos.isEmpty());
    }
    EXPECT_EQ(other.horizontalHeader()->visualIndex(0), 0);
    EXPECT_FALSE(other.isColumnHidden(2));
    {
        TRespostaAutomatica ok;
        Apagar_Layout_CXGrid(0, &tela, &other);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Configuração padrão ja selecionada!")});
    }
    // Back to the first user, because deletion looks for the current user's row; as user 2 the
    // stored layout would stay and the final count would be 1.
    usuario(1, QStringLiteral("Administrador"));
    {
        TRespostaAutomatica sim(mrYes);
        Apagar_Layout_CXGrid(0, &tela, &same);
        EXPECT_EQ(sim.textos.size(), 2);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM arquivo")), 0);
}

TEST_F(RelatoriosTest, GridExportWritesAWorkbookOnlyWhenAFileIsChosen)
{
    QWidget tela;
    tela.setObjectName(QStringLiteral("dfmTeste"));
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Valor")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Ana & <Bia>")));
    auto *valor = new QStandardItem;
    valor->setData(12.5, Qt::EditRole);
    model.setItem(0, 1, valor);
    QTableView grid(&tela);
    grid.setModel(&model);
    QString escolhido;
    QStringList pastas;
    // Replaces the file dialog and the opening of the folder. The lambda reads escolhido when
    // called, so the empty string of the first export acts as a cancelled dialog, and later
    // assignments choose a file.
    GridUtils::EscolheArquivo = [&](QWidget *) { return escolhido; };
    GridUtils::AbrePasta = [&](const QString &p) { pastas << p; };
    {
        TRespostaAutomatica sim(mrYes);
        Exportar_Excell_CXGrid(&grid, &grid, &tela, true, false);
    }
    EXPECT_TRUE(pastas.isEmpty());
    escolhido = dir.filePath(QStringLiteral("clientes.xls"));
    {
        TRespostaAutomatica sim(mrYes);
        Exportar_Excell_CXGrid(&grid, &grid, &tela, true, true);
    }
    // The folder that holds the file is opened, not the file itself, and the cancelled export
    // added nothing to the list.
    EXPECT_EQ(pastas, QStringList{dir.path()});
    QProcess lint;
    // xmllint must be installed, as the assertion fails when it cannot start. With --noout it only
    // parses, and a non-zero exit code means that the workbook is not well-formed XML.
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), escolhido});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QFile f(escolhido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("Ana &amp; &lt;Bia&gt;")));
    // A numeric cell has to be typed as a number and written with a point, unlike the decimal
    // comma used in reports; otherwise the spreadsheet would treat it as text.
    EXPECT_TRUE(xml.contains(QStringLiteral("ss:Type=\"Number\">12.5<")));

    // A file that cannot be written is said so, and no folder opens.
    escolhido = dir.filePath(QStringLiteral("nao/existe/clientes.xls"));
    {
        TRespostaAutomatica sim(mrYes);
        Exportar_Excell_CXGrid(&grid, &grid, &tela, true, false);
        // Asserted, not just expected, because at(1) below needs a second message. The failure
        // text is the second one shown.
        ASSERT_EQ(sim.textos.size(), 2) << sim.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            sim.textos.at(1).startsWith(QStringLiteral("Ocorreu uma falha ao exportar os dados da tabela. Motivo ")))
            << sim.textos.at(1).toStdString();
    }
    EXPECT_EQ(pastas.size(), 1);
}

TEST_F(RelatoriosTest, GridPrintHasTheStandardHeaderAndFooter)
{
    // 150 rows are enough to need a second page, which the checks on the title, the repeated
    // column header and the page numbers depend on.
    QStandardItemModel model(150, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cliente")});
    for (int i = 0; i < 150; ++i)
    {
        model.setItem(i, 0, new QStandardItem(QString::number(i + 1)));
        model.setItem(i, 1, new QStandardItem(QStringLiteral("Cliente %1").arg(i + 1)));
    }
    QTableView grid;
    grid.setModel(&model);
    std::unique_ptr<TReport> r =
        service->MontaImpressaoGrid(QStringLiteral("Clientes"), QStringLiteral("Lista de clientes"), &grid, false,
                                    QStringLiteral("Ativos"), false, false);
    // The report comes back already prepared, so its pages are read without a call to prepare().
    const int pages = r->prepared().pages.size();
    ASSERT_GE(pages, 2);
    const QStringList first = r->prepared().pageText(0);
    const QStringList last = r->prepared().pageText(pages - 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Lista de clientes")));
    EXPECT_FALSE(last.contains(QStringLiteral("Lista de clientes"))); // the title is on the first page only
    for (const TPreparedItem &item : r->prepared().pages.at(0).items)
        if (item.lines.contains(QStringLiteral("Lista de clientes")))
        {
            EXPECT_DOUBLE_EQ(item.font.pointSizeF(), 8); // Almentar_Fone off
            EXPECT_FALSE(item.font.bold());
        }
    EXPECT_TRUE(first.contains(QStringLiteral("1 de %1").arg(pages)));
    EXPECT_TRUE(last.contains(QStringLiteral("%1 de %1").arg(pages)));
    EXPECT_TRUE(first.contains(QStringLiteral("Ativos")));
    EXPECT_TRUE(last.contains(QStringLiteral("Código")));
    const QString all = first.join(QLatin1Char(' ')); // wrapped lines joined back
    EXPECT_TRUE(all.contains(QStringLiteral("VERSAO BASE: "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(" | USUÁRIO: 1 - Administrador | DATA SERVIDOR: ")));
    EXPECT_TRUE(all.contains(QStringLiteral("..::| ")));
    int rows = 0;
    // The anchored pattern matches a data cell such as Cliente 42 but not the column header
    // Cliente, which is repeated on later pages. A total of 150 over all pages shows that no row
    // is lost or repeated at a page break.
    for (int p = 0; p < pages; ++p)
        rows += r->prepared().pageText(p).filter(QRegularExpression(QStringLiteral("^Cliente \\d+$"))).size();
    EXPECT_EQ(rows, 150);
}

TEST_F(RelatoriosTest, BrowserOpensOnlyGrantedEntries)
{
    permission(601, QStringLiteral("FINANCEIRO"), QStringLiteral("RECEBER"), QStringLiteral("Títulos em aberto"));
    permission(602, QStringLiteral("FINANCEIRO"), QStringLiteral("PAGAR"), QStringLiteral("Contas a pagar"));
    permission(603, QStringLiteral("FINANCEIRO"), QStringLiteral("RECEBER"), QStringLiteral("Recebidos"));
    permission(604, QStringLiteral("ESTOQUE"), QVariant(), QStringLiteral("Saldo de estoque"));
    permission(605, QStringLiteral("ESTOQUE"), QVariant(), QStringLiteral("Oculto"));
    report(10, 601, ScrambleTemplate(kTemplate));
    report(11, 602, ScrambleTemplate(kTemplate));
    report(12, 603, ScrambleTemplate(kTemplate));
    report(13, 604, ScrambleTemplate(kTemplate));
    report(14, 605, ScrambleTemplate(kTemplate), false);
    grant(1, 601, QStringLiteral("IMPRIMIR"));
    grant(1, 603, QStringLiteral("NÃO PERMITIDO"));
    grant(1, 604, QVariant(QMetaType(QMetaType::QString)));
    grant(1, 605, QStringLiteral("IMPRIMIR"));
    // 602 has no row for the user: not listed.
    QList<int> shown;
    // Replaces the preview window with a recorder of page counts, so a click can be checked
    // without opening a window.
    TdfmRelatorios::MostraRelatorio() = [&](TReport &r) { shown << r.prepared().pages.size(); };

    TdfmRelatorios w;
    // Groups come in alphabetical order, not in order of insertion: ESTOQUE is first although
    // FINANCEIRO was added before it. Reports without a subgroup add no child to their group.
    ASSERT_EQ(w.trvMenu->topLevelItemCount(), 2);
    EXPECT_EQ(w.trvMenu->topLevelItem(0)->text(0), QStringLiteral("ESTOQUE"));
    EXPECT_EQ(w.trvMenu->topLevelItem(0)->childCount(), 0);
    const QTreeWidgetItem *fin = w.trvMenu->topLevelItem(1);
    // Both subgroups are in the tree although PAGAR holds just report 602, for which the user has
    // no row: the tree follows the visible reports, while the entries also depend on the user's
    // rows.
    ASSERT_EQ(fin->childCount(), 2);
    EXPECT_EQ(w.lblGrupoSub->text(), QStringLiteral("[ Grupo: ESTOQUE ]"));
    // Of the two reports in ESTOQUE only 604 is listed; 605 is granted but marked as not visible,
    // and the grant does not override that.
    ASSERT_EQ(w.entradas().size(), 1);
    // Only "NÃO PERMITIDO" closes an entry: a null value opens it.
    EXPECT_EQ(w.entradas().at(0)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.entradas().at(0)->toolTip(), QStringLiteral("Descrição de Saldo de estoque"));

    // A group whose reports all have subgroups moves to its first subgroup.
    w.trvMenu->setCurrentItem(w.trvMenu->topLevelItem(1));
    EXPECT_EQ(w.trvMenu->currentItem()->parent(), fin);
    const QTreeWidgetItem *receber = nullptr;
    for (int i = 0; i < fin->childCount(); ++i)
        if (fin->child(i)->text(0) == QLatin1String("RECEBER"))
            receber = fin->child(i);
    ASSERT_NE(receber, nullptr);
    w.trvMenu->setCurrentItem(const_cast<QTreeWidgetItem *>(receber));
    EXPECT_EQ(w.lblGrupoSub->text(), QStringLiteral("[ Grupo: FINANCEIRO - Subgrupo: RECEBER ]"));
    const QList<QLabel *> entries = w.entradas();
    // Entries are sorted by name, so Recebidos comes before Títulos em aberto despite its higher
    // number. The object name is an underscore and the report number, 12, not the permission
    // number, 603.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Recebidos"));
    EXPECT_EQ(entries.at(0)->objectName(), QStringLiteral("_12"));
    EXPECT_EQ(entries.at(0)->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(entries.at(0)->toolTip(), QStringLiteral("Sem permissão para esse relatório!"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("Títulos em aberto"));
    EXPECT_EQ(entries.at(1)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(entries.at(1)->toolTip(), QStringLiteral("Descrição de Títulos em aberto"));

    // An entry reacts to the release of the button. sendEvent delivers the event before it
    // returns, so the result can be checked on the next line.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(entries.at(0), &press);
    EXPECT_TRUE(shown.isEmpty());
    QApplication::sendEvent(entries.at(1), &press);
    EXPECT_EQ(shown, QList<int>{1});
}

TEST_F(RelatoriosTest, DatabaseReportsGetTheirRowsFromAProvider)
{
    admin->exec(
        QStringLiteral("INSERT INTO empresa_teste VALUES (2, 'Loja Dois', false, 10), (3, 'Loja Três', true, 20)"));
    permission(700, QStringLiteral("CADASTROS"), QVariant(), QStringLiteral("Lojas"));
    grant(1, 700, QStringLiteral("VISUALIZAR(Apenas)"));
    report(20, 700, ScrambleTemplate(R"(<report name="lojas" title="Lojas"><page>
      <band type="masterData" name="M" dataset="Lojas" height="5">
        <text name="N" left="0" top="0" width="80" height="5">[Lojas.nome] [Lojas.limite]</text></band>
      <band type="summary" name="S" height="5">
        <text name="T" left="0" top="0" width="80" height="5" format="number" mask="#,##0.00">[SUM(Lojas.limite)]</text></band>
    </page></report>)"));
    // The query and data set are locals that the provider captures by reference and hands to the
    // report by pointer, so they have to stay alive until the report has been prepared. The name
    // Lojas must match the dataset in the template.
    TDBQuery lojas(DM->unConn);
    TQueryReportDataSet ds(QStringLiteral("Lojas"), &lojas);
    service->store().registerProvider(20, [&](TReport &r, const QVariantMap &params) {
        // Closed first so that the provider can run again for a later opening with other
        // parameters.
        lojas.close();
        lojas.setSQL(QStringLiteral("SELECT nome, limite FROM empresa_teste WHERE ativa = :ativa ORDER BY id"));
        // AbreRelatorio(20) passes no parameters, so the default applies and only active companies
        // are read.
        lojas.setParam(QStringLiteral("ativa"), params.value(QStringLiteral("ativa"), true));
        lojas.open();
        r.addDataSet(&ds);
    });
    QStringList shown;
    TdfmRelatorios::MostraRelatorio() = [&](TReport &r) { shown = r.prepared().pageText(0); };
    TdfmRelatorios w;
    w.AbreRelatorio(20);
    // Loja Dois is inactive and left out, so the sum is 1234.5 + 20 = 1254.5, which the mask
    // prints as 1.254,50. The fields in the band have no mask and print 1234,5 and 20 as they are.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Loja Um 1234,5"), QStringLiteral("Loja Três 20"),
                                  QStringLiteral("1.254,50")}));
}

// A click on an entry the user may open always ends in the preview or in a sentence saying why not.
TEST_F(RelatoriosTest, ChosenReportOpensItsPreviewOrSaysWhyNot)
{
    admin->exec(QStringLiteral("CREATE TABLE loja_vazia (nome varchar(60))"));
    // The names start with A to D so that the browser's order by name matches the order of the
    // cases below, which are paired with the entries by index.
    permission(801, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("A com modelo"));
    permission(802, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("B sem modelo"));
    permission(803, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("C sem dados"));
    permission(804, QStringLiteral("VENDAS"), QVariant(), QStringLiteral("D modelo ilegível"));
    for (int p : {801, 802, 803, 804})
        grant(1, p, QStringLiteral("IMPRIMIR"));
    report(31, 801, ScrambleTemplate(kTemplate));
    report(32, 802, QVariant(QMetaType(QMetaType::QByteArray)));
    report(33, 803, ScrambleTemplate(R"(<report name="v" title="Vazio"><page>
      <band type="masterData" name="M" dataset="Lojas" height="5">
        <text name="N" left="0" top="0" width="80" height="5">[Lojas.nome]</text></band></page></report>)"));
    // Unclosed tags make this template unreadable as XML, a different failure from the null
    // template of report 32.
    report(34, 804, ScrambleTemplate("<report><page>"));
    TDBQuery vazia(DM->unConn);
    TQueryReportDataSet ds(QStringLiteral("Lojas"), &vazia);
    // The provider succeeds and returns an open query without rows, so the message about missing
    // data comes from the empty result and not from an error.
    service->store().registerProvider(33, [&](TReport &r, const QVariantMap &) {
        vazia.close();
        vazia.setSQL(QStringLiteral("SELECT nome FROM loja_vazia"));
        vazia.open();
        r.addDataSet(&ds);
    });
    int previas = 0;
    TdfmRelatorios::MostraRelatorio() = [&](TReport &) { ++previas; };
    TdfmRelatorios w;
    const QList<QLabel *> entradas = w.entradas();
    ASSERT_EQ(entradas.size(), 4);
    const struct
    {
        const char *nome;
        int previas;
        const char *mensagem; // a part of the message shown; empty: none
    } casos[] = {
        {"A com modelo", 1, ""},
        {"B sem modelo", 0, "O modelo do relatório 32 não está instalado nesta base de dados."},
        {"C sem dados", 0, "Não há dados para mostrar neste relatório."},
        {"D modelo ilegível", 0, "O modelo do relatório 34 não pôde ser lido"},
    };
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(casos[i].nome);
        // Makes sure that entry and case belong together; if the order changed, the messages would
        // be compared with the wrong report.
        ASSERT_EQ(entradas.at(i)->text(), QString::fromUtf8(casos[i].nome));
        previas = 0;
        // One per case, so textos starts empty and its size counts just the messages of this
        // click.
        TRespostaAutomatica resposta;
        QApplication::sendEvent(entradas.at(i), &clique);
        EXPECT_EQ(previas, casos[i].previas);
        if (!*casos[i].mensagem)
        {
            EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Exactly one message: the general sentence comes first and the reason for this case
        // follows in the same text.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("O relatório não pode ser aberto.")))
            << resposta.textos[0].toStdString();
        EXPECT_TRUE(resposta.textos[0].contains(QString::fromUtf8(casos[i].mensagem)))
            << resposta.textos[0].toStdString();
    }
}

// The only report is marked as not visible, so its group does not appear either, and the heading
// has to say so instead of naming a group.
TEST_F(RelatoriosTest, BrowserWithoutVisibleReports)
{
    permission(605, QStringLiteral("ESTOQUE"), QVariant(), QStringLiteral("Oculto"));
    report(14, 605, ScrambleTemplate(kTemplate), false);
    TdfmRelatorios w;
    EXPECT_EQ(w.trvMenu->topLevelItemCount(), 0);
    EXPECT_EQ(w.lblGrupoSub->text(), QStringLiteral("[Nenhum Grupo de relatório cadastrado]"));
    EXPECT_TRUE(w.entradas().isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("..::| Relatórios do Sistema |::.."));
}

// The browser opens at 990 x 593 and its child frame may maximise it.
TEST_F(RelatoriosTest, BrowserOpensAtItsSizeAndMaximises)
{
    QMdiArea area;
    // Larger than the window's opening size in both directions, so that maximising has to make it
    // grow.
    area.resize(1500, 1000);
    auto *w = new TdfmRelatorios;
    EXPECT_EQ(w->size(), QSize(990, 593));
    QMdiSubWindow *sub = HospedaJanela(&area, w);
    area.show();
    sub->showMaximized();
    // The new size reaches the inner window through pending events; without this the sizes below
    // could still be the old ones.
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_GT(w->width(), 990);
    EXPECT_GT(w->height(), 593);
}

TEST(RelatoriosTexto, FullFillAndPadC)
{
    // FullFill gives exactly the requested length: it pads on the right when the text is short and
    // cuts it when it is long.
    EXPECT_EQ(FullFill(QStringLiteral("abc"), 5, QLatin1Char('-')), QStringLiteral("abc--"));
    EXPECT_EQ(FullFill(QStringLiteral("abc"), 2, QLatin1Char('-')), QStringLiteral("ab"));
    // PadC adds only the left half of the free space: (8 - 3) / 2 rounds down to 2 spaces, and
    // nothing follows the text. A text longer than the width gives an empty string, not a
    // shortened one.
    EXPECT_EQ(PadC(QStringLiteral("abc"), 8), QStringLiteral("  abc"));
    EXPECT_EQ(PadC(QStringLiteral("abcdefghi"), 8), QString());
}
} // namespace
