// NFeTesteSupport.cpp - fixtures of the NF-e tests.
#include "NFeTesteSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "base/DateTime.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "testing/Arquivos.h"
#include "testing/SchemaXml.h"

namespace nfeteste
{
namespace
{
// Fills the issuer, the note header and the technical contact that the four Preencher functions
// share. It must run first in each of them, because they then overwrite some of its values, such
// as nNF, idDest, tpEmis or the whole issuer identity. Called later, it would put the defaults
// back.
void emitente(TNFe &nfe)
{
    // Layout 4.00 goes with the PL_009_V4 schema folder that ValidarSchema uses, so the two have
    // to change together.
    nfe.infNFe.Versao = 4.00;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 40213785;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.serie = 1;
    ide.nNF = 1234;
    // The issue moment is a constant, so whatever is derived from it does not depend on the clock.
    ide.dEmi = EncodeDateTime(2024, 3, 15, 10, 30, 0);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    // The taxable event is in the issuer's own city, so this code equals EnderEmit.cMun below.
    ide.cMunFG = 3550308;
    ide.tpEmis = teNormal;
    ide.tpAmb = taHomologacao;
    ide.finNFe = fnNormal;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = "Kivo 1.0";

    TEmit &e = nfe.Emit;
    // The same CNPJ appears in the certificate subject made by Certificado and in the referenced
    // access keys of the issuer. Change it in all those places or the fixtures stop describing one
    // company.
    e.CNPJCPF = "11222333000181";
    // The ampersand is deliberate test data: it has to be escaped before it can appear as XML
    // text.
    e.xNome = "LOJA DE TESTE & CIA LTDA";
    e.xFant = "LOJA TESTE";
    e.EnderEmit.xLgr = "RUA DAS FLORES";
    e.EnderEmit.nro = "100";
    e.EnderEmit.xBairro = "CENTRO";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "SAO PAULO";
    e.EnderEmit.UF = "SP";
    e.EnderEmit.CEP = 1001000;
    // Phone and IE carry punctuation here while the layout takes bare digits, so they exercise the
    // clean-up on the way to the XML.
    e.EnderEmit.fone = "(11) 3333-4444";
    e.IE = "110.042.490.114";
    e.CRT = crtRegimeNormal;

    nfe.infRespTec.CNPJ = "11222333000181";
    nfe.infRespTec.xContato = "Suporte Kivo";
    nfe.infRespTec.email = "suporte@kivo.test";
    nfe.infRespTec.fone = "1133334444";
}

// Appends one product line with PIS and COFINS by rate and returns a reference into nfe.Det, so
// the caller can add ICMS and the rest. Callers finish with that reference before they add the
// next item, and so do not rely on addresses staying put when the collection grows.
TDetCollectionItem &item(TNFe &nfe, int n, const char *descricao, Currency valor)
{
    TDetCollectionItem &d = nfe.Det.New();
    TProd &p = d.Prod;
    // The caller passes n counting from 1 in order of insertion; it also gives the product code,
    // so item 3 becomes P3.
    p.nItem = n;
    p.cProd = "P" + std::to_string(n);
    p.xProd = descricao;
    p.NCM = "61091000";
    p.CFOP = "5.102";
    p.uCom = "UN";
    // Quantity is fixed at 2 and the unit price is half the value, which keeps quantity times
    // price equal to vProd: for 100 it is 2 x 50. The taxable unit repeats the same figures.
    p.qCom = 2;
    p.vUnCom = valor / 2;
    p.vProd = valor;
    p.uTrib = "UN";
    p.qTrib = 2;
    p.vUnTrib = valor / 2;
    d.Imposto.PIS.CST = pis01;
    d.Imposto.PIS.vBC = valor;
    // The rate is stored as a percentage, while the amount below multiplies by the matching
    // fraction, 0.0165. Both must change together. Giving the number as text keeps it from passing
    // through a binary double.
    d.Imposto.PIS.pPIS = Currency::fromText("1.65");
    // Rounded per item to cents, before any summing: a value of 5 gives 0.0825, stored as 0.08.
    // totais therefore adds amounts that are already rounded.
    d.Imposto.PIS.vPIS = (valor * Currency::fromText("0.0165")).round(2);
    d.Imposto.COFINS.CST = cof01;
    d.Imposto.COFINS.vBC = valor;
    d.Imposto.COFINS.pCOFINS = Currency::fromText("7.6");
    d.Imposto.COFINS.vCOFINS = (valor * Currency::fromText("0.076")).round(2);
    return d;
}

// Sums the items into the ICMS totals. It adds onto what the totals already hold, so it has to run
// once, on a note with fresh totals, after the last item is in place. Just five amounts are
// summed; IPI, substitution, freight and the like are set by the caller afterwards.
void totais(TNFe &nfe)
{
    TICMSTot &t = nfe.Total.ICMSTot;
    for (const auto &d : nfe.Det)
    {
        t.vProd += d.Prod.vProd;
        t.vBC += d.Imposto.ICMS.vBC;
        t.vICMS += d.Imposto.ICMS.vICMS;
        t.vPIS += d.Imposto.PIS.vPIS;
        t.vCOFINS += d.Imposto.COFINS.vCOFINS;
    }
    // The note total starts as the plain sum of products. A caller with other charges has to
    // overwrite it after this call, not before.
    t.vNF = t.vProd;
}
} // namespace

// Builds an interstate NF-e of three items: a taxed one with IPI, one with ICMS withheld earlier
// plus import and batch data, and bottled gas. It appends to collections and adds to totals, so it
// expects a new TNFe; a second call on the same object would double the items.
void PreencherNFe(TNFe &nfe)
{
    emitente(nfe);
    // 55 is the model code of the NF-e, 65 that of the NFC-e; the same code goes into generated
    // access keys.
    nfe.Ide.modelo = 55;
    nfe.Ide.tpImp = tiRetrato;
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.indPres = pcPresencial;
    nfe.Ide.dSaiEnt = EncodeDateTime(2024, 3, 15, 11, 0, 0);
    TNFrefCollectionItem &ref = nfe.Ide.NFref.New();
    // The key of the referenced note is generated instead of typed, which gives it a computed
    // check digit. It names the same issuer but document 1123, so it differs from this note's own
    // number, 1234.
    ref.refNFe = GerarChaveAcesso(35, EncodeDate(2024, 3, 1), "11222333000181", 1, 1123, 1, 12345678, 55);

    TDest &d = nfe.Dest;
    // Written with its mask on purpose; the carrier below has the same CNPJ as bare digits, so
    // both spellings occur in one note.
    d.CNPJCPF = "04.252.011/0001-10";
    // Angle brackets would open a tag if they reached the XML unescaped.
    d.xNome = "CLIENTE <DESTINO> LTDA";
    d.EnderDest.xLgr = "AV BRASIL";
    d.EnderDest.nro = "2000";
    d.EnderDest.xBairro = "JARDIM";
    d.EnderDest.cMun = 3304557;
    d.EnderDest.xMun = "RIO DE JANEIRO";
    d.EnderDest.UF = "RJ";
    d.EnderDest.CEP = 20000000;
    d.indIEDest = inNaoContribuinte;
    d.Email = "cliente@exemplo.test";
    // Replaces the internal destination set by emitente, since the issuer is in SP and the buyer
    // in RJ.
    nfe.Ide.idDest = doInterestadual;

    TDetCollectionItem &i1 = item(nfe, 1, "CAMISETA ALGODAO", 100);
    i1.Prod.cEAN = "7891234567895";
    i1.Prod.cEANTrib = "7891234567895";
    // Item 1 alone carries an approximate tax amount, so the total set after totais repeats this
    // same 31.45.
    i1.Imposto.vTotTrib = Currency::fromText("31.45");
    TICMS &icms = i1.Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst00;
    icms.modBC = dbiValorOperacao;
    // 12% of 100 gives the ICMS of 12, and 5% of the same base gives the IPI of 5 further down.
    icms.vBC = 100;
    icms.pICMS = 12;
    icms.vICMS = 12;
    i1.Imposto.IPI.CST = ipi50;
    i1.Imposto.IPI.cEnq = "999";
    i1.Imposto.IPI.vBC = 100;
    i1.Imposto.IPI.pIPI = 5;
    i1.Imposto.IPI.vIPI = 5;
    i1.infAdProd = "Tamanho M";

    TDetCollectionItem &i2 = item(nfe, 2, "BERMUDA JEANS", 80);
    i2.Prod.CEST = "28.038.00";
    i2.Prod.indEscala = ieRelevante;
    // With CST 60 the tax was withheld earlier, so the figures go into the Ret fields: 18% of 70
    // is 12.60. vBC and vICMS are not set, and those are the fields totais reads.
    i2.Imposto.ICMS.CST = cst60;
    i2.Imposto.ICMS.vBCSTRet = 70;
    i2.Imposto.ICMS.pST = 18;
    i2.Imposto.ICMS.vICMSSTRet = Currency::fromText("12.60");
    TDICollectionItem &di = i2.Prod.DI.New();
    int ano = 0, mes = 0, dia = 0;
    // Only the DI number follows the clock; its dates stay in 2024. In 2025 the number would be
    // 250123456789, two digits of the year followed by ten fixed ones.
    DecodeDate(Today(), ano, mes, dia);
    di.nDi = IntToStrZero(ano % 100, 2) + "0123456789"; // a DI of this year (the check accepts the year +-1)
    di.dDi = EncodeDate(2024, 2, 1);
    di.xLocDesemb = "SANTOS";
    di.UFDesemb = "SP";
    di.dDesemb = EncodeDate(2024, 2, 5);
    di.tpViaTransp = tvMaritima;
    di.vAFRMM = Currency::fromText("12.5");
    di.tpIntermedio = tiContaPropria;
    di.cExportador = "EXP-01";
    TAdiCollectionItem &adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = "FAB-01";
    i2.Prod.rastro.New();
    // Index 0 is the batch just appended, because the collection of this new item was empty. The
    // batch quantity of 2 matches the qCom that item sets.
    i2.Prod.rastro[0].nLote = "L001";
    i2.Prod.rastro[0].qLote = 2;
    i2.Prod.rastro[0].dFab = EncodeDate(2024, 1, 10);
    i2.Prod.rastro[0].dVal = EncodeDate(2026, 1, 10);

    TDetCollectionItem &i3 = item(nfe, 3, "GAS LP 13KG", 120);
    i3.Prod.NCM = "27111910";
    i3.Prod.CFOP = "5656";
    i3.Prod.uCom = "KG";
    i3.Prod.uTrib = "KG";
    i3.Imposto.ICMS.CST = cst60;
    TComb &gas = i3.Prod.comb;
    gas.cProdANP = 210203001; // liquefied petroleum gas
    gas.descANP = "GLP";
    // The three shares of the gas mix add up to 100: 60 + 30.5 + 9.5.
    gas.pGLP = 60;
    gas.pGNn = Currency::fromText("30.5");
    gas.pGNi = Currency::fromText("9.5");
    gas.vPart = 5;
    gas.UFcons = "SP";
    gas.encerrante.nBico = 1;
    gas.encerrante.nTanque = 2;
    gas.encerrante.vEncIni = 100;
    // The closing reading has to be above the opening one; here the difference is 26.5.
    gas.encerrante.vEncFin = Currency::fromText("126.5");

    // All three items exist by now, so vProd becomes 100 + 80 + 120 = 300. The lines below rely on
    // that sum and would be overwritten if they came first.
    totais(nfe);
    nfe.Total.ICMSTot.vIPI = 5;
    // The IPI is charged on top of the products: 300 + 5 = 305.
    nfe.Total.ICMSTot.vNF = nfe.Total.ICMSTot.vProd + Currency(5);
    nfe.Total.ICMSTot.vTotTrib = Currency::fromText("31.45");

    TTransp &t = nfe.Transp;
    t.modFrete = mfContaDestinatario;
    t.Transporta.CNPJCPF = "04252011000110";
    t.Transporta.xNome = "TRANSPORTES RAPIDOS";
    t.Transporta.IE = "ISENTO";
    t.Transporta.xEnder = "RODOVIA 1, KM 2";
    t.Transporta.xMun = "CAMPINAS";
    t.Transporta.UF = "SP";
    TVolCollectionItem &v = t.Vol.New();
    v.qVol = 2;
    v.esp = "CAIXA";
    v.pesoL = Currency::fromText("1.5");
    // Gross weight is kept no lower than net weight.
    v.pesoB = 2;
    v.Lacres.New().nLacre = "LAC-1";

    nfe.Cobr.Fat.nFat = "1234";
    // The invoice, its single instalment and the payment all copy the note total of 305, so they
    // keep agreeing when an item price changes.
    nfe.Cobr.Fat.vOrig = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.vLiq = nfe.Total.ICMSTot.vNF;
    TDupCollectionItem &dup = nfe.Cobr.Dup.New();
    dup.nDup = "001";
    dup.dVenc = EncodeDate(2024, 4, 15);
    dup.vDup = nfe.Total.ICMSTot.vNF;

    TpagCollectionItem &pg = nfe.pag.New();
    pg.indPag = ipPrazo;
    pg.tPag = fpBoletoBancario;
    pg.vPag = nfe.Total.ICMSTot.vNF;

    // The accented letter is outside ASCII and tests the character encoding of the output. Saving
    // this source in another encoding can change the bytes of the fixture.
    nfe.InfAdic.infCpl = "Pedido 55; entregar no período da manhã";
    TobsContCollectionItem &oc = nfe.InfAdic.obsCont.New();
    // In the layout xCampo is an XML attribute, so the double quotes test escaping that plain
    // element text does not need.
    oc.xCampo = "Vendedor\"A\"";
    oc.xTexto = "Maria";
    nfe.autXML.New().CNPJCPF = "04252011000110";
}

// Builds a consumer receipt, model 65, with a taxed and an exempt item and a split payment. Like
// the other builders it expects a new TNFe.
void PreencherNFCe(TNFe &nfe)
{
    emitente(nfe);
    nfe.Ide.modelo = 65;
    nfe.Ide.nNF = 77;
    nfe.Ide.tpImp = tiNFCe;
    nfe.Ide.indFinal = cfConsumidorFinal;
    nfe.Ide.indPres = pcPresencial;
    nfe.Dest.CNPJCPF = "529.982.247-25";
    nfe.Dest.indIEDest = inNaoContribuinte;

    TDetCollectionItem &i1 = item(nfe, 1, "REFRIGERANTE 2L", 10);
    i1.Imposto.ICMS.CST = cst00;
    i1.Imposto.ICMS.modBC = dbiValorOperacao;
    i1.Imposto.ICMS.vBC = 10;
    i1.Imposto.ICMS.pICMS = 18;
    i1.Imposto.ICMS.vICMS = Currency::fromText("1.80");
    TDetCollectionItem &i2 = item(nfe, 2, "PAO FRANCES", 5);
    i2.Prod.uCom = "KG";
    i2.Prod.uTrib = "KG";
    // CST 40 is exempt, so no base or tax is set for this item; the ICMS totals come from the
    // first item, 10 and 1.80.
    i2.Imposto.ICMS.CST = cst40;
    totais(nfe);
    nfe.Transp.modFrete = mfSemFrete;

    TpagCollectionItem &cartao = nfe.pag.New();
    cartao.tPag = fpCartaoCredito;
    cartao.vPag = 10;
    cartao.tpIntegra = tiPagNaoIntegrado;
    cartao.CNPJ = "04252011000110";
    cartao.tBand = bcMasterCard;
    cartao.cAut = "A1B2C3";
    TpagCollectionItem &pix = nfe.pag.New();
    pix.tPag = fpPagamentoInstantaneo;
    pix.vPag = 10;
    // Paid amounts less change must equal the total: 10 by card + 10 by instant payment - 5 = 15,
    // the sum of the two items.
    nfe.pag.vTroco = 5;
}

// Builds a note that fills as many optional groups as it can, with sixteen items that each take a
// different tax or product path. The amounts in an item mostly follow from each other, and several
// totals are typed by hand from them, so changing an item means updating the totals near the end.
void PreencherNFeCompleta(TNFe &nfe)
{
    emitente(nfe);
    TIde &ide = nfe.Ide;
    ide.modelo = 55;
    ide.nNF = 4321;
    ide.tpImp = tiPaisagem;
    // Contingency issue requires the moment it began and a justification, which is why dhCont and
    // xJust are filled below. The start, 9:00, is before the issue time of 10:30.
    ide.tpEmis = teSVCAN;
    ide.finNFe = fnComplementar;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcInternet;
    ide.idDest = doInterestadual;
    ide.dSaiEnt = EncodeDateTime(2024, 3, 16, 8, 15, 0);
    ide.dhCont = EncodeDateTime(2024, 3, 15, 9, 0, 0);
    ide.xJust = "Falha de comunicacao com a SEFAZ de origem";
    // Six references follow, each a new entry with a single kind filled in, because the layout
    // treats the kinds as alternatives within one NFref.
    ide.NFref.New().refNFe = GerarChaveAcesso(35, EncodeDate(2024, 2, 1), "11222333000181", 1, 99, 1, 11111111, 55);
    TRefNF &nf = ide.NFref.New().RefNF;
    nf.cUF = 35;
    // Year comes before month in this field: 2402 is February 2024.
    nf.AAMM = "2402";
    nf.CNPJ = "04252011000110";
    nf.modelo = 1;
    nf.serie = 2;
    nf.nNF = 345;
    TRefNFP &produtor = ide.NFref.New().RefNFP;
    produtor.cUF = 31;
    produtor.AAMM = "2401";
    produtor.CNPJCPF = "04252011000110";
    produtor.IE = "0623079040081";
    produtor.modelo = "04";
    produtor.serie = 1;
    produtor.nNF = 77;
    // A second producer reference, this time with an 11-digit CPF and an exempt IE, covers the
    // other branch of the CNPJ or CPF choice.
    TRefNFP &pessoa = ide.NFref.New().RefNFP;
    pessoa.cUF = 31;
    pessoa.AAMM = "2401";
    pessoa.CNPJCPF = "52998224725";
    pessoa.IE = "ISENTO";
    pessoa.modelo = "01";
    pessoa.serie = 3;
    pessoa.nNF = 78;
    // Model 57 makes this the key of a CT-e, not of an NF-e.
    ide.NFref.New().refCTe = GerarChaveAcesso(35, EncodeDate(2024, 2, 10), "04252011000110", 1, 555, 1, 22222222, 57);
    TRefECF &ecf = ide.NFref.New().RefECF;
    ecf.modelo = ECFModRef2D;
    ecf.nECF = "001";
    ecf.nCOO = "000123";

    TAvulsa &a = nfe.Avulsa;
    a.CNPJ = "04252011000110";
    a.xOrgao = "SEFAZ SP";
    a.matr = "12345";
    a.xAgente = "AGENTE FISCAL";
    a.fone = "1132225555";
    a.UF = "SP";
    a.nDAR = "DAR-1";
    a.dEmi = EncodeDate(2024, 3, 14);
    a.vDAR = Currency::fromText("10.50");
    a.repEmi = "POSTO FISCAL 1";
    a.dPag = EncodeDate(2024, 3, 15);

    TDest &d = nfe.Dest;
    d.CNPJCPF = "52998224725";
    d.xNome = "CONSUMIDOR";
    d.EnderDest.xLgr = "RUA B";
    d.EnderDest.nro = "5";
    d.EnderDest.xCpl = "AP 12";
    d.EnderDest.xBairro = "VILA";
    d.EnderDest.cMun = 3106200;
    d.EnderDest.xMun = "BELO HORIZONTE";
    d.EnderDest.UF = "MG";
    d.EnderDest.CEP = 30110000;
    d.EnderDest.fone = "3133334444";
    d.indIEDest = inNaoContribuinte;
    d.ISUF = "123456789";
    d.IM = "998877";
    d.Email = "consumidor@exemplo.test";
    TLocal &r = nfe.Retirada;
    r.CNPJCPF = "04252011000110";
    r.xNome = "DEPOSITO CENTRAL";
    r.xLgr = "RUA DO DEPOSITO";
    r.nro = "9";
    r.xBairro = "DISTRITO";
    r.cMun = 3509502;
    r.xMun = "CAMPINAS";
    r.UF = "SP";
    r.CEP = 13010000;
    r.cPais = 1058;
    r.xPais = "BRASIL";
    r.fone = "1933334444";
    r.Email = "deposito@exemplo.test";
    r.IE = "244123456119";
    // Unlike the pickup place, the delivery place leaves CEP, phone, e-mail and IE unset, so both
    // the full and the short form of TLocal occur.
    TLocal &e = nfe.Entrega;
    e.CNPJCPF = "52998224725";
    e.xNome = "CONSUMIDOR";
    e.xLgr = "RUA C";
    e.nro = "7";
    e.xBairro = "CENTRO";
    e.cMun = 3106200;
    e.xMun = "BELO HORIZONTE";
    e.UF = "MG";
    e.cPais = 1058;
    e.xPais = "BRASIL";
    // One company and one person may download the XML, so both the CNPJ and the CPF form are
    // produced.
    nfe.autXML.New().CNPJCPF = "04252011000110";
    nfe.autXML.New().CNPJCPF = "52998224725";

    // 1: ICMS 00 with FCP, IPI by rate, NVE, CEST, interstate sharing, PIS and COFINS substitution by rate.
    TDetCollectionItem &i1 = item(nfe, 1, "CAMISETA ALGODAO", 100);
    TProd &p1 = i1.Prod;
    p1.NVE.New().NVE = "AA0001";
    p1.NVE.New().NVE = "AB0002";
    p1.CEST = "2803800";
    p1.indEscala = ieNaoRelevante;
    p1.CNPJFab = "04252011000110";
    p1.cBenef = "SP123456";
    p1.EXTIPI = "01";
    // totais does not sum freight, insurance, discount and other costs; the same four values are
    // entered in the totals by hand.
    p1.vFrete = 3;
    p1.vSeg = 1;
    p1.vDesc = 2;
    p1.vOutro = Currency::fromText("0.5");
    p1.xPed = "PED-9";
    p1.nItemPed = "10";
    p1.nFCI = "12232531-74B2-4FDD-87A6-CF0AD3E55C4E";
    i1.infAdProd = "Tamanho G";
    i1.Imposto.vTotTrib = 30;
    TICMS &c1 = i1.Imposto.ICMS;
    c1.CST = cst00;
    c1.orig = oeEstrangeiraImportacaoDireta;
    c1.modBC = dbiValorOperacao;
    c1.vBC = 100;
    c1.pICMS = 12;
    c1.vICMS = 12;
    c1.pFCP = 2;
    c1.vFCP = 2;
    TIPI &ipi1 = i1.Imposto.IPI;
    ipi1.CST = ipi50;
    ipi1.CNPJProd = "04252011000110";
    ipi1.cSelo = "SELO-1";
    ipi1.qSelo = 3;
    ipi1.cEnq = "123";
    ipi1.vBC = 100;
    ipi1.pIPI = 5;
    ipi1.vIPI = 5;
    TICMSUFDest &u1 = i1.Imposto.ICMSUFDest;
    // The buyer's state gets the difference between its rate and the interstate one: 18% - 12% of
    // 100 is 6. With a share of 100 nothing is left for the sender's state, hence vICMSUFRemet of
    // 0.
    u1.vBCUFDest = 100;
    u1.vBCFCPUFDest = 100;
    u1.pFCPUFDest = 2;
    u1.pICMSUFDest = 18;
    u1.pICMSInter = 12;
    u1.pICMSInterPart = 100;
    u1.vFCPUFDest = 2;
    u1.vICMSUFDest = 6;
    u1.vICMSUFRemet = 0;
    i1.Imposto.PISST.vBc = 100;
    i1.Imposto.PISST.pPis = Currency::fromText("0.65");
    i1.Imposto.PISST.vPIS = Currency::fromText("0.65");
    i1.Imposto.COFINSST.vBC = 100;
    i1.Imposto.COFINSST.pCOFINS = 3;
    i1.Imposto.COFINSST.vCOFINS = 3;

    // 2: ICMS 10, import with its declaration and II, IPI per unit, PIS and COFINS per quantity.
    TDetCollectionItem &i2 = item(nfe, 2, "TECIDO IMPORTADO", 200);
    TProd &p2 = i2.Prod;
    p2.CFOP = "3102";
    TDICollectionItem &di = p2.DI.New();
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Today(), ano, mes, dia);
    di.nDi = IntToStrZero(ano % 100, 2) + "0987654321";
    di.dDi = EncodeDate(2024, 2, 20);
    di.xLocDesemb = "PARANAGUA";
    di.UFDesemb = "PR";
    di.dDesemb = EncodeDate(2024, 2, 25);
    di.tpViaTransp = tvAerea;
    di.tpIntermedio = tiContaOrdem;
    di.CNPJ = "04252011000110";
    di.UFTerceiro = "RJ";
    di.cExportador = "EXP-77";
    // Both lines belong to addition 1 and differ in sequence number. The second has no drawback
    // number, so the optional field is seen both filled and empty.
    for (int n = 1; n <= 2; ++n)
    {
        TAdiCollectionItem &ad = di.adi.New();
        ad.nAdicao = 1;
        ad.nSeqAdi = n;
        ad.cFabricante = "FAB-" + std::to_string(n);
        ad.vDescDI = n;
        ad.nDraw = n == 1 ? "20240000001" : "";
    }
    TICMS &c2 = i2.Imposto.ICMS;
    c2.CST = cst10;
    c2.modBC = dbiValorOperacao;
    c2.vBC = 200;
    c2.pICMS = 12;
    c2.vICMS = 24;
    c2.vBCFCP = 200;
    c2.pFCP = 1;
    c2.vFCP = 2;
    c2.modBCST = dbisMargemValorAgregado;
    c2.pMVAST = 40;
    c2.pRedBCST = 10;
    // The substitution base is 200 plus the 40% margin, reduced by 10%: 200 x 1.40 x 0.90 = 252.
    // The tax is 18% of that, 45.36, less the item's own ICMS of 24, which leaves 21.36. The FCP
    // on the same base is 2%, or 5.04.
    c2.vBCST = 252;
    c2.pICMSST = 18;
    c2.vICMSST = Currency::fromText("21.36");
    c2.vBCFCPST = 252;
    c2.pFCPST = 2;
    c2.vFCPST = Currency::fromText("5.04");
    TIPI &ipi2 = i2.Imposto.IPI;
    ipi2.CST = ipi99;
    ipi2.cEnq = "999";
    // Charged by unit instead of by rate: 2 x 1.5 = 3. Base and percentage stay unset.
    ipi2.qUnid = 2;
    ipi2.vUnid = Currency::fromText("1.5");
    ipi2.vIPI = 3;
    i2.Imposto.II.vBc = 200;
    i2.Imposto.II.vDespAdu = 10;
    i2.Imposto.II.vII = 20;
    i2.Imposto.II.vIOF = 1;
    // item has already filled in base and rate. Assigning a new object clears them, so just the
    // per-quantity fields remain: 2 x 0.5 = 1. Without the reset both ways of calculating would be
    // present at once. COFINS is handled the same way.
    i2.Imposto.PIS = TPIS();
    i2.Imposto.PIS.CST = pis03;
    i2.Imposto.PIS.qBCProd = 2;
    i2.Imposto.PIS.vAliqProd = Currency::fromText("0.5");
    i2.Imposto.PIS.vPIS = 1;
    i2.Imposto.COFINS = TCOFINS();
    i2.Imposto.COFINS.CST = cof03;
    i2.Imposto.COFINS.qBCProd = 2;
    i2.Imposto.COFINS.vAliqProd = Currency::fromText("1.5");
    i2.Imposto.COFINS.vCOFINS = 3;

