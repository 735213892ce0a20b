// Sale document printout: the page layout against a golden stream received by a loopback printer.
#include "core/unImpressaoPedido.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "testing/DMTeste.h"
#include "testing/Ouro.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace
{
// A sale of operation 1: three items, one in cash and one on account.
TPedidoImpressao venda()
{
    TPedidoImpressao p;
    p.romaneio = true;
    p.empresa = QStringLiteral("Agropecuária São João");
    p.empEndereco = QStringLiteral("Rua das Flores");
    p.empNumero = QStringLiteral("100");
    p.empFone = QStringLiteral("6733331111");
    p.docNumero = QStringLiteral("4521");
    p.vendedor = QStringLiteral("José Antônio Vendedor da Silva");
    p.emissao = QStringLiteral("15/03/2026 10:20:30");
    p.idPessoa = QStringLiteral("1207");
    p.cliente = QStringLiteral("MARIA CONCEIÇÃO");
    p.cnpjCpf = QStringLiteral("12345678909");
    p.endereco = QStringLiteral("Avenida Brasil");
    p.numero = QStringLiteral("55");
    p.bairro = QStringLiteral("Centro");
    p.cep = QStringLiteral("79000000");
    p.cidade = QStringLiteral("Campo Grande");
    p.fone = QStringLiteral("67999998888");
    p.uf = QStringLiteral("MS");
    p.ieRg = QStringLiteral("ISENTO");
    // The values follow the order code, animal, description, unit, quantity, unit value, list
    // value, discount. An empty TDecimal as list value leaves the item without a list price.
    p.itens = {{QStringLiteral("101"), QString(), QStringLiteral("RAÇÃO CÃES 15KG"), QStringLiteral("SC"), 2,
                TDecimal::fromText("89.90"), TDecimal(), Currency()},
               {QStringLiteral("205"), QStringLiteral("REX"), QStringLiteral("VACINA V10"), QStringLiteral("DS"), 1,
                TDecimal::fromText("45.50"), TDecimal(), Currency(5)},
               {QStringLiteral("3"), QString(), QStringLiteral("COLEIRA"), QStringLiteral("UN"), 1.5, TDecimal(10),
                TDecimal(), Currency()}};
    // The figures agree with the items: 2 x 89,90 + 45,50 + 1,5 x 10,00 = 240,30; less the
    // discount of 5,00 on the second item gives 235,30. The two payments, 100,00 and 135,30, add
    // up to the same total, so a change to one figure has to be carried to the others and to the
    // golden page.
    p.subtotal = Currency::fromText("240.30");
    p.desconto = 5;
    p.total = Currency::fromText("235.30");
    p.parcelas = {{QStringLiteral("15/03/2026"), Currency(100), QStringLiteral("DINHEIRO"), QString()},
                  {QStringLiteral("15/04/2026"), Currency::fromText("135.30"), QStringLiteral("CARTEIRA"), QString()}};
    return p;
}

// The lines of the page between the CR LF breaks.
QList<QByteArray> linhas(const QByteArray &b)
{
    QList<QByteArray> l;
    qsizetype de = 0;
    for (qsizetype i; (i = b.indexOf("\r\n", de)) >= 0; de = i + 2)
        l << b.mid(de, i - de);
    // What follows the last break is kept even when it is empty: "a CR LF b" gives two lines, and
    // "a CR LF" gives "a" and an empty one. Joining the list with CR LF gives back the input.
    l << b.mid(de);
    return l;
}
} // namespace

