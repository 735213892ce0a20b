// The goods entry from a supplier's NF-e: what the load proposes, the refusals of hostile or foreign files, the
// save in one transaction with its payables, stock and mirror rows, a failure that leaves nothing, two
// workstations at once, and the cancellation.
#include "core/catalogues/uConstantes.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "issuing/tests/LinhasTrocadas.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "purchases/tests/TesteEntrada.h"
#include "testing/DoisAtores.h"
#include "testing/SchemaXml.h"
#include "testing/TestDatabase.h"

#include <QFile>

#include <cmath>
#include <regex>

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

class EntradaTest : public TTesteEntrada
{};

// ---- the load ----------------------------------------------------------------------------------------------------

TEST_F(EntradaTest, EntryCfopComparesTheSupplierStateWithTheCompanyState)
{
    struct Caso
    {
        int cMun;
        const char *dest;
        const char *cfop;
    } casos[] = {
        {5103403, "04252011000110", "1102"}, // Cuiabá to company 1 in MT
        {3550308, "04252011000110", "2102"}, // São Paulo to company 1 in MT
        {5103403, "11444777000161", "2102"}, // Cuiabá to company 2 in SP
        {3550308, "11444777000161", "1102"}, // São Paulo to company 2 in SP
    };
    for (const Caso &c : casos)
    {
        TNotaTeste n;
        n.cMunEmit = c.cMun;
        n.destCNPJ = c.dest;
        mensagens.clear();
        ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n))))
            << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(entrada->TbItens_XML.size(), 1);
        EXPECT_EQ(entrada->TbItens_XML[0].ID_CFOP, QLatin1String(c.cfop)) << c.cMun << " " << c.dest;
        EXPECT_EQ(entrada->cab.idEmpresa, QString::fromLatin1(c.dest) == QLatin1String("04252011000110") ? 1 : 2);
    }
}

// The own unit cost keeps the ten decimals of the item's unit price column: R$ 1.000.000,00 over 3 units is
// 333333,3333333333, where a double holds 15 digits (333333,333333333). The relieved ICMS share comes off the
// supplier's unit digit for digit.
TEST_F(EntradaTest, OwnUnitCostKeepsTheColumnsTenDecimals)
{
    const struct
    {
        const char *qCom, *vUnCom, *vProd, *deson, *unitarioXml, *unitarioProprio, *valor;
    } casos[] = {
        {"3", "333333.3333333333", "1000000", "0", "333333.3333333333", "333333.3333333333", "1000000"},
        // 1,00 relieved over 2 units: 0,50 off each; 2469134,25 / 2 - 0,50 = 1234566,625
        {"2", "1234567.1234567891", "2469134.25", "1", "1234566.6234567891", "1234566.625", "2469133.25"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.vUnCom);
        TNotaTeste n;
        n.itens[0].qCom = c.qCom;
        n.itens[0].vUnCom = c.vUnCom;
        n.itens[0].vProd = c.vProd;
        n.itens[0].deson = c.deson;
        n.itens[0].CST = cst40;
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(e->TbItens_XML.size(), 1);
        const TItemXml &x = e->TbItens_XML[0];
        EXPECT_EQ(x.VALOR_UNITARIO, TDecimal::fromText(c.unitarioXml)) << x.VALOR_UNITARIO.toText();
        EXPECT_EQ(x.UNITARIO_PRODUTO, TDecimal::fromText(c.unitarioProprio)) << x.UNITARIO_PRODUTO.toText();
        EXPECT_EQ(x.TOTAL_UNITARIO, Currency::fromText(c.valor));
        ASSERT_TRUE(e->CopiaItensXML()) << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(e->TbItens[0].VALOR_UNITARIO, TDecimal::fromText(c.unitarioProprio))
            << e->TbItens[0].VALOR_UNITARIO.toText();
    }
}

// The own unit typed on the linking step gives the total over the own quantity, and the price suggested from it:
// 0,1 with IPI 5 % and no margin is 0,105, whose half cent goes up.
TEST_F(EntradaTest, TypedOwnUnitGivesTheTotalAndTheSuggestedPrice)
{
    TNotaTeste n;
    n.itens[0].qCom = "3";
    n.itens[0].vUnCom = "0.1";
    n.itens[0].vProd = "0.3";
    auto e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    TItemXml &x = e->TbItens_XML[0];
    EXPECT_EQ(x.UNITARIO_PRODUTO, TDecimal::fromText("0.1"));
    e->AlteraUnitario(0, TDecimal::fromText("0.835"));
    EXPECT_EQ(x.TOTAL_UNITARIO, Currency::fromText("2.51")); // 2,505: the half cent goes up
    e->AlteraUnitario(0, TDecimal::fromText("-1"));
    EXPECT_EQ(x.UNITARIO_PRODUTO, TDecimal::fromText("0.835")) << "a negative cost is ignored";
    e->AlteraUnitario(0, TDecimal::fromText("0.1"));
    x.IMPOSTO_IPI = 5;
    x.IMPOSTO_ICMS_ST = x.IMPOSTO_FRETE = x.IMPOSTO_DESPESA = x.IMPOSTO_SIMPLES = x.IMPOSTO_PIS = x.IMPOSTO_COFINS = 0;
    x.MARGEM_LUCRO = 0;
    sql(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :n AND id_empresa = 1"),
        {P("v", QStringLiteral("True")), P("n", PAR_ENTRADAS_CONFIGURACAO_CALCULO_AUTOMATICO_VALOR_DE_VENDA_EMP)});
    e->CalculaVenda(0);
    EXPECT_EQ(x.VENDA_PRAZO, Currency::fromText("0.11"));
}

// A new product's prices proposed at the load: the supplier's unit less its discount share, grown by the
// company's default margin, to the cent half away from zero.
TEST_F(EntradaTest, LoadProposesPricesFromTheNetUnitAndTheDefaultMargin)
{
    const struct
    {
        const char *qCom, *vUnCom, *vProd, *vDesc, *margem, *prazo;
    } casos[] = {
        {"3", "1", "3", "1", "50", "1.00"},      // (1 - 1 / 3) × 1,5 is exactly 1
        {"10", "0.1", "1", "0", "5", "0.11"},    // 0,105
        {"4", "2.5", "10", "0.5", "10", "2.61"}, // (2,5 - 0,125) × 1,1 = 2,6125
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.vUnCom);
        sql(QStringLiteral(
                "UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :n AND id_empresa = 1"),
            {P("v", QString::fromLatin1(c.margem)), P("n", PAR_ENTRADAS_CONFIGURACAO_PORCENTAGEM_LUCRO_EMP)});
        TNotaTeste n;
        n.itens[0].qCom = c.qCom;
        n.itens[0].vUnCom = c.vUnCom;
        n.itens[0].vProd = c.vProd;
        n.itens[0].vDesc = c.vDesc;
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(e->TbItens_XML.size(), 1);
        ASSERT_TRUE(e->TbItens_XML[0].CADASTROAUTO);
        EXPECT_EQ(e->TbItens_XML[0].VENDA_PRAZO, Currency::fromText(c.prazo));
        EXPECT_EQ(e->TbItens_XML[0].VENDA_VISTA, Currency::fromText(c.prazo));
    }
}

TEST_F(EntradaTest, ItemValuesCodesAndOwnUnits)
{
    // A product of this supplier's code FORN-9 linked with 12 own units per supplier unit.
    const int fornecedor = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cnpj, pes_fornecedor) VALUES "
                                   "('FORNECEDOR', 'J', '11222333000181', true) RETURNING id");
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES ('77', "
                                "'CAIXA DE PARAFUSOS', 2) RETURNING id");
    sql(QStringLiteral("INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_codigo_fabricante, "
                       "pro_pes_conversao_quantidade, pro_pes_ativo) VALUES (gera_id('seq_produto_pessoa_id'), :p, :f, "
                       "'FORN-9', 12, true)"),
        {P("p", produto), P("f", fornecedor)});
    // For company 2 with its default tax rules removed: the codes are the XML's.
    sql("DELETE FROM operacao_empresa_regra WHERE id_operacao_empresa IN (SELECT id FROM operacao_empresa WHERE "
        "id_empresa = 2)");
    TNotaTeste n;
    n.destCNPJ = "11444777000161";
    n.simples = true;
    TItemNota deson; // relieved ICMS 10,00 over 4 units
    deson.CST = cst40;
    deson.qCom = "4";
    deson.vUnCom = "25";
    deson.vProd = "100";
    deson.deson = "10";
    TItemNota sn;
    sn.cProd = "FORN-2";
    sn.CSOSN = csosn102;
    TItemNota st;
    st.cProd = "FORN-3";
    st.CST = cst60;
    TItemNota ligado;
    ligado.cProd = "FORN-9";
    ligado.qCom = "2";
    ligado.vUnCom = "60";
    ligado.vProd = "120";
    n.itens = {deson, sn, st, ligado};
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    const auto &x = entrada->TbItens_XML;
    ASSERT_EQ(x.size(), 4);
    EXPECT_EQ(x[0].VALOR_UNITARIO, TDecimal::fromText("22.5"));
    EXPECT_EQ(x[0].VPROD, Currency(100 - 10));
    EXPECT_EQ(x[0].ID_CST, QLatin1String("040"));
    EXPECT_EQ(x[1].ID_CST, QLatin1String("0102"));
    EXPECT_EQ(x[1].CST, QLatin1String("0102"));
    EXPECT_EQ(x[2].ID_CST, QLatin1String("060"));
    EXPECT_FALSE(x[3].CADASTROAUTO);
    EXPECT_EQ(x[3].ID_PRODUTO, produto);
    EXPECT_DOUBLE_EQ(x[3].QUANTIDADE_PRODUTO, 24);
    EXPECT_EQ(x[3].UNITARIO_PRODUTO, TDecimal(120 / 24));
    EXPECT_TRUE(x[0].CADASTROAUTO);
}

TEST_F(EntradaTest, AnUnknownNcmIsRegisteredUnderItsHeadingWithAKnownCodesDescription)
{
    // Heading 7318 holds one code, of a known description; the other heading none.
    sql("DELETE FROM ncm WHERE id BETWEEN 73180000 AND 73189999 OR id BETWEEN 98760000 AND 98769999");
    sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (73181500, 73, 7318, 'PARAFUSOS')");
    TNotaTeste n;
    TItemNota irmao; // a code of a heading the table knows
    irmao.cProd = "FORN-A";
    irmao.NCM = "73181600";
    TItemNota novo; // a heading of no known code
    novo.cProd = "FORN-B";
    novo.NCM = "98765432";
    n.itens = {irmao, novo};
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    // Made at the load and committed: another connection sees them though the entry is never saved.
    auto outra = TestConnection(QStringLiteral("outra"));
    const auto linha = [&outra](int id) {
        const TDBResult r = outra->exec(QStringLiteral("SELECT n.ncm_descricao, n.id_ncm_grupo, n.id_ncm_subgrupo, "
                                                       "n.id_unidade_medida, n.ncm_aliq_tipi, g.ncm_grupo_descricao, "
                                                       "s.ncm_subgrupo_descricao FROM ncm n JOIN ncm_grupo g ON g.id = "
                                                       "n.id_ncm_grupo JOIN ncm_subgrupo s ON s.id = n.id_ncm_subgrupo "
                                                       "WHERE n.id = :id"),
                                        {P("id", id)});
        QStringList l;
        for (const QVariant &v : r.rows.value(0))
            l << v.toString();
        return l;
    };
    EXPECT_EQ(linha(73181600).mid(0, 5),
              (QStringList{QStringLiteral("PARAFUSOS"), QStringLiteral("73"), QStringLiteral("7318"),
                           QStringLiteral("2"), QStringLiteral("0")}));
    EXPECT_EQ(linha(98765432),
              (QStringList{QStringLiteral("CADASTRO AUTOMATICO."), QStringLiteral("98"), QStringLiteral("9876"),
                           QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("CADASTRO AUTOMATICO."),
                           QStringLiteral("CADASTRO AUTOMATICO.")}));
    ASSERT_EQ(entrada->TbItens_XML.size(), 2);
    EXPECT_EQ(entrada->TbItens_XML[1].ID_NCM, 98765432);
}

TEST_F(EntradaTest, LinksChangeOnlyForTheSameSupplier)
{
    // Another supplier's link for the same code does not link this supplier's item.
    const int outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cnpj, pes_fornecedor) VALUES "
                              "('OUTRO FORNECEDOR', 'J', '55666777000188', true) RETURNING id");
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES ('78', "
                                "'OUTRO PRODUTO', 2) RETURNING id");
    sql(QStringLiteral("INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_codigo_fabricante, "
                       "pro_pes_ativo) VALUES (gera_id('seq_produto_pessoa_id'), :p, :f, 'FORN-1', true)"),
        {P("p", produto), P("f", outro)});
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(TNotaTeste{}))));
    EXPECT_TRUE(entrada->TbItens_XML[0].CADASTROAUTO);
    EXPECT_EQ(entrada->TbItens_XML[0].ID_PRODUTO, 0);
}

// The supplier's links: the barcode's wins over the code's, among several the newest product, and a link not
// marked active links nothing.
TEST_F(EntradaTest, TheBarcodesLinkWinsAndAmongSeveralTheNewestProduct)
{
    const int fornecedor = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cnpj, pes_fornecedor) VALUES "
                                   "('FORNECEDOR', 'J', '11222333000181', true) RETURNING id");
    const auto produto = [this](const char *codigo) {
        return inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES (:c, "
                                      ":d, 2) RETURNING id"),
                       {P("c", QString::fromLatin1(codigo)), P("d", QStringLiteral("PRODUTO ") + codigo)});
    };
    const int porCodigo = produto("801"), novo = produto("802"), porBarras = produto("803"), inativo = produto("804");
    const auto vinculo = [&](int idProduto, const char *codigo, const char *cean, const char *ativo) {
        sql(QStringLiteral("INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_codigo_fabricante, "
                           "pro_pes_cean, pro_pes_ativo) VALUES (gera_id('seq_produto_pessoa_id'), :p, :f, :cod, "
                           "nullif(:ean, ''), %1)")
                .arg(QString::fromLatin1(ativo)),
            {P("p", idProduto), P("f", fornecedor), P("cod", QString::fromLatin1(codigo)),
             P("ean", QString::fromLatin1(cean))});
    };
    vinculo(novo, "FORN-1", "", "true"); // the newer product's link made first
    vinculo(porCodigo, "FORN-1", "", "true");
    vinculo(porBarras, "FORN-OUTRO", "7891234567895", "true");
    vinculo(inativo, "FORN-7", "", "NULL");
    struct TCaso
    {
        const char *cProd, *cEAN;
        int produto; // 0: a new product
    };
    const TCaso casos[] = {
        {"FORN-1", "7891234567895", porBarras},
        {"FORN-1", "SEM GTIN", novo},
        {"FORN-7", "SEM GTIN", 0},
    };
    for (const TCaso &c : casos)
    {
        TNotaTeste n;
        n.itens[0].cProd = c.cProd;
        const std::string cean = c.cEAN;
        n.ajuste = [cean](TNFe &nfe) { nfe.Det[0].Prod.cEAN = cean; };
        mensagens.clear();
        ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n))))
            << c.cProd << " " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(entrada->TbItens_XML[0].ID_PRODUTO, c.produto)
            << c.cProd << " " << c.cEAN << " read " << entrada->TbItens_XML[0].CEAN.toStdString();
        EXPECT_EQ(entrada->TbItens_XML[0].CADASTROAUTO, c.produto == 0) << c.cProd << " " << c.cEAN;
    }
}

// The supplier's unit is found by its symbol or, failing that, by its description; a unit known by neither is
// registered with the text as both.
TEST_F(EntradaTest, TheSuppliersUnitIsFoundBySymbolOrDescription)
{
    const int pacote = inteiro("INSERT INTO unidade_medida (id, uni_sigla, uni_descricao) VALUES "
                               "(gera_id('seq_unidade_medida_id'), 'PCT', 'PACOTE') RETURNING id");
    TNotaTeste n;
    n.itens[0].uCom = "PACOTE";
    TItemNota fardo;
    fardo.cProd = "FORN-2";
    fardo.uCom = "FARDO";
    n.itens.push_back(fardo);
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(entrada->TbItens_XML.size(), 2);
    EXPECT_EQ(entrada->TbItens_XML[0].ID_UNIDADE, pacote);
    EXPECT_EQ(entrada->TbItens_XML[0].DESCRICAO_UNIDADE, QStringLiteral("PCT"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM unidade_medida WHERE upper(uni_sigla) = 'PACOTE' OR "
                                   "upper(uni_descricao) = 'PACOTE'")),
              1)
        << "no second unit for a description already registered";
    EXPECT_EQ(conta(QStringLiteral("SELECT id FROM unidade_medida WHERE uni_sigla = 'FARDO' AND uni_descricao = "
                                   "'FARDO'")),
              entrada->TbItens_XML[1].ID_UNIDADE);
}

