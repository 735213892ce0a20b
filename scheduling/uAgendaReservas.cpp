// uAgendaReservas: the reservations control's rules.
#include "scheduling/uAgendaReservas.h"
#include "core/data/DBNovoId.h"

#include <type_traits>

namespace
{
std::optional<int> Opcional(const QVariant &v)
{
    // Keeps a database null apart from a stored 0, which toInt alone would merge.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

// The operation is one unit: committed when it ends, undone whole when it fails or answers false; inside a
// transaction of the caller it keeps a savepoint and the caller commits.
template <class F>
auto EmTransacao(TDBConnection &c, F &&f)
{
    TDBTransaction t(c, TDBTransaction::Savepoint);
    auto r = f();
    // Only a bool answer can undo the work. Operations that return 0 are committed too, and
    // without the type test their 0 would be taken for a failure.
    if constexpr (std::is_same_v<decltype(r), bool>)
        if (!r)
            return r;
    t.commit();
    return r;
}

// A free slot at the time of slot `id`, with its lane and product groups.
void HorarioLivreNoLugar(TDBConnection &c, int id, int idUsuario)
{
    const int novo = NovoId(c, QStringLiteral("agenda"));
    // The new row copies times, sequence and priority from the slot as it stands now, so callers
    // must run this before they move that slot to another time. Animal, address and texts are not
    // copied, which is what leaves the new slot free.
    c.exec(QStringLiteral("INSERT INTO agenda (id, id_usuario, age_start_age, age_finish, age_sequencia, "
                          "age_prioridade, age_state) SELECT :novo, :u, age_start_age, age_finish, age_sequencia, "
                          "age_prioridade, :aberto FROM agenda WHERE id = :id"),
           {P("novo", novo), P("u", IdOuNulo(idUsuario)), P("id", id), P("aberto", EstadoAgenda::Aberto)});
    const TDBResult g =
        c.exec(QStringLiteral("SELECT id_grupo_produto FROM agenda_grupo_produto WHERE id_agenda = :id ORDER BY id"),
               {P("id", id)});
    // Each group gets a row of its own for the new slot; the old slot keeps its groups.
    for (int i = 0; i < g.rows.size(); ++i)
        c.exec(QStringLiteral("INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) VALUES (:g, :a, "
                              ":gp)"),
               {P("g", NovoId(c, QStringLiteral("agenda_grupo_produto"))), P("a", novo),
                P("gp", g.value(i, QStringLiteral("id_grupo_produto")))});
}
} // namespace

QVector<TLinhaReserva> ListaReservas(TDBConnection &c, const QDate &inicial, const QDate &final, qint64 idPessoa,
                                     int situacao, const QDateTime &agora)
{
    // The product join gives one row per product, so a slot with two products appears twice under
    // the same id, while its groups are joined into one text. The delay is the whole days since
    // the start: 2 days and 5 hours give 2, and a slot still to come gives null.
    QString sql =
        QStringLiteral(
            "SELECT a.id, a.age_start_age, a.age_finish, a.age_state, coalesce(a.age_sequencia, 0) AS "
            "age_sequencia, coalesce(a.age_prioridade, 0) AS age_prioridade, a.id_pessoa_propriedade, pp.pes_pro_nome, "
            "pp.pes_pro_observacao, u.usr_nome, pe.pes_nome, (SELECT string_agg(g.gru_pro_descricao, ', ' "
            "ORDER BY g.gru_pro_descricao) FROM agenda_grupo_produto ag JOIN grupo_produto g ON g.id = "
            "ag.id_grupo_produto WHERE ag.id_agenda = a.id) AS grupos, p.pro_descricao, ") +
        CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Geracao) +
        QStringLiteral(
            " AS situacao, a.age_messagem, a.age_caption, a.age_resourceid, a.age_parentid, CASE WHEN a.age_start_age "
            "<= :agora THEN "
            "extract(day FROM :agora - a.age_start_age) END AS dias_atraso FROM agenda a LEFT JOIN usuario u "
            "ON u.id = a.id_usuario LEFT JOIN pessoa_endereco en ON en.id = "
            "a.id_pessoa_endereco LEFT JOIN pessoa pe ON pe.id = en.id_pessoa LEFT JOIN "
            "agenda_produto ap ON ap.id_agenda = a.id LEFT JOIN produto p ON p.id = "
            "ap.id_produto LEFT JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade "
            "WHERE a.age_start_age >= :ini AND a.age_start_age < :fim");
    // The end is exclusive and one day later, so the whole last day counts: 10 to 12 March becomes
    // from the 10th at 00:00 up to, but not including, the 13th at 00:00.
    TDBParams par{P("agora", agora), P("ini", QDateTime(inicial, QTime(0, 0))),
                  P("fim", QDateTime(final.addDays(1), QTime(0, 0)))};
    // Zero or less means every client. With a client given, slots that have no address drop out,
    // since the client is reached through the address.
    if (idPessoa > 0)
    {
        sql += QStringLiteral(" AND en.id_pessoa = :pessoa");
        par.push_back(P("pessoa", idPessoa));
    }
    // A state of zero or more must match exactly, which leaves out rows whose state is null. A
    // negative one lists open and reserved slots, and there a null state counts as open.
    if (situacao >= 0)
    {
        sql += QStringLiteral(" AND a.age_state = :situacao");
        par.push_back(P("situacao", situacao));
    }
    else
    {
        sql += QStringLiteral(" AND coalesce(a.age_state, :aberto) IN (:aberto, :reservado)");
        par += ParametrosEstadoAgenda();
    }
    // Within a day priority comes before the hour: a slot at 15:00 with priority 1 is listed ahead
    // of one at 08:00 with priority 0. The ids at the end keep the order stable and the rows of
    // one slot together.
    sql += QStringLiteral(" ORDER BY cast(a.age_start_age AS date), coalesce(a.age_prioridade, 0) DESC, "
                          "cast(a.age_start_age AS time), a.age_sequencia, a.id, ap.id");
    const TDBResult q = c.exec(sql, par);
    QVector<TLinhaReserva> r;
    for (int i = 0; i < q.rows.size(); ++i)
    {
        TLinhaReserva l;
        l.id = q.value(i, QStringLiteral("id")).toInt();
        l.inicio = q.value(i, QStringLiteral("age_start_age")).toDateTime();
        l.fim = q.value(i, QStringLiteral("age_finish")).toDateTime();
        l.estado = Opcional(q.value(i, QStringLiteral("age_state")));
        l.sequencia = q.value(i, QStringLiteral("age_sequencia")).toInt();
        l.prioridade = q.value(i, QStringLiteral("age_prioridade")).toInt();
        l.animal = Opcional(q.value(i, QStringLiteral("id_pessoa_propriedade")));
        l.nomeAnimal = q.value(i, QStringLiteral("pes_pro_nome")).toString();
        l.descricaoAnimal = q.value(i, QStringLiteral("pes_pro_observacao")).toString();
        l.usuario = q.value(i, QStringLiteral("usr_nome")).toString();
        l.cliente = q.value(i, QStringLiteral("pes_nome")).toString();
        l.grupos = q.value(i, QStringLiteral("grupos")).toString();
        l.produtos = q.value(i, QStringLiteral("pro_descricao")).toString();
        l.situacao = q.value(i, QStringLiteral("situacao")).toString();
        l.observacao = q.value(i, QStringLiteral("age_messagem")).toString();
        l.detalhe = q.value(i, QStringLiteral("age_caption")).toString();
        l.recurso = q.value(i, QStringLiteral("age_resourceid")).toString();
        l.pai = q.value(i, QStringLiteral("age_parentid")).toString();
        // For a slot that has not started yet the field keeps its default instead of becoming 0
        // days.
        if (!q.value(i, QStringLiteral("dias_atraso")).isNull())
            l.diasAtraso = q.value(i, QStringLiteral("dias_atraso")).toLongLong();
        r.push_back(l);
    }
    return r;
}

