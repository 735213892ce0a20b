// unProdutoExportaMovimento: the merge of one product into another (global dfmProdutoExportaMovimento): every row
// that refers to the source moves to the target and the source is deleted, as one unit of the data module.
// The data-repair loop drives it through Limpa, the four fields, Prepara_Progresso and Exporta(false).
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TdfmProdutoExportaMovimento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmProdutoExportaMovimento(QWidget *parent = nullptr);
    ~TdfmProdutoExportaMovimento() override;

    // The ids travel in the hints of the code fields, beside the visible codes.
    QLineEdit *edOrig_CodProduto, *edOri_NomeProd, *edDest_idProduto, *edDest_Produto;
    QPlainTextEdit *mmLog;
    QProgressBar *pbProgresso;
    QLabel *lblProgresso;
    QPushButton *btExecutarExportacao, *btnFechar, *btnPesquisaDestino;
    int contador = 0;

    void Limpa();
    void Prepara_Progresso();
    // True when every row moved and the source is gone; with `confirmacao` it ends with the success message.
    bool Exporta(bool confirmacao);
    void btExecutarExportacaoClick();
    void PesquisaDestino();
    // Opens with the register's current product as the source.
    void AbreForm(int id, const QString &codigo, const QString &descricao);

private:
    void log(const QString &linha);
};

extern QPointer<TdfmProdutoExportaMovimento> dfmProdutoExportaMovimento;
