// unAgenda_NovoEditar: the booking editor "Agenda de Compromisso" of the calendar and its quick animal register
// "Propriedade - Cadastro Rápido".
#pragma once

#include "scheduling/uAgendaCompromisso.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QDateTimeEdit;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QDateEdit;

class TdfmAgenda_PropriedadeCadRapido : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmAgenda_PropriedadeCadRapido(QWidget *parent = nullptr);
    // Loads the person's animal `prop_id` (a new one when 0 or less) and shows the register modally.
    int AbreForm(int pes_id, int prop_id);
    // The animal saved (0 before a save).
    int Animal() const { return animal; }
    // What AbreForm does before showing (tests call it alone).
    void carrega(int pes_id, int prop_id);
    // "&Salvar (F4)": true when the animal was written (the dialog then closes with OK).
    bool Salvar();

    QComboBox *cbPropriedade;
    QLabel *lblSemPropriedade; // shown while no breed is registered: where breeds come from
    QLineEdit *edNome, *edCor, *edPorte;
    QDateEdit *edData, *edNascimento;
    QPlainTextEdit *edObservacao;
    QCheckBox *chkAtivo;
    int pessoa = 0;
    int animal = 0;
};

class TdfmAgenda_NovoEditar : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmAgenda_NovoEditar(QWidget *parent = nullptr);

    // The caller sets this before a new row.
    QDateTime inicio;
    // `age_id` above 0 edits that row; -1 creates one. OK after a save, Cancel otherwise.
    int AbreForm(int age_id);
    void carrega(int age_id);
    bool LocalizaCliente(const QString &valor, const QString &modo);
    bool LocalizaProduto(const QString &codigo);
    void ListaAnimais();
    // "&Salvar (F4)": false when a check stopped it.
    bool Salvar();
    void ExcluirAnimal();
    // The person look-up: its customer and chosen address, or an empty customer when it was closed.
    void PesquisaCliente();
    // The quick animal register for a new animal of the customer.
    void NovoAnimal();

    QComboBox *cbTipo, *cbFuncionario, *cbAnimal;
    QLineEdit *edCliente, *edNomeCliente, *edProduto, *edNomeProduto, *edDescricao;
    QPlainTextEdit *edDetalhes;
    QDateTimeEdit *edDataHora;
    QPushButton *btnCor;
    QCheckBox *chkJaExecutado;
    QColor cor;
    int enderecoEscolhido = 0; // the address chosen in the person look-up
    TCompromisso compromisso;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaCliente(QFormLayout *f);
    void montaAnimal(QFormLayout *f);
    void montaProduto(QFormLayout *f);
    void montaDataECor(QFormLayout *f);
    void montaBotoes(QFormLayout *f);
    // A customer code typed over (or the look-up's address, once).
    void ClienteDigitado();
    void EditaAnimal();
    void setCor(const QColor &c);
};
