// The bulk import of issued XML through its window: the walk and its counts, files skipped as already imported,
// a failing file that leaves none of its rows while the next one imports, another company's document, and a
// folder with a link loop and a pipe named like an XML file.
#include "issuing/tests/LinhasTrocadas.h"
#include "purchases/tests/TesteEntrada.h"
#include "purchases/unImportacaoXMLSaida.h"
#include "testing/RespostaAutomatica.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>
#include <unistd.h>

#include <future>

// Drives the bulk XML import through its window and checks what reached the database, the log and
// the notices. A test writes generated notes under `raiz`, opens a window on that folder, clicks
// `btnImportar` and reads the rows back with SQL. Each file must be in place before the click that
// is to import it, and the issuer must belong to one of the user's companies, which is why SetUp
// gives company 2 the CNPJ the notes carry. Notices are collected in `mensagens`, which a test
// clears between runs when it needs the second run alone.
class ImportacaoXmlTest : public TTesteEntrada
{
public:
    void SetUp() override
    {
        TTesteEntrada::SetUp();
        // A skip raised inside the base SetUp only leaves that function, so it has to be looked up
        // here. Without this return the statements below would still run for a test already marked
        // as skipped.
        if (IsSkipped())
            return;
        // Company 2 is the certificate's company: the documents it issued are the ones imported.
        sql("UPDATE empresa SET emp_cnpj = '11222333000181' WHERE id = 2");
        // The tree is wiped before it is rebuilt, so files left by an earlier test can't enter
        // this one's counts. mkpath also makes missing parents, so the single call creates both
        // `raiz` and its `sub` folder.
        raiz = QString::fromStdString(nfeteste::PastaTemp()) + QStringLiteral("/saida");
        QDir(raiz).removeRecursively();
        QDir().mkpath(raiz + QStringLiteral("/sub"));
    }
    // An authorised NF-e issued by company 2, number `nNF`, to a customer, its `itens` items coded `codigo` + n,
    // with the last changes of `ajuste`.
    std::string emitida(int nNF, const std::string &codigo = "PROD-", int itens = 2,
                        std::function<void(TNFe &)> ajuste = {})
    {
        TNotaTeste n;
        // Homologation documents are not imported at all, as the protocol test shows with numbers
        // 405 and 406, so a note left out of production would make the tests that use this helper
        // find no rows.
        n.producao = true;
        n.nNF = nNF;
        n.destCNPJ = "04252011000110";
        // The CEP is held as a number, so its leading zero is lost here; written with the zero the
        // literal would be octal. The import has to pad it back to eight digits: 1310100 is stored
        // as 01310100.
        n.destCEP = 1310100; // 01310-100: a CEP that begins with 0
        // Emptied so that the note has exactly `itens` items, whatever the default note brings
        // along.
        n.itens.clear();
        n.ajuste = std::move(ajuste);
        for (int i = 1; i <= itens; ++i)
        {
            TItemNota item;
            // The note's number is part of the code, so files with different numbers bring
            // different products: emitida(101) gives PROD-101-1 and PROD-101-2. Tests rely on this
            // exact form when they look a product up, as in PROD-301-1.
            item.cProd = codigo + std::to_string(nNF) + "-" + std::to_string(i);
            n.itens.push_back(item);
        }
        return GeraNotaFornecedor(n);
    }
    // Replaces whatever is at `caminho`. The file is closed when `f` goes out of scope, so its
    // content is complete before the import opens it. The ASSERT needs a void function and leaves
    // only this one: a failed open marks the test as failed, but the caller goes on. An empty
    // string gives an empty file, which the protocol test uses.
    void grava(const QString &caminho, const std::string &xml)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.data(), qint64(xml.size()));
    }
    // Gives a window with the folder already chosen, one step before the import click. Files may
    // still be added or removed afterwards, since tests change the folder between clicks on the
    // same window.
    std::unique_ptr<TdfmImportacaoXMLSaida> janela()
    {
        auto j = std::make_unique<TdfmImportacaoXMLSaida>();
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete
        // the same object a second time.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        // Replaces the information box by a list, so a failing file doesn't stop the test at a
        // dialog and its text can be asserted. The lambda holds the fixture's `this`, so the
        // window must not outlive the test that made it.
        j->importacao.Avisa = [this](const QString &t) { mensagens << t; };
        // The folder is set before the handler runs, because the handler works on the folder
        // chosen. Its effect is checked in the first test: the path reaches the ini file and the
        // text field of the next window.
        j->pastaEscolhida = raiz;
        j->txtCaminhoButtonClick();
        return j;
    }
    // Root of the imported tree, the folder `saida` under the temporary folder. It is rebuilt for
    // each test by SetUp, and once more per case in the protocol test.
    QString raiz;
};

// Numbers 101 to 103 go in the root and 104 and 105 in the subfolder, so the total of five is
// reached only if the walk goes down into subfolders. The sixth file must stay out of every count.
TEST_F(ImportacaoXmlTest, ThreePlusTwoFilesAreCountedAndImported)
{
    for (int i = 1; i <= 3; ++i)
        grava(raiz + QStringLiteral("/n%1.xml").arg(i), emitida(100 + i));
    for (int i = 4; i <= 5; ++i)
        grava(raiz + QStringLiteral("/sub/n%1.xml").arg(i), emitida(100 + i));
    grava(raiz + QStringLiteral("/maiusculo.XML"), emitida(200)); // not an XML file by its name
    auto j = janela();
    // The folder chosen is remembered for the next opening.
    EXPECT_EQ(TIniFile(TParametro::ArquivoIni())
                  .readString(QStringLiteral("Importação XML"), QStringLiteral("CAMINHO_IMPORTA_XML"), QString()),
              raiz);
    // A second window, built after the first one stored the path, shows the folder without any
    // choice being made in it, so the path must come from what was stored.
    EXPECT_EQ(TdfmImportacaoXMLSaida().txtCaminho->text(), raiz);
    // ContaArquivos looks at one folder without its subfolders: 3 for the root although two more
    // files lie below it. The file ending in `.XML` in capitals is not among the three, or the
    // result would be 4.
    EXPECT_EQ(TImportacaoXml::ContaArquivos(raiz), 3);
    EXPECT_EQ(TImportacaoXml::ContaArquivos(raiz + QStringLiteral("/sub")), 2);
    j->btnImportar->click();
    EXPECT_EQ(j->importacao.iCount, 5);
    EXPECT_EQ(j->pBarTotal->maximum(), 5);
    // The label is left at 4 while `iCount` ends at 5: the last text shown is one behind the
    // counter, so the two are asserted with different numbers.
    EXPECT_EQ(j->lblTotal->text(), QStringLiteral("Processando Total: 4 de 5."));
    // An imported NF-e is an outgoing document (`S`) with status 1 and operation 9. The operation
    // depends on the model: the NFC-e test below expects 13.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE entsai = 'S' AND id_status = 1 AND id_operacao = 9 "
                                   "AND id_empresa = 2")),
              5);
    // Five files of two items give 10. The join also demands that the product linked to an item
    // has that item's own code, so a wrong link would lower the count instead of passing
    // unnoticed.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det_prod p JOIN produto pr ON pr.id = p.id_produto AND "
                                   "pr.pro_codigo = p.cprod")),
              10);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE id_chave IN (SELECT id_chave FROM nfe GROUP BY "
                                   "id_chave HAVING count(*) > 1)")),
              0);
    // The recipient became a person with its address, the CEP with its eight digits.
    EXPECT_EQ(valor(QStringLiteral("SELECT e.pes_end_cep FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id "
                                   "WHERE p.pes_cnpj = '04252011000110'")),
              QStringLiteral("01310100"));
    // Each stored text is the file's own.
    const TDBResult x = admin->exec(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml JOIN "
                                                   "nfe_ide i ON i.id_nfe = n.id WHERE i.nnf = 101"));
    // An ASSERT, because row 0 is read below and must exist.
    ASSERT_EQ(x.rows.size(), 1);
    QFile f(raiz + QStringLiteral("/n1.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Number 101 is `n1.xml`, as the first loop wrote 100 + 1. Comparing the bytes, not the parsed
    // content, would catch a stored text that had been re-encoded or formatted again.
    EXPECT_EQ(x.rows[0][0].toByteArray(), f.readAll());
}

// The issuer, the totals and the items reach the mirror through the rows the issuing load reads them back with: a
// column moved to another row is written from that row's element, and a row put in by the test is written.
TEST_F(ImportacaoXmlTest, TheIssuerAndTotalsAreWrittenThroughTheFieldRows)
{
    grava(raiz + QStringLiteral("/n1.xml"), emitida(301, "PROD-", 1, [](TNFe &n) { n.Emit.xFant = "LOJA DOIS"; }));
    // These three are named locals so that they last until the end of the test; as unnamed
    // temporaries they would be gone before the click. They must exist before the import runs,
    // since the swapped columns checked below depend on them.
    const TFantasiaNaIest troca;
    const TTotalNoOutro total;
    const TCodigoNoPedido pedido;
    janela()->btnImportar->click();
    const TDBResult e = admin->exec(QStringLiteral("SELECT e.iest, e.xfant, e.cnpj FROM nfe_emit e JOIN nfe_ide i ON "
                                                   "i.id_nfe = e.id_nfe WHERE i.nnf = 301"));
    ASSERT_EQ(e.rows.size(), 1);
    // The trade name LOJA DOIS arrives in `iest`, and `xfant` is left null because the row that
    // would fill it now writes the other column. The CNPJ, which no swap touches, still arrives in
    // its own place.
    EXPECT_EQ(e.text(0, QStringLiteral("iest")), QStringLiteral("LOJA DOIS"));
    EXPECT_TRUE(e.isNull(0, QStringLiteral("xfant")));
    EXPECT_EQ(e.text(0, QStringLiteral("cnpj")), QStringLiteral("11222333000181"));
    const TDBResult t = admin->exec(QStringLiteral("SELECT t.voutro::text AS voutro, t.vnf FROM nfe_total_icmstot t "
                                                   "JOIN nfe_ide i ON i.id_nfe = t.id_nfe WHERE i.nnf = 301"));
    ASSERT_EQ(t.rows.size(), 1);
    // The document's one item of 4 x 25.
    EXPECT_EQ(TDecimal::fromText(t.text(0, QStringLiteral("voutro")).toStdString()), TDecimal::fromText("100"));
    // The note's total went to `voutro`, so nothing is left to fill `vnf`. A value here would mean
    // the import writes that column by a way of its own, outside the field rows.
    EXPECT_TRUE(t.isNull(0, QStringLiteral("vnf")));
    // The one item's code, as the file has it, written by the row of the test in the order's column.
    EXPECT_EQ(valor(QStringLiteral("SELECT p.xped FROM nfe_det_prod p JOIN nfe_det d ON d.id = p.id_nfe_det JOIN "
                                   "nfe_ide i ON i.id_nfe = d.id_nfe WHERE i.nnf = 301")),
              QStringLiteral("PROD-301-1"));
}

// The recipient and the carrier a document names become people through the people register's own rules: the name
// without accents, and no second person of the same name and document when the recipient is also the carrier.
TEST_F(ImportacaoXmlTest, RecipientAndCarrierFollowThePeopleRegistersRules)
{
    // The recipient's name is set first because the carrier copies it two lines further on. Both
    // then have the same document and the same name, which is the case where a single person is
    // expected.
    grava(raiz + QStringLiteral("/n1.xml"), emitida(302, "PROD-", 1, [](TNFe &n) {
              n.Dest.xNome = "JOSÉ ÁVILA COMÉRCIO";
              n.Transp.Transporta.CNPJCPF = n.Dest.CNPJCPF;
              n.Transp.Transporta.xNome = n.Dest.xNome;
          }));
    janela()->btnImportar->click();
    // Grouped by person with the addresses counted, so both kinds of duplicate show: a second
    // person would add a row, and a second address would raise `enderecos` to 2. The LEFT JOIN
    // keeps a person without address visible, with 0.
    const TDBResult p = admin->exec(
        QStringLiteral("SELECT p.pes_nome, count(e.id) AS enderecos FROM pessoa p LEFT JOIN pessoa_endereco e ON "
                       "e.id_pessoa = p.id WHERE p.pes_cnpj = '04252011000110' GROUP BY p.id, p.pes_nome"));
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.text(0, QStringLiteral("pes_nome")), QStringLiteral("JOSE AVILA COMERCIO"));
    EXPECT_EQ(p.integer(0, QStringLiteral("enderecos")), 1);
    // The document is imported all the same, with the recipient's address.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN pessoa_endereco e "
                             "ON e.id = n.id_pessoa_endereco WHERE i.nnf = 302")),
        1);
}

