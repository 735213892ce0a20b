// ZOVaNFeFRClassTest.cpp - the DANFE and DANFCE data sets as the templates read them.
#include "printing/ZOVaNFeFRClass.h"

#include <gtest/gtest.h>

namespace
{

// The 44 digits embed values that Nota() also sets: 2405 for May 2024, 12345678000195 for the
// issuer, 55 for the model, 001 for the series and 000000001 for the number. Change both together,
// or the key no longer describes the note it belongs to.
constexpr const char *kChave = "35240512345678000195550010000000011000000010";

// Builds an authorised production note whose figures agree: three items of 2 x 25,00 give 50,00
// each and 150,00 in total. It returns by value, so a test can alter its own copy without touching
// the others. The report class keeps a pointer to that copy, so the copy must live as long as the
// loads that read it.
TNFe Nota(int modelo = 55)
{
    TNFe n;
    // The prefix belongs to the stored ID; the Identificacao set is expected to show the 44 digits
    // without it.
    n.infNFe.ID = std::string("NFe") + kChave;
    n.infNFe.Versao = 4.00;
    n.Ide.modelo = modelo;
    n.Ide.nNF = 1;
    n.Ide.serie = 1;
    n.Ide.tpAmb = taProducao;
    n.Ide.dEmi = EncodeDateTime(2024, 5, 2, 10, 0, 0, 0);
    n.Emit.CNPJCPF = "12345678000195";
    n.Emit.xNome = "LOJA EXEMPLO LTDA";
    n.Emit.EnderEmit.xMun = "São João d'Aliança";
    n.Emit.EnderEmit.CEP = 73760000;
    for (int i = 0; i < 3; ++i)
    {
        TDetCollectionItem &d = n.Det.New();
        d.Prod.cProd = "P" + std::to_string(i + 1);
        d.Prod.xProd = "ITEM;" + std::to_string(i + 1);
        d.Prod.uCom = "UN";
        d.Prod.qCom = Currency(2);
        d.Prod.vUnCom = Currency(25);
        d.Prod.vProd = Currency(50);
    }
    n.Total.ICMSTot.vProd = Currency(150);
    n.Total.ICMSTot.vNF = Currency(150);
    n.procNFe.nProt = "135240000012345";
    n.procNFe.cStat = 100;
    n.procNFe.dhRecbto = EncodeDateTime(2024, 5, 2, 10, 1, 2, 0);
    return n;
}

QVariant Campo(TZOVaNFeFRClass &fr, const char *ds, const char *campo, int linha = 0)
{
    // Field names are resolved to an index on each read, and linha counts from 0. The raw QVariant
    // is returned so that numbers, dates and bytes can be compared without going through text.
    TReportMemDataSet &d = fr.DataSet(QString::fromLatin1(ds));
    return d.value(linha, d.fieldIndex(QString::fromLatin1(campo)));
}

std::string Texto(TZOVaNFeFRClass &fr, const char *ds, const char *campo, int linha = 0)
{
    return Campo(fr, ds, campo, linha).toString().toStdString();
}

TEST(CollateBr, MunicipalityNames)
{
    EXPECT_EQ(CollateBr("São João d'Aliança"), "SAO JOAO D'ALIANCA");
    EXPECT_EQ(CollateBr("Embu-Guaçu"), "EMBU-GUACU");
    // Each character maps to one character: ÿ becomes Y, the space stays and º turns into a blank,
    // which is why two blanks precede the 2.
    EXPECT_EQ(CollateBr("Ñandú ÿ º2"), "NANDU Y  2") << "a non-letter above 127 becomes a blank";
}

TEST(TZOVaNFeFRClass, EighteenSetsInTheReportsOrder)
{
    TZOVaNFeDANFEClass a4;
    TZOVaNFeFRClass fr(a4);
    QStringList nomes;
    for (TReportDataSet *d : fr.DataSets())
        nomes << d->name();
    EXPECT_EQ(nomes.join(QLatin1Char(',')).toStdString(),
              "Identificacao,Emitente,Destinatario,DadosProdutos,CalculoImposto,Transportador,Veiculo,Volumes,"
              "Eventos,ISSQN,Fatura,LocalRetirada,LocalEntrega,InformacoesAdicionais,Pagamento,Parametros,"
              "Duplicatas,Inutilizacao");
    TReportMemDataSet &p = fr.DataSet(QStringLiteral("Parametros"));
    const TReportField m0 = p.field(p.fieldIndex(QStringLiteral("Mensagem0")));
    EXPECT_EQ(m0.size, 200);
    const TReportField id = fr.DataSet(QStringLiteral("Identificacao")).field(0);
    EXPECT_EQ(id.name.toStdString(), "Id");
    EXPECT_EQ(id.size, 44);
}

TEST(TZOVaNFeFRClass, Mensagem0ByEnvironmentEmissionAndStatus)
{
    // The messages end in a line feed followed by a carriage return, in that order, and the
    // cancelled contingency case has an extra blank before the first break. The expected texts are
    // compared in full, so such details count.
    struct Caso
    {
        const char *nome;
        TpcnTipoAmbiente amb;
        TpcnTipoEmissao tpEmis;
        int cStat;
        bool semProtocolo;
        const char *esperado;
    } casos[] = {
        {"test, normal", taHomologacao, teNormal, 100, false, "NFe sem Valor Fiscal - HOMOLOGAÇÃO\n\r"},
        {"test, contingency cancelled", taHomologacao, teFSDA, 135, false,
         "NFe sem Valor Fiscal - HOMOLOGAÇÃO \n\rNFe em Contingência - CANCELADA\n\r"},
        {"test, contingency", taHomologacao, teSVCAN, 100, false,
         "NFe sem Valor Fiscal - HOMOLOGAÇÃO\n\rNFe em Contingência\n\r"},
        {"production cancelled", taProducao, teNormal, 101, false, "NFe Cancelada\n\r"},
        {"production denied", taProducao, teNormal, 110, false, "NFe denegada pelo Fisco\n\r"},
        {"production without protocol", taProducao, teNormal, 0, true, "NFe sem Autorização de Uso da SEFAZ\n\r"},
        {"production authorised", taProducao, teNormal, 100, false, ""},
        {"production FS-DA", taProducao, teFSDA, 0, true, ""},
    };
    // In production a missing protocol is reported for normal emission but not for FS-DA, whose
    // case expects an empty message. In the test environment the no-value notice comes first and
    // the contingency line is added after it, with CANCELADA when the status is 135.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe n = Nota();
        n.Ide.tpAmb = c.amb;
        n.Ide.tpEmis = c.tpEmis;
        n.procNFe.cStat = c.cStat;
        if (c.semProtocolo)
            n.procNFe.nProt.clear();
        TZOVaNFeDANFEClass a4;
        // The owner is declared first because fr goes on reading it at load time and locals are
        // destroyed in reverse order.
        TZOVaNFeFRClass fr(a4);
        fr.NFe = &n;
        fr.CarregaParametros();
        EXPECT_EQ(Texto(fr, "Parametros", "Mensagem0"), c.esperado);
    }
}

