// unRecontagemRapida: quick recount window.
#include "products/unRecontagemRapida.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/uProdutosUi.h"
#include "products/unDmProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// Drives a stock count at one place from the keyboard: the list of rows is read, Enter in the
// product field finds a row, and Enter in the quantity saves the count and moves to the next row.
// The vector linhas and the grid run in parallel, grid row i showing linhas[i], so whatever
// replaces or changes the vector redraws the grid through mostraLinhas. Listar needs a valid date,
// a time, a company and a place before it queries. Counts take their moment from the date and time
// fields, which follow the server while the current-time box is ticked.
QVector<TLinhaRecontagem> TdfmRecontagemRapida::Lista(int idEmpresa, int idLocal, const QDateTime &quando,
                                                      bool porLocalizacao)
{
    return ModuloProduto().ListaRecontagem(idEmpresa, idLocal, quando, porLocalizacao);
}

// The widgets are built first, because ligaSinais connects all of them. The server's time is read
// before the signals exist, so filling the date and time cannot start a listing while no place has
// been chosen.
TdfmRecontagemRapida::TdfmRecontagemRapida(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRecontagemRapida"));
    setWindowTitle(QStringLiteral("..:: | Recontagem Rápida | ::.."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Recontagem de Produtos"), this));
    montaFiltros(layout);
    montaDataHora(layout);
    montaEdicao(layout);
    montaLista(layout);
    resize(900, 620);

    if (chkDataHoraAtual->isChecked())
        dataHoraDoServidor();
    ligaSinais();
}

// Company, place, the field the typed code is looked for in and the list's order.
void TdfmRecontagemRapida::montaFiltros(QVBoxLayout *layout)
{
    auto *campos = new QGridLayout;
    LinhaBusca(this, campos, 0, 0, QStringLiteral("Empresa"), edEmpresa, btnEmpresa);
    LinhaBusca(this, campos, 1, 0, QStringLiteral("Local Empresa"), edLocal, btnLocal);
    campos->addWidget(new QLabel(QStringLiteral("Campo Busca"), this), 0, 3);
    cbCampoBusca = new QComboBox(this);
    // codigoDaLinha reads the choice by position, and position 0 must stay the product's own code.
    cbCampoBusca->addItems({QStringLiteral("Código"), QStringLiteral("Fabricante"), QStringLiteral("Lote")});
    campos->addWidget(cbCampoBusca, 0, 4);
    campos->addWidget(new QLabel(QStringLiteral("Ordenação"), this), 1, 3);
    cbOrdenacao = new QComboBox(this);
    // Position 1 is what Listar passes on as the order by location, so a new entry belongs after
    // these two.
    cbOrdenacao->addItems({QStringLiteral("Descrição"), QStringLiteral("Localização")});
    campos->addWidget(cbOrdenacao, 1, 4);
    campos->setColumnStretch(1, 1);
    layout->addLayout(campos);
}

// The moment the recount is recorded at: the server's, or one typed.
void TdfmRecontagemRapida::montaDataHora(QVBoxLayout *layout)
{
    auto *grupo = new QGroupBox(QStringLiteral("Data Hora Lançamento"), this);
    auto *g = new QHBoxLayout(grupo);
    chkDataHoraAtual = new QCheckBox(QStringLiteral("Data e Hora Atual"), grupo);
    chkDataHoraAtual->setChecked(true);
    // The workstation's clock is only a starting value. The constructor replaces it with the
    // server's, and it remains when that read fails.
    edData = new QDateEdit(QDate::currentDate(), grupo);
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData->setCalendarPopup(true);
    edHora = new QTimeEdit(QTime::currentTime(), grupo);
    edHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(chkDataHoraAtual);
    g->addWidget(new QLabel(QStringLiteral("Data"), grupo));
    g->addWidget(edData);
    g->addWidget(new QLabel(QStringLiteral("Hora"), grupo));
    g->addWidget(edHora);
    g->addStretch();
    layout->addWidget(grupo);
}

// The product and counted quantity, and the product's fields the count may correct.
void TdfmRecontagemRapida::montaEdicao(QVBoxLayout *layout)
{
    auto *edicao = new QGridLayout;
    edProduto = new QLineEdit(this);
    edQuantidade = new QLineEdit(this);
    edDescricao = new QLineEdit(this);
    edLocalizacao = new QLineEdit(this);
    edFabricante = new QLineEdit(this);
    chkEditaDescricao = new QCheckBox(QStringLiteral("Edita Descrição"), this);
    chkEditaLocalizacao = new QCheckBox(QStringLiteral("Edita Localização"), this);
    chkEditaFabricante = new QCheckBox(QStringLiteral("Edita Fabricante"), this);
    edicao->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    edicao->addWidget(edProduto, 0, 1);
    edicao->addWidget(new QLabel(QStringLiteral("Quantidade Recontada"), this), 0, 2);
    edicao->addWidget(edQuantidade, 0, 3);
    edicao->addWidget(chkEditaDescricao, 1, 0);
    edicao->addWidget(chkEditaLocalizacao, 1, 1);
    edicao->addWidget(chkEditaFabricante, 1, 2);
    // The three numbers are grid columns: each field lands in row 2, right under its check box in
    // row 1.
    campoEditavel(edicao, 0, QStringLiteral("Descrição"), edDescricao, chkEditaDescricao);
    campoEditavel(edicao, 1, QStringLiteral("Localização"), edLocalizacao, chkEditaLocalizacao);
    campoEditavel(edicao, 2, QStringLiteral("Código Fabricante"), edFabricante, chkEditaFabricante);
    edicao->setColumnStretch(1, 1);
    edicao->setColumnStretch(3, 1);
    layout->addLayout(edicao);
}

// A correctable field below its check box, shown only while the box is ticked.
void TdfmRecontagemRapida::campoEditavel(QGridLayout *edicao, int coluna, const QString &rotulo, QLineEdit *campo,
                                         QCheckBox *chk)
{
    auto *l = new QLabel(rotulo, this);
    auto *v = new QVBoxLayout;
    v->addWidget(l);
    v->addWidget(campo);
    edicao->addLayout(v, 2, coluna);
    // Hidden by hand at the start, since toggled is emitted on a change only and the boxes begin
    // unticked. A hidden field still holds the row's text, put there by vaiPara, and Grava sends
    // it along with the others.
    l->setVisible(false);
    campo->setVisible(false);
    connect(chk, &QCheckBox::toggled, this, [l, campo](bool on) {
        l->setVisible(on);
        campo->setVisible(on);
    });
}

void TdfmRecontagemRapida::montaLista(QVBoxLayout *layout)
{
    grdLista = NovaGrade(this, {QStringLiteral("Descrição"), QStringLiteral("Localização"),
                                QStringLiteral("Fabricante"), QStringLiteral("Código"), QStringLiteral("Saldo")});
    grdLista->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: navy; }"));
    layout->addWidget(grdLista, 1);
    auto *rodape = new QHBoxLayout;
    btnZerar = new QPushButton(
        QStringLiteral("Inlcui lançamento de recontagem igual a 0(zero) nos produtos acima (ctrl+alt+ )"), this);
    // Starts disabled because one click writes a zero count for many rows. The key combination in
    // keyPressEvent turns it on and off.
    btnZerar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(btnZerar);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
}

// Has to run after all the monta methods, as it uses the widgets they create.
void TdfmRecontagemRapida::ligaSinais()
{
    // Enter in these two fields is handled in eventFilter, which sees the key before the field
    // itself does.
    edProduto->installEventFilter(this);
    edQuantidade->installEventFilter(this);
    LigaBusca(
        btnEmpresa, QStringLiteral("Razão Social"), [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); },
        [this](int id, const QString &nome) { defineEmpresa(id, nome); });
    LigaBusca(
        btnLocal, QStringLiteral("Local"), [](TdfmPesquisar &p) { p.Pesquisar_local_produto(QString()); },
        [this](int id, const QString &nome) { defineLocal(id, nome); });
    connect(cbOrdenacao, &QComboBox::currentIndexChanged, this, [this] { Listar(); });
    // A change by hand unticks the current-time box, so that the next count does not overwrite the
    // typed moment with the server's. Then the balances are read again for that moment. A time of
    // 00:00:00 is passed over quietly here, while Listar would refuse it with a message.
    const auto mudouDataHora = [this] {
        if (fAtualizandoHora)
            return;
        chkDataHoraAtual->setChecked(false);
        if (edData->date().isValid() && edHora->time() != QTime(0, 0))
            Listar();
    };
    connect(edData, &QDateEdit::dateChanged, this, mudouDataHora);
    connect(edHora, &QTimeEdit::timeChanged, this, mudouDataHora);
    // Ticking the box brings the server's time back into the fields without listing again;
    // unticking leaves them as they are.
    connect(chkDataHoraAtual, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            dataHoraDoServidor();
    });
    // The row is -1 when the grid loses its current cell, hence the range check before linhas is
    // indexed.
    connect(grdLista, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < linhas.size())
        {
            edDescricao->setText(linhas[linha].descricao);
            edLocalizacao->setText(linhas[linha].localizacao);
            edFabricante->setText(linhas[linha].fabricante);
        }
    });
    connect(btnZerar, &QPushButton::clicked, this, &TdfmRecontagemRapida::ZeraRestante);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TdfmRecontagemRapida::dataHoraDoServidor()
{
    // A refresh from the server is no change by hand: the tick stays and the list is not run again.
    fAtualizandoHora = true;
    try
    {
        // A failure here comes before either field is set, so the earlier date and time both stay.
        const QDateTime agora = SERVIDOR_DATA_HORA();
        edData->setDate(agora.date());
        edHora->setTime(agora.time());
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Reached after a caught failure too. Were the flag left on, later edits by hand would neither
    // untick the box nor refresh the list.
    fAtualizandoHora = false;
}

void TdfmRecontagemRapida::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Fills in the user's company on the first showing and keeps one chosen later. If the name
    // lookup throws, defineEmpresa is not entered, idEmpresa stays 0 and the next showing tries
    // again.
    if (idEmpresa == 0)
    {
        try
        {
            const int empresa = DM->getEmpresa();
            defineEmpresa(empresa, ModuloProduto().NomeEmpresa(empresa));
        }
        catch (const std::exception &ex)
        {
            Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa  de empresa ao formulário, Motivo... ") +
                         TextoErro(ex),
                     MsgError);
        }
    }
}

