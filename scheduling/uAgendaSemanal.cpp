/*
 * Reads and changes the `agenda` rows behind a weekly board, where a slot's place is its start
 * plus a sequence within that start. The free functions turn ISO weeks and the fixed week into
 * dates; the day queries share one filter and order, so a position found through Slots matches the
 * rows Dia returns. Check-in, check-out and call marks live in `agenda_pet`, whose row is created
 * on first use. Adding a slot and changing its hour lock the table before they look at sequences.
 */
#include "scheduling/uAgendaSemanal.h"
#include "core/data/DBNovoId.h"

#include "scheduling/uAgendaRegras.h"

#include <QStringList>

namespace AgendaSemanal
{
int SemanasISO(int ano)
{
    // 28 December always lies in the last ISO week of its year.
    return QDate(ano, 12, 28).weekNumber();
}

QDate DataDaSemana(int ano, int semana, int dia)
{
    // 4 January always lies in ISO week 1.
    const QDate quatro(ano, 1, 4);
    // Steps back from 4 January to the Monday of its week, which may fall in the year before: 4
    // January 2026 is a Sunday (7), so 1 - 7 = -6 days gives 29 December 2025.
    const QDate segunda = quatro.addDays(1 - quatro.dayOfWeek());
    // Week 2, day 3 of 2026 is 29 December plus 7 + 2 days, 7 January. Nothing is range-checked:
    // week 53 of a 52-week year gives week 1 of the next.
    return segunda.addDays(7 * (semana - 1) + (dia - 1));
}

QDate DataFixa(int dia)
{
    return SegundaModelo().addDays(dia - 1);
}

QString NomeDia(int dia)
{
    static const char *const nomes[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                        "Sexta-Feira",   "Sábado",      "Domingo"};
    // The range is tested before the array is read, so 0 or 8 gives a null string. Weekday 1 sits
    // at index 0.
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(nomes[dia - 1]) : QString();
}

QString NomeDiaMaiusculo(int dia)
{
    static const char *const nomes[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                        "SEXTA-FEIRA",   "SÁBADO",      "DOMINGO"};
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(nomes[dia - 1]) : QString();
}

QString RotuloEstado(const QVariant &estado)
{
    // Null is kept apart from 0 here, because toInt alone would turn it into 0.
    return TextoEstado(estado.isNull() ? std::nullopt : std::optional<int>(estado.toInt()), TRotuloEstado::Quadro);
}
} // namespace AgendaSemanal

namespace
{
// Appended to each day query, which must therefore alias `agenda` as `a` and bind `:data`. The id
// breaks ties between equal start and sequence, so Ordena finds the same neighbour that the
// listing shows.
const QString kPorData = QStringLiteral(" WHERE cast(a.age_start_age as date) = :data "
                                        "ORDER BY a.age_start_age, a.age_sequencia, a.id");

} // namespace

TDBResult TAgendaSemanal::Dia(const QDate &data)
{
    return fConn->exec(QStringLiteral("SELECT a.*, cast(a.age_start_age as time) AS hora FROM agenda a") + kPorData,
                       {{QStringLiteral("data"), data}});
}