// Two runs of the same window. The first imports number 301; the second meets that document again
// under its key as file name, a file that fails in the database (302), a good one (303) and one
// from a foreign issuer (304). Only 303 may add rows in the second run.
TEST_F(ImportacaoXmlTest, SkippedFailedAndForeignFiles)
{
    // A file named by the key of a document already imported.
    const std::string primeira = emitida(301);
    grava(raiz + QStringLiteral("/a.xml"), primeira);
    auto j = janela();
    j->btnImportar->click();
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE entsai = 'S'"));
    // The key becomes a file name below, so the test stops here if the first import gave nothing.
    // An NF-e access key has 44 digits.
    ASSERT_EQ(chave.size(), 44);
    // The first copy is removed, so in the second run the document is present only under its key.
    QFile::remove(raiz + QStringLiteral("/a.xml"));
    grava(raiz + QStringLiteral("/") + chave + QStringLiteral(".xml"), primeira);
    // A file the database refuses midway, and the next one.
    sql("CREATE FUNCTION falha_item() RETURNS trigger AS $$ BEGIN IF NEW.cprod LIKE 'FALHA%' THEN RAISE EXCEPTION "
        "'falha provocada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    // The trigger fires when an item's product row is inserted, at a point where the document
    // already has other rows. That is what makes it a test of the undoing: a refusal before the
    // first insert would leave nothing to undo.
    sql("CREATE TRIGGER falha_item BEFORE INSERT ON nfe_det_prod FOR EACH ROW EXECUTE PROCEDURE falha_item()");
    grava(raiz + QStringLiteral("/sub/b.xml"), emitida(302, "FALHA-"));
    grava(raiz + QStringLiteral("/sub/c.xml"), emitida(303));
    // Another company's document: its emitter is not one of the user's companies.
    std::string outra = emitida(304);
    const std::string emitente = "<emit><CNPJ>11222333000181</CNPJ>";
    // The issuer is changed in the finished text, so the rest of the document stays as generated.
    // If the searched text were not there, find would give npos and replace would throw, so the
    // test can't go on with an unchanged file.
    outra.replace(outra.find(emitente), emitente.size(), "<emit><CNPJ>99888777000100</CNPJ>");
    grava(raiz + QStringLiteral("/sub/d.xml"), outra);
    // Taken after the first run and before the second, so the comparison at the end covers the
    // failed, the foreign and the good file together.
    const int pessoas = conta(QStringLiteral("SELECT count(*) FROM pessoa"));
    // Both lists still hold the first run's output. They are emptied so that the assertions below
    // speak of the second run alone.
    mensagens.clear();
    j->Memo1->clear();
    j->btnImportar->click();
    const QString log = j->Memo1->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Arquivo já incluído posteriormente!"))) << log.toStdString();
    // Four files, one notice: a file already imported and a file of a foreign issuer are passed
    // over without calling `Avisa`; only the database failure does.
    ASSERT_EQ(mensagens.size(), 1) << log.toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Falha na importação do XML.")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("falha provocada")));
    // The failing item's code starts with FALHA, so a product with such a code would be a leftover
    // of the file that was undone.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo LIKE 'FALHA%'")), 0);
    // 301 appears once although its file was met twice, 302 was undone, 303 went in after or
    // before it regardless, and 304 was not this user's.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.nnf::text, ',' ORDER BY i.nnf) FROM nfe n JOIN nfe_ide i ON "
                                   "i.id_nfe = n.id")),
              QStringLiteral("301,303"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM xml")), 2);
    // The people named by 303 are the same ones that 301 had already registered, so even the good
    // file adds none, and the failed one leaves none behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa")), pessoas);
}

// The window tells a file that failed in an information box, then goes on with the next file.
TEST_F(ImportacaoXmlTest, TheWindowTellsAFailedFileAsAnInformation)
{
    // A plain CREATE fails when the function is already there, so this test needs a database
    // without the one made by the test above.
    sql("CREATE FUNCTION falha_item() RETURNS trigger AS $$ BEGIN IF NEW.cprod LIKE 'FALHA%' THEN RAISE EXCEPTION "
        "'falha provocada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER falha_item BEFORE INSERT ON nfe_det_prod FOR EACH ROW EXECUTE PROCEDURE falha_item()");
    grava(raiz + QStringLiteral("/a.xml"), emitida(501, "FALHA-"));
    grava(raiz + QStringLiteral("/b.xml"), emitida(502));
    // The window is built by hand because janela() replaces `Avisa`, and the box under test would
    // then never open. It lives on the stack, so it must not delete itself on closing.
    TdfmImportacaoXMLSaida j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.pastaEscolhida = raiz;
    j.txtCaminhoButtonClick();
    // Built before the click, because the box opens while the click is still being handled; it
    // keeps the titles and texts that are asserted below.
    TRespostaAutomatica ok;
    j.btnImportar->click();
    // One box for two files: the good file imports without telling anything. The size is an ASSERT
    // since element 0 is read next.
    ASSERT_EQ(ok.textos.size(), 1) << ok.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ok.titulos, QStringList{QStringLiteral("Informação...")});
    EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("Falha na importação do XML."))) << ok.textos[0].toStdString();
    EXPECT_TRUE(ok.textos[0].contains(QStringLiteral("falha provocada"))) << ok.textos[0].toStdString();
    // The heading, a line feed and a carriage return, then the database's reason.
    const QStringList partes = ok.textos[0].split(QStringLiteral("\n\r"));
    ASSERT_EQ(partes.size(), 2) << ok.textos[0].toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("Falha na importação do XML."));
    EXPECT_TRUE(partes[1].contains(QStringLiteral("falha provocada"))) << partes[1].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.nnf::text, ',') FROM nfe_ide i")), QStringLiteral("502"));
}

// Three entries that a simple walk would trip on: a folder link that leads back to the root, a
// pipe with an XML name, and a link to a file already in the tree. One real file, `boa.xml`, must
// be the only one counted and imported.
TEST_F(ImportacaoXmlTest, ALinkLoopAndAPipeDoNotHang)
{
    grava(raiz + QStringLiteral("/sub/boa.xml"), emitida(401));
    // `sub/volta` points at the root, so a walk that follows folder links would go round through
    // root, sub and volta without end. The byte arrays are temporaries that live until the whole
    // statement ends, so the pointers stay valid during the call.
    ASSERT_EQ(symlink(raiz.toLocal8Bit().constData(), (raiz + QStringLiteral("/sub/volta")).toLocal8Bit().constData()),
              0);
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here.
    // An import that opened it by its name alone would never come back.
    ASSERT_EQ(mkfifo((raiz + QStringLiteral("/a.xml")).toLocal8Bit().constData(), 0600), 0);
    // If links to files were followed, `boa.xml` would be found twice and the total would be 2.
    ASSERT_EQ(symlink((raiz + QStringLiteral("/sub/boa.xml")).toLocal8Bit().constData(),
                      (raiz + QStringLiteral("/ligacao.xml")).toLocal8Bit().constData()),
              0);
    // Unlike ContaArquivos, this counts the whole tree: `boa.xml` lies in the subfolder and the
    // call is given the root. It runs before the window is used, so a count that doesn't end shows
    // up here.
    EXPECT_EQ(TImportacaoXml::ContaTotal(raiz), 1);
    auto j = janela();
    j->btnImportar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
    EXPECT_EQ(j->pBarTotal->maximum(), 1);
}

