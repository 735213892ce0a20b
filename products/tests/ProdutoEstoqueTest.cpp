// Stock documents of transformation and production, their reversal, the transformed cost, the production lists
// with recipes, the recipes and the production commission.
#include "products/uProdutoEstoque.h"

#include "products/tests/TesteProdutos.h"
#include "testing/TestDatabase.h"

#include <chrono>
#include <thread>

// ---- transformation cost (no database) ---------------------------------------------------------------------------

TEST(CalculaCustoTest, CostConsumedPerUnitMade)
{
    // Costs are given as text because 0.0001 has no exact binary form; a double literal could
    // carry an error into the cases that hang on a half.
    auto v = [](const char *t) { return Currency::fromText(t); };
    // `final` is special to C++ only in certain positions, so it can serve as a plain member name
    // here.
    const struct
    {
        const char *caso;
        // Each source is {unit cost, stock held, quantity consumed}. The average cost takes (cost
        // × stock + cost) / (stock + consumed) per source, adds these up and divides by Q; the
        // final cost takes Σ cost × consumed / Q and ignores the stock.
        QVector<TOrigemTransformacao> origens;
        // Quantity made, the divisor of both costs. With 0 the expected result is 0 for both, so
        // the division has to be avoided rather than attempted.
        double Q;
        const char *final, *medio;
    } casos[] = {
        // (10 × 2 + 4 × 2) / 4 = 7; the average keeps its published rule: ((10 × 5 + 10) / 7 + 4 / 2) / 4.
        {"two sources, one without stock", {{10, 5, 2}, {4, 0, 2}}, 4, "7", "2.6429"},
        {"every cost 0", {{0, 5, 2}, {0, 0, 1}}, 3, "0", "0"},
        {"nothing made", {{10, 5, 2}}, 0, "0", "0"},
        {"one source, a fifth decimal rounded", {{1, 0, 1}}, 3, "0.3333", "0.3333"},
        // 0.0001 / 3 + 0.0001 / 6 is exactly 0.00005: the half rounds away from zero, whatever the thirds.
        {"quotients meeting at a half", {{v("0.0001"), 0, 3}, {v("0.0001"), 0, 6}}, 1, "0.0009", "0.0001"},
        // Eight stocks whose sums have no common factor: the exact sum outgrows 128 bits. Expected values worked
        // out with exact fractions: Σ c × q / Q = 409.63406..., M / Q = 83.280766...
        {"denominators beyond 128 bits",
         {{v("7.3333"), 1234.5677, 2.0001},
          {v("19.9999"), 2345.6781, 1.0003},
          {v("0.4567"), 3456.7893, 7.0007},
          {v("123.4567"), 4567.8901, 3.0011},
          {v("5.5555"), 5678.9013, 0.0013},
          {v("88.8888"), 6789.0127, 9.0017},
          {v("1.2345"), 7890.1239, 4.0019},
          {v("3.1415"), 8901.2347, 5.0023}},
         3.0007,
         "409.6341",
         "83.2808"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        const TCustoTransformacao r = Calcula_Custo(c.origens, c.Q);
        // Both sides are Currency, so the comparison is exact to the fourth decimal. In the half
        // case the final cost is (0.0001 × 3 + 0.0001 × 6) / 1 = 0.0009, while the average sits on
        // the rounding edge.
        EXPECT_EQ(r.Custo_Final, v(c.final)) << r.Custo_Final.toText(4);
        EXPECT_EQ(r.Custo_Medio, v(c.medio)) << r.Custo_Medio.toText(4);
    }
}

// The product must be rounded only when it reaches four decimals. Cutting it instead would turn
// 0.50005 into 0.5000 and 0.00005001 into 0, one ten-thousandth short in both cases.
TEST(CalculaCustoTest, LineValueRoundsOnceAtItsFourDecimals)
{
    const struct
    {
        double quantidade;
        const char *unitario, *valor;
    } casos[] = {
        {0.5, "1.0001", "0.5001"},                     // 0.50005: the half goes up
        {3, "0.3333", "0.9999"},                       // exact
        {1.5, "12345678901.2345", "18518518351.8518"}, // 18518518351.85175
        {0.0003, "0.1667", "0.0001"},                  // 0.00005001
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.unitario);
        // The quantity is a double and the unit value a Currency. In the large case the exact
        // product ends on a half at the fifth decimal, so a small binary error in the
        // multiplication would show in the last digit.
        EXPECT_EQ(ValorLinhaEstoque(c.quantidade, Currency::fromText(c.unitario)), Currency::fromText(c.valor));
    }
}

