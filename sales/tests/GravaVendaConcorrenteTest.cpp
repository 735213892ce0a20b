// The counter sale's save under concurrency: twenty workstations, each a thread with its own data module and
// connections, saving at once through the routine the window calls; the numbers stay gapless and distinct, the
// stock adds up, a save failing after its numbers were taken gives them back, a deadlock the server reports is
// retried once, and the stock is checked again once the lots are locked, so that two saves taking the last units
// at once write one.
#include "core/uRotinas.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uNotasPendentes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <thread>

class GravaVendaConcorrenteTest : public TTesteVenda
{
public:
    // A sale of `itens` (product, quantity) at 10.00 each, paid per company half in cash and half on account.
    static TVenda montaVenda(const QVector<QPair<TProdutoTeste, int>> &itens)
    {
        TVenda v;
        QMap<int, Currency> porEmpresa;
        for (const auto &[p, q] : itens)
        {
            TItemVenda i;
            i.id_produto = p.id;
            i.pro_codigo = p.codigo;
            i.pro_descricao = QStringLiteral("PRODUTO ") + p.codigo;
            i.id_lote = p.lote;
            i.id_local = p.local;
            i.id_empresa = p.empresa;
            i.quantidade = q;
            i.valor_unitario = 10;
            i.valor_total = ValorLinha(q, 10);
            i.id_lista = 1;
            i.ordem = int(v.itens.size()) + 1;
            v.itens << i;
            porEmpresa[p.empresa] += Currency(10 * q);
        }
        for (auto it = porEmpresa.cbegin(); it != porEmpresa.cend(); ++it)
        {
            const Currency metade = (it.value() / 2).round(2);
            for (auto [tipo, valor] : {std::pair{1, metade}, std::pair{2, it.value() - metade}})
            {
                TParcelaVenda p;
                p.id_empresa = it.key();
                p.parcela = int(v.parcelas.size()) + 1;
                p.id_tipo_pagamento = tipo;
                p.Vencimento = QDate::currentDate().addDays(tipo == 2 ? 30 : 0);
                p.Valor = valor;
                v.parcelas << p;
            }
        }
        return v;
    }
    // A workstation's own data module and connections, made on the thread that calls it (one bootstrap at a time).
    static std::unique_ptr<TDM> estacao(std::mutex &trava)
    {
        auto modulo = std::make_unique<TDM>();
        {
            std::lock_guard<std::mutex> l(trava);
            modulo->bootstrap();
        }
        modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
        return modulo;
    }
    // The checks and the save, as the window runs them; the refusal's text, or empty when it was written.
    QString salva(TVenda &v, TCabecalhoVenda &c, bool semEstoque)
    {
        v.TotalizaVenda();
        TGravaVenda g(v, c);
        g.bSemEstoque = semEstoque;
        if (const std::optional<TRecusaVenda> r = g.Verifica())
            return r->mensagem.isEmpty() ? QStringLiteral("recusa sem mensagem") : r->mensagem;
        g.Grava();
        return QString();
    }
    int sequencia(int tipo, int empresa)
    {
        return inteiro(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id_tipo_operacao "
                                      "= :t AND id_empresa = :e"),
                       {P("t", tipo), P("e", empresa)});
    }
    // The numbers in `sql`, sorted, against start + 1 .. start + n.
    void confereSemFalha(const QString &sql, int inicio, int n, const char *oQue)
    {
        QVector<int> numeros;
        for (const auto &l : admin->exec(sql).rows)
            numeros << l[0].toInt();
        std::sort(numeros.begin(), numeros.end());
        QVector<int> esperado;
        for (int k = 1; k <= n; ++k)
            esperado << inicio + k;
        EXPECT_EQ(numeros, esperado) << oQue;
    }
    double estoque(const TProdutoTeste &p)
    {
        return admin
            ->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_lote(:p, :l, :o)::float8"),
                   {P("p", p.id), P("l", p.local), P("o", p.lote)})
            .rows[0][0]
            .toDouble();
    }
};

