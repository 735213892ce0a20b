// unEstornoRomaneio: the return window.
#include "core/catalogues/uCodigos.h"
#include "sales/unEstornoRomaneio.h"

#include "core/data/DatasetModel.h"
#include "core/uFiltroGrade.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "reports/ReportEngine.h"
#include "sales/uServicosVenda.h"
#include "sales/unPesquisaEstornoRomaneio.h"
#include "sales/unRelatoriosVenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// A quantity as the grid shows it (",0.000"): "1,000" for one unit, "1.234,500".
QString textoQuantidade(double q)
{
    // The double passes through Currency before it is formatted, so a quantity beyond the
    // currency's range meets that type's limits here as well.
    return TextoValor(Currency::fromDouble(q), 3);
}

QLineEdit *Campo(const QString &rotulo, QFormLayout *f, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    f->addRow(rotulo, e);
    return e;
}

// Columns of the item grid.
enum
{
    // The order must match the header labels set in the constructor, since the cells are addressed
    // by these values. cColunas comes last and so equals the number of columns, 13 here; a new
    // column goes before it and needs its label at the same position.
    cSel,
    cCodigo,
    cProduto,
    cFabricante,
    cUnidade,
    cSaldo,
    cQuantidade,
    cUnitario,
    cDesconto,
    cTotal,
    cConversao,
    cQuantidadeNota,
    cUnitarioNota,
    cColunas
};

} // namespace

// Builds a form row with a read-only text and a "..." button, handing both back through the
// reference parameters. The text cannot be typed, so it changes only together with the id that the
// button's handler stores beside it.
void CampoComBotao(const QString &rotulo, QFormLayout *f, QWidget *pai, QLineEdit *&e, QPushButton *&b)
{
    auto *h = new QHBoxLayout;
    e = new QLineEdit(pai);
    e->setReadOnly(true);
    b = new QPushButton(QStringLiteral("..."), pai);
    h->addWidget(e);
    h->addWidget(b);
    f->addRow(rotulo, h);
}

void MostraDocumentoDevolucao(int idDocumento)
{
    TReport report;
    // The id goes to the report as quoted text, so document 15 is passed as '15'. When the
    // preparation returns false nothing is shown, and no message is given from here.
    if (PreparaRelatorioVenda(43, idDocumento,
                              {{QStringLiteral("pID_DOCUMENTO"), QStringLiteral("'%1'").arg(idDocumento)}}, report))
        ImpressaoVenda().mostra(report, false);
}

// ---- TdfmEstornoRomaneio ---------------------------------------------------------------------------------------

