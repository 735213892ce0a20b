// Tests of the fiscal code tables.
#include "fiscal/common/pcnConversao.h"

#include <gtest/gtest.h>

// The loops count from 0 to a named last member, so they rely on enumerations without gaps. When a
// member is added after the one named as the bound, the bound has to move with it or the new
// member goes untested.
TEST(pcnConversao, EveryMemberRoundTrips)
{
    // Walks each symmetric table both ways.
    for (int i = 0; i <= int(teOffLine); ++i)
    {
        // Left unset on purpose of the check below: the parser has to write the flag on success as
        // well as on failure.
        bool ok;
        EXPECT_EQ(StrToTpEmis(ok, TpEmisToStr(TpcnTipoEmissao(i))), i);
        EXPECT_TRUE(ok);
    }
    for (int i = 0; i <= int(pis99); ++i)
    {
        bool ok;
        EXPECT_EQ(StrToCSTPIS(ok, CSTPISToStr(TpcnCstPis(i))), i);
        // The PIS and COFINS enumerations run in parallel, so one index must give the same code in
        // both. Inserting a member in only one of them breaks this.
        EXPECT_EQ(CSTPISToStr(TpcnCstPis(i)), CSTCOFINSToStr(TpcnCstCofins(i)));
        EXPECT_TRUE(ok);
    }
    for (int i = 0; i <= int(ipi55); ++i)
    {
        bool ok;
        EXPECT_EQ(StrToCSTIPI(ok, CSTIPIToStr(TpcnCstIpi(i))), i);
    }
    for (int i = 0; i <= int(mdiSolicitadoFisco); ++i)
    {
        bool ok;
        EXPECT_EQ(StrTomotDesICMS(ok, motDesICMSToStr(TpcnMotivoDesoneracaoICMS(i))), i);
    }
    for (int i = 0; i <= int(tvHandcarry); ++i)
    {
        bool ok;
        EXPECT_EQ(StrToTipoViaTransp(ok, TipoViaTranspToStr(TpcnTipoViaTransp(i))), i);
    }
    // A round trip also passes when both directions share one wrong code; these literals tie some
    // members to the actual code.
    EXPECT_EQ(CSTPISToStr(pis75), "75");
    EXPECT_EQ(motDesICMSToStr(mdiOlimpiadaRio2016), "16");
    EXPECT_EQ(FormaPagamentoToStr(fpSemPagamento), "90");
    for (int i = 0; i <= int(fpProgramaFidelidade); ++i)
    {
        bool ok;
        EXPECT_EQ(StrToFormaPagamento(ok, FormaPagamentoToStr(TpcnFormaPagamento(i))), i);
        EXPECT_FALSE(FormaPagamentoToDescricao(TpcnFormaPagamento(i)).empty());
    }
    bool pix;
    EXPECT_EQ(StrToFormaPagamento(pix, "17"), fpPagamentoInstantaneo); // a PIX payment of a supplier's NF-e
    EXPECT_TRUE(pix);
}