TEST(TZOVaNFeFRClass, ProtocolBoxByStatusAndOwnerProtocol)
{
    // Without an owner text the value is the note's number, a blank and the receipt time. Status
    // 101 and 302 change the caption; 135, a cancellation by event, keeps the authorisation
    // caption.
    struct Caso
    {
        const char *nome;
        int cStat;
        const char *protocolo, *descricao, *valor, *nProt;
        QDateTime dh;
    } casos[] = {
        {"cancelled", 101, "", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO", "135240000012345 02/05/2024 10:01:02",
         "135240000012345", QDateTime(QDate(2024, 5, 2), QTime(10, 1, 2))},
        {"cancelled by event", 135, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135240000012345 02/05/2024 10:01:02",
         "135240000012345", QDateTime(QDate(2024, 5, 2), QTime(10, 1, 2))},
        {"denied", 302, "", "PROTOCOLO DE DENEGAÇÃO DE USO", "135240000012345 02/05/2024 10:01:02", "135240000012345",
         QDateTime(QDate(2024, 5, 2), QTime(10, 1, 2))},
        {"owner protocol with date", 100, "141240000012345 - 02/05/2024 10:11:12", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "141240000012345 - 02/05/2024 10:11:12", "141240000012345", QDateTime(QDate(2024, 5, 2), QTime(10, 11, 12))},
        {"owner protocol alone", 100, " 141240000012345 ", "PROTOCOLO DE AUTORIZAÇÃO DE USO", " 141240000012345 ",
         "141240000012345", QDateTime()},
    };
    // An owner Protocolo takes the place of the note's own number. Its number and date are split
    // out into nProt and dhRecbto, while Contingencia_Valor shows the text as given: "
    // 141240000012345 " keeps its blanks there but loses them in nProt.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe n = Nota();
        n.procNFe.cStat = c.cStat;
        TZOVaNFeDANFEClass a4;
        a4.Protocolo = c.protocolo;
        TZOVaNFeFRClass fr(a4);
        fr.NFe = &n;
        fr.CarregaParametros();
        EXPECT_EQ(Texto(fr, "Parametros", "ChaveAcesso_Descricao"), "CHAVE DE ACESSO");
        EXPECT_EQ(Texto(fr, "Parametros", "Contingencia_Descricao"), c.descricao);
        EXPECT_EQ(Texto(fr, "Parametros", "Contingencia_Valor"), c.valor);
        EXPECT_EQ(Texto(fr, "Parametros", "nProt"), c.nProt);
        EXPECT_EQ(Campo(fr, "Parametros", "dhRecbto").toDateTime(), c.dh);
    }
}

