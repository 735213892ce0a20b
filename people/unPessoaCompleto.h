// unPessoaCompleto: the complete person register (global dfmPessoaCompleto): the person row, its natural-person
// details, its specific seller and the tab "Limite e Bloqueio"; the rules are the data module's.
#pragma once

#include "core/uCadastro.h"
#include "people/unDmPessoaCompleto.h"
#include "people/uPessoasUi.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;
struct TPessoa;

class TdfmPessoaCompleto : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmPessoaCompleto(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edNome, *edDocumento;
    QLineEdit *edPesNome, *edPesFantasia, *edPesCPF, *edPesCNPJ, *edObservacao;
    QComboBox *cbTipo, *cbVendedor; // cbTipo: the list bound to pes_tipo_pessoa behind the two radio buttons
    QRadioButton *rbFisica, *rbJuridica;
    QDateEdit *dtCadastro;
    QCheckBox *cbBloqueado;
    // The inner sheets: Física, Jurídica, Limite e Bloqueio, Animais.
    QTabWidget *pcPessoa;
    QWidget *tsFisica, *tsJuridica, *tsLimite, *tsAnimais;
    // The natural-person row (sheet Física).
    QLineEdit *edNacionalidade, *edNaturalidade, *edCNH, *edNomeMae, *edNomePai;
    QComboBox *cbEstadoCivil, *cbProfissao, *cbSexo;
    QDateEdit *dtNascimento, *dtRelacionamento, *dtCasamento;
    TCamposFisica fisica; // the controls above, shown and read together
    // What the sheets' permissions granted when the window was shown.
    bool permiteFisica = true, permiteJuridica = true, permiteLimite = true, permiteAnimais = true;
    // Person type "J" offers the Jurídica sheet and the CNPJ, any other the Física sheet and the CPF.
    void pConfiguraPessoa();
    // Tab "Limite e Bloqueio"
    QWidget *pnlLimite;
    QDoubleSpinBox *edValorLimite;
    QDateEdit *edVencimento;
    QLineEdit *cxCalcEdit1; // "Valor em Aberto:"
    QPushButton *btnPesLimIncluir, *BitBtn6;
    TDBQuery *qrLimites;
    QTableView *grdLimites;

    QPushButton *BitBtn3; // "Movimento Financeiro por Pessoa": report 93
    // Address panel: the person's addresses; each operation writes at once.
    TDBQuery *qrEnderecos;
    QTableView *grdEnderecos;
    // The current address's phones and e-mails.
    TDBQuery *qrTelefones, *qrEmails;
    QTableView *grdTelefones, *grdEmails;
    void abreContatos();
    QPushButton *btnEnderecoNovo, *btnEnderecoAlterar, *btnEnderecoExcluir, *btnEnderecoDesativar;
    // The address editor; replaceable in tests (true when saved).
    std::function<bool(int idEndereco)> editaEndereco;
    void btnEnderecoNovoClick();
    void btnEnderecoAlterarClick();
    void btnEnderecoExcluirClick();
    void btnEnderecoDesativarClick();
    void abreEnderecos();
    // Tab "Animais": the person's animals, written with the person; a stored one is deleted at once.
    class QGroupBox *pnlAnimais;
    QTableWidget *grdAnimais;
    QPushButton *btnAnimalNovo, *btnAnimalAlterar, *btnAnimalExcluir;
    QVector<TAnimal> animais;
    // The editor of one animal, new or changed; replaceable in tests (true when confirmed).
    std::function<bool(TAnimal &, bool novo)> editaAnimal;
    void btnAnimalNovoClick();
    void btnAnimalAlterarClick();
    void btnAnimalExcluirClick();
    void ResumoFinanceiroClick();
    void ExportarMovimentoClick();
    void BitBtn3Click();
    void btnPesLimIncluirClick();
    void BitBtn6Click();
    void stDados() override;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    void enterNaGrade() override { btnAlterarClick(); } // Enter on the persons' list edits the person
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    void showEvent(QShowEvent *e) override;

private:
    // The window's parts, built in this order by the constructor.
    void montaCabecalho(QFormLayout *principal);
    void montaFisica();
    void montaJuridica();
    void montaLimite();
    void montaEnderecos(QHBoxLayout *corpo);
    void montaContatos(QGroupBox *gbEnderecos, QVBoxLayout *enderecos);
    void montaAnimais();
    void montaListaPessoas(QFormLayout *principal);
    void ligaSinais();
    void carregaVendedores();
    void carregaListas();
    // Asks the sheets' permissions (181, 182, 153, 183) and restricts the sheets refused.
    void pedePermissoes();
    // Every change of the inner tab: the open balance and the limits read again; the limit sheet asks its right.
    void pcPessoaChange(int indice);
    void mostraValorEmAberto();
    void mudaTipo(const QString &tipo);
    bool fPermissoesPedidas = false;
    class QFormLayout *fCabecalho; // the common fields' left column: type, code, documents, names
    void abreLimites();
    TPessoa pessoaDosEditores();
    void mostraAnimais();
    QWidget *editorDoCampo(const QString &coluna);
};

extern QPointer<TdfmPessoaCompleto> dfmPessoaCompleto;

// Registers the people windows with the main menu.
void RegistraJanelasPessoas();
