// The vehicle and driver registers offscreen on the installed schema.
#include "manifests/unVeiculo.h"
#include "manifests/unDmMdfeGerencial.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unPesquisar.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
// Tests drive the windows through their button methods and then read the tables, through admin or
// conta, so they check what was stored and not only what the window shows. preenche builds a
// vehicle that the save accepts; a test then spoils or changes a field of it. The look-up dialog
// is replaced by a hook that keeps its rows in listados, so no modal window stops a run.
class VeiculoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // The look-up shows nothing: it keeps the rows it listed.
        TdfmPesquisar::exibe = [this](TdfmPesquisar *p) {
            // Cleared on every call, so listados holds the rows of the last look-up alone.
            listados.clear();
            // Column 1, the second of the listing, is the vehicle's description or the driver's
            // name, which the tests below compare.
            for (int r = 0; r < p->qrDados->recordCount(); ++r)
                listados << p->qrDados->value(r, 1).toString();
            // Rejected is what exec gives when the dialog is closed without a choice, so the
            // caller goes on as if nothing was picked.
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The hook is static and the one from SetUp captured this fixture. Without putting the
        // modal exec back, a later look-up would call into a destroyed object.
        TdfmPesquisar::exibe = [](TdfmPesquisar *p) { return p->exec(); };
        TTesteComDM::TearDown();
    }
    QStringList listados;
    // A new vehicle with every field the save asks for.
    void preenche(TdfmVeiculo &w)
    {
        w.btnNovoClick();
        // A fatal assertion needs a function that returns void, and it ends this helper, not the
        // test that called it.
        ASSERT_TRUE(w.emEdicao());
        w.edVeiDescricao->setText(QStringLiteral("CAMINHAO AZUL"));
        w.edVeiPlaca->setText(QStringLiteral("ABC1D23"));
        w.edVeiRenavan->setText(QStringLiteral("12345678901"));
        w.edVeiTara->setText(QStringLiteral("5000"));
        w.edVeiCapKg->setText(QStringLiteral("12000"));
        // The combos are set by the stored code, not by position. findData gives -1 for a code
        // that is not offered, which leaves the box empty and makes the save refuse the vehicle.
        w.cbVeiTipo->setCurrentIndex(w.cbVeiTipo->findData(QStringLiteral("02")));
        w.cbVeiModelo->setCurrentIndex(w.cbVeiModelo->findData(QStringLiteral("05")));
        w.cbVeiProprietario->setCurrentIndex(0);
        w.edVeiUF->setText(QStringLiteral("MT"));
    }
};

// One window serves all the cases: each starts a new vehicle, empties its field, tries to save and
// expects one message, an edition still open and an empty table.
TEST_F(VeiculoTest, CadaCampoObrigatorioNaOrdemSemGravarNada)
{
    struct Caso
    {
        const char *campo;
        // Text fields are cleared and combos set to -1. The description gets two blanks instead,
        // so blank text has to count as empty too.
        std::function<void(TdfmVeiculo &)> apaga;
        const char *mensagem;
    };
    // The state (UF) is emptied in every pass as well, so a case also proves that its field is
    // checked before the state. With the plate and the state both empty, for example, the plate's
    // message is the one expected. The last case has the state alone.
    const Caso casos[] = {
        {"código", [](TdfmVeiculo &w) { w.edVeiCodigo->clear(); },
         "O Código do Veículo é um campo obrigatório! Favor informar o código do Veículo!"},
        {"descrição", [](TdfmVeiculo &w) { w.edVeiDescricao->setText(QStringLiteral("  ")); },
         "A Descrição do Veículo é um campo obrigatório! Favor informar a descrição do Veículo!"},
        {"placa", [](TdfmVeiculo &w) { w.edVeiPlaca->clear(); },
         "A Placa do Veículo é um campo obrigatório! Favor informar a Placa do Veículo!"},
        {"renavan", [](TdfmVeiculo &w) { w.edVeiRenavan->clear(); },
         "O Renavan do Veículo é um campo obrigatório! Favor informar Renavan do Veículo!"},
        {"tara", [](TdfmVeiculo &w) { w.edVeiTara->clear(); },
         "O Peso do Veículo é um campo obrigatório! Favor informar o Peso do Veículo!"},
        {"tipo", [](TdfmVeiculo &w) { w.cbVeiTipo->setCurrentIndex(-1); },
         "O Tipo do Veículo é um campo obrigatório! Favor informar o Tipo de Veículo!"},
        {"modelo", [](TdfmVeiculo &w) { w.cbVeiModelo->setCurrentIndex(-1); },
         "O Modelo do Veículo é um campo obrigatório! Favor informar o Modelo de Veículo!"},
        {"uf", [](TdfmVeiculo &w) { w.edVeiUF->clear(); },
         "A UF do Veículo é um campo obrigatório! Favor informar a UF do Veículo!"},
    };
    TdfmVeiculo w;
    w.show();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.campo);
        w.btnFecharClick(); // cancels the previous case's edition
        preenche(w);
        // Two empty fields: the first of the order is told.
        c.apaga(w);
        w.edVeiUF->clear();
        // Declared inside the loop, so textos starts empty for each case and the count below is
        // that of one save.
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        // Fatal, because the next line reads textos[0].
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(w.emEdicao());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM veiculo_transporte")), 0);
    }
}

