// The windows as a clerk uses them, through their controls: the row clicked in a register's result grid is the
// record "Alterar" edits; percentages and money typed in the Brazilian form; a bank account ticked for a user is
// saved and offered in the cash opening; the first user opens the reports of a fresh database.
#include "admin/unContador.h"
#include "admin/unEmpresa.h"
#include "admin/unUsuario.h"
#include "finance/unBanco.h"
#include "finance/unCaixa.h"
#include "finance/unContaBanco.h"
#include "finance/unDmFinanceiro.h"
#include "core/unDmRelatorios.h"
#include "people/unPessoa.h"
#include "people/unPessoaCompleto.h"
#include "people/unTabela.h"
#include "products/unClassificacaoProduto.h"
#include "products/unLista.h"
#include "products/unReceituario.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <functional>
#include <ostream>

namespace
{
// One parameter of the suite below. SetUp runs the fixture, the test body then calls cria, and
// nome ends the test's name, so it has to be unique and made of letters and digits.
struct TCasoCadastro
{
    const char *nome;
    // A factory and not a window, because the table is built before main runs, when no
    // QApplication exists yet and a widget cannot be created. The caller owns the window it
    // returns.
    std::function<TdfmCadastro *()> cria;
    const char *fixture; // rows the register lists, so that the grid has at least two
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// TCasoCadastro. Without it a failing case would be printed as raw bytes.
void PrintTo(const TCasoCadastro &c, std::ostream *os)
{
    *os << c.nome;
}

// The test needs two rows in the grid. Usuario and Empresa insert only one, so they count on
// another that prepara leaves in the table; the other cases bring both of theirs.
const TCasoCadastro kCadastros[] = {
    {"Contador", [] { return new TdfmContador; },
     "INSERT INTO contador (id, con_nome, con_cpf, con_crc, con_email) VALUES (9001, 'ANA CONTADORA', "
     "'52998224725', 'CRC1', 'ana@x.com'), (9002, 'BRUNO CONTABIL', '11144477735', 'CRC2', 'b@x.com')"},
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
};
} // namespace

// GetParam already answers inside SetUp, so the rows of each case are in the database before its
// window is built.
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
    // Declared before the window so that it outlives it. The texts it gathers go into the failure
    // message, to show what the window said when the edition did not begin.
    TRespostaAutomatica resposta;
    std::unique_ptr<TdfmCadastro> w(GetParam().cria());
    w->resize(1200, 700);
    w->show();
    // The grid has its final geometry only once the window is laid out and on screen; the click
    // below depends on that rectangle.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->pcCadastro->setCurrentWidget(w->tsPesquisa);
    // A register that already lists two records is left as it opened; otherwise the search button
    // fills the grid.
    if (!w->qrDados->active() || w->qrDados->recordCount() < 2)
        w->btnBuscar->click();
    ASSERT_GE(w->qrDados->recordCount(), 2);
    // Taken before the click, so that the last comparison can tell the edited record from the one
    // the window started on.
    const QVariant primeiro = w->qrDados->fieldByName(QStringLiteral("id")).value();
    QTableView *g = w->grdDados;
    int coluna = 0; // the first column shown (a register may hide its code)
    // A hidden column has no visible rectangle, which would leave nothing to click.
    while (g->isColumnHidden(coluna))
        ++coluna;
    // Model rows count from 0, so index 1 is the second line. With two records the label then
    // reads "Registro 2/2" while recNo is 1.
    const QRect linha2 = g->visualRect(w->modelo->index(1, coluna));
    ASSERT_TRUE(linha2.isValid());
    // The rectangle is in viewport coordinates, and it is the viewport that receives the mouse,
    // not the table around it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, linha2.center());
    EXPECT_EQ(w->lblRegistro->text().trimmed(), QStringLiteral("Registro 2/%1").arg(w->qrDados->recordCount()));
    QTest::mouseClick(w->btnAlterar, Qt::LeftButton);
    ASSERT_TRUE(w->emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->qrDados->recNo(), 1);
    EXPECT_NE(w->qrDados->fieldByName(QStringLiteral("id")).value(), primeiro);
    w->btnFecharClick(); // cancels the edition
}

// The lambda replaces the numeric suffix, so a case can be filtered by name, as in
// "Cadastros/JanelasCadastroTest.TheSecondRowClickedIsTheRecordAlterarEdits/Contador".
INSTANTIATE_TEST_SUITE_P(Cadastros, JanelasCadastroTest, ::testing::ValuesIn(kCadastros),
                         [](const auto &info) { return std::string(info.param.nome); });

class JanelasBalcaoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    }
    static void digita(QDoubleSpinBox *e, const QString &texto) { DigitaNumero(e, texto); }
    // A screenshot for the review of the layout, at the size of a small notebook screen.
    static void foto(QWidget *w, const QString &nome) { GuardaTela(w, nome); }
};

