// The save of a counter sale on a copy of the installed schema: the refusals in their order with nothing written,
// the rows of a two-company sale with the receivables the finance triggers derive, the change, the all-or-nothing
// transaction and the fiscal and boleto steps after the commit.
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "sales/uAcoesDocumento.h"
#include "sales/uNotasPendentes.h"
#include "sales/tests/TesteVenda.h"
#include "testing/RespostaAutomatica.h"

#include <gtest/gtest.h>

// Saves counter sales one at a time and reads the written rows back from the database. A test
// fills `venda` and `cab`, hands both to a TGravaVenda and runs `grava`, which gives a refusal or
// nothing; tests of the fiscal and boleto steps then call `AposGravar`. The saver works on the
// sale it was given, so results such as `venda.empresas[n].id_documento` and `Valor_Troco` are
// read from `venda` once the save has succeeded. The fiscal unit, the boleto printing and the
// account look-up are replaced by callbacks, which must be assigned before the step that calls
// them.
class GravaVendaTest : public TTesteVenda
{
public:
    // Read only by the refusal table: a case's `prepara` runs before the TGravaVenda exists, so it
    // leaves the value here and the loop copies it over.
    bool bSemEstoque = true;
    // Carried to the saver in the same way as `bSemEstoque`. The credit case puts 29.99 here
    // against a payment of 30.00.
    Currency HaverDisponivel;

    // The customer with every datum a boleto needs, and a boleto account chosen in the account look-up.
    int pagadorDeBoleto()
    {
        sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
        // The join keeps out a city without a state, and `min` makes the choice the same on every
        // run.
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA A', pes_end_numero = '10', "
                           "pes_end_bairro = 'CENTRO', pes_end_cep = '79000000', id_cidade = (SELECT min(c.id) FROM "
                           "cidade c JOIN uf u ON u.id = c.id_uf) WHERE id = :e"),
            {P("e", enderecoCliente)});
        const int contaBoleto =
            inteiro("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                    "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_conta, con_ban_bol_carteira, "
                    "con_ban_bol_local_pagamento, con_ban_bol_banco_numero) VALUES (1, 'BRADESCO', '123456', "
                    "'1234', '98765', '09', 'PAGAVEL EM QUALQUER BANCO', '237') RETURNING id");
        // The id is captured by copy, because the look-up is called after this method has
        // returned. Tests that come through here set the hook back to nullptr when they are done,
        // so the choice doesn't reach a later test.
        EscolheContaBoleto() = [contaBoleto] { return contaBoleto; };
        return contaBoleto;
    }
};