// Does not run the list, unlike defineLocal: the choice of the place does that.
void TdfmRecontagemRapida::defineEmpresa(int id, const QString &nome)
{
    idEmpresa = id;
    edEmpresa->setText(nome);
}

void TdfmRecontagemRapida::defineLocal(int id, const QString &nome)
{
    idLocal = id;
    edLocal->setText(nome);
    // With the company already set, the place is the last thing the query needs, so the list is
    // run at once.
    if (idLocal > 0 && idEmpresa > 0)
        Listar();
}

// Serves both the search and the refilling of the product field, so the text placed there is
// compared on the same terms as a typed one.
QString TdfmRecontagemRapida::codigoDaLinha(const TLinhaRecontagem &l) const
{
    return cbCampoBusca->currentIndex() == 0 ? l.codigo : l.fabricante;
}

bool TdfmRecontagemRapida::Listar()
{
    if (!edData->date().isValid())
        return Recusa(QStringLiteral("Data Inválida!"), edData);
    // Midnight exactly counts as a time not filled in, so a recount cannot be listed for 00:00:00.
    if (edHora->time() == QTime(0, 0))
        return Recusa(QStringLiteral("Hora Inválida!"), edHora);
    if (idEmpresa <= 0)
        return Recusa(QStringLiteral("Empresa Inválida!"), btnEmpresa);
    if (idLocal <= 0)
        return Recusa(QStringLiteral("Local Inválido!"), btnLocal);
    // Remembered now because mostraLinhas empties the grid and the current row is lost with it.
    const int atual = grdLista->currentRow();
    try
    {
        // When the query throws, the assignment does not happen and the former rows remain in
        // linhas and on the screen.
        linhas = Lista(idEmpresa, idLocal, QDateTime(edData->date(), edHora->time()), cbOrdenacao->currentIndex() == 1);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa no formulário, Motivo... ") + TextoErro(e),
                 MsgError);
        return false;
    }
    mostraLinhas();
    // The position is kept, not the product. Row 4 stays row 4 even if a new order puts another
    // product there, and the fields are refilled from it. If the new list has only 3 rows, no row
    // is chosen.
    if (atual >= 0 && atual < linhas.size())
    {
        vaiPara(atual);
        edProduto->setText(codigoDaLinha(linhas[atual]));
        edQuantidade->setText(TextoNumero(linhas[atual].saldo));
    }
    return true;
}

