// The counter-sale window's reads without the window: the product of the entry line by each kind of code, lot and
// place; the customer's credit and open receivables; the customer found by address, name and CNPJ; the lists.
#include "sales/tests/TesteVenda.h"
#include "sales/uDadosVendaRapida.h"

#include <gtest/gtest.h>

namespace DV = DadosVendaRapida;

// Seeds rows through the TTesteVenda fixture, calls the DadosVendaRapida functions directly and
// compares what they return with the seeded values. Lookups by key come back as an optional, empty
// when no row fits, while id lookups by name or CNPJ answer 0 and sums answer a zero Currency.
// Each test writes its own SQL on top of the fixture's customer, seller, companies and lists, so
// the expected values depend on both. The helpers below build a product search, a receivable and a
// payment against it; a payment needs the id that the receivable helper returns.
class DadosVendaRapidaTest : public TTesteVenda
{
public:
    // Sets code, mode and user 1 and leaves the lot and place fields at their defaults, so a test
    // that narrows the search fills them in itself.
    TBuscaProdutoVenda busca(const QString &codigo, TModoBuscaProduto modo)
    {
        TBuscaProdutoVenda b;
        b.codigo = codigo;
        b.modo = modo;
        b.idUsuario = 1;
        return b;
    }
    // The due date is counted from the database's CURRENT_DATE: -1 is yesterday, 0 today, 30 a
    // month ahead. The value travels as text and is cast to numeric, so no binary rounding enters
    // the sums. With excluido the row stays in the table but carries an exclusion time. Returns
    // the new id, which pago needs.
    int receber(int diasAteVencer, const char *valor, bool excluido = false)
    {
        return inteiro(
            QStringLiteral(
                "INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, rec_valor, "
                "rec_emissao, rec_vencimento, rec_exclusao) VALUES (1, :p, 101, :v::numeric, "
                "CURRENT_DATE, CURRENT_DATE + CAST(:d AS integer), CASE WHEN :x THEN now() END) RETURNING id"),
            {P("p", cliente), P("v", QString::fromLatin1(valor)), P("d", diasAteVencer), P("x", excluido)});
    }
    // Writes the cash movement first, because the applied payment refers to its id. The movement
    // carries the capital alone; the discount stands only in the applied row, yet it lowers the
    // open rest too: 100.00 with 40.00 paid and 10.00 discounted leaves 50.00. With excluido the
    // application is marked as undone.
    void pago(int idReceber, const char *capital, const char *desconto, bool excluido = false)
    {
        const int extrato = inteiro(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, "
                                                   "ext_tipo_movimento, ext_emissao, ext_valor) VALUES (1, :c, 1, "
                                                   "'C', CURRENT_DATE, :v::numeric) RETURNING id"),
                                    {P("c", caixa), P("v", QString::fromLatin1(capital))});
        sql(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago, rec_apl_valor_desconto_cap, rec_apl_data_exclusao) VALUES "
                           "(:r, 101, :e, :c::numeric, :d::numeric, CASE WHEN :x THEN now() END)"),
            {P("r", idReceber), P("e", extrato), P("c", QString::fromLatin1(capital)),
             P("d", QString::fromLatin1(desconto)), P("x", excluido)});
    }
};

