// ZOVaMDFeDAMDFEFRTest.cpp - the DAMDFE on the delivered templates, with manifests that the MDF-e engine writes
// and its reader reads back; PDFs read with poppler's tools, barcodes and QR codes decoded by zxing-cpp.
#include "printing/ZOVaMDFeDAMDFEFR.h"

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/tests/MDFeTesteSupport.h"
#include "printing/tests/FerramentasPdf.h"
#include "testing/AutoridadeTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace pmdfe;

namespace
{

using enum TReportFieldType;

// The fields every template may read, as the data-set contract gives them: name, type and size of text.
struct TCampo
{
    const char *nome;
    TReportFieldType tipo;
    // Compared for ftString fields alone; the 0 on the other types is a filler.
    int tamanho;
};
struct TConjunto
{
    // Compared with the data set's name at the same position, so the order of the sets is part of
    // the contract.
    const char *nome;
    std::vector<TCampo> campos;
};

// Built once, on the first call. The order of the sets must match DataSets(), which the first test
// walks by index; the fields inside a set are looked up by name, so their order is free.
const std::vector<TConjunto> &Contrato()
{
    static const std::vector<TConjunto> c = {
        {"Identificacao", {{"Id", ftString, 44},     {"Chave", ftString, 60},  {"Protocolo", ftString, 120},
                           {"tpAmb", ftInteger, 0},  {"tpEmit", ftInteger, 0}, {"Modelo", ftString, 5},
                           {"serie", ftString, 3},   {"nMDF", ftString, 15},   {"modal", ftInteger, 0},
                           {"dhEmi", ftDateTime, 0}, {"tpEmis", ftInteger, 0}, {"UFIni", ftString, 2},
                           {"UFFim", ftString, 2},   {"OBS", ftMemo, 0},       {"qCTe", ftInteger, 0},
                           {"qCT", ftInteger, 0},    {"qNFe", ftInteger, 0},   {"qNF", ftInteger, 0},
                           {"qMDFe", ftInteger, 0},  {"qCarga", ftFloat, 0},   {"dhIniViagem", ftDateTime, 0},
                           {"Lacres", ftMemo, 0},    {"vCarga", ftFloat, 0},   {"URL", ftString, 1000}}},
        {"Emitente",
         {{"CNPJ", ftString, 18},
          {"IE", ftString, 14},
          {"xNome", ftString, 60},
          {"xFant", ftString, 60},
          {"xLgr", ftString, 60},
          {"Nro", ftString, 60},
          {"xCpl", ftString, 60},
          {"xBairro", ftString, 60},
          {"CMun", ftString, 7},
          {"xMun", ftString, 60},
          {"UF", ftString, 2},
          {"CEP", ftString, 9},
          {"Fone", ftString, 15},
          {"email", ftString, 60},
          {"site", ftString, 60}}},
        {"MunCarrega", {{"xMunCarrega", ftString, 60}}},
        {"ModalRodo",
         {{"RNTRC", ftString, 8},
          {"CIOT", ftString, 12},
          {"CNPJForn", ftMemo, 0},
          {"CNPJPg", ftMemo, 0},
          {"nCompra", ftMemo, 0},
          {"vValePed", ftMemo, 0},
          {"placa", ftMemo, 0},
          {"RNTRCProp", ftMemo, 0},
          {"RENAVAM", ftMemo, 0},
          {"CNPJCPFProp", ftMemo, 0},
          {"xNome", ftMemo, 0},
          {"CPF", ftMemo, 0},
          {"infCIOT_CIOT", ftString, 12},
          {"infCIOT_CNPJCPF", ftString, 20},
          {"codAgPorto", ftString, 16}}},
        // The aircraft's marks are letters in the layout: text of the layout's sizes.
        {"ModalAereo",
         {{"nac", ftString, 4},
          {"matr", ftString, 6},
          {"nVoo", ftString, 9},
          {"cAerEmb", ftString, 4},
          {"cAerDes", ftString, 4},
          {"dVoo", ftDateTime, 0}}},
        {"ModalAqua",
         {{"CNPJAgeNav", ftString, 18},
          {"tpEmb", ftString, 2},
          {"cEmbar", ftString, 10},
          {"xEmbar", ftString, 60},
          {"nViag", ftString, 10},
          {"cPrtEmb", ftString, 5},
          {"cPrtDest", ftString, 5}}},
        {"ModalFerrov",
         {{"xPref", ftString, 10},
          {"dhTrem", ftDateTime, 0},
          {"xOri", ftString, 3},
          {"xDest", ftString, 3},
          {"qVag", ftInteger, 0}}},
        {"ModalFerrovVagoes",
         {{"serie", ftString, 3}, {"nVag", ftInteger, 0}, {"nSeq", ftInteger, 0}, {"TU", ftFloat, 0}}},
        {"Documentos",
         {{"Tipo", ftString, 5},
          {"cMunDescarga", ftInteger, 0},
          {"xMunDescarga", ftString, 60},
          {"Chave", ftString, 70},
          {"idUnidTransp", ftString, 70},
          {"idUnidCarga", ftString, 70}}},
        {"Parametros",
         {{"Versao", ftString, 5},
          {"Imagem", ftString, 256},
          {"Sistema", ftString, 150},
          {"Usuario", ftString, 60},
          {"QrCodeCarregado", ftBlob, 0},
          {"LogoCarregado", ftBlob, 0}}},
        {"Percurso", {{"UFPer", ftString, 2}}},
        {"Eventos",
         {{"DescricaoTipoEvento", ftString, 150},
          {"Modelo", ftString, 2},
          {"Serie", ftString, 3},
          {"Numero", ftString, 9},
          {"MesAno", ftString, 5},
          {"Barras", ftString, 44},
          {"ChaveAcesso", ftString, 60},
          {"cOrgao", ftInteger, 0},
          {"tpAmb", ftString, 100},
          {"dhEvento", ftDateTime, 0},
          {"TipoEvento", ftString, 6},
          {"DescEvento", ftString, 100},
          {"nSeqEvento", ftInteger, 0},
          {"versaoEvento", ftString, 10},
          {"cStat", ftInteger, 0},
          {"xMotivo", ftString, 100},
          {"nProt", ftString, 20},
          {"dhRegEvento", ftDateTime, 0},
          {"xJust", ftBlob, 0},
          {"xCondUso", ftBlob, 0},
          {"xCorrecao", ftBlob, 0},
          {"xNome", ftString, 60},
          {"CPF", ftString, 14},
          {"nProtEvento", ftString, 15},
          {"dtEnc", ftDateTime, 0},
          {"cUf", ftInteger, 0},
          {"cMun", ftInteger, 0}}},
        {"TermCarrega", {{"cTermCarreg", ftString, 8}, {"xTermCarreg", ftString, 60}}},
        {"TermDescarrega", {{"cTermDescarreg", ftString, 8}, {"xTermDescarreg", ftString, 60}}},
        {"EmbarcaComboio", {{"cEmbComb", ftString, 10}}},
        {"InfUnidCargaVazia", {{"idUnidCargaVazia", ftString, 20}, {"tpUnidCargaVazia", ftString, 20}}},
        {"Seg",
         {{"infResp_respSeg", ftInteger, 0},
          {"infResp_respSegStr", ftString, 20},
          {"infResp_CNPJCPF", ftString, 20},
          {"infSeg_xSeg", ftString, 30},
          {"infSeg_CNPJ", ftString, 20},
          {"nApol", ftString, 20},
          {"nAver", ftMemo, 0}}},
        {"Contratantes", {{"CNPJCPF", ftString, 20}}},
        {"Peri",
         {{"Chave", ftString, 44},
          {"nONU", ftString, 4},
          {"xNomeAE", ftString, 150},
          {"xClaRisco", ftString, 40},
          {"grEmb", ftString, 6},
          {"qTotProd", ftString, 20},
          {"qVolTipo", ftString, 60}}},
    };
    return c;
}

// Gives the cell as text whatever the field's type, so callers compare numbers as text or convert
// them back with toInt(). A cell without a value compares equal to QString().
QString Valor(TReportMemDataSet &d, int linha, const char *campo)
{
    return d.value(linha, d.fieldIndex(QLatin1String(campo))).toString();
}

class DAMDFE : public ::testing::Test
{
protected:
    // Runs before each test, so settings that one test changes, such as templates, flags or the
    // printer, do not reach the next.
    void SetUp() override
    {
        mdfeteste::Configurar(escritor);
        mdfeteste::Configurar(motor);
        // Links both ways: the report finds the manifests held by `motor`, and `motor` sends its
        // own print calls to `d`.
        d.SetZOVaMDFe(&motor);
        d.FastFile = Template("88");
        d.FastFileEvento = Template("eventomdfe");
        // Without this a print could open a preview window and wait for a user.
        d.MostraPreview = false;
        d.Sistema = "Kivo Teste";
        d.setPathPDF(dir.path().toStdString());
    }

