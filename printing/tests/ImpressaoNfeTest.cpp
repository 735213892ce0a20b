// ImpressaoNfeTest.cpp - the issuing module's prints through TImpressaoNfeFR: documents stored with their XML,
// the delivered templates in table relatorio, the PDFs read back by poppler's tools.
#include "printing/ZOVaImpressaoNfe.h"

#include "base/ZOVaUtil.h"
#include "core/catalogues/uPermissao.h"
#include "core/schema/SchemaInstaller.h"
#include "core/unDmRelatorios.h"
#include "issuing/tests/TesteNfe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "printing/tests/TesteImpressao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

QByteArray Template(int numero)
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_DIR "/%1.xml").arg(numero));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << numero;
    return f.readAll();
}

std::string Texto(const QString &pdf)
{
    return Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// The page width in points pdfinfo reports ("Page size:      595.276 x 841.89 pts (A4)").
double LarguraPagina(const QString &pdf)
{
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    const size_t i = info.find("Page size:");
    return i == std::string::npos ? 0 : std::stod(info.substr(i + 10));
}

// The XML of an authorised document as the module stores it (nfeProc), with the key its writer gave it.
QByteArray XmlDocumento(int modelo, QString &chave)
{
    TZOVaNFe motor;
    motor.Configuracoes().WebServices().Ambiente = taProducao;
    TNFe &n = motor.NotasFiscais().Add().NFe();
    n = Nota(modelo, 2);
    n.Ide.cNF = 1;
    for (size_t i = 0; i < n.Det.Count(); ++i)
        n.Det[i].Prod.nItem = int(i + 1);
    if (modelo == 65)
    {
        n.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + std::string(kChave);
        n.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    }
    const QByteArray xml = QByteArray::fromStdString(motor.NotasFiscais()[0].GerarXML());
    chave = QString::fromStdString(motor.NotasFiscais()[0].NumID());
    return xml;
}

// A processed correction letter of sequence `seq` answered with `cStat`.
QByteArray XmlCarta(int seq, int cStat, const char *correcao)
{
    const QString id = QStringLiteral("ID110110%1%2").arg(QLatin1String(kChave)).arg(seq, 2, 10, QLatin1Char('0'));
    return QStringLiteral(
               R"(<procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento versao="1.00">)"
               R"(<infEvento Id="%1"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>)"
               R"(<chNFe>%2</chNFe><dhEvento>2024-05-03T09:15:00-03:00</dhEvento><tpEvento>110110</tpEvento>)"
               R"(<nSeqEvento>%3</nSeqEvento><verEvento>1.00</verEvento><detEvento versao="1.00">)"
               R"(<descEvento>Carta de Correcao</descEvento><xCorrecao>%4</xCorrecao><xCondUso>x</xCondUso>)"
               R"(</detEvento></infEvento></evento><retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb>)"
               R"(<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>%5</cStat><xMotivo>Evento</xMotivo>)"
               R"(<chNFe>%2</chNFe><tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento>)"
               R"(<dhRegEvento>2024-05-03T09:16:30-03:00</dhRegEvento><nProt>13524000009988%3</nProt>)"
               R"(</infEvento></retEvento></procEventoNFe>)")
        .arg(id, QLatin1String(kChave))
        .arg(seq)
        .arg(QLatin1String(correcao))
        .arg(cStat)
        .toUtf8();
}

class ImpressaoNfeTest : public TTesteNfe
{
protected:
    void SetUp() override
    {
        TTesteNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        relatorios = std::make_unique<TDmRelatorios>();
        for (int numero : {14, 16, 18, 19})
            guardaModelo(numero, Template(numero));
        nfe->setImpressao(&impressao);
    }

    void guardaModelo(int numero, const QByteArray &modelo)
    {
        sql(QStringLiteral("INSERT INTO relatorio (id, id_permissao) SELECT :id, min(id) FROM permissao "
                           "ON CONFLICT (id) DO UPDATE SET rel_arquivo = NULL"),
            {{QStringLiteral("id"), numero}});
        ASSERT_TRUE(relatorios->EntregaModelo(numero, modelo)) << numero;
    }

    // A stored document of `modelo` in `status` with its XML; returns its nfe.id.
    int guardado(int modelo, int status = stnAprovada)
    {
        const int id = documento(status);
        const int xml = nfe->GravarXML(XmlDocumento(modelo, chave), 0);
        sql(QStringLiteral("UPDATE nfe SET id_xml = :x, id_chave = :k WHERE id = :id"),
            {{QStringLiteral("x"), xml}, {QStringLiteral("k"), chave}, {QStringLiteral("id"), id}});
        sql(QStringLiteral("UPDATE nfe_ide SET mod = :m, impresso = 'N' WHERE id_nfe = :id"),
            {{QStringLiteral("m"), QString::number(modelo)}, {QStringLiteral("id"), id}});
        return id;
    }

    QString impresso(int id)
    {
        return valor(QStringLiteral("SELECT COALESCE(impresso, '') FROM nfe_ide WHERE id_nfe = %1").arg(id));
    }

    // Direct printing into a PDF file in place of the printers.
    void imprimeEm(QPrinter &p, const QString &arquivo)
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arquivo);
        impressao.SemJanelas = true;
        impressao.ZOVaNFeDANFEFR1().FR().Dispositivo = &p;
        impressao.ZOVaNFeDANFCEFR1().FR().Dispositivo = &p;
    }

    // The key in groups of four, as the DANFE prints it.
    std::string chaveImpressa() const
    {
        std::string t;
        for (int i = 0; i < chave.size(); i += 4)
            t += (i ? " " : "") + chave.mid(i, 4).toStdString();
        return t;
    }

    std::unique_ptr<TDmRelatorios> relatorios;
    QString chave; // of the last document stored
    TImpressaoNfeFR impressao;
    QTemporaryDir pasta;
};