TEST(TZOVaNFeFRClass, IdentificationIssuerAndItems)
{
    TNFe n = Nota();
    // A discount of 5,00 on 2 x 25,00 = 50,00 is 10 %, and the net item value is 50,00 - 5,00 =
    // 45,00.
    n.Det.Items(0).Prod.vDesc = Currency(5);
    TZOVaNFeDANFEClass a4;
    a4.ImprimeDescPorPercentual = true;
    TZOVaNFeFRClass fr(a4);
    fr.NFe = &n;
    fr.CarregaDadosNFe();
    EXPECT_EQ(Texto(fr, "Identificacao", "Id"), kChave);
    EXPECT_EQ(Texto(fr, "Identificacao", "Chave"), "3524 0512 3456 7800 0195 5500 1000 0000 0110 0000 0010");
    EXPECT_EQ(Texto(fr, "Identificacao", "NNF"), "000.000.001");
    EXPECT_EQ(Texto(fr, "Identificacao", "DEmi"), "02/05/2024");
    EXPECT_EQ(Texto(fr, "Emitente", "XMun"), "SAO JOAO D'ALIANCA");
    EXPECT_EQ(Texto(fr, "Emitente", "CNPJ"), "12.345.678/0001-95");
    EXPECT_EQ(Texto(fr, "Emitente", "DESCR_CST"), "CST");
    EXPECT_EQ(Texto(fr, "Parametros", "QtdeItens"), "3");
    EXPECT_EQ(Texto(fr, "Parametros", "Desconto"), "%");
    TReportMemDataSet &p = fr.DataSet(QStringLiteral("DadosProdutos"));
    ASSERT_EQ(p.rowCount(), 3);
    EXPECT_EQ(Texto(fr, "DadosProdutos", "XProd", 1), "ITEM\r2");
    EXPECT_EQ(Texto(fr, "DadosProdutos", "vDesc", 0), "10,00") << "5,00 on 2 x 25,00 as a percentage";
    EXPECT_EQ(Texto(fr, "DadosProdutos", "VProd", 0), "45,00");
    EXPECT_EQ(Texto(fr, "DadosProdutos", "Quantidade", 0), "2,00");
    EXPECT_DOUBLE_EQ(Campo(fr, "CalculoImposto", "VNF").toDouble(), 150);
    EXPECT_EQ(fr.DataSet(QStringLiteral("Fatura")).rowCount(), 0) << "4.00 without invoice number";
    n.Cobr.Fat.nFat = "001";
    n.Cobr.Fat.vOrig = Currency(150);
    // The invoice data is filled in after the first load and read by a second one, without setting
    // NFe again: the class holds a pointer to n and sees the change.
    fr.CarregaFatura();
    ASSERT_EQ(fr.DataSet(QStringLiteral("Fatura")).rowCount(), 1);
    EXPECT_EQ(Texto(fr, "Fatura", "Pagamento"), "DADOS DA FATURA");
}

