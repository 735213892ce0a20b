// The lists a clerk opens every day, timed on an empty database and again after it is filled, set-based, with a
// shop's years of rows: cashboxes with their statement rows and sales settled at once, reversals from a later
// cashbox, receivables and payables, people with their addresses, products with their batches, and the sales with
// their items, stock moves, sellers and NFC-e (mirror, authorisation and stored XML) over five years. Each line
// prints both medians and the growth.
// KIVO_ANOS_ESCALA is the share of a small shop's five years (1,002,140 sales, 36,520 cashboxes, 1.87 M
// receivables; 13 GB, where the figures of the lists' statements were first measured); the default 0.01 keeps
// the database at a few tens of MB.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     KIVO_ANOS_ESCALA=0.05 <build>/bench/fiveyears/kivo_fiveyears_bench
#include "bench/BancoBench.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uTiposPagamento.h"
#include "core/data/DBQuery.h"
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
struct TLista
{
    const char *nome;
    std::function<void(TDBConnection &)> roda;
    double vazio = 0;
};

// The median of seven runs of a list.
double MedianaDe(TDBConnection &c, const std::function<void(TDBConnection &)> &roda)
{
    std::vector<double> t;
    for (int k = 0; k < 7; ++k)
        t.push_back(MedeMs([&] { roda(c); }));
    return Mediana(t);
}

// Day d of five years, d from 0 to 1825, as SQL.
constexpr const char *kDia = "(DATE '2022-01-01' + (%1))";

// 50,000 people at the full scale, a thousand at least (the titles name them).
int Pessoas(double escala)
{
    return std::max(1000, int(50000 * escala));
}

// Ids above 10,000,000 keep the sequences out of the way; every sale is settled at once into the cashbox of its
// day, and every hundredth one is reversed from the next day's cashbox.
QString Preenchimento(double escala)
{
    const int caixas = std::max(2, int(36520 * escala));
    const int vendas = std::max(10, int(1002140 * escala));
    const int titulos = std::max(10, int(1870000 * escala));
    const QString dia = QString::fromLatin1(kDia);
    return QStringLiteral(
               "INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) SELECT "
               "10000000 + g, 1, 'C' || g, '0001', 'CONTA ' || g FROM generate_series(0, 19) g;"
               "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
               "cai_fechamento_data_hora, cai_saldo_inicial, cai_saldo_final) SELECT 10000000 + g, 1, 10000000 + g "
               "% 20, 100 + g, %4, %4, 0, 0 FROM generate_series(0, %1 - 1) g;"
               "INSERT INTO extrato (id, bd, id_conta_banco, id_caixa, id_tipo_pagamento, ext_tipo_movimento, "
               "ext_emissao, ext_valor) SELECT 10000000 + g, 7, 10000000 + (g % %1) % 20, 10000000 + g % %1, 1 + g "
               "% 4, 'C', %5, 10 + g % 90 FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO extrato (id, bd, id_conta_banco, id_caixa, id_tipo_pagamento, ext_tipo_movimento, "
               "ext_emissao, ext_valor, id_extrato_exclusao) SELECT 30000000 + g, 7, 10000000 + ((g + 1) % %1) % "
               "20, 10000000 + (g + 1) % %1, 1 + g % 4, 'D', %5, 10 + g % 90, 10000000 + g FROM "
               "generate_series(0, %2 - 1, 100) g;"
               "INSERT INTO pessoa (id, pes_nome, pes_bloqueado) SELECT 10000000 + g, CASE WHEN g % 500 = 0 THEN "
               "'ZEBEDEU DA SILVA ' || g ELSE 'PESSOA ' || md5(g::text) END, false FROM generate_series(0, %8 - 1) g;"
               "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo) "
               "SELECT id, id, 2001, 'RUA ' || id, true FROM pessoa WHERE id >= 10000000;"
               "INSERT INTO receber (id, bd, id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
               "rec_numero, rec_emissao, rec_valor, rec_vencimento) SELECT 10000000 + g, 7, 1, 10000000 + g % 1000, "
               "101, 2, g || '/1', %6, 100, %6 + 30 FROM generate_series(0, %3 - 1) g;"
               "INSERT INTO receber_aplicado (id, bd, id_receber, id_regra_contabil, id_extrato, "
               "rec_apl_valor_capital_pago, rec_apl_data_quitacao) SELECT 10000000 + g, 7, 10000000 + g, 101, "
               "10000000 + g % %2, 100, %6 + 30 FROM generate_series(0, %3 - 1) g WHERE g % 20 <> 0;"
               "INSERT INTO pagar (id, bd, id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, pag_numero, "
               "pag_emissao, pag_valor, pag_vencimento) SELECT 10000000 + g, 7, 1, 10000000 + g % 1000, 101, 2, g || "
               "'/1', %7, 100, %7 + 30 FROM generate_series(0, %3 / 10 - 1) g;"
               "ANALYZE;")
        .arg(caixas)
        .arg(vendas)
        .arg(titulos)
        .arg(dia.arg(QStringLiteral("g * 1825 / %1").arg(caixas)))
        .arg(dia.arg(QStringLiteral("(g % %1) * 1825 / %1").arg(caixas)))
        .arg(dia.arg(QStringLiteral("g * 1825 / %1").arg(titulos)))
        .arg(dia.arg(QStringLiteral("g * 18250 / %1").arg(titulos)))
        .arg(Pessoas(escala));
}

