// Mirror of the NF-e: the column list against the installed schema, a whole document written in one transaction
// and read back by its id, and a failed write that leaves nothing.
#include "issuing/tests/TesteNfe.h"
#include "issuing/tests/DecimalTeste.h"
#include "issuing/uEstadoNfe.h"

#include <QSet>

namespace
{

// These tests run against a real PostgreSQL database and check the row types of the mirror, then
// the writing, reading and discarding of whole documents. The catalogue TabelasNfe() is compared
// with information_schema through nomeDoTipo. The other tests build a document with exemplo, write
// it with GravaDocumentoNfe on a connection from TestConnection(), and count rows through the
// fixture's sql and inteiro, which run on admin. Because that is a second connection, it sees only
// committed rows, and the transaction checks depend on this.
const char *nomeDoTipo(TTipoColunaNfe t)
{
    switch (t)
    {
    case TTipoColunaNfe::Inteiro: return "integer";
    case TTipoColunaNfe::Grande: return "bigint";
    case TTipoColunaNfe::Numero: return "numeric";
    case TTipoColunaNfe::Texto: return "character varying";
    case TTipoColunaNfe::Data: return "date";
    case TTipoColunaNfe::DataHora: return "timestamp without time zone";
    case TTipoColunaNfe::Hora: return "time without time zone";
    case TTipoColunaNfe::Logico: return "boolean";
    case TTipoColunaNfe::Bytes: return "bytea";
    }
    // Reached only by a value outside the cases. The empty name equals no data_type, so the column
    // comparison fails instead of passing unnoticed.
    return "";
}

} // namespace

// Adds nothing to TTesteNfe but a suite name of its own; SetUp there needs a database and installs
// the schema.
class TabelasNfeTest : public TTesteNfe
{};

// Checks both directions: each listed table against its columns, then the schema's tables against
// the list.
TEST_F(TabelasNfeTest, ColumnListIsTheInstalledSchema)
{
    QSet<QString> vistas;
    for (const TTabelaNfe *t : TabelasNfe())
    {
        SCOPED_TRACE(t->nome);
        vistas << QLatin1String(t->nome);
        // data_type carries neither length nor precision: a numeric(18,10) column reports just
        // "numeric". Widths are therefore not compared here.
        const TDBResult r =
            sql(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                               "WHERE table_schema = 'public' AND table_name = :t ORDER BY ordinal_position"),
                {{QStringLiteral("t"), QLatin1String(t->nome)}});
        // Must stop the test when the counts differ, since the loop uses the same index on
        // t->colunas.
        ASSERT_EQ(r.rows.size(), int(t->colunas.size()));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            // Position counts as well as name, so a column declared out of order fails. The
            // declared name is lowered because PostgreSQL folds unquoted identifiers to lower
            // case.
            EXPECT_EQ(r.rows[i][0].toString(), QString::fromLatin1(t->colunas[i].nome).toLower());
            EXPECT_EQ(r.rows[i][1].toString(), QLatin1String(nomeDoTipo(t->colunas[i].tipo))) << t->colunas[i].nome;
        }
        // An empty parent name marks a table with no parent. For the others the link column
        // follows from the parent: a child of nfe_det links by id_nfe_det.
        if (*t->pai)
        {
            EXPECT_EQ(QLatin1String(t->ligacao), QStringLiteral("id_") + QLatin1String(t->pai));
        }
    }
    // Every mirror table of the schema has its row type.
    const TDBResult todas = sql(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                               "'public' AND table_name LIKE 'nfe%' AND table_type = 'BASE TABLE'"));
    // Catches what the loop above cannot: a table present in the schema but absent from
    // TabelasNfe().
    for (const QVector<QVariant> &l : todas.rows)
        EXPECT_TRUE(vistas.contains(l[0].toString())) << l[0].toString().toStdString();
}

