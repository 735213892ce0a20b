// The batch services' branches of single providers, against the local HTTPS service answering as each: the
// provider file is the national one of its layout with what the provider changes written into it here (no city's
// file: the addresses are the local service's).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/tests/MotorNFSeTeste.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
using namespace nfseteste;

namespace
{
// The national file of the layout (ABRASFv1 or ABRASFv2), named after the provider, with each text replaced in
// the section named (every occurrence, in that section only).
struct ArquivoDoProvedor
{
    TPastaTemp pasta;
    ArquivoDoProvedor(const std::string &provedor, const std::string &base,
                      const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> &trocas)
    {
        std::string t = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/" + base + ".ini");
        for (const auto &[secao, troca] : trocas)
        {
            const size_t a = t.find("\n[" + secao + "]");
            EXPECT_NE(a, std::string::npos) << secao;
            if (a == std::string::npos)
                continue;
            size_t b = t.find("\n[", a + 1);
            if (b == std::string::npos)
                b = t.size();
            const std::string novo = StringReplace(t.substr(a, b - a), troca.first, troca.second);
            EXPECT_NE(novo, t.substr(a, b - a)) << secao << ": " << troca.first;
            t = t.substr(0, a) + novo + t.substr(b);
        }
        GravarArquivo(pasta / (provedor + ".ini"), t);
    }
};

const std::string kRecibo1 = "<EnviarLoteRpsResposta xmlns=\"" + kNs1 +
                             "\"><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                             "<Protocolo>123</Protocolo></EnviarLoteRpsResposta>";

std::string Dados(const std::string &corpo)
{
    return Entre(corpo, "<soap:Body>", "</soap:Body>");
}

// Thema's batch of fewer than 4 RPS goes to its limited operation, action and envelope; from 4 on, to the other.
TEST(RamosDosProvedores, ThemaLimitadoAbaixoDeQuatroRps)
{
    ArquivoDoProvedor arquivo("Thema", "ABRASFv1",
                              {{"SoapAction", {"/RecepcionarLoteRps", "/recepcionarLoteRps"}},
                               {"Recepcionar",
                                {"<soap:Body>%DadosMsg%</soap:Body>",
                                 "<soap:Body><recepcionarLoteRps>%DadosMsg%</recepcionarLoteRps></soap:Body>"}}});
    for (const int rps : {3, 4})
    {
        SCOPED_TRACE(rps);
        Motor m("Thema", true, arquivo.pasta.Caminho());
        m.Responder("recepcionarLoteRpsLimitado.xml", Soap11(kRecibo1));
        m.Responder("recepcionarLoteRps.xml", Soap11(kRecibo1));
        for (int i = 1; i <= rps; ++i)
            m.Rps(std::to_string(i));
        ASSERT_TRUE(m.nfse.Enviar("7", false));
        const auto req = m.servico->Requisicoes();
        ASSERT_EQ(req.size(), 1u);
        const std::string operacao = rps < 4 ? "recepcionarLoteRpsLimitado" : "recepcionarLoteRps";
        EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"" + kNs1 + "/" + operacao + "\"");
        const std::string corpo = m.servico->Corpo(1);
        const std::string lote = Entre(corpo, "<" + operacao + ">", "</" + operacao + ">");
        ASSERT_FALSE(lote.empty()) << corpo;
        EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse.xsd"), "") << lote;
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "123");
    }
}

// DBSeller's receipt refuses the batch by its messages, protocol or not; the national provider takes the protocol.
TEST(RamosDosProvedores, DBSellerMensagemDoReciboRecusaOEnvio)
{
    const std::string recibo = "<EnviarLoteRpsResposta xmlns=\"" + kNs1 +
                               "\"><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                               "<Protocolo>123</Protocolo><ListaMensagemRetorno><MensagemRetorno><Codigo>E160"
                               "</Codigo><Mensagem>Inscricao municipal nao confere</Mensagem><Correcao>Informe a "
                               "inscricao</Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>";
    ArquivoDoProvedor arquivo("DBSeller", "ABRASFv1", {});
    Motor dbseller("DBSeller", true, arquivo.pasta.Caminho());
    dbseller.Responder("RecepcionarLoteRps.xml", Soap11(recibo));
    dbseller.Rps("1");
    const std::string erro = dbseller.Erro([&] { dbseller.nfse.Enviar("7", false); });
    EXPECT_NE(erro.find("Inscricao municipal nao confere"), std::string::npos) << erro;

    Motor nacional("ABRASFv1");
    nacional.Responder("RecepcionarLoteRps.xml", Soap11(recibo));
    nacional.Rps("1");
    EXPECT_TRUE(nacional.nfse.Enviar("7", false));
    EXPECT_EQ(nacional.nfse.NotasFiscais()[0].NFSe().Protocolo, "123");

    // A receipt whose messages are only the notices L000 and A0000 is DBSeller's success.
    Motor aviso("DBSeller", true, arquivo.pasta.Caminho());
    aviso.Responder("RecepcionarLoteRps.xml", Soap11(StringReplace(recibo, "E160", "L000")));
    aviso.Rps("1");
    EXPECT_TRUE(aviso.nfse.Enviar("7", false));
}

