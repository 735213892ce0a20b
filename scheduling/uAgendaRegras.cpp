// uAgendaRegras: the shared rules of the pet-care schedule.
#include "scheduling/uAgendaRegras.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uCodigos.h"

#include "core/uRotinas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace
{

// Keeps a database NULL apart from 0. The difference matters for age_state, where PodeReceber
// refuses a missing state but accepts an open one, and for the animal, where an empty value means
// that nobody holds the slot.
std::optional<int> Opcional(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

// The clock lives inside the function so that it is built on first use, whatever the order in
// which the program's static objects are initialised. Replacing it is not synchronised between
// threads.
TRelogioAgenda &Relogio()
{
    static TRelogioAgenda r;
    return r;
}

// Fixed week days: QDate's dayOfWeek is 1 Monday .. 7 Sunday.
const char *const kDias[7] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};

} // namespace

// ---- states ----------------------------------------------------------------------------------------------------

QString TextoEstado(std::optional<int> estado, TRotuloEstado familia)
{
    using F = TRotuloEstado;
    // A missing state is read as 0, as the coalesce in CasoEstadoSql does, so both give the same
    // label for a NULL. An empty result means that this family shows no text for the state.
    switch (estado.value_or(0))
    {
    case EstadoAgenda::Aberto: return familia == F::Quadro ? QString() : QStringLiteral("Aberto");
    case EstadoAgenda::EmExecucao: return QStringLiteral("Em Execução");
    case EstadoAgenda::Executado:
        return familia == F::Visao || familia == F::Quadro ? QStringLiteral("Pronto") : QStringLiteral("Executado");
    case EstadoAgenda::Reservado:
        return familia == F::Calendario || familia == F::Checkout ? QStringLiteral("Adiado")
                                                                  : QStringLiteral("Reservado");
    case EstadoAgenda::Entregue: return familia == F::Calendario ? QString() : QStringLiteral("Entregue");
    case EstadoAgenda::Cancelado:
        return familia == F::Geracao || familia == F::Visao ? QStringLiteral("Cancelado") : QString();
    default: return QString();
    }
}

// Builds the SQL labels by asking TextoEstado for each state, which keeps the text of queries and
// of screens equal. The column goes into the statement as it is written, so it must be an
// expression from the code and not user input.
QString CasoEstadoSql(const QString &coluna, TRotuloEstado familia)
{
    QString s = QStringLiteral("CASE coalesce(%1, 0)").arg(coluna);
    // A state added to TextoEstado must be added here too; until then queries label it with the
    // empty ELSE text.
    for (int e : {0, 1, 2, 3, 4, 9})
    {
        QString t = TextoEstado(e, familia);
        // Doubles single quotes, so a label with an apostrophe would not end the SQL literal
        // early.
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        s += QStringLiteral(" WHEN %1 THEN '%2'").arg(e).arg(t);
    }
    return s + QStringLiteral(" ELSE '' END");
}

// ---- the clock -------------------------------------------------------------------------------------------------

QDateTime RelogioAgenda()
{
    // An installed clock takes precedence; without one the time comes from SERVIDOR_DATA_HORA.
    return Relogio() ? Relogio()() : SERVIDOR_DATA_HORA();
}

QDate HojeAgenda()
{
    return RelogioAgenda().date();
}

void DefineRelogioAgenda(TRelogioAgenda relogio)
{
    // Passing an empty function removes the installed clock, and RelogioAgenda goes back to the
    // server time.
    Relogio() = std::move(relogio);
}

// ---- rules 1 and 2 ---------------------------------------------------------------------------------------------

int ProximaSequencia(TDBConnection &c, const QDateTime &inicio)
{
    // Several slots may share one start and are told apart by this number. With none at that start
    // the max is NULL and the result is 1; with 1 and 2 present it is 3. Rows inserted earlier in
    // the same transaction count, which geraPeriodo relies on when it creates parallel slots.
    const TDBResult r =
        c.exec(QStringLiteral(
                   "SELECT coalesce(max(age_sequencia), 0) + 1 AS proxima FROM agenda WHERE age_start_age = :inicio"),
               {P("inicio", inicio)});
    return r.value(0, QStringLiteral("proxima")).toInt();
}

TDBParams ParametrosEstadoAgenda()
{
    // Supplies the names used by the Condicao functions. Callers pass the whole set even when
    // their statement mentions just some of the states, so a condition can be changed without
    // touching each parameter list.
    return {P("aberto", EstadoAgenda::Aberto),       P("em_execucao", EstadoAgenda::EmExecucao),
            P("executado", EstadoAgenda::Executado), P("reservado", EstadoAgenda::Reservado),
            P("entregue", EstadoAgenda::Entregue),   P("cancelado", EstadoAgenda::Cancelado)};
}

// A NULL state counts as open. The argument is the alias of agenda in the surrounding query, which
// must also bind :aberto.
QString CondicaoAberto(const QString &a)
{
    return QStringLiteral("coalesce(%1.age_state, :aberto) = :aberto").arg(a);
}

// Booking does not have a state of its own: a booked slot stays open and is recognised by its
// address, its animal and at least one agenda_produto row. GravaVinculos and
// VinculaHorariosListados write slots in this form.
QString CondicaoMarcado(const QString &a)
{
    return QStringLiteral("(coalesce(%1.age_state, :aberto) = :aberto AND %1.id_pessoa_endereco IS NOT NULL AND "
                          "%1.id_pessoa_propriedade IS NOT NULL AND EXISTS (SELECT 1 FROM agenda_produto m WHERE "
                          "m.id_agenda = %1.id))")
        .arg(a);
}

// The opposite of a booking on the product side: customer and animal are set but no product row
// exists. The plain comparison leaves out a NULL state.
QString CondicaoReservado(const QString &a)
{
    return QStringLiteral(
               "(%1.age_state = :reservado AND %1.id_pessoa_endereco IS NOT NULL AND %1.id_pessoa_propriedade IS "
               "NOT NULL AND NOT EXISTS (SELECT 1 FROM agenda_produto m WHERE m.id_agenda = %1.id))")
        .arg(a);
}

// ---- rule 3 ----------------------------------------------------------------------------------------------------

bool PodeReceber(const TSlotRegra &slot, const TItemRegra &item)
{
    // Unlike CondicaoAberto, a slot with no state is refused here. The SQL condition below agrees,
    // because NULL IN (...) is not true.
    if (!slot.estado || (*slot.estado != EstadoAgenda::Aberto && *slot.estado != EstadoAgenda::Reservado))
        return false;
    // The comparison is between an optional and a plain id, so a reserved slot without an animal
    // differs from every animal and is refused.
    if (*slot.estado == EstadoAgenda::Reservado && slot.animal != item.animal)
        return false;
    // An open slot that already names an animal belongs to that animal's booking.
    if (*slot.estado == EstadoAgenda::Aberto && slot.animal && *slot.animal != item.animal)
        return false;
    // A slot without groups takes products of any group; one or more groups turn the list into a
    // filter.
    if (!slot.grupos.isEmpty() && !slot.grupos.contains(item.grupo))
        return false;
    // A dependent product has to join a slot that already holds an independent one. An independent
    // product needs a slot with no products at all. So a slot with one independent item accepts a
    // dependent addition but refuses a second independent product.
    if (item.dependente)
        return slot.produtosIndependentes > 0;
    return slot.produtos == 0;
}

