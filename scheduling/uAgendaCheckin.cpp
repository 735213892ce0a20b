/*
 * Lists agenda slots for the reception desk and changes them in PostgreSQL. The list functions
 * share one column set and differ in their filter and order, so a window can show any of them in
 * the same grid. The two Recusa functions judge ticked rows without touching the database, and are
 * meant to run before the matching write. The writes keep no state between calls: each rereads or
 * retests the slot inside its own transaction, because the list on screen may be stale. A return
 * before commit has changed nothing.
 */
#include "scheduling/uAgendaCheckin.h"

#include "scheduling/uAgendaRegras.h"
#include "core/data/DBNovoId.h"

namespace
{
// The shared SELECT yields one row per slot. Products, groups and the document come from scalar
// subqueries and agenda_pet is cut to its lowest id per slot, since joining those tables directly
// would repeat a slot once per product or group. The left joins keep slots without animal, address
// or user. %1 takes the state label expression, and the trailing space is needed because callers
// append their WHERE directly.
const QString kColunas = QStringLiteral(
    "SELECT false AS marca, a.id, a.id_usuario, a.id_pessoa_atendimento, a.id_pessoa_endereco, "
    "a.id_pessoa_propriedade, a.age_caption, a.age_messagem, a.age_start_age, cast(a.age_start_age as date) AS "
    "data_inicio, "
    "cast(a.age_start_age as time) AS hora_inicio, cast(a.age_finish as date) AS data_fim, "
    "cast(a.age_finish as time) AS hora_fim, a.age_state, a.age_sequencia, a.age_prioridade, pp.pes_pro_nome, "
    "pp.pes_pro_observacao, p.pes_nome, u.usr_nome, %1 AS situacao, "
    "CASE extract(dow from a.age_start_age) WHEN 0 THEN 'Domingo' WHEN 1 THEN 'Segunda-Feira' WHEN 2 THEN "
    "'Terça-Feira' WHEN 3 THEN 'Quarta-Feira' WHEN 4 THEN 'Quinta-Feira' WHEN 5 THEN 'Sexta-Feira' WHEN 6 "
    "THEN 'Sábado' ELSE 'Não Faz Parte da Semana' END AS dia_semana, "
    "(SELECT string_agg(DISTINCT pr.pro_descricao, ',') FROM agenda_produto ap JOIN produto pr ON pr.id = "
    "ap.id_produto WHERE ap.id_agenda = a.id) AS produtos, "
    "(SELECT min(ap.id_documento) FROM agenda_produto ap WHERE ap.id_agenda = a.id) AS id_documento, "
    "(SELECT string_agg(g.gru_pro_descricao, ', ' ORDER BY g.gru_pro_descricao) FROM agenda_grupo_produto ag "
    "JOIN grupo_produto g ON g.id = ag.id_grupo_produto WHERE ag.id_agenda = a.id) AS grupos, "
    "pet.id AS id_agenda_pet, pet.age_pet_observacao_veterinario, pet.age_pet_pertences, pet.age_pet_hora_entrega, "
    "pet.age_pet_tosa, pet.age_pet_secagem, pet.age_pet_banho "
    "FROM agenda a LEFT JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade "
    "LEFT JOIN pessoa_endereco pe ON pe.id = a.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
    "LEFT JOIN usuario u ON u.id = a.id_usuario "
    "LEFT JOIN (SELECT DISTINCT ON (id_agenda) * FROM agenda_pet ORDER BY id_agenda, id) pet ON pet.id_agenda = a.id ");
// NULLS LAST is needed because PostgreSQL puts nulls first in a descending sort, which would lift
// slots without priority above the urgent ones. The cast compares time of day only, and the
// closing id keeps the order stable between refreshes.
const QString kOrdem = QStringLiteral(" ORDER BY a.age_prioridade DESC NULLS LAST, cast(a.age_start_age as time), "
                                      "a.age_sequencia, grupos, produtos, a.id");
} // namespace

// The filter names :aberto and :reservado but only the day is bound here; the state values come
// from ParametrosEstadoAgenda. A null state counts as open through coalesce.
TDBResult ListaCheckin(TDBConnection &c, const QDate &dia)
{
    return c.exec(kColunas.arg(CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Calendario)) +
                      QStringLiteral("WHERE coalesce(a.age_state, :aberto) IN (:aberto, :reservado) AND "
                                     "cast(a.age_start_age as date) = :d AND a.id_usuario IS NOT NULL") +
                      kOrdem,
                  TDBParams{P("d", dia)} + ParametrosEstadoAgenda());
}