TEST(ImpressaoPedido, RomaneioDeTresItensComEntradaEAPrazo)
{
    const QByteArray t = TextoPedido(venda());
    EXPECT_TRUE(t.startsWith("\x0F\x1B\x32\x1B\x43\x21"));
    EXPECT_TRUE(t.endsWith("\x0F\x0C"));
    // The golden file holds the whole page. The checks after it pin single lines, so a failure
    // there names the rule that broke and not just a difference in bytes.
    EXPECT_TRUE(kivotest::IgualAoOuro("pedido/romaneio.txt", t.toStdString()));

    const QList<QByteArray> l = linhas(t);
    int romaneio = -1, separadorTotais = -1;
    for (int i = 0; i < l.size(); ++i)
    {
        // The seller is looked for without accents although the sale spells the name with them, so
        // this also checks that the header prints plain letters.
        if (l[i].contains("ROMANEIO : 4521 Vend: Jose Antonio "))
            romaneio = i;
        // Only the first match is kept. The line must be exactly 130 dashes and the control byte,
        // so a rule without that byte is passed over.
        if (separadorTotais < 0 && l[i] == QByteArray(130, '-') + "\x12")
            separadorTotais = i;
    }
    ASSERT_GE(romaneio, 0);
    // The lines up to eight above the separator are indexed below. This stops the test before a
    // negative index when the separator is missing or too near the top.
    ASSERT_GT(separadorTotais, 10);
    // Three items and the discount line bring the counter to 5: seven blank lines fill it to 12.
    for (int i = separadorTotais - 7; i < separadorTotais; ++i)
        EXPECT_EQ(l[i], " ") << "linha " << i;
    EXPECT_TRUE(l[separadorTotais - 8].contains("DESCONTO ESPECIAL"));
    // The payments begin three lines below the separator, one line each. The sums stand at the
    // right end of those same lines: the 100,00 paid down on the first, the 135,30 on account on
    // the second.
    const int parcela1 = separadorTotais + 3;
    EXPECT_TRUE(l[parcela1].startsWith("4521-01   1o Vencimento : 15/03/2026    100,00   DINHEIRO"));
    EXPECT_TRUE(l[parcela1].endsWith("      Entrada : 100,00")) << l[parcela1].constData();
    EXPECT_TRUE(l[parcela1 + 1].endsWith("      A Prazo : 135,30")) << l[parcela1 + 1].constData();
}

TEST(ImpressaoPedido, SemDescontoOitoLinhasEmBrancoAntesDosTotais)
{
    TPedidoImpressao p = venda();
    // Only the discount of the item goes; the document keeps its own of 5. The discount line must
    // therefore depend on the items. Without it the counter stands at 4, and 12 - 4 leaves eight
    // blank lines.
    p.itens[1].desconto = Currency();
    const QList<QByteArray> l = linhas(TextoPedido(p));
    // A separator that is not found gives the size of the list as its index, which the assertion
    // below turns into a failure.
    const auto sep = std::find(l.begin(), l.end(), QByteArray(130, '-') + "\x12") - l.begin();
    ASSERT_LT(sep, l.size());
    for (auto i = sep - 8; i < sep; ++i)
        EXPECT_EQ(l[i], " ") << "linha " << i;
    // The line above the blank ones has text, so there are exactly eight of them and not more.
    EXPECT_NE(l[sep - 9], " ");
}

TEST(ImpressaoPedido, OrcamentoTudoAPrazoEPrecoDeLista)
{
    struct Caso
    {
        const char *nome;
        bool romaneio;
        bool valorLista;
        const char *cabecalho;
        const char *totais;
    } casos[] = {
        {"orcamento", false, false, "ORCAMENTO : 4521", "Total Bruto: 240,30       Total Desc.: 5,00"},
        // Item 1 at list 99,90 above its 89,90: the total at list prices is 2 x 99,90 + 45,50 + 15,00 = 260,30.
        {"preco de lista", true, true, "ROMANEIO : 4521", "Total Bruto: 260,30       Total Desc.: 25,00"},
    };
    // With list prices the discount printed is the gap between the list total and what is paid:
    // 260,30 - 235,30 = 25,00. That is the 5,00 given on the second item and 2 x 10,00 on the
    // first.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TPedidoImpressao p = venda();
        p.romaneio = c.romaneio;
        p.valorLista = c.valorLista;
        // Both cases carry the list price; only valorLista decides whether the page shows it. The
        // first case proves that a list price alone changes nothing.
        p.itens[0].lista = TDecimal::fromText("99.90");
        // A single payment on account for the whole total, so the sum on account is printed on the
        // first payment line, with no down payment before it.
        p.parcelas = {
            {QStringLiteral("15/04/2026"), Currency::fromText("235.30"), QStringLiteral("CARTEIRA"), QString()}};
        const QByteArray t = TextoPedido(p);
        EXPECT_TRUE(t.contains(c.cabecalho));
        EXPECT_TRUE(t.contains(c.totais)) << t.constData();
        EXPECT_TRUE(
            t.contains("1o Vencimento : 15/04/2026    235,30   CARTEIRA                      A Prazo : 235,30"));
        // With list prices the reduction is already in the totals and the columns, and the
        // separate discount line must not appear.
        EXPECT_EQ(t.contains("DESCONTO ESPECIAL"), !c.valorLista);
        // List price, price charged and line value, in that order. The line value stays 2 x 89,90
        // = 179,80: the list price is shown but not multiplied.
        EXPECT_EQ(t.contains("        99,90        89,90           179,80"), c.valorLista);
    }
}

