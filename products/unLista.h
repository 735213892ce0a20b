// unLista: the price list register of every company (TdfmLista), with the exchange of orders within a company, and
// the openings of a list's products, prices and rules.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QComboBox;
class QCheckBox;
class QSpinBox;

class TdfmLista : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmLista(QWidget *parent = nullptr);

    QComboBox *cbEmpresa;
    QLineEdit *edNome, *edDataInicial, *edDataFinal;
    QSpinBox *edOrdem;
    QCheckBox *chkAtivo;
    // The grid's button columns, after the list's own: "Produtos...", "Preços..." and "Regras...".
    static constexpr int kColunaProdutos = 8, kColunaPrecos = 9, kColunaRegras = 10;

    void btnProdutosClick();
    void btnPrecosClick();
    void btnRegrasClick();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override {}
    bool validaGravacao() override;
    bool podeAlterar() override;
    QString perguntaExcluir() const override { return QStringLiteral("Excluir ?"); }
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;

private:
    void listaEmpresas();
    int fOrdemAntiga = 0;
};

extern QPointer<TdfmLista> dfmLista;