// Each case starts from a sale of 30.00 paid in full and spoils what its `prepara` touches, so the
// message compared belongs to that one reason.
TEST_F(GravaVendaTest, RefusedSavesGiveTheirMessageAndWriteNothing)
{
    // One row of the table: what to spoil and the exact text expected for it.
    struct Caso
    {
        const char *nome;
        // Receives the fixture as an argument because the table is built once, before the loop
        // resets the sale for each case.
        std::function<void(GravaVendaTest &)> prepara;
        QString mensagem;
    };
    // Line feed before carriage return, twice. The messages are compared character by character,
    // so the order matters.
    const QString nl = QStringLiteral("\n\r\n\r");
    const Caso casos[] = {
        {"no customer", [](GravaVendaTest &t) { t.cab.idEndereco = 0; },
         QStringLiteral("Não existe um cliente vinculado a venda!") + nl +
             QStringLiteral("Informe um cliente ou use o código 1 para CONSUMIDOR.")},
        {"no seller", [](GravaVendaTest &t) { t.cab.idVendedor = 0; },
         QStringLiteral("Selecione um Vendedor!\n\r\n\rUm vendedor é uma pessoa marcada como \"Vendedor?\" e "
                        "\"Funcionário?\" no cadastro de pessoas.")},
        {"no payment rows", [](GravaVendaTest &t) { t.venda.parcelas.clear(); },
         QStringLiteral("Nenhum pagamento informado para a venda!") + nl +
             QStringLiteral("Gere as parcelas ou informe os pagamentos no Fechamento antes de gravar.")},
        {"payments short of the total",
         [](GravaVendaTest &t) { t.venda.parcelas[0].Valor = Currency::fromText("29.99"); },
         QStringLiteral("Verifique os valores recebidos!") + nl + QStringLiteral("Existem valores a serem recebidos.")},
        {"parameter 68 = 3 with four on-account rows",
         [](GravaVendaTest &t) {
             // Parameter 68 is stored under company 0, the others in this table under company 1.
             // Four rows of 7.50 still add up to 30.00, so the check of the total passes and the
             // count of 4 against 3 is what refuses.
             t.parametro(68, 0, QStringLiteral("3"));
             t.venda.parcelas.clear();
             for (int k = 0; k < 4; ++k)
                 t.venda.parcelas << t.pagamento(1, 2, "7.50");
         },
         QStringLiteral("Número(s) máximo de parcela(s) em carteira atigindo. Quantidade permitida: 3 Quantidade "
                        "utilizada: 4 .")},
        {"stock below the quantity in the sale",
         [](GravaVendaTest &t) {
             // Two lines of the same lot, 1 and 2 units, each fit the 2 in stock, but together
             // they take 3. The refusal shows that quantities are added up per product before they
             // are compared. The value stays 10.00 + 20.00 = 30.00, matching the payment.
             const TProdutoTeste pouco = t.produto(QStringLiteral("P-POUCO"), 1, 10.00, 2);
             t.venda.itens = {t.item(pouco, 1, 10.00), t.item(pouco, 2, 10.00)};
             t.bSemEstoque = false;
         },
         QStringLiteral("O Produto P-POUCO - PRODUTO P-POUCO, não possui estoque suficiente!\n\rRestam somente 2,00 "
                        "em estoque. No documento foram encontratos 3,00 saídas.")},
        {"stock: a lot without movements has none",
         [](GravaVendaTest &t) {
             // Priced at 30.00 so that the payment already in the sale still covers it and the
             // stock is left as the only reason to refuse.
             const TProdutoTeste nada = t.produto(QStringLiteral("P-NADA"), 1, 30.00, 0);
             t.venda.itens = {t.item(nada, 1, 30.00)};
             t.bSemEstoque = false;
         },
         QStringLiteral("O Produto P-NADA - PRODUTO P-NADA, não possui estoque suficiente!\n\rRestam somente 0,00 em "
                        "estoque. No documento foram encontratos 1,00 saídas.")},
        {"the counter allows going below stock, the product's own setting does not",
         [](GravaVendaTest &t) {
             // `bSemEstoque` stays true from the loop's reset; the refusal comes from the product,
             // for which no setting was saved.
             const TProdutoTeste trava = t.produto(QStringLiteral("P-TRAVA"), 1, 30.00, 0);
             t.venda.itens = {t.item(trava, 1, 30.00)};
         },
         QStringLiteral("O Produto P-TRAVA - PRODUTO P-TRAVA, não possui estoque suficiente!\n\rRestam somente 0,00 "
                        "em estoque. No documento foram encontratos 1,00 saídas.")},
        {"consumer blocked by parameter 34",
         [](GravaVendaTest &t) {
             // Parameter 34 alone refuses nothing here: the heading must also point at the
             // consumer, address 1 and code "1".
             t.parametro(34, 1, QStringLiteral("TRUE"));
             t.cab.idEndereco = 1;
             t.cab.codigoCliente = QStringLiteral("1");
         },
         QStringLiteral("Obrigatório selecionar um cliente diferente de CONSUMIDOR!")},
        {"NF-e not allowed for the company",
         [](GravaVendaTest &t) {
             t.parametro(56, 1, QStringLiteral("FALSE"));
             t.cab.nfe = true;
         },
         QStringLiteral("Não é permitido a emissão de NFE para essa empresa.")},
        {"a quote with NFC-e",
         [](GravaVendaTest &t) {
             // NFC-e is allowed for the company first, so that the refusal can come only from the
             // operation being a quote.
             t.parametro(57, 1, QStringLiteral("TRUE"));
             t.cab.idOperacao = ID_OPERACAO_ORCAMENTO;
             t.cab.nfce = true;
         },
         QStringLiteral("Não é permitido a emissão de NFE/NFCe para um orçamento.")},
        {"no open cashbox, parameter 29 empty, conferred",
         [](GravaVendaTest &t) {
             // Closes every cashbox; the loop opens them again before the next case. An empty
             // parameter 29 gives the same refusal as "FALSE" in the case below.
             t.sql("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0");
             t.parametro(29, 1, QString());
         },
         QStringLiteral("Realize a abertura de um caixa para essa empresa!")},
        {"no open cashbox, parameter 29 FALSE",
         [](GravaVendaTest &t) {
             t.sql("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0");
             t.parametro(29, 1, QStringLiteral("FALSE"));
         },
         QStringLiteral("Realize a abertura de um caixa para essa empresa!")},
        {"more credit asked than held",
         [](GravaVendaTest &t) {
             // Payment type 8 draws on the customer's credit, and 29.99 is one cent short of the
             // 30.00 asked.
             t.venda.parcelas = {t.pagamento(1, 8, "30.00")};
             t.HaverDisponivel = Currency::fromText("29.99");
         },
         QStringLiteral("Cliente não possui \"Haver\" suficiente para essa venda!")},
    };
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 30.00, 100);
    // Taken once for all the cases, so a row left behind by one of them also fails the cases that
    // follow.
    const int antes = linhasDaVenda();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // From here to the parameters, everything a `prepara` may have changed goes back to a sale
        // that passes. A new case that changes anything else needs its reset added here, or it
        // spoils the cases after it.
        venda = TVenda();
        cab = TCabecalhoVenda();
        bSemEstoque = true;
        HaverDisponivel = Currency();
        clienteDaVenda();
        venda.itens = {item(a, 1, 30.00)};
        venda.parcelas = {pagamento(1, 1, "30.00")};
        // Reopens the cashboxes, which the two cashbox cases close for all companies.
        sql("UPDATE caixa SET cai_fechamento_data_hora = NULL, cai_saldo_final = NULL");
        // Clears the parameters the cases set, each under the company they use: 0 for parameter 68
        // and 1 for the rest.
        for (int p : {29, 34, 56, 57, 68})
            parametro(p, p == 68 ? 0 : 1, QString());
        // Has to run after the resets, which would undo it, and before the two fields are copied
        // into the saver.
        c.prepara(*this);
        TGravaVenda g(venda, cab);
        g.bSemEstoque = bSemEstoque;
        g.HaverDisponivel = HaverDisponivel;
        const std::optional<TRecusaVenda> r = grava(g);
        // Also guards the dereference below: an accepted sale ends the whole test here.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, c.mensagem);
        EXPECT_EQ(linhasDaVenda(), antes);
    }
}

