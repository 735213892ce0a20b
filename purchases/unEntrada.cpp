// unEntrada: the goods-entry window (see the header).
#include "purchases/unEntrada.h"

#include "core/uEditNumero.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "fiscal/issuing/unDmNFE.h"
#include "purchases/unImportacaoXMLSaida.h"
#include "purchases/uRelatoriosEntrada.h"
#include "reports/ReportEngine.h"
#include "sales/unDesconto.h"
#include "sales/unRelatoriosVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
QTableWidget *grade(const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void linha(QTableWidget *g, int r, const QStringList &valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

QString n2(Currency v)
{
    return QString::fromStdString(v.toText(2));
}
QString n4(double v)
{
    return QString::number(v, 'f', 4);
}
QString n4(const TDecimal &v)
{
    return QString::fromStdString(v.toText(4));
}

QPushButton *botao(const QString &texto, const QString &dica = QString())
{
    auto *b = new QPushButton(texto);
    b->setToolTip(dica);
    return b;
}
} // namespace

TdfmEntrada::TdfmEntrada(QWidget *parent) : QWidget(parent), fDm(std::make_unique<TDmEntrada>())
{
    setObjectName(QStringLiteral("dfmEntrada"));
    setWindowTitle(QStringLiteral("..::| Cadastro entrada de mercadoria |::.."));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QHBoxLayout;
    btnLimpaDoc = botao(QStringLiteral("Recomeçar (F3)"), QStringLiteral("Limpa todos os campos da tela."));
    titulo->addWidget(btnLimpaDoc);
    titulo->addWidget(new QLabel(QStringLiteral("Entrada de mercadorias")), 1);
    lbData = new QLabel;
    titulo->addWidget(lbData);
    raiz->addLayout(titulo);

    paineis = new QStackedWidget;
    raiz->addWidget(paineis, 1);

    montaPainelItens();
    montaPainelXml();
    montaPainelFechamento();
    montaPainelBusca();
    montaPainelCancelamento();
    for (QWidget *p : {pnlDados, pnItens_XML, pnFecha, pnBuscaDoc, pnCancela})
        paineis->addWidget(p);

    montaModos(raiz);
    ligaSinais();
    carregaCombos();
    carregaCombosItem();
    Limpa();
}

// The items of the entry typed or brought from the XML, with the item editor below.
void TdfmEntrada::montaPainelItens()
{
    pnlDados = new QWidget;
    auto *l = new QVBoxLayout(pnlDados);
    auto *f = new QFormLayout;
    cboEmpresa = new QComboBox;
    f->addRow(QStringLiteral("Empresa"), cboEmpresa);
    edForCodigo = new QLineEdit(QStringLiteral("0"));
    edForCNPJ = new QLineEdit;
    cboForNome = new QLineEdit;
    f->addRow(QStringLiteral("Código"), edForCodigo);
    f->addRow(QStringLiteral("Cnpj"), edForCNPJ);
    f->addRow(QStringLiteral("Fornecedor - razão social"), cboForNome);
    cboOperacao = new QComboBox;
    f->addRow(QStringLiteral("Operação"), cboOperacao);
    ChkRegra = new QCheckBox(QStringLiteral("Utiliza regra entrada"));
    ChkRegra->setToolTip(QStringLiteral("Permite criar regra fiscal nos itens do xml."));
    ChkRegra->setChecked(true);
    ChkLote = new QCheckBox(QStringLiteral("Controle por lote"));
    ChkLote->setToolTip(QStringLiteral("Permite criar lote por produto."));
    f->addRow(ChkRegra, ChkLote);
    l->addLayout(f);
    Grid_Produtos = grade({QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Unidade"),
                           QStringLiteral("CST"), QStringLiteral("CFOP"), QStringLiteral("Quantidade"),
                           QStringLiteral("Unitário"), QStringLiteral("Desconto"), QStringLiteral("Total")});
    l->addWidget(Grid_Produtos, 1);
    l->addWidget(criaEditorItem());
    lbTotais = new QLabel;
    l->addWidget(lbTotais);
    auto *b = new QHBoxLayout;
    btnCaclDesconto = botao(QStringLiteral("Valor desconto"));
    btnItensXML = botao(QStringLiteral("Voltar  F8"), QStringLiteral("Ativa tela itens carregados pelo xml."));
    BtnAvanca = botao(QStringLiteral("&Avançar"), QStringLiteral("Avança Para Tela 2"));
    b->addWidget(btnCaclDesconto);
    b->addStretch();
    b->addWidget(btnItensXML);
    b->addWidget(BtnAvanca);
    l->addLayout(b);
}

// The supplier XML's items and their link to the shop's products.
void TdfmEntrada::montaPainelXml()
{
    pnItens_XML = new QWidget;
    auto *l = new QVBoxLayout(pnItens_XML);
    l->addWidget(new QLabel(QStringLiteral("Carregando xml fornecedor")));
    auto *f = new QFormLayout;
    edChaveXML = new QLineEdit;
    edFornecedorXML = new QLineEdit;
    edNumeroXML = new QLineEdit;
    for (QLineEdit *e : {edChaveXML, edFornecedorXML, edNumeroXML})
        e->setReadOnly(true);
    f->addRow(QStringLiteral("Chave de acesso"), edChaveXML);
    f->addRow(QStringLiteral("Fornecedor"), edFornecedorXML);
    f->addRow(QStringLiteral("Número nfe"), edNumeroXML);
    l->addLayout(f);
    Grid_Prod_Vinculacao = grade(
        {QStringLiteral("< >"), QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("UNI"),
         QStringLiteral("NCM"), QStringLiteral("CST"), QStringLiteral("CFOP"), QStringLiteral("Conversão"),
         QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Total"), QStringLiteral(" Lote ?"),
         QStringLiteral(" Regra ?"), QStringLiteral("Consumo ?"), QStringLiteral("Totaliza ?")});
    l->addWidget(Grid_Prod_Vinculacao, 1);
    criaGradesXml(l);
    auto *b = new QHBoxLayout;
    edConversao = new TEditNumero;
    edConversao->setRange(0, 999999);
    edConversao->setDecimals(4);
    edConversao->setValue(1);
    b->addWidget(new QLabel(QStringLiteral("Conversão")));
    b->addWidget(edConversao);
    BtnProdutoXML = botao(QStringLiteral("Locali&zar Produtos (F9)"));
    b->addWidget(BtnProdutoXML);
    b->addStretch();
    BtnCarregaXML = botao(QStringLiteral("&Avançar"));
    b->addWidget(BtnCarregaXML);
    l->addLayout(b);
}

// Closing: instalments, the fiscal document's data and the updates of cost and price.
void TdfmEntrada::montaPainelFechamento()
{
    pnFecha = new QWidget;
    auto *l = new QVBoxLayout(pnFecha);
    Grid_Parcelas = grade({QStringLiteral("Ordem"), QStringLiteral("Tipo pagamento"), QStringLiteral("Conta destino"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    l->addWidget(new QLabel(QStringLiteral("&Parcelas")));
    l->addWidget(Grid_Parcelas, 1);
    auto *f = new QFormLayout;
    edtChaveNota = new QLineEdit;
    edEmissaoNFE = new QDateEdit;
    edRecNFE = new QDateEdit;
    for (QDateEdit *d : {edEmissaoNFE, edRecNFE})
    {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edNumNFE = new QSpinBox;
    edSerieNFE = new QSpinBox;
    edModeloNFE = new QSpinBox;
    for (QSpinBox *s : {edNumNFE, edSerieNFE, edModeloNFE})
        s->setRange(-1, 999999999);
    grpModelo = new QComboBox;
    grpModelo->addItems({QStringLiteral("Fiscal Eletrônica"), QStringLiteral("Nota Fiscal"),
                         QStringLiteral("Fiscal Avulsa"), QStringLiteral("Fiscal Produtor")});
    CboComprador = new QComboBox;
    edtObservacao = new QLineEdit;
    f->addRow(QStringLiteral("Chave"), edtChaveNota);
    f->addRow(QStringLiteral("Emissão NFe"), edEmissaoNFE);
    f->addRow(QStringLiteral("Lançamento(SPED)"), edRecNFE);
    f->addRow(QStringLiteral("Número nfe"), edNumNFE);
    f->addRow(QStringLiteral("Série"), edSerieNFE);
    f->addRow(QStringLiteral("Modelo"), edModeloNFE);
    f->addRow(QStringLiteral("Tipo Nota Fiscal"), grpModelo);
    f->addRow(QStringLiteral("Comprador"), CboComprador);
    f->addRow(QStringLiteral("Observação"), edtObservacao);
    lbTotalNota = new QLabel;
    f->addRow(QStringLiteral("Total nota"), lbTotalNota);
    l->addLayout(f);
    ChkCusto = new QCheckBox(QStringLiteral("Atualiza Custo"));
    ChkCusto->setChecked(true);
    ChkVenda = new QCheckBox(QStringLiteral("Atualiza Valor Venda"));
    ChkNaoValidar = new QCheckBox(QStringLiteral("Não Validar Parcelas"));
    auto *b = new QHBoxLayout;
    b->addWidget(ChkCusto);
    b->addWidget(ChkVenda);
    b->addWidget(ChkNaoValidar);
    b->addStretch();
    btnVoltaFecha = botao(QStringLiteral("&Voltar"));
    btnFinaliza = botao(QStringLiteral("&Finaliza"));
    b->addWidget(btnVoltaFecha);
    b->addWidget(btnFinaliza);
    l->addLayout(b);
}

// The search of recorded entries, with the supplier XML's tools on its menu.
void TdfmEntrada::montaPainelBusca()
{
    pnBuscaDoc = new QWidget;
    auto *l = new QVBoxLayout(pnBuscaDoc);
    l->addWidget(new QLabel(QStringLiteral("Busca de documentos")));
    auto *f = new QHBoxLayout;
    edBuscaNumero = new QSpinBox;
    edBuscaNota = new QSpinBox;
    for (QSpinBox *s : {edBuscaNumero, edBuscaNota})
        s->setRange(0, 999999999);
    cboBuscaOrdem = new QComboBox;
    cboBuscaOrdem->addItems({QStringLiteral("data_hora"), QStringLiteral("numero"), QStringLiteral("numero_nota"),
                             QStringLiteral("fornecedor"), QStringLiteral("valor"), QStringLiteral("empresa")});
    f->addWidget(new QLabel(QStringLiteral("Nro Entrada:")));
    f->addWidget(edBuscaNumero);
    f->addWidget(new QLabel(QStringLiteral("Nota Fiscal:")));
    f->addWidget(edBuscaNota);
    f->addWidget(cboBuscaOrdem);
    btnBuscar = botao(QStringLiteral("B&uscar"));
    f->addWidget(btnBuscar);
    BitBtn2 = botao(QStringLiteral("S&elecionar"));
    f->addWidget(BitBtn2);
    BitBtn5 = botao(QStringLiteral("Abrir Etiquetas"));
    f->addWidget(BitBtn5);
    l->addLayout(f);
    Grid_Busca_Doc = grade({QStringLiteral("Data / Hora"), QStringLiteral("Número"), QStringLiteral("Nota Fiscal"),
                            QStringLiteral("Cancelado"), QStringLiteral("Fornecedor"), QStringLiteral("Valor"),
                            QStringLiteral("Empresa"), QStringLiteral("Comprador")});
    l->addWidget(Grid_Busca_Doc, 1);
    // popReprocessa_SPED: the supplier XML of the entry and the two repair tools.
    Grid_Busca_Doc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid_Busca_Doc, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu;
        menu.addAction(QStringLiteral("Abrir XML do Fornecedor"), this, [this] { AbrirXMLdoFornecedor1Click(); });
        menu.addAction(QStringLiteral("Imprimir Danfe Fornecedor"), this, [this] { ImprimirDanfeFornecedor1Click(); });
        menu.addAction(QStringLiteral("Salvar XML do Fornecedor"), this, [this] {
            const QString nome = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("Arquivo XML"));
            if (!nome.isEmpty())
                SalvarXML1Click(nome + QStringLiteral(".xml"));
        });
        menu.addAction(QStringLiteral("Reprocessa (Informações Sped)"), this,
                       [this] { ReprocessaInformaesSped1Click(); });
        menu.addAction(QStringLiteral("Reprocessa CFOP Original NFe"), this,
                       [this] { ReprocessaCFOPOriginalNFe1Click(); });
        menu.exec(Grid_Busca_Doc->viewport()->mapToGlobal(p));
    });
}

// The cancellation of an entry, with its reason.
void TdfmEntrada::montaPainelCancelamento()
{
    pnCancela = new QWidget;
    auto *l = new QVBoxLayout(pnCancela);
    l->addWidget(new QLabel(QStringLiteral("Cancelamento de documentos")));
    auto *f = new QFormLayout;
    edNumeroCancela = new QSpinBox;
    edNumeroCancela->setRange(0, 999999999);
    EdtMotivo_Cancela = new QLineEdit;
    f->addRow(QStringLiteral("Número"), edNumeroCancela);
    f->addRow(QStringLiteral("Motivo cancelamento (preenchimento obrigatório)"), EdtMotivo_Cancela);
    l->addLayout(f);
    Grid_Cancela = grade({QStringLiteral("Data / Hora"), QStringLiteral("Número Entrada"),
                          QStringLiteral("Nota Fiscal"), QStringLiteral("Cancelado"), QStringLiteral("Fornecedor"),
                          QStringLiteral("Valor"), QStringLiteral("Empresa"), QStringLiteral("Comprador")});
    l->addWidget(Grid_Cancela, 1);
    btnCancela = botao(QStringLiteral("Ca&ncela"));
    l->addWidget(btnCancela, 0, Qt::AlignRight);
}

void TdfmEntrada::montaModos(QVBoxLayout *raiz)
{
    auto *modos = new QHBoxLayout;
    btnProdutos = botao(QStringLiteral("Produtos (F2)"), QStringLiteral("Ativa tela busca de produtos."));
    btnXML = botao(QStringLiteral("Ler Arquivo Xml (F7)"), QStringLiteral("Ativa tela entrada por xml do fornecedor."));
    btnCancelaDoc = botao(QStringLiteral("Cancela doc. (F6)"), QStringLiteral("Ativa tela cancelamento de entrada."));
    btnBuscaDoc = botao(QStringLiteral("Busca doc. (F4)"), QStringLiteral("Ativa tela busca de entradas."));
    for (QPushButton *b : {btnProdutos, btnXML, btnCancelaDoc, btnBuscaDoc})
        modos->addWidget(b);
    raiz->addLayout(modos);
}

void TdfmEntrada::ligaSinais()
{
    connect(btnLimpaDoc, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] { paineis->setCurrentWidget(pnlDados); });
    connect(btnXML, &QPushButton::clicked, this, [this] { btnXMLClick(); });
    connect(btnCancelaDoc, &QPushButton::clicked, this, [this] { paineis->setCurrentWidget(pnCancela); });
    connect(btnBuscaDoc, &QPushButton::clicked, this, [this] { paineis->setCurrentWidget(pnBuscaDoc); });
    connect(btnItensXML, &QPushButton::clicked, this, [this] { paineis->setCurrentWidget(pnItens_XML); });
    connect(BtnCarregaXML, &QPushButton::clicked, this, [this] { BtnCarregaXMLClick(); });
    connect(BtnAvanca, &QPushButton::clicked, this, [this] { BtnAvancaClick(); });
    connect(btnCaclDesconto, &QPushButton::clicked, this, [this] { btnCaclDescontoClick(); });
    connect(btnFinaliza, &QPushButton::clicked, this, [this] { btnFinalizaClick(); });
    connect(btnVoltaFecha, &QPushButton::clicked, this, [this] { paineis->setCurrentWidget(pnlDados); });
    connect(btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        if (documentoSelecionado() > 0)
            PreparaEtiqueta(documentoSelecionado());
    });
    connect(BtnProdutoXML, &QPushButton::clicked, this, [this] { BtnProdutoXMLClick(); });
    connect(edNumeroCancela, &QSpinBox::editingFinished, this, [this] { edNumeroCancelaExit(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { btnCancelaClick(); });
}

TdfmEntrada::~TdfmEntrada()
{
    if (!fXmlAberto.isEmpty())
        QFile::remove(fXmlAberto);
}

void TdfmEntrada::carregaCombos()
{
    for (const auto &[id, nome] : DadosEntrada::EmpresasDoUsuario(DM->getUserID()))
        cboEmpresa->addItem(nome, id);
    for (const auto &[id, descricao] : DadosEntrada::Operacoes())
        cboOperacao->addItem(descricao, id);
    for (const auto &[id, nome] : DadosEntrada::Compradores())
        CboComprador->addItem(nome, id);
    const int comprador = CboComprador->findData(DadosEntrada::PessoaDoUsuario(DM->getUserID()));
    if (comprador >= 0)
        CboComprador->setCurrentIndex(comprador);
}

void TdfmEntrada::Limpa()
{
    fDm->Limpa();
    lbData->setText(SERVIDOR_DATA().toString(QStringLiteral("dd/MM/yyyy")));
    edForCodigo->setText(QStringLiteral("0"));
    edForCNPJ->clear();
    cboForNome->clear();
    Limpa_Produtos();
    mostraItensXml();
    mostraItens();
    mostraParcelas();
    paineis->setCurrentWidget(pnlDados);
    PgProdutos->setCurrentIndex(0);
}

void TdfmEntrada::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F2: paineis->setCurrentWidget(pnlDados); break;
    case Qt::Key_F3: Limpa(); break;
    case Qt::Key_F4: paineis->setCurrentWidget(pnBuscaDoc); break;
    case Qt::Key_F6: paineis->setCurrentWidget(pnCancela); break;
    case Qt::Key_F7: btnXMLClick(); break;
    case Qt::Key_F8: paineis->setCurrentWidget(pnItens_XML); break;
    case Qt::Key_F9: BtnProdutoXMLClick(); break;
    default: QWidget::keyPressEvent(e); return;
    }
}