namespace
{

// A document with rows of every kind of column, two items with their ICMS groups and a nested volume seal.
TDocumentoNfe exemplo(TDBConnection &c, const QString &descricao)
{
    TDocumentoNfe d;
    // Appends the nfe and nfe_ide rows and returns the latter. The references i and n stay usable
    // below because neither list grows again.
    TNfe_ide &i = CabecalhoDeTeste(d, c, 0, 99);
    TNfe &n = d.nfe.back();
    n.nfe_email_enviado = false;
    n.data_autorizacao = QDateTime(QDate(2026, 2, 3), QTime(10, 11, 12));
    // Replaces the 2026-01-15 set by CabecalhoDeTeste, so the date read back can only come from
    // here.
    i.demi = QDate(2026, 2, 3);
    i.hsaient = QTime(8, 30, 15);
    i.tpnf = 1;
    i.cmunfg = 3550308;
    TNfe_ide_nfref &ref = d.nfe_ide_nfref.emplace_back();
    ref.id_nfe_ide = i.id;
    ref.tipo_ref = QStringLiteral("NFE");
    ref.refnfe = QStringLiteral("35260112345678000195550010000000071000000070");
    TNfe_dest &dest = d.nfe_dest.emplace_back();
    dest.id_nfe = n.id;
    dest.xnome = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    // Above 2147483647, the largest 32-bit integer, so it needs a bigint column.
    dest.fone = Q_INT64_C(11987654321);
    for (int item = 1; item <= 2; ++item)
    {
        TNfe_det &det = d.nfe_det.emplace_back();
        // Rows that have children take their id before anything is written, because the children
        // must name it. Rows without children, such as the ICMS group or the payment, are left
        // without one here.
        det.id = NovoIdNfe<TNfe_det>(c);
        det.id_nfe = n.id;
        det.nitem = item;
        TNfe_det_prod &prod = d.nfe_det_prod.emplace_back();
        prod.id = NovoIdNfe<TNfe_det_prod>(c);
        prod.id_nfe_det = det.id;
        prod.xprod = descricao + QString::number(item);
        // The amounts agree: 3.5 x 1.2345678901 = 4.3209..., kept as 4.32, and the two items add
        // up to the 8.64 of the payment.
        prod.qcom = TDecimal::fromText("3.5");
        prod.vuncom = TDecimal::fromText("1.2345678901");
        prod.vprod = TDecimal::fromText("4.32");
        TNfe_det_prod_icms &icms = d.nfe_det_prod_icms.emplace_back();
        icms.id_nfe_det_prod = prod.id;
        icms.orig = 0;
        icms.cst = QStringLiteral("00");
        // 0.78 for item 1 and 1.56 for item 2, so a read that swaps the items' groups is noticed.
        icms.vicms = Currency::fromText("0.78") * Currency(item);
    }
    TNfe_transp &tr = d.nfe_transp.emplace_back();
    tr.id = NovoIdNfe<TNfe_transp>(c);
    tr.id_nfe = n.id;
    tr.modfrete = 9;
    TNfe_transp_vol &vol = d.nfe_transp_vol.emplace_back();
    vol.id = NovoIdNfe<TNfe_transp_vol>(c);
    vol.id_nfe_transp = tr.id;
    vol.qvol = Q_INT64_C(3);
    vol.pesob = TDecimal::fromText("12.345");
    TNfe_transp_vol_lacres &lacre = d.nfe_transp_vol_lacres.emplace_back();
    lacre.id_nfe_transp_vol = vol.id;
    lacre.nlacre = QStringLiteral("L-1");
    TNfe_pag &pag = d.nfe_pag.emplace_back();
    pag.id_nfe = n.id;
    pag.tpag = 1;
    pag.vpag = TDecimal::fromText("8.64");
    return d;
}

} // namespace

