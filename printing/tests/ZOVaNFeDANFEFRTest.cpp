// ZOVaNFeDANFEFRTest.cpp - the DANFE and DANFCE components on the delivered templates 14 and 19, read back from
// the PDF by poppler's tools and the barcodes by zxing-cpp.
#include "printing/ZOVaNFeDANFEFR.h"

#include "base/ZOVaUtil.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "printing/tests/TesteImpressao.h"
#include "reports/ReportOutput.h"

#include <functional>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Follows one authorised note from the component to the finished file: path, visible text,
// document properties and key barcode. The last is read from a rendered picture, so it fails if
// the bars are drawn wrongly even when the text is right.
TEST(TZOVaNFeDANFEFR, AuthorisedNFeOnTemplate14)
{
    // QTemporaryDir deletes its folder when it goes out of scope, so it has to live until the last
    // external tool has read the PDF and the page picture.
    QTemporaryDir dir;
    TNFe n = Nota(55, 3);
    TZOVaNFeDANFEFR d;
    d.Sistema = "Kivo Teste";
    d.FR().FastFile = Template("14");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirDANFEPDF(&n);
    // The component builds the file name itself from the folder and the access key. The check on
    // it is an ASSERT because the steps below open this path, and a wrong name would only produce
    // a string of misleading failures.
    const std::string esperado = dir.path().toStdString() + "/" + kChave + "-nfe.pdf";
    ASSERT_EQ(d.ArquivoPDF, esperado);
    const QString pdf = QString::fromStdString(esperado);

    // The "-" makes pdftotext write to standard output instead of a file beside the PDF. The key
    // is looked for in groups of four digits, as it is printed, and not as the unbroken digits of
    // kChave.
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char *trecho :
         {"3524 0512 3456 7800 0195 5500 1000 0000 0110 0000 0010", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
          "135240000012345 02/05/2024 10:01:02", "LOJA EXEMPLO LTDA", "CLIENTE DESTINO SA", "98.765.432/0001-98",
          "PRODUTO NUMERO 1", "PRODUTO NUMERO 3", "1.234,00", "7.404,00", "VENDA DE MERCADORIA"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho;

    // pdfinfo pads its labels to a fixed column, so the runs of spaces belong to the expected
    // strings. The document title fills Title, Subject and Keywords, while Sistema fills Author,
    // Creator and Producer.
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    for (const char *linha : {"Title:           Nota Fiscal Eletrônica", "Subject:         Nota Fiscal Eletrônica",
                              "Keywords:        Nota Fiscal Eletrônica", "Author:          Kivo Teste",
                              "Creator:         Kivo Teste", "Producer:        Kivo Teste"})
        EXPECT_NE(info.find(linha), std::string::npos) << linha << "\n" << info;

    // The key barcode sits at 117 mm, 17 mm inside the printable area; the owner's margins are 6 mm left
    // and 8 mm top.
    const int dpi = 300;
    // With the margins added, the barcode begins at 117 + 6 = 123 mm across and 17 + 8 = 25 mm
    // down. The crop starts at 118 and 23 mm, which leaves white before the first bar; Code 128
    // readers need that to find the start.
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("p")), dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Decode(Crop(page, dpi, 118, 23, 88, 14), ZXing::BarcodeFormat::Code128), kChave);
}

// Modulo 11, weights 2 to 9 from the right, remainders 0 and 1 giving 0 (NF-e taxpayer's manual).
int Modulo11(const std::string &digitos)
{
    // For "12" the sum is 2*2 + 1*3 = 7, and 11 - 7 gives 4. The weight is 2 + i % 8, so the ninth
    // digit from the right starts again at 2.
    int soma = 0;
    for (size_t i = 0; i < digitos.size(); ++i)
        soma += (digitos[digitos.size() - 1 - i] - '0') * int(2 + i % 8);
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, hence the separate
    // branch for them.
    return soma % 11 < 2 ? 0 : 11 - soma % 11;
}

// In this contingency type the DANFE carries a second Code 128 barcode with data of the note. The
// test sets the inputs of that string, decodes the bars from the page and recomputes the check
// digit independently with Modulo11.
TEST(TZOVaNFeDANFEFR, FormSecurityContingencyPrintsTheDataBarcode)
{
    QTemporaryDir dir;
    TNFe n = Nota(55, 3);
    n.Ide.tpEmis = teFSDA;
    // An outgoing sale: the data string's state is the recipient's.
    n.Ide.tpNF = tnSaida;
    // A municipality code of the IBGE begins with the two digits of its state, here the 35
    // expected at the head of the data string.
    n.Dest.EnderDest.cMun = 3550308;
    // A value above zero goes with the "1" expected for own ICMS. Nothing is set for ICMS-ST here,
    // and the string is expected to say "2" for it.
    n.Total.ICMSTot.vICMS = Currency(100);
    TZOVaNFeDANFEFR d;
    d.FR().FastFile = Template("14");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirDANFEPDF(&n);
    const QString pdf = QString::fromStdString(d.ArquivoPDF);
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_NE(texto.find("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS"), std::string::npos);
    EXPECT_NE(texto.find("DADOS DA NF-E"), std::string::npos);

    const int dpi = 300;
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("c")), dpi);
    // The key is also printed as Code 128, so the crop must not reach it. This strip runs from
    // 42.5 to 51.5 mm, below the 23 to 37 mm strip used for the key on the same template.
    const std::string dados = Decode(Crop(page, dpi, 118, 42.5, 88, 9), ZXing::BarcodeFormat::Code128);
    // 35 data digits and one check digit. It must be an ASSERT, because dados[35] is read below
    // and a failed decode could give a shorter string.
    ASSERT_EQ(dados.size(), 36u) << dados;
    // State 35, emission type 5, the recipient's CNPJ, 7.404,00 in cents, own ICMS yes, ICMS-ST no, day 02.
    EXPECT_EQ(dados.substr(0, 35), "35598765432000198000000007404001202");
    // For the string above the weighted sum is 482, the remainder by 11 is 9, and the check digit
    // is therefore 2.
    EXPECT_EQ(dados[35] - '0', Modulo11(dados.substr(0, 35)));
}

