// TesteImpressaoNfe: the fixture of the issuing module's print tests: documents stored with their XML, the
// delivered templates in table relatorio, the PDFs read back by poppler's tools.
#pragma once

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

inline QByteArray Template(int numero)
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_DIR "/%1.xml").arg(numero));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << numero;
    return f.readAll();
}

inline std::string Texto(const QString &pdf)
{
    return Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// The page width in points pdfinfo reports ("Page size:      595.276 x 841.89 pts (A4)").
inline double LarguraPagina(const QString &pdf)
{
    const std::string info = Tool(QStringLiteral("pdfinfo"), {pdf});
    const size_t i = info.find("Page size:");
    return i == std::string::npos ? 0 : std::stod(info.substr(i + 10));
}

// The XML of an authorised document as the module stores it (nfeProc), with the key its writer gave it.
inline QByteArray XmlDocumento(int modelo, QString &chave)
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
inline QByteArray XmlCarta(int seq, int cStat, const char *correcao)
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