// Tinus: the operation's element is "Arg" and, in homologation, its host (the namespace's) is www2, in the batch
// and in its RPS; the batch is signed as it travels, and was valid as the national batch. In production the host
// stays.
TEST(RamosDosProvedores, TinusRenomeiaAntesDeAssinar)
{
    ArquivoDoProvedor arquivo("Tinus", "ABRASFv1", {});
    const std::string ns2 = StringReplace(kNs1, "//www.", "//www2.");
    {
        Motor m("Tinus", true, arquivo.pasta.Caminho());
        m.Responder("RecepcionarLoteRps.xml", Soap11(kRecibo1));
        m.Responder("ConsultarSituacaoLoteRps.xml",
                    Soap11("<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                           "\"><NumeroLote>7</NumeroLote><Situacao>4</Situacao></ConsultarSituacaoLoteRpsResposta>"));
        m.Rps("1");
        m.Rps("2");
        ASSERT_TRUE(m.nfse.Enviar("7", false));
        const std::string lote = Dados(m.servico->Corpo(1));
        EXPECT_EQ(lote.rfind("<Arg xmlns=\"" + ns2 + "\">", 0), 0u) << lote;
        EXPECT_EQ(lote.find("EnviarLoteRpsEnvio"), std::string::npos) << lote;
        EXPECT_EQ(lote.find(kNs1), std::string::npos) << lote;
        // The batch's signature is of the batch as it travels; each RPS was written in the host of the batch.
        EXPECT_EQ(VerificarAssinatura(lote, 3, "id", {ns2 + ":InfRps", ns2 + ":LoteRps"}), "") << lote;
        for (int i = 0; i < 2; ++i)
        {
            const std::string &rps = m.nfse.NotasFiscais()[i].XMLAssinado;
            EXPECT_NE(rps.find("xmlns=\"" + ns2), std::string::npos) << rps;
            EXPECT_EQ(rps.find(kNs1), std::string::npos) << rps;
        }

        ASSERT_TRUE(m.nfse.ConsultarSituacao("123", "7"));
        const std::string sit = Dados(m.servico->Corpo(2));
        EXPECT_EQ(sit.rfind("<Arg xmlns=\"" + ns2 + "\">", 0), 0u) << sit;
        EXPECT_NE(sit.find("<Protocolo>123</Protocolo>"), std::string::npos) << sit;
    }
    {
        Motor m("Tinus", true, arquivo.pasta.Caminho());
        m.nfse.Configuracoes().WebServices().Ambiente = taProducao;
        m.Responder("RecepcionarLoteRps.xml", Soap11(kRecibo1));
        m.Rps("1");
        ASSERT_TRUE(m.nfse.Enviar("7", false));
        const std::string lote = Dados(m.servico->Corpo(1));
        EXPECT_EQ(lote.rfind("<Arg xmlns=\"" + kNs1 + "\">", 0), 0u) << lote;
        EXPECT_EQ(VerificarAssinatura(lote, 2, "id", {kNs1 + ":InfRps", kNs1 + ":LoteRps"}), "") << lote;
        EXPECT_NE(m.nfse.NotasFiscais()[0].XMLAssinado.find("xmlns=\"" + kNs1), std::string::npos);
    }
}

// The renamings of the provider routine itself: Tinus's city without the namespace in the batch only, DSFSJC's
// namespace with one slash, and none for a provider without one.
TEST(RamosDosProvedores, RenomeacoesDaMensagem)
{
    ArquivoDoProvedor arquivo("Tinus", "ABRASFv1", {});
    Motor m("Tinus", true, arquivo.pasta.Caminho());
    GravarArquivo(m.pasta / "Cidades.ini", LerArquivo(m.pasta / "Cidades.ini") +
                                               "[2407104]\nProvedor=Tinus\nNome=Macaíba\nUF=RN\nNomeURL_H=x\n"
                                               "NomeURL_P=x\n");
    m.nfse.Configuracoes().Geral().setCodigoMunicipio(2407104);
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    s.NameSpace = kNs1;
    const std::string lote = "<EnviarLoteRpsEnvio xmlns=\"" + kNs1 + "\"><LoteRps/></EnviarLoteRpsEnvio>";
    const std::string consulta = "<ConsultarLoteRpsEnvio xmlns=\"" + kNs1 + "\"><Protocolo/></ConsultarLoteRpsEnvio>";
    struct Caso
    {
        TnfseProvedor provedor;
        std::string dados, elemento;
        bool envio;
        std::string esperado;
    } casos[] = {
        {proTinus, lote, "EnviarLoteRpsEnvio", true, "<Arg><LoteRps/></Arg>"},
        // Only the batch loses it; the queries of that city go to homologation's host as any other.
        {proTinus, consulta, "ConsultarLoteRpsEnvio", false,
         "<Arg xmlns=\"http://www2.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><Protocolo/></Arg>"},
        {proDSFSJC, "<ConsultarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>", "ConsultarNfseEnvio", false,
         "<ConsultarNfseEnvio xmlns=\"http:/www.abrasf.org.br/nfse.xsd\"/>"},
        {proGiss, lote, "EnviarLoteRpsEnvio", true, lote},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.esperado);
        s.Provedor = c.provedor;
        EXPECT_EQ(s.MensagemDoProvedor(c.dados, c.elemento, c.envio), c.esperado);
    }
}

// Publica's situation query carries the protocol after the issuer's signature, and ends its element after it.
TEST(RamosDosProvedores, PublicaProtocoloDepoisDaAssinatura)
{
    ArquivoDoProvedor arquivo("Publica", "ABRASFv1", {{"Assinar", {"ConsSit=0", "ConsSit=1"}}});
    Motor m("Publica", true, arquivo.pasta.Caminho());
    m.Responder("ConsultarSituacaoLoteRps.xml",
                Soap11("<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                       "\"><NumeroLote>7</NumeroLote><Situacao>4</Situacao></ConsultarSituacaoLoteRpsResposta>"));
    m.Rps("1");
    ASSERT_TRUE(m.nfse.ConsultarSituacao("123", "7"));
    const std::string sit = Dados(m.servico->Corpo(1));
    const size_t assinatura = sit.find("</Signature>");
    ASSERT_NE(assinatura, std::string::npos) << sit;
    EXPECT_EQ(sit.substr(assinatura), "</Signature><Protocolo>123</Protocolo></ConsultarSituacaoLoteRpsEnvio>");
    EXPECT_EQ(Ocorrencias(sit, "<Protocolo>"), 1u) << sit;
    EXPECT_EQ(sit.find("<Protocolo>"), sit.rfind("<Protocolo>"));

    // Unsigned, the protocol stays where the national request has it.
    ArquivoDoProvedor semAssinatura("Publica", "ABRASFv1", {});
    Motor n("Publica", true, semAssinatura.pasta.Caminho());
    n.Responder("ConsultarSituacaoLoteRps.xml",
                Soap11("<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                       "\"><NumeroLote>7</NumeroLote><Situacao>4</Situacao></ConsultarSituacaoLoteRpsResposta>"));
    ASSERT_TRUE(n.nfse.ConsultarSituacao("123", "7"));
    const std::string semMudanca = Dados(n.servico->Corpo(1));
    EXPECT_NE(semMudanca.find("</Prestador><Protocolo>123</Protocolo></ConsultarSituacaoLoteRpsEnvio>"),
              std::string::npos)
        << semMudanca;
}
// A 2.04 invoice of the RPS 1/A as the provider returns it.
std::string Nota204(const std::string &numero, const std::string &codigo)
{
    return "<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"n" + numero + "\"><Numero>" + numero +
           "</Numero><CodigoVerificacao>" + codigo +
           "</CodigoVerificacao><DataEmissao>2024-03-15T11:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo>"
           "</IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>"
           "</CompNfse>";
}

