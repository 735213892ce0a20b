// unParametrosLocal: the workstation's printer of each kind of printed document.
#include "admin/unParametrosLocal.h"

#include "core/catalogues/uConstantes.h"
#include "core/uIniFile.h"
#include "core/uParametro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows a grid of eight kinds of document, each with a drop-down of printers, and stores the
// choices in program-wide strings and in the ini file. The table ImpressorasOperacoes drives it
// all: its order gives the grid rows, its keys name the ini entries and its pointers lead to the
// strings. The constructor builds the drop-downs empty, and the first show event fills them
// through carrega, so a row reads as empty until then. Ok copies the grid into the strings and
// then the strings into the file, while Cancel and Esc close without touching either.
QPointer<TdfmParametrosLocal> dfmParametrosLocal;

// Index i here is also grid row i, so reordering the entries reorders the window. The captions
// must stay unique, because btnOkClick finds the string to set by comparing captions.
const TImpressoraOperacao ImpressorasOperacoes[8] = {
    {"Romaneio", "IMPRESSORA_OPERACAO_ROMANEIO", &IMPRESSORA_OPERACAO_ROMANEIO},
    {"Orçamento", "IMPRESSORA_OPERACAO_ORCAMENTO", &IMPRESSORA_OPERACAO_ORCAMENTO},
    {"Ordem de Serviço", "IMPRESSORA_OPERACAO_ORDEM_SERVICO", &IMPRESSORA_OPERACAO_ORDEM_SERVICO},
    {"Pedido de Compra", "IMPRESSORA_OPERACAO_PEDIDO_COMPRA", &IMPRESSORA_OPERACAO_PEDIDO_COMPRA},
    {"Devolução Romaneio", "IMPRESSORA_OPERACAO_DEVOLUCAO_ROMANEIO", &IMPRESSORA_OPERACAO_DEVOLUCAO_ROMANEIO},
    {"Etiqueta Térmica", "IMPRESSORA_ETIQUETA_TERMICA", &IMPRESSORA_ETIQUETA_TERMICA},
    {"Emissão de NFe", "IMPRESSORA_OPERACAO_NFE", &IMPRESSORA_OPERACAO_NFE},
    {"Emissão de NFCe", "IMPRESSORA_OPERACAO_NFCE", &IMPRESSORA_OPERACAO_NFCE},
};

namespace
{
const QString kSecao = QStringLiteral("Impressoras");
}

std::function<QStringList()> &ListaImpressoras()
{
    // The holder is returned by reference, so assigning to it changes the source for every later
    // carrega.
    static std::function<QStringList()> lista = [] { return QPrinterInfo::availablePrinterNames(); };
    return lista;
}

TdfmParametrosLocal::TdfmParametrosLocal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmParametrosLocal"));
    setWindowTitle(QStringLiteral("..::| Parâmetros Local |::.."));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    dfmParametrosLocal = this;

    trvMenu = new QTreeWidget(this);
    trvMenu->setHeaderHidden(true);
    trvMenu->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("1. Impressoras")}));
    trvMenu->expandAll();
    trvMenu->setCurrentItem(trvMenu->topLevelItem(0));
    trvMenu->setFixedWidth(170);

    auto *titulo = new QLabel(QStringLiteral("Impressoras Operações"), this);
    grdImpressoras = new QTableWidget(8, 2, this);
    grdImpressoras->setHorizontalHeaderLabels({QStringLiteral("Operação"), QStringLiteral("Impressora")});
    grdImpressoras->verticalHeader()->hide();
    grdImpressoras->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdImpressoras->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < 8; ++i)
    {
        auto *op = new QTableWidgetItem(QString::fromUtf8(ImpressorasOperacoes[i].operacao));
        op->setFlags(op->flags() & ~Qt::ItemIsEditable);
        grdImpressoras->setItem(i, 0, op);
        auto *combo = new QComboBox(grdImpressoras);
        combo->setEditable(false);
        // Column 1 carries a widget and no item; impressora, setImpressora and carrega cast it
        // without a check and rely on it being a QComboBox.
        grdImpressoras->setCellWidget(i, 1, combo);
    }

    // All eight rows in view, with room for a long printer name.
    grdImpressoras->resizeRowsToContents();
    // Row heights are final only after the resize above. With a header of 24, a frame of 1 and
    // rows of 30, the sum is 24 + 2 + 8 * 30 = 266, and the scroll bar can then be switched off
    // without hiding a row.
    int altura = grdImpressoras->horizontalHeader()->sizeHint().height() + 2 * grdImpressoras->frameWidth();
    for (int i = 0; i < 8; ++i)
        altura += grdImpressoras->rowHeight(i);
    grdImpressoras->setMinimumHeight(altura);
    grdImpressoras->setMinimumWidth(grdImpressoras->columnWidth(0) + 320);
    grdImpressoras->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(btnOk, &QPushButton::clicked, this, &TdfmParametrosLocal::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmParametrosLocal::btnCancelarClick);
    connect(trvMenu, &QTreeWidget::currentItemChanged, this, &TdfmParametrosLocal::trvMenuChange);

    auto *pagina = new QVBoxLayout;
    pagina->addWidget(titulo);
    pagina->addWidget(grdImpressoras);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(trvMenu);
    corpo->addLayout(pagina, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(corpo);
    raiz->addLayout(botoes);
    resize(720, 360);
}

