// Tests of the NF-e writer's own rules over the layout: the access key it builds, which groups it writes under
// which conditions, the values it puts in place of the stored ones, and the alerts of lists over their limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NFeTesteSupport.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// One generation of a document of the fixtures, changed by the case.
struct TGeracao
{
    // The writer is bound to nfe when it is built, so nfe has to be declared first: members are
    // initialised in the order of their declaration. Changes a case makes to nfe later are seen by
    // the next gerar().
    TNFe nfe;
    TNFeW w{nfe};
    std::string xml;
    std::string alertas;

    // Model 65 takes the NFC-e fixture and any other value the NF-e one. The version is set after
    // filling, so it replaces whatever the fixture stored.
    explicit TGeracao(int modelo = 55, double versao = 4.00)
    {
        if (modelo == 65)
            nfeteste::PreencherNFCe(nfe);
        else
            nfeteste::PreencherNFe(nfe);
        nfe.infNFe.Versao = versao;
    }
    // May be called again after changing nfe; xml and alertas then hold the latest run. The writer
    // also stores values in the model, such as the ID, cNF and cDV, so a second run starts from
    // what the first left there.
    const std::string &gerar()
    {
        w.GerarXml();
        xml = w.Gerador.ArquivoFormatoXML;
        // The alerts are joined into one text, which lets alerta() and contar() search them by
        // fragment.
        alertas = w.Gerador.ListaDeAlertas.Text();
        return xml;
    }
    bool tem(const std::string &trecho) const { return xml.find(trecho) != std::string::npos; }
    bool alerta(const std::string &trecho) const { return alertas.find(trecho) != std::string::npos; }
};

// Counts occurrences that do not overlap, because each search resumes after the whole match.
// trecho must not be empty, since its length is the step that moves the search forward.
size_t contar(const std::string &texto, const std::string &trecho)
{
    size_t n = 0;
    for (size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + trecho.size()))
        ++n;
    return n;
}

using nfeteste::Elemento;

// The offsets of the table by state while it lives (the process-wide setting is put back after).
struct TFusoPorEstado
{
    // The initialiser runs before the constructor body, so the mode in force is saved before tzPCN
    // replaces it.
    TTimeZoneModoDeteccao anterior = TimeZoneConf().ModoDeteccao();
    TFusoPorEstado() { TimeZoneConf().setModoDeteccao(tzPCN); }
    ~TFusoPorEstado() { TimeZoneConf().setModoDeteccao(anterior); }
    // A copy would put the setting back a second time when it is destroyed, so copying is ruled
    // out.
    TFusoPorEstado(const TFusoPorEstado &) = delete;
    TFusoPorEstado &operator=(const TFusoPorEstado &) = delete;
};

// Builds the complete alert text of a list over its limit: "G50/autXML()" with 10 gives
// "ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10."
std::string limite(const std::string &idTagDescricao, int maximo)
{
    return "ID:" + idTagDescricao + " - Número de ocorrências maior que o máximo permitido - Máximo " +
           std::to_string(maximo) + ".";
}
} // namespace

// ----- list limits -------------------------------------------------------------------------------------------------

// Every list is written whole; one item over the layout's limit adds one alert, an item less none.
TEST(TNFeWRegras, ListsOverTheirLimitAreWrittenWholeWithOneAlert)
{
    struct Caso
    {
        const char *nome;
        int modelo;
        double versao;
        int maximo;
        // The number is the total wanted, not how many to add: the loops run until the count
        // reaches it, because the fixture may already hold some items.
        std::function<void(TNFe &, int)> encher; // leaves the list with n items
        std::string grupo;                       // the start of one written item
        std::string alerta;                      // ID/tag(description)
    };
    const Caso casos[] = {
        {"references", 55, 4.00, 500,
         [](TNFe &n, int q) {
             // The new references repeat the key of the first one, so the fixture has to supply at
             // least one reference.
             while (int(n.Ide.NFref.Count()) < q)
                 n.Ide.NFref.New().refNFe = n.Ide.NFref[0].refNFe;
         },
         "<NFref>", "B12a/NFref(Quantidade de Documento Fiscal)"},
        {"authorised parties", 55, 4.00, 10,
         [](TNFe &n, int q) {
             while (int(n.autXML.Count()) < q)
                 n.autXML.New().CNPJCPF = "04252011000110";
         },
         "<autXML>", "G50/autXML()"},
        {"items", 55, 4.00, 990,
         [](TNFe &n, int q) {
             // Copies of the first item keep its number too, which is why the case counts the
             // start "<det nItem=" without a value.
             while (int(n.Det.Count()) < q)
                 n.Det.Add(std::make_unique<TDetCollectionItem>(n.Det[0]));
         },
         "<det nItem=", "H02/nItem(Numero do item)"},
        {"NVE", 55, 4.00, 8,
         [](TNFe &n, int q) {
             while (int(n.Det[0].Prod.NVE.Count()) < q)
                 n.Det[0].Prod.NVE.New().NVE = "AA0001";
         },
         "<NVE>", "I05a/NVE(Numero do item)"},
        {"import declarations", 55, 4.00, 100,
         [](TNFe &n, int q) {
             // The declarations are on the second item of the fixture, and the first of them is
             // the template for the copies.
             auto &di = n.Det[1].Prod.DI;
             while (int(di.Count()) < q)
                 di.Add(std::make_unique<TDICollectionItem>(di[0]));
         },
         "<DI>", "I18/DI(Numero do item)"},
        {"additions", 55, 4.00, 100,
         [](TNFe &n, int q) {
             // Additions are nested one level deeper, inside the first import declaration of the
             // second item.
             auto &adi = n.Det[1].Prod.DI[0].adi;
             while (int(adi.Count()) < q)
                 adi.Add(std::make_unique<TAdiCollectionItem>(adi[0]));
         },
         "<adi>", "I25/adi(Numero do item)"},
        {"export details", 55, 4.00, 500,
         [](TNFe &n, int q) {
             while (int(n.Det[0].Prod.detExport.Count()) < q)
                 n.Det[0].Prod.detExport.New().nDraw = "20240001234";
         },
         "<detExport>", "I50/detExport(Numero do item)"},
        {"batches", 55, 4.00, 500,
         [](TNFe &n, int q) {
             auto &r = n.Det[1].Prod.rastro;
             while (int(r.Count()) < q)
                 r.Add(std::make_unique<TRastroCollectionItem>(r[0]));
         },
         "<rastro>", "I80/rastro(Numero do item)"},
        {"medicines of 4.00", 55, 4.00, 1,
         [](TNFe &n, int q) {
             // The limit of this list depends on the layout: 1 in 4.00 and 500 in 3.10, so the
             // same list appears in two cases with the fields suited to each layout.
             while (int(n.Det[0].Prod.med.Count()) < q)
                 n.Det[0].Prod.med.New().cProdANVISA = "ISENTO";
         },
         "<med>", "K01/med(Numero do item)"},
        {"medicines of 3.10", 55, 3.10, 500,
         [](TNFe &n, int q) {
             while (int(n.Det[0].Prod.med.Count()) < q)
                 n.Det[0].Prod.med.New().nLote = "L1";
         },
         "<med>", "K01/med(Numero do item)"},
        {"weapons", 55, 4.00, 500,
         [](TNFe &n, int q) {
             while (int(n.Det[0].Prod.arma.Count()) < q)
                 n.Det[0].Prod.arma.New().nSerie = "S1";
         },
         "<arma>", "L01/arma(Numero do item)"},
        {"trailers", 55, 4.00, 5,
         [](TNFe &n, int q) {
             while (int(n.Transp.Reboque.Count()) < q)
                 n.Transp.Reboque.New().placa = "ABC1234";
         },
         "<reboque>", "X22/reboque(Reboque)"},
        {"duplicates", 55, 4.00, 120,
         [](TNFe &n, int q) {
             while (int(n.Cobr.Dup.Count()) < q)
                 n.Cobr.Dup.Add(std::make_unique<TDupCollectionItem>(n.Cobr.Dup[0]));
         },
         "<dup>", "Y07/dup(Numero do item)"},
        {"payments", 55, 4.00, 100,
         [](TNFe &n, int q) {
             while (int(n.pag.Count()) < q)
                 n.pag.New().vPag = 1;
         },
         "<detPag>", "YA01/pag()"},
        {"taxpayer observations", 55, 4.00, 10,
         [](TNFe &n, int q) {
             while (int(n.InfAdic.obsCont.Count()) < q)
                 n.InfAdic.obsCont.New().xCampo = "Campo";
         },
         "<obsCont ", "Z04/obsCont(Observações de interesse do contribuite)"},
        {"tax office observations", 55, 4.00, 10,
         [](TNFe &n, int q) {
             while (int(n.InfAdic.obsFisco.Count()) < q)
                 n.InfAdic.obsFisco.New().xCampo = "Campo";
         },
         "<obsFisco ", "Z07/obsFisco(Observações de interesse do fisco)"},
        {"daily supplies", 55, 4.00, 31,
         [](TNFe &n, int q) {
             // The fixture by itself writes no sugar cane group, so the case fills the harvest
             // along with the list.
             n.cana.safra = "2024";
             while (int(n.cana.fordia.Count()) < q)
                 n.cana.fordia.New().dia = int(n.cana.fordia.Count());
         },
         "<forDia ", "ZC04/forDia(Grupo de Fornecimento diário de cana)"},
        {"deductions", 55, 4.00, 10,
         [](TNFe &n, int q) {
             n.cana.safra = "2024";
             while (int(n.cana.deduc.Count()) < q)
                 n.cana.deduc.New().xDed = "TAXA";
         },
         "<deduc>", "ZC10/deduc(Grupo de Deduções – Taxas e Contribuições)"},
    };
    for (const Caso &c : casos)
        for (int q : {c.maximo, c.maximo + 1})
        {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(q));
            // Each quantity starts from a new document, so lists enlarged by one case do not reach
            // the next.
            TGeracao g(c.modelo, c.versao);
            c.encher(g.nfe, q);
            g.gerar();
            // The items over the limit must still be written: with a limit of 10, 11 authorised
            // parties give 11 groups.
            EXPECT_EQ(contar(g.xml, c.grupo), size_t(q));
            // Exactly one alert is expected however the list is written, so the alert is counted,
            // not just looked for. For a limit of 10, a list of 10 gives 0 alerts and one of 11
            // gives 1.
            EXPECT_EQ(contar(g.alertas, limite(c.alerta, c.maximo)), q > c.maximo ? 1u : 0u) << g.alertas;
        }
}

