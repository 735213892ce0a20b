// unAlteracaoDeBoleto: boleto changes.
#include "finance/unAlteracaoDeBoleto.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uBoletoMovimento.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Shows a filterable list of receivables with boletos and changes one of them through a small
// wizard. The filter fields become a TFiltroTitulos that opens qrReceber, and the grid's current
// row is the boleto the wizard works on. The wizard moves by enabling one page after another:
// movement type, instruction, then the page for a new due date or for settling. Both final pages
// go through finaliza, which asks, runs the change, and on success resets the wizard and searches
// again. reseta is the starting state: list enabled, wizard pages disabled.
QPointer<TdfmAlteracaoDeBoleto> dfmAlteracaoDeBoleto;

namespace
{
// Shown by both "Próximo" handlers when the chosen item has no page to finish it; the wizard then
// stays on its current step.
const QString MSG_NAO_IMPLEMENTADO = QStringLiteral("Não foi implementado este tipo de alteração até o momento!");

// The items of lookup table `tabela`, by id.
void PreencheItens(QComboBox *c, int tabela)
{
    // The combo is refilled each time the wizard reaches its step, so without the clear a second
    // pass would list the items twice. The id goes in as item data, which the "Próximo" handlers
    // read back through currentData().
    c->clear();
    for (const auto &[id, nome] : TdmFinTitulos::ItensTabela(tabela))
        c->addItem(nome, id);
}

// A page with its content above a row of buttons.
QWidget *Pagina(QWidget *pai, QWidget *conteudo, const QVector<QPushButton *> &botoes)
{
    // The buttons may arrive without a parent: they are given the page as theirs here, and the
    // layout does the same for the content, so the page deletes them all.
    auto *p = new QWidget(pai);
    auto *v = new QVBoxLayout(p);
    v->addWidget(conteudo, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton *b : botoes)
    {
        b->setParent(p);
        h->addWidget(b);
    }
    v->addLayout(h);
    return p;
}

// A label and its field on a page of their own.
QWidget *Campo(QWidget *pai, const QString &rotulo, QWidget *campo)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->addWidget(new QLabel(rotulo, w));
    campo->setParent(w);
    h->addWidget(campo, 1);
    h->addStretch(1);
    // The outer widget only adds a stretch under the row, which keeps the label and field at the
    // top of the page instead of centred in its height.
    auto *v = new QWidget(pai);
    auto *vv = new QVBoxLayout(v);
    vv->addWidget(w);
    vv->addStretch();
    return v;
}
} // namespace

TdfmAlteracaoDeBoleto::TdfmAlteracaoDeBoleto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAlteracaoDeBoleto"));
    setWindowTitle(QStringLiteral("..: Tela de Alteração de Boleto :.."));
    // Closing destroys the window, not just hides it; dfmAlteracaoDeBoleto is a QPointer, so it
    // then turns null by itself and can be tested before use.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmAlteracaoDeBoleto = this;
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, QStringLiteral("Alteração de Boletos")));
    raiz->addLayout(montaFiltros());
    // Must exist before montaLista and montaAssistente, which use it as the parent of their pages.
    // ligaSinais and reseta come last because they dereference widgets that those builders create.
    pgGeral = new QTabWidget(this);
    pgGeral->addTab(montaLista(), QStringLiteral("Lista de Boletos"));
    pgGeral->addTab(montaAssistente(), QStringLiteral("Possibilidades de Alteração"));
    raiz->addWidget(pgGeral, 1);
    ligaSinais();
    FormataDatas(this);
    reseta();
}

