// The lists a clerk opens every day, the counter's save of a sale with its NFC-e and the monitor's queue read,
// timed in three states of one database: the shop just set up ("vazio"); its registers at full size and the rows
// of the lists' own periods only ("período": the month the console and the follow-up show, the month of payables,
// the receivables falling due in the next 60 days, the day of the cashbox looked at); and the whole five years
// ("cheio"). A list of a period is judged against the database holding that period alone, so what it shows is the
// same and only the years around it grow (a search over a register too: the registers are whole there); the
// monitor's queue and the save against the shop just set up; a list over the whole history (the closed cashboxes,
// a product's statement since its first move) by the ceiling alone.
// The sales are clones of two real saves (two items paid in cash; three items paid in cash, by card and on
// account, each with its NFC-e), every row they wrote copied with new ids, its day, its customer, products and
// cashbox, and numbers continuing their numbering rows; the copies go in with the row triggers off for the load
// only, then every table is analysed.
// KIVO_ANOS_ESCALA is the share of a small shop's five years (1,002,140 sales, 36,520 cashboxes, 50,000 people,
// 20,000 products); the default 0.01 keeps the database at a few hundred MB.
// On the five years the lists of thousands of rows are also timed beside their floor, the same rows read by the same
// connection from tables made once of their own statements (at most 3x); KIVO_ANOS_PLANOS=<folder> writes their
// plans there. KIVO_ANOS_MANTER=1 keeps the filled database afterwards.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     KIVO_ANOS_ESCALA=0.05 <build>/bench/fiveyears/kivo_fiveyears_bench
#include "bench/BancoBench.h"
#include "bench/sales/LojaVendaNfce.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uTiposPagamento.h"
#include "core/data/DBQuery.h"
#include "core/uInicio.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unDmFinanceiro.h"
#include "management/uConsoleNfe.h"
#include "monitor/uFilaMonitor.h"
#include "people/unDmPessoaCompleto.h"
#include "products/unEstoqueMovimento.h"
#include "products/unPesquisarProduto.h"
#include "sales/uAcompanhamentoVendas.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

namespace
{
using namespace vendabench;

// What a list's growth is measured against.
enum class TBase
{
    Periodo, // the registers and the rows of its own period alone
    Vazio,   // the shop just set up
    Teto     // a list of the whole history: the ceiling alone
};

struct TLista
{
    const char *nome;
    TBase base;
    std::function<void(TDBConnection &)> roda;
    double tempo[3] = {0, 0, 0};
};

constexpr double kTetoMs = 200;
constexpr int kSalvas = 11;
// The clones' ids start here, beyond the sequences and the registers' 10,000,000.
constexpr qlonglong kBaseClone = 20000000;

// The median of seven runs of a list.
double MedianaDe(TDBConnection &c, const std::function<void(TDBConnection &)> &roda)
{
    std::vector<double> t;
    for (int k = 0; k < 7; ++k)
        t.push_back(MedeMs([&] { roda(c); }));
    return Mediana(t);
}

QString Data(const QDate &d)
{
    return QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate));
}

struct TEscala
{
    int pessoas, produtos, caixas, unidades, pagar;
    explicit TEscala(double e)
        : pessoas(std::max(1000, int(50000 * e))), produtos(std::max(100, int(20000 * e))),
          caixas(std::max(20, int(36520 * e))), unidades(std::max(50, int(1002140 * e) / 2)),
          pagar(std::max(10, int(187000 * e)))
    {}
};

// The five years end today; day d of them, from 0 to 1825, and the periods the lists show.
struct TCalendario
{
    QDate hoje = QDate::currentDate();
    QDate inicio = hoje.addDays(-1825);
    QDate mesDe, mesAte, pagarDe, pagarAte;
    int diaCaixa = 0;
    TCalendario(const TEscala &s)
    {
        const QDate m = hoje.addDays(-640); // a month of the fourth year
        mesDe = QDate(m.year(), m.month(), 1);
        mesAte = mesDe.addMonths(1).addDays(-1);
        const QDate p = hoje.addDays(-300);
        pagarDe = QDate(p.year(), p.month(), 1);
        pagarAte = pagarDe.addMonths(1).addDays(-1);
        diaCaixa = int(qlonglong(s.caixas / 2) * 1825 / s.caixas);
    }
    // The days whose rows the periods' lists show: the month, the payables falling due in theirs (issued 30 days
    // before), the receivables falling due in the next 60 days (the sales of the last month) and the cashbox's
    // day with the one before it, whose reversals it may hold.
    QString Janela() const
    {
        // Inside the function's quoted body.
        const auto d = [](const QDate &x) { return QStringLiteral("DATE ''%1''").arg(x.toString(Qt::ISODate)); };
        return QStringLiteral("CREATE FUNCTION pg_temp.na_janela(d date) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
                              "'SELECT d BETWEEN %1 AND %2 OR d BETWEEN %3 AND %4 OR d BETWEEN %5 AND %6 OR d BETWEEN "
                              "%7 AND %8'")
            .arg(d(mesDe), d(mesAte), d(pagarDe.addDays(-31)), d(pagarAte), d(hoje.addDays(-31)), d(hoje),
                 d(inicio.addDays(diaCaixa - 1)), d(inicio.addDays(diaCaixa + 1)));
    }
};

