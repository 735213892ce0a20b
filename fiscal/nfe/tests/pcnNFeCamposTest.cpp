// pcnNFeCamposTest.cpp - a row put into the ICMS totals reaches the XML writer and reader, the TXT layout, writer
// and reader, and the INI writer and reader, with nothing else changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "NFeTesteSupport.h"
#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/tests/ComLinha.h"
#include "fiscal/nfe/pcnNFeR.h"
#include "fiscal/nfe/pcnNFeTXT.h"
#include "fiscal/nfe/pcnNFeTXTR.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// The built-in rows with two of them replaced by elements no layout has: one in the totals record, one in a
// record of its own. They keep their members, so the values they carry are the only way those members travel.
class ComLinhaDeTeste
{
public:
    // Builds a full replacement table instead of patching the one in force: the built-in rows are
    // copied one by one, two are exchanged by tag, and the result is installed. The new rows take
    // the places of the old ones, which is why the assertions can name their neighbours in the
    // XML.
    ComLinhaDeTeste()
    {
        // The loop variable is a copy, so assigning to it changes neither the built-in table nor
        // the range being walked. Rows that match no tag pass through untouched, and the table
        // keeps its length and order.
        for (TValorICMSTot v : ValoresICMSTot())
        {
            // The braces fill the row by position: tag, identifier, description, member,
            // occurrences, first layout, TXT placement, older INI key and column. Adding a member
            // in the middle of the row type would shift these values, so such rows need checking
            // whenever the type changes.
            if (v.tag == "vTotTrib")
                v = {"vTesteTot", "W16b", "Valor de teste", &TICMSTot::vTotTrib, 1, 0, rtGrupo, "ValorTeste", "vnf"};
            else if (v.tag == "vICMSUFRemet")
                v = {"vTesteProprio", "W04z", "Valor de teste", &TICMSTot::vICMSUFRemet, 1, 4.00, rtProprio, "", ""};
            // Runs for replaced and untouched rows alike. Were it inside one of the branches, the
            // installed table would lose the other totals and the surrounding XML and TXT checks
            // would fail with it.
            fLinhas.push_back(v);
        }
        // The rows handed over are a member of this object, so they exist for as long as the
        // replacement is in force, until the destructor below sets the table back.
        TrocarValoresICMSTot(fLinhas);
    }
    // An empty list means "back to the built-in rows", which the test after this one confirms.
    // Doing it in a destructor matters because a failed ASSERT returns from the test function at
    // once, and the replaced rows would otherwise stay in place for the tests that run later in
    // the same process.
    ~ComLinhaDeTeste() { TrocarValoresICMSTot({}); }

private:
    // Members are destroyed after the destructor's body has run, so the table has already been
    // reset by the time these rows go away.
    std::vector<TValorICMSTot> fLinhas;
};

// Cuts a generated text into lines without their endings, so the TXT, the INI and the layouts can
// be compared by whole lines. A vector is returned because the tests also look at the neighbour of
// a found line and edit single records.
std::vector<std::string> Linhas(const std::string &texto)
{
    // The string list does the splitting and is local; the strings are copied into the vector
    // before it is destroyed.
    TStringList l;
    l.setText(texto);
    return std::vector<std::string>(l.begin(), l.end());
}

// Asks for an exact, complete line. A record with one field more, fewer or in another place does
// not match, so a single positive check of a layout line also proves that nothing else was added
// to that record.
bool Tem(const std::vector<std::string> &linhas, const std::string &linha)
{
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

// The offsets by the state's rules, not the machine's, for the length of a test.
class FusoDoEstado
{
public:
    // The current mode is saved in the initialiser list, before the body changes it. Saving it
    // after the change would store tzPCN and make the destructor restore the wrong mode.
    FusoDoEstado() : fAntes(TimeZoneConf().ModoDeteccao()) { TimeZoneConf().setModoDeteccao(tzPCN); }
    // The setting belongs to a shared configuration object and not to one document, so it has to
    // go back even when an assertion ends the test early.
    ~FusoDoEstado() { TimeZoneConf().setModoDeteccao(fAntes); }

private:
    // Mode found on entry, put back on exit. Nested uses unwind correctly because each object
    // remembers the value it saw.
    TTimeZoneModoDeteccao fAntes;
};

// The document an XML reads back as.
TNFe LidoDoXml(const std::string &xml)
{
    // Declared before the reader, which is given this document to fill and therefore must not
    // outlive it. The reader's alerts are dropped with it, so tests that check messages create
    // their own TNFeR instead of calling this helper.
    TNFe nfe;
    TNFeR r(nfe);
    // Takes the XML text itself, not a file name, and has to be assigned before LerXml is called.
    r.Leitor.Arquivo = xml;
    r.LerXml();
    return nfe;
}

// The document an INI reads back as, with the reader's default settings.
TNFe LidoDoIni(const std::string &ini)
{
    // Starts from an untouched document, so a value found afterwards came from the INI or from the
    // model's own defaults. The warnings gathered in avisos are not handed back; tests that need
    // the vector call LerArqIni directly.
    TNFe nfe;
    std::vector<std::string> avisos;
    LerArqIni(nfe, ini, TConfIniNFe{}, avisos);
    return nfe;
}

// The common starting document: the shared fixture plus three amounts in the totals. Tests that
// count on a neighbour such as vICMSUFDest at 6.00, or on vTotTrib at 31.45, depend on the values
// set here.
TNFe Documento()
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    // Amounts with cents are given as text because a literal such as 31.45 has no exact binary
    // form; the comparisons after each round trip are then against the exact decimal.
    nfe.Total.ICMSTot.vTotTrib = Currency::fromText("31.45");
    // This neighbour is filled so that its element is written right before the replaced
    // vICMSUFRemet and the position of the new element can be checked.
    nfe.Total.ICMSTot.vICMSUFDest = 6;
    nfe.Total.ICMSTot.vICMSUFRemet = Currency::fromText("2.50");
    return nfe;
}
} // namespace

// Three tables are replaced at once, the document is written as XML and TXT in one pass and as INI
// in another, and each text is read into a fresh document. The values are compared through the
// original members, so any form still tied to the old element names would lose them.
TEST(CamposNFe, ARowPutIntoTheTotalsReachesEveryForm)
{
    // Declared ahead of the document, writer and readers, so the replaced rows are in force for
    // all the writing and reading and are withdrawn last.
    const ComLinhaDeTeste linha;
    // A text row has no amount member: the member pointer is null and the pointer to infCpl comes
    // last, after the type and the size of 50. "TextoTeste" is the older INI key, which the
    // hand-written INI further down uses in place of the tag.
    const ComLinha<TInfAdic> adicional("infCpl", {"xTesteCpl", "Z03", "Texto de teste", nullptr, 0, 0, rtGrupo,
                                                  "TextoTeste", "", tvValor, 50, &TInfAdic::infCpl});
    // No older INI key is given here, so the invoice value can only travel in the INI under the
    // row's tag.
    const ComLinha<TFat> fatura("vLiq", {"vTesteLiq", "Y06", "Valor de teste", &TFat::vLiq, 0, 0, rtGrupo, "", ""});
    TNFe nfe = Documento();
    nfe.InfAdic.infCpl = "ENTREGAR NA PORTA";
    nfe.Cobr.Fat.vLiq = Currency::fromText("299.90");
    TNFeW w(nfe);
    // Must be switched on before GerarXml, because the XML and the TXT are produced by the same
    // call. Left off, the TXT checks below would have nothing to look at.
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // XML: the new elements where their rows stand, the replaced ones gone.
    EXPECT_NE(xml.find("<vNF>305.00</vNF><vTesteTot>31.45</vTesteTot></ICMSTot>"), std::string::npos) << xml;
    // The neighbours belong to the search on purpose: the element has to appear between
    // vICMSUFDest and vFCP, the place of the row it replaced, and not merely somewhere in the
    // document.
    EXPECT_NE(xml.find("<vICMSUFDest>6.00</vICMSUFDest><vTesteProprio>2.50</vTesteProprio><vFCP>"), std::string::npos)
        << xml;
    // The absence of the old names is checked inside the totals alone. The destination tax group
    // of an item has a vICMSUFRemet of its own, governed by another table, and a search of the
    // whole document could meet it.
    const size_t tot = xml.find("<ICMSTot>");
    ASSERT_NE(tot, std::string::npos) << xml;
    // The second argument of substr is a length, hence the subtraction of the start from the
    // position of the closing tag.
    const std::string icmsTot = xml.substr(tot, xml.find("</ICMSTot>") - tot);
    // Searching for the name with its closing bracket but without an opening one finds both the
    // start tag and the end tag of the old element.
    EXPECT_EQ(icmsTot.find("vTotTrib>"), std::string::npos) << icmsTot;
    EXPECT_EQ(icmsTot.find("vICMSUFRemet>"), std::string::npos) << icmsTot;
    EXPECT_NE(xml.find("<xTesteCpl>ENTREGAR NA PORTA</xTesteCpl>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<infCpl>"), std::string::npos);
    EXPECT_NE(xml.find("<vTesteLiq>299.90</vTesteLiq></fat>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<vLiq>"), std::string::npos);
    {
        // The reader works while the replaced rows are still installed, so it has to recognise
        // vTesteTot and the others and put them back into the members their rows name.
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(lido.Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
        EXPECT_EQ(lido.InfAdic.infCpl, "ENTREGAR NA PORTA");
        EXPECT_EQ(lido.Cobr.Fat.vLiq, Currency::fromText("299.90"));
    }

    // TXT: the layout's totals record ends in the new field, the own record follows the others.
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // In the layout text each field name is followed by this two-byte mark. The generated records
    // do not carry it, so it appears in the layout checks alone.
    const std::string m = "\xC2\xA8";
    // Nineteen built-in fields stand first and VTESTETOT is the twentieth, right after VNF as in
    // the XML. Layout names are in capitals, and the record that holds the line is given in angle
    // brackets at its start. The own-record row is absent from this line.
    EXPECT_TRUE(Tem(layout, "<W02> W02|VBC" + m + "|VICMS" + m + "|VICMSDESON" + m + "|VFCP" + m + "|VBCST" + m +
                                "|VST" + m + "|VFCPST" + m + "|VFCPSTRET" + m + "|VPROD" + m + "|VFRETE" + m + "|VSEG" +
                                m + "|VDESC" + m + "|VII" + m + "|VIPI" + m + "|VIPIDEVOL" + m + "|VPIS" + m +
                                "|VCOFINS" + m + "|VOUTRO" + m + "|VNF" + m + "|VTESTETOT" + m));
    // The identifier of the row, W04z, becomes the record's name, in capitals in the layout and as
    // spelled in the row in the generated text. The key in brackets stays that of the totals,
    // under which the record hangs.
    EXPECT_TRUE(Tem(layout, "<W02> W04Z|VTESTEPROPRIO" + m));
    EXPECT_TRUE(Tem(layout, "<Z01> Z|INFADFISCO" + m + "|XTESTECPL" + m));
    EXPECT_TRUE(Tem(layout, "<Y02> Y02|NFAT" + m + "|VORIG" + m + "|VDESC" + m + "|VTESTELIQ" + m));
    // The row's first layout is 4.00, so the same table must yield no W04Z record when the 3.10
    // layout is asked for.
    EXPECT_FALSE(Tem(Linhas(CarregarLayoutTXT("3.10")), "<W02> W04Z|VTESTEPROPRIO" + m)) << "a 4.00 element";
    const std::vector<std::string> registros = Linhas(txt);
    EXPECT_TRUE(Tem(registros, "W04z|2.50")) << txt;
    // Calling rfind with position 0 tries the start of the string and nothing else, which makes it
    // a starts-with test. The bar in the prefix keeps a record whose name merely begins with W02
    // from being taken.
    const auto w02 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("W02|", 0) == 0; });
    // Guards the dereference that follows; without it a missing record would mean reading the end
    // iterator instead of a readable failure.
    ASSERT_NE(w02, registros.end()) << txt;
    // Only the last two fields are pinned: the note's total, 305.00, and the new field behind it
    // with 31.45, in the order the layout line gives.
    EXPECT_TRUE(w02->ends_with("|305.00|31.45")) << *w02;
    {
        // One reader takes the whole text and may hold several documents, so the count is asserted
        // before the first is indexed.
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt));
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
        EXPECT_EQ(leitor.NFes[0].InfAdic.infCpl, "ENTREGAR NA PORTA");
        EXPECT_EQ(leitor.NFes[0].Cobr.Fat.vLiq, Currency::fromText("299.90"));
    }

    // INI: written under the new keys, read from them, and the row's older key read before its own.
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // The INI uses a decimal comma and drops trailing zeros: 31.45 stays 31,45, while 2.50 becomes
    // 2,5 and 299.90 becomes 299,9. The XML and TXT checks above show the same amounts with a
    // point and two decimals.
    EXPECT_TRUE(Tem(chaves, "vTesteTot=31,45")) << ini;
    EXPECT_TRUE(Tem(chaves, "vTesteProprio=2,5")) << ini;
    EXPECT_TRUE(Tem(chaves, "xTesteCpl=ENTREGAR NA PORTA")) << ini;
    EXPECT_TRUE(Tem(chaves, "vTesteLiq=299,9")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        // The same INI text goes back through the reader with the rows still installed, which
        // proves that writer and reader agree on the keys.
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(lido.Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
        EXPECT_EQ(lido.InfAdic.infCpl, "ENTREGAR NA PORTA");
        EXPECT_EQ(lido.Cobr.Fat.vLiq, Currency::fromText("299.90"));
        TNFe antigo;
        // Both keys of the total are present with different values, so the result tells which one
        // was read: 7.25 comes from ValorTeste, the older key, and the 1 under vTesteTot is passed
        // over. The additional text is given by its older key alone.
        LerArqIni(antigo, "[Total]\nValorTeste=7,25\nvTesteTot=1\n[DadosAdicionais]\nTextoTeste=VELHA\n", TConfIniNFe{},
                  alertas);
        EXPECT_EQ(antigo.Total.ICMSTot.vTotTrib, Currency::fromText("7.25"));
        EXPECT_EQ(antigo.InfAdic.infCpl, "VELHA");
    }
}

// The inner block ends the life of the replacement before anything is written, so the rest of the
// test sees what a later test would see. Without the restoring destructor the vTesteTot element
// would still turn up here.
TEST(CamposNFe, TheBuiltInRowsComeBackAfterATest)
{
    {
        const ComLinhaDeTeste linha;
        // Compares the table in force with the built-in one by address. It proves that the
        // replacement really was installed inside the block, so the checks after it do not pass
        // merely because nothing was ever replaced.
        ASSERT_NE(ValoresICMSTot().data(), ValoresGrupoPadrao<TICMSTot>().data());
    }
    // Written after the block has closed: the total goes out as vTotTrib again and is once more
    // the last element of the group.
    TNFe nfe = Documento();
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<vTotTrib>31.45</vTotTrib></ICMSTot>"), std::string::npos);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("vTesteTot"), std::string::npos);
    EXPECT_EQ(w.Gerador.ArquivoFormatoTXT.find("W04z"), std::string::npos);
    TNFeTXTR leitor;
    // The TXT reader must have returned to the built-in rows too, or the last field of the totals
    // record would not land in vTotTrib.
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT));
    EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
}

// The same for the groups of an item and one written only when it holds an amount.
TEST(CamposNFe, RowsPutIntoTheItemTaxesAndTheWithheldTaxesReachEveryForm)
{
    // The tag looked for is the same as one of the totals, but the table is chosen by the record
    // type, so the totals' own vICMSUFRemet row is not affected by this replacement.
    const ComLinha<TICMSUFDest> uf("vICMSUFRemet", {"vTesteUF", "NA18", "Valor de teste", &TICMSUFDest::vICMSUFRemet, 1,
                                                    0, rtGrupo, "ValorTesteUF", ""});
    // With zero occurrences and no first layout this row is optional in all layouts; the amount
    // set below is what makes its element appear.
    const ComLinha<TretTrib> ret("vRetPrev",
                                 {"vTesteRet", "W31", "Valor de teste", &TretTrib::vRetPrev, 0, 0, rtGrupo, "", ""});
    // Import tax of an item, again a table of its own. The three replacements of this test
    // therefore act side by side without one touching another's rows.
    const ComLinha<TII> ii("vIOF", {"vTesteII", "P05", "Valor de teste", &TII::vIOF, 1, 0, rtGrupo, "", ""});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    ASSERT_GE(nfe.Det.Count(), 2u);
    // Three different amounts in three groups, so a value that landed in the wrong group would not
    // match any of the comparisons further down.
    nfe.Det[0].Imposto.ICMSUFDest.vICMSUFRemet = Currency::fromText("1.25");
    nfe.Det[1].Imposto.II.vIOF = Currency::fromText("0.75");
    nfe.Total.retTrib.vRetPrev = Currency::fromText("3.30");
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // The amount before it, 6.00, comes from the fixture; the new element must close the group, as
    // the row it replaces did.
    EXPECT_NE(xml.find("<vICMSUFDest>6.00</vICMSUFDest><vTesteUF>1.25</vTesteUF></ICMSUFDest>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<vTesteRet>3.30</vTesteRet></retTrib>"), std::string::npos) << xml;
    // The value is part of this search because the totals keep an element of the same name, whose
    // table was not changed here.
    EXPECT_EQ(xml.find("vICMSUFRemet>1.25"), std::string::npos);
    EXPECT_EQ(xml.find("vRetPrev>"), std::string::npos);
    EXPECT_NE(xml.find("<vTesteII>0.75</vTesteII></II>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("vIOF>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        // Item positions survive the round trip, so the same indexes used to fill the members are
        // used to check them.
        EXPECT_EQ(lido.Det[0].Imposto.ICMSUFDest.vICMSUFRemet, Currency::fromText("1.25"));
        EXPECT_EQ(lido.Total.retTrib.vRetPrev, Currency::fromText("3.30"));
        EXPECT_EQ(lido.Det[1].Imposto.II.vIOF, Currency::fromText("0.75"));
    }

    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    const std::string m = "\xC2\xA8";
    // Nine fields, the new one last. In this record the field order is the order of the rows, so
    // the replaced row keeps the ninth place.
    EXPECT_TRUE(Tem(layout, "<NA01> NA|VBCUFDEST" + m + "|VBCFCPUFDEST" + m + "|PFCPUFDEST" + m + "|PICMSUFDEST" + m +
                                "|PICMSINTER" + m + "|PICMSINTERPART" + m + "|VFCPUFDEST" + m + "|VICMSUFDEST" + m +
                                "|VTESTEUF" + m));
    EXPECT_TRUE(Tem(layout, "<W23> W23|VRETPIS" + m + "|VRETCOFINS" + m + "|VRETCSLL" + m + "|VBCIRRF" + m + "|VIRRF" +
                                m + "|VBCRETPREV" + m + "|VTESTERET" + m));
    EXPECT_TRUE(Tem(layout, "<P01> P|VBC" + m + "|VDESPADU" + m + "|VII" + m + "|VTESTEII" + m));
    const std::vector<std::string> registros = Linhas(txt);
    // Takes the first import tax record of the whole text. The tax was filled on the second item,
    // and the check on 0.75 holds because no earlier item writes such a record.
    const auto p =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("P|", 0) == 0; });
    ASSERT_NE(p, registros.end()) << txt;
    // Checking the end of the record is enough here: the base, expenses and tax amounts in front
    // of it belong to the fixture.
    EXPECT_TRUE(p->ends_with("|0.75")) << *p;
    const auto na =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("NA|", 0) == 0; });
    ASSERT_NE(na, registros.end()) << txt;
    // The share of the destination State, 6.00, stands directly before the new 1.25, as in the
    // layout line.
    EXPECT_TRUE(na->ends_with("|6.00|1.25")) << *na;
    const auto w23 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("W23|", 0) == 0; });
    ASSERT_NE(w23, registros.end()) << txt;
    EXPECT_TRUE(w23->ends_with("|3.30")) << *w23;
    {
        TNFeTXTR leitor;
        // The alerts are streamed into the failure message, since a refused text gives no other
        // hint of which record stopped the reader.
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Det[0].Imposto.ICMSUFDest.vICMSUFRemet, Currency::fromText("1.25"));
        EXPECT_EQ(leitor.NFes[0].Total.retTrib.vRetPrev, Currency::fromText("3.30"));
        EXPECT_EQ(leitor.NFes[0].Det[1].Imposto.II.vIOF, Currency::fromText("0.75"));
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // The keys are the tags themselves, as none of the three rows names a separate key to be
    // written. 3.30 loses its trailing zero and appears as 3,3.
    EXPECT_TRUE(Tem(chaves, "vTesteUF=1,25")) << ini;
    EXPECT_TRUE(Tem(chaves, "vTesteRet=3,3")) << ini;
    EXPECT_TRUE(Tem(chaves, "vTesteII=0,75")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        // An older key is named by one of the rows, but this INI contains none, so the values have
        // to come from the rows' own keys.
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        ASSERT_GE(lido.Det.Count(), 2u);
        EXPECT_EQ(lido.Det[0].Imposto.ICMSUFDest.vICMSUFRemet, Currency::fromText("1.25"));
        EXPECT_EQ(lido.Det[1].Imposto.II.vIOF, Currency::fromText("0.75"));
        EXPECT_EQ(lido.Total.retTrib.vRetPrev, Currency::fromText("3.30"));
    }
}

// Whole-number and code rows: a row of each put into the service tax of an item reaches every form, and a code no
// table knows is reported and leaves the member as it was.
TEST(CamposNFe, WholeNumberAndCodeRowsPutIntoTheServiceTaxReachEveryForm)
{
    // Designated initialisers must follow the order in which the row type declares its members;
    // those left out keep their defaults. This row points at an int member through inteiro instead
    // of an amount or a text.
    const ComLinha<TISSQN> mun("cMun", {.tag = "cTesteMun",
                                        .ID = "U15",
                                        .descricao = "Município de teste",
                                        .desde = 3.10,
                                        .tamanho = 7,
                                        .inteiro = &TISSQN::cMun});
    // CodigoGrupo ties the member to its pair of conversions at compile time: one gives the code
    // to be written, the other turns a code back into the enumeration. The row therefore works for
    // a code without knowing the enumeration's type.
    const ComLinha<TISSQN> ind("indIncentivo",
                               {.tag = "indTeste",
                                .ID = "U18",
                                .descricao = "Indicador de teste",
                                .ocorrencias = 1,
                                .desde = 3.10,
                                .tamanho = 1,
                                .codigo = CodigoGrupo<&TISSQN::indIncentivo, indIncentivoToStr, StrToindIncentivo>()});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // Searches for the first item with a municipality of the taxable event, the mark of a service
    // item in the fixture. If none had it, n would end equal to the item count and the assertion
    // after the loop would stop the test before any indexing.
    size_t n = 0;
    while (n < nfe.Det.Count() && nfe.Det[n].Imposto.ISSQN.cMunFG == 0)
        ++n;
    ASSERT_LT(n, nfe.Det.Count()) << "the document has a service item";
    // This member is apart from the municipality that identified the item, cMunFG, so both fields
    // of the record can be told from each other.
    nfe.Det[n].Imposto.ISSQN.cMun = 3304557;
    nfe.Det[n].Imposto.ISSQN.indIncentivo = iiNao;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // "2" is the published code of "no incentive".
    EXPECT_NE(xml.find("<cServico>1401</cServico><cTesteMun>3304557</cTesteMun><cPais>1058</cPais>"
                       "<nProcesso>PROC-1</nProcesso><indTeste>2</indTeste></ISSQN>"),
              std::string::npos)
        << xml;
    // The number belongs to the search because the address groups have cMun elements too, which
    // this replacement leaves as they were.
    EXPECT_EQ(xml.find("<cMun>3304557"), std::string::npos);
    EXPECT_EQ(xml.find("<indIncentivo>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_GT(lido.Det.Count(), n);
        EXPECT_EQ(lido.Det[n].Imposto.ISSQN.cMun, 3304557);
        EXPECT_EQ(lido.Det[n].Imposto.ISSQN.indIncentivo, iiNao);
        TNFe estranho;
        TNFeR e(estranho);
        // The written XML is altered in one place, from code 2 to code 7, so anything the reader
        // reports can only concern that element. It needs a reader of its own, as the helper would
        // drop the alerts.
        e.Leitor.Arquivo = StringReplace(xml, "<indTeste>2</indTeste>", "<indTeste>7</indTeste>");
        e.LerXml();
        // The comparison is with a freshly made service tax: an unknown code must leave the member
        // exactly as the model starts it, not turn it into some default of the conversion.
        EXPECT_EQ(estranho.Det[n].Imposto.ISSQN.indIncentivo, TISSQN{}.indIncentivo);
        // The alert names the element by the tag of the installed row, not by the built-in name.
        EXPECT_NE(e.Alertas.Text().find("indTeste: código desconhecido 7"), std::string::npos) << e.Alertas.Text();
    }

    const std::string m = "\xC2\xA8";
    // Sixteen fields: the new municipality sits between the service code and the country, the
    // indicator closes the record. Both places are those of the built-in rows they took over from.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")),
                    "<U01> U|VBC" + m + "|VALIQ" + m + "|VISSQN" + m + "|CMUNFG" + m + "|CLISTSERV" + m + "|VDEDUCAO" +
                        m + "|VOUTRO" + m + "|VDESCINCOND" + m + "|VDESCCOND" + m + "|VISSRET" + m + "|INDISS" + m +
                        "|CSERVICO" + m + "|CTESTEMUN" + m + "|CPAIS" + m + "|NPROCESSO" + m + "|INDTESTE" + m));
    // The rows of 3.10 stay out of 2.00, whose record still ends in the situation code it alone has.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<U01> U|VBC" + m + "|VALIQ" + m + "|VISSQN" + m + "|CMUNFG" +
                                                           m + "|CLISTSERV" + m + "|CSITTRIB" + m));
    // Not const, unlike in the other tests, because the last field of the service record is
    // overwritten below to produce an unknown code.
    std::vector<std::string> registros = Linhas(txt);
    const auto u =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("U|", 0) == 0; });
    ASSERT_NE(u, registros.end()) << txt;
    // The last five fields are service code 1401, municipality 3304557, country 1058, process
    // PROC-1 and the indicator 2, in the order of the XML.
    EXPECT_TRUE(u->ends_with("|1401|3304557|1058|PROC-1|2")) << *u;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Det[n].Imposto.ISSQN.cMun, 3304557);
        EXPECT_EQ(leitor.NFes[0].Det[n].Imposto.ISSQN.indIncentivo, iiNao);
        *u = u->substr(0, u->size() - 1) + "7";
        // The text is put together again from the edited lines. The record that ended in
        // "PROC-1|2" now ends in "PROC-1|7", and all other records are unchanged, so the reader
        // still accepts the file and has just one code to report.
        std::string outro;
        for (const std::string &l : registros)
            outro += l + "\r\n";
        TNFeTXTR estranho;
        ASSERT_TRUE(estranho.LerTXT(outro)) << estranho.Alertas.Text();
        // Same rule as for the XML: reading succeeds, the member stays at the model's starting
        // value and an alert tells which code was not known.
        EXPECT_EQ(estranho.NFes[0].Det[n].Imposto.ISSQN.indIncentivo, TISSQN{}.indIncentivo);
        EXPECT_NE(estranho.Alertas.Text().find("código desconhecido 7"), std::string::npos) << estranho.Alertas.Text();
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // The whole number is written plainly and the enumeration by its code, 2, so the INI holds the
    // same values as the XML.
    EXPECT_TRUE(Tem(chaves, "cTesteMun=3304557")) << ini;
    EXPECT_TRUE(Tem(chaves, "indTeste=2")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        ASSERT_GT(lido.Det.Count(), n);
        EXPECT_EQ(lido.Det[n].Imposto.ISSQN.cMun, 3304557);
        EXPECT_EQ(lido.Det[n].Imposto.ISSQN.indIncentivo, iiNao);
    }
}

// A row of a count beyond an int (the IPI seals, up to twelve digits) keeps every digit in every form; the class of
// framing, dropped in 4.00, stays in the 3.10 record only.
TEST(CamposNFe, ALongCountRowPutIntoTheIpiKeepsEveryDigit)
{
    // The pointer is given through inteiro64, the member for 64-bit counts. Twelve digits is also
    // the size of the row, so the count chosen below fills the field completely.
    const ComLinha<TIPI> selo("qSelo", {.tag = "qTesteSelo",
                                        .ID = "O05",
                                        .descricao = "Selos de teste",
                                        .coluna = "qselo",
                                        .tamanho = 12,
                                        .inteiro64 = &TIPI::qSelo});
    // Far above the largest 32-bit int, 2147483647. Cut to 32 bits the count would become
    // 3197704724 when unsigned, so any narrowing on the way through a form shows at once.
    constexpr int64_t kSelos = 123456789012;
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The XML and TXT checks name the seal code next to the count, so the fixture's value is
    // confirmed before anything is written.
    ASSERT_EQ(nfe.Det[0].Imposto.IPI.cSelo, "SELO-1");
    nfe.Det[0].Imposto.IPI.qSelo = kSelos;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // The count must stand between the seal code and the framing code, with all twelve digits and
    // no decimals or grouping.
    EXPECT_NE(xml.find("<cSelo>SELO-1</cSelo><qTesteSelo>123456789012</qTesteSelo><cEnq>123</cEnq>"), std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<qSelo>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Imposto.IPI.qSelo, kSelos);
        // Checks a neighbour as well: a count read wrongly must not have swallowed or shifted the
        // framing code that follows.
        EXPECT_EQ(lido.Det[0].Imposto.IPI.cEnq, "123");
    }

    const std::string m = "\xC2\xA8";
    // In 4.00 the record starts at the producer's CNPJ. The 3.10 line below has CLENQ in front of
    // it; the new field keeps its place between seal code and framing code in both.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")),
                    "<O01> O|CNPJPROD" + m + "|CSELO" + m + "|QTESTESELO" + m + "|CENQ" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")),
                    "<O01> O|CLENQ" + m + "|CNPJPROD" + m + "|CSELO" + m + "|QTESTESELO" + m + "|CENQ" + m));
    const std::vector<std::string> registros = Linhas(txt);
    // The complete record is compared, so a fifth field, such as the framing class of 3.10, would
    // make this fail.
    EXPECT_TRUE(Tem(registros, "O|04252011000110|SELO-1|123456789012|123")) << txt;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Imposto.IPI.qSelo, kSelos);
        EXPECT_EQ(leitor.NFes[0].Det[0].Imposto.IPI.cSelo, "SELO-1");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "qTesteSelo=123456789012")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Det[0].Imposto.IPI.qSelo, kSelos);
        TNFe antigo;
        // Another key with the value 1 is slipped in before the row's own. Because this row names
        // no older key, nothing may read it and the count stays at twelve digits; were it read,
        // the result would be 1.
        LerArqIni(antigo, StringReplace(ini, "qTesteSelo=", "QuantidadeSelos=1\nqTesteSelo="), TConfIniNFe{}, alertas);
        EXPECT_EQ(antigo.Det[0].Imposto.IPI.qSelo, kSelos) << "no older key of its own: the tag alone is read";
    }
}

// A date row put into the duplicates, in a record of its own, reaches every form; the INI reads its older key first.
TEST(CamposNFe, ADateRowPutIntoTheDuplicatesReachesEveryForm)
{
    // The value is reached through data, the pointer for dates. The record takes its name from the
    // identifier Y09a because the row asks for one of its own, and the older INI key is DataTeste.
    const ComLinha<TDupCollectionItem> venc("dVenc", {.tag = "dTesteVenc",
                                                      .ID = "Y09a",
                                                      .descricao = "Vencimento de teste",
                                                      .txt = rtProprio,
                                                      .chaveINI = "DataTeste",
                                                      .data = &TDupCollectionItem::dVenc,
                                                      .exigidoDesde = 4.00});
    TNFe nfe = Documento();
    // The fixture has exactly one instalment, which the expectations on records Y07 and Y09a rely
    // on.
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 1u);
    // A day above 12 exposes an exchange of day and month: 31/05/2024 read the other way round is
    // no date at all.
    nfe.Cobr.Dup[0].dVenc = EncodeDate(2024, 5, 31);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // In the XML the due date stays between the number and the amount, even though in the TXT it
    // moves to a record of its own.
    EXPECT_NE(xml.find("<nDup>001</nDup><dTesteVenc>2024-05-31</dTesteVenc><vDup>305.00</vDup></dup>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<dVenc>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_EQ(lido.Cobr.Dup.Count(), 1u);
        EXPECT_EQ(lido.Cobr.Dup[0].dVenc, EncodeDate(2024, 5, 31));
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // With the date gone to its own record, the instalment's record goes straight from number to
    // amount; no empty field is left in its place.
    EXPECT_TRUE(Tem(layout, "<Y07> Y07|NDUP" + m + "|VDUP" + m));
    // The date's record is listed under the instalment's key, which is how the two belong together
    // in the layout.
    EXPECT_TRUE(Tem(layout, "<Y07> Y09A|DTESTEVENC" + m));
    const std::vector<std::string> registros = Linhas(txt);
    // The full record is searched, so the iterator points at this very instalment and the next
    // line can be inspected.
    const auto y07 = std::find(registros.begin(), registros.end(), "Y07|001|305.00");
    ASSERT_NE(y07, registros.end()) << txt;
    // The record found could be the last line of the text; this makes sure that there is a
    // following one before it is read.
    ASSERT_NE(y07 + 1, registros.end());
    EXPECT_EQ(*(y07 + 1), "Y09a|2024-05-31") << "the own record follows its duplicate";
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes[0].Cobr.Dup.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Cobr.Dup[0].nDup, "001");
        // Since the date arrives in a separate record, the reader has to attach it to the
        // instalment read just before.
        EXPECT_EQ(leitor.NFes[0].Cobr.Dup[0].dVenc, EncodeDate(2024, 5, 31));
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Day, month and year with slashes in the INI, against year-month-day in the XML and the TXT.
    EXPECT_TRUE(Tem(Linhas(ini), "dTesteVenc=31/05/2024")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        ASSERT_EQ(lido.Cobr.Dup.Count(), 1u);
        EXPECT_EQ(lido.Cobr.Dup[0].dVenc, EncodeDate(2024, 5, 31));
        TNFe antigo;
        // The replacement uses the row's own key as an anchor, so the older key lands in the same
        // section right before it. Both dates are present and 20 June, the older key's, must win
        // over 31 May.
        LerArqIni(antigo, StringReplace(ini, "dTesteVenc=", "DataTeste=20/06/2024\ndTesteVenc="), TConfIniNFe{},
                  alertas);
        ASSERT_EQ(antigo.Cobr.Dup.Count(), 1u);
        EXPECT_EQ(antigo.Cobr.Dup[0].dVenc, EncodeDate(2024, 6, 20));
    }
}

