// Product data module: the save checks and their order, the CEST and tax classification, an all-or-nothing save,
// the code proposal, the delete, the merge and the recount, on the installed schema.
#include "products/unDmProduto.h"
#include "products/uEfeitosEntrada.h"

#include "products/tests/TesteProdutos.h"

#include <QLabel>
#include "products/uProdutoEstoque.h"

// Checks the product data module on the installed schema: each test writes through produtos, the
// static TdmProduto calls or EfeitosEntrada, then reads the tables back with valor and conta.
// SetUp prepares the products anew for each test. Messages and questions end up in avisos and
// perguntas, and resposta is the answer given to a question. falhaAoGravar makes writes to one
// table fail, so it has to come after the preparation that writes to that table. The goods entry
// tests write on a second connection, whose rows the reading helpers see after its commit.
class DmProdutoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
};

// ---- save ------------------------------------------------------------------------------------------------------

// Starts from a product that breaks every check and mends one fault at a time: each step must meet the next check
// in the save's order, with its message and the field to focus.
// The installation names the product's and the unit's columns as the register's screens call them.
TEST_F(DmProdutoTest, TheInstallationCommentsTheProductAndUnitColumns)
{
    // Each row is a table, a column and the comment expected on it. The texts are compared letter
    // by letter, accents included, so a changed label must be changed here as well.
    const struct
    {
        const char *tabela, *coluna, *comentario;
    } casos[] = {
        {"produto", "pro_codigo", "Código"},
        {"produto", "pro_descricao", "Descrição"},
        {"produto", "pro_cean", "Código de Barras"},
        {"produto", "id_ncm", "Código NCM"},
        {"produto", "id_genero_produto", "Genero Produto"},
        {"produto", "id_tipo_produto", "Tipo Produto"},
        {"produto", "id_unidade_medida", "Unidade"},
        {"produto", "id_marca", "Marca"},
        {"produto", "pro_servico", "Serviço"},
        {"produto", "pro_codigo_fabricante", "Código Fabricante"},
        {"produto", "pro_compatibilidade", "Compatibilidade"},
        {"produto", "pro_custo_medio", "Custo Médio"},
        {"unidade_medida", "id", "Código Unidade"},
        {"unidade_medida", "uni_descricao", "Descrição Unidade"},
        {"unidade_medida", "uni_sigla", "Descrição Sigla"},
        {"produto_tipo_tributo", "pro_tip_tributo",
         "Tipo do Tributo: Tributado, Substituicao Tributaria, Isento, Reduzido"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.coluna);
        // col_description wants the column's number, so the inner query looks it up by name in
        // pg_attribute. COALESCE turns a missing comment into an empty text, which then fails the
        // comparison under the column's name.
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(col_description('%1'::regclass, (SELECT attnum FROM "
                                       "pg_attribute WHERE attrelid = '%1'::regclass AND attname = '%2')), '')")
                            .arg(QLatin1String(c.tabela), QLatin1String(c.coluna))),
                  QString::fromUtf8(c.comentario));
    }
}

TEST_F(DmProdutoTest, SaveMeetsTheFifteenChecksInTheirOrder)
{
    // This product holds the code and description that p repeats; the UPDATE below adds the
    // barcode. Without it the three duplicate checks would have nothing to collide with.
    novoProduto(QStringLiteral("100"), QStringLiteral("EXISTENTE"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_cean = '7891000012345' WHERE pro_codigo = '100'"));
    // Parameter 83 makes the group mandatory, and an empty group table is the first refusal
    // expected. The groups are inserted by the first mend, not here.
    admin->exec(QStringLiteral("DELETE FROM grupo_produto WHERE id > 0"));
    defineParametro(83, QStringLiteral("TRUE"));
    defineParametro(62, QStringLiteral("False"));
    defineParametro(135, QStringLiteral("FALSE"));
    // With 152 off the tax type is not worked out from the NCM, so the idTipoTributo left unset in
    // p reaches its own check. Switched on, the save would fill it in and that step would never be
    // met.
    defineParametro(152, QStringLiteral("FALSE"));
    // Registers the NCM that the last NCM mend uses. 99999998 is left unregistered, so it passes
    // as a number and fails as a record.
    ncm(1012100);

    TProduto p;
    p.codigo = QStringLiteral("100");
    p.descricao = QStringLiteral("EXISTENTE");
    p.cean = QStringLiteral("7891000012345");
    p.genero.clear();
    p.marca = QStringLiteral("B");
    p.ncm = QStringLiteral("N");
    p.dado[QStringLiteral("pro_dad_quantidade_caixa")] = -1;
    p.dado[QStringLiteral("pro_dad_estoque_minimo")] = -1;
    // A periodicity of 30 days with 0 uses breaks the last check of the list; the mend sets 2 uses
    // and leaves the periodicity.
    p.dado[QStringLiteral("pro_dad_periodicidade_dias")] = 30;
    p.dado[QStringLiteral("pro_dad_numero_usos")] = 0;

    // Read once before the table, so the mend can capture the id by value.
    const QString tipo = QString::number(tipoProduto());
    // Some mends bring on a later fault on purpose. Clearing the code settles the duplicate and
    // leaves the code missing, which is reported after the genre checks; the description goes the
    // same way. Genre, type, brand and NCM each pass from a text that is no number to a number
    // without a record. Moving a row therefore also means checking the state the mends before it
    // leave behind.
    const struct
    {
        const char *mensagem, *campo, *titulo;
        std::function<void(TProduto &)> corrige;
    } passos[] = {
        {"Selecionado o parâmetro grupo de produtos obrigatório, favor cadastrar um grupod e produto ou desmarcar "
         "esse parâmetro!",
         "", "",
         [this](TProduto &) {
             // Two groups, not one: a single group would be filled in by the save itself, and the
             // next step expects the refusal for a group not informed.
             admin->execScript(QStringLiteral("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (9101, 'A'), "
                                              "(9201, 'B')"));
         }},
        {"Grupo de produtos não informado, favor informá-lo", "id_grupo_produto", "",
         [](TProduto &x) { x.idGrupo = 9101; }},
        {"Já existe um Produto cadastrado com este código!", "pro_codigo", "", [](TProduto &x) { x.codigo.clear(); }},
        {"Já existe um Produto cadastrado com esta Descrição!", "pro_descricao", "",
         [](TProduto &x) { x.descricao.clear(); }},
        {"Código de Barras já cadastrado!", "pro_cean", "Código de Barras Repetido!",
         [](TProduto &x) { x.cean = QStringLiteral("7891000012352"); }},
        {"É obrigatório informar o Gênero do Produto!", "id_genero_produto", "",
         [](TProduto &x) { x.genero = QStringLiteral("X"); }},
        {"Valor inválido para o campo Gênero!", "id_genero_produto", "Código do Gênero do Produto é inválido!",
         [](TProduto &x) { x.genero = QStringLiteral("999999"); }},
        {"Nenhum registro de Gênero de Produto com o código informado foi encontrado!", "id_genero_produto",
         "Código do Gênero do Produto é inválido!", [](TProduto &x) { x.genero = QStringLiteral("1"); }},
        {"É obrigatório informar o Código do Produto!", "pro_codigo", "",
         [](TProduto &x) { x.codigo = QStringLiteral("200"); }},
        {"É obrigatório informar o Tipo do Produto!", "id_tipo_produto", "",
         [](TProduto &x) { x.tipoProduto = QStringLiteral("A"); }},
        {"Valor inválido para o campo Tipo do Produto", "id_tipo_produto", "Código do Tipo do Produto é inválido!",
         [](TProduto &x) { x.tipoProduto = QStringLiteral("99999"); }},
        {"Nenhum registro de Tipo de Produto com o código informado foi encontrado!", "id_tipo_produto",
         "Código do Tipo do Produto é inválido!", [tipo](TProduto &x) { x.tipoProduto = tipo; }},
        {"Valor inválido para o campo Marca!", "id_marca", "Código da Marca do Produto é inválido!",
         [](TProduto &x) { x.marca = QStringLiteral("99999"); }},
        {"Nenhum registro de Marca de Produto com o código informado foi encontrado!", "id_marca",
         "Código da Marca do Produto é inválido!", [](TProduto &x) { x.marca.clear(); }},
        {"Valor inválido para o campo NCM!", "id_ncm", "Código do NCM é inválido!",
         [](TProduto &x) { x.ncm = QStringLiteral("99999998"); }},
        {"Nenhum registro de NCM com o código informado foi encontrado!", "id_ncm", "Código da NCM é inválido!",
         [](TProduto &x) { x.ncm = QStringLiteral("1012100"); }},
        {"É obrigatório informar a Unidade de Medida do Produto!", "id_unidade_medida", "",
         [](TProduto &x) { x.idUnidade = 1; }},
        {"É obrigatório informar o Tipo de Tributo do Produto!", "id_tipo_tributo", "",
         [](TProduto &x) { x.idTipoTributo = 1; }},
        {"É obrigatório informar a Descrição do Produto!", "pro_descricao", "",
         [](TProduto &x) { x.descricao = QStringLiteral("NOVO"); }},
        {"É proibido definir uma quantidade negativa para a caixa do produto!", "pro_dad_quantidade_caixa", "",
         [](TProduto &x) { x.dado[QStringLiteral("pro_dad_quantidade_caixa")] = 1; }},
        {"É proibido definir o estoque mínimo com uma quantidade negativa!", "pro_dad_estoque_minimo", "",
         [](TProduto &x) { x.dado[QStringLiteral("pro_dad_estoque_minimo")] = 0; }},
        {"Para Produtos com periodicidade é necessário definir a quantidade de usos do produto!", "pro_dad_numero_usos",
         "", [](TProduto &x) { x.dado[QStringLiteral("pro_dad_numero_usos")] = 2; }},
    };
    // Counted after the existing product went in, so every refused save in the loop must leave
    // exactly this number.
    const int antes = conta(QStringLiteral("SELECT count(*) FROM produto"));
    for (const auto &passo : passos)
    {
        SCOPED_TRACE(passo.mensagem);
        const TRecusaProduto r = produtos->GravaProduto(p);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(passo.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(passo.campo));
        EXPECT_EQ(r.titulo, QString::fromUtf8(passo.titulo));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), antes) << "a refused check wrote";
        // The mend comes after the comparisons and changes the same p, so each round carries all
        // the mends before it. This also needs a refused save to leave the typed values in p as
        // they were.
        passo.corrige(p);
    }
    const TRecusaProduto r = produtos->GravaProduto(p);
    ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT id_grupo_produto FROM produto WHERE id = %1").arg(p.id)).toInt(), 9101);
    // The 2 uses set by the last mend are stored in produto_dado, not in produto, so this shows
    // that the extension row was written with the values in p.dado.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT pro_dad_numero_usos FROM produto_dado WHERE id_produto = %1").arg(p.id)).toInt(),
        2);
}

