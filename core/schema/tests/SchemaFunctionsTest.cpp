// The core database functions: identity, numbering series, text and date helpers, and the new-company trigger.
#include "SchemaTestSupport.h"

#include <QDate>
#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace
{
// The receipt series of company 1, standing at `sequencia`.
int serieRecibo(TDBConnection &c, int sequencia)
{
    // The type goes in first because the series row below refers to it.
    c.exec(QStringLiteral("INSERT INTO tipo_operacao (id, tip_ope_descricao) VALUES (35, 'RECIBO')"));
    // The sequence holds the last number already given, not the next one: a series standing at 10
    // gives 11. The id returned here is what fn_proximo_tipo_operacao_numero takes.
    return Value(c, QStringLiteral(
                        "INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia) "
                        "VALUES (35, 1, %1) RETURNING id")
                        .arg(sequencia))
        .toInt();
}
} // namespace

TEST(SchemaFunctions, TextAndDateHelpers)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // Both fields are plain C strings so that the date and the number tables can share the type;
    // the numbers write their boolean as "true" or "false".
    struct Case
    {
        const char *input;
        const char *expected;
    };
    // Three parts are read as day, month, year, with or without leading zeros, and two parts as
    // month and year on the first day: 3/2021 gives 2021-03-01. A two-digit year can fall in
    // either century, 21 being 2021 and 99 being 1999. Year-first texts, impossible dates such as
    // 32/13/2021 and the empty text give 1999-01-01 instead of an error, so a caller can't tell
    // them from a real result of that day.
    const Case dates[] = {
        {"05/03/2021", "2021-03-05"}, {"5/3/21", "2021-03-05"},     {"3/2021", "2021-03-01"},
        {"2021-03-05", "1999-01-01"}, {"32/13/2021", "1999-01-01"}, {"05/3/2021", "2021-03-05"},
        {"5/03/2021", "2021-03-05"},  {"05/03/21", "2021-03-05"},   {"5/3/2021", "2021-03-05"},
        {"05/3/21", "2021-03-05"},    {"5/03/21", "2021-03-05"},    {"03/2021", "2021-03-01"},
        {"03/21", "2021-03-01"},      {"3/21", "2021-03-01"},       {"05/03/99", "1999-03-05"},
        {"2021/03/05", "1999-01-01"}, {"", "1999-01-01"},
    };
    for (const Case &k : dates)
    {
        SCOPED_TRACE(k.input);
        // The date is turned into text by the server, so the expected values rely on the session
        // writing dates in ISO form.
        EXPECT_EQ(c.exec(QStringLiteral("SELECT fn_strtodate(:x)::text"),
                         {{QStringLiteral("x"), QString::fromLatin1(k.input)}})
                      .rows[0][0]
                      .toString(),
                  QString::fromLatin1(k.expected));
    }
    // A null gives the same fallback date, unlike the two helpers below, which hand a null back.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT fn_strtodate(NULL)::text")).toString(), QStringLiteral("1999-01-01"));

    // Only the point is taken as the decimal mark: 12.5 is a number and 12,5 is not, so a value
    // typed with a comma must be converted before it is tested. A sign and an exponent are
    // accepted, and the empty text counts as not numeric.
    const Case numbers[] = {{"12,5", "false"}, {"12.5", "true"}, {"-3", "true"},
                            {"1e3", "true"},   {"abc", "false"}, {"", "false"}};
    for (const Case &k : numbers)
    {
        SCOPED_TRACE(k.input);
        // The expected text is wrapped in QByteArray to compare its characters; comparing the bare
        // pointer with a literal would compare addresses.
        EXPECT_EQ(
            c.exec(QStringLiteral("SELECT fn_isnumeric(:x)"), {{QStringLiteral("x"), QString::fromLatin1(k.input)}})
                .rows[0][0]
                .toBool(),
            QByteArray(k.expected) == "true");
    }
    // The answer has three states. A condition built on it treats null like false, but so does its
    // negation, so a null value falls out of both.
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_isnumeric(NULL)")).isNull());

    // Letters lose their marks and keep their case, and blanks stay: Ñ becomes N, ÿ becomes y and
    // Ø becomes O.
    EXPECT_EQ(c.exec(QStringLiteral("SELECT fn_remove_acento(:x)"),
                     {{QStringLiteral("x"), QStringLiteral("Ação Ñandú ÿ Øre")}})
                  .rows[0][0]
                  .toString(),
              QStringLiteral("Acao Nandu y Ore"));
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_remove_acento(NULL)")).isNull());
    // Count, lowest and highest are joined into one text, so a single comparison shows that the
    // call without arguments gives 1000 values from 1 to 1000.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) || ':' || min(s) || ':' || max(s) FROM fn_sequencial() s")).toString(),
        QStringLiteral("1000:1:1000"));
    // Bounds in descending order give an empty set, neither an error nor a countdown.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM fn_sequencial(5, 3)")).toInt(), 0);
}

