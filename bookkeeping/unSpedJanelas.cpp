// unSpedJanelas: the SPED windows over their runs.
#include "bookkeeping/unSpedJanelas.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#include "core/uJanelas.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unEmail.h"
#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "bookkeeping/uGeracaoSpedPisCofins.h"

namespace
{

// Presents a SPED run as a window: it collects company and month, runs the generation on the same
// thread and shows what comes back. The base constructor builds the widgets and loads the user's
// companies; a derived window adds its options and implements Executa, which passes the inputs to
// its generator. btnConfirmaClick drives everything: it clears the screen, hands Executa the
// callbacks that feed the widgets, then acts on the result kept in fResultado. Because events are
// processed during the run, fRodando blocks a second run and the closing of the window until
// Executa returns.
QString Percentual(const QProgressBar *b)
{
    // The 100.0 forces a floating division: 1 of 3 gives 33, where integers would give 0 before
    // scaling. A maximum of zero reads as 0%.
    const int pct = b->maximum() > 0 ? int(std::lround(100.0 * b->value() / b->maximum())) : 0;
    return QStringLiteral("Progresso...(%1% terminado)").arg(pct);
}

} // namespace

// The widgets must exist before the connections and the company list use them. A database failure
// here is shown to the user and leaves the window open without companies.
TdfmSpedBase::TdfmSpedBase(const QString &titulo, const QString &nomeObjeto, QWidget *parent) : QWidget(parent)
{
    setObjectName(nomeObjeto);
    setWindowTitle(titulo);
    // Closing destroys the object, so it has to be created with new and its pointer not used after
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    montaTopo(raiz);
    montaRegistros(raiz);
    montaProgresso(raiz);

    abrePasta = [](const QString &pasta) { QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)); };
    enviaEmail = [this](const QString &arquivo, const QString &pasta, int idEmpresa, const QString &empresa) {
        Envia_Email(arquivo, pasta, idEmpresa, empresa);
    };

    connect(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    // click() does nothing on a disabled button, so Enter during a run starts no other.
    connect(edtPeriodo, &QLineEdit::returnPressed, this, [this] {
        btnConfirma->setFocus();
        btnConfirma->click();
    });

    try
    {
        if (DM && DM->unConn)
        {
            for (const auto &[id, nome] : EmpresasDoUsuarioSped(*DM->unConn, DM->getUserID()))
                cboEmpresa->addItem(nome, id);
            // The default company may be absent from the list, for instance when the user has no
            // link. findData then gives -1 and the first item is chosen, or none if the list is
            // empty.
            const int i = cboEmpresa->findData(EmpresaPadraoSped(*DM->unConn, DM->getUserID()));
            cboEmpresa->setCurrentIndex(i >= 0 ? i : (cboEmpresa->count() > 0 ? 0 : -1));
        }
    }
    catch (const std::exception &e)
    {
        // Removes a partly loaded list, after which Empresa() answers -1.
        cboEmpresa->clear();
        Mensagem(QStringLiteral("Fallha ao Abrir formulário spedfiscal ") + QString::fromUtf8(e.what()), MsgError);
    }
}

// The company, the period, the window's own options, the e-mail box and "Gerar".
void TdfmSpedBase::montaTopo(QVBoxLayout *raiz)
{
    auto *topo = new QGridLayout;
    raiz->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    cboEmpresa = new QComboBox(this);
    cboEmpresa->setObjectName(QStringLiteral("cboEmpresa"));
    topo->addWidget(cboEmpresa, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 1);
    edtPeriodo = new QLineEdit(this);
    edtPeriodo->setObjectName(QStringLiteral("edtPeriodo"));
    // Each 9 requires a digit and the part after the semicolon is the blank character. The mask
    // still admits a month such as 13, so the range has to be checked elsewhere.
    edtPeriodo->setInputMask(QStringLiteral("99/9999; "));
    topo->addWidget(edtPeriodo, 1, 1);
    // Left empty here; a derived constructor fills it, which works because the base constructor
    // has finished by then.
    fOpcoes = new QVBoxLayout;
    raiz->addLayout(fOpcoes);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    Check = new QCheckBox(QStringLiteral("Enviar Email/Contador"), this);
    Check->setObjectName(QStringLiteral("Check"));
    Check->setChecked(true);
    linha->addWidget(Check);
    linha->addStretch();
    btnConfirma = new QPushButton(QStringLiteral("&Gerar"), this);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    linha->addWidget(btnConfirma);
}