// Releases all the given slots or none. Each one leaves a free slot at its old time; a reserved
// slot is then cancelled, while an open booking takes over the animal's next reservation. The
// lambda's bool only decides between commit and undo, so the exact outcome travels in `resultado`,
// which has to be set before each return false. Slots that no longer exist, or are in another
// state, are passed over.
TLiberacao LiberaHorarios(TDBConnection &c, const QVector<THorarioVisto> &vistos, const QString &motivo, int idUsuario,
                          const std::function<bool(const QDateTime &inicio)> &cancelaSemReserva)
{
    const QString razao = motivo.trimmed().left(255);
    TLiberacao resultado = TLiberacao::Feita;
    EmTransacao(c, [&] {
        for (const THorarioVisto &visto : vistos)
        {
            const int id = visto.id;
            // The row stays locked until the transaction ends, so another desk cannot change the
            // state or start between this check and the updates below.
            const TDBResult s = c.exec(QStringLiteral("SELECT age_state, id_pessoa_propriedade, age_start_age FROM "
                                                      "agenda WHERE id = :id FOR UPDATE"),
                                       {P("id", id)});
            if (s.isEmpty())
                continue;
            const int estado =
                s.value(0, QStringLiteral("age_state")).isNull() ? 0 : s.value(0, QStringLiteral("age_state")).toInt();
            const QDateTime inicio = s.value(0, QStringLiteral("age_start_age")).toDateTime();
            // A released booking keeps its open state but moves to the reservation's time: a start other than the
            // one the desk saw means another desk released it first.
            if (estado == EstadoAgenda::Aberto && inicio != visto.inicio)
            {
                // Returning false also undoes the slots released earlier in this loop.
                resultado = TLiberacao::OutraEstacao;
                return false;
            }
            if (estado == EstadoAgenda::Reservado)
            {
                HorarioLivreNoLugar(c, id, idUsuario);
                c.exec(QStringLiteral("UPDATE agenda SET age_state = :cancelado, age_caption = :m, age_messagem = :m "
                                      "WHERE id = :id"),
                       {P("m", razao), P("id", id), P("cancelado", EstadoAgenda::Cancelado)});
            }
            else if (estado == EstadoAgenda::Aberto)
            {
                // This has to come before the booking is moved below, because the free slot takes
                // its time from the booking's row. The search that follows cannot pick the new
                // slot, which is open and has no animal.
                HorarioLivreNoLugar(c, id, idUsuario);
                // Finds the same animal's earliest reservation from the start of the booking's day
                // onwards, so one earlier on that same day also qualifies. It is locked because it
                // is about to be used up.
                const TDBResult r =
                    c.exec(QStringLiteral(
                               "SELECT id, age_start_age, age_finish, age_sequencia FROM agenda WHERE "
                               "id_pessoa_propriedade = :a AND age_state = :reservado AND age_start_age >= :dia AND "
                               "id <> :id ORDER BY age_start_age, age_sequencia, id LIMIT 1 FOR UPDATE"),
                           {P("a", s.value(0, QStringLiteral("id_pessoa_propriedade"))),
                            P("dia", QDateTime(inicio.date(), QTime(0, 0))), P("id", id),
                            P("reservado", EstadoAgenda::Reservado)});
                if (!r.isEmpty())
                {
                    // The booking keeps its id and takes the reservation's time, and the
                    // reservation's row is cancelled so that the time is not held twice. A booking
                    // on 10 March with a reservation on 17 March ends up on the 17th, with a free
                    // slot left on the 10th.
                    c.exec(QStringLiteral("UPDATE agenda SET age_start_age = :i, age_finish = :f, age_sequencia = :s "
                                          "WHERE id = :id"),
                           {P("i", r.value(0, QStringLiteral("age_start_age"))),
                            P("f", r.value(0, QStringLiteral("age_finish"))),
                            P("s", r.value(0, QStringLiteral("age_sequencia"))), P("id", id)});
                    c.exec(QStringLiteral("UPDATE agenda SET age_state = :cancelado WHERE id = :r"),
                           {P("r", r.value(0, QStringLiteral("id"))), P("cancelado", EstadoAgenda::Cancelado)});
                }
                else if (cancelaSemReserva && cancelaSemReserva(inicio))
                    c.exec(QStringLiteral("UPDATE agenda SET age_state = :cancelado WHERE id = :id"),
                           {P("id", id), P("cancelado", EstadoAgenda::Cancelado)});
                else
                {
                    // Reached when there is no reservation to move to and the callback is empty or
                    // answers no. The callback runs with the transaction still open, so a refusal
                    // also takes back the slots handled before this one.
                    resultado = TLiberacao::Desfeita;
                    return false;
                }
            }
        }
        return true;
    });
    return resultado;
}

