// uAutorizacaoVenda: saved item lists, their profit and margin.
#include "sales/uAutorizacaoVenda.h"

#include "core/unDM.h"
#include "sales/uItensSalvos.h"

namespace
{
double Margem(double custo, double total)
{
    return total == 0 ? 0 : (1 - custo / total) * 100;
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

double CustoItem(const TItemVenda &i)
{
    return i.quantidade * i.custo_produto.toDouble();
}

double LucroItem(const TItemVenda &i)
{
    return i.valor_total.toDouble() - CustoItem(i);
}

double MargemItem(const TItemVenda &i)
{
    return Margem(CustoItem(i), i.valor_total.toDouble());
}

double MargemTotal(const QVector<TItemVenda> &itens)
{
    double custo = 0, total = 0;
    for (const TItemVenda &i : itens)
    {
        custo += CustoItem(i);
        total += i.valor_total.toDouble();
    }
    return Margem(custo, total);
}