// The same rule as PodeReceber, written in SQL for counting slots; a change to one must be made in
// the other. The surrounding query binds :id_animal, :id_produto and the state parameters. IS TRUE
// and IS NOT TRUE make a NULL pro_dependente mean independent, as in LeSlotRegra and ItemRegra.
QString CondicaoPodeReceber(const QString &a)
{
    return QStringLiteral(
               "(%1.age_state IN (:aberto, :reservado) AND (%1.age_state <> :reservado OR %1.id_pessoa_propriedade = "
               ":id_animal) AND (%1.age_state <> :aberto OR %1.id_pessoa_propriedade IS NULL OR "
               "%1.id_pessoa_propriedade = :id_animal) "
               "AND (NOT EXISTS (SELECT 1 FROM agenda_grupo_produto g WHERE g.id_agenda = %1.id) OR EXISTS (SELECT "
               "1 FROM agenda_grupo_produto g JOIN produto gp ON gp.id_grupo_produto = g.id_grupo_produto WHERE "
               "g.id_agenda = %1.id AND gp.id = :id_produto)) AND CASE WHEN (SELECT dp.pro_dependente IS TRUE FROM "
               "produto dp WHERE dp.id = :id_produto) THEN EXISTS (SELECT 1 FROM agenda_produto ap JOIN produto ip "
               "ON ip.id = ap.id_produto WHERE ap.id_agenda = %1.id AND ip.pro_dependente IS NOT TRUE) ELSE NOT "
               "EXISTS (SELECT 1 FROM agenda_produto ap WHERE ap.id_agenda = %1.id) END)")
        .arg(a);
}

// Returns nothing when the slot no longer exists. With `trava` the row lock lasts until the
// surrounding transaction ends, so the caller must have one open for the answer to remain true
// while it writes, as GravaVinculos does.
std::optional<TSlotRegra> LeSlotRegra(TDBConnection &c, int idAgenda, bool trava)
{
    // The lock is taken by a statement of its own: the reading below then starts after a competitor's commit, so
    // it sees the rows that commit added and not only the slot row's new version.
    if (trava &&
        c.exec(QStringLiteral("SELECT id FROM agenda WHERE id = :id FOR UPDATE"), {P("id", idAgenda)}).isEmpty())
        return std::nullopt;
    // The counts are subqueries rather than joins, so a slot without products still gives a row,
    // with both counts at 0.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT a.age_state, a.id_pessoa_propriedade, (SELECT count(*) FROM agenda_produto ap WHERE "
                       "ap.id_agenda = a.id) AS produtos, (SELECT count(*) FROM agenda_produto ap JOIN produto p ON "
                       "p.id = ap.id_produto WHERE ap.id_agenda = a.id AND p.pro_dependente IS NOT TRUE) AS "
                       "independentes FROM agenda a "
                       "WHERE a.id = :id"),
        {P("id", idAgenda)});
    if (r.isEmpty())
        return std::nullopt;
    TSlotRegra s;
    s.estado = Opcional(r.value(0, QStringLiteral("age_state")));
    s.animal = Opcional(r.value(0, QStringLiteral("id_pessoa_propriedade")));
    s.produtos = r.value(0, QStringLiteral("produtos")).toInt();
    s.produtosIndependentes = r.value(0, QStringLiteral("independentes")).toInt();
    const TDBResult g =
        c.exec(QStringLiteral("SELECT id_grupo_produto FROM agenda_grupo_produto WHERE id_agenda = :id ORDER BY id"),
               {P("id", idAgenda)});
    for (int i = 0; i < g.rows.size(); ++i)
        s.grupos.push_back(g.value(i, QStringLiteral("id_grupo_produto")).toInt());
    return s;
}

// Pairs the product's group and dependence with the animal being booked. For a product id that is
// not found, both keep the defaults of TItemRegra.
TItemRegra ItemRegra(TDBConnection &c, int idProduto, int animal)
{
    const TDBResult r = c.exec(
        QStringLiteral("SELECT id_grupo_produto, pro_dependente IS TRUE AS dependente FROM produto WHERE id = :id"),
        {P("id", idProduto)});
    TItemRegra i;
    i.animal = animal;
    if (!r.isEmpty())
    {
        i.grupo = r.value(0, QStringLiteral("id_grupo_produto")).toInt();
        i.dependente = r.value(0, QStringLiteral("dependente")).toBool();
    }
    return i;
}

// Counts the parallel slots at exactly this start that could take the product for the animal. A
// given sequence narrows the count to the slot with that number.
int ContaHorariosDisponiveis(TDBConnection &c, const QDate &data, const QTime &hora, int idProduto, int idAnimal,
                             std::optional<int> sequencia)
{
    QString sql = QStringLiteral("SELECT count(*) AS livres FROM agenda a WHERE a.age_start_age = :inicio AND ") +
                  CondicaoPodeReceber(QStringLiteral("a"));
    // The start is compared by equality, so the time is rebuilt without milliseconds; a fraction
    // of a second would match nothing.
    TDBParams par{P("inicio", QDateTime(data, QTime(hora.hour(), hora.minute(), hora.second()))),
                  P("id_produto", idProduto), P("id_animal", idAnimal)};
    par += ParametrosEstadoAgenda();
    if (sequencia)
    {
        sql += QStringLiteral(" AND a.age_sequencia = :sequencia");
        par.push_back(P("sequencia", *sequencia));
    }
    return c.exec(sql, par).value(0, QStringLiteral("livres")).toInt();
}

// ---- rule 4 ----------------------------------------------------------------------------------------------------

void LiberaHorariosDocumento(TDBConnection &c, int idDocumento)
{
    // Needs an open transaction around the call. The temporary table is emptied at each commit, so
    // with every statement committing alone the list would be gone before the UPDATE reads it.
    const TDBParams d{P("doc", idDocumento)};
    // The slots to free are fixed first: clearing them loses the animals whose reservations go with them.
    c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_agenda_liberada (id integer) ON COMMIT DELETE ROWS"));
    // The table outlives the call within the session and is emptied by the database only at
    // commit, so a second call in the same transaction must start by clearing it.
    c.exec(QStringLiteral("DELETE FROM tmp_agenda_liberada"));
    // Collects two sets: open slots holding an item of the document, and reserved slots of the
    // animals found in those open slots. If the document booked animal 7 in one open slot, every
    // reserved slot of animal 7 is included, whichever document it came with. Slots in other
    // states are left out.
    c.exec(
        QStringLiteral("INSERT INTO tmp_agenda_liberada (id) SELECT a.id FROM agenda a WHERE coalesce(a.age_state, "
                       ":aberto) = :aberto AND EXISTS (SELECT 1 FROM agenda_produto ap WHERE ap.id_agenda = a.id AND "
                       "ap.id_documento = :doc) UNION SELECT r.id FROM agenda r WHERE r.age_state = :reservado AND "
                       "r.id_pessoa_propriedade IN (SELECT a.id_pessoa_propriedade FROM agenda a JOIN "
                       "agenda_produto ap ON ap.id_agenda = a.id WHERE ap.id_documento = :doc AND "
                       "coalesce(a.age_state, :aberto) = :aberto AND a.id_pessoa_propriedade IS NOT NULL)"),
        d + ParametrosEstadoAgenda());
    // Reserved slots go back to open; the remaining ones are open already and keep their value, a
    // NULL included.
    c.exec(QStringLiteral("UPDATE agenda SET id_pessoa_endereco = NULL, id_pessoa_propriedade = NULL, age_caption = "
                          "NULL, age_messagem = NULL, age_state = CASE WHEN age_state = :reservado THEN :aberto ELSE "
                          "age_state END WHERE id IN (SELECT id FROM tmp_agenda_liberada)"),
           ParametrosEstadoAgenda());
    c.exec(QStringLiteral("DELETE FROM agenda_pet WHERE id_agenda IN (SELECT id FROM tmp_agenda_liberada)"));
    // Has to come after the list is filled, since these rows are how the slots were found. It goes
    // by document and not by the list, so items in slots that were not freed, such as executed
    // ones, are removed as well.
    c.exec(QStringLiteral("DELETE FROM agenda_produto WHERE id_documento = :doc"), d);
    c.exec(QStringLiteral("DELETE FROM tmp_agenda_liberada"));
}