void TdfmRecontagemRapida::mostraLinhas()
{
    // Emptying the grid would otherwise report a change of current cell in the middle of the
    // rebuild. Callers that want a current row call vaiPara afterwards.
    const QSignalBlocker b(grdLista);
    grdLista->setRowCount(0);
    for (const TLinhaRecontagem &l : linhas)
        AdicionaLinha(grdLista, {l.descricao, l.localizacao, l.fabricante, l.codigo, TextoNumero(l.saldo)});
}

// The caller guarantees that the row exists. The texts are set here as well as by the grid's
// signal, because choosing the cell that is already current emits nothing and edited texts would
// stay in the fields.
void TdfmRecontagemRapida::vaiPara(int linha)
{
    grdLista->setCurrentCell(linha, 0);
    edDescricao->setText(linhas[linha].descricao);
    edLocalizacao->setText(linhas[linha].localizacao);
    edFabricante->setText(linhas[linha].fabricante);
}

bool TdfmRecontagemRapida::Localiza()
{
    if (cbCampoBusca->currentIndex() < 0)
        return Recusa(QStringLiteral("Informe o tipo de código para a pesquisa!"), cbCampoBusca);
    // Compared exactly as typed, capitals and spaces included. When several rows share a code the
    // first one wins.
    const QString texto = edProduto->text();
    for (int i = 0; i < linhas.size(); ++i)
        if (codigoDaLinha(linhas[i]) == texto)
        {
            vaiPara(i);
            // The quantity starts from the balance and is selected, so typing replaces it.
            edQuantidade->setText(TextoNumero(linhas[i].saldo));
            edQuantidade->selectAll();
            edQuantidade->setFocus();
            return true;
        }
    Mensagem(QStringLiteral("Produto não localizado !"), MsgInformation);
    edProduto->selectAll();
    edProduto->setFocus();
    return false;
}