    // A manifest of the modal, changed by `ajuste`, authorised (protocol 141260000012345), with its QR text;
    // written by the engine and read back into `motor`'s list.
    const TMDFe &Manifesto(TModalMDFe modal, const std::function<void(TMDFe &)> &ajuste = {})
    {
        // The writer holds one manifest at a time, while `motor` keeps those of earlier calls
        // until a test clears its list.
        escritor.Manifestos().Clear();
        ::Manifesto &m = escritor.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), modal);
        if (ajuste)
            ajuste(m.MDFe());
        // The XML is written twice. This first writing comes before NumID() is read for the QR
        // text and chMDFe; the second carries these and the protocol.
        m.GerarXML();
        TMDFe &x = m.MDFe();
        x.infMDFeSupl.qrCodMDFe = escritor.GetURLQRCode(x.Ide.cUF, x.Ide.tpAmb, x.Ide.tpEmis, m.NumID());
        // A cStat set by `ajuste` survives, which is how a test gets a 101. The other protocol
        // fields below are overwritten whatever `ajuste` put there.
        if (x.procMDFe.cStat == 0)
            x.procMDFe.cStat = 100;
        x.procMDFe.nProt = "141260000012345";
        x.procMDFe.tpAmb = x.Ide.tpAmb;
        x.procMDFe.verAplic = "SVRS202603";
        // One and a half minutes after the emission at 09:15:00, so a test can tell which of the
        // two times was printed.
        x.procMDFe.dhRecbto = EncodeDateTime(2026, 3, 10, 9, 16, 30, 0);
        x.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
        x.procMDFe.chMDFe = m.NumID();
        const std::string xml = m.GerarXML();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(motor.Manifestos().LoadFromString(xml));
        // The one just read is the last in the list. The reference points into `motor`'s list:
        // tests go on using it after adding another manifest, but it must not be used after
        // Clear().
        return motor.Manifestos()[motor.Manifestos().Count() - 1].MDFe();
    }

    std::string Texto(const std::string &pdf)
    {
        // The "-" sends the text to standard output, where Tool can pick it up, instead of to a
        // file beside the PDF.
        return Tool(QStringLiteral("pdftotext"), {Q(pdf), QStringLiteral("-")});
    }
    std::string Info(const std::string &pdf) { return Tool(QStringLiteral("pdfinfo"), {Q(pdf)}); }
    static QString Q(const std::string &s) { return QString::fromStdString(s); }

    // Holds the PDFs and page pictures and is deleted with the fixture, so nothing is left over
    // for another test.
    QTemporaryDir dir;
    TZOVaMDFe escritor;
    TZOVaMDFe motor;
    // Declared after `motor` and so destroyed before it: a report that goes away clears its link
    // in the engine, which must still exist then.
    TZOVaMDFeDAMDFEFR d;
};

TEST_F(DAMDFE, EveryContractFieldWithItsTypeAndSizeFilledForEachModal)
{
    std::vector<TReportDataSet *> sets = d.DataSets();
    // An ASSERT, because the loop indexes Contrato() with the positions of `sets` and would run
    // past its end if the sizes differed.
    ASSERT_EQ(sets.size(), Contrato().size());
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const TConjunto &c = Contrato()[i];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(sets[i]->name(), QLatin1String(c.nome));
        ASSERT_EQ(sets[i]->fieldCount(), int(c.campos.size()));
        for (const TCampo &f : c.campos)
        {
            const int k = sets[i]->fieldIndex(QLatin1String(f.nome));
            ASSERT_GE(k, 0) << f.nome;
            // The lookup above would also succeed if it ignored case; this compares the spelling
            // itself.
            EXPECT_EQ(sets[i]->field(k).name, QLatin1String(f.nome)) << "name as written";
            // Compared as int so that a mismatch prints as two numbers.
            EXPECT_EQ(int(sets[i]->field(k).type), int(f.tipo)) << f.nome;
            if (f.tipo == ftString)
            {
                EXPECT_EQ(sets[i]->field(k).size, f.tamanho) << f.nome;
            }
        }
    }

    // Each modal fills its own table and leaves the others' empty; the optional groups it lacks give no rows.
    const struct
    {
        TModalMDFe modal;
        const char *tabela;
        const char *campo;
        const char *valor;
    } casos[] = {
        {moRodoviario, "ModalRodo", "placa", "ABC-1D23 / PR\r\nXYZ-9A87 / SP"},
        {moAereo, "ModalAereo", "nVoo", "AB1234"},
        {moAquaviario, "ModalAqua", "xEmbar", "NAVIO TESTE"},
        {moFerroviario, "ModalFerrov", "xPref", "TRM01"},
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.tabela);
        // Empties the list so that the manifest of the former modal is not held beside the new
        // one.
        motor.Manifestos().Clear();
        const TMDFe &m = Manifesto(caso.modal);
        // CarregaDados() fills the tables from the manifest this pointer names, so it has to be
        // set first.
        d.MDFe = &m;
        d.CarregaDados();
        for (const char *t : {"ModalRodo", "ModalAereo", "ModalAqua", "ModalFerrov"})
            EXPECT_EQ(d.DataSet(QLatin1String(t)).rowCount(), QLatin1String(t) == QLatin1String(caso.tabela) ? 1 : 0)
                << t;
        EXPECT_EQ(Valor(d.DataSet(QLatin1String(caso.tabela)), 0, caso.campo), QLatin1String(caso.valor));
        // The wagon table is separate from the train's own row and has a row for the rail manifest
        // alone.
        EXPECT_EQ(d.DataSet(QStringLiteral("ModalFerrovVagoes")).rowCount(), caso.modal == moFerroviario ? 1 : 0);
        for (const char *t : {"TermCarrega", "TermDescarrega", "EmbarcaComboio", "InfUnidCargaVazia", "Contratantes",
                              "Peri", "Eventos"})
            EXPECT_EQ(d.DataSet(QLatin1String(t)).rowCount(), 0) << t;
        EXPECT_EQ(Valor(d.DataSet(QStringLiteral("Parametros")), 0, "Versao"), QStringLiteral("3.00"));
        // The data set carries the layout's number of the modal, one more than the enum's ordinal.
        EXPECT_EQ(Valor(d.DataSet(QStringLiteral("Identificacao")), 0, "modal").toInt(), int(caso.modal) + 1);
        EXPECT_EQ(d.DataSet(QStringLiteral("Seg")).rowCount(), 1);
    }
}