void TdfmEntrada::btnXMLClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    QString caminho = Caminho_Temp;
    if (caminho.isEmpty())
        caminho = QFileDialog::getOpenFileName(this, QString(), QDir::homePath() + QStringLiteral("/Documents"),
                                               QStringLiteral("Arquivos XML (*.xml)"));
    if (caminho.isEmpty())
    {
        Limpa();
        return;
    }
    fDm->cab.idEmpresa = cboEmpresa->currentData().toInt();
    if (!fDm->CarregaXML(caminho))
    {
        mostraItensXml();
        return;
    }
    const int i = cboEmpresa->findData(fDm->cab.idEmpresa);
    if (i >= 0)
        cboEmpresa->setCurrentIndex(i);
    cboOperacao->setCurrentIndex(qMax(0, cboOperacao->findData(5)));
    if (fDm->TbFornecedor)
    {
        edForCodigo->setText(QString::number(fDm->TbFornecedor->idPessoa));
        edForCNPJ->setText(fDm->TbFornecedor->CNPJ + fDm->TbFornecedor->CPF);
        cboForNome->setText(fDm->TbFornecedor->RAZAO);
        edFornecedorXML->setText(fDm->TbFornecedor->RAZAO);
    }
    edChaveXML->setText(fDm->cab.chave);
    edNumeroXML->setText(QString::number(fDm->cab.numeroNfe));
    for (TItemXml &x : fDm->TbItens_XML)
    {
        x.LOTE = x.LOTE && ChkLote->isChecked();
        x.REGRA = ChkRegra->isChecked();
    }
    mostraItensXml();
    mostraParcelas();
    paineis->setCurrentWidget(pnItens_XML);
}