TEST_F(ImpressaoNfeTest, PdfOfAnAuthorisedNFeIsNamedByItsKey)
{
    const int id = guardado(55);
    const QString pdf = nfe->SalvarNfeFastPdf(id, pasta.path());
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(pdf, pasta.filePath(chave + QStringLiteral("-nfe.pdf")));
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string texto = Texto(pdf);
    for (const std::string &trecho : {chaveImpressa(), std::string("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                                      std::string("CLIENTE DESTINO SA"), std::string("PRODUTO NUMERO 2")})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho;
    EXPECT_EQ(texto.find("NFe Cancelada"), std::string::npos);
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_NE(info.find("Author:          " + TDmNfe::SistemaImpressao().toStdString()), std::string::npos) << info;
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
}

TEST_F(ImpressaoNfeTest, EmailCarriesTheDanfePdf)
{
    const int id = guardado(55);
    nfe->PreparaEmailNfe(id, 1, true);
    const QDir email(nfe->PastaEmail());
    EXPECT_TRUE(email.exists(chave + QStringLiteral("-nfe.xml")));
    ASSERT_TRUE(email.exists(chave + QStringLiteral("-nfe.pdf"))) << email.entryList().join(u' ').toStdString();
    EXPECT_NE(Texto(email.filePath(chave + QStringLiteral("-nfe.pdf"))).find(chaveImpressa()), std::string::npos);
    const std::string zip =
        Tool(QStringLiteral("unzip"), {QStringLiteral("-l"), email.filePath(QStringLiteral("pdfzip.zip"))});
    EXPECT_NE(zip.find(chave.toStdString() + "-nfe.pdf"), std::string::npos) << zip;

    // Without the printing service the e-mail goes without a PDF, and the user is told.
    nfe->setImpressao(nullptr);
    nfe->PreparaEmailNfe(id, 1, true);
    EXPECT_FALSE(QDir(nfe->PastaEmail()).exists(chave + QStringLiteral("-nfe.pdf")));
    EXPECT_TRUE(pergunta.Registro().contains(QStringLiteral("AVISO: Atenção! - Impressão do DANFE não disponível!")));
}

TEST_F(ImpressaoNfeTest, CancelledDocumentCarriesTheMark)
{
    const int id = guardado(55, stnCancelada);
    const std::string texto = Texto(nfe->SalvarNfeFastPdf(id, pasta.path()));
    EXPECT_NE(texto.find("NFe Cancelada"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"), std::string::npos);
}

TEST_F(ImpressaoNfeTest, NFCeOnTheA4ComponentFollowsTheLayoutParameter)
{
    parametroEmpresa(45, QStringLiteral("IMPRESSORA NFCE"));
    parametroEmpresa(12, QStringLiteral("IMPRESSORA NFE"));
    const int id = guardado(65);
    struct Caso
    {
        const char *nome;
        const char *layout;
        bool rolo; // template 19 (80 mm) rather than 18 (A4)
    };
    for (const Caso &c :
         {Caso{"exact Ticket", "Ticket", true}, Caso{"lower case", "ticket", false}, Caso{"A4", "A4", false}})
    {
        SCOPED_TRACE(c.nome);
        parametroEmpresa(94, QLatin1String(c.layout));
        QPrinter p(QPrinter::HighResolution);
        const QString arquivo = pasta.filePath(QLatin1String(c.layout) + QStringLiteral(".pdf"));
        imprimeEm(p, arquivo);
        nfe->ImprimirDanfeFastA4(id, 0);
        ASSERT_TRUE(QFile::exists(arquivo));
        EXPECT_NE(Texto(arquivo).find("CONSUMIDOR NÃO IDENTIFICADO"), std::string::npos);
        const double largura = LarguraPagina(arquivo);
        EXPECT_EQ(largura < 300, c.rolo) << largura;
        const TZOVaNFeDANFEFR &a4 = impressao.ZOVaNFeDANFEFR1();
        EXPECT_EQ(a4.Impressora, "IMPRESSORA NFCE");
        EXPECT_DOUBLE_EQ(a4.MargemInferior, 0.8);
        EXPECT_DOUBLE_EQ(a4.MargemDireita, 0.51);
        EXPECT_TRUE(a4.Cancelada == false && a4.MostraPreview == false);
        EXPECT_EQ(impresso(id), QStringLiteral("S"));
    }
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(ImpressaoNfeTest, NFeOnA4TakesItsPrinterMarginsAndDecimals)
{
    parametroEmpresa(12, QStringLiteral("IMPRESSORA NFE"));
    parametroEmpresa(120, QStringLiteral("3"));
    parametroEmpresa(71, QStringLiteral("#,###,###,##0.000"));
    parametroEmpresa(138, QStringLiteral("true"));
    const int id = guardado(55);
    QPrinter p(QPrinter::HighResolution);
    const QString arquivo = pasta.filePath(QStringLiteral("a4.pdf"));
    imprimeEm(p, arquivo);
    nfe->ImprimirDanfeFastA4(id, 1);
    const TZOVaNFeDANFEFR &a4 = impressao.ZOVaNFeDANFEFR1();
    EXPECT_EQ(a4.Impressora, "IMPRESSORA NFE");
    EXPECT_DOUBLE_EQ(a4.MargemInferior, 8.0);
    EXPECT_DOUBLE_EQ(a4.MargemEsquerda, 6.0);
    EXPECT_DOUBLE_EQ(a4.MargemDireita, 5.1);
    EXPECT_EQ(a4.CasasDecimais.qCom(), 3);
    EXPECT_EQ(a4.CasasDecimais.MaskqCom, "#,###,###,##0.000");
    EXPECT_EQ(a4.CasasDecimais.MaskvUnCom, "#,###,##0.00");
    EXPECT_TRUE(a4.ExpandeLogoMarca);
    EXPECT_EQ(a4.ImprimeValor, iuComercialETributavel);
    EXPECT_NE(Texto(arquivo).find("2,000"), std::string::npos);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));
}

TEST_F(ImpressaoNfeTest, PdfAfterATicketPrintIsStillTheA4Layout)
{
    const int id = guardado(65);
    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("cupom.pdf")));
    nfe->ImprimirDanfeFastCupom(id, 1);
    EXPECT_LT(LarguraPagina(pasta.filePath(QStringLiteral("cupom.pdf"))), 300);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(impressao.ZOVaNFeDANFCEFR1().MargemEsquerda, 0.6);

    const QString pdf = nfe->SalvarNfeFastPdf(id, pasta.filePath(QStringLiteral("novo/sub")));
    EXPECT_EQ(pdf, pasta.filePath(QStringLiteral("novo/sub/") + chave + QStringLiteral("-nfe.pdf")));
    EXPECT_GT(LarguraPagina(pdf), 500);
}

TEST_F(ImpressaoNfeTest, NoStoredXmlWarnsAndPrintsNothing)
{
    const int id = documento(stnAprovada);
    sql(QStringLiteral("UPDATE nfe_ide SET impresso = 'N' WHERE id_nfe = %1").arg(id));
    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("nada.pdf")));
    nfe->ImprimirDanfeFastA4(id, 1);
    nfe->ImprimirDanfeFastCupom(id, 1);
    nfe->ImprimirCCe(id);
    EXPECT_TRUE(nfe->SalvarNfeFastPdf(id, pasta.path()).isEmpty());
    EXPECT_EQ(pergunta.Registro().count(QStringLiteral("AVISO: Atenção! - Não encontrou arquivo xml!")), 4);
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImpressaoNfeTest, FailuresReachTheCaller)
{
    const int id = guardado(55);
    // A model without a template leaves the component without one.
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '57' WHERE id_nfe = %1").arg(id));
    EXPECT_THROW(nfe->SalvarNfeFastPdf(id, pasta.path()), EZOVaNFeDANFEFR);
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '55' WHERE id_nfe = %1").arg(id));
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = 14"));
    EXPECT_THROW(nfe->SalvarNfeFastPdf(id, pasta.path()), std::runtime_error);
    EXPECT_THROW(nfe->ImprimirDanfeFastA4(999999, 1), std::invalid_argument);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(impresso(id), QStringLiteral("N"));
}

