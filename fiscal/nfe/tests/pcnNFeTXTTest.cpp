// pcnNFeTXTTest.cpp - the TXT layouts of layouts 4.00, 3.10, 2.00 and 1.10, and the TXT the writer makes with them.
// The expected field lists below are the record layouts written out by hand, independent of the layout tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NFeTesteSupport.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnNFeTXT.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
const std::string kMarcador = "\xC2\xA8";

std::vector<std::string> Linhas(const std::string &texto)
{
    TStringList l;
    l.setText(texto);
    return std::vector<std::string>(l.begin(), l.end());
}

// The layout line of the record: key between angle brackets, the record name, a marker after each field name.
std::string LinhaLayout(const std::string &chave, const std::string &registro, const std::string &campos)
{
    std::string l = "<" + chave + "> " + registro;
    for (const std::string &c : Split(campos, ','))
        l += "|" + c + kMarcador;
    return UpperCase(l);
}

size_t Posicao(const std::vector<std::string> &linhas, const std::string &linha)
{
    return static_cast<size_t>(std::find(linhas.begin(), linhas.end(), linha) - linhas.begin());
}

bool Tem(const std::vector<std::string> &linhas, const std::string &linha)
{
    return Posicao(linhas, linha) < linhas.size();
}

bool ComecaAlguma(const std::vector<std::string> &linhas, const std::string &inicio)
{
    return std::any_of(linhas.begin(), linhas.end(), [&](const std::string &x) { return x.rfind(inicio, 0) == 0; });
}

// The complete NF-e of the fixtures written in the version, with the TXT switched on.
std::string TXT(double versao, std::string *id = nullptr)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    nfe.infNFe.Versao = versao;
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    if (id)
        *id = nfe.infNFe.ID;
    return w.Gerador.ArquivoFormatoTXT;
}

// The value of a field of the n-th record of the name in the TXT, located by the record layout's field list; the
// record must have exactly as many values as the layout has fields.
std::string Valor(const std::string &txt, const std::string &registro, const std::string &campos,
                  const std::string &campo, int n = 0)
{
    const std::vector<std::string> nomes = Split(campos, ',');
    for (const std::string &l : Linhas(txt))
    {
        if (l.rfind(registro + "|", 0) != 0 || n-- > 0)
            continue;
        const std::vector<std::string> valores = Split(l.substr(registro.size() + 1), '|');
        EXPECT_EQ(valores.size(), nomes.size()) << l;
        const auto it = std::find(nomes.begin(), nomes.end(), campo);
        if (it == nomes.end() || valores.size() != nomes.size())
            return "<campo " + campo + " fora do registro>";
        return valores[static_cast<size_t>(it - nomes.begin())];
    }
    return "<registro " + registro + " ausente>";
}
} // namespace

TEST(LayoutTXT, EachVersionHasItsRecordsAndOnlyTheFourVersionsHaveOne)
{
    struct Caso
    {
        const char *versao;
        size_t linhas;
    };
    for (const Caso &c : {Caso{"4.00", 134}, Caso{"3.10", 118}, Caso{"2.00", 105}, Caso{"1.10", 87}})
    {
        SCOPED_TRACE(c.versao);
        const std::string layout = CarregarLayoutTXT(c.versao);
        const std::vector<std::string> linhas = Linhas(layout);
        EXPECT_EQ(linhas.size(), c.linhas);
        EXPECT_EQ(layout.size() >= 2 ? layout.substr(layout.size() - 2) : "", "\r\n");
        for (const std::string &l : linhas)
        {
            EXPECT_EQ(l, UpperCase(l));
            EXPECT_EQ(l[0], '<') << l;
        }
        // Each record once: key and name never repeat.
        std::vector<std::string> cabecas;
        for (const std::string &l : linhas)
            cabecas.push_back(l.substr(0, l.find('|')));
        std::sort(cabecas.begin(), cabecas.end());
        EXPECT_EQ(std::adjacent_find(cabecas.begin(), cabecas.end()), cabecas.end());
        EXPECT_EQ(linhas[1], std::string("<B01> A|") + c.versao + "|^ID^");
    }
    for (const char *outra : {"4.01", "3.1", "", "2.0", "1.00"})
        EXPECT_EQ(CarregarLayoutTXT(outra), "") << outra;
}

