// ZOVaBancoUnicredSC.h - Unicred SC through Bradesco (237): Unicred RS's class with Bradesco's free field, its
// species codes and a Bradesco-shaped CNAB 400 detail.
#pragma once

#include "boleto/banks/ZOVaBancoUnicredRS.h"

class TZOVaBancoUnicredSC : public TZOVaBancoUnicredRS
{
public:
    explicit TZOVaBancoUnicredSC(TZOVaBanco &holder);

    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    std::string DefineEspecieDoc(const TZOVaTitulo &t) const override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
};
