// ZOVaBoletoFCFRTest.cpp - the report-engine boleto printer: datasets, templates, file names and the drawn
// barcode read back by an independent decoder.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include "boleto/banks/ZOVaBancoBanestes.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>

#include "boleto/banks/ZOVaBancoFactory.h"
#include "boleto/print/ZOVaBoletoFCFR.h"
#include "fiscal/common/ZOVaMail.h"
#include "reports/ReportOutput.h"
#include "testing/LeituraItf.h"

namespace
{

// Holds the one QApplication of the test program. It's created before the first test and destroyed
// after the last, because drawing text and opening printers need it.
class AmbienteQt : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so they're static and
        // outlive SetUp. The name is a writable array because argv takes char pointers that aren't
        // const.
        static int argc = 1;
        static char nome[] = "kivo_boleto_print_tests";
        static char *argv[] = {nome, nullptr};
        fApp = std::make_unique<QApplication>(argc, argv);
    }
    // Destroys the application while main is still running, rather than during the destruction of
    // static objects.
    void TearDown() override { fApp.reset(); }

private:
    std::unique_ptr<QApplication> fApp;
};
// The variable exists to make the registration run during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, so it must not be deleted here.
const auto *const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteQt);

// A boleto template reduced to what the tests read: one band per title with its document, line and barcode.
const char *kModelo = R"(<report name="boleto"><page paper="A4" marginLeft="10" marginTop="10">
  <band type="masterData" name="MD" dataset="Titulo" height="40">
    <text name="Doc" left="0" top="0" width="80" height="5">Documento [Titulo.NumeroDocumento]</text>
    <text name="Linha" left="0" top="6" width="180" height="5">[Titulo.LinhaDigitavel]</text>
    <picture name="Logo_1" left="150" top="0" width="30" height="10"/>
    <barcode name="CB" type="itf" left="0" top="14" width="103" height="13" value="[Titulo.CodBarras]" showText="0"/>
  </band>
</page></report>)";

// Gives each test a Bradesco boleto with three distinguishable titles and a printer attached to
// it, using the small template above. Tests change what they need, and nothing carries over, as
// GoogleTest builds a new fixture for each one.
class ImpressoraFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per test: CTest may run the cases of this fixture at the same time.
        dir = std::filesystem::temp_directory_path() /
              (std::string("kivo_boleto_print_") + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an interrupted run is removed
        // first. Otherwise an old PDF could satisfy an existence check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The bank is chosen before the titles are filled, because the rule for the length of
        // NossoNumero comes from it.
        boleto.Banco().setTipoCobranca(cobBradesco);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Loja Modelo";
        c.setAgencia("2949");
        c.AgenciaDigito = "1";
        c.setConta("6580");
        c.ContaDigito = "7";
        // The titles are NF1 to NF3, due on 11, 12 and 13 April 2025, for 100, 200 and 300. The
        // differing values let a test tell which title was printed.
        for (int i = 1; i <= 3; ++i)
        {
            TZOVaTitulo &t = boleto.CriarTituloNaLista();
            t.setCarteira("9");
            t.setNossoNumero(std::to_string(i));
            t.NumeroDocumento = "NF" + std::to_string(i);
            t.setVencimento(EncodeDate(2025, 4, 10 + i));
            t.setValorDocumento(Currency(100 * i));
        }
        impressora.FastReportFile = kModelo;
        impressora.DirPrograma = dir.string();
        impressora.setDORaRuzore(&boleto);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    // Declared before the printer so that it's destroyed after it: the printer holds a pointer to
    // this object.
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    DOZErUrozorFCFR impressora;
};

} // namespace

TEST_F(ImpressoraFixture, DrawnBarcodeReadsBackAsTheTitlesDigits)
{
    const TPreparedReport &p = impressora.PreparedReport();
    // Three bands of 40 mm take 120 mm, which fits on one A4 page.
    ASSERT_EQ(p.pages.size(), 1);
    // At 300 dots per inch, a millimetre is 300 / 25.4 dots. The strip below starts at 22 mm,
    // which is the 10 mm margin plus 12, and is 17 mm high. The barcode lies from 24 to 37 mm, so
    // it's inside with a blank edge, while the text line above ends at 21 mm.
    const QImage pagina = RenderPageImage(p.pages[0], 300);
    // The first title's band: its barcode alone in a strip of the page.
    const QImage faixa = pagina.copy(0, int((10 + 12) / 25.4 * 300), pagina.width(), int(17 / 25.4 * 300));
    EXPECT_EQ(LerItf(faixa), boleto.Banco().MontarCodigoBarras(boleto.ListadeBoletos[0]));
    EXPECT_EQ(impressora.dmBoleto().cdsTitulo.rowCount(), 3);
}

