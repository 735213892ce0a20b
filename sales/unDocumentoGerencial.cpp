// unDocumentoGerencial: the document maintenance window.
#include "sales/unDocumentoGerencial.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unConferenciaDePermissao.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unEmail.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "sales/uAcoesDocumento.h"
#include "sales/uNotasPendentes.h"
#include "sales/unPainelOperacao.h"
#include "sales/unRelatoriosVenda.h"
#include "sales/unVendaRapida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QPushButton *Botao(const QString &texto, QWidget *pai, QLayout *layout)
{
    auto *b = new QPushButton(texto, pai);
    layout->addWidget(b);
    return b;
}

// Bold cells at size 9, and a cancelled document on the list's red.
class TDocumentosModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::FontRole)
        {
            QFont f;
            f.setBold(true);
            f.setPointSize(9);
            return f;
        }
        if (role == Qt::BackgroundRole)
        {
            auto *m = static_cast<TDatasetModel *>(sourceModel());
            TDBQuery *q = m->query();
            const int campo = q ? q->fieldIndex(QStringLiteral("doc_cancelado")) : -1;
            if (campo >= 0 && index.row() < q->recordCount() && q->value(index.row(), campo).toBool())
                return QColor(232, 96, 40);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QTableView *Grade(QAbstractItemModel *model, QWidget *pai)
{
    auto *g = new QTableView(pai);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

std::function<TdfmVendaRapida *(bool &nova)> TdfmDocumentoGerencial::abreVenda = [](bool &nova) -> TdfmVendaRapida * {
    const QString classe = QStringLiteral("TdfmVendaRapida");
    nova = JanelaAberta(classe) == nullptr;
    if (dfmPrincipal)
        return qobject_cast<TdfmVendaRapida *>(dfmPrincipal->abreJanela(classe));
    static QPointer<TdfmVendaRapida> propria;
    nova = !propria;
    if (!propria)
        propria = new TdfmVendaRapida(nullptr);
    propria->show();
    propria->raise();
    return propria;
};

TdfmDocumentoGerencial::TdfmDocumentoGerencial(QWidget *parent, int idVendedorFixo) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmDocumentoGerencial"));
    setWindowTitle(QStringLiteral("..:: Manutenção de Documentos ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Manutenção de Documentos"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    titulo->setFont(ft);
    v->addWidget(titulo);

    montaFiltros(v);
    montaAcoes(v);
    montaGrades(v);
    montaRodape(v);
    montaMenu();
    ligaSinais();

    btnFichaRetirada->setVisible(
        ParametroBool(PAR_VENDAS_VENDA_RAPIDA_IMPRESSAO_DE_FICHA_PARA_RETIRADA_DE_PRODUTO_EMP, DM->getEmpresa()));
    btnClonar->setEnabled(false);
    btnGeraNFE->setEnabled(false);
    // The user's stored layout of the list, once the window exists.
    QTimer::singleShot(0, this,
                       [this, usuario = DM->getUserID()] { Carregar_Layout_CXGrid(usuario, this, grdDocumentos); });

    if (idVendedorFixo > 0)
    {
        id_vendedor = idVendedorFixo;
        fVendedorFixo = true;
        edVendedor->setText(fRetornaValor(QStringLiteral("pessoa"), QStringLiteral("pes_nome"),
                                          QStringLiteral("id = %1").arg(idVendedorFixo)));
        edVendedor->setEnabled(false);
        btnVendedor->setEnabled(false);
    }
}

void TdfmDocumentoGerencial::montaFiltros(QVBoxLayout *v)
{
    auto *filtros = new QHBoxLayout;
    auto *esquerda = new QFormLayout;
    auto *linhaEmpresa = new QHBoxLayout;
    edEmpresa = new QLineEdit(this);
    edEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edEmpresa));
    linhaEmpresa->addWidget(edEmpresa);
    btnEmpresa = Botao(QStringLiteral("..."), this, linhaEmpresa);
    esquerda->addRow(QStringLiteral("Empresa:"), linhaEmpresa);
    auto *linhaVendedor = new QHBoxLayout;
    edVendedor = new QLineEdit(this);
    edVendedor->setReadOnly(true);
    linhaVendedor->addWidget(edVendedor);
    btnVendedor = Botao(QStringLiteral("..."), this, linhaVendedor);
    esquerda->addRow(QStringLiteral("Vendedor:"), linhaVendedor);
    filtros->addLayout(esquerda, 2);
    auto *direita = new QFormLayout;
    ckFiltraData = new QCheckBox(QStringLiteral("Filtra Data ?"), this);
    ckFiltraData->setChecked(true);
    direita->addRow(ckFiltraData);
    auto *linhaPeriodo = new QHBoxLayout;
    edDataInicial = new QDateEdit(this);
    edDataFinal = new QDateEdit(this);
    for (QDateEdit *d : {edDataInicial, edDataFinal})
    {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        linhaPeriodo->addWidget(d);
    }
    direita->addRow(QStringLiteral("Periodo:"), linhaPeriodo);
    filtros->addLayout(direita, 1);
    v->addLayout(filtros);
}

void TdfmDocumentoGerencial::montaAcoes(QVBoxLayout *v)
{
    auto *acoes = new QHBoxLayout;
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), this, acoes);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), this, acoes);
    btnMostraItens = Botao(QStringLiteral("&Mostra Itens"), this, acoes);
    btnGeraNFE = Botao(QStringLiteral("&Gera NFE (F4)"), this, acoes);
    btnClonar = Botao(QStringLiteral("&Clonar Documento"), this, acoes);
    btnBoleto = Botao(QStringLiteral("Boleto Bancário"), this, acoes);
    acoes->addStretch();
    v->addLayout(acoes);
}

