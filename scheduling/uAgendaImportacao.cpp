/*
 * Moves appointments from a Firebird database into the agenda table in two separate stages.
 * LeCompromissosFirebird copies the source into plain rows over a temporary connection and closes
 * it before returning. ImportaCompromissos then empties the schedule and the animals, prepares the
 * breeds and handles row by row: it looks for the customer's address, finds or creates the animal
 * and inserts the appointment. The helpers in the unnamed namespace write on the caller's
 * connection, so their work falls under the savepoint of the current row.
 */
#include "scheduling/uAgendaImportacao.h"
#include "core/uRotinas.h"
#include "people/uDmPropriedade.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

// Reads fixed positions, so the hour needs two digits: " 14:30:00 " gives 14:30 with the seconds
// dropped, while "8:30" has four characters and gives 08:00.
QTime HoraImportada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() >= 5 && t[2] == QLatin1Char(':'))
    {
        bool okh = false, okm = false;
        const int h = t.left(2).toInt(&okh);
        const int m = t.mid(3, 2).toInt(&okm);
        if (okh && okm && h >= 0 && h <= 23 && m >= 0 && m <= 59)
            return QTime(h, m);
    }
    return QTime(8, 0);
}

QString SoDigitosDocumento(const QString &texto)
{
    return fRemoveChar(texto);
}

namespace
{
// Tries the tax number, or else the name, the street, and the district with the number, in that
// order, and stops at the first hit. Among several matches the lowest person id wins, then the
// lowest address id. An empty result means that the appointment is stored without customer or
// animal.
std::optional<std::pair<int, int>> achaCliente(TDBConnection &c, const TLinhaImportacao &l)
{
    const QString principal = QStringLiteral("pe.id_ti_tipo_endereco = 2001");
    auto primeira = [](const TDBResult &r) -> std::optional<std::pair<int, int>> {
        if (r.isEmpty())
            return std::nullopt;
        return std::pair{r.value(0, QStringLiteral("id_endereco")).toInt(),
                         r.value(0, QStringLiteral("id_pessoa")).toInt()};
    };
    const QString base = QStringLiteral(
        "SELECT pe.id AS id_endereco, p.id AS id_pessoa FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = "
        "p.id WHERE %1 AND %2 ORDER BY p.id, pe.id LIMIT 1");
    // A filled tax number decides alone: when nobody has it, the name and address searches are not
    // tried.
    if (!l.clienteCpf.trimmed().isEmpty())
        return primeira(c.exec(base.arg(principal, QStringLiteral("p.pes_cpf = :v")),
                               {{QStringLiteral("v"), SoDigitosDocumento(l.clienteCpf.trimmed())}}));
    if (auto r = primeira(c.exec(base.arg(principal, QStringLiteral("upper(p.pes_nome) = upper(:v)")),
                                 {{QStringLiteral("v"), l.clienteNome.trimmed()}})))
        return r;
    if (auto r = primeira(c.exec(base.arg(principal, QStringLiteral("upper(pe.pes_end_endereco) = upper(:v)")),
                                 {{QStringLiteral("v"), l.rua.trimmed()}})))
        return r;
    return primeira(c.exec(base.arg(principal, QStringLiteral("upper(pe.pes_end_bairro) = upper(:b) AND "
                                                              "pe.pes_end_numero = :n")),
                           {{QStringLiteral("b"), l.bairro.trimmed()}, {QStringLiteral("n"), l.numero.trimmed()}}));
}

// The animal of the line for the person: the first of that breed, or a new one.
int animalImportado(TDBConnection &c, const TLinhaImportacao &l, int pessoa, const QDateTime &agora)
{
    const TDBResult raca = c.exec(QStringLiteral("SELECT id, prop_descricao FROM propriedade WHERE "
                                                 "prop_descricao = :d ORDER BY id LIMIT 1"),
                                  {{QStringLiteral("d"), l.animalRaca}});
    const int idRaca = raca.isEmpty() ? 0 : raca.value(0, QStringLiteral("id")).toInt();
    const TDBResult existente =
        c.exec(QStringLiteral("SELECT id FROM pessoa_propriedade WHERE id_pessoa = :p AND id_propriedade "
                              "= :r ORDER BY id LIMIT 1"),
               {{QStringLiteral("p"), pessoa}, {QStringLiteral("r"), idRaca}});
    if (!existente.isEmpty())
        return existente.value(0, QStringLiteral("id")).toInt();
    const bool mesma = !raca.isEmpty() &&
                       raca.value(0, QStringLiteral("prop_descricao")).toString().trimmed() == l.animalRaca.trimmed();
    TAnimalImportado a;
    a.pessoa = pessoa;
    // A breed not found in propriedade is stored as 1; its text still survives in the note built
    // below.
    a.propriedade = mesma ? idRaca : 1;
    a.nome = l.animalNome.trimmed();
    a.data = agora.date();
    a.observacao = QStringLiteral("Porte : ") + l.animalPorte.trimmed() + QStringLiteral(" Raça : ") +
                   l.animalRaca.trimmed() + QStringLiteral(" Sexo : ") + l.animalSexo.trimmed();
    a.nascimento = l.animalNascimento;
    a.porte = l.animalPorte.trimmed();
    return GravaAnimalImportado(c, a);
}

// The breeds the import's rows name, for the people register to add when it has none.
QVector<TRacaImportada> racasImportadas(const QVector<TLinhaImportacao> &linhas)
{
    // Gives one entry for each row, repeated and empty breeds included; the flag is true when the
    // trimmed type is exactly GATO.
    QVector<TRacaImportada> racas;
    for (const auto &l : linhas)
        racas.append({l.animalRaca, l.animalTipo.trimmed() == QLatin1String("GATO")});
    return racas;
}

void gravaCompromissoImportado(TDBConnection &c, const TLinhaImportacao &l, int usuario, const QDateTime &inicio,
                               int endereco, int animal)
{
    // The end is the next full hour: 14:30 ends at 15:00 and 14:00 at 15:00 too.
    const QDateTime fim = inicio.addSecs(60 * (60 - inicio.time().minute()));
    c.exec(QStringLiteral("INSERT INTO agenda (id, age_resourceid, id_ti_agenda, age_start_age, age_finish, "
                          "age_state, age_location, age_messagem, age_options, age_reminderdate, id_usuario, "
                          "id_pessoa_atendimento, id_pessoa_endereco, id_pessoa_propriedade) VALUES (:id, "
                          "13001, 13001, :i, :f, :e, :loc, :msg, 2, :i, :u, 1, :end, :ani)"),
           {{QStringLiteral("id"), l.id},
            {QStringLiteral("i"), inicio},
            {QStringLiteral("f"), fim},
            {QStringLiteral("e"), l.executado.trimmed() == QLatin1String("T") ? 2 : 0},
            {QStringLiteral("loc"), l.descricao},
            {QStringLiteral("msg"), l.detalhe},
            {QStringLiteral("u"), IdOuNulo(usuario)},
            {QStringLiteral("end"), IdOuNulo(endereco)},
            {QStringLiteral("ani"), IdOuNulo(animal)}});
}
} // namespace

