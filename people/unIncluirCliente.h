// unIncluirCliente: the modal quick customer insert (TdfmIncluirCliente) of the sales and the schedule windows: one
// person found or created by its CPF or CNPJ, its first address and e-mail and up to three phones.
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
struct TClienteRapido;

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
    // The customer of a document's digits (blank digits: nothing), a new one when none is stored, into the boxes.
    void BuscaDados(const QString &digitos);
    // The phone boxes from the customer loaded: the fixed phone and the two mobiles, empty without one.
    void pConfiguraTelefone();
    void btnOkClick();

private:
    void carregaEditores();
    // The typed phone pairs handed to the save, which writes them in its own transaction.
    void pGravarTelefones(TClienteRapido &c) const;
    std::unique_ptr<TClienteRapido> fCliente; // empty until a document was accepted
    QString fIEAnterior;                      // the IE as it stood when its box was last left
};
