// uFinTituloAltera: receivable or payable editor.
#include "finance/uFinTituloAltera.h"

#include "core/uEditNumero.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// QDateEdit has no empty state, so the minimum date stands for "no date". LeData and PoeData
// translate it, and dates in this window should be read and set through them.
QDateEdit *NovaData(QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(QDate(1899, 12, 30));
    // Shown in place of the minimum date. It is a blank because Qt takes an empty text to mean
    // that there is no special text.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    return d;
}

QDate LeData(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

void PoeData(QDateEdit *d, const QDate &v)
{
    // An invalid date turns into the minimum, which the field shows as blank.
    d->setDate(v.isValid() ? v : d->minimumDate());
}

QDoubleSpinBox *NovoValor(QWidget *parent)
{
    auto *v = new TEditNumero(parent);
    // The range must be set explicitly, since a QDoubleSpinBox stops at 99.99 by default and would
    // clip larger amounts.
    v->setRange(-999999999.99, 999999999.99);
    v->setDecimals(2);
    v->setGroupSeparatorShown(true);
    return v;
}

QString Texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// ---- window --------------------------------------------------------------------------------------------------

TdfmFinTituloAltera::TdfmFinTituloAltera(QWidget *parent, char tipo_) : QWidget(parent), tipo(tipo_)
{
    // 'P' is a payable; any other value is handled as a receivable throughout this window.
    const bool pagar = tipo == 'P';
    // Closing destroys the window, so a handler that calls close() does so as its last step.
    setAttribute(Qt::WA_DeleteOnClose);
    // The reversal and boleto handlers call through dmFinTitulos, so the module is created here if
    // no other window has done it.
    if (!dmFinTitulos)
        new TdmFinTitulos(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaCampos());
    // The page builders use pagina as parent, so it has to exist before they run.
    pagina = new QTabWidget(this);
    pagina->addTab(montaQuitacoes(), QStringLiteral("Quitação"));
    pagina->addTab(montaEndereco(), QStringLiteral("Endereco"));
    pagina->addTab(montaCheque(), QStringLiteral("Cheque"));
    pagina->addTab(montaBoleto(), QStringLiteral("Boleto"));
    tabContabil = new QWidget(pagina);
    pagina->addTab(tabContabil, QStringLiteral("Lançamento Contábil"));
    // Tabs are found by widget, not by number, so adding or moving a page does not break the
    // visibility rules. Cheque and boleto start hidden until a payment type calls for them.
    pagina->setTabVisible(pagina->indexOf(tabContabil), false);
    pagina->setTabVisible(pagina->indexOf(tabCheque), false);
    // Payables carry neither boleto nor address here: their pages stay hidden.
    pagina->setTabVisible(pagina->indexOf(tabBoleto), false);
    pagina->setTabVisible(pagina->indexOf(tabEndereco), !pagar);
    raiz->addWidget(pagina, 1);
    raiz->addLayout(montaBotoes());
    // The signals are connected once every builder has run, because they use the pointers the
    // builders fill.
    ligaSinais();
    ligaAlteracoes();
    // Enter moves to the next field; the company field takes only digits.
    for (QLineEdit *l : findChildren<QLineEdit *>())
        l->installEventFilter(this);

    QString empresa;
    if (EmpresaPadraoUsuario(id_empresa, empresa))
        edEmpresa->setText(empresa);
    // The company goes into titulo as well as into the field, so that a new title already has it
    // before anything is loaded.
    titulo.idEmpresa = id_empresa;
    titulo.empresa = empresa;
    // For payables the cashbox list is filled once, from the user's company. Receivables fill it
    // at each click on Estornar, from the account of the current settlement.
    if (pagar)
        for (const auto &[id, texto] : CaixasEstorno(tipo, 0, id_empresa))
            cmbCaixa->addItem(texto, id);
}

QGridLayout *TdfmFinTituloAltera::montaCampos()
{
    // The fields a payable does not use are created all the same and only hidden, so that
    // mostraTitulo and leCampos can handle both kinds without testing for null pointers.
    const bool pagar = tipo == 'P';
    auto *g = new QGridLayout;
    const auto rotulo = [this](const char *t) { return new QLabel(QString::fromUtf8(t), this); };
    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    edPessoa = new QLineEdit(this);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), this);
    edNumero = new QLineEdit(this);
    edParcela = new QLineEdit(this);
    edParcela->setValidator(new QIntValidator(0, 9999, edParcela));
    dtEmissao = NovaData(this);
    dtVencimento = NovaData(this);
    edValor = NovoValor(this);
    cmbTipoPagamento = new QComboBox(this);
    // The text is what the user sees and the id travels as item data; leCampos saves the id.
    for (const auto &[id, texto] : TiposPagamentoTitulo(tipo))
        cmbTipoPagamento->addItem(texto, id);
    // No type is preselected. Until one is chosen, leCampos reads the type as 0.
    cmbTipoPagamento->setCurrentIndex(-1);
    edRegra = new QLineEdit(QStringLiteral("101"), this);
    // Display only: leCampos does not read this field back, so the rule kept in titulo stays as
    // loaded.
    edRegra->setReadOnly(true);
    edExclusao = new QLineEdit(this);
    // Filled by mostraTitulo from the stored exclusion date and never read back.
    edExclusao->setEnabled(false);
    edObservacao = new QPlainTextEdit(this);
    edObservacao->setMaximumHeight(60);
    chkInativo = new QCheckBox(QStringLiteral("Contas Inativas"), this);
    chkInativo->setVisible(!pagar);

    g->addWidget(rotulo("Empresa:"), 0, 0);
    g->addWidget(edEmpresa, 0, 1, 1, 3);
    g->addWidget(btnEmpresa, 0, 4);
    g->addWidget(rotulo("Pessoa:"), 1, 0);
    g->addWidget(edPessoa, 1, 1, 1, 3);
    g->addWidget(btnPessoa, 1, 4);
    g->addWidget(rotulo("Número:"), 2, 0);
    g->addWidget(edNumero, 2, 1);
    auto *lblParcela = rotulo("Parcela:");
    g->addWidget(lblParcela, 2, 2);
    g->addWidget(edParcela, 2, 3);
    // The label is hidden along with its field, or payables would show a caption with nothing
    // beside it.
    lblParcela->setVisible(!pagar);
    edParcela->setVisible(!pagar);
    g->addWidget(rotulo("Data Emissão:"), 3, 0);
    g->addWidget(dtEmissao, 3, 1);
    g->addWidget(rotulo("Data Venc:"), 3, 2);
    g->addWidget(dtVencimento, 3, 3);
    g->addWidget(rotulo("Valor (R$):"), 4, 0);
    g->addWidget(edValor, 4, 1);
    g->addWidget(new QLabel(pagar ? QStringLiteral("Tipo Pag:") : QStringLiteral("Condição Pag:"), this), 4, 2);
    g->addWidget(cmbTipoPagamento, 4, 3);
    g->addWidget(rotulo("Regra Cont:"), 5, 0);
    g->addWidget(edRegra, 5, 1);
    g->addWidget(rotulo("Data Exclusão:"), 5, 2);
    g->addWidget(edExclusao, 5, 3);
    g->addWidget(rotulo("Observação"), 6, 0);
    g->addWidget(edObservacao, 6, 1, 1, 3);
    g->addWidget(chkInativo, 6, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

QWidget *TdfmFinTituloAltera::montaQuitacoes()
{
    // Builds the settlement grid and, below it, the two reversal buttons and the cashbox panel.
    // The grid is filled by abreQuitacoes.
    tabQuitacao = new QWidget(pagina);
    auto *vq = new QVBoxLayout(tabQuitacao);
    grdQuitacao = new QTableWidget(tabQuitacao);
    grdQuitacao->setObjectName(QStringLiteral("grdQuitacao"));
    // The tick column plus eleven texts. The headers must keep the order in which abreQuitacoes
    // lists its texts.
    grdQuitacao->setColumnCount(12);
    grdQuitacao->setHorizontalHeaderLabels(
        {QStringLiteral("[X]"), QStringLiteral("Valor"), QStringLiteral("Valor Pago"), QStringLiteral("Data"),
         QStringLiteral("Conta"), QStringLiteral("Conta Estorno"), QStringLiteral("Tipo"), QStringLiteral("Ch. Numero"),
         QStringLiteral("Ch. Agência"), QStringLiteral("Ch. Banco"), QStringLiteral("Ch. Vencimento"),
         QStringLiteral("Exclusão")});
    // Cells cannot be typed into, but the tick boxes still answer to clicks because their items
    // are checkable.
    grdQuitacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuitacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdQuitacao->horizontalHeader()->setStretchLastSection(true);
    vq->addWidget(grdQuitacao, 1);
    auto *hq = new QHBoxLayout;
    btnEstornar = new QPushButton(QStringLiteral("Estornar"), tabQuitacao);
    btnDesfazer = new QPushButton(QStringLiteral("Desfazer Estorno"), tabQuitacao);
    // Undoing a reversal is offered for receivables only, which is why btnDesfazerClick asks for
    // cashboxes with 'R'.
    btnDesfazer->setVisible(tipo != 'P');
    pnlCaixa = new QFrame(tabQuitacao);
    auto *hc = new QHBoxLayout(pnlCaixa);
    hc->setContentsMargins(0, 0, 0, 0);
    cmbCaixa = new QComboBox(pnlCaixa);
    cmbCaixa->setMinimumWidth(360);
    btnConfirma = new QPushButton(QStringLiteral("&Confirma"), pnlCaixa);
    hc->addWidget(new QLabel(QStringLiteral("Caixa:"), pnlCaixa));
    hc->addWidget(cmbCaixa, 1);
    hc->addWidget(btnConfirma);
    // Reversal takes two steps: btnEstornarClick checks the ticks and shows this panel, and its
    // Confirma button does the writing.
    pnlCaixa->hide();
    hq->addWidget(btnEstornar);
    hq->addWidget(btnDesfazer);
    hq->addWidget(pnlCaixa, 1);
    hq->addStretch();
    vq->addLayout(hq);
    return tabQuitacao;
}

QWidget *TdfmFinTituloAltera::montaEndereco()
{
    // The field holds the chosen address's name, while the label below shows the text
    // EnderecoTitulo returns for the stored title.
    tabEndereco = new QWidget(pagina);
    auto *ve = new QGridLayout(tabEndereco);
    edEndereco = new QLineEdit(tabEndereco);
    edEndereco->setReadOnly(true);
    btnEndereco = new QPushButton(QStringLiteral("..."), tabEndereco);
    lblEndereco = new QLabel(tabEndereco);
    lblEndereco->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ve->addWidget(new QLabel(QStringLiteral("Pessoa endereço:"), tabEndereco), 0, 0);
    ve->addWidget(edEndereco, 0, 1);
    ve->addWidget(btnEndereco, 0, 2);
    ve->addWidget(lblEndereco, 1, 0, 1, 3);
    ve->setRowStretch(1, 1);
    ve->setColumnStretch(1, 1);
    return tabEndereco;
}

QWidget *TdfmFinTituloAltera::montaCheque()
{
    tabCheque = new QWidget(pagina);
    auto *gc = new QGridLayout(tabCheque);
    edDono = new QLineEdit(tabCheque);
    edDono->setReadOnly(true);
    btnDono = new QPushButton(QStringLiteral("..."), tabCheque);
    edChNumero = new QLineEdit(tabCheque);
    edChAgencia = new QLineEdit(tabCheque);
    edChBanco = new QLineEdit(tabCheque);
    // The limit applies to typing and to setText alike, so a longer stored value would be shown
    // cut.
    edChBanco->setMaxLength(3);
    edChConta = new QLineEdit(tabCheque);
    edChTitular = new QLineEdit(tabCheque);
    edChDocumento = new QLineEdit(tabCheque);
    // Fourteen characters hold a CNPJ without punctuation; a CPF needs eleven.
    edChDocumento->setMaxLength(14);
    dtChEmissao = NovaData(tabCheque);
    dtChVencimento = NovaData(tabCheque);
    edChValor = NovoValor(tabCheque);
    chkChTerceiros = new QCheckBox(QStringLiteral("Terceiros"), tabCheque);
    chkChCompensado = new QCheckBox(QStringLiteral("Compensado"), tabCheque);
    // The order of this list sets the position on the page: two fields to a row, left then right.
    const QVector<QPair<const char *, QWidget *>> cheque = {{"Dono:", edDono},
                                                            {"Número:", edChNumero},
                                                            {"Agência:", edChAgencia},
                                                            {"Banco:", edChBanco},
                                                            {"Conta:", edChConta},
                                                            {"Titular:", edChTitular},
                                                            {"CPF/CNPJ:", edChDocumento},
                                                            {"Emissão:", dtChEmissao},
                                                            {"Vencimento:", dtChVencimento},
                                                            {"Valor:", edChValor}};
    for (int i = 0; i < cheque.size(); ++i)
    {
        // Each field takes a label column and an input column, and the right half starts at column
        // 3. Item 3 lands on row 1 with its label in column 3 and its input in column 4.
        gc->addWidget(new QLabel(QString::fromUtf8(cheque[i].first), tabCheque), i / 2, (i % 2) * 3);
        gc->addWidget(cheque[i].second, i / 2, (i % 2) * 3 + 1);
    }
    // Column 2 is left free by the placement above and takes the button beside the first field,
    // the owner.
    gc->addWidget(btnDono, 0, 2);
    // The ten fields fill rows 0 to 4, so the check boxes start at row 5.
    gc->addWidget(chkChTerceiros, 5, 1);
    gc->addWidget(chkChCompensado, 5, 4);
    gc->setRowStretch(6, 1);
    gc->setColumnStretch(1, 1);
    gc->setColumnStretch(4, 1);
    return tabCheque;
}

QWidget *TdfmFinTituloAltera::montaBoleto()
{
    tabBoleto = new QWidget(pagina);
    auto *gb = new QGridLayout(tabBoleto);
    edConta = new QLineEdit(tabBoleto);
    edConta->setReadOnly(true);
    btnConta = new QPushButton(QStringLiteral("..."), tabBoleto);
    edBolNumero = new QLineEdit(tabBoleto);
    edBolValor = NovoValor(tabBoleto);
    edMulta = NovoValor(tabBoleto);
    edJuros = NovoValor(tabBoleto);
    edDias = new QLineEdit(tabBoleto);
    // Digits only, with an upper limit of 999; an empty field remains possible and means that no
    // days were given.
    edDias->setValidator(new QIntValidator(0, 999, edDias));
    edRemessa = new QLineEdit(tabBoleto);
    edNossoNumero = new QLineEdit(tabBoleto);
    edLinha = new QLineEdit(tabBoleto);
    // These three come from the stored boleto and are not read back by leCampos.
    for (QLineEdit *l : {edRemessa, edNossoNumero, edLinha})
        l->setReadOnly(true);
    const QVector<QPair<const char *, QWidget *>> boleto = {
        {"Conta Boleto:", edConta}, {"Número:", edBolNumero},
        {"Valor:", edBolValor},     {"Multa:", edMulta},
        {"Juros:", edJuros},        {"Dias Protesto:", edDias},
        {"Remessa:", edRemessa},    {"Nosso Número:", edNossoNumero}};
    for (int i = 0; i < boleto.size(); ++i)
    {
        gb->addWidget(new QLabel(QString::fromUtf8(boleto[i].first), tabBoleto), i / 2, (i % 2) * 3);
        gb->addWidget(boleto[i].second, i / 2, (i % 2) * 3 + 1);
    }
    gb->addWidget(btnConta, 0, 2);
    // The eight paired fields end at row 3. This line takes row 4, the four instructions rows 5 to
    // 8 and the button row 9.
    gb->addWidget(new QLabel(QStringLiteral("Linha Digitável:"), tabBoleto), 4, 0);
    gb->addWidget(edLinha, 4, 1, 1, 4);
    for (int i = 0; i < 4; ++i)
    {
        edInstrucao[i] = new QLineEdit(tabBoleto);
        gb->addWidget(new QLabel(QStringLiteral("Instrução %1:").arg(i + 1), tabBoleto), 5 + i, 0);
        gb->addWidget(edInstrucao[i], 5 + i, 1, 1, 4);
    }
    btnReprocessar = new QPushButton(QStringLiteral("Reprocessar Boleto \r\n Nova Remessa"), tabBoleto);
    btnReprocessar->setMinimumHeight(44);
    gb->addWidget(btnReprocessar, 9, 4);
    gb->setColumnStretch(1, 1);
    gb->setColumnStretch(4, 1);
    return tabBoleto;
}

QHBoxLayout *TdfmFinTituloAltera::montaBotoes()
{
    auto *barra = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    barra->addStretch();
    barra->addWidget(btnSalvar);
    barra->addWidget(btnFechar);
    return barra;
}

void TdfmFinTituloAltera::ligaSinais()
{
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmFinTituloAltera::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnEstornar, &QPushButton::clicked, this, &TdfmFinTituloAltera::btnEstornarClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TdfmFinTituloAltera::btnConfirmaClick);
    connect(btnDesfazer, &QPushButton::clicked, this, &TdfmFinTituloAltera::btnDesfazerClick);
    connect(btnReprocessar, &QPushButton::clicked, this, &TdfmFinTituloAltera::btnReprocessarClick);
    // textActivated fires only when the user picks an item, so setCurrentIndex in mostraTitulo
    // does not switch pages through this slot.
    connect(cmbTipoPagamento, &QComboBox::textActivated, this, &TdfmFinTituloAltera::mudaTipoPagamento);
    LigaEscolhaPessoa(this, btnPessoa, edPessoa, id_pessoa);
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
    connect(btnConta, &QPushButton::clicked, this, [this] {
        // The id is cleared before the search, so leaving the search without a choice also removes
        // the account and blanks its field.
        id_conta_boleto = 0;
        QString codigo, nome;
        if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Conta_Boleto(); }, codigo, nome, this))
            id_conta_boleto = codigo.toInt();
        edConta->setText(id_conta_boleto ? nome : QString());
        // Set by hand, because setText does not emit the textEdited signal that ligaAlteracoes
        // listens to.
        titulo.boleto.alterado = true;
        // A new boleto proposes its account's charges and protest days.
        if (const std::optional<TBoletoEditado> c = EncargosContaBoleto(id_conta_boleto))
        {
            // The account's fine and interest replace whatever was in the fields, whereas protest
            // days already typed are kept.
            edMulta->setValue(c->multa);
            edJuros->setValue(c->juros);
            if (edDias->text().isEmpty() && !c->diasProtesto.isEmpty())
                edDias->setText(c->diasProtesto);
        }
    });
    connect(btnDono, &QPushButton::clicked, this, [this] {
        // As with the boleto account, a search left without a choice clears the cheque's owner.
        id_pessoa_endereco = 0;
        QString codigo, nome;
        if (PesquisaEscolhe([this](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(edDono->text()); }, codigo, nome,
                            this))
            id_pessoa_endereco = codigo.toInt();
        edDono->setText(id_pessoa_endereco ? nome : QString());
        // Clearing the owner counts as a change too, so the mark is set whatever the search
        // returned.
        titulo.cheque.alterado = true;
    });
    // The address is written at once, outside the save; a title not saved yet keeps it for the save.
    connect(btnEndereco, &QPushButton::clicked, this, [this] {
        QString codigo, nome;
        if (!PesquisaEscolhe([this](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(edPessoa->text()); }, codigo, nome,
                             this))
        {
            edEndereco->clear();
            return;
        }
        titulo.idPessoaEndereco = codigo.toInt();
        edEndereco->setText(nome);
        if (titulo.id <= 0)
            return;
        try
        {
            // The write comes before mostraEndereco, which asks for the text by title id and would
            // otherwise show the previous address.
            GravaEnderecoTitulo(titulo.id, titulo.idPessoaEndereco);
            mostraEndereco();
        }
        catch (const std::exception &e)
        {
            MostraFalha(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa de endereço ao formulário, "
                                       "Motivo... "),
                        e);
        }
    });
}