TEST(SchemaFunctions, DropFunctionRemovesEveryOverload)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // PostgreSQL tells overloads apart by their argument types, and dropping one of several needs
    // its exact list. The three cover an empty list, a type name of two words and an array.
    c.execScript(QStringLiteral(
        "CREATE FUNCTION fn_teste() RETURNS int AS 'SELECT 1' LANGUAGE sql;"
        "CREATE FUNCTION fn_teste(a integer, b character varying) RETURNS int AS 'SELECT 2' LANGUAGE sql;"
        "CREATE FUNCTION fn_teste(a timestamp, b numeric[]) RETURNS int AS 'SELECT 3' LANGUAGE sql;"));
    // The returned text carries the number of overloads dropped, so it also shows that none was
    // passed over.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT fn_drop_function('fn_teste')")).toString(),
              QStringLiteral("Dropped 3 functions"));
    // The catalogue is asked as well, since the message alone would not prove that the functions
    // are gone.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'fn_teste'")).toInt(), 0);
}

TEST(SchemaFunctions, ServerSettingsAreReadWithTheOwnersRights)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // Roles belong to the whole server and not to one database, so this one would outlive the
    // test's database if it were not dropped at the end.
    const QString leitor = TestRoleName(QStringLiteral("leitor_teste"));
    // A user of the suite, so a member of its group: without the owner's rights it still cannot see the setting.
    c.execScript(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'leitor'; GRANT %2 TO %1")
                     .arg(leitor, QuoteIdentifier(db.installer->grupoUsuarios())));
    TDBConnection u(QStringLiteral("leitor"));
    // The values of the main connection come first and the user and password are then replaced, so
    // the reader reaches the same database under its own role.
    u.assignConnectionValues(c);
    u.setUsername(leitor);
    u.setPassword(QStringLiteral("leitor"));
    u.connect();
    // PostgreSQL shows data_directory only to superusers and to roles granted the right to read
    // all settings. A value that is not empty therefore means the function ran with more rights
    // than its caller has.
    EXPECT_FALSE(Value(u, QStringLiteral("SELECT setting FROM fn_list_settings() WHERE name = 'data_directory'"))
                     .toString()
                     .isEmpty());
    // Read directly, the same setting is hidden from this role.
    EXPECT_TRUE(
        Value(u, QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'data_directory'")).toString().isEmpty());
    u.disconnect();
    // The checks above are EXPECTs, so a failed comparison still reaches this line. An ASSERT
    // would return early and leave the role on the server.
    DropTestRole(c, leitor);
}

TEST(SchemaFunctions, NumberingSeriesPeekTakeAndMissingRow)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    const int serie = serieRecibo(c, 10);
    // With false as the second argument the function only tells the next number. Without that
    // argument it takes the number.
    const QString peek = QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1, false)").arg(serie);
    const QString take = QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1)").arg(serie);
    // Asked twice on purpose: the second 11 shows that the first look did not move the series.
    EXPECT_EQ(Value(c, peek).toInt(), 11);
    EXPECT_EQ(Value(c, peek).toInt(), 11);
    // The number taken is the one just announced, 11. The next call gives 12, and the look after
    // it announces 13.
    EXPECT_EQ(Value(c, take).toInt(), 11);
    EXPECT_EQ(Value(c, take).toInt(), 12);
    EXPECT_EQ(Value(c, peek).toInt(), 13);
    // An unknown series gives null, not an error. Read with toInt it would become 0, so a caller
    // has to test for null first.
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(-5)")).isNull());
}

