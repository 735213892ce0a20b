// unEmail: the e-mail window TdfmEmail over the mail component TZOVaMail.
#include "core/unEmail.h"

#include "core/uDadosEmail.h"
#include "core/uGridUtils.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "fiscal/common/ZOVaMail.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

// Outcome of the last send, kept outside the window so a caller can still read it after the window
// has closed. TdfmEmail::enviar clears it on entry and sets it only once Send has returned without
// throwing, so a missing attachment or an SMTP failure leaves it false.
bool email_enviado = false;
// Points to the window constructed last. As a QPointer it turns null when that window is
// destroyed, so check it before use.
QPointer<TdfmEmail> dfmEmail;

namespace
{
// The credit line closing every footer: an installation setting.
QString linhaCredito()
{
    return TParametro().lerChave(QStringLiteral("Email"), QStringLiteral("CREDITO_RODAPE"),
                                 QStringLiteral("Mensagem enviada pelo sistema de gestão Kivo Zunt."));
}

// Pairs a status reported by the mail component with the text shown for it.
struct TPassoEmail
{
    TMailStatus status;
    const char *texto; // null: the step changes no text
};
// Order matters here: a step's position plus one is its progress bar value. pmsStartProcess gives
// 1 and pmsDone, the eleventh row, gives 11, which is the bar's maximum. Adding or removing a row
// means changing the range set in the constructor and the final value set in enviar.
constexpr TPassoEmail kPassos[] = {
    {pmsStartProcess, "Iniciando processo de envio."},
    {pmsConfigHeaders, "Configurando o cabeçalho do e-mail."},
    {pmsLoginSMTP, "Logando no servidor de e-mail."},
    {pmsStartSends, "Iniciando os envios."},
    {pmsSendTo, "Processando lista de destinatários."},
    {pmsSendCC, "Processando lista CC."},
    {pmsSendBCC, "Processando lista BCC."},
    {pmsSendReplyTo, "Processando lista ReplyTo."},
    {pmsSendData, "Enviando dados."},
    {pmsLogoutSMTP, "Fazendo Logout no servidor de e-mail."},
    {pmsDone, "Terminando..."},
};
} // namespace

