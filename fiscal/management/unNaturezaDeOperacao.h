// unNaturezaDeOperacao: the operation natures register (global dfmNaturezaDeOperacao): the texts a company's fiscal
// operation puts into the NF-e's "Natureza Operação". Natures delivered with the system (bd 0) are shown but
// neither changed nor removed.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class TdfmNaturezaDeOperacao : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmNaturezaDeOperacao(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edDescricao; // search
    QLineEdit *edNatDescricao;         // record

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    bool gravaRegistro() override;
    bool excluiRegistro() override;
    QWidget *focoEdicao() override;
};

extern QPointer<TdfmNaturezaDeOperacao> dfmNaturezaDeOperacao;

// A row delivered with the system: its bd is 0.
bool RegistroNativo(TDBQuery *q);
