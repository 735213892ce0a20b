// uGerencial: the dashboard's figures and its period lists, the statements apart from the window.
#include "dashboard/uGerencial.h"
#include "core/catalogues/uCodigos.h"

#include <tuple>

namespace
{
// All-time figures compare the columns directly; period lists take a null as false.
// The operations enter as text made from their names: these conditions go into the dashboard's stored queries,
// whose runs bind only the period.
const QString kVenda =
    QStringLiteral("d.id_operacao = %1 AND d.doc_conferido = true AND d.doc_cancelado = false").arg(kOperacaoRomaneio);
const QString kVendaPeriodo =
    QStringLiteral("d.id_operacao = %1 AND COALESCE(d.doc_conferido, false) AND NOT COALESCE(d.doc_cancelado, "
                   "false) AND d.doc_emissao_data_hora::date BETWEEN :dataemis_ini AND :dateemis_fim")
        .arg(kOperacaoRomaneio);
const QString kCompraPeriodo =
    QStringLiteral("d.id_operacao IN (%1, %2) AND COALESCE(d.doc_conferido, false) AND NOT "
                   "COALESCE(d.doc_cancelado, false) AND d.doc_emissao_data_hora::date BETWEEN :dataemis_ini AND "
                   ":dateemis_fim")
        .arg(kOperacaoEntradaNfe)
        .arg(kOperacaoEntradaManual);

Currency dinheiro(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? Currency() : Currency::fromText(t.toStdString());
}

QString mostraDinheiro(const Currency &c)
{
    return QString::fromStdString(c.toText(2, ',', '.'));
}

// A quantity as the user reads it: a comma, and no trailing zeros.
QString mostraQuantidade(const QString &numero)
{
    QString t = numero;
    if (t.contains(QLatin1Char('.')))
    {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

enum TValorFigura
{
    vfDinheiro,
    vfQuantidade,
    vfTexto
};

// Lead text and value: the label shows the first row, the hint every one.
struct TLinhasFigura
{
    QStringList linhas;
    TFiguraGerencial figura() const
    {
        TFiguraGerencial f;
        if (!linhas.isEmpty())
        {
            f.texto = linhas.first();
            f.dica = linhas.join(QLatin1Char('\n'));
        }
        return f;
    }
};

// The rows of `cte` (columns id, texto, valor, ordem) whose valor is the largest, and those whose valor is the
// smallest, ties by ordem, from one pass over it; `mostra` is the value as the rows show it.
std::pair<TFiguraGerencial, TFiguraGerencial> extremos(TDBConnection &c, const QString &cte, TValorFigura tipo,
                                                       const QString &mostra = QStringLiteral("v.valor::text"))
{
    TLinhasFigura maior, menor;
    const TDBResult r = c.exec(
        QStringLiteral(
            "WITH v AS MATERIALIZED (%1), m AS (SELECT max(valor) AS maior, min(valor) AS menor FROM v) "
            "SELECT v.valor = m.maior AS e_maior, v.valor = m.menor AS e_menor, v.texto, %2 AS mostrado FROM v, m "
            "WHERE v.valor IN (m.maior, "
            "m.menor) ORDER BY v.ordem, v.id")
            .arg(cte, mostra));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QString v = r.text(i, QStringLiteral("mostrado"));
        const QString linha = r.text(i, QStringLiteral("texto")) + (tipo == vfDinheiro     ? mostraDinheiro(dinheiro(v))
                                                                    : tipo == vfQuantidade ? mostraQuantidade(v)
                                                                                           : v);
        if (r.boolean(i, QStringLiteral("e_maior")))
            maior.linhas << linha;
        if (r.boolean(i, QStringLiteral("e_menor")))
            menor.linhas << linha;
    }
    return {maior.figura(), menor.figura()};
}

// Open titles to pay and to receive, stock at supplier cost and the largest and smallest sale.
void leTotais(TDBConnection &c, TResultadosGerencial &r)
{
    // To pay and to receive: what fn_financeiro counts as open (status 3) whole and as partly paid (status 2) less
    // what was paid, summed in one grouped pass rather than through its listing of every title, whose per-title
    // columns the totals do not need.
    r.totRec = dinheiro(
        c
            .exec(QStringLiteral(
                "SELECT COALESCE(sum(r.rec_valor - COALESCE(a.pago, 0)), 0)::text AS total FROM receber r JOIN pessoa "
                "pe ON "
                "pe.id = r.id_pessoa JOIN empresa e ON e.id = r.id_empresa LEFT JOIN (SELECT id_receber, "
                "COALESCE(sum(rec_apl_valor_capital_pago), 0) + COALESCE(sum(rec_apl_valor_desconto_cap), 0) AS "
                "pago FROM receber_aplicado WHERE rec_apl_data_exclusao IS NULL GROUP BY id_receber) a ON "
                "a.id_receber = r.id WHERE r.rec_inativo IS NOT TRUE AND r.rec_exclusao IS NULL AND COALESCE(a.pago, "
                "0) < COALESCE(r.rec_valor, 0)"))
            .value(0, QStringLiteral("total")));
    r.totPag = dinheiro(
        c.exec(QStringLiteral(
                   "SELECT COALESCE(sum(CASE WHEN COALESCE(a.pago, 0) = 0 THEN g.pag_valor WHEN a.pago < g.pag_valor "
                   "THEN g.pag_valor - a.pago ELSE 0 END), 0)::text AS total FROM pagar g JOIN pessoa pe ON pe.id = "
                   "g.id_pessoa "
                   "JOIN empresa e ON e.id = g.id_empresa LEFT JOIN (SELECT id_pagar, "
                   "COALESCE(sum(pag_apl_valor_capital_pago), 0) + COALESCE(sum(pag_apl_valor_desconto_cap), 0) AS "
                   "pago FROM pagar_aplicado WHERE pag_apl_data_exclusao IS NULL GROUP BY id_pagar) a ON a.id_pagar = "
                   "g.id WHERE g.pag_inativo IS NOT TRUE AND g.pag_exclusao IS NULL"))
            .value(0, QStringLiteral("total")));
    // Stock at supplier cost: each live purchase item once, times its quantity.
    r.estoqueCustoFornecedor = dinheiro(
        c.exec(QStringLiteral(
                   "SELECT COALESCE(sum(dp.doc_pro_custo_unitario * dp.doc_pro_quantidade), 0)::text AS total FROM "
                   "documento_produto dp JOIN documento d ON d.id = dp.id_documento WHERE d.id_operacao IN "
                   "(:entrada_nfe, :entrada_manual) AND EXISTS (SELECT 1 FROM produto_movimento m WHERE "
                   "m.id_documento_produto = dp.id AND m.pro_mov_cancelado IS NOT TRUE)"),
               {P("entrada_nfe", kOperacaoEntradaNfe), P("entrada_manual", kOperacaoEntradaManual)})
            .value(0, QStringLiteral("total")));
    const TDBResult vendas =
        c.exec(QStringLiteral("SELECT max(d.doc_subtotal)::text AS maior, min(d.doc_subtotal)::text AS menor FROM "
                              "documento d WHERE ") +
               kVenda);
    r.vendaMaior = dinheiro(vendas.value(0, QStringLiteral("maior")));
    r.vendaMenor = dinheiro(vendas.value(0, QStringLiteral("menor")));
}

void leEstoque(TDBConnection &c, TResultadosGerencial &r)
{
    // The physical balance of every product once: the final-cost total weighs it, the extremes name it.
    const QString estoque = QStringLiteral(
        "SELECT p.id, p.pro_codigo || ' - ' || p.pro_descricao || '   Estoque: ' AS texto, p.pro_custo_final, "
        "fn_produto_estoque_fisico(p.id) AS valor, 0 AS ordem FROM produto p");
    const TDBResult e =
        c.exec(QStringLiteral(
                   "WITH v AS MATERIALIZED (%1), maior AS (SELECT texto, valor FROM v ORDER BY valor DESC, id LIMIT "
                   "1), menor AS (SELECT texto, valor FROM v ORDER BY valor, id LIMIT 1) SELECT (SELECT "
                   "COALESCE(sum(COALESCE(pro_custo_final, 0) * valor), 0) FROM v)::text AS custo, (SELECT texto FROM "
                   "maior) AS maior_texto, (SELECT valor::text FROM maior) AS maior_valor, (SELECT texto FROM menor) "
                   "AS menor_texto, (SELECT valor::text FROM menor) AS menor_valor")
                   .arg(estoque));
    r.estoqueCustoFinal = dinheiro(e.value(0, QStringLiteral("custo")));
    if (!e.isNull(0, QStringLiteral("maior_texto")))
    {
        r.produtoEstoqueMaior.texto = r.produtoEstoqueMaior.dica =
            e.text(0, QStringLiteral("maior_texto")) + mostraQuantidade(e.text(0, QStringLiteral("maior_valor")));
        r.produtoEstoqueMenor.texto = r.produtoEstoqueMenor.dica =
            e.text(0, QStringLiteral("menor_texto")) + mostraQuantidade(e.text(0, QStringLiteral("menor_valor")));
    }
}

void leProdutos(TDBConnection &c, TResultadosGerencial &r)
{
    const QString vendido =
        QStringLiteral(
            "SELECT p.id, p.id || ' - ' || p.pro_descricao || '   Qtde Vnd: ' AS texto, sum(dp.doc_pro_quantidade) AS "
            "valor, p.pro_descricao AS ordem FROM documento_produto dp JOIN documento d ON d.id = dp.id_documento JOIN "
            "produto p ON p.id = dp.id_produto WHERE %1 GROUP BY p.id, p.pro_descricao")
            .arg(kVenda);
    std::tie(r.produtoMaisVende, r.produtoMenosVende) = extremos(c, vendido, vfQuantidade);
    const QString preco = QStringLiteral(
        "SELECT p.id, p.pro_codigo || ' - ' || p.pro_descricao || '   Preço R$: ' AS texto, lp.lis_pro_preco AS valor, "
        "p.pro_descricao AS ordem FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista AND l.lis_principal = true "
        "JOIN produto p ON p.id = lp.id_produto");
    std::tie(r.produtoMaisCaro, r.produtoMaisBarato) = extremos(c, preco, vfDinheiro);
}

void lePessoas(TDBConnection &c, TResultadosGerencial &r)
{
    // A sale counts once per seller, however many items he attended.
    const QString vendedor =
        QStringLiteral("SELECT a.id_pessoa_atendimento AS id, a.id_pessoa_atendimento || ' - ' || pe.pes_nome || ' Tot "
                       "Venda R$: ' AS texto, sum(d.doc_subtotal) AS valor, pe.pes_nome AS ordem FROM documento d JOIN "
                       "(SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) a ON "
                       "a.id_documento = d.id JOIN pessoa pe ON pe.id = a.id_pessoa_atendimento WHERE %1 GROUP BY "
                       "a.id_pessoa_atendimento, pe.pes_nome")
            .arg(kVenda);
    std::tie(r.vendedorMaisVende, r.vendedorMenosVende) = extremos(c, vendedor, vfDinheiro);
    const QString cliente =
        QStringLiteral(
            "SELECT pe.id, pe.id || ' - ' || pe.pes_nome || ' Tot Compra R$: ' AS texto, sum(d.doc_subtotal) AS valor, "
            "pe.pes_nome AS ordem FROM documento d JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco JOIN pessoa "
            "pe "
            "ON pe.id = en.id_pessoa WHERE %1 AND pe.id <> 1 GROUP BY pe.id, pe.pes_nome")
            .arg(kVenda);
    std::tie(r.clienteMaisCompra, r.clienteMenosCompra) = extremos(c, cliente, vfDinheiro);
    const QString antigo =
        QStringLiteral(
            "SELECT DISTINCT pe.id, pe.id || ' - ' || pe.pes_nome || ' Dt Cadastro: ' AS texto, pe.pes_data_cadastro "
            "AS "
            "valor, pe.pes_nome AS ordem FROM documento d JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco JOIN "
            "pessoa pe ON pe.id = en.id_pessoa WHERE %1 AND pe.id <> 1 AND pe.pes_data_cadastro IS NOT NULL AND "
            "pe.pes_data_cadastro <> DATE '1899-12-30'")
            .arg(kVenda);
    std::tie(r.clienteMaisNovo, r.clienteMaisAntigo) =
        extremos(c, antigo, vfTexto, QStringLiteral("to_char(v.valor, 'DD/MM/YYYY')"));
}
} // namespace

TResultadosGerencial getResultados(TDBConnection &c)
{
    TResultadosGerencial r;
    r.backend = c.exec(QStringLiteral("SELECT pg_backend_pid() AS pid")).integer(0, QStringLiteral("pid"));
    // One snapshot for every figure. The estimates of these scans are large enough to start JIT compilation,
    // which takes longer than the scans themselves.
    TDBTransaction tx(c);
    c.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    c.exec(QStringLiteral("SET LOCAL jit = off"));
    leTotais(c, r);
    leEstoque(c, r);
    leProdutos(c, r);
    lePessoas(c, r);
    tx.commit();
    return r;
}

TConsultasPeriodoGerencial ConsultasPeriodoGerencial()
{
    // Per payment type: the installments of that type, a sale paid in two types counting each part under its own.
    const QString porTipo = QStringLiteral(
        "WITH v AS (SELECT t.tip_pag_descricao, sum(pa.doc_par_valor) AS valor FROM documento d JOIN "
        "documento_parcela pa ON pa.id_documento = d.id JOIN tipo_pagamento t ON t.id = pa.id_tipo_pagamento WHERE "
        "%1 GROUP BY t.tip_pag_descricao) SELECT tip_pag_descricao, valor, round(valor * 100 / NULLIF(sum(valor) "
        "OVER "
        "(), 0), 2) AS porcentagem FROM v ORDER BY valor DESC, tip_pag_descricao");
    // A sale once in its month, whatever number of installments it has.
    const QString mesMes = QStringLiteral(
        "SELECT extract(year FROM d.doc_emissao_data_hora)::integer AS ano, extract(month FROM "
        "d.doc_emissao_data_hora)::integer AS mes, sum(d.doc_subtotal) AS total FROM documento d WHERE %1 AND "
        "EXISTS "
        "(SELECT 1 FROM documento_parcela pa WHERE pa.id_documento = d.id) GROUP BY 1, 2 ORDER BY 1, 2");
    const QString curvaProduto = QStringLiteral(
        "SELECT p.pro_descricao, p.pro_codigo, %2 AS valor FROM documento_produto dp JOIN documento d ON d.id = "
        "dp.id_documento JOIN produto p ON p.id = dp.id_produto WHERE %1 GROUP BY p.id, p.pro_descricao, "
        "p.pro_codigo "
        "ORDER BY valor DESC, p.pro_descricao");
    const QString bruto = QStringLiteral("dp.doc_pro_valor_unitario_bruto * dp.doc_pro_quantidade");
    const QString lucro = QStringLiteral("(dp.doc_pro_valor_unitario_bruto * dp.doc_pro_quantidade - "
                                         "COALESCE(p.pro_custo_final, 0) * dp.doc_pro_quantidade)");
    // Per seller: his sales' items once each, and the share of all the period's sales.
    const QString curvaVendedor = QStringLiteral(
        "WITH i AS (SELECT d.id AS documento, dp.id_documento, p.pro_custo_final, dp.doc_pro_valor_unitario_bruto, "
        "dp.doc_pro_quantidade FROM documento d JOIN documento_produto dp ON dp.id_documento = d.id JOIN produto p "
        "ON "
        "p.id = dp.id_produto WHERE %1), s AS (SELECT pe.pes_nome, sum(%2) AS valor, count(DISTINCT i.documento) "
        "AS "
        "vendas FROM i JOIN (SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) a ON "
        "a.id_documento = i.documento JOIN pessoa pe ON pe.id = a.id_pessoa_atendimento GROUP BY pe.pes_nome) "
        "SELECT "
        "pes_nome, %3 FROM s ORDER BY 2 DESC, pes_nome");
    const auto semAlias = [](QString s) {
        return s.replace(QStringLiteral("dp."), QString()).replace(QStringLiteral("p.pro"), QStringLiteral("pro"));
    };
    const QString brutoI = semAlias(bruto), lucroI = semAlias(lucro);
    const QString parte = QStringLiteral("valor, round(valor * 100 / NULLIF((SELECT sum(%1) FROM i), 0), 2) AS "
                                         "porcentagem");
    TConsultasPeriodoGerencial c;
    c.vendasPorTipo = porTipo.arg(kVendaPeriodo);
    c.comprasPorTipo = porTipo.arg(kCompraPeriodo);
    c.vendasMes = mesMes.arg(kVendaPeriodo);
    c.comprasMes = mesMes.arg(kCompraPeriodo);
    c.produtoValor = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(") + bruto + QLatin1Char(')'));
    c.produtoLucro = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(") + lucro + QLatin1Char(')'));
    c.produtoQuantidade = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(dp.doc_pro_quantidade)"));
    c.vendedorValor = curvaVendedor.arg(kVendaPeriodo, brutoI, parte.arg(brutoI));
    c.vendedorLucro = curvaVendedor.arg(kVendaPeriodo, lucroI, parte.arg(lucroI));
    c.vendedorQuantidade = curvaVendedor.arg(kVendaPeriodo, brutoI, QStringLiteral("vendas"));
    return c;
}
