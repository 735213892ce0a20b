// The lists a clerk opens every day, timed on an empty database and again after it is filled, set-based, with a
// shop's years of rows: cashboxes with their statement rows and sales settled at once, reversals from a later
// cashbox, receivables and payables over five years. Each line prints both medians and the growth.
// KIVO_ANOS_ESCALA is the share of a small shop's five years (1,002,140 sales, 36,520 cashboxes, 1.87 M
// receivables; 13 GB, where the figures of the lists' statements were first measured); the default 0.01 keeps
// the database at a few tens of MB.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     KIVO_ANOS_ESCALA=0.05 <build>/bench/fiveyears/kivo_fiveyears_bench
#include "bench/BancoBench.h"
#include "core/catalogues/uTiposPagamento.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unDmFinanceiro.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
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
               "INSERT INTO pessoa (id, pes_nome) SELECT 10000000 + g, 'PESSOA ' || g FROM generate_series(0, 999) g;"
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
        .arg(dia.arg(QStringLiteral("g * 18250 / %1").arg(titulos)));
}

TDBParams Caixa(int id)
{
    return ComTiposPagamento({{QStringLiteral("id"), id}});
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!ServidorDeBench())
        return 1;
    const char *e = std::getenv("KIVO_ANOS_ESCALA");
    const double escala = e ? std::atof(e) : 0.01;
    RecreateTestDatabaseWithSchema();
    auto c = TestConnection(QStringLiteral("bench"));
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
    };
    for (TLista &l : listas)
        l.vazio = MedianaDe(*c, l.roda);
    QElapsedTimer carga;
    carga.start();
    c->execScript(Preenchimento(escala));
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
