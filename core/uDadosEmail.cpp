// uDadosEmail: the e-mail window's read of the company.
#include "core/uDadosEmail.h"

#include "core/data/DBConnection.h"

namespace DadosEmail
{
// Reads one company by id and hands its texts back as a value, with an empty optional telling a
// missing company from one with blank fields.
std::optional<TEmpresaEmail> Empresa(TDBConnection &c, int idEmpresa)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT emp_nome, emp_fantasia, emp_email, emp_fone, emp_endereco, "
                                              "emp_endereco_numero, emp_complemento, emp_bairro FROM empresa WHERE "
                                              "id = :id"),
                               {{QStringLiteral("id"), idEmpresa}});
    if (r.isEmpty())
        return std::nullopt;
    const auto t = [&r](const char *coluna) { return r.text(0, QString::fromLatin1(coluna)); };
    // Filled by position: the order must follow the fields of TEmpresaEmail, and since all are
    // QString a swap would still compile.
    return TEmpresaEmail{t("emp_nome"),     t("emp_fantasia"),        t("emp_email"),       t("emp_fone"),
                         t("emp_endereco"), t("emp_endereco_numero"), t("emp_complemento"), t("emp_bairro")};
}
} // namespace DadosEmail
