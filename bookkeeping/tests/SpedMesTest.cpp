// One month of a pet shop over both SPED runs: an NF-e sale of goods and a grooming service with a discount, a
// cancelled NF-e, a consumer sale (NFC-e), a supplier's entry recorded by the purchases entry and an own entry note
// of a return. The lines of blocks 0 and C are compared with what the Guia Prático of each file asks of them,
// their values worked out here from the fixture's rows.
#include "bookkeeping/tests/SpedTeste.h"

#include "core/uRotinas.h"

#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "bookkeeping/uGeracaoSpedPisCofins.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCGuiaPratico.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"

using namespace spedteste;

namespace
{

std::string Junta(const std::vector<std::string> &campos)
{
    std::string l;
    for (size_t i = 0; i < campos.size(); ++i)
        l += (i ? "|" : "") + campos[i];
    return l;
}

// The lines of one register kind, whole.
std::vector<std::string> Inteiros(const std::string &bytes, const std::string &codigo)
{
    std::vector<std::string> r;
    for (const auto &f : Registros(bytes, codigo))
        r.push_back(Junta(f));
    return r;
}

class SpedMesTest : public TSpedTeste
{
protected:
    void SetUp() override
    {
        TSpedTeste::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The test catalogue holds only the commonest CFOPs.
        sql(QStringLiteral("INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao) VALUES (1202, '1202', "
                           "'Devolução de venda de mercadoria adquirida ou recebida de terceiros', 'E'), (5933, "
                           "'5933', 'Prestação de serviço tributado pelo ISSQN', 'S') ON CONFLICT DO NOTHING"));
        caixa = inteiro(QStringLiteral("SELECT max(id) FROM unidade_medida"));
        servico = inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, "
                                         "pro_servico) VALUES ('S01', 'BANHO E TOSA', :u, true) RETURNING id"),
                          {{QStringLiteral("u"), caixa}});

        TNotaTeste venda;
        venda.numero = 201;
        venda.itens = {
            {.vprod = 100,
             .vbc = 90,
             .picms = 18,
             .vicms = 16.2,
             .ppis = 1.65,
             .vpis = 1.49,
             .pcofins = 7.6,
             .vcofins = 6.84,
             .vdesc = 10},
            {.vprod = 50,
             .cst = "41",
             .cfop = "5933",
             .cstPis = "07",
             .cstCofins = "07",
             .produto = servico,
             .cprod = "S01",
             .xprod = "BANHO E TOSA",
             .ucom = "UN"},
            {.vprod = 40, .cstPis = "06", .cstCofins = "06", .semIcms = true},
        };
        idVenda = nota(venda);
        TNotaTeste cancelada;
        cancelada.numero = 202;
        cancelada.status = 2;
        cancelada.itens = {{.vprod = 80, .vbc = 80, .picms = 18, .vicms = 14.4}};
        idCancelada = nota(cancelada);
        TNotaTeste nfce;
        nfce.mod = "65";
        nfce.numero = 301;
        nfce.endereco = inteiro(QStringLiteral("SELECT min(id) FROM pessoa_endereco WHERE id_pessoa = 1"));
        nfce.itens = {
            {.vprod = 30, .vbc = 30, .picms = 18, .vicms = 5.4, .cstPis = "06", .cstCofins = "06"},
            {.vprod = 20, .cst = "60", .cstPis = "04", .cstCofins = "04"},
            {.vprod = 10, .cstPis = "06", .cstCofins = "06", .semIcms = true},
        };
        idNfce = nota(nfce);
        TNotaTeste compra;
        compra.tpnf = 0;
        compra.operacao = 5;
        compra.numero = 5501;
        compra.demi = QDate(2024, 2, 28);
        compra.itens = {
            {.vprod = 250, .cfop = "1102", .vbc = 250, .picms = 12, .vicms = 30, .vipi = 12.5},
            {.vprod = 40, .cfop = "1102", .vbc = 40, .picms = 12, .vicms = 4.8, .cprod = "X9"},
        };
        idCompra = nota(compra);
        documentoEntrada(idCompra, QDate(2024, 3, 2));
        // A sale's return: the shop issues the entry note itself (operation 10).
        TNotaTeste devolucao;
        devolucao.tpnf = 0;
        devolucao.operacao = 10;
        devolucao.numero = 601;
        devolucao.itens = {{.vprod = 60, .cfop = "1202", .vbc = 60, .picms = 18, .vicms = 10.8}};
        idDevolucao = nota(devolucao);

