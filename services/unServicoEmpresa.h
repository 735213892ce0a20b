// unServicoEmpresa: TdfmServicosEmpresa, the catalogue services that each company offers: the services not yet
// linked to the chosen company beside the company's own, each list with its search and count.
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDBQuery;
class TDatasetModel;

class TdfmServicosEmpresa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmServicosEmpresa(QWidget *parent = nullptr);
    ~TdfmServicosEmpresa() override;

    void loadGrid_ServicosDisponiveis(const QString &filtro = QString());
    void loadGrid_ServicosEmpresa(const QString &filtro = QString());
    void btAdicionarServicoClick();
    void btRemoverServicoClick();
    // The company chosen, 0 when none.
    int EmpresaEscolhida() const;

    QComboBox *cbEmpresa;
    QLineEdit *edPesquisaDisponiveis;
    QLineEdit *edPesquisaEmpresa;
    QTableView *grdDisponiveis;
    QTableView *grdEmpresa;
    QLabel *lbTotalDisponiveis;
    QLabel *lbTotalEmpresa;
    QPushButton *btAdicionarServico;
    QPushButton *btRemoverServico;
    QPushButton *btFechar;
    TDBQuery *qrDisponiveis;
    TDBQuery *qrServicosEmpresa;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormShow();
    // Opens `q` through `abre` for the chosen company and the search text, and shows its count.
    void CarregaLista(TDBQuery *q, TDatasetModel *m, QLabel *total, void (*abre)(TDBQuery &, int, const QString &),
                      const QString &filtro);
    void Recarrega();

    TDatasetModel *fModeloDisponiveis;
    TDatasetModel *fModeloEmpresa;
    bool fMostrada = false;
};

extern QPointer<TdfmServicosEmpresa> dfmServicosEmpresa;

// The services window, or the open one brought to the front (the NFS-e forms' "Serviços" buttons).
TdfmServicosEmpresa *MostraServicosEmpresa(QWidget *parent = nullptr);