    // 3: ICMS 20 with relief, vehicle, IPI exempt, PIS and COFINS not taxed.
    TDetCollectionItem &i3 = item(nfe, 3, "MOTOCICLETA", 15000);
    TveicProd &v = i3.Prod.veicProd;
    v.tpOP = toVendaDireta;
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "0001";
    v.xCor = "VERMELHA";
    v.pot = "150";
    v.Cilin = "0150";
    v.pesoL = "120";
    v.pesoB = "130";
    v.nSerie = "SER123";
    v.tpComb = "02";
    v.nMotor = "MOT123456";
    v.CMT = "0.3";
    v.dist = "1300";
    v.anoMod = 2024;
    v.anoFab = 2023;
    v.tpPint = "S";
    v.tpVeic = 4;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = cvInacabado;
    v.cMod = "123456";
    v.cCorDENATRAN = "03";
    v.lota = 2;
    v.tpRest = 0;
    TICMS &c3 = i3.Imposto.ICMS;
    c3.CST = cst20;
    c3.modBC = dbiPauta;
    c3.pRedBC = 10;
    // A 10% reduction turns 15000 into 13500, and 12% of that is 1620. The relief is the tax given
    // up: 12% of 15000 is 1800, less 1620 gives 180.
    c3.vBC = 13500;
    c3.pICMS = 12;
    c3.vICMS = 1620;
    c3.vICMSDeson = 180;
    c3.motDesICMS = mdiDeficienteFisico;
    i3.Imposto.IPI.CST = ipi52;
    i3.Imposto.IPI.cEnq = "301";
    // The untaxed code carries no amounts, so the values that item calculated are cleared and do
    // not reach the totals.
    i3.Imposto.PIS = TPIS();
    i3.Imposto.PIS.CST = pis06;
    i3.Imposto.COFINS = TCOFINS();
    i3.Imposto.COFINS.CST = cof06;

