// unEntrada: the closing panel of the goods-entry window: the instalments with their debit/credit adjustments,
// the note's data, the freight bill outside the NF-e and the observation.
#include "purchases/unEntrada.h"

#include "core/uEditNumero.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unPesquisar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Makes a money field with two decimals and no arrows. The range clamps what code sets as well as
// what is typed: a negative value becomes 0. Read-only stops the user but not setValue, which is
// how the totals are shown. It has no parent until a layout takes it.
QDoubleSpinBox *dinheiro(bool somenteLeitura = false)
{
    auto *s = new TEditNumero;
    s->setRange(0, 999999999.99);
    s->setDecimals(2);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setReadOnly(somenteLeitura);
    return s;
}

QDateEdit *campoData()
{
    auto *d = new QDateEdit;
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Goes through text with two decimals so that binary rounding noise never reaches Currency:
// 0.30000000000000004 becomes "0.30". QString::number writes a dot whatever the system language,
// so the text doesn't change with the locale.
Currency moedaDe(const QDoubleSpinBox *s)
{
    return Currency::fromText(QString::number(s->value(), 'f', 2).toStdString());
}

// Enter pressed on the grid itself runs `acao`; Enter that an open cell editor passes on is left to the view.
class TEnterNaGrade : public QObject
{
public:
    // The grid becomes the filter's parent, so the filter is destroyed with it and fGrade needs no
    // release of its own.
    TEnterNaGrade(QWidget *grade, std::function<void()> acao) : QObject(grade), fGrade(grade), fAcao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // While a cell is being edited the focus is on the editor, not on the grid. A key event
        // the editor passes up therefore fails this test and follows the normal path, and the edit
        // isn't cut short by a cursor move.
        if (e->type() == QEvent::KeyPress && QApplication::focusWidget() == fGrade)
        {
            const int tecla = static_cast<QKeyEvent *>(e)->key();
            // Qt reports the main key as Key_Return and the keypad one as Key_Enter; both have to
            // be tested.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            {
                fAcao();
                // Consumes the key, so the view doesn't act on the same Enter after `acao` has
                // run.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget *fGrade;
    std::function<void()> fAcao;
};
} // namespace

// Puts together the four tabs and the side column. paginaParcelas and paginaFrete create the
// buttons and the grid that are wired at the end, so both have to run before the connections are
// made.
void TdfmEntrada::montaPainelFechamento()
{
    pnFecha = new QWidget;
    auto *l = new QHBoxLayout(pnFecha);
    pgFechamento = new QTabWidget;
    pgFechamento->addTab(paginaParcelas(), QStringLiteral("&Parcelas"));

    auto *nota = new QWidget;
    auto *f = new QFormLayout(nota);
    edtChaveNota = new QLineEdit;
    edtChaveNota->setMaxLength(44);
    edEmissaoNFE = campoData();
    edRecNFE = campoData();
    edNumNFE = new QSpinBox;
    edSerieNFE = new QSpinBox;
    edModeloNFE = new QSpinBox;
    for (QSpinBox *s : {edNumNFE, edSerieNFE, edModeloNFE})
        s->setRange(-1, 999999999);
    grpModelo = new QComboBox;
    grpModelo->addItems({QStringLiteral("Fiscal Eletrônica"), QStringLiteral("Nota Fiscal"),
                         QStringLiteral("Fiscal Avulsa"), QStringLiteral("Fiscal Produtor")});
    lbEmissaoNota = new QLabel(QStringLiteral("Emissão NFe"));
    lbNumeroNota = new QLabel(QStringLiteral("Número nfe"));
    f->addRow(QStringLiteral("Chave"), edtChaveNota);
    f->addRow(lbEmissaoNota, edEmissaoNFE);
    f->addRow(QStringLiteral("Lançamento(SPED)"), edRecNFE);
    f->addRow(lbNumeroNota, edNumNFE);
    f->addRow(QStringLiteral("Série"), edSerieNFE);
    f->addRow(QStringLiteral("Modelo"), edModeloNFE);
    f->addRow(QStringLiteral("Tipo Nota Fiscal"), grpModelo);
    pgFechamento->addTab(nota, QStringLiteral("&Dados da nota"));
    pgFechamento->addTab(paginaFrete(), QStringLiteral("Co&nhecimento de transporte"));
    auto *obs = new QWidget;
    auto *lo = new QVBoxLayout(obs);
    edtObservacao = new QLineEdit;
    edtObservacao->setMaxLength(200);
    lo->addWidget(edtObservacao);
    lo->addStretch();
    pgFechamento->addTab(obs, QStringLiteral("Observa&ção"));
    l->addWidget(pgFechamento, 1);

    // On the right: number, buyer, total, the options and the two buttons.
    auto *lado = new QVBoxLayout;
    auto *fl = new QFormLayout;
    edtNumeroNota = new QLineEdit;
    edtNumeroNota->setReadOnly(true);
    CboComprador = new QComboBox;
    edtTotalNota = dinheiro(true);
    fl->addRow(QStringLiteral("Número documento"), edtNumeroNota);
    fl->addRow(QStringLiteral("Comprador"), CboComprador);
    fl->addRow(QStringLiteral("Total nota"), edtTotalNota);
    lado->addLayout(fl);
    ChkCusto = new QCheckBox(QStringLiteral("Atualiza Custo"));
    ChkCusto->setChecked(true);
    ChkVenda = new QCheckBox(QStringLiteral("Atualiza Valor Venda"));
    chkValidaParcelas = new QCheckBox(QStringLiteral("Não Validar Parcelas"));
    chkValidaParcelas->setToolTip(QStringLiteral("Não valida as parcelas que vão ser lançadas no contas a pagar."));
    for (QCheckBox *c : {ChkCusto, ChkVenda, chkValidaParcelas})
        lado->addWidget(c);
    lado->addStretch();
    btnFinaliza = new QPushButton(QStringLiteral("&Finaliza"));
    btnVoltaFecha = new QPushButton(QStringLiteral("&Voltar"));
    lado->addWidget(btnFinaliza);
    lado->addWidget(btnVoltaFecha);
    l->addLayout(lado);

    connect(btnConfirmaParcela, &QPushButton::clicked, this, [this] { btnConfirmaParcelaClick(); });
    connect(btnRetiraParcela, &QPushButton::clicked, this, [this] { btnRetiraParcelaClick(); });
    connect(btnIncluiValorLancamento, &QPushButton::clicked, this, [this] { btnIncluiValorLancamentoClick(); });
    connect(btnExcluiValorLancamento, &QPushButton::clicked, this, [this] { btnExcluiValorLancamentoClick(); });
    connect(btnFreteTransportadora, &QPushButton::clicked, this, [this] { EdtFreteTransportadoraButtonClick(); });
    // Fires when the current tab changes, which refreshes the captions of the note's data before
    // the user reads them.
    connect(pgFechamento, &QTabWidget::currentChanged, this, [this] { pgFechamentoChange(); });
    // Enter in a cell's editor is the editor's (it ends the edit and the view writes the value back); Enter on the
    // grid itself walks it.
    AoEnterNaGrade(Grid_Parcelas, [this] { Grid_ParcelasKeyPress(); });
}

// Gives a grid its own Enter action. Besides installing the filter it sets a dynamic property on
// the grid, which the filter itself doesn't read; it is there for code that asks whether the grid
// handles Enter on its own. Calling this twice on one grid would install two filters.
void AoEnterNaGrade(QAbstractItemView *grade, std::function<void()> acao)
{
    grade->installEventFilter(new TEnterNaGrade(grade, std::move(acao)));
    grade->setProperty("enterProprio", true);
}

// Only the two captions depend on the operation: a manual entry speaks of a note, the others of an
// NFe. The fields and their values aren't touched.
void TdfmEntrada::pgFechamentoChange()
{
    const bool manual = fDm->cab.idOperacao == kOperacaoEntradaManual;
    lbEmissaoNota->setText(manual ? QStringLiteral("Emissão Nota") : QStringLiteral("Emissão NFe"));
    lbNumeroNota->setText(manual ? QStringLiteral("Número Nota") : QStringLiteral("Número nfe"));
}

// Walks the grid cell by cell and leaves it at the end. With 5 columns and 2 rows, Enter on row 0,
// column 4 goes to row 1, column 0, and on row 1, column 4 to the buyer. With no current cell the
// column is -1, so the first Enter lands on row 0, column 0.
void TdfmEntrada::Grid_ParcelasKeyPress()
{
    const int linhas = Grid_Parcelas->rowCount();
    if (linhas == 0)
        return;
    const int linha = qMax(Grid_Parcelas->currentRow(), 0);
    const int coluna = Grid_Parcelas->currentColumn();
    if (coluna < Grid_Parcelas->columnCount() - 1)
        Grid_Parcelas->setCurrentCell(linha, coluna + 1);
    else if (linha + 1 < linhas)
        Grid_Parcelas->setCurrentCell(linha + 1, 0);
    else
        CboComprador->setFocus();
}

// Builds the instalment tab and returns it without a parent; addTab takes it over. The fields made
// here are shared with the instalment handlers further down.
QWidget *TdfmEntrada::paginaParcelas()
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Condição de pagamento")));
    auto *g = new QGridLayout;
    cboTipoPag = new QComboBox;
    // The item carries its type as data, and Limpa_Parcela finds it again by that value rather
    // than by its position.
    cboTipoPag->addItem(QStringLiteral("CARTEIRA"), kPagamentoCarteira); // the only type of an entry
    CboBanco = new QComboBox;
    CboBanco->setMinimumWidth(260);
    QtdParcela = new QSpinBox;
    QtdParcela->setRange(1, 999);
    edParcelavcto = campoData();
    edParcelaVlr = dinheiro();
    btnConfirmaParcela = new QPushButton(QStringLiteral("+"));
    btnConfirmaParcela->setToolTip(QStringLiteral("Inclui a parcela."));
    btnRetiraParcela = new QPushButton(QStringLiteral("-"));
    btnRetiraParcela->setToolTip(QStringLiteral("Retira a parcela."));
    const QStringList rotulos{QStringLiteral("Tipo pagamento"), QStringLiteral("Caixa destino"), QStringLiteral("Qtd"),
                              QStringLiteral("Vencimento"), QStringLiteral("Valor")};
    // Labels and fields are paired by position, and the loop count is fixed at five. A new field
    // needs an entry in both lists, a higher count and new columns for the two buttons, which sit
    // at 5 and 6.
    QWidget *campos[] = {cboTipoPag, CboBanco, QtdParcela, edParcelavcto, edParcelaVlr};
    for (int i = 0; i < 5; ++i)
    {
        g->addWidget(new QLabel(rotulos[i]), 0, i);
        g->addWidget(campos[i], 1, i);
    }
    g->addWidget(btnConfirmaParcela, 1, 5);
    g->addWidget(btnRetiraParcela, 1, 6);
    l->addLayout(g);
    Grid_Parcelas = new QTableWidget(0, 5);
    Grid_Parcelas->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Tipo pagamento"),
                                              QStringLiteral("Conta destino"), QStringLiteral("Vencimento"),
                                              QStringLiteral("Valor")});
    // Cells open by double click or by the platform's edit key, not by typing or by a single
    // click. Enter on a closed cell stays free for walking the grid.
    Grid_Parcelas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Grid_Parcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Parcelas->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Grid_Parcelas, 1);
    auto *t = new QHBoxLayout;
    edtTotalParcelas = dinheiro(true);
    t->addStretch();
    t->addWidget(new QLabel(QStringLiteral("Total parcelas")));
    t->addWidget(edtTotalParcelas);
    t->addWidget(new QLabel(QStringLiteral("< = >")));
    l->addLayout(t);
    auto *a = new QHBoxLayout;
    a->addWidget(new QLabel(QStringLiteral("Lançamento Débito/Crédito nas Parcelas")));
    cboTipoLancamento = new QComboBox;
    // The handlers compare the index with 0 to tell debit from the rest, so the debit entry has to
    // stay first.
    cboTipoLancamento->addItems({QStringLiteral("Débito"), QStringLiteral("Crédito")});
    edtValorLancamento = dinheiro();
    btnIncluiValorLancamento = new QPushButton(QStringLiteral("+"));
    btnIncluiValorLancamento->setToolTip(QStringLiteral("Lança o valor nas parcelas."));
    btnExcluiValorLancamento = new QPushButton(QStringLiteral("-"));
    btnExcluiValorLancamento->setToolTip(QStringLiteral("Retira o lançamento das parcelas."));
    a->addWidget(new QLabel(QStringLiteral("Tipo lançamento")));
    a->addWidget(cboTipoLancamento);
    a->addWidget(new QLabel(QStringLiteral("Valor")));
    a->addWidget(edtValorLancamento);
    a->addWidget(btnIncluiValorLancamento);
    a->addWidget(btnExcluiValorLancamento);
    a->addStretch();
    l->addLayout(a);
    return p;
}

