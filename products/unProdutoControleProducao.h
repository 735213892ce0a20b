// unProdutoControleProducao: production control (global dfmProdutoControleProducao), in simple mode (raw
// materials listed by hand per finished product) or from recipes; the lists and the document are the routines'.
#pragma once

#include "products/uProdutoEstoque.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

class TdfmProdutoControleProducao : public QWidget
{
    Q_OBJECT
public:
    TdfmProdutoControleProducao(int idLocal, int idEmpresa, QWidget *parent = nullptr);
    ~TdfmProdutoControleProducao() override;

    int localID_LOCAL = 0;
    int localID_EMPRESA = 0;
    bool bPRODUCAO_COM_RECEITA = false;
    TListaProducao lista;

    QLabel *lblTitulo, *lblLocalDescricao;
    QRadioButton *rbSimples, *rbReceita;
    QGroupBox *gbAcabado, *gbMeio;
    QLineEdit *edAcabado, *edAcabadoDescricao, *edProduzida, *edAcabadoEstoque, *edAcabadoValor;
    QLineEdit *edMeio, *edMeioDescricao, *edMeioUnidade, *edMeioEstoque, *edMeioQuantidade, *edMeioValor;
    QLabel *lblMeioQuantidade, *lblMeioValor;
    QPushButton *btnPesquisaAcabado, *btnPesquisaMeio, *btnAdicionar, *btnRemover, *btnExcluir, *btnSalvar,
        *btnReceitas, *btnListar, *btnComissao, *btnFechar;
    QTableWidget *grdMaterias, *grdAcabados;
    QComboBox *cbFuncionario;

    void defineModo(bool receita);
    // The look-up of a code field when it is left: none clears it, one fills it, several open the picker.
    void LocalizaCampo(QLineEdit *campo);
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnExcluirClick();
    // Writes the production; true on success.
    bool btnSalvarClick();
    void LimparCampos();
    // Opens the picker for a code field; the picker's setup may be adjusted by `ajusta`.
    void Pesquisa(QLineEdit *campo, const QString &textoInicial = QString());

private:
    void montaTopo(QVBoxLayout *layout);
    void montaAcabado(QVBoxLayout *layout);
    void montaMeio(QVBoxLayout *layout);
    void montaGrades(QVBoxLayout *layout);
    void montaRodape(QVBoxLayout *layout);
    void ligaSinais();
    void mostraListas();
    std::optional<TProdutoLocal> fAcabado, fMeio;
};

extern QPointer<TdfmProdutoControleProducao> dfmProdutoControleProducao;