    // 4: ICMS 30, medicine, PIS and COFINS "other" by rate.
    TDetCollectionItem &i4 = item(nfe, 4, "MEDICAMENTO", 50);
    TmedCollectionItem &m = i4.Prod.med.New();
    m.cProdANVISA = "1234567890123";
    m.xMotivoIsencao = "";
    m.vPMC = Currency::fromText("30.99");
    TICMS &c4 = i4.Imposto.ICMS;
    c4.CST = cst30;
    c4.modBCST = dbisListaNeutra;
    c4.vBCST = 50;
    c4.pICMSST = 18;
    c4.vICMSST = 9;
    c4.vICMSDeson = 1;
    c4.motDesICMS = mdiOutros;
    // Only the code changes here; the base, rate and amount from item stay, which makes this the
    // by-rate form. Item 5 shows the per-quantity form.
    i4.Imposto.PIS.CST = pis99;
    i4.Imposto.COFINS.CST = cof99;

    // 5: ICMS 40 with relief, two weapons, "other" and substitution per quantity.
    TDetCollectionItem &i5 = item(nfe, 5, "PISTOLA", 3000);
    for (int n = 1; n <= 2; ++n)
    {
        TarmaCollectionItem &arma = i5.Prod.arma.New();
        arma.tpArma = n == 1 ? taUsoPermitido : taUsoRestrito;
        arma.nSerie = "ARM" + std::to_string(n);
        arma.nCano = "CANO" + std::to_string(n);
        arma.descr = "PISTOLA CALIBRE 380 N" + std::to_string(n);
    }
    TICMS &c5 = i5.Imposto.ICMS;
    c5.CST = cst41;
    c5.vICMSDeson = 10;
    c5.motDesICMS = mdiOrgaoFomento;
    // Cleared for the same reason as in item 2, then filled per quantity: 1 x 2 for PIS and 1 x 3
    // for COFINS.
    i5.Imposto.PIS = TPIS();
    i5.Imposto.PIS.CST = pis49;
    i5.Imposto.PIS.qBCProd = 1;
    i5.Imposto.PIS.vAliqProd = 2;
    i5.Imposto.PIS.vPIS = 2;
    i5.Imposto.COFINS = TCOFINS();
    i5.Imposto.COFINS.CST = cof49;
    i5.Imposto.COFINS.qBCProd = 1;
    i5.Imposto.COFINS.vAliqProd = 3;
    i5.Imposto.COFINS.vCOFINS = 3;
    i5.Imposto.PISST.qBCProd = 1;
    i5.Imposto.PISST.vAliqProd = Currency::fromText("0.1");
    i5.Imposto.PISST.vPIS = Currency::fromText("0.1");
    i5.Imposto.COFINSST.qBCProd = 1;
    i5.Imposto.COFINSST.vAliqProd = Currency::fromText("0.2");
    i5.Imposto.COFINSST.vCOFINS = Currency::fromText("0.2");

