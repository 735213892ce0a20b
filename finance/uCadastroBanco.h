// uCadastroBanco: what the bank and the account registers share: Ctrl+L in the list asks, in a box titled
// "Localizar Banco", for the start of a value of the ordering column and moves to the first listed row whose value
// starts with it, ignoring case.
#pragma once

#include "core/uCadastro.h"

class TdfmCadastroBanco : public TdfmCadastro
{
    Q_OBJECT
public:
    using TdfmCadastro::TdfmCadastro;
    // Moves to the first listed row whose ordering column starts with `texto`; an empty text does nothing.
    void localizaBanco(const QString &texto);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