// ---- production lists (no database) ------------------------------------------------------------------------------

namespace
{
// Builds a product in memory only, so the ids need not exist anywhere. Batch 0 stands for "derive
// it": item(9) gets batch 90, and two calls with the same id give the same product and batch. The
// price matters only where a raw material's line value is checked.
TProdutoLocal item(int id, int lote = 0, Currency preco = {})
{
    TProdutoLocal p;
    p.id = id;
    p.codigo = QString::number(id);
    p.idLote = lote ? lote : id * 10;
    p.idLocal = 1;
    p.preco = preco;
    return p;
}
// Adds up the quantity over the raw-material lines of one product and gives 0 when it has none.
// Because it sums, it cannot tell one line of 4 from lines of 3 and 1; a test that cares must
// check the size of materias() as well.
double consumo(const TListaProducao &l, int id)
{
    double q = 0;
    for (const TItemProducao &m : l.materias())
        if (m.produto.id == id)
            q += m.quantidade;
    return q;
}
} // namespace

TEST(ListaProducaoTest, SimpleModeReplacesTheRawMaterialOfAFinishedProduct)
{
    TListaProducao l;
    l.AdicionaSimples(item(1), 10, 2, item(2), 0.5);
    EXPECT_DOUBLE_EQ(consumo(l, 2), 5);
    l.AdicionaSimples(item(1), 10, 2, item(2), 0.3);
    EXPECT_DOUBLE_EQ(consumo(l, 2), 3);
    ASSERT_EQ(l.acabados().size(), 1);
    EXPECT_DOUBLE_EQ(l.acabados()[0].quantidade, 10);
}

// Unlike simple mode, a repeated product accumulates here. Making 4 consumes 4 × 0.25 = 1; making
// 2 more brings the total to 6 and the consumption to 6 × 0.25 = 1.5.
TEST(ListaProducaoTest, RecipeModeMultipliesTheListedTotal)
{
    TListaProducao l;
    const QVector<TListaProducao::TLinhaReceita> receita{{item(5), 0.25}};
    l.AdicionaReceita(item(4), 4, 1, receita);
    EXPECT_DOUBLE_EQ(consumo(l, 5), 1);
    l.AdicionaReceita(item(4), 2, 1, receita);
    EXPECT_DOUBLE_EQ(l.Produzido(4), 6);
    EXPECT_DOUBLE_EQ(consumo(l, 5), 1.5);
}

// The list has to remember which finished product caused which part of a shared consumption: 2 ×
// 1.5 = 3 and 4 × 0.25 = 1 merge into one line of 4, and removing the first must leave 1.
TEST(ListaProducaoTest, ASharedRawMaterialConsumesEachShareAndLosesOnlyTheRemovedOne)
{
    TListaProducao l;
    l.AdicionaSimples(item(1), 2, 1, item(9), 1.5);  // 3
    l.AdicionaSimples(item(2), 4, 1, item(9), 0.25); // 1
    ASSERT_EQ(l.materias().size(), 1) << "one line per raw material";
    EXPECT_DOUBLE_EQ(consumo(l, 9), 4);
    // The argument is the finished product's id, not its position. Taken as a zero-based index, 1
    // would remove product 2 and leave a consumption of 3.
    l.RemoveAcabado(1);
    EXPECT_DOUBLE_EQ(consumo(l, 9), 1);
    ASSERT_EQ(l.acabados().size(), 1);
    EXPECT_EQ(l.acabados()[0].produto.id, 2);
}