TEST_F(DAMDFE, IdentificationRoadGroupAndDocumentRows)
{
    // Starts from the manifest Preencher gives and adds what the expectations need: a second
    // trailer, contracting parties, a CT-e with nested units, dangerous goods. The lambda runs
    // before the XML is written, so all of it also passes through the engine's writer and reader.
    const TMDFe &m = Manifesto(moRodoviario, [](TMDFe &x) {
        x.Ide.nMDF = 5678;
        // The quantity is in tonnes while the data set holds kilograms: 2.5 must come out as 2500.
        x.tot.cUnid = uTON;
        x.tot.qCarga = 2.5;
        // A semicolon splits the text into lines, except between double quotes. This gives three
        // lines, without the quotes and the blanks round the pieces.
        x.infAdic.infCpl = "primeira parte; \"segunda; inteira\" ;terceira";
        // Joins the "L-1" that Preencher already put there.
        x.lacres.New().nLacre = "L-2";
        auto &b = x.rodo.veicReboque.New();
        // Lower case and without a hyphen on purpose: the plate must print as "DEF-5G67".
        b.placa = "def5g67";
        b.RENAVAM = "99887766";
        b.prop.CNPJCPF = "11144477735";
        b.prop.RNTRC = "55667788";
        b.prop.xNome = "DONO DO REBOQUE";
        // The owner's state differs from the vehicle's "RJ" below, so the plate line shows which
        // of the two is printed.
        b.prop.UF = "SP";
        b.prop.IE = "ISENTO";
        b.tpCar = tcAberta;
        b.tara = 4000;
        b.capKG = 20000;
        b.UF = "RJ";
        x.rodo.veicReboque[0].RENAVAM = "11223344";
        // Two numbers of 14 digits and one of 11: the length decides between the CNPJ and the CPF
        // mask.
        for (const char *doc : {"05570440000106", "11144477735", "61198164000160"})
        {
            auto &c = x.rodo.infANTT.infContratante.New();
            c.CNPJCPF = doc;
            c.xNome = "CONTRATANTE";
        }
        auto &mun = x.infDoc.infMunDescarga[0];
        auto &cte = mun.infCTe.New();
        // The first 43 digits of a key; the modulo 11 check digit added below completes the 44.
        const std::string k = "4126030557044000010657001000000777100000777";
        cte.chCTe = k + std::to_string(mdfeteste::DigitoMod11(k));
        for (const char *t : {"UT-1", "UT-2"})
        {
            auto &u = cte.infUnidTransp.New();
            u.tpUnidTransp = utRodoReboque;
            u.idUnidTransp = t;
        }
        // Both cargo units hang on the first transport unit and the second has none, which gives
        // the uneven nesting the document rows must flatten.
        for (const char *c : {"UC-1", "UC-2"})
        {
            auto &uc = cte.infUnidTransp[0].infUnidCarga.New();
            uc.tpUnidCarga = ucContainer;
            uc.idUnidCarga = c;
        }
        auto &p = cte.peri.New();
        p.nONU = "1203";
        p.xNomeAE = "GASOLINA";
        p.xClaRisco = "3";
        p.grEmb = "II";
        p.qTotProd = "1000 L";
        p.qVolTipo = "5 TAMBORES";
        // A carrier's manifest lists CT-e, no NF-e.
        x.Ide.tpEmit = teTransportadora;
        mun.infNFe.Clear();
        x.tot.qCTe = 1;
        x.tot.qNFe = 0;
    });
    d.MDFe = &m;
    d.CarregaDados();

    TReportMemDataSet &id = d.DataSet(QStringLiteral("Identificacao"));
    // Padded to nine digits and grouped by three.
    EXPECT_EQ(Valor(id, 0, "nMDF"), QStringLiteral("000.005.678"));
    EXPECT_DOUBLE_EQ(id.value(0, id.fieldIndex(QStringLiteral("qCarga"))).toDouble(), 2500.0);
    EXPECT_EQ(Valor(id, 0, "serie"), QStringLiteral("001"));
    // The bare 44 digits, without the letters that infMDFe.Id carries in front.
    EXPECT_EQ(Valor(id, 0, "Id").size(), 44);
    // Protocol number, three blanks, then the receipt time set in Manifesto().
    EXPECT_EQ(Valor(id, 0, "Protocolo"), QStringLiteral("141260000012345   10/03/2026 09:16:30"));
    // Every piece ends with a line break, the last one too.
    EXPECT_EQ(Valor(id, 0, "OBS"), QStringLiteral("primeira parte\r\nsegunda; inteira\r\nterceira\r\n"));
    EXPECT_EQ(Valor(id, 0, "Lacres"), QStringLiteral("L-1; L-2"));
    EXPECT_EQ(Valor(id, 0, "tpAmb").toInt(), 2);
    EXPECT_FALSE(Valor(id, 0, "URL").isEmpty());

    TReportMemDataSet &e = d.DataSet(QStringLiteral("Emitente"));
    EXPECT_EQ(Valor(e, 0, "CNPJ"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Valor(e, 0, "CEP"), QStringLiteral("01001-000"));
    EXPECT_EQ(Valor(e, 0, "CMun"), QStringLiteral("3550308"));

    // The towing vehicle first, then each trailer, on matching lines.
    TReportMemDataSet &r = d.DataSet(QStringLiteral("ModalRodo"));
    EXPECT_EQ(Valor(r, 0, "placa"), QStringLiteral("ABC-1D23 / PR\r\nXYZ-9A87 / SP\r\nDEF-5G67 / RJ"));
    EXPECT_EQ(Valor(r, 0, "RENAVAM"), QStringLiteral("123456789\r\n11223344\r\n99887766"));
    // The first trailer has no owner: the road group's registration stands in, in this layout its ANTT group's.
    EXPECT_EQ(Valor(r, 0, "RNTRCProp"), QStringLiteral("87654321\r\n12345678\r\n55667788"));
    // The empty middle line stands for the trailer without an owner. Dropping it would move the
    // next owner up beside the wrong plate.
    EXPECT_EQ(Valor(r, 0, "CNPJCPFProp"), QStringLiteral("05570440000106\r\n\r\n11144477735"));
    // The driver list closes each line with a break, unlike the plate list, which puts breaks just
    // between its entries.
    EXPECT_EQ(Valor(r, 0, "CPF"), QStringLiteral("111.444.777-35\r\n"));
    EXPECT_EQ(Valor(r, 0, "xNome"), QStringLiteral("JOAO DA SILVA\r\n"));
    EXPECT_EQ(Valor(r, 0, "RNTRC"), QStringLiteral("12345678"));
    EXPECT_EQ(Valor(r, 0, "infCIOT_CIOT"), QStringLiteral("123456789012"));

    // The CT-e's first transport unit with its first cargo unit on the CT-e's own row, its second cargo unit,
    // then its second transport unit.
    TReportMemDataSet &docs = d.DataSet(QStringLiteral("Documentos"));
    ASSERT_EQ(docs.rowCount(), 3);
    EXPECT_EQ(Valor(docs, 0, "Tipo"), QStringLiteral("CTe"));
    // Printed in groups of four digits: three groups and two blanks make the 14 characters
    // compared.
    EXPECT_EQ(Valor(docs, 0, "Chave").left(14), QStringLiteral("4126 0305 5704"));
    EXPECT_EQ(Valor(docs, 0, "idUnidTransp"), QStringLiteral("UT-1"));
    EXPECT_EQ(Valor(docs, 0, "idUnidCarga"), QStringLiteral("UC-1"));
    EXPECT_EQ(Valor(docs, 0, "cMunDescarga").toInt(), 4106902);
    // A further row leaves blank what it shares with the row before, so the type and the transport
    // unit are not repeated.
    EXPECT_EQ(Valor(docs, 1, "Tipo"), QString());
    EXPECT_EQ(Valor(docs, 1, "idUnidTransp"), QString());
    EXPECT_EQ(Valor(docs, 1, "idUnidCarga"), QStringLiteral("UC-2"));
    EXPECT_EQ(Valor(docs, 2, "idUnidTransp"), QStringLiteral("UT-2"));
    // The second transport unit has no cargo unit and must not inherit "UC-2" from the row above.
    EXPECT_EQ(Valor(docs, 2, "idUnidCarga"), QString());
    EXPECT_EQ(Valor(docs, 2, "Tipo"), QString());

    TReportMemDataSet &c = d.DataSet(QStringLiteral("Contratantes"));
    ASSERT_EQ(c.rowCount(), 3);
    EXPECT_EQ(Valor(c, 0, "CNPJCPF"), QStringLiteral("05.570.440/0001-06"));
    EXPECT_EQ(Valor(c, 1, "CNPJCPF"), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(Valor(c, 2, "CNPJCPF"), QStringLiteral("61.198.164/0001-60"));

    TReportMemDataSet &s = d.DataSet(QStringLiteral("Seg"));
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(Valor(s, 0, "infResp_respSeg").toInt(), 1);
    // The same responsibility twice, as the number above and as a word a template can print as it
    // is.
    EXPECT_EQ(Valor(s, 0, "infResp_respSegStr"), QStringLiteral("EMITENTE"));
    EXPECT_EQ(Valor(s, 0, "infSeg_CNPJ"), QStringLiteral("61.198.164/0001-60"));
    EXPECT_EQ(Valor(s, 0, "nAver"), QStringLiteral("AV-1\r\nAV-2"));

    TReportMemDataSet &p = d.DataSet(QStringLiteral("Peri"));
    ASSERT_EQ(p.rowCount(), 1);
    // The key of the CT-e that carries the goods, without the blanks it has in the document rows.
    EXPECT_EQ(Valor(p, 0, "Chave"), QString::fromStdString(m.infDoc.infMunDescarga[0].infCTe[0].chCTe));
    EXPECT_EQ(Valor(p, 0, "Chave").size(), 44);
    EXPECT_EQ(Valor(p, 0, "xNomeAE"), QStringLiteral("GASOLINA"));

    // An older layout has neither insurance, contracting parties nor dangerous goods on its DAMDFE.
    const_cast<TMDFe &>(m).infMDFe.versao = 1.0;
    // A second load on the same report: the tables are emptied before they are filled, or the rows
    // of the first load would still be counted below.
    d.CarregaDados();
    for (const char *t : {"Seg", "Contratantes", "Peri"})
        EXPECT_EQ(d.DataSet(QLatin1String(t)).rowCount(), 0) << t;
    EXPECT_EQ(Valor(d.DataSet(QStringLiteral("Parametros")), 0, "Versao"), QStringLiteral("1.00"));
}

TEST_F(DAMDFE, ProtocolLineByEmissionAndAnswer)
{
    Manifesto(moRodoviario);
    // Taken from the list again because Manifesto() returns a const reference and the cases change
    // the manifest in place, without writing it anew.
    TMDFe &m = motor.Manifestos()[0].MDFe();
    const struct
    {
        TpcnTipoEmissao tpEmis;
        const char *nProt;
        // The line is chosen in this order: the caller's own text if there is one, then the
        // protocol number with its time, and without a number a sentence that depends on the
        // emission type. The last case shows that a contingency manifest with a number prints like
        // a normal one.
        const char *protocolo;
        const char *esperado;
    } casos[] = {
        {teNormal, "141260000012345", "", "141260000012345   10/03/2026 09:16:30"},
        {teNormal, "", "", "MDFe sem Autorização de Uso da SEFAZ"},
        {teNormal, "141260000012345", "999 - impresso pela loja", "999 - impresso pela loja"},
        {teContingencia, "", "",
         "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (10/03/2026 "
         "09:15:00)"},
        {teContingencia, "141260000012345", "", "141260000012345   10/03/2026 09:16:30"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.esperado);
        m.Ide.tpEmis = c.tpEmis;
        m.procMDFe.nProt = c.nProt;
        d.Protocolo = c.protocolo;
        d.MDFe = &m;
        d.CarregaDados();
        EXPECT_EQ(Valor(d.DataSet(QStringLiteral("Identificacao")), 0, "Protocolo"), QString::fromUtf8(c.esperado));
    }
    // A receipt time of zero leaves nothing after the blanks.
    d.Protocolo.clear();
    // Puts back what the last case left behind, so that the zero receipt time is the one thing
    // that differs from the first case.
    m.Ide.tpEmis = teNormal;
    m.procMDFe.nProt = "141260000012345";
    m.procMDFe.dhRecbto = TDateTime();
    d.CarregaDados();
    EXPECT_EQ(Valor(d.DataSet(QStringLiteral("Identificacao")), 0, "Protocolo"), QStringLiteral("141260000012345   "));
}

TEST_F(DAMDFE, VariablesAskedWhileTheTemplatePrints)
{
    const struct
    {
        // Answer 101 marks the manifest as cancelled without the flag, and the flag does so even
        // with answer 100. The closed mark follows its own flag.
        int cStat;
        bool cancelada, encerrado;
        bool cancelado, encerradoEsperado;
    } casos[] = {
        {100, false, false, false, false},
        {101, false, false, true, false},
        {100, true, false, true, false},
        {100, false, true, false, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.cStat) + (c.cancelada ? " cancelada" : "") + (c.encerrado ? " encerrado" : ""));
        motor.Manifestos().Clear();
        // Goes in through `ajuste` before the XML is written; Manifesto() puts 100 only where the
        // code is still zero.
        const TMDFe &m = Manifesto(moRodoviario, [&c](TMDFe &x) { x.procMDFe.cStat = c.cStat; });
        ASSERT_EQ(m.procMDFe.cStat, c.cStat);
        d.Cancelada = c.cancelada;
        d.Encerrado = c.encerrado;
        d.MDFe = &m;
        QVariant v;
        // The return value tells whether the name is known, the variant what it holds, so both are
        // checked.
        ASSERT_TRUE(d.frxReportGetValue(QStringLiteral("CANCELADO"), v));
        EXPECT_EQ(v.toBool(), c.cancelado);
        ASSERT_TRUE(d.frxReportGetValue(QStringLiteral("ENCERRADO"), v));
        EXPECT_EQ(v.toBool(), c.encerradoEsperado);
        ASSERT_TRUE(d.frxReportGetValue(QStringLiteral("PREVISAO"), v));
        EXPECT_FALSE(v.toBool());
        d.setNomeDocumento("");
        // The variables asked for above must also reach the template, so the marks are looked for
        // in the printed text as well.
        d.ImprimirDAMDFePDF(&m);
        const std::string texto = Texto(d.ArquivoPDF);
        EXPECT_EQ(texto.find("MDF-e CANCELADO") != std::string::npos, c.cancelado);
        EXPECT_EQ(texto.find("MDF-e ENCERRADO") != std::string::npos, c.encerradoEsperado);
    }
}

// The dark modules of the QR code at `area` (mm) and at least four modules of white all round them.
void ConferirZonaDeSilencio(const QImage &pagina, int dpi, QRectF area)
{
    // Grey levels are enough for both steps: the decoder finds the symbol, then the pixels are
    // compared with 128.
    const QImage recorte =
        Crop(pagina, dpi, area.x(), area.y(), area.width(), area.height()).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::Result r = DecodeResult(recorte, ZXing::BarcodeFormat::QRCode);
    // A failed ASSERT in here leaves this function alone; the calling test goes on with its next
    // line.
    ASSERT_TRUE(r.isValid());
    // The symbol's dark bounding box, near the corners the decoder found.
    const auto &pos = r.position();
    // Starts with the bounds inside out, so the first corner replaces all four; the smallest and
    // largest then frame the symbol even if it is slightly turned.
    int x0 = recorte.width(), y0 = recorte.height(), x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i)
    {
        x0 = std::min(x0, pos[i].x);
        y0 = std::min(y0, pos[i].y);
        x1 = std::max(x1, pos[i].x);
        y1 = std::max(y1, pos[i].y);
    }
    const auto escuro = [&](int x, int y) { return qGray(recorte.pixel(x, y)) < 128; };
    // Pixels searched beyond the decoder's corners, which lie near the symbol's edge but not
    // exactly on it. A larger value could take in other print near the symbol.
    const int folga = 6;
    // Inside out again, so that the first dark pixel found sets all four bounds.
    int bx0 = x1, by0 = y1, bx1 = x0, by1 = y0;
    // Cut to the picture on both sides, because a pixel outside it must not be read.
    for (int y = std::max(0, y0 - folga); y <= std::min(recorte.height() - 1, y1 + folga); ++y)
        for (int x = std::max(0, x0 - folga); x <= std::min(recorte.width() - 1, x1 + folga); ++x)
            if (escuro(x, y))
            {
                bx0 = std::min(bx0, x);
                by0 = std::min(by0, y);
                bx1 = std::max(bx1, x);
                by1 = std::max(by1, y);
            }
    // The top edge of the upper-left finder pattern is seven modules of dark.
    int corrida = 0;
    while (bx0 + corrida <= bx1 && escuro(bx0 + corrida, by0 + 1))
        ++corrida;
    // Seven modules span the run, so 35 pixels mean 5 pixels a module.
    const double modulo = corrida / 7.0;
    // With smaller modules, one pixel of error in the run would be too large a share for the zone
    // computed next.
    ASSERT_GT(modulo, 2.0);
    // Rounded up so that the zone is never less than four modules: 5 pixels a module give 20.
    const int zona = int(std::ceil(4 * modulo));
    // The four bounds are checked before the count, which reads the zone without testing
    // coordinates. A crop that is too tight thus fails with a message.
    ASSERT_GE(bx0 - zona, 0) << "the crop is too small for the test";
    ASSERT_LT(bx1 + zona, recorte.width());
    ASSERT_GE(by0 - zona, 0);
    ASSERT_LT(by1 + zona, recorte.height());
    int escuros = 0;
    // Walks the box enlarged by the zone and counts just the frame round it; the symbol's own
    // modules are skipped.
    for (int y = by0 - zona; y <= by1 + zona; ++y)
        for (int x = bx0 - zona; x <= bx1 + zona; ++x)
            if ((x < bx0 || x > bx1 || y < by0 || y > by1) && escuro(x, y))
                ++escuros;
    EXPECT_EQ(escuros, 0) << "module " << modulo << " px";
}