// The registers at full size: people with an address (person and address share their id), products through
// their creation trigger (batch, recounts, price rows), and the products the sales draw on, the shop's own first.
QString Cadastros(const TEscala &s)
{
    return QStringLiteral(
               "INSERT INTO pessoa (id, pes_nome, pes_bloqueado) SELECT 10000000 + g, CASE WHEN g % 500 = 0 THEN "
               "'ZEBEDEU DA SILVA ' || g ELSE 'PESSOA ' || md5(g::text) END, false FROM generate_series(0, %1 - 1) g;"
               "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo) "
               "SELECT id, id, 2001, 'RUA ' || id, true FROM pessoa WHERE id >= 10000000;"
               "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, id_genero_produto, "
               "id_tipo_produto) SELECT gera_id('seq_produto_id'), (900000 + g)::text, CASE WHEN g % 100 = 0 THEN "
               "'PARAFUSO ' ELSE 'PRODUTO ' END || md5(g::text), 1, 1, (SELECT min(id) FROM tipo_produto) FROM "
               "generate_series(0, %2 - 1) g;"
               "CREATE TEMP TABLE bench_produto AS SELECT (row_number() OVER (ORDER BY p.id) - 1)::integer AS k, p.id "
               "AS id_produto, (SELECT min(l.id) FROM produto_lote l WHERE l.id_produto = p.id) AS id_lote FROM "
               "produto p WHERE p.id BETWEEN 100001 AND 100030 OR p.pro_codigo ~ '^9[0-9]{5}$';"
               "ALTER TABLE bench_produto ADD PRIMARY KEY (k);"
               "INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) SELECT "
               "10000000 + g, 1, 'C' || g, '0001', 'CONTA ' || g FROM generate_series(0, 19) g;")
        .arg(s.pessoas)
        .arg(s.produtos);
}

// The units of the load, each two sales of one day: the day's cashbox, its account and a customer; and the
// cashboxes, one per turn of the five years, closed.
QString Unidades(const TEscala &s, const TCalendario &cal)
{
    return QStringLiteral("CREATE TEMP TABLE bench_unidade AS SELECT g, j AS caixa, %3 + (j * 1825 / %2)::integer "
                          "AS dia, 10000000 + j % 20 AS conta, 10000000 + g % %4 AS cliente FROM generate_series(0, "
                          "%1 - 1) g, LATERAL (SELECT (g::bigint * %2 / %1)::integer AS j) x;"
                          "ALTER TABLE bench_unidade ADD PRIMARY KEY (g);"
                          "CREATE TEMP TABLE bench_caixa AS SELECT j, 10000000 + j AS id, 10000000 + j % 20 AS conta, "
                          "%3 + (j::bigint * 1825 / %2)::integer AS dia FROM generate_series(0, %2 - 1) j;")
        .arg(s.unidades)
        .arg(s.caixas)
        .arg(Data(cal.inicio))
        .arg(s.pessoas);
}

// One part of the history: the window's days (fase true) or the rest. The cashboxes and the payables issued on the
// part's days.
QString Historia(const TEscala &s, const TCalendario &cal, bool fase)
{
    return QStringLiteral(
               "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
               "cai_fechamento_data_hora, cai_saldo_inicial, cai_saldo_final) SELECT id, 1, conta, 100 + j, dia, dia "
               "+ time '22:00', 0, 0 FROM bench_caixa WHERE %1pg_temp.na_janela(dia);"
               "INSERT INTO pagar (id, bd, id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, pag_numero, "
               "pag_emissao, pag_valor, pag_vencimento) SELECT 10000000 + g, 7, 1, 10000000 + g % 1000, 101, 2, g || "
               "'/1', d, 100, d + 30 FROM generate_series(0, %2 - 1) g, LATERAL (SELECT %3 + (g::bigint * 1825 / "
               "%2)::integer AS d) x WHERE %1pg_temp.na_janela(d);")
        .arg(fase ? QString() : QStringLiteral("NOT "))
        .arg(s.pagar)
        .arg(Data(cal.inicio));
}