// A linked item takes the product's margin and prices from the company's main price list and its outgoing ICMS,
// Simples, PIS and COFINS from its costs, at the load as when linked by hand; a product outside the list gets the
// supplier's unit value with the default margin.
TEST_F(EntradaTest, ALinkedItemTakesTheProductsListPricesAndCosts)
{
    parametroEmpresa(28, 1, "50");
    const int fornecedor = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cnpj, pes_fornecedor) VALUES "
                                   "('FORNECEDOR', 'J', '11222333000181', true) RETURNING id");
    const int listado = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                                "('811', 'PARAFUSO LISTADO', 2, true) RETURNING id");
    const int avulso = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                               "('812', 'PARAFUSO AVULSO', 2, true) RETURNING id");
    // The product's row of the main list, as the price window keeps it.
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 30, lis_pro_preco_prazo = 32, lis_pro_margem = 45 "
                       "WHERE id_lista = 1 AND id_produto = :p"),
        {P("p", listado)});
    sql(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo, "
                       "lis_pro_margem) SELECT gera_id('seq_lista_produto_id'), 1, :p, 30, 32, 45 WHERE NOT EXISTS "
                       "(SELECT 1 FROM lista_produto WHERE id_lista = 1 AND id_produto = :p)"),
        {P("p", listado)});
    sql(QStringLiteral("INSERT INTO produto_custo (id, id_produto, pro_cus_saida, pro_cus_simples, pro_cus_pis, "
                       "pro_cus_cofins) VALUES (gera_id('seq_produto_custo_id'), :p, 17, 4, 1.65, 7.6)"),
        {P("p", listado)});
    const auto confere = [](const TItemXml &x, double margem, const char *prazo, const char *vista, double saida,
                            double simples, double pis, double cofins) {
        EXPECT_DOUBLE_EQ(x.MARGEM_LUCRO, margem);
        EXPECT_EQ(x.VENDA_PRAZO, Currency::fromText(prazo));
        EXPECT_EQ(x.VENDA_VISTA, Currency::fromText(vista));
        EXPECT_DOUBLE_EQ(x.IMPOSTO_IMCS_SAIDA, saida);
        EXPECT_DOUBLE_EQ(x.IMPOSTO_SIMPLES, simples);
        EXPECT_DOUBLE_EQ(x.IMPOSTO_PIS, pis);
        EXPECT_DOUBLE_EQ(x.IMPOSTO_COFINS, cofins);
    };
    // By hand: the item (4 at 25,00) proposed as a new product, then linked.
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(TNotaTeste{}))));
    ASSERT_TRUE(entrada->TbItens_XML[0].CADASTROAUTO);
    ASSERT_TRUE(entrada->VinculaProduto(0, listado, 1));
    confere(entrada->TbItens_XML[0], 45, "32", "30", 17, 4, 1.65, 7.6);
    ASSERT_TRUE(entrada->VinculaProduto(0, avulso, 1));
    confere(entrada->TbItens_XML[0], 50, "37.5", "37.5", 0, 0, 0, 0);
    // At the load, through the supplier's link.
    sql(QStringLiteral("INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_codigo_fabricante, "
                       "pro_pes_ativo) VALUES (gera_id('seq_produto_pessoa_id'), :p, :f, 'FORN-1', true)"),
        {P("p", listado), P("f", fornecedor)});
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(TNotaTeste{}))));
    ASSERT_EQ(entrada->TbItens_XML[0].ID_PRODUTO, listado);
    confere(entrada->TbItens_XML[0], 45, "32", "30", 17, 4, 1.65, 7.6);
}

// Hostile and foreign files: each gives a message and proposes nothing.
TEST_F(EntradaTest, HostileAndForeignFilesProposeNothing)
{
    const std::string boa = GeraNotaFornecedor(TNotaTeste{});
    const size_t fimDecl = boa.find("?>") + 2;
    auto depoisDaDeclaracao = [&](const std::string &inserir) {
        return boa.substr(0, fimDecl) + inserir + boa.substr(fimDecl);
    };
    TNotaTeste outra;
    outra.destCNPJ = "99888777000100";
    const std::string paraOutra = GeraNotaFornecedor(outra);
    // A comment naming the user's company before the real recipient: the signature stays valid (comments are not
    // signed) and a careless reader would take the comment.
    std::string comentario = paraOutra;
    comentario.insert(comentario.find("<dest>"), "<!--<dest><CNPJ>04252011000110</CNPJ></dest>-->");
    TNotaTeste zero;
    zero.itens[0].qCom = "0";
    zero.itens[0].vUnCom = "25";
    TNotaTeste semProtocolo;
    semProtocolo.cStat = 110;
    TNotaTeste outraChave;
    outraChave.chaveProtocolo = "35250111222333000181550010000099991000000010";
    // The note's own key with a check digit that is not its own, signed so: the schema takes any 44 digits.
    TNotaTeste outroDigito;
    const std::string chaveCerta = boa.substr(boa.find("Id=\"NFe") + 7, 44);
    outroDigito.chaveNoId = chaveCerta.substr(0, 43) + char('0' + (chaveCerta[43] - '0' + 1) % 10);
    std::string alterada = boa;
    alterada.replace(alterada.find("<vProd>100.00</vProd>"), 21, "<vProd>900.00</vProd>");
    std::string schema = boa;
    schema.replace(schema.find("<cStat>100</cStat>"), 18, "<cStat>1OO</cStat>");
    ASSERT_NE(kivotest::ValidarSchema(schema, "nfe/PL_009_V4/procNFe_v4.00.xsd"), "");
    ASSERT_EQ(nfeteste::VerificarXmlsec(alterada).empty(), false);
    ASSERT_EQ(nfeteste::VerificarXmlsec(comentario), "");

    struct Caso
    {
        const char *nome;
        std::string texto;
        const char *esperado; // part of the message
    } casos[] = {
        {"entidade externa", depoisDaDeclaracao("<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"),
         "DOCTYPE"},
        {"bilhão de risadas",
         depoisDaDeclaracao("<!DOCTYPE nfeProc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"),
         "DOCTYPE"},
        {"CNPJ em comentário", comentario, "99888777000100"},
        {"outro destinatário", paraOutra, "99888777000100"},
        {"quantidade zero", GeraNotaFornecedor(zero), "item 1"},
        {"sem autorização", GeraNotaFornecedor(semProtocolo), "cStat 110"},
        {"protocolo de outra chave", GeraNotaFornecedor(outraChave), "35250111222333000181550010000099991000000010"},
        {"dígito verificador errado", GeraNotaFornecedor(outroDigito), "O dígito verificador da chave de acesso "},
        {"valor alterado após a assinatura", alterada, "DigestValue não confere"},
        {"erro de schema", schema, "cStat"},
    };
    for (const Caso &c : casos)
    {
        mensagens.clear();
        EXPECT_FALSE(entrada->CarregaXML(arquivo(c.texto))) << c.nome;
        EXPECT_TRUE(entrada->TbItens_XML.isEmpty()) << c.nome;
        EXPECT_TRUE(entrada->TbParcela.isEmpty()) << c.nome;
        EXPECT_FALSE(entrada->TbFornecedor.has_value()) << c.nome;
        ASSERT_EQ(mensagens.size(), 1) << c.nome;
        EXPECT_TRUE(mensagens[0].contains(QString::fromUtf8(c.esperado)))
            << c.nome << ": " << mensagens[0].toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '11222333000181'")), 0);
}

// A signed supplier note reads alike in every spelling that keeps its signature (xmlsec1 verifies each): its total
// and both items, also where a comment holds an end tag of the envelope. A document type or a lone '&' is refused
// with a message.
TEST_F(EntradaTest, EverySpellingOfASignedNoteReadsAlike)
{
    TNotaTeste n;
    TItemNota segundo;
    segundo.cProd = "FORN-2";
    segundo.xProd = "ARRUELA LISA";
    segundo.qCom = "1";
    segundo.vUnCom = "15";
    segundo.vProd = "15";
    n.itens.push_back(segundo);
    const std::string nota = GeraNotaFornecedor(n);
    ASSERT_NE(nota.find("<vNF>115.00</vNF>"), std::string::npos);
    const auto trocar = [&](std::string t, const std::vector<std::pair<std::string, std::string>> &trocas) {
        for (const auto &[de, para] : trocas)
        {
            EXPECT_NE(t.find(de), std::string::npos) << de;
            t = StringReplace(t, de, para);
        }
        return t;
    };
    const size_t fimDecl = nota.find("?>") + 2;
    const std::string id = nota.substr(nota.find("Id=\"NFe") + 4, 47);
    const std::string utf16 = [&] {
        std::string t = "\xFF\xFE";
        const QString texto =
            QString::fromUtf8(StringReplace(nota, "encoding=\"UTF-8\"", "encoding=\"UTF-16\"").c_str());
        for (const QChar c : texto)
            t += {char(c.unicode() & 0xFF), char(c.unicode() >> 8)};
        return t;
    }();
    // Each empty element of the signature written with its end tag.
    std::string vazios = nota;
    for (const char *e : {"CanonicalizationMethod", "SignatureMethod", "Transform", "DigestMethod"})
        vazios = std::regex_replace(vazios, std::regex(std::string("<(") + e + ")( [^>]*)/>"), "<$1$2></$1>");
    EXPECT_EQ(vazios.find("/>"), std::string::npos);
    const struct
    {
        const char *nome;
        std::string texto;
    } grafias[] = {
        {"original", nota},
        {"brancos nas marcas de fim",
         trocar(nota,
                {{"</vNF>", "</vNF >"}, {"</det>", "</det\n>"}, {"</NFe>", "</NFe >"}, {"</nfeProc>", "</nfeProc >"}})},
        {"fim do envelope comentado",
         trocar(nota, {{"</vNF>", "</vNF >"}, {"</protNFe>", "</protNFe><!--</nfeProc>-->"}})},
        {"aspas simples", trocar(nota, {{"versao=\"4.00\"", "versao='4.00'"}, {"nItem=\"2\"", "nItem='2'"}})},
        {"ordem dos atributos",
         trocar(nota, {{"versao=\"4.00\" Id=\"" + id + "\"", "Id=\"" + id + "\" versao=\"4.00\""}})},
        {"comentários", trocar(nota, {{"<vNF>", "<!-- <vNF>0.00</vNF> --><vNF>"},
                                      {"<det nItem=\"2\">", "<!-- </det> --><det nItem=\"2\">"}})},
        {"instruções de processamento",
         trocar(nota, {{"</NFe>", "</NFe><?kivo </nfeProc>?>"}, {"</protNFe>", "</protNFe><?kivo </NFe>?>"}})},
        {"CDATA", trocar(nota, {{"<xProd>ARRUELA LISA</xProd>", "<xProd><![CDATA[ARRUELA LISA]]></xProd>"}})},
        {"referências de caracteres", trocar(nota, {{"<vNF>115.00</vNF>", "<vNF>&#49;1&#x35;.00</vNF>"}})},
        {"espaço de nomes declarado de novo",
         trocar(nota, {{"<det nItem=\"2\">", "<det xmlns=\"http://www.portalfiscal.inf.br/nfe\" nItem=\"2\">"}})},
        {"elemento vazio com fim", vazios},
        {"BOM", "\xEF\xBB\xBF" + nota},
        {"CRLF", nota.substr(0, fimDecl) + "\r\n" + trocar(nota.substr(fimDecl), {{"</NFe>", "</NFe>\r\n"}}) + "\r\n"},
        {"UTF-16", utf16},
    };
    for (const auto &g : grafias)
    {
        SCOPED_TRACE(g.nome);
        ASSERT_EQ(nfeteste::VerificarXmlsec(g.texto), "");
        mensagens.clear();
        ASSERT_TRUE(entrada->CarregaXML(arquivo(g.texto))) << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(entrada->TbItens_XML.size(), 2);
        EXPECT_EQ(entrada->TbItens_XML[0].VPROD, Currency::fromText("100"));
        EXPECT_EQ(entrada->TbItens_XML[1].VPROD, Currency::fromText("15"));
        EXPECT_EQ(entrada->TbItens_XML[1].PRODUTO, QStringLiteral("ARRUELA LISA"));
        ASSERT_EQ(entrada->TbParcela.size(), 1);
        EXPECT_EQ(entrada->TbParcela[0].VALOR, Currency::fromText("115"));
        EXPECT_EQ(entrada->cab.numeroNfe, 1234);
    }
    const struct
    {
        const char *nome;
        std::string texto;
        const char *esperado;
    } recusas[] = {
        {"DOCTYPE com entidade interna",
         nota.substr(0, fimDecl) + "<!DOCTYPE nfeProc [<!ENTITY v \"115.00\">]>" +
             trocar(nota.substr(fimDecl), {{"<vNF>115.00</vNF>", "<vNF>&v;</vNF>"}}),
         "DOCTYPE"},
        {"& solto", trocar(nota, {{"<xProd>ARRUELA LISA</xProd>", "<xProd>ARRUELA & LISA</xProd>"}}), "assinatura"},
    };
    for (const auto &r : recusas)
    {
        SCOPED_TRACE(r.nome);
        mensagens.clear();
        EXPECT_FALSE(entrada->CarregaXML(arquivo(r.texto)));
        EXPECT_TRUE(entrada->TbItens_XML.isEmpty());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains(QString::fromUtf8(r.esperado))) << mensagens[0].toStdString();
    }
}

// ---- sums --------------------------------------------------------------------------------------------------------

TEST(EntradaSomas, InstalmentsSpreadsAndAverageCost)
{
    const QVector<TParcelaEntrada> p = TDmEntrada::GeraParcelas(100, 3, QDate(2025, 1, 10));
    ASSERT_EQ(p.size(), 3);
    const std::pair<const char *, QDate> esperado[] = {
        {"33.34", QDate(2025, 2, 9)}, {"33.33", QDate(2025, 3, 11)}, {"33.33", QDate(2025, 4, 10)}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(p[i].VALOR, Currency::fromText(esperado[i].first)) << i;
        EXPECT_EQ(p[i].VENCIMENTO, esperado[i].second) << i;
        EXPECT_EQ(p[i].ORDEM, i + 1);
    }
    const auto c = [](const char *t) { return Currency::fromText(t); };
    // A half cent in the share rounds it up; the first instalment gives the cent back.
    const struct
    {
        Currency total;
        int n;
        Currency primeira, demais;
    } parcelas[] = {{c("0.05"), 2, c("0.02"), c("0.03")},
                    {c("10.01"), 2, c("5.00"), c("5.01")},
                    {c("-10.01"), 2, c("-5.00"), c("-5.01")}};
    for (const auto &caso : parcelas)
    {
        const QVector<TParcelaEntrada> q = TDmEntrada::GeraParcelas(caso.total, caso.n, QDate(2025, 1, 10));
        ASSERT_EQ(q.size(), caso.n);
        EXPECT_EQ(q[0].VALOR, caso.primeira) << caso.total.toText(2);
        EXPECT_EQ(q[1].VALOR, caso.demais) << caso.total.toText(2);
    }
    EXPECT_EQ(TDmEntrada::CustoMedio(10, 9, 10, 7), Currency(8));
    EXPECT_EQ(TDmEntrada::CustoMedio(0, 9, 10, 7), Currency(7));
}

// The total discount: one percentage of the note's value on every row's gross, each row rounded to the cent, then
// the cents left over walked off from the last row towards the first, one cent a row.
TEST(EntradaSomas, TheTotalDiscountSpreadsByOnePercentageAndWalksTheCents)
{
    const auto c = [](const char *t) { return Currency::fromText(t); };
    const struct
    {
        const char *caso;
        Currency valor;
        QVector<Currency> brutos, descontosAntes, descontos;
    } casos[] = {
        {"exact", 10, {10, 20}, {0, 0}, {c("3.33"), c("6.67")}},
        {"one cent short: the last row takes it", 10, {10, 10, 10}, {0, 0, 0}, {c("3.33"), c("3.33"), c("3.34")}},
        {"one cent over: the last row gives it back", 5, {10, 10, 10}, {0, 0, 0}, {c("1.67"), c("1.67"), c("1.66")}},
        {"two cents over: two rows, one cent each",
         c("0.02"),
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {c("0.01"), c("0.01"), c("0.00"), c("0.00")}},
        {"replaces the rows' discounts", 3, {10, 20}, {c("5.00"), c("1.00")}, {1, 2}},
        {"a discount of 0 clears them", 0, {10, 20}, {c("5.00"), c("1.00")}, {0, 0}},
    };
    for (const auto &k : casos)
    {
        TDmEntrada e;
        for (int r = 0; r < k.brutos.size(); ++r)
        {
            TItemEntrada i;
            i.ORDEM = r + 1;
            i.QUANTIDADE = 1;
            i.VALOR_UNITARIO = TDecimal::fromText(k.brutos[r].toText(2));
            i.VPROD = k.brutos[r];
            i.DESCONTO_RS = k.descontosAntes[r];
            i.DESCONTO_PORC = 50;
            e.TbItens << i;
        }
        ASSERT_TRUE(e.AplicarDesconto(k.valor)) << k.caso;
        Currency bruto;
        for (int r = 0; r < k.brutos.size(); ++r)
        {
            const TItemEntrada &i = e.TbItens[r];
            EXPECT_EQ(i.DESCONTO_RS, k.descontos[r]) << k.caso << " row " << r;
            EXPECT_EQ(i.VPROD, k.brutos[r]) << k.caso << " row " << r; // the gross stays
            bruto += k.brutos[r];
        }
        EXPECT_EQ(e.ValidaTotalDesconto(k.valor), Currency()) << k.caso;
        EXPECT_EQ(e.totais.desconto, k.valor) << k.caso;
        EXPECT_EQ(e.totais.total, bruto - k.valor) << k.caso;
    }
    // The percentage written is the note's on every row the walk left alone; a row it moved gets its own.
    TDmEntrada e;
    for (int r = 0; r < 3; ++r)
    {
        TItemEntrada i;
        i.QUANTIDADE = 1;
        i.VALOR_UNITARIO = TDecimal::fromText("10");
        i.VPROD = 10;
        e.TbItens << i;
    }
    ASSERT_TRUE(e.AplicarDesconto(10));
    EXPECT_DOUBLE_EQ(e.TbItens[0].DESCONTO_PORC, 1000.0 / 30);
    EXPECT_DOUBLE_EQ(e.TbItens[2].DESCONTO_PORC, 33.4);
    // A note without value has nothing to spread over: the rows stay as they were.
    TDmEntrada vazio;
    TItemEntrada zero;
    zero.DESCONTO_RS = 1;
    vazio.TbItens << zero;
    EXPECT_FALSE(vazio.AplicarDesconto(5));
    EXPECT_EQ(vazio.TbItens[0].DESCONTO_RS, Currency(1));
}

