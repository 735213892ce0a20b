// unPrincipal: main frame, menu and close rule.
#include "core/unPrincipal.h"

#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/uDadosPrincipal.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/unConferenciaDePermissao.h"
#include "core/unDM.h"
#include "core/unPesquisarVideos.h"
#include "core/unSplash.h"
#include "core/uJanelas.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <iterator>

// Builds the main frame: a menu made from one table, an MDI area for the working windows and a
// status bar with the server's data. A menu click goes through executaItem, which applies the
// item's rule and permission, and then abreJanela, which brings back the open window or creates it
// from the registry. The constructor ends in FormCreate, which prepares the formats, parameters
// and permissions; the status line is filled later, when the frame is shown. Closing passes
// through closeEvent, where each MDI window may refuse. The shared DM is tested for null before
// most uses, since the frame can exist without it.
QPointer<TdfmPrincipal> dfmPrincipal;

// executaItem asks its permission question through this replaceable function; items with
// permission 0 never reach it.
std::function<bool(int, const QString &)> TdfmPrincipal::verificaPermissao =
    [](int permissao, const QString &mensagem) { return PermissaoConcedida(permissao, 0, true, mensagem); };

namespace
{
// The main menu's items, menu by menu in the order shown.
const TItemMenu kItensMenu[] = {
    // Cadastros
    {"Cadastros", nullptr, "Agenda", "TdfmAgenda", 0, nullptr, riMostraDeNovo},
    {"Cadastros", nullptr, "Banco", "TdfmBanco", PERM_CADASTROS_CONTA_BANCO_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Contador", "TdfmContador", PERM_CADASTROS_CONTADOR_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Conta Banco", "TdfmContaBanco", PERM_CADASTROS_CONTA_BANCO_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Consulta CPF, CNPJ, IE", nullptr, 0, nullptr, riConsulta},
    {"Cadastros", nullptr, "Empresa", "TdfmEmpresa", PERM_CADASTROS_EMPRESA_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Grupo de Produtos", "TdfmGrupoProduto", PERM_PRODUTOS_GRUPO_PRODUTO_ABRIR, nullptr,
     riPadrao},
    {"Cadastros", nullptr, "Marcas", "TdfmMarca", PERM_CADASTROS_MARCA_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "&Pessoas", "TdfmPessoa", PERM_CADASTROS_PESSOA_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Pessoas C&ompleto", "TdfmPessoaCompleto", PERM_CADASTROS_PESSOA_COMPLETO_ABRIR, nullptr,
     riPadrao},
    {"Cadastros", nullptr, "Grupo de Propriedades", "TdfmPessoaCompleto_GrupoProp", 0, nullptr, riMostraDeNovo},
    {"Cadastros", nullptr, "Sub-grupo de Propriedades", "TdfmPessoaCompleto_SubGrupoProp", 0, nullptr, riMostraDeNovo},
    {"Cadastros", nullptr, "Propriedades", "TdfmPessoaCompleto_Prop", 0, nullptr, riMostraDeNovo},
    {"Cadastros", nullptr, "P&rodutos", "TdfmProduto", PERM_CADASTROS_PRODUTO_ABRIR, nullptr, riPadrao},
    {"Cadastros", "Receituario", "Receituario", "TdfmReceituario", PERM_RECEITUARIO_RECEITUARIO_ABRIR, nullptr,
     riPadrao},
    {"Cadastros", "Receituario", "Agrônomo", "TdfmAgronomo", PERM_RECEITUARIO_AGRONOMO_ABRIR, nullptr, riPadrao},
    {"Cadastros", "Receituario", "ARTs", "TdfmArt", PERM_RECEITUARIO_ART_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Serviços Empresa", "TdfmServicosEmpresa", 0, nullptr, riMostraDeNovo},
    {"Cadastros", nullptr, "Usuários", "TdfmUsuario", PERM_CADASTROS_USUARIO_ABRIR, nullptr, riPadrao},
    {"Cadastros", nullptr, "Unidade Medida", "TdfmUnidadeMedida", PERM_CADASTROS_UNIDADE_MEDIDA_ABRIR, nullptr,
     riPadrao},
    {"Cadastros", nullptr, "Veículos (MDFe)", "TdfmVeiculo", 0, nullptr, riPadrao},
    {"Cadastros", nullptr, "Motorista (MDFe)", "TdfmMotorista", 0, nullptr, riPadrao},
    // Produtos
    {"Produtos", nullptr, "Movimentação de Estoque", "TdfmMovimentoEstoque", PERM_PRODUTOS_ESTOQUE_ABRIR, nullptr,
     riPadrao},
    {"Produtos", nullptr, "Movimentação por Lote", "TdfmMovimentoLote", PERM_PRODUTOS_LOTE_ABRIR, nullptr, riPadrao},
    {"Produtos", "Recontagem", "Produto Recontagem", "TdfmProdutoRecontagem", PERM_PRODUTOS_RECONTAGEM_RECONTAR,
     nullptr, riPadrao},
    {"Produtos", "Recontagem", "Produto Recontagem Rápida", "TdfmRecontagemRapida", PERM_PRODUTOS_RECONTAGEM_RECONTAR,
     nullptr, riPadrao},
    {"Produtos", nullptr, "Impressão de Etiqueta", "TdfmEtiquetaTermica", 0, nullptr, riPadrao},
    {"Produtos", nullptr, "Transformação de Produto", "TdfmProdutoTransformacao", 0, nullptr, riLocalEstoque},
    {"Produtos", nullptr, "Controle de Produção", "TdfmProdutoControleProducao", 0, nullptr, riLocalEstoque},
    {"Produtos", nullptr, "Gerenciar Lista de Preços", "TdfmLista", PERM_PRODUTOS_LISTA_DE_PRECO_ABRIR, nullptr,
     riMostraDeNovo},
    {"Produtos", nullptr, "Visualização de Estoque", "TdfmVisualizacaoEstoque", PERM_PRODUTOS_VISUALIZA_ESTOQUE_ABRIR,
     nullptr, riMostraDeNovo},
    {"Produtos", nullptr, "Sugestão de Compras", "TdfmSugestaoCompras", PERM_PRODUTOS_VISUALIZA_ESTOQUE_ABRIR, nullptr,
     riMostraDeNovo},
    {"Produtos", nullptr, "Exporta Dados para Balança", "TdfmExportaBalanca", 0, nullptr, riPadrao},
    {"Produtos", nullptr, "Acompanhamento de Produtos", "TdfmAcompanhamentoProdutos", 0, nullptr, riPadrao},
    // Vendas
    {"Vendas", nullptr, "Venda Rápida", "TdfmVendaRapida", PERM_VENDAS_VENDAS_ABRIR, nullptr, riPadrao},
    {"Vendas", nullptr, "Documentos (Manutenção)", "TdfmDocumentoGerencial", PERM_VENDAS_DOCUMENTOS_ABRIR, nullptr,
     riSupervisorVendas},
    {"Vendas", nullptr, "Conferência de Venda", "TdfmVendaConferencia", PERM_VENDAS_CONFERENCIA_ABRIR, nullptr,
     riConferencia},
    {"Vendas", nullptr, "Acompanhamento de Vendas", "TdfmAcompanhamentoVendas",
     PERM_VENDAS_ACOMPANHAMENTO_DE_VENDAS_ABRIR, "Acompanhamento de Vendas", riSupervisorVendas},
    {"Vendas", nullptr, "Autorização de Venda", "TdfmAutorizacaoVenda", PERM_VENDAS_AUTORIZACAO_DE_VENDAS_ABRIR,
     nullptr, riPadrao},
    {"Vendas", "Comissão", "Comissão com Margem de Lucro À vista e À prazo", "TdfmComissaoVendedorMargemAVistaAPrazo",
     PERM_VENDAS_COMISSAO_MARGEM_A_VISTA_A_PRAZO_ABRIR, nullptr, riPadrao},
    {"Vendas", "Comissão", "Comissão À vista + Recebimentos", "TdfmComissaoVendedor",
     PERM_VENDAS_COMISSAO_VISTA_RECEBIMENTOS_ABRIR, nullptr, riPadrao},
    {"Vendas", nullptr, "Cancelamento de Documento", "TdfmCancelaDocumento", PERM_VENDAS_DOCUMENTOS_CANCELAR, nullptr,
     riPadrao},
    {"Vendas", nullptr, "Cancelamento de Conferência", "TdfmCancelamentoConferencia",
     PERM_VENDAS_CONFERENCIA_CANCELAMENTO, nullptr, riConferencia},
    {"Vendas", nullptr, "Devolução de Venda", "TdfmEstornoRomaneio", PERM_VENDAS_VENDAS_ESTORNO_DE_ROMANEIO, nullptr,
     riDevolucaoVenda},
    {"Vendas", nullptr, "Comanda de Mesa", "TdfmComanda", PERM_COMANDA_COMANDA_ABRIR, nullptr, riPadrao},
    {"Vendas", nullptr, "Ponto de Venda", "TdfmPDV3", PERM_PDV_VENDA_ABRIR_PDV, nullptr, riPadrao},
    // Entradas
    {"&Entradas", nullptr, "Entrada de Mercadoria", "TdfmEntrada", PERM_ENTRADAS_ENTRADAS_ABRIR, nullptr, riPadrao},
    {"&Entradas", nullptr, "Devolução de Compra", "TdfmEstornoRomaneio", PERM_ENTRADAS_ENTRADAS_DEVOLUCAO_DE_COMPRA,
     nullptr, riDevolucaoCompra},
    // Documentos Fiscais
    {"Documentos Fiscais", nullptr, "Manutenção Nfe / Nfce", "TdfmNfeGerencial",
     PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_ABRIR, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Manutenção NFSe", "TdfmNFSeGerencial", 0, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Manutenção Manisfesto", "TdfmMDFeGerencial",
     PERM_DOCUMENTOS_FISCAIS_MDFE_GERENCIAL_ABRIR, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Regras Fiscais", "TdfmRegrasFiscais", PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_ABRIR,
     nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Importação XML Saida", "TdfmImportacaoXMLSaida",
     PERM_DOCUMENTOS_FISCAIS_IMPORTACAO_XML_ABRIR, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Sped Fiscal", "TdfmSpedFiscal", PERM_DOCUMENTOS_FISCAIS_SPED_FISCAL_ABRIR, nullptr,
     riPadrao},
    {"Documentos Fiscais", nullptr, "Sped Pis Cofins", "TdfmSpedPisCofins", 0, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Natureza de Operação", "TdfmNaturezaDeOperacao", 0, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Operação de NFE", "TdfmOperacoesNFE", 0, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Planilha Ministério da Agricultura", "TdfmListagemNfe_Nfce", 0, nullptr, riPadrao},
    {"Documentos Fiscais", nullptr, "Listagem Produtos Monofásicos", "TdfmListagemProdutosMonofasicos", 0, nullptr,
     riPadrao},
    // Financeiro
    {"&Financeiro", nullptr, "Caixa", "TdfmCaixa", PERM_FINANCEIRO_CAIXA_VISUALIZAR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Lançamento Avulsos", "TdfmSangria", PERM_FINANCEIRO_LANCAMENTO_AVULSO_ABRIR, nullptr,
     riPadrao},
    {"&Financeiro", nullptr, "Extrato", "TdfmExtrato", PERM_FINANCEIRO_EXTRATO_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Quitação", "TdfmFinQuitacao", PERM_FINANCEIRO_QUITACAO_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Transferência", "TdfmTransferenciaBancaria", PERM_FINANCEIRO_TRANSFERENCIA_ABRIR, nullptr,
     riPadrao},
    {"&Financeiro", "Relatórios", "Demonstrativo Financeiro Diário e Mensal", "TdfmDemonstrativoFinanceiro",
     PERM_FINANCEIRO_RELATORIOS_DEMONSTRATIVO, nullptr, riPadrao},
    {"&Financeiro", "Relatórios", "Contas Recebidas por Periodo", "TdfmFinContasRecebidas",
     PERM_FINANCEIRO_RELATORIOS_RECEBIMENTOS, nullptr, riPadrao},
    {"&Financeiro", "Relatórios", "Contas a Receber Agrupado", "TdfmReceberAgrupado", 0, nullptr, riPadrao},
    {"&Financeiro", "Relatórios", "Consultas de Cheque", "TdfmChequeConsulta", 0, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Contas a Receber", "TdfmFinReceber", PERM_FINANCEIRO_RECEBER_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Contas a Pagar", "TdfmFinPagar", PERM_FINANCEIRO_PAGAR_ABRIR, nullptr, riPadrao},
    {"&Financeiro", "Renegociação de Parcelas", "Nova Renegociação", "TdfmRenegociacao",
     PERM_FINANCEIRO_RENEGOCIACAO_ABRIR, nullptr, riPadrao},
    {"&Financeiro", "Renegociação de Parcelas", "Pesquisar Realizadas", "TdfmPesquisaRenegociacao",
     PERM_FINANCEIRO_RENEGOCIACAO_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Gerar Arquivo Remessa", "TdfmRemessa", PERM_FINANCEIRO_REMESSA_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Ler Arquivo de Retorno", "TdfmRetorno", PERM_FINANCEIRO_RETORNO_ABRIR, nullptr, riPadrao},
    // Both open without a permission test.
    {"&Financeiro", nullptr, "Alterar Boletos", "TdfmAlteracaoDeBoleto", 0, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Emitir Boleto(s)", "TdfmGeraBoletos", 0, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Gerencial", "TdfmGerencial", PERM_FINANCEIRO_GERENCIAL_ABRIR, nullptr, riMostraDeNovo},
    {"&Financeiro", nullptr, "Crédito de Devolução", "TdfmPesquisaEstornoRomaneio",
     PERM_VENDAS_VENDAS_ESTORNO_DE_ROMANEIO, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Cálculo de Juros Futuro", "TdfmJurosFuturos", 0, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Lançamento de Crédito para Cliente", "TdfmLancamentoCreditoPessoaa",
     PERM_FINANCEIRO_LANCAMENTO_AVULSO_ABRIR, nullptr, riPadrao},
    {"&Financeiro", nullptr, "Movimentação de Crédito por Cliente", "TdfmConsultaCreditoCliente",
     PERM_FINANCEIRO_LANCAMENTO_AVULSO_ABRIR, nullptr, riPadrao},
    // Top-level items and Agenda
    {"Relatórios", nullptr, "Relatórios", "TdfmRelatorios", 0, nullptr, riPadrao},
    {"Agenda", nullptr, "Cadastro", "TfrmAgendaSemanal", 0, nullptr, riPadrao},
    {"Backup", nullptr, "Backup", "TdfmBackupManual", 0, nullptr, riPadrao},
    {"Contábil", nullptr, "Contábil", "TdfmPlanoDeContas", 0, nullptr, riContabil},
    // Configurações
    {"C&onfigurações", nullptr, "&Banco Dados", "TdfmBancoDados",
     PERM_CONFIGURACOES_BANCO_DADOS_EXECUTAR_ATUALIZACAO_BASE_DE_DADOS, nullptr, riBancoDados},
    {"C&onfigurações", nullptr, "&Parâmetros do Sistema", "TdfmParametros",
     PERM_CONFIGURACOES_PARAMETROS_DO_SISTEMA_ABRIR, nullptr, riPadrao},
    {"C&onfigurações", nullptr, "Alterar Senha", "TdfmTrocaSenha", PERM_CONFIGURACOES_ALTERAR_SENHA_ABRIR,
     "Você não possui permissão para essa ação!", riAlterarSenha},
    {"C&onfigurações", nullptr, "Fechar Alerta", nullptr, 0, nullptr, riFecharAlerta},
    {"C&onfigurações", nullptr, "Numeração dos Documentos", "TdfmNumeroNota",
     PERM_CONFIGURACOES_NUMERACAO_DOCUMENTOS_ABRIR, nullptr, riPadrao},
    {"C&onfigurações", nullptr, "Parâmetros Impressoras", "TdfmParametrosLocal", 0, nullptr, riPadrao},
    {"C&onfigurações", nullptr, "Cadastro de Tabelas e Itens", "TdfmTabela", PERM_CONFIGURACOES_TABELA_ITENS_ABRIR,
     nullptr, riPadrao},
    {"C&onfigurações", nullptr, "Rotinas de Programador", "TdfmRotinasProgramador", 0, nullptr, riSuporte},
    // Agenda_old: present, never visible
    {"Agenda_old", nullptr, "Agenda Gerencial", "TdfmAgendaGerencial", PERM_AGENDA_AGENDA_GERENCIAL_ABRIR, nullptr,
     riPadrao},
    {"Agenda_old", nullptr, "Gestão de Serviços da Agenda", "TdfmAgendaServicos", 0, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Manutenção de Horários", "TdfmAgendaCriacaoHorarios",
     PERM_AGENDA_MANUTENCAO_DE_HORARIOS_ABRIR, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Acompanhamento de Animais", "TdfmAgendaAcompanhamentoAnimais", 0, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Check-in", "TdfmAgendaCheckin", PERM_AGENDA_CHECKIN_ABRIR, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Check-out", "TdfmAgendaCheckout", PERM_AGENDA_CHECKOUT_ABRIR, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Controle de Reservas", "TdfmAgendaControleDeReservas",
     PERM_AGENDA_CONTROLE_DE_RESERVAS_ABRIR, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Lançamento Avulso Horário", "TdfmLancamentoAvulsoHorario",
     PERM_AGENDA_LANCAMENTO_AVULSO_DE_HORARIOS_ABRIR, nullptr, riPadrao},
    {"Agenda_old", nullptr, "Doc. Não Lançados", "TdfmAgendaDocumentosSemLancamento", 0, nullptr, riPadrao},
};
} // namespace

const QVector<TItemMenu> &ItensMenuPrincipal()
{
    // Built once, on the first call, and never changed afterwards. montaMenu keeps pointers to its
    // elements for the menu actions, so the list must stay in place for the life of the program.
    static const QVector<TItemMenu> itens(std::begin(kItensMenu), std::end(kItensMenu));
    return itens;
}

QString CaptionDaJanela(const QString &classe)
{
    // The first item with the class wins. TdfmEstornoRomaneio stands under both Vendas and
    // &Entradas, so its caption is "Devolução de Venda". The & marks are taken out ("&Pessoas"
    // becomes "Pessoas"), and a class found in no item comes back unchanged.
    for (const TItemMenu &item : ItensMenuPrincipal())
        if (item.classe && classe == QLatin1String(item.classe))
            return QString::fromUtf8(item.caption).remove(QLatin1Char('&'));
    return classe;
}

void TPainelStatus::setTexto(const QString &antes, const QString &elidivel, const QString &depois)
{
    // The parts are kept apart so that the middle one can be shortened at paint time. The label's
    // own text and the tooltip hold the whole line, so the tooltip shows what the panel had to
    // cut.
    fAntes = antes;
    fElidivel = elidivel;
    fDepois = depois;
    const QString todo = antes + elidivel + depois;
    QLabel::setText(todo);
    setToolTip(todo);
}

QString TPainelStatus::textoMostrado() const
{
    const QFontMetrics fm(font());
    // The outer parts are measured first and the middle gets what is left: in 500 pixels with 420
    // taken by the outer parts, 80 remain. When the outer parts alone are wider than the panel the
    // difference is negative, and qMax turns it into 0.
    const int livre = contentsRect().width() - fm.horizontalAdvance(fAntes + fDepois);
    return fAntes + fm.elidedText(fElidivel, Qt::ElideRight, qMax(0, livre)) + fDepois;
}

QSize TPainelStatus::sizeHint() const
{
    // A width of 0 keeps the long status text from widening the frame; the panel's real width
    // comes from its stretch in the status bar. The height is still the label's own.
    return QSize(0, QLabel::sizeHint().height());
}

QSize TPainelStatus::minimumSizeHint() const
{
    // Without this the label's minimum would follow its full text and the frame could not be made
    // narrower than that.
    return sizeHint();
}

void TPainelStatus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    // A second cut, this time at the end of the line, for a panel too narrow even for the outer
    // parts that textoMostrado never shortens.
    const QString t = QFontMetrics(font()).elidedText(textoMostrado(), Qt::ElideRight, contentsRect().width());
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, t);
}

void ConfiguraFormatosRegionais()
{
    // Sets the program's own format settings and Qt's default locale together, so that both follow
    // Brazilian usage: a comma for decimals, a point for thousands, and 5 March written 05/03.
    TFormatSettings &fs = FormatSettings();
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QLatin1Char('.');
    fs.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    fs.longTimeFormat = QStringLiteral("hh:nn:ss");
    fs.currencyDecimals = 2;
    // setDefault reaches only the QLocale objects default-constructed after it, so this has to run
    // before code that formats through one.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// ---------------------------------------------------------------------------------------------------------------

TdfmPrincipal::TdfmPrincipal(QWidget *parent) : QMainWindow(parent)
{
    // MostraVideosDaJanela recognises the main window by this name and then lists the videos
    // without a window filter.
    setObjectName(QStringLiteral("dfmPrincipal"));
    setWindowTitle(QStringLiteral("..::| KIVO - Zunt |::.."));
    mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    painelFixo = new QLabel(NomeSistema(), this);
    painelFixo->setFixedWidth(150);
    painelConexao = new TPainelStatus(this);
    painelConexao->setObjectName(QStringLiteral("painelConexao"));
    statusBar()->setObjectName(QStringLiteral("barStatus"));
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    statusBar()->addWidget(painelFixo);
    // Stretch 1 gives this panel all the width left by the fixed one, which it needs because its
    // size hint has no width.
    statusBar()->addWidget(painelConexao, 1);
    montaMenu();
    JvCaptionButton1 = new QToolButton(this);
    JvCaptionButton1->setObjectName(QStringLiteral("JvCaptionButton1"));
    JvCaptionButton1->setText(QStringLiteral("Video Tutorial"));
    JvCaptionButton1->setFixedWidth(120);
    QFont negrito = JvCaptionButton1->font();
    negrito.setBold(true);
    JvCaptionButton1->setFont(negrito);
    // Hidden until atualizaBotaoVideo finds a video for the window in front.
    JvCaptionButton1->hide();
    menuBar()->setCornerWidget(JvCaptionButton1, Qt::TopRightCorner);
    connect(JvCaptionButton1, &QToolButton::clicked, this, &TdfmPrincipal::JvCaptionButton1Click);
    // The signal also comes when no window is active any more, and the button is then hidden
    // again.
    connect(mdi, &QMdiArea::subWindowActivated, this, &TdfmPrincipal::atualizaBotaoVideo);
    fRelogio = new QTimer(this);
    // One tick a second for the clock in the status line. The timer is only set up here;
    // preencheStatus starts it once the server's time is known.
    fRelogio->setInterval(1000);
    connect(fRelogio, &QTimer::timeout, this, &TdfmPrincipal::mostraDataServidor);
    // Installed on the application because a key press goes to the widget with the focus, seldom
    // to the frame itself. eventFilter needs to see Alt+F4 wherever the focus is.
    qApp->installEventFilter(this);
    // Set before FormCreate, so the global pointer is already valid while the start-up routines
    // run.
    dfmPrincipal = this;
    FormCreate();
}

namespace
{
// The component name the videos of a window are filed under ("dfmContador").
QString TelaDaFrente(QMdiArea *mdi)
{
    QMdiSubWindow *sub = mdi->activeSubWindow();
    // This is the object name of the hosted widget, not of its MDI frame nor the class name of the
    // registry. The result is empty when no window is active.
    return sub && sub->widget() ? sub->widget()->objectName() : QString();
}
} // namespace

void TdfmPrincipal::atualizaBotaoVideo()
{
    const QString tela = TelaDaFrente(mdi);
    bool temVideo = false;
    // An empty name or a missing connection skips the query and leaves temVideo false. DM is
    // tested before its member is read.
    if (!tela.isEmpty() && DM && DM->unConn)
    {
        try
        {
            // The updater creates the video table.
            temVideo = DadosPrincipal::TemVideo(*DM->unConn, tela);
        }
        catch (const EDatabaseError &)
        {
            temVideo = false; // a connection that fails shows no button
        }
    }
    JvCaptionButton1->setVisible(temVideo);
}

void TdfmPrincipal::JvCaptionButton1Click()
{
    // The dialog lives on the stack: Pesquisar returns only when it has been closed, and it is
    // destroyed at the end of this method.
    TdfmPesquisarVideos videos(this);
    videos.Pesquisar(QString(), TelaDaFrente(mdi));
}

void TdfmPrincipal::FormCreate()
{
    // Done before the table test, so the formats are set even when the rest of the start-up is
    // left out.
    ConfiguraFormatosRegionais();
    // A database without the permission tables cannot take the steps below. The frame still opens,
    // and the riBancoDados case of executaItem lets the database window open without a permission.
    if (!DM || !DM->ExisteTabelaFB(QStringLiteral("PERMISSAO")) ||
        !DM->ExisteTabelaFB(QStringLiteral("USUARIO_PERMISSAO")))
        return;
    // The row with id 1 is inserted only when it is missing, so version numbers already stored are
    // not put back to zero at each start.
    if (fRetornaValor(QStringLiteral("VERSAO"), QStringLiteral("ID"), QStringLiteral("ID=1")).isEmpty())
        AtualizaSQL(QStringLiteral("insert into versao (id, ver_tabela, ver_permissao, ver_parametro, ver_funcao, "
                                   "ver_trigger, ver_type) values (1,0,0,0,0,0,0)"));
    // The splash window is optional: null, or with Continua false, it gets no line and the work
    // goes on all the same.
    if (dfmSplash && dfmSplash->Continua)
        dfmSplash->adicionaLinha(QStringLiteral("Atualizando Parâmetros!"));
    RodaParametros();
    if (dfmSplash && dfmSplash->Continua)
        dfmSplash->adicionaLinha(QStringLiteral("Atualizando Permissões!"));
    RodaPermissao();
    AlimentaPermissao();
}

namespace
{
// The Alt letter of each top menu; the ones the catalogue already marks keep theirs.
QString ComAtalho(const QString &menu)
{
    static const QHash<QString, QString> atalhos = {
        {QStringLiteral("Cadastros"), QStringLiteral("&Cadastros")},
        {QStringLiteral("Produtos"), QStringLiteral("&Produtos")},
        {QStringLiteral("Vendas"), QStringLiteral("&Vendas")},
        {QStringLiteral("Documentos Fiscais"), QStringLiteral("&Documentos Fiscais")},
        {QStringLiteral("Relatórios"), QStringLiteral("&Relatórios")},
        {QStringLiteral("Agenda"), QStringLiteral("&Agenda")},
        {QStringLiteral("Backup"), QStringLiteral("&Backup")},
        {QStringLiteral("Contábil"), QStringLiteral("Con&tábil")},
    };
    // A name outside the table comes back as it is, which serves "&Entradas" and "&Financeiro",
    // already marked. Contábil answers to T, as C and O are the letters of Cadastros and
    // C&onfigurações.
    return atalhos.value(menu, menu);
}
} // namespace

void TdfmPrincipal::montaMenu()
{
    // Both maps only look up what was already created. The order on screen is that of the first
    // appearance in the table, so moving an item there can move its whole menu.
    QHash<QString, QMenu *> menus;
    QHash<QString, QMenu *> submenus;
    for (const TItemMenu &item : ItensMenuPrincipal())
    {
        // The raw text, & included, is the key. Items meant for one menu must spell it the same
        // way: "Financeiro" beside "&Financeiro" would make a second menu.
        const QString nomeMenu = QString::fromUtf8(item.menu);
        QMenu *menu = menus.value(nomeMenu);
        if (!menu)
        {
            menu = menuBar()->addMenu(ComAtalho(nomeMenu));
            menu->setObjectName(nomeMenu);
            menus.insert(nomeMenu, menu);
            // The menu is built like the others and only its entry in the bar is hidden, so its
            // actions exist and acao can find them.
            if (nomeMenu == QLatin1String("Agenda_old"))
                menu->menuAction()->setVisible(false);
        }
        QMenu *destino = menu;
        if (item.submenu)
        {
            // The key holds the menu as well ("&Financeiro/Relatórios"), so equal submenu titles
            // under two menus stay separate.
            const QString chave = nomeMenu + QLatin1Char('/') + QString::fromUtf8(item.submenu);
            destino = submenus.value(chave);
            if (!destino)
            {
                destino = menu->addMenu(QString::fromUtf8(item.submenu));
                submenus.insert(chave, destino);
            }
        }
        QAction *a = destino->addAction(QString::fromUtf8(item.caption));
        // Built from the unaltered table texts, such as "&Financeiro/Caixa". The menu part tells
        // apart equal captions in different menus.
        a->setObjectName(QString::fromUtf8(item.menu) + QLatin1Char('/') + QString::fromUtf8(item.caption));
        // SuporteKivo is read at this moment, so it must have its value before the frame is
        // constructed.
        if (item.regra == riSuporte)
            a->setVisible(SuporteKivo);
        // The pointer leads into the static list of ItensMenuPrincipal and is captured by value,
        // so it remains good long after this loop has ended.
        const TItemMenu *p = &item;
        connect(a, &QAction::triggered, this, [this, p] { executaItem(*p); });
    }
    QAction *sair = menuBar()->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("Sair"));
    connect(sair, &QAction::triggered, this, [this] {
        // Set before close() so that closeEvent leaves out its question. This matters with Alt+S,
        // where Alt may still be held down and would look like a keyboard close.
        fecha = true;
        close();
    });
}

QAction *TdfmPrincipal::acao(const QString &caption) const
{
    // The text must match exactly, & included: "&Pessoas" is found, "Pessoas" is not. Captions are
    // not unique, since "Receituario" names both a submenu and an item; the first one in the
    // search order is returned.
    for (QAction *a : findChildren<QAction *>())
        if (a->text() == caption)
            return a;
    return nullptr;
}

QWidget *TdfmPrincipal::abreJanela(const QString &classe, bool somenteMostra)
{
    // Windows are found by class name in a registry, so this method needs no knowledge of the
    // window types. An entry that is absent or has no creating function ends in a message and a
    // null result.
    TJanelaRegistrada *j = JanelaRegistrada(classe);
    if (!j || !j->cria)
    {
        Mensagem(QStringLiteral("A janela %1 ainda não está disponível nesta versão do sistema.")
                     .arg(CaptionDaJanela(classe)),
                 MsgInformation);
        return nullptr;
    }
    // At most one window per class is open. This relies on the reference being null again once the
    // window is deleted, which happens on closing because of WA_DeleteOnClose below.
    if (QWidget *w = j->referencia.data())
    {
        // A hosted window sits inside a QMdiSubWindow, and it is that frame which must be shown,
        // raised and activated. A window outside the MDI area is its own frame.
        QWidget *moldura =
            w->parentWidget() && qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
        if (somenteMostra)
        {
            // show() alone does not restore a minimised window or ask for it to be activated;
            // riMostraDeNovo items take this path.
            moldura->show();
        }
        else
        {
            // showNormal brings a minimised window back, and also takes a maximised one to its
            // normal size.
            moldura->showNormal();
            moldura->raise();
            if (auto *sub = qobject_cast<QMdiSubWindow *>(moldura))
                mdi->setActiveSubWindow(sub);
            else
                moldura->activateWindow();
        }
        return w;
    }
    // An MDI window is created without a parent, as HospedaJanela places it in the area next. Any
    // other window gets the frame as its parent.
    QWidget *w = j->cria(j->filha ? nullptr : this);
    if (!w)
        return nullptr;
    // Closing then frees the window, and the next click on its menu item creates a new one instead
    // of finding a hidden one with old contents.
    w->setAttribute(Qt::WA_DeleteOnClose);
    j->referencia = w;
    if (j->filha)
    {
        QMdiSubWindow *sub = HospedaJanela(mdi, w);
        // As large as the window wants, within the frame's free area; a window that asks for it, the whole area.
        sub->resize(sub->sizeHint().boundedTo(mdi->viewport()->size()));
        // A window that never set the property yields an invalid value, which reads as false, so
        // it opens at the size just given.
        if (w->property(kAbreMaximizada).toBool())
            sub->showMaximized();
        else
            sub->show();
    }
    else
    {
        w->show();
    }
    return w;
}

void TdfmPrincipal::executaItem(const TItemMenu &item)
{
    // Table fields may be null pointers; they become empty strings here, so the code below need
    // not test them again.
    const QString classe = item.classe ? QString::fromUtf8(item.classe) : QString();
    const QString mensagem = item.mensagem ? QString::fromUtf8(item.mensagem) : QString();
    // Only defined here and called after the switch, so the steps of a rule come before the
    // general permission question. Permission 0 means that nothing is asked.
    auto permitido = [&] { return item.permissao == 0 || verificaPermissao(item.permissao, mensagem); };
    // A case that returns has settled the item completely and bypasses the permission test at the
    // end; a case that breaks only adds a condition ahead of it.
    switch (item.regra)
    {
    case riConsulta: abreConsulta(); return;
    case riFecharAlerta:
        // Nothing happens when the alert window is not open.
        if (QWidget *alerta = JanelaAberta(QStringLiteral("TdfmAlertaNFe")))
            alerta->close();
        return;
    // The master flag of the logged-in user takes the place of a numbered permission. Without that
    // flag the click opens nothing.
    case riContabil:
        // The chart of accounts belongs to master users.
        if (DM && DM->qrLogin->active() && DM->qrLogin->fieldByName(QStringLiteral("usr_master")).asBoolean())
            abreJanela(classe);
        return;
    case riSupervisorVendas:
        // With parameter 79 on, a supervisor names the seller first; the sales view then locks itself to him
        // (it reads id_usuario_permissao and usuario_master).
        if (DM &&
            ParametroBool(PAR_VENDAS_GERENCIAL_PERMISSAO_PARA_VISUALIZAR_ACOMPANHAMENTO_DE_VENDA_EMP, DM->getEmpresa()))
        {
            // The supervisor dialog's answer is read from these two shared values. They are
            // cleared first so that an answer from an earlier click cannot pass for a new one.
            id_usuario_permissao.clear();
            usuario_master = false;
            TdfmConferenciaDePermissao supervisor(this);
            supervisor.vpermissao = PERM_VENDAS_ACOMPANHAMENTO_DE_VENDAS_ABRIR;
            supervisor.exec();
            // Either value is enough to go on: a seller's id or the master mark. The item's own
            // permission is still asked after the switch.
            if (id_usuario_permissao.isEmpty() && !usuario_master)
            {
                Mensagem(QStringLiteral("Usuário selecionado não possui vendedor cadastrado"), MsgError);
                return;
            }
        }
        break;
    case riConferencia:
        // With the parameter off, the conference items do nothing. Company 1 is used for the
        // lookup when there is no DM.
        if (!ParametroBool(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, DM ? DM->getEmpresa() : 1))
            return;
        break;
    case riBancoDados:
        // Without the PERMISSAO table no permission can be looked up, so the window that works on
        // the database opens directly. Once the table exists the item follows the normal path.
        if (DM && !DM->ExisteTabelaFB(QStringLiteral("PERMISSAO")))
        {
            abreJanela(classe);
            return;
        }
        break;
    case riAlterarSenha:
        // The supervisor window asks permission 161 of the user typed in it, then the change window opens.
        abreJanela(classe);
        return;
    default: break;
    }
    if (!permitido())
        return;
    // Only riMostraDeNovo asks for the plain show; the other rules also restore and activate a
    // window that is already open.
    abreJanela(classe, item.regra == riMostraDeNovo);
}

std::function<bool(const QString &)> TdfmPrincipal::iniciaPrograma = [](const QString &programa) {
    // A detached process is independent of this one: it goes on running after the frame closes,
    // and the result only tells whether it started.
    return QProcess::startDetached(programa, {});
};

void TdfmPrincipal::abreConsulta()
{
    const QDir pasta(PastaPrograma());
    QString programa;
    // The names are tried in this order and the first usable file wins. Only the program's own
    // folder is searched, not the system path.
    for (const char *nome : {"KivoConsulta", "KivoConsulta.exe"})
    {
        const QFileInfo f(pasta.filePath(QString::fromLatin1(nome)));
        // isFile keeps out a folder of the same name, and isExecutable a file that this user may
        // not run.
        if (f.isFile() && f.isExecutable())
        {
            programa = f.absoluteFilePath();
            break;
        }
    }
    if (programa.isEmpty())
    {
        Mensagem(QStringLiteral("O programa de consulta de CPF, CNPJ e IE (KivoConsulta) não está instalado nesta "
                                "estação: ele deve ficar na pasta do sistema, %1.")
                     .arg(QDir::toNativeSeparators(pasta.absolutePath())),
                 MsgInformation);
        return;
    }
    // false means that the program exists but did not start, a different message from the one for
    // a program that is not installed.
    if (!iniciaPrograma(programa))
        Mensagem(QStringLiteral("Não foi possível iniciar o programa de consulta de CPF, CNPJ e IE (%1).")
                     .arg(QDir::toNativeSeparators(programa)),
                 MsgError);
}

void TdfmPrincipal::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Replaces the title set by the constructor with the product's name and the build information.
    setWindowTitle(QStringLiteral("..::| ") + Instalacao::NomeProduto() + QStringLiteral(" - ") + GetBuildInfo() +
                   QStringLiteral(" |::.."));
    // Show events can come more than once, so preencheStatus must bear repetition: it overwrites
    // its fields and restarts the timer.
    preencheStatus();
    if (DM && DM->unConnAux->connected())
    {
        try
        {
            // A database error here is dropped, so the frame is shown even when the auxiliary
            // connection refuses the request.
            DadosPrincipal::UsaLatin1(*DM->unConnAux);
        }
        catch (const EDatabaseError &)
        {}
    }
}

