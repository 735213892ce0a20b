// A shop's backups brought back as the README says, onto another server: the installed structure (the structure
// run's database the suite's cluster builds) with a day of counter sales, the daily backup by KivoBackup's own run
// and the manual backup of menu Backup; then the README's own restore commands, read from README.md, into new
// databases of a cluster of the test's own; each table, the large objects, the person search by part of a name
// through its trigram index, and the program logging in to the restored database with the connection keys the
// README's "Using an existing server" gives.
#include "admin/unBackupManual.h"
#include "backup/unKivoBackup.h"
#include "core/catalogues/uCodigos.h"
#include "core/uIniFile.h"
#include "core/unLogin.h"
#include "core/uParametro.h"
#include "sales/tests/TesteVenda.h"
#include "testing/ClusterTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <map>
#include <sstream>

using kivotest::Citar;
using kivotest::Executar;
using kivotest::LerArquivo;
using kivotest::Roda;

namespace
{
// The lines of a README section set off as commands (indented by four), in order.
std::vector<std::string> comandosDaSecao(const std::string &titulo)
{
    const std::string readme = LerArquivo(KIVO_README);
    const size_t inicio = readme.find("\n## " + titulo + "\n");
    EXPECT_NE(inicio, std::string::npos) << "o README não tem a seção " << titulo;
    const size_t fim = readme.find("\n## ", inicio + 1);
    std::vector<std::string> linhas;
    std::istringstream secao(readme.substr(inicio, fim - inicio));
    for (std::string linha; std::getline(secao, linha);)
        if (linha.rfind("    ", 0) == 0)
            linhas.push_back(linha.substr(4));
    EXPECT_FALSE(linhas.empty()) << titulo;
    return linhas;
}

std::string juntas(const std::vector<std::string> &linhas)
{
    std::string s;
    for (const std::string &l : linhas)
        s += l + "\n";
    return s;
}
} // namespace

class RestauracaoBackupTest : public TTesteVenda
{
protected:
    // Each table of schema public (its rows and their sum as text), the large objects, the extensions and the
    // indexes, as psql over libpq variables `ambiente` sees database `banco`.
    static std::map<std::string, std::string> conteudo(const std::string &ambiente, const std::string &banco)
    {
        const std::string psql = ambiente + kivotest::kBinPostgres + "psql -qAt -v ON_ERROR_STOP=1 -d " + Citar(banco);
        const auto consulta = [&](const std::string &sql) { return Roda(psql + " -c " + Citar(sql) + " 2>&1"); };
        std::map<std::string, std::string> r;
        std::istringstream nomes(consulta("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM pg_tables "
                                          "WHERE schemaname = 'public'"));
        for (std::string tabela; nomes >> tabela;)
            r[tabela] = consulta("SELECT count(*) || ' ' || coalesce(md5(string_agg(t::text, '|' ORDER BY "
                                 "t::text)), '') FROM public." +
                                 tabela + " t");
        r["(objetos grandes)"] = consulta("SELECT count(*) || ' ' || coalesce(md5(string_agg(md5(lo_get(oid)), '|' "
                                          "ORDER BY oid)), '') FROM pg_largeobject_metadata");
        r["(extensões)"] = consulta("SELECT string_agg(extname, ' ' ORDER BY extname) FROM pg_extension");
        r["(índices)"] = consulta("SELECT count(*) || ' ' || md5(string_agg(indexdef, '|' ORDER BY indexdef)) FROM "
                                  "pg_indexes WHERE schemaname = 'public'");
        return r;
    }
    std::string ambienteOrigem() const
    {
        return "PGHOST=" + TestServer().host.toStdString() + " PGPORT=" + std::to_string(TestServer().port) +
               " PGUSER=admin PGPASSWORD=" + Citar(TestServer().password.toStdString()) + " ";
    }
};

