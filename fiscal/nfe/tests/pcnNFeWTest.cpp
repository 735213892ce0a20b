// Tests of the NF-e XML writer: schema validity of complete documents, golden tax fragments, version rules.
#include <gtest/gtest.h>

#include <vector>

#include "NFeTesteSupport.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnNFeW.h"
#include "testing/Ouro.h"

namespace
{
// Values a schema accepts for the signature, for validating unsigned text.
void assinaturaFicticia(TNFe &nfe)
{
    // These values have to be in the model before GerarXml runs, because the writer copies
    // whatever the model holds at that moment. None of the tests checks a signature. The fields
    // need only have a form the schema accepts, so that an unsigned document fails validation for
    // its content and not for an absent signature.
    nfe.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    nfe.signature.SignatureValue = "AAAA";
    nfe.signature.X509Certificate = "AAAA";
}

using nfeteste::Elemento;

// The ICMS element of the first item (the outer one; a plain inner ICMS group is kept whole).
std::string fragmentoICMS(const std::string &xml)
{
    // The search text includes the closing bracket, so names that merely begin with ICMS, such as
    // ICMS00 or ICMSTot, do not match. Without an opening tag or without the end of the first
    // imposto the result is an empty string, which a golden comparison then reports as a
    // difference.
    const size_t i = xml.find("<ICMS>");
    const size_t fimImposto = xml.find("</imposto>");
    if (i == std::string::npos || fimImposto == std::string::npos)
        return {};
    // Searching backwards from the end of imposto finds the last closing tag of the item. A
    // forward search would stop at an inner ICMS group of the same name and cut the outer element
    // short.
    const size_t f = xml.rfind("</ICMS>", fimImposto);
    // The 7 is the length of the closing tag, which rfind leaves out of its position. With i = 100
    // and f = 300 the length is 300 + 7 - 100 = 207, so the fragment ends right after the closing
    // bracket.
    return xml.substr(i, f + 7 - i);
}

// A one-item document of the given regime and version, for the tax fragments.
struct TDocumentoItem
{
    // Members are initialised in declaration order, so nfe has to stay above w, whose initialiser
    // takes it. The writer is therefore bound to a still empty document, and what the constructor
    // body and the tests put in later is seen when gerar runs.
    TNFe nfe;
    TNFeW w{nfe};
    TDocumentoItem(TpcnCRT crt, double versao)
    {
        // The filling comes first so that the version, the regime and the emptied ICMS set below
        // win over whatever the filler puts there. A test that needs another model or environment
        // changes it after construction for the same reason.
        nfeteste::PreencherNFe(nfe);
        nfe.infNFe.Versao = versao;
        nfe.Emit.CRT = crt;
        // Removing index 1 until one item is left keeps Det[0], the item that icms() and imposto()
        // refer to. With a second item left, alerts could also come from an item the test never
        // prepared.
        while (nfe.Det.Count() > 1)
            nfe.Det.Delete(1);
        // A default ICMS lets each golden text depend on nothing but the fields its case assigns.
        // Leftovers of the filler would otherwise show up as extra elements in the fragment.
        nfe.Det[0].Imposto.ICMS = TICMS();
    }
    TICMS &icms() { return nfe.Det[0].Imposto.ICMS; }
    TImposto &imposto() { return nfe.Det[0].Imposto; }
    std::string gerar()
    {
        // Generation has to come before the text and the alerts are read. The text is returned by
        // value, so it stays as it was when the model or the writer is changed afterwards; alerts
        // are read separately from w.Gerador.ListaDeAlertas.
        w.GerarXml();
        return w.Gerador.ArquivoFormatoXML;
    }
};
} // namespace

TEST(TNFeW, CompleteNFeValidatesAgainstSchema)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    assinaturaFicticia(nfe);
    TNFeW w(nfe);
    w.GerarXml();
    // ValidarSchema answers with an empty string when the document is valid and with the error
    // text otherwise. Comparing with "" therefore prints the reason on failure, and the document
    // is streamed after it.
    EXPECT_EQ(nfeteste::ValidarSchema(w.Gerador.ArquivoFormatoXML), "") << w.Gerador.ArquivoFormatoXML;
    // Alerts are checked apart from the schema because one does not imply the other: the document
    // of EmptyInvoiceNumberIsLeftOutWithAnAlert is valid and still has an alert.
    EXPECT_EQ(w.Gerador.ListaDeAlertas.Text(), "");
}

// The alphanumeric CNPJ (IN RFB 2.229/2024; NT 2025.001) stands in the access key as written, its check digit
// weighing each character by its ASCII code minus 48; the published example 12.ABC.345/01DE-35.
TEST(TNFeW, AlphanumericCNPJStandsInTheAccessKey)
{
    // The plain, the masked and the lower-case spelling must all give the same fourteen characters
    // in the key, so the punctuation has to be dropped and the letters raised before the check
    // digit is computed. An A, for example, weighs 65 - 48 = 17, while a lower-case a would weigh
    // 49.
    for (const char *cnpj : {"12ABC34501DE35", "12.ABC.345/01DE-35", "12abc34501de35"})
    {
        SCOPED_TRACE(cnpj);
        TNFe nfe;
        nfeteste::PreencherNFe(nfe);
        nfe.Emit.CNPJCPF = cnpj;
        TNFeW w(nfe);
        w.GerarXml();
        // GerarXml stores the identifier in the model, so it can be read only after the call. The
        // first three characters are the prefix NFe; the remaining 44 are the access key. The
        // length is asserted, not just expected, because the lines below index into the key.
        const std::string chave = nfe.infNFe.ID.substr(3);
        ASSERT_EQ(chave.size(), 44u) << chave;
        // The CNPJ starts at offset 6, after two digits for the state and four for year and month,
        // and takes offsets 6 to 19.
        EXPECT_EQ(chave.substr(6, 14), "12ABC34501DE35");
        EXPECT_TRUE(ValidarChave(chave)) << chave;
        // The last of the 44 characters, at index 43, is the check digit. Subtracting '0' turns it
        // into a number to compare with the field the writer filled in the model.
        EXPECT_EQ(nfe.Ide.cDV, chave[43] - '0');
        EXPECT_EQ(nfe.infNFe.Chave(), chave);
        EXPECT_EQ(w.ObterNomeArquivo(), chave + "-nfe.xml");
        EXPECT_NO_THROW(GerarNFeIni(nfe, TConfIniNFe()));

        // Read and written again, the document keeps its key.
        TNFe lida;
        // The second document is built from the text alone and its writer works out the identifier
        // again. Equal identifiers mean that the fields the key is made of survived reading,
        // letters of the CNPJ included.
        lida.SetXMLString(w.Gerador.ArquivoFormatoXML);
        TNFeW w2(lida);
        w2.GerarXml();
        EXPECT_EQ(lida.infNFe.ID, nfe.infNFe.ID);
    }
}