// ---- rules 5 and 7 ---------------------------------------------------------------------------------------------

QDate SegundaModelo()
{
    // 1 January 2001 is a Monday. The week from it to Sunday 7 January serves as the model, which
    // lets a date carry just a weekday.
    return QDate(2001, 1, 1);
}

bool DataDoModelo(const QDate &d)
{
    return d >= SegundaModelo() && d <= SegundaModelo().addDays(6);
}

// Removes the rows that point to the slot before the slot itself, so none is left without its
// parent. The savepoint makes the four deletes one unit, also when the caller already has a
// transaction.
void ExcluiHorario(TDBConnection &c, int idAgenda)
{
    TDBTransaction t(c, TDBTransaction::Savepoint);
    for (const char *tabela : {"agenda_grupo_produto", "agenda_produto", "agenda_pet"})
        c.exec(QStringLiteral("DELETE FROM %1 WHERE id_agenda = :id").arg(QLatin1String(tabela)), {P("id", idAgenda)});
    c.exec(QStringLiteral("DELETE FROM agenda WHERE id = :id"), {P("id", idAgenda)});
    t.commit();
}

// ---- slot generation -------------------------------------------------------------------------------------------

QString IncHoras(const QString &hora, const QString &intervalo)
{
    // Works on "HH:MM" by position: "09:30" plus "00:45" is 615 minutes, giving "10:15". Nothing
    // wraps at midnight, so "23:30" plus "01:00" gives "24:30".
    const int total = hora.mid(0, 2).toInt() * 60 + hora.mid(3, 2).toInt() + intervalo.mid(0, 2).toInt() * 60 +
                      intervalo.mid(3, 2).toInt();
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
}

int retornaMinutos(const QTime &hora)
{
    // Drops the seconds: 08:30:45 is 510. An invalid QTime reports -1 for hour and minute and so
    // gives -61, which the interval test in HorariosDoPeriodo turns away.
    return hora.hour() * 60 + hora.minute();
}

// Returns the message of the first rule broken, or nothing when generation may go ahead. Morning
// and afternoon are both checked, whichever of them is selected. The order counts: the tests on
// the interval assume that each end is already known to be after its start.
std::optional<QString> VerificaGeracao(const TParametrosGeracao &p)
{
    const int m0 = retornaMinutos(p.inicioManha), m1 = retornaMinutos(p.finalManha);
    const int t0 = retornaMinutos(p.inicioTarde), t1 = retornaMinutos(p.finalTarde);
    const int iv = retornaMinutos(p.intervalo);
    if (m1 <= m0)
        return QStringLiteral("Data Inicial da manhã não pode ser maior ou igual a data final da manhã!");
    if (t1 <= t0)
        return QStringLiteral("Data Inicial da tarde não pode ser maior ou igual a data final da tarde!");
    if (iv == 0)
        return QStringLiteral("Intervalo não pode ser igual a zero minutos!");
    if (p.quantidade <= 0)
        return QStringLiteral("Quantidade não pode ser menor ou igual zero!");
    // At least one whole interval must fit: 08:00 to 08:20 with 30 minutes leaves 20 < 30 and is
    // refused.
    if (m1 - m0 < iv)
        return QStringLiteral(
            "Os intervalo entre a data inicial da manhã e a final não suportam o intervalo escolhido!");
    if (t1 - t0 < iv)
        return QStringLiteral(
            "Os intervalo entre a data inicial da tarde e a final não suportam o intervalo escolhido!");
    if (!p.dataInicial.isValid() || !p.dataFinal.isValid() || p.dataFinal < p.dataInicial)
        return QStringLiteral("A data inicial de geração é maior que a data final de geração!");
    return std::nullopt;
}

// Cuts the range into whole intervals and drops the rest. From 08:00 to 10:15 in steps of 30
// minutes it gives four, the last from 09:30 to 10:00, and the final 15 minutes stay unused.
QVector<QPair<QTime, QTime>> HorariosDoPeriodo(const QTime &inicio, const QTime &fim, const QTime &intervalo)
{
    QVector<QPair<QTime, QTime>> r;
    const int iv = retornaMinutos(intervalo);
    // A step of zero would never move t forward, and the loop below would not end.
    if (iv <= 0)
        return r;
    const int f = retornaMinutos(fim);
    for (int t = retornaMinutos(inicio); f >= t + iv; t += iv)
        r.push_back({QTime(t / 60, t % 60), QTime((t + iv) / 60, (t + iv) % 60)});
    return r;
}

TPeriodoGerado PeriodoDoDia(const TParametrosGeracao &p, const QDate &dia, bool manha)
{
    TPeriodoGerado g;
    g.dia = dia;
    g.manha = manha;
    const auto horarios = manha ? HorariosDoPeriodo(p.inicioManha, p.finalManha, p.intervalo)
                                : HorariosDoPeriodo(p.inicioTarde, p.finalTarde, p.intervalo);
    // Repeats the whole list `quantidade` times, so four intervals and a quantity of 2 make eight
    // slots. Equal starts come from different passes; ProximaSequencia then numbers the second
    // pass after the first, giving parallel slots 1 and 2 when the day was empty.
    for (int passo = 0; passo < p.quantidade; ++passo)
        for (const auto &h : horarios)
            g.horarios.push_back({QDateTime(dia, h.first), QDateTime(dia, h.second)});
    return g;
}

QVector<TPeriodoGerado> PlanoGeracao(const TParametrosGeracao &p)
{
    QVector<TPeriodoGerado> plano;
    if (!p.dataInicial.isValid() || !p.dataFinal.isValid() || p.quantidade <= 0)
        return plano;
    // Both end dates are included, so equal dates plan a single day.
    for (QDate d = p.dataInicial; d <= p.dataFinal; d = d.addDays(1))
    {
        // The array starts at Monday: index 0 is Monday and index 6 is Sunday, which means it must
        // have seven entries.
        if (!p.dias[d.dayOfWeek() - 1])
            continue;
        for (bool ehManha : {true, false})
            if (ehManha ? p.manha : p.tarde)
                plano.push_back(PeriodoDoDia(p, d, ehManha));
    }
    return plano;
}

