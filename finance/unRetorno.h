// unRetorno: reads the CNAB return files of a folder for one boleto account, shows each returned title with the
// receivable it pays, settles them one at a time into an open cashbox and archives the files (global dfmRetorno).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFiltroGrade;
struct TRetornoLido;

class TdfmRetorno : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRetorno(QWidget *parent = nullptr);
    ~TdfmRetorno() override;

    QLineEdit *cboDiretorio;
    QPushButton *btnDiretorio, *btnBuscar, *btnBaixar, *BtnParcela, *btnMoveArquivos;
    QComboBox *cmbContaBancaria;
    // Says how to open a cashbox of the account when the user has none open to settle into.
    QLabel *lblSemCaixa;
    QTableWidget *Grid_Arquivo, *Grid_Parcela;
    TFiltroGrade *filtroArquivo;         // the filter row of Grid_Arquivo
    QLabel *lblRodape;                   // each money column's sum over the rows the filter row leaves
    std::vector<TRetornoLido> TbArquivo; // one per row of Grid_Arquivo
    QString arquivoRetorno;              // the chosen file; its folder is the one read

    // The file dialog and the receivable look-up (id and company of the chosen receivable); tests replace them.
    std::function<QString(QWidget *)> escolheArquivo;
    std::function<bool(int &idReceber, int &idEmpresa)> escolheParcela;

    void Limpar();
    void btnDiretorioClick();
    void btnBuscarClick();
    void btnBaixarClick();
    void BtnParcelaClick();
    void btnMoveArquivosClick();

private:
    void mostraLinha(int linha);
    void somaRodape();
    void mostraParcela();
    void carregaCaixas(int idContaBanco);
};

extern QPointer<TdfmRetorno> dfmRetorno;