// A line's value is the quantity times the unit value of ten decimals, rounded half away from zero once; the
// discounts of the lines are summed exactly.
TEST(ImpressaoPedido, ValorDaLinhaExatoAoCentavo)
{
    struct Caso
    {
        const char *nome;
        double quantidade;
        // The unit price and the line value are rounded each from the exact figure. With 3 x 0.335
        // the price prints as 0,34 and the line as 1,01; multiplying the printed price would give
        // 1,02.
        const char *unitario, *precoUnit, *valorLinha;
    } casos[] = {
        // 0.0049999999 lies below half a cent, though its double written with fifteen digits reaches it.
        {"dez decimais abaixo do meio centavo", 1, "1234567.0049999999", "1.234.567,00", "1.234.567,00"},
        {"valor grande", 3, "12345678.91", "12.345.678,91", "37.037.036,73"},
        // 3 x 0.335 = 1.005: the half cent goes up.
        {"meio centavo", 3, "0.335", "0,34", "1,01"},
        {"quantidade fracionada", 1.5, "0.0033333333", "0,00", "0,00"},
    };
    // The last case guards against rounding twice: 1.5 x 0.0033333333 = 0.00499999995 prints as
    // 0,00, but cut to four decimals first it would become 0.0050 and then 0,01.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TPedidoImpressao p = venda();
        // One item only, so a single line of the page is expected to begin with its code. The
        // totals of the sale are left as they were, since this test reads nothing but the item
        // line.
        p.itens = {{QStringLiteral("9"), QString(), QStringLiteral("ITEM"), QStringLiteral("UN"), c.quantidade,
                    TDecimal::fromText(c.unitario), TDecimal(), Currency()}};
        const QList<QByteArray> l = linhas(TextoPedido(p));
        const auto item = std::find_if(l.begin(), l.end(), [](const QByteArray &x) { return x.startsWith("9    "); });
        ASSERT_NE(item, l.end());
        // The end of an item line: the price right-aligned in 16 columns, ten blanks, the value
        // right-aligned in 17. Widths are part of the check, so a column that moves fails even
        // when its figures are right.
        const QByteArray esperada = QByteArray(c.precoUnit).rightJustified(16) + QByteArray(10, ' ') +
                                    QByteArray(c.valorLinha).rightJustified(17);
        EXPECT_TRUE(item->endsWith(esperada)) << item->constData();
    }

    // Ten lines with a discount of 0.1 each and one of 0.0050: 1.005 printed half away from zero as 1,01.
    TPedidoImpressao p = venda();
    // The double nearest to 1.005 lies just below it and would print as 1,00. The sum 10 x 0.1 +
    // 0.0050 therefore gives 1,01 only when it is kept in decimals all the way.
    p.itens.clear();
    for (int k = 0; k < 10; ++k)
        p.itens.push_back({QStringLiteral("9"), QString(), QStringLiteral("ITEM"), QStringLiteral("UN"), 1, TDecimal(1),
                           TDecimal(), Currency::fromText("0.1")});
    p.itens.push_back({QStringLiteral("9"), QString(), QStringLiteral("ITEM"), QStringLiteral("UN"), 1, TDecimal(1),
                       TDecimal(), Currency::fromText("0.0050")});
    const QByteArray t = TextoPedido(p);
    EXPECT_TRUE(t.contains("DESCONTO ESPECIAL")) << t.constData();
    // The discount line shows the same sum in the price and the value column, in the widths of an
    // item line.
    EXPECT_TRUE(
        t.contains(QByteArray("1,01").rightJustified(16) + QByteArray(10, ' ') + QByteArray("1,01").rightJustified(17)))
        << t.constData();
}

