// unDmNfeEmail: stored XML written to and read from files, and the e-mail of a document's XML to its
// customer: files prepared in a folder of that e-mail's own, then sent through the e-mail window's unattended
// send.
#include "issuing/unDmNFE.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unEmail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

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

// The document's row an e-mail names: its key, situation, XML, model, number, company and operation.
TDBResult LeDocumentoEmail(TDBConnection &c, int id_nfe)
{
    return c.exec(
        QStringLiteral(
            "SELECT n.id_chave, n.id_status, COALESCE(n.id_xml, 0) AS id_xml, n.id_empresa, n.id_pessoa_endereco, "
            "i.mod, i.nnf, e.emp_nome, o.ope_descricao FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id "
            "JOIN empresa e ON e.id = n.id_empresa JOIN operacao o ON o.id = n.id_operacao WHERE n.id = :id"),
        {{QStringLiteral("id"), id_nfe}});
}

// The XML files of one document of an e-mail, named by its key and what each one is. The first document of the
// e-mail names the subject and keeps its files beside the archive; the next ones go into the archive only.
class TArquivosEmail
{
public:
    TArquivosEmail(TDmNfe &dm, TDBConnection &c, const QDir &pasta, const TDBResult &r, int id_nfe, int sequencia)
        : fDm(dm), fC(c), fPasta(pasta), fR(r), fId(id_nfe), fSequencia(sequencia)
    {}
    // False for a document in the queue or in contingency: nothing final to send yet.
    bool escreve();

private:
    QVariant v(const char *coluna) const { return fR.value(0, QLatin1String(coluna)); }
    void escreve(int idXml, const QString &sufixo);
    int xmlDoPedido(const char *tabela, const char *ordem);
    int cartaAceita();

    TDmNfe &fDm;
    TDBConnection &fC;
    const QDir &fPasta;
    const TDBResult &fR;
    int fId;
    int fSequencia;
};

bool TArquivosEmail::escreve()
{
    const int status = v("id_status").toInt();
    switch (status)
    {
    case stnEdicao: escreve(v("id_xml").toInt(), QStringLiteral("-edi.xml")); break;
    case stnAprovada:
    case stnCancelada:
        // The newest accepted correction letter goes with the document it corrects.
        if (const int cce = cartaAceita(); cce > 0)
            escreve(cce, QStringLiteral("-cce.xml"));
        escreve(v("id_xml").toInt(), v("mod").toString().trimmed() == QLatin1String("65") ? QStringLiteral("-nfce.xml")
                                                                                          : QStringLiteral("-nfe.xml"));
        if (status == stnCancelada)
            escreve(xmlDoPedido("nfe_cancelamento", "id DESC"), QStringLiteral("-can.xml"));
        break;
    case stnInutilizada: escreve(xmlDoPedido("nfe_inutilizacao", "id"), QStringLiteral("-inu.xml")); break;
    case stnDenegada: escreve(v("id_xml").toInt(), QStringLiteral("-den.xml")); break;
    case stnRejeitada: escreve(v("id_xml").toInt(), QStringLiteral("-rej.xml")); break;
    default: return false;
    }
    return true;
}

void TArquivosEmail::escreve(int idXml, const QString &sufixo)
{
    const QString nome = v("id_chave").toString().trimmed() + sufixo;
    const QString caminho = fPasta.filePath(nome);
    GravaArquivo(caminho, fDm.LerXML(idXml));
    if (fSequencia <= 1)
    {
        fDm.EmailChave1 = nome;
        fDm.EmailAssunto = v("emp_nome").toString() + QStringLiteral(" - ") + v("ope_descricao").toString() +
                           QStringLiteral(" : ") + v("nnf").toString();
    }
    AdicionaZip(fPasta.filePath(QStringLiteral("xmlzip.zip")), caminho);
    if (fSequencia > 1)
        QFile::remove(caminho);
}

