// pcnEventoNFeTest.cpp - the event batch against the published event schemas, the author and identifier rules,
// and the reading of answers and processed events.
#include "fiscal/nfe/pcnEventoNFe.h"

#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "testing/Arquivos.h"
#include "testing/SchemaXml.h"

namespace
{
const std::string kChave = GerarChaveAcesso(35, EncodeDate(2026, 12, 1), "11222333000181", 1, 123, 1, 12345678, 55);

// The reproduced signature block lets the unsigned request meet the schemas, which require one.
void Assinatura(TInfEventoCollectionItem &item)
{
    item.signature.URI = "#ID";
    item.signature.DigestValue = "AAAA";
    item.signature.SignatureValue = "AAAA";
    item.signature.X509Certificate = "AAAA";
}

TInfEventoCollectionItem &NovoEvento(TEventoNFe &lote, TpcnTpEvento tipo, const std::string &chave = kChave)
{
    auto &item = lote.Evento.New();
    TInfEvento &e = item.InfEvento;
    e.tpAmb = taHomologacao;
    e.chNFe = chave;
    e.CNPJ = "11.222.333/0001-81";
    e.dhEvento = EncodeDateTime(2026, 12, 20, 10, 30, 0, 0);
    e.tpEvento = tipo;
    e.nSeqEvento = 1;
    Assinatura(item);
    return item;
}

std::string Elemento(const std::string &xml, const std::string &tag)
{
    const size_t a = xml.find("<" + tag + ">");
    const size_t b = xml.find("</" + tag + ">");
    return a == std::string::npos || b == std::string::npos ? "(ausente)"
                                                            : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}
} // namespace

// The offsets follow the state's table, not this machine's zone.
struct TabelaDeFusos
{
    TabelaDeFusos() { TimeZoneConf().setModoDeteccao(tzPCN); }
    ~TabelaDeFusos() { TimeZoneConf().setModoDeteccao(tzSistema); }
};