TEST(SchemaFunctions, ConcurrentWorkstationsNeverShareANumber)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // The series starts at 0, so the numbers taken must be exactly 1, 2, 3 and so on, which is
    // what the check after sorting relies on.
    const int serie = serieRecibo(c, 0);
    // Guards the list of numbers, which every worker appends to; the failure flag is atomic and
    // needs no lock.
    std::mutex m;
    QVector<int> taken;
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    // One deadline for all workers, fixed before the first starts, so that their work overlaps. It
    // is only read afterwards, so sharing it by reference needs no lock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The index is captured by value, because the loop variable changes while the threads start.
    // The rest is captured by reference and stays valid because every thread is joined before
    // these locals end.
    for (int w = 0; w < 20; ++w)
        workers.emplace_back([&, w] {
            // An exception that leaves a thread's function ends the whole program, so it is caught
            // here and turned into a flag the main thread can check.
            try
            {
                // Each worker has a connection of its own, under a different name, as separate
                // workstations would. On one shared connection the calls would not compete as
                // separate sessions.
                TDBConnection own(QStringLiteral("estacao%1").arg(w));
                own.assignConnectionValues(c);
                own.connect();
                while (std::chrono::steady_clock::now() < until)
                {
                    // Taking the number and committing form one short transaction per turn, so the
                    // workers meet on the same series row again and again.
                    own.startTransaction();
                    const int n =
                        Value(own, QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(%1)").arg(serie)).toInt();
                    // The commit comes before the list is touched: only numbers really given are
                    // recorded, and no worker waits for the mutex with its transaction open.
                    own.commit();
                    std::lock_guard<std::mutex> g(m);
                    taken << n;
                }
                own.disconnect();
            }
            catch (...)
            {
                failed = true;
            }
        });
    // Joining comes before the flag and the list are read, so from here on no lock is needed.
    for (auto &t : workers)
        t.join();
    ASSERT_FALSE(failed);
    // More than 20 numbers from 20 workers means that at least one came back for another, so the
    // series was used beyond one call each.
    ASSERT_GT(taken.size(), 20);
    // The list is in the order in which the workers got the mutex, which need not be the order of
    // the numbers.
    std::sort(taken.begin(), taken.end());
    // After sorting, position i must hold i + 1. A repeated number such as 1, 2, 2 fails at the
    // third place, and a gap such as 1, 3 at the second.
    for (int i = 0; i < taken.size(); ++i)
        ASSERT_EQ(taken[i], i + 1) << "número repetido ou saltado";
    // The stored sequence equals the count of recorded numbers, so none was used up without
    // reaching a worker.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id = %1").arg(serie))
            .toInt(),
        taken.size());
}