void TdfmEntrada::mostraItensXml()
{
    const QSignalBlocker bloqueio(Grid_Prod_Vinculacao);
    const auto &itens = fDm->TbItens_XML;
    Grid_Prod_Vinculacao->setRowCount(int(itens.size()));
    const auto marca = [](bool b) { return b ? QStringLiteral("X") : QString(); };
    for (int r = 0; r < itens.size(); ++r)
    {
        const TItemXml &x = itens[r];
        linha(Grid_Prod_Vinculacao, r,
              {marca(x.CADASTROAUTO), x.CODIGO_PRODUTO, x.DESCRICAO_PRODUTO, x.DESCRICAO_UNIDADE,
               QString::number(x.ID_NCM), x.CST_PRODUTO, x.ID_CFOP, n4(x.QUANTIDADE_CONVERTIDA),
               n4(x.QUANTIDADE_PRODUTO), n4(x.UNITARIO_PRODUTO), n2(x.TOTAL_UNITARIO), marca(x.LOTE), marca(x.REGRA),
               marca(x.CONSUMO), marca(x.TOTALIZA)});
    }
    mostraGradesXml();
}

void TdfmEntrada::mostraItens()
{
    const auto &itens = fDm->TbItens;
    Grid_Produtos->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r)
    {
        const TItemEntrada &i = itens[r];
        linha(Grid_Produtos, r,
              {i.CODIGO, i.PRODUTO, i.UNIDADE, i.CST, i.CFOP, n4(i.QUANTIDADE), n4(i.VALOR_UNITARIO.toDouble()),
               n2(i.DESCONTO_RS), n2(i.VPROD)});
    }
    const TTotaisEntrada &t = fDm->totais;
    lbTotais->setText(QStringLiteral("Valor mercadorias %1 | Valor icms st %2 | Valor ipi %3 | Valor frete %4 | Valor "
                                     "desconto %5 | Valor total %6")
                          .arg(n2(t.produtos), n2(t.icmsSt), n2(t.ipi), n2(t.frete), n2(t.desconto), n2(t.total)));
    lbTotalNota->setText(n2(t.total));
}

