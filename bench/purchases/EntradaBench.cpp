// EntradaBench: the save of a goods entry from a supplier's NF-e of 20 items (the supplier, the document with its
// lines, two stock moves per item, the instalments with their payables, the products' costs and supplier links,
// the stored XML and the NF-e mirror, in one transaction), through the entry's own routine, beside its floor: the
// same rows by plain statements, one a row, in one transaction. One more save out of the time counts the rows each
// table gets, and the floor must write the same counts or the bench stops. The XML of each entry is loaded before
// its save and out of the time. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/purchases/kivo_purchases_entry_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// An entry at most three times its floor.
#include "bench/BancoBench.h"
#include "core/catalogues/uCodigos.h"
#include "core/data/DBConnection.h"
#include "purchases/tests/NotaFornecedorTeste.h"
#include "purchases/unDmEntrada.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kItens = 20;
constexpr int kEntradas = 30;
constexpr double kRazaoMaxima = 3.0;

std::vector<double> gTempos;
int gComprador = 0, gCaixa = 0;
QString gPasta;
std::string gErro;

void preenche(TDBConnection &c)
{
    // Company 1 in Cuiabá receives; the supplier is the test certificate's company, in São Paulo.
    c.execScript(
        QStringLiteral(
            "INSERT INTO uf (id, uf_sigla, uf_nome) VALUES (51, 'MT', 'MATO GROSSO'), (35, 'SP', 'SAO PAULO') ON "
            "CONFLICT "
            "DO NOTHING;"
            "INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (5103403, 'CUIABA', '5103403', 51), "
            "(3550308, 'SAO PAULO', '3550308', 35) ON CONFLICT DO NOTHING;"
            "INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (73, 'OBRAS DE FERRO') ON CONFLICT DO NOTHING;"
            "INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (7318, 73, 'PARAFUSOS') ON "
            "CONFLICT DO NOTHING;"
            "UPDATE empresa SET emp_cnpj = '04252011000110', emp_crt = 3, id_cidade = 5103403 WHERE id = 1;"
            "UPDATE usuario SET usr_login = current_user WHERE id = 1;"
            "INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, tip_ope_num_serie) "
            "SELECT %1, 1, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = %1 AND "
            "id_empresa = 1);")
            .arg(kTipoOperacaoNumeroEntrada));
    gCaixa =
        c.exec(QStringLiteral("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, "
                              "cai_abertura_data_hora, cai_saldo_inicial) VALUES (1, 1, 1, now(), 0) RETURNING id"))
            .rows[0][0]
            .toInt();
    gComprador = c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) "
                                       "VALUES ('COMPRADOR', 'F', true, true) RETURNING id"))
                     .rows[0][0]
                     .toInt();
}

// The supplier's note number `n`: 20 items of 4 units at 25.00 and one instalment of the whole.
QString nota(int n)
{
    TNotaTeste t;
    t.nNF = n;
    t.itens.clear();
    for (int i = 0; i < kItens; ++i)
    {
        TItemNota item;
        item.cProd = "FORN-" + std::to_string(i + 1);
        item.xProd = "PARAFUSO " + std::to_string(i + 1);
        t.itens.push_back(item);
    }
    t.duplicatas = {{EncodeDate(2025, 2, 9), "2000"}};
    const std::string xml = GeraNotaFornecedor(t);
    const QString caminho = gPasta + QStringLiteral("/nota%1.xml").arg(n);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml.data(), qint64(xml.size()));
    return caminho;
}

void BM_GravaEntradaVinteItens(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TDmEntrada entrada;
        entrada.PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        QString aviso;
        entrada.Avisa = [&aviso](const QString &t, const QString &, TMsg) { aviso = t; };
        entrada.cab.idComprador = gComprador;
        const bool carregada = entrada.CarregaXML(nota(++n)) && entrada.CopiaItensXML();
        state.ResumeTiming();
        if (!carregada)
        {
            gErro = ("nota não carregada: " + aviso).toStdString();
            state.SkipWithError(gErro.c_str());
            break;
        }
        const auto inicio = std::chrono::steady_clock::now();
        const bool gravada = entrada.Finaliza();
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (!gravada)
        {
            gErro = ("entrada não gravada: " + aviso).toStdString();
            state.SkipWithError(gErro.c_str());
            break;
        }
    }
}
BENCHMARK(BM_GravaEntradaVinteItens)->Unit(benchmark::kMillisecond)->Iterations(kEntradas);