// Gives no recount for a row without product or batch, or when both numbers agree to 4 places.
// With a balance of 10, a count of 10.00004 yields nothing, while 12.5 yields a recount with
// anterior 10 and contada 12.5.
std::optional<TRecontagem> TdfmRecontagemRapida::contagem(const TLinhaRecontagem &l, double contada)
{
    if (l.idProduto <= 0 || l.idLote <= 0 || fRound(contada, 4) == fRound(l.saldo, 4))
        return std::nullopt;
    // Read again for each count, so a long walk does not stamp its last rows with the time the
    // window opened.
    if (chkDataHoraAtual->isChecked())
        dataHoraDoServidor();
    TRecontagem r;
    r.idProduto = l.idProduto;
    r.idLocal = idLocal;
    r.idLote = l.idLote;
    r.anterior = l.saldo;
    r.contada = contada;
    r.dataHora = QDateTime(edData->date(), edHora->time());
    return r;
}

// Returns false for a row without product or batch and leaves it untouched. An exception from the
// save passes to the caller before the balance in the row changes.
bool TdfmRecontagemRapida::registra(TLinhaRecontagem &l, double contada)
{
    if (l.idProduto <= 0 || l.idLote <= 0)
        return false;
    // A count equal to the balance writes nothing, yet the row still succeeds.
    if (const std::optional<TRecontagem> r = contagem(l, contada))
        ModuloProduto().GravaRecontagem(*r, true);
    l.saldo = contada;
    return true;
}

bool TdfmRecontagemRapida::Grava()
{
    // What is saved is the grid's current row, not the code standing in the product field.
    const int atual = grdLista->currentRow();
    if (atual < 0 || atual >= linhas.size())
        return false;
    // The count and the product's texts are saved together or not at all; the row shows them once committed.
    TLinhaRecontagem l = linhas[atual];
    try
    {
        const double contada = Numero(edQuantidade->text());
        // contagem gives an empty optional when the count does not differ, and then only the
        // product's texts go to the save.
        ModuloProduto().GravaLinhaRecontagem(l, contagem(l, contada), edDescricao->text(), edFabricante->text(),
                                             edLocalizacao->text());
        // A row without product or batch got no recount, so its balance must not show the typed
        // number.
        if (l.idProduto > 0 && l.idLote > 0)
            l.saldo = contada;
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    linhas[atual] = l;
    mostraLinhas();
    // Stops at the end of the list: of 5 rows, row 2 leads to 3, but row 4 gives qMin(5, 4) and
    // stays at 4.
    const int proxima = qMin(atual + 1, int(linhas.size()) - 1);
    vaiPara(proxima);
    edProduto->setText(codigoDaLinha(linhas[proxima]));
    edQuantidade->setText(TextoNumero(linhas[proxima].saldo));
    edProduto->selectAll();
    edProduto->setFocus();
    return true;
}

void TdfmRecontagemRapida::ZeraRestante()
{
    try
    {
        // With no current row, currentRow is -1 and the run begins at row 0. Rows already at zero,
        // or without product or batch, record nothing.
        for (int i = qMax(0, grdLista->currentRow()); i < linhas.size(); ++i)
            registra(linhas[i], 0);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // Each row is saved by its own call, so those before the failure already carry a balance
        // of 0 and the grid must show it.
        mostraLinhas();
        return;
    }
    mostraLinhas();
    Mensagem(QStringLiteral("Efetuado"), MsgInformation);
}

bool TdfmRecontagemRapida::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
        {
            if (o == edProduto)
                Localiza();
            else if (o == edQuantidade)
                Grava();
            // Enter is consumed only for these two fields, so it has no second effect there. For
            // any other watched object it goes on as usual.
            return o == edProduto || o == edQuantidade;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TdfmRecontagemRapida::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    // Ctrl+Alt+S switches the zero button on, and pressed again switches it off.
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier) && (e->modifiers() & Qt::AltModifier))
    {
        btnZerar->setEnabled(!btnZerar->isEnabled());
        return;
    }
    QWidget::keyPressEvent(e);
}