// The documents listed and the items of the current one.
void TdfmDocumentoGerencial::montaGrades(QVBoxLayout *v)
{
    qrDocumentos = new TDBQuery(DM->unConn, this);
    qrItens = new TDBQuery(DM->unConn, this);
    auto *mDocumentos = fModeloDocumentos = new TDatasetModel(qrDocumentos, this);
    mDocumentos->setColumns({{QStringLiteral("NUMERO DOCUMENTO"), QStringLiteral("Documento"), {}, false},
                             {QStringLiteral("numeronfe"), QStringLiteral("NFE"), {}, false},
                             {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), {}, false},
                             {QStringLiteral("pes_nome"), QStringLiteral("Cliente"), {}, false},
                             {QStringLiteral("doc_emissao_data_hora"), QStringLiteral("Data"), {}, false},
                             {QStringLiteral("sum"), QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                             {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), {}, false},
                             {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), {}, false}});
    auto *pintado = new TDocumentosModel(this);
    pintado->setSourceModel(mDocumentos);
    grdDocumentos = Grade(pintado, this);
    grdDocumentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDocumentos->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(grdDocumentos, 3);
    auto *legenda = new QLabel(QStringLiteral("(E) EDIÇÃO - (A) APROVADA - (C) CANCELADA - (I) INUTILIZADA - (D) "
                                              "DENEGADA - (R) REJEITADA - (F) FILA ENVIO"),
                               this);
    v->addWidget(legenda);

    auto *mItens = fModeloItens = new TDatasetModel(qrItens, this);
    mItens->setColumns(
        {{QStringLiteral("id_documento"), QStringLiteral("id_documento"), {}, false},
         {QStringLiteral("pro_codigo"), QStringLiteral("Código"), {}, false},
         {QStringLiteral("pro_descricao"), QStringLiteral("Produto"), {}, false},
         {QStringLiteral("uni_sigla"), QStringLiteral("Un."), {}, false},
         {QStringLiteral("doc_pro_quantidade"), QStringLiteral("Quantidade"), QStringLiteral(",0.0000"), false},
         {QStringLiteral("doc_pro_valor_unitario_bruto"), QStringLiteral(" Unitário"), QStringLiteral(",0.0000"),
          false},
         {QStringLiteral("doc_pro_desconto"), QStringLiteral("Desconto"), QStringLiteral(",0.00"), false},
         {QStringLiteral("doc_pro_valor_total"), QStringLiteral("Total"), QStringLiteral(",0.00"), false},
         {QStringLiteral("loc_pro_nome_local"), QStringLiteral("Local"), {}, false}});
    // The items of the current document only: the list holds those of every listed document.
    auto *doDocumento = new QSortFilterProxyModel(this);
    doDocumento->setSourceModel(mItens);
    doDocumento->setFilterKeyColumn(0);
    grdItens = Grade(doDocumento, this);
    grdItens->hideColumn(0);
    v->addWidget(grdItens, 2);
}