TDBResult TAgendaSemanal::DiaDetalhe(const QDate &data)
{
    // Products and groups come from aggregate subqueries, since joining them would repeat the slot
    // for each linked item. Groups shrink to first letters in name order: Tosa and Banho give
    // "BT". The left joins keep slots that have no animal, user, address or `agenda_pet` row.
    return fConn->exec(
        QStringLiteral(
            "SELECT a.id, a.id_usuario, a.id_pessoa_atendimento, a.id_pessoa_endereco, a.id_pessoa_propriedade, "
            "upper(pp.pes_pro_nome) AS animal, pp.pes_pro_observacao AS animal_obs, u.usr_nome AS usuario, "
            "upper(p.pes_nome) AS proprietario, a.age_caption, a.age_messagem, a.age_start_age, "
            "cast(a.age_start_age as date) AS data, cast(a.age_start_age as time) AS hora, a.age_finish, "
            "a.age_state, cast(a.age_start_age as time) AS hora_inicio, %1 AS situacao, "
            "(SELECT string_agg(DISTINCT pr.pro_descricao, ',') FROM agenda_produto ap "
            "JOIN produto pr ON pr.id = ap.id_produto WHERE ap.id_agenda = a.id) AS produtos, "
            "(SELECT string_agg(left(g.gru_pro_descricao, 1), '' ORDER BY g.gru_pro_descricao) "
            "FROM agenda_grupo_produto ag JOIN grupo_produto g ON g.id = ag.id_grupo_produto "
            "WHERE ag.id_agenda = a.id) AS grupos, "
            "pet.id AS id_agenda_pet, pet.age_pet_checkin_data_hora, "
            "cast(pet.age_pet_checkin_data_hora as time) AS hora_checkin, pet.age_pet_tosa, "
            "pet.age_pet_tosa_realizada, pet.age_pet_secagem, pet.age_pet_secagem_realizada, pet.age_pet_banho, "
            "pet.age_pet_banho_realizado, pet.age_pet_ligacao_realizada, pet.age_pet_identificacao_de_retirada, "
            "pet.age_pet_hora_entrega, pet.age_pet_observacao_veterinario, pet.age_pet_pertences, "
            "pet.age_pet_checkout_data_hora, cast(pet.age_pet_checkout_data_hora as time) AS hora_checkout, "
            "a.age_buscar, a.age_sequencia, a.age_prioridade "
            "FROM agenda a LEFT JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade "
            "LEFT JOIN usuario u ON u.id = a.id_usuario "
            "LEFT JOIN pessoa_endereco pe ON pe.id = a.id_pessoa_endereco "
            "LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
            "LEFT JOIN agenda_pet pet ON pet.id_agenda = a.id")
                .arg(CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Quadro)) +
            kPorData,
        {{QStringLiteral("data"), data}});
}

QVector<TSlotSemanal> TAgendaSemanal::Slots(const QDate &data)
{
    const TDBResult r = fConn->exec(
        QStringLiteral("SELECT a.id, a.age_start_age, coalesce(a.age_sequencia, 0) AS age_sequencia FROM agenda a") +
            kPorData,
        {{QStringLiteral("data"), data}});
    QVector<TSlotSemanal> s;
    for (int i = 0; i < r.rows.size(); ++i)
        s.push_back({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("age_start_age")).toDateTime(),
                     r.value(i, QStringLiteral("age_sequencia")).toInt()});
    return s;
}

int TAgendaSemanal::NovoHorarioVazio(const QDate &dia, const std::optional<QDateTime> &inicioAtual)
{
    // A valid current start wins over `dia`, whose date is then not used.
    const QDateTime inicio = inicioAtual && inicioAtual->isValid() ? *inicioAtual : QDateTime(dia, QTime(7, 0));
    TDBTransaction t(*fConn);
    // Two workstations adding at one start would read the same highest sequence.
    fConn->exec(QStringLiteral("LOCK TABLE agenda IN SHARE ROW EXCLUSIVE MODE"));
    const int id = NovoId(*fConn, QStringLiteral("agenda"));
    // Start and finish are bound to the same value, so a new slot has no length. ProximaSequencia
    // runs while the parameters are built, after the lock; called earlier, it could give two
    // stations the same number.
    fConn->exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, id_usuario, age_start_age, age_finish, "
                               "age_state, age_eventtype, age_buscar, age_prioridade, age_sequencia) "
                               "VALUES (:id, 13002, :u, :i, :i, :aberto, 0, false, 0, :s)"),
                {{QStringLiteral("id"), id},
                 P("aberto", EstadoAgenda::Aberto),
                 {QStringLiteral("u"), IdOuNulo(fUsuario)},
                 {QStringLiteral("i"), inicio},
                 {QStringLiteral("s"), ProximaSequencia(*fConn, inicio)}});
    t.commit();
    return id;
}

void TAgendaSemanal::ApagaHorario(int id)
{
    fConn->exec(QStringLiteral("DELETE FROM agenda WHERE id = :id"), {{QStringLiteral("id"), id}});
}

// Adds the slot's `agenda_pet` row unless there is one. The mark methods call it before their
// UPDATE, which would otherwise match no row and lose the mark without an error. It opens no
// transaction and relies on the caller's.
void TAgendaSemanal::garantePet(int id)
{
    fConn->exec(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda) SELECT :novo, :id WHERE NOT EXISTS (SELECT 1 "
                               "FROM agenda_pet WHERE id_agenda = :id)"),
                {{QStringLiteral("id"), id}, P("novo", NovoId(*fConn, QStringLiteral("agenda_pet")))});
}