    // 6: ICMS 51 without a base mode, fuel with CIDE and pump readings.
    TDetCollectionItem &i6 = item(nfe, 6, "GASOLINA COMUM", 600);
    i6.Prod.uCom = "L";
    i6.Prod.uTrib = "L";
    TComb &k = i6.Prod.comb;
    k.cProdANP = 320102001;
    k.descANP = "GASOLINA C COMUM";
    k.CODIF = "123456789";
    k.qTemp = Currency::fromText("100.5");
    k.UFcons = "MG";
    // CIDE is quantity times a fixed amount: 100 x 0.1 = 10.
    k.CIDE.qBCProd = 100;
    k.CIDE.vAliqProd = Currency::fromText("0.1");
    k.CIDE.vCIDE = 10;
    k.encerrante.nBico = 3;
    k.encerrante.nBomba = 2;
    k.encerrante.nTanque = 1;
    k.encerrante.vEncIni = 1000;
    k.encerrante.vEncFin = Currency::fromText("1100.5");
    TICMS &c6 = i6.Imposto.ICMS;
    c6.CST = cst51;
    c6.modBC = dbiNenhum;
    c6.pRedBC = 5;
    // Base 600 less 5% is 570, and 18% of it is 102.6. Half is deferred, so 51.3 goes to vICMSDif
    // and the other 51.3 is due now as vICMS, the part that totais sums.
    c6.vBC = 570;
    c6.pICMS = 18;
    c6.vICMSOp = Currency::fromText("102.6");
    c6.pDif = 50;
    c6.vICMSDif = Currency::fromText("51.3");
    c6.vICMS = Currency::fromText("51.3");

