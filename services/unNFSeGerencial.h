// unNFSeGerencial: TdfmNFSeGerencial, the NFS-e management window: the stored NFS-e of a company, the editor for
// a new or an existing one, and the RPS road for the chosen one.
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableView;
class TDBQuery;
class TDatasetModel;

class TdfmNFSeGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmNFSeGerencial(QWidget *parent = nullptr);

    void btPesquisarClick();
    void btLimparClick();
    void btNovoClick();
    void btAlterarClick();
    void btGerarRPSClick();
    // Opens the maintenance window for the chosen NFS-e, to record what the municipal service answered.
    void btManutencaoClick();

    QComboBox *cbEmpresa;
    QTableView *grdNotas;
    QPushButton *btPesquisar, *btLimpar, *btNovo, *btAlterar, *btGerarRPS, *btManutencao, *btFechar;
    TDBQuery *qrNotas;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormShow();
    void AbreEditor(qint64 id);
    // The chosen row of the list, or false with the message of what is missing.
    bool NotaEscolhida(const QString &semPesquisa, const QString &semNota);

    TDatasetModel *fModelo;
    bool fMostrada = false;
};

extern QPointer<TdfmNFSeGerencial> dfmNFSeGerencial;