void TAgendaSemanal::MarcaCheckin(int id, const std::optional<QTime> &hora)
{
    TDBTransaction t(*fConn);
    garantePet(id);
    // The date comes from the slot, not from today: a slot on 5 March marked 14:20 stores 5 March
    // 14:20. A null time makes the whole sum null in SQL, which clears the mark.
    fConn->exec(QStringLiteral("UPDATE agenda_pet SET age_pet_checkin_data_hora = "
                               "(SELECT cast(age_start_age as date) FROM agenda WHERE id = :id) + cast(:h as time) "
                               "WHERE id_agenda = :id"),
                {{QStringLiteral("id"), id}, {QStringLiteral("h"), hora ? QVariant(*hora) : QVariant()}});
    t.commit();
}

void TAgendaSemanal::MarcaCheckout(int id, const std::optional<QTime> &hora)
{
    TDBTransaction t(*fConn);
    // Has to be read before garantePet, after which a row exists in either case. It tests the row,
    // not the check-in time: a row first created by Ligou counts, and its empty check-in is left
    // alone.
    const bool tinha =
        !fConn->exec(QStringLiteral("SELECT 1 FROM agenda_pet WHERE id_agenda = :id"), {{QStringLiteral("id"), id}})
             .isEmpty();
    garantePet(id);
    const QString momento =
        QStringLiteral("(SELECT cast(age_start_age as date) FROM agenda WHERE id = :id) + cast(:h as time)");
    // Without a check-in row the check-out stands for both.
    fConn->exec(
        tinha
            ? QStringLiteral("UPDATE agenda_pet SET age_pet_checkout_data_hora = %1 WHERE id_agenda = :id").arg(momento)
            : QStringLiteral("UPDATE agenda_pet SET age_pet_checkout_data_hora = %1, "
                             "age_pet_checkin_data_hora = %1 WHERE id_agenda = :id")
                  .arg(momento),
        {{QStringLiteral("id"), id}, {QStringLiteral("h"), hora ? QVariant(*hora) : QVariant()}});
    t.commit();
}

void TAgendaSemanal::Ligou(int id)
{
    TDBTransaction t(*fConn);
    const bool tinha =
        !fConn->exec(QStringLiteral("SELECT 1 FROM agenda_pet WHERE id_agenda = :id"), {{QStringLiteral("id"), id}})
             .isEmpty();
    garantePet(id);
    // Flips the mark, with null read as not called. A row created just above is set to true
    // outright, whatever default the column has.
    fConn->exec(tinha ? QStringLiteral("UPDATE agenda_pet SET age_pet_ligacao_realizada = "
                                       "NOT coalesce(age_pet_ligacao_realizada, false) WHERE id_agenda = :id")
                      : QStringLiteral("UPDATE agenda_pet SET age_pet_ligacao_realizada = true WHERE id_agenda = :id"),
                {{QStringLiteral("id"), id}});
    t.commit();
}

void TAgendaSemanal::Pronto(int id)
{
    // A null state makes the comparison null, so CASE falls to ELSE and the slot becomes executed.
    // Other states are overwritten and not remembered: a reserved slot toggled twice ends as null.
    fConn->exec(QStringLiteral("UPDATE agenda SET age_state = CASE WHEN age_state = :executado THEN NULL ELSE "
                               ":executado END WHERE id = :id"),
                {P("id", id), P("executado", EstadoAgenda::Executado)});
}

void TAgendaSemanal::Prioridade(int id)
{
    // Null counts as 0, and a value other than 1 becomes 1.
    fConn->exec(QStringLiteral("UPDATE agenda SET age_prioridade = CASE WHEN coalesce(age_prioridade, 0) = 1 "
                               "THEN 0 ELSE 1 END WHERE id = :id"),
                {{QStringLiteral("id"), id}});
}

void TAgendaSemanal::MudaHora(int id, const QTime &hora)
{
    TDBTransaction t(*fConn);
    // Taken before the test for a free sequence 1, so that no other writer fills the target start
    // between the test and the updates.
    fConn->exec(QStringLiteral("LOCK TABLE agenda IN SHARE ROW EXCLUSIVE MODE"));
    const TDBResult r = fConn->exec(QStringLiteral("SELECT cast(age_start_age as date) + cast(:h as time) AS "
                                                   "inicio FROM agenda WHERE id = :id"),
                                    {{QStringLiteral("id"), id}, {QStringLiteral("h"), hora}});
    if (r.isEmpty())
        return;
    const QDateTime alvo = r.value(0, QStringLiteral("inicio")).toDateTime();
    const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("t"), alvo}};
    // Shifts only when sequence 1 is taken at the target: slots 1 and 2 at 09:00 become 2 and 3,
    // and the moved slot takes 1. Leaving out `:id` matters when the slot is already at that
    // start, as it must not be pushed along with the others.
    if (!fConn
             ->exec(QStringLiteral("SELECT 1 FROM agenda WHERE age_start_age = :t AND age_sequencia = 1 "
                                   "AND id <> :id"),
                    p)
             .isEmpty())
        fConn->exec(QStringLiteral("UPDATE agenda SET age_sequencia = age_sequencia + 1 "
                                   "WHERE age_start_age = :t AND age_sequencia >= 1 AND id <> :id"),
                    p);
    fConn->exec(QStringLiteral("UPDATE agenda SET age_start_age = :t, age_sequencia = 1 WHERE id = :id"), p);
    t.commit();
}

