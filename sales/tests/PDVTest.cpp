// Point of sale: the running total and the supervised item cancel, refused to an inactive user and to one
// without permission 215; the product look-ups and the search dialog's query; the closing saved through the
// counter sale's save; and a whole sale typed at the keyboard, saved and read back.
#include "core/uJanelas.h"
#include "core/unPrincipal.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uPDV.h"
#include "sales/unPDV.h"
#include "sales/unVendaRapida.h"
#include "testing/RespostaAutomatica.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

// Adds the till's own preparation and helpers to the sale fixture. The tests below either call the
// PDV functions directly or, through PDVJanelaTest, drive the window by keyboard; both rest on the
// same user, company 1 and list 1 set up here.
class PDVTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        // The base comes first because the statements below use `vendedor` and change rows that
        // must already exist.
        TTesteVenda::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the statements below would still run.
        if (IsSkipped())
            return;
        // The till's seller is the user's own person; list 1 of company 1 is its principal, active list.
        sql(QStringLiteral("UPDATE usuario SET id_pessoa = %1 WHERE id = 1").arg(vendedor));
        // The text look-up reads prices from the principal list; without this flag it finds no
        // product, as the end of TheTextLookUpMatchesCodesWholeAndDescriptionsInPart shows.
        sql("UPDATE lista SET lis_principal = true, lis_ativo = true WHERE id = 1");
    }
    // Creates a user whose password is "segredo" and whose name equals the login. Active state and
    // permission 215 are set separately, so a test can make one of them fail while the other
    // holds.
    void usuario(int id, const char *login, bool ativo, bool permite)
    {
        // The user is never a master, so the permission row decides. `:l` is bound once and fills
        // both the name and the login.
        sql(QStringLiteral(
                "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master, usr_ativo) VALUES (:i, "
                ":l, :l, md5('segredo'), false, :a)"),
            {P("i", id), P("l", QString::fromLatin1(login)), P("a", ativo)});
        if (permite)
            permissao(id, 215);
    }
    // Grants a permission with the value 'TRUE' and no company. The window test also calls it for
    // user 1, after taking the permission away.
    void permissao(int usuario, int id)
    {
        sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) "
                           "VALUES (:u, :p, NULL, 'TRUE')"),
            {P("u", usuario), P("p", id)});
    }
    // A till sale of one line of product `p`, priced from list 1.
    TVendaPDV umItem(const TProdutoTeste &p, double quantidade, double preco)
    {
        // The line's values go by position: product id, description, quantity, unit price, code,
        // price list and lot. Swapping the two numbers in the middle would still give the same
        // total but save a wrong line.
        TVendaPDV v;
        v.Adiciona({p.id, QStringLiteral("PRODUTO ") + p.codigo, quantidade, Currency::fromDouble(preco), p.codigo, 1,
                    p.lote});
        return v;
    }
    // A product of company 1 with a bar code, price `preco` (term price twice that) and 10 units.
    TProdutoTeste produtoComBarras(const char *codigo, const char *barras, double preco)
    {
        // The cash price goes in through the base helper and the term price is then set to its
        // double, so 12.50 reads back as 12.50 or 25.00 and a test can tell which of the two was
        // used.
        const TProdutoTeste p = produto(QString::fromLatin1(codigo), 1, preco, 10);
        sql(QStringLiteral("UPDATE produto SET pro_cean = :b WHERE id = :p"),
            {P("b", QString::fromLatin1(barras)), P("p", p.id)});
        sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco_prazo = :v WHERE id_produto = :p"),
            {P("v", preco * 2), P("p", p.id)});
        return p;
    }
};

// The sale lives in memory until it is closed, so the lines may carry product ids with no row in
// the database. Only the supervisor's login, password and permission are looked up there.
TEST_F(PDVTest, AnItemCancelNeedsAnActiveUserHoldingPermission215)
{
    usuario(9801, "gerente9801", true, true);
    usuario(9802, "caixa9802", true, false);
    usuario(9803, "antigo9803", false, true);
    TVendaPDV v;
    v.Adiciona({101, QStringLiteral("RACAO"), 3, Currency::fromText("12.50"), QStringLiteral("101"), 1, 0});
    v.Adiciona({102, QStringLiteral("COLEIRA"), 1, Currency(20), QStringLiteral("102"), 1, 0});
    // 3 x 12.50 + 1 x 20.00 = 57.50.
    EXPECT_EQ(v.Total(), Currency::fromText("57.50"));
    struct Caso
    {
        const char *nome, *login, *senha, *mensagem;
    };
    // Each case breaks one condition and keeps the others: the inactive user has the right
    // password and the permission, the cashier is active with the right password. A wrong password
    // and an inactive user give the same message.
    const Caso recusas[] = {
        {"wrong password", "gerente9801", "errada", "Usuário não encontrado."},
        {"inactive user", "antigo9803", "segredo", "Usuário não encontrado."},
        {"without permission 215", "caixa9802", "segredo", "Usuário sem permissão para cancelar o produto."},
    };
    for (const Caso &c : recusas)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(v.CancelaItem(0, QString::fromLatin1(c.login), QString::fromLatin1(c.senha)),
                  QString::fromUtf8(c.mensagem));
        // A refusal must leave the sale as it was; the next case cancels row 0 again and counts on
        // both lines still being there.
        EXPECT_EQ(v.Itens().size(), 2);
    }
    // No value means the cancel went through. Row 0 is taken out, so product 102 moves up to index
    // 0 and the total drops by 37.50 to 20.00.
    EXPECT_EQ(v.CancelaItem(0, QStringLiteral("gerente9801"), QStringLiteral("segredo")), std::nullopt);
    ASSERT_EQ(v.Itens().size(), 1);
    EXPECT_EQ(v.Itens()[0].id_produto, 102);
    EXPECT_EQ(v.Total(), Currency::fromText("20.00"));
}

