// unEndereco: the modal editor of one address of a person (TdfmEndereco) with its e-mails and phones, saved
// whole by the data module.
#pragma once

#include "people/unDmPessoaCompleto.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmEndereco : public QDialog
{
    Q_OBJECT
public:
    // A new address of `idPessoa` (`tipoPessoa` "F" starts as not a contributor, any other as one), or the
    // stored address `idEndereco`.
    TdfmEndereco(int idPessoa, const QString &tipoPessoa, int idEndereco = 0, QWidget *parent = nullptr);

    QComboBox *cbTipo, *cbIndicador;
    QCheckBox *chkAtivo;
    QLineEdit *edEndereco, *edNumero, *edComplemento, *edBairro, *edReferencia, *edCEP;
    QComboBox *cbCidade; // the city look-up: "name - UF" by name
    QLineEdit *edFazenda, *edFazendaIE;
    // Where a person works at this address.
    QLineEdit *edTrabEmpresa, *edTrabCargo, *edTrabSetor;
    QDateEdit *dtTrabAdmissao, *dtTrabDemissao;
    QDoubleSpinBox *edTrabRenda;
    // Phones: main, type (a look-up cell), DDD, number, extension, contact. E-mails: sends the NF-e XML,
    // department (a look-up cell), address, responsible. The last row of each takes a new one.
    QTableWidget *grdTelefones, *grdEmails;
    QPushButton *btnSalvar, *btnFechar;

    TEnderecoPessoa endereco;
    TClienteRapido::Trabalho trabalho;
    QVector<TEmail> emails;
    QVector<TTelefone> telefones;

    void btnSalvarClick();
    // Shift+F2 in a grid: asks, then deletes the current row's stored phone or e-mail at once.
    void excluiLinha(QTableWidget *grade);
    // Whether a phone or an e-mail was deleted, so the register refreshes its lists even after "Fechar".
    bool ContatosExcluidos() const { return fContatosExcluidos; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // Enter moves to the next control (in the e-mail grid, to the next column); F4 saves.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carrega();
    void proximaColunaEmail();
    bool fContatosExcluidos = false;
};
