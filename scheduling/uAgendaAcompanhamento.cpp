/*
 * Reads and writes the later stages of a slot: in execution, ready, handed over. All lists share
 * one SELECT and differ in their conditions, order and the wording of the state, so a column added
 * there reaches each of them. A slot's state is in agenda, while times, services and the call mark
 * are in agenda_pet, so a change of stage writes both tables in one transaction. Changes of stage
 * require the expected previous state in the UPDATE itself, which keeps two desks from processing
 * the same slot twice.
 */
#include "scheduling/uAgendaAcompanhamento.h"

#include "scheduling/uAgendaRegras.h"

#include <QStringList>

namespace
{
// Builds the SELECT up to the last join; callers append their WHERE directly, so the text has to
// end with a space. `familia` chooses the wording of the state and of the weekday's fallback.
QString colunas(TRotuloEstado familia)
{
    // One row per slot: products and groups are gathered in subqueries, and DISTINCT ON takes the
    // agenda_pet row with the lowest id. The left joins keep slots without animal, address, user
    // or pet row. `grupos` strings together first letters, so BANHO and TOSA give BT. The weekday
    // runs from 0 to 6, so the ELSE text appears just for a null start. Both markers are filled by
    // one arg() call, so text put in for %1 is not searched for %2.
    return QStringLiteral(
               "SELECT false AS marca, a.id, a.id_usuario, a.id_pessoa_endereco, a.id_pessoa_propriedade, "
               "a.age_caption, a.age_messagem, cast(a.age_start_age as date) AS data_inicio, "
               "cast(a.age_start_age as time) AS hora_inicio, cast(a.age_finish as date) AS data_fim, "
               "cast(a.age_finish as time) AS hora_fim, a.age_state, a.age_sequencia, a.age_prioridade, "
               "%1 AS situacao, "
               "CASE extract(dow from a.age_start_age) WHEN 0 THEN 'Domingo' WHEN 1 THEN 'Segunda-Feira' WHEN 2 THEN "
               "'Terça-Feira' WHEN 3 THEN 'Quarta-Feira' WHEN 4 THEN 'Quinta-Feira' WHEN 5 THEN 'Sexta-Feira' WHEN 6 "
               "THEN 'Sábado' ELSE '%2' END AS dia_semana, "
               "(SELECT string_agg(DISTINCT pr.pro_descricao, ',') FROM agenda_produto ap JOIN produto pr ON pr.id = "
               "ap.id_produto WHERE ap.id_agenda = a.id) AS produtos, "
               "(SELECT string_agg(left(g.gru_pro_descricao, 1), '' ORDER BY g.gru_pro_descricao) FROM "
               "agenda_grupo_produto ag JOIN grupo_produto g ON g.id = ag.id_grupo_produto WHERE ag.id_agenda = a.id) "
               "AS grupos, "
               "pp.pes_pro_nome, pp.pes_pro_observacao, p.pes_nome, u.usr_nome, pet.id AS id_agenda_pet, "
               "pet.age_pet_observacao_veterinario, pet.age_pet_pertences, pet.age_pet_hora_entrega, "
               "pet.age_pet_checkin_data_hora, pet.age_pet_checkout_data_hora, pet.age_pet_finalizacao_data_hora, "
               "pet.age_pet_identificacao_de_retirada, pet.age_pet_tosa, pet.age_pet_tosa_realizada, "
               "pet.age_pet_secagem, pet.age_pet_secagem_realizada, pet.age_pet_banho, pet.age_pet_banho_realizado, "
               "pet.age_pet_ligacao_realizada, pet.id_pessoa_banho, pet.id_pessoa_secagem, pet.id_pessoa_tosa, "
               "pt.pes_nome AS pessoa_tosa, ps.pes_nome AS pessoa_secagem, pb.pes_nome AS pessoa_banho "
               "FROM agenda a LEFT JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade "
               "LEFT JOIN pessoa_endereco pe ON pe.id = a.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
               "LEFT JOIN usuario u ON u.id = a.id_usuario "
               "LEFT JOIN (SELECT DISTINCT ON (id_agenda) * FROM agenda_pet ORDER BY id_agenda, id) pet ON "
               "pet.id_agenda = a.id "
               "LEFT JOIN pessoa pt ON pt.id = pet.id_pessoa_tosa LEFT JOIN pessoa ps ON ps.id = pet.id_pessoa_secagem "
               "LEFT JOIN pessoa pb ON pb.id = pet.id_pessoa_banho ")
        .arg(CasoEstadoSql(QStringLiteral("a.age_state"), familia), familia == TRotuloEstado::Visao
                                                                        ? QStringLiteral("Não faz parte da semana")
                                                                        : QStringLiteral("Não Faz Parte da Semana"));
}

} // namespace