// What the floor writes on: the rows the first save registered or found (the supplier, its address and phone, the
// numbering of entries, the kinds of the instalment and its payment), its products with their lot, cost and
// supplier link, and its stored XML, which every floor stores again.
struct TPiso
{
    int pessoa = 0, endereco = 0, telefone = 0, serie = 0, tipoParcela = 0, pagamento = 0;
    struct TProdutoPiso
    {
        int produto, lote, custo, vinculo;
    };
    std::vector<TProdutoPiso> produtos;
    QString xml;
};

bool lePiso(TDBConnection &c, TPiso &piso)
{
    const TDBParams primeira{{QStringLiteral("op"), kOperacaoEntradaNfe}};
    const QString doc = QStringLiteral("(SELECT min(id) FROM documento WHERE id_operacao = :op)");
    const TDBResult r = c.exec(
        QStringLiteral("SELECT dp.id_produto, dp.id_produto_lote, k.id, v.id FROM documento_produto dp JOIN "
                       "documento d ON d.id = dp.id_documento JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco "
                       "JOIN produto_custo k ON k.id_produto = dp.id_produto JOIN produto_pessoa v ON v.id_produto = "
                       "dp.id_produto AND v.id_pessoa = e.id_pessoa WHERE dp.id_documento = %1 ORDER BY "
                       "dp.doc_pro_order")
            .arg(doc),
        primeira);
    for (const QVector<QVariant> &l : r.rows)
        piso.produtos.push_back({l[0].toInt(), l[1].toInt(), l[2].toInt(), l[3].toInt()});
    const TDBResult f = c.exec(
        QStringLiteral("SELECT e.id_pessoa, e.id, t.id, p.id_ti_tipo_parcela, p.id_tipo_pagamento, x.xml_arquivo "
                       "FROM documento d JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco JOIN pessoa_telefone t "
                       "ON t.id_pessoa_endereco = e.id JOIN documento_parcela p ON p.id_documento = d.id JOIN "
                       "liga_documento_nfe l ON l.id_documento = d.id JOIN nfe n ON n.id = l.id_nfe JOIN xml x ON x.id "
                       "= n.id_xml WHERE d.id = %1 ORDER BY p.id, t.id LIMIT 1")
            .arg(doc),
        primeira);
    const TDBResult s = c.exec(QStringLiteral("SELECT id FROM tipo_operacao_numero WHERE id_tipo_operacao = :t AND "
                                              "id_empresa = 1 ORDER BY id LIMIT 1"),
                               {TDBParam{QStringLiteral("t"), kTipoOperacaoNumeroEntrada}});
    if (piso.produtos.size() != std::size_t(kItens) || f.isEmpty() || s.isEmpty())
        return false;
    piso.pessoa = f.rows[0][0].toInt();
    piso.endereco = f.rows[0][1].toInt();
    piso.telefone = f.rows[0][2].toInt();
    piso.tipoParcela = f.rows[0][3].toInt();
    piso.pagamento = f.rows[0][4].toInt();
    piso.xml = f.rows[0][5].toString();
    piso.serie = s.rows[0][0].toInt();
    return true;
}

