// pmdfeMDFeWTest.cpp - the MDF-e writer: access key, technical manager hash, layout differences, aircraft marks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"

using namespace pmdfe;

namespace
{
// Searches for the bare tags as literal text rather than parsing, so it suits simple elements such
// as cMDF; an opening tag that carries attributes is not the text looked for.
std::string Tag(const std::string &xml, const std::string &tag)
{
    return RetornarConteudoEntre(xml, "<" + tag + ">", "</" + tag + ">");
}
} // namespace

TEST(MDFeW, CodigoZeroGanhaCodigoAleatorioPermitidoEDigitoDoModulo11)
{
    // The code is drawn at random, so one draw could meet the conditions by chance. Twenty draws,
    // each on a fresh model, make a forbidden code far more likely to show.
    for (int vez = 0; vez < 20; ++vez)
    {
        TMDFe m;
        mdfeteste::Preencher(m, moRodoviario);
        // Zero asks the writer to draw a code. GerarXml stores the drawn one in the model, so a
        // model used again would bring a code of its own.
        m.Ide.cMDF = 0;
        TMDFeW w(m);
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        // The Id is set in the model by GerarXml, so it is read only afterwards. Dropping the four
        // letters of "MDFe" leaves the digits of the key.
        const std::string chave = m.infMDFe.Id.substr(4);
        // Later cuts use fixed positions up to the 44th digit, so any other length ends the test
        // here.
        ASSERT_EQ(chave.size(), 44u);
        // The key is a row of fixed widths: 35, then 2603, the fourteen digits 11222333000181 and
        // the model 58, which makes 22 digits. Series 001 and number 000000604 follow as the next
        // twelve.
        EXPECT_EQ(chave.substr(0, 22), "3526031122233300018158");
        EXPECT_EQ(chave.substr(22, 12), "001000000604");
        EXPECT_EQ(chave.substr(34, 1), "1");
        // The digit is worked out by the test support over the 43 digits before it, and compared
        // both in the key and in the model's cDV.
        EXPECT_EQ(chave.back() - '0', mdfeteste::DigitoMod11(chave.substr(0, 43)));
        EXPECT_EQ(m.Ide.cDV, mdfeteste::DigitoMod11(chave.substr(0, 43)));
        // The code written back into the model, into the key and into the element, eight digits.
        EXPECT_NE(m.Ide.cMDF, 0);
        // stoi drops leading zeros, so 02819069 in the key would equal 2819069 in the model. The
        // comparison with the element below is of text and so proves the padding to eight digits.
        EXPECT_EQ(std::stoi(chave.substr(35, 8)), m.Ide.cMDF);
        EXPECT_EQ(Tag(xml, "cMDF"), chave.substr(35, 8));
        // Neither the number nor a repeated digit nor a run of the digit cycle.
        const int c = m.Ide.cMDF;
        EXPECT_NE(c, 604);
        // An eight-digit number of one repeated digit is a multiple of 11111111, for instance
        // 33333333 = 3 x 11111111, so one remainder covers all ten of them, zeros included.
        EXPECT_NE(c % 11111111, 0) << c;
        // Builds the ten ascending runs, wrapping after 9: a start of 8 gives 89012345. A start of
        // 0 gives 01234567, which as an int is 1234567, the same value the model would hold.
        for (int s = 0; s <= 9; ++s)
        {
            int run = 0;
            for (int k = 0; k < 8; ++k)
                run = run * 10 + (s + k) % 10;
            EXPECT_NE(c, run);
        }
    }
}

