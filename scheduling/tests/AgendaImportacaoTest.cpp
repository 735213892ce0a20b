// The calendar's appointment import: start times, the customer by tax number or name, the animal by breed, one
// transaction with a failing row undone alone, and the Firebird file read through Qt's driver.
#include "scheduling/uAgendaImportacao.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/unAgenda.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QProgressBar>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Checks the import from its text helpers up to the calendar's menu command. The first test needs
// no database; the others run against a prepared schema, with one known customer who has a main
// address and one who has none. Rows come either from hand-built records or from a small Firebird
// file made by a script, and pass through the same import call. Results are read back from the
// tables with SQL, so what is checked is the stored state and not just the returned counts.
TEST(Importacao, StartTimes)
{
    struct
    {
        // The last four texts cannot be read as a time of day: empty, hour 24, minute 60 and
        // letters. They are expected to give 08:00, while "00:00" is a real time and must stay
        // midnight.
        const char *texto;
        QTime hora;
    } casos[] = {{"09:15", QTime(9, 15)}, {"14:30", QTime(14, 30)}, {"00:00", QTime(0, 0)}, {"23:59", QTime(23, 59)},
                 {"", QTime(8, 0)},       {"24:00", QTime(8, 0)},   {"10:60", QTime(8, 0)}, {"ab:cd", QTime(8, 0)}};
    for (const auto &c : casos)
        EXPECT_EQ(HoraImportada(QString::fromLatin1(c.texto)), c.hora) << c.texto;
    // A CPF leaves 11 digits and a CNPJ 14. Leading zeros must survive ("0001" above the branch
    // digits), which is why the result is text and not a number.
    EXPECT_EQ(SoDigitosDocumento(QStringLiteral("123.456.789-09")), QStringLiteral("12345678909"));
    EXPECT_EQ(SoDigitosDocumento(QStringLiteral(" 12.345.678/0001-95 ")), QStringLiteral("12345678000195"));
    // the other program keeps a label or a comma in some documents: the look-up by CPF takes the digits only
    EXPECT_EQ(SoDigitosDocumento(QStringLiteral("CPF: 123,456,789-09")), QStringLiteral("12345678909"));
}

// The other program's file as its tables hold it: one appointment from 2 March 2026, one before.
static void criaOrigem(const QString &isql, const QString &arquivo)
{
    // Customer 1 carries a punctuated tax number that matches person 9101 of the fixture once
    // reduced to digits. Appointments 10 and 11 share the same customer and animal and differ in
    // day, so the date filter is what separates them. The closing COMMIT makes the inserted rows
    // permanent before isql ends.
    const QString script =
        QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD 'teste';\n").arg(arquivo) +
        QStringLiteral(
            "CREATE TABLE gcompromisso (idcompromisso INTEGER, descricao VARCHAR(60), detalhe VARCHAR(200), datafixa "
            "DATE, horafixa VARCHAR(5), codtipocompr INTEGER, idobjeto INTEGER, codcfo INTEGER);\n"
            "CREATE TABLE gagendacompromisso (idcompromisso INTEGER, executado CHAR(1));\n"
            "CREATE TABLE gtipocompromisso (codtipocompr INTEGER, descricao VARCHAR(30));\n"
            "CREATE TABLE fobjetos (idobjeto INTEGER, numeroserie VARCHAR(40), modelo VARCHAR(40), codauxiliar "
            "VARCHAR(40), ano VARCHAR(10), data DATE, codtipo INTEGER);\n"
            "CREATE TABLE ftipoobjeto (codtipo INTEGER, descricao VARCHAR(40));\n"
            "CREATE TABLE fcfo (codcfo INTEGER, nome VARCHAR(60), nomefantasia VARCHAR(60), cgccfo VARCHAR(20), rua "
            "VARCHAR(80), numero VARCHAR(8), bairro VARCHAR(32), complemento VARCHAR(80), telefone VARCHAR(15), "
            "cidade VARCHAR(32), codtipocfo INTEGER);\n"
            "CREATE TABLE ftipocfo (codtipocfo INTEGER, descricao VARCHAR(40));\n"
            "INSERT INTO fcfo VALUES (1, 'MARIA SOUZA', '', '123.456.789-09', 'RUA A', '1', 'CENTRO', '', '', '', 1);\n"
            "INSERT INTO ftipoobjeto VALUES (1, 'CACHORRO');\n"
            "INSERT INTO fobjetos VALUES (1, 'REX', 'P', 'POODLE', 'M', '2020-01-01', 1);\n"
            "INSERT INTO gcompromisso VALUES (10, 'BANHO', 'CHEGA CEDO', '2026-03-02', '09:15', 1, 1, 1);\n"
            "INSERT INTO gcompromisso VALUES (11, 'TOSA', '', '2026-03-01', '10:00', 1, 1, 1);\n"
            "INSERT INTO gagendacompromisso VALUES (10, 'T');\n"
            "COMMIT;\n");
    // The script goes in through standard input. The helper returns void because the fatal ASSERT_
    // macros contain a plain return.
    QProcess p;
    p.start(isql, {QStringLiteral("-q")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(script.toUtf8());
    // Closing the channel gives isql its end of input. Without it the process would keep waiting
    // for statements and the wait below would run into its 60-second limit.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Gives the import tests two customers with known ids, a builder for source rows and a one-line
// summary of a stored appointment.
class AgendaImportacaoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Person 1 is added only when the schema does not already have it. The two test customers
        // differ in address type: 9101 has type 2001, which the import accepts as main address,
        // and 9102 has type 2002, which it does not.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) SELECT 1, 'LOJA' WHERE NOT EXISTS (SELECT 1 FROM pessoa WHERE id = 1);"
            "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (9101, 'MARIA SOUZA', '12345678909'), "
            "(9102, 'SEM PRINCIPAL', '98765432100');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) VALUES "
            "(9201, 9101, 2001, 'RUA A'), (9202, 9102, 2002, 'RUA B');"));
    }
    // Fills a source row on the fixed day 2 March 2026; the parameters are the parts the tests
    // vary. The blanks around the animal's name and after the "T" are deliberate: the stored name
    // is expected as "REX" and the state as 2. No customer name is set, so a match can come only
    // from the tax number.
    TLinhaImportacao linha(int id, const char *hora, const char *cpf, const char *raca)
    {
        TLinhaImportacao l;
        l.id = id;
        l.dia = QDate(2026, 3, 2);
        l.hora = QString::fromLatin1(hora);
        l.clienteCpf = QString::fromLatin1(cpf);
        l.animalRaca = QString::fromLatin1(raca);
        l.animalNome = QStringLiteral(" REX ");
        l.animalPorte = QStringLiteral("P");
        l.animalSexo = QStringLiteral("M");
        l.descricao = QStringLiteral("BANHO");
        l.executado = QStringLiteral("T ");
        return l;
    }
    // Returns start-end/state/address/animal, for example "14:30-15:00/2/0/0", where 0 stands for
    // a link that is null. The state has no coalesce: a null there would turn the whole
    // concatenation into null and the comparison would fail.
    QString agenda(int id)
    {
        return valor(QStringLiteral("SELECT to_char(age_start_age, 'HH24:MI') || '-' || to_char(age_finish, "
                                    "'HH24:MI') || '/' || age_state || '/' || coalesce(id_pessoa_endereco, 0) || '/' "
                                    "|| coalesce(id_pessoa_propriedade, 0) FROM agenda WHERE id = %1")
                         .arg(id));
    }
};