// The digest a provider checks: SHA-512 (hexadecimal, lower case) of the text's printable ASCII characters followed
// by the issuer's access key, worked out by the system's sha512sum.
std::string Sha512DoTexto(const std::string &texto, const std::string &chave)
{
    std::string t;
    for (char c : texto)
        if (c >= '!' && c <= '~')
            t += c;
    TPastaTemp p;
    GravarArquivo(p / "t.txt", t + chave);
    std::string saida;
    EXPECT_EQ(Executar("sha512sum " + Citar(p / "t.txt"), &saida), 0);
    return saida.substr(0, saida.find(' '));
}

// iiBrasil's generation and query by RPS carry the digest of what they send, after it; its answer of success is
// an invoice, of refusal a message.
TEST(RamosDosProvedores, IiBrasilIntegridadeDoQueEnvia)
{
    ArquivoDoProvedor arquivo("iiBrasilv2", "ABRASFv2", {{"Schemas", {"Validar=1", "Validar=0"}}});
    const std::string nota = Nota204("61", "II61");
    const std::string recusa = "<ListaMensagemRetorno><MensagemRetorno><Codigo>E900</Codigo><Mensagem>Integridade "
                               "invalida</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
    for (const bool aceita : {true, false})
    {
        SCOPED_TRACE(aceita);
        Motor m("iiBrasilv2", true, arquivo.pasta.Caminho());
        m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "CHAVE-II";
        m.Responder("GerarNfse.xml",
                    Resposta204("GerarNfse", "<GerarNfseResposta xmlns=\"" + kNs2 + "\">" +
                                                 (aceita ? "<ListaNfse>" + nota + "</ListaNfse>" : recusa) +
                                                 "</GerarNfseResposta>"));
        m.Responder("ConsultarNfsePorRps.xml",
                    Resposta204("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta xmlns=\"" + kNs2 + "\">" +
                                                           (aceita ? nota : recusa) + "</ConsultarNfseRpsResposta>"));
        m.Rps("1");
        std::string erro = m.Erro([&] { m.nfse.Gerar(1, 1, false); });
        const std::string gerar = Desescapar(Entre(m.servico->Corpo(1), "<nfseDadosMsg>", "</nfseDadosMsg>"));
        const std::string rps = Entre(gerar, "\">", "<Integridade>");
        ASSERT_NE(rps.find("<Rps>"), std::string::npos) << gerar;
        EXPECT_NE(gerar.find("<Integridade>" + Sha512DoTexto(rps, "CHAVE-II") + "</Integridade></GerarNfseEnvio>"),
                  std::string::npos)
            << gerar;
        if (aceita)
        {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "61");
        }
        else
            EXPECT_NE(erro.find("Integridade invalida"), std::string::npos) << erro;

        erro = m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1"); });
        const std::string consulta = Desescapar(Entre(m.servico->Corpo(2), "<nfseDadosMsg>", "</nfseDadosMsg>"));
        const std::string corpo = Entre(consulta, "\">", "<Integridade>");
        ASSERT_NE(corpo.find("<IdentificacaoRps>"), std::string::npos) << consulta;
        EXPECT_NE(consulta.find("<Integridade>" + Sha512DoTexto(corpo, "CHAVE-II") + "</Integridade>"),
                  std::string::npos)
            << consulta;
        EXPECT_EQ(erro.empty(), aceita) << erro;
    }
}
// Centi's generation in homologation is its own operation, action and envelope; in production the national one.
TEST(RamosDosProvedores, CentiGeracaoDeHomologacao)
{
    // Centi's RPS is its own (no competence without a date): not the national schema's.
    ArquivoDoProvedor arquivo("Centi", "ABRASFv2", {{"Schemas", {"Validar=1", "Validar=0"}}});
    const std::string nota = Nota204("70", "CE70");
    for (const TpcnTipoAmbiente ambiente : {taHomologacao, taProducao})
    {
        SCOPED_TRACE(ambiente == taHomologacao ? "homologacao" : "producao");
        const std::string operacao = ambiente == taHomologacao ? "GerarNfseHomologacao" : "GerarNfse";
        Motor m("Centi", true, arquivo.pasta.Caminho());
        m.nfse.Configuracoes().WebServices().Ambiente = ambiente;
        m.Responder(operacao + ".xml", Resposta204(operacao, "<GerarNfseResposta xmlns=\"" + kNs2 + "\"><ListaNfse>" +
                                                                 nota + "</ListaNfse></GerarNfseResposta>"));
        m.Rps("1");
        EXPECT_EQ(m.Erro([&] { m.nfse.Gerar(1, 1, false); }), "");
        const auto req = m.servico->Requisicoes();
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"http://nfse.abrasf.org.br/" + operacao + "\"");
        const std::string corpo = m.servico->Corpo(1);
        EXPECT_NE(corpo.find("<nfse:" + operacao + "Request>"), std::string::npos) << corpo;
        EXPECT_NE(Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>")).find("<GerarNfseEnvio"),
                  std::string::npos)
            << corpo;
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "70");
    }
}

