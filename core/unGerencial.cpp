// unGerencial: the management dashboard.
#include "core/unGerencial.h"

#include "core/data/DatasetModel.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <tuple>

// A QPointer turns null by itself when the window is destroyed, so code reaching the dashboard
// through it must test it first. The constructor points it at the newest window.
QPointer<TdfmGerencial> dfmGerencial;

namespace
{
// All-time figures compare the columns directly; period lists take a null as false.
const QString kVenda = QStringLiteral("d.id_operacao = 1 AND d.doc_conferido = true AND d.doc_cancelado = false");
// The cast to date drops the time of day, so both ends of the period are inclusive: a sale at
// 23:59 on the last day still counts. The two parameter names must stay spelled exactly as
// btBuscaClick binds them.
const QString kVendaPeriodo = QStringLiteral(
    "d.id_operacao = 1 AND COALESCE(d.doc_conferido, false) AND NOT COALESCE(d.doc_cancelado, false) AND "
    "d.doc_emissao_data_hora::date BETWEEN :dataemis_ini AND :dateemis_fim");
// The purchase counterpart of the sales filter, with the same parameters, so that one query text
// can serve both by swapping the condition.
const QString kCompraPeriodo = QStringLiteral(
    "d.id_operacao IN (5, 6) AND COALESCE(d.doc_conferido, false) AND NOT COALESCE(d.doc_cancelado, false) AND "
    "d.doc_emissao_data_hora::date BETWEEN :dataemis_ini AND :dateemis_fim");

// A null or blank database value becomes zero. This is what turns a max or min over no rows into
// 0,00 on the label.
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
    // Zeros are stripped only behind a decimal point: "12.500" becomes "12,5" and "3.000" becomes
    // "3", while "100" has no point and stays as it is.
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

// Chooses how extremos formats a value: money with two decimals, a quantity without trailing
// zeros, or the text exactly as the query returned it.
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
    // With no rows the figure stays as constructed, with no text and no hint. Otherwise the first
    // row's place in the query's ORDER BY decides which of several tied names the label shows.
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
    // Values 5, 5 and 2 put two lines in maior and one in menor; when every value is equal, each
    // row lands in both. Rows with a null value match neither extreme and drop out.
    TLinhasFigura maior, menor;
    // MATERIALIZED makes the server compute the grouped query once, although it is read both for
    // the extremes and for the rows. The two texts go into a single arg call, which replaces both
    // markers in one pass and does not rescan what it inserted.
    const TDBResult r = c.exec(
        QStringLiteral(
            "WITH v AS MATERIALIZED (%1), m AS (SELECT max(valor) AS maior, min(valor) AS menor FROM v) "
            "SELECT v.valor = m.maior AS e_maior, v.valor = m.menor AS e_menor, v.texto, %2 AS mostrado FROM v, m "
            "WHERE v.valor IN (m.maior, "
            "m.menor) ORDER BY v.ordem, v.id")
            .arg(cte, mostra));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        // The value arrives as text whatever its SQL type, and tipo decides its formatting here,
        // after the server has already compared the values in their own type.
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
} // namespace