// Each hundredth unit's cash entry (at `pos` of the unit's `largura` statement rows) reversed from the next
// cashbox; in the window's part when both days are in it.
QString Estornos(bool fase, int pos, int largura)
{
    return QStringLiteral(
               "INSERT INTO extrato (id, bd, id_conta_banco, id_caixa, id_tipo_pagamento, "
               "ext_tipo_movimento, ext_emissao, ext_valor, id_extrato_exclusao) SELECT 30000000 + u.g, "
               "e.bd, n.conta, n.id, e.id_tipo_pagamento, 'D', n.dia, e.ext_valor, e.id FROM bench_unidade u "
               "JOIN bench_caixa n ON n.j = u.caixa + 1 JOIN extrato e ON e.id = %2 + u.g::bigint * %3 + %4 "
               "WHERE u.g % 100 = 0 AND %1(pg_temp.na_janela(u.dia) AND pg_temp.na_janela(n.dia));")
        .arg(fase ? QString() : QStringLiteral("NOT "))
        .arg(kBaseClone)
        .arg(largura)
        .arg(pos);
}

// The rows two saves wrote, table by table, and how each column is copied into a unit of the load.
struct TModelo
{
    struct TTabela
    {
        QString nome;
        QVector<qlonglong> ids; // ascending: a row's place is its clone's offset within the unit
    };
    QVector<TTabela> tabelas;
    QMap<QString, int> porNome;
    QDate dia;
    int caixa = 0, conta = 0;
    QVector<int> pessoas, enderecos;
    int numerosAntes = 0; // the numbers the saves after the models took, per series

    const TTabela *Tabela(const QString &nome) const
    {
        const auto i = porNome.find(nome);
        return i == porNome.end() ? nullptr : &tabelas[*i];
    }
    // The clone of `coluna`'s id in table `t`'s unit u.g.
    QString Remapeia(const TTabela &t, const QString &coluna) const
    {
        QString casos;
        for (int k = 0; k < t.ids.size(); ++k)
            casos += QStringLiteral(" WHEN %1 THEN %2").arg(t.ids[k]).arg(k);
        return QStringLiteral("%1 + u.g::bigint * %2 + CASE %3%4 END")
            .arg(kBaseClone)
            .arg(t.ids.size())
            .arg(coluna, casos);
    }
};

// Every table with an integer id, and its largest id.
QMap<QString, qlonglong> MaioresIds(TDBConnection &c)
{
    QMap<QString, qlonglong> m;
    const TDBResult t = c.exec(QStringLiteral(
        "SELECT c.table_name FROM information_schema.columns c JOIN information_schema.tables t ON t.table_schema = "
        "c.table_schema AND t.table_name = c.table_name WHERE c.table_schema = 'public' AND t.table_type = 'BASE "
        "TABLE' AND c.column_name = 'id' AND c.data_type IN ('integer', 'bigint') ORDER BY 1"));
    QStringList partes;
    for (const auto &linha : t.rows)
        partes << QStringLiteral("SELECT '%1'::text, COALESCE(max(id), 0)::bigint FROM %1").arg(linha[0].toString());
    const TDBResult r = c.exec(partes.join(QStringLiteral(" UNION ALL ")));
    for (const auto &linha : r.rows)
        m[linha[0].toString()] = linha[1].toLongLong();
    return m;
}

TModelo LeModelo(TDBConnection &c, const QMap<QString, qlonglong> &antes, const TLoja &loja)
{
    TModelo m;
    for (auto i = antes.begin(); i != antes.end(); ++i)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT id FROM %1 WHERE id > %2 ORDER BY id").arg(i.key()).arg(*i));
        if (r.rows.isEmpty())
            continue;
        TModelo::TTabela t{i.key(), {}};
        for (const auto &linha : r.rows)
            t.ids << linha[0].toLongLong();
        m.porNome[t.nome] = int(m.tabelas.size());
        m.tabelas << t;
    }
    m.dia = QDate::currentDate();
    m.caixa = loja.caixa;
    m.conta =
        c.exec(QStringLiteral("SELECT id_conta_banco FROM caixa WHERE id = %1").arg(loja.caixa)).rows[0][0].toInt();
    for (const auto &[pessoa, endereco] : loja.clientes)
    {
        m.pessoas << pessoa;
        m.enderecos << endereco;
    }
    return m;
}

QString Lista(const QVector<int> &v)
{
    QStringList t;
    for (int x : v)
        t << QString::number(x);
    return t.join(QLatin1Char(','));
}