TEST(ListaProducaoTest, DocumentLinesCarryTheirValues)
{
    TListaProducao l;
    l.AdicionaSimples(item(1), 3, Currency::fromText("2.5"), item(9, 0, 4), 2);
    const TDocumentoEstoque d = l.Documento(7, 8);
    EXPECT_EQ(d.tipoOperacao, TIPO_OPERACAO_PRODUCAO);
    ASSERT_EQ(d.linhas.size(), 2);
    EXPECT_EQ(d.linhas[0].tipo, QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(d.linhas[0].quantidade, 6);
    EXPECT_EQ(d.linhas[0].valorTotal, Currency(24));
    EXPECT_EQ(d.linhas[1].tipo, QStringLiteral("E"));
    EXPECT_EQ(d.linhas[1].valorTotal, Currency::fromText("7.5"));
    // This must be an ASSERT: it leaves the test before the next line dereferences the optional,
    // which is undefined behaviour when it is empty.
    ASSERT_TRUE(d.linhas[1].valorUnitarioBruto.has_value());
    EXPECT_EQ(*d.linhas[1].valorUnitarioBruto, Currency::fromText("2.5"));
    EXPECT_FALSE(d.linhas[1].desconto.has_value());
}

// ---- documents on the database -----------------------------------------------------------------------------------

class ProdutoEstoqueTest : public TTesteProdutos
{
protected:
    // Runs before every test of this fixture. GoogleTest builds a new fixture object for each one,
    // so `endereco` is filled again every time.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        endereco = funcionario(QStringLiteral("JOSE"));
    }
    // Place 0 means the default place. A failed lookup is recorded with EXPECT, because ASSERT
    // cannot be used in a function that returns a value, and value_or then supplies an empty
    // product so that the test can go on to report.
    TProdutoLocal local(int id, int idLocal = 0)
    {
        auto p = LocalizaProdutoLocalPorId(id, idLocal ? idLocal : localPadrao(), 1);
        EXPECT_TRUE(p.has_value());
        return p.value_or(TProdutoLocal{});
    }
    // Identifier returned by funcionario for JOSE, used as idPessoaEndereco in the documents and
    // as the employee whose commission is computed.
    int endereco = 0;
};

TEST_F(ProdutoEstoqueTest, TransformationWritesOneDocumentAndItsReversalAddsOppositeMovements)
{
    const int a = novoProduto(QStringLiteral("1")), b = novoProduto(QStringLiteral("2")),
              alvo = novoProduto(QStringLiteral("3"));
    // Only `a` receives stock. `b` starts at 0, goes to -2 when consumed and must come back to 0,
    // so a document may take a balance below zero.
    movimenta(a, 5);
    TDocumentoEstoque d;
    d.idLocal = localPadrao();
    d.idPessoaEndereco = endereco;
    // Two "S" lines of 2 units at 10, total 20. Currency() in the last two fields is a zero that
    // is present, whereas the std::nullopt of the made product's line means that there is no
    // value.
    for (int id : {a, b})
        d.linhas.append({id, lote(id), localPadrao(), QStringLiteral("S"), 2, 10, 20, Currency(), Currency()});
    // The same figures as the first cost case, so the final cost must be 28 / 4 = 7.
    const TCustoTransformacao custo = Calcula_Custo({{10, 5, 2}, {4, 0, 2}}, 4);
    d.linhas.append(
        {alvo, lote(alvo), localPadrao(), QStringLiteral("E"), 4, custo.Custo_Final, 0, std::nullopt, std::nullopt});
    // Asks the save to store the new costs in the made product's record too. The other documents
    // here leave this unset; the check on pro_custo_final below depends on it.
    d.atualizaCusto = TDocumentoEstoque::TCusto{alvo, custo.Custo_Final, custo.Custo_Medio};
    const int doc = GravaDocumentoEstoque(d);

    // tipoOperacao was never set on `d`, so its default has to be the transformation kind, stored
    // as 37.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento d JOIN operacao o ON o.id = d.id_operacao WHERE "
                                   "o.id_tipo_operacao = 37 AND d.id = %1")
                        .arg(doc)),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_documento = %1").arg(doc)), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1")
                        .arg(doc)),
              3);
    // 5 received less 2 consumed. The made product goes from 0 to 4.
    EXPECT_DOUBLE_EQ(saldo(a), 3);
    EXPECT_DOUBLE_EQ(saldo(alvo), 4);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT pro_custo_final FROM produto WHERE id = %1").arg(alvo)).toDouble(),
                     7);
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT doc_pro_custo_unitario FROM documento_produto WHERE id_documento = %1 AND "
                             "id_produto = %2")
                  .arg(doc)
                  .arg(alvo))
            .toDouble(),
        7);

    // A blank reason is refused with a message, not an exception, and leaves the document open:
    // the next call, with a real reason, still succeeds. An empty string is the success result.
    EXPECT_EQ(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral(" "), 1),
              QStringLiteral("Motivo é obrigatório"));
    EXPECT_EQ(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("ERRO"), 1), QString());
    EXPECT_DOUBLE_EQ(saldo(a), 5);
    EXPECT_DOUBLE_EQ(saldo(b), 0);
    EXPECT_DOUBLE_EQ(saldo(alvo), 0);
    // The reversal keeps the history instead of deleting it. Three movements, as many as the
    // document's lines, must end up marked as cancelled.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_cancelado")
                        .arg(doc)),
              3);
    // The date is compared inside the database, so the clock and time zone of the machine running
    // the test play no part.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado_data = CURRENT_DATE FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("true"));
    // The message names the kind of document, and the stock must stay put: applying the reversal
    // twice would bring `a` to 5 + 2 = 7.
    EXPECT_EQ(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("DE NOVO"), 1),
              QStringLiteral("Transformação já cancelado."));
    EXPECT_DOUBLE_EQ(saldo(a), 5) << "a second reversal adds nothing";
}

