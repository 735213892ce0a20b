// KivoBackupTest: the backup service on a PostgreSQL cluster of its own (the check walks every database of the
// server, so it cannot share the suite's), a local FTP server (pyftpdlib), an injected clock and no waits.
#include "backup/CRC32.h"
#include "backup/unKivoBackup.h"
#include "core/uParametro.h"

#include "testing/Arquivos.h"
#include "testing/ClusterTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <array>
#include <csignal>
#include <map>
#include <sstream>
#include <pwd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using kivotest::Citar;
using kivotest::Executar;
using kivotest::GravarArquivo;
using kivotest::LerArquivo;
using kivotest::Roda;
using kivotest::TPastaTemp;
using kivotest::TProcessoTeste;

namespace
{
const std::string kBin = kivotest::kBinPostgres;
// The quote would end a string in SQL and the colon separates the fields of PostgreSQL's password
// file, so a password written anywhere without escaping makes these tests fail to connect.
const QString kSenha = QStringLiteral("senha'de:admin");

// The account the tests run as: the service's account must exist, and the install may hand it the files.
std::string contaAtual()
{
    // getpwuid gives null for a user id with no account entry; root is then the name used.
    const passwd *p = ::getpwuid(::geteuid());
    return p ? p->pw_name : "root";
}

// A unit file read back the way systemd reads it (systemd.syntax): CR, LF and NUL end a line, a trailing
// backslash joins the next line, '#' and ';' start comments; each assignment as section, key and value.
std::vector<std::array<std::string, 3>> lerUnidade(const std::string &texto)
{
    // Starts with one empty line so that back() has something to append to before the first line
    // end is seen.
    std::vector<std::string> linhas{""};
    for (char c : texto)
        if (c == '\r' || c == '\n' || c == '\0')
            linhas.emplace_back();
        else
            linhas.back() += c;
    const auto apara = [](std::string v) {
        const size_t a = v.find_first_not_of(" \t"), b = v.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
    };
    std::vector<std::array<std::string, 3>> r;
    std::string secao, continua;
    bool continuando = false;
    for (const std::string &bruta : linhas)
    {
        std::string l = apara(bruta);
        // Blank and comment lines are skipped between assignments and, by the next test, inside a
        // continued one. In that second case the text gathered so far is kept and the joining goes
        // on.
        if (!continuando && (l.empty() || l[0] == '#' || l[0] == ';'))
            continue;
        if (continuando && (l.empty() || l[0] == '#' || l[0] == ';'))
            continue;
        if (!l.empty() && l.back() == '\\')
        {
            // The backslash gives way to a space, as systemd does: "a\" followed by "b" reads as
            // "a b".
            continua += l.substr(0, l.size() - 1) + " ";
            continuando = true;
            continue;
        }
        l = continua + l;
        continua.clear();
        continuando = false;
        // The line cannot be empty here, since blank ones were skipped above, so front() is valid.
        if (l.front() == '[')
        {
            secao = l.substr(1, l.find(']') - 1);
            continue;
        }
        const size_t igual = l.find('=');
        // A line with no equals sign is kept whole as a key with an empty value. Text that slipped
        // into the unit therefore shows up in the comparison instead of being lost.
        r.push_back({secao, apara(l.substr(0, igual)), igual == std::string::npos ? "" : apara(l.substr(igual + 1))});
    }
    return r;
}

// A value back to its text: %% is a percent sign, any other % a specifier systemd would expand (kept as a mark
// that no expected text holds); in a command word also $$ for a dollar and a lone $ a variable.
std::string semEspecificadores(const std::string &v, bool comando)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const bool especial = v[i] == '%' || (comando && v[i] == '$');
        // A doubled sign gives one character and skips its twin: "100%%h" becomes "100%h". A
        // single one leaves the mark, so "100%h" becomes "100<expandido>h" and cannot match the
        // expected text.
        if (especial && i + 1 < v.size() && v[i + 1] == v[i])
            s += v[i++];
        else if (especial)
            s += "<expandido>";
        else
            s += v[i];
    }
    return s;
}

// A command word of an Exec line back to its text: quotes with \\ and \" inside, then the specifiers.
std::string palavraExec(const std::string &v)
{
    std::string r;
    if (!v.empty() && v[0] == '"')
    {
        // A backslash inside the quotes is dropped and the character after it taken as it is, so
        // an escaped quote does not end the word. Reading stops at the first bare quote.
        for (size_t i = 1; i < v.size() && v[i] != '"'; ++i)
            r += v[i] == '\\' && i + 1 < v.size() ? v[++i] : v[i];
    }
    else
        r = v;
    return semEspecificadores(r, true);
}

// The service's own cluster, with the role admin of the settings.
class Cluster : public kivotest::TClusterTeste
{
public:
    Cluster() : TClusterTeste(kSenha.toStdString()) {}
};

// The part of a business database the service reads and writes.
const char *kBancoLoja = R"sql(
CREATE TABLE parametro (id integer PRIMARY KEY, par_valor text);
CREATE TABLE empresa (id integer PRIMARY KEY, emp_cnpj varchar(18));
CREATE TABLE backup (id integer PRIMARY KEY, bac_realizado timestamp DEFAULT now(), bac_ftp boolean);
CREATE SEQUENCE seq_backup_id;
CREATE FUNCTION gera_id(text) RETURNS integer AS $$ SELECT nextval($1::regclass)::integer $$ LANGUAGE sql;
CREATE FUNCTION pega_bd() RETURNS integer AS $$ SELECT 1 $$ LANGUAGE sql;
CREATE TABLE produto (id integer PRIMARY KEY, nome text, foto oid);
INSERT INTO produto VALUES (1, 'Ração', lo_from_bytea(0, '\x89504e470d0a1a0a'::bytea)), (2, 'Coleira', NULL);
INSERT INTO empresa VALUES (1, '12345678000199');
)sql";

