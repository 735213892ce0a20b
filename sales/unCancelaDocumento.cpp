// unCancelaDocumento: the cancellation of a conferred outgoing document.
#include "sales/unCancelaDocumento.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uEditNumero.h"
#include "core/uFiltroGrade.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "reports/ReportEngine.h"
#include "sales/uAcoesDocumento.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uJanelasDocumento.h"
#include "sales/unRelatoriosVenda.h"
#include "sales/unComanda.h"
#include "sales/unDocumentoGerencial.h"
#include "sales/unPainelOperacao.h"
#include "sales/unEstornoRomaneio.h"
#include "sales/unRelatoriosGerenciais.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace JanelasDocumento;

// Finds outgoing documents that can be cancelled, shows the items and payments of the current one
// and cancels it with a typed reason. A search fills qrDocumentos, and a change of its current row
// runs linhaMudou, which reloads the details and the cashboxes for the id given by
// documentoAtual(). Cancelling takes two steps: btnCancelarDocumentoClick has TCancelaDocumento
// verify the document and opens the reason panel, then btnConfirmarClick has it cancel and
// searches again. The ids id_empresa and id_pessoa_endereco carry the filter choices; the text
// fields beside them are for display.
TdfmCancelaDocumento::TdfmCancelaDocumento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmCancelaDocumento"));
    setWindowTitle(QStringLiteral("..:: | Cancelamento Documento de Saída | ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Cancelamento de Documentos de Saída"), this);
    v->addWidget(titulo);
    montaFiltros(v);
    montaGrades(v);
    auto *linhaCaixa = new QFormLayout;
    cbCaixa = new QComboBox(this);
    linhaCaixa->addRow(QStringLiteral("Caixa de Destino:"), cbCaixa);
    v->addLayout(linhaCaixa);

    montaJustificativa(v);
    auto *botoes = new QHBoxLayout;
    btnCancelarDocumento = Botao(QStringLiteral("&Cancelar Documento"), this, botoes);
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), this, botoes);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), this, botoes);
    btnConfigurar = BotaoConfigurar(this, botoes);
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), this, botoes);
    v->addLayout(botoes);

    // Comes after the three build methods, because it dereferences the buttons, the document grid
    // and its query that they create.
    ligaSinais();

    cbCaixa->setEnabled(ParametroBool(PAR_FINANCEIRO_CONTAS_RECEBER_INFORMAR_CAIXA_NO_CANCELAMENTO, 0));
    // A default company fills the id and the text together. Without one id_empresa stays 0 and
    // btnBuscarClick asks for a company before it searches.
    if (const auto e = EmpresaPadraoUsuario(DM->getUserID()))
    {
        id_empresa = e->first;
        edEmpresa->setText(e->second);
    }
}

// Company and person are read-only fields because the search goes by their ids, which the "..."
// buttons set; typed text would not change the id.
void TdfmCancelaDocumento::montaFiltros(QVBoxLayout *v)
{
    auto *filtros = new QFormLayout;
    auto *linhaEmpresa = new QHBoxLayout;
    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    linhaEmpresa->addWidget(edEmpresa);
    btnEmpresa = Botao(QStringLiteral("..."), this, linhaEmpresa);
    filtros->addRow(QStringLiteral("Empresa:"), linhaEmpresa);
    auto *linhaPessoa = new QHBoxLayout;
    edPessoa = new QLineEdit(this);
    edPessoa->setReadOnly(true);
    linhaPessoa->addWidget(edPessoa);
    btnPessoa = Botao(QStringLiteral("..."), this, linhaPessoa);
    filtros->addRow(QStringLiteral("Pessoa:"), linhaPessoa);
    auto *linhaPeriodo = new QHBoxLayout;
    // Both dates start at today, so a first search with untouched filters asks for the current
    // day.
    edDataInicial = new QDateEdit(QDate::currentDate(), this);
    edDataFinal = new QDateEdit(QDate::currentDate(), this);
    edDataInicial->setCalendarPopup(true);
    edDataFinal->setCalendarPopup(true);
    linhaPeriodo->addWidget(edDataInicial);
    linhaPeriodo->addWidget(edDataFinal);
    filtros->addRow(QStringLiteral("Periodo:"), linhaPeriodo);
    edDocumento = new QLineEdit(this);
    filtros->addRow(QStringLiteral("Documento:"), edDocumento);
    v->addLayout(filtros);
}