namespace
{
// Each period is its own unit: a failing one is undone alone, also inside a transaction of the caller.
QStringList geraPeriodo(TDBConnection &c, const TParametrosGeracao &p, const TPeriodoGerado &g, int idUsuario)
{
    try
    {
        TDBTransaction t(c, TDBTransaction::Savepoint);
        for (const auto &h : g.horarios)
        {
            // The id is taken before the insert because the group rows below refer to it.
            const int id = NovoId(c, QStringLiteral("agenda"));
            c.exec(QStringLiteral("INSERT INTO agenda (id, id_usuario, age_start_age, age_finish, age_sequencia, "
                                  "age_state) VALUES (:id, :usuario, :inicio, :fim, :seq, :aberto)"),
                   {P("id", id), P("usuario", IdOuNulo(idUsuario)), P("inicio", h.first), P("fim", h.second),
                    P("seq", ProximaSequencia(c, h.first)), P("aberto", EstadoAgenda::Aberto)});
            // The chosen groups are copied to each slot. When none is chosen the slot has no group
            // rows, and PodeReceber then admits products of any group.
            for (int grupo : p.grupos)
                c.exec(
                    QStringLiteral("INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) VALUES "
                                   "(:id, :agenda, :grupo)"),
                    {P("id", NovoId(c, QStringLiteral("agenda_grupo_produto"))), P("agenda", id), P("grupo", grupo)});
        }
        t.commit();
        return {};
    }
    catch (const std::exception &e)
    {
        // Failure is reported as text and not thrown again, so GeraHorarios can continue with the
        // next period. The three values go into one arg call, which replaces them in a single
        // pass: a percent sign inside the database message is not taken for a placeholder.
        return {QStringLiteral("Houve uma inconsistência na geração dos registros da %1. Entre em contato com o "
                               "suporte com o print da mensagem \"Classe :%2 Mensagem: %3\"")
                    .arg(g.manha ? QStringLiteral("manhã") : QStringLiteral("tarde"),
                         QString::fromLatin1(dynamic_cast<const EDatabaseError *>(&e) ? "EDatabaseError" : "Exception"),
                         QString::fromUtf8(e.what()))};
    }
}
} // namespace

// Generates the morning of this one date without looking at the selected weekdays or at p.manha;
// that selection is made in PlanoGeracao.
QStringList GeraHorariosMatutinos(TDBConnection &c, const TParametrosGeracao &p, const QDate &data, int idUsuario)
{
    return geraPeriodo(c, p, PeriodoDoDia(p, data, true), idUsuario);
}

QStringList GeraHorariosVespertinos(TDBConnection &c, const TParametrosGeracao &p, const QDate &data, int idUsuario)
{
    return geraPeriodo(c, p, PeriodoDoDia(p, data, false), idUsuario);
}

QStringList GeraHorarios(TDBConnection &c, const TParametrosGeracao &p, int idUsuario)
{
    QStringList erros;
    // Only the day and the half are used from each planned period, as the called function builds
    // the times again. One period's failure adds a message and the loop goes on, so the result can
    // hold errors while other periods were created.
    for (const TPeriodoGerado &g : PlanoGeracao(p))
        erros << (g.manha ? GeraHorariosMatutinos(c, p, g.dia, idUsuario)
                          : GeraHorariosVespertinos(c, p, g.dia, idUsuario));
    return erros;
}

// Lists the slots that carry a user id, newest day first and the latest time first within it. The
// left joins keep slots that have no animal or customer yet, and their names come back empty.
QVector<THorarioGerado> ListaHorariosGerados(TDBConnection &c)
{
    const TDBResult q = c.exec(
        QStringLiteral("SELECT a.id, a.age_start_age, a.age_finish, pp.pes_pro_nome, pp.pes_pro_observacao, "
                       "pe.pes_nome, a.age_messagem, ") +
        CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Geracao) +
        QStringLiteral(" AS situacao, (SELECT string_agg(DISTINCT p.pro_descricao, ',') FROM agenda_produto ap JOIN "
                       "produto p ON p.id = ap.id_produto WHERE ap.id_agenda = a.id) AS produtos FROM agenda a LEFT "
                       "JOIN pessoa_propriedade pp "
                       "ON pp.id = a.id_pessoa_propriedade LEFT JOIN pessoa_endereco en ON en.id = "
                       "a.id_pessoa_endereco LEFT JOIN pessoa pe ON pe.id = en.id_pessoa WHERE a.id_usuario IS NOT "
                       "NULL ORDER BY cast(a.age_start_age AS date) DESC, cast(a.age_start_age AS time) DESC, "
                       "a.age_sequencia, a.id"));
    QVector<THorarioGerado> r;
    r.reserve(q.rows.size());
    for (int i = 0; i < q.rows.size(); ++i)
    {
        auto v = [&](const char *coluna) { return q.value(i, QString::fromLatin1(coluna)); };
        // Filled by position: the order of these values must follow the order of the fields in
        // THorarioGerado.
        r.push_back({v("id").toInt(), v("age_start_age").toDateTime(), v("age_finish").toDateTime(),
                     v("pes_pro_nome").toString(), v("pes_pro_observacao").toString(), v("pes_nome").toString(),
                     v("age_messagem").toString(), v("situacao").toString(), v("produtos").toString()});
    }
    return r;
}

int RemoveHorariosLivres(TDBConnection &c, const QVector<int> &ids)
{
    int removidos = 0;
    TDBTransaction t(c);
    {
        for (int id : ids)
        {
            // The test and the lock are one statement. If another transaction holds the row,
            // PostgreSQL waits and checks the conditions again on the new version, so a slot taken
            // in the meantime gives no row and is skipped.
            const TDBResult livre =
                c.exec(QStringLiteral("SELECT 1 FROM agenda WHERE id = :id AND id_pessoa_atendimento IS "
                                      "NULL AND id_pessoa_endereco IS NULL AND id_pessoa_propriedade IS "
                                      "NULL FOR UPDATE"),
                       {P("id", id)});
            if (livre.isEmpty())
                continue;
            c.exec(QStringLiteral("DELETE FROM agenda_grupo_produto WHERE id_agenda = :id"), {P("id", id)});
            c.exec(QStringLiteral("DELETE FROM agenda WHERE id = :id"), {P("id", id)});
            // Skipped slots are not counted, so the result can be lower than the number of ids
            // given.
            ++removidos;
        }
    }
    t.commit();
    return removidos;
}

// ---- suggestion and matching -----------------------------------------------------------------------------------

QString NomeDiaSemana(const QDate &d)
{
    // An invalid date has weekday 0, which would read before the start of the array.
    return d.isValid() ? QString::fromUtf8(kDias[d.dayOfWeek() - 1]) : QString();
}