TEST(MDFeW, HashCSRTDaChaveDeReferencia)
{
    // The key of the published example is rebuilt from its fields; the hash is the published one.
    TMDFe m;
    mdfeteste::Preencher(m, moRodoviario);
    // These fields settle the key expected below, piece by piece: 41, 1806 from the year and
    // month, the issuer's fourteen digits, 55, 890, 000000604, 1, 02819069 and the check digit 7.
    // A code other than zero is kept, which makes the key repeatable.
    m.Ide.cUF = 41;
    m.Ide.dhEmi = EncodeDateTime(2018, 6, 15, 10, 0, 0, 0);
    m.emit.CNPJCPF = "78393592000146";
    m.Ide.modelo = "55";
    m.Ide.serie = 890;
    m.Ide.nMDF = 604;
    m.Ide.cMDF = 2819069;
    TMDFeW w(m);
    // The identifier is a number here and is written with three digits, so 1 becomes 001.
    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    // The hash depends on the key, so when both expectations fail the key is the one to look at
    // first.
    EXPECT_EQ(m.infMDFe.Id, "MDFe41180678393592000146558900000006041028190697");
    EXPECT_EQ(Tag(xml, "idCSRT"), "001");
    EXPECT_EQ(Tag(xml, "hashCSRT"), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    // The code itself must never reach the document; only its identifier and the hash go out.
    EXPECT_EQ(xml.find("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), std::string::npos);
}

TEST(MDFeW, Layout300SemDocumentosEmPapelEAeronaveComLetras)
{
    TMDFe m;
    mdfeteste::Preencher(m, moAereo);
    auto &md = m.infDoc.infMunDescarga[0];
    auto &nf = md.infNF.New();
    nf.CNPJ = "05570440000106";
    nf.UF = "SP";
    nf.nNF = 10;
    // The totals are not zero, so their absence in layout 3.00 comes from the layout and not from
    // an empty value.
    m.tot.qCT = 2;
    m.tot.qNF = 3;
    TMDFeW w(m);
    w.GerarXml();
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    for (const char *t : {"<infNF>", "<infCT>", "<qCT>", "<qNF>"})
        EXPECT_EQ(xml.find(t), std::string::npos) << t;
    // The aircraft's marks are split over two elements, and the registration keeps its letters
    // instead of being reduced to digits.
    EXPECT_EQ(Tag(xml, "nac"), "PR");
    EXPECT_EQ(Tag(xml, "matr"), "ABC");
    // Looks only at whether the schema complains of qCT; other messages of the validation do not
    // fail this line.
    EXPECT_EQ(mdfeteste::Validar(xml, "mdfe_v3.00.xsd").find("qCT"), std::string::npos);

    // Layout 1.00 keeps them.
    m.infMDFe.versao = 1.0;
    // The same writer is used again: it works on the model it was given, not on a copy, so the
    // changed layout and issuer kind show in the second GerarXml.
    m.Ide.tpEmit = teTranspCargaPropria;
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<infNF>"), std::string::npos);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<qNF>3</qNF>"), std::string::npos);
}

TEST(MDFeW, ModeloNaoNumericoFalhaAntesDeEscrever)
{
    TMDFe m;
    mdfeteste::Preencher(m, moRodoviario);
    m.Ide.modelo = "";
    TMDFeW w(m);
    EXPECT_THROW(w.GerarXml(), std::invalid_argument);
    // The model number is needed for the key, and the exception leaves before the first element is
    // written, so whoever catches it finds no half-written document.
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, "");
}

// An RNTRC with letters is an alert, in both layouts, never an empty group or its digits alone written silently.
TEST(MDFeW, RNTRCComLetrasEAlerta)
{
    for (const double versao : {3.0, 1.0})
        for (const char *rntrc : {"ABCDEFGH", "1234567X"})
        {
            SCOPED_TRACE(std::to_string(versao) + " " + rntrc);
            TMDFe m;
            mdfeteste::Preencher(m, moRodoviario);
            m.infMDFe.versao = versao;
            // The value goes into both fields, so the case holds whichever of them a layout reads.
            m.rodo.infANTT.RNTRC = m.rodo.RNTRC = rntrc;
            TMDFeW w(m);
            w.GerarXml();
            const std::string alertas = w.Gerador.ListaDeAlertas.Text();
            EXPECT_NE(alertas.find("RNTRC"), std::string::npos) << alertas;
            // The alert must quote the value as given: 1234567X whole, not 1234567.
            EXPECT_NE(alertas.find(rntrc), std::string::npos) << alertas;
            // The valid one of the same model writes no alert of it.
            m.rodo.infANTT.RNTRC = m.rodo.RNTRC = "12345678";
            // Alerts are gathered in the writer's own generator, so a second writer is needed; the
            // first one's list already names the RNTRC.
            TMDFeW bom(m);
            bom.GerarXml();
            EXPECT_EQ(bom.Gerador.ListaDeAlertas.Text().find("RNTRC"), std::string::npos);
        }
}

namespace
{
// The road manifest of the fixture changed, written in the layout.
std::string Escrito(const std::function<void(TMDFe &)> &mudar, double versao, std::string *alertas = nullptr,
                    TModalMDFe modal = moRodoviario)
{
    TMDFe m;
    mdfeteste::Preencher(m, modal);
    m.infMDFe.versao = versao;
    // The change runs after the fixture and the layout are in place, so it can override either of
    // them.
    mudar(m);
    TMDFeW w(m);
    // The layout is given twice, as a number in the model and as an enumeration in the writer, and
    // both must agree: 3 goes with ve300 and 1 with ve100.
    w.VersaoDF = versao >= 3 ? ve300 : ve100;
    w.GerarXml();
    if (alertas)
        *alertas = w.Gerador.ListaDeAlertas.Text();
    return w.Gerador.ArquivoFormatoXML;
}
} // namespace

