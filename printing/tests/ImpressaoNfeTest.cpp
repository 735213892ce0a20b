// ImpressaoNfeTest.cpp - the issuing module's prints through TImpressaoNfeFR: documents stored with their XML,
// the delivered templates in table relatorio, the PDFs read back by poppler's tools.
#include "printing/tests/TesteImpressaoNfe.h"

namespace
{

// Saving a PDF is not a print. The call returns the path it wrote and leaves the document's
// impresso flag at N, whereas the printing calls in the tests below set it to S.
TEST_F(ImpressaoNfeTest, PdfOfAnAuthorisedNFeIsNamedByItsKey)
{
    const int id = guardado(55);
    const QString pdf = nfe->SalvarNfeFastPdf(id, pasta.path());
    // Checked before the name is compared: an empty key on both sides would let a file called just
    // "-nfe.pdf" pass. An access key has 44 digits.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(pdf, pasta.filePath(chave + QStringLiteral("-nfe.pdf")));
    // An ASSERT, because the steps after it run poppler's tools on this file and would only add
    // misleading failures if it were missing.
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string texto = Texto(pdf);
    for (const std::string &trecho : {chaveImpressa(), std::string("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                                      std::string("CLIENTE DESTINO SA"), std::string("PRODUTO NUMERO 2")})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho;
    // The counterpart of the cancelled test below: the mark must depend on the document's status
    // and not be a fixed part of the template.
    EXPECT_EQ(texto.find("NFe Cancelada"), std::string::npos);
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    // The run of spaces is pdfinfo's own column padding after the label, so it has to match the
    // tool's output exactly.
    EXPECT_NE(info.find("Author:          " + TDmNfe::SistemaImpressao().toStdString()), std::string::npos) << info;
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
}

// Prepares the same e-mail twice, with the printing service and then without it, and looks at what
// ends up in the e-mail folder each time.
TEST_F(ImpressaoNfeTest, EmailCarriesTheDanfePdf)
{
    const int id = guardado(55);
    nfe->PreparaEmailNfe(id, 1, true);
    const QDir email(nfe->PastaEmail());
    EXPECT_TRUE(email.exists(chave + QStringLiteral("-nfe.xml")));
    ASSERT_TRUE(email.exists(chave + QStringLiteral("-nfe.pdf"))) << email.entryList().join(u' ').toStdString();
    EXPECT_NE(Texto(email.filePath(chave + QStringLiteral("-nfe.pdf"))).find(chaveImpressa()), std::string::npos);
    // Listing the archive is enough to see the names in it. Tool also expects exit code 0, so a
    // missing or unreadable zip fails here too.
    const std::string zip =
        Tool(QStringLiteral("unzip"), {QStringLiteral("-l"), email.filePath(QStringLiteral("pdfzip.zip"))});
    EXPECT_NE(zip.find(chave.toStdString() + "-nfe.pdf"), std::string::npos) << zip;

    // Without the printing service the e-mail goes without a PDF, and the user is told.
    nfe->setImpressao(nullptr);
    // The document and its key are the same as in the first preparation, so a PDF left over from
    // that one would fail the next check. The folder is asked for again rather than taken from
    // `email`, which was read before this call.
    nfe->PreparaEmailNfe(id, 1, true);
    EXPECT_FALSE(QDir(nfe->PastaEmail()).exists(chave + QStringLiteral("-nfe.pdf")));
    // Registro holds one entry per message, as kind, title and text, and contains on the list
    // compares whole entries: the wording must match to the last character.
    EXPECT_TRUE(pergunta.Registro().contains(QStringLiteral("AVISO: Atenção! - Impressão do DANFE não disponível!")));
}

// The stored status alone makes the difference: the same model 55 saved with the default status
// prints the authorisation heading and no mark.
TEST_F(ImpressaoNfeTest, CancelledDocumentCarriesTheMark)
{
    const int id = guardado(55, stnCancelada);
    const std::string texto = Texto(nfe->SalvarNfeFastPdf(id, pasta.path()));
    EXPECT_NE(texto.find("NFe Cancelada"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"), std::string::npos);
}

// A model 65 document sent to the A4 component takes its paper from parameter 94. Only the exact
// text "Ticket" gives the roll; "ticket" in lower case falls back to A4 like other text, so the
// comparison is case-sensitive.
TEST_F(ImpressaoNfeTest, NFCeOnTheA4ComponentFollowsTheLayoutParameter)
{
    // Two different printer names are set so that a mix-up shows: the component must end with the
    // one from parameter 45, although parameter 12 is the one an NF-e takes on this same
    // component.
    parametroEmpresa(45, QStringLiteral("IMPRESSORA NFCE"));
    parametroEmpresa(12, QStringLiteral("IMPRESSORA NFE"));
    const int id = guardado(65);
    struct Caso
    {
        const char *nome;
        const char *layout;
        bool rolo; // template 19 (80 mm) rather than 18 (A4)
    };
    for (const Caso &c :
         {Caso{"exact Ticket", "Ticket", true}, Caso{"lower case", "ticket", false}, Caso{"A4", "A4", false}})
    {
        SCOPED_TRACE(c.nome);
        parametroEmpresa(94, QLatin1String(c.layout));
        QPrinter p(QPrinter::HighResolution);
        const QString arquivo = pasta.filePath(QLatin1String(c.layout) + QStringLiteral(".pdf"));
        // The print goes to this printer object, directed to a file, so no real printer is needed
        // and the page can be measured.
        imprimeEm(p, arquivo);
        nfe->ImprimirDanfeFastA4(id, 0);
        ASSERT_TRUE(QFile::exists(arquivo));
        EXPECT_NE(Texto(arquivo).find("CONSUMIDOR NÃO IDENTIFICADO"), std::string::npos);
        const double largura = LarguraPagina(arquivo);
        // Widths are in PDF points, 72 to the inch: an 80 mm roll is about 227 and A4 about 595,
        // so 300 separates them with room on both sides.
        EXPECT_EQ(largura < 300, c.rolo) << largura;
        const TZOVaNFeDANFEFR &a4 = impressao.ZOVaNFeDANFEFR1();
        EXPECT_EQ(a4.Impressora, "IMPRESSORA NFCE");
        // For model 65 the margins are a tenth of those the NF-e test below expects on the same
        // component: 0.8 against 8.0 at the bottom and 0.51 against 5.1 at the right.
        EXPECT_DOUBLE_EQ(a4.MargemInferior, 0.8);
        EXPECT_DOUBLE_EQ(a4.MargemDireita, 0.51);
        EXPECT_TRUE(a4.Cancelada == false && a4.MostraPreview == false);
        EXPECT_EQ(impresso(id), QStringLiteral("S"));
    }
    // Qt lists hidden top-level widgets here as well, so a preview or progress window that was
    // merely hidden and not destroyed would fail this.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(ImpressaoNfeTest, NFeOnA4TakesItsPrinterMarginsAndDecimals)
{
    parametroEmpresa(12, QStringLiteral("IMPRESSORA NFE"));
    // Parameter 120 gives the decimals of the quantity and parameter 71 its mask; both are read
    // back from CasasDecimais below. They are set to three places to differ from the two of the
    // unit value's mask.
    parametroEmpresa(120, QStringLiteral("3"));
    parametroEmpresa(71, QStringLiteral("#,###,###,##0.000"));
    parametroEmpresa(138, QStringLiteral("true"));
    const int id = guardado(55);
    QPrinter p(QPrinter::HighResolution);
    const QString arquivo = pasta.filePath(QStringLiteral("a4.pdf"));
    imprimeEm(p, arquivo);
    nfe->ImprimirDanfeFastA4(id, 1);
    // The component keeps the settings of its last print, so they can be inspected after the call
    // has returned.
    const TZOVaNFeDANFEFR &a4 = impressao.ZOVaNFeDANFEFR1();
    EXPECT_EQ(a4.Impressora, "IMPRESSORA NFE");
    EXPECT_DOUBLE_EQ(a4.MargemInferior, 8.0);
    EXPECT_DOUBLE_EQ(a4.MargemEsquerda, 6.0);
    EXPECT_DOUBLE_EQ(a4.MargemDireita, 5.1);
    EXPECT_EQ(a4.CasasDecimais.qCom(), 3);
    EXPECT_EQ(a4.CasasDecimais.MaskqCom, "#,###,###,##0.000");
    // Not set by this test: the quantity's mask must not spill over into the unit value's.
    EXPECT_EQ(a4.CasasDecimais.MaskvUnCom, "#,###,##0.00");
    EXPECT_TRUE(a4.ExpandeLogoMarca);
    EXPECT_EQ(a4.ImprimeValor, iuComercialETributavel);
    // The mask reaches the page: 2 under "0.000" prints as 2,000. The mask writes its separators
    // the English way, while the page uses the Brazilian decimal comma.
    EXPECT_NE(Texto(arquivo).find("2,000"), std::string::npos);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));
}

// Prints a ticket and then saves the PDF of the same document, so that paper or output file left
// from the first job would show in the second.
TEST_F(ImpressaoNfeTest, PdfAfterATicketPrintIsStillTheA4Layout)
{
    const int id = guardado(65);
    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("cupom.pdf")));
    nfe->ImprimirDanfeFastCupom(id, 1);
    // Proves that the first job really used the roll; without this the A4 check at the end would
    // say nothing about a switch between layouts.
    EXPECT_LT(LarguraPagina(pasta.filePath(QStringLiteral("cupom.pdf"))), 300);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(impressao.ZOVaNFeDANFCEFR1().MargemEsquerda, 0.6);

    // Neither novo nor novo/sub exists in the test's folder yet, so the save has to create the
    // whole path. The name ends in "-nfe.pdf" for model 65 too.
    const QString pdf = nfe->SalvarNfeFastPdf(id, pasta.filePath(QStringLiteral("novo/sub")));
    EXPECT_EQ(pdf, pasta.filePath(QStringLiteral("novo/sub/") + chave + QStringLiteral("-nfe.pdf")));
    EXPECT_GT(LarguraPagina(pdf), 500);
}

TEST_F(ImpressaoNfeTest, NoStoredXmlWarnsAndPrintsNothing)
{
    // documento makes the record without storing an XML for it, unlike guardado in the other
    // tests.
    const int id = documento(stnAprovada);
    // Sets a known starting value, so that the N expected at the end means no call marked the
    // document as printed.
    sql(QStringLiteral("UPDATE nfe_ide SET impresso = 'N' WHERE id_nfe = %1").arg(id));
    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("nada.pdf")));
    nfe->ImprimirDanfeFastA4(id, 1);
    nfe->ImprimirDanfeFastCupom(id, 1);
    nfe->ImprimirCCe(id);
    // A missing XML is a warning and an empty path here, not an exception; callers have to test
    // the returned path.
    EXPECT_TRUE(nfe->SalvarNfeFastPdf(id, pasta.path()).isEmpty());
    // Four calls, four warnings: A4, ticket, correction letter and PDF each report it once.
    EXPECT_EQ(pergunta.Registro().count(QStringLiteral("AVISO: Atenção! - Não encontrou arquivo xml!")), 4);
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
    // The printer was pointed at a file in this folder, so a job started with nothing to print
    // would leave nada.pdf behind.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// In contrast to the missing XML, these failures are thrown: the component's own exception for a
// model without a template, runtime_error for a template row without content, invalid_argument for
// an unknown document.
TEST_F(ImpressaoNfeTest, FailuresReachTheCaller)
{
    const int id = guardado(55);
    // A model without a template leaves the component without one.
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '57' WHERE id_nfe = %1").arg(id));
    EXPECT_THROW(nfe->SalvarNfeFastPdf(id, pasta.path()), EZOVaNFeDANFEFR);
    // The model is put back first, so that the next failure can only come from the emptied
    // template 14, the one model 55 uses here.
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '55' WHERE id_nfe = %1").arg(id));
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = 14"));
    EXPECT_THROW(nfe->SalvarNfeFastPdf(id, pasta.path()), std::runtime_error);
    EXPECT_THROW(nfe->ImprimirDanfeFastA4(999999, 1), std::invalid_argument);
    // None of the failed calls may leave an empty or partial PDF, nor, as checked next, mark the
    // document as printed.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
}

TEST_F(ImpressaoNfeTest, LetterOfHighestAcceptedSequence)
{
    const int id = guardado(55, stnCancelada);
    // The rows tell two wrong choices apart. Taking the highest sequence alone would print letter
    // 3, which was refused with status 573; taking the first accepted one would print letter 1.
    // Only the highest sequence among those with status 135 gives letter 2.
    const struct
    {
        int seq, cStat;
        const char *texto;
    } cartas[] = {{1, 135, "PRIMEIRA CORRECAO ACEITA"},
                  {2, 135, "SEGUNDA CORRECAO ACEITA"},
                  {3, 573, "TERCEIRA CORRECAO RECUSADA"}};
    for (const auto &c : cartas)
    {
        // GravarXML returns the id of the stored XML, which the row below needs in id_xml to lead
        // from the letter to its text.
        const int xml = nfe->GravarXML(XmlCarta(c.seq, c.cStat, c.texto), 0);
        // The id is one above the highest present, or 1 in an empty table. Since it rises with the
        // sequence, the refused letter is also the newest row.
        sql(QStringLiteral("INSERT INTO nfe_carta_correcao (id, id_nfe, id_xml, nfe_car_tpamb, nfe_car_chnfe, "
                           "nfe_car_proc_cstat, nfe_car_nseqevento, nfe_car_xcorrecao) SELECT COALESCE(max(id), 0) + "
                           "1, :n, :x, 2, :k, :c, :s, :t FROM nfe_carta_correcao"),
            {{QStringLiteral("n"), id},
             {QStringLiteral("x"), xml},
             {QStringLiteral("k"), QLatin1String(kChave)},
             {QStringLiteral("c"), c.cStat},
             {QStringLiteral("s"), c.seq},
             {QStringLiteral("t"), QLatin1String(c.texto)}});
    }
    const QString pdf = nfe->SalvarCCeFastPdf(id, pasta.path());
    ASSERT_TRUE(pdf.endsWith(QStringLiteral("-procEventoNFe.pdf"))) << pdf.toStdString();
    const std::string texto = Texto(pdf);
    EXPECT_NE(texto.find("SEGUNDA CORRECAO ACEITA"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("PRIMEIRA"), std::string::npos);
    EXPECT_EQ(texto.find("TERCEIRA"), std::string::npos);
    // The letter goes through the same component as the DANFE, and the status of its document is
    // carried over: this one was stored as cancelled.
    EXPECT_TRUE(impressao.ZOVaNFeDANFEFR1().Cancelada);

    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("carta.pdf")));
    // Printing must choose the same letter as saving does.
    nfe->ImprimirCCe(id);
    EXPECT_NE(Texto(pasta.filePath(QStringLiteral("carta.pdf"))).find("SEGUNDA CORRECAO ACEITA"), std::string::npos);
}

// The two ways to a letter report its absence differently: printing informs the user and returns,
// saving throws.
TEST_F(ImpressaoNfeTest, NoAcceptedLetter)
{
    const int id = guardado(55);
    nfe->ImprimirCCe(id);
    EXPECT_TRUE(pergunta.Registro().contains(
        QStringLiteral("INFORMAÇÃO: Impressão Cancelada! - Carta de correção não encontrada!")));
    EXPECT_THROW(nfe->SalvarCCeFastPdf(id, pasta.path()), std::runtime_error);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

} // namespace

// ---- the templates a structure run delivers ------------------------------------------------------------------

// The database as a first installation leaves it, whose structure run had no template to deliver: the templates
// come only from the structure run of the maintenance window's routine, as this program carries them.
class EstruturaModelosTest : public ImpressaoNfeTest
{
protected:
    void SetUp() override
    {
        // Goes straight to TTesteNfe::SetUp, past the one of ImpressaoNfeTest, so the report
        // module and the printing service are set up by hand here.
        TTesteNfe::SetUp();
        // A skip or a fatal failure in the base only leaves that function. Without this check the
        // lines below would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        relatorios = std::make_unique<TDmRelatorios>();
        nfe->setImpressao(&impressao);
    }
    // The structure button of the maintenance window on this database; its log.
    QStringList estrutura()
    {
        TSchemaInstaller instalador(dm->unConn);
        QStringList mensagens;
        // Messages meant for the user are collected instead of shown, and any message fails the
        // run below, just as a recorded failure does.
        instalador.onMensagem = [&mensagens](const QString &m) { mensagens << m; };
        instalador.RodaPermissao = [] { RodaPermissao(); };
        instalador.btEstruturaClick(TSchemaInstaller::jbEstrutura);
        EXPECT_TRUE(instalador.failures().isEmpty()) << instalador.failures().join(u'\n').toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
        return instalador.log();
    }
    // The stored template of a report, unscrambled by the store's rule.
    QByteArray guardado(int numero)
    {
        // The scrambling is its own inverse: the tests store with ScrambleTemplate and read back
        // with the same call. value(0) yields an empty result instead of an index error when the
        // row is missing.
        return ScrambleTemplate(
            sql(QStringLiteral("SELECT rel_arquivo FROM relatorio WHERE id = :id"), {{QStringLiteral("id"), numero}})
                .rows.value(0)
                .value(0)
                .toByteArray());
    }
};

TEST_F(EstruturaModelosTest, StructureRunDeliversTheTemplatesAndKeepsAChangedOne)
{
    // The qualifier is needed: this class's guardado(int) hides the inherited one and reads a
    // template instead of storing a document.
    const int id = ImpressaoNfeTest::guardado(65);
    QPrinter antes(QPrinter::HighResolution);
    imprimeEm(antes, pasta.filePath(QStringLiteral("antes.pdf")));
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared; it must
    // name report 19, the ticket's template.
    try
    {
        nfe->ImprimirDanfeFastCupom(id, 1);
        ADD_FAILURE() << "printed without a template";
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_STREQ(e.what(), "Modelo de impressão 19 não cadastrado!");
    }

    const QStringList log = estrutura();
    // The full count may appear only once, although a run reports its deliveries more than once:
    // the second run below has two such lines.
    EXPECT_EQ(log.filter(QStringLiteral("Modelos de impressão entregues: 5")).size(), 1)
        << log.join(u'\n').toStdString();
    // Every numbered template of the folder, byte for byte, in the row the permission catalogue gave it.
    const QDir fonte(QStringLiteral(KIVO_RELATORIOS_DIR));
    const QStringList arquivos = fonte.entryList({QStringLiteral("[0-9]*.xml")}, QDir::Files);
    // A fixed list, in the name order entryList returns. A new numbered template in the folder has
    // to be added here and to the count of 5 above.
    ASSERT_EQ(arquivos, (QStringList{QStringLiteral("14.xml"), QStringLiteral("16.xml"), QStringLiteral("18.xml"),
                                     QStringLiteral("19.xml"), QStringLiteral("88.xml")}));
    for (const QString &a : arquivos)
    {
        SCOPED_TRACE(a.toStdString());
        // The file name is the report's id: 14.xml belongs in row 14.
        const int numero = QFileInfo(a).baseName().toInt();
        QFile f(fonte.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado(numero), f.readAll());
        int permissao = 0;
        for (const TPermissaoCatalogo &p : CatalogoPermissoes())
            if (p.relatorio == numero)
                permissao = p.id;
        // Stays 0 when the catalogue has no entry for the report, which would otherwise show only
        // as a puzzling mismatch in the next check.
        EXPECT_GT(permissao, 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT id_permissao FROM relatorio WHERE id = :id"),
                          {{QStringLiteral("id"), numero}}),
                  permissao);
    }
    EXPECT_TRUE(log.filter(QStringLiteral("Modelos de impressão alterados")).isEmpty())
        << log.join(u'\n').toStdString();