TEST_F(ImpressoraFixture, TheBankLogoGoesIntoTheLogoPicturesAndTituloIsTheFirstTitle)
{
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    std::vector<int> pedidos;
    // Stands in for the caller's logo source: it records the bank asked for and returns the PNG
    // made above as raw bytes.
    impressora.OnObterLogo = [&](std::string &figura, int banco) {
        pedidos.push_back(banco);
        figura = png.toStdString();
    };
    const TPreparedReport &p = impressora.PreparedReport();
    // One picture in the template, so one logo asked for, of the boleto's bank, and drawn on each title's band.
    EXPECT_EQ(pedidos, std::vector<int>{237});
    int figuras = 0;
    for (const TPreparedItem &item : p.pages[0].items)
        if (item.kind == TPreparedItem::ikImage)
        {
            ++figuras;
            EXPECT_EQ(item.image.pixelColor(0, 0), QColor(Qt::red));
        }
    EXPECT_EQ(figuras, 3);
    // Compares addresses, so Titulo must return the list's own element and not a copy.
    EXPECT_EQ(&impressora.Titulo(), &boleto.ListadeBoletos[0]);
    // With the list empty, index 0 is no longer below the count, and the same call has to throw.
    boleto.ListadeBoletos.Clear();
    EXPECT_THROW(impressora.Titulo(), EDORaRuzoreFCFR);
}

TEST_F(ImpressoraFixture, TitleWithARefusedNumberStopsThePrintout)
{
    TZOVaTitulo &t = boleto.ListadeBoletos[1];
    // The twelve-digit number is refused at once, but the title also remembers the refusal. That's
    // why GerarPDF fails later although the exception was caught here, and its message still shows
    // the earlier number 2, filled to eleven digits.
    EXPECT_THROW(t.setNossoNumero("123456789012"), EZOVaBoletoException); // Bradesco keeps 11 digits
    impressora.setNomeArquivo((dir / "lote").string());
    try
    {
        boleto.GerarPDF();
        FAIL() << "printed";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_EQ(std::string(e.what()), "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 11) no título nº 2 "
                                         "(Documento NF2, Nosso Número 00000000002)");
    }
    // The check must come before the export, so a refused title leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "lote.pdf"));
}

