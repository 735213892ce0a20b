// unPessoa: the older person register (global dfmPessoa): one person with one address, one e-mail, four phones,
// the natural-person details and the specific seller on one page, saved whole by the data module.
#pragma once

#include "core/uCadastro.h"
#include "people/uPessoasUi.h"
#include "people/unDmPessoaCompleto.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class TdfmPessoa : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmPessoa(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edNome, *edValor;
    // Further filters: document, street and city of an address, the person's type and roles.
    QLineEdit *edCPFBusca, *edCNPJBusca, *edEnderecoBusca, *edCidadeBusca;
    // The city filter's look-up (also Enter with text in the box): the chosen city's name, or an empty box.
    QPushButton *btnCidadeBusca;
    void btnCidadeBuscaClick();
    QCheckBox *chkFisica, *chkJuridica, *chkFornecedor, *chkFuncionario, *chkTransportador, *chkVendedor;
    QComboBox *cbCampo; // the any-column search: only the register's own columns
    QLineEdit *edPesNome, *edPesFantasia, *edPesCPF, *edPesCNPJ, *edPesRG;
    // The legal person's registrations, shown for type "J" only.
    QLineEdit *edPesIE, *edPesIM, *edPesSuframa;
    QLineEdit *edEndereco, *edNumero, *edBairro, *edReferencia, *edComplemento, *edCEP, *edEmail;
    QLineEdit *edResponsavel; // the e-mail's responsible person
    QLineEdit *edContato;     // the contact of the "Telefone" phone
    QDateEdit *dtCadastro;    // the registration date, read only
    QLineEdit *edObservacao;
    QCheckBox *chkCobrancaExterna, *chkObsBoleto;
    QComboBox *cbCidade;                // the address's city look-up
    QComboBox *cbIndicador;             // "Contribui ICMS:": 1 "SIM", 2 "ISENTO", 9 "NÃO"
    QCheckBox *chkEnviaXml;             // the e-mail receives the NF-e XML
    QLineEdit *edFazenda, *edFazendaIE; // the address's farm
    QCheckBox *chkVendedorDado, *chkFuncionarioDado, *chkFornecedorDado, *chkTransportadorDado; // the person's roles
    QLineEdit *edDDDFixo, *edFixo, *edDDDCelular1, *edCelular1, *edDDDCelular2, *edCelular2, *edDDDCelular3,
        *edCelular3;
    QComboBox *cbVendedor, *cbSegmento;
    // Where a natural person works.
    QLineEdit *edTrabEmpresa, *edTrabCargo, *edTrabSetor;
    QDateEdit *dtTrabAdmissao, *dtTrabDemissao;
    QDoubleSpinBox *edTrabRenda;
    // The natural person's details, shown for a physical person only, and the identity card's issuer.
    TCamposFisica fisica;
    QLineEdit *edRgOrgao;
    // The list's pop-up menu: "Resumo Financeiro por Pessoa", "Exportar movimento", "Gerar Etiqueta".
    void GerarEtiquetaClick();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    QString perguntaLocalizar(const QString &rotulo) const override;
    // Ctrl+L finds the first person whose sort column begins with the text, the name too.
    bool localizaNomeNoBanco() const override { return false; }
    bool gravaRegistro() override;
    void enterNaGrade() override; // Enter on the persons' list shows the current person's data page
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaFiltros();
    void montaCamposPessoa();
    void montaCamposEndereco();
    void montaCamposFisica();
    TClienteRapido fCliente;
    void mostraTipo(); // the natural person's rows for type "F" only
    QComboBox *fTipo = nullptr;
};

extern QPointer<TdfmPessoa> dfmPessoa;
