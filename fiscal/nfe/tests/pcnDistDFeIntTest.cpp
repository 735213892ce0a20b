// pcnDistDFeIntTest.cpp - the distribution request of both engines and the NF-e answer with its compressed
// documents, compressed here by the system's gzip and base64 tools.
#include "fiscal/common/pcnDistDFeInt.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "fiscal/common/pcnAuxiliar.h"
#include "testing/Arquivos.h"
#include "testing/SchemaXml.h"

namespace
{
const std::string kNsNFe = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

TDistDFeInt PedidoNFe()
{
    TDistDFeInt d("1.01", kNsNFe, "nfeDadosMsg", "consChNFe", "chNFe", true);
    d.tpAmb = taHomologacao;
    d.cUFAutor = 35;
    d.CNPJCPF = "11222333000181";
    return d;
}

std::string Corpo(const TDistDFeInt &d)
{
    const std::string &x = d.Gerador.ArquivoFormatoXML;
    const size_t a = x.find("<distDFeInt"), b = x.find("</distDFeInt>");
    return x.substr(a, b + 13 - a);
}

// gzip -c | base64 -w0, as the service sends each document.
std::string Compactado(const std::string &xml)
{
    kivotest::TPastaTemp pasta;
    const std::string arquivo = pasta.Caminho() + "/doc.xml";
    std::ofstream(arquivo, std::ios::binary) << xml;
    FILE *p = popen(("gzip -c '" + arquivo + "' | base64 -w0").c_str(), "r");
    std::string saida;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        saida.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    return saida;
}

std::string DocZip(const std::string &nsu, const std::string &schema, const std::string &xml)
{
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + Compactado(xml) + "</docZip>";
}

std::string Resposta(const std::string &docs, int cStat = 138)
{
    return "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
           "<verAplic>1.4.0</verAplic><cStat>" +
           std::to_string(cStat) +
           "</cStat><xMotivo>Documento localizado</xMotivo><dhResp>2026-12-27T10:00:00-03:00</dhResp>"
           "<ultNSU>000000000000204</ultNSU><maxNSU>000000000000310</maxNSU><loteDistDFeInt>" +
           docs + "</loteDistDFeInt></retDistDFeInt>";
}
} // namespace

TEST(DistDFeInt, QueriesOfEachKind)
{
    TDistDFeInt ult = PedidoNFe();
    EXPECT_TRUE(ult.GerarXML());
    EXPECT_EQ(ult.Gerador.ArquivoFormatoXML.rfind("<nfeDadosMsg>", 0), 0u);
    EXPECT_NE(ult.Gerador.ArquivoFormatoXML.find("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"),
              std::string::npos);
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(ult), "nfe/PL_009_V4/distDFeInt_v1.01.xsd"), "");

    TDistDFeInt ambos = PedidoNFe();
    ambos.NSU = "2147483648"; // beyond a 32-bit integer
    ambos.Chave = "35240111222333000181550010000001231123456781";
    EXPECT_TRUE(ambos.GerarXML());
    EXPECT_NE(ambos.Gerador.ArquivoFormatoXML.find("<consNSU><NSU>000002147483648</NSU></consNSU>"), std::string::npos);
    EXPECT_EQ(ambos.Gerador.ArquivoFormatoXML.find("chNFe"), std::string::npos);
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(ambos), "nfe/PL_009_V4/distDFeInt_v1.01.xsd"), "");

    TDistDFeInt chave = PedidoNFe();
    chave.Chave = GerarChaveAcesso(35, EncodeDate(2024, 1, 5), "11222333000181", 1, 10, 1, 33333333, 55);
    EXPECT_TRUE(chave.GerarXML());
    EXPECT_NE(chave.Gerador.ArquivoFormatoXML.find("<consChNFe><chNFe>" + chave.Chave + "</chNFe></consChNFe>"),
              std::string::npos);
    chave.Chave.back() = chave.Chave.back() == '0' ? '1' : '0';
    EXPECT_FALSE(chave.GerarXML());
    EXPECT_NE(chave.Gerador.ListaDeAlertas.Text().find("Chave do DFe inválida"), std::string::npos);

    TDistDFeInt mdfe("1.00", "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"", "", "consChMDFe", "chMDFe", false);
    mdfe.CNPJCPF = "11222333000181";
    mdfe.ultNSU = "15";
    EXPECT_TRUE(mdfe.GerarXML());
    EXPECT_EQ(mdfe.Gerador.ArquivoFormatoXML.rfind("<distDFeInt ", 0), 0u);
    EXPECT_EQ(mdfe.Gerador.ArquivoFormatoXML.find("cUFAutor"), std::string::npos);
    EXPECT_NE(mdfe.Gerador.ArquivoFormatoXML.find("<ultNSU>000000000000015</ultNSU>"), std::string::npos);
}