// NFSe Brasil's batch, with its file at version 2.00 and its RPS unsigned, carries each 1.00 RPS whole in its Rps:
// the 2.00 reading would look for a declaration its RPS does not have and send the Rps empty.
TEST(RamosDosProvedores, NFSeBrasilLoteComORpsInteiro)
{
    ArquivoDoProvedor arquivo("NFSeBrasil", "ABRASFv1",
                              {{"XML", {"VersaoXML=1.00", "VersaoXML=2.00"}},
                               {"Assinar", {"RPS=1", "RPS=0"}},
                               {"Schemas", {"Validar=1", "Validar=0"}}});
    Motor m("NFSeBrasil", true, arquivo.pasta.Caminho());
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "senha";
    m.Rps("31");
    m.Rps("32");
    ASSERT_TRUE(m.nfse.GerarLote("4"));
    const std::string lote = LerArquivo(m.nfse.NotasFiscais()[0].NomeArq);
    EXPECT_NO_THROW(FormaNormal(lote)) << lote;
    EXPECT_EQ(lote.find("InfDeclaracaoPrestacaoServico"), std::string::npos) << lote;
    size_t rps = 0;
    for (size_t p = lote.find("<Rps><InfRps "); p != std::string::npos; p = lote.find("<Rps><InfRps ", p + 1))
        ++rps;
    EXPECT_EQ(rps, 2u) << lote;
    EXPECT_NE(lote.find("<Numero>31</Numero>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<Numero>32</Numero>"), std::string::npos) << lote;
}

// NFSe Brasil asks by the bare protocol, RPS number or NFS-e number, escaped as text; its refusals are texts.
TEST(RamosDosProvedores, NFSeBrasilConsultaPeloNumero)
{
    ArquivoDoProvedor arquivo("NFSeBrasil", "ABRASFv1", {});
    Motor m("NFSeBrasil", true, arquivo.pasta.Caminho());
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "senha";
    const std::string recusa = "<ConsultarLoteRpsResposta><erros><erro>Protocolo inexistente</erro></erros>"
                               "</ConsultarLoteRpsResposta>";
    m.Responder("ConsultarLoteRps.xml", Soap11(recusa));
    m.Responder("ConsultarNfsePorRps.xml", Soap11(StringReplace(recusa, "Protocolo", "RPS")));
    m.Responder("ConsultarNfse.xml", Soap11(StringReplace(recusa, "Protocolo", "Nota")));
    EXPECT_NE(m.Erro([&] { m.nfse.ConsultarLoteRps("7", "12<3"); }).find("Protocolo inexistente"), std::string::npos);
    EXPECT_NE(m.Erro([&] { m.nfse.ConsultarNFSeporRps("45", "A", "1"); }).find("RPS inexistente"), std::string::npos);
    EXPECT_NE(m.Erro([&] { m.nfse.ConsultarNFSe(TDateTime(), TDateTime(), "901"); }).find("Nota inexistente"),
              std::string::npos);
    ASSERT_EQ(m.servico->Requisicoes().size(), 3u);
    EXPECT_EQ(Dados(m.servico->Corpo(1)), "12&lt;3");
    EXPECT_EQ(Dados(m.servico->Corpo(2)), "45");
    EXPECT_EQ(Dados(m.servico->Corpo(3)), "901");
}
} // namespace

// The generation signed as a whole: Bethav2 (as Publica and Sigep) takes the signature inside its Rps, after the
// declaration, where the 2.04 schema has it; a provider of the national form (Giss) puts it after the Rps, which
// the schema refuses before anything is sent.
TEST(RamosDosProvedores, GeracaoAssinadaDentroDoRps)
{
    const std::string nota = Nota204("70", "CE70");
    for (const std::string provedor : {"Bethav2", "Giss"})
    {
        SCOPED_TRACE(provedor);
        TPastaTemp pasta;
        std::string ini = LerArquivo(provedor == "Giss" ? std::string(KIVO_TEST_DATA_DIR) + "/Giss.ini"
                                                        : std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini");
        ini = StringReplace(StringReplace(ini, "RpsGerar=1", "RpsGerar=0"), "LoteGerar=0", "LoteGerar=1");
        // Bethav2's RPS is of its own version (Tomador, not TomadorServico): not the national schema's.
        if (provedor == "Bethav2")
            ini = StringReplace(ini, "Validar=1", "Validar=0");
        GravarArquivo(pasta / (provedor + ".ini"), ini);
        Motor m(provedor, true, pasta.Caminho());
        m.Responder("GerarNfse.xml", Resposta204("GerarNfse", "<GerarNfseResposta xmlns=\"" + kNs2 + "\"><ListaNfse>" +
                                                                  nota + "</ListaNfse></GerarNfseResposta>"));
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.Gerar(1, 1, false); });
        if (provedor == "Giss")
        {
            EXPECT_NE(erro.find("Falha na validação dos dados do lote"), std::string::npos) << erro;
            EXPECT_NE(erro.find("Signature"), std::string::npos) << erro;
            EXPECT_TRUE(m.servico->Requisicoes().empty());
            continue;
        }
        ASSERT_EQ(erro, "");
        const std::string gerar = Desescapar(Entre(m.servico->Corpo(1), "<nfseDadosMsg>", "</nfseDadosMsg>"));
        EXPECT_NE(gerar.find("</InfDeclaracaoPrestacaoServico><Signature"), std::string::npos) << gerar;
        EXPECT_NE(gerar.find("</Signature></Rps></GerarNfseEnvio>"), std::string::npos) << gerar;
        EXPECT_EQ(VerificarAssinatura(gerar, 1, "Id", {kNs2 + ":InfDeclaracaoPrestacaoServico"}), "") << gerar;
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "70");
    }
}

