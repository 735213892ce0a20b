// The NFS-e code tables against the codes the municipal layouts publish.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

namespace
{

// One row of the name lookup. The expected member alone can't tell the outcomes apart: "Nenhum" is
// a real name that gives proNenhum with the flag true, while an unknown name such as
// "ISSFortaleza" gives the same proNenhum with the flag false.
struct CasoProvedor
{
    const char *nome;
    TnfseProvedor provedor;
    bool ok;
};

// Letter case is ignored, but the rest of the name has to match in full: a leading blank makes "
// Ginfes" unknown. "Infisc" and "Infisc-v11" are two different providers, so a lookup by prefix
// would mix them up.
TEST(pnfsConversao, ProvedorPeloNomeSemDistinguirCaixa)
{
    const CasoProvedor casos[] = {
        {"ginfes", proGINFES, true},
        {"GINFES", proGINFES, true},
        {"Ginfes", proGINFES, true},
        {" Ginfes", proNenhum, false},
        {"", proNenhum, false},
        {"Nenhum", proNenhum, true},
        {"Infisc-v11", proInfiscv11, true},
        {"infisc-V11", proInfiscv11, true},
        {"Infisc", proInfisc, true},
        {"ISSFortaleza", proNenhum, false},
        {"webfisco", proWebFisco, true},
        {"fintelISS", profintelISS, true},
        {"4R", pro4R, true},
        {"KivoWeb", proKivoWeb, true},
        {"Tecnos", ProTecnos, true},
        {"Futurize", proFuturize, true},
        {"ABRASFv2", proABRASFv2, true},
        {"Smarapd", proSMARAPD, true},
    };
    for (const auto &c : casos)
    {
        // The flag starts as the opposite of the expected one. If StrToProvedor returned without
        // writing it, the stale value would fail the check below instead of passing by luck.
        bool ok = !c.ok;
        EXPECT_EQ(StrToProvedor(ok, c.nome), c.provedor) << c.nome;
        EXPECT_EQ(ok, c.ok) << c.nome;
    }
}

TEST(pnfsConversao, CadaProvedorVoltaDoSeuNome)
{
    std::set<std::string> nomes;
    // The cast from the index relies on the built-in members running from 0 to
    // QuantidadeProvedores - 1 without a gap. Providers registered at run time get values from
    // QuantidadeProvedores upward, so this walk doesn't meet them, whatever order the tests run
    // in.
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const std::string nome = ProvedorToStr(TnfseProvedor(i));
        // Outside the table ProvedorToStr gives an empty text, so an empty name here means a value
        // without a row. The assertion ends the test, as looking up an empty name could only add
        // misleading failures.
        ASSERT_FALSE(nome.empty()) << i;
        EXPECT_TRUE(nomes.insert(nome).second) << nome;
        // The set compares names with their case, so it would take two names that differ only in
        // case as distinct. The upper and lower forms catch that pair: both names fold to one
        // text, which can't return two different members.
        for (const std::string &forma : {nome, UpperCase(nome), LowerCase(nome)})
        {
            bool ok = false;
            EXPECT_EQ(StrToProvedor(ok, forma), TnfseProvedor(i)) << forma;
            EXPECT_TRUE(ok) << forma;
        }
    }
    // The literal count makes adding or removing a built-in provider a deliberate act: this number
    // then changes along with the family sizes in the layout test and, for an ABRASF provider, the
    // family lists further down.
    EXPECT_EQ(nomes.size(), 116u);
}

// Layout and version are two independent columns, and the sample rows are picked to show it.
// proAgili and proAgiliv2 share loAgili but differ in version; proiiBrasilv2 has loABRASFv2 with
// ve100, and proNFSeBrasil has loABRASFv1 with ve200. Neither column can be worked out from the
// other, nor from the "v2" in a member's name.
TEST(pnfsConversao, LayoutEVersaoDoProvedor)
{
    struct
    {
        TnfseProvedor p;
        TLayOutXML layout;
        TVersaoNFSe versao;
    } casos[] = {
        {proProdam, loNone, ve100},         {proNotaBlu, loSP, ve100},          {proCTA, loISSDSF, ve100},
        {proiiBrasilv2, loABRASFv2, ve100}, {proNFSeBrasil, loABRASFv1, ve200}, {proBetim, loNone, ve100},
        {proLencois, loLencois, ve110},     {proInfiscv11, loInfisc, ve110},    {proGiap, loGiap, ve200},
        {proAgiliv2, loAgili, ve200},       {proAgili, loAgili, ve100},         {proGINFES, loABRASFv1, ve100},
        {proABRASFv2, loABRASFv2, ve200},   {proSiat, loSiat, ve100},           {proFuturize, loABRASFv2, ve200},
    };
    for (const auto &c : casos)
    {
        EXPECT_EQ(ProvedorToLayoutXML(c.p), c.layout) << ProvedorToStr(c.p);
        EXPECT_EQ(ProvedorToVersaoNFSe(c.p), c.versao) << ProvedorToStr(c.p);
    }
    // A value with no row doesn't throw. It falls back to loNone and ve100, which real rows have
    // too (proBetim has both), so these two answers don't prove that a provider exists.
    EXPECT_EQ(ProvedorToLayoutXML(TnfseProvedor(500)), loNone);
    EXPECT_EQ(ProvedorToVersaoNFSe(TnfseProvedor(500)), ve100);

    // The family sizes the provider table states.
    int abrasf2 = 0, abrasf1 = 0, semLayout = 0, ve2 = 0, ve11 = 0;
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto l = ProvedorToLayoutXML(TnfseProvedor(i));
        // Each comparison adds 1 when it holds and 0 otherwise. With 116 rows, 56 + 34 + 4 leaves
        // 22 providers on layouts outside the two ABRASF ones, and 58 + 2 leaves 56 rows whose
        // version is neither ve200 nor ve110.
        abrasf2 += l == loABRASFv2;
        abrasf1 += l == loABRASFv1;
        semLayout += l == loNone;
        ve2 += ProvedorToVersaoNFSe(TnfseProvedor(i)) == ve200;
        ve11 += ProvedorToVersaoNFSe(TnfseProvedor(i)) == ve110;
    }
    EXPECT_EQ(abrasf2, 56);
    EXPECT_EQ(abrasf1, 34);
    EXPECT_EQ(semLayout, 4);
    EXPECT_EQ(ve2, 58);
    EXPECT_EQ(ve11, 2);
}