TResultadosGerencial getResultados(TDBConnection &c)
{
    TResultadosGerencial r;
    // Identifies the server process behind this connection. It is read before the transaction
    // opens because PostgreSQL refuses to change the isolation level once a transaction has run a
    // query.
    r.backend = c.exec(QStringLiteral("SELECT pg_backend_pid() AS pid")).integer(0, QStringLiteral("pid"));
    // One snapshot for every figure. The estimates of these scans are large enough to start JIT compilation,
    // which takes longer than the scans themselves.
    TDBTransaction tx(c);
    // Must remain the first statement of the transaction. Repeatable read makes the later queries
    // see the same data even while sales are being entered, so the figures agree with one another.
    c.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    // SET LOCAL ends with the transaction, so the setting does not stick to the connection, which
    // the worker keeps for its next run.
    c.exec(QStringLiteral("SET LOCAL jit = off"));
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
    // An untouched title counts whole, a partly paid one counts its remainder and a settled one
    // counts zero: 100 with nothing paid gives 100, with 30 paid gives 70, with 100 paid gives 0.
    // Discounts on the capital count as paid, and payments marked as deleted are ignored.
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
                   "(5, 6) AND EXISTS (SELECT 1 FROM produto_movimento m WHERE m.id_documento_produto = "
                   "dp.id AND m.pro_mov_cancelado IS NOT TRUE)"))
            .value(0, QStringLiteral("total")));
    // The largest and smallest sale come from one scan. With no sales both are null, which
    // dinheiro turns into zero.
    const TDBResult vendas =
        c.exec(QStringLiteral("SELECT max(d.doc_subtotal)::text AS maior, min(d.doc_subtotal)::text AS menor FROM "
                              "documento d WHERE ") +
               kVenda);
    r.vendaMaior = dinheiro(vendas.value(0, QStringLiteral("maior")));
    r.vendaMenor = dinheiro(vendas.value(0, QStringLiteral("menor")));

    // The physical balance of every product once: the final-cost total weighs it, the extremes name it.
    const QString estoque = QStringLiteral(
        "SELECT p.id, p.pro_codigo || ' - ' || p.pro_descricao || '   Estoque: ' AS texto, p.pro_custo_final, "
        "fn_produto_estoque_fisico(p.id) AS valor, 0 AS ordem FROM produto p");
    // MATERIALIZED matters here because three subqueries read v: without it
    // fn_produto_estoque_fisico could run several times per product. The two extremes break ties
    // by the lowest id, and a null cost weighs as zero in the total.
    const TDBResult e =
        c.exec(QStringLiteral(
                   "WITH v AS MATERIALIZED (%1), maior AS (SELECT texto, valor FROM v ORDER BY valor DESC, id LIMIT "
                   "1), menor AS (SELECT texto, valor FROM v ORDER BY valor, id LIMIT 1) SELECT (SELECT "
                   "COALESCE(sum(COALESCE(pro_custo_final, 0) * valor), 0) FROM v)::text AS custo, (SELECT texto FROM "
                   "maior) AS maior_texto, (SELECT valor::text FROM maior) AS maior_valor, (SELECT texto FROM menor) "
                   "AS menor_texto, (SELECT valor::text FROM menor) AS menor_valor")
                   .arg(estoque));
    r.estoqueCustoFinal = dinheiro(e.value(0, QStringLiteral("custo")));
    // With no products the subqueries return null, and both figures are left empty instead of
    // showing a lone number.
    if (!e.isNull(0, QStringLiteral("maior_texto")))
    {
        // LIMIT 1 leaves a single product per extreme, so here the hint repeats the label and does
        // not list the ties as extremos does.
        r.produtoEstoqueMaior.texto = r.produtoEstoqueMaior.dica =
            e.text(0, QStringLiteral("maior_texto")) + mostraQuantidade(e.text(0, QStringLiteral("maior_valor")));
        r.produtoEstoqueMenor.texto = r.produtoEstoqueMenor.dica =
            e.text(0, QStringLiteral("menor_texto")) + mostraQuantidade(e.text(0, QStringLiteral("menor_valor")));
    }

    // The inner joins start from items sold, so a product that was never sold does not appear; the
    // least sold product is the lowest among those with at least one sale.
    const QString vendido =
        QStringLiteral(
            "SELECT p.id, p.id || ' - ' || p.pro_descricao || '   Qtde Vnd: ' AS texto, sum(dp.doc_pro_quantidade) AS "
            "valor, p.pro_descricao AS ordem FROM documento_produto dp JOIN documento d ON d.id = dp.id_documento JOIN "
            "produto p ON p.id = dp.id_produto WHERE %1 GROUP BY p.id, p.pro_descricao")
            .arg(kVenda);
    // extremos returns the largest first, so the order inside tie decides which figure receives
    // which end.
    std::tie(r.produtoMaisVende, r.produtoMenosVende) = extremos(c, vendido, vfQuantidade);
    // Prices are taken from the list marked as principal; a product without a row there takes no
    // part in the comparison.
    const QString preco = QStringLiteral(
        "SELECT p.id, p.pro_codigo || ' - ' || p.pro_descricao || '   Preço R$: ' AS texto, lp.lis_pro_preco AS valor, "
        "p.pro_descricao AS ordem FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista AND l.lis_principal = true "
        "JOIN produto p ON p.id = lp.id_produto");
    std::tie(r.produtoMaisCaro, r.produtoMaisBarato) = extremos(c, preco, vfDinheiro);
    // A sale counts once per seller, however many items he attended.
    const QString vendedor =
        QStringLiteral("SELECT a.id_pessoa_atendimento AS id, a.id_pessoa_atendimento || ' - ' || pe.pes_nome || ' Tot "
                       "Venda R$: ' AS texto, sum(d.doc_subtotal) AS valor, pe.pes_nome AS ordem FROM documento d JOIN "
                       "(SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) a ON "
                       "a.id_documento = d.id JOIN pessoa pe ON pe.id = a.id_pessoa_atendimento WHERE %1 GROUP BY "
                       "a.id_pessoa_atendimento, pe.pes_nome")
            .arg(kVenda);
    // The DISTINCT pairs of sale and seller stop the total from being multiplied by the number of
    // items. A sale of 100 attended by two sellers still adds 100 to each of them.
    std::tie(r.vendedorMaisVende, r.vendedorMenosVende) = extremos(c, vendedor, vfDinheiro);
    // The sale points to an address and the address to the person, so purchases made under
    // different addresses of one client add up together. The person with id 1 is left out of the
    // ranking.
    const QString cliente =
        QStringLiteral(
            "SELECT pe.id, pe.id || ' - ' || pe.pes_nome || ' Tot Compra R$: ' AS texto, sum(d.doc_subtotal) AS valor, "
            "pe.pes_nome AS ordem FROM documento d JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco JOIN pessoa "
            "pe "
            "ON pe.id = en.id_pessoa WHERE %1 AND pe.id <> 1 GROUP BY pe.id, pe.pes_nome")
            .arg(kVenda);
    std::tie(r.clienteMaisCompra, r.clienteMenosCompra) = extremos(c, cliente, vfDinheiro);
    // DISTINCT keeps a client with many sales from being repeated in the hint. The excluded date
    // is the same one montaPeriodo uses for an empty field, so clients without a real registration
    // date cannot win as the oldest.
    const QString antigo =
        QStringLiteral(
            "SELECT DISTINCT pe.id, pe.id || ' - ' || pe.pes_nome || ' Dt Cadastro: ' AS texto, pe.pes_data_cadastro "
            "AS "
            "valor, pe.pes_nome AS ordem FROM documento d JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco JOIN "
            "pessoa pe ON pe.id = en.id_pessoa WHERE %1 AND pe.id <> 1 AND pe.pes_data_cadastro IS NOT NULL AND "
            "pe.pes_data_cadastro <> DATE '1899-12-30'")
            .arg(kVenda);
    // The largest date belongs to the newest client, hence the newest comes first in the pair. The
    // dates are compared as dates; to_char touches just the displayed text, since ordering by
    // DD/MM/YYYY text would rank by day.
    std::tie(r.clienteMaisNovo, r.clienteMaisAntigo) =
        extremos(c, antigo, vfTexto, QStringLiteral("to_char(v.valor, 'DD/MM/YYYY')"));
    tx.commit();
    return r;
}

// ---- worker ----------------------------------------------------------------------------------------------------

TTrabalhoGerencial::TTrabalhoGerencial(QObject *parent) : QThread(parent), fOrigem(QStringLiteral("gerencialOrigem"))
{
    // The result crosses from the worker thread to the window through a queued signal, and Qt must
    // know the type to copy it into the event.
    qRegisterMetaType<TResultadosGerencial>();
}

TTrabalhoGerencial::~TTrabalhoGerencial()
{
    // Destroying a QThread that is still running aborts the program, and run() uses fConn and
    // fOrigem, which go away with this object.
    wait();
}

