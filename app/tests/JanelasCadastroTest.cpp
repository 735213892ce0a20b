// The register windows as a clerk uses them: the row clicked in the result grid is the record "Alterar" edits.
#include "admin/unContador.h"
#include "admin/unEmpresa.h"
#include "admin/unUsuario.h"
#include "finance/unBanco.h"
#include "finance/unContaBanco.h"
#include "fiscal/management/unNaturezaDeOperacao.h"
#include "people/unPessoa.h"
#include "people/unPessoaCompleto.h"
#include "people/unTabela.h"
#include "products/unClassificacaoProduto.h"
#include "products/unLista.h"
#include "products/unReceituario.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace
{
struct TCasoCadastro
{
    const char *nome;
    std::function<TdfmCadastro *()> cria;
    const char *fixture; // rows the register lists, so that the grid has at least two
};

const TCasoCadastro kCadastros[] = {
    {"Contador", [] { return new TdfmContador; },
     "INSERT INTO contador (id, con_nome, con_cpf) VALUES (9001, 'ANA CONTADORA', '52998224725'), "
     "(9002, 'BRUNO CONTABIL', '11144477735')"},
    {"Usuario", [] { return new TdfmUsuario; },
     "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha) VALUES (9002, 'BETA', 'beta', md5('x'))"},
    {"Empresa", [] { return new TdfmEmpresa; }, "INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"},
    {"Pessoa", [] { return new TdfmPessoa; },
     "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9001, 'ANA', 'F'), (9002, 'BRUNO', 'F')"},
    {"PessoaCompleto", [] { return new TdfmPessoaCompleto; },
     "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (9001, 'ANA', 'F'), (9002, 'BRUNO', 'F')"},
    {"Tabela", [] { return new TdfmTabela; }, "INSERT INTO tabela (id, tab_nome) VALUES (9001, 'AAA'), (9002, 'BBB')"},
    {"Banco", [] { return new TdfmBanco; },
     "INSERT INTO banco (id, ban_codigo, ban_descricao) VALUES (9001, '901', 'BANCO A'), (9002, '902', 'BANCO B')"},
    {"ContaBanco", [] { return new TdfmContaBanco; },
     "INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) VALUES "
     "(9001, 1, '1111', '0001', 'LOJA'), (9002, 1, '2222', '0002', 'LOJA')"},
    {"Lista", [] { return new TdfmLista; },
     "INSERT INTO lista (id, id_empresa, lis_nome_lista) VALUES (9001, 1, 'ATACADO'), (9002, 1, 'VAREJO')"},
    {"Marca", [] { return new TdfmMarca; },
     "INSERT INTO marca (id, mar_descricao) VALUES (9001, 'ACME'), (9002, 'BETA')"},
    {"UnidadeMedida", [] { return new TdfmUnidadeMedida; },
     "INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (9001, 'CAIXA A', 'CXA'), "
     "(9002, 'CAIXA B', 'CXB')"},
    {"GrupoProduto", [] { return new TdfmGrupoProduto; },
     "INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (9001, 'AAA'), (9002, 'BBB')"},
    {"Agronomo", [] { return new TdfmAgronomo; },
     "INSERT INTO agronomo (id, agr_nome) VALUES (9001, 'ANA'), (9002, 'BRUNO')"},
    {"Art", [] { return new TdfmArt; }, "INSERT INTO art (id, art_codigo) VALUES (9001, 'A1'), (9002, 'A2')"},
    {"NaturezaDeOperacao", [] { return new TdfmNaturezaDeOperacao; },
     "INSERT INTO natureza_operacao (id, nat_ope_descricao) VALUES (9001, 'VENDA A'), (9002, 'VENDA B')"},
};
} // namespace

class JanelasCadastroTest : public TTesteComDM, public ::testing::WithParamInterface<TCasoCadastro>
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: every permission
        admin->execScript(QString::fromUtf8(GetParam().fixture));
    }
};

TEST_P(JanelasCadastroTest, TheSecondRowClickedIsTheRecordAlterarEdits)
{
    TRespostaAutomatica resposta;
    std::unique_ptr<TdfmCadastro> w(GetParam().cria());
    w->resize(1200, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->pcCadastro->setCurrentWidget(w->tsPesquisa);
    if (!w->qrDados->active() || w->qrDados->recordCount() < 2)
        w->btnBuscar->click();
    ASSERT_GE(w->qrDados->recordCount(), 2);
    const QVariant primeiro = w->qrDados->fieldByName(QStringLiteral("id")).value();
    QTableView *g = w->grdDados;
    const QRect linha2 = g->visualRect(w->modelo->index(1, 0));
    ASSERT_TRUE(linha2.isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, linha2.center());
    EXPECT_EQ(w->lblRegistro->text().trimmed(), QStringLiteral("Registro 2/%1").arg(w->qrDados->recordCount()));
    QTest::mouseClick(w->btnAlterar, Qt::LeftButton);
    ASSERT_TRUE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->qrDados->recNo(), 1);
    EXPECT_NE(w->qrDados->fieldByName(QStringLiteral("id")).value(), primeiro);
    w->btnFecharClick(); // cancels the edition
}

INSTANTIATE_TEST_SUITE_P(Cadastros, JanelasCadastroTest, ::testing::ValuesIn(kCadastros),
                         [](const auto &info) { return std::string(info.param.nome); });
