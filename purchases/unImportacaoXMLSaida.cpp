// unImportacaoXMLSaida: the bulk import window (see the header).
#include "purchases/unImportacaoXMLSaida.h"

#include "core/uIniFile.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "purchases/uCadastrosImportacao.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Section and key serve both the reading in FormCreate and the writing in txtCaminhoButtonClick;
// changing either one loses the folder users already have stored.
const QString kSecao = QStringLiteral("Importação XML");
const QString kChave = QStringLiteral("CAMINHO_IMPORTA_XML");
} // namespace

TdfmImportacaoXMLSaida::TdfmImportacaoXMLSaida(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmImportacaoXMLSaida"));
    setWindowTitle(QStringLiteral("..:: Importação XML de Saída ::.."));
    // The window must be created with new, and a pointer to it is dead once a close has been
    // accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(808, 620);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Arquivo:")));
    txtCaminho = new QLineEdit;
    barra->addWidget(txtCaminho, 1);
    btnCaminho = new QPushButton(QStringLiteral("..."));
    barra->addWidget(btnCaminho);
    auto *grupo = new QGroupBox(QStringLiteral("Forma de Importação"));
    auto *g = new QHBoxLayout(grupo);
    rbEdicao = new QRadioButton(QStringLiteral("Colocar em Edição"));
    rbAprovadas = new QRadioButton(QStringLiteral("Somente Aprovadas"));
    rbAprovadas->setChecked(true);
    g->addWidget(rbEdicao);
    g->addWidget(rbAprovadas);
    barra->addWidget(grupo);
    btnImportar = new QPushButton(QStringLiteral("&Importar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"));
    barra->addWidget(btnImportar);
    barra->addWidget(btnSair);
    raiz->addLayout(barra);
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1, 1);
    lblPasta = new QLabel(QStringLiteral("Aguardando..."));
    pBarPasta = new QProgressBar;
    lblTotal = new QLabel(QStringLiteral("Aguardando..."));
    pBarTotal = new QProgressBar;
    for (QLabel *l : {lblPasta, lblTotal})
        l->setStyleSheet(QStringLiteral("background-color: #c0dcc0;"));
    for (QProgressBar *b : {pBarPasta, pBarTotal})
    {
        b->setFixedHeight(19);
        // A range of 0 to 0 would make Qt draw a moving busy bar, so an idle bar gets 0 to 1 with
        // the value 0.
        b->setRange(0, 1);
        b->setValue(0);
    }
    raiz->addWidget(lblPasta);
    raiz->addWidget(pBarPasta);
    raiz->addWidget(lblTotal);
    raiz->addWidget(pBarTotal);
    // Comes last because it fills the path field and connects the buttons created above.
    FormCreate();
}

void TdfmImportacaoXMLSaida::FormCreate()
{
    // Without a stored folder the field stays empty, and btnImportarClick does nothing until there
    // is a path.
    txtCaminho->setText(TIniFile(TParametro::ArquivoIni()).readString(kSecao, kChave, QString()));
    importacao.Cadastros = CadastrosImportacao();
    // The callbacks capture this window, so importacao must not be copied to an object that
    // outlives it. The leading line break leaves an empty line between messages.
    importacao.Log = [this](const QString &t) { Memo1->appendPlainText(QStringLiteral("\n") + t); };
    // A file that fails is told and the run goes on with the next: an information, closed only by the user.
    importacao.Avisa = [](const QString &t) { Mensagem(t, MsgInformation, 0); };
    importacao.Progresso = [this](int pasta, int maxPasta, int total, int maxTotal) {
        // The maximum is kept at 1 or more to avoid the busy bar, and the range is set before the
        // value, because QProgressBar ignores a value outside its range. With pasta 5 and maxPasta
        // 3 the bar stops at 3, while the label still says 5 de 3.
        pBarPasta->setRange(0, qMax(1, maxPasta));
        pBarTotal->setRange(0, qMax(1, maxTotal));
        pBarPasta->setValue(qMin(pasta, pBarPasta->maximum()));
        pBarTotal->setValue(qMin(total, pBarTotal->maximum()));
        lblPasta->setText(QStringLiteral("Processando Pasta: %1 de %2.").arg(pasta).arg(maxPasta));
        lblTotal->setText(QStringLiteral("Processando Total: %1 de %2.").arg(total).arg(maxTotal));
    };
    connect(btnCaminho, &QPushButton::clicked, this, [this] { txtCaminhoButtonClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

void TdfmImportacaoXMLSaida::txtCaminhoButtonClick()
{
    // A folder set in pastaEscolhida skips the dialog. Cancelling the dialog gives an empty text,
    // and then neither the field nor the stored folder changes.
    const QString pasta = !pastaEscolhida.isEmpty()
                              ? pastaEscolhida
                              : QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o caminho"));
    if (pasta.isEmpty())
        return;
    txtCaminho->setText(pasta);
    // The folder is stored when it is chosen, not when the import runs, so a path typed by hand is
    // used but not remembered.
    TIniFile(TParametro::ArquivoIni()).writeString(kSecao, kChave, pasta);
}

void TdfmImportacaoXMLSaida::btnImportarClick()
{
    // One run at a time: the buttons stay off and the window refuses to close until it ends.
    if (fImportando || txtCaminho->text().trimmed().isEmpty())
        return;
    // The flag goes up before any work, so that a second click or a close handled during the run
    // already finds it set.
    fImportando = true;
    btnImportar->setEnabled(false);
    btnSair->setEnabled(false);
    pBarTotal->setRange(0, 1);
    pBarTotal->setValue(0);
    importacao.forma = rbEdicao->isChecked() ? TImportacaoXml::ColocarEmEdicao : TImportacaoXml::SomenteAprovadas;
    // The tree is counted before the import so that the total bar has its full length from the
    // start. A count of 0 keeps the range 0 to 1 set above.
    const int total = TImportacaoXml::ContaTotal(txtCaminho->text().trimmed());
    if (total > 0)
        pBarTotal->setRange(0, total);
    importacao.Importa(txtCaminho->text().trimmed());
    // Fills the bar at the end even if the last progress call stopped short; the limit is the
    // bar's current maximum, which Progresso may have changed.
    if (total > 0)
        pBarTotal->setValue(qMin(total, pBarTotal->maximum()));
    btnImportar->setEnabled(true);
    btnSair->setEnabled(true);
    // Lowered only after Importa has returned; from here on FormClose accepts a close again.
    fImportando = false;
}

void TdfmImportacaoXMLSaida::closeEvent(QCloseEvent *e)
{
    FormClose(e);
}

// The window frees itself on close (WA_DeleteOnClose), but not in the middle of a run.
void TdfmImportacaoXMLSaida::FormClose(QCloseEvent *e)
{
    // An ignored event keeps the window open, so WA_DeleteOnClose does not free it while Importa
    // still uses its members. btnSairClick also ends up here, through close().
    if (fImportando)
    {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Must run before the window is asked for by this name; each request then creates a new window.
void RegistraJanelaImportacaoXMLSaida()
{
    RegistraJanela(QStringLiteral("TdfmImportacaoXMLSaida"),
                   [](QWidget *parent) { return new TdfmImportacaoXMLSaida(parent); });
}