TEST_F(GravaVendaConcorrenteTest, TwentyWorkstationsSavingAtOnceKeepNumbersGaplessAndStockRight)
{
    constexpr int estacoes = 20;
    constexpr int porEstacao = 8;
    constexpr double inicial = 1000;
    // 30 products shared by every workstation: 24 of company 1 and 6 of company 2, and 5 customers.
    QVector<TProdutoTeste> produtos;
    for (int k = 0; k < 30; ++k)
        produtos << produto(QStringLiteral("C%1").arg(k), k < 24 ? 1 : 2, 10, inicial);
    QVector<QPair<int, int>> clientes; // person, address
    for (int k = 0; k < 5; ++k)
    {
        const int p = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'F') "
                                             "RETURNING id"),
                              {P("n", QStringLiteral("CLIENTE %1").arg(k))});
        clientes << qMakePair(p, inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, "
                                                        "id_ti_tipo_endereco, pes_end_ativo) VALUES (:p, 2001, true) "
                                                        "RETURNING id"),
                                         {P("p", p)}));
    }
    // One save of workstation 7 fails at its commit, after its numbers were taken.
    sql("CREATE FUNCTION teste_falha() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'falha provocada'; END; $$ "
        "LANGUAGE plpgsql");
    sql("CREATE CONSTRAINT TRIGGER teste_falha AFTER INSERT ON documento DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
        "WHEN (NEW.doc_observacao = 'FALHA') EXECUTE PROCEDURE teste_falha()");
    const int docs1 = sequencia(1, 1), docs2 = sequencia(1, 2), recibos = sequencia(TIPO_OPERACAO_RECIBO, 1);

    std::mutex trava;
    QStringList erros;
    QMap<int, double> vendido; // product id -> quantity sold by the saves that were written
    int gravadas = 0, comSegundaEmpresa = 0, falhasProvocadas = 0;
    std::latch prontas(estacoes);
    std::vector<std::thread> threads;
    for (int e = 0; e < estacoes; ++e)
        threads.emplace_back([&, e] {
            try
            {
                const std::unique_ptr<TDM> modulo = estacao(trava);
                prontas.arrive_and_wait();
                for (int s = 0; s < porEstacao; ++s)
                {
                    // Five products of company 1 spread over the shared ones; every other sale one of company 2.
                    QVector<QPair<TProdutoTeste, int>> itens;
                    for (int k = 0; k < 5; ++k)
                        itens << qMakePair(produtos[(e * 7 + s * 5 + k * 3) % 24], 1 + (e + k) % 3);
                    if ((e + s) % 2 == 0)
                        itens << qMakePair(produtos[24 + (e + s) % 6], 2);
                    TVenda v = montaVenda(itens);
                    TCabecalhoVenda c;
                    const auto &cli = clientes[(e + s) % clientes.size()];
                    c.codigoCliente = QString::number(cli.first);
                    c.idEndereco = cli.second;
                    c.idVendedor = vendedor;
                    const bool falha = e == 7 && s == 3;
                    if (falha)
                        c.infAdicionais = QStringLiteral("FALHA");
                    try
                    {
                        const QString recusa = salva(v, c, false);
                        std::lock_guard<std::mutex> l(trava);
                        if (!recusa.isEmpty())
                            erros << recusa;
                        else if (falha)
                            erros << QStringLiteral("the save meant to fail was written");
                        else
                        {
                            ++gravadas;
                            comSegundaEmpresa += (e + s) % 2 == 0;
                            for (const auto &[p, q] : itens)
                                vendido[p.id] += q;
                        }
                    }
                    catch (const EDatabaseError &x)
                    {
                        std::lock_guard<std::mutex> l(trava);
                        if (falha && x.message().contains(QStringLiteral("falha provocada")))
                            ++falhasProvocadas;
                        else
                            erros << x.message();
                    }
                }
            }
            catch (const std::exception &x)
            {
                std::lock_guard<std::mutex> l(trava);
                erros << QString::fromStdString(x.what());
            }
        });
    for (std::thread &t : threads)
        t.join();

    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(falhasProvocadas, 1);
    ASSERT_EQ(gravadas, estacoes * porEstacao - 1);
    confereSemFalha(QStringLiteral("SELECT doc_numero FROM documento WHERE id_empresa = 1"), docs1, gravadas,
                    "documents of company 1");
    confereSemFalha(QStringLiteral("SELECT doc_numero FROM documento WHERE id_empresa = 2"), docs2, comSegundaEmpresa,
                    "documents of company 2");
    confereSemFalha(QStringLiteral("SELECT rec_numero FROM recibo"), recibos, gravadas, "receipts");
    EXPECT_EQ(sequencia(1, 1), docs1 + gravadas);
    EXPECT_EQ(sequencia(TIPO_OPERACAO_RECIBO, 1), recibos + gravadas);
    // Each receivable carries its own document's number; each document its series.
    EXPECT_EQ(conta("SELECT count(*) FROM receber r JOIN documento_parcela p ON p.id = r.id_documento_parcela JOIN "
                    "documento d ON d.id = p.id_documento WHERE r.rec_numero IS DISTINCT FROM d.doc_numero || '/' || "
                    "p.seq_parcela"),
              0);
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 2 * (gravadas + comSegundaEmpresa));
    EXPECT_EQ(conta("SELECT count(*) FROM documento d JOIN tipo_operacao_numero n ON n.id_tipo_operacao = 1 AND "
                    "n.id_empresa = d.id_empresa WHERE d.doc_serie IS DISTINCT FROM n.tip_ope_num_serie"),
              0);
    for (const TProdutoTeste &p : produtos)
        EXPECT_DOUBLE_EQ(estoque(p), inicial - vendido.value(p.id)) << p.codigo.toStdString();
}