TdfmEstornoRomaneio::TdfmEstornoRomaneio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmEstornoRomaneio"));
    setWindowTitle(QStringLiteral("..::| Devolução |::.."));
    // Closing the window destroys it, so whatever Limpar keeps between two returns (the memo, the
    // attendant, the chosen operation) lasts only while the window is open.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    cbOperacao = new QComboBox(this);
    topo->addRow(QStringLiteral("Operação:"), cbOperacao);
    v->addLayout(topo);
    auto *grpDocumento = new QGroupBox(QStringLiteral(" | Dados do Documento | "), this);
    auto *documento = new QFormLayout(grpDocumento);
    edEmpresa = Campo(QStringLiteral("Empresa"), documento, this);
    edPessoa = Campo(QStringLiteral("Pessoa"), documento, this);
    edDocumento = Campo(QStringLiteral("Documento"), documento, this);
    edDocumentoFiscal = Campo(QStringLiteral("Documento Fiscal"), documento, this);
    edEmissao = Campo(QStringLiteral("Emissão"), documento, this);
    edValor = Campo(QStringLiteral("Valor"), documento, this);
    edVendedor = Campo(QStringLiteral("Vendedor"), documento, this);
    // The origin and destination side by side: the items' grid takes the height left.
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(grpDocumento, 1);
    v->addLayout(grupos);
    auto *grpDestino = new QGroupBox(QStringLiteral(" | Dados do Destino | "), this);
    auto *destino = new QFormLayout(grpDestino);
    CampoComBotao(QStringLiteral("Pessoa"), destino, this, edPessoaDestino, btnPessoaDestino);
    CampoComBotao(QStringLiteral("Endereço"), destino, this, edEnderecoDestino, btnEnderecoDestino);
    grupos->addWidget(grpDestino, 1, Qt::AlignTop);

    grdItens = new QTableWidget(0, cColunas, this);
    grdItens->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Cód. Fabricante"),
         QStringLiteral("Unidade"), QStringLiteral("Saldo"), QStringLiteral("Quantidade"), QStringLiteral("Unitário"),
         QStringLiteral("Desconto"), QStringLiteral("Total"), QStringLiteral("Conversão"), QStringLiteral("Qtd. Nota"),
         QStringLiteral("Unitário Nota")});
    v->addWidget(grdItens, 1);
    filtroItens = new TFiltroGrade(grdItens, v, false);
    // The filter row hides rows without changing any item, so no itemChanged arrives; the footer,
    // which sums the rows in view, has to be recomputed on this signal.
    connect(filtroItens, &TFiltroGrade::Aplicado, this, [this] { AtualizarSoma(); });
    // The units are read once, before any item is shown, and mostraUnidade fills each row's combo
    // from this list. A unit registered while the window is open appears only in a new window.
    fUnidades = DadosEstorno::Unidades();
    // The grid's footer: the sum of every row's total.
    auto *somaGrade = new QHBoxLayout;
    lblSomaItens = new QLabel(QStringLiteral("0,00"), this);
    lblSomaItens->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSomaItens->setMinimumWidth(lblSomaItens->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
    somaGrade->addStretch();
    somaGrade->addWidget(new QLabel(QStringLiteral("Total"), this));
    somaGrade->addWidget(lblSomaItens);
    v->addLayout(somaGrade);
    ckMarcaTodos = new QCheckBox(QStringLiteral(" Marca / Desmarca Todos os Itens da Nota Fiscal"), this);
    v->addWidget(ckMarcaTodos);
    auto *rodape = new QFormLayout;
    lblSelecionados = new QLabel(QStringLiteral("0"), this);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    rodape->addRow(QStringLiteral("Itens Selecionados"), lblSelecionados);
    rodape->addRow(QStringLiteral("Total Selecionados R$"), lblTotal);
    cbAtendente = new QComboBox(this);
    // Both combos must exist by now, as carregaListas fills the operations and the attendants
    // together. This is why the call waits for cbAtendente although cbOperacao was created at the
    // top.
    carregaListas();
    rodape->addRow(QStringLiteral("Atendente:"), cbAtendente);
    chkNFe = new QCheckBox(QStringLiteral("NF-e"), this);
    rodape->addRow(chkNFe);
    mmObservacao = new QPlainTextEdit(this);
    mmObservacao->setMaximumHeight(mmObservacao->fontMetrics().lineSpacing() * 4); // the grid takes the height
    rodape->addRow(QStringLiteral("Observação do Documento/NFe"), mmObservacao);
    v->addLayout(rodape);
    auto *botoes = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnConfirma = new QPushButton(QStringLiteral("  Confirmar ?"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    for (QPushButton *b : {btnBuscar, btnConfirma, btnFechar})
        botoes->addWidget(b);
    v->addLayout(botoes);

    connect(btnBuscar, &QPushButton::clicked, this, &TdfmEstornoRomaneio::btnBuscarClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TdfmEstornoRomaneio::BtnConfirmaClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    auto *atalhoBuscar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    auto *atalhoFechar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(atalhoBuscar, &QShortcut::activated, this, &TdfmEstornoRomaneio::btnBuscarClick);
    connect(atalhoFechar, &QShortcut::activated, this, &QWidget::close);
    // Inside the grid Esc and F10 are the grid's own keys.
    connect(qApp, &QApplication::focusChanged, this, [this, atalhoBuscar, atalhoFechar](QWidget *, QWidget *agora) {
        const bool naGrade = agora && (agora == grdItens || grdItens->isAncestorOf(agora));
        atalhoBuscar->setEnabled(!naGrade);
        atalhoFechar->setEnabled(!naGrade);
    });
    connect(btnPessoaDestino, &QPushButton::clicked, this, &TdfmEstornoRomaneio::edPessoaDestinoButtonClick);
    connect(btnEnderecoDestino, &QPushButton::clicked, this, &TdfmEstornoRomaneio::edEnderecoDestinoButtonClick);
    // The signal is clicked, not toggled, so only the user's action marks the rows. The grid is
    // read first, because mostraItens rebuilds every cell from fItens and would otherwise drop
    // what the grid holds.
    connect(ckMarcaTodos, &QCheckBox::clicked, this, [this](bool marca) {
        leGrade();
        for (TItemEstorno &i : fItens)
            i.selecionado = marca;
        mostraItens();
    });
    // A changed selection or figure recomputes the rows (the total and the note's columns follow the quantity,
    // the conversion and the unit price); the manufacturer code is only kept.
    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->column() == cFabricante)
            Edicao_Grid_Estorno();
        else
            recalculaLinhas();
    });
}