QStringList ListaEnderecos(const QString &texto)
{
    QStringList r;
    for (const QString &e : texto.split(QLatin1Char(';')))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

TdfmEmail::TdfmEmail(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmEmail"));
    setWindowTitle(QStringLiteral("..:: Envio de Email ::.."));
    dfmEmail = this;

    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    btnEmpresa->setToolTip(QStringLiteral("Pesquisar empresa"));
    edtFantasia = new QLineEdit(this);
    edtEmail = new QLineEdit(this);
    edtCopiaOculta = new QLineEdit(this);
    edtAssunto = new QLineEdit(this);
    lbAnexo = new QListWidget(this);
    lbAnexo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbAnexo->setMaximumHeight(90);
    btnNovoAnexo = new QPushButton(QStringLiteral("+"), this);
    btnNovoAnexo->setToolTip(QStringLiteral("Insere um novo anexo."));
    btRemoveAnexo = new QPushButton(QStringLiteral("-"), this);
    btRemoveAnexo->setToolTip(QStringLiteral("Remove Anexo"));
    mniMostrarLocal = new QAction(QStringLiteral("Mostrar local(pasta) do anexo(arquivo)"), lbAnexo);
    // With this policy Qt builds the context menu from the actions added to the list, so no menu
    // handler is needed.
    lbAnexo->setContextMenuPolicy(Qt::ActionsContextMenu);
    lbAnexo->addAction(mniMostrarLocal);
    connect(mniMostrarLocal, &QAction::triggered, this, &TdfmEmail::MostrarLocalAnexo);
    connect(lbAnexo, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem *item) { AbreAnexo(item->text()); });
    mmTexto = new QPlainTextEdit(this);
    mmRodaPe = new QPlainTextEdit(this);
    mmRodaPe->setReadOnly(true);
    mmRodaPe->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #e0e0e0; }"));
    mmRodaPe->setMaximumHeight(120);
    btEnvia = new QPushButton(QStringLiteral("Enviar email"), this);
    // Stays disabled until a company is chosen, because enviar reads the SMTP account from that
    // company's parameters.
    btEnvia->setEnabled(false);
    btFechar = new QPushButton(QStringLiteral("Sair"), this);

    // The status panel belongs to no layout, so it floats over the other controls. That is why it
    // gets a fixed size here and enviar centres it and raises it before each send.
    pnStatus = new QFrame(this);
    pnStatus->setFrameShape(QFrame::Box);
    pnStatus->setAutoFillBackground(true);
    auto *aguarde = new QLabel(QStringLiteral("Aguarde..."), pnStatus);
    lblStatus = new QLabel(pnStatus);
    pbStatus = new QProgressBar(pnStatus);
    // The upper bound equals the number of rows in kPassos.
    pbStatus->setRange(0, 11);
    auto *ls = new QVBoxLayout(pnStatus);
    ls->addWidget(aguarde);
    ls->addWidget(pbStatus);
    ls->addWidget(lblStatus);
    pnStatus->resize(360, 90);
    pnStatus->hide();

    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(edEmpresa);
    linhaEmpresa->addWidget(btnEmpresa);
    auto *botoesAnexo = new QVBoxLayout;
    botoesAnexo->addWidget(btnNovoAnexo);
    botoesAnexo->addWidget(btRemoveAnexo);
    botoesAnexo->addStretch();
    auto *linhaAnexo = new QHBoxLayout;
    linhaAnexo->addWidget(lbAnexo);
    linhaAnexo->addLayout(botoesAnexo);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa:"), linhaEmpresa);
    form->addRow(QStringLiteral("De Nome:"), edtFantasia);
    form->addRow(QStringLiteral("Para:"), edtEmail);
    form->addRow(QStringLiteral("Cópia Oculta :"), edtCopiaOculta);
    form->addRow(QStringLiteral("Assunto :"), edtAssunto);
    form->addRow(QStringLiteral("Anexos :"), linhaAnexo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btEnvia);
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(mmTexto, 1);
    raiz->addWidget(mmRodaPe);
    raiz->addLayout(botoes);
    resize(567, 592);

    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmEmail::escolheEmpresa);
    connect(btnNovoAnexo, &QPushButton::clicked, this, &TdfmEmail::novoAnexo);
    // The button removes nothing itself. It explains the key and then moves the focus to the list,
    // because keyPressEvent acts on Delete only while the list has the focus.
    connect(btRemoveAnexo, &QPushButton::clicked, this, [this] {
        Mensagem(QStringLiteral("Clique sobre o anexo e pressione a tecla <DEL> ou <DELETE> para remover."),
                 MsgInformation);
        lbAnexo->setFocus();
    });
    // Runs from inside setEmpresa's setText, so it reads the company id already stored there.
    connect(edEmpresa, &QLineEdit::textChanged, this, [this] { btEnvia->setEnabled(fEmpresa > 0); });
    connect(btEnvia, &QPushButton::clicked, this, &TdfmEmail::enviar);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TdfmEmail::~TdfmEmail() = default;

void TdfmEmail::setEmpresa(int id, const QString &nome)
{
    // The id must be stored before the text changes, since the textChanged handler decides from it
    // whether sending is allowed.
    fEmpresa = id;
    edEmpresa->setText(nome);
    // Repeated here because textChanged does not fire when the new name equals the old one, for
    // instance when two companies share a name.
    btEnvia->setEnabled(fEmpresa > 0);
}

