// Supplier and issued NF-e for the purchases tests and benchmark: made by the NF-e writer, signed with the test
// certificate (its company 11222333000181 is the issuer) and wrapped with an authorisation protocol.
#pragma once

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnProcNFe.h"
#include "fiscal/nfe/tests/NFeTesteSupport.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The supplier is the certificate's company 11222333000181; its city decides its state.
struct TItemNota
{
    // With these defaults an item needs no setup: a fully taxed line of 4 units at 25 worth 100.
    // Quantities and values are decimal text, parsed only when the document is built.
    std::string cProd = "FORN-1", xProd = "PARAFUSO SEXTAVADO", NCM = "73181500", CFOP = "5102", uCom = "UN";
    const char *qCom = "4", *vUnCom = "25", *vProd = "100", *vDesc = "0", *deson = "0";
    // ICMS base and value are filled only for cst00 together with csosnVazio, so setting either
    // one to something else yields a line without them.
    TpcnCSTIcms CST = cst00;
    TpcnCSOSNIcms CSOSN = csosnVazio;
    std::string nLote;
};

// Input of GeraNotaFornecedor. A test changes only the fields it cares about, as the defaults
// already give a one-item authorised document.
struct TNotaTeste
{
    int cMunEmit = 3550308; // São Paulo
    std::string destCNPJ = "04252011000110";
    int nNF = 1234;
    bool simples = false;
    std::vector<TItemNota> itens{TItemNota{}};
    // Due date and value text of each instalment; an empty list leaves the document without its
    // billing group.
    std::vector<std::pair<TDateTime, const char *>> duplicatas;
    int cStat = 100;
    std::string chaveProtocolo;         // empty: the document's own
    bool producao = false;              // issued in production (the bulk import takes only those)
    int destCEP = 0;                    // 0: the recipient's CEP of the complete document
    std::function<void(TNFe &)> ajuste; // last changes to the document before it is signed
    // Not empty: the key the signed document and its protocol carry in place of the one the writer numbers.
    std::string chaveNoId;
};

