// Tests of the NF-e document list: signing with a test certificate, schema and signature checks by outside
// tools, the NFC-e supplement outside the signed part, loading and the access-key check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnProcNFe.h"

namespace
{
// The engine seam with the NFC-e look-ups of the services table stubbed as a state authority would answer.
class TMotorTeste : public TZOVaNFeMotor
{
public:
    std::string GetURLQRCode(int, TpcnTipoAmbiente, const std::string &AChaveNFe, const std::string &, TDateTime,
                             Currency, Currency, const std::string &, double) override
    {
        return "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + AChaveNFe +
               "|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567";
    }
    std::string GetURLConsultaNFCe(int, TpcnTipoAmbiente, double) override
    {
        return "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    }
    // When set, the folder of a document is this one and the issuer's digits, without a closing slash; the date
    // asked for is kept.
    std::string PastaFixa;
    TDateTime DataPasta;
    std::string GetPathNFe(TDateTime Data, const std::string &CNPJ, const std::string &IE, int Modelo) override
    {
        if (PastaFixa.empty())
            return TZOVaNFeMotor::GetPathNFe(Data, CNPJ, IE, Modelo);
        DataPasta = Data;
        return PastaFixa + "/" + OnlyNumber(CNPJ);
    }
};

class NotasFiscaisTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto &c = nfeteste::Certificado();
        motor.SSL().setSSLCryptLib(cryOpenSSL);
        motor.SSL().setSSLXmlSignLib(xsLibXml2);
        motor.SSL().setArquivoPFX(c.PFX);
        motor.SSL().setSenha(c.Senha);
        motor.Configuracoes().Arquivos().Salvar = false;
        motor.Configuracoes().Arquivos().setPathSchemas(std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4");
        motor.Configuracoes().WebServices().Ambiente = taHomologacao;
    }
    TMotorTeste motor;
    TNotasFiscais lista{&motor};
};
} // namespace

TEST(TNotasFiscaisCriacao, RefusesAnOwnerThatIsNoNFeEngine)
{
    TZOVaDFe outro;
    try
    {
        TNotasFiscais l(&outro);
        FAIL() << "no exception";
    }
    catch (const EZOVaNFeException &e)
    {
        EXPECT_STREQ(e.what(), "AOwner deve ser do tipo TZOVaNFe");
    }
}

TEST_F(NotasFiscaisTeste, NewItemCarriesTheEngineDefaults)
{
    motor.NFeConf.ModeloDF = moNFCe;
    NotaFiscal &n = lista.Add();
    EXPECT_EQ(n.NFe().Ide.modelo, 65);
    EXPECT_EQ(n.NFe().infNFe.Versao, 4.00);
    EXPECT_EQ(n.NFe().Ide.tpNF, tnSaida);
    EXPECT_EQ(n.NFe().Ide.verProc, "ZOVaNFe");
    EXPECT_EQ(n.NFe().Ide.tpAmb, taHomologacao);
    EXPECT_EQ(n.NFe().Emit.EnderEmit.nro, "SEM NUMERO");
}

TEST_F(NotasFiscaisTeste, SignedNFeValidatesAndVerifies)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    const std::string xml = n.XMLAssinado();
    EXPECT_EQ(xml, n.XMLOriginal());
    EXPECT_EQ(nfeteste::ValidarSchema(xml), "") << xml;
    EXPECT_EQ(nfeteste::VerificarXmlsec(xml), "");
    EXPECT_NO_THROW(n.Validar());
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao();
    EXPECT_TRUE(n.ValidarConcatChave());
    EXPECT_EQ(n.NFe().infNFeSupl.qrCode, "");
    EXPECT_FALSE(n.NFe().signature.DigestValue.empty());
}