// The final cost: the unit less its discount share, grown by each percentage, rounded once to four decimals.
TEST(CustoEntradaTest, FinalCostRoundsOnceAfterEveryPercentage)
{
    const struct
    {
        const char *caso, *unitario, *desconto;
        double quantidade, ipi, icms;
        bool comIcms;
        const char *custo;
    } casos[] = {
        // (10 - 2 / 4) × 1,10 × 1,12 = 11,704
        {"discount, IPI and ICMS", "10", "2", 4, 10, 12, true, "11.704"},
        {"ICMS left out", "10", "2", 4, 10, 12, false, "10.45"},
        // (1 - 1 / 3) × 1,5 is exactly 1: the third is never cut before the IPI
        {"a third off, then half more", "1", "1", 3, 50, 0, true, "1"},
        {"the half of the fifth decimal", "0.12495", "0", 200, 0, 0, true, "0.125"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TCustoDeEntrada k;
        k.ipi = c.ipi;
        k.icms = c.icms;
        EXPECT_EQ(EfeitosEntrada::CustoFinal(TDecimal::fromText(c.unitario), Currency::fromText(c.desconto),
                                             c.quantidade, k, c.comIcms),
                  Currency::fromText(c.custo));
    }
    // 3 at 1 and 4 at 0,5: 5 / 7 = 0,714285...
    EXPECT_EQ(TDmEntrada::CustoMedio(3, 1, 4, TDecimal::fromText("0.5")), Currency::fromText("0.7143"));
}

// A pack of 200 for R$ 24,99 costs 0,12495 each: the entry's unit cost in cents is 0,12, not the 0,13 that rounding
// first to four decimals (0,1250) and then to cents gives; the new product's average follows it.
TEST_F(EntradaTest, EntryUnitCostGoesToCentsInOneRounding)
{
    TNotaTeste n;
    n.nNF = 4321;
    n.itens[0].qCom = "200";
    n.itens[0].vUnCom = "0.12495";
    n.itens[0].vProd = "24.99";
    n.duplicatas = {{EncodeDate(2025, 2, 9), "24.99"}};
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const QString lido =
        admin
            ->exec(QStringLiteral("SELECT dp.doc_pro_custo_unitario::numeric(18,4)::text || '|' || "
                                  "p.pro_custo_medio::text AS v FROM documento_produto dp JOIN produto "
                                  "p ON p.id = dp.id_produto WHERE dp.id_documento = :d"),
                   {P("d", int(entrada->id_documento))})
            .text(0, QStringLiteral("v"));
    EXPECT_EQ(lido, QStringLiteral("0.1200|0.1200"));
}

TEST_F(EntradaTest, DebitLeavingAnInstalmentAtOrBelowZeroIsRefused)
{
    entrada->TbParcela = TDmEntrada::GeraParcelas(30, 2, QDate(2025, 1, 10));
    EXPECT_FALSE(entrada->AjustaParcela(2, Currency(-15)));
    EXPECT_FALSE(entrada->AjustaParcela(2, Currency(-20)));
    EXPECT_EQ(entrada->TbParcela[1].VALOR, Currency(15));
    EXPECT_TRUE(entrada->AjustaParcela(2, Currency(-5)));
    EXPECT_EQ(entrada->TbParcela[1].VALOR, Currency(10));
}

// ---- the save ----------------------------------------------------------------------------------------------------

namespace
{
TNotaTeste notaComDuasParcelas(int nNF = 1234)
{
    TNotaTeste n;
    n.nNF = nNF;
    TItemNota a;
    a.cProd = "FORN-1";
    a.qCom = "4";
    a.vUnCom = "25";
    a.vProd = "100";
    TItemNota b;
    b.cProd = "FORN-2";
    b.xProd = "ARRUELA LISA";
    b.qCom = "10";
    b.vUnCom = "5";
    b.vProd = "50";
    b.nLote = "L77";
    n.itens = {a, b};
    n.duplicatas = {{EncodeDate(2025, 2, 9), "75"}, {EncodeDate(2025, 3, 11), "75"}};
    return n;
}
} // namespace

// The issuer (the supplier, from its register), the totals and the items reach the mirror through the rows the
// issuing load reads them back with: a column moved to another row is written from that row's element, and a row
// put in by the test is written.
TEST_F(EntradaTest, TheIssuerAndTotalsAreWrittenThroughTheFieldRows)
{
    TNotaTeste n = notaComDuasParcelas();
    n.ajuste = [](TNFe &nfe) { nfe.Emit.xFant = "FORN FANT"; };
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    const TFantasiaNaIest troca;
    const TTotalNoOutro total;
    const TCodigoNoPedido pedido;
    // The identification too: the code's row of the test takes the note's number.
    const ComLinha<TIde> codigo([](TValorGrupo<TIde> &v) {
        if (v.tag == "cNF")
            v.inteiro = &TIde::nNF;
    });
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const TDBResult e = admin->exec(QStringLiteral("SELECT iest, xfant, cnpj FROM nfe_emit"));
    ASSERT_EQ(e.rows.size(), 1);
    EXPECT_EQ(e.text(0, QStringLiteral("iest")), QStringLiteral("FORN FANT"));
    EXPECT_TRUE(e.isNull(0, QStringLiteral("xfant")));
    EXPECT_EQ(e.text(0, QStringLiteral("cnpj")), QStringLiteral("11222333000181"));
    const TDBResult t = admin->exec(QStringLiteral("SELECT voutro::text AS voutro, vnf FROM nfe_total_icmstot"));
    ASSERT_EQ(t.rows.size(), 1);
    // The two items, 100 and 50.
    EXPECT_EQ(TDecimal::fromText(t.text(0, QStringLiteral("voutro")).toStdString()), TDecimal::fromText("150"));
    EXPECT_TRUE(t.isNull(0, QStringLiteral("vnf")));
    // Each of the two items carries its code in the order's column, written by the row of the test.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det_prod WHERE cprod <> '' AND xped = cprod")), 2);
    const TDBResult i = admin->exec(QStringLiteral("SELECT cnf, nnf, natop FROM nfe_ide"));
    ASSERT_EQ(i.rows.size(), 1);
    EXPECT_EQ(i.integer(0, QStringLiteral("cnf")), 1234);
    EXPECT_EQ(i.integer(0, QStringLiteral("nnf")), 1234);
    EXPECT_EQ(i.text(0, QStringLiteral("natop")), QStringLiteral("COMPRA DE MERCADORIA PARA REVENDA"));
}

// The mirror of a supplier's XML keeps the layout the XML was issued in.
TEST_F(EntradaTest, TheMirrorKeepsTheLayoutOfTheSuppliersXml)
{
    TNotaTeste n = notaComDuasParcelas();
    n.ajuste = [](TNFe &nfe) { nfe.infNFe.Versao = 4.00; };
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM nfe")), QStringLiteral("4.00"));
}

// A fiscal move whose link to its NF-e line fails stays unlinked; the other moves keep theirs and the entry is saved.
// The mirror's payment indicator follows the instalments (one due today is cash, one due later or several are
// on term) and its model follows the note type, "55" when none is chosen.
TEST_F(EntradaTest, TheMirrorsPaymentKindFollowsTheInstalmentsAndItsModelTheNoteType)
{
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        int parcelas;
        QDate vencimento;
        int tipoNota;
        int indpag;
        const char *mod;
    };
    const Caso casos[] = {{1, hoje, 0, 0, "55"},
                          {1, hoje.addDays(1), -1, 1, "55"},
                          {3, hoje.addDays(-10), 2, 1, "1B"},
                          {1, hoje.addDays(-1), 3, 0, "04"}};
    int numero = 3000;
    for (const Caso &caso : casos)
    {
        SCOPED_TRACE(numero);
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(++numero)))))
            << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(e->CopiaItensXML());
        e->TbParcela.clear();
        ASSERT_TRUE(
            e->IncluiParcelas(caso.parcelas, caso.vencimento, e->totais.total, {caixa, 1, QStringLiteral("CAIXA")}));
        e->cab.tipoNota = caso.tipoNota;
        ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        const TDBResult r =
            admin->exec(QStringLiteral("SELECT i.indpag, i.mod FROM nfe_ide i JOIN liga_documento_nfe l "
                                       "ON l.id_nfe = i.id_nfe WHERE l.id_documento = :d"),
                        {P("d", e->id_documento)});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.integer(0, QStringLiteral("indpag")), caso.indpag);
        EXPECT_EQ(r.text(0, QStringLiteral("mod")), QString::fromLatin1(caso.mod));
    }
}

// A new supplier's ten-digit phone is its area code and an eight-digit number, the main phone of its main address.
TEST_F(EntradaTest, ANewSuppliersPhoneIsItsAreaCodeAndNumber)
{
    TNotaTeste n = notaComDuasParcelas();
    n.ajuste = [](TNFe &nfe) { nfe.Emit.EnderEmit.fone = "1133224455"; };
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(t.pes_tel_ddd || '/' || t.pes_tel_telefone || '/' || "
                                   "t.id_ti_tipo_telefone || '/' || t.pes_tel_principal, ',') FROM pessoa p JOIN "
                                   "pessoa_endereco e ON e.id_pessoa = p.id AND e.id_ti_tipo_endereco = 2001 JOIN "
                                   "pessoa_telefone t ON t.id_pessoa_endereco = e.id WHERE p.pes_cnpj = "
                                   "'11222333000181'")),
              QStringLiteral("11/33224455/9001/true"));
}

TEST_F(EntradaTest, AFiscalLinkThatFailsLeavesOnlyItsMoveUnlinked)
{
    sql("CREATE FUNCTION t_recusa_ligacao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.id_nfe_det_prod = "
        "(SELECT min(id) FROM nfe_det_prod) THEN RAISE EXCEPTION 'ligacao recusada'; END IF; RETURN NEW; END $$");
    sql("CREATE TRIGGER t_recusa_ligacao BEFORE UPDATE OF id_nfe_det_prod ON produto_movimento FOR EACH ROW EXECUTE "
        "FUNCTION t_recusa_ligacao()");
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(coalesce(np.nitem::text, '-'), ',' ORDER BY m.id) FROM "
                                   "produto_movimento m LEFT JOIN (SELECT p.id, d.nitem FROM nfe_det_prod p JOIN "
                                   "nfe_det d ON d.id = p.id_nfe_det) np ON np.id = m.id_nfe_det_prod WHERE "
                                   "m.pro_mov_movimentacao = 'F'")),
              QStringLiteral("-,2"));
}

TEST_F(EntradaTest, SaveWritesDocumentPayablesStockAndMirrorInOneGo)
{
    const std::string xml = GeraNotaFornecedor(notaComDuasParcelas());
    const QString caminho = arquivo(xml);
    ASSERT_TRUE(entrada->CarregaXML(caminho)) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(entrada->TbParcela.size(), 2);
    ASSERT_TRUE(entrada->CopiaItensXML());
    EXPECT_EQ(entrada->totais.total, Currency(150));
    const QString chave = entrada->cab.chave;
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const int doc = int(entrada->id_documento);
    // The file changes on disk after the load: the stored text is the one read at the load.
    QFile::remove(caminho);
    arquivo("<nada/>");

    EXPECT_EQ(valor(QStringLiteral("SELECT id_operacao || '/' || doc_conferido || '/' || doc_numero || '/' || "
                                   "doc_total FROM documento WHERE id = %1")
                        .arg(doc)),
              QStringLiteral("5/true/42/150.00"));
    const TDBResult pagar = admin->exec(QStringLiteral("SELECT pag_numero, pag_valor, pag_vencimento FROM pagar p "
                                                       "JOIN documento_parcela dp ON dp.id = p.id_documento_parcela "
                                                       "WHERE dp.id_documento = %1 ORDER BY pag_numero")
                                            .arg(doc));
    ASSERT_EQ(pagar.rows.size(), 2);
    EXPECT_EQ(pagar.rows[0][0].toString(), QStringLiteral("42/1"));
    EXPECT_EQ(pagar.rows[1][0].toString(), QStringLiteral("42/2"));
    EXPECT_DOUBLE_EQ(pagar.rows[0][1].toDouble(), 75);
    EXPECT_EQ(pagar.rows[1][2].toDate(), QDate(2025, 3, 11));
    // Two stock rows per item, the fiscal one linked to its own NF-e product line.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_tipo_movimento = "
                                   "'E' AND m.pro_mov_movimentacao = 'E'")
                        .arg(doc)),
              2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(DISTINCT np.id) FROM produto_movimento m JOIN documento_produto dp ON "
                                   "dp.id = m.id_documento_produto JOIN nfe_det_prod np ON np.id = m.id_nfe_det_prod "
                                   "AND np.id_produto = m.id_produto AND np.qcom = m.pro_mov_quantidade JOIN nfe_det "
                                   "nd ON nd.id = np.id_nfe_det JOIN liga_documento_nfe l ON l.id_nfe = nd.id_nfe AND "
                                   "l.id_documento = dp.id_documento WHERE dp.id_documento = %1 AND "
                                   "m.pro_mov_movimentacao = 'F'")
                        .arg(doc)),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT n.id_status || n.entsai || n.id_chave FROM nfe n JOIN liga_documento_nfe l "
                                   "ON l.id_nfe = n.id WHERE l.id_documento = %1")
                        .arg(doc)),
              QStringLiteral("1E") + chave);
    // The supplier registered from the XML, its CEP 01001-000 with its leading zero.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT e.pes_end_cep || '/' || e.id_cidade || '/' || p.pes_tipo_pessoa FROM pessoa p "
                             "JOIN pessoa_endereco e ON e.id_pessoa = p.id WHERE p.pes_cnpj = '11222333000181'")),
        QStringLiteral("01001000/3550308/J"));
    // Two new products with their supplier links and the batch of the second item.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_pessoa pp JOIN pessoa p ON p.id = pp.id_pessoa "
                                   "WHERE p.pes_cnpj = '11222333000181'")),
              2);
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM produto_lote l JOIN documento_produto dp ON dp.id_produto_lote "
                             "= l.id WHERE dp.id_documento = %1 AND l.pro_lot_partida = 'L77'")
                  .arg(doc)),
        0); // the batch data is used only when the item enters by batch
    // The stored text, read as its readers read it, is the loaded one and still verifies.
    const QByteArray guardado =
        admin
            ->exec(QStringLiteral("SELECT x.xml_arquivo FROM xml x JOIN nfe n ON n.id_xml = x.id JOIN "
                                  "liga_documento_nfe l ON l.id_nfe = n.id WHERE l.id_documento = %1")
                       .arg(doc))
            .rows[0][0]
            .toByteArray();
    EXPECT_EQ(std::string(guardado.constData(), std::size_t(guardado.size())), xml);
    EXPECT_EQ(nfeteste::VerificarXmlsec(std::string(guardado.constData(), std::size_t(guardado.size()))), "");
    TZOVaNFe leitor;
    leitor.NotasFiscais().LoadFromString(std::string(guardado.constData(), std::size_t(guardado.size())));
    EXPECT_EQ(ChaveDoId(QString::fromStdString(leitor.NotasFiscais().Items(0).NFe().infNFe.ID)), chave);
    EXPECT_FALSE(entrada->Finaliza()); // nothing left to save after a save: the items are gone
}

TEST_F(EntradaTest, TheSameKeyAgainIsRefused)
{
    const QString caminho = arquivo(GeraNotaFornecedor(notaComDuasParcelas()));
    ASSERT_TRUE(entrada->CarregaXML(caminho));
    ASSERT_TRUE(entrada->CopiaItensXML());
    const QString chave = entrada->cab.chave;
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    auto segunda = novaEntrada();
    ASSERT_TRUE(segunda->CarregaXML(caminho));
    ASSERT_TRUE(segunda->CopiaItensXML());
    mensagens.clear();
    EXPECT_FALSE(segunda->Finaliza());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Nota fiscal com chave ") + chave +
                                     QStringLiteral(" já lançada, verifique em busca documento. Documento não será "
                                                    "gravado.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = 5")), 1);
    // Asked right after the load, the refusal comes before anything is typed, and clears what the load proposed.
    auto terceira = novaEntrada();
    ASSERT_TRUE(terceira->CarregaXML(caminho));
    ASSERT_FALSE(terceira->TbItens_XML.isEmpty());
    mensagens.clear();
    EXPECT_TRUE(terceira->RecusaNotaLancada());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Nota fiscal com chave ") + chave +
                                     QStringLiteral(" já lançada, verifique em busca documento. Documento não será "
                                                    "gravado.")});
    EXPECT_TRUE(terceira->TbItens_XML.isEmpty());
    EXPECT_TRUE(terceira->TbParcela.isEmpty());
    EXPECT_TRUE(terceira->cab.chave.isEmpty());
    // A cancelled entry no longer holds the key.
    ASSERT_TRUE(entrada->Cancela(entrada->id_documento, QStringLiteral("NOTA ERRADA")));
    mensagens.clear();
    ASSERT_TRUE(terceira->CarregaXML(caminho));
    EXPECT_FALSE(terceira->RecusaNotaLancada());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(segunda->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EntradaTest, AFailureAtTheLastItemLeavesNothingAndNoOpenTransaction)
{
    // The database refuses the batch of the last item.
    sql("CREATE FUNCTION falha_lote() RETURNS trigger AS $$ BEGIN IF NEW.pro_lot_partida = 'FALHA' THEN RAISE "
        "EXCEPTION 'falha provocada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER falha_lote BEFORE INSERT ON produto_lote FOR EACH ROW EXECUTE PROCEDURE falha_lote()");
    TNotaTeste n = notaComDuasParcelas();
    n.itens[1].nLote = "FALHA";
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    entrada->TbItens.last().LOTE = true; // " Lote ?" ticked
    const char *tabelas[] = {"documento",
                             "documento_parcela",
                             "documento_produto",
                             "produto",
                             "produto_pessoa",
                             "produto_movimento",
                             "pessoa",
                             "pessoa_endereco",
                             "pagar",
                             "nfe",
                             "nfe_det_prod",
                             "xml",
                             "liga_documento_nfe",
                             "produto_lote"};
    QMap<QString, int> antes;
    for (const char *t : tabelas)
        antes[QLatin1String(t)] = conta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)));
    const int sequencia = conta(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE "
                                               "id_tipo_operacao = 34 AND id_empresa = 1"));
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    // The lot's routine names itself first, then the save says it stored nothing.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Ocorreu uma falha ao inserir o lote do produto. ")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("falha provocada")));
    EXPECT_TRUE(mensagens[1].startsWith(QStringLiteral("Falha ao Inserir os Dados da Entrada.")));
    EXPECT_TRUE(mensagens[1].contains(QStringLiteral("falha provocada")));
    for (const char *t : tabelas)
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))), antes[QLatin1String(t)]) << t;
    EXPECT_EQ(conta(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id_tipo_operacao = "
                                   "34 AND id_empresa = 1")),
              sequencia);
    const int pid = DM->unConnEntrada->exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].toInt();
    EXPECT_EQ(valor(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(pid)),
              QStringLiteral("idle"));
    EXPECT_FALSE(DM->unConnEntrada->inTransaction());
    // The user corrects the batch and saves again: it goes through on the same connection.
    entrada->TbItens.last().PARTIDA = QStringLiteral("L78");
    EXPECT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), antes["documento"] + 1);
}

