// The core database functions: identity, numbering series, text and date helpers, and the new-company trigger.
#include "SchemaTestSupport.h"

#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

TEST(SchemaFunctions, TextAndDateHelpers)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    struct Case
    {
        const char *input;
        const char *expected;
    };
    const Case dates[] = {
        {"05/03/2021", "2021-03-05"}, {"5/3/21", "2021-03-05"},     {"3/2021", "2021-03-01"},   {"2021-03-05", "1999-01-01"},
        {"32/13/2021", "1999-01-01"}, {"05/3/2021", "2021-03-05"},  {"5/03/2021", "2021-03-05"}, {"05/03/21", "2021-03-05"},
        {"5/3/2021", "2021-03-05"},   {"05/3/21", "2021-03-05"},    {"5/03/21", "2021-03-05"},   {"03/2021", "2021-03-01"},
        {"03/21", "2021-03-01"},      {"3/21", "2021-03-01"},       {"05/03/99", "1999-03-05"},  {"2021/03/05", "1999-01-01"},
        {"", "1999-01-01"},
    };
    for (const Case &k : dates) {
        SCOPED_TRACE(k.input);
        EXPECT_EQ(c.exec(QStringLiteral("SELECT fn_strtodate(:x)::text"), {{QStringLiteral("x"), QString::fromLatin1(k.input)}})
                      .rows[0][0].toString(),
                  QString::fromLatin1(k.expected));
    }
    EXPECT_EQ(Value(c, QStringLiteral("SELECT fn_strtodate(NULL)::text")).toString(), QStringLiteral("1999-01-01"));

    const Case numbers[] = {{"12,5", "false"}, {"12.5", "true"}, {"-3", "true"}, {"1e3", "true"}, {"abc", "false"}, {"", "false"}};
    for (const Case &k : numbers) {
        SCOPED_TRACE(k.input);
        EXPECT_EQ(c.exec(QStringLiteral("SELECT fn_isnumeric(:x)"), {{QStringLiteral("x"), QString::fromLatin1(k.input)}})
                      .rows[0][0].toBool(),
                  QByteArray(k.expected) == "true");
    }
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_isnumeric(NULL)")).isNull());

    EXPECT_EQ(c.exec(QStringLiteral("SELECT fn_remove_acento(:x)"), {{QStringLiteral("x"), QStringLiteral("Ação Ñandú ÿ Øre")}})
                  .rows[0][0].toString(),
              QStringLiteral("Acao Nandu y Ore"));
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_remove_acento(NULL)")).isNull());
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) || ':' || min(s) || ':' || max(s) FROM fn_sequencial() s")).toString(),
              QStringLiteral("1000:1:1000"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM fn_sequencial(5, 3)")).toInt(), 0);
}

TEST(SchemaFunctions, DropFunctionRemovesEveryOverload)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    c.execScript(QStringLiteral("CREATE FUNCTION fn_teste() RETURNS int AS 'SELECT 1' LANGUAGE sql;"
                                "CREATE FUNCTION fn_teste(a integer, b character varying) RETURNS int AS 'SELECT 2' LANGUAGE sql;"
                                "CREATE FUNCTION fn_teste(a timestamp, b numeric[]) RETURNS int AS 'SELECT 3' LANGUAGE sql;"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT fn_drop_function('fn_teste')")).toString(), QStringLiteral("Dropped 3 functions"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'fn_teste'")).toInt(), 0);
}

TEST(SchemaFunctions, ServerSettingsAreReadWithTheOwnersRights)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    c.execScript(QStringLiteral("DROP ROLE IF EXISTS leitor_teste; CREATE ROLE leitor_teste LOGIN PASSWORD 'leitor';"));
    TDBConnection u(QStringLiteral("leitor"));
    u.assignConnectionValues(c);
    u.setUsername(QStringLiteral("leitor_teste"));
    u.setPassword(QStringLiteral("leitor"));
    u.connect();
    EXPECT_FALSE(Value(u, QStringLiteral("SELECT setting FROM fn_list_settings() WHERE name = 'data_directory'")).toString().isEmpty());
    EXPECT_EQ(Value(u, QStringLiteral("SELECT count(*) FROM fn_list_settings()")).toInt(),
              Value(c, QStringLiteral("SELECT count(*) FROM pg_settings")).toInt());
    u.disconnect();
    c.execScript(QStringLiteral("DROP ROLE leitor_teste"));
}