// Checks that the "already cancelled" test and the writes of a reversal act as one step across
// sessions. If both reversals passed the check, the source would end at 7 instead of 5 and the
// made product at -2 instead of 0.
TEST_F(ProdutoEstoqueTest, TwoWorkstationsReversingOneTransformationMoveTheStockOnce)
{
    const int a = novoProduto(QStringLiteral("1")), alvo = novoProduto(QStringLiteral("2"));
    movimenta(a, 5);
    TDocumentoEstoque d;
    d.idLocal = localPadrao();
    d.idPessoaEndereco = endereco;
    d.linhas.append({a, lote(a), localPadrao(), QStringLiteral("S"), 2, 1, 2, Currency(), Currency()});
    d.linhas.append({alvo, lote(alvo), localPadrao(), QStringLiteral("E"), 2, 1, 0, std::nullopt, std::nullopt});
    const int doc = GravaDocumentoEstoque(d);
    ASSERT_DOUBLE_EQ(saldo(a), 3);

    // A third session holds the movement table, so that the first reversal stops after its check, with the
    // document written and not committed, while the second workstation begins its own.
    const auto estacao1 = TestConnection(QStringLiteral("estacao1")),
               estacao2 = TestConnection(QStringLiteral("estacao2")), trava = TestConnection(QStringLiteral("trava"));
    trava->exec(QStringLiteral("BEGIN"));
    // In PostgreSQL, EXCLUSIVE mode still lets other sessions read the table but makes their
    // inserts and updates wait until this transaction ends.
    trava->exec(QStringLiteral("LOCK TABLE produto_movimento IN EXCLUSIVE MODE"));
    // Waits until at least n sessions of this database are blocked on a lock. It polls 500 times
    // at 20 ms, about 10 seconds, and then returns false, so a reversal that never blocks fails
    // the test instead of hanging it. The session holding the lock is not waiting and does not
    // count.
    const auto esperaBloqueados = [this](int n) {
        for (int i = 0; i < 500; ++i)
        {
            if (conta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                                     "datname = current_database()")) >= n)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    QString r1, r2;
    // Each thread uses its own connection, since one database session can carry only one
    // transaction at a time and the two reversals must really compete.
    std::thread t1([&] {
        r1 = EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("UM"), 1, estacao1.get());
    });
    // The second reversal starts only after the first is seen waiting. This fixes the winner, so
    // the test can expect success in r1 and the refusal in r2.
    const bool primeiro = esperaBloqueados(1);
    std::thread t2([&] {
        r2 = EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("DOIS"), 1, estacao2.get());
    });
    const bool segundo = esperaBloqueados(2);
    // The lock must be released before the joins, or both threads would wait for it forever. The
    // joins in turn come before the ASSERT: an early return with a joinable std::thread would end
    // the program, and r1 and r2 may be read only once their threads have finished.
    trava->exec(QStringLiteral("COMMIT"));
    t1.join();
    t2.join();
    ASSERT_TRUE(primeiro && segundo) << "both workstations reached the locks";

    EXPECT_EQ(QStringList({r1, r2}), QStringList({QString(), QStringLiteral("Transformação já cancelado.")}));
    EXPECT_DOUBLE_EQ(saldo(a), 5) << "the source back once";
    EXPECT_DOUBLE_EQ(saldo(alvo), 0) << "the made product out once";
    // The refused reversal must not overwrite the reason written by the first.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado_motivo FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("UM"));
}