// Finds the slot in the day's order and takes the next or previous row as neighbour. With equal
// starts the sequences change places. With different starts a calendar week swaps the two slots,
// while the fixed week moves only this one: half an hour later going down, to the end of the
// neighbour's start going up.
bool TAgendaSemanal::Ordena(int id, bool descer, bool fixa)
{
    TDBTransaction t(*fConn);
    const TDBResult r =
        fConn->exec(QStringLiteral("SELECT cast(age_start_age as date) AS dia FROM agenda WHERE id = :id"),
                    {{QStringLiteral("id"), id}});
    if (r.isEmpty())
        return false;
    const QVector<TSlotSemanal> dia = Slots(r.value(0, QStringLiteral("dia")).toDate());
    int i = 0;
    while (i < dia.size() && dia[i].id != id)
        ++i;
    const int j = descer ? i + 1 : i - 1;
    // Tested before indexing: the first slot cannot go up (j = -1) nor the last go down, in the
    // fixed week too.
    if (i >= dia.size() || j < 0 || j >= dia.size())
        return false;
    // These refer to the list read earlier, so they still hold the old places after the first
    // update below.
    const TSlotSemanal &s = dia[i];
    const TSlotSemanal &n = dia[j];
    auto poe = [this](int slot, const QDateTime &inicio, int seq) {
        fConn->exec(QStringLiteral("UPDATE agenda SET age_start_age = :i, age_sequencia = :s WHERE id = :id"),
                    {{QStringLiteral("id"), slot}, {QStringLiteral("i"), inicio}, {QStringLiteral("s"), seq}});
    };
    if (s.inicio == n.inicio)
    {
        // Going down from 2 past a neighbour at 3 writes 3, then 2. Stepping by one, rather than
        // taking the neighbour's number, also separates two slots that had the same sequence.
        poe(s.id, s.inicio, descer ? s.sequencia + 1 : s.sequencia - 1);
        poe(n.id, n.inicio, s.sequencia);
    }
    else if (!fixa)
    {
        poe(s.id, n.inicio, n.sequencia);
        poe(n.id, s.inicio, s.sequencia);
    }
    else if (descer)
    {
        // The step is 30 minutes whatever the neighbour's start. From 23:30 the target would be
        // 00:00 of the next day, so hour 0 is refused before any write.
        const QDateTime alvo = s.inicio.addSecs(30 * 60);
        if (alvo.time().hour() == 0)
            return false;
        // Frees sequence 1 at the target start for the moved slot: 1 and 2 become 2 and 3.
        fConn->exec(QStringLiteral("UPDATE agenda SET age_sequencia = age_sequencia + 1 WHERE age_start_age = :t"),
                    {{QStringLiteral("t"), alvo}});
        poe(s.id, alvo, 1);
    }
    else
        poe(s.id, n.inicio, ProximaSequencia(*fConn, n.inicio));
    t.commit();
    return true;
}

void TAgendaSemanal::GravaDados(int id, int animal, bool buscar, const QString &texto, const QString &obs, int endereco)
{
    fConn->exec(QStringLiteral("UPDATE agenda SET id_pessoa_propriedade = :a, age_buscar = :b, age_caption = :c, "
                               "age_messagem = :m, id_pessoa_endereco = :e WHERE id = :id"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("a"), IdOuNulo(animal)},
                 {QStringLiteral("b"), buscar},
                 {QStringLiteral("c"), texto},
                 {QStringLiteral("m"), obs},
                 {QStringLiteral("e"), IdOuNulo(endereco)}});
}