TEST_F(NotasFiscaisTeste, SignedNFCeKeepsAValidSignatureWithTheSupplement)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFCe(n.NFe());
    n.Assinar();
    const std::string xml = n.XMLAssinado();
    const size_t fimInf = xml.find("</infNFe>"), supl = xml.find("<infNFeSupl>"), assin = xml.find("<Signature");
    ASSERT_NE(supl, std::string::npos);
    EXPECT_LT(fimInf, supl);
    EXPECT_LT(supl, assin);
    EXPECT_NE(xml.find("<qrCode><![CDATA[https://"), std::string::npos);
    EXPECT_EQ(nfeteste::ValidarSchema(xml), "") << xml;
    EXPECT_EQ(nfeteste::VerificarXmlsec(xml), "");
    EXPECT_NE(xml.find("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"),
              std::string::npos);
    EXPECT_NE(xml.find("<xProd>PAO FRANCES</xProd>"), std::string::npos);
}

TEST_F(NotasFiscaisTeste, ValidationFailureRaisesWithTheDocumentNumber)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.NFe().Emit.xNome = "";
    n.Assinar();
    EXPECT_THROW(n.Validar(), EZOVaNFeException);
    EXPECT_EQ(n.ErroValidacao().rfind("Falha na validação dos dados da nota: 1234\r\n", 0), 0u);
}

TEST_F(NotasFiscaisTeste, TamperedDocumentFailsTheSignatureCheck)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    std::string xml = n.XMLAssinado();
    xml.replace(xml.find("<vNF>305.00</vNF>"), 17, "<vNF>1.00</vNF>");
    n.setXMLAssinado(xml);
    EXPECT_FALSE(n.VerificarAssinatura());
    EXPECT_NE(nfeteste::VerificarXmlsec(xml), "");
}

TEST_F(NotasFiscaisTeste, LoadFromStringSplitsDocuments)
{
    TNFe a, b;
    nfeteste::PreencherNFe(a);
    nfeteste::PreencherNFCe(b);
    TNFeW wa(a), wb(b);
    wa.GerarXml();
    b.procNFe.nProt = "135240000000002";
    b.procNFe.cStat = 100;
    wb.GerarXml();
    EXPECT_TRUE(lista.LoadFromString(wa.Gerador.ArquivoFormatoXML + "\r\n" + wb.Gerador.ArquivoFormatoXML));
    ASSERT_EQ(lista.Count(), 2u);
    EXPECT_EQ(lista[0].NFe().Ide.modelo, 55);
    EXPECT_EQ(lista[1].NFe().Ide.modelo, 65);
    EXPECT_TRUE(lista[1].Confirmada());
    EXPECT_FALSE(lista.LoadFromString("<nada/>") && lista.Count() != 2u);
}

TEST_F(NotasFiscaisTeste, AccessKeyCheckSeesAChangedSeries)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.GerarXML();
    EXPECT_TRUE(n.ValidarConcatChave());
    n.NFe().Ide.serie = 2;
    EXPECT_FALSE(n.ValidarConcatChave());
}

TEST_F(NotasFiscaisTeste, EmptyListSignatureCheck)
{
    std::string erros;
    EXPECT_FALSE(lista.VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFe carregada");
}

// The processed envelope of a signed document validates against procNFe_v4.00.xsd and keeps the signature.
TEST_F(NotasFiscaisTeste, ProcessedEnvelopeOfASignedDocument)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    TProcNFe p;
    p.XML_NFe = n.XMLAssinado();
    p.Versao = "4.00";
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                 n.NumID() +
                 "</chNFe><dhRecbto>2024-03-15T10:31:05-03:00</dhRecbto><nProt>135240000000001</nProt>"
                 "<digVal>" +
                 n.NFe().signature.DigestValue +
                 "</digVal><cStat>100</cStat>"
                 "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    const std::string proc = p.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(nfeteste::ValidarSchema(proc, "procNFe_v4.00.xsd"), "") << proc;
    EXPECT_EQ(nfeteste::VerificarXmlsec(proc), "");
}

