// AtualizadorStoreTest: the update store against a second database of the test cluster as the maker's update
// database, reached directly and through dblink on 127.0.0.1.
#include "updater/uAtualizadorStore.h"
#include "updater/uDadosAtualizador.h"
#include "updater/unAtualizador.h"

#include "core/uParametro.h"
#include "reports/ReportStore.h"
#include "testing/PublicadorTeste.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using kivotest::PublicadorTeste;

// The maker's database: its definitions are not the system's; these follow the columns the programs use, with
// a fraction checksum filled on insert as the maker's trigger does.
const char *kBancoFabricante = R"sql(
CREATE SCHEMA atualizador;
CREATE SEQUENCE atualizador.arquivo_id_seq;
CREATE TABLE atualizador.arquivo (id integer PRIMARY KEY DEFAULT nextval('atualizador.arquivo_id_seq'),
  arq_nome_arquivo varchar(200), arq_versao varchar(20), arq_data_hora timestamp, arq_md5 text,
  arq_video boolean NOT NULL DEFAULT false);
CREATE SEQUENCE atualizador.arquivo_fracao_idd_seq;
CREATE TABLE atualizador.arquivo_fracao (id integer PRIMARY KEY DEFAULT nextval('atualizador.arquivo_fracao_idd_seq'),
  id_arquivo integer NOT NULL REFERENCES atualizador.arquivo (id), arq_fra_nome_arquivo varchar(200),
  arq_fra_arquivo bytea, arq_fra_md5 text);
CREATE TABLE atualizador.arquivo_video (id integer NOT NULL, id_arquivo integer NOT NULL,
  arq_video_titulo varchar(100) NOT NULL, arq_video_tela varchar(100), arq_video_tags varchar(100),
  arq_video_teladfm varchar(100));
CREATE FUNCTION atualizador.md5_fracao() RETURNS trigger AS $$
BEGIN new.arq_fra_md5 := md5(new.arq_fra_arquivo); RETURN new; END; $$ LANGUAGE plpgsql;
CREATE TRIGGER md5_fracao BEFORE INSERT OR UPDATE ON atualizador.arquivo_fracao
  FOR EACH ROW EXECUTE PROCEDURE atualizador.md5_fracao();
)sql";

// The tables of the business database that the receipt writes besides the store.
const char *kTabelasLoja = R"sql(
CREATE TABLE relatorio (id integer PRIMARY KEY, rel_arquivo bytea, rel_assinatura bytea, rel_local boolean);
CREATE TABLE arquivo (id bigint PRIMARY KEY, id_usuario integer, arq_nome_tela varchar(50),
  arq_nome_componente varchar(50), id_tipo_arquivo bigint NOT NULL, arq_arquivo bytea, arq_nome varchar(200),
  arq_data_hora timestamp(0));
INSERT INTO relatorio (id) VALUES (3), (7);
)sql";

// Gives 32 lowercase hex digits, the form PostgreSQL's md5() returns, so the result can be
// compared directly with the checksum columns.
QString md5(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// Builds n repeatable bytes: the same n and semente give the same content, so a test can call it
// again for the expected value instead of keeping a copy. With n = 0 the array is empty.
QByteArray bytesDe(int n, int semente)
{
    QByteArray b(n, Qt::Uninitialized);
    // With semente 1, byte 0 is 7 and byte 1 is 31 + 7 = 38. The term i / 251 stops the pattern
    // from repeating after 256 bytes: byte 100000 is (96 + 7 + 142) & 0xFF = 245, not 7. Fractions
    // of one file therefore differ, and joining them in the wrong order changes the content.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + semente * 7 + i / 251) & 0xFF);
    return b;
}

// Fixture with two databases of the same server: fLocal stands for the shop's business database
// and fWeb for the maker's. fStore works between them. A test usually publishes a file with
// publica, receives it through fStore and reads the result back with local.
class AtualizadorStoreTest : public ::testing::Test
{
protected:
    // The steps depend on each other: fLocal creates the maker's database, fWeb can connect only
    // after that, and CriaStore makes the tables before the store object is used.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        RecreateTestDatabase();
        fLocal = TestConnection(QStringLiteral("local"));
        fLocal->execScript(QString::fromUtf8(kTabelasLoja));

        fNomeWeb = TestDatabaseName() + QStringLiteral("_fabricante");
        // DROP DATABASE and CREATE DATABASE cannot run inside a transaction block, so they go as
        // two separate calls. The drop removes a database left by a run that was interrupted, and
        // FORCE ends sessions still connected to it.
        fLocal->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(fNomeWeb));
        // PostgreSQL accepts an encoding or locale that differs from the template's only when
        // copying template0. LATIN1 is also the client encoding that ConninfoDblink asks for.
        fLocal->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'LATIN1' "
                                    "LC_COLLATE 'C' LC_CTYPE 'C'")
                         .arg(fNomeWeb));
        // These settings serve two paths: conectaWeb uses them for the direct connection, and the
        // store receives them for dblink, where the database server itself opens the connection.
        // The loopback address reaches the cluster on both paths when the server runs on this
        // machine.
        fConexao.host = QStringLiteral("127.0.0.1");
        fConexao.endereco = QStringLiteral("127.0.0.1");
        fConexao.banco = fNomeWeb;
        fConexao.usuario = QStringLiteral("admin");
        fConexao.senha = TestServer().password;
        fConexao.porta = TestServer().port;
        fWeb = conectaWeb(fConexao);
        fWeb->execScript(QString::fromUtf8(kBancoFabricante));

        TAtualizadorStore::CriaStore(*fLocal);
        fStore = std::make_unique<TAtualizadorStore>(*fLocal, *fWeb, fConexao);
        // The settings of the updater's folder name the publisher the templates are checked against.
        setPastaPrograma(fPasta.path());
        // Written after the program folder has been set, so that the key lands in the settings of
        // the temporary folder. PacoteDeRelatorios tests depend on it, since their templates are
        // signed by this publisher.
        TParametro().gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("CertificadoPublicador"),
                                 QString::fromStdString(PublicadorTeste().certificado()));
    }

    // Runs also when SetUp was skipped, hence the test on fLocal. The store goes first because it
    // was built over both connections. The drop is issued from fLocal, as a session cannot drop
    // the database it is connected to.
    void TearDown() override
    {
        fStore.reset();
        fWeb.reset();
        if (fLocal)
            fLocal->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(fNomeWeb));
    }

    // Opens a new connection with the settings it is given and hands its ownership to the caller.
    // Besides fWeb, it serves the read-only role of SenhaComAspasNoDblink and the window's
    // ConexaoSuporte.
    std::unique_ptr<TDBConnection> conectaWeb(const TConexaoWeb &c)
    {
        auto web = std::make_unique<TDBConnection>(QStringLiteral("web"));
        web->setServer(c.host);
        web->setPort(c.porta);
        web->setDatabase(c.banco);
        web->setUsername(c.usuario);
        web->setPassword(c.senha);
        web->connect();
        return web;
    }

    // Uploads bytes as the support would, with the checksum computed by the database.
    int publica(const QString &nome, const QByteArray &conteudo, const QString &versao = QStringLiteral("1.0.0.1"))
    {
        const QString caminho = fPasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closed before the path is used again: RetornaMD5 and EnviarArquivo read the file by
        // name, and bytes still in the buffer would be missing from what they read.
        f.close();
        fStore->EnviarArquivo(caminho, kTamanhoFracao, versao, TAtualizadorStore::RetornaMD5(*fLocal, caminho));
        // The id is found by file name and the first row is taken, so a test publishes a given
        // name once through this helper. If the upload wrote no row, rows[0] would be out of
        // range.
        return fWeb
            ->exec(QStringLiteral("SELECT id FROM atualizador.arquivo WHERE arq_nome_arquivo = :n"),
                   {{QStringLiteral("n"), nome}})
            .rows[0][0]
            .toInt();
    }

    // Reads one column of a row in the local store. A column name cannot be a bound parameter, so
    // it is put into the text; callers pass literals. The value(0) calls return an empty QVariant
    // when the row does not exist, so isNull() is true both for a missing row and for a stored
    // NULL.
    QVariant local(const QString &coluna, int id)
    {
        return fLocal
            ->exec(QStringLiteral("SELECT %1 FROM atualizador.arquivos WHERE id = :id").arg(coluna),
                   {{QStringLiteral("id"), id}})
            .rows.value(0)
            .value(0);
    }

    // Members are destroyed in reverse order of declaration, so the store declared last goes
    // before the connections it was built over, and the temporary folder goes after them.
    QTemporaryDir fPasta;
    QString fNomeWeb;
    TConexaoWeb fConexao;
    std::unique_ptr<TDBConnection> fLocal;
    std::unique_ptr<TDBConnection> fWeb;
    std::unique_ptr<TAtualizadorStore> fStore;
};

