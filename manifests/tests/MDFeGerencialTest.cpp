// The MDF-e console offscreen: the list, and its requests through the MDF-e module.
#include "manifests/unMDFeGerencial.h"

#include "core/uFiltroGrade.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "manifests/unDmMDFE.h"
#include "manifests/unMdfeGerencialAltera.h"
#include "testing/TrocaGancho.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace
{
// Each test starts with two manifests of company 1: ids[0] is number 7 with status 0, in edition,
// and ids[1] is number 8 with status 1, authorised. The tests rely on this order, since row 0 of
// the list is number 7 and row 1 is number 8.
class MDFeGerencialTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        modulo = std::make_unique<TDmMDFE>();
        // Refusals raised by the module land in this register, while messages shown by the console
        // itself are caught in the tests by TRespostaAutomatica. A test has to look in the right
        // one of the two.
        modulo->setPergunta(&pergunta);
        // The global only borrows the module; modulo keeps the ownership.
        DmMDFE = modulo.get();
        // An MDF-e in edition, as the generation leaves it, and one authorised; the mirror rows the console lists.
        for (const auto &[numero, status] : {std::pair{7, 0}, std::pair{8, 1}})
        {
            const int m = admin
                              ->exec(QStringLiteral("INSERT INTO mdfe (versao, id_chave, id_status, id_empresa, "
                                                    "entsai) VALUES ('3.00', '0', :s, 1, 'S') RETURNING id"),
                                     {{QStringLiteral("s"), status}})
                              .rows[0][0]
                              .toInt();
            // The number and the UFs the console shows come from this row, not from mdfe. Both
            // manifests end in MT, which the export test counts on.
            admin->exec(QStringLiteral("INSERT INTO mdfe_ide (id_mdfe, cuf, tpamb, mod, serie, nmdf, ufini, uffim) "
                                       "VALUES (:m, 35, 2, '58', 1, :n, 'SP', 'MT')"),
                        {{QStringLiteral("m"), m}, {QStringLiteral("n"), QString::number(numero)}});
            ids << m;
        }
        // An existing parameter 6 is kept as it is. The company's value is then deleted and
        // inserted again, so company 1 has the value '2' whatever was stored before.
        admin->exec(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) "
                                   "VALUES (6, true, 'FISCAL', 'TESTE', '2', 'C') ON CONFLICT (id) DO NOTHING"));
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 6 AND id_empresa = 1"));
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES "
                                   "(6, 1, '2')"));
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the global does not outlast the module,
        // which goes with the fixture right after this method.
        DmMDFE = nullptr;
        TTesteComDM::TearDown();
    }
    // Reads the stored status, so the checks see what reached the database and not what the grid
    // displays.
    int status(int id) { return conta(QStringLiteral("SELECT id_status FROM mdfe WHERE id = %1").arg(id)); }

    // Declared before modulo so that it is destroyed after it: the module holds a pointer to this
    // object.
    TPerguntaNfeRegistro pergunta;
    std::unique_ptr<TDmMDFE> modulo;
    QVector<int> ids;
};

