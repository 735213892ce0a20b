// Data repairs: the routines on the installed schema, and their window's frame (question, failure, support mode).
#include "admin/uAdministracao.h"
#include "admin/uRotinasProgramador.h"
#include "admin/unRotinasProgramador.h"
#include "core/uJanelas.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
using namespace RotinasProgramador;

// Shared ground for the tests below. The fixtures and the checks go through admin, while the
// routines receive the connection from aux(). Ids are chosen by hand in high ranges, so each test
// can name its rows without reading back what a sequence handed out.
class RotinasProgramadorTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // The window's factory returns null while this flag is false, as the last test shows. It
        // is raised here so that the other tests run in support mode.
        SuporteKivo = true;
    }
    void TearDown() override
    {
        // The flag is global, so it is lowered before the base class cleans up; otherwise support
        // mode would leak into whatever test runs next in the same process.
        SuporteKivo = false;
        TTesteComDM::TearDown();
    }

    // A product with the lot its trigger made.
    void produto(int id, const QString &cean = QString(), const QVariant &ncm = QVariant())
    {
        // The id also serves as code and as part of the description, hence the explicit casts: one
        // parameter is used both as integer and as text. A null QString stores NULL as the
        // barcode, while QString("") is not null and stores an empty text, a difference the
        // barcode test relies on.
        admin->exec(QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, pro_cean, id_unidade_medida, "
                                   "id_ncm) VALUES (CAST(:id AS integer), CAST(:id AS text), 'PRODUTO ' || CAST(:id AS "
                                   "text), :cean, 1, CAST(:ncm AS integer))"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("cean"), cean.isNull() ? QVariant() : QVariant(cean)},
                     {QStringLiteral("ncm"), ncm}});
    }
    int lote(int produto)
    {
        // The lowest id is the lot the trigger made, as long as a test gives its extra lots higher
        // ids such as 990001. After a lot reset the product has a single lot and this returns it.
        return conta(QStringLiteral("SELECT min(id) FROM produto_lote WHERE id_produto = %1").arg(produto));
    }
    void movimento(int id, int produto, int lote, const QString &tipo, const QString &quantidade,
                   const QString &quando = QStringLiteral("2026-01-10 09:00:00"), int local = 1,
                   const QVariant &recontagem = QVariant())
    {
        // The quantity travels as text and is cast to numeric by the server, so no binary rounding
        // enters the fixture. The movement class is fixed at 'E'; a test that needs a fiscal row
        // ('F') or a link to a document item sets it with an UPDATE afterwards.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "id_produto_recontagem, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_data_hora, pro_mov_movimentacao) VALUES (:id, :p, :l, :local, :rec, "
                                   ":tipo, CAST(:q AS numeric), CAST(:quando AS timestamp), 'E')"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("p"), produto},
                     {QStringLiteral("l"), lote},
                     {QStringLiteral("local"), local},
                     {QStringLiteral("rec"), recontagem},
                     {QStringLiteral("tipo"), tipo},
                     {QStringLiteral("q"), quantidade},
                     {QStringLiteral("quando"), quando}});
    }
    // The rows of a table as one text, to see that a failed run left it as it was.
    QString retrato(const QString &tabela)
    {
        // Each row is cast whole to text, so a change in any column alters the digest. Ordering by
        // id keeps the result independent of the physical row order, which an UPDATE can change.
        // string_agg gives NULL for an empty table, and COALESCE turns that into an empty text.
        return valor(
            QStringLiteral("SELECT COALESCE(md5(string_agg(t::text, '|' ORDER BY t.id)), '') FROM %1 t").arg(tabela));
    }
    // The write of the row `id` of `tabela` fails, as a constraint of the server would refuse it.
    void falhaNaEscrita(const QString &tabela, int id, const QString &condicao = QStringLiteral("true"))
    {
        // Dropping the function with CASCADE also removes the trigger of an earlier call, so one
        // table at a time is guarded. The extra condition looks at NEW and therefore applies to
        // inserts and updates, not to deletes. A BEFORE trigger has to return a row for the write
        // to go on: OLD for a delete, NEW otherwise.
        admin->execScript(QStringLiteral("DROP FUNCTION IF EXISTS falha_teste() CASCADE; CREATE FUNCTION "
                                         "falha_teste() RETURNS trigger AS $$ BEGIN IF (TG_OP = "
                                         "'DELETE' AND OLD.id = %2) OR (TG_OP <> 'DELETE' AND NEW.id = %2 AND %3) THEN "
                                         "RAISE EXCEPTION 'escrita recusada pelo teste'; END IF; RETURN CASE WHEN "
                                         "TG_OP = 'DELETE' THEN OLD ELSE NEW END; END $$ LANGUAGE plpgsql; CREATE "
                                         "TRIGGER falha_teste BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW "
                                         "EXECUTE PROCEDURE falha_teste();")
                              .arg(tabela)
                              .arg(id)
                              .arg(condicao));
    }
    TDBConnection &aux() { return ConexaoRotinas(); }
};

TEST_F(RotinasProgramadorTest, BarcodeCheckDigitsAreMendedAndOtherCodesLeftAlone)
{
    // GS1 check digits worked by hand: 7,8,9,1,0,0,0,0,1,2,3,4 weighted 1,3,... from the left sum to 65 -> 5;
    // 1,2,3,4,5,6,7 weighted 3,1,... from the left sum to 60 -> 0.
    struct Caso
    {
        int id;
        // The stored barcode before the repairs, and the one expected after both of them have run.
        QString antes, depois;
    } casos[] = {
        {101, QStringLiteral("7891000012340"), QStringLiteral("7891000012345")}, // wrong 13th digit
        {102, QStringLiteral("7891000012345"), QStringLiteral("7891000012345")}, // right already
        {103, QStringLiteral("1234567"), QStringLiteral("12345670")},            // EAN-8 gains its digit
        {104, QString(""), QString("")},                                         // empty: never touched
        {105, QStringLiteral("789100001234"), QStringLiteral("789100001234")},   // 12 characters: neither routine
        {106, QStringLiteral("78910000123A0"), QStringLiteral("78910000123A0")}, // not digits: no check digit
        {107, QStringLiteral("SEM GTIN"), QStringLiteral("SEM GTIN")},
    };
    // The rows are all inserted before either routine runs, so each routine meets right, wrong,
    // short and non-numeric codes side by side in one table.
    for (const Caso &c : casos)
        produto(c.id, c.antes);
    // Both routines pass over the same rows, so the cases also show that they keep out of each
    // other's way: 101 has thirteen digits when the second routine runs and must stay mended, and
    // 103 has seven digits when the first one runs and must still be waiting for the second.
    CorrigeDigitoEAN13(aux());
    CorrigeDigitoEAN8(aux());
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.antes.toStdString());
        EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE id = %1").arg(c.id)), c.depois);
    }
}

