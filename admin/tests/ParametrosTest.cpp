// System parameters window: the tree of groups, the editors' shown values, and saving only the changed rows in one
// transaction whose failure keeps every change marked.
#include "admin/unParametros.h"
#include "admin/unParametrosLocal.h"

#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

// Replaces the stored parameters with a small known set and runs the real window over it, then
// checks the database for what was saved. Tests add further parameters before they build the
// window. The id from idEmpresaParametro serves both to find a per-company editor by name and to
// query the row behind it.
class ParametrosTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Per-company rows go first because they refer to parametro through id_parametro.
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro"));
        admin->exec(QStringLiteral("DELETE FROM parametro"));
        const auto empresas = admin->exec(QStringLiteral("SELECT id FROM empresa ORDER BY emp_nome")).rows;
        ASSERT_GE(empresas.size(), 1);
        empresa = empresas[0][0].toInt();
        // The set covers the cases the tests need: a whole number stored with decimals, a text
        // with blanks around it, a per-company value, and a list whose stored "X" is not among its
        // options "A|B".
        parametro(9001, "Geral", "Caixa", "Casas", "I", "3.7", false);
        parametro(9002, "Geral", "Caixa", "Apelido", "C", "  loja  ", false);
        parametro(9003, "Geral", "Fiscal", "Serie", "C", "1", true);
        parametro(9004, "Outro", nullptr, "Modo", "L", "X", false, "A|B");
    }
    // Inserts one parameter. With porEmpresa it also gets a row for each company, holding "E" and
    // the company id, so company 7 starts with "E7" and the values can be told apart. A null
    // subgrupo is stored as NULL, which puts the parameter directly under its group.
    void parametro(int id, const char *grupo, const char *subgrupo, const char *nome, const char *tipo,
                   const char *valor, bool porEmpresa, const char *lista = "")
    {
        admin->exec(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_subgrupo, par_nome, "
                                   "par_descricao, par_tipo, par_lista, par_suporte, par_valor) VALUES (:id, :emp, "
                                   ":grupo, :sub, :nome, 'descricao', :tipo, :lista, false, :valor)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("emp"), porEmpresa},
                     {QStringLiteral("grupo"), QString::fromUtf8(grupo)},
                     {QStringLiteral("sub"), subgrupo ? QVariant(QString::fromUtf8(subgrupo)) : QVariant()},
                     {QStringLiteral("nome"), QString::fromUtf8(nome)},
                     {QStringLiteral("tipo"), QString::fromUtf8(tipo)},
                     {QStringLiteral("lista"), QString::fromUtf8(lista)},
                     {QStringLiteral("valor"), QString::fromUtf8(valor)}});
        if (porEmpresa)
            admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) "
                                       "SELECT :id, e.id, 'E' || e.id FROM empresa e"),
                        {{QStringLiteral("id"), id}});
    }
    // Finds a tree node by its exact text at any depth, or returns null. When a subgroup is given
    // the group is not looked at, so subgroup names must be unique within the test data.
    QTreeWidgetItem *no(TdfmParametros &j, const QString &grupo, const QString &subgrupo = QString())
    {
        const auto achados =
            j.trvMenu->findItems(subgrupo.isEmpty() ? grupo : subgrupo, Qt::MatchExactly | Qt::MatchRecursive);
        return achados.value(0);
    }
    // Reads the first row without checking that there is one, so the parameter must have been
    // added with porEmpresa set.
    int idEmpresaParametro(int idParametro)
    {
        return admin
            ->exec(QStringLiteral("SELECT id FROM empresa_parametro WHERE id_parametro = :p AND id_empresa = :e"),
                   {{QStringLiteral("p"), idParametro}, {QStringLiteral("e"), empresa}})
            .rows[0][0]
            .toInt();
    }
    int empresa = 0;
};

// Checks the shown form alone, with no window or database. Halves round up ("2,5" gives 3), a text
// that is no number counts as 0, and trimming leaves inner blanks alone. List values keep their
// blanks.
TEST(ValorMostrado, PorTipo)
{
    const struct
    {
        const char *nome, *tipo, *valor, *mostrado;
    } casos[] = {
        {"inteiro com decimais arredonda", "I", "3.7", "4"},
        {"inteiro com virgula", "I", "2,5", "3"},
        {"inteiro que nao e numero", "I", "abc", "0"},
        {"numerico com duas casas", "N", "1234.5", "1.234,50"},
        {"texto sem brancos", "C", "  a b  ", "a b"},
        {"senha sem brancos", "S", " x ", "x"},
        {"lista como esta", "L", " A ", " A "},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValorMostrado(QString::fromUtf8(c.tipo), QString::fromUtf8(c.valor)), QString::fromUtf8(c.mostrado));
    }
}

