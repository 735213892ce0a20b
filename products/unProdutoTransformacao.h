// unProdutoTransformacao: the transformation of source products into one target product at one stock place
// (global dfmProdutoTransformacao); the document, its lines and movements and the cost are the routines'.
#pragma once

#include "products/uProdutoEstoque.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class TdfmProdutoTransformacao : public QWidget
{
    Q_OBJECT
public:
    TdfmProdutoTransformacao(int idLocal, int idEmpresa, QWidget *parent = nullptr);
    ~TdfmProdutoTransformacao() override;

    int localID_LOCAL = 0;
    int localID_EMPRESA = 0;
    TCustoTransformacao custo;

    QLabel *lblLocalDescricao;
    QLineEdit *edProduto, *edDescricao, *edUnidade, *edCusto, *edDisponivel, *edBaixar;
    QLineEdit *edAlvo, *edAlvoDescricao, *edAlvoUnidade, *edAlvoAtual, *edTransformar;
    QPushButton *btnPesquisa, *btnPesquisaAlvo, *btnAdicionar, *btnRemover, *btnTransformar, *btnListar, *btnFechar;
    QTableWidget *grdOrigens;
    QComboBox *cbFuncionario;
    QCheckBox *cbSim, *cbNao;

    struct TOrigem
    {
        TProdutoLocal produto;
        double estoque = 0, baixar = 0;
    };
    QVector<TOrigem> origens;
    std::optional<TProdutoLocal> alvo;

    // A code field's product at the window's place: the code read as a number ("007" is looked up as "7").
    std::optional<TProdutoLocal> LocalizaProduto(const QString &codigo) const;
    void LocalizaOrigem();
    void LocalizaAlvo();
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnTransformarClick();
    // Writes the transformation; returns the document id. Raises on a failure.
    int DoTransformar();
    void Calcula_Custo();
    void LimpaCampos();
    // Opens the picker for a code field.
    void Pesquisa(QLineEdit *campo);

private:
    void montaOrigem(QVBoxLayout *layout);
    void montaAlvo(QVBoxLayout *layout);
    void montaRodape(QVBoxLayout *layout);
    void ligaSinais();
    void mostraOrigens();
    std::optional<TProdutoLocal> fAchado;
};

extern QPointer<TdfmProdutoTransformacao> dfmProdutoTransformacao;