// NCM 2071400 is stored as a number and has lost its leading zero. Padded to eight digits it is
// 02071400, which starts with the prefix 02071, so product 201 gets type 2. Compared unpadded it
// would not match. 84713012 matches no prefix and gets type 1.
TEST_F(RotinasProgramadorTest, TaxTypeComparesTheEightDigitNcmWithThePrefixes)
{
    // The two new codes borrow group and subgroup from row 22011000 of the installed schema. If
    // that row were absent the SELECT would yield nothing, no NCM would be inserted, and the
    // products below would have no code to refer to.
    admin->exec(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo) SELECT x, id_ncm_grupo, "
                               "id_ncm_subgrupo FROM ncm, unnest(ARRAY[2071400, 84713012]) x WHERE id = 22011000"));
    // The prefix records type 4: the routine writes 2 whatever the row says.
    admin->exec(QStringLiteral("INSERT INTO ncm_tributo (id, id_tipo_tributo, ncm_tri_ncm) VALUES (9001, 4, '02071')"));
    produto(201, QString(), 2071400);
    produto(202, QString(), 84713012);
    produto(203); // no NCM: not read
    // The starting value 3 differs from both results the routine can give here, 1 and 2. A row
    // still at 3 was therefore not written, which is what product 203 must show.
    admin->exec(QStringLiteral("UPDATE produto SET id_tipo_tributo = 3 WHERE id IN (201, 202, 203)"));
    AtualizaTributoProdutos(aux());
    EXPECT_EQ(conta(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = 201")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = 202")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = 203")), 3);
}

TEST_F(RotinasProgramadorTest, LotResetLeavesOneLotPerProductUsedByAllItsRows)
{
    produto(301);
    produto(302);
    // With the lots the trigger made, there are now four lots for two products. The reset has to
    // bring them down to one each.
    admin->exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote) VALUES (990001, 301, 'A'), "
                               "(990002, 302, 'B')"));
    movimento(880001, 301, 990001, QStringLiteral("E"), QStringLiteral("4"));
    movimento(880002, 301, lote(301), QStringLiteral("E"), QStringLiteral("1"));
    // A row of one product on another's lot.
    movimento(880003, 302, 990001, QStringLiteral("S"), QStringLiteral("2"));
    // The routine has to drop the old lots, number new ones and point the movements at them.
    // Movement 880003 is the hard case: it belongs to product 302 but sits on a lot of 301, so it
    // must follow its own product to the new lot and not the lot it came from.
    VoltaLotePadrao(aux());
    // This counts the whole table, so the expected 2 holds because the two products made above are
    // the ones that own lots in this database.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote")), 2);
    // The restarted sequence followed by the database number (7), in product order.
    EXPECT_EQ(lote(301), 107);
    // Sequence value 1 with 7 written in two digits gives 107 for the first product, and value 2
    // gives 207 for the second.
    EXPECT_EQ(lote(302), 207);
    for (const char *t : {"produto_movimento", "produto_recontagem", "documento_produto"})
    {
        SCOPED_TRACE(t);
        // Counts the rows whose lot is not their own product's lot. IS DISTINCT FROM matters here:
        // a row left with a null lot would drop out of a plain <> comparison, whereas this form
        // counts it as an error.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1 x WHERE x.id_produto_lote IS DISTINCT FROM (SELECT "
                                       "l.id FROM produto_lote l WHERE l.id_produto = x.id_produto)")
                            .arg(QLatin1String(t))),
                  0);
        // The lot column must refuse nulls once the reset has ended, so a NOT NULL lifted along
        // the way and not put back would show here.
        EXPECT_EQ(valor(QStringLiteral("SELECT is_nullable FROM information_schema.columns WHERE table_name = '%1' "
                                       "AND column_name = 'id_produto_lote'")
                            .arg(QLatin1String(t))),
                  QStringLiteral("NO"));
    }
    // The mismatch count above would also be zero if the movements had been deleted. This check
    // proves that both movements of product 301 survived the reset.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = 301")), 2);
}

// A refused lot check names itself and leaves every lot as it was.
TEST_F(RotinasProgramadorTest, AFailedLotCheckSaysSoAndUndoesTheReset)
{
    produto(301);
    admin->exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote) VALUES (990001, 301, 'A')"));
    movimento(880001, 301, 990001, QStringLiteral("E"), QStringLiteral("4"));
    // The trigger lets an update through when it leaves the lot null and raises when it leaves a
    // lot in place. Clearing the lots therefore works and the failure strikes when a lot is
    // assigned, in the middle of the reset.
    admin->exec(QStringLiteral("CREATE FUNCTION fn_teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF "
                               "NEW.id_produto_lote IS NOT NULL THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; "
                               "END$$"));
    admin->exec(QStringLiteral("CREATE TRIGGER tr_teste_recusa BEFORE UPDATE ON produto_movimento FOR EACH ROW EXECUTE "
                               "FUNCTION fn_teste_recusa()"));
    try
    {
        VoltaLotePadrao(aux());
        // Reached when no exception came. ADD_FAILURE marks the test as failed without ending it,
        // so the cleanup below still runs.
        ADD_FAILURE() << "the reset went through";
    }
    catch (const std::exception &e)
    {
        // The text is compared by its beginning alone, which leaves room for the error's own
        // details after the fixed sentence.
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith(QStringLiteral("Ocorreu uma falha ao checar lote do produto. ")))
            << e.what();
    }
    // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger still
    // depends on unless CASCADE is given.
    admin->exec(QStringLiteral("DROP TRIGGER tr_teste_recusa ON produto_movimento"));
    admin->exec(QStringLiteral("DROP FUNCTION fn_teste_recusa()"));
    // The lot and the movement are checked together: the lot must still exist and the movement
    // must still point to it. A rollback that restored just one of the two would be caught.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id = 990001")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto_lote = 990001")), 1);
}