TResultadoImportacao ImportaCompromissos(TDBConnection &c, const QVector<TLinhaImportacao> &linhas, int usuario,
                                         const QDateTime &agora, const std::function<void(int)> &progresso)
{
    TResultadoImportacao res;
    TDBTransaction t(c);
    c.exec(QStringLiteral("DELETE FROM agenda"));
    ExcluiTodosAnimais(c);
    // Must come before the loop, because animalImportado looks the breeds up in propriedade.
    PreparaRacasImportacao(c, !linhas.isEmpty(), racasImportadas(linhas));
    // Highest source id among the rows that were kept. It feeds the sequence update after the
    // loop: 12345 asks for at least 12345 / 100 + 1 = 124.
    int maiorId = 0;
    for (const auto &l : linhas)
    {
        // PostgreSQL refuses further statements after an error until a rollback, so without a
        // savepoint for each row one bad row would stop the rest of the import.
        TDBSavepoint sp(c);
        try
        {
            QDateTime inicio(l.dia, HoraImportada(l.hora));
            // HoraImportada returns a valid time in every case, so an invalid start comes from the
            // day itself or from a local time skipped by daylight saving. The retry at 08:00 can
            // help only with the latter.
            if (!inicio.isValid())
                inicio = QDateTime(l.dia, QTime(8, 0));
            int endereco = 0, animal = 0;
            if (const auto cliente = achaCliente(c, l))
            {
                endereco = cliente->first;
                animal = animalImportado(c, l, cliente->second, agora);
            }
            gravaCompromissoImportado(c, l, usuario, inicio, endereco, animal);
            sp.release();
            // Counted after the release, so a row that fails on the way adds nothing to the total
            // or to the highest id.
            ++res.total;
            maiorId = std::max(maiorId, l.id);
        }
        catch (const EDatabaseError &)
        {
            // Also undoes an animal created for this row before the failure. Exceptions of other
            // types are not caught here and leave the function before the commit.
            sp.rollback();
            res.falhas << QString::number(l.id);
        }
        // The callback gets the count of imported rows, so after a failed row it receives the same
        // number again.
        if (progresso)
            progresso(res.total);
    }
    // The imported rows keep the source ids: the sequence moves past them so that new slots never collide.
    if (maiorId > 0)
        c.exec(QStringLiteral("SELECT setval('seq_agenda_id', greatest((SELECT last_value FROM seq_agenda_id), "
                              ":m / 100 + 1))"),
               {{QStringLiteral("m"), maiorId}});
    t.commit();
    return res;
}

