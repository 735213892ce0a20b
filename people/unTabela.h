// unTabela: the lookup tables register (global dfmTabela): the tables of `tabela` and their items; delivered
// rows (`bd` 0) are neither renamed nor removed.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableView;

class TdfmTabela : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmTabela(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edTamanho, *edNome;
    QLineEdit *edTabNome, *edTabTamanho, *edItem;
    QPushButton *btnAdicionar, *btnSalvarItem, *btnRemover;
    TDBQuery *qrItens;
    QTableView *grdItens;

    void btnAdicionarClick();
    void btnSalvarItemClick();
    void btnRemoverClick();
    // A double click on an item: a delivered one cannot be edited.
    void editaItem();
    void stDados() override;

protected:
    QString textoBusca(TDBParams &params) override;
    QString textoSemSelecao() const override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    // An item being added or changed counts as an edition when the window closes.
    bool edicaoAoFechar() const override { return emEdicao() || fItem >= 0; }

private:
    void abreItens();
    int fItem = -1; // the item in edition: 0 a new one, -1 none
};

extern QPointer<TdfmTabela> dfmTabela;