QWidget *TdfmEntrada::paginaFrete()
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Informações de frete fora da nfe")));
    auto *f = new QFormLayout;
    edChaveFrete = new QLineEdit;
    edChaveFrete->setMaxLength(44);
    edtFreteCFOP = new QLineEdit;
    edtFreteCFOP->setMaxLength(4);
    edtFreteCST = new QLineEdit;
    edtFreteCST->setMaxLength(4);
    edtFreteValor = dinheiro();
    EdFreteVencimento = campoData();
    EdtFreteTransportadora = new QLineEdit;
    // The user can't type a carrier. The field shows its name, while its id is kept in the
    // widget's dynamic property "id", so changing the text alone doesn't change the carrier.
    EdtFreteTransportadora->setReadOnly(true);
    btnFreteTransportadora = new QPushButton(QStringLiteral("..."));
    btnFreteTransportadora->setToolTip(QStringLiteral("Pesquisa a transportadora."));
    auto *transp = new QHBoxLayout;
    transp->addWidget(EdtFreteTransportadora, 1);
    transp->addWidget(btnFreteTransportadora);
    edtFreteNumero = new QLineEdit;
    edtFreteEmissao = campoData();
    f->addRow(QStringLiteral("Chave"), edChaveFrete);
    f->addRow(QStringLiteral("CFOP"), edtFreteCFOP);
    f->addRow(QStringLiteral("CST"), edtFreteCST);
    f->addRow(QStringLiteral("Valor"), edtFreteValor);
    f->addRow(QStringLiteral("Vencimento"), EdFreteVencimento);
    f->addRow(QStringLiteral("Transportadora"), transp);
    f->addRow(QStringLiteral("Número"), edtFreteNumero);
    f->addRow(QStringLiteral("Emissão"), edtFreteEmissao);
    l->addLayout(f);
    l->addStretch();
    return p;
}