TEST(EventoNFe, CancellationAndCorrectionMeetTheirSchemas)
{
    TabelaDeFusos fusos;
    TEventoNFe can;
    can.Versao = "1.00";
    can.idLote = 1;
    auto &c = NovoEvento(can, teCancelamento);
    c.InfEvento.detEvento.nProt = "135260000000001";
    c.InfEvento.detEvento.xJust = "Erro na digitacao do pedido";
    EXPECT_TRUE(can.GerarXML()) << can.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(c.InfEvento.id, "ID110111" + kChave + "01");
    EXPECT_EQ(Elemento(can.Gerador.ArquivoFormatoXML, "dhEvento"), "2026-12-20T10:30:00-03:00");
    EXPECT_EQ(kivotest::ValidarSchema(can.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/envEventoCancNFe_v1.00.xsd"), "");
    EXPECT_EQ(can.ObterNomeArquivo(teCancelamento), "1-can-eve.xml");

    TEventoNFe cce;
    cce.Versao = "1.00";
    cce.idLote = 2;
    auto &e = NovoEvento(cce, teCCe);
    e.InfEvento.detEvento.xCorrecao = "Endereco do destinatario: Rua das Flores, 10";
    e.InfEvento.detEvento.setxCondUso("");
    EXPECT_TRUE(cce.GerarXML()) << cce.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(kivotest::ValidarSchema(cce.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/envCCe_v1.00.xsd"), "");
    // The fixed text is the schema's own unaccented enumeration, all 525 characters.
    const std::string xsd = kivotest::LerArquivo(kivotest::PastaSchemas() + "/nfe/PL_009_V4/e110110_v1.00.xsd");
    EXPECT_NE(xsd.find("value=\"" + std::string(kCondicaoUsoCCe) + "\""), std::string::npos);
    EXPECT_EQ(std::string(kCondicaoUsoCCe).size(), 525u);
    EXPECT_EQ(Elemento(cce.Gerador.ArquivoFormatoXML, "xCondUso"), kCondicaoUsoCCe);
    EXPECT_EQ(cce.ObterNomeArquivo(teCCe), "2-cce.xml");
}

TEST(EventoNFe, AuthorIdentifierAndAlerts)
{
    // A key of series 920 carries a CPF in its CNPJ field: a cancellation writes the CPF, a manifest the CNPJ.
    const std::string chaveCPF =
        GerarChaveAcesso(35, EncodeDate(2026, 12, 1), "00052998224725", 920, 7, 1, 12345670, 55);
    TEventoNFe lote;
    lote.Versao = "1.00";
    auto &cancelamento = NovoEvento(lote, teCancelamento, chaveCPF).InfEvento;
    cancelamento.CNPJ.clear();
    cancelamento.detEvento.xJust = "Erro na digitacao do pedido";
    NovoEvento(lote, teManifDestCiencia, chaveCPF).InfEvento.CNPJ.clear();
    lote.GerarXML();
    const std::string &x = lote.Gerador.ArquivoFormatoXML;
    const size_t segundo = x.find("<evento ", x.find("<evento ") + 1);
    ASSERT_NE(segundo, std::string::npos);
    EXPECT_EQ(Elemento(x.substr(0, segundo), "CPF"), "52998224725");
    EXPECT_EQ(Elemento(x.substr(segundo), "CNPJ"), "00052998224725");
    // Each detEvento holds only its own elements, in list order.
    EXPECT_NE(x.substr(0, segundo).find("<xJust>"), std::string::npos);
    EXPECT_EQ(x.substr(segundo).find("<xJust>"), std::string::npos);

    TEventoNFe curta;
    curta.Versao = "1.00";
    NovoEvento(curta, teManifDestCiencia, kChave.substr(0, 40));
    EXPECT_FALSE(curta.GerarXML());
    const std::string alertas = curta.Gerador.ListaDeAlertas.Text();
    EXPECT_NE(alertas.find("ID de Evento inválido"), std::string::npos) << alertas;
    EXPECT_NE(alertas.find("Chave de NFe inválida"), std::string::npos) << alertas;
    EXPECT_NE(curta.Gerador.ArquivoFormatoXML.find("</envEvento>"), std::string::npos);

    TEventoNFe nomes;
    nomes.idLote = 7;
    EXPECT_EQ(nomes.ObterNomeArquivo(teManifDestCiencia), "7-man-des.xml");
    EXPECT_THROW(nomes.ObterNomeArquivo(teRegistroCTe), EventoException);
}

TEST(EventoNFe, EPECOfAnNFCeWithoutRecipient)
{
    const std::string chave65 = GerarChaveAcesso(35, EncodeDate(2026, 12, 1), "11222333000181", 1, 9, 4, 12345678, 65);
    TEventoNFe lote;
    lote.Versao = "1.00";
    auto &e = NovoEvento(lote, teEPECNFe, chave65);
    auto &d = e.InfEvento.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = "1.0";
    d.dhEmi = EncodeDateTime(2026, 12, 20, 10, 0, 0, 0);
    d.IE = "111111111111";
    d.vNF = Currency::fromText("150.25");
    d.vICMS = Currency::fromText("27.05");
    lote.GerarXML();
    const std::string &x = lote.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(x.find("<dest>"), std::string::npos);
    EXPECT_EQ(Elemento(x, "vNF"), "150.25");
    EXPECT_EQ(Elemento(x, "vICMS"), "27.05");
    EXPECT_EQ(x.find("<vST>"), std::string::npos);
}

TEST(RetEventoNFe, ProcessedCorrectionLetterAndAnswers)
{
    const std::string processado =
        "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110" + kChave +
        "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kChave +
        "</chNFe><dhEvento>2026-12-20T10:30:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
        "<xCorrecao>Rua &amp; numero corrigidos</xCorrecao><xCondUso></xCondUso></detEvento></infEvento>"
        "<Signature><SignedInfo><Reference URI=\"#ID110110" +
        kChave +
        "01\"><DigestValue>dg=</DigestValue></Reference></SignedInfo><SignatureValue>sv=</SignatureValue><KeyInfo>"
        "<X509Data><X509Certificate>MIIC</X509Certificate></X509Data></KeyInfo></Signature></evento>"
        "<retEvento versao=\"1.00\"><infEvento Id=\"ID135260000000002\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" +
        kChave +
        "</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento>"
        "<dhRegEvento>2026-12-20T10:31:00-03:00</dhRegEvento><nProt>135260000000002</nProt></infEvento>"
        "</retEvento></procEventoNFe>";

    TEventoNFe lote;
    EXPECT_TRUE(lote.LerXMLFromString(processado));
    ASSERT_EQ(lote.Evento.Count(), 1u);
    const auto &item = lote.Evento[0];
    EXPECT_EQ(item.InfEvento.tpEvento, teCCe);
    EXPECT_EQ(item.InfEvento.versaoEvento, "1");
    EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, "Rua & numero corrigidos");
    EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCe);
    EXPECT_EQ(item.signature.URI, "#ID110110" + kChave + "01");
    EXPECT_EQ(item.signature.X509Certificate, "MIIC");
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, "135260000000002");
    EXPECT_EQ(item.XML, processado);

    // An answer with two events and pending keys; a code of another document kind is not an NF-e event.
    TRetEventoNFe r;
    r.Leitor.Arquivo = "<retEnvEvento versao=\"1.00\"><idLote>3</idLote><tpAmb>2</tpAmb><cOrgao>35</cOrgao>"
                       "<cStat>128</cStat><xMotivo>Lote processado</xMotivo><retEvento><infEvento><cStat>135</cStat>"
                       "<tpEvento>110113</tpEvento><CPFDest>52998224725</CPFDest><chNFePend>" +
                       std::string(44, '1') + "</chNFePend><chNFePend>" + std::string(44, '2') +
                       "</chNFePend></infEvento></retEvento><retEvento><infEvento><cStat>573</cStat>"
                       "</infEvento></retEvento></retEnvEvento>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 128);
    EXPECT_EQ(r.idLote, 3);
    ASSERT_EQ(r.retEvento.Count(), 2u);
    EXPECT_EQ(r.retEvento[0].RetInfEvento.tpEvento, teNaoMapeado);
    EXPECT_EQ(r.retEvento[0].RetInfEvento.CNPJDest, "52998224725");
    ASSERT_EQ(r.retEvento[0].RetInfEvento.chNFePend.Count(), 2u);
    EXPECT_EQ(r.retEvento[0].RetInfEvento.chNFePend[1].ChavePend, std::string(44, '2'));
    EXPECT_EQ(r.retEvento[1].RetInfEvento.cStat, 573);

    TRetEventoNFe nada;
    nada.Leitor.Arquivo = "<outro><cStat>1</cStat></outro>";
    EXPECT_FALSE(nada.LerXml());
}

TEST(EventoNFe, EventsFromIni)
{
    TEventoNFe lote;
    lote.Evento.New(); // replaced
    ASSERT_TRUE(lote.LerFromIni("[EVENTO]\nidLote=9\n[EVENTO001]\nchNFe=" + kChave +
                                    "\ncOrgao=35\nCNPJ=11222333000181\ndhEvento=20-12-2026 10:30:00\ntpEvento=110111\n"
                                    "nProt=135260000000001\nxJust=Erro na digitacao do pedido\n[EVENTO002]\nchNFe=\n",
                                false));
    EXPECT_EQ(lote.idLote, 9);
    ASSERT_EQ(lote.Evento.Count(), 1u);
    const TInfEvento &e = lote.Evento[0].InfEvento;
    EXPECT_EQ(e.tpEvento, teCancelamento);
    EXPECT_EQ(e.nSeqEvento, 1);
    EXPECT_EQ(e.versaoEvento, "1.00");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", e.dhEvento), "20/12/2026 10:30");
    EXPECT_EQ(e.detEvento.xJust, "Erro na digitacao do pedido");

    ASSERT_TRUE(lote.LerFromIni("[CCE]\nidLote=4\n[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110111\n", true));
    EXPECT_EQ(lote.idLote, 4);
    EXPECT_EQ(lote.Evento[0].InfEvento.tpEvento, teCCe); // the correction flag decides the type
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.xCondUso(), kCondicaoUsoCCe);
}