TEST(LayoutTXT, Layout310IsLayout400WithItsOwnRecords)
{
    const std::vector<std::string> l = Linhas(CarregarLayoutTXT("3.10"));
    const std::vector<std::string> l400 = Linhas(CarregarLayoutTXT("4.00"));
    EXPECT_EQ(l[0], "<B> NOTA FISCAL|1");
    EXPECT_TRUE(Tem(l, "<N01> N"));
    EXPECT_TRUE(Tem(l400, "<N01> N|"));
    EXPECT_TRUE(Tem(l, LinhaLayout("B01", "B",
                                   "cUF,cNF,NatOp,indPag,mod,serie,nNF,dhEmi,dhSaiEnt,tpNF,idDest,cMunFG,tpImp,tpEmis,"
                                   "CDV,tpAmb,finNFe,indFinal,indPres,procEmi,verProc,dhCont,xJust")));
    EXPECT_TRUE(Tem(l, LinhaLayout("N09", "N09",
                                   "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,"
                                   "VICMSST,VICMSDeson,MotDesICMS")));
    EXPECT_TRUE(Tem(l, LinhaLayout("N10h", "N10h",
                                   "Orig,CSOSN,modBC,vBC,pRedBC,pICMS,vICMS,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,"
                                   "vICMSST,pCredSN,vCredICMSSN")));
    EXPECT_TRUE(Tem(l, LinhaLayout("NA01", "NA",
                                   "vBCUFDest,pFCPUFDest,pICMSUFDest,pICMSInter,pICMSInterPart,vFCPUFDest,"
                                   "vICMSUFDest,vICMSUFRemet")));
    EXPECT_TRUE(Tem(l, LinhaLayout("I01", "I",
                                   "CProd,CEAN,XProd,NCM,EXTIPI,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,"
                                   "VUnTrib,VFrete,VSeg,VDesc,VOutro,indTot,xPed,nItemPed,nFCI")));
    // The returned-tax and payment records sit where 4.00 has its own.
    const size_t u = Posicao(l, LinhaLayout("U01", "U",
                                            "VBC,VAliq,VISSQN,CMunFG,CListServ,VDeducao,VOutro,VDescIncond,VDescCond,"
                                            "VISSRet,IndISS,CServico,CMun,CPais,NProcesso,IndIncentivo"));
    ASSERT_LT(u + 1, l.size());
    EXPECT_EQ(l[u + 1], LinhaLayout("UA", "UA", "ImpostoDevol,PDevol,IPI,VIPIDevol"));
    const size_t y07 = Posicao(l, LinhaLayout("Y07", "Y07", "NDup,DVenc,VDup"));
    ASSERT_LT(y07 + 1, l.size());
    EXPECT_EQ(l[y07 + 1], LinhaLayout("YA", "YA", "TPag,VPag,Card,CNPJ,TBand,CAut"));
    EXPECT_EQ(l[y07 + 2], LinhaLayout("Z01", "Z", "InfAdFisco,InfCpl"));
    for (const char *ausente : {"<F01> F02B|", "<I80> ", "<LA11> ", "<U50> ", "<U60> ", "<X25A> ", "<YA01", "<YA04> ",
                                "<YA09> ", "<#081> ZD01|", "<#081> ZD07|"})
        EXPECT_FALSE(ComecaAlguma(l, ausente)) << ausente;
    // What 3.10 keeps of 4.00 unchanged stays in the same order.
    std::vector<std::string> comuns;
    for (const std::string &x : l400)
        if (std::find(l.begin(), l.end(), x) != l.end())
            comuns.push_back(x);
    std::vector<std::string> em310;
    for (const std::string &x : l)
        if (std::find(comuns.begin(), comuns.end(), x) != comuns.end())
            em310.push_back(x);
    EXPECT_EQ(em310, comuns);
    // 118 lines less the 29 that differ: 20 with other fields or text (A, B, F, G, K, LA, N, N02, N03, N04, N05, N07,
    // N08, N10b, N10g, O, R02, R04, W02, X22), 7 with fields left out (I, N09, N10, N10e, N10f, N10h, NA), UA and YA.
    EXPECT_EQ(comuns.size(), 89u);
}