// A negative entry is turned round: E with -3 becomes S with 3 and is marked as cancelled. The
// positive entry 880102 is the control and must keep its type and stay uncancelled.
TEST_F(RotinasProgramadorTest, NegativeMovementBecomesACancelledExit)
{
    produto(401);
    movimento(880101, 401, lote(401), QStringLiteral("E"), QStringLiteral("-3"));
    movimento(880102, 401, lote(401), QStringLiteral("E"), QStringLiteral("5"));
    RetiraNegativos(aux());
    // The quantity is read as text so that it is compared exactly, scale included: 3 comes back as
    // 3.0000. The order by id fixes which row is 0 and which is 1 in the checks below.
    const TDBResult r = admin->exec(QStringLiteral("SELECT pro_mov_tipo_movimento, pro_mov_quantidade::text, "
                                                   "pro_mov_cancelado FROM produto_movimento WHERE id IN (880101, "
                                                   "880102) ORDER BY id"));
    // ASSERT and not EXPECT, because the lines below index both rows and must not run on a shorter
    // result.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("3.0000"));
    EXPECT_TRUE(r.rows[0][2].toBool());
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("E"));
    EXPECT_FALSE(r.rows[1][2].toBool());
}

// The fixture separates the possible mistakes by their numbers. The right stock before the count
// is 10 - 2 = 8. Including the movement at the recount's own instant would give 13, and including
// the other place would give 15, so a wrong boundary or a missing place filter cannot pass as 8.
TEST_F(RotinasProgramadorTest, RecountCorrectionCountsUpToTheSecondBeforeAtItsOwnPlace)
{
    // The new place belongs to company 1, the same as place 1. The two differ by place and not by
    // company, so filtering by company alone would not keep them apart.
    admin->exec(QStringLiteral("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (9002, 1, "
                               "'DEPOSITO')"));
    produto(501);
    const int l = lote(501);
    // At the recount's place 9002: +10 at 09:00, -2 at 09:59:59 count; +5 at 10:00:00 is the recount's instant.
    movimento(880201, 501, l, QStringLiteral("E"), QStringLiteral("10"), QStringLiteral("2026-01-10 09:00:00"), 9002);
    movimento(880202, 501, l, QStringLiteral("S"), QStringLiteral("2"), QStringLiteral("2026-01-10 09:59:59"), 9002);
    movimento(880203, 501, l, QStringLiteral("E"), QStringLiteral("5"), QStringLiteral("2026-01-10 10:00:00"), 9002);
    // Elsewhere: place 1 of company 1 does not count for a recount made at 9002.
    movimento(880204, 501, l, QStringLiteral("E"), QStringLiteral("7"), QStringLiteral("2026-01-10 09:30:00"), 1);
    // The previous quantity is stored as 99, which no sum of the movements gives, so the 8 read
    // back later must have been computed by the routine.
    admin->exec(QStringLiteral("INSERT INTO produto_recontagem (id, id_produto, id_local_produto, id_produto_lote, "
                               "pro_mov_movimentacao, pro_rec_quantidade_anterior, pro_rec_quantidade_recontada, "
                               "pro_rec_data_hora) VALUES (770001, 501, 9002, :l, 'E', 99, 6, '2026-01-10 10:00:00')"),
                {{QStringLiteral("l"), l}});
    // The movement the recount produced, tied to it by the last argument. It starts as an entry of
    // 0, so both its type and its quantity have to be rewritten for the checks to hold.
    movimento(880205, 501, l, QStringLiteral("E"), QStringLiteral("0"), QStringLiteral("2026-01-10 10:00:00"), 9002,
              770001);
    CorrigeRecontagem(aux());
    // 10 - 2 = 8 before the count; counted 6: an exit of 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_rec_quantidade_anterior::text FROM produto_recontagem WHERE id = "
                                   "770001")),
              QStringLiteral("8.0000"));
    const TDBResult m = admin->exec(QStringLiteral(
        "SELECT pro_mov_tipo_movimento, pro_mov_quantidade::text FROM produto_movimento WHERE id = 880205"));
    EXPECT_EQ(m.rows[0][0].toString(), QStringLiteral("S"));
    EXPECT_EQ(m.rows[0][1].toString(), QStringLiteral("2.0000"));
}

// Slots 601, 603 and 604 share the 08:00 start and are numbered 1, 2, 3; 602 is alone at 09:00 and
// starts again at 1. The rows are inserted with 603 first, so numbering by insertion order would
// give a different result. The initial 9 reveals any slot left unnumbered.
TEST_F(RotinasProgramadorTest, ScheduleSlotsOfOneStartAreNumberedInIdOrder)
{
    admin->exec(QStringLiteral("INSERT INTO agenda (id, age_start_age, age_sequencia) VALUES (603, '2026-02-01 "
                               "08:00', 9), (601, '2026-02-01 08:00', 9), (602, '2026-02-01 09:00', 9), (604, "
                               "'2026-02-01 08:00', 9)"));
    AtualizaSequenciaAgenda(aux());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || ':' || age_sequencia, ' ' ORDER BY id) FROM agenda WHERE "
                                   "id BETWEEN 601 AND 604")),
              QStringLiteral("601:1 602:1 603:2 604:3"));
}

