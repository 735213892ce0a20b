// EntradaBench: the save of a goods entry from a supplier's NF-e of 20 items (the supplier, the document with its
// lines, two stock moves per item, the instalments with their payables, the products' costs and the NF-e mirror,
// in one transaction), through the entry's own routine, beside its floor: the entry's document rows (the document,
// its lines, their stock moves and the instalments with their payables) by plain INSERTs in one transaction. The
// XML of each entry is loaded before its save and out of the time. Needs the throwaway cluster with the schema
// template:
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

// The floor: the rows of one entry's document by plain INSERTs, one statement a row, on the products the saves
// made and with the first entry's kinds of instalment and payment.
double insereLinhas(TDBConnection &c, const std::vector<std::pair<int, int>> &produtos, std::pair<int, int> parcela,
                    int endereco, int numero)
{
    auto P = [](const char *n, const QVariant &v) { return TDBParam{QString::fromLatin1(n), v}; };
    auto id = [&](const QString &sql, const TDBParams &p) { return c.exec(sql, p).rows[0][0].toInt(); };
    const auto inicio = std::chrono::steady_clock::now();
    TDBTransaction tx(c);
    const int doc = id(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                      "doc_numero, doc_serie, doc_emissao_data_hora, doc_movimento_data_hora, "
                                      "doc_subtotal, doc_desconto, doc_total, doc_cancelado, doc_conferido, "
                                      "id_caixa_conferido) VALUES (gera_id('seq_documento_id'), 1, :op, :pe, :n, 1, "
                                      "now(), now(), 2000, 0, 2000, false, true, :cx) RETURNING id"),
                       {P("op", kOperacaoEntradaNfe), P("pe", endereco), P("n", numero), P("cx", gCaixa)});
    int ordem = 0;
    for (const auto &[produto, lote] : produtos)
    {
        const int item = id(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                                           "doc_pro_quantidade, doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, "
                                           "doc_pro_desconto, doc_pro_valor_total, doc_pro_order) VALUES (:d, :p, :l, "
                                           "4, 25, 25, 0, 100, :o) RETURNING id"),
                            {P("d", doc), P("p", produto), P("l", lote), P("o", ++ordem)});
        for (const char *movimentacao : {"E", "F"})
            c.exec(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                                  "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                  "pro_mov_movimentacao) VALUES (:p, :l, 1, :i, 'E', 4, :m)"),
                   {P("p", produto), P("l", lote), P("i", item), P("m", QString::fromLatin1(movimentacao))});
    }
    // The finance trigger books the payable of the instalment, as it does for the entry.
    c.exec(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                          "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, :tp, :pg, 2000, DATE "
                          "'2025-02-09', 1)"),
           {P("d", doc), P("tp", parcela.first), P("pg", parcela.second)});
    tx.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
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

    // The floor, on the products and the supplier's address the saves registered.
    TDBConnection &c = *banco.conn;
    const TDBParams primeira{{QStringLiteral("op"), kOperacaoEntradaNfe}};
    const TDBResult r = c.exec(QStringLiteral("SELECT dp.id_produto, dp.id_produto_lote FROM documento_produto dp "
                                              "WHERE dp.id_documento = (SELECT min(id) FROM documento WHERE "
                                              "id_operacao = :op) ORDER BY dp.doc_pro_order"),
                               primeira);
    std::vector<std::pair<int, int>> produtos;
    for (const QVector<QVariant> &l : r.rows)
        produtos.emplace_back(l[0].toInt(), l[1].toInt());
    const TDBResult f = c.exec(
        QStringLiteral("SELECT d.id_pessoa_endereco, p.id_ti_tipo_parcela, p.id_tipo_pagamento FROM documento d JOIN "
                       "documento_parcela p ON p.id_documento = d.id WHERE d.id = (SELECT min(id) FROM documento WHERE "
                       "id_operacao "
                       "= :op) ORDER BY p.id LIMIT 1"),
        primeira);
    if (produtos.size() != std::size_t(kItens) || f.isEmpty())
        return 1;
    std::vector<double> piso;
    for (int k = 0; k < kEntradas; ++k)
        piso.push_back(
            insereLinhas(c, produtos, {f.rows[0][1].toInt(), f.rows[0][2].toInt()}, f.rows[0][0].toInt(), 1000 + k));
    return JulgaPeloPiso(oQue.c_str(), gTempos, "as linhas do seu documento por INSERTs simples", piso, kRazaoMaxima);
}