TEST(TNFeW, CompleteNFCeValidatesAgainstSchema)
{
    TNFe nfe;
    nfeteste::PreencherNFCe(nfe);
    assinaturaFicticia(nfe);
    // The key inside this QR text is the digit 3 repeated 44 times, not the key of the document.
    // The schema checks the form of the value and does not compare the two, so the document is
    // still expected to be valid.
    nfe.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + std::string(44, '3') +
                            "|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567";
    nfe.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_EQ(nfeteste::ValidarSchema(w.Gerador.ArquivoFormatoXML), "") << w.Gerador.ArquivoFormatoXML;
}

// Golden ICMS groups: regime x situation x layout version, as the integration manual orders the fields.
TEST(TNFeW, ICMSGroupsByRegimeSituationAndVersion)
{
    // The preparation is a plain function pointer, so a row can use a lambda only if it captures
    // nothing. Everything that distinguishes a case has to be in the row itself.
    struct Caso
    {
        const char *nome;
        TpcnCRT crt;
        double versao;
        void (*preparar)(TICMS &);
        // The complete ICMS element. The comparison covers order, number of decimals and absent
        // elements at once, so an extra zero element fails just as a missing one does.
        const char *esperado;
    };
    const Caso casos[] = {
        {"cst00 4.00", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             // In 4.00 rates have four decimals and amounts two, so the same 18 appears as 18.0000
             // and as 18.00. The poverty fund fields stay at zero here and leave no element
             // behind.
             i.CST = cst00;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             i.pICMS = 18;
             i.vICMS = 18;
         },
         "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS></ICMS00></ICMS>"},
        {"cst00 3.00 two-decimal rate", crtRegimeNormal, 3.00,
         [](TICMS &i) {
             i.CST = cst00;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             // fromText takes the decimal value as text and so avoids a binary floating-point
             // literal. Layout 3.00 writes the rate with two decimals, 12.50, where 3.10 and 4.00
             // would give 12.5000.
             i.pICMS = Currency::fromText("12.5");
             i.vICMS = Currency::fromText("12.5");
         },
         "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.50</pICMS>"
         "<vICMS>12.50</vICMS></ICMS00></ICMS>"},
        {"cst00 4.00 with FCP", crtSimplesExcessoReceita, 4.00,
         [](TICMS &i) {
             // A Simples Nacional company above the revenue limit is taxed by CST and not by
             // CSOSN, so this regime must lead to ICMS00. The fund pair follows vICMS without a
             // base of its own.
             i.CST = cst00;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             i.pICMS = 18;
             i.vICMS = 18;
             i.pFCP = 2;
             i.vFCP = 2;
         },
         "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS><pFCP>2.0000</pFCP><vFCP>2.00</vFCP></ICMS00></ICMS>"},
        {"cst10 4.00 ST and FCPST", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst10;
             i.orig = oeEstrangeiraImportacaoDireta;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             i.pICMS = 18;
             i.vICMS = 18;
             i.modBCST = dbisMargemValorAgregado;
             // The amounts belong together: 100.00 plus the margin of 40% gives the base 140.00,
             // 18% of it is 25.20, and less the own tax of 18.00 that leaves 7.20. The fund is 2%
             // of 140.00, or 2.80. The margin has four decimals here, unlike in ICMS90.
             i.pMVAST = 40;
             i.vBCST = 140;
             i.pICMSST = 18;
             i.vICMSST = Currency::fromText("7.2");
             i.vBCFCPST = 140;
             i.pFCPST = 2;
             i.vFCPST = Currency::fromText("2.8");
         },
         "<ICMS><ICMS10><orig>1</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST><pFCPST>2.0000</pFCPST>"
         "<vFCPST>2.80</vFCPST></ICMS10></ICMS>"},
        {"cst20 3.10 relief", crtRegimeNormal, 3.10,
         [](TICMS &i) {
             i.CST = cst20;
             i.modBC = dbiValorOperacao;
             // The base is 100.00 less 33.33%, that is 66.67, and 18% of it rounds to 12.00. The
             // relief of 6.00 is what is missing from the full tax of 18.00. The amount and its
             // reason close the group.
             i.pRedBC = Currency::fromText("33.33");
             i.vBC = Currency::fromText("66.67");
             i.pICMS = 18;
             i.vICMS = 12;
             i.vICMSDeson = 6;
             i.motDesICMS = mdiOutros;
         },
         "<ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.3300</pRedBC><vBC>66.67</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>12.00</vICMS><vICMSDeson>6.00</vICMSDeson><motDesICMS>9</motDesICMS>"
         "</ICMS20></ICMS>"},
        {"cst41 3.00 no relief", crtRegimeNormal, 3.00, [](TICMS &i) { i.CST = cst41; },
         "<ICMS><ICMS40><orig>0</orig><CST>41</CST></ICMS40></ICMS>"},
        {"cst40 4.00 relief", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst40;
             // CST 40, 41 and 50 share the group ICMS40 and the CST element tells them apart. The
             // relief and its reason appear because an amount is given; the row for 41 has none
             // and holds just the origin and the code.
             i.vICMSDeson = 5;
             i.motDesICMS = mdiSuframa;
         },
         "<ICMS><ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>7</motDesICMS>"
         "</ICMS40></ICMS>"},
        {"cst51 without modBC", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst51;
             // dbiNenhum suppresses modBC, while the reduction, never set, is still written as
             // 0.0000. With a deferral of 100% the deferred amount equals the tax of the
             // operation, 18.00, so the tax due is 18.00 - 18.00 = 0.00 and is written too.
             i.modBC = dbiNenhum;
             i.vBC = 100;
             i.pICMS = 18;
             i.vICMSOp = 18;
             i.pDif = 100;
             i.vICMSDif = 18;
         },
         "<ICMS><ICMS51><orig>0</orig><CST>51</CST><pRedBC>0.0000</pRedBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMSOp>18.00</vICMSOp><pDif>100.0000</pDif><vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>"
         "</ICMS>"},
        {"cst60 4.00 withheld", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst60;
             // The withheld values are written as a block: one that is not zero brings the others
             // with it, which is why pST appears as 0.0000 without being set. The next row leaves
             // all of them at zero and the block disappears.
             i.vBCSTRet = 70;
             i.vICMSSTRet = Currency::fromText("12.6");
         },
         "<ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>70.00</vBCSTRet><pST>0.0000</pST>"
         "<vICMSSTRet>12.60</vICMSSTRet></ICMS60></ICMS>"},
        {"cst60 4.00 nothing withheld", crtRegimeNormal, 4.00, [](TICMS &i) { i.CST = cst60; },
         "<ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS>"},
        {"cstRep60 3.10 keeps ICMS60", crtRegimeNormal, 3.10,
         [](TICMS &i) {
             // The code for passing on withheld tax is written as 60 in either layout, but the
             // group depends on the version: ICMS60 in 3.10 and ICMSST in 4.00. The values of the
             // destination state are written even at zero, and that tells this output from a plain
             // CST 60.
             i.CST = cstRep60;
             i.vBCSTRet = 10;
             i.vICMSSTRet = 1;
         },
         "<ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><vICMSSTRet>1.00</vICMSSTRet>"
         "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60></ICMS>"},
        {"cstRep60 4.00 becomes ICMSST", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cstRep60;
             i.vBCSTRet = 10;
             i.vICMSSTRet = 1;
         },
         "<ICMS><ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><vICMSSTRet>1.00</vICMSSTRet>"
         "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST></ICMS>"},
        // The reason and the percentage of a reduced ad rem rate form one optional sequence of ICMS15.
        {"cst15 reason of a reduction without its percentage", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst15;
             i.adRemICMS = Currency::fromText("1.2571");
             i.vICMSMono = Currency::fromText("12.57");
             // Only the reason is set, yet pRedAdRem has to be written before it, as 0.00, because
             // the schema does not accept half of the sequence. The retention pair is likewise
             // written with zeros.
             i.motRedAdRem = mraOutros;
         },
         "<ICMS><ICMS15><orig>0</orig><CST>15</CST><adRemICMS>1.2571</adRemICMS><vICMSMono>12.57</vICMSMono>"
         "<adRemICMSReten>0.0000</adRemICMSReten><vICMSMonoReten>0.00</vICMSMonoReten><pRedAdRem>0.00</pRedAdRem>"
         "<motRedAdRem>9</motRedAdRem></ICMS15></ICMS>"},
        {"cst90 all zero", crtRegimeNormal, 4.00, [](TICMS &i) { i.CST = cst90; },
         "<ICMS><ICMS90><orig>0</orig><CST>90</CST></ICMS90></ICMS>"},
        {"cstPart90 shares", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             // cstPart90 and cst90 both write the code 90, so the enumeration value, not the
             // written code, selects ICMSPart. The percentage of the own operation and the state
             // close the group, and the unset substitution fields leave no trace.
             i.CST = cstPart90;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             i.pICMS = 12;
             i.vICMS = 12;
             i.pBCOp = 100;
             i.UFST = "RJ";
         },
         "<ICMS><ICMSPart><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.0000</pICMS>"
         "<vICMS>12.00</vICMS><pBCOp>100.0000</pBCOp><UFST>RJ</UFST></ICMSPart></ICMS>"},
        {"csosn101 credit", crtSimplesNacional, 4.00,
         [](TICMS &i) {
             i.CST = cst00; // ignored in the Simples Nacional regime
             i.CSOSN = csosn101;
             // The same 1.25 goes out with four decimals as a rate and with two as an amount.
             i.pCredSN = Currency::fromText("1.25");
             i.vCredICMSSN = Currency::fromText("1.25");
         },
         "<ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.2500</pCredSN>"
         "<vCredICMSSN>1.25</vCredICMSSN></ICMSSN101></ICMS>"},
        {"csosn102 2.00", crtSimplesNacional, 2.00, [](TICMS &i) { i.CSOSN = csosn400; },
         "<ICMS><ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102></ICMS>"},
        {"csosn500 forced substitute", crtSimplesNacional, 4.00, [](TICMS &i) { i.CSOSN = csosn500; },
         "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500></ICMS>"},
        {"csosn900 with ST", crtSimplesNacional, 3.10,
         [](TICMS &i) {
             // Each half of the group is decided on its own: the own tax is all zero and is left
             // out, while the substitution is written, with 18% of 50.00 giving 9.00.
             i.CSOSN = csosn900;
             i.modBCST = dbisMargemValorAgregado;
             i.vBCST = 50;
             i.pICMSST = 18;
             i.vICMSST = 9;
         },
         "<ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBCST>4</modBCST><vBCST>50.00</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>9.00</vICMSST></ICMSSN900></ICMS>"},
        {"cst80 holds its codes only", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst80;
             // The base and the amount are set on purpose and must not reach the output, which
             // shows that this group ignores them and does not merely omit zeros.
             i.vBC = 10;
             i.vICMS = 1;
         },
         "<ICMS><ICMS80><orig>0</orig><CST>80</CST></ICMS80></ICMS>"},
        {"cst81 holds its codes only", crtRegimeNormal, 4.00, [](TICMS &i) { i.CST = cst81; },
         "<ICMS><ICMS81><orig>0</orig><CST>81</CST></ICMS81></ICMS>"},
        {"cst40 before 3.10 keeps vICMS and a one-digit reason", crtRegimeNormal, 3.00,
         [](TICMS &i) {
             // CST 50 goes into the group ICMS40 and keeps its own code. In 3.00 the amount stands
             // in vICMS, where 3.10 and later use vICMSDeson.
             i.CST = cst50;
             i.vICMS = 5;
             i.motDesICMS = mdiSuframa;
             i.vICMSDeson = 5; // no place for it before 3.10
         },
         "<ICMS><ICMS40><orig>0</orig><CST>50</CST><vICMS>5.00</vICMS><motDesICMS>7</motDesICMS></ICMS40></ICMS>"},
        {"cst30 3.10 substitution and relief", crtRegimeNormal, 3.10,
         [](TICMS &i) {
             i.CST = cst30;
             // The group has no element for the own tax, so the relief comes directly after the
             // substitution. The tax is 18% of 50.00, that is 9.00.
             i.modBCST = dbisMargemValorAgregado;
             i.vBCST = 50;
             i.pICMSST = 18;
             i.vICMSST = 9;
             i.vICMSDeson = 9;
             i.motDesICMS = mdiOutros;
             i.vBCFCPST = 50; // no poverty fund before 4.00
             i.pFCPST = 2;
         },
         "<ICMS><ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><vBCST>50.00</vBCST><pICMSST>18.0000</pICMSST>"
         "<vICMSST>9.00</vICMSST><vICMSDeson>9.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS30></ICMS>"},
        {"cst70 3.00 relief, two-decimal rates", crtRegimeNormal, 3.00,
         [](TICMS &i) {
             i.CST = cst70;
             i.modBC = dbiValorOperacao;
             // The reduced base is 100 less 10%, or 90.00, and 12.5% of it is 11.25. The
             // substitution on 100.00 at 18% is 18.00, less 11.25 leaves 6.75. Unlike ICMS40, this
             // group already writes vICMSDeson in 3.00.
             i.pRedBC = 10;
             i.vBC = 90;
             i.pICMS = Currency::fromText("12.5");
             i.vICMS = Currency::fromText("11.25");
             i.modBCST = dbisPauta;
             i.vBCST = 100;
             i.pICMSST = 18;
             i.vICMSST = Currency::fromText("6.75");
             i.vICMSDeson = 1;
             i.motDesICMS = mdiOutros;
         },
         "<ICMS><ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>90.00</vBC>"
         "<pICMS>12.50</pICMS><vICMS>11.25</vICMS><modBCST>5</modBCST><vBCST>100.00</vBCST><pICMSST>18.00</pICMSST>"
         "<vICMSST>6.75</vICMSST><vICMSDeson>1.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS70></ICMS>"},
        {"cst70 4.00 own poverty fund before the substitution", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst70;
             i.modBC = dbiValorOperacao;
             i.vBC = 100;
             i.pICMS = 18;
             i.vICMS = 18;
             // The own fund has to stand between vICMS and modBCST, as the layout is a fixed
             // sequence. The substitution tax is 18.00 - 18.00 = 0.00 and is still written,
             // because its block is present through the base.
             i.vBCFCP = 100;
             i.pFCP = 1;
             i.vFCP = 1;
             i.modBCST = dbisMargemValorAgregado;
             i.vBCST = 100;
             i.pICMSST = 18;
             i.vICMSST = 0;
         },
         "<ICMS><ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>0.0000</pRedBC><vBC>100.00</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><vBCFCP>100.00</vBCFCP><pFCP>1.0000</pFCP><vFCP>1.00</vFCP>"
         "<modBCST>4</modBCST><vBCST>100.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>0.00</vICMSST></ICMS70></ICMS>"},
        {"cst60 before 2.00 holds the substitution amounts", crtRegimeNormal, 1.10,
         [](TICMS &i) {
             i.CST = cst60;
             i.vBCST = 30;
             i.vICMSST = 3;
             // The withheld base is set as well and must not be written: before 2.00 the group
             // takes vBCST and vICMSST, and a vBCSTRet element would break the layout.
             i.vBCSTRet = 30;
         },
         "<ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCST>30.00</vBCST><vICMSST>3.00</vICMSST></ICMS60></ICMS>"},
        {"cst60 4.00 withheld fund and effective values", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst60;
             // The withheld tax, its fund and the effective values are three blocks decided
             // separately. The first is all zero and is absent, while the other two are written:
             // 2% of 40.00 is 0.80 and 18% of 40.00 is 7.20. The effective reduction comes out as
             // 0.0000 without being set.
             i.vBCFCPSTRet = 40;
             i.pFCPSTRet = 2;
             i.vFCPSTRet = Currency::fromText("0.8");
             i.vBCEfet = 40;
             i.pICMSEfet = 18;
             i.vICMSEfet = Currency::fromText("7.2");
         },
         "<ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCFCPSTRet>40.00</vBCFCPSTRet><pFCPSTRet>2.0000</pFCPSTRet>"
         "<vFCPSTRet>0.80</vFCPSTRet><pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>40.00</vBCEfet>"
         "<pICMSEfet>18.0000</pICMSEfet><vICMSEfet>7.20</vICMSEfet></ICMS60></ICMS>"},
        {"cst90 with substitution only", crtRegimeNormal, 4.00,
         [](TICMS &i) {
             i.CST = cst90;
             i.modBCST = dbisMargemValorAgregado;
             // A margin of 100% doubles the base from 100.00 to 200.00. The margin has two
             // decimals here although the rates next to it have four, an exception of this group
             // that ICMS90MarginIsShortInEveryLayout also pins down.
             i.pMVAST = 100;
             i.vBCST = 200;
             i.pICMSST = 18;
             i.vICMSST = 18;
         },
         "<ICMS><ICMS90><orig>0</orig><CST>90</CST><modBCST>4</modBCST><pMVAST>100.00</pMVAST><vBCST>200.00</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>18.00</vICMSST></ICMS90></ICMS>"},
        {"csosn201 4.00 credit after the substitution", crtSimplesNacional, 4.00,
         [](TICMS &i) {
             i.CSOSN = csosn201;
             i.modBCST = dbisMargemValorAgregado;
             i.vBCST = 50;
             i.pICMSST = 18;
             i.vICMSST = 9;
             // The fund of the substitution comes before the credit. Moving the credit directly
             // behind vICMSST would break the sequence of the schema. The fund and the credit are
             // both 2% of 50.00, that is 1.00.
             i.vBCFCPST = 50;
             i.pFCPST = 2;
             i.vFCPST = 1;
             i.pCredSN = 2;
             i.vCredICMSSN = 1;
         },
         "<ICMS><ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><vBCST>50.00</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>9.00</vICMSST><vBCFCPST>50.00</vBCFCPST><pFCPST>2.0000</pFCPST>"
         "<vFCPST>1.00</vFCPST><pCredSN>2.0000</pCredSN><vCredICMSSN>1.00</vCredICMSSN></ICMSSN201></ICMS>"},
        {"csosn203 takes group 202", crtSimplesNacional, 3.10,
         [](TICMS &i) {
             // CSOSN 202 and 203 share the group ICMSSN202. The element name comes from the group
             // and the content from the code, so 203 must still be readable inside it.
             i.CSOSN = csosn203;
             i.modBCST = dbisMargemValorAgregado;
             i.vBCST = 50;
             i.pICMSST = 18;
             i.vICMSST = 9;
         },
         "<ICMS><ICMSSN202><orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><vBCST>50.00</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>9.00</vICMSST></ICMSSN202></ICMS>"},
        {"csosn500 4.00 withheld", crtSimplesNacional, 4.00,
         [](TICMS &i) {
             i.CSOSN = csosn500;
             // The same block rule as for CST 60: pST was not set and is written as 0.0000 because
             // the base and the tax are present.
             i.vBCSTRet = 20;
             i.vICMSSTRet = 2;
         },
         "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>20.00</vBCSTRet><pST>0.0000</pST>"
         "<vICMSSTRet>2.00</vICMSSTRet></ICMSSN500></ICMS>"},
        {"csosn900 credit only when it has a rate", crtSimplesNacional, 4.00,
         [](TICMS &i) {
             i.CSOSN = csosn900;
             // An amount without a rate does not open the credit pair. The 3.00 is dropped, and
             // the group holds just the origin and the code.
             i.vCredICMSSN = 3;
         },
         "<ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900></ICMS>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new document and writer for each case keep fields and alerts of one row out of the
        // next. The order matters: the constructor empties the ICMS, the case fills it, and gerar
        // then writes it.
        TDocumentoItem d(c.crt, c.versao);
        c.preparar(d.icms());
        EXPECT_TRUE(kivotest::MesmoTexto(c.esperado, fragmentoICMS(d.gerar())));
    }
}