// One document of four items, with each special product group put on a known item: import
// declarations and medicine on item 1, weapon on 2, fuel on 3, vehicle on 4. That placing is what
// the checks by item number below rely on, so moving a group means changing the expected lists
// too.
TEST_F(ImportacaoXmlTest, SpecialGroupsTransportAndObservationsReachTheirTables)
{
    grava(raiz + QStringLiteral("/grupos.xml"), emitida(501, "GRUPO-", 4, [](TNFe &nfe) {
              // Pick-up has a 14-digit company number and delivery an 11-digit person number. Both
              // are set through the same field, and the import must send them to the `cnpj` or the
              // `cpf` column.
              nfe.Retirada.CNPJCPF = "11222333000181";
              nfe.Retirada.xLgr = "RUA DO DEPOSITO";
              nfe.Retirada.nro = "10";
              nfe.Retirada.xBairro = "CENTRO";
              nfe.Retirada.cMun = 3550308;
              nfe.Retirada.xMun = "SAO PAULO";
              nfe.Retirada.UF = "SP";
              nfe.Entrega.CNPJCPF = "52998224725"; // a person
              nfe.Entrega.xLgr = "AVENIDA DA ENTREGA";
              nfe.Entrega.nro = "200";
              nfe.Entrega.xBairro = "JARDIM";
              nfe.Entrega.cMun = 5103403;
              nfe.Entrega.xMun = "CUIABA";
              nfe.Entrega.UF = "MT";
              TProd &a = nfe.Det[0].Prod;
              // Two declarations with three additions each. The maker's code carries both
              // counters, so d = 2 and k = 3 gives FAB23, and an addition stored under the wrong
              // declaration would show in the expected text.
              for (int d = 1; d <= 2; ++d)
              {
                  TDICollectionItem &di = a.DI.New();
                  di.nDi = "DI" + std::to_string(d);
                  di.dDi = EncodeDate(2025, 1, d);
                  di.xLocDesemb = "SANTOS";
                  di.UFDesemb = "SP";
                  di.dDesemb = EncodeDate(2025, 1, 5);
                  di.tpViaTransp = tvMaritima;
                  di.vAFRMM = Currency::fromText("12.5");
                  di.tpIntermedio = tiContaPropria;
                  di.cExportador = "EXP" + std::to_string(d);
                  for (int k = 1; k <= 3; ++k)
                  {
                      TAdiCollectionItem &ad = di.adi.New();
                      ad.nAdicao = d;
                      ad.nSeqAdi = k;
                      ad.cFabricante = "FAB" + std::to_string(d) + std::to_string(k);
                  }
              }
              // A medicine in the 4.00 layout: its ANVISA code and maximum price (the batch is in rastro).
              TmedCollectionItem &m = a.med.New();
              m.cProdANVISA = "1234567890123";
              m.vPMC = Currency::fromText("30.9");
              TarmaCollectionItem &ar = nfe.Det[1].Prod.arma.New();
              ar.tpArma = taUsoRestrito;
              ar.nSerie = "SERIE9";
              ar.nCano = "CANO9";
              ar.descr = "CARABINA DE PRESSAO";
              TComb &cb = nfe.Det[2].Prod.comb;
              cb.cProdANP = 320102001;
              cb.descANP = "GASOLINA C COMUM";
              cb.CODIF = "998877";
              cb.UFcons = "SP";
              // Consistent figures: a quantity of 100 at 0.1 per unit gives 10, stored as 10.00 in
              // a table of its own below the fuel row.
              cb.CIDE.qBCProd = Currency::fromText("100");
              cb.CIDE.vAliqProd = Currency::fromText("0.1");
              cb.CIDE.vCIDE = Currency::fromText("10");
              TveicProd &v = nfe.Det[3].Prod.veicProd;
              v.chassi = "9BWZZZ377VT004251";
              v.cCor = "01";
              v.xCor = "BRANCO";
              v.anoMod = 2025;
              v.anoFab = 2024;
              v.condVeic = cvAcabado;
              v.cMod = "123456";
              v.cCorDENATRAN = "02";
              nfe.Total.retTrib.vRetPIS = Currency::fromText("1.65");
              TTransp &tp = nfe.Transp;
              // The three collections are emptied first, so that the counts checked below come
              // only from the entries added here.
              tp.Vol.Clear();
              tp.Reboque.Clear();
              nfe.InfAdic.obsCont.Clear();
              tp.modFrete = mfContaDestinatario;
              // The same company number as the recipient, but another name. A person of the
              // carrier's own name is expected below, whereas in the test where name and document
              // are both equal only one person results.
              tp.Transporta.CNPJCPF = "04252011000110";
              tp.Transporta.xNome = "TRANSPORTES DO TESTE";
              tp.Transporta.xEnder = "RODOVIA BR 364";
              // Written with its accent on purpose: the city must still be found, and the
              // carrier's address is expected to point at 5103403.
              tp.Transporta.xMun = "Cuiabá";
              tp.Transporta.UF = "MT";
              tp.veicTransp.placa = "ABC1D23";
              tp.veicTransp.UF = "SP";
              for (const char *placa : {"REB1A11", "REB2B22"})
              {
                  TreboqueCollectionItem &r = tp.Reboque.New();
                  r.placa = placa;
                  r.UF = "SP";
              }
              for (int k = 1; k <= 2; ++k)
              {
                  TVolCollectionItem &vo = tp.Vol.New();
                  vo.qVol = k;
                  vo.esp = "CAIXA";
                  vo.pesoB = Currency::fromText("10.5");
                  // Only the first volume gets seals, so the result covers a volume with two and a
                  // volume with none.
                  if (k == 1)
                      for (const char *lacre : {"LACRE-1", "LACRE-2"})
                          vo.Lacres.New().nLacre = lacre;
              }
              for (const char *campo : {"PEDIDO", "VENDEDOR"})
              {
                  TobsContCollectionItem &o = nfe.InfAdic.obsCont.New();
                  o.xCampo = campo;
                  o.xTexto = std::string("TEXTO ") + campo;
              }
          }));
    auto j = janela();
    j->btnImportar->click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
    // Each special row under the item that carries it (items by their number).
    const QString porItem = QStringLiteral(
        "SELECT coalesce(string_agg(d.nitem::text, ',' ORDER BY d.nitem, g.id), '') FROM %1 g JOIN nfe_det_prod p ON "
        "p.id = g.id_nfe_det_prod JOIN nfe_det d ON d.id = p.id_nfe_det");
    // The item numbers expected in each table. `1,1` stands for the two import declarations, both
    // on item 1. The service tax table has a row for all four items although none was given that
    // group.
    const struct
    {
        const char *tabela, *itens;
    } grupos[] = {
        {"nfe_det_prod_di", "1,1"}, {"nfe_det_prod_med", "1"},      {"nfe_det_prod_arma", "2"},
        {"nfe_det_prod_comb", "3"}, {"nfe_det_prod_veicprod", "4"}, {"nfe_det_prod_issqn", "1,2,3,4"},
    };
    for (const auto &g : grupos)
        EXPECT_EQ(valor(porItem.arg(QString::fromLatin1(g.tabela))), QString::fromLatin1(g.itens)) << g.tabela;
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(di.ndi || ':' || a.nsecadicc || ':' || a.cfabricante, ',' "
                                   "ORDER BY di.ndi, a.nsecadicc) FROM nfe_det_prod_di di JOIN nfe_det_prod_di_adi a "
                                   "ON a.id_nfe_det_prod_di = di.id")),
              QStringLiteral("DI1:1:FAB11,DI1:2:FAB12,DI1:3:FAB13,DI2:1:FAB21,DI2:2:FAB22,DI2:3:FAB23"));
    // Compared as text, so the scale counts: 30.9 in the file comes back as 30.90.
    EXPECT_EQ(valor(QStringLiteral("SELECT cprodanvisa || '/' || vpmc FROM nfe_det_prod_med")),
              QStringLiteral("1234567890123/30.90"));
    EXPECT_EQ(valor(QStringLiteral("SELECT tparma || '/' || nserie || '/' || descr FROM nfe_det_prod_arma")),
              QStringLiteral("1/SERIE9/CARABINA DE PRESSAO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT c.cprodanp || '/' || c.codif || '/' || k.vcide FROM nfe_det_prod_comb c "
                                   "JOIN nfe_det_prod_comb_cide k ON k.id_nfe_det_prod_comb = c.id")),
              QStringLiteral("320102001/998877/10.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT chassi || '/' || anomod || '/' || cmod FROM nfe_det_prod_veicprod")),
              QStringLiteral("9BWZZZ377VT004251/2025/123456"));
    // Pick-up by company number, delivery by person number; no stamp group but its row.
    EXPECT_EQ(valor(QStringLiteral("SELECT cnpj || '/' || xmun FROM nfe_retirada")),
              QStringLiteral("11222333000181/SAO PAULO"));
    // The dash stands for a null `cnpj`: a person's number must leave the company column empty
    // rather than be copied into both.
    EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(cnpj, '-') || '/' || cpf || '/' || cmun FROM nfe_entrega")),
              QStringLiteral("-/52998224725/5103403"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '/' || coalesce(max(vdar), 0) FROM nfe_avulsa")),
              QStringLiteral("1/0.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT vretpis FROM nfe_total_rettrib")), QStringLiteral("1.65"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_total_issqntot")), 1);
    // Transport: the carrier and vehicle rows, two trailers, two volumes and the first one's two seals.
    EXPECT_EQ(valor(QStringLiteral("SELECT t.cnpj || '/' || v.placa FROM nfe_transp_transporta t JOIN "
                                   "nfe_transp_veictransp v ON v.id_nfe_transp = t.id_nfe_transp")),
              QStringLiteral("04252011000110/ABC1D23"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_transp_rettransp")), 1);
    // The carrier became a person with its address, its city found by name without the accent.
    EXPECT_EQ(valor(QStringLiteral("SELECT p.pes_nome || '/' || p.pes_tipo_pessoa || '/' || e.pes_end_endereco || '/' "
                                   "|| e.id_cidade FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id WHERE "
                                   "p.pes_transportadora AND p.pes_cnpj = '04252011000110'")),
              QStringLiteral("TRANSPORTES DO TESTE/J/RODOVIA BR 364/5103403"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(placa, ',' ORDER BY placa) FROM nfe_transp_reboque")),
              QStringLiteral("REB1A11,REB2B22"));
    // The LEFT JOIN keeps the volume without seals, which appears as `2:-`. With an inner join it
    // would vanish and a lost volume would look the same as one without seals.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(v.qvol || ':' || coalesce(l.nlacre, '-'), ',' ORDER BY v.qvol, "
                                   "l.nlacre) FROM nfe_transp_vol v LEFT JOIN nfe_transp_vol_lacres l ON "
                                   "l.id_nfe_transp_vol = v.id")),
              QStringLiteral("1:LACRE-1,1:LACRE-2,2:-"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(o.xcampo || '=' || o.xtexto, ',' ORDER BY o.id) FROM "
                                   "nfe_infadic_obscont o JOIN nfe_infadic i ON i.id = o.id_nfe_infadic")),
              QStringLiteral("PEDIDO=TEXTO PEDIDO,VENDEDOR=TEXTO VENDEDOR"));
    // The working state of the file names the rows its later groups hang from.
    const TImportacaoXml &im = j->importacao;
    // Pairs a field left in the import object with the id the database gave. The queries have no
    // WHERE because exactly one document exists, which was asserted above; with a second one they
    // would return more than one row.
    const struct
    {
        int campo;
        const char *consulta;
    } estado[] = {
        {im.ixml, "SELECT id_xml FROM nfe"},
        {im.iCodigoNFE, "SELECT id FROM nfe"},
        {im.iCodigoNFE_IDE, "SELECT id FROM nfe_ide"},
        {im.iCodigoEmpresa, "SELECT id_empresa FROM nfe"},
        {im.iCodigoPessoaEndereco, "SELECT id_pessoa_endereco FROM nfe"},
        {im.iCodigoPessoa, "SELECT e.id_pessoa FROM nfe n JOIN pessoa_endereco e ON e.id = n.id_pessoa_endereco"},
        {im.iCodigoTransportadora, "SELECT id FROM nfe_transp"},
        {im.iCodigoFatura, "SELECT id FROM nfe_cobr_fat"},
        {im.iCodigoInformacaoAdicional, "SELECT id FROM nfe_infadic"},
    };
    for (const auto &e : estado)
    {
        // Checked apart from the comparison, so that a field that was never filled is told from
        // one that holds another row's id.
        EXPECT_GT(e.campo, 0) << e.consulta;
        EXPECT_EQ(QString::number(e.campo), valor(QString::fromLatin1(e.consulta))) << e.consulta;
    }
}

