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

#include "fiscal/common/DateTime.h"
#include "fiscal/common/pcnAuxiliar.h"

namespace nfeteste
{
namespace
{
std::string executar(const std::string &comando, int &status)
{
    std::string saida;
    FILE *p = popen((comando + " 2>&1").c_str(), "r");
    if (!p)
        throw std::runtime_error("popen");
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        saida.append(buf.data(), n);
    status = pclose(p);
    return saida;
}

void gravar(const std::string &caminho, const std::string &conteudo)
{
    std::ofstream f(caminho, std::ios::binary);
    f << conteudo;
}

void emitente(TNFe &nfe)
{
    nfe.infNFe.Versao = 4.00;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 40213785;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = EncodeDateTime(2024, 3, 15, 10, 30, 0);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpEmis = teNormal;
    ide.tpAmb = taHomologacao;
    ide.finNFe = fnNormal;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = "Kivo 1.0";

    TEmit &e = nfe.Emit;
    e.CNPJCPF = "11222333000181";
    e.xNome = "LOJA DE TESTE & CIA LTDA";
    e.xFant = "LOJA TESTE";
    e.EnderEmit.xLgr = "RUA DAS FLORES";
    e.EnderEmit.nro = "100";
    e.EnderEmit.xBairro = "CENTRO";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "SAO PAULO";
    e.EnderEmit.UF = "SP";
    e.EnderEmit.CEP = 1001000;
    e.EnderEmit.fone = "(11) 3333-4444";
    e.IE = "110.042.490.114";
    e.CRT = crtRegimeNormal;

    nfe.infRespTec.CNPJ = "11222333000181";
    nfe.infRespTec.xContato = "Suporte Kivo";
    nfe.infRespTec.email = "suporte@kivo.test";
    nfe.infRespTec.fone = "1133334444";
}

TDetCollectionItem &item(TNFe &nfe, int n, const char *descricao, Currency valor)
{
    TDetCollectionItem &d = nfe.Det.New();
    TProd &p = d.Prod;
    p.nItem = n;
    p.cProd = "P" + std::to_string(n);
    p.xProd = descricao;
    p.NCM = "61091000";
    p.CFOP = "5.102";
    p.uCom = "UN";
    p.qCom = 2;
    p.vUnCom = valor.toDouble() / 2;
    p.vProd = valor;
    p.uTrib = "UN";
    p.qTrib = 2;
    p.vUnTrib = valor.toDouble() / 2;
    d.Imposto.PIS.CST = pis01;
    d.Imposto.PIS.vBC = valor;
    d.Imposto.PIS.pPIS = Currency::fromText("1.65");
    d.Imposto.PIS.vPIS = (valor * Currency::fromText("0.0165")).round(2);
    d.Imposto.COFINS.CST = cof01;
    d.Imposto.COFINS.vBC = valor;
    d.Imposto.COFINS.pCOFINS = Currency::fromText("7.6");
    d.Imposto.COFINS.vCOFINS = (valor * Currency::fromText("0.076")).round(2);
    return d;
}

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
    t.vNF = t.vProd;
}
} // namespace