// What the signer is told of a batch's signature, by provider: the request's URI names it, except for the
// providers whose signature goes without one; otherwise the group's namespace, the provider's own or the ds prefix.
TEST(RamosDosProvedores, TextosDaAssinaturaDoLote)
{
    Motor m("ABRASFv2");
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    const std::string lote = "<EnviarLoteRpsEnvio xmlns=\"http://prov.exemplo/lote\"><LoteRps/></EnviarLoteRpsEnvio>";
    struct Caso
    {
        TnfseProvedor provedor;
        TLayOutNFSe layout;
        std::string uri, no, ns, id;
    } casos[] = {
        {proGiss, LayNfseRecepcaoLote, "L7", ".//ds:Signature[@Id=\"AssLote_L7\"]", "", " Id=\"AssLote_L7"},
        {proBetha, LayNfseRecepcaoLote, "L7", "", "", ""},
        {proIssCuritiba, LayNfseGerar, "L7", "", "", ""},
        {proGiss, LayNfseRecepcaoLote, "", ".//ds1:EnviarLoteRpsEnvio/ds:Signature",
         "xmlns:ds1=\"http://prov.exemplo/lote\"", ""},
        {proInfisc, LayNfseRecepcaoLote, "", ".//ds:Signature", "xmlns:ds1=\"http://prov.exemplo/lote\"", ""},
        {proIssDSF, LayNfseRecepcaoLote, "", ".//ds1:EnviarLoteRpsEnvio/ds:Signature",
         "xmlns:ds1=\"http://prov.local/lote\"", ""},
        {proSigep, LayNfseGerar, "", ".//ds1:EnviarLoteRpsEnvio/ds:Signature", "xmlns:ds=", ""},
        // A query is named "consultar" whatever the signing settings; a cancellation gets nothing.
        {proGiss, LayNfseConsultaLote, "L7", "", "", " Id=\"consultar"},
        {proGiss, LayNfseCancelaNfse, "L7", "", "", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.provedor) + " " + std::to_string(c.layout));
        s.Provedor = c.provedor;
        s.Layout = c.layout;
        s.URI = c.uri;
        s.Prefixo3.clear();
        s.NameSpace = " http://prov.local/lote ";
        s.DadosMsg = lote;
        s.DefinirSignatureNode("EnviarLoteRpsEnvio");
        EXPECT_EQ(s.xSignatureNode, c.no);
        EXPECT_EQ(s.xDSIGNSLote, c.ns);
        EXPECT_EQ(s.xIdSignature, c.id);
    }
}

// A signed RPS into the batch, by provider: the declaration with its signature in an Rps group, named by its number
// where the provider asks it (unless it has an Id of its own), the Rps element as written, e-Governe's NotaFiscal,
// and SMARAPD's message of one RPS.
TEST(RamosDosProvedores, RpsAssinadoNoLote)
{
    Motor m("ABRASFv2");
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    const std::string assinatura = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>";
    const std::string v2 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps versao=\"2.04\"><InfDeclaracaoPrestacaoServico>"
        "<Rps><IdentificacaoRps><Numero>5</Numero></IdentificacaoRps></Rps>"
        "</InfDeclaracaoPrestacaoServico>" +
        assinatura + "</Rps>";
    const std::string comId =
        StringReplace(v2, "<InfDeclaracaoPrestacaoServico>", "<InfDeclaracaoPrestacaoServico Id=\"r5\">");
    const std::string inf = "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>5</Numero>"
                            "</IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>";
    const std::string egov = "<rgm:NotaFiscal><rgm:Valor>10</rgm:Valor>" + assinatura + "</rgm:NotaFiscal>";
    struct Caso
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        std::string rps, esperado;
    } casos[] = {
        {proGiss, ve200, v2, "<Rps>" + inf + assinatura + "</Rps>"},
        {proFriburgo, ve200, v2,
         "<Rps>" + StringReplace(inf, "<InfDeclaracaoPrestacaoServico>", "<InfDeclaracaoPrestacaoServico Id=\"5\">") +
             assinatura + "</Rps>"},
        {proFriburgo, ve200, comId,
         "<Rps>" + StringReplace(inf, "<InfDeclaracaoPrestacaoServico>", "<InfDeclaracaoPrestacaoServico Id=\"r5\">") +
             assinatura + "</Rps>"},
        {proTcheInfov2, ve200, v2, "<Rps versao=\"2.04\">" + inf + assinatura + "</Rps>"},
        {proEgoverneISS, ve100, "<?xml version=\"1.0\"?>" + egov, egov},
        {proSMARAPD, ve100, egov, egov},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.provedor));
        s.Provedor = c.provedor;
        s.VersaoNFSe = c.versao;
        s.Prefixo4.clear();
        s.vNotas.clear();
        s.IncluirRPSAssinado(c.rps);
        s.IncluirRPSAssinado(c.rps);
        // Two RPS make two groups; the provider whose message is one RPS keeps the last.
        EXPECT_EQ(s.vNotas, c.provedor == proSMARAPD ? c.esperado : c.esperado + c.esperado);
    }
}

// An unsigned RPS into the batch: Agili's declaration under the batch's element name without its Rps (both
// versions), e-Governe's NotaFiscal element; an RPS without the expected start leaves only the fixed texts; Sigep's
// credentials and NFSe Brasil's own Rps.
TEST(RamosDosProvedores, RpsNaoAssinadoNoLote)
{
    Motor m("ABRASFv2");
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    const std::string agili = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps><InfDeclaracaoPrestacaoServico "
                              "Id=\"d7\"><Rps><Numero>7</Numero></Rps></InfDeclaracaoPrestacaoServico></Rps>";
    const std::string egov = "<rgm:Lote><rgm:NotaFiscal><rgm:Valor>10</rgm:Valor></rgm:NotaFiscal></rgm:Lote>";
    const std::string sigepRps = "<Rps><InfDeclaracaoPrestacaoServico Id=\"s1\"><Rps><Numero>1</Numero></Rps>"
                                 "</InfDeclaracaoPrestacaoServico></Rps>";
    const std::string sigep = "<credenciais><usuario>u</usuario><senha>s</senha></credenciais>" + sigepRps;
    const std::string brasilNoLote =
        "<Rps><InfRps Id=\"7\"><IdentificacaoRps><Numero>7</Numero></IdentificacaoRps></InfRps></Rps>";
    const std::string brasil = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + brasilNoLote;
    struct Caso
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        std::string prefixo, rps, esperado;
    } casos[] = {
        {proAgili, ve100, "", agili,
         "<DeclaracaoPrestacaoServico Id=\"d7\"><Rps><Numero>7</Numero></Rps></DeclaracaoPrestacaoServico>"},
        {proAgiliv2, ve200, "", agili,
         "<DeclaracaoPrestacaoServico Id=\"d7\"><Rps><Numero>7</Numero></Rps></DeclaracaoPrestacaoServico>"},
        {proAgili, ve100, "ag:", StringReplace(StringReplace(agili, "InfDecl", "ag:InfDecl"), "<Rps>", "<ag:Rps>"),
         "<ag:DeclaracaoPrestacaoServico Id=\"d7\"><ag:Rps><Numero>7</Numero></Rps></ag:DeclaracaoPrestacaoServico>"},
        {proAgili, ve100, "", "<Outro/>", "<DeclaracaoPrestacaoServico</DeclaracaoPrestacaoServico>"},
        {proEgoverneISS, ve100, "", egov, "<rgm:NotaFiscal><rgm:Valor>10</rgm:Valor></rgm:NotaFiscal>"},
        {proEgoverneISS, ve100, "", "<Outro/>", "<rgm:NotaFiscal></rgm:NotaFiscal>"},
        // Sigep: credentials written in front of the RPS stay in front of it; the RPS its writer makes, which has
        // none, goes in whole as the national one.
        {proSigep, ve200, "", sigep, sigep},
        {proSigep, ve200, "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + sigepRps, sigepRps},
        // NFSe Brasil: its 1.00 RPS in one Rps, whatever version its file names.
        {proNFSeBrasil, ve200, "", brasil, brasilNoLote},
        {proNFSeBrasil, ve100, "", brasil, brasilNoLote},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.provedor) + " " + c.rps);
        s.Provedor = c.provedor;
        s.VersaoNFSe = c.versao;
        s.Prefixo4 = c.prefixo;
        s.vNotas.clear();
        s.IncluirRPSNaoAssinado(c.rps);
        s.IncluirRPSNaoAssinado(c.rps);
        EXPECT_EQ(s.vNotas, c.esperado + c.esperado);
    }
}