TEST_F(JanelasBalcaoTest, TheBoletoSettingsReadTwoCommaZeroAsTwoPercent)
{
    TRespostaAutomatica resposta;
    TdfmContaBanco w;
    w.resize(1366, 768);
    w.show();
    w.btnBuscar->click();
    // This test inserts nothing: the account it edits is one that prepara leaves in the database.
    ASSERT_GE(w.qrDados->recordCount(), 1);
    QTest::mouseClick(w.btnAlterar, Qt::LeftButton);
    ASSERT_TRUE(w.emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    w.btnBolNovoClick();
    ASSERT_TRUE(w.pnlBoleto->isEnabled()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    digita(w.edMulta, QStringLiteral("2,00"));
    digita(w.edJuros, QStringLiteral("1,00"));
    // A comma read as a thousands mark would make "2,00" into 200. The value checks the number
    // understood, the text that it is still written with a comma.
    EXPECT_DOUBLE_EQ(w.edMulta->value(), 2.0);
    EXPECT_DOUBLE_EQ(w.edJuros->value(), 1.0);
    EXPECT_EQ(w.edMulta->text(), QStringLiteral("2,00"));
    // Scroll areas may be nested, so the climb goes on to the top and each one found brings the
    // field into view. Only the picture needs this.
    for (QWidget *p = w.edMulta->parentWidget(); p; p = p->parentWidget())
        if (auto *rolagem = qobject_cast<QScrollArea *>(p))
            rolagem->ensureWidgetVisible(w.edMulta);
    foto(&w, QStringLiteral("conta-bancaria-boleto-multa-juros"));
}

// The first user of a fresh database, the master admin, opens a report under a permission.
TEST_F(JanelasBalcaoTest, TheFirstUserPrintsAReportOnAFreshDatabase)
{
    // SetUp merely names user 1 to dm; here the database itself must hold that user as master.
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE id = 1 AND usr_master")), 1);
    TDmRelatorios servico;
    servico.EntregaModelos(TDmRelatorios::ModelosDoPrograma()); // as the program does when it starts
    // A report without a permission would not exercise the access check, and the order by id picks
    // the same report on each run.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT r.id FROM relatorio r WHERE r.id_permissao IS NOT NULL AND r.rel_arquivo IS NOT NULL "
                       "ORDER BY r.id LIMIT 1"));
    ASSERT_FALSE(r.isEmpty()) << "a report under a permission";
    TReport relatorio;
    EXPECT_TRUE(servico.PrepararRelatorio(r.rows[0][0].toInt(), relatorio))
        << servico.MotivoUltimaFalha().toStdString();
}

// A bank account ticked in the users' window is written and offered, with the only operator picked, in the cash
// opening, whose panel is shown whole at the program's size.
TEST_F(JanelasBalcaoTest, ATickedAccountIsSavedAndOfferedInTheCashOpening)
{
    // Inserted before the users' window opens, and with no link to the user, so that its box
    // starts unticked.
    admin->exec(QStringLiteral("INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, "
                               "con_ban_titular) VALUES (9001, 1, '55555-5', '0777', 'LOJA DO TESTE')"));
    TRespostaAutomatica resposta;
    {
        // The inner block destroys the users' window before the cash window is built, so the two
        // are never open together.
        TdfmUsuario u;
        u.resize(1366, 768);
        u.show();
        u.btnBuscar->click();
        ASSERT_TRUE(u.qrDados->locate(QStringLiteral("id"), 1));
        QTest::mouseClick(u.btnAlterar, Qt::LeftButton);
        ASSERT_TRUE(u.emEdicao());
        const int empresa = [&] {
            for (int i = 0; i < u.empresas.size(); ++i)
                if (u.empresas[i].id == 1)
                    return i;
            return -1;
        }();
        ASSERT_GE(empresa, 0);
        // The position found in empresas is used as the grid's row, so both must keep the same
        // order. The company has to be current before its accounts are looked for.
        u.gridEmpresa->setCurrentCell(empresa, 1);
        int linha = -1;
        // Column 2 holds the account number and column 0 the tick. An empty cell has no item,
        // hence the null test before its text is read.
        for (int i = 0; i < u.gridContaBanco->rowCount(); ++i)
            if (u.gridContaBanco->item(i, 2) && u.gridContaBanco->item(i, 2)->text() == QLatin1String("55555-5"))
                linha = i;
        ASSERT_GE(linha, 0) << "the new account is listed under its company";
        EXPECT_EQ(u.gridContaBanco->item(linha, 0)->checkState(), Qt::Unchecked);
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        u.gridContaBanco->scrollToItem(u.gridContaBanco->item(linha, 0));
        QTest::mouseClick(u.gridContaBanco->viewport(), Qt::LeftButton, {},
                          u.gridContaBanco->visualItemRect(u.gridContaBanco->item(linha, 0)).center());
        foto(&u, QStringLiteral("usuario-contas-da-empresa"));
        QTest::mouseClick(u.btnSalvar, Qt::LeftButton);
        EXPECT_FALSE(u.emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    // Asked of the database and not of the window; exactly 1 also rules out a link written twice.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario_conta_banco WHERE id_usuario = 1 AND "
                                   "id_conta_banco = 9001")),
              1);
    QMdiArea janela; // the main window's working area
    janela.resize(1366, 768);
    // On the heap because addSubWindow places it under a frame that the area owns and deletes with
    // it.
    auto *caixa = new TdfmCaixa;
    QMdiSubWindow *moldura = janela.addSubWindow(caixa);
    moldura->resize(900, 380); // a child window lower than its opening panel needs
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTest::mouseClick(caixa->btnAbrirCaixa, Qt::LeftButton);
    ASSERT_TRUE(caixa->pnlAbertura->isVisible()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The items carry database ids as their data, so 1 is the user and not a position in the list.
    // In the same way 9001 is the account inserted above, and findData gives -1 when it is absent.
    EXPECT_EQ(caixa->cmbUsuario->currentData().toInt(), 1) << "the only operator is picked";
    EXPECT_NE(caixa->cmbConta->findData(9001), -1) << "the ticked account is offered";
    // A layout short of room can squeeze a panel below what its contents need, so being visible is
    // not enough.
    EXPECT_GE(caixa->pnlAbertura->height(), caixa->pnlAbertura->minimumSizeHint().height()) << "panel crushed";
    EXPECT_EQ(caixa->edSaldoInicial->text(), QStringLiteral("0,00"));
    foto(&janela, QStringLiteral("abertura-de-caixa"));
}
