// unNumeroNota: numbering series window.
#include "management/unNumeroNota.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "management/uNumeracaoNota.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

// Shows one company's numbering series in a grid and lets the last number and the series of the
// current row be corrected. A company comes from the default, the look-up or a typed name and ends
// up in iCodigoEmpresa; btnBuscarClick then opens qrNumero, whose current record feeds the grid,
// the fields and the buttons. fEditando is the shared switch: btnAlterarClick sets it, a good save
// or cancelaEdicao clears it, and controles turns it into enabled and disabled widgets. Code that
// changes the query or the switch therefore has to end in controles. This pointer follows the
// latest window built and becomes null when that window is destroyed.
QPointer<TdfmNumeroNota> dfmNumeroNota;

namespace
{
// The parent owns the button. The object name lets code find the widget with findChild.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a dialog Enter would press an auto-default button; in this window Enter moves to the next
    // field, see keyPressEvent.
    b->setAutoDefault(false);
    return b;
}

// Accepts zero to nine typed digits. The largest value, 999999999, fits a 32-bit int, so the toInt
// calls made when saving cannot overflow. Empty text passes the validator, which is why
// btnSalvarClick tests for it, and setText from code is not checked at all.
QLineEdit *soDigitos(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    return e;
}
} // namespace

TdfmNumeroNota::TdfmNumeroNota(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmNumeroNota"));
    setWindowTitle(QStringLiteral("..::| Consulta e Manutenção da Numeração dos Documentos  |::.."));
    dfmNumeroNota = this;

    // Without DM the query is built with no connection, so the window can still be constructed.
    qrNumero = new TDBQuery(DM ? DM->unConn : nullptr, this);
    modelo = new TDatasetModel(qrNumero, this);
    modelo->setColumns(
        {{QStringLiteral("tip_ope_descricao"), QStringLiteral("Operação"), QString(), false},
         {QStringLiteral("tip_ope_num_sequencia"), QStringLiteral("Último Numero Utilizado"), QString(), false},
         {QStringLiteral("tip_ope_num_serie"), QStringLiteral("Série"), QString(), false}});

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Consulta e Manutenção da Numeração dos Documentos"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    layout->addWidget(titulo);

    // The order counts twice. It is the order on the screen, and ligaSinais needs the widgets and
    // the grid's selection model to exist. controles comes last because it reads the query and
    // touches the buttons, the fields and the grid.
    montaBusca(layout);
    montaGrade(layout);
    montaDados(layout);
    montaBotoes(layout);
    ligaSinais();
    empresaPadrao();
    controles();
}

void TdfmNumeroNota::montaBusca(QVBoxLayout *layout)
{
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    edEmpresa = new QLineEdit(this);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    busca->addWidget(edEmpresa, 1);
    btnEmpresa = botao(this, "btnEmpresa", QStringLiteral("..."));
    busca->addWidget(btnEmpresa);
    btnBuscar = botao(this, "btnBuscar", QStringLiteral("&Buscar (F10)"));
    btnLimpar = botao(this, "btnLimpar", QStringLiteral("&Limpar (F6)"));
    busca->addWidget(btnBuscar);
    busca->addWidget(btnLimpar);
    layout->addLayout(busca);
}

void TdfmNumeroNota::montaGrade(QVBoxLayout *layout)
{
    grdNumero = new QTableView(this);
    grdNumero->setObjectName(QStringLiteral("grdNumero"));
    // setModel creates the selection model that ligaSinais connects to. Calling it again later
    // would make a new one and lose that connection.
    grdNumero->setModel(modelo);
    grdNumero->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNumero->setSelectionMode(QAbstractItemView::SingleSelection);
    // Values change only in the fields below the grid, where the checks of btnSalvarClick apply.
    grdNumero->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNumero->horizontalHeader()->setSectionsClickable(true);
    grdNumero->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdNumero, 1);
}

