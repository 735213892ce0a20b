// unContaBanco: the bank and cash account register (global dfmContaBanco) with the boleto settings of the account
// in edition. Accounts delivered with the system (bd 0) are shown but neither changed nor deleted.
#pragma once

#include "finance/uCadastroBanco.h"
#include "finance/unDmFinanceiro.h"

#include <QPointer>

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;
class QTableWidget;

class TdfmContaBanco : public TdfmCadastroBanco
{
    Q_OBJECT
public:
    explicit TdfmContaBanco(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edBanco, *edFantasia, *edConta, *edAgencia, *edTitular; // search
    QLineEdit *edEmpresa, *edDescEmpresa, *edIdBanco, *edDescBanco, *edPessoa, *edDescPessoa, *edContaNumero,
        *edContaAgencia, *edContaTitular;
    // "| Dados boleto bancário |"
    QGroupBox *grpBoleto;
    QTableWidget *grdBoleto;
    QPushButton *btnBolNovo, *btnBolAlterar, *btnBolSalvar, *btnBolExcluir;
    QWidget *pnlBoleto;                    // the setting's fields
    QHash<QString, QLineEdit *> bolTextos; // column -> editor
    QComboBox *cbLayout, *cbTipoCobranca, *cbTipoCarteira, *cbImpressao;
    QDoubleSpinBox *edMulta, *edJuros;
    QSpinBox *edDiasProtesto;
    QLineEdit *edSequencia, *edNroRemessa; // last boleto and last remittance numbers
    QCheckBox *chkGeraRemessa;
    TContaBancoBoleto boleto; // the setting in the fields
    bool boletoEmEdicao = false;

    void btnBolNovoClick();
    void btnBolAlterarClick();
    void btnBolSalvarClick();
    void btnBolExcluirClick();
    void carregaBoletos();
    void btnFecharClick() override;

protected:
    QString textoBusca(TDBParams &params) override;
    QString textoGravado(const QString &id) const override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    void stDados() override;
    QString textoSemSelecao() const override;
    bool excluiRegistro() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void montaFiltros();
    void montaCampos();
    QGroupBox *montaBoleto();
    void ligaBoleto();
    void montaColunas();
    bool nativo() const;
    void boletoParaEditores();
    void editoresParaBoleto();
    QVector<TContaBancoBoleto> fBoletos;
    TPesquisa fPesquisaEmpresa, fPesquisaBanco, fPesquisaPessoa;
};

extern QPointer<TdfmContaBanco> dfmContaBanco;