// Refills the list for the company now selected, so it has to run again when that changes. The
// list is cleared first to avoid duplicates; the first item added to the empty list becomes the
// current one, and with no open cashbox nothing is selected.
void TdfmEntrada::carregaCaixas()
{
    CboBanco->clear();
    for (const TCaixaEntrada &c : fDm->CaixasAbertos(cboEmpresa->currentData().toInt()))
    {
        CboBanco->addItem(c.rotulo, c.id);
        // Each item holds two values: the id under the default role and the account under the next
        // one. caixaEscolhido reads both back, so the roles must agree in the two methods.
        CboBanco->setItemData(CboBanco->count() - 1, c.conta, Qt::UserRole + 1);
    }
}

// Rebuilds the cashbox from the selected item, without a new query. With nothing selected it
// returns a default one; btnConfirmaParcelaClick avoids that case by checking the fields first.
TCaixaEntrada TdfmEntrada::caixaEscolhido() const
{
    if (CboBanco->currentIndex() < 0)
        return {};
    return {CboBanco->currentData().toInt(), CboBanco->currentData(Qt::UserRole + 1).toInt(), CboBanco->currentText()};
}

// Redraws the rows and then the sum, for use after the instalments in fDm have changed.
// Soma_Parcela, in contrast, updates the sum but leaves the grid as it is.
void TdfmEntrada::mostraTotalParcelas()
{
    mostraParcelas();
    edtTotalParcelas->setValue(fDm->SomaParcelas().toDouble());
}