TEST(SchemaFunctions, NewCompanyGetsItsDefaultSet)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // Company 1 is the model here. Product 101 has both prices, 201 has a null cash price, and 301
    // is priced at 99 only in a list that is not the principal one. Two operations of different
    // types, with different settings, show what the new company receives for each.
    c.execScript(QStringLiteral(
        "INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (1, 'UNIDADE', 'UN');"
        "INSERT INTO genero_produto (id, gen_descricao) VALUES (0, 'Serviço');"
        "INSERT INTO tipo_produto (id, tip_descricao) VALUES (0, 'Mercadoria para Revenda');"
        "INSERT INTO produto (id, id_unidade_medida) VALUES (101, 1), (201, 1), (301, 1);"
        // The product trigger gave each product its zero row in the principal list.
        "UPDATE lista_produto SET lis_pro_preco = 10, lis_pro_preco_prazo = 12 WHERE id_lista = 1 AND id_produto = 101;"
        "UPDATE lista_produto SET lis_pro_preco = NULL, lis_pro_preco_prazo = 5 WHERE id_lista = 1 AND id_produto = "
        "201;"
        "INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal) VALUES (301, 1, 'PROMOCAO', false);"
        "INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco) VALUES (301, 301, 99);"
        "INSERT INTO tipo_operacao (id, tip_ope_descricao, tip_ope_modelo_documento_fiscal) VALUES (1, 'ROMANEIO', "
        "NULL), (29, 'NF-e', '55');"
        "INSERT INTO operacao (id, id_tipo_operacao, ope_descricao) VALUES (1, 1, 'ROMANEIO'), (9, 29, 'NFE');"
        "INSERT INTO operacao_empresa (id_operacao, id_empresa, ope_emp_calcula_icms, ope_emp_sped) VALUES (1, 1, "
        "false, false), "
        "  (9, 1, true, true);"));
    // This insert is the act under test: no other statement creates the rows counted below, so
    // they come from the trigger. The returned id limits each count to the new company.
    const int empresa =
        Value(c, QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id")).toInt();
    // The table name is spliced into the statement because a name can't be bound as a value; the
    // callers pass only literals.
    const auto count = [&](const QString &table) {
        return Value(c, QStringLiteral("SELECT count(*) FROM %1 WHERE id_empresa = %2").arg(table).arg(empresa))
            .toInt();
    };
    EXPECT_EQ(count(QStringLiteral("conta_banco")), 1);
    // One list, although company 1 has two by now: the extra PROMOCAO list is not carried over.
    EXPECT_EQ(count(QStringLiteral("lista")), 1);
    EXPECT_EQ(count(QStringLiteral("local_produto")), 1);
    EXPECT_EQ(count(QStringLiteral("operacao_empresa")), 2);
    // Two operations of two different types give two numbering series.
    EXPECT_EQ(count(QStringLiteral("tipo_operacao_numero")), 2);
    // Product 201 shows that a null price arrives as 0.00 while its term price 5.00 is kept, and
    // 301 that the 99 of the other list is ignored. Joining a null with || gives null and
    // string_agg skips it, so a price left null would show as a missing product. The ORDER BY
    // inside the aggregate keeps the text stable.
    EXPECT_EQ(
        Value(c, QStringLiteral(
                     "SELECT string_agg(lp.id_produto || '=' || lp.lis_pro_preco::numeric(15,2) || '/' || "
                     "lp.lis_pro_preco_prazo::numeric(15,2) || '/' || lp.lis_pro_reajuste_automatico, ',' ORDER BY "
                     "lp.id_produto) FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista WHERE l.id_empresa = %1 "
                     "AND l.lis_principal")
                     .arg(empresa))
            .toString(),
        QStringLiteral("101=10.00/12.00/false,201=0.00/5.00/false,301=0.00/0.00/false"));
    // The new series stand at 0, so their first number will be 1, whatever company 1 has already
    // used.
    EXPECT_EQ(Value(c, QStringLiteral(
                           "SELECT count(*) FROM tipo_operacao_numero WHERE id_empresa = %1 AND tip_ope_num_serie = 1 "
                           "AND tip_ope_num_sequencia = 0")
                           .arg(empresa))
                  .toInt(),
              2);
    // Operation 9 had this flag set in company 1 and operation 1 had not, so a true here is the
    // value carried over for that operation.
    EXPECT_TRUE(
        Value(c, QStringLiteral("SELECT ope_emp_sped FROM operacao_empresa WHERE id_empresa = %1 AND id_operacao = 9")
                     .arg(empresa))
            .toBool());
}

