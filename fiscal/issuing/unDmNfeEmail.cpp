// unDmNfeEmail: stored XML written to and read from files, and the e-mail of a document's XML to its
// customer: files prepared in a folder of that e-mail's own, then sent through the e-mail window's unattended
// send.
#include "fiscal/issuing/unDmNFE.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unEmail.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <zip.h>

namespace
{

// Adds `arquivo` to the archive `zipPath` (created when missing) under its file name, deflated.
void AdicionaZip(const QString &zipPath, const QString &arquivo)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE, &erro);
    if (!z)
        throw std::runtime_error("Erro ao abrir " + zipPath.toStdString());
    zip_source_t *src = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
    const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
    if (!src || zip_file_add(z, nome.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
    {
        if (src)
            zip_source_free(src);
        const std::string msg = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Erro ao compactar " + arquivo.toStdString() + ": " + msg);
    }
    if (zip_close(z) != 0)
    {
        const std::string msg = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Erro ao gravar " + zipPath.toStdString() + ": " + msg);
    }
}

void GravaArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("Erro ao gravar " + caminho.toStdString());
}

} // namespace

bool TDmNfe::SalvaXML(int pId_xml, const QString &PathArquivo)
{
    try
    {
        const QByteArray xml = LerXML(pId_xml);
        if (!xml.isNull())
            GravaArquivo(PathArquivo, xml);
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TDmNfe::CapturarXML(int pId_xml, const QString &PathArquivo)
{
    try
    {
        QFile f(PathArquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        if (LerXML(pId_xml).isNull())
            return false;
        GravarXML(f.readAll(), pId_xml);
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

QString TDmNfe::PastaEmail() const
{
    return fPastaEmail ? fPastaEmail->path() : QString();
}

void TDmNfe::PreparaEmailNfe(int id_nfe, int pSequencia, bool pComPdf)
{
    if (pSequencia <= 1 || !fPastaEmail)
    {
        // A folder of this e-mail's own: no other e-mail, of this process or another, shares its files.
        fPastaEmail = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("EmailKivo-XXXXXX")));
        if (!fPastaEmail->isValid())
            throw std::runtime_error("Erro ao criar a pasta do e-mail: " + fPastaEmail->errorString().toStdString());
        EmailDestinatario.clear();
        EmailTexto.clear();
    }
    const QDir pasta(fPastaEmail->path());
    TDBConnection &c = *DM->unConn;
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT n.id_chave, n.id_status, COALESCE(n.id_xml, 0) AS id_xml, n.id_empresa, n.id_pessoa_endereco, "
            "i.mod, i.nnf, e.emp_nome, o.ope_descricao FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id "
            "JOIN empresa e ON e.id = n.id_empresa JOIN operacao o ON o.id = n.id_operacao WHERE n.id = :id"),
        {{QStringLiteral("id"), id_nfe}});
    if (r.integer(0, QStringLiteral("id_xml")) == 0)
        return;
    const auto v = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    const QString chave = v("id_chave").toString().trimmed();
    const int status = v("id_status").toInt();
    const QString numero = v("nnf").toString();
    const QString xmlZip = pasta.filePath(QStringLiteral("xmlzip.zip"));
    auto escreve = [&](int idXml, const QString &sufixo) {
        const QString nome = chave + sufixo;
        const QString caminho = pasta.filePath(nome);
        GravaArquivo(caminho, LerXML(idXml));
        if (pSequencia <= 1)
        {
            EmailChave1 = nome;
            EmailAssunto = v("emp_nome").toString() + QStringLiteral(" - ") + v("ope_descricao").toString() +
                           QStringLiteral(" : ") + numero;
        }
        AdicionaZip(xmlZip, caminho);
        if (pSequencia > 1)
            QFile::remove(caminho);
    };
    auto xmlDoPedido = [&](const char *tabela, const char *coluna) {
        return c
            .exec(
                QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM %1 WHERE id_nfe = :id AND id_xml IS NOT NULL "
                               "ORDER BY %2")
                    .arg(QLatin1String(tabela), QLatin1String(coluna)),
                {{QStringLiteral("id"), id_nfe}})
            .integer(0, QStringLiteral("id_xml"));
    };
    const QString autorizado =
        v("mod").toString().trimmed() == QLatin1String("65") ? QStringLiteral("-nfce.xml") : QStringLiteral("-nfe.xml");
    QString sufixo;
    switch (status)
    {
    case stnEdicao: sufixo = QStringLiteral("-edi.xml"); break;
    case stnAprovada:
    case stnCancelada:
    {
        const int cce =
            c.exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM nfe_carta_correcao WHERE id_nfe = :id "
                                  "AND nfe_car_proc_cstat = 135 ORDER BY nfe_car_nseqevento DESC LIMIT 1"),
                   {{QStringLiteral("id"), id_nfe}})
                .integer(0, QStringLiteral("id_xml"));
        if (cce > 0)
            escreve(cce, QStringLiteral("-cce.xml"));
        sufixo = autorizado;
        break;
    }
    case stnInutilizada: sufixo = QStringLiteral("-inu.xml"); break;
    case stnDenegada: sufixo = QStringLiteral("-den.xml"); break;
    case stnRejeitada: sufixo = QStringLiteral("-rej.xml"); break;
    default: return; // in the queue or in contingency: nothing final to send yet
    }
    if (status == stnInutilizada)
        escreve(xmlDoPedido("nfe_inutilizacao", "id"), sufixo);
    else
        escreve(v("id_xml").toInt(), sufixo);
    if (status == stnCancelada)
        escreve(xmlDoPedido("nfe_cancelamento", "id DESC"), QStringLiteral("-can.xml"));

    if (pComPdf)
    {
        if (!fImpressao)
            Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Impressão do DANFE não disponível!"),
                                TPerguntaNfe::tmAviso);
        else
        {
            const QString pdf = SalvarNfeFastPdf(id_nfe, fPastaEmail->path());
            if (!pdf.isEmpty())
            {
                AdicionaZip(pasta.filePath(QStringLiteral("pdfzip.zip")), pdf);
                if (pSequencia > 1)
                    QFile::remove(pdf);
            }
        }
    }
    EmailTexto += (pSequencia > 1 ? QStringLiteral(", ") : QString()) + numero;
    EmailEmpresa = v("id_empresa").toInt();
    const TDBResult emails = c.exec(QStringLiteral("SELECT pes_ema_email FROM pessoa_email WHERE id_pessoa_endereco = "
                                                   ":e AND pes_ema_envia_xml AND COALESCE(trim(pes_ema_email), '') <> "
                                                   "'' ORDER BY id"),
                                    {{QStringLiteral("e"), v("id_pessoa_endereco")}});
    for (int i = 0; i < emails.rows.size(); ++i)
    {
        const QString endereco = emails.text(i, QStringLiteral("pes_ema_email")).trimmed();
        if (ListaEnderecos(EmailDestinatario).contains(endereco))
            continue;
        EmailDestinatario += (EmailDestinatario.isEmpty() ? QString() : QStringLiteral("; ")) + endereco;
    }
}