// The floor: the rows one save writes, each by one plain statement in one transaction: the supplier's rows and the
// numbering updated; the document, its buyer, lines, stock moves and instalment (the finance trigger books its
// payable, as it does for the entry); each product's cost, its cost row and its supplier link updated; the stored
// XML and the NF-e mirror, whose item lines the fiscal moves point at.
double insereLinhas(TDBConnection &c, const TPiso &piso)
{
    auto P = [](const char *n, const QVariant &v) { return TDBParam{QString::fromLatin1(n), v}; };
    auto id = [&](const QString &sql, const TDBParams &p) { return c.exec(sql, p).rows[0][0].toInt(); };
    auto linha = [&](const char *tabela, const char *colunas, const char *valores, const TDBParams &p) {
        return id(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (gera_id('seq_%1_id'), %3) RETURNING id")
                      .arg(QLatin1String(tabela), QLatin1String(colunas), QLatin1String(valores)),
                  p);
    };
    const auto inicio = std::chrono::steady_clock::now();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("UPDATE pessoa SET pes_nome = pes_nome WHERE id = :id"), {P("id", piso.pessoa)});
    c.exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_numero = pes_end_numero WHERE id = :id"),
           {P("id", piso.endereco)});
    c.exec(QStringLiteral("UPDATE pessoa_telefone SET pes_tel_telefone = pes_tel_telefone WHERE id = :id"),
           {P("id", piso.telefone)});
    const int numero = id(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = "
                                         "tip_ope_num_sequencia + 1 WHERE id = :id RETURNING tip_ope_num_sequencia"),
                          {P("id", piso.serie)});
    const int doc = linha("documento",
                          "id_empresa, id_operacao, id_pessoa_endereco, doc_numero, doc_serie, doc_emissao_data_hora, "
                          "doc_movimento_data_hora, doc_subtotal, doc_desconto, doc_total, doc_cancelado, "
                          "doc_conferido, id_caixa_conferido",
                          "1, :op, :pe, :n, 1, now(), now(), 2000, 0, 2000, false, true, :cx",
                          {P("op", kOperacaoEntradaNfe), P("pe", piso.endereco), P("n", numero), P("cx", gCaixa)});
    c.exec(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                          "id_ti_tipo_atendimento) VALUES (:d, :p, :t)"),
           {P("d", doc), P("p", gComprador), P("t", kTipoAtendimentoVendedor)});
    c.exec(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                          "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, :tp, :pg, 2000, DATE "
                          "'2025-02-09', 1)"),
           {P("d", doc), P("tp", piso.tipoParcela), P("pg", piso.pagamento)});
    const int xml = linha("xml", "xml_arquivo", ":x", {P("x", piso.xml)});
    const int nfe = linha("nfe",
                          "versao, id_chave, id_status, id_operacao, id_empresa, id_pessoa_endereco, id_xml, "
                          "entsai",
                          "'4.00', '', 5, :op, 1, :pe, :x, 'E'",
                          {P("op", kOperacaoEntradaNfe), P("pe", piso.endereco), P("x", xml)});
    linha("nfe_ide", "id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg",
          ":n, 0, 0, 'COMPRA DE MERCADORIA PARA REVENDA', 0, '55', 1, :nnf, DATE '2024-03-15', 0, 0",
          {P("n", nfe), P("nnf", numero)});
    linha("nfe_emit", "id_nfe, cnpj, xnome", ":n, '04252011000110', 'FORNECEDOR'", {P("n", nfe)});
    linha("nfe_dest", "id_nfe, cnpj, xnome", ":n, '04252011000110', 'EMPRESA'", {P("n", nfe)});
    int ordem = 0;
    for (const TPiso::TProdutoPiso &p : piso.produtos)
    {
        c.exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 25, pro_custo_final = 25 WHERE id = :p"),
               {P("p", p.produto)});
        c.exec(QStringLiteral("UPDATE produto_custo SET pro_cus_ipi = 0 WHERE id = :k"), {P("k", p.custo)});
        c.exec(QStringLiteral("UPDATE produto_pessoa SET pro_pes_data_alteracao = LOCALTIMESTAMP(0) WHERE id = :v"),
               {P("v", p.vinculo)});
        const int det = linha("nfe_det", "id_nfe, nitem", ":n, :i", {P("n", nfe), P("i", ++ordem)});
        const int prod =
            linha("nfe_det_prod", "id_nfe_det, id_produto, cprod, xprod, cfop, ucom, qcom, vuncom, vprod",
                  ":d, :p, 'FORN', 'PARAFUSO', '5102', 'UN', 4, 25, 100", {P("d", det), P("p", p.produto)});
        linha("nfe_det_prod_icms", "id_nfe_det_prod, orig, cst", ":p, 0, '00'", {P("p", prod)});
        linha("nfe_det_prod_ipi", "id_nfe_det_prod, cst", ":p, '49'", {P("p", prod)});
        const int item =
            linha("documento_produto",
                  "id_documento, id_produto, id_produto_lote, doc_pro_quantidade, doc_pro_custo_unitario, "
                  "doc_pro_valor_unitario_bruto, doc_pro_desconto, doc_pro_valor_total, doc_pro_order",
                  ":d, :p, :l, 4, 25, 25, 0, 100, :o", {P("d", doc), P("p", p.produto), P("l", p.lote), P("o", ordem)});
        for (const char *movimentacao : {"E", "F"})
            c.exec(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                                  "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                  "pro_mov_movimentacao, id_nfe_det_prod) VALUES (:p, :l, 1, :i, 'E', 4, :m, :f)"),
                   {P("p", p.produto), P("l", p.lote), P("i", item), P("m", QString::fromLatin1(movimentacao)),
                    P("f", *movimentacao == 'F' ? QVariant(prod) : QVariant())});
    }
    linha("nfe_total_icmstot", "id_nfe, vprod, vnf", ":n, 2000, 2000", {P("n", nfe)});
    linha("liga_documento_nfe", "id_documento, id_nfe", ":d, :n", {P("d", doc), P("n", nfe)});
    tx.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The rows each table got from the transactions that began after the xid `depois` and before `antes` (an inserted
// or updated row carries its writer's xid, a savepoint's own included).
std::map<QString, int> linhasEscritas(TDBConnection &c, qint64 depois, qint64 antes)
{
    const TDBResult r = c.exec(
        QStringLiteral("SELECT t.relname AS tabela, (xpath('/row/n/text()', query_to_xml(format('SELECT count(*) AS n "
                       "FROM %I.%I WHERE xmin::text::bigint > %s AND xmin::text::bigint < %s', s.nspname, t.relname, "
                       ":depois::bigint, :antes::bigint), false, true, '')))[1]::text::int AS n FROM pg_class t JOIN "
                       "pg_namespace s ON "
                       "s.oid = t.relnamespace WHERE t.relkind = 'r' AND s.nspname NOT IN ('pg_catalog', "
                       "'information_schema', 'pg_toast')"),
        {TDBParam{QStringLiteral("depois"), depois}, TDBParam{QStringLiteral("antes"), antes}});
    std::map<QString, int> linhas;
    for (const QVector<QVariant> &l : r.rows)
        if (l[1].toInt() > 0)
            linhas[l[0].toString()] = l[1].toInt();
    return linhas;
}

qint64 xidNovo(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT txid_current() % 4294967296 AS x")).rows[0][0].toLongLong();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    gPasta = banco.pasta.path();
    const std::string oQue = "Gravação de entrada: NF-e de fornecedor com " + std::to_string(kItens) + " itens";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gTempos.size() != std::size_t(kEntradas))
        return 1;
    // One more save, out of the time, says which rows a save writes: the floor must write the same.
    TDBConnection &c = *banco.conn;
    std::map<QString, int> daEntrada;
    {
        TDmEntrada entrada;
        entrada.PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        entrada.cab.idComprador = gComprador;
        if (!entrada.CarregaXML(nota(kEntradas + 1)) || !entrada.CopiaItensXML())
            return 1;
        const qint64 antes = xidNovo(c);
        if (!entrada.Finaliza())
            return 1;
        daEntrada = linhasEscritas(c, antes, xidNovo(c));
    }
    TPiso dados;
    if (!lePiso(c, dados))
        return 1;
    std::vector<double> piso;
    const qint64 antes = xidNovo(c);
    piso.push_back(insereLinhas(c, dados));
    const std::map<QString, int> doPiso = linhasEscritas(c, antes, xidNovo(c));
    if (doPiso != daEntrada)
    {
        std::fputs("O piso não escreve as linhas da entrada (tabela: entrada/piso):\n", stderr);
        std::map<QString, int> todas = daEntrada;
        todas.insert(doPiso.begin(), doPiso.end());
        const auto conta = [](const std::map<QString, int> &m, const QString &t) {
            const auto i = m.find(t);
            return i == m.end() ? 0 : i->second;
        };
        for (const auto &t : todas)
            std::fprintf(stderr, "  %s: %d/%d\n", qPrintable(t.first), conta(daEntrada, t.first),
                         conta(doPiso, t.first));
        return 1;
    }
    for (int k = 1; k < kEntradas; ++k)
        piso.push_back(insereLinhas(c, dados));
    return JulgaPeloPiso(oQue.c_str(), gTempos, "as mesmas linhas por INSERTs e UPDATEs simples", piso, kRazaoMaxima);
}