TEST(NomeFracao, NumeroComPeloMenosTresDigitos)
{
    struct Caso
    {
        const char *nome;
        QString arquivo;
        int numero;
        QString esperado;
    };
    // The number replaces the extension, or is appended when the name has none. Three digits are a
    // minimum width and not a limit: 10 becomes 010, while 1000 keeps its four digits.
    const Caso casos[] = {
        {"primeira", QStringLiteral("kivozunt.exe"), 1, QStringLiteral("kivozunt.001")},
        {"decima", QStringLiteral("x.bin"), 10, QStringLiteral("x.010")},
        {"milesima", QStringLiteral("x.bin"), 1000, QStringLiteral("x.1000")},
        {"sem extensao", QStringLiteral("player"), 2, QStringLiteral("player.002")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NomeFracao(c.arquivo, c.numero), c.esperado);
    }
}

// Writes `bytes` to `caminho`, its folder created.
void gravaComPasta(const QString &caminho, const QByteArray &bytes)
{
    // mkpath creates all the missing parent folders and also succeeds when they already exist, so
    // the helper can be called repeatedly for the same folder.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // A failed ASSERT returns from this helper but not from the test that called it; the test is
    // marked as failed and goes on. The file is closed when f goes out of scope, so the bytes are
    // on disk when the caller continues.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The copy lands in a folder that does not exist yet; masks worked out by hand for the key 0x1234 over zero
// bytes: index 0 and 32 take ~0x34, index 4 takes ~0x23, from index 16 to 31 the mask is the complement alone.
TEST(EncriptaArquivo, CopiaEmbaralhadaNaPastaNova)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString origem = dir.filePath(QStringLiteral("relatorios/12.fr3"));
    // Over zero bytes the scrambled copy shows the mask itself, which lets the expected values be
    // checked one by one. Forty bytes are enough to go past index 32, where the mask starts again.
    gravaComPasta(origem, QByteArray(40, '\0'));
    const QString copia = dir.filePath(QStringLiteral("relatorios/encriptados/12.fr3"));

    EncriptaArquivo(origem, copia, 0x1234);

    QFile c(copia);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray b = c.readAll();
    ASSERT_EQ(b.size(), 40);
    EXPECT_EQ(quint8(b[0]), 0xCB);
    // The expected values fit the key shifted right by the index modulo 32, then complemented and
    // cut to one byte: 0x1234 >> 4 is 0x123, its low byte is 0x23 and the complement is 0xDC.
    EXPECT_EQ(quint8(b[4]), 0xDC);
    // 0x1234 takes 13 bits, so a shift of 16 or more leaves zero, whose complement is 0xFF.
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(quint8(b[i]), 0xFF) << i;
    EXPECT_EQ(quint8(b[32]), 0xCB);
    // Scrambling a second time with the same key gives the original back. Other tests rely on this
    // when they call ScrambleTemplate to read a stored template.
    EXPECT_EQ(ScrambleTemplate(b, 0x1234), QByteArray(40, '\0'));
}

// A template that is gone leaves no copy, not even the one an earlier upload wrote.
TEST(EncriptaArquivo, OrigemAusenteNaoDeixaCopia)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copia = dir.filePath(QStringLiteral("encriptados/3.fr3"));
    gravaComPasta(copia, "copia de outro envio");
    ASSERT_TRUE(QFileInfo::exists(copia));

    // The missing source must not throw here, since the test has no handler for it, and the old
    // copy must be gone afterwards. If it stayed, a later upload could pick up the template of an
    // earlier one.
    EncriptaArquivo(dir.filePath(QStringLiteral("3.fr3")), copia, kReportTemplateKey);

    EXPECT_FALSE(QFileInfo::exists(copia));
}

TEST(ConninfoDblink, AspasEBarrasSaoCaracteresDoValor)
{
    // porta is left unset, so the expected port=5432 also fixes the default of TConexaoWeb.
    TConexaoWeb c;
    c.host = QStringLiteral("atualiza.exemplo");
    c.banco = QStringLiteral("upd");
    c.usuario = QStringLiteral("leitor");
    // The password is a'b\c d. In a libpq connection string a quoted value needs a backslash
    // before each quote and backslash, which gives 'a\'b\\c d'. The surrounding quotes are what
    // keep the space inside the value.
    c.senha = QStringLiteral("a'b\\c d");
    EXPECT_EQ(ConninfoDblink(c, false), QStringLiteral("host='atualiza.exemplo' dbname='upd' client_encoding=LATIN1 "
                                                       "user='leitor' password='a\\'b\\\\c d' port=5432"));
}

TEST_F(AtualizadorStoreTest, ChecksumDaFracaoNaInclusaoENaAlteracao)
{
    // md5sum of the single byte "A".
    const QString md5A = QStringLiteral("7fc56270e7a70fa81a5935b72eacbe29");
    // No checksum is given in the INSERT, so the value read back has to come from the database.
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo, arq_arquivo) "
                                "VALUES (1, 'a.txt', '\\x41')"));
    EXPECT_EQ(local(QStringLiteral("arq_md5"), 1).toString(), md5A);
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivo_fracao (id, id_arquivo, arq_fra_arquivo) "
                                "VALUES (1, 1, '\\x42')"));
    // The fraction starts as "B" and becomes "A", so a checksum kept from the insert would not
    // match. The same statement sets arq_fra_md5 to NULL, which shows that the trigger replaces
    // whatever the statement supplies.
    fLocal->exec(QStringLiteral("UPDATE atualizador.arquivo_fracao SET arq_fra_arquivo = '\\x41', "
                                "arq_fra_md5 = NULL WHERE id = 1"));
    EXPECT_EQ(fLocal->exec(QStringLiteral("SELECT arq_fra_md5 FROM atualizador.arquivo_fracao")).rows[0][0].toString(),
              md5A);
    // One trigger of that name, BEFORE (bit 1) INSERT (bit 4) OR UPDATE (bit 16), row level (bit 0).
    const TDBResult t =
        fLocal->exec(QStringLiteral("SELECT tgtype FROM pg_trigger WHERE tgname = 'tr_arquivo_fracao_bi'"));
    ASSERT_EQ(t.rows.size(), 1);
    // The mask also covers DELETE (8), so a trigger that fired on deletion would fail the test.
    // The expected value is 1 + 2 + 4 + 16 = 23.
    EXPECT_EQ(t.rows[0][0].toInt() & (1 | 2 | 4 | 8 | 16), 1 | 2 | 4 | 16);
}