// The modes widen step by step: Codigo matches the product's own code, CodigoOuEan adds the EAN,
// QualquerCodigo adds the manufacturer's code. The last case, 12345 against product 1234, shows
// that a code merely beginning with the product's code finds nothing.
TEST_F(DadosVendaRapidaTest, TheEntryLineFindsTheProductByTheCodesItsModeAllows)
{
    const TProdutoTeste a = produto(QStringLiteral("1234"), 1, 12.50, 7);
    sql(QStringLiteral("UPDATE produto SET pro_cean = '7891000100103', pro_codigo_fabricante = 'FAB-9' WHERE id = :p"),
        {P("p", a.id)});
    const struct
    {
        const char *codigo;
        TModoBuscaProduto modo;
        bool acha;
    } casos[] = {
        {"1234", TModoBuscaProduto::Codigo, true},
        {"7891000100103", TModoBuscaProduto::Codigo, false},
        {"7891000100103", TModoBuscaProduto::CodigoOuEan, true},
        {"FAB-9", TModoBuscaProduto::CodigoOuEan, false},
        {"FAB-9", TModoBuscaProduto::QualquerCodigo, true},
        {"7891000100103", TModoBuscaProduto::QualquerCodigo, true},
        {"12345", TModoBuscaProduto::QualquerCodigo, false},
    };
    for (const auto &c : casos)
    {
        // Names the code and mode in a failure message, since every case runs through the same
        // assertions.
        SCOPED_TRACE(std::string(c.codigo) + " mode " + std::to_string(int(c.modo)));
        const std::optional<TProdutoEncontrado> p = DV::Produto(busca(QString::fromLatin1(c.codigo), c.modo));
        ASSERT_EQ(p.has_value(), c.acha);
        // A case that expects nothing ends here; reading through the empty optional below would be
        // undefined.
        if (!p)
            continue;
        EXPECT_EQ(p->id, a.id);
        // Whichever code was typed, the result carries the product's own code and not the search
        // text.
        EXPECT_EQ(p->codigo, QStringLiteral("1234"));
    }
    // What the line shows of it: price, lot, place and stock of company 1's place.
    const std::optional<TProdutoEncontrado> p = DV::Produto(busca(QStringLiteral("1234"), TModoBuscaProduto::Codigo));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descricao, QStringLiteral("PRODUTO 1234"));
    EXPECT_EQ(p->preco, Currency::fromText("12.50"));
    // No argument of this test gives 1.50; it comes with the product the fixture creates, so
    // changing the fixture's cost changes this line.
    EXPECT_EQ(p->custoMedio, Currency::fromText("1.50"));
    EXPECT_EQ(p->idLote, a.lote);
    EXPECT_EQ(p->idLocal, 1);
    EXPECT_EQ(p->idEmpresa, 1);
    EXPECT_DOUBLE_EQ(p->estoque, 7);
    EXPECT_TRUE(p->ativo);
}

TEST_F(DadosVendaRapidaTest, TheLotPlaceAndChosenPlaceNarrowTheProductAndAnInactiveOneIsToldApart)
{
    // Product P-A has 4 in its first lot and 6 in a second one, and a price in the main lists of
    // both companies, 10 and 11. With distinct numbers, a wrong lot, place or company shows in the
    // result.
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 4);
    const int segundo = outroLote(a, QStringLiteral("L2"), 6);
    sql("INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal) VALUES (2, 'PRINCIPAL 2', true)");
    // Clears whatever the new list may already hold, so that the insert below leaves P-A with
    // exactly one price there, 11.
    sql("DELETE FROM lista_produto WHERE id_lista IN (SELECT id FROM lista WHERE id_empresa = 2)");
    sql("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT l.id, p.id, 11, "
        "11 FROM lista l, produto p WHERE l.id_empresa = 2 AND p.pro_codigo = 'P-A'");

    TBuscaProdutoVenda b = busca(QStringLiteral("P-A"), TModoBuscaProduto::QualquerCodigo);
    std::optional<TProdutoEncontrado> p = DV::Produto(b);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->idLote, a.lote) << "the lowest lot of the default company's lowest place";
    // 4 of the first lot plus 6 of the second: the stock is not limited to the lot that was
    // picked.
    EXPECT_DOUBLE_EQ(p->estoque, 10) << "without a chosen place the stock of every place";

    b.idLote = segundo;
    p = DV::Produto(b);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->idLote, segundo);

    // The same search is reused, so the lot must be taken back to 0, meaning no lot asked for,
    // before the place is tried alone.
    b.idLote = 0;
    b.idLocal = 2;
    p = DV::Produto(b);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->idEmpresa, 2);
    // Place 2 belongs to company 2, and the price follows the company of the place: 11 instead of
    // company 1's 10.
    EXPECT_EQ(p->preco, Currency(11)) << "company 2's main list";

    // idLocal and idLocalEscolhido are separate inputs. The first is cleared so that the place
    // found below can only come from the chosen one.
    b.idLocal = 0;
    b.idLocalEscolhido = 2;
    p = DV::Produto(b);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->idLocal, 2);
    // Neither lot has stock at place 2, yet the product is still found; having no stock there does
    // not hide it.
    EXPECT_DOUBLE_EQ(p->estoque, 0) << "the stock of the chosen place only";

    sql(QStringLiteral("UPDATE produto SET pro_ativo = false WHERE id = :p"), {P("p", a.id)});
    // An inactive product is returned with ativo false instead of an empty result, which lets the
    // caller tell it from an unknown code.
    p = DV::Produto(busca(QStringLiteral("P-A"), TModoBuscaProduto::QualquerCodigo));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->ativo);
}