// Follows a vehicle from the form to its row, saves a second one and finds both in the look-up.
TEST_F(VeiculoTest, CodigoPropostoGravacaoEPesquisa)
{
    TdfmVeiculo w;
    w.show();
    preenche(w);
    EXPECT_EQ(w.edVeiCodigo->text(), QStringLiteral("2")) << "an empty table counts one";
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        EXPECT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    // The cells below are read by position, so the order of these columns and the indexes of
    // r.rows[0] must change together.
    const TDBResult r = admin->exec(QStringLiteral("SELECT vei_tra_codigo, vei_tra_placa, vei_tra_tprod, "
                                                   "vei_tra_tpcar, vei_tra_tara, vei_tra_prop_tpprop FROM "
                                                   "veiculo_transporte"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("2"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("02"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("05"));
    EXPECT_DOUBLE_EQ(r.rows[0][4].toDouble(), 5000);
    EXPECT_EQ(r.rows[0][5].toInt(), 0);
    preenche(w);
    EXPECT_EQ(w.edVeiCodigo->text(), QStringLiteral("2")) << "one stored: one plus one";
    w.edVeiDescricao->setText(QStringLiteral("BITREM"));
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
    }
    preenche(w);
    EXPECT_EQ(w.edVeiCodigo->text(), QStringLiteral("3"));
    // The third vehicle is given up here, which is why the listing has two rows.
    w.btnFecharClick();
    // The look-up of the generation lists both saved vehicles.
    TdfmPesquisar p;
    p.Pesquisar_Veiculo();
    // BITREM was saved second and is expected first: the listing does not follow the order of
    // saving.
    EXPECT_EQ(listados, (QStringList{QStringLiteral("BITREM"), QStringLiteral("CAMINHAO AZUL")}));
}

// The use is recognised by the plate, not by the vehicle's id: the manifest's traction row points
// to OUTRO but carries ABC1D23, and deleting the first vehicle must still be refused.
TEST_F(VeiculoTest, VeiculoDeUmMdfeNaoEExcluido)
{
    TdfmVeiculo w;
    w.show();
    preenche(w);
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
    }
    // Read while the table has a single row; after the insert below this query would match two
    // vehicles.
    const int vei = conta(QStringLiteral("SELECT id FROM veiculo_transporte"));
    // An MDF-e's traction row with the same plate under another vehicle record.
    admin->exec(QStringLiteral("INSERT INTO veiculo_transporte (vei_tra_descricao, vei_tra_placa) VALUES ('OUTRO', "
                               "'ABC1D23')"));
    admin->exec(QStringLiteral("INSERT INTO mdfe (versao, id_chave, id_empresa, entsai) VALUES ('3.00', '0', 1, "
                               "'S')"));
    // No condition is needed here or in the next insert on the manifest side, because the test
    // creates a single manifest.
    admin->exec(QStringLiteral("INSERT INTO mdfe_rodo (id_mdfe) SELECT id FROM mdfe"));
    admin->exec(QStringLiteral("INSERT INTO mdfe_rodo_veictracao (id_mdfe_rodo, id_veiculo_transporte, placa) SELECT "
                               "r.id, v.id, 'ABC1D23' FROM mdfe_rodo r, veiculo_transporte v WHERE v.vei_tra_descricao "
                               "= 'OUTRO'"));
    w.btnBuscarClick();
    // Both vehicles share the plate, so the row to delete is located by id.
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), vei));
    // The confirmation is answered with yes, so the vehicle survives because of the usage check
    // and not because of a no.
    TRespostaAutomatica resposta(mrYes);
    w.btnExcluirClick();
    EXPECT_TRUE(resposta.textos.contains(QStringLiteral("Existem MDFe utilizando este veículo.")))
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM veiculo_transporte WHERE id = %1").arg(vei)), 1);
}

