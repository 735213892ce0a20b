// ZOVaMDFeManifestosTest.cpp - the manifest list end to end: generation, signing, the QR code, validation by the
// published schemas (xmllint) and signature checks (xmlsec1, openssl) on the final text; reading back; the
// business rules; the send's lot check.
#include <cstring>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaMail.h"
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/ServidorSMTP.h"

using namespace pmdfe;

namespace
{
// Fixture for tests on the manifest list. Novo appends to the one list of the component, and tests
// go on using an earlier reference after adding more manifests, so an item must keep its place in
// memory while the list grows.
class MDFeManifestos : public ::testing::Test
{
protected:
    TZOVaMDFe mdfe;
    MDFeManifestos() { mdfeteste::Configurar(mdfe); }

    Manifesto &Novo(TModalMDFe modal)
    {
        Manifesto &m = mdfe.Manifestos().Add();
        // The filled document has number 604, which the tests look for in the XML and in the error
        // texts.
        mdfeteste::Preencher(m.MDFe(), modal);
        return m;
    }
};
} // namespace

// Follows one manifest per modal from model to signed text, then checks that text twice over: by
// outside tools for schema and signature, and by the component's own Validar and
// VerificarAssinatura.
TEST_F(MDFeManifestos, CadaModalAssinadoValidaEVerificaNaFormaFinal)
{
    const struct
    {
        TModalMDFe modal;
        // elemento is the tag of the modal's group, used to cut it out of the document, and schema
        // is the file that this group is validated against.
        const char *elemento, *schema;
    } casos[] = {{moRodoviario, "rodo", "mdfeModalRodoviario_v3.00.xsd"},
                 {moAereo, "aereo", "mdfeModalAereo_v3.00.xsd"},
                 {moAquaviario, "aquav", "mdfeModalAquaviario_v3.00.xsd"},
                 {moFerroviario, "ferrov", "mdfeModalFerroviario_v3.00.xsd"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.elemento);
        mdfe.Manifestos().Clear();
        Manifesto &m = Novo(c.modal);
        // Assinar generates the XML by itself, so the model needs no GerarXML call before it.
        m.Assinar();
        const std::string xml = m.XMLAssinado();
        // Once signed, the original and the signed text are the same;
        // ArquivoCarregadoENomeDoManifesto holds the same rule for a signed text assigned from
        // outside.
        EXPECT_EQ(m.XMLOriginal(), xml);
        EXPECT_EQ(m.Alertas(), "");
        ASSERT_NE(xml.find("<infMDFeSupl><qrCodMDFe><![CDATA["), std::string::npos);
        EXPECT_EQ(mdfeteste::Validar(xml, "mdfe_v3.00.xsd"), "");
        // The modal needs this second pass because the general schema does not judge what stands
        // inside infModal: ValidacaoSemModalFalhaNoModal shows an unknown group going past it and
        // failing at the modal's own schema.
        EXPECT_EQ(mdfeteste::Validar(mdfeteste::Modal(xml, c.elemento), c.schema), "");
        EXPECT_EQ(mdfeteste::VerificarXmlsec(xml), "");
        EXPECT_NO_THROW(m.Validar());
        EXPECT_TRUE(m.VerificarAssinatura()) << m.ErroValidacao();
        // Loaded with a prefix on every element, its modal is found and validated the same.
        ASSERT_TRUE(mdfe.Manifestos().LoadFromString(mdfeteste::Prefixado(xml)));
        // The load appends, and m is still in the list, so the manifest just read is the last one
        // and not the first.
        Manifesto &prefixado = mdfe.Manifestos()[mdfe.Manifestos().Count() - 1];
        EXPECT_NO_THROW(prefixado.Validar()) << prefixado.ErroValidacao();

        // One changed character of the signed part breaks the signature.
        std::string alterado = xml;
        const size_t p = alterado.find("<nMDF>604<");
        ASSERT_NE(p, std::string::npos);
        // The tag <nMDF> takes six characters, so the digits 6, 0 and 4 are at p+6, p+7 and p+8.
        // Changing the last makes the number 605 with the same length and well-formed XML, leaving
        // the signature as the sole thing to fail.
        alterado[p + 8] = '5';
        EXPECT_NE(mdfeteste::VerificarXmlsec(alterado), "");
        // The air modal carries the aircraft marks as text.
        if (c.modal == moAereo)
        {
            EXPECT_NE(xml.find("<nac>PR</nac><matr>ABC</matr>"), std::string::npos);
        }
    }
}

