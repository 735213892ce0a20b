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

// One row of the window: the caption shown and its settings key.
struct TImpressoraOperacao
{
    const char *operacao;
    const char *chave;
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

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void btnOkClick();
    void carrega();
    bool fCarregado = false;
};

extern QPointer<TdfmParametrosLocal> dfmParametrosLocal;