    // 7: ICMS 60 with effective values, tracing, export detail, RECOPI.
    TDetCollectionItem &i7 = item(nfe, 7, "PAPEL IMUNE", 70);
    i7.Prod.nRECOPI = "20240101123456789012";
    TRastroCollectionItem &ra = i7.Prod.rastro.New();
    ra.nLote = "LOTE7";
    ra.qLote = Currency::fromText("1.5");
    ra.dFab = EncodeDate(2024, 1, 2);
    ra.dVal = EncodeDate(2025, 1, 2);
    ra.cAgreg = "AGR7";
    TdetExportCollectionItem &ex = i7.Prod.detExport.New();
    ex.nDraw = "20240000002";
    ex.nRE = "240000000001";
    ex.chNFe = GerarChaveAcesso(35, EncodeDate(2024, 1, 5), "04252011000110", 1, 10, 1, 33333333, 55);
    ex.qExport = 2;
    // The second export entry has just a drawback number, while the first also carries the
    // indirect export data.
    i7.Prod.detExport.New().nDraw = "20240000003";
    TICMS &c7 = i7.Imposto.ICMS;
    c7.CST = cst60;
    c7.vBCSTRet = 60;
    c7.pST = 18;
    c7.vICMSSTRet = Currency::fromText("10.8");
    c7.vBCFCPSTRet = 60;
    c7.pFCPSTRet = 1;
    c7.vFCPSTRet = Currency::fromText("0.6");
    c7.pRedBCEfet = 10;
    // The effective values are calculated from the product value: 70 less 10% is 63, and 18% of
    // that is 11.34. They are separate from the amounts withheld earlier, 18% and 1% of 60.
    c7.vBCEfet = 63;
    c7.pICMSEfet = 18;
    c7.vICMSEfet = Currency::fromText("11.34");