// A sale goes below stock only where both the counter's parameter and the product's own "Permite Venda sem
// Estoque ?" allow it; a service has no stock to keep.
TEST_F(GravaVendaTest, TheProductsOwnSettingDecidesWhetherTheCounterSellsBelowStock)
{
    // One combination of the counter's parameter, the product's own setting and the service flag,
    // with the outcome expected.
    struct TCaso
    {
        // Doubles as the product's code, so it must differ from case to case: the products and the
        // documents of earlier cases stay in the database.
        const char *codigo;
        bool parametro;            // the counter's parameter 10
        std::optional<bool> marca; // the product's own setting; none: never saved
        bool servico;
        bool vende;
    };
    // S-1 sells because both allow it. S-2 and S-3 are stopped by the product, whose missing
    // setting counts as a no. S-4 is stopped by the counter although the product allows it. S-5
    // sells against its own setting because it is a service.
    const TCaso casos[] = {
        {"S-1", true, true, false, true},   {"S-2", true, false, false, false}, {"S-3", true, {}, false, false},
        {"S-4", false, true, false, false}, {"S-5", true, false, true, true},
    };
    clienteDaVenda();
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        // With a stock of 0, one unit is already below stock, so each case depends on the settings
        // alone.
        const TProdutoTeste p = produto(QString::fromLatin1(c.codigo), 1, 20.00, 0);
        // Without a value nothing is saved for the product, which is the state S-3 is about.
        if (c.marca)
            vendeSemEstoque(p, *c.marca);
        if (c.servico)
            sql(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = :p"), {P("p", p.id)});
        venda = TVenda();
        venda.itens = {item(p, 1, 20.00)};
        venda.parcelas = {pagamento(1, 1, "20.00")};
        TGravaVenda g(venda, cab);
        g.bSemEstoque = c.parametro;
        const std::optional<TRecusaVenda> r = grava(g);
        EXPECT_EQ(!r.has_value(), c.vende) << (r ? r->mensagem.toStdString() : std::string());
        // Counted per product, since the items written by earlier cases are still in the table.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_produto = %1").arg(p.id)),
                  c.vende ? 1 : 0);
    }
}