TEST_F(RotinasProgramadorTest, ImportedDescriptionsAreSplitIntoTheirColumns)
{
    // Three starting states for the barcode: the placeholder SEM GTIN, which counts as no barcode
    // and gets replaced; a real code, which is kept; and NULL.
    produto(701, QStringLiteral("SEM GTIN"));
    produto(702, QStringLiteral("7891000012345"));
    produto(703);
    // The CASE for the maker's code has no ELSE, so products 701 and 703 are set to NULL there,
    // and 702 alone starts with a code that must survive.
    admin->exec(QStringLiteral(
        "UPDATE produto SET pro_descricao = CASE id WHEN 701 THEN 'RACAO CAES 10KG CODIGO DE BARRA: 7896181212345 "
        "CODIGO PRODUTO: RC10' WHEN 702 THEN 'SAL MINERAL CODIGO DE BARRA: 7890000000000 CODIGO PRODUTO: SM1' ELSE "
        "'ADUBO CODIGO PRODUTO: AD5 CODIGO DE BARRA: 123' END, pro_codigo_fabricante = CASE id WHEN 702 THEN 'FAB' "
        "END WHERE id IN (701, 702, 703)"));
    // The description is cut at the barcode label. What stands between that label and the product
    // code label is the barcode, and what follows the second label is the maker's code, so 701
    // yields 7896181212345 and RC10.
    CorrigeDescricaoImportada(aux());
    const TDBResult r = admin->exec(QStringLiteral("SELECT pro_descricao, pro_cean, pro_codigo_fabricante FROM produto "
                                                   "WHERE id IN (701, 702, 703) ORDER BY id"));
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("RACAO CAES 10KG"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("7896181212345"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("RC10"));
    // A filled barcode and maker's code are kept.
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("SAL MINERAL"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("7891000012345"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("FAB"));
    // The code's label first: the barcode between them is empty.
    EXPECT_EQ(r.rows[2][0].toString(), QStringLiteral("ADUBO CODIGO PRODUTO: AD5"));
    // A null QString equals an empty one, so this holds whether the column contains NULL or an
    // empty text. The 123 that follows the barcode label must not be taken as the barcode.
    EXPECT_EQ(r.rows[2][1].toString(), QString());
}

TEST_F(RotinasProgramadorTest, DuplicateLotsOfAProductMergeIntoTheSecond)
{
    produto(801); // its first lot is the trigger's, with nothing set
    const int primeiro = lote(801);
    // Lots 990101 and 990102 differ in the CFOP alone, NULL against 0. 990103 has another lot code
    // and its own CFOP, so it must stay outside the group.
    admin->exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote, pro_lot_cfop) VALUES (990101, "
                               "801, 'L1', NULL), (990102, 801, 'L1', 0), (990103, 801, 'L2', 5102)"));
    movimento(880301, 801, 990102, QStringLiteral("E"), QStringLiteral("1"));
    movimento(880302, 801, 990103, QStringLiteral("E"), QStringLiteral("1"));
    ConfereDuplicidadeLote(aux());
    // 990101 and 990102 are identical (a null CFOP counts as 0): the first of them other than the product's first
    // lot keeps the group.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id::text, ' ' ORDER BY id) FROM produto_lote WHERE id_produto "
                                   "= 801")),
              QStringLiteral("%1 990101 990103").arg(primeiro));
    // The movement was on 990102, the lot that disappears, and must have been moved to the one
    // that stays. Movement 880302 checks the opposite: a lot without a twin keeps its rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT id_produto_lote FROM produto_movimento WHERE id = 880301")), 990101);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_produto_lote FROM produto_movimento WHERE id = 880302")), 990103);
}

// The ids run in parallel: document 1301 has item 1311 and is linked to NF-e 1401, whose detail is
// 1411 and whose product line is 1421. The other two sets follow with 2 and 3 as the last digit.
// The expected rows can be traced back by that digit.
TEST_F(RotinasProgramadorTest, FiscalExitMovementsAreMadeForNfeItemsWithoutOne)
{
    produto(1201);
    // Sale documents of operation 8 (a fiscal exit) with their NF-e: 1401 authorised, 1402 cancelled, 1403
    // authorised with its item already posted.
    admin->execScript(QStringLiteral(
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (1301, 1, 8, 1, "
        "1), (1302, 1, 8, 1, 2), (1303, 1, 8, 1, 3);"
        "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade) SELECT "
        "1310 + g, 1300 + g, 1201, (SELECT min(id) FROM produto_lote WHERE id_produto = 1201), 1 FROM "
        "generate_series(1, 3) g;"
        "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai) VALUES (1401, '4.00', "
        "'K1401', 1, 8, 1, 'S'), (1402, '4.00', 'K1402', 2, 8, 1, 'S'), (1403, '4.00', 'K1403', 1, 8, 1, 'S');"
        "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg) SELECT g, g, "
        "35, 1, 'VENDA', 0, '55', 1, g, DATE '2026-04-01', 1, 3550308 FROM generate_series(1401, 1403) g;"
        "INSERT INTO nfe_autorizacao (id, id_nfe, nfe_aut_proc_dhrecbto) SELECT g, g, TIMESTAMP '2026-04-01 10:00' + "
        "(g - 1401) * interval '1 day' FROM generate_series(1401, 1403) g;"
        "INSERT INTO nfe_cancelamento (id, id_nfe, nfe_can_tpamb, nfe_can_chnfe, nfe_can_xjust, "
        "nfe_can_proc_dhrecbto) VALUES (1402, 1402, 2, 'K1402', 'ERRO DE DIGITACAO', '2026-04-03 11:00');"
        "INSERT INTO nfe_det (id, id_nfe) SELECT g + 10, g FROM generate_series(1401, 1403) g;"
        "INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto, qcom) VALUES (1421, 1411, 1201, 2.3456), (1422, "
        "1412, 1201, 1), (1423, 1413, 1201, 1);"
        "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) SELECT g, g - 100, g FROM generate_series(1401, "
        "1403) g;"));
    // The movement that item 1423 already has. The helper writes class 'E' and no links, so the
    // update below makes it fiscal and ties it to the NF-e item, which is how the routine can tell
    // that there is nothing left to post.
    movimento(881101, 1201, lote(1201), QStringLiteral("S"), QStringLiteral("1"));
    admin->exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_movimentacao = 'F', id_nfe_det_prod = 1423, "
                               "id_documento_produto = 1313 WHERE id = 881101"));
    InsereSaidaFiscal(aux());
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT id_nfe_det_prod, pro_mov_tipo_movimento, pro_mov_cancelado, pro_mov_quantidade::text, "
        "to_char(pro_mov_data_hora, 'YYYY-MM-DD HH24:MI'), id_documento_produto, id_local_produto, "
        "id_produto_lote = (SELECT min(id) FROM produto_lote WHERE id_produto = 1201), pro_mov_movimentacao FROM "
        "produto_movimento WHERE id_nfe_det_prod IN (1421, 1422, 1423) ORDER BY id_nfe_det_prod"));
    // One row for each of the three items. A second posting of 1423, or a missing one for 1421 or
    // 1422, changes this count and stops the test before the rows are indexed.
    ASSERT_EQ(r.rows.size(), 3);
    // Authorised: an exit at the authorisation, qcom rounded to three places.
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("S"));
    EXPECT_FALSE(r.rows[0][2].toBool());
    // The quantity comes from the NF-e line and not from the document item, whose quantity is 1.
    // 2.3456 is rounded to 2.346 and read back with four places as 2.3460.
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("2.3460"));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("2026-04-01 10:00"));
    EXPECT_EQ(r.rows[0][5].toInt(), 1311);
    EXPECT_EQ(r.rows[0][6].toInt(), 1);
    EXPECT_TRUE(r.rows[0][7].toBool());
    EXPECT_EQ(r.rows[0][8].toString(), QStringLiteral("F"));
    // Cancelled: the entry back, marked cancelled, at the cancellation's receipt.
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("E"));
    EXPECT_TRUE(r.rows[1][2].toBool());
    // The authorisation of 1402 was one day after that of 1401, at 2026-04-02 10:00. A result of
    // 2026-04-03 11:00 therefore cannot have come from the authorisation.
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("2026-04-03 11:00"));
    EXPECT_EQ(r.rows[1][5].toInt(), 1312);
    // Posted already: left alone.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_nfe_det_prod = 1423")), 1);
}

