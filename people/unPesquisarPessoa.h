// unPesquisarPessoa: the modal person search (TdfmPesquisarPessoa) over fn_pessoa_endereco, and the modal quick
// customer insert (TdfmIncluirCliente), both read by the sales and the schedule windows.
#pragma once

#include "core/data/DBQuery.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TDatasetModel;
struct TClienteRapido;

class TdfmPesquisarPessoa : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmPesquisarPessoa(QWidget *parent = nullptr);
    ~TdfmPesquisarPessoa() override;

    QLineEdit *edPesquisar;
    QLabel *lblPesquisando, *lblRegistro, *lblAviso;
    QLabel *lblLogradouro, *lblTelefone, *lblCelular;
    QLabel *lblNumero, *lblBairro, *lblReferencia, *lblCEP, *lblCidade, *lblUF, *lblFazenda, *lblFazendaIE;
    QTableView *grdPesquisa;
    QPushButton *btnSelecionar, *btnFechar;
    TDBQuery *qrPesquisa;
    TDatasetModel *modelo = nullptr;
    QTimer tmPesquisa; // one second after the last keystroke

    // The chosen row after OK.
    qint64 CodigoPessoa = 0;
    int CodigoEndereco = 0;
    QString pes_nome;

    QString chave() const { return fChave; }
    // A click on a column title: the search key of that column.
    void escolheChave(int coluna);
    // Runs the search with the text typed now.
    void pesquisa();
    void seleciona();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaGrade(QVBoxLayout *layout);
    void montaDetalhe(QVBoxLayout *layout);
    void montaBotoes(QVBoxLayout *layout);
    void ligaSinais();
    void linhaAtual();
    void avisaSemEndereco();
    QString fChave;
};

class TdfmIncluirCliente : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmIncluirCliente(QWidget *parent = nullptr);
    ~TdfmIncluirCliente() override;

    QLineEdit *edCPFCNPJ, *edNome, *edRG, *edIE, *edEndereco, *edNumero, *edBairro, *edCEP, *edEmail;
    QLineEdit *edDDDFixo, *edFixo, *edDDDCelular1, *edCelular1, *edDDDCelular2, *edCelular2;
    QComboBox *cbCidade;
    QComboBox *cbIndicador; // "Contribui ICMS:": 1 "SIM", 2 "ISENTO", 9 "NÃO"
    QPushButton *btnOk, *btnCancelar;

    // The rows written, after OK.
    int id_pessoa = 0;
    int id_pessoa_endereco = 0;

    // Leaving the document box: checks it and loads the customer it names (or a new one).
    bool edCPFCNPJExit();
    void btnOkClick();

private:
    void carregaEditores();
    std::unique_ptr<TClienteRapido> fCliente; // empty until a document was accepted
    QString fIEAnterior;                      // the IE as it stood when its box was last left
};
