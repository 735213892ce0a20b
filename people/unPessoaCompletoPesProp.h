// unPessoaCompletoPesProp: the modal editor of one animal of a person (TdfmPessoaCompleto_PesProp); the animal
// is written with the person's save.
#pragma once

#include "people/unDmPessoaCompleto.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TdfmPessoaCompleto_PesProp : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmPessoaCompleto_PesProp(const TAnimal &animal, QWidget *parent = nullptr);

    QComboBox *cbPropriedade; // active kinds
    QLineEdit *edNome, *edPorte, *edCor, *edObservacao;
    QDateEdit *edData, *edNascimento;
    QCheckBox *cbAtivo;
    QPushButton *btnSalvar, *btnFechar;

    TAnimal animal;
    // A new animal (active, dated today) shown modally; true when saved.
    bool AbreForm_Novo();
    // The animal given shown modally for a change; true when saved.
    bool AbreForm_Editar();
    void btnSalvarClick();

private:
    void mostra();
    bool abre();
};