TEST(pcnConversao, FallbacksAndSpecialRows)
{
    struct Case
    {
        const char *name;
        int got;
        bool ok;
        int expected;
        bool expectedOk;
    };
    bool a, b, c, d, e, f, g, h, i, j, k, m;
    // Braced initialisers are evaluated left to right, so in each row the parser call sets its
    // flag before the flag is copied into ok. Swapping the two members would copy an unset flag.
    // The value alone does not tell a refusal: for CRT both "" and "7" give crtRegimeNormal, and
    // only the flag, true for the first and false for the second, tells them apart.
    const Case cases[] = {
        {"CRT empty text", StrToCRT(a, ""), a, crtRegimeNormal, true},
        {"CRT unknown", StrToCRT(b, "7"), b, crtRegimeNormal, false},
        {"indTot unknown", StrToindTot(c, "x"), c, itNaoSomaTotalNFe, false},
        {"RegTrib unknown", StrToRegTribISSQN(d, "x"), d, RTISSNenhum, false},
        {"CSOSN zero text", StrToCSOSNIcms(e, "0"), e, csosnVazio, false},
        {"CSOSN empty text", StrToCSOSNIcms(f, ""), f, csosnVazio, true},
        {"CST 91", StrToCSTICMS(g, "91"), g, cstICMSOutraUF, true},
        {"CST 10part any case", StrToCSTICMS(h, "10PART"), h, cstPart10, true},
        {"CST sn lower case", StrToCSTICMS(i, "sn"), i, cstICMSSN, true},
        {"ECF 2b", StrToECFModRef(j, "2b"), j, ECFModRef2B, true},
        {"blank matters", StrToTpAmb(k, " 1"), k, taProducao, false},
        {"ipNenhum from empty", StrToIndpag(m, ""), m, ipNenhum, true},
    };
    for (const auto &cs : cases)
    {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(cs.got, cs.expected);
        EXPECT_EQ(cs.ok, cs.expectedOk);
    }
    EXPECT_EQ(CRTToStr(crtRegimeNormal), "3");
    // Not symmetric: the empty member is written as "0", while the table above has "0" refused on
    // reading and "" accepted.
    EXPECT_EQ(CSOSNIcmsToStr(csosnVazio), "0");
    // Several members share one written code, so reading and writing back can change the text:
    // "91" becomes cstICMSOutraUF and is written "90", and "10PART" comes back as "10".
    EXPECT_EQ(CSTICMSToStr(cstICMSOutraUF), "90");
    EXPECT_EQ(CSTICMSToStr(cstPart10), "10");
    EXPECT_EQ(CSTICMSToStr(cstRep60), "60");
    // A member that stands for no value is written as empty text, not as a code.
    EXPECT_EQ(IndpagToStr(ipNenhum), "");
    EXPECT_EQ(modBCToStr(dbiNenhum), "");
    EXPECT_EQ(tpIntegraToStr(tiNaoInformado), "");
    EXPECT_EQ(ISSQNcSitTribToStr(ISSQNcSitTribVazio), "");
    bool ok;
    EXPECT_EQ(StrToSituacaoDFe(ok, "4"), snEncerrado);
    EXPECT_EQ(StrToTpModal(ok, "06"), mdMultimodal);
}

TEST(pcnConversao, DescriptionsSuffixesAndStates)
{
    EXPECT_EQ(CSTICMSToStrTagPos(cst45), "");
    EXPECT_EQ(CSTICMSToStrTagPos(cst90), "12");
    EXPECT_EQ(CSTICMSToStrTagPos(cstRep41), "10b");
    EXPECT_EQ(CSOSNToStrID(csosn400), "10d");
    // The result names a position shared by several codes, not the code given: csosn203 answers
    // "202". A member without a position answers empty text.
    EXPECT_EQ(CSOSNToStrTagPos(csosn203), "202");
    EXPECT_EQ(CSOSNToStrTagPos(csosnVazio), "");
    EXPECT_EQ(indProcToDescrStr(ipSecexRFB), "SECEX / RFB");
    EXPECT_EQ(FormaPagamentoToDescricao(fpOutro), "Outro");
    EXPECT_EQ(FormaPagamentoToDescricao(fpCartaoCredito), "Cartão de Crédito");
    EXPECT_EQ(BandeiraCartaoToDescStr(bcDinersClub), "Diners Club");
    EXPECT_EQ(CUFtoUF(35), "SP");
    // An unknown code gives empty text and no exception, so callers have to check for it.
    EXPECT_EQ(CUFtoUF(90), "");
    EXPECT_EQ(CUFtoUF(0), "");
    // The two arrays are matched by index alone; reordering or extending one without the other
    // pairs codes with the wrong states.
    for (size_t n = 0; n < 27; ++n)
        EXPECT_EQ(CUFtoUF(DFeUFCodigo[n]), DFeUF[n]);
}

namespace
{
// Stand-ins for the NF-e and MDF-e engines' parsers: each tells the shared codes apart its own way.
TpcnTpEvento parserNFe(bool &ok, std::string_view s)
{
    // Here "110112" means teCancSubst, while parserMDFe below reads the same text as
    // teEncerramento. That clash is what the registry test needs.
    ok = s == "110112" || s == "110111";
    return s == "110112" ? teCancSubst : s == "110111" ? teCancelamento : teNaoMapeado;
}
TpcnTpEvento parserMDFe(bool &ok, std::string_view s)
{
    ok = s == "110112";
    return ok ? teEncerramento : teNaoMapeado;
}
// Accepts any text as teCCe, a result neither of the other two gives, so it would show at once if
// this parser were ever called.
TpcnTpEvento parserOutro(bool &ok, std::string_view)
{
    ok = true;
    return teCCe;
}
} // namespace