// A code row put into a referred process of the additional data reaches the XML, the TXT record (layout, writer
// and reader) and the INI sections of every process; the act's kind stays in the XML of 4.00.
TEST(CamposNFe, ACodeRowPutIntoTheReferredProcessesReachesEveryForm)
{
    using P = TprocRefCollectionItem;
    // Three names differ here on purpose: the XML tag, the INI key that is written (OrigemTeste)
    // and the TXT field name. padraoINI gives the code to assume when an INI has no key.
    const ComLinha<P> origem("indProc", {.tag = "indProcTeste",
                                         .ID = "Z12",
                                         .descricao = "Origem de teste",
                                         .ocorrencias = 1,
                                         .tamanho = 1,
                                         .codigo = CodigoGrupo<&P::indProc, indProcToStr, StrToindProc>(),
                                         .padraoINI = "0",
                                         .chaveGravadaINI = "OrigemTeste",
                                         .nomeTXT = "IndProcTeste"});
    // Shared by the three round trips. The kind of act is expected back only where comAto says so,
    // because neither the TXT nor the INI carries it. An ASSERT here leaves the lambda alone, and
    // the test continues after the call.
    const auto conferir = [](const TNFe &n, bool comAto) {
        ASSERT_EQ(n.InfAdic.procRef.Count(), 2u);
        EXPECT_EQ(n.InfAdic.procRef[0].nProc, "P-1");
        EXPECT_EQ(n.InfAdic.procRef[0].indProc, ipJusticaFederal);
        EXPECT_EQ(n.InfAdic.procRef[0].tpAto, comAto ? tpatoTermoAcordo : tpatoNenhum);
        EXPECT_EQ(n.InfAdic.procRef[1].nProc, "P-2");
        EXPECT_EQ(n.InfAdic.procRef[1].indProc, ipOutros);
    };
    TNFe nfe = Documento();
    // The fixture may bring processes of its own; starting from none makes the count of two exact.
    nfe.InfAdic.procRef.Clear();
    // The first process is filled completely before the second is created, so the code does not
    // depend on p1 staying valid while the collection grows.
    P &p1 = nfe.InfAdic.procRef.New();
    p1.nProc = "P-1";
    p1.indProc = ipJusticaFederal;
    p1.tpAto = tpatoTermoAcordo;
    P &p2 = nfe.InfAdic.procRef.New();
    p2.nProc = "P-2";
    // No act kind is set for the second process, which gives the XML check a case in which the
    // element must be left out.
    p2.indProc = ipOutros;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The first process carries code 1 and act kind 08, the second code 9 and no act element. Both
    // groups are compared in one string, which also fixes their order.
    EXPECT_NE(xml.find("<procRef><nProc>P-1</nProc><indProcTeste>1</indProcTeste><tpAto>08</tpAto></procRef>"
                       "<procRef><nProc>P-2</nProc><indProcTeste>9</indProcTeste></procRef>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, true);
    }
    const std::string m = "\xC2\xA8";
    // The record has two fields and none for the kind of act, so a TXT round trip cannot return
    // it.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<Z10> Z10|NPROC" + m + "|INDPROCTESTE" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "Z10|P-1|1")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "Z10|P-2|9")) << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    // Called with false: the act of the first process must come back as the model's "none", not as
    // a leftover or a wrong code.
    conferir(leitor.NFes[0], false);

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Each process has its own section with the same key; the two codes differ, so finding both
    // lines shows that both sections were written.
    EXPECT_TRUE(Tem(Linhas(ini), "OrigemTeste=1")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "OrigemTeste=9")) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, false);
}

// Rows put into the export, the purchase and the tax office's issue reach the XML, the TXT records (layout, writer
// and reader) and the INI sections of their groups.
TEST(CamposNFe, RowsPutIntoTheExportThePurchaseAndTheTaxOfficesIssueReachEveryForm)
{
    // The row is limited to layouts from 3.10 on, and its text reaches the INI under DespachoTeste
    // and not under the tag.
    const ComLinha<TExporta> despacho("xLocDespacho", {.tag = "xLocDespachoTeste",
                                                       .ID = "ZA04",
                                                       .descricao = "Despacho de teste",
                                                       .desde = 3.10,
                                                       .tamanho = 60,
                                                       .texto = &TExporta::xLocDespacho,
                                                       .chaveGravadaINI = "DespachoTeste"});
    // Here the key written to the INI is again different from the tag. No first layout is set, so
    // the order number belongs to all layouts.
    const ComLinha<TCompra> pedido("xPed", {.tag = "xPedTeste",
                                            .ID = "ZB03",
                                            .descricao = "Pedido de teste",
                                            .tamanho = 60,
                                            .texto = &TCompra::xPed,
                                            .chaveGravadaINI = "PedidoTeste"});
    // Marked as occurring once, unlike the two rows above, because the registration is a required
    // element of the tax office's group.
    const ComLinha<TAvulsa> matricula("matr", {.tag = "matrTeste",
                                               .ID = "D04",
                                               .descricao = "Matrícula de teste",
                                               .ocorrencias = 1,
                                               .tamanho = 60,
                                               .texto = &TAvulsa::matr,
                                               .chaveGravadaINI = "MatriculaTeste"});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    nfe.exporta.xLocDespacho = "CAIS 3";
    nfe.compra.xPed = "PED-77";
    nfe.Avulsa.matr = "M-88";
    // The name of the form goes into the failure message through SCOPED_TRACE; without it a
    // failure inside the shared lambda would not tell which of the three round trips broke.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        EXPECT_EQ(n.exporta.xLocDespacho, "CAIS 3");
        EXPECT_EQ(n.compra.xPed, "PED-77");
        EXPECT_EQ(n.Avulsa.matr, "M-88");
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Each expectation includes what comes before or after the new element: the end of the export
    // group, the company's order reference and the issuing office.
    EXPECT_NE(xml.find("<xLocDespachoTeste>CAIS 3</xLocDespachoTeste></exporta>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xNEmp>EMP-1</xNEmp><xPedTeste>PED-77</xPedTeste><xCont>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xOrgao>SEFAZ SP</xOrgao><matrTeste>M-88</matrTeste><xAgente>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }
    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // The dispatch place is the last of three export fields; the purchase order stands between the
    // other two fields of the purchase record.
    EXPECT_TRUE(Tem(layout, "<ZA01> ZA|UFSAIDAPAIS" + m + "|XLOCEXPORTA" + m + "|XLOCDESPACHOTESTE" + m));
    EXPECT_TRUE(Tem(layout, "<ZB01> ZB|XNEMP" + m + "|XPEDTESTE" + m + "|XCONT" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "ZA|SP|PORTO DE SANTOS|CAIS 3")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "ZB|EMP-1|PED-77|CONT-1")) << w.Gerador.ArquivoFormatoTXT;
    // The tax office's record is compared as a whole. The registration M-88 is its third field,
    // after the CNPJ and the name of the office, and the fields behind it have to stay where they
    // were.
    EXPECT_TRUE(Tem(txt, "D|04252011000110|SEFAZ SP|M-88|AGENTE FISCAL|1132225555|SP|DAR-1|2024-03-14|10.50|"
                         "POSTO FISCAL 1|2024-03-15"))
        << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    conferir(leitor.NFes[0], "TXT");

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The keys checked here are the ones the rows name for writing, which differ from the tags
    // found in the XML above.
    for (const char *linha : {"DespachoTeste=CAIS 3", "PedidoTeste=PED-77", "MatriculaTeste=M-88"})
        EXPECT_TRUE(Tem(Linhas(ini), linha)) << linha << "\n" << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// Rows put into the sugar cane supply and its deductions reach the XML (the group's own elements around the daily
// supplies and the deductions), the TXT records (layout, writer and reader) and the INI.
TEST(CamposNFe, RowsPutIntoTheSugarCaneSupplyAndItsDeductionsReachEveryForm)
{
    // An amount row on the supply itself: it belongs to the elements written after the deductions,
    // while the row below belongs to the deductions' own table.
    const ComLinha<TCana> total("vTotDed", {.tag = "vTotDedTeste",
                                            .ID = "ZC14",
                                            .descricao = "Deduções de teste",
                                            .membro = &TCana::vTotDed,
                                            .ocorrencias = 1,
                                            .chaveGravadaINI = "TotalDeducoesTeste"});
    const ComLinha<TDeducCollectionItem> valor("vDed", {.tag = "vDedTeste",
                                                        .ID = "ZC12",
                                                        .descricao = "Dedução de teste",
                                                        .membro = &TDeducCollectionItem::vDed,
                                                        .ocorrencias = 1,
                                                        .chaveGravadaINI = "DeducaoTeste"});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The values are those of the fixture: deductions of 1 and 2 that add up to 3. Counting the
    // two daily supplies as well shows that the reader still separates them from the deductions
    // and from the group's own elements.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        EXPECT_EQ(n.cana.vTotDed, Currency(3));
        ASSERT_EQ(n.cana.deduc.Count(), 2u);
        EXPECT_EQ(n.cana.deduc[0].vDed, Currency(1));
        EXPECT_EQ(n.cana.deduc[1].vDed, Currency(2));
        EXPECT_EQ(n.cana.fordia.Count(), 2u);
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The amounts are consistent: a supply worth 100.00 less deductions of 3.00 leaves 97.00. The
    // string also fixes the order, with the total of the deductions after the value of the supply
    // and before the net value.
    EXPECT_NE(xml.find("<deduc><xDed>CONTRIBUICAO</xDed><vDedTeste>2.00</vDedTeste></deduc><vFor>100.00</vFor>"
                       "<vTotDedTeste>3.00</vTotDedTeste><vLiqFor>97.00</vLiqFor></cana>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }
    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // The three totals share the supply's main record, although in the XML they come after the
    // repeated groups.
    EXPECT_TRUE(Tem(layout, "<ZC01> ZC|SAFRA" + m + "|REF" + m + "|QTOTMES" + m + "|QTOTANT" + m + "|QTOTGER" + m +
                                "|VFOR" + m + "|VTOTDEDTESTE" + m + "|VLIQFOR" + m));
    EXPECT_TRUE(Tem(layout, "<ZC10> ZC10|XDED" + m + "|VDEDTESTE" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    // Quantities carry ten decimals and amounts two, so the record also shows that the replaced
    // amount row did not take over the quantities' format.
    EXPECT_TRUE(Tem(txt, "ZC|2023/2024|03/2024|3.2500000000|10.0000000000|13.2500000000|100.00|3.00|97.00"))
        << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "ZC10|TAXA|1.00")) << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    conferir(leitor.NFes[0], "TXT");

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Two of the lines share one key with different values, one for each deduction's section.
    for (const char *linha : {"TotalDeducoesTeste=3", "DeducaoTeste=1", "DeducaoTeste=2"})
        EXPECT_TRUE(Tem(Linhas(ini), linha)) << linha << "\n" << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// A row put into the sale's intermediary reaches the XML (the CNPJ by its digits), its reader and the INI; the TXT
// layouts never had the group.
TEST(CamposNFe, ARowPutIntoTheIntermediaryReachesTheXmlAndTheIni)
{
    // The row has no TXT placement, so this test does not ask the writer for a TXT. A minimum of
    // two characters applies to the text, which "LOJA-7" meets.
    const ComLinha<TinfIntermed> cadastro("idCadIntTran", {.tag = "idCadTeste",
                                                           .ID = "YB03",
                                                           .descricao = "Cadastro de teste",
                                                           .ocorrencias = 1,
                                                           .txt = rtNenhum,
                                                           .tamanho = 60,
                                                           .texto = &TinfIntermed::idCadIntTran,
                                                           .minimo = 2,
                                                           .chaveGravadaINI = "CadastroTeste"});
    TNFe nfe = Documento();
    // Given with punctuation to show the conversion: the XML must hold the fourteen digits alone,
    // and that is also what the reader returns.
    nfe.infIntermed.CNPJ = "04.252.011/0001-10";
    nfe.infIntermed.idCadIntTran = "LOJA-7";
    TNFeW w(nfe);
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<infIntermed><CNPJ>04252011000110</CNPJ><idCadTeste>LOJA-7</idCadTeste></infIntermed>"),
              std::string::npos)
        << xml;
    TNFe lido = LidoDoXml(xml);
    EXPECT_EQ(lido.infIntermed.idCadIntTran, "LOJA-7");
    // The reader yields the CNPJ as it stood in the XML, so after a round trip the punctuation of
    // the source document is gone.
    EXPECT_EQ(lido.infIntermed.CNPJ, "04252011000110");

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI is compared by the key chosen for writing, CadastroTeste, and read back through the
    // same row.
    EXPECT_TRUE(Tem(Linhas(ini), "CadastroTeste=LOJA-7")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.infIntermed.idCadIntTran, "LOJA-7");
}

// A number and a due date a layout requires from 4.00 are written empty there, and left out of 3.10.
TEST(CamposNFe, RowsRequiredFromAVersionAreWrittenEmptyFromItOnly)
{
    // No row is replaced here. The built-in rows for the number and the due date are tested with
    // both values missing.
    TNFe nfe = Documento();
    nfe.Cobr.Dup[0].nDup.clear();
    // A default-constructed date stands for "no date".
    nfe.Cobr.Dup[0].dVenc = TDateTime();
    TNFeW w(nfe);
    w.GerarXml();
    const std::string xml400 = w.Gerador.ArquivoFormatoXML;
    const size_t dup = xml400.find("<dup>");
    ASSERT_NE(dup, std::string::npos) << xml400;
    // The search for the closing tag starts at the opening one, so the cut covers this instalment
    // and nothing that came earlier.
    const std::string d400 = xml400.substr(dup, xml400.find("</dup>", dup) - dup);
    // Only the name is searched, which accepts an empty element in either spelling, with a
    // separate end tag or self-closing.
    EXPECT_NE(d400.find("nDup"), std::string::npos) << d400;
    EXPECT_NE(d400.find("dVenc"), std::string::npos) << d400;

    // The same document with a lower layout number and a new writer: the instalment now holds its
    // amount and nothing else.
    nfe.infNFe.Versao = 3.10;
    TNFeW w310(nfe);
    w310.GerarXml();
    const std::string xml310 = w310.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml310.find("<dup><vDup>305.00</vDup></dup>"), std::string::npos) << xml310;
}

// A weight row keeps its three decimals in every form of the volumes.
TEST(CamposNFe, AWeightRowPutIntoTheVolumesKeepsThreeDecimals)
{
    // tvTres asks for three decimals. Weights are amounts in the model, so without this type the
    // value would go out like money, with two.
    const ComLinha<TVolCollectionItem> peso("pesoB", {.tag = "pesoTeste",
                                                      .ID = "X32",
                                                      .descricao = "Peso de teste",
                                                      .membro = &TVolCollectionItem::pesoB,
                                                      .chaveINI = "PesoDeTeste",
                                                      .tipo = tvTres});
    TNFe nfe = Documento();
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1u);
    // All three decimals are different from zero, so a loss of the third digit would show as 12.34
    // or 12.35.
    nfe.Transp.Vol[0].pesoB = Currency::fromText("12.345");
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The net weight from the fixture, 1.500, confirms that the neighbouring built-in row writes
    // three decimals as well.
    EXPECT_NE(xml.find("<pesoL>1.500</pesoL><pesoTeste>12.345</pesoTeste><lacres>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<pesoB>"), std::string::npos);
    TNFe lido = LidoDoXml(xml);
    ASSERT_EQ(lido.Transp.Vol.Count(), 1u);
    EXPECT_EQ(lido.Transp.Vol[0].pesoB, Currency::fromText("12.345"));

    const std::string m = "\xC2\xA8";
    // Here the 2.00 layout is checked, as the row has no first layout and must be present in the
    // older ones too.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")),
                    "<X26> X26|QVOL" + m + "|ESP" + m + "|MARCA" + m + "|NVOL" + m + "|PESOL" + m + "|PESOTESTE" + m));
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    const auto x26 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("X26|", 0) == 0; });
    ASSERT_NE(x26, registros.end());
    // Gross weight is the last field of the volume's record, so the end of the line is sufficient.
    EXPECT_TRUE(x26->ends_with("|12.345")) << *x26;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    EXPECT_EQ(leitor.NFes[0].Transp.Vol[0].pesoB, Currency::fromText("12.345"));

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "pesoTeste=12,345")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // The older key holds 0,5 and the own key 12,345. Getting 0.5 back shows both that the older
    // key takes precedence and that the decimal comma is understood.
    LerArqIni(doIni, StringReplace(ini, "pesoTeste=", "PesoDeTeste=0,5\npesoTeste="), TConfIniNFe{}, alertas);
    ASSERT_EQ(doIni.Transp.Vol.Count(), 1u);
    EXPECT_EQ(doIni.Transp.Vol[0].pesoB, Currency::fromText("0.5")) << "the older key is read first";
}

// The issuer and its address: rows put in place of the trade name (in the issuer's record) and of the phone (in
// the address record, digits only in the XML and the TXT) reach every form.
TEST(CamposNFe, RowsPutIntoTheIssuerAndItsAddressReachEveryForm)
{
    // The trade name is a plain text row, replaced in the issuer's table; its older INI key is
    // used at the end of the test.
    const ComLinha<TEmit> fantasia("xFant", {.tag = "xTesteFant",
                                             .ID = "C04",
                                             .descricao = "Fantasia de teste",
                                             .chaveINI = "FantasiaTeste",
                                             .tamanho = 60,
                                             .texto = &TEmit::xFant});
    // formato is applied when the value goes into the XML and the TXT and reduces the phone to its
    // digits. The INI keeps the text as the document holds it, which the expectations below show.
    const ComLinha<TenderEmit> fone("fone", {.tag = "foneTeste",
                                             .ID = "C16",
                                             .descricao = "Telefone de teste",
                                             .tamanho = 14,
                                             .texto = &TenderEmit::fone,
                                             .minimo = 6,
                                             .formato = [](std::string_view t) { return OnlyNumber(t); }});
    TNFe nfe = Documento();
    // Both values come from the fixture and are repeated in many expectations, so a change there
    // is reported here first.
    ASSERT_EQ(nfe.Emit.xFant, "LOJA TESTE");
    ASSERT_EQ(nfe.Emit.EnderEmit.fone, "(11) 3333-4444");
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // The company name contains an ampersand, which is escaped in the XML. The TXT record further
    // down shows the same name with the plain character.
    EXPECT_NE(xml.find("<xNome>LOJA DE TESTE &amp; CIA LTDA</xNome><xTesteFant>LOJA TESTE</xTesteFant><enderEmit>"),
              std::string::npos)
        << xml;
    // From "(11) 3333-4444" to 1133334444: the element closes the address group, as the phone did.
    EXPECT_NE(xml.find("<cPais>1058</cPais><xPais>BRASIL</xPais><foneTeste>1133334444</foneTeste></enderEmit>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<xFant>"), std::string::npos);
    // The recipient's address has a fone element too, with a table that was not changed, so the
    // old name is searched inside the issuer's address only.
    const size_t ender = xml.find("<enderEmit>");
    ASSERT_NE(ender, std::string::npos);
    EXPECT_EQ(xml.substr(ender, xml.find("</enderEmit>") - ender).find("<fone>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Emit.xFant, "LOJA TESTE");
        // The punctuation is lost on the way through the XML, so the comparison is with the digits
        // and not with the source document.
        EXPECT_EQ(lido.Emit.EnderEmit.fone, "1133334444");
        EXPECT_EQ(lido.Emit.IE, "110042490114") << "the registration's digits, as written";
    }

    const std::string m = "\xC2\xA8";
    // None of the rows is tied to a layout, so the issuer's and the address record must read the
    // same in all three.
    for (const char *versao : {"4.00", "3.10", "2.00"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        EXPECT_TRUE(Tem(layout, "<C01> C|XNOME" + m + "|XTESTEFANT" + m + "|IE" + m + "|IEST" + m + "|IM" + m +
                                    "|CNAE" + m + "|CRT" + m))
            << versao;
        EXPECT_TRUE(Tem(layout, "<C05> C05|XLGR" + m + "|NRO" + m + "|XCPL" + m + "|XBAIRRO" + m + "|CMUN" + m +
                                    "|XMUN" + m + "|UF" + m + "|CEP" + m + "|CPAIS" + m + "|XPAIS" + m + "|FONETESTE" +
                                    m))
            << versao;
    }
    const std::vector<std::string> registros = Linhas(txt);
    // After the registration come three empty fields, IEST, IM and CNAE, and then the regime's
    // code 3. Empty fields keep their bars, or the reader would assign the regime to the wrong
    // member.
    EXPECT_TRUE(Tem(registros, "C|LOJA DE TESTE & CIA LTDA|LOJA TESTE|110042490114||||3")) << txt;
    // The complement is empty and keeps its place between the number and the district.
    EXPECT_TRUE(Tem(registros, "C05|RUA DAS FLORES|100||CENTRO|3550308|SAO PAULO|SP|01001000|1058|BRASIL|1133334444"))
        << txt;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Emit.xFant, "LOJA TESTE");
        EXPECT_EQ(leitor.NFes[0].Emit.EnderEmit.fone, "1133334444");
        EXPECT_EQ(leitor.NFes[0].Emit.CRT, crtRegimeNormal);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    EXPECT_TRUE(Tem(chaves, "xTesteFant=LOJA TESTE")) << ini;
    // The phone stands in the INI exactly as in the document, with brackets, space and hyphen.
    EXPECT_TRUE(Tem(chaves, "foneTeste=(11) 3333-4444")) << ini;
    // The old key would be a complete line of its own, so its absence shows that the value was not
    // written twice.
    EXPECT_FALSE(Tem(chaves, "xFant=LOJA TESTE")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Emit.xFant, "LOJA TESTE");
        // Unlike the XML and the TXT, the INI round trip gives the phone back unchanged.
        EXPECT_EQ(lido.Emit.EnderEmit.fone, "(11) 3333-4444");
        TNFe antigo;
        // Only the trade name gets its older key here. The two names differ, so OUTRA in the
        // result can come from nowhere else.
        LerArqIni(antigo, StringReplace(ini, "xTesteFant=", "FantasiaTeste=OUTRA\nxTesteFant="), TConfIniNFe{},
                  alertas);
        EXPECT_EQ(antigo.Emit.xFant, "OUTRA") << "the older key is read first";
    }
}

// An issuer whose regime is missing from the XML is of the normal regime; one of an unknown code keeps what it
// had, and the code is reported.
TEST(CamposNFe, AnIssuerWithoutRegimeIsOfTheNormalRegime)
{
    TNFe nfe = Documento();
    // A regime other than the normal one is written, so the element holds code 1 and can be
    // exchanged or removed in the cases below.
    nfe.Emit.CRT = crtSimplesNacional;
    TNFeW w(nfe);
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    ASSERT_NE(xml.find("<CRT>1</CRT>"), std::string::npos) << xml;
    // One case: the text that takes the place of the regime's element, the regime expected after
    // reading, and whether an alert is due.
    struct TCaso
    {
        const char *crt;
        TpcnCRT esperado;
        bool alerta;
    };
    // An absent element gives the normal regime, code 2 is read as it is, and 8, which no table
    // knows, leaves the value the document had and is reported.
    for (const TCaso &c : {TCaso{"", crtRegimeNormal, false}, TCaso{"<CRT>2</CRT>", crtSimplesExcessoReceita, false},
                           TCaso{"<CRT>8</CRT>", crtSimplesNacional, true}})
    {
        TNFe lido;
        // The document starts from a regime that is not the normal one. That is what separates
        // "set to normal because absent" from "left as it was because unknown".
        lido.Emit.CRT = crtSimplesNacional;
        TNFeR r(lido);
        r.Leitor.Arquivo = StringReplace(xml, "<CRT>1</CRT>", c.crt);
        r.LerXml();
        EXPECT_EQ(lido.Emit.CRT, c.esperado) << c.crt;
        // The alert's presence is turned into a boolean and compared with the case, so an alert in
        // a case that should have none fails too.
        EXPECT_EQ(r.Alertas.Text().find("CRT: código desconhecido 8") != std::string::npos, c.alerta) << c.crt;
    }
}

// The recipient and its address: rows put in place of the SUFRAMA registration (in the recipient's record, after
// the taxpayer indicator the recipient of 2.00 lacks) and of the complement (in the address record) reach every
// form.
TEST(CamposNFe, RowsPutIntoTheRecipientAndItsAddressReachEveryForm)
{
    // Sizes from eight to nine characters. The value used below has eight, so no size alert gets
    // in the way.
    const ComLinha<TDest> suframa("ISUF", {.tag = "xTesteSuf",
                                           .ID = "E18",
                                           .descricao = "SUFRAMA de teste",
                                           .chaveINI = "SufTeste",
                                           .tamanho = 9,
                                           .texto = &TDest::ISUF,
                                           .minimo = 8});
    // The complement of the recipient's address has its own table, apart from the issuer's, and
    // this replacement must not affect the issuer.
    const ComLinha<TenderDest> complemento("xCpl", {.tag = "xTesteCpl",
                                                    .ID = "E08",
                                                    .descricao = "Complemento de teste",
                                                    .tamanho = 60,
                                                    .texto = &TenderDest::xCpl});
    TNFe nfe = Documento();
    nfe.Dest.ISUF = "12345678";
    nfe.Dest.EnderDest.xCpl = "SALA 3";
    // The XML check expects the indicator 9 in front of the new element, so the fixture's value is
    // confirmed first.
    ASSERT_EQ(nfe.Dest.indIEDest, inNaoContribuinte);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // The complement goes between number and district; in the fixture as it stands the field was
    // empty, hence the value set above.
    EXPECT_NE(xml.find("<nro>2000</nro><xTesteCpl>SALA 3</xTesteCpl><xBairro>JARDIM</xBairro>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("</enderDest><indIEDest>9</indIEDest><xTesteSuf>12345678</xTesteSuf>"
                       "<email>cliente@exemplo.test</email></dest>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<ISUF>"), std::string::npos);
    // The value is included because other addresses may still write their complement under the
    // built-in name.
    EXPECT_EQ(xml.find("<xCpl>SALA 3"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Dest.ISUF, "12345678");
        EXPECT_EQ(lido.Dest.EnderDest.xCpl, "SALA 3");
        EXPECT_EQ(lido.Dest.indIEDest, inNaoContribuinte);
    }

    const std::string m = "\xC2\xA8";
    // Six fields in 4.00. The 2.00 line below has four: the taxpayer indicator and the municipal
    // registration are missing there, and the new field still follows the state registration.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")),
                    "<E01> E|XNOME" + m + "|INDIEDEST" + m + "|IE" + m + "|XTESTESUF" + m + "|IM" + m + "|EMAIL" + m));
    EXPECT_TRUE(
        Tem(Linhas(CarregarLayoutTXT("2.00")), "<E01> E|XNOME" + m + "|IE" + m + "|XTESTESUF" + m + "|EMAIL" + m));
    // The address record is the same in the three layouts, with the new complement in third place.
    for (const char *versao : {"4.00", "3.10", "2.00"})
        EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT(versao)), "<E05> E05|XLGR" + m + "|NRO" + m + "|XTESTECPL" + m +
                                                               "|XBAIRRO" + m + "|CMUN" + m + "|XMUN" + m + "|UF" + m +
                                                               "|CEP" + m + "|CPAIS" + m + "|XPAIS" + m + "|FONE" + m))
            << versao;
    const std::vector<std::string> registros = Linhas(txt);
    // In homologation the writer puts the fixed notice in place of the name. The empty fields
    // before and after the registration are the state and the municipal registrations.
    EXPECT_TRUE(Tem(registros, "E|NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL|9||12345678||"
                               "cliente@exemplo.test"))
        << txt;
    // The address record ends in a phone that this test does not pin, so it is located by its name
    // and compared by its beginning.
    const auto e05 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("E05|", 0) == 0; });
    ASSERT_NE(e05, registros.end()) << txt;
    // A result of 0 from rfind at position 0 means the record starts with the given text, up to
    // the name of the country.
    EXPECT_EQ(e05->rfind("E05|AV BRASIL|2000|SALA 3|JARDIM|3304557|RIO DE JANEIRO|RJ|20000000|1058|BRASIL", 0), 0u)
        << *e05;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Dest.ISUF, "12345678");
        EXPECT_EQ(leitor.NFes[0].Dest.EnderDest.xCpl, "SALA 3");
        // The e-mail is the field after the replaced one and the empty registration, so it shows
        // that no field slipped.
        EXPECT_EQ(leitor.NFes[0].Dest.Email, "cliente@exemplo.test");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    EXPECT_TRUE(Tem(chaves, "xTesteSuf=12345678")) << ini;
    EXPECT_TRUE(Tem(chaves, "xTesteCpl=SALA 3")) << ini;
    // Whole-line search for the old key with the same value: the registration must be written
    // under the new key alone.
    EXPECT_FALSE(Tem(chaves, "ISUF=12345678")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Dest.ISUF, "12345678");
        EXPECT_EQ(lido.Dest.EnderDest.xCpl, "SALA 3");
        TNFe antigo;
        // Two different registrations are offered, and 87654321 belongs to the older key.
        LerArqIni(antigo, StringReplace(ini, "xTesteSuf=", "SufTeste=87654321\nxTesteSuf="), TConfIniNFe{}, alertas);
        EXPECT_EQ(antigo.Dest.ISUF, "87654321") << "the older key is read first";
    }
}

// The municipal registration of the recipient, which the writer puts in every layout, is read back from each.
TEST(CamposNFe, TheRecipientsMunicipalRegistrationIsReadBackInEveryLayout)
{
    // The layout number is changed in the document itself, and writer and reader both follow it. A
    // fresh document per round keeps one layout's result from helping the next.
    for (double versao : {2.00, 3.10, 4.00})
    {
        TNFe nfe = Documento();
        nfe.infNFe.Versao = versao;
        nfe.Dest.IM = "4455";
        TNFeW w(nfe);
        w.GerarXml();
        // Asserted before reading, so a failure tells whether the registration was not written or
        // not read.
        ASSERT_NE(w.Gerador.ArquivoFormatoXML.find("<IM>4455</IM>"), std::string::npos) << versao;
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.Arquivo = w.Gerador.ArquivoFormatoXML;
        r.LerXml();
        EXPECT_EQ(lido.Dest.IM, "4455") << versao;
    }
}