// Two documents are written so that reading one by its id also proves that the other's rows stay
// out.
TEST_F(TabelasNfeTest, DocumentIsReadBackWholeByItsId)
{
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    TDBConnection &aux = *conexao;
    TDocumentoNfe a = exemplo(aux, QStringLiteral("AÇÚCAR "));
    TDocumentoNfe b = exemplo(aux, QStringLiteral("OUTRO "));
    GravaDocumentoNfe(aux, a);
    GravaDocumentoNfe(aux, b);
    EXPECT_FALSE(aux.inTransaction());

    // Read through the data module's connection, not the one that wrote, so only committed rows
    // can be found.
    const std::optional<TDocumentoNfe> lido = LeDocumentoNfe(*dm->unConn, *a.nfe[0].id);
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->nfe.size(), 1u);
    EXPECT_EQ(lido->nfe[0].data_autorizacao, QDateTime(QDate(2026, 2, 3), QTime(10, 11, 12)));
    EXPECT_EQ(lido->nfe[0].nfe_email_enviado, std::optional<bool>(false));
    EXPECT_FALSE(lido->nfe[0].id_xml.has_value()) << "NULL stays empty";
    ASSERT_EQ(lido->nfe_ide.size(), 1u);
    EXPECT_EQ(lido->nfe_ide[0].hsaient, QTime(8, 30, 15));
    EXPECT_EQ(lido->nfe_ide[0].demi, QDate(2026, 2, 3));
    ASSERT_EQ(lido->nfe_ide_nfref.size(), 1u);
    // The children must still point to the parent row that came back with them.
    EXPECT_EQ(lido->nfe_ide_nfref[0].id_nfe_ide, lido->nfe_ide[0].id);
    EXPECT_EQ(lido->nfe_dest[0].xnome, QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(lido->nfe_dest[0].fone, Q_INT64_C(11987654321));
    ASSERT_EQ(lido->nfe_det_prod.size(), 2u);
    // Items are expected in the order they were written; the accents check the text encoding both
    // ways.
    EXPECT_EQ(lido->nfe_det_prod[0].xprod, QStringLiteral("AÇÚCAR 1"));
    EXPECT_EQ(lido->nfe_det_prod[1].vuncom.value(), TDecimal::fromText("1.2345678901"));
    // The table holds four ICMS rows by now, two for each document.
    ASSERT_EQ(lido->nfe_det_prod_icms.size(), 2u) << "only this document's items";
    EXPECT_EQ(lido->nfe_det_prod_icms[1].vicms.value(), TDecimal::fromText("1.56"));
    ASSERT_EQ(lido->nfe_transp_vol_lacres.size(), 1u);
    EXPECT_EQ(lido->nfe_transp_vol_lacres[0].nlacre, QStringLiteral("L-1"));
    EXPECT_EQ(lido->nfe_transp_vol[0].pesob.value(), TDecimal::fromText("12.345"));
    EXPECT_EQ(lido->nfe_pag.size(), 1u);
    EXPECT_TRUE(lido->nfe_autorizacao.empty());

    // An id with no nfe row gives an empty optional, not an empty document.
    EXPECT_FALSE(LeDocumentoNfe(*dm->unConn, 999999).has_value());
}

TEST_F(TabelasNfeTest, NumbersKeepEveryDigitBothWays)
{
    // Unit values of eight integer digits and ten decimals (numeric(18,10)) have more digits than a double holds;
    // the smallest step and a NULL must come back as they went.
    const struct
    {
        const char *vuncom;
        const char *vuntrib; // nullptr: NULL
        const char *vprod;
    } casos[] = {
        {"12345678.1234567891", "0.0000000001", "9999999999999.99"},
        {"0.3000000001", nullptr, "0.01"},
        {"99999999.9999999999", "87654321.0000000009", "1234567890123.45"},
    };
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.vuncom);
        TDocumentoNfe d = exemplo(*conexao, QStringLiteral("EXATO "));
        TNfe_det_prod &p = d.nfe_det_prod[0];
        p.vuncom = TDecimal::fromText(c.vuncom);
        // Both branches need one type, hence the explicit TNfeNumero beside std::nullopt.
        p.vuntrib = c.vuntrib ? TNfeNumero(TDecimal::fromText(c.vuntrib)) : std::nullopt;
        p.vprod = TDecimal::fromText(c.vprod);
        GravaDocumentoNfe(*conexao, d);

        // The server holds the digits (not a neighbour of them), and they read back exactly.
        const TDBResult r = sql(QStringLiteral("SELECT vuncom::text AS vuncom, vuntrib::text AS vuntrib, vprod::text "
                                               "AS vprod FROM nfe_det_prod WHERE id = :id"),
                                {{QStringLiteral("id"), *p.id}});
        ASSERT_EQ(r.rows.size(), 1);
        // Compared as numbers, while vprod below is compared as text and so must also show exactly
        // two decimals.
        EXPECT_EQ(TDecimal::fromText(r.text(0, QStringLiteral("vuncom")).toStdString()), TDecimal::fromText(c.vuncom));
        EXPECT_EQ(r.isNull(0, QStringLiteral("vuntrib")), c.vuntrib == nullptr);
        EXPECT_EQ(r.text(0, QStringLiteral("vprod")), QLatin1String(c.vprod));

        const std::optional<TDocumentoNfe> lido = LeDocumentoNfe(*conexao, *d.nfe[0].id);
        ASSERT_TRUE(lido.has_value());
        ASSERT_EQ(lido->nfe_det_prod.size(), 2u);
        EXPECT_EQ(lido->nfe_det_prod[0].vuncom, TNfeNumero(TDecimal::fromText(c.vuncom)));
        EXPECT_EQ(lido->nfe_det_prod[0].vuntrib, c.vuntrib ? TNfeNumero(TDecimal::fromText(c.vuntrib)) : TNfeNumero());
        EXPECT_EQ(lido->nfe_det_prod[0].vprod, TNfeNumero(TDecimal::fromText(c.vprod)));
        // The untouched second item keeps its own numbers.
        EXPECT_EQ(lido->nfe_det_prod[1].qcom, TNfeNumero(TDecimal::fromText("3.5")));
        // exemplo never sets vuntrib, so a value here would have leaked from the first item.
        EXPECT_FALSE(lido->nfe_det_prod[1].vuntrib.has_value());
    }
}