// An item without a product code gets no row, nor its special groups; the others keep their numbers.
TEST_F(ImportacaoXmlTest, AnItemWithoutAProductCodeHasNoRows)
{
    grava(raiz + QStringLiteral("/semcodigo.xml"), emitida(601, "COD-", 3, [](TNFe &nfe) {
              // The middle item loses its code, and it also gets a medicine group that would need
              // a product row to hang from. With a neighbour on either side, the test shows that
              // skipping it disturbs neither.
              nfe.Det[1].Prod.cProd.clear();
              nfe.Det[1].Prod.med.New().cProdANVISA = "1234567890123";
          }));
    auto j = janela();
    j->btnImportar->click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
    // The gap stays: the third item is stored as 3, not moved up to 2, so the numbers still match
    // the file's.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(d.nitem || ':' || p.cprod, ',' ORDER BY d.nitem) FROM nfe_det d "
                                   "JOIN nfe_det_prod p ON p.id_nfe_det = d.id")),
              QStringLiteral("1:COD-601-1,3:COD-601-3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det_prod_med")), 0);
    // Two ICMS rows for three items: those of items 1 and 3.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det_prod_icms")), 2);
}

TEST_F(ImportacaoXmlTest, ANewProductsPriceIsTheUnitValueRoundedToTheListsFourDecimals)
{
    // 2.00005 rounds half away from zero to 2.0001; as a double it is 2.0000499999..., which would give 2.0000.
    const std::string xml = emitida(300, "PRECO-", 1, [](TNFe &nfe) {
        TProd &p = nfe.Det.Items(0).Prod;
        p.vUnCom = p.vUnTrib = TDecimal::fromText("2.00005");
    });
    grava(raiz + QStringLiteral("/preco.xml"), xml);
    auto j = janela();
    j->btnImportar->click();
    // DISTINCT folds equal pairs into one, so the single expected pair says that every list row of
    // the product has this price, in cash and on term. A list with another price would add a
    // second pair.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT lp.lis_pro_preco || '/' || lp.lis_pro_preco_prazo, "
                                   "',') FROM lista_produto lp JOIN produto pr ON pr.id = lp.id_produto WHERE "
                                   "pr.pro_codigo = 'PRECO-300-1'")),
              QStringLiteral("2.0001/2.0001"));
}

// In a fresh installation the first file's issuer takes the installation's company of the user; an issuer outside
// the user's companies never makes one, nor does the installation's company of a user who does not have it.
TEST_F(ImportacaoXmlTest, TheFirstIssuerTakesTheInstallationsCompanyOfTheUser)
{
    // Company 2 normally owns the issuer's CNPJ. Taking it away leaves the issuer outside all
    // companies, as in an installation just made.
    sql("UPDATE empresa SET emp_cnpj = '55666777000190' WHERE id = 2");
    // A company in use that kept the installation's name is no one's to take.
    sql("UPDATE empresa SET emp_nome = 'EMPRESA PADRAO' WHERE id = 1");
    grava(raiz + QStringLiteral("/emuso.xml"), emitida(400, "PROD-", 1));
    {
        auto j = janela();
        j->btnImportar->click();
        // Company 1 has the installation's name but also a CNPJ, 04252011000110, so it counts as
        // in use. The name alone must not be enough for it to be taken over.
        EXPECT_FALSE(j->Memo1->toPlainText().contains(QStringLiteral("Adicionando empresa: ")));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_nome || '|' || emp_cnpj FROM empresa WHERE id = 1")),
              QStringLiteral("EMPRESA PADRAO|04252011000110"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 0);
    // Removed so that the next run doesn't meet it: once company 1 has taken this issuer's CNPJ,
    // number 400 would no longer be a foreign document.
    QFile::remove(raiz + QStringLiteral("/emuso.xml"));
    // Without a CNPJ the company is free to be taken. The tax regime is set to 3 so that the 1
    // expected afterwards can only come from the document's issuer.
    sql("UPDATE empresa SET emp_cnpj = NULL, emp_crt = 3 WHERE id = 1");
    const auto emitente = [](TNFe &nfe) {
        nfe.Emit.xNome = "LOJA EMITENTE LTDA";
        nfe.Emit.xFant = "LOJA EMITENTE";
        nfe.Emit.IE = "ISENTO";
        nfe.Emit.IM = "12345";
        nfe.Emit.CNAE = "4751201";
        nfe.Emit.CRT = crtSimplesNacional;
        nfe.Emit.EnderEmit.xLgr = "RUA DAS FLORES";
        nfe.Emit.EnderEmit.CEP = 1310100;
        nfe.Emit.EnderEmit.fone = "1133334444";
    };
    const int empresas = conta(QStringLiteral("SELECT count(*) FROM empresa"));
    grava(raiz + QStringLiteral("/a.xml"), emitida(401, "PROD-", 1, emitente));
    std::string outra = emitida(402, "PROD-", 1);
    const std::string cnpj = "<emit><CNPJ>11222333000181</CNPJ>";
    outra.replace(outra.find(cnpj), cnpj.size(), "<emit><CNPJ>99888777000100</CNPJ>");
    // A second issuer in the same run. By the time a company could be taken for it, the rule must
    // still refuse, since only the issuer of `a.xml` may have company 1.
    grava(raiz + QStringLiteral("/sub/b.xml"), outra);
    auto j = janela();
    j->btnImportar->click();
    const QString log = j->Memo1->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("\nAdicionando empresa: LOJA EMITENTE"))) << log.toStdString();
    // Counted, not just looked for: a second line would mean that the foreign issuer was also
    // given a company.
    EXPECT_EQ(log.count(QStringLiteral("Adicionando empresa: ")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Emitente 99888777000100 não é uma empresa do usuário, arquivo ignorado.")))
        << log.toStdString();
    // Every field comes from the issuer's group. The CEP 1310100 is padded to 01310100, the
    // simplified regime becomes 1, and the city is the one of the generated address, which the
    // test leaves alone.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT emp_nome || '|' || emp_fantasia || '|' || emp_cnpj || '|' || emp_ie || '|' "
                  "|| emp_im || '|' || emp_endereco || '|' || emp_cep || '|' || id_cidade || '|' || emp_fone || '|' || "
                  "emp_cnae || '|' || emp_crt FROM empresa WHERE id = 1")),
              QStringLiteral("LOJA EMITENTE LTDA|LOJA EMITENTE|11222333000181|ISENTO|12345|RUA DAS "
                             "FLORES|01310100|3550308|1133334444|4751201|1"));
    // The same number of companies as before: the existing row was rewritten, not joined by a new
    // one.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa")), empresas);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(n.id_empresa || ':' || i.nnf, ',') FROM nfe n JOIN nfe_ide i "
                                   "ON i.id_nfe = n.id")),
              QStringLiteral("1:401"));

    // The installation's company of a user who does not have it stays as it is.
    sql("UPDATE empresa SET emp_nome = 'EMPRESA PADRAO', emp_cnpj = NULL WHERE id = 1");
    // The name and the missing CNPJ make company 1 look fresh again, so the user's lost link to it
    // is the one thing that can stop the takeover.
    sql("DELETE FROM usuario_empresa WHERE id_usuario = 1 AND id_empresa = 1");
    grava(raiz + QStringLiteral("/c.xml"), emitida(403, "PROD-", 1, emitente));
    j->Memo1->clear();
    j->btnImportar->click();
    EXPECT_FALSE(j->Memo1->toPlainText().contains(QStringLiteral("Adicionando empresa: ")));
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_nome || '|' || coalesce(emp_cnpj, '') FROM empresa WHERE id = 1")),
              QStringLiteral("EMPRESA PADRAO|"));
    // Still only number 401 from the earlier run; 403 was refused although its issuer is the one
    // accepted before.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
}