// The second company is inserted with session_replication_role set to replica, which suspends
// ordinary triggers and foreign key checks, so it needs none of its related rows. The role goes
// back to origin before the other inserts, which are meant to run with triggers and checks in
// force.
TEST_F(RotinasProgramadorTest, EntryMovementsGoToTheirCompanysStockPlace)
{
    // A second company, bare, with a place of its own.
    admin->execScript(QStringLiteral(
        "SET session_replication_role = replica; INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1); "
        "SET "
        "session_replication_role = origin; INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES "
        "(9003, 2, 'FILIAL');"
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (1501, 1, 5, 1, "
        "1), (1502, 1, 1, 1, 2);"));
    produto(1601);
    admin->exec(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote) VALUES "
                               "(1511, 1501, 1601, :l), (1512, 1502, 1601, :l)"),
                {{QStringLiteral("l"), lote(1601)}});
    // Both movements start at place 9003, which belongs to company 2, although their documents
    // belong to company 1. One hangs on a document of operation 5, an entry, and the other on
    // operation 1, so the operation alone decides which of them is moved.
    movimento(881201, 1601, lote(1601), QStringLiteral("E"), QStringLiteral("5"), QStringLiteral("2026-01-10 09:00:00"),
              9003);
    movimento(881202, 1601, lote(1601), QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("2026-01-10 09:00:00"),
              9003);
    admin->exec(QStringLiteral("UPDATE produto_movimento SET id_documento_produto = CASE id WHEN 881201 THEN 1511 ELSE "
                               "1512 END WHERE id IN (881201, 881202)"));
    ConfereLocalPadraoEntrada(aux());
    EXPECT_EQ(conta(QStringLiteral("SELECT id_local_produto FROM produto_movimento WHERE id = 881201")), 1);
    // Not an entry: untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT id_local_produto FROM produto_movimento WHERE id = 881202")), 9003);

    // Two places of company 1 make the place ambiguous: the run is refused whole.
    admin->exec(QStringLiteral("UPDATE produto_movimento SET id_local_produto = 9003 WHERE id = 881201"));
    // The movement was put back on 9003 just before this insert. Without that it would already be
    // at place 1 and the final check could not tell a refused run from one that wrote.
    admin->exec(QStringLiteral("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (9004, 1, "
                               "'DEPOSITO')"));
    // The exception has to reach the caller, and the movement must still be at 9003 afterwards:
    // with two candidate places the routine picks neither.
    EXPECT_THROW(ConfereLocalPadraoEntrada(aux()), EDatabaseError);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_local_produto FROM produto_movimento WHERE id = 881201")), 9003);
}

// The four statement rows cover both sides. 9901 has the wrong person and 9902 none, and both are
// settled through a receivable of person 9101. 9903 is wrong and reaches 9101 through a payable.
// 9904 already agrees with its payable and must keep 9102.
TEST_F(RotinasProgramadorTest, StatementRowsTakeThePersonOfTheTitleTheySettled)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'A'), (9102, 'B');"
        "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero) VALUES (9901, 1, 1, 1);"
        "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa, id_pessoa) VALUES (9901, 1, 1, 9901, "
        "9102), (9902, 1, 1, 9901, NULL), (9903, 1, 1, 9901, 9102), (9904, 1, 1, 9901, 9102);"
        "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor) VALUES (1, 1, 9101, 101, 10);"
        "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato) VALUES (1, 1, 101, 9901), (2, "
        "1, 101, 9902);"
        "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_valor) VALUES (1, 1, 9101, 101, 10), "
        "(2, 1, 9102, 101, 10);"
        "INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato) VALUES (1, 1, 101, 9903), (2, 2, "
        "101, 9904);"));
    CorrigeExtratoPessoa(aux());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || ':' || COALESCE(id_pessoa::text, '-'), ' ' ORDER BY id) "
                                   "FROM extrato WHERE id BETWEEN 9901 AND 9904")),
              QStringLiteral("9901:9101 9902:9101 9903:9101 9904:9102"));
}

// The names cover lower case, mixed case and NULL. The null name must stay null, shown as '-' in
// the result, and not turn into an empty text.
TEST_F(RotinasProgramadorTest, AnimalNamesGoToCapitalsWithoutAQuestion)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9201, 'DONO');"
        "INSERT INTO propriedade_grupo (id) VALUES (9201);"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo) VALUES (9201, 9201);"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9201, 9201, 'CÃO');"
        "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (9201, 9201, 9201, "
        "'rex'), (9202, 9201, 9201, 'Mel da Silva'), (9203, 9201, 9201, NULL);"));
    TdfmRotinasProgramador w;
    // Declared before the click so that it is there to answer and record the message box. Were a
    // question asked, its text would be recorded too, and the list checked below would have two
    // entries instead of one.
    TRespostaAutomatica resposta(mrYes);
    w.Button2Click();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("feito")});
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(COALESCE(pes_pro_nome, '-'), ' ' ORDER BY id) FROM "
                                   "pessoa_propriedade WHERE id_pessoa = 9201")),
              QStringLiteral("REX MEL DA SILVA -"));
}