// The ABRASF 2 providers' rows against the layout's own text: its provider list and, for every provider of it, the
// columns of the RPS opening. Each list is the layout's; a provider it does not name has the column's default.
TEST(pnfsConversao, LinhasDoAbrasf2ComoOLayoutAsDescreve)
{
    // The list is written out rather than taken from ProvedorToLayoutXML, so the loop below can
    // compare the two sources. Besides membership it decides which rows have their RpsV2 choices
    // checked at all.
    const std::set<TnfseProvedor> familia = {proWebISSv2,
                                             profintelISS,
                                             proDigifred,
                                             proSaatri,
                                             proGoiania,
                                             proISSDigital,
                                             proISSe,
                                             pro4R,
                                             proGovDigital,
                                             proFiorilli,
                                             proCoplan,
                                             proProdata,
                                             proVirtual,
                                             proPVH,
                                             proLink3,
                                             proVitoria,
                                             proMitra,
                                             ProTecnos,
                                             proSisPMJP,
                                             proSystemPro,
                                             proABRASFv2,
                                             proEReceita,
                                             proNEAInformatica,
                                             proNotaInteligente,
                                             proPronimv2,
                                             proABase,
                                             proVersaTecnologia,
                                             proSiam,
                                             proBethav2,
                                             proActconv2,
                                             proFriburgo,
                                             proSmarAPDABRASF,
                                             proActconv201,
                                             proActconv202,
                                             proSigep,
                                             proKivoWeb,
                                             proSH3,
                                             proSIAPNet,
                                             proBelford,
                                             proISSJoinville,
                                             proAsten,
                                             proELv2,
                                             proTiplanv2,
                                             proGiss,
                                             proDeISS,
                                             proTcheInfov2,
                                             proDataSmart,
                                             proDesenvolve,
                                             proCenti,
                                             proRLZ,
                                             proSigCorp,
                                             proiiBrasilv2,
                                             proSimplISSv2,
                                             proMegaSoft,
                                             proModernizacaoPublica,
                                             proFuturize};
    // A set drops a repeated entry silently, so a provider typed twice could hide one left out.
    // Checking the size first keeps the list trustworthy before the loop relies on it.
    ASSERT_EQ(familia.size(), 56u);
    // This set, like the sets and maps after it, may hold only members of familia. The loop skips
    // providers outside the family before it looks here, so a stray entry would never be checked
    // and would pass unnoticed.
    const std::set<TnfseProvedor> doServico = {
        profintelISS,       proDigifred, proSaatri,          proGoiania, proISSDigital, pro4R,
        proGovDigital,      proFiorilli, proCoplan,          proProdata, proVirtual,    proPVH,
        proLink3,           proVitoria,  ProTecnos,          proSisPMJP, proSystemPro,  proNEAInformatica,
        proNotaInteligente, proABase,    proVersaTecnologia, proSH3,     proSIAPNet};
    const std::set<TnfseProvedor> semAtributos = {proNotaInteligente, proPronimv2, proTiplanv2, proiiBrasilv2};
    // Several TFormaIdRps members differ in little more than letter case and are still separate
    // forms: rpsNumero and RpsNumero, or rpsNumeroSerie and the default NumeroSerie. Copy the case
    // exactly when adding a row. A family member missing from the map, such as proWebISSv2, is
    // expected to have NumeroSerie.
    const std::map<TnfseProvedor, TFormaIdRps> ids = {{proDigifred, TFormaIdRps::rpsNumeroSerie},
                                                      {proISSe, TFormaIdRps::rpsNumeroSerie},
                                                      {proFiorilli, TFormaIdRps::rpsNumeroSerie},
                                                      {proPVH, TFormaIdRps::rpsNumeroSerie},
                                                      {proMitra, TFormaIdRps::rpsNumeroSerie},
                                                      {proSisPMJP, TFormaIdRps::rpsNumeroSerie},
                                                      {proNEAInformatica, TFormaIdRps::rpsNumeroSerie},
                                                      {proSaatri, TFormaIdRps::RPSNumeroSerieTipo},
                                                      {proISSDigital, TFormaIdRps::CnpjIMLoteNumero},
                                                      {proGovDigital, TFormaIdRps::RpsNumero},
                                                      {proABase, TFormaIdRps::RpsNumero},
                                                      {proSiam, TFormaIdRps::RpsNumero},
                                                      {proVirtual, TFormaIdRps::Nenhuma},
                                                      {proPronimv2, TFormaIdRps::Nenhuma},
                                                      {proSigep, TFormaIdRps::Nenhuma},
                                                      {ProTecnos, TFormaIdRps::UmCnpjNumero},
                                                      {proNotaInteligente, TFormaIdRps::Numero},
                                                      {proBethav2, TFormaIdRps::rpsNumero},
                                                      {proSIAPNet, TFormaIdRps::rpsNumero},
                                                      {proMegaSoft, TFormaIdRps::rpsNumero}};
    // Not const, because the loop below adds the providers that share the plain Id. The ten
    // entries here and the 24 added there don't overlap; a provider in both would end up with Id,
    // since the assignment overwrites. The remaining 22 of the 56 are expected to have Nenhum.
    std::map<TnfseProvedor, TAtributosDeclaracao> declaracao = {{proSaatri, TAtributosDeclaracao::IdDeclaracaoCnpj},
                                                                {proSiam, TAtributosDeclaracao::IdDeclaracaoCnpj},
                                                                {proISSDigital, TAtributosDeclaracao::IdENameSpace},
                                                                {ProTecnos, TAtributosDeclaracao::IdENameSpace},
                                                                {proVirtual, TAtributosDeclaracao::IdVazio},
                                                                {proTiplanv2, TAtributosDeclaracao::NameSpaceEId},
                                                                {proDeISS, TAtributosDeclaracao::IdDec},
                                                                {proRLZ, TAtributosDeclaracao::IdDec},
                                                                {proSigCorp, TAtributosDeclaracao::IdDec},
                                                                {proSimplISSv2, TAtributosDeclaracao::IdDec}};
    // The national 2.04 provider signs its declaration by the identifier and names its taker TomadorServico, as the
    // 2.04 schema wants: the layout's lists do not name it.
    for (TnfseProvedor p : {proWebISSv2,
                            proDigifred,
                            proISSe,
                            proGovDigital,
                            proFiorilli,
                            proCoplan,
                            proPVH,
                            proVitoria,
                            proMitra,
                            proSisPMJP,
                            proSystemPro,
                            proEReceita,
                            proNEAInformatica,
                            proNotaInteligente,
                            proABase,
                            proBethav2,
                            proSIAPNet,
                            proBelford,
                            proISSJoinville,
                            proDesenvolve,
                            proiiBrasilv2,
                            proMegaSoft,
                            proModernizacaoPublica,
                            proABRASFv2})
        declaracao[p] = TAtributosDeclaracao::Id;
    const std::set<TnfseProvedor> tomadorServico = {
        profintelISS, proNotaInteligente, proVersaTecnologia, proSmarAPDABRASF, proISSJoinville, proELv2,
        proGiss,      proTcheInfov2,      proiiBrasilv2,      proABRASFv2};
    int vistos = 0;
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = TnfseProvedor(i);
        SCOPED_TRACE(ProvedorToStr(p));
        // Comparing two truth values checks both directions at once: a listed provider with
        // another layout fails, and so does a provider that has loABRASFv2 but isn't listed.
        EXPECT_EQ(ProvedorToLayoutXML(p) == loABRASFv2, familia.count(p) == 1);
        // For a provider of another layout nothing is claimed about RpsV2, so its row may hold
        // anything there without failing this test.
        if (!familia.count(p))
            continue;
        ++vistos;
        const TEscolhasRpsV2 &r = EscolhasDoProvedor(p).RpsV2;
        EXPECT_EQ(r.NameSpaceDoServico, doServico.count(p) == 1);
        EXPECT_EQ(r.IdRpsDoLote, p == proISSDigital || p == proNotaInteligente);
        EXPECT_EQ(r.RpsSemAtributos, semAtributos.count(p) == 1);
        EXPECT_EQ(r.SemDecimais, p == proPronimv2);
        // The const map has no operator[], hence count and at. Using at for declaracao below also
        // matters, though that map isn't const: operator[] would insert a default entry for each
        // provider it lacks.
        EXPECT_EQ(r.IdRps, ids.count(p) ? ids.at(p) : TFormaIdRps::NumeroSerie);
        EXPECT_EQ(r.AtributosDeclaracao, declaracao.count(p) ? declaracao.at(p) : TAtributosDeclaracao::Nenhum);
        EXPECT_EQ(r.GruposTc, p == ProTecnos);
        EXPECT_EQ(r.TomadorServico, tomadorServico.count(p) == 1);
        // This is a separate choice from TomadorServico, not a refinement of it: proActconv2 and
        // proActconv201 have only this one, while proActconv202 has neither.
        EXPECT_EQ(r.TomadorServicoNa201, p == proActconv2 || p == proActconv201);
    }
    // Proves that the loop met the whole list. A family member whose value lay outside 0 to
    // QuantidadeProvedores - 1 would otherwise be left unchecked without any failure.
    EXPECT_EQ(vistos, 56);
}