// Tells whether an instalment can be added. A value of zero or less is refused without a message;
// for a missing field the user is told. An exception also counts as a refusal.
bool TdfmEntrada::Verifica_Campos_Parcela()
{
    try
    {
        if (edParcelaVlr->value() <= 0)
            return false;
        // All the conditions are evaluated when the table is built, but the loop stops at the
        // first missing field, so the order of the rows is the order in which the user is asked.
        const struct
        {
            bool falta;
            const char *titulo;
            QWidget *campo;
        } regras[] = {
            {cboTipoPag->currentIndex() < 0, "Informar o Tipo Pagamento.", cboTipoPag},
            {CboBanco->currentIndex() < 0, "Informar o Banco Destino.", CboBanco},
            {QtdParcela->value() < 1, "Informar Quantidade de Parcelas.", QtdParcela},
        };
        for (const auto &r : regras)
            if (r.falta)
            {
                paineis->setCurrentWidget(pnFecha);
                r.campo->setFocus();
                Mensagem(QStringLiteral("Preenchimento de Campo Obrigatório"), QString::fromUtf8(r.titulo),
                         MsgInformation, lSim);
                return false;
            }
        return true;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao verificar os campos da parcela. ") + TextoErro(e), MsgError, 0);
        return false;
    }
}

