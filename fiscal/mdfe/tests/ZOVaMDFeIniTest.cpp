// ZOVaMDFeIniTest.cpp - the INI form of a manifest and of an event batch: export then import gives the same
// document for every modal (but for what the form does not carry), the numbering and loop rules of the form, the
// version switch, the event batch and the refusals.
#include <functional>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/ZOVaMDFeIni.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"

using namespace pmdfe;

namespace
{
// Fixture for the INI tests. A component is configured anew for each test, but within one test the
// reads share it, so a setting changed by one import is still there for the next;
// VersaoDoTextoMudaAVersaoConfigurada depends on that.
class MDFeIni : public ::testing::Test
{
protected:
    TZOVaMDFe mdfe;
    MDFeIni() { mdfeteste::Configurar(mdfe); }

    // The manifest read from an INI text alone.
    Manifesto &Ler(const std::string &ini)
    {
        // Clearing first makes Items(0) the manifest just read. The reference returned points into
        // the list, so use it before the next call to Ler, which clears the list again.
        mdfe.Manifestos().Clear();
        // EXPECT is used because a gtest ASSERT cannot return from a function that gives back a
        // value; a refused load is recorded and the code goes on to Items(0).
        EXPECT_TRUE(mdfe.Manifestos().LoadFromIni(ini));
        return mdfe.Manifestos().Items(0);
    }
};

// The smallest manifest text the tests grow: identification and emitter.
const std::string kBase = "[ide]\ncUF=35\nserie=1\nnMDF=7\ncMDF=13572468\nmodal=1\ndhEmi=10/03/2026\n"
                          "UFIni=SP\nUFFim=PR\n"
                          "[emit]\nCNPJ=11222333000181\nIE=110042490114\nxNome=EMPRESA TESTE\nUF=SP\n";

bool Contem(const std::string &texto, const std::string &parte)
{
    return texto.find(parte) != std::string::npos;
}
} // namespace

// The proof goes through XML: a filled manifest gives the expected text, its INI is imported into
// a second manifest, and the two canonical forms must match. A field lost on either leg shows up
// as a difference.
TEST_F(MDFeIni, ExportarEImportarDaOMesmoXMLEmCadaModal)
{
    for (TModalMDFe modal : {moRodoviario, moAereo, moAquaviario, moFerroviario})
    {
        SCOPED_TRACE(ModalToStr(modal));
        // The list-level export below must find just the one manifest, so the pair left by the
        // previous modal is dropped before orig is added.
        mdfe.Manifestos().Clear();
        Manifesto &orig = mdfe.Manifestos().Add();
        mdfeteste::Preencher(orig.MDFe(), modal);
        // A payment with a component, an instalment and a bank on the road; dangerous goods on the NF-e.
        if (modal == moRodoviario)
        {
            auto &p = orig.MDFe().rodo.infANTT.infPag.New();
            p.xNome = "CONTRATANTE";
            p.CNPJCPF = "05570440000106";
            p.vContrato = 1500.75;
            // The payment has to be a term one: the reader takes instalments for indPag=1 and
            // skips them for indPag=0, so with cash payment the instalment below would be lost on
            // the way back.
            p.indPag = TIndPag::ipPrazo;
            auto &c = p.Comp.New();
            c.tpComp = tcOutros;
            c.vComp = 1500.75;
            c.xComp = "FRETE";
            auto &pz = p.infPrazo.New();
            pz.nParcela = 1;
            pz.dVenc = EncodeDate(2026, 4, 10);
            pz.vParcela = 1500.75;
            p.infBanc.CNPJIPEF = "05570440000106";
        }
        auto &peri = orig.MDFe().infDoc.infMunDescarga.Items(0).infNFe.Items(0).peri.New();
        peri.nONU = "1203";
        peri.xNomeAE = "GASOLINA";
        peri.xClaRisco = "3";
        peri.grEmb = "II";
        peri.qTotProd = "100 L";
        peri.qVolTipo = "2 TAMBORES";
        // What the form does not carry: the time of a date and the technical manager.
        TMDFe &m = orig.MDFe();
        // The form writes these as day/month/year, so a time left here would be in the expected
        // XML and missing from the imported one. DateOf sets the time to midnight beforehand.
        m.Ide.dhEmi = DateOf(m.Ide.dhEmi);
        m.Ide.dhIniViagem = DateOf(m.Ide.dhIniViagem);
        m.ferrov.dhTrem = DateOf(m.ferrov.dhTrem);
        // An empty group replaces the filled one, since the export has no [infRespTec] section to
        // bring it back.
        m.infRespTec = TinfRespTec();
        // Taken after the fields above are reduced and before the export, so that the expected XML
        // and the INI come from the same model. Generating also settles the key, which the export
        // checks.
        const std::string esperado = orig.GerarXML();
        ASSERT_EQ(orig.Alertas(), "");

        const std::string ini = mdfe.Manifestos().GerarIni();
        // Two line ends in a row would be an empty line; the form has none between its sections.
        EXPECT_FALSE(Contem(ini, "\r\n\r\n"));
        // rfind with position 0 can match at the very start alone, so a result of 0 means the text
        // opens with this section and key.
        EXPECT_EQ(ini.rfind("[ide]\r\ncUF=35\r\n", 0), 0u);
        Manifesto &lido = mdfe.Manifestos().Add();
        ASSERT_TRUE(lido.LerArqIni(ini));
        const std::string canonico = mdfeteste::Canonico(esperado);
        // A guard for the comparison that follows: if the canonical form came out empty or without
        // the modal, two equally poor texts could still compare equal.
        ASSERT_TRUE(Contem(canonico, "<infModal")) << canonico;
        // The import itself has already generated the XML of the manifest it read, so no GerarXML
        // call is needed on lido.
        EXPECT_EQ(mdfeteste::Canonico(lido.XMLOriginal()), canonico);
        EXPECT_EQ(lido.MDFe().autXML.Count(), 1u);
        EXPECT_EQ(lido.NumID(), orig.NumID());
    }
}