// What each value writes, by layout: present, absent or in another element.
TEST(MDFeW, ElementosPeloValorEPeloLayout)
{
    struct Caso
    {
        const char *nome;
        double versao;
        std::function<void(TMDFe &)> mudar;
        // Pieces of literal XML that must be found and that must not be; an empty list checks
        // nothing.
        std::vector<std::string> tem, naoTem;
    };
    // The number of digits chooses the issuer's element: 111.444.777-35 loses its punctuation and,
    // with eleven digits, is a CPF, while the twelve digits 112223330001 are filled with zeros on
    // the left to a CNPJ of fourteen.
    const Caso casos[] = {
        {"no carrier kind", 3, [](TMDFe &m) { m.Ide.tpTransp = ttNenhum; }, {}, {"<tpTransp>"}},
        {"ETC in 3.00", 3, [](TMDFe &m) { m.Ide.tpTransp = ttETC; }, {"<tpTransp>1</tpTransp>"}, {}},
        {"ETC in 1.00", 1, [](TMDFe &m) { m.Ide.tpTransp = ttETC; }, {}, {"<tpTransp>"}},
        {"green channel off", 3, [](TMDFe &m) { m.Ide.indCanalVerde = tiNao; }, {}, {"<indCanalVerde>"}},
        {"green channel on",
         3,
         [](TMDFe &m) { m.Ide.indCanalVerde = tiSim; },
         {"<indCanalVerde>1</indCanalVerde>"},
         {}},
        {"issuer CPF", 3, [](TMDFe &m) { m.emit.CNPJCPF = "111.444.777-35"; }, {"<CPF>11144477735</CPF>"}, {}},
        {"issuer of twelve digits",
         3,
         [](TMDFe &m) { m.emit.CNPJCPF = "112223330001"; },
         {"<CNPJ>00112223330001</CNPJ>"},
         {}},
        {"empty ANTT group",
         3,
         [](TMDFe &m) {
             // Both have to be emptied, since either one would give the group something to hold.
             m.rodo.infANTT.RNTRC.clear();
             m.rodo.infANTT.infCIOT.Clear();
         },
         {},
         {"<infANTT"}},
        {"payer CPF",
         3,
         [](TMDFe &m) {
             auto &d = m.rodo.infANTT.valePed.disp.New();
             d.CNPJForn = "05570440000106";
             d.CNPJPg = "11144477735";
             d.nCompra = "1";
             d.vValePed = 10;
         },
         {"<CPFPg>11144477735</CPFPg>"},
         {"<CNPJPg>"}},
        {"toll voucher without devices", 3, [](TMDFe &) {}, {}, {"<valePed>"}},
        {"tara 0, tractor's capKG 0",
         3,
         [](TMDFe &m) {
             // The tractor's zero capacity is written and the trailer's is left out. The forbidden
             // piece joins the zero to a capM3 starting with 90, so the tractor's own zero does
             // not match it.
             m.rodo.veicTracao.tara = 0;
             m.rodo.veicTracao.capKG = 0;
             m.rodo.veicReboque[0].capKG = 0;
         },
         {"<tara>0</tara>", "<capKG>0</capKG>"},
         {"<capKG>0</capKG><capM3>90"}},
        {"owner exempt", 3, [](TMDFe &m) { m.rodo.veicTracao.prop.IE = "ISENTO"; }, {"<IE>ISENTO</IE>"}, {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string xml = Escrito(c.mudar, c.versao);
        for (const std::string &t : c.tem)
            EXPECT_NE(xml.find(t), std::string::npos) << t;
        for (const std::string &t : c.naoTem)
            EXPECT_EQ(xml.find(t), std::string::npos) << t;
    }
}

// A list over its maximum is written whole and said once.
TEST(MDFeW, QuatroReboquesEscritosComOAlerta)
{
    std::string alertas;
    const std::string xml = Escrito(
        [](TMDFe &m) {
            // The fixture already has one trailer, so three more make four, one above the maximum.
            for (int i = 0; i < 3; ++i)
            {
                auto &r = m.rodo.veicReboque.New();
                r.placa = "XYZ9A8" + std::to_string(i);
                r.tara = 5000;
                r.capKG = 25000;
                r.tpCar = tcAberta;
                r.UF = "SP";
            }
        },
        3, &alertas);
    size_t n = 0;
    // Each search starts one character after the last match, so every opening tag is counted once.
    for (size_t p = xml.find("<veicReboque>"); p != std::string::npos; p = xml.find("<veicReboque>", p + 1))
        ++n;
    EXPECT_EQ(n, 4u);
    EXPECT_NE(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 3"), std::string::npos)
        << alertas;
}

// The document groups each issuer kind and modal writes, the insurance, product and payment groups by their values.
TEST(MDFeW, GruposPeloEmitentePeloModalEPelosValores)
{
    struct Caso
    {
        const char *nome;
        TModalMDFe modal;
        std::function<void(TMDFe &)> mudar;
        std::vector<std::string> tem, naoTem;
        // Rows that leave this out ask nothing of the alerts; it does not mean that they write
        // none.
        const char *alerta = "";
    };
    // Borrows the key of the fixture's NF-e, because only the presence of the group matters. Used
    // with the carrier and with the fixture's own issuer kind, it shows that the kind alone picks
    // the group.
    const auto comCTe = [](TMDFe &m) {
        m.infDoc.infMunDescarga[0].infCTe.New().chCTe = m.infDoc.infMunDescarga[0].infNFe[0].chNFe;
    };
    const Caso casos[] = {
        {"carrier writes the CT-e only",
         moRodoviario,
         [&](TMDFe &m) {
             m.Ide.tpEmit = teTransportadora;
             comCTe(m);
         },
         {"<infCTe>"},
         {"<infNFe>"}},
        {"own cargo writes the NF-e only", moRodoviario, comCTe, {"<infNFe>"}, {"<infCTe>"}},
        {"transported manifest outside the waterway",
         moRodoviario,
         [](TMDFe &m) {
             m.infDoc.infMunDescarga[0].infMDFeTransp.New().chMDFe = m.infDoc.infMunDescarga[0].infNFe[0].chNFe;
         },
         {},
         {"<infMDFeTransp>"}},
        {"issuer's insurance",
         moRodoviario,
         [](TMDFe &) {},
         {"<infResp><respSeg>1</respSeg></infResp>", "<nAver>AV-1</nAver><nAver>AV-2</nAver>"},
         {}},
        {"own cargo without insurer's name", moRodoviario, [](TMDFe &m) { m.seg[0].xSeg.clear(); }, {}, {"<infSeg>"}},
        {"product without its name", moRodoviario, [](TMDFe &m) { m.prodPred.xProd.clear(); }, {}, {"<prodPred>"}},
        {"loading place's coordinates",
         moRodoviario,
         [](TMDFe &m) {
             // With no CEP the place is given by its coordinates. They go as a pair: latitude 0 is
             // written because longitude is not zero, both with six decimals.
             m.prodPred.infLocalCarrega.CEP = 0;
             m.prodPred.infLocalCarrega.latitude = 0;
             m.prodPred.infLocalCarrega.longitude = -47.1;
         },
         {"<latitude>0.000000</latitude><longitude>-47.100000</longitude>"},
         {}},
        {"payment in cash with instalments",
         moRodoviario,
         [](TMDFe &m) {
             // Paying at once drops the instalment although the model has one, and the absent bank
             // details still write their group with empty elements, next to an alert.
             auto &p = m.rodo.infANTT.infPag.New();
             p.xNome = "CONTRATANTE";
             p.CNPJCPF = "05570440000106";
             p.Comp.New().vComp = 10;
             p.vContrato = 10;
             p.indPag = TIndPag::ipVista;
             p.infPrazo.New().vParcela = 10;
         },
         {"<infBanc><codBanco/><codAgencia/></infBanc>"},
         {"<infPrazo>"},
         "Nenhum valor informado"},
        {"short QR code",
         moRodoviario,
         [](TMDFe &m) { m.infMDFeSupl.qrCodMDFe = std::string(20, 'q'); },
         {"<qrCodMDFe><![CDATA[" + std::string(20, 'q') + "]]></qrCodMDFe>"},
         {},
         "Tamanho menor que o mínimo permitido"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string alertas;
        const std::string xml = Escrito(c.mudar, 3, &alertas, c.modal);
        for (const std::string &t : c.tem)
            EXPECT_NE(xml.find(t), std::string::npos) << t;
        for (const std::string &t : c.naoTem)
            EXPECT_EQ(xml.find(t), std::string::npos) << t;
        if (*c.alerta)
        {
            EXPECT_NE(alertas.find(c.alerta), std::string::npos) << alertas;
        }
    }
}

// The signature element of an unsigned model when always asked for, and the processed envelope of a model with
// its protocol, the authority's message only when it has one.
TEST(MDFeW, AssinaturaSempreEProcessadoDoModelo)
{
    TMDFe m;
    mdfeteste::Preencher(m, moRodoviario);
    m.infMDFe.versao = 3;
    {
        TMDFeW w(m);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.GerarXml();
        const std::string &xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("<Signature"), std::string::npos);
        // Together with the search for the opening tag above, this shows a signature skeleton
        // whose values are still blank.
        EXPECT_EQ(Tag(xml, "DigestValue"), "");
        EXPECT_EQ(Tag(xml, "SignatureValue"), "");
        EXPECT_EQ(Tag(xml, "X509Certificate"), "");
    }
    // The protocol is set in the model only now, after the signature case, and makes the writer
    // wrap the document in the envelope.
    m.procMDFe.nProt = "941260000000007";
    m.procMDFe.cStat = 100;
    m.procMDFe.xMotivo = "Autorizado";
    for (const bool mensagem : {false, true})
    {
        SCOPED_TRACE(mensagem ? "with a message" : "without a message");
        m.procMDFe.xMsg = mensagem ? "Aviso" : "";
        TMDFeW w(m);
        w.GerarXml();
        const std::string &xml = w.Gerador.ArquivoFormatoXML;
        const size_t proc = xml.find("<mdfeProc"), doc = xml.find("<MDFe "), prot = xml.find("<protMDFe");
        ASSERT_NE(proc, std::string::npos) << xml.substr(0, 120);
        EXPECT_LT(proc, doc);
        EXPECT_LT(xml.find("</MDFe>"), prot);
        EXPECT_NE(xml.find("<nProt>941260000000007</nProt>"), std::string::npos);
        EXPECT_EQ(xml.find("<infFisco>") != std::string::npos, mensagem);
    }
}

// With the municipalities normalised the issuer's missing code comes from its name and the missing name from its
// code, through the cached municipality list; without, both are written as they stand.
TEST(MDFeW, MunicipioDoEmitenteNormalizado)
{
    kivotest::TPastaTemp pasta;
    std::string cache;
    for (const char *uf : {"11|RO", "12|AC", "13|AM", "14|RR", "15|PA", "16|AP", "17|TO", "21|MA", "22|PI",
                           "23|CE", "24|RN", "25|PB", "26|PE", "27|AL", "28|SE", "29|BA", "31|MG", "32|ES",
                           "33|RJ", "35|SP", "41|PR", "42|SC", "43|RS", "50|MS", "51|MT", "52|GO", "53|DF"})
    {
        // Each state's line comes first and its municipalities follow directly, so the two cities
        // are added only after São Paulo's line.
        cache += std::string(uf) + "|Estado|1|Regiao|1.5|1\r\n";
        if (std::string(uf) == "35|SP")
            cache += "3550308|São Paulo|35|SP|1521.202|11451245\r\n3509502|Campinas|35|SP|794.571|1139047\r\n";
    }
    kivotest::GravarArquivo(pasta / "ZOVaIBGE.txt", cache);
    struct Caso
    {
        const char *nome;
        bool normalizar;
        int cMun;
        const char *xMun;
        std::string esperado;
    };
    // With normalising off, code 0 is not looked up and comes out as seven zeros, the element's
    // full width.
    const Caso casos[] = {
        {"code from the name", true, 0, "Campinas", "<cMun>3509502</cMun><xMun>Campinas</xMun>"},
        {"name from the code", true, 3509502, "", "<cMun>3509502</cMun><xMun>Campinas</xMun>"},
        {"off", false, 0, "Campinas", "<cMun>0000000</cMun><xMun>Campinas</xMun>"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        mdfeteste::Preencher(m, moRodoviario);
        m.infMDFe.versao = 3;
        m.emit.enderEmit.cMun = c.cMun;
        m.emit.enderEmit.xMun = c.xMun;
        TMDFeW w(m);
        w.Opcoes.NormatizarMunicipios = c.normalizar;
        // The path is set in every case, so the switch alone decides whether the list is used.
        w.Opcoes.PathArquivoMunicipios = pasta.Caminho();
        w.GerarXml();
        // Only the issuer's address is searched, so a municipality elsewhere in the document
        // cannot meet the expectation.
        const std::string ender = Tag(w.Gerador.ArquivoFormatoXML, "enderEmit");
        EXPECT_NE(ender.find(c.esperado), std::string::npos) << ender;
    }
}