// The operation panel and the print buttons.
void TdfmDocumentoGerencial::montaRodape(QVBoxLayout *v)
{
    pnOperacao = new TPainelOperacao(this, true);
    edOperacao = pnOperacao->edOperacao;
    btnOperacao = pnOperacao->btnOperacao;
    ckFila = pnOperacao->ckFila;
    btnConfirmar = pnOperacao->btnConfirmar;
    btnCancelar = pnOperacao->btnCancelar;
    v->addWidget(pnOperacao);

    auto *impressoes = new QHBoxLayout;
    btnImpressao = Botao(QStringLiteral("&Impressão"), this, impressoes);
    btnMatricial = Botao(QStringLiteral("&Matricial"), this, impressoes);
    btnEntrega = Botao(QStringLiteral("&Entrega"), this, impressoes);
    btnFichaRetirada = Botao(QStringLiteral("&Ficha Retirada"), this, impressoes);
    impressoes->addStretch();
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), this, impressoes);
    v->addLayout(impressoes);
}

// The list's context menu, with the table's export, layout and print.
void TdfmDocumentoGerencial::montaMenu()
{
    const int usuario = DM->getUserID();
    pmDocumento = new QMenu(this);
    acEditarOrcamento = pmDocumento->addAction(QStringLiteral("Editar Orçamento"));
    acEmail = pmDocumento->addAction(QStringLiteral("Enviar por Email"));
    acDuplicata = pmDocumento->addAction(QStringLiteral("Impressão de Duplicata"));
    auto *grade = new QMenu(QStringLiteral("Tabela"), pmDocumento);
    pmDocumento->addMenu(grade);
    connect(grade->addAction(QStringLiteral("Exportar para excel")), &QAction::triggered, this,
            [this] { Exportar_Excell_CXGrid(grdDocumentos, grdDocumentos, this, true, true); });
    connect(grade->addAction(QStringLiteral("Salvar configuração da tabela")), &QAction::triggered, this,
            [this, usuario] { Salvar_Layout_CXGrid(usuario, this, grdDocumentos); });
    connect(grade->addAction(QStringLiteral("Voltar configuração padrão da tabela")), &QAction::triggered, this,
            [this, usuario] { Apagar_Layout_CXGrid(usuario, this, grdDocumentos); });
    connect(grade->addAction(QStringLiteral("Impressão")), &QAction::triggered, this, [this] {
        if (DmRelatorios)
            DmRelatorios->Prepara_Impressao_CXGrid(QStringLiteral("Manutenção de Documentos"),
                                                   QStringLiteral("Impressão personalizada da emissão dos documentos"),
                                                   QStringLiteral("Manutencao_de_Documentos"),
                                                   QStringLiteral("Documentos emitios por tipo de operação"),
                                                   grdDocumentos, grdDocumentos, this, true, QString(), false, true);
    });
}