// Works in two ways. With fewer than two ticked weekdays it steps by `periodicidade` from the
// first day; with two or more it walks day by day and takes the ticked ones, ignoring
// `periodicidade`. `parou` receives the last date examined, even one that was not accepted.
QVector<QDate> DatasMarcacao(const QDate &primeiroDia, int periodicidade, int usos, const bool dias[6], QDate *parou)
{
    QVector<QDate> r;
    if (parou)
        *parou = primeiroDia;
    if (!primeiroDia.isValid() || usos <= 0)
        return r;
    const int marcados = int(std::count(dias, dias + 6, true));
    if (marcados < 2)
    {
        // A Sunday uses up a turn and is not replaced. Starting on Saturday 6 January 2001 with a
        // step of 1 and three uses, the 6th and the 8th are returned and the 7th is lost.
        for (int i = 0; i < usos; ++i)
        {
            const QDate d = primeiroDia.addDays(qint64(i) * periodicidade);
            if (parou)
                *parou = d;
            if (d.dayOfWeek() != 7)
                r.push_back(d);
        }
        return r;
    }
    // Continues until all uses have a date; it ends because at least two weekdays are ticked.
    // Starting on Monday 1 January 2001 with Monday and Thursday ticked, three uses fall on the
    // 1st, the 4th and the 8th.
    for (QDate d = primeiroDia; r.size() < usos; d = d.addDays(1))
    {
        if (parou)
            *parou = d;
        // The Sunday test must come first: the array has six entries, and Sunday would read a
        // seventh.
        if (d.dayOfWeek() != 7 && dias[d.dayOfWeek() - 1])
            r.push_back(d);
    }
    return r;
}

// Type "I" places reserves between the bookings and then after the last one; type "F" places them
// all after the last. With bookings on 1, 8 and 15 January 2001, n = 3 and d = 2, "I" gives the
// 3rd, 10th and 17th. "F" tries the 17th, 19th and 21st, and the 21st is dropped as a Sunday.
QVector<QDate> DatasReserva(const QVector<QDate> &marcacoes, const QDate &parou, const QString &tipo, int n, int d)
{
    QVector<QDate> r;
    if (n <= 0 || (tipo != QLatin1String("I") && tipo != QLatin1String("F")))
        return r;
    int x = 0;
    auto passo = [&](const QDate &data) {
        // Counts the attempt before testing the date, so Sundays use up a reserve and the loops
        // end even when the dates are invalid.
        ++x;
        if (data.isValid() && data.dayOfWeek() != 7)
            r.push_back(data);
    };
    // Each booking except the last is followed by one reserve d days later, until n is reached.
    if (tipo == QLatin1String("I") && marcacoes.size() >= 2)
        for (int i = 0; i + 1 < marcacoes.size() && x < n; ++i)
            passo(marcacoes[i].addDays(d));
    // Without bookings, for instance when the dates all fell on Sundays, the reserves start from
    // the last date examined.
    const QDate base = marcacoes.isEmpty() ? parou : marcacoes.last();
    // passo counts x up.
    qint64 k = 1;
    while (x < n)
        passo(base.addDays(k++ * d));
    return r;
}

// Gives each suggestion that has no slot yet the first suitable slot at its exact date and time.
// Taken ids go into `usados`, which the caller shares between calls so that no slot is handed out
// twice. A suggestion without a match keeps idAgenda at 0.
void CasaSugestoes(QVector<TSugestao> &sugestoes, const QVector<THorarioAgenda> &horarios, int animal,
                   QSet<int> &usados)
{
    // One ordering for the whole run: priority descending, then start, sequence and id.
    QVector<const THorarioAgenda *> ordem;
    // Holds pointers into `horarios`, which spares copying the slots and is valid because the list
    // does not change during the call.
    ordem.reserve(horarios.size());
    for (const auto &h : horarios)
        ordem.push_back(&h);
    std::stable_sort(ordem.begin(), ordem.end(), [](const THorarioAgenda *a, const THorarioAgenda *b) {
        // The day comes before the priority because the lower_bound below searches by day and
        // needs the list sorted that way.
        if (a->inicio.date() != b->inicio.date())
            return a->inicio.date() < b->inicio.date();
        if (a->prioridade != b->prioridade)
            return a->prioridade > b->prioridade;
        if (a->inicio.time() != b->inicio.time())
            return a->inicio.time() < b->inicio.time();
        if (a->sequencia != b->sequencia)
            return a->sequencia < b->sequencia;
        return a->id < b->id;
    });
    for (TSugestao &s : sugestoes)
    {
        if (s.idAgenda != 0)
            continue;
        const QDateTime alvo(s.data, QTime(s.hora.hour(), s.hora.minute(), s.hora.second()));
        auto inicioDia = std::lower_bound(ordem.begin(), ordem.end(), s.data,
                                          [](const THorarioAgenda *h, const QDate &d) { return h->inicio.date() < d; });
        for (auto it = inicioDia; it != ordem.end() && (*it)->inicio.date() == s.data; ++it)
        {
            const THorarioAgenda &h = **it;
            if (h.inicio != alvo || usados.contains(h.id))
                continue;
            // Two kinds of slot qualify: one reserved for this very animal, or an open one with no
            // animal and no products. A missing state counts as open here. At equal starts the
            // higher priority is tried first, then the lower sequence, whether the slot is
            // reserved or free.
            const bool reservadoParaEle = h.estado == EstadoAgenda::Reservado && h.animal == animal;
            const bool livre = h.estado.value_or(0) == EstadoAgenda::Aberto && !h.animal && h.produtos == 0;
            if (!reservadoParaEle && !livre)
                continue;
            // The end is taken from the slot found, not calculated from the suggestion.
            s.idAgenda = h.id;
            s.dataFinal = h.fim.date();
            s.horaFinal = h.fim.time();
            usados.insert(h.id);
            break;
        }
    }
}

namespace
{
// Ends in WHERE so that each reader adds its own condition. The column names are the ones Horario
// reads, so both must change together.
const char *const kColunasHorario =
    "SELECT a.id, a.age_start_age, a.age_finish, a.age_state, a.id_pessoa_propriedade, coalesce(a.age_prioridade, "
    "0) AS age_prioridade, coalesce(a.age_sequencia, 0) AS age_sequencia, (SELECT count(*) FROM agenda_produto ap "
    "WHERE ap.id_agenda = a.id) AS produtos FROM agenda a WHERE ";

THorarioAgenda Horario(const TDBResult &q, int i)
{
    auto v = [&](const char *coluna) { return q.value(i, QString::fromLatin1(coluna)); };
    THorarioAgenda h;
    h.id = v("id").toInt();
    h.inicio = v("age_start_age").toDateTime();
    h.fim = v("age_finish").toDateTime();
    // State and animal remain optional, so that a NULL is not mistaken for state 0 or animal 0 in
    // later comparisons.
    h.estado = Opcional(v("age_state"));
    h.animal = Opcional(v("id_pessoa_propriedade"));
    h.prioridade = v("age_prioridade").toInt();
    h.sequencia = v("age_sequencia").toInt();
    h.produtos = v("produtos").toInt();
    return h;
}
} // namespace

QVector<THorarioAgenda> LeHorariosDosDias(TDBConnection &c, const QVector<QDate> &datas)
{
    QVector<THorarioAgenda> r;
    // An empty list must leave here, because minmax_element would return end iterators that are
    // dereferenced below.
    if (datas.isEmpty())
        return r;
    const QSet<QDate> dias(datas.begin(), datas.end());
    const auto [de, ate] = std::minmax_element(datas.begin(), datas.end());
    // Reads the whole span from the earliest to the latest day in one query and filters
    // afterwards: for 1 and 15 January it fetches fifteen days and keeps two. The upper bound is
    // midnight of the following day, excluded, so the last day is covered in full.
    const TDBResult q =
        c.exec(QString::fromLatin1(kColunasHorario) +
                   QStringLiteral("a.age_start_age >= :de AND a.age_start_age < :ate ORDER BY a.age_start_age, "
                                  "a.age_sequencia, a.id"),
               {P("de", QDateTime(*de, QTime(0, 0))), P("ate", QDateTime(ate->addDays(1), QTime(0, 0)))});
    r.reserve(q.rows.size());
    for (int i = 0; i < q.rows.size(); ++i)
        if (dias.contains(q.value(i, QStringLiteral("age_start_age")).toDateTime().date()))
            r.push_back(Horario(q, i));
    return r;
}