TEST_F(MDFeIni, DatasPerdemAHoraEDecimaisTemVirgula)
{
    Manifesto &orig = mdfe.Manifestos().Add();
    mdfeteste::Preencher(orig.MDFe(), moRodoviario);
    orig.GerarXML();
    const std::string ini = orig.GerarMDFeIni();
    // The line ends on both sides tie the match to a whole line: a value with a time after it, or
    // a decimal padded as 15234,50, would not be found.
    EXPECT_TRUE(Contem(ini, "\r\ndhEmi=10/03/2026\r\n"));
    EXPECT_TRUE(Contem(ini, "\r\nvCarga=15234,5\r\n"));
    EXPECT_TRUE(Contem(ini, "\r\nqCarga=1234,5678\r\n"));
    EXPECT_TRUE(Contem(ini, "[autXML01]\r\nCNPJCPF=05570440000106"));
    EXPECT_FALSE(Contem(ini, "[infRespTec]"));
    Manifesto &lido = mdfe.Manifestos().Add();
    lido.LerArqIni(ini);
    // EncodeDate gives midnight, so equality here shows that the time of day was dropped and not
    // merely hidden in the text.
    EXPECT_EQ(lido.MDFe().Ide.dhEmi.value(), EncodeDate(2026, 3, 10).value());
    EXPECT_DOUBLE_EQ(lido.MDFe().tot.vCarga, 15234.5);
}

