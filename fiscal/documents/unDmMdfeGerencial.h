// unDmMdfeGerencial: what the MDF-e editor reads and writes of one MDF-e's mirror: its identification and the
// states its route crosses, saved in one transaction.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct TMdfeResumo
{
    int id = 0;
    QString nmdf, chave, ufini, uffim, dhemi;
    int status = 0, serie = 0, tpamb = 0;
};

class TDmMdfeGerencial
{
public:
    std::optional<TMdfeResumo> Resumo(int id_mdfe);
    // The route states in order.
    QStringList Percurso(int id_mdfe);
    // Replaces the route states; every entry must be a state abbreviation (raises EDatabaseError naming it
    // otherwise, nothing changed).
    void GravaPercurso(int id_mdfe, const QStringList &ufs);
};