void TdfmPrincipal::preencheStatus()
{
    if (!DM)
        return;
    try
    {
        // Without the schema fConexao is left as it was. On a first showing that is empty, and
        // mostraDataServidor then writes nothing.
        if (!DadosPrincipal::EsquemaInstalado(*DM->unConn))
            return;
        // The caption is given with its & because acao compares whole texts. A null result simply
        // leaves the menu alone.
        if (QAction *pessoas = acao(QStringLiteral("&Pessoas")))
            pessoas->setVisible(ParametroBool(PAR_CADASTROS_PESSOAS_MOSTRA_CADASTRO_DE_PESSOA_SIMPLES, 0));
        if (DM->unConn->connected())
        {
            const QString versao = DadosPrincipal::VersaoServidor(*DM->unConn);
            // The server's version text is long; it gives way first.
            fVersaoBase = versao;
            // This text ends at "DATA SERVIDOR: " on purpose of the layout: mostraDataServidor
            // appends the time right behind it, so new fields belong before that label.
            fConexao = QStringLiteral(" | SERVIDOR: ") + DM->unConn->server() + QStringLiteral(" | BANCO DE DADOS: ") +
                       DM->unConn->database() + QStringLiteral(" | USUÁRIO: ") + QString::number(DM->getUserID()) +
                       QStringLiteral(" - ") + DM->unConn->username() + QStringLiteral(" | DATA SERVIDOR: ");
            // The server's clock is read once; the panel then follows it by the local clock's run.
            fDiferencaServidor = QDateTime::currentDateTime().msecsTo(SERVIDOR_DATA_HORA());
            // Called directly so that the line appears at once and not only after the timer's
            // first second.
            mostraDataServidor();
            fRelogio->start();
        }
    }
    catch (const std::exception &)
    {
        // the window shows without the status line
    }
}

