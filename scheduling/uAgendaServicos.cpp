// uAgendaServicos: the schedule services register.
#include "scheduling/uAgendaServicos.h"
#include "core/data/DBNovoId.h"

namespace
{
// Declared ahead because GravaServicoAgenda calls it above its body. The unnamed namespace blocks
// of one source file are the same namespace, so both signatures must stay equal.
void gravaServico(TDBConnection &c, TServicoAgenda &s);

} // namespace

QVector<TServicoAgenda> ListaServicosAgenda(TDBConnection &c)
{
    QVector<TServicoAgenda> r;
    // IS TRUE turns a null flag into false and coalesce a null order into 0, so rows with unset
    // columns still load.
    const TDBResult q = c.exec(QStringLiteral("SELECT id, ser_age_descricao, ser_age_individual IS TRUE AS individual, "
                                              "coalesce(ser_age_ordem, 0) AS ordem, ser_age_tosa IS TRUE AS tosa, "
                                              "ser_age_banho IS TRUE AS banho FROM servico_agenda ORDER BY id"));
    for (int i = 0; i < q.rows.size(); ++i)
    {
        auto v = [&](const char *coluna) { return q.value(i, QString::fromLatin1(coluna)); };
        // Filled by position: the order must follow the fields of TServicoAgenda.
        r.push_back({v("id").toInt(), v("ser_age_descricao").toString(), v("individual").toBool(), v("ordem").toInt(),
                     v("tosa").toBool(), v("banho").toBool()});
    }
    return r;
}

std::optional<QString> VerificaServicoAgenda(const TServicoAgenda &s)
{
    // A description of blanks only counts as empty; order 0 is accepted.
    if (s.descricao.trimmed().isEmpty())
        return QStringLiteral("Não é permitido gravar um serviço para agenda com a descrição vazia!");
    if (s.ordem < 0)
        return QStringLiteral("A ordem do serviço não pode ser negativa!");
    return std::nullopt;
}

namespace
{
// One unit, committed when it ends; inside a transaction of the caller the caller commits it.
template <class F>
void EmTransacao(TDBConnection &c, F &&f)
{
    // An exception from `f` skips the commit, so the work does not stand.
    TDBTransaction t(c);
    f();
    t.commit();
}
} // namespace

void GravaServicoAgenda(TDBConnection &c, TServicoAgenda &s)
{
    EmTransacao(c, [&] { gravaServico(c, s); });
}

namespace
{
void gravaServico(TDBConnection &c, TServicoAgenda &s)
{
    const bool novo = s.id == 0;
    int id = s.id;
    if (novo)
        id = NovoId(c, QStringLiteral("servico_agenda"));
    // The description is cut to 50 characters. Tosa or banho set on a service that is not
    // individual is written as false.
    const TDBParams par{P("id", id),
                        P("d", s.descricao.left(50)),
                        P("i", s.individual),
                        P("t", s.individual && s.tosa),
                        P("b", s.individual && s.banho),
                        P("o", s.ordem)};
    if (novo)
        c.exec(QStringLiteral("INSERT INTO servico_agenda (id, ser_age_descricao, ser_age_individual, ser_age_tosa, "
                              "ser_age_banho, ser_age_ordem) VALUES (:id, :d, :i, :t, :b, :o)"),
               par);
    else
        c.exec(QStringLiteral("UPDATE servico_agenda SET ser_age_descricao = :d, ser_age_individual = :i, "
                              "ser_age_tosa = :t, ser_age_banho = :b, ser_age_ordem = :o WHERE id = :id"),
               par);
    // Set after the statement, so one that throws leaves `s` as it was: a new service keeps id 0,
    // and a retry inserts again.
    s.id = id;
    s.tosa = s.individual && s.tosa;
    s.banho = s.individual && s.banho;
}
} // namespace

void ExcluiServicoAgenda(TDBConnection &c, int id)
{
    EmTransacao(c, [&] { c.exec(QStringLiteral("DELETE FROM servico_agenda WHERE id = :id"), {P("id", id)}); });
}