// ----- frame and identification ------------------------------------------------------------------------------------

TEST(TNFeWRegras, TheKeyIsRebuiltEachTimeAndTheModelTakesItsCodeAndDigit)
{
    TGeracao g;
    // The stored ID is deliberately out of date: its numeric code is 99999999 and its digit 0. The
    // checks below show that the writer replaces it and does not reuse its code.
    g.nfe.infNFe.ID = "NFe35240311222333000181550010000012341999999990";
    g.gerar();
    const std::string primeira = g.w.ChaveNFe;
    ASSERT_EQ(primeira.size(), 44u);
    EXPECT_EQ(g.nfe.infNFe.ID, "NFe" + primeira);
    // The code starts at position 35, after state (2), year and month (4), CNPJ (14), model (2),
    // series (3), number (9) and emission type (1). The check digit follows it at position 43.
    EXPECT_EQ(primeira.substr(35, 8), "40213785");
    EXPECT_EQ(g.nfe.Ide.cNF, 40213785);
    EXPECT_EQ(g.nfe.Ide.cDV, primeira[43] - '0');
    EXPECT_TRUE(g.tem("<cDV>" + primeira.substr(43, 1) + "</cDV>"));

    // Changing the code alone may alter only the last nine characters of the key, so the first 35
    // are compared with those of the first run.
    g.nfe.Ide.cNF = 12345670;
    g.gerar();
    const std::string segunda = g.w.ChaveNFe;
    EXPECT_EQ(segunda.substr(35, 8), "12345670");
    EXPECT_EQ(segunda.substr(0, 35), primeira.substr(0, 35));
    EXPECT_EQ(g.nfe.infNFe.ID, "NFe" + segunda);
    EXPECT_EQ(g.nfe.Ide.cNF, 12345670);
    EXPECT_EQ(g.nfe.Ide.cDV, segunda[43] - '0');
    EXPECT_TRUE(g.tem("<cNF>12345670</cNF>"));
    // The file name is built from the key of the latest run, without the "NFe" prefix that the ID
    // carries.
    EXPECT_EQ(g.w.ObterNomeArquivo(), segunda + "-nfe.xml");
}

TEST(TNFeWRegras, AnIssueByTheTaxOfficePutsTheOfficesCnpjIntoTheKey)
{
    TGeracao g;
    g.gerar();
    // The CNPJ occupies positions 6 to 19 of the key, after the state and the year and month.
    EXPECT_EQ(g.w.ChaveNFe.substr(6, 14), "11222333000181");
    EXPECT_FALSE(g.tem("<avulsa>"));

    // Once the tax office's group is filled, its CNPJ takes the place of the issuer's in the key,
    // although the issuer itself is still written in its own group.
    g.nfe.Avulsa.CNPJ = "04252011000110";
    g.nfe.Avulsa.xOrgao = "SEFAZ";
    g.nfe.Avulsa.matr = "123";
    g.nfe.Avulsa.xAgente = "AGENTE";
    g.nfe.Avulsa.UF = "SP";
    g.nfe.Avulsa.repEmi = "REPARTICAO";
    g.gerar();
    EXPECT_EQ(g.w.ChaveNFe.substr(6, 14), "04252011000110");
    EXPECT_TRUE(g.tem("</emit><avulsa><CNPJ>04252011000110</CNPJ><xOrgao>SEFAZ</xOrgao>"));
    // Its optional dates and amount are left out when unset.
    EXPECT_FALSE(g.tem("<vDAR>"));
    EXPECT_FALSE(g.tem("<dPag>"));
}

