// Every spelling of one tree through the providers' answer readers: each reads what the answer itself reads, or
// refuses; a DOCTYPE and a lone '&' are refused, never read as a success.
#include <gtest/gtest.h>

#include <sstream>

#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "testing/GrafiasXml.h"

namespace
{
const std::string kRecusado = "recusado";

// What the reader read: the batch, protocol and success of a receipt, or the messages.
std::string LerRecibo(TnfseProvedor p, const std::string &xml)
{
    TretEnvLote r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    bool ok = false;
    try
    {
        ok = r.LerXml();
    }
    catch (const EZOVaLeitorException &e)
    {
        return kRecusado + ": " + e.what();
    }
    std::ostringstream o;
    o << ok << "|" << r.InfRec.NumeroLote << "|" << r.InfRec.Protocolo << "|" << r.InfRec.Sucesso;
    for (const TMsgRetorno &m : r.InfRec.MsgRetorno)
        o << "|" << m.Codigo << ":" << m.Mensagem;
    return ok || r.InfRec.MsgRetorno.empty() || !r.InfRec.NumeroLote.empty() ? o.str() : kRecusado + ": " + o.str();
}

// The cancellation as the web service takes it: confirmed, or not and why.
std::string LerCancelamento(TnfseProvedor p, const std::string &xml)
{
    TretCancNFSe r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    try
    {
        r.LerXml();
    }
    catch (const EZOVaLeitorException &e)
    {
        return kRecusado + ": " + e.what();
    }
    const TInfCanc &c = r.InfCanc;
    std::string sucesso = c.Sucesso;
    for (char &ch : sucesso)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool confirmado = c.DataHora.fValue > 0 || c.Sucesso == "S" || sucesso == "TRUE";
    std::ostringstream o;
    o << (confirmado ? "cancelada" : "não cancelada");
    for (const TMsgRetorno &m : c.MsgRetorno)
        o << "|" << m.Codigo << ":" << m.Mensagem;
    return o.str();
}
} // namespace

// IssDSF's receipts declare relative namespace URIs (Belém, Campinas, Campo Grande, Nova Iguaçu): the normal form
// keeps them, so a blank in an end tag reads as the receipt does.
TEST(GrafiasRetornos, ReciboDoIssDSFEmCadaGrafia)
{
    const std::string recibo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns1:RetornoEnvioLoteRPS xmlns:ns1=\"lote\" xmlns:tipos=\"tp\">"
        "<Cabecalho><Sucesso>true</Sucesso><NumeroLote>4455</NumeroLote><DataEnvioLote>2024-03-15T10:30:00"
        "</DataEnvioLote></Cabecalho></ns1:RetornoEnvioLoteRPS>";
    const std::string esperado = LerRecibo(proIssDSF, recibo);
    ASSERT_EQ(esperado, "1|4455|4455|true");
    EXPECT_EQ(LerRecibo(proIssDSF, StringReplace(recibo, "</NumeroLote>", "</NumeroLote >")), esperado);
    for (const grafias::TGrafia &g : grafias::Iguais(recibo))
        EXPECT_EQ(LerRecibo(proIssDSF, g.texto), esperado) << g.nome;
    for (const grafias::TGrafia &g : grafias::Recusadas(recibo))
    {
        std::string lido;
        EXPECT_LT(grafias::Milissegundos([&] { lido = LerRecibo(proIssDSF, g.texto); }), 100) << g.nome;
        EXPECT_EQ(lido.rfind(kRecusado + ": ", 0), 0u) << g.nome << ": " << lido;
    }
}

// An error answer whose confirmation is commented out reads as the error it is, in every spelling; with a
// DOCTYPE and an entity (nested ones of 10^9 expansions too, at once), or a lone '&', it is refused, never a
// cancellation.
TEST(GrafiasRetornos, CancelamentoComConfirmacaoComentadaNaoECancelamento)
{
    const std::string resposta =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
        "<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota ja cancelada</Mensagem>"
        "</MensagemRetorno></ListaMensagemRetorno><!--<RetCancelamento><NfseCancelamento><Confirmacao><Pedido>"
        "<InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero></IdentificacaoNfse></InfPedidoCancelamento>"
        "</Pedido><DataHora>2024-03-15T10:30:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>-->"
        "</CancelarNfseResposta>";
    const std::string comDoctype = StringReplace(StringReplace(resposta, "?><Cancelar",
                                                               "?><!DOCTYPE CancelarNfseResposta [<!ENTITY e \"E79\">]>"
                                                               "<Cancelar"),
                                                 "<Codigo>E79</Codigo>", "<Codigo>&e;</Codigo>");
    for (const TnfseProvedor p : {proABRASFv2, proBetha, proPublica, proWebISS})
    {
        SCOPED_TRACE(p);
        const std::string esperado = LerCancelamento(p, resposta);
        EXPECT_EQ(esperado.rfind("não cancelada", 0), 0u) << esperado;
        EXPECT_NE(esperado.find("Nota ja cancelada"), std::string::npos) << esperado;
        const std::string semComentario =
            resposta.substr(0, resposta.find("<!--")) + resposta.substr(resposta.find("-->") + 3);
        for (const grafias::TGrafia &g : grafias::Iguais(semComentario))
            EXPECT_EQ(LerCancelamento(p, g.texto), esperado) << g.nome;
        // Refused: the reader answers false with the reason, never a cancellation.
        const std::string risadas =
            StringReplace(StringReplace(resposta, "?><Cancelar",
                                        "?>" + grafias::RisadasAninhadas("CancelarNfseResposta") + "<Cancelar"),
                          "<Codigo>E79</Codigo>", "<Codigo>&r9;</Codigo>");
        for (const std::string &recusada :
             {comDoctype, risadas, StringReplace(resposta, "ja cancelada", "ja & cancelada")})
        {
            std::string lido;
            EXPECT_LT(grafias::Milissegundos([&] { lido = LerCancelamento(p, recusada); }), 100);
            EXPECT_EQ(lido.rfind("não cancelada", 0), 0u) << lido;
            EXPECT_NE(lido.find("A resposta do provedor não é um XML válido: XML inválido: "), std::string::npos)
                << lido;
        }
    }
}