// Inside a transaction of its caller the entry's save leaves the commit to it: the caller's rollback takes the
// document, the payables, the stock and the mirror back, with the entry's number.
TEST_F(EntradaTest, SaveInsideACallersTransactionLeavesTheCommitToIt)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))))
        << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    const char *tabelas[] = {
        "documento", "documento_parcela", "documento_produto", "produto", "produto_movimento", "pessoa", "pagar", "nfe",
        "xml",       "liga_documento_nfe"};
    QMap<QString, int> antes;
    for (const char *t : tabelas)
        antes[QLatin1String(t)] = conta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)));
    const QString sequencia = QStringLiteral(
        "SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id_tipo_operacao = 34 AND id_empresa = 1");
    const int numero = conta(sequencia);
    TDBConnection &c = *DM->unConnEntrada;
    if (!c.connected())
    {
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    {
        TDBTransaction chamador(c);
        const quint64 transacao = c.transactionNumber();
        ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(c.inTransaction());
        EXPECT_EQ(c.transactionNumber(), transacao);
        EXPECT_EQ(c.exec(QStringLiteral("SELECT count(*) FROM documento")).rows[0][0].toInt(), antes["documento"] + 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), antes["documento"])
            << "committed before the caller did";
    }
    EXPECT_FALSE(c.inTransaction());
    for (const char *t : tabelas)
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))), antes[QLatin1String(t)]) << t;
    EXPECT_EQ(conta(sequencia), numero);
}

namespace
{
// `n` workstations, each with its own data module and connections, run `passo` together after their set-up; the
// messages each one was shown, by workstation.
QVector<QStringList> EmEstacoes(int n, int comprador, const std::function<void(TDmEntrada &, std::latch &)> &passo)
{
    std::mutex trava;
    std::latch prontas(n);
    QVector<QStringList> mensagens(n);
    std::vector<std::thread> estacoes;
    for (int e = 0; e < n; ++e)
        estacoes.emplace_back([&, e] {
            try
            {
                auto modulo = std::make_unique<TDM>();
                {
                    std::lock_guard<std::mutex> l(trava);
                    modulo->bootstrap();
                }
                modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
                TDmEntrada estacao;
                estacao.PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
                estacao.Avisa = [&, e](const QString &t, const QString &, TMsg) {
                    std::lock_guard<std::mutex> l(trava);
                    mensagens[e] << t;
                };
                estacao.cab.idComprador = comprador;
                passo(estacao, prontas);
            }
            catch (const std::exception &x)
            {
                std::lock_guard<std::mutex> l(trava);
                mensagens[e] << QString::fromUtf8(x.what());
            }
        });
    for (auto &t : estacoes)
        t.join();
    return mensagens;
}
} // namespace

TEST_F(EntradaTest, TwoWorkstationsSavingAtOnceGetConsecutiveNumbers)
{
    const QString notas[] = {arquivo(GeraNotaFornecedor(notaComDuasParcelas(501)), "a.xml"),
                             arquivo(GeraNotaFornecedor(notaComDuasParcelas(502)), "b.xml")};
    std::atomic<int> proxima{0}, gravadas{0};
    const QVector<QStringList> m = EmEstacoes(2, comprador, [&](TDmEntrada &estacao, std::latch &prontas) {
        const QString &nota = notas[proxima++];
        const bool carregada = estacao.CarregaXML(nota) && estacao.CopiaItensXML();
        prontas.arrive_and_wait();
        if (carregada && estacao.Finaliza())
            ++gravadas;
    });
    EXPECT_EQ(gravadas, 2) << m[0].join(QLatin1Char('\n')).toStdString() << m[1].join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_numero::text, ',' ORDER BY doc_numero) FROM documento "
                                   "WHERE id_operacao = 5")),
              QStringLiteral("42,43"));
}

// ---- cancellation and search -------------------------------------------------------------------------------------

TEST_F(EntradaTest, CancellationReversesStockOnceAndCancelsThePayables)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 doc = entrada->id_documento;
    const TDBResult lista = entrada->ListaCancelamento(42);
    ASSERT_EQ(lista.rows.size(), 1);
    mensagens.clear();
    ASSERT_TRUE(entrada->Cancela(doc, QStringLiteral("DEVOLUÇÃO")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_tipo_movimento = "
                                   "'S' AND m.pro_mov_cancelado")
                        .arg(doc)),
              4); // two items, each a physical and a fiscal reversal
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado || '/' || doc_cancelado_motivo FROM documento WHERE id = %1")
                        .arg(doc)),
              QStringLiteral("true/DEVOLUÇÃO")); // the finance cancellation keeps the reason as typed
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar p JOIN documento_parcela dp ON dp.id = "
                                   "p.id_documento_parcela WHERE dp.id_documento = %1 AND p.pag_exclusao IS NULL")
                        .arg(doc)),
              0);
    // The stock of each product is back where it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto dp WHERE dp.id_documento = %1 AND "
                                   "fn_produto_estoque_fisico(dp.id_produto) <> 0")
                        .arg(doc)),
              0);
    mensagens.clear();
    EXPECT_FALSE(entrada->Cancela(doc, QStringLiteral("DE NOVO")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Documento já cancelado. ")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_cancelado")
                        .arg(doc)),
              4);
}

TEST_F(EntradaTest, SearchShowsOnlyTheUsersCompaniesAndSortsByAKnownColumn)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza());
    TFiltroEntrada f;
    f.ordem = QStringLiteral("valor; DROP TABLE documento");
    const TDBResult r = entrada->Pesquisa(f);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("numero")).toInt(), 42);
    EXPECT_EQ(r.value(0, QStringLiteral("fornecedor")).toString(), QStringLiteral("LOJA DE TESTE & CIA LTDA"));
    EXPECT_GT(r.value(0, QStringLiteral("id_2")).toInt(), 0);
    // Once the company is no longer the user's, its entries are neither found nor cancelled.
    sql("DELETE FROM usuario_empresa WHERE id_usuario = 1 AND id_empresa = 1");
    EXPECT_TRUE(entrada->Pesquisa(TFiltroEntrada{}).isEmpty());
    mensagens.clear();
    EXPECT_FALSE(entrada->Cancela(entrada->id_documento, QStringLiteral("MOTIVO")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento WHERE doc_cancelado")), 0);
}

TEST_F(EntradaTest, TheWindowsListsOfferTheUsersCompaniesAndTheIncomingCodes)
{
    auto ids = [](const QVector<std::pair<int, QString>> &linhas) {
        QVector<int> r;
        for (const auto &l : linhas)
            r << l.first;
        return r;
    };
    EXPECT_TRUE(ids(DadosEntrada::EmpresasDoUsuario(1)).contains(1));
    for (const int id : ids(DadosEntrada::Operacoes()))
        EXPECT_TRUE(id == 5 || id == 6) << id;
    // Incoming CFOPs only (first digit 1, 2 or 3), in code order.
    const QVector<std::pair<int, QString>> cfops = DadosEntrada::CfopsDeEntrada();
    ASSERT_FALSE(cfops.isEmpty());
    for (int k = 0; k < cfops.size(); ++k)
    {
        EXPECT_TRUE(QStringLiteral("123").contains(cfops[k].second.left(1))) << cfops[k].second.toStdString();
        if (k > 0)
        {
            EXPECT_LE(cfops[k - 1].second, cfops[k].second);
        }
    }
    // The ICMS situations: CST 00 as "000" and CSOSN 101 as "0101", the CSTs first.
    const QStringList cst = DadosEntrada::SituacoesIcms();
    ASSERT_TRUE(cst.contains(QStringLiteral("000")));
    ASSERT_TRUE(cst.contains(QStringLiteral("0101")));
    EXPECT_LT(cst.indexOf(QStringLiteral("000")), cst.indexOf(QStringLiteral("0101")));
    for (const auto &[id, nome] : DadosEntrada::Grupos())
        EXPECT_GT(id, 0) << nome.toStdString();
    for (const auto &[id, nome] : DadosEntrada::Marcas())
        EXPECT_GT(id, 0) << nome.toStdString();
    // A company no longer the user's is not offered.
    sql("DELETE FROM usuario_empresa WHERE id_usuario = 1 AND id_empresa = 1");
    EXPECT_FALSE(ids(DadosEntrada::EmpresasDoUsuario(1)).contains(1));
}

TEST_F(EntradaTest, ReprocessingRewritesTheMirrorAndKeepsTheItemRows)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 doc = entrada->id_documento;
    const QString linhas = QStringLiteral("SELECT string_agg(p.id::text || ':' || p.qcom, ',' ORDER BY d.nitem) FROM "
                                          "nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = d.id");
    const QString itensAntes = valor(linhas);
    const QString nfeAntes = valor(QStringLiteral("SELECT id || '/' || id_xml FROM nfe"));
    // A mirror that lost some of its groups.
    sql("DELETE FROM nfe_emit");
    sql("DELETE FROM nfe_total_icmstot");
    mensagens.clear();
    ASSERT_TRUE(entrada->ReprocessaSped(doc)) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(linhas), itensAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT id || '/' || id_xml FROM nfe")), nfeAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT cnpj FROM nfe_emit")), QStringLiteral("11222333000181"));
    EXPECT_EQ(valor(QStringLiteral("SELECT vnf FROM nfe_total_icmstot")).toDouble(), 150);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_ide")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM liga_documento_nfe WHERE id_documento = %1").arg(doc)), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN nfe_det_prod p ON p.id = "
                                   "m.id_nfe_det_prod AND p.id_produto = m.id_produto WHERE m.pro_mov_movimentacao = "
                                   "'F'")),
              2);
    // An entry with no NF-e is refused with the lead-in.
    mensagens.clear();
    EXPECT_FALSE(entrada->ReprocessaSped(doc + 1000));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Ocorreu uma falha ao reprocessar as informações para o sped "
                                                       "fiscal. ")));
}

// A routine of the load that fails says so in its own words, with the database's reason, before the load says it
// stopped; nothing is proposed. A failure of the load itself is told once.
TEST_F(EntradaTest, ARoutineFailingDuringTheLoadIsNamedBeforeTheLoad)
{
    const QString caminho = arquivo(GeraNotaFornecedor(TNotaTeste{}));
    const QString carga = QStringLiteral("Ocorreu uma falha ao carregar itens xml. ");
    struct TCaso
    {
        const char *tabela;
        const char *leadIn;
    };
    const TCaso casos[] = {
        {"produto_pessoa", "Ocorreu uma falha ao verificar itens xml. "},
        {"unidade_medida", "Ocorreu uma falha ao Inserir a Undiade Medida. "},
        {"ncm", "Ocorreu uma falha ao inserir o código ncm. "},
    };
    for (const TCaso &c : casos)
    {
        const QString tabela = QString::fromLatin1(c.tabela);
        sql(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        mensagens.clear();
        EXPECT_FALSE(entrada->CarregaXML(caminho)) << c.tabela;
        ASSERT_EQ(mensagens.size(), 2) << c.tabela << ": " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(c.leadIn))) << mensagens[0].toStdString();
        EXPECT_TRUE(mensagens[0].contains(QLatin1Char('"') + tabela + QLatin1Char('"'))) << mensagens[0].toStdString();
        EXPECT_TRUE(mensagens[1].startsWith(carga)) << mensagens[1].toStdString();
        EXPECT_TRUE(entrada->TbItens_XML.isEmpty()) << c.tabela;
        sql(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
    }
    // The supplier's city missing is the load's own failure: one message.
    TNotaTeste semCidade;
    semCidade.cMunEmit = 5399999;
    mensagens.clear();
    EXPECT_FALSE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(semCidade), "sem-cidade.xml")));
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(carga + QStringLiteral("Cidade 5399999"))) << mensagens[0].toStdString();
    // With every table back the same file loads.
    mensagens.clear();
    EXPECT_TRUE(entrada->CarregaXML(caminho)) << mensagens.join(QLatin1Char('|')).toStdString();
}

// The mirror that cannot be written says so once, in its words: the save (and the reprocessing) roll back without a
// second message, and nothing of the entry is stored.
TEST_F(EntradaTest, TheMirrorsFailureIsToldOnceAndStoresNothing)
{
    const QString leadIn = QStringLiteral("Ocorreu uma falha ao Inserir Dados da Entrada para o Sped Fiscal. ");
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    const int documentos = conta(QStringLiteral("SELECT count(*) FROM documento"));
    // The database refuses the mirror's totals row, which the mirror writes last.
    sql("CREATE FUNCTION falha_totais() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'totais recusados'; END $$ "
        "LANGUAGE plpgsql");
    const char *recusa = "CREATE TRIGGER falha_totais BEFORE INSERT ON nfe_total_icmstot FOR EACH ROW EXECUTE "
                         "PROCEDURE falha_totais()";
    const char *aceita = "DROP TRIGGER falha_totais ON nfe_total_icmstot";
    sql(recusa);
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(leadIn)) << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("totais recusados"))) << mensagens[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), documentos);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 0);
    sql(aceita);
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('|')).toStdString();
    const qint64 doc = entrada->id_documento;
    sql(recusa);
    mensagens.clear();
    EXPECT_FALSE(entrada->ReprocessaSped(doc));
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(leadIn)) << mensagens[0].toStdString();
    sql(aceita);
    // The reprocessing rolled back: the groups it had deleted are there again.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_total_icmstot")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_emit")), 1);
}

// Each write of an item's save that fails names its own routine with the database's reason, then the save says it
// stored nothing; the note saves once the database accepts it again.
TEST_F(EntradaTest, AnItemsFailingWriteIsNamedByItsRoutine)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_FALSE(entrada->TbItens.isEmpty());
    ASSERT_TRUE(entrada->TbItens[0].CADASTRO_AUTO);
    // The user ticks the item's batch: the save makes the lot, with its opening recount.
    entrada->TbItens[0].LOTE = true;
    entrada->TbItens[0].PARTIDA = QStringLiteral("L-77");
    const QString salvar = QStringLiteral("Falha ao Inserir os Dados da Entrada. Seus Dados não Serão Gravados !");
    const int documentos = conta(QStringLiteral("SELECT count(*) FROM documento"));
    const int produtos = conta(QStringLiteral("SELECT count(*) FROM produto"));
    sql("CREATE FUNCTION recusa_escrita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'escrita recusada em %', "
        "TG_TABLE_NAME; END $$ LANGUAGE plpgsql");
    // The new product's own default lot opens with a recount too: only the recount of the entry's lot is refused.
    sql("CREATE FUNCTION recusa_recontagem_do_lote() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM "
        "produto_lote WHERE id = NEW.id_produto_lote AND pro_lot_partida = 'L-77') THEN RAISE EXCEPTION "
        "'escrita recusada em %', TG_TABLE_NAME; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    struct TCaso
    {
        const char *tabela;
        const char *gatilho; // what the trigger refuses, and how
        const char *leadIn;
    };
    const TCaso casos[] = {
        {"produto", "INSERT ON produto FOR EACH STATEMENT EXECUTE PROCEDURE recusa_escrita()",
         "Ocorreu uma falha ao Inserir o Produto. "},
        {"lista_produto", "UPDATE ON lista_produto FOR EACH STATEMENT EXECUTE PROCEDURE recusa_escrita()",
         "Ocorreu uma falha ao Inserir Produto Lista de Produto. "},
        {"produto_pessoa", "INSERT ON produto_pessoa FOR EACH STATEMENT EXECUTE PROCEDURE recusa_escrita()",
         "Ocorreu uma falha ao inserir produto pessoa (vínculo: fornecedor/produto/qtd_conversão). "},
        {"produto", "UPDATE OF id_cest ON produto FOR EACH STATEMENT EXECUTE PROCEDURE recusa_escrita()",
         "Ocorreu uma falha ao Atualizar o NCM no Produto. "},
        {"produto_lote",
         "INSERT ON produto_lote FOR EACH ROW WHEN (NEW.pro_lot_partida IS NOT NULL) EXECUTE PROCEDURE "
         "recusa_escrita()",
         "Ocorreu uma falha ao inserir o lote do produto. "},
        {"produto_recontagem",
         "INSERT ON produto_recontagem FOR EACH ROW EXECUTE PROCEDURE recusa_recontagem_do_lote()",
         "Ocorreu uma falha ao inserir o lote do produto. "},
        {"produto_custo", "UPDATE ON produto_custo FOR EACH STATEMENT EXECUTE PROCEDURE recusa_escrita()",
         "Ocorreu uma falha ao Inserir Atualizar Custo de Produto. "},
    };
    for (const TCaso &c : casos)
    {
        const QString tabela = QString::fromLatin1(c.tabela);
        sql(QStringLiteral("CREATE TRIGGER recusa_escrita BEFORE %1").arg(QLatin1String(c.gatilho)));
        mensagens.clear();
        EXPECT_FALSE(entrada->Finaliza()) << c.gatilho;
        sql(QStringLiteral("DROP TRIGGER recusa_escrita ON %1").arg(tabela));
        ASSERT_EQ(mensagens.size(), 2) << c.gatilho << ": " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            mensagens[0].startsWith(QString::fromUtf8(c.leadIn) + QStringLiteral("escrita recusada em ") + tabela))
            << mensagens[0].toStdString();
        EXPECT_TRUE(mensagens[1].startsWith(salvar)) << mensagens[1].toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), documentos) << c.gatilho;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), produtos) << c.gatilho;
    }
    // The new product's code cannot be looked up: its own words, the carriage return, then the reason.
    sql("ALTER FUNCTION fn_proximo_codigo_produto RENAME TO fn_proximo_codigo_produto_fora");
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    sql("ALTER FUNCTION fn_proximo_codigo_produto_fora RENAME TO fn_proximo_codigo_produto");
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        mensagens[0].startsWith(QStringLiteral("Ocorreu um erro ao verificar o proximo código disponivel  ! \r")))
        << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("fn_proximo_codigo_produto"))) << mensagens[0].toStdString();
    mensagens.clear();
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE pro_lot_partida = 'L-77'")), 1);
}