// Gives each test a program folder of its own. conexao and configuracao write the settings there,
// criaLoja makes a business database, and umaChecagem runs the service over them and returns its
// log. fCluster is null in this fixture; the tests that need a server use KivoBackupClusterTest,
// which starts it.
class KivoBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the process at the temporary folder, where the tests then find settings and log.
        // The copy folders have a space in their names, so a path passed unquoted to a shell would
        // split in two.
        setPastaPrograma(QString::fromStdString(fPrograma.Caminho()));
        fDestino1 = fPrograma / "copias 1";
        fDestino2 = fPrograma / "copias 2";
        fFtpRaiz = fPrograma / "ftp";
        Roda("mkdir -p " + Citar(fDestino1) + " " + Citar(fDestino2) + " " + Citar(fFtpRaiz));
    }
    // The program folder is state of the process, so it is cleared before the fixture's temporary
    // folder goes; otherwise the next test would inherit it.
    void TearDown() override { setPastaPrograma(QString()); }

    // The port is written as text straight to its key, so that a test can store one that is not a
    // number.
    void conexao(const std::string &porta, const QString &senha = kSenha, const QString &banco = "alfa")
    {
        TParametro p;
        p.setCON_BANCO(banco);
        p.setCON_HOSTNAME(QStringLiteral("127.0.0.1"));
        p.setCON_USUARIO(QStringLiteral("admin"));
        p.setCON_SENHA(senha);
        p.gravarChave(QStringLiteral("Connection"), QStringLiteral("Porta"), QString::fromStdString(porta));
    }

    // The text in extra goes ahead of the fixed keys and must end its own lines with CR LF. Tests
    // repeat a fixed key there, such as LimiteDumpSegundos=2 before the 20 below, and count on the
    // first one being used. The waits are zero so that a run does not pause between its steps.
    void configuracao(const std::string &extra = "")
    {
        GravarArquivo(fPrograma / "srvBackup.ini",
                      "[Backup]\r\n" + extra + "AdminUsuario=admin\r\nAdminSenha=" + kSenha.toStdString() +
                          "\r\nEsperaDumpMs=0\r\nEsperaArquivoMs=0\r\nEsperaCopiaMs=0\r\nLimiteDumpSegundos=20\r\n"
                          "PastaTemporaria=" +
                          (fPrograma / "temp") + "\r\n");
    }

    // Creates the database, its tables and the parameters the service reads: 21 is the hour of the
    // run, 46 and 47 the folders of the two copies, 48 to 50 the FTP user, password and address.
    // With ftp set, sobeFtp must have run already, because its port goes into parameter 50.
    void criaLoja(const std::string &banco, const std::string &hora = "00:00:00", bool ftp = false)
    {
        // The name goes through identificador because one test uses a name with quotes and spaces.
        fCluster->sql("template1", "CREATE DATABASE " + Cluster::identificador(banco));
        fCluster->sql(banco, kBancoLoja);
        fCluster->sql(banco, "INSERT INTO parametro VALUES (21, '" + hora + "'), (46, " + Cluster::literal(fDestino1) +
                                 "), (47, " + Cluster::literal(fDestino2) + ")");
        if (ftp)
            fCluster->sql(banco, "INSERT INTO parametro VALUES (50, '127.0.0.1:" + std::to_string(fPortaFtp) +
                                     "'), (48, 'kivo'), (49, 'ftp senha')");
    }

    // With curto set, the server keeps one byte less than it is sent, which gives the tests an
    // incomplete upload.
    void sobeFtp(bool curto = false)
    {
        // The new server starts before the assignment releases the earlier one, so a second call
        // ends up on another port and parameter 50 has to be updated.
        fFtp = std::make_unique<TProcessoTeste>(std::vector<std::string>{
            "/usr/bin/python3", KIVO_SERVIDOR_FTP, fFtpRaiz, "kivo", "ftp senha", curto ? "1" : "0"});
        // The first line the server prints is its port; reading it also holds the test until the
        // server has got that far.
        fPortaFtp = std::stoi(fFtp->PrimeiraLinha());
    }

    // One service run with one check at the injected moment.
    QStringList umaChecagem(const QDateTime &momento = QDateTime::currentDateTime())
    {
        // The clock is a copy of one moment and stands still during the whole check. The log is
        // read while the service object still lives, so the line its destructor writes is not in
        // the result.
        TsrvBackup s;
        s.setRelogio([momento] { return momento; });
        s.ServiceStart();
        EXPECT_TRUE(s.ServiceExecute());
        s.VerificaBases();
        return linhasLog();
    }

    // Reads the log as Latin-1, one byte per character, which suits its accented text. A line feed
    // without a carriage return before it fails the test. The piece after the last line end is
    // empty and is removed: "a", CR LF, "b", CR LF gives two lines, not three.
    QStringList linhasLog() const
    {
        QFile f(QDir(QString::fromStdString(fPrograma.Caminho())).filePath(QStringLiteral("Log_Backup.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(f.readAll());
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("[^\\r]\\n")))) << "linha sem CR LF";
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    // Matches a part of the line. Most callers begin the text with " -> ", the mark after the time
    // stamp, so that the match starts at the beginning of the message.
    static QStringList comTexto(const QStringList &linhas, const QString &texto)
    {
        QStringList out;
        for (const QString &l : linhas)
            if (l.contains(texto))
                out << l;
        return out;
    }

    // Returns full paths sorted by name. A folder that does not exist gives an empty list, just
    // like an empty one, so callers check the size before they index.
    std::vector<std::string> arquivos(const std::string &pasta, const std::string &padrao) const
    {
        std::vector<std::string> out;
        for (const QString &n :
             QDir(QString::fromStdString(pasta)).entryList({QString::fromStdString(padrao)}, QDir::Files, QDir::Name))
            out.push_back(pasta + "/" + n.toStdString());
        return out;
    }

    // Declared first and therefore destroyed last, after the FTP process and the cluster.
    TPastaTemp fPrograma;
    std::string fDestino1, fDestino2, fFtpRaiz;
    std::unique_ptr<Cluster> fCluster;
    std::unique_ptr<TProcessoTeste> fFtp;
    int fPortaFtp = 0;
};

TEST_F(KivoBackupTest, InstalaEDesinstalaAUnidade)
{
    const std::string unidades = fPrograma / "unidades";
    const std::string chamadas = fPrograma / "systemctl.txt";
    // This script takes the place of systemctl and appends its arguments to a file, so the test
    // sees which commands were given and in what order without touching the machine's services.
    GravarArquivo(fPrograma / "systemctl", "#!/bin/sh\necho \"$@\" >> " + Citar(chamadas) + "\n");
    Roda("chmod 755 " + Citar(fPrograma / "systemctl") + " && mkdir -p " + Citar(unidades));
    configuracao("PastaUnidades=" + unidades + "\r\nSystemctl=" + (fPrograma / "systemctl") +
                 "\r\nUsuarioServico=" + contaAtual() + "\r\n");
    conexao("5432", kSenha, QStringLiteral("loja central"));
    {
        TsrvBackup s;
        // Instala takes the program's path, which must come back unchanged in ExecStart below.
        EXPECT_EQ(s.Instala(QStringLiteral(KIVO_BACKUP)), 0);
    }
    // The object's end writes its last line; the log of an install holds nothing else.
    EXPECT_EQ(linhasLog().size(), 1);
    const std::string unidade = unidades + "/srvBackup.service";
    const std::string texto = LerArquivo(unidade);
    EXPECT_NE(texto.find("Description=Serviço de Backup KivoZunt - Base loja central\n"), std::string::npos);
    EXPECT_NE(texto.find("ExecStart=" + std::string(KIVO_BACKUP) + "\n"), std::string::npos);
    EXPECT_NE(texto.find("Restart=on-failure\n"), std::string::npos);
    EXPECT_NE(texto.find("After=network-online.target postgresql.service\n"), std::string::npos);
    EXPECT_NE(texto.find("User=" + contaAtual() + "\n"), std::string::npos);
    std::string saida;
    EXPECT_EQ(Executar("systemd-analyze verify --man=no " + Citar(unidade), &saida), 0) << saida;
    // The tool may also print about other units of the machine, so only output that names this
    // unit's path counts against it.
    EXPECT_EQ(saida.find(unidade), std::string::npos) << saida;
    // systemd must reload its files before it can enable a unit that has just been written, so the
    // order is part of the check.
    EXPECT_EQ(LerArquivo(chamadas), "daemon-reload\nenable srvBackup.service\n");
    {
        TsrvBackup s;
        EXPECT_EQ(s.Desinstala(), 0);
        EXPECT_TRUE(s.log().caminho().endsWith(QStringLiteral("Log_Backup.txt")));
    }
    EXPECT_EQ(linhasLog().size(), 1);
    EXPECT_NE(access(unidade.c_str(), F_OK), 0);
    // The script appends, so the two calls of the install are still there ahead of those of the
    // removal. The service is disabled and stopped first, and systemd reloads after the file is
    // gone.
    EXPECT_EQ(LerArquivo(chamadas),
              "daemon-reload\nenable srvBackup.service\ndisable --now srvBackup.service\ndaemon-reload\n");
}

