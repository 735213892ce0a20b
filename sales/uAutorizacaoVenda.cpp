// uAutorizacaoVenda: saved item lists, their profit and margin.
#include "sales/uAutorizacaoVenda.h"

#include "core/unDM.h"
#include "sales/uItensSalvos.h"

namespace
{
// The share is a rate: only here do the exact values become doubles.
double Margem(Currency custo, Currency total)
{
    return total.isZero() ? 0 : (1 - custo.toDouble() / total.toDouble()) * 100;
}
} // namespace

QVector<TListaSalva> ListasSalvas(const QDate &desde)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT id, arq_nome_tela, arq_nome_componente, arq_nome, arq_data_hora FROM arquivo WHERE "
                       "id_tipo_arquivo = :t AND (:todas OR arq_data_hora >= :d) "
                       "ORDER BY arq_data_hora DESC, id DESC"),
        {{QStringLiteral("t"), TIPO_ARQUIVO_ITENS_VENDA},
         {QStringLiteral("todas"), !desde.isValid()},
         {QStringLiteral("d"), desde.isValid() ? desde : QDate(1900, 1, 1)}});
    QVector<TListaSalva> listas;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto v = [&](const char *coluna) { return r.value(i, QString::fromLatin1(coluna)); };
        listas.push_back({v("id").toInt(), v("arq_nome_tela").toString(), v("arq_nome_componente").toString(),
                          v("arq_nome").toString(), v("arq_data_hora").toDateTime()});
    }
    return listas;
}

Currency CustoItem(const TItemVenda &i)
{
    // A quantity has at most four decimals, so its fifteen digits carry it exactly.
    return TDecimal::fromDouble(i.quantidade).vezes(TDecimal(i.custo_produto), Currency::kDecimals);
}

Currency LucroItem(const TItemVenda &i)
{
    return i.valor_total - CustoItem(i);
}

double MargemItem(const TItemVenda &i)
{
    return Margem(CustoItem(i), i.valor_total);
}

double MargemTotal(const QVector<TItemVenda> &itens)
{
    Currency custo, total;
    for (const TItemVenda &i : itens)
    {
        custo += CustoItem(i);
        total += i.valor_total;
    }
    return Margem(custo, total);
}