// The instalments the note proposes go to the open cashbox of the user's default account; a user without a default
// account sees them on the default cashbox.
TEST_F(EntradaTest, TheNotesInstalmentsGoToTheDefaultAccountsCashbox)
{
    const QString caminho = arquivo(GeraNotaFornecedor(notaComDuasParcelas()));
    ASSERT_TRUE(entrada->CarregaXML(caminho)) << mensagens.join(QLatin1Char('|')).toStdString();
    const QVector<TCaixaEntrada> abertos = entrada->CaixasAbertos(1);
    ASSERT_EQ(abertos.size(), 1);
    ASSERT_EQ(entrada->TbParcela.size(), 2);
    for (const TParcelaEntrada &p : entrada->TbParcela)
    {
        EXPECT_EQ(p.ID_BANCO, caixa);
        EXPECT_EQ(p.CONTA_DESTINO, abertos[0].rotulo); // the label the closing panel lists it by
    }
    sql("UPDATE usuario_conta_banco SET usu_con_ban_padrao = false WHERE id_usuario = 1");
    ASSERT_TRUE(entrada->CarregaXML(caminho));
    ASSERT_EQ(entrada->TbParcela.size(), 2);
    for (const TParcelaEntrada &p : entrada->TbParcela)
    {
        EXPECT_EQ(p.ID_BANCO, 101);
        EXPECT_EQ(p.CONTA_DESTINO, QStringLiteral("CAIXA PADRAO"));
    }
}

// An entry opened again shows its products' list margin, prices and costs as they stand, and its instalments on the
// user's default account; without a default account, on the default cashbox.
TEST_F(EntradaTest, AnOpenedEntryShowsTheListFiguresAndTheDefaultAccount)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('|')).toStdString();
    const qint64 doc = entrada->id_documento;
    const int produto = conta(QStringLiteral("SELECT id FROM produto WHERE pro_codigo_fabricante = 'FORN-1'"));
    // Later changes of the price window and of the product's costs.
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 30, lis_pro_preco_prazo = 32, lis_pro_margem = 45 "
                       "WHERE id_lista = 1 AND id_produto = :p"),
        {P("p", produto)});
    sql(QStringLiteral("DELETE FROM produto_custo WHERE id_produto = :p"), {P("p", produto)});
    sql(QStringLiteral("INSERT INTO produto_custo (id, id_produto, pro_cus_saida, pro_cus_simples, pro_cus_pis, "
                       "pro_cus_cofins) VALUES (gera_id('seq_produto_custo_id'), :p, 17, 4, 1.65, 7.6)"),
        {P("p", produto)});
    sql("UPDATE conta_banco SET con_ban_titular = 'LOJA TITULAR' WHERE id = 1");
    ASSERT_TRUE(entrada->AbreEntrada(doc)) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(entrada->TbItens.size(), 2);
    const TItemEntrada &i = entrada->TbItens[0];
    ASSERT_EQ(i.ID_PRODUTO, produto);
    EXPECT_DOUBLE_EQ(i.MARGEM_LUCRO, 45);
    EXPECT_EQ(i.VENDA_PRAZO, Currency::fromText("32"));
    EXPECT_EQ(i.VENDA_VISTA, Currency::fromText("30"));
    EXPECT_DOUBLE_EQ(i.ICMS_SAIDA, 17);
    EXPECT_DOUBLE_EQ(i.IMPOSTO_SIMPLES, 4);
    EXPECT_DOUBLE_EQ(i.IMPOSTO_PIS, 1.65);
    EXPECT_DOUBLE_EQ(i.IMPOSTO_COFINS, 7.6);
    ASSERT_EQ(entrada->TbParcela.size(), 2);
    for (const TParcelaEntrada &p : entrada->TbParcela)
    {
        EXPECT_EQ(p.ID_BANCO, 1);
        EXPECT_EQ(p.CONTA_DESTINO, QStringLiteral("LOJA TITULAR"));
    }
    sql("UPDATE usuario_conta_banco SET usu_con_ban_padrao = false WHERE id_usuario = 1");
    ASSERT_TRUE(entrada->AbreEntrada(doc));
    for (const TParcelaEntrada &p : entrada->TbParcela)
    {
        EXPECT_EQ(p.ID_BANCO, 101);
        EXPECT_EQ(p.CONTA_DESTINO, QStringLiteral("CAIXA PADRAO"));
    }
}

TEST_F(EntradaTest, LinkedItemFreightBillAndTaxRuleOnSave)
{
    sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (73181500, 73, 7318, 'PARAFUSOS') "
        "ON CONFLICT DO NOTHING");
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo, id_ncm) "
                                "VALUES ('900', 'CAIXA COM 12 PARAFUSOS', 2, true, 73181500) RETURNING id");
    const int transportadora = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_transportadora) VALUES "
                                       "('TRANSPORTES LTDA', 'J', true) RETURNING id");
    sql(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, id_cidade, pes_end_ativo) "
                       "VALUES (gera_id('seq_pessoa_endereco_id'), :p, 2001, 3550308, true)"),
        {P("p", transportadora)});
    auto entra = [&](int nNF) {
        mensagens.clear();
        auto e = novaEntrada();
        if (!e->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(nNF)))))
            return std::unique_ptr<TDmEntrada>();
        // The user links the first item to the own product, 12 own units per supplier unit, and asks for rules.
        if (!e->VinculaProduto(0, produto, 12) || !e->CopiaItensXML())
            return std::unique_ptr<TDmEntrada>();
        for (TItemEntrada &i : e->TbItens)
            i.REGRA = true;
        e->cab.idTransportadora = transportadora;
        e->cab.freteValor = 30;
        e->cab.freteVencimento = QDate(2025, 2, 20);
        if (!e->Finaliza())
            return std::unique_ptr<TDmEntrada>();
        return e;
    };
    // The carrier is required with a freight value.
    {
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(700)))));
        ASSERT_TRUE(e->CopiaItensXML());
        e->cab.freteValor = 30;
        mensagens.clear();
        EXPECT_FALSE(e->Finaliza());
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Preenchimento de transportadora obrigatório")});
    }
    const int regrasAntes = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra"));
    auto e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(701)))));
    ASSERT_TRUE(e->VinculaProduto(0, produto, 12));
    EXPECT_DOUBLE_EQ(e->TbItens_XML[0].QUANTIDADE_PRODUTO, 48);
    EXPECT_EQ(e->TbItens_XML[0].UNITARIO_PRODUTO, TDecimal::fromText("2.0833")); // 2.08333...
    ASSERT_TRUE(e->CopiaItensXML());
    for (TItemEntrada &i : e->TbItens)
        i.REGRA = true;
    e->cab.idTransportadora = transportadora;
    e->cab.freteValor = 30;
    e->cab.freteVencimento = QDate(2025, 2, 20);
    ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 doc = e->id_documento;
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_transporte WHERE id_documento = %1").arg(doc)), 1);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT p.pag_numero || '/' || p.pag_valor || '/' || (p.id_pessoa = %2) FROM pagar p "
                             "JOIN documento_parcela dp ON dp.id = p.id_documento_parcela WHERE dp.id_documento "
                             "= %1 AND dp.id_ti_tipo_parcela = 11002")
                  .arg(doc)
                  .arg(transportadora)),
        QStringLiteral("42/1/30.00/true"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT pro_pes_conversao_quantidade FROM produto_pessoa WHERE id_produto = "
                                          "%1 AND pro_pes_codigo_fabricante = 'FORN-1'")
                               .arg(produto))
                         .toDouble(),
                     12);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT sum(pro_mov_quantidade) FROM produto_movimento WHERE id_produto = %1 "
                                          "AND pro_mov_movimentacao = 'E'")
                               .arg(produto))
                         .toDouble(),
                     48);
    const int regras = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra"));
    EXPECT_EQ(regras, regrasAntes + 2); // one per item
    // The same items again: their rules exist, so none is written twice and the save still goes through.
    auto segunda = entra(702);
    ASSERT_NE(segunda, nullptr) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra")), regras);
}

TEST_F(EntradaTest, TypedItemsAreCheckedBeforeTheyJoinTheEntry)
{
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                                "('901', 'ARRUELA', 2, true) RETURNING id");
    auto item = [&](double q, int v, double desconto) {
        TItemEntrada i;
        i.ID_PRODUTO = produto;
        i.PRODUTO = QStringLiteral("ARRUELA");
        i.UNIDADE = QStringLiteral("UN");
        i.QUANTIDADE = q;
        i.VALOR_UNITARIO = v;
        i.DESCONTO_RS = Currency::fromDouble(desconto);
        return i;
    };
    struct Caso
    {
        TItemEntrada item;
        const char *mensagem;
    } recusados[] = {
        {item(0, 10, 0), "Quantidade inválida no item 1 (ARRUELA)."},
        {item(-2, 10, 0), "Quantidade inválida no item 1 (ARRUELA)."},
        {item(2, -10, 0), "Valor inválido no item 1 (ARRUELA)."},
        {item(2, 10, 25), "Desconto maior que o valor do item 1 (ARRUELA)."},
        {item(2, 10, 0), "Quantidade inválida no item 1 (ARRUELA)."},
    };
    recusados[4].item.QUANTIDADE = std::nan("");
    for (const Caso &c : recusados)
    {
        mensagens.clear();
        EXPECT_FALSE(entrada->Adiciona_Item(c.item)) << c.mensagem;
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(entrada->TbItens.isEmpty());
    }
    ASSERT_TRUE(entrada->Adiciona_Item(item(2, 10, 3)));
    ASSERT_TRUE(entrada->Adiciona_Item(item(1, 5, 0)));
    EXPECT_EQ(entrada->TbItens[1].ORDEM, 2);
    EXPECT_EQ(entrada->totais.total, Currency(20 + 5 - 3));
}

TEST_F(EntradaTest, CfopReprocessingRereadsTheSupplierCfopFromTheStoredText)
{
    auto salva = [&](int nNF, const char *cfop) {
        TNotaTeste n = notaComDuasParcelas(nNF);
        for (TItemNota &i : n.itens)
            i.CFOP = cfop;
        auto e = novaEntrada();
        EXPECT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n))));
        EXPECT_TRUE(e->CopiaItensXML());
        EXPECT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        return e->id_documento;
    };
    sql("INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao) VALUES (5405, '5405', 'VENDA COM ST', 'S') "
        "ON "
        "CONFLICT DO NOTHING");
    const qint64 a = salva(801, "5405"), b = salva(802, "5405");
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT id_cfop_convertido::text, ',') FROM nfe_det_prod")),
              QStringLiteral("5405"));
    // Mirrors whose supplier CFOP went wrong.
    sql("UPDATE nfe_det_prod SET id_cfop_convertido = 5102");
    const QString porNota =
        QStringLiteral("SELECT string_agg(DISTINCT p.id_cfop_convertido::text, ',') FROM nfe_det_prod "
                       "p JOIN nfe_det d ON d.id = p.id_nfe_det JOIN liga_documento_nfe l ON l.id_nfe "
                       "= d.id_nfe WHERE l.id_documento = %1");
    // Started on the second entry: the first is not touched.
    ASSERT_TRUE(entrada->ReprocessaCFOPOriginal({b})) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(porNota.arg(b)), QStringLiteral("5405"));
    EXPECT_EQ(valor(porNota.arg(a)), QStringLiteral("5102"));
    EXPECT_TRUE(entrada->TbItens_XML.isEmpty());
}

TEST_F(EntradaTest, AnXmlWithoutInstalmentsGetsThemTypedAndASeriesLessCompanyNumbersFromOne)
{
    sql("DELETE FROM tipo_operacao_numero WHERE id_empresa = 2 AND id_tipo_operacao = 34");
    sql("DELETE FROM operacao_empresa_regra WHERE id_operacao_empresa IN (SELECT id FROM operacao_empresa WHERE "
        "id_empresa = 2)");
    TNotaTeste n = notaComDuasParcelas(900);
    n.destCNPJ = "11444777000161"; // company 2, whose user has no open cashbox there
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(entrada->TbParcela.isEmpty()); // no open cashbox of company 2: no instalment proposed
    ASSERT_TRUE(entrada->CopiaItensXML());
    entrada->cab.idCaixa = caixa;
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Preenchimento parcelas de pagamento obrigatório")});
    // "Não Validar Parcelas" does not save a debt without payables.
    entrada->cab.naoValidarParcelas = true;
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Preenchimento parcelas de pagamento obrigatório")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 0);
    // The instalments typed on the closing panel: the total in two.
    entrada->cab.naoValidarParcelas = false;
    ASSERT_TRUE(
        entrada->IncluiParcelas(2, QDate(2025, 1, 10), entrada->totais.total, {caixa, 1, QStringLiteral("CAIXA")}));
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 doc = entrada->id_documento;
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_numero || '/' || id_empresa FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("1/2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_parcela WHERE id_documento = %1").arg(doc)), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_transporte WHERE id_documento = %1").arg(doc)), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pag_numero || '=' || pag_valor, ',' ORDER BY pag_numero) FROM "
                                   "pagar")),
              QStringLiteral("1/1=75.00,1/2=75.00"));
}

TEST_F(EntradaTest, NewProductCodesCountAsNumbers)
{
    for (const char *codigo : {"999", "1000", "1001", "AB12", "7"})
        sql(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES (:c, 'JA "
                           "CADASTRADO', 2)"),
            {P("c", QString::fromLatin1(codigo))});
    struct Caso
    {
        const char *parametro58;
        int nNF;
        const char *codigos; // of the two new products, in item order
    } casos[] = {
        {"True", 601, "1,2"},        // the lowest free codes
        {"False", 602, "1002,1003"}, // after the greatest: 999, 1000, 1001 count as numbers
    };
    for (const Caso &c : casos)
    {
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = 58"),
            {P("v", QString::fromLatin1(c.parametro58))});
        TNotaTeste n = notaComDuasParcelas(c.nNF);
        n.itens[0].cProd = "NOVO-A-" + std::to_string(c.nNF);
        n.itens[1].cProd = "NOVO-B-" + std::to_string(c.nNF);
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(e->CopiaItensXML());
        ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(p.pro_codigo, ',' ORDER BY dp.id) FROM documento_produto dp "
                                       "JOIN produto p ON p.id = dp.id_produto WHERE dp.id_documento = %1")
                            .arg(e->id_documento)),
                  QString::fromLatin1(c.codigos))
            << c.parametro58;
    }
}

// ---- product maintenance at the save ------------------------------------------------------------------------------

TEST_F(EntradaTest, SaveKeepsTheProductsCostsNcmCestTaxTypeAndData)
{
    sql("INSERT INTO genero_produto (id, gen_descricao) VALUES (73, 'OBRAS DE FERRO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (7301, 73, 'ESTACAS') ON "
        "CONFLICT DO NOTHING");
    sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (73181500, 73, 7318, 'PARAFUSOS'), "
        "(73011000, 73, 7301, 'ESTACAS') ON CONFLICT DO NOTHING");
    // Reference rows: a CEST narrower than any other for the screws, substitution for heading 7318.
    sql("INSERT INTO cest (id, ces_cest, ces_ncm, ces_descricao) VALUES (990001, '1099901', '731815', 'PARAFUSOS "
        "SEXTAVADOS')");
    sql("INSERT INTO ncm_tributo (id, id_tipo_tributo, ncm_tri_ncm) SELECT 990001, 2, '7318' WHERE NOT EXISTS "
        "(SELECT 1 FROM ncm_tributo WHERE ncm_tri_ncm = '7318')");
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM ncm_tributo WHERE '73011000' LIKE ncm_tri_ncm || '%' AND "
                                   "ncm_tri_ncm <> ''")),
              0);
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM cest WHERE '73011000' LIKE ces_ncm || '%' AND ces_ncm <> ''")),
              0);
    const int grupo = inteiro("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (990001, 'FIXADORES') "
                              "RETURNING id");
    const int marca = inteiro("INSERT INTO marca (id, mar_descricao) VALUES (990001, 'ACO FORTE') RETURNING id");
    const int a = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                          "('910', 'PARAFUSO PROPRIO', 2, true) RETURNING id");
    const int b = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo, id_ncm, "
                          "id_cest) VALUES ('911', 'ESTACA PROPRIA', 2, true, 73181500, 990001) RETURNING id");
    auto parametro = [&](int numero, const char *v) {
        ASSERT_EQ(inteiro(QStringLiteral("WITH u AS (UPDATE empresa_parametro SET emp_par_valor = :v WHERE "
                                         "id_parametro = :n AND id_empresa = 1 RETURNING 1) SELECT count(*) FROM u"),
                          {P("v", QString::fromLatin1(v)), P("n", numero)}),
                  1)
            << numero;
    };
    // One entry: A 10 at `unitarioA`, B 5 at 4, each linked one to one; the user's cost percentages per item.
    auto entra = [&](int nNF, const char *unitarioA, const char *totalA, const char *duplicata, double vista,
                     double prazo, double margem) {
        TNotaTeste n;
        n.nNF = nNF;
        TItemNota ia;
        ia.cProd = "FORN-A";
        ia.qCom = "10";
        ia.vUnCom = unitarioA;
        ia.vProd = totalA;
        TItemNota ib;
        ib.cProd = "FORN-B";
        ib.NCM = "73011000";
        ib.qCom = "5";
        ib.vUnCom = "4";
        ib.vProd = "20";
        n.itens = {ia, ib};
        n.duplicatas = {{EncodeDate(2025, 2, 9), duplicata}};
        auto e = novaEntrada();
        EXPECT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(e->VinculaProduto(0, a, 1) && e->VinculaProduto(1, b, 1));
        EXPECT_TRUE(e->CopiaItensXML());
        if (e->TbItens.size() != 2)
            return qint64(0);
        TItemEntrada &x = e->TbItens[0];
        x.PRODUTO = QStringLiteral("parafuso m8 inox");
        x.ID_GRUPO = grupo;
        x.ID_MARCA = marca;
        x.IMPOSTO_IPI = 10;
        x.IMPOSTO_ICMS = 12;
        x.IMPOSTO_ICMS_ST = x.IMPOSTO_FRETE = x.IMPOSTO_DESPESA = x.IMPOSTO_SIMPLES = 0;
        x.IMPOSTO_PIS = x.IMPOSTO_COFINS = 0;
        x.ICMS_SAIDA = 18; // never part of the final cost
        x.VENDA_VISTA = Currency::fromDouble(vista);
        x.VENDA_PRAZO = Currency::fromDouble(prazo);
        x.MARGEM_LUCRO = margem;
        TItemEntrada &y = e->TbItens[1];
        y.NCM = QStringLiteral("73011000"); // corrected in the item editor: the product had the screws' NCM
        y.IMPOSTO_IPI = 5;
        y.IMPOSTO_ICMS = 0;
        y.IMPOSTO_ICMS_ST = 10;
        y.IMPOSTO_FRETE = 2;
        y.IMPOSTO_DESPESA = 1;
        y.IMPOSTO_SIMPLES = 4;
        y.IMPOSTO_PIS = 1.65;
        y.IMPOSTO_COFINS = 7.6;
        y.ICMS_SAIDA = -3;
        y.VENDA_VISTA = y.VENDA_PRAZO = Currency();
        y.MARGEM_LUCRO = 0;
        e->cab.atualizaVenda = true;
        EXPECT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        return e->id_documento;
    };
    const QString produto = QStringLiteral(
        "SELECT pro_descricao || '|' || coalesce(pro_codigo_fabricante, '') || '|' || coalesce(id_ncm::text, '') || "
        "'|' || id_genero_produto || '|' || coalesce(id_cest::text, '') || '|' || coalesce(id_tipo_tributo::text, '') "
        "|| '|' || coalesce(id_grupo_produto::text, '') || '|' || coalesce(id_marca::text, '') || '|' || "
        "pro_custo_medio || '|' || pro_custo_final FROM produto WHERE id = %1");

    // Tax type off, product data kept; costs with the ICMS of parameter 102 (on by default).
    parametro(146, "False");
    const QString precos = QStringLiteral(
        "SELECT concat_ws('/', lp.lis_pro_preco, lp.lis_pro_preco_prazo, lp.lis_pro_margem, lp.lis_pro_preco_minimo) "
        "FROM lista_produto lp WHERE lp.id_produto = %1 AND lp.id_lista = (SELECT min(id) FROM lista WHERE "
        "id_empresa = 1 AND lis_ordem = 1)");
    const QString precosB = valor(precos.arg(b));
    ASSERT_EQ(precosB, valor(precos.arg(a)));
    ASSERT_NE(entra(1101, "9", "90", "110", 0, 15, 40), 0);
    EXPECT_EQ(valor(produto.arg(a)), QStringLiteral("PARAFUSO PROPRIO||73181500|73|990001||||9.0000|11.0880"));
    EXPECT_EQ(valor(produto.arg(b)), QStringLiteral("ESTACA PROPRIA||73011000|73|||||4.0000|5.4140"));
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('/', pro_cus_ipi, pro_cus_icms, pro_cus_icms_st, pro_cus_frete, "
                                   "pro_cus_despesa, pro_cus_saida, pro_cus_simples, pro_cus_pis, pro_cus_cofins) FROM "
                                   "produto_custo WHERE id_produto = %1")
                        .arg(b)),
              QStringLiteral("5.00/0.00/10.00/2.00/1.00/0.00/4.00/1.65/7.60"));
    // Prices: only the values given change, the first list of the entry's company.
    EXPECT_EQ(valor(precos.arg(a)).section(QLatin1Char('/'), 1, 2), QStringLiteral("15.0000/40.0000"));

    // Tax type on, product data refreshed, final cost without the ICMS: 10 more of A at 7 over 10 whose highest
    // entry cost was 9 -> average 8; 5 more of B at 4 -> 4.
    parametro(146, "True");
    parametro(145, "True");
    parametro(102, "False");
    parametro(59, "True");
    ASSERT_NE(entra(1102, "7", "70", "90", 12.5, 0, 0), 0);
    EXPECT_EQ(valor(produto.arg(a)), QStringLiteral("PARAFUSO M8 INOX|FORN-A|73181500|73|990001|2|990001|990001|"
                                                    "8.0000|7.7000"));
    EXPECT_EQ(valor(produto.arg(b)), QStringLiteral("ESTACA PROPRIA|FORN-B|73011000|73||1|||4.0000|5.4140"));
    // A cash price of 12,50 with parameter 59: price and minimum; the term price and margin stay.
    EXPECT_EQ(valor(precos.arg(a)), QStringLiteral("12.5000/15.0000/40.0000/12.5000"));
    EXPECT_EQ(valor(precos.arg(b)), precosB);
}