TEST_F(KivoBackupTest, UmValorQueMudariaAUnidadeERecusadoOuEscritoComoDado)
{
    const std::string unidades = fPrograma / "unidades";
    const std::string unidade = unidades + "/srvBackup.service";
    GravarArquivo(fPrograma / "systemctl", "#!/bin/sh\nexit 0\n");
    Roda("chmod 755 " + Citar(fPrograma / "systemctl") + " && mkdir -p " + Citar(unidades));
    configuracao("PastaUnidades=" + unidades + "\r\nSystemctl=" + (fPrograma / "systemctl") +
                 "\r\nUsuarioServico=" + contaAtual() + "\r\n");
    struct Caso
    {
        const char *nome;
        QString banco;
        std::string pasta;     // the program's folder under the test folder
        std::string descricao; // the base named in Description; empty: refused
        const char *configuracao;
    };
    // A CR would end the Description line and start a directive of its own, and a final backslash
    // would join the next line to it, so these are refused by the name of the setting. A percent
    // sign has a meaning for systemd but can be escaped, so it must be written and read back as
    // text, both in the base's name and in the program's path.
    const Caso casos[] = {
        {"CR", QStringLiteral("loja\rExecStartPre=/bin/sh -c id"), "bin", "", "DataBaseName"},
        // The settings file ends the value at the line feed; the rest is a key of its own there.
        {"LF", QStringLiteral("loja\nExecStartPre=/bin/sh -c id"), "bin", "loja", nullptr},
        {"barra invertida no fim", QStringLiteral("loja\\"), "bin", "", "DataBaseName"},
        {"por cento", QStringLiteral("loja 100%h"), "bin", "loja 100%h", nullptr},
        {"programa com por cento", QStringLiteral("loja"), "kivo%h", "loja", nullptr},
        {"programa com espaço", QStringLiteral("loja"), "kivo backup", "loja", nullptr},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Removes the unit of the case before, so that a file found later was written by this one.
        std::remove(unidade.c_str());
        const std::string programa = (fPrograma / c.pasta) + "/KivoBackup";
        // The program is reached by a link in a folder with the odd name; the expected ExecStart
        // is the link's path.
        Roda("mkdir -p " + Citar(fPrograma / c.pasta) + " && ln -sf " + Citar(KIVO_BACKUP) + " " + Citar(programa));
        conexao("5432", kSenha, c.banco);
        int codigo = -1;
        {
            TsrvBackup s;
            codigo = s.Instala(QString::fromStdString(programa));
        }
        if (c.descricao.empty())
        {
            // A refusal has three signs: a result other than zero, no unit on disk and a log line
            // that names the setting.
            EXPECT_NE(codigo, 0);
            EXPECT_NE(access(unidade.c_str(), F_OK), 0) << "nothing written";
            const QStringList l = linhasLog();
            EXPECT_TRUE(l.join('\n').contains(QStringLiteral("O valor de %1").arg(QLatin1String(c.configuracao))))
                << l.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(codigo, 0);
        const std::string texto = LerArquivo(unidade);
        std::string saida;
        EXPECT_EQ(Executar("systemd-analyze verify --man=no " + Citar(unidade), &saida), 0) << saida << texto;
        EXPECT_EQ(saida.find(unidade), std::string::npos) << saida;
        // The whole unit in order, section, key and value. As the lists are compared entire, one
        // more directive, such as an ExecStartPre carried in by a value, fails the test even when
        // the expected ones are right.
        const std::vector<std::array<std::string, 3>> esperado = {
            {"Unit", "Description", "Serviço de Backup KivoZunt - Base " + c.descricao},
            {"Unit", "After", "network-online.target postgresql.service"},
            {"Unit", "Wants", "network-online.target postgresql.service"},
            {"Service", "Type", "simple"},
            {"Service", "ExecStart", programa},
            {"Service", "User", contaAtual()},
            {"Service", "Restart", "on-failure"},
            {"Service", "RestartSec", "30"},
            {"Service", "RestartPreventExitStatus", "78"},
            {"Service", "TimeoutStopSec", "15min"},
            {"Service", "CacheDirectory", "kivo-backup"},
            {"Service", "CacheDirectoryMode", "0700"},
            {"Install", "WantedBy", "multi-user.target"},
        };
        std::vector<std::array<std::string, 3>> lido = lerUnidade(texto);
        // Only these two values are turned back to plain text, since they carry the names under
        // test. ExecStart has quoting and the dollar rule besides the percent rule; the others are
        // compared as written.
        for (auto &k : lido)
            if (k[1] == "ExecStart")
                k[2] = palavraExec(k[2]);
            else if (k[1] == "Description")
                k[2] = semEspecificadores(k[2], false);
        EXPECT_EQ(lido, esperado) << texto;
    }
}

TEST_F(KivoBackupTest, AContaDoServicoECriadaQuandoFalta)
{
    const std::string unidades = fPrograma / "unidades";
    const std::string chamadas = fPrograma / "useradd.txt";
    // The script only records its arguments and creates no account, so the service finds the
    // account still missing after the call.
    GravarArquivo(fPrograma / "useradd", "#!/bin/sh\necho \"$@\" >> " + Citar(chamadas) + "\n");
    GravarArquivo(fPrograma / "systemctl", "#!/bin/sh\nexit 0\n");
    Roda("chmod 755 " + Citar(fPrograma / "useradd") + " " + Citar(fPrograma / "systemctl") + " && mkdir -p " +
         Citar(unidades));
    // An account that does not exist: the fake creation leaves it missing, so the install stops before the unit.
    configuracao("PastaUnidades=" + unidades + "\r\nSystemctl=" + (fPrograma / "systemctl") +
                 "\r\nUseradd=" + (fPrograma / "useradd") + "\r\nUsuarioServico=kivo-teste-sem-conta\r\n");
    conexao("5432");
    {
        TsrvBackup s;
        EXPECT_NE(s.Instala(QStringLiteral(KIVO_BACKUP)), 0);
    }
    // The account asked for is a system one with a group of its own, no home folder and no login
    // shell. The arguments are joined by spaces because the script echoes them on one line.
    const std::string criacao = "--system --user-group --no-create-home --home-dir /nonexistent --shell "
                                "/usr/sbin/nologin kivo-teste-sem-conta\n";
    EXPECT_EQ(LerArquivo(chamadas), criacao);
    EXPECT_NE(access((unidades + "/srvBackup.service").c_str(), F_OK), 0);
    EXPECT_TRUE(linhasLog().join('\n').contains(QStringLiteral("A conta kivo-teste-sem-conta não existe")))
        << linhasLog().join('\n').toStdString();
    // An existing account: no creation, and the service's settings file and log become its own.
    configuracao("PastaUnidades=" + unidades + "\r\nSystemctl=" + (fPrograma / "systemctl") +
                 "\r\nUseradd=" + (fPrograma / "useradd") + "\r\nUsuarioServico=" + contaAtual() + "\r\n");
    {
        TsrvBackup s;
        EXPECT_EQ(s.Instala(QStringLiteral(KIVO_BACKUP)), 0);
    }
    // The record still holds the single call of the first install, so the second one made none.
    EXPECT_EQ(LerArquivo(chamadas), criacao) << "an existing account is not created";
    struct stat st
    {};
    ASSERT_EQ(::stat((fPrograma / "srvBackup.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    // The file holds the administrator's password, so after the install only its owner may read or
    // write it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KivoBackupTest, ConfiguracaoIncompletaOuPortaInvalidaDesligam)
{
    struct Caso
    {
        const char *nome;
        QString senha;
        std::string porta;
        QStringList esperadas; // in order, at the end of the log before the object's last line
        int codigo;
    };
    const Caso casos[] = {
        {"sem senha",
         QString(),
         "5432",
         {QStringLiteral(" -> Atenção! Configuração incompletas, favor informato a senha do Usuário do banco de dados"),
          QStringLiteral(" -> O Serviço será encerrado. Faço o backup manualmente!"),
          QStringLiteral(" -> Serviço desligado")},
         TsrvBackup::saiConfiguracao},
        {"porta que não é número",
         kSenha,
         "54x2",
         {QStringLiteral(" -> Erro ao executar o Serviço"), QStringLiteral(" -> '54x2' não é um valor inteiro válido"),
          QStringLiteral(" -> Serviço desligado")},
         TsrvBackup::saiErro},
    };
    // The form of a log line: day, month, year and time, then the arrow. Its date and time take 19
    // characters, the number skipped by mid(19) below.
    const QRegularExpression carimbo(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2} -> "));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        configuracao();
        // Starts from no connection settings, so that nothing of the case before is left in the
        // file.
        QFile::remove(TParametro::ArquivoIni());
        conexao(c.porta, c.senha);
        // The password is replaced by blanks, which must count as no password at all.
        if (c.senha.isEmpty())
            TParametro().gravarChave(QStringLiteral("Connection"), QStringLiteral("Password"), QStringLiteral("   "));
        int codigo = -1;
        {
            TsrvBackup s;
            // Connected before the start, so that the exit code is caught whichever of the two
            // calls gives it. A result of -1 would mean that the service never asked to end.
            QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
            s.ServiceStart();
            EXPECT_FALSE(s.ServiceExecute());
            EXPECT_FALSE(s.Timer1->isActive());
        }
        EXPECT_EQ(codigo, c.codigo);
        QStringList linhas = linhasLog();
        ASSERT_GE(linhas.size(), c.esperadas.size() + 1);
        // Drops the line the destructor wrote, so that the expected ones stand at the end of the
        // list.
        linhas.removeLast();
        // The expected lines are matched from the end: with three of them and ten lines left,
        // positions 7, 8 and 9 are compared. What the service logs before that is free to vary.
        for (int i = 0; i < c.esperadas.size(); ++i)
            EXPECT_EQ(linhas[linhas.size() - c.esperadas.size() + i].mid(19), c.esperadas[i]);
        // Reads the log again, with its last line, and wants the time stamp on all lines that are
        // not blank.
        for (const QString &l : linhasLog())
        {
            if (l.isEmpty())
                continue;
            EXPECT_TRUE(carimbo.match(l).hasMatch()) << l.toStdString();
        }
    }
}

// A folder of the service's settings must be absolute and clean: one taken relative to the working folder, climbing
// out with "..", or cut by a control character is refused by name, the service does not run and creates nothing,
// and the install writes no unit.
TEST_F(KivoBackupTest, PastaDaConfiguracaoRelativaOuComPontosERecusada)
{
    const std::string trabalho = fPrograma / "trabalho";
    const std::string unidades = fPrograma / "unidades";
    Roda("mkdir -p " + Citar(trabalho) + " " + Citar(unidades));
    GravarArquivo(fPrograma / "systemctl", "#!/bin/sh\nexit 0\n");
    Roda("chmod 755 " + Citar(fPrograma / "systemctl"));
    struct Caso
    {
        const char *chave;
        std::string valor;
        const char *motivo;
    };
    // Each case gives a folder setting and the reason the log must show. A relative path, a dot or
    // double-dot component and a NUL byte are covered; the case with no reason expects the message
    // about the file itself.
    const Caso casos[] = {
        {"PastaTemporaria", "../fora", "deve ser um caminho absoluto"},
        {"PastaTemporaria", fPrograma / "trabalho/../fora", "não pode ter \".\", \"..\" nem barras repetidas"},
        {"PastaFerramentas", "bin", "deve ser um caminho absoluto"},
        // a NUL byte refuses the whole file, before any folder of it is read
        {"PastaTemporaria", fPrograma / "fora" + std::string("\0/x", 3), nullptr},
        {"PastaUnidades", fPrograma / "./unidades", "não pode ter \".\", \"..\" nem barras repetidas"},
    };
    conexao("5432");
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.chave + (" = " + c.valor));
        // The valid units folder is added only when the case does not set that key itself, so the
        // key is not written twice.
        configuracao(std::string(c.chave) + "=" + c.valor + "\r\nSystemctl=" + (fPrograma / "systemctl") +
                     "\r\nUsuarioServico=" + contaAtual() + "\r\n" +
                     (std::string(c.chave) == "PastaUnidades" ? "" : "PastaUnidades=" + unidades + "\r\n"));
        const QString antes = QDir::currentPath();
        // From this working folder "../fora" would be the folder fora beside it, and "bin" would
        // lie inside it. The checks below look in both places to show that nothing was created
        // there.
        QDir::setCurrent(QString::fromStdString(trabalho));
        int codigo = -1, instalacao = -1;
        {
            TsrvBackup s;
            QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
            // The same object is asked to install and then to run, so one case shows both
            // refusals.
            instalacao = s.Instala(QStringLiteral(KIVO_BACKUP));
            s.ServiceStart();
            EXPECT_FALSE(s.ServiceExecute());
            EXPECT_FALSE(s.Timer1->isActive());
        }
        // The working folder belongs to the process, so it is put back before the checks, which
        // could otherwise leave it changed for later cases.
        QDir::setCurrent(antes);
        EXPECT_EQ(codigo, TsrvBackup::saiConfiguracao);
        EXPECT_NE(instalacao, 0);
        EXPECT_NE(access((unidades + "/srvBackup.service").c_str(), F_OK), 0) << "unit written";
        const QString log = linhasLog().join('\n');
        const QString esperado =
            c.motivo ? QStringLiteral("A pasta de %1 %2").arg(QLatin1String(c.chave), QString::fromUtf8(c.motivo))
                     : QStringLiteral("srvBackup.ini tem um caractere nulo na linha 2.");
        EXPECT_TRUE(log.contains(esperado)) << log.toStdString();
        EXPECT_NE(access((fPrograma / "fora").c_str(), F_OK), 0);
        EXPECT_EQ(Roda("ls -A " + Citar(trabalho)), "");
    }
}

TEST(Windows1252, AcentosEEuro)
{
    // The euro sign has the byte 80 in Windows-1252 and none in Latin-1, so it tells the two
    // encodings apart. The check mark exists in neither and becomes a question mark.
    EXPECT_EQ(Windows1252(QStringLiteral("Conecção é € ✓")), QByteArray("Conec\xe7\xe3o \xe9 \x80 ?"));
}

// Adds a PostgreSQL server of its own to each test, with the settings already pointing at it. The
// databases are left to the tests.
class KivoBackupClusterTest : public KivoBackupTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because it sets the program folder into which configuracao
        // and conexao write.
        KivoBackupTest::SetUp();
        fCluster = std::make_unique<Cluster>();
        configuracao();
        conexao(std::to_string(fCluster->porta()));
    }
};