TEST_F(AtualizadorStoreTest, CriacaoCompletaOQueOProgramaPrincipalCriou)
{
    // The main program's start-up made the schema and the two first tables without the checksum column.
    fLocal->execScript(QStringLiteral("DROP SCHEMA atualizador CASCADE; CREATE SCHEMA atualizador; "
                                      "CREATE TABLE atualizador.arquivos (id serial PRIMARY KEY, "
                                      "arq_nome_arquivo varchar(200), arq_arquivo bytea, arq_versao varchar(20), "
                                      "arq_data_hora timestamp DEFAULT now(), arq_crc varchar(20));"
                                      "CREATE TABLE atualizador.arquivo_fracao (id serial PRIMARY KEY, "
                                      "id_arquivo integer NOT NULL REFERENCES atualizador.arquivos (id) "
                                      "ON UPDATE CASCADE ON DELETE CASCADE, arq_fra_nome_arquivo varchar(200), "
                                      "arq_fra_arquivo bytea, arq_fra_md5 text);"));
    TAtualizadorStore::CriaStore(*fLocal);
    TAtualizadorStore::CriaStore(*fLocal); // a second start finds everything there
    // These are columns that the tables made above do not have, so finding them shows that
    // CriaStore completes existing tables and adds the missing one. The expected order rests on
    // '_' sorting before 's', which puts arquivo_video ahead of arquivos.
    const TDBResult colunas = fLocal->exec(
        QStringLiteral("SELECT table_name || '.' || column_name FROM information_schema.columns WHERE table_schema = "
                       "'atualizador' AND column_name IN ('arq_md5', 'arq_video', 'arq_video_teladfm') ORDER BY 1"));
    ASSERT_EQ(colunas.rows.size(), 3);
    EXPECT_EQ(colunas.rows[0][0].toString(), QStringLiteral("arquivo_video.arq_video_teladfm"));
    EXPECT_EQ(colunas.rows[1][0].toString(), QStringLiteral("arquivos.arq_md5"));
    EXPECT_EQ(colunas.rows[2][0].toString(), QStringLiteral("arquivos.arq_video"));
    // Deleting a file deletes its fractions.
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivos (id) VALUES (5)"));
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivo_fracao (id, id_arquivo) VALUES (9, 5)"));
    fLocal->exec(QStringLiteral("DELETE FROM atualizador.arquivos WHERE id = 5"));
    EXPECT_TRUE(fLocal->exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo_fracao")).isEmpty());
}

// A role that may not create extensions, on a database without dblink: the updater names the statement to ask of
// the database's administrator, and the store is left as it was.
TEST_F(AtualizadorStoreTest, SemDblinkEPermissaoDizOQuePedirAoAdministrador)
{
    // Roles belong to the whole cluster and survive the recreation of the test database, so one
    // left by an interrupted run is dropped first. The grants let the role see the store, which
    // leaves the extension as the thing it cannot provide.
    fLocal->execScript(QStringLiteral("DROP EXTENSION dblink; DROP ROLE IF EXISTS kivo_sem_extensao; "
                                      "CREATE ROLE kivo_sem_extensao LOGIN PASSWORD 'sem'; "
                                      "GRANT USAGE ON SCHEMA atualizador TO kivo_sem_extensao; "
                                      "GRANT SELECT ON ALL TABLES IN SCHEMA atualizador TO kivo_sem_extensao;"));
    // Returns the names of the store's tables as one sorted, comma-separated text, so that the
    // state before and after the refused call can be compared with a single equality.
    const auto tabelas = [this] {
        return fLocal
            ->exec(QStringLiteral("SELECT string_agg(table_name, ',' ORDER BY table_name) FROM information_schema."
                                  "tables WHERE table_schema = 'atualizador'"))
            .rows[0][0]
            .toString();
    };
    const QString antes = tabelas();
    QString mensagem;
    {
        // Connects as the restricted role. The enclosing block closes this connection before the
        // role is dropped.
        TDBConnection c(QStringLiteral("sem_extensao"));
        c.setServer(QStringLiteral("127.0.0.1"));
        c.setPort(TestServer().port);
        c.setDatabase(TestDatabaseName());
        c.setUsername(QStringLiteral("kivo_sem_extensao"));
        c.setPassword(QStringLiteral("sem"));
        c.connect();
        try
        {
            TAtualizadorStore::CriaStore(c);
            // ADD_FAILURE records the failure and goes on, whereas FAIL would return from the test
            // and leave the role in the cluster.
            ADD_FAILURE() << "dblink criado por um usuário sem permissão";
        }
        catch (const EAtualizador &e)
        {
            mensagem = e.mensagem();
        }
    }
    // DROP OWNED takes back the grants the role holds in this database; DROP ROLE is refused while
    // such privileges remain, so the order cannot be swapped.
    fLocal->execScript(QStringLiteral("DROP OWNED BY kivo_sem_extensao; DROP ROLE kivo_sem_extensao;"));
    EXPECT_EQ(mensagem, QStringLiteral("A extensão dblink não está instalada neste banco de dados e o usuário da "
                                       "conexão não pode criá-la.\rPeça ao administrador do banco de dados que "
                                       "execute, no banco %1:\rCREATE EXTENSION IF NOT EXISTS dblink WITH SCHEMA "
                                       "public;")
                            .arg(TestDatabaseName()));
    // The refused call must change nothing: the extension is still missing and the list of tables
    // is the one taken before.
    EXPECT_TRUE(fLocal->exec(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'dblink'")).isEmpty());
    EXPECT_EQ(tabelas(), antes);
}

TEST_F(AtualizadorStoreTest, EnvioEmFracoesERecebimentoReproduzOArquivo)
{
    // 200000 bytes are exactly two fractions of 100000. An exact multiple still gets a closing
    // fraction of zero bytes, so three are expected: 100000, 100000 and 0.
    const QByteArray conteudo = bytesDe(200000, 1);
    const int id = publica(QStringLiteral("x.bin"), conteudo);
    const TDBResult f = fWeb->exec(QStringLiteral("SELECT arq_fra_nome_arquivo, length(arq_fra_arquivo) FROM "
                                                  "atualizador.arquivo_fracao WHERE id_arquivo = :id ORDER BY id"),
                                   {{QStringLiteral("id"), id}});
    ASSERT_EQ(f.rows.size(), 3);
    EXPECT_EQ(f.rows[0][0].toString(), QStringLiteral("x.001"));
    EXPECT_EQ(f.rows[1][0].toString(), QStringLiteral("x.002"));
    EXPECT_EQ(f.rows[2][0].toString(), QStringLiteral("x.003"));
    EXPECT_EQ(f.rows[0][1].toInt(), 100000);
    EXPECT_EQ(f.rows[1][1].toInt(), 100000);
    EXPECT_EQ(f.rows[2][1].toInt(), 0);

    // Nothing has been received yet, so all three fractions are pending, the empty one included.
    // After the receipt the list must be empty, which means that the empty fraction counts as
    // received too.
    EXPECT_EQ(fStore->FracoesPendentes(id, TAtualizadorStore::tpArquivo).size(), 3);
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), id).toByteArray(), conteudo);
    EXPECT_EQ(local(QStringLiteral("arq_md5"), id).toString(), md5(conteudo));
    EXPECT_EQ(local(QStringLiteral("arq_versao"), id).toString(), QStringLiteral("1.0.0.1"));
    EXPECT_TRUE(fStore->FracoesPendentes(id, TAtualizadorStore::tpArquivo).isEmpty());
}

// The busy texts of a receipt come in the order of its steps: the row, the fraction count, the pending fractions,
// then the join after the last fraction.
TEST_F(AtualizadorStoreTest, RecebimentoAnunciaCadaEtapa)
{
    const int id = publica(QStringLiteral("etapas.bin"), bytesDe(200000, 4));
    QStringList passos;
    // The callback holds a reference to passos, a local of this test, while fStore lives until
    // TearDown. That is why it is cleared again after the receipt.
    fStore->setEtapa([&](const QString &texto) { passos << texto; });
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo,
                          [&](int p, int m) { passos << QStringLiteral("%1/%2").arg(p).arg(m); });
    fStore->setEtapa({});
    // The 200000 bytes make three fractions. Progress is announced once as 0/3 before the first
    // one and then after each fraction, up to 3/3.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("Aguarde! Conectando web..."),
                                   QStringLiteral("Aguarde! Verificando Total de Arquivos..."),
                                   QStringLiteral("Aguarde! Verificando Arquivos Pendentes..."), QStringLiteral("0/3"),
                                   QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3"),
                                   QStringLiteral("Verificando integridade do arquivo atualizado!")}));
}

TEST_F(AtualizadorStoreTest, DecimaFracaoTerminaEm010)
{
    // Nine full fractions and five bytes more give ten fractions, the last one five bytes long.
    // Its name shows the padding with a two-digit number: 010, not 0010.
    const int id = publica(QStringLiteral("grande.dat"), bytesDe(9 * kTamanhoFracao + 5, 2));
    const TDBResult f = fWeb->exec(QStringLiteral("SELECT arq_fra_nome_arquivo, length(arq_fra_arquivo) FROM "
                                                  "atualizador.arquivo_fracao WHERE id_arquivo = :id ORDER BY id"),
                                   {{QStringLiteral("id"), id}});
    ASSERT_EQ(f.rows.size(), 10);
    EXPECT_EQ(f.rows[9][0].toString(), QStringLiteral("grande.010"));
    EXPECT_EQ(f.rows[9][1].toInt(), 5);
}

TEST_F(AtualizadorStoreTest, FracaoAlteradaNaOrigemEhAUnicaPendente)
{
    // 250001 bytes make fractions of 100000, 100000 and 50001. The name has no extension, so the
    // second one is called kivozunt.002.
    QByteArray conteudo = bytesDe(250001, 3);
    const int id = publica(QStringLiteral("kivozunt"), conteudo);
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);

    // The second fraction changes at the maker's, with the file's checksum.
    conteudo[150000] = char(conteudo[150000] ^ 0x5A);
    // Byte 150000 lies in the second fraction, bytes 100000 to 199999, which mid cuts out of the
    // changed content. The trigger of the maker's table computes the fraction's new checksum, and
    // that is the difference the store has to notice.
    fWeb->exec(QStringLiteral("UPDATE atualizador.arquivo_fracao SET arq_fra_arquivo = :b WHERE id_arquivo = :id "
                              "AND arq_fra_nome_arquivo = 'kivozunt.002'"),
               {{QStringLiteral("b"), conteudo.mid(100000, 100000)}, {QStringLiteral("id"), id}});
    // The table of files has no trigger in the maker's database, so the checksum of the whole file
    // is set by hand. With the old one the joined content would not match and the receipt would be
    // refused.
    fWeb->exec(QStringLiteral("UPDATE atualizador.arquivo SET arq_md5 = :m, arq_versao = '1.0.0.2' WHERE id = :id"),
               {{QStringLiteral("m"), md5(conteudo)}, {QStringLiteral("id"), id}});
    const QVector<int> pendentes = fStore->FracoesPendentes(id, TAtualizadorStore::tpArquivo);
    ASSERT_EQ(pendentes.size(), 1);
    // FracoesPendentes returns the ids of the fraction rows in the maker's database, not positions
    // within the file.
    EXPECT_EQ(pendentes[0],
              fWeb->exec(QStringLiteral("SELECT id FROM atualizador.arquivo_fracao WHERE arq_fra_nome_arquivo = "
                                        "'kivozunt.002'"))
                  .rows[0][0]
                  .toInt());
    // The second receipt has to combine the one changed fraction with the two already stored
    // locally and still give the whole new content.
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), id).toByteArray(), conteudo);
    EXPECT_EQ(local(QStringLiteral("arq_versao"), id).toString(), QStringLiteral("1.0.0.2"));
}

