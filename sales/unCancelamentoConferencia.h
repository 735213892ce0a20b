// unCancelamentoConferencia: the undo of a sale's conference: its receivables and settlements excluded into a
// chosen cashbox and the sale back in the conference list; the rules live in uDocumentosVenda.
#pragma once

#include "core/data/DBQuery.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uJanelasDocumento.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

class TdfmCancelamentoConferencia : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmCancelamentoConferencia(QWidget *parent = nullptr);

    QPushButton *btnCancelar, *btnBuscar, *btnLimpar, *btnFechar;
    QPushButton *btnConfigurar; // "C&onfigurar", disabled
    TNavegadorLista navegador;  // moves in the sale list
    QCheckBox *ckDataInicial, *ckDataFinal;
    QDateEdit *edDataInicial, *edDataFinal;
    QComboBox *cbCaixa;
    QTableView *grdVendas, *grdReceber;
    TDBQuery *qrVendas, *qrReceber;

    // Today's conferred documents, as the window lists them when shown.
    void listaDoDia();
    void btnBuscarClick();
    void btnLimparClick();
    void btnCancelarClick();

private:
    void abre(const TFiltroConferidas &filtro);
    void linhaMudou();
};