// Haver gives the customer's credit balance and Atraso his open receivables, split into overdue
// and still to fall due. Both answer zero for a person without rows.
TEST_F(DadosVendaRapidaTest, CreditIsCreditsLessDebitsAndTheOpenRestSplitsByDueDate)
{
    for (const auto &[tipo, valor, cancelado] :
         {std::tuple{"C", "100.00", false}, std::tuple{"D", "30.00", false}, std::tuple{"C", "50.00", true}})
        sql(QStringLiteral("INSERT INTO pessoa_credito (id_pessoa, id_empresa, pes_cre_tipo, pes_cre_valor, "
                           "pes_cre_cancelado_data) VALUES (:p, 1, :t, :v::numeric, CASE WHEN :c THEN CURRENT_DATE "
                           "END)"),
            {P("p", cliente), P("t", QString::fromLatin1(tipo)), P("v", QString::fromLatin1(valor)),
             P("c", cancelado)});
    // 100.00 credited less 30.00 debited. The cancelled 50.00 is left out; counted, it would make
    // 120.00.
    EXPECT_EQ(DV::Haver(cliente), Currency::fromText("70.00"));
    EXPECT_EQ(DV::Haver(vendedor), Currency());

    const int vencido = receber(-1, "100.00");
    pago(vencido, "40.00", "10.00");      // 50 of it left
    pago(vencido, "30.00", "0.00", true); // a payment undone counts for nothing
    receber(0, "20.00");                  // due today: overdue
    receber(30, "70.00");
    receber(-5, "999.00", true); // the receivable itself excluded
    // Three days late but paid in full, so it adds 0 to the overdue sum.
    const int quitado = receber(-3, "15.00");
    pago(quitado, "15.00", "0.00");
    const TAtrasoCliente a = DV::Atraso(cliente);
    // 50.00 left of the first receivable, 20.00 due today and 0.00 of the settled one. Counting
    // the undone payment would give 40.00, and counting the excluded receivable 1069.00.
    EXPECT_EQ(a.vencido, Currency::fromText("70.00"));
    EXPECT_EQ(a.aVencer, Currency::fromText("70.00"));
    const TAtrasoCliente nada = DV::Atraso(vendedor);
    EXPECT_EQ(nada.vencido, Currency());
    EXPECT_EQ(nada.aVencer, Currency());
}