TEST(SchemaFunctions, PersonSearchListsActiveAddressesWithTheirPhones)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // The keys are enforced in this script, so every parent goes in before its children. Person
    // 201 is blocked, 301 has only an inactive address and 101 has two active ones. Phone 1 has a
    // null area code and phone 3 an empty one, to show that both are left out of the joined
    // number.
    c.execScript(QStringLiteral(
        "INSERT INTO tabela (id, tab_nome) VALUES (2, 'TIPO ENDERECO'), (8, 'DEPARTAMENTO'), (9, 'TIPO TELEFONE');"
        "INSERT INTO tabela_item (id, id_tabela, tab_ite_nome) VALUES (2001, 2, 'PRINCIPAL'), (8001, 8, 'FINANCEIRO'), "
        "  (9001, 9, 'COMERCIAL'), (9003, 9, 'CELULAR');"
        "INSERT INTO pessoa (id, pes_nome, pes_fantasia, pes_bloqueado) VALUES (101, 'SILVA, JOÃO', 'LOJA', false), "
        "  (201, 'MARIA JOAO', NULL, true), (301, 'ANTONIO JOAO', NULL, false), (501, 'JOAO PEDRO', NULL, false);"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo) VALUES "
        "  (101, 101, 2001, 'RUA A', true), (102, 101, 2001, 'RUA B', true), (201, 201, 2001, 'RUA C', true), "
        "  (301, 301, 2001, 'RUA D', false), (501, 501, 2001, 'RUA E', true);"
        "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone) "
        "VALUES "
        "  (1, 101, 9003, NULL, '99999-0001'), (2, 101, 9001, '11', '5555-1234'), (3, 101, 9003, '', '99999-0002');"
        "INSERT INTO pessoa_email (id, id_pessoa_endereco, id_ti_departamento, pes_ema_email) VALUES (1, 101, 8001, "
        "'a@b.c');"));
    // Key and text are bound as values. The third argument, true, leaves blocked persons out.
    const auto search = [&c](const QString &key, const QString &text) {
        return c.exec(QStringLiteral("SELECT pes_codigo, codigo, id_pessoa_endereco, fone_residencial, fone_celular01, "
                                     "fone_celular02, telefone, pes_email FROM fn_pessoa_endereco(:k, :t, true)"),
                      {{QStringLiteral("k"), key}, {QStringLiteral("t"), text}});
    };
    // Names starting with the text first; blocked persons and persons without an active address left out.
    const TDBResult r = search(QStringLiteral("pes_nome"), QStringLiteral("joão"));
    // Three rows for two persons: one for 501 and one for each address of 101. The text was typed
    // as "joão" and still finds JOAO PEDRO, so neither case nor accents count. An ASSERT, since
    // the rows are read by position below.
    ASSERT_EQ(r.rows.size(), 3);
    // 501 comes before 101 although its id is higher, because JOAO PEDRO starts with the text and
    // SILVA, JOÃO only contains it.
    EXPECT_EQ(r.rows[0][0].toInt(), 501);
    EXPECT_EQ(r.rows[1][0].toInt(), 101);
    // The second column holds the person's id on the first of that person's rows only, while the
    // first column repeats it on each.
    EXPECT_EQ(r.rows[1][1].toInt(), 101);
    EXPECT_EQ(r.rows[2][0].toInt(), 101);
    EXPECT_TRUE(r.rows[2][1].isNull()); // second row of the same person
    // The area code is put before the number with a blank. The commercial phone is the one that
    // lands in this column.
    EXPECT_EQ(r.rows[1][3].toString(), QStringLiteral("11 5555-1234"));
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("99999-0001"));
    EXPECT_EQ(r.rows[1][5].toString(), QStringLiteral("99999-0002"));
    // The joined list puts the commercial phone before the mobile ones, although a mobile has the
    // lowest id.
    EXPECT_EQ(r.rows[1][6].toString(), QStringLiteral("11 5555-1234, 99999-0001, 99999-0002"));
    EXPECT_EQ(r.rows[1][7].toString(), QStringLiteral("a@b.c"));
    EXPECT_EQ(r.rows[2][6].toString(), QString());
    // The id is part of the searched name.
    EXPECT_EQ(search(QStringLiteral("PES_NOME"), QStringLiteral("50")).rows.size(), 1);
    // An empty text finds nobody; it does not list everyone.
    EXPECT_EQ(search(QStringLiteral("pes_nome"), QString()).rows.size(), 0);
    EXPECT_EQ(search(QStringLiteral("pes_ie"), QStringLiteral("1")).rows.size(), 0);
    // The phone belongs to address 101 alone, yet both addresses of that person are listed: the
    // search picks the person, not the address.
    EXPECT_EQ(search(QStringLiteral("telefone"), QStringLiteral("5555")).rows.size(), 2);
    EXPECT_EQ(search(QStringLiteral("pes_codigo"), QStringLiteral("501")).rows.size(), 1);
    // The code is searched as a number, so a text that can't be converted raises a database error
    // instead of giving no rows. A caller has to check the input or catch it.
    EXPECT_THROW(search(QStringLiteral("pes_codigo"), QStringLiteral("abc")), EDatabaseError);
}