// An authority's nfeProc declares the NF-e namespace on the envelope and the NFe inherits it: the document cut
// from it keeps that namespace, so its signature and its schema check pass as xmlsec1 sees them in place, and a
// changed digit still fails.
TEST_F(NotasFiscaisTeste, ProcessedDocumentWhoseNFeInheritsTheNamespaceVerifiesAndValidates)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    const std::string ns = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
    std::string nfe = n.XMLAssinado();
    nfe = nfe.substr(nfe.find("<NFe"));
    ASSERT_EQ(nfe.compare(0, 4 + ns.size(), "<NFe" + ns), 0);
    nfe.erase(4, ns.size());
    const std::string proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"" + ns + ">" + nfe +
                             "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                             "<chNFe>" +
                             n.NumID() +
                             "</chNFe><dhRecbto>2024-03-15T10:31:05-03:00</dhRecbto><nProt>135240000000001</nProt>"
                             "<digVal>" +
                             n.NFe().signature.DigestValue +
                             "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                             "</protNFe></nfeProc>";
    ASSERT_EQ(nfeteste::VerificarXmlsec(proc), "");
    TNotasFiscais lidas{&motor};
    ASSERT_TRUE(lidas.LoadFromString(proc, false));
    ASSERT_EQ(lidas.Count(), 1u);
    EXPECT_TRUE(lidas[0].VerificarAssinatura()) << lidas[0].ErroValidacao();
    EXPECT_NO_THROW(lidas[0].Validar());

    std::string alterado = proc;
    const size_t p = alterado.find("<nNF>1234</nNF>");
    ASSERT_NE(p, std::string::npos);
    alterado.replace(p, 15, "<nNF>1235</nNF>");
    TNotasFiscais outras{&motor};
    ASSERT_TRUE(outras.LoadFromString(alterado, false));
    EXPECT_FALSE(outras[0].VerificarAssinatura());
}

TEST_F(NotasFiscaisTeste, SavesUnderTheKeyAndLoadsBackFromTheFile)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    const std::string pasta = nfeteste::PastaTemp() + "/salvar";
    ASSERT_TRUE(n.GravarXML("", pasta));
    EXPECT_EQ(n.NomeArq, pasta + "/" + n.NumID() + "-nfe.xml");
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("/outra/pasta/x.xml", pasta), "/outra/pasta/x.xml");
    EXPECT_EQ(nfeteste::LerArquivo(n.NomeArq), n.XMLOriginal());

    TNotasFiscais outra(&motor);
    outra.Add(); // an item loaded earlier keeps its own file name
    ASSERT_TRUE(outra.LoadFromFile(n.NomeArq));
    ASSERT_EQ(outra.Count(), 2u);
    EXPECT_EQ(outra[0].NomeArq, "");
    EXPECT_EQ(outra[1].NomeArq, n.NomeArq);
    EXPECT_EQ(outra[1].XMLAssinado(), n.XMLOriginal()); // a signed text is kept as signed
    EXPECT_TRUE(outra[1].VerificarAssinatura()) << outra[1].ErroValidacao();
    EXPECT_EQ(outra[1].NFe().infNFe.ID, n.NFe().infNFe.ID);
}

TEST_F(NotasFiscaisTeste, RegeneratingWithANewKeyMovesTheFileName)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.GerarXML();
    n.NomeArq = "/pasta/antiga/" + n.NumID() + "-nfe.xml";
    n.NFe().Ide.nNF = 1235;
    n.GerarXML();
    EXPECT_EQ(n.NomeArq, "/pasta/antiga/" + n.NumID() + "-nfe.xml");
    EXPECT_NE(n.NumID().find("000001235"), std::string::npos);
}

// An indented configuration must not break the signature: the signed text is written without indentation.
TEST_F(NotasFiscaisTeste, IndentationSettingDoesNotBreakTheSignature)
{
    motor.Configuracoes().Geral().IdentarXML = true;
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFCe(n.NFe());
    n.Assinar();
    EXPECT_EQ(nfeteste::VerificarXmlsec(n.XMLAssinado()), "");
    const std::string assinado = n.XMLAssinado();
    EXPECT_NE(n.GerarXML().find("\r\n"), std::string::npos); // a plain generation still follows the setting
    EXPECT_EQ(n.XMLAssinado(), assinado);                    // and the signed text is the one kept
    EXPECT_EQ(nfeteste::VerificarXmlsec(n.XMLAssinado()), "");
}