// Copies the settings and not the connection, so the worker's long queries run on a session of
// their own. run() reads fOrigem, so this must be called before start().
void TTrabalhoGerencial::configura(const TDBConnection &origem)
{
    fOrigem.assignConnectionValues(origem);
    fOrigem.setApplicationName(origem.applicationName());
}

void TTrabalhoGerencial::run()
{
    // An exception that left run() would terminate the whole program, so a failure is sent to the
    // window as text instead.
    try
    {
        // The connection is made on the first run, inside the worker thread, with the settings
        // held at that moment. Later runs reuse it and reconnect if it is no longer open.
        if (!fConn)
        {
            fConn = std::make_unique<TDBConnection>(QStringLiteral("unConnGerencial"));
            fConn->assignConnectionValues(fOrigem);
            fConn->setApplicationName(fOrigem.applicationName());
        }
        if (!fConn->connected())
            fConn->connect();
        const TResultadosGerencial r = getResultados(*fConn);
        // Emitted on the worker thread; the window's queued connection carries a copy of the
        // result over to its own thread, where labels may be touched.
        emit calculado(r);
    }
    catch (const std::exception &e)
    {
        emit falhou(TextoErro(e));
    }
}

// Assembles the texts in layers: %1 takes the period filter for sales or purchases, and the later
// markers take the measure. The finished queries still hold the two date parameters, which
// btBuscaClick binds before opening them.
TConsultasPeriodoGerencial ConsultasPeriodoGerencial()
{
    // Per payment type: the installments of that type, a sale paid in two types counting each part under its own.
    const QString porTipo = QStringLiteral(
        "WITH v AS (SELECT t.tip_pag_descricao, sum(pa.doc_par_valor) AS valor FROM documento d JOIN "
        "documento_parcela pa ON pa.id_documento = d.id JOIN tipo_pagamento t ON t.id = pa.id_tipo_pagamento WHERE "
        "%1 GROUP BY t.tip_pag_descricao) SELECT tip_pag_descricao, valor, round(valor * 100 / NULLIF(sum(valor) OVER "
        "(), 0), 2) AS porcentagem FROM v ORDER BY valor DESC, tip_pag_descricao");
    // A sale once in its month, whatever number of installments it has.
    const QString mesMes = QStringLiteral(
        "SELECT extract(year FROM d.doc_emissao_data_hora)::integer AS ano, extract(month FROM "
        "d.doc_emissao_data_hora)::integer AS mes, sum(d.doc_subtotal) AS total FROM documento d WHERE %1 AND EXISTS "
        "(SELECT 1 FROM documento_parcela pa WHERE pa.id_documento = d.id) GROUP BY 1, 2 ORDER BY 1, 2");
    // The measure is passed in as a complete aggregate and always named valor, so value, profit
    // and quantity share one query, one sort order and one set of grid columns.
    const QString curvaProduto = QStringLiteral(
        "SELECT p.pro_descricao, p.pro_codigo, %2 AS valor FROM documento_produto dp JOIN documento d ON d.id = "
        "dp.id_documento JOIN produto p ON p.id = dp.id_produto WHERE %1 GROUP BY p.id, p.pro_descricao, p.pro_codigo "
        "ORDER BY valor DESC, p.pro_descricao");
    const QString bruto = QStringLiteral("dp.doc_pro_valor_unitario_bruto * dp.doc_pro_quantidade");
    // Gross price less final cost, both times the quantity: price 10, cost 6 and quantity 3 give
    // 30 - 18 = 12. A missing cost counts as zero, so the whole price then shows as profit. The
    // outer parentheses keep the difference together wherever it is inserted.
    const QString lucro = QStringLiteral("(dp.doc_pro_valor_unitario_bruto * dp.doc_pro_quantidade - "
                                         "COALESCE(p.pro_custo_final, 0) * dp.doc_pro_quantidade)");
    // Per seller: his sales' items once each, and the share of all the period's sales.
    const QString curvaVendedor = QStringLiteral(
        "WITH i AS (SELECT d.id AS documento, dp.id_documento, p.pro_custo_final, dp.doc_pro_valor_unitario_bruto, "
        "dp.doc_pro_quantidade FROM documento d JOIN documento_produto dp ON dp.id_documento = d.id JOIN produto p ON "
        "p.id = dp.id_produto WHERE %1), s AS (SELECT pe.pes_nome, sum(%2) AS valor, count(DISTINCT i.documento) AS "
        "vendas FROM i JOIN (SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) a ON "
        "a.id_documento = i.documento JOIN pessoa pe ON pe.id = a.id_pessoa_atendimento GROUP BY pe.pes_nome) SELECT "
        "pes_nome, %3 FROM s ORDER BY 2 DESC, pes_nome");
    // The seller query first gathers the items into i, where the aliases dp and p no longer exist.
    // Dropping the prefixes turns "p.pro_custo_final" into "pro_custo_final", so both curves share
    // one formula. A new column in bruto or lucro must also be selected in i.
    const auto semAlias = [](QString s) {
        return s.replace(QStringLiteral("dp."), QString()).replace(QStringLiteral("p.pro"), QStringLiteral("pro"));
    };
    const QString brutoI = semAlias(bruto), lucroI = semAlias(lucro);
    // The divisor is the sum over the items in i, before they are spread over sellers. If the
    // period's single sale of 100 has two sellers, each shows 100.00, so the column may add up to
    // more than 100. A zero sum gives a null share instead of a division error.
    const QString parte = QStringLiteral("valor, round(valor * 100 / NULLIF((SELECT sum(%1) FROM i), 0), 2) AS "
                                         "porcentagem");
    TConsultasPeriodoGerencial c;
    // Types totalling 300 and 100 show 75.00 and 25.00, because the window sum runs over the
    // grouped rows. NULLIF leaves the share null when the total is zero.
    c.vendasPorTipo = porTipo.arg(kVendaPeriodo);
    c.comprasPorTipo = porTipo.arg(kCompraPeriodo);
    c.vendasMes = mesMes.arg(kVendaPeriodo);
    c.comprasMes = mesMes.arg(kCompraPeriodo);
    c.produtoValor = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(") + bruto + QLatin1Char(')'));
    c.produtoLucro = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(") + lucro + QLatin1Char(')'));
    c.produtoQuantidade = curvaProduto.arg(kVendaPeriodo, QStringLiteral("sum(dp.doc_pro_quantidade)"));
    // The inner arg fills the divisor of the share first, and the finished text then goes in as
    // the third marker. The query sorts by its second column, which is the value here and the
    // number of sales in the quantity variant.
    c.vendedorValor = curvaVendedor.arg(kVendaPeriodo, brutoI, parte.arg(brutoI));
    c.vendedorLucro = curvaVendedor.arg(kVendaPeriodo, lucroI, parte.arg(lucroI));
    // Counts distinct sales, not units. Only sales with at least one item are counted, because i
    // is built by joining the items.
    c.vendedorQuantidade = curvaVendedor.arg(kVendaPeriodo, brutoI, QStringLiteral("vendas"));
    return c;
}

// ---- window ----------------------------------------------------------------------------------------------------

namespace
{
QLabel *rotulo(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}

// The model is a child of the view and is destroyed with it, while the query stays owned by the
// window. The column names given here must match the aliases in the query's SQL.
QTableView *grade(TDBQuery *q, const QVector<TGridColumn> &colunas, QWidget *pai)
{
    auto *v = new QTableView(pai);
    auto *m = new TDatasetModel(q, v);
    m->setColumns(colunas);
    v->setModel(m);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// One row per figure: its caption(s) and its label.
QGridLayout *linhasFiguras(QWidget *w, const QVector<QPair<QString, QLabel *>> &figuras)
{
    auto *g = new QGridLayout(w);
    int i = 0;
    for (const auto &[legenda, label] : figuras)
    {
        g->addWidget(new QLabel(legenda, w), i, 0);
        g->addWidget(label, i, 1);
        ++i;
    }
    // The empty row after the last figure takes the spare height, which keeps the figures together
    // at the top of the page. It also counts as a row for code that appends widgets later.
    g->setRowStretch(i, 1);
    return g;
}

QVector<TGridColumn> colunasProduto(const QString &legenda, const QString &formato)
{
    return {{QStringLiteral("pro_descricao"), QStringLiteral("Produto"), QString(), false},
            {QStringLiteral("pro_codigo"), QStringLiteral("Código"), QString(), false},
            {QStringLiteral("valor"), legenda, formato, true}};
}

QVector<TGridColumn> colunasVendedor(const QString &legenda, const QString &formato, bool porcentagem)
{
    // The quantity query returns vendas and neither valor nor porcentagem, so the flag must match
    // the query the grid is attached to.
    QVector<TGridColumn> c{{QStringLiteral("pes_nome"), QStringLiteral("Vendedor"), QString(), false},
                           {porcentagem ? QStringLiteral("valor") : QStringLiteral("vendas"), legenda, formato, true}};
    if (porcentagem)
        c.append({QStringLiteral("porcentagem"), QStringLiteral("Porc. %"), QStringLiteral("0.00"), false});
    return c;
}

QTabWidget *abas(const QString &nome, QWidget *pai)
{
    auto *t = new QTabWidget(pai);
    t->setObjectName(nome);
    return t;
}
} // namespace

TdfmGerencial::TdfmGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmGerencial"));
    // Set at the start, so the global already points here while the pages are being built.
    dfmGerencial = this;
    setWindowTitle(QStringLiteral("Gerêncial"));

    auto *raiz = new QVBoxLayout(this);
    montaPeriodo(raiz);
    // Must exist before the first page is built, since pagina adds its tabs to it. The order of
    // the calls below is also the order of the tabs.
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    raiz->addWidget(pc);

    // Has to come before the pages, because their grids take the query pointers when they are
    // created.
    criaConsultas();
    montaFinanceiro();
    montaEstoque();
    montaPessoas();
    // The label, tab and chart members are passed by reference and are filled in by the call;
    // sales and purchases differ just in the names and queries given.
    montaPainelTipo(pagina(QStringLiteral("Vendas")), lblTituloVendasTipo, QStringLiteral("lblTituloVendasTipo"),
                    pcVendas, QStringLiteral("pcVendas"), chVndPorTipo, qrVndPorTipo, qrVnd_MesMes);
    montaPainelTipo(pagina(QStringLiteral("Compras")), lblTituloComprasTipo, QStringLiteral("lblTituloComprasTipo"),
                    pcCompras, QStringLiteral("pcCompras"), chCmpPorTipo, qrCmpPorTipo, qrCmpMesMes);

    JvThread1 = new TTrabalhoGerencial(this);
    // Queued explicitly so that the slot runs from the window's event loop, not on the thread that
    // emitted the signal.
    connect(JvThread1, &TTrabalhoGerencial::calculado, this, &TdfmGerencial::fimCalculo, Qt::QueuedConnection);
    connect(JvThread1, &TTrabalhoGerencial::falhou, this, &TdfmGerencial::falhaCalculo, Qt::QueuedConnection);
    // Puts the placeholders in place; the calculation itself waits for the first showEvent.
    inicioCalculo();
}

void TdfmGerencial::montaPeriodo(QVBoxLayout *raiz)
{
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("PERIODO"), this));
    edDateInicio = new QDateEdit(this);
    edDateFim = new QDateEdit(this);
    for (QDateEdit *d : {edDateInicio, edDateFim})
    {
        // The earliest date stands for an empty field.
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumDate(QDate(1899, 12, 30));
        // Qt shows this text in place of the date while the field is at its minimum. It is a
        // single blank because an empty text would switch the feature off and show the minimum
        // date.
        d->setSpecialValueText(QStringLiteral(" "));
        // Starts the field at the minimum, which vazia reads as not filled in.
        d->setDate(d->minimumDate());
    }
    edDateInicio->setObjectName(QStringLiteral("edDateInicio"));
    edDateFim->setObjectName(QStringLiteral("edDateFim"));
    // Lets eventFilter see when the start date loses the focus, which is where the end date gets
    // its default.
    edDateInicio->installEventFilter(this);
    periodo->addWidget(edDateInicio);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(edDateFim);
    btBusca = new QPushButton(QStringLiteral("Buscar"), this);
    btBusca->setObjectName(QStringLiteral("btBusca"));
    periodo->addWidget(btBusca);
    periodo->addStretch();
    raiz->addLayout(periodo);
    connect(btBusca, &QPushButton::clicked, this, &TdfmGerencial::btBuscaClick);
}