int TdfmEstornoRomaneio::operacao() const
{
    // With nothing chosen the data is an invalid variant and the result is 0, which the callers
    // test as "no operation" with <= 0.
    return cbOperacao->currentData().toInt();
}

// The operations and the attendants read again, each list keeping its choice: the first operation, no attendant at
// first.
void TdfmEstornoRomaneio::carregaListas()
{
    const QSignalBlocker b1(cbOperacao), b2(cbAtendente);
    // The choices are kept by id and not by position, so they survive a list that grew or changed
    // order. On the first call the combos are empty and the data invalid, which selects the first
    // operation and no attendant. A remembered id that is gone from the new list gives -1, so
    // nothing is selected.
    const QVariant operacao = cbOperacao->currentData(), atendente = cbAtendente->currentData();
    cbOperacao->clear();
    for (const auto &[id, descricao] : DadosEstorno::Operacoes())
        cbOperacao->addItem(descricao, id);
    cbOperacao->setCurrentIndex(operacao.isValid() ? cbOperacao->findData(operacao) : 0);
    cbAtendente->clear();
    for (const auto &[id, nome] : DadosEstorno::Atendentes())
        cbAtendente->addItem(nome, id);
    cbAtendente->setCurrentIndex(atendente.isValid() ? cbAtendente->findData(atendente) : -1);
}

void TdfmEstornoRomaneio::Limpar()
{
    // The origin, the items and the list of manufacturer codes and units are emptied together,
    // since the last two are matched by index. The grid is redrawn from the empty list before the
    // database is read again, so a failure there still leaves a cleared form.
    fOrigem = TOrigemEstorno();
    fItens.clear();
    fFabricanteUnidade.clear();
    id_pessoa_destino = 0;
    id_endereco_destino = 0;
    for (QLineEdit *e : {edEmpresa, edPessoa, edDocumento, edDocumentoFiscal, edEmissao, edValor, edVendedor,
                         edPessoaDestino, edEnderecoDestino})
        e->clear();
    // The memo and the attendant stay for the next return.
    chkNFe->setChecked(false);
    mostraItens();
    try
    {
        carregaListas();
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao limpar o formulário, Motivo... ") + TextoErro(e), MsgError);
    }
}