// ---- the linking step ------------------------------------------------------------------------------------------

TEST_F(EntradaTest, LinkingStepConversionConsumptionAndPrices)
{
    auto carrega = [&](int cMunEmit, const char *dest) {
        TNotaTeste n;
        n.cMunEmit = cMunEmit;
        n.destCNPJ = dest;
        n.itens[0].qCom = "2";
        n.itens[0].vUnCom = "120";
        n.itens[0].vProd = "240";
        auto e = novaEntrada();
        EXPECT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
        return e;
    };
    auto e = carrega(3550308, "04252011000110"); // from São Paulo to the company in Cuiabá
    ASSERT_EQ(e->TbItens_XML.size(), 1);
    const TItemXml &x = e->TbItens_XML[0];
    ASSERT_TRUE(e->AlteraConversao(0, 12));
    EXPECT_DOUBLE_EQ(x.QUANTIDADE_PRODUTO, 24);
    EXPECT_EQ(x.UNITARIO_PRODUTO, TDecimal(10));
    EXPECT_EQ(x.TOTAL_UNITARIO, Currency(240));
    ASSERT_TRUE(e->AlteraQuantidadeProduto(0, 36));
    EXPECT_DOUBLE_EQ(x.QUANTIDADE_CONVERTIDA, 18);
    EXPECT_EQ(x.UNITARIO_PRODUTO, TDecimal::fromText("6.6667"));
    EXPECT_EQ(x.TOTAL_UNITARIO, Currency(240));
    mensagens.clear();
    for (double zero : {0.0, -1.0})
    {
        EXPECT_FALSE(e->AlteraConversao(0, zero));
        EXPECT_FALSE(e->AlteraQuantidadeProduto(0, zero));
    }
    EXPECT_EQ(mensagens.size(), 4);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("PARAFUSO SEXTAVADO"))) << mensagens[0].toStdString();
    EXPECT_DOUBLE_EQ(x.QUANTIDADE_CONVERTIDA, 18);
    EXPECT_DOUBLE_EQ(x.QUANTIDADE_PRODUTO, 36);

    // Consumption: another state -> 2556; unmarked, the entry CFOP of the load.
    const QString proposto = x.ID_CFOP;
    EXPECT_EQ(proposto, QStringLiteral("2102"));
    e->MarcaConsumo(-1, true);
    EXPECT_TRUE(x.CONSUMO);
    EXPECT_EQ(x.ID_CFOP, QStringLiteral("2556"));
    e->MarcaConsumo(0, false);
    EXPECT_FALSE(x.CONSUMO);
    EXPECT_EQ(x.ID_CFOP, proposto);
    // The same state is the company's: a supplier in São Paulo for the company in São Paulo -> 1556, and one in
    // Cuiabá for the company in Cuiabá.
    for (const auto &[municipio, destinatario] :
         {std::pair{3550308, "11444777000161"}, std::pair{5103403, "04252011000110"}})
    {
        auto outra = carrega(municipio, destinatario);
        ASSERT_EQ(outra->TbItens_XML.size(), 1);
        outra->MarcaConsumo(0, true);
        EXPECT_EQ(outra->TbItens_XML[0].ID_CFOP, QStringLiteral("1556")) << municipio;
    }

    // Prices from the cost and the margin: 10 x 1,10 (IPI) x 1,40 (margin) = 15,40; cash less 5 % -> 14,63.
    ASSERT_TRUE(e->AlteraConversao(0, 12));
    TItemXml &y = e->TbItens_XML[0];
    y.IMPOSTO_IPI = 10;
    y.IMPOSTO_ICMS = 12; // neither ICMS nor the outgoing ICMS enters the price
    y.IMPOSTO_IMCS_SAIDA = 18;
    y.IMPOSTO_ICMS_ST = y.IMPOSTO_FRETE = y.IMPOSTO_DESPESA = y.IMPOSTO_SIMPLES = y.IMPOSTO_PIS = y.IMPOSTO_COFINS = 0;
    y.MARGEM_LUCRO = 40;
    auto parametro = [&](int numero, const char *v) {
        sql(QStringLiteral(
                "UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :n AND id_empresa = 1"),
            {P("v", QString::fromLatin1(v)), P("n", numero)});
    };
    parametro(75, "1");
    e->CalculaVenda(0);
    EXPECT_EQ(y.VENDA_PRAZO, Currency::fromText("15.40"));
    EXPECT_EQ(y.VENDA_VISTA, Currency::fromText("15.40"));
    parametro(75, "5");
    e->CalculaVenda(0);
    EXPECT_EQ(y.VENDA_VISTA, Currency::fromText("14.63"));
    // Without automatic prices the typed ones stay.
    parametro(53, "False");
    y.VENDA_PRAZO = 99;
    e->CalculaVenda(0);
    EXPECT_EQ(y.VENDA_PRAZO, Currency(99));
}

TEST_F(EntradaTest, BatchesFoundReusedOrCreatedWithTheirOpeningRecount)
{
    const int a = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                          "('930', 'TINTA EM LOTE', 2, true) RETURNING id");
    const int b = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                          "('931', 'PINCEL SEM LOTE', 2, true) RETURNING id");
    const int loteNovo = conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id_produto = %1").arg(b));
    ASSERT_EQ(loteNovo, 1); // the default batch every product gets
    sql("INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao) VALUES (1905, '1905', 'ENTRADA PARA "
        "DEPOSITO', 'E') ON CONFLICT DO NOTHING");
    const bool fiscal = valor(QStringLiteral("SELECT coalesce(ope_movimentacao, '') FROM operacao WHERE id = 5")) ==
                        QStringLiteral("A");
    // One entry: A by batch "LT-1" under `cfop`, B without batch data.
    auto entra = [&](int nNF, const char *cfop) {
        TNotaTeste n = notaComDuasParcelas(nNF);
        auto e = novaEntrada();
        EXPECT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n))));
        EXPECT_TRUE(e->VinculaProduto(0, a, 1) && e->VinculaProduto(1, b, 1));
        EXPECT_TRUE(e->CopiaItensXML());
        if (e->TbItens.size() != 2)
            return qint64(0);
        e->TbItens[0].LOTE = true;
        e->TbItens[0].PARTIDA = QStringLiteral("LT-1");
        e->TbItens[0].VALIDADE = e->TbItens[0].FABRICANTE = e->TbItens[0].DATA_FABRICACAO = QString();
        e->TbItens[0].CFOP = QString::fromLatin1(cfop);
        e->TbItens[1].LOTE = false;
        EXPECT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        return e->id_documento;
    };
    const QString lotesDeA =
        QStringLiteral(
            "SELECT string_agg(coalesce(pro_lot_partida, '-') || '/' || coalesce(pro_lot_cfop::text, '-') || '/' || "
            "coalesce(id_documento_entrada::text, '-'), ',' ORDER BY id) FROM produto_lote WHERE id_produto = %1")
            .arg(a);
    const qint64 d1 = entra(1301, "1102");
    ASSERT_GT(d1, 0);
    EXPECT_EQ(valor(lotesDeA), QStringLiteral("-/-/-,LT-1/1102/-"));
    // The new batch opens at zero before the movements: physical, and fiscal when the operation moves both.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(r.pro_mov_movimentacao || ':' || r.pro_rec_quantidade_recontada, "
                                   "',' ORDER BY r.pro_mov_movimentacao) FROM produto_recontagem r JOIN produto_lote l "
                                   "ON l.id = r.id_produto_lote WHERE l.pro_lot_partida = 'LT-1'")),
              fiscal ? QStringLiteral("E:0.0000,F:0.0000") : QStringLiteral("E:0.0000"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem r JOIN produto_lote l ON l.id = "
                                   "r.id_produto_lote WHERE l.pro_lot_partida = 'LT-1' AND r.pro_rec_data_hora >= "
                                   "(SELECT min(pro_mov_data_hora) FROM produto_movimento m JOIN documento_produto dp "
                                   "ON dp.id = m.id_documento_produto WHERE dp.id_documento = %1)")
                        .arg(d1)),
              0);
    // B went into its default batch: no batch created.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id_produto = %1").arg(b)), 1);
    // The same batch again is reused; under CFOP 1905 (deposit) an equal batch of another entry is not.
    ASSERT_GT(entra(1302, "1102"), 0);
    EXPECT_EQ(valor(lotesDeA), QStringLiteral("-/-/-,LT-1/1102/-"));
    const qint64 d3 = entra(1303, "1905");
    ASSERT_GT(d3, 0);
    const qint64 d4 = entra(1304, "1905");
    ASSERT_GT(d4, 0);
    EXPECT_EQ(valor(lotesDeA), QStringLiteral("-/-/-,LT-1/1102/-,LT-1/1905/%1,LT-1/1905/%2").arg(d3).arg(d4));

    // Any active batch of the product: the first made, an inactive one never, another product's never.
    const QString lote = QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = %1 AND %2 ORDER BY id LIMIT 1");
    const int padraoDeA = inteiro(lote.arg(a).arg(QStringLiteral("pro_lot_partida IS NULL")));
    EXPECT_EQ(entrada->Verifica_Lote(a), padraoDeA);
    sql(QStringLiteral("UPDATE produto_lote SET pro_lot_ativo = false WHERE id = %1").arg(padraoDeA));
    EXPECT_EQ(entrada->Verifica_Lote(a), inteiro(lote.arg(a).arg(QStringLiteral("pro_lot_cfop = 1102"))));
    sql(QStringLiteral("UPDATE produto_lote SET pro_lot_ativo = false WHERE id_produto = %1").arg(a));
    EXPECT_EQ(entrada->Verifica_Lote(a), 0);
    EXPECT_EQ(entrada->Verifica_Lote(b), inteiro(lote.arg(b).arg(QStringLiteral("true"))));
}

// One product on two items of one deposit entry: both lines share the one batch the first item made, tied to
// the entry; the cost is the first item's, figured as the items came, before the second one was in (the second
// stays out of the note total and leaves the cost alone).
TEST_F(EntradaTest, AProductOnTwoItemsSharesItsDepositBatchAndCostsAsTheItemsCameInTurn)
{
    sql("INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao) VALUES (1905, '1905', 'ENTRADA PARA "
        "DEPOSITO', 'E') ON CONFLICT DO NOTHING");
    const int p = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                          "('940', 'CIMENTO DEPOSITO', 2, true) RETURNING id");
    const bool fiscal = valor(QStringLiteral("SELECT coalesce(ope_movimentacao, '') FROM operacao WHERE id = 5")) ==
                        QStringLiteral("A");
    auto item = [](const char *codigo, const char *unitario, const char *total) {
        TItemNota i;
        i.cProd = codigo;
        i.qCom = "10";
        i.vUnCom = unitario;
        i.vProd = total;
        return i;
    };
    // Before: 10 in stock from an entry at 9.
    TNotaTeste antes;
    antes.nNF = 1501;
    antes.itens = {item("FORN-940", "9", "90")};
    antes.duplicatas = {{EncodeDate(2025, 2, 9), "90"}};
    auto e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(antes)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(e->VinculaProduto(0, p, 1) && e->CopiaItensXML());
    ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(valor(QStringLiteral("SELECT pro_custo_medio::float8 FROM produto WHERE id = %1").arg(p)),
              QStringLiteral("9"));

    TNotaTeste n;
    n.nNF = 1502;
    n.itens = {item("FORN-940A", "7", "70"), item("FORN-940B", "11", "110")};
    n.duplicatas = {{EncodeDate(2025, 2, 9), "70"}};
    e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(e->VinculaProduto(0, p, 1) && e->VinculaProduto(1, p, 1) && e->CopiaItensXML());
    ASSERT_EQ(e->TbItens.size(), 2);
    for (TItemEntrada &x : e->TbItens)
    {
        x.LOTE = true;
        x.PARTIDA = QStringLiteral("LT-9");
        x.VALIDADE = x.FABRICANTE = x.DATA_FABRICACAO = QString();
        x.CFOP = QStringLiteral("1905");
    }
    e->TbItens[1].TOTALIZA = false;
    e->cab.naoValidarParcelas = true;
    ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 documento = e->id_documento;
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT l.pro_lot_partida || '/' || l.pro_lot_cfop || '/' || "
                                   "coalesce(l.id_documento_entrada::text, '-'), ',') FROM documento_produto dp JOIN "
                                   "produto_lote l ON l.id = dp.id_produto_lote WHERE dp.id_documento = %1")
                        .arg(documento)),
              QStringLiteral("LT-9/1905/%1").arg(documento));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id_produto = %1").arg(p)), 2)
        << "the default batch and the entry's one";
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem r JOIN produto_lote l ON l.id = "
                                   "r.id_produto_lote WHERE l.id_documento_entrada = %1")
                        .arg(documento)),
              fiscal ? 2 : 1);
    // 10 before at the reference 9 and 10 at 7: (10 x 9 + 10 x 7) / 20. Had the second line counted, the
    // reference would be 11 and the stock before 20.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_custo_medio::float8 FROM produto WHERE id = %1").arg(p)),
              QStringLiteral("8"));
}

TEST_F(EntradaTest, ANewProductTakesTheItemsDataAndItsPrices)
{
    sql("INSERT INTO genero_produto (id, gen_descricao) VALUES (73, 'OBRAS DE FERRO') ON CONFLICT DO NOTHING");
    TNotaTeste n = notaComDuasParcelas(1401);
    n.itens[0].cProd = "NOVO-1401";
    auto e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(e->CopiaItensXML());
    ASSERT_TRUE(e->TbItens[0].CADASTRO_AUTO);
    e->TbItens[0].PRODUTO = QStringLiteral("parafuso inox m6");
    e->TbItens[0].VENDA_VISTA = 12;
    e->TbItens[0].VENDA_PRAZO = Currency::fromText("13.5");
    e->cab.atualizaVenda = false; // a new product takes its prices all the same
    ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        valor(QStringLiteral("SELECT p.pro_descricao || '/' || p.id_genero_produto || '/' || p.pro_servico || '/' "
                             "|| lp.lis_pro_preco || '/' || lp.lis_pro_preco_prazo FROM produto p JOIN "
                             "lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = (SELECT min(id) FROM "
                             "lista WHERE id_empresa = 1 AND lis_ordem = 1) WHERE p.pro_codigo_fabricante = "
                             "'NOVO-1401'")),
        QStringLiteral("PARAFUSO INOX M6/73/false/12.0000/13.5000"));
}

