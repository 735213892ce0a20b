// unJurosFuturos: what each open receivable would owe, capital plus late interest, on a chosen date (global
// dfmJurosFuturos); nothing is written.
#pragma once

#include <QPointer>
#include <QWidget>

// Declares a window that only reads data: the constructor runs the private building methods once,
// and btTransformarClick can then be run any number of times, refilling qrJuros from the current
// filters.
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QVBoxLayout;
class TDBQuery;

class TdfmJurosFuturos : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmJurosFuturos(QWidget *parent = nullptr);

    // The chosen filters, 0 when none. They need these initial values because a search may run
    // before any picker is used.
    int id_empresa = 0, id_pessoa = 0;
    QLineEdit *edEmpresa, *edPessoa;
    QPushButton *btnEmpresa, *btnPessoa, *btTransformar, *btnFechar;
    QCheckBox *chkVencimentoIni, *chkVencimentoFim, *chkEmissaoIni, *chkEmissaoFim;
    QDateEdit *dtVencimentoIni, *dtVencimentoFim, *dtEmissaoIni, *dtEmissaoFim, *dtCalculo;
    QDoubleSpinBox *edJuros;
    QSpinBox *edCarencia;
    QCheckBox *chkExpandirLinhas, *chkZebrar, *chkFonteMaior, *chkExpandirColunas;
    TDBQuery *qrJuros;
    QTableView *grdJuros;

    void btTransformarClick();

private:
    QGroupBox *montaFiltros();
    QHBoxLayout *montaOpcoes();
    void montaGrade(QVBoxLayout *raiz);
    void ligaSinais();
    // Needs the edits made by montaFiltros, so it must run after it.
    void valoresIniciais();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// Becomes null when the window is destroyed, which happens on closing; test it before use.
extern QPointer<TdfmJurosFuturos> dfmJurosFuturos;