TEST_F(DAMDFE, AuthorisedRoadManifestToPdf)
{
    const TMDFe &m = Manifesto(moRodoviario);
    // Strips the letters from the Id; the remaining digits are the key that names the file and
    // fills the barcode.
    const std::string chave = OnlyNumber(m.infMDFe.Id);
    ASSERT_EQ(chave.size(), 44u);
    d.ImprimirDAMDFePDF(&m);
    const std::string esperado = dir.path().toStdString() + "/" + chave + "-mdfe.pdf";
    ASSERT_EQ(d.ArquivoPDF, esperado);
    ASSERT_TRUE(QFileInfo::exists(Q(esperado)));

    std::string grupos;
    // Eleven groups of four with blanks between them, as the template prints the key.
    for (size_t i = 0; i < 44; i += 4)
        grupos += (i ? " " : "") + chave.substr(i, 4);
    const std::string texto = Texto(esperado);
    for (const std::string &trecho :
         {grupos, std::string("141260000012345"), std::string("ABC-1D23 / PR"), std::string("JOAO DA SILVA"),
          std::string("111.444.777-35"), std::string("SAO PAULO"), std::string("CURITIBA"),
          std::string("EMPRESA TESTE LTDA"), std::string("000.000.604")})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;

    const std::string info = Info(esperado);
    // pdfinfo pads its labels to a fixed width, so the blanks are part of the text looked for.
    for (const char *linha : {"Title:           Manifesto de Documento Eletrônico", "Author:          Kivo Teste",
                              "Producer:        Kivo Teste", "Pages:           1"})
        EXPECT_NE(info.find(linha), std::string::npos) << linha << "\n" << info;

    // Barcode at 10, 43 mm and QR at 160, 5 mm inside the printable area; the margins are 6 mm left, 8 mm top.
    const int dpi = 300;
    const QImage pagina = Rasterise(Q(esperado), dir.filePath(QStringLiteral("p")), dpi);
    ASSERT_FALSE(pagina.isNull());
    // The barcode starts at 10 + 6 = 16 mm and 43 + 8 = 51 mm on the page; the crop begins 3 mm
    // further left and 2 mm higher.
    EXPECT_EQ(Decode(Crop(pagina, dpi, 13, 49, 137, 16), ZXing::BarcodeFormat::Code128), chave);
    ASSERT_FALSE(m.infMDFeSupl.qrCodMDFe.empty());
    // The symbol starts at 166 and 13 mm. The crop begins 10 mm to the left and 9 mm above,
    // because the check that follows needs the white margin too.
    EXPECT_EQ(Decode(Crop(pagina, dpi, 156, 4, 50, 50), ZXing::BarcodeFormat::QRCode), m.infMDFeSupl.qrCodMDFe);
    ConferirZonaDeSilencio(pagina, dpi, QRectF(156, 4, 50, 50));
}