bool TDmNfe::EnviaEmailNfe(int pSequencia, const QString &pEmail, const QString &pAssunto, bool EnviaDireto)
{
    if (!fPastaEmail)
        return false;
    QPointer<TdfmEmail> w = new TdfmEmail();
    w->esperaPasso = 0;
    w->lbAnexo->setToolTip(fPastaEmail->path());
    w->edtEmail->setText(pEmail.isEmpty() ? EmailDestinatario : pEmail);
    const TDBResult emp = DM->unConn->exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :id"),
                                           {{QStringLiteral("id"), EmailEmpresa}});
    w->setEmpresa(EmailEmpresa, emp.text(0, QStringLiteral("emp_nome")));
    w->lbAnexo->clear();
    const QDir pasta(fPastaEmail->path());
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files, QDir::Name))
        if ((pSequencia <= 1) != f.fileName().endsWith(QLatin1String("zip")))
            w->lbAnexo->addItem(f.fileName());
    w->edtCopiaOculta->setText(ParametroTexto(PAR_FISCAL_NFE_EMAIL_COPIA_OCULTA_EMP, EmailEmpresa).trimmed());
    w->edtAssunto->setText(pAssunto.isEmpty() ? EmailAssunto : pAssunto);
    w->RodaPe(EmailEmpresa);
    const bool comPdf = pasta.exists(QStringLiteral("pdfzip.zip"));
    const QString aviso = QStringLiteral(" ********** FAVOR NÃO RESPONDER ESSE EMAIL ********** ");
    const QString linha =
        pSequencia <= 1
            ? (comPdf ? QStringLiteral("Segue anexo o arquivo XML e o DANFE em PDF do numero :")
                      : QStringLiteral("Segue anexo o arquivo XML do numero :"))
            : (comPdf ? QStringLiteral("Segue anexo o arquivo compactado contendo os XMLs e PDFs dos numeros :")
                      : QStringLiteral("Segue anexo o arquivo compactado contendo os XMLs dos numeros :"));
    w->mmTexto->setPlainText(aviso + QStringLiteral("\n\n") + linha + QStringLiteral("\n") + EmailTexto +
                             QStringLiteral("\n\n") + aviso);
    if (!EnviaDireto)
    {
        if (fMostraEmail)
            fMostraEmail(w.data());
        else
            delete w.data();
        return false;
    }
    email_enviado = false;
    w->enviaTag = 1;
    w->btEnvia->click();
    if (w)
        delete w.data();
    return email_enviado;
}