// InicioPDV is called twice over changed data: the second call must read the database again and
// not repeat the first answer.
TEST_F(PDVTest, TheSaleStartsWithTheUsersFirstCompanyAndHisOwnPersonAsSeller)
{
    const TInicioPDV i = InicioPDV();
    EXPECT_EQ(i.idEmpresa, 1);
    EXPECT_EQ(i.empresa, QStringLiteral("LOJA UM"));
    EXPECT_EQ(i.idVendedor, vendedor);
    EXPECT_EQ(i.vendedor, QStringLiteral("VENDEDOR"));
    // A person who is no seller sells nothing at the till.
    sql(QStringLiteral("UPDATE pessoa SET pes_vendedor = false WHERE id = %1").arg(vendedor));
    // With company 1 inactive the start falls to the next one, company 2. The seller comes back as
    // 0, the value for no seller, since his person has lost the seller flag.
    sql("UPDATE empresa SET emp_ativa = false WHERE id = 1");
    const TInicioPDV j = InicioPDV();
    EXPECT_EQ(j.idEmpresa, 2);
    EXPECT_EQ(j.idVendedor, 0);
}

// The closing shows the number of the cashbox the save will use: the open one of the user's default account in the
// till's company; none when that cashbox is closed or the company has no account of his.
TEST_F(PDVTest, TheClosingShowsTheOpenCashboxOfTheUsersAccountInTheTillsCompany)
{
    // The number is changed to 7 so that the text expected is the cashbox's number as stored now;
    // the window test below finds "1" where this change is not made.
    sql(QStringLiteral("UPDATE caixa SET cai_numero = 7 WHERE id = :c"), {P("c", caixa)});
    EXPECT_EQ(NumeroCaixaPDV(1), QStringLiteral("7"));
    EXPECT_EQ(NumeroCaixaPDV(2), QString());
    sql(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now() WHERE id = :c"), {P("c", caixa)});
    EXPECT_EQ(NumeroCaixaPDV(1), QString());
}

// Product b has a valid bar code, price and stock and differs from a in its type alone, so the
// type is what keeps it from being found.
TEST_F(PDVTest, AProductIsFoundByIdOrBarCodeButNeverAsMaterialForOwnUse)
{
    const TProdutoTeste a = produtoComBarras("P-A", "7891000100103", 12.50);
    const TProdutoTeste b = produtoComBarras("P-B", "7891000100110", 3.00);
    sql(QStringLiteral("UPDATE produto SET id_tipo_produto = 7 WHERE id = %1").arg(b.id));
    // Id 0 means no id is given and the bar code decides; further down the id is given and the bar
    // code left empty.
    const std::optional<TProdutoPDV> porBarras = ProdutoPDV(1, vendedor, 0, QStringLiteral("7891000100103"));
    ASSERT_TRUE(porBarras);
    EXPECT_EQ(porBarras->id, a.id);
    EXPECT_EQ(porBarras->idLista, 1);
    EXPECT_EQ(porBarras->preco, Currency::fromText("12.50"));
    // The term price is twice the cash price, so 25.00 proves that the two prices were not read
    // from the same column.
    EXPECT_EQ(porBarras->precoPrazo, Currency::fromText("25.00"));
    EXPECT_EQ(ProdutoPDV(1, vendedor, a.id, QString())->codigo, QStringLiteral("P-A"));
    EXPECT_FALSE(ProdutoPDV(1, vendedor, 0, QStringLiteral("7891000100110")));
    // With neither id nor bar code nothing may be found; an empty text must not match some
    // product.
    EXPECT_FALSE(ProdutoPDV(1, vendedor, 0, QString()));
}

TEST_F(PDVTest, TheTextLookUpMatchesCodesWholeAndDescriptionsInPart)
{
    // The code is numeric so that a scale label can carry it: in "2012300150009" the digits after
    // the "2" are 0123, which must reach the code "123" without its leading zero.
    const TProdutoTeste a = produtoComBarras("123", "7891000100103", 5.00);
    const TProdutoTeste b = produtoComBarras("RC-9", "7891000100110", 5.00);
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-77', pro_descricao = 'RACAO GATO' WHERE id = "
                       "%1")
            .arg(b.id));
    // Product a is made inactive and is still expected in the results. The look-up reports the
    // state in `ativo` and leaves the refusal to its caller, as LocalizaProduto does in the
    // window.
    sql(QStringLiteral("UPDATE produto SET pro_descricao = 'RACAO CAO', pro_ativo = false WHERE id = %1").arg(a.id));
    struct Caso
    {
        const char *nome, *texto;
        bool balanca;
        // The ids are compared as a list, so their order counts: for "racao" the row of a, RACAO
        // CAO, must come before the row of b, RACAO GATO.
        QVector<int> ids;
    };
    // Scale labels: "2", four digits of the product code, then the price and the EAN-13 check digit.
    const Caso casos[] = {
        {"code", "123", false, {a.id}},
        {"bar code", "7891000100110", false, {b.id}},
        {"manufacturer code", "FAB-77", false, {b.id}},
        {"part of the description, any case", "racao", false, {a.id, b.id}},
        {"part of a code is no match", "12", false, {}},
        {"scale label", "2012300150009", true, {a.id}},
        {"scale label with the scale off", "2012300150009", false, {}},
        {"nothing", "XYZ", false, {}},
    };
    // The scale label is tried with the flag on and off: the same thirteen digits find product a
    // in the first case and are an ordinary text without a match in the second.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QVector<int> ids;
        for (const TLocalizadoPDV &l : LocalizaProdutoPDV(QString::fromLatin1(c.texto), 1, c.balanca))
            ids << l.id;
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_FALSE(LocalizaProdutoPDV(QStringLiteral("123"), 1, false).value(0).ativo);
    // A lot and a place narrow the rows: "racao" in b's lot, and in a place where nothing moved.
    EXPECT_EQ(LocalizaProdutoPDV(QStringLiteral("racao"), 1, false, b.lote).value(0).id, b.id);
    // The text alone matches two products; b's lot leaves one. In the calls that follow, lot 0
    // means no lot filter, and the place is the last argument.
    EXPECT_EQ(LocalizaProdutoPDV(QStringLiteral("racao"), 1, false, b.lote).size(), 1);
    EXPECT_EQ(LocalizaProdutoPDV(QStringLiteral("racao"), 1, false, 0, 1).size(), 2);
    EXPECT_TRUE(LocalizaProdutoPDV(QStringLiteral("racao"), 1, false, 0, 2).isEmpty());
    // Only the principal list counts.
    sql("UPDATE lista SET lis_principal = false");
    EXPECT_TRUE(LocalizaProdutoPDV(QStringLiteral("123"), 1, false).isEmpty());
}