// These are the slots that DesfazCheckin can undo, as both test for the same state. With no date
// filter, kOrdem mixes days: 08:00 of one day comes before 09:00 of an earlier one when priorities
// are equal.
TDBResult ListaRecentes(TDBConnection &c)
{
    return c.exec(kColunas.arg(CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Calendario)) +
                      QStringLiteral("WHERE a.age_state = :em_execucao AND a.id_pessoa_propriedade IS NOT NULL") +
                      kOrdem,
                  {P("em_execucao", EstadoAgenda::EmExecucao)});
}

TDBResult AnimaisDaPessoa(TDBConnection &c, int pessoa)
{
    return c.exec(
        QStringLiteral("SELECT id, pes_pro_nome FROM pessoa_propriedade WHERE id_pessoa = :p ORDER BY pes_pro_nome"),
        {P("p", pessoa)});
}

// The id chosen here is what RealizaCheckin expects in idServico. A null ser_age_individual leaves
// the service out.
TDBResult ServicosIndividuais(TDBConnection &c)
{
    return c.exec(QStringLiteral(
        "SELECT id, ser_age_descricao FROM servico_agenda WHERE ser_age_individual ORDER BY ser_age_descricao"));
}

// The order of the tests matters: the first two leave exactly one element, so reading index 0
// below is valid.
QString RecusaCheckin(const QVector<QVariant> &documentosMarcados)
{
    if (documentosMarcados.isEmpty())
        return QStringLiteral("Não foi selecionado nenhum horário para check-in!!");
    if (documentosMarcados.size() > 1)
        return QStringLiteral("O check-in deve ser realizado em um animal por vez!");
    // The list's id_documento is the lowest document among the slot's products, so it is null when
    // there are no products or none of them carries a document.
    if (documentosMarcados[0].isNull())
        return QStringLiteral("Não é permitido fazer checkin deste horário, apenas horários vinculados a uma venda "
                              "podem ser feitos check-in.");
    return QString();
}

// Midnight counts as not filled in, like null or an unreadable time.
QTime HoraEntregaProposta(const QVariant &horaAtual, const QDateTime &agora)
{
    const QTime h = horaAtual.toTime();
    if (!horaAtual.isNull() && h.isValid() && h != QTime(0, 0))
        return h;
    // Only the time of day is kept: at 14:30 the proposal is 16:30, and at 23:00 it is 01:00 with
    // no sign of the next day.
    return agora.addSecs(120 * 60).time();
}

// Reads the service, claims the slot, then writes the animal row, in one transaction, so a failure
// in the last step also gives the slot back. Only an open or null state can be claimed; a reserved
// slot, though listed, returns false just like one already checked in.
bool RealizaCheckin(TDBConnection &c, const TDadosCheckin &d)
{
    TDBTransaction t(c);
    const TDBResult s = c.exec(QStringLiteral("SELECT coalesce(ser_age_tosa, false) AS tosa, coalesce(ser_age_banho, "
                                              "false) AS banho FROM servico_agenda WHERE id = :s"),
                               {{QStringLiteral("s"), d.idServico}});
    // Thrown before the first write, since without the service there are no clipping and bath
    // flags to store.
    if (s.isEmpty())
        throw EDatabaseError(QStringLiteral("Serviço %1 não encontrado.").arg(d.idServico));
    const bool tosa = s.value(0, QStringLiteral("tosa")).toBool(), banho = s.value(0, QStringLiteral("banho")).toBool();
    // Two desks may receive the same animal: the slot changes only while still open, under its row lock.
    if (c.exec(QStringLiteral("UPDATE agenda SET age_state = :em_execucao, age_messagem = :m WHERE id = :id AND "
                              "coalesce(age_state, :aberto) = :aberto RETURNING id"),
               {P("id", d.idAgenda), P("m", d.observacao), P("em_execucao", EstadoAgenda::EmExecucao),
                P("aberto", EstadoAgenda::Aberto)})
            .isEmpty())
        return false;
    // One parameter set serves both the UPDATE and the INSERT below, so the two paths store the
    // same values.
    const TDBParams p{{QStringLiteral("id"), d.idAgenda},   {QStringLiteral("vet"), d.observacaoVeterinario},
                      {QStringLiteral("per"), d.pertences}, {QStringLiteral("ent"), d.horaEntrega},
                      {QStringLiteral("tosa"), tosa},       {QStringLiteral("banho"), banho},
                      {QStringLiteral("agora"), d.agora}};
    // Updating first tells by the row count whether the slot already has an animal row. The agenda
    // row claimed above stays locked until commit, so a second check-in of this slot cannot slip
    // in between this test and the INSERT.
    const TDBResult r = c.exec(QStringLiteral("UPDATE agenda_pet SET age_pet_observacao_veterinario = :vet, "
                                              "age_pet_pertences = :per, age_pet_hora_entrega = :ent, "
                                              "age_pet_tosa = :tosa, age_pet_secagem = :tosa, age_pet_banho = :banho, "
                                              "age_pet_checkin_data_hora = :agora WHERE id_agenda = :id"),
                               p);
    // A first check-in matches 0 rows and inserts; only then is a new id drawn. The parameters are
    // copied because p is const and lacks :novo.
    if (r.rowsAffected == 0)
        c.exec(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda, age_pet_observacao_veterinario, "
                              "age_pet_pertences, age_pet_hora_entrega, age_pet_tosa, age_pet_secagem, age_pet_banho, "
                              "age_pet_checkin_data_hora) VALUES (:novo, :id, :vet, :per, :ent, :tosa, :tosa, :banho, "
                              ":agora)"),
               TDBParams(p) << P("novo", NovoId(c, QStringLiteral("agenda_pet"))));
    t.commit();
    return true;
}

