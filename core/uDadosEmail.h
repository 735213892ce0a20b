// uDadosEmail: the company data the e-mail window signs its messages with.
#pragma once

#include <QString>

#include <optional>

class TDBConnection;

struct TEmpresaEmail
{
    QString nome, fantasia, email, fone;
    QString endereco, numero, complemento, bairro;
};

namespace DadosEmail
{
// The company's names and contacts; none when there is no such company.
std::optional<TEmpresaEmail> Empresa(TDBConnection &c, int idEmpresa);
} // namespace DadosEmail