// The two descriptions hold the same words in opposite order, so sorting by description and
// putting rows that begin with the text first give different results.
TEST_F(PDVTest, TheSearchFollowsItsColumnPriceAndActiveSettings)
{
    const TProdutoTeste a = produtoComBarras("A1", "7891000100103", 4.00);
    const TProdutoTeste b = produtoComBarras("B2", "7891000100110", 6.00);
    produtoComBarras("C3", "7891000100127", 8.00);
    sql(QStringLiteral("UPDATE produto SET pro_descricao = 'COLEIRA AZUL', pro_ativo = false WHERE id = %1").arg(a.id));
    sql(QStringLiteral("UPDATE produto SET pro_descricao = 'AZUL COLEIRA' WHERE id = %1").arg(b.id));
    TOpcoesPesquisaPDV o;
    o.idEmpresa = 1;
    o.campo = QStringLiteral("pro_descricao");
    auto codigos = [&](const char *texto) {
        // Column 0 of each row is the product code; the lambda reads `o` by reference, so the
        // options changed further down apply to its next call.
        QStringList r;
        for (const auto &l : PesquisaProdutoPDV(o, QString::fromLatin1(texto)).rows)
            r << l[0].toString();
        return r;
    };
    // "%" matches every row, which leaves the order by description: AZUL COLEIRA, COLEIRA AZUL,
    // then C3's own. For "coleira" A1 overtakes B2, because its description begins with the word.
    EXPECT_EQ(codigos("%"), (QStringList{QStringLiteral("B2"), QStringLiteral("A1"), QStringLiteral("C3")}));
    // Rows that begin with the text come first.
    EXPECT_EQ(codigos("coleira"), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    // A code typed whole matches in any column.
    EXPECT_EQ(codigos("c3"), QStringList{QStringLiteral("C3")});
    // A1 is the inactive one, so "coleira" now gives B2 alone.
    o.somenteAtivos = true;
    EXPECT_EQ(codigos("coleira"), QStringList{QStringLiteral("B2")});
    // B2's description does not contain "B2", so the row is found by its code. Column 6 is the
    // price, here the term price 2 x 6.00 = 12.00, and column 7 the 10 units in stock.
    const TDBResult prazo = PesquisaProdutoPDV(o, QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(prazo.rows[0][6].toDouble(), 12.00);
    EXPECT_DOUBLE_EQ(prazo.rows[0][7].toDouble(), 10);
    // The same column 6 now carries the cash price; the option changes the value and not the
    // layout of the row.
    o.precoVista = true;
    EXPECT_DOUBLE_EQ(PesquisaProdutoPDV(o, QStringLiteral("B2")).rows[0][6].toDouble(), 6.00);
    // Parameter 95 of the company chooses the price; 30 the first column.
    parametro(95, 1, QStringLiteral("Vista"));
    parametro(30, 0, QStringLiteral("Barras"));
    // The options are read again after each change of a parameter, so every check sees the value
    // just written.
    const TOpcoesPesquisaPDV lidas = OpcoesPesquisaPDV(1);
    EXPECT_TRUE(lidas.precoVista);
    EXPECT_EQ(lidas.campo, QStringLiteral("pro_cean"));
    parametro(30, 0, QStringLiteral("Código"));
    EXPECT_EQ(OpcoesPesquisaPDV(1).campo, QStringLiteral("pro_codigo"));
    parametro(95, 1, QStringLiteral("Prazo"));
    EXPECT_FALSE(OpcoesPesquisaPDV(1).precoVista);
    // The bar-code column shows only for exactly "True".
    parametro(141, 0, QStringLiteral("True"));
    EXPECT_TRUE(OpcoesPesquisaPDV(1).mostraBarras);
    parametro(141, 0, QStringLiteral("TRUE"));
    EXPECT_FALSE(OpcoesPesquisaPDV(1).mostraBarras);
}

TEST_F(PDVTest, TheClosingSpreadsTheDiscountAndWritesOnePaymentPerAmount)
{
    TVendaPDV v;
    v.Adiciona({1, QStringLiteral("A"), 3, Currency::fromText("10.00"), QStringLiteral("A"), 1, 0});
    v.Adiciona({2, QStringLiteral("B"), 1, Currency::fromText("5.00"), QStringLiteral("B"), 1, 0});
    TFechamentoPDV f;
    f.desconto = Currency::fromText("3.50");
    f.dinheiro = Currency::fromText("20.00");
    f.credito = Currency::fromText("11.50");
    const TVenda venda = v.VendaBalcao(1, f, QDate(2026, 3, 2));
    ASSERT_EQ(venda.itens.size(), 2);
    // The sum of the shares is what must match the discount to the cent; how much falls on each
    // line is left open here.
    EXPECT_EQ(venda.itens[0].desconto + venda.itens[1].desconto, Currency::fromText("3.50"));
    ASSERT_EQ(venda.empresas.size(), 1);
    EXPECT_EQ(venda.empresas[0].total_doc, Currency::fromText("31.50"));
    // Cheque and the other amounts left at zero write no payment, and cash comes before credit in
    // the list.
    ASSERT_EQ(venda.parcelas.size(), 2);
    EXPECT_EQ(venda.parcelas[0].id_tipo_pagamento, TIPO_PAGAMENTO_DINHEIRO);
    EXPECT_EQ(venda.parcelas[1].id_tipo_pagamento, 3);
    EXPECT_EQ(venda.parcelas[1].Valor, Currency::fromText("11.50"));
    EXPECT_EQ(venda.parcelas[1].Vencimento, QDate(2026, 3, 2));
}

// Three attempts with the same sale: nothing received, too little received, and more than enough.
// The first two must leave no row behind, which is checked before the third writes the sale.
TEST_F(PDVTest, TheClosingSavesThroughTheCounterSaleAndAsksForTheNFCe)
{
    const TProdutoTeste a = produtoComBarras("P-A", "7891000100103", 12.50);
    const TVendaPDV v = umItem(a, 3, 12.50);
    int pedido = 0, operacao = 0;
    // Stands in for the issuing of the fiscal note: it keeps the document and operation it was
    // asked for and reports success, so the test can compare them with the sale saved.
    ServicosVenda().GerarNotaFiscal = [&](int documento, int op, bool, int, int &) {
        pedido = documento;
        operacao = op;
        return true;
    };
    TFechamentoPDV f;
    // Nothing paid: refused before any write.
    EXPECT_TRUE(GravaVendaPDV(v, InicioPDV(), f, true).recusa);
    // 20.00 received against a total of 3 x 12.50 = 37.50.
    f.dinheiro = Currency::fromText("20.00");
    const std::optional<TRecusaVenda> curta = GravaVendaPDV(v, InicioPDV(), f, true).recusa;
    ASSERT_TRUE(curta);
    EXPECT_TRUE(curta->mensagem.startsWith(QStringLiteral("Verifique os valores recebidos!")));
    EXPECT_EQ(linhasDaVenda(), 0);
    parametro(57, 1, QStringLiteral("TRUE"));
    f.dinheiro = Currency::fromText("50.00");
    // The last argument asks for the NFC-e; the cheque and buyer tests pass false and need no
    // substitute service.
    const TResultadoPDV r = GravaVendaPDV(v, InicioPDV(), f, true);
    ASSERT_FALSE(r.recusa) << r.recusa->mensagem.toStdString();
    ASSERT_GT(r.idDocumento, 0);
    // The note must be asked for the very document just saved, so the sale has its id before the
    // service is called.
    EXPECT_EQ(pedido, r.idDocumento);
    EXPECT_EQ(operacao, ID_OPERACAO_NFCE_SAIDA_PADRAO);
    // Cash net of the change handed back.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_par_valor::text, ',') FROM documento_parcela WHERE "
                                   "id_documento = %1")
                        .arg(r.idDocumento)),
              QStringLiteral("37.50"));
}