// Adds several instalments and then fits them to the note's total. The fitting is done only for a
// quantity above 1; a single instalment keeps the value that was typed, even if it doesn't cover
// the total.
void TdfmEntrada::Inclui_Parcelas()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao validar as parcelas do formulário. "), [&] {
        fDm->IncluiParcelas(qMax(1, QtdParcela->value()), edParcelavcto->date(), moedaDe(edParcelaVlr),
                            caixaEscolhido());
        Soma_Parcela(false);
        if (QtdParcela->value() > 1)
            Valida_Parcelas();
    });
}

void TdfmEntrada::Valida_Parcelas()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao validar as parcelas do formulário. "), [&] {
        auto &parcelas = fDm->TbParcela;
        if (parcelas.isEmpty())
            return;
        // Every row counts here, also one of zero or less: the first takes the remainder.
        Currency soma;
        // Each value is rounded before it is added, so the sum is compared with the total in whole
        // cents and a hidden fraction can't cause a correction.
        for (const TParcelaEntrada &p : parcelas)
            soma = (soma + p.VALOR.round(2)).round(2);
        const Currency total = fDm->totais.total.round(2);
        if (soma != total)
            parcelas.first().VALOR = (parcelas.first().VALOR + total - soma).round(2);
        mostraParcelas();
    });
}

// Shows the current sum and passes on the answer of the data module's check. False can also mean
// that an exception was reported here. The callers in this panel pass false and use it for the
// displayed sum, ignoring the result.
bool TdfmEntrada::Soma_Parcela(bool confere)
{
    try
    {
        edtTotalParcelas->setValue(fDm->SomaParcelas().toDouble());
        return fDm->Soma_Parcela(confere);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao Somar as Parcelas do formulário. ") + TextoErro(e), MsgError, 0);
        return false;
    }
}

void TdfmEntrada::Limpa_Parcela()
{
    // The cashbox stays the one the closing panel chose for the entry.
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Limpar os Campos da Parcela. "), [&] {
        // findData gives -1 if the type isn't in the list; qMax then falls back to the first item
        // instead of leaving the field without a selection.
        cboTipoPag->setCurrentIndex(qMax(0, cboTipoPag->findData(kPagamentoCarteira)));
        QtdParcela->setValue(1);
        edParcelavcto->setDate(SERVIDOR_DATA());
        edtValorLancamento->setValue(0);
        cboTipoLancamento->setCurrentIndex(-1);
    });
}