// The INSERT that copies table `t`'s model rows into every unit of one part of the load.
QString Copia(TDBConnection &c, const TModelo &m, const TModelo::TTabela &t, const TEscala &s, bool fase)
{
    const TDBResult colunas = c.exec(
        QStringLiteral(
            // The table and column a foreign key points the column at, a key of its own before a shared one.
            "SELECT a.attname, format_type(a.atttypid, a.atttypmod), f.relname, f.coluna FROM pg_attribute a LEFT "
            "JOIN LATERAL (SELECT r.relname, rc.attname AS coluna FROM pg_constraint k JOIN pg_class r ON r.oid = "
            "k.confrelid CROSS JOIN unnest(k.conkey, k.confkey) AS x(de, para) JOIN pg_attribute rc ON rc.attrelid = "
            "k.confrelid AND rc.attnum = x.para WHERE k.conrelid = a.attrelid AND k.contype = 'f' AND x.de = "
            "a.attnum ORDER BY cardinality(k.conkey) LIMIT 1) f ON true WHERE a.attrelid = '%1'::regclass AND "
            "a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' ORDER BY a.attnum")
            .arg(t.nome));
    QStringList nomes, valores;
    QString produto; // the column the product of the row is read from
    for (const auto &linha : colunas.rows)
    {
        const QString ref = linha[2].toString();
        if ((ref == QLatin1String("produto") || ref == QLatin1String("produto_lote")) && produto.isEmpty())
            produto = linha[0].toString();
    }
    const qlonglong numeros = m.numerosAntes;
    const QString deslocamento = QStringLiteral("(%1 + 2 * (u.g + 1))").arg(numeros);
    const QString dias = QStringLiteral("(u.dia - %1)").arg(Data(m.dia));
    for (const auto &linha : colunas.rows)
    {
        const QString n = linha[0].toString(), tipo = linha[1].toString(), ref = linha[2].toString(),
                      refColuna = linha[3].toString();
        const QString col = QStringLiteral("m.") + n;
        QString v = col;
        if (n == QLatin1String("id"))
            v = m.Remapeia(t, col);
        else if (const TModelo::TTabela *alvo =
                     ref.isEmpty() || refColuna != QLatin1String("id") ? nullptr : m.Tabela(ref))
            v = QStringLiteral("CASE WHEN %1 IN (%2) THEN %3 ELSE %1 END")
                    .arg(
                        col,
                        [&] {
                            QStringList ids;
                            for (qlonglong i : alvo->ids)
                                ids << QString::number(i);
                            return ids.join(QLatin1Char(','));
                        }(),
                        m.Remapeia(*alvo, col));
        else if (ref == QLatin1String("caixa") && refColuna == QLatin1String("id"))
            v = QStringLiteral("CASE WHEN %1 = %2 THEN 10000000 + u.caixa ELSE %1 END").arg(col).arg(m.caixa);
        else if (ref == QLatin1String("conta_banco") ||
                 (ref == QLatin1String("caixa") && refColuna == QLatin1String("id_conta_banco")))
            v = QStringLiteral("CASE WHEN %1 = %2 THEN u.conta ELSE %1 END").arg(col).arg(m.conta);
        else if (ref == QLatin1String("pessoa"))
            v = QStringLiteral("CASE WHEN %1 IN (%2) THEN u.cliente ELSE %1 END").arg(col, Lista(m.pessoas));
        else if (ref == QLatin1String("pessoa_endereco"))
            v = QStringLiteral("CASE WHEN %1 IN (%2) THEN u.cliente ELSE %1 END").arg(col, Lista(m.enderecos));
        else if (ref == QLatin1String("produto"))
            v = QStringLiteral("CASE WHEN %1 BETWEEN 100001 AND 100030 THEN bp.id_produto ELSE %1 END").arg(col);
        else if (ref == QLatin1String("produto_lote"))
            v = QStringLiteral("CASE WHEN %1 BETWEEN 100001 AND 100030 THEN bp.id_lote ELSE %1 END").arg(col);
        else if (tipo == QLatin1String("date"))
            v = QStringLiteral("%1 + %2").arg(col, dias);
        else if (tipo.startsWith(QLatin1String("timestamp")))
            v = QStringLiteral("%1 + make_interval(days => %2)").arg(col, dias);
        else if (n == QLatin1String("doc_numero") || n == QLatin1String("nnf") || n == QLatin1String("rec_numero") ||
                 n == QLatin1String("nfat") || n == QLatin1String("rec_ibo_numero"))
            v = tipo.startsWith(QLatin1String("int"))
                    ? QStringLiteral("%1 + %2").arg(col, deslocamento)
                    : QStringLiteral("CASE WHEN %1 ~ '^[0-9]+' THEN (substring(%1 FROM '^[0-9]+')::bigint + %2)::text "
                                     "|| substring(%1 FROM '^[0-9]+(.*)$') ELSE %1 END")
                          .arg(col, deslocamento);
        else if (n == QLatin1String("id_chave") && t.nome == QLatin1String("nfe"))
            v = QStringLiteral("CASE WHEN length(%1) = 44 THEN overlay(%1 PLACING lpad((substring(%1, 26, 9)::bigint + "
                               "%2)::text, 9, '0') FROM 26 FOR 9) ELSE %1 END")
                    .arg(col, deslocamento);
        nomes << n;
        valores << v;
    }
    QStringList ids;
    for (qlonglong i : t.ids)
        ids << QString::number(i);
    const QString juntaProduto =
        produto.isEmpty()
            ? QString()
            : QStringLiteral(" LEFT JOIN bench_produto bp ON bp.k = (u.g::bigint * 7 + COALESCE(m.%1, 100001) - "
                             "100001) % %2")
                  .arg(produto)
                  .arg(s.produtos + 30);
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 m CROSS JOIN bench_unidade u%4 WHERE m.id IN (%5) "
                          "AND %6pg_temp.na_janela(u.dia);")
        .arg(t.nome, nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), juntaProduto, ids.join(','),
             fase ? QString() : QStringLiteral("NOT "));
}

