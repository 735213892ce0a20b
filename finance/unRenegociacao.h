// unRenegociacao: the renegotiation window (global dfmRenegociacao): a customer's open receivables of one company
// with their interest and fee, the new installments they become, the confirmation through the titles data module
// and the renegotiation document; boletos of the ticked titles.
#pragma once

#include "core/data/DBConnection.h"
#include "finance/unDmFinTitulos.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QKeyEvent;

// One listed open receivable with the charges the renegotiation adds to it.
struct TLinhaRenegociacao
{
    bool selecionado = false;
    int id = 0, idRegraContabil = 0, idBoleto = 0, idEmpresa = 0, idPessoa = 0;
    QString numero;
    QDate emissao, vencimento;
    int dias = 0;
    Currency valor, juros, desconto, taxa, valorTotal;
};

class TdfmRenegociacao : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRenegociacao(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0, id_pessoa_endereco = 0;
    int id_entrada = 0; // the renegotiation last written

    QLineEdit *edEmpresa, *edPessoa, *edPessoaEndereco;
    QPushButton *btnEmpresa, *btnPessoa, *btnPessoaEndereco;
    QCheckBox *chkEmissaoIni, *chkEmissaoFim, *chkVencimentoIni, *chkVencimentoFim;
    QDateEdit *dtEmissaoIni, *dtEmissaoFim, *dtVencimentoIni, *dtVencimentoFim;
    QDoubleSpinBox *edJuros, *edTaxa, *edRenDesc;
    QSpinBox *edParcelas;
    QComboBox *cmbCaixa;
    QTabWidget *Pgcrtl;
    QTableWidget *TbParcelas, *TbRenegociacao;
    class TFiltroGrade *filtroParcelas; // the selection grid's filter row
    QLabel *lblRodapeParcelas;          // its sums of value, interest, fee and total over the rows it leaves
    QLabel *lblSelecionadas, *lblTotalSelecionados, *lblTotalJuros, *lblTotalTaxa, *lblTotalRenegociado,
        *lblTotalRenegociado2, *lblTotalValor;
    QPlainTextEdit *mmObservacao;
    QPushButton *btnBuscar, *btnSelecionaTodas, *BtnRetiraSelecao, *BtnBoleto, *BtnConfirma, *btnFechar;

    QVector<TLinhaRenegociacao> linhas; // the last search, in list order

    // Totals of the ticked titles.
    Currency totalSelecionados, totalJuros, totalTaxa, totalRenegociado, totalValor;

    void btnBuscarClick();
    void AtualizarSoma();
    void somaRodapeParcelas();
    void Selecao_Parcelas(bool marca);
    // The tick of row `linha` posted, and the totals again.
    void Edicao_Grid_Renegociacao(int linha);
    void Gera_Parcelas();
    void gridDBTableView1selecionadoPropertiesChange(QTableWidgetItem *item);
    void btnSelecionaTodasClick();
    void BtnRetiraSelecaoClick();
    void PgcrtlChange(int pagina);
    void edRenDescChange();
    void edParcelasChange();
    // Enter in the number of installments, and inside either grid; true when the key was taken.
    bool edParcelasKeyPress(QKeyEvent *e);
    bool Grid_ParcelasDBTableView1EditKeyPress(QKeyEvent *e);
    void BtnConfirmaClick();
    void BtnBoletoClick();
    ~TdfmRenegociacao() override;
    void edEmpresaButtonClick();
    void edPessoaButtonClick();
    void edPessoaEnderecoButtonClick();
    void FormKeyDown(QKeyEvent *e);
    void FormDestroy();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGridLayout *montaFiltros();
    QWidget *montaParcelas();
    QWidget *montaRenegociacao();
    void ligaSinais();
    void mostraParcelas();
    void Limpa();
    void atualizaTotalValor();
    void carregaCaixas();
    bool Valida_Parcelas();
};

// The renegotiation document of renegotiation `idEntrada`: report 37, or the ticket layout 72 when the setting asks
// for it, each previewed only when its template is prepared. `idSaida` is the renegotiation of the new titles.
void ImprimeRenegociacao(int idEmpresa, int idPessoa, int idEntrada, int idSaida);

extern QPointer<TdfmRenegociacao> dfmRenegociacao;