TEST(SchemaFunctions, NumberingSeriesPeekTakeAndMissingRow)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    c.exec(QStringLiteral("INSERT INTO tipo_operacao (id, tip_ope_descricao) VALUES (35, 'RECIBO')"));
    const int serie = Value(c, QStringLiteral("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia) "
                                              "VALUES (35, 1, 10) RETURNING id")).toInt();
    const QString peek = QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1, false)").arg(serie);
    const QString take = QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1)").arg(serie);
    EXPECT_EQ(Value(c, peek).toInt(), 11);
    EXPECT_EQ(Value(c, peek).toInt(), 11);
    EXPECT_EQ(Value(c, take).toInt(), 11);
    EXPECT_EQ(Value(c, take).toInt(), 12);
    EXPECT_EQ(Value(c, peek).toInt(), 13);
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(-5)")).isNull());
}

TEST(SchemaFunctions, ConcurrentWorkstationsNeverShareANumber)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    c.exec(QStringLiteral("INSERT INTO tipo_operacao (id, tip_ope_descricao) VALUES (35, 'RECIBO')"));
    const int serie = Value(c, QStringLiteral("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia) "
                                              "VALUES (35, 1, 0) RETURNING id")).toInt();
    std::mutex m;
    QVector<int> taken;
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int w = 0; w < 20; ++w)
        workers.emplace_back([&, w] {
            try {
                TDBConnection own(QStringLiteral("estacao%1").arg(w));
                own.assignConnectionValues(c);
                own.connect();
                while (std::chrono::steady_clock::now() < until) {
                    own.startTransaction();
                    const int n = Value(own, QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1)").arg(serie)).toInt();
                    own.commit();
                    std::lock_guard<std::mutex> g(m);
                    taken << n;
                }
                own.disconnect();
            } catch (...) {
                failed = true;
            }
        });
    for (auto &t : workers)
        t.join();
    ASSERT_FALSE(failed);
    ASSERT_GT(taken.size(), 20);
    std::sort(taken.begin(), taken.end());
    for (int i = 0; i < taken.size(); ++i)
        ASSERT_EQ(taken[i], i + 1) << "número repetido ou saltado";
    EXPECT_EQ(Value(c, QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id = %1").arg(serie)).toInt(),
              taken.size());
}

TEST(SchemaFunctions, NewCompanyGetsItsDefaultSet)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    c.execScript(QStringLiteral(
        "INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (1, 'UNIDADE', 'UN');"
        "INSERT INTO produto (id, id_unidade_medida) VALUES (101, 1), (201, 1), (301, 1);"
        "INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) VALUES (1, 101, 10, 12), (1, 201, NULL, 5);"
        "INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal) VALUES (301, 1, 'PROMOCAO', false);"
        "INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco) VALUES (301, 301, 99);"
        "INSERT INTO tipo_operacao (id, tip_ope_descricao, tip_ope_modelo_documento_fiscal) VALUES (1, 'ROMANEIO', NULL), (29, 'NF-e', '55');"
        "INSERT INTO operacao (id, id_tipo_operacao, ope_descricao) VALUES (1, 1, 'ROMANEIO'), (9, 29, 'NFE');"
        "INSERT INTO operacao_empresa (id_operacao, id_empresa, ope_emp_calcula_icms, ope_emp_sped) VALUES (1, 1, false, false), "
        "  (9, 1, true, true);"));
    const int empresa = Value(c, QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id")).toInt();
    const auto count = [&](const QString &table) {
        return Value(c, QStringLiteral("SELECT count(*) FROM %1 WHERE id_empresa = %2").arg(table).arg(empresa)).toInt();
    };
    EXPECT_EQ(count(QStringLiteral("conta_banco")), 1);
    EXPECT_EQ(count(QStringLiteral("lista")), 1);
    EXPECT_EQ(count(QStringLiteral("local_produto")), 1);
    EXPECT_EQ(count(QStringLiteral("operacao_empresa")), 2);
    EXPECT_EQ(count(QStringLiteral("tipo_operacao_numero")), 2);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT string_agg(lp.id_produto || '=' || lp.lis_pro_preco::numeric(15,2) || '/' || "
                                      "lp.lis_pro_preco_prazo::numeric(15,2) || '/' || lp.lis_pro_reajuste_automatico, ',' ORDER BY "
                                      "lp.id_produto) FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista WHERE l.id_empresa = %1 "
                                      "AND l.lis_principal").arg(empresa)).toString(),
              QStringLiteral("101=10.00/12.00/false,201=0.00/5.00/false"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM tipo_operacao_numero WHERE id_empresa = %1 AND tip_ope_num_serie = 1 "
                                      "AND tip_ope_num_sequencia = 0").arg(empresa)).toInt(), 2);
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT ope_emp_sped FROM operacao_empresa WHERE id_empresa = %1 AND id_operacao = 9")
                             .arg(empresa)).toBool());
}