TEST_F(DAMDFE, EachHeldManifestGetsItsOwnPdf)
{
    // Different numbers give different keys, hence different files, and a text by which each page
    // can be recognised.
    const TMDFe &a = Manifesto(moRodoviario, [](TMDFe &x) { x.Ide.nMDF = 1111; });
    const TMDFe &b = Manifesto(moAereo, [](TMDFe &x) { x.Ide.nMDF = 2222; });
    ASSERT_EQ(motor.Manifestos().Count(), 2u);
    // Without an argument it takes every manifest held and writes one file for each.
    d.ImprimirDAMDFePDF();
    const std::string pa = dir.path().toStdString() + "/" + OnlyNumber(a.infMDFe.Id) + "-mdfe.pdf";
    const std::string pb = dir.path().toStdString() + "/" + OnlyNumber(b.infMDFe.Id) + "-mdfe.pdf";
    ASSERT_NE(pa, pb);
    const std::string ta = Texto(pa), tb = Texto(pb);
    EXPECT_NE(ta.find("000.001.111"), std::string::npos);
    // Searched both ways: a file that held the two manifests would pass the positive checks alone.
    EXPECT_EQ(ta.find("000.002.222"), std::string::npos);
    EXPECT_NE(tb.find("000.002.222"), std::string::npos);
    EXPECT_EQ(tb.find("000.001.111"), std::string::npos);
    EXPECT_NE(Info(pa).find("Pages:           1"), std::string::npos);
    EXPECT_NE(Info(pb).find("Pages:           1"), std::string::npos);

    // A print of everything held is one job: both manifests, each on its own page, in the list's order.
    const QString saida = dir.filePath(QStringLiteral("impressora.pdf"));
    // A printer that writes a PDF file, so the print path can be checked without a device.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(saida);
    d.Dispositivo = &impressora;
    d.ImprimirDAMDFe();
    EXPECT_NE(Info(saida.toStdString()).find("Pages:           2"), std::string::npos);
    const std::string tudo = Texto(saida.toStdString());
    // A missing first text fails here, since npos is the largest value. A missing second text
    // would pass, which is why the next line asks for it.
    EXPECT_LT(tudo.find("000.001.111"), tudo.find("000.002.222"));
    EXPECT_NE(tudo.find("000.002.222"), std::string::npos);
}