// The ABRASF 1.00 providers' rows against the layout's text: its provider list and the columns of the RPS opening.
TEST(pnfsConversao, LinhasDoAbrasf1ComoOLayoutAsDescreve)
{
    // Works as the ABRASF 2 test does, with RpsV1 in place of RpsV2: the list is compared with the
    // layout column in both directions, then the choices of its members are checked. Adding a
    // provider of this layout means changing this list, the two counts of 34 and the count in the
    // layout test.
    const std::set<TnfseProvedor> familia = {
        proTiplan,   proISSNET,        proWebISS,        proGINFES,   proProdemge,   proAbaco,    proBetha,
        proISSIntel, proGovBR,         proRecife,        proSimplISS, proThema,      proRJ,       proPublica,
        proFISSLEX,  proIssCuritiba,   proBHISS,         proNatal,    proSpeedGov,   proPronim,   proActcon,
        proSalvador, proDBSeller,      proLexsom,        proABRASFv1, proNFSeBrasil, proTinus,    proSJP,
        proCIGA,     proMetropolisWeb, proSilTecnologia, proDSFSJC,   progeNFe,      proSmarAPDv1};
    ASSERT_EQ(familia.size(), 34u);
    // As before, these sets may name only members of familia. A provider in neither set is
    // expected to have both choices off.
    const std::set<TnfseProvedor> doServico = {proProdemge, proBHISS, proNatal, proPronim, proNFSeBrasil, proTinus};
    const std::set<TnfseProvedor> comPrefixo = {proRecife, proSalvador, proSmarAPDv1};
    int vistos = 0;
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = TnfseProvedor(i);
        SCOPED_TRACE(ProvedorToStr(p));
        EXPECT_EQ(ProvedorToLayoutXML(p) == loABRASFv1, familia.count(p) == 1);
        if (!familia.count(p))
            continue;
        ++vistos;
        const TEscolhasRpsV1 &r = EscolhasDoProvedor(p).RpsV1;
        EXPECT_EQ(r.NameSpaceDoServico, doServico.count(p) == 1);
        EXPECT_EQ(r.NameSpaceSemServico, p == proWebISS);
        // Choices that belong to one or two providers are written as direct comparisons instead of
        // sets. proNFSeBrasil stands out: it also takes its service's namespace and is the only
        // one with IdInfRpsPeloNumero.
        EXPECT_EQ(r.RpsSemAtributos, p == proBetha || p == proNFSeBrasil);
        EXPECT_EQ(r.IdRpsComPrefixo, comPrefixo.count(p) == 1);
        EXPECT_EQ(r.IdInfRpsPeloNumero, p == proNFSeBrasil);
        EXPECT_EQ(r.ItensServico, p == proSimplISS);
        // Three outcomes, read top down: proBetha gives Condicao, proPublica gives Publica, and
        // the other 32 providers of the family give Nenhuma.
        const TCondicaoPagamentoRps condicao = p == proBetha     ? TCondicaoPagamentoRps::Condicao
                                               : p == proPublica ? TCondicaoPagamentoRps::Publica
                                                                 : TCondicaoPagamentoRps::Nenhuma;
        EXPECT_EQ(r.CondicaoPagamento, condicao);
    }
    EXPECT_EQ(vistos, 34);
}

// The settings each provider's services require, as the web-service layer states them, over all 116 rows.
TEST(pnfsConversao, CredenciaisExigidasComoOsServicosAsDescrevem)
{
    // The three requirements are independent, so a provider may stand in more than one set: proEL
    // and proCONAM need both the user with password and the web password, while proISSDigital
    // needs the web password without the user.
    const std::set<TnfseProvedor> usuario = {proSimplISS, proSaatri,  proFiorilli, proEL, proNFSeBrasil,
                                             proCONAM,    proSMARAPD, proKivoWeb,  proIPM};
    const std::set<TnfseProvedor> chave = {proAgili, proEgoverneISS, proGoverna,   proAgiliv2,
                                           proCTA,   proGiap,        proiiBrasilv2};
    const std::set<TnfseProvedor> senhaWeb = {proISSDigital, proEL, proCONAM};
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = TnfseProvedor(i);
        SCOPED_TRACE(ProvedorToStr(p));
        const TEscolhasServicos &s = EscolhasDoProvedor(p).Servicos;
        EXPECT_EQ(s.ExigeUsuarioESenha, usuario.count(p) == 1);
        // Two columns are checked through one expression. For proKivoWeb the line above demands
        // ExigeUsuarioESenha, so this one holds only if SenhaOpcional is set; for the other eight
        // in the set it must be clear. Where no user is required, SenhaOpcional has no effect on
        // the result and isn't checked.
        EXPECT_EQ(s.ExigeUsuarioESenha && !s.SenhaOpcional, usuario.count(p) == 1 && p != proKivoWeb);
        EXPECT_EQ(s.DispensaIM, p == proBetha || p == proBethav2);
        EXPECT_EQ(s.ExigeUserWeb, p == proCONAM);
        EXPECT_EQ(s.ExigeSenhaWeb, senhaWeb.count(p) == 1);
        EXPECT_EQ(s.ExigeFraseSecreta, p == proISSDigital);
        EXPECT_EQ(s.ExigeChaveAcesso, chave.count(p) == 1);
    }
}

// A row registered at run time is a provider like the built-in ones: found by its name, with its layout, version
// and choices; registering it again keeps its value, and a built-in name is refused.
// A family with a layout of its own answers in its own way: its reply reader is the family's. The ABRASF layouts
// and the few that answer in the ABRASF way read ABRASF replies, but for the providers named below.
TEST(pnfsConversao, LeitorDasRespostasPelaFamilia)
{
    using LR = TLeitorRetorno;
    // Keyed by layout, so providers that share a layout share the reader, and two layouts may
    // share one too: loISSDSF and loSiat both lead to ISSDSF. A layout missing from the map,
    // loAgili for example, is expected to use the ABRASF reader.
    const std::map<TLayOutXML, LR> proprio = {{loEGoverneISS, LR::EgoverneISS},
                                              {loEL, LR::EL},
                                              {loEquiplano, LR::Equiplano},
                                              {loInfisc, LR::Infisc},
                                              {loISSDSF, LR::ISSDSF},
                                              {loSiat, LR::ISSDSF},
                                              {loGoverna, LR::Governa},
                                              {loSP, LR::SP},
                                              {loCONAM, LR::CONAM},
                                              {loSMARAPD, LR::SMARAPD},
                                              {loIPM, LR::IPM},
                                              {loGiap, LR::Giap},
                                              {loAssessorPublico, LR::AssessorPublico}};
    // Providers whose answers are not their layout's.
    const std::map<TnfseProvedor, LR> excecoes = {
        {proCTA, LR::CTA}, {proFriburgo, LR::Friburgo}, {proNFSeBrasil, LR::NFSeBrasil}};
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = TnfseProvedor(i);
        SCOPED_TRACE(ProvedorToStr(p));
        LR esperado = LR::ABRASF;
        // The exceptions must be looked up before the layout. proCTA has the layout loISSDSF,
        // which is in proprio, so with the order reversed it would be expected to use the ISSDSF
        // reader instead of its own. proFriburgo and proNFSeBrasil have ABRASF layouts and would
        // fall through to the default.
        if (const auto e = excecoes.find(p); e != excecoes.end())
            esperado = e->second;
        else if (const auto f = proprio.find(ProvedorToLayoutXML(p)); f != proprio.end())
            esperado = f->second;
        EXPECT_EQ(Leitura(p).Retorno, esperado);
    }
}