TEST_F(AgendaImportacaoTest, RowsCustomersAnimalsAndAFailingRow)
{
    const QVector<TLinhaImportacao> linhas{
        linha(501, "09:15", "123.456.789-09", "POODLE"),
        linha(502, "14:30", "", ""),               // no tax number, no name match: no customer
        linha(503, "10:00", "987.654.321-00", ""), // that person has no main address
        linha(501, "11:00", "", ""),               // the same source id again: refused alone
    };
    const TResultadoImportacao r =
        ImportaCompromissos(*dm->unConn, linhas, 0, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // Four rows go in and one is refused, so the total counts the rows that were saved. The
    // refused one is listed by its source id as text.
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("501")});
    // The animal's id is generated during the import, so it is read back here and not written into
    // the expected text.
    const int animal = conta(QStringLiteral("SELECT id FROM pessoa_propriedade WHERE id_pessoa = 9101"));
    // The expected end is the next full hour: 09:15 ends at 10:00, 14:30 at 15:00, and 10:00,
    // already on the hour, at 11:00. The start of 09:15 also shows that the second row with id
    // 501, at 11:00, did not overwrite the first.
    EXPECT_EQ(agenda(501), QStringLiteral("09:15-10:00/2/9201/%1").arg(animal));
    EXPECT_EQ(agenda(502), QStringLiteral("14:30-15:00/2/0/0"));
    // The tax number finds person 9102, but without a main address the appointment is stored with
    // no customer link.
    EXPECT_EQ(agenda(503), QStringLiteral("10:00-11:00/2/0/0"));
    // POODLE was created from the source; the animal takes it, named and described from the source.
    EXPECT_EQ(valor(QStringLiteral("SELECT pr.prop_descricao || '|' || pp.pes_pro_nome || '|' || pp.pes_pro_observacao "
                                   "FROM pessoa_propriedade pp JOIN propriedade pr ON pr.id = pp.id_propriedade")),
              QString::fromUtf8("POODLE|REX|Porte : P Raça : POODLE Sexo : M"));
    // Adding the source's breed must not disturb breed 1, the one an animal falls back to when its
    // own is not found.
    EXPECT_EQ(valor(QStringLiteral("SELECT prop_descricao FROM propriedade WHERE id = 1")),
              QString::fromUtf8("SEM RAÇA DEFINIDA"));
    // New slots never take an imported id.
    EXPECT_GT(conta(QStringLiteral("SELECT gera_id('seq_agenda_id')")), 503);
}

