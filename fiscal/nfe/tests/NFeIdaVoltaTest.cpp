// Round trips of small NF-e 4.00 documents written for the purpose: each is valid against nfe_v4.00.xsd, is read
// into the model and written again, and the two infNFe trees are compared after canonical form (W3C Canonical
// XML 1.0). The TXT and INI forms carry the same document where their layouts have a place for the values.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <ostream>
#include <memory>

#include "NFeTesteSupport.h"
#include <libxml/c14n.h>
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnNFeR.h"
#include "fiscal/nfe/pcnNFeTXTR.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// ----- the documents ----------------------------------------------------------------------------------------------

// The pieces a case changes; the rest is one sale of a normal-regime issuer in homologation.
struct TPecas
{
    std::string fuso = "-03:00";
    std::string indIntermed;
    std::string infIntermed;
    std::string pagamento = "<detPag><tPag>01</tPag><vPag>10.00</vPag></detPag>";
    std::string qVol = "1";
    std::string qSelo = "10";
    std::string vUnCom = "10.0000000000";
    std::vector<int> itens = {1};
    std::string qCom = "1.0000";
    std::string vProd = "10.00";
    std::string extraImposto;
    int CRT = 3;
    std::string icms = "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.0000</pICMS>"
                       "<vICMS>1.80</vICMS></ICMS00>";
    std::string totaisMono; // the single-phase fuel totals, between vFCPSTRet and vProd
    std::string cMunFG = "3550308";
};

std::string documento(const TPecas &p)
{
    const int nNF = 321;
    const std::string chave =
        ZOVaDFeUtil::GerarChaveAcesso(35, EncodeDate(2021, 12, 15), "11222333000181", 1, nNF, 1, 12345678, 55);
    std::string itens;
    for (int n : p.itens)
        itens += "<det nItem=\"" + std::to_string(n) +
                 "\"><prod><cProd>P1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE</xProd><NCM>61091000</NCM>"
                 "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>" +
                 p.qCom + "</qCom><vUnCom>" + p.vUnCom + "</vUnCom><vProd>" + p.vProd +
                 "</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>" + p.qCom + "</qTrib><vUnTrib>" +
                 p.vUnCom + "</vUnTrib><indTot>1</indTot></prod><imposto>" + p.extraImposto + "<ICMS>" + p.icms +
                 "</ICMS><IPI><cSelo>SELO-1</cSelo><qSelo>" + p.qSelo +
                 "</qSelo><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>10.00</vBC><pIPI>5.0000</pIPI><vIPI>0.50</vIPI>"
                 "</IPITrib></IPI><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT>"
                 "</COFINS></imposto></det>";
    return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave +
           "\"><ide><cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie>"
           "<nNF>" +
           std::to_string(nNF) + "</nNF><dhEmi>2021-12-15T09:43:49" + p.fuso + "</dhEmi><dhSaiEnt>2021-12-15T10:00:00" +
           p.fuso + "</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest><cMunFG>" + p.cMunFG +
           "</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" + chave.substr(43) +
           "</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>2</indPres>" + p.indIntermed +
           "<procEmi>0</procEmi><verProc>Teste 1.0</verProc></ide><emit><CNPJ>11222333000181</CNPJ>"
           "<xNome>EMITENTE DE TESTE LTDA</xNome><enderEmit><xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro>"
           "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais>"
           "<xPais>BRASIL</xPais></enderEmit><IE>110042490114</IE><CRT>" +
           std::to_string(p.CRT) +
           "</CRT></emit><dest><CNPJ>04252011000110</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM "
           "VALOR FISCAL</xNome><enderDest><xLgr>AV B</xLgr><nro>20</nro><xBairro>JARDIM</xBairro><cMun>3550308</cMun>"
           "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01002000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
           "<indIEDest>9</indIEDest></dest>" +
           itens +
           "<total><ICMSTot><vBC>10.00</vBC><vICMS>1.80</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
           "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>" +
           p.totaisMono +
           "<vProd>10.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.50</"
           "vIPI>"
           "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
           "<vNF>10.50</vNF></ICMSTot></total><transp><modFrete>9</modFrete><vol><qVol>" +
           p.qVol + "</qVol><esp>CAIXA</esp></vol></transp><pag>" + p.pagamento + "</pag>" + p.infIntermed +
           "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#NFe" +
           chave +
           "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>AAAA</DigestValue></Reference>"
           "</SignedInfo><SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA"
           "</X509Certificate></X509Data></KeyInfo></Signature></NFe>";
}