// A sale that asked for an NFC-e the generation did not make waits for it: it is listed, and its NFC-e is made
// once, the mark cleared with it.
TEST_F(GravaVendaTest, ASaleWhoseNfceWasNotMadeWaitsForItAndIsGeneratedOnce)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    cab.nfce = true;
    vendaSimples(30.00, 1, "30.00");
    int geradas = 0;
    // The callback below captures this by reference, so flipping it later turns the same callback
    // from refusing into generating.
    bool recusa = true;
    // Refuses with id 0, or generates with id 777. `geradas` counts just the successes, which is
    // how a repeated generation would show.
    ServicosVenda().GerarNotaFiscal = [&](int, int operacao, bool fila, int, int &idNfe) {
        EXPECT_EQ(operacao, ID_OPERACAO_NFCE_SAIDA_PADRAO);
        EXPECT_TRUE(fila);
        idNfe = recusa ? 0 : 777;
        geradas += recusa ? 0 : 1;
        return !recusa;
    };
    ServicosVenda().SituacaoNota = [](int idNfe) { return QStringLiteral("NFC-e da nota %1").arg(idNfe); };
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    // True although the NFC-e was not made: a failed generation does not undo or fail a sale
    // already written.
    EXPECT_TRUE(g.AposGravar());
    const int documento = venda.empresas[0].id_documento;
    EXPECT_TRUE(g.situacaoNotas.isEmpty());
    // The outcome goes to one of two lists: a made note is told in `situacaoNotas`, a missing one
    // in `notasPendentes`.
    ASSERT_EQ(g.notasPendentes.size(), 1);
    // The message quotes the document's number, not its id. Only the beginning is compared,
    // because the text goes on.
    EXPECT_TRUE(g.notasPendentes[0].startsWith(
        QStringLiteral("A venda nº %1 foi gravada, mas a sua NFC-e não foi gerada e fica pendente.")
            .arg(inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = %1").arg(documento)))))
        << g.notasPendentes[0].toStdString();
    // Read from the database rather than from `g`, so the sale is found waiting without the object
    // that saved it.
    QVector<TNotaPendente> pendentes = NotasPendentes();
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes[0].idDocumento, documento);
    EXPECT_EQ(pendentes[0].operacao, ID_OPERACAO_NFCE_SAIDA_PADRAO);

    // The sale itself is untouched; only the fiscal unit's answer changes before the second
    // attempt.
    recusa = false;
    int idNfe = 0;
    EXPECT_EQ(GeraNotaPendente(documento, idNfe), TGeracaoPendente::Gerada);
    EXPECT_EQ(idNfe, 777);
    // The second call finds the note made and must not reach the callback, which is why `geradas`
    // stays at 1.
    EXPECT_EQ(GeraNotaPendente(documento, idNfe), TGeracaoPendente::JaGerada);
    EXPECT_EQ(geradas, 1);
    EXPECT_TRUE(NotasPendentes().isEmpty());
    // The mark is `doc_nota_pendente`: null means that nothing is waited for.
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_nota_pendente IS NOT NULL"), 0);

    // A made NFC-e is told by its state and leaves nothing waiting.
    venda = TVenda();
    venda.itens = {item(produto(QStringLiteral("P-B"), 1, 30.00, 10), 1, 30.00)};
    venda.parcelas = {pagamento(1, 1, "30.00")};
    TGravaVenda g2(venda, cab);
    ASSERT_FALSE(grava(g2).has_value());
    EXPECT_TRUE(g2.AposGravar());
    EXPECT_EQ(g2.situacaoNotas, QStringList{QStringLiteral("NFC-e da nota 777")});
    EXPECT_TRUE(g2.notasPendentes.isEmpty());
    EXPECT_TRUE(NotasPendentes().isEmpty());
    // One generation for the sale that waited and one for this sale.
    EXPECT_EQ(geradas, 2);
}

// With the fiscal unit keeping its messages, the NFC-e is generated in the sale's own transaction: one that fails
// halfway, after writing and with the transaction refusing statements, is undone alone; the sale is committed
// waiting for its NFC-e, and the clerk reads what the unit said.
TEST_F(GravaVendaTest, AnNfceFailingHalfwayInTheSalesTransactionLeavesTheSaleSavedAndWaiting)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    cab.nfce = true;
    vendaSimples(30.00, 1, "30.00");
    // Counts the generations that ran with a transaction open on the auxiliary connection. A
    // generation outside the sale's transaction would leave it at 0.
    int dentro = 0;
    // Stands for a fiscal unit that keeps its messages: it runs the generation it is given and
    // then hands back one warning. Setting this callback is what brings the generation into the
    // sale's transaction.
    ServicosVenda().GuardaAvisosNota = [&](const std::function<void()> &geracao, QStringList &avisos) {
        geracao();
        avisos << QStringLiteral("Falha ao gravar a NFC-e.");
    };
    // Writes, breaks the transaction and then returns false in the ordinary way, so the caller
    // learns of the failure from the result and not from an exception.
    ServicosVenda().GerarNotaFiscal = [&](int documento, int, bool, int, int &idNfe) {
        TDBConnection &c = ConexaoAuxiliarLivre();
        dentro += c.inTransaction() ? 1 : 0;
        // A write made before the failure, on the sale's own document. It must be gone at the end,
        // while the document it was made on stays.
        c.exec(QStringLiteral("UPDATE documento SET doc_observacao = 'NFC-E PELA METADE' WHERE id = :d"),
               {P("d", documento)});
        // After an error PostgreSQL refuses every further statement in the transaction until it is
        // rolled back, wholly or to a savepoint. The sale can therefore be committed only if the
        // generation's part is rolled back first. EXPECT_THROW consumes the exception.
        EXPECT_THROW(c.exec(QStringLiteral("SELECT 1 / 0")), EDatabaseError);
        idNfe = 0;
        return false;
    };
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    EXPECT_TRUE(g.AposGravar());
    EXPECT_EQ(dentro, 1) << "generated once, inside the sale's transaction";
    const int documento = venda.empresas[0].id_documento;
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 1);
    // The sale's document is there without the generation's text, so the undo went back to just
    // before the generation and no further.
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_observacao = 'NFC-E PELA METADE'"), 0);
    // The document's number also survives the undo.
    EXPECT_GT(inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = %1").arg(documento)), 0);
    const QVector<TNotaPendente> pendentes = NotasPendentes();
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes[0].idDocumento, documento);
    EXPECT_TRUE(g.situacaoNotas.isEmpty());
    ASSERT_EQ(g.notasPendentes.size(), 1);
    // What the fiscal unit said comes last in the message, after a blank line.
    EXPECT_TRUE(g.notasPendentes[0].endsWith(QStringLiteral("\n\nFalha ao gravar a NFC-e.")))
        << g.notasPendentes[0].toStdString();
}

TEST_F(GravaVendaTest, TheChecksComeInTheirOrder)
{
    // Without a customer and without a seller, the customer is asked for first; no items comes before both.
    TGravaVenda g(venda, cab);
    // The sale is still empty here: no items, no customer and no payments. The refusal names the
    // missing items, so that check comes first.
    std::optional<TRecusaVenda> r = grava(g);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->semItens);
    EXPECT_EQ(r->titulo, QStringLiteral("Venda sem produtos! Sair desta tela?"));
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 30.00, 100);
    venda.itens = {item(a, 1, 30.00)};
    venda.parcelas = {pagamento(1, 1, "30.00")};
    // `clienteDaVenda` was not called, so both customer and seller are missing; the title below
    // shows which is asked for first.
    cab.idVendedor = 0;
    // The same `g` is used again: it sees the items and payments added to `venda` since it was
    // built.
    r = grava(g);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->titulo, QStringLiteral("Venda sem cliente!"));
    EXPECT_EQ(r->foco, TFocoVenda::Cliente);
    // A list the sale's company does not grant is listed before anything else about the sale.
    venda.itens[0].id_lista = inteiro("INSERT INTO lista (id_empresa, lis_nome_lista, lis_ativo) VALUES (2, 'OUTRA', "
                                      "true) RETURNING id");
    // Customer and seller are still missing, yet the price list is what gets refused, which puts
    // this check ahead of both.
    r = grava(g);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->longa);
    EXPECT_EQ(r->mensagem, QStringLiteral("Sem permissão na lista preço do produto [ PRODUTO P-A ]\n"));
}