// The chosen row's operation, last number used and series.
void TdfmNumeroNota::montaDados(QVBoxLayout *layout)
{
    gbDados = new QGroupBox(QStringLiteral("| Dados da Numeração do Documento |"), this);
    auto *dados = new QFormLayout(gbDados);
    edOperacao = new QLineEdit(gbDados);
    edOperacao->setObjectName(QStringLiteral("edOperacao"));
    // The operation only identifies the row being corrected; grava does not write this text.
    edOperacao->setReadOnly(true);
    edSequencia = soDigitos(gbDados, "edSequencia");
    edSerie = soDigitos(gbDados, "edSerie");
    dados->addRow(QStringLiteral("Operação:"), edOperacao);
    dados->addRow(QStringLiteral("Último Número Utilizado:"), edSequencia);
    dados->addRow(QStringLiteral("Série:"), edSerie);
    layout->addWidget(gbDados);
}

// Navigation, change, save and close.
void TdfmNumeroNota::montaBotoes(QVBoxLayout *layout)
{
    auto *botoes = new QHBoxLayout;
    btnPrimeiro = botao(this, "btnPrimeiro", QStringLiteral("|<"));
    btnAnterior = botao(this, "btnAnterior", QStringLiteral("<"));
    btnProximo = botao(this, "btnProximo", QStringLiteral(">"));
    btnUltimo = botao(this, "btnUltimo", QStringLiteral(">|"));
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
    {
        botoes->addWidget(b);
        // The button itself is captured, so one handler serves all four and navega tells them
        // apart by pointer.
        connect(b, &QPushButton::clicked, this, [this, b] { navega(b); });
    }
    botoes->addStretch();
    btnAlterar = botao(this, "btnAlterar", QStringLiteral("&Alterar (F3)"));
    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar (F4)"));
    btnFechar = botao(this, "btnFechar", QStringLiteral("&Fechar (ESC)"));
    for (QPushButton *b : {btnAlterar, btnSalvar, btnFechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
}

void TdfmNumeroNota::ligaSinais()
{
    // Assigned during construction, so a replacement has to be set after the window is built or it
    // is overwritten here.
    pesquisaEmpresa = [this](QString &codigo, QString &nome) {
        return PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, codigo, nome, this);
    };
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmNumeroNota::btnEmpresaClick);
    connect(edEmpresa, &QLineEdit::editingFinished, this, &TdfmNumeroNota::edEmpresaExit);
    // Typing makes the chosen id stale, so it is dropped and edEmpresaExit looks the name up
    // again. textEdited does not fire on setText, which lets the code fill in a name without
    // losing the id it has just set.
    connect(edEmpresa, &QLineEdit::textEdited, this, [this] { iCodigoEmpresa = 0; });
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmNumeroNota::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmNumeroNota::btnLimparClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmNumeroNota::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmNumeroNota::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmNumeroNota::btnFecharClick);
    connect(grdNumero->horizontalHeader(), &QHeaderView::sectionClicked, this, &TdfmNumeroNota::ordenaPor);
    connect(qrNumero, &TDBQuery::afterScroll, this, [this] {
        mostraLinha();
        controles();
    });
    // Grid and query follow each other: this moves the query to the grid's row, and controles
    // moves the grid to the query's record. Comparing the two positions first ends the exchange
    // once they agree; without it each move could set off another.
    connect(grdNumero->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && qrNumero->active() && atual.row() != qrNumero->recNo())
                    qrNumero->setRecNo(atual.row());
            });
}

// The user's default company is chosen at the start.
void TdfmNumeroNota::empresaPadrao()
{
    if (DM)
    {
        const int empresa = DM->getEmpresa();
        QString nome;
        try
        {
            nome = NomeEmpresaNumeracao(*DM->unConn, empresa);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgInformation);
        }
        // The id is taken only together with a name. After an error or an empty name it stays 0
        // and the user has to choose a company. The default is filled in but not searched for.
        if (!nome.isEmpty())
        {
            iCodigoEmpresa = empresa;
            edEmpresa->setText(nome);
        }
    }
}

void TdfmNumeroNota::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    edEmpresa->setFocus();
}

// The old company is forgotten before the look-up opens, so giving up the look-up leaves no
// company chosen. The rows already in the grid stay until the next search or clearing.
void TdfmNumeroNota::btnEmpresaClick()
{
    iCodigoEmpresa = 0;
    edEmpresa->clear();
    QString codigo, nome;
    if (pesquisaEmpresa && pesquisaEmpresa(codigo, nome))
    {
        iCodigoEmpresa = codigo.toInt();
        edEmpresa->setText(nome);
        btnBuscarClick();
    }
}