// Adds what the fields describe, proposes what is still to be paid and refreshes the grid. The
// refresh at the end also runs when the check refused the fields, but not when a single instalment
// is rejected by IncluiParcelas.
void TdfmEntrada::btnConfirmaParcelaClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Lançar a Condição de Pagamento. "), [&] {
        if (Verifica_Campos_Parcela())
        {
            if (QtdParcela->value() > 1)
                Inclui_Parcelas();
            else if (!fDm->IncluiParcelas(1, edParcelavcto->date(), moedaDe(edParcelaVlr), caixaEscolhido()))
                return;
            Soma_Parcela(false);
            const Currency falta = (fDm->totais.total - fDm->SomaParcelas()).round(2);
            // Proposes the remainder as the next value: with a total of 500.00 and 200.00 entered,
            // the field shows 300.00. Once the total is reached or passed it shows 0, and
            // Verifica_Campos_Parcela then turns down a further click without adding a row.
            edParcelaVlr->setValue(falta > Currency(0) ? falta.toDouble() : 0);
        }
        mostraTotalParcelas();
        if (Grid_Parcelas->rowCount() > 0)
            Grid_Parcelas->setCurrentCell(0, 0);
        Grid_Parcelas->setFocus();
    });
}

void TdfmEntrada::btnRetiraParcelaClick()
{
    fDm->RetiraParcela(Grid_Parcelas->currentRow());
    // Computed after the removal, so the value just taken out counts as missing and is offered for
    // a new instalment. If nothing is missing, the field keeps what it had, unlike after an
    // inclusion, which sets it to 0.
    const Currency falta = (fDm->totais.total - fDm->SomaParcelas()).round(2);
    if (falta > Currency(0))
        edParcelaVlr->setValue(falta.toDouble());
    mostraTotalParcelas();
    cboTipoPag->setFocus();
}

void TdfmEntrada::btnIncluiValorLancamentoClick()
{
    fDm->LancaDebitoCredito(moedaDe(edtValorLancamento), cboTipoLancamento->currentIndex() != 0);
    mostraTotalParcelas();
}

void TdfmEntrada::btnExcluiValorLancamentoClick()
{
    // The last argument turns the posting into a removal. Type and value come from the fields as
    // they stand at the click, not from a record of the earlier posting.
    fDm->LancaDebitoCredito(moedaDe(edtValorLancamento), cboTipoLancamento->currentIndex() != 0, true);
    mostraTotalParcelas();
}

void TdfmEntrada::EdtFreteTransportadoraButtonClick()
{
    QString codigo, nome;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Fornecedor_Transportadora(QString()); }, codigo,
                         nome, this))
    {
        // Leaving the search without a choice removes the carrier chosen before. Name, id, CST and
        // CFOP are cleared together, since the two codes came with that carrier; id 0 stands for
        // no carrier.
        EdtFreteTransportadora->clear();
        EdtFreteTransportadora->setProperty("id", 0);
        edtFreteCST->clear();
        edtFreteCFOP->clear();
        return;
    }
    escolheTransportadora(codigo.toInt());
}

// Fills the freight fields from the carrier's record. A carrier that isn't found and a failed
// query end the same way, with `t` empty, so the lines below clear the four values instead of
// leaving those of the previous carrier.
void TdfmEntrada::escolheTransportadora(int idPessoa)
{
    std::optional<TDmEntrada::TTransportadora> t;
    try
    {
        t = fDm->Transportadora(idPessoa);
    }
    catch (const std::exception &e)
    {
        // The carrier stays unchosen: the save refuses a freight bill without one.
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar o fornecedor do tipo transportadora ao formulário. ") +
                     TextoErro(e),
                 MsgError, 0);
    }
    EdtFreteTransportadora->setText(t ? t->nome : QString());
    // The id is stored only when the record was loaded, so the field never holds an id without its
    // data. CST and CFOP are replaced on each choice, including anything typed there by hand.
    EdtFreteTransportadora->setProperty("id", t ? idPessoa : 0);
    edtFreteCST->setText(t ? t->cst : QString());
    edtFreteCFOP->setText(t ? t->cfop : QString());
}
