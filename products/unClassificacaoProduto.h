// unClassificacaoProduto: the registers of the tables that classify a product: brands (TdfmMarca), units of
// measure (TdfmUnidadeMedida) and product groups (TdfmGrupoProduto). One base states the fields, the unique
// descriptions and the references that block a delete; each member gives only its table's rows.
#pragma once

#include "core/uCadastro.h"
#include "products/uDadosClassificacao.h"

#include <QPointer>
#include <QVector>

class TdfmClassificacaoProduto : public TdfmCadastro
{
    Q_OBJECT
public:
    // A text column of the record: its caption, width, whether it is a search filter, the message when it is
    // left empty (none: optional) and the message when another row holds the same text (none: no test).
    struct TCampo
    {
        const char *coluna, *rotulo;
        int largura;
        bool filtro;
        const char *obrigatorio, *duplicado;
    };
    // A table whose rows naming the record block its delete, with the message (and title) shown.
    struct TReferencia
    {
        const char *tabela, *coluna, *mensagem, *titulo;
    };
    struct TDescricao
    {
        TTabelaClassificacao tabela;
        TConfiguracao cfg;
        QVector<TCampo> campos;
        QVector<TReferencia> referencias;
    };
    TdfmClassificacaoProduto(const TDescricao &d, QWidget *parent);

    QVector<QLineEdit *> editores; // the record's text fields, in the order of the description
    QVector<QLineEdit *> filtros;  // the search filters: the code, then the filter fields

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    // Units and groups keep Ctrl+L on the grid's own search; only brands ask the database.
    bool localizaNomeNoBanco() const override { return false; }
    // Brands and units ask before closing over an edition, "Sim" first.
    bool fecharPadraoSim() const override { return true; }

private:
    TDescricao fDescricao;
};

class TdfmMarca : public TdfmClassificacaoProduto
{
    Q_OBJECT
public:
    explicit TdfmMarca(QWidget *parent = nullptr);
    // "&Excluir (F8)" stays enabled in every state; the delete checks its own row and right.
    void stDados() override;

protected:
    QString perguntaLocalizar(const QString &rotulo) const override;
    bool localizaNomeNoBanco() const override { return true; }
};

class TdfmUnidadeMedida : public TdfmClassificacaoProduto
{
    Q_OBJECT
public:
    explicit TdfmUnidadeMedida(QWidget *parent = nullptr);

protected:
    // Units keep their accents, as the delivered "DÚZIA" and "METRO CÚBICO" do.
    bool tiraAcentos() const override { return false; }
};

class TdfmGrupoProduto : public TdfmClassificacaoProduto
{
    Q_OBJECT
public:
    explicit TdfmGrupoProduto(QWidget *parent = nullptr);

    // The filter row of "Lista de Grupos": a group stays when each filled cell begins its column's text.
    QLineEdit *edFiltroDescricao, *edFiltroDetalhe, *edFiltroAgrupa;

protected:
    bool gravaRegistro() override;
    QString textoBusca(TDBParams &params) override;
    QString ordemInicial() const override { return QStringLiteral("gru_pro_detalhe"); }
    // The group register cancels the edition and closes without asking.
    bool perguntaAoFechar() const override { return false; }
    bool alterarPedePermissaoPrimeiro() const override { return true; }
};

extern QPointer<TdfmMarca> dfmMarca;
extern QPointer<TdfmUnidadeMedida> dfmUnidadeMedida;
extern QPointer<TdfmGrupoProduto> dfmGrupoProduto;
