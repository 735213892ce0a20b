// unReceituario: the registers of the agronomic prescriptions: agronomists (TdfmAgronomo), their ART number
// blocks (TdfmArt) and the prescription templates with their products (TdfmReceituario). Nothing is deleted here:
// the issued prescriptions refer to all three.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QPlainTextEdit;

class QTableWidget;

class TdfmAgronomo : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmAgronomo(QWidget *parent = nullptr);
    QLineEdit *edNome, *edFiltroNome;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override { return false; }
    // The save, then its own word of the outcome.
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;
};

class TdfmArt : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmArt(QWidget *parent = nullptr);
    QLineEdit *edCodigo, *edAtual, *edLimite, *edAgronomo, *edNomeAgronomo, *edFiltroCodigo;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override { return false; }
    // A new ART typed without a code takes its id as its code.
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;

private:
    TPesquisa fPesquisaAgronomo;
};

class TdfmReceituario : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmReceituario(QWidget *parent = nullptr);

    // Re-reads both product grids for the current template.
    void carregaProdutos();
    // Double clicks: link the product of a row of "Produto Não Vinculado", unlink one of "Produto Vinculado".
    bool vinculaLinha(int linha);
    bool desvinculaLinha(int linha);

    QLineEdit *edCultura, *edFiltroCultura;
    QPlainTextEdit *edManejo;
    QTableWidget *grdNaoVinculados, *grdVinculados;
    class TFiltroGrade *filtroReceitas;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override { return true; }
    bool podeExcluir() override { return false; }
    // The save, then its own word of a success.
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override { carregaProdutos(); }

private:
    int receitaAtual() const;
    QVector<int> fNaoVinculados, fVinculados;
};

extern QPointer<TdfmAgronomo> dfmAgronomo;
extern QPointer<TdfmArt> dfmArt;
extern QPointer<TdfmReceituario> dfmReceituario;
