// Where a list reply keeps its invoices: the reply's wrapper (the first of its known names, not the first in the
// text), the level of the list inside it, and the invoice elements of each provider. What stands outside the
// wrapper or beside the list is no invoice of the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

namespace
{
std::string Comp(const std::string &numero, const std::string &rps)
{
    return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><CodigoVerificacao>CV" + numero +
           "</CodigoVerificacao><DataEmissao>2024-03-15T11:00:00</DataEmissao><IdentificacaoRps><Numero>" + rps +
           "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>";
}

std::vector<std::string> Numeros(const TRetornoNFSe &r)
{
    std::vector<std::string> v;
    for (const TCompNFSe &c : r.ListaNFSe.CompNFSe)
        v.push_back(c.NFSe->Numero);
    return v;
}

struct Caso
{
    const char *nome;
    TnfseProvedor provedor;
    std::string xml;
    std::vector<std::string> numeros;
    std::string protocolo, situacao, lote;
};

TEST(TRetornoNFSe, NotasSoDentroDaMolduraDaResposta)
{
    const std::string a = Comp("901", "1"), b = Comp("902", "2");
    const Caso casos[] = {
        {"lista de um lote sem protocolo nem situação",
         proGiss,
         "<ConsultarLoteRpsResposta><ListaNfse>" + a + b + "</ListaNfse></ConsultarLoteRpsResposta>",
         {"901", "902"},
         "0",
         "4",
         ""},
        {"protocolo, situação e lote da moldura",
         proGiss,
         "<ConsultarLoteRpsResposta><NumeroLote> 33 </NumeroLote><Protocolo>P9</Protocolo><Situacao>3</Situacao>"
         "<ListaNfse>" +
             a + "</ListaNfse></ConsultarLoteRpsResposta>",
         {"901"},
         "P9",
         "3",
         "33"},
        // Without a known wrapper the reply's invoices are not its list: nothing is read, nothing set.
        {"sem moldura conhecida", proGiss, "<RespostaDesconhecida>" + a + "</RespostaDesconhecida>", {}, "", "", ""},
        // The list is the invoices' level: one beside it, inside the wrapper, is another thing.
        {"nota fora da lista",
         proGiss,
         "<ConsultarLoteRpsResposta><ListaNfse>" + a + "</ListaNfse><Anterior>" + b +
             "</Anterior></ConsultarLoteRpsResposta>",
         {"901"},
         "0",
         "4",
         ""},
        {"nota fora da moldura",
         proGiss,
         "<Respostas><ConsultarNfseResposta>" + a + "</ConsultarNfseResposta><Outra>" + b + "</Outra></Respostas>",
         {"901"},
         "0",
         "4",
         ""},
        // The wrappers are tried in their order, whatever stands first in the text.
        {"ordem das molduras",
         proGiss,
         "<Respostas><retorno><NumeroLote>7</NumeroLote>" + b +
             "</retorno><GerarNfseResposta><NumeroLote>5"
             "</NumeroLote>" +
             a + "</GerarNfseResposta></Respostas>",
         {"901"},
         "0",
         "4",
         "5"},
        // Some wrappers are a provider's own.
        {"lote de outro provedor", proGiss, "<lote>" + a + "</lote>", {}, "", "", ""},
    };
    for (const Caso &c : casos)
    {
        TRetornoNFSe r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.xml;
        r.LerXml();
        EXPECT_EQ(Numeros(r), c.numeros) << c.nome;
        EXPECT_EQ(r.Protocolo, c.protocolo) << c.nome;
        EXPECT_EQ(r.Situacao, c.situacao) << c.nome;
        if (!c.lote.empty() && !r.ListaNFSe.CompNFSe.empty())
        {
            EXPECT_EQ(r.ListaNFSe.CompNFSe[0].NFSe->NumeroLote, c.lote) << c.nome;
        }
    }
}

// Each entry keeps the inside of its own CompNfse, and the reply's messages are read beside the invoices.
TEST(TRetornoNFSe, XmlDeCadaNotaEMensagensDaResposta)
{
    TRetornoNFSe r;
    r.Provedor = proGiss;
    r.Leitor.Arquivo = "<ConsultarLoteRpsResposta><ListaNfse>" + Comp("901", "1") + Comp("902", "2") +
                       "</ListaNfse><ListaMensagemRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>Aviso"
                       "</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>";
    EXPECT_TRUE(r.LerXml());
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 2u);
    const std::string &x = r.ListaNFSe.CompNFSe[1].NFSe->XML;
    EXPECT_EQ(x.rfind("<Nfse>", 0), 0u) << x;
    EXPECT_NE(x.find("<Numero>902</Numero>"), std::string::npos) << x;
    EXPECT_EQ(x.find("901"), std::string::npos) << x;
    ASSERT_EQ(r.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(r.ListaNFSe.MsgRetorno[0].Codigo, "A1");
}
} // namespace

