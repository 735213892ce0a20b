// unVendaRapida: TdfmVendaRapida, the counter-sale window: company, operation, seller and customer, the item
// entry line and grid, totals and discounts, installments and payments, and the save. The rules live in
// uVenda (in memory) and uGravaVenda (the save); the window shows and collects.
//
// What the window calls, by module:
//   uGravaVenda        Verifica, Grava, AposGravar
//   uVenda             ValorMoeda, ValorLinha, ValorLinhaPercentual, FormataUnitario, FormataValor, GeraParcelas,
//                      CPF_Comprador, AplicarDesconto, TotalRecebido, CalculaEstoque, Totaliza_Credito,
//                      Muda_Valor_Ordenacao
//   uDadosVendaRapida  LocaisDoUsuario, Vendedores, Operacoes, Transportadoras, Animais, TiposPagamento, Cliente,
//                      Haver, Atraso, EnderecoPorNome, EnderecoPorCnpj, PessoaDoEndereco, NomePessoa,
//                      PessoaDoUsuario, UsuarioMaster, Produto, DescricaoProduto, ListasDoProduto, PrecosNaLista,
//                      Peso, NomesEmpresa, NumeroDocumento
#pragma once

#include "sales/uDadosVendaRapida.h"
#include "sales/uGravaVenda.h"
#include "sales/uVenda.h"
#include "core/uEditNumero.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QVBoxLayout;
class TDBQuery;

// The unit price input: up to ten decimals, shown ",0.00########", and read back from its text digit for digit
// (a double carries fifteen digits, fewer than a price of ten decimals may have).
class TEditValorUnitario : public TEditNumero
{
public:
    explicit TEditValorUnitario(QWidget *parent = nullptr);
    TDecimal decimal() const;
    void setDecimal(const TDecimal &valor);

protected:
    QString textFromValue(double valor) const override;
};