TEST(ImpressaoPedido, BytesChegamAImpressoraDeRede)
{
    QTcpServer servidor;
    // No port is given, so the system picks a free one. The server listens before the sender
    // starts, so the connection cannot come too early.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();
    const QByteArray t = TextoPedido(venda());
    std::atomic<bool> enviado = false;
    // The sending runs in a thread of its own because this one has to wait for the connection and
    // read. The lambda holds references to the text, the port and the flag, so the join below must
    // come before they leave scope.
    std::thread envio([&] {
        EnviaImpressora(QStringLiteral("TCP:127.0.0.1:%1").arg(porta), t);
        enviado = true;
    });
    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QTcpSocket *s = servidor.nextPendingConnection();
    QByteArray recebido;
    // The loop ends when the sender closes the connection or when nothing arrives for three
    // seconds. The three seconds bound each wait, not the whole transfer.
    while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(3000))
        recebido += s->readAll();
    // Bytes can still lie in the buffer when the closing of the connection ends the loop; without
    // this read the tail of the page could be lost.
    recebido += s->readAll();
    // After the join the flag has its final value: it is true only if the sending call returned.
    envio.join();
    EXPECT_TRUE(enviado);
    EXPECT_EQ(recebido, t);
}

// The sale above as the database holds it: what the printout reads from the document, its company, customer,
// seller, items with their animal and units, and payments gives the same page.
class ImpressaoPedidoBancoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        // The test fills the tables of the schema and creates none, so it needs the database that
        // already has them.
        prepara(bdEsquema);
    }
};