TEST_F(GravaVendaConcorrenteTest, ADeadlockIsRetriedOnceAndASecondIsShown)
{
    // The numbering step's update of the document meets a deadlock the given number of times.
    sql("CREATE SEQUENCE teste_impasses");
    sql("CREATE TABLE teste_limite (n integer)");
    sql("CREATE FUNCTION teste_impasse() RETURNS trigger AS $$ BEGIN IF nextval('teste_impasses') <= (SELECT n FROM "
        "teste_limite) THEN RAISE EXCEPTION 'impasse provocado' USING ERRCODE = 'deadlock_detected'; END IF; RETURN "
        "NEW; END; $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER teste_impasse BEFORE UPDATE OF doc_numero ON documento FOR EACH ROW EXECUTE PROCEDURE "
        "teste_impasse()");
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10, 100);
    const struct
    {
        const char *nome;
        int impasses;
        bool gravada;
    } casos[] = {{"one deadlock: the retry writes the sale", 1, true},
                 {"two deadlocks: the second is shown", 2, false}};
    int proximo = sequencia(1, 1) + 1;
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        sql("SELECT setval('teste_impasses', 1, false)");
        sql("DELETE FROM teste_limite");
        sql(QStringLiteral("INSERT INTO teste_limite VALUES (:n)"), {P("n", k.impasses)});
        const int antes = linhasDaVenda();
        TVenda v = montaVenda({{a, 1}});
        clienteDaVenda();
        if (k.gravada)
        {
            ASSERT_EQ(salva(v, cab, true), QString());
            EXPECT_EQ(inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = :d"),
                              {P("d", v.empresas[0].id_documento)}),
                      proximo);
            EXPECT_EQ(conta("SELECT count(*) FROM documento"), 1);
            EXPECT_EQ(conta("SELECT count(*) FROM recibo"), 1);
            ++proximo;
        }
        else
        {
            try
            {
                salva(v, cab, true);
                ADD_FAILURE() << "the second deadlock was not shown";
            }
            catch (const EDatabaseError &e)
            {
                EXPECT_TRUE(e.isConcurrencyConflict());
            }
            EXPECT_EQ(linhasDaVenda(), antes);
            EXPECT_FALSE(DM->unConnAux->inTransaction());
        }
        EXPECT_EQ(sequencia(1, 1), proximo - 1) << "a rolled-back save gives its number back";
    }
}

TEST_F(GravaVendaConcorrenteTest, StockTakenByAnotherSaveSinceTheChecksStopsTheSave)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10, 10);
    clienteDaVenda();
    // The first sale passes its checks against 10 units; another sale then takes 5 before the first is written.
    TVenda primeira = montaVenda({{a, 8}});
    primeira.TotalizaVenda();
    TGravaVenda g(primeira, cab);
    g.bSemEstoque = false;
    ASSERT_FALSE(g.Verifica().has_value());
    TVenda segunda = montaVenda({{a, 5}});
    TCabecalhoVenda outro = cab;
    ASSERT_EQ(salva(segunda, outro, false), QString());
    const int antes = linhasDaVenda();
    const int numeros = sequencia(1, 1);
    try
    {
        g.Grava();
        ADD_FAILURE() << "the save took more than the stock";
    }
    catch (const std::exception &e)
    {
        EXPECT_EQ(TextoErro(e), QStringLiteral("O Produto P-A - PRODUTO P-A, não possui estoque suficiente!\n\rRestam "
                                               "somente 5,00 em estoque. No documento foram encontratos 8,00 saídas."));
    }
    EXPECT_EQ(linhasDaVenda(), antes);
    EXPECT_EQ(sequencia(1, 1), numeros);
    EXPECT_DOUBLE_EQ(estoque(a), 5);
}