TEST(SchemaFunctions, CreditCurrentAccountOfAPerson)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // Rows of the other registers, their keys left unchecked: the function's arithmetic is what is tested.
    c.execScript(
        QStringLiteral("SET session_replication_role = replica;"
                       "INSERT INTO pessoa (id, pes_nome, bd) VALUES (101, 'CLIENTE', 1), (201, 'OUTRO', 1);"
                       "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, bd) VALUES (101, 101, 2001, "
                       "1), (201, 201, 2001, 1);"
                       "INSERT INTO produto (id, id_unidade_medida, pro_descricao, bd) VALUES (1, 1, 'RACAO', 1), (2, "
                       "1, 'COLEIRA', 1);"
                       "INSERT INTO pessoa_credito (id, id_pessoa, pes_cre_data, pes_cre_tipo, pes_cre_valor, "
                       "pes_cre_cancelado_data, bd) VALUES "
                       "  (1, 101, '05/01/2021', 'C', 100, NULL, 1), (2, 101, '06/01/2021', 'D', 30, NULL, 1), "
                       "  (3, 101, '06/01/2021', 'C', 500, '07/01/2021', 1), (4, 201, '06/01/2021', 'C', 900, NULL, 1);"
                       "INSERT INTO receber (id, id_empresa, id_regra_contabil, id_pessoa, id_documento_parcela, "
                       "id_tipo_pagamento, rec_emissao, "
                       "  rec_valor, bd) VALUES (1, 1, 101, 101, 7, 2, '07/01/2021', 50, 1), (2, 1, 101, 101, 8, 2, "
                       "'01/02/2021', 25, 1);"
                       "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa, ext_emissao, bd) VALUES "
                       "  (1, 1, 1, 1, '08/01/2021', 1), (2, 1, 1, 1, '02/02/2021', 1);"
                       "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
                       "rec_apl_valor_capital_pago, rec_apl_valor_desconto_cap, "
                       "  rec_apl_data_quitacao, bd) VALUES (1, 1, 101, 1, 20, 0, '08/01/2021', 1), (2, 2, 101, 2, 8, "
                       "2, '02/02/2021', 1);"
                       "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, doc_serie, "
                       "doc_emissao_data_hora, "
                       "  doc_cancelado, bd) VALUES (1, 1, 1, 101, 1, 1, '01/02/2021 10:00', false, 1), "
                       "  (2, 1, 1, 101, 2, 1, '01/02/2021 11:00', true, 1);"
                       "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                       "doc_pro_quantidade, doc_pro_valor_total, bd) "
                       "  VALUES (1, 1, 1, 1, 2, 20, 1), (2, 1, 2, 1, 1, 5, 1), (3, 2, 1, 1, 9, 99, 1);"
                       "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                       "doc_par_valor, bd) VALUES "
                       "  (8, 1, 11001, 2, 25, 1), (9, 2, 11001, 1, 99, 1);"
                       "SET session_replication_role = origin;"));
    // The period runs from 1 to 3 February. The opening 40 is 100 - 30 of credits less 50 - 20
    // still open. The sale of 20 + 5 shows its debit of 25 once, on the first product, and its
    // balance on the last: 40 - 25 = 15. The payment of 8 with a discount of 2 counts as a credit
    // of 10, which gives 25. The cancelled document adds nothing. The script's dates are read day
    // first: '01/02/2021' appears as 2021-02-01.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT emissao::date::text, descricao, quantidade, total_produto, tipodebito, debito, "
                              "tipocredito, credito, saldo FROM fn_consulta_movimento_pessoa_credito(101, :a, :b)"),
               {{QStringLiteral("a"), QDate(2021, 2, 1)}, {QStringLiteral("b"), QDate(2021, 2, 3)}});
    QStringList rows;
    for (const auto &row : r.rows)
    {
        QStringList cells;
        // A null becomes a dash, so it can't be mistaken for a zero or an empty text in the
        // comparison.
        for (const QVariant &v : row)
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        rows << cells.join(QLatin1Char('|'));
    }
    // Opening: credits 100 - 30 (the cancelled one left out) less 30 still open of the January receivable.
    EXPECT_EQ(rows, QStringList({QStringLiteral("2021-01-31|SALDO ANTERIOR|-|-|-|-|-|-|40"),
                                 QStringLiteral("2021-02-01|RACAO|2|20|P|25|-|-|-"),
                                 QStringLiteral("2021-02-01|COLEIRA|1|5|-|-|-|-|15"),
                                 QStringLiteral("2021-02-02|-|-|-|-|-|Q|10|25")}))
        << rows.join(QLatin1Char('\n')).toStdString();
    // An unknown person gets no rows at all, not even the opening balance.
    EXPECT_TRUE(
        c.exec(QStringLiteral("SELECT * FROM fn_consulta_movimento_pessoa_credito(999, '01/01/2021', '02/01/2021')"))
            .isEmpty());
}

