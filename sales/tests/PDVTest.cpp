// Point of sale: the running total and the supervised item cancel, refused to an inactive user and to one
// without permission 215.
#include "sales/tests/TesteVenda.h"
#include "sales/uPDV.h"

#include <gtest/gtest.h>

class PDVTest : public TTesteVenda
{
protected:
    void usuario(int id, const char *login, bool ativo, bool permite)
    {
        sql(QStringLiteral(
                "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master, usr_ativo) VALUES (:i, "
                ":l, :l, md5('segredo'), false, :a)"),
            {P("i", id), P("l", QString::fromLatin1(login)), P("a", ativo)});
        if (permite)
            sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) "
                               "VALUES (:i, 215, NULL, 'TRUE')"),
                {P("i", id)});
    }
};

TEST_F(PDVTest, AnItemCancelNeedsAnActiveUserHoldingPermission215)
{
    usuario(9801, "gerente9801", true, true);
    usuario(9802, "caixa9802", true, false);
    usuario(9803, "antigo9803", false, true);
    TVendaPDV v;
    v.Adiciona({101, QStringLiteral("RACAO"), 3, 12.5});
    v.Adiciona({102, QStringLiteral("COLEIRA"), 1, 20});
    EXPECT_EQ(v.Total(), Currency::fromText("57.50"));
    struct Caso
    {
        const char *nome, *login, *senha, *mensagem;
    };
    const Caso recusas[] = {
        {"wrong password", "gerente9801", "errada", "Usuário não encontrado."},
        {"inactive user", "antigo9803", "segredo", "Usuário não encontrado."},
        {"without permission 215", "caixa9802", "segredo", "Usuário sem permissão para cancelar o produto."},
    };
    for (const Caso &c : recusas)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(v.CancelaItem(0, QString::fromLatin1(c.login), QString::fromLatin1(c.senha)),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(v.Itens().size(), 2);
    }
    EXPECT_EQ(v.CancelaItem(0, QStringLiteral("gerente9801"), QStringLiteral("segredo")), std::nullopt);
    ASSERT_EQ(v.Itens().size(), 1);
    EXPECT_EQ(v.Itens()[0].id_produto, 102);
    EXPECT_EQ(v.Total(), Currency::fromText("20.00"));
}