// The products belong to different companies, so the save splits one sale into two documents,
// while the receipt is shared by all four payments.
TEST_F(GravaVendaTest, ATwoCompanySaleWritesOneDocumentEachAndOneReceipt)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 60.00, 10);
    const TProdutoTeste b = produto(QStringLiteral("P-B"), 2, 40.00, 10);
    clienteDaVenda();
    venda.itens = {item(a, 1, 60.00), item(b, 1, 40.00)};
    // Company 1: 50 cash and 10 on account; company 2: 40 on account in two installments.
    venda.parcelas = {pagamento(1, 1, "50.00"), pagamento(1, 2, "10.00"), pagamento(2, 2, "20.00"),
                      pagamento(2, 2, "20.00")};
    // The payments of each company must meet its own items: 50.00 + 10.00 = 60.00 for company 1
    // and 20.00 + 20.00 = 40.00 for company 2.
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());

    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM documento_transporte"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM documento_transporte_volume"), 2);
    EXPECT_EQ(conta("SELECT count(DISTINCT id_recibo) FROM documento_parcela"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM documento_parcela WHERE id_recibo IS NULL"), 0);
    EXPECT_EQ(conta("SELECT count(DISTINCT id_caixa_conferido) FROM documento WHERE id_caixa_conferido IS NOT NULL"),
              1);
    ASSERT_GT(venda.empresas[0].id_documento, 0);
    ASSERT_GT(venda.empresas[1].id_documento, 0);
    // The document kept for the boletos is the last one written, here company 2's.
    EXPECT_EQ(g.iDocumentoBoleto, venda.empresas[1].id_documento);
    // Money is read as text, so the comparison is exact to the cent and involves no floating
    // point.
    const TDBResult d =
        admin->exec(QStringLiteral("SELECT doc_numero, doc_total::text, doc_conferido, id_caixa_conferido "
                                   "FROM documento WHERE id = :d"),
                    {P("d", venda.empresas[0].id_documento)});
    // A fixed number: it depends on where company 1's numbering stands in the schema the test
    // starts from. The receivables below repeat it before the slash, followed by the instalment.
    EXPECT_EQ(d.rows[0][0].toInt(), 15);
    EXPECT_EQ(d.rows[0][1].toString(), QStringLiteral("60.00"));
    EXPECT_TRUE(d.rows[0][2].toBool());
    EXPECT_EQ(d.rows[0][3].toInt(), caixa);
    // One receivable per installment, numbered after the document; cash settled in the cashbox, on account open.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT r.rec_numero, r.rec_valor::text, (SELECT count(*) FROM receber_aplicado a WHERE "
                       "a.id_receber = r.id) FROM receber r JOIN documento_parcela p ON p.id = r.id_documento_parcela "
                       "WHERE p.id_documento = :d ORDER BY r.rec_numero"),
        {P("d", venda.empresas[0].id_documento)});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("15/1"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("50.00"));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("15/2"));
    EXPECT_EQ(r.rows[1][2].toInt(), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 4);
    // Of the four payments only the 50.00 is cash, so the cashbox gets a single credit entry.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c AND ext_tipo_movimento = 'C'"),
                      {P("c", caixa)}),
              1);
    // Stock leaves each company's place; the items carry the product's cost.
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"), 2);
    // LIMIT 1 without an order may return either item, so the check relies on both products having
    // the same cost of 1.5.
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT doc_pro_custo_unitario::float8 FROM documento_produto LIMIT 1"))
                  .rows[0][0]
                  .toDouble(),
              1.5);
    EXPECT_EQ(conta("SELECT count(*) FROM documento_atendimento WHERE id_ti_tipo_atendimento = 12001"), 2);
}

TEST_F(GravaVendaTest, CashAboveTheTotalPostsTheSaleNetOfTheChange)
{
    // The total is 100.00 and the cash handed over is 110.00.
    vendaSimples(100.00, 1, "110.00");
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    // The change, 110.00 - 100.00 = 10.00, is kept on the payment in memory. The instalment and
    // the cashbox entry are both written as 100.00, so the cashbox balance does not count money
    // that was handed back.
    EXPECT_EQ(venda.parcelas[0].Valor_Troco, Currency::fromText("10.00"));
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT doc_par_valor::text FROM documento_parcela")).rows[0][0].toString(),
              QStringLiteral("100.00"));
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT sum(ext_valor)::text FROM extrato")).rows[0][0].toString(),
              QStringLiteral("100.00"));
}

