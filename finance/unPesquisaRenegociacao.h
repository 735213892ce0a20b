// unPesquisaRenegociacao: the renegotiations written (global dfmPesquisaRenegociacao): their list by company and
// person, the old and the new titles of one of them, and a second copy of its document. Nothing is written.
#pragma once

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TDBQuery;

class TdfmPesquisaRenegociacao : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPesquisaRenegociacao(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0;
    QLineEdit *edEmpresa, *edPessoa;
    QPushButton *btnEmpresa, *btnPessoa, *btnBuscar, *btnBoleto, *btnFechar;
    QTabWidget *pgCrtl;
    TDBQuery *qrRenegociacao, *qrOriginais, *qrRenegociadas;
    QTableView *grid, *gridOriginais, *gridRenegociadas;

    void btnBuscarClick();
    // Shows the "Dados" tab with the old and new titles of the current renegotiation.
    void mostraDados();
    // A double click, or Enter on the list: the "Dados" tab with the chosen renegotiation.
    void gridDBTableView1DblClick();
    bool gridDBTableView1KeyDown(QKeyEvent *e);
    void FormKeyDown(QKeyEvent *e);
    // "  Gerar Impressão Segunda Via": only once the new titles of the current renegotiation are loaded.
    void btnBoletoClick();
    ~TdfmPesquisaRenegociacao() override;
    void edEmpresaButtonClick();
    void edPessoaButtonClick();
    void FormDestroy();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGridLayout *montaFiltros();
    void montaConsultas();
    void montaGrades();
    QTabWidget *montaPaginas();
    void ligaSinais();
    void pgCrtlChange(int aba);
    int atual() const; // the current renegotiation's row, -1 when none
};

extern QPointer<TdfmPesquisaRenegociacao> dfmPesquisaRenegociacao;