TEST_F(RotinasProgramadorTest, RowsOnAnotherProductsLotMoveToAnIdenticalLotOfTheirOwn)
{
    produto(1701);
    produto(1702);
    admin->execScript(QStringLiteral(
        // 1701's own lot with a CFOP; 1702's lot that 1701's entry wrongly uses.
        "INSERT INTO produto_lote (id, id_produto, pro_lot_cfop, pro_lot_lote) VALUES (990301, 1701, 1102, 'P'), "
        "(990302, 1702, 5102, 'X');"
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (1801, 1, 5, 1, "
        "1);"
        "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote) VALUES (1811, 1801, 1701, "
        "990302), (1812, 1801, 1702, 990302);"));
    // Two movements of product 1701 sit on the same foreign lot, to show that they share one copy
    // of it. The third belongs to the lot's rightful product and is the control.
    movimento(881301, 1701, 990302, QStringLiteral("E"), QStringLiteral("1"));
    movimento(881302, 1701, 990302, QStringLiteral("E"), QStringLiteral("2"));
    movimento(881303, 1702, 990302, QStringLiteral("E"), QStringLiteral("3"));
    // The first movement alone is tied to a document item. Item 1811 must then follow its product
    // to the new lot, while item 1812, of product 1702, must stay.
    admin->exec(QStringLiteral("UPDATE produto_movimento SET id_documento_produto = 1811 WHERE id = 881301"));
    ConfereProdutoLote(aux());
    // Product 1701 has no lot with code X of its own, since its hand-made lot is P, so a row found
    // here is the copy the routine made.
    const TDBResult novo = admin->exec(QStringLiteral(
        "SELECT id, pro_lot_cfop, pro_lot_lote FROM produto_lote WHERE id_produto = 1701 AND pro_lot_lote = 'X'"));
    ASSERT_EQ(novo.rows.size(), 1) << "one copy for both movements";
    // The copy carries the CFOP of the lot it was made from, 5102, and not the 1102 of the lot the
    // product already had.
    EXPECT_EQ(novo.rows[0][1].toInt(), 5102);
    const int l = novo.rows[0][0].toInt();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id IN (881301, 881302) AND "
                                   "id_produto_lote = %1")
                        .arg(l)),
              2);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_produto_lote FROM documento_produto WHERE id = 1811")), l);
    // The other product's rows keep its lot.
    EXPECT_EQ(conta(QStringLiteral("SELECT id_produto_lote FROM produto_movimento WHERE id = 881303")), 990302);
    EXPECT_EQ(conta(QStringLiteral("SELECT id_produto_lote FROM documento_produto WHERE id = 1812")), 990302);
}

// Two movements of quantity 3 compete for two NF-e items. The first takes 1981, whose commercial
// quantity is 3. That item is then used up, so the second falls to 1982, whose commercial quantity
// is 5 but whose taxable one is 3. The movement of 4 matches neither and stays unlinked.
TEST_F(RotinasProgramadorTest, FiscalEntryMovementsAreLinkedToTheirNfeItem)
{
    produto(1901);
    const int l = lote(1901);
    admin->execScript(
        QStringLiteral(
            "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (1951, 1, 5, "
            "1, "
            "1);"
            "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade) VALUES "
            "(1961, 1951, 1901, %1, 3), (1962, 1951, 1901, %1, 3), (1963, 1951, 1901, %1, 4);"
            "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai) VALUES (1971, '4.00', "
            "'K1971', 1, 5, 1, 'E');"
            "INSERT INTO nfe_det (id, id_nfe) VALUES (1972, 1971);"
            // The first item by its commercial quantity, the second by its taxable one only.
            "INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto, qcom, qtrib) VALUES (1981, 1972, 1901, 3, 3), "
            "(1982, "
            "1972, 1901, 5, 3);"
            "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) VALUES (1991, 1951, 1971);")
            .arg(l));
    for (int i = 0; i < 3; ++i)
        movimento(881401 + i, 1901, l, QStringLiteral("E"), i < 2 ? QStringLiteral("3") : QStringLiteral("4"));
    // The offset ties each movement to the item in the same position: 881401 to 1961, 881402 to
    // 1962 and 881403 to 1963. The class becomes 'F' because the helper writes 'E'.
    admin->exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_movimentacao = 'F', id_documento_produto = 1961 + "
                               "(id - 881401) WHERE id BETWEEN 881401 AND 881403"));
    LigaEntradasNfe(aux());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(COALESCE(id_nfe_det_prod::text, '-'), ' ' ORDER BY id) FROM "
                                   "produto_movimento WHERE id BETWEEN 881401 AND 881403")),
              QStringLiteral("1981 1982 -"));
}

// The three NF-e are alike in status and operation, so the linked document decides. 2011 hangs on
// a cancelled entry and goes to status 2. 2012 hangs on an entry that is not cancelled, and 2013
// on a cancelled document of operation 1; both stay at 1.
TEST_F(RotinasProgramadorTest, OnlyTheAuthorisedNfeOfACancelledEntryBecomesCancelled)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, doc_cancelado) VALUES "
        "(2001, 1, 5, 1, 1, true), (2002, 1, 5, 1, 2, false), (2003, 1, 1, 1, 3, true);"
        "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai) SELECT g, '4.00', 'K' || "
        "g, 1, 5, 1, 'E' FROM generate_series(2011, 2013) g;"
        "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) SELECT g, g - 10, g FROM generate_series(2011, "
        "2013) g;"));
    AtualizaStatusCancelada(aux());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || ':' || id_status, ' ' ORDER BY id) FROM nfe WHERE id "
                                   "BETWEEN 2011 AND 2013")),
              QStringLiteral("2011:2 2012:1 2013:1"));
}

// The installment's trigger is disabled around its insert so that its side effects stay out of the
// fixture. Receivable 2121 takes the 2 of its installment in place of 9. Receivable 2122 has no
// installment, and its 9 is cleared to NULL and not kept.
TEST_F(RotinasProgramadorTest, ReceivablesTakeTheSequenceOfTheirInstallment)
{
    admin->execScript(QStringLiteral(
        "ALTER TABLE documento_parcela DISABLE TRIGGER documento_parcela_tr_lancamento_par;"
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (2101, 1, 1, 1, "
        "1);"
        "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, seq_parcela) VALUES "
        "(2111, 2101, 11001, 1, 2);"
        "ALTER TABLE documento_parcela ENABLE TRIGGER documento_parcela_tr_lancamento_par;"
        "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_documento_parcela, rec_seq_parcela) "
        "VALUES (2121, 1, 1, 101, 2111, 9), (2122, 1, 1, 101, NULL, 9);"));
    AtualizaSequenciaParcela(aux());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || ':' || COALESCE(rec_seq_parcela::text, '-'), ' ' ORDER "
                                   "BY id) FROM receber WHERE id IN (2121, 2122)")),
              QStringLiteral("2121:2 2122:-"));
}

