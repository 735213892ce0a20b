// unCancelaDocumento: the cancellation of a conferred sale or supplier return: its stock, its receivables and its
// pet-care slots reversed in one transaction; the rules live in uDocumentosVenda.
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

class TdfmCancelaDocumento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmCancelaDocumento(QWidget *parent = nullptr);

    QPushButton *btnBuscar, *btnLimpar, *btnFechar, *btnCancelarDocumento, *btnConfirmar, *btnCancelarPainel;
    QPushButton *btnConfigurar; // "C&onfigurar", disabled
    QPushButton *btnEmpresa, *btnPessoa;
    QLineEdit *edEmpresa, *edPessoa, *edDocumento;
    QDateEdit *edDataInicial, *edDataFinal;
    QComboBox *cbCaixa;
    QPlainTextEdit *mmJustificativa;
    QFrame *pnJustificativa;
    QTableView *grdDocumentos, *grdItens, *grdParcelas;
    TDBQuery *qrDocumentos, *qrItens, *qrParcelas;

    int id_empresa = 0;
    int id_pessoa_endereco = 0;

    void btnBuscarClick();
    void btnLimparClick();
    void btnCancelarDocumentoClick();
    void btnConfirmarClick();
    void btnCancelarPainelClick();
    void edEmpresaButtonClick();
    void edPessoaButtonClick();

private:
    void montaFiltros(QVBoxLayout *v);
    void montaGrades(QVBoxLayout *v);
    void montaJustificativa(QVBoxLayout *v);
    void ligaSinais();
    void linhaMudou();
    int documentoAtual() const;
};
