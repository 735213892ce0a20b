// Sale document printout: the page layout against a golden stream received by a loopback printer.
#include "core/unImpressaoPedido.h"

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
    p.itens = {
        {QStringLiteral("101"), QString(), QStringLiteral("RAÇÃO CÃES 15KG"), QStringLiteral("SC"), 2, 89.9, 0, 0},
        {QStringLiteral("205"), QStringLiteral("REX"), QStringLiteral("VACINA V10"), QStringLiteral("DS"), 1, 45.5, 0,
         5},
        {QStringLiteral("3"), QString(), QStringLiteral("COLEIRA"), QStringLiteral("UN"), 1.5, 10, 0, 0}};
    p.subtotal = 240.3;
    p.desconto = 5;
    p.total = 235.3;
    p.parcelas = {{QStringLiteral("15/03/2026"), 100, QStringLiteral("DINHEIRO"), QString()},
                  {QStringLiteral("15/04/2026"), 135.3, QStringLiteral("CARTEIRA"), QString()}};
    return p;
}

// The lines of the page between the CR LF breaks.
QList<QByteArray> linhas(const QByteArray &b)
{
    QList<QByteArray> l;
    qsizetype de = 0;
    for (qsizetype i; (i = b.indexOf("\r\n", de)) >= 0; de = i + 2)
        l << b.mid(de, i - de);
    l << b.mid(de);
    return l;
}
} // namespace

TEST(ImpressaoPedido, RomaneioDeTresItensComEntradaEAPrazo)
{
    const QByteArray t = TextoPedido(venda());
    EXPECT_TRUE(t.startsWith("\x0F\x1B\x32\x1B\x43\x21"));
    EXPECT_TRUE(t.endsWith("\x0F\x0C"));
    EXPECT_TRUE(kivotest::IgualAoOuro("pedido/romaneio.txt", t.toStdString()));

    const QList<QByteArray> l = linhas(t);
    int romaneio = -1, separadorTotais = -1;
    for (int i = 0; i < l.size(); ++i)
    {
        if (l[i].contains("ROMANEIO : 4521 Vend: Jose Antonio "))
            romaneio = i;
        if (separadorTotais < 0 && l[i] == QByteArray(130, '-') + "\x12")
            separadorTotais = i;
    }
    ASSERT_GE(romaneio, 0);
    ASSERT_GT(separadorTotais, 10);
    // Three items and the discount line bring the counter to 5: seven blank lines fill it to 12.
    for (int i = separadorTotais - 7; i < separadorTotais; ++i)
        EXPECT_EQ(l[i], " ") << "linha " << i;
    EXPECT_TRUE(l[separadorTotais - 8].contains("DESCONTO ESPECIAL"));
    const int parcela1 = separadorTotais + 3;
    EXPECT_TRUE(l[parcela1].startsWith("4521-01   1o Vencimento : 15/03/2026    100,00   DINHEIRO"));
    EXPECT_TRUE(l[parcela1].endsWith("      Entrada : 100,00")) << l[parcela1].constData();
    EXPECT_TRUE(l[parcela1 + 1].endsWith("      A Prazo : 135,30")) << l[parcela1 + 1].constData();
}

TEST(ImpressaoPedido, SemDescontoOitoLinhasEmBrancoAntesDosTotais)
{
    TPedidoImpressao p = venda();
    p.itens[1].desconto = 0;
    const QList<QByteArray> l = linhas(TextoPedido(p));
    const auto sep = std::find(l.begin(), l.end(), QByteArray(130, '-') + "\x12") - l.begin();
    ASSERT_LT(sep, l.size());
    for (auto i = sep - 8; i < sep; ++i)
        EXPECT_EQ(l[i], " ") << "linha " << i;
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
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TPedidoImpressao p = venda();
        p.romaneio = c.romaneio;
        p.valorLista = c.valorLista;
        p.itens[0].lista = 99.9;
        p.parcelas = {{QStringLiteral("15/04/2026"), 235.3, QStringLiteral("CARTEIRA"), QString()}};
        const QByteArray t = TextoPedido(p);
        EXPECT_TRUE(t.contains(c.cabecalho));
        EXPECT_TRUE(t.contains(c.totais)) << t.constData();
        EXPECT_TRUE(
            t.contains("1o Vencimento : 15/04/2026    235,30   CARTEIRA                      A Prazo : 235,30"));
        EXPECT_EQ(t.contains("DESCONTO ESPECIAL"), !c.valorLista);
        EXPECT_EQ(t.contains("        99,90        89,90           179,80"), c.valorLista);
    }
}

TEST(ImpressaoPedido, BytesChegamAImpressoraDeRede)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();
    const QByteArray t = TextoPedido(venda());
    std::atomic<bool> enviado = false;
    std::thread envio([&] {
        EnviaImpressora(QStringLiteral("TCP:127.0.0.1:%1").arg(porta), t);
        enviado = true;
    });
    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QTcpSocket *s = servidor.nextPendingConnection();
    QByteArray recebido;
    while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(3000))
        recebido += s->readAll();
    recebido += s->readAll();
    envio.join();
    EXPECT_TRUE(enviado);
    EXPECT_EQ(recebido, t);
}