// Follows number 7 through status 0, 6 and back to 0, then tries one refused action on each
// manifest. The authorising refusal is checked in the module's register and the closing refusal in
// the console's message.
TEST_F(MDFeGerencialTest, ListaAutorizaEVoltaParaEdicao)
{
    TdfmMDFeGerencial w;
    w.show();
    EXPECT_EQ(w.grdDados->rowCount(), 0) << "empty until Buscar";
    w.btnBuscarClick();
    ASSERT_EQ(w.grdDados->rowCount(), 2);
    EXPECT_EQ(w.grdDados->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(w.grdDados->item(1, 0)->text(), QStringLiteral("8"));
    // No row was chosen here, so the search itself leaves the first one focused.
    EXPECT_EQ(w.idAtual(), ids[0]);
    w.btnAutorizarClick();
    EXPECT_EQ(status(ids[0]), 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_autorizacao WHERE id_mdfe = %1").arg(ids[0])), 1);
    EXPECT_EQ(w.idAtual(), ids[0]) << "the list is read again keeping the position";
    w.btnVoltarEdicaoClick();
    EXPECT_EQ(status(ids[0]), 0);
    // An authorised MDF-e is not authorised again.
    w.grdDados->setCurrentCell(1, 0);
    // Emptied so that the single entry expected below can only come from the refused attempt.
    pergunta.Limpa();
    w.btnAutorizarClick();
    EXPECT_EQ(status(ids[1]), 1);
    ASSERT_EQ(pergunta.Registro().size(), 1);
    EXPECT_TRUE(pergunta.Registro()[0].contains(
        QStringLiteral("Autorização não permitida para o status atual do documento fiscal!")));
    // The closing of one in edition is refused by the console.
    w.grdDados->setCurrentCell(0, 0);
    // Must exist before the click, as it records the message the click produces.
    TRespostaAutomatica resposta;
    w.btnEncerramentoClick();
    EXPECT_EQ(resposta.textos,
              QStringList{QStringLiteral("Encerramento permitido apenas para manifestos autorizados!")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mdfe_encerramento")), 0);
}
TEST_F(MDFeGerencialTest, EditorGravaOPercursoEPerguntaAoFecharSemSalvar)
{
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    w.btnAlterarClick();
    ASSERT_FALSE(dfmMdfeGerencialAltera.isNull());
    // The plain pointer stays usable through the test because the first close is refused and the
    // second is the last use of it.
    TdfmMdfeGerencialAltera *e = dfmMdfeGerencialAltera;
    EXPECT_EQ(e->idMdfe(), ids[0]);
    EXPECT_EQ(e->lblNumero->text(), QStringLiteral("7"));
    // Each UF needs its own click on the add button. The order matters, since the query below
    // expects MS before GO.
    for (const char *uf : {"MS", "GO"})
    {
        e->cbUfPercurso->setCurrentText(QString::fromLatin1(uf));
        e->btnAdicionarClick();
    }
    {
        // Closing with the change unsaved asks; "Não" keeps the window.
        TRespostaAutomatica nao(mrNo);
        EXPECT_FALSE(e->close());
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja fechar sem salvar alterações?")});
    }
    EXPECT_FALSE(dfmMdfeGerencialAltera.isNull());
    {
        TRespostaAutomatica ok;
        e->btnSalvarClick();
        ASSERT_EQ(ok.textos.size(), 1);
        // Only the start of the message is compared; the text after the colon is left open.
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("Modificações na MDFe: ")));
    }
    // The route rows hang from mdfe_ide, hence the join to reach the manifest. Ordering by id
    // gives the order in which they were inserted.
    const TDBResult r = admin->exec(QStringLiteral("SELECT p.ufper FROM mdfe_ide_infpercurso p JOIN mdfe_ide i ON "
                                                   "i.id = p.id_mdfe_ide WHERE i.id_mdfe = %1 ORDER BY p.id")
                                        .arg(ids[0]));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("MS"));
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("GO"));
    // The console's second call only brings the open editor forward.
    w.grdDados->setCurrentCell(1, 0);
    // The focus is now on number 8, yet the editor must still hold number 7: a second call does
    // not load another manifest into it.
    w.btnAlterarClick();
    EXPECT_EQ(dfmMdfeGerencialAltera->idMdfe(), ids[0]);
    // With the changes saved, the close is accepted, unlike the one tried before the save.
    EXPECT_TRUE(e->close());
    QCoreApplication::processEvents();
}

TEST_F(MDFeGerencialTest, FiltroEscondeLinhasEAcoesNaoAgemNaEscondida)
{
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    ASSERT_EQ(w.grdDados->rowCount(), 2);
    ASSERT_FALSE(w.fFiltro->filtros.isEmpty());
    w.btnAutorizarClick();
    // Status 6 is one that returning to edition would change to 0, so finding it still 6 at the
    // end proves that the hidden row was left alone.
    ASSERT_EQ(status(ids[0]), 6);
    // Only number 8 is seen: the focused row (number 7, queued) is hidden.
    w.fFiltro->filtros[0]->setText(QStringLiteral("8"));
    EXPECT_FALSE(w.fFiltro->Visivel(0));
    EXPECT_TRUE(w.fFiltro->Visivel(1));
    TRespostaAutomatica ok;
    w.btnVoltarEdicaoClick();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Selecione o documento.")});
    EXPECT_EQ(status(ids[0]), 6) << "a row the user does not see is not acted on";
    // Without the filter both rows are visible again, so selecting all must give 2.
    w.fFiltro->filtros[0]->clear();
    w.btnSelecionarTodosClick();
    EXPECT_EQ(w.grdDados->selectionModel()->selectedRows().size(), 2);
}