// A value the event's model cannot hold stops the reading, never stands in as a default or as 0.
TEST(EventoNFe, UnreadableIniValuesAreRefused)
{
    const std::string inicio = "[EVENTO001]\nchNFe=" + kChave + "\n";
    struct Caso
    {
        const char *chave;
        const char *campo;
    } casos[] = {
        {"nSeqEvento=x\n", "nSeqEvento"},           {"cOrgao=35a\n", "cOrgao"},
        {"tpEvento=110140\nvNF=1.000,50\n", "vNF"}, {"tpEvento=110140\ntpAutor=7\n", "tpAutor"},
        {"tpEvento=110140\ntpNF=3\n", "tpNF"},      {"tpEvento=110140\ncOrgaoAutor=99999999999\n", "cOrgaoAutor"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.chave);
        TEventoNFe lote;
        try
        {
            lote.LerFromIni(inicio + c.chave, false);
            ADD_FAILURE() << "lido";
        }
        catch (const EventoException &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.campo), std::string::npos) << e.what();
        }
    }
    // Empty keys still take their defaults.
    TEventoNFe lote;
    ASSERT_TRUE(lote.LerFromIni(inicio + "nSeqEvento=\ntpEvento=110140\nvNF=\ntpAutor=\n", false));
    EXPECT_EQ(lote.Evento[0].InfEvento.nSeqEvento, 1);
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.tpAutor, taEmpresaEmitente);
}

TEST(RetEventoNFe, AnAuthorCodeWithoutMemberRefusesTheEvent)
{
    TRetEventoNFe r;
    r.Leitor.Arquivo = "<procEventoNFe><evento><infEvento><chNFe>" + kChave +
                       "</chNFe><tpEvento>110140</tpEvento><detEvento><tpAutor>7</tpAutor></detEvento></infEvento>"
                       "</evento></procEventoNFe>";
    EXPECT_FALSE(r.LerXml());
    TRetEventoNFe lido;
    lido.Leitor.Arquivo = StringReplace(r.Leitor.Arquivo, "<tpAutor>7</tpAutor>", "<tpAutor>2</tpAutor>");
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.InfEvento.detEvento.tpAutor, taEmpresaDestinataria);
}

TEST(RetEventoNFe, AnUnreadableRecipientAmountRefusesTheEvent)
{
    const std::string texto = "<procEventoNFe><evento><infEvento><chNFe>" + kChave +
                              "</chNFe><tpEvento>110140</tpEvento><detEvento><dest><UF>SP</UF><vNF>12.50</vNF>"
                              "</dest></detEvento></infEvento></evento></procEventoNFe>";
    TRetEventoNFe lido;
    lido.Leitor.Arquivo = texto;
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.InfEvento.detEvento.vNF, Currency::fromText("12.50"));
    TRetEventoNFe quebrado;
    quebrado.Leitor.Arquivo = StringReplace(texto, "12.50", "12,5x");
    EXPECT_FALSE(quebrado.LerXml());
}