// Each routine with its last write refused: the tables stay as they were and no success text follows.
TEST_F(RotinasProgramadorTest, AFailedLastWriteLeavesEverythingAsItWasAndNoSuccess)
{
    struct Caso
    {
        // The button's name, which is the key used to find the routine in the window's list.
        const char *botao;
        // Run inside the loop and not when the array is built, so each case adds its rows just
        // before its own routine. The rows of earlier cases are still in the database by then.
        std::function<void()> fixture;
        const char *tabela;
        // The row of `tabela` whose write is refused. It has to be the last one the routine
        // writes, so that earlier writes have already happened and need undoing. Zero means that
        // the id is looked up after the fixture has run.
        int ultimo;
        // The tables compared before and after the run. A routine that writes to more than one
        // table lists the others as well, so a partial undo shows.
        QStringList tabelas;
        // SQL text placed inside the trigger, so it may refer to NEW. It serves a routine that
        // writes the same row twice and should fail at the second write.
        QString condicao = QStringLiteral("true");
    };
    const Caso casos[] = {
        {"btnArrumaBarrasEAN13",
         [&] {
             // Both check digits are wrong, so both rows need a write. For the second,
             // 7,8,9,1,0,0,0,0,1,2,3,5 weighted 1,3,... sums to 68 and calls for 2, not the stored
             // 0. The first row is mended before the second is refused.
             produto(901, QStringLiteral("7891000012340"));
             produto(902, QStringLiteral("7891000012350"));
         },
         "produto",
         902,
         {QStringLiteral("produto")}},
        {"btnRetiraNegativo",
         [&] {
             produto(911);
             movimento(881001, 911, lote(911), QStringLiteral("E"), QStringLiteral("-1"));
             movimento(881002, 911, lote(911), QStringLiteral("E"), QStringLiteral("-2"));
         },
         "produto_movimento",
         881002,
         {QStringLiteral("produto_movimento")}},
        {"btnLote",
         [&] {
             produto(921);
             produto(922);
         },
         "produto_recontagem",
         0, // set below: the last recount row
         {QStringLiteral("produto_lote"), QStringLiteral("produto_recontagem"), QStringLiteral("produto_movimento")},
         // its last write: the recount taking its product's new lot
         QStringLiteral("NEW.id_produto_lote IS NOT NULL")},
        {"btnTributoProduto",
         [&] {
             produto(931, QString(), 22011000);
             produto(932, QString(), 22011000);
         },
         "produto",
         932,
         {QStringLiteral("produto")}},
        {"BtnLote3",
         [&] {
             produto(941);
             // Three identical lots: 990401 is kept and the other two are removed. The movement on
             // 990403 has to move to 990401 before that lot is deleted, so refusing the row at the
             // end tests that the move is undone as well.
             admin->exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote) VALUES (990401, 941, "
                                        "'D'), (990402, 941, 'D'), (990403, 941, 'D')"));
             movimento(881501, 941, 990403, QStringLiteral("E"), QStringLiteral("1"));
         },
         "produto_lote",
         990403,
         {QStringLiteral("produto_lote"), QStringLiteral("produto_movimento")}},
        {"btnAtualizaSequenciaAgenda",
         [&] {
             // Both slots share one start, so 6102 comes second in id order and its write is the
             // last.
             admin->exec(QStringLiteral("INSERT INTO agenda (id, age_start_age) VALUES (6101, '2026-02-01 08:00'), "
                                        "(6102, '2026-02-01 08:00')"));
         },
         "agenda",
         6102,
         {QStringLiteral("agenda")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.botao);
        // The trigger of the previous case is still in place while this fixture runs, because it
        // is dropped in falhaNaEscrita. A new fixture must therefore not write the row that the
        // case before it guards.
        c.fixture();
        const int ultimo =
            c.ultimo ? c.ultimo : conta(QStringLiteral("SELECT max(id) FROM %1").arg(QLatin1String(c.tabela)));
        falhaNaEscrita(QLatin1String(c.tabela), ultimo, c.condicao);
        // Taken after the fixture and before the run, so the comparison covers the routine's work
        // alone.
        QStringList antes;
        for (const QString &t : c.tabelas)
            antes << retrato(t);
        TdfmRotinasProgramador w;
        const TRotinaProgramador *r = nullptr;
        for (const TRotinaProgramador &x : w.rotinas())
            if (x.botao == QLatin1String(c.botao))
                r = &x;
        ASSERT_NE(r, nullptr);
        TRespostaAutomatica resposta(mrYes);
        // A failure is reported by the return value and a message, not by an exception: the window
        // catches what the routine throws.
        EXPECT_FALSE(w.Executa(*r));
        QStringList depois;
        for (const QString &t : c.tabelas)
            depois << retrato(t);
        EXPECT_EQ(depois, antes);
        // Exactly two texts: the question, answered yes, and then the failure. A success message
        // after the failure would make three. The joined texts are printed to show what came
        // instead.
        ASSERT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(resposta.textos[0], r->pergunta);
        EXPECT_TRUE(resposta.textos[1].startsWith(r->falha)) << resposta.textos[1].toStdString();
        // The server's own message must reach the user behind the routine's fixed failure text. It
        // also proves that the refusal came from the test's trigger and not from some other error.
        EXPECT_TRUE(resposta.textos[1].contains(QLatin1String("escrita recusada pelo teste")));
        EXPECT_FALSE(resposta.textos.contains(r->sucesso));
        // isHidden and not isVisible, because the window itself is never shown here and a child of
        // it would count as not visible in either case. isHidden tells whether the panel itself
        // was hidden again after the failure.
        EXPECT_TRUE(w.pnlProgress->isHidden());
    }
}