TEST_F(ParametrosTest, GrupoSemParametrosProprioVaiAoPrimeiroSubgrupo)
{
    TdfmParametros j;
    ASSERT_EQ(j.trvMenu->topLevelItemCount(), 2);
    EXPECT_EQ(j.trvMenu->topLevelItem(0)->text(0), QStringLiteral("Geral"));
    EXPECT_EQ(j.trvMenu->topLevelItem(0)->childCount(), 2);
    // "Geral" has parameters only in its subgroups, so the window opens on "Caixa", the first of
    // them.
    EXPECT_EQ(j.trvMenu->currentItem(), no(j, QStringLiteral("Geral"), QStringLiteral("Caixa")));
    EXPECT_EQ(j.lblTitulo->text(), QStringLiteral("[ Grupo: Geral - Subgrupo: Caixa ]"));
    // Showing "3.7" as 4 must not count as a change by the user.
    EXPECT_FALSE(j.btnOk->isEnabled());

    // "I" stored "3.7" shows 4; "C" shows trimmed.
    auto *casas = j.sbParametros->findChild<QLineEdit *>(QStringLiteral("editor_9001"));
    ASSERT_NE(casas, nullptr);
    EXPECT_EQ(casas->text(), QStringLiteral("4"));
    auto *apelido = j.sbParametros->findChild<QLineEdit *>(QStringLiteral("editor_9002"));
    ASSERT_NE(apelido, nullptr);
    EXPECT_EQ(apelido->text(), QStringLiteral("loja"));
    EXPECT_TRUE(j.pnlParEmpresa->isHidden()) << "no per-company parameter in this subgroup";

    j.trvMenu->setCurrentItem(no(j, QStringLiteral("Outro")));
    EXPECT_EQ(j.lblTitulo->text(), QStringLiteral("[ Grupo: Outro ]"));
    auto *modo = j.sbParametros->findChild<QComboBox *>(QStringLiteral("editor_9004"));
    ASSERT_NE(modo, nullptr);
    EXPECT_EQ(modo->count(), 2);
    EXPECT_EQ(modo->currentIndex(), -1) << "a stored value outside the options selects none";
}

TEST_F(ParametrosTest, SoAsLinhasAlteradasSaoGravadas)
{
    TdfmParametros j;
    auto *apelido = j.sbParametros->findChild<QLineEdit *>(QStringLiteral("editor_9002"));
    ASSERT_NE(apelido, nullptr);
    apelido->setText(QStringLiteral("matriz"));
    // setText does not emit textEdited, which Qt keeps for changes made by the user, so the test
    // emits it to have the edit noticed.
    emit apelido->textEdited(apelido->text());
    EXPECT_TRUE(j.btnOk->isEnabled());

    // A per-company change in another subgroup stays marked while the user moves around.
    j.trvMenu->setCurrentItem(no(j, QStringLiteral("Geral"), QStringLiteral("Fiscal")));
    EXPECT_FALSE(j.pnlParEmpresa->isHidden());
    // A per-company editor is named after its empresa_parametro row, not after the parameter id
    // that names the installation-wide ones.
    const int chave = idEmpresaParametro(9003);
    auto *serie = j.sbEmpresas->findChild<QLineEdit *>(QStringLiteral("editor_%1").arg(chave));
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(serie->text(), QStringLiteral("E%1").arg(empresa));
    serie->setText(QStringLiteral("2"));
    emit serie->textEdited(serie->text());
    j.trvMenu->setCurrentItem(no(j, QStringLiteral("Outro")));

    j.btnOk->click();

    EXPECT_FALSE(j.btnOk->isEnabled());
    EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 9002")), QStringLiteral("matriz"));
    // The editor for 9001 showed "4", yet the row still holds "3.7": an untouched value is not
    // rewritten in its shown form.
    EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 9001")), QStringLiteral("3.7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id = %1").arg(chave)),
              QStringLiteral("2"));
    // In PostgreSQL || binds tighter than <>, so this counts the rows that no longer hold "E" and
    // their own company id. Only the edited one may differ.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa_parametro WHERE id_parametro = 9003 AND "
                                   "emp_par_valor <> 'E' || id_empresa")),
              1)
        << "the other companies keep their values";
}