TEST_F(DAMDFE, TheEngineListPrintsThroughTheReportIntoAMissingFolder)
{
    const TMDFe &m = Manifesto(moFerroviario);
    const std::string pasta = dir.path().toStdString() + "/novo/sub";
    d.setPathPDF(pasta);
    // Called on the engine's list and not on `d`: the call gets to the report through the link
    // made in SetUp(), and the report creates both missing folders.
    motor.Manifestos()[0].ImprimirPDF();
    const std::string esperado = pasta + "/" + OnlyNumber(m.infMDFe.Id) + "-mdfe.pdf";
    EXPECT_EQ(d.ArquivoPDF, esperado);
    EXPECT_TRUE(QFileInfo::exists(Q(esperado)));
    EXPECT_NE(Texto(esperado).find("TRM01"), std::string::npos);
}

TEST_F(DAMDFE, PerDocumentSubFolderFromTheEngineFileSettings)
{
    // Set on the engine, not on the report: GetSeparadorPathPDF reads them through the link.
    TArquivosConfMDFe &a = motor.Configuracoes().Arquivos();
    a.SepararPorCNPJ = true;
    a.SepararPorAno = true;
    a.setSepararPorMes(true);
    a.AdicionarLiteral = true;
    a.EmissaoPathMDFe = true;
    // Without it the PDF would go straight to the folder given, whatever the engine's settings
    // are.
    d.UsaSeparadorPathPDF = true;
    // No manifest held: the folder as given.
    EXPECT_EQ(d.GetSeparadorPathPDF("/base"), "/base");
    const TMDFe &m = Manifesto(moRodoviario);
    d.ImprimirDAMDFePDF(&m);
    // Issuer, the emission's year and month (10/03/2026), the "MDFe" literal.
    EXPECT_EQ(d.ArquivoPDF,
              dir.path().toStdString() + "/11222333000181/2026/03/MDFe/" + OnlyNumber(m.infMDFe.Id) + "-mdfe.pdf");
    EXPECT_TRUE(QFileInfo::exists(Q(d.ArquivoPDF)));
}