// Typing into the cheque or boleto marks it for the save.
void TdfmFinTituloAltera::ligaAlteracoes()
{
    // textEdited ignores setText, so loading a title in mostraTitulo does not mark the cheque as
    // changed.
    for (QLineEdit *l : {edChNumero, edChAgencia, edChBanco, edChConta, edChTitular, edChDocumento})
        connect(l, &QLineEdit::textEdited, this, [this] { titulo.cheque.alterado = true; });
    // editingFinished comes when the field loses focus or Enter is pressed, and not from setDate,
    // so loading leaves the mark alone.
    for (QDateEdit *d : {dtChEmissao, dtChVencimento})
        connect(d, &QDateEdit::editingFinished, this, [this] { titulo.cheque.alterado = true; });
    connect(edChValor, &QDoubleSpinBox::editingFinished, this, [this] { titulo.cheque.alterado = true; });
    // clicked comes from the user only; toggled would also fire for the setChecked calls of
    // mostraTitulo.
    for (QCheckBox *c : {chkChTerceiros, chkChCompensado})
        connect(c, &QCheckBox::clicked, this, [this] { titulo.cheque.alterado = true; });
    for (QLineEdit *l : {edBolNumero, edDias, edInstrucao[0], edInstrucao[1], edInstrucao[2], edInstrucao[3]})
        connect(l, &QLineEdit::textEdited, this, [this] { titulo.boleto.alterado = true; });
    // The setValue calls made on loading or on choosing an account do not emit editingFinished.
    for (QDoubleSpinBox *v : {edBolValor, edMulta, edJuros})
        connect(v, &QDoubleSpinBox::editingFinished, this, [this] { titulo.boleto.alterado = true; });
}