TEST_F(ProdutoEstoqueTest, AFailedDocumentWritesNothingButKeepsItsNumberUsed)
{
    const int a = novoProduto(QStringLiteral("1"));
    const int antes = conta(QStringLiteral("SELECT count(*) FROM documento"));
    // Makes writes to produto_movimento fail through the trigger falha_teste, dropped further
    // down, so the save breaks at its movements and the document and its product lines must
    // disappear with them.
    falhaAoGravar(QStringLiteral("produto_movimento"));
    TDocumentoEstoque d;
    d.idLocal = localPadrao();
    d.idPessoaEndereco = endereco;
    d.linhas.append({a, lote(a), localPadrao(), QStringLiteral("S"), 1, 0, 0, Currency(), Currency()});
    int primeiro = 0;
    EXPECT_THROW(GravaDocumentoEstoque(d, &primeiro), EDatabaseError);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto")), 0);
    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON produto_movimento"));
    int segundo = 0;
    GravaDocumentoEstoque(d, &segundo);
    // The number drawn by the failed save is handed back through the pointer although the call
    // throws, and it is not reused: the retry gets the next one. Gaps in the numbering are
    // therefore expected.
    EXPECT_EQ(segundo, primeiro + 1);
}

TEST_F(ProdutoEstoqueTest, ProductionAtAnotherCompanysPlaceBelongsToThatCompany)
{
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const int local2 = localPadrao(2);
    // Needed because local() reads place 0 as the default place, so a missing place would quietly
    // turn this into a test of company 1.
    ASSERT_GT(local2, 0);
    const int acabado = novoProduto(QStringLiteral("1")), materia = novoProduto(QStringLiteral("2"));
    // Reads the last number used by productions, operation kind 38, in one company's own series.
    auto serie = [this](int empresa) {
        return conta(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id_tipo_operacao = "
                                    "38 AND id_empresa = %1")
                         .arg(empresa));
    };
    // Both series are read before the save; afterwards company 2's must have advanced by one and
    // company 1's must not have moved.
    const int serie1 = serie(1), serie2 = serie(2);
    TListaProducao l;
    l.AdicionaSimples(local(acabado, local2), 2, 3, local(materia, local2), 1);
    int numero = 0;
    // Nothing in this call names company 2. The save has to derive the company, and with it the
    // number series, from the document's place.
    const int doc = GravaDocumentoEstoque(l.Documento(local2, endereco), &numero);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_empresa FROM documento WHERE id = %1").arg(doc)).toInt(), 2);
    EXPECT_EQ(serie(2), serie2 + 1);
    EXPECT_EQ(serie(1), serie1);
    EXPECT_EQ(numero, serie2 + 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.id_local_produto = %2")
                        .arg(doc)
                        .arg(local2)),
              2);
    // The transformation list cannot reverse a production.
    EXPECT_THROW(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("X"), 1), std::runtime_error);
    // A wrong kind raises an exception, unlike a blank reason or a repeated reversal, which come
    // back as text. The document must remain open.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("false"));
}