// A payment and its card group: rows put in place of the amount (in the payment's record) and of the
// authorisation (in the card's record) reach every form; a payment without card writes none of the card's rows.
TEST(CamposNFe, RowsPutIntoAPaymentAndItsCardReachEveryForm)
{
    // First of two replacements in the table of payments. It changes the amount, which is part of
    // the payment's main record.
    const ComLinha<TpagCollectionItem> valor("vPag", {.tag = "vTestePag",
                                                      .ID = "YA03",
                                                      .descricao = "Valor de teste",
                                                      .membro = &TpagCollectionItem::vPag,
                                                      .ocorrencias = 1,
                                                      .chaveINI = "ValorTeste"});
    // The second replacement has to start from the table the first one left, since both rows must
    // be in force together. rtSubgrupo places the field in the card's record, and quando limits it
    // to payments for which CartaoPag holds.
    const ComLinha<TpagCollectionItem> aut(
        "cAut", {.tag = "cTesteAut",
                 .ID = "YA07",
                 .descricao = "Autorização de teste",
                 .txt = rtSubgrupo,
                 .tamanho = 128,
                 .texto = &TpagCollectionItem::cAut,
                 .quando = [](const TpagCollectionItem &p, double) { return CartaoPag(p); }});
    // The consumer invoice of the fixture has two payments, one by card and one instant, so one
    // document shows the row's condition both met and not met.
    TNFe nfe;
    nfeteste::PreencherNFCe(nfe);
    ASSERT_EQ(nfe.pag.Count(), 2u);
    // Sets the first amount apart from the 10.00 of the second payment; the INI check at the end
    // depends on that difference.
    nfe.pag[0].vPag = Currency::fromText("12.34");
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // 03: credit card, 2: not integrated, 02: Mastercard, 17: instant payment.
    EXPECT_NE(xml.find("<detPag><tPag>03</tPag><vTestePag>12.34</vTestePag><card><tpIntegra>2</tpIntegra>"
                       "<CNPJ>04252011000110</CNPJ><tBand>02</tBand><cTesteAut>A1B2C3</cTesteAut></card></detPag>"
                       "<detPag><tPag>17</tPag><vTestePag>10.00</vTestePag></detPag>"),
              std::string::npos)
        << xml;
    // Both payments wrote their amount under the new tag, so the old one may not be found anywhere
    // in the document.
    EXPECT_EQ(xml.find("<vPag>"), std::string::npos);
    EXPECT_EQ(xml.find("<cAut>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_EQ(lido.pag.Count(), 2u);
        EXPECT_EQ(lido.pag[0].vPag, Currency::fromText("12.34"));
        EXPECT_EQ(lido.pag[0].cAut, "A1B2C3");
        EXPECT_EQ(lido.pag[0].tBand, bcMasterCard);
        EXPECT_EQ(lido.pag[1].vPag, Currency(10));
        // The instant payment had no card group, and its authorisation must come back empty and
        // not repeat the first payment's.
        EXPECT_EQ(lido.pag[1].cAut, "");
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // Each record ends in its replaced field: the amount in the payment's, the authorisation in
    // the card's.
    EXPECT_TRUE(Tem(layout, "<YA01A> YA01|INDPAG" + m + "|TPAG" + m + "|VTESTEPAG" + m));
    EXPECT_TRUE(Tem(layout, "<YA04> YA04|CNPJ" + m + "|TBAND" + m + "|CTESTEAUT" + m));
    const std::vector<std::string> registros = Linhas(txt);
    // The first field, the payment indicator, is empty here but keeps its bar, so the means 03
    // remains in second place.
    EXPECT_TRUE(Tem(registros, "YA01||03|12.34")) << txt;
    EXPECT_TRUE(Tem(registros, "YA04|04252011000110|02|A1B2C3")) << txt;
    EXPECT_TRUE(Tem(registros, "YA01||17|10.00")) << txt;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        ASSERT_EQ(leitor.NFes[0].pag.Count(), 2u);
        EXPECT_EQ(leitor.NFes[0].pag[0].vPag, Currency::fromText("12.34"));
        EXPECT_EQ(leitor.NFes[0].pag[0].cAut, "A1B2C3");
        // The second payment follows a card record in the text; its means shows that the reader
        // went back to a new payment correctly.
        EXPECT_EQ(leitor.NFes[0].pag[1].tPag, fpPagamentoInstantaneo);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    EXPECT_TRUE(Tem(chaves, "vTestePag=12,34")) << ini;
    EXPECT_TRUE(Tem(chaves, "cTesteAut=A1B2C3")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        ASSERT_EQ(lido.pag.Count(), 2u);
        EXPECT_EQ(lido.pag[0].vPag, Currency::fromText("12.34"));
        EXPECT_EQ(lido.pag[0].cAut, "A1B2C3");
        TNFe antigo;
        // The anchor contains the amount, 12,34, so the older key is inserted for the first
        // payment alone. The second payment's section is not touched.
        LerArqIni(antigo, StringReplace(ini, "vTestePag=12,34", "ValorTeste=7,5\nvTestePag=12,34"), TConfIniNFe{},
                  alertas);
        ASSERT_EQ(antigo.pag.Count(), 2u);
        EXPECT_EQ(antigo.pag[0].vPag, Currency::fromText("7.5")) << "the older key is read first";
    }
}

// A payment means or a card brand no table knows is "other" when read from the XML or the TXT, never cash or the
// first brand; the code is reported.
TEST(CamposNFe, AnUnknownPaymentMeansIsOtherWhenRead)
{
    // No row is replaced: this is about how the built-in code rows treat codes they do not know.
    TNFe nfe;
    nfeteste::PreencherNFCe(nfe);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();

    TNFe doXml;
    // A reader of its own is needed, since both alerts are checked below.
    TNFeR r(doXml);
    // Two replacements nested in one another change the means of the first payment to 88 and its
    // brand to 77 and leave the second payment alone.
    r.Leitor.Arquivo = StringReplace(StringReplace(w.Gerador.ArquivoFormatoXML, "<tPag>03</tPag>", "<tPag>88</tPag>"),
                                     "<tBand>02</tBand>", "<tBand>77</tBand>");
    r.LerXml();
    ASSERT_EQ(doXml.pag.Count(), 2u);
    // "Other" is a real value of both enumerations. This differs from the service tax and the
    // issuer's regime, where an unknown code leaves the member untouched.
    EXPECT_EQ(doXml.pag[0].tPag, fpOutro);
    EXPECT_EQ(doXml.pag[0].tBand, bcOutros);
    EXPECT_EQ(doXml.pag[1].tPag, fpPagamentoInstantaneo);
    EXPECT_NE(r.Alertas.Text().find("tPag: código desconhecido 88"), std::string::npos) << r.Alertas.Text();
    EXPECT_NE(r.Alertas.Text().find("tBand: código desconhecido 77"), std::string::npos) << r.Alertas.Text();

    const std::string txt = w.Gerador.ArquivoFormatoTXT;
    // The texts to be exchanged are asserted first. If the record looked different, the
    // replacement below would change nothing and the failure would point at the reader instead.
    ASSERT_NE(txt.find("YA01||03|10.00"), std::string::npos) << txt;
    ASSERT_NE(txt.find("YA04|04252011000110|02|A1B2C3"), std::string::npos) << txt;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(StringReplace(StringReplace(txt, "YA01||03|10.00", "YA01||88|10.00"),
                                            "YA04|04252011000110|02|", "YA04|04252011000110|77|")))
        << leitor.Alertas.Text();
    ASSERT_EQ(leitor.NFes[0].pag.Count(), 2u);
    EXPECT_EQ(leitor.NFes[0].pag[0].tPag, fpOutro);
    EXPECT_EQ(leitor.NFes[0].pag[0].tBand, bcOutros);
    // In the TXT the alert speaks of a field and its name, while the XML reader's begins with the
    // tag itself.
    EXPECT_NE(leitor.Alertas.Text().find("campo tBand: código desconhecido 77"), std::string::npos)
        << leitor.Alertas.Text();
}

// A date-time row put in place of the departure reaches every form with its offset: the one the document holds
// is written and read back; the emission, without one, takes São Paulo's (-03:00 since 2019). The departure of
// 2.00 stays a date and a time.
TEST(CamposNFe, ADateTimeRowPutIntoTheIdentificationReachesEveryForm)
{
    // A date-time row uses two members: the moment itself and the text of its offset. The offset
    // has its own INI key, dTesteUTC, because the INI's date format has no room for it.
    const ComLinha<TIde> saida("dhSaiEnt", {.tag = "dhTesteSai",
                                            .ID = "B10",
                                            .descricao = "Saída de teste",
                                            .desde = 3.00,
                                            .chaveINI = "SaidaTeste",
                                            .dataHora = &TIde::dSaiEnt,
                                            .fuso = &TIde::dSaiEntUTC,
                                            .chaveFusoINI = "dTesteUTC"});
    // With the offset taken by the state's rules, the emission's -03:00 does not depend on where
    // the test runs.
    const FusoDoEstado fuso;
    TNFe nfe = Documento();
    // The state code decides the offset expected for the emission, so it is confirmed before the
    // expectations rely on it.
    ASSERT_EQ(nfe.Ide.cUF, 35);
    // Deliberately different from the -03:00 the rules give. Seeing -02:00 in the output proves
    // that the document's own offset is used for the departure.
    nfe.Ide.dSaiEntUTC = "-02:00";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    EXPECT_NE(xml.find("<dhEmi>2024-03-15T10:30:00-03:00</dhEmi><dhTesteSai>2024-03-15T11:00:00-02:00</dhTesteSai>"
                       "<tpNF>1</tpNF>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<dhSaiEnt>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        // The clock time stays at 11:00 and the offset is kept beside it; reading does not convert
        // the moment to another zone.
        EXPECT_EQ(lido.Ide.dSaiEnt, EncodeDateTime(2024, 3, 15, 11, 0, 0));
        EXPECT_EQ(lido.Ide.dSaiEntUTC, "-02:00");
        // The emission had no offset in the document, yet the reader finds the one that the writer
        // put into the XML.
        EXPECT_EQ(lido.Ide.dEmiUTC, "-03:00");
    }

    const std::string m = "\xC2\xA8";
    // Returns the identification record of a layout, or an empty string if there is none, so a
    // missing record fails the searches below instead of reading an end iterator. The line is
    // returned as a copy because the vector is local.
    const auto b = [&](const char *versao) {
        const std::vector<std::string> l = Linhas(CarregarLayoutTXT(versao));
        const auto it =
            std::find_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("<B01> B|", 0) == 0; });
        return it == l.end() ? std::string() : *it;
    };
    // From 4.00 the two stamps are followed by the operation type and the destination indicator;
    // 3.10 still has the payment indicator after the nature of the operation.
    EXPECT_NE(b("4.00").find("|DHEMI" + m + "|DHTESTESAI" + m + "|TPNF" + m + "|IDDEST" + m), std::string::npos)
        << b("4.00");
    EXPECT_NE(b("3.10").find("|NATOP" + m + "|INDPAG" + m + "|MOD" + m), std::string::npos) << b("3.10");
    EXPECT_NE(b("3.10").find("|DHTESTESAI" + m), std::string::npos) << b("3.10");
    // In 2.00 the departure has two fields, date and time, which belong to other rows and are not
    // affected by the replacement.
    EXPECT_NE(
        b("2.00").find("|DEMI" + m + "|DSAIENT" + m + "|HSAIENT" + m + "|TPNF" + m + "|CMUNFG" + m + "|TPIMP" + m),
        std::string::npos)
        << b("2.00");
    EXPECT_EQ(b("2.00").find("DHTESTESAI"), std::string::npos) << "a row of 3.00";
    const std::vector<std::string> registros = Linhas(txt);
    const auto reg =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("B|", 0) == 0; });
    ASSERT_NE(reg, registros.end()) << txt;
    // Both stamps are written with their offsets in the TXT as in the XML, each in a single field.
    EXPECT_NE(reg->find("|2024-03-15T10:30:00-03:00|2024-03-15T11:00:00-02:00|1|2|"), std::string::npos) << *reg;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Ide.dSaiEnt, EncodeDateTime(2024, 3, 15, 11, 0, 0));
        EXPECT_EQ(leitor.NFes[0].Ide.dSaiEntUTC, "-02:00");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // The stamp is written in local form without offset, which then follows under its own key.
    EXPECT_TRUE(Tem(chaves, "dhTesteSai=15/03/2024 11:00:00")) << ini;
    EXPECT_TRUE(Tem(chaves, "dTesteUTC=-02:00")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Ide.dSaiEnt, EncodeDateTime(2024, 3, 15, 11, 0, 0));
        EXPECT_EQ(lido.Ide.dSaiEntUTC, "-02:00");
        TNFe antigo;
        // The older key carries another day and another time, 16 March at 08:15, so both parts of
        // the value show which key was read.
        LerArqIni(antigo, StringReplace(ini, "dhTesteSai=", "SaidaTeste=16/03/2024 08:15:00\ndhTesteSai="),
                  TConfIniNFe{}, alertas);
        EXPECT_EQ(antigo.Ide.dSaiEnt, EncodeDateTime(2024, 3, 16, 8, 15, 0)) << "the older key is read first";
    }

    // 2.00: a date and a time of their own, read back into the same members.
    nfe.infNFe.Versao = 2.00;
    // In 2.00 the hour of departure is a separate element filled from a separate member. The time
    // inside dSaiEnt is not used for it.
    nfe.Ide.hSaiEnt = EncodeTime(11, 0, 0);
    TNFeW w200(nfe);
    w200.GerarXml();
    const std::string xml200 = w200.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml200.find("<dEmi>2024-03-15</dEmi><dSaiEnt>2024-03-15</dSaiEnt><hSaiEnt>11:00:00</hSaiEnt>"),
              std::string::npos)
        << xml200;
    TNFe lido = LidoDoXml(xml200);
    // The 2.00 element is a date without time, so the 10:30 of the emission is not there to be
    // read back.
    EXPECT_EQ(lido.Ide.dEmi, EncodeDate(2024, 3, 15));
    EXPECT_EQ(lido.Ide.dSaiEnt, EncodeDate(2024, 3, 15));
    EXPECT_EQ(lido.Ide.hSaiEnt, EncodeTime(11, 0, 0));
}

// The contingency stamp: 19 characters in 2.00, with the offset from 3.10, and only with a stamp or a reason.
TEST(CamposNFe, TheContingencyStampFollowsItsLayout)
{
    // A case gives the layout, whether the document is in contingency, and the XML that must
    // result, including the element that comes next.
    struct TCaso
    {
        double versao;
        bool contingencia;
        const char *esperado;
    };
    // In 2.00 the reason closes the identification, while from 3.10 the references follow it.
    // "2024-03-15T09:00:00" has the 19 characters; the later layouts add -03:00. Without
    // contingency the program's element is followed directly by the references.
    for (const TCaso &c :
         {TCaso{2.00, true, "<dhCont>2024-03-15T09:00:00</dhCont><xJust>SEM REDE</xJust></ide>"},
          TCaso{3.10, true, "<dhCont>2024-03-15T09:00:00-03:00</dhCont><xJust>SEM REDE</xJust><NFref>"},
          TCaso{4.00, true, "<dhCont>2024-03-15T09:00:00-03:00</dhCont><xJust>SEM REDE</xJust><NFref>"},
          TCaso{4.00, false, "<verProc>Kivo 1.0</verProc><NFref>"}})
    {
        // Declared inside the loop, so the mode is set and put back for each case and no case can
        // leave a changed setting to the next.
        const FusoDoEstado fuso;
        TNFe nfe = Documento();
        nfe.infNFe.Versao = c.versao;
        // In the last case neither stamp nor reason is filled, which is the condition for leaving
        // both elements out.
        if (c.contingencia)
        {
            nfe.Ide.dhCont = EncodeDateTime(2024, 3, 15, 9, 0, 0);
            nfe.Ide.xJust = "SEM REDE";
        }
        TNFeW w(nfe);
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(c.esperado), std::string::npos) << c.versao << "\n" << xml;
        TNFe lido = LidoDoXml(xml);
        // Without contingency the stamp read back has to equal an empty date, so an invented value
        // would be noticed as well.
        EXPECT_EQ(lido.Ide.dhCont, c.contingencia ? EncodeDateTime(2024, 3, 15, 9, 0, 0) : TDateTime()) << c.versao;
        EXPECT_EQ(lido.Ide.xJust, c.contingencia ? "SEM REDE" : "") << c.versao;
    }
}

// A row put into the service totals, in a record of its own from 3.10, and a code row whose none is left out of the
// XML and the TXT, written in the INI and read back from an absent element.
TEST(CamposNFe, RowsPutIntoTheServiceTotalsReachEveryForm)
{
    // The withheld amount leaves the totals' main record and gets W22h as a record of its own,
    // starting from layout 3.10.
    const ComLinha<TISSQNtot> ret("vISSRet", {.tag = "vTesteRet",
                                              .ID = "W22h",
                                              .descricao = "Retenção de teste",
                                              .membro = &TISSQNtot::vISSRet,
                                              .desde = 3.10,
                                              .txt = rtProprio,
                                              .chaveINI = "ValorTesteRet"});
    // nenhum names the code that stands for "no regime". With it the row can tell a missing value
    // from a real code in the XML and the TXT and still write "0" in the INI.
    const ComLinha<TISSQNtot> regime(
        "cRegTrib", {.tag = "cTesteRegime",
                     .ID = "W22g",
                     .descricao = "Regime de teste",
                     .desde = 3.10,
                     .tamanho = 1,
                     .codigo = CodigoGrupo<&TISSQNtot::cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN>(),
                     .nenhum = "0"});
    TNFe nfe = Documento();
    // A reference into the document: the later change of the regime through t is seen by the next
    // call of the writer without assigning anything back.
    TISSQNtot &t = nfe.Total.ISSQNtot;
    // An amount for the services gives the group something to hold, so it is written even before
    // the two tested rows are considered.
    t.vServ = 50;
    t.vISSRet = Currency::fromText("1.75");
    t.cRegTrib = RTISSMEEPP;
    // The writer gives the document its key, which the INI needs.
    const auto gerar = [](TNFe &n) {
        // Used three times with different contents. The document comes by plain reference because
        // the writer stores the access key in it, and both texts are returned by value because the
        // writer ends with the lambda.
        TNFeW w(n);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        return std::pair{w.Gerador.ArquivoFormatoXML, w.Gerador.ArquivoFormatoTXT};
    };
    const auto [xml, txt] = gerar(nfe);
    // The two new elements are the last of the group, the amount before the code.
    EXPECT_NE(xml.find("<vTesteRet>1.75</vTesteRet><cTesteRegime>6</cTesteRegime></ISSQNtot>"), std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<vISSRet>"), std::string::npos);
    EXPECT_EQ(xml.find("<cRegTrib>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Total.ISSQNtot.vISSRet, Currency::fromText("1.75"));
        EXPECT_EQ(lido.Total.ISSQNtot.cRegTrib, RTISSMEEPP);
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // Eleven fields in the main record with the regime last. The withheld amount is not among
    // them, since its row moved to another record.
    EXPECT_TRUE(Tem(layout, "<W17> W17|VSERV" + m + "|VBC" + m + "|VISS" + m + "|VPIS" + m + "|VCOFINS" + m +
                                "|DCOMPET" + m + "|VDEDUCAO" + m + "|VOUTRO" + m + "|VDESCINCOND" + m + "|VDESCCOND" +
                                m + "|CTESTEREGIME" + m));
    EXPECT_TRUE(Tem(layout, "<W17> W22H|VTESTERET" + m));
    // 3.10 is the first layout of the row, so the record must already exist there, while the 2.00
    // check below expects none.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")), "<W17> W22H|VTESTERET" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")),
                    "<W17> W17|VSERV" + m + "|VBC" + m + "|VISS" + m + "|VPIS" + m + "|VCOFINS" + m))
        << "the 2.00 record keeps the five amounts";
    EXPECT_FALSE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<W17> W22H|VTESTERET" + m));
    const std::vector<std::string> registros = Linhas(txt);
    EXPECT_TRUE(Tem(registros, "W22h|1.75")) << txt;
    const auto w17 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("W17|", 0) == 0; });
    ASSERT_NE(w17, registros.end()) << txt;
    // The amount is followed by ten bars and the 6: nine fields from the tax base to the
    // conditional discount are empty. With one bar fewer the regime would be read as a discount.
    EXPECT_EQ(*w17, "W17|50.00" + std::string(9, '|') + "|6") << "nine empty fields between amount and regime";
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Total.ISSQNtot.vServ, Currency(50));
        EXPECT_EQ(leitor.NFes[0].Total.ISSQNtot.vISSRet, Currency::fromText("1.75"));
        EXPECT_EQ(leitor.NFes[0].Total.ISSQNtot.cRegTrib, RTISSMEEPP);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "vTesteRet=1,75")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteRegime=6")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        // The older key sits in the same section with 2,5 against the document's 1,75; the regime
        // is read from its normal key in the same pass.
        LerArqIni(lido, StringReplace(ini, "vTesteRet=", "ValorTesteRet=2,5\nvTesteRet="), TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Total.ISSQNtot.vISSRet, Currency::fromText("2.5")) << "the older key is read first";
        EXPECT_EQ(lido.Total.ISSQNtot.cRegTrib, RTISSMEEPP);
    }

    // No special regime: left out of the XML and the TXT, "0" in the INI, read back as none from every form.
    t.cRegTrib = RTISSNenhum;
    // The document is written again after the regime was set to none; the earlier texts stay
    // available under their own names.
    const auto [xmlNenhum, txtNenhum] = gerar(nfe);
    EXPECT_EQ(xmlNenhum.find("cTesteRegime"), std::string::npos) << xmlNenhum;
    {
        TNFe lido = LidoDoXml(xmlNenhum);
        EXPECT_EQ(lido.Total.ISSQNtot.cRegTrib, RTISSNenhum);
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txtNenhum)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Total.ISSQNtot.cRegTrib, RTISSNenhum);
        // An omitted code must not be mistaken for an unknown one, so the reader has to finish
        // without a single alert.
        EXPECT_EQ(leitor.Alertas.Count(), 0u) << leitor.Alertas.Text();
    }
    const std::string iniNenhum = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI writes the none explicitly, so its reader does not have to guess between "none" and
    // "not given".
    EXPECT_TRUE(Tem(Linhas(iniNenhum), "cTesteRegime=0")) << iniNenhum;
    TNFe doIni;
    std::vector<std::string> alertas;
    LerArqIni(doIni, iniNenhum, TConfIniNFe{}, alertas);
    EXPECT_EQ(doIni.Total.ISSQNtot.cRegTrib, RTISSNenhum);

    // A 2.00 document has none of the 3.10 elements: reading it leaves the regime as the model starts it.
    nfe.infNFe.Versao = 2.00;
    // The same document as 2.00: neither of the two rows applies, and the services' amount is what
    // remains of the group.
    const auto [xml200, txt200] = gerar(nfe);
    EXPECT_EQ(xml200.find("vTesteRet"), std::string::npos) << xml200;
    TNFe lido200;
    TNFeR r200(lido200);
    r200.Leitor.Arquivo = xml200;
    r200.LerXml();
    EXPECT_EQ(lido200.Total.ISSQNtot.vServ, Currency(50));
    // Compared with a newly made group and not with RTISSNenhum: for a layout without the element
    // the reader does not decide anything about the regime.
    EXPECT_EQ(lido200.Total.ISSQNtot.cRegTrib, TISSQNtot{}.cRegTrib);
}

// A text row written by its digits and a whole-number row written as its plain text, put into the withheld
// transport ICMS, reach every form; the XML reader refuses a city code that is no number.
TEST(CamposNFe, DigitAndPlainNumberRowsPutIntoTheTransportWithholdingReachEveryForm)
{
    // soDigitos removes the punctuation in the XML and the TXT. The size of four applies to the
    // digits, so "5.353" with its five characters is still a proper value.
    const ComLinha<TretTransp> cfop("CFOP", {.tag = "CFOPTeste",
                                             .ID = "X16",
                                             .descricao = "CFOP de teste",
                                             .ocorrencias = 1,
                                             .tamanho = 4,
                                             .texto = &TretTransp::CFOP,
                                             .minimo = 4,
                                             .soDigitos = true});
    // inteiroTexto writes the number as its plain text instead of filling it with zeros up to the
    // size of seven, which the end of the test shows for a missing code.
    const ComLinha<TretTransp> mun("cMunFG", {.tag = "cTesteMun",
                                              .ID = "X17",
                                              .descricao = "Município de teste",
                                              .ocorrencias = 1,
                                              .chaveINI = "MunicipioTeste",
                                              .tamanho = 7,
                                              .minimo = 7,
                                              .inteiro = &TretTransp::cMunFG,
                                              .inteiroTexto = true});
    TNFe nfe = Documento();
    // Reference into the document, used again at the end to clear the city code and write a second
    // time.
    TretTransp &r = nfe.Transp.retTransp;
    // The amounts of base, rate and tax stay at zero; the service value is enough for the group to
    // be written.
    r.vServ = 10;
    r.CFOP = "5.353";
    r.cMunFG = 3509502;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<vICMSRet>0.00</vICMSRet><CFOPTeste>5353</CFOPTeste><cTesteMun>3509502</cTesteMun>"
                       "</retTransp>"),
              std::string::npos)
        << xml;
    // The digits are part of the search because the items have CFOP elements of their own under
    // the same name.
    EXPECT_EQ(xml.find("<CFOP>5353"), std::string::npos);
    {
        TNFe lido;
        TNFeR rd(lido);
        rd.Leitor.Arquivo = xml;
        rd.LerXml();
        EXPECT_EQ(lido.Transp.retTransp.CFOP, "5353");
        EXPECT_EQ(lido.Transp.retTransp.cMunFG, 3509502);
        TNFe quebrado;
        TNFeR rq(quebrado);
        // The zero in the middle becomes the letter O, which leaves a text of the same length that
        // is no number. The reader answers with an exception here and not with an alert, so the
        // document is not read to the end.
        rq.Leitor.Arquivo = StringReplace(xml, "<cTesteMun>3509502<", "<cTesteMun>35O9502<");
        EXPECT_THROW(rq.LerXml(), std::invalid_argument);
    }

    const std::string m = "\xC2\xA8";
    // Checked in 2.00, as neither row is bound to a layout; the two new fields close the record.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<X11> X11|VSERV" + m + "|VBCRET" + m + "|PICMSRET" + m +
                                                           "|VICMSRET" + m + "|CFOPTESTE" + m + "|CTESTEMUN" + m));
    // Amounts of zero are written as 0.00 and not left empty, which keeps the two codes in the
    // fifth and sixth fields.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "X11|10.00|0.00|0.00|0.00|5353|3509502"))
        << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Transp.retTransp.CFOP, "5353");
        EXPECT_EQ(leitor.NFes[0].Transp.retTransp.cMunFG, 3509502);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI keeps "5.353" as the document has it, and reading it returns the point as well.
    EXPECT_TRUE(Tem(Linhas(ini), "CFOPTeste=5.353")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteMun=3509502")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // The older key gives the code 3550308 and the own key 3509502, so the number read tells which
    // of the two was taken.
    LerArqIni(doIni, StringReplace(ini, "cTesteMun=", "MunicipioTeste=3550308\ncTesteMun="), TConfIniNFe{}, alertas);
    EXPECT_EQ(doIni.Transp.retTransp.CFOP, "5.353");
    EXPECT_EQ(doIni.Transp.retTransp.cMunFG, 3550308) << "the older key is read first";

    // The plain text of a number has no zeros before it: a missing city code is written 0, not 0000000.
    r.cMunFG = 0;
    // A second writer, since the document was changed after the first one ran.
    TNFeW semMunicipio(nfe);
    semMunicipio.GerarXml();
    EXPECT_NE(semMunicipio.Gerador.ArquivoFormatoXML.find("<cTesteMun>0</cTesteMun>"), std::string::npos)
        << semMunicipio.Gerador.ArquivoFormatoXML;
}

// PIS and COFINS by form: a row of both forms put into the PIS reaches every situation group that holds an amount,
// and a row of the quantity form alone put into the COFINS substitution reaches its quantity record only.
TEST(CamposNFe, RowsPutIntoThePisAndCofinsReachEveryFormOfTheirSituation)
{
    // The row names two situation forms joined as flags, by rate and by quantity, so the amount
    // appears wherever a PIS group has one of them.
    const ComLinha<TPIS> pis("vPIS", {.tag = "vTestePIS",
                                      .ID = "Q09",
                                      .descricao = "PIS de teste",
                                      .membro = &TPIS::vPIS,
                                      .ocorrencias = 1,
                                      .chaveINI = "ValorTeste",
                                      .coluna = "vpis",
                                      .situacoes = svAliquota | svQuantidade});
    // Limited to the quantity form. A substitution calculated by rate has no quantity base, so
    // this row must leave such a record alone.
    const ComLinha<TCOFINSST> st("qBCProd", {.tag = "qTesteBC",
                                             .ID = "T04",
                                             .descricao = "Quantidade de teste",
                                             .membro = &TCOFINSST::qBCProd,
                                             .ocorrencias = 1,
                                             .chaveINI = "QuantidadeTeste",
                                             .tipo = tvQuatro,
                                             .tamanho = 16,
                                             .situacoes = svQuantidade});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    ASSERT_GE(nfe.Det.Count(), 5u);
    // Items are addressed by position and the fifth must have CST 49 taxed by unit, so this is
    // settled before the expectations use it.
    ASSERT_EQ(nfe.Det[4].Imposto.PIS.CST, pis49);
    // The indicator that the substitution is part of the total is not in the fixture; it is set
    // here to be followed through the XML and the INI.
    nfe.Det[0].Imposto.PISST.indSomaPISST = isCompoe;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // XML: the rate form, the quantity form and the other form by unit; the untaxed group holds no amount.
    for (const char *esperado :
         {"<PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vTestePIS>1.65</vTestePIS></PISAliq>",
          "<PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vTestePIS>1.00</vTestePIS>"
          "</PISQtde>",
          "<PISNT><CST>06</CST></PISNT>",
          "<PISOutr><CST>49</CST><qBCProd>1.0000</qBCProd><vAliqProd>2.0000</vAliqProd><vTestePIS>2.00</vTestePIS>"
          "</PISOutr>",
          "<COFINSST><qTesteBC>1.0000</qTesteBC><vAliqProd>0.2000</vAliqProd><vCOFINS>0.20</vCOFINS></COFINSST>",
          "<COFINSST><vBC>100.00</vBC><pCOFINS>3.0000</pCOFINS><vCOFINS>3.00</vCOFINS></COFINSST>",
          "<vPIS>0.65</vPIS><indSomaPISST>1</indSomaPISST></PISST>"})
        EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
    // The first item's tax of 1.65 may not remain under the built-in name. The name alone could
    // not be searched, as the totals and the substitution still have a vPIS.
    EXPECT_EQ(xml.find("<vPIS>1.65</vPIS>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_EQ(lido.Det.Count(), nfe.Det.Count());
        // The amounts agree with their bases: 100.00 at 1.65 % is 1.65, 2 units at 0.50 make 1.00,
        // and 1 unit at 2.00 makes 2.00.
        EXPECT_EQ(lido.Det[0].Imposto.PIS.vPIS, Currency::fromText("1.65"));
        EXPECT_EQ(lido.Det[1].Imposto.PIS.vPIS, Currency(1));
        EXPECT_EQ(lido.Det[4].Imposto.PIS.vPIS, Currency(2));
        // The substitution of the fifth item is the one calculated by unit: 1 unit at 0.20 gives
        // the 0.20 seen in the XML.
        EXPECT_EQ(lido.Det[4].Imposto.COFINSST.qBCProd, Currency(1));
        EXPECT_EQ(lido.Det[0].Imposto.PISST.indSomaPISST, isCompoe);
    }

    // TXT: every situation record lists the row of its form, in the rows' order; 2.00 keeps its shorter record.
    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // For the other situations the record Q05 holds the code and the amount, followed by Q07 for
    // the rate form or Q10 for the quantity form. The untaxed record Q04 has the code alone and
    // must not receive the new field.
    for (const std::string &registro :
         {"<Q02> Q02|CST" + m + "|VBC" + m + "|PPIS" + m + "|VTESTEPIS" + m,
          "<Q03> Q03|CST" + m + "|QBCPROD" + m + "|VALIQPROD" + m + "|VTESTEPIS" + m, "<Q04> Q04|CST" + m,
          "<Q05> Q05|CST" + m + "|VTESTEPIS" + m, "<Q05> Q07|VBC" + m + "|PPIS" + m + "|VTESTEPIS" + m,
          "<Q05> Q10|QBCPROD" + m + "|VALIQPROD" + m, "<T01> T|VCOFINS" + m, "<T01> T02|VBC" + m + "|PCOFINS" + m,
          "<T01> T04|QTESTEBC" + m + "|VALIQPROD" + m})
        EXPECT_TRUE(Tem(layout, registro)) << registro;
    // In 2.00 the rate record under Q05 ends with the percentage, so a row that is present in 4.00
    // does not automatically extend this older record.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<Q05> Q07|VBC" + m + "|PPIS" + m));
    const std::vector<std::string> registros = Linhas(txt);
    // The item with CST 49 produces two records, the amount in Q05 and then quantity and unit
    // value in Q10.
    for (const char *registro : {"Q02|01|100.00|1.6500|1.65", "Q03|03|2.0000|0.5000|1.00", "Q04|06", "Q05|49|2.00",
                                 "Q10|1.0000|2.0000", "T04|1.0000|0.2000"})
        EXPECT_TRUE(Tem(registros, registro)) << registro << "\n" << txt;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        // Refers to a collection inside the reader and is used only within the block where the
        // reader lives.
        const TDetCollection &det = leitor.NFes[0].Det;
        ASSERT_EQ(det.Count(), nfe.Det.Count());
        EXPECT_EQ(det[0].Imposto.PIS.vPIS, Currency::fromText("1.65"));
        EXPECT_EQ(det[1].Imposto.PIS.vPIS, Currency(1));
        // The amount came from Q05 while quantity and unit value came from Q10, so the reader has
        // to bring both records together in one item.
        EXPECT_EQ(det[4].Imposto.PIS.vPIS, Currency(2));
        EXPECT_EQ(det[4].Imposto.COFINSST.qBCProd, Currency(1));
    }

    // INI: the keys of the form the CST gives; a substitution by unit, which has no base, and the indicator of
    // the total are kept too.
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // 1.0000 of the quantity becomes plain 1 in the INI, without decimals.
    EXPECT_TRUE(Tem(chaves, "vTestePIS=1,65")) << ini;
    EXPECT_TRUE(Tem(chaves, "qTesteBC=1")) << ini;
    EXPECT_TRUE(Tem(chaves, "indSomaPISST=1")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        ASSERT_EQ(lido.Det.Count(), nfe.Det.Count());
        EXPECT_EQ(lido.Det[0].Imposto.PIS.vPIS, Currency::fromText("1.65"));
        EXPECT_EQ(lido.Det[1].Imposto.PIS.vPIS, Currency(1));
        EXPECT_EQ(lido.Det[4].Imposto.COFINSST.qBCProd, Currency(1));
        // These two substitutions are by unit. They show that the absence of a rate base does not
        // make the reader skip the group.
        EXPECT_EQ(lido.Det[4].Imposto.COFINSST.vCOFINS, Currency::fromText("0.2"));
        EXPECT_EQ(lido.Det[4].Imposto.PISST.vPIS, Currency::fromText("0.1"));
        EXPECT_EQ(lido.Det[0].Imposto.PISST.indSomaPISST, isCompoe);
        TNFe antigo;
        // The quantity 4 under the older key stands against 1 under the row's own, so the value
        // tells which key was taken.
        LerArqIni(antigo, StringReplace(ini, "qTesteBC=", "QuantidadeTeste=4\nqTesteBC="), TConfIniNFe{}, alertas);
        ASSERT_EQ(antigo.Det.Count(), nfe.Det.Count());
        EXPECT_EQ(antigo.Det[4].Imposto.COFINSST.qBCProd, Currency(4)) << "the older key is read first";
    }
}