// The two refusals show the order of the checks: with a name and no CPF the CPF is asked for, and
// with both empty the name is asked for, so the name is checked first.
TEST_F(VeiculoTest, MotoristaSemCpfENomeERegistrado)
{
    // Fills the window catalogue that the end of this test searches by class name.
    RegistraJanelasMdfe();
    TdfmMotorista w;
    w.show();
    w.btnNovoClick();
    w.edMotNome->setText(QStringLiteral("JOSE MOTORISTA"));
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        EXPECT_EQ(resposta.textos,
                  QStringList{
                      QStringLiteral("O CPF do Motorista é um campo obrigatório! Favor informar o CPF do Motorista!")});
    }
    w.edMotNome->clear();
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        EXPECT_EQ(resposta.textos,
                  QStringList{QStringLiteral("O Motorista é um campo obrigatório! Favor informar o Motorista!")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM veiculo_condutor")), 0);
    w.edMotNome->setText(QStringLiteral("JOSE MOTORISTA"));
    w.edMotCpf->setText(QStringLiteral("52998224725"));
    {
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM veiculo_condutor WHERE vei_con_cpf = '52998224725'")), 1);
    TdfmPesquisar p;
    p.Pesquisar_Condutor();
    EXPECT_EQ(listados, QStringList{QStringLiteral("JOSE MOTORISTA")});
    // Registered in the window catalogue under the menu's class names.
    for (const char *classe : {"TdfmVeiculo", "TdfmMotorista"})
        EXPECT_NE(JanelaRegistrada(QString::fromLatin1(classe)), nullptr) << classe;
}
// The Ctrl+L prompt of each register, for the column the grid is ordered by.
TEST_F(VeiculoTest, PerguntaDeLocalizarDeCadaCadastro)
{
    // The prompt is not public in the window; a local subclass with a using-declaration makes it
    // callable without changing the class.
    struct Veiculo : TdfmVeiculo
    {
        using TdfmVeiculo::perguntaLocalizar;
    };
    struct Motorista : TdfmMotorista
    {
        using TdfmMotorista::perguntaLocalizar;
    };
    EXPECT_EQ(Veiculo().perguntaLocalizar(QStringLiteral("Descrição")),
              QStringLiteral("Entre com o Descrição do Veículo: "));
    EXPECT_EQ(Motorista().perguntaLocalizar(QStringLiteral("Motorista")),
              QStringLiteral("Entre com o nome Motorista do Motorista: "));
}
} // namespace

// The two lists as typed, read without the windows on rows the registers saved.
TEST_F(VeiculoTest, ListasPorCodigoPlacaCpfENomeSemJanela)
{
    {
        TdfmVeiculo w;
        w.show();
        preenche(w);
        // Saved in capitals with an accent, so that the search for "caminhao" below has to ignore
        // both. The driver's name does the same for "jose mot".
        w.edVeiDescricao->setText(QStringLiteral("CAMINHÃO AZUL"));
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        ASSERT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    {
        TdfmMotorista w;
        w.show();
        w.btnNovoClick();
        w.edMotNome->setText(QStringLiteral("JOSÉ MOTORISTA"));
        w.edMotCpf->setText(QStringLiteral("52998224725"));
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        ASSERT_FALSE(w.emEdicao()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    // Takes the parameters by reference. In the calls below the text builder fills them while the
    // arguments are evaluated, and they are read only when this body runs, so the order of
    // evaluation does not matter.
    const auto linhas = [this](const QString &sql, const TDBParams &params) {
        return int(dm->unConn->exec(sql, params).rows.size());
    };
    const struct
    {
        const char *nome;
        // a is the vehicle's code or the driver's CPF, b the text searched in the descriptions and
        // names. The code is found with blanks around it, while the CPF must be whole: "5299822"
        // finds nobody.
        QString a, b;
        int veiculos, condutores;
    } casos[] = {
        {"nothing typed", {}, {}, 1, 1},
        {"vehicle code / CPF", QStringLiteral(" 2 "), {}, 1, 0},
        {"whole CPF", QStringLiteral("52998224725"), {}, 0, 1},
        {"part of the CPF", QStringLiteral("5299822"), {}, 0, 0},
        {"name without accent", {}, QStringLiteral("caminhao"), 1, 0},
        {"driver's name", {}, QStringLiteral("jose mot"), 0, 1},
        {"quote", {}, QStringLiteral("' OR ''='"), 0, 0},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Separate lists, because each query must get only the parameters of its own text.
        TDBParams pv, pc;
        EXPECT_EQ(linhas(TDmMdfeGerencial::TextoBuscaVeiculos(c.a, c.b, pv), pv), c.veiculos);
        EXPECT_EQ(linhas(TDmMdfeGerencial::TextoBuscaCondutores(c.a, c.b, pc), pc), c.condutores);
    }
}