// Each item's ICMS row holds the group as the file has it: the determination and relief codes only where the
// amounts they qualify are above zero, the retained, shared, deferred, simplified-regime and destination amounts in
// their own columns, and the item's approximate tax total.
TEST_F(ImportacaoXmlTest, TheIcmsRowOfEachItemHoldsItsGroup)
{
    const auto m = [](const char *v) { return Currency::fromText(v); };
    // The own operation's base of 100 at 12 %.
    const auto base = [&](TICMS &ic, TpcnCSTIcms cst) {
        ic.CST = cst;
        ic.modBC = dbiValorOperacao;
        ic.vBC = m("100");
        ic.pICMS = m("12");
    };
    // The position in this list is the item number less one, and the expected cases below are
    // matched by that order. A group added in the middle shifts all the items after it.
    const std::vector<std::function<void(TICMS &)>> grupos = {
        [&](TICMS &ic) { // 1: own operation
            base(ic, cst00);
            ic.vICMS = m("12");
        },
        [&](TICMS &ic) { // 2: exempt with relief, no base
            // Without a base the determination code must be stored as null, while the relief
            // reason is kept because the relieved amount, 7.5, is above zero.
            ic.CST = cst40;
            ic.vICMSDeson = m("7.5");
            ic.motDesICMS = mdiOutros;
        },
        [&](TICMS &ic) { // 3: with substitution
            // The figures agree: 100 with a margin of 40 % gives a base of 140, 18 % of it is
            // 25.2, and less the 12 of the own operation leaves 13.2.
            base(ic, cst10);
            ic.vICMS = m("12");
            ic.modBCST = dbisMargemValorAgregado;
            ic.pMVAST = m("40");
            ic.vBCST = m("140");
            ic.pICMSST = m("18");
            ic.vICMSST = m("13.2");
        },
        [&](TICMS &ic) { // 4: substitution retained earlier
            // The retained amounts have columns of their own, and neither the own base nor the
            // substitution base is filled, so both determination codes must be null.
            ic.CST = cst60;
            ic.vBCSTRet = m("50");
            ic.vICMSSTRet = m("9");
        },
        [&](TICMS &ic) { // 5: shared between states
            // 17 % of 100 is 17, and less the own 12 leaves 5. The list type gives a substitution
            // code of 1, different from item 3's 4, so a fixed code would be noticed.
            base(ic, cstPart10);
            ic.vICMS = m("12");
            ic.modBCST = dbisListaNegativa;
            ic.vBCST = m("100");
            ic.pICMSST = m("17");
            ic.vICMSST = m("5");
            ic.pBCOp = m("60");
            ic.UFST = "MT";
        },
        [&](TICMS &ic) { // 6: deferred
            // Half of the 12 is deferred, so 6 goes to the deferred column and 6 remains as the
            // amount due; the full 12 is kept apart as the operation's amount.
            base(ic, cst51);
            ic.vICMSOp = m("12");
            ic.pDif = m("50");
            ic.vICMSDif = m("6");
            ic.vICMS = m("6");
        },
        [&](TICMS &ic) { // 7: substitution passed on to the destination state
            // The reader's own value for this group is not the plain 41, but the column must hold
            // the two digits `41`.
            ic.CST = cstRep41;
            ic.vBCSTRet = m("80");
            ic.vICMSSTRet = m("8");
            ic.vBCSTDest = m("90");
            ic.vICMSSTDest = m("5.6");
        },
    };
    grava(raiz + QStringLiteral("/icms.xml"), emitida(601, "ICMS-", int(grupos.size()), [&](TNFe &nfe) {
              for (std::size_t i = 0; i < grupos.size(); ++i)
              {
                  TICMS &ic = nfe.Det[int(i)].Imposto.ICMS;
                  // A fresh group for each item, so that no amount of the generated note stays
                  // behind and fills a column expected to be null.
                  ic = TICMS();
                  grupos[i](ic);
                  nfe.Det[int(i)].Imposto.vTotTrib = m("31.45");
              }
          }));
    // The simplified regime's group, written only by an issuer of that regime.
    grava(raiz + QStringLiteral("/simples.xml"), emitida(602, "ICMSSN-", 1, [&](TNFe &nfe) {
              // The issuer's regime has to be changed along with the group, or the file would be
              // written with the normal regime's group and the CSOSN would be lost.
              nfe.Emit.CRT = crtSimplesNacional;
              TICMS &ic = nfe.Det[0].Imposto.ICMS;
              ic = TICMS();
              ic.CSOSN = csosn101;
              ic.pCredSN = m("2.5");
              ic.vCredICMSSN = m("2.5");
              nfe.Det[0].Imposto.vTotTrib = m("31.45");
          }));
    janela()->btnImportar->click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();

    // Per item of the two documents, in order: column, expected text (null: no value).
    struct TCaso
    {
        int item;
        std::vector<std::pair<const char *, const char *>> colunas;
    };
    // Seven cases for number 601 and one for 602, in the order of the query below. Only the
    // columns named in a case are checked.
    const std::vector<TCaso> casos = {
        {1,
         {{"cst", "00"},
          {"csosn", nullptr},
          {"modbc", "3"},
          {"vbc", "100"},
          {"picms", "12"},
          {"modbcst", nullptr},
          {"motdesicms", nullptr},
          {"vtottrib", "31.45"}}},
        {2, {{"cst", "40"}, {"modbc", nullptr}, {"modbcst", nullptr}, {"motdesicms", "9"}, {"vicmsdeson", "7.5"}}},
        {3,
         {{"modbc", "3"},
          {"modbcst", "4"},
          {"pmvast", "40"},
          {"vbcst", "140"},
          {"picmsst", "18"},
          {"vicmsst", "13.2"},
          {"motdesicms", nullptr}}},
        {4, {{"cst", "60"}, {"modbc", nullptr}, {"modbcst", nullptr}, {"vbcstret", "50"}, {"vicmsstret", "9"}}},
        {5, {{"modbc", "3"}, {"modbcst", "1"}, {"ufst", "MT"}, {"pbcop", "60"}, {"vbcst", "100"}}},
        {6, {{"cst", "51"}, {"vicmsop", "12"}, {"pdif", "50"}, {"vicmsdif", "6"}, {"vicms", "6"}}},
        {7, {{"cst", "41"}, {"vbcstret", "80"}, {"vicmsstret", "8"}, {"vbcstdest", "90"}, {"vicmsstdest", "5.6"}}},
        {1,
         {{"csosn", "101"},
          {"cst", nullptr},
          {"modbc", nullptr},
          {"pcredsn", "2.5"},
          {"vcredicmssn", "2.5"},
          {"vtottrib", "31.45"}}},
    };
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT d.nitem, c.* FROM nfe_det_prod_icms c JOIN nfe_det_prod p ON p.id = c.id_nfe_det_prod JOIN nfe_det d "
        "ON d.id = p.id_nfe_det JOIN nfe_ide i ON i.id_nfe = d.id_nfe WHERE i.nnf IN (601, 602) ORDER BY i.nnf, "
        "d.nitem"));
    ASSERT_EQ(r.rows.size(), casos.size());
    for (int linha = 0; linha < int(casos.size()); ++linha)
    {
        const TCaso &caso = casos[std::size_t(linha)];
        // Rows and cases are paired by position, so a row out of place stops the test here instead
        // of giving a list of misleading column failures.
        ASSERT_EQ(r.integer(linha, QStringLiteral("nitem")), caso.item);
        for (const auto &[coluna, esperado] : caso.colunas)
        {
            const QString nome = QString::fromLatin1(coluna);
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(linha + 1).arg(nome).toStdString());
            // A null expectation is a check of its own: zero or an empty text in that column would
            // fail.
            if (!esperado)
            {
                EXPECT_TRUE(r.isNull(linha, nome)) << r.text(linha, nome).toStdString();
                continue;
            }
            ASSERT_FALSE(r.isNull(linha, nome));
            const QString lido = r.text(linha, nome);
            // The codes and the state are texts; the rest are numbers, compared whatever their scale.
            const bool numero =
                nome != QLatin1String("cst") && nome != QLatin1String("csosn") && nome != QLatin1String("ufst");
            if (numero)
                EXPECT_EQ(TDecimal::fromText(lido.toStdString()), TDecimal::fromText(esperado)) << lido.toStdString();
            else
                EXPECT_EQ(lido, QString::fromLatin1(esperado));
        }
    }
}

