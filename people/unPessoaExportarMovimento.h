// unPessoaExportarMovimento: the merge of one person (or one address) into another (global
// dfmPessoaExportarMovimento); the rewrite of every referencing column is the data module's.
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdfmPessoaExportarMovimento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPessoaExportarMovimento(QWidget *parent = nullptr);
    ~TdfmPessoaExportarMovimento() override;

    QLineEdit *edOrigem, *edOrigemCPF, *edOrigemCNPJ, *edDestinoId, *edDestino, *edDestinoCPF, *edDestinoCNPJ;
    QLineEdit *edOrigemTipo, *edOrigemEndereco, *edDestinoTipo, *edDestinoEndereco; // person kind and address
    QRadioButton *rbPessoa, *rbEndereco;
    QComboBox *cbEnderecoOrigem, *cbEnderecoDestino;
    QLabel *lblEnderecoOrigem, *lblEnderecoDestino;
    // " .:: PESSOA ORIGEM ::." (" .:: ENDEREÇO ::." in address mode) and " .:: PESSOA DESTINO ::.", which the address
    // mode hides.
    QGroupBox *grpOrigem, *grpDestino;
    QPushButton *btExecutarExportacao, *btnFechar;

    int gOrigPES_ID = 0;
    int gOrigPES_IDENDERECO = 0;
    int gDestPES_ID = 0;
    int gDestPES_IDENDERECO = 0;

    void AbreForm(int pes_id, const QString &pes_nome);
    // A typed destination id: its person's details, or the destination cleared.
    void edDestinoIdChange();
    void btExecutarExportacaoClick();
    // Reopens the persons' list of the open register (older, else complete) after a merge.
    void AtualizaListaPessoas();

private:
    void carregaEnderecos();
    // The groups and drop-downs of the chosen mode.
    void mostraModo();
};

extern QPointer<TdfmPessoaExportarMovimento> dfmPessoaExportarMovimento;