void TdfmEntrada::mostraParcelas()
{
    const auto &p = fDm->TbParcela;
    Grid_Parcelas->setRowCount(int(p.size()));
    for (int r = 0; r < p.size(); ++r)
        linha(Grid_Parcelas, r,
              {QString::number(p[r].ORDEM), p[r].TIPO_PAGAMENTO, p[r].CONTA_DESTINO,
               p[r].VENCIMENTO.toString(QStringLiteral("dd/MM/yyyy")), n2(p[r].VALOR)});
}

void TdfmEntrada::BtnCarregaXMLClick()
{
    if (!fDm->CopiaItensXML())
        return;
    mostraItens();
    paineis->setCurrentWidget(pnlDados);
    BtnAvanca->setFocus();
}

void TdfmEntrada::preencheFechamento()
{
    const TCabecalhoEntrada &c = fDm->cab;
    edtChaveNota->setText(c.chave);
    edEmissaoNFE->setDate(c.emissao.isValid() ? c.emissao : QDate::currentDate());
    edRecNFE->setDate(c.lancamento.isValid() ? c.lancamento : SERVIDOR_DATA());
    edNumNFE->setValue(c.numeroNfe);
    edSerieNFE->setValue(c.serie);
    edModeloNFE->setValue(c.modelo);
    grpModelo->setCurrentIndex(qMax(0, c.tipoNota));
    mostraParcelas();
    mostraItens();
}