QString AvisoLiberadoEmOutraEstacao()
{
    return QStringLiteral("Há horários marcados que já foram liberados em outra estação; nenhum horário foi liberado. "
                          "A lista será atualizada.");
}

void AlteraSituacao(TDBConnection &c, const QVector<int> &ids, int estado)
{
    // One transaction for the whole list: if one update throws, no slot changes state.
    EmTransacao(c, [&] {
        for (int id : ids)
            c.exec(QStringLiteral("UPDATE agenda SET age_state = :e WHERE id = :id"), {P("e", estado), P("id", id)});
        return 0;
    });
}

// Swaps the times and sequences of two slots; their ids, clients and states stay where they are.
// The product groups belong to the time, not to the booking, so they change slot as well.
void InverteHorarios(TDBConnection &c, int a, int b)
{
    EmTransacao(c, [&] {
        auto le = [&](int id) {
            return c.exec(QStringLiteral("SELECT age_start_age, age_finish, age_sequencia FROM agenda WHERE id = :id "
                                         "FOR UPDATE"),
                          {P("id", id)});
        };
        const TDBResult ha = le(a), hb = le(b);
        // If either slot is gone, nothing is changed.
        if (ha.isEmpty() || hb.isEmpty())
            return 0;
        auto grupos = [&](int id) {
            QVector<int> r;
            const TDBResult q =
                c.exec(QStringLiteral("SELECT id FROM agenda_grupo_produto WHERE id_agenda = :id"), {P("id", id)});
            for (int i = 0; i < q.rows.size(); ++i)
                r.push_back(q.value(i, QStringLiteral("id")).toInt());
            return r;
        };
        // Both lists are read before anything is written. Read after the first move, the groups of
        // `b` would already include those that came from `a`, and all of them would end up on `a`.
        const QVector<int> ga = grupos(a), gb = grupos(b);
        auto poe = [&](int id, const TDBResult &h, const QVector<int> &g) {
            c.exec(QStringLiteral("UPDATE agenda SET age_start_age = :i, age_finish = :f, age_sequencia = :s WHERE id "
                                  "= :id"),
                   {P("i", h.value(0, QStringLiteral("age_start_age"))),
                    P("f", h.value(0, QStringLiteral("age_finish"))),
                    P("s", h.value(0, QStringLiteral("age_sequencia"))), P("id", id)});
            for (int gid : g)
                c.exec(QStringLiteral("UPDATE agenda_grupo_produto SET id_agenda = :a WHERE id = :g"),
                       {P("a", id), P("g", gid)});
        };
        // With `a` at 08:00 and `b` at 10:00, `b` gets 08:00 and the groups of `a`, then `a` gets
        // 10:00 and the groups of `b`.
        poe(b, ha, ga);
        poe(a, hb, gb);
        return 0;
    });
}

