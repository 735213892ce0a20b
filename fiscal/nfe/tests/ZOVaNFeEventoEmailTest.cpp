// ZOVaNFeEventoEmailTest.cpp - the engine's event and voiding prints through its report, the links between the
// two, the event batch as a stream and the mail of an event, received by the local SMTP test server.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "fiscal/common/ZOVaMail.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/ServidorSMTP.h"

namespace
{
// Records the print calls; the PDF forms write a small file, as a report would.
class TRelatorioTeste : public TZOVaDFeDANFeReport
{
public:
    // The calls in the order they arrive. The suffix "com nota" marks a call that got a document,
    // so one comparison checks both the order and the null argument.
    std::vector<std::string> chamadas;
    // Has to be set before a test relies on the PDF file, since the path is built from it at the
    // time of the call.
    std::string pastaPDF;
    void ImprimirEVENTO(TNFe *NFe) override { chamadas.push_back(NFe ? "EVENTO com nota" : "EVENTO"); }
    void ImprimirEVENTOPDF(TNFe *NFe) override
    {
        chamadas.push_back(NFe ? "EVENTOPDF com nota" : "EVENTOPDF");
        // The report tells the engine where its file is through this field. The mail test then
        // expects an attachment with this file name and the content written below.
        ArquivoPDF = pastaPDF + "/evento.pdf";
        kivotest::GravarArquivo(ArquivoPDF, "%PDF-1.4 evento");
    }
    void ImprimirINUTILIZACAO(TNFe *NFe) override { chamadas.push_back(NFe ? "INUT com nota" : "INUTILIZACAO"); }
    void ImprimirINUTILIZACAOPDF(TNFe *NFe) override
    {
        chamadas.push_back(NFe ? "INUTPDF com nota" : "INUTILIZACAOPDF");
    }
};

// The arguments are fixed, so a test can call this again to build the text it expects instead of
// keeping a copy of the key.
std::string Chave()
{
    return GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 77, 1, 12345678, 55);
}

// Adds one cancellation to the engine's batch. It neither generates the XML nor sets the event's
// id, so a test that needs either one does it itself.
void UmEvento(TZOVaNFe &nfe)
{
    // A reference to the item inside the batch, so the assignments below fill the engine's own
    // event and not a copy.
    TInfEvento &e = nfe.EventoNFe().Evento.New().InfEvento;
    e.tpAmb = taHomologacao;
    e.chNFe = Chave();
    e.CNPJ = "11222333000181";
    e.dhEvento = EncodeDateTime(2026, 1, 20, 10, 0, 0);
    e.tpEvento = teCancelamento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = "135260000000001";
    e.detEvento.xJust = "Erro na digitacao do pedido";
}

} // namespace

TEST(TZOVaNFeImpressao, EventAndVoidingPrintsGoToTheReportWithoutADocument)
{
    TZOVaNFe nfe;
    // Written out instead of EXPECT_THROW because the message is checked too. FAIL leaves the test
    // if the call returns normally.
    try
    {
        nfe.ImprimirEvento();
        FAIL() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("Componente DANFE não associado."), std::string::npos) << e.what();
    }
    TRelatorioTeste r;
    nfe.SetDANFE(&r);
    nfe.ImprimirEvento();
    nfe.ImprimirEventoPDF();
    nfe.ImprimirInutilizacao();
    nfe.ImprimirInutilizacaoPDF();
    // None of the entries carries "com nota": with no document loaded, each print passes null to
    // the report.
    EXPECT_EQ(r.chamadas, (std::vector<std::string>{"EVENTO", "EVENTOPDF", "INUTILIZACAO", "INUTILIZACAOPDF"}));
}

TEST(TZOVaNFeImpressao, ReportAndEngineLetGoOfEachOther)
{
    // Both engines outlive the report in the inner block, so the check after it shows what is left
    // behind once the report is destroyed.
    TZOVaNFe a, b;
    {
        TRelatorioTeste r;
        a.SetDANFE(&r);
        EXPECT_EQ(r.ZOVaNFe(), &a);
        // The report can belong to one engine only. Giving it to b has to clear the pointer in a,
        // or a would still hold a report that answers to b.
        b.SetDANFE(&r); // one engine's report at a time
        EXPECT_EQ(a.DANFE(), nullptr);
        EXPECT_EQ(b.DANFE(), &r);
        // The link can also be moved from the report's side, and both engines are updated just as
        // with SetDANFE.
        r.setZOVaNFe(&a);
        EXPECT_EQ(a.DANFE(), &r);
        EXPECT_EQ(b.DANFE(), nullptr);
    } // the report goes first
    // The report no longer exists here. Had its destructor not cleared the link, a would hold a
    // dangling pointer.
    EXPECT_EQ(a.DANFE(), nullptr);

    TRelatorioTeste r;
    {
        TZOVaNFe curta;
        curta.SetDANFE(&r);
    } // the engine goes first
    EXPECT_EQ(r.ZOVaNFe(), nullptr);
    a.SetDANFE(&r);
    // Detaching with null also clears the report's own pointer back to the engine.
    a.SetDANFE(nullptr);
    EXPECT_EQ(r.ZOVaNFe(), nullptr);
}