// A row of the unit form put into the taxed IPI reaches the XML of an item taxed by unit only, its TXT record of
// the unit form, the INI and back; the framing record is left as it was.
TEST(CamposNFe, ARowPutIntoTheTaxedIpiReachesEveryFormOfItsSituation)
{
    // Unit value with four decimals, in the quantity form alone. The same table also holds the
    // seal and framing rows, which have no situation and belong to another record.
    const ComLinha<TIPI> unidade("vUnid", {.tag = "vTesteUnid",
                                           .ID = "O12",
                                           .descricao = "Valor por unidade de teste",
                                           .membro = &TIPI::vUnid,
                                           .ocorrencias = 1,
                                           .chaveINI = "ValorTesteUnid",
                                           .coluna = "vunid",
                                           .tipo = tvQuatro,
                                           .situacoes = svQuantidade});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    ASSERT_GE(nfe.Det.Count(), 3u);
    // The second item of the fixture is the one taxed by unit, with 1.50 per unit.
    ASSERT_EQ(nfe.Det[1].Imposto.IPI.vUnid, Currency::fromText("1.5"));
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // 2 units at 1.50 give the 3.00 of the tax. The new element stands between quantity and tax.
    EXPECT_NE(xml.find("<IPITrib><CST>99</CST><qUnid>2.0000</qUnid><vTesteUnid>1.5000</vTesteUnid><vIPI>3.00</vIPI>"
                       "</IPITrib>"),
              std::string::npos)
        << xml;
    // The first item is taxed by rate, 5 % of 100.00, and its group must be just as it was before
    // the row was replaced.
    EXPECT_NE(xml.find("<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.0000</pIPI><vIPI>5.00</vIPI></IPITrib>"),
              std::string::npos)
        << "the rate form has no unit row\n"
        << xml;
    EXPECT_NE(xml.find("<IPINT><CST>52</CST></IPINT>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_GE(lido.Det.Count(), 3u);
        EXPECT_EQ(lido.Det[1].Imposto.IPI.vUnid, Currency::fromText("1.5"));
        // The situation code of the item survives together with the unit value, so the reader did
        // not confuse the unit form with the rate form.
        EXPECT_EQ(lido.Det[1].Imposto.IPI.CST, ipi99);
        EXPECT_EQ(lido.Det[0].Imposto.IPI.pIPI, Currency(5));
    }

    const std::string m = "\xC2\xA8";
    // From 4.00 the unit record ends in the tax itself; in 2.00, checked next, it stops at the
    // unit value.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<O07> O11|QUNID" + m + "|VTESTEUNID" + m + "|VIPI" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<O07> O11|QUNID" + m + "|VTESTEUNID" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<O07> O10|VBC" + m + "|PIPI" + m + "|VIPI" + m));
    // The framing record shows its built-in fields only, including the count of seals under its
    // normal name, because the unit value belongs to the taxed group.
    EXPECT_TRUE(
        Tem(Linhas(CarregarLayoutTXT("4.00")), "<O01> O|CNPJPROD" + m + "|CSELO" + m + "|QSELO" + m + "|CENQ" + m))
        << "the framing record holds no amount";
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "O11|2.0000|1.5000|3.00")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[1].Imposto.IPI.vUnid, Currency::fromText("1.5"));
        // Read from the third field of the same record, so the new field before it did not
        // displace the tax.
        EXPECT_EQ(leitor.NFes[0].Det[1].Imposto.IPI.vIPI, Currency(3));
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "vTesteUnid=1,5")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // The anchor includes the value 1,5 and thereby meets the section of the item taxed by unit.
    // The older key's 2,25 has to be taken.
    LerArqIni(doIni, StringReplace(ini, "vTesteUnid=1,5", "ValorTesteUnid=2,25\nvTesteUnid=1,5"), TConfIniNFe{},
              alertas);
    ASSERT_GE(doIni.Det.Count(), 2u);
    EXPECT_EQ(doIni.Det[1].Imposto.IPI.vUnid, Currency::fromText("2.25")) << "the older key is read first";
    EXPECT_EQ(doIni.Det[1].Imposto.IPI.qUnid, Currency(2));
}

// A row put into the seals reaches every seal of a volume in every form; an INI seal given by the row's older key
// alone is still a seal.
TEST(CamposNFe, ARowPutIntoTheSealsReachesEverySealOfAVolume)
{
    // One element per seal. The row is applied to each entry of the volume's collection, so it is
    // tested with more than one.
    const ComLinha<TLacresCollectionItem> lacre("nLacre", {.tag = "nTesteLacre",
                                                           .ID = "X34",
                                                           .descricao = "Lacre de teste",
                                                           .ocorrencias = 1,
                                                           .chaveINI = "NumeroLacre",
                                                           .tamanho = 60,
                                                           .texto = &TLacresCollectionItem::nLacre});
    TNFe nfe = Documento();
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1u);
    ASSERT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 1u);
    // The fixture brings LAC-1; the second seal is what shows that the row works for a repeated
    // group.
    nfe.Transp.Vol[0].Lacres.New().nLacre = "LAC-2";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Two separate groups with one number each, and nothing after them in the volume.
    EXPECT_NE(xml.find("<lacres><nTesteLacre>LAC-1</nTesteLacre></lacres><lacres><nTesteLacre>LAC-2</nTesteLacre>"
                       "</lacres></vol>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<nLacre>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        ASSERT_EQ(lido.Transp.Vol.Count(), 1u);
        ASSERT_EQ(lido.Transp.Vol[0].Lacres.Count(), 2u);
        EXPECT_EQ(lido.Transp.Vol[0].Lacres[1].nLacre, "LAC-2");
    }

    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<X33> X33|NTESTELACRE" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<X33> X33|NTESTELACRE" + m));
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    // The first record is found by its full text, so the line after it can be required to be the
    // second seal; that fixes the order as well.
    const auto primeiro = std::find(registros.begin(), registros.end(), "X33|LAC-1");
    ASSERT_NE(primeiro, registros.end()) << w.Gerador.ArquivoFormatoTXT;
    ASSERT_NE(primeiro + 1, registros.end());
    EXPECT_EQ(*(primeiro + 1), "X33|LAC-2");
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        // Both records belong to the volume read before them, and the count shows that the second
        // did not overwrite the first.
        ASSERT_EQ(leitor.NFes[0].Transp.Vol[0].Lacres.Count(), 2u);
        EXPECT_EQ(leitor.NFes[0].Transp.Vol[0].Lacres[0].nLacre, "LAC-1");
        EXPECT_EQ(leitor.NFes[0].Transp.Vol[0].Lacres[1].nLacre, "LAC-2");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "nTesteLacre=LAC-2")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        // Here the own key is replaced, not accompanied, by the older one. A reader that
        // recognised a seal's section by the new key alone would stop after LAC-1 and return a
        // single seal.
        LerArqIni(lido, StringReplace(ini, "nTesteLacre=LAC-2", "NumeroLacre=LAC-9"), TConfIniNFe{}, alertas);
        ASSERT_EQ(lido.Transp.Vol.Count(), 1u);
        ASSERT_EQ(lido.Transp.Vol[0].Lacres.Count(), 2u) << ini;
        EXPECT_EQ(lido.Transp.Vol[0].Lacres[0].nLacre, "LAC-1");
        EXPECT_EQ(lido.Transp.Vol[0].Lacres[1].nLacre, "LAC-9");
    }
}

// A unit value row of ten decimals put into the product reaches every form digit for digit; the built-in unit
// value keeps ten decimals from 2.00 and four in 1.10.
TEST(CamposNFe, ATenDecimalRowPutIntoTheProductKeepsEveryDigit)
{
    // Ten decimals, all of them significant, so rounding anywhere on the way changes the
    // comparison. TDecimal is used for unit values in place of Currency, in which the other
    // amounts of these tests are kept.
    const TDecimal kUnitario = TDecimal::fromText("1.0123456789");
    {
        // Both rows of the element, each bounded by its layouts, take the new name.
        std::vector<TValorProd> linhas;
        // Changing the rows in a loop reaches each row with this tag, whatever layouts it is bound
        // to. The comma joins both assignments into the one statement that depends on the if.
        for (TValorProd v : ValoresGrupo<TProd>())
        {
            if (v.tag == "vUnTrib")
                v.tag = "vTesteUnTrib", v.chaveINI = "ValorUnitarioTeste";
            linhas.push_back(v);
        }
        // From here on the product's table is the changed one, until the guard below puts it back.
        TrocarValoresGrupo<TProd>(linhas);
        // A small guard on the spot that restores the built-in rows when the block ends, also
        // after a failed ASSERT. It is declared after the list of rows and so is destroyed before
        // it.
        struct TVolta
        {
            ~TVolta() { TrocarValoresGrupo<TProd>({}); }
        } volta;
        TNFe nfe = Documento();
        nfe.Det[0].Prod.vUnTrib = kUnitario;
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("<vTesteUnTrib>1.0123456789</vTesteUnTrib>"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<vUnTrib>"), std::string::npos);
        {
            TNFe lido = LidoDoXml(xml);
            EXPECT_EQ(lido.Det[0].Prod.vUnTrib, kUnitario);
            // The taxable quantity comes just before the unit value and is written by a
            // neighbouring row, which must still read its own element.
            EXPECT_EQ(lido.Det[0].Prod.qTrib, nfe.Det[0].Prod.qTrib);
        }

        const std::string m = "\xC2\xA8";
        // The run of fields around the new one, from the taxable barcode to the total indicator.
        // It is searched inside the record because the beginning and the end of the product's
        // record differ between layouts.
        const std::string trib = "|CEANTRIB" + m + "|UTRIB" + m + "|QTRIB" + m + "|VTESTEUNTRIB" + m + "|VFRETE" + m +
                                 "|VSEG" + m + "|VDESC" + m + "|VOUTRO" + m + "|INDTOT" + m;
        // The first product record found decides the answer; a layout without one gives false, so
        // the expectation fails instead of passing unnoticed.
        const auto temRegistroI = [&](const std::string &versao) {
            for (const std::string &l : Linhas(CarregarLayoutTXT(versao)))
                if (l.rfind("<I01> I|", 0) == 0)
                    return l.find(trib) != std::string::npos;
            return false;
        };
        EXPECT_TRUE(temRegistroI("4.00"));
        EXPECT_TRUE(temRegistroI("3.10"));
        EXPECT_TRUE(temRegistroI("2.00"));
        const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
        const auto i = std::find_if(registros.begin(), registros.end(),
                                    [](const std::string &l) { return l.rfind("I|", 0) == 0; });
        ASSERT_NE(i, registros.end());
        // The bars on both sides make sure the field holds these digits and nothing more.
        EXPECT_NE(i->find("|1.0123456789|"), std::string::npos) << *i;
        {
            TNFeTXTR leitor;
            ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
            EXPECT_EQ(leitor.NFes[0].Det[0].Prod.vUnTrib, kUnitario);
            EXPECT_EQ(leitor.NFes[0].Det[0].Prod.uTrib, nfe.Det[0].Prod.uTrib);
        }

        const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
        // All ten decimals appear behind the decimal comma.
        EXPECT_TRUE(Tem(Linhas(ini), "vTesteUnTrib=1,0123456789")) << ini;
        TNFe doIni;
        std::vector<std::string> alertas;
        LerArqIni(doIni, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(doIni.Det[0].Prod.vUnTrib, kUnitario);
        TNFe antigo;
        // 2,5 under the older key and the ten-decimal value under the own one: the result 2.5
        // shows the precedence.
        LerArqIni(antigo, StringReplace(ini, "vTesteUnTrib=", "ValorUnitarioTeste=2,5\nvTesteUnTrib="), TConfIniNFe{},
                  alertas);
        EXPECT_EQ(antigo.Det[0].Prod.vUnTrib, TDecimal::fromText("2.5")) << "the older key is read first";
    }

    // The guard's block is over, so this part runs with the built-in rows.
    TNFe nfe = Documento();
    nfe.Det[0].Prod.vUnTrib = kUnitario;
    nfe.Det[0].Prod.vUnCom = TDecimal::fromText("3.0000000001");
    // 1.0123456789 stays complete in 2.00 and is written as 1.0123 in 1.10; 3.0000000001 becomes
    // 3.0000 there. The commercial value is checked with the same two cases.
    for (const auto &[versao, trib, com] : {std::tuple{2.00, "<vUnTrib>1.0123456789</vUnTrib>", "3.0000000001"},
                                            std::tuple{1.10, "<vUnTrib>1.0123</vUnTrib>", "3.0000"}})
    {
        nfe.infNFe.Versao = versao;
        TNFeW w(nfe);
        w.GerarXml();
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(trib), std::string::npos) << versao;
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<vUnCom>" + std::string(com) + "</vUnCom>"), std::string::npos)
            << versao;
    }
}

// A row put into the commercial run of the product, which the taxable barcode follows, reaches every form where
// its run stands; the INI still fills a missing taxable unit from it.
TEST(CamposNFe, ARowPutIntoTheCommercialRunOfTheProductReachesEveryForm)
{
    // parte selects the run of product elements to which the row belongs. The product is written
    // in several runs with other groups between them, so a wrong number would put the unit in
    // another place.
    const ComLinha<TProd> unidade("uCom", {.tag = "uTesteCom",
                                           .ID = "I09",
                                           .descricao = "Unidade de teste",
                                           .ocorrencias = 1,
                                           .chaveINI = "UnidadeTeste",
                                           .tamanho = 6,
                                           .texto = &TProd::uCom,
                                           .parte = 1});
    TNFe nfe = Documento();
    nfe.Det[0].Prod.uCom = "CX";
    // Given with a point, so the neighbouring element also shows that the CFOP is written by its
    // digits, 5102.
    nfe.Det[0].Prod.CFOP = "5.102";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<CFOP>5102</CFOP><uTesteCom>CX</uTesteCom><qCom>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<uCom>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.uCom, "CX");
        EXPECT_EQ(lido.Det[0].Prod.CFOP, "5102");
        // The value of the goods is in the same run after the unit and must be read as before.
        EXPECT_EQ(lido.Det[0].Prod.vProd, nfe.Det[0].Prod.vProd);
    }

    const std::string m = "\xC2\xA8";
    // This run begins with the NCM and ends with the taxable unit, with the new unit after the
    // CFOP. The barcode of the taxable unit follows the value directly.
    const std::string comercial = "|NCM" + m + "|EXTIPI" + m + "|CFOP" + m + "|UTESTECOM" + m + "|QCOM" + m +
                                  "|VUNCOM" + m + "|VPROD" + m + "|CEANTRIB" + m + "|UTRIB" + m;
    for (const char *versao : {"4.00", "3.10", "2.00"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        const auto i = std::find_if(layout.begin(), layout.end(),
                                    [](const std::string &l) { return l.rfind("<I01> I|", 0) == 0; });
        // The iterator is dereferenced in the next check, and the message names the layout that
        // lacks the record.
        ASSERT_NE(i, layout.end()) << versao;
        EXPECT_NE(i->find(comercial), std::string::npos) << versao << ": " << *i;
    }
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    const auto i =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("I|", 0) == 0; });
    ASSERT_NE(i, registros.end());
    // Short pattern of three neighbouring values: the digits of the CFOP, the unit and the bar
    // that closes the field.
    EXPECT_NE(i->find("|5102|CX|"), std::string::npos) << *i;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.uCom, "CX");
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.qCom, nfe.Det[0].Prod.qCom);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "uTesteCom=CX")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // Two changes at once: the older key with PC goes before the own key with CX, and the taxable
    // unit's key is renamed so that nobody reads it. The taxable unit then has to be PC, the value
    // finally read for the commercial unit.
    LerArqIni(doIni,
              StringReplace(StringReplace(ini, "uTesteCom=CX", "UnidadeTeste=PC\nuTesteCom=CX"), "uTrib=", "uTribX="),
              TConfIniNFe{}, alertas);
    EXPECT_EQ(doIni.Det[0].Prod.uCom, "PC") << "the older key is read first";
    EXPECT_EQ(doIni.Det[0].Prod.uTrib, "PC") << "no taxable unit: the commercial one";
}

// A row put into the purchase order run of the product, after its import and export groups, reaches every form;
// the order item beside it is written by its digits and may be left out.
TEST(CamposNFe, ARowPutIntoTheOrderRunOfTheProductReachesEveryForm)
{
    // Second run, parte 2, which comes after the import and export groups of the product.
    const ComLinha<TProd> pedido("xPed", {.tag = "xTestePed",
                                          .ID = "I30",
                                          .descricao = "Pedido de teste",
                                          .chaveINI = "PedidoTeste",
                                          .tamanho = 15,
                                          .texto = &TProd::xPed,
                                          .parte = 2});
    TNFe nfe = Documento();
    nfe.Det[0].Prod.xPed = "PED-9";
    // The letter disappears in the XML, as this element is written by its digits: A12 becomes 12.
    nfe.Det[0].Prod.nItemPed = "A12";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<xTestePed>PED-9</xTestePed><nItemPed>12</nItemPed>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<xPed>"), std::string::npos);
    // The alerts of the whole document are searched. Items without an order item are part of it,
    // so an alert for a missing one would be found here.
    EXPECT_EQ(w.Gerador.ListaDeAlertas.Text().find("nItemPed"), std::string::npos)
        << "an item without an order item is no fault\n"
        << w.Gerador.ListaDeAlertas.Text();
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.xPed, "PED-9");
        EXPECT_EQ(lido.Det[0].Prod.nItemPed, "12");
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    const auto i =
        std::find_if(layout.begin(), layout.end(), [](const std::string &l) { return l.rfind("<I01> I|", 0) == 0; });
    ASSERT_NE(i, layout.end());
    // The order number follows the total indicator, and the control number of the import content
    // and the scale indicator come after the order item.
    EXPECT_NE(i->find("|INDTOT" + m + "|XTESTEPED" + m + "|NITEMPED" + m + "|NFCI" + m + "|INDESCALA" + m),
              std::string::npos)
        << *i;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.xPed, "PED-9");
        // What the reader returns is the digits, as in the XML; the letter of the source is not in
        // the TXT either.
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.nItemPed, "12");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "xTestePed=PED-9")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // PED-1 sits under the older key and PED-9 under the own one, in the same item's section.
    LerArqIni(doIni, StringReplace(ini, "xTestePed=PED-9", "PedidoTeste=PED-1\nxTestePed=PED-9"), TConfIniNFe{},
              alertas);
    EXPECT_EQ(doIni.Det[0].Prod.xPed, "PED-1") << "the older key is read first";
}

// Rows put into the code and NCM runs of the product reach every form; an INI item given by the code's older key
// alone is still an item, and the NCM is required from 2.00 only.
TEST(CamposNFe, RowsPutIntoTheCodeAndNcmOfTheProductReachEveryForm)
{
    // The code opens the product and has a run of its own, number 3, because the barcode elements
    // come between it and the description.
    const ComLinha<TProd> codigo("cProd", {.tag = "cTesteProd",
                                           .ID = "I02",
                                           .descricao = "Código de teste",
                                           .ocorrencias = 1,
                                           .chaveINI = "CodigoTeste",
                                           .tamanho = 60,
                                           .texto = &TProd::cProd,
                                           .parte = 3});
    // The occurrence count is not set; what makes the element required is exigidoDesde at 2.00,
    // which the last part of the test checks with an empty NCM.
    const ComLinha<TProd> ncm("NCM", {.tag = "NCMTeste",
                                      .ID = "I05",
                                      .descricao = "NCM de teste",
                                      .tamanho = 8,
                                      .texto = &TProd::NCM,
                                      .minimo = 2,
                                      .exigidoDesde = 2.00,
                                      .parte = 4});
    TNFe nfe = Documento();
    nfe.Det[0].Prod.cProd = "P-77";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The code must be the first element of the product, directly followed by the barcode.
    EXPECT_NE(xml.find("<prod><cTesteProd>P-77</cTesteProd><cEAN>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("</xProd><NCMTeste>" + nfe.Det[0].Prod.NCM + "</NCMTeste>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.cProd, "P-77");
        EXPECT_EQ(lido.Det[0].Prod.NCM, nfe.Det[0].Prod.NCM);
    }
    const std::string m = "\xC2\xA8";
    // The temporary vector lives until the end of the full expression, and any_of returns a plain
    // bool, so nothing refers to it afterwards. The comparison covers the first five fields of the
    // record only.
    EXPECT_TRUE(std::ranges::any_of(Linhas(CarregarLayoutTXT("2.00")), [&](const std::string &l) {
        return l.rfind("<I01> I|CTESTEPROD" + m + "|CEAN" + m + "|XPROD" + m + "|NCMTESTE" + m + "|EXTIPI" + m, 0) == 0;
    }));
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.cProd, "P-77");
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.NCM, nfe.Det[0].Prod.NCM);
    }
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteProd=P-77")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    // All own keys are turned into older ones, so no item has the new key any more. The item count
    // is compared because a reader that looks for the new key to detect an item would find none.
    LerArqIni(doIni, StringReplace(ini, "cTesteProd=", "CodigoTeste="), TConfIniNFe{}, alertas);
    ASSERT_EQ(doIni.Det.Count(), nfe.Det.Count()) << "items given by the older key";
    EXPECT_EQ(doIni.Det[0].Prod.cProd, "P-77");

    // Without an NCM: an empty required element in 2.00, nothing in 1.10.
    nfe.Det[0].Prod.NCM.clear();
    // The same document is written twice with the NCM empty, in the two layouts on either side of
    // the 2.00 limit.
    for (const auto &[versao, exigido] : {std::pair{2.00, true}, std::pair{1.10, false}})
    {
        nfe.infNFe.Versao = versao;
        TNFeW v(nfe);
        v.GerarXml();
        // A reference into the writer of this iteration, valid until the end of the loop body.
        const std::string &x = v.Gerador.ArquivoFormatoXML;
        const size_t prod = x.find("<prod>");
        ASSERT_NE(prod, std::string::npos);
        // The search is confined to the first product, since the other items keep their NCM and
        // would make the element appear in both layouts.
        const bool tem = x.substr(prod, x.find("</prod>", prod) - prod).find("NCMTeste") != std::string::npos;
        EXPECT_EQ(tem, exigido) << versao;
    }
}

// The header rows check what they write: a code of state or municipality, a state or a country no table knows
// gives the writer's alert under the element's identifier, and the fixture as it is gives none of them.
TEST(CamposNFe, HeaderRowsReportWhatNoTableKnows)
{
    // nome is for the failure message, estraga damages one field of the document, and alerta is
    // the identifier and tag under which the writer has to complain.
    struct TCaso
    {
        const char *nome;
        void (*estraga)(TNFe &);
        const char *alerta;
    };
    // Lambdas without captures convert to the function pointer of the case. Each one spoils a
    // single field: for example 99 as a state code must raise an alert under B02 and nothing else
    // is needed for it.
    const TCaso casos[] = {
        {"state code", [](TNFe &n) { n.Ide.cUF = 99; }, "ID:B02/cUF"},
        {"municipality of the taxable event", [](TNFe &n) { n.Ide.cMunFG = 1234567; }, "ID:B12/cMunFG"},
        {"issuer's municipality", [](TNFe &n) { n.Emit.EnderEmit.cMun = 1234567; }, "ID:C10/cMun"},
        {"issuer's state", [](TNFe &n) { n.Emit.EnderEmit.UF = "XX"; }, "ID:C12/UF"},
        {"recipient's municipality", [](TNFe &n) { n.Dest.EnderDest.cMun = 1234567; }, "ID:E10/cMun"},
        {"recipient's state", [](TNFe &n) { n.Dest.EnderDest.UF = "XX"; }, "ID:E12/UF"},
        {"recipient's country", [](TNFe &n) { n.Dest.EnderDest.cPais = 1; }, "ID:E14/cPais"},
    };
    // The document comes by value, because the writer may change what it is given and the callers'
    // documents should stay as they were built.
    const auto alertas = [](TNFe nfe) {
        TNFeW w(nfe);
        w.GerarXml();
        return w.Gerador.ListaDeAlertas.Text();
    };
    // The alerts of the undamaged document serve as a control: if an identifier were already
    // there, its later appearance would prove nothing.
    const std::string limpo = alertas(Documento());
    for (const TCaso &c : casos)
    {
        EXPECT_EQ(limpo.find(c.alerta), std::string::npos) << limpo;
        TNFe nfe = Documento();
        c.estraga(nfe);
        const std::string a = alertas(nfe);
        const size_t p = a.find(c.alerta);
        ASSERT_NE(p, std::string::npos) << c.nome << "\n" << a;
        // Cuts out the line of this alert, so the reason is looked for there and not in another
        // alert. If it is the last line, npos minus p is larger than what remains and substr
        // simply stops at the end.
        EXPECT_NE(a.substr(p, a.find('\n', p) - p).find("Conteúdo inválido"), std::string::npos) << c.nome << "\n" << a;
    }
}

// A code row put in place of the total indicator reaches every form after the other expenses: written from 2.00
// only, read as not summed where an XML lacks it, an unknown code kept as it was and reported, and an INI without
// the key summing the item.
TEST(CamposNFe, ACodeRowPutIntoTheProductReachesEveryForm)
{
    // quando receives the product and the layout number and keeps the element out of layouts
    // before 2.00. padraoINI is the code 1, so an INI without the key sums the item.
    const ComLinha<TProd> total("indTot", {.tag = "indTesteTot",
                                           .ID = "I17b",
                                           .descricao = "Indicador de teste",
                                           .ocorrencias = 1,
                                           .tamanho = 1,
                                           .codigo = CodigoGrupo<&TProd::IndTot, indTotToStr, StrToindTot>(),
                                           .padraoINI = "1",
                                           .quando = [](const TProd &, double versao) { return versao >= 2.00; },
                                           .chaveGravadaINI = "IndTesteTot"});
    TNFe nfe = Documento();
    // Other expenses are filled in order to have a visible neighbour before the indicator in the
    // XML and the TXT.
    nfe.Det[0].Prod.vOutro = Currency::fromText("0.50");
    // The opposite of the INI's default, so that reading 0 back cannot be confused with a default
    // that was applied.
    nfe.Det[0].Prod.IndTot = itNaoSomaTotalNFe;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<vOutro>0.50</vOutro><indTesteTot>0</indTesteTot>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<indTot>"), std::string::npos);
    // Returns the indicator of the first item. The alerts are copied out on request because the
    // reader is gone when the lambda returns.
    const auto lerXml = [](const std::string &texto, TStringList *alertas = nullptr) {
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.Arquivo = texto;
        r.LerXml();
        if (alertas)
            *alertas = r.Alertas;
        return lido.Det[0].Prod.IndTot;
    };
    EXPECT_EQ(lerXml(xml), itNaoSomaTotalNFe);
    // Code 1 is tried as well, to show that the reader really takes the value and does not always
    // answer "not summed".
    EXPECT_EQ(lerXml(StringReplace(xml, "<indTesteTot>0</indTesteTot>", "<indTesteTot>1</indTesteTot>")),
              itSomaTotalNFe);
    // Without the element the XML reader decides for "not summed", unlike the INI reader at the
    // end of the test.
    EXPECT_EQ(lerXml(StringReplace(xml, "<indTesteTot>0</indTesteTot>", "")), itNaoSomaTotalNFe);
    TStringList alertas;
    // An unknown 7 leaves the indicator as the new document had it, which is "summed". The result
    // therefore differs from that of a missing element, and the two situations can be told apart.
    EXPECT_EQ(lerXml(StringReplace(xml, "<indTesteTot>0</indTesteTot>", "<indTesteTot>7</indTesteTot>"), &alertas),
              itSomaTotalNFe);
    EXPECT_NE(alertas.Text().find("indTesteTot: código desconhecido 7"), std::string::npos) << alertas.Text();
    {
        // Works on a copy, as the document is needed in its own layout again below.
        TNFe antiga = nfe;
        antiga.infNFe.Versao = 1.10;
        TNFeW w110(antiga);
        w110.GerarXml();
        EXPECT_EQ(w110.Gerador.ArquivoFormatoXML.find("<indTesteTot>"), std::string::npos);
    }

    const std::string m = "\xC2\xA8";
    for (const char *versao : {"4.00", "3.10", "2.00"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        const auto i = std::find_if(layout.begin(), layout.end(),
                                    [](const std::string &l) { return l.rfind("<I01> I|", 0) == 0; });
        ASSERT_NE(i, layout.end()) << versao;
        // The indicator is followed by the purchase order's number in all three layouts, where the
        // next run of the product begins.
        EXPECT_NE(i->find("|VOUTRO" + m + "|INDTESTETOT" + m + "|XPED" + m), std::string::npos) << versao << ": " << *i;
        EXPECT_EQ(i->find("|INDTOT" + m), std::string::npos) << versao << ": " << *i;
    }
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    const auto i =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("I|", 0) == 0; });
    ASSERT_NE(i, registros.end());
    // 0.50 of other expenses and then the code 0, each between bars.
    EXPECT_NE(i->find("|0.50|0|"), std::string::npos) << *i;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.IndTot, itNaoSomaTotalNFe);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Written under IndTesteTot, the key chosen for writing, which differs from the tag in its
    // first letter.
    EXPECT_TRUE(Tem(Linhas(ini), "IndTesteTot=0")) << ini;
    TNFe doIni;
    std::vector<std::string> avisos;
    LerArqIni(doIni, ini, TConfIniNFe{}, avisos);
    EXPECT_EQ(doIni.Det[0].Prod.IndTot, itNaoSomaTotalNFe);
    TNFe semChave;
    // Only the key is removed; the empty line left behind means nothing to the reader. The default
    // 1 then applies and the item sums into the total.
    LerArqIni(semChave, StringReplace(ini, "IndTesteTot=0", ""), TConfIniNFe{}, avisos);
    EXPECT_EQ(semChave.Det[0].Prod.IndTot, itSomaTotalNFe) << "no key: the item sums into the total";
}

// A row put into the last run of the product, after its fuel group, reaches every form: in the TXT a record of its
// own, written only when the run holds something, and in the XML the alert of a number whose check digits fail.
TEST(CamposNFe, ARowPutIntoTheLastRunOfTheProductReachesEveryForm)
{
    // valido is the row's own check. This one accepts an empty number or one ending in 0, a
    // stand-alone rule for the test, so the outcome does not depend on the real check digits.
    const ComLinha<TProd> recopi("nRECOPI",
                                 {.tag = "nTesteRECOPI",
                                  .ID = "L109",
                                  .descricao = "RECOPI de teste",
                                  .tamanho = 20,
                                  .texto = &TProd::nRECOPI,
                                  .minimo = 20,
                                  .valido = [](const TProd &p) { return p.nRECOPI.empty() || p.nRECOPI.back() == '0'; },
                                  .parte = 5});
    TNFe nfe = Documento();
    // Twenty characters, the exact size required, ending in 1: the length passes and the row's
    // check is what refuses it.
    nfe.Det[0].Prod.nRECOPI = "00000000000000000001";
    // The second item holds no number, which shows that neither the XML element nor the TXT record
    // is written for it.
    nfe.Det[1].Prod.nRECOPI = "";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<nTesteRECOPI>00000000000000000001</nTesteRECOPI></prod>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<nRECOPI>"), std::string::npos);
    // First and last occurrence are at the same position, so there is exactly one.
    EXPECT_EQ(xml.find("<nTesteRECOPI>"), xml.rfind("<nTesteRECOPI>")) << "an empty one is left out";
    // The alert does not keep the number out of the XML: the element was written above with the
    // refused value.
    EXPECT_NE(w.Gerador.ListaDeAlertas.Text().find("L109/nTesteRECOPI(RECOPI de teste) - Conteúdo inválido"),
              std::string::npos)
        << w.Gerador.ListaDeAlertas.Text();
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.nRECOPI, "00000000000000000001");
        EXPECT_EQ(lido.Det[1].Prod.nRECOPI, "");
    }

    const std::string m = "\xC2\xA8";
    // The record consists of this one field, so it depends entirely on the number being there.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<LB> LB|NTESTERECOPI" + m));
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    // One LB record for the whole document, although it has at least two items.
    EXPECT_EQ(
        std::count_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("LB|", 0) == 0; }),
        1);
    EXPECT_TRUE(Tem(registros, "LB|00000000000000000001"));
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.nRECOPI, "00000000000000000001");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "nTesteRECOPI=00000000000000000001")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.nRECOPI, "00000000000000000001");
}