// One transaction covers the whole list, so an error on the third id also restores the first two.
// A repeated id counts once: for {5, 5, 7} with 5 and 7 in execution, the second 5 is already open
// and is skipped, giving 2.
int DesfazCheckin(TDBConnection &c, const QVector<int> &ids)
{
    TDBTransaction t(c);
    int n = 0;
    for (int id : ids)
    {
        // A slot marked ready or undone meanwhile keeps its follow-up data.
        if (c.exec(QStringLiteral("UPDATE agenda SET age_state = :aberto WHERE id = :id AND age_state = "
                                  ":em_execucao RETURNING id"),
                   {P("id", id), P("aberto", EstadoAgenda::Aberto), P("em_execucao", EstadoAgenda::EmExecucao)})
                .isEmpty())
            continue;
        // Runs only after the state change has matched, which also holds the slot's row lock. It
        // removes the delivery time, belongings and vet notes entered at check-in.
        c.exec(QStringLiteral("DELETE FROM agenda_pet WHERE id_agenda = :id"), {{QStringLiteral("id"), id}});
        ++n;
    }
    t.commit();
    return n;
}

// The list sorts priority descending, so a larger number moves the slot up. An id that no longer
// exists changes nothing and raises no error.
void GravaPrioridade(TDBConnection &c, int id, int prioridade)
{
    TDBTransaction t(c);
    c.exec(QStringLiteral("UPDATE agenda SET age_prioridade = :p WHERE id = :id"),
           {{QStringLiteral("id"), id}, {QStringLiteral("p"), prioridade}});
    t.commit();
}

// age_messagem is the same column that RealizaCheckin fills with its observacao, so whichever runs
// last wins.
void GravaObservacao(TDBConnection &c, int id, const QString &observacao, const QString &detalhe)
{
    TDBTransaction t(c);
    c.exec(QStringLiteral("UPDATE agenda SET age_messagem = :m, age_caption = :c WHERE id = :id"),
           {{QStringLiteral("id"), id}, {QStringLiteral("m"), observacao}, {QStringLiteral("c"), detalhe}});
    t.commit();
}