// ISSNET's password block goes into the batch after its body, inside the group; the national batch has none.
TEST(RamosDosProvedores, ISSNetSenhaDentroDoLote)
{
    for (const std::string provedor : {"ISSNet", "ABRASFv1"})
    {
        SCOPED_TRACE(provedor);
        // ISSNET's own schema has the block; the national one, which the test's file names, does not.
        ArquivoDoProvedor arquivo(provedor, "ABRASFv1", {{"Schemas", {"Validar=1", "Validar=0"}}});
        GravarArquivo(arquivo.pasta / (provedor + ".ini"),
                      LerArquivo(arquivo.pasta / (provedor + ".ini")) +
                          "\n[DadosSenha]\nTexto1=<Senha><Usuario>%Usuario%</Usuario><Chave>%Senha%</Chave></Senha>\n");
        Motor m(provedor, true, arquivo.pasta.Caminho());
        m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
        m.nfse.Configuracoes().Geral().Emitente.WebSenha = "segredo";
        m.Responder("RecepcionarLoteRps.xml", Soap11(kRecibo1));
        m.Rps("1");
        ASSERT_TRUE(m.nfse.Enviar("7", false));
        const std::string lote = Dados(m.servico->Corpo(1));
        const std::string bloco = "<Senha><Usuario>loja</Usuario><Chave>segredo</Chave></Senha>";
        if (provedor == "ISSNet")
            EXPECT_NE(lote.find("</LoteRps>" + bloco), std::string::npos) << lote;
        else
            EXPECT_EQ(lote.find(bloco), std::string::npos) << lote;
    }
}

// The RPS goes into the batch with an empty namespace declaration. Where the batch declares no default namespace
// (CTA's file naming its prefixed declarations) the declaration says nothing and is taken out; under a default
// namespace (CTA's layout namespace, SP's own) it keeps the RPS out of it and stays.
TEST(RamosDosProvedores, DeclaracaoVaziaForaDoLote)
{
    struct Caso
    {
        std::string provedor, declaracoes;
        bool mantem;
    } casos[] = {
        {"CTA", "xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"",
         false},
        {"CTA", "", true},
        {"SP", "", true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.provedor + " " + c.declaracoes);
        TPastaTemp pasta;
        std::string ini = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/" + c.provedor + ".ini");
        if (!c.declaracoes.empty())
            ini = StringReplace(ini, "[Recepcionar]\n", "[Recepcionar]\nNameSpace=" + c.declaracoes + "\n");
        GravarArquivo(pasta / (c.provedor + ".ini"), ini);
        Motor m(c.provedor, true, pasta.Caminho());
        m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-cta";
        m.Rps("1");
        m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
        m.Erro([&] { m.nfse.Enviar("7", false); });
        ASSERT_FALSE(m.servico->Requisicoes().empty());
        const std::string corpo = Desescapar(m.servico->Corpo(1));
        ASSERT_NE(corpo.find("<RPS"), std::string::npos) << corpo;
        if (!c.declaracoes.empty())
        {
            EXPECT_NE(corpo.find("<ReqEnvioLoteRPS " + c.declaracoes + ">"), std::string::npos) << corpo;
        }
        EXPECT_EQ(corpo.find("xmlns=\"\"") != std::string::npos, c.mantem) << corpo;
    }
}

// The providers' hosts in the SOAP action: Tinus's homologation host (www2) and, for the city 2407104 in production,
// the toolkits' default namespace; EReceita's production host over HTTPS becomes its homologation host over HTTP.
TEST(RamosDosProvedores, HostsDaAcaoPorAmbiente)
{
    ArquivoDoProvedor tinus("Tinus", "ABRASFv1", {});
    Motor t("Tinus", true, tinus.pasta.Caminho());
    TNFSeEnviarLoteRPS &st = t.nfse.WebServices().EnviarLoteRPS;
    st.Provedor = proTinus;
    const std::string acao = kNs1 + "/RecepcionarLoteRps";
    EXPECT_EQ(st.HostDaAcao(acao, true), StringReplace(acao, "//www.", "//www2."));
    EXPECT_EQ(st.HostDaAcao(acao, false), acao);
    GravarArquivo(t.pasta / "Cidades.ini", LerArquivo(t.pasta / "Cidades.ini") +
                                               "[2407104]\nProvedor=Tinus\nNome=Macaíba\nUF=RN\nNomeURL_H=x\n"
                                               "NomeURL_P=x\n");
    t.nfse.Configuracoes().Geral().setCodigoMunicipio(2407104);
    EXPECT_EQ(st.HostDaAcao(acao, false), "http://tempuri.org/ABRASF/arquivos/nfse.xsd/RecepcionarLoteRps");

    ArquivoDoProvedor ereceita("EReceita", "ABRASFv2", {});
    Motor e("EReceita", true, ereceita.pasta.Caminho());
    GravarArquivo(e.pasta / "Cidades.ini", "[5103403]\nProvedor=EReceita\nNome=Cuiabá\nUF=MT\n"
                                           "NomeURL_H=teste.ereceita.exemplo/ws\nNomeURL_P=nfse.ereceita.exemplo/ws\n");
    e.nfse.Configuracoes().Geral().setCodigoMunicipio(0);
    e.nfse.Configuracoes().Geral().setCodigoMunicipio(5103403);
    TNFSeEnviarLoteRPS &se = e.nfse.WebServices().EnviarLoteRPS;
    se.Provedor = proEReceita;
    EXPECT_EQ(se.HostDaAcao("https://nfse.ereceita.exemplo/ws/RecepcionarLoteRps", true),
              "http://teste.ereceita.exemplo/ws/RecepcionarLoteRps");
    EXPECT_EQ(se.HostDaAcao("https://nfse.ereceita.exemplo/ws/RecepcionarLoteRps", false),
              "https://nfse.ereceita.exemplo/ws/RecepcionarLoteRps");
}

