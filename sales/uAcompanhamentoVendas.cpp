// uAcompanhamentoVendas: sales follow-up.
#include "sales/uAcompanhamentoVendas.h"
#include "core/catalogues/uCodigos.h"

#include "core/unDM.h"

namespace
{

// The statement casts its money columns to text so that they reach Currency without passing
// through a double. Null becomes zero.
Currency Moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromText(v.toString().toStdString());
}

} // namespace

// The id band only narrows what the parts read: it may also hold documents of other operations or
// companies, so the final WHERE repeats the sale conditions. Keep the two sets of conditions
// alike, because a sale outside the band would lose its amounts or drop out. A period without
// sales gives null bounds, which match nothing, so the result is empty. The end date is compared
// as "before the next day", which includes all of the last day. Only attendance rows not tied to
// an item are joined, so sellers of single items add no rows.
QString SqlAcompanhamentoVendas()
{
    // The sales of the period, then the rows each sale draws on read once for the whole period: a document's
    // instalments, receivables, products and sellers were written with it, so the period's lie in the band of ids
    // between its first and last sale, read by one range of each table's index instead of an index probe per sale.
    // Each part is summed per sale once and joined to the sales by hash.
    return QStringLiteral(
        "WITH faixa AS MATERIALIZED (SELECT min(s.id) AS de, max(s.id) AS ate FROM (SELECT d.id FROM documento d WHERE "
        "d.id_operacao = :romaneio AND NOT d.doc_cancelado AND d.doc_emissao_data_hora >= :DTI AND "
        "d.doc_emissao_data_hora < CAST(:DTF AS date) + 1 AND (:e = 0 OR d.id_empresa = :e) OFFSET 0) s), "
        "x AS MATERIALIZED (SELECT x.id, x.id_documento, x.id_tipo_pagamento, x.doc_par_valor, x.doc_par_vencimento "
        "FROM documento_parcela x WHERE x.id_documento BETWEEN (SELECT de FROM faixa) AND (SELECT ate FROM faixa)), "
        // Each instalment counted once, whatever its receivables, which are summed apart.
        "pg AS MATERIALIZED (SELECT x.id_documento, CASE WHEN bool_or(x.id_tipo_pagamento = :pg_carteira) AND "
        "bool_or(x.id_tipo_pagamento <> :pg_carteira) THEN COALESCE(sum(x.doc_par_valor) FILTER (WHERE "
        "x.id_tipo_pagamento <> :pg_carteira), 0) ELSE 0 END AS aentrada, sum(x.doc_par_valor) FILTER (WHERE "
        "x.id_tipo_pagamento = :pg_carteira) AS aprazo, count(*) AS parcelas, COALESCE((max(x.doc_par_vencimento) - "
        "min(x.doc_par_vencimento)) / count(*), 0) AS prazo_medio FROM x GROUP BY x.id_documento), "
        "rc AS MATERIALIZED (SELECT x.id_documento, sum(r.rec_valor) FILTER (WHERE r.rec_exclusao IS NULL AND "
        "r.id_tipo_pagamento <> :pg_carteira) AS avista, sum(r.rec_valor) FILTER (WHERE r.id_tipo_pagamento <> "
        ":pg_carteira) AS recebido FROM receber r JOIN x ON x.id = r.id_documento_parcela WHERE "
        "r.id_documento_parcela BETWEEN (SELECT min(id) FROM x) AND (SELECT max(id) FROM x) GROUP BY x.id_documento), "
        "cu AS MATERIALIZED (SELECT dp.id_documento, sum(dp.doc_pro_custo_unitario * dp.doc_pro_quantidade) AS custo "
        "FROM documento_produto dp WHERE dp.id_documento BETWEEN (SELECT de FROM faixa) AND (SELECT ate FROM faixa) "
        "GROUP BY dp.id_documento) "
        "SELECT d.id, d.id_empresa, d.doc_numero, a.id_pessoa_atendimento, v.pes_nome, e.emp_nome, "
        "o.ope_descricao, "
        "COALESCE(NULLIF(p.pes_nome, ''), p.pes_fantasia) || ' || ' || COALESCE(d.doc_nome_comprador, '') AS "
        "comprador, "
        "d.doc_emissao_data_hora, "
        "COALESCE(rc.avista, 0)::text AS avista, COALESCE(pg.aentrada, 0)::text AS aentrada, COALESCE(pg.aprazo, "
        "0)::text AS aprazo, d.doc_total::text AS doc_total, COALESCE(cu.custo, 0)::text AS custo_total, "
        "COALESCE(pg.parcelas, 0) AS parcelas, COALESCE(pg.prazo_medio, 0) AS prazo_medio, "
        "(CASE WHEN EXISTS (SELECT 1 FROM pessoa_credito c WHERE c.id_documento = d.id) THEN d.doc_total ELSE "
        "d.doc_subtotal END)::text AS doc_subtotal, COALESCE(d.doc_desconto, 0)::text AS doc_desconto, "
        "COALESCE(rc.recebido, 0)::text AS total_recebido "
        "FROM documento d JOIN operacao o ON o.id = d.id_operacao JOIN documento_atendimento a ON a.id_documento = "
        "d.id AND a.id_documento_produto IS NULL AND a.id_documento BETWEEN (SELECT de FROM faixa) AND (SELECT ate "
        "FROM faixa) "
        "JOIN pessoa v ON v.id = a.id_pessoa_atendimento JOIN empresa e ON e.id = d.id_empresa JOIN "
        "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa "
        "LEFT JOIN pg ON pg.id_documento = d.id LEFT JOIN rc ON rc.id_documento = d.id LEFT JOIN cu ON "
        "cu.id_documento = d.id WHERE "
        "d.id_operacao = :romaneio AND NOT d.doc_cancelado AND d.doc_emissao_data_hora >= :DTI AND "
        "d.doc_emissao_data_hora < CAST(:DTF AS date) + 1 AND "
        "(NOT :filtraVendedor OR a.id_pessoa_atendimento = :id_pessoa) AND (:e = 0 OR d.id_empresa = :e) ORDER BY "
        "d.id, v.pes_nome");
}