// The steps build on each other, because a registered row outlives the call that made it: each
// later call sees the earlier rows, and nothing here takes them out again. Other tests in the same
// process may therefore run with "CidadeDoTeste" and "OutraCidade" present, and must not take
// those names as unknown.
TEST(pnfsConversao, ProvedorRegistradoEmTempoDeExecucao)
{
    // Starts from a copy of the national row and changes a single choice. After registering, the
    // changed IdRps shows that the argument was stored, and the untouched CancelaNFSe that the
    // rest came along.
    TEscolhasProvedor escolhas = EscolhasDoProvedor(proABRASFv2);
    escolhas.RpsV2.IdRps = TFormaIdRps::rpsNumero;
    const TnfseProvedor novo = RegistrarProvedor("CidadeDoTeste", loABRASFv2, ve200, escolhas);
    // New rows are numbered after the built-in ones, and QuantidadeProvedores still counts only
    // those after the call. The loops of the other tests rely on both.
    EXPECT_GE(int(novo), QuantidadeProvedores);
    bool ok = false;
    EXPECT_EQ(StrToProvedor(ok, "cidadedoteste"), novo);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ProvedorToStr(novo), "CidadeDoTeste");
    EXPECT_EQ(ProvedorToLayoutXML(novo), loABRASFv2);
    EXPECT_EQ(ProvedorToVersaoNFSe(novo), ve200);
    EXPECT_EQ(EscolhasDoProvedor(novo).RpsV2.IdRps, TFormaIdRps::rpsNumero);
    EXPECT_FALSE(EscolhasDoProvedor(novo).CancelaNFSe); // the national row's, copied

    escolhas.RpsV2.IdRps = TFormaIdRps::Numero;
    // The name is matched without regard to case here too, so this updates the existing row and
    // adds none. The value stays the same, which keeps values already held by callers good, while
    // layout and choices are replaced by the new ones.
    EXPECT_EQ(RegistrarProvedor("CIDADEDOTESTE", loABRASFv1, ve100, escolhas), novo);
    EXPECT_EQ(ProvedorToLayoutXML(novo), loABRASFv1);
    EXPECT_EQ(EscolhasDoProvedor(novo).RpsV2.IdRps, TFormaIdRps::Numero);

    const TnfseProvedor outro = RegistrarProvedor("OutraCidade", loABRASFv2, ve200, escolhas);
    EXPECT_NE(outro, novo);
    EXPECT_EQ(ProvedorToStr(outro), "OutraCidade");

    // The refusal also ignores case: "ginfes" is the built-in "Ginfes". The checks after it show
    // that the failed call left the built-in row as it was, with loABRASFv1 and not the loABRASFv2
    // that was offered.
    EXPECT_THROW(RegistrarProvedor("ginfes", loABRASFv2, ve200, escolhas), std::invalid_argument);
    EXPECT_EQ(StrToProvedor(ok, "Ginfes"), proGINFES);
    EXPECT_EQ(ProvedorToLayoutXML(proGINFES), loABRASFv1);
    // A value past every row is still outside the table.
    EXPECT_EQ(ProvedorToStr(TnfseProvedor(100000)), "");
    EXPECT_EQ(ProvedorToLayoutXML(TnfseProvedor(100000)), loNone);
}

// Text to value: the member and whether the text was a code.
template <class E>
void Confere(E (*f)(bool &, std::string_view), const char *texto, E esperado, bool okEsperado)
{
    // Starting from the wrong flag makes a function that never sets it fail. The texts are printed
    // between quotes so that an empty one or a leading blank can be seen in the message.
    bool ok = !okEsperado;
    EXPECT_EQ(f(ok, texto), esperado) << '"' << texto << '"';
    EXPECT_EQ(ok, okEsperado) << '"' << texto << '"';
}

// Text that is no code still gives a member, and which one depends on the table: the empty text
// gives snSim from StrToSimNao but snNao from StrToSimNaoInFisc. Only the flag tells such a
// fallback from a real code, so callers have to look at it.
TEST(pnfsConversao, TextoParaCodigo)
{
    Confere(StrToSimNao, "", snSim, false);
    Confere(StrToSimNaoInFisc, "", snNao, false);
    Confere(StrToSimNaoInFisc, "s", snSim, true);
    Confere(StrToSimNaoInFisc, "1", snNao, false);
    // "0" is a valid code here and belongs to trNone, while an unknown text falls back to trRPS. A
    // caller that ignores the flag would therefore take a bad text for a real type, not for none.
    Confere(StrToTipoRPS, "0", trNone, true);
    Confere(StrToTipoRPS, "4", trRPS, false);
    // Codes are compared as text, not as numbers: "01" isn't 1. "73" lies in one of the gaps of
    // the table and is refused as well, although its neighbour 72 exists.
    Confere(StrToNaturezaOperacao, "01", no0, false);
    Confere(StrToNaturezaOperacao, "511", no511, true);
    Confere(StrToNaturezaOperacao, "73", no0, false);
    Confere(StrToNaturezaOperacao, "991", no991, true);
    // These codes begin at "1" while the members begin at 0, so "0" is refused and "8" is the last
    // member, exiISSFixo. A blank in front makes even a good code unknown.
    Confere(StrToExigibilidadeISS, "0", exiExigivel, false);
    Confere(StrToExigibilidadeISS, " 1", exiExigivel, false);
    Confere(StrToExigibilidadeISS, "8", exiISSFixo, true);
    Confere(StrToCondicao, "cartao_debito", cpCartaoDebito, true);
    Confere(StrToSituacaoLoteRPS, "5", slrNaoRecibo, false);
    Confere(StrToSituacaoLoteRPS, "4", slrProcessadoSucesso, true);
    // The empty text is accepted here, with the flag true, and means rtPrestador. Any other text
    // outside the table gives ptTomador with the flag false.
    Confere(StrToResponsavelRetencao, "", rtPrestador, true);
    Confere(StrToResponsavelRetencao, "3", ptTomador, false);
    Confere(StrToTributacao, "x", ttIsentaISS, false);
    Confere(StrToTributacao, "n", ttNaoTributavel, true);
    Confere(StrToTTributacaoRPS, "t", ttTribnoMun, true);
    Confere(StrToOperacao, "j", toIntermediacao, true);
    Confere(StrToTUnidade, "2", tuQtde, true);
    // The version is matched by its exact text: "1.10" is known, while "1.0" is not, although as a
    // number it equals 1.00.
    Confere(StrToVersaoNFSe, "1.10", ve110, true);
    Confere(StrToVersaoNFSe, "1.0", ve100, false);
    Confere(StrToRegimeEspecialTributacao, "14", retOutros, true);
    Confere(StrToStatusRPS, "2", srCancelado, true);
    // Service names ignore case like the provider names, but a part of one isn't enough: "Gerar"
    // is refused even though "NfseGerar" exists.
    Confere(ServicoToLayOutNFSe, "nfseconsultanfserps", LayNfseConsultaNfseRps, true);
    Confere(ServicoToLayOutNFSe, "Gerar", LayNfseRecepcaoLote, false);
}