TEST_F(DadosVendaRapidaTest, TheCustomerIsFoundByAddressNameAndCnpj)
{
    // Both documents are filled in so that the choice between them can be checked, and the trade
    // name prepares the clash of names further down.
    sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725', pes_cnpj = '11222333000181', pes_fantasia = "
                       "'FANTASIA' WHERE id = :p"),
        {P("p", cliente)});
    // The customer of a sale is looked up by address id, not by person id; the person comes back
    // inside the result.
    std::optional<TClienteVenda> c = DV::Cliente(enderecoCliente);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->idPessoa, cliente);
    EXPECT_EQ(c->nome, QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_EQ(c->documento, QStringLiteral("52998224725")) << "the CPF before the CNPJ";
    EXPECT_EQ(DV::PessoaDoEndereco(enderecoCliente), cliente);
    EXPECT_EQ(DV::NomePessoa(cliente), QStringLiteral("CLIENTE DA LOJA"));

    // Another person whose legal name is this customer's trade name wins the name look-up.
    const int outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('FANTASIA', 'J') RETURNING id");
    // The name look-up answers with an address id, so the second person needs an address of his
    // own to be found.
    const int enderecoOutro = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) "
                                                     "VALUES (:p, 2001) RETURNING id"),
                                      {P("p", outro)});
    EXPECT_EQ(DV::EnderecoPorNome(QStringLiteral("FANTASIA")), enderecoOutro);
    EXPECT_EQ(DV::EnderecoPorNome(QStringLiteral("CLIENTE DA LOJA")), enderecoCliente);
    // The whole name must match: the first word of CLIENTE DA LOJA finds nothing, and nothing is
    // 0.
    EXPECT_EQ(DV::EnderecoPorNome(QStringLiteral("CLIENTE")), 0);
    EXPECT_EQ(DV::EnderecoPorCnpj(QStringLiteral("11222333000181")), enderecoCliente);
    // This CNPJ shares its first eight digits, the company's root, with the customer's. Another
    // establishment of the same root must not be taken for him.
    EXPECT_EQ(DV::EnderecoPorCnpj(QStringLiteral("11222333000262")), 0);

    // Neither a blocked person nor an inactive address is a customer of the sale.
    sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_ativo = false WHERE id = :e"), {P("e", enderecoCliente)});
    EXPECT_FALSE(DV::Cliente(enderecoCliente));
    // The address is made active again, so that the refusal below can come only from the block on
    // the person.
    sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_ativo = true WHERE id = :e"), {P("e", enderecoCliente)});
    sql(QStringLiteral("UPDATE pessoa SET pes_bloqueado = true WHERE id = :p"), {P("p", cliente)});
    EXPECT_FALSE(DV::Cliente(enderecoCliente));
}

TEST_F(DadosVendaRapidaTest, TheListsHoldOnlyTheirRows)
{
    // One person for each mix of the two flags. Only those who are both seller and employee belong
    // in the list, so the first two must stay out.
    sql("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES ('SO VENDEDOR', 'F', "
        "true, false), ('SO FUNCIONARIO', 'F', false, true), ('A VENDEDORA', 'F', true, true)");
    QStringList vendedores;
    for (const TOpcaoVenda &v : DV::Vendedores())
        vendedores << v.nome;
    // Sorted by name: A VENDEDORA was inserted last and still comes first.
    EXPECT_EQ(vendedores, (QStringList{QStringLiteral("A VENDEDORA"), QStringLiteral("VENDEDOR")}));

    QVector<int> operacoes;
    for (const TOpcaoVenda &o : DV::Operacoes())
        operacoes << o.id;
    // Compares order as well as content: the romaneio operation stands first in the list, the
    // quote second.
    EXPECT_EQ(operacoes, (QVector<int>{ID_OPERACAO_ROMANEIO, ID_OPERACAO_ORCAMENTO}));

    // The places of the user's active companies only.
    sql("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt, emp_ativa) VALUES (3, 'LOJA TRES LTDA', 'LOJA "
        "TRES', 1, false)");
    sql("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (3, 3, 'FECHADA')");
    // User 1 is linked to the closed company on purpose; only the company's inactive state can
    // then keep FECHADA out of the list.
    sql("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (1, 3, false)");
    // Company 2's own default place comes with the company.
    const QVector<TLocalEmpresaVenda> locais = DV::LocaisDoUsuario(1);
    QStringList nomes;
    for (const TLocalEmpresaVenda &l : locais)
        nomes << l.nome;
    // Each entry reads trade name, then the place in parentheses, with company 1 before company 2.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("LOJA UM(LOCAL PADRAO)"), QStringLiteral("LOJA DOIS(DEPOSITO)"),
                                  QStringLiteral("LOJA DOIS(LOCAL PADRAO)")}));
    // The comparison above does not stop the test when it fails, so the size is checked before
    // entry 1 is read.
    ASSERT_GE(locais.size(), 2);
    EXPECT_EQ(locais[1].idLocal, 2);
    EXPECT_EQ(locais[1].idEmpresa, 2);
    EXPECT_TRUE(DV::LocaisDoUsuario(999).isEmpty());

    // An animal hangs at the end of a chain of group, subgroup and property, so the parents are
    // inserted first. Its name stands in the person's own row, not in the property.
    sql("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (900, 'CAES')");
    sql("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (900, 900, 'PEQUENO')");
    sql("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (900, 900, 'POODLE')");
    // TOBI goes in before REX, so the order expected below shows sorting by name and not by
    // insertion.
    for (const char *nome : {"TOBI", "REX"})
        sql(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES "
                           "(gera_id('seq_pessoa_propriedade_id'), :p, 900, :n)"),
            {P("p", cliente), P("n", QString::fromLatin1(nome))});
    const QVector<TOpcaoVenda> animais = DV::Animais(cliente);
    ASSERT_EQ(animais.size(), 2);
    EXPECT_EQ(animais[0].nome, QStringLiteral("REX"));
    EXPECT_EQ(animais[1].nome, QStringLiteral("TOBI"));
    EXPECT_TRUE(DV::Animais(vendedor).isEmpty());
}

