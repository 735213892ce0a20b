// uRotinasProduto: duplicate products merged by barcode.
#include "products/uRotinasProduto.h"

#include "products/unDmProduto.h"

#include <QVector>

// Collects the ids of products whose trimmed barcodes are equal and folds each group into its
// highest id, inside one transaction.
void AgrupaProdutosEanRepetida(TDBConnection &c, const std::function<void(int, int)> &progresso)
{
    TDBTransaction tx(c);
    const TDBResult r = c.exec(QStringLiteral(
        "WITH p AS (SELECT id, btrim(pro_cean) AS cean FROM produto WHERE upper(btrim(COALESCE(pro_cean, ''))) NOT IN "
        "('', 'SEM GTIN')) SELECT p.cean::text AS cean, p.id FROM p WHERE p.cean IN (SELECT cean FROM p GROUP BY cean "
        "HAVING "
        "count(*) > 1) ORDER BY 1, 2"));
    QVector<QVector<int>> grupos;
    QString anterior;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QString cean = r.text(i, QStringLiteral("cean"));
        // Rows arrive sorted by barcode, then id, so a change of barcode opens a new group: A/3,
        // A/9, B/4, B/7 become {3, 9} and {4, 7}.
        if (grupos.isEmpty() || cean != anterior)
            grupos.append(QVector<int>());
        anterior = cean;
        grupos.last().append(r.value(i, QStringLiteral("id")).toInt());
    }
    const int n = int(grupos.size());
    if (progresso)
        progresso(0, n);
    for (int i = 0; i < n; ++i)
    {
        // Ids rise within a group, so the last is the survivor: {3, 9} moves 3 into 9.
        const int destino = grupos[i].last();
        for (int origem : grupos[i])
            if (origem != destino)
                TdmProduto::ExportaMovimento(c, origem, destino);
        if (progresso)
            progresso(i + 1, n);
    }
    tx.commit();
}