// The layouts before 3.00 carry the references right after the municipality; the regime came with 2.00.
TEST(TNFeWRegras, OldLayoutsPlaceTheReferencesAfterTheMunicipalityAndLackTheRegime)
{
    // Version 0 is treated as 2.00, so this document has the old place for the references but
    // already carries the regime.
    TGeracao g(55, 0);
    g.nfe.Ide.hSaiEnt = EncodeTime(11, 0, 0, 0);
    g.gerar();
    EXPECT_TRUE(g.tem("<cMunFG>3550308</cMunFG><NFref><refNFe>"));
    // In this layout the departure date and time are two separate elements, hence the time on its
    // own set above.
    EXPECT_TRUE(g.tem("<dSaiEnt>2024-03-15</dSaiEnt><hSaiEnt>11:00:00</hSaiEnt>"));
    EXPECT_TRUE(g.tem("<CRT>3</CRT>"));
    EXPECT_FALSE(g.tem("<indPres>"));

    // 1.10 is older than the regime, so the issuer's group has to end right after its
    // registration.
    TGeracao antiga(55, 1.10);
    antiga.gerar();
    EXPECT_TRUE(antiga.tem("versao=\"1.10\""));
    EXPECT_FALSE(antiga.tem("<CRT>"));
    EXPECT_TRUE(antiga.tem("</IE></emit>"));

    TGeracao atual;
    atual.gerar();
    EXPECT_TRUE(atual.tem("<tpEmis>1</tpEmis><cDV>"));
    // In the current layout the references move to the end of the identification, after the
    // version of the issuing program.
    EXPECT_TRUE(atual.tem("</verProc><NFref>"));
    EXPECT_TRUE(atual.tem("<CRT>3</CRT></emit>"));
}

TEST(TNFeWRegras, TheSignatureIsWrittenByTheOption)
{
    struct Caso
    {
        TpcnTagAssinatura opcao;
        bool valores;
        bool escrita;
    };
    // taSomenteSeAssinada follows the presence of the signature values and
    // taSomenteParaNaoAssinada is its opposite, while taSempre and taNunca are tried with the
    // values that would argue against them.
    const Caso casos[] = {
        {taSomenteSeAssinada, false, false},
        {taSomenteSeAssinada, true, true},
        {taSempre, false, true},
        {taNunca, true, false},
        {taSomenteParaNaoAssinada, false, true},
        {taSomenteParaNaoAssinada, true, false},
    };
    for (const Caso &c : casos)
    {
        // The trace number joins both inputs: the option times ten, plus 1 when signature values
        // are present.
        SCOPED_TRACE(int(c.opcao) * 10 + int(c.valores));
        TGeracao g;
        if (c.valores)
        {
            g.nfe.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
            g.nfe.signature.SignatureValue = "AAAA";
            g.nfe.signature.X509Certificate = "AAAA";
        }
        g.w.Opcoes.GerarTagAssinatura = c.opcao;
        g.gerar();
        EXPECT_EQ(g.tem("<Signature"), c.escrita);
        if (c.escrita)
        {
            // The writer itself fills the URI with the key of this run, so the reference agrees
            // with the ID even though the case leaves it empty.
            EXPECT_EQ(g.nfe.signature.URI, "#NFe" + g.w.ChaveNFe);
            EXPECT_TRUE(g.tem("URI=\"#NFe" + g.w.ChaveNFe + "\""));
            // The signature has to stand after the signed group, not inside it.
            EXPECT_LT(g.xml.find("</infNFe>"), g.xml.find("<Signature"));
        }
    }
}