// The amount, 2 x 12.50 = 25.00, is covered by the cheque in both attempts, so the missing cheque
// data is the only reason for the first refusal.
TEST_F(PDVTest, AChequeIsSavedWithItsDataAndRefusedWithout)
{
    const TProdutoTeste a = produtoComBarras("P-A", "7891000100103", 12.50);
    const TVendaPDV v = umItem(a, 2, 12.50);
    TFechamentoPDV f;
    f.cheque = Currency::fromText("25.00");
    const std::optional<TRecusaVenda> semDados = GravaVendaPDV(v, InicioPDV(), f, false).recusa;
    ASSERT_TRUE(semDados);
    EXPECT_TRUE(semDados->mensagem.startsWith(QStringLiteral("Verifique os dados digitados do cheque!")));
    // A reference into `f`, so filling it completes the closing that is sent again below.
    TParcelaVenda &c = f.dadosCheque;
    c.chq_banco = QStringLiteral("001");
    c.chq_agencia = QStringLiteral("1234");
    c.chq_conta = QStringLiteral("99887");
    c.chq_numero = QStringLiteral("000123");
    c.chq_emissao = QDate::currentDate();
    // Twenty days ahead of today; the payment's due date must follow the cheque's deposit date,
    // which the query reads back as a difference of 20 days. Relative dates keep the test valid on
    // any day.
    c.chq_data_dep = QDate::currentDate().addDays(20);
    c.chq_titular = QStringLiteral("CLIENTE DO CHEQUE");
    c.chq_titular_doc = QStringLiteral("52998224725");
    const TResultadoPDV r = GravaVendaPDV(v, InicioPDV(), f, false);
    ASSERT_FALSE(r.recusa) << r.recusa->mensagem.toStdString();
    const TDBResult p =
        admin->exec(QStringLiteral("SELECT c.che_numero, c.che_valor::text, p.doc_par_vencimento - CURRENT_DATE FROM "
                                   "documento_parcela p JOIN cheque c ON c.id = p.id_cheque WHERE p.id_documento = :d"),
                    {P("d", r.idDocumento)});
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0][0].toString(), QStringLiteral("000123"));
    EXPECT_EQ(p.rows[0][1].toDouble(), 25.00);
    EXPECT_EQ(p.rows[0][2].toInt(), 20);
}

