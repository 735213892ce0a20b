// ZOVaDFeDANFeReportTest.cpp - the DANFE text rules, the A4 and receipt settings and the engine link.
#include "printing/ZOVaDFeDANFeReport.h"

#include <gtest/gtest.h>

namespace
{

// Keys laid out as the NF-e manual's access-key table: cUF, AAMM, CNPJ, model (positions 21-22), series,
// number, emission type, code, check digit.
constexpr const char *kNFe1 = "35240512345678000195550010000000011000000010";
// The keys differ in document number, and the next two also in model: 65 for kNFCe and 57 for
// kCTe. The model digits matter because an NF-e and an NFC-e are both referenced through refNFe.
constexpr const char *kNFe2 = "35240512345678000195550010000000021000000025";
constexpr const char *kNFCe = "35240512345678000195650010000000031000000030";
constexpr const char *kCTe = "35240512345678000195570010000000041000000040";

// Builds the expected text for a printed key: groups of four with a blank between them and none at
// the ends. A 44-digit key gives 11 groups.
std::string Grupos(const std::string &chave)
{
    std::string r;
    for (size_t i = 0; i < chave.size(); i += 4)
        r += (i ? " " : "") + chave.substr(i, 4);
    return r;
}

// The smallest document the item rules need. Version 4.00 selects the medicine layout that
// ItemDetailsFollowTheSelectedMembers checks first, and tests that need other values overwrite
// them on the returned copy.
TNFe NotaComItem()
{
    TNFe nfe;
    nfe.infNFe.Versao = 4.00;
    TDetCollectionItem &det = nfe.Det.New();
    det.Prod.cProd = "  P01 ";
    det.Prod.xProd = "PARAFUSO";
    det.Prod.vProd = Currency(100);
    return nfe;
}

// The EAN replaces the product code when the option is on and the item really has one; an empty
// EAN or the literal "SEM GTIN" falls back to the code. Whichever is printed comes out without its
// outer blanks.
TEST(TZOVaDFeDANFeRegras, ManterCodigo)
{
    struct Caso
    {
        const char *nome;
        bool ean;
        const char *cEAN, *esperado;
    } casos[] = {
        {"EAN off prints the code", false, "7891234567895", "P01"},
        {"EAN on prints the EAN", true, " 7891234567895 ", "7891234567895"},
        {"SEM GTIN prints the code", true, "SEM GTIN", "P01"},
        {"empty EAN prints the code", true, "", "P01"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaNFeDANFEClass d;
        d.ImprimeCodigoEan = c.ean;
        EXPECT_EQ(d.ManterCodigo(c.cEAN, " P01 "), c.esperado);
    }
}

// The commercial value comes first and the taxable one goes on a second line, which is dropped
// when it is blank or zero: 1234.5 and 2 give two lines, 3 and 0 give one.
TEST(TZOVaDFeDANFeRegras, UnitsQuantitiesAndValuesStackTheTaxableLine)
{
    TZOVaNFeDANFEClass d;
    EXPECT_EQ(d.ManterUnidades(" UN ", " CX "), "UN\r\nCX");
    EXPECT_EQ(d.ManterUnidades("UN", " "), "UN");
    EXPECT_EQ(d.ManterQuantidades(3, 0), "3,00");
    EXPECT_EQ(d.ManterQuantidades(1234.5, 2), "1.234,50\r\n2,00");
    EXPECT_EQ(d.ManterValoresUnitarios(2.5, 0), "2,50");
    EXPECT_EQ(d.ManterValoresUnitarios(2.5, 10), "2,50\r\n10,00");
    d.ImprimeNomeFantasia = true;
    EXPECT_EQ(d.ManterNomeImpresso("LOJA LTDA", "LOJA"), "LOJA");
    // An empty trade name falls back to the registered name even with the option on, so the
    // issuer's name is not left blank.
    EXPECT_EQ(d.ManterNomeImpresso("LOJA LTDA", ""), "LOJA LTDA");
}

// The separator stands between the tax authority's text and the complement that follows it, so it
// is added when both exist and the first does not already end in a semicolon.
TEST(TZOVaDFeDANFeRegras, ManterInfAdFisco)
{
    struct Caso
    {
        const char *nome, *fisco, *cpl, *esperado;
    } casos[] = {
        {"ending in ; stays", "ICMS DIFERIDO;", "OBS", "ICMS DIFERIDO;"},
        {"separator added", "ICMS DIFERIDO", "OBS", "ICMS DIFERIDO; "},
        {"no complement, no separator", "ICMS DIFERIDO", "", "ICMS DIFERIDO"},
        {"empty stays empty", "", "OBS", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        nfe.InfAdic.infAdFisco = c.fisco;
        nfe.InfAdic.infCpl = c.cpl;
        EXPECT_EQ(TZOVaNFeDANFEClass().ManterInfAdFisco(nfe), c.esperado);
    }
}

TEST(TZOVaDFeDANFeRegras, ObservationsAndProcessesAreListedAndClosed)
{
    TNFe nfe;
    // The first element spells out std::pair so that the element type can be deduced; the plain
    // braces after it then convert to that type.
    for (const auto &[campo, texto] : {std::pair{"PEDIDO", "123"}, {"VENDEDOR", "ANA"}})
    {
        auto &o = nfe.InfAdic.obsCont.New();
        o.xCampo = campo;
        o.xTexto = texto;
    }
    auto &f = nfe.InfAdic.obsFisco.New();
    f.xCampo = "REGIME";
    f.xTexto = "ESPECIAL";
    for (const char *n : {"1", "2", "3"})
        nfe.InfAdic.procRef.New().nProc = n;
    // Items counts from zero, so this changes the third process. The other two keep the default
    // origin, which prints as SEFAZ.
    nfe.InfAdic.procRef.Items(2).indProc = ipJusticaFederal;

    TZOVaNFeDANFEClass d;
    // Entries are separated by a bare semicolon, while the last one is closed by a semicolon and a
    // blank, ready for the text that follows.
    EXPECT_EQ(d.ManterInfContr(nfe), "PEDIDO: 123;VENDEDOR: ANA; ");
    EXPECT_EQ(d.ManterObsFisco(nfe), "REGIME: ESPECIAL; ");
    EXPECT_EQ(d.ManterProcreferenciado(nfe), "PROCESSO OU ATO CONCESSÓRIO Nº: 1 - ORIGEM: SEFAZ;"
                                             "PROCESSO OU ATO CONCESSÓRIO Nº: 2 - ORIGEM: SEFAZ;"
                                             "PROCESSO OU ATO CONCESSÓRIO Nº: 3 - ORIGEM: JUSTIÇA FEDERAL; ");
    d.ImprimeInfContr = false;
    EXPECT_EQ(d.ManterInfContr(nfe), "");
    EXPECT_EQ(d.ManterObsFisco(TNFe()), "");
}

// The first check of each option relies on its default: the item value is net of discount (100 -
// 10 = 90) and the item's tax burden is hidden, which prints as 0,00 rather than as an empty text.
TEST(TZOVaDFeDANFeRegras, ItemValueCstAndTaxBurden)
{
    TZOVaNFeDANFEClass d;
    EXPECT_EQ(d.ManterVprod(100, 10), "90,00");
    d.ImprimeTotalLiquido = false;
    EXPECT_EQ(d.ManterVprod(100, 10), "100,00");
    // Both codes are passed each time and the tax regime picks one: the CSOSN for Simples
    // Nacional, the CST for the normal regime.
    EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn102, cst00), "102");
    EXPECT_EQ(d.ManterCst(crtRegimeNormal, csosn102, cst60), "60");
    EXPECT_EQ(d.ManterdvTotTrib(12.5), "0,00");
    d.ExibeTotalTributosItem = true;
    EXPECT_EQ(d.ManterdvTotTrib(12.5), "12,50");
}

// Semicolons in the additional information become the detail separator, which also stands between
// the description and that information: a line break by default, " - " once line breaks are off.
TEST(TZOVaDFeDANFeRegras, AdditionalProductInformationUsesTheSeparator)
{
    TNFe nfe = NotaComItem();
    nfe.Det.Items(0).infAdProd = " LOTE 5;VAL 2025 ";
    TZOVaNFeDANFCEClass c;
    EXPECT_EQ(c.ManterXProd(nfe, 0), "PARAFUSO\r\nLOTE 5\r\nVAL 2025");
    c.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(c.ManterXProd(nfe, 0), "PARAFUSO - LOTE 5 - VAL 2025");
    // Printed separately, the additional information leaves the description, so it does not appear
    // twice.
    c.ExibeInforAdicProduto = infSeparadamente;
    EXPECT_EQ(c.ManterXProd(nfe, 0), "PARAFUSO");
    // The document has one item, so index 1 is just past the end. An index out of range gives an
    // empty text instead of an exception.
    EXPECT_EQ(c.ManterXProd(nfe, 1), "") << "an index outside the items";
    EXPECT_EQ(c.ManterinfAdProd(nfe, -1), "");
}

// The percentage depends on the chosen base. With a burden of 12, product 100 and freight 25, the
// product base gives 12 / 100 = 12,00% and the document base 12 / 125 = 9,60%. A base of zero
// keeps the amount and leaves out the percentage, which avoids a division by zero.
TEST(TZOVaNFeDANFEClass, ManterValAprox)
{
    struct Caso
    {
        const char *nome;
        TpcnPercentualTributos base;
        int vProd, vFrete, vTotTrib;
        const char *esperado;
    } casos[] = {
        {"on the product value", ptValorProdutos, 100, 25, 12, "\r\nVal Aprox Tributos: 12,00 (12,00%)"},
        {"on the document's share", ptValorNF, 100, 25, 12, "\r\nVal Aprox Tributos: 12,00 (9,60%)"},
        {"base zero drops the percentage", ptValorProdutos, 0, 25, 12, "\r\nVal Aprox Tributos: 12,00"},
        {"no burden, no text", ptValorProdutos, 100, 0, 0, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe = NotaComItem();
        auto &det = nfe.Det.Items(0);
        det.Prod.vProd = Currency(c.vProd);
        det.Prod.vFrete = Currency(c.vFrete);
        det.Imposto.vTotTrib = Currency(c.vTotTrib);
        TZOVaNFeDANFEClass d;
        d.ExibeTotalTributosItem = true;
        d.setTributosPercentual(c.base);
        EXPECT_EQ(d.ManterValAprox(nfe, 0), c.esperado);
        // With the option off the text is empty whatever the amounts are.
        d.ExibeTotalTributosItem = false;
        EXPECT_EQ(d.ManterValAprox(nfe, 0), "");
    }
}

TEST(TZOVaNFeDANFEClass, DiscountAndTaxPercentages)
{
    TZOVaNFeDANFEClass d;
    EXPECT_DOUBLE_EQ(d.ManterVDesc(5, 25, 2), 5);
    d.ImprimeDescPorPercentual = true;
    // As a percentage the discount is taken over price times quantity: 5 / (25 x 2) = 10%. A price
    // of zero gives 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(d.ManterVDesc(5, 25, 2), 10);
    EXPECT_DOUBLE_EQ(d.ManterVDesc(5, 0, 2), 0);

    // The arguments are the burden, the product value and the document value. The default base
    // gives 15 / 60 = 25%, ptValorNF gives 15 / 100 = 15%.
    EXPECT_DOUBLE_EQ(d.ManterVTribPerc(15, 60, 100), 25);
    d.setTributosPercentual(ptValorNF);
    d.setTributosPercentualPersonalizado(12);
    EXPECT_DOUBLE_EQ(d.TributosPercentualPersonalizado(), 0) << "kept only with ptPersonalizado";
    EXPECT_DOUBLE_EQ(d.ManterVTribPerc(15, 60, 100), 15);
    EXPECT_DOUBLE_EQ(d.ManterVTribPerc(15, 60, 0), 0);
    // The base has to be selected before the custom percentage, because the setter stores 0 under
    // any other base. Going back to another base clears the stored value as well.
    d.setTributosPercentual(ptPersonalizado);
    d.setTributosPercentualPersonalizado(12);
    EXPECT_DOUBLE_EQ(d.ManterVTribPerc(15, 60, 100), 12);
    d.setTributosPercentual(ptValorProdutos);
    EXPECT_DOUBLE_EQ(d.TributosPercentualPersonalizado(), 0);
}

// Consecutive references of one kind share a heading, and a change of kind closes the group and
// opens a new one. That is why the two NF-e keys stand under one "NFe Ref." and the CT-e gets its
// own.
TEST(TZOVaNFeDANFEClass, ManterDocreferenciados)
{
    TNFe nfe;
    nfe.Ide.NFref.New().refNFe = kNFe1;
    nfe.Ide.NFref.New().refNFe = kNFe2;
    nfe.Ide.NFref.New().refCTe = kCTe;
    TZOVaNFeDANFEClass d;
    EXPECT_EQ(d.ManterDocreferenciados(nfe),
              "NFe Ref.:(" + Grupos(kNFe1) + "), (" + Grupos(kNFe2) + "), CTe Ref.:(" + Grupos(kCTe) + ")\r\n");

    TNFe outros;
    // Filled through refNFe like an NF-e; the model 65 inside the key is what makes the heading
    // "NFCe Ref.".
    outros.Ide.NFref.New().refNFe = kNFCe;
    auto &ecf = outros.Ide.NFref.New().RefECF;
    ecf.modelo = ECFModRef2D;
    ecf.nECF = "001";
    ecf.nCOO = "000123";
    auto &nfp = outros.Ide.NFref.New().RefNFP;
    nfp.nNF = 7;
    nfp.serie = 1;
    nfp.modelo = "04";
    // Eleven digits are printed with the CPF mask, and state code 35 below comes out as SP.
    nfp.CNPJCPF = "12345678909";
    nfp.IE = "ISENTO";
    nfp.cUF = 35;
    // With line breaks off the text ends in " - " instead of a line break.
    d.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(d.ManterDocreferenciados(outros),
              "NFCe Ref.:(" + Grupos(kNFCe) +
                  "), ECF Ref.:(modelo: 2D ECF: 001 COO: 000123), NFP Ref.:(série: 1 número: 7 modelo: 04 emit: "
                  "123.456.789-09 IE: ISENTO UF: SP) - ");
    d.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(d.ManterDocreferenciados(nfe), "");
}

// Every case has the same protocol number and receipt time, so the differences come from the
// emission type and the status alone. A contingency document can carry the contingency notice and
// still have no protocol text, as SVC-AN shows.
TEST(TZOVaNFeDANFEClass, ContingencyAndProtocolTexts)
{
    struct Caso
    {
        const char *nome;
        TpcnTipoEmissao tpEmis;
        int cStat;
        const char *contingencia, *protocolo;
    } casos[] = {
        {"normal", teNormal, 100, "", ""},
        {"FS-DA authorised", teFSDA, 100, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;",
         "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135240000012345 02/05/2024 10:11:12"},
        {"SVC-AN has no protocol text", teSVCAN, 100,
         "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;", ""},
        {"contingency not authorised", teContingencia, 0,
         "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;", ""},
        {"DPEC without start or reason", teDPEC, 100,
         "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
         "DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;",
         ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        nfe.Ide.tpEmis = c.tpEmis;
        nfe.procNFe.cStat = c.cStat;
        nfe.procNFe.nProt = "135240000012345";
        // The receipt time appears in the FS-DA case as 02/05/2024 10:11:12, right after the
        // protocol number.
        nfe.procNFe.dhRecbto = EncodeDateTime(2024, 5, 2, 10, 11, 12, 0);
        TZOVaNFeDANFEClass d;
        EXPECT_EQ(d.ManterContingencia(nfe), c.contingencia);
        EXPECT_EQ(d.ManterProtocolo(nfe), c.protocolo);
    }
}

TEST(TZOVaNFeDANFEClass, PaymentsSuframaAndTheJoinedText)
{
    TNFe nfe;
    auto &p1 = nfe.pag.New();
    p1.tPag = fpDinheiro;
    p1.vPag = Currency(50);
    auto &p2 = nfe.pag.New();
    p2.tPag = fpCartaoCredito;
    p2.vPag = Currency(1250);
    nfe.Dest.ISUF = "200012345";
    nfe.InfAdic.infCpl = "OBRIGADO;VOLTE SEMPRE";
    TZOVaNFeDANFEClass d;
    // By default the payments are not part of the additional data, so the text is empty although
    // two payments exist.
    EXPECT_EQ(d.ManterPagamentos(nfe), "");
    d.ExibeCampoDePagamento = eipAdicionais;
    EXPECT_EQ(d.ManterPagamentos(nfe), "Pagamento(s): (Dinheiro R$50,00, Cartão de Crédito R$1.250,00)\r\n");
    EXPECT_EQ(d.ManterSuframa(nfe), "INSCRIÇÃO SUFRAMA: 200012345");
    // Fixes the order of the parts: SUFRAMA, payments, then the complement with its semicolons
    // turned into line breaks. Nothing is put between SUFRAMA and the payments, so a separator
    // added to either part changes this text.
    EXPECT_EQ(d.ManterInformacoesDadosAdicionais(nfe), "INSCRIÇÃO SUFRAMA: 200012345Pagamento(s): (Dinheiro "
                                                       "R$50,00, Cartão de Crédito R$1.250,00)\r\nOBRIGADO\r\nVOLTE "
                                                       "SEMPRE");
}

// By default the column shows even for a zero discount. idaiComValor ties it to an amount, with
// 0.01 already enough, and idaiNunca hides it even when there is one.
TEST(TZOVaNFeDANFEClass, ManterColunaDesconto)
{
    TZOVaNFeDANFEClass d;
    EXPECT_TRUE(d.ManterColunaDesconto(0));
    d.ImprimeDescAcrescItem = idaiComValor;
    EXPECT_FALSE(d.ManterColunaDesconto(0));
    EXPECT_TRUE(d.ManterColunaDesconto(0.01));
    d.ImprimeDescAcrescItem = idaiNunca;
    EXPECT_FALSE(d.ManterColunaDesconto(5));
}

// The steps share one item and one report object, and each adds data or narrows a selection for
// the next, so their order matters. Line breaks are off throughout, which makes " - " the
// separator.
TEST(TZOVaNFeDANFEClass, ItemDetailsFollowTheSelectedMembers)
{
    TNFe nfe = NotaComItem();
    auto &prod = nfe.Det.Items(0).Prod;
    prod.comb.cProdANP = 320102001;
    prod.comb.UFcons = "SP";
    prod.comb.CIDE.vAliqProd = Currency(1);
    prod.comb.CIDE.vCIDE = Currency(2);
    TZOVaNFeDANFEClass d;
    d.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(d.ManterCombustivel(nfe, 0), " - CÓD. PRODUTO ANP: 320102001 - UF DE CONSUMO: SP - ")
        << "no CIDE lines while the CIDE quantity is 0";
    prod.comb.CIDE.qBCProd = Currency(1000);
    prod.comb.encerrante.nBico = 2;
    prod.comb.encerrante.nTanque = 1;
    prod.comb.encerrante.vEncIni = Currency(10);
    prod.comb.encerrante.vEncFin = Currency(55);
    // Replaces the default selection, so the ANP code and the state disappear from the text. The
    // pump readings are printed although the set holds dc_vCIDE alone.
    d.DetCombustiveis = {dc_vCIDE};
    EXPECT_EQ(d.ManterCombustivel(nfe, 0), " - VALOR CIDE: 2,00 - ENCERRANTE - BICO: 2 - TANQUE: 1 - NO INÍCIO: "
                                           "10,000 - NO FINAL: 55,000 - ");

    prod.veicProd.chassi = "9BWZZZ377VT004251";
    prod.veicProd.anoMod = 2024;
    d.DetVeiculos = {dv_anoMod, dv_chassi};
    EXPECT_EQ(d.ManterVeiculos(nfe, 0), " - CHASSI: 9BWZZZ377VT004251 - ANO DO MODELO: 2024 - ")
        << "enumeration order, not insertion order";

    auto &med = prod.med.New();
    med.cProdANVISA = "1234567890123";
    med.vPMC = Currency(19);
    // Under version 4.00, set by NotaComItem, a medicine prints its ANVISA code and maximum price.
    EXPECT_EQ(d.ManterMedicamentos(nfe, 0), " - C.P. ANVISA 1234567890123 - PMC: R$19,00 - ");
    // Version 3.10 switches to the batch layout. The manufacturing date is filled in below but not
    // selected, so it must not show up.
    nfe.infNFe.Versao = 3.10;
    med.nLote = "L1";
    med.qLote = Currency(2);
    med.dFab = EncodeDate(2024, 1, 5);
    med.dVal = EncodeDate(2026, 1, 5);
    d.DetMedicamentos = {dm_nLote, dm_qLote, dm_dVal};
    EXPECT_EQ(d.ManterMedicamentos(nfe, 0), " - LOTE: L1 - QTD: 2,000 - VAL: 05/01/2026 - ");

    auto &r = prod.rastro.New();
    r.nLote = "A7";
    r.qLote = Currency(3);
    r.dFab = EncodeDate(2024, 2, 1);
    r.dVal = EncodeDate(2025, 2, 1);
    // The default selection prints all four batch fields. The quantity has two decimals here,
    // against three in the medicine text above.
    EXPECT_EQ(d.ManterRastro(nfe, 0), " - LOTE: A7 - QTD: 3,00 - FAB: 01/02/2024 - VAL: 01/02/2025 - ");
    // An empty selection gives an empty text, without stray separators.
    d.DetRastros.clear();
    EXPECT_EQ(d.ManterRastro(nfe, 0), "");

    auto &a = prod.arma.New();
    a.nSerie = "S1";
    a.descr = "PISTOLA";
    d.DetArmamentos = {da_nSerie, da_descr};
    EXPECT_EQ(d.ManterArma(nfe, 0), " - No. SÉRIE ARMA: S1 - DESCRIÇÃO ARMA: PISTOLA - ");

    // Fuel, vehicle, medicine, batch and weapon data are all filled by now, so a bare description
    // proves that this switch keeps the whole set out of it.
    d.ImprimeDetalhamentoEspecifico = false;
    EXPECT_EQ(d.ManterXProd(nfe, 0), "PARAFUSO");
}

// The brand is printed for a card payment that is integrated or has an authorisation code. Its
// trailing blank stays even when the brand is left out, hence the two blanks after "Dinheiro" and
// the single blank in the last case.
TEST(TZOVaNFeDANFCEClass, ManterDescricaoPagamentos)
{
    struct Caso
    {
        const char *nome;
        TpcnFormaPagamento tPag;
        TtpIntegra integra;
        const char *cAut;
        TDescricaoPagamentos partes;
        const char *esperado;
    } casos[] = {
        {"cash has no brand", fpDinheiro, tiPagIntegrado, "", {icaTipo, icaBandeira}, "Dinheiro  "},
        {"integrated card", fpCartaoCredito, tiPagIntegrado, "", {icaTipo, icaBandeira}, "Cartão de Crédito Elo "},
        {"authorisation code alone qualifies",
         fpCartaoDebito,
         tiNaoInformado,
         "A1",
         {icaBandeira, icaAutorizacao},
         "Elo - Aut: A1"},
        {"card neither integrated nor authorised", fpCartaoDebito, tiPagNaoIntegrado, "", {icaBandeira}, " "},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TpagCollectionItem p;
        p.tPag = c.tPag;
        p.tpIntegra = c.integra;
        p.cAut = c.cAut;
        // Set for every case, cash included, so a missing brand comes from the rule and not from
        // missing data.
        p.tBand = bcElo;
        TZOVaNFeDANFCEClass d;
        d.DescricaoPagamentos = c.partes;
        EXPECT_EQ(d.ManterDescricaoPagamentos(p), c.esperado);
    }
}

// Turning one layout on turns the other off, so the last one switched on wins.
TEST(TZOVaNFeDANFCEClass, OneAndTwoLineLayoutsExcludeEachOther)
{
    TZOVaNFeDANFCEClass d;
    d.setImprimeEmDuasLinhas(true);
    d.setImprimeEmUmaLinha(true);
    EXPECT_TRUE(d.ImprimeEmUmaLinha());
    EXPECT_FALSE(d.ImprimeEmDuasLinhas());
    d.setImprimeEmUmaLinha(false);
    EXPECT_FALSE(d.ImprimeEmUmaLinha());
}

// The report and the engine point at each other, and one setter keeps both ends in step: moving to
// m2 must clear the pointer in m1, or m1 would still refer to a report that has left it. The
// engines are declared first, so the report is destroyed before them.
TEST(TZOVaDFeDANFeRegras, EngineLinkGoesBothWaysAndMoves)
{
    TZOVaNFeMotor m1, m2;
    TZOVaNFeDANFEClass d;
    d.setZOVaNFe(&m1);
    EXPECT_EQ(m1.DANFE(), &d);
    d.setZOVaNFe(&m2);
    EXPECT_EQ(m1.DANFE(), nullptr);
    EXPECT_EQ(m2.DANFE(), &d);
    d.setZOVaNFe(nullptr);
    EXPECT_EQ(m2.DANFE(), nullptr);
    EXPECT_EQ(d.ZOVaNFe(), nullptr);
}

// The type has to be checked before the old link is touched; otherwise the refused call would
// leave the report without its engine.
TEST(TZOVaDFeDANFeRegras, AnEngineOfAnotherKindIsRefusedAndTheLinkStays)
{
    TZOVaNFeMotor nfe;
    TZOVaDFe outro; // the base of every engine, not an NF-e one
    TZOVaNFeDANFEClass d;
    d.setZOVaNFe(&nfe);
    // A try block instead of EXPECT_THROW, because the message is compared too. ADD_FAILURE
    // reports a call that returns normally.
    try
    {
        d.setZOVaNFe(&outro);
        ADD_FAILURE() << "an engine of another kind was accepted";
    }
    catch (const EZOVaNFeException &e)
    {
        EXPECT_STREQ(e.what(), "ZOVaDANFE.NFE deve ser do tipo TZOVaNFe");
    }
    EXPECT_EQ(d.ZOVaNFe(), &nfe);
    EXPECT_EQ(nfe.DANFE(), &d);
}

// Records what ImprimirDANFE saw and fails when asked.
class DANFEGravador : public TZOVaNFeDANFEClass
{
public:
    bool falhar = false;
    bool viuCancelada = false;
    void ImprimirDANFE(TNFe *) override
    {
        // Copied before the throw, so the flag is recorded for a failing print as well.
        viuCancelada = Cancelada;
        if (falhar)
            throw EZOVaNFeException("falha de impressão");
    }
};

// The flag belongs to a single print. If it survived an exception, the next ordinary document
// would be printed as cancelled.
TEST(TZOVaDFeDANFeRegras, CancelledPrintSetsTheFlagOnlyForTheCall)
{
    DANFEGravador d;
    d.ImprimirDANFECancelado();
    EXPECT_TRUE(d.viuCancelada);
    EXPECT_FALSE(d.Cancelada);
    d.falhar = true;
    EXPECT_THROW(d.ImprimirDANFECancelado(), EZOVaNFeException);
    EXPECT_FALSE(d.Cancelada) << "cleared also when printing fails";
    try
    {
        d.ImprimirDANFEResumidoPDF();
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaNFeException &e)
    {
        // The message names the base class although the object is a DANFEGravador, so the name
        // does not follow the derived type.
        EXPECT_STREQ(e.what(), "ImprimirDANFEResumidoPDF não implementado em: TZOVaNFeDANFEClass");
    }
}

TEST(TZOVaDFeDANFeRegras, PdfSubFolderFollowsTheEnginesFileSettings)
{
    TZOVaNFeMotor motor;
    TArquivosConf &arquivos = motor.Configuracoes().Arquivos();
    arquivos.SepararPorCNPJ = true;
    arquivos.SepararPorAno = true;
    arquivos.AdicionarLiteral = true;
    // Takes the year from the emission date, which is why the 2023 date below decides the folder.
    motor.NFeConf.EmissaoPathNFe = true;
    TNotasFiscais lista(&motor);
    TNFe &nfe = lista.Add().NFe();
    nfe.Ide.modelo = 65;
    nfe.Ide.dEmi = EncodeDate(2023, 8, 1);
    nfe.Emit.CNPJCPF = "12345678000195";

    TZOVaNFeDANFCEClass d;
    d.setPathPDF("/x/");
    d.UsaSeparadorPathPDF = true;
    // The sub-folder is built from the engine's settings, so until one is linked the path comes
    // back as it was set, even with UsaSeparadorPathPDF on.
    EXPECT_EQ(d.PathPDF(), "/x/") << "no engine, no sub-folder";
    d.setZOVaNFe(&motor);
    // The list supplies the issuer's CNPJ, the date and the model. The report is given the address
    // of a local, which is declared before it and so outlives it.
    d.NotasFiscais = &lista;
    // One level for each setting, in this order: CNPJ, year, then the literal, which is NFCe for
    // model 65.
    EXPECT_EQ(d.PathPDF(), "/x/12345678000195/2023/NFCe/");
}

} // namespace