// ----- the comparison ---------------------------------------------------------------------------------------------

// The writer's documented forms, the only differences allowed between the tree read and the tree written:
// - decimals padded to the field's size ("10" and "10.00", "1.5" and "1.500" are one value; a text without a
//   point is compared as text, so "00001234" never equals "1234");
// - these optional elements, when their value is zero: left out by the writer when they are zero (vFrete, vSeg,
//   vDesc, vOutro of the product, vTotTrib, the interstate totals vFCPUFDest, vICMSUFDest, vICMSUFRemet, vTroco).
const std::vector<std::string> kZerosOpcionais = {"vFrete",     "vSeg",        "vDesc",        "vOutro", "vTotTrib",
                                                  "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vTroco"};

using TDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

TDoc ler(const std::string &xml)
{
    return TDoc(xmlReadMemory(xml.data(), int(xml.size()), "doc.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
}

xmlNode *achar(xmlNode *n, std::string_view nome)
{
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char *>(n->name))
            return n;
        if (xmlNode *f = achar(n->children, nome))
            return f;
    }
    return nullptr;
}

// The infNFe of a text, in canonical form, parsed again.
TDoc infNFeCanonico(const std::string &xml)
{
    TDoc d = ler(xml);
    if (!d)
        return TDoc(nullptr, xmlFreeDoc);
    xmlNode *inf = achar(xmlDocGetRootElement(d.get()), "infNFe");
    if (!inf)
        return TDoc(nullptr, xmlFreeDoc);
    // The nodes of the subtree: the canonical form of the element alone.
    const auto visivel = [](void *alvo, xmlNode *node, xmlNode *parent) -> int {
        for (xmlNode *p = (!node || node->type == XML_NAMESPACE_DECL) ? parent : node; p; p = p->parent)
            if (p == alvo)
                return 1;
        return 0;
    };
    xmlOutputBuffer *buf = xmlAllocOutputBuffer(nullptr);
    std::string c;
    if (buf && xmlC14NExecute(d.get(), visivel, inf, XML_C14N_1_0, nullptr, 0, buf) >= 0)
        c.assign(reinterpret_cast<const char *>(xmlOutputBufferGetContent(buf)), xmlOutputBufferGetSize(buf));
    if (buf)
        xmlOutputBufferClose(buf);
    return c.empty() ? TDoc(nullptr, xmlFreeDoc) : ler(c);
}

std::string texto(xmlNode *n)
{
    xmlChar *t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char *>(t) : "";
    xmlFree(t);
    return s;
}

bool folha(xmlNode *n)
{
    for (xmlNode *c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

bool mesmoNumero(const std::string &a, const std::string &b)
{
    if (a.find('.') == std::string::npos && b.find('.') == std::string::npos)
        return false;
    const auto x = TDecimal::tryFromText(a), y = TDecimal::tryFromText(b);
    return x && y && *x == *y;
}

bool zeroOpcional(xmlNode *n)
{
    const std::string nome = reinterpret_cast<const char *>(n->name);
    const auto v = TDecimal::tryFromText(texto(n));
    return std::find(kZerosOpcionais.begin(), kZerosOpcionais.end(), nome) != kZerosOpcionais.end() && folha(n) && v &&
           v->isZero();
}

std::vector<xmlNode *> filhos(xmlNode *n)
{
    std::vector<xmlNode *> r;
    for (xmlNode *c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && !zeroOpcional(c))
            r.push_back(c);
    return r;
}

std::string atributos(xmlNode *n)
{
    std::string r;
    for (xmlAttr *a = n->properties; a; a = a->next)
    {
        xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode *>(a));
        r += std::string(" ") + reinterpret_cast<const char *>(a->name) + "=" + reinterpret_cast<const char *>(v);
        xmlFree(v);
    }
    return r;
}

// Every difference as "path: read | written".
void comparar(xmlNode *a, xmlNode *b, const std::string &caminho, std::vector<std::string> &dif)
{
    const std::string aqui = caminho + "/" + reinterpret_cast<const char *>(a->name);
    if (xmlStrcmp(a->name, b->name) != 0)
    {
        dif.push_back(aqui + ": " + reinterpret_cast<const char *>(b->name));
        return;
    }
    if (atributos(a) != atributos(b))
        dif.push_back(aqui + ":" + atributos(a) + " |" + atributos(b));
    if (folha(a) && folha(b))
    {
        const std::string x = texto(a), y = texto(b);
        if (x != y && !mesmoNumero(x, y))
            dif.push_back(aqui + ": " + x + " | " + y);
        return;
    }
    const std::vector<xmlNode *> fa = filhos(a), fb = filhos(b);
    for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i)
    {
        if (i >= fa.size() || i >= fb.size())
        {
            xmlNode *resto = i < fa.size() ? fa[i] : fb[i];
            dif.push_back(aqui + "/" + reinterpret_cast<const char *>(resto->name) +
                          (i < fa.size() ? ": lost" : ": added"));
            continue;
        }
        comparar(fa[i], fb[i], aqui, dif);
    }
}