TEST_F(MDFeManifestos, QRCodeDoPadraoEAssinaturaEmContingenciaVerificaComOpenSSL)
{
    Manifesto &m = Novo(moRodoviario);
    // Set before signing, because the QR text is built then and gets its &sign= part from the
    // contingency emission.
    m.MDFe().Ide.tpEmis = teContingencia;
    m.Assinar();
    const std::string qr = m.MDFe().infMDFeSupl.qrCodMDFe;
    const std::string chave = m.NumID();
    // The schema's qrCodMDFe pattern, written here as a regular expression.
    const std::regex padrao(R"(((HTTPS?|https?)://.*\?chMDFe=[0-9]{6}[A-Z0-9]{12}[0-9]{26}&tpAmb=[1-2](&sign=.+)?))");
    // regex_match demands that the whole text fit the pattern, so nothing may stand before the
    // scheme or after the last parameter.
    EXPECT_TRUE(std::regex_match(qr, padrao)) << qr;
    // tpAmb=2 is the homologation environment, and the signature has to follow it directly.
    EXPECT_NE(qr.find("?chMDFe=" + chave + "&tpAmb=2&sign="), std::string::npos) << qr;
    EXPECT_EQ(mdfeteste::Validar(m.XMLAssinado(), "mdfe_v3.00.xsd"), "");

    // &sign= is the SHA-1 RSA signature of the key's text by the company's certificate.
    const std::string sign = qr.substr(qr.find("&sign=") + 6);
    kivotest::TPastaTemp p;
    // The key is written with no line end: the signature covers the key's text alone, and one more
    // byte in the file would make the verification fail.
    kivotest::GravarArquivo(p / "chave.txt", chave);
    kivotest::GravarArquivo(p / "sign.b64", sign + "\n");
    const auto &cert = kivotest::TCertificadosTeste::Instancia();
    std::string saida;
    // The signature travels in the QR text as base64, while openssl dgst wants the raw bytes, so
    // it is decoded to a file first.
    ASSERT_EQ(kivotest::Executar("openssl base64 -d -A -in " + kivotest::Citar(p / "sign.b64") + " -out " +
                                     kivotest::Citar(p / "sign.bin"),
                                 &saida),
              0);
    // dgst -verify takes a public key and not a certificate, hence the extraction to pub.pem.
    ASSERT_EQ(kivotest::Executar("openssl x509 -in " + kivotest::Citar(cert.CertPEM) + " -pubkey -noout > " +
                                     kivotest::Citar(p / "pub.pem"),
                                 &saida),
              0);
    // openssl ends with code 0 when the signature matches the key's text, so the exit code is the
    // verdict and saida just explains a failure.
    EXPECT_EQ(kivotest::Executar("openssl dgst -sha1 -verify " + kivotest::Citar(p / "pub.pem") + " -signature " +
                                     kivotest::Citar(p / "sign.bin") + " " + kivotest::Citar(p / "chave.txt"),
                                 &saida),
              0)
        << saida;

    // A normal emission has no signature in its QR text.
    Manifesto &n = Novo(moRodoviario);
    n.Assinar();
    EXPECT_EQ(n.MDFe().infMDFeSupl.qrCodMDFe.find("&sign="), std::string::npos);
}

// Write, read and write again, with an authorisation protocol in place, so that the protocol group
// is covered by the round trip along with the document.
TEST_F(MDFeManifestos, EscreverLerEscreverDaOMesmoXMLCanonico)
{
    for (TModalMDFe modal : {moRodoviario, moAereo, moAquaviario, moFerroviario})
    {
        SCOPED_TRACE(ModalToStr(modal));
        mdfe.Manifestos().Clear();
        Manifesto &m = Novo(modal);
        m.MDFe().procMDFe.nProt = "141260000012345";
        m.MDFe().procMDFe.tpAmb = taHomologacao;
        m.MDFe().procMDFe.verAplic = "SVRS202603";
        m.MDFe().procMDFe.dhRecbto = EncodeDateTime(2026, 3, 10, 9, 16, 30, 0);
        // The offset is kept apart from the date and time. The two are joined on writing, giving
        // 2026-03-10T09:16:30-03:00, and must be split again on reading.
        m.MDFe().procMDFe.dhRecbtoUTC = "-03:00";
        m.MDFe().procMDFe.digVal = "n3uD5Qp0PbCq4P1B3zb9uJ0bUiU=";
        m.MDFe().procMDFe.cStat = 100;
        m.MDFe().procMDFe.xMotivo = "Autorizado o uso do MDF-e";
        const std::string primeiro = m.GerarXML();
        // The protocol has to name the manifest's own key, which is settled by the generation
        // above; that is why the XML is generated a second time after this line.
        m.MDFe().procMDFe.chMDFe = m.NumID();
        const std::string escrito = m.GerarXML();
        ASSERT_NE(escrito.find("<dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto>"), std::string::npos);
        // The document is not signed, so the schema may well have other complaints; the check is
        // just that none of them concerns dhRecbto.
        EXPECT_EQ(mdfeteste::Validar(escrito, "procMDFe_v3.00.xsd").find("dhRecbto"), std::string::npos);

        // A separate component does the reading, so nothing can come from the model that was
        // written.
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        ASSERT_TRUE(outro.Manifestos().LoadFromString(escrito));
        Manifesto &lido = outro.Manifestos()[0];
        EXPECT_EQ(lido.MDFe().procMDFe.dhRecbtoUTC, "-03:00");
        if (modal == moRodoviario)
        {
            ASSERT_EQ(lido.MDFe().rodo.lacRodo.Count(), 1u);
            EXPECT_EQ(lido.MDFe().rodo.lacRodo[0].nLacre, "LR-001");
        }
        const std::string reescrito = lido.GerarXML();
        // Canonical forms are compared, so what is judged is the content and not the way it is
        // laid out.
        EXPECT_EQ(mdfeteste::Canonico(reescrito), mdfeteste::Canonico(escrito));
    }
}