    // 8: ICMS 70, 9: ICMS 90, 10: ICMS shared with the state of destination, 11: ICMS retained and repassed.
    TDetCollectionItem &i8 = item(nfe, 8, "ITEM 70", 80);
    TICMS &c8 = i8.Imposto.ICMS;
    c8.CST = cst70;
    c8.modBC = dbiMargemValorAgregado;
    c8.pRedBC = 20;
    c8.vBC = 64;
    c8.pICMS = 18;
    c8.vICMS = Currency::fromText("11.52");
    c8.vBCFCP = 64;
    c8.pFCP = 1;
    c8.vFCP = Currency::fromText("0.64");
    c8.modBCST = dbisPauta;
    c8.pMVAST = 30;
    // 18% of 83 is 14.94; less the own ICMS of 11.52, which is 18% of 64, the substitution tax is
    // 3.42. Items 9 and 10 follow the same rule: 18 - 6.3 = 11.7 and 21.6 - 13.2 = 8.4.
    c8.vBCST = 83;
    c8.pICMSST = 18;
    c8.vICMSST = Currency::fromText("3.42");
    c8.vICMSDeson = 2;
    c8.motDesICMS = mdiSuframa;
    TDetCollectionItem &i9 = item(nfe, 9, "ITEM 90", 90);
    TICMS &c9 = i9.Imposto.ICMS;
    c9.CST = cst90;
    c9.modBC = dbiPrecoTabelado;
    c9.vBC = 90;
    c9.pRedBC = 0;
    c9.pICMS = 7;
    c9.vICMS = Currency::fromText("6.3");
    c9.modBCST = dbisListaPositiva;
    c9.vBCST = 100;
    c9.pICMSST = 18;
    c9.vICMSST = Currency::fromText("11.7");
    c9.vICMSDeson = 1;
    c9.motDesICMS = mdiOutros;
    TDetCollectionItem &i10 = item(nfe, 10, "ITEM PARTILHA", 110);
    TICMS &c10 = i10.Imposto.ICMS;
    c10.CST = cstPart10;
    c10.modBC = dbiValorOperacao;
    c10.vBC = 110;
    c10.pRedBC = 10;
    c10.pICMS = 12;
    c10.vICMS = Currency::fromText("13.2");
    c10.modBCST = dbisValordaOperacao;
    c10.vBCST = 120;
    c10.pICMSST = 18;
    c10.vICMSST = Currency::fromText("8.4");
    c10.pBCOp = 50;
    c10.UFST = "MG";
    TDetCollectionItem &i11 = item(nfe, 11, "ITEM REPASSE", 120);
    TICMS &c11 = i11.Imposto.ICMS;
    c11.CST = cstRep60;
    c11.orig = oeNacionalConteudoImportacaoSuperior70;
    c11.vBCSTRet = 100;
    c11.vICMSSTRet = 18;
    c11.vBCSTDest = 100;
    c11.vICMSSTDest = 12;

    // 12: a service, with returned goods.
    TDetCollectionItem &i12 = item(nfe, 12, "INSTALACAO", 500);
    i12.Prod.NCM = "00";
    // The service is taxed by ISSQN, 5% of 500 = 25, in place of ICMS. Its amounts are repeated in
    // ISSQNtot below.
    TISSQN &s = i12.Imposto.ISSQN;
    s.vBC = 500;
    s.vAliq = 5;
    s.vISSQN = 25;
    s.cMunFG = 3550308;
    s.cListServ = "14.01";
    s.vDeducao = 10;
    s.vOutro = 1;
    s.vDescIncond = 2;
    s.vDescCond = 3;
    s.vISSRet = 4;
    s.indISS = iiExigSuspProcessoAdm;
    s.cServico = "1401";
    s.cMun = 3550308;
    s.cPais = 1058;
    s.nProcesso = "PROC-1";
    s.indIncentivo = iiNao;
    i12.pDevol = 50;
    i12.vIPIDevol = Currency::fromText("2.5");

    // 13-16: single-phase ICMS on fuels (NT 2023.001), own, own and withheld with a reduced rate, deferred, and
    // withheld earlier.
    TICMS &c13 = item(nfe, 13, "DIESEL S10", 130).Imposto.ICMS;
    c13.CST = cst02;
    c13.qBCMono = 100;
    c13.adRemICMS = Currency::fromText("1.1206");
    // Single-phase tax is a quantity times a fixed amount per unit, not a percentage: 100 x 1.1206
    // = 112.06. In the next item 10 x 1.1206 = 11.206 is rounded to 11.21.
    c13.vICMSMono = Currency::fromText("112.06");
    TICMS &c14 = item(nfe, 14, "DIESEL S500", 140).Imposto.ICMS;
    c14.CST = cst15;
    c14.qBCMono = 10;
    c14.adRemICMS = Currency::fromText("1.1206");
    c14.vICMSMono = Currency::fromText("11.21");
    c14.qBCMonoReten = 5;
    c14.adRemICMSReten = Currency::fromText("0.9");
    c14.vICMSMonoReten = Currency::fromText("4.5");
    c14.pRedAdRem = 10;
    c14.motRedAdRem = mraTransporteColetivo;
    TICMS &c15 = item(nfe, 15, "GLP", 150).Imposto.ICMS;
    c15.CST = cst53;
    c15.qBCMono = 13;
    c15.adRemICMS = Currency::fromText("1.2571");
    // 13 x 1.2571 = 16.3423, rounded to 16.34. Half of it, 8.17, is deferred and the other half is
    // due; the deferred quantity is likewise half of 13.
    c15.vICMSMonoOp = Currency::fromText("16.34");
    c15.pDif = 50;
    c15.vICMSMonoDif = Currency::fromText("8.17");
    c15.vICMSMono = Currency::fromText("8.17");
    c15.qBCMonoDif = Currency::fromText("6.5");
    c15.adRemICMSDif = Currency::fromText("1.2571");
    TICMS &c16 = item(nfe, 16, "GASOLINA", 160).Imposto.ICMS;
    c16.CST = cst61;
    c16.qBCMonoRet = 20;
    c16.adRemICMSRet = Currency::fromText("1.3721");
    c16.vICMSMonoRet = Currency::fromText("27.44");

    totais(nfe);
    TICMSTot &t = nfe.Total.ICMSTot;
    // Entered by hand from the items: relief is 180 + 1 + 10 + 2 + 1 = 194. These fields are not
    // touched by totais, so an edited item has to be carried over here.
    t.vICMSDeson = 194;
    t.vFCPUFDest = 2;
    t.vICMSUFDest = 6;
    t.vICMSUFRemet = 1;
    t.vFCP = Currency::fromText("4.64");
    // Substitution bases of items 2, 4, 8, 9 and 10: 252 + 50 + 83 + 100 + 120 = 605. Their taxes
    // give vST: 21.36 + 9 + 3.42 + 11.7 + 8.4 = 53.88.
    t.vBCST = 605;
    t.vST = Currency::fromText("53.88");
    t.vFCPST = Currency::fromText("5.04");
    t.vFCPSTRet = Currency::fromText("0.6");
    t.vFrete = 3;
    t.vSeg = 1;
    t.vDesc = 2;
    t.vII = 20;
    // 5 from the first item by rate and 3 from the second by unit.
    t.vIPI = 8;
    t.vIPIDevol = Currency::fromText("2.5");
    t.vOutro = Currency::fromText("0.5");
    // The sixteen items sum to 20500, so the note total is 20540. Billing and payment below are
    // derived from it, which is why it must be final at this point.
    t.vNF = t.vProd + Currency(40);
    t.vTotTrib = 30;
    TISSQNtot &is = nfe.Total.ISSQNtot;
    is.vServ = 500;
    is.vBC = 500;
    is.vISS = 25;
    // PIS and COFINS of the service item, as item calculated them: 1.65% and 7.6% of 500.
    is.vPIS = Currency::fromText("8.25");
    is.vCOFINS = 38;
    is.dCompet = EncodeDate(2024, 3, 15);
    is.vDeducao = 10;
    is.vOutro = 1;
    is.vDescIncond = 2;
    is.vDescCond = 3;
    is.vISSRet = 4;
    is.cRegTrib = RTISSMEEPP;
    TretTrib &rt = nfe.Total.retTrib;
    rt.vRetPIS = 1;
    rt.vRetCOFINS = 2;
    rt.vRetCSLL = 3;
    rt.vBCIRRF = 100;
    rt.vIRRF = Currency::fromText("1.5");
    rt.vBCRetPrev = 200;
    rt.vRetPrev = 22;