void TdfmDocumentoGerencial::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnLimparClick);
    connect(btnMostraItens, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnMostraItensClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnGeraNFE, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnGeraNFEClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnCancelarClick);
    connect(btnImpressao, &QPushButton::clicked, this, [this] { imprime(0); });
    connect(btnMatricial, &QPushButton::clicked, this, [this] { imprime(1); });
    connect(btnEntrega, &QPushButton::clicked, this, [this] { imprime(2); });
    connect(btnFichaRetirada, &QPushButton::clicked, this, [this] { imprime(3); });
    connect(btnBoleto, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnBoletoClick);
    connect(btnClonar, &QPushButton::clicked, this, &TdfmDocumentoGerencial::btnClonarClick);
    connect(acEditarOrcamento, &QAction::triggered, this, &TdfmDocumentoGerencial::EditarOrcamentoClick);
    connect(acEmail, &QAction::triggered, this, &TdfmDocumentoGerencial::EnviarEmailClick);
    connect(acDuplicata, &QAction::triggered, this, &TdfmDocumentoGerencial::DuplicataClick);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmDocumentoGerencial::edEmpresaButtonClick);
    connect(btnVendedor, &QPushButton::clicked, this, &TdfmDocumentoGerencial::edVendedorButtonClick);
    connect(edEmpresa, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(grdDocumentos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        preparaMenu();
        pmDocumento->popup(grdDocumentos->viewport()->mapToGlobal(p));
    });
    connect(grdDocumentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() < qrDocumentos->recordCount())
                    qrDocumentos->setRecNo(atual.row());
                linhaMudou();
            });
    const std::pair<QKeySequence, QPushButton *> teclas[] = {{Qt::Key_F10, btnBuscar},   {Qt::Key_F6, btnLimpar},
                                                             {Qt::Key_F4, btnGeraNFE},   {Qt::Key_Escape, btnFechar},
                                                             {Qt::Key_F5, btnConfirmar}, {Qt::Key_F7, btnCancelar}};
    for (const auto &[tecla, botao] : teclas)
        connect(new QShortcut(tecla, this), &QShortcut::activated, botao, [botao = botao] {
            if (botao->isVisible() && botao->isEnabled())
                botao->click();
        });
}

void TdfmDocumentoGerencial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (fMostrado)
        return;
    fMostrado = true;
    AtribuirDiaAtual();
    try
    {
        const std::optional<TVendedorUsuario> u = VendedorDoUsuario(DM->getUserID());
        const bool vendedorProprio = u && !u->master;
        if (vendedorProprio)
        {
            edVendedor->setText(u->nome);
            id_vendedor = u->idPessoa;
        }
        const bool bloqueado = vendedorProprio || fVendedorFixo;
        edVendedor->setEnabled(!bloqueado);
        btnVendedor->setEnabled(!bloqueado);
        if (bloqueado && PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_VISUALIZAR_TODOS_DOCUMENTOS))
        {
            edVendedor->setEnabled(true);
            btnVendedor->setEnabled(true);
            edVendedor->clear();
            id_vendedor = 0;
        }
        if (const auto emp = EmpresaPadraoAtiva(DM->getUserID()))
        {
            id_empresa = emp->first;
            edEmpresa->setText(emp->second);
        }
    }
    catch (const std::exception &ex)
    {
        Mensagem(QString::fromUtf8(ex.what()), MsgError);
    }
    // Sales still waiting for their NFC-e or NF-e are offered once the window is up.
    QTimer::singleShot(0, this, [] { OfereceNotasPendentes(); });
}

void TdfmDocumentoGerencial::AtribuirDiaAtual()
{
    const QDate hoje = SERVIDOR_DATA();
    edDataInicial->setDate(hoje);
    edDataFinal->setDate(hoje);
}

TFiltroDocumentos TdfmDocumentoGerencial::filtro() const
{
    TFiltroDocumentos f;
    f.idEmpresa = id_empresa;
    f.idVendedor = id_vendedor;
    f.filtraData = ckFiltraData->isChecked();
    f.inicial = edDataInicial->date();
    f.final = edDataFinal->date();
    return f;
}

int TdfmDocumentoGerencial::documentoAtual() const
{
    return qrDocumentos->active() && !qrDocumentos->isEmpty() ? qrDocumentos->value(QStringLiteral("id")).toInt() : 0;
}

void TdfmDocumentoGerencial::linhaMudou()
{
    const int doc = documentoAtual();
    btnGeraNFE->setEnabled(doc > 0 &&
                           OperacaoGeraNotaFiscal(qrDocumentos->value(QStringLiteral("id_operacao")).toInt()));
    auto *proxy = static_cast<QSortFilterProxyModel *>(grdItens->model());
    proxy->setFilterRegularExpression(QRegularExpression(QStringLiteral("^%1$").arg(doc)));
}