QWidget *TdfmGerencial::pagina(const QString &titulo)
{
    auto *w = new QWidget(pc);
    pc->addTab(w, titulo);
    return w;
}

void TdfmGerencial::criaConsultas()
{
    // Without the data module the queries are still created, with no connection, so the grids can
    // be built; IniciaCalculo refuses to run in that case.
    TDBConnection *conn = DM ? DM->unConn : nullptr;
    const auto consulta = [&](const QString &nome, const QString &sql) {
        // Owned by the window and left closed: nothing is fetched until the user presses the
        // search button.
        auto *q = new TDBQuery(conn, this);
        q->setObjectName(nome);
        q->setSQL(sql);
        return q;
    };
    const TConsultasPeriodoGerencial c = ConsultasPeriodoGerencial();
    qrVndPorTipo = consulta(QStringLiteral("qrVndPorTipo"), c.vendasPorTipo);
    qrCmpPorTipo = consulta(QStringLiteral("qrCmpPorTipo"), c.comprasPorTipo);
    qrVnd_MesMes = consulta(QStringLiteral("qrVnd_MesMes"), c.vendasMes);
    qrCmpMesMes = consulta(QStringLiteral("qrCmpMesMes"), c.comprasMes);
    qrCrvProd_ValorVenda = consulta(QStringLiteral("qrCrvProd_ValorVenda"), c.produtoValor);
    qrCrvProd_Lucratividade = consulta(QStringLiteral("qrCrvProd_Lucratividade"), c.produtoLucro);
    qrCrvProd_Qtde = consulta(QStringLiteral("qrCrvProd_Qtde"), c.produtoQuantidade);
    qrCrvVnd_ValorVenda = consulta(QStringLiteral("qrCrvVnd_ValorVenda"), c.vendedorValor);
    qrCrvVnd_Lucratividade = consulta(QStringLiteral("qrCrvVnd_Lucratividade"), c.vendedorLucro);
    qrCrvVnd_QtdeVenda = consulta(QStringLiteral("qrCrvVnd_QtdeVenda"), c.vendedorQuantidade);
}