TEST_F(DmProdutoTest, SaveCompletesTheOnlyGroupAndTheUnitOfAService)
{
    defineParametro(83, QStringLiteral("TRUE"));
    // Exactly one group is left above id 0. With parameter 83 on the save takes it by itself; with
    // two it would refuse and ask for the group.
    admin->execScript(QStringLiteral("DELETE FROM grupo_produto WHERE id > 0; INSERT INTO grupo_produto (id, "
                                     "gru_pro_descricao) VALUES (9101, 'UNICO')"));
    TProduto servico = produtoValido(QStringLiteral("300"), QStringLiteral("BANHO"));
    servico.servico = true;
    // A unit of 0 is refused for goods. For a service the save fills in unit 15 instead, as the
    // stored row shows below.
    servico.idUnidade = 0;
    ASSERT_FALSE(produtos->GravaProduto(servico).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT id_grupo_produto FROM produto WHERE id = %1").arg(servico.id)).toInt(),
              9101);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_unidade_medida FROM produto WHERE id = %1").arg(servico.id)).toInt(), 15);
    // A new product has its extension rows and a price in every principal list.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_dado WHERE id_produto = %1").arg(servico.id)), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_custo WHERE id_produto = %1").arg(servico.id)), 1);
    // Comparing the two counts holds for however many principal lists the schema installs: one
    // price row for each of them, none missing and none twice.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista WHERE "
                                   "l.lis_principal AND lp.id_produto = %1")
                        .arg(servico.id)),
              conta(QStringLiteral("SELECT count(*) FROM lista WHERE lis_principal")));
}

TEST_F(DmProdutoTest, DescriptionsAreComparedAsTheyAreWrittenUpperCaseWithoutAccents)
{
    // With parameter 62 off a repeated description is refused; this is the setting the refusals
    // below rely on.
    defineParametro(62, QStringLiteral("FALSE"));
    novoProduto(QStringLiteral("1"), QStringLiteral("CAFE"));
    for (const char *digitada : {"CAFÉ", "café", " Cafe "})
    {
        SCOPED_TRACE(digitada);
        // Code 2 is free and can serve all three rounds because each is refused. The description
        // is thus the one fault, and the three spellings all reduce to CAFE once trimmed, put in
        // upper case and stripped of accents.
        TProduto p = produtoValido(QStringLiteral("2"), QString::fromUtf8(digitada));
        const TRecusaProduto r = produtos->GravaProduto(p);
        EXPECT_EQ(r.mensagem, QStringLiteral("Já existe um Produto cadastrado com esta Descrição!"));
        EXPECT_EQ(r.campo, QStringLiteral("pro_descricao"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = '2'")), 0);
    // The description differs from CAFE by a word, so it is accepted. The row then holds CAFE
    // MOIDO, which shows that the text is stored in the form it is compared in.
    TProduto moido = produtoValido(QStringLiteral("3"), QStringLiteral("café moído"));
    ASSERT_FALSE(produtos->GravaProduto(moido).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(moido.id)),
              QStringLiteral("CAFE MOIDO"));
}

TEST_F(DmProdutoTest, BarcodeMustBeAGtinOnceLongerThanAShopsOwnCode)
{
    // Accepted lengths are 8, 12, 13 and 14 digits with a right check digit. For 789100001234 the
    // digits weighted 1 and 3 from the left sum to 65, so the check digit is 5: the code ending in
    // 45 passes and the one ending in 40 does not. The codes of 9 and 11 digits are refused for
    // their length, while 4 digits count as the shop's own code.
    const struct
    {
        const char *codigo;
        bool aceito, semGtin;
    } casos[] = {
        {"7891000012340", false, false}, // EAN-13 with a wrong check digit
        {"7891000012345", true, false},
        {"96385074", true, false},
        {"012345678905", true, false},
        {"12345678901231", true, false},
        {"123456789", false, false},
        {"78910000123", false, false},
        {"1234", true, true}, // the shop's own code: sent as "SEM GTIN"
    };
    int codigo = 10;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        // Incremented before the refusal branch can skip the rest, so every case has its own code
        // and description and cannot fail as a duplicate of the one before.
        ++codigo;
        TProduto p = produtoValido(QString::number(codigo), QStringLiteral("PRODUTO ") + QString::number(codigo));
        p.cean = QString::fromLatin1(c.codigo);
        // The flag goes in as false, so the true expected for 1234 must be set by the save itself.
        p.dado[QStringLiteral("pro_dad_codigo_barras_sem_gtin")] = false;
        const TRecusaProduto r = produtos->GravaProduto(p);
        EXPECT_EQ(r.recusado(), !c.aceito);
        if (!c.aceito)
        {
            EXPECT_EQ(r.mensagem, QStringLiteral("Código de Barras inválido!"));
            EXPECT_EQ(r.campo, QStringLiteral("pro_cean"));
            continue;
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT pro_dad_codigo_barras_sem_gtin FROM produto_dado WHERE id_produto = %1")
                            .arg(p.id)),
                  c.semGtin ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Asked again at the end over the three refused codes, so a refusal that still wrote its
    // product would show here.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_cean IN ('7891000012340', '123456789', "
                                   "'78910000123')")),
              0);
}

TEST_F(DmProdutoTest, ABatchExpiryThatIsNoDateIsRefused)
{
    // The accepted form is day, month and four-digit year. 31/02/2025 has that form but names no
    // day, whereas 29/02/2028 exists because 2028 is a leap year. An empty expiry is accepted as a
    // batch without one.
    const struct
    {
        const char *validade;
        bool aceita;
    } casos[] = {{"31/02/2025", false}, {"2025-03-01", false}, {"1/3/25", false}, {"29/02/2028", true}, {"", true},
                 {"01/03/2025", true}};
    int codigo = 30;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.validade);
        ++codigo;
        TProduto p = produtoValido(QString::number(codigo), QStringLiteral("LOTE ") + QString::number(codigo));
        p.lotes.append({{QStringLiteral("pro_lot_lote"), QStringLiteral("L1")},
                        {QStringLiteral("pro_lot_validade"), QString::fromLatin1(c.validade)},
                        {QStringLiteral("pro_lot_ativo"), true}});
        const TRecusaProduto r = produtos->GravaProduto(p);
        EXPECT_EQ(r.recusado(), !c.aceita) << r.mensagem.toStdString();
        // A bad expiry refuses the whole product and not just the batch, so the product's code
        // must be absent from the table.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = '%1'").arg(codigo)),
                  c.aceita ? 1 : 0);
    }
}