void TdfmDocumentoGerencial::btnBuscarClick()
{
    TAguarde espera(this, QStringLiteral("Aguarde... Buscando Registros..."));
    qrDocumentos->close();
    const TFiltroDocumentos f = filtro();
    if (auto r = VerificaFiltroDocumentos(f))
    {
        fModeloDocumentos->reset();
        btnClonar->setEnabled(false);
        btnGeraNFE->setEnabled(false);
        Mensagem(*r, MsgInformation);
        return;
    }
    AbreDocumentos(*qrDocumentos, f);
    qrItens->close();
    fModeloDocumentos->reset();
    fModeloItens->reset();
    btnClonar->setEnabled(true);
    if (!qrDocumentos->isEmpty())
        grdDocumentos->selectRow(0);
    linhaMudou();
}

void TdfmDocumentoGerencial::btnLimparClick()
{
    qrDocumentos->close();
    qrItens->close();
    fModeloDocumentos->reset();
    fModeloItens->reset();
    id_empresa = 0;
    edEmpresa->clear();
    // The seller filter stays: a seller locked at opening or show keeps seeing only his documents.
    edVendedor->clear();
    AtribuirDiaAtual();
    btnClonar->setEnabled(false);
    btnGeraNFE->setEnabled(false);
}

void TdfmDocumentoGerencial::btnMostraItensClick()
{
    if (!qrDocumentos->active())
        return;
    AbreItensDocumentos(*qrItens, filtro());
    fModeloItens->reset();
    linhaMudou();
}

void TdfmDocumentoGerencial::edEmpresaButtonClick()
{
    if (PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, id_empresa, edEmpresa, this))
    {
        btnBuscarClick();
    }
}

void TdfmDocumentoGerencial::edVendedorButtonClick()
{
    const QString texto = edVendedor->text();
    PesquisaPreenche([&](TdfmPesquisar &p) { p.Pesquisar_Vendedor(texto); }, id_vendedor, edVendedor, this);
    btnBuscarClick();
}

// ---- fiscal document ---------------------------------------------------------------------------------------

void TdfmDocumentoGerencial::btnGeraNFEClick()
{
    if (!PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_GERAR))
        return;
    const int doc = documentoAtual();
    if (doc < 1)
    {
        Mensagem(QStringLiteral("Nenhum documento selecionado!"), QStringLiteral("Atenção!"), MsgInformation, lSim);
        return;
    }
    if (!OperacaoGeraNotaFiscal(qrDocumentos->value(QStringLiteral("id_operacao")).toInt()))
        return;
    const QString notas = NotasDoDocumento(doc);
    if (!notas.isEmpty() &&
        Mensagem(QStringLiteral("Este ") + qrDocumentos->value(QStringLiteral("ope_descricao")).toString() +
                     QStringLiteral(" ja possue os seguintes documentos fiscais: \n\r") + notas +
                     QStringLiteral("\n\rDeseja continuar?"),
                 MsgQuestion) != mrYes)
        return;
    pnOperacao->abre(qrDocumentos->value(QStringLiteral("id_empresa")).toInt());
}

void TdfmDocumentoGerencial::btnCancelarClick()
{
    pnOperacao->define(0);
    pnOperacao->hide();
}

void TdfmDocumentoGerencial::btnConfirmarClick()
{
    const int doc = documentoAtual();
    if (doc < 1 || !OperacaoGeraNotaFiscal(qrDocumentos->value(QStringLiteral("id_operacao")).toInt()))
        return;
    TEmissaoFiscal e;
    e.idDocumento = doc;
    e.idEmpresa = qrDocumentos->value(QStringLiteral("id_empresa")).toInt();
    e.idEndereco = qrDocumentos->value(QStringLiteral("id_pessoa_endereco")).toInt();
    e.operacao = pnOperacao->id_operacao;
    e.fila = ckFila->isChecked();
    e.rotulo = QStringLiteral("'%1'").arg(qrDocumentos->value(QStringLiteral("ope_descricao")).toString());
    if (EmiteNotaFiscal(e))
        pnOperacao->hide();
}