// The substitution of ISSNET and ISSIntel names the XHTML recommendation as its signature's reference; every other
// provider's stays empty.
TEST(RamosDosProvedores, ReferenciaDaSubstituicao)
{
    for (const std::string provedor : {"ISSNet", "ISSIntel", "Giss"})
    {
        SCOPED_TRACE(provedor);
        ArquivoDoProvedor arquivo(provedor, "ABRASFv2", {});
        Motor m(provedor, true, arquivo.pasta.Caminho());
        m.Rps("1");
        m.Erro([&] { m.nfse.SubstituirNFSe("1", "901", "Servico nao prestado"); });
        EXPECT_EQ(m.nfse.WebServices().SubNFSe.URIRef,
                  provedor == "Giss" ? "" : "http://www.w3.org/TR/2000/REC-xhtml1-20000126/");
    }
}

// Recife's generation is written in the city's own schema namespace, on the host of its configured address, with
// the RPS's information element in the national one; the national 1.00 file's other providers keep it.
TEST(RamosDosProvedores, RecifeGeracaoNoNameSpaceDaCidade)
{
    const std::string envelope =
        "[Gerar]\nTexto1=<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>";
    ArquivoDoProvedor arquivo("Recife", "ABRASFv1",
                              {{"Gerar", {"[Gerar]", envelope}},
                               {"SoapAction", {"[SoapAction]", "[SoapAction]\nGerar=" + kNs1 + "/GerarNfse"}},
                               {"Schemas", {"Validar=1", "Validar=0"}},
                               {"Schemas", {"[Schemas]", "[Schemas]\nServicoGerar=nfse.xsd"}}});
    Motor m("Recife", true, arquivo.pasta.Caminho());
    const std::string endereco = m.nfse.Configuracoes().Geral().xNomeURL_P();
    const std::string host = endereco.substr(0, endereco.find('/'));
    ASSERT_FALSE(host.empty());
    m.Rps("1");
    const std::string erro = m.Erro([&] { m.nfse.Gerar(1, 1, false); });
    ASSERT_FALSE(m.servico->Requisicoes().empty()) << erro << m.nfse.WebServices().GerarNFSe.Msg;
    const std::string gerar = Dados(m.servico->Corpo(1));
    const std::string ns = "http://" + host + "/WSNacional/XSD/1/nfse_recife_v01.xsd";
    EXPECT_NE(gerar.find("<GerarNfseEnvio xmlns=\"" + ns + "\">"), std::string::npos) << gerar;
    EXPECT_NE(gerar.find("<InfRps xmlns=\"" + kNs1 + "\" "), std::string::npos) << gerar;
    EXPECT_EQ(gerar.find("<GerarNfseEnvio xmlns=\"" + kNs1), std::string::npos) << gerar;
}

// A provider file that names the declarations of an operation's element (Equiplano's schema location, for one) has
// them on the batch's element in place of the layout's namespace; the queries without one keep the layout's.
TEST(RamosDosProvedores, DeclaracoesDoElementoPeloArquivo)
{
    const std::string declaracoes =
        "xmlns:es=\"urn:prov:lote\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"urn:prov:lote esRecepcionarLoteRpsEnvio_v01.xsd\"";
    ArquivoDoProvedor arquivo("ABRASFv1", "ABRASFv1",
                              {{"Recepcionar", {"[Recepcionar]", "[Recepcionar]\nNameSpace=" + declaracoes}},
                               {"Schemas", {"Validar=1", "Validar=0"}}});
    Motor m("ABRASFv1", true, arquivo.pasta.Caminho());
    m.Responder("RecepcionarLoteRps.xml", Soap11(kRecibo1));
    m.Rps("1");
    m.Erro([&] { m.nfse.Enviar("7", false); });
    ASSERT_FALSE(m.servico->Requisicoes().empty());
    const std::string lote = Dados(m.servico->Corpo(1));
    EXPECT_EQ(lote.rfind("<EnviarLoteRpsEnvio " + declaracoes + ">", 0), 0u) << lote;
    m.Responder("ConsultarLoteRps.xml", Soap11("<ConsultarLoteRpsResposta xmlns=\"" + kNs1 + "\"/>"));
    m.Erro([&] { m.nfse.ConsultarLoteRps("7", "123"); });
    ASSERT_EQ(m.servico->Requisicoes().size(), 2u);
    const std::string consulta = Dados(m.servico->Corpo(2));
    EXPECT_EQ(consulta.rfind("<ConsultarLoteRpsEnvio xmlns=\"" + kNs1 + "\">", 0), 0u) << consulta;
}