// Printing without an argument takes the documents held in NotasFiscais and joins them in a single
// PDF, instead of writing one file for each note.
TEST(TZOVaNFeDANFEFR, HeldDocumentsMakeOneReport)
{
    QTemporaryDir dir;
    TZOVaNFeMotor motor;
    TNotasFiscais lista(&motor);
    for (int i = 0; i < 3; ++i)
    {
        // The notes get 2, 3 and 4 items and the numbers 10, 11 and 12, so a document printed
        // twice or left out shows up in the text.
        TNFe n = Nota(55, 2 + i);
        n.Ide.nNF = 10 + i;
        lista.Add().NFe() = n;
    }
    TZOVaNFeDANFEFR d;
    d.setZOVaNFe(&motor);
    // The component receives the list's address. Both the list and the engine are declared before
    // d, so they are destroyed after it.
    d.NotasFiscais = &lista;
    d.FR().FastFile = Template("14");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirDANFEPDF();
    const std::string info = Tool(QStringLiteral("pdfinfo"), {QString::fromStdString(d.ArquivoPDF)});
    // Takes what follows "Pages:" up to the end of that line and trims the padding, so "Pages:
    // 3" becomes "3". Three pages means one for each of these short notes.
    EXPECT_EQ(
        QString::fromStdString(info).section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed(),
        QStringLiteral("3"));
    const std::string texto =
        Tool(QStringLiteral("pdftotext"), {QString::fromStdString(d.ArquivoPDF), QStringLiteral("-")});
    // The page count alone would also be right if one note were printed three times. The printed
    // form has nine digits with points, so 10 becomes 000.000.010.
    for (const char *numero : {"000.000.010", "000.000.011", "000.000.012"})
        EXPECT_NE(texto.find(numero), std::string::npos) << numero;
}

// The component's PDF switches reach the export: without embedded fonts the DANFE holds no font and no
// searchable text, with them both.
TEST(TZOVaNFeDANFEFR, PdfFontSwitchReachesTheExport)
{
    QTemporaryDir dir;
    TNFe n = Nota(55, 1);
    for (const bool fontes : {true, false})
    {
        // The trace adds the current value of the switch to a failure message; without it the two
        // rounds could not be told apart.
        SCOPED_TRACE(fontes);
        TZOVaNFeDANFEFR d;
        d.FastFile() = Template("14");
        d.IncorporarFontesPdf() = fontes;
        // Each round writes to its own subfolder, because the file name depends on the note and
        // both rounds print the same one. filePath() only builds a name, so the subfolder is not
        // created here.
        d.setPathPDF(dir.filePath(fontes ? QStringLiteral("com") : QStringLiteral("sem")).toStdString());
        d.ImprimirDANFEPDF(&n);
        const QString pdf = QString::fromStdString(d.ArquivoPDF);
        // pdffonts prints two heading lines before the list of fonts, so more than two non-empty
        // lines means that at least one font is in the file. A PDF without fonts leaves just the
        // heading.
        const QStringList linhas = QString::fromStdString(Tool(QStringLiteral("pdffonts"), {pdf}))
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.size() > 2, fontes) << linhas.join(QLatin1Char('|')).toStdString();
        // Without fonts the text is no longer stored as characters, so pdftotext finds nothing to
        // extract. The comparison with fontes checks both directions with one statement.
        EXPECT_EQ(Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).find("LOJA EXEMPLO LTDA") !=
                      std::string::npos,
                  fontes);
    }
}

// The prepared report of every held document, of the events and of the voiding: nothing without a template.
TEST(TZOVaNFeDANFEFR, PreparedReportsOverTheEnginesDocuments)
{
    TZOVaNFeMotor motor;
    TNotasFiscais lista(&motor);
    for (int i = 0; i < 2; ++i)
        lista.Add().NFe() = Nota(55, 1 + i);
    TZOVaNFeDANFEFR d;
    d.setZOVaNFe(&motor);
    d.NotasFiscais = &lista;
    // With no template set these three calls answer with nullptr. PrepareReport behaves
    // differently and throws for a blank setting, as TemplateSettingRule shows, so callers of
    // these methods have to test the pointer.
    EXPECT_EQ(d.PreparedReport(), nullptr);
    EXPECT_EQ(d.PreparedReportEvento(), nullptr);
    EXPECT_EQ(d.PreparedReportInutilizacao(), nullptr);
    d.FastFile() = Template("14");
    // The result points to the report inside the component, as the comparison below proves. The
    // caller must not delete it or use it after d is gone.
    TReport *r = d.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &d.FR().frxReport());
    EXPECT_EQ(r->prepared().pages.size(), 2) << "both documents";
}