// Runs whenever editing of the field finishes, by Enter or by leaving it. An empty name, or a
// company whose id is already known, ends it at once, so passing through the field does not repeat
// the search.
void TdfmNumeroNota::edEmpresaExit()
{
    const QString nome = edEmpresa->text().trimmed();
    if (nome.isEmpty() || iCodigoEmpresa > 0)
        return;
    int id = 0;
    try
    {
        id = EmpresaPeloNome(*DM->unConn, nome);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return;
    }
    // 0 means no company was found. iCodigoEmpresa is still 0 then, so leaving the field again
    // repeats the look-up and the message.
    if (id == 0)
    {
        Mensagem(QStringLiteral("Verifique o nome da Empresa! Nenhuma empresa localizada com este nome."),
                 QStringLiteral("Nome inválido!"), MsgInformation, lSim);
        return;
    }
    iCodigoEmpresa = id;
    btnBuscarClick();
}

// The common path for loading rows: the button, the look-up, a typed name and a new sort order all
// come through here.
void TdfmNumeroNota::btnBuscarClick()
{
    if (iCodigoEmpresa < 1)
    {
        Mensagem(QStringLiteral("Favor selecionar uma empresa antes da pesquisa."), QStringLiteral("Atenção!"),
                 MsgInformation, lSim);
        return;
    }
    try
    {
        // Declared inside the try block, so it is destroyed before the catch block shows its
        // message.
        TAguarde aguarde(this, QStringLiteral("Aguarde! Buscando registros..."));
        // An edit in progress is dropped before the rows under it are replaced.
        cancelaEdicao();
        AbreNumeracao(*qrNumero, iCodigoEmpresa, fOrdem, fAscendente);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Also runs after a failure, so that fields and buttons match whatever state the query was
    // left in.
    grdNumero->resizeColumnsToContents();
    mostraLinha();
    controles();
}

void TdfmNumeroNota::btnLimparClick()
{
    cancelaEdicao();
    edEmpresa->clear();
    iCodigoEmpresa = 0;
    // Closed before mostraLinha, which blanks the fields when the query is inactive.
    qrNumero->close();
    mostraLinha();
    controles();
}

void TdfmNumeroNota::btnAlterarClick()
{
    // The permission is asked first, so a user without it does not get as far as the messages
    // about the row.
    if (!PermissaoConcedida(PERM_CONFIGURACOES_NUMERACAO_DOCUMENTOS_ALTERAR, 0, true,
                            QStringLiteral("Alterar a Numeração dos Documentos")))
        return;
    if (!qrNumero->active() || qrNumero->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro para ser alterado!"), MsgInformation);
        return;
    }
    if (fEditando)
        return;
    fEditando = true;
    // Has to come before setFocus: the fields sit in gbDados, which is disabled outside an edit,
    // and a disabled widget does not take the focus.
    controles();
    edSequencia->setFocus();
    edSequencia->selectAll();
}

// Checks, writes and reloads, in that order. Each failed check returns with fEditando still set,
// so the typed values stay on the screen and can be corrected.
void TdfmNumeroNota::btnSalvarClick()
{
    if (!fEditando)
        return;
    setFocus(); // the edit being typed in hands its text over
    if (edSequencia->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("O Campo [Último Número Utilizado] não pode ficar em branco!"),
                 QStringLiteral("Campo obrigatório!"), MsgInformation, lSim);
        edSequencia->setFocus();
        return;
    }
    if (edSerie->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("O Campo [Série] não pode ficar em branco!"), QStringLiteral("Campo obrigatório!"),
                 MsgInformation, lSim);
        edSerie->setFocus();
        return;
    }
    // Kept before the refresh to find the row again. The operation is used rather than the id of
    // the series row, because a type without a series row has a null id until it is saved.
    const QVariant operacao = qrNumero->value(QStringLiteral("id_operacao"));
    // The comparison is with the series typed, not the one loaded, so changing the series checks
    // against that other series. If the highest number issued is 150, typing 149 is refused and
    // 150 is accepted, since the field holds the last number used and not the next one.
    if (const int emitido = ultimoEmitido(); edSequencia->text().trimmed().toInt() < emitido)
    {
        // A number below one already issued in the series would be issued twice.
        Mensagem(QStringLiteral("O último número utilizado não pode ser menor que %1, o maior número já emitido "
                                "nesta série: um número fiscal não pode ser usado duas vezes.")
                     .arg(emitido),
                 QStringLiteral("Numeração inválida!"), MsgError, lSim);
        edSequencia->setFocus();
        return;
    }
    {
        // The inner block ends the waiting notice before the refresh.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando dados..."));
        if (!grava())
            return; // the row stays in edition
    }
    // Cleared before the refresh, so that an afterScroll raised by refresh or locate already runs
    // controles in the browsing state.
    fEditando = false;
    qrNumero->refresh();
    qrNumero->locate(QStringLiteral("id_operacao"), operacao);
    mostraLinha();
    controles();
    // Possible only after controles, which enables the grid again.
    grdNumero->setFocus();
}