TEST_F(ImpressaoNfeTest, LetterOfHighestAcceptedSequence)
{
    const int id = guardado(55, stnCancelada);
    const struct
    {
        int seq, cStat;
        const char *texto;
    } cartas[] = {{1, 135, "PRIMEIRA CORRECAO ACEITA"},
                  {2, 135, "SEGUNDA CORRECAO ACEITA"},
                  {3, 573, "TERCEIRA CORRECAO RECUSADA"}};
    for (const auto &c : cartas)
    {
        const int xml = nfe->GravarXML(XmlCarta(c.seq, c.cStat, c.texto), 0);
        sql(QStringLiteral("INSERT INTO nfe_carta_correcao (id, id_nfe, id_xml, nfe_car_tpamb, nfe_car_chnfe, "
                           "nfe_car_proc_cstat, nfe_car_nseqevento, nfe_car_xcorrecao) SELECT COALESCE(max(id), 0) + "
                           "1, :n, :x, 2, :k, :c, :s, :t FROM nfe_carta_correcao"),
            {{QStringLiteral("n"), id},
             {QStringLiteral("x"), xml},
             {QStringLiteral("k"), QLatin1String(kChave)},
             {QStringLiteral("c"), c.cStat},
             {QStringLiteral("s"), c.seq},
             {QStringLiteral("t"), QLatin1String(c.texto)}});
    }
    const QString pdf = nfe->SalvarCCeFastPdf(id, pasta.path());
    ASSERT_TRUE(pdf.endsWith(QStringLiteral("-procEventoNFe.pdf"))) << pdf.toStdString();
    const std::string texto = Texto(pdf);
    EXPECT_NE(texto.find("SEGUNDA CORRECAO ACEITA"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("PRIMEIRA"), std::string::npos);
    EXPECT_EQ(texto.find("TERCEIRA"), std::string::npos);
    EXPECT_TRUE(impressao.ZOVaNFeDANFEFR1().Cancelada);

    QPrinter p(QPrinter::HighResolution);
    imprimeEm(p, pasta.filePath(QStringLiteral("carta.pdf")));
    nfe->ImprimirCCe(id);
    EXPECT_NE(Texto(pasta.filePath(QStringLiteral("carta.pdf"))).find("SEGUNDA CORRECAO ACEITA"), std::string::npos);
}

TEST_F(ImpressaoNfeTest, NoAcceptedLetter)
{
    const int id = guardado(55);
    nfe->ImprimirCCe(id);
    EXPECT_TRUE(pergunta.Registro().contains(
        QStringLiteral("INFORMAÇÃO: Impressão Cancelada! - Carta de correção não encontrada!")));
    EXPECT_THROW(nfe->SalvarCCeFastPdf(id, pasta.path()), std::runtime_error);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// Agronomic prescriptions of an authorised NF-e: items of product `comReceita` (linked to a prescription
// template) and of `semReceita`, and the agronomist's form blocks.
class ReceituarioNfeTest : public ImpressaoNfeTest
{
protected:
    void SetUp() override
    {
        ImpressaoNfeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        guardaModelo(35, QByteArrayLiteral(R"(<report name="r"><page paper="A4"><band type="title" name="T" )"
                                           R"(height="5"><text name="N" left="0" top="0" width="80" height="5">)"
                                           R"(RECEITUARIO [pID_RECEITUARIO]</text></band></page></report>)"));
        admin->execScript(
            QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = (SELECT "
                           "id_permissao FROM relatorio WHERE id = 35); INSERT INTO usuario_permissao (id, "
                           "id_usuario, id_permissao, usu_per_valor) SELECT 990035, 1, id_permissao, 'IMPRIMIR' "
                           "FROM relatorio WHERE id = 35"));
        comReceita = produto(QStringLiteral("AGRO1"));
        semReceita = produto(QStringLiteral("OUTRO"));
        admin->execScript(
            QStringLiteral("INSERT INTO receita (id) VALUES (501); INSERT INTO liga_receituario_produto (id, "
                           "id_produto, id_receiturario) VALUES (1, %1, 501);"
                           "INSERT INTO agronomo (id, agr_nome) VALUES (7, 'AGRONOMO TESTE');")
                .arg(comReceita));
        impressao.DispositivoReceituario = &dispositivo;
        dispositivo.setOutputFormat(QPrinter::PdfFormat);
        dispositivo.setOutputFileName(pasta.filePath(QStringLiteral("receituario.pdf")));
    }

    int produto(const QString &codigo)
    {
        return inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, id_unidade_medida, "
                                      "pro_servico) VALUES (:c, :c, 22011000, 1, false) RETURNING id"),
                       {{QStringLiteral("c"), codigo}});
    }
    void bloco(int id, int atual, int limite, bool ativo = true)
    {
        sql(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, art_numero_limite, "
                           "art_ativo) VALUES (:id, 'ART', :a, 7, :l, :v)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("a"), atual},
             {QStringLiteral("l"), limite},
             {QStringLiteral("v"), ativo}});
    }
    // An NF-e in `status` with one item per product given.
    int nota(int status, const QVector<int> &produtos)
    {
        const int id = documento(status);
        int n = 0;
        for (int p : produtos)
        {
            const int det = inteiro(QStringLiteral("INSERT INTO nfe_det (id, id_nfe, nitem) SELECT COALESCE(max(id), "
                                                   "0) + 1, :n, :i FROM nfe_det RETURNING id"),
                                    {{QStringLiteral("n"), id}, {QStringLiteral("i"), ++n}});
            sql(QStringLiteral("INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto) SELECT COALESCE(max(id), 0) + 1, "
                               ":d, :p FROM nfe_det_prod"),
                {{QStringLiteral("d"), det}, {QStringLiteral("p"), p}});
        }
        return id;
    }
    int receituarios(int id_nfe)
    {
        return conta(QStringLiteral("SELECT count(*) FROM receituario WHERE id_nfe = %1").arg(id_nfe));
    }

    int comReceita = 0, semReceita = 0;
    QPrinter dispositivo{QPrinter::HighResolution};
};