// The cash equals the total, so the missing name is what refuses the first attempt. On the second
// the name is stored in capitals, whatever the case typed.
TEST_F(PDVTest, TheBuyersNameGoesWithTheSaleWhereTheCompanyRequiresIt)
{
    const TProdutoTeste a = produtoComBarras("P-A", "7891000100103", 12.50);
    parametro(35, 1, QStringLiteral("TRUE"));
    const TVendaPDV v = umItem(a, 1, 12.50);
    TFechamentoPDV f;
    f.dinheiro = Currency::fromText("12.50");
    const std::optional<TRecusaVenda> semNome = GravaVendaPDV(v, InicioPDV(), f, false).recusa;
    ASSERT_TRUE(semNome);
    EXPECT_EQ(semNome->mensagem, QStringLiteral("Informe o nome do comprador"));
    f.comprador = QStringLiteral("Maria da Silva");
    const TResultadoPDV r = GravaVendaPDV(v, InicioPDV(), f, false);
    ASSERT_FALSE(r.recusa) << r.recusa->mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_nome_comprador FROM documento WHERE id = %1").arg(r.idDocumento)),
              QStringLiteral("MARIA DA SILVA"));
}

// ---- the window -------------------------------------------------------------------------------------------------

class PDVJanelaTest : public PDVTest
{
protected:
    // The window is made after the base has prepared the data, because it shows the company and
    // seller of the user as soon as it opens.
    void SetUp() override
    {
        PDVTest::SetUp();
        if (IsSkipped())
            return;
        janela = new TdfmPDV3;
        janela->resize(1366, 768);
        janela->show();
        // A failed ASSERT inside ativa() returns from ativa() alone; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(ativa());
    }
    void TearDown() override
    {
        // The pointer is guarded: if a test closed the window and Qt destroyed it, data() is null
        // and the delete does nothing. The window goes before the base clears what it works on.
        delete janela.data();
        PDVTest::TearDown();
    }
    // The window active again, as after a message box the user answered.
    void ativa()
    {
        janela->activateWindow();
        // Focus and key checks depend on the window being active, and activation arrives later
        // through the event loop, hence the wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    }
    // Types `texto` into `campo` and presses Enter.
    void digita(QWidget *campo, const char *texto)
    {
        // The keys go in at the cursor and nothing is cleared first, so a field still holding a
        // rejected text must be cleared by the caller, as the cancel test does with user and
        // password.
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromLatin1(texto));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    QPointer<TdfmPDV3> janela;
};

// Follows one sale from the first key to the rows in the database: three lines typed, an unknown
// code refused, the closing paid in cash, and then the document, its lines, its payment, the stock
// and the cashbox read back.
TEST_F(PDVJanelaTest, AWholeSaleTypedAtTheKeyboardIsSavedAndReadBack)
{
    const TProdutoTeste a = produtoComBarras("P-A", "7891000100103", 12.50);
    const TProdutoTeste b = produtoComBarras("P-B", "7891000100110", 4.25);
    EXPECT_EQ(janela->lbEmpresa->text(), QStringLiteral("LOJA UM"));
    EXPECT_EQ(janela->lbVendedor->text(), QStringLiteral("VENDEDOR"));
    EXPECT_EQ(janela->lbCliente->text(), QStringLiteral("CONSUMIDOR"));
    // F1, quantity 3, Enter back to the code; letters never reach the code.
    QTest::keyClick(janela->txtCodigo, Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), janela->txtQuantidade);
    // The box shows 1 beforehand; the typed 3 must replace it and not be added to it, or the
    // quantity would become 13 or 31.
    QTest::keyClicks(janela->txtQuantidade, QStringLiteral("3"));
    QTest::keyClick(janela->txtQuantidade, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), janela->txtCodigo);
    QTest::keyClicks(janela->txtCodigo, QStringLiteral("78910x00100103"));
    EXPECT_EQ(janela->txtCodigo->text(), QStringLiteral("7891000100103"));
    QTest::keyClick(janela->txtCodigo, Qt::Key_Return);
    EXPECT_EQ(janela->txtProduto->text(), QStringLiteral("PRODUTO P-A"));
    EXPECT_EQ(janela->txtPrecoUnitario->text(), QStringLiteral("12,50"));
    EXPECT_EQ(janela->txtSubTotal->text(), QStringLiteral("37,50"));
    // The quantity returns to 1 after each line, so the 3 does not carry over to the next product.
    EXPECT_EQ(janela->txtQuantidade->text(), QStringLiteral("1"));
    // The same code again is a second row; then another product.
    QTest::keyClick(janela->txtCodigo, Qt::Key_Return);
    digita(janela->txtCodigo, "7891000100110");
    ASSERT_EQ(janela->grdItens->rowCount(), 3);
    EXPECT_EQ(janela->grdItens->item(0, 3)->text(), QStringLiteral("3,000"));
    EXPECT_EQ(janela->grdItens->item(1, 3)->text(), QStringLiteral("1,000"));
    // 37.50 + 12.50 + 4.25 = 54.25.
    EXPECT_EQ(janela->txtTotal->text(), QStringLiteral("54,25"));
    {
        // Answers the message box that would otherwise wait for a user, and keeps its text. It
        // lives just for this block, so later boxes are not answered by it.
        TRespostaAutomatica ok;
        digita(janela->txtCodigo, "999");
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Produto não encontrado.")});
    }
    ASSERT_EQ(janela->venda.Itens().size(), 3);

    QString totalFechamento;
    QStringList mensagens;
    // Takes the place of showing the closing dialog and waiting for the user; the value returned
    // is the dialog's result, by which the window knows whether the sale was saved.
    janela->exibeFechamento = [&](TdfmFechamentoPDV &f) {
        totalFechamento = f.txtTotal->text();
        EXPECT_EQ(f.txtCliente->text(), QStringLiteral("CONSUMIDOR"));
        EXPECT_EQ(f.txtCaixa->text(), QStringLiteral("1"));
        f.show();
        // 60,00 in cash: 5,75 back.
        f.txtDinheiro->setFocus();
        // Selects the amount shown so that the typed one replaces it.
        f.txtDinheiro->selectAll();
        QTest::keyClicks(f.txtDinheiro, QStringLiteral("60,00"));
        QTest::keyClick(f.txtDinheiro, Qt::Key_Return);
        EXPECT_EQ(f.txtTroco->text(), QStringLiteral("5,75"));
        TRespostaAutomatica resposta;
        f.btnSalvar->setFocus();
        QTest::keyClick(f.btnSalvar, Qt::Key_Space);
        // Copied out because `resposta` ends with this function, while the check comes after F12
        // has returned.
        mensagens = resposta.textos;
        return f.result();
    };
    QTest::keyClick(janela->txtCodigo, Qt::Key_F12);
    // The text is empty until the substitute runs, so this also proves that F12 opened the
    // closing.
    EXPECT_EQ(totalFechamento, QStringLiteral("54,25"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // A new sale on screen; the one typed is in the database.
    EXPECT_TRUE(janela->venda.Itens().isEmpty());
    EXPECT_EQ(janela->txtTotal->text(), QStringLiteral("0,00"));
    const TDBResult d = admin->exec(
        QStringLiteral("SELECT d.id, d.doc_numero, d.doc_total::text, d.id_pessoa_endereco, d.id_operacao, "
                       "d.doc_conferido, (SELECT id_pessoa_atendimento FROM documento_atendimento WHERE id_documento "
                       "= d.id) FROM documento d"));
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0][1].toInt(), 15);
    EXPECT_EQ(d.rows[0][2].toString(), QStringLiteral("54.25"));
    EXPECT_EQ(d.rows[0][3].toInt(), ID_ENDERECO_CONSUMIDOR);
    EXPECT_EQ(d.rows[0][4].toInt(), ID_OPERACAO_ROMANEIO);
    EXPECT_TRUE(d.rows[0][5].toBool());
    EXPECT_EQ(d.rows[0][6].toInt(), vendedor);
    const int documento = d.rows[0][0].toInt();
    // Ordered by the line's position, the rows must come back as typed. The two lines of P-A stay
    // apart and are not merged into one of 4 units.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(p.pro_codigo || ':' || dp.doc_pro_quantidade::float8 || ':' || "
                                   "dp.doc_pro_valor_total, ',' ORDER BY dp.doc_pro_order) FROM documento_produto dp "
                                   "JOIN produto p ON p.id = dp.id_produto WHERE dp.id_documento = %1")
                        .arg(documento)),
              QStringLiteral("P-A:3:37.5000,P-A:1:12.5000,P-B:1:4.2500"));
    // The payment is the sale's 54.25 and not the 60.00 handed over.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_tipo_pagamento || ':' || doc_par_valor, ',') FROM "
                                   "documento_parcela WHERE id_documento = %1")
                        .arg(documento)),
              QStringLiteral("1:54.25"));
    // Stock left and the cash settled in the cashbox.
    EXPECT_EQ(valor(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)::float8 || '/' || "
                                   "fn_produto_estoque_fisico(%2)::float8")
                        .arg(a.id)
                        .arg(b.id)),
              QStringLiteral("6/9"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = %1").arg(caixa)), 1);
}