// Two workstations sell at the same moment 6 of a product with 10 in stock, each past its checks: the one that
// locks the lot first is written, the other reads the balance again behind its lock and is refused. The company
// numbers neither its sales nor its receipts, so that no series queues the two and only the lot keeps them apart;
// a commit held back a moment keeps both saves open at once, so that neither can miss the other.
TEST_F(GravaVendaConcorrenteTest, TwoSavesTakingTheLastStockAtOnceWriteOne)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10, 10);
    clienteDaVenda();
    sql("DELETE FROM tipo_operacao_numero WHERE id_empresa = 1");
    sql("CREATE FUNCTION teste_demora() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(0.3); RETURN NULL; END; $$ "
        "LANGUAGE plpgsql");
    sql("CREATE CONSTRAINT TRIGGER teste_demora AFTER INSERT ON documento DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
        "EXECUTE PROCEDURE teste_demora()");
    std::mutex trava;
    std::latch prontas(2);
    QStringList recusas, erros;
    int gravadas = 0;
    std::vector<std::thread> threads;
    for (int e = 0; e < 2; ++e)
        threads.emplace_back([&] {
            try
            {
                const std::unique_ptr<TDM> modulo = estacao(trava);
                TVenda v = montaVenda({{a, 6}});
                TCabecalhoVenda c = cab;
                v.TotalizaVenda();
                TGravaVenda g(v, c);
                g.bSemEstoque = false;
                if (const std::optional<TRecusaVenda> r = g.Verifica())
                    throw std::runtime_error(r->mensagem.toStdString());
                prontas.arrive_and_wait();
                try
                {
                    g.Grava();
                    std::lock_guard<std::mutex> l(trava);
                    ++gravadas;
                }
                catch (const EDatabaseError &x)
                {
                    std::lock_guard<std::mutex> l(trava);
                    erros << x.message();
                }
                catch (const std::exception &x)
                {
                    std::lock_guard<std::mutex> l(trava);
                    recusas << TextoErro(x);
                }
            }
            catch (const std::exception &x)
            {
                std::lock_guard<std::mutex> l(trava);
                erros << TextoErro(x);
            }
        });
    for (std::thread &t : threads)
        t.join();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gravadas, 1);
    EXPECT_EQ(recusas,
              QStringList{QStringLiteral("O Produto P-A - PRODUTO P-A, não possui estoque suficiente!\n\rRestam "
                                         "somente 4,00 em estoque. No documento foram encontratos 6,00 saídas.")});
    EXPECT_DOUBLE_EQ(estoque(a), 4);
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 1);
}

// Two workstations offered the same waiting sale generate its NFC-e at the same moment, round after round: one
// makes it, the other finds it made, and the generation runs once.
TEST_F(GravaVendaConcorrenteTest, TwoWorkstationsGeneratingOneWaitingSalesNfceMakeItOnce)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    cab.nfce = true;
    clienteDaVenda();
    const TProdutoTeste p = produto(QStringLiteral("P-PEND"), 1, 30.00, 1000);
    std::atomic<bool> gera = false;
    std::atomic<int> geradas = 0;
    // The generation takes its time, as a real NF-e's does: the other workstation comes meanwhile.
    ServicosVenda().GerarNotaFiscal = [&](int, int, bool, int, int &idNfe) {
        if (!gera)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        idNfe = 1000 + ++geradas;
        return true;
    };
    ServicosVenda().SituacaoNota = [](int idNfe) { return QStringLiteral("NFC-e da nota %1").arg(idNfe); };

    std::mutex trava;
    QStringList erros;
    for (int rodada = 0; rodada < 10; ++rodada)
    {
        SCOPED_TRACE(rodada);
        // The sale is saved and its NFC-e refused: it waits.
        gera = false;
        venda = TVenda();
        venda.itens = {item(p, 1, 30.00)};
        venda.parcelas = {pagamento(1, 1, "30.00")};
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
        EXPECT_TRUE(g.AposGravar());
        const int documento = venda.empresas[0].id_documento;
        ASSERT_EQ(NotasPendentes().size(), 1);
        gera = true;
        const int antes = geradas;

        std::latch juntas(2);
        TGeracaoPendente resultado[2] = {TGeracaoPendente::Falhou, TGeracaoPendente::Falhou};
        std::vector<std::thread> estacoes;
        for (int e = 0; e < 2; ++e)
            estacoes.emplace_back([&, e] {
                try
                {
                    const std::unique_ptr<TDM> modulo = estacao(trava);
                    juntas.arrive_and_wait();
                    int idNfe = 0;
                    resultado[e] = GeraNotaPendente(documento, idNfe);
                }
                catch (const std::exception &x)
                {
                    std::lock_guard<std::mutex> l(trava);
                    erros << QString::fromStdString(x.what());
                }
            });
        for (std::thread &t : estacoes)
            t.join();
        ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(geradas - antes, 1) << "NFC-e made for one waiting sale";
        EXPECT_EQ(std::count(std::begin(resultado), std::end(resultado), TGeracaoPendente::Gerada), 1);
        EXPECT_EQ(std::count(std::begin(resultado), std::end(resultado), TGeracaoPendente::JaGerada), 1);
        EXPECT_TRUE(NotasPendentes().isEmpty());
    }
}