// The TXT form of layout 4.00: the records of the groups written, values in place of the markers.
TEST_F(NotasFiscaisTeste, TXTFormOfLayout400)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    const std::string txt = n.GerarTXT();
    TStringList linhas;
    linhas.setText(txt);
    ASSERT_GT(linhas.Count(), 10u) << txt;
    EXPECT_EQ(linhas[0], "A|4.00|" + n.NFe().infNFe.ID);
    EXPECT_NE(txt.find("\r\nC02|11222333000181\r\n"), std::string::npos) << txt;
    EXPECT_EQ(txt.find("C02a|"), std::string::npos); // no CPF written: record removed
    EXPECT_NE(txt.find("\r\nN02|0|00|3|100.00|12.0000|12.00||\r\n"), std::string::npos) << txt;
    // The IPI amount fills the marker of both calculation kinds, so the unit record stays with its rates empty.
    EXPECT_NE(txt.find("\r\nO07|50|5.00\r\nO10|100.00|5.0000|5.00\r\nO11|||5.00\r\n"), std::string::npos) << txt;
    EXPECT_EQ(txt.find("\xC2\xA8"), std::string::npos); // no marker left
    EXPECT_FALSE(n.XMLOriginal().empty());

    const std::string pasta0 = nfeteste::PastaTemp();
    const std::string arquivo = pasta0 + "/lista.txt";
    lista.Add();
    nfeteste::PreencherNFCe(lista[1].NFe());
    ASSERT_TRUE(lista.GravarTXT(arquivo));
    EXPECT_EQ(nfeteste::LerArquivo(arquivo).rfind("NOTA FISCAL|2\r\n", 0), 0u);

    // One document goes to its own name with the extension .txt, as text (no XML declaration in front).
    std::filesystem::remove(pasta0 + "/nota-txt.txt");
    ASSERT_TRUE(lista[0].GravarTXT("nota-txt.xml", pasta0));
    EXPECT_EQ(nfeteste::LerArquivo(pasta0 + "/nota-txt.txt").rfind("A|4.00|" + lista[0].NFe().infNFe.ID, 0), 0u);

    // Without a path the list goes to the save folder as NFe.TXT.
    const std::string pasta = nfeteste::PastaTemp() + "/salvar-txt";
    std::filesystem::create_directories(pasta);
    std::filesystem::remove(pasta + "/NFe.TXT");
    motor.Configuracoes().Arquivos().setPathSalvar(pasta);
    ASSERT_TRUE(lista.GravarTXT());
    EXPECT_EQ(nfeteste::LerArquivo(pasta + "/NFe.TXT").rfind("NOTA FISCAL|2\r\nA|4.00|", 0), 0u);

    TNotasFiscais vazia(&motor);
    std::filesystem::remove(arquivo);
    EXPECT_FALSE(vazia.GravarTXT(arquivo));
    EXPECT_FALSE(std::filesystem::exists(arquivo));
}