// Every item gets one row in each of its tax tables, filled from the file's groups (by rate or by unit) and left at
// zero where the item has no such group.
TEST_F(ImportacaoXmlTest, EachItemHasARowInEveryTaxTable)
{
    const auto m = [](const char *v) { return Currency::fromText(v); };
    grava(raiz + QStringLiteral("/impostos.xml"), emitida(701, "IMPOSTO-", 2, [&](TNFe &nfe) {
              TImposto &a = nfe.Det[0].Imposto; // by rate, with import tax
              // The IPI group is replaced as a whole before it is filled, so the amounts by rate
              // here and those by unit in the second item can't mix with what the generated note
              // had.
              a.IPI = TIPI();
              a.IPI.CST = ipi50;
              a.IPI.cEnq = "101";
              a.IPI.CNPJProd = "04252011000110";
              a.IPI.cSelo = "SELO7";
              a.IPI.qSelo = 3;
              a.IPI.vBC = m("100");
              a.IPI.pIPI = m("10");
              a.IPI.vIPI = m("10");
              a.PIS.CST = pis01;
              a.PIS.vBC = m("100");
              a.PIS.pPIS = m("1.65");
              a.PIS.vPIS = m("1.65");
              a.COFINS.CST = cof01;
              a.COFINS.vBC = m("100");
              a.COFINS.pCOFINS = m("7.6");
              a.COFINS.vCOFINS = m("7.6");
              a.II.vBc = m("200");
              a.II.vDespAdu = m("10");
              a.II.vII = m("20");
              a.II.vIOF = m("1");
              // The amounts follow from quantity times value: 4 x 2.5 = 10 for IPI, 4 x 0.5 = 2
              // for PIS, 4 x 0.75 = 3 for COFINS and 4 x 0.2 = 0.8 for its substitution. The PIS
              // substitution goes by rate instead, 1.65 % of 100.
              TImposto &b = nfe.Det[1].Imposto; // by unit, with substitution groups
              b.IPI = TIPI();
              b.IPI.CST = ipi50;
              b.IPI.qUnid = m("4");
              b.IPI.vUnid = m("2.5");
              b.IPI.vIPI = m("10");
              b.PIS.CST = pis03;
              b.PIS.qBCProd = m("4");
              b.PIS.vAliqProd = m("0.5");
              b.PIS.vPIS = m("2");
              b.COFINS.CST = cof03;
              b.COFINS.qBCProd = m("4");
              b.COFINS.vAliqProd = m("0.75");
              b.COFINS.vCOFINS = m("3");
              b.PISST.vBc = m("100");
              b.PISST.pPis = m("1.65");
              b.PISST.vPIS = m("1.65");
              b.COFINSST.qBCProd = m("4");
              b.COFINSST.vAliqProd = m("0.2");
              b.COFINSST.vCOFINS = m("0.8");
          }));
    janela()->btnImportar->click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // All the joins are inner ones, so an item lacking a row in any of the tax tables drops out of
    // the result. Together with the row count this checks for exactly one row per table.
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT d.nitem, ipi.cst AS ipi_cst, ipi.cenq, ipi.cnpjprod, ipi.cselo, ipi.qselo, ipi.vbc AS ipi_vbc, "
        "ipi.pipi, ipi.qunid, ipi.vunid, ipi.vipi, ii.vbc AS ii_vbc, ii.vdespadu, ii.vii, ii.viof, pis.cst AS pis_cst, "
        "pis.vbc AS pis_vbc, pis.ppis, pis.qbcprod AS pis_qbcprod, pis.valiqprod AS pis_valiqprod, pis.vpis, "
        "ps.vbc AS pisst_vbc, ps.ppis AS pisst_ppis, ps.vpis AS pisst_vpis, cof.cst AS cofins_cst, cof.pcofins, "
        "cof.qbcprod AS cofins_qbcprod, cof.valiqprod AS cofins_valiqprod, cof.vcofins, cs.vbc AS cofinsst_vbc, "
        "cs.qbcprod AS cofinsst_qbcprod, cs.valiqprod AS cofinsst_valiqprod, cs.vcofins AS cofinsst_vcofins "
        "FROM nfe_det_prod p JOIN nfe_det d ON d.id = p.id_nfe_det JOIN nfe_ide i ON i.id_nfe = d.id_nfe "
        "JOIN nfe_det_prod_ipi ipi ON ipi.id_nfe_det_prod = p.id JOIN nfe_det_prod_ii ii ON ii.id_nfe_det_prod = p.id "
        "JOIN nfe_det_prod_pis pis ON pis.id_nfe_det_prod = p.id JOIN nfe_det_prod_pisst ps ON ps.id_nfe_det_prod = "
        "p.id JOIN nfe_det_prod_cofins cof ON cof.id_nfe_det_prod = p.id JOIN nfe_det_prod_cofinsst cs ON "
        "cs.id_nfe_det_prod = p.id WHERE i.nnf = 701 ORDER BY d.nitem"));
    ASSERT_EQ(r.rows.size(), 2); // one row per item in each table: the joins multiply any second one
    // Per item: column, expected value (texts as they stand, numbers at any scale).
    const std::vector<std::vector<std::pair<const char *, const char *>>> casos = {
        {{"ipi_cst", "50"},  {"cenq", "101"},    {"cnpjprod", "04252011000110"},
         {"cselo", "SELO7"}, {"qselo", "3"},     {"ipi_vbc", "100"},
         {"pipi", "10"},     {"vipi", "10"},     {"ii_vbc", "200"},
         {"vdespadu", "10"}, {"vii", "20"},      {"viof", "1"},
         {"pis_cst", "01"},  {"pis_vbc", "100"}, {"ppis", "1.65"},
         {"vpis", "1.65"},   {"pisst_vbc", "0"}, {"cofins_cst", "01"},
         {"pcofins", "7.6"}, {"vcofins", "7.6"}, {"cofinsst_vcofins", "0"}},
        {{"ipi_cst", "50"},
         {"qunid", "4"},
         {"vunid", "2.5"},
         {"vipi", "10"},
         {"ii_vbc", "0"},
         {"vii", "0"},
         {"pis_cst", "03"},
         {"pis_qbcprod", "4"},
         {"pis_valiqprod", "0.5"},
         {"vpis", "2"},
         {"pisst_vbc", "100"},
         {"pisst_ppis", "1.65"},
         {"pisst_vpis", "1.65"},
         {"cofins_cst", "03"},
         {"cofins_qbcprod", "4"},
         {"cofins_valiqprod", "0.75"},
         {"vcofins", "3"},
         {"cofinsst_qbcprod", "4"},
         {"cofinsst_valiqprod", "0.2"},
         {"cofinsst_vcofins", "0.8"}},
    };
    // Columns compared letter by letter. The leading zero of `01` would be lost in a comparison as
    // numbers, and `SELO7` is no number at all.
    const QStringList textos{QStringLiteral("ipi_cst"), QStringLiteral("cenq"),    QStringLiteral("cnpjprod"),
                             QStringLiteral("cselo"),   QStringLiteral("pis_cst"), QStringLiteral("cofins_cst")};
    for (int linha = 0; linha < int(casos.size()); ++linha)
    {
        EXPECT_EQ(r.integer(linha, QStringLiteral("nitem")), linha + 1);
        for (const auto &[coluna, esperado] : casos[std::size_t(linha)])
        {
            const QString nome = QString::fromLatin1(coluna);
            SCOPED_TRACE(QStringLiteral("item %1, %2").arg(linha + 1).arg(nome).toStdString());
            ASSERT_FALSE(r.isNull(linha, nome));
            const QString lido = r.text(linha, nome);
            if (textos.contains(nome))
                EXPECT_EQ(lido, QString::fromLatin1(esperado));
            else
                EXPECT_EQ(TDecimal::fromText(lido.toStdString()), TDecimal::fromText(esperado)) << lido.toStdString();
        }
    }
}

