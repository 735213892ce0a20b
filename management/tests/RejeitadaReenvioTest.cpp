// A rejected NF-e found by the console, corrected in the editor the console opens, and sent again: the road a
// clerk takes when the monitor rejects a note.
#include "management/uGerenciaNfe.h"
#include "management/unNfeGerencial.h"
#include "management/unNfeGerencialAltera.h"
#include "testing/RespostaAutomatica.h"
#include "TesteEditorNfe.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

class RejeitadaReenvioTest : public TTesteEditorNfe
{
protected:
    void SetUp() override
    {
        TTesteEditorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: every permission of the console
    }
    void TearDown() override
    {
        delete dfmNfeGerencialAltera.data();
        console.reset();
        AbreEditorNfe() = nullptr;
        TTesteEditorNfe::TearDown();
    }
    int status(qint64 id) { return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)); }
    // Requests the monitor would still send: no send code yet.
    int pedidosAbertos(qint64 id)
    {
        return inteiro(
            QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = %1 AND nfe_aut_env_cstat IS NULL")
                .arg(id));
    }
    // Opens the editor on the console's current row, changes the district and saves.
    void corrigeBairro(const QString &bairro)
    {
        console->btnAlterar->click();
        ASSERT_FALSE(dfmNfeGerencialAltera.isNull()) << "the console opened no editor";
        TdfmNfeGerencialAltera *e = dfmNfeGerencialAltera;
        // With KIVO_TELAS naming a folder, the editor's picture at 1366 x 728 is kept there to be looked at.
        if (const QString pasta = qEnvironmentVariable("KIVO_TELAS"); !pasta.isEmpty())
        {
            e->resize(1366, 728);
            e->grab().save(QDir(pasta).filePath(QStringLiteral("nfegerencialaltera.png")));
        }
        aba(e, "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
        digita(e, "edDest_xbairro", bairro);
        {
            TRespostaAutomatica resposta;
            e->btnSalvar->click();
        }
        delete e;
    }
    std::unique_ptr<TdfmNfeGerencial> console;
};

TEST_F(RejeitadaReenvioTest, ARejectedNoteIsFoundCorrectedInTheEditorAndSentAgain)
{
    RegistraEditorNfe();
    const qint64 id = nfeDeVenda({{agua, 1, 3.50}});
    ASSERT_GT(id, 0);
    console = std::make_unique<TdfmNfeGerencial>();
    console->show();
    // The note is dated in its state, which on a clock in another zone may still be yesterday.
    console->edDataInicial->setDate(QDate::currentDate().addDays(-1));
    console->btnBuscarClick();
    ASSERT_TRUE(console->focaDocumento(int(id)));
    // A district of one letter, which the schema refuses, queued from the console.
    corrigeBairro(QStringLiteral("X"));
    {
        TRespostaAutomatica resposta;
        console->btnAutorizacao->click();
    }
    ASSERT_EQ(status(id), 6);
    // The monitor's load rejects it.
    QStringList log, logDebug;
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    EXPECT_FALSE(nfe->CarregaNFE(motor, int(id), log, logDebug, false));
    ASSERT_EQ(status(id), 5);

    // The clerk finds it, corrects it and sends it again.
    console->btnBuscarClick();
    ASSERT_TRUE(console->focaDocumento(int(id))) << "the console lists the rejected note";
    corrigeBairro(QStringLiteral("VILA NOVA"));
    EXPECT_EQ(campo(QStringLiteral("SELECT xbairro FROM nfe_dest WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("VILA NOVA"));
    const int antes = pedidosAbertos(id);
    {
        TRespostaAutomatica resposta;
        console->btnAutorizacao->click();
    }
    EXPECT_EQ(status(id), 6);
    EXPECT_EQ(pedidosAbertos(id), antes + 1) << "a new request for the monitor";
    // And now the note loads, signs and passes the schema.
    log.clear();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    EXPECT_TRUE(nfe->CarregaNFE(motor, int(id), log, logDebug, false)) << log.join(QLatin1Char('\n')).toStdString();
}
