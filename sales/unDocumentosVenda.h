// unDocumentosVenda: the sale conference, and the registration of the windows of a sale document after the
// counter (the cancellation in unCancelaDocumento, the undo of a conference in unCancelamentoConferencia). The rules
// they run live in uDocumentosVenda.
#pragma once

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uJanelasDocumento.h"

#include <QSet>
#include <QWidget>

class QVBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QFrame;
class QGroupBox;
class QTableWidget;
class QDoubleSpinBox;
class QLabel;
class TPainelOperacao;
class TFiltroGrade;
struct TParcelaConferencia;

class TdfmVendaConferencia : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmVendaConferencia(QWidget *parent = nullptr);

    QPushButton *btnBuscar, *btnLimpar, *btnFechar, *btnAdicionar, *btnExcluir, *btnTroco, *btnConferido;
    QPushButton *BitBtn2; // "Salvar", never shown: the installment save the conference runs
    // After the conference, each shown by its parameter: 123, 125, 124 and 122.
    QPushButton *btnNfe, *btnBoleto, *btnDuplicata, *btnImpressao;
    TPainelOperacao *pnOperacao; // "Operação:" of the fiscal document, and its members
    QLineEdit *edOperacao;
    QCheckBox *ckFila;
    QPushButton *btnConfirmarNfe, *btnCancelarNfe;
    QAction *acVisualizar; // pop-up "Visualizar Romaneio"
    QCheckBox *ckData;
    QDateEdit *edData;
    QLineEdit *edNumero;
    QLineEdit *edPessoa, *edVendedor; // "Pessoa:" and "Vendedor:", each with its look-up and its clearing button
    QPushButton *btnPessoa, *btnLimpaPessoa, *btnVendedor, *btnLimpaVendedor;
    int idPessoa = 0, idVendedor = 0;
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo; // moves in the sale list
    QComboBox *cbCaixa;
    QTableView *grdVendas;
    QTableWidget *grdParcelas;
    TFiltroGrade *filtroParcelas; // the installments' filter row
    QLabel *lblTotalParcelas;     // the installments' footer sum
    QGroupBox *gbTroco;           // "Troco Rápido"
    QDoubleSpinBox *edRecebido;
    QLabel *lblTotalDinheiro, *lblTotalGeral, *lblTroco;
    TDBQuery *qrVendas;

    void btnBuscarClick();
    void btnLimparClick();
    void btnAdicionarClick();
    void btnExcluirClick();
    void btnTrocoClick();
    void btnConferidoClick();
    void BitBtn2Click();
    void btnNfeClick();
    void btnConfirmarNfeClick();
    void btnBoletoClick();
    void btnDuplicataClick();
    void btnImpressaoClick();
    void VisualizarRomaneioClick();
    // The grid's rows as installments, and back.
    QVector<TParcelaConferencia> parcelasDaGrade() const;
    void mostraParcelas(const QVector<TParcelaConferencia> &parcelas);
    // The current sale's stored installments into the grid.
    void pLancaDataSet();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Editing of the current sale's installments by its conferred state, and the list's navigator.
    void Habilita();
    void somaParcelas();
    void montaParcelas(QVBoxLayout *v);
    void montaBotoes(QVBoxLayout *v);
    void ligaSinais();
    void linhaMudou();
    int documentoAtual() const;
    // The after-conference actions' common start: a current sale, conferred in the database.
    int vendaConferida();
    QVector<QPair<int, QString>> fTipos; // payment types: id, description
    QSet<int> fConferidos;               // sales conferred here that stay listed for their actions
    bool fParcelasSalvas = false;        // the last installment save went through (no invalid cheque)
};

// Registers the windows of this unit under the classes the main menu names.
void RegistraJanelasDocumentosVenda();