TEST_F(ProdutoEstoqueTest, RecipeComponentsTakeTheirBatchAtTheWindowsPlace)
{
    const int bolo = novoProduto(QStringLiteral("1")), farinha = novoProduto(QStringLiteral("2"));
    // The recipe stores only component and quantity per unit. Batch and place are filled in by
    // LeReceita for the place it is given, so the same recipe can serve several places.
    GravaComposicao(bolo, {{farinha, 0.25}});
    EXPECT_TRUE(TemComposicao(bolo));
    const auto receita = LeReceita(bolo, localPadrao(), 1);
    ASSERT_EQ(receita.size(), 1);
    EXPECT_EQ(receita[0].componente.id, farinha);
    EXPECT_EQ(receita[0].componente.idLote, lote(farinha));
    EXPECT_EQ(receita[0].componente.idLocal, localPadrao());
    EXPECT_DOUBLE_EQ(receita[0].quantidade, 0.25);

    TListaProducao l;
    l.AdicionaReceita(local(bolo), 4, 10, receita);
    const int doc = GravaDocumentoEstoque(l.Documento(localPadrao(), endereco));
    // 4 × 0.25 = 1 unit of flour consumed from a balance of 0, so production too may leave a raw
    // material negative.
    EXPECT_DOUBLE_EQ(saldo(farinha), -1);
    EXPECT_DOUBLE_EQ(saldo(bolo), 4);
    EXPECT_EQ(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_PRODUCAO, QStringLiteral("ERRO"), 1), QString());
    EXPECT_EQ(EstornaDocumentoEstoque(doc, TIPO_OPERACAO_PRODUCAO, QStringLiteral("ERRO"), 1),
              QStringLiteral("Documento já cancelado."));
    EXPECT_DOUBLE_EQ(saldo(farinha), 0);

    // Saving an empty recipe leaves the stored one in place; only ExcluiComposicao removes it.
    GravaComposicao(bolo, {});
    EXPECT_TRUE(TemComposicao(bolo)) << "an empty recipe saves nothing";
    ExcluiComposicao(bolo);
    EXPECT_FALSE(TemComposicao(bolo));
}

// The composition register reads back a saved recipe: its components in the order saved, with their codes,
// descriptions and quantities; the list of products with a recipe names each such product once.
TEST_F(ProdutoEstoqueTest, SavedRecipeIsReadBackForTheCompositionRegister)
{
    const int pao = novoProduto(QStringLiteral("11"), QStringLiteral("PAO CASEIRO"));
    const int trigo = novoProduto(QStringLiteral("12"), QStringLiteral("TRIGO"));
    const int sal = novoProduto(QStringLiteral("13"), QStringLiteral("SAL"));
    novoProduto(QStringLiteral("14"), QStringLiteral("SEM RECEITA"));
    // The recipe has two components so that the list of composed products can be seen to name its
    // product once, and 0.0125 needs all four decimals to survive the round trip.
    GravaComposicao(pao, {{trigo, 0.5}, {sal, 0.0125}});
    const QVector<TLinhaComposicao> linhas = LeComposicao(pao);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].componente.id, trigo);
    EXPECT_EQ(linhas[0].componente.codigo, QStringLiteral("12"));
    EXPECT_EQ(linhas[0].componente.descricao, QStringLiteral("TRIGO"));
    EXPECT_DOUBLE_EQ(linhas[0].quantidade, 0.5);
    EXPECT_EQ(linhas[1].componente.codigo, QStringLiteral("13"));
    EXPECT_DOUBLE_EQ(linhas[1].quantidade, 0.0125);
    const QVector<TCodigoProduto> compostos = ProdutosComposicao();
    ASSERT_EQ(compostos.size(), 1);
    EXPECT_EQ(compostos[0].id, pao);
    EXPECT_EQ(compostos[0].descricao, QStringLiteral("PAO CASEIRO"));
    // A lookup of an id that no product has must give an empty optional. If the ids count up one
    // by one from n, the sum is 3n + 3, past the fourth product's n + 3.
    EXPECT_FALSE(CodigoProduto(sal + trigo + pao).has_value());
}