void PreencherNFe(TNFe &nfe)
{
    emitente(nfe);
    nfe.Ide.modelo = 55;
    nfe.Ide.tpImp = tiRetrato;
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.indPres = pcPresencial;
    nfe.Ide.dSaiEnt = EncodeDateTime(2024, 3, 15, 11, 0, 0);
    TNFrefCollectionItem &ref = nfe.Ide.NFref.New();
    ref.refNFe = GerarChaveAcesso(35, EncodeDate(2024, 3, 1), "11222333000181", 1, 1123, 1, 12345678, 55);

    TDest &d = nfe.Dest;
    d.CNPJCPF = "04.252.011/0001-10";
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
    nfe.Ide.idDest = doInterestadual;

    TDetCollectionItem &i1 = item(nfe, 1, "CAMISETA ALGODAO", 100);
    i1.Prod.cEAN = "7891234567895";
    i1.Prod.cEANTrib = "7891234567895";
    i1.Imposto.vTotTrib = Currency::fromText("31.45");
    TICMS &icms = i1.Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst00;
    icms.modBC = dbiValorOperacao;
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
    i2.Imposto.ICMS.CST = cst60;
    i2.Imposto.ICMS.vBCSTRet = 70;
    i2.Imposto.ICMS.pST = 18;
    i2.Imposto.ICMS.vICMSSTRet = Currency::fromText("12.60");
    TDICollectionItem &di = i2.Prod.DI.New();
    int ano = 0, mes = 0, dia = 0;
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
    gas.pGLP = 60;
    gas.pGNn = Currency::fromText("30.5");
    gas.pGNi = Currency::fromText("9.5");
    gas.vPart = 5;
    gas.UFcons = "SP";
    gas.encerrante.nBico = 1;
    gas.encerrante.nTanque = 2;
    gas.encerrante.vEncIni = 100;
    gas.encerrante.vEncFin = Currency::fromText("126.5");

    totais(nfe);
    nfe.Total.ICMSTot.vIPI = 5;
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
    v.pesoB = 2;
    v.Lacres.New().nLacre = "LAC-1";

    nfe.Cobr.Fat.nFat = "1234";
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

    nfe.InfAdic.infCpl = "Pedido 55; entregar no período da manhã";
    TobsContCollectionItem &oc = nfe.InfAdic.obsCont.New();
    oc.xCampo = "Vendedor\"A\"";
    oc.xTexto = "Maria";
    nfe.autXML.New().CNPJCPF = "04252011000110";
}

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
    nfe.pag.vTroco = 5;
}

std::string PastaTemp()
{
    static const std::string pasta = [] {
        char modelo[] = "/tmp/kivo-nfe-XXXXXX";
        const char *p = mkdtemp(modelo);
        if (!p)
            throw std::runtime_error("mkdtemp");
        return std::string(p);
    }();
    return pasta;
}

std::string LerArquivo(const std::string &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string ValidarSchema(const std::string &xml, const std::string &schema)
{
    static int contador = 0;
    const std::string arquivo = PastaTemp() + "/validar" + std::to_string(++contador) + ".xml";
    gravar(arquivo, xml);
    int status = 0;
    const std::string saida = executar("xmllint --noout --schema '" + std::string(KIVO_SCHEMAS_DIR) +
                                           "/nfe/PL_009_V4/" + schema + "' '" + arquivo + "'",
                                       status);
    return status == 0 ? std::string() : saida;
}

const TCertificado &Certificado()
{
    static const TCertificado cert = [] {
        TCertificado c;
        const std::string p = PastaTemp();
        c.PFX = p + "/a1.pfx";
        c.CertPEM = p + "/a1.pem";
        int status = 0;
        // The subject carries the issuer's CNPJ after the holder's name, as ICP-Brasil A1 certificates do.
        const std::string saida = executar(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 30 -keyout '" + p + "/a1.key' -out '" + c.CertPEM +
                "' -subj '/C=BR/O=ICP-Brasil/CN=LOJA DE TESTE E CIA LTDA:11222333000181' && openssl pkcs12 -export "
                "-in '" + c.CertPEM + "' -inkey '" + p + "/a1.key' -out '" + c.PFX + "' -passout pass:" + c.Senha,
            status);
        if (status != 0)
            throw std::runtime_error("openssl: " + saida);
        return c;
    }();
    return cert;
}

std::string VerificarXmlsec(const std::string &xml)
{
    static int contador = 0;
    const std::string arquivo = PastaTemp() + "/assinado" + std::to_string(++contador) + ".xml";
    gravar(arquivo, xml);
    int status = 0;
    const std::string saida = executar("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe --pubkey-cert-pem '" +
                                           Certificado().CertPEM + "' '" + arquivo + "'",
                                       status);
    return status == 0 ? std::string() : saida;
}
} // namespace nfeteste