TEST_F(DmProdutoTest, BatchesAndSupplierLinksAreWrittenWithTheProduct)
{
    // The link below needs a person to point to, so the supplier is inserted first and its id
    // kept.
    const int fornecedor = valor(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_fornecedor) VALUES "
                                                "(gera_id('seq_pessoa_id'), 'FORNECEDOR', true) RETURNING id"))
                               .toInt();
    TProduto p = produtoValido(QStringLiteral("12"), QStringLiteral("COM LOTE"));
    p.lotes.append(
        {{QStringLiteral("pro_lot_lote"), QStringLiteral("L-2024")}, {QStringLiteral("pro_lot_ativo"), true}});
    p.fornecedores.append({{QStringLiteral("id_pessoa"), fornecedor},
                           {QStringLiteral("pro_pes_codigo_fabricante"), QStringLiteral("F-1")}});
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    // The save writes the new batch's id back into the list. That id lets the second save find the
    // stored row, so p must be kept and not built again between the two.
    const int lote = p.lotes[0].value(QStringLiteral("id")).toInt();
    ASSERT_GT(lote, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_lot_lote FROM produto_lote WHERE id = %1 AND id_produto = %2")
                        .arg(lote)
                        .arg(p.id)),
              QStringLiteral("L-2024"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id_produto = %1").arg(p.id)), 2)
        << "the default batch of the creation and the typed one";
    // A second save changes the stored rows instead of adding others.
    p.lotes[0][QStringLiteral("pro_lot_lote")] = QStringLiteral("L-2025");
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_lot_lote FROM produto_lote WHERE id = %1").arg(lote)),
              QStringLiteral("L-2025"));
    // One link after two saves: the second one recognised the supplier's row instead of adding it
    // again.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_pessoa WHERE id_produto = %1 AND id_pessoa = %2")
                        .arg(p.id)
                        .arg(fornecedor)),
              1);
}

TEST_F(DmProdutoTest, CestComesFromTheLongestNcmPrefixAndAStoredOneStays)
{
    ncm(38151210);
    // Three prefixes of 38151210 with 4, 8 and 6 digits. The longest has the middle id, so picking
    // the first or the last row by id would give a wrong answer.
    admin->exec(QStringLiteral("INSERT INTO cest (id, ces_cest, ces_ncm, ces_descricao) VALUES (990001, '9999999', "
                               "'3815', 'PREFIXO CURTO'), (990002, '9999998', '38151210', 'PREFIXO INTEIRO'), "
                               "(990003, '9999997', '381512', 'PREFIXO MEDIO')"));
    TProduto p = produtoValido(QStringLiteral("10"), QStringLiteral("CATALISADOR"));
    p.ncm = QStringLiteral("38151210");
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT c.ces_ncm FROM produto p JOIN cest c ON c.id = p.id_cest WHERE p.id = %1")
                        .arg(p.id)),
              QStringLiteral("38151210"));
    // The chosen CEST is also written back to the object, so what the caller holds agrees with the
    // row after the save.
    EXPECT_EQ(p.idCest, valor(QStringLiteral("SELECT id_cest FROM produto WHERE id = %1").arg(p.id)).toInt());

    TProduto q = produtoValido(QStringLiteral("11"), QStringLiteral("OUTRO CATALISADOR"));
    q.ncm = QStringLiteral("38151210");
    // The short prefix would lose the search, so a save that searched again would replace 990001
    // with 990002 and fail below.
    q.idCest = 990001;
    ASSERT_FALSE(produtos->GravaProduto(q).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT id_cest FROM produto WHERE id = %1").arg(q.id)).toInt(), 990001);
}

TEST_F(DmProdutoTest, TaxTypeFollowsTheNcmTributoPrefixWhenComputed)
{
    defineParametro(152, QStringLiteral("TRUE"));
    ncm(2071400);
    ncm(1012100);
    // Installed prefixes of either NCM are removed first, so that the one inserted row decides.
    // The NCM is matched as eight digits with its leading zero: 2071400 becomes 02071400 and
    // matches 02071, which it would not do as written in the table below.
    admin->execScript(QStringLiteral(
        "DELETE FROM ncm_tributo WHERE '02071400' LIKE ncm_tri_ncm || '%' OR '01012100' LIKE ncm_tri_ncm || '%';"
        "INSERT INTO ncm_tributo (id, id_tipo_tributo, ncm_tri_ncm) VALUES (990001, 2, '02071');"));
    const struct
    {
        const char *caso, *ncm;
        int tributo;
    } casos[] = {
        {"prefix 02071 of 02071400: substitution", "2071400", 2},
        {"no prefix of 01012100: taxed", "1012100", 1},
    };
    int codigo = 20;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TProduto p = produtoValido(QString::number(++codigo), QString::fromLatin1(c.caso).toUpper());
        p.ncm = QString::fromLatin1(c.ncm);
        // A tax type of 0 is refused when the computation is off. With parameter 152 on, the save
        // replaces it with the type of the matching prefix, or with 1 when no prefix matches.
        p.idTipoTributo = 0;
        ASSERT_FALSE(produtos->GravaProduto(p).recusado());
        EXPECT_EQ(valor(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = %1").arg(p.id)).toInt(),
                  c.tributo);
        // The object must show the computed type as well, or the caller would go on with the 0 it
        // sent.
        EXPECT_EQ(p.idTipoTributo, c.tributo);
    }
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DmProdutoTest, AFailedTaxClassificationKeepsTheFormerTaxType)
{
    ncm(2071400);
    // The computation is off during the save, so the product is stored with type 1 although its
    // NCM matches a prefix of type 2. Atualiza_Tributo is then called directly and has something
    // to change.
    defineParametro(152, QStringLiteral("FALSE"));
    admin->exec(
        QStringLiteral("INSERT INTO ncm_tributo (id, id_tipo_tributo, ncm_tri_ncm) VALUES (990001, 2, '02071')"));
    TProduto p = produtoValido(QStringLiteral("30"), QStringLiteral("CARNE"));
    p.ncm = QStringLiteral("2071400");
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    // A working classification would give 2 here.
    falhaAoGravar(QStringLiteral("produto"));
    // The failure is set after the save, which writes to the same table. This call reports the
    // failure by returning false with one message, where the merge and the recount let the
    // exception through.
    EXPECT_FALSE(produtos->Atualiza_Tributo(p.id));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Ocorreu uma falha ao Atualizar Tipo de Tributo no Produto. ")));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = %1").arg(p.id)).toInt(), 1);
}

TEST_F(DmProdutoTest, AFailingDetailWriteKeepsNothingAndTheRecordInEdition)
{
    // The failure is put on a detail table, so the product passes all its checks and the save
    // breaks off while it is writing.
    falhaAoGravar(QStringLiteral("produto_custo"));
    TProduto p = produtoValido(QStringLiteral("40"), QStringLiteral("FALHA"));
    const int antes = conta(QStringLiteral("SELECT count(*) FROM produto"));
    const TRecusaProduto r = produtos->GravaProduto(p);
    EXPECT_TRUE(r.recusado());
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("falha injetada"))) << r.mensagem.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), antes);
    // Looks for extension rows whose product does not exist, which is what a save undone halfway
    // would leave behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_dado WHERE id_produto NOT IN (SELECT id FROM "
                                   "produto)")),
              0);
    EXPECT_EQ(p.id, 0) << "the record must stay a new one, to be saved again";
    EXPECT_EQ(p.codigo, QStringLiteral("40"));
}

