// unNfSeGerencialAltera: the NFS-e maintenance window.
#include "services/unNfSeGerencialAltera.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "services/unDMNFSe.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Edits the municipal answer of one NFS-e straight on the row that the shared NFS-e data module
// holds open. Carrega has to succeed first: it loads the note and sets fId, without which Recusa
// refuses. btSalvarClick runs the typed texts through Recusa, which hands back the values to store
// or the reason for refusing them, and writes the accepted ones in a single transaction. Closing
// the window closes the note in the data module and destroys the window. The global pointer below
// lets other code find the open window.
QPointer<TdfmNFSeGerencialAltera> dfmNFSeGerencialAltera;

namespace
{
// Empty text fails, and so does a sign, a space or a separator. With maximo at 15 the largest
// value that passes is 999999999999999, so the toLongLong calls in Recusa cannot overflow.
bool SoDigitos(const QString &t, int maximo)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return !t.isEmpty() && t.size() <= maximo && digitos.match(t).hasMatch();
}

// QDateTime::fromString accepts a text only when it fits the whole format, so the formats can be
// tried in turn: "05/03/2024 14:30" fails the first, fits the second and gets 0 seconds, and
// "05/03/2024" becomes midnight. The result is local time; a text that fits none gives an invalid
// QDateTime.
QDateTime LeDataHora(const QString &t)
{
    for (const char *formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"})
    {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

TdfmNFSeGerencialAltera::TdfmNFSeGerencialAltera(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmNFSeGerencialAltera"));
    setWindowTitle(QStringLiteral("..:: | Manutenção NFS-e | ::.."));
    // Closing deletes the object, so a pointer kept by a caller dies with the window unless it is
    // a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmNFSeGerencialAltera = this;
    auto *v = new QVBoxLayout(this);
    lbNota = new QLabel(QStringLiteral("Nenhuma nota carregada."), this);
    v->addWidget(lbNota);
    auto *f = new QFormLayout;
    edNumeroNfse = new QLineEdit(this);
    // The limits of 15 and 9 repeat those that Recusa tests, so the user is stopped while typing
    // and not only on saving.
    edNumeroNfse->setMaxLength(15);
    edCodigoVerificacao = new QLineEdit(this);
    edCodigoVerificacao->setMaxLength(9);
    edDataEmissao = new QLineEdit(this);
    edDataEmissao->setPlaceholderText(QStringLiteral("dd/mm/aaaa hh:mm:ss"));
    edNumeroSubstituida = new QLineEdit(this);
    edNumeroSubstituida->setMaxLength(15);
    // Wide enough for the whole window title.
    edNumeroNfse->setMinimumWidth(300);
    f->addRow(QStringLiteral("Nro NFSe"), edNumeroNfse);
    f->addRow(QStringLiteral("Cod. Verificação"), edCodigoVerificacao);
    f->addRow(QStringLiteral("Data"), edDataEmissao);
    f->addRow(QStringLiteral("NFSe Substituida"), edNumeroSubstituida);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btSalvar = new QPushButton(QStringLiteral("Salvar (F3)"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar (ESC)"), this);
    botoes->addWidget(btSalvar);
    botoes->addWidget(btFechar);
    v->addLayout(botoes);
    connect(btSalvar, &QPushButton::clicked, this, &TdfmNFSeGerencialAltera::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TdfmNFSeGerencialAltera::~TdfmNFSeGerencialAltera()
{
    // Clears only its own entry: if a later window has taken the pointer over, that one must stay
    // reachable.
    if (dfmNFSeGerencialAltera == this)
        dfmNFSeGerencialAltera = nullptr;
}

bool TdfmNFSeGerencialAltera::Carrega(qint64 id)
{
    // The old note is forgotten before the load is tried. When the load fails, fId stays 0 and the
    // editors stay empty, so "Salvar" cannot write one note's answer on another.
    fId = 0;
    lbNota->setText(QStringLiteral("Nenhuma nota carregada."));
    for (QLineEdit *e : {edNumeroNfse, edCodigoVerificacao, edDataEmissao, edNumeroSubstituida})
        e->clear();
    TdmNfse &m = ModuloNfse();
    try
    {
        // The code below reads qrNfse and qrTomador right after this call and depends on it having
        // loaded them for this id.
        if (!m.fExisteRegistro(QString::number(id)))
            return false;
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        return false;
    }
    fId = id;
    TDBQuery *n = m.qrNfse;
    const QString tomador =
        m.qrTomador->isEmpty() ? QString() : m.qrTomador->value(QStringLiteral("razaosocialtomador")).toString();
    lbNota->setText(QStringLiteral("Nota %1 - RPS %2 - %3")
                        .arg(id)
                        .arg(n->value(QStringLiteral("numerorps")).toLongLong())
                        .arg(tomador.trimmed()));
    // A null or zero number reads as 0 and leaves the editor empty, so the user sees a blank and
    // not "0".
    const qint64 numero = n->value(QStringLiteral("numeronfse")).toLongLong();
    if (numero > 0)
        edNumeroNfse->setText(QString::number(numero));
    edCodigoVerificacao->setText(n->value(QStringLiteral("codigoverific")).toString().trimmed());
    // The date is shown only beside a number. It is turned into local time because LeDataHora
    // reads the text back as local time; without this an untouched date would shift on each save.
    if (numero > 0 && !n->value(QStringLiteral("dataemissaonfse")).isNull())
        edDataEmissao->setText(n->value(QStringLiteral("dataemissaonfse"))
                                   .toDateTime()
                                   .toLocalTime()
                                   .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (n->value(QStringLiteral("numerosubstituida")).toLongLong() > 0)
        edNumeroSubstituida->setText(QString::number(n->value(QStringLiteral("numerosubstituida")).toLongLong()));
    return true;
}

// Fills the output arguments as the checks advance, so they are complete only when the returned
// text is empty. A database error passes through to btSalvarClick.
QString TdfmNFSeGerencialAltera::Recusa(QString &numero, QString &codigo, QDateTime &data, QString &substituida) const
{
    if (fId <= 0 || !dmNfse || !dmNfse->qrNfse->active() || dmNfse->qrNfse->isEmpty())
        return QStringLiteral("Nenhuma nota carregada.");
    TDBQuery *n = dmNfse->qrNfse;
    // The municipal service issues the NFS-e from a sent RPS: without one there is no answer to record.
    if (n->value(QStringLiteral("numerorps")).toLongLong() < 1)
        return QStringLiteral("A nota ainda não tem RPS: gere e envie o RPS antes de informar a NFS-e.");
    numero = edNumeroNfse->text().trimmed();
    // The digit test alone would let "000" through; the comparison with zero stops it.
    if (!SoDigitos(numero, 15) || numero.toLongLong() <= 0)
        return QStringLiteral("Informe o número da NFS-e (somente dígitos, até 15).");
    codigo = edCodigoVerificacao->text().trimmed();
    if (codigo.isEmpty() || codigo.size() > 9)
        return QStringLiteral("Informe o código de verificação da NFS-e (até 9 caracteres).");
    data = LeDataHora(edDataEmissao->text().trimmed());
    if (!data.isValid())
        return QStringLiteral("Data de emissão da NFS-e inválida: use dd/mm/aaaa hh:mm:ss.");
    // Compares days and not moments, so an NFS-e issued on the very day of its RPS is accepted
    // whatever the hour.
    const QDate rps = n->value(QStringLiteral("dataemissaorps")).toDate();
    if (rps.isValid() && data.date() < rps)
        return QStringLiteral("A NFS-e não pode ter sido emitida antes do RPS (%1).")
            .arg(rps.toString(QStringLiteral("dd/MM/yyyy")));
    if (data > SERVIDOR_DATA_HORA())
        return QStringLiteral("A data de emissão da NFS-e não pode ser futura.");
    substituida = edNumeroSubstituida->text().trimmed();
    if (!substituida.isEmpty() && (!SoDigitos(substituida, 15) || substituida.toLongLong() <= 0))
        return QStringLiteral("Número da NFS-e substituída inválido.");
    // Compared as numbers, so that "0012" and "12" count as the same NFS-e.
    if (!substituida.isEmpty() && substituida.toLongLong() == numero.toLongLong())
        return QStringLiteral("Uma NFS-e não substitui a si mesma.");
    if (const auto outra = OutraNfseComNumero(*DM->unConn, n->value(QStringLiteral("id_empresa")), numero, fId))
        return QStringLiteral("A NFS-e número %1 já está registrada na nota %2.").arg(numero, QString::number(*outra));
    return QString();
}

void TdfmNFSeGerencialAltera::btSalvarClick()
{
    QString numero, codigo, substituida;
    QDateTime data;
    QString recusa;
    try
    {
        recusa = Recusa(numero, codigo, data, substituida);
    }
    catch (const EDatabaseError &e)
    {
        // A check that could not be made counts as a refusal: the message is shown and nothing is
        // written.
        recusa = e.message();
    }
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return;
    }
    TDBQuery *n = dmNfse->qrNfse;
    try
    {
        // The changed row is sent inside the transaction, and commitUpdates comes after
        // tx.commit(), so a failure at any earlier step still finds the pending change for the
        // handler below to undo.
        TDBTransaction tx(*DM->unConn);
        n->edit();
        n->setValue(QStringLiteral("numeronfse"), numero);
        n->setValue(QStringLiteral("codigoverific"), codigo);
        n->setValue(QStringLiteral("dataemissaonfse"), data);
        // An emptied editor stores null, which removes a replaced number recorded earlier.
        n->setValue(QStringLiteral("numerosubstituida"), substituida.isEmpty() ? QVariant() : QVariant(substituida));
        n->post();
        n->applyUpdates();
        tx.commit();
        n->commitUpdates();
    }
    catch (const EDatabaseError &e)
    {
        // A failure before post leaves the row in the middle of an edit, so that edit is cancelled
        // before the pending updates are dropped. The editors keep what was typed, and the user
        // can try again.
        if (n->modified())
            n->cancel();
        n->cancelUpdates();
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
        return;
    }
    Mensagem(QStringLiteral("Salvo com sucesso."), MsgInformation);
}

// Escape and F3 go through the buttons' click(), so they follow the same path as the mouse and do
// nothing while the button is disabled. Enter moves on to the next field.
void TdfmNFSeGerencialAltera::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        btFechar->click();
    else if (e->key() == Qt::Key_F3)
        btSalvar->click();
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        focusNextChild();
    else
        QWidget::keyPressEvent(e);
}

void TdfmNFSeGerencialAltera::closeEvent(QCloseEvent *e)
{
    // What was not stored is dropped; the editor opens its note afresh.
    if (dmNfse)
        dmNfse->FechaNFSe();
    e->accept();
}