TEST_F(AgendaImportacaoTest, NoBreedMatchGivesBreedOne)
{
    // The register already has a breed of its own beside the delivered ones: the source's is not added, and the
    // animal gets breed 1.
    admin->execScript(QString::fromUtf8(
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (7, 1, 'PUG');"));
    // The tax number is given as bare digits here and punctuated in the test above; both forms
    // must find person 9101.
    const TResultadoImportacao r = ImportaCompromissos(*dm->unConn, {linha(601, "08:30", "12345678909", "VIRA LATA")},
                                                       0, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_EQ(r.total, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_propriedade FROM pessoa_propriedade WHERE id_pessoa = 9101")), 1);
}

TEST_F(AgendaImportacaoTest, AnEarlyFailureLeavesEverythingAsItWas)
{
    admin->execScript(QString::fromUtf8(
        "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (1, 9101, 1, 'TOBY');"
        "INSERT INTO agenda (id, age_start_age) VALUES (1, '2026-03-02 09:00');"
        "INSERT INTO agenda_pet (id, id_agenda) VALUES (1, 1);"));
    // This failure comes out as an exception, unlike a single bad row, which is recorded in the
    // result while the import goes on.
    EXPECT_THROW(ImportaCompromissos(*dm->unConn, {linha(701, "08:30", "", "")}, 0, QDateTime::currentDateTime()),
                 EDatabaseError);
    // The count of 1 is the seeded slot: it was not removed, and row 701 was not added.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade")), 1);
    // The connection is shared with the rest of the program, so the transaction must be closed by
    // the time the exception reaches the caller.
    EXPECT_FALSE(dm->unConn->inTransaction());
}

TEST_F(AgendaImportacaoTest, ReadsTheFirebirdFile)
{
    // Two things are needed: isql-fb to create the file and Qt's QIBASE driver to read it. If
    // either is absent the test is skipped and does not fail.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty() || !DriverFirebirdDisponivel())
        GTEST_SKIP() << "isql-fb or the QIBASE driver is not installed";
    // The directory and the database file in it are deleted when this object goes out of scope.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("origem.fdb"));
    criaOrigem(isql, arquivo);
    // The day passed is inclusive: the appointment of 2 March itself is read.
    const QVector<TLinhaImportacao> linhas =
        LeCompromissosFirebird(arquivo, QStringLiteral("SYSDBA"), QStringLiteral("teste"), QDate(2026, 3, 2));
    ASSERT_EQ(linhas.size(), 1); // the one of 1 March is before the day asked
    EXPECT_EQ(linhas[0].id, 10);
    EXPECT_EQ(linhas[0].hora, QStringLiteral("09:15"));
    EXPECT_EQ(linhas[0].animalRaca, QStringLiteral("POODLE"));
    const TResultadoImportacao r =
        ImportaCompromissos(*dm->unConn, linhas, 0, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    EXPECT_EQ(r.total, 1);
    // The first 14 characters cover times and state; the address and the generated animal id that
    // follow are cut off.
    EXPECT_EQ(agenda(10).left(14), QStringLiteral("09:15-10:00/2/"));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa_endereco FROM agenda WHERE id = 10")), QStringLiteral("9201"));
}

TEST_F(AgendaImportacaoTest, ImportFromTheCalendarMenu)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty() || !DriverFirebirdDisponivel())
        GTEST_SKIP() << "isql-fb or the QIBASE driver is not installed";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("origem.fdb"));
    criaOrigem(isql, arquivo);
    // The command takes its password from this ini entry, so it has to be written before the
    // import runs.
    TIniFile(TParametro::ArquivoIni())
        .writeString(QStringLiteral("IMPORTACAO_AGENDA"), QStringLiteral("Senha"), QStringLiteral("teste"));
    // With the clock on 2 March the appointment of 1 March is already past, which gives the total
    // of 1 expected below.
    DefineRelogioAgenda([] { return QDateTime(QDate(2026, 3, 2), QTime(8, 0)); });
    TdfmAgenda w;
    // Replaces the file choice, so no dialog waits for a user.
    w.escolheArquivo = [&] { return arquivo; };
    {
        // Answers No and records the texts shown. The block ends this object before the next one,
        // which answers Yes, is created.
        TRespostaAutomatica nao(mrNo);
        w.Importar();
        ASSERT_EQ(nao.textos.size(), 1);
        EXPECT_EQ(nao.textos[0], QStringLiteral("Conexão Realizada, iniciar importação ?"));
    }
    // Answering No after the connection was made must leave the calendar empty.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda")), 0);
    {
        TRespostaAutomatica sim(mrYes);
        w.Importar();
        // The question comes first and the result message second.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.textos[1], QStringLiteral("Importado com sucesso (Total : 1)"));
    }
    // The replaced clock outlives the window, so it is put back for the tests that follow.
    DefineRelogioAgenda({});
    EXPECT_EQ(agenda(10).left(14), QStringLiteral("09:15-10:00/2/"));
    EXPECT_TRUE(w.progresso->isHidden());
}