TEST(RetDistDFeInt, FourDocumentsInAnswerOrder)
{
    const std::string chave = "35240111222333000181550010000001231123456781";
    const std::string resumo = "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
                               "</chNFe><CNPJ>11222333000181</CNPJ><xNome>Loja &amp; Cia</xNome><IE>1</IE><dhEmi>"
                               "2024-01-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.25</vNF><digVal>dv=</digVal>"
                               "<dhRecbto>2024-01-05T10:01:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                               "<cSitNFe>3</cSitNFe></resNFe>";
    const std::string resEvento = "<resEvento versao=\"1.01\"><cOrgao>35</cOrgao><CPF>52998224725</CPF><chNFe>" +
                                  chave +
                                  "</chNFe><dhEvento>2024-01-06T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                                  "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento></resEvento>";
    const std::string proc = "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave +
                             "\" versao=\"4.00\"><ide><dhEmi>2024-01-05T10:00:00-03:00</dhEmi><tpNF>0</tpNF></ide>"
                             "<emit><CNPJ>11222333000181</CNPJ><xNome>Emitente &amp; Filhos</xNome><IE>2</IE></emit>"
                             "<total><ICMSTot><vNF>99.90</vNF></ICMSTot></total></infNFe></NFe><protNFe><infProt>"
                             "<digVal>x=</digVal><nProt>135240000000002</nProt><cStat>101</cStat></infProt>"
                             "</protNFe></nfeProc>";
    const std::string procEvento = "<procEventoNFe versao=\"1.00\"><evento><infEvento Id=\"ID110110" + chave +
                                   "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" +
                                   chave +
                                   "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento><verEvento>1.00"
                                   "</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
                                   "<xCorrecao>Endere&#231;o corrigido</xCorrecao></detEvento></infEvento></evento>"
                                   "<retEvento><infEvento Id=\"ID135\"><cStat>135</cStat><nProt>135240000000003"
                                   "</nProt></infEvento></retEvento></procEventoNFe>";

    TRetDistDFeInt r("NFe");
    r.Leitor.Arquivo = Resposta(DocZip("000000000000201", "resNFe_v1.01.xsd", resumo) +
                                DocZip("000000000000202", "resEvento_v1.01.xsd", resEvento) +
                                DocZip("000000000000203", "procNFe_v4.00.xsd", proc) +
                                DocZip("000000000000204", "procEventoNFe_v1.00.xsd", procEvento));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 138);
    EXPECT_EQ(r.ultNSU, "000000000000204");
    ASSERT_EQ(r.docZip.Count(), 4u);
    EXPECT_EQ(r.docZip[0].schema, schresNFe);
    EXPECT_EQ(r.docZip[0].resDFe.cSitDFe, snCancelado);
    EXPECT_EQ(r.docZip[0].resDFe.xNome, "Loja & Cia");
    EXPECT_EQ(r.docZip[0].resDFe.vNF, Currency::fromText("150.25"));
    EXPECT_EQ(r.docZip[0].XML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + resumo);
    EXPECT_EQ(r.docZip[1].schema, schresEvento);
    EXPECT_EQ(r.docZip[1].resEvento.CNPJCPF, "52998224725");
    EXPECT_EQ(r.docZip[1].resEvento.tpEvento, teCancelamento);
    EXPECT_EQ(r.docZip[2].schema, schprocNFe);
    EXPECT_EQ(r.docZip[2].resDFe.chDFe, chave);
    EXPECT_EQ(r.docZip[2].resDFe.xNome, "Emitente & Filhos");
    EXPECT_EQ(r.docZip[2].resDFe.cSitDFe, snCancelado);
    EXPECT_EQ(r.docZip[2].resDFe.tpNF, tnEntrada);
    EXPECT_EQ(r.docZip[3].schema, schprocEventoNFe);
    EXPECT_EQ(r.docZip[3].procEvento.tpEvento, teCCe);
    EXPECT_EQ(r.docZip[3].procEvento.nSeqEvento, 2);
    EXPECT_EQ(r.docZip[3].procEvento.detEvento.xCorrecao, "Endereço corrigido");

    // A document that is no XML (an entity XML does not define) is refused with the answer, not read by guess.
    TRetDistDFeInt recusada("NFe");
    recusada.Leitor.Arquivo =
        Resposta(DocZip("000000000000205", "procEventoNFe_v1.00.xsd", StringReplace(procEvento, "&#231;", "&ccedil;")));
    EXPECT_THROW(recusada.LerXml(), std::exception);
    EXPECT_EQ(recusada.docZip[0].procEvento.detEvento.xCorrecao, "");
    EXPECT_EQ(r.docZip[3].procEvento.RetinfEvento.cStat, 135);
}