TEST(TNFeWRegras, AProcessedDocumentIsWrappedWithItsProtocol)
{
    TGeracao g;
    g.gerar();
    // rfind with position 0 matches at the very start, so this also proves that no wrapper comes
    // before the document while there is no protocol.
    EXPECT_EQ(g.xml.rfind("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">", 0), 0u);

    // The receipt time takes the issuer state's offset from the table by state.
    const TFusoPorEstado fuso;
    // A reference, so the fields set here reach the document that the writer holds.
    TProcNFe &p = g.nfe.procNFe;
    p.tpAmb = taHomologacao;
    p.verAplic = "SP_NFE_PL009";
    p.chNFe = "35240311222333000181550010000012341402137850";
    p.dhRecbto = EncodeDateTime(2024, 3, 15, 10, 31, 5);
    p.nProt = "135240000000001";
    p.digVal = "abc=";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso da NF-e";
    g.gerar();
    EXPECT_EQ(g.xml.rfind("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=", 0), 0u);
    // The protocol is checked as one string because the order of its elements matters. The local
    // time 10:31:05 keeps its hour and gains the offset -03:00.
    const std::string protocolo =
        "</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic>"
        "<chNFe>35240311222333000181550010000012341402137850</chNFe><dhRecbto>2024-03-15T10:31:05-03:00</dhRecbto>"
        "<nProt>135240000000001</nProt><digVal>abc=</digVal><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    EXPECT_TRUE(g.tem(protocolo)) << g.xml.substr(g.xml.find("</NFe>"));
    EXPECT_FALSE(g.tem("<cMsg>"));

    // The message pair is optional: it is absent while cMsg is 0 and follows the reason once it is
    // filled.
    p.cMsg = 200;
    p.xMsg = "Mensagem";
    g.gerar();
    EXPECT_TRUE(g.tem("<xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>200</cMsg><xMsg>Mensagem</xMsg></infProt>"));
}

TEST(TNFeWRegras, TheSupplementDependsOnTheQrTextAndTheConsultationAddressOn400)
{
    TGeracao nfe;
    nfe.gerar();
    EXPECT_FALSE(nfe.tem("<infNFeSupl>"));

    // The QR text is written in both layouts, while the consultation address, though stored in
    // both, is expected from 4.00 on.
    for (double versao : {3.10, 4.00})
    {
        SCOPED_TRACE(versao);
        TGeracao g(65, versao);
        // This text has 20 characters and the CDATA markers add 12, so the 32 written characters
        // trigger the minimum length alert checked below.
        g.nfe.infNFeSupl.qrCode = "https://qr.test/?p=1";
        g.nfe.infNFeSupl.urlChave = "https://consulta.test/nfce";
        g.gerar();
        EXPECT_TRUE(g.tem("</infNFe><infNFeSupl><qrCode><![CDATA[https://qr.test/?p=1]]></qrCode>"));
        EXPECT_EQ(g.tem("<urlChave>https://consulta.test/nfce</urlChave>"), versao >= 4.00);
        // The QR text with its markers is shorter than the layout's 100 characters.
        EXPECT_TRUE(g.alerta("ID:ZX02/qrCode(Texto com o QR-Code impresso no DANFE NFC-e.) - Tamanho menor que o "
                             "mínimo permitido"))
            << g.alertas;
    }
}

// ----- parties -----------------------------------------------------------------------------------------------------

TEST(TNFeWRegras, TheRecipientOfAnNfceIsOptionalAndItsAddressNeedsAStreet)
{
    TGeracao g(65);
    // In production the recipient's name is not replaced by the homologation text, so the exact
    // group can be compared below without a name.
    g.nfe.Ide.tpAmb = taProducao;
    g.nfe.Dest = TDest();
    g.gerar();
    EXPECT_FALSE(g.tem("<dest>"));

    g.nfe.Dest.CNPJCPF = "529.982.247-25";
    g.nfe.Dest.indIEDest = inNaoContribuinte;
    g.gerar();
    // The punctuation is removed and the 11 remaining digits select CPF rather than CNPJ. There is
    // no address because no street was filled.
    EXPECT_EQ(Elemento(g.xml, "dest"), "<dest><CPF>52998224725</CPF><indIEDest>9</indIEDest></dest>");

    g.nfe.Dest.CNPJCPF.clear();
    // A state of EX is enough to have the recipient written even with no document number. The
    // indicator set in the previous step is still in the model.
    g.nfe.Dest.EnderDest.UF = "EX";
    g.gerar();
    EXPECT_TRUE(g.tem("<dest>"));

    // The recipient is reset so that the foreign identification alone accounts for the group in
    // this step.
    g.nfe.Dest = TDest();
    g.nfe.Dest.idEstrangeiro = "AB123";
    g.gerar();
    EXPECT_TRUE(g.tem("<dest><idEstrangeiro>AB123</idEstrangeiro>"));
}

TEST(TNFeWRegras, ARecipientAbroadGetsTheExteriorsMunicipality)
{
    struct Caso
    {
        int cPais;
        std::string idEstrangeiro;
        std::string inicio;
        std::string municipio;
    };
    // The country affects two things differently: 0 makes the address foreign but leaves the CNPJ
    // as identification, while 249 changes both. With 249 and no foreign document an empty
    // idEstrangeiro is written, even though a CNPJ is stored.
    const Caso casos[] = {
        {1058, "", "<dest><CNPJ>04252011000110</CNPJ>", "<cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><UF>RJ</UF>"},
        {0, "", "<dest><CNPJ>04252011000110</CNPJ>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"},
        {249, "", "<dest><idEstrangeiro/>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"},
        {249, "P1234", "<dest><idEstrangeiro>P1234</idEstrangeiro><xNome>",
         "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.cPais);
        TGeracao g;
        g.nfe.Dest.EnderDest.cPais = c.cPais;
        g.nfe.Dest.idEstrangeiro = c.idEstrangeiro;
        g.gerar();
        const std::string dest = Elemento(g.xml, "dest");
        // Comparing from the start of the group checks which identification was chosen, since it
        // is the first element.
        EXPECT_EQ(dest.rfind(c.inicio, 0), 0u) << dest;
        EXPECT_NE(dest.find(c.municipio), std::string::npos) << dest;
        // The stored address is left as it was.
        EXPECT_EQ(g.nfe.Dest.EnderDest.cMun, 3304557);
    }
}

TEST(TNFeWRegras, TheRecipientsRegistrationFollowsItsIndicator)
{
    struct Caso
    {
        TpcnindIEDest indicador;
        std::string IE;
        std::string escrito; // "" for no IE element
    };
    // An exempt recipient loses even a stored registration. A taxpayer's registration is written
    // without punctuation, except that the word ISENTO passes as it is.
    const Caso casos[] = {
        {inContribuinte, "ISENTO", "<IE>ISENTO</IE>"},
        {inContribuinte, "110.042.490.114", "<IE>110042490114</IE>"},
        {inIsento, "110.042.490.114", ""},
        {inNaoContribuinte, "", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.IE + " " + std::to_string(int(c.indicador)));
        TGeracao g;
        g.nfe.Dest.indIEDest = c.indicador;
        g.nfe.Dest.IE = c.IE;
        g.gerar();
        const std::string dest = Elemento(g.xml, "dest");
        // The search text has no closing bracket so that it catches an empty element as well as a
        // filled one; indIEDest does not match it.
        if (c.escrito.empty())
            EXPECT_EQ(dest.find("<IE"), std::string::npos) << dest;
        else
            EXPECT_NE(dest.find("</indIEDest>" + c.escrito), std::string::npos) << dest;
    }

    // Before 3.10 every recipient is a taxpayer, and the model is told so.
    TGeracao antiga(55, 3.00);
    // The indicator starts as exempt so that the change to taxpayer made by the writer can be seen
    // in the model.
    antiga.nfe.Dest.indIEDest = inIsento;
    antiga.nfe.Dest.IE = "ISENTO";
    antiga.gerar();
    EXPECT_EQ(antiga.nfe.Dest.indIEDest, inContribuinte);
    EXPECT_FALSE(antiga.tem("<indIEDest>"));
    EXPECT_TRUE(antiga.tem("</enderDest><IE>ISENTO</IE>"));
}

TEST(TNFeWRegras, PickUpPlaceTakesTheIssuersCountryAndTheDeliveryPlaceIsWrittenAsStored)
{
    // A generic lambda, so the same Brazilian address can be given to both places whatever their
    // types are.
    auto lugar = [](auto &l) {
        l.CNPJCPF = "04252011000110";
        l.xLgr = "RUA A";
        l.nro = "1";
        l.xBairro = "B";
        l.cMun = 3304557;
        l.xMun = "RIO DE JANEIRO";
        l.UF = "RJ";
        l.cPais = 1058;
    };
    TGeracao g;
    lugar(g.nfe.Retirada);
    lugar(g.nfe.Entrega);
    // The foreign country in the delivery place must have no effect: its municipality and state
    // are still written as stored, unlike the pick-up place, which depends on the issuer's
    // country.
    g.nfe.Entrega.cPais = 249;
    g.gerar();
    EXPECT_NE(Elemento(g.xml, "retirada").find("<cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><UF>RJ</UF>"),
              std::string::npos);
    EXPECT_NE(Elemento(g.xml, "entrega").find("<cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><UF>RJ</UF>"),
              std::string::npos);

    // An issuer whose stored country is not Brazil makes the pick-up place foreign; the issuer is still written as
    // Brazilian.
    g.nfe.Emit.EnderEmit.cPais = 0;
    g.gerar();
    EXPECT_NE(Elemento(g.xml, "retirada").find("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"),
              std::string::npos)
        << Elemento(g.xml, "retirada");
    EXPECT_NE(Elemento(g.xml, "entrega").find("<cMun>3304557</cMun>"), std::string::npos);
    EXPECT_NE(Elemento(g.xml, "enderEmit").find("<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais>"), std::string::npos)
        << Elemento(g.xml, "enderEmit");

    // A place without a street is not written.
    g.nfe.Entrega.xLgr = "  ";
    g.gerar();
    EXPECT_FALSE(g.tem("<entrega>"));
}

// ----- items and products ------------------------------------------------------------------------------------------

TEST(TNFeWRegras, BlankBarcodesAreWrittenAsWithoutGtinFrom400)
{
    for (double versao : {3.10, 4.00})
    {
        SCOPED_TRACE(versao);
        TGeracao g(55, versao);
        // One barcode is a blank and the other is empty, so that both forms are shown to count as
        // missing.
        g.nfe.Det[0].Prod.cEAN = " ";
        g.nfe.Det[0].Prod.cEANTrib.clear();
        g.gerar();
        // Elemento gives the first group of that name, which here belongs to the first item, the
        // one changed above.
        const std::string prod = Elemento(g.xml, "prod");
        if (versao >= 4.00)
        {
            EXPECT_NE(prod.find("<cEAN>SEM GTIN</cEAN>"), std::string::npos) << prod;
            EXPECT_NE(prod.find("<cEANTrib>SEM GTIN</cEANTrib>"), std::string::npos) << prod;
            // From 4.00 on the replacement is stored in the model too, so later runs find the text
            // already there.
            EXPECT_EQ(g.nfe.Det[0].Prod.cEAN, "SEM GTIN");
            EXPECT_EQ(g.nfe.Det[0].Prod.cEANTrib, "SEM GTIN");
        }
        else
        {
            EXPECT_NE(prod.find("<cEAN/>"), std::string::npos) << prod;
            EXPECT_NE(prod.find("<cEANTrib/>"), std::string::npos) << prod;
        }
        // A missing barcode must raise no alert in either layout, whether written as an empty
        // element or as the replacement text.
        EXPECT_FALSE(g.alerta("/cEAN")) << g.alertas;
    }

    TGeracao g;
    g.nfe.Det[0].Prod.cEAN = "7891234567890"; // wrong check digit
    g.gerar();
    // The first twelve digits, weighted 1 and 3 in turn, add up to 135, which calls for a check
    // digit of 5; the stored 0 therefore gives an alert.
    EXPECT_TRUE(g.alerta("ID:I03/cEAN(Código de Barra do Item) - ")) << g.alertas;
}

// In homologation the recipient of every model takes the authority's name; only an NFC-e's item numbered 1 does.
TEST(TNFeWRegras, HomologationNamesFollowTheModelAndTheItemNumber)
{
    const std::string nome = "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>";
    const std::string item = "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>";
    TGeracao nfe;
    nfe.gerar();
    EXPECT_NE(Elemento(nfe.xml, "dest").find(nome), std::string::npos);
    // An NF-e keeps its own product descriptions even in homologation; just the recipient's name
    // changes.
    EXPECT_FALSE(nfe.tem(item));
    EXPECT_TRUE(nfe.tem("<xProd>CAMISETA ALGODAO</xProd>"));

    TGeracao nfce(65);
    nfce.nfe.Dest.xNome = "CONSUMIDOR";
    // The numbers are swapped on purpose: the second item in the list becomes number 1. This
    // proves that the replacement follows the stored number and not the position.
    nfce.nfe.Det[0].Prod.nItem = 2;
    nfce.nfe.Det[1].Prod.nItem = 1;
    nfce.gerar();
    EXPECT_NE(Elemento(nfce.xml, "dest").find(nome), std::string::npos);
    EXPECT_TRUE(
        nfce.tem("<det nItem=\"2\"><prod><cProd>P1</cProd><cEAN>SEM GTIN</cEAN><xProd>REFRIGERANTE 2L</xProd>"));
    EXPECT_TRUE(nfce.tem("<det nItem=\"1\"><prod><cProd>P2</cProd><cEAN>SEM GTIN</cEAN>" + item));
    EXPECT_EQ(nfce.nfe.Det[1].Prod.xProd, "PAO FRANCES"); // the model keeps its own description
}

TEST(TNFeWRegras, TheCestBlockNeedsTheCestsDigitsButTheBenefitCodeDoesNot)
{
    TGeracao g;
    TProd &p = g.nfe.Det[1].Prod;
    p.CNPJFab = "04252011000110";
    p.cBenef = "SP123456";
    g.gerar();
    EXPECT_TRUE(g.tem("<NCM>61091000</NCM><CEST>2803800</CEST><indEscala>S</indEscala><CNPJFab>04252011000110"
                      "</CNPJFab><cBenef>SP123456</cBenef><CFOP>"));

    // Dots without digits count as no CEST. The relevant scale indicator and the manufacturer's
    // CNPJ are still stored, but they go with the block.
    p.CEST = "..";
    g.gerar();
    // The text is cut at the second item first, because Elemento would otherwise return the
    // product of the first one.
    const std::string prod = Elemento(g.xml.substr(g.xml.find("<det nItem=\"2\">")), "prod");
    EXPECT_EQ(prod.find("<CEST>"), std::string::npos);
    EXPECT_EQ(prod.find("<indEscala>"), std::string::npos);
    EXPECT_EQ(prod.find("<CNPJFab>"), std::string::npos);
    // The benefit code does not depend on the CEST, so it now comes directly after the NCM.
    EXPECT_NE(prod.find("<NCM>61091000</NCM><cBenef>SP123456</cBenef><CFOP>5102</CFOP>"), std::string::npos) << prod;

    // Before 4.00 the CEST is the older optional element and the block does not exist.
    TGeracao antiga(55, 3.10);
    antiga.gerar();
    EXPECT_TRUE(antiga.tem("<NCM>61091000</NCM><CEST>2803800</CEST><CFOP>"));
    EXPECT_FALSE(antiga.tem("<indEscala>"));
}

TEST(TNFeWRegras, TheMerchantMarineSurchargeIsRequiredOfASeaImportOnly)
{
    TGeracao g;
    TDICollectionItem &di = g.nfe.Det[1].Prod.DI[0];
    // With sea transport a zero surcharge is still written as 0.00, because the element is
    // required there.
    di.vAFRMM = 0;
    g.gerar();
    EXPECT_TRUE(g.tem("<tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM><tpIntermedio>1</tpIntermedio>"));

    // The amount is still zero, but by road the element is optional and is left out.
    di.tpViaTransp = tvRodoviaria;
    g.gerar();
    EXPECT_TRUE(g.tem("<tpViaTransp>7</tpViaTransp><tpIntermedio>1</tpIntermedio>"));
    EXPECT_FALSE(g.tem("<vAFRMM>"));
}

TEST(TNFeWRegras, AMedicineCodeOfSixCharactersIsReported)
{
    // Length alone decides here: "123ABC" has six characters and is reported, while five or
    // thirteen are accepted. ISENTO also has six but is the exception.
    const std::pair<std::string, bool> casos[] = {
        {"ISENTO", false}, {"1234567890123", false}, {"123ABC", true}, {"12345", false}};
    for (const auto &[codigo, alerta] : casos)
    {
        SCOPED_TRACE(codigo);
        TGeracao g;
        g.nfe.Det[0].Prod.med.New().cProdANVISA = codigo;
        g.gerar();
        // The code is written as given in all cases; the alert does not stop or change the output.
        EXPECT_TRUE(g.tem("<med><cProdANVISA>" + codigo + "</cProdANVISA><vPMC>0.00</vPMC></med>"));
        EXPECT_EQ(g.alerta("ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Valor inválido.."), alerta) << g.alertas;
    }
}

TEST(TNFeWRegras, FuelGroupsFollowTheProductAndTheLayout)
{
    TGeracao g;
    // The third item of the fixture is the gas product whose shares the 4.00 layout expects.
    TComb &gas = g.nfe.Det[2].Prod.comb;
    gas.pGLP = 100;
    gas.pGNn = Currency::fromText("60.5");
    // A zero share is still written for this product, with four decimals, where pGLP has two.
    gas.pGNi = 0;
    // Filled so that its absence below is due to the layout and not to an empty group.
    gas.ICMS.vBCICMS = 10;
    g.gerar();
    EXPECT_TRUE(g.tem("<descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>60.5000</pGNn><pGNi>0.0000</pGNi>"
                      "<vPart>5.00</vPart>"));
    // The old layouts' fuel ICMS is not written in 4.00; the pump readings are.
    EXPECT_FALSE(g.tem("<ICMSComb>"));
    EXPECT_TRUE(g.tem("<UFCons>SP</UFCons><encerrante><nBico>1</nBico><nTanque>2</nTanque>"));
    EXPECT_FALSE(g.tem("<CIDE>"));

    // Another product has no gas shares; without a nozzle there are no pump readings.
    gas.cProdANP = 320102001;
    gas.encerrante.nBico = 0;
    // The total alone opens the CIDE group, whose other two amounts are then written as zeros.
    gas.CIDE.vCIDE = 1;
    g.gerar();
    EXPECT_FALSE(g.tem("<pGLP>"));
    EXPECT_FALSE(g.tem("<vPart>"));
    EXPECT_FALSE(g.tem("<encerrante>"));
    EXPECT_TRUE(g.tem("<UFCons>SP</UFCons><CIDE><qBCProd>0.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"
                      "<vCIDE>1.00</vCIDE></CIDE>"));

    // Layouts before 2.00 carry the fuel ICMS groups in place of the consumption state.
    TGeracao antiga(55, 1.10);
    TComb &c = antiga.nfe.Det[2].Prod.comb;
    // One amount is enough to open the group; the other three follow as zeros.
    c.ICMS.vBCICMS = 10;
    antiga.gerar();
    EXPECT_TRUE(antiga.tem("<ICMSComb><vBCICMS>10.00</vBCICMS><vICMS>0.00</vICMS><vBCICMSST>0.00</vBCICMSST>"
                           "<vICMSST>0.00</vICMSST></ICMSComb></comb>"));
    EXPECT_FALSE(antiga.tem("<UFCons>"));
    EXPECT_FALSE(antiga.tem("<encerrante>"));
}

TEST(TNFeWRegras, ItemsAreWrittenWithTheirStoredNumbersAndReturnsOnlyWithAPercentage)
{
    TGeracao g;
    // Two items now share number 1. The writer does not renumber them, so the number is expected
    // twice.
    g.nfe.Det[1].Prod.nItem = 1;
    g.gerar();
    EXPECT_EQ(contar(g.xml, "<det nItem=\"1\">"), 2u);
    EXPECT_FALSE(g.tem("<impostoDevol>"));

    // The percentage is what opens the returned goods group. It was 0 in the first run, so nothing
    // was written.
    g.nfe.Det[0].pDevol = 50;
    g.nfe.Det[0].vIPIDevol = Currency::fromText("2.5");
    g.gerar();
    // The returned tax is placed after the item's taxes and before its additional information.
    EXPECT_TRUE(g.tem("<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>2.50</vIPIDevol></IPI></impostoDevol>"
                      "<infAdProd>Tamanho M</infAdProd></det>"));
}

// ----- totals, transport, billing, payment and closing groups ------------------------------------------------------

TEST(TNFeWRegras, ServiceTotalsAreWrittenOnlyWithAServiceAmount)
{
    TGeracao g(55, 3.10);
    // A deduction without a service amount must not open the group.
    g.nfe.Total.ISSQNtot.vDeducao = 5;
    g.gerar();
    EXPECT_FALSE(g.tem("<ISSQNtot>"));

    g.nfe.Total.ISSQNtot.vServ = 100;
    // No special regime means no cRegTrib element. The missing date is different: it is required
    // here, so it is written empty and reported.
    g.nfe.Total.ISSQNtot.cRegTrib = RTISSNenhum;
    g.gerar();
    EXPECT_TRUE(g.tem("<ISSQNtot><vServ>100.00</vServ><dCompet/><vDeducao>5.00</vDeducao></ISSQNtot>"));
    EXPECT_TRUE(g.alerta("ID:W22a/dCompet(Data da Prestação do Serviço) - Nenhum valor informado.")) << g.alertas;

    g.nfe.Total.ISSQNtot.cRegTrib = RTISSMEI;
    g.nfe.Total.ISSQNtot.dCompet = EncodeDate(2024, 3, 1);
    g.gerar();
    EXPECT_TRUE(g.tem("<dCompet>2024-03-01</dCompet><vDeducao>5.00</vDeducao><cRegTrib>5</cRegTrib></ISSQNtot>"));

    // Before 3.10 only the five amounts exist.
    TGeracao antiga(55, 3.00);
    antiga.nfe.Total.ISSQNtot.vServ = 100;
    // The deduction is stored but has no element in 3.00, so the service amount stands alone in
    // the group.
    antiga.nfe.Total.ISSQNtot.vDeducao = 5;
    antiga.gerar();
    EXPECT_TRUE(antiga.tem("<ISSQNtot><vServ>100.00</vServ></ISSQNtot>"));
}

TEST(TNFeWRegras, IcmsTotalsKeepTheirRequiredZeros)
{
    TGeracao g(55, 3.10);
    g.nfe.Total.ICMSTot.vTotTrib = 0;
    g.gerar();
    const std::string t = Elemento(g.xml, "ICMSTot");
    // The exempted amount is written even as 0.00, because it is required from this layout on,
    // unlike the optional amounts listed next.
    EXPECT_NE(t.find("</vICMS><vICMSDeson>0.00</vICMSDeson><vBCST>0.00</vBCST>"), std::string::npos) << t;
    // Zero leaves the optional totals out, and vFCP does not belong to 3.10 at all.
    for (const char *ausente : {"<vFCPUFDest>", "<vICMSUFDest>", "<vICMSUFRemet>", "<vTotTrib>", "<vFCP>"})
        EXPECT_EQ(t.find(ausente), std::string::npos) << ausente;

    // Once they are not zero the optional totals appear, each in its own position: vFCPUFDest
    // between the exempted amount and the substitution base, and vTotTrib at the end.
    g.nfe.Total.ICMSTot.vFCPUFDest = 1;
    g.nfe.Total.ICMSTot.vTotTrib = 2;
    g.gerar();
    EXPECT_TRUE(g.tem("<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>1.00</vFCPUFDest><vBCST>"));
    EXPECT_TRUE(g.tem("<vTotTrib>2.00</vTotTrib></ICMSTot>"));

    TGeracao atual;
    atual.gerar();
    // In 4.00 the poverty fund totals and the returned IPI are required, so they are written as
    // zeros.
    EXPECT_TRUE(atual.tem("<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>"
                          "<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>"));
    EXPECT_TRUE(atual.tem("<vIPI>5.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>"));
}

TEST(TNFeWRegras, TheTransportGroupIsAlwaysWrittenAndItsPartsWhenFilled)
{
    TGeracao g;
    // The whole group is emptied, so just the freight mode is left to be written.
    g.nfe.Transp = TTransp();
    g.nfe.Transp.modFrete = mfSemFrete;
    g.gerar();
    EXPECT_TRUE(g.tem("<transp><modFrete>9</modFrete></transp>"));

    g.nfe.Transp.Transporta.xNome = "CARRETO";
    // The dot is stripped, so "5.353" is written as 5353. The amounts of the withheld tax were
    // never set and come out as zeros.
    g.nfe.Transp.retTransp.CFOP = "5.353";
    g.nfe.Transp.retTransp.cMunFG = 3550308;
    // The registration alone opens the vehicle group, and its plate and state are then written as
    // empty elements.
    g.nfe.Transp.veicTransp.RNTC = "123";
    g.nfe.Transp.vagao = "V1";
    // A volume with nothing filled is still written, with a quantity of 0.
    g.nfe.Transp.Vol.New();
    g.gerar();
    EXPECT_TRUE(g.tem("<transp><modFrete>9</modFrete><transporta><xNome>CARRETO</xNome></transporta>"
                      "<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                      "<vICMSRet>0.00</vICMSRet><CFOP>5353</CFOP><cMunFG>3550308</cMunFG></retTransp>"
                      "<veicTransp><placa/><UF/><RNTC>123</RNTC></veicTransp><vagao>V1</vagao>"
                      "<vol><qVol>0</qVol></vol></transp>"))
        << Elemento(g.xml, "transp");

    // The outer blanks go but the lower case stays, since ISENTO is not normalised here.
    g.nfe.Transp.Transporta.IE = " isento ";
    // An unknown state is reported and still written as it is.
    g.nfe.Transp.Transporta.UF = "XX";
    g.gerar();
    EXPECT_TRUE(g.tem("<xNome>CARRETO</xNome><IE>isento</IE><UF>XX</UF></transporta>"));
    EXPECT_TRUE(g.alerta("ID:X10/UF(Sigla da UF) - Conteúdo inválido.")) << g.alertas;
}

TEST(TNFeWRegras, BillingWritesTheInvoiceOnlyWhenItHoldsSomething)
{
    TGeracao g;
    // With an empty invoice the billing group is still opened by the duplicates, which come first
    // in it.
    g.nfe.Cobr.Fat = TFat();
    g.gerar();
    EXPECT_TRUE(g.tem("<cobr><dup><nDup>001</nDup>"));
    EXPECT_FALSE(g.tem("<fat>"));

    // Neither an invoice nor duplicates are left, so the group itself disappears.
    g.nfe.Cobr = TCobr();
    g.gerar();
    EXPECT_FALSE(g.tem("<cobr>"));

    // Without the mandatory invoice fields only what is set is written.
    g.nfe.Cobr.Fat.vLiq = 10;
    // With the option off, the number and the other amounts of the invoice are omitted when empty,
    // leaving the net amount alone.
    g.w.Opcoes.CamposFatObrigatorios = false;
    g.gerar();
    EXPECT_TRUE(g.tem("<cobr><fat><vLiq>10.00</vLiq></fat></cobr>"));
}

TEST(TNFeWRegras, DuplicatesCarryTheirNumberAndDueDateFrom400)
{
    for (double versao : {3.10, 4.00})
    {
        SCOPED_TRACE(versao);
        TGeracao g(55, versao);
        // Both fields are emptied: from 4.00 on they are written as empty elements, and before
        // that they are left out, so the amount comes first.
        g.nfe.Cobr.Dup[0].nDup.clear();
        g.nfe.Cobr.Dup[0].dVenc = TDateTime();
        g.gerar();
        EXPECT_EQ(g.tem("<dup><nDup/><dVenc/><vDup>"), versao >= 4.00);
        EXPECT_EQ(g.tem("<dup><vDup>"), versao < 4.00);
    }
}

TEST(TNFeWRegras, PaymentsByLayoutAndModel)
{
    // In 3.10 the payments belong to the NFC-e, so an NF-e has none even with payments in the
    // model.
    TGeracao nfe310(55, 3.10);
    nfe310.gerar();
    EXPECT_FALSE(nfe310.tem("<pag>"));

    TGeracao nfce310(65, 3.10);
    nfce310.gerar();
    // In 3.10 each payment has a pag group of its own, hence two groups for the fixture's two
    // payments, with no detPag inside.
    EXPECT_EQ(contar(nfce310.xml, "<pag>"), 2u);
    EXPECT_FALSE(nfce310.tem("<detPag>"));
    EXPECT_FALSE(nfce310.tem("<indPag>1</indPag><tPag>"));
    EXPECT_FALSE(nfce310.tem("<vTroco>"));

    TGeracao vazio;
    // From 4.00 on the group is written even with no payments, and the change alone can fill it.
    vazio.nfe.pag.Clear();
    vazio.gerar();
    EXPECT_TRUE(vazio.tem("</cobr><pag></pag>"));
    vazio.nfe.pag.vTroco = 2;
    vazio.gerar();
    EXPECT_TRUE(vazio.tem("</cobr><pag><vTroco>2.00</vTroco></pag>"));

    TGeracao um;
    // With ipNenhum there is no element for the payment term, so the means of payment comes first.
    um.nfe.pag[0].indPag = ipNenhum;
    um.gerar();
    EXPECT_TRUE(um.tem("<pag><detPag><tPag>15</tPag><vPag>"));
}

TEST(TNFeWRegras, TheCardGroupNeedsACardAndItsOperatorOrIntegration)
{
    struct Caso
    {
        const char *nome;
        TpcnFormaPagamento tPag;
        TtpIntegra tpIntegra;
        std::string CNPJ;
        std::string card; // "" for none
    };
    // Two conditions have to hold: a card as means of payment, and either the integration or the
    // operator's CNPJ. Cash fails the first even with both of the others filled.
    const Caso casos[] = {
        {"credit card without either", fpCartaoCredito, tiNaoInformado, "", ""},
        {"credit card with the integration", fpCartaoCredito, tiPagIntegrado, "",
         "<card><tpIntegra>1</tpIntegra></card>"},
        {"debit card with the operator", fpCartaoDebito, tiNaoInformado, "04252011000110",
         "<card><tpIntegra/><CNPJ>04252011000110</CNPJ><tBand>02</tBand></card>"},
        {"cash with an operator", fpDinheiro, tiPagIntegrado, "04252011000110", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TGeracao g;
        TpagCollectionItem &p = g.nfe.pag[0];
        p.tPag = c.tPag;
        p.tpIntegra = c.tpIntegra;
        p.CNPJ = c.CNPJ;
        // The brand is set in all the cases, yet it appears in the one with the operator's CNPJ
        // and not in the one with the integration alone.
        p.tBand = bcMasterCard;
        g.gerar();
        if (c.card.empty())
            EXPECT_FALSE(g.tem("<card>"));
        else
            EXPECT_TRUE(g.tem("</vPag>" + c.card + "</detPag>")) << Elemento(g.xml, "pag");
    }
}

TEST(TNFeWRegras, ObservationFieldNamesAreCheckedAndTheTaxOfficesTrimmed)
{
    TGeracao g;
    g.nfe.InfAdic.obsCont[0].xCampo = "  Vendedor";
    // A name of 21 characters is over the limit; it is reported under Z05 but still written whole.
    g.nfe.InfAdic.obsCont.New().xCampo = std::string(21, 'c');
    // Index 1 is the observation just added, since the fixture already holds one.
    g.nfe.InfAdic.obsCont[1].xTexto = "t";
    g.nfe.InfAdic.obsFisco.New().xCampo = "  Fisco";
    g.nfe.InfAdic.obsFisco[0].xTexto = "f";
    // A name made of blanks is empty after trimming, so it is reported as having no value.
    g.nfe.InfAdic.obsFisco.New().xCampo = " ";
    g.nfe.InfAdic.obsFisco[1].xTexto = "g";
    g.gerar();
    // The layout allows no outer blanks in a field name: both kinds are written without them.
    EXPECT_TRUE(g.tem("<obsCont xCampo=\"Vendedor\"><xTexto>Maria</xTexto></obsCont>"));
    EXPECT_TRUE(g.tem("<obsCont xCampo=\"" + std::string(21, 'c') + "\"><xTexto>t</xTexto></obsCont>"));
    EXPECT_TRUE(g.tem("<obsFisco xCampo=\"Fisco\"><xTexto>f</xTexto></obsFisco>"));
    EXPECT_TRUE(g.alerta("ID:Z05/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.")) << g.alertas;
    EXPECT_TRUE(g.alerta("ID:Z08/xCampo(Identificação do Campo) - Nenhum valor informado.")) << g.alertas;
    EXPECT_FALSE(g.alerta("ID:Z08/xCampo(Identificação do Campo) - Tamanho maior"));
}

TEST(TNFeWRegras, ExportPurchaseAndSugarCaneNeedTheirOwnFields)
{
    TGeracao g;
    // These are the fields of the older layouts. In 4.00 they do not open the export group, which
    // depends on the exit state and the place of export.
    g.nfe.exporta.UFembarq = "SP";
    g.nfe.exporta.xLocEmbarq = "SANTOS";
    // A blank contract counts as empty, so it does not open the purchase group.
    g.nfe.compra.xCont = " ";
    g.gerar();
    EXPECT_FALSE(g.tem("<exporta>"));
    EXPECT_FALSE(g.tem("<compra>"));
    EXPECT_FALSE(g.tem("<cana>"));

    TGeracao antiga(55, 3.00);
    antiga.nfe.exporta.UFembarq = "SP";
    antiga.nfe.exporta.xLocEmbarq = "SANTOS";
    // The place of dispatch has no element in 3.00 and must not show up in the group.
    antiga.nfe.exporta.xLocDespacho = "PORTO";
    antiga.gerar();
    EXPECT_TRUE(antiga.tem("<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>SANTOS</xLocEmbarq></exporta>"));

    // The place of export alone opens the group, and the missing exit state is then written as an
    // empty element.
    g.nfe.exporta.xLocExporta = "SANTOS";
    g.nfe.compra.xPed = "P1";
    g.nfe.cana.ref = "03/2024";
    // One day without a quantity is enough to see the fixed shape of the group: quantities with
    // ten decimals, amounts with two, and totals written even when zero.
    g.nfe.cana.fordia.New().dia = 5;
    g.gerar();
    EXPECT_TRUE(g.tem("<exporta><UFSaidaPais/><xLocExporta>SANTOS</xLocExporta></exporta><compra><xPed>P1</xPed>"
                      "</compra><cana><ref>03/2024</ref><forDia dia=\"5\"><qtde>0.0000000000</qtde></forDia>"
                      "<qTotMes>0.0000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt><qTotGer>0.0000000000"
                      "</qTotGer><vFor>0.00</vFor><vTotDed>0.00</vTotDed><vLiqFor>0.00</vLiqFor></cana>"));
}

TEST(TNFeWRegras, TheTechnicalManagersSecurityCodeIsHashedWithTheKeyOfTheSameGeneration)
{
    TGeracao semCNPJ;
    // The CNPJ of the technical manager opens the group; without it the identifier and the code
    // set in the writer have no effect.
    semCNPJ.nfe.infRespTec.CNPJ.clear();
    semCNPJ.w.IdCSRT = 1;
    semCNPJ.w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    semCNPJ.gerar();
    EXPECT_FALSE(semCNPJ.tem("<infRespTec>"));

    struct Caso
    {
        int IdCSRT;
        std::string CSRT;
        bool hash;
    };
    // The hash needs both the identifier and the code. When one is missing, the contact data are
    // still written without the two elements.
    const Caso casos[] = {{0, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", false},
                          {1, "", false},
                          {1, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", true}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.IdCSRT);
        TGeracao g;
        g.w.IdCSRT = c.IdCSRT;
        g.w.CSRT = c.CSRT;
        g.gerar();
        const std::string r = Elemento(g.xml, "infRespTec");
        EXPECT_EQ(r.rfind("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Suporte Kivo</xContato>"
                          "<email>suporte@kivo.test</email><fone>1133334444</fone>",
                          0),
                  0u)
            << r;
        EXPECT_EQ(r.find("<idCSRT>") != std::string::npos, c.hash) << r;
        if (c.hash)
        {
            // The expected hash is computed with the key read after gerar(), because that run is
            // the one that builds the key.
            const std::string hash = ZOVaDFeUtil::CalcularHashCSRT(c.CSRT, g.w.ChaveNFe);
            // 28 characters are what Base64 gives for 20 bytes: seven groups of four.
            EXPECT_EQ(hash.size(), 28u);
            EXPECT_NE(r.find("<idCSRT>01</idCSRT><hashCSRT>" + hash + "</hashCSRT></infRespTec>"), std::string::npos)
                << r;
            // The code itself must never appear in the document, just the hash made from it.
            EXPECT_EQ(r.find(c.CSRT), std::string::npos);
        }
    }
}

// A hash read with the document is written again only while the key stays the one it was computed over.
TEST(TNFeWRegras, AHashReadWithTheDocumentIsKeptOnlyWithItsKey)
{
    TGeracao g;
    g.gerar();
    TNFe lido;
    // Reading the generated text back gives a model whose ID already holds the key that the next
    // run will build.
    lido.SetXMLString(g.xml);
    lido.infRespTec.idCSRT = 2;
    lido.infRespTec.hashCSRT = "aWv6LeEM4X6u4+qBI2OYZ8grigw=";
    // This writer gets neither an identifier nor a code, so the hash it writes can come from the
    // document alone.
    TNFeW w(lido);
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<idCSRT>02</idCSRT><hashCSRT>aWv6LeEM4X6u4+qBI2OYZ8grigw=</hashCSRT>"),
              std::string::npos);

    // The number is part of the key, so the next run builds another one and the stored hash no
    // longer belongs to it.
    lido.Ide.nNF = 1235;
    // The second run matters because the first has already stored the new key in the model. Had
    // the old hash stayed there, the key would now look unchanged and the hash would be written
    // again.
    for (int geracao = 0; geracao < 2; ++geracao)
    {
        w.GerarXml();
        EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("<idCSRT>"), std::string::npos);
        EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("<hashCSRT>"), std::string::npos);
    }
    // The pair is cleared in the model as well, not merely left out of the text.
    EXPECT_EQ(lido.infRespTec.idCSRT, 0);
    EXPECT_EQ(lido.infRespTec.hashCSRT, "");
}