// Fills the complete sample document, overrides it with `t`, signs it and returns the XML of
// document and protocol joined. `n` and `nfe` refer into the local `motor`, so only the text
// leaves the function.
inline std::string GeraNotaFornecedor(const TNotaTeste &t)
{
    TZOVaNFe motor;
    const auto &cert = nfeteste::Certificado();
    motor.SSL().setSSLCryptLib(cryOpenSSL);
    motor.SSL().setSSLXmlSignLib(xsLibXml2);
    motor.SSL().setArquivoPFX(cert.PFX);
    motor.SSL().setSenha(cert.Senha);
    motor.Configuracoes().Arquivos().Salvar = false;
    motor.Configuracoes().Arquivos().setPathSchemas(std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4");
    motor.Configuracoes().WebServices().Ambiente = t.producao ? taProducao : taHomologacao;
    // A test contributor's security code, for an NFC-e's QR code.
    motor.Configuracoes().Geral().setIdCSC("000001");
    motor.Configuracoes().Geral().setCSC("0123456789ABCDEF0123456789ABCDEF");
    NotaFiscal &n = motor.NotasFiscais().Add();
    TNFe &nfe = n.NFe();
    nfeteste::PreencherNFe(nfe);
    nfe.Ide.tpAmb = t.producao ? taProducao : taHomologacao;
    // The first two digits of the seven-digit city code are the state: 5103403 / 100000 = 51 is
    // MT. Any other city is issued as SP, so a third state needs its own branch here.
    const bool mt = t.cMunEmit / 100000 == 51;
    nfe.Ide.cUF = mt ? 51 : 35;
    nfe.Ide.cMunFG = t.cMunEmit;
    nfe.Ide.nNF = t.nNF;
    nfe.Emit.EnderEmit.cMun = t.cMunEmit;
    nfe.Emit.EnderEmit.xMun = mt ? "CUIABA" : "SAO PAULO";
    nfe.Emit.EnderEmit.UF = mt ? "MT" : "SP";
    nfe.Emit.EnderEmit.CEP = mt ? 78005000 : 1001000;
    nfe.Emit.CRT = t.simples ? crtSimplesNacional : crtRegimeNormal;
    nfe.Dest.CNPJCPF = t.destCNPJ;
    if (t.destCEP > 0)
        nfe.Dest.EnderDest.CEP = t.destCEP;
    nfe.Ide.NFref.Clear();
    nfe.Det.Clear();
    Currency total;
    int nItem = 0;
    for (const TItemNota &i : t.itens)
    {
        TDetCollectionItem &d = nfe.Det.New();
        TProd &p = d.Prod;
        p.nItem = ++nItem;
        p.cProd = i.cProd;
        p.cEAN = p.cEANTrib = "SEM GTIN";
        p.xProd = i.xProd;
        p.NCM = i.NCM;
        p.CFOP = i.CFOP;
        p.uCom = p.uTrib = i.uCom;
        p.qCom = p.qTrib = Currency::fromText(i.qCom);
        p.vUnCom = p.vUnTrib = TDecimal::fromText(i.vUnCom);
        // Taken as given, not computed from quantity and unit price: a test that changes one of
        // the three must keep them consistent itself.
        p.vProd = Currency::fromText(i.vProd);
        p.vDesc = Currency::fromText(i.vDesc);
        // A single lot takes the item's whole quantity, with fixed manufacture and expiry dates.
        if (!i.nLote.empty())
        {
            p.rastro.New();
            p.rastro[0].nLote = i.nLote;
            p.rastro[0].qLote = p.qCom;
            p.rastro[0].dFab = EncodeDate(2025, 1, 10);
            p.rastro[0].dVal = EncodeDate(2027, 1, 10);
        }
        TICMS &icms = d.Imposto.ICMS;
        icms.orig = oeNacional;
        icms.CST = i.CST;
        icms.CSOSN = i.CSOSN;
        // The base is the gross item value, the discount not deducted: 100 at 12% gives 12.00.
        if (i.CST == cst00 && i.CSOSN == csosnVazio)
        {
            icms.modBC = dbiValorOperacao;
            icms.vBC = p.vProd;
            icms.pICMS = 12;
            icms.vICMS = (p.vProd * Currency::fromText("0.12")).round(2);
        }
        // Independent of the CST, and it does not reduce the document total.
        if (Currency::fromText(i.deson) > Currency())
        {
            icms.vICMSDeson = Currency::fromText(i.deson);
            icms.motDesICMS = mdiOutros;
        }
        d.Imposto.IPI.CST = ipi53;
        d.Imposto.IPI.cEnq = "999";
        d.Imposto.PIS.CST = pis07;
        d.Imposto.COFINS.CST = cof07;
        // Net of discount: an item of 100 with a discount of 10 adds 90.
        total += p.vProd - p.vDesc;
    }
    TICMSTot &tot = nfe.Total.ICMSTot;
    tot = TICMSTot();
    tot.vProd = total;
    tot.vNF = total;
    nfe.Cobr.Fat.vOrig = nfe.Cobr.Fat.vLiq = total;
    nfe.Cobr.Dup.Clear();
    int dup = 0;
    // Instalments are numbered from 001 in list order; their sum is not checked against the total.
    for (const auto &[venc, valor] : t.duplicatas)
    {
        TDupCollectionItem &d = nfe.Cobr.Dup.New();
        d.nDup = IntToStrZero(++dup, 3);
        d.dVenc = venc;
        d.vDup = Currency::fromText(valor);
    }
    // Replaces the whole group, including the invoice values set just above.
    if (t.duplicatas.empty())
        nfe.Cobr = TCobr();
    nfe.pag.Clear();
    TpagCollectionItem &pg = nfe.pag.New();
    pg.indPag = ipPrazo;
    pg.tPag = fpBoletoBancario;
    pg.vPag = total;
    // Runs after the totals and before signing, so its changes are covered by the signature but
    // nothing is recalculated from them.
    if (t.ajuste)
        t.ajuste(nfe);
    n.Assinar();
    TProcNFe proc;
    proc.XML_NFe = n.XMLAssinado();
    // Only the Id attribute changes; the fields that make up the key keep their values. The
    // signature refers to that Id, so the altered text has to be signed again. Were the Id not
    // found, replace would throw std::out_of_range.
    if (!t.chaveNoId.empty())
    {
        std::string xml = n.GerarXML();
        const std::string id = "Id=\"NFe" + n.NumID() + "\"";
        xml.replace(xml.find(id), id.size(), "Id=\"NFe" + t.chaveNoId + "\"");
        proc.XML_NFe = motor.SSL().Assinar(xml, "NFe", "infNFe");
    }
    proc.Versao = "4.00";
    // The protocol's key is chaveProtocolo if given, then chaveNoId, then the document's own,
    // which lets a test make protocol and document disagree. The reason text stays the same
    // whatever cStat is.
    proc.XML_prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + std::string(t.producao ? "1" : "2") +
                    "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                    (!t.chaveProtocolo.empty() ? t.chaveProtocolo
                     : !t.chaveNoId.empty()    ? t.chaveNoId
                                               : n.NumID()) +
                    "</chNFe><dhRecbto>2025-01-10T10:31:05-03:00</dhRecbto><nProt>135250000000001</nProt><digVal>" +
                    nfe.signature.DigestValue + "</digVal><cStat>" + std::to_string(t.cStat) +
                    "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    // Throwing with the writer's alerts makes a bad fixture fail here, not later in the code under
    // test.
    if (!proc.GerarXML())
        throw std::runtime_error(proc.Gerador.ListaDeAlertas.Text());
    return proc.Gerador.ArquivoFormatoXML;
}