TEST(LayoutTXT, Layouts200And110)
{
    const std::vector<std::string> l200 = Linhas(CarregarLayoutTXT("2.00"));
    const std::vector<std::string> l110 = Linhas(CarregarLayoutTXT("1.10"));
    for (const auto *l : {&l200, &l110})
    {
        EXPECT_EQ((*l)[0], "<B01> NOTA FISCAL|1");
        EXPECT_EQ(l->back(), LinhaLayout("ZB01", "ZB", "XNEmp,XPed,XCont"));
        EXPECT_TRUE(Tem(*l, LinhaLayout("L00", "L", "TpArma,NSerie,NCano,Descr")));
        EXPECT_TRUE(Tem(*l, "<N01> N"));
    }
    EXPECT_TRUE(Tem(l200, LinhaLayout("B01", "B",
                                      "cUF,cNF,NatOp,indPag,mod,serie,nNF,dEmi,dSaiEnt,hSaiEnt,tpNF,cMunFG,TpImp,"
                                      "TpEmis,CDV,TpAmb,FinNFe,ProcEmi,VerProc,dhCont,xJust")));
    EXPECT_TRUE(Tem(l200, LinhaLayout("N10g", "N10g", "Orig,CSOSN,modBCST,vBCSTRet,vICMSSTRet")));
    EXPECT_TRUE(Tem(l110, LinhaLayout("N08", "N08", "Orig,CST,VBCST,VICMSST")));
    EXPECT_TRUE(Tem(l110, LinhaLayout("U01", "U", "VBC,VAliq,VISSQN,CMunFG,CListServ")));
    EXPECT_TRUE(Tem(l110, LinhaLayout("F01", "F", "CNPJ,XLgr,Nro,XCpl,XBairro,CMun,XMun,UF")));
    EXPECT_TRUE(Tem(l110, LinhaLayout("J01", "J",
                                      "TpOp,Chassi,CCor,XCor,Pot,CM3,PesoL,PesoB,NSerie,TpComb,NMotor,CMKG,Dist,"
                                      "RENAVAM,AnoMod,AnoFab,TpPint,TpVeic,EspVeic,VIN,CondVeic,CMod")));
    for (const char *ausente : {"<B20A> ", "<B20J> ", "<F01> F02", "<G01> G02", "<N10A> ", "<N10H> ", "<Z07> "})
        EXPECT_FALSE(ComecaAlguma(l110, ausente)) << ausente;
    EXPECT_TRUE(Tem(l200, LinhaLayout("Z07", "Z07", "XCampo,XTexto")));
}