// A row put in place of the tax benefit code reaches every form of 4.00 after the CEST block, and no form of 3.10.
TEST(CamposNFe, ARowPutAfterTheCestBlockReachesEveryFormOf400)
{
    // Run 6 begins after the CEST block and exists from 4.00, so the row names both the run and
    // the first layout.
    const ComLinha<TProd> beneficio("cBenef", {.tag = "cTesteBenef",
                                               .ID = "I05f",
                                               .descricao = "Benefício de teste",
                                               .desde = 4.00,
                                               .tamanho = 10,
                                               .texto = &TProd::cBenef,
                                               .minimo = 8,
                                               .parte = 6});
    TNFe nfe = Documento();
    // The CEST and the manufacturer are filled so that the block before the new element is written
    // and its end can be seen.
    nfe.Det[0].Prod.CEST = "2803800";
    nfe.Det[0].Prod.CNPJFab = "11222333000181";
    nfe.Det[0].Prod.cBenef = "SP123456";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<CNPJFab>11222333000181</CNPJFab><cTesteBenef>SP123456</cTesteBenef>"), std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<cBenef>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.cBenef, "SP123456");
    }
    {
        // A copy in the older layout; the benefit code is still in the document, and it is the
        // row's first layout that keeps it out.
        TNFe antiga = nfe;
        antiga.infNFe.Versao = 3.10;
        TNFeW w310(antiga);
        w310.GerarXml();
        EXPECT_EQ(w310.Gerador.ArquivoFormatoXML.find("<cTesteBenef>"), std::string::npos);
    }

    const std::string m = "\xC2\xA8";
    // Returns the first product record of a layout, or an empty string. An empty result fails the
    // positive check and would pass the negative ones, so both kinds are used together.
    const auto registroI = [](const char *versao) {
        for (const std::string &l : Linhas(CarregarLayoutTXT(versao)))
            if (l.rfind("<I01> I|", 0) == 0)
                return l;
        return std::string();
    };
    // The benefit code is the very last field of the product's record, right after the
    // manufacturer's CNPJ.
    EXPECT_TRUE(registroI("4.00").ends_with("|CNPJFAB" + m + "|CTESTEBENEF" + m)) << registroI("4.00");
    // A shortened name is searched here, so a field under the built-in name would be noticed as
    // well as one under the new name.
    EXPECT_EQ(registroI("3.10").find("BENEF"), std::string::npos) << registroI("3.10");
    EXPECT_EQ(registroI("3.10").find("CNPJFAB"), std::string::npos) << registroI("3.10");
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    const auto i =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("I|", 0) == 0; });
    ASSERT_NE(i, registros.end());
    // The same two fields at the end of the generated record, in the order of the layout.
    EXPECT_TRUE(i->ends_with("|11222333000181|SP123456")) << *i;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.cBenef, "SP123456");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteBenef=SP123456")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.cBenef, "SP123456");
}

// A row put in place of the barcode other than GTIN follows the GTIN in the XML of 4.00, is read in any layout,
// goes through the INI and has no TXT field.
TEST(CamposNFe, ARowPutAfterTheGtinReachesTheXmlAndTheIniOnly)
{
    // The writing limit of 4.00 is set with quando and not with desde. The reader does not apply
    // it, and so an element found in an older layout is still read, as checked below.
    const ComLinha<TProd> barra("cBarra", {.tag = "cTesteBarra",
                                           .ID = "I03a",
                                           .descricao = "Barra de teste",
                                           .txt = rtNenhum,
                                           .tamanho = 30,
                                           .texto = &TProd::cBarra,
                                           .minimo = 3,
                                           .quando = [](const TProd &, double versao) { return versao >= 4.00; },
                                           .parte = 7});
    TNFe nfe = Documento();
    // The barcode before it is filled so that the new element has a fixed neighbour on each side,
    // the GTIN and the description.
    nfe.Det[0].Prod.cEAN = "7891000315507";
    nfe.Det[0].Prod.cBarra = "ABC123";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<cEAN>7891000315507</cEAN><cTesteBarra>ABC123</cTesteBarra><xProd>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<cBarra>"), std::string::npos);
    // The same steps as the shared reading helper, but with the result reduced to the one text
    // this test compares.
    const auto lido = [](const std::string &texto) {
        TNFe n;
        TNFeR r(n);
        r.Leitor.Arquivo = texto;
        r.LerXml();
        return n.Det[0].Prod.cBarra;
    };
    EXPECT_EQ(lido(xml), "ABC123");
    TNFe antiga = nfe;
    antiga.infNFe.Versao = 3.10;
    TNFeW w310(antiga);
    w310.GerarXml();
    const std::string xml310 = w310.Gerador.ArquivoFormatoXML;
    // The 3.10 writer leaves the element out, which makes the text a clean basis for inserting one
    // by hand.
    EXPECT_EQ(xml310.find("<cTesteBarra>"), std::string::npos) << xml310;
    // X1Y does not occur in the document, so it can only come from the element put in after the
    // GTIN.
    EXPECT_EQ(lido(StringReplace(xml310, "</cEAN>", "</cEAN><cTesteBarra>X1Y</cTesteBarra>")), "X1Y");

    // No layout may name the field, neither under the new tag nor under the built-in one, as both
    // contain BARRA.
    for (const char *versao : {"4.00", "3.10", "2.00"})
        EXPECT_EQ(CarregarLayoutTXT(versao).find("BARRA"), std::string::npos) << versao;
    // The value is searched instead of a name, because the records of the TXT carry no field
    // names.
    EXPECT_EQ(w.Gerador.ArquivoFormatoTXT.find("ABC123"), std::string::npos);

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteBarra=ABC123")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.cBarra, "ABC123");
}

// A row put into the CEST block of 4.00 is written with a CEST only, after the scale indicator, and reaches the TXT
// record of 4.00 (none of 3.10) and the INI.
TEST(CamposNFe, ARowPutIntoTheCestBlockIsWrittenWithACestOnly)
{
    // Run 9 holds the elements that accompany a CEST. The manufacturer's number takes all of its
    // fourteen characters.
    const ComLinha<TProd> fabricante("CNPJFab", {.tag = "CNPJTesteFab",
                                                 .ID = "I05e",
                                                 .descricao = "Fabricante de teste",
                                                 .desde = 4.00,
                                                 .tamanho = 14,
                                                 .texto = &TProd::CNPJFab,
                                                 .minimo = 14,
                                                 .parte = 9});
    TNFe nfe = Documento();
    TProd &p = nfe.Det[0].Prod;
    // With points in the document and as seven digits, 2803800, in the XML.
    p.CEST = "28.038.00";
    // The indicator is written as N and stands between the CEST and the manufacturer, so the whole
    // block can be compared.
    p.indEscala = ieNaoRelevante;
    p.CNPJFab = "11222333000181";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<CEST>2803800</CEST><indEscala>N</indEscala><CNPJTesteFab>11222333000181</CNPJTesteFab>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.CNPJFab, "11222333000181");
        EXPECT_EQ(lido.Det[0].Prod.indEscala, ieNaoRelevante);
    }
    {
        // The copy keeps the indicator and the manufacturer and loses the CEST alone. Both must
        // then disappear, which shows that the CEST decides over the block.
        TNFe semCest = nfe;
        semCest.Det[0].Prod.CEST = "";
        TNFeW w2(semCest);
        w2.GerarXml();
        const std::string &x = w2.Gerador.ArquivoFormatoXML;
        // Cut off at the end of the first item, because other items may write a block of their
        // own.
        const std::string primeiro = x.substr(0, x.find("</det>"));
        EXPECT_EQ(primeiro.find("<CNPJTesteFab>"), std::string::npos) << primeiro;
        EXPECT_EQ(primeiro.find("<indEscala>"), std::string::npos) << primeiro;
    }

    const std::string m = "\xC2\xA8";
    const auto registroI = [](const char *versao) {
        for (const std::string &l : Linhas(CarregarLayoutTXT(versao)))
            if (l.rfind("<I01> I|", 0) == 0)
                return l;
        return std::string();
    };
    // In the TXT the block's fields come one after the other and the benefit code follows as the
    // last one.
    EXPECT_TRUE(registroI("4.00").ends_with("|INDESCALA" + m + "|CNPJTESTEFAB" + m + "|CBENEF" + m))
        << registroI("4.00");
    // Neither of the block's fields exists in the 3.10 record; the short text FAB would catch the
    // manufacturer under either name.
    EXPECT_EQ(registroI("3.10").find("FAB"), std::string::npos) << registroI("3.10");
    EXPECT_EQ(registroI("3.10").find("INDESCALA"), std::string::npos) << registroI("3.10");
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.CNPJFab, "11222333000181");
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.indEscala, ieNaoRelevante);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "CNPJTesteFab=11222333000181")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.CNPJFab, "11222333000181");
}

// A row put in place of the CEST of 4.00, in a TXT record of its own placed after the NVE's, opens its block:
// the block's other elements are written only after it; it reaches the XML, the TXT (layout, writer and reader)
// and the INI, and the CEST of 3.10 keeps its own row.
TEST(CamposNFe, ARowOfItsOwnRecordAfterTheNveOpensTheCestBlock)
{
    // Two rows carry the tag CEST, one for 3.10 and one for 4.00, so the function looks at the
    // first layout as well and replaces the second row only. registroTXT names the record, aposTXT
    // says after which one it stands, and abreParte makes the row decide whether its run is
    // written.
    const ComLinha<TProd> cest([](TValorProd &v) {
        if (v.tag == "CEST" && v.desde == 4.00)
            v = {.tag = "CESTTeste",
                 .ID = "I05c",
                 .descricao = "CEST de teste",
                 .ocorrencias = 1,
                 .desde = 4.00,
                 .txt = rtProprio,
                 .tamanho = 7,
                 .texto = &TProd::CEST,
                 .minimo = 7,
                 .soDigitos = true,
                 .parte = 9,
                 .digitosComoTexto = true,
                 .registroTXT = "I05t",
                 .aposTXT = "I05a",
                 .abreParte = true};
    });
    TNFe nfe = Documento();
    // The first item has an indicator but no CEST, the case in which the block must stay closed.
    // The second item has a CEST and gets the block.
    nfe.Det[0].Prod.CEST = "";
    nfe.Det[0].Prod.indEscala = ieNaoRelevante;
    // Both items receive an NVE, whose record is the one that the new record has to follow.
    nfe.Det[0].Prod.NVE.New().NVE = "AA0001";
    nfe.Det[1].Prod.CEST = "28.038.00";
    nfe.Det[1].Prod.NVE.New().NVE = "AB0002";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Splits the XML at the start of the second item, so the absence is checked for the first and
    // the presence for the second.
    const size_t segundo = xml.find("<det nItem=\"2\">");
    ASSERT_NE(segundo, std::string::npos);
    const std::string primeiro = xml.substr(0, segundo);
    EXPECT_EQ(primeiro.find("<indEscala>"), std::string::npos) << "no CEST, no block: " << primeiro;
    EXPECT_EQ(primeiro.find("CESTTeste"), std::string::npos) << primeiro;
    // The search starts at the second item. The S of the scale indicator was not set by this test;
    // it is the value the item already had.
    EXPECT_NE(xml.find("<NVE>AB0002</NVE><CESTTeste>2803800</CESTTeste><indEscala>S</indEscala>", segundo),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<CEST>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.CEST, "");
        EXPECT_EQ(lido.Det[1].Prod.CEST, "2803800");
    }
    {
        TNFe antiga = nfe;
        antiga.infNFe.Versao = 3.10;
        TNFeW w310(antiga);
        w310.GerarXml();
        // In 3.10 the other CEST row is in force, so the element has its normal name, again with
        // digits only.
        EXPECT_NE(w310.Gerador.ArquivoFormatoXML.find("<CEST>2803800</CEST>"), std::string::npos);
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // The position in the layout is checked through neighbouring lines: after the NVE's record the
    // next line must be the new one, listed under the key of the product.
    const auto nve = std::find(layout.begin(), layout.end(), "<I05A> I05A|NVE" + m);
    ASSERT_NE(nve, layout.end());
    ASSERT_NE(nve + 1, layout.end());
    EXPECT_EQ(*(nve + 1), "<I01> I05T|CESTTESTE" + m);
    // The 3.10 layout shows its own record with the built-in name and nothing of the replacement.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")), "<I01> I05C|CEST" + m));
    EXPECT_FALSE(Tem(Linhas(CarregarLayoutTXT("3.10")), "<I01> I05T|CESTTESTE" + m));
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    // Only the item with a CEST writes the record, so there is one in the text and not one per
    // item.
    EXPECT_EQ(std::count_if(registros.begin(), registros.end(),
                            [](const std::string &l) { return l.rfind("I05t|", 0) == 0; }),
              1);
    EXPECT_TRUE(Tem(registros, "I05t|2803800"));
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.CEST, "");
        // The record is attached to the second item, and the first stays without a CEST.
        EXPECT_EQ(leitor.NFes[0].Det[1].Prod.CEST, "2803800");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI keeps the points, in contrast to the XML and the TXT.
    EXPECT_TRUE(Tem(Linhas(ini), "CESTTeste=28.038.00")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[1].Prod.CEST, "28.038.00");
}

// A row put in place of the GTIN: an empty one takes from 4.00 the text its row names, in the document too, and
// the check of its row alerts on an invalid check digit (7891000315507 is a valid GTIN-13, ...508 is not); the
// value reaches the XML, the TXT and the INI.
TEST(CamposNFe, ARowPutInPlaceOfTheGtinFillsAnEmptyOneAndChecksItsDigit)
{
    // vazio is the text for an empty GTIN and vazioDesde the first layout that uses it. alerta
    // returns a message, and an empty one means that the value is in order; it must let the
    // fill-in text pass, since that is no GTIN.
    const ComLinha<TProd> gtin("cEAN", {.tag = "cTesteEAN",
                                        .ID = "I03",
                                        .descricao = "GTIN de teste",
                                        .ocorrencias = 1,
                                        .tamanho = 14,
                                        .texto = &TProd::cEAN,
                                        .minimo = 0,
                                        .parte = 3,
                                        .vazio = "SEM GTIN",
                                        .vazioDesde = 4.00,
                                        .alerta = [](const TProd &p, double) {
                                            return p.cEAN == "SEM GTIN" ? std::string() : ValidarGTIN(p.cEAN);
                                        }});
    TNFe nfe = Documento();
    // The last digit is one too high. With weights 1 and 3 in turn the first twelve digits sum to
    // 73, and 7 more reach 80, so the check digit is 7 and not 8.
    nfe.Det[0].Prod.cEAN = "7891000315508";
    // A single blank and not an empty text: the writer has to treat it as empty too.
    nfe.Det[1].Prod.cEAN = " ";
    // The taxable barcode of the item is a valid one, so it adds no alert to the count made below.
    nfe.Det[1].Prod.cEANTrib = "7891000315507";
    // The copy is taken before the first writer runs, because that writer puts the fill-in text
    // into the document and the 3.10 case needs the blank.
    TNFe antiga = nfe;
    antiga.infNFe.Versao = 3.10;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // An invalid number is reported but still written as it is.
    EXPECT_NE(xml.find("<cProd>P1</cProd><cTesteEAN>7891000315508</cTesteEAN><xProd>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<cTesteEAN>SEM GTIN</cTesteEAN>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<cEAN>"), std::string::npos);
    EXPECT_EQ(nfe.Det[1].Prod.cEAN, "SEM GTIN") << "the document keeps what was written";
    const std::string alertas = w.Gerador.ListaDeAlertas.Text();
    EXPECT_NE(alertas.find("I03/cTesteEAN"), std::string::npos) << alertas;
    // The alerts are counted by their line ends; one means that the wrong check digit is the only
    // complaint of the whole document.
    EXPECT_EQ(std::count(alertas.begin(), alertas.end(), '\n'), 1) << "the valid GTIN and SEM GTIN pass: " << alertas;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Det[0].Prod.cEAN, "7891000315508");
        EXPECT_EQ(lido.Det[1].Prod.cEAN, "SEM GTIN");
    }
    TNFeW w310(antiga);
    w310.GerarXml();
    EXPECT_NE(w310.Gerador.ArquivoFormatoXML.find("<cTesteEAN/>"), std::string::npos)
        << "3.10 leaves an empty GTIN empty: " << w310.Gerador.ArquivoFormatoXML;
    // In 3.10 the document is left alone as well: the blank is still there although the element
    // was written empty.
    EXPECT_EQ(antiga.Det[1].Prod.cEAN, " ");

    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    // The record is matched up to the bar after the barcode, and exactly one item may have it.
    EXPECT_EQ(std::count_if(registros.begin(), registros.end(),
                            [](const std::string &l) { return l.rfind("I|P1|7891000315508|", 0) == 0; }),
              1);
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.cEAN, "7891000315508");
        EXPECT_EQ(leitor.NFes[0].Det[1].Prod.cEAN, "SEM GTIN");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI is made after the writer ran and takes the text that the writer left in the
    // document.
    EXPECT_TRUE(Tem(Linhas(ini), "cTesteEAN=SEM GTIN")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.cEAN, "7891000315508");
    EXPECT_EQ(doIni.Det[1].Prod.cEAN, "SEM GTIN");
}

// A row put in place of the description whose text comes from the document: the writer puts what the document
// gives (here, in homologation, the description marked), so the XML and the TXT carry it, while the document and
// its INI keep the product's own description.
TEST(CamposNFe, ARowWhoseTextComesFromTheDocumentReachesTheXmlAndTxtAsWritten)
{
    // doDocumento computes the text from the product and the whole document. The writer uses its
    // result, while the member texto points at receives it only when a text is read back.
    const ComLinha<TProd> descricao("xProd", {.tag = "xTesteProd",
                                              .ID = "I04",
                                              .descricao = "Descrição de teste",
                                              .ocorrencias = 1,
                                              .tamanho = 120,
                                              .texto = &TProd::xProd,
                                              .parte = 4,
                                              .doDocumento = [](const TProd &p, const TNFe &n) {
                                                  return n.Ide.tpAmb == taHomologacao ? "TESTE " + p.xProd : p.xProd;
                                              }});
    TNFe nfe = Documento();
    // The marked form depends on the environment, so the fixture's is confirmed first.
    ASSERT_EQ(nfe.Ide.tpAmb, taHomologacao);
    const std::string original = nfe.Det[0].Prod.xProd;
    ASSERT_FALSE(original.empty());
    // A copy for the other branch of the function: in production the description has to go out
    // unmarked.
    TNFe producao = nfe;
    producao.Ide.tpAmb = taProducao;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<xTesteProd>TESTE " + original + "</xTesteProd><NCM>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<xProd>"), std::string::npos);
    // In contrast to the fill-in text of an empty GTIN, a computed text is not stored in the
    // document.
    EXPECT_EQ(nfe.Det[0].Prod.xProd, original) << "the document keeps the product's description";
    {
        TNFe lido = LidoDoXml(xml);
        // The reader knows nothing of the computation and returns the text as it stands in the
        // XML, with the mark.
        EXPECT_EQ(lido.Det[0].Prod.xProd, "TESTE " + original);
    }
    TNFeW wp(producao);
    wp.GerarXml();
    EXPECT_NE(wp.Gerador.ArquivoFormatoXML.find("<xTesteProd>" + original + "</xTesteProd>"), std::string::npos);

    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    // Two conditions on the same line: a product record, and the marked description as a complete
    // field between bars.
    EXPECT_TRUE(std::any_of(registros.begin(), registros.end(), [&](const std::string &l) {
        return l.rfind("I|", 0) == 0 && l.find("|TESTE " + original + "|") != std::string::npos;
    })) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Prod.xProd, "TESTE " + original);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI takes the description from the member itself, so it carries no mark even in
    // homologation.
    EXPECT_TRUE(Tem(Linhas(ini), "xTesteProd=" + original)) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Det[0].Prod.xProd, original);
}

// A row put in place of the issuer's CNPJ or CPF: the number of eleven digits is written as a CPF (52998224725 is a
// valid one), in the CPF's record of its own named by the row, read back from the XML and the TXT; the INI writes
// the number under the row's key and reads the CPF's own key too.
TEST(CamposNFe, ACnpjOrCpfRowPutInPlaceOfTheIssuersReachesEveryForm)
{
    // One row serves both numbers: ID names the CNPJ's record and IDCPF the CPF's, chaveGravadaINI
    // is the key written for either number, and chavesCPFINI adds a key under which a CPF is read.
    const ComLinha<TEmit> documento("CNPJ", {.tag = "CNPJ",
                                             .ID = "C02t",
                                             .ocorrencias = 1,
                                             .txt = rtProprio,
                                             .texto = &TEmit::CNPJCPF,
                                             .chaveGravadaINI = "DocTeste",
                                             .IDCPF = "C02b",
                                             .chavesCPFINI = "CPFTeste"});
    TNFe nfe = Documento();
    // Eleven digits, so the writer has to choose the CPF element and the CPF record although the
    // row's tag is CNPJ.
    nfe.Emit.CNPJCPF = "52998224725";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<emit><CPF>52998224725</CPF><xNome>"), std::string::npos) << xml;
    // A valid number must raise no alert; this would notice a CPF being checked by the rules of a
    // CNPJ.
    EXPECT_EQ(w.Gerador.ListaDeAlertas.Text().find("CPF"), std::string::npos) << w.Gerador.ListaDeAlertas.Text();
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Emit.CNPJCPF, "52998224725");
    }

    const std::string m = "\xC2\xA8";
    // Both layouts list the two possible records after the issuer's, first the CNPJ's and then the
    // CPF's, under the issuer's key.
    for (const char *versao : {"4.00", "2.00"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        const auto c = std::find_if(layout.begin(), layout.end(),
                                    [](const std::string &l) { return l.rfind("<C01> C|", 0) == 0; });
        ASSERT_NE(c, layout.end()) << versao;
        // Three lines are needed from the issuer's record onwards, itself and the two read through
        // c + 1 and c + 2.
        ASSERT_GE(layout.end() - c, 3) << versao;
        EXPECT_EQ(*(c + 1), "<C01> C02T|CNPJ" + m) << versao;
        EXPECT_EQ(*(c + 2), "<C01> C02B|CPF" + m) << versao;
        EXPECT_FALSE(Tem(layout, "<C01> C02|CNPJ" + m)) << versao;
    }
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(registros, "C02b|52998224725")) << w.Gerador.ArquivoFormatoTXT;
    // The two records are alternatives. For an issuer with a CPF the CNPJ's one may not appear at
    // all, not even empty.
    EXPECT_FALSE(
        std::any_of(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("C02t|", 0) == 0; }));
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Emit.CNPJCPF, "52998224725");
    }

    // The INI form takes an issuer of a valid key: one with a CNPJ.
    TNFe comCNPJ = Documento();
    // The temporary writer is used for its effect on the document: it gives it the access key. Its
    // XML is thrown away.
    TNFeW(comCNPJ).GerarXml();
    const std::string ini = GerarNFeIni(comCNPJ, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "DocTeste=11222333000181")) << ini;
    {
        TNFe doIni = LidoDoIni(ini);
        EXPECT_EQ(doIni.Emit.CNPJCPF, "11222333000181");
    }
    TNFe doCPF;
    std::vector<std::string> avisos;
    // The written key is exchanged for the CPF's one, so the number can only be found through
    // chavesCPFINI.
    LerArqIni(doCPF, StringReplace(ini, "DocTeste=11222333000181", "CPFTeste=52998224725"), TConfIniNFe{}, avisos);
    EXPECT_EQ(doCPF.Emit.CNPJCPF, "52998224725");
}

// A row put in place of the recipient's foreign id, required of an NF-e alone: written (in place of the CNPJ or
// CPF) for a recipient abroad, empty when an NF-e has none and left out of an NFC-e; its TXT record follows the
// CPF's; the INI writes it only when it holds one.
TEST(CamposNFe, AForeignIdRowRequiredOfAnNfeAloneReachesEveryForm)
{
    // Two conditions work together: quando asks for a recipient outside the country 1058, and
    // exigidoNo looks at the whole document and demands the element of model 55 alone. miSeTiver
    // keeps an empty id out of the INI.
    const ComLinha<TDest> estrangeiro("idEstrangeiro",
                                      {.tag = "idTesteExt",
                                       .ID = "E03t",
                                       .descricao = "Estrangeiro de teste",
                                       .desde = 3.00,
                                       .txt = rtProprio,
                                       .tamanho = 20,
                                       .texto = &TDest::idEstrangeiro,
                                       .minimo = 0,
                                       .quando = [](const TDest &d, double) { return d.EnderDest.cPais != 1058; },
                                       .modoINI = miSeTiver,
                                       .nomeTXT = "idTesteExt",
                                       .aposTXT = "E03",
                                       .exigidoNo = [](const TNFe &n) { return n.Ide.modelo == 55; }});
    TNFe nfe = Documento();
    // The requirement depends on the model, so the fixture has to be an NF-e for the first two
    // cases.
    ASSERT_EQ(nfe.Ide.modelo, 55);
    nfe.Dest.EnderDest.cPais = 2496;
    nfe.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
    nfe.Dest.idEstrangeiro = "P1234567";
    // Three documents are prepared from one another before any writer runs: with an id, without
    // one, and without one as model 65.
    TNFe semId = nfe;
    semId.Dest.idEstrangeiro = "";
    TNFe nfce = semId;
    nfce.Ide.modelo = 65;

    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<dest><idTesteExt>P1234567</idTesteExt><xNome>"), std::string::npos) << xml;
    // Gives the text between the start of the recipient and its name, the place where the document
    // number or foreign id stands. A missing group gives an empty string, which matches neither
    // expectation.
    const auto dest = [](TNFe &n) {
        TNFeW e(n);
        e.GerarXml();
        const std::string &x = e.Gerador.ArquivoFormatoXML;
        const size_t a = x.find("<dest>");
        return a == std::string::npos ? std::string() : x.substr(a, x.find("<xNome>", a) - a);
    };
    // For model 55 an empty element is written, since the id is required; model 65 goes straight
    // to the name.
    EXPECT_EQ(dest(semId), "<dest><idTesteExt/>");
    EXPECT_EQ(dest(nfce), "<dest>");
    EXPECT_EQ(GerarNFeIni(semId, TConfIniNFe{}).find("idTesteExt"), std::string::npos) << "an empty one is not written";
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Dest.idEstrangeiro, "P1234567");
        // The id takes the place of the CNPJ or CPF, so the reader must find no such number.
        EXPECT_EQ(lido.Dest.CNPJCPF, "");
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // The CPF's record is located first, and the next line has to be the new record, as aposTXT
    // asks.
    const auto cpf = std::find(layout.begin(), layout.end(), "<E01> E03|CPF" + m);
    ASSERT_NE(cpf, layout.end());
    ASSERT_NE(cpf + 1, layout.end());
    EXPECT_EQ(*(cpf + 1), "<E01> E03T|IDTESTEEXT" + m);
    // The first layout of the row is 3.00, so 2.00 has no such record.
    EXPECT_FALSE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<E01> E03T|IDTESTEEXT" + m));
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "E03t|P1234567")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Dest.idEstrangeiro, "P1234567");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "idTesteExt=P1234567")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Dest.idEstrangeiro, "P1234567");
}

// A row put into the referred model 1/1A invoice reaches the XML, the TXT record of 4.00 and 2.00 (layout, writer
// and reader) and the INI section of the reference.
TEST(CamposNFe, ARowPutIntoAReferredInvoiceReachesEveryForm)
{
    // The series of the model 1/1A invoice is a whole number. The INI key and the TXT name are
    // given separately, both different from the built-in ones.
    const ComLinha<TRefNF> serie("serie", {.tag = "serieTeste",
                                           .ID = "B19",
                                           .descricao = "Série de teste",
                                           .ocorrencias = 1,
                                           .tamanho = 3,
                                           .inteiro = &TRefNF::serie,
                                           .chaveGravadaINI = "SerieTeste",
                                           .nomeTXT = "serieTeste"});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // Added to the references the fixture already has, so the later lookup goes by the invoice's
    // number and not by position.
    TNFrefCollectionItem &ref = nfe.Ide.NFref.New();
    ref.RefNF.cUF = 35;
    ref.RefNF.AAMM = "2403";
    ref.RefNF.CNPJ = "04252011000110";
    ref.RefNF.modelo = 1;
    ref.RefNF.serie = 7;
    ref.RefNF.nNF = 4321;
    // Finds the reference by its number, 4321, and returns its series. The -1 of a reference that
    // is not found can never equal the expected 7.
    const auto daNota = [](const TNFe &n) {
        for (size_t i = 0; i < n.Ide.NFref.Count(); ++i)
            if (n.Ide.NFref[i].RefNF.nNF == 4321)
                return n.Ide.NFref[i].RefNF.serie;
        return -1;
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The model 1 is written with two digits as 01, while the series 7 gets no leading zero.
    EXPECT_NE(xml.find("<refNF><cUF>35</cUF><AAMM>2403</AAMM><CNPJ>04252011000110</CNPJ><mod>01</mod><serieTeste>7"
                       "</serieTeste><nNF>4321</nNF></refNF>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(daNota(lido), 7);
    }

    const std::string m = "\xC2\xA8";
    // The same fields form the record BA03 in 4.00 and B14 in 2.00; the key in brackets is B14 in
    // both.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")),
                    "<B14> BA03|CUF" + m + "|AAMM" + m + "|CNPJ" + m + "|MOD" + m + "|SERIETESTE" + m + "|NNF" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")),
                    "<B14> B14|CUF" + m + "|AAMM" + m + "|CNPJ" + m + "|MOD" + m + "|SERIETESTE" + m + "|NNF" + m));
    // A complete record, with the model's leading zero as in the XML.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "BA03|35|2403|04252011000110|01|7|4321"))
        << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(daNota(leitor.NFes[0]), 7);
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "SerieTeste=7")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(daNota(doIni), 7);
}

// A row put into the referred fiscal printer's receipt reaches the XML (its number with the layout's leading
// zeros), the TXT record of 4.00 and 2.00 (layout, writer and reader) and the INI section of the reference.
TEST(CamposNFe, ARowPutIntoAReferredReceiptReachesEveryForm)
{
    // textoInteiro treats the text as a whole number when writing: "45" is filled with zeros to
    // the size of six and becomes 000045.
    const ComLinha<TRefECF> coo("nCOO", {.tag = "nCOOTeste",
                                         .ID = "B20m",
                                         .descricao = "COO de teste",
                                         .ocorrencias = 1,
                                         .tamanho = 6,
                                         .texto = &TRefECF::nCOO,
                                         .minimo = 6,
                                         .chaveGravadaINI = "COOTeste",
                                         .nomeTXT = "nCOOTeste",
                                         .textoInteiro = true});
    // Looks for the receipt by its model, which only the reference added by this test is expected
    // to have. A text in brackets is returned if there is none, so the comparison shows it
    // plainly.
    const auto doCupom = [](const TNFe &n) {
        for (size_t i = 0; i < n.Ide.NFref.Count(); ++i)
            if (n.Ide.NFref[i].RefECF.modelo == ECFModRef2C)
                return n.Ide.NFref[i].RefECF.nCOO;
        return std::string("(nenhum)");
    };
    const std::string m = "\xC2\xA8";
    // The layout number for the document, the same as text for the layout file, and the record's
    // name in that layout.
    struct Caso
    {
        double versao;
        const char *layout;
        const char *registro;
    };
    for (const Caso &c : {Caso{4.00, "4.00", "BA20"}, Caso{2.00, "2.00", "B20j"}})
    {
        // Both layouts run through the same code, so the layout's name is attached to the
        // failures.
        SCOPED_TRACE(c.layout);
        TNFe nfe;
        nfeteste::PreencherNFeCompleta(nfe);
        nfe.infNFe.Versao = c.versao;
        TRefECF &ecf = nfe.Ide.NFref.New().RefECF;
        ecf.modelo = ECFModRef2C;
        ecf.nECF = "12";
        ecf.nCOO = "45";
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        // The number of the printer is filled in the same way to three digits, 12 to 012, by a row
        // that was not replaced.
        EXPECT_NE(xml.find("<refECF><mod>2C</mod><nECF>012</nECF><nCOOTeste>000045</nCOOTeste></refECF>"),
                  std::string::npos)
            << xml;
        {
            TNFe lido = LidoDoXml(xml);
            EXPECT_EQ(doCupom(lido), "000045");
        }
        // The record's name is written in capitals in the layout and as spelled in the case in the
        // generated text, B20J against B20j.
        EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT(c.layout)),
                        "<B20J> " + UpperCase(c.registro) + "|MOD" + m + "|NECF" + m + "|NCOOTESTE" + m));
        EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), std::string(c.registro) + "|2C|012|000045"))
            << w.Gerador.ArquivoFormatoTXT;
        // The reader takes the 4.00 form alone.
        if (c.versao < 4.00)
            continue;
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(doCupom(leitor.NFes[0]), "000045");
    }

    // A new document in the fixture's own layout for the INI, since those in the loop ended with
    // it.
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TRefECF &ecf = nfe.Ide.NFref.New().RefECF;
    ecf.modelo = ECFModRef2C;
    ecf.nCOO = "45";
    TNFeW(nfe).GerarXml(); // the INI takes the key the writer puts
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The INI shows the number as the document holds it, without the zeros that the XML and the
    // TXT add.
    EXPECT_TRUE(Tem(Linhas(ini), "COOTeste=45")) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doCupom(doIni), "45");
}