    // The printout after an authorisation now finds its template: the key and the protocol are on the ticket.
    QPrinter depois(QPrinter::HighResolution);
    const QString pdf = pasta.filePath(QStringLiteral("depois.pdf"));
    imprimeEm(depois, pdf);
    nfe->ImprimirDanfeFastCupom(id, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_NE(Texto(pdf).find(chaveImpressa()), std::string::npos) << Texto(pdf);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));

    // A template changed afterwards (by a designer outside the program) survives the next structure run; the
    // untouched ones stay the delivered ones.
    const QByteArray alterado = Template(19).replace("DANFE NFC-e", "DANFE NFC-e DA LOJA");
    // Written by SQL, past the delivery routine, so rel_md5_entregue still describes the delivered
    // text and no longer fits the content. That is how the change is noticed.
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a WHERE id = 19"),
        {{QStringLiteral("a"), ScrambleTemplate(alterado)}});
    const QStringList log2 = estrutura();
    EXPECT_EQ(guardado(19), alterado);
    EXPECT_EQ(guardado(14), Template(14));
    // Two lines, because this run reports its delivery twice; both must name 19 and no other
    // report ahead of it.
    EXPECT_EQ(log2.filter(QStringLiteral("Modelos de impressão alterados, mantidos: 19")).size(), 2)
        << log2.join(u'\n').toStdString();
    EXPECT_EQ(log2.filter(QStringLiteral("Modelos de impressão entregues: 0")).size(), 2)
        << "the untouched ones were current: " << log2.join(u'\n').toStdString();
}