TEST_F(MDFeGerencialTest, LayoutDaGradeGuardadoPorUsuarioEExportacao)
{
    // Waits in a local event loop so that the window's timers keep running; a plain sleep would
    // hold them back. The 1100 ms used below exceed the one second after which the layout is
    // loaded.
    const auto espera = [](int ms) {
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    };
    {
        TdfmMDFeGerencial w;
        w.show();
        // The delayed load has to be over before the column is hidden, or it could still act on
        // the grid after the change.
        espera(1100);
        w.grdDados->setColumnHidden(2, true);
        TRespostaAutomatica ok(mrYes);
        w.btnSalvarLayoutClick();
    }
    {
        TdfmMDFeGerencial w;
        w.show();
        EXPECT_FALSE(w.grdDados->isColumnHidden(2)) << "loaded a second after opening, not at once";
        espera(1100);
        EXPECT_TRUE(w.grdDados->isColumnHidden(2));
        // Exported: every row, the visible columns.
        w.btnBuscarClick();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("mdfe.xls"));
        // The two hooks replace the file choice with a fixed path and the opening of the folder
        // with nothing, so the export runs unattended.
        const TTrocaGancho<std::function<QString(QWidget *)>> trocaEscolhe(GridUtils::EscolheArquivo,
                                                                           [&](QWidget *) { return arquivo; });
        const TTrocaGancho<std::function<void(const QString &)>> trocaPasta(GridUtils::AbrePasta,
                                                                            [](const QString &) {});
        {
            TRespostaAutomatica sim(mrYes);
            w.btnExportarClick();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.contains(QStringLiteral("UF Fin")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Destinatário"))) << "the hidden column stays out";
        // Both manifests have MT as final UF, so the cell appears once per row: 2 in all. The
        // angle brackets make the match cover a whole cell.
        EXPECT_EQ(texto.count(QStringLiteral(">MT<")), 2) << "one line per MDF-e";
        TRespostaAutomatica sim(mrYes);
        w.btnLayoutPadraoClick();
    }
    // A third window shows that the reset was stored and not just applied to the previous one. The
    // wait is essential: a saved layout is not applied at opening, so an immediate check would
    // pass even if the column were still saved as hidden.
    TdfmMDFeGerencial w;
    w.show();
    espera(1100);
    EXPECT_FALSE(w.grdDados->isColumnHidden(2)) << "back to the design layout";
}

// Buscar is not clicked, so the list is empty and no action has a document to work on.
TEST_F(MDFeGerencialTest, AcoesDoXmlPedemUmDocumento)
{
    TdfmMDFeGerencial w;
    w.show();
    int abertos = 0;
    const TTrocaGancho<std::function<void(const QString &)>> trocaAbre(TdfmMDFeGerencial::abreArquivo,
                                                                       [&](const QString &) { ++abertos; });
    // The four actions share one signature and are called through member pointers. A new answer
    // object in each round keeps its list down to that action's single message.
    for (auto acao : {&TdfmMDFeGerencial::btnAbrirXmlClick, &TdfmMDFeGerencial::btnVisualizarClick,
                      &TdfmMDFeGerencial::btnSalvarXmlClick, &TdfmMDFeGerencial::btnVerificaStatusClick})
    {
        TRespostaAutomatica ok;
        (w.*acao)();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Selecione o documento.")});
    }
    EXPECT_EQ(abertos, 0);
}

// "Salvar XML" writes the stored XML under the chosen name with ".xml" appended, also to a name that ends in it; a
// manifest with no stored XML is said so and no file is written (never "Arquivo salvo com sucesso.").
TEST_F(MDFeGerencialTest, SalvarXmlAcrescentaAExtensaoENaoDizSalvoSemXml)
{
    const QByteArray conteudo("<MDFe><infMDFe Id=\"MDFe1\"/></MDFe>");
    const int xml = DmMDFE->GravarXML(conteudo, 0);
    ASSERT_GT(xml, 0);
    // Only number 8 is linked to the stored XML; number 7 stays without one for the second half of
    // the test.
    admin->exec(QStringLiteral("UPDATE mdfe SET id_xml = %1 WHERE id = %2").arg(xml).arg(ids[1]));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The name already ends in ".xml", so the file expected on disk is manifesto.xml.xml, and
    // manifesto.xml itself must not appear.
    const QString escolhido = pasta.filePath(QStringLiteral("manifesto.xml"));
    const TTrocaGancho<std::function<QString(QWidget *)>> trocaSalvar(TdfmMDFeGerencial::escolheXmlSalvar,
                                                                      [&](QWidget *) { return escolhido; });
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    w.grdDados->setCurrentCell(1, 0);
    ASSERT_EQ(w.idAtual(), ids[1]);
    {
        TRespostaAutomatica ok;
        w.btnSalvarXmlClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Arquivo salvo com sucesso.")});
    }
    QFile f(escolhido + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_FALSE(QFile::exists(escolhido));

    // The second attempt uses the same name, so the first file has to go for the last check to
    // tell whether a new one was written.
    QFile::remove(escolhido + QStringLiteral(".xml"));
    w.grdDados->setCurrentCell(0, 0);
    ASSERT_EQ(w.idAtual(), ids[0]);
    {
        TRespostaAutomatica ok;
        w.btnSalvarXmlClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não encontrou arquivo xml!")});
    }
    EXPECT_FALSE(QFile::exists(escolhido + QStringLiteral(".xml")));
}

// Checking the status of an authorised manifest moves it from 1 to 6 and records one row in
// mdfe_autorizacao, whose reason the console then shows.
TEST_F(MDFeGerencialTest, VerificaStatusDeUmAutorizadoVaiParaAFilaEVoltaAPrimeiraLinha)
{
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    w.grdDados->setCurrentCell(1, 0);
    ASSERT_EQ(w.idAtual(), ids[1]);
    w.btnVerificaStatusClick();
    EXPECT_EQ(status(ids[1]), 6);
    const TDBResult r = admin->exec(QStringLiteral("SELECT mdfe_aut_env_cstat, mdfe_aut_env_xmotivo FROM "
                                                   "mdfe_autorizacao WHERE id_mdfe = %1")
                                        .arg(ids[1]));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("mdfe_aut_env_cstat")).toInt(), 103);
    EXPECT_EQ(r.value(0, QStringLiteral("mdfe_aut_env_xmotivo")).toString(), QStringLiteral("Consulta Status MDFe"));
    // Unlike authorising, which keeps the position, this action moves the focus from row 1 to row
    // 0.
    EXPECT_EQ(w.idAtual(), ids[0]) << "the list is read again from its first row";
    // The memo follows the focused row: number 7 has no authorisation row, so it is blank until
    // number 8 is focused again.
    EXPECT_EQ(w.mmMotivo->toPlainText(), QString());
    w.grdDados->setCurrentCell(1, 0);
    EXPECT_EQ(w.mmMotivo->toPlainText(), QStringLiteral("Consulta Status MDFe"));
}

// Here the editor is created through the window registry instead of the console's button, and
// takes its manifest from the row focused in the open console.
TEST_F(MDFeGerencialTest, EditorRegistradoAbreOManifestoEmFocoNoConsole)
{
    RegistraJanelaMDFeGerencial();
    TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmMdfeGerencialAltera"));
    ASSERT_TRUE(j && j->cria);
    TdfmMDFeGerencial w;
    w.show();
    // The console is open but its list is empty, so the factory returns null instead of an editor
    // with no manifest.
    EXPECT_EQ(j->cria(nullptr), nullptr) << "nothing focused before Buscar";
    w.btnBuscarClick();
    w.grdDados->setCurrentCell(1, 0);
    std::unique_ptr<QWidget> editor(j->cria(nullptr));
    auto *e = qobject_cast<TdfmMdfeGerencialAltera *>(editor.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->idMdfe(), ids[1]);
    EXPECT_EQ(e->lblNumero->text(), QStringLiteral("8"));
    // The unique_ptr owns the editor, so the window must not also delete itself when it closes.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
}

} // namespace