TEST_F(RestauracaoBackupTest, OsComandosDoReadmeRestauramOsDoisBackupsEmOutroServidor)
{
    // The shop's day: a customer the search finds by part of her name, products, a sale paid in cash and one on
    // account, saved by the counter's own save.
    const int maria = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('MARIA APARECIDA DOS SANTOS', "
                              "'F') RETURNING id");
    sql(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_ativo) VALUES (%1, 2001, "
                       "true)")
            .arg(maria));
    const TProdutoTeste racao = produto(QStringLiteral("RACAO"), 1, 89.90, 40);
    const TProdutoTeste coleira = produto(QStringLiteral("COLEIRA"), 1, 25.00, 12);
    const struct
    {
        int tipo;
        const char *valor;
        double quantidade;
    } vendas[] = {{1, "204.80", 2}, {2, "114.90", 1}};
    for (const auto &v : vendas)
    {
        clienteDaVenda();
        venda = TVenda();
        venda.itens = {item(racao, v.quantidade, 89.90), item(coleira, 1, 25.00)};
        venda.parcelas = {pagamento(1, v.tipo, v.valor)};
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
    }
    ASSERT_EQ(
        inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o"), {P("o", kOperacaoRomaneio)}),
        2);
    // No routine of the program writes a large object; the dumps carry them (-b), and one is here to be seen.
    sql("SELECT lo_from_bytea(0, '\\x89504e470d0a1a0a0000000d49484452'::bytea)");
    ASSERT_EQ(valor("SELECT count(*) FROM pg_extension WHERE extname = 'pg_trgm'"), QStringLiteral("1"));
    const auto antes = conteudo(ambienteOrigem(), TestDatabaseName().toStdString());
    ASSERT_EQ(antes.at("(objetos grandes)").substr(0, 2), "1 ");

    // KivoBackup's run of this database, as its daily check sets it up.
    const QString pasta = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        QFile f(dir.filePath(QStringLiteral("srvBackup.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Backup]\r\nAdminUsuario=admin\r\nAdminSenha=" + TestServer().password.toUtf8() +
                 "\r\nEsperaDumpMs=0\r\nEsperaArquivoMs=0\r\nEsperaCopiaMs=0\r\nPastaTemporaria=" +
                 dir.filePath(QStringLiteral("temp")).toUtf8() + "\r\n"));
    }
    {
        TsrvBackup s;
        s.unCon->setServer(TestServer().host);
        s.unCon->setPort(TestServer().port);
        s.unCon->setDatabase(TestDatabaseName());
        s.unCon->setUsername(QStringLiteral("admin"));
        s.unCon->setPassword(TestServer().password);
        s.unCon->connect();
        s.sHost = TestServer().host;
        s.sPorta = QString::number(TestServer().port);
        s.baseAtual = TestDatabaseName();
        s.pasta1 = pasta;
        s.sPath_pg = QString::fromStdString(kivotest::kBinPostgres);
        s.sCNPJ = QStringLiteral("12345678000199");
        s.sBD = QStringLiteral("01");
        s.ExecutaBackup();
    }
    const QStringList zips = QDir(pasta).entryList({QStringLiteral("backup_*.zip")}, QDir::Files);
    ASSERT_EQ(zips.size(), 1) << LerArquivo(dir.filePath(QStringLiteral("Log_Backup.txt")).toStdString());
    const std::string zip = QDir(pasta).filePath(zips[0]).toStdString();
    // The run's own row of table backup came after its dump.
    const auto depoisDoServico = conteudo(ambienteOrigem(), TestDatabaseName().toStdString());

    // The manual backup, by a master user, format ".backup (Recomendado)".
    TIniFile(TParametro::ArquivoIni())
        .writeString(QStringLiteral("Instalacao"), QStringLiteral("SenhaPadraoAdministrador"), TestServer().password);
    sql("UPDATE usuario SET usr_master = true WHERE id = 1");
    dm->qrLogin->close();
    dm->qrLogin->setSQL(QStringLiteral("SELECT * FROM usuario WHERE id = 1"));
    dm->qrLogin->open();
    QString manual;
    {
        TdfmBackupManual w;
        w.show();
        w.txtCaminho->setText(dir.path());
        TRespostaAutomatica resposta;
        manual = w.btnSalvarClick();
        ASSERT_FALSE(manual.isEmpty()) << resposta.textos.join('\n').toStdString();
    }

    // Another server, where neither the roles nor the database exist; the README's commands as it prints them.
    kivotest::TClusterTeste outro(TestServer().password.toStdString(), false);
    const std::vector<std::string> comandos = comandosDaSecao("Restaurar um backup");
    ASSERT_EQ(comandos.size(), 5u);
    const std::string trabalho = dir.filePath(QStringLiteral("restauracao")).toStdString();
    Roda("mkdir -p " + Citar(trabalho));
    // The copy: the last three commands, with its path in place of the dump's.
    std::vector<std::string> daCopia(comandos.end() - 3, comandos.end());
    const std::string dump = "restauro/dados_*.backup";
    ASSERT_NE(daCopia[2].find(dump), std::string::npos) << daCopia[2];
    daCopia[2].replace(daCopia[2].find(dump), dump.size(), Citar(manual.toStdString()));
    const std::string ambiente =
        "cd " + Citar(trabalho) + " && PATH=" + kivotest::kBinPostgres + ":$PATH " + outro.ambiente();
    std::string saida;
    ASSERT_EQ(Executar(ambiente + "ARQUIVO=" + Citar(zip) + " BASE=restaurada bash -c " +
                           Citar("set -euo pipefail\n" + juntas(comandos)) + " 2>&1",
                       &saida),
              0)
        << saida;
    ASSERT_EQ(
        Executar(ambiente + "BASE=copia_manual bash -c " + Citar("set -euo pipefail\n" + juntas(daCopia)) + " 2>&1",
                 &saida),
        0)
        << saida;
    EXPECT_EQ(conteudo(outro.ambiente(), "restaurada"), antes);
    EXPECT_EQ(conteudo(outro.ambiente(), "copia_manual"), depoisDoServico);

    // The search by part of a name answers through the trigram index on the restored database (a handful of rows
    // is read faster by a scan: the planner is left the index's own road only).
    const std::string plano =
        outro.sql("restaurada", "LOAD 'auto_explain'; SET auto_explain.log_min_duration = 0; SET "
                                "auto_explain.log_nested_statements = on; SET auto_explain.log_level = notice; SET "
                                "enable_seqscan = off; SET enable_indexscan = off; SELECT pes_codigo FROM "
                                "fn_pessoa_endereco('PES_NOME', 'aparecida', true)");
    EXPECT_NE(plano.find("pessoa_nome_trigramas"), std::string::npos) << plano;
    EXPECT_NE(plano.find("\n" + std::to_string(maria) + "\n"), std::string::npos) << plano;

    // The program reaches the restored database by the keys of "Using an existing server", the password as the
    // connection window writes it, and admin logs in with the password the roles brought back.
    dm.reset();
    std::vector<std::string> chaves = comandosDaSecao("Using an existing server");
    const std::map<std::string, std::string> valores = {{"HostName", "127.0.0.1"},
                                                        {"Porta", std::to_string(outro.porta())},
                                                        {"DataBaseName", "restaurada"},
                                                        {"User Name", "admin"}};
    std::string ini;
    for (std::string &l : chaves)
    {
        const size_t igual = l.find('=');
        if (igual != std::string::npos)
        {
            ASSERT_EQ(valores.count(l.substr(0, igual)), 1u) << l;
            l = l.substr(0, igual + 1) + valores.at(l.substr(0, igual));
        }
        ini += l + "\r\n";
    }
    ASSERT_EQ(ini.rfind("[Connection]\r\n", 0), 0u) << ini;
    QFile::remove(TParametro::ArquivoIni());
    {
        QFile f(TParametro::ArquivoIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.c_str());
    }
    TParametro().setCON_SENHA(TestServer().password);
    TDM restaurado;
    restaurado.bootstrap();
    TdfmLogin login;
    login.edUser->setText(QStringLiteral("admin"));
    login.edSenha->setText(TestServer().password);
    TRespostaAutomatica resposta;
    login.btnOkClick();
    EXPECT_EQ(login.result(), QDialog::Accepted) << resposta.textos.join('|').toStdString();
    EXPECT_EQ(restaurado.unConn->database(), QStringLiteral("restaurada"));
}
