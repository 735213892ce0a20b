// unNaturezaDeOperacao: the operation natures register (global dfmNaturezaDeOperacao): the texts a company's fiscal
// operation puts into the NF-e's "Natureza Operação". Natures delivered with the system (bd 0) are shown but
// neither changed nor removed.
#pragma once

#include "management/uCadastrosFiscais.h"

#include <QPointer>

class TdfmNaturezaDeOperacao : public TdfmCadastroFiscal
{
    Q_OBJECT
public:
    explicit TdfmNaturezaDeOperacao(QWidget *parent = nullptr);

    QLineEdit *edNatDescricao; // record

protected:
    bool gravaRegistro() override;
    bool excluiRegistro() override;
};

extern QPointer<TdfmNaturezaDeOperacao> dfmNaturezaDeOperacao;