TEST(TZOVaNFeFRClass, ConsumerTextOfAnNFCe)
{
    // The three outcomes depend on the document: a CPF is punctuated and labelled, a foreign id is
    // printed as given, and with neither the text is the fixed phrase.
    struct Caso
    {
        const char *nome, *doc, *estrangeiro, *xNome, *esperado;
    } casos[] = {
        {"unidentified", "", "", "", "CONSUMIDOR NÃO IDENTIFICADO"},
        {"CPF with address", "12345678909", "", "MARIA",
         "CONSUMIDOR CPF: 123.456.789-09 MARIA\rRUA A, 10\rCENTRO - SAO JOAO D'ALIANCA/GO"},
        {"foreigner", "", "AB123", "JOHN", "ESTRANGEIRO: AB123 JOHN\rRUA A, 10\rCENTRO - SAO JOAO D'ALIANCA/GO"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe n = Nota(65);
        n.Dest.CNPJCPF = c.doc;
        n.Dest.idEstrangeiro = c.estrangeiro;
        n.Dest.xNome = c.xNome;
        if (*c.xNome)
        {
            n.Dest.EnderDest.xLgr = "RUA A";
            n.Dest.EnderDest.nro = "10";
            n.Dest.EnderDest.xBairro = "CENTRO";
            n.Dest.EnderDest.xMun = "São João d'Aliança";
            n.Dest.EnderDest.UF = "GO";
        }
        TZOVaNFeDANFCEClass nfce;
        TZOVaNFeFRClass fr(nfce);
        fr.NFe = &n;
        fr.CarregaIdentificacao();
        fr.CarregaDestinatario();
        EXPECT_EQ(Texto(fr, "Destinatario", "Consumidor"), c.esperado);
    }
}

TEST(TZOVaNFeFRClass, NFCePaymentsChangeAndItemSwitch)
{
    TNFe n = Nota(65);
    auto &p = n.pag.New();
    p.tPag = fpDinheiro;
    p.vPag = Currency(200);
    TZOVaNFeDANFCEClass nfce;
    // 200,00 paid on a note of 150,00 leaves 50,00. The change comes from the owner and shows up
    // as a second payment row; vTotPago still counts 200,00, so that row is not added to the total
    // paid.
    nfce.vTroco = Currency(50);
    TZOVaNFeFRClass fr(nfce);
    fr.NFe = &n;
    fr.CarregaDadosNFe();
    TReportMemDataSet &pag = fr.DataSet(QStringLiteral("Pagamento"));
    ASSERT_EQ(pag.rowCount(), 2);
    EXPECT_EQ(Texto(fr, "Pagamento", "tPag", 1), "Troco R$");
    EXPECT_DOUBLE_EQ(Campo(fr, "Pagamento", "vPag", 1).toDouble(), 50);
    EXPECT_DOUBLE_EQ(Campo(fr, "CalculoImposto", "vTotPago").toDouble(), 200);
    EXPECT_EQ(Texto(fr, "Identificacao", "MensagemFiscal"), "ÁREA DE MENSAGEM FISCAL");
    EXPECT_EQ(Texto(fr, "Parametros", "DescricaoViaEstabelec"), "Via Estabelecimento");
    EXPECT_EQ(fr.DataSet(QStringLiteral("DadosProdutos")).rowCount(), 3);
    nfce.ImprimeItens = false;
    // Loading again replaces the rows of the earlier load: three items become none once
    // ImprimeItens is off.
    fr.CarregaDadosProdutos();
    EXPECT_EQ(fr.DataSet(QStringLiteral("DadosProdutos")).rowCount(), 0);
}

TEST(TZOVaNFeFRClass, AdditionalInformationSplitsOutsideQuotes)
{
    TNFe n = Nota();
    // Three pieces come out, because the semicolon between the quotes does not split; the quotes
    // themselves are dropped. Each piece ends in a carriage return and line feed, the last one
    // included.
    n.InfAdic.infCpl = "PEDIDO 7;\"A;B\";FIM";
    TZOVaNFeDANFEClass a4;
    TZOVaNFeFRClass fr(a4);
    fr.NFe = &n;
    fr.CarregaInformacoesAdicionais();
    EXPECT_EQ(Texto(fr, "InformacoesAdicionais", "OBS"), "PEDIDO 7\r\nA;B\r\nFIM\r\n");
    // LinhasOBS is 1 for a text that spans three lines, so here it tells whether there is text
    // rather than how many lines it has; blanks count as no text.
    EXPECT_EQ(Campo(fr, "InformacoesAdicionais", "LinhasOBS").toInt(), 1);
    n.InfAdic.infCpl = "  ";
    fr.CarregaInformacoesAdicionais();
    EXPECT_EQ(Campo(fr, "InformacoesAdicionais", "LinhasOBS").toInt(), 0);
}

TEST(TZOVaNFeFRClass, NFCeFiscalMessageAndConsultationAddress)
{
    struct Caso
    {
        const char *nome;
        TpcnTipoAmbiente amb;
        TpcnTipoEmissao tpEmis;
        bool protocolo;
        const char *mensagem;
    } casos[] = {
        {"authorised in production", taProducao, teNormal, true, "ÁREA DE MENSAGEM FISCAL"},
        {"offline pending", taProducao, teOffLine, false, "EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização"},
        {"test environment", taHomologacao, teNormal, true, "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {"offline in test", taHomologacao, teOffLine, false,
         "EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR "
         "FISCAL"},
    };
    // Offline emission without a protocol and the test environment each add their own notice; when
    // both apply an empty line separates them, contingency first. With neither, the area shows its
    // fixed caption.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe n = Nota(65);
        n.Ide.tpAmb = c.amb;
        n.Ide.tpEmis = c.tpEmis;
        if (!c.protocolo)
            n.procNFe.nProt.clear();
        n.infNFeSupl.urlChave = "https://www.sefaz.exemplo/consulta";
        TZOVaNFeDANFCEClass nfce;
        TZOVaNFeFRClass fr(nfce);
        fr.NFe = &n;
        fr.CarregaIdentificacao();
        EXPECT_EQ(Texto(fr, "Identificacao", "MensagemFiscal"), c.mensagem);
        // Model 65 shows the issue time as well, whereas the model 55 note above shows the date
        // alone.
        EXPECT_EQ(Texto(fr, "Identificacao", "DEmi"), "02/05/2024 10:00:00");
        EXPECT_EQ(Texto(fr, "Identificacao", "URL"), "https://www.sefaz.exemplo/consulta");
    }
}