TEST_F(RotinasProgramadorTest, EachHandlerRunsTheRoutineOfItsOwnButton)
{
    // Each handler stands beside the name of the button it should serve. The handlers are called
    // through member pointers, so a handler that runs the routine of another button is seen by the
    // question it asks.
    const struct
    {
        const char *botao;
        void (TdfmRotinasProgramador::*handler)();
    } handlers[] = {
        {"btnExtratoPessoa", &TdfmRotinasProgramador::btnExtratoPessoaClick},
        {"btnExtratoConcilia", &TdfmRotinasProgramador::btnExtratoConciliaClick},
        {"btnLote", &TdfmRotinasProgramador::btnLoteClick},
        {"Button1", &TdfmRotinasProgramador::Button1Click},
        {"btnArrumaBarrasEAN8", &TdfmRotinasProgramador::btnArrumaBarrasEAN8Click},
        {"btnArrumaBarrasEAN13", &TdfmRotinasProgramador::btnArrumaBarrasEAN13Click},
        {"btnInsereSaidaFiscal", &TdfmRotinasProgramador::btnInsereSaidaFiscalClick},
        {"btnRetiraNegativo", &TdfmRotinasProgramador::btnRetiraNegativoClick},
        {"btnStatusCancelada", &TdfmRotinasProgramador::btnStatusCanceladaClick},
        {"BtnAjustaLocalPadrao", &TdfmRotinasProgramador::BtnAjustaLocalPadraoClick},
        {"BtnLote2", &TdfmRotinasProgramador::BtnLote2Click},
        {"BtnLote3", &TdfmRotinasProgramador::BtnLote3Click},
        {"btnAtualizaSequenciaAgenda", &TdfmRotinasProgramador::btnAtualizaSequenciaAgendaClick},
        {"Button2", &TdfmRotinasProgramador::Button2Click},
        {"Button3", &TdfmRotinasProgramador::Button3Click},
        {"btnTributoProduto", &TdfmRotinasProgramador::btnTributoProdutoClick},
        {"Button4", &TdfmRotinasProgramador::Button4Click},
        {"btnCorrigeLancamentoRecontagem", &TdfmRotinasProgramador::btnCorrigeLancamentoRecontagemClick},
        {"Button5", &TdfmRotinasProgramador::Button5Click},
        {"Button6", &TdfmRotinasProgramador::Button6Click},
    };
    TdfmRotinasProgramador w;
    int comPergunta = 0;
    for (const auto &h : handlers)
    {
        SCOPED_TRACE(h.botao);
        const TRotinaProgramador *r = nullptr;
        for (const TRotinaProgramador &x : w.rotinas())
            if (x.botao == QLatin1String(h.botao))
                r = &x;
        ASSERT_NE(r, nullptr);
        // Without a question there is nothing to answer no to, and calling the handler would start
        // the repair itself.
        if (r->pergunta.isEmpty())
            continue; // runs at once: its work is held by its own test
        ++comPergunta;
        // The answer no stops the handler right after the question, so no repair runs. The
        // recorded question is enough to tell which routine the handler chose.
        TRespostaAutomatica nao(mrNo);
        (w.*h.handler)();
        EXPECT_EQ(nao.textos, QStringList{r->pergunta});
    }
    // Ties the table above to the window's list: a routine added to the window without a line here
    // makes the counts differ.
    EXPECT_EQ(std::size(handlers), static_cast<size_t>(w.rotinas().size()));
    // A floor against a hollow pass. If the questions went missing, the loop would skip its
    // entries and check nothing; with twenty handlers, at most five may be skipped.
    EXPECT_GE(comPergunta, 15);
}

TEST_F(RotinasProgramadorTest, AnsweringNaoRunsNothingAndSimShowsTheSuccess)
{
    produto(1001, QStringLiteral("7891000012340"));
    TdfmRotinasProgramador w;
    {
        // The inner block ends this answerer before the one that says yes is created, so the two
        // do not overlap.
        TRespostaAutomatica nao(mrNo);
        // Goes through the button itself, so the connection from the click to its handler is
        // tested too, which calling the handler directly would not do.
        w.botao(QStringLiteral("btnArrumaBarrasEAN13"))->click();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja continuar com o ajuste nos códigos de barras?")});
        EXPECT_EQ(nao.titulos.value(0), QStringLiteral("Atenção!"));
    }
    // After the no, the wrong check digit 0 must still be stored. The same product is then mended
    // to 5 by the second click, which shows that the first one had work to do.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE id = 1001")), QStringLiteral("7891000012340"));
    TRespostaAutomatica sim(mrYes);
    w.botao(QStringLiteral("btnArrumaBarrasEAN13"))->click();
    // Entry 0 is the question, so the success text is entry 1. value() returns an empty text when
    // the entry is missing, so the check fails cleanly instead of reading past the end.
    EXPECT_EQ(sim.textos.value(1), QStringLiteral("Lançamento realizado com sucesso."));
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE id = 1001")), QStringLiteral("7891000012345"));
}

TEST_F(RotinasProgramadorTest, NoSecondRoutineStartsWhileOneRuns)
{
    TdfmRotinasProgramador w;
    // Starts as true, the opposite of the expected result, so the check below passes only if the
    // inner call took place and returned false.
    bool segunda = true;
    // A routine without a question and with empty work, whose success text is "ok". If it were
    // allowed to run, it would add a second "ok" to the recorded texts.
    TRotinaProgramador interna{QStringLiteral("x"),
                               {},
                               {},
                               0,
                               {},
                               false,
                               QStringLiteral("ok"),
                               {},
                               false,
                               [](TDBConnection &, const TProgressoRotina &) {}};
    TRotinaProgramador externa = interna;
    // Calls Executa on the same window from inside a running routine, which is what a click
    // arriving during a long repair would do.
    externa.executa = [&](TDBConnection &, const TProgressoRotina &) { segunda = w.Executa(interna); };
    TRespostaAutomatica resposta;
    EXPECT_TRUE(w.Executa(externa));
    EXPECT_FALSE(segunda);
    // A single "ok", from the outer routine. The refused one returns false without showing a
    // message.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("ok")});
}

TEST_F(RotinasProgramadorTest, OutsideSupportModeTheWindowDoesNotOpen)
{
    // The windows have to be registered before the lookup by name can find this one.
    RegistraJanelasAdministracao();
    TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmRotinasProgramador"));
    ASSERT_NE(j, nullptr);
    // SetUp raised the flag, so it is lowered here to see the refusal and raised again further
    // down.
    SuporteKivo = false;
    // The factory itself refuses, returning null, and the global pointer stays empty, so no
    // half-made window is left behind.
    EXPECT_EQ(j->cria(nullptr), nullptr);
    EXPECT_TRUE(dfmRotinasProgramador.isNull());
    SuporteKivo = true;
    // Created without a parent, so no other widget deletes it. The unique_ptr owns the window and
    // destroys it at the end of the test.
    std::unique_ptr<QWidget> w(j->cria(nullptr));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("..:: | Rotinas Internas para correção. ***uso exclusivo da KIVO SISTEMAS*** | ::.."));
    // Once the window is open, the global pointer must refer to this same object and not to
    // another instance.
    EXPECT_EQ(dfmRotinasProgramador.data(), w.get());
}
} // namespace