// Every member of a two-way table has the code the layouts publish for it and comes back from it: a table
// consistently wrong both ways fails on the published code.
template <class E>
void IdaEVolta(const char *nome, const std::vector<std::string> &publicados, std::string (*ida)(E),
               E (*volta)(bool &, std::string_view))
{
    // The position in the list is the member's value, so the codes must be listed in the order of
    // the enumeration. Members past the end of the list aren't checked. The code that ida
    // produced, not the published one, goes back through volta, so a fault in one direction shows
    // apart from a fault in the other.
    for (size_t i = 0; i < publicados.size(); ++i)
    {
        const std::string codigo = ida(E(i));
        EXPECT_EQ(codigo, publicados[i]) << nome << " " << i;
        bool ok = false;
        EXPECT_EQ(volta(ok, codigo), E(i)) << nome << " " << codigo;
        EXPECT_TRUE(ok) << nome << " " << codigo;
    }
}

// The codes "primeiro" to "primeiro + n - 1" as text.
std::vector<std::string> Numeros(int primeiro, int n)
{
    // Numeros(1, 8) gives "1" to "8". With n at 0 or below the list is empty, and IdaEVolta would
    // then check nothing and pass.
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i)
        r.push_back(std::to_string(primeiro + i));
    return r;
}

TEST(pnfsConversao, CodigosDeIdaEVolta)
{
    IdaEVolta("StatusRPS", {"1", "2"}, StatusRPSToStr, StrToStatusRPS);
    // The count is the last member plus one: exiISSFixo is 7, so eight codes from "1" to "8". A
    // member added before the last one is covered without a change here; one added after it is
    // not, until the name in this expression changes.
    IdaEVolta("ExigibilidadeISS", Numeros(1, exiISSFixo + 1), ExigibilidadeISSToStr, StrToExigibilidadeISS);
    IdaEVolta("Regime", Numeros(0, retOutros + 1), RegimeEspecialTributacaoToStr, StrToRegimeEspecialTributacao);
    IdaEVolta("SimNao", {"1", "2"}, SimNaoToStr, StrToSimNao);
    IdaEVolta("SimNaoInFisc", {"S", "N"}, SimNaoInFiscToStr, StrToSimNaoInFisc);
    // Only the order is unusual: trNone comes last in the enumeration but its code is "0", so
    // Numeros can't build this list.
    IdaEVolta("TipoRPS", {"1", "2", "3", "0"}, TipoRPSToStr, StrToTipoRPS);
    IdaEVolta("Condicao", {"A_VISTA", "NA_APRESENTACAO", "A_PRAZO", "CARTAO_CREDITO", "CARTAO_DEBITO"}, CondicaoToStr,
              StrToCondicao);
    // Only two members are listed because rtIntermediario can't make the round trip: it is written
    // as an empty text, and StrToResponsavelRetencao reads an empty text as rtPrestador.
    IdaEVolta("ResponsavelRetencao", {"1", "2"}, ResponsavelRetencaoToStr, StrToResponsavelRetencao);
    IdaEVolta("TributacaoRPS", {"T", "F", "A", "B", "M", "N", "X", "V", "P"}, TTributacaoRPSToStr, StrToTTributacaoRPS);
    IdaEVolta("Operacao", {"A", "B", "C", "D", "J"}, OperacaoToStr, StrToOperacao);
    // This table shares letters with the TributacaoRPS one but not their places: "F" is the third
    // member here and the second there. The two pairs of functions can't stand in for each other.
    IdaEVolta("Tributacao", {"C", "E", "F", "K", "N", "T", "G", "H", "M"}, TributacaoToStr, StrToTributacao);
    IdaEVolta("Unidade", {"1", "2"}, TUnidadeToStr, StrToTUnidade);
    // The natures' codes are the numbers in their names: the ascending walk with its gaps is
    // NaturezasTemCodigosDistintosNaOrdem; here every one comes back, and a few are anchored.
    for (int i = 0; i <= no991; ++i)
    {
        const std::string codigo = NaturezaOperacaoToStr(TnfseNaturezaOperacao(i));
        bool ok = false;
        EXPECT_EQ(StrToNaturezaOperacao(ok, codigo), TnfseNaturezaOperacao(i)) << codigo;
        EXPECT_TRUE(ok) << codigo;
    }
    for (const auto &[n, codigo] : {std::pair{no0, "0"}, {no15, "15"}, {no50, "50"}, {no101, "101"}, {no991, "991"}})
        EXPECT_EQ(NaturezaOperacaoToStr(n), codigo);
    // An operation's service name is its member's name without "Lay".
    IdaEVolta("Servico",
              {"NfseRecepcaoLote", "NfseConsultaLote", "NfseConsultaNfseRps", "NfseConsultaSitLoteRps",
               "NfseConsultaNfse", "NfseCancelaNfse", "NfseGerar", "NfseRecepcaoLoteSincrono", "NfseSubstituiNfse",
               "NfseAbrirSessao", "NfseFecharSessao"},
              LayOutNFSeToServico, ServicoToLayOutNFSe);
}

// The provider changes which codes are valid: proCenti takes "0" for stRetencao and refuses "3",
// while for proGINFES "0" is no code. Writing takes no provider, so stSubstituicao is "3" in the
// one form there is.
TEST(pnfsConversao, SituacaoTributariaDependeDoProvedor)
{
    bool ok = false;
    EXPECT_EQ(StrToSituacaoTributaria(ok, "0", proCenti), stRetencao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToSituacaoTributaria(ok, "0", proGINFES), stRetencao);
    EXPECT_FALSE(ok);
    // The fallback for a refused code is stRetencao, the same member a valid "0" gives for this
    // provider. Without the flag the two results can't be told apart.
    EXPECT_EQ(StrToSituacaoTributaria(ok, "3", proCenti), stRetencao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToSituacaoTributaria(ok, "2", proGINFES), stNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SituacaoTributariaToStr(stSubstituicao), "3");
}

TEST(pnfsConversao, CodigoParaTexto)
{
    EXPECT_EQ(CondicaoToStr(cpCartaoCredito), "CARTAO_CREDITO");
    // The numbers of the Publica form don't follow the enumeration. cpCartaoCredito comes before
    // cpCartaoDebito there, yet it is "5" and the debit card "4", so the code can't be computed
    // from the member's position.
    EXPECT_EQ(CondicaoToStrPublica(cpCartaoCredito), "5");
    EXPECT_EQ(CondicaoToStrPublica(cpCartaoDebito), "4");
    EXPECT_EQ(RegimeEspecialTributacaoToStr(retOutros), "14");
    EXPECT_EQ(NaturezaOperacaoToStr(no991), "991");
    EXPECT_EQ(NaturezaOperacaoToStr(no50), "50");
    EXPECT_EQ(ResponsavelRetencaoToStr(rtIntermediario), "");
    EXPECT_EQ(ResponsavelRetencaoToStr(rtPrestador), "2");
    // The "none" member of this table and of the next is written as an empty text, not as a zero.
    // The others have two digits, with a leading zero where needed, as in "07".
    EXPECT_EQ(TRegRecToStr(regNenhum), "");
    EXPECT_EQ(TRegRecToStr(regSimplesNacional), "11");
    EXPECT_EQ(TFrmRecToStr(frmNenhum), "");
    EXPECT_EQ(TFrmRecToStr(frmFixoMensal), "07");
    EXPECT_EQ(TipoRPSToStr(trNone), "0");
    EXPECT_EQ(SimNaoInFiscToStr(snSim), "S");
    EXPECT_EQ(TipoEmissaoToStr(teContigenciaNFSe), "C");
    EXPECT_EQ(TipoFreteToStr(tfTomador), "1");
    EXPECT_EQ(TCanhotoToStr(tcRodape), "2");
    EXPECT_EQ(EmpreitadaGlobalToStr(EgOutros), "2");
    EXPECT_EQ(SchemaNFSeToStr(schErro), "Erro");
    EXPECT_EQ(SchemaNFSeToStr(schConsNFSe), "ConsNFSe");
    EXPECT_EQ(LayOutNFSeToSchema(LayNfseSubstituiNfse), schSubNFSe);
    // An operation outside the enumeration gives schErro, whose own text is "Erro". Callers get a
    // schema value in either case and have to compare it with schErro to notice.
    EXPECT_EQ(LayOutNFSeToSchema(TLayOutNFSe(99)), schErro);
    // The comparison is byte for byte, so the accented letter must have the same encoding in this
    // file and in the table.
    EXPECT_EQ(LayOutNFSeToDescricao(LayNfseRecepcaoLoteSincrono), "Enviar Lote - Síncrono");
    EXPECT_DOUBLE_EQ(VersaoNFSeToDbl(ve110), 1.1);
}