void TdfmEntrada::BtnAvancaClick()
{
    if (fDm->TbItens.isEmpty())
    {
        Mensagem(QStringLiteral("Preenchimento de iten(s) produto(s) obrigatório"),
                 QStringLiteral("Informar produto(s)."), MsgInformation, lSim);
        return;
    }
    fDm->Soma();
    preencheFechamento();
    paineis->setCurrentWidget(pnFecha);
}

void TdfmEntrada::btnCaclDescontoClick()
{
    TdfmDesconto d(this);
    d.fValorTotal = fDm->totais.produtos;
    d.fDescDocto = fDm->totais.desconto;
    if (d.exec() != QDialog::Accepted)
        return;
    QVector<Currency> bases;
    for (const TItemEntrada &i : fDm->TbItens)
        bases << (i.TOTALIZA ? i.VPROD : Currency());
    const QVector<Currency> partes = TDmEntrada::Rateia(d.fDesconto, bases);
    if (partes.isEmpty())
    {
        Mensagem(QStringLiteral("Não há valor nos itens para ratear o desconto."), MsgInformation, 0);
        return;
    }
    for (int i = 0; i < partes.size(); ++i)
        fDm->TbItens[i].DESCONTO_RS = partes[i];
    fDm->Soma();
    mostraItens();
}