// F11 opens the closing as F12 does. Leaving it by Rejected must keep both lines and write no
// document, even after amounts were changed in the dialog.
TEST_F(PDVJanelaTest, TheClosingShowsTheSalesTotalAndGoingBackKeepsTheSale)
{
    produtoComBarras("P-A", "7891000100103", 12.50);
    digita(janela->txtCodigo, "7891000100103");
    digita(janela->txtCodigo, "7891000100103");
    QString total, troco;
    janela->exibeFechamento = [&](TdfmFechamentoPDV &f) {
        total = f.txtTotal->text();
        troco = f.txtTroco->text();
        // isVisible() is false for any child of a hidden dialog, so without this the check on the
        // cheque's group would prove nothing.
        f.show();
        // The cheque's data are asked only while there is a cheque amount.
        EXPECT_FALSE(f.grpCheque->isVisible());
        f.txtCheque->setValue(10);
        EXPECT_TRUE(f.grpCheque->isVisible());
        // 25.00 - 5.00 = 20.00; the dialog's own total follows the discount at once.
        f.txtDesconto->setValue(5);
        EXPECT_EQ(f.txtTotal->text(), QStringLiteral("20,00"));
        return int(QDialog::Rejected);
    };
    QTest::keyClick(janela->txtCodigo, Qt::Key_F11);
    EXPECT_EQ(total, janela->txtTotal->text());
    EXPECT_EQ(total, QStringLiteral("25,00"));
    EXPECT_EQ(troco, QStringLiteral("0,00"));
    EXPECT_EQ(janela->venda.Itens().size(), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 0);
}