// The highest number a fiscal document of the company holds in the model and series typed (0 for a type that is
// no fiscal model, or a series with no document).
int TdfmNumeroNota::ultimoEmitido() const
{
    return UltimoNumeroEmitido(*DM->unConn, qrNumero->value(QStringLiteral("id_operacao")), iCodigoEmpresa,
                               edSerie->text().trimmed().toInt());
}

// The series row is updated, or created for a type the company has none for; success only when one row was
// written, and then committed.
bool TdfmNumeroNota::grava()
{
    TNumeracao n;
    n.id = qrNumero->value(QStringLiteral("id"));
    n.idTipoOperacao = qrNumero->value(QStringLiteral("id_operacao"));
    n.idEmpresa = iCodigoEmpresa;
    n.sequencia = edSequencia->text().trimmed().toInt();
    n.serie = edSerie->text().trimmed().toInt();
    try
    {
        // A null id means the company has no row for this type. n.id stays null and the new key
        // travels in novoId, so GravaNumeracao receives the two cases apart.
        if (n.id.isNull())
        {
            n.novoId = fGeraID(QStringLiteral("tipo_operacao_numero"), QStringLiteral("id"),
                               QStringLiteral("seq_tipo_operacao_numero_id"));
            if (n.novoId == 0)
                return false; // fGeraID said why
        }
        // False is reported as a missing row and keeps the edit open; a database error arrives as
        // an exception and ends in the catch block.
        if (!GravaNumeracao(*DM->unConn, n))
        {
            Mensagem(QStringLiteral("A numeração deste documento não foi encontrada para gravação. Busque os "
                                    "registros novamente."),
                     MsgError);
            return false;
        }
        return true;
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
}

// Throws away the typed text by showing the query's values again. It does not update the buttons:
// callers that leave the window open call controles afterwards.
void TdfmNumeroNota::cancelaEdicao()
{
    fEditando = false;
    mostraLinha();
}

// One button with two roles. During an edit the first ESC only cancels it, and a second ESC closes
// the window.
void TdfmNumeroNota::btnFecharClick()
{
    if (fEditando)
    {
        cancelaEdicao();
        controles();
        return;
    }
    FechaJanela(this);
}

void TdfmNumeroNota::navega(QPushButton *b)
{
    // Moving during an edit would leave the typed values beside another record.
    if (!qrNumero->active() || fEditando)
        return;
    if (b == btnPrimeiro)
        qrNumero->first();
    else if (b == btnAnterior)
        qrNumero->prior();
    else if (b == btnProximo)
        qrNumero->next();
    else if (b == btnUltimo)
        qrNumero->last();
    controles();
}

// A new column starts ascending and the same column again turns the order round. The window starts
// ordered by tip_ope_descricao ascending, so a first click on that heading gives descending, while
// a first click on the series gives ascending and a second one descending.
void TdfmNumeroNota::ordenaPor(int coluna)
{
    const QString campo = modelo->columns().value(coluna).field;
    if (campo.isEmpty() || fEditando)
        return;
    fAscendente = campo == fOrdem ? !fAscendente : true;
    fOrdem = campo;
    grdNumero->horizontalHeader()->setSortIndicatorShown(true);
    grdNumero->horizontalHeader()->setSortIndicator(coluna, fAscendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    // With no open query the order is just remembered and used by the next search.
    if (qrNumero->active())
        btnBuscarClick();
}

// Fills the fields from the current record. With no record, or with a null column such as a series
// not created yet, the field is left blank rather than showing 0.
void TdfmNumeroNota::mostraLinha()
{
    const bool linha = qrNumero->active() && !qrNumero->isEmpty();
    const auto texto = [this, linha](const char *coluna) {
        const QVariant v = linha ? qrNumero->value(QLatin1String(coluna)) : QVariant();
        return v.isNull() ? QString() : v.toString();
    };
    edOperacao->setText(texto("tip_ope_descricao"));
    edSequencia->setText(texto("tip_ope_num_sequencia"));
    edSerie->setText(texto("tip_ope_num_serie"));
}

// Derives the state of the widgets from the query and fEditando, so it can be called at any time
// and as often as needed.
void TdfmNumeroNota::controles()
{
    const bool linha = qrNumero->active() && !qrNumero->isEmpty();
    btnAlterar->setEnabled(linha && !fEditando);
    btnSalvar->setEnabled(fEditando);
    gbDados->setEnabled(fEditando);
    // Locked with the company fields so that the record being edited cannot change before it is
    // saved or cancelled.
    grdNumero->setEnabled(!fEditando);
    for (QWidget *w : {static_cast<QWidget *>(edEmpresa), static_cast<QWidget *>(btnEmpresa),
                       static_cast<QWidget *>(btnBuscar), static_cast<QWidget *>(btnLimpar)})
        w->setEnabled(!fEditando);
    btnFechar->setText(fEditando ? QStringLiteral("&Cancelar") : QStringLiteral("&Fechar (ESC)"));
    btnFechar->setToolTip(fEditando ? QStringLiteral("Cancelar as alterações realizadas no registro (ESC)")
                                    : QStringLiteral("Fecha este formulário (ESC)"));
    // recNo counts from 0 and atual from 1. On the last of three rows recNo is 2, so atual and
    // total are both 3: next and last go off, first and previous stay on. With no row both are 0
    // and all four go off.
    const int atual = linha ? qrNumero->recNo() + 1 : 0;
    const int total = linha ? qrNumero->recordCount() : 0;
    btnPrimeiro->setEnabled(linha && !fEditando && atual > 1);
    btnAnterior->setEnabled(linha && !fEditando && atual > 1);
    btnProximo->setEnabled(linha && !fEditando && atual < total);
    btnUltimo->setEnabled(linha && !fEditando && atual < total);
    // Brings the grid to the query's record after the navigation buttons or locate; skipped when
    // it is already there.
    if (linha && grdNumero->currentIndex().row() != qrNumero->recNo())
        grdNumero->setCurrentIndex(modelo->index(qrNumero->recNo(), 0));
}

// Shortcuts press the buttons themselves, so they obey the same enabled states. A key whose button
// is disabled is still consumed: F4 outside an edit does nothing.
void TdfmNumeroNota::keyPressEvent(QKeyEvent *e)
{
    const QPair<int, QPushButton *> teclas[] = {{Qt::Key_F10, btnBuscar},
                                                {Qt::Key_F6, btnLimpar},
                                                {Qt::Key_F3, btnAlterar},
                                                {Qt::Key_F4, btnSalvar},
                                                {Qt::Key_Escape, btnFechar}};
    for (const auto &[tecla, b] : teclas)
    {
        if (e->key() == tecla)
        {
            if (b->isEnabled())
                b->click();
            return;
        }
    }
    // Enter acts like Tab. In the company field it also finishes the editing, which triggers
    // edEmpresaExit.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmNumeroNota::closeEvent(QCloseEvent *e)
{
    // Closing the window drops unsaved values without asking.
    cancelaEdicao();
    qrNumero->close();
    QWidget::closeEvent(e);
}