    TTransp &tr = nfe.Transp;
    tr.modFrete = mfContaTerceiros;
    tr.Transporta.CNPJCPF = "04252011000110";
    tr.Transporta.xNome = "TRANSPORTADORA";
    tr.Transporta.IE = "244123456119";
    tr.Transporta.xEnder = "RUA DO FRETE, 1";
    tr.Transporta.xMun = "CAMPINAS";
    tr.Transporta.UF = "SP";
    tr.retTransp.vServ = 100;
    tr.retTransp.vBCRet = 100;
    tr.retTransp.pICMSRet = 12;
    tr.retTransp.vICMSRet = 12;
    tr.retTransp.CFOP = "5352";
    tr.retTransp.cMunFG = 3509502;
    tr.veicTransp.placa = "ABC1D23";
    tr.veicTransp.UF = "SP";
    tr.veicTransp.RNTC = "RNTC1";
    for (const char *placa : {"REB1A11", "REB2B22"})
    {
        TreboqueCollectionItem &rb = tr.Reboque.New();
        rb.placa = placa;
        rb.UF = "PR";
    }
    // Set after the loop, so the second trailer stays without the optional RNTC.
    tr.Reboque[0].RNTC = "RNTC2";
    tr.vagao = "VAGAO-1";
    tr.balsa = "BALSA-1";
    TVolCollectionItem &v1 = tr.Vol.New();
    v1.qVol = 3;
    v1.esp = "CAIXA";
    v1.marca = "KIVO";
    v1.nVol = "1-3";
    v1.pesoL = 10;
    v1.pesoB = Currency::fromText("10.5");
    v1.Lacres.New().nLacre = "L-1";
    v1.Lacres.New().nLacre = "L-2";
    TVolCollectionItem &v2 = tr.Vol.New();
    v2.qVol = 1;
    v2.esp = "PALETE";
    v2.Lacres.New().nLacre = "L-3";

    nfe.Cobr.Fat.nFat = "FAT-4321";
    // Original value less the discount of 10 gives the net value, which is the note total.
    nfe.Cobr.Fat.vOrig = t.vNF + Currency(10);
    nfe.Cobr.Fat.vDesc = 10;
    nfe.Cobr.Fat.vLiq = t.vNF;
    for (int n = 1; n <= 2; ++n)
    {
        TDupCollectionItem &dp = nfe.Cobr.Dup.New();
        dp.nDup = IntToStrZero(n, 3);
        dp.dVenc = EncodeDate(2024, 3 + n, 15);
        // Each instalment is half the total, 10270, due on 15 April and 15 May. A total with an
        // odd cent would leave two rounded halves that no longer add up to it.
        dp.vDup = (t.vNF / Currency(2)).round(2);
    }
    TpagCollectionItem &cartao = nfe.pag.New();
    cartao.indPag = ipPrazo;
    cartao.tPag = fpCartaoCredito;
    cartao.vPag = t.vNF;
    cartao.CNPJ = "04252011000110";
    cartao.tBand = bcElo;
    cartao.cAut = "AUT-99";
    TpagCollectionItem &dinheiro = nfe.pag.New();
    dinheiro.indPag = ipVista;
    dinheiro.tPag = fpDinheiro;
    dinheiro.vPag = 50;
    // The cash of 50 is returned in full as change, so card and cash less change still come to the
    // note total.
    nfe.pag.vTroco = 50;

    TInfAdic &ia = nfe.InfAdic;
    ia.infAdFisco = "Documento emitido por ME ou EPP";
    ia.infCpl = "Obrigado pela preferência & volte sempre";
    TobsContCollectionItem &o1 = ia.obsCont.New();
    o1.xCampo = "Vendedor";
    o1.xTexto = "Joao";
    TobsContCollectionItem &o2 = ia.obsCont.New();
    // Markup characters again, here inside an attribute value.
    o2.xCampo = "Loja<1>";
    o2.xTexto = "Centro";
    TobsFiscoCollectionItem &of = ia.obsFisco.New();
    of.xCampo = "Regime";
    of.xTexto = "Especial";
    TprocRefCollectionItem &pr = ia.procRef.New();
    pr.nProc = "PROC-2024";
    pr.indProc = ipJusticaFederal;
    nfe.exporta.UFSaidaPais = "SP";
    nfe.exporta.xLocExporta = "PORTO DE SANTOS";
    nfe.exporta.xLocDespacho = "SANTOS";
    nfe.compra.xNEmp = "EMP-1";
    nfe.compra.xPed = "PED-1";
    nfe.compra.xCont = "CONT-1";
    TCana &cana = nfe.cana;
    cana.safra = "2023/2024";
    cana.ref = "03/2024";
    for (int n = 1; n <= 2; ++n)
    {
        TForDiaCollectionItem &fd = cana.fordia.New();
        fd.dia = n;
        fd.qtde = Currency::fromText("1.5") * Currency(n);
    }
    cana.qTotMes = TDecimal::fromText("3.25");
    cana.qTotAnt = 10;
    // The grand total is the month plus the earlier balance: 3.25 + 10 = 13.25.
    cana.qTotGer = TDecimal::fromText("13.25");
    TDeducCollectionItem &dd = cana.deduc.New();
    dd.xDed = "TAXA";
    dd.vDed = 1;
    TDeducCollectionItem &dd2 = cana.deduc.New();
    dd2.xDed = "CONTRIBUICAO";
    dd2.vDed = 2;
    cana.vFor = 100;
    cana.vTotDed = 3;
    // Supply value less the two deductions: 100 - (1 + 2) = 97.
    cana.vLiqFor = 97;
}