TEST_F(ReceituarioNfeTest, EachItemWithATemplateTakesTheNextFormNumberOnce)
{
    bloco(1, 99, 100); // one number left: 100
    bloco(2, 5, 10, false);
    bloco(3, 5, 10);
    const int id = nota(stnAprovada, {comReceita, semReceita, comReceita});
    nfe->Imprimir_Receituario(id);
    const TDBResult r = sql(QStringLiteral("SELECT id, id_receita, num_art, id_art FROM receituario WHERE id_nfe = :n "
                                           "ORDER BY id"),
                            {{QStringLiteral("n"), id}});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][1].toInt(), 501);
    EXPECT_EQ(r.rows[0][2].toInt(), 100);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[1][2].toInt(), 6);
    EXPECT_EQ(r.rows[1][3].toInt(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 100);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 2")), 5);
    // The last prescription printed is the second one (the variable is a quoted text, as report parameters are).
    const std::string impresso = Texto(pasta.filePath(QStringLiteral("receituario.pdf")));
    EXPECT_NE(impresso.find("RECEITUARIO '" + r.rows[1][0].toString().toStdString() + "'"), std::string::npos)
        << impresso;

    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 3")), 6);
}

TEST_F(ReceituarioNfeTest, NothingWrittenOrPrinted)
{
    bloco(1, 5, 10);
    const int fila = nota(stnFila, {comReceita});
    nfe->Imprimir_Receituario(fila);
    EXPECT_EQ(receituarios(fila), 0);
    const int semModelo = nota(stnAprovada, {semReceita});
    nfe->Imprimir_Receituario(semModelo);
    EXPECT_EQ(receituarios(semModelo), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 5);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
}