TEST_F(ImpressoraFixture, PrintingWithoutABankStopsBeforeTheIssuerCheckWhileAPdfGoesStraightToIt)
{
    boleto.Banco().setTipoCobranca(cobNenhum);
    boleto.Cedente().Nome = "";
    // Returns the message of the boleto exception, or an empty string when nothing was thrown, so
    // a check that wrongly passes fails the comparison. Other exception types go through and fail
    // the test.
    const auto erro = [](const std::function<void()> &f) {
        try
        {
            f();
        }
        catch (const EZOVaBoletoException &e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(erro([this] { boleto.Imprimir(); }), "Banco não definido, impossivel listar boleto");
    EXPECT_EQ(erro([this] { boleto.GerarPDF(); }), "Nome do cedente não informado");
}

TEST_F(ImpressoraFixture, PdfOfOneTitleHoldsOnlyThatTitle)
{
    impressora.setNomeArquivo((dir / "lote").string());
    boleto.ListadeBoletos[1].GerarPDF();
    // A single title's file takes its document number as a suffix: "lote" becomes "lote_NF2.pdf".
    EXPECT_TRUE(std::filesystem::exists(dir / "lote_NF2.pdf"));
    // The suffix and the index apply to that one export. Both must be back afterwards, or the next
    // printout of the list would hold one title.
    EXPECT_EQ(impressora.NomeArquivo(), (dir / "lote").string());
    EXPECT_EQ(impressora.IndiceImprimirIndividual(), -1);
    // The prepared pages stay in the report after the export, so the text can be read from there
    // without opening the PDF.
    const QStringList texto = impressora.dmBoleto().frxReport.prepared().pageText(0);
    EXPECT_TRUE(texto.join("\n").contains("Documento NF2"));
    EXPECT_FALSE(texto.join("\n").contains("Documento NF1"));
    EXPECT_FALSE(texto.join("\n").contains("Documento NF3"));
}

TEST_F(ImpressoraFixture, PdfAskedWithAPasswordGetsIt)
{
    impressora.setNomeArquivo((dir / "senha").string());
    impressora.PdfSenha = "cliente42";
    boleto.GerarPDF();
    const std::string pdf = (dir / "senha.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // Runs an external program, whose name is the first element, and returns its exit code and
    // output. The check on waitForFinished also fails when the program can't be started, so the
    // test needs pdftotext and pdfinfo installed.
    const auto rodar = [](const QStringList &args) {
        QProcess p;
        p.start(args.front(), args.mid(1));
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    };
    const QString arquivo = QString::fromStdString(pdf);
    EXPECT_NE(rodar({"pdftotext", arquivo, "-"}).first, 0); // no password, no text
    const auto [rc, info] = rodar({"pdfinfo", "-upw", "cliente42", arquivo});
    EXPECT_EQ(rc, 0);
    // Printing is the one permission granted here: copying and changing must both be reported as
    // refused.
    EXPECT_TRUE(info.contains(QRegularExpression("Encrypted:\\s+yes \\(print:yes copy:no change:no")))
        << info.toStdString();
    const auto [rcTexto, texto] = rodar({"pdftotext", "-upw", "cliente42", arquivo, "-"});
    EXPECT_EQ(rcTexto, 0);
    EXPECT_TRUE(texto.contains("NF1")) << texto.toStdString();
}

TEST_F(ImpressoraFixture, PdfOfTheListAndFileNameRules)
{
    // The extension given is replaced, so "lote.txt" is written as "lote.pdf". Unlike the suffix
    // of a single title, this change stays in NomeArquivo.
    impressora.setNomeArquivo((dir / "lote.txt").string());
    // GerarPDF has to produce a PDF whatever filter is set, and then put the caller's filter back.
    impressora.Filtro = fiJPG;
    boleto.GerarPDF();
    EXPECT_TRUE(std::filesystem::exists(dir / "lote.pdf"));
    EXPECT_EQ(impressora.NomeArquivo(), (dir / "lote.pdf").string());
    EXPECT_EQ(impressora.Filtro, fiJPG);
    // A count below one is raised to one copy.
    impressora.setNumCopias(-5);
    EXPECT_EQ(impressora.NumCopias(), 1);
    // The blanks around the folder and the slashes at its end are removed, so that the logo's path
    // can be joined with a single slash.
    impressora.setDirLogo("  /opt/logos//  ");
    EXPECT_EQ(impressora.DirLogo(), "/opt/logos");
    EXPECT_EQ(impressora.ArquivoLogo(), "/opt/logos/237.bmp");
}

TEST_F(ImpressoraFixture, TemplateErrors)
{
    // Blanks alone count as no template, because the value is trimmed before it's tested.
    impressora.FastReportFile = "   ";
    try
    {
        impressora.PreparedReport();
        FAIL();
    }
    catch (const EDORaRuzoreFCFR &e)
    {
        EXPECT_STREQ(e.what(), "Caminho ou o arquivo de impressão do boleto não assinalado.");
    }
    // The ".fr3" ending makes this a path, so the missing file is reported instead of the value
    // being read as template text.
    impressora.FastReportFile = "/nao/existe/boleto.fr3";
    try
    {
        impressora.PreparedReport();
        FAIL();
    }
    catch (const EDORaRuzoreFCFR &e)
    {
        EXPECT_STREQ(e.what(), "Caminho do arquivo de impressão do boleto \"/nao/existe/boleto.fr3\" inválido.");
    }
    DOZErUrozor semBanco{ZOVaCriarBancoClass};
    DOZErUrozorFCFR outra;
    outra.setDORaRuzore(&semBanco);
    semBanco.CriarTituloNaLista();
    EXPECT_THROW(semBanco.Imprimir(), EZOVaBoletoException);
}

TEST_F(ImpressoraFixture, EmailOfOneTitleAttachesOnlyItsPdf)
{
    TZOVaMail mail;
    mail.Port = "1"; // nothing listens: the send fails after the message is put together
    std::vector<std::string> anexos, texto, para;
    // The hook runs before the connection is tried, so the message can be inspected although the
    // send itself fails.
    mail.OnBeforeMailProcess = [&](TZOVaMail &m) {
        for (const auto &a : m.Attachments)
            anexos.push_back(a->Description);
        texto = m.AltBody;
        para = m.To;
    };
    boleto.MAIL = &mail;
    impressora.setNomeArquivo((dir / "lote").string());
    TStringList msg;
    msg.Add("<b>Seu boleto</b> segue anexo");
    std::string erro;
    try
    {
        boleto.ListadeBoletos[2].EnviarEmail("cliente@example.com", "Boleto", &msg, true);
    }
    catch (const std::exception &e)
    {
        erro = e.what();
    }
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(anexos, std::vector<std::string>{"lote_NF3.pdf"}) << erro;
    // The plain-text body is the HTML message with its tags removed.
    EXPECT_EQ(texto, std::vector<std::string>{"Seu boleto segue anexo"});
    ASSERT_EQ(para.size(), 1u);
    EXPECT_NE(para[0].find("cliente@example.com"), std::string::npos);
    EXPECT_EQ(impressora.IndiceImprimirIndividual(), -1);
    // The mail object is local to this test, so the boleto must not keep its address. With it
    // detached, sending must throw.
    boleto.MAIL = nullptr;
    EXPECT_THROW(boleto.EnviarEmail("a@b", "x"), EZOVaBoletoException);
}

TEST_F(ImpressoraFixture, OnlyBanestesPrintsItsAsbaceKey)
{
    (void)impressora.PreparedReport();
    const TReportMemDataSet &bradesco = impressora.dmBoleto().cdsTitulo;
    EXPECT_EQ(bradesco.value(0, bradesco.fieldIndex("Asbace")).toString(), "");

    // Changing the bank changes the rules for the numbers, so the account and the titles are
    // filled again in Banestes' form: the numbers become "00000011" to "00000013".
    boleto.Banco().setTipoCobranca(cobBanestes);
    boleto.Cedente().setAgencia("123");
    boleto.Cedente().setConta("87654300");
    for (size_t i = 0; i < boleto.ListadeBoletos.Count(); ++i)
    {
        boleto.ListadeBoletos[i].setCarteira("2");
        boleto.ListadeBoletos[i].setNossoNumero("0000001" + std::to_string(i + 1));
    }
    (void)impressora.PreparedReport();
    // This is the same dataset object that bradesco refers to, now refilled. The Bradesco value
    // therefore had to be checked before the second preparation.
    const TReportMemDataSet &banestes = impressora.dmBoleto().cdsTitulo;
    const auto &classe = dynamic_cast<const TZOVaBancoBanestes &>(boleto.Banco().BancoClass());
    const std::string chave = classe.CalcularCampoASBACE(boleto.ListadeBoletos[0]);
    // A boleto barcode has 44 digits, and its free field is the last 25. That's why the comparison
    // below starts at offset 19: 19 + 25 = 44.
    EXPECT_EQ(chave.size(), 25u);
    EXPECT_EQ(banestes.value(0, banestes.fieldIndex("Asbace")).toString().toStdString(), chave);
    // The key is also the barcode's free field.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(boleto.ListadeBoletos[0]).substr(19), chave);
}

TEST_F(ImpressoraFixture, DeliveredLayoutsPrintTheDocumentValueWithItsCents)
{
    // A whole amount is what reveals a missing number format: 70 would print as "70" instead of
    // "70,00".
    boleto.ListadeBoletos[0].setValorDocumento(Currency(70));
    for (const char *modelo : {"28", "65", "66", "67", "68", "69"})
    {
        // Adds the layout's number to any failure in this round, since the checks are the same for
        // the six templates.
        SCOPED_TRACE(modelo);
        impressora.FastReportFile = std::string(KIVO_MODELOS_BOLETO) + "/" + modelo + ".fr3";
        impressora.setNomeArquivo((dir / (std::string("modelo") + modelo)).string());
        boleto.ListadeBoletos[0].GerarPDF();
        const QStringList texto = impressora.dmBoleto().frxReport.prepared().pageText(0);
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.join("\n").contains("70,00")) << texto.join(" | ").toStdString();
        // Compares whole texts and not parts of them, so "70,00" passes and just a lone "70"
        // fails. It catches a second field without cents on a page where another one is right.
        for (const QString &t : texto)
            EXPECT_NE(t.trimmed(), QStringLiteral("70")) << "a value without its cents";
    }
}