bool TdfmFinTituloAltera::eventFilter(QObject *o, QEvent *e)
{
    // Receives the keys of the line edits found in the constructor, which include the inner
    // editors of the date and value fields. Returning true swallows Enter once the focus has
    // moved; other keys go on as usual.
    if (e->type() == QEvent::KeyPress)
    {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TdfmFinTituloAltera::keyPressEvent(QKeyEvent *e)
{
    // Gets the keys that the focused field did not use itself. F3 saves just as F4 does, though
    // only F4 is on the button.
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F3:
    case Qt::Key_F4: btnSalvarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmFinTituloAltera::abreTitulo(int id)
{
    // Company and name are taken before LeTitulo replaces the whole of titulo, since a new title
    // gets them back below.
    const int empresa = id_empresa;
    const QString nomeEmpresa = edEmpresa->text();
    // Also called after a save, to show what was stored. An id of 0 in the result means that there
    // is no such title yet, and the window then works on a new one.
    titulo = LeTitulo(tipo, id);
    if (titulo.id == 0)
    {
        // A new title: the user's company and rule 101 until the user types the rest.
        titulo.idEmpresa = empresa;
        titulo.empresa = nomeEmpresa;
    }
    mostraTitulo();
}

void TdfmFinTituloAltera::mostraTitulo()
{
    const TTituloEditado &t = titulo;
    // The fields show names only; the ids are kept in members, from which leCampos takes them when
    // saving.
    id_empresa = t.idEmpresa;
    id_pessoa = t.idPessoa;
    edEmpresa->setText(t.empresa);
    edPessoa->setText(t.pessoa);
    edNumero->setText(t.numero);
    // Installment 0 is shown as blank, and leCampos turns the blank back into 0.
    edParcela->setText(t.parcela > 0 ? QString::number(t.parcela) : QString());
    PoeData(dtEmissao, t.emissao);
    PoeData(dtVencimento, t.vencimento);
    MostraValor(edValor, t.valor);
    // A title of a type the screen does not offer (a sale's boleto) keeps it: it is shown as one more item.
    if (t.idTipoPagamento > 0 && cmbTipoPagamento->findData(t.idTipoPagamento) < 0)
        cmbTipoPagamento->addItem(fRetornaValor(QStringLiteral("tipo_pagamento"), QStringLiteral("tip_pag_descricao"),
                                                QStringLiteral("id = :id"), QString(), nullptr,
                                                {P("id", t.idTipoPagamento)}),
                                  t.idTipoPagamento);
    // findData returns -1 for a type that is not in the list, which leaves the box without a
    // selection.
    cmbTipoPagamento->setCurrentIndex(cmbTipoPagamento->findData(t.idTipoPagamento));
    edRegra->setText(QString::number(t.idRegraContabil));
    edExclusao->setText(t.exclusao.isValid() ? t.exclusao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edObservacao->setPlainText(t.observacao);
    chkInativo->setChecked(t.inativo);

    const TChequeEditado &c = t.cheque;
    // This id is the cheque's owner. The title's own address is titulo.idPessoaEndereco, a
    // separate value.
    id_pessoa_endereco = c.idPessoaEndereco;
    edDono->setText(c.dono);
    edChNumero->setText(c.numero);
    edChAgencia->setText(c.agencia);
    edChBanco->setText(c.banco);
    edChConta->setText(c.conta);
    edChTitular->setText(c.titular);
    edChDocumento->setText(c.documento);
    PoeData(dtChEmissao, c.emissao);
    PoeData(dtChVencimento, c.vencimento);
    MostraValor(edChValor, c.valor);
    chkChTerceiros->setChecked(c.terceiros);
    chkChCompensado->setChecked(c.compensado);

    const TBoletoEditado &b = t.boleto;
    // Kept beside the account's name so that a save without a new choice writes the same account
    // back.
    id_conta_boleto = b.idContaBoleto;
    edConta->setText(b.conta);
    edBolNumero->setText(b.numero);
    MostraValor(edBolValor, b.valor);
    edMulta->setValue(b.multa);
    edJuros->setValue(b.juros);
    edDias->setText(b.diasProtesto);
    edRemessa->setText(b.remessa);
    edNossoNumero->setText(b.nossoNumero);
    edLinha->setText(b.linhaDigitavel);
    for (int i = 0; i < 4; ++i)
        edInstrucao[i]->setText(b.instrucao[i]);
    // A boleto made keeps what the bank registered (changes go through a remittance instruction); only its
    // instruction lines are edited. Without one the page starts a new boleto.
    const bool novoBoleto = b.id <= 0;
    // Only a new boleto may choose an account, as that choice also replaces the fine and the
    // interest.
    btnConta->setEnabled(novoBoleto);
    // Read-only rather than disabled, so the registered values can still be selected and copied.
    for (QLineEdit *l : {edBolNumero, edDias})
        l->setReadOnly(!novoBoleto);
    for (QDoubleSpinBox *v : {edBolValor, edMulta, edJuros})
        v->setReadOnly(!novoBoleto);

    // The pages follow the stored payment type: 5 cheque; 2 on account and 7 boleto.
    const int tp = t.idTipoPagamento;
    // Visibility is settled before the cheque page is made current, since a hidden tab cannot be
    // shown as the current one.
    pagina->setTabVisible(pagina->indexOf(tabCheque), tp == 5);
    // Payables are left out, so the boleto page hidden in the constructor stays hidden for them
    // whatever their type.
    if (tipo != 'P')
        pagina->setTabVisible(pagina->indexOf(tabBoleto), tp == 2 || tp == 7);
    if (tp == 5)
        pagina->setCurrentWidget(tabCheque);
    if (tipo != 'P')
        mostraEndereco();
    // Reloads the settlements of the title now shown and closes a cashbox panel left open for the
    // previous one.
    abreQuitacoes();
}

void TdfmFinTituloAltera::mostraEndereco()
{
    // The text is looked up by the title's id, so it reflects the address stored and not one
    // merely chosen for an unsaved title.
    lblEndereco->setText(EnderecoTitulo(titulo.id));
}

void TdfmFinTituloAltera::abreQuitacoes()
{
    // A title without an id has no settlements to ask for, so an empty result is used and the grid
    // is left with no rows.
    quitacoes = titulo.id > 0 ? QuitacoesTitulo(tipo, titulo.id) : TDBResult();
    // Grid row r shows row r of quitacoes, and the reversal handlers depend on that match. Sorting
    // the grid by itself would make them act on the wrong settlements.
    grdQuitacao->setRowCount(quitacoes.rows.size());
    for (int r = 0; r < quitacoes.rows.size(); ++r)
    {
        auto v = [this, r](const char *coluna) { return quitacoes.value(r, QLatin1String(coluna)); };
        auto *marca = new QTableWidgetItem;
        // No editable flag, so the item can be ticked but not typed into. Each load starts with
        // nothing ticked.
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        // The table takes ownership of the item and deletes the one it replaces, so repeated loads
        // do not pile up.
        grdQuitacao->setItem(r, 0, marca);
        // Same order as the grid's headers after the tick column. A null date becomes an invalid
        // QDate, whose text is empty, so it needs no test.
        const QStringList textos = {Moeda(quitacoes, r, QStringLiteral("valor_capital")),
                                    Moeda(quitacoes, r, QStringLiteral("valor_capital_pago")),
                                    v("data_quitacao").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                    Texto(v("conta")),
                                    Texto(v("conta_estorno")),
                                    Texto(v("forma")),
                                    Texto(v("che_numero")),
                                    Texto(v("che_agencia")),
                                    Texto(v("che_banco")),
                                    v("che_vencimento").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                    v("data_exclusao").toDate().toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < textos.size(); ++c)
            grdQuitacao->setItem(r, c + 1, new QTableWidgetItem(textos[c]));
    }
    grdQuitacao->resizeColumnsToContents();
    // The ticks the panel was opened for are gone after a reload, so Estornar has to be pressed
    // again.
    pnlCaixa->hide();
}

QVector<int> TdfmFinTituloAltera::marcadas() const
{
    QVector<int> l;
    // Relies on abreQuitacoes having put an item in column 0 of every row. The row numbers
    // returned also index quitacoes.
    for (int r = 0; r < grdQuitacao->rowCount(); ++r)
        if (grdQuitacao->item(r, 0)->checkState() == Qt::Checked)
            l << r;
    return l;
}

void TdfmFinTituloAltera::leCampos()
{
    // Writes over titulo instead of building a new one, so what the screen does not edit, such as
    // the id, the exclusion date and the nosso número, keeps its loaded value.
    TTituloEditado &t = titulo;
    t.idEmpresa = id_empresa;
    t.idPessoa = id_pessoa;
    t.empresa = edEmpresa->text();
    t.pessoa = edPessoa->text();
    t.numero = edNumero->text();
    // Blank text converts to 0, the value mostraTitulo shows as blank.
    t.parcela = edParcela->text().toInt();
    t.emissao = LeData(dtEmissao);
    t.vencimento = LeData(dtVencimento);
    t.valor = ValorCampo(edValor);
    // With nothing selected the item data is invalid and gives 0.
    t.idTipoPagamento = cmbTipoPagamento->currentData().toInt();
    t.observacao = edObservacao->toPlainText();
    t.inativo = chkInativo->isChecked();
    TChequeEditado &c = t.cheque;
    // The alterado marks are not touched here: they were set while the user typed and say whether
    // the cheque or the boleto was changed.
    c.idPessoaEndereco = id_pessoa_endereco;
    c.numero = edChNumero->text();
    c.agencia = edChAgencia->text();
    c.banco = edChBanco->text();
    c.conta = edChConta->text();
    c.titular = edChTitular->text();
    c.documento = edChDocumento->text();
    c.emissao = LeData(dtChEmissao);
    c.vencimento = LeData(dtChVencimento);
    c.valor = ValorCampo(edChValor);
    c.terceiros = chkChTerceiros->isChecked();
    c.compensado = chkChCompensado->isChecked();
    TBoletoEditado &b = t.boleto;
    b.idContaBoleto = id_conta_boleto;
    b.numero = edBolNumero->text();
    b.valor = ValorCampo(edBolValor);
    b.multa = edMulta->value();
    b.juros = edJuros->value();
    b.diasProtesto = edDias->text();
    for (int i = 0; i < 4; ++i)
        b.instrucao[i] = edInstrucao[i]->text();
}

void TdfmFinTituloAltera::mudaTipoPagamento(const QString &descricao)
{
    // Decided by the text of the chosen item, whereas mostraTitulo goes by the stored id. Renaming
    // these payment types in the database would stop their pages from opening here.
    const bool cheque = descricao == QLatin1String("CHEQUE");
    const bool carteira = descricao == QLatin1String("CARTEIRA");
    // Any other type hides the page again, but what was typed in it stays in the fields and is
    // still read by leCampos.
    pagina->setTabVisible(pagina->indexOf(tabCheque), cheque);
    tabCheque->setEnabled(cheque);
    if (tipo != 'P')
    {
        pagina->setTabVisible(pagina->indexOf(tabBoleto), carteira);
        tabBoleto->setEnabled(carteira);
    }
    // The page is brought forward after it has been made visible; for other types the current page
    // is left as it is.
    if (cheque)
        pagina->setCurrentWidget(tabCheque);
    else if (carteira && tipo != 'P')
        pagina->setCurrentWidget(tabBoleto);
}

void TdfmFinTituloAltera::btnSalvarClick()
{
    // The fields have to be read before validation, because ValidaTitulo looks at titulo and not
    // at the screen.
    leCampos();
    const QString falta = ValidaTitulo(tipo, titulo);
    if (!falta.isEmpty())
    {
        Mensagem(falta, MsgInformation);
        return;
    }
    try
    {
        SalvaTitulo(tipo, titulo);
        Mensagem(QStringLiteral("Registro salvo com sucesso!"), MsgInformation);
        // Reading the title back replaces titulo with what was stored and sets the pages for the
        // saved type. If the save raises, this is skipped and the typed values stay on screen for
        // another try.
        abreTitulo(titulo.id);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

void TdfmFinTituloAltera::btnEstornarClick()
{
    if (quitacoes.isEmpty())
    {
        Mensagem(QStringLiteral("Não existe registros para serem extornados!"), MsgInformation);
        return;
    }
    if (tipo != 'P')
    {
        // currentRow is -1 when no row is current; the first row then serves, and it exists
        // because the empty case has already returned.
        const int atual = qMax(0, grdQuitacao->currentRow());
        // Cleared first, or each click would add the same cashboxes again.
        cmbCaixa->clear();
        for (const auto &[id, texto] :
             CaixasEstorno(tipo, quitacoes.integer(atual, QStringLiteral("id_conta_banco")), 0))
            cmbCaixa->addItem(texto, id);
    }
    const QVector<int> l = marcadas();
    // One ticked row that already has an exclusion date refuses the whole selection, before the
    // cashbox panel appears.
    for (int r : l)
        if (!quitacoes.isNull(r, QStringLiteral("data_exclusao")))
        {
            Mensagem(QStringLiteral("Há registros inválidos selecionados para extorno. Por favor selecione apenas "
                                    "registros ainda não extornados..."),
                     MsgInformation);
            return;
        }
    if (l.isEmpty())
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum registro para extorno!"), MsgInformation);
        return;
    }
    // Nothing is written yet; btnConfirmaClick reads the ticks again when the user confirms.
    pnlCaixa->show();
}

void TdfmFinTituloAltera::btnConfirmaClick()
{
    // An empty list has no current data and gives 0, which is refused below before any reversal.
    const int caixa = cmbCaixa->currentData().toInt();
    bool estornou = false;
    QSet<int> feitos; // settlements of one payment share its statement row, reversed once
    for (int r : marcadas())
    {
        const int extrato = quitacoes.integer(r, QStringLiteral("id_extrato"));
        // With rows 0 and 1 ticked and both on statement row 40, the first pass reverses 40 and
        // the second is skipped, so the payment is not reversed twice.
        if (feitos.contains(extrato))
            continue;
        // A row that is itself a reversal stops the run.
        if (quitacoes.text(r, QStringLiteral("estorno")) == QLatin1String("ESTORNO"))
        {
            Mensagem(QStringLiteral("Documento já estornado/cancelado, não é possível fazer o estorno do mesmo."),
                     MsgInformation);
            return;
        }
        // The statement's own cashbox is looked up only when one was chosen. A different one needs
        // a confirmation whose default answer is No, and any answer but Yes stops here.
        if (caixa > 0 && caixa != dmFinTitulos->CaixaDoExtrato(extrato) &&
            Mensagem(QStringLiteral("Caixa de estorno informado é diferente do baixado, deseja continuar?"),
                     QStringLiteral("Caixas divergentes!"), MsgQuestion, lNao) != mrYes)
            return;
        if (caixa <= 0)
        {
            Mensagem(QStringLiteral("Selecione um caixa para continuar."), MsgInformation);
            return;
        }
        try
        {
            const TRecusaFinanceiro recusa = dmFinTitulos->EstornaQuitacao(tipo, titulo.id, extrato, caixa);
            // A refused rule comes back as text and a failure as an exception. Both end the run
            // and leave the window open.
            if (recusa.recusado())
            {
                Mensagem(recusa.mensagem, MsgInformation);
                return;
            }
            estornou = true;
            // Recorded only after the reversal went through, so feitos holds just the statement
            // rows really reversed.
            feitos.insert(extrato);
        }
        catch (const std::exception &e)
        {
            MostraFalha(QStringLiteral("Falhar ao realizar estorno..: "), e);
            return;
        }
    }
    // With no row ticked the loop did nothing, so there is neither a success message nor a close.
    if (!estornou)
        return;
    Mensagem(QStringLiteral("Estorno realizado com sucesso!"), MsgInformation);
    close();
}

void TdfmFinTituloAltera::btnDesfazerClick()
{
    const QVector<int> l = marcadas();
    // The empty test comes first and keeps the lookup off a row that does not exist. The first
    // settlement's account decides which cashboxes are searched, whichever rows are ticked.
    if (quitacoes.isEmpty() || CaixasEstorno('R', quitacoes.integer(0, QStringLiteral("id_conta_banco")), 0).isEmpty())
    {
        Mensagem(QStringLiteral("Não existe nenhum caixa aberto para o estorno deste registro."), MsgInformation);
        return;
    }
    QSet<int> feitos;
    for (int r : l)
    {
        const int extrato = quitacoes.integer(r, QStringLiteral("id_extrato"));
        if (feitos.contains(extrato))
            continue;
        // Recorded before the call, unlike in btnConfirmaClick: after a failure, other ticked rows
        // of the same statement row are not tried again.
        feitos.insert(extrato);
        try
        {
            const TRecusaFinanceiro recusa = dmFinTitulos->DesfazEstorno(tipo, extrato);
            if (recusa.recusado())
            {
                Mensagem(recusa.mensagem, MsgInformation);
                // A refusal ends the loop, while an exception is shown and the next statement row
                // is still tried.
                break;
            }
            Mensagem(QStringLiteral("Estorno cancelado com sucesso."), MsgInformation);
        }
        catch (const std::exception &e)
        {
            MostraFalha(QStringLiteral("Falhar ao realizar estorno..: "), e);
        }
    }
    // Reloads after success, refusal or failure alike, since some of the rows may already have
    // been restored.
    abreQuitacoes();
}

void TdfmFinTituloAltera::btnReprocessarClick()
{
    // An id of 0 or less means that the title has no stored boleto to send again.
    if (titulo.boleto.id <= 0)
    {
        Mensagem(QStringLiteral("Dados do boleto não encontrados!"), MsgInformation);
        return;
    }
    // No is the default answer, so an accidental Enter does not put the boleto back in line for
    // the bank.
    if (Mensagem(QStringLiteral("Deseja deixar o boleto disponivel para um novo arquivo de remessa ?\n\rRenvio de "
                                "Boleto ao Banco !"),
                 QStringLiteral(" Procedimento de Reprocessamento de Boleto"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        // Lives only inside the try block, so the wait notice is gone before the success or
        // failure message appears.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Processando Dados..."));
        const TRecusaFinanceiro recusa = dmFinTitulos->ReprocessaBoleto(titulo.boleto.id);
        if (recusa.recusado())
        {
            Mensagem(recusa.mensagem, MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao gerar o procedimento, Motivo... "), e);
        return;
    }
    Mensagem(QStringLiteral("Processo efetuado com sucesso."), MsgInformation, 2);
    // The title is not reloaded here, so the old remittance is cleared both in titulo and on
    // screen to keep the two in step.
    titulo.boleto.remessa.clear();
    edRemessa->clear();
}