        cli = std::to_string(pessoaDoEndereco(cliente));
        forn = std::to_string(pessoaDoEndereco(fornecedor));
    }

    std::string chave(int idNfe)
    {
        return sql(QStringLiteral("SELECT id_chave FROM nfe WHERE id = :n"), {{QStringLiteral("n"), idNfe}})
            .text(0, QStringLiteral("id_chave"))
            .toStdString();
    }
    std::string cfop(const char *codigo)
    {
        const TDBResult r = sql(QStringLiteral("SELECT cfop_descricao FROM cfop WHERE id = :c"),
                                {{QStringLiteral("c"), QString::fromLatin1(codigo).toInt()}});
        return r.isEmpty() ? std::string()
                           : fRemoveAcento(r.text(0, QStringLiteral("cfop_descricao")).trimmed()).toStdString();
    }
    std::string fiscal()
    {
        return Conferido(GeraMes<TGeracaoSpedFiscal, TParametrosSpedFiscal>(QStringLiteral("03/2024")),
                         efd_icms::LayoutGuiaEFDICMSIPI());
    }
    std::string pisCofins()
    {
        return Conferido(GeraMes<TGeracaoSpedPisCofins, TParametrosSpedPisCofins>(QStringLiteral("03/2024")),
                         ZOVaEPC::GuiaEFDContribuicoes());
    }

    int caixa = 0, servico = 0;
    int idVenda = 0, idCancelada = 0, idNfce = 0, idCompra = 0, idDevolucao = 0;
    std::string cli, forn;
};

// Block 0 of the ICMS/IPI file: the parties of the authorised NF-e and of the entries (not the consumer, not the
// cancelled note's), and the units, items and natures of the entries' items only.
TEST_F(SpedMesTest, FiscalBlockZeroListsTheEntriesItemsAndTheDocumentsParties)
{
    const std::string bytes = fiscal();
    const std::vector<std::string> pessoas = {
        "|0150|" + forn + "|DISTRIBUIDORA RACAO SA|01058|11444777000161|||3550308||RUA DOIS|20||VILA|",
        "|0150|" + cli + "|MARIA SILVA|01058|11444777000161|||3550308||RUA DOIS|20||VILA|",
    };
    EXPECT_EQ(Inteiros(bytes, "0150"), pessoas);
    EXPECT_EQ(Inteiros(bytes, "0190"), std::vector<std::string>{"|0190|" + std::to_string(unidade) + "|SC|"});
    // The supplier's code X9 stands for the shop's product: its unit, the NF-e's description and NCM.
    const auto r0200 = Registros(bytes, "0200");
    ASSERT_EQ(r0200.size(), 2u);
    const char *codigos[] = {"R15", "X9"};
    for (size_t i = 0; i < r0200.size(); ++i)
    {
        SCOPED_TRACE(codigos[i]);
        ASSERT_GE(r0200[i].size(), 11u);
        EXPECT_EQ(r0200[i][2], codigos[i]);
        EXPECT_EQ(r0200[i][3], "RACAO 15KG");
        EXPECT_EQ(r0200[i][4], "7891234567895");
        EXPECT_EQ(r0200[i][6], std::to_string(unidade));
        EXPECT_EQ(r0200[i][7], "00");
        EXPECT_EQ(r0200[i][8], "22011000");
        EXPECT_EQ(r0200[i][10], "22");
    }
    std::vector<std::string> naturezas = {"|0400|1102|" + cfop("1102") + "|", "|0400|1202|" + cfop("1202") + "|"};
    if (cfop("1202") < cfop("1102"))
        std::swap(naturezas[0], naturezas[1]);
    EXPECT_EQ(Inteiros(bytes, "0400"), naturezas);
    EXPECT_TRUE(Registros(bytes, "0460").empty());
}