// The totals, billing and transport rows of two documents, one with billing, service totals and retentions and one
// without any of them: each gets its one invoice row (empty and at zero without billing), its duplicates only when
// it has them, and one row of each total and of the carrier, retention and vehicle groups.
TEST_F(ImportacaoXmlTest, TotalsBillingAndTransportRowsOfEachDocument)
{
    const auto m = [](const char *v) { return Currency::fromText(v); };
    grava(raiz + QStringLiteral("/sem-cobranca.xml"), emitida(801, "TOTAL-", 1));
    // The figures fit together: 150 less a discount of 10 gives 140, paid in two duplicates of 70.
    // The plain document beside it shows that none of these amounts leaks from one file into the
    // other.
    grava(raiz + QStringLiteral("/com-cobranca.xml"), emitida(802, "TOTAL-", 1, [&](TNFe &nfe) {
              nfe.Cobr.Fat.nFat = "FAT-802";
              nfe.Cobr.Fat.vOrig = m("150");
              nfe.Cobr.Fat.vDesc = m("10");
              nfe.Cobr.Fat.vLiq = m("140");
              // Emptied first, so that the two duplicates made here are the only ones in the file.
              nfe.Cobr.Dup.Clear();
              for (int k = 1; k <= 2; ++k)
              {
                  TDupCollectionItem &du = nfe.Cobr.Dup.New();
                  du.nDup = "00" + std::to_string(k);
                  // The counter is the month: due on 10 January and 10 February 2030.
                  du.dVenc = EncodeDate(2030, k, 10);
                  du.vDup = m("70");
              }
              TISSQNtot &is = nfe.Total.ISSQNtot;
              is.vServ = m("50");
              is.vBC = m("50");
              is.vISS = m("2.5");
              // The date comes back as the text 20250315, because this column is compared as
              // compact text, unlike the duplicates' due dates.
              is.dCompet = EncodeDate(2025, 3, 15);
              is.vISSRet = m("1.25");
              is.cRegTrib = RTISSMEI;
              TretTrib &rt = nfe.Total.retTrib;
              rt.vRetCOFINS = m("3.04");
              rt.vRetCSLL = m("1.5");
              rt.vBCIRRF = m("100");
              rt.vIRRF = m("1.2");
              rt.vBCRetPrev = m("100");
              rt.vRetPrev = m("11");
              nfe.Transp.retTransp.vServ = m("30");
              nfe.Transp.retTransp.vBCRet = m("30");
              nfe.Transp.retTransp.pICMSRet = m("12");
              nfe.Transp.retTransp.vICMSRet = m("3.6");
              nfe.Transp.retTransp.CFOP = "5353";
              nfe.Transp.retTransp.cMunFG = 3550308;
          }));
    janela()->btnImportar->click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Per document number: query over its rows (`:n` its number), expected text.
    const QString doc = QStringLiteral(" JOIN nfe_ide i ON i.id_nfe = %1 WHERE i.nnf = :n");
    const struct
    {
        // A null expectation skips the query for that document; the number of its rows is still
        // checked by the count near the end of the list.
        const char *consulta, *de801, *de802;
    } casos[] = {
        {"SELECT count(*) || '/' || string_agg(coalesce(f.nfat, '') || '/' || f.vorig || '/' || f.vdesc || '/' || "
         "f.vliq, ',') FROM nfe_cobr_fat f%f.id_nfe",
         "1//0.00/0.00/0.00", "1/FAT-802/150.00/10.00/140.00"},
        {"SELECT coalesce(string_agg(d.ndup || '/' || d.dvenc || '/' || d.vdup, ',' ORDER BY d.ndup), '-') FROM "
         "nfe_cobr_fat_dup d JOIN nfe_cobr_fat f ON f.id = d.id_nfe_cobr_fat%f.id_nfe",
         "-", "001/2030-01-10/70.00,002/2030-02-10/70.00"},
        {"SELECT count(*) || '/' || string_agg(t.vserv || '/' || t.vbc || '/' || t.viss || '/' || "
         "coalesce(t.dcompet, '') || '/' || t.vissret || '/' || t.cregtrib, ',') FROM nfe_total_issqntot t%t.id_nfe",
         nullptr, "1/50.00/50.00/2.50/20250315/1.25/5"},
        {"SELECT count(*) || '/' || string_agg(t.vretpis || '/' || t.vretcofins || '/' || t.vretcsll || '/' || "
         "t.vbcirrf || '/' || t.virrf || '/' || t.vbcretprev || '/' || t.vretprev, ',') FROM nfe_total_rettrib t"
         "%t.id_nfe",
         "1/0.00/0.00/0.00/0.00/0.00/0.00/0.00", "1/0.00/3.04/1.50/100.00/1.20/100.00/11.00"},
        {"SELECT count(*) || '/' || string_agg(r.vserv || '/' || r.vbcret || '/' || r.picmsret || '/' || r.vicmsret "
         "|| '/' || coalesce(r.cfop, '') || '/' || coalesce(r.cmunfg, 0), ',') FROM nfe_transp_rettransp r JOIN "
         "nfe_transp p ON p.id = r.id_nfe_transp%p.id_nfe",
         "1/0.00/0.00/0.00/0.00//0", "1/30.00/30.00/12.00/3.60/5353/3550308"},
        {"SELECT count(*) FROM nfe_transp_transporta r JOIN nfe_transp p ON p.id = r.id_nfe_transp%p.id_nfe", "1", "1"},
        {"SELECT count(*) FROM nfe_transp_veictransp r JOIN nfe_transp p ON p.id = r.id_nfe_transp%p.id_nfe", "1", "1"},
        {"SELECT count(*) FROM nfe_total_icmstot t%t.id_nfe", "1", "1"},
        {"SELECT count(*) FROM nfe_total_issqntot t%t.id_nfe", "1", "1"},
    };
    for (const auto &caso : casos)
        for (const auto &[nnf, esperado] : {std::pair{801, caso.de801}, std::pair{802, caso.de802}})
        {
            if (!esperado)
                continue;
            QString consulta = QString::fromLatin1(caso.consulta);
            const qsizetype marca = consulta.indexOf(QLatin1Char('%'));
            // The single `%` in each query marks where the join goes, and what follows it is the
            // column to join on: `t%t.id_nfe` becomes `t JOIN nfe_ide i ON i.id_nfe = t.id_nfe
            // WHERE i.nnf = :n`. A query with another `%` before the marker would be cut at the
            // wrong place.
            consulta = consulta.left(marca) + doc.arg(consulta.mid(marca + 1));
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(nnf).arg(consulta).toStdString());
            // The query becomes a scalar subquery under the fixed name `v`, so all of them can be
            // read in the same way. It must therefore give one column and at most one row.
            const TDBResult r = admin->exec(QStringLiteral("SELECT (%1) AS v").arg(consulta), {P("n", nnf)});
            ASSERT_EQ(r.rows.size(), 1);
            EXPECT_EQ(r.text(0, QStringLiteral("v")), QString::fromLatin1(esperado));
        }
}

// What a file's protocol and environment let in: an authorised document always, an unauthorised one only under
// "Colocar em Edição" (status 0), a homologation document never; an empty or one-byte file leaves no log line.
TEST_F(ImportacaoXmlTest, TheProtocolAndEnvironmentDecideWhatIsImportedAndWithWhichStatus)
{
    struct Caso
    {
        int nNF;
        bool producao;
        int cStat;
        bool edicao;
        int status; // -1: not imported
    };
    // 401 and 404 are authorised, and keep status 1 whichever option is chosen. 402 and 403 have
    // the same protocol and differ in the option alone: not imported, or imported with status 0.
    // 405 and 406 are authorised homologation documents and stay out under both options.
    const Caso casos[] = {{401, true, 100, false, 1}, {402, true, 302, false, -1}, {403, true, 302, true, 0},
                          {404, true, 100, true, 1},  {405, false, 100, true, -1}, {406, false, 100, false, -1}};
    // One window serves all the cases, so an option left from the case before would show; that is
    // why each case sets its own.
    auto j = janela();
    for (const Caso &caso : casos)
    {
        SCOPED_TRACE(caso.nNF);
        // Each case must find only its own file, as the files of the earlier cases would otherwise
        // be imported again under the next option.
        QDir(raiz).removeRecursively();
        QDir().mkpath(raiz);
        // Built directly, because emitida() fixes the note as a production one and has no
        // parameter for the protocol's status.
        TNotaTeste n;
        n.producao = caso.producao;
        n.cStat = caso.cStat;
        n.nNF = caso.nNF;
        grava(raiz + QStringLiteral("/nota.xml"), GeraNotaFornecedor(n));
        (caso.edicao ? j->rbEdicao : j->rbAprovadas)->setChecked(true);
        j->btnImportar->click();
        // string_agg over no rows is null, which is read as an empty text, so a refused file
        // compares equal to QString(). A document imported twice would give two statuses and fail.
        const QString status = valor(QStringLiteral("SELECT string_agg(n.id_status::text, ',') FROM nfe n JOIN nfe_ide "
                                                    "i ON i.id_nfe = n.id WHERE n.entsai = 'S' AND i.nnf = %1")
                                         .arg(caso.nNF));
        EXPECT_EQ(status, caso.status < 0 ? QString() : QString::number(caso.status));
    }
    // Refusing a document is no failure: none of the six cases may raise a notice.
    EXPECT_EQ(mensagens, QStringList());

    QDir(raiz).removeRecursively();
    QDir().mkpath(raiz);
    grava(raiz + QStringLiteral("/vazio.xml"), std::string());
    grava(raiz + QStringLiteral("/um.xml"), std::string("<"));
    // The log still holds the lines of the six cases, so it is emptied before the run that must
    // leave none.
    j->Memo1->clear();
    j->btnImportar->click();
    EXPECT_EQ(j->Memo1->toPlainText().trimmed(), QString());
}