// Builds a note from a Simples Nacional issuer identified by CPF to a buyer abroad, with one item
// per CSOSN code. The ICMS fields are filled alike for all six codes, so it is up to the code
// under test to pick those that belong to each one.
void PreencherNFeSimples(TNFe &nfe)
{
    emitente(nfe);
    nfe.Ide.modelo = 55;
    nfe.Ide.nNF = 555;
    nfe.Ide.tpImp = tiRetrato;
    nfe.Ide.idDest = doExterior;
    nfe.Ide.indPres = pcTeleatendimento;
    TEmit &e = nfe.Emit;
    // Turns the company set by emitente into a rural producer with a CPF. The technical contact
    // keeps its CNPJ.
    e.CNPJCPF = "52998224725";
    e.xNome = "PRODUTOR RURAL";
    e.xFant = "";
    e.IEST = "";
    e.IM = "4455";
    e.CNAE = "0111301";
    e.CRT = crtSimplesNacional;

    TDest &d = nfe.Dest;
    // A foreign buyer has an identity document in place of CNPJ or CPF, and city code, state and
    // CEP are left unset.
    d.idEstrangeiro = "X123456";
    d.xNome = "IMPORTER LTD";
    d.EnderDest.xLgr = "MAIN STREET";
    d.EnderDest.nro = "1";
    d.EnderDest.xBairro = "DOWNTOWN";
    d.EnderDest.cPais = 1600;
    d.EnderDest.xPais = "CHINA";
    d.indIEDest = inNaoContribuinte;
    TLocal &r = nfe.Retirada;
    r.CNPJCPF = "52998224725";
    r.xNome = "SITIO BOA VISTA";
    r.xLgr = "ESTRADA MUNICIPAL";
    r.nro = "KM 5";
    r.xBairro = "ZONA RURAL";
    r.cMun = 3550308;
    r.xMun = "SAO PAULO";
    r.UF = "SP";
    r.cPais = 1058;
    r.xPais = "BRASIL";
    TLocal &g = nfe.Entrega;
    g.CNPJCPF = "04252011000110";
    g.xNome = "ARMAZEM DO PORTO";
    g.xLgr = "AV PORTUARIA";
    g.nro = "10";
    g.xBairro = "PORTO";
    g.cMun = 3548500;
    g.xMun = "SANTOS";
    g.UF = "SP";
    g.IE = "ISENTO";

    struct Caso
    {
        TpcnCSOSNIcms csosn;
        const char *descricao;
    };
    int n = 0;
    for (const Caso &c : {Caso{csosn101, "MILHO"}, Caso{csosn102, "FEIJAO"}, Caso{csosn201, "ARROZ"},
                          Caso{csosn202, "SOJA"}, Caso{csosn500, "CAFE"}, Caso{csosn900, "TRIGO"}})
    {
        // Incremented before use, so items count from 1 and their values run from 100 to 600, 2100
        // in all.
        ++n;
        TDetCollectionItem &it = item(nfe, n, c.descricao, 100 * n);
        it.Prod.CFOP = "7101";
        TICMS &i = it.Imposto.ICMS;
        i.CSOSN = c.csosn;
        i.orig = oeNacional;
        i.pCredSN = Currency::fromText("2.5");
        // 2.5% of the item value of 100 x n, which is the same as 2.5 x n: item 3 has a credit of
        // 7.5.
        i.vCredICMSSN = Currency::fromText("2.5") * Currency(n);
        i.modBCST = dbisMargemValorAgregado;
        i.pMVAST = 30;
        i.pRedBCST = 5;
        // The item value plus the 30% margin: 130 for the first item, 260 for the second.
        i.vBCST = 130 * n;
        i.pICMSST = 18;
        i.vICMSST = 5 * n;
        i.vBCFCPST = 130 * n;
        i.pFCPST = 2;
        i.vFCPST = n;
        // The withheld and effective amounts do not grow with n. They agree among themselves: 18%
        // of 90 is 16.2, 1% of 90 is 0.9 and 18% of 95 is 17.1.
        i.vBCSTRet = 90;
        i.pST = 18;
        i.vICMSSubstituto = 4;
        i.vICMSSTRet = Currency::fromText("16.2");
        i.vBCFCPSTRet = 90;
        i.pFCPSTRet = 1;
        i.vFCPSTRet = Currency::fromText("0.9");
        i.pRedBCEfet = 5;
        i.vBCEfet = 95;
        i.pICMSEfet = 18;
        i.vICMSEfet = Currency::fromText("17.1");
        i.modBC = dbiValorOperacao;
        i.vBC = 100 * n;
        i.pRedBC = 10;
        i.pICMS = 7;
        i.vICMS = 7 * n;
    }
    totais(nfe);
    TTransp &t = nfe.Transp;
    t.modFrete = mfProprioRemetente;
    t.Transporta.CNPJCPF = "52998224725";
    t.Transporta.xNome = "O PROPRIO PRODUTOR";
    TpagCollectionItem &pg = nfe.pag.New();
    // The layout still wants a payment entry when nothing is paid, so it is present with the value
    // zero.
    pg.tPag = fpSemPagamento;
    pg.vPag = 0;
}

// Returns the first element with this name, tags included, or an empty string if either tag is
// absent. It is a text search, not a parser: an opening tag with attributes does not match, and an
// element nested in another of the same name ends at the inner closing tag.
std::string Elemento(const std::string &xml, const std::string &tag)
{
    const size_t i = xml.find("<" + tag + ">");
    if (i == std::string::npos)
        return {};
    const size_t f = xml.find("</" + tag + ">", i);
    // The closing tag is the name plus three characters. For tag b in <a><b>1</b></a>, i is 3 and
    // f is 7, so 7 + 1 + 3 - 3 = 8 characters are cut: <b>1</b>.
    return f == std::string::npos ? std::string() : xml.substr(i, f + tag.size() + 3 - i);
}

std::string PastaTemp()
{
    // Created on the first call and kept for the rest of the process, so the certificate and the
    // signed files share one folder.
    static const kivotest::TPastaTemp pasta;
    return pasta.Caminho();
}

std::string ValidarSchema(const std::string &xml, const std::string &schema)
{
    // The namespace must be spelled out: an unqualified call would find this same function and
    // recurse without end.
    return kivotest::ValidarSchema(xml, "nfe/PL_009_V4/" + schema);
}

// Creates a self-signed test certificate with the openssl command on first use and hands out the
// same object afterwards. Generating a key is slow, and signature and verification must use the
// same pair. If the lambda throws, the static stays uninitialised and the next call tries again.
const TCertificado &Certificado()
{
    static const TCertificado cert = [] {
        TCertificado c;
        const std::string p = PastaTemp();
        c.PFX = p + "/a1.pfx";
        c.CertPEM = p + "/a1.pem";
        // Collects the command's output, so that a failure can report what openssl printed.
        std::string saida;
        // The subject carries the issuer's CNPJ after the holder's name, as ICP-Brasil A1 certificates do.
        if (kivotest::Executar(
                "openssl req -x509 -newkey rsa:2048 -nodes -days 30 -keyout '" + p + "/a1.key' -out '" + c.CertPEM +
                    "' -subj '/C=BR/O=ICP-Brasil/CN=LOJA DE TESTE E CIA LTDA:11222333000181' && openssl "
                    "pkcs12 -export -in '" +
                    c.CertPEM + "' -inkey '" + p + "/a1.key' -out '" + c.PFX + "' -passout pass:" + c.Senha,
                &saida) != 0)
            throw std::runtime_error("openssl: " + saida);
        return c;
    }();
    return cert;
}

// Checks a signed NF-e with the external xmlsec1 tool, independently of the signing code. Returns
// an empty string when the signature verifies, otherwise the tool's output, which a test can show
// as the reason.
std::string VerificarXmlsec(const std::string &xml)
{
    static int contador = 0;
    // The counter goes up before use, giving assinado1.xml, assinado2.xml and so on, so earlier
    // documents remain in the folder and are not overwritten.
    const std::string arquivo = PastaTemp() + "/assinado" + std::to_string(++contador) + ".xml";
    kivotest::GravarArquivo(arquivo, xml);
    std::string saida;
    // The signature refers to infNFe through its Id attribute, and without a DTD xmlsec1 does not
    // know that Id is an identifier. The id-attr option says so; otherwise the reference could not
    // be resolved. The key comes from the test certificate, so a document signed with another key
    // fails.
    const int status = kivotest::Executar(
        "xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe --pubkey-cert-pem '" +
            Certificado().CertPEM + "' '" + arquivo + "'",
        &saida);
    return status == 0 ? std::string() : saida;
}
} // namespace nfeteste