TEST_F(GravaVendaTest, ChangeWithoutCashIsAskedAndNoStops)
{
    // Payment type 3 is not cash, and 105.00 against 100.00 leaves 5.00 of change with no cash to
    // take it from.
    vendaSimples(100.00, 3, "105.00");
    TGravaVenda g(venda, cab);
    QStringList perguntas;
    // Answers in place of the window. The default must be "no", so that confirming without reading
    // does not let the sale through.
    g.pergunta = [&](const QString &texto, const QString &, TMsg, TLogico padrao) {
        perguntas << texto;
        EXPECT_EQ(padrao, lNao);
        return int(mrNo);
    };
    const std::optional<TRecusaVenda> r = grava(g);
    ASSERT_TRUE(r.has_value());
    // A refusal without text means that the user has already answered a question: the save stops
    // and there is nothing more to show.
    EXPECT_TRUE(r->mensagem.isEmpty());
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("Não foi encontrado uma forma de pagamento em dinheiro")));
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 0);
}

TEST_F(GravaVendaTest, AFailureInTheSecondCompanyLeavesNoRowOfEither)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 60.00, 10);
    TProdutoTeste b = produto(QStringLiteral("P-B"), 2, 40.00, 10);
    clienteDaVenda();
    venda.itens = {item(a, 1, 60.00), item(b, 1, 40.00)};
    venda.itens[1].id_lote = 999999; // no such lot: the second document's item breaks its foreign key
    vendeSemEstoque(b);              // so that no stock check stops it first
    venda.parcelas = {pagamento(1, 1, "60.00"), pagamento(2, 1, "40.00")};
    const int antes = linhasDaVenda();
    TGravaVenda g(venda, cab);
    // The steps are called one by one, totals before checks, to show that the checks pass and that
    // it is the write that fails.
    venda.TotalizaVenda();
    ASSERT_FALSE(g.Verifica().has_value());
    EXPECT_THROW(g.Grava(), EDatabaseError);
    // Company 1's document has nothing wrong with it, but it shares the transaction with company
    // 2's and must go with it.
    EXPECT_EQ(linhasDaVenda(), antes);
    EXPECT_EQ(conta("SELECT count(*) FROM extrato"), 0);
    // The failure must also close the transaction, because the auxiliary connection is shared with
    // later saves.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}

TEST_F(GravaVendaTest, ASaleLeftUnconferredWaitsForTheConference)
{
    // With "TRUE" the sale is accepted without an open cashbox, where an empty parameter or
    // "FALSE" refuses it.
    parametro(29, 1, QStringLiteral("TRUE"));
    sql("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0");
    vendaSimples(30.00, 1, "30.00");
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE NOT doc_conferido AND id_caixa_conferido IS NULL"), 1);
    // The receivables come with the conference, so an unconferred sale has none yet.
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 0);
}

// A quote is written with its items and payments like a sale, but leaves stock and finance alone.
TEST_F(GravaVendaTest, AQuoteMovesNoStockAndPostsNothing)
{
    cab.idOperacao = ID_OPERACAO_ORCAMENTO;
    vendaSimples(30.00, 2, "30.00");
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE id_operacao = 2"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 0);
}

TEST_F(GravaVendaTest, CreditTakenIntoTheSaleBecomesDebitsOfTheLastDocument)
{
    // 20.00 is short of the 30.00 total on purpose: the credit of 10.00 below makes up the rest.
    vendaSimples(30.00, 1, "20.00");
    TCreditoVenda c;
    c.id_pessoa = cliente;
    c.valor = Currency::fromText("10.00");
    venda.creditos = {c};
    // The credit enters as a discount: 30.00 - 10.00 leaves 20.00, which the payment meets.
    // Without this call before the save, the payments would be refused as short of the total.
    venda.AplicarDesconto(venda.Totaliza_Credito());
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT pes_cre_tipo, pes_cre_valor::text, id_documento, id_pessoa FROM pessoa_credito"));
    // Using the credit writes one debit row for the customer, tied to the document, which carries
    // the same 10.00 as its discount.
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("D"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("10.00"));
    EXPECT_EQ(r.rows[0][2].toInt(), g.iDocumentoBoleto);
    EXPECT_EQ(r.rows[0][3].toInt(), cliente);
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT doc_desconto::text FROM documento")).rows[0][0].toString(),
              QStringLiteral("10.00"));
}

// This test sets no fiscal callback, so the step after the commit has nobody to ask and can only
// tell the user.
TEST_F(GravaVendaTest, WithoutTheFiscalModuleTheSaleStandsAndTheUserIsTold)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    cab.nfce = true;
    vendaSimples(30.00, 1, "30.00");
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    // Must be alive before `AposGravar`: it answers the message and keeps its text for the
    // comparison.
    TRespostaAutomatica resposta;
    EXPECT_TRUE(g.AposGravar());
    EXPECT_EQ(resposta.textos, QStringList{AvisoNFeIndisponivel()});
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 0);
}