TEST(RetDistDFeInt, EmptyAndFaultyAnswers)
{
    TRetDistDFeInt vazio("NFe");
    vazio.Leitor.Arquivo = Resposta("", 137);
    ASSERT_TRUE(vazio.LerXml());
    EXPECT_EQ(vazio.docZip.Count(), 0u);

    TRetDistDFeInt outro("NFe");
    outro.Leitor.Arquivo = "<retConsSitNFe><cStat>1</cStat></retConsSitNFe>";
    EXPECT_FALSE(outro.LerXml());

    const std::string bom = DocZip("1", "resNFe_v1.01.xsd", "<resNFe><chNFe>1</chNFe></resNFe>");
    struct Caso
    {
        const char *nome;
        std::string doc;
    } casos[] = {
        {"Base64 corrompido", "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">@@@@</docZip>"},
        {"gzip truncado", "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">H4sIAAAAAAAAA</docZip>"},
        {"esquema desconhecido", DocZip("2", "resXYZ_v1.00.xsd", "<resXYZ/>")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRetDistDFeInt r("NFe");
        r.Leitor.Arquivo = Resposta(bom + c.doc);
        EXPECT_THROW(r.LerXml(), std::runtime_error);
        EXPECT_EQ(r.docZip.Count(), 2u); // the earlier document stays, beside the one that failed
    }
}

TEST(RetDistDFeInt, InflatingStopsAtItsLimit)
{
    const std::string grande(1 << 20, 'a');
    const auto gz = DecodeBase64(Compactado(grande));
    ASSERT_TRUE(gz.has_value());
    EXPECT_EQ(DescompactarGZip(*gz).size(), grande.size());
    EXPECT_THROW(DescompactarGZip(*gz, 1000), std::runtime_error);
}

// A value of a document that cannot be read refuses the answer; absent values read as empty or 0.
TEST(RetDistDFeInt, UnreadableValuesOfADocumentAreRefused)
{
    const std::string chave = "35240111222333000181550010000001231123456781";
    const std::string resumo = "<resNFe><chNFe>" + chave + "</chNFe><tpNF>1</tpNF><vNF>150.25</vNF></resNFe>";
    const std::string resEvento =
        "<resEvento><chNFe>" + chave + "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>127</nSeqEvento></resEvento>";
    const std::string proc = "<nfeProc><NFe><infNFe Id=\"NFe" + chave +
                             "\"><total><ICMSTot><vNF>99.90</vNF></ICMSTot></total></infNFe></NFe></nfeProc>";
    const std::string averbacao = "<procEventoNFe><evento><infEvento Id=\"ID110110" + chave + "01\"><chNFe>" + chave +
                                  "</chNFe><tpEvento>110110</tpEvento><detEvento><CTe><chCTe>1</chCTe><modal>03"
                                  "</modal></CTe></detEvento></infEvento></evento></procEventoNFe>";
    const auto ler = [](const std::string &schema, const std::string &xml) {
        auto r = std::make_unique<TRetDistDFeInt>("NFe");
        r->Leitor.Arquivo = Resposta(DocZip("1", schema, xml));
        return r;
    };
    // The fixtures as they stand are read, every value in place.
    auto r = ler("resNFe_v1.01.xsd", resumo);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->docZip[0].resDFe.tpNF, tnSaida);
    EXPECT_EQ(r->docZip[0].resDFe.vNF, Currency::fromText("150.25"));
    r = ler("resEvento_v1.01.xsd", resEvento);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->docZip[0].resEvento.nSeqEvento, 127);
    r = ler("procNFe_v4.00.xsd", proc);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->docZip[0].resDFe.vNF, Currency::fromText("99.90"));
    r = ler("procEventoNFe_v1.00.xsd", averbacao);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->docZip[0].procEvento.detEvento.CTe.modal, mdAquaviario);
    r = ler("resNFe_v1.01.xsd", "<resNFe><chNFe>" + chave + "</chNFe></resNFe>");
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->docZip[0].resDFe.vNF, Currency());

    const struct
    {
        const char *nome, *schema;
        std::string xml;
    } casos[] = {
        {"amount of a summary", "resNFe_v1.01.xsd", StringReplace(resumo, "150.25", "15O.25")},
        {"kind of a summary", "resNFe_v1.01.xsd", StringReplace(resumo, "<tpNF>1", "<tpNF>7")},
        {"sequence past a byte", "resEvento_v1.01.xsd", StringReplace(resEvento, ">127<", ">300<")},
        {"amount of a processed document", "procNFe_v4.00.xsd", StringReplace(proc, "99.90", "99,9O")},
        {"mode of transport", "procEventoNFe_v1.00.xsd", StringReplace(averbacao, "<modal>03", "<modal>09")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(ler(c.schema, c.xml)->LerXml(), std::runtime_error);
    }
}