// ---- prints, boletos, e-mail -------------------------------------------------------------------------------

void TdfmDocumentoGerencial::imprime(int tipo)
{
    const int doc = documentoAtual();
    if (doc <= 0)
    {
        Mensagem(QStringLiteral("Nenhum Registro selecionado!"), MsgInformation);
        return;
    }
    // The withdrawal ticket's permission is a list its report reads; the other prints need the yes/no one.
    if ((tipo != 3 && !PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO)) || !VerificaPermissaoImpressao(doc))
        return;
    TImpressaoVenda &s = ImpressaoVenda();
    TReport report;
    switch (tipo)
    {
    case 0: ImprimeLayoutVisual(doc, qrDocumentos->value(QStringLiteral("id_empresa")).toInt()); break;
    case 1: s.matricial(doc); break;
    case 2:
        if (PreparaRelatorioVenda(13, doc, {{QStringLiteral("mostraValores"), false}}, report))
            s.mostra(report, false);
        break;
    default:
        if (PreparaRelatorioVenda(99, doc, {}, report))
            s.mostra(report, false);
    }
}

void TdfmDocumentoGerencial::btnBoletoClick()
{
    const int doc = documentoAtual();
    if (doc <= 0)
    {
        Mensagem(QStringLiteral("Nenhum documento selecionado!"), QStringLiteral("Atenção!"), MsgInformation, lSim);
        return;
    }
    // Boletos are printed papers of the document: the permission of its prints, by emission day.
    if (!PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO) || !VerificaPermissaoImpressao(doc))
        return;
    BoletosDoDocumento(doc, this);
}

void TdfmDocumentoGerencial::preparaMenu()
{
    const int tipo = documentoAtual() > 0 ? qrDocumentos->value(QStringLiteral("id_tipo_operacao")).toInt() : 0;
    acEditarOrcamento->setEnabled(tipo == 2 && qrDocumentos->value(QStringLiteral("numeronfe")).isNull());
    acEmail->setEnabled(tipo == 1 || tipo == 2);
    acDuplicata->setEnabled(tipo == 1);
}

void TdfmDocumentoGerencial::DuplicataClick()
{
    const int doc = documentoAtual();
    if (doc <= 0 || qrDocumentos->value(QStringLiteral("id_tipo_operacao")).toInt() != 1)
        return;
    // A trade bill is a print of the document: the same permission by emission day as its other prints.
    if (!PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO) || !VerificaPermissaoImpressao(doc))
        return;
    ImprimeDuplicata(doc);
}

void TdfmDocumentoGerencial::EnviarEmailClick()
{
    const int doc = documentoAtual();
    if (doc <= 0)
        return;
    const int tipo = qrDocumentos->value(QStringLiteral("id_tipo_operacao")).toInt();
    const int empresa = qrDocumentos->value(QStringLiteral("id_empresa")).toInt();
    TReport report;
    if (!PreparaRelatorioVenda(13, doc, {{QStringLiteral("mostraValores"), true}}, report))
        return;
    const QString arquivo = QDir(GetTemporaryDir()).filePath(QStringLiteral("%1.pdf").arg(doc));
    QFile::remove(arquivo);
    ExportPdf(report.prepared(), arquivo, {});
    if (!dfmEmail)
        dfmEmail = new TdfmEmail(nullptr);
    dfmEmail->lbAnexo->clear();
    dfmEmail->lbAnexo->addItem(arquivo);
    dfmEmail->edtEmail->clear();
    dfmEmail->edtAssunto->clear();
    dfmEmail->edtCopiaOculta->clear();
    dfmEmail->setEmpresa(empresa, qrDocumentos->value(QStringLiteral("emp_nome")).toString());
    dfmEmail->RodaPe(empresa);
    const QString aviso = QStringLiteral(" ********** FAVOR NÃO RESPONDER ESSE EMAIL ********** ");
    dfmEmail->mmTexto->setPlainText(aviso + QStringLiteral("\n\n") +
                                    (tipo == 2 ? QStringLiteral("Segue anexo o arquivo de orçamento. ")
                                               : QStringLiteral("Segue anexo o arquivo de Romaneio")) +
                                    QStringLiteral("\n\n") + aviso);
    dfmEmail->show();
    dfmEmail->raise();
}

