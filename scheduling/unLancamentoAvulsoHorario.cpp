// unLancamentoAvulsoHorario: one-off slot linking and reserving.
#include "scheduling/unLancamentoAvulsoHorario.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "people/unPesquisarPessoa.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Points to the window most recently created. QPointer becomes null by itself when that window is
// deleted, so users of this variable have to test it first.
QPointer<TdfmLancamentoAvulsoHorario> dfmLancamentoAvulsoHorario;

namespace
{
// Leaves out the editable flag, so the cells can be selected but not typed into. abreLista adds
// the checkable flag for the first column only.
QTableWidgetItem *Celula(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

// Created without a parent: the button gets one when the layout it is added to belongs to a
// widget. The object name allows it to be found with findChild.
QPushButton *Botao(const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

TdfmLancamentoAvulsoHorario::TdfmLancamentoAvulsoHorario(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmLancamentoAvulsoHorario"));
    setWindowTitle(QStringLiteral("Lançamento Avulso de Horários"));
    // Closing deletes the window, so it must be created with new, and pointers to it must not be
    // used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmLancamentoAvulsoHorario = this;

    auto *raiz = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    dtNavegador = new QCalendarWidget;
    dtNavegador->setObjectName(QStringLiteral("dtNavegador"));
    esquerda->addWidget(dtNavegador);
    btnReservar = Botao(QStringLiteral("Reservar Horário"), "btnReservar");
    btnVincular = Botao(QStringLiteral("Vincular à Documento"), "btnVincular");
    btnRegistroPosterior = Botao(QStringLiteral("Registro Posterior"), "btnRegistroPosterior");
    btnFechar = Botao(QStringLiteral("Fechar"), "btnFechar");
    for (QPushButton *b : {btnReservar, btnVincular, btnRegistroPosterior, btnFechar})
        esquerda->addWidget(b);
    esquerda->addWidget(montaPainelDocumento());
    esquerda->addWidget(montaPainelPessoa());
    esquerda->addStretch();
    raiz->addLayout(esquerda);
    raiz->addWidget(montaGrade(), 1);
    // Must follow the three monta calls, which create the widgets being connected.
    ligaSinais();

    // The computer's own date is the fallback when the agenda's date cannot be read, so a database
    // error does not keep the window from opening.
    QDate hoje = QDate::currentDate();
    try
    {
        hoje = HojeAgenda();
    }
    catch (const EDatabaseError &)
    {}
    // Selecting a date from code does not emit clicked, so the first list has to be loaded
    // explicitly.
    dtNavegador->setSelectedDate(hoje);
    abreLista(hoje);
}

QGroupBox *TdfmLancamentoAvulsoHorario::montaPainelDocumento()
{
    pnlDocumento = new QGroupBox(QStringLiteral("Pesquisar Documento"));
    pnlDocumento->setObjectName(QStringLiteral("pnlDocumento"));
    auto *fd = new QFormLayout(pnlDocumento);
    auto *linhaDoc = new QHBoxLayout;
    edDocumento = new QLineEdit;
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    // Read-only, so that the text shown can only come from escolheDocumento, together with the
    // matching fDocumento.
    edDocumento->setReadOnly(true);
    btnPesquisaDocumento = Botao(QStringLiteral("..."), "btnPesquisaDocumento");
    linhaDoc->addWidget(edDocumento);
    linhaDoc->addWidget(btnPesquisaDocumento);
    fd->addRow(QStringLiteral("Documento:"), linhaDoc);
    lblPessoaDocumento = new QLabel;
    fd->addRow(QStringLiteral("Pessoa:"), lblPessoaDocumento);
    cbProduto = new QComboBox;
    cbProduto->setObjectName(QStringLiteral("cbProduto"));
    fd->addRow(QStringLiteral("Produto:"), cbProduto);
    cbAnimalDocumento = new QComboBox;
    cbAnimalDocumento->setObjectName(QStringLiteral("cbAnimalDocumento"));
    fd->addRow(QStringLiteral("Animal:"), cbAnimalDocumento);
    auto *bd = new QHBoxLayout;
    btnFecharDocumento = Botao(QStringLiteral("Fechar"), "btnFecharDocumento");
    btnConfirmarDocumento = Botao(QStringLiteral("Confirmar"), "btnConfirmarDocumento");
    bd->addWidget(btnFecharDocumento);
    bd->addWidget(btnConfirmarDocumento);
    fd->addRow(bd);
    // Starts hidden; btnVincularClick shows it once a single slot is ticked.
    pnlDocumento->hide();
    return pnlDocumento;
}

// Builds the hidden panel for reserving a slot for a person. edPessoa is read-only because the
// name is only a label for the address kept in fEndereco, and a typed name would have no address
// behind it.
QGroupBox *TdfmLancamentoAvulsoHorario::montaPainelPessoa()
{
    pnlPessoa = new QGroupBox(QStringLiteral("Pesquisar Pessoa "));
    pnlPessoa->setObjectName(QStringLiteral("pnlPessoa"));
    auto *fp = new QFormLayout(pnlPessoa);
    auto *linhaPessoa = new QHBoxLayout;
    edPessoa = new QLineEdit;
    edPessoa->setObjectName(QStringLiteral("edPessoa"));
    edPessoa->setReadOnly(true);
    btnPesquisaPessoa = Botao(QStringLiteral("..."), "btnPesquisaPessoa");
    linhaPessoa->addWidget(edPessoa);
    linhaPessoa->addWidget(btnPesquisaPessoa);
    fp->addRow(QStringLiteral("Pessoa:"), linhaPessoa);
    cbAnimalPessoa = new QComboBox;
    cbAnimalPessoa->setObjectName(QStringLiteral("cbAnimalPessoa"));
    fp->addRow(QStringLiteral("Animal:"), cbAnimalPessoa);
    auto *bp = new QHBoxLayout;
    btnFecharPessoa = Botao(QStringLiteral("Fechar"), "btnFecharPessoa");
    btnConfirmarPessoa = Botao(QStringLiteral("Confirmar"), "btnConfirmarPessoa");
    bp->addWidget(btnFecharPessoa);
    bp->addWidget(btnConfirmarPessoa);
    fp->addRow(bp);
    pnlPessoa->hide();
    return pnlPessoa;
}

// The 11 columns are addressed by number in abreLista, 0 to 10, so a heading added or moved here
// needs the same change there. Column 0 is the tick box that marcados and vistos read.
QTableWidget *TdfmLancamentoAvulsoHorario::montaGrade()
{
    grdHorarios = new QTableWidget(0, 11);
    grdHorarios->setObjectName(QStringLiteral("grdHorarios"));
    grdHorarios->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("Animal"), QStringLiteral("Cliente"),
                                            QStringLiteral("Data"), QStringLiteral("Hora de Entrada"),
                                            QStringLiteral("GP Permitidos"), QStringLiteral("Produtos"),
                                            QStringLiteral("Descrição do Animal"), QStringLiteral("Observação"),
                                            QStringLiteral("Detalhes"), QStringLiteral("Situação")});
    grdHorarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHorarios->horizontalHeader()->setStretchLastSection(true);
    return grdHorarios;
}

void TdfmLancamentoAvulsoHorario::ligaSinais()
{
    // Connected to clicked, so clicking the day already selected loads its list again.
    connect(dtNavegador, &QCalendarWidget::clicked, this, &TdfmLancamentoAvulsoHorario::abreLista);
    connect(btnReservar, &QPushButton::clicked, this, &TdfmLancamentoAvulsoHorario::btnReservarClick);
    connect(btnVincular, &QPushButton::clicked, this, &TdfmLancamentoAvulsoHorario::btnVincularClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnFecharDocumento, &QPushButton::clicked, this, &TdfmLancamentoAvulsoHorario::fechaPainelDocumento);
    connect(btnFecharPessoa, &QPushButton::clicked, this, &TdfmLancamentoAvulsoHorario::fechaPainelPessoa);
    connect(btnConfirmarDocumento, &QPushButton::clicked, this,
            &TdfmLancamentoAvulsoHorario::btnConfirmarDocumentoClick);
    connect(btnConfirmarPessoa, &QPushButton::clicked, this, &TdfmLancamentoAvulsoHorario::btnConfirmarPessoaClick);
    connect(btnPesquisaDocumento, &QPushButton::clicked, this, [this] {
        TdfmPesquisar p(this);
        p.Pesquisar_Documento(true);
        if (p.result() == QDialog::Accepted)
            escolheDocumento(p.qrDados->fieldByName(QStringLiteral("Código do Documento")).asString().toInt());
    });
    connect(btnPesquisaPessoa, &QPushButton::clicked, this, [this] {
        TdfmPesquisarPessoa p(this);
        if (p.exec() == QDialog::Accepted)
            escolhePessoa(p.CodigoPessoa, p.CodigoEndereco, p.pes_nome);
    });
}

// Loads one day into fLinhas and mirrors it in the grid, so that grid row k is fLinhas[k].
// marcados and vistos rely on that match. Each call rebuilds the tick cells, so earlier ticks are
// lost.
void TdfmLancamentoAvulsoHorario::abreLista(const QDate &dia)
{
    // Remembered so that the confirm handlers can reload the same day after a change.
    fDia = dia;
    // Emptied before the query, so after an error the grid is empty instead of showing another
    // day's slots under the new date.
    fLinhas.clear();
    try
    {
        // Only slots whose produtos is 0 are kept; the others of that day do not appear in the
        // list.
        for (const TLinhaHorario &l : HorariosDoDia(*DM->unConn, dia))
            if (l.h.produtos == 0)
                fLinhas.push_back(l);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(),
                 MsgInformation);
    }
    // Orders by start, then by grupos, and keeps the query's order for ties: 09:00 "B", 08:30 "C",
    // 09:00 "A" becomes 08:30 "C", 09:00 "A", 09:00 "B". This has to happen before the grid is
    // filled, because the rows are matched by position.
    std::stable_sort(fLinhas.begin(), fLinhas.end(), [](const TLinhaHorario &a, const TLinhaHorario &b) {
        if (a.h.inicio != b.h.inicio)
            return a.h.inicio < b.h.inicio;
        return a.grupos < b.grupos;
    });
    grdHorarios->setRowCount(int(fLinhas.size()));
    for (int r = 0; r < fLinhas.size(); ++r)
    {
        const TLinhaHorario &l = fLinhas[r];
        // Each row needs this item, since marcados and vistos use the cell in column 0 without
        // testing it for null.
        auto *m = Celula(QString());
        m->setFlags(m->flags() | Qt::ItemIsUserCheckable);
        m->setCheckState(Qt::Unchecked);
        grdHorarios->setItem(r, 0, m);
        grdHorarios->setItem(r, 1, Celula(l.animal));
        grdHorarios->setItem(r, 2, Celula(l.cliente));
        grdHorarios->setItem(r, 3, Celula(l.h.inicio.date().toString(QStringLiteral("dd/MM/yyyy"))));
        grdHorarios->setItem(r, 4, Celula(l.h.inicio.time().toString(QStringLiteral("HH:mm"))));
        grdHorarios->setItem(r, 5, Celula(l.grupos));
        grdHorarios->setItem(r, 6, Celula(l.produtos));
        grdHorarios->setItem(r, 7, Celula(l.descricaoAnimal));
        grdHorarios->setItem(r, 8, Celula(l.observacao));
        grdHorarios->setItem(r, 9, Celula(l.detalhe));
        grdHorarios->setItem(r, 10, Celula(l.estado));
    }
}