TEST_F(ParametrosTest, GravacaoQueFalhaNaoGravaNadaEMantemAsMarcas)
{
    // Refuses just the value "FALHA", so one save can mix a row the database accepts with one it
    // rejects.
    admin->exec(QStringLiteral("CREATE FUNCTION recusa_falha() RETURNS trigger AS $$ BEGIN IF new.par_valor = "
                               "'FALHA' THEN RAISE EXCEPTION 'valor recusado'; END IF; RETURN new; END $$ LANGUAGE "
                               "plpgsql"));
    admin->exec(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE UPDATE ON parametro FOR EACH ROW EXECUTE "
                               "FUNCTION recusa_falha()"));
    TdfmParametros j;
    const int chave = idEmpresaParametro(9003);
    // This change is acceptable by itself. It is there to show that the refusal of the other row
    // undoes it too.
    j.cdsParametros.Altera(chave, true, QStringLiteral("7"));
    j.cdsParametros.Altera(9002, false, QStringLiteral("FALHA"));
    {
        // Has to exist before the save, because it collects the text of the message shown while
        // the button's handler runs.
        TRespostaAutomatica resposta;
        j.btnOkClick();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("valor recusado"))) << resposta.textos[0].toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id = %1").arg(chave)),
              QStringLiteral("E%1").arg(empresa))
        << "rolled back";
    EXPECT_TRUE(j.btnOk->isEnabled());

    // Only the refused value is corrected. The "7" is not set again, so its arrival in the
    // database shows that the failed save kept it marked.
    j.cdsParametros.Altera(9002, false, QStringLiteral("ok"));
    j.btnOk->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id = %1").arg(chave)),
              QStringLiteral("7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 9002")), QStringLiteral("ok"));
    EXPECT_FALSE(j.cdsParametros.TemAlteracao());
}

// The service commands of "Inserir" and "Retirar", through a runner that records them and answers as systemd
// would for the state of the case.
TEST_F(ParametrosTest, BotoesDoServicoRodamCadaAcaoEmOrdemEParamNaFalha)
{
    // This is the only parameter of its group, and its type "E" is what brings the two service
    // buttons into the panel.
    parametro(9005, "Servico", nullptr, "Backup", "E", "", false);
    const struct
    {
        const char *nome;
        // 1 presses btnInserir, 2 presses btnRetirar.
        int tag;
        const char *estado; // LoadState
        bool rodando;
        const char *falha; // the action whose command fails, or ""
        // The expected actions in order. The state queries "show" and "is-active" are answered but
        // not listed, so removing a service that does not exist expects an empty list.
        QStringList acoes;
        bool mensagem;
    } casos[] = {
        {"inserir com o servico rodando",
         1,
         "loaded",
         true,
         "",
         {QStringLiteral("stop"), QStringLiteral("/uninstall"), QStringLiteral("/install"), QStringLiteral("start")},
         false},
        {"inserir sem servico",
         1,
         "not-found",
         false,
         "",
         {QStringLiteral("/install"), QStringLiteral("start")},
         false},
        {"retirar parado", 2, "loaded", false, "", {QStringLiteral("/uninstall")}, false},
        {"retirar sem servico", 2, "not-found", false, "", {}, false},
        {"falha ao remover para o resto", 1, "loaded", false, "/uninstall", {QStringLiteral("/uninstall")}, true},
    };
    // The runner is shared by the whole program, so the original is kept here and put back after
    // the last case.
    const TExecutor original = ExecutorServico();
    const QString kivoBackup = QDir(PastaPrograma()).absoluteFilePath(QStringLiteral("KivoBackup"));
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QStringList acoes;
        QStringList programas;
        // Captures this pass's lists and case by reference, so a new runner is installed on each
        // pass before the window is built. "show" answers with the LoadState; "is-active" answers
        // with its status, 0 for a running service and 3 for one that is not, as systemctl does.
        ExecutorServico() = [&](const QString &programa, const QStringList &args) {
            // A command succeeds with no output unless a branch below changes that.
            TExecucao r{0, QString()};
            if (args.value(0) == QLatin1String("show"))
                r.saida = QString::fromLatin1(c.estado) + QLatin1Char('\n');
            else if (args.value(0) == QLatin1String("is-active"))
                r.status = c.rodando ? 0 : 3;
            else
            {
                const QString acao = args.value(0);
                // Recorded before the failure is decided, so a failing action is listed too. In
                // the last case "/uninstall" appears and neither "/install" nor "start" follows
                // it.
                acoes << acao;
                programas << programa;
                if (acao == QLatin1String(c.falha))
                    r = {1, QStringLiteral("sem permissão para remover a unidade")};
            }
            return r;
        };
        TdfmParametros j;
        j.trvMenu->setCurrentItem(no(j, QStringLiteral("Servico")));
        auto *botao = j.sbParametros->findChild<QPushButton *>(c.tag == 1 ? QStringLiteral("btnInserir")
                                                                          : QStringLiteral("btnRetirar"));
        ASSERT_NE(botao, nullptr);
        TRespostaAutomatica resposta;
        botao->click();
        EXPECT_EQ(acoes, c.acoes);
        // Actions starting with "/" are arguments of the KivoBackup program in the program folder;
        // the others are systemctl commands.
        for (int i = 0; i < acoes.size(); ++i)
            EXPECT_EQ(programas[i], acoes[i].startsWith(QLatin1Char('/')) ? kivoBackup : QStringLiteral("systemctl"));
        ASSERT_EQ(resposta.textos.size(), c.mensagem ? 1 : 0);
        if (c.mensagem)
        {
            // The output of the failed command itself must reach the user, not just a general
            // notice.
            EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("sem permissão para remover a unidade")));
        }
    }
    ExecutorServico() = original;
}