void TdfmGerencial::montaFinanceiro()
{
    QWidget *financeiro = pagina(QStringLiteral("Financeiro"));
    lblTotPag = rotulo(QStringLiteral("lblTotPag"), financeiro);
    lblTotRec = rotulo(QStringLiteral("lblTotRec"), financeiro);
    lblVlrVenda_Maior = rotulo(QStringLiteral("lblVlrVenda_Maior"), financeiro);
    lblVlrVenda_Menor = rotulo(QStringLiteral("lblVlrVenda_Menor"), financeiro);
    lblTotValorEstoque_CusFor = rotulo(QStringLiteral("lblTotValorEstoque_CusFor"), financeiro);
    lblTotValorEstoque_CusFim = rotulo(QStringLiteral("lblTotValorEstoque_CusFim"), financeiro);
    // The totals carry no company filter, and this second caption line tells the user so.
    const QString todas = QStringLiteral("\nTODAS AS EMPRESAS");
    linhasFiguras(financeiro,
                  {{QStringLiteral("TOTAL A PAGAR R$") + todas, lblTotPag},
                   {QStringLiteral("TOTAL A RECEBER R$") + todas, lblTotRec},
                   {QStringLiteral("MAIOR VENDA REALIZADA"), lblVlrVenda_Maior},
                   {QStringLiteral("MENOR VENDA REALIZADA R$"), lblVlrVenda_Menor},
                   {QStringLiteral("TOTAL EM ESTOQUE R$\nCUSTO FORNECEDOR") + todas, lblTotValorEstoque_CusFor},
                   {QStringLiteral("TOTAL EM ESTOQUE R$\nCUSTO FINAL") + todas, lblTotValorEstoque_CusFim}});
}