// Block C of the ICMS/IPI file: exits first, each C100 with its totals; the cancelled note keeps only its key; the
// NFC-e has no participant and no ST, IPI, PIS or COFINS; the entries list their items in C170; each document has
// one C190 per CST, CFOP and rate, and the assessment takes the exits' ICMS as debits and the entries' as credits.
TEST_F(SpedMesTest, FiscalBlockCHasEachDocumentWithItsItemsAndTotals)
{
    const std::string bytes = fiscal();
    const std::string vazio20(20, '|');
    const std::vector<std::string> c100 = {
        // 190 of goods and service less 10 of discount; base and ICMS of the first item only.
        "|C100|1|0|" + cli + "|55|00|1|201|" + chave(idVenda) +
            "|10032024|10032024|180,00|0|10,00|0,00|190,00|9|0,00|0,00|0,00|90,00|16,20|0,00|0,00|0,00|1,49|6,84|||",
        "|C100|1|0||55|02|1|202|" + chave(idCancelada) + vazio20 + "|",
        "|C100|1|0||65|00|1|301|" + chave(idNfce) +
            "|10032024|10032024|60,00|0|0,00|0,00|60,00|9|0,00|0,00|0,00|30,00|5,40||||||||",
        // The entry's date is the one the purchases entry recorded; the IPI is part of the document's value.
        "|C100|0|1|" + forn + "|55|00|1|5501|" + chave(idCompra) +
            "|28022024|02032024|302,50|0|0,00|0,00|290,00|9|0,00|0,00|0,00|290,00|34,80|0,00|0,00|12,50|||||",
        "|C100|0|0|" + forn + "|55|00|1|601|" + chave(idDevolucao) +
            "|10032024|10032024|60,00|0|0,00|0,00|60,00|9|0,00|0,00|0,00|60,00|10,80|0,00|0,00|0,00|||||",
    };
    EXPECT_EQ(Inteiros(bytes, "C100"), c100);

    // Each C190 under its own C100, in file order: CFOP, CST (origin first) and rate.
    std::vector<std::string> c190;
    for (const auto &l : Linhas(bytes))
        if (l.rfind("|C100|", 0) == 0 || l.rfind("|C190|", 0) == 0)
            c190.push_back(l.substr(0, 6) == "|C100|" ? Campos(l)[8] : l);
    const std::vector<std::string> esperado = {
        "201",
        "|C190|000|5102|0,00|40,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C190|000|5102|18,00|90,00|90,00|16,20|0,00|0,00|0,00|0,00||",
        "|C190|041|5933|0,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "202",
        "301",
        "|C190|000|5102|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C190|000|5102|18,00|30,00|30,00|5,40|0,00|0,00|0,00|0,00||",
        "|C190|060|5102|0,00|20,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        // An entry's operation value adds the IPI.
        "5501",
        "|C190|000|1102|12,00|302,50|290,00|34,80|0,00|0,00|0,00|12,50||",
        "601",
        "|C190|000|1202|18,00|60,00|60,00|10,80|0,00|0,00|0,00|0,00||",
    };
    EXPECT_EQ(c190, esperado);

    struct Item
    {
        const char *num, *cod, *valor, *cfop, *bc, *aliq, *icms, *bcIpi, *aliqIpi, *ipi;
    };
    const Item itens[] = {
        {"1", "R15", "250,00", "1102", "250,00", "12,00", "30,00", "250,00", "5,00", "12,50"},
        {"2", "X9", "40,00", "1102", "40,00", "12,00", "4,80", "0,00", "0,00", "0,00"},
        {"1", "R15", "60,00", "1202", "60,00", "18,00", "10,80", "0,00", "0,00", "0,00"},
    };
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), std::size(itens));
    for (size_t i = 0; i < c170.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Item &e = itens[i];
        const auto &f = c170[i];
        ASSERT_GE(f.size(), 38u);
        const std::vector<std::string> campos(f.begin() + 2, f.begin() + 25);
        const std::vector<std::string> esperados = {e.num,   e.cod,     "",     "1,00000", std::to_string(unidade),
                                                    e.valor, "0,00",    "0",    "000",     e.cfop,
                                                    e.cfop,  e.bc,      e.aliq, e.icms,    "0,00",
                                                    "0,00",  "0,00",    "",     "49",      "",
                                                    e.bcIpi, e.aliqIpi, e.ipi};
        EXPECT_EQ(campos, esperados);
        // The entries' PIS and COFINS carry no credit (CST 08).
        EXPECT_EQ(f[25], "08");
        EXPECT_EQ(f[31], "08");
    }

    const auto e110 = Registros(bytes, "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][2]), 16.2 + 5.4);
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 34.8 + 10.8);
    EXPECT_DOUBLE_EQ(Numero(e110[0][11]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][14]), 34.8 + 10.8 - 16.2 - 5.4);
}