std::vector<std::string> diferencas(const std::string &lido, const std::string &escrito)
{
    TDoc a = infNFeCanonico(lido), b = infNFeCanonico(escrito);
    if (!a || !b)
        return {"not XML"};
    std::vector<std::string> dif;
    comparar(xmlDocGetRootElement(a.get()), xmlDocGetRootElement(b.get()), "", dif);
    return dif;
}

std::string juntar(const std::vector<std::string> &v)
{
    std::string r;
    for (const auto &s : v)
        r += s + "\n";
    return r;
}

std::string escrever(TNFe &nfe, bool txt = false)
{
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = txt;
    w.GerarXml();
    return txt ? w.Gerador.ArquivoFormatoTXT : w.Gerador.ArquivoFormatoXML;
}

// ----- the table --------------------------------------------------------------------------------------------------

struct TCaso
{
    const char *nome;
    std::function<void(TPecas &)> pecas;
    bool txt; // the TXT layout has a place for what the case changes
    bool ini; // and the INI form
};
// CTest lists each case by its name rather than by its bytes.
void PrintTo(const TCaso &c, std::ostream *os)
{
    *os << c.nome;
}

// The offsets are those the states use (-03:00 most, -04:00 in the west, -05:00 in Acre, -02:00 on Fernando de
// Noronha) and one east of UTC; the numbers are the largest the layout's patterns allow.
const TCaso kCasos[] = {
    {"offset -02:00", [](TPecas &p) { p.fuso = "-02:00"; }, true, true},
    {"offset -03:00", [](TPecas &p) { p.fuso = "-03:00"; }, true, true},
    {"offset -04:00", [](TPecas &p) { p.fuso = "-04:00"; }, true, true},
    {"offset -05:00", [](TPecas &p) { p.fuso = "-05:00"; }, true, true},
    {"offset +01:00", [](TPecas &p) { p.fuso = "+01:00"; }, true, true},
    {"indIntermed 0", [](TPecas &p) { p.indIntermed = "<indIntermed>0</indIntermed>"; }, false, true},
    {"indIntermed 1 with infIntermed",
     [](TPecas &p) {
         p.indIntermed = "<indIntermed>1</indIntermed>";
         p.infIntermed = "<infIntermed><CNPJ>04252011000110</CNPJ><idCadIntTran>LOJA-123</idCadIntTran></infIntermed>";
     },
     false, true},
    {"xPag with tPag 99",
     [](TPecas &p) { p.pagamento = "<detPag><tPag>99</tPag><xPag>CARTEIRA DIGITAL</xPag><vPag>10.00</vPag></detPag>"; },
     false, true},
    {"qVol of 15 digits", [](TPecas &p) { p.qVol = "999999999999999"; }, true, true},
    {"qSelo of 12 digits", [](TPecas &p) { p.qSelo = "999999999999"; }, true, true},
    {"vUnCom of 10 decimals", [](TPecas &p) { p.vUnCom = "9999999999.9999999999"; }, true, true},
    {"item numbers 1, 2, 990",
     [](TPecas &p) {
         p.itens = {1, 2, 990};
     },
     true, true},
    // A sale made outside the shop: the taxable event in Campinas, the issuer in São Paulo.
    {"cMunFG other than the issuer's", [](TPecas &p) { p.cMunFG = "3509502"; }, true, true},
    {"unpadded decimals and zero optional amounts",
     [](TPecas &p) {
         p.qCom = "1";
         p.vProd = "10";
         p.extraImposto = "<vTotTrib>0.00</vTotTrib>";
     },
     false, false},
    // Single-phase ICMS on fuels (NT 2023.001): a litre of diesel at the ad rem rate of 1.2571 per litre.
    // The TXT layout has records for the fuel groups but not their totals.
    {"fuel ICMS02",
     [](TPecas &p) {
         p.icms = "<ICMS02><orig>0</orig><CST>02</CST><qBCMono>100.5000</qBCMono><adRemICMS>1.2571</adRemICMS>"
                  "<vICMSMono>126.34</vICMSMono></ICMS02>";
     },
     true, true},
    {"fuel ICMS15 with withholding and a reduced rate",
     [](TPecas &p) {
         p.icms = "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>10.0000</qBCMono><adRemICMS>1.2571</adRemICMS>"
                  "<vICMSMono>12.57</vICMSMono><qBCMonoReten>5.0000</qBCMonoReten>"
                  "<adRemICMSReten>1.0000</adRemICMSReten><vICMSMonoReten>5.00</vICMSMonoReten>"
                  "<pRedAdRem>10.00</pRedAdRem><motRedAdRem>1</motRedAdRem></ICMS15>";
         p.totaisMono = "<qBCMono>10.00</qBCMono><vICMSMono>12.57</vICMSMono><qBCMonoReten>5.00</qBCMonoReten>"
                        "<vICMSMonoReten>5.00</vICMSMonoReten>";
     },
     false, true},
    {"fuel ICMS15 without the reduction",
     [](TPecas &p) {
         p.icms = "<ICMS15><orig>0</orig><CST>15</CST><adRemICMS>1.2571</adRemICMS><vICMSMono>12.57</vICMSMono>"
                  "<adRemICMSReten>1.0000</adRemICMSReten><vICMSMonoReten>5.00</vICMSMonoReten></ICMS15>";
     },
     true, true},
    {"fuel ICMS53 deferred",
     [](TPecas &p) {
         p.icms = "<ICMS53><orig>0</orig><CST>53</CST><qBCMono>10.0000</qBCMono><adRemICMS>1.2571</adRemICMS>"
                  "<vICMSMonoOp>12.57</vICMSMonoOp><pDif>50.0000</pDif><vICMSMonoDif>6.29</vICMSMonoDif>"
                  "<vICMSMono>6.28</vICMSMono><qBCMonoDif>5.0000</qBCMonoDif><adRemICMSDif>1.2571</adRemICMSDif>"
                  "</ICMS53>";
     },
     true, true},
    {"fuel ICMS53 with no field but the code",
     [](TPecas &p) { p.icms = "<ICMS53><orig>2</orig><CST>53</CST></ICMS53>"; }, true, true},
    {"fuel ICMS61 withheld earlier",
     [](TPecas &p) {
         p.icms = "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>20.0000</qBCMonoRet>"
                  "<adRemICMSRet>1.2571</adRemICMSRet><vICMSMonoRet>25.14</vICMSMonoRet></ICMS61>";
         p.totaisMono = "<qBCMonoRet>20.00</qBCMonoRet><vICMSMonoRet>25.14</vICMSMonoRet>";
     },
     false, true},
    {"Simples Nacional CSOSN 101 under the normal regime",
     [](TPecas &p) {
         p.icms = "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5600</pCredSN>"
                  "<vCredICMSSN>0.26</vCredICMSSN></ICMSSN101>";
     },
     false, false},
};