std::optional<TDadosSlot> TAgendaSemanal::LeDados(int id)
{
    // The left join keeps a slot without an address in the result, with `pessoa` then 0; only a
    // missing slot gives nullopt.
    const TDBResult r = fConn->exec(
        QStringLiteral("SELECT a.age_caption, a.id_pessoa_propriedade, a.id_pessoa_endereco, pe.id_pessoa, "
                       "a.age_buscar, a.age_messagem, a.age_start_age FROM agenda a LEFT JOIN pessoa_endereco "
                       "pe ON pe.id = a.id_pessoa_endereco WHERE a.id = :id"),
        {P("id", id)});
    if (r.isEmpty())
        return std::nullopt;
    TDadosSlot d;
    d.texto = r.text(0, "age_caption");
    d.animal = r.integer(0, "id_pessoa_propriedade");
    d.endereco = r.integer(0, "id_pessoa_endereco");
    d.pessoa = r.integer(0, "id_pessoa");
    d.buscar = r.boolean(0, "age_buscar");
    d.obs = r.text(0, "age_messagem");
    d.inicio = r.value(0, "age_start_age").toDateTime();
    return d;
}

QString TAgendaSemanal::NomePessoa(int pessoa)
{
    const TDBResult r = fConn->exec(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = :p"), {P("p", pessoa)});
    return r.isEmpty() ? QString() : r.text(0, "pes_nome");
}

void TAgendaSemanal::CopiaFixaParaSemana(int ano, int semana, const std::function<void()> &apagada)
{
    // One transaction: a copy that fails halfway must not leave the week emptied.
    TDBTransaction t(*fConn);
    // The child deletes find their slots through `agenda`, so the slots themselves have to go
    // last.
    for (int d = 1; d <= 7; ++d)
    {
        const QDate data = AgendaSemanal::DataDaSemana(ano, semana, d);
        const TDBParams p{{QStringLiteral("d"), data}};
        const QString dia = QStringLiteral("(SELECT id FROM agenda WHERE cast(age_start_age as date) = :d)");
        fConn->exec(QStringLiteral("DELETE FROM agenda_grupo_produto WHERE id_agenda IN ") + dia, p);
        fConn->exec(QStringLiteral("DELETE FROM agenda_produto WHERE id_agenda IN ") + dia, p);
        fConn->exec(QStringLiteral("DELETE FROM agenda_pet WHERE id_agenda IN ") + dia, p);
        fConn->exec(QStringLiteral("DELETE FROM agenda WHERE cast(age_start_age as date) = :d"), p);
    }
    // Runs inside the open transaction: an exception thrown here skips the commit, and the
    // deletions do not stand.
    if (apagada)
        apagada();
    for (int d = 1; d <= 7; ++d)
    {
        const QDate data = AgendaSemanal::DataDaSemana(ano, semana, d);
        const TDBResult modelo = Dia(AgendaSemanal::DataFixa(d));
        for (int i = 0; i < modelo.rows.size(); ++i)
        {
            // Only the time comes from the template: Tuesday 2 January 2001 at 10:30, copied to
            // week 2 of 2026, becomes 6 January 2026 at 10:30.
            const QDateTime inicio(data, modelo.value(i, QStringLiteral("age_start_age")).toDateTime().time());
            const int id = NovoId(*fConn, QStringLiteral("agenda"));
            // The sequence can be copied unchanged because the day was emptied above. State,
            // priority and finish are set anew, and the template's products, groups and
            // `agenda_pet` rows are not copied.
            fConn->exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, id_usuario, age_caption, age_start_age, "
                                       "age_finish, age_buscar, age_sequencia, id_pessoa_propriedade, "
                                       "id_pessoa_endereco, age_messagem, age_state, age_eventtype, age_prioridade) "
                                       "VALUES (:id, 13002, :u, :c, :i, :i, :b, :s, :a, :e, :m, :aberto, 0, 0)"),
                        {{QStringLiteral("id"), id},
                         P("aberto", EstadoAgenda::Aberto),
                         {QStringLiteral("u"), IdOuNulo(fUsuario)},
                         {QStringLiteral("c"), modelo.value(i, QStringLiteral("age_caption"))},
                         {QStringLiteral("i"), inicio},
                         {QStringLiteral("b"), modelo.value(i, QStringLiteral("age_buscar"))},
                         {QStringLiteral("s"), modelo.value(i, QStringLiteral("age_sequencia"))},
                         {QStringLiteral("a"), modelo.value(i, QStringLiteral("id_pessoa_propriedade"))},
                         {QStringLiteral("e"), modelo.value(i, QStringLiteral("id_pessoa_endereco"))},
                         {QStringLiteral("m"), modelo.value(i, QStringLiteral("age_messagem"))}});
        }
    }
    t.commit();
}