// A Simples Nacional company under the simplified estimate: the entries carry no ICMS of their own, their value is
// the goods with IPI, and each entry has the C195 note and one C197 adjustment per item at the estimate's rate.
TEST_F(SpedMesTest, FiscalSimplifiedEstimateAdjustsEachEntryItem)
{
    sql(QStringLiteral("UPDATE empresa SET emp_crt = 1, emp_regime_estimativo_simplificado = true, "
                       "emp_aiquota_regime_estimativo_simplificado = 4 WHERE id = 1"));
    const std::string bytes = fiscal();
    EXPECT_EQ(Inteiros(bytes, "0460"),
              std::vector<std::string>{"|0460|E_SIMP|OPERACAO TRIBUTADA PELO REGIME ESTIMATIVA SIMPLIFICADA|"});
    const auto c100 = Registros(bytes, "C100");
    ASSERT_EQ(c100.size(), 5u);
    // VL_MERC of an entry is its value plus the discount; no base, ICMS or IPI.
    EXPECT_EQ(c100[3][16], "302,50");
    EXPECT_EQ(c100[3][21], "0,00");
    EXPECT_EQ(c100[3][25], "0,00");

    std::vector<std::string> ajustes;
    for (const auto &l : Linhas(bytes))
        if (l.rfind("|C100|", 0) == 0)
            ajustes.push_back(Campos(l)[8]);
        else if (l.rfind("|C195|", 0) == 0 || l.rfind("|C197|", 0) == 0 || l.rfind("|C190|", 0) == 0)
            ajustes.push_back(l);
    const std::vector<std::string> esperado = {
        "201",
        "|C190|000|5102|0,00|40,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C190|000|5102|18,00|90,00|90,00|16,20|0,00|0,00|0,00|0,00||",
        "|C190|041|5933|0,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "202",
        "301",
        "|C190|000|5102|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C190|000|5102|18,00|30,00|30,00|5,40|0,00|0,00|0,00|0,00||",
        "|C190|060|5102|0,00|20,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "5501",
        "|C190|000|1102|0,00|302,50|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C195|E_SIMP|OPERACAO TRIBUTADA PELO REGIME ESTIMATIVA SIMPLIFICADA|",
        "|C197|MT40010406|ICMS ESTIMATIVA SIMPLIFICADA|R15|262,50|4,00|10,50|0,00|",
        "|C197|MT40010406|ICMS ESTIMATIVA SIMPLIFICADA|X9|40,00|4,00|1,60|0,00|",
        "601",
        "|C190|000|1202|0,00|60,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C195|E_SIMP|OPERACAO TRIBUTADA PELO REGIME ESTIMATIVA SIMPLIFICADA|",
        "|C197|MT40010406|ICMS ESTIMATIVA SIMPLIFICADA|R15|60,00|4,00|2,40|0,00|",
    };
    EXPECT_EQ(ajustes, esperado);
    // The Simples entry item is the goods with its IPI, nothing else filled.
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), 3u);
    EXPECT_EQ(c170[0][7], "262,50");
    EXPECT_EQ(c170[0][13], "0,00");
    EXPECT_EQ(c170[0][24], "0,00");
    const auto e110 = Registros(bytes, "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 0);
}