// A row put into the referred producer's invoice reaches the XML, the TXT record of 4.00 and 2.00 (layout, writer
// and reader), with the CPF in its record of its own as each layout names it, and the INI section of the reference.
// The model, a text, is written with the layout's two digits and read back as the number the register keeps.
TEST(CamposNFe, ARowPutIntoAReferredProducersInvoiceReachesEveryForm)
{
    // Same names as in the test of the model 1/1A invoice, but another table: the producer's
    // invoice has its own type and its own rows.
    const ComLinha<TRefNFP> serie("serie", {.tag = "serieTeste",
                                            .ID = "B20g",
                                            .descricao = "Série de teste",
                                            .ocorrencias = 1,
                                            .tamanho = 3,
                                            .inteiro = &TRefNFP::serie,
                                            .chaveGravadaINI = "SerieTeste",
                                            .nomeTXT = "serieTeste"});
    // Returns a reference into the document passed in, so the callers keep that document in a
    // named variable. A missing reference ends in an exception, which the test framework reports
    // as a failure.
    const auto doProdutor = [](const TNFe &n) -> const TRefNFP & {
        for (size_t i = 0; i < n.Ide.NFref.Count(); ++i)
            if (n.Ide.NFref[i].RefNFP.nNF == 501)
                return n.Ide.NFref[i].RefNFP;
        throw std::runtime_error("sem a nota de produtor");
    };
    // Fills one producer's invoice in the given layout; used for the two TXT layouts and once more
    // for the INI.
    const auto preencher = [](TNFe &n, double versao) {
        nfeteste::PreencherNFeCompleta(n);
        n.infNFe.Versao = versao;
        TRefNFP &p = n.Ide.NFref.New().RefNFP;
        p.cUF = 31;
        p.AAMM = "2405";
        // Eleven digits, so the number goes out as a CPF and, in the TXT, leaves the main record
        // for one of its own.
        p.CNPJCPF = "52998224725";
        p.IE = "ISENTO";
        // Given with two digits. The XML and TXT readers return "4", the INI reader "04", and the
        // expectations below keep that difference.
        p.modelo = "04";
        p.serie = 7;
        p.nNF = 501;
    };
    const std::string m = "\xC2\xA8";
    struct Caso
    {
        double versao;
        const char *layout, *registro, *cpf, *fimRegistro;
    };
    // fimRegistro covers the one difference in the generated record: in 4.00 there is one more
    // field for the key of a transport document, empty here, so the record ends in a bar.
    for (const Caso &c : {Caso{4.00, "4.00", "BA10", "BA14", "|"}, Caso{2.00, "2.00", "B20a", "B20e", ""}})
    {
        SCOPED_TRACE(c.layout);
        TNFe nfe;
        preencher(nfe, c.versao);
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("<refNFP><cUF>31</cUF><AAMM>2405</AAMM><CPF>52998224725</CPF><IE>ISENTO</IE><mod>04</mod>"
                           "<serieTeste>7</serieTeste><nNF>501</nNF></refNFP>"),
                  std::string::npos)
            << xml;
        {
            TNFe lido = LidoDoXml(xml);
            EXPECT_EQ(doProdutor(lido).serie, 7);
            EXPECT_EQ(doProdutor(lido).modelo, "4");
            EXPECT_EQ(doProdutor(lido).CNPJCPF, "52998224725");
        }
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(c.layout));
        // The condition adds the field REFCTE for 4.00 alone, matching the extra bar of that case.
        EXPECT_TRUE(Tem(layout, "<B20A> " + UpperCase(c.registro) + "|CUF" + m + "|AAMM" + m + "|IE" + m + "|MOD" + m +
                                    "|SERIETESTE" + m + "|NNF" + m + (c.versao < 4.00 ? "" : "|REFCTE" + m)));
        EXPECT_TRUE(Tem(layout, "<B20A> " + UpperCase(c.cpf) + "|CPF" + m));
        const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
        EXPECT_TRUE(Tem(txt, std::string(c.registro) + "|31|2405|ISENTO|04|7|501" + c.fimRegistro))
            << w.Gerador.ArquivoFormatoTXT;
        // The CPF's record follows the names of the layout, BA14 or B20e.
        EXPECT_TRUE(Tem(txt, std::string(c.cpf) + "|52998224725")) << w.Gerador.ArquivoFormatoTXT;
        // The reader takes the 4.00 form alone.
        if (c.versao < 4.00)
            continue;
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(doProdutor(leitor.NFes[0]).serie, 7);
        EXPECT_EQ(doProdutor(leitor.NFes[0]).modelo, "4");
        EXPECT_EQ(doProdutor(leitor.NFes[0]).CNPJCPF, "52998224725");
    }

    TNFe nfe;
    preencher(nfe, 4.00);
    TNFeW(nfe).GerarXml();
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "SerieTeste=7")) << ini;
    // The number is written under the key CNPJ even though it is a CPF; the reader tells them
    // apart by the number itself.
    EXPECT_TRUE(Tem(Linhas(ini), "CNPJ=52998224725")) << ini;
    TNFe doIni;
    std::vector<std::string> avisos;
    LerArqIni(doIni, ini, TConfIniNFe{}, avisos);
    EXPECT_EQ(doProdutor(doIni).serie, 7);
    EXPECT_EQ(doProdutor(doIni).modelo, "04");
    // The CPF's own keys are read too, after the CNPJ's.
    for (const char *chave : {"CPF=", "CNPJCPF="})
    {
        std::string outra = ini;
        // The search includes the number, which finds the producer's line among the other CNPJ
        // keys. Five characters, the length of "CNPJ=", are then exchanged for the other key, and
        // the number stays.
        outra.replace(outra.find("CNPJ=52998224725"), 5, chave);
        TNFe lido;
        LerArqIni(lido, outra, TConfIniNFe{}, avisos);
        EXPECT_EQ(doProdutor(lido).CNPJCPF, "52998224725") << chave;
    }
}

// Rows put in place of the keys of the references reach the XML, the TXT records of 4.00 (the CT-e key in the
// record of the producer's invoice), the TXT layout of 2.00 (a record of its own), the TXT reader and the INI of
// each kind.
TEST(CamposNFe, RowsPutIntoTheKeysOfTheReferencesReachEveryForm)
{
    // The function changes three names in each of two rows and leaves everything else of them as
    // built in, such as their placement and size. Writing whole new rows would require repeating
    // those settings.
    const ComLinha<TNFrefCollectionItem> chaves([](TValorNFref &v) {
        if (v.tag == "refNFe")
        {
            v.tag = "refNFeTeste";
            v.chaveGravadaINI = "chNFeTeste";
            v.nomeTXT = "refNFeTeste";
        }
        else if (v.tag == "refCTe")
        {
            v.tag = "refCTeTeste";
            v.chaveGravadaINI = "chCTeTeste";
            v.nomeTXT = "refCTeTeste";
        }
    });
    // The keys are generated instead of typed, so their check digits are right. The last argument
    // is 55 for the invoice and 57 for the transport document, and the two differ in day and
    // number as well.
    const std::string nfeChave = GerarChaveAcesso(35, EncodeDate(2024, 1, 5), "04252011000110", 1, 42, 1, 7654321, 55);
    const std::string cteChave = GerarChaveAcesso(35, EncodeDate(2024, 1, 6), "04252011000110", 1, 43, 1, 7654322, 57);
    // The references of the fixture are removed, so there are exactly two, one of each kind, in a
    // known order.
    const auto preencher = [&](TNFe &n, double versao) {
        nfeteste::PreencherNFe(n);
        n.infNFe.Versao = versao;
        n.Ide.NFref.Clear();
        n.Ide.NFref.New().refNFe = nfeChave;
        n.Ide.NFref.New().refCTe = cteChave;
    };
    // Checks the empty member of each reference too; a key read into the wrong kind of reference
    // would appear there.
    const auto conferir = [&](const TNFe &n) {
        ASSERT_EQ(n.Ide.NFref.Count(), 2u);
        EXPECT_EQ(n.Ide.NFref[0].refNFe, nfeChave);
        EXPECT_EQ(n.Ide.NFref[0].refCTe, "");
        EXPECT_EQ(n.Ide.NFref[1].refNFe, "");
        EXPECT_EQ(n.Ide.NFref[1].refCTe, cteChave);
    };
    const std::string m = "\xC2\xA8";
    // The 4.00 round includes the TXT reader, the 2.00 round ends after the records were checked.
    for (const double versao : {4.00, 2.00})
    {
        SCOPED_TRACE(versao);
        TNFe nfe;
        preencher(nfe, versao);
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        // Each key has a reference group of its own, and the order of the document is kept.
        EXPECT_NE(xml.find("<NFref><refNFeTeste>" + nfeChave + "</refNFeTeste></NFref><NFref><refCTeTeste>" + cteChave +
                           "</refCTeTeste></NFref>"),
                  std::string::npos)
            << xml;
        TNFe lido = LidoDoXml(xml);
        conferir(lido);
        const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
        if (versao < 4.00)
        {
            const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("2.00"));
            // In 2.00 each kind of key has its own record, B13 and B20I; in 4.00 the transport
            // document's key is the last field of the producer's record.
            EXPECT_TRUE(Tem(layout, "<B12A> B13|REFNFETESTE" + m));
            // The CT-e key's record is under the key the writer opens for it.
            EXPECT_TRUE(Tem(layout, "<B20A> B20I|REFCTETESTE" + m));
            EXPECT_TRUE(Tem(txt, "B13|" + nfeChave)) << w.Gerador.ArquivoFormatoTXT;
            EXPECT_TRUE(Tem(txt, "B20i|" + cteChave)) << w.Gerador.ArquivoFormatoTXT;
            continue;
        }
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
        EXPECT_TRUE(Tem(layout, "<B12A> BA02|REFNFETESTE" + m));
        EXPECT_TRUE(Tem(layout, "<B20A> BA10|CUF" + m + "|AAMM" + m + "|IE" + m + "|MOD" + m + "|SERIE" + m + "|NNF" +
                                    m + "|REFCTETESTE" + m));
        EXPECT_TRUE(Tem(txt, "BA02|" + nfeChave)) << w.Gerador.ArquivoFormatoTXT;
        // Six empty fields and then the key: the record of the producer's invoice is used for
        // nothing but the transport document. The reader must not take it for a producer's
        // invoice.
        EXPECT_TRUE(Tem(txt, "BA10|||||||" + cteChave)) << w.Gerador.ArquivoFormatoTXT;
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        conferir(leitor.NFes[0]);
    }

    TNFe nfe;
    preencher(nfe, 4.00);
    TNFeW(nfe).GerarXml(); // the INI takes the key the writer puts
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The keys of both kinds use the names given for writing, which are not the tags of the XML.
    const std::vector<std::string> chavesIni = Linhas(ini);
    EXPECT_TRUE(Tem(chavesIni, "chNFeTeste=" + nfeChave)) << ini;
    EXPECT_TRUE(Tem(chavesIni, "chCTeTeste=" + cteChave)) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni);
}
namespace
{
// The reason of relief as "D-" and its published code: a text no conversion of the engine reads, so only the
// row's own reading takes it back.
std::string MotivoDeTeste(const TICMS &i)
{
    return "D-" + motDesICMSToStr(i.motDesICMS);
}
// Counterpart of the function above: it accepts the prefix "D-" followed by a known code. The
// return value tells whether the code was known, and forcar makes it store the result of the
// conversion even if it was not.
bool LerMotivoDeTeste(TICMS &i, std::string_view t, bool forcar)
{
    bool ok = false;
    // A text without the prefix is replaced by "?", which is no code, so ok stays false. "D-9" is
    // cut to "9" and converted; a plain "9", which the built-in row would accept, is refused.
    const TpcnMotivoDesoneracaoICMS v = StrTomotDesICMS(ok, t.starts_with("D-") ? t.substr(2) : "?");
    if (ok || forcar)
        i.motDesICMS = v;
    return ok;
}

// The TXT with the start `inicio` of its records replaced by `novo`.
std::string TrocarRegistro(const std::string &txt, const std::string &inicio, const std::string &novo)
{
    // Changes every record that starts with the given text and closes all lines with CR and LF.
    // With "N04|0|" and "N04|55|" the record "N04|0|20|..." becomes "N04|55|20|...", the rest of
    // it untouched.
    std::string r;
    for (const std::string &l : Linhas(txt))
        r += (l.rfind(inicio, 0) == 0 ? novo + l.substr(inicio.size()) : l) + "\r\n";
    return r;
}
} // namespace

// The codes of the ICMS group come from its rows in every form: a row put in place of the reason of relief, with
// its own text, sizes, older INI key and default, is written, read back and read from the older key through the
// row alone; a row put in place of the origin without the keeping of an unknown number makes every reader drop a
// number no table knows, as it does for a plain code.
TEST(CamposNFe, CodeRowsPutIntoTheIcmsReachEveryForm)
{
    // The first item is given a reduced base, a relieved amount and a reason, so that the reason's
    // element is written at all.
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    TICMS &icms = nfe.Det[0].Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst20;
    icms.vICMSDeson = 5;
    icms.motDesICMS = mdiOutros; // published code 9
    {
        // The built-in rows first, so that no form keeps what it built from them.
        TNFeW antes(nfe);
        antes.GerarXml();
        ASSERT_NE(antes.Gerador.ArquivoFormatoXML.find("<motDesICMS>9</motDesICMS>"), std::string::npos);
        ASSERT_TRUE(Tem(Linhas(GerarNFeIni(nfe, TConfIniNFe{})), "motDesICMS=9"));
    }
    // The row has its own pair of functions for writing and reading. Its sizes are those of the
    // new text, three to four characters, as "D-9" would not fit a row made for a one-digit code.
    const ComCodigoICMS motivo("motDesICMS", {.tag = "motDesICMS",
                                              .minimo = 3,
                                              .maximo = 4,
                                              .descricao = "Motivo de teste",
                                              .texto = MotivoDeTeste,
                                              .ler = LerMotivoDeTeste,
                                              .chaveINI = "MotivoTeste",
                                              .padraoINI = "D-8"});
    // The normal conversions of the origin are taken over, so the replaced row differs from the
    // built-in one only in what is not stated: it does not keep unknown numbers.
    constexpr TCodigoGrupo<TICMS> orig = CodigoGrupo<&TICMS::orig, OrigToStr, StrToOrig>();
    const ComCodigoICMS origem("orig", {.tag = "orig",
                                        .descricao = "Origem da mercadoria",
                                        .texto = orig.texto,
                                        .ler = orig.ler,
                                        .nomeTXT = "Orig",
                                        .padraoINI = "0"});
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    EXPECT_NE(xml.find("<vICMSDeson>5.00</vICMSDeson><motDesICMS>D-9</motDesICMS>"), std::string::npos) << xml;
    // The description of the row would appear in an alert about its size; none is expected for a
    // text of three characters.
    EXPECT_EQ(w.Gerador.ListaDeAlertas.Text().find("Motivo de teste"), std::string::npos)
        << w.Gerador.ListaDeAlertas.Text();
    {
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.Arquivo = xml;
        r.LerXml();
        EXPECT_EQ(lido.Det[0].Imposto.ICMS.motDesICMS, mdiOutros);
        // The reader must accept "D-9" without any remark, which it can only do through the row's
        // own function.
        EXPECT_EQ(r.Alertas.Text(), "");
        TNFe estranho;
        TNFeR e(estranho);
        e.Leitor.Arquivo = StringReplace(xml, "<orig>0</orig>", "<orig>55</orig>");
        e.LerXml();
        // 55 is a number that no table knows. The origin stays at the starting value of the model,
        // and the alert names the number.
        EXPECT_EQ(estranho.Det[0].Imposto.ICMS.orig, TICMS{}.orig);
        EXPECT_NE(e.Alertas.Text().find("orig: código desconhecido 55"), std::string::npos) << e.Alertas.Text();
    }

    const std::vector<std::string> registros = Linhas(txt);
    const auto n04 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("N04|", 0) == 0; });
    ASSERT_NE(n04, registros.end()) << txt;
    // The relieved amount and the reason are the last two fields of the record for CST 20.
    EXPECT_TRUE(n04->ends_with("|5.00|D-9")) << *n04;
    // Asserted because the replacement below looks for exactly this beginning. If the origin were
    // written otherwise, the altered text would equal the original one.
    ASSERT_TRUE(n04->starts_with("N04|0|20|")) << *n04;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Det[0].Imposto.ICMS.motDesICMS, mdiOutros);
        EXPECT_EQ(leitor.Alertas.Text(), "");
        TNFeTXTR estranho;
        ASSERT_TRUE(estranho.LerTXT(TrocarRegistro(txt, "N04|0|", "N04|55|")));
        EXPECT_EQ(estranho.NFes[0].Det[0].Imposto.ICMS.orig, TICMS{}.orig);
        // The TXT alert calls the field Orig, the name given in nomeTXT, while the XML alert used
        // the tag.
        EXPECT_NE(estranho.Alertas.Text().find("campo Orig: código desconhecido 55"), std::string::npos)
            << estranho.Alertas.Text();
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "motDesICMS=D-9")) << ini;
    // The later replacement of the origin needs this line, so its presence is asserted and not
    // just expected.
    ASSERT_TRUE(Tem(Linhas(ini), "orig=0")) << ini;
    // Returns a copy of the first item's ICMS, or an empty one if no item was read, so a failed
    // reading shows as a wrong value and not as an invalid access.
    const auto lerIni = [](const std::string &texto) {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, texto, TConfIniNFe{}, alertas);
        return lido.Det.Count() ? lido.Det[0].Imposto.ICMS : TICMS{};
    };
    EXPECT_EQ(lerIni(ini).motDesICMS, mdiOutros);
    // D-3 under the older key is read before D-9 under the own one, and it also goes through the
    // row's own reading function.
    EXPECT_EQ(lerIni(StringReplace(ini, "motDesICMS=D-9", "MotivoTeste=D-3\nmotDesICMS=D-9")).motDesICMS,
              mdiProdutorAgropecuario);
    // With the key removed, the row's default "D-8" applies and is converted in the same way as a
    // text from the file.
    EXPECT_EQ(lerIni(StringReplace(ini, "motDesICMS=D-9", "")).motDesICMS, mdiVendaOrgaosPublicos);
    // The INI has no alert check here; instead CodigoLido is asked whether the origin counts as
    // read, and for the dropped 55 it must say no.
    const TICMS estranho = lerIni(StringReplace(ini, "orig=0", "orig=55"));
    EXPECT_EQ(estranho.orig, TICMS{}.orig);
    EXPECT_FALSE(CodigoLido(estranho.orig));
}
// A row put in place of the carrier's city reaches the XML writer and reader, the carrier's TXT record of 4.00 and
// 3.10 (layout, writer and reader) and the INI; a carrier with a CPF travels in the CPF's record of its own.
TEST(CamposNFe, ARowPutIntoTheCarrierReachesEveryForm)
{
    // Two INI keys: CidadeTeste is the older one, looked up first, and MunicipioTeste is the one
    // written. The tag itself is not used in the INI.
    const ComLinha<TTransporta> cidade("xMun", {.tag = "xMunTeste",
                                                .ID = "X09",
                                                .descricao = "Município de teste",
                                                .chaveINI = "CidadeTeste",
                                                .tamanho = 60,
                                                .texto = &TTransporta::xMun,
                                                .chaveGravadaINI = "MunicipioTeste"});
    TNFe nfe = Documento();
    TTransporta &t = nfe.Transp.Transporta;
    // Punctuation is removed in the XML and the TXT, where the eleven digits also make it a CPF.
    t.CNPJCPF = "529.982.247-25";
    // Lower case on purpose; the text is passed through as it is and must appear so in both forms.
    t.IE = "isento";
    t.xMun = "SANTOS";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The complete group is compared. Name and address come from the fixture and are therefore
    // taken from the document instead of being repeated.
    EXPECT_NE(xml.find("<transporta><CPF>52998224725</CPF><xNome>" + t.xNome + "</xNome><IE>isento</IE><xEnder>" +
                       t.xEnder + "</xEnder><xMunTeste>SANTOS</xMunTeste><UF>SP</UF></transporta>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Transp.Transporta.xMun, "SANTOS");
        EXPECT_EQ(lido.Transp.Transporta.CNPJCPF, "52998224725");
    }

    const std::string m = "\xC2\xA8";
    for (const char *versao : {"4.00", "3.10"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        EXPECT_TRUE(Tem(layout, "<X03> X03|XNOME" + m + "|IE" + m + "|XENDER" + m + "|XMUNTESTE" + m + "|UF" + m))
            << versao;
        // The carrier's number is not a field of X03: it has a record for each kind of number, and
        // this one is the CPF's.
        EXPECT_TRUE(Tem(layout, "<X03> X05|CPF" + m)) << versao;
    }
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(registros, "X03|" + t.xNome + "|isento|" + t.xEnder + "|SANTOS|SP")) << w.Gerador.ArquivoFormatoTXT;
    // With the number in its own record, X03 starts with the name.
    EXPECT_TRUE(Tem(registros, "X05|52998224725")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Transp.Transporta.xMun, "SANTOS");
        EXPECT_EQ(leitor.NFes[0].Transp.Transporta.CNPJCPF, "52998224725");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "MunicipioTeste=SANTOS")) << ini;
    TNFe doIni;
    std::vector<std::string> alertas;
    LerArqIni(doIni, ini, TConfIniNFe{}, alertas);
    EXPECT_EQ(doIni.Transp.Transporta.xMun, "SANTOS");
    // The same document is read into a second time. SANTOS was there from the first reading, so
    // GUARUJA shows both the precedence of the older key and that the value is overwritten.
    LerArqIni(doIni, StringReplace(ini, "MunicipioTeste=", "CidadeTeste=GUARUJA\nMunicipioTeste="), TConfIniNFe{},
              alertas);
    EXPECT_EQ(doIni.Transp.Transporta.xMun, "GUARUJA") << "the older key is read first";
}

// Rows put into the vehicle and into a trailer reach the XML writer (a trailer's state still checked) and reader,
// their TXT records of every layout (3.10 keeps the wagon and barge after a trailer's fields), the TXT writer and
// reader and the INI. The vehicle's state is read from its own INI key alone, never from the carrier's.
TEST(CamposNFe, RowsPutIntoTheVehicleAndATrailerReachEveryForm)
{
    // The vehicle's registration and the one of a trailer have separate tables; this replacement
    // must leave the trailer's RNTC element under its normal name.
    const ComLinha<TveicTransp> rntc("RNTC", {.tag = "RNTCTeste",
                                              .ID = "X21",
                                              .descricao = "RNTC de teste",
                                              .tamanho = 20,
                                              .texto = &TveicTransp::RNTC,
                                              .chaveGravadaINI = "RNTCVeiculo"});
    // valido keeps the check of the State code, which the replaced row would otherwise lose. The
    // second trailer below has a code that fails it.
    const ComLinha<TreboqueCollectionItem> uf(
        "UF", {.tag = "UFTeste",
               .ID = "X24",
               .descricao = "Sigla da UF",
               .ocorrencias = 1,
               .tamanho = 2,
               .texto = &TreboqueCollectionItem::UF,
               .minimo = 2,
               .valido = [](const TreboqueCollectionItem &r) { return ValidarUF(r.UF); }});
    TNFe nfe = Documento();
    TTransp &t = nfe.Transp;
    t.veicTransp.placa = "ABC1D23";
    t.veicTransp.UF = "PR";
    t.veicTransp.RNTC = "RN-1";
    // The trailers are created with their plates first and completed by index afterwards, so no
    // reference from New is kept while the collection grows.
    for (const char *placa : {"REB1A11", "REB2B22"})
        t.Reboque.New().placa = placa;
    t.Reboque[0].UF = "SC";
    t.Reboque[0].RNTC = "RN-2";
    // No State has this code. The trailer is still written and read back, and the writer reports
    // it.
    t.Reboque[1].UF = "XX";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Vehicle and trailers in one string: the new registration is in the vehicle only, the new
    // State in the trailers only. The second trailer has no registration and writes no element for
    // it.
    EXPECT_NE(xml.find("<veicTransp><placa>ABC1D23</placa><UF>PR</UF><RNTCTeste>RN-1</RNTCTeste></veicTransp>"
                       "<reboque><placa>REB1A11</placa><UFTeste>SC</UFTeste><RNTC>RN-2</RNTC></reboque>"
                       "<reboque><placa>REB2B22</placa><UFTeste>XX</UFTeste></reboque>"),
              std::string::npos)
        << xml;
    const std::string alertas = w.Gerador.ListaDeAlertas.Text();
    // The alert carries the identifier, tag and description of the installed row.
    EXPECT_NE(alertas.find("ID:X24/UFTeste(Sigla da UF) - Conteúdo inválido"), std::string::npos) << alertas;
    EXPECT_EQ(alertas.find("ID:X20/"), std::string::npos) << alertas;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Transp.veicTransp.RNTC, "RN-1");
        ASSERT_EQ(lido.Transp.Reboque.Count(), 2u);
        EXPECT_EQ(lido.Transp.Reboque[0].UF, "SC");
        EXPECT_EQ(lido.Transp.Reboque[1].UF, "XX");
    }

    const std::string m = "\xC2\xA8";
    for (const char *versao : {"4.00", "3.10", "2.00", "1.10"})
    {
        const std::vector<std::string> layout = Linhas(CarregarLayoutTXT(versao));
        // The vehicle's record is the same in the four layouts, including 1.10, as the row has no
        // first layout.
        EXPECT_TRUE(Tem(layout, "<X18> X18|PLACA" + m + "|UF" + m + "|RNTCTESTE" + m)) << versao;
        const std::string reboque = "<X22> X22|PLACA" + m + "|UFTESTE" + m + "|RNTC" + m;
        // The C string is wrapped in std::string, because comparing two pointers would compare
        // addresses. In 3.10 wagon and barge are fields at the end of the trailer's record.
        EXPECT_TRUE(Tem(layout, std::string(versao) == "3.10" ? reboque + "|VAGAO" + m + "|BALSA" + m : reboque))
            << versao;
    }
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(registros, "X18|ABC1D23|PR|RN-1")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(registros, "X22|REB1A11|SC|RN-2")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        const TTransp &lido = leitor.NFes[0].Transp;
        EXPECT_EQ(lido.veicTransp.RNTC, "RN-1");
        ASSERT_EQ(lido.Reboque.Count(), 2u);
        EXPECT_EQ(lido.Reboque[0].UF, "SC");
        // The plate of the second trailer shows that the two records led to two entries in the
        // right order.
        EXPECT_EQ(lido.Reboque[1].placa, "REB2B22");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    EXPECT_TRUE(Tem(chaves, "RNTCVeiculo=RN-1")) << ini;
    EXPECT_TRUE(Tem(chaves, "UFTeste=SC")) << ini;
    // The vehicle's State has the key UFPlaca, since the carrier's State is in the same section
    // under UF.
    EXPECT_TRUE(Tem(chaves, "UFPlaca=PR")) << ini;
    TNFe doIni;
    std::vector<std::string> avisos;
    LerArqIni(doIni, ini, TConfIniNFe{}, avisos);
    EXPECT_EQ(doIni.Transp.veicTransp.RNTC, "RN-1");
    EXPECT_EQ(doIni.Transp.veicTransp.UF, "PR");
    ASSERT_EQ(doIni.Transp.Reboque.Count(), 2u);
    EXPECT_EQ(doIni.Transp.Reboque[0].UF, "SC");
    TNFe semUF;
    // The key is renamed so that the vehicle's State is missing. The carrier's State must still be
    // read, and the vehicle must not borrow it.
    LerArqIni(semUF, StringReplace(ini, "UFPlaca=PR", "Outra=PR"), TConfIniNFe{}, avisos);
    EXPECT_EQ(semUF.Transp.Transporta.UF, nfe.Transp.Transporta.UF);
    EXPECT_EQ(semUF.Transp.veicTransp.UF, "") << "the carrier's UF is no vehicle's";
}

// Rows put in place of the freight mode and of the wagon reach the XML writer and reader, the TXT records (the
// wagon's own record of 4.00, the trailer's fields in 3.10), the TXT writer and reader and the INI, where the
// freight mode stays before the carrier's keys and the wagon after the vehicle's.
TEST(CamposNFe, RowsPutIntoTheTransportsOwnElementsReachEveryForm)
{
    // Code row in the transport's own table; the older key is FreteTeste, and an INI without any
    // key would give code 0.
    const ComLinha<TTransp> frete("modFrete",
                                  {.tag = "modFreteTeste",
                                   .ID = "X02",
                                   .descricao = "Frete de teste",
                                   .ocorrencias = 1,
                                   .chaveINI = "FreteTeste",
                                   .tamanho = 1,
                                   .codigo = CodigoGrupo<&TTransp::modFrete, modFreteToStr, StrTomodFrete>(),
                                   .padraoINI = "0"});
    // parte 1 is the second stretch of the transport's elements, written after the vehicle and the
    // trailers, while the freight mode above belongs to the first.
    const ComLinha<TTransp> vagao("vagao", {.tag = "vagaoTeste",
                                            .ID = "X25a",
                                            .descricao = "Vagão de teste",
                                            .tamanho = 20,
                                            .texto = &TTransp::vagao,
                                            .parte = 1});
    TNFe nfe = Documento();
    TTransp &t = nfe.Transp;
    t.modFrete = mfProprioRemetente;
    t.veicTransp.placa = "ABC1D23";
    t.veicTransp.UF = "PR";
    t.vagao = "VAG-12";
    // The barge is the neighbour of the wagon in the XML and, like it, has a record of its own in
    // 4.00. Its row is not replaced.
    t.balsa = "BALSA-3";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The code is taken from the conversion function and not typed, so the expectations stay right
    // whatever code the mode has.
    const std::string codigo = modFreteToStr(mfProprioRemetente);
    EXPECT_NE(xml.find("<transp><modFreteTeste>" + codigo + "</modFreteTeste><transporta>"), std::string::npos) << xml;
    // The wagon comes after the vehicle and before the volumes, which shows that the row landed in
    // the second stretch.
    EXPECT_NE(xml.find("</veicTransp><vagaoTeste>VAG-12</vagaoTeste><balsa>BALSA-3</balsa><vol>"), std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Transp.modFrete, mfProprioRemetente);
        EXPECT_EQ(lido.Transp.vagao, "VAG-12");
        EXPECT_EQ(lido.Transp.balsa, "BALSA-3");
    }

    const std::string m = "\xC2\xA8";
    for (const char *versao : {"4.00", "3.10", "2.00", "1.10"})
        EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT(versao)), "<X01> X|MODFRETETESTE" + m)) << versao;
    const std::vector<std::string> layout400 = Linhas(CarregarLayoutTXT("4.00"));
    EXPECT_TRUE(Tem(layout400, "<X25A> X25A|VAGAOTESTE" + m));
    EXPECT_TRUE(Tem(layout400, "<X25B> X25B|BALSA" + m));
    // In 3.10 the wagon is no record: the new name has to turn up as the fourth field of the
    // trailer's record.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")),
                    "<X22> X22|PLACA" + m + "|UF" + m + "|RNTC" + m + "|VAGAOTESTE" + m + "|BALSA" + m));
    const std::vector<std::string> registros = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(registros, "X|" + codigo)) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(registros, "X25a|VAG-12")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(registros, "X25b|BALSA-3")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Transp.modFrete, mfProprioRemetente);
        EXPECT_EQ(leitor.NFes[0].Transp.vagao, "VAG-12");
        EXPECT_EQ(leitor.NFes[0].Transp.balsa, "BALSA-3");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    // Gives the position of a line in the INI as an iterator, so that the order of two keys can be
    // compared.
    const auto em = [&](const std::string &linha) { return std::find(chaves.begin(), chaves.end(), linha); };
    // The four lines are asserted to exist before their order is compared. A missing line would
    // give the end iterator, which is greater than any other and could make a comparison pass.
    ASSERT_NE(em("modFreteTeste=" + codigo), chaves.end()) << ini;
    ASSERT_NE(em("vagaoTeste=VAG-12"), chaves.end()) << ini;
    ASSERT_NE(em("UFPlaca=PR"), chaves.end()) << ini;
    ASSERT_NE(em("xNome=" + t.Transporta.xNome), chaves.end()) << ini;
    // The freight mode belongs before the carrier's name and the wagon after the vehicle's State:
    // the INI keeps the two stretches of the table apart.
    EXPECT_LT(em("modFreteTeste=" + codigo), em("xNome=" + t.Transporta.xNome)) << ini;
    EXPECT_LT(em("UFPlaca=PR"), em("vagaoTeste=VAG-12")) << ini;
    TNFe doIni;
    std::vector<std::string> avisos;
    LerArqIni(doIni, ini, TConfIniNFe{}, avisos);
    EXPECT_EQ(doIni.Transp.modFrete, mfProprioRemetente);
    EXPECT_EQ(doIni.Transp.vagao, "VAG-12");
    TNFe antigo;
    // The older key is given the code for "no freight", different from the document's, and has to
    // win.
    LerArqIni(antigo,
              StringReplace(ini, "modFreteTeste=", "FreteTeste=" + modFreteToStr(mfSemFrete) + "\nmodFreteTeste="),
              TConfIniNFe{}, avisos);
    EXPECT_EQ(antigo.Transp.modFrete, mfSemFrete) << "the older key is read first";
}

// ----- the product's repeated subgroups ---------------------------------------------------------------------------