bool DriverFirebirdDisponivel()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"));
}

QVector<TLinhaImportacao> LeCompromissosFirebird(const QString &arquivo, const QString &usuario, const QString &senha,
                                                 const QDate &desde)
{
    if (!DriverFirebirdDisponivel())
        throw EDatabaseError(QStringLiteral("O acesso a bancos Firebird (driver QIBASE) não está instalado."));
    // A fresh name for each read keeps addDatabase from replacing a connection already registered
    // under the same name.
    const QString nome = QStringLiteral("importacao_") + QUuid::createUuid().toString(QUuid::Id128);
    QVector<TLinhaImportacao> linhas;
    {
        // The inner block makes the handle and the query go out of scope before removeDatabase
        // below; Qt requires that no copy of the connection is still in use at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(arquivo);
        db.setUserName(usuario);
        db.setPassword(senha);
        db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_DIALECT=3"));
        if (!db.open())
        {
            // The text is copied before the handle is reset, since the error belongs to the
            // connection. The reset is needed because removeDatabase runs inside the block here.
            const QString erro = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            throw EDatabaseError(erro);
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT c.idcompromisso, c.descricao, c.detalhe, c.datafixa, c.horafixa, c.codtipocompr, c.idobjeto, "
            "c.codcfo, ac.executado, tc.descricao AS tipo_compromisso, o.numeroserie, o.modelo, o.codauxiliar, o.ano, "
            "o.data, tob.descricao AS tipo_objeto, f.nome, f.nomefantasia, f.cgccfo, f.rua, f.numero, f.bairro, "
            "f.complemento, f.telefone, f.cidade, tf.descricao AS tipo_cliente "
            "FROM gcompromisso c LEFT JOIN gagendacompromisso ac ON ac.idcompromisso = c.idcompromisso "
            "LEFT JOIN gtipocompromisso tc ON tc.codtipocompr = c.codtipocompr "
            "LEFT JOIN fobjetos o ON o.idobjeto = c.idobjeto LEFT JOIN ftipoobjeto tob ON tob.codtipo = o.codtipo "
            "LEFT JOIN fcfo f ON f.codcfo = c.codcfo LEFT JOIN ftipocfo tf ON tf.codtipocfo = f.codtipocfo "
            "WHERE c.datafixa >= :datafixa ORDER BY c.idcompromisso"));
        q.bindValue(QStringLiteral(":datafixa"), desde);
        if (!q.exec())
        {
            const QString erro = q.lastError().text();
            // Release order matters: the query lets go of its result, then the connection closes,
            // then the handle is dropped, and the name can be removed.
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            throw EDatabaseError(erro);
        }
        while (q.next())
        {
            // The left joins give NULL where an appointment has no object or customer. Those
            // values arrive as empty texts and invalid dates, and an empty clienteCpf sends
            // achaCliente on to the other searches.
            TLinhaImportacao l;
            l.id = q.value(QStringLiteral("idcompromisso")).toInt();
            l.descricao = q.value(QStringLiteral("descricao")).toString();
            l.detalhe = q.value(QStringLiteral("detalhe")).toString();
            l.dia = q.value(QStringLiteral("datafixa")).toDate();
            l.hora = q.value(QStringLiteral("horafixa")).toString();
            l.executado = q.value(QStringLiteral("executado")).toString();
            // The animal comes from a general object record: numeroserie supplies the name, modelo
            // the size, codauxiliar the breed and ano the sex.
            l.animalNome = q.value(QStringLiteral("numeroserie")).toString();
            l.animalPorte = q.value(QStringLiteral("modelo")).toString();
            l.animalRaca = q.value(QStringLiteral("codauxiliar")).toString();
            l.animalSexo = q.value(QStringLiteral("ano")).toString();
            l.animalNascimento = q.value(QStringLiteral("data")).toDate();
            l.animalTipo = q.value(QStringLiteral("tipo_objeto")).toString();
            l.clienteNome = q.value(QStringLiteral("nome")).toString();
            l.clienteCpf = q.value(QStringLiteral("cgccfo")).toString();
            l.rua = q.value(QStringLiteral("rua")).toString();
            l.numero = q.value(QStringLiteral("numero")).toString();
            l.bairro = q.value(QStringLiteral("bairro")).toString();
            linhas.push_back(l);
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return linhas;
}
