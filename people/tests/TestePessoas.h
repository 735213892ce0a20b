// Fixture of the people tests: the installed schema, the master user logged in (every permission) and the
// people data module.
#pragma once

#include "people/unDmPessoaCompleto.h"
#include "testing/DMTeste.h"

class TTestePessoas : public TTesteComDM
{
protected:
    // Call from SetUp after KIVO_REQUIRE_DATABASE().
    void preparaPessoas()
    {
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        pessoas = std::make_unique<TdmPessoaCompleto>();
    }
    std::unique_ptr<TdmPessoaCompleto> pessoas;
};