namespace
{
std::string Msgs(const TRetornoNFSe &r)
{
    std::string t;
    for (const TMsgRetorno &m : r.ListaNFSe.MsgRetorno)
        t += m.Codigo + "|" + m.Mensagem + "|" + m.Correcao + ";";
    return t;
}

// Each kind of message element of a list reply, in the order of its rows.
TEST(TRetornoNFSe, MensagensDeCadaFormaDaResposta)
{
    const struct
    {
        const char *nome;
        std::string xml, mensagens;
    } casos[] = {
        {"mensagens do lote",
         "<ConsultarLoteRpsResposta><ListaMensagemRetornoLote><MensagemRetornoLote><Codigo>E1</Codigo><Mensagem>Um"
         "</Mensagem></MensagemRetornoLote><MensagemRetornoLote><Codigo>E2</Codigo><Mensagem>Dois</Mensagem>"
         "<Correcao>C2</Correcao></MensagemRetornoLote></ListaMensagemRetornoLote></ConsultarLoteRpsResposta>",
         "E1|Um|;E2|Dois|C2;"},
        {"mensagem tipada depois da comum",
         "<ConsultarNfseResposta><ListaMensagemRetorno><tcMensagemRetorno><Codigo>T1</Codigo><Mensagem>Tipada"
         "</Mensagem></tcMensagemRetorno><MensagemRetorno><Codigo>M1</Codigo><Mensagem>Comum</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseResposta>",
         "M1|Comum|;T1|Tipada|;"},
        {"lista em minúsculas",
         "<ConsultarNfseResposta><Listamensagemretorno><MensagemRetorno><Codigo>L1</Codigo><Mensagem>Lida"
         "</Mensagem></MensagemRetorno></Listamensagemretorno></ConsultarNfseResposta>",
         "L1|Lida|;"},
        // Errors first, whatever their order in the text.
        {"erros e alertas",
         "<mensagemRetorno><listaAlertas><alerta><cdMensagem>A1</cdMensagem><dsMensagem>Alerta um</dsMensagem>"
         "</alerta><alerta><cdMensagem>A2</cdMensagem><dsMensagem>Alerta dois</dsMensagem></alerta></listaAlertas>"
         "<listaErros><erro><cdMensagem>E1</cdMensagem><dsMensagem>Erro um</dsMensagem><dsCorrecao>Corrija"
         "</dsCorrecao></erro><erro><cdMensagem>E2</cdMensagem><dsMensagem>Erro dois</dsMensagem></erro>"
         "</listaErros></mensagemRetorno>",
         "E1|Erro um|Corrija;E2|Erro dois|;A1|Alerta um|;A2|Alerta dois|;"},
        {"alertas e erros com aviso técnico",
         "<Resposta><Alertas><Alerta><Codigo>201</Codigo><Descricao>Atenção</Descricao></Alerta></Alertas><Erros>"
         "<Erro><Codigo>101</Codigo><Descricao>Recusado</Descricao><AvisoTecnico>Campo X</AvisoTecnico></Erro>"
         "<Erro>Sem descrição</Erro></Erros></Resposta>",
         "201|Atenção|;101|Recusado|Campo X;|Sem descrição|;"},
    };
    for (const auto &c : casos)
    {
        TRetornoNFSe r;
        r.Provedor = proGiss;
        r.Leitor.Arquivo = c.xml;
        r.LerXml();
        EXPECT_EQ(Msgs(r), c.mensagens) << c.nome;
    }
}
} // namespace