void TdfmEntrada::leFechamento()
{
    TCabecalhoEntrada &c = fDm->cab;
    c.idEmpresa = cboEmpresa->currentData().toInt();
    c.idOperacao = cboOperacao->currentData().toInt();
    c.idComprador = CboComprador->currentData().toInt();
    if (!fDm->TbFornecedor)
        c.idFornecedor = edForCodigo->text().toInt();
    c.chave = edtChaveNota->text().trimmed();
    c.emissao = edEmissaoNFE->date();
    c.lancamento = edRecNFE->date();
    c.numeroNfe = edNumNFE->value();
    c.serie = edSerieNFE->value();
    c.modelo = edModeloNFE->value();
    c.tipoNota = grpModelo->currentIndex();
    c.observacao = edtObservacao->text();
    c.atualizaCusto = ChkCusto->isChecked();
    c.atualizaVenda = ChkVenda->isChecked();
    c.naoValidarParcelas = ChkNaoValidar->isChecked();
}

void TdfmEntrada::btnFinalizaClick()
{
    leFechamento();
    const int comprador = fDm->cab.idComprador;
    bool gravado = false;
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
        gravado = fDm->Finaliza();
    }
    if (!gravado)
        return;
    const qint64 documento = fDm->id_documento;
    Limpa();
    if (Mensagem(QStringLiteral("Confirma Impressão ?"), QStringLiteral("Impressão de Documento!"), MsgQuestion,
                 lNao) == mrYes)
        imprime(documento, comprador);
}