// Ids of the ticked slots, in list order. The double bound keeps the index inside both the grid
// and fLinhas.
QVector<int> TdfmLancamentoAvulsoHorario::marcados() const
{
    QVector<int> r;
    for (int k = 0; k < grdHorarios->rowCount() && k < fLinhas.size(); ++k)
        if (grdHorarios->item(k, 0)->checkState() == Qt::Checked)
            r.push_back(fLinhas[k].h.id);
    return r;
}

// Like marcados, but returns the whole slot as it was when the list was loaded, with the estado
// the user saw and not a fresh reading. The confirm handlers need this.
QVector<THorarioAgenda> TdfmLancamentoAvulsoHorario::vistos() const
{
    QVector<THorarioAgenda> r;
    for (int k = 0; k < grdHorarios->rowCount() && k < fLinhas.size(); ++k)
        if (grdHorarios->item(k, 0)->checkState() == Qt::Checked)
            r.push_back(fLinhas[k].h);
    return r;
}

// Gate for both panels: true for exactly one tick, otherwise a message explains why nothing opens.
bool TdfmLancamentoAvulsoHorario::umMarcado()
{
    const auto n = marcados().size();
    if (n == 0)
        Mensagem(QStringLiteral("Nenhum horário marcado para reserva!"), MsgInformation);
    else if (n >= 2)
        Mensagem(QStringLiteral("Só é possível reservar um horário por vez!"), MsgInformation);
    return n == 1;
}