TEST(pcnConversao, EventCodesAndDescriptions)
{
    EXPECT_EQ(TpEventoToStr(teNaoMapeado), "-99999");
    EXPECT_EQ(TpEventoToStr(teCTeAutorizado), "000000");
    EXPECT_EQ(TpEventoToStr(teExcessoBagagem), "110117");
    // Each pair holds two members written with the same code. The code alone therefore cannot lead
    // back to one member, which is why reading an event also needs the kind of document.
    const std::pair<TpcnTpEvento, TpcnTpEvento> compartilhados[] = {
        {teEncerramento, teCancSubst},
        {teNaoEmbarque, teInclusaoDFe},
        {teAlteracaoPoltrona, tePagamentoOperacao},
        {teCTeSubstituicao, teAutorizadoSubstituicao},
        {teCTeAnulacao, teAutorizadoAjuste},
        {teLiberacaoPrazoCanc, teLiberacaoPrazoCancelado},
    };
    for (auto [a, b] : compartilhados)
        EXPECT_EQ(TpEventoToStr(a), TpEventoToStr(b));
    EXPECT_EQ(TpEventoToDescStr(teCancSubst), "CancelamentoPorSubstituicao");
    EXPECT_EQ(TpEventoToDescStr(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
    EXPECT_EQ(TpEventoToDescStr(teCCe), "CCe");
    // These members have no description and must answer empty text; the streamed value tells which
    // of them failed.
    for (TpcnTpEvento t : {teComprEntrega, teCancComprEntrega, teInclusaoDFe, teAutorizadoSubstituicao,
                           teAutorizadoAjuste, teLiberacaoPrazoCancelado, tePagamentoOperacao})
        EXPECT_EQ(TpEventoToDescStr(t), "") << t;
}

TEST(pcnConversao, EventParserRegistry)
{
    // The lookups below find only what was registered before them, and the first parser of a kind
    // stays: "nfe" equals "NFe" here because kinds are compared without regard to case.
    RegisterStrToTpEventoDFe(parserNFe, "NFe");
    RegisterStrToTpEventoDFe(parserMDFe, "MDFe");
    RegisterStrToTpEventoDFe(parserOutro, "nfe"); // a second registration of a kind changes nothing
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "nfe"), teCancSubst);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "MDFE"), teEncerramento);
    EXPECT_TRUE(ok);
    // No parser is registered for this kind, so the answer is teNaoMapeado. The flag is still true
    // from the lookup before and has to be set to false, not left alone.
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "CTe"), teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(pcnConversao, SchemaNames)
{
    // The text is cut at the underscore and gets "sch" in front: "resNFe_v1.01" is looked up as
    // "schresNFe".
    EXPECT_EQ(StrToSchemaDFe("resNFe_v1.01"), schresNFe);
    EXPECT_EQ(StrToSchemaDFe("procEventoNFe"), schprocEventoNFe);
    // A name that already starts with "sch" gets no second prefix.
    EXPECT_EQ(StrToSchemaDFe("schprocNFe_v4.00"), schprocNFe);
    EXPECT_EQ(StrToSchemaDFe("PROCNFE"), schprocNFe);
    EXPECT_EQ(StrToSchemaDFe("procEventoBPe_v1.00"), schprocEventoBPe);
    try
    {
        // The prefix test minds the case although the name lookup does not: "SCH" is not taken for
        // the prefix, another "sch" goes in front, and the message shows the doubled name.
        StrToSchemaDFe("SCHprocNFe");
        FAIL() << "accepted";
    }
    catch (const EZOVaSchemaDFeException &e)
    {
        EXPECT_STREQ(e.what(), "\"schSCHprocNFe\" não é um valor TSchemaDFe válido.");
    }
    EXPECT_THROW(StrToSchemaDFe(""), EZOVaSchemaDFeException);
    try
    {
        // Nothing stands before the underscore, so only the prefix remains and is reported.
        StrToSchemaDFe("_v1");
    }
    catch (const EZOVaSchemaDFeException &e)
    {
        EXPECT_STREQ(e.what(), "\"sch\" não é um valor TSchemaDFe válido.");
    }
}