// The calculator of the "I" and "N" editors works left to right; "=" writes the result in the edit's form and its
// closing stores it, as a typed change does.
TEST_F(ParametrosTest, CalculadoraDosNumerosGravaAoFechar)
{
    // Type "N" keeps two decimals, where "I" rounds: 10 / 4 is written as "2,50", while 7 / 2 =
    // 3.5 becomes "4".
    parametro(9005, "Geral", "Caixa", "Taxa", "N", "1.5", false);
    const struct
    {
        const char *caso;
        int chave;
        // Keys are pressed one by one and an operator applies to the result so far: 1,5 * 3 gives
        // 4,5, and - 0,25 gives 4,25. Dividing 8 by 0 leaves 8, and "C" drops the pending 9 +, so
        // 5 stands alone.
        QStringList teclas;
        const char *editor;
    } casos[] = {
        {"whole: 12 + 30", 9001, {"1", "2", "+", "3", "0", "="}, "42"},
        {"whole: 7 / 2 rounds", 9001, {"7", "/", "2", "="}, "4"},
        {"two decimals: 10 / 4", 9005, {"1", "0", "/", "4", "="}, "2,50"},
        {"two decimals: 1,5 * 3 - 0,25", 9005, {"1", ",", "5", "*", "3", "-", "0", ",", "2", "5", "="}, "4,25"},
        {"a division by zero keeps the number", 9005, {"8", "/", "0", "="}, "8,00"},
        {"C starts again", 9001, {"9", "+", "C", "5", "="}, "5"},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.caso);
        // A new window on each pass loads what the previous one saved. The second case therefore
        // opens on 42, and still gives 7 / 2, because the first digit starts a new number.
        TdfmParametros j;
        j.show();
        auto *e = j.sbParametros->findChild<QLineEdit *>(QStringLiteral("editor_%1").arg(k.chave));
        ASSERT_NE(e, nullptr);
        // The editor's single action is the one that opens the calculator, which is then found as
        // a child of the editor.
        ASSERT_EQ(e->actions().size(), 1);
        e->actions()[0]->trigger();
        auto *c = e->findChild<TCalculadora *>(QStringLiteral("calculadora"));
        ASSERT_NE(c, nullptr);
        // "=" closes the calculator and is the last key in all the cases, so c is not used after
        // that.
        for (const QString &t : k.teclas)
            c->Tecla(t);
        EXPECT_EQ(e->text(), QString::fromUtf8(k.editor));
        EXPECT_TRUE(j.btnOk->isEnabled()) << "closing the calculator stores the value";
        j.btnOkClick();
        // The stored text is the shown form, comma included.
        EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = %1").arg(k.chave)),
                  QString::fromUtf8(k.editor));
    }
}