// A nested section's name is its own index preceded by those of its parents, three digits apiece.
// Component 1 of payment 2 is therefore Comp002001, and the seal lacUnidTransp001001001001 has
// four levels: municipality, NF-e, transport unit and seal.
TEST_F(MDFeIni, SecoesNumeradasLevamONumeroDosPais)
{
    Manifesto &orig = mdfe.Manifestos().Add();
    mdfeteste::Preencher(orig.MDFe(), moRodoviario);
    auto &pags = orig.MDFe().rodo.infANTT.infPag;
    // The first payment gets no components, so that those of the second must keep the number 002
    // and cannot pass as a running count.
    pags.New().CNPJCPF = "05570440000106";
    auto &p2 = pags.New();
    p2.CNPJCPF = "11222333000181";
    p2.Comp.New().vComp = 10;
    p2.Comp.New().vComp = 20;
    orig.GerarXML();
    const std::string ini = orig.GerarMDFeIni();
    EXPECT_TRUE(Contem(ini, "[Comp002001]\r\nvComp=10\r\n"));
    EXPECT_TRUE(Contem(ini, "[Comp002002]\r\nvComp=20\r\n"));
    EXPECT_FALSE(Contem(ini, "[Comp001001]"));
    EXPECT_TRUE(Contem(ini, "[lacUnidTransp001001001001]\r\nnLacre=UT-9"));
    // The trailer's own section takes two digits, unlike the three-digit groups above.
    EXPECT_TRUE(Contem(ini, "[reboque01]"));
}