// Every authorised reader and every referenced document of the note has its own row, marked with its kind.
TEST_F(ImportacaoXmlTest, EachAuthorisedReaderAndReferencedDocumentHasItsRow)
{
    // The complete document already names one reader; a referenced NF-e, CT-e, invoice and producer's invoice.
    const std::string nfeReferida =
        GerarChaveAcesso(35, EncodeDate(2024, 3, 1), "11222333000181", 1, 1123, 1, 12345678, 55);
    // The last argument is the document model, 55 for the NF-e key above and 57 for this CT-e key.
    const std::string cte = GerarChaveAcesso(35, EncodeDate(2024, 3, 1), "11222333000181", 1, 88, 1, 12345679, 57);
    grava(raiz + QStringLiteral("/nota.xml"), emitida(501, "PROD-", 1, [&](TNFe &nfe) {
              nfe.autXML.New().CNPJCPF = "11444777000161";
              // Each New() adds an entry with a single kind of reference filled. The kind stored
              // in `tipo_ref` has to be told from which part is filled, giving NFE, CTE, NF and
              // NFP in this order.
              nfe.Ide.NFref.New().refNFe = nfeReferida;
              nfe.Ide.NFref.New().refCTe = cte;
              TRefNF &nf = nfe.Ide.NFref.New().RefNF;
              nf.cUF = 35;
              nf.AAMM = "2403";
              nf.CNPJ = "11444777000161";
              nf.modelo = 1;
              nf.serie = 2;
              nf.nNF = 77;
              TRefNFP &produtor = nfe.Ide.NFref.New().RefNFP;
              produtor.cUF = 51;
              produtor.AAMM = "2402";
              // An 11-digit number, so it belongs in `cpf`. The invoice reference before it has a
              // 14-digit company number, which goes to `cnpj`.
              produtor.CNPJCPF = "52998224725";
              produtor.IE = "132233445";
              produtor.modelo = "04";
              produtor.serie = 3;
              produtor.nNF = 91;
          }));
    auto j = janela();
    j->btnImportar->click();
    ASSERT_EQ(mensagens, QStringList());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(a.cnpj, ',' ORDER BY a.id) FROM nfe_autxml a")),
              QStringLiteral("04252011000110,11444777000161"));
    // The producer's model "04" is read as a number (as the reader reads that element), so it is stored as 4.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', r.tipo_ref, r.refnfe, r.refcte, r.cuf, r.aamm, r.cnpj, r.cpf, "
                  "r.ie, r.mod, r.serie, r.nnf), ',' ORDER BY r.id) FROM nfe_ide_nfref r JOIN nfe_ide i ON i.id = "
                  "r.id_nfe_ide WHERE i.nnf = 501")),
              QStringLiteral("NFE|%1,CTE|%2,NF|35|2403|11444777000161|1|2|77,NFP|51|2402|52998224725|132233445|4|3|91")
                  .arg(QString::fromStdString(nfeReferida), QString::fromStdString(cte)));
}

// An NFC-e without recipient is the consumer's (person 1, address 1) and still has its recipient row.
TEST_F(ImportacaoXmlTest, AnNfceWithoutRecipientIsTheConsumers)
{
    grava(raiz + QStringLiteral("/cupom.xml"), emitida(601, "PROD-", 1, [](TNFe &nfe) {
              nfe.Ide.modelo = 65;
              nfe.Ide.indFinal = cfConsumidorFinal;
              // Replaces the recipient that emitida() had set, so the document names nobody.
              nfe.Dest = TDest();
          }));
    // The document's carrier becomes a person of its own; no other person is made.
    const QString naoTransportadoras =
        QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_transportadora IS NOT TRUE");
    const int pessoas = conta(naoTransportadoras);
    auto j = janela();
    j->btnImportar->click();
    ASSERT_EQ(mensagens, QStringList()) << j->Memo1->toPlainText().toStdString();
    // Model 65 gives operation 13 where the NF-e tests have 9. The address and the person are both
    // row 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT n.id_operacao || '/' || n.id_pessoa_endereco || '/' || e.id_pessoa FROM nfe "
                                   "n JOIN pessoa_endereco e ON e.id = n.id_pessoa_endereco WHERE n.entsai = 'S'")),
              QStringLiteral("13/1/1"));
    // The recipient row must exist although it has neither a company nor a person number.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_dest d JOIN nfe n ON n.id = d.id_nfe WHERE n.entsai = "
                                   "'S' AND coalesce(d.cnpj, '') = '' AND coalesce(d.cpf, '') = ''")),
              1);
    EXPECT_EQ(conta(naoTransportadoras), pessoas);
}

// Items of one file that share a code not yet registered make one product, priced in every list at the first
// item's unit value; a missing NCM is made once with its group and subgroup; a registered product keeps its prices.
TEST_F(ImportacaoXmlTest, SharedCodesMakeOneProductAndAMissingNcmIsMadeOnce)
{
    // The group must be missing beforehand, or the test couldn't tell one made by the import from
    // one already there.
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM ncm_grupo WHERE id = 85")), 0);
    sql("INSERT INTO genero_produto (id, gen_descricao) VALUES (85, 'MAQUINAS ELETRICAS') ON CONFLICT DO NOTHING");
    // Inserted before the import, with a description and prices unlike the file's, so any
    // overwriting would be seen.
    const int antigo = inteiro("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES "
                               "('JA-CADASTRADO', 'PRODUTO ANTIGO', 2) RETURNING id");
    // The list rows of the product must exist right after its insert, as this only updates them.
    // Different values in cash and on term, 7 and 8, also show a swap of the two.
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 7, lis_pro_preco_prazo = 8 WHERE id_produto = %1")
            .arg(antigo));
    // emitida() gives each item a code of its own, and this test needs two items with the same
    // one, so the note is built by hand.
    TNotaTeste n;
    n.producao = true;
    n.nNF = 701;
    n.itens.clear();
    const struct
    {
        // Each total is 4 times the unit value: 25 gives 100 and 30 gives 120. The first two items
        // share a code at different values, which is what decides whose price the product gets.
        const char *codigo, *ncm, *unitario, *total;
    } itens[] = {{"COMUM-1", "85176299", "25", "100"},
                 {"COMUM-1", "85176299", "30", "120"},
                 {"OUTRO-1", "85176299", "5", "20"},
                 {"JA-CADASTRADO", "85176299", "9", "36"}};
    for (const auto &i : itens)
    {
        TItemNota item;
        item.cProd = i.codigo;
        item.NCM = i.ncm;
        item.vUnCom = i.unitario;
        item.vProd = i.total;
        n.itens.push_back(item);
    }
    grava(raiz + QStringLiteral("/comum.xml"), GeraNotaFornecedor(n));
    auto j = janela();
    j->btnImportar->click();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1) << mensagens.join(QLatin1Char('\n')).toStdString();
    // The shared code merges products, not items: four item rows remain for three products.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = 'COMUM-1'")), 1);
    // Genus 85 is the first two digits of the NCM 85176299. The next check uses the same digits
    // for the group and the first four, 8517, for the subgroup.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_ncm || '/' || id_genero_produto || '/' || id_unidade_medida FROM "
                                   "produto WHERE pro_codigo = 'COMUM-1'")),
              QStringLiteral("85176299/85/2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(n.ncm_descricao || '|' || g.ncm_grupo_descricao || '|' || "
                                   "s.ncm_subgrupo_descricao || '|' || s.id_ncm_grupo, ',') FROM ncm n JOIN ncm_grupo "
                                   "g ON g.id = 85 JOIN ncm_subgrupo s ON s.id = 8517 WHERE n.id = 85176299 AND "
                                   "n.id_ncm_grupo = 85 AND n.id_ncm_subgrupo = 8517")),
              QString::fromUtf8("ADICIONADO NA IMPORTACAO|ADICIONADO NA IMPORTAÇÃO|ADICIONADO NA IMPORTAÇÃO|85"));
    // Every list row of the new product, in cash and on term, at the first item's value.
    const QString precos = QStringLiteral(
        "SELECT count(*) || ':' || string_agg(DISTINCT lp.lis_pro_preco::numeric(15,2) || '/' || "
        "lp.lis_pro_preco_prazo::numeric(15,2), ',') FROM lista_produto lp JOIN produto p ON p.id = lp.id_produto "
        "WHERE p.pro_codigo = '%1'");
    const QString listas = QString::number(conta(QStringLiteral("SELECT count(*) FROM lista WHERE lis_principal")));
    // Guards the three price checks, which use this number as their expected count of list rows.
    ASSERT_NE(listas, QStringLiteral("0"));
    // 25 and not 30: the second item with the same code neither adds a price nor replaces the
    // first one's.
    EXPECT_EQ(valor(precos.arg(QStringLiteral("COMUM-1"))), listas + QStringLiteral(":25.00/25.00"));
    EXPECT_EQ(valor(precos.arg(QStringLiteral("OUTRO-1"))), listas + QStringLiteral(":5.00/5.00"));
    // The file sells this product at 9, but the registered prices 7 and 8 stay in every list.
    EXPECT_EQ(valor(precos.arg(QStringLiteral("JA-CADASTRADO"))), listas + QStringLiteral(":7.00/8.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(antigo)),
              QStringLiteral("PRODUTO ANTIGO"));
    // Each new product has its data row, one box of one.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(d.pro_dad_quantidade_caixa::integer || '/' || "
                                   "d.pro_dad_periodicidade_dias, ',') FROM produto_dado d JOIN produto p ON p.id = "
                                   "d.id_produto WHERE p.pro_codigo IN ('COMUM-1', 'OUTRO-1')")),
              QStringLiteral("1/0,1/0"));
}

// A document issued in contingency keeps its moment and reason; a normal one leaves both empty.
TEST_F(ImportacaoXmlTest, TheContingencyMomentAndReasonAreKeptOnlyWhenGiven)
{
    grava(raiz + QStringLiteral("/contingencia.xml"), emitida(711, "CONT-", 1, [](TNFe &nfe) {
              // The contingency type is set together with the moment and the reason, so the file
              // is a complete contingency document.
              nfe.Ide.tpEmis = teSVCAN;
              nfe.Ide.dhCont = EncodeDateTime(2024, 3, 15, 9, 0, 0);
              nfe.Ide.xJust = "Falha de comunicacao com a SEFAZ de origem";
          }));
    grava(raiz + QStringLiteral("/normal.xml"), emitida(712, "NORM-", 1));
    auto j = janela();
    j->btnImportar->click();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 2) << mensagens.join(QLatin1Char('\n')).toStdString();
    // The dashes stand for nulls, so the normal document must have no value at all in either
    // column. Only the day is compared, which leaves the hour of the moment out of this check.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.nnf || ':' || coalesce(to_char(i.dhcont, 'YYYY-MM-DD'), "
                                   "'-') || ':' || coalesce(i.xjust, '-'), ',' ORDER BY i.nnf) FROM nfe_ide i")),
              QStringLiteral("711:2024-03-15:Falha de comunicacao com a SEFAZ de origem,712:-:-"));
}
