// Tests of the NF-e XML reader: round trip of what the writer wrote, protocol, text outside elements, codes.
#include <gtest/gtest.h>

#include <functional>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/pcnNFeR.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// The writer is told to put the signature group out whatever the state of the document, so texts
// made from two objects can be compared character by character. The object is taken by non-const
// reference because the writer is built on it.
std::string gerar(TNFe &nfe)
{
    TNFeW w(nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML;
}

// Reads into the caller's object and lets exceptions through, which the refusal tests count on.
// The reader dies here with its Alertas, so a test that checks reported codes has to build its own
// TNFeR.
void ler(TNFe &nfe, const std::string &xml)
{
    TNFeR r(nfe);
    r.Leitor.Arquivo = xml;
    r.LerXml();
}

// Gives the three signature fields fixed text so that the round trip has a filled group to carry.
// The tests here compare text and compute no signature.
void assinaturaFicticia(TNFe &nfe)
{
    nfe.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    nfe.signature.SignatureValue = "AAAA";
    nfe.signature.X509Certificate = "AAAA";
}
} // namespace

// Comparing whole texts covers each field the writer puts out without naming it: what the reader
// drops or alters changes the second text. A value that the writer leaves out cannot show here,
// and a mistake made alike in both directions needs the checks by value in the next test.
TEST(TNFeR, WriteReadWriteGivesTheSameXml)
{
    struct Caso
    {
        const char *nome;
        // A plain function pointer is enough, since both fill functions take the document and
        // capture nothing.
        void (*preencher)(TNFe &);
    };
    const Caso casos[] = {{"NF-e", nfeteste::PreencherNFe}, {"NFC-e", nfeteste::PreencherNFCe}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe original;
        c.preencher(original);
        assinaturaFicticia(original);
        const std::string primeiro = gerar(original);
        // A fresh object, so a field the reader misses keeps its initial value and cannot borrow
        // the one in original.
        TNFe lido;
        ler(lido, primeiro);
        EXPECT_EQ(gerar(lido), primeiro);
    }
}