TEST(TZOVaNFeFRClass, ParametersFromTheOwner)
{
    TNFe n = Nota();
    TZOVaNFeDANFEClass a4;
    a4.Sistema.clear();
    a4.Usuario = "ANA";
    a4.Fax = "1133334444";
    a4.Logo = "bytes-do-logo";
    a4.ExpandeLogoMarca = true;
    a4.PosCanhoto = prRodape;
    a4.ImprimeTotalLiquido = false;
    TZOVaNFeFRClass fr(a4);
    fr.NFe = &n;
    fr.MarcaDaguaMSG = "CÓPIA";
    n.procNFe.cStat = 101;
    fr.CarregaParametros();
    EXPECT_FALSE(Texto(fr, "Parametros", "Sistema").empty()) << "a fixed text stands in for an empty Sistema";
    EXPECT_EQ(Texto(fr, "Parametros", "Usuario"), " - ANA");
    EXPECT_EQ(Texto(fr, "Parametros", "Fax"), " - FAX 1133334444");
    EXPECT_EQ(Texto(fr, "Parametros", "LogoExpandido"), "1");
    EXPECT_EQ(Texto(fr, "Parametros", "poscanhoto"), "1");
    EXPECT_EQ(Texto(fr, "Parametros", "TotalLiquido"), "TOTAL");
    EXPECT_EQ(Campo(fr, "Parametros", "LogoCarregado").toByteArray(), QByteArray("bytes-do-logo"));
    // The watermark follows the status message, whose trailing break puts it on a line of its own.
    EXPECT_EQ(Texto(fr, "Parametros", "Mensagem0"), "NFe Cancelada\n\rCÓPIA");
    EXPECT_EQ(Texto(fr, "Parametros", "ResumoCanhoto"), "Emissão: 02/05/2024  Dest/Reme:   Valor Total: 150,00");
}

TEST(TZOVaNFeFRClass, InstalmentsOnlyOnA4AndNotForCashOnOldLayouts)
{
    struct Caso
    {
        const char *nome;
        double versao;
        TpcnIndicadorPagamento indPag;
        bool a4;
        int linhas;
    } casos[] = {
        {"4.00 A4", 4.00, ipVista, true, 2},
        {"3.10 cash with invoice box", 3.10, ipVista, true, 0},
        {"3.10 on credit", 3.10, ipPrazo, true, 2},
        {"NFC-e owner", 4.00, ipPrazo, false, 0},
    };
    // The last case still uses a model 55 note: it is the owner's class, not the model, that keeps
    // the instalments out. For layout 3.10 cash payment does so too, while the 4.00 cash case
    // keeps both rows.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFe n = Nota();
        n.infNFe.Versao = c.versao;
        n.Ide.indPag = c.indPag;
        for (int i = 1; i <= 2; ++i)
        {
            auto &d = n.Cobr.Dup.New();
            d.nDup = "00" + std::to_string(i);
            // i = 1 falls due on 02/06/2024 and i = 2 on 02/07/2024, the date expected in row 1.
            d.dVenc = EncodeDate(2024, 5 + i, 2);
            d.vDup = Currency(75);
        }
        TZOVaNFeDANFEClass a4;
        TZOVaNFeDANFCEClass nfce;
        // The conditional operator needs one type for both branches; the cast gives a4 the base
        // type to which nfce then converts.
        TZOVaNFeFRClass fr(c.a4 ? static_cast<TZOVaDFeDANFeRegras &>(a4) : nfce);
        fr.NFe = &n;
        fr.CarregaDuplicatas();
        ASSERT_EQ(fr.DataSet(QStringLiteral("Duplicatas")).rowCount(), c.linhas);
        if (c.linhas)
        {
            EXPECT_EQ(Texto(fr, "Duplicatas", "DVenc", 1), "02/07/2024");
        }
    }
}

} // namespace