TEST_F(KivoBackupClusterTest, OrdemDasBasesHorarioELimiteDiario)
{
    // beta is created before alfa, so the order expected below comes from the names and not from
    // the creation.
    criaLoja("beta", "16:30:00");
    criaLoja("alfa", "16:30:00");
    // Five runs of the day, all before the hour, in beta.
    fCluster->sql("beta", "INSERT INTO backup (id, bac_realizado) SELECT g, '2026-03-05 08:00'::timestamp + "
                          "g * interval '1 minute' FROM generate_series(1, 5) g");
    // One second before the hour of both bases, so neither may run yet.
    const QStringList antes = umaChecagem(QDateTime(QDate(2026, 3, 5), QTime(16, 29, 59)));
    const QStringList banners = comTexto(antes, QStringLiteral("*** Base - "));
    // Each base writes two banners, which puts alfa's first at index 0 and beta's first at index
    // 2.
    ASSERT_EQ(banners.size(), 4);
    EXPECT_TRUE(banners[0].endsWith(QStringLiteral("Base - alfa ***********************")));
    EXPECT_TRUE(banners[2].endsWith(QStringLiteral("Base - beta ***********************")));
    EXPECT_EQ(comTexto(antes, QStringLiteral(" -> Aguardando atingir o horário agendado")).size(), 2);
    EXPECT_TRUE(comTexto(antes, QStringLiteral(" -> Executando o Backup")).isEmpty());
    // The server's log must show no connection to the database postgres during a check.
    EXPECT_EQ(fCluster->logServidor().find("database=postgres"), std::string::npos);

    // At the hour: alfa runs; beta has its five rows of the day and only warns.
    fCluster->sql("alfa", "UPDATE parametro SET par_valor = '' WHERE id = 47");
    // Exactly the agreed hour, with no second added: the limit itself already counts as reached.
    const QStringList depois = umaChecagem(QDateTime(QDate(2026, 3, 5), QTime(16, 30, 0)));
    EXPECT_EQ(comTexto(depois, QStringLiteral(" -> Executando o Backup")).size(), 1);
    EXPECT_EQ(comTexto(depois, QStringLiteral(" -> *** ATENÇÃO ***")).size(), 1);
    EXPECT_EQ(
        comTexto(depois, QStringLiteral(" -> Backup já executado 5 (cinco) vezes na data atual: 05/03/2026")).size(),
        1);
    EXPECT_EQ(comTexto(depois, QStringLiteral(" -> Verificar motivo duplicidade diária")).size(), 1);
    // beta stays at its five rows, so the warning took the place of a run, while alfa gets its
    // first row. alfa's second copy folder was emptied above and that does not stop its run.
    EXPECT_EQ(fCluster->sql("beta", "SELECT count(*) FROM backup"), "5\n");
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "1\n");
    EXPECT_EQ(fCluster->logServidor().find("database=postgres"), std::string::npos) << fCluster->logServidor();
}

// A base whose record of runs cannot be read: the heading, the server's error and the query that failed.
TEST_F(KivoBackupClusterTest, ConsultaDoRealizadoQueFalhaMostraOErroEAConsulta)
{
    criaLoja("alfa", "16:30:00");
    // Without the table the query for the day's runs fails, but the rest of the base can still be
    // read.
    fCluster->sql("alfa", "DROP TABLE backup");
    // The moment is past the hour, so the check has to ask whether the day's run was already made.
    const QStringList log = umaChecagem(QDateTime(QDate(2026, 3, 5), QTime(16, 31, 0)));
    const int i =
        int(log.indexOf(QRegularExpression(QStringLiteral(".* -> Erro ao Verificando se já foi realizado$"))));
    ASSERT_GE(i, 0) << log.join(QLatin1Char('\n')).toStdString();
    // The error and the query are expected on the two lines after the heading, so both must exist
    // before they are read.
    ASSERT_LT(i + 2, log.size());
    EXPECT_TRUE(log[i + 1].contains(QStringLiteral("backup"))) << log[i + 1].toStdString();
    EXPECT_TRUE(
        log[i + 2].contains(QStringLiteral(" -> SELECT cast(bac_realizado as time) as hora_backup FROM backup")))
        << log[i + 2].toStdString();
}