// The conditions on the check-in also drop slots with no pet row or no check-in, as a comparison
// with null is not true. If `dia` is 2 March and `hoje` is 4 March, just check-ins of 2 March are
// listed; with both on 4 March, later ones are listed too.
TDBResult ListaAcompanhamento(TDBConnection &c, const QDate &dia, const QDate &hoje)
{
    return c.exec(colunas(TRotuloEstado::Calendario) +
                      QStringLiteral("WHERE a.age_state = :em_execucao AND a.id_pessoa_propriedade IS NOT NULL AND "
                                     "a.id_usuario "
                                     "IS NOT NULL AND EXISTS (SELECT 1 FROM agenda_produto ap WHERE ap.id_agenda = "
                                     "a.id) AND (cast(pet.age_pet_checkin_data_hora as date) = :d OR (:d = :hoje AND "
                                     "cast(pet.age_pet_checkin_data_hora as date) >= :d)) ORDER BY a.age_start_age, "
                                     "a.age_sequencia, a.id"),
                  {P("d", dia), P("hoje", hoje), P("em_execucao", EstadoAgenda::EmExecucao)});
}

// Overwrites all the service columns, so the caller must fill the whole struct from the current
// row: a field left at its default is stored as false or as nobody. The key is the id of the
// agenda_pet row, not of the slot; an id that matches no row changes nothing and raises no error.
void GravaServicos(TDBConnection &c, const TServicosPet &s)
{
    TDBTransaction t(c);
    c.exec(
        QStringLiteral("UPDATE agenda_pet SET age_pet_tosa = :t, age_pet_secagem = :s, age_pet_banho = :b, "
                       "age_pet_tosa_realizada = :tr, age_pet_secagem_realizada = :sr, age_pet_banho_realizado = :br, "
                       "age_pet_ligacao_realizada = :l, id_pessoa_tosa = :pt, id_pessoa_secagem = :ps, "
                       "id_pessoa_banho = :pb WHERE id = :id"),
        {{QStringLiteral("id"), s.idAgendaPet},
         {QStringLiteral("t"), s.tosa},
         {QStringLiteral("s"), s.secagem},
         {QStringLiteral("b"), s.banho},
         {QStringLiteral("tr"), s.tosaRealizada},
         {QStringLiteral("sr"), s.secagemRealizada},
         {QStringLiteral("br"), s.banhoRealizado},
         {QStringLiteral("l"), s.ligacao},
         {QStringLiteral("pt"), IdOuNulo(s.pessoaTosa)},
         {QStringLiteral("ps"), IdOuNulo(s.pessoaSecagem)},
         {QStringLiteral("pb"), IdOuNulo(s.pessoaBanho)}});
    t.commit();
}

// The whole list is one transaction: an error at any slot undoes those marked before it.
int MarcaProntos(TDBConnection &c, const QVector<int> &ids, const QDateTime &agora)
{
    TDBTransaction t(c);
    int n = 0;
    for (int id : ids)
    {
        // Test and change are one statement, and RETURNING tells whether a row matched. A repeated
        // id is therefore counted once: for 7, 7 the second pass finds the state already changed
        // and the result is 1.
        if (c.exec(QStringLiteral("UPDATE agenda SET age_state = :executado WHERE id = :id AND age_state = "
                                  ":em_execucao RETURNING id"),
                   {P("id", id), P("executado", EstadoAgenda::Executado), P("em_execucao", EstadoAgenda::EmExecucao)})
                .isEmpty())
            continue;
        // Keyed by the slot, unlike GravaServicos; a slot without a pet row gets no finishing time
        // but still counts as marked.
        c.exec(QStringLiteral("UPDATE agenda_pet SET age_pet_finalizacao_data_hora = :a WHERE id_agenda = :id"),
               {{QStringLiteral("id"), id}, {QStringLiteral("a"), agora}});
        ++n;
    }
    t.commit();
    return n;
}