// Goes through the cancel in order: F5 refused, F5 allowed, a line chosen, the supervisor's user
// and password, the cancel itself, and Esc twice. The window stays the same throughout, so
// permissions must be read when F5 is pressed.
TEST_F(PDVJanelaTest, F5IsRefusedWithoutPermission215AndTheSupervisorCancelsAnItem)
{
    produtoComBarras("P-A", "7891000100103", 12.50);
    produtoComBarras("P-B", "7891000100110", 4.25);
    digita(janela->txtCodigo, "7891000100103");
    digita(janela->txtCodigo, "7891000100110");
    // User 1 loses the master flag as well as the permission, so that neither can open the panel
    // for him.
    sql("UPDATE usuario SET usr_master = false WHERE id = 1");
    sql("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = 215");
    QTest::keyClick(janela->txtCodigo, Qt::Key_F5);
    EXPECT_FALSE(janela->panelCancelaItem->isVisible());
    ASSERT_TRUE(dfmAlerta);
    EXPECT_TRUE(dfmAlerta->isVisible());
    // The alert is a window that stays on screen and not a message box to be answered; it is
    // hidden by hand and the till made active again before more keys are sent.
    dfmAlerta->hide();
    ASSERT_NO_FATAL_FAILURE(ativa());

    permissao(1, 215);
    usuario(9801, "gerente9801", true, true);
    QTest::keyClick(janela->txtCodigo, Qt::Key_F5);
    ASSERT_TRUE(janela->panelCancelaItem->isVisible());
    ASSERT_EQ(janela->grdCancela->rowCount(), 2);
    // Enter on the chosen row cancels nothing yet; it moves on to the supervisor's user.
    janela->grdCancela->setCurrentCell(0, 0);
    QTest::keyClick(janela->grdCancela, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), janela->txtUsuarioCancelamento);
    {
        TRespostaAutomatica ok;
        digita(janela->txtUsuarioCancelamento, "abc");
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Usuário não encontrado.")});
    }
    ASSERT_NO_FATAL_FAILURE(ativa());
    janela->txtUsuarioCancelamento->clear();
    // The user's id may be typed in place of the login, and the field then shows the login found.
    digita(janela->txtUsuarioCancelamento, "9801");
    EXPECT_EQ(janela->txtUsuarioCancelamento->text(), QStringLiteral("gerente9801"));
    ASSERT_EQ(QApplication::focusWidget(), janela->txtSenha);
    {
        TRespostaAutomatica ok;
        digita(janela->txtSenha, "errada");
        janela->btnCancelar->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Usuário não encontrado.")});
        // The wrong password leaves both lines, and the panel keeps the row and user chosen for
        // another try.
        EXPECT_EQ(janela->venda.Itens().size(), 2);
    }
    ASSERT_NO_FATAL_FAILURE(ativa());
    janela->txtSenha->clear();
    digita(janela->txtSenha, "segredo");
    // Enter in the password field moves to the button; the line goes when the button is pressed.
    ASSERT_EQ(QApplication::focusWidget(), janela->btnCancelar);
    janela->btnCancelar->click();
    ASSERT_EQ(janela->venda.Itens().size(), 1);
    EXPECT_EQ(janela->venda.Itens()[0].codigo, QStringLiteral("P-B"));
    EXPECT_EQ(janela->txtTotal->text(), QStringLiteral("4,25"));
    // The panel stays open after a cancel, so another line can follow.
    EXPECT_TRUE(janela->panelCancelaItem->isVisible());
    // Esc hides the panel first, and only then closes the window.
    QTest::keyClick(janela->txtSenha, Qt::Key_Escape);
    EXPECT_FALSE(janela->panelCancelaItem->isVisible());
    // The password must not remain in the hidden field for whoever opens the panel next.
    EXPECT_TRUE(janela->txtSenha->text().isEmpty());
    QTest::keyClick(janela->txtCodigo, Qt::Key_Escape);
    // Closing leaves the window's destruction as a posted event, which no event loop is running
    // here to deliver; without this line the guarded pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

// The same dialog steps run for F3 and F7, and the product is accepted both times. Only F7 may put
// it in the sale.
TEST_F(PDVJanelaTest, F7AddsTheProductPickedInTheSearchAndF3OnlyLooks)
{
    produtoComBarras("A1", "7891000100103", 4.00);
    const TProdutoTeste b = produtoComBarras("B2", "7891000100110", 6.00);
    produtoComBarras("C3", "7891000100127", 8.00);
    int vezes = 0;
    QString rotulo, registro;
    janela->exibePesquisa = [&](TdfmPDVPesquisaProduto &d) {
        ++vezes;
        d.show();
        // Enter with nothing typed lists every product; a click on "Produto" searches the description.
        QTest::keyClick(d.edPesquisar, Qt::Key_Return);
        EXPECT_EQ(d.grdProduto->rowCount(), 3);
        // Enter lists every product whatever is typed; the title's click searches the text.
        d.edPesquisar->setText(QStringLiteral("B2"));
        QTest::keyClick(d.edPesquisar, Qt::Key_Return);
        EXPECT_EQ(d.grdProduto->rowCount(), 3);
        // Column 3 is the description, so the search now uses the text "B2" and one row of the
        // three remains, which idProduto() then reports.
        d.grdProdutoTitleClick(3);
        rotulo = d.lblCampoBusca->text();
        registro = d.lblRegistro->text();
        EXPECT_EQ(d.idProduto(), b.id);
        // Enter on the grid accepts the current row; the result passed on below comes from this.
        QTest::keyClick(d.grdProduto, Qt::Key_Return);
        return d.result();
    };
    QTest::keyClick(janela->txtCodigo, Qt::Key_F3);
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(janela->venda.Itens().isEmpty());
    QTest::keyClick(janela->txtCodigo, Qt::Key_F7);
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(rotulo, QStringLiteral("Produto:"));
    EXPECT_EQ(registro, QStringLiteral("Registro 1 de 1"));
    ASSERT_EQ(janela->venda.Itens().size(), 1);
    EXPECT_EQ(janela->venda.Itens()[0].id_produto, b.id);
    // The line takes the cash price 6.00 and not the term price, which is 12.00.
    EXPECT_EQ(janela->txtTotal->text(), QStringLiteral("6,00"));
    // F4 and F6 do nothing.
    QTest::keyClick(janela->txtCodigo, Qt::Key_F4);
    QTest::keyClick(janela->txtCodigo, Qt::Key_F6);
    EXPECT_EQ(janela->venda.Itens().size(), 1);
}