TEST(TZOVaNFeEmail, EventBatchAsTheStreamsWholeContent)
{
    TZOVaNFe nfe;
    UmEvento(nfe);
    std::stringstream s;
    // Longer-lived content is put in first, so the test fails both if the XML is appended and if
    // old text remains around it.
    s << "texto anterior que deve sumir";
    // UmEvento only fills the fields, so the XML compared below is generated within this call.
    ASSERT_TRUE(nfe.GravarStream(s));
    const std::string xml = s.str();
    EXPECT_EQ(xml, nfe.EventoNFe().Gerador.ArquivoFormatoXML);
    EXPECT_NE(xml.find("<chNFe>" + Chave() + "</chNFe>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("texto anterior"), std::string::npos);
}

TEST(TZOVaNFeEmail, EventMailedWithItsXmlAndPdfAndTheStatusAnnounced)
{
    kivotest::TServidorSMTP servidor;
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "extra.txt", "anexo do chamador");
    TZOVaMail mail;
    mail.Host = "127.0.0.1";
    // The port is taken from the running server, so the server has to be created before the mail
    // settings are filled in.
    mail.Port = std::to_string(servidor.Porta());
    mail.From = "nfe@empresa.teste";
    mail.ArquivoCA = kivotest::TCertificadosTeste::Instancia().CA;
    mail.TimeOut = 10000;
    TZOVaNFe nfe;
    nfe.setMAIL(&mail);
    TRelatorioTeste r;
    r.pastaPDF = pasta.Caminho();
    nfe.SetDANFE(&r);
    std::vector<TStatusZOVaNFe> estados;
    // Reads the status at the moment of each notification, so the list keeps the sequence and not
    // just the final state.
    nfe.OnStatusChange = [&] { estados.push_back(nfe.Status()); };
    UmEvento(nfe);
    nfe.EventoNFe().GerarXML();
    // The attachment is named after this id without its "ID" prefix: event type 110111, the
    // 44-digit key and sequence 01, followed by -procEventoNFe.xml.
    nfe.EventoNFe().Evento[0].InfEvento.id = "ID110111" + Chave() + "01";

    // The lists are passed by address, so they are named variables that live through the call.
    const std::vector<std::string> mensagem = {"Segue o cancelamento."}, anexos = {pasta / "extra.txt"};
    nfe.EnviarEmailEvento("cliente@destino.teste", "Cancelamento", &mensagem, nullptr, &anexos);

    // Mailing asks the report for the PDF exactly once, and the plain print is not called.
    EXPECT_EQ(r.chamadas, (std::vector<std::string>{"EVENTOPDF"}));
    EXPECT_EQ(estados, (std::vector<TStatusZOVaNFe>{stNFeEmail, stIdle}));
    // The message is flattened to text in which a part reads as its type, file name and content,
    // so one search checks all three together.
    const std::string partes = kivotest::PartesEmail(servidor.CaminhoMensagem(1));
    EXPECT_NE(partes.find("text/xml 110111" + Chave() + "01-procEventoNFe.xml <envEvento"), std::string::npos)
        << partes;
    EXPECT_NE(partes.find("application/pdf evento.pdf %PDF-1.4 evento"), std::string::npos) << partes;
    EXPECT_NE(partes.find("extra.txt anexo do chamador"), std::string::npos) << partes;
    EXPECT_NE(partes.find("Subject: Cancelamento"), std::string::npos) << partes;
}

TEST(TZOVaNFeEmail, StatusReturnsToIdleWhenTheMailFails)
{
    TZOVaMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = "1"; // nothing listens there
    mail.From = "nfe@empresa.teste";
    mail.TimeOut = 2000;
    TZOVaNFe nfe;
    nfe.setMAIL(&mail);
    // The exception has to leave the call, yet the status must be restored on the way out.
    // Otherwise the engine would go on reporting that it is sending mail.
    EXPECT_THROW(nfe.EnviarEmail("cliente@destino.teste", "Nota"), std::exception);
    EXPECT_EQ(nfe.Status(), stIdle);

    // The same rule holds when no mail component was set at all.
    TZOVaNFe semMail;
    EXPECT_THROW(semMail.EnviarEmail("cliente@destino.teste", "Nota"), std::exception);
    EXPECT_EQ(semMail.Status(), stIdle);
}