// Block 0 of the EFD-Contribuições: only the authorised sales count; the consumer is no participant, and the items
// are the shop's products (description of the register, NCM of the product; a service without NCM has zeros).
TEST_F(SpedMesTest, ContributionsBlockZeroListsTheSalesProducts)
{
    const std::string bytes = pisCofins();
    const auto r0150 = Registros(bytes, "0150");
    ASSERT_EQ(r0150.size(), 1u);
    EXPECT_EQ(r0150[0][2], cli);
    EXPECT_EQ(r0150[0][3], "MARIA SILVA");
    const std::vector<std::string> unidades = {"|0190|" + std::to_string(unidade) + "|SC|",
                                               "|0190|" + std::to_string(caixa) + "|UN|"};
    EXPECT_EQ(Inteiros(bytes, "0190"), unidades);
    const auto r0200 = Registros(bytes, "0200");
    ASSERT_EQ(r0200.size(), 2u);
    struct Produto
    {
        const char *cod, *descr, *ncm, *gen;
        int unidade;
    };
    const Produto produtos[] = {{"S01", "BANHO E TOSA", "00000000", "00", caixa},
                                {"R15", "RACAO 15KG", "22011000", "22", unidade}};
    for (size_t i = 0; i < r0200.size(); ++i)
    {
        SCOPED_TRACE(produtos[i].cod);
        ASSERT_GE(r0200[i].size(), 11u);
        EXPECT_EQ(r0200[i][2], produtos[i].cod);
        EXPECT_EQ(r0200[i][3], produtos[i].descr);
        EXPECT_EQ(r0200[i][6], std::to_string(produtos[i].unidade));
        EXPECT_EQ(r0200[i][8], produtos[i].ncm);
        EXPECT_EQ(r0200[i][10], produtos[i].gen);
    }
    const std::vector<std::string> naturezas = {"|0400|5102|" + cfop("5102") + "|", "|0400|5933|" + cfop("5933") + "|"};
    EXPECT_EQ(Inteiros(bytes, "0400"), naturezas);
}