// Rows put into the traceability, the weapon and the presumed credit reach the XML, the TXT records (layout, writer
// and reader) and the INI sections of their groups; the presumed credit has the XML alone.
TEST(CamposNFe, RowsPutIntoTheTracingTheWeaponAndThePresumedCreditReachEveryForm)
{
    // The aggregation code is the last element of a batch; it is optional, while the barrel number
    // below is required.
    const ComLinha<TRastroCollectionItem> agregacao("cAgreg", {.tag = "cAgregTeste",
                                                               .ID = "I85",
                                                               .descricao = "Agregação de teste",
                                                               .tamanho = 20,
                                                               .texto = &TRastroCollectionItem::cAgreg,
                                                               .chaveGravadaINI = "AgregTeste"});
    const ComLinha<TarmaCollectionItem> cano("nCano", {.tag = "nCanoTeste",
                                                       .ID = "L04",
                                                       .descricao = "Cano de teste",
                                                       .ocorrencias = 1,
                                                       .tamanho = 15,
                                                       .texto = &TarmaCollectionItem::nCano,
                                                       .chaveGravadaINI = "CanoTeste"});
    // The amount of the presumed credit has no place in TXT or INI. Both exclusions have to be
    // stated, because a row otherwise takes part in all the forms.
    const ComLinha<TgCredCollectionItem> credito("vCredPresumido", {.tag = "vCredTeste",
                                                                    .ID = "I05j",
                                                                    .descricao = "Crédito de teste",
                                                                    .membro = &TgCredCollectionItem::vCredPresumido,
                                                                    .txt = rtNenhum,
                                                                    .modoINI = miNenhum});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The items of the fixture with a batch of its own and with two weapons.
    size_t rastreado = nfe.Det.Count(), armado = nfe.Det.Count();
    // The items are found by their contents and not by a fixed index. Both variables start at the
    // item count, which means "not found" and is excluded by the two assertions after the loop.
    for (size_t k = 0; k < nfe.Det.Count(); ++k)
    {
        const TProd &p = nfe.Det[k].Prod;
        if (p.rastro.Count() == 1 && p.rastro[0].nLote == "LOTE7")
            rastreado = k;
        if (p.arma.Count() == 2)
            armado = k;
    }
    ASSERT_LT(rastreado, nfe.Det.Count());
    ASSERT_LT(armado, nfe.Det.Count());
    // The fixture's item receives one presumed credit in addition to its weapons, so one item
    // exercises two of the three tables.
    TgCredCollectionItem &g = nfe.Det[armado].Prod.gCred.New();
    g.cCredPresumido = "SP100001";
    g.pCredPresumido = Currency::fromText("1.5");
    g.vCredPresumido = Currency::fromText("2.25");
    // The last parameter says whether the presumed credit may be expected, which holds for the XML
    // alone. The item indexes found above are used again, as all forms keep the order of the
    // items.
    const auto conferir = [&](const TNFe &n, const char *forma, bool comCredito) {
        SCOPED_TRACE(forma);
        ASSERT_EQ(n.Det.Count(), nfe.Det.Count());
        const TProd &r = n.Det[rastreado].Prod;
        ASSERT_EQ(r.rastro.Count(), 1u);
        EXPECT_EQ(r.rastro[0].cAgreg, "AGR7");
        EXPECT_EQ(r.rastro[0].qLote, Currency::fromText("1.5"));
        const TProd &a = n.Det[armado].Prod;
        ASSERT_EQ(a.arma.Count(), 2u);
        EXPECT_EQ(a.arma[0].nCano, "CANO1");
        EXPECT_EQ(a.arma[1].nCano, "CANO2");
        EXPECT_EQ(a.arma[1].tpArma, taUsoRestrito);
        if (comCredito)
        {
            ASSERT_EQ(a.gCred.Count(), 1u);
            EXPECT_EQ(a.gCred[0].vCredPresumido, Currency::fromText("2.25"));
        }
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<dVal>2025-01-02</dVal><cAgregTeste>AGR7</cAgregTeste></rastro>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<nSerie>ARM1</nSerie><nCanoTeste>CANO1</nCanoTeste><descr>"), std::string::npos) << xml;
    // The percentage is written with four decimals and the amount with two, so the new row kept
    // the format of an amount.
    EXPECT_NE(xml.find("<pCredPresumido>1.5000</pCredPresumido><vCredTeste>2.25</vCredTeste></gCred>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<cAgreg>"), std::string::npos);
    EXPECT_EQ(xml.find("<nCano>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML", true);
    }
    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    EXPECT_TRUE(Tem(layout, "<I80> I80|NLOTE" + m + "|QLOTE" + m + "|DFAB" + m + "|DVAL" + m + "|CAGREGTESTE" + m));
    EXPECT_TRUE(Tem(layout, "<L01> L|TPARMA" + m + "|NSERIE" + m + "|NCANOTESTE" + m + "|DESCR" + m));
    // In 2.00 the record is listed under another key, L00, with the same fields.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")),
                    "<L00> L|TPARMA" + m + "|NSERIE" + m + "|NCANOTESTE" + m + "|DESCR" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "I80|LOTE7|1.500|2024-01-02|2025-01-02|AGR7")) << w.Gerador.ArquivoFormatoTXT;
    // The second weapon's record is compared, to see that the row is applied to all the entries
    // and not to the first one only.
    EXPECT_TRUE(Tem(txt, "L|1|ARM2|CANO2|PISTOLA CALIBRE 380 N2")) << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    // Called with false, as the presumed credit is not in the text that was read.
    conferir(leitor.NFes[0], "TXT", false);

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Two lines with the same key come from the sections of the two weapons.
    for (const char *linha : {"AgregTeste=AGR7", "CanoTeste=CANO1", "CanoTeste=CANO2"})
        EXPECT_TRUE(Tem(Linhas(ini), linha)) << linha << "\n" << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI", false);
}

// Rows put into an addition of an import declaration and into the indirect export of an item reach the XML, the TXT
// records (layout, writer and reader) and the INI sections of their groups; the drawback of an addition has no
// field in the TXT of 2.00.
TEST(CamposNFe, RowsPutIntoAnAdditionAndAnIndirectExportReachEveryForm)
{
    // The additions are nested two levels deep, inside an import declaration inside an item, and
    // their manufacturer is a required text.
    const ComLinha<TAdiCollectionItem> fabricante("cFabricante", {.tag = "cFabricanteTeste",
                                                                  .ID = "I28",
                                                                  .descricao = "Fabricante de teste",
                                                                  .ocorrencias = 1,
                                                                  .tamanho = 60,
                                                                  .texto = &TAdiCollectionItem::cFabricante,
                                                                  .chaveGravadaINI = "FabricanteTeste"});
    // parte 1 is the part of the export group that concerns an indirect export. The quantity has
    // four decimals and may be zero, as the minimum says.
    const ComLinha<TdetExportCollectionItem> quantidade("qExport", {.tag = "qExportTeste",
                                                                    .ID = "I55",
                                                                    .descricao = "Quantidade de teste",
                                                                    .membro = &TdetExportCollectionItem::qExport,
                                                                    .ocorrencias = 1,
                                                                    .tipo = tvQuatro,
                                                                    .minimo = 0,
                                                                    .chaveGravadaINI = "QuantidadeTeste",
                                                                    .parte = 1});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The item whose declaration has two additions and the one with two exports, the first indirect.
    size_t importado = nfe.Det.Count(), exportado = nfe.Det.Count();
    // Looks for an item whose only declaration has two additions and for one with two exports of
    // which the first has an export registration. That registration marks the first as indirect.
    for (size_t k = 0; k < nfe.Det.Count(); ++k)
    {
        const TProd &p = nfe.Det[k].Prod;
        if (p.DI.Count() == 1 && p.DI[0].adi.Count() == 2)
            importado = k;
        if (p.detExport.Count() == 2 && !p.detExport[0].nRE.empty())
            exportado = k;
    }
    ASSERT_LT(importado, nfe.Det.Count());
    ASSERT_LT(exportado, nfe.Det.Count());
    // Both references point into the source document and are used for expected values until the
    // end; the test does not change that document's items.
    const TDICollectionItem &di = nfe.Det[importado].Prod.DI[0];
    const TdetExportCollectionItem &ex = nfe.Det[exportado].Prod.detExport[0];
    ASSERT_EQ(ex.qExport, Currency::fromText("2"));
    // The expected manufacturers and numbers are taken from the source document, so the check
    // follows the fixture. The second export is compared by its drawback, being the one without an
    // indirect part.
    const auto conferir = [&](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        ASSERT_EQ(n.Det.Count(), nfe.Det.Count());
        const TProd &i = n.Det[importado].Prod;
        ASSERT_EQ(i.DI.Count(), 1u);
        ASSERT_EQ(i.DI[0].adi.Count(), 2u);
        EXPECT_EQ(i.DI[0].adi[0].cFabricante, di.adi[0].cFabricante);
        EXPECT_EQ(i.DI[0].adi[1].cFabricante, di.adi[1].cFabricante);
        EXPECT_EQ(i.DI[0].adi[1].nSeqAdi, 2);
        const TProd &e = n.Det[exportado].Prod;
        ASSERT_EQ(e.detExport.Count(), 2u);
        EXPECT_EQ(e.detExport[0].qExport, Currency::fromText("2"));
        EXPECT_EQ(e.detExport[0].nRE, ex.nRE);
        EXPECT_EQ(e.detExport[1].nDraw, nfe.Det[exportado].Prod.detExport[1].nDraw);
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<nSeqAdic>2</nSeqAdic><cFabricanteTeste>" + di.adi[1].cFabricante + "</cFabricanteTeste>"),
              std::string::npos)
        << xml;
    // The quantity closes the indirect part of the export, after the key of the invoice.
    EXPECT_NE(xml.find("<chNFe>" + ex.chNFe + "</chNFe><qExportTeste>2.0000</qExportTeste></exportInd>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<cFabricante>"), std::string::npos);
    EXPECT_EQ(xml.find("<qExport>"), std::string::npos);
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }
    const std::string m = "\xC2\xA8";
    // The common beginning of the record in all layouts. From 3.10 the drawback is appended, and
    // for 2.00 the same text must be the complete line.
    const std::string adi = "<I25> I25|NADICAO" + m + "|NSEQADIC" + m + "|CFABRICANTETESTE" + m + "|VDESCDI" + m;
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), adi + "|NDRAW" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")), adi + "|NDRAW" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), adi));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<I52> I52|NRE" + m + "|CHNFE" + m + "|QEXPORTTESTE" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    // The second addition has no drawback; in 4.00 the field remains and the record ends in a bar.
    EXPECT_TRUE(Tem(txt, "I25|1|2|" + di.adi[1].cFabricante + "|2.00|")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "I52|" + ex.nRE + "|" + ex.chNFe + "|2.0000")) << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    conferir(leitor.NFes[0], "TXT");

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The first entry is a string built from the document, so the second is wrapped in std::string
    // too: all elements of the list need one type.
    for (const std::string &linha : {"FabricanteTeste=" + di.adi[0].cFabricante, std::string("QuantidadeTeste=2")})
        EXPECT_TRUE(Tem(Linhas(ini), linha)) << linha << "\n" << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}
// ----- the vehicle and the fuel of an item ------------------------------------------------------------------------

namespace
{
// The vehicle of the complete document's third item.
const TveicProd &VeiculoDe(const TNFe &n)
{
    // The index is a property of the complete fixture. Callers that change the vehicle go through
    // the document itself, since this gives read access only.
    return n.Det[2].Prod.veicProd;
}
} // namespace

// A text row and a code row put into the new vehicle reach the XML, the TXT record of 4.00 and 2.00 (layout,
// writer and reader) and the INI section of the vehicle.
TEST(CamposNFe, RowsPutIntoTheNewVehicleReachEveryForm)
{
    // Assigning a complete row resets everything that is not named, including any limit to certain
    // layouts, and so both rows also appear in the 2.00 record.
    const ComLinha<TveicProd> linhas([](TValorVeicProd &v) {
        if (v.tag == "nMotor")
            v = {.tag = "nMotorTeste",
                 .ID = "J12",
                 .descricao = "Motor de teste",
                 .ocorrencias = 1,
                 .tamanho = 21,
                 .texto = &TveicProd::nMotor,
                 .chaveGravadaINI = "MotorTeste"};
        else if (v.tag == "condVeic")
            v = {.tag = "condTeste",
                 .ID = "J22",
                 .descricao = "Condição de teste",
                 .ocorrencias = 1,
                 .tamanho = 1,
                 .codigo = CodigoGrupo<&TveicProd::condVeic, condVeicToStr, StrTocondVeic>(),
                 .padraoINI = "1",
                 .chaveGravadaINI = "CondicaoTeste"};
    });
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // An empty chassis would mean that the third item holds no vehicle and that the helper's index
    // no longer fits the fixture.
    ASSERT_FALSE(VeiculoDe(nfe).chassi.empty());
    TveicProd &v = nfe.Det[2].Prod.veicProd;
    v.nMotor = "MOTOR-TESTE-9";
    v.condVeic = cvSemiAcabado; // "3" in the layout's table
    // The chassis is compared too, as a field that was not replaced and stands before both new
    // ones.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        EXPECT_EQ(VeiculoDe(n).nMotor, "MOTOR-TESTE-9");
        EXPECT_EQ(VeiculoDe(n).condVeic, cvSemiAcabado);
        EXPECT_EQ(VeiculoDe(n).chassi, "9BWZZZ377VT004251");
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Motor and condition are far apart in the group, so two separate searches are made, each with
    // its neighbours.
    EXPECT_NE(xml.find("<tpComb>02</tpComb><nMotorTeste>MOTOR-TESTE-9</nMotorTeste><CMT>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<VIN>N</VIN><condTeste>3</condTeste><cMod>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }

    const std::string m = "\xC2\xA8";
    // The field list is the same in 4.00 and 2.00; just the record's name differs, JA against J.
    const std::string campos = "|TPOP" + m + "|CHASSI" + m + "|CCOR" + m + "|XCOR" + m + "|POT" + m + "|CILIN" + m +
                               "|PESOL" + m + "|PESOB" + m + "|NSERIE" + m + "|TPCOMB" + m + "|NMOTORTESTE" + m +
                               "|CMT" + m + "|DIST" + m + "|ANOMOD" + m + "|ANOFAB" + m + "|TPPINT" + m + "|TPVEIC" +
                               m + "|ESPVEIC" + m + "|VIN" + m + "|CONDTESTE" + m + "|CMOD" + m + "|CCORDENATRAN" + m +
                               "|LOTA" + m + "|TPREST" + m;
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<J01> JA" + campos));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<J01> J" + campos));
    // All the fields in one comparison: the motor number is the eleventh and the condition code 3
    // the twentieth.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "JA|3|9BWZZZ377VT004251|0001|VERMELHA|150|0150|120|130|SER123|"
                                                         "02|MOTOR-TESTE-9|0.3|1300|2024|2023|S|4|1|N|3|123456|03|2|0"))
        << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        conferir(leitor.NFes[0], "TXT");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "MotorTeste=MOTOR-TESTE-9")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "CondicaoTeste=3")) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// Before 2.00 the cylinder capacity and the traction were CM3 and CMKG, the TXT record kept the RENAVAM and had no
// DENATRAN colour, seats or restriction; a vehicle of 1.10 read back keeps both values.
TEST(CamposNFe, AVehicleOf110HasItsOlderElementsAndIsReadBackWithThem)
{
    // No row is replaced. The document is set to 1.10 and the built-in rows have to choose the
    // older names themselves.
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    nfe.infNFe.Versao = 1.10;
    TveicProd &v = nfe.Det[2].Prod.veicProd;
    // Nine digits, so the value can be recognised under its older element and leading zeros would
    // be missed if they were dropped.
    v.CMT = "000001500";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The member is the same as in later layouts, Cilin, and so is its value 0150; the element's
    // name is what changes.
    EXPECT_NE(xml.find("<pot>150</pot><CM3>0150</CM3><pesoL>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<nMotor>MOT123456</nMotor><CMKG>000001500</CMKG><dist>"), std::string::npos) << xml;
    // The absence is checked without brackets, covering start and end tag alike.
    EXPECT_EQ(xml.find("cCorDENATRAN"), std::string::npos) << xml;
    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("1.10")),
                    "<J01> J|TPOP" + m + "|CHASSI" + m + "|CCOR" + m + "|XCOR" + m + "|POT" + m + "|CM3" + m +
                        "|PESOL" + m + "|PESOB" + m + "|NSERIE" + m + "|TPCOMB" + m + "|NMOTOR" + m + "|CMKG" + m +
                        "|DIST" + m + "|RENAVAM" + m + "|ANOMOD" + m + "|ANOFAB" + m + "|TPPINT" + m + "|TPVEIC" + m +
                        "|ESPVEIC" + m + "|VIN" + m + "|CONDVEIC" + m + "|CMOD" + m));
    // Behind the distance 1300 there is an empty field, that of the RENAVAM, for which the model
    // has no value to write. The record ends with the model code, as the later fields do not
    // exist.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "J|3|9BWZZZ377VT004251|0001|VERMELHA|150|0150|120|130|SER123|"
                                                         "02|MOT123456|000001500|1300||2024|2023|S|4|1|N|2|123456"))
        << w.Gerador.ArquivoFormatoTXT;
    TNFe lido = LidoDoXml(xml);
    // The reader maps the older names to the members of the later ones, so a vehicle keeps both
    // values whatever layout it came in.
    EXPECT_EQ(VeiculoDe(lido).Cilin, "0150");
    EXPECT_EQ(VeiculoDe(lido).CMT, "000001500");
}

// Rows put into the CIDE and the pump readings of the complete document's gasoline reach the XML, the TXT records
// of 4.00 (layout, writer and reader) and the INI sections of the item.
TEST(CamposNFe, RowsPutIntoTheFuelsCIDEAndPumpReadingsReachEveryForm)
{
    // The CIDE is a group of its own inside the fuel with its own table; the amount is its last
    // element.
    const ComLinha<TCIDE> cide("vCIDE", {.tag = "vCIDETeste",
                                         .ID = "L108",
                                         .descricao = "CIDE de teste",
                                         .membro = &TCIDE::vCIDE,
                                         .ocorrencias = 1,
                                         .chaveGravadaINI = "CIDETeste"});
    // Whole-number row, optional, for the number of the pump between nozzle and tank.
    const ComLinha<Tencerrante> bomba("nBomba", {.tag = "nBombaTeste",
                                                 .ID = "LA13",
                                                 .descricao = "Bomba de teste",
                                                 .tamanho = 3,
                                                 .inteiro = &Tencerrante::nBomba,
                                                 .chaveGravadaINI = "BombaTeste"});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TComb &k = nfe.Det[5].Prod.comb;
    // The sixth item must be the gasoline of the fixture, which has both a CIDE and pump readings.
    ASSERT_EQ(k.cProdANP, 320102001);
    k.CIDE.vCIDE = Currency::fromText("12.34");
    k.encerrante.nBomba = 4;
    // Besides the two replaced values a neighbour of each group is compared, the CIDE's quantity
    // and the final reading, to notice shifted fields.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        const TComb &c = n.Det[5].Prod.comb;
        EXPECT_EQ(c.CIDE.vCIDE, Currency::fromText("12.34"));
        EXPECT_EQ(c.CIDE.qBCProd, Currency(100));
        EXPECT_EQ(c.encerrante.nBomba, 4);
        EXPECT_EQ(c.encerrante.vEncFin, Currency::fromText("1100.5"));
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<vAliqProd>0.1000</vAliqProd><vCIDETeste>12.34</vCIDETeste></CIDE>"), std::string::npos) << xml;
    // The pump stands between the nozzle 3 and the tank 1; the three numbers differ, so an
    // exchange would show.
    EXPECT_NE(xml.find("<nBico>3</nBico><nBombaTeste>4</nBombaTeste><nTanque>1</nTanque>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    // Each group has its own record in 4.00, LA07 and LA11, each listed with its new field.
    EXPECT_TRUE(Tem(layout, "<L105> LA07|QBCPROD" + m + "|VALIQPROD" + m + "|VCIDETESTE" + m));
    EXPECT_TRUE(
        Tem(layout, "<LA11> LA11|NBICO" + m + "|NBOMBATESTE" + m + "|NTANQUE" + m + "|VENCINI" + m + "|VENCFIN" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "LA07|100.0000|0.1000|12.34")) << w.Gerador.ArquivoFormatoTXT;
    // The readings have three decimals, while the three numbers before them are written plainly.
    EXPECT_TRUE(Tem(txt, "LA11|3|4|1|1000.000|1100.500")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        conferir(leitor.NFes[0], "TXT");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "CIDETeste=12,34")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "BombaTeste=4")) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// Before 2.00 a fuel with its own ICMS carries the groups of its ICMS, the ST of the destination State and that of
// the State of consumption: rows put into each reach the XML, the TXT records of 1.10 and the INI sections.
TEST(CamposNFe, RowsPutIntoTheFuelsICMSGroupsOf110ReachEveryForm)
{
    // These three groups exist before 2.00 only, as separate tables for the fuel's ICMS, for the
    // destination State and for the State of consumption.
    const ComLinha<TICMSComb> icms("vICMS", {.tag = "vICMSTeste",
                                             .ID = "L111",
                                             .descricao = "ICMS de teste",
                                             .membro = &TICMSComb::vICMS,
                                             .ocorrencias = 1,
                                             .chaveGravadaINI = "ICMSTeste"});
    const ComLinha<TICMSInter> inter("vICMSSTDest", {.tag = "vDestTeste",
                                                     .ID = "L116",
                                                     .descricao = "Destino de teste",
                                                     .membro = &TICMSInter::vICMSSTDest,
                                                     .ocorrencias = 1,
                                                     .chaveGravadaINI = "DestTeste"});
    // The tag is spelled UFCons and the member UFcons. The search for the row goes by the tag, the
    // value by the member pointer.
    const ComLinha<TICMSCons> cons("UFCons", {.tag = "UFTeste",
                                              .ID = "L120",
                                              .descricao = "UF de teste",
                                              .ocorrencias = 1,
                                              .tamanho = 2,
                                              .texto = &TICMSCons::UFcons,
                                              .minimo = 2,
                                              .chaveGravadaINI = "UFTeste"});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // Without this the groups would not be written at all, as the fixture's own layout has no
    // place for them.
    nfe.infNFe.Versao = 1.10;
    TComb &k = nfe.Det[5].Prod.comb;
    k.ICMS.vBCICMS = 600;
    k.ICMS.vICMS = 108; // 18 % of the base
    k.ICMSInter.vBCICMSSTDest = 600;
    k.ICMSInter.vICMSSTDest = 72; // 12 %
    k.ICMSCons.vBCICMSSTCons = 600;
    k.ICMSCons.vICMSSTCons = 42; // 7 %
    k.ICMSCons.UFcons = "RJ";
    // The three groups hold different amounts, 108, 72 and 42, so a value read into the
    // neighbouring group would be noticed.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        const TComb &c = n.Det[5].Prod.comb;
        EXPECT_EQ(c.ICMS.vICMS, Currency(108));
        EXPECT_EQ(c.ICMSInter.vICMSSTDest, Currency(72));
        EXPECT_EQ(c.ICMSCons.UFcons, "RJ");
        EXPECT_EQ(c.ICMSCons.vICMSSTCons, Currency(42));
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The substitution amounts of the fuel's own ICMS were not set and are written as 0.00.
    EXPECT_NE(xml.find("<ICMSComb><vBCICMS>600.00</vBCICMS><vICMSTeste>108.00</vICMSTeste><vBCICMSST>0.00"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<ICMSInter><vBCICMSSTDest>600.00</vBCICMSSTDest><vDestTeste>72.00</vDestTeste></ICMSInter>"),
              std::string::npos)
        << xml;
    // The State is the last element of its group and follows the amount.
    EXPECT_NE(xml.find("<vICMSSTCons>42.00</vICMSSTCons><UFTeste>RJ</UFTeste></ICMSCons>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }

    const std::string m = "\xC2\xA8";
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("1.10"));
    // One record for each group, each listed under its own key.
    EXPECT_TRUE(Tem(layout, "<L109> L109|VBCICMS" + m + "|VICMSTESTE" + m + "|VBCICMSST" + m + "|VICMSST" + m));
    EXPECT_TRUE(Tem(layout, "<L114> L114|VBCICMSSTDEST" + m + "|VDESTTESTE" + m));
    EXPECT_TRUE(Tem(layout, "<L117> L117|VBCICMSSTCONS" + m + "|VICMSSTCONS" + m + "|UFTESTE" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "L109|600.00|108.00|0.00|0.00")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "L114|600.00|72.00")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "L117|600.00|42.00|RJ")) << w.Gerador.ArquivoFormatoTXT;

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The three keys are those given for writing; whole amounts appear without decimals.
    for (const char *linha : {"ICMSTeste=108", "DestTeste=72", "UFTeste=RJ"})
        EXPECT_TRUE(Tem(Linhas(ini), linha)) << linha << "\n" << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// The share of biodiesel and the origins of a fuel are the XML's alone: a row put into the origins reaches the
// XML writer and reader, and the share written after the pump readings is read back.
TEST(CamposNFe, ARowPutIntoTheFuelsOriginsReachesTheXmlAndTheBiodieselShareIsReadBack)
{
    // The share has four decimals; both the TXT and the INI are excluded by the row, so this test
    // looks at the XML alone.
    const ComLinha<TorigCombCollectionItem> origem("pOrig", {.tag = "pOrigTeste",
                                                             .ID = "LA21",
                                                             .descricao = "Origem de teste",
                                                             .membro = &TorigCombCollectionItem::pOrig,
                                                             .ocorrencias = 1,
                                                             .txt = rtNenhum,
                                                             .tipo = tvQuatro,
                                                             .tamanho = 8,
                                                             .modoINI = miNenhum});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TComb &k = nfe.Det[5].Prod.comb;
    // The pump readings have to be present, because the expectation below places the share of
    // biodiesel right after them.
    ASSERT_GT(k.encerrante.nBico, 0);
    k.pBio = Currency::fromText("14.5");
    // An origin is added by hand: imported, from State 35, with a share of 62.5.
    TorigCombCollectionItem &o = k.origComb.New();
    o.indImport = iimImportado;
    o.cUFOrig = 35;
    o.pOrig = Currency::fromText("62.5");
    TNFeW w(nfe);
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The end of the fuel group in full: readings, biodiesel share, then the origin with the new
    // element last.
    EXPECT_NE(xml.find("</encerrante><pBio>14.5000</pBio><origComb><indImport>1</indImport><cUFOrig>35</cUFOrig>"
                       "<pOrigTeste>62.5000</pOrigTeste></origComb></comb>"),
              std::string::npos)
        << xml;
    TNFe lido = LidoDoXml(xml);
    // Refers into the document read back, which is a named variable and lives to the end of the
    // test.
    const TComb &c = lido.Det[5].Prod.comb;
    EXPECT_EQ(c.pBio, Currency::fromText("14.5"));
    ASSERT_EQ(c.origComb.Count(), 1u);
    EXPECT_EQ(c.origComb[0].indImport, iimImportado);
    EXPECT_EQ(c.origComb[0].cUFOrig, 35);
    EXPECT_EQ(c.origComb[0].pOrig, Currency::fromText("62.5"));
}
// Rows put into the product of the authority's invoice form and into the packaging reach the XML writer and reader,
// the only forms that carry them; each group is still written when any of its elements holds something.
TEST(CamposNFe, RowsPutIntoTheInvoiceFormProductAndThePackagingReachTheXml)
{
    // The operation code is kept as a text with up to five characters. The row is excluded from
    // TXT and INI, so it can only travel in the XML.
    const ComLinha<TinfProdNFF> operacao("cOperNFF", {.tag = "cOperTeste",
                                                      .ID = "I93",
                                                      .descricao = "Operação de teste",
                                                      .ocorrencias = 1,
                                                      .txt = rtNenhum,
                                                      .tamanho = 5,
                                                      .texto = &TinfProdNFF::cOperNFF,
                                                      .modoINI = miNenhum});
    // The packaging's volume has three decimals and is required within its group.
    const ComLinha<TinfProdEmb> volume("qVolEmb", {.tag = "qVolTeste",
                                                   .ID = "I96",
                                                   .descricao = "Volume de teste",
                                                   .membro = &TinfProdEmb::qVolEmb,
                                                   .ocorrencias = 1,
                                                   .txt = rtNenhum,
                                                   .tipo = tvTres,
                                                   .tamanho = 12,
                                                   .modoINI = miNenhum});
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    TProd &p = nfe.Det[0].Prod;
    // Just one element of each group is filled, and it is the replaced one. That shows that the
    // decision to write a group looks at the installed rows.
    p.infProdNFF.cOperNFF = "12";
    p.infProdEmb.qVolEmb = Currency::fromText("2.5");
    TNFeW w(nfe);
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Only the replaced elements hold something: each group opens for them, its other elements written empty.
    EXPECT_NE(xml.find("<infProdNFF><cProdFisco/><cOperTeste>12</cOperTeste></infProdNFF>"), std::string::npos) << xml;
    // The packaging's text elements before and after the volume are required as well and therefore
    // appear empty.
    EXPECT_NE(xml.find("<infProdEmb><xEmb/><qVolTeste>2.500</qVolTeste><uEmb/></infProdEmb>"), std::string::npos)
        << xml;
    TNFe lido = LidoDoXml(xml);
    ASSERT_GE(lido.Det.Count(), 1u);
    EXPECT_EQ(lido.Det[0].Prod.infProdNFF.cOperNFF, "12");
    EXPECT_EQ(lido.Det[0].Prod.infProdEmb.qVolEmb, Currency::fromText("2.5"));
}

// Rows put into a medicine reach every form of the layouts that have them: the exemption of 4.00 and the batch
// quantity of the layouts before it, which the INI writes under the layout's keys and reads whatever the layout.
TEST(CamposNFe, RowsPutIntoAMedicineReachEveryFormOfTheirLayouts)
{
    // This row begins with 4.00 and the next one ends before it, so no single layout shows both.
    const ComLinha<TmedCollectionItem> motivo("xMotivoIsencao", {.tag = "xMotivoTeste",
                                                                 .ID = "K01b",
                                                                 .descricao = "Motivo de teste",
                                                                 .desde = 4.00,
                                                                 .tamanho = 255,
                                                                 .texto = &TmedCollectionItem::xMotivoIsencao,
                                                                 .chaveGravadaINI = "MotivoTeste"});
    // ate is the limit at which the row stops, and the limit itself is excluded: the quantity is
    // written in 3.10 and no longer in 4.00.
    const ComLinha<TmedCollectionItem> lote("qLote", {.tag = "qLoteTeste",
                                                      .ID = "K03",
                                                      .descricao = "Lote de teste",
                                                      .membro = &TmedCollectionItem::qLote,
                                                      .ocorrencias = 1,
                                                      .tipo = tvTres,
                                                      .tamanho = 11,
                                                      .ate = 4.00,
                                                      .minimo = 0,
                                                      .chaveGravadaINI = "LoteTeste"});
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    // The medicine is filled with the values of both groups of layouts. What is written is then
    // decided by the layout and not by missing data.
    TmedCollectionItem &m = nfe.Det[0].Prod.med.New();
    m.cProdANVISA = "1234567890123";
    m.xMotivoIsencao = "DOACAO";
    m.nLote = "LT1";
    m.qLote = Currency::fromText("4.5");
    m.dFab = EncodeDate(2024, 5, 6);
    m.dVal = EncodeDate(2025, 5, 6);
    m.vPMC = Currency::fromText("19.9");
    // Works on a copy for each layout, so the document stays free of what a writer stores in it.
    // The texts are returned by value.
    const auto gerar = [&](double versao) {
        TNFe n = nfe;
        n.infNFe.Versao = versao;
        TNFeW w(n);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        return std::pair(w.Gerador.ArquivoFormatoXML, w.Gerador.ArquivoFormatoTXT);
    };
    const auto [xml400, txt400] = gerar(4.00);
    const auto [xml310, txt310] = gerar(3.10);
    EXPECT_NE(xml400.find("<cProdANVISA>1234567890123</cProdANVISA><xMotivoTeste>DOACAO</xMotivoTeste><vPMC>19.90"),
              std::string::npos)
        << xml400;
    EXPECT_NE(xml310.find("<nLote>LT1</nLote><qLoteTeste>4.500</qLoteTeste><dFab>2024-05-06</dFab>"), std::string::npos)
        << xml310;
    // The cross-checks: neither layout may contain the row of the other.
    EXPECT_EQ(xml400.find("qLoteTeste"), std::string::npos);
    EXPECT_EQ(xml310.find("xMotivoTeste"), std::string::npos);
    // An item without exactly one medicine yields an empty one, and the comparison of the value
    // then fails without touching an entry that does not exist.
    const auto lerXml = [](const std::string &xml) {
        TNFe lido = LidoDoXml(xml);
        return lido.Det[0].Prod.med.Count() == 1 ? lido.Det[0].Prod.med[0] : TmedCollectionItem();
    };
    EXPECT_EQ(lerXml(xml400).xMotivoIsencao, "DOACAO");
    EXPECT_EQ(lerXml(xml310).qLote, Currency::fromText("4.5"));
    const std::string m8 = "\xC2\xA8";
    EXPECT_TRUE(
        Tem(Linhas(CarregarLayoutTXT("4.00")), "<K01> K|CPRODANVISA" + m8 + "|XMOTIVOTESTE" + m8 + "|VPMC" + m8));
    // The 3.10 record has batch, quantity, two dates and price; the 4.00 record above has health
    // agency code, exemption and price.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")),
                    "<K01> K|NLOTE" + m8 + "|QLOTETESTE" + m8 + "|DFAB" + m8 + "|DVAL" + m8 + "|VPMC" + m8));
    EXPECT_TRUE(Tem(Linhas(txt400), "K|1234567890123|DOACAO|19.90")) << txt400;
    EXPECT_TRUE(Tem(Linhas(txt310), "K|LT1|4.500|2024-05-06|2025-05-06|19.90")) << txt310;
    // The reader is tried with the 4.00 text and has to find the exemption in the second field.
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(txt400)) << leitor.Alertas.Text();
    ASSERT_EQ(leitor.NFes[0].Det[0].Prod.med.Count(), 1u);
    EXPECT_EQ(leitor.NFes[0].Det[0].Prod.med[0].xMotivoIsencao, "DOACAO");

    // The INI of each layout writes its keys; the reader takes either.
    for (const double versao : {4.00, 3.10})
    {
        TNFe n = nfe;
        n.infNFe.Versao = versao;
        TNFeW(n).GerarXml(); // the access key the INI carries
        const std::string ini = GerarNFeIni(n, TConfIniNFe{});
        const std::vector<std::string> linhas = Linhas(ini);
        // The expectation is an equality with the layout condition, so it checks presence in one
        // layout and absence in the other with the same line.
        EXPECT_EQ(Tem(linhas, "MotivoTeste=DOACAO"), versao >= 4.00) << ini;
        EXPECT_EQ(Tem(linhas, "LoteTeste=4,5"), versao < 4.00) << ini;
        TNFe doIni = LidoDoIni(ini);
        ASSERT_EQ(doIni.Det[0].Prod.med.Count(), 1u);
        // Both layouts are read with the same rows and without being told which key to expect; the
        // value that was written must be there.
        const TmedCollectionItem &l = doIni.Det[0].Prod.med[0];
        if (versao >= 4.00)
            EXPECT_EQ(l.xMotivoIsencao, "DOACAO");
        else
            EXPECT_EQ(l.qLote, Currency::fromText("4.5"));
    }
}