TEST_F(AtualizadorStoreTest, ChecksumRemotoErradoRecusaEMantemALinha)
{
    const QByteArray antigo = bytesDe(1000, 4);
    const int id = publica(QStringLiteral("kivomonitor"), antigo);
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);

    // The file on disk is still the old one, but it is announced with a checksum that its bytes do
    // not have.
    fStore->EnviarArquivo(fPasta.filePath(QStringLiteral("kivomonitor")), kTamanhoFracao, QStringLiteral("2.0.0.0"),
                          QStringLiteral("00000000000000000000000000000000"));
    // Changing the fractions makes them differ from the local ones, so there is something to
    // fetch. The joined content then fails against the checksum announced for the file.
    fWeb->exec(QStringLiteral("UPDATE atualizador.arquivo_fracao SET arq_fra_arquivo = '\\x00ff'"));
    try
    {
        fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
        FAIL() << "recebimento aceito com MD5 diferente";
    }
    catch (const EAtualizador &e)
    {
        EXPECT_TRUE(MensagemFalhaRecebimento(e).startsWith(QStringLiteral("Falhou. Tente novamente! ")));
    }
    // Content, version and checksum are all those of the first receipt: a refused file must not
    // replace the row, not even in part.
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), id).toByteArray(), antigo);
    EXPECT_EQ(local(QStringLiteral("arq_versao"), id).toString(), QStringLiteral("1.0.0.1"));
    EXPECT_EQ(local(QStringLiteral("arq_md5"), id).toString(), md5(antigo));
}

TEST_F(AtualizadorStoreTest, FracaoLocalQueAOrigemNaoTemEhRemovida)
{
    const QByteArray conteudo = bytesDe(300, 5);
    const int id = publica(QStringLiteral("player.zip"), conteudo);
    // Local rows carry the same ids as the maker's, so the file row is made with the id that
    // publica returned. It comes before the fraction because of the foreign key.
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo) VALUES (:id, 'player.zip')"),
                 {{QStringLiteral("id"), id}});
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivo_fracao (id, id_arquivo, arq_fra_arquivo) "
                                "VALUES (999, :id, 'velho')"),
                 {{QStringLiteral("id"), id}});
    // Fraction 999 does not exist at the maker's. If it stayed, its bytes "velho" would be joined
    // to the file and the content would no longer be the 300 bytes published.
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), id).toByteArray(), conteudo);
}

// A package as the updater sends it: each template scrambled with the publisher's signature of the template.
TModeloPacote modeloAssinado(int id, const QByteArray &modelo)
{
    // The signature is made over the plain template, while the package carries the scrambled
    // bytes. The receiver therefore has to undo the scrambling before it checks the signature.
    return {id, ScrambleTemplate(modelo),
            QByteArray::fromStdString(PublicadorTeste().assinatura(modelo.toStdString()))};
}

TEST_F(AtualizadorStoreTest, PacoteDeRelatoriosParaNoIdAusente)
{
    // Templates 3, 5 (missing from relatorio) and 7, in that order.
    const QByteArray modelo3 = bytesDe(40, 6), modelo5 = bytesDe(40, 7), modelo7 = bytesDe(40, 8);
    // The shop's table has reports 3 and 7 but not 5, so the package stops in the middle. The
    // checksum is taken from the text of the date, the same moment as the QDateTime, and not from
    // the content of a file.
    fStore->EnviarPacoteRelatorios({modeloAssinado(3, modelo3), modeloAssinado(5, modelo5), modeloAssinado(7, modelo7)},
                                   QDateTime(QDate(2026, 3, 5), QTime(14, 30)),
                                   TAtualizadorStore::RetornaMD5Texto(*fLocal, QStringLiteral("05/03/2026 14:30:00")));
    const int id = fWeb->exec(QStringLiteral("SELECT id FROM atualizador.arquivo WHERE arq_nome_arquivo = "
                                             "'relatorioskivo.txt'"))
                       .rows[0][0]
                       .toInt();
    try
    {
        fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
        FAIL() << "pacote aceito sem o relatório 5";
    }
    catch (const ERelatorioAusente &e)
    {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não encontrou o ID 5 na tabela de relatorios, atualize e execute o "
                                               "KivoZunt primeiramente! \r\nAtualização interrompida."));
    }
    // Sorted by id, row 0 is report 3 and row 1 is report 7.
    const TDBResult r = fLocal->exec(QStringLiteral("SELECT id, rel_arquivo, rel_local FROM relatorio ORDER BY id"));
    // The template is stored in its scrambled form, so it is unscrambled for the comparison.
    // Report 3 came before the missing one and keeps its new template although the receipt as a
    // whole failed.
    EXPECT_EQ(ScrambleTemplate(r.rows[0][1].toByteArray()), modelo3);
    EXPECT_FALSE(r.rows[0][2].toBool()) << "um modelo da loja não é local";
    EXPECT_TRUE(r.rows[1][1].isNull()) << "o modelo depois do ausente não pode ser gravado";
    // The version stays empty, so the interrupted package is not recorded as received.
    EXPECT_TRUE(local(QStringLiteral("arq_versao"), id).isNull());
}

// A template of the package whose signature does not verify is not written; the report keeps the template it had
// and the message names the template's file. The templates that verify are written.
TEST_F(AtualizadorStoreTest, ModeloDoPacoteComAssinaturaQueNaoConfereNaoEhGravado)
{
    const QByteArray instalado = ScrambleTemplate("<report name=\"instalado\"/>");
    const QByteArray modelo3 = bytesDe(60, 1), modelo7 = bytesDe(60, 2);
    struct Caso
    {
        const char *nome;
        // A function and not a value, so that each package is built inside the loop, under the
        // SCOPED_TRACE of its case. The lambdas capture local templates by reference, and these
        // outlive the loop.
        std::function<TModeloPacote()> modelo7;
    };
    const Caso casos[] = {
        {"um byte trocado depois de assinar",
         [&] {
             TModeloPacote m = modeloAssinado(7, modelo7);
             // Flipping one bit of the scrambled bytes flips one bit of the plain template, which
             // is enough for the signature not to match.
             m.embaralhado[10] = char(m.embaralhado[10] ^ 4);
             return m;
         }},
        {"assinado por outro publicador",
         [&] {
             return TModeloPacote{
                 7, ScrambleTemplate(modelo7),
                 QByteArray::fromStdString(PublicadorTeste().assinatura(modelo7.toStdString(), "outra"))};
         }},
        {"assinatura de outro modelo",
         [&] {
             TModeloPacote m = modeloAssinado(7, modelo7);
             // This signature is genuine and comes from the right publisher, but it belongs to
             // template 3. It must not be accepted for template 7.
             m.assinatura = modeloAssinado(3, modelo3).assinatura;
             return m;
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Puts the installed template back in both reports, since the previous case wrote template
        // 3. Without this, a template left by one case could make the next one pass.
        fLocal->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = :b, rel_local = NULL"),
                     {{QStringLiteral("b"), instalado}});
        // The fractions go first: they refer to the file by a foreign key without cascade, so
        // deleting the file before them would be refused.
        fWeb->exec(QStringLiteral("DELETE FROM atualizador.arquivo_fracao"));
        fWeb->exec(QStringLiteral("DELETE FROM atualizador.arquivo"));
        // The date is the same in all the cases, and the checksum comes from the name of the case,
        // so that each package announces a different one.
        fStore->EnviarPacoteRelatorios({modeloAssinado(3, modelo3), c.modelo7()},
                                       QDateTime(QDate(2026, 3, 5), QTime(14, 30)),
                                       TAtualizadorStore::RetornaMD5Texto(*fLocal, QString::fromUtf8(c.nome)));
        const int id = fWeb->exec(QStringLiteral("SELECT id FROM atualizador.arquivo WHERE arq_nome_arquivo = "
                                                 "'relatorioskivo.txt'"))
                           .rows[0][0]
                           .toInt();
        try
        {
            fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
            // Records the failure without leaving the test, so the checks below and the remaining
            // cases still run.
            ADD_FAILURE() << "pacote aceito com o modelo 7 recusado";
        }
        catch (const EAtualizador &e)
        {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O arquivo 7.fr3 da atualização foi recusado")))
                << e.mensagem().toStdString();
        }
        // Row 0 is report 3, whose signature verifies and whose new template is written even
        // though the package is refused. Row 1 is report 7, which must still hold the installed
        // bytes exactly.
        const TDBResult r = fLocal->exec(QStringLiteral("SELECT id, rel_arquivo FROM relatorio ORDER BY id"));
        EXPECT_EQ(ScrambleTemplate(r.rows[0][1].toByteArray()), modelo3);
        EXPECT_EQ(r.rows[1][1].toByteArray(), instalado);
    }
}

TEST_F(AtualizadorStoreTest, TraducaoVaiParaALinha1DeArquivo)
{
    const QByteArray ini = "[cxGrid]\r\nGroupBy=Agrupar\r\n";
    const int id = publica(QStringLiteral("traducaodev.ini"), ini, QStringLiteral("0.0.0.0"));
    // Besides going into the store, this file is written to the table arquivo of the business
    // database. That table starts empty here, so the receipt has to insert row 1 and not just
    // update it.
    fStore->RecebeArquivo(id, TAtualizadorStore::tpArquivo);
    const TDBResult r = fLocal->exec(QStringLiteral("SELECT arq_arquivo, arq_nome_componente, id_tipo_arquivo "
                                                    "FROM arquivo WHERE id = 1"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toByteArray(), ini);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("CXGRID"));
    EXPECT_EQ(r.rows[0][2].toInt(), 11);
}

TEST_F(AtualizadorStoreTest, SenhaComAspasNoDblink)
{
    // The password holds a single quote, a backslash, a space and a double quote. For dblink it
    // passes through two layers of quoting, the connection string and then the SQL literal that
    // contains it, and an error in either one makes the connection fail.
    const QString senha = QStringLiteral("x'y\\z w\"");
    // Roles are shared by the whole cluster, so the process id in the name keeps test runs on the
    // same server apart.
    const QString papel = QStringLiteral("leitor_%1").arg(QCoreApplication::applicationPid());
    fWeb->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    // GRANT SELECT ON ALL TABLES covers the tables that exist at this moment, which SetUp has
    // already created. The role gets no right to write.
    fWeb->execScript(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2; GRANT USAGE ON SCHEMA atualizador TO %1; "
                                    "GRANT SELECT ON ALL TABLES IN SCHEMA atualizador TO %1;")
                         .arg(papel, QuoteLiteral(senha)));
    // Published through the fixture's own store, because the reader's role could not insert the
    // rows.
    const int id = publica(QStringLiteral("kivobackup"), bytesDe(5000, 9));
    TConexaoWeb leitor = fConexao;
    leitor.usuario = papel;
    leitor.senha = senha;
    auto web = conectaWeb(leitor);
    TAtualizadorStore store(*fLocal, *web, leitor);
    // Receipt needs read rights only.
    store.RecebeArquivo(id, TAtualizadorStore::tpArquivo);
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), id).toByteArray(), bytesDe(5000, 9));
    web.reset();
    // DROP ROLE fails while the role still holds the grants given above, so they are removed
    // first. The reader's connection has been closed just before.
    fWeb->exec(QStringLiteral("DROP OWNED BY %1").arg(papel));
    fWeb->exec(QStringLiteral("DROP ROLE %1").arg(papel));
}