// Printers and images are per company: the installation panel gives them no editor.
TEST_F(ParametrosTest, ImpressoraEImagemDaEmpresa)
{
    parametro(9006, "Geral", "Impressao", "Impressora", "P", "", true);
    parametro(9007, "Geral", "Impressao", "Logotipo", "A", "", true);
    admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = 'EPSON' WHERE id_parametro = 9006"));
    // The printer list, the image chooser and the image viewer's display are all shared functions.
    // Each original is kept so that it can be put back at the end.
    const auto listaOriginal = ListaImpressoras();
    // The order matters: "HP" is index 0 and the stored "EPSON" index 1, so choosing index 0 below
    // is a real change.
    ListaImpressoras() = [] { return QStringList{QStringLiteral("HP"), QStringLiteral("EPSON")}; };
    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The process id keeps two runs at the same time from writing the same temporary file.
    const QString arquivo = QDir::temp().filePath(QStringLiteral("kivo_logotipo_%1.png").arg(getpid()));
    ASSERT_TRUE(img.save(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept to check that the database receives the bytes of the file as they are, not an image
    // encoded again.
    const QByteArray bytes = f.readAll();
    const auto escolheOriginal = EscolheArquivoImagem();
    // Stands in for the file dialog and returns the test image at once.
    EscolheArquivoImagem() = [&](QWidget *) { return arquivo; };
    const auto exibeOriginal = TdfmVisualizarImagem::exibe;
    QString titulo;
    QSize tamanho, figura;
    QStringList mensagens;
    // Runs in place of showing the viewer: it notes the title and sizes while the viewer exists,
    // presses btnLimpar, and returns Accepted as the dialog's result.
    TdfmVisualizarImagem::exibe = [&](TdfmVisualizarImagem *v) {
        titulo = v->windowTitle();
        tamanho = v->size();
        figura = v->imgImagem->pixmap().size();
        // Created just before the click so that it collects the message btnLimpar brings up.
        TRespostaAutomatica r;
        v->btnLimpar->click();
        mensagens = r.textos;
        return int(QDialog::Accepted);
    };

    {
        // The window has its own block, so it is destroyed before the shared functions are put
        // back.
        TdfmParametros j;
        j.trvMenu->setCurrentItem(no(j, QStringLiteral("Geral"), QStringLiteral("Impressao")));
        EXPECT_EQ(j.sbParametros->findChildren<QComboBox *>().size(), 0);
        const int impressora = idEmpresaParametro(9006);
        const int logotipo = idEmpresaParametro(9007);
        auto *cb = j.sbEmpresas->findChild<QComboBox *>(QStringLiteral("editor_%1").arg(impressora));
        ASSERT_NE(cb, nullptr);
        EXPECT_EQ(cb->currentText(), QStringLiteral("EPSON"));
        cb->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        emit cb->activated(0);
        auto *selecionar = j.sbEmpresas->findChild<QPushButton *>(QStringLiteral("btnSelecionar_%1").arg(logotipo));
        ASSERT_NE(selecionar, nullptr);
        EXPECT_EQ(selecionar->toolTip(), QStringLiteral("Selecionar a imagem"));
        selecionar->click();
        // One save covers both changes: the chosen printer and the selected image.
        j.btnOkClick();
        EXPECT_EQ(valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id = %1").arg(impressora)),
                  QStringLiteral("HP"));
        EXPECT_EQ(
            admin->exec(QStringLiteral("SELECT emp_par_arquivo FROM empresa_parametro WHERE id = %1").arg(logotipo))
                .rows[0][0]
                .toByteArray(),
            bytes);

        // The replaced display runs within this click, so the values it noted are ready for the
        // checks that follow.
        j.sbEmpresas->findChild<QPushButton *>(QStringLiteral("btnMostrar_%1").arg(logotipo))->click();
        EXPECT_EQ(titulo, QStringLiteral("..::| Visualizar Imagem |::.."));
        EXPECT_EQ(tamanho, QSize(560, 560));
        // The image is 1000 by 500; fitting its width to 560 scales it by 0.56, and 500 * 0.56 is
        // 280.
        EXPECT_EQ(figura, QSize(560, 280)) << "shrunk in proportion";
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Imagem apagada!")});
        j.btnOkClick();
        // After the second save a cleared image is NULL in its column, not an empty value.
        EXPECT_TRUE(
            admin->exec(QStringLiteral("SELECT emp_par_arquivo FROM empresa_parametro WHERE id = %1").arg(logotipo))
                .rows[0][0]
                .isNull());
    }
    ListaImpressoras() = listaOriginal;
    EscolheArquivoImagem() = escolheOriginal;
    TdfmVisualizarImagem::exibe = exibeOriginal;
    QFile::remove(arquivo);
}