int TArquivosEmail::xmlDoPedido(const char *tabela, const char *ordem)
{
    return fC
        .exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM %1 WHERE id_nfe = :id AND id_xml IS NOT NULL "
                             "ORDER BY %2")
                  .arg(QLatin1String(tabela), QLatin1String(ordem)),
              {{QStringLiteral("id"), fId}})
        .integer(0, QStringLiteral("id_xml"));
}

int TArquivosEmail::cartaAceita()
{
    return fC
        .exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM nfe_carta_correcao WHERE id_nfe = :id "
                             "AND nfe_car_proc_cstat = 135 ORDER BY nfe_car_nseqevento DESC LIMIT 1"),
              {{QStringLiteral("id"), fId}})
        .integer(0, QStringLiteral("id_xml"));
}

// The customer's addresses marked for XML added to `lista` (separated by "; "), each once.
void AdicionaDestinatarios(QString &lista, TDBConnection &c, const QVariant &endereco)
{
    const TDBResult emails = c.exec(QStringLiteral("SELECT pes_ema_email FROM pessoa_email WHERE id_pessoa_endereco = "
                                                   ":e AND pes_ema_envia_xml AND COALESCE(trim(pes_ema_email), '') <> "
                                                   "'' ORDER BY id"),
                                    {{QStringLiteral("e"), endereco}});
    for (int i = 0; i < emails.rows.size(); ++i)
    {
        const QString e = emails.text(i, QStringLiteral("pes_ema_email")).trimmed();
        if (ListaEnderecos(lista).contains(e))
            continue;
        lista += (lista.isEmpty() ? QString() : QStringLiteral("; ")) + e;
    }
}

// The e-mail folders of processes that are gone (a monitor stopped in the middle of an e-mail): their work
// ended with them. A folder carries its process's number in its name.
void RemovePastasEmailAbandonadas()
{
    const QDir temp = QDir::temp();
    for (const QString &nome : temp.entryList({QStringLiteral("EmailKivo-*-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
    {
        bool numero = false;
        const qint64 pid = nome.section(QLatin1Char('-'), 1, 1).toLongLong(&numero);
        if (numero && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(nome)).removeRecursively();
    }
}
} // namespace

bool TDmNfe::SalvaXML(int pId_xml, const QString &PathArquivo)
{
    try
    {
        // No stored text is nothing saved: the caller says so, never "saved".
        const QByteArray xml = LerXML(pId_xml);
        if (xml.isEmpty())
            return false;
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
        RemovePastasEmailAbandonadas();
        fPastaEmail = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("EmailKivo-%1-XXXXXX").arg(QCoreApplication::applicationPid())));
        if (!fPastaEmail->isValid())
            throw std::runtime_error("Erro ao criar a pasta do e-mail: " + fPastaEmail->errorString().toStdString());
        EmailDestinatario.clear();
        EmailTexto.clear();
    }
    const QDir pasta(fPastaEmail->path());
    TDBConnection &c = *DM->unConn;
    const TDBResult r = LeDocumentoEmail(c, id_nfe);
    if (r.integer(0, QStringLiteral("id_xml")) == 0)
        return;
    if (!TArquivosEmail(*this, c, pasta, r, id_nfe, pSequencia).escreve())
        return;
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
    EmailTexto += (pSequencia > 1 ? QStringLiteral(", ") : QString()) + r.value(0, QStringLiteral("nnf")).toString();
    EmailEmpresa = r.value(0, QStringLiteral("id_empresa")).toInt();
    AdicionaDestinatarios(EmailDestinatario, c, r.value(0, QStringLiteral("id_pessoa_endereco")));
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
    // The folder's work ends with the e-mail: sent here, or with the window that attaches its files.
    if (!EnviaDireto)
    {
        QTemporaryDir *pasta = fPastaEmail.release();
        QObject::connect(w.data(), &QObject::destroyed, [pasta] { delete pasta; });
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
    fPastaEmail.reset();
    return email_enviado;
}