TEST_F(GravaVendaTest, EachCompanysFiscalDocumentIsAskedForItsOwnDocument)
{
    parametro(56, 1, QStringLiteral("TRUE"));
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 60.00, 10);
    const TProdutoTeste b = produto(QStringLiteral("P-B"), 2, 40.00, 10);
    clienteDaVenda();
    cab.nfe = true;
    venda.itens = {item(a, 1, 60.00), item(b, 1, 40.00)};
    venda.parcelas = {pagamento(1, 1, "60.00"), pagamento(2, 1, "40.00")};
    QVector<std::pair<int, int>> pedidos;
    // Records which document each request is for, in the order the requests come.
    ServicosVenda().GerarNotaFiscal = [&](int doc, int operacao, bool fila, int grupo, int &idNfe) {
        EXPECT_TRUE(fila);
        EXPECT_EQ(grupo, 0);
        pedidos << std::make_pair(doc, operacao);
        idNfe = 0;
        return true;
    };
    // Counts the recipient checks: one is enough for both documents, as they go to the same
    // address.
    int verificados = 0;
    ServicosVenda().VerificaDestinatarioNFE = [&](const QString &modelo, int endereco) {
        EXPECT_TRUE(modelo.isEmpty());
        EXPECT_EQ(endereco, enderecoCliente);
        ++verificados;
        return true;
    };
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    // Compared before `AposGravar`, which shows that the recipient is checked during the save and
    // not when the notes are generated.
    EXPECT_EQ(verificados, 1);
    EXPECT_TRUE(g.AposGravar());
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0], std::make_pair(venda.empresas[0].id_documento, ID_OPERACAO_NFE_SAIDA_PADRAO));
    EXPECT_EQ(pedidos[1], std::make_pair(venda.empresas[1].id_documento, ID_OPERACAO_NFE_SAIDA_PADRAO));
}

TEST_F(GravaVendaTest, ARecipientRefusalStopsBeforeAnyWrite)
{
    parametro(56, 1, QStringLiteral("TRUE"));
    cab.nfe = true;
    vendaSimples(30.00, 1, "30.00");
    // The recipient check refuses. Like a question answered with "no", it gives a refusal without
    // text, and no document is written.
    ServicosVenda().VerificaDestinatarioNFE = [](const QString &, int) { return false; };
    TGravaVenda g(venda, cab);
    const std::optional<TRecusaVenda> r = grava(g);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->mensagem.isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 0);
}

// Parameter 148 orders each company's boletos around its fiscal document: before it and unprinted when "TRUE",
// after it and printed when "FALSE", none otherwise.
class BoletoVendaTest : public GravaVendaTest, public ::testing::WithParamInterface<const char *>
{};

// The order of the two steps is seen from inside the fiscal callback, by counting the boletos that
// exist at that moment.
TEST_P(BoletoVendaTest, BoletosComeBeforeOrAfterTheFiscalDocumentByParameter148)
{
    const QString p148 = QString::fromLatin1(GetParam());
    parametro(148, 1, p148);
    parametro(56, 1, QStringLiteral("TRUE"));
    pagadorDeBoleto();
    cab.nfe = true;
    cab.boleto = true;
    // One payment on account, so the sale can have one boleto at most.
    vendaSimples(90.00, 2, "90.00");
    // -1 tells "the fiscal callback was not called" apart from "called with no boleto yet".
    int boletosNaNota = -1;
    ServicosVenda().GerarNotaFiscal = [&](int, int, bool, int, int &idNfe) {
        boletosNaNota = TTesteVenda::conta("SELECT count(*) FROM boleto");
        idNfe = 0;
        return true;
    };
    QVector<int> impressos;
    // Stands for the printing. Receivable 0 goes with the whole document, and of the four flags
    // only printing is on.
    ServicosVenda().Boleto_Bancario = [&](int doc, int receber, bool remessa, bool email, bool imprime, bool pdf) {
        EXPECT_EQ(receber, 0);
        EXPECT_FALSE(remessa);
        EXPECT_FALSE(email);
        EXPECT_TRUE(imprime);
        EXPECT_FALSE(pdf);
        impressos << doc;
    };
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    EXPECT_TRUE(g.AposGravar());
    // Cleared ahead of the checks, so that a failing one cannot leave the hook set.
    EscolheContaBoleto() = nullptr;
    if (p148 == QLatin1String("TRUE"))
    {
        // The boleto was already there when the fiscal document was asked for, and nothing was
        // printed.
        EXPECT_EQ(boletosNaNota, 1);
        EXPECT_TRUE(impressos.isEmpty());
    }
    else if (p148 == QLatin1String("FALSE"))
    {
        // No boleto existed yet when the fiscal document was asked for; it was made afterwards and
        // its document printed once.
        EXPECT_EQ(boletosNaNota, 0);
        EXPECT_EQ(impressos, QVector<int>{g.iDocumentoBoleto});
    }
    else
    {
        EXPECT_EQ(boletosNaNota, 0);
        EXPECT_TRUE(impressos.isEmpty());
    }
    // The comparison gives 1 or 0 when set against the count: one boleto for "TRUE" and "FALSE",
    // none for the empty parameter.
    EXPECT_EQ(TTesteVenda::conta("SELECT count(*) FROM boleto"),
              p148 == QLatin1String("TRUE") || p148 == QLatin1String("FALSE"));
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}
// GoogleTest does not accept an empty test name, so the empty parameter is named "vazio".
INSTANTIATE_TEST_SUITE_P(Parametro148, BoletoVendaTest, ::testing::Values("TRUE", "FALSE", ""),
                         [](const auto &info) { return std::string(*info.param ? info.param : "vazio"); });

