// Tests of the INI exchange form: a complete NF-e and NFC-e through INI and back give the same XML, the older key
// names and the reader's defaults, values the reader cannot use, and the list's INI operations.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <functional>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// Both lists share one engine, so a setting changed through motor applies to writing from origem
// and to reading into destino.
class NFeIniTeste : public ::testing::Test
{
protected:
    void SetUp() override { motor.Configuracoes().WebServices().Ambiente = taHomologacao; }
    // The document of the fixture with its XML (and access key) generated.
    NotaFiscal &preparar(void (*preencher)(TNFe &), TpcnModeloDF modelo)
    {
        // Set on the shared engine and left there, so a later load into destino works under the
        // same model.
        motor.NFeConf.ModeloDF = modelo;
        NotaFiscal &n = origem.Add();
        preencher(n.NFe());
        // Gives the document its access key. Without one, GerarNFeIni refuses it, as
        // FailuresRaiseWithTheirTexts shows.
        n.GerarXML();
        return n;
    }
    // Declared before the lists because they take its address. Members are destroyed in reverse
    // order, so the engine also outlives them.
    TZOVaNFeMotor motor;
    TNotasFiscais origem{&motor};
    TNotasFiscais destino{&motor};
};

struct TCasoFixture
{
    const char *Nome;
    void (*Preencher)(TNFe &);
    TpcnModeloDF Modelo;
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class NFeIniIdaEVolta : public NFeIniTeste, public ::testing::WithParamInterface<TCasoFixture>
{};

TEST_P(NFeIniIdaEVolta, XmlOfTheDocumentReadBackEqualsTheOriginal)
{
    NotaFiscal &n = preparar(GetParam().Preencher, GetParam().Modelo);
    const std::string ini = origem.GerarIni();
    // Makes sure the fixture has more than one item and that lines end in CR LF. The next check
    // then proves that no blank line separates the sections.
    ASSERT_NE(ini.find("[Produto002]\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);

    ASSERT_TRUE(destino.LoadFromIni(ini));
    ASSERT_EQ(destino.Count(), 1u);
    NotaFiscal &lida = destino[0];
    // An alert would mean that the reader met a value it could not use in text the writer had just
    // produced.
    EXPECT_TRUE(lida.AlertasIni().empty()) << lida.AlertasIni().front();
    EXPECT_EQ(lida.NFe().infNFe.ID, n.NFe().infNFe.ID);
    EXPECT_EQ(lida.NFe().Det.Count(), n.NFe().Det.Count());
    // Loading also builds the XML, so comparing the two texts covers each field that reaches the
    // XML without naming the fields here.
    EXPECT_EQ(lida.XMLOriginal(), n.XMLOriginal());
    // The document read back writes the same INI again.
    EXPECT_EQ(destino.GerarIni(), ini);
}

// Nome becomes the end of the test's name, so it must be a valid identifier part: letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Fixtures, NFeIniIdaEVolta,
                         ::testing::Values(TCasoFixture{"NFe", nfeteste::PreencherNFe, moNFe},
                                           TCasoFixture{"NFCe", nfeteste::PreencherNFCe, moNFCe}),
                         [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(NFeIniTeste, ChangeStandsInTheLastPaymentAndLineBreaksStayInTheirValue)
{
    NotaFiscal &n = preparar(nfeteste::PreencherNFCe, moNFCe);
    // The text holds a real line break and also a literal backslash followed by x41. If the
    // backslash were not escaped, reading would turn \x41 into the letter A.
    n.NFe().InfAdic.infCpl = "linha 1\r\nlinha 2 \\x41";
    const std::string ini = n.GerarNFeIni();
    const size_t pag2 = ini.find("[pag002]");
    ASSERT_NE(pag2, std::string::npos);
    // The first vTroco anywhere must be the one after [pag002], which proves that the first
    // payment carries none.
    EXPECT_EQ(ini.find("vTroco"), ini.find("vTroco=5", pag2));
    // Carriage return, line feed and backslash are written as \x0D, \x0A and \x5C. A raw line
    // break would end the value and start a new line of the file.
    EXPECT_NE(ini.find("infCpl=linha 1\\x0D\\x0Alinha 2 \\x5Cx41\r\n"), std::string::npos) << ini;

    TNFe lido;
    std::vector<std::string> alertas;
    LerArqIni(lido, ini, {}, alertas);
    EXPECT_EQ(lido.InfAdic.infCpl, "linha 1\r\nlinha 2 \\x41");
    EXPECT_EQ(lido.pag.vTroco, Currency(5));
    ASSERT_EQ(lido.pag.Count(), 2u);
    EXPECT_EQ(lido.pag[1].tPag, fpPagamentoInstantaneo);
}

// The writer puts the export's older places empty beside those of 4.00: the export is read back all the same.
TEST(NFeIniExportacao, AnExportOf400IsReadBackBesideTheEmptyOlderPlaces)
{
    TNFe nfe;
    nfeteste::PreencherNFeCompleta(nfe);
    TNFeW(nfe).GerarXml();
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    // Confirms that the empty older key really is in the text. Without it the checks below would
    // pass without testing the clash.
    ASSERT_NE(ini.find("UFembarq=\r\n"), std::string::npos) << ini;
    TNFe lido;
    std::vector<std::string> alertas;
    LerArqIni(lido, ini, {}, alertas);
    EXPECT_EQ(lido.exporta.UFSaidaPais, "SP");
    EXPECT_EQ(lido.exporta.xLocExporta, "PORTO DE SANTOS");
    EXPECT_EQ(lido.exporta.xLocDespacho, "SANTOS");
}

// ----- older key names and defaults ------------------------------------------------------------------------------

struct TCasoChave
{
    const char *Nome;
    const char *Ini;
    // Must return void, because ASSERT_ macros return from the function they stand in. A failed
    // one leaves only this check, not the test body.
    std::function<void(const TNFe &)> Verificar;
};

class NFeIniChaves : public ::testing::TestWithParam<TCasoChave>
{};

TEST_P(NFeIniChaves, ReaderTakesTheKeysAndDefaultsOfTheForm)
{
    TNFe nfe;
    std::vector<std::string> alertas;
    // These two settings stand in for what the text leaves out: NoKnownSection expects them back
    // as tpAmb and tpEmis.
    TConfIniNFe conf;
    conf.Ambiente = taHomologacao;
    conf.FormaEmissao = teContingencia;
    LerArqIni(nfe, GetParam().Ini, conf, alertas);
    GetParam().Verificar(nfe);
}

const TCasoChave kCasosChave[] = {
    {"NoKnownSection", "[Outra]\nchave=1\n",
     [](const TNFe &n) {
         // No section is recognised, so each value below is either a default of the reader, such
         // as model 65 and country 1058, or comes from conf.
         EXPECT_EQ(n.Ide.modelo, 65);
         EXPECT_EQ(n.Ide.serie, 1);
         EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
         EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
         EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
         EXPECT_EQ(n.Ide.tpEmis, teContingencia);
         EXPECT_EQ(n.Ide.tpNF, tnSaida);
         EXPECT_EQ(n.Ide.verProc, "ZOVaNFe");
         EXPECT_EQ(n.infNFe.Versao, 4.00);
         EXPECT_EQ(n.Det.Count(), 0u);
     }},
    {"OlderNamesWinAndCaseIsIgnored",
     "[IDENTIFICACAO]\nNumero=77\nnNF=5\nNaturezaOperacao=\nnatOp=VENDA\nCodigo=\ncNF=123\nEmissao=15/03/2024 10:30\n"
     "[emit]\nRazao=LOJA\nxNome=OUTRA\nUF=RJ\nCidadeCod=3304557\n"
     "[dest]\nNomeRazao=CLIENTE\nCPF=52998224725\n"
     "[Total]\nValorNota=12,5\nvNF=99\n",
     [](const TNFe &n) {
         EXPECT_EQ(n.Ide.nNF, 77);
         // For this text the mere presence of the older key decides: NaturezaOperacao is empty and
         // still beats natOp=VENDA.
         EXPECT_EQ(n.Ide.natOp, "");
         // The number behaves differently: the empty Codigo is passed over and cNF=123 is used.
         EXPECT_EQ(n.Ide.cNF, 123);
         EXPECT_EQ(n.Ide.dEmi, EncodeDateTime(2024, 3, 15, 10, 30, 0));
         EXPECT_EQ(n.Emit.xNome, "LOJA");
         // The identification has no state or municipality, so they are derived from the issuer:
         // RJ gives 33, and CidadeCod gives cMunFG.
         EXPECT_EQ(n.Ide.cUF, 33);
         EXPECT_EQ(n.Ide.cMunFG, 3304557);
         EXPECT_EQ(n.Dest.xNome, "CLIENTE");
         EXPECT_EQ(n.Dest.CNPJCPF, "52998224725");
         // A decimal comma is accepted, so ValorNota=12,5 reads as 12.5 and wins over vNF=99.
         EXPECT_EQ(n.Total.ICMSTot.vNF, Currency::fromText("12.5"));
     }},
    {"StateAndMunicipalityOfTheIdentificationWinOverTheIssuers",
     "[Identificacao]\ncUF=33\ncMunFG=3304557\n[Emitente]\nUF=SP\nCidadeCod=3550308\n",
     [](const TNFe &n) {
         // The identification's own 33 stands although the issuer is in SP. The issuer's address
         // still keeps its own municipality, checked below.
         EXPECT_EQ(n.Ide.cUF, 33);
         EXPECT_EQ(n.Ide.cMunFG, 3304557);
         EXPECT_EQ(n.Emit.EnderEmit.cMun, 3550308);
     }},
    {"ItemsEndAtTheFirstMissingNumber", "[Produto001]\ncProd=A\n[det001]\ncProd=B\n[Produto003]\ncProd=C\n",
     [](const TNFe &n) {
         // Produto001 and det001 both name item 1, and the Produto section is taken. Number 2 is
         // missing, so reading stops and item 3 is not reached.
         ASSERT_EQ(n.Det.Count(), 1u);
         EXPECT_EQ(n.Det[0].Prod.cProd, "A");
         EXPECT_EQ(n.Det[0].Prod.nItem, 1);
     }},
    {"ItemWithFimCodeEndsTheListUnlessCodigoIsThere",
     "[det001]\ncProd=\n[Produto002]\ncProd=FIM\nCodigo=B\n[Produto003]\ncProd=FIM\n[Produto004]\ncProd=D\n",
     [](const TNFe &n) {
         // Item 1 counts because its key exists, even though it is empty. Item 2 says FIM but has
         // Codigo=B, so it is read as B. Item 3 has only FIM and ends the list, so item 4 is never
         // seen.
         ASSERT_EQ(n.Det.Count(), 2u);
         EXPECT_EQ(n.Det[0].Prod.cProd, "");
         EXPECT_EQ(n.Det[1].Prod.cProd, "B");
     }},
    {"ItemAliasesAndTaxedUnitFollowsCommercial",
     "[det001]\nCodigo=X1\nDescricao=CANETA\nUnidade=CX\nQuantidade=3\nValorUnitario=1.5\n"
     "[ICMS001]\nCSOSN=102\nValorBase=12,5\n[PIS001]\nCST=99\nValorBase=12.5\nAliquota=1,65\n"
     "[IPI001]\nCST=77\nvIPI=9\n",
     [](const TNFe &n) {
         ASSERT_EQ(n.Det.Count(), 1u);
         const TDetCollectionItem &d = n.Det[0];
         EXPECT_EQ(d.Prod.cProd, "X1");
         EXPECT_EQ(d.Prod.xProd, "CANETA");
         // The text gives no taxed unit, quantity or price, so all three are taken from the
         // commercial ones: CX, 3 and 1.5.
         EXPECT_EQ(d.Prod.uTrib, "CX");
         EXPECT_EQ(d.Prod.qTrib, Currency(3));
         EXPECT_EQ(d.Prod.vUnTrib, TDecimal::fromText("1.5"));
         EXPECT_EQ(d.Imposto.ICMS.CSOSN, csosn102);
         // Only CSOSN was given, so CST stays at its first value.
         EXPECT_EQ(d.Imposto.ICMS.CST, cst00);
         EXPECT_EQ(d.Imposto.ICMS.vBC, Currency::fromText("12.50"));
         EXPECT_EQ(d.Imposto.PIS.CST, pis99);
         EXPECT_EQ(d.Imposto.PIS.vBC, Currency::fromText("12.50"));
         EXPECT_EQ(d.Imposto.PIS.pPIS, Currency::fromText("1.65"));
         // 77 is not a known code here, so the whole group is skipped: vIPI stays 0 although the
         // text says 9.
         EXPECT_EQ(d.Imposto.IPI.CST, ipi00);
         EXPECT_EQ(d.Imposto.IPI.vIPI, Currency(0));
     }},
    {"ReferenceKindFromItsKeys",
     "[NFRef001]\nTipo=FIM\nrefCTe=35240111222333000181570010000001231123456781\n"
     "[NFRef002]\nIE=123\nCNPJ=11222333000181\nmod=04\n[NFRef003]\n[NFRef004]\nrefNFe=X\n",
     [](const TNFe &n) {
         // Reference 1 says FIM but holds a refCTe, so it is kept. Reference 2 is recognised as a
         // producer's note by its IE key. Reference 3 is empty and ends the list before number 4.
         ASSERT_EQ(n.Ide.NFref.Count(), 2u);
         EXPECT_EQ(n.Ide.NFref[0].refCTe, "35240111222333000181570010000001231123456781");
         EXPECT_EQ(n.Ide.NFref[1].RefNFP.CNPJCPF, "11222333000181");
         EXPECT_EQ(n.Ide.NFref[1].RefNFP.modelo, "04");
     }},
    {"ChangeFromAnyPaymentAndVolumesWithSeals",
     "[pag001]\ntpag=03\nvPag=10\nvTroco=2\n[pag002]\ntPag=01\nvPag=5\nvTroco=0\n"
     "[vol001]\nEspecie=CAIXA\n[lacres001001]\nnLacre=L1\n[Lacre001002]\nnLacre=FIM\n",
     [](const TNFe &n) {
         ASSERT_EQ(n.pag.Count(), 2u);
         // The key is spelled tpag in the text, and case does not matter.
         EXPECT_EQ(n.pag[0].tPag, fpCartaoCredito);
         EXPECT_EQ(n.pag[0].tBand, bcOutros);
         // The change stands in the first payment, and the 0 in the second must not overwrite the
         // 2.
         EXPECT_EQ(n.pag.vTroco, Currency(2));
         ASSERT_EQ(n.Transp.Vol.Count(), 1u);
         EXPECT_EQ(n.Transp.Vol[0].esp, "CAIXA");
         // Seal sections are numbered by volume and then by seal, and both lacres and Lacre are
         // accepted. The second seal's FIM ends the list and is not stored.
         ASSERT_EQ(n.Transp.Vol[0].Lacres.Count(), 1u);
         EXPECT_EQ(n.Transp.Vol[0].Lacres[0].nLacre, "L1");
     }},
    {"SubstitutionWithAnEmptyBaseIsRead", "[Produto001]\ncProd=A\n[PISST001]\nValorBase=\nValorPISST=1,5\n",
     [](const TNFe &n) {
         ASSERT_EQ(n.Det.Count(), 1u);
         // An empty base reads as 0 but does not hide the group, so ValorPISST is still taken.
         EXPECT_EQ(n.Det[0].Imposto.PISST.vBc, Currency(0));
         EXPECT_EQ(n.Det[0].Imposto.PISST.vPIS, Currency::fromText("1.5"));
     }},
    {"CSOSNZeroIsNoneAndTheGroupIsRead", "[Produto001]\ncProd=A\n[ICMS001]\nCSOSN=0\nValorBase=5\n",
     [](const TNFe &n) {
         ASSERT_EQ(n.Det.Count(), 1u);
         // A CSOSN of 0 means none, yet the rest of the group is read: the base of 5 arrives.
         EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, csosnVazio);
         EXPECT_EQ(n.Det[0].Imposto.ICMS.vBC, Currency(5));
     }},
    {"AReferenceWithoutDataEndsTheList", "[NFRef001]\nTipo=\n[NFRef002]\nrefNFe=X\n",
     [](const TNFe &n) { EXPECT_EQ(n.Ide.NFref.Count(), 0u); }},
    {"DefaultsOfKeysLeftOut",
     "[Identificacao]\nnatOp=VENDA\n[Emitente]\nxNome=LOJA\n[Destinatario]\nxNome=CLIENTE\n"
     "[Produto001]\ncProd=A\n[Veiculo001]\nChassi=9BW\n[Arma001001]\nnSerie=1\n"
     "[ISSQN001]\nvBC=10\ncMunFG=3550308\n[Transportador]\nxNome=T\n[procRef001]\nnProc=1\n"
     "[pag001]\ntPag=03\n",
     [](const TNFe &n) {
         // Each section holds just enough keys to be recognised, so the values checked here are
         // the defaults for keys left out.
         EXPECT_EQ(n.Ide.indPag, ipVista);
         EXPECT_EQ(n.Ide.idDest, doInterna);
         EXPECT_EQ(n.Ide.tpImp, tiRetrato);
         EXPECT_EQ(n.Ide.finNFe, fnNormal);
         EXPECT_EQ(n.Ide.indFinal, cfNao);
         EXPECT_EQ(n.Ide.indPres, pcNao);
         EXPECT_EQ(n.Ide.procEmi, peAplicativoContribuinte);
         EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
         EXPECT_EQ(n.Dest.indIEDest, inContribuinte);
         EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
         EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
         EXPECT_EQ(n.Transp.modFrete, mfContaEmitente);
         EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
         ASSERT_EQ(n.Det.Count(), 1u);
         const TDetCollectionItem &d = n.Det[0];
         EXPECT_EQ(d.Prod.IndTot, itSomaTotalNFe);
         EXPECT_EQ(d.Prod.veicProd.condVeic, cvAcabado);
         ASSERT_EQ(d.Prod.arma.Count(), 1u);
         EXPECT_EQ(d.Prod.arma[0].tpArma, taUsoPermitido);
         EXPECT_EQ(d.Imposto.ISSQN.cPais, 1058);
         EXPECT_EQ(d.Imposto.ISSQN.indISS, iiExigivel);
         EXPECT_EQ(d.Imposto.ISSQN.indIncentivo, iiSim);
         ASSERT_EQ(n.InfAdic.procRef.Count(), 1u);
         EXPECT_EQ(n.InfAdic.procRef[0].indProc, ipSEFAZ);
         ASSERT_EQ(n.pag.Count(), 1u);
         // The payment's own indicator defaults to none, unlike the one of the identification
         // above, which defaults to ipVista.
         EXPECT_EQ(n.pag[0].indPag, ipNenhum);
         EXPECT_EQ(n.pag[0].tpIntegra, tiNaoInformado);
         EXPECT_EQ(n.pag[0].tBand, bcOutros);
     }},
};

INSTANTIATE_TEST_SUITE_P(Casos, NFeIniChaves, ::testing::ValuesIn(kCasosChave),
                         [](const auto &info) { return std::string(info.param.Nome); });

// Blanks at the ends of a text are written and trimmed on reading; the fuel's groups carry the item's number.
TEST(NFeIniTextos, BlanksAtTheEndsAreWrittenAndTrimmedOnReading)
{
    TNFe nfe;
    nfeteste::PreencherNFe(nfe);
    nfe.Emit.xFant = "  LOJA TESTE  ";
    TNFeW(nfe).GerarXml();
    const std::string ini = GerarNFeIni(nfe, TConfIniNFe{});
    EXPECT_NE(ini.find("\r\nxFant=  LOJA TESTE  \r\n"), std::string::npos) << ini;
    // The section is numbered by its item, not by a counter of fuel groups: item 3 gives
    // encerrante003, and there is no encerrante001.
    EXPECT_NE(ini.find("\r\n[encerrante003]\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[encerrante001]"), std::string::npos) << ini;
    TNFe lido;
    std::vector<std::string> alertas;
    LerArqIni(lido, ini, {}, alertas);
    EXPECT_TRUE(alertas.empty()) << alertas.front();
    EXPECT_EQ(lido.Emit.xFant, "LOJA TESTE");
    ASSERT_EQ(lido.Det.Count(), 3u);
    EXPECT_EQ(lido.Det[2].Prod.comb.encerrante.vEncFin, Currency::fromText("126.5"));
}

// The address number and complement are set only by a value: an empty or absent key keeps the one held.
TEST(NFeIniTextos, AnEmptyAddressNumberKeepsTheOneHeld)
{
    TNFe nfe;
    // Held before the read, so the checks can tell a value that was kept from one that was
    // cleared.
    nfe.Emit.EnderEmit.nro = "100";
    nfe.Emit.EnderEmit.xCpl = "SALA 1";
    nfe.Dest.EnderDest.nro = "200";
    std::vector<std::string> alertas;
    LerArqIni(nfe, "[Emitente]\nNumero=\nxCpl=\n[Destinatario]\nnro=10\n", {}, alertas);
    EXPECT_EQ(nfe.Emit.EnderEmit.nro, "100");
    EXPECT_EQ(nfe.Emit.EnderEmit.xCpl, "SALA 1");
    EXPECT_EQ(nfe.Dest.EnderDest.nro, "10");
}

// ----- values the reader cannot use ------------------------------------------------------------------------------

TEST(NFeIniValores, UnusableValuesAreReportedAndTheRestIsRead)
{
    TNFe nfe;
    std::vector<std::string> alertas;
    LerArqIni(nfe,
              "[Identificacao]\nnatOp=VENDA\ndEmi=2024-03-15T10:30:00-03:00\ntpNF=7\nnNF=abc\nSerie=2\n"
              "[Produto001]\ncProd=A\nxProd=LAPIS\nvProd=1.234,56\nqCom=2\n",
              {}, alertas);
    EXPECT_EQ(nfe.Ide.natOp, "VENDA");
    EXPECT_EQ(nfe.Ide.serie, 2);
    // The ISO form is refused, and the field stays at the empty date instead of receiving part of
    // the text.
    EXPECT_EQ(nfe.Ide.dEmi, TDateTime());
    // 7 is no code of the table, so the field ends at tnSaida, the same value as when the key is
    // left out.
    EXPECT_EQ(nfe.Ide.tpNF, tnSaida);
    EXPECT_EQ(nfe.Ide.nNF, 0);
    ASSERT_EQ(nfe.Det.Count(), 1u);
    EXPECT_EQ(nfe.Det[0].Prod.xProd, "LAPIS");
    // A thousands separator makes the whole number unusable. It becomes 0 and not 1.234 or 1, and
    // the alert names the original text.
    EXPECT_EQ(nfe.Det[0].Prod.vProd, Currency(0));
    EXPECT_EQ(nfe.Det[0].Prod.qCom, Currency(2));
    const std::vector<std::string> esperado = {
        "Seção [Identificacao], chave \"dEmi\": data inválida (esperado dd/mm/aaaa hh:nn:ss) "
        "\"2024-03-15T10:30:00-03:00\".",
        "Seção [Identificacao], chave \"nNF\": número inteiro inválido \"abc\".",
        "Seção [Identificacao], chave \"tpNF\": código desconhecido \"7\".",
        "Seção [Produto001], chave \"vProd\": número decimal inválido \"1.234,56\".",
    };
    // Sorted before comparing, so the test does not depend on the order in which the reader meets
    // the keys.
    std::vector<std::string> ordenado = alertas;
    std::sort(ordenado.begin(), ordenado.end());
    EXPECT_EQ(ordenado, esperado);
}

// ----- the list's operations and their failures -----------------------------------------------------------------

TEST_F(NFeIniTeste, ListOperations)
{
    EXPECT_EQ(origem.GerarIni(), "");
    preparar(nfeteste::PreencherNFe, moNFe);
    const std::string ini = origem.GerarIni();
    ASSERT_TRUE(destino.LoadFromIni(ini));
    // Loading appends and does not replace, so the same text twice gives two documents.
    ASSERT_TRUE(destino.LoadFromIni(ini));
    EXPECT_EQ(destino.Count(), 2u);

    const std::string arquivo = nfeteste::PastaTemp() + "/nota.ini";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. Binary mode keeps the CR LF pairs as they are.
    std::ofstream(arquivo, std::ios::binary) << ini;
    // The same method takes either INI text or a file name.
    ASSERT_TRUE(destino.LoadFromIni(arquivo));
    EXPECT_EQ(destino[2].XMLOriginal(), origem[0].XMLOriginal());
}

TEST_F(NFeIniTeste, FailuresRaiseWithTheirTexts)
{
    // Returns the message of the engine's own exception type, or "sem exceção" when nothing is
    // thrown. Another exception type is not caught here and fails the test.
    auto mensagem = [](const std::function<void()> &f) {
        try
        {
            f();
        }
        catch (const EZOVaNFeException &e)
        {
            return std::string(e.what());
        }
        return std::string("sem exceção");
    };
    motor.NFeConf.ModeloDF = moNFCe;
    // Added without GerarXML, so it has no access key. The "NFCe" in the message follows the model
    // set just before.
    NotaFiscal &semChave = origem.Add();
    EXPECT_EQ(mensagem([&] { semChave.GerarNFeIni(); }), "NFCe Inconsistente para gerar INI. Chave Inválida.");
    EXPECT_EQ(mensagem([&] { destino.LoadFromIni(""); }), "String INI informada não é válida.");
    EXPECT_EQ(mensagem([&] { destino.LoadFromIni("<NFe></NFe>"); }), "String INI informada não é válida.");
    // This text is taken as a file name, so the failure is about the missing file and not about
    // invalid INI text.
    EXPECT_EQ(mensagem([&] { destino.LoadFromIni("/nao/existe.ini"); }), "Arquivo: /nao/existe.ini não encontrado.");

    // Defaults that are no code of their table (finNFe "0", motDesICMS "0", an empty tpViaTransp or indISS) are
    // no values of the text: a form without those keys is read.
    const size_t antesDoPadrao = destino.Count();
    EXPECT_EQ(mensagem([&] {
                  destino.LoadFromIni("[Identificacao]\nnatOp=VENDA\n[Emitente]\nUF=SP\nCidadeCod=3550308\n"
                                      "[Produto001]\ncProd=A\n[DI001001]\nnDi=123\n[ICMS001]\nCST=40\n"
                                      "[ISSQN001]\nvBC=10\ncMunFG=3550308\n");
              }),
              "sem exceção");
    ASSERT_EQ(destino.Count(), antesDoPadrao + 1);
    EXPECT_TRUE(destino[antesDoPadrao].AlertasIni().empty()) << destino[antesDoPadrao].AlertasIni().front();
    EXPECT_EQ(destino[antesDoPadrao].NFe().Ide.finNFe, fnNormal);
    // The document was accepted, so its XML was built during the load.
    EXPECT_FALSE(destino[antesDoPadrao].XMLOriginal().empty());

    // A value that cannot be read refuses the document, naming every such value; no XML is built from a 0 put in
    // its place.
    motor.NFeConf.ModeloDF = moNFe;
    NotaFiscal &boa = preparar(nfeteste::PreencherNFe, moNFe);
    std::string ini = boa.GerarNFeIni();
    // The line breaks on both sides make the match a whole line, so a longer number such as 1000
    // or a key that merely ends in vProd is not hit.
    const std::string vProd = "\r\nvProd=100\r\n";
    ASSERT_NE(ini.find(vProd), std::string::npos) << ini;
    ini.replace(ini.find(vProd), vProd.size(), "\r\nvProd=1.000,00\r\n");
    // The six characters replaced are CR, LF and "nNF=". The old number 1234 stays behind the
    // inserted text, which gives the "12x1234" of the message.
    ini.replace(ini.find("\r\nnNF="), 6, "\r\nnNF=12x");
    const size_t antes = destino.Count();
    EXPECT_EQ(mensagem([&] { destino.LoadFromIni(ini); }),
              "INI com valores que não podem ser lidos:\r\n"
              "Seção [Identificacao], chave \"nNF\": número inteiro inválido \"12x1234\".\r\n"
              "Seção [Produto001], chave \"vProd\": número decimal inválido \"1.000,00\".");
    // The refused document still joins the list, with no XML and with its two alerts, so a caller
    // can inspect what was wrong.
    ASSERT_EQ(destino.Count(), antes + 1);
    EXPECT_EQ(destino[antes].XMLOriginal(), "");
    EXPECT_EQ(destino[antes].AlertasIni().size(), 2u);

    // A NUL byte before a key would drop it (nNF read as 0): the text is refused with the line.
    std::string comNulo = boa.GerarNFeIni();
    // Skips the two line-break characters, so the NUL lands directly before the key's first
    // letter.
    const size_t nNF = comNulo.find("\r\nnNF=") + 2;
    comNulo.insert(nNF, 1, '\0');
    const size_t linha = static_cast<size_t>(std::count(comNulo.begin(), comNulo.begin() + long(nNF), '\n')) + 1;
    EXPECT_EQ(mensagem([&] { destino.LoadFromIni(comNulo); }),
              "INI inválido: caractere nulo na linha " + std::to_string(linha) + ".");
}

TEST(TZOVaIniFile, SectionsAndKeysIgnoreCaseAndKeepTheirOrder)
{
    TZOVaIniFile ini;
    // Covers a key before the first section, a comment, and blanks around a section name, a key
    // and a value. The first two are dropped and the blanks are trimmed.
    ini.SetText("antes=1\n; comentario\n[ Sec ]\n  Chave =  valor com espaço  \nvazia=\n[Outra]\nb=2\n");
    EXPECT_TRUE(ini.SectionExists("sec"));
    EXPECT_EQ(ini.Valor("SEC", "chave"), "valor com espaço");
    EXPECT_EQ(ini.Valor("Sec", "vazia"), "");
    // An absent key gives nullopt, while the empty one above gives an empty text, so callers can
    // tell the two apart.
    EXPECT_EQ(ini.Valor("Sec", "antes"), std::nullopt);
    EXPECT_EQ(ini.ReadString("Outra", "falta", "FIM"), "FIM");
    // Finds the existing entry despite the different case and replaces only its value. The section
    // and key keep the spelling and place they were read with.
    ini.WriteString("SEC", "CHAVE", "novo");
    // Each section is followed by an empty line here, and neither the comment nor the key outside
    // a section comes back.
    const std::vector<std::string> linhas = {"[Sec]", "Chave=novo", "vazia=", "", "[Outra]", "b=2", ""};
    EXPECT_EQ(ini.Linhas(), linhas);
}
} // namespace
