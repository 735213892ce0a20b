// unEntrada: the goods-entry window "..::| Cadastro entrada de mercadoria |::..": the supplier XML load and its
// items, the items, the closing with instalments and NF-e data, the search and the cancellation of entries. The
// routines live in TDmEntrada; the window shows its tables and hands the user's choices to it.
#pragma once

#include "purchases/unDmEntrada.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemView;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class TdfmEtiquetaTermica;
class QTableWidget;

class TdfmEntrada : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmEntrada(QWidget *parent = nullptr);
    ~TdfmEntrada() override;

    TDmEntrada &dm() { return *fDm; }

    // A path set here is loaded by "Ler Arquivo Xml (F7)" without the file dialog.
    QString Caminho_Temp;

    QStackedWidget *paineis;
    QWidget *pnlDados, *pnItens_XML, *PnBuscaProd, *pnFecha, *pnBuscaDoc, *pnCancela;
    // product search panel
    QLabel *lbCampoBusca, *lbRegistroProduto, *lbRegistroLote;
    QLineEdit *EdtBuscaProduto, *edProd_Original;
    QWidget *pnProdOriginal;
    QTableWidget *Grid_Busca_Prod, *Grid_Busca_Lote;
    QPushButton *BtnVoltaBusca, *BtnSelecionaProduto;
    QString Campo_Busca = QStringLiteral("pro_descricao");
    bool fItensXml = false; // the XML-items flag: the product search links the current XML item
    QPushButton *btnLimpaDoc, *btnProdutos, *btnXML, *btnCancelaDoc, *btnBuscaDoc;
    QLabel *lbData;
    // items panel
    QComboBox *cboEmpresa, *cboOperacao;
    QLineEdit *edForCodigo, *edForCNPJ, *cboForNome, *CboForFantasia;
    QPushButton *btnPesquisaFornecedor, *btnRefresh;
    QCheckBox *ChkRegra, *ChkLote;
    QTableWidget *Grid_Produtos;
    // the items' totals, read-only
    QDoubleSpinBox *edTotalProdutos, *edTotalBCICMS, *edTotalVLICMS, *edTotalBCICMSST, *edTotalVLICMSST, *edTotalFrete,
        *edTotalSeguro, *edTotalDesconto, *edTotalIPI, *edTotalOutro, *edTotalNF;
    QPushButton *btnCaclDesconto, *BtnAvanca, *btnItensXML;
    // the item editor: "Pr&odutos", "&Tributos", "&Lotes | Grupo | Marca", "&Impostos (...)"
    QTabWidget *PgProdutos;
    QLineEdit *edItemCod, *edItemBarras, *edItemFabricante, *edItemProduto, *edItemUNI, *edItemMarca, *EdtNCM;
    QComboBox *EdItemCFOP, *edtItemCST;
    QDoubleSpinBox *edItemQuantidade, *edItemUnitario, *edItemDescontoPorcentagem, *edItemDescontoValor, *edItemTotal;
    QDoubleSpinBox *edItemRedBCICMS, *edItemBCICMS, *edItemALIICMS, *edItemVLRICMS;
    QDoubleSpinBox *edItemREDBCICMSST, *edItemBCICMSST, *edItemALIICMSST, *edItemICMSST;
    QDoubleSpinBox *edItemBCIPI, *edItemALIIPI, *edItemVLRIPI, *edItemSeguro, *edItemFrete, *edItemOutro1;
    QLineEdit *edItemLote, *edItemPartida, *edItemValidade, *edItemFabricanteLote, *edItemDtFabricacao;
    QComboBox *CboGrupo, *CboMarca;
    QDoubleSpinBox *edtImposto_IPI, *edtImposto_ICMS, *edtImposto_ICMS_ST, *edtImposto_Frete, *edtImposto_Despesa,
        *edtImposto_ICMS_Saida, *edtImposto_Simples, *edtImposto_PIS, *edtImposto_COFINS;
    QDoubleSpinBox *edtMargem_Lucro, *edtVenda_Vista, *edtVenda_Prazo;
    QCheckBox *chkTotaliza;
    // XML panel
    QLineEdit *edChaveXML, *edFornecedorXML, *edNumeroXML;
    QTableWidget *Grid_Prod_Vinculacao, *Grid_lote, *Grid_Imposto;
    // The supplier's items as read, beside their link; the same row is current in both, its footer says which.
    QTableWidget *Grid_ITENS_XML;
    QLabel *lbRegistroItensXml;
    QPushButton *BtnCarregaXML, *BtnProdutoXML;
    // closing panel: "&Parcelas", "&Dados da nota", "Co&nhecimento de transporte", "Observa&ção"
    QTabWidget *pgFechamento;
    QComboBox *cboTipoPag, *CboBanco, *cboTipoLancamento;
    QSpinBox *QtdParcela;
    QDateEdit *edParcelavcto;
    QDoubleSpinBox *edParcelaVlr, *edtTotalParcelas, *edtValorLancamento, *edtTotalNota;
    QPushButton *btnConfirmaParcela, *btnRetiraParcela, *btnIncluiValorLancamento, *btnExcluiValorLancamento;
    QLineEdit *edtNumeroNota;
    QLabel *lbEmissaoNota, *lbNumeroNota;
    QLineEdit *edChaveFrete, *edtFreteCFOP, *edtFreteCST, *EdtFreteTransportadora, *edtFreteNumero;
    QDoubleSpinBox *edtFreteValor;
    QDateEdit *EdFreteVencimento, *edtFreteEmissao;
    QPushButton *btnFreteTransportadora;
    QTableWidget *Grid_Parcelas;
    QLineEdit *edtChaveNota, *edtObservacao;
    QDateEdit *edEmissaoNFE, *edRecNFE;
    QSpinBox *edNumNFE, *edSerieNFE, *edModeloNFE;
    QComboBox *grpModelo, *CboComprador;
    QCheckBox *ChkCusto, *ChkVenda, *chkValidaParcelas;
    QPushButton *btnFinaliza, *btnVoltaFecha;
    // search panel
    QLineEdit *Edit4; // "Fornecedor:", the supplier's id in its property "id"
    QPushButton *btnPesquisaFornecedorBusca, *btnLimpar, *btnImprimir;
    QDateEdit *JvDateEdit4, *JvDateEdit5; // empty (their minimum) counts as no date
    QComboBox *JvDBLookupCombo1, *JvDBLookupCombo2;
    QSpinBox *Edit5, *Edit6; // "Nro Entrada:", "Nota Fiscal:"
    QTableWidget *Grid_Busca_Doc;
    QLabel *lbRegistroDoc;
    QPushButton *btnBuscar, *BitBtn2, *BitBtn5;
    // cancellation panel
    QSpinBox *edNumeroCancela;
    QLineEdit *EdtMotivo_Cancela;
    QTableWidget *Grid_Cancela;
    QPushButton *btnCancela;

    // The window's events. FormCreate ends the construction (lists, company switches, reset, layout, focus
    // handler); FormClose drops the screen handler and what the connection holds; FormDestroy removes the copies
    // the window made; FormKeyDown runs the window's keys; FormShortCut is true for a key a read-only grid
    // swallows (F1-F12, Ctrl and Alt combinations: no shortcut nor window key then); FormResize runs the layout.
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void FormKeyDown(QKeyEvent *e);
    bool FormShortCut(const QKeyEvent *e) const;
    void FormResize();
    // The goods-entry connection made again when it broke, and the window's lists read when they are empty.
    void Abrir_Query();
    // The XML panel's strips: the linking and the supplier items strips share the height; a failure is told,
    // but for one during a resize.
    void Tamanho_Campos(bool naRedimensao = false);
    // The focused control painted, and Enter as Tab off in a control that takes Enter itself.
    void Foco_Alterado(QWidget *antes, QWidget *agora);

    // The handlers the buttons and keys run.
    void btnXMLClick();
    // The operation chosen in the combo becomes the entry's (argument unused); with none chosen the last stays.
    void Tipo_Operacao(int);
    void BtnCarregaXMLClick();
    // The linking grid on the item and column the XML items' check stopped at.
    void mostraLacunaXml();
    void BtnAvancaClick();
    void btnCaclDescontoClick();
    void AplicarDesconto(Currency valor);
    void btnFinalizaClick();
    void btnBuscarClick();
    void btnLimparClick();
    // "&Imprimir": report 12 of the selected entry, under permission 42 ("IMPRIMIR").
    void btnImprimirClick();
    // The company switches: parameters 149, 4, 33, 27 and 32 of the chosen company.
    void cboEmpresaChange();
    // The supplier look-ups of the items panel and of the search filter.
    void edForCodigoExit();
    void edForCNPJExit();
    // The name's search button, and leaving the name typed with no supplier chosen: the look-up with it.
    void cboForNomeButtonClick();
    void cboForNomeExit();
    // Leaving the company with its list open takes the highlighted company and goes on to the operation.
    void cboEmpresaExit();
    // No cell of the items grid is typed over: "<>" toggles by a click, the rest is corrected in the item fields.
    bool Grid_ProdutosCanEditCell(int linha, int coluna) const;
    // A click on "Controle por lote" or "Utiliza regra entrada" reads its parameter (4, 33) of the company again:
    // the box stays usable only while it is "TRUE"; the tick is the user's.
    void ChkLoteClick();
    void ChkRegraClick();
    // The item's total mark, clicked with the focus: on to "Valor Total", selected.
    void chkTotalizaClick();
    void Pesquisa_Fornecedor(QLineEdit *edit);
    // The instalment tools of "&Parcelas" and the carrier of the freight bill.
    void btnConfirmaParcelaClick();
    // The instalment fields' check, the generation of QtdParcela instalments with the rounding remainder on the
    // first, the running total (with `confere`, against the entry total) and the fields' reset.
    bool Verifica_Campos_Parcela();
    void Inclui_Parcelas();
    void Valida_Parcelas();
    bool Soma_Parcela(bool confere);
    void Limpa_Parcela();
    // The due date or the value typed over in the instalment grid.
    void Grid_ParcelasEdita(int linha, int coluna);
    // Enter in the instalment grid: the next column, from the last one the next row's first, after the last row
    // the buyer.
    void Grid_ParcelasKeyPress();
    // The captions of "&Dados da nota" by the entry's operation: a paper invoice for operation 6.
    void pgFechamentoChange();
    void btnRetiraParcelaClick();
    void btnIncluiValorLancamentoClick();
    void btnExcluiValorLancamentoClick();
    void EdtFreteTransportadoraButtonClick();
    // Sets the carrier of the freight bill (the pick's choice): its name, CFOP and CST.
    void escolheTransportadora(int idPessoa);
    // The refresh image: the connection's transaction and the window's lists again.
    void btnRefreshClick();
    // Asks before closing; true when the user agreed.
    bool confirmaFechar();
    // "Locali&zar Produtos (F9)": the product search in XML mode, for the current XML item.
    void BtnProdutoXMLClick();
    // "Produtos (F2)": the product search for the item editor; a code typed there is searched.
    void AbreBuscaProduto(bool modoXml);
    void BtnProdutosClick();
    void AbreBuscaDocumento();
    void AbreCancelamento();
    void Recomeca();
    // Enter in the search edit.
    void EdtBuscaProdutoKeyPress();
    // A click on a column title: that column is searched.
    void Grid_Busca_ProdTitleClick(int coluna);
    // "&Selecionar": the product links the XML item, or fills the item editor.
    void BtnSelecionaProdutoClick();
    // A move in the search result: the product's batches, and both footers.
    void qrProdutoAfterScroll();
    // Tab on "&Selecionar" goes back to the search edit.
    void BtnSelecionaProdutoKeyUp();
    // A double click or Enter in the search result takes the highlighted product.
    void Grid_Busca_ProdDblClick();
    void Grid_Busca_ProdKeyPress();
    // "&Voltar" of the search, closing and document panels.
    void Volta();
    // "S&elecionar": the selected entry back into the window.
    void BitBtn2Click();
    // The search result's footer, after every move in it.
    void QrDocumentoAfterScroll();
    // A double click or Enter in the result opens the entry.
    void Grid_Busca_DocDblClick();
    // A column's title orders the result by that column, ascending; the title's marker flips at each click.
    void Grid_Busca_DocTitleClick(int coluna);
    void Grid_Busca_DocKeyPress();
    // The supplier filter: Enter searches the name typed (none: on to the first date); Esc or Delete clears it.
    void Edit4KeyPress();
    void Edit4KeyDown();
    // Esc or Delete clears the company or buyer filter.
    void JvDBLookupCombo1KeyDown();
    void JvDBLookupCombo2KeyDown();
    // Tab on "S&elecionar" goes back to the supplier filter.
    void BitBtn2KeyUp();
    // Enter in "Número" moves to the reason, Enter in the reason to "Ca&ncela".
    void edNumeroCancelaKeyPress();
    void EdtMotivo_CancelaKeyPress();
    // The pop-up of the search grid.
    void ReprocessaInformaesSped1Click();
    void ReprocessaCFOPOriginalNFe1Click();
    // Every XML item marked as consumption, or every mark taken off (the proposed entry CFOP back).
    void odostodoConsumo1Click();
    void DesmarcartodoscomoConsumo1Click();
    // The supplier CFOP of the entries of the search result, from the selected row on.
    void Reprocessa_CFOP_Original();
    void SalvarXML1Click(const QString &destino);
    // "Abrir Etiquetas": the labels of the selected entry.
    void BitBtn5Click();
    // The supplier filter's search button.
    void Edit4ButtonClick();
    // The selected entry's supplier XML, copied to a private temporary file, opened by `AbreArquivo`.
    void AbrirXMLdoFornecedor1Click();
    // The DANFE of the NF-e of the selected entry on the A4 template.
    void ImprimirDanfeFornecedor1Click();
    // "Abrir Etiquetas": the label window (brought to the front, or opened) filled with the entry's items.
    TdfmEtiquetaTermica *PreparaEtiqueta(qint64 idDocumento);
    // Opens a file with the desktop's program for it; tests replace it.
    std::function<bool(const QString &caminho)> AbreArquivo;
    void edNumeroCancelaExit();
    void btnCancelaClick();
    void Limpa();
    bool Usuario_Logado();
    void Dados_Padrao_Usuario();
    // The window-wide rule that Enter moves the focus on like Tab: off while the focus is in a control that takes
    // Enter itself (the grids, the edits that add an item or search), on again when it leaves.
    void Ativa_TAB() { fEnterComoTab = true; }
    void Desativa_TAB() { fEnterComoTab = false; }
    bool EnterComoTab() const { return fEnterComoTab; }

    // The item editor.
    void edItemCodExit();
    // The checks of the item fields; false, with the message, on the first that fails.
    bool Verifica_Item();
    void Grid_ProdutosCellClick(int linha, int coluna);
    bool verificaItem();
    // The totals of the items panel from TbItens, cleared first.
    void Soma();
    void Limpa_Total();
    // The item in the fields into the items table (a row taken back keeps its position); true when added.
    bool Adiciona_Item();
    void Limpa_Produtos();
    // The row back into the fields for correction, out of the table.
    void Grid_ProdutosDblClick(int linha);

    // The XML items panel's grids. The linking grid's typed columns; a change of the factor or of the own quantity
    // of item `linha` (the item's value kept); the footer of the supplier items, after every move of the current
    // item, which the four grids share.
    bool Grid_Prod_VinculacaoCanEditCell(int linha, int coluna) const;
    void TbItens_XMLQUANTIDADE_CONVERTIDAChange(int linha, double fator);
    void TbItens_XMLQUANTIDADE_PRODUTOChange(int linha, double quantidade);
    void TbItens_XMLAfterScroll();
    // Enter in the linking, batch and taxes grids: the column's own step, then the next column; from the last
    // one on to the next grid, the next item or "&Avançar".
    void Grid_Prod_VinculacaoKeyPress();
    void Grid_loteKeyPress();
    void Grid_ImpostoKeyPress();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // A grid's footer: "Registro" its current row "de" its rows.
    static void mostraRegistro(QLabel *rodape, const QTableWidget *g);
    // Runs `move`; a failure is told after `lead` and the window stays as it was.
    void selecionaProduto();
    void volta();
    void avisaFalha(const QString &lead, const std::function<void()> &move);
    void mostraItensXml();
    void mostraItens();
    void mostraParcelas();
    void leFechamento();
    void preencheFechamento();
    void carregaCombos();
    void fecha();
    void imprime(qint64 idDocumento, int idComprador);
    // The five panels, the mode buttons below them and the signals, as the constructor builds them.
    void montaPainelItens();
    void montaPainelXml();
    void montaPainelBuscaProduto();
    void montaPainelFechamento();
    QWidget *paginaParcelas();
    QWidget *paginaFrete();
    TCaixaEntrada caixaEscolhido() const;
    void carregaCaixas();
    void mostraTotalParcelas();
    void montaPainelBusca();
    void montaPainelCancelamento();
    void montaModos(QVBoxLayout *raiz);
    void ligaSinais();
    QTabWidget *criaEditorItem();
    QWidget *paginaItemProduto();
    QWidget *paginaItemTributos();
    QWidget *paginaItemLotes();
    QWidget *paginaItemImpostos();
    void ligaEditorItem();
    void criaGradesXml(QBoxLayout *l);
    void mostraGradesXml();
    // The linking grid's typed cell (row, column) into the XML item; a click on a mark column toggles it.
    void Grid_Prod_VinculacaoEdita(int linha, int coluna);
    void Grid_Prod_VinculacaoCellClick(int linha, int coluna);
    // The XML item `linha` current in the four grids of the panel.
    void mostraItemXml(int linha);
    // Enter's way out of the last column of the taxes or batch grid: the next item in the linking grid, or
    // "&Avançar" after the last.
    void proximoItemXml(int linha);
    void Grid_loteEdita(int linha, int coluna);
    void Grid_ImpostoEdita(int linha, int coluna);
    void carregaCombosItem();
    TItemEntrada itemDoEditor() const;
    void recalculaItem(QDoubleSpinBox *campo);
    void adicionaPorEnter(bool voltaPrimeiraPagina);

    // The item in the fields: ORDEM of a row taken back (0 for a new item), the product found by its code,
    // and whether the entry registers it.
    int fOrdemCorrecao = 0, fIdProdutoItem = 0, fIdUnidadeItem = 0;
    bool fItemCadastroAuto = false;
    QString fXmlAberto; // the temporary copy opened last, removed at the next opening and with the window
    bool fEnterComoTab = true;
    bool fFechada = false;
    QMetaObject::Connection fFoco; // Foco_Alterado, while the window is open
    QString fOrdemBusca;           // the result column the search is ordered by, from its title
    Qt::SortOrder fMarcadorBusca = Qt::DescendingOrder;

    qint64 documentoSelecionado() const;
    std::unique_ptr<TDmEntrada> fDm;
};

// The Brazilian form of a number in the window's grids ("1.234,56"), and its reading back (a dot decimal is also
// read).
QString TextoDecimal(double v, int casas);
double LeDecimal(const QString &texto, bool *ok);

// Runs `acao` on Enter (either key) in `controle`, which then does not see the key, nor does the window's
// Enter-as-Tab rule.
void AoEnter(QWidget *controle, std::function<void()> acao);
// Runs `acao` on Enter pressed on the grid itself; Enter an open cell editor passes on is left to the view.
void AoEnterNaGrade(QAbstractItemView *grade, std::function<void()> acao);
// Runs `acao` on any of the keys in the control, in place of the key's own effect.
void AoTecla(QWidget *controle, const QList<int> &teclas, std::function<void()> acao);

// The goods-entry window and the bulk import window under the menu's class names.
void RegistraJanelasEntrada();