// Block C of the EFD-Contribuições: the NF-e lists its items that have an ICMS row (the value less the discount as
// the contributions' base); the NFC-e is consolidated per CFOP and PIS/COFINS situation; block M takes the revenues
// outside the contributions of every item with an ICMS row.
TEST_F(SpedMesTest, ContributionsBlockCListsTheNFeItemsAndConsolidatesTheNFCe)
{
    const std::string bytes = pisCofins();
    const auto c100 = Registros(bytes, "C100");
    ASSERT_EQ(c100.size(), 2u);
    struct Cabecalho
    {
        std::string part, mod, num, chave, doc, desc, merc, bc, icms, pis, cofins;
    };
    const Cabecalho cab[] = {
        {cli, "55", "201", chave(idVenda), "180,00", "10,00", "190,00", "90,00", "16,20", "1,49", "6,84"},
        {"", "65", "301", chave(idNfce), "60,00", "0,00", "60,00", "30,00", "5,40", "0,00", "0,00"},
    };
    for (size_t i = 0; i < c100.size(); ++i)
    {
        SCOPED_TRACE(cab[i].num);
        const auto &f = c100[i];
        ASSERT_GE(f.size(), 29u);
        const std::vector<std::string> campos = {f[2],  f[3],  f[4],  f[5],  f[6],  f[7],  f[8],  f[9], f[10],
                                                 f[11], f[12], f[14], f[16], f[21], f[22], f[26], f[27]};
        const std::vector<std::string> esperados = {"1",        "0",          cab[i].part,  cab[i].mod, "00",
                                                    "1",        cab[i].num,   cab[i].chave, "10032024", "10032024",
                                                    cab[i].doc, cab[i].desc,  cab[i].merc,  cab[i].bc,  cab[i].icms,
                                                    cab[i].pis, cab[i].cofins};
        EXPECT_EQ(campos, esperados);
    }

    struct Item
    {
        const char *num, *cod, *descr, *valor, *desc, *cst, *cfop, *cstPis, *cstCofins;
    };
    // The file is written in ISO 8859-1; this complement keeps its accents.
    const Item itens[] = {
        {"1", "R15", "RAÇÃO 15KG", "90,00", "10,00", "000", "5102", "01", "01"},
        {"2", "S01", "BANHO E TOSA", "50,00", "0,00", "041", "5933", "07", "07"},
    };
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), std::size(itens));
    for (size_t i = 0; i < c170.size(); ++i)
    {
        SCOPED_TRACE(itens[i].cod);
        const auto &f = c170[i];
        ASSERT_GE(f.size(), 38u);
        const std::vector<std::string> campos = {f[2],  f[3],  f[4],  f[7],  f[8],  f[10],
                                                 f[11], f[25], f[26], f[31], f[32], f[37]};
        const std::string descr = QString::fromUtf8(itens[i].descr).toLatin1().toStdString();
        const std::vector<std::string> esperados = {itens[i].num,   itens[i].cod,       descr,          itens[i].valor,
                                                    itens[i].desc,  itens[i].cst,       itens[i].cfop,  itens[i].cstPis,
                                                    itens[i].valor, itens[i].cstCofins, itens[i].valor, "4.3"};
        EXPECT_EQ(campos, esperados);
    }
    EXPECT_DOUBLE_EQ(Numero(c170[0][27]), 1.65);
    EXPECT_DOUBLE_EQ(Numero(c170[0][30]), 1.49);
    EXPECT_DOUBLE_EQ(Numero(c170[0][33]), 7.6);
    EXPECT_DOUBLE_EQ(Numero(c170[0][36]), 6.84);

    // 20 at CST 04; 30 and the ICMS-less 10 at CST 06.
    const auto c175 = Registros(bytes, "C175");
    ASSERT_EQ(c175.size(), 2u);
    const char *csts[] = {"04", "06"};
    const double valores[] = {20, 40};
    for (size_t i = 0; i < c175.size(); ++i)
    {
        SCOPED_TRACE(csts[i]);
        EXPECT_EQ(c175[i][2], "5102");
        EXPECT_DOUBLE_EQ(Numero(c175[i][3]), valores[i]);
        EXPECT_EQ(c175[i][5], csts[i]);
        EXPECT_DOUBLE_EQ(Numero(c175[i][6]), valores[i]);
        EXPECT_EQ(c175[i][11], csts[i]);
        EXPECT_DOUBLE_EQ(Numero(c175[i][12]), valores[i]);
        EXPECT_EQ(c175[i][17], "4.3");
    }

    const auto r400 = Registros(bytes, "M400");
    const auto r410 = Registros(bytes, "M410");
    ASSERT_EQ(r400.size(), 3u);
    ASSERT_EQ(r410.size(), 3u);
    const char *naturezas[] = {"201", "101", "999"};
    const double somas[] = {20, 30, 50};
    for (size_t i = 0; i < r400.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(r400[i][2], std::string(i == 0 ? "04" : i == 1 ? "06" : "07"));
        EXPECT_DOUBLE_EQ(Numero(r400[i][3]), somas[i]);
        EXPECT_EQ(r410[i][2], naturezas[i]);
        EXPECT_DOUBLE_EQ(Numero(r410[i][3]), somas[i]);
    }
}

} // namespace