// The TXT written for the fixture document: every record as long as its layout, values where the layout puts them.
TEST(TXTEscrito, Layout310)
{
    std::string id;
    const std::string txt = TXT(3.10, &id);
    const std::vector<std::string> l = Linhas(txt);
    ASSERT_GT(l.size(), 20u) << txt;
    EXPECT_EQ(l[0], "A|3.10|" + id);
    EXPECT_EQ(txt.find(kMarcador), std::string::npos);
    const std::string b = "cUF,cNF,NatOp,indPag,mod,serie,nNF,dhEmi,dhSaiEnt,tpNF,idDest,cMunFG,tpImp,tpEmis,CDV,tpAmb,"
                          "finNFe,indFinal,indPres,procEmi,verProc,dhCont,xJust";
    EXPECT_EQ(Valor(txt, "B", b, "indPag"), "0");
    EXPECT_EQ(Valor(txt, "B", b, "nNF"), "1234");
    EXPECT_EQ(Valor(txt, "B", b, "dhEmi"), "2024-03-15T10:30:00+00:00");
    EXPECT_EQ(Valor(txt, "B", b, "idDest"), "2");
    EXPECT_EQ(Valor(txt, "B", b, "verProc"), "Kivo 1.0");
    const std::string e = "XNome,indIEDest,IE,ISUF,IM,EMAIL";
    EXPECT_EQ(Valor(txt, "E", e, "indIEDest"), "9");
    EXPECT_EQ(Valor(txt, "E", e, "EMAIL"), "cliente@exemplo.test");
    const std::string n02 = "Orig,CST,ModBC,VBC,PICMS,VICMS";
    EXPECT_EQ(Valor(txt, "N02", n02, "PICMS"), "12.0000");
    EXPECT_EQ(Valor(txt, "N02", n02, "VICMS"), "12.00");
    EXPECT_EQ(Valor(txt, "N08", "Orig,CST,VBCSTRet,VICMSSTRet", "VICMSSTRet"), "12.60");
    const std::string w02 = "vBC,vICMS,vICMSDeson,vBCST,vST,vProd,vFrete,vSeg,vDesc,vII,vIPI,vPIS,vCOFINS,vOutro,vNF,"
                            "vTotTrib";
    EXPECT_EQ(Valor(txt, "W02", w02, "vProd"), "300.00");
    EXPECT_EQ(Valor(txt, "W02", w02, "vNF"), "305.00");
    EXPECT_EQ(Valor(txt, "W02", w02, "vTotTrib"), "31.45");
    const std::string i = "CProd,CEAN,XProd,NCM,EXTIPI,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,VUnTrib,VFrete,"
                          "VSeg,VDesc,VOutro,indTot,xPed,nItemPed,nFCI";
    EXPECT_EQ(Valor(txt, "I", i, "XProd", 1), "BERMUDA JEANS");
    EXPECT_EQ(Valor(txt, "I", i, "indTot", 1), "1");
    EXPECT_EQ(Valor(txt, "O", "ClEnq,CNPJProd,CSelo,QSelo,CEnq", "CEnq"), "999");
    EXPECT_EQ(Valor(txt, "X03", "XNome,IE,XEnder,XMun,UF", "XMun"), "CAMPINAS");
}

TEST(TXTEscrito, SeparatorOrLineBreakInsideAValueCannotShiftTheRecord)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    nfe.Det[0].Prod.xProd = "CABO 2|5MM\r\nPRETO";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string i = "CProd,CEAN,XProd,NCM,EXTIPI,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,VUnTrib,VFrete,"
                          "VSeg,VDesc,VOutro,indTot,xPed,nItemPed,nFCI,indEscala,CNPJFab,cBenef";
    const std::string txt = w.Gerador.ArquivoFormatoTXT;
    EXPECT_EQ(Valor(txt, "I", i, "XProd"), "CABO 2 5MM  PRETO");
    EXPECT_EQ(Valor(txt, "I", i, "NCM"), nfe.Det[0].Prod.NCM);
    EXPECT_FALSE(ComecaAlguma(Linhas(txt), "PRETO"));
}

// The layout's field mark is a character a text may hold too: an item written later must not empty it.
TEST(TXTEscrito, ValueHoldingTheMarkCharacterIsKept)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    ASSERT_GE(nfe.Det.Count(), 2u);
    nfe.Det[0].Prod.xProd = "TINTA " + kMarcador + "A";
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string i = "CProd,CEAN,XProd,NCM,EXTIPI,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,VUnTrib,VFrete,"
                          "VSeg,VDesc,VOutro,indTot,xPed,nItemPed,nFCI,indEscala,CNPJFab,cBenef";
    EXPECT_EQ(Valor(w.Gerador.ArquivoFormatoTXT, "I", i, "XProd"), "TINTA " + kMarcador + "A");
}