// The documents found, and the items and payments of the current one.
void TdfmCancelaDocumento::montaGrades(QVBoxLayout *v)
{
    // The queries come before the grids, since Grade receives the query pointer.
    qrDocumentos = new TDBQuery(DM->unConn, this);
    qrItens = new TDBQuery(DM->unConn, this);
    qrParcelas = new TDBQuery(DM->unConn, this);
    // The column names must match fields that AbreDocumentosCancelaveis returns. The result also
    // needs an "id" field, which has no column here but is what documentoAtual() reads.
    grdDocumentos = Grade(qrDocumentos,
                          {{QStringLiteral("doc_numero"), QStringLiteral("Número"), {}, false},
                           {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), {}, false},
                           {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), {}, false},
                           {QStringLiteral("doc_total"), QStringLiteral("Total"), QStringLiteral(",0.00"), true},
                           {QStringLiteral("doc_emissao_data_hora"), QStringLiteral("Data"), {}, false}},
                          this);
    grdItens = Grade(
        qrItens,
        {{QStringLiteral("pro_codigo"), QStringLiteral("Código"), {}, false},
         {QStringLiteral("pro_descricao"), QStringLiteral("Descrição"), {}, false},
         {QStringLiteral("uni_sigla"), QStringLiteral("Un."), {}, false},
         {QStringLiteral("doc_pro_quantidade"), QStringLiteral("Quantidade"), QStringLiteral("0.000"), false},
         {QStringLiteral("doc_pro_valor_unitario_bruto"), QStringLiteral("Unitário"), QStringLiteral(",0.00"), false},
         {QStringLiteral("doc_pro_desconto"), QStringLiteral("Desconto"), QStringLiteral(",0.00"), false},
         {QStringLiteral("doc_pro_valor_total"), QStringLiteral("Total"), QStringLiteral(",0.00"), true}},
        this);
    grdParcelas = Grade(qrParcelas,
                        {{QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo Pagamento"), {}, false},
                         {QStringLiteral("doc_par_valor"), QStringLiteral("Valor"), QStringLiteral(",0.00"), true}},
                        this);
    // The stretch factors give the document list two thirds of the spare height, and within the
    // lower row the items three quarters of the width.
    v->addWidget(grdDocumentos, 2);
    auto *detalhe = new QHBoxLayout;
    detalhe->addWidget(grdItens, 3);
    detalhe->addWidget(grdParcelas, 1);
    v->addLayout(detalhe, 1);
}

// The reason panel of the cancellation, hidden until it is asked for.
void TdfmCancelaDocumento::montaJustificativa(QVBoxLayout *v)
{
    pnJustificativa = new QFrame(this);
    auto *pj = new QFormLayout(pnJustificativa);
    mmJustificativa = new QPlainTextEdit(pnJustificativa);
    pj->addRow(QStringLiteral("Justificativa \r\nde \r\nCancelamento:"), mmJustificativa);
    auto *bj = new QHBoxLayout;
    btnConfirmar = Botao(QStringLiteral("&Confirmar"), pnJustificativa, bj);
    btnCancelarPainel = Botao(QStringLiteral("C&ancelar"), pnJustificativa, bj);
    pj->addRow(bj);
    pnJustificativa->hide();
    v->addWidget(pnJustificativa);
    // No more can be typed than the document's reason column holds.
    connect(mmJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        // Covers pasted text as well as typing, since both emit textChanged.
        const QString t = mmJustificativa->toPlainText();
        if (t.size() > kTamanhoJustificativa)
        {
            // setPlainText emits textChanged again from inside this handler. The nested pass finds
            // a text exactly at the limit, fails the size test and ends the recursion.
            mmJustificativa->setPlainText(t.left(kTamanhoJustificativa));
            // setPlainText puts the cursor at the start; without this move the next typed
            // character would land before the text.
            mmJustificativa->moveCursor(QTextCursor::End);
        }
    });
}

void TdfmCancelaDocumento::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmCancelaDocumento::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmCancelaDocumento::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCancelarDocumento, &QPushButton::clicked, this, &TdfmCancelaDocumento::btnCancelarDocumentoClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmCancelaDocumento::btnConfirmarClick);
    connect(btnCancelarPainel, &QPushButton::clicked, this, &TdfmCancelaDocumento::btnCancelarPainelClick);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmCancelaDocumento::edEmpresaButtonClick);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmCancelaDocumento::edPessoaButtonClick);
    SegueLinha(grdDocumentos, qrDocumentos, [this] { linhaMudou(); });
}

// Gives 0 for "no document", both when the query is closed and when it found nothing. The open
// state is tested first so that a closed query is not read.
int TdfmCancelaDocumento::documentoAtual() const
{
    return qrDocumentos->active() && !qrDocumentos->isEmpty() ? qrDocumentos->value(QStringLiteral("id")).toInt() : 0;
}

