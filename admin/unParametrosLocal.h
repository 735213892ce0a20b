// unParametrosLocal: the workstation's printer of each kind of printed document, kept in section "Impressoras"
// of kivozunt.ini beside the program.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTableWidget;
class QPushButton;
class QTreeWidget;

// The print system's printer list, in its order; tests replace it.
std::function<QStringList()> &ListaImpressoras();

// One row of the window: the caption shown, its settings key and the program-wide variable of that name.
struct TImpressoraOperacao
{
    const char *operacao;
    const char *chave;
    QString *variavel;
};
extern const TImpressoraOperacao ImpressorasOperacoes[8];

class TdfmParametrosLocal : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmParametrosLocal(QWidget *parent = nullptr);
    ~TdfmParametrosLocal() override;

    QTableWidget *grdImpressoras;
    QTreeWidget *trvMenu;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    // The printer shown for row i (0 to 7) and a change of it, as the grid's drop-down does.
    QString impressora(int linha) const;
    void setImpressora(int linha, const QString &nome);

    void FormShow();
    void FormKeyDown(QKeyEvent *e); // Esc closes without storing
    void btnOkClick();
    void btnCancelarClick();
    void trvMenuChange(); // the chosen entry's page: the printers

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carrega();
    bool fCarregado = false;
};

extern QPointer<TdfmParametrosLocal> dfmParametrosLocal;
