// uAgendaServicos: the schedule services register.
#include "scheduling/uAgendaServicos.h"

namespace
{
void gravaServico(TDBConnection &c, TServicoAgenda &s);

TDBParam P(const char *nome, const QVariant &valor)
{
    return {QString::fromLatin1(nome), valor};
}
} // namespace

QVector<TServicoAgenda> ListaServicosAgenda(TDBConnection &c)
{
    QVector<TServicoAgenda> r;
    const TDBResult q = c.exec(QStringLiteral("SELECT id, ser_age_descricao, ser_age_individual IS TRUE, "
                                              "coalesce(ser_age_ordem, 0), ser_age_tosa IS TRUE, ser_age_banho IS "
                                              "TRUE FROM servico_agenda ORDER BY id"));
    for (const auto &row : q.rows)
        r.push_back(
            {row[0].toInt(), row[1].toString(), row[2].toBool(), row[3].toInt(), row[4].toBool(), row[5].toBool()});
    return r;
}

std::optional<QString> VerificaServicoAgenda(const TServicoAgenda &s)
{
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
        id = c.exec(QStringLiteral("SELECT * FROM gera_id('seq_servico_agenda_id')")).rows[0][0].toInt();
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
    s.id = id;
    s.tosa = s.individual && s.tosa;
    s.banho = s.individual && s.banho;
}
} // namespace

void ExcluiServicoAgenda(TDBConnection &c, int id)
{
    EmTransacao(c, [&] { c.exec(QStringLiteral("DELETE FROM servico_agenda WHERE id = :id"), {P("id", id)}); });
}