// The file the list writes loads back into a list: one item per document, each with its XML generated again.
TEST_F(NotasFiscaisTeste, LoadFromTXTReadsTheListFile)
{
    nfeteste::PreencherNFeCompleta(lista.Add().NFe());
    nfeteste::PreencherNFeSimples(lista.Add().NFe());
    const std::string arquivo = nfeteste::PastaTemp() + "/lista-completa.txt";
    ASSERT_TRUE(lista.GravarTXT(arquivo));
    TNotasFiscais lida(&motor);
    ASSERT_TRUE(lida.LoadFromTXT(nfeteste::LerArquivo(arquivo)));
    ASSERT_EQ(lida.Count(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(lida[i].NFe().infNFe.ID, lista[i].NFe().infNFe.ID);
        EXPECT_EQ(lida[i].XMLOriginal(), lista[i].GerarXML());
    }
}

// A TXT document with a CSOSN and a PIS CST that no table knows, read twice and then read and written again from
// its XML: the codes stay as read all the way. The enumerations keep such codes out of their members' range,
// which is defined only because they have a fixed underlying type (CI runs this under the sanitizers).
TEST_F(NotasFiscaisTeste, UnknownCSOSNAndPISCSTSurviveReadingAndWritingAgain)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFeSimples(n.NFe());
    std::string txt = n.GerarTXT();
    for (const auto &[de, para] :
         {std::pair{"\r\nN10c|0|101|", "\r\nN10c|0|109|"}, std::pair{"\r\nQ02|01|100.00|", "\r\nQ02|48|100.00|"}})
    {
        const size_t p = txt.find(de);
        ASSERT_NE(p, std::string::npos) << de << " in\n" << txt;
        txt.replace(p, std::char_traits<char>::length(de), para);
    }
    TNotasFiscais lida(&motor);
    ASSERT_TRUE(lida.LoadFromTXT(txt));
    ASSERT_TRUE(lida.LoadFromTXT(txt));
    ASSERT_EQ(lida.Count(), 2u);
    for (size_t i = 0; i < lida.Count(); ++i)
    {
        const TImposto &imposto = lida[i].NFe().Det[0].Imposto;
        EXPECT_TRUE(CodigoLido(imposto.ICMS.CSOSN));
        EXPECT_TRUE(CodigoLido(imposto.PIS.CST));
    }
    const std::string xml = lida[0].XMLOriginal();
    // A code that names no group is kept in the model and reported; the item is written without an ICMS group
    // rather than with an invalid one.
    const size_t item1 = xml.find("<det nItem=\"1\">");
    ASSERT_NE(item1, std::string::npos) << xml;
    const std::string det1 = xml.substr(item1, xml.find("</det>", item1) - item1);
    EXPECT_EQ(det1.find("<ICMS>"), std::string::npos) << det1;
    EXPECT_NE(xml.find("<PIS><PISOutr><CST>48</CST>"), std::string::npos) << xml; // no group of its own
    EXPECT_EQ(lida[1].XMLOriginal(), xml);

    TNotasFiscais deNovo(&motor);
    ASSERT_TRUE(deNovo.LoadFromString(xml, true));
    ASSERT_EQ(deNovo.Count(), 1u);
    EXPECT_EQ(deNovo[0].XMLOriginal(), xml);
}

// ----- the item's texts, names, checks and refusals -------------------------------------------------------------

TEST_F(NotasFiscaisTeste, StoringATextKeepsItAsSignedOnlyWhenItIsSigned)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    int assinaturas = 0;
    motor.setOnAntesDeAssinar([&](std::string &, const std::string &, const std::string &, const std::string &,
                                  const std::string &, const std::string &) { ++assinaturas; });

    n.SetXMLOriginal("<NFe><infNFe/><Signature>x</Signature></NFe>");
    EXPECT_EQ(n.XMLOriginal(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><infNFe/><Signature>x</Signature></NFe>");
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
    EXPECT_EQ(assinaturas, 0);

    // A text declaring UTF-8 is kept as it is; without a signature it leaves no signed text, so reading that one
    // signs the document, once.
    const std::string semAssinatura = "<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe><infNFe/></NFe>";
    n.SetXMLOriginal(semAssinatura);
    EXPECT_EQ(n.XMLOriginal(), semAssinatura);
    const std::string assinado = n.XMLAssinado();
    EXPECT_EQ(assinaturas, 1);
    EXPECT_NE(assinado.find("<Signature"), std::string::npos);
    EXPECT_EQ(n.XMLAssinado(), assinado);
    EXPECT_EQ(assinaturas, 1);
    EXPECT_EQ(n.XMLOriginal(), assinado);
    EXPECT_TRUE(n.NFe().infNFeSupl.qrCode.empty()); // an NF-e gets no supplement
}

TEST_F(NotasFiscaisTeste, TheFullFileNameTakesTheComputedPartsItLacks)
{
    const std::string pasta = nfeteste::PastaTemp() + "/nomes";
    motor.PastaFixa = pasta;
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.GerarXML();
    const std::string nome = n.NumID() + "-nfe.xml";
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("", ""), pasta + "/11222333000181/" + nome);
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("a.xml", " /x/y "), "/x/y/a.xml");
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("a.xml", "/x/y/"), "/x/y/a.xml");
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("/z/a.xml", "/x/y"), "/z/a.xml");
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("", "/x"), "/x/" + nome);
    // A folder of blanks is none.
    EXPECT_EQ(n.CalcularNomeArquivoCompleto("a.xml", "   "), pasta + "/11222333000181/a.xml");

    // The folder is asked for the current date, or for the issue date when the setting says so.
    const TDateTime antes = Now();
    n.CalcularNomeArquivoCompleto();
    EXPECT_GE(motor.DataPasta.value(), antes.value());
    motor.NFeConf.EmissaoPathNFe = true;
    n.CalcularNomeArquivoCompleto();
    EXPECT_EQ(motor.DataPasta.value(), n.NFe().Ide.dEmi.value());

    NotaFiscal &semChave = lista.Add();
    semChave.SetXMLOriginal("<NFe/>");
    try
    {
        semChave.GravarXML();
        FAIL() << "saved without a key";
    }
    catch (const EZOVaNFeException &e)
    {
        EXPECT_STREQ(e.what(), "ID Inválido. Impossível Salvar XML");
    }
}