TEST(pnfsConversao, NaturezasTemCodigosDistintosNaOrdem)
{
    // Starting below zero lets the first code, 0, pass the strict comparison. From then on each
    // code must be larger than the one before, which proves that no two are equal without keeping
    // a set of them.
    int anterior = -1;
    for (int i = 0; i <= no991; ++i)
    {
        // std::stoi throws on an empty text, so a nature without a code fails the test here
        // instead of passing as zero.
        const int codigo = std::stoi(NaturezaOperacaoToStr(TnfseNaturezaOperacao(i)));
        EXPECT_GT(codigo, anterior);
        // The two gaps are 16 to 49 and 73 to 77. Together with the ascending order this means
        // that the nature after code 15 has to be 50 or higher.
        EXPECT_FALSE((codigo >= 16 && codigo <= 49) || (codigo >= 73 && codigo <= 77)) << codigo;
        anterior = codigo;
    }
}

TEST(pnfsConversao, CidadesESiafi)
{
    struct Caso
    {
        // A city code has seven digits. The table also tries shorter numbers, zero and a negative
        // one, to pin down what the two lookups do with a field filled with something else.
        int ibge;
        const char *cidade;
        const char *siafi;
    };
    const Caso casos[] = {
        {1100015, "Alta Floresta D Oeste/RO", "0033"},
        {1101807, "Vale Do Paraiso/RO", "0979"},
        {1100205, "Porto Velho/RO", "0003"},
        {3550308, "Sao Paulo/SP", "7107"},
        {3304557, "Rio De Janeiro/RJ", "6001"},
        {5300108, "Brasilia/DF", "9701"},
        {5208707, "Goiania/GO", "9373"},
        {4323804, "Xangri-La/RS", "5785"},
        {4312658, "Nao-Me-Toque/RS", "8755"},
        {1100122, "Ji-Parana/RO", "0005"},
        {1505551, "Pau D Arco/PA", "0387"},
        // The two names written otherwise than the rules: the apostrophe dropped, and as two blanks.
        {4317103, "Sant  Ana Do Livramento/RS", "8845"},
        {1100130, "Machadinho Doeste/RO", "0039"},
        {2305407, "Ico/CE", "1409"},
        {5105507, "Vila Bela Da Santissima Trindade/MT", "9109"},
        {2605459, "Fernando De Noronha/PE", "3001"},
        {5218102, "Portelandia/GO", "9557"},
        // Municipalities installed lately: each has its name, state and SIAFI code.
        {2206720, "Nazaria/PI", "1180"},
        {4220000, "Balneario Rincao/SC", "1192"},
        {4314548, "Pinto Bandeira/RS", "1160"},
        {5101837, "Boa Esperanca Do Norte/MT", "1182"},
        // Codes some layouts use for Goiania and Brasilia: a name and no SIAFI code.
        {25300, "Goiânia/GO", ""},
        {33800, "Aparecida de Goiânia/GO", ""},
        {530020, "Brazlandia/DF", ""},
        // Gaps and non-codes.
        {1101808, "", ""},
        {5300109, "", ""},
        {9067, "", "9067"}, // a SIAFI code in the IBGE field passes through
        {33, "", "33"},
        {0, "", ""},
        {-5, "", ""},
    };
    for (const Caso &c : casos)
    {
        EXPECT_EQ(CodCidadeToCidade(c.ibge), c.cidade) << c.ibge;
        // A SIAFI code found through a city is padded to four digits, as "0033" is, while a small
        // number passed straight through comes back as it is: 33 gives "33". Zero and negative
        // numbers give an empty text.
        EXPECT_EQ(CodCidadeToCodSiafi(c.ibge), c.siafi) << c.ibge;
        // The way back is tried only for rows with a real city code and a four-digit SIAFI code.
        // The row 9067 has to be left out, because its SIAFI code leads to a city code of seven
        // digits and not back to 9067. Rows such as 25300 have no SIAFI code to look up.
        if (c.ibge > 9999 && std::string_view(c.siafi).size() == 4)
        {
            EXPECT_EQ(CodSiafiToCodCidade(c.siafi), std::to_string(c.ibge)) << c.siafi;
        }
    }
    // The SIAFI text is read as a number, so "33" finds the same city as the "0033" of the first
    // row. It has to be a number to its end and fit: "12a" and a number of twenty digits both give
    // "-1".
    EXPECT_EQ(CodSiafiToCodCidade("33"), "1100015");
    EXPECT_EQ(CodSiafiToCodCidade("0001"), "1100106");
    EXPECT_EQ(CodSiafiToCodCidade("9997"), "5003157");
    // No SIAFI code leads anywhere: the result says so, whatever the text.
    for (const char *ruim : {"0", "9998", "-1", "", "abc", "12a", "99999999999999999999"})
        EXPECT_EQ(CodSiafiToCodCidade(ruim), "-1") << ruim;
    // 91 gives DF, although the city code of Brasilia in the table above begins with 53. An
    // unknown code gives an empty text.
    EXPECT_EQ(CodigoParaUF(91), "DF");
    EXPECT_EQ(CodigoParaUF(51), "MT");
    EXPECT_EQ(CodigoParaUF(99), "");
}