void AlteraHoraCheckin(TDBConnection &c, int id, const QTime &hora, const QTime &fim, int sequencia)
{
    TDBTransaction t(c);
    // The database combines the stored days with the new times: a slot of 10 May, 09:00 to 09:30,
    // given 14:00 and 14:30 stays on 10 May. A slot without an end takes its start's day for it.
    // FOR UPDATE holds the row so its day cannot change before the write.
    const TDBResult r = c.exec(QStringLiteral("SELECT cast(age_start_age as date) + cast(:h as time) AS inicio, "
                                              "cast(coalesce(age_finish, age_start_age) as date) + cast(:f as time) "
                                              "AS fim FROM agenda WHERE id = :id FOR UPDATE"),
                               {{QStringLiteral("id"), id}, {QStringLiteral("h"), hora}, {QStringLiteral("f"), fim}});
    if (r.isEmpty())
        return;
    const TDBParams p{{QStringLiteral("id"), id},
                      {QStringLiteral("t"), r.value(0, QStringLiteral("inicio"))},
                      {QStringLiteral("s"), sequencia},
                      {QStringLiteral("fim"), r.value(0, QStringLiteral("fim"))}};
    // Lanes are pushed only when another slot holds the wanted one at exactly that start. With
    // lanes 1, 2 and 4 taken, asking for 1 turns them into 2, 3 and 5, while asking for 3 moves
    // none. Excluding the slot itself lets it be saved again in its own lane without pushing the
    // others.
    if (!c.exec(QStringLiteral("SELECT 1 FROM agenda WHERE age_start_age = :t AND age_sequencia = :s AND id <> :id"), p)
             .isEmpty())
        c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = age_sequencia + 1 WHERE age_start_age = :t AND "
                              "age_sequencia >= :s AND id <> :id"),
               p);
    c.exec(QStringLiteral("UPDATE agenda SET age_start_age = :t, age_sequencia = :s, age_finish = :fim WHERE id = :id"),
           p);
    t.commit();
}

void MoveSequenciaCheckin(TDBConnection &c, int id, bool subir)
{
    TDBTransaction t(c);
    // A slot that never got a lane is read as lane 0. The lock keeps the lane read here valid
    // until the trade below is written.
    const TDBResult r = c.exec(QStringLiteral("SELECT age_start_age, coalesce(age_sequencia, 0) AS age_sequencia FROM "
                                              "agenda WHERE id = :id FOR UPDATE"),
                               {{QStringLiteral("id"), id}});
    if (r.isEmpty())
        return;
    const int s = r.value(0, QStringLiteral("age_sequencia")).toInt();
    // Lane 0 is the top, so lanes never go negative by this path; moving down has no upper limit.
    if (subir && s == 0)
        return;
    const int alvo = subir ? s - 1 : s + 1;
    const TDBParams p{{QStringLiteral("id"), id},
                      {QStringLiteral("i"), r.value(0, QStringLiteral("age_start_age"))},
                      {QStringLiteral("s"), s},
                      {QStringLiteral("alvo"), alvo}};
    // The neighbour takes the lane being left. Raising a slot from lane 2 gives alvo 1: the slot
    // found in lane 1 goes to 2, then this one goes to 1. If several share the lane, only the
    // lowest id is traded; if none is there, the slot moves alone.
    c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = :s WHERE id = (SELECT id FROM agenda WHERE "
                          "age_start_age = :i AND age_sequencia = :alvo AND id <> :id ORDER BY age_start_age, "
                          "age_sequencia, id LIMIT 1)"),
           p);
    c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = :alvo WHERE id = :id"), p);
    t.commit();
}

// One sum covers both limits: nothing ticked gives 0, one free slot gives 1 and passes, two free
// slots give 2 and are refused. An open slot that already has an animal weighs 2, so it is refused
// even alone.
QString RecusaPuxar(const QVector<std::pair<QVariant, QVariant>> &estadoEAnimal)
{
    int peso = 0;
    // The whole && expression is the condition of the ?:, and a null state counts as 0, open.
    for (const auto &[estado, animal] : estadoEAnimal)
        peso += (estado.isNull() || estado.toInt() == 0) && !animal.isNull() ? 2 : 1;
    if (peso == 0)
        return QStringLiteral("Não foi selecionado nenhum registro para Puxar um Novo Horário!");
    if (peso >= 2)
        return QStringLiteral(
            "É permitido selecionar apenas um horário por vez para esse procedimento e apenas horários livres!");
    return QString();
}

// Sorts by the full start rather than with kOrdem, because the rows span several days. EXISTS
// tests for products without repeating the slot for each one.
TDBResult ListaSelecaoCheckin(TDBConnection &c, int animal)
{
    return c.exec(kColunas.arg(CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Calendario)) +
                      QStringLiteral("WHERE coalesce(a.age_state, :aberto) IN (:aberto, :reservado) AND "
                                     "a.id_pessoa_propriedade = :a AND "
                                     "EXISTS (SELECT 1 FROM agenda_produto ap WHERE ap.id_agenda = a.id) ORDER BY "
                                     "a.age_start_age, a.age_sequencia, a.id"),
                  TDBParams{P("a", animal)} + ParametrosEstadoAgenda());
}

