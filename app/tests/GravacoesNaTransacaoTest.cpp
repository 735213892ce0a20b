// The save routines of the program side called inside a transaction of their caller: each leaves the commit to
// the caller, so that the caller's rollback leaves nothing of the save on the server.
#include "admin/uDadosParametros.h"
#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "finance/uTituloEditado.h"
#include "finance/unDmFinTitulos.h"
#include "products/unDmProduto.h"
#include "sales/tests/TesteVenda.h"
#include "scheduling/uAgendaRegras.h"
#include "testing/RespostaAutomatica.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>
#include <optional>

// The members are public because the cases' lambdas reach them through a GravacoesNaTransacaoTest
// reference. TEST_F derives a class from this one, and C++ refuses a derived class protected
// access through a reference to its base.
class GravacoesNaTransacaoTest : public TTesteVenda
{
public:
    // The customer with every datum a boleto needs, and a boleto account chosen in the account look-up.
    void pagadorDeBoleto()
    {
        sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
        // The city is picked through the join with uf, so it is one that has a state, whatever ids
        // the database holds.
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA A', pes_end_numero = '10', "
                           "pes_end_bairro = 'CENTRO', pes_end_cep = '79000000', id_cidade = (SELECT min(c.id) FROM "
                           "cidade c JOIN uf u ON u.id = c.id_uf) WHERE id = :e"),
            {P("e", enderecoCliente)});
        const int contaBoleto =
            inteiro("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                    "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_conta, con_ban_bol_carteira, "
                    "con_ban_bol_local_pagamento, con_ban_bol_banco_numero) VALUES (1, 'BRADESCO', '123456', "
                    "'1234', '98765', '09', 'PAGAVEL EM QUALQUER BANCO', '237') RETURNING id");
        // The hook outlives this method and the test, so the lambda holds its own copy of the id
        // and TearDown clears the hook.
        EscolheContaBoleto() = [contaBoleto] { return contaBoleto; };
    }
    // A sale of 90.00 with two instalments on account, saved as the sale window saves it.
    int vendaAPrazo()
    {
        const TProdutoTeste a = produto(QStringLiteral("P-PRAZO"), 1, 90.00, 10);
        clienteDaVenda();
        venda.itens = {item(a, 1, 90.00)};
        // The three payments add up to the 90.00 of the item: 30.00 of payment type 1 and twice
        // 30.00 of type 2. The settlement case looks for a receivable of type 2, so at least one
        // must stay here.
        venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "30.00"), pagamento(1, 2, "30.00")};
        TGravaVenda g(venda, cab);
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // After a refused sale the method still returns, with 0 if there is no company entry, and
        // the callers check that the id is above 0.
        EXPECT_FALSE(grava(g).has_value());
        return venda.empresas.value(0).id_documento;
    }
    // The account hook is cleared even when a case failed halfway, so that no later test gets the
    // id of an account from this one's database.
    void TearDown() override
    {
        EscolheContaBoleto() = nullptr;
        TTesteVenda::TearDown();
    }

    // Reads through admin, which stands outside the caller's transactions and so sees only
    // committed rows, such as those prepara left.
    TDBResult consulta(const QString &sql, const TDBParams &p) { return admin->exec(sql, p); }
    // A product of goods that passes every check of the register.
    TProduto produtoValido(const QString &codigo, const QString &descricao)
    {
        TProduto p;
        p.codigo = codigo;
        p.descricao = descricao;
        p.genero = QStringLiteral("1");
        p.tipoProduto = QString::number(inteiro("SELECT min(id) FROM tipo_produto"));
        p.idUnidade = 1;
        p.idTipoTributo = 1;
        return p;
    }
    // What one connection sees of a table (its row count) or of a query of one value.
    QString estado(TDBConnection &c, const QString &tabelaOuConsulta)
    {
        // The prefix "SELECT ", with its blank, decides: "receber" becomes a count of that table's
        // rows, while a text that begins with it is run as it stands.
        const QString sql = tabelaOuConsulta.startsWith(QLatin1String("SELECT "))
                                ? tabelaOuConsulta
                                : QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(tabelaOuConsulta);
        // No row or a null gives an empty string. A string_agg over an empty table therefore
        // compares as equal before and after, instead of failing.
        return c.exec(sql).rows.value(0).value(0).toString();
    }
};