TEST(pnfsConversao, ListaDeServicos)
{
    struct Caso
    {
        const char *codigo;
        const char *descricao;
    };
    // The code is the item times 100 plus the subitem: 101 is 1.01 and 1412 is 14.12. It is read
    // as a number, so leading zeros, a leading blank and a plus sign don't matter, while a
    // trailing blank or the dotted form "1.01" finds nothing. An item alone, such as "14", isn't a
    // service either.
    const Caso casos[] = {
        {"101", "Analise e desenvolvimento de sistemas."},
        {"0101", "Analise e desenvolvimento de sistemas."},
        {" 101", "Analise e desenvolvimento de sistemas."},
        {"+101", "Analise e desenvolvimento de sistemas."},
        {"105", "Licenciamento ou cessao de direito de uso de programas de computacao."},
        {"1412", "Funilaria e lanternagem."},
        // Rows written otherwise than the published wording.
        {"303",
         "Exploracao de saloes de festas, centro de convencoes, escritorios virtuais, stands,quadras esportivas, "
         "estadios, ginasios, auditorios, casas de espetaculos, parques de diversoes, canchas e congeneres, para "
         "realizacao de eventos ou negocios de qualquer natureza."},
        {"421", "Unidade de atendimento, assistencia ou tratamento movel, e congeneres."},
        {"507", "Unidade de atendimento, assistencia ou tratamento movel e congeneres."},
        {"709", "Varricao, coleta, remocao, incineracao, tratamento, reciclagem, separacao e destinacao final de lixo, "
                "rejeitos e outros residuos Quaisquer. a) reciclagem b) demais casos."},
        {"901", "Hospedagem de qualquer natureza em hoteis, apartservice condominiais, flat , apart-hoteis, hoteis "
                "residencia, residence-service , suite service , hotelaria maritima, moteis, pensoes e congeneres; "
                "ocupacao por temporada com fornecimento de servico (o valor da alimentacao e gorjeta, quando "
                "incluido no preco da diaria, fica sujeito ao Imposto Sobre Servicos)."},
        {"1102", "Vigilancia, seguranca ou monitoramento de bens, pessoas e semoventes"},
        {"1304", "Reprografia, Microfilmagem e digitalizacao."},
        {"301", "(VETADO)"},
        {"714", "(VETADO)"},
        {"715", "(VETADO)"},
        {"1301", "(VETADO)"},
        {"1707", "(VETADO)"},
        {"1520", "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
        {"4030", "Medicina e biomedicina"},
        {"401", "Medicina e biomedicina."},
        {"1.01", ""},
        {"101 ", ""},
        {"", ""},
        {"abc", ""},
        {"14", ""},
        {"-101", ""},
        {"1519", ""},
        {"9999", ""},
    };
    // Descriptions are compared to the last character, because the rows differ in such details:
    // 401 ends in a full stop and 4030, with the same words, doesn't. An unknown code gives an
    // empty text and no error, whereas a vetoed one gives "(VETADO)".
    for (const Caso &c : casos)
        EXPECT_EQ(CodigoToDesc(c.codigo), c.descricao) << c.codigo;
    EXPECT_EQ(CodigoToDesc("1505"), "Cadastro, elaboracao de ficha cadastral, renovacao cadastral e congeneres, "
                                    "inclusao ou exclusao no Cadastro de Emitentes de Cheques sem Fundos CCF ou em "
                                    "quaisquer outros bancos cadastrais.");
    // Subitems the later laws added are there.
    for (const char *novo : {"109", "606", "1105", "1414", "1602", "1725", "2505"})
        EXPECT_FALSE(CodigoToDesc(novo).empty()) << novo;
    EXPECT_NE(CodigoToDesc("1105").find("rastreamento a distancia"), std::string::npos);
}

// A walk over every nature: a caption, or one of the members the layouts print none for. The caption's number is
// the member's own code but for the four the layouts print under another number, so a caption given to the wrong
// member is caught without a second copy of the captions.
TEST(pnfsConversao, LegendasDaNaturezaDaOperacao)
{
    const std::set<TnfseNaturezaOperacao> semLegenda = {no0,   no7,   no8,   no9,   no10,  no11,  no12,  no13,  no14,
                                                        no15,  no50,  no53,  no54,  no55,  no56,  no57,  no60,  no65,
                                                        no66,  no67,  no70,  no71,  no72,  no102, no104, no105, no107,
                                                        no108, no109, no110, no113, no115, no116, no117, no551};
    ASSERT_EQ(semLegenda.size(), 35u);
    // The caption of no52 begins with "9", not "52"; these four rows state such numbers for the
    // comparison below. None of the four may also be in semLegenda, as the loop would leave before
    // it reached this map.
    const std::map<TnfseNaturezaOperacao, std::string> outroNumero = {
        {no52, "9"}, {no59, "7"}, {no69, "8"}, {no114, "104"}};
    std::set<std::string> legendas;
    for (int i = 0; i <= no991; ++i)
    {
        const auto n = TnfseNaturezaOperacao(i);
        const std::string codigo = NaturezaOperacaoToStr(n);
        SCOPED_TRACE(codigo);
        const std::string legenda = NaturezaOperacaoToDescricao(n);
        // The provider parameter can be left out, and the result is then the same as for
        // proGINFES. Only proPublica is shown to have a wording of its own, for one member.
        EXPECT_EQ(NaturezaOperacaoToDescricao(n, proGINFES), legenda);
        if (semLegenda.count(n))
        {
            EXPECT_EQ(legenda, "");
            EXPECT_EQ(NaturezaOperacaoToDescricao(n, proPublica), "");
            continue;
        }
        // The first separator is the one that ends the number. Captions may contain more of them,
        // as the one of no613 does, so a search from the end would take part of the wording for
        // the number.
        const size_t traco = legenda.find(" - ");
        ASSERT_NE(traco, std::string::npos) << legenda;
        // The separator is three characters long, so traco + 3 is where the wording begins. For "1
        // - Tributação" traco is 1 and the wording starts at 4; a caption that ended at the
        // separator would fail here.
        ASSERT_LT(traco + 3, legenda.size()) << legenda;
        std::string numero = legenda.substr(0, traco);
        numero.erase(std::remove(numero.begin(), numero.end(), '.'), numero.end()); // "5.1" is code 51
        const auto outro = outroNumero.find(n);
        EXPECT_EQ(numero, outro != outroNumero.end() ? outro->second : codigo) << legenda;
        // Two natures with the same wording still differ by their number, so a repeat means that a
        // whole caption was given twice.
        EXPECT_TRUE(legendas.insert(legenda).second) << "twice: " << legenda;
        // no511 is left out because proPublica has another caption for it; both wordings are
        // checked one by one at the end of the test.
        if (n != no511)
        {
            EXPECT_EQ(NaturezaOperacaoToDescricao(n, proPublica), legenda);
        }
    }
    // no991 is the last member, so no991 + 1 is the number of natures. Taking away the 35 without
    // a caption gives the number of distinct captions that must have been collected.
    EXPECT_EQ(legendas.size(), size_t(no991 + 1) - semLegenda.size());

    // A few captions letter for letter as the layouts print them, their slips included.
    const std::pair<TnfseNaturezaOperacao, const char *> publicadas[] = {
        {no1, "1 - Tributação no município"},
        {no52, "9 - Tributacao No Municipio Sem Retenção de ISS"},
        {no114, "104 - ISS devido para origem prestado outro Município"},
        {no613, "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
        {no615, "615 - Prestação de serviço em outro município - devido em outro município - semretenção na fonte"},
        {no952, "952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante "
                "pelo Simples"},
        {no991, "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
    };
    for (const auto &[n, legenda] : publicadas)
        EXPECT_EQ(NaturezaOperacaoToDescricao(n), legenda);
    EXPECT_EQ(NaturezaOperacaoToDescricao(no511, proPublica),
              "511 - ISS devido para outro município (Simples Nacional)");
    EXPECT_EQ(NaturezaOperacaoToDescricao(no511, proGINFES),
              "511 - Prestação de serviço no município - iss mensal sem retenção na fonte");
    // One past the last member is outside the table and gives an empty text, just like a nature
    // without a caption.
    EXPECT_EQ(NaturezaOperacaoToDescricao(TnfseNaturezaOperacao(no991 + 1)), "");
}

TEST(pnfsConversao, LegendasDoRegimeDaExigibilidadeDaRetencaoESimNao)
{
    // The rows in the enumeration are followed by one value past the end and one below zero. Both
    // must give an empty text, so a lookup that checked only the upper bound would fail on -1.
    const std::pair<TnfseRegimeEspecialTributacao, const char *> regimes[] = {
        {retNenhum, "0 - Nenhum"},
        {retMicroempresaMunicipal, "1 - Microempresa municipal"},
        {retEstimativa, "2 - Estimativa"},
        {retSociedadeProfissionais, "3 - Sociedade de profissionais"},
        {retCooperativa, "4 - Cooperativa"},
        {retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
        {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
        {retLucroReal, "7 - Lucro Real"},
        {retLucroPresumido, "8 - Lucro Presumido"},
        {retSimplesNacional, "9 - Simples Nacional"},
        {retImune, "10 - Imune"},
        {retEmpresaIndividualRELI, "11 - Empresa Individual de Resp. Limitada (EIRELI)"},
        {retEmpresaPP, "12 - Empresa de Pequeno Porte (EPP)"},
        {retMicroEmpresario, "13 - Microempresário"},
        {retOutros, "14 - Outros/Sem Vinculo"},
        {TnfseRegimeEspecialTributacao(retOutros + 1), ""},
        {TnfseRegimeEspecialTributacao(-1), ""},
    };
    for (const auto &[r, legenda] : regimes)
        EXPECT_EQ(RegimeEspecialTributacaoToDescricao(r), legenda) << int(r);
    const std::pair<TnfseExigibilidadeISS, const char *> exigibilidades[] = {
        {exiExigivel, "1 - Exigível"},
        {exiNaoIncidencia, "2 - Não Incidência"},
        {exiIsencao, "3 - Isenção"},
        {exiExportacao, "4 - Exportação"},
        {exiImunidade, "5 - Imunidade"},
        {exiSuspensaDecisaoJudicial, "6 - Suspensa Decisao Judicial"},
        {exiSuspensaProcessoAdministrativo, "7 - Suspensa Processo Administrativo"},
        {exiISSFixo, "8 - ISS Fixo"},
        {TnfseExigibilidadeISS(exiISSFixo + 1), ""},
    };
    for (const auto &[e, legenda] : exigibilidades)
        EXPECT_EQ(ExigibilidadeISSToDescricao(e), legenda) << int(e);
    // The number in a caption isn't the member's value: stSubstituicao prints "3", while the value
    // 3 itself is past the end and gives an empty text. Each caption number does match the code
    // that SituacaoTributariaToStr writes.
    const std::pair<TnfseSituacaoTributaria, const char *> situacoes[] = {
        {stRetencao, "1 - Sim"},
        {stNormal, "2 - Não"},
        {stSubstituicao, "3 - Substituição"},
        {TnfseSituacaoTributaria(3), ""},
        {TnfseSituacaoTributaria(-1), ""},
    };
    for (const auto &[st, legenda] : situacoes)
        EXPECT_EQ(SituacaoTributariaToDescricao(st), legenda) << int(st);
    EXPECT_EQ(SimNaoToDescricao(snSim), "Sim");
    EXPECT_EQ(SimNaoToDescricao(snNao), "Não");
    EXPECT_EQ(SimNaoToDescricao(TnfseSimNao(2)), "");
}

TEST(pnfsConversao, NomeLongo)
{
    // 51, March 2024, CNPJ, model 56, number 1201.
    const double data = EncodeDate(2024, 3, 15).fValue;
    // The parts have fixed widths and no separators: state 2, year and month 4, CNPJ 14, model 2,
    // number 15. March 2024 becomes "2403" and 1201 is filled with zeros on the left to fifteen
    // digits. The day of the month, 15 here, isn't in the name.
    EXPECT_EQ(GerarNomeNFSe(51, data, "11222333000181", 1201, 56), "51240311222333000181"
                                                                   "56"
                                                                   "000000000001201");
    // A part longer than its width keeps its leftmost digits: the name keeps its layout.
    const double em2020 = EncodeDate(2020, 3, 15).fValue;
    // Two parts are too long: the state 123 becomes "12", and the number of sixteen digits loses
    // its final 6. Different inputs can therefore give the same name once a part exceeds its
    // width.
    EXPECT_EQ(GerarNomeNFSe(123, em2020, "11222333000181", 1234567890123456, 56), "12200311222333000181"
                                                                                  "56"
                                                                                  "123456789012345");
    // 2 + 4 + 14 + 2 + 15 makes 37 characters, whatever the size of the number.
    EXPECT_EQ(GerarNomeNFSe(43, em2020, "11222333000181", 57, 56).size(), 37u);
}

TEST(pnfsConversao, LimpezaDasRespostas)
{
    // Prefixes go from closing tags as well as from opening ones; otherwise the elements would no
    // longer match and the reply couldn't be parsed.
    EXPECT_EQ(RetirarPrefixos("<ns2:Nfse><tc:Numero>1</tc:Numero></ns2:Nfse>", proGINFES),
              "<Nfse><Numero>1</Numero></Nfse>");
    // For proSigCorp the currency sign goes, but the blank after it stays, and the CDATA wrapper
    // is taken off with its content kept: "R$ 10" followed by x becomes " 10x".
    EXPECT_EQ(RetirarPrefixos("<a>R$ 10<![CDATA[x]]></a>", proSigCorp), "<a> 10x</a>");
    // Governa's type marks go from element names only; text keeps its letters.
    EXPECT_EQ(RetirarPrefixos("<tcNota><tsDescricao>Pacotes de tcp</tsDescricao></tcNota>", proGoverna),
              "<Nota><Descricao>Pacotes de tcp</Descricao></Nota>");
    // The blank in front of the attribute goes with it, so the tag closes directly after its name.
    // The same holds for the namespaces in the next check.
    EXPECT_EQ(RetirarXmlLang("<a xml:lang=\"pt-BR\">x</a>"), "<a>x</a>");
    EXPECT_EQ(RetirarNameSpacesRetorno("<a xmlns=\"\"><b xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/></a>"),
              "<a><b/></a>");
    // The answer is a text, not a number. An address that carries a Cidade element gives "1"; the
    // empty one gives "2".
    EXPECT_EQ(ObterVersaoXML("<Endereco><Cidade>1</Cidade></Endereco>"), "1");
    EXPECT_EQ(ObterVersaoXML("<Endereco/>"), "2");
}

// The seven default namespaces the answers lose (the published ones of SIMPLISS, ISSNET and ABRASF, and
// FISS-LEX's bare name); any other declaration, and every prefixed one, stays.
TEST(pnfsConversao, NameSpacesRetiradosDasRespostas)
{
    // Each of these is matched as a whole value, the empty one included, which is a declaration of
    // its own and not a missing one. The wrapped element shows that the rest of the text is left
    // alone.
    const char *retirados[] = {
        "",
        "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd",
        "http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd",
        "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd",
        "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd",
        "http://www.abrasf.org.br/nfse.xsd",
        "FISS-LEX",
    };
    for (const char *ns : retirados)
        EXPECT_EQ(RetirarNameSpacesRetorno(std::string("<a xmlns=\"") + ns + "\"><b/></a>"), "<a><b/></a>") << ns;
    // Near misses that would be lost to a looser match: another file beside a listed one, a listed
    // value bound to a prefix, and a longer value that merely ends in FISS-LEX. Removing the
    // declaration of ns2 would leave names with that prefix undeclared.
    const char *mantidos[] = {
        "<a xmlns=\"http://www.ginfes.com.br/tipos_v03.xsd\"/>",
        "<a xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd\"/>",
        "<a xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\"/>",
        "<a xmlns=\"http://www.fisslex.com.br/FISS-LEX\"/>",
    };
    for (const char *x : mantidos)
        EXPECT_EQ(RetirarNameSpacesRetorno(x), x);
}

// Blanks and carriage returns touching a bracket go, however many; line feeds and blanks inside a text stay.
TEST(pnfsConversao, EspacosEntreTags)
{
    // A line feed ends the run that is removed on either side of it. In the fourth row the blanks
    // and the carriage return after ">" go up to the line feed, those before "<" go back to it,
    // and the line feed alone remains. Text without a bracket is returned unchanged.
    const std::pair<const char *, const char *> casos[] = {
        {"", ""},
        {"<a>   <b/>", "<a><b/>"},
        {"<a>\r\n<b/>", "<a>\n<b/>"},
        {"<a> \r \n \r<b/>", "<a>\n<b/>"},
        {"<a> x  y </a>", "<a>x  y</a>"},
        {"<a>x\ny</a>", "<a>x\ny</a>"},
        {"texto sem tag", "texto sem tag"},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(RetirarEspacosEntreTags(entrada), saida) << entrada;
}

} // namespace