TEST_F(AtualizadorStoreTest, EnvioSemChecksumParaAntesDeTocarNaOrigem)
{
    const QString caminho = fPasta.filePath(QStringLiteral("kivoconsulta.exe"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    // The file exists and can be read, so the empty checksum is the one reason to refuse. The
    // check comes before the first write, as the empty table below confirms.
    EXPECT_THROW(fStore->EnviarArquivo(caminho, kTamanhoFracao, QStringLiteral("1.0.0.0"), QString()), EAtualizador);
    // A missing file throws instead of returning an empty text, so the caller gets the error here
    // and not later, at the upload.
    EXPECT_THROW(TAtualizadorStore::RetornaMD5(*fLocal, fPasta.filePath(QStringLiteral("ausente"))), EAtualizador);
    EXPECT_TRUE(fWeb->exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo")).isEmpty());
}

// The register's save inside a transaction of its caller leaves the commit to it: the caller's rollback undoes
// the new row and its file; alone it keeps both, and empty texts are stored as nulls.
TEST_F(AtualizadorStoreTest, GravacaoDoCadastroDeVideosFicaNaTransacaoDeQuemChama)
{
    fLocal->execScript(QStringLiteral(
        "CREATE TABLE atualizador.videos (id serial PRIMARY KEY, titulo varchar(100) NOT NULL, tela varchar(100), "
        "arquivo bytea, tags varchar(100), status varchar(50), teladfm varchar(100));"));
    // The fields are the title, the screen, the form and the tags. The screen holds just blanks
    // and must be stored as NULL; the tags have blanks around them and must be stored as VENDA.
    const TDadosVideo dados{QStringLiteral("VENDAS"), QStringLiteral("  "), QStringLiteral("tdfmvenda"),
                            QStringLiteral(" VENDA ")};
    {
        TDBTransaction externa(*fLocal);
        // Id 0 asks for a new row. The transaction must still be open after the call: a commit
        // inside it would make the rollback below useless.
        DadosAtualizador::GravaRegistroVideo(*fLocal, 0, dados, QByteArray("\x01\x02", 2));
        EXPECT_TRUE(fLocal->inTransaction());
        externa.rollback();
    }
    EXPECT_EQ(
        fLocal->exec(QStringLiteral("SELECT count(*) AS n FROM atualizador.videos")).integer(0, QStringLiteral("n")),
        0);

    // Without a transaction around it the save commits by itself, and it returns the id of the new
    // row, which the later edit uses.
    const int id = DadosAtualizador::GravaRegistroVideo(*fLocal, 0, dados, QByteArray("\x01\x02", 2));
    const TDBResult r = fLocal->exec(QStringLiteral("SELECT titulo, tela, teladfm, tags, arquivo FROM "
                                                    "atualizador.videos WHERE id = :id"),
                                     {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("titulo")), QStringLiteral("VENDAS"));
    EXPECT_TRUE(r.isNull(0, QStringLiteral("tela")));
    EXPECT_EQ(r.text(0, QStringLiteral("tags")), QStringLiteral("VENDA"));
    EXPECT_EQ(r.value(0, QStringLiteral("arquivo")).toByteArray(), QByteArray("\x01\x02", 2));
    // An edit without a file keeps the one stored.
    DadosAtualizador::GravaRegistroVideo(*fLocal, id, {QStringLiteral("VENDAS 2"), {}, {}, {}}, std::nullopt);
    EXPECT_EQ(fLocal
                  ->exec(QStringLiteral("SELECT arquivo FROM atualizador.videos WHERE id = :id"),
                         {{QStringLiteral("id"), id}})
                  .value(0, QStringLiteral("arquivo"))
                  .toByteArray(),
              QByteArray("\x01\x02", 2));
}

TEST_F(AtualizadorStoreTest, CadastroDeVideosDescricaoEnvioEStatus)
{
    // The support's video register lives in the support's own database (here the local one).
    fLocal->execScript(QStringLiteral(
        "CREATE TABLE atualizador.videos (id serial PRIMARY KEY, titulo varchar(100) NOT NULL, tela varchar(100), "
        "arquivo bytea, tags varchar(100), status varchar(50), teladfm varchar(100));"
        "INSERT INTO atualizador.videos (titulo, tela, arquivo, tags, teladfm) VALUES "
        "('CADASTRO DE PRODUTOS', 'PRODUTOS', '\\x00010203', 'PRODUTO ESTOQUE', 'tdfmproduto'), "
        "('VENDAS', 'VENDAS', '\\x0405', 'VENDA', 'tdfmvenda');"));
    // With true as the last argument only the description is sent, so the maker's database gets no
    // fraction. The call with false sends the file as well.
    fStore->EnviarVideo(*fLocal, 1, true);
    EXPECT_EQ(fWeb->exec(QStringLiteral("SELECT count(*) FROM atualizador.arquivo_fracao")).rows[0][0].toInt(), 0);
    fStore->EnviarVideo(*fLocal, 1, false);
    const TDBResult f = fWeb->exec(QStringLiteral("SELECT arq_fra_nome_arquivo, arq_fra_arquivo FROM "
                                                  "atualizador.arquivo_fracao"));
    ASSERT_EQ(f.rows.size(), 1);
    EXPECT_EQ(f.rows[0][0].toString(), QStringLiteral("video_1.001"));
    // The length is given because the content starts with a zero byte; without it, QByteArray
    // would take the literal as a C string and be empty.
    EXPECT_EQ(f.rows[0][1].toByteArray(), QByteArray("\x00\x01\x02\x03", 4));

    // Changes the register after the upload, so the two sides now differ in the tags alone.
    fLocal->exec(QStringLiteral("UPDATE atualizador.videos SET tags = 'PRODUTO' WHERE id = 1"));
    fStore->VerificaVideosNaWeb(*fLocal);
    const TDBResult st = fLocal->exec(QStringLiteral("SELECT status FROM atualizador.videos ORDER BY id"));
    // The status lists the fields that differ, each followed by a comma and a space, hence the
    // trailing ", ". Video 2 was not sent and gets a text of its own.
    EXPECT_EQ(st.rows[0][0].toString(), QStringLiteral("Tags <>, "));
    EXPECT_EQ(st.rows[1][0].toString(), QStringLiteral("Nunca enviado"));

    // The receiver sees the video, gets its file and the local row checks out.
    EXPECT_EQ(fStore->VerificaVideos().size(), 1);
    // The file's id is read from the description row, since a video is received by the id of its
    // file and not by its id in the register.
    const int idArquivo =
        fWeb->exec(QStringLiteral("SELECT id_arquivo FROM atualizador.arquivo_video")).rows[0][0].toInt();
    fStore->RecebeArquivo(idArquivo, TAtualizadorStore::tpVideo);
    QVector<int> atualizados;
    // Once the file has been received, the video moves from the list of those still to fetch to
    // the list of those up to date.
    EXPECT_TRUE(fStore->VerificaVideos(&atualizados).isEmpty());
    EXPECT_EQ(atualizados, QVector<int>{1});
    EXPECT_EQ(local(QStringLiteral("arq_arquivo"), idArquivo).toByteArray(), QByteArray("\x00\x01\x02\x03", 4));
}

// The window over the same two databases; messages are collected instead of shown.
class AtualizadorJanelaTest : public AtualizadorStoreTest
{
protected:
    // A skip in the base SetUp returns from that function alone, so it has to be tested here.
    // Without the test, the window would be built over connections that were not opened.
    void SetUp() override
    {
        AtualizadorStoreTest::SetUp();
        if (IsSkipped())
            return;
        // The local listener plays the internet host of the connection check, on a free port
        // chosen by the system, so the tests need no outside network. Closing it simulates a lost
        // connection.
        ASSERT_TRUE(fEscuta.listen(QHostAddress::LocalHost));
        fConfig.web = fConexao;
        fConfig.internetHost = QStringLiteral("127.0.0.1");
        fConfig.internetPorta = fEscuta.serverPort();
        fConfig.internetTempoMs = 2000;
        fDesenv = TestConnection(QStringLiteral("desenv"));
        criaJanela();
    }
    // Separate from SetUp so that a test can change fConfig and build the window again. The
    // callbacks belong to the window object and have to be set on each new one.
    void criaJanela()
    {
        fJanela = std::make_unique<TdfmAtualizador>(*fLocal, *fDesenv, *fWeb, fConfig);
        // Texts are collected in fMensagens, errors with the prefix "E:", so a test can check both
        // the text and its kind without a dialog that waits for a click.
        fJanela->Mensagens = [this](const QString &t, bool erro) {
            fMensagens << (erro ? QStringLiteral("E:") : QString()) + t;
        };
        fJanela->ConexaoSuporte = [this] { return conectaWeb(fConexao); };
    }
    // The window uses the connections, so it goes first; the base class then closes them and drops
    // the maker's database.
    void TearDown() override
    {
        fJanela.reset();
        fDesenv.reset();
        AtualizadorStoreTest::TearDown();
    }
    // Finds a file's row by its exact name. The same index is used for Tb() and for the rows of
    // cxGrid1. It returns -1 for an unknown name, and callers use the result without testing it,
    // so the name has to be in the window's list.
    int linha(const QString &nome) const
    {
        for (int i = 0; i < fJanela->Tb().size(); ++i)
            if (fJanela->Tb()[i].nome() == nome)
                return i;
        return -1;
    }

    QTcpServer fEscuta;
    TConfigAtualizador fConfig;
    std::unique_ptr<TDBConnection> fDesenv;
    std::unique_ptr<TdfmAtualizador> fJanela;
    QStringList fMensagens;
};

TEST_F(AtualizadorJanelaTest, AbaDeSuporteSoComCtrlAltS)
{
    fJanela->show();
    EXPECT_TRUE(fJanela->windowTitle().startsWith(QStringLiteral("..::| KIVO Sistemas - Atualizador | ")));
    EXPECT_FALSE(fJanela->suporteVisivel());
    // Ctrl+S without Alt must do nothing. With Alt the shortcut is a switch: the first press shows
    // the support tab and the grid's context menu, the next one hides both.
    QTest::keyClick(fJanela.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(fJanela->suporteVisivel());
    QTest::keyClick(fJanela.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(fJanela->suporteVisivel());
    EXPECT_EQ(fJanela->pgControl->tabText(2), QStringLiteral("Exclusivo Kivo"));
    EXPECT_EQ(fJanela->cxGrid1->contextMenuPolicy(), Qt::CustomContextMenu);
    QTest::keyClick(fJanela.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(fJanela->suporteVisivel());
    EXPECT_EQ(fJanela->cxGrid1->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(AtualizadorJanelaTest, VerificaInternetPorConexaoTcp)
{
    // The listener does not need to accept anything: the system completes the TCP connection while
    // the socket is listening.
    EXPECT_TRUE(fJanela->VerificaInternet());
    fEscuta.close();
    EXPECT_FALSE(fJanela->VerificaInternet());
    // The button checks the connection first and stops there, with one message and without filling
    // in the web columns.
    fJanela->cxButton1Click();
    EXPECT_EQ(fMensagens, QStringList{QStringLiteral("Verifique sua conexão de internet!")});
    EXPECT_TRUE(fJanela->Tb()[0].WebSituacao.isEmpty());
}

TEST_F(AtualizadorJanelaTest, VerificarVersoesEAtualizarComAssinatura)
{
    // One of these names is the beginning of the other, so a lookup by prefix could mix up their
    // rows. The different contents make such a mix-up visible in WebMD5.
    publica(QStringLiteral("kivoconsulta"), bytesDe(10, 1));
    publica(QStringLiteral("kivoconsultacredito"), bytesDe(20, 2));
    publica(QStringLiteral("kivozunt.sig"), bytesDe(30, 3), QStringLiteral("0.0.0.0"));
    publica(QStringLiteral("kivozunt"), bytesDe(150000, 4), QStringLiteral("1.0.1.925"));
    fJanela->cxButton1Click();
    const auto &tb = fJanela->Tb();
    ASSERT_EQ(tb.size(), 11);
    // The table shows the first 20 of the checksum's 32 digits, so the expected value is cut in
    // the same way.
    EXPECT_EQ(tb[linha(QStringLiteral("kivoconsulta"))].WebMD5, md5(bytesDe(10, 1)).left(20));
    EXPECT_EQ(tb[linha(QStringLiteral("kivoconsultacredito"))].WebMD5, md5(bytesDe(20, 2)).left(20));
    // This file was not published: the web side stays empty, while the shop's side still says that
    // it is behind.
    const TArquivoAtualizador &ausente = tb[linha(QStringLiteral("player.zip"))];
    EXPECT_TRUE(ausente.WebSituacao.isEmpty());
    EXPECT_EQ(ausente.ServSituacao, QStringLiteral("Desatualizado"));
    EXPECT_EQ(tb[linha(QStringLiteral("kivozunt"))].WebSituacao, QStringLiteral("PRONTO"));
    EXPECT_EQ(tb[linha(QStringLiteral("kivozunt"))].ServSituacao, QStringLiteral("Desatualizado"));

    // The row's button: "Atualizar" while the store's copy is behind, then the disabled "Atualizado".
    const auto botaoDe = [&](const QString &nome) {
        // Column 7 holds the row's button. The cell is looked up again on each call because an
        // update can put another button there, and the pointer taken before the click is not used
        // afterwards.
        return qobject_cast<QPushButton *>(fJanela->cxGrid1->cellWidget(linha(nome), 7));
    };
    QPushButton *atualizar = botaoDe(QStringLiteral("kivozunt"));
    ASSERT_NE(atualizar, nullptr);
    EXPECT_EQ(atualizar->text(), QStringLiteral("Atualizar"));
    EXPECT_TRUE(atualizar->isEnabled());
    atualizar->click();
    EXPECT_EQ(fMensagens, QStringList{QStringLiteral("Atualizado!")});
    ASSERT_NE(botaoDe(QStringLiteral("kivozunt")), nullptr);
    EXPECT_EQ(botaoDe(QStringLiteral("kivozunt"))->text(), QStringLiteral("Atualizado"));
    EXPECT_FALSE(botaoDe(QStringLiteral("kivozunt"))->isEnabled());
    fMensagens.clear();
    EXPECT_EQ(fJanela->Tb()[linha(QStringLiteral("kivozunt"))].ServSituacao, QStringLiteral("Atualizado"));
    EXPECT_EQ(fJanela->Tb()[linha(QStringLiteral("kivozunt"))].ServVersao, QStringLiteral("1.0.1.925"));
    // The copy in the store goes back to a folder byte for byte.
    fJanela->edPastaSuporte->setText(fPasta.path() + QStringLiteral("/copia"));
    // The test makes the destination folder itself, so that the copy has somewhere to go.
    QDir().mkpath(fJanela->edPastaSuporte->text());
    fJanela->CopiaArquivoDaBase(linha(QStringLiteral("kivozunt")));
    QFile copia(fPasta.filePath(QStringLiteral("copia/kivozunt")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), bytesDe(150000, 4));
    // player.zip is in the window's list but not in the store, so the copy has to end in a
    // message.
    fJanela->CopiaArquivoDaBase(linha(QStringLiteral("player.zip")));
    EXPECT_EQ(fMensagens.last(), QStringLiteral("Arquivo da base não encontrado!"));
    // The signature row came with it.
    EXPECT_EQ(fLocal
                  ->exec(QStringLiteral("SELECT arq_arquivo FROM atualizador.arquivos WHERE arq_nome_arquivo = "
                                        "'kivozunt.sig'"))
                  .rows.value(0)
                  .value(0)
                  .toByteArray(),
              bytesDe(30, 3));
}

TEST_F(AtualizadorJanelaTest, EnvioDoSuporteExigeAssinaturaDoPrograma)
{
    fJanela->edPastaSuporte->setText(fPasta.path());
    // The program is there without its .sig file and without a version. The first message is about
    // the signature, which shows that it is checked before the version.
    QFile f(fPasta.filePath(QStringLiteral("kivobackup")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytesDe(123, 5));
    f.close();
    fJanela->EnviarArquivo(linha(QStringLiteral("kivobackup")));
    ASSERT_EQ(fMensagens.size(), 1);
    EXPECT_TRUE(fMensagens[0].startsWith(QStringLiteral("E:Não encontrou o arquivo "))) << fMensagens[0].toStdString();
    EXPECT_TRUE(fWeb->exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo")).isEmpty());

    QFile sig(fPasta.filePath(QStringLiteral("kivobackup.sig")));
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
    sig.write("assinatura");
    sig.close();
    // A file that carries no version written by the build is not sent: nobody types the version.
    fJanela->EnviarArquivo(linha(QStringLiteral("kivobackup")));
    EXPECT_TRUE(fMensagens.last().startsWith(QStringLiteral("E:Não foi possível ler a versão gravada no programa ")))
        << fMensagens.last().toStdString();
    EXPECT_TRUE(fWeb->exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo")).isEmpty());

    // The version the build wrote into the program, amid its bytes.
    const QByteArray programa = bytesDe(123, 5) + QByteArray("KIVO_VERSAO_PROGRAMA=2.0.0.7;") + bytesDe(77, 9);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(programa);
    f.close();
    fJanela->EnviarArquivo(linha(QStringLiteral("kivobackup")));
    EXPECT_EQ(fMensagens.last(), QStringLiteral("Enviado"));
    const TDBResult r =
        fWeb->exec(QStringLiteral("SELECT arq_nome_arquivo, arq_versao, arq_md5 FROM atualizador.arquivo "
                                  "ORDER BY id"));
    // The signature has the lower id, so it was sent before the program. The checksum of the
    // program is that of the whole file, marker included.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("kivobackup.sig"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("2.0.0.7"));
    EXPECT_EQ(r.rows[1][2].toString(), md5(programa));
}

// The package goes out from the scrambled copies the upload writes to "encriptados" beside the templates; a
// template that is missing stops it before anything reaches the update database.
TEST_F(AtualizadorJanelaTest, PacoteDeRelatoriosEnviaACopiaEmbaralhadaDaPasta)
{
    // The support's register of reports: report 7 with its permission row, report 3 without one (not packed).
    fDesenv->execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS permissao (id integer PRIMARY KEY);\n"
                                       "ALTER TABLE relatorio ADD COLUMN IF NOT EXISTS id_permissao integer;\n"
                                       "INSERT INTO permissao (id) VALUES (41);\n"
                                       "UPDATE relatorio SET id_permissao = 41 WHERE id = 7;\n"));
    // Of the two reports in the table, the one with a permission row is returned. The test reads
    // the list here so that the files and messages below follow the same ids.
    const QVector<int> ids = DadosAtualizador::RelatoriosDoPacote(*fDesenv);
    ASSERT_EQ(ids, QVector<int>{7});
    const QString anterior = QDir::currentPath();
    // The program looks for relatorios/ relative to the current folder. The current folder belongs
    // to the whole process, so the guard puts it back even when an ASSERT ends the test early.
    ASSERT_TRUE(QDir::setCurrent(fPasta.path()));
    const auto volta = qScopeGuard([&] { QDir::setCurrent(anterior); });

    // No template has been written yet, so the upload must stop at the first one and leave the
    // maker's tables empty.
    fJanela->EnviarArquivo(linha(QStringLiteral("relatorioskivo.txt")));
    ASSERT_FALSE(fMensagens.isEmpty());
    EXPECT_EQ(fMensagens.last(),
              QStringLiteral("E:Não encontrou o arquivo relatorios/%1.fr3.\rEnvio interrompido!!!").arg(ids.first()));
    EXPECT_TRUE(fWeb->exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo")).isEmpty());

    for (const int id : ids)
    {
        // For report 7 this writes 40 + 7 = 47 bytes, the content compared below. A signature file
        // is written next to the template.
        gravaComPasta(fPasta.filePath(QStringLiteral("relatorios/%1.fr3").arg(id)), bytesDe(40 + id, id));
        gravaComPasta(fPasta.filePath(QStringLiteral("relatorios/%1.fr3.sig").arg(id)), "assinatura");
    }
    fJanela->EnviarArquivo(linha(QStringLiteral("relatorioskivo.txt")));
    EXPECT_EQ(fMensagens.last(), QStringLiteral("Enviado"));
    QFile copia(fPasta.filePath(QStringLiteral("relatorios/encriptados/7.fr3")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QByteArray embaralhado = copia.readAll();
    // Both checks are needed: unscrambled, the copy must give the template, and as stored it must
    // differ from it, or a plain copy would pass.
    EXPECT_EQ(ScrambleTemplate(embaralhado), bytesDe(47, 7));
    EXPECT_NE(embaralhado, bytesDe(47, 7));
    // Inside the package a fraction is named after its template, 7.fr3, and not with a sequence
    // number. Its content must be the same bytes as the copy in the folder.
    const TDBResult r = fWeb->exec(QStringLiteral("SELECT f.arq_fra_arquivo FROM atualizador.arquivo_fracao f JOIN "
                                                  "atualizador.arquivo a ON a.id = f.id_arquivo WHERE "
                                                  "a.arq_nome_arquivo = 'relatorioskivo.txt' AND "
                                                  "f.arq_fra_nome_arquivo = '7.fr3'"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toByteArray(), embaralhado);
}

TEST_F(AtualizadorJanelaTest, CadastroDeVideosPelaAbaDeSuporte)
{
    fLocal->execScript(QStringLiteral(
        "CREATE TABLE atualizador.videos (id serial PRIMARY KEY, titulo varchar(100) NOT NULL, tela varchar(100), "
        "arquivo bytea, tags varchar(100), status varchar(50), teladfm varchar(100));"
        "INSERT INTO atualizador.videos (titulo, arquivo) VALUES ('ABERTURA DE CAIXA', '\\x0a0b');"));
    // Opening the register reads the table of videos, so the table has to be created before this
    // call.
    fJanela->AbreCadastroVideos();
    ASSERT_EQ(fJanela->gridCadastroVideos->rowCount(), 1);
    EXPECT_EQ(fJanela->gridCadastroVideos->item(0, 1)->text(), QStringLiteral("ABERTURA DE CAIXA"));
    // Compares the register with the maker's database and refreshes the grid. Column 6 shows the
    // status, and column 4 gives the size of the file instead of its content.
    fJanela->cxButton2Click();
    EXPECT_EQ(fJanela->gridCadastroVideos->item(0, 6)->text(), QStringLiteral("Nunca enviado"));
    EXPECT_EQ(fJanela->gridCadastroVideos->item(0, 4)->text(), QStringLiteral("2 bytes"));
    fJanela->EnviarVideo(1, false);
    EXPECT_EQ(fMensagens.last(), QStringLiteral("Enviado"));
    fJanela->cxButton2Click();
    EXPECT_TRUE(fJanela->gridCadastroVideos->item(0, 6)->text().startsWith(QStringLiteral("Enviado em ")));

    // "Verificar Videos": the checksum and the situation are hidden columns of the list.
    QTableWidget *videos = fJanela->gridVideos;
    // Lists the videos that the maker's database offers. This one was sent but not yet received,
    // so its local checksum is empty and its button can be clicked.
    fJanela->cxButton4Click();
    ASSERT_EQ(videos->rowCount(), 1);
    EXPECT_EQ(videos->item(0, 0)->text(), QStringLiteral("ABERTURA DE CAIXA"));
    EXPECT_EQ(videos->horizontalHeaderItem(4)->text(), QStringLiteral("Situação"));
    EXPECT_TRUE(videos->isColumnHidden(3));
    EXPECT_TRUE(videos->isColumnHidden(4));
    EXPECT_FALSE(videos->isColumnHidden(5));
    EXPECT_EQ(videos->item(0, 3)->text(), QString());
    EXPECT_EQ(videos->item(0, 4)->text(), QStringLiteral("Desatualizado"));
    auto *atualizar = qobject_cast<QPushButton *>(videos->cellWidget(0, 5));
    ASSERT_NE(atualizar, nullptr);
    EXPECT_EQ(atualizar->text(), QStringLiteral("Atualizar Video"));
    EXPECT_TRUE(atualizar->isEnabled());
    atualizar->click();
    // The list is read again after the receipt, and the button is taken from the cell anew because
    // the one clicked may have been replaced.
    fJanela->cxButton4Click();
    auto *depois = qobject_cast<QPushButton *>(videos->cellWidget(0, 5));
    ASSERT_NE(depois, nullptr);
    EXPECT_EQ(depois->text(), QStringLiteral("Atualizado"));
    EXPECT_FALSE(depois->isEnabled());
    EXPECT_EQ(videos->item(0, 3)->text(), md5(QByteArray("\x0a\x0b", 2)));
    EXPECT_EQ(videos->item(0, 4)->text(), QStringLiteral("Atualizado"));
}

TEST_F(AtualizadorJanelaTest, EdicaoDoCadastroDeVideosPeloNavegador)
{
    fLocal->execScript(QStringLiteral(
        "CREATE TABLE atualizador.videos (id serial PRIMARY KEY, titulo varchar(100) NOT NULL, tela varchar(100), "
        "arquivo bytea, tags varchar(100), status varchar(50), teladfm varchar(100));"
        "INSERT INTO atualizador.videos (titulo, tela, arquivo, teladfm) VALUES "
        "('ABERTURA DE CAIXA', 'CAIXA', '\\x0a0b', 'tdfmcaixa');"));
    fJanela->AbreCadastroVideos();
    EXPECT_EQ(fJanela->cbTela->count(), 1);
    EXPECT_EQ(fJanela->edTitulo->text(), QStringLiteral("ABERTURA DE CAIXA"));

    // A new row: the texts take their case as typed, the chosen file goes with the post.
    fJanela->NavegadorIncluir();
    EXPECT_TRUE(fJanela->edTitulo->text().isEmpty());
    // Typed in lower case to show that the fields convert while typing: title, screen and tags
    // become upper case, and the form name becomes lower case.
    QTest::keyClicks(fJanela->edTitulo, QStringLiteral("venda balcao"));
    QTest::keyClicks(fJanela->cbTela->lineEdit(), QStringLiteral("Vendas"));
    QTest::keyClicks(fJanela->cbTelaDfm->lineEdit(), QStringLiteral("TdfmVenda"));
    QTest::keyClicks(fJanela->edTags, QStringLiteral("pdv"));
    EXPECT_EQ(fJanela->edTitulo->text(), QStringLiteral("VENDA BALCAO"));
    EXPECT_EQ(fJanela->cbTelaDfm->currentText(), QStringLiteral("tdfmvenda"));
    const QByteArray video = bytesDe(5000, 9);
    QFile f(fPasta.filePath(QStringLiteral("venda.wmv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(video);
    f.close();
    // Takes the place of the file dialog. The lambda refers to f, which lives until the end of the
    // test.
    fJanela->EscolheArquivo = [&f] { return f.fileName(); };
    fJanela->cxDBBlobEdit1PropertiesButtonClick();
    fJanela->NavegadorGravar();
    EXPECT_TRUE(fMensagens.isEmpty()) << fMensagens.join(QLatin1Char('|')).toStdString();
    // The database computes the checksum of the stored file, so the comparison covers the 5000
    // bytes without fetching them.
    const QString lista = QStringLiteral("SELECT id, titulo, tela, teladfm, tags, md5(arquivo) FROM "
                                         "atualizador.videos ORDER BY id");
    TDBResult r = fLocal->exec(lista);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("VENDA BALCAO"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("VENDAS"));
    EXPECT_EQ(r.rows[1][3].toString(), QStringLiteral("tdfmvenda"));
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("PDV"));
    EXPECT_EQ(r.rows[1][5].toString(), md5(video));
    // The grid shows the posted row as current, and the choice lists hold the new area.
    EXPECT_EQ(fJanela->gridCadastroVideos->rowCount(), 2);
    EXPECT_EQ(fJanela->gridCadastroVideos->currentRow(), 1);
    EXPECT_EQ(fJanela->lbVideo->text(), md5(video));
    EXPECT_GE(fJanela->cbTela->findText(QStringLiteral("VENDAS")), 0);

    // Cancel drops the typed change; a post of the first row keeps its file.
    fJanela->gridCadastroVideos->setCurrentCell(0, 1);
    // Moving to another row of the grid loads that row into the fields, so the edits that follow
    // apply to the first video.
    EXPECT_EQ(fJanela->edTitulo->text(), QStringLiteral("ABERTURA DE CAIXA"));
    QTest::keyClicks(fJanela->edTags, QStringLiteral("errado"));
    fJanela->NavegadorCancelar();
    EXPECT_TRUE(fJanela->edTags->text().isEmpty());
    // The field has to be empty at this point: text left from the cancelled edit would end up in
    // front of the new tags.
    QTest::keyClicks(fJanela->edTags, QStringLiteral("caixa"));
    fJanela->NavegadorGravar();
    r = fLocal->exec(lista);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(r.rows[0][5].toString(), md5(QByteArray("\x0a\x0b", 2)));
    // The post of the first row must not touch the second, whose tags are still those entered
    // before.
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("PDV"));

    // A title is required: nothing is written without one.
    fJanela->NavegadorIncluir();
    fJanela->NavegadorGravar();
    // No message has come so far in this test, so the single one is the refusal of the empty
    // title.
    ASSERT_EQ(fMensagens.size(), 1);
    EXPECT_TRUE(fMensagens[0].startsWith(QStringLiteral("E:"))) << fMensagens[0].toStdString();
    EXPECT_EQ(fLocal->exec(lista).rows.size(), 2);
}

TEST_F(AtualizadorJanelaTest, AbreTabelaTbVaziaSemStore)
{
    // Drops the store's schema. Loading the table afterwards must give an empty list and grid
    // without an error, so the message about the drop stays the only one.
    fJanela->Button2Click();
    fJanela->Button1Click();
    EXPECT_TRUE(fJanela->Tb().isEmpty());
    EXPECT_EQ(fJanela->cxGrid1->rowCount(), 0);
    EXPECT_EQ(fMensagens, QStringList{QStringLiteral("Schema dropado")});
    TAtualizadorStore::CriaStore(*fLocal);
    fLocal->exec(QStringLiteral("INSERT INTO atualizador.arquivos (id, arq_nome_arquivo, arq_versao) VALUES "
                                "(40, 'kivomonitor', '3.1.0.2')"));
    fJanela->Button1Click();
    // The store holds a single file, yet the table has eleven rows: the list of files does not
    // come from the store, which just fills in the version and id where it has a match.
    ASSERT_EQ(fJanela->Tb().size(), 11);
    EXPECT_EQ(fJanela->cxGrid1->rowCount(), 11);
    EXPECT_EQ(fJanela->Tb()[linha(QStringLiteral("kivomonitor"))].ServVersao, QStringLiteral("3.1.0.2"));
    EXPECT_EQ(fJanela->Tb()[linha(QStringLiteral("kivomonitor"))].ServIdArquivo, 40);
}

TEST_F(AtualizadorJanelaTest, BotaoDoDesenvolvedorMostraMD5DoBanco)
{
    QFile f(fPasta.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("A");
    f.close();
    const struct
    {
        const char *nome;
        QString caminho;
        QString esperado;
    } casos[] = {
        {"arquivo presente", f.fileName(), QStringLiteral("7fc56270e7a70fa81a5935b72eacbe29")},
        {"arquivo ausente", fPasta.filePath(QStringLiteral("nao_existe")), QStringLiteral("E:")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The window receives the configuration when it is built, so a new one is made for each
        // path. The messages are cleared to leave just those of this case.
        fConfig.arquivoMD5 = c.caminho;
        criaJanela();
        fMensagens.clear();
        // The button is found by its caption among all the descendants of the window. If no button
        // has that caption, bt stays null and the test stops before the click.
        QPushButton *bt = nullptr;
        for (QPushButton *b : fJanela->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Button3"))
                bt = b;
        ASSERT_NE(bt, nullptr);
        bt->click();
        ASSERT_EQ(fMensagens.size(), 1);
        // The expected text is a beginning: for the existing file it is the full checksum of the
        // byte "A", and for the missing one the "E:" that marks an error.
        EXPECT_TRUE(fMensagens[0].startsWith(c.esperado)) << fMensagens[0].toStdString();
    }
}

TEST_F(AtualizadorJanelaTest, TemporizadorDe100ms)
{
    ASSERT_NE(fJanela->Timer1, nullptr);
    EXPECT_EQ(fJanela->Timer1->interval(), 100);
    // The test does not start the timer, so the signals counted also show that the window has
    // started it.
    QSignalSpy disparos(fJanela->Timer1, &QTimer::timeout);
    // 450 ms leave room for four signals at 100 ms. Asking for three tolerates a slow machine.
    // qWait keeps the event loop running, without which no timeout would arrive.
    QTest::qWait(450);
    EXPECT_GE(disparos.count(), 3);
}
} // namespace