// What the monitor leaves behind once the authority authorises every NFC-e still in the queue: the batch
// processed and the use authorised, with its protocol.
QString AutorizaFila()
{
    return QStringLiteral("UPDATE nfe_autorizacao a SET nfe_aut_env_cstat = 104, nfe_aut_env_xmotivo = 'Lote "
                          "processado', nfe_aut_env_dhrecbto = now(), nfe_aut_proc_cstat = 100, nfe_aut_proc_xmotivo = "
                          "'Autorizado o uso da NF-e', nfe_aut_proc_chnfe = n.id_chave, nfe_aut_proc_nprot = '1' || "
                          "lpad(n.id::text, 14, '0'), nfe_aut_proc_dhrecbto = now() FROM nfe n WHERE n.id = a.id_nfe "
                          "AND n.id_status = %1 AND a.nfe_aut_env_cstat IS NULL;"
                          "UPDATE nfe SET id_status = %2, data_autorizacao = now() WHERE id_status = %1;")
        .arg(int(stnFila))
        .arg(int(stnAprovada));
}

TDBParams Caixa(int id)
{
    return ComTiposPagamento({{QStringLiteral("id"), id}});
}

const char *NomeBase(TBase b)
{
    return b == TBase::Periodo ? "período" : b == TBase::Vazio ? "vazio" : "teto";
}

// A list's floor: the same rows and columns it shows, read by the same connection from tables holding exactly
// them, made once from the list's own statements.
struct TPiso
{
    const char *lista;   // the list's name among the timed ones
    TDBConnection *conn; // the connection the list reads by
    QVector<QPair<QString, TDBParams>> consultas;
    bool porQuery = false; // the list opens datasets (TDBQuery), not plain results
    QStringList tabelas = {};
    double tempoLista = 0, tempoPiso = 0;
};

constexpr double kRazaoPiso = 3;

