// Main frame over an installed database: the items that a company or installation parameter governs.
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uPermissao.h"
#include "core/uJanelas.h"
#include "core/unPrincipal.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QAction>

#include <gtest/gtest.h>

namespace
{
// Finds a menu item by its exact caption, including any "&". Returns null when none matches, so
// callers check it before use.
const TItemMenu *item(const char *caption)
{
    for (const TItemMenu &i : ItensMenuPrincipal())
        if (QString::fromUtf8(i.caption) == QString::fromUtf8(caption))
            return &i;
    return nullptr;
}
} // namespace

// Registers a plain widget for every menu item that has a window class, so that opening an item
// needs none of the real windows.
class PrincipalBancoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // This has to come before parametro(), which only updates rows and would change nothing if
        // they were not there.
        RodaParametros();
        // Items without a class open no window and are skipped. The class name is copied into the
        // lambda because the lambda outlives the loop.
        for (const TItemMenu &i : ItensMenuPrincipal())
            if (i.classe)
                RegistraJanela(QString::fromUtf8(i.classe), [c = QString::fromUtf8(i.classe)](QWidget *) {
                    auto *w = new QWidget;
                    w->setObjectName(c);
                    return w;
                });
    }
    void TearDown() override
    {
        // The check is static and the tests' version refers to a local vector, so it must not
        // outlast the test.
        TdfmPrincipal::verificaPermissao = [](int permissao, const QString &mensagem) {
            return PermissaoConcedida(permissao, 0, true, mensagem);
        };
        TTesteComDM::TearDown();
    }
    // Sets a parameter of either kind with one call: the first statement reaches the row of the
    // given company, the second the general row unless the parameter belongs to companies. With
    // company 0, the test of the person register uses it for the general value.
    void parametro(int id, int empresa, const QString &v)
    {
        admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :p AND "
                                   "id_empresa = :e"),
                    {{QStringLiteral("v"), v}, {QStringLiteral("p"), id}, {QStringLiteral("e"), empresa}});
        admin->exec(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = :p AND NOT par_empresa"),
                    {{QStringLiteral("v"), v}, {QStringLiteral("p"), id}});
    }
};

// With the sale conference off for the user's company, both conference items do nothing and say nothing.
TEST_F(PrincipalBancoTest, ConferenceItemsFollowTheCompanysParameter)
{
    TdfmPrincipal principal;
    QVector<int> pedidas;
    TdfmPrincipal::verificaPermissao = [&](int n, const QString &) {
        pedidas << n;
        return true;
    };
    const struct
    {
        const char *caption, *classe;
        int permissao;
    } itens[] = {
        {"Conferência de Venda", "TdfmVendaConferencia", PERM_VENDAS_CONFERENCIA_ABRIR},
        {"Cancelamento de Conferência", "TdfmCancelamentoConferencia", PERM_VENDAS_CONFERENCIA_CANCELAMENTO},
    };
    for (const auto &i : itens)
    {
        SCOPED_TRACE(i.caption);
        const TItemMenu *menu = item(i.caption);
        ASSERT_NE(menu, nullptr);
        // The frame already exists when the parameter changes, so its value must be read when the
        // item is run and not when the frame is built.
        parametro(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, dm->getEmpresa(), QStringLiteral("False"));
        pedidas.clear();
        {
            TRespostaAutomatica nada;
            principal.executaItem(*menu);
            EXPECT_TRUE(nada.textos.isEmpty());
        }
        // No permission was asked either: the parameter is decided before the permission.
        EXPECT_TRUE(pedidas.isEmpty());
        EXPECT_EQ(JanelaAberta(QString::fromLatin1(i.classe)), nullptr);

        // The same item on the same frame now asks its one permission and opens its window.
        parametro(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, dm->getEmpresa(), QStringLiteral("True"));
        principal.executaItem(*menu);
        EXPECT_EQ(pedidas, QVector<int>{i.permissao});
        EXPECT_NE(JanelaAberta(QString::fromLatin1(i.classe)), nullptr);
    }
}

// Parameter 74 keeps or hides the older person register's item when the frame is shown.
TEST_F(PrincipalBancoTest, SimplePersonRegisterItemFollowsItsParameter)
{
    for (const bool mostra : {false, true})
    {
        SCOPED_TRACE(mostra);
        parametro(PAR_CADASTROS_PESSOAS_MOSTRA_CADASTRO_DE_PESSOA_SIMPLES, 0,
                  mostra ? QStringLiteral("True") : QStringLiteral("False"));
        // A new frame is built for each value, after the parameter is written, because visibility
        // is settled when the frame is shown.
        TdfmPrincipal principal;
        principal.show();
        QAction *pessoas = principal.acao(QStringLiteral("&Pessoas"));
        ASSERT_NE(pessoas, nullptr);
        EXPECT_EQ(pessoas->isVisible(), mostra);
        // The complete register's item stays visible whatever the parameter says.
        EXPECT_TRUE(principal.acao(QStringLiteral("Pessoas C&ompleto"))->isVisible());
    }
}
