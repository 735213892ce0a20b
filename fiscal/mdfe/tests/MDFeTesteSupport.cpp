// MDFeTesteSupport.cpp - MDF-e test fixtures.
#include "MDFeTesteSupport.h"

#include <regex>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"

#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/SchemaXml.h"

using namespace pmdfe;

namespace mdfeteste
{
// The element is found by its opening tag without attributes and rebuilt with the namespace on it.
// Inside the manifest it inherits that namespace from the root, so the cut-out text alone would
// belong to none and fail its schema.
std::string Modal(const std::string &xml, const std::string &nome)
{
    return "<" + nome + " xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
           RetornarConteudoEntre(xml, "<" + nome + ">", "</" + nome + ">") + "</" + nome + ">";
}

std::string Trocar(const std::string &texto, const std::string &de, const std::string &para)
{
    const size_t p = texto.find(de);
    // EXPECT is used because an ASSERT cannot return from a function with a value. When `de` is
    // absent, p is npos and p + 1 wraps to 0, so the next check searches again from the start,
    // finds nothing and passes: one failure is reported.
    EXPECT_NE(p, std::string::npos) << de;
    EXPECT_EQ(texto.find(de, p + 1), std::string::npos) << de;
    // Returns the text untouched, since substr with npos as its start would throw.
    if (p == std::string::npos)
        return texto;
    return texto.substr(0, p) + para + texto.substr(p + de.size());
}

std::string Prefixado(const std::string &xml)
{
    // Only a letter after "<" or "</" is matched, so an XML declaration or a DOCTYPE stays as it
    // is: "</cStat>" becomes "</ns2:cStat>". The input must be unprefixed, or a name would end up
    // with two prefixes.
    const std::string p = std::regex_replace(xml, std::regex("<(/?)([A-Za-z])"), "<$1ns2:$2");
    return StringReplace(p, "xmlns=\"", "xmlns:ns2=\"");
}

int DigitoMod11(const std::string &chave43)
{
    int soma = 0, peso = 2;
    // The index is decremented inside the test, so the unsigned counter stops at 0 without
    // wrapping and an empty string gives the sum 0.
    for (size_t i = chave43.size(); i-- > 0;)
    {
        soma += (chave43[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
    return resto < 2 ? 0 : 11 - resto;
}

namespace
{
// An NF-e key of another company, its check digit computed here.
std::string ChaveNFe()
{
    const std::string k = "3519010557044000010655001000000123100000123";
    // The weighted sum of these 43 digits is 427; 427 % 11 is 9, and 11 - 9 gives the digit 2.
    return k + std::to_string(DigitoMod11(k));
}
} // namespace

// Expects a fresh manifest: the lists grow through New(), so a second call on the same object
// would double the municipalities, insurance and seals. The key and the signature are left for the
// engine to produce.
void Preencher(TMDFe &m, TModalMDFe modal)
{
    m.infMDFe.versao = 3.0;
    TIde &i = m.Ide;
    i.cUF = 35;
    i.tpAmb = taHomologacao;
    i.tpEmit = teTranspCargaPropria;
    i.modelo = "58";
    i.serie = 1;
    i.nMDF = 604;
    i.cMDF = 13572468;
    i.modal = modal;
    i.dhEmi = EncodeDateTime(2026, 3, 10, 9, 15, 0, 0);
    i.tpEmis = teNormal;
    i.procEmi = peAplicativoContribuinte;
    i.verProc = "ZOVaMDFe";
    i.UFIni = "SP";
    i.UFFim = "PR";
    auto &c = i.infMunCarrega.New();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = "SAO PAULO";
    i.infPercurso.New().UFPer = "SP";
    i.dhIniViagem = EncodeDateTime(2026, 3, 10, 10, 0, 0, 0);

    m.emit.CNPJCPF = "11222333000181";
    m.emit.IE = "110.042.490.114";
    m.emit.xNome = "EMPRESA TESTE LTDA";
    m.emit.xFant = "TESTE";
    TenderEmit &d = m.emit.enderEmit;
    d.xLgr = "RUA DAS FLORES";
    d.nro = "100";
    d.xBairro = "CENTRO";
    d.cMun = 3550308;
    d.xMun = "SAO PAULO";
    // The postal code is a number here, so its leading zero is gone; writing 01001000 would make
    // the literal octal.
    d.CEP = 1001000;
    d.UF = "SP";
    d.fone = "(11) 3333-4444";
    d.email = "fiscal@teste.com.br";

    // One modal section is filled and the others keep their defaults, matching the modal set in
    // Ide above.
    switch (modal)
    {
    case moRodoviario:
    {
        m.rodo.infANTT.RNTRC = "12345678";
        auto &ciot = m.rodo.infANTT.infCIOT.New();
        ciot.CIOT = "123456789012";
        ciot.CNPJCPF = "11222333000181";
        TveicTracao &v = m.rodo.veicTracao;
        v.cInt = "001";
        v.placa = "ABC1D23";
        v.RENAVAM = "123456789";
        v.tara = 8000;
        v.capKG = 20000;
        v.capM3 = 90;
        v.prop.CNPJCPF = "05570440000106";
        v.prop.RNTRC = "87654321";
        v.prop.xNome = "PROPRIETARIO DO VEICULO LTDA";
        v.prop.IE = "ISENTO";
        v.prop.UF = "MT";
        v.prop.tpProp = tpOutros;
        auto &cond = v.condutor.New();
        cond.xNome = "JOAO DA SILVA";
        cond.CPF = "11144477735";
        v.tpRod = trToco;
        v.tpCar = tcFechada;
        v.UF = "PR";
        auto &r = m.rodo.veicReboque.New();
        r.placa = "XYZ9A87";
        r.tara = 5000;
        r.capKG = 25000;
        r.tpCar = tcAberta;
        r.UF = "SP";
        m.rodo.lacRodo.New().nLacre = "LR-001";
        break;
    }
    case moAereo:
        m.aereo.nac = "PR";
        m.aereo.matr = "ABC";
        m.aereo.nVoo = "AB1234";
        m.aereo.cAerEmb = "GRU";
        m.aereo.cAerDes = "CWB";
        m.aereo.dVoo = EncodeDate(2026, 3, 10);
        break;
    case moAquaviario:
        m.aquav.irin = "PP1234";
        m.aquav.tpEmb = "01";
        m.aquav.cEmbar = "EMB01";
        m.aquav.xEmbar = "NAVIO TESTE";
        m.aquav.nViagem = "42";
        m.aquav.cPrtEmb = "BRSSZ";
        m.aquav.cPrtDest = "BRPNG";
        m.aquav.tpNav = tnCabotagem;
        break;
    case moFerroviario:
    {
        m.ferrov.xPref = "TRM01";
        m.ferrov.dhTrem = EncodeDateTime(2026, 3, 10, 8, 0, 0, 0);
        m.ferrov.xOri = "SPO";
        m.ferrov.xDest = "CWB";
        m.ferrov.qVag = 1;
        auto &g = m.ferrov.vag.New();
        g.pesoBC = 40.5;
        g.pesoR = 41.25;
        g.tpVag = "FHD";
        g.serie = "ABC";
        g.nVag = 12345;
        g.nSeq = 1;
        g.TU = 80;
        break;
    }
    }

    auto &md = m.infDoc.infMunDescarga.New();
    md.cMunDescarga = 4106902;
    md.xMunDescarga = "CURITIBA";
    auto &nfe = md.infNFe.New();
    nfe.chNFe = ChaveNFe();
    auto &u = nfe.infUnidTransp.New();
    u.tpUnidTransp = utRodoTracao;
    u.idUnidTransp = "ABC1D23";
    u.lacUnidTransp.New().nLacre = "UT-9";
    u.qtdRat = 3.25;
    auto &uc = u.infUnidCarga.New();
    uc.tpUnidCarga = ucPallet;
    uc.idUnidCarga = "PAL1";
    uc.qtdRat = 1.5;

    auto &s = m.seg.New();
    s.respSeg = rsEmitente;
    s.xSeg = "SEGURADORA TESTE";
    s.CNPJ = "61198164000160";
    s.nApol = "AP-1";
    // Two endorsements, so that the writers and readers of this list are exercised with more than
    // one entry.
    s.aver.New().nAver = "AV-1";
    s.aver.New().nAver = "AV-2";

    m.prodPred.tpCarga = tcCargaGeral;
    m.prodPred.xProd = "PECAS DE REPOSICAO";
    m.prodPred.NCM = "84099190";
    m.prodPred.infLocalCarrega.CEP = 1001000;
    m.prodPred.infLocalDescarrega.CEP = 80010000;

    m.tot.qNFe = 1;
    m.tot.vCarga = 15234.5;
    m.tot.cUnid = uKG;
    m.tot.qCarga = 1234.5678;
    m.lacres.New().nLacre = "L-1";
    m.autXML.New().CNPJCPF = "05570440000106";
    // The ampersand has to be escaped when the XML is written, so this text also exercises
    // escaping.
    m.infAdic.infCpl = "Carga fragil & urgente";
    m.infRespTec.CNPJ = "05570440000106";
    m.infRespTec.xContato = "SUPORTE";
    m.infRespTec.email = "suporte@teste.com.br";
    m.infRespTec.fone = "1133334444";
}

// Sets neither a CA file nor a services table; a test that talks to the local authority adds both
// afterwards.
void Configurar(TZOVaMDFe &e)
{
    const auto &cert = kivotest::TCertificadosTeste::Instancia();
    auto &c = e.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    c.Certificados().setArquivoPFX(cert.PFXModerno);
    c.Certificados().setSenha(cert.Senha);
    c.WebServices().setUF("SP");
    c.WebServices().Ambiente = taHomologacao;
    c.Arquivos().setPathSchemas(kivotest::PastaSchemas() + "/" + kPacoteB);
    // Saving is off by default, so a test that expects files turns it on at the point from which
    // they count.
    c.Arquivos().Salvar = false;
    c.Geral().Salvar = false;
}

std::string Validar(const std::string &xml, const std::string &schema, const char *pacote)
{
    // The package constants end in a slash, so plain concatenation gives the schema's path.
    return kivotest::ValidarSchema(xml, std::string(pacote) + schema);
}

std::string VerificarXmlsec(const std::string &xml)
{
    kivotest::TPastaTemp p;
    kivotest::GravarArquivo(p / "a.xml", xml);
    std::string saida;
    // The --id-attr option tells xmlsec1 that Id on infMDFe is an identifier; without it the
    // signature's reference to that Id resolves to nothing. 2>&1 brings the error stream into the
    // report that is returned.
    const int st = kivotest::Executar(
        "xmlsec1 --verify --trusted-pem " + kivotest::Citar(kivotest::TCertificadosTeste::Instancia().CA) +
            " --id-attr:Id http://www.portalfiscal.inf.br/mdfe:infMDFe " + kivotest::Citar(p / "a.xml") + " 2>&1",
        &saida);
    return st == 0 ? std::string() : "xmlsec1: " + saida;
}

std::string Canonico(const std::string &xml)
{
    // Canonical form evens out quote style, attribute order and the XML declaration, so two
    // spellings of the same content compare equal as strings.
    kivotest::TPastaTemp p;
    kivotest::GravarArquivo(p / "a.xml", xml);
    std::string saida;
    kivotest::Executar("xmllint --c14n " + kivotest::Citar(p / "a.xml"), &saida);
    return saida;
}
} // namespace mdfeteste