// The table fixes how the reader walks the sections: numbered ones are tried from 1 and the first
// that is missing or has its main key empty ends the loop, so a later section with good data is
// not reached.
TEST_F(MDFeIni, RegrasDeLeitura)
{
    // Each case: extra text after the base, then a check of the read model.
    const struct
    {
        const char *nome;
        std::string texto;
        // The check is a function of its own, so an ASSERT failing inside it leaves that lambda
        // and the loop still runs the remaining cases.
        std::function<void(const TMDFe &)> conferir;
    } casos[] = {
        {"sem CARR001 nada de carregamento", "[CARR002]\nxMunCarrega=CAMPINAS\n",
         [](const TMDFe &m) { EXPECT_EQ(m.Ide.infMunCarrega.Count(), 0u); }},
        {"CARR001 vazio encerra", "[CARR001]\nxMunCarrega=\n[CARR002]\nxMunCarrega=CAMPINAS\n",
         [](const TMDFe &m) { EXPECT_EQ(m.Ide.infMunCarrega.Count(), 0u); }},
        {"dois carregamentos", "[CARR001]\nxMunCarrega=A\ncMunCarrega=3550308\n[CARR002]\nxMunCarrega=B\n",
         [](const TMDFe &m) {
             ASSERT_EQ(m.Ide.infMunCarrega.Count(), 2u);
             EXPECT_EQ(m.Ide.infMunCarrega.Items(0).cMunCarrega, 3550308);
             EXPECT_EQ(m.Ide.infMunCarrega.Items(1).xMunCarrega, "B");
         }},
        {"infPag002 sem o primeiro", "[infANTT]\nRNTRC=12345678\n[infPag002]\nCNPJCPF=05570440000106\n",
         [](const TMDFe &m) {
             // The parent group is read although its payments are not: the missing infPag001 stops
             // the payment loop, not the reading of [infANTT].
             EXPECT_EQ(m.rodo.infANTT.RNTRC, "12345678");
             EXPECT_EQ(m.rodo.infANTT.infPag.Count(), 0u);
         }},
        {"prazo lido so a prazo",
         "[infANTT]\nRNTRC=1\n[infPag001]\nCNPJCPF=05570440000106\nindPag=0\n[infPrazo001001]\nvParcela=5\n"
         "[infPag002]\nidEstrangeiro=X1\nCNPJCPF=05570440000106\nindPag=1\nvContrato=7.5\n"
         "[infPrazo002001]\nvParcela=7,5\ndVenc=10-04-2026\n[infBanc002]\nCNPJIPEF=\ncodBanco=001\ncodAgencia=123\n",
         [](const TMDFe &m) {
             const auto &pags = m.rodo.infANTT.infPag;
             ASSERT_EQ(pags.Count(), 2u);
             // The text does hold infPrazo001001, but this payment has indPag=0 and its instalment
             // is passed over.
             EXPECT_EQ(pags.Items(0).infPrazo.Count(), 0u);
             const auto &p = pags.Items(1);
             // Both identifications are in the text; idEstrangeiro wins and CNPJCPF stays empty.
             EXPECT_EQ(p.CNPJCPF, "");
             // Written 7.5 in the text, while the instalment below has 7,5: point and comma both
             // serve as the decimal mark.
             EXPECT_DOUBLE_EQ(p.vContrato, 7.5);
             ASSERT_EQ(p.infPrazo.Count(), 1u);
             EXPECT_DOUBLE_EQ(p.infPrazo.Items(0).vParcela, 7.5);
             // The section has no nParcela key, and the number comes out as 1.
             EXPECT_EQ(p.infPrazo.Items(0).nParcela, 1);
             EXPECT_EQ(p.infPrazo.Items(0).dVenc.value(), EncodeDate(2026, 4, 10).value());
             // An empty CNPJIPEF does not discard the bank group when codBanco is filled.
             EXPECT_EQ(p.infBanc.codBanco, "001");
         }},
        {"seguro so com averbacao", "[seg001]\nrespSeg=2\n[aver001001]\nnAver=AV9\n",
         [](const TMDFe &m) {
             ASSERT_EQ(m.seg.Count(), 1u);
             EXPECT_EQ(m.seg.Items(0).respSeg, rsTomadorServico);
             ASSERT_EQ(m.seg.Items(0).aver.Count(), 1u);
             EXPECT_EQ(m.seg.Items(0).aver.Items(0).nAver, "AV9");
         }},
        {"veiculo sem placa nao lido", "[veicTracao]\nplaca=\nRENAVAM=123\ntara=10\n",
         [](const TMDFe &m) {
             // Without a plate the whole group is skipped, so the RENAVAM and the tare of 10 given
             // in the text do not reach the model.
             EXPECT_EQ(m.rodo.veicTracao.RENAVAM, "");
             EXPECT_EQ(m.rodo.veicTracao.tara, 0);
         }},
        {"dono so com CNPJCPF", "[veicTracao]\nplaca=ABC1D23\nxNome=DONO\n",
         [](const TMDFe &m) {
             EXPECT_EQ(m.rodo.veicTracao.placa, "ABC1D23");
             // The owner hangs on CNPJCPF: a name alone is dropped, while the vehicle itself is
             // kept.
             EXPECT_EQ(m.rodo.veicTracao.prop.xNome, "");
             EXPECT_EQ(m.rodo.veicTracao.tpRod, trTruck); // the default code 01
         }},
        {"escape hexadecimal", "[infAdic]\ninfCpl=A\\x41\\xE7B\n",
         [](const TMDFe &m) {
             // \x41 becomes A and \xE7 becomes the letter U+00E7, held in UTF-8 as the bytes C3
             // A7. The reader takes two hex digits, leaving the B as text; the literal here is
             // split because the C++ compiler would otherwise take that B into the escape.
             EXPECT_EQ(m.infAdic.infCpl, "AA\xC3\xA7"
                                         "B");
         }},
        {"secoes de outro modal tambem lidas", "[aereo]\nnac=PR\nmatr=ABC\n",
         [](const TMDFe &m) {
             EXPECT_EQ(m.Ide.modal, moRodoviario);
             EXPECT_EQ(m.aereo.nac, "PR");
         }},
        {"cUF da UF do emitente", "", [](const TMDFe &m) { EXPECT_EQ(m.Ide.cUF, 35); }},
        {"autXML de tres digitos ainda lido", "[autXML001]\nCNPJCPF=05570440000106\n",
         [](const TMDFe &m) {
             // The export writes this section with two digits, as [autXML01]; the reader accepts
             // the three-digit name as well.
             ASSERT_EQ(m.autXML.Count(), 1u);
             EXPECT_EQ(m.autXML.Items(0).CNPJCPF, "05570440000106");
         }},
        {"padroes", "[tot]\nvCarga=\n",
         [](const TMDFe &m) {
             // None of these keys is in the text, so the values are the reader's own defaults. The
             // empty vCarga counts as 0 and is not an error, unlike an unreadable number.
             EXPECT_EQ(m.Ide.tpTransp, ttETC);
             EXPECT_EQ(m.Ide.verProc, "ZOVaMDFe");
             EXPECT_EQ(m.Ide.modelo, "58");
             EXPECT_EQ(m.tot.cUnid, uKG);
             EXPECT_DOUBLE_EQ(m.tot.vCarga, 0);
         }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A copy of the base, so the cut made for the cUF case does not reach the others. There
        // the code 35 has to come from UF=SP in [emit].
        std::string texto = kBase + c.texto;
        // "cUF da UF do emitente": the base without its cUF key.
        if (std::string(c.nome) == "cUF da UF do emitente")
            texto.replace(texto.find("cUF=35\n"), 7, "");
        c.conferir(Ler(texto).MDFe());
    }
}

// An RNTRC without a digit is written nowhere: the writer's alert names it, and no empty infANTT is left behind; one
// with digits, or a group with other contents, still writes infANTT.
TEST_F(MDFeIni, RntrcSemDigitoNaoDeixaGrupoVazio)
{
    const struct
    {
        const char *nome, *texto;
        // grupo tells whether <infANTT> is expected in the XML, alerta whether the alerts must
        // name RNTRC. The two are independent: with a CIOT present the group stands and the alert
        // is still raised.
        bool grupo, alerta;
    } casos[] = {
        {"letra só", "[infANTT]\nRNTRC=o\n", false, true},
        {"letras só", "[infANTT]\nRNTRC=ABCDEFGH\n", false, true},
        {"dígitos", "[infANTT]\nRNTRC=12345678\n", true, false},
        {"letra com um CIOT", "[infANTT]\nRNTRC=o\n[infCIOT001]\nCIOT=123456789012\nCNPJCPF=11222333000181\n", true,
         true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Manifesto &m = Ler(kBase + c.texto);
        const std::string xml = m.GerarXML();
        EXPECT_EQ(Contem(xml, "<infANTT>"), c.grupo) << xml;
        EXPECT_FALSE(Contem(xml, "<infANTT></infANTT>")) << xml;
        EXPECT_EQ(Contem(m.Alertas(), "RNTRC"), c.alerta) << m.Alertas();
    }
}

// For the air modal the nac key opens the group: when it is 0 or absent, matr and nVoo are left
// unread even though the text has them.
TEST_F(MDFeIni, AereoComNacZeroOuAusenteFicaVazio)
{
    for (const char *nac : {"nac=0\n", ""})
    {
        SCOPED_TRACE(nac);
        std::string t = kBase + "[aereo]\n" + nac + "matr=ABC\nnVoo=AB1\n";
        // Seven characters, the length of modal=1, are swapped for an equal number, turning the
        // road base into an air one.
        t.replace(t.find("modal=1"), 7, "modal=2");
        const TMDFe &m = Ler(t).MDFe();
        EXPECT_EQ(m.Ide.modal, moAereo);
        EXPECT_EQ(m.aereo.nac, "");
        EXPECT_EQ(m.aereo.matr, "");
        EXPECT_EQ(m.aereo.nVoo, "");
    }
    std::string t = kBase + "[aereo]\nnac=PR\nmatr=ABC\n";
    t.replace(t.find("modal=1"), 7, "modal=2");
    const TMDFe &m = Ler(t).MDFe();
    // The same section with nac filled is read, which shows that the emptiness above comes from
    // nac and not from the modal or the section.
    EXPECT_EQ(m.aereo.nac, "PR");
    EXPECT_EQ(m.aereo.matr, "ABC");
}

// The order of the three reads matters. The first moves the configuration from 3.00 to 1.00, the
// second has no version key and so shows that the change lasts, and the third moves it back with a
// comma as decimal mark.
TEST_F(MDFeIni, VersaoDoTextoMudaAVersaoConfigurada)
{
    ASSERT_EQ(mdfe.Configuracoes().Geral().VersaoDF(), ve300);
    const TMDFe &m = Ler("[infMDFe]\nversao=1.00\n" + kBase).MDFe();
    EXPECT_EQ(mdfe.Configuracoes().Geral().VersaoDF(), ve100);
    EXPECT_DOUBLE_EQ(m.infMDFe.versao, 1.0);
    // Without the key the configured version stays.
    Ler(kBase);
    EXPECT_EQ(mdfe.Configuracoes().Geral().VersaoDF(), ve100);
    Ler("[infMDFe]\nversao=3,00\n" + kBase);
    EXPECT_EQ(mdfe.Configuracoes().Geral().VersaoDF(), ve300);
}

TEST_F(MDFeIni, Recusas)
{
    // An empty list is no error for the export: it gives an empty text and does not throw.
    EXPECT_EQ(mdfe.Manifestos().GerarIni(), "");
    Manifesto &m = mdfe.Manifestos().Add();
    mdfeteste::Preencher(m.MDFe(), moRodoviario);
    // A key whose check digit is not the modulo-11 one.
    const std::string k43 = "3526031122233300018158001000000604113572468";
    // One more than the right digit, modulo 10, is still a single digit and differs from it in
    // every case: a 4 becomes 5 and a 9 becomes 0.
    m.MDFe().infMDFe.Id = "MDFe" + k43 + std::to_string((mdfeteste::DigitoMod11(k43) + 1) % 10);
    try
    {
        m.GerarMDFeIni();
        ADD_FAILURE() << "chave inválida aceita";
    }
    catch (const EZOVaMDFeException &e)
    {
        EXPECT_STREQ(e.what(), "MDFe Inconsistente para gerar INI. Chave Inválida.");
    }

    kivotest::TPastaTemp pasta;
    // The folder is new and nothing is written in it, so this path names no file. It gets the
    // not-found message, whereas the empty text, the XML and the 300 letters are refused as INI
    // text.
    const std::string ausente = pasta / "nao-existe.ini";
    const struct
    {
        std::string entrada, mensagem;
    } casos[] = {{ausente, "Arquivo: " + ausente + " não encontrado."},
                 {"", "String INI informada não é válida."},
                 {"<a>b</a>", "String INI informada não é válida."},
                 {std::string(300, 'x'), "String INI informada não é válida."}};
    for (const auto &c : casos)
    {
        // A refused read must not add to the list; the count is taken before the attempt and
        // compared after it.
        const size_t antes = mdfe.Manifestos().Count();
        try
        {
            mdfe.Manifestos().Items(0).LerArqIni(c.entrada);
            ADD_FAILURE() << c.entrada;
        }
        catch (const EZOVaMDFeException &e)
        {
            EXPECT_EQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(mdfe.Manifestos().Count(), antes);
    }

    // A date, a number or a line the form cannot read stops the import with an error naming it, never a 0.
    const struct
    {
        std::string de, para, mensagem;
    } ilegiveis[] = {
        {"dhEmi=10/03/2026", "dhEmi=amanha", "\"amanha\" não é uma data válida"},
        {"cUF=35", "cUF=3A5", "\"3A5\" não é um número inteiro (seção [ide], chave cUF)"},
        {"[ide]", "[tot]\nvCarga=1.000,50\n[ide]", "\"1.000,50\" não é um número decimal (seção [tot], chave vCarga)"},
        {"[ide]", "[tot]\nvCarga=1E3\n[ide]", "\"1E3\" não é um número decimal (seção [tot], chave vCarga)"},
        {"[ide]", "[tot]\nvCarga=abc\n[ide]", "\"abc\" não é um número decimal"},
        {"cUF=35", std::string("\0cUF=35", 7), "caractere nulo na linha 2."},
    };
    for (const auto &c : ilegiveis)
    {
        SCOPED_TRACE(c.para);
        std::string t = kBase;
        // If the text were not found, replace would throw out_of_range and the case would fail for
        // a reason that has nothing to do with the import.
        ASSERT_NE(t.find(c.de), std::string::npos);
        t.replace(t.find(c.de), c.de.size(), c.para);
        mdfe.Manifestos().Clear();
        try
        {
            mdfe.Manifestos().LoadFromIni(t);
            ADD_FAILURE() << "lido";
        }
        catch (const EZOVaMDFeException &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
    }
}

// Ler hands its argument to LoadFromIni, which takes a file's path as well as the INI text itself;
// here it gets the path. The one-letter chNFe values are read as they stand, so reading does not
// check the keys of the documents.
TEST_F(MDFeIni, ArquivoIniLido)
{
    kivotest::TPastaTemp pasta;
    const std::string nome = pasta / "m.ini";
    kivotest::GravarArquivo(pasta / "m.ini", kBase + "[DESC001]\nxMunDescarga=CURITIBA\ncMunDescarga=4106902\n"
                                                     "[infNFe001001]\nchNFe=A\n[infNFe001002]\nchNFe=B\n");
    const TMDFe &m = Ler(nome).MDFe();
    ASSERT_EQ(m.infDoc.infMunDescarga.Count(), 1u);
    EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).cMunDescarga, 4106902);
    EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).infNFe.Count(), 2u);
    EXPECT_EQ(m.emit.CNPJCPF, "11222333000181");
}