TdfmParametrosLocal::~TdfmParametrosLocal() = default;

QString TdfmParametrosLocal::impressora(int linha) const
{
    return static_cast<QComboBox *>(grdImpressoras->cellWidget(linha, 1))->currentText();
}

void TdfmParametrosLocal::setImpressora(int linha, const QString &nome)
{
    auto *c = static_cast<QComboBox *>(grdImpressoras->cellWidget(linha, 1));
    // A drop-down that is not editable ignores setCurrentText for a text it does not hold, so a
    // missing name is added first. The search is exact, so a name differing only in case becomes a
    // second entry.
    if (c->findText(nome) < 0)
        c->addItem(nome);
    c->setCurrentText(nome);
}

void TdfmParametrosLocal::carrega()
{
    // Read again at every opening, straight from the file beside the program.
    const TIniFile ini(TParametro::ArquivoIni());
    const QStringList instaladas = ListaImpressoras()();
    for (int i = 0; i < 8; ++i)
    {
        auto *c = static_cast<QComboBox *>(grdImpressoras->cellWidget(i, 1));
        c->clear();
        // The blank first entry stands for no printer and is what a row shows when its key is
        // missing from the file.
        c->addItem(QString());
        c->addItems(instaladas);
        // A stored printer that is no longer installed is still shown and kept.
        setImpressora(i, ini.readString(kSecao, QString::fromLatin1(ImpressorasOperacoes[i].chave), QString()));
    }
}

void TdfmParametrosLocal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown again after being hidden or minimised; reloading then would throw away
    // choices not yet confirmed with Ok.
    if (!fCarregado)
    {
        fCarregado = true;
        FormShow();
    }
}

void TdfmParametrosLocal::FormShow()
{
    carrega();
    trvMenuChange();
}

void TdfmParametrosLocal::trvMenuChange()
{
    grdImpressoras->setVisible(true);
}

void TdfmParametrosLocal::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

void TdfmParametrosLocal::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        // Accepting the event keeps Esc from travelling on to the parent widget.
        e->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmParametrosLocal::btnCancelarClick()
{
    close();
}

// The rows set the program-wide variables by their captions, and the keys are written from the variables.
void TdfmParametrosLocal::btnOkClick()
{
    // Matching goes by caption, not by row number: the row "Etiqueta Térmica" sets
    // IMPRESSORA_ETIQUETA_TERMICA wherever it stands. All strings are set before the first key is
    // written.
    for (int i = 0; i < grdImpressoras->rowCount(); ++i)
        for (const TImpressoraOperacao &o : ImpressorasOperacoes)
            if (grdImpressoras->item(i, 0)->text() == QString::fromUtf8(o.operacao))
                *o.variavel = impressora(i);
    TIniFile ini(TParametro::ArquivoIni());
    for (const TImpressoraOperacao &o : ImpressorasOperacoes)
        ini.writeString(kSecao, QString::fromLatin1(o.chave), *o.variavel);
    close();
}
