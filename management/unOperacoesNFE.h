// unOperacoesNFE: the fiscal operations register (global dfmOperacoesNFE): the operations of the NF-e (operation
// type 29) with, per company, the company operation that holds its nature and tax switches. A new operation gets
// a nature of its own text and one company operation per company, whose default tax rules the database writes.
// Operations delivered with the system (bd 0) are shown but neither changed nor removed; their company
// operations can still get another nature.
#pragma once

#include "management/uCadastrosFiscais.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;

class TdfmOperacoesNFE : public TdfmCadastroFiscal
{
    Q_OBJECT
public:
    explicit TdfmOperacoesNFE(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edDescricao;           // search
    QLineEdit *edOpeDescricao;                   // record
    QComboBox *cbTipoMovimento, *cbMovimentacao; // record
    QGroupBox *gbOpeEmpresa;                     // "Operações da Empresa"
    TDBQuery *qrOpeEmpresa;
    TDatasetModel *modeloOpeEmpresa;
    QTableView *grdOpeEmpresa;
    QComboBox *cbNatureza; // the current company operation's nature
    QCheckBox *ckIcms, *ckIpi, *ckPis, *ckCofins, *ckSped;
    QPushButton *btnEditar = nullptr, *btnSalvarOpe = nullptr, *btnCancelarOpe = nullptr;

    void btnEditarClick();
    void btnSalvarOpeClick();
    void btnCancelarOpeClick();
    void OpeEmprControles(bool navegando);
    // Browse mode: the list page open and the data page closed (edit mode the reverse); entering it also puts the
    // company operations back in browse.
    void controles(bool navegacao) override;

protected:
    bool podeAlterar() override;
    bool gravaRegistro() override;
    bool excluiRegistro() override;
    void registroCarregado() override;

private:
    void montaCampos();
    void montaOperacoesEmpresa();
    void ligaSinais();
    void abreOperacoesEmpresa();
    void mostraOperacaoEmpresa();
    QVector<QCheckBox *> chaves() const;
    bool fEditandoOpe = false;
    bool fNavegacao = true;
    bool fDadosDoNativo = false; // a delivered operation's data page, opened by "Alterar" for its company operations
};

extern QPointer<TdfmOperacoesNFE> dfmOperacoesNFE;