class NFeIdaVolta : public ::testing::TestWithParam<TCaso>
{};
} // namespace

TEST_P(NFeIdaVolta, ReadingAndWritingKeepsEveryElement)
{
    TPecas pecas;
    GetParam().pecas(pecas);
    const std::string original = documento(pecas);
    ASSERT_EQ(nfeteste::ValidarSchema(original), "") << "the fixture itself\n" << original;

    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor.Arquivo = original;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Alertas.Count(), 0u) << r.Alertas.Text();
    const std::string escrito = escrever(nfe);
    EXPECT_EQ(nfeteste::ValidarSchema(escrito), "") << escrito;
    EXPECT_EQ(juntar(diferencas(original, escrito)), "");
}

// The TXT form written from the document read back gives the same XML.
TEST_P(NFeIdaVolta, TXTFormKeepsWhatItsLayoutCarries)
{
    if (!GetParam().txt)
        GTEST_SKIP() << "the TXT layout has no place for it";
    TPecas pecas;
    GetParam().pecas(pecas);
    TNFe nfe;
    nfe.SetXMLString(documento(pecas));
    const std::string xml = escrever(nfe);
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(escrever(nfe, true)));
    ASSERT_EQ(leitor.NFes.Count(), 1u);
    TNFe &lida = leitor.NFes[0];
    lida.signature = nfe.signature;
    EXPECT_EQ(juntar(diferencas(xml, escrever(lida))), "");
}