// What the run wrote and the errors it found.
void TdfmSpedBase::montaRegistros(QVBoxLayout *raiz)
{
    auto *gLog = new QGroupBox(QStringLiteral("Informações Geradas"), this);
    auto *lLog = new QVBoxLayout(gLog);
    mmLog = new QPlainTextEdit(gLog);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    lLog->addWidget(mmLog);
    // The stretch factors, 3 here and 1 for the errors, give the log three quarters of the spare
    // height.
    raiz->addWidget(gLog, 3);
    auto *gErro = new QGroupBox(QStringLiteral("Lista de Erros"), this);
    auto *lErro = new QVBoxLayout(gErro);
    mmErro = new QPlainTextEdit(gErro);
    mmErro->setObjectName(QStringLiteral("mmErro"));
    mmErro->setReadOnly(true);
    lErro->addWidget(mmErro);
    raiz->addWidget(gErro, 1);
}

void TdfmSpedBase::montaProgresso(QVBoxLayout *raiz)
{
    Label4 = new QLabel(QStringLiteral("Progresso por Registro"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    raiz->addWidget(Label4);
    Progress_1 = new QProgressBar(this);
    Progress_1->setObjectName(QStringLiteral("Progress_1"));
    raiz->addWidget(Progress_1);
    Label5 = new QLabel(QStringLiteral("Status Geral"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    raiz->addWidget(Label5);
    Progress_2 = new QProgressBar(this);
    Progress_2->setObjectName(QStringLiteral("Progress_2"));
    raiz->addWidget(Progress_2);
    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    lblResultado->setWordWrap(true);
    lblResultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    raiz->addWidget(lblResultado);
    // A new QProgressBar holds -1, its "not started" value; zero makes both bars begin at 0%.
    Progress_1->setValue(0);
    Progress_2->setValue(0);
}

// The id is the item data stored when the list was filled; -1 means no company is selected.
int TdfmSpedBase::Empresa() const
{
    return cboEmpresa->currentIndex() >= 0 ? cboEmpresa->currentData().toInt() : -1;
}

// The refusal is recognised by its exact text, so a change of wording where it is produced must be
// repeated here. Any other refusal goes to the period.
void TdfmSpedBase::FocaRecusa(const TResultadoSped &r)
{
    if (r.recusa == QStringLiteral("Seleção de Empresa Obrigatória"))
        cboEmpresa->setFocus();
    else
        edtPeriodo->setFocus();
}

// Runs one generation from start to end. The result is judged in order: a refusal shows its
// message and stops, a run without a file stops silently with its errors already listed, and a
// written file is shown, then offered by e-mail or folder.
void TdfmSpedBase::btnConfirmaClick()
{
    if (fRodando)
        return;
    mmLog->clear();
    mmErro->clear();
    lblResultado->clear();
    Progress_1->setValue(0);
    // The previous run left its own maximum; this range holds until aoPreparaProgresso gives the
    // new length.
    Progress_2->setRange(0, 100);
    Progress_2->setValue(0);
    Label5->setText(QStringLiteral("Status Geral"));
    TAcompanhamentoSped a;
    a.aoLog = [this](const QString &t) { msg(t); };
    a.aoErro = [this](const QString &t) { mmErro->appendPlainText(t); };
    // Captured by reference, so the callback is valid only during this call; Executa must not keep
    // it.
    int passos = 0;
    a.aoProgresso = [this, &passos](const QString &rotulo, int pos, int max) {
        // At least 1, because a QProgressBar with range 0 to 0 turns into a busy indicator. An
        // empty register therefore gets the range 0 to 1.
        Progress_1->setRange(0, std::max(max, 1));
        // QProgressBar ignores a value outside its range, so a position past the end is cut to the
        // maximum.
        Progress_1->setValue(std::min(pos, std::max(max, 1)));
        Label4->setText(rotulo + Percentual(Progress_1));
        // The window repaints while the run works, without taking the user's input.
        if (++passos % 50 == 0 || pos == max)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    a.aoPreparaProgresso = [this](int maximo) {
        Progress_2->setRange(0, std::max(maximo, 1));
        Progress_2->setValue(0);
    };
    a.aoProgressoGeral = [this](int n) { Progresso(n); };
    // Set before Executa, since the events processed during the run can reach this window's
    // handlers.
    fRodando = true;
    btnConfirma->setEnabled(false);
    try
    {
        // Thrown inside the try so that a missing connection is listed like a failure of the run,
        // and so that Executa can use DM->unConn without testing it.
        if (!DM || !DM->unConn)
            throw std::runtime_error("Sem conexão com o banco de dados.");
        fResultado = Executa(a);
    }
    catch (const std::exception &e)
    {
        // Discards the result of the previous run. Otherwise its gerado and arquivo would remain,
        // and the code below would offer the old file.
        fResultado = TResultadoSped();
        fResultado.erros << QString::fromUtf8(e.what());
        mmErro->appendPlainText(QString::fromUtf8(e.what()));
    }
    fRodando = false;
    btnConfirma->setEnabled(true);
    if (!fResultado.recusa.isEmpty())
    {
        FocaRecusa(fResultado);
        Mensagem(fResultado.recusa, fResultado.tituloRecusa, MsgInformation, lSim);
        return;
    }
    if (!fResultado.gerado)
        return;
    QStringList resultado{QStringLiteral("Arquivo gerado em: ") + QDir::toNativeSeparators(fResultado.arquivo)};
    // Notices go under the path, one per line, and turn the whole label red; a later run without
    // notices clears the style.
    resultado << fResultado.avisos;
    lblResultado->setText(resultado.join(QLatin1Char('\n')));
    lblResultado->setStyleSheet(fResultado.avisos.isEmpty() ? QString() : QStringLiteral("color: #b00000;"));
    // Replaces the lines shown live during the run, so it needs fResultado already assigned.
    LoadToMemo();
    const QString pasta = QFileInfo(fResultado.arquivo).absolutePath();
    // A file with errors is not offered to the accountant.
    const bool email = Check->isChecked() && !fResultado.comErros();
    if (email)
        enviaEmail(QFileInfo(fResultado.arquivo).fileName(), pasta, Empresa(), cboEmpresa->currentText());
    // Without an e-mail the folder is opened in both windows; with one, only where
    // AbrePastaComEmail() is true.
    if ((!email || AbrePastaComEmail()) && QDir(pasta).exists() && abrePasta)
        abrePasta(pasta);
}

void TdfmSpedBase::Progresso(int n)
{
    // Capped because the bar ignores values above its maximum: at 8 of 10, an advance of 5 gives
    // 10 instead of staying at 8.
    Progress_2->setValue(std::min(Progress_2->value() + n, Progress_2->maximum()));
    Label5->setText(QStringLiteral("Status Geral: ") + Percentual(Progress_2));
}

void TdfmSpedBase::msg(const QString &texto)
{
    mmLog->appendPlainText(texto);
}

void TdfmSpedFiscal::ZOVaSPEDFiscal1Error(const QString &MsnError)
{
    mmErro->appendPlainText(MsnError);
}

// The file written, then the run's counts and its end.
void TdfmSpedBase::LoadToMemo()
{
    QFile f(fResultado.arquivo);
    // If the file cannot be read, the live log stays on the screen.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Latin-1 maps each byte to one character, so no byte of the file is rejected in the display.
    mmLog->setPlainText(QString::fromLatin1(f.readAll()));
    const int de = fResultado.log.indexOf(QRegularExpression(QStringLiteral("^QTD EMPRESA")));
    // When no line matches, indexOf gives -1 and max makes it 0, so the whole log is appended.
    for (int i = std::max(de, 0); i < fResultado.log.size(); ++i)
        mmLog->appendPlainText(fResultado.log[i]);
}

// Prepares the message and opens its window; this method itself sends nothing. Without the
// permission it returns before creating anything.
void TdfmSpedBase::Envia_Email(const QString &arquivo, const QString &pasta, int idEmpresa, const QString &empresa)
{
    if (!PermissaoConcedida(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_EMAIL, 0, true))
        return;
    // It has no parent and deletes itself on close, so it can outlive the SPED window.
    auto *w = new TdfmEmail(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->edtEmail->setText(DM && DM->unConn ? EmailContadorSped(*DM->unConn, idEmpresa) : QString());
    w->edtAssunto->setText(QStringLiteral("Arquivo sped fiscal referente a empresa ") + empresa);
    w->setEmpresa(idEmpresa, empresa);
    w->lbAnexo->clear();
    w->lbAnexo->addItem(arquivo);
    w->lbAnexo->setToolTip(pasta);
    w->edtCopiaOculta->clear();
    w->show();
    w->RodaPe(idEmpresa);
    const QString aviso = QStringLiteral(" ********** FAVOR NÃO RESPONDER ESSE EMAIL ********** ");
    // AbrePastaComEmail() also serves to tell the two windows apart here, so changing its answer
    // changes the text of the message as well.
    const QString corpo = AbrePastaComEmail() ? QStringLiteral("Segue anexo o arquivo sped Pis / Cofins. ")
                                              : QStringLiteral("Segue anexo o arquivo sped fiscal. ");
    w->mmTexto->setPlainText(aviso + QStringLiteral("\n\n") + corpo + QStringLiteral("\n\n") + aviso);
}

// Escape goes through close(), so closeEvent can still refuse it during a run. Enter on the
// company moves to the period, where another Enter generates.
void TdfmSpedBase::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cboEmpresa->hasFocus())
    {
        edtPeriodo->setFocus();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmSpedBase::closeEvent(QCloseEvent *e)
{
    // The run needs the window until it ends.
    if (fRodando)
    {
        // Accepting the close would delete this object, through WA_DeleteOnClose, while
        // btnConfirmaClick is still on the stack.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

TdfmSpedFiscal::TdfmSpedFiscal(QWidget *parent)
    : TdfmSpedBase(QStringLiteral("..:: Sped Fiscal ::.."), QStringLiteral("dfmSpedFiscal"), parent)
{
    auto *l = new QHBoxLayout;
    fOpcoes->addLayout(l);
    chkInventario = new QCheckBox(QStringLiteral(" Inventário"), this);
    chkInventario->setObjectName(QStringLiteral("chkInventario"));
    l->addWidget(chkInventario);
    lblAno = new QLabel(QStringLiteral("Ano"), this);
    l->addWidget(lblAno);
    edtInventario = new QLineEdit(this);
    edtInventario->setObjectName(QStringLiteral("edtInventario"));
    edtInventario->setInputMask(QStringLiteral("9999; "));
    l->addWidget(edtInventario);
    lblTipo = new QLabel(QStringLiteral("Tipo:"), this);
    l->addWidget(lblTipo);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems({QStringLiteral("E - Físico"), QStringLiteral("F - Fiscal")});
    // Starts with no type, so the user has to choose one; otherwise Executa passes -1.
    cmbTipo->setCurrentIndex(-1);
    l->addWidget(cmbTipo);
    l->addStretch();
    // Only visibility changes: a year or type already entered survives unticking the box, and
    // Executa still passes it, with inventario false.
    auto mostra = [this](bool v) {
        lblAno->setVisible(v);
        edtInventario->setVisible(v);
        lblTipo->setVisible(v);
        cmbTipo->setVisible(v);
    };
    // The box starts unticked and emits no toggled signal until it changes, so the first hiding is
    // done by hand.
    mostra(false);
    connect(chkInventario, &QCheckBox::toggled, this, mostra);
    connect(edtInventario, &QLineEdit::returnPressed, this, [this] {
        btnConfirma->setFocus();
        btnConfirma->click();
    });
}

// Copies the fields as they stand, without validating them; a refusal comes back in the result.
// The tipoInventario passed is the position in the list: 0 for "E - Físico", 1 for "F - Fiscal".
TResultadoSped TdfmSpedFiscal::Executa(const TAcompanhamentoSped &a)
{
    TGeracaoSpedFiscal g(*DM->unConn);
    TParametrosSpedFiscal p;
    p.idEmpresa = Empresa();
    p.periodo = edtPeriodo->text();
    p.pastaPrograma = PastaPrograma();
    p.inventario = chkInventario->isChecked();
    p.anoInventario = edtInventario->text();
    p.tipoInventario = cmbTipo->currentIndex();
    // The callbacks arrive const, so a copy is changed: errors go through ZOVaSPEDFiscal1Error,
    // while log and progress keep the base window's handlers.
    TAcompanhamentoSped eventos = a;
    eventos.aoErro = [this](const QString &m) { ZOVaSPEDFiscal1Error(m); };
    return g.Gera(p, eventos);
}

// Handles the inventory refusals first and leaves the rest to the base. As there, the texts must
// match exactly.
void TdfmSpedFiscal::FocaRecusa(const TResultadoSped &r)
{
    if (r.recusa == QStringLiteral("Tipo de Estoque Inválido"))
        cmbTipo->setFocus();
    else if (r.recusa == QStringLiteral("Ano do Inventário Inválido"))
        edtInventario->setFocus();
    else
        TdfmSpedBase::FocaRecusa(r);
}

TdfmSpedPisCofins::TdfmSpedPisCofins(QWidget *parent)
    : TdfmSpedBase(QStringLiteral("..:: Sped Pis Cofins ::.."), QStringLiteral("dfmSpedPisCofins"), parent)
{}

// Has no options of its own and passes the callbacks unchanged, so errors reach mmErro through the
// base window's handler.
TResultadoSped TdfmSpedPisCofins::Executa(const TAcompanhamentoSped &a)
{
    TGeracaoSpedPisCofins g(*DM->unConn);
    TParametrosSpedPisCofins p;
    p.idEmpresa = Empresa();
    p.periodo = edtPeriodo->text();
    p.pastaPrograma = PastaPrograma();
    return g.Gera(p, a);
}

// The key is a plain string, so renaming a class does not rename its entry. Each factory call
// makes a new window on the heap, as deletion on close requires.
void RegistraJanelasSped()
{
    RegistraJanela(QStringLiteral("TdfmSpedFiscal"), [](QWidget *parent) { return new TdfmSpedFiscal(parent); });
    RegistraJanela(QStringLiteral("TdfmSpedPisCofins"), [](QWidget *parent) { return new TdfmSpedPisCofins(parent); });
}