// Moves a slot one place up or down in the sequence and carries the same place to the animal's
// later slots at that time of day. Slots without an animal are left alone.
void AlteraSequenciaAgenda(TDBConnection &c, int id, bool subir)
{
    EmTransacao(c, [&] {
        const TDBResult s =
            c.exec(QStringLiteral("SELECT coalesce(age_sequencia, 0) AS age_sequencia, id_pessoa_propriedade, "
                                  "age_start_age FROM agenda WHERE id = :id"),
                   {P("id", id)});
        if (s.isEmpty() || s.value(0, QStringLiteral("id_pessoa_propriedade")).isNull())
            return 0;
        const int atual = s.value(0, QStringLiteral("age_sequencia")).toInt();
        // Position 1 is the top, so a slot at 1, or one without a sequence (read as 0), cannot go
        // up.
        if (subir && atual <= 1)
            return 0;
        const int alvo = subir ? atual - 1 : atual + 1;
        const QDateTime inicio = s.value(0, QStringLiteral("age_start_age")).toDateTime();
        // Takes the animal's open and reserved slots that start at the same time of day, from this
        // slot's date onwards. The chosen slot is among them if its state qualifies, and earlier
        // days stay as they are.
        const TDBResult dele = c.exec(
            QStringLiteral(
                "SELECT id, age_start_age, coalesce(age_sequencia, 0) AS age_sequencia FROM agenda WHERE "
                "id_pessoa_propriedade = :a AND cast(age_start_age AS time) = :t AND age_start_age >= :dia "
                "AND coalesce(age_state, :aberto) IN (:aberto, :reservado) ORDER BY age_start_age, age_sequencia, id "
                "FOR UPDATE"),
            TDBParams{P("a", s.value(0, QStringLiteral("id_pessoa_propriedade"))), P("t", inicio.time()),
                      P("dia", QDateTime(inicio.date(), QTime(0, 0)))} +
                ParametrosEstadoAgenda());
        for (int i = 0; i < dele.rows.size(); ++i)
        {
            if (dele.value(i, QStringLiteral("age_sequencia")).toInt() == alvo)
                continue;
            // Whichever slot holds the target place at that start, whatever its animal, takes the
            // place being given up. Moving up from 3, the target is 2 and the holder of 2 gets 3.
            // On a later day where the animal stands at 5, the holder of 2 gets 5 and the animal
            // goes straight to 2.
            c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = :s WHERE age_start_age = :i AND age_sequencia = "
                                  ":alvo AND id <> :id"),
                   {P("s", dele.value(i, QStringLiteral("age_sequencia"))),
                    P("i", dele.value(i, QStringLiteral("age_start_age"))), P("alvo", alvo),
                    P("id", dele.value(i, QStringLiteral("id")))});
            c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = :alvo WHERE id = :id"),
                   {P("alvo", alvo), P("id", dele.value(i, QStringLiteral("id")))});
        }
        return 0;
    });
}