// The writer keeps its own rules over the product's repeated subgroups: the layouts that have them, when the
// indirect export opens, the most of each the layout allows and the checks of their codes.
TEST(CamposNFe, TheWriterKeepsItsRulesOverTheProductsRepeatedSubgroups)
{
    // No row is replaced in this test: it fills the product's subgroups beyond what is allowed and
    // observes the writer.
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    TProd &p = nfe.Det[0].Prod;
    TRastroCollectionItem &r = p.rastro.New();
    r.nLote = "L1";
    r.qLote = 1;
    r.dFab = EncodeDate(2024, 1, 2);
    r.dVal = EncodeDate(2025, 1, 2);
    // Two codes of six characters, one ordinary and one that means exemption. They are also two
    // medicines in one item, one more than 4.00 permits.
    for (const char *codigo : {"123456", "ISENTO"})
    {
        TmedCollectionItem &m = p.med.New();
        m.cProdANVISA = codigo;
        m.vPMC = 1;
    }
    // Five presumed credits, SP100001 to SP100005, one above the limit of four.
    for (int k = 1; k <= 5; ++k)
    {
        TgCredCollectionItem &g = p.gCred.New();
        g.cCredPresumido = "SP" + std::to_string(100000 + k);
        g.pCredPresumido = 1;
    }
    // The export has a drawback number and nothing about an indirect export, so the group for that
    // must not be opened.
    p.detExport.New().nDraw = "20240000003";
    TDICollectionItem &di = p.DI.New();
    di.nDi = "2401234567";
    di.UFDesemb = "SP";
    TAdiCollectionItem &a = di.adi.New();
    a.nAdicao = 1;
    a.nSeqAdi = 1;
    a.cFabricante = "F";
    // Three digits are too few for a drawback number and must lead to an alert.
    a.nDraw = "123";
    // Returns the XML together with the alerts of one layout, from a copy of the document.
    const auto gerar = [&](double versao) {
        TNFe n = nfe;
        n.infNFe.Versao = versao;
        TNFeW w(n);
        w.GerarXml();
        return std::pair(w.Gerador.ArquivoFormatoXML, w.Gerador.ListaDeAlertas.Text());
    };
    const auto gerado = gerar(4.00);
    // Both are references into the pair, which therefore has to stay in scope as long as they are
    // used, also by the lambda that searches the alerts.
    const std::string &xml = gerado.first, &alertas = gerado.second;
    EXPECT_NE(xml.find("<detExport><nDraw>20240000003</nDraw></detExport>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<exportInd>"), std::string::npos);
    EXPECT_NE(xml.find("<rastro><nLote>L1</nLote>"), std::string::npos) << xml;
    const auto alerta = [&](const std::string &a) { return alertas.find(a) != std::string::npos; };
    // NT 2016.002: one medicine per item from 4.00; NT 2019.001: four presumed credits.
    EXPECT_TRUE(alerta("ID:K01/med(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 1"))
        << alertas;
    EXPECT_TRUE(alerta("ID:I05g/gCred(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 4"))
        << alertas;
    // A six-character health agency code is refused unless it is the exemption's; a drawback needs 9 to 11 digits.
    size_t anvisa = 0;
    // Counts the alerts under this identifier by continuing the search one character after each
    // find. One is expected for the two medicines: 123456 is refused and ISENTO passes.
    for (size_t i = alertas.find("ID:K01a/"); i != std::string::npos; i = alertas.find("ID:K01a/", i + 1))
        ++anvisa;
    EXPECT_EQ(anvisa, 1u) << alertas;
    EXPECT_TRUE(alerta("ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Valor inválido.")) << alertas;
    EXPECT_TRUE(alerta("ID:I29a/nDraw(Número do Drawback) - Conteúdo inválido")) << alertas;

    // The same contents in 3.10: batches and presumed credits do not exist there, and the limit of
    // one medicine does not apply.
    const auto [xml310, alertas310] = gerar(3.10);
    EXPECT_EQ(xml310.find("<rastro>"), std::string::npos) << xml310;
    EXPECT_EQ(xml310.find("<gCred>"), std::string::npos) << xml310;
    EXPECT_EQ(alertas310.find("Máximo 1"), std::string::npos) << alertas310;
}

// Rows put into an import declaration reach the XML, the TXT records (layout, writer and reader) and the INI: a code
// of 3.00 written as a number, and the exporter, which the INI of older files writes before the elements of 3.00.
TEST(CamposNFe, RowsPutIntoAnImportDeclarationReachEveryForm)
{
    // Changes single names in two rows and keeps their other settings. The exporter's older key is
    // emptied, so only the key for writing is left.
    const ComLinha<TDICollectionItem> linhas([](TValorDI &v) {
        if (v.tag == "tpIntermedio")
            v.tag = "tpIntermedioTeste", v.nomeTXT = "tpIntermedioTeste", v.chaveGravadaINI = "IntermedioTeste";
        else if (v.tag == "cExportador")
            v.tag = "cExportadorTeste", v.chaveINI = "", v.chaveGravadaINI = "ExportadorTeste";
    });
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The declaration by air on behalf of a third party (conta e ordem).
    size_t item = nfe.Det.Count();
    // Searched by contents: the declaration made on behalf of a third party, which is the one that
    // fills CNPJ and State of the buyer.
    for (size_t k = 0; k < nfe.Det.Count(); ++k)
        if (nfe.Det[k].Prod.DI.Count() == 1 && nfe.Det[k].Prod.DI[0].tpIntermedio == tiContaOrdem)
            item = k;
    ASSERT_LT(item, nfe.Det.Count());
    const TDICollectionItem &di = nfe.Det[item].Prod.DI[0];
    // The XML check expects the code of air transport, so the fixture has to agree.
    ASSERT_EQ(di.tpViaTransp, tvAerea);
    // Takes its expected values from the source declaration. The additions are counted as well,
    // since they follow the exporter in the XML and must still be found.
    const auto conferir = [&](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        ASSERT_EQ(n.Det.Count(), nfe.Det.Count());
        ASSERT_EQ(n.Det[item].Prod.DI.Count(), 1u);
        const TDICollectionItem &l = n.Det[item].Prod.DI[0];
        EXPECT_EQ(l.tpIntermedio, tiContaOrdem);
        EXPECT_EQ(l.cExportador, di.cExportador);
        EXPECT_EQ(l.CNPJ, di.CNPJ);
        EXPECT_EQ(l.adi.Count(), di.adi.Count());
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Published codes: 4 is air transport, 2 an import on behalf of a third party.
    EXPECT_NE(xml.find("<tpViaTransp>4</tpViaTransp><tpIntermedioTeste>2</tpIntermedioTeste><CNPJ>" + di.CNPJ +
                       "</CNPJ><UFTerceiro>RJ</UFTerceiro><cExportadorTeste>" + di.cExportador +
                       "</cExportadorTeste><adi>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }
    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<I18> I18|NDI" + m + "|DDI" + m + "|XLOCDESEMB" + m +
                                                           "|UFDESEMB" + m + "|DDESEMB" + m + "|TPVIATRANSP" + m +
                                                           "|VAFRMM" + m + "|TPINTERMEDIOTESTE" + m + "|CNPJ" + m +
                                                           "|UFTERCEIRO" + m + "|CEXPORTADORTESTE" + m));
    // In 2.00 the fields that came with 3.00 are missing, among them the intermediation, and the
    // exporter follows the date of clearance directly.
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("2.00")), "<I18> I18|NDI" + m + "|DDI" + m + "|XLOCDESEMB" + m +
                                                           "|UFDESEMB" + m + "|DDESEMB" + m + "|CEXPORTADORTESTE" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    // The empty field between the transport code 4 and the intermediation 2 is the freight
    // surcharge, which does not apply to this declaration.
    EXPECT_TRUE(
        Tem(txt, "I18|" + di.nDi + "|2024-02-20|PARANAGUA|PR|2024-02-25|4||2|" + di.CNPJ + "|RJ|" + di.cExportador))
        << w.Gerador.ArquivoFormatoTXT;
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
    conferir(leitor.NFes[0], "TXT");

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> li = Linhas(ini);
    // Gives the index of a line, or the number of lines if it is absent.
    const auto pos = [&](const std::string &l) { return std::find(li.begin(), li.end(), l) - li.begin(); };
    EXPECT_LT(pos("ExportadorTeste=" + di.cExportador), pos("IntermedioTeste=2")) << ini;
    // Needed for the comparison before it: once the intermediation is known to be present, the
    // exporter, which has a smaller index, must be present too.
    EXPECT_LT(pos("IntermedioTeste=2"), ptrdiff_t(li.size())) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// Rows put into the fuel reach the XML, the TXT record of 4.00 (layout, writer and reader) and the INI section.
TEST(CamposNFe, RowsPutIntoTheFuelReachEveryForm)
{
    // The two rows are rebuilt from scratch, so the description has to state again that it begins
    // with 4.00.
    const ComLinha<TComb> linhas([](TValorComb &v) {
        if (v.tag == "descANP")
            v = {.tag = "descANPTeste",
                 .ID = "LA03",
                 .descricao = "Descrição de teste",
                 .ocorrencias = 1,
                 .desde = 4.00,
                 .tamanho = 95,
                 .texto = &TComb::descANP,
                 .minimo = 2,
                 .chaveGravadaINI = "DescricaoTeste"};
        else if (v.tag == "qTemp")
            v = {.tag = "qTempTeste",
                 .ID = "L104",
                 .descricao = "Quantidade de teste",
                 .membro = &TComb::qTemp,
                 .ocorrencias = 1,
                 .tipo = tvQuatro,
                 .tamanho = 16,
                 .chaveGravadaINI = "QuantidadeTeste"};
    });
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TComb &k = nfe.Det[5].Prod.comb;
    // The description and the quantity are overwritten with values that the fixture does not have,
    // which rules out reading the old ones.
    k.descANP = "GASOLINA C ADITIVADA";
    k.qTemp = Currency::fromText("98.25");
    // Product code and State of consumption were not replaced; they stand at the beginning and the
    // end of the fuel's record and would show a shift.
    const auto conferir = [](const TNFe &n, const char *forma) {
        SCOPED_TRACE(forma);
        const TComb &c = n.Det[5].Prod.comb;
        EXPECT_EQ(c.descANP, "GASOLINA C ADITIVADA");
        EXPECT_EQ(c.qTemp, Currency::fromText("98.25"));
        EXPECT_EQ(c.cProdANP, 320102001);
        EXPECT_EQ(c.UFcons, "MG");
    };
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The gas shares do not appear between description and CODIF, as this fuel is a gasoline.
    EXPECT_NE(xml.find("<comb><cProdANP>320102001</cProdANP><descANPTeste>GASOLINA C ADITIVADA</descANPTeste>"
                       "<CODIF>123456789</CODIF><qTempTeste>98.2500</qTempTeste><UFCons>MG</UFCons><CIDE>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        conferir(lido, "XML");
    }

    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("4.00")), "<L01> LA|CPRODANP" + m + "|DESCANPTESTE" + m + "|PGLP" + m +
                                                           "|PGNN" + m + "|PGNI" + m + "|VPART" + m + "|CODIF" + m +
                                                           "|QTEMPTESTE" + m + "|UFCONS" + m));
    // The four empty fields after the description are the three gas shares and the starting value.
    // In the TXT they keep their places although the XML leaves the elements out.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "LA|320102001|GASOLINA C ADITIVADA|||||123456789|98.2500|MG"))
        << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        conferir(leitor.NFes[0], "TXT");
    }

    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_TRUE(Tem(Linhas(ini), "DescricaoTeste=GASOLINA C ADITIVADA")) << ini;
    EXPECT_TRUE(Tem(Linhas(ini), "QuantidadeTeste=98,25")) << ini;
    TNFe doIni = LidoDoIni(ini);
    conferir(doIni, "INI");
}

// The share of natural gas of layout 3.10 reaches its TXT record; 2.00 and 1.10 have no field for it, and 1.10 none
// for the State of consumption either.
TEST(CamposNFe, TheNaturalGasShareOf310ReachesItsTxtRecord)
{
    // The built-in rows are compared across three layouts: 3.10 has the share of natural gas, 2.00
    // lacks it, and 1.10 lacks the State as well. The record is called L01 before 3.10.
    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("3.10")),
                    "<L01> LA|CPRODANP" + m + "|PMIXGN" + m + "|CODIF" + m + "|QTEMP" + m + "|UFCONS" + m));
    EXPECT_TRUE(
        Tem(Linhas(CarregarLayoutTXT("2.00")), "<L01> L01|CPRODANP" + m + "|CODIF" + m + "|QTEMP" + m + "|UFCONS" + m));
    EXPECT_TRUE(Tem(Linhas(CarregarLayoutTXT("1.10")), "<L01> L01|CPRODANP" + m + "|CODIF" + m + "|QTEMP" + m));
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    nfe.infNFe.Versao = 3.10;
    // The value is set on the fixture's gasoline and written in 3.10, the layout whose record has
    // the field.
    nfe.Det[5].Prod.comb.pMixGN = Currency::fromText("12.5");
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<cProdANP>320102001</cProdANP><pMixGN>12.5000</pMixGN>"),
              std::string::npos)
        << w.Gerador.ArquivoFormatoXML;
    // The share is the second field, with four decimals, and the other values are those of the
    // fixture.
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT), "LA|320102001|12.5000|123456789|100.5000|MG"))
        << w.Gerador.ArquivoFormatoTXT;
}

// The shares of a liquefied petroleum gas (4.00): 100 takes two decimals, any other share four, a zero share is still
// written and a zero starting value left out; another fuel and the layout 3.10 have none of them.
TEST(CamposNFe, TheSharesOfAGasAreWrittenByTheirOwnRule)
{
    // Uses the product code kANPGLP, for which the writer opens the group of shares; the code is
    // changed back to the gasoline's at the end.
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TComb &k = nfe.Det[5].Prod.comb;
    k.cProdANP = kANPGLP;
    k.descANP = "GLP";
    // 100 is the special case of two decimals. The zero in the next member has to appear as
    // 0.0000, while the zero starting value has to be left out.
    k.pGLP = 100;
    k.pGNn = 0;
    k.pGNi = Currency::fromText("12.5");
    k.vPart = 0;
    // Copies the document at each call, so the changes made through k between the calls are taken
    // into account and the layout number does not stick.
    const auto xml = [&](double versao) {
        TNFe n = nfe;
        n.infNFe.Versao = versao;
        TNFeW w(n);
        w.GerarXml();
        return w.Gerador.ArquivoFormatoXML;
    };
    const std::string x400 = xml(4.00);
    EXPECT_NE(x400.find("<descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>0.0000</pGNn><pGNi>12.5000</pGNi><CODIF>"),
              std::string::npos)
        << x400;
    // The roles are exchanged: now the last share is 100 and the first has four decimals, which
    // shows that the rule depends on the value and not on the element.
    k.pGNi = 100;
    k.pGLP = Currency::fromText("33.3333");
    k.vPart = Currency::fromText("2.5");
    EXPECT_NE(xml(4.00).find("<pGLP>33.3333</pGLP><pGNn>0.0000</pGNn><pGNi>100.00</pGNi><vPart>2.50</vPart>"),
              std::string::npos);
    EXPECT_EQ(xml(3.10).find("<pGLP>"), std::string::npos);
    // Same shares, other fuel: it is the product code that decides whether they are written.
    k.cProdANP = 320102001;
    EXPECT_EQ(xml(4.00).find("<pGLP>"), std::string::npos);
}

// The TXT reader names a field of the vehicle and fuel records in its messages as the layouts spell it.
TEST(CamposNFe, TheTxtReaderNamesTheVehicleAndFuelFieldsAsTheLayoutsSpellThem)
{
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    // The lines of a valid text, from which each case below makes its own damaged one.
    const std::vector<std::string> linhas = Linhas(w.Gerador.ArquivoFormatoTXT);
    // The text with the n-th field (from 1) of the first record of the name put as `valor`; its line number.
    const auto com = [&](const std::string &registro, size_t campo, const std::string &valor, int &linha) {
        // Rebuilds the whole text and changes one field in the first record of the given name.
        // After the split, index 0 is the record's name, so field 1 is the first value.
        std::string txt;
        bool feito = false;
        for (size_t i = 0; i < linhas.size(); ++i)
        {
            std::string l = linhas[i];
            if (!feito && l.rfind(registro + "|", 0) == 0)
            {
                std::vector<std::string> v = Split(l, '|');
                // at raises an exception for a field number beyond the record, so a wrong number
                // in a case cannot pass silently.
                v.at(campo) = valor;
                l = v[0];
                for (size_t k = 1; k < v.size(); ++k)
                    l += "|" + v[k];
                // Handed back through the parameter, counted from 1 as the reader does in its
                // messages.
                linha = int(i) + 1;
                feito = true;
            }
            txt += l + "\r\n";
        }
        // Without this check a misspelled record name would produce an unchanged text and a
        // puzzling failure later.
        EXPECT_TRUE(feito) << registro;
        return txt;
    };
    int linha = 0;
    {
        TNFeTXTR leitor;
        // The text is made before the expected message is put together, because this call is what
        // sets linha.
        const std::string txt = com("JA", 1, "9", linha);
        // An unknown code does not stop the reading: the call succeeds and the message is found
        // among the alerts.
        ASSERT_TRUE(leitor.LerTXT(txt)) << leitor.Alertas.Text();
        EXPECT_NE(leitor.Alertas.Text().find("Linha " + std::to_string(linha) +
                                             ", registro JA, campo tpOp: código desconhecido 9"),
                  std::string::npos)
            << leitor.Alertas.Text();
        TNFeTXTR outro;
        // Field 20 of the vehicle is its condition. The message spells it CondVeic, with a
        // capital, unlike the XML tag.
        ASSERT_TRUE(outro.LerTXT(com("JA", 20, "8", linha))) << outro.Alertas.Text();
        EXPECT_NE(outro.Alertas.Text().find("Linha " + std::to_string(linha) +
                                            ", registro JA, campo CondVeic: código desconhecido 8"),
                  std::string::npos)
            << outro.Alertas.Text();
    }
    // A case gives the record, the position of the field and the name that the message has to use
    // for it.
    struct TCaso
    {
        std::string registro;
        size_t campo;
        std::string nome;
    };
    // Numeric fields from the beginning, the middle and the end of the four records; QBCProd is
    // written with a capital Q, as the layouts do.
    for (const TCaso &c : {TCaso{"JA", 23, "lota"}, TCaso{"LA", 1, "cProdANP"}, TCaso{"LA", 8, "qTemp"},
                           TCaso{"LA07", 1, "QBCProd"}, TCaso{"LA11", 1, "nBico"}, TCaso{"LA11", 5, "vEncFin"}})
    {
        SCOPED_TRACE(c.registro + " " + c.nome);
        // "x1" is no number in any of these fields.
        const std::string txt = com(c.registro, c.campo, "x1", linha);
        TNFeTXTR leitor;
        // In contrast to an unknown code, an invalid number ends the reading with an exception. If
        // none comes, ADD_FAILURE records it; that call itself throws nothing, so the catch is not
        // entered by mistake.
        try
        {
            leitor.LerTXT(txt);
            ADD_FAILURE() << "lido sem erro";
        }
        catch (const std::exception &e)
        {
            // The complete message is compared: the position in the text, the record, the field
            // and the offending value.
            EXPECT_EQ(std::string(e.what()), "Número inválido na linha " + std::to_string(linha) + " (registro " +
                                                 c.registro + ", campo " + c.nome + "): x1");
        }
    }
}

// A row put into the authorised downloaders reaches every form: an optional CNPJ leaves an empty downloader's
// element out of the XML (the layout requires it, so the built-in row writes the zeros), the TXT layout, writer and
// reader take the records the row names, the INI its key.
TEST(CamposNFe, ARowPutIntoTheAuthorisedDownloadersReachesEveryForm)
{
    const std::string m = "\xC2\xA8";
    // Three downloaders: one with a CNPJ, one with a CPF and one with nothing, which is the case
    // where a required and an optional row differ.
    const auto montar = [](TNFe &nfe) {
        nfeteste::PreencherNFeCompleta(nfe);
        nfe.autXML.Clear();
        nfe.autXML.New().CNPJCPF = "04252011000110";
        nfe.autXML.New().CNPJCPF = "52998224725";
        nfe.autXML.New();
    };
    {
        // First with the built-in row, in a block of its own, to record what the replacement is
        // going to change: the empty downloader is written as fourteen zeros.
        TNFe nfe;
        montar(nfe);
        TNFeW w(nfe);
        w.GerarXml();
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<autXML><CNPJ>00000000000000</CNPJ></autXML>"), std::string::npos);
    }
    // No occurrence count is given, which makes the number optional. registroTXT and
    // registroCPFTXT name the two records directly and take precedence over the identifiers G51
    // and G52.
    const ComLinha<TautXMLCollectionItem> doc("CNPJ", {.tag = "CNPJ",
                                                       .ID = "G51",
                                                       .txt = rtProprio,
                                                       .texto = &TautXMLCollectionItem::CNPJCPF,
                                                       .chaveGravadaINI = "DocTeste",
                                                       .registroTXT = "GA92",
                                                       .IDCPF = "G52",
                                                       .registroCPFTXT = "GA93"});
    // Collects the numbers in order, so a whole list can be compared and a missing or additional
    // downloader is noticed.
    const auto baixadores = [](const TNFe &n) {
        std::vector<std::string> v;
        for (size_t i = 0; i < n.autXML.Count(); ++i)
            v.push_back(n.autXML[i].CNPJCPF);
        return v;
    };
    TNFe nfe;
    montar(nfe);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The group of the third downloader is still opened, but it has no element inside.
    EXPECT_NE(xml.find("<autXML><CNPJ>04252011000110</CNPJ></autXML><autXML><CPF>52998224725</CPF></autXML>"
                       "<autXML></autXML>"),
              std::string::npos)
        << xml;
    {
        TNFe lido = LidoDoXml(xml);
        // The additional parentheses are necessary: the preprocessor does not treat braces as
        // grouping and would split the macro's arguments at the commas of the list.
        EXPECT_EQ(baixadores(lido), (std::vector<std::string>{"04252011000110", "52998224725", ""}));
    }
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    EXPECT_TRUE(Tem(layout, "<G50> GA92|CNPJ" + m));
    EXPECT_TRUE(Tem(layout, "<G50> GA93|CPF" + m));
    // The record under its built-in name must have disappeared from the layout, not merely have
    // been joined by the new one.
    EXPECT_FALSE(Tem(layout, "<G50> GA02|CNPJ" + m));
    const std::vector<std::string> txt = Linhas(w.Gerador.ArquivoFormatoTXT);
    EXPECT_TRUE(Tem(txt, "GA92|04252011000110")) << w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(Tem(txt, "GA93|52998224725")) << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        const std::vector<std::string> lidos = baixadores(leitor.NFes[0]);
        // Compares at most the first two numbers. The minimum keeps the range valid if fewer were
        // read, and an entry for the empty downloader, if any, does not matter.
        EXPECT_EQ(std::vector<std::string>(lidos.begin(), lidos.begin() + std::min<size_t>(2, lidos.size())),
                  (std::vector<std::string>{"04252011000110", "52998224725"}));
    }
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // The second downloader's section holds the row's key alone.
    const std::vector<std::string> linhas = Linhas(ini);
    // Looks at the section of the second downloader, the one with a CPF, and first makes sure that
    // a line follows its heading.
    const auto secao = std::find(linhas.begin(), linhas.end(), "[autXML002]");
    ASSERT_NE(secao, linhas.end()) << ini;
    ASSERT_LT(secao + 1, linhas.end());
    EXPECT_EQ(*(secao + 1), "DocTeste=52998224725");
    // After the one key there may be the end of the text, a blank line or the next heading, but no
    // second key such as one for the CPF.
    EXPECT_TRUE(secao + 2 == linhas.end() || (secao + 2)->empty() || (secao + 2)->front() == '[') << ini;
    TNFe doIni = LidoDoIni(ini);
    // The empty downloader does not come back from the INI, so two numbers are the complete list.
    EXPECT_EQ(baixadores(doIni), (std::vector<std::string>{"04252011000110", "52998224725"}));
}

// The delivery place's rows are the pick-up place's with the layout's G identifiers (G02 to G15, the CNPJ's CPF
// G02a, the name G02b), and a row put into the pick-up place reaches its XML, TXT layout, writer and reader and
// INI section while the delivery place keeps its own.
TEST(CamposNFe, ARowPutIntoThePickUpPlaceReachesEveryForm)
{
    // The expected identifiers are put together in code: G02 for the number, G02b for the name,
    // then G03 to G15 with a zero before the numbers below ten. That makes fifteen.
    std::vector<std::string> esperados = {"G02", "G02b"};
    for (int n = 3; n <= 15; ++n)
        esperados.push_back("G" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    // The table of the delivery place is read as it is in force; no replacement is installed yet.
    std::vector<std::string> ids;
    for (const TValorEntrega &v : ValoresGrupo<TEntrega>())
        ids.emplace_back(v.ID);
    EXPECT_EQ(ids, esperados);
    // The CPF's identifier belongs to the first row, which serves both kinds of number.
    EXPECT_EQ(ValoresGrupo<TEntrega>()[0].IDCPF, "G02a");

    // txtDesde limits the field to the TXT from 4.00 without limiting the element in the XML.
    const ComLinha<TRetirada> email("email", {.tag = "emailTeste",
                                              .ID = "F14",
                                              .descricao = "E-mail de teste",
                                              .tamanho = 60,
                                              .texto = &TRetirada::Email,
                                              .chaveGravadaINI = "EmailTeste",
                                              .txtDesde = 4.00});
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    // The two places have different types with a common base. A list in a loop needs one type, so
    // both pointers are converted to the base explicitly.
    for (TLocal *l : {static_cast<TLocal *>(&nfe.Retirada), static_cast<TLocal *>(&nfe.Entrega)})
    {
        *l = TLocal{};
        // The base part was emptied just before, so both places hold the same known values and
        // nothing of the fixture.
        l->CNPJCPF = "04252011000110";
        l->xLgr = "RUA DO GALPAO";
        l->nro = "7";
        l->xBairro = "CENTRO";
        l->cMun = 3550308;
        l->xMun = "SAO PAULO";
        l->UF = "SP";
        l->Email = "galpao@exemplo.test";
    }
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // Same address, same e-mail, two names for the element: the pick-up place uses the new one and
    // the delivery place the built-in one.
    EXPECT_NE(xml.find("<UF>SP</UF><emailTeste>galpao@exemplo.test</emailTeste></retirada>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<UF>SP</UF><email>galpao@exemplo.test</email></entrega>"), std::string::npos) << xml;
    {
        TNFe lido = LidoDoXml(xml);
        EXPECT_EQ(lido.Retirada.Email, "galpao@exemplo.test");
        EXPECT_EQ(lido.Entrega.Email, "galpao@exemplo.test");
    }
    const std::string m = "\xC2\xA8";
    // The eleven address fields that both records have in common, each with the layout's mark.
    std::string campos;
    for (const char *c : {"XLGR", "NRO", "XCPL", "XBAIRRO", "CMUN", "XMUN", "UF", "CEP", "CPAIS", "XPAIS", "FONE"})
        campos += std::string("|") + c + m;
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    EXPECT_TRUE(Tem(layout, "<F01> F" + campos + "|EMAILTESTE" + m + "|IE" + m));
    // The delivery record is checked as the counterpart and must be free of the new name.
    EXPECT_TRUE(Tem(layout, "<G01> G" + campos + "|EMAIL" + m + "|IE" + m));
    EXPECT_TRUE(Tem(Linhas(w.Gerador.ArquivoFormatoTXT),
                    "F|RUA DO GALPAO|7||CENTRO|3550308|SAO PAULO|SP|||||galpao@exemplo.test|"))
        << w.Gerador.ArquivoFormatoTXT;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT)) << leitor.Alertas.Text();
        EXPECT_EQ(leitor.NFes[0].Retirada.Email, "galpao@exemplo.test");
        // The number of the pick-up place comes from another record than the address, and both
        // belong to the same place after reading.
        EXPECT_EQ(leitor.NFes[0].Retirada.CNPJCPF, "04252011000110");
    }
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> linhas = Linhas(ini);
    const auto secao = std::find(linhas.begin(), linhas.end(), "[Retirada]");
    ASSERT_NE(secao, linhas.end()) << ini;
    // The end of the section is the next heading; the search starts one line after its own
    // heading, which would otherwise be found at once.
    const auto fim = std::find_if(secao + 1, linhas.end(), [](const std::string &l) { return l.starts_with("["); });
    // The search is limited to the pick-up section. Not finding the line gives fim and not the end
    // of the whole list, which is why the comparison is with fim.
    EXPECT_NE(std::find(secao, fim, "EmailTeste=galpao@exemplo.test"), fim) << ini;
    // The delivery section has a line with the normal key and the same address, so the old key can
    // only be ruled out within the section.
    EXPECT_EQ(std::find(secao, fim, "Email=galpao@exemplo.test"), fim) << ini;
    TNFe doIni = LidoDoIni(ini);
    EXPECT_EQ(doIni.Retirada.Email, "galpao@exemplo.test");
    EXPECT_EQ(doIni.Entrega.Email, "galpao@exemplo.test");
}

// An INI whose CNPJ key of a place or downloader is there but empty takes its CPF: the place is read, and the
// downloader and those after it are not lost.
TEST(CamposNFe, AnEmptyCNPJKeyOfAPlaceOrDownloaderGivesWayToItsCPF)
{
    // The pick-up place and the first of two downloaders lose their number below. The second
    // downloader shows whether reading goes on afterwards.
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    nfe.Retirada.CNPJCPF = "04252011000110";
    nfe.Retirada.xLgr = "RUA DO GALPAO";
    nfe.autXML.Clear();
    nfe.autXML.New().CNPJCPF = "04252011000110";
    nfe.autXML.New().CNPJCPF = "11222333000181";
    // Writing puts the access key into the document, which the INI is then made from.
    TNFeW(nfe).GerarXml();
    // The INI is rebuilt line by line. The same key occurs in several sections, so a plain text
    // replacement would change too many of them.
    std::string ini;
    std::string secao;
    for (const std::string &l : Linhas(GerarNFeIni(nfe, TConfIniNFe{})))
    {
        // Remembers the heading under which the following lines stand.
        if (l.starts_with("["))
            secao = l;
        // True for the number of the pick-up place and of the first downloader only.
        const bool doc = l.starts_with("CNPJCPF=") && (secao == "[Retirada]" || secao == "[autXML001]");
        // One line becomes two: an empty CNPJ and a CPF with a value. All other lines are copied
        // as they are.
        ini += (doc ? "CNPJ=\nCPF=52998224725" : l) + "\n";
    }
    // Confirms that the section really has the intended form before the reader's answer to it is
    // judged.
    ASSERT_NE(ini.find("[autXML001]\nCNPJ=\nCPF=52998224725\n"), std::string::npos) << ini;
    TNFe lido = LidoDoIni(ini);
    EXPECT_EQ(lido.Retirada.CNPJCPF, "52998224725");
    // The address stands in the same section and has to be read along with the number.
    EXPECT_EQ(lido.Retirada.xLgr, "RUA DO GALPAO");
    ASSERT_EQ(lido.autXML.Count(), 2u);
    // The first downloader takes the CPF. Were the empty CNPJ understood as the end of the list,
    // neither this one nor the next would be there.
    EXPECT_EQ(lido.autXML[0].CNPJCPF, "52998224725");
    EXPECT_EQ(lido.autXML[1].CNPJCPF, "11222333000181");
}