void TdfmLancamentoAvulsoHorario::btnReservarClick()
{
    if (!umMarcado())
        return;
    // Closing first also empties the panel, so a person chosen for an earlier reservation is not
    // offered again. The ticks are read anew when the user confirms.
    fechaPainelPessoa();
    pnlPessoa->show();
}

void TdfmLancamentoAvulsoHorario::btnVincularClick()
{
    if (!umMarcado())
        return;
    // The same reset for the document panel, which also puts fDocumento back to 0.
    fechaPainelDocumento();
    pnlDocumento->show();
}

// Makes a document the current one and offers its package products and its customer's animals. An
// id without a document returns before anything changes, so a previous choice stays valid.
void TdfmLancamentoAvulsoHorario::escolheDocumento(int idDocumento)
{
    const auto d = DocumentoCliente(*DM->unConn, idDocumento);
    if (!d)
        return;
    fDocumento = idDocumento;
    edDocumento->setText(QStringLiteral("Doc.") + d->numero + QStringLiteral(" - ") + d->empresa);
    lblPessoaDocumento->setText(d->cliente);
    cbProduto->clear();
    // The description is shown and the id is stored as the item's data, which
    // btnConfirmarDocumentoClick reads back.
    for (const auto &p : ProdutosPacoteDocumento(*DM->unConn, idDocumento))
        cbProduto->addItem(p.second, p.first);
    // Adding to an empty combo selects its first entry. Resetting to -1 forces a deliberate
    // choice, because the confirm handler tests for an index below 0.
    cbProduto->setCurrentIndex(-1);
    cbAnimalDocumento->clear();
    for (const auto &a : AnimaisDaPessoa(*DM->unConn, d->idPessoa))
        cbAnimalDocumento->addItem(a.second, a.first);
    cbAnimalDocumento->setCurrentIndex(-1);
}