void TdfmEstornoRomaneio::btnBuscarClick()
{
    // The form is cleared before the look-up opens, so cancelling the search leaves it empty. The
    // chosen operation survives the clearing and decides the search: 12 looks among the romaneios,
    // any other operation among the entries.
    Limpar();
    if (operacao() <= 0)
    {
        cbOperacao->setFocus();
        Mensagem(QStringLiteral("Seleção de OPERAÇÃO ! Obrigatório."), MsgInformation);
        return;
    }
    TdfmPesquisar p(this);
    if (operacao() == 12)
        p.Pesquisar_Romaneio();
    else
        p.Pesquisar_Entrada();
    if (p.result() != QDialog::Accepted)
        return;
    // The look-up's last four columns are the document, company, address and person ids.
    const int n = p.qrDados->fieldCount();
    // Counting from the end keeps this independent of how many columns come before the ids: with
    // 10 columns, the document id is field 6. A result with fewer than four columns loads nothing.
    if (n >= 4)
        CarregaOrigem(p.qrDados->field(n - 4).asInteger());
}

void TdfmEstornoRomaneio::CarregaOrigem(int idDocumento)
{
    try
    {
        mostraOrigem(idDocumento);
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar os dados romaneio ao formulário, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

void TdfmEstornoRomaneio::mostraOrigem(int idDocumento)
{
    // Clearing comes first because Carrega writes straight into fItens. CarregaOrigem is the entry
    // that catches what is thrown here, so new callers should go through it.
    Limpar();
    TEstornoRomaneio e(operacao());
    const std::optional<TOrigemEstorno> o = e.Carrega(idDocumento, fItens);
    // The notices are shown before the result is tested, so the user also sees them when no origin
    // came back and the form stays without a document.
    for (const QString &aviso : e.Avisos)
        Mensagem(aviso, MsgError);
    if (!o)
        return;
    fOrigem = *o;
    if (const auto nomes = DadosEstorno::EmpresaEPessoa(idDocumento))
    {
        edEmpresa->setText(nomes->first);
        edPessoa->setText(nomes->second);
    }
    edDocumento->setText(QString::number(o->doc_numero));
    edDocumentoFiscal->setText(o->nota_fiscal);
    edEmissao->setText(o->emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    edValor->setText(TextoValor(o->doc_total));
    edVendedor->setText(o->vendedor);
    // The destination starts as the origin's own person and address, so a plain return needs no
    // look-up. The ids are stored with their texts because verificaCampos asks for both, and
    // BtnConfirmaClick saves the ids.
    id_pessoa_destino = o->id_pessoa;
    edPessoaDestino->setText(edPessoa->text());
    id_endereco_destino = o->id_pessoa_endereco;
    edEnderecoDestino->setText(DadosEstorno::TextoEndereco(o->id_pessoa_endereco));
    for (TItemEstorno &i : fItens)
    {
        i.selecionado = ckMarcaTodos->isChecked();
        DadosEstorno::TFabricanteUnidade fu;
        // The try is inside the loop, so a failure costs only this item its code and unit. An
        // entry is appended even then: the list must keep one entry per item, in the same order,
        // or the following rows would show their neighbour's data.
        try
        {
            fu = DadosEstorno::FabricanteUnidade(i.id_produto, o->id_pessoa);
        }
        catch (const std::exception &e)
        {
            // The row loads without them: they are only shown.
            Mensagem(QStringLiteral("Ocorreu uma falha ao Checar a Unidade de Medida Original. ") + TextoErro(e),
                     MsgError);
        }
        // A return to a supplier shows the supplier's unit.
        if (operacao() == kOperacaoDevolucaoEntrada)
            fu.id_unidade = Verifica_Unidade(fu.unidade_original);
        fFabricanteUnidade.push_back(fu);
    }
    mostraItens();
}

void TdfmEstornoRomaneio::mostraItens()
{
    // Every cell set below would raise itemChanged, which leads through recalculaLinhas back to
    // this method. The blocker stops that loop for the whole redraw, and the sums are refreshed
    // once at the end.
    const QSignalBlocker bloqueio(grdItens);
    TEstornoRomaneio e(operacao());
    grdItens->setRowCount(fItens.size());
    for (int r = 0; r < fItens.size(); ++r)
    {
        TItemEstorno &i = fItens[r];
        // Each item is recalculated in fItens itself, not in a copy, so the totals that
        // AtualizarSoma adds up afterwards are those shown in the rows.
        e.Recalcula(i);
        auto *sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        sel->setCheckState(i.selecionado ? Qt::Checked : Qt::Unchecked);
        grdItens->setItem(r, cSel, sel);
        const auto fixo = [&](int c, const QString &t) {
            auto *it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grdItens->setItem(r, c, it);
        };
        const auto editavel = [&](int c, const QString &t) { grdItens->setItem(r, c, new QTableWidgetItem(t)); };
        // A row without an entry in the list gets an empty code and a default unit, so the grid
        // can be drawn even when the list is shorter than the items.
        const DadosEstorno::TFabricanteUnidade fu =
            r < fFabricanteUnidade.size() ? fFabricanteUnidade[r] : DadosEstorno::TFabricanteUnidade();
        fixo(cCodigo, i.codigo);
        fixo(cProduto, i.produto);
        editavel(cFabricante, fu.codigo_fabricante);
        mostraUnidade(r, fu.id_unidade);
        fixo(cSaldo, textoQuantidade(i.saldo()));
        editavel(cQuantidade, textoQuantidade(i.quantidade));
        fixo(cUnitario, QString::fromStdString(i.valor_unitario.toText(2)));
        fixo(cDesconto, TextoValor(i.desconto));
        editavel(cTotal, TextoValor(i.total));
        editavel(cConversao, textoQuantidade(i.quantidade_conversao));
        editavel(cQuantidadeNota, textoQuantidade(i.quantidade_nota));
        editavel(cUnitarioNota, TextoValor(i.valor_unitario_nota.arredonda(2)));
    }
    AtualizarSoma();
}

void TdfmEstornoRomaneio::Edicao_Grid_Estorno()
{
    // A new manufacturer code affects no figure, so the text is taken into the list and the rows
    // are not rebuilt.
    leGrade();
    AtualizarSoma();
}

// The unit cell: a choice among the units, its text kept under the combo so that the filter row finds it.
void TdfmEstornoRomaneio::mostraUnidade(int r, int idUnidade)
{
    auto *cb = new QComboBox(grdItens);
    for (const auto &[id, sigla] : fUnidades)
        cb->addItem(sigla, id);
    // An id not among the units gives index -1: the combo shows no choice and the text beneath it
    // is empty. The signal is connected only further down, so this first selection does not write
    // back to the list.
    cb->setCurrentIndex(cb->findData(idUnidade));
    auto *texto = new QTableWidgetItem(cb->currentText());
    texto->setFlags(texto->flags() & ~Qt::ItemIsEditable);
    grdItens->setItem(r, cUnidade, texto);
    grdItens->setCellWidget(r, cUnidade, cb);
    connect(cb, &QComboBox::currentIndexChanged, this, [this, cb] {
        // The row is found by its combo at the moment of the change. If no row holds this combo,
        // nothing is written.
        for (int linha = 0; linha < grdItens->rowCount(); ++linha)
        {
            if (grdItens->cellWidget(linha, cUnidade) != cb)
                continue;
            if (linha < fFabricanteUnidade.size())
                fFabricanteUnidade[linha].id_unidade = cb->currentData().toInt();
            // Without the blocker the new text would raise itemChanged, and the redraw that
            // follows would replace this very combo while its own signal is still being handled.
            const QSignalBlocker bloqueio(grdItens);
            if (QTableWidgetItem *texto = grdItens->item(linha, cUnidade))
                texto->setText(cb->currentText());
        }
    });
}

// A figure the amounts cannot hold (beyond the currency's range, "inf") is told, and the rows keep what they held
// before the edit.
void TdfmEstornoRomaneio::recalculaLinhas()
{
    // The copy is taken before leGrade overwrites the items, because the failure may come only
    // after some of them were changed. Restoring it brings all the items back, not just the edited
    // one.
    const QVector<TItemEstorno> antes = fItens;
    try
    {
        leGrade();
        TEstornoRomaneio e(operacao());
        Currency soma;
        for (TItemEstorno &i : fItens)
        {
            e.Recalcula(i);
            soma += i.total;
        }
    }
    catch (const std::exception &ex)
    {
        fItens = antes;
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao verificar conversão do(s) iten(s) selecionado no formulário, "
                                "Motivo... ") +
                     TextoErro(ex),
                 MsgError);
    }
    // The redraw runs after success and failure alike. It replaces the typed text with the stored
    // figure, so "2.5" typed as a quantity comes back as "2,500", and a text that is no number
    // gives way to the former value.
    mostraItens();
}

void TdfmEstornoRomaneio::leGrade()
{
    // Quantities read as shown, in the Brazilian form: "1.234,5" is a thousand and more, "1,000" one; a text with no
    // comma is read with its point as the decimal mark, as typed on the numeric keypad.
    const auto numero = [this](int r, int c, double &destino) {
        // The cell is used without a null test, so every row must have been filled by mostraItens
        // before the grid is read.
        QString t = grdItens->item(r, c)->text().trimmed();
        if (t.contains(QLatin1Char(',')))
            t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double q = t.toDouble(&ok);
        // A text that does not convert leaves the item's figure untouched, so an emptied cell does
        // not become zero.
        if (ok)
            destino = q;
    };
    for (int r = 0; r < fItens.size() && r < grdItens->rowCount(); ++r)
    {
        // Only the check mark, the quantity, the conversion and the manufacturer code are read
        // back here. The unit is stored by its combo's own handler, and the totals come from
        // Recalcula.
        fItens[r].selecionado = grdItens->item(r, cSel)->checkState() == Qt::Checked;
        numero(r, cQuantidade, fItens[r].quantidade);
        numero(r, cConversao, fItens[r].quantidade_conversao);
        if (r < fFabricanteUnidade.size())
            fFabricanteUnidade[r].codigo_fabricante = grdItens->item(r, cFabricante)->text();
    }
}

void TdfmEstornoRomaneio::AtualizarSoma()
{
    // The footer sums the rows the filter row leaves in view; the counters, every selected row.
    int n = 0;
    Currency total, todos;
    for (int r = 0; r < fItens.size(); ++r)
    {
        const TItemEstorno &i = fItens[r];
        // Example: a selected row of 10,00 hidden by the filter and an unselected one of 5,00 in
        // view give a footer of 5,00, one selected item and a selected total of 10,00. So a hidden
        // row still counts for the return.
        if (r >= grdItens->rowCount() || !grdItens->isRowHidden(r))
            todos += i.total;
        if (i.selecionado)
        {
            ++n;
            total += i.total;
        }
    }
    lblSomaItens->setText(TextoValor(todos));
    // verificaCampos reads these two labels as its test for an empty selection, comparing them
    // with "0" and "0,00". A change in how they are formatted must be made there too.
    lblSelecionados->setText(QString::number(n));
    lblTotal->setText(TextoValor(total));
}

void TdfmEstornoRomaneio::edPessoaDestinoButtonClick()
{
    // The address belongs to the person being replaced, so it is dropped before the look-up opens.
    // Cancelling therefore leaves it empty, and verificaCampos refuses the return until an address
    // is chosen. After a choice, the new person's default address is filled in.
    id_endereco_destino = 0;
    edEnderecoDestino->clear();
    try
    {
        if (PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); }, id_pessoa_destino,
                             edPessoaDestino, this))
        {
            const auto [id, texto] = DadosEstorno::Endereco_Padrao(id_pessoa_destino);
            id_endereco_destino = id;
            edEnderecoDestino->setText(texto);
        }
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa  de empresa ao formulário, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