// NULLS LAST is needed because PostgreSQL puts nulls first in descending order, which would place
// slots without a priority at the top. The sort uses the time without the date, so an 08:00 slot
// of a later day comes before a 09:00 slot of today.
TDBResult ListaCheckout(TDBConnection &c)
{
    return c.exec(
        colunas(TRotuloEstado::Checkout) +
            QStringLiteral("WHERE a.age_state = :executado AND a.id_pessoa_propriedade IS NOT NULL ORDER BY "
                           "a.age_prioridade DESC NULLS LAST, cast(a.age_start_age as time), a.age_sequencia, "
                           "produtos, a.id"),
        {P("executado", EstadoAgenda::Executado)});
}

// An empty text means the check-out may go on; otherwise the result is the message for the user.
QString RecusaCheckout(int marcados)
{
    if (marcados == 0)
        return QStringLiteral("Não foi marcado nenhum animal para check-out");
    if (marcados > 1)
        return QStringLiteral("Só é possível realizar o check-out de um animal por vez!");
    return QString();
}

bool RealizaCheckout(TDBConnection &c, int id, const QString &identificacao, const QDateTime &agora)
{
    TDBTransaction t(c);
    // The previous state is part of the condition, so of two desks handing over the same animal
    // just one gets a row back. The other leaves before the pet row is touched, and the first
    // desk's identification and time are kept.
    if (c.exec(QStringLiteral("UPDATE agenda SET age_state = :entregue WHERE id = :id AND age_state = :executado "
                              "RETURNING id"),
               {P("id", id), P("entregue", EstadoAgenda::Entregue), P("executado", EstadoAgenda::Executado)})
            .isEmpty())
        return false;
    c.exec(QStringLiteral("UPDATE agenda_pet SET age_pet_identificacao_de_retirada = :i, "
                          "age_pet_checkout_data_hora = :a WHERE id_agenda = :id"),
           {{QStringLiteral("id"), id}, {QStringLiteral("i"), identificacao.trimmed()}, {QStringLiteral("a"), agora}});
    t.commit();
    return true;
}

// Stores the value given and does not switch the old one, so repeating the call is harmless; the
// key is the id of the agenda_pet row.
void GravaLigacao(TDBConnection &c, int idAgendaPet, bool ligacao)
{
    TDBTransaction t(c);
    c.exec(QStringLiteral("UPDATE agenda_pet SET age_pet_ligacao_realizada = :l WHERE id = :id"),
           {{QStringLiteral("id"), idAgendaPet}, {QStringLiteral("l"), ligacao}});
    t.commit();
}

// Both dates are included, and the start is cast to a date, so a slot at 23:30 on `final` is still
// listed. A slot whose state is null matches none of the states and does not appear.
TDBResult ListaGerencial(TDBConnection &c, const QDate &inicial, const QDate &final, const QVector<int> &estados)
{
    // The states go in as one array parameter; none ticked is an empty list, which matches nothing.
    QStringList lista;
    for (int e : estados)
        lista << QString::number(e);
    // States 1 and 2 are sent as the array text {1,2}, and an empty list as {}, so the statement
    // is the same for any number of states.
    return c.exec(colunas(TRotuloEstado::Visao) +
                      QStringLiteral("WHERE cast(a.age_start_age as date) BETWEEN :i AND :f AND a.age_state = ANY "
                                     "(cast(:e as integer[])) ORDER BY a.age_prioridade DESC NULLS LAST, "
                                     "cast(a.age_start_age as date), cast(a.age_start_age as time), a.age_sequencia"),
                  {{QStringLiteral("i"), inicial},
                   {QStringLiteral("f"), final},
                   {QStringLiteral("e"), QStringLiteral("{") + lista.join(QLatin1Char(',')) + QStringLiteral("}")}});
}

// Uses the same wording of the state as the follow-up list; an unknown id gives an empty result.
TDBResult LeHorarioAcompanhamento(TDBConnection &c, int id)
{
    return c.exec(colunas(TRotuloEstado::Calendario) + QStringLiteral("WHERE a.id = :id"),
                  {{QStringLiteral("id"), id}});
}
