// unDocumentoGerencial: TdfmDocumentoGerencial, the document maintenance: the documents of a company over a period,
// optionally of one seller, with their reprints, fiscal document, boletos, trade bill and e-mail, and the opening
// of sales and quotes in the counter-sale window. The rules live in uDocumentoGerencial and uAcoesDocumento.
#pragma once

#include "sales/uDocumentoGerencial.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;
class TDBQuery;
class TDatasetModel;
class TdfmVendaRapida;
class TPainelOperacao;

class TdfmDocumentoGerencial : public QWidget
{
    Q_OBJECT
public:
    // `idVendedorFixo` above 0: the seller the opening identified (parameter 79), shown locked.
    explicit TdfmDocumentoGerencial(QWidget *parent = nullptr, int idVendedorFixo = 0);

    QLineEdit *edEmpresa, *edVendedor, *edOperacao;
    QPushButton *btnEmpresa, *btnVendedor, *btnOperacao;
    QCheckBox *ckFiltraData, *ckFila;
    QDateEdit *edDataInicial, *edDataFinal;
    QPushButton *btnBuscar, *btnLimpar, *btnMostraItens, *btnFechar, *btnGeraNFE, *btnConfirmar, *btnCancelar;
    QPushButton *btnImpressao, *btnMatricial, *btnEntrega, *btnFichaRetirada, *btnBoleto, *btnClonar;
    TPainelOperacao *pnOperacao; // "Operação:", and its members below
    QTableView *grdDocumentos, *grdItens;
    QMenu *pmDocumento;
    QAction *acEditarOrcamento, *acEmail, *acDuplicata;
    TDBQuery *qrDocumentos, *qrItens;

    int id_empresa = 0;
    int id_vendedor = 0;

    void AtribuirDiaAtual();
    void btnBuscarClick();
    void btnLimparClick();
    void btnMostraItensClick();
    void btnGeraNFEClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    // The prints: 0 visual, 1 plain text, 2 delivery copy, 3 withdrawal form.
    void imprime(int tipo);
    void btnBoletoClick();
    void btnClonarClick();
    void EditarOrcamentoClick();
    void EnviarEmailClick();
    void DuplicataClick();
    // The pop-up entries' state for the focused row.
    void preparaMenu();
    void edEmpresaButtonClick();
    void edVendedorButtonClick();

    // Opens (or brings forward) the counter-sale window; `nova` tells that it was not open. Replaceable by tests.
    static std::function<TdfmVendaRapida *(bool &nova)> abreVenda;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *v);
    void montaAcoes(QVBoxLayout *v);
    void montaGrades(QVBoxLayout *v);
    void montaRodape(QVBoxLayout *v);
    void montaMenu();
    void ligaSinais();
    int documentoAtual() const;
    void linhaMudou();
    TFiltroDocumentos filtro() const;
    // The sale window with its company selection set to the current row's; null when the user may not use it.
    TdfmVendaRapida *preparaVenda(bool copiaCabecalho);
    void copiaFrete(TdfmVendaRapida &v, int idDocumento);
    TDatasetModel *fModeloDocumentos, *fModeloItens;
    bool fMostrado = false;
    bool fVendedorFixo = false;
};

void RegistraJanelaDocumentoGerencial();
