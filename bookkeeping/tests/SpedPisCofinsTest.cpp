// The EFD-Contribuições run of a month of sales read from the NF-e mirror tables: the empty month, NF-e items and
// NFC-e consolidations, the revenues of block M, the layout code of the period, and the writer's checks reaching
// the error list. Every file is checked by the structural checker written from the Guia Prático.
#include "bookkeeping/tests/SpedTeste.h"

#include "bookkeeping/uGeracaoSpedPisCofins.h"
#include "fiscal/sped/ZOVaSPEDVerificador.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCGuiaPratico.h"

#include <QFile>

using namespace spedteste;

namespace
{

class SpedPisCofinsTest : public TSpedTeste
{
protected:
    TResultadoSped gera(const QString &periodo)
    {
        return GeraMes<TGeracaoSpedPisCofins, TParametrosSpedPisCofins>(periodo);
    }
    std::string geraConferido(const QString &periodo)
    {
        const TResultadoSped r = gera(periodo);
        EXPECT_EQ(r.arquivo, QDir(pasta.path())
                                 .filePath(QStringLiteral("SPED_PIS_COFINS/SPED_PIS_COFINS_AGRO_PET_LTDA_") +
                                           QString(periodo).remove(QLatin1Char('/')) + QStringLiteral(".txt")));
        return Conferido(r, ZOVaEPC::GuiaEFDContribuicoes());
    }
};

TEST_F(SpedPisCofinsTest, EmptyMonthHasEveryBlockOpenedAndTheStandardAccount)
{
    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto l = Linhas(bytes);
    ASSERT_FALSE(l.empty());
    const auto r0 = Campos(l[0]);
    EXPECT_EQ(r0[1], "0000");
    EXPECT_EQ(r0[2], "006"); // the Guia Prático's code for the periods of 2024
    EXPECT_EQ(r0[6], "01032024");
    EXPECT_EQ(r0[7], "31032024");
    for (const char *reg : {"0001", "0100", "0110", "0140", "0500", "C001", "C010", "D001", "F001", "M001", "1001"})
        EXPECT_EQ(Registros(bytes, reg).size(), 1u) << reg;
    const auto r500 = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|0500|", 0) == 0; });
    ASSERT_NE(r500, l.end());
    EXPECT_EQ(r500->rfind("|0500|01012017|04|A|4|4.3|CONTA PADRAO|", 0), 0u) << *r500;
    EXPECT_EQ(Registros(bytes, "C100").size(), 0u);
    EXPECT_EQ(Registros(bytes, "M400").size(), 0u);
    // The whole run is the company (0140) and its accountant (0100).
    ProgressoGeralCompleto(2);
    // Blocks D, F and 1 carry no data.
    EXPECT_EQ(Registros(bytes, "D001")[0][2], "1");
    EXPECT_EQ(Registros(bytes, "F001")[0][2], "1");
    EXPECT_EQ(Registros(bytes, "1001")[0][2], "1");
}

// The layout code of each period is the one the published table gives for its first and last day and the days
// between; a code still in force holds for today.
TEST_F(SpedPisCofinsTest, LayoutCodeIsTheOnePublishedForThePeriod)
{
    QFile lista(QStringLiteral(KIVO_OFFICIAL_LISTS_DIR "/efd-contribuicoes.cod_ver.csv"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly | QIODevice::Text)) << lista.fileName().toStdString();
    ASSERT_EQ(lista.readLine().trimmed(), "cod_ver,start,end");
    int vigencias = 0;
    while (!lista.atEnd())
    {
        const QList<QByteArray> c = lista.readLine().trimmed().split(',');
        if (c.size() < 2 || c[0].isEmpty())
            continue;
        ++vigencias;
        const QDate inicio = QDate::fromString(QString::fromLatin1(c[1]), Qt::ISODate);
        const QDate fim = c.size() > 2 && !c[2].isEmpty() ? QDate::fromString(QString::fromLatin1(c[2]), Qt::ISODate)
                                                          : QDate::currentDate();
        ASSERT_TRUE(inicio.isValid() && fim.isValid()) << c.join(',').toStdString();
        for (QDate mes(inicio.year(), inicio.month(), 1); mes <= fim; mes = mes.addMonths(1))
            EXPECT_EQ(CodVerPisCofinsDoPeriodo(mes), c[0].toStdString()) << mes.toString(Qt::ISODate).toStdString();
    }
    EXPECT_GT(vigencias, 0);
}

// An NFC-e is consolidated per CFOP and PIS/COFINS set, an NF-e lists its items, and the revenues outside the
// contributions go to block M with their nature.
TEST_F(SpedPisCofinsTest, SalesGiveItemsConsolidationsAndBlockM)
{
    TNotaTeste nfce;
    nfce.mod = "65";
    nfce.numero = 10;
    nfce.endereco = inteiro(QStringLiteral("SELECT min(id) FROM pessoa_endereco WHERE id_pessoa = 1"));
    nfce.itens = {
        {.vprod = 30, .cfop = "5102", .cstPis = "06", .cstCofins = "06"},
        {.vprod = 20, .cfop = "5102", .cstPis = "06", .cstCofins = "06"},
        {.vprod = 40, .cfop = "5102", .cstPis = "09", .cstCofins = "09"},
    };
    nota(nfce);
    TNotaTeste nfe;
    nfe.numero = 11;
    nfe.itens = {
        {.vprod = 100, .cfop = "5102", .vbc = 100, .picms = 18, .vicms = 18, .cstPis = "06", .cstCofins = "06"},
        {.vprod = 60,
         .cfop = "5102",
         .vbc = 60,
         .picms = 18,
         .vicms = 10.8,
         .cstPis = "01",
         .ppis = 1.65,
         .vpis = 0.99,
         .cstCofins = "01",
         .pcofins = 7.6,
         .vcofins = 4.56},
    };
    nota(nfe);

    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto c100 = Registros(bytes, "C100");
    ASSERT_EQ(c100.size(), 2u);
    EXPECT_EQ(c100[0][8], "10");
    EXPECT_EQ(c100[0][4], ""); // the final consumer is no participant
    EXPECT_EQ(c100[1][4], std::to_string(pessoaDoEndereco(cliente)));

    const auto c175 = Registros(bytes, "C175");
    ASSERT_EQ(c175.size(), 2u);
    EXPECT_EQ(c175[0][2], "5102");
    EXPECT_DOUBLE_EQ(Numero(c175[0][3]), 50);
    EXPECT_EQ(c175[0][5], "06");
    EXPECT_EQ(c175[1][2], "5102");
    EXPECT_DOUBLE_EQ(Numero(c175[1][3]), 40);
    EXPECT_EQ(c175[1][5], "09");

    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), 2u);
    EXPECT_EQ(c170[0][10], "000");
    EXPECT_EQ(c170[1][25], "01");
    EXPECT_DOUBLE_EQ(Numero(c170[1][30]), 0.99);

    // 06: 30 + 20 + 100; 09: 40; the taxed 01 is not a revenue of M400.
    const auto m400 = Registros(bytes, "M400");
    const auto m410 = Registros(bytes, "M410");
    ASSERT_EQ(m400.size(), 2u);
    ASSERT_EQ(m410.size(), 2u);
    EXPECT_EQ(m400[0][2], "06");
    EXPECT_DOUBLE_EQ(Numero(m400[0][3]), 150);
    EXPECT_EQ(m410[0][2], "101");
    EXPECT_EQ(m400[1][2], "09");
    EXPECT_DOUBLE_EQ(Numero(m400[1][3]), 40);
    EXPECT_EQ(m410[1][2], "201");
    const auto m810 = Registros(bytes, "M810");
    ASSERT_EQ(m810.size(), 2u);
    EXPECT_EQ(m810[0][2], "101");
    EXPECT_EQ(m810[1][2], "201");
}

