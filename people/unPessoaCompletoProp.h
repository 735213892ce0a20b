// unPessoaCompletoProp: the three registers that classify the customers' animals: groups, subgroups and kinds
// (`propriedade_grupo`, `propriedade_subgrupo`, `propriedade`). One register with a description, an active flag
// and, below the groups, the code of the row one level up.
#pragma once

#include "core/uCadastro.h"
#include "people/unDmPessoaCompleto.h"

#include <QPointer>
#include <QVariant>

class QLineEdit;

class TdfmClassificacaoProp : public TdfmCadastro
{
    Q_OBJECT
public:
    // What one level of the classification shows; its table and columns come from the people data module.
    struct TNivel
    {
        TNivelPropriedade nivel;
        QString titulo;
        // The level above (empty for the groups): its caption and the message when it is missing.
        QString rotuloPai, mensagemPai;
        // The titles of the pick list's columns of the level above.
        QStringList colunasPai;
        // The list follows the search box as it is typed, always through the pattern, so a row without a
        // description is never listed.
        bool pesquisaContinua = false;
    };
    TdfmClassificacaoProp(const TNivel &nivel, QWidget *parent);

    QLineEdit *edPesquisa; // part of the description
    QLineEdit *edDescricao, *edPai = nullptr, *edNomePai = nullptr;
    // The pick list of the active rows of the level above; a choice fills the code.
    class QComboBox *cbPai = nullptr;
    // Reads the active rows of the level above into the pick list.
    void carregaPais();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    QWidget *focoEdicao() override;
    QString perguntaExcluir() const override;
    void registroCarregado() override;
    void showEvent(QShowEvent *e) override;
    // The level above refused: its message, and the pick list drops down.
    bool recusaPai();

private:
    class QCheckBox *fAtivo;
    QVariant fPaiCarregado; // the level above as the row was loaded
    TNivel fNivel;
    const TColunasPropriedade &fColunas;
};

class TdfmPessoaCompleto_GrupoProp : public TdfmClassificacaoProp
{
    Q_OBJECT
public:
    explicit TdfmPessoaCompleto_GrupoProp(QWidget *parent = nullptr);
};

class TdfmPessoaCompleto_SubGrupoProp : public TdfmClassificacaoProp
{
    Q_OBJECT
public:
    explicit TdfmPessoaCompleto_SubGrupoProp(QWidget *parent = nullptr);
};

class TdfmPessoaCompleto_Prop : public TdfmClassificacaoProp
{
    Q_OBJECT
public:
    explicit TdfmPessoaCompleto_Prop(QWidget *parent = nullptr);
};

extern QPointer<TdfmPessoaCompleto_GrupoProp> dfmPessoaCompleto_GrupoProp;
extern QPointer<TdfmPessoaCompleto_SubGrupoProp> dfmPessoaCompleto_SubGrupoProp;
extern QPointer<TdfmPessoaCompleto_Prop> dfmPessoaCompleto_Prop;