TEST_F(ReceituarioNfeTest, NoFormLeftEndsTheWalkWithNoTransactionLeftOpen)
{
    bloco(1, 10, 10);
    const int id = nota(stnAprovada, {comReceita});
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 0);
    EXPECT_TRUE(pergunta.Registro().contains(QStringLiteral("AVISO: Atenção! - Sem ART.")))
        << pergunta.Registro().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(nfe->aux().inTransaction());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
}

// Without the report's template nothing can print: no ART number is taken for it, no form is recorded (the
// document stays available), and the clerk is told why.
TEST_F(ReceituarioNfeTest, MissingTemplateTakesNoNumberWritesNoRowAndSaysWhy)
{
    bloco(1, 5, 10);
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = 35"));
    const int id = nota(stnAprovada, {comReceita});
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 5);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
    EXPECT_TRUE(pergunta.Registro()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("AVISO: Atenção! - Não foi possível imprimir o receituário: ")))
        << pergunta.Registro().join(QLatin1Char('|')).toStdString();
}

} // namespace

// ---- the templates a structure run delivers ------------------------------------------------------------------

// The database as a first installation leaves it, whose structure run had no template to deliver: the templates
// come only from the structure run of the maintenance window's routine, as this program carries them.
class EstruturaModelosTest : public ImpressaoNfeTest
{
protected:
    void SetUp() override
    {
        TTesteNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        relatorios = std::make_unique<TDmRelatorios>();
        nfe->setImpressao(&impressao);
    }
    // The structure button of the maintenance window on this database; its log.
    QStringList estrutura()
    {
        TSchemaInstaller instalador(dm->unConn);
        QStringList mensagens;
        instalador.onMensagem = [&mensagens](const QString &m) { mensagens << m; };
        instalador.RodaPermissao = [] { RodaPermissao(); };
        instalador.btEstruturaClick(TSchemaInstaller::jbEstrutura);
        EXPECT_TRUE(instalador.failures().isEmpty()) << instalador.failures().join(u'\n').toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
        return instalador.log();
    }
    // The stored template of a report, unscrambled by the store's rule.
    QByteArray guardado(int numero)
    {
        return ScrambleTemplate(
            sql(QStringLiteral("SELECT rel_arquivo FROM relatorio WHERE id = :id"), {{QStringLiteral("id"), numero}})
                .rows.value(0)
                .value(0)
                .toByteArray());
    }
};