TEST(TNFeW, SubstituteICMSFollowsRejection938Option)
{
    struct Caso
    {
        const char *nome;
        TForcarGeracaoTag opcao;
        TpcnTipoAmbiente ambiente;
        bool escrito;
    };
    // The limited options are paired with environments to show that the option is weighed against
    // tpAmb. The first two rows use the environment that could mislead: never in homologation and
    // always in production.
    const Caso casos[] = {
        {"never", fgtNunca, taHomologacao, false},
        {"always", fgtSempre, taProducao, true},
        {"production only, in production", fgtSomenteProducao, taProducao, true},
        {"production only, in homologation", fgtSomenteProducao, taHomologacao, false},
        {"homologation only, in homologation", fgtSomenteHomologacao, taHomologacao, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDocumentoItem d(crtRegimeNormal, 4.00);
        // No withheld value is set, so the group would normally hold just the origin and the code,
        // as the row "cst60 4.00 nothing withheld" shows. Every zero found here therefore comes
        // from the option.
        d.icms().CST = cst60;
        d.nfe.Ide.tpAmb = c.ambiente;
        // The option belongs to the writer and not to the document, and it is read during
        // generation, so it has to be set before gerar.
        d.w.Opcoes.ForcarGerarTagRejeicao938 = c.opcao;
        const std::string f = fragmentoICMS(d.gerar());
        // Comparing the result of the search with the flag covers both directions, so a row with
        // false fails if the element does appear. The next line makes sure the zero substitute
        // comes together with its withheld base.
        EXPECT_EQ(f.find("<vICMSSubstituto>0.00</vICMSSubstituto>") != std::string::npos, c.escrito) << f;
        EXPECT_EQ(f.find("<vBCSTRet>0.00</vBCSTRet>") != std::string::npos, c.escrito) << f;
    }
}

// A code that names no group of the regime's family: the group the other code names, or no ICMS at all and an
// alert naming the item (an empty <ICMSSN> or <ICMS><CST/> is refused by the schema).
TEST(TNFeW, SituationWithoutItsRegimesCodeTakesTheOtherCodesGroupOrIsReported)
{
    struct Caso
    {
        const char *nome;
        TpcnCRT crt;
        TpcnCSTIcms cst;
        TpcnCSOSNIcms csosn;
        const char *icms; // "" = no ICMS element
    };
    const Caso casos[] = {
        {"Simples Nacional without CSOSN, CST given", crtSimplesNacional, cst40, csosnVazio,
         "<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS>"},
        {"Simples Nacional with neither code", crtSimplesNacional, cstVazio, csosnVazio, ""},
        {"normal regime without CST, CSOSN given", crtRegimeNormal, cstVazio, csosn102,
         "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"},
        {"normal regime with neither code", crtRegimeNormal, cstVazio, csosnVazio, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDocumentoItem d(c.crt, 4.00);
        // Both codes are assigned in every case, the empty ones too, so that no default of TICMS
        // can choose the group unnoticed.
        d.icms().CST = c.cst;
        d.icms().CSOSN = c.csosn;
        const std::string xml = d.gerar();
        const std::string alertas = d.w.Gerador.ListaDeAlertas.Text();
        // This tests the first character: an empty text starts with the terminating zero and leads
        // to the branch where no ICMS may appear.
        if (*c.icms)
        {
            EXPECT_EQ(fragmentoICMS(xml), c.icms);
            // Falling back to the other code is a normal outcome and must not be reported. The
            // alert is kept for an item that ends up without any group.
            EXPECT_EQ(alertas.find("nenhum grupo de ICMS"), std::string::npos) << alertas;
        }
        else
        {
            EXPECT_EQ(xml.find("<ICMS>"), std::string::npos) << xml;
            // The alert counts items from one, so Det[0] is named as item 1.
            EXPECT_NE(alertas.find("Item 1: nenhum grupo de ICMS"), std::string::npos) << alertas;
        }
    }
}

// Golden PIS, COFINS, IPI and substitution groups.
TEST(TNFeW, OtherItemTaxGroups)
{
    struct Caso
    {
        const char *nome;
        int modelo;
        void (*preparar)(TImposto &);
        // The element to cut out of imposto; an empty expected text means that it must be absent.
        const char *grupo;
        const char *esperado;
    };
    const Caso casos[] = {
        {"PISAliq", 55,
         [](TImposto &i) {
             // The new TPIS carries CST 01 by default, which is why the code is in the golden text
             // without being assigned. The tax is 1.65% of 10.00, or 0.165, given as 0.17.
             i.PIS = TPIS();
             i.PIS.vBC = 10;
             i.PIS.pPIS = Currency::fromText("1.65");
             i.PIS.vPIS = Currency::fromText("0.17");
         },
         "PIS", "<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS></PISAliq></PIS>"},
        {"PISNT", 65,
         [](TImposto &i) {
             i.PIS = TPIS();
             // The exempt code is enough to have the group written in an NFC-e. The next row
             // leaves the default code with zero amounts, and there the whole element is omitted.
             i.PIS.CST = pis07;
         },
         "PIS", "<PIS><PISNT><CST>07</CST></PISNT></PIS>"},
        {"PIS omitted in NFC-e", 65, [](TImposto &i) { i.PIS = TPIS(); }, "PIS", ""},
        {"PISOutr zero in NFC-e", 65,
         [](TImposto &i) {
             i.PIS = TPIS();
             // The code 99 keeps the group in an NFC-e even though every amount is zero, and the
             // zeros are then written out.
             i.PIS.CST = pis99;
         },
         "PIS", "<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"},
        {"COFINSQtde", 55,
         [](TImposto &i) {
             i.COFINS = TCOFINS();
             i.COFINS.CST = cof03;
             // Taxed by quantity: 10 units at 0.5 each give 5.00. Quantity and value per unit have
             // four decimals, and no percentage appears.
             i.COFINS.qBCProd = 10;
             i.COFINS.vAliqProd = Currency::fromText("0.5");
             i.COFINS.vCOFINS = 5;
         },
         "COFINS",
         "<COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
         "<vCOFINS>5.00</vCOFINS></COFINSQtde></COFINS>"},
        {"IPITrib by rate", 55,
         [](TImposto &i) {
             i.IPI = TIPI();
             i.IPI.CST = ipi50;
             i.IPI.vBC = 100;
             i.IPI.pIPI = 10;
             i.IPI.vIPI = 10;
         },
         "IPI",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
         "</IPITrib></IPI>"},
        {"IPINT", 55,
         [](TImposto &i) {
             i.IPI = TIPI();
             i.IPI.CST = ipi53;
         },
         "IPI", "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"},
        {"no IPI in NFC-e", 65,
         [](TImposto &i) {
             // The code and the amount would be enough to write the group in model 55. The
             // consumer model has to suppress it all the same.
             i.IPI.CST = ipi50;
             i.IPI.vIPI = 1;
         },
         "IPI", ""},
        {"no IPI data", 55, [](TImposto &i) { i.IPI = TIPI(); }, "IPI", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDocumentoItem d(crtRegimeNormal, 4.00);
        d.nfe.Ide.modelo = c.modelo;
        c.preparar(d.imposto());
        const std::string xml = d.gerar();
        // The group is taken from inside imposto and not from the whole document, because the same
        // names occur elsewhere; impostoDevol, for instance, has an IPI element of its own.
        EXPECT_TRUE(kivotest::MesmoTexto(c.esperado, Elemento(Elemento(xml, "imposto"), c.grupo)));
    }
}

// The layout holds one PISST with one pair: both pairs give the rate form and an alert, never two elements.
TEST(TNFeW, PISSTWithBothPairsWritesTheRateFormAndAnAlert)
{
    TDocumentoItem d(crtRegimeNormal, 4.00);
    TPISST &st = d.imposto().PISST;
    // One pair is a base with a percentage, the other a quantity with a value per unit. Each would
    // be sufficient alone. The amount of 0.10 matches the first, 1% of 10.00, and that is the form
    // that must be kept.
    st.vBc = 10;
    st.pPis = 1;
    st.qBCProd = 2;
    st.vAliqProd = 1;
    st.vPIS = Currency::fromText("0.1");
    const std::string xml = d.gerar();
    // The expected text runs on into the COFINS tag, so a second PISST behind the first would make
    // the search fail.
    EXPECT_NE(xml.find("<PISST><vBC>10.00</vBC><pPIS>1.0000</pPIS><vPIS>0.10</vPIS></PISST><COFINS>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<qBCProd>2.0000</qBCProd>"), std::string::npos);
    EXPECT_NE(d.w.Gerador.ListaDeAlertas.Text().find("As TAG <vBC> e <pPIS> não podem ser informadas"),
              std::string::npos);
}

// Layout 3.10 is validated by its own published schema (nfe_v3.10.xsd of the same package).
TEST(TNFeW, CompleteDocumentsOfLayout310ValidateAgainstTheirSchema)
{
    struct Caso
    {
        const char *nome;
        void (*preencher)(TNFe &);
    };
    const Caso casos[] = {{"NF-e", nfeteste::PreencherNFe}, {"NFC-e", nfeteste::PreencherNFCe}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        c.preencher(nfe);
        // The version is set after the filling and before the adjustments below, which take out
        // what the 3.10 layout has no place for. The fillers are shared with the 4.00 tests, so a
        // newer field added to them may need to be removed here as well.
        nfe.infNFe.Versao = 3.10;
        for (auto &d : nfe.Det)
            d.Prod.rastro.Clear();
        // Instant payment becomes "other" and every remaining payment keeps its type, so the
        // number of payments and their amounts do not change.
        for (auto &p : nfe.pag)
            p.tPag = p.tPag == fpPagamentoInstantaneo ? fpOutro : p.tPag;
        nfe.pag.vTroco = 0;
        assinaturaFicticia(nfe);
        TNFeW w(nfe);
        w.GerarXml();
        EXPECT_EQ(nfeteste::ValidarSchema(w.Gerador.ArquivoFormatoXML, "nfe_v3.10.xsd"), "")
            << w.Gerador.ArquivoFormatoXML;
    }
}

// What changes with the layout version in the frame and the identification.
TEST(TNFeW, VersionDependentElements)
{
    struct Caso
    {
        const char *nome;
        // Zero means a document without a version, which the writer treats as 2.00: the first row
        // expects versao="2.00".
        double versao;
        int modelo;
        std::vector<std::string> presentes, ausentes;
    };
    // In 4.00 the payment indicator moves from ide into detPag. A bare search for its absence
    // would hit the valid one, so that row forbids the exact start of ide followed by the
    // indicator. In the same way 3.10 puts tPag directly under pag, without detPag, and does so
    // for the NFC-e.
    const Caso casos[] = {
        {"2.00 NF-e",
         0,
         55,
         {"versao=\"2.00\"", "<dEmi>2024-03-15</dEmi>", "<indPag>"},
         {"<dhEmi>", "<idDest>", "<indFinal>", "<pag>", "<indIEDest>"}},
        {"3.10 NF-e",
         3.10,
         55,
         {"<dhEmi>2024-03-15T10:30:00", "<indPag>", "<indIEDest>9</indIEDest>"},
         {"<pag>", "<detPag>", "<infRespTec>", "SEM GTIN"}},
        {"3.10 NFC-e", 3.10, 65, {"<pag><tPag>03</tPag>"}, {"<detPag>", "<dhSaiEnt>"}},
        {"4.00 NF-e",
         4.00,
         55,
         {"<detPag><indPag>1</indPag><tPag>15</tPag>", "<infRespTec>", "<cEAN>SEM GTIN</cEAN>"},
         {"<ide><cUF>35</cUF><cNF>40213785</cNF><natOp>VENDA DE MERCADORIA</natOp><indPag>"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        if (c.modelo == 65)
            nfeteste::PreencherNFCe(nfe);
        else
            nfeteste::PreencherNFe(nfe);
        // Set after the filling, so that the version of the case replaces any version the filler
        // chose.
        nfe.infNFe.Versao = c.versao;
        TNFeW w(nfe);
        w.GerarXml();
        const std::string &xml = w.Gerador.ArquivoFormatoXML;
        for (const auto &p : c.presentes)
            EXPECT_NE(xml.find(p), std::string::npos) << p;
        for (const auto &a : c.ausentes)
            EXPECT_EQ(xml.find(a), std::string::npos) << a;
    }
}

TEST(TNFeW, HomologationReplacesRecipientNameAndFirstNFCeItem)
{
    TNFe nfce;
    nfeteste::PreencherNFCe(nfce);
    nfce.Dest.xNome = "CONSUMIDOR";
    TNFeW w(nfce);
    w.GerarXml();
    // This is a reference to the text held by the writer, not a copy, so it must not be relied on
    // to keep the first document once GerarXml runs again below.
    const std::string &xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"), std::string::npos);
    EXPECT_NE(xml.find("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"),
              std::string::npos);
    // The second item keeps its description: the mandatory homologation text goes into the first
    // item alone.
    EXPECT_NE(xml.find("<xProd>PAO FRANCES</xProd>"), std::string::npos);

    // The same writer runs again over the changed model. The original name and description come
    // back, which shows that the homologation texts went into the output without overwriting the
    // model.
    nfce.Ide.tpAmb = taProducao;
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<xNome>CONSUMIDOR</xNome>"), std::string::npos);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<xProd>REFRIGERANTE 2L</xProd>"), std::string::npos);
}

// Texts and attribute values are escaped; the QR code stays CDATA even when it holds the closing marker.
TEST(TNFeW, EscapesTextsAttributesAndQrCode)
{
    TNFe nfe;
    nfeteste::PreencherNFCe(nfe);
    // In homologation the recipient's name would be replaced by the fixed text and its escaping
    // could not be seen.
    nfe.Ide.tpAmb = taProducao;
    nfe.Dest.xNome = "A <B> & \"C\"";
    // The quote and the bracket would end the attribute and the tag if they were copied as they
    // are. Escaped, they stay part of the value.
    nfe.InfAdic.obsFisco.New().xCampo = "x\"><evil a=\"";
    nfe.InfAdic.obsFisco[0].xTexto = "t";
    nfe.infNFeSupl.qrCode = std::string(100, 'q') + "]]><injetado/>";
    nfe.infNFeSupl.urlChave = "https://consulta.test/?a=1&b=2";
    assinaturaFicticia(nfe);
    TNFeW w(nfe);
    w.GerarXml();
    const std::string &xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<xNome>A &lt;B&gt; &amp; &quot;C&quot;</xNome>"), std::string::npos);
    EXPECT_NE(xml.find("<obsFisco xCampo=\"x&quot;&gt;&lt;evil a=&quot;\">"), std::string::npos);
    // A CDATA section cannot contain its own end marker, so the marker is split: the two brackets
    // remain in the first section, which is then closed, and a second section opens with the
    // greater-than sign. A reader joins both sections into the original text.
    EXPECT_NE(xml.find("]]]]><![CDATA[><injetado/>]]></qrCode>"), std::string::npos);
    EXPECT_NE(xml.find("<urlChave>https://consulta.test/?a=1&amp;b=2</urlChave>"), std::string::npos);
    // Well-formed, and the QR text reads back whole.
    // The document parses; the validator sees the QR text whole as one value (and only its pattern fails).
    const std::string validacao = nfeteste::ValidarSchema(xml);
    // Full validity is not expected, since this QR text does not fit the pattern of the schema.
    // The absence of a parser error shows the document is well formed, and the message quoting the
    // whole value shows that injetado was not read as an element.
    EXPECT_EQ(validacao.find("parser error"), std::string::npos) << validacao;
    EXPECT_NE(validacao.find(std::string(100, 'q') + "]]><injetado/>' is not accepted"), std::string::npos);
    TNFe lido;
    lido.SetXMLString(xml);
    // The round trip compares with the model and not with the written form, so splitting and
    // escaping must both be undone by reading.
    EXPECT_EQ(lido.infNFeSupl.qrCode, nfe.infNFeSupl.qrCode);
    EXPECT_EQ(lido.Dest.xNome, "A <B> & \"C\"");
}

// A mandatory invoice without its number: the layout gives nFat a minimum length of 1, so the writer leaves the
// element out and reports it instead of writing <nFat/>; the document stays valid.
TEST(TNFeW, EmptyInvoiceNumberIsLeftOutWithAnAlert)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    assinaturaFicticia(nfe);
    // An empty TFat drops the number the filler may have set. The net value alone is enough to
    // have the invoice written.
    nfe.Cobr.Fat = TFat();
    nfe.Cobr.Fat.vLiq = Currency::fromText("305.00");
    TNFeW w(nfe);
    // The rest depends on this option being on by default, so a changed default stops the test
    // here instead of failing further down with a misleading message.
    ASSERT_TRUE(w.Opcoes.CamposFatObrigatorios);
    w.GerarXml();
    const std::string &xml = w.Gerador.ArquivoFormatoXML;
    // With the option on, the two unset amounts are written as zeros. Only the number is missing,
    // since a text has no neutral value that meets the minimum length.
    EXPECT_NE(xml.find("<fat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>305.00</vLiq></fat>"), std::string::npos)
        << xml;
    // The tag is searched without its closing bracket, so this covers the empty form as well as an
    // element with content.
    EXPECT_EQ(xml.find("<nFat"), std::string::npos);
    EXPECT_NE(w.Gerador.ListaDeAlertas.Text().find("ID:Y03/nFat(Número da fatura) - Nenhum valor informado"),
              std::string::npos)
        << w.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(nfeteste::ValidarSchema(xml), "");
}

// pMVAST of ICMS90 keeps two decimals and five characters in every layout: 1000.00 is reported.
TEST(TNFeW, ICMS90MarginIsShortInEveryLayout)
{
    TDocumentoItem d(crtRegimeNormal, 4.00);
    d.icms().CST = cst90;
    // The substitution base makes the writer include the block the margin belongs to.
    d.icms().vBCST = 10;
    d.icms().pMVAST = 1000;
    const std::string f = fragmentoICMS(d.gerar());
    // A value that is too long is still written whole and not cut. The alert tells the caller
    // about it, and generation does not stop.
    EXPECT_NE(f.find("<pMVAST>1000.00</pMVAST>"), std::string::npos) << f;
    const std::string alertas = d.w.Gerador.ListaDeAlertas.Text();
    // The searched text ends after the first digits of the value, so how the message formats the
    // rest is left open.
    EXPECT_NE(alertas.find("ID:N19/pMVAST(Percentual da margem de valor Adicionado do ICMS ST) - Tamanho maior que o "
                           "máximo permitido [1000"),
              std::string::npos)
        << alertas;
}

// The service tax against the goods taxes, the import tax of an import operation, the interstate sharing, the
// returned goods and the approximate total.
TEST(TNFeW, ServiceImportSharingAndReturnedGoods)
{
    struct Caso
    {
        const char *nome;
        double versao;
        void (*preparar)(TDetCollectionItem &);
        // The first two lists are searched within the item element, the last one in the alerts of
        // the whole document.
        std::vector<std::string> presentes, ausentes, alertas;
    };
    // Shared by three rows to show how the version alone changes a service item. The goods taxes
    // are filled in as well, because a missing ICMS or IPI proves something only if there was data
    // for it. The tax is 5% of 100.00, that is 5.00.
    const auto servico = [](TDetCollectionItem &d) {
        d.Imposto.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
        d.Imposto.ISSQN.vBC = 100;
        d.Imposto.ISSQN.vAliq = 5;
        d.Imposto.ISSQN.vISSQN = 5;
        d.Imposto.ISSQN.cMunFG = 3550308;
        d.Imposto.ISSQN.cListServ = "01.07";
        d.Imposto.IPI.CST = ipi50;
        d.Imposto.IPI.vIPI = 1;
        d.Imposto.II.vII = 1;
        d.Imposto.ICMS.CST = cst00;
    };
    const Caso casos[] = {
        {"service item 2.00: no ICMS, IPI nor II",
         2.00,
         servico,
         {"<ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>",
          "<cSitTrib>N</cSitTrib></ISSQN>"},
         {"<ICMS>", "<IPI>", "<II>", "<indISS>"},
         {}},
        {"service item 3.00: the first five rows only",
         3.00,
         servico,
         {"<IPI>", "<cListServ>01.07</cListServ></ISSQN>"},
         {"<ICMS>", "<cSitTrib>", "<indISS>"},
         {}},
        {"service item 4.00 keeps IPI",
         4.00,
         servico,
         {"<IPI>", "<cListServ>01.07</cListServ><indISS>1</indISS><indIncentivo>1</indIncentivo></ISSQN>"},
         {"<ICMS>", "<II>", "<cSitTrib>"},
         {}},
        {"list item alone: goods in 3.00",
         3.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             // The list code is the only service data here. Layout 3.00 does not take that as a
             // service and writes the ICMS, while the same data in the next row turns the item
             // into a service in 3.10.
             d.Imposto.ISSQN.cListServ = "0107";
         },
         {"<ICMS40>"},
         {},
         {}},
        {"list item alone: service in 3.10",
         3.10,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             // Once the item counts as a service, the municipality that was never set is written
             // as seven zeros and reported. The code 0107 has four characters, one fewer than the
             // form 01.07, and is reported as too short; both are written nevertheless.
             d.Imposto.ISSQN.cListServ = "0107";
         },
         {"<ISSQN>", "<cMunFG>0000000</cMunFG>", "<cListServ>0107</cListServ>"},
         {"<ICMS>"},
         {"ID:U05/cMunFG(Código do Município FG) - Conteúdo inválido",
          "ID:U06/cListServ(Lista Prestação de Serviços) - Tamanho menor que o mínimo permitido [0107]"}},
        {"import operation writes zero import tax",
         4.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             // A CFOP beginning with 3 marks an entry from abroad, for which the group is written
             // even without data, as four zeros. The next row has 5102, a sale within the state,
             // and the group is left out.
             d.Prod.CFOP = "3102";
         },
         {"<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
         {},
         {}},
        {"no import data, no import tax",
         4.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             d.Prod.CFOP = "5102";
         },
         {},
         {"<II>"},
         {}},
        {"sharing of 3.10 has no fund base",
         3.10,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             d.Imposto.ICMSUFDest = TICMSUFDest();
             d.Imposto.ICMSUFDest.vBCUFDest = 100;
             // The fund base is set so that its absence in 3.10 means something. The share of 100%
             // opens the group; the next row gives a base without a share, and nothing is written.
             d.Imposto.ICMSUFDest.vBCFCPUFDest = 100;
             d.Imposto.ICMSUFDest.pICMSInter = 12;
             d.Imposto.ICMSUFDest.pICMSInterPart = 100;
         },
         {"<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>0.0000</pFCPUFDest>"},
         {"<vBCFCPUFDest>"},
         {}},
        {"no sharing without its share",
         4.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             d.Imposto.ICMSUFDest = TICMSUFDest();
             d.Imposto.ICMSUFDest.vBCUFDest = 100;
         },
         {},
         {"<ICMSUFDest>"},
         {}},
        {"returned goods after the taxes",
         4.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             // The returned percentage and its tax are kept in the item, beside Imposto, and are
             // written after the closing imposto tag. The IPI in this group is therefore not the
             // one of the item's taxes.
             d.pDevol = 100;
             d.vIPIDevol = Currency::fromText("2.5");
         },
         {"</imposto><impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>2.50</vIPIDevol></IPI></impostoDevol>"},
         {},
         {}},
        {"zero approximate total left out",
         4.00,
         [](TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = cst41;
             // A zero total must leave no element, so imposto is expected to begin directly with
             // ICMS.
             d.Imposto.vTotTrib = 0;
             d.pDevol = 0;
         },
         {"<imposto><ICMS>"},
         {"<vTotTrib>", "<impostoDevol>"},
         {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDocumentoItem d(crtRegimeNormal, c.versao);
        TDetCollectionItem &item = d.nfe.Det[0];
        // All taxes are emptied here, not just the ICMS as in the constructor, since PIS, IPI or
        // other groups from the filler could satisfy or break a search. pDevol is outside Imposto
        // and has to be reset separately.
        item.Imposto = TImposto();
        item.pDevol = 0;
        c.preparar(item);
        const std::string xml = d.gerar();
        const std::string alertas = d.w.Gerador.ListaDeAlertas.Text();
        // The space after det belongs to the search: it requires the attribute that follows and
        // keeps detPag from matching. The cut stops before the closing tag, so totals and payments
        // are not searched.
        const size_t ini = xml.find("<det ");
        const std::string det = xml.substr(ini, xml.find("</det>", ini) - ini);
        for (const auto &p : c.presentes)
            EXPECT_NE(det.find(p), std::string::npos) << p << "\n" << det;
        for (const auto &a : c.ausentes)
            EXPECT_EQ(det.find(a), std::string::npos) << a << "\n" << det;
        for (const auto &a : c.alertas)
            EXPECT_NE(alertas.find(a), std::string::npos) << a << "\n" << alertas;
    }
}

// An empty enquadramento code is set to 999 in the model itself.
TEST(TNFeW, IPIWithoutEnquadramentoKeeps999InTheModel)
{
    TDocumentoItem d(crtRegimeNormal, 4.00);
    TIPI &ipi = d.imposto().IPI;
    // Assigning through the reference replaces the content of the object in the document, so ipi
    // still names what the writer reads. A separate TIPI variable would not show the change
    // checked at the end.
    ipi = TIPI();
    // The amount alone gets the group written. The code is left at its default, 00, which belongs
    // to the taxed form, IPITrib.
    ipi.vIPI = 1;
    const std::string xml = d.gerar();
    EXPECT_NE(Elemento(xml, "IPI").find("<cEnq>999</cEnq><IPITrib><CST>00</CST>"), std::string::npos) << xml;
    // Read after generation, because GerarXml is what puts the code into the model. Code that uses
    // the document afterwards sees 999 and not an empty text, in agreement with the XML.
    EXPECT_EQ(ipi.cEnq, "999");
}