// The INI form written from the document read back gives the same XML.
TEST_P(NFeIdaVolta, INIFormKeepsWhatItsLayoutCarries)
{
    if (!GetParam().ini)
        GTEST_SKIP() << "the INI form has no place for it";
    TPecas pecas;
    GetParam().pecas(pecas);
    TNFe nfe;
    nfe.SetXMLString(documento(pecas));
    const std::string xml = escrever(nfe);
    TNFe lida;
    std::vector<std::string> alertas;
    LerArqIni(lida, GerarNFeIni(nfe, TConfIniNFe()), TConfIniNFe(), alertas);
    EXPECT_TRUE(alertas.empty()) << juntar(alertas);
    lida.signature = nfe.signature;
    EXPECT_EQ(juntar(diferencas(xml, escrever(lida))), "");
}

INSTANTIATE_TEST_SUITE_P(Documentos, NFeIdaVolta, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<TCaso> &i) {
                             std::string n;
                             for (char c : std::string(i.param.nome))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

// A document of the comparison's own making shows that it sees what a writer could lose.
TEST(NFeIdaVoltaComparacao, SeesALostElementAndAChangedValue)
{
    TPecas p;
    const std::string a = documento(p);
    std::string b = a;
    b.replace(b.find("<esp>CAIXA</esp>"), 16, "");
    b.replace(b.find("09:43:49-03:00"), 14, "09:43:49-02:00");
    const std::string d = juntar(diferencas(a, b));
    EXPECT_NE(d.find("/vol/esp: lost"), std::string::npos) << d;
    EXPECT_NE(d.find("/dhEmi: 2021-12-15T09:43:49-03:00 | 2021-12-15T09:43:49-02:00"), std::string::npos) << d;
}

// A situation code that no group of the layout takes is reported with the text read and the item's ICMS is left
// out (an empty or made-up group would be refused or change the code); the document written that way reads back
// as it was written, in XML and in TXT, instead of taking the plain taxed CST 00 on the second pass; the INI form
// carries the code itself.
TEST(NFeIdaVoltaCodigos, UnknownSituationCodeIsReportedAndTheWrittenDocumentIsStable)
{
    struct Caso
    {
        const char *nome;
        int CRT;
        std::string icms;
        std::string alerta;
    };
    const Caso casos[] = {
        {"CST 01", 3,
         "<ICMS00><orig>0</orig><CST>01</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>1.80</vICMS></ICMS00>",
         "CST: código desconhecido 01"},
        {"CST 001", 3, "<ICMS40><orig>0</orig><CST>001</CST></ICMS40>", "CST: código desconhecido 001"},
        {"CSOSN 7", 1, "<ICMSSN102><orig>0</orig><CSOSN>7</CSOSN></ICMSSN102>", "CSOSN: código desconhecido 7"},
        {"CSOSN 0", 1, "<ICMSSN102><orig>0</orig><CSOSN>0</CSOSN></ICMSSN102>", "CSOSN: código desconhecido 0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TPecas p;
        p.CRT = c.CRT;
        p.icms = c.icms;
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor.Arquivo = documento(p);
        ASSERT_TRUE(r.LerXml());
        EXPECT_NE(r.Alertas.Text().find(c.alerta), std::string::npos) << r.Alertas.Text();

        const std::string xml = escrever(nfe);
        EXPECT_EQ(xml.find("<ICMS>"), std::string::npos) << xml;
        TNFe deNovo;
        deNovo.SetXMLString(xml);
        EXPECT_EQ(escrever(deNovo), xml);

        const std::string txt = escrever(nfe, true);
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt));
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(escrever(leitor.NFes[0], true), txt);

        // The INI form has a place for the code itself: it comes back as read, reported again.
        TNFe lida;
        std::vector<std::string> alertas;
        LerArqIni(lida, GerarNFeIni(nfe, TConfIniNFe()), TConfIniNFe(), alertas);
        EXPECT_NE(juntar(alertas).find("código desconhecido"), std::string::npos) << juntar(alertas);
        ASSERT_EQ(lida.Det.Count(), 1u);
        EXPECT_EQ(int(lida.Det[0].Imposto.ICMS.CST), int(nfe.Det[0].Imposto.ICMS.CST));
        EXPECT_EQ(int(lida.Det[0].Imposto.ICMS.CSOSN), int(nfe.Det[0].Imposto.ICMS.CSOSN));
    }
}