TEST_F(EstruturaModelosTest, StructureRunDeliversTheTemplatesAndKeepsAChangedOne)
{
    const int id = ImpressaoNfeTest::guardado(65);
    QPrinter antes(QPrinter::HighResolution);
    imprimeEm(antes, pasta.filePath(QStringLiteral("antes.pdf")));
    try
    {
        nfe->ImprimirDanfeFastCupom(id, 1);
        ADD_FAILURE() << "printed without a template";
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_STREQ(e.what(), "Modelo de impressão 19 não cadastrado!");
    }

    const QStringList log = estrutura();
    EXPECT_EQ(log.filter(QStringLiteral("Modelos de impressão entregues: 5")).size(), 1)
        << log.join(u'\n').toStdString();
    // Every numbered template of the folder, byte for byte, in the row the permission catalogue gave it.
    const QDir fonte(QStringLiteral(KIVO_RELATORIOS_DIR));
    const QStringList arquivos = fonte.entryList({QStringLiteral("[0-9]*.xml")}, QDir::Files);
    ASSERT_EQ(arquivos, (QStringList{QStringLiteral("14.xml"), QStringLiteral("16.xml"), QStringLiteral("18.xml"),
                                     QStringLiteral("19.xml"), QStringLiteral("88.xml")}));
    for (const QString &a : arquivos)
    {
        SCOPED_TRACE(a.toStdString());
        const int numero = QFileInfo(a).baseName().toInt();
        QFile f(fonte.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado(numero), f.readAll());
        int permissao = 0;
        for (const TPermissaoCatalogo &p : CatalogoPermissoes())
            if (p.relatorio == numero)
                permissao = p.id;
        EXPECT_GT(permissao, 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT id_permissao FROM relatorio WHERE id = :id"),
                          {{QStringLiteral("id"), numero}}),
                  permissao);
    }
    EXPECT_TRUE(log.filter(QStringLiteral("Modelos de impressão alterados")).isEmpty())
        << log.join(u'\n').toStdString();

    // The printout after an authorisation now finds its template: the key and the protocol are on the ticket.
    QPrinter depois(QPrinter::HighResolution);
    const QString pdf = pasta.filePath(QStringLiteral("depois.pdf"));
    imprimeEm(depois, pdf);
    nfe->ImprimirDanfeFastCupom(id, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_NE(Texto(pdf).find(chaveImpressa()), std::string::npos) << Texto(pdf);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));

    // A template changed afterwards (by a designer outside the program) survives the next structure run; the
    // untouched ones stay the delivered ones.
    const QByteArray alterado = Template(19).replace("DANFE NFC-e", "DANFE NFC-e DA LOJA");
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a WHERE id = 19"),
        {{QStringLiteral("a"), ScrambleTemplate(alterado)}});
    const QStringList log2 = estrutura();
    EXPECT_EQ(guardado(19), alterado);
    EXPECT_EQ(guardado(14), Template(14));
    EXPECT_EQ(log2.filter(QStringLiteral("Modelos de impressão alterados, mantidos: 19")).size(), 2)
        << log2.join(u'\n').toStdString();
    EXPECT_EQ(log2.filter(QStringLiteral("Modelos de impressão entregues: 0")).size(), 2)
        << "the untouched ones were current: " << log2.join(u'\n').toStdString();
}