// The sales of the five years, each with its items (two or three of the products), a stock move per item in each
// stock, its seller and its NFC-e: mirror, authorisation and stored XML. The products come through their creation
// trigger (batch, recounts, price rows); the sales in bulk with the row triggers off for the load only.
QString PreenchimentoVendas(double escala)
{
    const int produtos = std::max(100, int(20000 * escala));
    const int vendas = std::max(10, int(1002140 * escala));
    const int itens = vendas * 5 / 2;
    const QString dia = QString::fromLatin1(kDia).arg(QStringLiteral("g * 1825 / %1").arg(vendas));
    const QString diaItem = QString::fromLatin1(kDia).arg(QStringLiteral("(g * 2 / 5) * 1825 / %1").arg(vendas));
    const QString xml = QStringLiteral("<det><prod><cProd>1</cProd><xProd>PRODUTO</xProd><vProd>10.00</vProd></prod>"
                                       "</det>")
                            .repeated(12);
    return QStringLiteral(
               "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, id_genero_produto, "
               "id_tipo_produto) SELECT gera_id('seq_produto_id'), (900000 + g)::text, CASE WHEN g % 100 = 0 THEN "
               "'PARAFUSO ' ELSE 'PRODUTO ' END || md5(g::text), 1, 1, (SELECT min(id) FROM tipo_produto) FROM "
               "generate_series(0, %1 - 1) g;"
               "CREATE TEMP TABLE bench_produto AS SELECT row_number() OVER (ORDER BY p.id) - 1 AS k, p.id AS "
               "id_produto, (SELECT min(l.id) FROM produto_lote l WHERE l.id_produto = p.id) AS id_lote FROM produto "
               "p WHERE p.pro_codigo::bigint >= 900000;"
               "SET session_replication_role = replica;"
               "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
               "doc_emissao_data_hora, doc_movimento_data_hora, doc_subtotal, doc_desconto, doc_total) SELECT "
               "10000000 + g, 1, %4, 10000000 + g % %5, g + 1, %6 + make_interval(mins => 480 + g % 600), %6 + "
               "make_interval(mins => 480 + g % 600), 25, 0, 25 FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO documento_atendimento (id, id_documento, id_pessoa_atendimento, id_ti_tipo_atendimento) "
               "SELECT 10000000 + g, 10000000 + g, 10000000 + g % 5, %7 FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
               "doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, doc_pro_valor_total, doc_pro_compoe_total, "
               "doc_pro_order) SELECT 10000000 + g, 10000000 + g * 2 / 5, b.id_produto, b.id_lote, 1, 5, 10, 10, "
               "true, g % 3 FROM generate_series(0, %3 - 1) g JOIN bench_produto b ON b.k = g % %1;"
               "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
               "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, "
               "pro_mov_movimentacao) SELECT 10000000 + 2 * g + m, b.id_produto, b.id_lote, (SELECT min(id) FROM "
               "local_produto), 10000000 + g, 'S', 1, %8, CASE WHEN m = 0 THEN 'E' ELSE 'F' END FROM "
               "generate_series(0, %3 - 1) g JOIN bench_produto b ON b.k = g % %1, generate_series(0, 1) m;"
               "INSERT INTO xml (id, xml_arquivo) SELECT 10000000 + g, convert_to('<NFe>' || g || '%9</NFe>', "
               "'UTF8') FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, data_autorizacao, "
               "id_pessoa_endereco, id_xml, entsai) SELECT 10000000 + g, '4.00', lpad((10000000 + g)::text, 44, "
               "'0'), %10, %11, 1, %6, 10000000 + g % %5, 10000000 + g, 'S' FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg, "
               "tpamb) SELECT 10000000 + g, 10000000 + g, 35, 1, 'VENDA', 0, '65', 1, g + 1, %6, 1, 3550308, 2 "
               "FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_total_icmstot (id, id_nfe, vnf) SELECT 10000000 + g, 10000000 + g, 25 FROM "
               "generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_autorizacao (id, id_nfe, nfe_aut_env_cstat, nfe_aut_proc_cstat) SELECT 10000000 + "
               "g, 10000000 + g, 104, 100 FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_det (id, id_nfe, nitem) SELECT 10000000 + g, 10000000 + g, 1 FROM "
               "generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_det_prod (id, id_nfe_det, cprod, xprod, ncm, cfop, ucom, qcom, vuncom, vprod) "
               "SELECT 10000000 + g, 10000000 + g, 'P' || g % %1, 'PRODUTO', '01012100', '5102', 'UN', 1, 10, 10 "
               "FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO nfe_det_prod_icms (id, id_nfe_det_prod, orig, csosn, vicms) SELECT 10000000 + g, "
               "10000000 + g, 0, '102', 0 FROM generate_series(0, %2 - 1) g;"
               "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) SELECT 10000000 + g, 10000000 + g, "
               "10000000 + g FROM generate_series(0, %2 - 1) g;"
               "SET session_replication_role = origin;"
               "ANALYZE;")
        .arg(produtos)
        .arg(vendas)
        .arg(itens)
        .arg(kOperacaoRomaneio)
        .arg(Pessoas(escala))
        .arg(dia)
        .arg(kTipoAtendimentoVendedor)
        .arg(diaItem)
        .arg(xml)
        .arg(int(stnAprovada))
        .arg(kOperacaoNfce);
}