TEST(SchemaFunctions, PersonSearchCases)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // The number 57 stands in the id of CARLOS and in three names, so a search for it meets ids,
    // names, a blocked person and an inactive address at once. The phones of address 570 go in
    // with a mobile first, to show that the listed order does not follow the ids.
    c.execScript(QStringLiteral(
        "INSERT INTO tabela (id, tab_nome) VALUES (2, 'TIPO ENDERECO'), (9, 'TIPO TELEFONE');"
        "INSERT INTO tabela_item (id, id_tabela, tab_ite_nome) VALUES (2001, 2, 'PRINCIPAL'), (9001, 9, 'COMERCIAL'), "
        "  (9003, 9, 'CELULAR');"
        "INSERT INTO pessoa (id, pes_nome, pes_bloqueado) VALUES (57, 'CARLOS', false), (5701, 'ANA 57', false), "
        "  (60, 'BIA 57', true), (61, 'CAIO 57', false), (62, 'DORA', false);"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_ativo) VALUES (570, 57, 2001, true), "
        "  (571, 5701, 2001, true), (600, 60, 2001, true), (610, 61, 2001, false), (620, 62, 2001, true);"
        "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone) "
        "VALUES (1, 570, 9003, NULL, '99999-1111'), (2, 570, 9001, '11', '3333-4444'), (3, 570, 9003, '', "
        "'99999-2222');"));
    // The ids are joined in the order the function returns them, so each comparison checks the
    // order as well as the choice. For "a", 5701 leads because ANA 57 starts with it; 57 and 62
    // only contain it.
    const auto codigos = [&c](const QString &chave, const QString &texto) {
        QStringList ids;
        // The loop runs over a data member of the returned result, which keeps that temporary
        // result alive until the loop ends.
        for (const auto &l : c.exec(QStringLiteral("SELECT pes_codigo FROM fn_pessoa_endereco(:k, :t, true)"),
                                    {{QStringLiteral("k"), chave}, {QStringLiteral("t"), texto}})
                                 .rows)
            ids << l[0].toString();
        return ids.join(QLatin1Char(','));
    };
    // "57" is found in person 57's id and in the names; blocked 60 and 61 without an active address never appear.
    EXPECT_EQ(codigos(QStringLiteral("PES_NOME"), QStringLiteral("57")), QStringLiteral("5701,57"));
    // Names starting with the text come first, the others after them.
    EXPECT_EQ(codigos(QStringLiteral("PES_NOME"), QStringLiteral("a")), QStringLiteral("5701,57,62"));
    // Without the blocked flag the blocked person is listed too.
    EXPECT_EQ(c.exec(QStringLiteral("SELECT count(*) FROM fn_pessoa_endereco('PES_NOME', 'BIA')")).rows[0][0].toInt(),
              1);
    const TDBResult fones = c.exec(QStringLiteral("SELECT fone_residencial, telefone FROM "
                                                  "fn_pessoa_endereco('PES_CODIGO', '57', true)"));
    // The code is compared whole: 5701 also begins with 57 and has an active address, yet only
    // person 57 is returned.
    ASSERT_EQ(fones.rows.size(), 1);
    EXPECT_EQ(fones.rows[0][0].toString(), QStringLiteral("11 3333-4444"));
    EXPECT_EQ(fones.rows[0][1].toString(), QStringLiteral("11 3333-4444, 99999-1111, 99999-2222"));
    // A typed value is data, never SQL.
    const QString ataque = QStringLiteral("'; drop table pessoa; --");
    // Each key searches a different column, so the text has to go through each of them as a plain
    // value.
    for (const char *chave : {"PES_NOME", "PES_FANTASIA", "PES_CPF", "PES_END_ENDERECO", "TELEFONE"})
    {
        SCOPED_TRACE(chave);
        // An empty answer means that nobody matched and that the statement still ran: a quote
        // breaking it would raise an error instead.
        EXPECT_EQ(codigos(QString::fromLatin1(chave), ataque), QString());
    }
    // All five persons of the script are still there, blocked and inactive ones included.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pessoa")).toInt(), 5);
}

