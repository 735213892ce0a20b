// The exit-date repair of issued NF-e, over stored XML texts written by the test.
#include "issuing/uRotinasNfe.h"
#include "testing/DMTeste.h"

#include <gtest/gtest.h>

namespace
{
// Runs the exit-date repair on a test database and checks when the date in the stored XML replaces
// the one in nfe_ide. nota writes one issued NF-e across xml, nfe and nfe_ide, and saida reads its
// exit date and time back as one text. The notes must be in place before CorrigeSaidaNfeXml runs,
// as a single call handles all of them.
class RotinasNfeTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
    }
    // An NF-e with its stored XML (`saida` the XML's dhSaiEnt, empty: none) and the stored exit date and time.
    void nota(int id, const QString &saida, const QString &data, const QString &hora)
    {
        // An empty saida fills %2 with nothing, so the dhSaiEnt element is missing altogether
        // rather than present and empty.
        const QString ide =
            QStringLiteral("<ide><cUF>35</cUF><cNF>1</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1"
                           "</serie><nNF>%1</nNF><dhEmi>2026-04-01T08:00:00-03:00</dhEmi>%2<tpNF>1"
                           "</tpNF></ide>")
                .arg(id)
                .arg(saida.isEmpty() ? QString() : QStringLiteral("<dhSaiEnt>%1</dhSaiEnt>").arg(saida));
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe "
                                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                                           "Id=\"NFe%1\">%2</infNFe></NFe></nfeProc>")
                                .arg(id)
                                .arg(ide);
        // The XML row goes in first because the nfe row names it in id_xml. One id serves all
        // three tables, which lets saida find the note by the same number.
        admin->exec(QStringLiteral("INSERT INTO xml (id, xml_arquivo) VALUES (:id, :x)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("x"), xml.toUtf8()}});
        admin->exec(QStringLiteral("INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, "
                                   "id_xml) VALUES (:id, '4.00', :chave, 1, 8, 1, 'S', :id)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("chave"), QStringLiteral("K%1").arg(id)}});
        // Date and time are passed as text and cast by the database, into two separate columns.
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg, dsaient, hsaient) VALUES (:id, :id, 35, 1, 'VENDA', 0, '55', 1, :id, "
                                   "'2026-04-01', 1, 3550308, CAST(:d AS date), CAST(:h AS time))"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("d"), data}, {QStringLiteral("h"), hora}});
    }
    QString saida(int id)
    {
        // Joining with || yields null if either column is null, so a match proves that both are
        // filled.
        return valor(QStringLiteral("SELECT dsaient || ' ' || hsaient FROM nfe_ide WHERE id_nfe = %1").arg(id));
    }
};

TEST_F(RotinasNfeTest, TheXmlsExitDateReplacesAStoredOneOfAnotherDay)
{
    nota(101, QStringLiteral("2026-04-02T15:30:00-03:00"), QStringLiteral("2026-04-01"), QStringLiteral("08:00"));
    // The same day: the stored time stays, whatever the XML's.
    nota(102, QStringLiteral("2026-04-01T19:45:00-03:00"), QStringLiteral("2026-04-01"), QStringLiteral("08:00"));
    // No exit date in the XML: nothing to take.
    nota(103, QString(), QStringLiteral("2026-04-01"), QStringLiteral("08:00"));
    CorrigeSaidaNfeXml(*admin);
    // Date and time are both replaced, and the time is the XML's local 15:30, not shifted by its
    // -03:00 offset.
    EXPECT_EQ(saida(101), QStringLiteral("2026-04-02 15:30:00"));
    EXPECT_EQ(saida(102), QStringLiteral("2026-04-01 08:00:00"));
    EXPECT_EQ(saida(103), QStringLiteral("2026-04-01 08:00:00"));
}
} // namespace