void TdfmPrincipal::mostraDataServidor()
{
    // An empty fConexao means that no server data has been read yet, so there is no valid clock
    // difference to apply.
    if (fConexao.isEmpty())
        return;
    // No query is made per tick. If the workstation's clock is changed, the time shown moves with
    // it until preencheStatus measures the difference again.
    const QDateTime agora = QDateTime::currentDateTime().addMSecs(fDiferencaServidor);
    // Only the version text is passed as the part that may be shortened, so the connection data
    // and the clock keep their room longest.
    painelConexao->setTexto(QStringLiteral("VERSAO BASE: "), fVersaoBase,
                            fConexao + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

bool TdfmPrincipal::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        // The cast is valid because the event type was tested just before.
        auto *k = static_cast<QKeyEvent *>(e);
        // The key press is only noted for closeEvent. The event is not consumed: the base class
        // gets it and normal handling goes on.
        if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier))
            fAltF4 = true;
    }
    return QMainWindow::eventFilter(o, e);
}

void TdfmPrincipal::closeEvent(QCloseEvent *e)
{
    // Alt+F4 closes the frame only after a question, so that a key pressed by accident ends nothing; the title
    // bar's close button and "Sair" close it at once.
    const bool teclado = fAltF4 || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    // Cleared on each attempt, so that a refused Alt+F4 does not make the next click on the close
    // button ask as well.
    fAltF4 = false;
    // Evaluated from left to right, so the question comes last. A mouse close passes at the first
    // term, "Sair" at the second through fecha, and only a keyboard close asks; any answer but Yes
    // gives false.
    fecha = !teclado || fecha ||
            Mensagem(QStringLiteral("Deseja sair do sistema?"), QStringLiteral("Sair"), MsgQuestion, lNao) == mrYes;
    if (fecha)
    {
        // Each working window keeps its own rules (a record in edition, a sale with items): one that refuses
        // keeps the program open.
        mdi->closeAllSubWindows();
        // A window that refused to close is still in the list, and one is enough to keep the frame
        // open. fecha then falls back to false, so a later Alt+F4 asks again even after "Sair".
        fecha = mdi->subWindowList().isEmpty();
    }
    if (!fecha)
    {
        // Without ignore() Qt would go on and close the frame although a window or the user
        // refused.
        e->ignore();
        return;
    }
    e->accept();
}