TEST_F(DAMDFE, AnAuthorisedSendPrintsWithoutAWindowWhenAsked)
{
    kivotest::TAutoridadeTeste sefaz;
    motor.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
    motor.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
    // Replaces the engine's pauses with nothing, so the test does not wait between send and query.
    motor.Aguardar = [](unsigned) {};
    const QString saida = dir.filePath(QStringLiteral("impressora.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(saida);
    d.Dispositivo = &impressora;
    // The order matters: the run without printing comes first, while no file exists yet. After the
    // other run, the file would be there in any case.
    for (bool imprimir : {false, true})
    {
        SCOPED_TRACE(imprimir ? "imprimir" : "sem imprimir");
        motor.Manifestos().Clear();
        ::Manifesto &m = motor.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), moRodoviario);
        ASSERT_TRUE(motor.Enviar(1, imprimir, true));
        ASSERT_TRUE(m.Confirmado());
        ASSERT_EQ(QFileInfo::exists(saida), imprimir);
    }
    const std::string texto = Texto(saida.toStdString());
    const std::string chave = motor.Manifestos()[0].NumID();
    ASSERT_EQ(chave.size(), 44u);
    // Checked before the search below, because an empty protocol would be found in any text.
    ASSERT_EQ(motor.Manifestos()[0].MDFe().procMDFe.nProt.size(), 15u);
    EXPECT_NE(texto.find(chave.substr(0, 4) + " " + chave.substr(4, 4)), std::string::npos) << texto;
    EXPECT_NE(texto.find(motor.Manifestos()[0].MDFe().procMDFe.nProt), std::string::npos) << texto;
}

TEST_F(DAMDFE, LinksAndRefusals)
{
    EXPECT_EQ(motor.DAMDFE(), &d);
    {
        TZOVaMDFeDAMDFEFR outro;
        // The engine holds one report: a new link replaces the old one and clears the engine in
        // `d` as well.
        outro.SetZOVaMDFe(&motor);
        EXPECT_EQ(motor.DAMDFE(), &outro);
        EXPECT_EQ(d.ZOVaMDFe(), nullptr);
    }
    // The destroyed report took its link back, so the engine is left without a dangling pointer;
    // the former report `d` is not put back.
    EXPECT_EQ(motor.DAMDFE(), nullptr);
    try
    {
        motor.ImprimirEventoPDF();
        ADD_FAILURE() << "printed without a report";
    }
    catch (const EZOVaMDFeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente DAMDFE não associado.");
    }

    // The base class prints nothing: its four entry points throw their own names. This shows which
    // method each call on the engine ends in.
    TZOVaMDFeDAMDFeClass base;
    base.SetZOVaMDFe(&motor);
    const std::pair<const char *, std::function<void()>> entradas[] = {
        {"ImprimirDAMDFe", [&] { motor.Manifestos().Imprimir(); }},
        {"ImprimirDAMDFePDF", [&] { motor.Manifestos().ImprimirPDF(); }},
        {"ImprimirEVENTO", [&] { motor.ImprimirEvento(); }},
        {"ImprimirEVENTOPDF", [&] { motor.ImprimirEventoPDF(); }},
    };
    for (const auto &[nome, chamar] : entradas)
    {
        try
        {
            chamar();
            ADD_FAILURE() << nome;
        }
        catch (const EZOVaMDFeException &e)
        {
            EXPECT_STREQ(e.what(), nome);
        }
    }

    TZOVaMDFeDAMDFEFR semMotor;
    // A usable template, so that the first case gets past the template check and fails for want of
    // an engine.
    semMotor.FastFile = Template("88");
    // Run in this order, since the last two cases replace FastFile for good. The event case fails
    // because FastFileEvento was not set, and a template of blanks counts as not set.
    const std::pair<std::function<void()>, const char *> falhas[] = {
        {[&] { semMotor.ImprimirDAMDFePDF(); }, "Propriedade ZOVaMDFe não assinalada."},
        {[&] { semMotor.ImprimirEVENTOPDF(); }, "Caminho do arquivo de impressão do EVENTO não assinalado."},
        {[&] {
             semMotor.FastFile = "/nao/existe/damdfe.Fr3";
             semMotor.ImprimirDAMDFe();
         },
         "Caminho do arquivo de impressão do DAMDFe \"/nao/existe/damdfe.Fr3\" inválido."},
        {[&] {
             semMotor.FastFile = " ";
             semMotor.ImprimirDAMDFe();
         },
         "Caminho do arquivo de impressão do DAMDFe não assinalado."},
    };
    for (const auto &[chamar, mensagem] : falhas)
    {
        try
        {
            chamar();
            ADD_FAILURE() << mensagem;
        }
        catch (const EZOVaMDFeDAMDFEFR &e)
        {
            EXPECT_STREQ(e.what(), mensagem);
        }
    }
}

// An event of the engine's batch: its Id written by the engine's event writer, its answer as the authority's.
TInfEventoCollectionItem &Evento(TZOVaMDFe &motor, const TMDFe &m, TpcnTpEvento tipo)
{
    // The batch then holds this event alone. The reference returned points into it and is lost at
    // the next call.
    motor.EventoMDFe().Evento.Clear();
    TInfEventoCollectionItem &item = motor.EventoMDFe().Evento.New();
    TInfEvento &e = item.InfEvento;
    e.chMDFe = OnlyNumber(m.infMDFe.Id);
    e.CNPJCPF = m.emit.CNPJCPF;
    e.tpAmb = m.Ide.tpAmb;
    e.tpEvento = tipo;
    e.nSeqEvento = 1;
    e.versaoEvento = "3.00";
    e.dhEvento = EncodeDateTime(2026, 3, 12, 18, 0, 0, 0);
    e.detEvento.nProt = "141260000012345";
    // Just these two types need details of their own; a cancellation goes on with the protocol
    // alone.
    if (tipo == teEncerramento)
    {
        e.detEvento.dtEnc = EncodeDate(2026, 3, 12);
        e.detEvento.cUF = 41;
        e.detEvento.cMun = 4106902;
    }
    else if (tipo == teInclusaoCondutor)
    {
        e.detEvento.xNome = "MARIA SOUZA";
        e.detEvento.CPF = "52998224725";
    }
    // After the fields and before the answer: the Id is made of the event type, the key and the
    // sequence number set above.
    motor.EventoMDFe().GerarXML();
    item.RetInfEvento.cStat = 135;
    item.RetInfEvento.xMotivo = "Evento registrado e vinculado a MDF-e";
    // Differs from the manifest's 141260000012345, so a test can tell the two protocols apart on
    // the page.
    item.RetInfEvento.nProt = "941260000099999";
    item.RetInfEvento.dhRegEvento = EncodeDateTime(2026, 3, 12, 18, 0, 5, 0);
    return item;
}

