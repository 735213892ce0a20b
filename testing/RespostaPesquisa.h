// RespostaPesquisa: the generic look-up answered by a test, the one it replaced put back at the end.
#pragma once

#include "core/data/DBQuery.h"
#include "core/unPesquisar.h"

#include <QDialog>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <functional>

// The look-up answers with its row whose first column reads the code; a code it does not list gives up.
struct TRespostaPesquisa
{
    TRespostaPesquisa() : anterior(TdfmPesquisar::exibe) {}
    ~TRespostaPesquisa() { TdfmPesquisar::exibe = anterior; }
    TRespostaPesquisa(const TRespostaPesquisa &) = delete;
    TRespostaPesquisa &operator=(const TRespostaPesquisa &) = delete;
    void Escolhe(const QString &codigo)
    {
        TdfmPesquisar::exibe = [codigo](TdfmPesquisar *p) { return escolhe(p, codigo); };
    }
    // The same over the query reshaped as a later version of it might be: the code still first, a new column
    // right after it and the other columns in reverse order. A caller that reads by position gets wrong values.
    void EscolheReordenado(const QString &codigo)
    {
        TdfmPesquisar::exibe = [codigo](TdfmPesquisar *p) {
            const QStringList nomes = p->qrDados->fieldNames();
            const auto citado = [](const QString &n) { return QLatin1Char('"') + n + QLatin1Char('"'); };
            QStringList colunas{citado(nomes.value(0)), QStringLiteral("'acrescentada' AS \"Coluna nova\"")};
            for (qsizetype i = nomes.size() - 1; i > 0; --i)
                colunas << citado(nomes[i]);
            p->qrDados->setSQL(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM (") + p->qrDados->sql() + QStringLiteral(") reordenada"));
            p->qrDados->open();
            return escolhe(p, codigo);
        };
    }
    static int escolhe(TdfmPesquisar *p, const QString &codigo)
    {
        for (int r = 0; r < p->filtro->rowCount(); ++r)
            if (p->filtro->index(r, 0).data().toString() == codigo)
            {
                p->grid->setCurrentIndex(p->filtro->index(r, 0));
                p->SetCodigo();
                return int(QDialog::Accepted);
            }
        return int(QDialog::Rejected);
    }
    std::function<int(TdfmPesquisar *)> anterior;
};
