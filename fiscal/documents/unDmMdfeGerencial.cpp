// unDmMdfeGerencial: the MDF-e editor's rows.
#include "fiscal/documents/unDmMdfeGerencial.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "fiscal/issuing/unDmNfeTransacao.h"

std::optional<TMdfeResumo> TDmMdfeGerencial::Resumo(int id_mdfe)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT m.id, m.id_chave, m.id_status, i.nmdf, i.ufini, "
                                                        "i.uffim, i.dhemi, i.serie, i.tpamb FROM mdfe m JOIN mdfe_ide "
                                                        "i ON i.id_mdfe = m.id WHERE m.id = :id"),
                                         {{QStringLiteral("id"), id_mdfe}});
    if (DM->unConn->inTransaction())
        DM->unConn->commit();
    if (r.isEmpty())
        return std::nullopt;
    auto v = [&](const char *n) { return r.value(0, QLatin1String(n)); };
    return TMdfeResumo{v("id").toInt(),        v("nmdf").toString(),  v("id_chave").toString(),
                       v("ufini").toString(),  v("uffim").toString(), v("dhemi").toString(),
                       v("id_status").toInt(), v("serie").toInt(),    v("tpamb").toInt()};
}

QStringList TDmMdfeGerencial::Percurso(int id_mdfe)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT p.ufper FROM mdfe_ide_infpercurso p JOIN mdfe_ide i "
                                                        "ON i.id = p.id_mdfe_ide WHERE i.id_mdfe = :id ORDER BY p.id"),
                                         {{QStringLiteral("id"), id_mdfe}});
    if (DM->unConn->inTransaction())
        DM->unConn->commit();
    QStringList l;
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

void TDmMdfeGerencial::GravaPercurso(int id_mdfe, const QStringList &ufs)
{
    TDBConnection &c = *DM->unConn;
    TTransacaoAuxiliar tx(c);
    const TDBResult ide = c.exec(QStringLiteral("SELECT id FROM mdfe_ide WHERE id_mdfe = :id ORDER BY id LIMIT 1"),
                                 {{QStringLiteral("id"), id_mdfe}});
    if (ide.isEmpty())
        throw EDatabaseError(QStringLiteral("MDF-e %1 sem identificação").arg(id_mdfe));
    const int idIde = ide.rows[0][0].toInt();
    c.exec(QStringLiteral("DELETE FROM mdfe_ide_infpercurso WHERE id_mdfe_ide = :i"), {{QStringLiteral("i"), idIde}});
    for (const QString &uf : ufs)
    {
        if (c.exec(QStringLiteral("SELECT 1 FROM uf WHERE uf_sigla = :u"), {{QStringLiteral("u"), uf}}).isEmpty())
            throw EDatabaseError(QStringLiteral("UF inválida no percurso: %1").arg(uf));
        c.exec(QStringLiteral("INSERT INTO mdfe_ide_infpercurso (id, id_mdfe_ide, ufper) VALUES "
                              "(gera_id('seq_mdfe_ide_infpercurso_id'), :i, :u)"),
               {{QStringLiteral("i"), idIde}, {QStringLiteral("u"), uf}});
    }
    tx.commit();
}