TEST_F(DmProdutoTest, MinimumPriceFollowsAChangedCashPrice)
{
    // With parameter 59 on, the minimum price follows the cash price when that changes: none typed
    // with a cash price of 10 gives 10, and a change to 12 gives 12. The last save leaves the cash
    // price at 12, so the typed 11 stays.
    defineParametro(59, QStringLiteral("TRUE"));
    TProduto p = produtoValido(QStringLiteral("50"), QStringLiteral("PRECO"));
    p.preco = 10;
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    EXPECT_EQ(p.precoMinimo, Currency(10));
    p.preco = 12;
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    // A product may have a price in several principal lists; ordering by id and taking one row
    // reads that of the first.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT lp.lis_pro_preco_minimo FROM lista_produto lp JOIN lista l ON l.id "
                                          "= lp.id_lista AND l.lis_principal WHERE lp.id_produto = %1 ORDER BY l.id "
                                          "LIMIT 1")
                               .arg(p.id))
                         .toDouble(),
                     12);
    p.precoMinimo = 11; // an unchanged cash price keeps a minimum price of its own
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    EXPECT_EQ(p.precoMinimo, Currency(11));
}

// The costs keep their four decimals from the editor to the row and back: the register's read gives the stored
// numbers themselves.
TEST_F(DmProdutoTest, CostsTravelExactlyToTheRowAndBack)
{
    TProduto p = produtoValido(QStringLiteral("51"), QStringLiteral("CUSTO"));
    // One large cost with all four decimals and one of the smallest step, 0.0001, so that a lost
    // digit shows at either end.
    p.custoMedio = Currency::fromText("12345678901.2345");
    p.custoFinal = Currency::fromText("0.0001");
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    // The columns are read as text so that the stored digits themselves are compared, with no
    // conversion to a double on the way.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_custo_medio::text || ' ' || pro_custo_final::text FROM produto WHERE "
                                   "id = %1")
                        .arg(p.id)),
              QStringLiteral("12345678901.2345 0.0001"));
    const std::optional<TProduto> lido = produtos->CarregaProduto(p.id);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->custoMedio, Currency::fromText("12345678901.2345"));
    EXPECT_EQ(lido->custoFinal, Currency::fromText("0.0001"));
    EXPECT_EQ(lido->codigo, QStringLiteral("51"));
    // An id that does not exist gives an empty optional, not a blank product, so callers must test
    // it before using it.
    EXPECT_FALSE(produtos->CarregaProduto(p.id + 1000).has_value());
}

// A new product's default unit comes from a typed prefix of its symbol, matched as plain text: the delivered units
// KG(1), UN(2), TON(3), MT(6), M2(7), M3(8), MIL(10), MWH(12).
TEST_F(DmProdutoTest, DefaultUnitIsTheFirstWhoseSymbolBeginsWithThePrefix)
{
    // M is the start of MT, M2, M3, MIL and MWH, and the lowest id wins, giving 6. The typed text
    // is trimmed and its case ignored, so ton with spaces around it finds 3. M_ and % would match
    // as LIKE wildcards and must give 0, and so must an empty prefix, which is the start of every
    // symbol.
    const struct
    {
        const char *prefixo;
        int id;
    } casos[] = {{"un", 2}, {"  ton ", 3}, {"M", 6}, {"M3", 8}, {"M_", 0}, {"%", 0}, {"", 0}, {"XYZ", 0}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.prefixo);
        EXPECT_EQ(produtos->IdPorPrefixo(QStringLiteral("unidade_medida"), QStringLiteral("uni_sigla"),
                                         QString::fromLatin1(c.prefixo)),
                  c.id);
    }
}

// ---- code proposal ---------------------------------------------------------------------------------------------

TEST_F(DmProdutoTest, CodeProposalFollowsParameter58)
{
    // The codes leave a gap at 3 and include AB12, which is no number and must not upset either
    // way of counting.
    for (const char *c : {"1", "2", "5", "7891000012345", "AB12"})
        novoProduto(QString::fromLatin1(c));
    defineParametro(58, QStringLiteral("FALSE"));
    // With parameter 58 off the proposal is one above the highest numeric code: 7891000012345 + 1.
    // The value does not fit in 32 bits, hence the LL.
    EXPECT_EQ(produtos->ProximoCodigoDisponivel(0), 7891000012346LL);
    EXPECT_EQ(produtos->ProximoCodigoDisponivel(1), 7891000012346LL) << "the start value plays no part";
    defineParametro(58, QStringLiteral("TRUE"));
    // With the parameter on, the first free number is proposed: 1 and 2 are taken, so 3.
    EXPECT_EQ(produtos->ProximoCodigoDisponivel(0), 3);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
}

// ---- pick lists ------------------------------------------------------------------------------------------------

// The register's unit lists show every unit by description and its tax-type list every type by id.
TEST_F(DmProdutoTest, PickListsHoldEveryRowInTheirOrder)
{
    // The higher id gets the description that sorts first, so a list ordered by id would fail. The
    // high ids also keep clear of the installed units.
    admin->exec(QStringLiteral("INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (9001, 'ZZZ "
                               "TESTE', 'ZZ'), (9002, 'AAA TESTE', 'AA')"));
    const QVector<TItemLista> unidades = TdmProduto::UnidadesMedida(*admin);
    ASSERT_EQ(unidades.size(), conta(QStringLiteral("SELECT count(*) FROM unidade_medida")));
    EXPECT_EQ(unidades.first().id, 9002) << "AAA comes before every installed unit";
    EXPECT_EQ(unidades.first().descricao, QStringLiteral("AAA TESTE"));
    int zz = -1;
    // The position of ZZZ is searched for and not assumed, because the installed units stand
    // around it.
    for (int i = 0; i < unidades.size(); ++i)
        if (unidades[i].id == 9001)
            zz = i;
    ASSERT_GE(zz, 0);
    EXPECT_EQ(unidades[zz].descricao, QStringLiteral("ZZZ TESTE"));

    const QVector<TItemLista> tipos = TdmProduto::TiposTributo(*admin);
    ASSERT_EQ(tipos.size(), conta(QStringLiteral("SELECT count(*) FROM produto_tipo_tributo")));
    ASSERT_FALSE(tipos.isEmpty()) << "the schema installs the tax types";
    // Strictly rising ids prove the order and also that no type is listed twice.
    for (int i = 1; i < tipos.size(); ++i)
        EXPECT_LT(tipos[i - 1].id, tipos[i].id);
    for (const TItemLista &t : tipos)
        EXPECT_EQ(t.descricao, admin
                                   ->exec(QStringLiteral("SELECT pro_tip_tributo FROM produto_tipo_tributo WHERE id "
                                                         "= :id"),
                                          {{QStringLiteral("id"), t.id}})
                                   .rows.first()
                                   .first()
                                   .toString());
}

// ---- delete ----------------------------------------------------------------------------------------------------

TEST_F(DmProdutoTest, EmployeesAreListedByNameWithoutOtherPeople)
{
    // Inserted in reverse order of name, so a list in order of creation would put ZULMIRA first
    // and fail.
    funcionario(QStringLiteral("ZULMIRA"));
    funcionario(QStringLiteral("ALBERTO"));
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_funcionario) VALUES (gera_id('seq_pessoa_id'), "
                               "'BEATRIZ CLIENTE', false)"));
    QStringList nomes;
    for (const TItemLista &f : produtos->Funcionarios())
    {
        nomes << f.descricao;
        // Every name must belong to the id beside it; a list with the right names on the wrong ids
        // would otherwise pass.
        EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(f.id)), f.descricao);
    }
    EXPECT_FALSE(nomes.contains(QStringLiteral("BEATRIZ CLIENTE")));
    // Just the relative order of the two is compared, since the database may hold other employees
    // before, between or after them.
    const int alberto = nomes.indexOf(QStringLiteral("ALBERTO")), zulmira = nomes.indexOf(QStringLiteral("ZULMIRA"));
    ASSERT_GE(alberto, 0);
    EXPECT_GT(zulmira, alberto) << "by name";
}