// ---- the counter sale --------------------------------------------------------------------------------------

TdfmVendaRapida *TdfmDocumentoGerencial::preparaVenda(bool clone)
{
    bool nova = false;
    TdfmVendaRapida *v = abreVenda(nova);
    if (!v)
        return nullptr;
    if (nova)
        v->btnNovaVenda->click();
    if (!ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SELECAO_DE_EMPRESA, 0))
        return v;
    const int empresa = qrDocumentos->value(QStringLiteral("id_empresa")).toInt();
    int entrada = -1;
    for (int i = 0; i < v->cboLocalEmpresa->count() && entrada < 0; ++i)
        if (v->cboLocalEmpresa->itemData(i, Qt::UserRole + 1).toInt() == empresa)
            entrada = i;
    if (entrada < 0)
    {
        Mensagem(QStringLiteral("Usuário: ") + DM->getUserName() + QStringLiteral(" sem permissão na empresa: ") +
                     qrDocumentos->value(QStringLiteral("emp_nome")).toString(),
                 MsgInformation);
        if (clone)
            v->btnNovaVenda->click();
        return nullptr;
    }
    v->cboLocalEmpresa->setCurrentIndex(entrada);
    v->cboLocalEmpresa->setEnabled(false);
    return v;
}

void TdfmDocumentoGerencial::copiaFrete(TdfmVendaRapida &v, int idDocumento)
{
    const std::optional<TFreteDocumento> f = FreteDoDocumento(idDocumento);
    if (!f)
        return;
    v.cboTransportadora->setCurrentIndex(qMax(0, v.cboTransportadora->findData(f->idTransportadora)));
    v.edPlaca->setText(f->placa);
    const int modos[] = {0, 1, 2, 9};
    for (int i = 0; i < 4; ++i)
        if (f->modFrete && *f->modFrete == modos[i])
            v.cboFrete->setCurrentIndex(i);
    v.edVolQuantidade->setValue(f->volumes);
    v.edVolEspecie->setText(f->especie);
    v.edVolMarca->setText(f->marca);
    v.edVolNumeracao->setText(f->numeracao);
    v.edPesoBruto->setValue(f->pesoBruto);
    v.edPesoLiquido->setValue(f->pesoLiquido);
}

