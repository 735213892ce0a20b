// unExtrato: the statement (global dfmExtrato): one account's movements in a range with the running balance,
// reconciliation to a date, its removal and the deletion of manual entries of open cashboxes.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TDBQuery;

class TdfmExtrato : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmExtrato(QWidget *parent = nullptr);

    int id_conta_banco = 0, id_pessoa = 0;
    QLineEdit *edConta, *edPessoa;
    QPushButton *btnConta, *btnPessoa, *btnBuscar, *btnLimpar, *btnFechar;
    QDateEdit *dtInicial, *dtFinal;
    QCheckBox *chkNaoConciliado, *chkConciliado, *chkRenegociacao;
    TDBQuery *qrExtrato;
    QTableView *grdExtrato;
    QMenu *JvPopupMenu1;
    QGroupBox *grpConciliacao; // "Qual a data para conciliação?"
    QDateEdit *dtConciliacao;
    QPushButton *Button1, *Button2;

    void contaPadrao();
    void btnBuscarClick();
    void btnLimparClick();
    void btnConciliarClick();
    void Button1Click();
    void RetirarConciliao1Click();
    void Estornodepagamento1Click();
    int extratoAtual() const;
    void FormShow();
    void edContaButtonClick();
    void edPessoaButtonClick();
    void Button2Click();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGridLayout *montaFiltros();
    void montaGrade(QVBoxLayout *raiz);
    void montaMenu();
    QGroupBox *montaConciliacao();
    void ligaSinais();
    bool fMostrado = false;
};

extern QPointer<TdfmExtrato> dfmExtrato;
