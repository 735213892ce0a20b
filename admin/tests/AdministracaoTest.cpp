// The main menu finds every administration window by the class name its items carry.
#include "admin/uAdministracao.h"
#include "core/uJanelas.h"

#include <gtest/gtest.h>

TEST(AdministracaoTest, MenuClassNamesHaveTheirWindows)
{
    RegistraJanelasAdministracao();
    for (const char *classe : {"TdfmContador", "TdfmUsuario", "TdfmEmpresa", "TdfmTrocaSenha", "TdfmParametros"})
    {
        const TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_NE(j, nullptr) << classe;
        EXPECT_TRUE(bool(j->cria)) << classe;
    }
    // The password change is a modal dialog, not a child of the main frame.
    EXPECT_FALSE(JanelaRegistrada(QStringLiteral("TdfmTrocaSenha"))->filha);
}