TEST_F(DmProdutoTest, PlacesAreThoseOfTheUsersCompaniesOnly)
{
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt) VALUES (2, 'FILIAL', "
                               "'LOJA 2', 1)"));
    // Company 2 needs a place before it is linked to the user. Without one, its absence from the
    // first list would prove nothing.
    const int filial = localPadrao(2);
    ASSERT_GT(filial, 0);
    // Each place becomes company id, company name and place name, so one comparison covers all
    // three along with the order.
    const auto locais = [&](int usuario) {
        QStringList v;
        for (const TLocalProduto &l : produtos->LocaisDoUsuario(usuario))
            v << QStringLiteral("%1/%2/%3").arg(l.idEmpresa).arg(l.empresa, l.local);
        return v;
    };
    const QString padrao =
        QStringLiteral("1/%1/LOCAL PADRAO").arg(valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")));
    EXPECT_EQ(locais(1), QStringList{padrao}) << "the user works in company 1 only";
    // This link is the one change between the two lists: the place of company 2 was already there
    // and appears once the user works in that company.
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa (id, id_usuario, id_empresa) VALUES ((SELECT max(id) + 1 "
                               "FROM usuario_empresa), 1, 2)"));
    EXPECT_EQ(locais(1), (QStringList{padrao, QStringLiteral("2/FILIAL/LOCAL PADRAO")}));
    EXPECT_TRUE(locais(999).isEmpty()) << "no company, no place";
}

TEST_F(DmProdutoTest, AnUnusedProductGoesWithEverythingHangingOnIt)
{
    const int id = novoProduto(QStringLiteral("60"));
    // A new product already has a recount row. The delete must remove it too, so the test first
    // makes sure that it exists.
    ASSERT_GT(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(id)), 0);
    // The wait panel stands over the window while the outcome is told, and goes with it.
    QWidget janela;
    janela.resize(600, 400);
    QStringList paineis;
    // Takes the place of the fixture's message handler and must go on filling avisos, which is
    // compared below. It looks for the wait panel while the message is being told, the one moment
    // when panel and outcome exist together. It refers to locals of this test, so it can be used
    // only while the test runs.
    produtos->Avisa = [&](const QString &texto, const QString &, TMsg) {
        avisos << texto;
        for (QLabel *l : janela.findChildren<QLabel *>(QStringLiteral("pngAguarde")))
            paineis << l->text();
    };
    EXPECT_TRUE(produtos->ExcluiProduto(id, &janela));
    EXPECT_EQ(paineis, QStringList{QStringLiteral("Aguarde! Excluindo registro...")});
    // The panel is a child of the window and must have been removed by the time the call returns,
    // not left for the window's destructor.
    EXPECT_TRUE(janela.findChildren<QLabel *>(QStringLiteral("pngAguarde")).isEmpty());
    EXPECT_EQ(perguntas,
              QStringList{QStringLiteral("Confirma a exclusão deste Registro?\nDeseja realmente excluir este "
                                         "registro?")});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Produto excluido com sucesso.")});
    for (const char *t :
         {"produto", "produto_lote", "produto_recontagem", "lista_produto", "produto_dado", "produto_custo"})
    {
        SCOPED_TRACE(t);
        // The product's own table is searched by id, the tables hanging on it by id_produto.
        const QString coluna =
            QString::fromLatin1(t) == QLatin1String("produto") ? QStringLiteral("id") : QStringLiteral("id_produto");
        EXPECT_EQ(
            conta(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(QString::fromLatin1(t), coluna).arg(id)),
            0);
    }
}

TEST_F(DmProdutoTest, DeleteRefusesAProductWithASaleOrAnAnsweredNo)
{
    const int vendido = novoProduto(QStringLiteral("61"));
    TDocumentoEstoque d;
    d.idLocal = localPadrao();
    d.idPessoaEndereco = funcionario(QStringLiteral("JOAO"));
    // One unit leaves the product's own batch at the default place; this exit on a saved document
    // is what counts as a sale.
    d.linhas.append({vendido, lote(vendido), localPadrao(), QStringLiteral("S"), 1, 0, 0, Currency(), Currency()});
    GravaDocumentoEstoque(d);
    EXPECT_FALSE(produtos->ExcluiProduto(vendido));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Existe vendas para este produto, exclusão não permitida.")});
    // The sale is found before the user is asked, so no question may have been recorded.
    EXPECT_TRUE(perguntas.isEmpty());

    const int outro = novoProduto(QStringLiteral("62"));
    // The second product has no sale, so the answer no is the one thing that stops its delete.
    resposta = false;
    EXPECT_FALSE(produtos->ExcluiProduto(outro));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE id IN (%1, %2)").arg(vendido).arg(outro)), 2);
}

// ---- merge -----------------------------------------------------------------------------------------------------

class ProdutoMergeTest : public DmProdutoTest
{
protected:
    // Leaves known balances for the merge tests. Three sales of 2 take the source to -6, then the
    // recounts take it to 20 and to 15, and the target gets 4. The source is also a component of
    // the recipe, so it is referred to by a second column besides id_produto.
    void SetUp() override
    {
        // The base class goes first because it prepares the database and the products that the
        // lines below rely on.
        DmProdutoTest::SetUp();
        origem = novoProduto(QStringLiteral("70"));
        destino = novoProduto(QStringLiteral("71"));
        receita = novoProduto(QStringLiteral("72"));
        const int endereco = funcionario(QStringLiteral("MARIA"));
        for (int i = 0; i < 3; ++i)
        {
            TDocumentoEstoque d;
            d.idLocal = localPadrao();
            d.idPessoaEndereco = endereco;
            d.linhas.append(
                {origem, lote(origem), localPadrao(), QStringLiteral("S"), 2, 0, 0, Currency(), Currency()});
            GravaDocumentoEstoque(d);
        }
        produtos->GravaRecontagem(rec(origem, localPadrao(), lote(origem), -6, 20));
        // The previous balance passed here is the count of the recount before, so the order of the
        // two calls matters: -6 to 20, then 20 to 15.
        produtos->GravaRecontagem(rec(origem, localPadrao(), lote(origem), 20, 15));
        movimenta(destino, 4);
        GravaComposicao(receita, {{origem, 0.5}});
        // A price of 9 in every list of the target, so that prices taken over from the source
        // could be told apart.
        admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 9 WHERE id_produto = %1").arg(destino));
    }
    int origem = 0, destino = 0, receita = 0;
};

TEST_F(ProdutoMergeTest, MovesEveryRowOntoTheTargetAndDeletesTheSource)
{
    // Added up before the merge, because the source no longer exists afterwards: 15 + 4 = 19.
    const double esperado = saldo(origem) + saldo(destino);
    ASSERT_DOUBLE_EQ(saldo(origem), 15);
    int passos = 0;
    QStringList comandos;
    // The first callback reports progress table by table and the second receives the text of each
    // statement that moved rows. Neither is needed for the merge itself, which the other merge
    // tests call without them.
    produtos->ExportaMovimento(
        origem, destino, [&](const TdmProduto::TTabelaProduto &, int) { ++passos; },
        [&](const QString &sql) { comandos << sql; });
    EXPECT_GT(passos, 0);
    // Each statement that moved rows, with its ids; none for the target's own one-to-one rows.
    for (const QString &esperada :
         {QStringLiteral("update documento_produto set id_produto = %1 where id_produto = %2"),
          QStringLiteral("update produto_composto set id_produto_composicao = %1 where id_produto_composicao = %2")})
        EXPECT_TRUE(comandos.contains(esperada.arg(destino).arg(origem)))
            << esperada.toStdString() << "\n"
            << comandos.join(QLatin1Char('\n')).toStdString();
    // Source and target each have one produto_dado row. Moving the source's would give the target
    // two, so no such statement may appear.
    for (const QString &c : comandos)
        EXPECT_FALSE(c.startsWith(QStringLiteral("update produto_dado "))) << c.toStdString();
    EXPECT_DOUBLE_EQ(saldo(destino), esperado);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_produto = %1").arg(destino)), 3);
    // At least 2, since the two recounts of the source join the row the target has had since its
    // creation.
    EXPECT_GE(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(destino)), 2);
    // The recipe has no movement of the source, just a reference to it as a component. Left as it
    // was, it would point to a deleted product.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT id_produto_composicao FROM produto_composto WHERE id_produto = %1").arg(receita))
            .toInt(),
        destino);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE id = %1").arg(origem)), 0);
    // The target keeps its own one-to-one rows and prices.
    for (const char *t : {"produto_dado", "produto_custo"})
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_produto = %2")
                            .arg(QString::fromLatin1(t))
                            .arg(destino)),
                  1)
            << t;
    // The minimum over all the lists is taken, so a single lower price carried over from the
    // source would show.
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT min(lis_pro_preco) FROM lista_produto WHERE id_produto = %1").arg(destino))
            .toDouble(),
        9);
}