class TdfmVendaRapida : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmVendaRapida(QWidget *parent = nullptr);
    ~TdfmVendaRapida() override;

    void NovaVenda();
    void LimpaCampos(bool Tudo);
    void AjustarLayout();
    void TotalizaVenda();
    void gerarParcelas();
    Currency TotalRecebido();
    void AplicarDesconto(Currency desconto);
    bool LocalizaProduto(const QString &codigo, int idLote = 0, int idLocal = 0);
    bool PesquisarProduto();
    bool LocalizaCliente(int idEndereco);
    void PesquisarCliente();
    // Forgets the order the user chose by a column title: the next click sorts that column ascending.
    void Deleta_Indice_Grid();
    void Muda_Valor_Ordenacao();
    void btnEncerrarClick();
    void btnIncluirClick();
    void btnExcluirClick();
    // Takes an item back to the entry line; "Incluir [F6]" puts it back where it was.
    void EditaItem(int linha);
    void btnDescontoClick();
    void SalvarItens();
    void edDestinatarioButtonClick();
    // The credit of the credits look-up's chosen row, its balance as the value, read by the query's names.
    static TCreditoVenda CreditoDaPesquisa(TDBQuery &linha);
    // Appends a credit with its value as the original one; the customer field shows its person.
    void incluiLinhaCredito(TCreditoVenda c);
    void BtnIncluiCreditoClick();
    void btnExcluiCreditoClick();
    void AlternaTrocoRapido();
    void btnLancarParcelaClick();
    // Enter in the payment grid: to the next column, the card or cheque columns, the next row, or on; other keys
    // pass (false).
    bool grdParcelasKeyPress(int tecla);
    // Entering the payment type opens its list; entering the due date opens its edit.
    void grdParcelasColEnter(int linha, int coluna);
    // The typed texts of a payment row: false when the text is refused (told) and the field keeps its value.
    bool cdsParcelasVencimentoSetText(TParcelaVenda &p, const QString &texto);
    bool cdsParcelaschq_emissaoSetText(QDate &campo, const QString &texto);
    // A negative value is told and becomes 0.
    void cdsParcelasValorValidate(TParcelaVenda &p, Currency valor);
    void cdsParcelaschq_valorValidate(TParcelaVenda &p, Currency valor);
    // Enter in "Dias parcela:": the installments at once, or the entry first.
    bool edDiasParcKeyPress(int tecla);
    // Enter in "Qtde:" and "Com entrada?", in the entry value and in the default type: on to the next control.
    bool edParcelasKeyPress(int tecla);
    bool edValorEntradaKeyPress(int tecla);
    // At most one fiscal document kind: ticking one unticks the other.
    void chkNFCeClick();
    void chkNFeClick();
    void chkNFCeKeyUp();
    void chkNFeKeyUp();
    // A character typed on the boleto or fiscal boxes moves on; the blank still ticks.
    bool chkNFCeKeyPress(const QString &texto);
    void txtTotalRecebidoChange();
    // The totals per company stand in front while the focus is inside the closing pages.
    void pcEncerrarEnter();
    void pcEncerrarExit();
    // Before a credit row takes `valor`: more than its balance is told and refused.
    bool cdsCreditoBeforePost(TCreditoVenda &c, Currency valor);
    // Leaving the customer code: the remembered address loaded again (another person's code: his main address), then
    // on to the product.
    void edCodCliExit();
    // Leaving the document edit: a CPF is checked, a CNPJ checked and looked up.
    void edDocCliExit();
    // Leaving the name: the person of that exact name or trade name, else the person search.
    void edDescProdutoExit();
    void edNomeCliExit();
    // Marks the current item with the customer's animal (0 clears it).
    void MarcaAnimal(int idPropriedade);
    void CarregarItens(int idArquivo);
    QString CPF_Comprador() const;
    // Opening from a document of `idEmpresa` with the company selection on: its entry is chosen and locked; a
    // company the user has no place in is told and leaves a new sale.
    bool SelecionaLocalEmpresa(int idEmpresa);
    // The animals' register, not modal, one per program run.
    void btnIncluirAnimalClick();
    int empresaEscolhida() const; // the company-selection entry's company, else the user's
    bool getIncluiProduto() const { return fIncluiProduto; }

    TVenda venda;
    TTotaisVenda totais;

    // Window fields
    bool bSemEstoque = true;
    bool bAlteraValor = true;
    bool bHabilitaDesconto = true;
    bool bAgruparItens = true;
    QString sTipoDesconto;
    bool bObrigatorioSelecaoEmpresa = false;
    int idListaFocus = 0;
    QPointer<QWidget> Componente;
    Currency HaverDisponivel, HaverSolicitado, TotalCarteira;
    // The fiscal documents the loaded customer may ask for (the consumer no NF-e; an NFC-e only for a main address
    // in the state of the user's company).
    bool fNFeCliente = true;
    bool fNFCeCliente = true;
    int iDocumentoBoleto = 0;
    int idEnderecoCliente = 0; // the customer code's tag
    int idOrcamento = 0;       // edNumeroDoc

    // header
    QPushButton *btnNovaVenda;
    QLabel *lblEmpresa;
    QComboBox *cboLocalEmpresa; // the company selection (stock places of the user's companies)
    QComboBox *cboOperacao;
    QLabel *edEdicaoOrcamento;
    QComboBox *cboVendedor;
    // customer
    QPushButton *btnPesquisarCliente;
    QLineEdit *edCodCli, *edNomeCliente, *edDocCli;
    QPushButton *btnIncluirCliente;
    QLabel *lblHaver;
    QLabel *pnlAtraso; // the overdue panel
    QToolButton *btnFechaHaver, *btnFechaAtraso;
    // "Status do Cliente": shows an image while a customer is found; it has no action.
    QPushButton *btnStatusCliente;
    QTimer *tmrAtraso;
    // entry line
    QPushButton *btnPesquisarProduto;
    QLineEdit *edProduto, *edDescProduto;
    QDoubleSpinBox *edQtde, *edQtdeEstoque, *edDesconto;
    TEditValorUnitario *edValorUnit;
    // The found product's price lists: the menu of the button beside the unit price; a click prices the line by it.
    QToolButton *btppListaPreco;
    QMenu *mnListaPreco;
    void CarregaListaDePreco();
    // The found product's price of its list on the entry line: quantity 1, its stock, no discount.
    void setPrecoByLista();
    void SetListaPreco(int idLista);
    QPushButton *btnDescValor, *btnDescPorc;
    QLineEdit *edTotal;
    QPushButton *btnIncluir, *btnExcluir;
    QTableWidget *grdProdutos;
    // totals bar
    QLabel *lblQtdItens, *lblSubtotalBruto, *lblValorTotal, *lblDesconto, *lblValorReceber;
    // "..::| Total por empresa |::..": the sale's total per company, floating above the totals bar while the
    // focus is inside the closing pages.
    QGroupBox *pnlEmpresaPagto;
    QTableWidget *grdTotalEmp;
    QWidget *pnlSubtotalBruto;
    QPushButton *btnDesconto, *btnPr1, *btnPr2;
    // closing
    QTabWidget *pcEncerrar;
    QComboBox *cboEmpresa;
    QSpinBox *edParcelas, *edDiasParc;
    QCheckBox *chkEntrada;
    QTableWidget *grdParcelas;
    QGroupBox *pnValorEntrada;
    QDoubleSpinBox *edValorEntrada;
    QPushButton *btnConfirmarEntrada;
    QGroupBox *pEntradaTipoPagamento; // "Parcela Padrão"
    QComboBox *cmbTipo;
    QPushButton *btnLancarParcela, *btnCancelarParcela;
    QLineEdit *edComprador;
    QPlainTextEdit *mmoInfAdicionais;
    QComboBox *cboTransportadora, *cboFrete;
    QLineEdit *edPlaca;
    QSpinBox *edVolQuantidade;
    QLineEdit *edVolEspecie, *edVolMarca, *edVolNumeracao;
    QDoubleSpinBox *edPesoLiquido, *edPesoBruto;
    QTableWidget *grid_credito;
    QLineEdit *edDestinatario;
    QPushButton *btnDestinatario, *BtnIncluiCredito, *btnExcluiCredito;
    QGroupBox *grpTroco;
    QDoubleSpinBox *txtTotalTroco, *txtTotalRecebido, *txtTotalDinheiro, *txtTotalGeral;
    QComboBox *cboAnimal;
    QPushButton *btnIncluirAnimal;
    QCheckBox *chkBoleto, *chkNFCe, *chkNFe, *chkFicha;
    QLabel *lblTipoTrocoRestante, *lblTrocoRestante;
    QPushButton *btnEncerrar;
    QTimer *tmrEstoque;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void carregaVendedores(bool novaVenda);
    void grdParcelasEnter();
    void montaTela();
    QHBoxLayout *montaCabecalho();
    QHBoxLayout *montaCliente();
    QGridLayout *montaLinhaDeEntrada();
    QTableWidget *montaGradeProdutos();
    QHBoxLayout *montaTotais();
    void montaTotalEmpresa();
    void posicionaTotalEmpresa();
    void mostraTotalEmpresa();
    QWidget *montaPaginaFechamento();
    QWidget *montaPaginaInformacao();
    QWidget *montaPaginaCredito();
    QWidget *montaPaginaAnimal();
    QVBoxLayout *montaLateral();
    void montaAvisoEstoque();
    void ligaCabecalhoEItens();
    void ligaFechamento();
    void ligaGradesECredito();
    void Foco_Alterado(QWidget *antigo, QWidget *novo);
    void mostraItens();
    void mostraParcelas();
    void mostraCreditos();
    void mostraAtraso(int idPessoa);
    // NFC-e and NF-e are offered by the company's parameters 57 and 56.
    void habilitaFiscal(int empresa);
    void leParcelas();
    void totalLinha();
    bool SaiCampoValor(QDoubleSpinBox *campo);
    bool podeIncluir(const TProdutoEncontrado &p, double q);
    void preencheItem(TItemVenda &item, const TProdutoEncontrado &p, const TDecimal &unitario);
    void regeraParcelas();
    void focaRecusa(TFocoVenda foco);
    void setPreco(bool prazo);
    TCabecalhoVenda cabecalho() const;
    bool precoPrazo() const;

    std::optional<TProdutoEncontrado> fProduto;
    struct TListaPrecoProduto
    {
        int id = 0;
        QString nome;
        Currency vista, prazo;
    };
    QVector<TListaPrecoProduto> fListasPreco;
    bool fIncluiProduto = false;
    bool fPesquisando = false; // a product picked in the search is being loaded
    int fLinhaEditada = -1;    // the row an item was taken back from
    bool fMostrandoParcelas = false;
    QMetaObject::Connection fFoco;
};

// Registers the window under its menu class name, and the sales reports' module.
void RegistraJanelasVendas();
