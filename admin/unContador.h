// unContador: the accountant register, the reference register window of the program.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

class TdfmContador : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmContador(QWidget *parent = nullptr);

    // Search filters
    QLineEdit *edCodigo, *edNome, *edCRC, *edCPF, *edCNPJ, *edValor;
    QComboBox *cbCampo;
    // Data fields
    QLineEdit *edContNome, *edContCPF, *edContCRC, *edContCNPJ, *edContEmail, *edContCidade, *edContPais;
    QLineEdit *edDescCidade, *edDescPais;

    // The city and country look-ups (the look-up window); replaceable in tests.
    TPesquisa pesquisaCidade, pesquisaPais;

    void FormCreate();
    void FormShow() override;
    void edContCidadeChange();
    bool edContCidadeKeyDown(QKeyEvent *k);
    void edContCidadeButtonClick();
    void edContPaisChange();
    bool edContPaisKeyDown(QKeyEvent *k);
    void edContPaisButtonClick();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
};

extern QPointer<TdfmContador> dfmContador;