TEST_F(ProdutoMergeTest, AFailureLeavesBothProductsAsTheyWere)
{
    const double antesOrigem = saldo(origem), antesDestino = saldo(destino);
    // Set after SetUp, whose recounts write to this same table. The merge fails when it reaches
    // the recounts.
    falhaAoGravar(QStringLiteral("produto_recontagem"));
    EXPECT_THROW(produtos->ExportaMovimento(origem, destino), EDatabaseError);
    EXPECT_DOUBLE_EQ(saldo(origem), antesOrigem);
    EXPECT_DOUBLE_EQ(saldo(destino), antesDestino);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_produto = %1").arg(origem)), 3);
    // Sales, balances and the component reference are all checked because they are in different
    // tables; all must have gone back together.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT id_produto_composicao FROM produto_composto WHERE id_produto = %1").arg(receita))
            .toInt(),
        origem);
}

TEST_F(ProdutoMergeTest, AScheduleServiceLinkedToBothStaysOnce)
{
    const int servico =
        valor(QStringLiteral(
                  "INSERT INTO servico_agenda (id, ser_age_descricao) VALUES (gera_id('seq_servico_agenda_id'), "
                  "'BANHO') RETURNING id"))
            .toInt();
    // Both products get a link to the same service. Moving the source's link onto the target would
    // repeat a pair that the target already has.
    admin->exec(QStringLiteral("INSERT INTO produto_servico_agenda (id_produto, id_servico_agenda) VALUES (%1, %3), "
                               "(%2, %3)")
                    .arg(origem)
                    .arg(destino)
                    .arg(servico));
    produtos->ExportaMovimento(origem, destino);
    // Counted by service and not by product, so a link left behind on the source would be found as
    // well.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM produto_servico_agenda WHERE id_servico_agenda = %1").arg(servico)),
        1);
}

// ---- recount ---------------------------------------------------------------------------------------------------

TEST_F(DmProdutoTest, RecountRecordsTheCountAndItsDifference)
{
    // The movement is the counted quantity less the balance before, written as a positive quantity
    // with a type. From 12 to 10 is an exit of 2, and from -5 to 10 an entry of 15, not of 10. An
    // equal count is still recorded, as an entry of 0.
    const struct
    {
        const char *caso;
        double saldo, contada;
        const char *tipo;
        double quantidade;
    } casos[] = {
        {"counted below the balance: an exit", 12, 10, "S", 2},
        {"over a negative balance: an entry of the whole difference", -5, 10, "E", 15},
        {"count equal to the balance: an entry of 0", 10, 10, "E", 0},
    };
    int codigo = 80;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        const int id = novoProduto(QString::number(++codigo));
        movimenta(id, c.saldo);
        const double anterior = produtos->SaldoLote(id, localPadrao(), lote(id));
        ASSERT_DOUBLE_EQ(anterior, c.saldo);
        // The time is read from the server before the recount, so the rows are compared with its
        // clock and not with that of this machine.
        const QDateTime servidor = QDateTime::fromString(valor(QStringLiteral("SELECT to_char(LOCALTIMESTAMP, "
                                                                              "'YYYY-MM-DD\"T\"HH24:MI:SS')")),
                                                         Qt::ISODate);
        EXPECT_TRUE(produtos->GravaRecontagem(rec(id, localPadrao(), lote(id), anterior, c.contada)));
        // The creation of a product leaves a recount from 0 to 0, which the condition drops. AND
        // binds tighter than OR, so the product is named in both halves: without it in the second,
        // recounts of other products would come in.
        const TDBResult r = admin->exec(
            QStringLiteral("SELECT r.pro_rec_quantidade_anterior, r.pro_rec_quantidade_recontada, "
                           "m.pro_mov_tipo_movimento, m.pro_mov_quantidade, r.pro_rec_data_hora, m.pro_mov_data_hora "
                           "FROM produto_recontagem r JOIN produto_movimento m ON m.id_produto_recontagem = r.id WHERE "
                           "r.id_produto = %1 AND r.pro_rec_quantidade_recontada <> 0 OR (r.id_produto = %1 AND "
                           "r.pro_rec_quantidade_anterior <> 0)")
                .arg(id));
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), c.saldo);
        EXPECT_DOUBLE_EQ(r.rows[0][1].toDouble(), c.contada);
        EXPECT_EQ(r.rows[0][2].toString(), QString::fromLatin1(c.tipo));
        EXPECT_DOUBLE_EQ(r.rows[0][3].toDouble(), c.quantidade);
        // The recount and its movement must carry one and the same moment, not two readings of the
        // clock.
        EXPECT_EQ(r.rows[0][4].toDateTime(), r.rows[0][5].toDateTime());
        EXPECT_LE(qAbs(r.rows[0][4].toDateTime().secsTo(servidor)), 60) << "the server's time";
        // The balance worked out again from the movements must equal the count; this is what the
        // difference is recorded for.
        EXPECT_DOUBLE_EQ(produtos->SaldoLote(id, localPadrao(), lote(id)), c.contada);
    }
}

TEST_F(DmProdutoTest, QuickRecountRecordsOnlyADifferentCount)
{
    const int id = novoProduto(QStringLiteral("90"));
    movimenta(id, 7);
    const int antes = conta(QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(id));
    // The last argument makes it a quick recount: an equal count returns false and writes no row,
    // where the full recount records an entry of 0.
    EXPECT_FALSE(produtos->GravaRecontagem(rec(id, localPadrao(), lote(id), 7, 7), true));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(id)), antes);
    TRecontagem r = rec(id, localPadrao(), lote(id), 7, 5);
    // A date given by the caller is kept on the movement in place of the server's time. The count
    // of 5 against 7 makes an exit, which the query below looks for.
    r.dataHora = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    EXPECT_TRUE(produtos->GravaRecontagem(r, true));
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(pro_mov_data_hora, 'YYYY-MM-DD HH24:MI') FROM produto_movimento "
                                   "WHERE id_produto = %1 AND id_produto_recontagem IS NOT NULL AND "
                                   "pro_mov_tipo_movimento = 'S'")
                        .arg(id)),
              QStringLiteral("2024-03-01 10:00"));
}

TEST_F(DmProdutoTest, AFailedRecountWritesNeitherRow)
{
    const int id = novoProduto(QStringLiteral("91"));
    const int antes = conta(QStringLiteral("SELECT count(*) FROM produto_recontagem"));
    // The movement refers to its recount, so a failure at the movement would leave a recount
    // without one unless both are undone.
    falhaAoGravar(QStringLiteral("produto_movimento"));
    EXPECT_THROW(produtos->GravaRecontagem(rec(id, localPadrao(), lote(id), 0, 3)), EDatabaseError);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_recontagem")), antes);
}