void TdfmEmail::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete && lbAnexo->hasFocus())
    {
        // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a
        // separate list of pointers, so the loop is not disturbed by the removals.
        qDeleteAll(lbAnexo->selectedItems());
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Rebuilds the footer from scratch on each call. When the company is found, its id, name and trade
// name also go into the window. With an id of zero or less, or a company that is not found, those
// fields keep their values and the footer holds only the rule and the credit line.
void TdfmEmail::RodaPe(int id_empresa)
{
    QStringList linhas;
    if (id_empresa > 0)
    {
        if (const std::optional<TEmpresaEmail> e = DadosEmail::Empresa(*DM->unConn, id_empresa))
        {
            setEmpresa(id_empresa, e->nome);
            edtFantasia->setText(e->fantasia);
            linhas << QString() << QStringLiteral("Empresa  : ") + e->nome << QStringLiteral("Email    : ") + e->email
                   << QStringLiteral("Telefone : ") + e->fone
                   << QStringLiteral("Endereço : ") + e->endereco + QStringLiteral(", ") + e->numero +
                          QStringLiteral(" ") + e->complemento + QStringLiteral(", ") + e->bairro + QStringLiteral(".");
        }
    }
    linhas << QString(64, QLatin1Char('_')) << linhaCredito();
    mmRodaPe->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TdfmEmail::escolheEmpresa()
{
    // Cleared before the search opens, so the previous company does not count as chosen while the
    // dialog is up.
    fEmpresa = 0;
    TdfmPesquisar p(this);
    p.Pesquisar_Empresa();
    if (p.result() == QDialog::Accepted && !p.qrDados->isEmpty())
    {
        const int id = p.qrDados->fieldByName(QStringLiteral("Código")).asInteger();
        const QString nome = p.qrDados->fieldByName(QStringLiteral("Razão Social")).asString();
        edtFantasia->setText(p.qrDados->fieldByName(QStringLiteral("Fantasia")).asString());
        setEmpresa(id, nome);
    }
    else
    {
        // A cancelled or empty search drops the company altogether, which also disables the send
        // button.
        edtFantasia->clear();
        setEmpresa(0, QString());
    }
    // Uses the id left by either branch: a chosen company gets its full footer, and 0 gets the
    // short one.
    RodaPe(fEmpresa);
}

void TdfmEmail::novoAnexo()
{
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o Arquivo"), PastaPrograma(),
                                                   QStringLiteral("Todos os Arquivos (*)"));
    if (!f.isEmpty())
        lbAnexo->addItem(f);
}

void TdfmEmail::MostrarLocalAnexo()
{
    const QListWidgetItem *item = lbAnexo->currentItem();
    if (!item)
        return;
    const QFileInfo arquivo(item->text());
    // An item that is itself a file opens its own folder. Otherwise the name is resolved against
    // the folder in the tool tip: "nota.pdf" with "/tmp/docs" opens "/tmp/docs".
    GridUtils::AbrePasta(arquivo.isFile() ? arquivo.absolutePath()
                                          : QFileInfo(QDir(lbAnexo->toolTip()).filePath(item->text())).absolutePath());
}

void TdfmEmail::AbreAnexo(const QString &item)
{
    // QDir::filePath returns an absolute path unchanged, so items added through the file dialog
    // open as they are and only bare names take the tool tip's folder.
    GridUtils::AbrePasta(QDir(lbAnexo->toolTip()).filePath(item));
}

// Resolves an item to an existing file, trying the name as given first and then inside the tool
// tip's folder. An empty result means not found, and enviar stops on it. The check for an empty
// tool tip matters because QDir would otherwise stand for the current directory.
QString TdfmEmail::anexo(const QString &item) const
{
    if (QFileInfo(item).isFile())
        return item;
    const QString naPasta = QDir(lbAnexo->toolTip()).filePath(item);
    return !lbAnexo->toolTip().isEmpty() && QFileInfo(naPasta).isFile() ? naPasta : QString();
}

// Sends synchronously on the window's own thread: it shows the panel, fills a local TZOVaMail from
// the company's parameters and the boxes, then calls Send. Each failure path goes through falha
// and returns before close, so the window stays open with its contents for another try.
void TdfmEmail::enviar()
{
    email_enviado = false;
    fUltimoErro.clear();
    pnStatus->move((width() - pnStatus->width()) / 2, (height() - pnStatus->height()) / 2);
    pnStatus->show();
    pnStatus->raise();
    pbStatus->setValue(1);
    // Lets the panel paint now, since the event loop does not run again until the first progress
    // step.
    QApplication::processEvents();

    // Shared ending for failures: it hides the panel and keeps the bare text for ultimoErro before
    // the message box appears.
    auto falha = [this](const QString &texto) {
        pnStatus->hide();
        fUltimoErro = texto;
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + texto, MsgError,
                 enviaTag == 1 ? 3 : 0);
    };

    TZOVaMail m;
    const int e = fEmpresa;
    m.From = ParametroTexto(PAR_CONFIGURACOES_EMAIL_EMAIL_EMP, e).toStdString();
    m.FromName = edtFantasia->text().toStdString();
    m.Host = ParametroTexto(PAR_CONFIGURACOES_EMAIL_HOST_EMP, e).toStdString();
    m.Username = ParametroTexto(PAR_CONFIGURACOES_EMAIL_LOGIN_EMP, e).toStdString();
    m.Password = ParametroTexto(PAR_CONFIGURACOES_EMAIL_SENHA_EMP, e).toStdString();
    m.Port = ParametroTexto(PAR_CONFIGURACOES_EMAIL_PORTA_EMP, e).toStdString();
    m.SetTLS = ParametroBool(PAR_CONFIGURACOES_EMAIL_TLS_EMP, e);
    m.SetSSL = ParametroBool(PAR_CONFIGURACOES_EMAIL_SSL_EMP, e);
    m.IsHTML = ParametroBool(PAR_CONFIGURACOES_EMAIL_HTML_EMP, e);
    m.ArquivoCA = arquivoCA.toStdString();
    m.setAttempts(3);
    m.DefaultCharset = UTF_8;
    m.IDECharset = CP1252;
    for (const QString &a : ListaEnderecos(edtEmail->text().toLower()))
        m.AddAddress(a.toStdString());
    for (const QString &a : ListaEnderecos(edtCopiaOculta->text().toLower()))
        m.AddBCC(a.toStdString());
    m.Subject = edtAssunto->text().toStdString();
    for (int i = 0; i < lbAnexo->count(); ++i)
    {
        const QString caminho = anexo(lbAnexo->item(i)->text());
        if (caminho.isEmpty())
        {
            // Checked while the message is still being built, so nothing has been sent when an
            // attachment turns out to be missing.
            falha(QStringLiteral("Anexo não encontrado: ") + lbAnexo->item(i)->text());
            return;
        }
        // The attachment is named by its file name alone, so the local folder does not appear in
        // that name.
        m.AddAttachment(caminho.toStdString(), QFileInfo(caminho).fileName().toStdString());
    }
    QStringList texto = mmTexto->toPlainText().split(QLatin1Char('\n'));
    texto << mmRodaPe->toPlainText().split(QLatin1Char('\n'));
    // A reference into m, so the loop below fills the message directly. The company's HTML
    // parameter picks which of the two bodies receives the lines, typed text first and footer
    // after it.
    std::vector<std::string> &corpo = m.IsHTML ? m.Body : m.AltBody;
    for (const QString &l : texto)
        corpo.push_back(l.toStdString());

    // Called back by the component as the send advances. A status without a row in kPassos leaves
    // the bar and the text as they were.
    m.OnMailProcess = [this](TZOVaMail &, TMailStatus status) {
        for (int i = 0; i < int(std::size(kPassos)); ++i)
            if (kPassos[i].status == status)
            {
                pnStatus->show();
                pbStatus->setValue(i + 1);
                lblStatus->setText(QString::fromUtf8(kPassos[i].texto));
            }
        QApplication::processEvents();
        // The pause blocks this thread and so lengthens the send: at the default 500 ms, eleven
        // steps reported once each add 5.5 seconds. Zero turns it off.
        if (esperaPasso > 0)
            QThread::msleep(esperaPasso);
    };
    try
    {
        m.Send(false);
    }
    catch (const std::exception &ex)
    {
        // The server's own reply is preferred, and the exception text is used only when the server
        // left none.
        const std::string servidor = m.GetLastSmtpError();
        falha(QString::fromUtf8(servidor.empty() ? ex.what() : servidor.c_str()).trimmed());
        return;
    }
    pbStatus->setValue(11);
    pnStatus->hide();
    // Set before the message box and close, so the result is already in place for whatever runs
    // during them.
    email_enviado = true;
    Mensagem(QStringLiteral("Email enviado com sucesso!"), MsgInformation, enviaTag == 1 ? 3 : 0);
    close();
}