TEST_F(KivoBackupClusterTest, BackupCompletoRestauraDadosEPapeis)
{
    // The server comes first because criaLoja writes its port into the parameters.
    sobeFtp();
    criaLoja("alfa", "00:00:00", true);
    // A role lives in the server and not in a database, so only the roles dump can bring it back.
    fCluster->sql("template1", "CREATE ROLE kivo_papel_teste LOGIN PASSWORD 'x'");
    // The hour of this base is midnight, so the current time is past it whenever the test runs.
    const QStringList linhas = umaChecagem();
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Backup enviado ao FTP!")).size(), 1)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Backup concluído com sucesso!")).size(), 1);
    EXPECT_TRUE(comTexto(linhas, QStringLiteral("senha'de")).isEmpty()) << "o log mostrou uma senha";
    // Read as one row, marked as sent to the FTP server, with an id above zero.
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*), bool_and(bac_ftp), min(id) > 0 FROM backup"), "1|t|t\n");

    const auto zips = arquivos(fPrograma / "temp", "backup_12345678000199-01_*.zip");
    ASSERT_EQ(zips.size(), 1u);
    const std::string zip = zips[0];
    // The sed step takes the time stamp out of the names. The pattern wants an underscore, digits
    // and then a dot; the company's number is followed by a dash, so only the final stamp matches.
    EXPECT_EQ(Roda("unzip -Z1 " + Citar(zip) + " | sed 's/_[0-9]*\\././' | sort"),
              "dados_12345678000199-01.backup\nroles_12345678000199-01.sql\n");
    Roda("unzip -tq " + Citar(zip));
    const std::string crc = zip.substr(0, zip.size() - 4) + ".crc";
    // The CRC file must hold the CRC text of the archive as it now stands on disk.
    EXPECT_EQ(LerArquivo(crc), CRCArquivo(zip) + "\r\n");
    // Only the archive and its CRC file stay; the dumps and the password file are gone.
    EXPECT_EQ(arquivos(fPrograma / "temp", "*").size(), 2u);

    // The two copy folders and the FTP folder each get one archive, equal byte for byte to the one
    // left in the temporary folder.
    for (const std::string &pasta : {fDestino1, fDestino2, fFtpRaiz + "/backup"})
    {
        SCOPED_TRACE(pasta);
        const auto copias = arquivos(pasta, "backup_*.zip");
        ASSERT_EQ(copias.size(), 1u);
        Roda("cmp " + Citar(copias[0]) + " " + Citar(zip));
    }
    Roda("cmp " + Citar(fFtpRaiz + "/backup/" + crc.substr(crc.rfind('/') + 1)) + " " + Citar(crc));

    // Restore elsewhere: the same rows and the large object; the roles come back.
    const std::string extraido = fPrograma / "extraido";
    Roda("mkdir -p " + Citar(extraido) + " && unzip -q " + Citar(zip) + " -d " + Citar(extraido));
    fCluster->sql("template1", "CREATE DATABASE restaurado");
    const std::string dump = arquivos(extraido, "dados_*.backup").at(0);
    // The schema public exists in the new database already: that one error is expected.
    Executar("PGPASSWORD= " + kBin + "pg_restore " + fCluster->opcoes() + " -d restaurado " + Citar(dump) +
             " >/dev/null 2>&1");
    // The rows are joined in id order before the digest, so the comparison does not depend on how
    // the server stores them.
    const std::string consulta = "SELECT md5(string_agg(id || nome, ',' ORDER BY id)) FROM produto";
    EXPECT_EQ(fCluster->sql("restaurado", consulta), fCluster->sql("alfa", consulta));
    // The column holds only the object's number. Reading its bytes shows that the large object
    // itself came back.
    EXPECT_EQ(fCluster->sql("restaurado", "SELECT md5(lo_get(foto)) FROM produto WHERE id = 1"),
              fCluster->sql("alfa", "SELECT md5(lo_get(foto)) FROM produto WHERE id = 1"));
    // Dropped first, so that its return can come only from the script in the archive.
    fCluster->sql("template1", "DROP ROLE kivo_papel_teste");
    // The script also creates roles that still exist, and those statements fail. Its output is
    // dropped for that reason, and the count below decides.
    Executar("PGPASSWORD= " + fCluster->psqlArgs("template1") + " -f " +
             Citar(arquivos(extraido, "roles_*.sql").at(0)) + " >/dev/null 2>&1");
    EXPECT_EQ(fCluster->sql("template1", "SELECT count(*) FROM pg_roles WHERE rolname = 'kivo_papel_teste'"), "1\n");
}

// The commands of the README's restore section, as a user would paste them, over an archive the service made.
std::string comandosDeRestauracao()
{
    const std::string readme = LerArquivo(KIVO_README);
    const size_t inicio = readme.find("\n## Restaurar um backup\n");
    EXPECT_NE(inicio, std::string::npos) << "o README não diz como restaurar um backup";
    // When the section is the last of the text there is no next heading; substr then takes
    // everything to the end.
    const size_t fim = readme.find("\n## ", inicio + 1);
    std::string comandos;
    std::istringstream secao(readme.substr(inicio, fim - inicio));
    for (std::string linha; std::getline(secao, linha);)
        if (linha.rfind("    ", 0) == 0)
            comandos += linha.substr(4) + "\n";
    EXPECT_FALSE(comandos.empty());
    return comandos;
}

// A base whose schema public holds the extensions the program installs (the trigram index of the person search,
// dblink of the update store), and one where they could not be created: both come back whole.
TEST_F(KivoBackupClusterTest, ComandosDoReadmeRestauramUmBackupDoServico)
{
    for (const bool extensoes : {false, true})
    {
        SCOPED_TRACE(extensoes ? "com pg_trgm e dblink" : "sem extensões");
        // Each pass has a new server, so roles and databases of the first do not reach the second.
        // The port changes with it, hence the connection settings written again.
        fCluster = std::make_unique<Cluster>();
        conexao(std::to_string(fCluster->porta()));
        // Clears the archives of the pass before, as exactly one is expected in the copy folder.
        Roda("rm -rf " + Citar(fDestino1) + "/* " + Citar(fPrograma / "temp") + " " + Citar(fPrograma / "restauracao"));
        criaLoja("alfa");
        fCluster->sql("alfa",
                      "CREATE TABLE venda (id serial PRIMARY KEY, valor numeric(15,2), quando timestamp, obs text);"
                      "INSERT INTO venda (valor, quando, obs) SELECT g * 1.25, '2026-03-05'::timestamp + g * "
                      "interval '1 hour', CASE WHEN g % 3 = 0 THEN NULL ELSE 'ração nº ' || g END "
                      "FROM generate_series(1, 500) g");
        if (extensoes)
            fCluster->sql("alfa",
                          "CREATE EXTENSION pg_trgm; CREATE EXTENSION dblink WITH SCHEMA public; "
                          "CREATE INDEX produto_nome_trigramas ON produto USING gin (nome public.gin_trgm_ops)");
        fCluster->sql("template1", "CREATE ROLE kivo_caixa LOGIN PASSWORD 'x'");
        // Each table of public, and the large objects, as the dump will see them: the run writes its own row of
        // table backup after the dump.
        const auto conteudo = [&](const std::string &banco) {
            // Maps each table to its row count and a digest of its rows, sorted by their text.
            // Three more entries, in parentheses so that they do not look like a table's name,
            // hold the large objects, the extensions and the indexes.
            std::map<std::string, std::string> r;
            std::istringstream nomes(fCluster->sql(banco, "SELECT string_agg(tablename, ' ' ORDER BY tablename) "
                                                          "FROM pg_tables WHERE schemaname = 'public'"));
            for (std::string tabela; nomes >> tabela;)
                r[tabela] = fCluster->sql(banco, "SELECT count(*) || ' ' || coalesce(md5(string_agg(t::text, '|' "
                                                 "ORDER BY t::text)), '') FROM public." +
                                                     tabela + " t");
            r["(objetos grandes)"] =
                fCluster->sql(banco, "SELECT count(*) || ' ' || coalesce(md5(string_agg(md5(lo_get(oid)), '|' ORDER "
                                     "BY oid)), '') FROM pg_largeobject_metadata");
            // plpgsql is left out because PostgreSQL installs it in a new database by itself, so
            // it would tell nothing about the restore.
            r["(extensões)"] = fCluster->sql(banco, "SELECT string_agg(extname, ' ' ORDER BY extname) FROM "
                                                    "pg_extension WHERE extname <> 'plpgsql'");
            r["(índices)"] = fCluster->sql(banco, "SELECT string_agg(indexname, ' ' ORDER BY indexname) FROM "
                                                  "pg_indexes WHERE schemaname = 'public'");
            return r;
        };
        const auto antes = conteudo("alfa");
        // Five tables, parametro, empresa, backup, produto and venda, and the three extra entries.
        // The size guards against two empty maps that would compare as equal.
        ASSERT_EQ(antes.size(), 8u);
        umaChecagem();
        const auto zips = arquivos(fDestino1, "backup_12345678000199-01_*.zip");
        ASSERT_EQ(zips.size(), 1u);
        // Removed from the server so that the last check proves the restore commands brought it
        // back.
        fCluster->sql("template1", "DROP ROLE kivo_caixa");

        const std::string trabalho = fPrograma / "restauracao";
        Roda("mkdir -p " + Citar(trabalho));
        // With these options the script stops at the first command that fails, also inside a pipe,
        // and at a variable that was not set. A command that fails halfway cannot pass unnoticed.
        GravarArquivo(trabalho + "/restaura.sh", "set -euo pipefail\n" + comandosDeRestauracao());
        std::string saida;
        // The commands get the archive and the new base's name from ARQUIVO and BASE, and the
        // server from the PG variables, so they run here as they stand in the text.
        ASSERT_EQ(Executar("cd " + Citar(trabalho) + " && PATH=" + kBin + ":$PATH PGHOST=" + Citar(fCluster->pasta()) +
                               " PGPORT=" + std::to_string(fCluster->porta()) +
                               " PGUSER=postgres PGPASSWORD= ARQUIVO=" + Citar(zips[0]) +
                               " BASE=restaurada bash restaura.sh 2>&1",
                           &saida),
                  0)
            << saida;
        EXPECT_EQ(conteudo("restaurada"), antes);
        // The 500 sales used the numbers up to 500. The next being 501 shows that the sequence's
        // position was restored along with the rows.
        EXPECT_EQ(fCluster->sql("restaurada", "SELECT nextval('venda_id_seq')"), "501\n");
        EXPECT_EQ(fCluster->sql("template1", "SELECT count(*) FROM pg_roles WHERE rolname = 'kivo_caixa'"), "1\n");
    }
}