// Makes the last insert fail, when the rest of the tree has already been sent, and checks that the
// rollback takes all of it.
TEST_F(TabelasNfeTest, FailedWriteLeavesNoRow)
{
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    TDBConnection &aux = *conexao;
    TDocumentoNfe d = exemplo(aux, QStringLiteral("X "));
    // The payment is written last: its authorisation code is longer than the column takes.
    d.nfe_pag[0].caut = QString(21, QLatin1Char('9'));
    // The exception must reach the caller, and the transaction opened for the write must be closed
    // by then.
    EXPECT_THROW(GravaDocumentoNfe(aux, d), EDatabaseError);
    EXPECT_FALSE(aux.inTransaction());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0);
    // A table deep in the tree, filled before the payment failed.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det_prod_icms")), 0);
}

TEST_F(TabelasNfeTest, DocumentJoinsTheTransactionTheCallerHolds)
{
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    TDBConnection &aux = *conexao;
    TDocumentoNfe d = exemplo(aux, QStringLiteral("Y "));
    {
        // Never committed: leaving the block destroys tx, which rolls back. GravaDocumentoNfe must
        // therefore not commit on its own when a transaction is already open.
        TDBTransaction tx(aux);
        GravaDocumentoNfe(aux, d);
        EXPECT_TRUE(aux.inTransaction()) << "the caller's transaction decides";
        // Counted through admin, which cannot see the uncommitted rows of aux.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0) << "not visible before the commit";
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0) << "rolled back with the caller's";
}

// A note discarded from edition takes every row of its tree and its requests with it; another note keeps its own.
TEST_F(TabelasNfeTest, DiscardedNoteTakesItsWholeTreeAndItsRequests)
{
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    TDocumentoNfe a = exemplo(*conexao, QStringLiteral("DESCARTADA "));
    // Only the discarded note gets a request, so the count goes from 1 to 0.
    TNfe_autorizacao &pedido = a.nfe_autorizacao.emplace_back();
    pedido.id_nfe = a.nfe[0].id;
    TDocumentoNfe b = exemplo(*conexao, QStringLiteral("MANTIDA "));
    GravaDocumentoNfe(*conexao, a);
    GravaDocumentoNfe(*conexao, b);
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao")), 1);

    // DescartaNfeAvulsa deletes just the nfe row, and only in state stnEdicao, which the status 0
    // given by exemplo has to match. The child rows go through the schema's own foreign keys.
    DescartaNfeAvulsa(*conexao, *a.nfe[0].id);

    EXPECT_FALSE(LeDocumentoNfe(*conexao, *a.nfe[0].id).has_value());
    const struct
    {
        const char *tabela;
        int restantes; // the other note's rows
    } casos[] = {{"nfe", 1},
                 {"nfe_ide", 1},
                 {"nfe_ide_nfref", 1},
                 {"nfe_dest", 1},
                 {"nfe_det", 2},
                 {"nfe_det_prod", 2},
                 {"nfe_det_prod_icms", 2},
                 {"nfe_transp", 1},
                 {"nfe_transp_vol", 1},
                 {"nfe_transp_vol_lacres", 1},
                 {"nfe_pag", 1},
                 {"nfe_autorizacao", 0}};
    // The counts have no filter by document, so an orphan left by the discarded note would show:
    // nfe_det held four rows and must keep two.
    for (const auto &c : casos)
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabela))), c.restantes)
            << c.tabela;
    // Counts alone would not tell whose rows remained; reading the kept note does.
    const std::optional<TDocumentoNfe> outra = LeDocumentoNfe(*conexao, *b.nfe[0].id);
    ASSERT_TRUE(outra.has_value());
    EXPECT_EQ(outra->nfe_det_prod_icms.size(), 2u);
}