void TdfmEstornoRomaneio::edEnderecoDestinoButtonClick()
{
    id_endereco_destino = 0;
    edEnderecoDestino->clear();
    // The address search is made by the person's name, so it needs the text as well as the id. The
    // former address has already been cleared, and stays so if the search is refused or cancelled.
    if (edPessoaDestino->text().isEmpty() || id_pessoa_destino <= 0)
    {
        Mensagem(QStringLiteral("Obrigatório preenchimento da pessoa para pesquisa de endereço !"), MsgInformation);
        return;
    }
    try
    {
        // The address look-up's fourth column is the address's text.
        TdfmPesquisar p(this);
        p.Pesquisar_Pessoa_Endereco(edPessoaDestino->text());
        if (p.result() == QDialog::Accepted && p.qrDados->fieldCount() >= 4)
        {
            id_endereco_destino = p.qrDados->field(0).asInteger();
            edEnderecoDestino->setText(p.qrDados->field(3).asString());
        }
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa de endereço ao formulário, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

bool TdfmEstornoRomaneio::verificaCampos()
{
    const bool op17 = operacao() == kOperacaoDevolucaoEntrada;
    // All the conditions are computed when the table is built, and the loop reports the first one
    // that holds. The order of the rows is therefore the order in which the user is told, from the
    // operation down to the attendant. The two op17 rows apply only to a return to a supplier.
    const struct
    {
        bool falha;
        const char *mensagem;
        QWidget *campo;
    } verificacoes[] = {
        {operacao() <= 0, "Seleção de OPERAÇÃO ! Obrigatório.", cbOperacao},
        {edEmpresa->text().isEmpty(), "Seleção de empresa origem obrigatório.", edEmpresa},
        {edPessoa->text().isEmpty(), "Seleção de pessoa origem obrigatório.", edPessoa},
        {edDocumento->text().isEmpty(), "Seleção de romaneio origem obrigatório.", edDocumento},
        {edEmissao->text().isEmpty(), "Data de emissão de romaneio origem obrigatório.", edEmissao},
        {op17 && edValor->text().isEmpty(), "Valor inválido.", edValor},
        {edVendedor->text().isEmpty(), "Vendedor de romaneio origem obrigatório.", edVendedor},
        {edPessoaDestino->text().isEmpty() || id_pessoa_destino <= 0, "Seleção de pessoa destino obrigatório.",
         edPessoaDestino},
        {edEnderecoDestino->text().isEmpty() || id_endereco_destino <= 0,
         "Seleção de endereço pessoa destino obrigatório.", edEnderecoDestino},
        {lblSelecionados->text() == QLatin1String("0"), "Iten(s) selecionado(s) inválido.", grdItens},
        {op17 && lblTotal->text() == QLatin1String("0,00"), "Valor total inválido.", grdItens},
        {cbAtendente->currentIndex() < 0, "Atendente selecionado inválido.", cbAtendente},
    };
    for (const auto &v : verificacoes)
        if (v.falha)
        {
            v.campo->setFocus();
            QString recusa = QString::fromUtf8(v.mensagem);
            // With nobody to choose, the user is told who can be an attendant.
            if (v.campo == cbAtendente && cbAtendente->count() == 0)
            {
                mostraRecusa(recusa, recusa + QStringLiteral("\nNenhuma pessoa pode ser escolhida como atendente: "
                                                             "marque \"Funcionário\" e \"Vendedor\" no cadastro "
                                                             "de quem atende e abra a devolução de novo."));
                return false;
            }
            mostraRecusa(recusa);
            return false;
        }
    return true;
}

void TdfmEstornoRomaneio::mostraRecusa(const QString &recusa, const QString &texto)
{
    // The title is looked up by the refusal itself and not by the longer text that may be shown in
    // its place, so the added advice about attendants does not change the title. A refusal without
    // a title of its own uses the plain message.
    const QString titulo = TituloRecusaEstorno(recusa);
    const QString mostrado = texto.isEmpty() ? recusa : texto;
    if (titulo.isEmpty())
        Mensagem(mostrado, MsgInformation);
    else
        Mensagem(mostrado, titulo, MsgInformation, lSim);
}

void TdfmEstornoRomaneio::BtnConfirmaClick()
{
    // The grid is read once more so that the checks and Grava work on what it now holds.
    leGrade();
    if (!verificaCampos())
        return;
    if (Mensagem(QStringLiteral("Deseja gerar a devolução do(s) iten(s) selecionado(s) ?\n\rDocumento de Devolução!"),
                 QStringLiteral(" Procedimento de Devolução de Mercadoria"), MsgQuestion, lNao) != mrYes)
        return;
    TServicosVenda &servicos = ServicosVenda();
    const bool nfe = chkNFe->isChecked();
    const int endereco = id_endereco_destino;
    // The recipient test is optional: while the hook is not set, every address passes. It runs
    // first before anything is saved, so a refused recipient stops the return, and again after the
    // save, where a refusal only leaves out the note.
    const auto destinatario = [&] {
        return !servicos.VerificaDestinatarioNFE || servicos.VerificaDestinatarioNFE(QStringLiteral("55"), endereco);
    };
    if (nfe && !destinatario())
        return;
    TEstornoRomaneio e(operacao());
    e.id_pessoa_destino = id_pessoa_destino;
    e.id_pessoa_endereco_destino = id_endereco_destino;
    e.id_atendente = cbAtendente->currentIndex() >= 0 ? cbAtendente->currentData().toInt() : 0;
    e.observacao = mmObservacao->toPlainText();
    int id = 0;
    try
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
        // Grava reports a refusal by returning its text and a failure by throwing. Either way the
        // method ends with the form untouched, so the user can correct it and confirm again. On
        // success, id holds the new document.
        if (auto r = e.Grava(fOrigem, fItens, id))
        {
            mostraRecusa(*r);
            return;
        }
    }
    catch (const std::exception &ex)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao gerar o documento de devolução, Motivo... ") +
                     QString::fromUtf8(ex.what()),
                 MsgError);
        return;
    }
    // The return stays whatever its NF-e meets; the NF-e waits in edition for the user to check and send it.
    if (nfe && destinatario())
    {
        try
        {
            int idNfe = 0;
            // This has its own try because the return is already recorded: a failure is told, and
            // the method goes on to clear the form and offer the printing.
            servicos.GerarNotaFiscal(id, OperacaoNotaDevolucao(e.operacao()), false, 0, idNfe);
        }
        catch (const std::exception &ex)
        {
            Reabre_Conexao_Auxliar();
            Mensagem(
                QStringLiteral("Ocorreu uma falha ao gerar a NFe referente ao documento de devolução, Motivo... ") +
                    QString::fromUtf8(ex.what()),
                MsgError);
        }
    }
    // Clearing right after the save also guards against a second confirmation: with the origin's
    // fields empty, verificaCampos refuses it. The printing below is unaffected, since it uses the
    // local id.
    Limpar();
    Mensagem(QStringLiteral("Documento de Devolução Gerado! Procedimento executado com sucesso."), MsgInformation);
    if (Mensagem(QStringLiteral("Confirma Impressão do Documento?"), QStringLiteral("Impressão de Documento!"),
                 MsgQuestion, lNao) == mrYes)
        MostraDocumentoDevolucao(id);
}

void RegistraJanelasEstornoRomaneio()
{
    RegistraJanela(QStringLiteral("TdfmEstornoRomaneio"),
                   [](QWidget *parent) { return new TdfmEstornoRomaneio(parent); });
    RegistraJanela(QStringLiteral("TdfmPesquisaEstornoRomaneio"),
                   [](QWidget *parent) { return new TdfmPesquisaEstornoRomaneio(parent); });
}

int TdfmEstornoRomaneio::Verifica_Unidade(const QString &texto)
{
    try
    {
        // An item with no original unit counts as "UN". A failed look-up is told and falls back to
        // the fixed id of that same unit, so mostraOrigem always gets a unit to show and goes on
        // with the remaining items.
        return DadosEstorno::IdUnidade(texto.isEmpty() ? QStringLiteral("UN") : texto);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao Checar a Unidade de Medida Original. ") + TextoErro(e), MsgError);
        return DadosEstorno::kUnidadeUN;
    }
}