// The delivery rule of one template: written into an empty row or over the program's own last delivery, never
// over a template changed since (the version updater's writes included), and never into a missing row.
TEST_F(EstruturaModelosTest, DeliveryReplacesOnlyWhatTheProgramDelivered)
{
    TDBConnection &c = *dm->unConn;
    ASSERT_EQ(EntregaModeloRelatorio(c, 19, "versao 1"), TEntregaModelo::Entregue);
    EXPECT_EQ(guardado(19), QByteArray("versao 1"));
    ASSERT_EQ(EntregaModeloRelatorio(c, 19, "versao 2"), TEntregaModelo::Entregue);
    EXPECT_EQ(guardado(19), QByteArray("versao 2")) << "a newer program's template replaces its own older one";
    EXPECT_EQ(EntregaModeloRelatorio(c, 19, "versao 2"), TEntregaModelo::Atual);
    EXPECT_EQ(guardado(19), QByteArray("versao 2"));

    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a WHERE id = 19"),
        {{QStringLiteral("a"), ScrambleTemplate("do usuario")}});
    EXPECT_EQ(EntregaModeloRelatorio(c, 19, "versao 3"), TEntregaModelo::Mantido);
    EXPECT_EQ(guardado(19), QByteArray("do usuario"));
    // A row written before fingerprints were kept counts as changed.
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = :a, rel_md5_entregue = NULL WHERE id = 14"),
        {{QStringLiteral("a"), ScrambleTemplate("do atualizador")}});
    EXPECT_EQ(EntregaModeloRelatorio(c, 14, "versao 3"), TEntregaModelo::Mantido);
    EXPECT_EQ(guardado(14), QByteArray("do atualizador"));

    EXPECT_EQ(EntregaModeloRelatorio(c, 999999, "x"), TEntregaModelo::SemRelatorio);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM relatorio WHERE id = 999999")), 0);
}