TEST_F(NotasFiscaisTeste, TheListSavesUnderOneNameOrEachUnderItsOwnAndStopsAtTheFirstFailure)
{
    const std::string pasta = nfeteste::PastaTemp() + "/gravar-lista";
    motor.PastaFixa = pasta;
    for (const char *cnpj : {"11222333000181", "04252011000110", "11444777000161"})
    {
        NotaFiscal &n = lista.Add();
        nfeteste::PreencherNFe(n.NFe());
        n.NFe().Emit.CNPJCPF = cnpj;
        n.GerarXML();
    }
    const std::string unico = pasta + "/unico/todas.xml";
    ASSERT_TRUE(lista.GravarXML(unico));
    for (size_t i = 0; i < lista.Count(); ++i)
        EXPECT_EQ(lista[i].NomeArq, unico);
    EXPECT_EQ(nfeteste::LerArquivo(unico), lista[2].XMLOriginal());

    ASSERT_TRUE(lista.GravarXML());
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        EXPECT_EQ(lista[i].NomeArq, pasta + "/" + lista[i].NFe().Emit.CNPJCPF + "/" + lista[i].NumID() + "-nfe.xml");
        EXPECT_EQ(nfeteste::LerArquivo(lista[i].NomeArq), lista[i].XMLOriginal());
    }

    // The second document's folder cannot be made: the engine's log takes the error, the save answers false and
    // the third is not saved.
    std::string log;
    motor.OnGerarLog = [&](const std::string &msg, bool &tratado) {
        log += msg;
        tratado = true;
    };
    std::filesystem::remove_all(pasta + "/04252011000110");
    std::ofstream(pasta + "/04252011000110") << "a file where the folder should be";
    for (size_t i = 0; i < lista.Count(); ++i)
        lista[i].NomeArq.clear();
    EXPECT_FALSE(lista.GravarXML());
    EXPECT_NE(lista[0].NomeArq, "");
    EXPECT_NE(lista[1].NomeArq, "");
    EXPECT_EQ(lista[2].NomeArq, "");
    EXPECT_NE(log.find("Erro ao salvar."), std::string::npos) << log;
}

TEST_F(NotasFiscaisTeste, TheKeyCheckComparesTheYearByItsLastTwoDigits)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.GerarXML();
    ASSERT_TRUE(n.ValidarConcatChave());
    n.NFe().Ide.dEmi = EncodeDateTime(2124, 3, 1, 8, 0, 0);
    EXPECT_TRUE(n.ValidarConcatChave());
    n.NFe().Ide.dEmi = EncodeDateTime(2025, 3, 15, 10, 30, 0);
    EXPECT_FALSE(n.ValidarConcatChave());
    n.NFe().Ide.dEmi = EncodeDateTime(2024, 4, 15, 10, 30, 0);
    EXPECT_FALSE(n.ValidarConcatChave());
}