// The stock figures and, below them, the ABC curve of the period's products.
void TdfmGerencial::montaEstoque()
{
    QWidget *estoque = pagina(QStringLiteral("Estoque"));
    lblEstoque_ProdutoMaisVende = rotulo(QStringLiteral("lblEstoque_ProdutoMaisVende"), estoque);
    lblEstoque_ProdutoMenosVende = rotulo(QStringLiteral("lblEstoque_ProdutoMenosVende"), estoque);
    lblEstoque_ProdutoMaisCaro = rotulo(QStringLiteral("lblEstoque_ProdutoMaisCaro"), estoque);
    lblEstoque_ProdutoMaisBarato = rotulo(QStringLiteral("lblEstoque_ProdutoMaisBarato"), estoque);
    lblEstoque_ProdEstoqueMaior = rotulo(QStringLiteral("lblEstoque_ProdEstoqueMaior"), estoque);
    lblEstoque_ProdEstoqueMenor = rotulo(QStringLiteral("lblEstoque_ProdEstoqueMenor"), estoque);
    QGridLayout *gEstoque = linhasFiguras(
        estoque,
        {{QStringLiteral("PRODUTO QUE MAIS VENDE"), lblEstoque_ProdutoMaisVende},
         {QStringLiteral("PRODUTO QUE MENOS VENDE"), lblEstoque_ProdutoMenosVende},
         {QStringLiteral("PRODUTO MAIS CARO"), lblEstoque_ProdutoMaisCaro},
         {QStringLiteral("PRODUTO MAIS BARATO"), lblEstoque_ProdutoMaisBarato},
         {QStringLiteral("PRODUTO MAIOR QUANTIDADE EM ESTOQUE\n(todos os locais)"), lblEstoque_ProdEstoqueMaior},
         {QStringLiteral("PRODUTO MENOR QUANTIDADE EM ESTOQUE\n(todos os locais)"), lblEstoque_ProdEstoqueMenor}});

    lblTituloCurvaProdutos = rotulo(QStringLiteral("lblTituloCurvaProdutos"), estoque);
    pcCurvaProdutos = abas(QStringLiteral("pcCurvaProdutos"), estoque);
    pcCurvaProdutos->addTab(grade(qrCrvProd_ValorVenda,
                                  colunasProduto(QStringLiteral("Valor Tot R$"), QStringLiteral("#,##0.00")),
                                  pcCurvaProdutos),
                            QStringLiteral("Por valor de venda"));
    pcCurvaProdutos->addTab(grade(qrCrvProd_Lucratividade,
                                  colunasProduto(QStringLiteral("Lucro R$"), QStringLiteral("#,##0.00")),
                                  pcCurvaProdutos),
                            QStringLiteral("Por lucratividade"));
    pcCurvaProdutos->addTab(
        grade(qrCrvProd_Qtde, colunasProduto(QStringLiteral("Quantidade"), QString()), pcCurvaProdutos),
        QStringLiteral("Por quantidade"));
    // rowCount is read again for each widget because adding the title makes the grid one row
    // longer. The title thus lands below the figures and the tabs below the title, both across the
    // two columns.
    gEstoque->addWidget(lblTituloCurvaProdutos, gEstoque->rowCount(), 0, 1, 2);
    gEstoque->addWidget(pcCurvaProdutos, gEstoque->rowCount(), 0, 1, 2);
}

// The people figures and, below them, the ABC curve of the period's sellers.
void TdfmGerencial::montaPessoas()
{
    QWidget *pessoas = pagina(QStringLiteral("Pessoas"));
    lblPessoa_VendedorMaisVende = rotulo(QStringLiteral("lblPessoa_VendedorMaisVende"), pessoas);
    lblPessoa_VendedorMenosVende = rotulo(QStringLiteral("lblPessoa_VendedorMenosVende"), pessoas);
    lblPessoa_CliPagaDias = rotulo(QStringLiteral("lblPessoa_CliPagaDias"), pessoas);
    lblPessoa_CliNaoPagaDias = rotulo(QStringLiteral("lblPessoa_CliNaoPagaDias"), pessoas);
    lblPessoa_CliMaisCompra = rotulo(QStringLiteral("lblPessoa_CliMaisCompra"), pessoas);
    lblPessoa_CliMenosCompra = rotulo(QStringLiteral("lblPessoa_CliMenosCompra"), pessoas);
    lblPessoa_ClienteMaisAntigo = rotulo(QStringLiteral("lblPessoa_ClienteMaisAntigo"), pessoas);
    lblPessoa_ClienteMaisNovo = rotulo(QStringLiteral("lblPessoa_ClienteMaisNovo"), pessoas);
    QGridLayout *gPessoas =
        linhasFiguras(pessoas, {{QStringLiteral("VENDEDOR QUE MAIS VENDE"), lblPessoa_VendedorMaisVende},
                                {QStringLiteral("VENDEDOR QUE MENOS VENDE"), lblPessoa_VendedorMenosVende},
                                {QStringLiteral("CLIENTE QUE SEMPRE PAGA EM DIAS"), lblPessoa_CliPagaDias},
                                {QStringLiteral("CLIENTE QUE MAIS PAGA ATRASADO"), lblPessoa_CliNaoPagaDias},
                                {QStringLiteral("CLIENTE QUE MAIS COMPROU"), lblPessoa_CliMaisCompra},
                                {QStringLiteral("CLIENTE QUE MENOS COMPROU"), lblPessoa_CliMenosCompra},
                                {QStringLiteral("CLIENTE MAIS ANTIGO"), lblPessoa_ClienteMaisAntigo},
                                {QStringLiteral("CLIENTE MAIS NOVO"), lblPessoa_ClienteMaisNovo}});

    lblTituloCurvaVendedores = rotulo(QStringLiteral("lblTituloCurvaVendedores"), pessoas);
    pcCurvaVendedores = abas(QStringLiteral("pcCurvaVendedores"), pessoas);
    // Percentages are asked for here and in the profit grid, whose queries return them; the
    // quantity grid passes false.
    pcCurvaVendedores->addTab(grade(qrCrvVnd_ValorVenda,
                                    colunasVendedor(QStringLiteral("Total R$"), QStringLiteral("#,##0.00"), true),
                                    pcCurvaVendedores),
                              QStringLiteral("Por valor de venda"));
    pcCurvaVendedores->addTab(grade(qrCrvVnd_Lucratividade,
                                    colunasVendedor(QStringLiteral("Lucro R$"), QStringLiteral("#,##0.00"), true),
                                    pcCurvaVendedores),
                              QStringLiteral("Por lucratividade"));
    pcCurvaVendedores->addTab(
        grade(qrCrvVnd_QtdeVenda, colunasVendedor(QStringLiteral("Qtde Venda"), QString(), false), pcCurvaVendedores),
        QStringLiteral("Por quantidade"));
    gPessoas->addWidget(lblTituloCurvaVendedores, gPessoas->rowCount(), 0, 1, 2);
    gPessoas->addWidget(pcCurvaVendedores, gPessoas->rowCount(), 0, 1, 2);
}