// Fixes the exact messages for a bad template setting and the order of the checks: the template is
// looked at before the document.
TEST(TZOVaNFeDANFEFR, TemplateSettingRule)
{
    TNFe n = Nota(55, 1);
    TZOVaNFeDANFEFR d;
    struct Caso
    {
        const char *nome, *setting, *mensagem;
    } casos[] = {
        {"missing file", "a/b/DANFE.fr3", "Caminho do arquivo de impressão do DANFE \"a/b/DANFE.fr3\" inválido."},
        {"empty", "  ", "Caminho do arquivo de impressão do DANFE não assinalado."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A setting made up of blanks counts as not assigned, whereas a path that leads nowhere is
        // quoted in the message as it was given.
        d.FR().FastFile = c.setting;
        try
        {
            d.FR().PrepareReport(&n);
            // Without this line a call that throws nothing would pass unnoticed, since the message
            // is compared only inside the catch.
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaNFeDANFEFR &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // The blank setting left by the last case of the loop is still in force here, so the template
    // and the document are both missing. Reordering the cases changes which setting this line
    // tests.
    EXPECT_THROW(d.FR().PrepareReport(nullptr), EZOVaNFeDANFEFR) << "the empty setting is checked first";
    // With a valid template the check moves on to the document, so the null pointer now brings the
    // message about the missing engine.
    d.FR().FastFile = Template("14");
    try
    {
        d.FR().PrepareReport(nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaNFeDANFEFR &e)
    {
        EXPECT_STREQ(e.what(), "Propriedade ZOVaNFe não assinalada.");
    }
}

// Millimetres from the page's left edge to the first dark pixel column.
double PrimeiraColunaEscura(const QImage &page, int dpi)
{
    // The outer loop goes over columns, so the first hit is the leftmost one whatever its height
    // on the page. The limit of 128 skips pale edge pixels. At 150 dpi a hit in column 35 gives 35
    // * 25.4 / 150 = 5.93 mm.
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 128)
                return x * 25.4 / dpi;
    // A page without a dark pixel gives -1, which lies outside the tolerance of both expected
    // margins and so fails the test.
    return -1;
}

// A margin of 0 in the component means "keep what the template says" and not a margin of zero
// width.
TEST(TZOVaNFeDANFEFR, MarginsReplaceTheTemplatesOnlyAboveZero)
{
    struct Caso
    {
        const char *nome;
        double margem, esperada;
    } casos[] = {
        {"owner's 6 mm", 6, 6},
        {"0 keeps the template's 5 mm", 0, 5},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        TNFe n = Nota(55, 1);
        TZOVaNFeDANFEFR d;
        d.MargemEsquerda = c.margem;
        d.FR().FastFile = Template("14");
        d.setPathPDF(dir.path().toStdString());
        d.ImprimirDANFEPDF(&n);
        // The margin is checked twice: here as the exact number in the prepared page, and below as
        // the place where ink really begins in the PDF.
        EXPECT_DOUBLE_EQ(d.FR().frxReport().prepared().pages.at(0).marginLeft, c.esperada);
        const int dpi = 150;
        const QImage page = Rasterise(QString::fromStdString(d.ArquivoPDF), dir.filePath(QStringLiteral("m")), dpi);
        // One pixel at 150 dpi is about 0.17 mm, so 0.4 allows for a little over two pixels. The
        // two cases are 1 mm apart and cannot be mistaken for each other.
        EXPECT_NEAR(PrimeiraColunaEscura(page, dpi), c.esperada, 0.4);
    }
}

// An engine answering the NFC-e look-ups as the services table would.
class MotorTeste : public TZOVaNFeMotor
{
public:
    // The key and the state number are copied into the address, so a decoded QR code also proves
    // that the component passed the right ones. With state 35 the text ends in "|2|2|35|ABC".
    std::string GetURLQRCode(int CUF, TpcnTipoAmbiente, const std::string &AChaveNFe, const std::string &, TDateTime,
                             Currency, Currency, const std::string &, double) override
    {
        return "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + AChaveNFe + "|2|2|" + std::to_string(CUF) +
               "|ABC";
    }
    std::string GetURLConsultaNFCe(int, TpcnTipoAmbiente, double) override
    {
        return "https://www.nfce.fazenda.sp.gov.br/consulta";
    }
};

// A cash NFC-e of three items on the roll ticket component with template 19, its PDFs in a folder of its own.
struct TRolo
{
    // The order of the members matters: they are destroyed in reverse, so the component goes
    // first, while the engine it points to and the note still exist.
    QTemporaryDir dir;
    MotorTeste motor;
    TNFe n = Nota(65, 3);
    TZOVaNFeDANFCEFR d;
    TRolo()
    {
        // New() returns a reference to the payment inside the note, so filling p changes n itself.
        auto &p = n.pag.New();
        p.tPag = fpDinheiro;
        p.vPag = Currency(100);
        d.setZOVaNFe(&motor);
        d.FR().FastFile = Template("19");
        d.setPathPDF(dir.path().toStdString());
    }
};

// Checks the ticket's text and QR code, then that the page of the roll grows with the items, and
// last that a QR text already present in the note wins over the one from the engine.
TEST(TZOVaNFeDANFCEFR, RollTicketOnTemplate19)
{
    TRolo rolo;
    QTemporaryDir &dir = rolo.dir;
    TNFe &n = rolo.n;
    TZOVaNFeDANFCEFR &d = rolo.d;
    // The amount is read with a decimal point and printed with a comma, hence the search for
    // "25,96".
    n.pag.vTroco = Currency::fromText("25.96");
    d.ImprimirDANFEPDF(&n);
    const QString pdf = QString::fromStdString(d.ArquivoPDF);
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char *trecho :
         {"CONSUMIDOR NÃO IDENTIFICADO", "Troco R$", "25,96", "https://www.nfce.fazenda.sp.gov.br/consulta"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho;

    const int dpi = 300;
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("t")), dpi);
    ASSERT_FALSE(page.isNull());
    // The whole page is searched, with no crop. The note has no QR text of its own here, so the
    // decoded one must be what MotorTeste answers for this key and state 35.
    EXPECT_EQ(Decode(page, ZXing::BarcodeFormat::QRCode),
              std::string("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + kChave + "|2|2|35|ABC");

    // Taken now because the next PrepareReport replaces the prepared pages.
    const double curto = d.FR().frxReport().prepared().pages.at(0).height;
    TNFe longa = Nota(65, 40);
    // The accented letter also checks that the text passes through the QR code and back without
    // damage to its encoding.
    longa.infNFeSupl.qrCode = "https://qr.exemplo/p=própria";
    d.FR().PrepareReport(&longa);
    // 40 * 2.5 asks for more than 100 mm of extra height. The long ticket has 37 more items than
    // the first, so each must add about 2.7 mm; a page of fixed height would fail.
    EXPECT_GT(d.FR().frxReport().prepared().pages.at(0).height, curto + 40 * 2.5);
    d.ImprimirDANFEPDF(&longa);
    const QImage page2 = Rasterise(QString::fromStdString(d.ArquivoPDF), dir.filePath(QStringLiteral("l")), dpi);
    EXPECT_EQ(Decode(page2, ZXing::BarcodeFormat::QRCode), "https://qr.exemplo/p=própria")
        << "a document's own QR text prints unchanged";
}

// No line of text of the roll ticket is drawn over another one: the title's second line ("Consumidor Eletrônica")
// stays above the item header, whatever the lines a text wraps into.
TEST(TZOVaNFeDANFCEFR, RollTicketLinesDoNotOverlap)
{
    TRolo rolo;
    TNFe &n = rolo.n;
    TZOVaNFeDANFCEFR &d = rolo.d;
    // Works on the prepared page and not on a PDF, since the exact position and line height of
    // every text are at hand there.
    d.FR().PrepareReport(&n);
    const TPreparedPage &pagina = d.FR().frxReport().prepared().pages.at(0);
    // One printed text, with its lines joined by "|" for messages, and the area that those lines
    // really cover.
    struct Desenho
    {
        QString texto;
        QRectF area;
    };
    QVector<Desenho> textos;
    // The area is built from the number of lines times the line height, starting at textTop, and
    // not from the item's own box, because wrapped text can run past the box. It is cut by 0.05 mm
    // at top and bottom so that lines which merely touch are not reported. Blank texts draw
    // nothing and are left out.
    for (const TPreparedItem &i : pagina.items)
        if (i.kind == TPreparedItem::ikText && !i.lines.join(QString()).trimmed().isEmpty())
            textos.append({i.lines.join(QLatin1Char('|')), QRectF(i.rect.left(), i.rect.top() + i.textTop,
                                                                  i.rect.width(), i.lines.size() * i.lineHeight)
                                                               .adjusted(0, 0.05, 0, -0.05)});
    bool titulo = false;
    for (int a = 0; a < textos.size(); ++a)
    {
        titulo = titulo || textos[a].texto.contains(QStringLiteral("Consumidor Eletrônica"));
        // Starting at a + 1 compares each pair once and never a text with itself.
        for (int b = a + 1; b < textos.size(); ++b)
            EXPECT_FALSE(textos[a].area.intersects(textos[b].area))
                << textos[a].texto.toStdString() << " / " << textos[b].texto.toStdString();
    }
    // Also guards the loop above, which would pass without a single comparison if the page held no
    // text. As lines are joined by "|", the words have to stand together on one line to be found.
    EXPECT_TRUE(titulo) << "the title is printed whole";
    // The ticket's picture, to be looked at, when KIVO_TELAS names a folder.
    if (const QString pasta = qEnvironmentVariable("KIVO_TELAS"); !pasta.isEmpty())
    {
        // The checks above needed no file, so the PDF is exported here just for the picture.
        d.ImprimirDANFEPDF(&n);
        QFile::copy(QString::fromStdString(d.ArquivoPDF), pasta + QStringLiteral("/danfce.pdf"));
    }
}

TEST(TZOVaNFeDANFEFR, NFCeOnA4Template18)
{
    // The A4 component prints an NFC-e with the A4 NFC-e template; the model-65 rules apply there too.
    QTemporaryDir dir;
    MotorTeste motor;
    TNFe n = Nota(65, 3);
    TZOVaNFeDANFEFR d;
    // The engine is needed even for a single note passed by pointer, because the QR code address
    // comes from it.
    d.setZOVaNFe(&motor);
    d.FR().FastFile = Template("18");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirDANFEPDF(&n);
    const QString pdf = QString::fromStdString(d.ArquivoPDF);
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char *trecho : {"CONSUMIDOR NÃO IDENTIFICADO", "PRODUTO NUMERO 3", "7.404,00"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho;
    const int dpi = 200;
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("a")), dpi);
    // The same text as on the roll ticket: the address depends on the note and the engine, not on
    // the component or the paper.
    EXPECT_EQ(Decode(page, ZXing::BarcodeFormat::QRCode),
              std::string("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + kChave + "|2|2|35|ABC");
}

// With preview and setup dialog both off, ImprimirDANFE has to go straight to the printer object
// it was given.
TEST(TZOVaNFeDANFCEFR, DirectPrintOpensNoWindow)
{
    QTemporaryDir dir;
    MotorTeste motor;
    TNFe n = Nota(65, 2);
    TZOVaNFeDANFCEFR d;
    d.setZOVaNFe(&motor);
    d.MostraPreview = false;
    d.MostraSetup = false;
    d.FR().FastFile = Template("19");
    // A QPrinter in PDF mode takes the place of a real device, so what was sent to the printer can
    // be read back as text.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    d.FR().Dispositivo = &impressora;
    d.ImprimirDANFE(&n);
    // topLevelWidgets() also lists hidden windows, so a preview that was created but not shown
    // would be noticed, and so would one left alive by an earlier test.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    const std::string texto =
        Tool(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("impresso.pdf")), QStringLiteral("-")});
    EXPECT_NE(texto.find("CONSUMIDOR NÃO IDENTIFICADO"), std::string::npos);
}

// The document's print mode and paper reach the printer: the roll ticket scaled onto A4 prints on A4 sheets; the
// preview takes the border icons.
TEST(TZOVaNFeDANFCEFR, PrintModeAndPaperReachThePrinterAndTheIconsThePreview)
{
    QTemporaryDir dir;
    MotorTeste motor;
    TNFe n = Nota(65, 2);
    TZOVaNFeDANFCEFR d;
    d.setZOVaNFe(&motor);
    d.MostraPreview = false;
    d.MostraSetup = false;
    d.FastFile() = Template("19");
    // PrintMode(), PrintOnSheet() and BorderIcon() return references, so assigning to the call
    // sets the option.
    d.PrintMode() = pmScale;
    d.PrintOnSheet() = 9;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    impressora.setOutputFileName(pdf);
    d.FR().Dispositivo = &impressora;
    d.ImprimirDANFE(&n);
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo adds the name of a known paper after the page size, so "(A4)" shows that the sheet
    // changed and not merely the scale of the drawing.
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    EXPECT_NE(Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).find("CONSUMIDOR NÃO IDENTIFICADO"),
              std::string::npos);

    ASSERT_TRUE(d.FR().PrepareReport(&n));
    TReportPreview preview(d.FR().frxReport().prepared(), {});
    d.BorderIcon() = biSystemMenu;
    // Called directly on a preview that is never shown, so the window flags can be examined
    // without opening a window.
    d.FR().frxReportPreview(preview);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The same preview is used again, which shows that the buttons switched off a moment ago can
    // be switched back on. The icons are bits joined with "|".
    d.BorderIcon() = biSystemMenu | biMinimize | biMaximize;
    d.FR().frxReportPreview(preview);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The named objects the before-print rules switch, each printing its own name.
constexpr const char *kObjetosNomeados = R"(<report name="t"><page paper="A4">
  <band type="title" name="ReportTitle1" height="5"><text name="T" left="0" top="0" width="50" height="5">TITULO</text></band>
  <band type="summary" name="Resumo" height="20" child="ChildContingenciaCabecalho">
    <text name="Memo25" left="0" top="0" width="50" height="5">MEMO25</text>
    <text name="ValorTributos" left="0" top="5" width="50" height="5">TRIBUTOS</text>
  </band>
  <band type="child" name="ChildContingenciaCabecalho" height="5"><text name="C" left="0" top="0" width="50" height="5">CONTINGENCIA</text></band>
</page></report>)";

// Runs a tiny report in which each object prints a word of its own, so the presence of a word
// tells whether the rule let that object through.
TEST(TZOVaNFeDANFCEFR, BeforePrintRulesOnNamedObjects)
{
    struct Caso
    {
        const char *nome;
        bool logo, tributos, contingencia;
    } casos[] = {
        {"bare ticket", false, false, false},
        {"logo, tax burden and offline emission", true, true, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        MotorTeste motor;
        TNFe n = Nota(65, 1);
        if (c.tributos)
            n.Total.ICMSTot.vTotTrib = Currency(3);
        if (c.contingencia)
        {
            // Offline emission means the note has been issued but not yet authorised, so its
            // protocol number is removed as well.
            n.Ide.tpEmis = teOffLine;
            n.procNFe.nProt.clear();
        }
        TZOVaNFeDANFCEFR d;
        d.setZOVaNFe(&motor);
        if (c.logo)
            d.Logo = "logo";
        // The setting holds the report's XML itself here, not a path; both forms are accepted.
        d.FR().FastFile = kObjetosNomeados;
        ASSERT_TRUE(d.FR().PrepareReport(&n));
        const QString texto = d.FR().frxReport().prepared().pageText(0).join(QLatin1Char(' '));
        // The title band depends on the logo and the tax text on vTotTrib. The contingency band
        // depends on the emission type, even though the summary band names it as its child in the
        // template.
        EXPECT_EQ(texto.contains(QLatin1String("TITULO")), c.logo);
        EXPECT_EQ(texto.contains(QLatin1String("TRIBUTOS")), c.tributos);
        EXPECT_EQ(texto.contains(QLatin1String("CONTINGENCIA")), c.contingencia);
        EXPECT_TRUE(texto.contains(QLatin1String("MEMO25"))) << "the protocol box always has a value here";
    }
}

TEST(TZOVaNFeDANFEFR, LowerCaseFr3IsAPath)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("danfe.fr3"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Template() returns the text of the report, so this writes a real template file whose path
    // can be used as the setting.
    f.write(Template("14").c_str());
    // Closing flushes the buffered text to disk; PrepareReport reads the file through its path and
    // could otherwise find it incomplete.
    f.close();
    TNFe n = Nota(55, 1);
    TZOVaNFeDANFEFR d;
    d.FR().FastFile = caminho.toStdString();
    EXPECT_TRUE(d.FR().PrepareReport(&n));
    EXPECT_TRUE(
        d.FR().frxReport().prepared().pageText(0).join(QLatin1Char(' ')).contains(QLatin1String("PRODUTO NUMERO 1")));
}

// Measures the white space around the QR code on the prepared page, in units of the code's own
// modules, for the A4 and the roll template.
TEST(TZOVaNFeDANFCEFR, DeliveredTemplatesKeepTheQrQuietZone)
{
    // ISO/IEC 18004 asks four modules of white around the symbol; the picture carries one, the template the
    // rest, so nothing else may be drawn within four modules of the picture (a short text gives the widest
    // modules).
    for (const char *relatorio : {"18", "19"})
    {
        SCOPED_TRACE(relatorio);
        MotorTeste motor;
        TNFe n = Nota(65, 3);
        n.infNFeSupl.qrCode = "x";
        TZOVaNFeDANFCEFR d;
        d.setZOVaNFe(&motor);
        d.FR().FastFile = Template(relatorio);
        ASSERT_TRUE(d.FR().PrepareReport(&n));
        const TPreparedPage &pagina = d.FR().frxReport().prepared().pages.at(0);
        const TPreparedItem *qr = nullptr;
        // Keeps the last item that has a picture and takes it for the QR code. The pointer refers
        // to the prepared page and holds only until the report is prepared again.
        for (const TPreparedItem &item : pagina.items)
            if (item.kind == TPreparedItem::ikImage && !item.image.isNull())
                qr = &item;
        ASSERT_NE(qr, nullptr);
        // Treats one pixel of the picture as one module. A picture 23 pixels wide drawn 46 mm wide
        // would have modules of 2 mm, and the zone would then reach 8 mm beyond it on every side.
        const double modulo = qr->rect.width() / qr->image.width();
        const QRectF zona = qr->rect.adjusted(-4 * modulo, -4 * modulo, 4 * modulo, 4 * modulo);
        for (const TPreparedItem &item : pagina.items)
        {
            // Looks at texts with visible characters; blank ones are passed over because they put
            // no ink near the code.
            if (&item != qr && item.kind == TPreparedItem::ikText && !item.lines.join(QString()).trimmed().isEmpty())
            {
                EXPECT_FALSE(zona.intersects(item.rect)) << item.lines.join(QLatin1Char(' ')).toStdString();
            }
        }
    }
}

} // namespace

// ----- events and voidings -----------------------------------------------------------------------------------------

constexpr const char *kIdCCe = "ID1101103524051234567800019555001000000001100000001001";

// A correction letter (with the engine's "|" line-break marker) and a cancellation of the key, both answered.
void CartaECancelamento(TZOVaNFe &motor)
{
    // The order of the two New() calls decides the rows: the letter becomes row 0 and the
    // cancellation row 1, and the tests below count on it.
    TInfEventoCollectionItem &cce = motor.EventoNFe().Evento.New();
    cce.InfEvento.id = kIdCCe;
    cce.InfEvento.chNFe = kChave;
    cce.InfEvento.tpAmb = taHomologacao;
    cce.InfEvento.tpEvento = teCCe;
    cce.InfEvento.nSeqEvento = 1;
    cce.InfEvento.versaoEvento = "1.00";
    cce.InfEvento.dhEvento = EncodeDateTime(2024, 5, 3, 9, 15, 0, 0);
    // The marker becomes a carriage return in the data row and a real line break in the PDF; both
    // are checked below.
    cce.InfEvento.detEvento.xCorrecao = "ONDE SE LE PESO 10 KG|LEIA-SE PESO 12 KG";
    cce.InfEvento.detEvento.setxCondUso("");
    cce.RetInfEvento.cStat = 135;
    cce.RetInfEvento.xMotivo = "Evento registrado e vinculado a NF-e";
    cce.RetInfEvento.nProt = "135240000099887";
    cce.RetInfEvento.dhRegEvento = EncodeDateTime(2024, 5, 3, 9, 16, 30, 0);

    // Filled with less on purpose of contrast: no environment is set, and the row tests expect it
    // to read "PRODUÇÃO", unlike the letter's "HOMOLOGAÇÃO - SEM VALOR FISCAL".
    TInfEventoCollectionItem &can = motor.EventoNFe().Evento.New();
    can.InfEvento.chNFe = kChave;
    can.InfEvento.tpEvento = teCancelamento;
    can.InfEvento.nSeqEvento = 1;
    can.InfEvento.detEvento.xJust = "PEDIDO DESISTIDO PELO CLIENTE";
    can.RetInfEvento.cStat = 135;
}

// Loads the data rows directly, with no template or printing, so a wrong value points to the
// loading and not to a report.
TEST(TZOVaNFeFRClass, EventRowsOfACorrectionLetterAndACancellation)
{
    TZOVaNFe motor;
    CartaECancelamento(motor);
    TZOVaNFeDANFEFR d;
    d.setZOVaNFe(&motor);
    TZOVaNFeFRClass &dados = d.FR().Dados();
    // The source has to be assigned before the load, which reads the events through this pointer.
    dados.Evento = &motor.EventoNFe();
    dados.CarregaDadosEventos();
    TReportMemDataSet &e = dados.DataSet(QStringLiteral("Eventos"));
    ASSERT_EQ(e.rowCount(), 2);
    const auto campo = [&e](int linha, const char *nome) {
        return e.value(linha, e.fieldIndex(QString::fromLatin1(nome))).toString().toStdString();
    };
    // The fixture sets no model, series or number; they are in the access key. Digits 21 and 22
    // are the model 55, the next three the series 001 and the next nine the number 000000001.
    // Digits 3 to 6, "2405", match the "05/24" of MesAno.
    struct Caso
    {
        int linha;
        const char *campo, *valor;
    } casos[] = {
        {0, "DescricaoTipoEvento", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {0, "Modelo", "55"},
        {0, "Serie", "001"},
        {0, "Numero", "000000001"},
        {0, "MesAno", "05/24"},
        {0, "Barras", kChave},
        {0, "ChaveAcesso", "3524 0512 3456 7800 0195 5500 1000 0000 0110 0000 0010"},
        {0, "cOrgao", "35"},
        {0, "tpAmb", "HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {0, "TipoEvento", "110110"},
        {0, "nProt", "135240000099887"},
        {0, "xCorrecao", "ONDE SE LE PESO 10 KG\rLEIA-SE PESO 12 KG"},
        {0, "xJust", ""},
        {1, "DescricaoTipoEvento", "CANCELAMENTO DE NF-e"},
        {1, "tpAmb", "PRODUÇÃO"},
        {1, "xJust", "PEDIDO DESISTIDO PELO CLIENTE"},
        {1, "xCorrecao", ""},
        {1, "xCondUso", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(campo(c.linha, c.campo), c.valor) << c.linha << " " << c.campo;
    // The conditions of use are a running text that gets line breaks: one after "com:" and one
    // after a semicolon. The second check makes sure that no "com: I" is left unbroken.
    const std::string cond = campo(0, "xCondUso");
    EXPECT_NE(cond.find("com:\r I"), std::string::npos) << cond;
    EXPECT_EQ(cond.find("com: I"), std::string::npos) << cond;
    EXPECT_NE(cond.find(";\r"), std::string::npos) << cond;
    // Compared as a date and time value and not as text, so the result does not depend on how a
    // locale writes dates.
    EXPECT_EQ(e.value(0, e.fieldIndex(QStringLiteral("dhRegEvento"))).toDateTime(),
              QDateTime(QDate(2024, 5, 3), QTime(9, 16, 30)));
}

// Shows what the load changes on the way: the "ID" prefix is dropped, the CNPJ gets its
// punctuation, state 35 becomes "SP" and the environment becomes its printed phrase.
TEST(TZOVaNFeFRClass, VoidingRow)
{
    TRetInutNFe r;
    r.Id = "ID35241234567800019555001000000100000000120";
    r.CNPJ = "12345678000195";
    r.cUF = 35;
    r.tpAmb = taHomologacao;
    r.nNFIni = 100;
    r.nNFFin = 120;
    TZOVaNFeDANFEFR d;
    TZOVaNFeFRClass &dados = d.FR().Dados();
    dados.Inutilizacao = &r;
    dados.CarregaDadosInutilizacao();
    TReportMemDataSet &i = dados.DataSet(QStringLiteral("Inutilizacao"));
    ASSERT_EQ(i.rowCount(), 1);
    const auto campo = [&i](const char *nome) {
        return i.value(0, i.fieldIndex(QString::fromLatin1(nome))).toString().toStdString();
    };
    EXPECT_EQ(campo("ID"), "35241234567800019555001000000100000000120");
    EXPECT_EQ(campo("CNPJ"), "12.345.678/0001-95");
    EXPECT_EQ(campo("cUF"), "SP");
    EXPECT_EQ(campo("TpAmb"), "HOMOLOGAÇÃO - SEM VALOR FISCAL");
    EXPECT_EQ(campo("nNFFin"), "120");
    EXPECT_EQ(dados.DataSet(QStringLiteral("Parametros")).rowCount(), 1) << "Parametros is loaded first";
}

TEST(TZOVaNFeDANFEFR, CorrectionLetterOnTemplate16)
{
    QTemporaryDir dir;
    TZOVaNFe motor;
    CartaECancelamento(motor);
    TZOVaNFeDANFEFR d;
    d.Sistema = "Kivo Teste";
    d.setZOVaNFe(&motor);
    d.FR().FastFileEvento = Template("16");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirEVENTOPDF();
    // Both events go into one file, named after the digits of the first event's id.
    const std::string esperado = dir.path().toStdString() + "/" + OnlyNumber(kIdCCe) + "-procEventoNFe.pdf";
    ASSERT_EQ(d.ArquivoPDF, esperado);
    const QString pdf = QString::fromStdString(esperado);
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The correction is searched with a "\n" inside, so the test fails if the two parts are
    // printed on one line.
    for (const char *trecho : {"CARTA DE CORREÇÃO ELETRÔNICA", "CANCELAMENTO DE NF-e",
                               "3524 0512 3456 7800 0195 5500 1000 0000 0110 0000 0010", "135240000099887",
                               "03/05/2024 09:16:30", "ONDE SE LE PESO 10 KG\nLEIA-SE PESO 12 KG",
                               "PEDIDO DESISTIDO PELO CLIENTE", "HOMOLOGAÇÃO - SEM VALOR FISCAL", "05/24"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    for (const char *linha :
         {"Title:           Eventos Nota Fiscal Eletrônica", "Subject:         Eventos Nota Fiscal Eletrônica",
          "Keywords:        Eventos Nota Fiscal Eletrônica", "Author:          Kivo Teste"})
        EXPECT_NE(info.find(linha), std::string::npos) << linha << "\n" << info;

    const int dpi = 300;
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("e")), dpi);
    ASSERT_FALSE(page.isNull());
    // The crop runs from 110 mm to 210 mm, the right edge of an A4 sheet, so the barcode is read
    // without the rest of the page.
    EXPECT_EQ(Decode(Crop(page, dpi, 110, 20, 100, 16), ZXing::BarcodeFormat::Code128), kChave);
}

// An event print may also show the note it belongs to. The test prints first with a note and then
// without, using the same component, to catch data left over from the first run.
TEST(TZOVaNFeDANFEFR, EventPrintShowsTheEnginesFirstDocument)
{
    TZOVaNFe motor;
    CartaECancelamento(motor);
    motor.NotasFiscais().Add().NFe() = Nota(55, 1);
    TZOVaNFeDANFEFR d;
    d.setZOVaNFe(&motor);
    d.NotasFiscais = &motor.NotasFiscais();
    d.FR().FastFileEvento = Template("16");
    ASSERT_TRUE(d.FR().PrepareReportEvento());
    EXPECT_EQ(d.FR().frxReport().variable(QStringLiteral("PossuiNFe")).toString(), QStringLiteral("S"));
    // This reference is used again after the second preparation, so the data set must stay the
    // same object and merely lose its rows.
    TReportMemDataSet &ident = d.FR().Dados().DataSet(QStringLiteral("Identificacao"));
    ASSERT_EQ(ident.rowCount(), 1);

    d.NotasFiscais = nullptr;
    ASSERT_TRUE(d.FR().PrepareReportEvento());
    // Without a note the variable does not exist at all; it is not set to some "no" value, so
    // templates have to test for its absence.
    EXPECT_FALSE(d.FR().frxReport().variable(QStringLiteral("PossuiNFe")).isValid());
    EXPECT_EQ(ident.rowCount(), 0) << "nothing of the previous print survives";
}

TEST(TZOVaNFeDANFEFR, VoidingOnItsTemplate)
{
    QTemporaryDir dir;
    TZOVaNFe motor;
    // A reference into the engine, so the lines below fill the very object that the component
    // reads when it prints.
    TRetInutNFe &r = motor.InutNFe().RetInutNFe;
    r.Id = "ID35241234567800019555001000000100000000120";
    r.CNPJ = "12345678000195";
    r.cUF = 35;
    r.ano = 24;
    r.Modelo = 55;
    r.Serie = 1;
    r.nNFIni = 100;
    r.nNFFin = 120;
    r.xJust = "NUMERACAO INUTILIZADA DEVIDO A PROBLEMAS TECNICOS";
    r.cStat = 102;
    r.xMotivo = "Inutilizacao de numero homologado";
    r.nProt = "135240000055555";
    r.dhRecbto = EncodeDateTime(2024, 5, 4, 8, 0, 1, 0);
    // The ticket component is used here on purpose of coverage: voiding is printed the same way
    // from it as from the A4 one.
    TZOVaNFeDANFCEFR d;
    d.Sistema = "Kivo Teste";
    d.setZOVaNFe(&motor);
    d.FR().FastFileInutilizacao = Template("inutilizacao");
    d.setPathPDF(dir.path().toStdString());
    d.ImprimirINUTILIZACAOPDF();
    // The name is the id without its "ID" prefix, followed by the suffix for voidings.
    const std::string esperado =
        dir.path().toStdString() + "/35241234567800019555001000000100000000120-procInutNFe.pdf";
    ASSERT_EQ(d.ArquivoPDF, esperado);
    const QString pdf = QString::fromStdString(esperado);
    const std::string texto = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char *trecho : {"INUTILIZAÇÃO DE NUMERAÇÃO", "12.345.678/0001-95", "100 a 120", "SP", "PRODUÇÃO",
                               "102 - Inutilizacao de numero homologado", "135240000055555", "04/05/2024 08:00:01",
                               "NUMERACAO INUTILIZADA DEVIDO A PROBLEMAS TECNICOS"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    for (const char *linha :
         {"Title:           Inutilização de Numeração", "Subject:         Inutilização de Numeração",
          "Keywords:        Inutilização de Numeração"})
        EXPECT_NE(info.find(linha), std::string::npos) << linha << "\n" << info;
}

TEST(TZOVaNFeDANFEFR, EventAndVoidingFailures)
{
    TZOVaNFe motor;
    // A plain engine, which holds notes but offers neither events nor voiding; the last two cases
    // need it.
    TZOVaNFeMotor soLista;
    TZOVaNFeDANFEFR d;
    using Passo = std::function<void()>;
    // Each case sets up its own fault and makes the call inside preparar; the lambdas capture by
    // reference and therefore work on the d shared by all cases.
    struct Caso
    {
        const char *nome;
        Passo preparar;
        const char *mensagem;
    } casos[] = {
        {"event template empty",
         [&] {
             d.FR().FastFileEvento = " ";
             d.FR().PrepareReportEvento();
         },
         "Caminho do arquivo de impressão do EVENTO não assinalado."},
        {"event template missing",
         [&] {
             d.FR().FastFileEvento = "x/EVENTO.FR3";
             d.FR().PrepareReportEvento();
         },
         "Caminho do arquivo de impressão do EVENTO \"x/EVENTO.FR3\" inválido."},
        {"voiding template empty",
         [&] {
             d.FR().FastFileInutilizacao = "";
             d.FR().PrepareReportInutilizacao();
         },
         "Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."},
        {"voiding template missing",
         [&] {
             d.FR().FastFileInutilizacao = "x/inut.fr3";
             d.FR().PrepareReportInutilizacao();
         },
         "Caminho do arquivo de impressão de INUTILIZAÇÃO \"x/inut.fr3\" inválido."},
        {"event without engine",
         [&] {
             // The template must be valid here, because it is checked before the engine and a bad
             // one would hide the message being tested.
             d.FR().FastFileEvento = Template("16");
             d.setZOVaNFe(nullptr);
             d.FR().PrepareReportEvento();
         },
         "Propriedade ZOVaNFe não assinalada."},
        {"voiding without engine",
         [&] {
             d.FR().FastFileInutilizacao = Template("inutilizacao");
             d.setZOVaNFe(nullptr);
             d.FR().PrepareReportInutilizacao();
         },
         "Propriedade ZOVaNFe não assinalada."},
        {"event on an engine without events",
         [&] {
             d.FR().FastFileEvento = Template("16");
             d.setZOVaNFe(&soLista);
             d.FR().PrepareReportEvento();
         },
         "Evento não foi assinalado."},
        {"voiding on an engine without voiding",
         [&] {
             d.FR().FastFileInutilizacao = Template("inutilizacao");
             d.setZOVaNFe(&soLista);
             d.FR().PrepareReportInutilizacao();
         },
         "INUTILIZAÇÃO não foi assinalada."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Earlier cases leave the engine null or replaced by soLista, so it is restored before
        // every round to keep the cases independent of each other.
        d.setZOVaNFe(&motor);
        d.ArquivoPDF = "anterior.pdf";
        try
        {
            c.preparar();
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaNFeDANFEFR &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // The last case left soLista in place; with the full engine back, the template is the one
    // thing that can fail below.
    d.setZOVaNFe(&motor);
    d.FR().FastFileEvento = "";
    d.ArquivoPDF = "anterior.pdf";
    EXPECT_THROW(d.ImprimirEVENTOPDF(), EZOVaNFeDANFEFR);
    EXPECT_EQ(d.ArquivoPDF, "anterior.pdf") << "a failed call leaves ArquivoPDF alone";

    // The base class has no voiding print of its own. It throws the general EZOVaNFeException, not
    // the report component's type, and names the method and the class in the message.
    TZOVaNFeDANFEClass base;
    try
    {
        base.ImprimirINUTILIZACAOPDF();
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaNFeException &e)
    {
        EXPECT_STREQ(e.what(), "ImprimirINUTILIZACAOPDF não implementado em: TZOVaNFeDANFEClass");
    }
}