TEST_F(ProdutoEstoqueTest, CommissionJoinsProductionsOfOneDayProductAndValue)
{
    const int acabado = novoProduto(QStringLiteral("1"), QStringLiteral("VASO")),
              materia = novoProduto(QStringLiteral("2"), QStringLiteral("BARRO"));
    // Two separate documents with the same day, product and unit value. They must come back as one
    // row of 2 + 3 = 5 units, worth 5 × 1.5 = 7.5.
    for (double q : {2.0, 3.0})
    {
        TListaProducao l;
        l.AdicionaSimples(local(acabado), q, Currency::fromText("1.5"), local(materia), 1);
        GravaDocumentoEstoque(l.Documento(localPadrao(), endereco));
    }
    // A second employee makes the same product at the same value. Without the filter by employee
    // the row would show 12 units instead of 5.
    const int outro = funcionario(QStringLiteral("OUTRO"));
    TListaProducao l;
    l.AdicionaSimples(local(acabado), 7, Currency::fromText("1.5"), local(materia), 1);
    GravaDocumentoEstoque(l.Documento(localPadrao(), outro));

    // Today is taken from the database, so that the period matches the dates it records and not
    // the local clock. Passing the same day twice shows that the period includes both its ends.
    const QDate hoje = QDate::fromString(valor(QStringLiteral("SELECT CURRENT_DATE::text")), Qt::ISODate);
    const auto linhas = ComissaoProducao(endereco, hoje, hoje);
    ASSERT_EQ(linhas.size(), 1) << "raw materials are never listed, equal rows join";
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("VASO"));
    EXPECT_DOUBLE_EQ(linhas[0].quantidade, 5);
    EXPECT_EQ(linhas[0].unitario, Currency::fromText("1.5"));
    EXPECT_EQ(linhas[0].total, Currency::fromText("7.5"));
    EXPECT_TRUE(ComissaoProducao(endereco, hoje.addDays(1), hoje.addDays(2)).isEmpty());
}

TEST_F(ProdutoEstoqueTest, LookUpFindsByCodeOrBarcodeAtThePlace)
{
    const int id = novoProduto(QStringLiteral("007"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_cean = '7891000012345' WHERE id = %1").arg(id));
    for (const char *codigo : {"007", "7891000012345"})
    {
        SCOPED_TRACE(codigo);
        auto p = LocalizaProdutoLocal(QString::fromLatin1(codigo), localPadrao(), 1);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->id, id);
        EXPECT_EQ(p->idLote, lote(id));
    }
    // Codes are compared as text, so "7" does not find "007". The later text with a quote is
    // likewise one code that no product has; read as SQL, its condition would hold for any row.
    EXPECT_FALSE(LocalizaProdutoLocal(QStringLiteral("7"), localPadrao(), 1).has_value());
    EXPECT_FALSE(LocalizaProdutoLocal(QStringLiteral("007"), localPadrao(), 1, true, true).has_value()) << "no recipe";
    EXPECT_FALSE(LocalizaProdutoLocal(QStringLiteral("' OR 1=1 --"), localPadrao(), 1).has_value());
}

TEST_F(ProdutoEstoqueTest, DocumentListShowsTheCompanysDocumentsOfTheKindNewestFirstWithTheirMovements)
{
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("MILHO")),
              alvo = novoProduto(QStringLiteral("2"), QStringLiteral("FUBA"));
    movimenta(a, 10);
    // Consumes q of MILHO at 1 and makes q / 2 of FUBA at 2, so both sides are worth q. The
    // explicit double(q) is required because braces reject the narrowing of an int variable to
    // double.
    const auto transforma = [&](int q) {
        TDocumentoEstoque d;
        d.idLocal = localPadrao();
        d.idPessoaEndereco = endereco;
        d.linhas.append({a, lote(a), localPadrao(), QStringLiteral("S"), double(q), 1, q, Currency(), Currency()});
        d.linhas.append(
            {alvo, lote(alvo), localPadrao(), QStringLiteral("E"), q / 2.0, 2, q, std::nullopt, std::nullopt});
        return GravaDocumentoEstoque(d);
    };
    const int primeiro = transforma(4), segundo = transforma(2);
    // The older document is the one reversed, so the list must show that cancelled documents stay
    // in it, that they keep their place by age, and that a reversal adds no document of its own.
    ASSERT_EQ(EstornaDocumentoEstoque(primeiro, TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("ERRO"), 1), QString());

    const TDBResult docs = produtos->DocumentosEstoque(1, TIPO_OPERACAO_TRANSFORMACAO);
    ASSERT_EQ(docs.rows.size(), 2);
    EXPECT_EQ(docs.integer(0, QStringLiteral("id")), segundo);
    EXPECT_FALSE(docs.boolean(0, QStringLiteral("doc_cancelado")));
    EXPECT_EQ(docs.integer(1, QStringLiteral("id")), primeiro);
    EXPECT_TRUE(docs.boolean(1, QStringLiteral("doc_cancelado")));
    EXPECT_EQ(docs.text(0, QStringLiteral("pes_nome")), QStringLiteral("JOSE"));
    EXPECT_TRUE(produtos->DocumentosEstoque(1, TIPO_OPERACAO_PRODUCAO).isEmpty()) << "another kind";
    EXPECT_TRUE(produtos->DocumentosEstoque(2, TIPO_OPERACAO_TRANSFORMACAO).isEmpty()) << "another company";

    const auto linhas = [&](int doc, const char *tipo) {
        QStringList v;
        const TDBResult r = produtos->MovimentosDocumento(doc, QString::fromLatin1(tipo));
        for (int i = 0; i < r.rows.size(); ++i)
            v << QStringLiteral("%1 %2 %3")
                     .arg(r.text(i, QStringLiteral("pro_descricao")), r.text(i, QStringLiteral("tipo")))
                     .arg(r.value(i, QStringLiteral("pro_mov_quantidade")).toDouble());
        return v;
    };
    EXPECT_EQ(linhas(segundo, "S"), QStringList{QStringLiteral("MILHO Saida 2")});
    EXPECT_EQ(linhas(segundo, "E"), QStringList{QStringLiteral("FUBA Entrada 1")});
    // The reversal's opposite movements sit under the same document.
    EXPECT_EQ(linhas(primeiro, "S"), (QStringList{QStringLiteral("MILHO Saida 4"), QStringLiteral("FUBA Saida 2")}));
}