// A supplier the people register refuses (a CNPJ with wrong check digits) stops the save with the register's
// message: no document, person or product of the entry is kept.
TEST_F(EntradaTest, ASupplierThePeopleRegisterRefusesStopsTheWholeEntry)
{
    TNotaTeste n = notaComDuasParcelas(1402);
    n.itens[0].cProd = "NOVO-1402";
    auto e = novaEntrada();
    ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(e->CopiaItensXML());
    ASSERT_TRUE(e->TbItens[0].CADASTRO_AUTO);
    ASSERT_TRUE(e->TbFornecedor.has_value());
    e->TbFornecedor->CNPJ = QStringLiteral("11222333000180");
    const QString linhas = QStringLiteral(
        "SELECT (SELECT count(*) FROM documento) || '/' || (SELECT count(*) FROM pessoa) || '/' || (SELECT count(*) "
        "FROM pessoa_endereco) || '/' || (SELECT count(*) FROM produto)");
    const QString antes = valor(linhas);
    mensagens.clear();
    EXPECT_FALSE(e->Finaliza());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("C.N.P.J. Inválido!"))) << mensagens[0].toStdString();
    EXPECT_EQ(valor(linhas), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj LIKE '11222333%'")), 0);
}

TEST_F(EntradaTest, TheGrossUnitPriceIsSavedWithAllItsDecimals)
{
    // Eighteen significant digits: more than a double keeps, exactly what the column holds.
    const TDecimal unitario = TDecimal::fromText("12345678.1234567891");
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas()))))
        << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    // The first row taken back for correction of its unit price; its value stays.
    TItemEntrada item = entrada->TbItens.takeAt(0);
    item.VALOR_UNITARIO = unitario;
    ASSERT_TRUE(entrada->Adiciona_Item(item)) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        valor(QStringLiteral("SELECT dp.doc_pro_valor_unitario_bruto::text FROM documento_produto dp JOIN produto p "
                             "ON p.id = dp.id_produto WHERE dp.id_documento = %1 ORDER BY dp.id LIMIT 1")
                  .arg(entrada->id_documento)),
        QString::fromStdString(unitario.toText()));
}

// ---- two workstations on one note, suppliers, instalments and costs ----------------------------------------------

TEST_F(EntradaTest, TwoWorkstationsEnteringOneNoteSaveItOnce)
{
    const QString caminho = arquivo(GeraNotaFornecedor(notaComDuasParcelas(1500)));
    QString chave;
    std::atomic<int> gravadas{0};
    const QVector<QStringList> m = EmEstacoes(2, comprador, [&](TDmEntrada &e, std::latch &prontas) {
        const bool carregada = e.CarregaXML(caminho) && e.CopiaItensXML();
        prontas.arrive_and_wait();
        if (carregada && e.Finaliza())
            ++gravadas;
        chave = e.cab.chave.isEmpty() ? chave : e.cab.chave;
    });
    EXPECT_EQ(gravadas, 1) << m[0].join(QLatin1Char('\n')).toStdString() << m[1].join(QLatin1Char('\n')).toStdString();
    const QString recusa = QStringLiteral("Nota fiscal com chave %1 já lançada, verifique em busca documento. "
                                          "Documento não será gravado.");
    int recusadas = 0;
    for (const QStringList &l : m)
        recusadas += int(l.count(recusa.arg(chave)));
    EXPECT_EQ(recusadas, 1) << m[0].join(QLatin1Char('\n')).toStdString() << m[1].join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :op"), {P("op", kOperacaoEntradaNfe)}),
        1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE pro_mov_movimentacao = 'E'")), 2);
}

// A supplier already registered: one workstation's save holds the supplier's rows (a pause on the person's update
// keeps it there) when the other's save reaches them. The second waits its turn instead of failing on the lock:
// a second note of the supplier is saved too, the same note again is told it was entered already.
TEST_F(EntradaTest, TwoWorkstationsEnteringNotesOfOneKnownSupplierWaitForEachOther)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(1600)), "primeira.xml")));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const int fornecedor = conta(QStringLiteral("SELECT id FROM pessoa WHERE pes_cnpj = '11222333000181'"));
    ASSERT_GT(fornecedor, 0);
    AddPause(*admin, QStringLiteral("AFTER UPDATE ON pessoa FOR EACH ROW WHEN (OLD.id = %1)").arg(fornecedor));
    auto vigia = TestConnection(QStringLiteral("vigia"));
    struct TCaso
    {
        const char *nome;
        int notas[2];
        int gravadas;
    };
    for (const TCaso caso :
         {TCaso{"two notes of the supplier", {1601, 1602}, 2}, TCaso{"one note entered twice", {1603, 1603}, 1}})
    {
        SCOPED_TRACE(caso.nome);
        const int antes = conta(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :op"),
                                {P("op", kOperacaoEntradaNfe)});
        const QString caminhos[] = {arquivo(GeraNotaFornecedor(notaComDuasParcelas(caso.notas[0])), "a.xml"),
                                    arquivo(GeraNotaFornecedor(notaComDuasParcelas(caso.notas[1])), "b.xml")};
        std::atomic<int> proxima{0}, gravadas{0};
        std::atomic<bool> viuPausa{true};
        QString chave;
        const QVector<QStringList> m = EmEstacoes(2, comprador, [&](TDmEntrada &e, std::latch &prontas) {
            const int k = proxima++;
            const bool carregada = e.CarregaXML(caminhos[k]) && e.CopiaItensXML();
            EXPECT_EQ(e.TbFornecedor ? e.TbFornecedor->idPessoa : 0, fornecedor) << "the known supplier";
            prontas.arrive_and_wait();
            // The second comes while the first is writing the supplier.
            if (k == 1 && !WaitForPause(*vigia))
                viuPausa = false;
            if (carregada && e.Finaliza())
                ++gravadas;
            if (k == 1)
                chave = e.cab.chave;
        });
        const std::string tudo =
            m[0].join(QLatin1Char('\n')).toStdString() + " | " + m[1].join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(viuPausa) << "the first save never reached the supplier";
        EXPECT_EQ(gravadas, caso.gravadas) << tudo;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :op"),
                        {P("op", kOperacaoEntradaNfe)}),
                  antes + caso.gravadas);
        // The one refused, when the note was the same, hears why; no workstation hears the server's lock.
        QStringList recusas = m[0] + m[1];
        if (caso.gravadas == 1)
            EXPECT_EQ(recusas, QStringList{QStringLiteral("Nota fiscal com chave %1 já lançada, verifique em busca "
                                                          "documento. Documento não será gravado.")
                                               .arg(chave)})
                << tudo;
        else
            EXPECT_TRUE(recusas.isEmpty()) << tudo;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '11222333000181'")), 1);
}

// Two notes of a supplier, or of its products, that nothing registered yet: one workstation's save is inside
// the insert (a pause holds it there) when the other's comes to look them up. The second finds what the first
// made: one person of the CNPJ, one product of each of the supplier's codes, carrying both notes' stock.
TEST_F(EntradaTest, TwoWorkstationsEnteringNotesOfANewSupplierRegisterItAndItsProductsOnce)
{
    auto vigia = TestConnection(QStringLiteral("vigia"));
    struct TCaso
    {
        const char *nome;
        const char *tabela; // where the first save is held
        bool fornecedorConhecido;
        int notas[2];
        const char *codigos[2]; // the supplier's codes of the notes' two items
        const char *esperado;   // each code's product with its stock
    };
    // The second case's supplier is the one the first registered.
    for (const TCaso caso :
         {TCaso{"a new supplier", "pessoa", false, {1701, 1702}, {"FORN-1", "FORN-2"}, "FORN-1=8.00,FORN-2=20.00"},
          TCaso{"new products of a known supplier",
                "produto_pessoa",
                true,
                {1703, 1704},
                {"NOVO-1", "NOVO-2"},
                "NOVO-1=8.00,NOVO-2=20.00"}})
    {
        SCOPED_TRACE(caso.nome);
        QString caminhos[2];
        for (int k = 0; k < 2; ++k)
        {
            TNotaTeste n = notaComDuasParcelas(caso.notas[k]);
            n.itens[0].cProd = caso.codigos[0];
            n.itens[1].cProd = caso.codigos[1];
            caminhos[k] = arquivo(GeraNotaFornecedor(n), k ? "b.xml" : "a.xml");
        }
        kivotest::Pausa(*admin, QStringLiteral("INSERT"), QLatin1String(caso.tabela), QString(), 0.5);
        std::atomic<int> proxima{0}, gravadas{0};
        std::atomic<bool> viuPausa{true};
        const QVector<QStringList> m = EmEstacoes(2, comprador, [&](TDmEntrada &e, std::latch &prontas) {
            const int k = proxima++;
            const bool carregada = e.CarregaXML(caminhos[k]) && e.CopiaItensXML();
            EXPECT_TRUE(carregada);
            EXPECT_EQ(e.TbFornecedor && e.TbFornecedor->idPessoa > 0, caso.fornecedorConhecido);
            EXPECT_EQ(e.TbItens.size(), 2);
            for (const TItemEntrada &i : e.TbItens)
                EXPECT_TRUE(i.CADASTRO_AUTO) << "the load proposes a new product";
            prontas.arrive_and_wait();
            if (k == 1 && !kivotest::Espera([&] { return kivotest::EmPausa(*vigia); }))
                viuPausa = false;
            if (carregada && e.Finaliza())
                ++gravadas;
        });
        DropPause(*admin, QLatin1String(caso.tabela));
        const std::string tudo =
            m[0].join(QLatin1Char('\n')).toStdString() + " | " + m[1].join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(viuPausa) << "the first save never reached the insert";
        EXPECT_EQ(gravadas, 2) << tudo;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '11222333000181'")), 1);
        EXPECT_EQ(
            admin
                ->exec(QStringLiteral("SELECT string_agg(pp.pro_pes_codigo_fabricante || '=' || "
                                      "fn_produto_estoque_fisico(pp.id_produto)::numeric(12, 2), ',' ORDER BY "
                                      "pp.pro_pes_codigo_fabricante) FROM produto_pessoa pp JOIN pessoa p ON p.id = "
                                      "pp.id_pessoa WHERE p.pes_cnpj = '11222333000181' AND "
                                      "pp.pro_pes_codigo_fabricante IN (:a, :b)"),
                       {P("a", QLatin1String(caso.codigos[0])), P("b", QLatin1String(caso.codigos[1]))})
                .rows[0][0]
                .toString(),
            QLatin1String(caso.esperado))
            << tudo;
    }
}

TEST_F(EntradaTest, ADuplicateCheckThatCannotRunRefusesTheEntry)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(1501)))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    // The check's query fails: the link table is gone for this session's user.
    sql("ALTER TABLE liga_documento_nfe RENAME TO liga_documento_nfe_fora");
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    sql("ALTER TABLE liga_documento_nfe_fora RENAME TO liga_documento_nfe");
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Ocorreu uma falha ao checar lançamento da nfe chave ")))
        << mensagens[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 0);
}

TEST_F(EntradaTest, TwoCancellationsAtOnceReverseTheEntryOnce)
{
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(1502)))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    const qint64 doc = entrada->id_documento;
    std::atomic<int> canceladas{0};
    const QVector<QStringList> m = EmEstacoes(2, comprador, [&](TDmEntrada &e, std::latch &prontas) {
        prontas.arrive_and_wait();
        if (e.Cancela(doc, QStringLiteral("DEVOLUCAO")))
            ++canceladas;
    });
    EXPECT_EQ(canceladas, 1);
    QStringList todas = m[0] + m[1];
    todas.sort();
    EXPECT_EQ(todas, (QStringList{QStringLiteral("Documento cancelado com sucesso. "),
                                  QStringLiteral("Documento já cancelado. ")}));
    // Two items, each a physical and a fiscal reversal, once.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_tipo_movimento = "
                                   "'S'")
                        .arg(doc)),
              4);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto dp WHERE dp.id_documento = %1 AND "
                                   "fn_produto_estoque_fisico(dp.id_produto) <> 0")
                        .arg(doc)),
              0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar p JOIN documento_parcela dp ON dp.id = "
                                   "p.id_documento_parcela WHERE dp.id_documento = %1 AND p.pag_exclusao IS NULL")
                        .arg(doc)),
              0);
}

namespace
{
// An item typed by hand of product `id`.
TItemEntrada ItemDigitado(int idProduto, double quantidade, int unitario)
{
    TItemEntrada i;
    i.ID_PRODUTO = idProduto;
    i.PRODUTO = QStringLiteral("PRODUTO %1").arg(idProduto);
    i.UNIDADE = QStringLiteral("UN");
    i.CFOP = QStringLiteral("1102");
    i.CST = QStringLiteral("000");
    i.QUANTIDADE = quantidade;
    i.VALOR_UNITARIO = unitario;
    return i;
}

// The header of an entry typed by hand (operation 6) of company `empresa`.
void CabecalhoDigitado(TDmEntrada &e, int empresa, int fornecedor, int caixa, int numeroNota)
{
    e.cab.idEmpresa = empresa;
    e.cab.idOperacao = kOperacaoEntradaManual;
    e.cab.idFornecedor = fornecedor;
    e.cab.idCaixa = caixa;
    e.cab.emissao = QDate(2025, 1, 10);
    e.cab.numeroNfe = numeroNota;
}
} // namespace

TEST_F(EntradaTest, OnlyPersonsMarkedAsSuppliersSupply)
{
    const int cliente = pessoaComEndereco("CLIENTE QUALQUER LTDA", "pes_cnpj = '11444777000161'");
    const QString naoFornecedor =
        QStringLiteral("%1 - CLIENTE QUALQUER LTDA não está cadastrado como fornecedor. ").arg(cliente);
    struct Caso
    {
        const char *nome;
        std::function<std::optional<TFornecedorBusca>()> busca;
        QString mensagem;
    } casos[] = {
        {"code of a customer", [&] { return entrada->FornecedorPorCodigo(cliente); }, naoFornecedor},
        {"CNPJ of a customer", [&] { return entrada->FornecedorPorCnpj(QStringLiteral("11.444.777/0001-61")); },
         naoFornecedor},
        {"unknown code", [&] { return entrada->FornecedorPorCodigo(cliente + 1000); },
         QStringLiteral("Fornecedor não encontrado. ")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        EXPECT_FALSE(c.busca().has_value());
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
    }
    // The save refuses the customer typed as supplier by itself, whatever the window did.
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                                "('950', 'ARRUELA', 2, true) RETURNING id");
    CabecalhoDigitado(*entrada, 1, cliente, caixa, 77);
    ASSERT_TRUE(entrada->Adiciona_Item(ItemDigitado(produto, 1, 10)));
    ASSERT_TRUE(entrada->IncluiParcelas(1, QDate(2025, 2, 10), 10, {caixa, 1, QStringLiteral("CAIXA")}));
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    EXPECT_EQ(mensagens, QStringList{naoFornecedor});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 0);
    // Marked as supplier, the same entry goes through.
    sql(QStringLiteral("UPDATE pessoa SET pes_fornecedor = true WHERE id = :p"), {P("p", cliente)});
    EXPECT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
}

// "Não Validar Parcelas" skips the comparison with the total, not the debt: an entry with something to pay and no
// instalment is refused; one of total zero books nothing by the finance rule and goes through.
TEST_F(EntradaTest, UncheckedInstalmentsStillBookTheDebt)
{
    const int fornecedor = pessoaComEndereco("FORNECEDOR", "pes_fornecedor = true");
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                                "('951', 'ARRUELA', 2, true) RETURNING id");
    const auto prepara = [&](int unitario) {
        entrada->Limpa();
        CabecalhoDigitado(*entrada, 1, fornecedor, caixa, 78);
        entrada->cab.naoValidarParcelas = true;
        EXPECT_TRUE(entrada->Adiciona_Item(ItemDigitado(produto, 2, unitario)));
    };
    prepara(10);
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Preenchimento parcelas de pagamento obrigatório")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 0);
    // Unchecked instalments that differ from the total are still saved and booked.
    ASSERT_TRUE(entrada->IncluiParcelas(1, QDate(2025, 2, 10), 15, {caixa, 1, QStringLiteral("CAIXA")}));
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pag_valor::text, ',') FROM pagar")), QStringLiteral("15.00"));
    // Total zero: the automatic instalment of 0 books nothing.
    prepara(0);
    entrada->PreparaFechamento({caixa, 1, QStringLiteral("CAIXA")});
    ASSERT_EQ(entrada->TbParcela.size(), 1);
    EXPECT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar")), 1);
}

TEST_F(EntradaTest, InstalmentToolsSplitAddAndSpreadAdjustments)
{
    entrada->totais.total = 100;
    const TCaixaEntrada cx{caixa, 1, QStringLiteral("CAIXA")};
    struct Parcela
    {
        const char *valor;
        QDate vencimento;
    };
    const auto confere = [&](std::initializer_list<Parcela> esperado) {
        ASSERT_EQ(entrada->TbParcela.size(), qsizetype(esperado.size()));
        int i = 0;
        for (const Parcela &p : esperado)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(entrada->TbParcela[i].VALOR, Currency::fromText(p.valor));
            if (p.vencimento.isValid())
            {
                EXPECT_EQ(entrada->TbParcela[i].VENCIMENTO, p.vencimento);
            }
            EXPECT_EQ(entrada->TbParcela[i].ID_BANCO, caixa);
            ++i;
        }
    };
    // 100,00 in three from 10/01/2025: the first takes the cent, 30-day steps.
    ASSERT_TRUE(entrada->IncluiParcelas(3, QDate(2025, 1, 10), 100, cx));
    confere({{"33.34", QDate(2025, 2, 9)}, {"33.33", QDate(2025, 3, 11)}, {"33.33", QDate(2025, 4, 10)}});
    // A credit of 10,00: 3,33 on each and the cent on the first; taken back, the values return.
    ASSERT_TRUE(entrada->LancaDebitoCredito(10, true));
    confere({{"36.68", {}}, {"36.66", {}}, {"36.66", {}}});
    EXPECT_EQ(entrada->SomaParcelas(), Currency(110));
    ASSERT_TRUE(entrada->LancaDebitoCredito(10, true, true));
    confere({{"33.34", {}}, {"33.33", {}}, {"33.33", {}}});
    // A debit of 0,02 spreads as 0,01 each (0,0067 rounded) and the first gives the extra cent back: 99,98.
    ASSERT_TRUE(entrada->LancaDebitoCredito(Currency::fromText("0.02"), false));
    confere({{"33.34", {}}, {"33.32", {}}, {"33.32", {}}});
    // One instalment joins the others; a value of zero adds nothing, without a message.
    mensagens.clear();
    EXPECT_FALSE(entrada->IncluiParcelas(1, QDate(2025, 5, 1), 0, cx));
    ASSERT_TRUE(entrada->IncluiParcelas(1, QDate(2025, 5, 1), Currency::fromText("0.04"), cx));
    EXPECT_EQ(entrada->TbParcela.size(), 4);
    EXPECT_EQ(entrada->TbParcela[3].ORDEM, 4);
    EXPECT_TRUE(mensagens.isEmpty());
    entrada->RetiraParcela(1);
    EXPECT_EQ(entrada->TbParcela[1].ORDEM, 3); // the others keep their numbers
    // No cashbox: refused with its field.
    EXPECT_FALSE(entrada->IncluiParcelas(1, QDate(2025, 5, 1), 5, {}));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Preenchimento de Campo Obrigatório")});
}