void PuxaHorario(TDBConnection &c, int livre, int marcacao)
{
    TDBTransaction t(c);
    // Locking in id order makes two crossing exchanges of the same pair wait for each other
    // instead of deadlocking.
    const TDBResult r = c.exec(QStringLiteral("SELECT id, age_start_age, age_finish FROM agenda WHERE id IN (:l, :m) "
                                              "ORDER BY id FOR UPDATE"),
                               {{QStringLiteral("l"), livre}, {QStringLiteral("m"), marcacao}});
    // Also stops a call with the same id twice, which finds a single row.
    if (r.rows.size() != 2)
        throw EDatabaseError(QStringLiteral("Horário não encontrado."));
    // Rows come back by id, not by role. With livre 12 and marcacao 7, row 0 is 7 and il is 1, so
    // 12 takes the times of row 0 and 7 those of row 1.
    const int il = r.value(0, QStringLiteral("id")).toInt() == livre ? 0 : 1;
    // Each takes the other's times.
    auto poe = [&](int id, int de) {
        c.exec(QStringLiteral("UPDATE agenda SET age_start_age = :i, age_finish = :f WHERE id = :id"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("i"), r.value(de, QStringLiteral("age_start_age"))},
                {QStringLiteral("f"), r.value(de, QStringLiteral("age_finish"))}});
    };
    // Both calls read from r, fetched before either write, so the second still sees the original
    // times.
    poe(livre, 1 - il);
    poe(marcacao, il);
    t.commit();
}

// Reserved slots are left out here, unlike in ListaSelecaoCheckin. The day is fixed by the filter,
// so the order in effect is priority, time, then lane.
TDBResult ListaTrocaHorario(TDBConnection &c, int marcacao, const QDate &dia)
{
    return c.exec(
        kColunas.arg(CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Calendario)) +
            QStringLiteral("WHERE coalesce(a.age_state, :aberto) = :aberto AND a.id <> :m AND cast(a.age_start_age as "
                           "date) = :d AND NOT EXISTS (SELECT 1 FROM agenda_produto ap WHERE ap.id_agenda "
                           "= a.id) ORDER BY a.age_start_age::date, a.age_prioridade DESC NULLS LAST, "
                           "cast(a.age_start_age as time), a.age_sequencia, a.id"),
        {P("m", marcacao), P("d", dia), P("aberto", EstadoAgenda::Aberto)});
}

// Works like PuxaHorario, with the same lock order and two-row check, but lane and priority travel
// with the times, so each slot lands exactly in the other's place in the day list.
void TrocaHorario(TDBConnection &c, int marcacao, int candidato)
{
    TDBTransaction t(c);
    const TDBResult r = c.exec(QStringLiteral("SELECT id, age_start_age, age_finish, age_sequencia, age_prioridade "
                                              "FROM agenda WHERE id IN (:m, :c) ORDER BY id FOR UPDATE"),
                               {{QStringLiteral("m"), marcacao}, {QStringLiteral("c"), candidato}});
    if (r.rows.size() != 2)
        throw EDatabaseError(QStringLiteral("Horário não encontrado."));
    const int im = r.value(0, QStringLiteral("id")).toInt() == marcacao ? 0 : 1;
    auto poe = [&](int id, int de) {
        c.exec(QStringLiteral("UPDATE agenda SET age_start_age = :i, age_finish = :f, age_sequencia = :s, "
                              "age_prioridade = :p WHERE id = :id"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("i"), r.value(de, QStringLiteral("age_start_age"))},
                {QStringLiteral("f"), r.value(de, QStringLiteral("age_finish"))},
                {QStringLiteral("s"), r.value(de, QStringLiteral("age_sequencia"))},
                {QStringLiteral("p"), r.value(de, QStringLiteral("age_prioridade"))}});
    };
    poe(marcacao, 1 - im);
    poe(candidato, im);
    // Groups already under the booking stay there, so it ends with both sets and the candidate
    // with none.
    c.exec(QStringLiteral("UPDATE agenda_grupo_produto SET id_agenda = :m WHERE id_agenda = :c"),
           {{QStringLiteral("m"), marcacao}, {QStringLiteral("c"), candidato}});
    t.commit();
}