// Vehicle and owner both have an element named UF, one inside the other's group. With PR for the
// vehicle and MT for the owner, a reader that took the first or last UF it met would give one of
// them the wrong state, whether or not the text is indented.
TEST_F(MDFeManifestos, VeiculoPRComProprietarioMTCompactoEIdentado)
{
    for (bool identar : {false, true})
    {
        SCOPED_TRACE(identar ? "identado" : "compacto");
        mdfe.Manifestos().Clear();
        mdfe.Configuracoes().Geral().IdentarXML = identar;
        Manifesto &m = Novo(moRodoviario);
        const std::string xml = m.GerarXML();
        // The presence of a line break must agree with the setting, which shows that the two
        // passes really read two different layouts.
        ASSERT_EQ(xml.find("\n") != std::string::npos, identar);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        outro.Manifestos().LoadFromString(xml);
        const TveicTracao &v = outro.Manifestos()[0].MDFe().rodo.veicTracao;
        EXPECT_EQ(v.UF, "PR");
        EXPECT_EQ(v.prop.UF, "MT");
        EXPECT_EQ(v.prop.IE, "ISENTO");
        EXPECT_EQ(outro.Manifestos()[0].MDFe().rodo.veicReboque[0].UF, "SP");
        const auto &u = outro.Manifestos()[0].MDFe().infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0];
        // qtdRat is another name repeated at two levels, the transport unit and the cargo unit
        // within it. Both values are exact in binary, so plain equality is enough.
        EXPECT_EQ(u.qtdRat, 3.25);
        EXPECT_EQ(u.infUnidCarga[0].qtdRat, 1.5);
    }
}

TEST_F(MDFeManifestos, DocumentoDaRevisaoALe)
{
    // A revision "a" document: written without the "b" only groups (prodPred is "b" only; the road payment too),
    // valid against the "a" package, and read back.
    Manifesto &m = Novo(moRodoviario);
    // With no product name the prodPred group is not written, and that group is not in the schema
    // package used below.
    m.MDFe().prodPred.xProd.clear();
    m.MDFe().rodo.infANTT.infCIOT.Clear();
    m.Assinar();
    const std::string xml = m.XMLAssinado();
    ASSERT_EQ(mdfeteste::Validar(xml, "mdfe_v3.00.xsd", mdfeteste::kPacoteA), "");
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(xml));
    const TMDFe &lido = outro.Manifestos()[0].MDFe();
    EXPECT_EQ(lido.infMDFe.versao, 3.0);
    EXPECT_EQ(lido.Ide.nMDF, 604);
    EXPECT_EQ(lido.emit.xNome, "EMPRESA TESTE LTDA");
    // The ampersand is escaped in the XML and must come back as the plain character.
    EXPECT_EQ(lido.infAdic.infCpl, "Carga fragil & urgente");
    // Both endorsements of the one insurance must be read, not just the first.
    EXPECT_EQ(lido.seg[0].aver.Count(), 2u);
}

// Checking an unsigned manifest does not throw: it answers false and leaves in ErroValidacao a
// message with the manifest's number.
TEST_F(MDFeManifestos, AssinaturaSoComDocumentoAssinado)
{
    Manifesto &m = Novo(moRodoviario);
    m.GerarXML();
    EXPECT_FALSE(m.VerificarAssinatura());
    EXPECT_TRUE(m.XMLOriginal().find("<Signature") == std::string::npos);
    EXPECT_NE(m.ErroValidacao().find("Falha na validação da assinatura do Manifesto: 604"), std::string::npos);
}