QVector<THorarioAgenda> LeHorariosEm(TDBConnection &c, const QVector<QDateTime> &inicios)
{
    QVector<THorarioAgenda> r;
    // Without starts the condition would become IN (), which is a syntax error.
    if (inicios.isEmpty())
        return r;
    QStringList nomes;
    TDBParams par;
    for (int i = 0; i < inicios.size(); ++i)
    {
        // One placeholder for each start, i0, i1 and so on: the colon belongs to the SQL text and
        // not to the parameter name. A repeated start does no harm, since IN returns each row
        // once.
        const QString n = QStringLiteral("i%1").arg(i);
        nomes << QLatin1Char(':') + n;
        par.push_back({n, inicios[i]});
    }
    const TDBResult q =
        c.exec(QString::fromLatin1(kColunasHorario) + QStringLiteral("a.age_start_age IN (%1) ORDER BY "
                                                                     "a.age_start_age, a.age_sequencia, "
                                                                     "a.id")
                                                          .arg(nomes.join(QStringLiteral(", "))),
               par);
    r.reserve(q.rows.size());
    for (int i = 0; i < q.rows.size(); ++i)
        r.push_back(Horario(q, i));
    return r;
}

namespace
{
TSugestao Sugestao(TDBConnection &c, const TPedidoSugestao &p, const QString &hora, const QString &diaDaSemana,
                   const QDate &data)
{
    TSugestao s;
    s.diaDaSemana = diaDaSemana;
    s.data = data;
    // The text must have the form HH:mm:ss, which SugerePacote produces; anything else gives an
    // invalid time.
    s.hora = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
    // Availability comes from the product rule in CondicaoPodeReceber. It is separate from the
    // slot that CasaSugestoes assigns later, which looks at state, animal and product count but
    // not at groups.
    s.disponivel = ContaHorariosDisponiveis(c, data, s.hora, p.idProduto, p.idAnimal, p.sequencia) > 0;
    return s;
}
} // namespace

// Adds the suggestion with its availability but without a slot; CasaSugestoes fills that in once
// the list is complete.
void addSugestaoHorario(TDBConnection &c, const TPedidoSugestao &p, TResultadoSugestao &r, const QString &hora,
                        const QString &diaDaSemana, const QDate &data)
{
    r.marcacoes.push_back(Sugestao(c, p, hora, diaDaSemana, data));
}

void addSugestaoReserva(TDBConnection &c, const TPedidoSugestao &p, TResultadoSugestao &r, const QString &hora,
                        const QString &diaDaSemana, const QDate &data)
{
    r.reservas.push_back(Sugestao(c, p, hora, diaDaSemana, data));
}

// Works out the dates first, then the suggestions, and finally matches them with real slots. The
// caller keeps `usados` between calls, so several packages suggested in a row do not compete for
// one slot.
TResultadoSugestao SugerePacote(TDBConnection &c, const TPedidoSugestao &p, QSet<int> &usados)
{
    TResultadoSugestao r;
    QDate parou;
    // `parou` is handed to DatasReserva as the starting point for reserves when no booking date
    // resulted.
    const QVector<QDate> marcacoes = DatasMarcacao(p.primeiroDia, p.periodicidade, p.usos, p.dias, &parou);
    const QVector<QDate> reservas = DatasReserva(marcacoes, parou, p.tipoReserva, p.reservas, p.intervaloReservas);
    const QString hora = p.hora.toString(QStringLiteral("HH:mm:ss"));
    for (const QDate &d : marcacoes)
        addSugestaoHorario(c, p, r, hora, NomeDiaSemana(d), d);
    for (const QDate &d : reservas)
        addSugestaoReserva(c, p, r, hora, NomeDiaSemana(d), d);
    QVector<QDateTime> inicios;
    for (const QDate &d : marcacoes + reservas)
        inicios.push_back(QDateTime(d, QTime(p.hora.hour(), p.hora.minute(), p.hora.second())));
    // One read serves both matchings, covering the starts of bookings and reserves together.
    const QVector<THorarioAgenda> horarios = LeHorariosEm(c, inicios);
    // Bookings choose before reserves; with the shared `usados` a reserve cannot take a slot
    // already given to a booking.
    CasaSugestoes(r.marcacoes, horarios, p.idAnimal, usados);
    CasaSugestoes(r.reservas, horarios, p.idAnimal, usados);
    return r;
}

// ---- linking and finishing -------------------------------------------------------------------------------------

namespace
{
QDateTime InicioHorario(TDBConnection &c, int id)
{
    const TDBResult h = c.exec(QStringLiteral("SELECT age_start_age FROM agenda WHERE id = :id"), {P("id", id)});
    // A slot that no longer exists gives an invalid QDateTime, which VinculaHorariosListados tests
    // before writing its message.
    return h.isEmpty() ? QDateTime() : h.value(0, QStringLiteral("age_start_age")).toDateTime();
}
} // namespace

QString AvisoHorarioOcupado(const QDateTime &inicio)
{
    return QStringLiteral("O horário do dia %1 às %2 foi ocupado em outra estação. Refaça o vínculo deste horário.")
        .arg(inicio.date().toString(QStringLiteral("dd/MM/yyyy")), inicio.time().toString(QStringLiteral("HH:mm")));
}

// Writes all links or none. At the first slot that is no longer available it undoes what it wrote
// and returns the message for the user; no value means that everything was stored. The savepoint
// limits the undoing to this call when the caller has its own transaction.
std::optional<QString> GravaVinculos(TDBConnection &c, const QVector<TVinculoAgenda> &vinculos, int idEndereco)
{
    TDBTransaction t(c, TDBTransaction::Savepoint);
    {
        // Bookings first, in list order, so that a dependent product finds the independent one written before it.
        QVector<TVinculoAgenda> ordem;
        for (const auto &v : vinculos)
            if (!v.reserva)
                ordem.push_back(v);
        for (const auto &v : vinculos)
            if (v.reserva)
                ordem.push_back(v);
        for (const TVinculoAgenda &v : ordem)
        {
            // Locks and reads again, because the slot may have changed since it was suggested.
            // Reading inside the loop also shows the items written for earlier links of this list.
            const std::optional<TSlotRegra> slot = LeSlotRegra(c, v.idAgenda, true);
            bool livre = false;
            if (slot)
            {
                // A reserve follows a stricter rule than a booking: no products at all, and either
                // an open slot without an animal or one already reserved for the same animal. It
                // does not consult the product group, since a reserve stores no product.
                if (v.reserva)
                    livre = slot->produtos == 0 &&
                            ((slot->estado == EstadoAgenda::Aberto && !slot->animal) ||
                             (slot->estado == EstadoAgenda::Reservado && slot->animal == v.idAnimal));
                else
                    livre = PodeReceber(*slot, ItemRegra(c, v.idProduto, v.idAnimal));
            }
            if (!livre)
            {
                const QDateTime inicio = InicioHorario(c, v.idAgenda);
                t.rollback();
                return AvisoHorarioOcupado(inicio);
            }
            if (!v.reserva)
                c.exec(QStringLiteral("INSERT INTO agenda_produto (id, id_produto, id_agenda, id_documento) VALUES "
                                      "(:id, :produto, :agenda, :documento)"),
                       {P("id", NovoId(c, QStringLiteral("agenda_produto"))), P("produto", v.idProduto),
                        P("agenda", v.idAgenda), P("documento", v.idDocumento)});
            // A booking sets the state back to open, so a slot reserved for the animal becomes
            // booked in the sense of CondicaoMarcado. A reserve gets the reserved state and no
            // product row, which is what CondicaoReservado looks for.
            c.exec(QStringLiteral("UPDATE agenda SET age_state = :estado, id_pessoa_endereco = :endereco, "
                                  "id_pessoa_propriedade = :animal WHERE id = :id"),
                   {P("estado", v.reserva ? EstadoAgenda::Reservado : EstadoAgenda::Aberto),
                    P("endereco", IdOuNulo(idEndereco)), P("animal", v.idAnimal), P("id", v.idAgenda)});
        }
    }
    t.commit();
    return std::nullopt;
}