TEST_F(MDFeIni, EventosLidosDoIni)
{
    TEventoMDFe &ev = mdfe.EventoMDFe();
    // An event already in the batch before the read. The count of 2 checked below shows that it is
    // gone, as keeping it would give 3.
    ev.Evento.New();
    const std::string ini = "[EVENTO]\nidLote=12\n"
                            "[EVENTO001]\nchMDFe=35260311222333000181580010000006041135724689\ncOrgao=35\n"
                            "CNPJCPF=11222333000181\ndhEvento=10/03/2026 14:30:00\ntpEvento=110112\n"
                            "nProt=935260000000001\ndtEnc=11-03-2026\ncUF=41\ncMun=4106902\n"
                            "[EVENTO002]\nchMDFe=35260311222333000181580010000006051135724680\ntpEvento=110115\n"
                            "cMunCarrega=3550308\nxMunCarrega=SAO PAULO\n"
                            "[EVENTO003]\nchMDFe=\n"
                            "[infDoc0001]\nchNFe=CH1\ncMunDescarga=4106902\nxMunDescarga=CURITIBA\n"
                            "[infViagens]\nqtdViagens=2\nnroViagem=1\n"
                            "[infPag001]\nCNPJCPF=05570440000106\nvContrato=10\n";
    ASSERT_TRUE(ev.LerFromIni(ini));
    EXPECT_EQ(ev.idLote, 12);
    // The text has three event sections, but the third has an empty chMDFe, which ends the loop.
    ASSERT_EQ(ev.Evento.Count(), 2u);
    const TInfEvento &e1 = ev.Evento.Items(0).InfEvento;
    EXPECT_EQ(e1.tpEvento, teEncerramento);
    EXPECT_EQ(e1.cOrgao, 35);
    // nSeqEvento is not in the text and comes out as 1.
    EXPECT_EQ(e1.nSeqEvento, 1);
    // Here the time is kept, 14:30:00, unlike the emission date of the manifest form.
    EXPECT_EQ(e1.dhEvento.value(), EncodeDateTime(2026, 3, 10, 14, 30, 0, 0).value());
    EXPECT_EQ(e1.detEvento.dtEnc.value(), EncodeDate(2026, 3, 11).value());
    EXPECT_EQ(e1.detEvento.cMun, 4106902);
    const TInfEvento &e2 = ev.Evento.Items(1).InfEvento;
    EXPECT_EQ(e2.tpEvento, teInclusaoDFe);
    EXPECT_EQ(e2.detEvento.xMunCarrega, "SAO PAULO");
    // The documents, trips and payments carry no event number: every event reads the same ones.
    for (const auto *e : {&e1, &e2})
    {
        ASSERT_EQ(e->detEvento.infDoc.Count(), 1u);
        EXPECT_EQ(e->detEvento.infDoc.Items(0).chNFe, "CH1");
        EXPECT_EQ(e->detEvento.infViagens.qtdViagens, 2);
        ASSERT_EQ(e->detEvento.infPag.Count(), 1u);
        EXPECT_DOUBLE_EQ(e->detEvento.infPag.Items(0).vContrato, 10);
    }
}