// Both products contain "PRODUTO A", so the text goes to the search dialog for the user to choose.
// The substitute accepts without a search or a choice, and the sale must stay empty.
TEST_F(PDVJanelaTest, AProductTextMatchingSeveralOpensTheSearchAndAddsNothing)
{
    produtoComBarras("A1", "7891000100103", 4.00);
    produtoComBarras("A2", "7891000100110", 6.00);
    QString texto;
    janela->exibePesquisa = [&](TdfmPDVPesquisaProduto &d) {
        texto = d.edPesquisar->text();
        return int(QDialog::Accepted);
    };
    janela->txtProduto->setText(QStringLiteral("PRODUTO A"));
    EXPECT_TRUE(janela->LocalizaProduto(QStringLiteral("PRODUTO A"), QString(), QString()));
    EXPECT_EQ(texto, QStringLiteral("PRODUTO A"));
    EXPECT_TRUE(janela->venda.Itens().isEmpty());
    sql("UPDATE produto SET pro_ativo = false WHERE pro_codigo = 'A2'");
    TRespostaAutomatica ok;
    // The whole code names one product, so no dialog is opened; being inactive, it is refused with
    // a message and false.
    EXPECT_FALSE(janela->LocalizaProduto(QStringLiteral("A2"), QString(), QString()));
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de produto.")});
}

TEST_F(PDVJanelaTest, TheMenuOpensOneWindowUnderPermission214)
{
    RegistraJanelasVendas();
    // Entries of the menu may have no class, so the pointer is tested before it is converted. The
    // iterators come from separate calls, which works because they belong to one and the same
    // list.
    const auto item = std::find_if(ItensMenuPrincipal().begin(), ItensMenuPrincipal().end(), [](const TItemMenu &i) {
        return i.classe && QString::fromUtf8(i.classe) == QLatin1String("TdfmPDV3");
    });
    ASSERT_NE(item, ItensMenuPrincipal().end());
    TdfmPrincipal principal;
    QVector<int> pedidas;
    bool permite = false;
    // The permission check is a static member shared by other tests; the destructor puts it back
    // even when an ASSERT leaves the test early.
    struct TRestaura
    {
        std::function<bool(int, const QString &)> original = TdfmPrincipal::verificaPermissao;
        ~TRestaura() { TdfmPrincipal::verificaPermissao = original; }
    } restaura;
    // Records each permission number asked for and answers with `permite`, so the same menu entry
    // can be refused and then allowed.
    TdfmPrincipal::verificaPermissao = [&](int n, const QString &) {
        pedidas << n;
        return permite;
    };
    principal.executaItem(*item);
    // The whole list is compared: 214 asked once and nothing else.
    EXPECT_EQ(pedidas, QVector<int>{214});
    EXPECT_EQ(JanelaAberta(QStringLiteral("TdfmPDV3")), nullptr);
    permite = true;
    principal.executaItem(*item);
    auto *aberta = qobject_cast<TdfmPDV3 *>(JanelaAberta(QStringLiteral("TdfmPDV3")));
    ASSERT_NE(aberta, nullptr);
    // Running the entry again must bring back the window already open, which the same pointer and
    // the single subwindow show.
    principal.executaItem(*item);
    EXPECT_EQ(JanelaAberta(QStringLiteral("TdfmPDV3")), aberta);
    EXPECT_EQ(principal.mdi->subWindowList().size(), 1);
}

// The entry column keeps its block in the middle of what the window's height leaves it, at any height; price and
// totals, shown only, send the focus back to the code.
TEST_F(PDVJanelaTest, TheEntryBlockStaysCentredAndThePricesSendTheFocusToTheCode)
{
    // The height grows and then shrinks, so a spacer that could stretch but not give space back
    // would be caught.
    for (int altura : {768, 1000, 600})
    {
        SCOPED_TRACE(altura);
        janela->resize(1366, altura);
        // The new geometry is set by the layout when its events are handled; measured earlier, it
        // would still be the former height's.
        QApplication::processEvents();
        // The space left over is the column less the block's preferred height, and half of it goes
        // above. The division drops the remainder: 101 free pixels give 50 above.
        const int livre = janela->colunaCampos->height() - janela->blocoCampos->sizeHint().height();
        ASSERT_GT(livre, 1);
        EXPECT_EQ(janela->espacoAcima->geometry().height(), livre / 2);
        EXPECT_EQ(janela->blocoCampos->y(), livre / 2) << "the block starts below the upper spacer";
    }
    for (QLineEdit *e : {janela->txtPrecoUnitario, janela->txtSubTotal, janela->txtTotal})
    {
        // The focus starts on the quantity, so finding it on the code afterwards means it was sent
        // there and had not simply stayed.
        janela->txtQuantidade->setFocus();
        e->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), janela->txtCodigo);
    }
}