// A period that ends after today: the writer's check is listed and the run says the file has errors.
TEST_F(SpedPisCofinsTest, WriterChecksReachTheErrorList)
{
    const QDate hoje = sql(QStringLiteral("SELECT CURRENT_DATE")).rows[0][0].toDate();
    const QDate futuro = hoje.addMonths(1);
    const TResultadoSped r = gera(futuro.toString(QStringLiteral("MM/yyyy")));
    ASSERT_TRUE(r.gerado) << r.erros.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(r.erros.isEmpty());
    EXPECT_TRUE(r.erros.join(QLatin1Char('\n')).contains(QStringLiteral("CHECAGEM INICIAL")))
        << r.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.log.last(), QStringLiteral("ARQUIVO GERADO COM ERROS"));
}

// Block C goes to the file after every 100th sale; its opening and its establishment are written once.
TEST_F(SpedPisCofinsTest, BlockCGoesToTheFileEveryHundredDocuments)
{
    ConfereDescargaDoBlocoC<TGeracaoSpedPisCofins, TParametrosSpedPisCofins>(
        QStringLiteral("SPED_PIS_COFINS/SPED_PIS_COFINS_AGRO_PET_LTDA_032024.txt"), ZOVaEPC::GuiaEFDContribuicoes(),
        {"C001", "C010"});
}