// The quick recount's row: the count and the changed texts go together, or nothing does and the row keeps its
// texts.
TEST_F(DmProdutoTest, QuickRecountRowSavesCountAndTextsTogether)
{
    const int id = novoProduto(QStringLiteral("92"), QStringLiteral("ROW"));
    movimenta(id, 7);
    // The list is read anew on each call, so it shows what is stored and not what l holds. The
    // time passed is a minute ahead, leaving room for a movement written a moment ago. If the
    // product is missing an empty row comes back, which the check of idProduto after the first
    // call catches.
    const auto linha = [&] {
        for (const TLinhaRecontagem &l :
             produtos->ListaRecontagem(1, localPadrao(), QDateTime::currentDateTime().addSecs(60), false))
            if (l.idProduto == id)
                return l;
        return TLinhaRecontagem{};
    };
    TLinhaRecontagem l = linha();
    ASSERT_EQ(l.idProduto, id);
    EXPECT_DOUBLE_EQ(l.saldo, 7);
    const QString descricaoAntes = l.descricao;
    const auto recontagens = [&] {
        return conta(QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(id));
    };
    const int antes = recontagens();

    // The location is kept in produto_dado, so this failure strikes the texts while the count goes
    // to another table.
    falhaAoGravar(QStringLiteral("produto_dado"));
    EXPECT_THROW(produtos->GravaLinhaRecontagem(l, rec(id, localPadrao(), l.idLote, 7, 4), QStringLiteral("NOVA"),
                                                QStringLiteral("FAB"), QStringLiteral("A1")),
                 EDatabaseError);
    EXPECT_EQ(recontagens(), antes) << "the count went back with the failed location";
    // The row in memory must keep its texts too, or the screen would show a description that was
    // not stored.
    EXPECT_EQ(l.descricao, descricaoAntes);
    EXPECT_EQ(l.localizacao, linha().localizacao);
    EXPECT_EQ(linha().descricao, descricaoAntes);

    // Removes the trigger that made the write fail, so the same save can be tried again.
    admin->exec(QStringLiteral("DROP TRIGGER falha_teste ON produto_dado"));
    // The arguments are those of the failed call. The previous balance of 7 still holds because
    // the failed count was undone.
    produtos->GravaLinhaRecontagem(l, rec(id, localPadrao(), l.idLote, 7, 4), QStringLiteral("NOVA"),
                                   QStringLiteral("FAB"), QStringLiteral("A1"));
    EXPECT_EQ(recontagens(), antes + 1);
    const TLinhaRecontagem gravada = linha();
    EXPECT_EQ(gravada.descricao, QStringLiteral("NOVA"));
    EXPECT_EQ(gravada.fabricante, QStringLiteral("FAB"));
    EXPECT_EQ(gravada.localizacao, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(gravada.saldo, 4);
    // After a successful save the row passed in takes the new texts, with no need to read the list
    // again.
    EXPECT_EQ(l.descricao, QStringLiteral("NOVA"));
    EXPECT_EQ(l.localizacao, QStringLiteral("A1"));
}

// ---- the supplier's NF-e items ---------------------------------------------------------------------------------

namespace
{
// A connection of its own, as the goods entry has: what it writes inside its transaction is seen elsewhere only
// after the commit.
TDBConnection &conexaoDaEntrada()
{
    // The connection belongs to DM and is opened on first use with the settings of the main one.
    // Later calls return it as it is, so each test must finish its own transactions.
    TDBConnection &c = *DM->unConnAux;
    if (!c.connected())
    {
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    return c;
}
} // namespace

// A product registered from an item carries the item's code, description (upper case, no accents), barcode, NCM,
// unit, manufacturer code, group, brand, cost and the genre of the NCM's chapter, with its produto_dado row and the
// trigger's batch and list rows; it belongs to the caller's transaction, gone with its rollback.
TEST_F(DmProdutoTest, AProductOfAnEntryItemCarriesTheItemsFieldsInTheCallersTransaction)
{
    ncm(1012100);
    admin->execScript(QStringLiteral("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (9301, 'FIXADORES'); "
                                     "INSERT INTO marca (id, mar_descricao) VALUES (9302, 'ACME')"));
    // The second case depends on this: if the schema installed genre 55, the product would be
    // stored with it and not with 0.
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM genero_produto WHERE id = 55")), 0);
    TDBConnection &c = conexaoDaEntrada();
    // All the fields are joined into one text so that one comparison covers them. A null would
    // make the whole text null, hence the coalesce around group and brand, the two fields the
    // second case leaves empty.
    const QString linha = QStringLiteral(
        "SELECT p.pro_descricao || '|' || p.pro_cean || '|' || p.id_ncm || '|' || p.id_unidade_medida || '|' || "
        "p.pro_codigo_fabricante || '|' || coalesce(p.id_grupo_produto::text, '-') || '|' || "
        "coalesce(p.id_marca::text, '-') || '|' || p.pro_custo_medio || '|' || p.pro_custo_final || '|' || "
        "p.id_genero_produto || '|' || p.pro_ativo || '|' || p.pro_servico || '|' || (SELECT count(*) FROM "
        "produto_dado d WHERE d.id_produto = p.id) || '|' || (SELECT count(*) > 0 FROM produto_lote l WHERE "
        "l.id_produto = p.id) FROM produto p WHERE p.pro_codigo = '%1'");
    const struct
    {
        const char *codigo;
        int genero, grupo, marca;
        const char *esperado;
    } casos[] = {
        {"5001", 1, 9301, 9302,
         "PARAFUSO ACO INOX|7891000012352|1012100|1|FAB-9|9301|9302|2.5000|2.5000|1|true|false|1|true"},
        // A chapter without a genre gives genre 0; no group or brand leaves them empty.
        {"5002", 55, 0, 0, "PARAFUSO ACO INOX|7891000012352|1012100|1|FAB-9|-|-|2.5000|2.5000|0|true|false|1|true"},
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.codigo);
        // The first round rolls back and the second commits the same code. The second succeeds
        // only because the first left nothing behind, the code included.
        for (const bool confirma : {false, true})
        {
            TDBTransaction tx(c);
            TProdutoDeEntrada p;
            p.codigo = QString::fromLatin1(caso.codigo);
            p.descricao = QStringLiteral("parafuso aço inox");
            p.cean = QStringLiteral("7891000012352");
            p.ncm = 1012100;
            p.idUnidade = 1;
            p.codigoFabricante = QStringLiteral("FAB-9");
            p.idGrupo = caso.grupo;
            p.idMarca = caso.marca;
            p.genero = caso.genero;
            p.custo = Currency::fromText("2.5");
            // Both cases carry the same description and barcode, and the second is accepted with
            // the first already committed. An entry item is thus not refused for repeating them,
            // unlike a barcode repeated in GravaProduto.
            const TRecusaProduto r = TdmProduto::IncluiProdutoDeEntrada(c, p);
            ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
            EXPECT_GT(p.id, 0);
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = '%1'").arg(caso.codigo)),
                      0); // not yet committed
            if (confirma)
                tx.commit();
            else
                tx.rollback();
        }
        // Exactly one row after the two rounds: the committed one.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = '%1'").arg(caso.codigo)), 1);
        EXPECT_EQ(valor(linha.arg(QString::fromLatin1(caso.codigo))), QString::fromLatin1(caso.esperado));
    }
}

// An item the register's rules refuse writes nothing, and says why in Portuguese.
TEST_F(DmProdutoTest, AnEntryItemTheRulesRefuseWritesNothing)
{
    novoProduto(QStringLiteral("6001"));
    TDBConnection &c = conexaoDaEntrada();
    const struct
    {
        const char *caso;
        // Each case spoils one field of an item that is otherwise valid, so the message can come
        // from that field alone. The barcode of the last case ends in 3 where its check digit is
        // 2, and the blank description shows that spaces do not count as text.
        std::function<void(TProdutoDeEntrada &)> estraga;
        const char *mensagem;
    } casos[] = {
        {"sem descrição", [](TProdutoDeEntrada &p) { p.descricao = QStringLiteral("   "); },
         "É obrigatório informar a Descrição do Produto!"},
        {"sem unidade", [](TProdutoDeEntrada &p) { p.idUnidade = 0; },
         "É obrigatório informar a Unidade de Medida do Produto!"},
        {"código já usado", [](TProdutoDeEntrada &p) { p.codigo = QStringLiteral("6001"); },
         "Já existe um Produto cadastrado com este código!"},
        {"GTIN com dígito errado", [](TProdutoDeEntrada &p) { p.cean = QStringLiteral("7891000012353"); },
         "Código de Barras inválido!"},
    };
    const int antes = conta(QStringLiteral("SELECT count(*) FROM produto"));
    // Counted apart from the products, since an extension row could be left over even when the
    // product itself was refused.
    const int dados = conta(QStringLiteral("SELECT count(*) FROM produto_dado"));
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.caso);
        TDBTransaction tx(c);
        TProdutoDeEntrada p;
        p.codigo = QStringLiteral("6002");
        p.descricao = QStringLiteral("ARRUELA");
        p.cean = QStringLiteral("7891000012352");
        p.idUnidade = 1;
        caso.estraga(p);
        const TRecusaProduto r = TdmProduto::IncluiProdutoDeEntrada(c, p);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(p.id, 0);
        // Committed and not rolled back: a row written before the refusal would be kept and would
        // change the counts below.
        tx.commit();
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), antes);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_dado")), dados);
    }
    // A short code that is no GTIN is the shop's own: accepted.
    TDBTransaction tx(c);
    TProdutoDeEntrada p;
    p.codigo = QStringLiteral("6003");
    p.descricao = QStringLiteral("ARRUELA");
    p.cean = QStringLiteral("1234");
    p.idUnidade = 1;
    EXPECT_FALSE(TdmProduto::IncluiProdutoDeEntrada(c, p).recusado());
    tx.commit();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE pro_codigo = '6003'")), QStringLiteral("1234"));
}

