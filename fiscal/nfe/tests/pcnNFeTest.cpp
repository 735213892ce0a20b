// Tests of the NF-e object model: defaults, version text, deep copies and owned lists.
#include <gtest/gtest.h>

#include <memory>

#include "fiscal/nfe/pcnNFe.h"

// A fresh document reports layout 2.00 although nobody set a version, and a new issuer or
// recipient address starts in Brazil (1058), while the pick-up and delivery places start with
// country 0 and an empty name.
TEST(TNFe, NewDocumentDefaults)
{
    TNFe n;
    EXPECT_EQ(n.infNFe.GetVersao(), 2.00);
    EXPECT_EQ(n.infNFe.VersaoStr(), "versao=\"2.00\"");
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(n.Retirada.cPais, 0);
    EXPECT_EQ(n.Entrega.xPais, "");
    EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(n.Det.Count(), 0u);
    EXPECT_EQ(n.pag.vTroco, Currency(0));
    EXPECT_EQ(n.Det.New().Prod.indEscala, ieNenhum);
    EXPECT_EQ(n.pag.New().indPag, ipNenhum);
}

TEST(TNFe, VersionText)
{
    // Zero and a negative version both fall back to 2.00, and the text has two decimals, so 3.1
    // becomes "3.10".
    const std::pair<double, const char *> casos[] = {
        {4, "versao=\"4.00\""}, {3.1, "versao=\"3.10\""}, {-1, "versao=\"2.00\""}, {0, "versao=\"2.00\""}};
    for (const auto &[v, texto] : casos)
    {
        TInfNFe i;
        i.Versao = v;
        EXPECT_EQ(i.VersaoStr(), texto);
    }
}

TEST(TNFe, AssignMakesAnIndependentDeepCopy)
{
    // The source lives on the heap so that it can be destroyed before the checks; a list or group
    // still shared with it would then be read after its release.
    auto origem = std::make_unique<TNFe>();
    for (int i = 0; i < 3; ++i)
        origem->Det.New().Prod.cProd = "P" + std::to_string(i);
    origem->pag.New().vPag = 10;
    origem->pag.New().vPag = 20;
    origem->pag.vTroco = 5;
    origem->Ide.NFref.New().refNFe = "A";
    origem->Ide.NFref.New().refNFe = "B";
    origem->Det[0].Prod.comb.pGLP = 60;
    origem->Det[0].Prod.comb.vPart = Currency::fromText("1.5");
    origem->procNFe.nProt = "123";
    origem->signature.DigestValue = "dv";
    TNFe destino;
    destino.Assign(*origem);
    origem.reset();
    ASSERT_EQ(destino.Det.Count(), 3u);
    EXPECT_EQ(destino.Det[2].Prod.cProd, "P2");
    EXPECT_EQ(destino.pag.Count(), 2u);
    EXPECT_EQ(destino.pag[1].vPag, Currency(20));
    EXPECT_EQ(destino.pag.vTroco, Currency(5));
    EXPECT_EQ(destino.Ide.NFref[1].refNFe, "B");
    EXPECT_EQ(destino.Det[0].Prod.comb.pGLP, Currency(60));
    EXPECT_EQ(destino.Det[0].Prod.comb.vPart, Currency::fromText("1.5"));
    EXPECT_EQ(destino.procNFe.nProt, "123");
    EXPECT_EQ(destino.signature.DigestValue, "dv");
    EXPECT_EQ(destino.infNFe.Versao, 2.00); // an unset version arrives as 2.00
}

TEST(TNFe, FuelDescription)
{
    // A code without a description comes back unchanged, as "19" and "X" do, and an empty code
    // stays empty.
    const std::pair<const char *, const char *> casos[] = {{"08", "08 - GASOL/GAS NATURAL COMBUSTIVEL"},
                                                           {"18", "18 - GASOLINA/ELETRICO"},
                                                           {"19", "19"},
                                                           {"X", "X"},
                                                           {"", ""}};
    for (const auto &[codigo, texto] : casos)
    {
        TveicProd v;
        v.tpComb = codigo;
        EXPECT_EQ(v.CombDescricao(), texto);
    }
}

TEST(TNFe, SetItemReplacesTheItem)
{
    TNFe n;
    n.Det.New().Prod.cProd = "velho";
    // The list takes ownership through the move, so novo is null after setItems and must not be
    // used again.
    auto novo = std::make_unique<TDetCollectionItem>();
    novo->Prod.cProd = "novo";
    n.Det.setItems(0, std::move(novo));
    EXPECT_EQ(n.Det.Count(), 1u);
    EXPECT_EQ(n.Det[0].Prod.cProd, "novo");
    // With one item the valid index is 0, so 1 is the first position past the end and the access
    // throws.
    EXPECT_THROW(n.Det.Items(1), std::out_of_range);
}