// Each case goes through one cycle: prepara commits its data, admin takes the state of the watched
// tables, a transaction is opened on each of the three connections, and grava runs the save. The
// state is then compared from inside and from outside, and once more after the rollback. The first
// state is taken after prepara, so what earlier cases committed doesn't disturb the comparison.
TEST_F(GravacoesNaTransacaoTest, EachSaveInsideACallersTransactionIsUndoneByItsRollback)
{
    struct Caso
    {
        const char *nome;
        // A row count shows inserts and deletes but not updates. A case whose save changes
        // existing rows therefore watches a query of the changed values.
        QStringList tabelas; // where the save writes: tables whose rows are counted, or queries of one value
        // Runs before the caller's transactions are opened, so what it saves is committed and
        // stays. It is null where the save needs nothing beforehand. A failed ASSERT in either
        // lambda leaves only that lambda; the loop goes on.
        std::function<void(GravacoesNaTransacaoTest &)> prepara;
        std::function<void(GravacoesNaTransacaoTest &)> grava;
    };
    // These carry ids and the edited product from a case's prepara to its grava, which is why the
    // lambdas capture them by reference. Later cases overwrite them, so each prepara must set what
    // its own grava reads.
    int documento = 0, produtoRecontado = 0, loteRecontado = 0, parametro = 0;
    TProduto editado;
    const Caso casos[] = {
        {"the counter sale",
         {QStringLiteral("documento"), QStringLiteral("documento_produto"), QStringLiteral("documento_parcela"),
          QStringLiteral("recibo"), QStringLiteral("receber"), QStringLiteral("produto_movimento")},
         [](GravacoesNaTransacaoTest &t) { t.vendaSimples(30.00, 1, "30.00"); },
         [](GravacoesNaTransacaoTest &t) {
             // prepara built this sale without saving it, so its document first appears here,
             // inside the caller's transaction.
             TGravaVenda g(t.venda, t.cab);
             ASSERT_FALSE(t.grava(g).has_value());
         }},
        {"the boletos of a sale's receivables",
         {QStringLiteral("boleto")},
         [&documento](GravacoesNaTransacaoTest &t) {
             documento = t.vendaAPrazo();
             ASSERT_GT(documento, 0);
             t.pagadorDeBoleto();
         },
         [&documento](GravacoesNaTransacaoTest &) {
             // A refused check leaves the lambda, so the boletos are generated only for a payer
             // that passed it.
             ASSERT_TRUE(Validar_Dados_Pessoa_Boleto(documento, 0));
             Gerar_Boleto(documento, 0);
         }},
        {"the settlement of a sale's receivable",
         {QStringLiteral("receber_aplicado"), QStringLiteral("extrato")},
         [&documento](GravacoesNaTransacaoTest &t) {
             documento = t.vendaAPrazo();
             ASSERT_GT(documento, 0);
         },
         [&documento](GravacoesNaTransacaoTest &t) {
             // The sale has two receivables of type 2; the order by id with LIMIT 1 always takes
             // the first of them.
             const TDBResult r = t.consulta(
                 QStringLiteral("SELECT r.id, r.rec_valor FROM receber r JOIN documento_parcela p ON p.id = "
                                "r.id_documento_parcela WHERE p.id_documento = :d AND p.id_tipo_pagamento = 2 "
                                "ORDER BY r.id LIMIT 1"),
                 {P("d", documento)});
             ASSERT_EQ(r.rows.size(), 1);
             const Currency valor = r.currency(0, QStringLiteral("rec_valor"));
             TQuitacao q;
             // One payment settles the whole title: with the sale above, 30.00 owed and 30.00 paid
             // into the test's cashbox.
             q.titulos = {{r.value(0, QStringLiteral("id")).toInt(), t.cliente, valor, 0, valor}};
             TPagamentoQuitacao pago;
             pago.valor = valor;
             pago.data = QDate::currentDate();
             pago.idCaixa = t.caixa;
             q.pagamentos = {pago};
             TdmFinTitulos titulos;
             const TRecusaFinanceiro recusa = titulos.SalvaQuitacao(q, nullptr);
             ASSERT_FALSE(recusa.recusado()) << recusa.mensagem.toStdString();
         }},
        {"a receivable typed into the title editor",
         {QStringLiteral("receber")},
         nullptr,
         [](GravacoesNaTransacaoTest &t) {
             TTituloEditado e;
             e.idEmpresa = 1;
             e.idPessoa = t.cliente;
             e.idTipoPagamento = 1;
             e.numero = QStringLiteral("AVULSO-1");
             e.parcela = 1;
             e.emissao = e.vencimento = QDate::currentDate();
             // Given as text because a double can't hold 45.10 exactly.
             e.valor = Currency::fromText("45.10");
             // An empty text means the title was accepted. The save comes after the check and
             // leaves the new id in e.
             ASSERT_EQ(ValidaTitulo('R', e), QString());
             SalvaTitulo('R', e);
             EXPECT_GT(e.id, 0);
         }},
        {"the product register",
         {QStringLiteral("produto"), QStringLiteral("produto_dado"), QStringLiteral("produto_custo"),
          QStringLiteral("lista_produto"), QStringLiteral("produto_lote")},
         nullptr,
         [](GravacoesNaTransacaoTest &t) {
             TdmProduto produtos;
             // The module's callbacks are answered here, without a window: a warning fails the
             // test with its text, and a question gets yes.
             produtos.Avisa = [](const QString &texto, const QString &, TMsg) { ADD_FAILURE() << texto.toStdString(); };
             produtos.Pergunta = [](const QString &) { return true; };
             TProduto p;
             p.codigo = QStringLiteral("9001");
             p.descricao = QStringLiteral("PRODUTO NOVO");
             p.genero = QStringLiteral("1");
             p.tipoProduto = QString::number(t.inteiro("SELECT min(id) FROM tipo_produto"));
             p.idUnidade = 1;
             p.idTipoTributo = 1;
             const TRecusaProduto r = produtos.GravaProduto(p);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
         }},
        {"an edit in the product register with the tax classification on",
         {QStringLiteral("SELECT pro_descricao || '/' || coalesce(id_tipo_tributo::text, '-') FROM produto WHERE "
                         "pro_codigo = '9101'")},
         [&editado](GravacoesNaTransacaoTest &t) {
             // Reference data: the NCM and its substitution prefix.
             t.sql("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (22, 'BEBIDAS') ON CONFLICT DO NOTHING");
             t.sql("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (2202, 22, 'AGUAS') "
                   "ON CONFLICT DO NOTHING");
             t.sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (22021000, 22, 2202, "
                   "'AGUAS') ON CONFLICT DO NOTHING");
             // The prefix 2202 begins the product's NCM 22021000 and is tied to tax type 2, while
             // produtoValido fills in type 1. The watched query shows the stored type next to the
             // description, so a committed change of either would be noticed.
             t.sql("INSERT INTO ncm_tributo (id_tipo_tributo, ncm_tri_ncm) VALUES (2, '2202')");
             t.parametro(152, 0, QStringLiteral("True"));
             editado = t.produtoValido(QStringLiteral("9101"), QStringLiteral("REFRIGERANTE"));
             editado.ncm = QStringLiteral("22021000");
             TdmProduto produtos;
             const TRecusaProduto r = produtos.GravaProduto(editado);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
         },
         [&editado](GravacoesNaTransacaoTest &) {
             TdmProduto produtos;
             // The object is the one prepara saved, so this save edits an existing product. The
             // new description is enough to change the watched text, where a row count would stay
             // the same.
             editado.descricao = QStringLiteral("REFRIGERANTE LATA");
             const TRecusaProduto r = produtos.GravaProduto(editado);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
         }},
        {"the stock recount",
         {QStringLiteral("produto_recontagem"), QStringLiteral("produto_movimento")},
         [&](GravacoesNaTransacaoTest &t) {
             const TProdutoTeste p = t.produto(QStringLiteral("P-CONTA"), 1, 5.00, 7);
             produtoRecontado = p.id;
             loteRecontado = p.lote;
         },
         [&](GravacoesNaTransacaoTest &) {
             TdmProduto produtos;
             TRecontagem r;
             r.idProduto = produtoRecontado;
             r.idLocal = 1;
             r.idLote = loteRecontado;
             // The 7 repeats the stock the product was created with in prepara; counting 4 leaves
             // a difference of 3 to record.
             r.anterior = 7;
             r.contada = 4;
             ASSERT_TRUE(produtos.GravaRecontagem(r));
         }},
        {"the quick recount of a row with its texts",
         {QStringLiteral("produto_recontagem"), QStringLiteral("produto_movimento"),
          QStringLiteral("SELECT string_agg(p.pro_descricao || '/' || coalesce(d.pro_dad_localizacao, '-'), ',') FROM "
                         "produto p JOIN produto_dado d ON d.id_produto = p.id")},
         [&](GravacoesNaTransacaoTest &t) {
             TProduto p = t.produtoValido(QStringLiteral("9202"), QStringLiteral("RAPIDA"));
             TdmProduto produtos;
             const TRecusaProduto r = produtos.GravaProduto(p);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
             produtoRecontado = p.id;
         },
         [&](GravacoesNaTransacaoTest &) {
             TdmProduto produtos;
             // If the product isn't listed, linha keeps its initial value and the check after the
             // loop stops the case before an unrelated row is saved.
             TLinhaRecontagem linha;
             for (const TLinhaRecontagem &l :
                  produtos.ListaRecontagem(1, 1, QDateTime::currentDateTime().addSecs(60), false))
                 if (l.idProduto == produtoRecontado)
                     linha = l;
             ASSERT_EQ(linha.idProduto, produtoRecontado);
             TRecontagem r;
             r.idProduto = produtoRecontado;
             r.idLocal = 1;
             r.idLote = linha.idLote;
             r.anterior = linha.saldo;
             // Counted from the listed balance, so there is a difference whatever that balance is:
             // 0 becomes 3, 5 becomes 8.
             r.contada = linha.saldo + 3;
             // The new description and the location A1 both appear in the watched query, so the
             // texts are checked as well as the recount.
             produtos.GravaLinhaRecontagem(linha, r, QStringLiteral("RAPIDA NOVA"), QStringLiteral("FAB"),
                                           QStringLiteral("A1"));
         }},
        {"a principal-list price edited in the register's tab",
         {QStringLiteral("SELECT string_agg(lis_pro_preco::text || '/' || lis_pro_preco_prazo::text, ',' ORDER BY id) "
                         "FROM lista_produto")},
         [&](GravacoesNaTransacaoTest &t) {
             TProduto p = t.produtoValido(QStringLiteral("9203"), QStringLiteral("PRECO NA ABA"));
             TdmProduto produtos;
             const TRecusaProduto r = produtos.GravaProduto(p);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
             produtoRecontado = p.id;
         },
         [&](GravacoesNaTransacaoTest &t) {
             TdmProduto produtos;
             // Saving the product in prepara also gave it a price-list row. The case edits that
             // row, and stops below if there is none.
             const int linha = t.inteiro(QStringLiteral("SELECT min(id) FROM lista_produto WHERE id_produto = :p"),
                                         {P("p", produtoRecontado)});
             ASSERT_GT(linha, 0);
             produtos.GravaPrecoListaProduto(linha, Currency::fromText("12.5"), 11, Currency::fromText("13.25"));
         }},
        {"the copy of a product",
         {QStringLiteral("produto"), QStringLiteral("produto_dado"), QStringLiteral("lista_produto")},
         [&](GravacoesNaTransacaoTest &t) {
             // The source as the register saves it, with its data row and principal-list price.
             TProduto origem = t.produtoValido(QStringLiteral("9201"), QStringLiteral("ORIGEM DA COPIA"));
             TdmProduto produtos;
             const TRecusaProduto r = produtos.GravaProduto(origem);
             ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
             produtoRecontado = origem.id;
         },
         [&](GravacoesNaTransacaoTest &) {
             TdmProduto produtos;
             // The source was committed in prepara and is already in the first counts, so a rise
             // in them comes from the copy alone.
             ASSERT_GT(produtos.DuplicaProduto(produtoRecontado), 0);
         }},
        {"the parameters window's working copy",
         {QStringLiteral("SELECT string_agg(par_valor, '|' ORDER BY id) FROM parametro")},
         [&parametro](GravacoesNaTransacaoTest &t) {
             // Takes a parameter that no company overrides in empresa_parametro, as the watched
             // query reads only the values in parametro itself.
             parametro = t.inteiro("SELECT min(pa.id) FROM parametro pa WHERE NOT EXISTS (SELECT 1 FROM "
                                   "empresa_parametro ep WHERE ep.id_parametro = pa.id)");
             ASSERT_GT(parametro, 0);
         },
         [&parametro](GravacoesNaTransacaoTest &) {
             TCopiaParametros copia;
             // The copy is loaded, changed and written in this order, and on the connection that
             // is handed in, so the write falls under the transaction open there.
             copia.Carrega(*DM->unConn);
             copia.Altera(parametro, false, QStringLiteral("VALOR DO TESTE"));
             copia.Grava(*DM->unConn);
         }},
        {"the schedule's slot generation",
         {QStringLiteral("agenda")},
         nullptr,
         [](GravacoesNaTransacaoTest &) {
             TParametrosGeracao p;
             p.quantidade = 2;
             // The range is a single day, 4 March 2024, a Monday, and dias[0] is the weekday
             // turned on. The two must agree: with a date on another weekday no slot would be
             // generated and the check for writes would fail.
             p.dataInicial = p.dataFinal = QDate(2024, 3, 4);
             p.dias[0] = true;
             p.tarde = false;
             ASSERT_EQ(VerificaGeracao(p), std::nullopt);
             EXPECT_TRUE(GeraHorarios(*DM->unConn, p, 1).isEmpty());
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        if (c.prepara)
            c.prepara(*this);
        QMap<QString, QString> antes;
        for (const QString &t : c.tabelas)
            antes[t] = estado(*admin, t);
        TDBConnection *conexoes[] = {dm->unConn, dm->unConnAux, dm->unConnEntrada};
        // A connection still closed is opened with the main one's values, so that all three can
        // hold a transaction. A save that writes through an auxiliary connection is then caught as
        // well.
        for (TDBConnection *k : conexoes)
            if (!k->connected())
            {
                k->assignConnectionValues(*dm->unConn);
                k->connect();
            }
        {
            // The transactions live in this block and are never committed, so leaving it rolls all
            // three back. They are optional because each is built in the loop, after the check
            // that its connection is idle.
            std::optional<TDBTransaction> chamador[3];
            quint64 numero[3] = {};
            for (int k = 0; k < 3; ++k)
            {
                ASSERT_FALSE(conexoes[k]->inTransaction());
                chamador[k].emplace(*conexoes[k]);
                // A save that commits and then begins again would still leave the connection in a
                // transaction. The number tells the two apart: it must be the same after the save.
                numero[k] = conexoes[k]->transactionNumber();
            }
            // Answers yes to dialogs for the rest of this block, so that a save which asks
            // something doesn't wait for a user.
            TRespostaAutomatica resposta(mrYes);
            c.grava(*this);
            int escritas = 0;
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_TRUE(conexoes[k]->inTransaction() && conexoes[k]->transactionNumber() == numero[k])
                    << conexoes[k]->name().toStdString() << ": the caller's transaction was ended by the save";
                // Uncommitted rows are visible only on the connection that wrote them, so each is
                // asked in turn and the differences are added up: two watched tables changed on
                // one connection give 2. A failed transaction is passed over, because the server
                // refuses further queries in it.
                if (conexoes[k]->inTransaction() && !conexoes[k]->transactionFailed())
                    for (const QString &t : c.tabelas)
                        escritas += estado(*conexoes[k], t) != antes[t];
            }
            // Without this, a save that wrote nothing at all would pass the other comparisons.
            EXPECT_GT(escritas, 0) << "the save wrote inside the caller's transaction";
            // Asked while the caller's transactions are still open: admin would see a change only
            // if the save had committed it, on whichever connection.
            for (const QString &t : c.tabelas)
                EXPECT_EQ(estado(*admin, t), antes[t]) << t.toStdString() << ": committed before the caller did";
        }
        // The same comparison after the rollback, when nothing of the save may remain.
        for (const QString &t : c.tabelas)
            EXPECT_EQ(estado(*admin, t), antes[t]) << t.toStdString() << ": left by the caller's rollback";
        // Each connection must be idle again, or the next case's prepara would run inside a
        // leftover transaction and its data would not be committed.
        for (TDBConnection *k : conexoes)
            EXPECT_FALSE(k->inTransaction()) << k->name().toStdString();
    }
}