TEST_F(ImpressaoPedidoBancoTest, VendaDoBancoDaAMesmaPagina)
{
    // The rows written below spell out the same sale by hand. A value changed in venda() has to be
    // changed in the script too, or the two pages part.
    TPedidoImpressao esperado = venda();
    // With the company parameter 106 the trade name heads the page, else the name.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_nome = 'RAZAO SOCIAL LTDA', emp_fantasia = :n, emp_endereco "
                               "= :e, emp_endereco_numero = '100', emp_fone = '6733331111' WHERE id = :id"),
                {{QStringLiteral("n"), esperado.empresa},
                 {QStringLiteral("e"), esperado.empEndereco},
                 {QStringLiteral("id"), DM->getEmpresa()}});
    // Called with "True" before the page is compared and with "False" at the end, where the other
    // name must head the page. The update changes an existing parameter row and inserts none.
    const auto nomeFantasia = [&](const char *valor) {
        admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = 106 AND "
                                   "id_empresa = :id"),
                    {{QStringLiteral("v"), QString::fromLatin1(valor)}, {QStringLiteral("id"), DM->getEmpresa()}});
    };
    nomeFantasia("True");
    // In the replica role PostgreSQL does not fire ordinary triggers, foreign key checks among
    // them, so the rows can refer to types and lots that this script does not add. The last
    // statement puts the role back, or later work on this connection would go unchecked as well.
    // The payment due in April is inserted before the one due in March, so the order read back
    // cannot come from the order of insertion.
    admin->execScript(
        QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO uf (id, uf_sigla, uf_nome) VALUES (9650, 'MS', 'MATO GROSSO DO SUL') ON CONFLICT DO NOTHING;"
            "INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9651, 'Campo Grande', '5002704', "
            "(SELECT id FROM uf WHERE uf_sigla = 'MS' ORDER BY id LIMIT 1));"
            "INSERT INTO pessoa (id, pes_nome, pes_cpf, pes_ie) VALUES (1207, 'MARIA CONCEIÇÃO', '12345678909', "
            "'ISENTO'), (1300, 'José Antônio Vendedor da Silva', NULL, NULL);"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
            "pes_end_bairro, pes_end_cep, id_cidade) VALUES (5001, 1207, 2001, 'Avenida Brasil', '55', 'Centro', "
            "'79000000', 9651);"
            "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, "
            "pes_tel_telefone) VALUES (6001, 5001, 3001, '67', '999998888');"
            "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (7001, 1207, 1, "
            "'REX');"
            "INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (9801, 'SACO', 'SC'), (9802, 'DOSE', "
            "'DS'), (9803, 'UNIDADE', 'UN');"
            "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida) VALUES (9901, '101', 'RAÇÃO CÃES "
            "15KG', 9801), (9902, '205', 'VACINA V10', 9802), (9903, '3', 'COLEIRA', 9803);"
            "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
            "doc_emissao_data_hora, doc_subtotal, doc_desconto, doc_total) VALUES (8001, %1, 1, 5001, 4521, "
            "'2026-03-15 10:20:30', 240.3, 5, 235.3);"
            "INSERT INTO documento_atendimento (id, id_documento, id_pessoa_atendimento, id_ti_tipo_atendimento) "
            "VALUES (8101, 8001, 1300, 3001);"
            "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
            "doc_pro_valor_unitario_bruto, doc_pro_valor_unitario_lista, doc_pro_desconto, doc_pro_order, "
            "id_pessoa_propriedade) VALUES (8201, 8001, 9901, 1, 2, 89.9, 0, 0, 1, NULL), (8202, 8001, 9902, 1, 1, "
            "45.5, "
            "0, 5, 2, 7001), (8203, 8001, 9903, 1, 1.5, 10, 0, 0, 3, NULL);"
            "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, doc_par_valor, "
            "doc_par_vencimento) VALUES (8302, 8001, 11001, 2, 135.3, '2026-04-15'), (8301, 8001, 11001, 1, 100, "
            "'2026-03-15');"
            "SET session_replication_role = origin;")
            .arg(DM->getEmpresa()));

    // Loaded by the id of the row, 8001; the number printed on the page is doc_numero, 4521.
    const TPedidoImpressao lido = CarregaPedido(8001);
    EXPECT_EQ(lido.cliente, esperado.cliente);
    EXPECT_EQ(lido.vendedor, esperado.vendedor);
    // The area code and the number are stored in two columns, '67' and '999998888', and must come
    // back joined as 67999998888.
    EXPECT_EQ(lido.fone, esperado.fone);
    EXPECT_EQ(lido.uf, QStringLiteral("MS"));
    ASSERT_EQ(lido.itens.size(), 3);
    EXPECT_EQ(lido.itens[1].animal, QStringLiteral("REX"));
    ASSERT_EQ(lido.parcelas.size(), 2);
    EXPECT_EQ(lido.parcelas[0].tipo, QStringLiteral("DINHEIRO")) << "payments by due date";
    // The whole page is compared here; the single fields checked around it tell which part was
    // read wrongly when the pages differ.
    EXPECT_EQ(TextoPedido(lido), TextoPedido(esperado));
    EXPECT_EQ(lido.itens[1].desconto, Currency(5));
    EXPECT_EQ(lido.parcelas[1].valor, Currency::fromText("135.30"));

    // A unit value of ten decimals is read digit for digit: 1,234,567.0049999999 is below half a cent.
    admin->exec(QStringLiteral("UPDATE documento_produto SET doc_pro_valor_unitario_bruto = 1234567.0049999999, "
                               "doc_pro_quantidade = 1 WHERE id = 8203"));
    // The third item now has quantity 1, so its unit price and its line value print the same
    // figure. The totals of the document are not updated, and only the item is looked at.
    const TPedidoImpressao dez = CarregaPedido(8001);
    ASSERT_EQ(dez.itens.size(), 3);
    // Doubles of this size lie about 2.3e-10 apart, too coarse for ten decimals. The equality
    // holds only if the value travels from the database as decimal digits.
    EXPECT_EQ(dez.itens[2].bruto, TDecimal::fromText("1234567.0049999999"));
    EXPECT_TRUE(TextoPedido(dez).contains("    1.234.567,00               1.234.567,00"));

    nomeFantasia("False");
    EXPECT_EQ(CarregaPedido(8001).empresa, QStringLiteral("RAZAO SOCIAL LTDA"));
    // An id with no document is an error for the caller, not an empty page.
    EXPECT_THROW(CarregaPedido(8999), std::runtime_error);
}