TEST_F(NotasFiscaisTeste, LoadingKeepsProcessedDocumentsWholeAndCountsEarlierItems)
{
    std::string texto;
    for (int numero : {1, 2, 3})
    {
        TNFe nfe;
        nfeteste::PreencherNFe(nfe);
        nfe.Ide.nNF = numero;
        nfe.procNFe.nProt = "13524000000000" + std::to_string(numero);
        nfe.procNFe.cStat = 100;
        TNFeW w(nfe);
        w.GerarXml();
        texto += w.Gerador.ArquivoFormatoXML + "\n";
    }
    ASSERT_TRUE(lista.LoadFromString(texto));
    ASSERT_EQ(lista.Count(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lista[i].NFe().Ide.nNF, int(i + 1));
        EXPECT_EQ(lista[i].NFe().procNFe.nProt, "13524000000000" + std::to_string(i + 1));
        EXPECT_TRUE(lista[i].Confirmada());
    }

    TNotasFiscais vazia(&motor);
    const std::string semDocumento = "<retConsSitNFe versao=\"4.00\"><cStat>217</cStat></retConsSitNFe>";
    EXPECT_FALSE(vazia.LoadFromString(semDocumento));
    EXPECT_EQ(vazia.Count(), 0u);
    EXPECT_TRUE(lista.LoadFromString(semDocumento));
    EXPECT_EQ(lista.Count(), 3u);
}

TEST_F(NotasFiscaisTeste, ChecksOfATextWithoutTheDocumentSayItIsMissing)
{
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFe(n.NFe());
    n.GerarXML();
    n.SetXMLOriginal("<outro/>");
    motor.Configuracoes().Geral().ExibirErroSchema = true;
    try
    {
        n.Validar();
        FAIL() << "validated without a document";
    }
    catch (const EZOVaNFeException &e)
    {
        EXPECT_EQ(n.ErroValidacao(), "Falha na validação dos dados da nota: 1234\r\n" + n.Alertas());
        EXPECT_EQ(n.ErroValidacaoCompleto(), n.ErroValidacao() + "\r\nNFe não encontrada no XML");
        EXPECT_EQ(e.what(), n.ErroValidacaoCompleto());
    }
    EXPECT_FALSE(n.VerificarAssinatura());
    EXPECT_EQ(n.ErroValidacao(), "Falha na validação da assinatura da nota: 1234\r\nNFe não encontrada no XML");
}

TEST_F(NotasFiscaisTeste, PrintingAndMailWithoutTheirComponentsAreRefused)
{
    auto mensagem = [](const std::function<void()> &f) {
        try
        {
            f();
        }
        catch (const EZOVaDFeException &e)
        {
            return std::string(e.what());
        }
        return std::string("nothing raised");
    };
    NotaFiscal &n = lista.Add();
    nfeteste::PreencherNFCe(n.NFe());
    EXPECT_EQ(mensagem([&] { n.Imprimir(); }), "Componente DANFe não associado.");
    motor.NFeConf.ModeloDF = moNFCe;
    EXPECT_EQ(mensagem([&] { n.ImprimirPDF(); }), "Componente DANFCe não associado.");
    EXPECT_EQ(mensagem([&] { lista.Imprimir(); }), "Componente DANFE não associado.");
    EXPECT_EQ(mensagem([&] { lista.ImprimirResumidoPDF(); }), "Componente DANFE não associado.");
    EXPECT_EQ(mensagem([&] { n.EnviarEmail("a@b.test", "NF-e", {"corpo"}, false); }),
              "Componente ZOVaMail não associado");

    TNotasFiscais vazia(&motor);
    std::string erros = "antes";
    EXPECT_FALSE(vazia.VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFCe carregada");
}