TEST_F(DadosVendaRapidaTest, PricesWeightsAndNamesOfTheSale)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 0);
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 9.5, lis_pro_preco_prazo = 10.75 WHERE id_lista = 1 "
                       "AND id_produto = :p"),
        {P("p", a.id)});
    const auto precos = DV::PrecosNaLista(1, a.id);
    ASSERT_TRUE(precos);
    // The pair holds lis_pro_preco first and lis_pro_preco_prazo second; different values make a
    // swap visible.
    EXPECT_EQ(precos->first, Currency::fromText("9.50"));
    EXPECT_EQ(precos->second, Currency::fromText("10.75"));
    EXPECT_FALSE(DV::PrecosNaLista(999, a.id));

    // Removes any weight row the product may already have, both to test the missing row and to
    // make room for the insert below.
    sql(QStringLiteral("DELETE FROM produto_dado WHERE id_produto = :p"), {P("p", a.id)});
    EXPECT_FALSE(DV::Peso(a.id));
    sql(QStringLiteral("INSERT INTO produto_dado (id_produto, pro_dad_quantidade_caixa, pro_dad_peso_bruto, "
                       "pro_dad_peso_liquido) VALUES (:p, 12, 1.25, NULL)"),
        {P("p", a.id)});
    const auto peso = DV::Peso(a.id);
    ASSERT_TRUE(peso);
    EXPECT_DOUBLE_EQ(peso->porCaixa, 12);
    EXPECT_DOUBLE_EQ(peso->bruto, 1.25);
    // A NULL weight in an existing row reads as 0, whereas a missing row gives an empty result as
    // checked above.
    EXPECT_DOUBLE_EQ(peso->liquido, 0);

    const auto nomes = DV::NomesEmpresa(2);
    ASSERT_TRUE(nomes);
    // The legal name comes first and the trade name second.
    EXPECT_EQ(nomes->first, QStringLiteral("LOJA DOIS LTDA"));
    EXPECT_EQ(nomes->second, QStringLiteral("LOJA DOIS"));
    EXPECT_FALSE(DV::NomesEmpresa(99));
    EXPECT_EQ(DV::DescricaoProduto(a.id), QStringLiteral("PRODUTO P-A"));
    // An unset master flag must count as not being a master user, the same as an unknown user id.
    sql("UPDATE usuario SET usr_master = NULL WHERE id = 1");
    EXPECT_FALSE(DV::UsuarioMaster(1));
    sql("UPDATE usuario SET usr_master = true WHERE id = 1");
    EXPECT_TRUE(DV::UsuarioMaster(1));
    EXPECT_FALSE(DV::UsuarioMaster(999));
}