// The statements' plans as they run, each in file `pasta`/`nome`-k.txt.
void GravaPlanos(TDBConnection &c, const QString &pasta, const QString &nome,
                 const QVector<QPair<QString, TDBParams>> &consultas)
{
    for (int k = 0; k < consultas.size(); ++k)
    {
        const TDBResult r =
            c.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + consultas[k].first, consultas[k].second);
        QFile f(QStringLiteral("%1/%2-%3.txt").arg(pasta, nome).arg(k + 1));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        f.write(consultas[k].first.toUtf8() + "\n\n");
        for (const auto &linha : r.rows)
            f.write(linha[0].toString().toUtf8() + "\n");
    }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As every program starts.
    PreparaPrograma();
    const char *e = std::getenv("KIVO_ANOS_ESCALA");
    const double escala = e ? std::atof(e) : 0.01;
    const TEscala s(escala);
    const TCalendario cal(s);
    TLoja loja;
    TBancoBench banco;
    if (!IniciaBancoBench(banco, [&](TDBConnection &c) { PreencheLojaNfce(c, loja); }))
        return 1;
    TDBConnection *c = banco.conn.get();
    LigaServicos();
    AbreNfe();

    // The two model sales, saved as the counter saves them.
    int proximo = 0;
    const std::function<int()> produtos = [&] { return 100001 + (proximo++ % kCompartilhados); };
    const auto codigo = [](int produto) { return QString::number(produto - 100000); };
    const QMap<QString, qlonglong> antes = MaioresIds(*c);
    const TDBResult seriesAntes = c->exec(QStringLiteral("SELECT id, tip_ope_num_sequencia FROM tipo_operacao_numero"));
    int salvas = 0;
    const auto vende = [&](int itens, const std::vector<std::pair<int, const char *>> &pagamentos) {
        TVenda venda = MontaVenda(produtos, itens, codigo, pagamentos);
        const double ms = Salva(venda, loja, loja.clientes[size_t(salvas) % loja.clientes.size()], true);
        ++salvas;
        return ms;
    };
    try
    {
        vende(2, {{kPagamentoDinheiro, "20.00"}});
        vende(3, {{kPagamentoDinheiro, "10.00"}, {kPagamentoCartaoCredito, "10.00"}, {kPagamentoCarteira, "10.00"}});
    }
    catch (const std::exception &x)
    {
        std::fprintf(stderr, "venda modelo: %s\n", x.what());
        return 1;
    }
    // The history's NFC-e were all authorised, so the models' are before they are copied.
    c->execScript(AutorizaFila());
    TModelo modelo = LeModelo(*c, antes, loja);
    // The series the models took a number from.
    QStringList series;
    {
        QMap<int, int> valor;
        for (const auto &l : seriesAntes.rows)
            valor[l[0].toInt()] = l[1].toInt();
        const TDBResult depois = c->exec(QStringLiteral("SELECT id, tip_ope_num_sequencia FROM tipo_operacao_numero"));
        for (const auto &l : depois.rows)
            if (l[1].toInt() != valor.value(l[0].toInt()))
                series << l[0].toString();
    }
    // The cash entry of the first model sale, reversed in each hundredth unit.
    const TModelo::TTabela *extrato = modelo.Tabela(QStringLiteral("extrato"));
    if (!extrato || !modelo.Tabela(QStringLiteral("documento")) || !modelo.Tabela(QStringLiteral("nfe")))
    {
        std::fputs("as vendas modelo não gravaram documento, NFC-e e extrato\n", stderr);
        return 1;
    }
    std::printf("escala %.3f: %d vendas, %d caixas, %d pessoas, %d produtos; cada par de vendas escreve", escala,
                2 * s.unidades, s.caixas, s.pessoas, s.produtos);
    for (const TModelo::TTabela &t : modelo.tabelas)
        std::printf(" %s %d", qPrintable(t.nome), int(t.ids.size()));
    std::printf("\n");

    // The lists, each over the period it shows.
    const int caixa = 10000000 + s.caixas / 2;
    TFiltroTitulos abertos;
    abertos.vencimentoDe = cal.hoje;
    abertos.vencimentoAte = cal.hoje.addDays(60);
    abertos.status = {2, 3};
    TFiltroCaixas fechados;
    fechados.idEmpresa = 1;
    fechados.fechados = true;
    TFiltroTitulos pagar;
    pagar.vencimentoDe = cal.pagarDe;
    pagar.vencimentoAte = cal.pagarAte;
    TFiltroNfe mes;
    mes.inicial = cal.mesDe;
    mes.final = cal.mesAte;
    mes.idEmpresa = 1;
    TFiltroAcompanhamento acompanhaMes;
    acompanhaMes.inicial = mes.inicial;
    acompanhaMes.final = mes.final;
    TFiltroAcompanhamento acompanhaDia = acompanhaMes;
    acompanhaDia.inicial = acompanhaDia.final = cal.mesDe.addDays(14);
    TFiltroPesquisaProduto prefixo;
    prefixo.texto = QStringLiteral("PARAFUSO");
    prefixo.campo = TCampoPesquisaProduto::Descricao;
    prefixo.todosOsCampos = false;
    // The statement of the shop's first product over its whole history (the window's date cleared).
    TFiltroMovimentoEstoque extratoEstoque;
    extratoEstoque.idEmpresa = 1;
    extratoEstoque.emissao = QDate(1899, 12, 30);
    extratoEstoque.idProduto = 100001;
    // And since the first day of the month, its opening balance summing the years before.
    TFiltroMovimentoEstoque extratoMes = extratoEstoque;
    extratoMes.emissao = cal.mesDe;
    std::vector<TLista> listas = {
        {"caixa: detalhe, sete listas", TBase::Periodo,
         [&](TDBConnection &b) {
             b.exec(TdmFinanceiro::SqlSomatoria(), Caixa(caixa));
             for (const auto lista :
                  {TdmFinanceiro::lcAVista, TdmFinanceiro::lcPrazo, TdmFinanceiro::lcRecebidos, TdmFinanceiro::lcPago,
                   TdmFinanceiro::lcMovimento, TdmFinanceiro::lcLancamentos, TdmFinanceiro::lcOutros})
                 b.exec(TdmFinanceiro::SqlLista(lista), Caixa(caixa));
         }},
        {"caixas fechados", TBase::Teto,
         [&](TDBConnection &b) {
             b.exec(TdmFinanceiro::SqlCaixas(fechados),
                    {{QStringLiteral("empresa"), 1}, {QStringLiteral("master"), true}, {QStringLiteral("u"), 1}});
         }},
        {"receber: 60 dias, abertos", TBase::Periodo,
         [&](TDBConnection &b) {
             b.exec(TdmFinTitulos::SqlListaTitulos('R', abertos), TdmFinTitulos::ParametrosListaTitulos('R', abertos));
         }},
        {"pagar: um mes", TBase::Periodo,
         [&](TDBConnection &b) {
             b.exec(TdmFinTitulos::SqlListaTitulos('P', pagar), TdmFinTitulos::ParametrosListaTitulos('P', pagar));
         }},
        {"nfe: console de um mes", TBase::Periodo,
         [&](TDBConnection &b) {
             TDBQuery lista(&b), itens(&b);
             AbreListaNfe(lista, mes);
             AbreItensNfe(itens, mes);
         }},
        {"acompanhamento: um mes", TBase::Periodo, [&](TDBConnection &) { AcompanhamentoVendas(acompanhaMes); }},
        {"acompanhamento: um dia", TBase::Periodo, [&](TDBConnection &) { AcompanhamentoVendas(acompanhaDia); }},
        {"pessoa por parte do nome", TBase::Periodo,
         [&](TDBConnection &b) {
             b.exec(TdmPessoaCompleto::SqlPesquisaPessoa(), {{QStringLiteral("chave"), QStringLiteral("PES_NOME")},
                                                             {QStringLiteral("texto"), QStringLiteral("zebedeu")}});
         }},
        {"produto por prefixo", TBase::Periodo,
         [&](TDBConnection &) { TdfmPesquisarProduto::ConsultaProdutos(prefixo); }},
        {"extrato de estoque: um mes", TBase::Periodo,
         [&](TDBConnection &) { TdfmMovimentoEstoque::Extrato(extratoMes); }},
        {"extrato de estoque: tudo", TBase::Teto,
         [&](TDBConnection &) { TdfmMovimentoEstoque::Extrato(extratoEstoque); }},
        {"fila do monitor", TBase::Vazio, [&](TDBConnection &b) { LeFila(b); }},
    };
    std::vector<double> venda[3];
    std::vector<TPiso> pisos;
    // Each state: the counter's sales of the moment, the lists with those sales' NFC-e in the monitor's queue, and
    // then the queue authorised.
    const auto mede = [&](int estado) {
        for (int k = 0; k < kSalvas; ++k)
            venda[estado].push_back(vende(
                3, {{kPagamentoDinheiro, "10.00"}, {kPagamentoCartaoCredito, "10.00"}, {kPagamentoCarteira, "10.00"}}));
        for (TLista &l : listas)
            l.tempo[estado] = MedianaDe(*c, l.roda);
        c->execScript(AutorizaFila());
    };
    try
    {
        mede(0);
        c->execScript(Cadastros(s) + Unidades(s, cal) + cal.Janela() + QStringLiteral(";"));
        // The clones' numbers follow those of every save so far; the series then skip them all at once.
        modelo.numerosAntes = salvas - 2;
        QElapsedTimer carga;
        for (const bool fase : {true, false})
        {
            carga.start();
            QString sql = Historia(s, cal, fase) + QStringLiteral("SET session_replication_role = replica;");
            for (const TModelo::TTabela &t : modelo.tabelas)
                sql += Copia(*c, modelo, t, s, fase);
            sql += QStringLiteral("SET session_replication_role = origin;");
            // The reversal of the first model sale's cash entry, at its place in the unit.
            int pos = -1;
            const TDBResult dinheiro =
                c->exec(QStringLiteral("SELECT id FROM extrato WHERE id IN (%1) AND ext_tipo_movimento = 'C' AND "
                                       "id_tipo_pagamento = %2 ORDER BY id LIMIT 1")
                            .arg(Lista([&] {
                                QVector<int> v;
                                for (qlonglong i : extrato->ids)
                                    v << int(i);
                                return v;
                            }()))
                            .arg(kPagamentoDinheiro));
            if (!dinheiro.rows.isEmpty())
                pos = int(extrato->ids.indexOf(dinheiro.rows[0][0].toLongLong()));
            if (pos >= 0)
                sql += Estornos(fase, pos, int(extrato->ids.size()));
            if (fase && !series.isEmpty())
                sql += QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = tip_ope_num_sequencia "
                                      "+ %1 WHERE id IN (%2);")
                           .arg(2 * s.unidades)
                           .arg(series.join(QLatin1Char(',')));
            c->execScript(sql);
            // What autovacuum does to a shop's tables in the background: statistics and the map of pages whose rows
            // every session sees.
            c->exec(QStringLiteral("VACUUM ANALYZE"));
            std::printf("%s: carga em %.1f s\n", fase ? "período" : "cinco anos", carga.nsecsElapsed() / 1e9);
            mede(fase ? 1 : 2);
        }
        // The four lists of thousands of rows beside their floors, on the five years.
        TDBParams pLista, pItens;
        const QString sqlLista = SqlListaNfe(mes, pLista), sqlItens = SqlItensNfe(mes, pItens);
        pisos = {
            {"caixas fechados",
             c,
             {{TdmFinanceiro::SqlCaixas(fechados),
               {{QStringLiteral("empresa"), 1}, {QStringLiteral("master"), true}, {QStringLiteral("u"), 1}}}}},
            {"receber: 60 dias, abertos",
             c,
             {{TdmFinTitulos::SqlListaTitulos('R', abertos), TdmFinTitulos::ParametrosListaTitulos('R', abertos)}}},
            {"nfe: console de um mes", c, {{sqlLista, pLista}, {sqlItens, pItens}}, true},
            {"acompanhamento: um mes",
             DM->unConn,
             {{SqlAcompanhamentoVendas(), ParametrosAcompanhamentoVendas(acompanhaMes)}}},
        };
        const QString planos = qEnvironmentVariable("KIVO_ANOS_PLANOS");
        for (TPiso &p : pisos)
        {
            for (const auto &[sql, params] : p.consultas)
            {
                p.tabelas << QStringLiteral("piso_%1_%2").arg(&p - pisos.data()).arg(p.tabelas.size());
                p.conn->exec(QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(p.tabelas.last()) + sql, params);
            }
            if (!planos.isEmpty())
                GravaPlanos(*p.conn, planos, QStringLiteral("lista%1").arg(&p - pisos.data() + 1), p.consultas);
        }
        for (TPiso &p : pisos)
        {
            const auto lista = std::find_if(listas.begin(), listas.end(),
                                            [&](const TLista &l) { return qstrcmp(l.nome, p.lista) == 0; });
            p.tempoLista = MedianaDe(*c, lista->roda);
            p.tempoPiso = MedianaDe(*p.conn, [&](TDBConnection &b) {
                for (const QString &t : p.tabelas)
                {
                    const QString sql = QStringLiteral("SELECT * FROM ") + t;
                    if (p.porQuery)
                    {
                        TDBQuery q(&b);
                        q.setSQL(sql);
                        q.open();
                    }
                    else
                        b.exec(sql);
                }
            });
        }
    }
    catch (const std::exception &x)
    {
        std::fprintf(stderr, "%s\n", x.what());
        return 1;
    }
    FechaNfe();

    int acima = 0;
    std::printf("%-28s %9s %9s %9s  crescimento\n", "", "vazio", "período", "cheio");
    for (const TLista &l : listas)
    {
        const double cheio = l.tempo[2];
        const double base = l.base == TBase::Periodo ? l.tempo[1] : l.tempo[0];
        // At most twice its base (a millisecond at least, below which the times are noise), and under the ceiling.
        const bool dentro = cheio < kTetoMs && (l.base == TBase::Teto || cheio <= 2 * std::max(base, 1.0));
        acima += dentro ? 0 : 1;
        std::printf("%-28s %6.1f ms %6.1f ms %6.1f ms  x%.1f sobre %s  %s\n", l.nome, l.tempo[0], l.tempo[1], cheio,
                    cheio / std::max(base, 0.01), l.base == TBase::Teto ? "o vazio" : NomeBase(l.base),
                    dentro ? "dentro" : "ACIMA");
    }
    std::printf("%-28s %9s %9s  razão (alvo %.0fx)\n", "cheio, lista e piso", "lista", "piso", kRazaoPiso);
    for (const TPiso &p : pisos)
    {
        const double razao = p.tempoLista / std::max(p.tempoPiso, 0.01);
        const bool dentro = razao <= kRazaoPiso;
        acima += dentro ? 0 : 1;
        std::printf("%-28s %6.1f ms %6.1f ms  x%.1f  %s\n", p.lista, p.tempoLista, p.tempoPiso, razao,
                    dentro ? "dentro" : "ACIMA");
    }
    const double v0 = Mediana(venda[0]), v1 = Mediana(venda[1]), v2 = Mediana(venda[2]);
    const bool vendaDentro = v2 <= 2 * v0;
    acima += vendaDentro ? 0 : 1;
    std::printf("%-28s %6.1f ms %6.1f ms %6.1f ms  x%.1f sobre vazio  %s\n", "venda com NFC-e (mediana)", v0, v1, v2,
                v2 / v0, vendaDentro ? "dentro" : "ACIMA");
    // The copies took their numbers where the saves' series stood, and the saves after them went on from there:
    // every sale's number and every NFC-e's once, without a gap.
    const TDBResult n = c->exec(QStringLiteral(
        "SELECT (SELECT count(*) = count(DISTINCT doc_numero) AND count(*) = max(doc_numero) - min(doc_numero) + 1 "
        "FROM documento), (SELECT count(*) = count(DISTINCT nnf) AND count(*) = max(nnf) - min(nnf) + 1 FROM "
        "nfe_ide), (SELECT count(*) FROM documento)"));
    const bool numeracao = n.rows[0][0].toBool() && n.rows[0][1].toBool();
    acima += numeracao ? 0 : 1;
    std::printf("números de %lld vendas e das suas NFC-e: %s\n", n.rows[0][2].toLongLong(),
                numeracao ? "sem lacuna nem repetição" : "COM FALHA");
    // KIVO_ANOS_MANTER keeps the filled database for a look at the plans: the exit handlers that drop it are skipped.
    if (qEnvironmentVariableIsSet("KIVO_ANOS_MANTER"))
    {
        std::printf("banco mantido: %s\n", qPrintable(TestDatabaseName()));
        std::fflush(stdout);
        std::_Exit(acima == 0 ? 0 : 1);
    }
    return acima == 0 ? 0 : 1;
}