void TdfmCancelaDocumento::btnBuscarClick()
{
    if (id_empresa <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma empresa"), MsgInformation);
        return;
    }
    // The filter is filled by position: company, first date, last date, person, document text.
    // Swapping the two dates would still compile.
    AbreDocumentosCancelaveis(*qrDocumentos, {id_empresa, edDataInicial->date(), edDataFinal->date(),
                                              id_pessoa_endereco, edDocumento->text()});
    // The query was reopened behind the model's back, so the view has to be told before a row is
    // selected.
    static_cast<TDatasetModel *>(grdDocumentos->model())->reset();
    if (!qrDocumentos->isEmpty())
        grdDocumentos->selectRow(0);
    // Called directly because an empty result selects no row; without it the details of the
    // previous document would stay on screen.
    linhaMudou();
}

void TdfmCancelaDocumento::linhaMudou()
{
    const int doc = documentoAtual();
    AbreItensDocumento(*qrItens, doc);
    AbreParcelasDocumento(*qrParcelas, doc);
    static_cast<TDatasetModel *>(grdItens->model())->reset();
    static_cast<TDatasetModel *>(grdParcelas->model())->reset();
    // The cashboxes depend on the document, so the list is rebuilt with it; with no document the
    // box gets an empty list and no lookup is made.
    PreencheCaixas(cbCaixa, doc > 0 ? CaixasAbertasDaConta(doc) : QVector<TCaixaDestino>());
    // The parameter alone decides whether the box can be used, not whether it has entries, so the
    // state set in the constructor is applied again after filling.
    cbCaixa->setEnabled(ParametroBool(PAR_FINANCEIRO_CONTAS_RECEBER_INFORMAR_CAIXA_NO_CANCELAMENTO, 0));
}

// Ids and texts are cleared together, so the next search needs a company again. With the queries
// closed documentoAtual() gives 0, and the cancel button then does nothing.
void TdfmCancelaDocumento::btnLimparClick()
{
    id_empresa = 0;
    id_pessoa_endereco = 0;
    edEmpresa->clear();
    edPessoa->clear();
    qrDocumentos->close();
    qrItens->close();
    qrParcelas->close();
    // Done after the closing, so that the grids drop the rows of queries that no longer hold data.
    for (QTableView *g : {grdDocumentos, grdItens, grdParcelas})
        static_cast<TDatasetModel *>(g->model())->reset();
    cbCaixa->clear();
}

void TdfmCancelaDocumento::edEmpresaButtonClick()
{
    PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, id_empresa, edEmpresa, this);
}

void TdfmCancelaDocumento::edPessoaButtonClick()
{
    // The name already in the field is handed to the search as its text.
    const QString texto = edPessoa->text();
    PesquisaPreenche([&](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(texto); }, id_pessoa_endereco, edPessoa, this);
}

void TdfmCancelaDocumento::btnCancelarDocumentoClick()
{
    const int doc = documentoAtual();
    if (doc <= 0)
        return;
    // Verifica returns a message when it refuses and nothing when the cancellation may go on. With
    // no cashbox selected currentData() is an invalid QVariant, whose toInt() gives 0.
    if (auto r = TCancelaDocumento(doc).Verifica(cbCaixa->currentData().toInt()))
    {
        Mensagem(*r, MsgInformation);
        return;
    }
    pnJustificativa->show();
    mmJustificativa->setFocus();
}

// Also run after a successful cancellation, so the next document starts with an empty reason.
void TdfmCancelaDocumento::btnCancelarPainelClick()
{
    pnJustificativa->hide();
    mmJustificativa->clear();
}

void TdfmCancelaDocumento::btnConfirmarClick()
{
    if (Mensagem(QStringLiteral("Deseja cancelar esse documento?"), QStringLiteral("Cancelamento de venda!"),
                 MsgQuestion, lNao) != mrYes)
        return;
    // The text is trimmed for this test, so a reason made of spaces or line breaks counts as
    // empty.
    if (mmJustificativa->toPlainText().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Favor digitar a justificativa de cancelamento!"), MsgInformation);
        mmJustificativa->setFocus();
        return;
    }
    try
    {
        TCancelaDocumento(documentoAtual()).Cancela(mmJustificativa->toPlainText(), cbCaixa->currentData().toInt());
    }
    catch (const std::exception &e)
    {
        // Cancela reports failure by throwing. The return leaves the panel open with the reason
        // still in it, so the user can try again without retyping.
        Mensagem(QStringLiteral("Cancelamento não realizado!"), MsgError);
        Mensagem(QStringLiteral("Motivo... ") + QString::fromUtf8(e.what()), MsgError);
        return;
    }
    btnCancelarPainelClick();
    Mensagem(QStringLiteral("Cancelamento realizado com sucesso!"), MsgInformation);
    // Searches again with the same filters, so the list and the details show the state after the
    // cancellation.
    btnBuscarClick();
}