// A sales or purchases page: its title, and the totals by payment type as a list, a chart and month by month.
void TdfmGerencial::montaPainelTipo(QWidget *pagina, QLabel *&titulo, const QString &nomeTitulo, QTabWidget *&tabs,
                                    const QString &nomeTabs, QChartView *&grafico, TDBQuery *porTipo, TDBQuery *porMes)
{
    const QVector<TGridColumn> colunasTipo = {
        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Forma de Pagamento"), QString(), false},
        {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("#,##0.00"), true},
        {QStringLiteral("porcentagem"), QStringLiteral("Porc. %"), QStringLiteral("0.00"), false}};
    const QVector<TGridColumn> colunasMes = {
        {QStringLiteral("ano"), QStringLiteral("Ano"), QString(), false},
        {QStringLiteral("mes"), QStringLiteral("Mês"), QString(), false},
        {QStringLiteral("total"), QStringLiteral("Total Mensal R$"), QStringLiteral("#,##0.00"), true}};
    auto *l = new QVBoxLayout(pagina);
    // Writes through the reference into the window's member, which btBuscaClick later uses to put
    // the period in the title.
    titulo = rotulo(nomeTitulo, pagina);
    l->addWidget(titulo);
    tabs = abas(nomeTabs, pagina);
    tabs->addTab(grade(porTipo, colunasTipo, tabs), QStringLiteral("Comum"));
    // The view takes ownership of the chart, which stays empty until atualizaGrafico fills it
    // after a search.
    grafico = new QChartView(new QChart, tabs);
    tabs->addTab(grafico, QStringLiteral("Gráfico"));
    tabs->addTab(grade(porMes, colunasMes, tabs), QStringLiteral("Mes a Mes"));
    l->addWidget(tabs);
}

TdfmGerencial::~TdfmGerencial()
{
    // The worker reads nothing of the window, but its signals must not outlive it.
    JvThread1->disconnect(this);
    // Blocks until the current run finishes, so closing the window in the middle of a calculation
    // waits for its queries. The disconnect comes first, so a result produced meanwhile is not
    // delivered.
    JvThread1->wait();
}

bool TdfmGerencial::vazia(QDateEdit *d) const
{
    return d->date() == d->minimumDate();
}

// Clears the previous run's figures so that old values are not taken for new ones. After a failed
// run these placeholders remain on screen.
void TdfmGerencial::inicioCalculo()
{
    for (QLabel *l : {lblTotPag, lblTotRec, lblVlrVenda_Maior, lblVlrVenda_Menor, lblTotValorEstoque_CusFor,
                      lblTotValorEstoque_CusFim})
        l->setText(QStringLiteral("0,00"));
    for (QLabel *l :
         {lblEstoque_ProdutoMaisVende, lblEstoque_ProdutoMenosVende, lblEstoque_ProdutoMaisCaro,
          lblEstoque_ProdutoMaisBarato, lblEstoque_ProdEstoqueMaior, lblEstoque_ProdEstoqueMenor,
          lblPessoa_VendedorMaisVende, lblPessoa_VendedorMenosVende, lblPessoa_CliPagaDias, lblPessoa_CliNaoPagaDias,
          lblPessoa_CliMaisCompra, lblPessoa_CliMenosCompra, lblPessoa_ClienteMaisAntigo, lblPessoa_ClienteMaisNovo})
    {
        l->setText(QStringLiteral("..."));
        // Without this, a figure that finds no rows this time would keep the hint from the
        // previous run.
        l->setToolTip(QString());
    }
}

bool TdfmGerencial::IniciaCalculo()
{
    // A second request during a calculation is dropped, not queued, so pressing F5 repeatedly does
    // not pile up runs.
    if (fCalculando || !DM)
        return false;
    // Stays set until fimCalculo or falhaCalculo runs on the window's thread; every way a run can
    // report back must clear it, or no further calculation would start.
    fCalculando = true;
    ++fExecucoes;
    inicioCalculo();
    // The settings are copied on the window's thread before the start, so the worker does not have
    // to touch the data module.
    JvThread1->configura(*DM->unConn);
    JvThread1->start();
    return true;
}

void TdfmGerencial::fimCalculo(const TResultadosGerencial &r)
{
    fResultados = r;
    lblTotPag->setText(mostraDinheiro(r.totPag));
    lblTotRec->setText(mostraDinheiro(r.totRec));
    lblVlrVenda_Maior->setText(mostraDinheiro(r.vendaMaior));
    lblVlrVenda_Menor->setText(mostraDinheiro(r.vendaMenor));
    lblTotValorEstoque_CusFor->setText(mostraDinheiro(r.estoqueCustoFornecedor));
    lblTotValorEstoque_CusFim->setText(mostraDinheiro(r.estoqueCustoFinal));
    // Holds pointers into r, so the list may not outlive this call.
    const QVector<QPair<QLabel *, const TFiguraGerencial *>> figuras = {
        {lblEstoque_ProdutoMaisVende, &r.produtoMaisVende},    {lblEstoque_ProdutoMenosVende, &r.produtoMenosVende},
        {lblEstoque_ProdutoMaisCaro, &r.produtoMaisCaro},      {lblEstoque_ProdutoMaisBarato, &r.produtoMaisBarato},
        {lblEstoque_ProdEstoqueMaior, &r.produtoEstoqueMaior}, {lblEstoque_ProdEstoqueMenor, &r.produtoEstoqueMenor},
        {lblPessoa_VendedorMaisVende, &r.vendedorMaisVende},   {lblPessoa_VendedorMenosVende, &r.vendedorMenosVende},
        {lblPessoa_CliMaisCompra, &r.clienteMaisCompra},       {lblPessoa_CliMenosCompra, &r.clienteMenosCompra},
        {lblPessoa_ClienteMaisAntigo, &r.clienteMaisAntigo},   {lblPessoa_ClienteMaisNovo, &r.clienteMaisNovo}};
    for (const auto &[label, f] : figuras)
    {
        // An empty figure keeps the "..." set by inicioCalculo instead of blanking the label.
        if (f->vazia())
            continue;
        label->setText(f->texto);
        label->setToolTip(f->dica);
    }
    // Cleared before the signal, so a listener already sees the calculation as ended.
    fCalculando = false;
    emit calculoTerminado();
}

void TdfmGerencial::falhaCalculo(const QString &texto)
{
    // The state is released and the end signalled before the message, which holds this function
    // until the user answers it.
    fCalculando = false;
    emit calculoTerminado();
    Mensagem(texto, MsgError);
}