TDBParams Caixa(int id)
{
    return ComTiposPagamento({{QStringLiteral("id"), id}});
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char *e = std::getenv("KIVO_ANOS_ESCALA");
    const double escala = e ? std::atof(e) : 0.01;
    // The data module logged in as the master user, for the lists that read through it.
    TBancoBench banco;
    if (!IniciaBancoBench(banco, [](TDBConnection &) {}))
        return 1;
    TDBConnection *c = banco.conn.get();
    // The cashbox of the middle of the period: with rows of its own and reversals of the day before.
    const int caixa = 10000000 + std::max(2, int(36520 * escala)) / 2;
    TFiltroTitulos abertos;
    abertos.vencimentoDe = QDate::currentDate();
    abertos.vencimentoAte = QDate::currentDate().addDays(60);
    abertos.status = {2, 3};
    TFiltroCaixas fechados;
    fechados.idEmpresa = 1;
    fechados.fechados = true;
    TFiltroTitulos pagar;
    pagar.vencimentoDe = QDate(2026, 1, 1);
    pagar.vencimentoAte = QDate(2026, 1, 31);
    // A month and a day of the fourth year, for the console and the follow-up.
    TFiltroNfe mes;
    mes.inicial = QDate(2025, 3, 1);
    mes.final = QDate(2025, 3, 31);
    mes.idEmpresa = 1;
    TFiltroAcompanhamento acompanhaMes;
    acompanhaMes.inicial = mes.inicial;
    acompanhaMes.final = mes.final;
    TFiltroAcompanhamento acompanhaDia = acompanhaMes;
    acompanhaDia.final = acompanhaDia.inicial;
    TFiltroPesquisaProduto prefixo;
    prefixo.texto = QStringLiteral("PARAFUSO");
    prefixo.campo = TCampoPesquisaProduto::Descricao;
    prefixo.todosOsCampos = false;
    // The statement of the first product of the load, over its whole history.
    TFiltroMovimentoEstoque extrato;
    extrato.idEmpresa = 1;
    extrato.emissao = QDate(1899, 12, 30);
    const auto produtoDoExtrato = [&](TDBConnection &b) {
        const TDBResult r = b.exec(QStringLiteral("SELECT coalesce(min(id), 0) AS id FROM produto WHERE "
                                                  "pro_codigo = '900000'"));
        extrato.idProduto = r.value(0, QStringLiteral("id")).toInt();
    };
    std::vector<TLista> listas = {
        {"caixa: somatoria", [&](TDBConnection &b) { b.exec(TdmFinanceiro::SqlSomatoria(), Caixa(caixa)); }},
        {"caixa: a vista",
         [&](TDBConnection &b) { b.exec(TdmFinanceiro::SqlLista(TdmFinanceiro::lcAVista), Caixa(caixa)); }},
        {"caixas fechados",
         [&](TDBConnection &b) {
             b.exec(TdmFinanceiro::SqlCaixas(fechados),
                    {{QStringLiteral("empresa"), 1}, {QStringLiteral("master"), true}, {QStringLiteral("u"), 1}});
         }},
        {"receber: 60 dias, abertos",
         [&](TDBConnection &b) {
             b.exec(TdmFinTitulos::SqlListaTitulos('R', abertos), TdmFinTitulos::ParametrosListaTitulos('R', abertos));
         }},
        {"pagar: um mes",
         [&](TDBConnection &b) {
             b.exec(TdmFinTitulos::SqlListaTitulos('P', pagar), TdmFinTitulos::ParametrosListaTitulos('P', pagar));
         }},
        {"nfe: console de um mes",
         [&](TDBConnection &b) {
             TDBQuery lista(&b), itens(&b);
             AbreListaNfe(lista, mes);
             AbreItensNfe(itens, mes);
         }},
        {"acompanhamento: um mes", [&](TDBConnection &) { AcompanhamentoVendas(acompanhaMes); }},
        {"acompanhamento: um dia", [&](TDBConnection &) { AcompanhamentoVendas(acompanhaDia); }},
        {"pessoa por parte do nome",
         [&](TDBConnection &b) {
             b.exec(TdmPessoaCompleto::SqlPesquisaPessoa(), {{QStringLiteral("chave"), QStringLiteral("PES_NOME")},
                                                             {QStringLiteral("texto"), QStringLiteral("zebedeu")}});
         }},
        {"produto por prefixo", [&](TDBConnection &) { TdfmPesquisarProduto::ConsultaProdutos(prefixo); }},
        {"extrato de estoque",
         [&](TDBConnection &b) {
             produtoDoExtrato(b);
             TdfmMovimentoEstoque::Extrato(extrato);
         }},
        {"fila do monitor", [&](TDBConnection &b) { LeFila(b); }},
    };
    for (TLista &l : listas)
        l.vazio = MedianaDe(*c, l.roda);
    QElapsedTimer carga;
    carga.start();
    c->execScript(Preenchimento(escala));
    c->execScript(PreenchimentoVendas(escala));
    std::printf("escala %.3f: carga em %.1f s\n", escala, carga.nsecsElapsed() / 1e9);
    int acima = 0;
    for (TLista &l : listas)
    {
        const double cheio = MedianaDe(*c, l.roda);
        const double crescimento = cheio / std::max(l.vazio, 0.01);
        // The empty database is the floor: a list at most twice as long there (a millisecond at least, below which
        // the times are noise).
        const bool dentro = cheio <= 2 * std::max(l.vazio, 1.0);
        acima += dentro ? 0 : 1;
        std::printf("%-28s vazio %8.1f ms  cheio %8.1f ms  x%.1f  %s\n", l.nome, l.vazio, cheio, crescimento,
                    dentro ? "dentro" : "ACIMA");
    }
    return acima == 0 ? 0 : 1;
}