QGridLayout *TdfmAlteracaoDeBoleto::montaFiltros()
{
    auto *g = new QGridLayout;
    FaixaDatas(this, g, 0, 0, QStringLiteral("Vencimento:"), chkVencimentoIni, dtVencimentoIni, chkVencimentoFim,
               dtVencimentoFim);
    FaixaDatas(this, g, 1, 0, QStringLiteral("Pagamento:"), chkPagamentoIni, dtPagamentoIni, chkPagamentoFim,
               dtPagamentoFim);
    cmbStatus = new QComboBox(this);
    cmbStatus->addItems(
        {QStringLiteral("ABERTAS"), QStringLiteral("PARCIAIS"), QStringLiteral("QUITADAS"), QStringLiteral("TODAS")});
    edNumero = new QLineEdit(this);
    g->addWidget(new QLabel(QStringLiteral("Status:"), this), 2, 0);
    auto *hs = new QHBoxLayout;
    hs->addWidget(cmbStatus);
    hs->addWidget(new QLabel(QStringLiteral("Número:"), this));
    hs->addWidget(edNumero, 1);
    g->addLayout(hs, 2, 1);
    // The field and button pointers are taken by reference, so the call assigns the window's own
    // members. The field is read-only because the search uses the id, not the text; a typed name
    // would no longer match id_pessoa or id_empresa.
    const auto busca = [&](int linha, const QString &rotulo, QLineEdit *&campo, QPushButton *&botao) {
        campo = new QLineEdit(this);
        campo->setReadOnly(true);
        botao = new QPushButton(QStringLiteral("..."), this);
        g->addWidget(new QLabel(rotulo, this), linha, 2);
        g->addWidget(campo, linha, 3);
        g->addWidget(botao, linha, 4);
    };
    busca(0, QStringLiteral("Pessoa:"), edPessoa, btnPessoa);
    busca(1, QStringLiteral("Empresa:"), edEmpresa, btnEmpresa);
    auto *hb = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar (F6)"), this);
    hb->addStretch();
    hb->addWidget(btnBuscar);
    hb->addWidget(btnLimpar);
    g->addLayout(hb, 2, 3, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

QWidget *TdfmAlteracaoDeBoleto::montaLista()
{
    // Only created here, not opened: showEvent relies on it being inactive to know that the first
    // search is still to be done.
    qrReceber = new TDBQuery(DM->unConn, this);
    grdReceber = GradeFinanceiro(
        this, qrReceber,
        {{QStringLiteral("marca"), QStringLiteral("[X]"), QString(), false},
         {QStringLiteral("bol_nosso_numero"), QStringLiteral("Nosso Número"), QString(), false},
         {QStringLiteral("pes_nome"), QStringLiteral("Cliente"), QString(), false},
         {QStringLiteral("rec_numero"), QStringLiteral("Receber"), QString(), false},
         {QStringLiteral("rec_emissao"), QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("rec_vencimento"), QStringLiteral("Vencimento"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("tipo"), QStringLiteral("Status"), QString(), false},
         {QStringLiteral("desconto"), QStringLiteral("Desconto"), QStringLiteral("0.00"), true},
         {QStringLiteral("rel_juros"), QStringLiteral("Juros"), QStringLiteral("0.00"), true},
         {QStringLiteral("rec_valor"), QStringLiteral("Valor"), QStringLiteral("0.00"), true},
         {QStringLiteral("rel_valor_total"), QStringLiteral("Valor Total"), QStringLiteral("0.00"), true},
         {QStringLiteral("valor_pago"), QStringLiteral("Valor Pago"), QStringLiteral("0.00"), true},
         {QStringLiteral("rec_observacao"), QStringLiteral("Observação"), QString(), false},
         {QStringLiteral("registradoRemessa"), QStringLiteral("Registrado ?"), QString(), false}},
        QStringLiteral("grdReceber"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnAlterar = new QPushButton(QStringLiteral("Alterar Boleto"));
    tsLista = Pagina(pgGeral, grdReceber, {btnFechar, btnAlterar});
    return tsLista;
}

// The wizard: movement type, its instruction, then the page that finishes the chosen change; each page's
// "Cancelar" starts over.
QWidget *TdfmAlteracaoDeBoleto::montaAssistente()
{
    tsAlteracao = new QWidget(pgGeral);
    auto *va = new QVBoxLayout(tsAlteracao);
    pgAlteracao = new QTabWidget(tsAlteracao);
    va->addWidget(pgAlteracao);
    cmbTipoDeMovimento = new QComboBox;
    cmbTipoDeMovimento->setMinimumWidth(320);
    btnProximoMovimento = new QPushButton(QStringLiteral("Próximo"));
    auto *cancela1 = new QPushButton(QStringLiteral("Cancelar"));
    tsMovimento = Pagina(pgAlteracao, Campo(pgAlteracao, QStringLiteral("Tipo de Movimento:"), cmbTipoDeMovimento),
                         {btnProximoMovimento, cancela1});
    pgAlteracao->addTab(tsMovimento, QStringLiteral("Escolha de Tipo de Movimento"));
    cmbInstrucaoDeMovimento = new QComboBox;
    cmbInstrucaoDeMovimento->setMinimumWidth(420);
    btnProximoInstrucao = new QPushButton(QStringLiteral("Próximo"));
    auto *cancela2 = new QPushButton(QStringLiteral("Cancelar"));
    tsInstrucao =
        Pagina(pgAlteracao, Campo(pgAlteracao, QStringLiteral("Instrução do Movimento:"), cmbInstrucaoDeMovimento),
               {btnProximoInstrucao, cancela2});
    pgAlteracao->addTab(tsInstrucao, QStringLiteral("Escolha de Instrução de Movimento"));
    tsFinaliza = new QWidget(pgAlteracao);
    auto *vf = new QVBoxLayout(tsFinaliza);
    pgFinalizacao = new QTabWidget(tsFinaliza);
    vf->addWidget(pgFinalizacao);
    dtVencimento = new QDateEdit;
    dtVencimento->setCalendarPopup(true);
    btnFinalizaVencimento = new QPushButton(QStringLiteral("Finalizar Alteração"));
    auto *cancela3 = new QPushButton(QStringLiteral("Cancelar"));
    tsVencimento = Pagina(pgFinalizacao, Campo(pgFinalizacao, QStringLiteral("Data de Vencimento:"), dtVencimento),
                          {btnFinalizaVencimento, cancela3});
    pgFinalizacao->addTab(tsVencimento, QStringLiteral("Alteração de Data de Vencimento"));
    btnFinalizaBaixa = new QPushButton(QStringLiteral("Finalizar Alteração"));
    auto *cancela4 = new QPushButton(QStringLiteral("Cancelar"));
    // This page has nothing to type, so an empty widget stands in for the field Campo expects and
    // the label carries the explanation.
    tsBaixa = Pagina(
        pgFinalizacao,
        Campo(pgFinalizacao, QStringLiteral("O boleto será baixado e o título quitado em dinheiro."), new QWidget),
        {btnFinalizaBaixa, cancela4});
    pgFinalizacao->addTab(tsBaixa, QStringLiteral("Baixar boleto"));
    pgAlteracao->addTab(tsFinaliza, QStringLiteral("Alteração "));
    // The cancel buttons need no members, since they all do the same thing: reseta leaves the
    // wizard without touching the database or the rows already listed.
    for (QPushButton *c : {cancela1, cancela2, cancela3, cancela4})
        connect(c, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::reseta);
    return tsAlteracao;
}

void TdfmAlteracaoDeBoleto::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnAlterarClick);
    connect(btnProximoMovimento, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnProximoMovimentoClick);
    connect(btnProximoInstrucao, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnProximoInstrucaoClick);
    connect(btnFinalizaVencimento, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnFinalizaVencimentoClick);
    connect(btnFinalizaBaixa, &QPushButton::clicked, this, &TdfmAlteracaoDeBoleto::btnFinalizaBaixaClick);
    LigaEscolhaPessoa(this, btnPessoa, edPessoa, id_pessoa);
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
}

void TdfmAlteracaoDeBoleto::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Searches only while the query isn't open, so showing the window again later keeps the rows,
    // the selection and the wizard step as they were.
    if (!qrReceber->active())
    {
        btnBuscarClick();
        reseta();
    }
}

void TdfmAlteracaoDeBoleto::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F10: btnBuscarClick(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmAlteracaoDeBoleto::btnBuscarClick()
{
    // The filter panel narrows the list as the receivables list's does.
    TFiltroTitulos f;
    f.idEmpresa = id_empresa;
    f.idPessoa = id_pessoa;
    f.vencimentoDe = DataMarcada(chkVencimentoIni, dtVencimentoIni);
    f.vencimentoAte = DataMarcada(chkVencimentoFim, dtVencimentoFim);
    f.pagamentoDe = DataMarcada(chkPagamentoIni, dtPagamentoIni);
    f.pagamentoAte = DataMarcada(chkPagamentoFim, dtPagamentoFim);
    f.numero = edNumero->text();
    // Indexed by the position in cmbStatus, so the order must follow the items added in
    // montaFiltros: ABERTAS gives {3}, PARCIAIS {2}, QUITADAS {1}, and TODAS an empty list. With
    // nothing selected currentIndex() is -1, which qMax turns into 0, that is ABERTAS.
    static const QVector<int> estados[] = {{3}, {2}, {1}, {}};
    f.status = estados[qMax(0, cmbStatus->currentIndex())];
    // The SQL text and its parameters are built from the same filter; change f between the two
    // calls and they may no longer fit each other.
    AbreConsulta(qrReceber, SqlBoletosAlteraveis(f), ParametrosBoletosAlteraveis(f),
                 QStringLiteral("Houve uma inconsistência: "));
}

void TdfmAlteracaoDeBoleto::btnLimparClick()
{
    // Only the filter is cleared. The list keeps its rows until the next search, and the date
    // fields keep their dates but are unchecked.
    id_empresa = id_pessoa = 0;
    edEmpresa->clear();
    edPessoa->clear();
    edNumero->clear();
    for (QCheckBox *c : {chkVencimentoIni, chkVencimentoFim, chkPagamentoIni, chkPagamentoFim})
        c->setChecked(false);
    cmbStatus->setCurrentIndex(0);
}

void TdfmAlteracaoDeBoleto::reseta()
{
    tsLista->setEnabled(true);
    pgGeral->setCurrentWidget(tsLista);
    tsAlteracao->setEnabled(false);
    // Each page is disabled on its own, not just through tsAlteracao: in Qt a child disabled
    // explicitly stays so when its parent is enabled again, so every step has to be opened by its
    // own handler.
    for (QWidget *w : {tsMovimento, tsInstrucao, tsFinaliza, tsVencimento, tsBaixa})
        w->setEnabled(false);
}

int TdfmAlteracaoDeBoleto::receberAtual() const
{
    // Returns the id of the receivable in the current row, or 0 when the query is closed or no row
    // is current. The grid's row number is used directly as the query's row, so this holds only
    // while the grid shows the rows in the query's order.
    const QModelIndex i = grdReceber->currentIndex();
    if (!qrReceber->active() || !i.isValid())
        return 0;
    return qrReceber->value(i.row(), qrReceber->fieldIndex(QStringLiteral("id"))).toInt();
}

void TdfmAlteracaoDeBoleto::btnAlterarClick()
{
    if (receberAtual() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um registro."), MsgInformation);
        return;
    }
    // The list is locked while the wizard runs because the later steps read the grid's current row
    // again instead of keeping the id; a click on another row would otherwise change which boleto
    // is altered.
    tsLista->setEnabled(false);
    tsAlteracao->setEnabled(true);
    tsMovimento->setEnabled(true);
    // 14 is the lookup table of movement types; btnProximoMovimentoClick checks the chosen id
    // against the same number.
    PreencheItens(cmbTipoDeMovimento, 14);
    pgGeral->setCurrentWidget(tsAlteracao);
    pgAlteracao->setCurrentWidget(tsMovimento);
}

void TdfmAlteracaoDeBoleto::btnProximoMovimentoClick()
{
    // An item's table is its id divided by 1000: 14006 / 1000 is 14 and passes that test, 15006
    // gives 15 and is refused. An empty combo yields 0, which belongs to table 0 and is refused
    // too. Only the MOV_ALTERACAO movement leads on to the instructions.
    if (CodigoMovimento(cmbTipoDeMovimento->currentData().toInt()) != MOV_ALTERACAO ||
        cmbTipoDeMovimento->currentData().toInt() / 1000 != 14)
    {
        Mensagem(MSG_NAO_IMPLEMENTADO, MsgInformation);
        return;
    }
    tsInstrucao->setEnabled(true);
    PreencheItens(cmbInstrucaoDeMovimento, 15);
    pgAlteracao->setCurrentWidget(tsInstrucao);
}

void TdfmAlteracaoDeBoleto::btnProximoInstrucaoClick()
{
    const int item = cmbInstrucaoDeMovimento->currentData().toInt();
    // Same numbering as the movement types, here for table 15. An id from elsewhere, or the 0 of
    // an empty combo, becomes -1 instead of being decoded as an instruction.
    const int instrucao = item / 1000 == 15 ? CodigoMovimento(item) : -1;
    if (instrucao != INS_ALTERA_VENCIMENTO && instrucao != INS_BAIXAR)
    {
        Mensagem(MSG_NAO_IMPLEMENTADO, MsgInformation);
        return;
    }
    tsFinaliza->setEnabled(true);
    pgAlteracao->setCurrentWidget(tsFinaliza);
    QWidget *pagina = instrucao == INS_ALTERA_VENCIMENTO ? tsVencimento : tsBaixa;
    // Both pages are set each time, not just the chosen one, so going back and picking the other
    // instruction also closes the page opened before.
    tsVencimento->setEnabled(pagina == tsVencimento);
    tsBaixa->setEnabled(pagina == tsBaixa);
    pgFinalizacao->setTabVisible(pgFinalizacao->indexOf(tsVencimento), pagina == tsVencimento);
    pgFinalizacao->setTabVisible(pgFinalizacao->indexOf(tsBaixa), pagina == tsBaixa);
    // Selected after the visibility changes, because hiding the current tab makes the tab widget
    // move to another one by itself.
    pgFinalizacao->setCurrentWidget(pagina);
    // The due date starts from the one in the selected row, so the user edits the present value
    // rather than whatever an earlier pass left in the field.
    if (pagina == tsVencimento)
        dtVencimento->setDate(
            qrReceber->value(grdReceber->currentIndex().row(), qrReceber->fieldIndex(QStringLiteral("rec_vencimento")))
                .toDate());
}

void TdfmAlteracaoDeBoleto::finaliza(const QString &pergunta, const std::function<TRecusaFinanceiro(int)> &alteracao)
{
    // "No" is the preselected answer, and anything but yes returns with the wizard still on its
    // page.
    if (Mensagem(pergunta, QStringLiteral("Atenção!"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        // The change reports a business refusal through its return value and a failure through an
        // exception. Both end here with a message and no reset, so the user can correct the date
        // and try again, or cancel.
        const TRecusaFinanceiro recusa = alteracao(receberAtual());
        if (recusa.recusado())
        {
            Mensagem(recusa.mensagem, MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        // EDatabaseError carries its text as a QString, used as it is; for other exceptions what()
        // is read as UTF-8. Catching std::exception here matters because this runs inside a Qt
        // slot, and exceptions must not travel through Qt's event loop.
        const auto *db = dynamic_cast<const EDatabaseError *>(&e);
        Mensagem(QStringLiteral("Houve uma inconsistência: ") + (db ? db->message() : QString::fromUtf8(e.what())),
                 MsgInformation);
        return;
    }
    Mensagem(QStringLiteral("Atualização realizada com sucesso!"), MsgInformation);
    // The wizard goes back to the list first, then the search reopens the query with the present
    // filter, so a boleto that no longer matches it drops out of the list.
    reseta();
    btnBuscarClick();
}

void TdfmAlteracaoDeBoleto::btnFinalizaVencimentoClick()
{
    // Read before the confirmation and captured by value, so the date passed to
    // AlteraVencimentoBoleto is the one shown when the button was pressed.
    const QDate vencimento = dtVencimento->date();
    finaliza(QStringLiteral("Confirma alteração de Vencimento do Boleto ?"),
             [vencimento](int receber) { return AlteraVencimentoBoleto(receber, vencimento); });
}

void TdfmAlteracaoDeBoleto::btnFinalizaBaixaClick()
{
    // No input besides the receivable's id, which finaliza supplies from the current row once the
    // user has confirmed.
    finaliza(QStringLiteral("Confirma a baixa do boleto ?"), [](int receber) { return BaixaBoleto(receber); });
}