void TdfmGerencial::atualizaGrafico(QChartView *grafico, TDBQuery *q)
{
    QChart *chart = grafico->chart();
    // Deletes the old series along with its bars but leaves the axes, which are removed separately
    // below.
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes())
    {
        chart->removeAxis(a);
        // removeAxis hands the axis back to the caller, so without the delete each search would
        // leak two of them.
        delete a;
    }
    auto *conjunto = new QBarSet(QStringLiteral("Valor R$"));
    QStringList categorias;
    double maior = 0;
    // The query gives them largest first.
    for (int i = 0; i < q->recordCount(); ++i)
    {
        // Columns are read by position: 0 is the payment type and 1 its total, so the select order
        // in porTipo must not change. Names and values are added in step, which keeps each bar
        // above its own category.
        categorias << q->value(i, 0).toString();
        const double v = q->value(i, 1).toDouble();
        *conjunto << v;
        maior = qMax(maior, v);
    }
    auto *serie = new QBarSeries;
    serie->append(conjunto);
    // Ownership passes along the chain: the series owns the bar set and the chart owns the series.
    // The series and each axis must be in the chart before attachAxis links them.
    chart->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(categorias);
    chart->addAxis(eixoX, Qt::AlignBottom);
    serie->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    // The tallest bar reaches the top: totals of 300 and 100 give a range of 0 to 300. With no
    // rows, or nothing above zero, the range is 0 to 1, so the axis never collapses to a single
    // point.
    eixoY->setRange(0, maior > 0 ? maior : 1);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
    chart->legend()->hide();
}

void TdfmGerencial::btBuscaClick()
{
    // Both dates are required; the focus goes back to the start date, even when it is the end date
    // that is empty.
    if (vazia(edDateInicio) || vazia(edDateFim))
    {
        Mensagem(QStringLiteral("Selecione um período de datas."), MsgInformation);
        edDateInicio->setFocus();
        return;
    }
    // Equal dates pass and search a single day, since the filter includes both ends.
    if (edDateInicio->date() > edDateFim->date())
    {
        Mensagem(QStringLiteral("Data final é menor que data inicial."), MsgInformation);
        edDateFim->setFocus();
        return;
    }
    const QVector<TDBQuery *> ordem = {
        qrVndPorTipo, qrCmpPorTipo, qrCrvProd_ValorVenda, qrCrvProd_Lucratividade, qrCrvProd_Qtde,
        qrVnd_MesMes, qrCmpMesMes,  qrCrvVnd_ValorVenda,  qrCrvVnd_Lucratividade,  qrCrvVnd_QtdeVenda};
    // Everything is closed before anything is opened, so if one query fails the rest stay empty
    // instead of showing the previous period beside the new one.
    for (TDBQuery *q : ordem)
        q->close();
    try
    {
        TAguarde aguarde(this, QStringLiteral("Busca no banco de dados...aguarde"));
        for (TDBQuery *q : ordem)
        {
            // Every query contains both parameters, so one loop can bind them all before each
            // open.
            q->setParam(QStringLiteral("dataemis_ini"), edDateInicio->date());
            q->setParam(QStringLiteral("dateemis_fim"), edDateFim->date());
            q->open();
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // Leaves before the charts and titles change, so the titles do not announce a period whose
        // search failed.
        return;
    }
    // The charts are drawn from the open queries, so this has to follow the loop; unlike the grids
    // they are not attached to a query.
    atualizaGrafico(chVndPorTipo, qrVndPorTipo);
    atualizaGrafico(chCmpPorTipo, qrCmpPorTipo);
    // Ends with the parenthesis that each of the four titles opens. The dates are taken as the
    // fields display them.
    const QString periodo = edDateInicio->text() + QStringLiteral(" até ") + edDateFim->text() + QLatin1Char(')');
    lblTituloCurvaProdutos->setText(QStringLiteral("CURVA ABC PRODUTOS ( Data emissão de : ") + periodo);
    lblTituloVendasTipo->setText(QStringLiteral("VENDAS POR FORMAS DE PAGAMENTO ( Data emissão de : ") + periodo);
    lblTituloComprasTipo->setText(QStringLiteral("COMPRAS POR FORMAS DE PAGAMENTOS ( Data emissão de : ") + periodo);
    lblTituloCurvaVendedores->setText(QStringLiteral("CURVA ABC VENDEDORES ( Data emissão de : ") + periodo);
    // These figures do not depend on the chosen period; a search simply brings them up to date as
    // well.
    IniciaCalculo();
}

void TdfmGerencial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window receives a show event each time it reappears; the flag limits the tab reset, the
    // focus and the automatic calculation to the first one.
    if (fMostrada)
        return;
    fMostrada = true;
    pc->setCurrentIndex(0);
    pcCurvaProdutos->setCurrentIndex(0);
    pcCurvaVendedores->setCurrentIndex(0);
    pcVendas->setCurrentIndex(0);
    pcCompras->setCurrentIndex(0);
    edDateInicio->setFocus();
    IniciaCalculo();
}

bool TdfmGerencial::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the start date with the end date empty fills the end with today.
    if (o == edDateInicio && e->type() == QEvent::FocusOut && vazia(edDateFim))
        edDateFim->setDate(QDate::currentDate());
    // The event is passed on and not consumed, so the date field still handles its own loss of
    // focus.
    return QWidget::eventFilter(o, e);
}

void TdfmGerencial::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        FechaJanela(this);
        return;
    }
    // Both Enter keys move to the next field, as Tab does, and the event stops here.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmGerencial::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5)
    {
        // Refreshes the figures without repeating the period search; the result is ignored, since
        // a refusal means that a run is already under way or there is no data module.
        IniciaCalculo();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void RegistraGerencial()
{
    // The factory builds a new window on each call, owned by the parent it is given.
    RegistraJanela(QStringLiteral("TdfmGerencial"), [](QWidget *parent) { return new TdfmGerencial(parent); });
}