void TdfmEntrada::imprime(qint64 idDocumento, int idComprador)
{
    // A missing template or a failure of the print shows nothing: the entry is saved.
    try
    {
        TReport report;
        if (!DmRelatorios || !DmRelatorios->PrepararRelatorio(12, report))
            return;
        const QVariantMap v{{QStringLiteral("PID_DOCUMENTO"), QStringLiteral("'%1'").arg(idDocumento)},
                            {QStringLiteral("PID_USUARIO"), QStringLiteral("'%1'").arg(idComprador)}};
        for (auto it = v.begin(); it != v.end(); ++it)
            report.setVariable(it.key(), it.value());
        DmRelatorios->store().provide(12, report, v);
        report.prepare();
        ImpressaoVenda().mostra(report, false);
    }
    catch (const std::exception &)
    {}
}

namespace
{
// The cells of an entry in the search and cancellation grids.
QStringList TextosEntrada(const TDBResult &r, int i)
{
    return {r.value(i, QStringLiteral("data_hora")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            r.text(i, QStringLiteral("numero")),
            r.text(i, QStringLiteral("numero_nota")),
            r.boolean(i, QStringLiteral("cancelado")) ? QStringLiteral("Sim") : QStringLiteral("Não"),
            r.text(i, QStringLiteral("fornecedor")),
            n2(r.currency(i, QStringLiteral("valor"))),
            r.text(i, QStringLiteral("empresa")),
            r.text(i, QStringLiteral("comprador"))};
}
} // namespace

void TdfmEntrada::btnBuscarClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    TFiltroEntrada f;
    f.numero = edBuscaNumero->value();
    f.notaFiscal = edBuscaNota->value();
    f.ordem = cboBuscaOrdem->currentText();
    try
    {
        const TDBResult r = fDm->Pesquisa(f);
        Grid_Busca_Doc->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i)
            linha(Grid_Busca_Doc, i, TextosEntrada(r, i));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            Grid_Busca_Doc->item(i, 0)->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
            Grid_Busca_Doc->item(i, 0)->setData(Qt::UserRole + 1, r.value(i, QStringLiteral("id_2")));
        }
        if (!r.rows.isEmpty())
            Grid_Busca_Doc->selectRow(0);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao buscar os documentos: ") + QString::fromUtf8(e.what()), MsgError,
                 0);
    }
}

void TdfmEntrada::edNumeroCancelaExit()
{
    TDBResult r;
    try
    {
        r = fDm->ListaCancelamento(edNumeroCancela->value());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao buscar os documentos: ") + QString::fromUtf8(e.what()), MsgError,
                 0);
    }
    Grid_Cancela->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        linha(Grid_Cancela, i, TextosEntrada(r, i));
        Grid_Cancela->item(i, 0)->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
    }
    if (r.rows.size() > 0)
        Grid_Cancela->selectRow(0);
}