TEST(SchemaFunctions, CreditAccountWithoutMovementAndACashSale)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // The replica role stops ordinary triggers and foreign key checks on this session, so rows can
    // go in without all their parents. Setting it back to origin at the end matters, or later
    // statements on the connection would run without them too. Person 102 has no movement at all.
    // Person 101 has one sale of 30, with its receivable settled in full on the same day.
    c.execScript(QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO pessoa (id, pes_nome, bd) VALUES (101, 'CLIENTE', 1), (102, 'PARADO', 1);"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, bd) VALUES (101, 101, 2001, 1);"
        "INSERT INTO produto (id, id_unidade_medida, pro_descricao, bd) VALUES (1, 1, 'RACAO', 1);"
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
        "doc_emissao_data_hora, doc_cancelado, bd) VALUES (1, 1, 1, 101, 1, '01/02/2021 10:00', false, "
        "1);"
        "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
        "doc_pro_quantidade, doc_pro_valor_total, bd) VALUES (1, 1, 1, 1, 1, 30, 1);"
        "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
        "doc_par_valor, bd) VALUES (7, 1, 11001, 1, 30, 1);"
        "INSERT INTO receber (id, id_empresa, id_regra_contabil, id_pessoa, id_documento_parcela, "
        "id_tipo_pagamento, rec_emissao, rec_valor, bd) VALUES (1, 1, 101, 101, 7, 1, '01/02/2021', 30, "
        "1);"
        "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa, ext_emissao, bd) VALUES "
        "(1, 1, 1, 1, '01/02/2021', 1);"
        "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
        "rec_apl_valor_capital_pago, rec_apl_data_quitacao, bd) VALUES (1, 1, 101, 1, 30, "
        "'01/02/2021', 1);"
        "SET session_replication_role = origin;"));
    // The period is fixed at 1 to 3 February and only the person varies. The rows are joined into
    // one text, so their number and order are compared too.
    const auto linhas = [&c](int pessoa) {
        QStringList rows;
        for (const auto &row : c.exec(QStringLiteral("SELECT descricao, tipodebito, debito, tipocredito, credito, "
                                                     "saldo FROM fn_consulta_movimento_pessoa_credito(:p, "
                                                     "'01/02/2021', '03/02/2021')"),
                                      {{QStringLiteral("p"), pessoa}})
                                   .rows)
        {
            QStringList cells;
            for (const QVariant &v : row)
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    };
    // A person who exists but has no movement still gets the opening row, with 0 and not null as
    // the balance.
    EXPECT_EQ(linhas(102), QStringLiteral("SALDO ANTERIOR|-|-|-|-|0"));
    // A sale paid at once shows debit and credit side by side on the product's own row, both
    // marked $, and the balance stays 0 - 30 + 30 = 0. The settlement gets no row of its own,
    // unlike the later payment in the test of the current account, so the 30 is not counted twice.
    EXPECT_EQ(linhas(101), QStringLiteral("SALDO ANTERIOR|-|-|-|-|0\nRACAO|$|30|$|30|0"));
}