TEST_F(GravaVendaTest, EditingAQuoteReplacesItsItemsAndPaymentsAndKeepsItsNumber)
{
    cab.idOperacao = ID_OPERACAO_ORCAMENTO;
    vendaSimples(30.00, 2, "30.00");
    TGravaVenda primeiro(venda, cab);
    ASSERT_FALSE(grava(primeiro).has_value());
    const int orcamento = primeiro.iDocumentoBoleto;
    // Read before the edit, to be compared afterwards: the edit must not take a new number.
    const int numero = inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = :d"), {P("d", orcamento)});

    const TProdutoTeste b = produto(QStringLiteral("P-B"), 1, 20.00, 10);
    // The edit starts from a fresh sale, so nothing of the first one is carried over in memory.
    // Only the two heading fields set below tie it to the stored quote. Its value is 2 x 20.00 =
    // 40.00, met by 15.00 + 25.00.
    venda = TVenda();
    venda.itens = {item(b, 2, 20.00)};
    venda.parcelas = {pagamento(1, 2, "15.00"), pagamento(1, 2, "25.00")};
    cab.edicaoOrcamento = true;
    cab.idOrcamento = orcamento;
    TGravaVenda edicao(venda, cab);
    ASSERT_FALSE(grava(edicao).has_value());
    // Still one document: the edit updates the quote's own row instead of adding a second.
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 1);
    const TDBResult d =
        admin->exec(QStringLiteral("SELECT doc_numero, id_operacao, doc_total::text FROM documento WHERE id = :d"),
                    {P("d", orcamento)});
    EXPECT_EQ(d.rows[0][0].toInt(), numero);
    EXPECT_EQ(d.rows[0][1].toInt(), ID_OPERACAO_ORCAMENTO);
    EXPECT_EQ(d.rows[0][2].toString(), QStringLiteral("40.00"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_documento = :d AND id_produto = "
                                     ":p"),
                      {P("d", orcamento), P("p", b.id)}),
              1);
    // Together with the check above, this leaves product P-B as the only item, so the first
    // quote's item is gone.
    EXPECT_EQ(conta("SELECT count(*) FROM documento_produto"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM documento_parcela"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"), 0);
    // The transport row is not doubled by the second save.
    EXPECT_EQ(conta("SELECT count(*) FROM documento_transporte"), 1);
}

// The documents window's boleto run over a sale paid partly in cash: the cash instalment, settled in the
// cashbox, gets no boleto; each on-account instalment gets one, and a second run makes none.
TEST_F(GravaVendaTest, TheBoletoRunLeavesOutTheInstalmentPaidInCash)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 90.00, 10);
    clienteDaVenda();
    venda.itens = {item(a, 1, 90.00)};
    venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "30.00"), pagamento(1, 2, "30.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int documento = venda.empresas[0].id_documento;
    ASSERT_GT(documento, 0);
    // The payer's data and the account are filled in after the save, since it is the boleto run
    // that needs them.
    pagadorDeBoleto();
    QVector<int> impressos;
    ServicosVenda().Boleto_Bancario = [&](int doc, int, bool, bool, bool, bool) { impressos << doc; };
    TRespostaAutomatica resposta;
    BoletosDoDocumento(documento, nullptr);
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT p.id_tipo_pagamento, r.id_boleto IS NOT NULL FROM receber r JOIN documento_parcela p "
                       "ON p.id = r.id_documento_parcela WHERE p.id_documento = :d ORDER BY r.id"),
        {P("d", documento)});
    ASSERT_EQ(r.rows.size(), 3);
    // A receivable is tied to a boleto exactly when its payment type is 2, on account; the cash
    // one has none.
    for (const auto &l : r.rows)
        EXPECT_EQ(l[1].toBool(), l[0].toInt() == 2) << "payment type " << l[0].toInt();
    EXPECT_EQ(conta("SELECT count(*) FROM boleto"), 2);
    EXPECT_EQ(impressos, QVector<int>{documento});
    // The receivables already have their boletos, so the count stays at 2.
    BoletosDoDocumento(documento, nullptr);
    EXPECT_EQ(conta("SELECT count(*) FROM boleto"), 2);
    EscolheContaBoleto() = nullptr;
}

// A boleto run that fails (the chosen account is gone) shows why and leaves the auxiliary connection with no open
// transaction: one left open would swallow the commit of every later save that joins it.
TEST_F(GravaVendaTest, AFailedBoletoRunLeavesNoTransactionOpen)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 60.00, 10);
    clienteDaVenda();
    venda.itens = {item(a, 1, 60.00)};
    venda.parcelas = {pagamento(1, 2, "60.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int documento = venda.empresas[0].id_documento;
    pagadorDeBoleto();
    // Has to come after `pagadorDeBoleto`, which sets this hook to a valid account. The payer's
    // data stays complete, so the missing account is the only reason left for the run to fail.
    EscolheContaBoleto() = [] { return 987654; };
    bool impresso = false;
    ServicosVenda().Boleto_Bancario = [&](int, int, bool, bool, bool, bool) { impresso = true; };
    TRespostaAutomatica resposta;
    BoletosDoDocumento(documento, nullptr);
    EscolheContaBoleto() = nullptr;
    // The failure reaches the user as one message and does not leave the call as an exception.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao gerar o lançamento do boleto")))
        << resposta.textos[0].toStdString();
    EXPECT_FALSE(impresso);
    EXPECT_FALSE(DM->unConnAux->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM boleto"), 0);
    // No receivable may keep a link to a boleto that was not written, or a later run would pass it
    // over as already done.
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE id_boleto IS NOT NULL"), 0);
}