// KivoWeb and TcheInfo 2 carry the password block in the header too; the national provider's header keeps what
// its file writes.
TEST(RamosDosProvedores, SenhaNoCabecalho)
{
    for (const auto &[provedor, substitui] : {std::pair{"KivoWeb", true}, {"TcheInfov2", true}, {"Giss", false}})
    {
        SCOPED_TRACE(provedor);
        // TcheInfo 2's RPS is no national one: the header is what is looked at here.
        ArquivoDoProvedor arquivo(
            provedor, "ABRASFv2",
            {{"CabecalhoMsg", {"<versaoDados>", "%SenhaMsg%<versaoDados>"}}, {"Schemas", {"Validar=1", "Validar=0"}}});
        const fs::path ini = arquivo.pasta / (std::string(provedor) + ".ini");
        GravarArquivo(ini, LerArquivo(ini.string()) + "\n[DadosSenha]\nTexto1=<credenciais><usuario>%Usuario%"
                                                      "</usuario><senha>%Senha%</senha></credenciais>\n");
        Motor m(provedor, true, arquivo.pasta.Caminho());
        m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
        m.nfse.Configuracoes().Geral().Emitente.WebSenha = "s&nha";
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
        ASSERT_FALSE(m.servico->Requisicoes().empty()) << erro;
        const std::string cabecalho = Desescapar(Entre(m.servico->Corpo(1), "<nfseCabecMsg>", "</nfseCabecMsg>"));
        EXPECT_EQ(cabecalho.find("<credenciais><usuario>loja</usuario><senha>s&amp;nha</senha></credenciais>") !=
                      std::string::npos,
                  substitui)
            << cabecalho;
        EXPECT_EQ(cabecalho.find("%SenhaMsg%") == std::string::npos, substitui) << cabecalho;
    }
}

// GINFES takes its cancellation as text inside the envelope, escaped once, whether the file sends the data as XML
// or as text; its batch goes as XML.
TEST(RamosDosProvedores, GinfesCancelamentoComoTextoUmaVez)
{
    for (const bool comoTexto : {false, true})
    {
        SCOPED_TRACE(comoTexto);
        // GINFES's cancellation is no national one (nor signed where the national file signs): the envelope is
        // what is looked at here.
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> trocas = {
            {"Schemas", {"Validar=1", "Validar=0"}}, {"Assinar", {"Cancelar=1", "Cancelar=0"}}};
        if (comoTexto)
            trocas.push_back({"XML", {"Dados=0", "Dados=1"}});
        ArquivoDoProvedor arquivo("Ginfes", "ABRASFv1", trocas);
        Motor m("Ginfes", true, arquivo.pasta.Caminho());
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.CancelarNFSe("1", "901", "Servico nao prestado"); });
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string corpo = m.servico->Corpo(1);
        EXPECT_NE(corpo.find("<soap:Body>&lt;CancelarNfseEnvio"), std::string::npos) << corpo;
        EXPECT_EQ(corpo.find("&amp;lt;"), std::string::npos) << corpo;
        EXPECT_EQ(corpo.find("<NumeroNfse>"), std::string::npos) << corpo;
    }
}

// Actcon's synchronous service takes the batch under the asynchronous name, signed as it travels; another 1.00
// provider keeps the synchronous name.
TEST(RamosDosProvedores, ActconSincronoComoLote)
{
    for (const auto &[provedor, comoLote] : {std::pair{"Actcon", true}, {"MetropolisWeb", false}})
    {
        SCOPED_TRACE(provedor);
        TPastaTemp pasta;
        std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv1.ini");
        ini = StringReplace(ini, "[RecSincrono]\n",
                            "[RecSincrono]\nTexto1=<?xml version=\"1.0\" encoding=\"UTF-8\"?>\nTexto2=<soap:Envelope "
                            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\nTexto3=<soap:Body>%DadosMsg%"
                            "</soap:Body></soap:Envelope>\n");
        ini = StringReplace(ini, "RecSincrono=\n", "RecSincrono=" + kNs1 + "/RecepcionarLoteRpsSincrono\n");
        // The synchronous batch has no 1.00 schema: the engine's check is left out, the test's own stays.
        ini = StringReplace(ini, "Validar=1", "Validar=0");
        ini = StringReplace(ini, "ServicoEnviarSincrono=\n", "ServicoEnviarSincrono=nfse.xsd\n");
        GravarArquivo(pasta / (std::string(provedor) + ".ini"), ini);
        Motor m(provedor, true, pasta.Caminho());
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.EnviarSincrono("7", false); });
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string lote = Dados(m.servico->Corpo(1));
        EXPECT_EQ(lote.rfind(comoLote ? "<EnviarLoteRpsEnvio " : "<EnviarLoteRpsSincronoEnvio ", 0), 0u) << lote;
        if (comoLote)
        {
            EXPECT_EQ(lote.find("Sincrono"), std::string::npos) << lote;
            EXPECT_EQ(VerificarAssinatura(lote, 2, "id", {kNs1 + ":InfRps", kNs1 + ":LoteRps"}), "") << lote;
        }
    }
}

// The component and the generation service count the RPS alike, before anything is built or sent: up to three
// where the provider's generation request is a batch of three (WebISS and BHISS 1.00), one where it holds one Rps
// (ABRASF 2: WebISS 2 and Tiplan 2 among them); one road never lets through what the other refuses.
TEST(RamosDosProvedores, GeracaoContaOsRpsComoOComponente)
{
    struct Caso
    {
        std::string provedor;
        int maximo;
    } casos[] = {
        {"WebISS", 3}, {"BHISS", 3}, {"WebISSv2", 1}, {"Tiplanv2", 1}, {"Ginfes", 1},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.provedor);
        // A file that offers the generation, so that the service reaches its count.
        ArquivoDoProvedor arquivo(c.provedor, "ABRASFv2", {});
        const std::string recusa = "ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(c.maximo) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(c.maximo + 1);
        for (bool peloComponente : {true, false})
        {
            SCOPED_TRACE(peloComponente ? "componente" : "serviço");
            for (int n : {c.maximo, c.maximo + 1})
            {
                Motor m(c.provedor, true, arquivo.pasta.Caminho());
                for (int i = 1; i <= n; ++i)
                    m.Rps(std::to_string(i));
                const std::string erro = m.Erro([&] {
                    if (peloComponente)
                        m.nfse.Gerar(1, 1, false);
                    else
                        m.nfse.WebServices().GerarNFSe.Executar();
                });
                if (n > c.maximo)
                {
                    EXPECT_EQ(erro, recusa);
                    EXPECT_TRUE(m.servico->Requisicoes().empty());
                }
                else
                    EXPECT_EQ(erro.find("Conjunto de RPS"), std::string::npos) << erro;
            }
        }
    }
    ArquivoDoProvedor arquivo("ABRASFv2", "ABRASFv2", {});
    Motor m("ABRASFv2", true, arquivo.pasta.Caminho());
    EXPECT_EQ(m.Erro([&] { m.nfse.WebServices().GerarNFSe.Executar(); }), "ERRO: Nenhum RPS adicionado ao componente");
}