// The delivery rule of one template: written into an empty row or over the program's own last delivery, never
// over a template changed since (the version updater's writes included), and never into a missing row.
TEST_F(EstruturaModelosTest, DeliveryReplacesOnlyWhatTheProgramDelivered)
{
    TDBConnection &c = *dm->unConn;
    // Row 19 is still empty, so the first text goes in. The second replaces it because the content
    // is still what was last delivered, and repeating the second finds nothing to do and answers
    // Atual.
    ASSERT_EQ(EntregaModeloRelatorio(c, 19, "versao 1"), TEntregaModelo::Entregue);
    EXPECT_EQ(guardado(19), QByteArray("versao 1"));
    ASSERT_EQ(EntregaModeloRelatorio(c, 19, "versao 2"), TEntregaModelo::Entregue);
    EXPECT_EQ(guardado(19), QByteArray("versao 2")) << "a newer program's template replaces its own older one";
    EXPECT_EQ(EntregaModeloRelatorio(c, 19, "versao 2"), TEntregaModelo::Atual);
    EXPECT_EQ(guardado(19), QByteArray("versao 2"));

    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a WHERE id = 19"),
        {{QStringLiteral("a"), ScrambleTemplate("do usuario")}});
    // The stored fingerprint belongs to "versao 2" while the row holds "do usuario", so the row
    // counts as changed and is kept.
    EXPECT_EQ(EntregaModeloRelatorio(c, 19, "versao 3"), TEntregaModelo::Mantido);
    EXPECT_EQ(guardado(19), QByteArray("do usuario"));
    // A row written before fingerprints were kept counts as changed.
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a, rel_md5_entregue = NULL WHERE id = 14"),
        {{QStringLiteral("a"), ScrambleTemplate("do atualizador")}});
    // With no fingerprint there is no proof that the program wrote the content, so the doubt is
    // settled in favour of keeping it.
    EXPECT_EQ(EntregaModeloRelatorio(c, 14, "versao 3"), TEntregaModelo::Mantido);
    EXPECT_EQ(guardado(14), QByteArray("do atualizador"));

    // An unknown report is answered with a result, not an exception, and no row is created for it.
    EXPECT_EQ(EntregaModeloRelatorio(c, 999999, "x"), TEntregaModelo::SemRelatorio);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM relatorio WHERE id = 999999")), 0);
}