void TdfmEntrada::btnCancelaClick()
{
    if (edNumeroCancela->value() <= 0)
    {
        Mensagem(QStringLiteral("Preenchimento do número da entrada obrigatório"),
                 QStringLiteral("Informar a entrada."), MsgInformation, lSim);
        return;
    }
    if (EdtMotivo_Cancela->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Preenchimento do motivo cancelamento obrigatório"),
                 QStringLiteral("Informar o motivo."), MsgInformation, lSim);
        return;
    }
    edNumeroCancelaExit();
    const int linhaAtual = qMax(0, Grid_Cancela->currentRow());
    if (Grid_Cancela->rowCount() == 0)
    {
        Mensagem(QStringLiteral("Não foi encontrado o documento da entrada. Informação obrigatória"),
                 QStringLiteral("Informar a entrada."), MsgInformation, lSim);
        return;
    }
    const qint64 id = Grid_Cancela->item(linhaAtual, 0)->data(Qt::UserRole).toLongLong();
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Cancelando documento..."));
        fDm->Cancela(id, EdtMotivo_Cancela->text());
    }
    edNumeroCancelaExit();
}

void TdfmEntrada::BtnProdutoXMLClick()
{
    const int linhaAtual = Grid_Prod_Vinculacao->currentRow();
    if (paineis->currentWidget() != pnItens_XML || linhaAtual < 0)
        return;
    QString codigo, nome;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_produto(QString()); }, codigo, nome, this))
        return;
    if (fDm->VinculaProduto(linhaAtual, codigo.toInt(), edConversao->value()))
        mostraItensXml();
}

qint64 TdfmEntrada::documentoSelecionado() const
{
    const int r = Grid_Busca_Doc->currentRow();
    return r < 0 || !Grid_Busca_Doc->item(r, 0) ? 0 : Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole).toLongLong();
}

void TdfmEntrada::BitBtn2Click()
{
    const qint64 id = documentoSelecionado();
    if (id <= 0)
    {
        paineis->setCurrentWidget(pnlDados);
        return;
    }
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    if (!fDm->AbreEntrada(id))
        return;
    const int e = cboEmpresa->findData(fDm->cab.idEmpresa);
    if (e >= 0)
        cboEmpresa->setCurrentIndex(e);
    const int o = cboOperacao->findData(fDm->cab.idOperacao);
    if (o >= 0)
        cboOperacao->setCurrentIndex(o);
    edForCodigo->setText(QString::number(fDm->cab.idFornecedor));
    edtObservacao->setText(fDm->cab.observacao);
    preencheFechamento();
    paineis->setCurrentWidget(pnlDados);
}

void TdfmEntrada::ReprocessaInformaesSped1Click()
{
    const qint64 id = documentoSelecionado();
    if (id <= 0)
        return;
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
    fDm->ReprocessaSped(id);
    paineis->setCurrentWidget(pnBuscaDoc);
}

void TdfmEntrada::ReprocessaCFOPOriginalNFe1Click()
{
    QVector<qint64> documentos;
    for (int r = qMax(0, Grid_Busca_Doc->currentRow()); r < Grid_Busca_Doc->rowCount(); ++r)
        documentos << Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole).toLongLong();
    if (documentos.isEmpty())
        return;
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
    fDm->ReprocessaCFOPOriginal(documentos);
    paineis->setCurrentWidget(pnBuscaDoc);
}

void TdfmEntrada::SalvarXML1Click(const QString &destino)
{
    const int r = Grid_Busca_Doc->currentRow();
    if (r < 0)
        return;
    const int idXml = Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole + 1).toInt();
    std::unique_ptr<TDmNfe> proprio;
    TDmNfe *nfe = DmNfe;
    if (!nfe)
    {
        proprio = std::make_unique<TDmNfe>();
        nfe = proprio.get();
    }
    if (idXml > 0 && nfe->SalvaXML(idXml, destino))
        Mensagem(QStringLiteral("Arquivo salvo com sucesso."), MsgInformation, 0);
    else
        Mensagem(QStringLiteral("Houve um erro aosalvar o arquivo xml."), MsgInformation, 0);
}

void RegistraJanelasEntrada()
{
    RegistraJanela(QStringLiteral("TdfmEntrada"), [](QWidget *parent) { return new TdfmEntrada(parent); });
    RegistraJanelaImportacaoXMLSaida();
    RegistraRelatoriosEntrada();
}