// Each case starts from a document that passes, breaks one thing and expects one rejection. The
// rules read the model and the configuration, so most changes need no new XML.
TEST_F(MDFeManifestos, RegrasDeNegocioUmaPorVez)
{
    const std::string kInicio = "Erro(s) nas Regras de negócios do Manifesto: 604\r\n";
    const struct
    {
        const char *codigo;
        // It receives the component as well as the document, because rule 252 is broken by
        // changing the configured environment and not the manifest.
        std::function<void(TMDFe &, TZOVaMDFe &)> quebrar;
        bool gerarDepois = false;
    } casos[] = {
        // The key is written again with the forbidden code, so that only the code is wrong.
        {"897", [](TMDFe &d, TZOVaMDFe &) { d.Ide.cMDF = 12345678; }, true},
        {"252", [](TMDFe &, TZOVaMDFe &e) { e.Configuracoes().WebServices().Ambiente = taProducao; }},
        {"226", [](TMDFe &d, TZOVaMDFe &) { d.emit.enderEmit.cMun = 4106902; }},
        {"247", [](TMDFe &d, TZOVaMDFe &) { d.emit.enderEmit.UF = "PR"; }},
        {"227", [](TMDFe &d, TZOVaMDFe &) { d.Ide.serie = 2; }},
        {"458",
         [](TMDFe &d, TZOVaMDFe &) {
             // With a transporter type given, the vehicle's owner may not be the emitter;
             // CodigoIgualAoNumeroERegraDoProprietario reaches the same rule with no owner at all.
             d.Ide.tpTransp = ttETC;
             d.rodo.veicTracao.prop.CNPJCPF = d.emit.CNPJCPF;
         }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        mdfe.Manifestos().Clear();
        // The component is shared by the cases, and the 252 case leaves it set to production.
        // Without configuring it again, the cases after it would break that rule too.
        mdfeteste::Configurar(mdfe);
        Manifesto &m = Novo(moRodoviario);
        m.GerarXML();
        // The untouched document must pass first; otherwise a rejection found later could not be
        // put down to the change.
        ASSERT_TRUE(m.ValidarRegrasdeNegocios()) << m.ErroRegrasdeNegocios();
        c.quebrar(m.MDFe(), mdfe);
        if (c.gerarDepois)
            m.GerarXML();
        EXPECT_FALSE(m.ValidarRegrasdeNegocios());
        const std::string &e = m.ErroRegrasdeNegocios();
        ASSERT_EQ(e.rfind(kInicio, 0), 0u) << e;
        // Exactly one rule fired: one line after the heading, opening with its code.
        const std::string linhas = e.substr(kInicio.size());
        EXPECT_EQ(linhas.rfind(std::string(c.codigo) + "-Rejeição: ", 0), 0u) << e;
        // The first line end is at size minus 2, that is, at the very end, so there is exactly one
        // line.
        EXPECT_EQ(linhas.find("\r\n"), linhas.size() - 2) << e;
    }
}

TEST_F(MDFeManifestos, AnoDaChaveOnzeEmOutroAnoDa227EDepois666)
{
    Manifesto &m = Novo(moRodoviario);
    m.GerarXML();
    std::string id = m.MDFe().infMDFe.Id;
    // The Id opens with MDFe at positions 0 to 3 and the state code at 4 and 5, so the year is at
    // 6 and 7: 26 becomes 11.
    id.replace(6, 2, "11");
    m.MDFe().infMDFe.Id = id;
    EXPECT_FALSE(m.ValidarRegrasdeNegocios());
    // One change breaks two rules: the key no longer agrees with the emission date, and 2011 is
    // before 2012. The whole text is compared, so the order of the lines counts too.
    EXPECT_EQ(m.ErroRegrasdeNegocios(),
              "Erro(s) nas Regras de negócios do Manifesto: 604\r\n"
              "227-Rejeição: Chave de Acesso do Campo Id difere da concatenação dos campos correspondentes\r\n"
              "666-Rejeição: Ano da chave de acesso é inferior a 2012\r\n");
}

// For both environments, each state and each layout, the address found must be https, end in the
// layout's path and have the same host as the others of that environment.
TEST(MDFeServicos, TabelaInternaLevaTodoEstadoAoAutorizadorNacional)
{
    // The service paths of the shared authoriser, by layout.
    const struct
    {
        TLayOutMDFe layout;
        // The path is compared letter by letter, and its spelling is not uniform: distribution
        // begins with /WS/ where the others have /ws/.
        const char *caminho;
    } servicos[] = {{LayMDFeEvento, "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
                    {LayMDFeRecepcao, "/ws/mdferecepcao/MDFeRecepcao.asmx"},
                    {LayMDFeRetRecepcao, "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
                    {LayMDFeConsulta, "/ws/mdfeconsulta/MDFeConsulta.asmx"},
                    {LayMDFeStatusServico, "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
                    {LayMDFeConsNaoEnc, "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
                    {LayMDFeDistDFeInt, "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
                    {LayMDFeRecepcaoSinc, "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"}};
    TZOVaMDFe mdfe;
    mdfeteste::Configurar(mdfe);
    kivotest::TPastaTemp pasta;
    // No file beside the program here: the built-in table is read.
    mdfe.Configuracoes().Arquivos().setIniServicos(pasta / "ZOVaMDFeServicos.ini");
    for (TpcnTipoAmbiente amb : {taProducao, taHomologacao})
    {
        // Emptied for each environment. The first address sets the host and the later ones are
        // compared with it, so the test does not fix any host name.
        std::string hostDoAmbiente;
        for (std::string_view uf : DFeUF)
        {
            mdfe.Configuracoes().WebServices().setUF(std::string(uf));
            mdfe.Configuracoes().WebServices().Ambiente = amb;
            for (const auto &s : servicos)
            {
                SCOPED_TRACE(std::string(uf) + " " + LayOutToServico(s.layout));
                double versao = 0;
                std::string url;
                // Both versao and url are filled by the call, which chooses by the state and
                // environment set above.
                mdfe.LerServicoDeParams(s.layout, versao, url);
                EXPECT_DOUBLE_EQ(versao, 3.0);
                // The path's length is subtracted from the address's length below. Both are
                // unsigned, so a shorter address would wrap round to a huge position; ASSERT stops
                // the test before that.
                ASSERT_GT(url.size(), std::strlen(s.caminho));
                EXPECT_EQ(url.substr(url.size() - std::strlen(s.caminho)), s.caminho);
                EXPECT_EQ(url.rfind("https://", 0), 0u);
                const std::string host = url.substr(0, url.size() - std::strlen(s.caminho));
                if (hostDoAmbiente.empty())
                    hostDoAmbiente = host;
                EXPECT_EQ(host, hostDoAmbiente);
            }
        }
    }
}

TEST(MDFeServicos, ArquivoDaTabelaSubstituiAInterna)
{
    TZOVaMDFe mdfe;
    mdfeteste::Configurar(mdfe);
    // By default the file of the table's name beside the program.
    EXPECT_EQ(mdfe.Configuracoes().Arquivos().IniServicos(), TConfiguracoes::PastaPrograma() + "ZOVaMDFeServicos.ini");
    kivotest::TPastaTemp pasta;
    // The section name joins the state and H for homologation. Usar sends the lookup on to another
    // section, and there the key is the service's name with its version, so PR gets its address
    // from MDFe_OUTRO_H.
    kivotest::GravarArquivo(pasta / "tabela.ini", "[MDFe_PR_H]\r\nUsar=MDFe_OUTRO_H\r\n[MDFe_OUTRO_H]\r\n"
                                                  "MDFeStatusServico_3.00=https://outro.exemplo/status\r\n");
    mdfe.Configuracoes().Arquivos().setIniServicos(pasta / "tabela.ini");
    mdfe.Configuracoes().WebServices().setUF("PR");
    mdfe.Configuracoes().WebServices().Ambiente = taHomologacao;
    double versao = 0;
    std::string url;
    mdfe.LerServicoDeParams(LayMDFeStatusServico, versao, url);
    EXPECT_EQ(url, "https://outro.exemplo/status");
}

// Goes from refusal to delivery: no mail component, then a PDF asked for with no DAMDFE, then a
// mail with XML and an extra file, and at last one with the PDF. A local SMTP server keeps what
// arrives, so the messages are checked as received.
TEST_F(MDFeManifestos, EmailLevaOXMLDoManifestoComOsAnexos)
{
    Manifesto &m = Novo(moRodoviario);
    m.Assinar();
    try
    {
        m.EnviarEmail("cliente@destino.teste", "Manifesto");
        ADD_FAILURE() << "enviado sem componente de e-mail";
    }
    catch (const EZOVaMDFeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente ZOVaMail não associado");
    }

    kivotest::TServidorSMTP servidor;
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "extra.txt", "anexo do chamador");
    TZOVaMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = std::to_string(servidor.Porta());
    mail.From = "mdfe@empresa.teste";
    mail.ArquivoCA = kivotest::TCertificadosTeste::Instancia().CA;
    mail.TimeOut = 10000;
    mdfe.setMAIL(&mail);
    std::vector<TStatusZOVaMDFe> estados;
    // Records each change of status, so both the order and the number of changes can be compared
    // later.
    mdfe.OnStatusChange = [&] { estados.push_back(mdfe.Status()); };

    // Without the DAMDFE printing linked, a mail with the PDF goes nowhere.
    try
    {
        m.EnviarEmail("cliente@destino.teste", "Manifesto", nullptr, true);
        ADD_FAILURE() << "enviado sem o PDF";
    }
    catch (const EZOVaMDFeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente DAMDFE não associado.");
    }
    // The missing DAMDFE is found before anything starts: the server has no message and, as the
    // next line checks, the status has not moved.
    EXPECT_FALSE(std::filesystem::exists(servidor.CaminhoMensagem(1)));
    EXPECT_TRUE(estados.empty());

    const std::vector<std::string> mensagem = {"Segue o manifesto."}, anexos = {pasta / "extra.txt"};
    m.EnviarEmail("cliente@destino.teste", "Manifesto 604", &mensagem, false, nullptr, &anexos);
    // Exactly two changes for one sending: into the e-mail state and back to idle.
    EXPECT_EQ(estados, (std::vector<TStatusZOVaMDFe>{stMDFeEmail, stMDFeIdle}));
    const std::string partes = kivotest::PartesEmail(servidor.CaminhoMensagem(1));
    // The XML goes as an attachment named by the manifest's key plus -mdfe.xml, and its content is
    // the original text.
    EXPECT_NE(partes.find("text/xml " + m.NumID() + "-mdfe.xml " + m.XMLOriginal()), std::string::npos) << partes;
    EXPECT_NE(partes.find("extra.txt anexo do chamador"), std::string::npos) << partes;
    EXPECT_NE(partes.find("Subject: Manifesto 604"), std::string::npos) << partes;
    // The envelope is what the server was told to deliver to; it is checked apart from the
    // headers, which can say something else.
    EXPECT_NE(servidor.Envelope(1).find("cliente@destino.teste"), std::string::npos);

    // With the DAMDFE linked, its export of this manifest goes as well.
    struct TRelatorio : TZOVaDFeDAMDFeReport
    {
        std::string pasta;
        const TMDFe *impresso = nullptr;
        // Stands in for the real printing: it notes which document it was given, writes a small
        // file and puts its path in ArquivoPDF, where the sending looks for the file to attach.
        void ImprimirDAMDFePDF(const TMDFe *MDFe) override
        {
            impresso = MDFe;
            ArquivoPDF = pasta + "/damdfe.pdf";
            kivotest::GravarArquivo(ArquivoPDF, "%PDF-1.4 damdfe");
        }
    } relatorio;
    relatorio.pasta = pasta.Caminho();
    mdfe.SetDAMDFE(&relatorio);
    m.EnviarEmail("cliente@destino.teste", "Com PDF", nullptr, true);
    // The addresses are compared, so the report must be handed this manifest's own document and
    // not a copy of it.
    EXPECT_EQ(relatorio.impresso, &m.MDFe());
    // This is message 2, since the two refused attempts reached the server with nothing and the
    // one successful sending was message 1.
    const std::string comPdf = kivotest::PartesEmail(servidor.CaminhoMensagem(2));
    EXPECT_NE(comPdf.find("application/pdf damdfe.pdf %PDF-1.4 damdfe"), std::string::npos) << comPdf;
    EXPECT_NE(comPdf.find("text/xml " + m.NumID() + "-mdfe.xml "), std::string::npos) << comPdf;
    // The report is local to this test and is destroyed before the fixture's component, so the
    // link is undone while both still exist.
    mdfe.SetDAMDFE(nullptr);
}

// The event mail takes no choice about the PDF: without a DAMDFE it throws and sends nothing, and
// with one it sends the event's XML together with the printed file.
TEST(MDFeEmailEvento, EventoVaiComSeuXMLEOPDFDoDAMDFE)
{
    TZOVaMDFe mdfe;
    mdfeteste::Configurar(mdfe);
    kivotest::TServidorSMTP servidor;
    kivotest::TPastaTemp pasta;
    TZOVaMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = std::to_string(servidor.Porta());
    mail.From = "mdfe@empresa.teste";
    mail.ArquivoCA = kivotest::TCertificadosTeste::Instancia().CA;
    mail.TimeOut = 10000;
    mdfe.setMAIL(&mail);
    const std::string k43 = "3526031122233300018158001000000604113572468";
    // The check digit is computed for the 43 digits, giving a full key of 44.
    const std::string chave = k43 + std::to_string(mdfeteste::DigitoMod11(k43));
    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpAmb = taHomologacao;
    e.CNPJCPF = "11222333000181";
    e.chMDFe = chave;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.tpEvento = teEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = "935260000012345";
    e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;

    // No DAMDFE: nothing goes.
    EXPECT_THROW(mdfe.EnviarEmailEvento("cliente@destino.teste", "Encerramento"), EZOVaMDFeException);
    EXPECT_FALSE(std::filesystem::exists(servidor.CaminhoMensagem(1)));

    struct TRelatorio : TZOVaDFeDAMDFeReport
    {
        std::string pasta;
        int eventos = 0;
        // The count lets the test see that a batch with one event is printed once.
        void ImprimirEVENTOPDF(const TMDFe *) override
        {
            ++eventos;
            ArquivoPDF = pasta + "/evento.pdf";
            kivotest::GravarArquivo(ArquivoPDF, "%PDF-1.4 evento");
        }
    } relatorio;
    relatorio.pasta = pasta.Caminho();
    mdfe.SetDAMDFE(&relatorio);
    mdfe.EnviarEmailEvento("cliente@destino.teste", "Encerramento");
    EXPECT_EQ(relatorio.eventos, 1);
    const std::string partes = kivotest::PartesEmail(servidor.CaminhoMensagem(1));
    // The attachment's name is the event type, the key and the sequence in two digits: 110112, the
    // key, and 01 for nSeqEvento 1.
    EXPECT_NE(partes.find("text/xml 110112" + chave + "01-procEventoMDFe.xml "), std::string::npos) << partes;
    EXPECT_NE(partes.find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos) << partes;
    EXPECT_NE(partes.find("application/pdf evento.pdf %PDF-1.4 evento"), std::string::npos) << partes;
    mdfe.SetDAMDFE(nullptr);
}

// Several documents in one text are split apart; a list already holding items answers true for a text without any.
TEST_F(MDFeManifestos, TextoComVariosDocumentos)
{
    Manifesto &a = Novo(moRodoviario);
    // The XML declaration may stand at the start of a text alone, so it is removed before the two
    // documents are joined.
    const std::string primeiro = RemoverDeclaracaoXML(a.GerarXML());
    a.MDFe().Ide.nMDF = 605;
    // With the Id emptied, the next generation builds a key for number 605 instead of keeping the
    // one made for 604.
    a.MDFe().infMDFe.Id.clear();
    const std::string segundo = RemoverDeclaracaoXML(a.GerarXML());
    ASSERT_NE(primeiro, segundo);

    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(primeiro + "\n  \n" + segundo));
    ASSERT_EQ(outro.Manifestos().Count(), 2u);
    EXPECT_EQ(outro.Manifestos()[0].MDFe().Ide.nMDF, 604);
    EXPECT_EQ(outro.Manifestos()[1].MDFe().Ide.nMDF, 605);
    for (size_t i = 0; i < 2; ++i)
    {
        const std::string &xml = outro.Manifestos()[i].XMLOriginal();
        EXPECT_TRUE(xml.ends_with("</MDFe>")) << xml.substr(xml.size() - 40);
        // The first closing tag is already the last seven characters, so each text holds one
        // document and none of the blanks or neighbours it was joined with.
        EXPECT_EQ(xml.find("</MDFe>"), xml.size() - 7);
    }

    TZOVaMDFe vazio;
    mdfeteste::Configurar(vazio);
    // The answer tells whether the list has items after the load, so the same useless text gives
    // false here and true for the list that already has two.
    EXPECT_FALSE(vazio.Manifestos().LoadFromString("<outro>sem documento</outro>"));
    EXPECT_TRUE(outro.Manifestos().LoadFromString("<outro>sem documento</outro>"));
    EXPECT_EQ(outro.Manifestos().Count(), 2u);
}

// A file's name goes only to the manifests it brought; a signed text assigned makes both texts equal.
TEST_F(MDFeManifestos, ArquivoCarregadoENomeDoManifesto)
{
    kivotest::TPastaTemp pasta;
    Manifesto &a = Novo(moRodoviario);
    const std::string xml = a.GerarXML();
    kivotest::GravarArquivo(pasta / "um.xml", xml);

    Manifesto &antes = mdfe.Manifestos().Add();
    // A name given beforehand, to show that the load does not overwrite the names of items that
    // were already in the list.
    antes.NomeArq = "anterior.xml";
    ASSERT_TRUE(mdfe.Manifestos().LoadFromFile(pasta / "um.xml"));
    ASSERT_EQ(mdfe.Manifestos().Count(), 3u);
    EXPECT_TRUE(mdfe.Manifestos()[0].NomeArq.empty());
    EXPECT_EQ(mdfe.Manifestos()[1].NomeArq, "anterior.xml");
    EXPECT_EQ(mdfe.Manifestos()[2].NomeArq, pasta / "um.xml");

    // The invariant of the original text: unsigned empties the signed one, signed fills it.
    Manifesto &m = mdfe.Manifestos()[2];
    m.SetXMLOriginal(xml);
    EXPECT_TRUE(m.XMLOriginal().starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const std::string assinado = mdfe.SSL().Assinar(xml, "MDFe", "infMDFe");
    m.SetXMLOriginal(assinado);
    // Assigning a signed text is enough to fill the signed one; Assinar of the manifest is not
    // called.
    EXPECT_EQ(m.XMLAssinado(), m.XMLOriginal());
}

// The full name: a name with its own folder stands, a bare one joins the folder with one separator; generating
// after the key changed renames the file in its folder.
TEST_F(MDFeManifestos, NomeCompletoDoArquivo)
{
    // The paths in this test are plain text for the name rules; nothing is written under them, so
    // the folders need not exist.
    Manifesto &m = Novo(moRodoviario);
    m.GerarXML();
    const std::string chave = m.NumID();
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(m.CalcularNomeArquivoCompleto("/outra/x.xml", "/pasta"), "/outra/x.xml");
    EXPECT_EQ(m.CalcularNomeArquivoCompleto("x.xml", "/pasta"), "/pasta/x.xml");
    // Blanks around the folder are trimmed and the separator it already ends with is not doubled.
    EXPECT_EQ(m.CalcularNomeArquivoCompleto("x.xml", " /pasta/ "), "/pasta/x.xml");
    // With no name given, the file is called after the key, so the manifest must have been
    // generated by then.
    EXPECT_EQ(m.CalcularNomeArquivoCompleto("", "/pasta"), "/pasta/" + chave + "-mdfe.xml");

    m.NomeArq = "/pasta/" + chave + "-mdfe.xml";
    m.MDFe().Ide.nMDF = 700;
    // The Id has to be emptied for the new number to reach the key. The file name holds the old
    // key, and the next generation puts the new one in its place.
    m.MDFe().infMDFe.Id.clear();
    m.GerarXML();
    ASSERT_NE(m.NumID(), chave);
    EXPECT_EQ(m.NomeArq, "/pasta/" + m.NumID() + "-mdfe.xml");

    // A manifest never filled has no key to be named by, so asking for its name throws.
    Manifesto &semChave = mdfe.Manifestos().Add();
    try
    {
        semChave.CalcularNomeArquivo();
        ADD_FAILURE() << "named";
    }
    catch (const EZOVaMDFeException &e)
    {
        EXPECT_EQ(std::string(e.what()), "ID Inválido. Impossível Salvar XML");
    }
}

// The list saved under one file name writes every item there, the last one's text remaining.
TEST_F(MDFeManifestos, ListaGravadaNumSoArquivo)
{
    kivotest::TPastaTemp pasta;
    Manifesto &a = Novo(moRodoviario);
    a.GerarXML();
    Manifesto &b = Novo(moRodoviario);
    b.MDFe().Ide.nMDF = 605;
    // b is the last item of the list, so its text is the one that stays in the file after the
    // earlier item is overwritten.
    const std::string ultimo = b.GerarXML();
    ASSERT_TRUE(mdfe.Manifestos().GravarXML(pasta / "todos.xml"));
    EXPECT_EQ(kivotest::LerArquivo(pasta / "todos.xml"), ultimo);
    EXPECT_EQ(a.NomeArq, pasta / "todos.xml");

    // The starting text shows that both calls replace what is there: the first with its message,
    // the second with an empty string.
    std::string erros = "antes";
    TZOVaMDFe vazio;
    // An empty list is judged differently by each operation: the signature check fails with a
    // message, while the business rules and the saving succeed.
    EXPECT_FALSE(vazio.Manifestos().VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhum MDFe carregado");
    EXPECT_TRUE(vazio.Manifestos().ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, "");
    EXPECT_TRUE(vazio.Manifestos().GravarXML(""));
}

// The code equal to the number is refused though no list holds it; the owner's rule is of the later layout only.
TEST_F(MDFeManifestos, CodigoIgualAoNumeroERegraDoProprietario)
{
    Manifesto &m = Novo(moRodoviario);
    // The same value as the manifest's number, 604. The key is then rebuilt with it, so that the
    // code is what the check finds wrong.
    m.MDFe().Ide.cMDF = 604;
    m.MDFe().infMDFe.Id.clear();
    m.GerarXML();
    EXPECT_FALSE(m.ValidarRegrasdeNegocios());
    EXPECT_NE(m.ErroRegrasdeNegocios().find("897-Rejeição: Código numérico em formato inválido \r\n"),
              std::string::npos)
        << m.ErroRegrasdeNegocios();

    for (const TVersaoMDFe versao : {ve100, ve300})
    {
        SCOPED_TRACE(versao == ve100 ? "1.00" : "3.00");
        mdfe.Manifestos().Clear();
        mdfe.Configuracoes().Geral().SetVersaoDF(versao);
        Manifesto &n = Novo(moRodoviario);
        // The document's version is set along with the configured one, so the two agree in both
        // passes.
        n.MDFe().infMDFe.versao = versao == ve100 ? 1.0 : 3.0;
        n.GerarXML();
        n.MDFe().Ide.tpTransp = ttETC;
        // The owner is removed after the generation, which is enough because the rules look at the
        // model.
        n.MDFe().rodo.veicTracao.prop.CNPJCPF.clear();
        // The result is not looked at: other rules may fire under either version, and the test
        // asks just whether 458 is among them, which must hold for 3.00 and not for 1.00.
        n.ValidarRegrasdeNegocios();
        EXPECT_EQ(n.ErroRegrasdeNegocios().find("458-") != std::string::npos, versao == ve300)
            << n.ErroRegrasdeNegocios();
    }
}

// A document whose modal group is none of the four fails at the modal step, against a schema the folder does not
// hold; another spelling of the modal's tag is the same element and validates.
TEST_F(MDFeManifestos, ValidacaoSemModalFalhaNoModal)
{
    Manifesto &m = Novo(moRodoviario);
    m.Assinar();
    const std::string assinado = m.XMLAssinado();
    EXPECT_NO_THROW(m.Validar()) << m.ErroValidacaoCompleto();
    m.SetXMLOriginal(mdfeteste::Trocar(assinado, "<rodo>", "<rodo >"));
    EXPECT_NO_THROW(m.Validar()) << m.ErroValidacaoCompleto();
    // Opening and closing tags are changed together to keep the XML well formed; otherwise it
    // would fail as unreadable before reaching the modal step.
    m.SetXMLOriginal(mdfeteste::Trocar(mdfeteste::Trocar(assinado, "<rodo>", "<dutov>"), "</rodo>", "</dutov>"));
    try
    {
        m.Validar();
        ADD_FAILURE() << "validated";
    }
    catch (const std::exception &e)
    {
        // With no known modal, the schema's name is made with Erro in the modal's place. Finding
        // that name in the message shows that the general schema was passed and the modal step is
        // what failed.
        EXPECT_NE(std::string(e.what()).find("Erro_v3.00.xsd"), std::string::npos) << e.what();
    }
}
