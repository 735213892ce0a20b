// pcnNFeCamposTest.cpp - a row put into the ICMS totals reaches the XML writer and reader, the TXT layout, writer
// and reader, and the INI writer and reader, with nothing else changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NFeTesteSupport.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnNFeCampos.h"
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
    ComLinhaDeTeste()
    {
        for (TValorICMSTot v : ValoresICMSTot())
        {
            if (v.tag == "vTotTrib")
                v = {"vTesteTot", "W16b", "Valor de teste", &TICMSTot::vTotTrib, 1, 0, rtGrupo, "ValorTeste", "vnf"};
            else if (v.tag == "vICMSUFRemet")
                v = {"vTesteProprio", "W04z", "Valor de teste", &TICMSTot::vICMSUFRemet, 1, 4.00, rtProprio, "", ""};
            fLinhas.push_back(v);
        }
        TrocarValoresICMSTot(fLinhas);
    }
    ~ComLinhaDeTeste() { TrocarValoresICMSTot({}); }

private:
    std::vector<TValorICMSTot> fLinhas;
};

std::vector<std::string> Linhas(const std::string &texto)
{
    TStringList l;
    l.setText(texto);
    return std::vector<std::string>(l.begin(), l.end());
}

bool Tem(const std::vector<std::string> &linhas, const std::string &linha)
{
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

TNFe Documento()
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    nfe.Total.ICMSTot.vTotTrib = Currency::fromText("31.45");
    nfe.Total.ICMSTot.vICMSUFDest = 6;
    nfe.Total.ICMSTot.vICMSUFRemet = Currency::fromText("2.50");
    return nfe;
}
} // namespace

TEST(CamposNFe, ARowPutIntoTheTotalsReachesEveryForm)
{
    const ComLinhaDeTeste linha;
    TNFe nfe = Documento();
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    const std::string txt = w.Gerador.ArquivoFormatoTXT;

    // XML: the new elements where their rows stand, the replaced ones gone.
    EXPECT_NE(xml.find("<vNF>305.00</vNF><vTesteTot>31.45</vTesteTot></ICMSTot>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<vICMSUFDest>6.00</vICMSUFDest><vTesteProprio>2.50</vTesteProprio><vFCP>"), std::string::npos)
        << xml;
    const size_t tot = xml.find("<ICMSTot>");
    ASSERT_NE(tot, std::string::npos) << xml;
    const std::string icmsTot = xml.substr(tot, xml.find("</ICMSTot>") - tot);
    EXPECT_EQ(icmsTot.find("vTotTrib>"), std::string::npos) << icmsTot;
    EXPECT_EQ(icmsTot.find("vICMSUFRemet>"), std::string::npos) << icmsTot;
    {
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.Arquivo = xml;
        r.LerXml();
        EXPECT_EQ(lido.Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(lido.Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
    }

    // TXT: the layout's totals record ends in the new field, the own record follows the others.
    const std::vector<std::string> layout = Linhas(CarregarLayoutTXT("4.00"));
    const std::string m = "\xC2\xA8";
    EXPECT_TRUE(Tem(layout, "<W02> W02|VBC" + m + "|VICMS" + m + "|VICMSDESON" + m + "|VFCP" + m + "|VBCST" + m +
                                "|VST" + m + "|VFCPST" + m + "|VFCPSTRET" + m + "|VPROD" + m + "|VFRETE" + m + "|VSEG" +
                                m + "|VDESC" + m + "|VII" + m + "|VIPI" + m + "|VIPIDEVOL" + m + "|VPIS" + m +
                                "|VCOFINS" + m + "|VOUTRO" + m + "|VNF" + m + "|VTESTETOT" + m));
    EXPECT_TRUE(Tem(layout, "<W02> W04Z|VTESTEPROPRIO" + m));
    EXPECT_FALSE(Tem(Linhas(CarregarLayoutTXT("3.10")), "<W02> W04Z|VTESTEPROPRIO" + m)) << "a 4.00 element";
    const std::vector<std::string> registros = Linhas(txt);
    EXPECT_TRUE(Tem(registros, "W04z|2.50")) << txt;
    const auto w02 =
        std::find_if(registros.begin(), registros.end(), [](const std::string &l) { return l.rfind("W02|", 0) == 0; });
    ASSERT_NE(w02, registros.end()) << txt;
    EXPECT_TRUE(w02->ends_with("|305.00|31.45")) << *w02;
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(txt));
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
    }

    // INI: written under the new keys, read from them, and the row's older key read before its own.
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    const std::vector<std::string> chaves = Linhas(ini);
    EXPECT_TRUE(Tem(chaves, "vTesteTot=31,45")) << ini;
    EXPECT_TRUE(Tem(chaves, "vTesteProprio=2,5")) << ini;
    {
        TNFe lido;
        std::vector<std::string> alertas;
        LerArqIni(lido, ini, TConfIniNFe{}, alertas);
        EXPECT_EQ(lido.Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
        EXPECT_EQ(lido.Total.ICMSTot.vICMSUFRemet, Currency::fromText("2.50"));
        TNFe antigo;
        LerArqIni(antigo, "[Total]\nValorTeste=7,25\nvTesteTot=1\n", TConfIniNFe{}, alertas);
        EXPECT_EQ(antigo.Total.ICMSTot.vTotTrib, Currency::fromText("7.25"));
    }
}

TEST(CamposNFe, TheBuiltInRowsComeBackAfterATest)
{
    {
        const ComLinhaDeTeste linha;
        ASSERT_NE(ValoresICMSTot().data(), ValoresICMSTotPadrao().data());
    }
    TNFe nfe = Documento();
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<vTotTrib>31.45</vTotTrib></ICMSTot>"), std::string::npos);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("vTesteTot"), std::string::npos);
    EXPECT_EQ(w.Gerador.ArquivoFormatoTXT.find("W04z"), std::string::npos);
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(w.Gerador.ArquivoFormatoTXT));
    EXPECT_EQ(leitor.NFes[0].Total.ICMSTot.vTotTrib, Currency::fromText("31.45"));
}
