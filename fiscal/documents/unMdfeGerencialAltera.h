// unMdfeGerencialAltera: the MDF-e editor: one MDF-e's identification and the states its route crosses, corrected
// before it is sent.
#pragma once

#include "fiscal/documents/unDmMdfeGerencial.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

class TdfmMdfeGerencialAltera : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmMdfeGerencialAltera(int id_mdfe, QWidget *parent = nullptr);

    QTabWidget *pcPaginas;
    QLabel *lblNumero, *lblChave, *lblUfIni, *lblUfFim;
    QListWidget *lstPercurso;
    QComboBox *cbUfPercurso;
    QPushButton *btnAdicionar, *btnRemover, *btnSalvar, *btnFechar;

    void btnAdicionarClick();
    void btnRemoverClick();
    void btnSalvarClick();
    bool pendente() const { return fPendente; }
    int idMdfe() const { return fId; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TDmMdfeGerencial fDm;
    int fId;
    bool fPendente = false;
};

extern QPointer<TdfmMdfeGerencialAltera> dfmMdfeGerencialAltera;