void TdfmDocumentoGerencial::btnClonarClick()
{
    if (!qrDocumentos->active() || qrDocumentos->isEmpty())
        return;
    if (!qrItens->active())
        btnMostraItensClick();
    if (qrItens->isEmpty())
        return;
    if (!PermissaoConcedida(PERM_VENDAS_VENDAS_ABRIR))
        return;
    QSet<int> ids;
    QList<int> linhas;
    for (const QModelIndex &i : grdDocumentos->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    for (int linha : linhas)
    {
        qrDocumentos->setRecNo(linha);
        if (qrDocumentos->value(QStringLiteral("permite_clonar")).toBool())
            ids.insert(qrDocumentos->value(QStringLiteral("id")).toInt());
    }
    TdfmVendaRapida *v = preparaVenda(true);
    if (!v)
        return;
    const int idDocumento = qrDocumentos->value(QStringLiteral("id")).toInt();
    v->cboOperacao->setCurrentIndex(v->cboOperacao->findData(qrDocumentos->value(QStringLiteral("id_tipo_operacao"))));
    v->cboVendedor->setCurrentIndex(
        v->cboVendedor->findData(qrDocumentos->value(QStringLiteral("id_pessoa_atendimento"))));
    v->edCodCli->setText(qrDocumentos->value(QStringLiteral("id_pessoa")).toString());
    v->idEnderecoCliente = qrDocumentos->value(QStringLiteral("id_pessoa_endereco")).toInt();
    v->edNomeCliente->setText(qrDocumentos->value(QStringLiteral("pes_nome")).toString());
    v->mmoInfAdicionais->setPlainText(qrDocumentos->value(QStringLiteral("doc_observacao")).toString());
    copiaFrete(*v, idDocumento);
    if (!v->venda.itens.isEmpty() &&
        Mensagem(QStringLiteral("Já existe produtos lançados na venda! Deseja excluir estes produtos?"),
                 QStringLiteral("Adicionando Produtos!"), MsgQuestion, lNao) == mrYes)
        v->venda.itens.clear();
    {
        TAguarde espera(this, QStringLiteral("Aguarde! Clonando Registros..."));
        bool aceito = false;
        const auto agrupar = [] {
            return Mensagem(QStringLiteral("Produto já lançado! Deseja agrupar os produtos?"),
                            QStringLiteral("Adicionando Produtos!"), MsgQuestion, lNao) == mrYes;
        };
        for (int i = 0; i < qrItens->recordCount(); ++i)
        {
            qrItens->setRecNo(i);
            const int doc = qrItens->value(QStringLiteral("id_documento")).toInt();
            if (!ids.contains(doc))
                continue;
            const int empresa = fRetornaValor(QStringLiteral("documento"), QStringLiteral("id_empresa"),
                                              QStringLiteral("id = %1").arg(doc))
                                    .toInt();
            IncluiLinhaClonada(v->venda.itens, LinhaDoItem(*qrItens, empresa, true), aceito, agrupar);
        }
    }
    v->TotalizaVenda();
    v->show();
    v->edCodCliExit();
    v->LocalizaCliente(v->idEnderecoCliente);
    qrDocumentos->first();
    qrItens->first();
}

void TdfmDocumentoGerencial::EditarOrcamentoClick()
{
    const int doc = documentoAtual();
    if (doc <= 0 || !qrItens->active() || qrItens->isEmpty())
        return;
    if (!PermissaoConcedida(PERM_VENDAS_VENDAS_ABRIR))
        return;
    TdfmVendaRapida *v = preparaVenda(false);
    if (!v)
        return;
    v->edEdicaoOrcamento->setVisible(true);
    v->cboOperacao->setVisible(false);
    v->idOrcamento = doc;
    v->cboOperacao->setCurrentIndex(v->cboOperacao->findData(qrDocumentos->value(QStringLiteral("id_tipo_operacao"))));
    v->cboVendedor->setCurrentIndex(
        v->cboVendedor->findData(qrDocumentos->value(QStringLiteral("id_pessoa_atendimento"))));
    v->edCodCli->setText(qrDocumentos->value(QStringLiteral("id_pessoa")).toString());
    v->idEnderecoCliente = qrDocumentos->value(QStringLiteral("id_pessoa_endereco")).toInt();
    v->edNomeCliente->setText(qrDocumentos->value(QStringLiteral("pes_nome")).toString());
    v->venda.itens.clear();
    bool aceito = false;
    const int empresa = qrDocumentos->value(QStringLiteral("id_empresa")).toInt();
    for (int i = 0; i < qrItens->recordCount(); ++i)
    {
        qrItens->setRecNo(i);
        if (qrItens->value(QStringLiteral("id_documento")).toInt() == doc)
            IncluiLinhaClonada(v->venda.itens, LinhaDoItem(*qrItens, empresa, false), aceito, [] {
                return Mensagem(QStringLiteral("Produto já lançado! Deseja agrupar os produtos?"),
                                QStringLiteral("Adicionando Produtos!"), MsgQuestion, lNao) == mrYes;
            });
    }
    v->TotalizaVenda();
    v->show();
    v->edCodCliExit();
}

void RegistraJanelaDocumentoGerencial()
{
    // With parameter 79 on, the main window has identified the seller first (id_usuario_permissao).
    RegistraJanela(QStringLiteral("TdfmDocumentoGerencial"), [](QWidget *parent) {
        const bool restrito =
            DM &&
            ParametroBool(PAR_VENDAS_GERENCIAL_PERMISSAO_PARA_VISUALIZAR_ACOMPANHAMENTO_DE_VENDA_EMP, DM->getEmpresa());
        return new TdfmDocumentoGerencial(parent, restrito && !usuario_master ? id_usuario_permissao.toInt() : 0);
    });
}