TEST(TXTEscrito, Layout200)
{
    std::string id;
    const std::string txt = TXT(2.00, &id);
    const std::vector<std::string> l = Linhas(txt);
    ASSERT_GT(l.size(), 20u) << txt;
    EXPECT_EQ(l[0], "NOTA FISCAL|1");
    EXPECT_EQ(l[1], "A|2.00|" + id);
    EXPECT_EQ(txt.find(kMarcador), std::string::npos);
    const std::string b = "cUF,cNF,NatOp,indPag,mod,serie,nNF,dEmi,dSaiEnt,hSaiEnt,tpNF,cMunFG,TpImp,TpEmis,CDV,TpAmb,"
                          "FinNFe,ProcEmi,VerProc,dhCont,xJust";
    EXPECT_EQ(Valor(txt, "B", b, "dEmi"), "2024-03-15");
    EXPECT_EQ(Valor(txt, "B", b, "tpNF"), "1");
    EXPECT_EQ(Valor(txt, "B", b, "VerProc"), "Kivo 1.0");
    EXPECT_EQ(Valor(txt, "B13", "refNFe", "refNFe"), "35240311222333000181550010000011231123456782");
    EXPECT_EQ(Valor(txt, "E", "XNome,IE,ISUF,EMAIL", "EMAIL"), "cliente@exemplo.test");
    EXPECT_EQ(Valor(txt, "N02", "Orig,CST,ModBC,VBC,PICMS,VICMS", "PICMS"), "12.00");
    EXPECT_EQ(Valor(txt, "L01", "CProdANP,CODIF,QTemp,UFCons", "UFCons"), "SP");
    // 2.00 orders the carrier's state before its town.
    const std::string x03 = "XNome,IE,XEnder,UF,XMun";
    EXPECT_EQ(Valor(txt, "X03", x03, "UF"), "SP");
    EXPECT_EQ(Valor(txt, "X03", x03, "XMun"), "CAMPINAS");
    EXPECT_EQ(Valor(txt, "X33", "NLacre", "NLacre"), "LAC-1");
    EXPECT_EQ(Valor(txt, "W02", "VBC,VICMS,VBCST,VST,VProd,VFrete,VSeg,VDesc,VII,VIPI,VPIS,VCOFINS,VOutro,VNF,VTotTrib",
                    "VNF"),
              "305.00");
}

TEST(TXTEscrito, Layout110)
{
    std::string id;
    const std::string txt = TXT(1.10, &id);
    const std::vector<std::string> l = Linhas(txt);
    ASSERT_GT(l.size(), 20u) << txt;
    EXPECT_EQ(l[1], "A|1.10|" + id);
    const std::string b = "cUF,cNF,NatOp,indPag,mod,serie,nNF,dEmi,dSaiEnt,tpNF,cMunFG,TpImp,TpEmis,CDV,TpAmb,FinNFe,"
                          "ProcEmi,VerProc";
    EXPECT_EQ(Valor(txt, "B", b, "dSaiEnt"), "2024-03-15");
    EXPECT_EQ(Valor(txt, "B", b, "VerProc"), "Kivo 1.0");
    EXPECT_EQ(Valor(txt, "C", "XNome,XFant,IE,IEST,IM,CNAE", "XFant"), "LOJA TESTE");
    EXPECT_EQ(Valor(txt, "E", "XNome,IE,ISUF", "XNome"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    const std::string i = "CProd,CEAN,XProd,NCM,EXTIPI,Genero,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,VUnTrib,"
                          "VFrete,VSeg,VDesc";
    EXPECT_EQ(Valor(txt, "I", i, "CFOP"), "5102");
    EXPECT_EQ(Valor(txt, "I", i, "VProd", 2), "120.00");
    EXPECT_EQ(Valor(txt, "N08", "Orig,CST,VBCST,VICMSST", "CST"), "60");
    EXPECT_EQ(Valor(txt, "N08", "Orig,CST,VBCST,VICMSST", "VBCST"), "0.00"); // 1.10 writes the ST base as vBCST
    EXPECT_EQ(Valor(txt, "L01", "CProdANP,CODIF,QTemp", "CProdANP"), "210203001");
}
