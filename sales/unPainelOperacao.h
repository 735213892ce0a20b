// unPainelOperacao: the panel "Operação:" in which the conference and the document maintenance choose the fiscal
// operation of a sale document's fiscal document and whether it goes to the monitor's queue.
#pragma once

#include <QFrame>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TPainelOperacao : public QFrame
{
    Q_OBJECT
public:
    // With `escolhe` the operation can be replaced through the operation look-up.
    TPainelOperacao(QWidget *parent, bool escolhe);

    QLineEdit *edOperacao;
    QPushButton *btnOperacao = nullptr;
    QCheckBox *ckFila;
    QPushButton *btnConfirmar, *btnCancelar;
    int id_operacao = 0;

    // Shows the panel in front with the company's default fiscal operation (parameter 19), the queue box checked.
    void abre(int idEmpresa);
    // The operation and its description; 0 clears both.
    void define(int idOperacao);
};