// A query of the check that fails is logged with its text, and the check goes on to its normal end: the timer on
// again and the process up. A failed query of the day's runs takes the base as not done: the day's run is made.
TEST_F(KivoBackupClusterTest, ConsultaQueFalhaNaoEncerraOServico)
{
    struct Caso
    {
        const char *nome;
        const char *preparo; // on alfa, as postgres
        const char *linha;   // the error's heading
        bool copia;          // the day's run made
    };
    // The check's own connection finds pg_database in schema falha first: a view whose n-th read fails (it is
    // read once per query).
    const auto visao = [](int leiturasBoas) {
        // The sequence counts the reads. With leiturasBoas 0 the first read gives 1, above 0, and
        // fails; with 1 the first passes and the second gives 2 and fails. OFFSET 0 keeps the
        // inner query from being merged away, so the failing expression runs even for a count. The
        // search path names falha ahead of pg_catalog, which would otherwise be searched first.
        return "CREATE SCHEMA falha; CREATE SEQUENCE falha.leituras; CREATE FUNCTION falha.erro() RETURNS name "
               "LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'leitura de teste recusada'; END$$; CREATE VIEW "
               "falha.pg_database AS SELECT * FROM (SELECT CASE WHEN nextval('falha.leituras') > " +
               std::to_string(leiturasBoas) +
               " THEN falha.erro() ELSE 'alfa'::name END AS datname, false AS datistemplate OFFSET 0) v; ALTER ROLE "
               "admin IN DATABASE alfa SET search_path = falha, pg_catalog, public";
    };
    // Kept in variables because the cases store only pointers to their characters; a temporary
    // string would be gone before the loop.
    const std::string contagem = visao(0), nomes = visao(1);
    const Caso casos[] = {
        {"quantidade de bases", contagem.c_str(), " -> Erro ao executar a Consulta de Quantidade de Bases", false},
        {"nomes das bases", nomes.c_str(), " -> Erro ao executar a Consulta dos Nomes das Bases", false},
        // The insert of the run's row still takes now(); only the time of a date cannot be read.
        {"execução do dia", "ALTER TABLE backup ALTER bac_realizado TYPE date",
         " -> Erro ao Verificando se já foi "
         "realizado",
         true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new server for each case, since the preparation changes the role's settings and the
        // view's counter.
        fCluster = std::make_unique<Cluster>();
        conexao(std::to_string(fCluster->porta()));
        Roda("rm -rf " + Citar(fDestino1) + "/* " + Citar(fDestino2) + "/*");
        criaLoja("alfa");
        fCluster->sql("alfa", c.preparo);
        int codigo = -1;
        bool timerLigado = false;
        {
            TsrvBackup s;
            QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
            s.ServiceStart();
            ASSERT_TRUE(s.ServiceExecute());
            // Calls the timer's handler directly, so that the full path of a check runs, switching
            // the timer on again included, without waiting for the interval.
            s.Timer1Timer();
            timerLigado = s.Timer1->isActive();
        }
        const QStringList linhas = linhasLog();
        const int i = int(linhas.indexOf(QRegularExpression(".*" + QRegularExpression::escape(c.linha) + "$")));
        ASSERT_GE(i, 0) << linhas.join('\n').toStdString();
        ASSERT_LT(i + 2, linhas.size());
        // Either the text raised by the view or, in the date case, the server's own message naming
        // the type time.
        EXPECT_TRUE(linhas[i + 1].contains(QStringLiteral("recusada")) || linhas[i + 1].contains("time"))
            << linhas[i + 1].toStdString();
        EXPECT_TRUE(linhas[i + 2].contains(QStringLiteral("FROM "), Qt::CaseInsensitive))
            << linhas[i + 2].toStdString();
        // Still the starting value, so the service did not ask the process to end.
        EXPECT_EQ(codigo, -1) << "o processo foi encerrado";
        EXPECT_TRUE(timerLigado);
        EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Checagem concluída Número: 1")).size(), 1);
        EXPECT_TRUE(comTexto(linhas, QStringLiteral(" -> Erro ao executar o Serviço")).isEmpty())
            << linhas.join('\n').toStdString();
        // Only the case that fails to read the day's runs goes on to make a copy and a row; the
        // other two stop before they know which bases exist.
        EXPECT_EQ(arquivos(fDestino1, "backup_*.zip").size(), c.copia ? 1u : 0u);
        EXPECT_EQ(arquivos(fDestino2, "backup_*.zip").size(), c.copia ? 1u : 0u);
        EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), c.copia ? "1\n" : "0\n");
    }
}

// The copies' folders of a new installation (under the data folder beside the program) do not exist yet: the run
// makes them and copies into them.
TEST_F(KivoBackupClusterTest, PastasDasCopiasQueFaltamSaoCriadas)
{
    criaLoja("alfa");
    // Neither this folder nor the ones below it are created by the test, so the service has to
    // make the whole path.
    const std::string dados = fPrograma / "dados";
    fCluster->sql("alfa", "UPDATE parametro SET par_valor = " + Cluster::literal(dados + "/backup/copia1/") +
                              " WHERE id = 46; UPDATE parametro SET par_valor = " +
                              Cluster::literal(dados + "/backup/copia2/") + " WHERE id = 47");
    const QStringList linhas = umaChecagem();
    // One line for each copy folder, even though several levels are missing in each path.
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Pasta criada: ")).size(), 2) << linhas.join('\n').toStdString();
    for (const char *pasta : {"/backup/copia1", "/backup/copia2"})
        EXPECT_EQ(arquivos(dados + pasta, "backup_12345678000199-01_*.zip").size(), 1u) << pasta;
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "1\n");
}

// A folder of the copies that is relative or climbs with ".." is never taken from the working folder: that copy
// is refused, naming its parameter, and the other one is made.
TEST_F(KivoBackupClusterTest, PastaDaCopiaRelativaERecusada)
{
    criaLoja("alfa");
    const std::string trabalho = fPrograma / "trabalho";
    Roda("mkdir -p " + Citar(trabalho));
    // Taken from the working folder below, this path would go into copias, climb twice and end in
    // fora beside the working folder. The two access checks look for both possible traces.
    fCluster->sql("alfa", "UPDATE parametro SET par_valor = 'copias/../../fora/' WHERE id = 46");
    const QString antes = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(trabalho));
    const QStringList linhas = umaChecagem();
    QDir::setCurrent(antes);
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> A pasta de \"ARMAZENAMENTO LOCAL DE ARQUIVO 1\" (parâmetro 46) "
                                              "deve ser um caminho absoluto"))
                  .size(),
              1)
        << linhas.join('\n').toStdString();
    EXPECT_NE(access((fPrograma / "fora").c_str(), F_OK), 0);
    EXPECT_NE(access((trabalho + "/copias").c_str(), F_OK), 0);
    // The refusal of the first copy does not stop the second.
    EXPECT_EQ(arquivos(fDestino2, "backup_*.zip").size(), 1u);
}