// The entry's costs: the percentages row made once, a freight bill's share in place of the item's freight, the
// negative percentages as 0, and both costs; the prices of the company's first list alone, an absent one kept.
TEST_F(DmProdutoTest, AnEntryWritesTheCostsAndTheFirstListsPrices)
{
    const int id = novoProduto(QStringLiteral("7001"));
    // A second list of company 1, which the entry leaves alone.
    admin->exec(QStringLiteral("INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal, lis_ordem) VALUES "
                               "(9701, 1, 'ATACADO', false, 2)"));
    // The second list needs a row for this product, or there would be no price there to keep.
    admin->exec(QStringLiteral("INSERT INTO lista_produto (id_lista, id_produto) VALUES (9701, %1)").arg(id));
    // The same 5 and 6 in every list, so any price the entry touches differs from its neighbours.
    admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 5, lis_pro_preco_prazo = 6 WHERE id_produto "
                               "= %1")
                    .arg(id));
    TDBConnection &c = conexaoDaEntrada();
    TCustoDeEntrada k;
    k.ipi = 5;
    k.icms = -1;
    k.frete = 3;
    k.medio = Currency::fromText("10.1234");
    k.final = Currency::fromText("11.5");
    {
        TDBTransaction tx(c);
        // Called twice in one transaction: the first call has to make the percentages row if there
        // is none, the second has to find it. Hence the count of 1 below.
        TdmProduto::GravaCustoDeEntrada(c, id, k);
        // The share of the freight bill takes the place of the 3 set as the item's own freight, so
        // 2.25 is expected and not 3 or 5.25.
        k.freteRateado = Currency::fromText("2.25");
        TdmProduto::GravaCustoDeEntrada(c, id, k);
        // One price is given and the others are absent. An absent price leaves the stored one, so
        // the 6 set above remains beside the new 12.34.
        TdmProduto::AtualizaPrecosDeEntrada(c, id, 1, {Currency::fromText("12.34"), std::nullopt, std::nullopt, {}});
        tx.commit();
    }
    // Row count, IPI, ICMS and freight. The ICMS of -1 is stored as 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '|' || min(pro_cus_ipi) || '|' || min(pro_cus_icms) || '|' || "
                                   "min(pro_cus_frete) FROM produto_custo WHERE id_produto = %1")
                        .arg(id)),
              QStringLiteral("1|5.00|0.00|2.25"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT pro_custo_medio || '|' || pro_custo_final FROM produto WHERE id = %1").arg(id)),
        QStringLiteral("10.1234|11.5000"));
    // The lowest id among the lists of company 1 with order 1. The list added above has order 2
    // and so stays out of it.
    const QString primeira =
        QStringLiteral("(SELECT min(l.id) FROM lista l WHERE l.id_empresa = 1 AND l.lis_ordem = 1)");
    EXPECT_EQ(valor(QStringLiteral("SELECT lis_pro_preco::numeric(15,2) || '/' || lis_pro_preco_prazo::numeric(15,2) "
                                   "FROM lista_produto WHERE id_produto = %1 AND id_lista = %2")
                        .arg(id)
                        .arg(primeira)),
              QStringLiteral("12.34/6.00"));
    // Every other list of the product keeps its prices.
    ASSERT_GT(conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_produto = %1 AND id_lista <> %2")
                        .arg(id)
                        .arg(primeira)),
              0);
    // Counts the rows that moved away from 5 or 6, and the check before it makes sure that there
    // are such rows to look at.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_produto = %1 AND id_lista <> %2 AND "
                                   "(lis_pro_preco <> 5 OR lis_pro_preco_prazo <> 6)")
                        .arg(id)
                        .arg(primeira)),
              0);
}

// Which sale prices an entry's item brings: a product made by the entry always, another only when the entry
// updates prices and the item counts in its total. The register's data is asked for only when it is written.
TEST_F(DmProdutoTest, AnEntrysItemTakesThePricesOnlyWhereTheyApply)
{
    // The first case takes the price with both other conditions off: being made by the entry is
    // enough. The other three cover an existing product, where the entry must update prices and
    // the item must count in the total; either one missing keeps the price.
    const struct
    {
        const char *nome;
        bool cadastroAuto, atualizaVenda, totaliza, muda;
    } casos[] = {
        {"made by the entry", true, false, false, true},
        {"entry updates prices", false, true, true, true},
        {"item outside the total", false, true, false, false},
        {"entry keeps prices", false, false, true, false},
    };
    int n = 0;
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        const int id = novoProduto(QStringLiteral("71%1").arg(++n));
        admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 5 WHERE id_produto = %1").arg(id));
        TDBConnection &c = conexaoDaEntrada();
        // The callback would supply the data for a product_dado row still to be made. The product
        // already has its row, so the flag must stay false and the count at the end must stay 1.
        bool pediuCadastro = false;
        TEntradaDeProdutos entrada;
        entrada.idEmpresa = 1;
        entrada.atualizaVenda = caso.atualizaVenda;
        entrada.cadastro = [&pediuCadastro](const TItemEntrada &) {
            pediuCadastro = true;
            return TProdutoDeEntrada{};
        };
        TItemEntrada item;
        item.CADASTRO_AUTO = caso.cadastroAuto;
        item.TOTALIZA = caso.totaliza;
        item.VENDA_VISTA = Currency::fromText("9.99");
        {
            TDBTransaction tx(c);
            EfeitosEntrada::Cadastro(c, entrada, item, id);
            tx.commit();
        }
        EXPECT_FALSE(pediuCadastro);
        // The comparison with 0 turns the number of lists at the new price into a yes or no, since
        // the case says just whether the price changes.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_produto = %1 AND lis_pro_preco = "
                                       "9.99")
                            .arg(id)) > 0,
                  caso.muda);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_dado WHERE id_produto = %1").arg(id)), 1);
    }
}

// The entry's cost: nothing without "Atualiza Custo", a refusal with nothing written for an item without quantity,
// and with no stock before the average is the entry's unit cost while a freight bill grows the final cost by its
// share of the entry total.
TEST_F(DmProdutoTest, AnEntrysItemCostFollowsTheAverageAndTheFreightBill)
{
    const int id = novoProduto(QStringLiteral("7201"));
    TDBConnection &c = conexaoDaEntrada();
    TEntradaDeProdutos entrada;
    // The freight bill of 10 over an entry of 100 is a share of 10 percent.
    entrada.idEmpresa = 1;
    entrada.freteValor = Currency(10);
    entrada.totalEntrada = Currency(100);
    TItemEntrada item;
    item.TOTALIZA = true;
    item.QUANTIDADE = 3;
    TCustoDoItem custo;
    custo.unitarioLiquido = TDecimal::fromText("7.123456");
    // Both final costs get the same value, so the result does not depend on which of the two the
    // entry picks.
    custo.finalSemIcms = custo.finalComIcms = Currency(20);
    admin->exec(
        QStringLiteral("UPDATE produto SET pro_custo_medio = 1.5, pro_custo_final = 2.5 WHERE id = %1").arg(id));
    const auto custos = [&] {
        return valor(
            QStringLiteral("SELECT pro_custo_medio || '|' || pro_custo_final FROM produto WHERE id = %1").arg(id));
    };
    TDBTransaction tx(c);
    // Without the cost update the call does nothing and still returns true: leaving the cost alone
    // is no refusal.
    EXPECT_TRUE(EfeitosEntrada::Custo(c, entrada, item, id, custo));
    entrada.atualizaCusto = true;
    item.QUANTIDADE = 0;
    // With the update on, a quantity of 0 leaves nothing to divide by and the item is refused.
    EXPECT_FALSE(EfeitosEntrada::Custo(c, entrada, item, id, custo));
    // Committed before reading, since the costs are read on another connection. The costs set at
    // the start must still be there after both calls.
    tx.commit();
    EXPECT_EQ(custos(), QStringLiteral("1.5000|2.5000"));
    item.QUANTIDADE = 3;
    {
        TDBTransaction tx2(c);
        EXPECT_TRUE(EfeitosEntrada::Custo(c, entrada, item, id, custo));
        tx2.commit();
    }
    // With no stock before, the average is the unit cost of 7.123456 rounded to four decimals,
    // 7.1235. The final cost of 20 grows by 10 percent to 22.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT pro_custo_medio || '|' || pro_custo_final FROM produto WHERE id = %1").arg(id)),
        QStringLiteral("7.1235|22.0000"));
    // The freight is stored as a percentage of the entry total, 10 / 100 = 10.00, not as the
    // amount of the bill. Joining an empty text to the number gives it back as text with its two
    // decimals.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cus_frete || '' FROM produto_custo WHERE id_produto = %1").arg(id)),
              QStringLiteral("10.00"));
}