// Two products sold under one item code: the code is listed once, with the product first in description order.
TEST_F(SpedPisCofinsTest, OneItemCodeOfTwoProductsIsListedOnce)
{
    const int outro =
        inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, id_unidade_medida, "
                               "pro_servico) VALUES ('R15B', 'ALPISTE 1KG', 22011000, :u, false) "
                               "RETURNING id"),
                {{QStringLiteral("u"), unidade}});
    TNotaTeste n;
    n.numero = 21;
    n.itens = {{.vprod = 10, .vbc = 10, .picms = 18, .vicms = 1.8},
               {.vprod = 5, .vbc = 5, .picms = 18, .vicms = 0.9, .produto = outro}};
    nota(n);
    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto r0200 = Registros(bytes, "0200");
    ASSERT_EQ(r0200.size(), 1u);
    EXPECT_EQ(r0200[0][2], "R15");
    EXPECT_EQ(r0200[0][3], "ALPISTE 1KG");
    EXPECT_EQ(Registros(bytes, "C170").size(), 2u);
}

// The IPI situation of an item is its CST only when it carries IPI: an IPI row of value 0 is an exempt exit whatever
// its CST. An item without a product of the shop has no C170, yet its revenue counts in block M.
TEST_F(SpedPisCofinsTest, ItemsIpiSituationAndItemWithoutProduct)
{
    TNotaTeste n;
    n.numero = 31;
    // Zero-rated sales: block M lists their revenue.
    n.itens = {{.vprod = 100, .vbc = 100, .picms = 18, .vicms = 18, .vipi = 5, .cstPis = "06", .cstCofins = "06"},
               {.vprod = 50, .vbc = 50, .picms = 18, .vicms = 9, .cstPis = "06", .cstCofins = "06"},
               {.vprod = 20,
                .vbc = 20,
                .picms = 18,
                .vicms = 3.6,
                .cstPis = "06",
                .cstCofins = "06",
                .produto = -1,
                .cprod = "FORA"}};
    const int id = nota(n);
    const int segundo =
        inteiro(QStringLiteral("SELECT id FROM nfe_det WHERE id_nfe = :n AND nitem = 2"), {{QStringLiteral("n"), id}});
    sql(QStringLiteral("INSERT INTO nfe_det_prod_ipi (id, id_nfe_det_prod, cst, vbc, pipi, vipi) VALUES (:d, :d, "
                       "'50', 50, 0, 0)"),
        {{QStringLiteral("d"), segundo}});
    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    // |C170|NUM_ITEM|COD_ITEM|...|IND_APUR|CST_IPI|COD_ENQ|VL_BC_IPI|ALIQ_IPI|VL_IPI|
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), 2u);
    ASSERT_GE(c170[1].size(), 25u);
    EXPECT_EQ(c170[0][2], "1");
    EXPECT_EQ(c170[0][20], "50");
    EXPECT_EQ(c170[1][2], "2");
    EXPECT_EQ(c170[1][20], "52");
    const auto m400 = Registros(bytes, "M400");
    ASSERT_EQ(m400.size(), 1u);
    EXPECT_EQ(m400[0][2], "06");
    EXPECT_DOUBLE_EQ(Numero(m400[0][3]), 105 + 50 + 20);
}

} // namespace