int MarcacoesPendentes(double quantidade, int usos, int marcadas)
{
    // Adding 0.5 before the cut rounds to the nearest whole number: 1.5 units of 3 uses are 4.5,
    // counted as 5; with 2 booked, 3 remain. More bookings than uses give 0, not a negative
    // number.
    const int total = int(quantidade * usos + 0.5);
    return std::max(0, total - marcadas);
}

// ---- one-off linking and reserving -----------------------------------------------------------------------------

QString TextoReservaAvulsa(const QString &animal, const QString &pessoa)
{
    return QStringLiteral("Horário reservado para o animal ") + animal + QStringLiteral(" Dono: ") + pessoa.trimmed();
}

// Links the product to slots the user has seen, and requires each to still be as it was seen. One
// changed slot undoes the whole call and returns its message.
std::optional<QString> VinculaHorariosListados(TDBConnection &c, const QVector<THorarioAgenda> &vistos, int idDocumento,
                                               int idProduto, int idAnimal)
{
    const TDBResult d =
        c.exec(QStringLiteral("SELECT id_pessoa_endereco FROM documento WHERE id = :d"), {P("d", idDocumento)});
    // The address comes from the document and is 0 when the document does not exist or has none.
    const int endereco = d.isEmpty() ? 0 : d.value(0, QStringLiteral("id_pessoa_endereco")).toInt();
    TDBTransaction t(c);
    for (const THorarioAgenda &visto : vistos)
    {
        // The lock in a statement of its own: the reading below then sees what a competitor committed.
        const bool existe =
            !c.exec(QStringLiteral("SELECT id FROM agenda WHERE id = :id FOR UPDATE"), {P("id", visto.id)}).isEmpty();
        const TDBResult s =
            c.exec(QStringLiteral("SELECT coalesce(age_state, :aberto) AS estado, id_pessoa_propriedade, (SELECT "
                                  "count(*) FROM agenda_produto ap WHERE ap.id_agenda = a.id) AS produtos FROM agenda "
                                  "a WHERE a.id = :id"),
                   {P("id", visto.id), P("aberto", EstadoAgenda::Aberto)});
        bool livre = existe && !s.isEmpty() && s.value(0, QStringLiteral("produtos")).toInt() == 0;
        if (livre)
        {
            const int estado = s.value(0, QStringLiteral("estado")).toInt();
            const QVariant animal = s.value(0, QStringLiteral("id_pessoa_propriedade"));
            const std::optional<int> agora = animal.isNull() ? std::nullopt : std::optional<int>(animal.toInt());
            // The slot must be open or reserved and must have the same state and animal as in the
            // list shown. A missing state is taken as open on both sides, and two empty animals
            // count as equal. If the list showed a free slot and it has since been reserved, the
            // state differs and the link is refused.
            livre = (estado == EstadoAgenda::Aberto || estado == EstadoAgenda::Reservado) &&
                    estado == visto.estado.value_or(EstadoAgenda::Aberto) && agora == visto.animal;
        }
        if (!livre)
        {
            const QDateTime inicio = InicioHorario(c, visto.id);
            t.rollback();
            // When the slot was deleted there is no start left to read, so the message uses the
            // one from the list.
            return AvisoHorarioOcupado(inicio.isValid() ? inicio : visto.inicio);
        }
        c.exec(QStringLiteral("INSERT INTO agenda_produto (id, id_produto, id_agenda, id_documento) VALUES (:id, "
                              ":produto, :agenda, :documento)"),
               {P("id", NovoId(c, QStringLiteral("agenda_produto"))), P("produto", idProduto), P("agenda", visto.id),
                P("documento", idDocumento)});
        c.exec(QStringLiteral("UPDATE agenda SET age_state = :aberto, id_pessoa_endereco = :endereco, "
                              "id_pessoa_propriedade = :animal WHERE id = :id"),
               {P("aberto", EstadoAgenda::Aberto), P("endereco", IdOuNulo(endereco)), P("animal", idAnimal),
                P("id", visto.id)});
    }
    t.commit();
    return std::nullopt;
}

// For callers that have just ids: the state read here stands in for what the user saw, so the
// comparison detects changes made between this reading and the lock.
std::optional<QString> VinculaHorariosAvulsos(TDBConnection &c, const QVector<int> &ids, int idDocumento, int idProduto,
                                              int idAnimal)
{
    QVector<THorarioAgenda> vistos;
    for (int id : ids)
    {
        const TDBResult s =
            c.exec(QStringLiteral("SELECT age_state, id_pessoa_propriedade, age_start_age FROM agenda WHERE id = :id"),
                   {P("id", id)});
        THorarioAgenda h;
        h.id = id;
        // A missing slot is still added, with nothing but its id, and VinculaHorariosListados then
        // refuses it.
        if (!s.isEmpty())
        {
            if (!s.value(0, QStringLiteral("age_state")).isNull())
                h.estado = s.value(0, QStringLiteral("age_state")).toInt();
            if (!s.value(0, QStringLiteral("id_pessoa_propriedade")).isNull())
                h.animal = s.value(0, QStringLiteral("id_pessoa_propriedade")).toInt();
            h.inicio = s.value(0, QStringLiteral("age_start_age")).toDateTime();
        }
        vistos.push_back(h);
    }
    return VinculaHorariosListados(c, vistos, idDocumento, idProduto, idAnimal);
}