// Two companies, one with the ICMS in the final cost (parameter 102) and one without: each entry's cost follows
// its own company, not the user's.
TEST_F(EntradaTest, TheFinalCostFollowsTheEntrysCompany)
{
    parametroEmpresa(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, 1, "True");
    parametroEmpresa(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, 2, "False");
    const int fornecedor = pessoaComEndereco("FORNECEDOR", "pes_fornecedor = true");
    const int conta2 = inteiro("INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, "
                               "con_ban_titular) VALUES (gera_id('seq_conta_banco_id'), 2, 'CAIXA', 'CAIXA', 'LOJA "
                               "DOIS') RETURNING id");
    const int caixa2 = inteiro(QStringLiteral("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, "
                                              "cai_abertura_data_hora, cai_saldo_inicial) VALUES (1, :c, 2, now(), 0) "
                                              "RETURNING id"),
                               {P("c", conta2)});
    struct Caso
    {
        int empresa, caixa;
        const char *custoFinal;
    } casos[] = {{1, caixa, "11.0000"}, {2, caixa2, "10.0000"}}; // 10,00 with 10 % of ICMS, or without
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.empresa);
        const int produto =
            inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) "
                                   "VALUES ('%1', 'ARRUELA', 2, true) RETURNING id")
                        .arg(960 + c.empresa));
        auto e = novaEntrada();
        CabecalhoDigitado(*e, c.empresa, fornecedor, c.caixa, 79);
        TItemEntrada i = ItemDigitado(produto, 1, 10);
        i.IMPOSTO_ICMS = 10;
        ASSERT_TRUE(e->Adiciona_Item(i));
        ASSERT_TRUE(e->IncluiParcelas(1, QDate(2025, 2, 10), 10, {c.caixa, 1, QStringLiteral("CAIXA")}));
        ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT pro_custo_final::text FROM produto WHERE id = %1").arg(produto)),
                  QString::fromLatin1(c.custoFinal));
    }
}

// A freight bill of 30,00 over items of 100,00 and 50,00 (total 150,00): the first carries 20,00 of it, the second
// 10,00, each 20 % of its own value; the share once grew with the item's value ((30 + 100) / 150 = 86,67 %).
TEST_F(EntradaTest, FreightOutsideTheNoteIsTheItemsShareOfIt)
{
    const int transportadora = pessoaComEndereco("TRANSPORTES LTDA", "pes_transportadora = true");
    // Without the ICMS in the final cost, so that the freight alone grows it.
    parametroEmpresa(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, 1, "False");
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(notaComDuasParcelas(1503)))));
    ASSERT_TRUE(entrada->CopiaItensXML());
    entrada->cab.idTransportadora = transportadora;
    entrada->cab.freteValor = 30;
    entrada->cab.freteVencimento = QDate(2025, 2, 20);
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    // Item 1: 4 at 25,00; item 2: 10 at 5,00; each unit cost grows by the same 20 %.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pc.pro_cus_frete::text || '/' || p.pro_custo_final::text, ',' "
                                   "ORDER BY dp.id) FROM documento_produto dp JOIN produto p ON p.id = dp.id_produto "
                                   "JOIN produto_custo pc ON pc.id_produto = p.id WHERE dp.id_documento = %1")
                        .arg(entrada->id_documento)),
              QStringLiteral("20.00/30.0000,20.00/6.0000"));
}

// What the signature covers is what is entered: a comment, a blank before ">" in end tags, single quotes and
// character references keep the signature valid, and the note reads as the same note without them.
TEST_F(EntradaTest, ASignedNoteIsEnteredAsItsSignatureCoversIt)
{
    TNotaTeste n = notaComDuasParcelas();
    n.duplicatas.clear(); // the one instalment is the note's total
    const std::string limpa = GeraNotaFornecedor(n);
    const auto trocar = [&](std::initializer_list<std::pair<std::string, std::string>> trocas) {
        std::string t = limpa;
        for (const auto &[de, para] : trocas)
        {
            const size_t p = t.find(de);
            EXPECT_NE(p, std::string::npos) << de;
            if (p != std::string::npos)
                t.replace(p, de.size(), para);
        }
        return t;
    };
    struct Caso
    {
        const char *nome;
        std::string texto;
    } casos[] = {
        {"total com espaço no fim da marca", trocar({{"</vNF>", "</vNF >"}})},
        {"emitente com espaço no fim da marca", trocar({{"</CNPJ>", "</CNPJ >"}})},
        {"itens com aspas simples e dois espaços",
         trocar({{"<det nItem=\"1\">", "<det  nItem='1'>"}, {"<det nItem=\"2\">", "<det\tnItem = '2' >"}})},
        {"comentários", trocar({{"<ICMSTot>", "<ICMSTot><!-- <vNF>0.00</vNF> -->"},
                                {"<emit>", "<emit><!--<CNPJ>99888777000100</CNPJ>-->"},
                                {"<det nItem=\"2\">", "<!-- <det nItem=\"3\"></det> --><det nItem=\"2\">"}})},
        {"referências de caractere", trocar({{"<xProd>ARRUELA", "<xProd>&#65;RRUELA"}, {"<vNF>1", "<vNF>&#x31;"}})},
    };
    ASSERT_TRUE(entrada->CarregaXML(arquivo(limpa))) << mensagens.join(QLatin1Char('\n')).toStdString();
    const auto lido = [&] {
        QStringList r;
        for (const TItemXml &i : entrada->TbItens_XML)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(i.CODIGO_FABRICANTE, i.PRODUTO)
                     .arg(i.QUANTIDADE)
                     .arg(i.VPROD.toDouble());
        for (const TParcelaEntrada &p : entrada->TbParcela)
            r << QStringLiteral("parcela %1").arg(p.VALOR.toDouble());
        r << (entrada->TbFornecedor ? entrada->TbFornecedor->CNPJ : QStringLiteral("sem fornecedor"));
        r << entrada->cab.chave;
        return r;
    };
    const QStringList esperado = lido();
    ASSERT_EQ(entrada->TbItens_XML.size(), 2);
    ASSERT_EQ(entrada->TbParcela.size(), 1);
    EXPECT_EQ(entrada->TbParcela[0].VALOR, Currency(150)); // the signed total
    for (const Caso &c : casos)
    {
        ASSERT_EQ(nfeteste::VerificarXmlsec(c.texto), "") << c.nome;
        mensagens.clear();
        const bool carregou = entrada->CarregaXML(arquivo(c.texto));
        EXPECT_TRUE(carregou) << c.nome << ": " << mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lido(), esperado) << c.nome;
    }
}

// The mirror's parties carry what the SPED participants read of them: the supplier's complement, phone and
// municipal registration, a person's registration from its farm address, and the company's whole address.
TEST_F(EntradaTest, TheMirrorsPartiesCarryTheirAddressesPhonesAndRegistrations)
{
    sql("UPDATE empresa SET emp_nome = 'LOJA UM LTDA', emp_ie = '13.123.456-7', emp_im = '4455', emp_endereco = "
        "'AV. GETÚLIO VARGAS', emp_endereco_numero = '1.200', emp_complemento = 'SALA 3', emp_bairro = 'CENTRO', "
        "emp_cep = '78005000', emp_fone = '(65) 3322-1100' WHERE id = 1");
    struct Caso
    {
        const char *nome, *tipo, *ie;
        QString esperada;
    } casos[] = {
        {"FORNECEDOR JURIDICO LTDA", "J", "pes_cnpj = '11444777000161', pes_ie = '11.122.233-3'",
         QStringLiteral("111222333")},
        {"PRODUTOR RURAL", "F", "pes_cpf = '52998224725', pes_ie = '99.999.999-9'", QStringLiteral("131234560")},
    };
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) "
                                "VALUES ('951', 'ARRUELA', 2, true) RETURNING id");
    int nota = 300;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int fornecedor = pessoaComEndereco(c.nome, c.ie);
        sql(QStringLiteral("UPDATE pessoa SET pes_tipo_pessoa = :t, pes_fornecedor = true, pes_im = '77.66' WHERE "
                           "id = :p"),
            {P("t", QString::fromLatin1(c.tipo)), P("p", fornecedor)});
        // The farm's registration beside a street address of its own, as the people register keeps them.
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'ESTRADA DO CAFÉ', pes_end_numero = 'KM 4', "
                           "pes_end_complemento = 'LOTE 12', pes_end_bairro = 'ZONA RURAL', pes_end_cep = '01001000', "
                           "pes_end_fazenda_ie = '13.123.456-0' WHERE id_pessoa = :p"),
            {P("p", fornecedor)});
        sql(QStringLiteral("INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, "
                           "pes_tel_telefone, pes_tel_principal) SELECT gera_id('seq_pessoa_telefone_id'), e.id, "
                           "(SELECT min(id) FROM tabela_item), v.ddd, v.fone, v.principal FROM pessoa_endereco "
                           "e, (VALUES ('11', '5555-0000', false), ('11', '4444-1234', true)) v(ddd, fone, principal) "
                           "WHERE e.id_pessoa = :p"),
            {P("p", fornecedor)});
        CabecalhoDigitado(*entrada, 1, fornecedor, caixa, ++nota);
        ASSERT_TRUE(entrada->Adiciona_Item(ItemDigitado(produto, 1, 10)));
        ASSERT_TRUE(entrada->IncluiParcelas(1, QDate(2025, 2, 10), 10, {caixa, 1, QStringLiteral("CAIXA")}));
        ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
        // Every column is there: a null one would shift the rest.
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', xlgr, nro, xcpl, xbairro, cmun, xmun, uf, cep, fone, ie, "
                                       "im) FROM nfe_emit WHERE id_nfe = (SELECT max(id) FROM nfe)")),
                  // the delivered "São Paulo", plain
                  QStringLiteral("ESTRADA DO CAFE|4|LOTE 12|ZONA RURAL|3550308|Sao Paulo|SP|1001000|1144441234|") +
                      c.esperada + QStringLiteral("|7766"));
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', cnpj, xnome, xlgr, nro, xcpl, xbairro, cmun, xmun, uf, "
                                       "cep, fone, ie, im) FROM nfe_dest WHERE id_nfe = (SELECT max(id) FROM nfe)")),
                  QStringLiteral("04252011000110|LOJA UM LTDA|AV. GETULIO VARGAS|1200|SALA 3|CENTRO|5103403|CUIABA|"
                                 "MT|78005000|6533221100|131234567|4455"));
    }
}

// Linking an XML item to a product by hand keeps the unit and NCM the load proposed for the supplier's item.
TEST_F(EntradaTest, LinkingByHandKeepsTheProposedUnitAndNcm)
{
    sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (73181600, 73, 7318, 'PORCAS') ON "
        "CONFLICT DO NOTHING");
    const int porca = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, id_ncm, pro_ativo) "
                              "VALUES ('813', 'PORCA', 1, 73181600, true) RETURNING id");
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(TNotaTeste{}))));
    const TItemXml proposto = entrada->TbItens_XML[0];
    ASSERT_EQ(proposto.DESCRICAO_UNIDADE, QStringLiteral("UN"));
    ASSERT_EQ(proposto.ID_NCM, 73181500);
    ASSERT_TRUE(entrada->VinculaProduto(0, porca, 1));
    const TItemXml &x = entrada->TbItens_XML[0];
    EXPECT_EQ(x.ID_PRODUTO, porca);
    EXPECT_EQ(x.CODIGO_PRODUTO, QStringLiteral("813"));
    EXPECT_EQ(x.DESCRICAO_PRODUTO, QStringLiteral("PORCA"));
    EXPECT_EQ(x.ID_UNIDADE, proposto.ID_UNIDADE);
    EXPECT_EQ(x.DESCRICAO_UNIDADE, QStringLiteral("UN"));
    EXPECT_EQ(x.ID_NCM, 73181500);
    // What the entry then takes into its items.
    ASSERT_TRUE(entrada->CopiaItensXML()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(entrada->TbItens[0].NCM, QStringLiteral("73181500"));
    EXPECT_EQ(entrada->TbItens[0].UNIDADE, QStringLiteral("UN"));
}

// "&Avançar" of the items panel stops at the first item lacking a required value, in the order the user is told
// them, and says where it stopped.
TEST_F(EntradaTest, TheItemsCheckStopsAtTheFirstMissingValue)
{
    TNotaTeste n;
    n.itens.push_back(TItemNota{});
    n.itens.back().cProd = "FORN-2";
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n))));
    ASSERT_TRUE(entrada->CopiaItensXML()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(entrada->TbItens.size(), 2);
    const QVector<TItemEntrada> completos = entrada->TbItens;
    mensagens.clear();
    EXPECT_TRUE(entrada->Valida_Produto());
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(entrada->LacunaItens.linha, -1);
    using C = TDmEntrada::TCampoXml;
    const struct
    {
        std::function<void(TItemEntrada &)> tira;
        C campo;
        const char *texto;
    } casos[] = {
        {[](TItemEntrada &i) { i.UNIDADE = QStringLiteral(" "); }, C::Unidade,
         "Preenchimento de unidade de medida obrigatório."},
        {[](TItemEntrada &i) { i.NCM.clear(); }, C::Ncm, "Preenchimento de ncm obrigatório."},
        {[](TItemEntrada &i) { i.CST.clear(); }, C::Cst, "Preenchimento de cst obrigatório."},
        {[](TItemEntrada &i) { i.CFOP.clear(); }, C::Cfop, "Preenchimento de cfop obrigatório."},
        {[](TItemEntrada &i) { i.QUANTIDADE = 0; }, C::Quantidade, "Preenchimento de quantidade obrigatório."},
        {[](TItemEntrada &i) { i.VALOR_UNITARIO = TDecimal(0); }, C::Unitario,
         "Preenchimento de valor unitário obrigatório."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.texto);
        entrada->TbItens = completos;
        c.tira(entrada->TbItens[1]);
        // A later value missing too on the same row is not told: the first gap wins.
        if (c.campo != C::Unitario)
            entrada->TbItens[1].VALOR_UNITARIO = TDecimal(0);
        mensagens.clear();
        EXPECT_FALSE(entrada->Valida_Produto());
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(entrada->LacunaItens.linha, 1);
        EXPECT_EQ(entrada->LacunaItens.campo, c.campo);
    }
}

// The supplier row of a note: a company or a person number, new or registered; the finalisation inserts only a
// new one.
TEST_F(EntradaTest, TheNotesSupplierRowTellsItsKindAndWhetherItIsNew)
{
    const struct
    {
        const char *cnpj, *cpf, *tipo, *pessoa, *insereEdita;
    } casos[] = {
        {"11222333000181", "", "I", "J", "I"},
        {"11222333000181", "", "U", "J", "E"},
        {"", "52998224725", "E", "F", "E"},
        {"", "52998224725", "I", "F", "I"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.cnpj) + c.cpf + c.tipo);
        entrada->Insere_Fornecedor(QStringLiteral("FORNECEDOR"), QStringLiteral("FANTASIA"),
                                   QString::fromLatin1(c.cnpj), QString::fromLatin1(c.cpf), QString(),
                                   QStringLiteral("1133334444"), QStringLiteral("RUA A"), QStringLiteral("10"),
                                   QStringLiteral("CENTRO"), QStringLiteral("01001000"), QStringLiteral("3550308"),
                                   QString::fromLatin1(c.tipo));
        ASSERT_TRUE(entrada->TbFornecedor.has_value());
        EXPECT_EQ(entrada->TbFornecedor->TIPO, QString::fromLatin1(c.pessoa));
        EXPECT_EQ(entrada->TbFornecedor->INSERE_EDITA, QString::fromLatin1(c.insereEdita));
        EXPECT_EQ(entrada->TbFornecedor->ID_CIDADE, 3550308);
    }
    // A city code that is no number stops with the routine's words.
    try
    {
        entrada->Insere_Fornecedor(QStringLiteral("FORNECEDOR"), QString(), QStringLiteral("11222333000181"), QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString(),
                                   QStringLiteral("SP"), QStringLiteral("I"));
        ADD_FAILURE() << "a city code of letters was taken";
    }
    catch (const std::exception &e)
    {
        EXPECT_TRUE(TextoErro(e).contains(QStringLiteral("\"SP\""))) << TextoErro(e).toStdString();
    }
}

// A registered product's group or brand that cannot be written is told in its routine's words and nothing is saved.
TEST_F(EntradaTest, AGroupOrBrandThatCannotBeWrittenIsNamedByItsRoutine)
{
    const int marca = inteiro("INSERT INTO marca (id, mar_descricao) VALUES (990003, 'ACO FORTE') RETURNING id");
    const int produto = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_ativo) VALUES "
                                "('912', 'PARAFUSO PROPRIO', 2, true) RETURNING id");
    parametroEmpresa(145, 1, "True"); // "SEMPRE ATUALIZA DADOS NOS PRODUTOS"
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(TNotaTeste{}))));
    ASSERT_TRUE(entrada->VinculaProduto(0, produto, 1));
    ASSERT_TRUE(entrada->CopiaItensXML());
    entrada->TbItens[0].ID_MARCA = marca;
    sql("CREATE FUNCTION recusa_escrita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'escrita recusada em %', "
        "TG_TABLE_NAME; END $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER recusa_escrita BEFORE UPDATE OF id_marca ON produto FOR EACH STATEMENT EXECUTE PROCEDURE "
        "recusa_escrita()");
    const int documentos = conta(QStringLiteral("SELECT count(*) FROM documento"));
    mensagens.clear();
    EXPECT_FALSE(entrada->Finaliza());
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral(
        "Ocorreu uma falha ao Inserir ou Atualizar Grupo ou Marca de Produto. escrita recusada em produto")))
        << mensagens[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), documentos);
    sql("DROP TRIGGER recusa_escrita ON produto");
    mensagens.clear();
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT id_marca FROM produto WHERE id = %1").arg(produto)), marca);
}