// Only the address is kept for the reservation; idPessoa serves just to list the animals. None is
// preselected, so confirming without choosing one is refused.
void TdfmLancamentoAvulsoHorario::escolhePessoa(qint64 idPessoa, int idEndereco, const QString &nome)
{
    fEndereco = idEndereco;
    edPessoa->setText(nome);
    cbAnimalPessoa->clear();
    for (const auto &a : AnimaisDaPessoa(*DM->unConn, idPessoa))
        cbAnimalPessoa->addItem(a.second, a.first);
    cbAnimalPessoa->setCurrentIndex(-1);
}

// Checks document, product and animal in the order they appear on screen, then links the ticked
// slots. Success reloads the list and closes the panel.
void TdfmLancamentoAvulsoHorario::btnConfirmarDocumentoClick()
{
    if (fDocumento <= 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum Documento!"), MsgInformation);
        return;
    }
    if (cbProduto->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum Produto!"), MsgInformation);
        return;
    }
    if (cbAnimalDocumento->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum Animal!"), MsgInformation);
        return;
    }
    // Two kinds of failure are kept apart. A text returned here is a refusal: it is shown, the
    // list is reloaded and the panel stays open for another attempt. A database exception leaves
    // both the list and the panel as they were.
    std::optional<QString> recusa;
    try
    {
        // Ends with the try block, so it is gone before any of the messages appear.
        TAguarde aguarde(this, QStringLiteral("Aguarde...Vinculando documento!"));
        recusa = VinculaHorariosListados(*DM->unConn, vistos(), fDocumento, cbProduto->currentData().toInt(),
                                         cbAnimalDocumento->currentData().toInt());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante a marcação") + QLatin1Char('\n') + e.message(),
                 MsgInformation);
        return;
    }
    if (recusa)
    {
        Mensagem(*recusa, MsgInformation);
        abreLista(fDia);
        return;
    }
    abreLista(fDia);
    fechaPainelDocumento();
}

void TdfmLancamentoAvulsoHorario::btnConfirmarPessoaClick()
{
    if (Mensagem(QStringLiteral("Deseja realmente reservar os horários selecionados?"), QString(), MsgQuestion, lNao) !=
        mrYes)
        return;
    // One message covers both cases, since without a person the animal combo has nothing to
    // choose.
    if (fEndereco <= 0 || cbAnimalPessoa->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum Animal!"), MsgInformation);
        return;
    }
    try
    {
        // Slots listed as open that are no longer so were taken at another desk meanwhile.
        QVector<int> abertos;
        // A slot without an estado counts as open. With three ticked slots, one without estado,
        // one Aberto and one in another state, two ids go into abertos.
        for (const THorarioAgenda &h : vistos())
            if (h.estado.value_or(EstadoAgenda::Aberto) == EstadoAgenda::Aberto)
                abertos.push_back(h.id);
        // The result is compared with the number of ids sent: 2 sent and 1 returned means one slot
        // was no longer free, and the user is told. This is not treated as an error, so the list
        // is still reloaded and the panel closed.
        if (ReservaHorariosAvulsos(*DM->unConn, abertos, fEndereco, cbAnimalPessoa->currentData().toInt()) <
            abertos.size())
            Mensagem(QStringLiteral("Há horários marcados que já foram ocupados em outra estação; eles não foram "
                                    "reservados. A lista será atualizada."),
                     MsgInformation);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(),
                 MsgInformation);
        return;
    }
    abreLista(fDia);
    fechaPainelPessoa();
}

// Hides the panel and forgets the choice. Setting fDocumento to 0 matters most, because the
// confirm handler then refuses until another document is picked.
void TdfmLancamentoAvulsoHorario::fechaPainelDocumento()
{
    pnlDocumento->hide();
    cbProduto->clear();
    cbAnimalDocumento->clear();
    lblPessoaDocumento->clear();
    edDocumento->clear();
    fDocumento = 0;
}

// Counterpart for the person panel: with fEndereco at 0, a confirmation is refused until a person
// is chosen again.
void TdfmLancamentoAvulsoHorario::fechaPainelPessoa()
{
    pnlPessoa->hide();
    cbAnimalPessoa->clear();
    edPessoa->clear();
    fEndereco = 0;
}