// The production window offers the picker when a typed code belongs to several products (rows loaded from before
// the register refused repeated codes): the count is of that exact code, the text bound as a value.
TEST_F(ProdutoEstoqueTest, CodeCountTellsTheWindowsWhenToOfferAChoice)
{
    novoProduto(QStringLiteral("55"));
    const int repetido = novoProduto(QStringLiteral("56"));
    novoProduto(QStringLiteral("57"));
    // Written straight to the table to get a repeated code. Afterwards "55" belongs to two
    // products and "56" to none, hence the 2 and the 0 expected below.
    admin->exec(QStringLiteral("UPDATE produto SET pro_codigo = '55' WHERE id = %1").arg(repetido));
    const struct
    {
        const char *codigo;
        int quantos;
    } casos[] = {{"55", 2}, {"57", 1}, {"56", 0}, {"055", 0}, {"55' OR '1'='1", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(ProdutosComCodigo(QString::fromLatin1(c.codigo)), c.quantos) << c.codigo;
}

// The stock windows offer employees only, by name, each with its person's id.
TEST_F(ProdutoEstoqueTest, EmployeesListedByNameWithoutOtherPeople)
{
    // Created in reverse alphabetical order, so a list sorted by id or by insertion would put
    // ZULMIRA first and fail.
    funcionario(QStringLiteral("ZULMIRA"));
    funcionario(QStringLiteral("ALCIDES"));
    const int cliente = valor(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_funcionario) VALUES "
                                             "(gera_id('seq_pessoa_id'), 'BENTO CLIENTE', false) RETURNING id"))
                            .toInt();
    QStringList nomes;
    for (const TItemLista &f : produtos->Funcionarios())
    {
        EXPECT_NE(f.id, cliente);
        // Looks the name up again by the returned id, which proves that the id is the person's own
        // and belongs to the name beside it.
        EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(f.id)), f.descricao);
        nomes << f.descricao;
    }
    EXPECT_FALSE(nomes.contains(QStringLiteral("BENTO CLIENTE")));
    const qsizetype alcides = nomes.indexOf(QStringLiteral("ALCIDES")),
                    zulmira = nomes.indexOf(QStringLiteral("ZULMIRA"));
    // indexOf gives -1 for a missing name. Without this check a missing ALCIDES would let the
    // order comparison pass; a missing ZULMIRA already fails there, since -1 is not greater than a
    // valid position.
    ASSERT_GE(alcides, 0);
    EXPECT_GT(zulmira, alcides) << nomes.join(QLatin1Char(',')).toStdString();
}