// Reserves what it can. A slot that is not open or already has products is passed over without
// undoing the others, unlike the linking functions above, and the result tells how many were
// reserved.
int ReservaHorariosAvulsos(TDBConnection &c, const QVector<int> &ids, int idEndereco, int idAnimal)
{
    int n = 0;
    {
        TDBTransaction t(c);
        // Two scalar subqueries without FROM give exactly one row, so reading row 0 is valid even
        // when the animal or address is not found; the name is then empty.
        const TDBResult nomes = c.exec(
            QStringLiteral("SELECT (SELECT pes_pro_nome FROM pessoa_propriedade WHERE id = :a) AS animal, (SELECT "
                           "p.pes_nome FROM pessoa_endereco e JOIN pessoa p ON p.id = e.id_pessoa WHERE e.id = :e) AS "
                           "cliente"),
            {P("a", idAnimal), P("e", idEndereco)});
        const QString texto = TextoReservaAvulsa(nomes.value(0, QStringLiteral("animal")).toString(),
                                                 nomes.value(0, QStringLiteral("cliente")).toString());
        for (int id : ids)
        {
            // Locked first, so that the test below runs after a competitor's commit and sees its item rows.
            c.exec(QStringLiteral("SELECT id FROM agenda WHERE id = :id FOR UPDATE"), {P("id", id)});
            // The conditions are in the UPDATE itself, so an unsuitable slot changes no row and
            // adds 0 to the count. The message is cut to 255 characters.
            n += int(c.exec(QStringLiteral("UPDATE agenda SET age_state = :reservado, id_pessoa_endereco = :e, "
                                           "id_pessoa_propriedade = :a, age_messagem = :m WHERE id = :id AND "
                                           "coalesce(age_state, :aberto) = :aberto AND NOT EXISTS (SELECT 1 FROM "
                                           "agenda_produto ap WHERE ap.id_agenda = agenda.id)"),
                            TDBParams{P("e", idEndereco), P("a", idAnimal), P("m", texto.left(255)), P("id", id)} +
                                ParametrosEstadoAgenda())
                         .rowsAffected);
        }
        t.commit();
    }
    return n;
}

// ---- documents with package uses still to book -----------------------------------------------------------------

namespace
{
// The items of document `d` with uses, their booked count by the item's animal (qtd_marcado), as a subquery.
const char *const kItensPacote =
    "SELECT dp.id AS id_documento_produto, dp.id_documento, dp.id_produto, p.pro_codigo, p.pro_descricao, "
    "coalesce(pd.pro_dad_numero_usos, 0) AS usos, coalesce(pd.pro_dad_periodicidade_dias, 0) AS periodicidade, "
    "coalesce(dp.doc_pro_quantidade, 0) AS quantidade, dp.doc_pro_valor_unitario_bruto, dp.doc_pro_valor_total, "
    "dp.id_pessoa_propriedade, pp.pes_pro_nome, (SELECT count(*) FROM agenda_produto ap JOIN agenda a ON a.id = "
    "ap.id_agenda WHERE ap.id_documento = dp.id_documento AND ap.id_produto = dp.id_produto AND "
    "a.id_pessoa_propriedade IS NOT DISTINCT FROM dp.id_pessoa_propriedade) AS qtd_marcado FROM documento_produto "
    "dp JOIN produto p ON p.id = dp.id_produto JOIN produto_dado pd ON pd.id_produto = dp.id_produto LEFT JOIN "
    "pessoa_propriedade pp ON pp.id = dp.id_pessoa_propriedade WHERE coalesce(pd.pro_dad_numero_usos, 0) > 0";
} // namespace

QVector<TDocumentoSemMarcacao> DocumentosSemMarcacao(TDBConnection &c, const QDate &inicial, const QDate &final)
{
    // kItensPacote ends inside its WHERE clause, so the condition added here ties the items to the
    // outer document. A document is listed when at least one item has more uses than bookings. It
    // must also have an instalment and an attendant, and IS FALSE leaves out a NULL doc_cancelado.
    const TDBResult q = c.exec(
        QStringLiteral("SELECT d.id, d.doc_numero, e.emp_nome, pe.pes_nome, d.doc_emissao_data_hora, "
                       "d.id_pessoa_endereco, en.id_pessoa FROM documento d LEFT JOIN empresa e ON e.id = "
                       "d.id_empresa LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT JOIN pessoa pe "
                       "ON pe.id = en.id_pessoa WHERE d.doc_cancelado IS FALSE AND d.id_operacao = :romaneio AND "
                       "d.doc_emissao_data_hora >= :ini AND d.doc_emissao_data_hora <= :fim AND EXISTS (SELECT 1 "
                       "FROM documento_parcela x WHERE x.id_documento = d.id) AND EXISTS (SELECT 1 FROM "
                       "documento_atendimento x JOIN pessoa xp ON xp.id = x.id_pessoa_atendimento WHERE "
                       "x.id_documento = d.id) AND EXISTS (SELECT 1 FROM (") +
            QString::fromLatin1(kItensPacote) +
            QStringLiteral(" AND dp.id_documento = d.id) i WHERE round(i.usos * i.quantidade) > i.qtd_marcado) ORDER "
                           "BY d.doc_emissao_data_hora, d.id"),
        {P("ini", QDateTime(inicial, QTime(0, 0))), P("fim", QDateTime(final, QTime(0, 0))),
         P("romaneio", kOperacaoRomaneio)});
    QVector<TDocumentoSemMarcacao> r;
    for (int i = 0; i < q.rows.size(); ++i)
    {
        auto v = [&](const char *coluna) { return q.value(i, QString::fromLatin1(coluna)); };
        // The values are in the order of the fields of TDocumentoSemMarcacao, so a new field there
        // has to be matched here.
        r.push_back({v("id").toInt(), v("doc_numero").toString(), v("emp_nome").toString(), v("pes_nome").toString(),
                     v("doc_emissao_data_hora").toDateTime(), v("id_pessoa_endereco").toInt(), v("id_pessoa").toInt()});
    }
    return r;
}

QVector<TItemPacote> ItensPacoteDocumento(TDBConnection &c, int idDocumento)
{
    // The outer SELECT is needed because SQL does not allow the aliases usos, quantidade and
    // qtd_marcado in the WHERE of the query that defines them. Items whose uses are all booked are
    // left out.
    const TDBResult q = c.exec(QStringLiteral("SELECT * FROM (") + QString::fromLatin1(kItensPacote) +
                                   QStringLiteral(" AND dp.id_documento = :d) i WHERE round(i.usos * i.quantidade) > "
                                                  "i.qtd_marcado ORDER BY i.id_documento_produto"),
                               {P("d", idDocumento)});
    QVector<TItemPacote> r;
    for (int k = 0; k < q.rows.size(); ++k)
    {
        auto v = [&](const char *col) { return q.value(k, QString::fromLatin1(col)); };
        TItemPacote i;
        i.idDocumentoProduto = v("id_documento_produto").toInt();
        i.idProduto = v("id_produto").toInt();
        i.codigo = v("pro_codigo").toString();
        i.descricao = v("pro_descricao").toString();
        i.usos = v("usos").toInt();
        i.periodicidade = v("periodicidade").toInt();
        i.quantidade = v("quantidade").toDouble();
        // Rounds halves up for positive amounts, in line with MarcacoesPendentes: 3 uses of 1.5
        // units give 5 in both.
        i.totalMarcacoes = int(std::lround(i.usos * i.quantidade));
        i.marcado = v("qtd_marcado").toInt();
        // What is still to book: 4 uses of 2 units with 3 already booked leave 5.
        i.numeroMaxMarcacoes = MarcacoesPendentes(i.quantidade, i.usos, i.marcado);
        i.valorUnitario = q.currency(k, "doc_pro_valor_unitario_bruto");
        i.valorTotal = q.currency(k, "doc_pro_valor_total");
        // An item without an animal gets 0 here; its bookings were counted with IS NOT DISTINCT
        // FROM, which treats two NULL animals as equal.
        i.idAnimal = v("id_pessoa_propriedade").toInt();
        i.animal = v("pes_pro_nome").toString();
        r.push_back(i);
    }
    return r;
}
