// unEmpresa: the company register: fiscal identity, address, accountant, the A1 certificate and the codes with
// which the company's fiscal documents are signed and sent.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;

class TdfmEmpresa : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmEmpresa(QWidget *parent = nullptr);

    // Search filters
    QLineEdit *edCodigo, *edRazao, *edFantasia, *edCNPJ, *edCidade, *edValor;
    QComboBox *cbCampo;
    // Data fields
    QLineEdit *edEmpNome, *edEmpFantasia, *edEmpCNPJ, *edEmpCidade, *edDescCidade, *edEmpContador, *edDescContador;
    QLineEdit *edCertificadoA1, *edEmpCertSenha, *edEmpNSerieCert, *edEmpCertVencimento;
    QDateEdit *dtCndEmissao, *dtCndVencimento;
    QCheckBox *ckAtiva, *dbCkProdutor;
    QPushButton *btnCertificadoA1, *btnNSerieCert;

    void edCertificadoA1ButtonClick();
    void edEmpNSerieCertButtonClick();
    void MudaProdutor();
    void dbCkProdutorClick() { MudaProdutor(); }
    void qrEmpresaemp_cnpjSetText(); // a typed CNPJ is kept as its digits when valid
    void edCidadeButtonClick();      // the search filter's city, by look-up
    void edCidadeKeyDown() { edCidadeButtonClick(); }
    void grdDadosKeyPress() { btnAlterarClick(); }
    void stDados() override;
    void FormCreate();
    void FormShow() override;
    // The row's rural-producer value as it is loaded: the labels follow it.
    void qrEmpresaemp_produtor_ruralChange() { MudaProdutor(); }
    void edEmpCidadeChange();
    bool edEmpCidadeKeyDown(QKeyEvent *k);
    void edEmpCidadeButtonClick();
    void edEmpContadorChange();
    bool edEmpContadorKeyDown(QKeyEvent *k);
    void edEmpContadorButtonClick();

    // The file choice of the certificate (empty: cancelled) and the city and accountant look-ups; replaceable in tests.
    std::function<QString()> escolheArquivo;
    TPesquisa pesquisaCidade, pesquisaContador;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool gravaRegistro() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void enterNaGrade() override { grdDadosKeyPress(); }
    void registroCarregado() override;

private:
    void montaFiltros();
    void montaCampos();
    void montaCamposFiscais();
    void ligaSinais();
    bool validaObrigatorios();
    bool validaUnicos();
    bool produtorRural() const;
    void mostraCertificado();
    std::optional<QString> senhaCertificado();
    void preencheSerie();
    void mostraSerie(const struct TDadosCertificado &dados);
};

extern QPointer<TdfmEmpresa> dfmEmpresa;