TEST_F(DAMDFE, PreparedReportsOnlyWithATemplateAndSomethingToPrint)
{
    EXPECT_EQ(d.GetPreparedReport(), nullptr) << "the engine holds no manifest";
    Manifesto(moRodoviario, [](TMDFe &x) { x.Ide.nMDF = 3333; });
    Manifesto(moAereo, [](TMDFe &x) { x.Ide.nMDF = 4444; });
    TReport *r = d.PreparedReport();
    // The report's own object, not a copy: the next preparation replaces its pages.
    ASSERT_EQ(r, &d.frxReport());
    ASSERT_EQ(r->prepared().pages.size(), 2) << "every held manifest, appended";
    // Pages count from zero, so this is the second manifest.
    EXPECT_TRUE(r->prepared().pageText(1).join(QLatin1Char(' ')).contains(QStringLiteral("000.004.444")));
    Evento(motor, motor.Manifestos()[0].MDFe(), teEncerramento);
    EXPECT_EQ(d.GetPreparedReportEvento(), &d.frxReport());
    // Blanks and an empty string both count as no template. Here that gives a null pointer, where
    // the print calls throw.
    d.FastFile = "  ";
    d.FastFileEvento.clear();
    EXPECT_EQ(d.GetPreparedReport(), nullptr);
    EXPECT_EQ(d.PreparedReportEvento(), nullptr);
}

TEST_F(DAMDFE, ClosingEventOfATestManifestToPdf)
{
    const TMDFe &m = Manifesto(moRodoviario);
    ASSERT_EQ(m.Ide.tpAmb, taHomologacao);
    const TInfEventoCollectionItem &ev = Evento(motor, m, teEncerramento);
    const std::string id = ev.InfEvento.Id;
    // "ID", six digits of event type, 44 of key and two of sequence: 2 + 6 + 44 + 2 = 54.
    ASSERT_EQ(id.size(), 54u);
    motor.ImprimirEventoPDF();
    // The file name is the Id without its leading "ID".
    const std::string esperado = dir.path().toStdString() + "/" + id.substr(2) + "-procEventoMDFe.pdf";
    ASSERT_EQ(d.ArquivoPDF, esperado);
    // The key's parts: model 58, series 001, number 000000604, March 2026.
    TReportMemDataSet &linhas = d.DataSet(QStringLiteral("Eventos"));
    ASSERT_EQ(linhas.rowCount(), 1);
    // Compared as text for all types. The empty CPF at the end shows that a closing event leaves
    // the driver's fields blank.
    const std::pair<const char *, QString> campos[] = {
        {"DescricaoTipoEvento", QStringLiteral("ENCERRAMENTO")},
        {"Modelo", QStringLiteral("58")},
        {"Serie", QStringLiteral("001")},
        {"Numero", QStringLiteral("000000604")},
        {"MesAno", QStringLiteral("03/26")},
        {"Barras", QString::fromStdString(OnlyNumber(m.infMDFe.Id))},
        {"cOrgao", QStringLiteral("35")},
        {"TipoEvento", QStringLiteral("110112")},
        {"DescEvento", QStringLiteral("Encerramento")},
        {"nProtEvento", QStringLiteral("141260000012345")},
        {"cStat", QStringLiteral("135")},
        {"cUf", QStringLiteral("41")},
        {"cMun", QStringLiteral("4106902")},
        {"CPF", QString()},
    };
    for (const auto &[campo, valor] : campos)
        EXPECT_EQ(Valor(linhas, 0, campo), valor) << campo;
    // Read as a date because its text form would depend on how the variant holds it.
    EXPECT_EQ(linhas.value(0, linhas.fieldIndex(QStringLiteral("dtEnc"))).toDate(), QDate(2026, 3, 12));
    QVariant homologacao = d.frxReport().variable(QStringLiteral("HOMOLOGACAO"));
    EXPECT_TRUE(homologacao.toBool());
    const std::string texto = Texto(esperado);
    for (const char *trecho : {"HOMOLOGAÇÃO - SEM VALOR FISCAL", "DOCUMENTO EMITIDO EM AMBIENTE DE TESTES",
                               "ENCERRAMENTO", "ENCERRAMENTO EM 12/03/2026 UF 41 MUNICÍPIO 4106902", "941260000099999",
                               "PROTOCOLO DO MDF-e: 141260000012345", "EMPRESA TESTE LTDA"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
    EXPECT_NE(Info(esperado).find("Title:           Manifesto de Documento Eletrônico - Evento"), std::string::npos);

    const int dpi = 300;
    const QImage pagina = Rasterise(Q(esperado), dir.filePath(QStringLiteral("e")), dpi);
    // The key barcode at 105, 23 mm inside margins of 6 mm left and 8 mm top.
    EXPECT_EQ(Decode(Crop(pagina, dpi, 108, 29, 90, 14), ZXing::BarcodeFormat::Code128), OnlyNumber(m.infMDFe.Id));
}

TEST_F(DAMDFE, DriverInclusionOfAProductionManifest)
{
    // The counterpart of the closing event: with the production environment, the test notices must
    // be absent and HOMOLOGACAO false.
    const TMDFe &m = Manifesto(moRodoviario, [](TMDFe &x) { x.Ide.tpAmb = taProducao; });
    Evento(motor, m, teInclusaoCondutor);
    motor.ImprimirEventoPDF();
    const std::string texto = Texto(d.ArquivoPDF);
    EXPECT_NE(texto.find("CONDUTOR: MARIA SOUZA CPF 529.982.247-25"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PRODUÇÃO"), std::string::npos);
    EXPECT_EQ(texto.find("SEM VALOR FISCAL"), std::string::npos);
    EXPECT_EQ(texto.find("AMBIENTE DE TESTES"), std::string::npos);
    EXPECT_FALSE(d.frxReport().variable(QStringLiteral("HOMOLOGACAO")).toBool());
}

TEST_F(DAMDFE, AnEventIdOfAnotherFormNamesNoFile)
{
    const TMDFe &m = Manifesto(moRodoviario);
    TInfEventoCollectionItem &ev = Evento(motor, m, teCancelamento);
    // The Id becomes part of a file name, so its form is checked first: one with path parts, one
    // without key and sequence, and one complete but for a slash at the end.
    for (const std::string &id : {std::string("ID110111../../../tmp/x"), std::string("ID110111"),
                                  "ID110111" + OnlyNumber(m.infMDFe.Id) + "01/"})
    {
        SCOPED_TRACE(id);
        // Set after Evento() wrote the proper Id, which would otherwise replace it.
        ev.InfEvento.Id = id;
        // Emptied so that the check after the call shows that no path was set before the refusal.
        d.ArquivoPDF.clear();
        try
        {
            motor.ImprimirEventoPDF();
            ADD_FAILURE() << "exported";
        }
        catch (const EZOVaMDFeDAMDFEFR &e)
        {
            EXPECT_EQ(std::string(e.what()), "Identificador do evento inválido para o nome do PDF: \"" + id + "\".");
        }
        EXPECT_TRUE(d.ArquivoPDF.empty());
    }
    // Looks at the folder itself: no PDF was left there by any of the three refusals.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

} // namespace
