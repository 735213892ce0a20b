// uFinTituloAltera: the editor of one receivable or payable: its title data, the cheque or boleto it carries and
// its settlements, which it reverses into a cashbox. TdfmFinReceberAltera and TdfmFinPagarAltera state only their
// side; the rules of reversal, undo and boleto reprocessing are TdmFinTitulos's.
//
// The title moves one way at a time: LeTitulo fills a TTituloEditado from its rows, the window shows it, and the
// window's fields fill it back for ValidaTitulo and SalvaTitulo. The save writes the boleto, the cheque and the
// title in one transaction of the main connection: all or nothing.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

struct TChequeEditado
{
    int id = 0;               // 0: none yet
    int idPessoaEndereco = 0; // the owner's address
    QString dono;             // the owner's name, as shown
    QDate emissao, vencimento;
    Currency valor;
    QString numero, agencia, banco, conta, titular, documento;
    bool terceiros = false, compensado = false;
    bool alterado = false; // typed into: written by the save
};

struct TBoletoEditado
{
    int id = 0; // 0: none yet
    int idContaBoleto = 0;
    QString conta; // the boleto account's description, as shown
    QString numero;
    Currency valor;
    double multa = 0, juros = 0; // percent
    QString diasProtesto;        // as typed; empty: not given
    QString remessa, nossoNumero, linhaDigitavel;
    QString instrucao[4];
    bool alterado = false; // typed into: written by the save (a new one is created)
};

struct TTituloEditado
{
    int id = 0; // 0: a new title
    int idEmpresa = 0, idPessoa = 0, idPessoaEndereco = 0, idTipoPagamento = 0, idRegraContabil = 101;
    int idDocumentoParcela = 0;
    QString empresa, pessoa;
    QString numero;
    int parcela = 0;
    QDate emissao, vencimento;
    Currency valor;
    QString observacao;
    QDateTime exclusao;
    bool inativo = false;
    TChequeEditado cheque;
    TBoletoEditado boleto;
};

// The title `id` of kind 'R' or 'P' with its cheque and boleto; an empty one (id 0) when there is no such row.
TTituloEditado LeTitulo(char tipo, int id);
// The message of what is missing ("As informações abaixo não foram informadas: ..."), empty when the title may be
// saved.
QString ValidaTitulo(char tipo, const TTituloEditado &t);
// Writes the boleto and cheque typed into, then the title (an insert when its id is 0, which takes a new id); a
// receivable being edited without an address takes the person's main address, a new one keeps none. Raises
// EDatabaseError with nothing written.
void SalvaTitulo(char tipo, TTituloEditado &t);
// The settlements of a title, live ones first: id, id_conta_banco, id_extrato, capital, capital paid, date, account,
// reversal account, payment type (reversed ones marked), cheque number, agency, bank and due date, exclusion date,
// type text ("ESTORNO" for a reversed receivable's settlement).
TDBResult QuitacoesTitulo(char tipo, int id);
// The open cashboxes offered for a reversal, as (id, text): receivables, those of account `idConta`; payables,
// those of the accounts of the logged-in user within company `idEmpresa`.
QVector<QPair<int, QString>> CaixasEstorno(char tipo, int idConta, int idEmpresa);

// The charges and protest days a new boleto of account `idContaBoleto` proposes (multa, juros, diasProtesto);
// none for no such account.
std::optional<TBoletoEditado> EncargosContaBoleto(int idContaBoleto);
// Writes the address of receivable `idReceber` at once, outside the title's save.
void GravaEnderecoTitulo(int idReceber, int idPessoaEndereco);
// The address of receivable `idReceber` as the window shows it: one "Rótulo: valor" line per field.
QString EnderecoTitulo(int idReceber);

class TdfmFinTituloAltera : public QWidget
{
    Q_OBJECT
public:
    TdfmFinTituloAltera(QWidget *parent, char tipo);

    const char tipo;
    // Loads the title `id` (0: an empty new one) into the fields.
    void abreTitulo(int id);
    // The fields back into `titulo`.
    void leCampos();

    TTituloEditado titulo;
    int id_empresa = 0, id_pessoa = 0, id_conta_boleto = 0, id_pessoa_endereco = 0;

    QLineEdit *edEmpresa, *edPessoa, *edNumero, *edParcela, *edRegra, *edExclusao;
    QPushButton *btnEmpresa, *btnPessoa;
    QDateEdit *dtEmissao, *dtVencimento;
    QDoubleSpinBox *edValor;
    QComboBox *cmbTipoPagamento;
    QPlainTextEdit *edObservacao;
    QCheckBox *chkInativo;
    QTabWidget *pagina;
    QWidget *tabQuitacao, *tabEndereco, *tabCheque, *tabBoleto, *tabContabil;
    // Settlements
    QTableWidget *grdQuitacao;
    TDBResult quitacoes;
    QPushButton *btnEstornar, *btnConfirma, *btnDesfazer;
    QFrame *pnlCaixa;
    QComboBox *cmbCaixa;
    // Address (receivables)
    QLineEdit *edEndereco;
    QPushButton *btnEndereco;
    QLabel *lblEndereco;
    // Cheque
    QLineEdit *edDono, *edChNumero, *edChAgencia, *edChBanco, *edChConta, *edChTitular, *edChDocumento;
    QDateEdit *dtChEmissao, *dtChVencimento;
    QDoubleSpinBox *edChValor;
    QCheckBox *chkChTerceiros, *chkChCompensado;
    QPushButton *btnDono;
    // Boleto (receivables)
    QLineEdit *edConta, *edBolNumero, *edDias, *edRemessa, *edNossoNumero, *edLinha;
    QDoubleSpinBox *edBolValor, *edMulta, *edJuros;
    QLineEdit *edInstrucao[4];
    QPushButton *btnConta, *btnReprocessar;

    QPushButton *btnSalvar, *btnFechar;

    void btnSalvarClick();
    void btnEstornarClick();
    void btnConfirmaClick();
    void btnDesfazerClick();
    void btnReprocessarClick();
    // Shows the pages the payment type `descricao` calls for ("CHEQUE", "CARTEIRA").
    void mudaTipoPagamento(const QString &descricao);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QGridLayout *montaCampos();
    QWidget *montaQuitacoes();
    QWidget *montaEndereco();
    QWidget *montaCheque();
    QWidget *montaBoleto();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    void ligaAlteracoes();
    void mostraTitulo();
    void mostraEndereco();
    void abreQuitacoes();
    QVector<int> marcadas() const;
};
