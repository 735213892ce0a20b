// unPesquisarPessoa: the modal person search (TdfmPesquisarPessoa) over fn_pessoa_endereco, read by the sales and
// the schedule windows beside the quick customer insert of unIncluirCliente.
#pragma once

#include "people/unIncluirCliente.h"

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