// Checks chosen fields against literals, which a comparison of two written texts cannot do: a
// value written and read under the same wrong meaning would still give equal texts.
TEST(TNFeR, ReadsTheValuesBack)
{
    TNFe original;
    nfeteste::PreencherNFe(original);
    TNFe lido;
    ler(lido, gerar(original));
    // The ampersand has to travel as a reference in the XML and come back as a single character.
    EXPECT_EQ(lido.Emit.xNome, "LOJA DE TESTE & CIA LTDA");
    EXPECT_EQ(lido.Dest.xNome, "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    // Fatal on purpose: the lines below index items 0 to 2, and with fewer items they would reach
    // past the list.
    ASSERT_EQ(lido.Det.Count(), 3u);
    // The expected amount is built from text, so no binary rounding of a double enters the
    // comparison.
    EXPECT_EQ(lido.Det[2].Prod.comb.pGNn, Currency::fromText("30.5"));
    EXPECT_EQ(lido.Det[2].Prod.comb.encerrante.vEncFin, Currency::fromText("126.5"));
    EXPECT_EQ(lido.Det[1].Prod.DI[0].adi[0].cFabricante, "FAB-01");
    EXPECT_EQ(lido.Det[1].Prod.DI[0].vAFRMM, Currency::fromText("12.5"));
    // The item's code has to stay plain 60 while its withheld amount is read too; code and group
    // together decide the member, as the cases by group further down show.
    EXPECT_EQ(lido.Det[1].Imposto.ICMS.CST, cst60);
    EXPECT_EQ(lido.Det[1].Imposto.ICMS.vICMSSTRet, Currency::fromText("12.60"));
    EXPECT_EQ(lido.Det[0].Prod.vUnCom, TDecimal(50));
    // In the layout xCampo is an attribute, so quotes inside it would end the value early unless
    // they are escaped on writing and undone on reading.
    EXPECT_EQ(lido.InfAdic.obsCont[0].xCampo, "Vendedor\"A\"");
    // The issue moment keeps its time of day, while the due date checked below is a date alone.
    EXPECT_EQ(lido.Ide.dEmi, EncodeDateTime(2024, 3, 15, 10, 30, 0));
    EXPECT_EQ(lido.infNFe.ID, original.infNFe.ID);
    EXPECT_EQ(lido.Cobr.Dup[0].dVenc, EncodeDate(2024, 4, 15));
}

TEST(TNFeR, ProcessedDocumentFillsTheProtocol)
{
    TNFe original;
    nfeteste::PreencherNFe(original);
    // Must be written before the protocol is filled in: the same object is written again below,
    // and by then its text is wrapped in nfeProc.
    const std::string bare = gerar(original);
    original.procNFe.nProt = "135240000000001";
    original.procNFe.cStat = 100;
    original.procNFe.xMotivo = "Autorizado o uso da NF-e";
    // The Id is the access key behind the three letters "NFe"; substr(3) drops them, because the
    // protocol carries the bare key.
    original.procNFe.chNFe = original.infNFe.ID.substr(3);
    original.procNFe.dhRecbto = EncodeDateTime(2024, 3, 15, 10, 31, 5);
    original.procNFe.tpAmb = taHomologacao;
    original.procNFe.verAplic = "SP_NFE_PL009_V4";
    const std::string proc = gerar(original);
    // rfind with position 0 matches at the start of the text or nowhere, so this means "begins
    // with". If the wrapper were missing, the rest would compare two bare documents and prove
    // nothing about the protocol.
    ASSERT_EQ(proc.rfind("<nfeProc ", 0), 0u);

    TNFe deBare, deProc;
    ler(deBare, bare);
    ler(deProc, proc);
    EXPECT_EQ(deProc.procNFe.nProt, "135240000000001");
    EXPECT_EQ(deProc.procNFe.cStat, 100);
    EXPECT_EQ(deProc.procNFe.dhRecbto, EncodeDateTime(2024, 3, 15, 10, 31, 5));
    // The bare text holds no protocol, so the number stays empty.
    EXPECT_EQ(deBare.procNFe.nProt, "");
    // Clearing the protocol lets the invoices themselves be compared. Left filled, it would make
    // the writer wrap deProc in nfeProc again, and the texts would differ even with the same
    // invoice inside.
    deProc.procNFe = TProcNFe();
    EXPECT_EQ(gerar(deProc), gerar(deBare));
}

// Text outside the elements (comments, processing instructions, CDATA) cannot change what is read.
TEST(TNFeR, IgnoresTagsInsideCommentsAndCDATA)
{
    TNFe original;
    nfeteste::PreencherNFe(original);
    std::string xml = gerar(original);
    const std::string marca = "<emit>";
    // Both decoys stand before the real group, so a plain search for the first <emit> would yield
    // FALSO, or PI if comments alone were skipped.
    xml.insert(xml.find(marca), "<!-- <emit><xNome>FALSO</xNome></emit> --><?pi <emit><xNome>PI</xNome></emit>?>");
    xml.insert(xml.find("<infAdic>") + 9, "");
    // "<infCpl>" has 8 characters, so p is the first position of the element's content.
    const size_t p = xml.find("<infCpl>") + 8;
    // Inside CDATA the tag is mere text: it must show up in infCpl as typed and must not be taken
    // for a payment code.
    xml.insert(p, "<![CDATA[<tPag>01</tPag>]]>");
    TNFe lido;
    ler(lido, xml);
    EXPECT_EQ(lido.Emit.xNome, "LOJA DE TESTE & CIA LTDA");
    EXPECT_EQ(lido.pag[0].tPag, fpBoletoBancario);
    // The CDATA content has to come first in the field, without its delimiters and with its angle
    // brackets intact.
    EXPECT_EQ(lido.InfAdic.infCpl.rfind("<tPag>01</tPag>", 0), 0u);
}

// A known newer code reads as its own member (PIX is not cash); an unknown one is reported and reads as "other".
TEST(TNFeR, UnknownCodesAreReportedNotTurnedIntoTheFirstMember)
{
    TNFe original;
    nfeteste::PreencherNFCe(original);
    std::string xml = gerar(original);
    const size_t p = xml.find("<tPag>03</tPag>");
    // Checked before the replacement, because replace at npos would throw out_of_range and hide
    // the real cause: a filled document without code 03.
    ASSERT_NE(p, std::string::npos);
    // 15 is the length of the element: 6 for the opening tag, 2 for the code, 7 for the closing
    // tag. The new code has the same length, so nothing else moves.
    xml.replace(p, 15, "<tPag>77</tPag>");
    TNFe lido;
    // Built here instead of through ler, because the alerts are read after the document.
    TNFeR r(lido);
    r.Leitor.Arquivo = xml;
    r.LerXml();
    ASSERT_EQ(lido.pag.Count(), 2u);
    // The second payment was not touched, so its code comes straight from the writer and must be
    // recognised without falling to "other".
    EXPECT_EQ(lido.pag[1].tPag, fpPagamentoInstantaneo);
    // The alert names both tag and code, so a user can find the value that was not understood.
    EXPECT_NE(r.Alertas.Text().find("tPag: código desconhecido 77"), std::string::npos);
    // The replaced code was the first 03 in the text, which belongs to payment 0. Reading goes on
    // after the alert, and the payment stays in the list.
    EXPECT_EQ(lido.pag[0].tPag, fpOutro);
}

// ICMS codes behave differently from payment codes: an unknown one does not fall to a catch-all
// member, but stays in the field as a value of its own.
TEST(TNFeR, UnknownCSTIsKeptAsRead)
{
    TNFe original;
    nfeteste::PreencherNFe(original);
    std::string xml = gerar(original);
    const size_t p = xml.find("<CST>00</CST>");
    ASSERT_NE(p, std::string::npos);
    // 13 characters go out and 13 come in: 5 for the opening tag, 2 for the code, 6 for the
    // closing tag.
    xml.replace(p, 13, "<CST>01</CST>");
    TNFe lido;
    ler(lido, xml);
    EXPECT_TRUE(CodigoLido(lido.Det[0].Imposto.ICMS.CST));
    // Being different from cstVazio keeps "a code nobody knows" apart from "no code at all".
    EXPECT_NE(lido.Det[0].Imposto.ICMS.CST, cstVazio);
    // No group of the layout takes it as it stands: the writer names the item instead of writing an empty group.
    TNFeW w(lido);
    // Writing is expected to finish without an exception; the complaint is found in the writer's
    // list of alerts.
    w.GerarXml();
    // The message counts items from 1, so Det[0] is "Item 1". That it quotes "01" shows that the
    // digits read survived in the field.
    EXPECT_NE(w.Gerador.ListaDeAlertas.Text().find("Item 1: nenhum grupo de ICMS para CST \"01\""), std::string::npos);
}

// Id and version are demanded before anything else matters. An Id of just "NFe" gives the same
// message as an absent one, and a version that is no number counts as missing. Each case leaves
// the other attribute good, so the message can come from one cause.
TEST(TNFeR, MissingIdentityFails)
{
    struct Caso
    {
        const char *nome;
        const char *xml;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"no Id", "<NFe><infNFe versao=\"4.00\"></infNFe></NFe>", "Não encontrei o atributo: Id"},
        {"Id without digits", "<NFe><infNFe versao=\"4.00\" Id=\"NFe\"></infNFe></NFe>",
         "Não encontrei o atributo: Id"},
        {"version a letter", "<NFe><infNFe versao=\"x\" Id=\"NFe123\"></infNFe></NFe>",
         "Não encontrei o atributo: versao"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        try
        {
            ler(nfe, c.xml);
            // Without this line a reader that accepted the text would pass the test in silence.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

// The model of a referred invoice ("01", "04") is no fiscal printer's model: reading it reports nothing, and the
// receipt's own model is still read and checked.
TEST(TNFeR, TheModelOfAReferredInvoiceIsNotReadAsAReceiptsCode)
{
    TNFe original;
    nfeteste::PreencherNFeCompleta(original);
    const std::string xml = gerar(original);
    // These two checks prove that the document really holds the invoice models 01 and 04;
    // otherwise the absence of alerts below would say nothing.
    ASSERT_NE(xml.find("<refNF><cUF>35</cUF><AAMM>2402</AAMM><CNPJ>04252011000110</CNPJ><mod>01</mod>"),
              std::string::npos);
    ASSERT_NE(xml.find("<mod>04</mod>"), std::string::npos);
    // The first pass reads the document as written, the second with the receipt's model 2D turned
    // into the unknown 9Z.
    for (const bool cupomEstranho : {false, true})
    {
        std::string texto = xml;
        if (cupomEstranho)
            texto.replace(texto.find("<mod>2D</mod>"), 13, "<mod>9Z</mod>");
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.Arquivo = texto;
        r.LerXml();
        // The search text ends in "0", so it matches an alert for 01 as well as for 04, but not
        // the one for 9Z.
        EXPECT_EQ(r.Alertas.Text().find("código desconhecido 0"), std::string::npos) << r.Alertas.Text();
        // Two truth values are compared: the alert must be there in the second pass and must be
        // absent in the first.
        EXPECT_EQ(r.Alertas.Text().find("mod: código desconhecido 9Z") != std::string::npos, cupomEstranho)
            << r.Alertas.Text();
        // References of several kinds share one list. The receipt is recognised by its filled
        // nCOO, and the pointer looks into lido, so it must not outlive this pass.
        const TRefECF *ecf = nullptr;
        for (size_t i = 0; i < lido.Ide.NFref.Count(); ++i)
            if (!lido.Ide.NFref[i].RefECF.nCOO.empty())
                ecf = &lido.Ide.NFref[i].RefECF;
        ASSERT_NE(ecf, nullptr);
        // An unknown receipt model falls to the empty entry, while the number checked next is
        // still read: one bad code does not cost the rest of the reference.
        EXPECT_EQ(ecf->modelo, cupomEstranho ? ECFModRefVazio : ECFModRef2D);
        EXPECT_EQ(ecf->nCOO, "000123");
    }
}

// A number that the element's text does not hold whole is refused with the element's path, never read as 0 nor as
// the digits around the junk; a whole number of the layout has no sign. Empty elements and the good spellings read.
TEST(TNFeR, ANumberThatIsNoneIsRefusedWithThePath)
{
    TNFe original;
    nfeteste::PreencherNFe(original);
    const std::string xml = gerar(original);
    // The text with the first element of the name holding another text.
    const auto comValor = [&](const std::string &tag, const std::string &valor) {
        // Works on a copy, so each case starts from the same good text and has one altered
        // element.
        std::string t = xml;
        const size_t a = t.find("<" + tag + ">");
        const size_t f = t.find("</" + tag + ">", a);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda returns
        // a string. When the tag is missing, the text goes back unchanged.
        EXPECT_NE(f, std::string::npos) << tag;
        // The content starts after "<", the name and ">", hence size + 2. With vNF at 100 holding
        // "115.00", the content starts at 105, the closing tag at 111, and 111 - 100 - 3 - 2 gives
        // the 6 characters to replace.
        if (f != std::string::npos)
            t.replace(a + tag.size() + 2, f - a - tag.size() - 2, valor);
        return t;
    };
    struct Recusado
    {
        const char *tag, *valor, *caminho;
    };
    // The cases cover junk inside, a space, a trailing sign, a thousands separator and a letter O
    // for a zero. For whole numbers come a sign, a stray symbol, twenty nines, which exceed 64
    // bits, and a decimal part that is refused even when zero. The path starts below infNFe and
    // gives no item number.
    const Recusado recusados[] = {
        {"vNF", "11A.50", "total/ICMSTot/vNF"},
        {"vNF", "1 15.00", "total/ICMSTot/vNF"},
        {"vNF", "115.00-", "total/ICMSTot/vNF"},
        {"vNF", "1.000,50", "total/ICMSTot/vNF"},
        {"qCom", "4x.0000", "det/prod/qCom"},
        {"vUnCom", "5O.00", "det/prod/vUnCom"},
        {"nNF", "-4321", "ide/nNF"},
        {"nNF", "43*21", "ide/nNF"},
        {"nNF", "99999999999999999999", "ide/nNF"},
        {"cMunFG", "3550308.0", "ide/cMunFG"},
    };
    for (const Recusado &c : recusados)
    {
        SCOPED_TRACE(std::string(c.tag) + " " + c.valor);
        TNFe lido;
        try
        {
            ler(lido, comValor(c.tag, c.valor));
            // Reached when the bad text was accepted, whatever number came out of it.
            ADD_FAILURE() << "read";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_EQ(e.what(), std::string("Conteúdo inválido em ") + c.caminho + ": \"" + c.valor + "\"");
        }
    }
    struct Lido
    {
        const char *tag, *valor;
        std::function<bool(const TNFe &)> confere;
    };
    // A comma is accepted as the decimal mark, so "115,5" is 115.5, although "1.000,50" above is
    // refused for mixing both marks. Empty content reads as zero, and leading zeros are dropped:
    // "004321" is 4321.
    const Lido lidos[] = {
        {"vNF", "115.00", [](const TNFe &n) { return n.Total.ICMSTot.vNF == Currency(115); }},
        {"vNF", "115,5", [](const TNFe &n) { return n.Total.ICMSTot.vNF == Currency::fromText("115.5"); }},
        {"vNF", "", [](const TNFe &n) { return n.Total.ICMSTot.vNF == Currency(); }},
        {"qCom", "4.0000", [](const TNFe &n) { return n.Det[0].Prod.qCom == Currency(4); }},
        {"nNF", "004321", [](const TNFe &n) { return n.Ide.nNF == 4321; }},
    };
    for (const Lido &c : lidos)
    {
        SCOPED_TRACE(std::string(c.tag) + " " + c.valor);
        TNFe lido;
        ler(lido, comValor(c.tag, c.valor));
        EXPECT_TRUE(c.confere(lido));
    }
}

namespace
{
// A small document of the given version around the given groups of infNFe.
std::string documento(const std::string &versao, const std::string &grupos, const std::string &depois = "")
{
    return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"" + versao +
           "\" Id=\"NFe35240304252011000110550010000012341402137859\">" + grupos + "</infNFe>" + depois + "</NFe>";
}
} // namespace

// What each layout version reads, and what the reader sets where the document is silent.
TEST(TNFeR, SmallDocumentsReadByTheirVersion)
{
    // antes prepares the object before the reading, so a case can tell "left alone" from "set by
    // the reader"; confere judges the result.
    struct Caso
    {
        const char *nome;
        std::string xml;
        std::function<void(TNFe &)> antes;
        std::function<bool(const TNFe &)> confere;
    };
    // The old and new date fields hold different days, so choosing the wrong one shows: 2020-03-01
    // is right for 2.00, and 2021-01-01 would come from dhEmi.
    const std::string ide200 = "<ide><cUF>35</cUF><nNF>7</nNF><dEmi>2020-03-01</dEmi><dSaiEnt>2020-03-02</dSaiEnt>"
                               "<hSaiEnt>10:11:12</hSaiEnt><dhEmi>2021-01-01T00:00:00</dhEmi></ide>";
    // The offset is dropped, not applied: 14:05:09-03:00 must read as 14:05:09 and not as
    // 17:05:09.
    const std::string ide310 = "<ide><dhEmi>2020-03-01T14:05:09-03:00</dhEmi><dEmi>2021-01-01</dEmi></ide>";
    // The number 3 stands without items 1 and 2, so the reader may not stop at the first gap; the
    // item still lands at index 0.
    const std::string item = "<det nItem=\"3\"><prod><cProd>A</cProd></prod><imposto><ICMS><ICMS10><orig>0</orig>"
                             "<CST>10</CST></ICMS10></ICMS></imposto></det>";
    // Several cases turn on the group around a code: 10 inside ICMSPart becomes cstPart10 and 41
    // inside ICMSST becomes cstRep41, while 60 inside ICMS60 stays cst60. For IPI, a code that was
    // read wins over the kind of document, which decides when neither group is there.
    const std::vector<Caso> casos = {
        {"2.00 reads dEmi, dSaiEnt and hSaiEnt, not dhEmi",
         documento("2.00", ide200),
         {},
         [](const TNFe &n) {
             return n.Ide.dEmi == EncodeDate(2020, 3, 1) && n.Ide.dSaiEnt == EncodeDate(2020, 3, 2) &&
                    n.Ide.hSaiEnt == EncodeTime(10, 11, 12, 0);
         }},
        {"version 0 counts as 2.00",
         documento("0", ide200),
         {},
         [](const TNFe &n) { return n.infNFe.GetVersao() == 2.00 && n.Ide.dEmi == EncodeDate(2020, 3, 1); }},
        {"3.10 reads dhEmi without its offset, not dEmi",
         documento("3.10", ide310),
         {},
         [](const TNFe &n) { return n.Ide.dEmi == EncodeDateTime(2020, 3, 1, 14, 5, 9); }},
        {"no <total: no items", documento("4.00", item), {}, [](const TNFe &n) { return n.Det.Count() == 0; }},
        {"an item is found by its number",
         documento("4.00", item + "<total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Prod.cProd == "A"; }},
        // The document is read in its normal form, where every attribute stands between double quotes.
        {"an item number under apostrophes is read as any other",
         documento("4.00", "<det nItem='1'><prod><cProd>B</cProd></prod></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Prod.cProd == "B"; }},
        {"ICMS10 beside ICMSPart is the sharing situation",
         documento("4.00", "<det nItem=\"1\"><imposto><ICMS><ICMSPart><orig>0</orig><CST>10</CST></ICMSPart></ICMS>"
                           "</imposto></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Imposto.ICMS.CST == cstPart10; }},
        {"41 with ICMSST is the repasse",
         documento("4.00", "<det nItem=\"1\"><imposto><ICMS><ICMSST><orig>0</orig><CST>41</CST></ICMSST></ICMS>"
                           "</imposto></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Imposto.ICMS.CST == cstRep41; }},
        {"60 without ICMSST stays 60",
         documento("4.00", "<det nItem=\"1\"><imposto><ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS>"
                           "</imposto></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Imposto.ICMS.CST == cst60; }},
        {"IPINT 53 whatever the kind of document",
         documento("4.00", "<ide><tpNF>1</tpNF></ide><det nItem=\"1\"><imposto><IPI><cEnq>999</cEnq><IPINT>"
                           "<CST>53</CST></IPINT></IPI></imposto></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Imposto.IPI.CST == ipi53; }},
        {"an IPI of neither group takes the kind of document",
         documento("4.00", "<ide><tpNF>1</tpNF></ide><det nItem=\"1\"><imposto><IPI><cEnq>999</cEnq></IPI>"
                           "</imposto></det><total></total>"),
         {},
         [](const TNFe &n) { return n.Det.Count() == 1 && n.Det[0].Imposto.IPI.CST == ipi03; }},
        {"4.00 payments are the detPag of the pag, with its change",
         documento("4.00", "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag><detPag><tPag>03</tPag>"
                           "<vPag>5.00</vPag></detPag><vTroco>1.50</vTroco></pag>"),
         {},
         [](const TNFe &n) {
             // One pag holds two detPag, so a count of 2 shows that the inner groups are the
             // payments.
             return n.pag.Count() == 2 && n.pag[1].tPag == fpCartaoCredito && n.pag[1].vPag == Currency(5) &&
                    n.pag.vTroco == Currency::fromText("1.5");
         }},
        {"3.10 payments are the pag groups, the change untouched",
         documento("3.10", "<pag><tPag>01</tPag><vPag>10.00</vPag></pag><pag><tPag>03</tPag><vPag>5.00</vPag></pag>"),
         [](TNFe &n) { n.pag.vTroco = 7; },
         [](const TNFe &n) { return n.pag.Count() == 2 && n.pag.vTroco == Currency(7); }},
        {"2.00 leaves the payments as they were", documento("2.00", "<pag><tPag>03</tPag><vPag>5.00</vPag></pag>"),
         [](TNFe &n) { n.pag.New().vPag = 9; },
         [](const TNFe &n) { return n.pag.Count() == 1 && n.pag[0].vPag == Currency(9); }},
        {"absent codes read as the tables' empty entries",
         documento("4.00", "<ide><nNF>1</nNF></ide><emit><xNome>X</xNome></emit><det nItem=\"1\"><prod>"
                           "<cProd>A</cProd></prod></det><total></total>"),
         [](TNFe &n) {
             // Both fields start with values other than the expected ones, so the case passes just
             // when the reader overwrites them for absent tags.
             n.Emit.CRT = crtSimplesNacional;
             n.Ide.indPag = ipVista;
         },
         [](const TNFe &n) {
             return n.Emit.CRT == crtRegimeNormal && n.Ide.indPag == ipNenhum && n.Det.Count() == 1 &&
                    n.Det[0].Prod.IndTot == itNaoSomaTotalNFe;
         }},
        {"no recipient: not a taxpayer, the name kept", documento("4.00", "<ide></ide>"),
         [](TNFe &n) {
             // Without a dest group the indicator is still replaced, but the name from before
             // stays.
             n.Dest.xNome = "ANTES";
             n.Dest.indIEDest = inContribuinte;
         },
         [](const TNFe &n) { return n.Dest.indIEDest == inNaoContribuinte && n.Dest.xNome == "ANTES"; }},
        {"references undone in text",
         documento("4.00", "<emit><xNome>A &amp; B</xNome></emit>"),
         {},
         [](const TNFe &n) { return n.Emit.xNome == "A & B"; }},
        {"a QR code in CDATA comes back plain",
         documento("4.00", "", "<infNFeSupl><qrCode><![CDATA[https://x/?p=1&b=2]]></qrCode></infNFeSupl>"),
         {},
         [](const TNFe &n) { return n.infNFeSupl.qrCode == "https://x/?p=1&b=2"; }},
        {"the municipality of the withholding read",
         documento("4.00", "<transp><modFrete>9</modFrete><retTransp><vServ>1.00</vServ><CFOP>5353</CFOP>"
                           "<cMunFG>3550308</cMunFG></retTransp></transp>"),
         {},
         [](const TNFe &n) { return n.Transp.retTransp.cMunFG == 3550308; }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        // Most cases leave antes empty, and calling an empty std::function throws
        // bad_function_call.
        if (c.antes)
            c.antes(nfe);
        ler(nfe, c.xml);
        EXPECT_TRUE(c.confere(nfe));
    }
}

// What cannot be read stops the reading: a date that is no date, the withholding without its municipality.
TEST(TNFeR, WhatCannotBeReadStopsTheReading)
{
    // Each broken text sits under a version that reads its field. A bad dhEmi under 2.00, for
    // example, would be skipped and prove nothing. The last document differs from the accepted
    // withholding case above in lacking CFOP and cMunFG.
    const std::vector<std::pair<const char *, std::string>> casos = {
        {"a date that is no date", documento("3.10", "<ide><dhEmi>2020-13-45T10:00:00</dhEmi></ide>")},
        {"a date-time of letters", documento("3.10", "<ide><dhEmi>ontem</dhEmi></ide>")},
        {"a date of letters", documento("2.00", "<ide><dEmi>abcd-ef-gh</dEmi></ide>")},
        {"a time cut short", documento("2.00", "<ide><hSaiEnt>10:1</hSaiEnt></ide>")},
        {"a due date of letters",
         documento("4.00", "<cobr><dup><nDup>1</nDup><dVenc>amanha</dVenc><vDup>1.00</vDup></dup></cobr>")},
        {"withholding without its municipality",
         documento("4.00", "<transp><modFrete>9</modFrete><retTransp><vServ>1.00</vServ></retTransp></transp>")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.first);
        TNFe nfe;
        // The kind of exception is left open here; what counts is that the reading does not finish
        // with an invented date.
        EXPECT_ANY_THROW(ler(nfe, c.second));
    }
}

// Reading the same text twice into one object gives the lists once.
TEST(TNFeR, ReadingTwiceDoesNotDoubleTheLists)
{
    TNFe original;
    nfeteste::PreencherNFeCompleta(original);
    const std::string xml = gerar(original);
    TNFe lido;
    ler(lido, xml);
    // The second reading meets lists that are already filled, so the reader has to empty them
    // before adding; otherwise each count below would double.
    ler(lido, xml);
    EXPECT_EQ(lido.Det.Count(), original.Det.Count());
    EXPECT_EQ(lido.pag.Count(), original.pag.Count());
    EXPECT_EQ(lido.Cobr.Dup.Count(), original.Cobr.Dup.Count());
    EXPECT_EQ(lido.Transp.Vol.Count(), original.Transp.Vol.Count());
    EXPECT_EQ(lido.Ide.NFref.Count(), original.Ide.NFref.Count());
    // Guards the index below, and keeps the comparison of volumes from passing as zero against
    // zero.
    ASSERT_GT(lido.Transp.Vol.Count(), 0u);
    // The seals are a list inside a list item, so they are checked apart from the volumes that
    // hold them.
    EXPECT_EQ(lido.Transp.Vol[0].Lacres.Count(), original.Transp.Vol[0].Lacres.Count());
}