// The names must match the placeholders of SqlAcompanhamentoVendas. With a fixed seller 7 and a
// chosen seller 3 the query filters by 7; with 0 and 3 it filters by 3; with both 0
// `filtraVendedor` is false and `id_pessoa` has no effect.
TDBParams ParametrosAcompanhamentoVendas(const TFiltroAcompanhamento &filtro)
{
    // The fixed seller wins over the filter's: the identification is what locks the window to him.
    const int vendedor = filtro.idVendedorFixo > 0 ? filtro.idVendedorFixo : filtro.idVendedor;
    return {{QStringLiteral("DTI"), filtro.inicial},
            {QStringLiteral("DTF"), filtro.final},
            {QStringLiteral("filtraVendedor"), vendedor > 0},
            {QStringLiteral("id_pessoa"), vendedor},
            {QStringLiteral("e"), filtro.idEmpresa},
            P("romaneio", kOperacaoRomaneio),
            P("pg_carteira", kPagamentoCarteira)};
}

// `recusa` is written only on a refusal, so a caller that tells a refusal from an empty period by
// this text must pass it in empty.
QVector<TLinhaAcompanhamento> AcompanhamentoVendas(const TFiltroAcompanhamento &filtro, QString *recusa)
{
    // Equal dates pass and select that single day.
    if (filtro.inicial > filtro.final)
    {
        if (recusa)
            *recusa = QStringLiteral("Data inicial maior que a Data Final!!");
        return {};
    }
    const TDBResult r = DM->unConn->exec(SqlAcompanhamentoVendas(), ParametrosAcompanhamentoVendas(filtro));
    // Each column found once by its name, not at every row.
    enum
    {
        // The enum and `nomes` must list the columns in the same order, since one indexes the
        // other. The order of the SELECT does not matter: `ope_descricao` is seventh there and
        // sixteenth here.
        cId,
        cIdEmpresa,
        cDocNumero,
        cIdPessoaAtendimento,
        cPesNome,
        cEmpNome,
        cComprador,
        cDocEmissaoDataHora,
        cAvista,
        cAentrada,
        cAprazo,
        cDocTotal,
        cCustoTotal,
        cParcelas,
        cPrazoMedio,
        cOpeDescricao,
        cDocSubtotal,
        cDocDesconto,
        cTotalRecebido,
        // Must stay last, because its value is the number of columns and sizes both arrays. A new
        // column goes before it, with its name at the same position in `nomes`.
        cColunas
    };
    static const char *const nomes[cColunas] = {
        "id",           "id_empresa",   "doc_numero",    "id_pessoa_atendimento",
        "pes_nome",     "emp_nome",     "comprador",     "doc_emissao_data_hora",
        "avista",       "aentrada",     "aprazo",        "doc_total",
        "custo_total",  "parcelas",     "prazo_medio",   "ope_descricao",
        "doc_subtotal", "doc_desconto", "total_recebido"};
    int coluna[cColunas];
    // The lookup goes by the alias in the SELECT, so an alias renamed there must be renamed in
    // `nomes` too.
    for (int c = 0; c < cColunas; ++c)
        coluna[c] = r.column(QString::fromLatin1(nomes[c]));
    QVector<TLinhaAcompanhamento> linhas;
    linhas.reserve(r.rows.size());
    for (const QVector<QVariant> &v : r.rows)
    {
        // The explicit return type makes this a reference into the row; a plain deduced return
        // would copy the QVariant on every read.
        const auto valor = [&](int c) -> const QVariant & { return v[coluna[c]]; };
        TLinhaAcompanhamento l;
        l.id_documento = valor(cId).toInt();
        l.id_empresa = valor(cIdEmpresa).toInt();
        l.doc_numero = valor(cDocNumero).toInt();
        // The seller comes from the attendance row while the amounts belong to the sale. A sale of
        // 500 with two sellers gives two rows of 500 each, so adding up the rows counts it twice.
        l.id_vendedor = valor(cIdPessoaAtendimento).toInt();
        l.vendedor = valor(cPesNome).toString();
        l.emp_nome = valor(cEmpNome).toString();
        // The customer's name, or the trade name when that is empty, then a literal " || " and the
        // buyer. The separator stays even when no buyer was recorded.
        l.comprador = valor(cComprador).toString();
        l.doc_emissao_data_hora = valor(cDocEmissaoDataHora).toDateTime();
        l.avista = Moeda(valor(cAvista));
        // Filled only when a sale mixes the `kPagamentoCarteira` type with others. Instalments of
        // 300 in that type and 100 in another give `aentrada` 100 and `aprazo` 300; a sale paid
        // wholly in other types gives 0 for both.
        l.aentrada = Moeda(valor(cAentrada));
        l.aprazo = Moeda(valor(cAprazo));
        l.doc_total = Moeda(valor(cDocTotal));
        // A sale without product rows has cost 0, so its whole total counts as profit.
        l.custototal = Moeda(valor(cCustoTotal));
        l.qtdparcelas = valor(cParcelas).toInt();
        // Whole-number division: two instalments due 31 days apart give 15, and a single
        // instalment gives 0.
        l.prazomedio = valor(cPrazoMedio).toInt();
        l.ope_descricao = valor(cOpeDescricao).toString();
        // When a `pessoa_credito` row points to the sale, this column carries the document's total
        // instead of its stored subtotal.
        l.doc_subtotal = Moeda(valor(cDocSubtotal));
        l.doc_desconto = Moeda(valor(cDocDesconto));
        l.totalrecebido = Moeda(valor(cTotalRecebido));
        linhas.push_back(l);
    }
    return linhas;
}