// A run killed halfway leaves its dumps, libzip's temporary and a partial copy behind; the next run of the base
// removes them and keeps every archive, of an earlier run too.
TEST_F(KivoBackupClusterTest, SobrasDeUmaExecucaoInterrompidaSaoRemovidas)
{
    criaLoja("alfa");
    const std::string temp = fPrograma / "temp";
    Roda("mkdir -p " + Citar(temp));
    const std::string antes = "_12345678000199-01_010320260900";
    // One leftover of each kind: the roles dump, the data dump, the archive's temporary, the
    // password file and the partial copy. They make the five that the log line counts.
    const std::vector<std::string> sobras = {temp + "/roles" + antes + ".sql", temp + "/dados" + antes + ".backup",
                                             temp + "/backup" + antes + ".zip.Xa3kQ9", temp + "/pgpass",
                                             fDestino1 + "/backup" + antes + ".zip.parcial"};
    // These must survive: a finished archive with its CRC, a finished copy, and a dump that
    // carries another company's number and so is not this base's to remove.
    const std::vector<std::string> ficam = {temp + "/backup" + antes + ".zip", temp + "/backup" + antes + ".crc",
                                            fDestino2 + "/backup" + antes + ".zip",
                                            temp + "/roles_99999999000199-01_010320260900.sql"};
    for (const std::string &f : sobras)
        GravarArquivo(f, "sobra");
    for (const std::string &f : ficam)
        GravarArquivo(f, "fica");
    const QStringList linhas = umaChecagem();
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Removidos 5 arquivos deixados por um backup interrompido")).size(),
              1)
        << linhas.join('\n').toStdString();
    for (const std::string &f : sobras)
        EXPECT_NE(access(f.c_str(), F_OK), 0) << f;
    for (const std::string &f : ficam)
        EXPECT_EQ(LerArquivo(f), "fica") << f;
    // This run's own archive and copies are there, whole.
    const auto zips = arquivos(temp, "backup_12345678000199-01_*.zip");
    // The archive kept from the earlier run and the one just made.
    ASSERT_EQ(zips.size(), 2u);
    // The kept file holds only the word "fica" and is no real archive, so the other of the two is
    // the one tested.
    Roda("unzip -tq " + Citar(zips[0] == ficam[0] ? zips[1] : zips[0]));
    EXPECT_EQ(arquivos(fDestino1, "*.parcial").size(), 0u);
    EXPECT_EQ(arquivos(fDestino1, "backup_*.zip").size(), 1u);
}

TEST_F(KivoBackupClusterTest, FtpQueGuardaUmByteAMenos)
{
    sobeFtp(true);
    criaLoja("alfa", "00:00:00", true);
    const QStringList linhas = umaChecagem();
    EXPECT_EQ(
        comTexto(linhas, QStringLiteral(" -> Backup envaido ao FTP mas o tamanho do arquivo é diferente!")).size(), 1);
    // The difference in size is reported first and the upload is then counted as not sent.
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Backup não foi enviado ao FTP!")).size(), 1);
    // The run still gets its row, with the FTP mark false: the archive and the local copies were
    // made, only the upload is owed.
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*), bool_and(bac_ftp) FROM backup"), "1|f\n");
}

// The day's upload came short; the next check, with the server whole again, sends the same archive once more
// and marks the day's run, without a second dump.
TEST_F(KivoBackupClusterTest, EnvioIncompletoAoFtpEReenviadoNaChecagemSeguinte)
{
    sobeFtp(true);
    criaLoja("alfa", "00:00:00", true);
    // One moment is kept for the three checks, which then lie 60 seconds apart whatever the time
    // spent between them.
    const QDateTime momento = QDateTime::currentDateTime();
    umaChecagem(momento);
    ASSERT_EQ(fCluster->sql("alfa", "SELECT count(*), bool_and(bac_ftp) FROM backup"), "1|f\n");
    const auto zips = arquivos(fPrograma / "temp", "backup_12345678000199-01_*.zip");
    ASSERT_EQ(zips.size(), 1u);
    const std::string remoto = fFtpRaiz + "/backup/" + zips[0].substr(zips[0].rfind('/') + 1);
    // Confirms that the first upload really was incomplete, so that the equality checked later
    // comes from the second one.
    EXPECT_NE(LerArquivo(remoto).size(), LerArquivo(zips[0]).size()) << "the first upload came short";

    // The server is whole again, on another port the parameters now name.
    sobeFtp();
    fCluster->sql("alfa",
                  "UPDATE parametro SET par_valor = '127.0.0.1:" + std::to_string(fPortaFtp) + "' WHERE id = 50");
    // The day's run exists but is not marked, so this check has only the upload left to do.
    const QStringList linhas = umaChecagem(momento.addSecs(60));
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Backup enviado ao FTP!")).size(), 1)
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(comTexto(linhas, QStringLiteral(" -> Executando o Backup")).isEmpty()) << "no second dump";
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*), bool_and(bac_ftp) FROM backup"), "1|t\n");
    // The incomplete remote file was replaced by the whole archive under the same name, and the
    // CRC file followed it.
    Roda("cmp " + Citar(remoto) + " " + Citar(zips[0]));
    const std::string crc = zips[0].substr(0, zips[0].size() - 4) + ".crc";
    Roda("cmp " + Citar(fFtpRaiz + "/backup/" + crc.substr(crc.rfind('/') + 1)) + " " + Citar(crc));

    // Marked, the next check sends nothing again.
    const QStringList depois = umaChecagem(momento.addSecs(120));
    EXPECT_TRUE(comTexto(depois, QStringLiteral(" -> Enviando o Backup ao FTP")).isEmpty())
        << depois.join('\n').toStdString();
}

TEST_F(KivoBackupClusterTest, DumpQueFalhaOuNaoTerminaNaoGravaLinha)
{
    struct Caso
    {
        const char *nome;
        std::string programa; // pg_dumpall stand-in
        const char *linha;
    };
    // Three ways for the dump tool to fail: an error code with a message, no end within the limit,
    // and success with no output. The last shows that code 0 alone is not enough. In the second,
    // exec puts sleep in the shell's own process, so ending that process ends the wait too.
    const Caso casos[] = {
        {"sai com erro", "#!/bin/sh\necho 'FATAL: senha errada' >&2\nexit 1\n", "FATAL: senha errada"},
        {"não termina", "#!/bin/sh\nexec sleep 60\n", "Tempo limite de 2 segundos esgotado."},
        {"saída vazia", "#!/bin/sh\nexit 0\n", "pg_dumpall terminou com o código 0"},
    };
    criaLoja("alfa");
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string bin = fPrograma / "bin";
        Roda("mkdir -p " + Citar(bin));
        GravarArquivo(bin + "/pg_dumpall", c.programa);
        Roda("chmod 755 " + Citar(bin + "/pg_dumpall"));
        // The limit of 2 seconds stands ahead of the 20 that configuracao writes, and the tools'
        // folder now holds the script.
        configuracao("PastaFerramentas=" + bin + "\r\nLimiteDumpSegundos=2\r\n");
        const QStringList linhas = umaChecagem();
        EXPECT_EQ(comTexto(linhas, QString::fromUtf8(c.linha)).size(), 1) << linhas.join('\n').toStdString();
        EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Execução do arquivo BAT retornou erro")).size(), 1);
        EXPECT_TRUE(comTexto(linhas, QStringLiteral(" -> Backup concluído com sucesso!")).isEmpty());
        // With no row written, the base still counts as not done on this day.
        EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "0\n");
    }
}

TEST_F(KivoBackupClusterTest, SenhaErradaDoAdministradorNaoGravaLinha)
{
    criaLoja("alfa");
    // Replaces the whole settings file. The connection's own password stays right, so the service
    // starts, and only the administrator's is wrong.
    GravarArquivo(fPrograma / "srvBackup.ini", "[Backup]\r\nAdminSenha=errada\r\nEsperaDumpMs=0\r\n");
    int codigo = -1;
    {
        TsrvBackup s;
        QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
        ASSERT_TRUE(s.ServiceExecute());
        s.VerificaBases();
    }
    EXPECT_EQ(codigo, TsrvBackup::saiErro);
    const QStringList linhas = linhasLog();
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Erro ao executar o Serviço")).size(), 1);
    EXPECT_TRUE(comTexto(linhas, QStringLiteral(" -> Backup concluído com sucesso!")).isEmpty());
    // The wrong password must not appear in the log either, not even inside the server's error.
    EXPECT_TRUE(comTexto(linhas, QStringLiteral("errada")).isEmpty());
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "0\n");
}

TEST_F(KivoBackupClusterTest, NomeDeBaseComAspasEComandosNaoExecutaNada)
{
    // Put between double quotes in a shell command, this name would close them and run touch,
    // leaving a file called pwned.
    const std::string nome = "x\" & touch pwned & \"";
    criaLoja("alfa");
    criaLoja(nome);
    // Another company number, so that the archives of the two bases can be told apart by name.
    fCluster->sql(nome, "UPDATE empresa SET emp_cnpj = '99888777000166'");
    const QString antes = QDir::currentPath();
    // A command run by accident would create its file in the working folder; this places it where
    // the search below looks.
    QDir::setCurrent(QString::fromStdString(fPrograma.Caminho()));
    const QStringList linhas = umaChecagem();
    QDir::setCurrent(antes);
    // Both bases went through the whole run, and neither has FTP parameters.
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Backup não foi enviado ao FTP!")).size(), 2)
        << linhas.join('\n').toStdString();
    const auto zips = arquivos(fPrograma / "temp", "backup_99888777000166-01_*.zip");
    ASSERT_EQ(zips.size(), 1u);
    // The table's data inside the dump shows that the odd name reached pg_dump as the name of one
    // database.
    EXPECT_NE(
        Roda("unzip -p " + Citar(zips[0]) + " 'dados_*' | " + kBin + "pg_restore -l").find("TABLE DATA public produto"),
        std::string::npos);
    EXPECT_EQ(Roda("find " + Citar(fPrograma.Caminho()) + " /tmp -maxdepth 2 -name pwned 2>/dev/null | wc -l"), "0\n");
    EXPECT_EQ(fCluster->sql(nome, "SELECT count(*) FROM backup"), "1\n");
}
} // namespace

namespace
{
TEST_F(KivoBackupTest, SinaisPausamContinuamEParamNoMesmoLaco)
{
    configuracao();
    int codigo = -1;
    {
        TsrvBackup s;
        QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
        // The handlers must be in place before the first raise, since the default action of these
        // signals is to end the process.
        s.InstalaSinais();
        s.ServiceStart();
        ASSERT_TRUE(s.Timer1->isActive());
        struct Passo
        {
            int sinal;
            const char *linha;
            bool timerLigado;
        };
        // Each signal with the last log line it must leave and the state of the timer afterwards.
        // The order matters: the service is paused, taken up again and then stopped.
        const Passo passos[] = {{SIGUSR1, " -> Serviço pausado", false},
                                {SIGUSR2, " -> Serviço iniciado", true},
                                {SIGTERM, " -> Serviço desligado", false}};
        for (const Passo &p : passos)
        {
            SCOPED_TRACE(p.linha);
            ::raise(p.sinal);
            // The signal takes effect through the event loop and not inside raise, so events are
            // processed until the line appears. The limit of 50 rounds keeps a lost signal from
            // hanging the test.
            for (int i = 0; i < 50 && !linhasLog().last().endsWith(QString::fromUtf8(p.linha)); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(linhasLog().last().endsWith(QString::fromUtf8(p.linha)));
            EXPECT_EQ(s.Timer1->isActive(), p.timerLigado);
        }
    }
    EXPECT_EQ(codigo, TsrvBackup::saiNormal);
}
// The same SIGTERM stops the service or, with the machine going down, runs the shutdown: both end it, the timer
// off and the stop line last; only SIGTERM asks the machine's state.
TEST_F(KivoBackupTest, SigtermDaMaquinaDesligandoEncerraPeloDesligamento)
{
    configuracao();
    for (const bool desligando : {false, true})
    {
        SCOPED_TRACE(desligando);
        int codigo = -1;
        int consultas = 0;
        {
            TsrvBackup s;
            // Replaces the question about the machine's state, counting how often it is asked and
            // answering what the case wants.
            s.setDesligamento([&] {
                ++consultas;
                return desligando;
            });
            QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
            s.InstalaSinais();
            s.ServiceStart();
            ::raise(SIGUSR1);
            for (int i = 0; i < 50 && !linhasLog().last().endsWith(QStringLiteral(" -> Serviço pausado")); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // The pause was handled without asking whether the machine is going down.
            EXPECT_EQ(consultas, 0);
            ::raise(SIGUSR2);
            ::raise(SIGTERM);
            // Both signals were raised before this loop, so it waits for the exit code, which
            // comes only with the last of them.
            for (int i = 0; i < 50 && codigo < 0; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(codigo, TsrvBackup::saiNormal);
            // Three signals were handled and the question was asked once, for SIGTERM.
            EXPECT_EQ(consultas, 1);
            EXPECT_FALSE(s.Timer1->isActive());
            EXPECT_TRUE(linhasLog().last().endsWith(QStringLiteral(" -> Serviço desligado")));
        }
    }
}
} // namespace

namespace
{
TEST_F(KivoBackupClusterTest, SemIdLivreNaoGravaLinhaZero)
{
    criaLoja("alfa");
    // The function gives out the ids, so without it no new id can be had, though the base and its
    // tables remain usable.
    fCluster->sql("alfa", "DROP FUNCTION gera_id(text)");
    int codigo = -1;
    QStringList linhas;
    {
        TsrvBackup s;
        QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
        ASSERT_TRUE(s.ServiceExecute());
        // Zero is the answer when no id could be taken, and the row must then not be written with
        // it.
        EXPECT_EQ(s.ProximaSequencia(QStringLiteral("seq_backup_id")), 0);
        s.VerificaBases();
    }
    linhas = linhasLog();
    // The failure to record the run is reported, and the count that follows shows that no row with
    // id 0 was left behind.
    EXPECT_EQ(comTexto(linhas, QStringLiteral(" -> Não foi possível gravar a informação no banco de dados que o backup "
                                              "foi concluído!"))
                  .size(),
              1);
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "0\n");
    // The record step closed both connections: the check ends and the process asks to be started again.
    EXPECT_EQ(codigo, TsrvBackup::saiErro);
}

TEST_F(KivoBackupClusterTest, ParadaDuranteOBackupEsperaOPassoAtual)
{
    criaLoja("alfa");
    // pg_dumpall does its work, then the service is told to stop while the run waits after the dumps.
    const std::string bin = fPrograma / "bin";
    // The tools' folder is replaced as a whole, so the real pg_dump is linked into it and only
    // pg_dumpall differs.
    Roda("mkdir -p " + Citar(bin) + " && ln -s " + kBin + "pg_dump " + Citar(bin + "/pg_dump"));
    // The real tool runs first with the same arguments and, if it succeeds, the script sends
    // SIGTERM to this test's own process. The signal therefore arrives while a run is under way.
    GravarArquivo(bin + "/pg_dumpall",
                  "#!/bin/sh\n" + kBin + "pg_dumpall \"$@\" && kill -TERM " + std::to_string(::getpid()) + "\n");
    Roda("chmod 755 " + Citar(bin + "/pg_dumpall"));
    // The wait after the dumps is set to 5 seconds, ahead of the zero written by configuracao, to
    // leave time in which the stop can be noticed.
    configuracao("PastaFerramentas=" + bin + "\r\nEsperaDumpMs=5000\r\n");
    int codigo = -1;
    {
        TsrvBackup s;
        QObject::connect(&s, &TsrvBackup::Encerrar, [&](int v) { codigo = v; });
        s.InstalaSinais();
        s.ServiceStart();
        ASSERT_TRUE(s.ServiceExecute());
        QElapsedTimer t;
        t.start();
        s.Timer1Timer();
        // Below the 5000 ms of the wait alone, so the wait must have been cut short.
        EXPECT_LT(t.elapsed(), 4500) << "a parada não interrompeu a espera";
        EXPECT_FALSE(s.Timer1->isActive());
    }
    EXPECT_EQ(codigo, TsrvBackup::saiNormal);
    const QStringList linhas = linhasLog();
    const int fimDump =
        int(linhas.indexOf(QRegularExpression(QStringLiteral(".* -> Processo executado com sucesso$"))));
    const int desligado = int(linhas.indexOf(QRegularExpression(QStringLiteral(".* -> Serviço desligado$"))));
    EXPECT_GE(fimDump, 0);
    // The stop line comes after the success of the dump, which shows that the step under way was
    // finished first.
    EXPECT_GT(desligado, fimDump);
    EXPECT_TRUE(comTexto(linhas, QStringLiteral(" -> Copiando arquivo para diretório")).isEmpty());
    EXPECT_EQ(fCluster->sql("alfa", "SELECT count(*) FROM backup"), "0\n");
    // The stopped run also cleared its data dump and left no row, so the base still counts as not
    // done.
    EXPECT_TRUE(arquivos(fPrograma / "temp", "dados_*").empty());
}
} // namespace
