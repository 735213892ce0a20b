// Product windows offscreen: the picker, the place chooser, the merge window, production control, the document
// list's reversal and the production window's fit on a 1366 × 768 screen.
#include "products/tests/TesteProdutos.h"
#include "products/uDadosPesquisaProduto.h"
#include "products/unAgenda_PesquisarProdutos.h"
#include "products/unControleProdutoComissao.h"
#include "products/unProdutoComposicao.h"
#include "products/unProdutoTransformacao.h"
#include "products/unProdutoControleProducao.h"
#include "products/unProdutoExportaMovimento.h"
#include "products/unProdutoLocais.h"
#include "products/unProdutoTransformacao_Pesquisar.h"
#include "products/uProdutoEstoque.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"
#include "products/uProdutosUi.h"
#include "core/unPesquisar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QPlainTextEdit>

// Drives real product windows, and the queries behind them, against a test database. Cases seed
// their rows first, through the base fixture's helpers or SQL on admin, then build a window, fill
// its fields and call its handlers or click its buttons. A TRespostaAutomatica alive in the scope
// answers the message boxes and collects their texts, so a case can check both what the user was
// told and what reached the tables. Stock is read back with saldo and other values with conta and
// valor, so a refusal can be checked for having written nothing. Windows whose result arrives
// later are waited for with espera, which keeps the event loop turning.
class JanelasProdutosTest : public TTesteProdutos
{
protected:
    // The database requirement stands before preparaProdutos because the preparation and the cases
    // after it need a database to work on.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Pumps events until ms have passed or ate holds; with no condition it waits the full time.
    // The emptiness test comes first because calling an empty std::function throws. It does not
    // tell which of the two ended the wait, so a caller with a condition must check that condition
    // again afterwards.
    static void espera(int ms, const std::function<bool()> &ate = {})
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !(ate && ate()))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Collects the second column of each row in the order of the query, so comparing with a list
    // checks the order and the number of rows as well as the codes. Moving the code to another
    // column of the query breaks these comparisons.
    static QStringList codigos(const TDBResult &r)
    {
        QStringList c;
        for (const auto &l : r.rows)
            c << l[1].toString();
        return c;
    }
};

TEST_F(JanelasProdutosTest, PickerListsPackagesWithoutBatchAndGoodsWithOne)
{
    const int pacote = novoProduto(QStringLiteral("500"), QStringLiteral("PACOTE BANHO"));
    // The single arg fills every %1, so all four statements hit the same product. It ends up a
    // service with a period and a number of uses but no batch, while product 501 keeps the batch
    // the picker's other mode looks for.
    admin->execScript(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = %1; UPDATE produto_dado SET "
                                     "pro_dad_periodicidade_dias = 30, pro_dad_numero_usos = 4 WHERE id_produto = %1; "
                                     "DELETE FROM produto_recontagem WHERE id_produto = %1; DELETE FROM produto_lote "
                                     "WHERE id_produto = %1;")
                          .arg(pacote));
    novoProduto(QStringLiteral("501"), QStringLiteral("RACAO"));
    // Only the text and the agenda flag vary; the zeros name no company and no place.
    const auto consulta = [](const QString &texto, bool agenda) {
        return ConsultaProdutosAgenda(texto, QStringLiteral("pro_descricao"), agenda, false, 0, 0, 1);
    };
    // The same empty search gives a different product on each side of the flag: 500 with it, 501
    // without it.
    EXPECT_EQ(codigos(consulta(QString(), true)), QStringList{QStringLiteral("500")});
    EXPECT_EQ(codigos(consulta(QString(), false)), QStringList{QStringLiteral("501")}) << "goods only, with a batch";
    // The lower-case "ca" lies inside RACAO, so the match ignores case and need not start the
    // description.
    EXPECT_EQ(codigos(consulta(QStringLiteral("ca"), false)), QStringList{QStringLiteral("501")});

    TRespostaAutomatica resposta;
    TdfmAgenda_PesquisarProdutos picker(nullptr, true, 0, 0);
    // An apostrophe has to be taken as plain search text: it finds no row, and the empty
    // resposta.textos at the end shows that it raised no message either. Setting the text is
    // enough to refresh the grid; no search button is pressed.
    picker.edPesquisa->setText(QStringLiteral("BA'NHO"));
    EXPECT_EQ(picker.grid->rowCount(), 0);
    EXPECT_EQ(picker.lblTotal->text(), QStringLiteral("<Nenhum registro encontrado>"));
    picker.edPesquisa->setText(QStringLiteral("banho"));
    ASSERT_EQ(picker.grid->rowCount(), 1);
    // No row is clicked first, so the button has to take the grid's only row by itself.
    picker.btnSelecionar->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.id_produto, pacote);
    EXPECT_EQ(picker.pro_codigo, QStringLiteral("500"));
    EXPECT_EQ(picker.pro_descricao, QStringLiteral("PACOTE BANHO"));
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JanelasProdutosTest, PickerSearchKeepsToItsColumnsAndToThePlacesInScope)
{
    novoProduto(QStringLiteral("501"), QStringLiteral("RACAO"));
    // The name carries the other product's code, so a search for 501 returns a different product
    // depending on the column: 501 by code, 777 by description.
    novoProduto(QStringLiteral("777"), QStringLiteral("COLEIRA 501"));
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const int filial = localPadrao(2);
    // Zero means "no place" in the searches below, so a missing branch place would quietly turn
    // the two branch cases into unrestricted ones.
    ASSERT_GT(filial, 0);
    struct Caso
    {
        const char *nome, *texto, *coluna;
        int empresa;
        bool naFilial; // the search at the branch's place
        QStringList esperado;
    };
    // This is no column name but would read as SQL: pasted into the query, its OR true would let
    // both products through. The expected result for "RAC", product 501 alone, shows that the
    // description was searched instead.
    const QString injetada = QStringLiteral("pro_codigo, '')) > 0 OR true OR strpos(upper(COALESCE(p.pro_codigo");
    // The last two cases use the same text, column and place and differ only in the company: with
    // 0 the branch's place gives nothing, with 2 it gives product 501.
    const Caso casos[] = {
        {"by code", "501", "pro_codigo", 0, false, {QStringLiteral("501")}},
        {"by description, the code's digits in a name", "501", "pro_descricao", 0, false, {QStringLiteral("777")}},
        {"a column outside the list searches the description", "RAC", nullptr, 0, false, {QStringLiteral("501")}},
        {"a place of a company the user does not work in", "RAC", "pro_descricao", 0, true, {}},
        {"that place with its company given", "RAC", "pro_descricao", 2, true, {QStringLiteral("501")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The branch's id is known only at run time, so the table holds a flag and the id is put
        // in here.
        const int local = c.naFilial ? filial : 0;
        const QString coluna = c.coluna ? QString::fromLatin1(c.coluna) : injetada;
        EXPECT_EQ(
            codigos(ConsultaProdutosAgenda(QString::fromLatin1(c.texto), coluna, false, false, c.empresa, local, 1)),
            c.esperado);
    }
}

TEST_F(JanelasProdutosTest, PlaceChooserTakesASinglePlaceByItself)
{
    // The case makes sense only while user 1 reaches exactly one place; with a second one the
    // chooser would have a real choice to offer and would not be expected to accept by itself.
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM local_produto l JOIN usuario_empresa u ON u.id_empresa = "
                                   "l.id_empresa AND u.id_usuario = 1")),
              1);
    TdfmProdutoLocais escolha;
    // Shown with show and not exec, which would block in its own event loop; the wait below gives
    // the window up to three seconds to accept itself and ends as soon as it does.
    escolha.show();
    espera(3000, [&] { return escolha.result() == QDialog::Accepted; });
    EXPECT_EQ(escolha.result(), QDialog::Accepted);
    EXPECT_EQ(escolha.localID_LOCAL, localPadrao());
    EXPECT_EQ(escolha.localID_EMPRESA, 1);
    // Only the ending is compared, so the text in front of the place's name may change without
    // breaking the case.
    EXPECT_TRUE(escolha.localNOME_EMPRESA.endsWith(QStringLiteral(" - LOCAL PADRAO")))
        << escolha.localNOME_EMPRESA.toStdString();
}

TEST_F(JanelasProdutosTest, MergeWindowReportsAFailureWithoutTheSuccessText)
{
    const int origem = novoProduto(QStringLiteral("600")), destino = novoProduto(QStringLiteral("601"));
    movimenta(origem, 3);
    TdfmProdutoExportaMovimento janela;
    // Fills the window the way a look-up leaves it: the product's id in the tool tip and its code
    // in the text. Limpa comes first so nothing of the previous attempt remains, and
    // Prepara_Progresso last, once both products are in place; it must leave contador above zero.
    auto preenche = [&] {
        janela.Limpa();
        janela.edOrig_CodProduto->setToolTip(QString::number(origem));
        janela.edOrig_CodProduto->setText(QStringLiteral("600"));
        janela.edOri_NomeProd->setText(QStringLiteral("PRODUTO 600"));
        janela.edDest_idProduto->setToolTip(QString::number(destino));
        janela.edDest_idProduto->setText(QStringLiteral("601"));
        janela.edDest_Produto->setText(QStringLiteral("PRODUTO 601"));
        janela.Prepara_Progresso();
    };
    // Sets up a trigger named falha_teste on the table and a function of the same name. The
    // trigger is dropped after the first attempt, and the function is used again by the delete
    // trigger of the second.
    falhaAoGravar(QStringLiteral("produto_movimento"));
    {
        // Each attempt has its own collector in its own block, so the count of messages belongs to
        // that attempt alone.
        TRespostaAutomatica resposta;
        preenche();
        EXPECT_GT(janela.contador, 0);
        EXPECT_FALSE(janela.Exporta(true));
        // Exactly one message means that the failure was told once and no success text followed
        // it.
        ASSERT_EQ(resposta.textos.size(), 1);
        // A failed move is the procedure's failure, not the deletion's.
        EXPECT_TRUE(
            resposta.textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao realizar o procedimento! Motivo .... ")))
            << resposta.textos[0].toStdString();
        EXPECT_FALSE(janela.btExecutarExportacao->isEnabled());
    }
    EXPECT_DOUBLE_EQ(saldo(origem), 3);
    // The first trigger has to go before the second attempt; otherwise the moves would fail again
    // and the deletion would never be reached.
    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON produto_movimento"));
    // The moves went through but the source cannot be deleted: told as the deletion's failure, nothing moved.
    admin->execScript(QStringLiteral("CREATE TRIGGER falha_teste BEFORE DELETE ON produto FOR EACH ROW EXECUTE "
                                     "FUNCTION falha_teste();"));
    {
        TRespostaAutomatica resposta;
        preenche();
        EXPECT_FALSE(janela.Exporta(true));
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Erro ao excluir o produto origem. Motivo .... ")))
            << resposta.textos[0].toStdString();
        EXPECT_FALSE(janela.mmLog->toPlainText().contains(QStringLiteral("Produto origem excluído.")));
    }
    // The moves were done before the deletion failed, so 3 at the source and 0 at the destination
    // show that they were undone together with it.
    EXPECT_DOUBLE_EQ(saldo(origem), 3);
    EXPECT_DOUBLE_EQ(saldo(destino), 0);
    admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON produto"));
    {
        TRespostaAutomatica resposta;
        preenche();
        // The progress label as the rows go, sampled on each pass of the event loop the merge lets through.
        QStringList rotulos;
        // An interval of zero fires whenever the event loop is entered and has nothing else to do,
        // so the label is read while Exporta is still running.
        QTimer amostra;
        amostra.setInterval(0);
        // A text is stored only when it differs from the last one, which keeps the list to the
        // label's changes. The lambda holds rotulos by reference; the timer is declared after the
        // list and so is destroyed before it.
        QObject::connect(&amostra, &QTimer::timeout, [&] {
            const QString t = janela.lblProgresso->text();
            if (rotulos.isEmpty() || rotulos.last() != t)
                rotulos << t;
        });
        amostra.start();
        EXPECT_TRUE(janela.Exporta(false)) << resposta.textos.join(QLatin1Char('\n')).toStdString();
        amostra.stop();
        EXPECT_TRUE(resposta.textos.isEmpty()) << "Exporta(False) ends without a message";
        // The 100% text can be found only among the samples, because by the time Exporta returns
        // the label already reads "Finalizado".
        EXPECT_TRUE(rotulos.contains(QStringLiteral("Status Geral: Progresso...(100% terminado)")))
            << rotulos.join(QLatin1Char('|')).toStdString();
        const QStringList linhas = janela.mmLog->toPlainText().split(QLatin1Char('\n'));
        const int excluindo = int(linhas.indexOf(QStringLiteral("Excluindo produto origem...")));
        // indexOf gives -1 for a line that is not there, and the check below would then read the
        // first line of the log instead of the one after the match.
        ASSERT_GE(excluindo, 0);
        EXPECT_EQ(linhas.value(excluindo + 1), QStringLiteral("Produto origem excluído."));
        // The statements between their table's lines.
        const int passo = int(linhas.indexOf(QStringLiteral("Executando procedimento na tabela produto_movimento.")));
        ASSERT_GE(passo, 0);
        // The destination's id fills %1 and the source's fills %2: the movements are rewritten to
        // the product that stays.
        EXPECT_EQ(linhas.value(passo + 1),
                  QStringLiteral("update produto_movimento set id_produto = %1 where id_produto = %2")
                      .arg(destino)
                      .arg(origem));
        EXPECT_EQ(linhas.value(passo + 2), QStringLiteral("Tabela produto_movimento processo concluído."));
        EXPECT_EQ(janela.lblProgresso->text(), QStringLiteral("Finalizado"));
    }
    // The three units now belong to the destination and the source's row is gone, so the merge
    // moved the stock instead of copying it.
    EXPECT_DOUBLE_EQ(saldo(destino), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE id = %1").arg(origem)), 0);
}

TEST_F(JanelasProdutosTest, ProductionWindowSavesASimpleProduction)
{
    const int endereco = funcionario(QStringLiteral("ANA"));
    Q_UNUSED(endereco);
    const int acabado = novoProduto(QStringLiteral("700"), QStringLiteral("PAO")),
              materia = novoProduto(QStringLiteral("701"), QStringLiteral("FARINHA"));
    TdfmProdutoControleProducao janela(localPadrao(), 1);
    TRespostaAutomatica resposta;
    // On an empty form the first refusal is about the missing product, before any quantity or
    // value is looked at.
    janela.btnAdicionarClick();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Selecione um produto antes de adicionar.")});
    janela.edAcabado->setText(QStringLiteral("700"));
    // Setting the text does not stand for the look-up here: LocalizaCampo is called to find the
    // code and fill in the description.
    janela.LocalizaCampo(janela.edAcabado);
    EXPECT_EQ(janela.edAcabadoDescricao->text(), QStringLiteral("PAO"));
    janela.edProduzida->setText(QStringLiteral("10"));
    janela.edAcabadoValor->setText(QStringLiteral("2,50"));
    janela.edMeio->setText(QStringLiteral("701"));
    janela.LocalizaCampo(janela.edMeio);
    janela.edMeioQuantidade->setText(QStringLiteral("0,5"));
    janela.btnAdicionarClick();
    ASSERT_EQ(janela.grdMaterias->rowCount(), 1);
    // The quantity typed for the raw material is per finished unit: 10 produced × 0,5 gives 5,
    // shown with ten decimals.
    EXPECT_EQ(janela.grdMaterias->item(0, 4)->text(), QStringLiteral("5,0000000000"));
    ASSERT_EQ(janela.grdAcabados->rowCount(), 1);

    // The produced quantity of a simple production is required.
    janela.edProduzida->setText(QStringLiteral("0"));
    // The employee is missing too at this point, so the message also shows that the produced
    // quantity is checked before the employee.
    EXPECT_FALSE(janela.btnSalvarClick());
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Quantidade produzida é obrigatório."));
    janela.edProduzida->setText(QStringLiteral("10"));
    EXPECT_FALSE(janela.btnSalvarClick()) << "no employee";
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Selecione um funcionário."));
    janela.cbFuncionario->hidePopup();
    // findText gives -1 for a name that is not listed, which would leave no employee selected and
    // make the save below fail.
    janela.cbFuncionario->setCurrentIndex(janela.cbFuncionario->findText(QStringLiteral("ANA")));
    EXPECT_TRUE(janela.btnSalvarClick());
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Salvo com sucesso"));
    // Saving brings in the 10 finished units and takes out 10 × 0,5 = 5 of the raw material. The
    // raw material had no stock, so its balance goes to -5: this save does not require the
    // material to be on hand.
    EXPECT_DOUBLE_EQ(saldo(acabado), 10);
    EXPECT_DOUBLE_EQ(saldo(materia), -5);
    // A successful save empties the list, so the same production cannot simply be saved twice from
    // it.
    EXPECT_EQ(janela.grdAcabados->rowCount(), 0);
    // 10 units at 2,50 make a document line of 25.
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT doc_pro_valor_total FROM documento_produto WHERE id_produto = %1").arg(acabado))
            .toDouble(),
        25);
}

// The two modes swap the finished group for the middle one's unit value and rename the middle group; the lists stay.
TEST_F(JanelasProdutosTest, ProductionModesSwapTheGroupsAndTheirCaptions)
{
    novoProduto(QStringLiteral("710"), QStringLiteral("BOLO"));
    TdfmProdutoControleProducao janela(localPadrao(), 1);
    TRespostaAutomatica resposta;
    struct Modo
    {
        bool receita;
        const char *titulo, *quantidade;
    };
    // The recipe mode comes first because the window starts in the simple one: a radio button that
    // is already checked signals no change, so starting with the simple mode would test no switch.
    // The second round then switches back.
    const Modo modos[] = {{true, ".::  P R O D U T O   A C A B A D O  ::.", "Qtde produzida"},
                          {false, ".::  M A T É R I A   P R I M A  ::.", "Quantidade"}};
    for (const auto &m : modos)
    {
        SCOPED_TRACE(m.titulo);
        janela.edMeio->setText(QStringLiteral("710"));
        janela.LocalizaCampo(janela.edMeio);
        // looked up in the mode before the switch: any product in the simple one, none without a recipe in the other
        ASSERT_EQ(janela.edMeioDescricao->text(), m.receita ? QStringLiteral("BOLO") : QString());
        (m.receita ? janela.rbReceita : janela.rbSimples)->setChecked(true);
        EXPECT_EQ(janela.bPRODUCAO_COM_RECEITA, m.receita);
        // The window itself is never shown, so isVisible would be false for every control;
        // isVisibleTo tells whether the control would appear if the window did.
        EXPECT_EQ(janela.gbAcabado->isVisibleTo(&janela), !m.receita);
        EXPECT_EQ(janela.gbMeio->title(), QString::fromUtf8(m.titulo));
        EXPECT_EQ(janela.lblMeioQuantidade->text(), QString::fromUtf8(m.quantidade));
        EXPECT_EQ(janela.edMeioValor->isVisibleTo(&janela), m.receita);
        EXPECT_EQ(janela.lblMeioValor->isVisibleTo(&janela), m.receita);
        EXPECT_TRUE(janela.edMeio->text().isEmpty()) << "switching clears the middle fields";
        EXPECT_TRUE(janela.edMeioDescricao->text().isEmpty());
    }
}

// "Adicionar" and "&Salvar" refuse in the order of their checks, each with its own message; the removals ask first.
TEST_F(JanelasProdutosTest, ProductionRefusesInTheOrderOfItsChecks)
{
    // The employee exists but is never chosen in the window. The save refusals below are still
    // about products and lists, so those checks come before the employee's.
    funcionario(QStringLiteral("BETO"));
    novoProduto(QStringLiteral("720"), QStringLiteral("PAO DOCE"));
    novoProduto(QStringLiteral("721"), QStringLiteral("ACUCAR"));
    TdfmProdutoControleProducao janela(localPadrao(), 1);
    // Fills in the whole finished group again, so a later step can undo what an earlier one
    // cleared or set to zero.
    const auto acabado = [&] {
        janela.edAcabado->setText(QStringLiteral("720"));
        janela.LocalizaCampo(janela.edAcabado);
        janela.edProduzida->setText(QStringLiteral("4"));
        janela.edAcabadoValor->setText(QStringLiteral("3,00"));
    };
    const auto meio = [&](const char *quantidade) {
        janela.edMeio->setText(QStringLiteral("721"));
        janela.LocalizaCampo(janela.edMeio);
        janela.edMeioQuantidade->setText(QLatin1String(quantidade));
    };
    // One step of a single session with the window: prepara changes the fields, acao presses the
    // button, and the rest says which answer is given, which message must come and how many rows
    // each list holds afterwards.
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        std::function<void()> acao;
        int resposta;
        const char *mensagem;
        int materias, acabados; // rows after it
    };
    const auto adiciona = [&] { janela.btnAdicionarClick(); };
    const auto salva = [&] { EXPECT_FALSE(janela.btnSalvarClick()); };
    // Returns the action instead of running it, so it can sit in the table. The grid's pointer is
    // copied, since the parameter is gone by the time the action runs; the first row is made
    // current because the removal works on the current row.
    const auto remove = [&](QTableWidget *grade) {
        return [&janela, grade] {
            grade->setCurrentCell(0, 0);
            grade == janela.grdMaterias ? janela.btnRemoverClick() : janela.btnExcluirClick();
        };
    };
    // The order of the steps matters, as each starts from the rows the last one left. "added"
    // brings both lists to 1, removing the raw material leaves 0 and 1, so the save asks for
    // items, and removing the finished product leaves 0 and 0. There both lists are empty and the
    // message is about the finished products, so that check comes before the one for items.
    const Caso casos[] = {
        {"no raw material", [&] { acabado(); }, adiciona, mrOk, "Selecione um produto antes de adicionar.", 0, 0},
        {"no quantity", [&] { meio("0"); }, adiciona, mrOk, "Quantidade deve ser maior que zero.", 0, 0},
        {"no unit value",
         [&] {
             meio("0,5");
             janela.edAcabadoValor->setText(QStringLiteral("0"));
         },
         adiciona, mrOk, "Valor Unitário deve ser maior que zero.", 0, 0},
        {"added",
         [&] {
             acabado();
             meio("0,5");
         },
         adiciona, mrOk, nullptr, 1, 1},
        {"finished code cleared", [&] { janela.edAcabado->clear(); }, salva, mrOk, "Produto é obrigatório.", 1, 1},
        {"raw material kept on No", [&] { acabado(); }, remove(janela.grdMaterias), mrNo, "Confirma remoção ?", 1, 1},
        {"raw material removed on Yes", [] {}, remove(janela.grdMaterias), mrYes, "Confirma remoção ?", 0, 1},
        {"no raw materials", [] {}, salva, mrOk, "Adicione itens.", 0, 1},
        {"finished product removed on Yes", [] {}, remove(janela.grdAcabados), mrYes, "Confirma remoção ?", 0, 0},
        {"no finished products", [] {}, salva, mrOk, "Adicione produtos acabados.", 0, 0},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Created after prepara and with the step's own answer, so textos holds only what the
        // action itself said.
        TRespostaAutomatica resposta(c.resposta);
        c.acao();
        // The whole list is compared: a step with a message must give that one alone, and a step
        // with a null message must give none.
        EXPECT_EQ(resposta.textos, c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(janela.grdMaterias->rowCount(), c.materias);
        EXPECT_EQ(janela.grdAcabados->rowCount(), c.acabados);
    }
}

TEST_F(JanelasProdutosTest, DocumentListReversesOnceAndAsksForAReason)
{
    const int a = novoProduto(QStringLiteral("800")), alvo = novoProduto(QStringLiteral("801"));
    TDocumentoEstoque d;
    d.idLocal = localPadrao();
    d.idPessoaEndereco = funcionario(QStringLiteral("RITA"));
    // The "S" line takes 2 of the first product out and shows in the upper grid as "Saida"; the
    // "E" line after it brings 1 of the second product in and shows in the other grid.
    d.linhas.append({a, lote(a), localPadrao(), QStringLiteral("S"), 2, 0, 0, Currency(), Currency()});
    d.linhas.append({alvo, lote(alvo), localPadrao(), QStringLiteral("E"), 1, 0, 0, std::nullopt, std::nullopt});
    // The document is written before the window is built, because the list is checked right after
    // construction without a search being pressed.
    GravaDocumentoEstoque(d);

    TRespostaAutomatica resposta(mrYes);
    TdfmProdutoTransformacao_Pesquisar lista(1);
    ASSERT_EQ(lista.grdDocumentos->rowCount(), 1);
    EXPECT_EQ(lista.grdDocumentos->item(0, 4)->text(), QStringLiteral("Processado"));
    EXPECT_EQ(lista.grdPrimeira->rowCount(), 1);
    EXPECT_EQ(lista.grdPrimeira->item(0, 2)->text(), QStringLiteral("Saida"));
    EXPECT_EQ(lista.grdSegunda->rowCount(), 1);

    // Replaces the prompt for the reason, which would otherwise wait for a user. Returning true
    // means the prompt was confirmed, so the two blanks show that a reason made of spaces counts
    // as none.
    lista.PedeMotivo = [](QString &m) {
        m = QStringLiteral("  ");
        return true;
    };
    lista.btnEstornarClick();
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Motivo é obrigatório"));
    lista.PedeMotivo = [](QString &m) {
        m = QStringLiteral("LANCADO ERRADO");
        return true;
    };
    lista.btnEstornarClick();
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Estornado com sucesso."))
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista.grdDocumentos->item(0, 4)->text(), QStringLiteral("Cancelado"));
    // The document had taken the balance to -2, and the reversal gives the 2 back.
    EXPECT_DOUBLE_EQ(saldo(a), 0);
    // A second reversal must be refused before it touches the stock: if it ran, the balance would
    // go from 0 to 2.
    lista.btnEstornarClick();
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Transformação já cancelado."));
    EXPECT_DOUBLE_EQ(saldo(a), 0);
}

TEST_F(JanelasProdutosTest, TransformationWindowReplacesARepeatedSourceAndWritesTheDocument)
{
    funcionario(QStringLiteral("CARLOS"));
    const int a = novoProduto(QStringLiteral("900"), QStringLiteral("MILHO")),
              alvo = novoProduto(QStringLiteral("901"), QStringLiteral("FUBA"));
    movimenta(a, 10);
    // Gives the source a known cost, from which the target's cost is worked out at the end.
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_final = 2 WHERE id = %1").arg(a));
    TdfmProdutoTransformacao janela(localPadrao(), 1);
    TRespostaAutomatica resposta(mrYes);
    EXPECT_FALSE(janela.btnTransformar->isEnabled()) << "until the cost question is answered";
    // Typing is enough here: the description follows the text without a separate look-up call.
    janela.edProduto->setText(QStringLiteral("0900")); // leading zeros dropped
    EXPECT_EQ(janela.edDescricao->text(), QStringLiteral("MILHO"));
    // The result is checked before the next line reads through it, since an unknown code gives an
    // empty one.
    ASSERT_TRUE(janela.LocalizaProduto(QStringLiteral("00901")));
    EXPECT_EQ(janela.LocalizaProduto(QStringLiteral("00901"))->id, alvo);
    EXPECT_FALSE(janela.LocalizaProduto(QStringLiteral("9O1"))) << "a code that is no number finds nothing";
    janela.edBaixar->setText(QStringLiteral("3"));
    janela.btnAdicionarClick();
    // The same product again, this time without the leading zeros. It must be matched to the line
    // already listed, and the quantity becomes 4, not 3 + 4 = 7.
    janela.edProduto->setText(QStringLiteral("900"));
    janela.edBaixar->setText(QStringLiteral("4"));
    janela.btnAdicionarClick();
    ASSERT_EQ(janela.origens.size(), 1) << "a listed code has its quantity replaced";
    EXPECT_DOUBLE_EQ(janela.origens[0].baixar, 4);
    janela.edAlvo->setText(QStringLiteral("901"));
    janela.edTransformar->setText(QStringLiteral("2"));
    // Answering the cost question is what enables btnTransformar, and this answer has the target's
    // cost calculated from the sources.
    janela.cbSim->click();
    EXPECT_FALSE(janela.cbNao->isChecked());
    EXPECT_TRUE(janela.btnTransformar->isEnabled());
    janela.cbFuncionario->setCurrentIndex(janela.cbFuncionario->findText(QStringLiteral("CARLOS")));
    janela.btnTransformarClick();
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Transformação realizada com sucesso."))
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    // Of the 10 in stock, 4 are used up, not the 3 typed first, and the target receives its 2
    // units.
    EXPECT_DOUBLE_EQ(saldo(a), 6);
    EXPECT_DOUBLE_EQ(saldo(alvo), 2);
    // 4 units at cost 2 make 2 units: 4 each.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT pro_custo_final FROM produto WHERE id = %1").arg(alvo)).toDouble(),
                     4);
    EXPECT_TRUE(janela.origens.isEmpty());
}

TEST_F(JanelasProdutosTest, TransformationNeedsAnEmployeeWithAMainAddress)
{
    // The second argument gives this employee an address that is not the main one, unlike the
    // employees of the other cases.
    funcionario(QStringLiteral("SEM PRINCIPAL"), 2002);
    const int a = novoProduto(QStringLiteral("910")), alvo = novoProduto(QStringLiteral("911"));
    Q_UNUSED(alvo);
    TdfmProdutoTransformacao janela(localPadrao(), 1);
    TRespostaAutomatica resposta(mrYes);
    janela.edProduto->setText(QStringLiteral("910"));
    janela.edBaixar->setText(QStringLiteral("1"));
    janela.btnAdicionarClick();
    janela.edAlvo->setText(QStringLiteral("911"));
    janela.edTransformar->setText(QStringLiteral("1"));
    janela.cbNao->click();
    // The products, quantities and cost answer are all filled in, so the employee is the only
    // reason left for a refusal.
    janela.cbFuncionario->setCurrentIndex(janela.cbFuncionario->findText(QStringLiteral("SEM PRINCIPAL")));
    janela.btnTransformarClick();
    EXPECT_EQ(resposta.textos.last(),
              QStringLiteral("Usuário sem pessoa vinculada, verifica o cadastro antes de continuar"));
    // The balance is 0 and not -1: the refusal left no document behind that moved stock.
    EXPECT_DOUBLE_EQ(saldo(a), 0);
}

TEST_F(JanelasProdutosTest, CompositionRefusesASecondRecipeAndEditsByNumber)
{
    const int bolo = novoProduto(QStringLiteral("950"), QStringLiteral("BOLO")),
              ovo = novoProduto(QStringLiteral("7"), QStringLiteral("OVO"));
    // A second product whose code differs from "7" only by leading zeros, so the edit page below
    // has two candidates to tell apart.
    novoProduto(QStringLiteral("007"), QStringLiteral("OUTRO"));
    TRespostaAutomatica resposta(mrYes);
    TdfmProdutoComposicao janela(1, localPadrao());
    janela.Novo();
    janela.edProduto->setText(QStringLiteral("950"));
    janela.edItem->setText(QStringLiteral("7"));
    janela.edQuantidade->setText(QStringLiteral("3"));
    janela.btnAdicionarClick();
    janela.btnSalvarClick();
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Salvo com sucesso."));
    ASSERT_EQ(janela.grdLista->rowCount(), 1);

    janela.Novo();
    janela.edProduto->setText(QStringLiteral("950"));
    janela.edItem->setText(QStringLiteral("7"));
    janela.edQuantidade->setText(QStringLiteral("1"));
    // The refusal comes already on adding an item, before anything is saved, because product 950
    // has a recipe by now.
    janela.btnAdicionarClick();
    EXPECT_EQ(resposta.textos.last(),
              QStringLiteral("Este produto já esta cadastrado, favor editar caso queira alterar algo."));

    janela.Editar(bolo);
    // Editing loads the recipe's saved line first, so what is added below joins it instead of
    // starting a new recipe.
    ASSERT_EQ(janela.linhas.size(), 1);
    janela.edItem->setText(QStringLiteral("007")); // the edit page looks "007" up as "7"
    EXPECT_EQ(janela.edItemDescricao->text(), QStringLiteral("OVO"));
    janela.edQuantidade->setText(QStringLiteral("0,25"));
    janela.btnAdicionarClick();
    janela.btnSalvarClick();
    // The repeated ingredient becomes a second line, 3 and 0,25, where the transformation window
    // would have replaced the quantity.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_composto WHERE id_produto = %1 AND "
                                   "id_produto_composicao = %2")
                        .arg(bolo)
                        .arg(ovo)),
              2);
    // The confirmation is answered with Yes, and both lines of the recipe go together.
    janela.Excluir(bolo);
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Excluido com sucesso."));
    EXPECT_FALSE(TemComposicao(bolo));
}

// Each code field has its picker button; a code that names no product is cleared on leaving the field.
TEST_F(JanelasProdutosTest, CompositionCodeFieldsPickAndForgetUnknownCodes)
{
    novoProduto(QStringLiteral("951"), QStringLiteral("TORTA"));
    novoProduto(QStringLiteral("8"), QStringLiteral("FARINHA"));
    TdfmProdutoComposicao janela(1, localPadrao());
    QString oferecido;
    // Takes the place of the picker dialog: it hands over the code in oferecido, and an empty one
    // counts as cancelled. It overwrites codigo even then, so the field keeps its text only if the
    // window ignores the code when false comes back.
    janela.escolheProduto = [&oferecido](QString &codigo) {
        codigo = oferecido;
        return !oferecido.isEmpty();
    };
    janela.Novo();
    oferecido = QStringLiteral("951");
    janela.btnPesquisaProduto->click();
    EXPECT_EQ(janela.edProduto->text(), QStringLiteral("951"));
    EXPECT_EQ(janela.edProdutoDescricao->text(), QStringLiteral("TORTA"));
    oferecido = QStringLiteral("8");
    janela.btnPesquisaItem->click();
    EXPECT_EQ(janela.edItemDescricao->text(), QStringLiteral("FARINHA"));
    // After a pick the cursor stands behind the single character of "8", ready to go on typing.
    EXPECT_EQ(janela.edItem->cursorPosition(), 1);
    oferecido.clear(); // the picker cancelled: the field keeps its code
    janela.btnPesquisaItem->click();
    EXPECT_EQ(janela.edItem->text(), QStringLiteral("8"));

    // While the text is being changed, an unknown code only empties the description; the code
    // itself stays until the field is left.
    janela.edItem->setText(QStringLiteral("99999"));
    EXPECT_TRUE(janela.edItemDescricao->text().isEmpty());
    // setText does not emit editingFinished, so the signal is sent by hand to play the user
    // leaving the field.
    emit janela.edItem->editingFinished();
    EXPECT_TRUE(janela.edItem->text().isEmpty()) << "an unknown code does not stay in the field";

    // The product has no recipe yet, and the edit page opens for it all the same with its product
    // fixed.
    janela.Editar(novoProduto(QStringLiteral("952"), QStringLiteral("PAO")));
    EXPECT_FALSE(janela.btnPesquisaProduto->isEnabled()) << "the edit page keeps its product";
}

TEST_F(JanelasProdutosTest, CommissionWindowChecksItsFiltersAndLists)
{
    const int endereco = funcionario(QStringLiteral("BETO"));
    // The document is written with the employee's address, while the commission filter takes the
    // person, so one id is looked up from the other.
    const int pessoa =
        valor(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = %1").arg(endereco)).toInt();
    const int acabado = novoProduto(QStringLiteral("960"), QStringLiteral("VASO")),
              materia = novoProduto(QStringLiteral("961"), QStringLiteral("BARRO"));
    TListaProducao l;
    // 4 units at a value of 2 give the 8,00 expected in the grid; one unit of the raw material
    // goes into each.
    l.AdicionaSimples(*LocalizaProdutoLocalPorId(acabado, localPadrao(), 1), 4, 2,
                      *LocalizaProdutoLocalPorId(materia, localPadrao(), 1), 1);
    GravaDocumentoEstoque(l.Documento(localPadrao(), endereco));

    TRespostaAutomatica resposta;
    TdfmControleProdutoComissao janela;
    EXPECT_FALSE(janela.btnPesquisarClick());
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Selecione o funcionário."));
    janela.defineFuncionario(pessoa, QStringLiteral("BETO"));
    // The day is asked of the database and not of the local clock, so the period still covers the
    // new document when the two disagree about the date.
    const QDate hoje = QDate::fromString(valor(QStringLiteral("SELECT CURRENT_DATE::text")), Qt::ISODate);
    janela.edInicio->setDate(hoje);
    // An end one day before the start is refused, while the same day at both ends is accepted
    // further down and finds the document, so both limits belong to the period.
    janela.edFim->setDate(hoje.addDays(-1));
    EXPECT_FALSE(janela.btnPesquisarClick());
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Data inicial deve ser menor que a data final."));
    janela.edFim->setDate(hoje);
    EXPECT_TRUE(janela.btnPesquisarClick());
    ASSERT_EQ(janela.grid->rowCount(), 1);
    EXPECT_EQ(janela.grid->item(0, 1)->text(), QStringLiteral("VASO"));
    EXPECT_EQ(janela.grid->item(0, 4)->text(), QStringLiteral("8,00"));
}

// Every button, label and field of the production window shows whole on a 1366 × 768 screen, in both modes.
TEST_F(JanelasProdutosTest, ProductionWindowFitsA1366By768Screen)
{
    TdfmProdutoControleProducao janela(localPadrao(), 1);
    // A long text of the kind the label carries in use, so the fit is judged with the label
    // filled.
    janela.lblLocalDescricao->setText(QStringLiteral("1 - EMPRESA PADRAO - LOCAL PADRAO"));
    janela.resize(1366, 768);
    janela.show();
    // Layouts are worked out as events are processed, so the geometry is measured only after the
    // loop has run a little; the same holds after each change of mode.
    espera(50);
    for (bool receita : {false, true})
    {
        SCOPED_TRACE(receita ? "recipe mode" : "simple mode");
        janela.defineModo(receita);
        espera(50);
        verificaAjuste(janela);
        // Optional pictures for looking at by eye: the variable holds the start of the file name,
        // so "tela" gives tela_simples.png and tela_receita.png. Unset or empty, nothing is
        // written.
        const QByteArray captura = qgetenv("KIVO_CAPTURA_TELA");
        if (!captura.isEmpty())
            janela.grab().save(QString::fromLocal8Bit(captura) + (receita ? "_receita.png" : "_simples.png"));
    }
}

// Over each look-up's query reshaped (a column added after the code, the others reordered), the chosen row's name
// still comes from the column the caller names.
TEST_F(JanelasProdutosTest, LookUpsHandTheChosenRowByNameWhenTheQueryIsReshaped)
{
    const int produto = novoProduto(QStringLiteral("602"), QStringLiteral("PRODUTO DESTINO"));
    const int local = localPadrao();
    // Each row pairs a preset query with the caption of the column that holds the name and with
    // the id to choose. The expected names come from the seeded product or straight from the
    // table, not from the look-up being tested.
    const struct
    {
        const char *nome;
        std::function<void(TdfmPesquisar &)> preset;
        const char *coluna;
        int id;
        QString esperado;
    } casos[] = {
        {"produto", [](TdfmPesquisar &p) { p.Pesquisar_produto(QString()); }, "Descrição", produto,
         QStringLiteral("PRODUTO DESTINO")},
        {"produto_movimento", [](TdfmPesquisar &p) { p.Pesquisar_produto_movimento(QString()); }, "Descrição", produto,
         QStringLiteral("PRODUTO DESTINO")},
        {"empresa", [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, "Razão Social", 1,
         valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1"))},
        {"local", [](TdfmPesquisar &p) { p.Pesquisar_local_produto(QString()); }, "Local", local,
         valor(QStringLiteral("SELECT loc_pro_nome_local FROM local_produto WHERE id = %1").arg(local))},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRespostaPesquisa pesquisa;
        // The choice has to be set up before the look-up is called, because EscolhePesquisa
        // returns only once a row has been chosen.
        pesquisa.EscolheReordenado(QString::number(c.id));
        int id = 0;
        QString nome;
        ASSERT_TRUE(EscolhePesquisa(nullptr, c.preset, QString::fromUtf8(c.coluna), id, nome));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(nome, c.esperado);
    }

    // The merge window's destination: id, code and description.
    TRespostaPesquisa pesquisa;
    pesquisa.EscolheReordenado(QString::number(produto));
    TdfmProdutoExportaMovimento janela;
    {
        TRespostaAutomatica nenhuma;
        janela.PesquisaDestino();
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    // The id goes to the tool tip and the code to the text, the same layout the merge case fills
    // in by hand. A mix-up of columns would show here as one of them in the other's place.
    EXPECT_EQ(janela.edDest_idProduto->toolTip(), QString::number(produto));
    EXPECT_EQ(janela.edDest_idProduto->text(), QStringLiteral("602"));
    EXPECT_EQ(janela.edDest_Produto->text(), QStringLiteral("PRODUTO DESTINO"));
}

// Each recipe of the list has its own "Editar..." and "Excluir..." buttons: they act on their row's product.
TEST_F(JanelasProdutosTest, EachRecipeRowEditsOrDeletesItsOwnProduct)
{
    const int bolo = novoProduto(QStringLiteral("950"), QStringLiteral("BOLO")),
              pao = novoProduto(QStringLiteral("951"), QStringLiteral("PAO")),
              ovo = novoProduto(QStringLiteral("7"), QStringLiteral("OVO"));
    // The recipes are written directly and before the window is built, so its list holds both from
    // the start.
    GravaComposicao(bolo, {{ovo, 3}});
    GravaComposicao(pao, {{ovo, 1}});
    TRespostaAutomatica resposta(mrYes);
    TdfmProdutoComposicao janela(1, localPadrao());
    ASSERT_EQ(janela.grdLista->rowCount(), 2);
    // Gives null when the cell holds no widget or one that is not a button, which is why the first
    // use is checked before anything is read from it.
    const auto botao = [&janela](int linha, int coluna) {
        return qobject_cast<QPushButton *>(janela.grdLista->cellWidget(linha, coluna));
    };
    ASSERT_EQ(janela.grdLista->item(1, 1)->text(), QStringLiteral("PAO")) << "by description";
    ASSERT_NE(botao(1, 2), nullptr);
    EXPECT_EQ(botao(1, 2)->text(), QStringLiteral("Editar..."));
    EXPECT_EQ(botao(1, 3)->text(), QStringLiteral("Excluir..."));
    // Acting on the current row would open BOLO, which sorts first, so PAO in the next check
    // proves that the button knows its own row.
    janela.grdLista->setCurrentCell(0, 0); // the current row is another one
    botao(1, 2)->click();
    EXPECT_EQ(janela.idProduto, pao);
    EXPECT_EQ(janela.paginas->currentIndex(), 1);
    // On the edit page reject only goes back a page; the window stays usable for the deletion that
    // follows.
    janela.reject(); // Esc: back to the list
    EXPECT_EQ(janela.paginas->currentIndex(), 0);
    // The button is fetched from the grid again and not kept from before, since a list that has
    // been refilled would have new buttons.
    botao(1, 3)->click();
    EXPECT_FALSE(TemComposicao(pao));
    EXPECT_TRUE(TemComposicao(bolo));
    ASSERT_EQ(janela.grdLista->rowCount(), 1);
    EXPECT_EQ(janela.grdLista->item(0, 1)->text(), QStringLiteral("BOLO"));
}

// In the recipe and commission dialogs Enter in a field moves to the next control; it presses no button and
// closes nothing.
TEST_F(JanelasProdutosTest, EnterInTheRecipeAndCommissionDialogsMovesToTheNextControl)
{
    TRespostaAutomatica resposta;
    TdfmProdutoComposicao composicao(1, localPadrao());
    composicao.Novo();
    TdfmControleProdutoComissao comissao;
    // Each dialog is paired with the field that receives the Enter. Both dialogs exist from the
    // start, but they are shown one at a time.
    for (auto [dialogo, campo] :
         {std::pair<QDialog *, QLineEdit *>{&composicao, composicao.edQuantidade}, {&comissao, comissao.edFuncionario}})
    {
        SCOPED_TRACE(dialogo->objectName().toStdString());
        dialogo->show();
        dialogo->activateWindow();
        // Activation arrives through the event loop, so it is waited for, up to two seconds. The
        // pointer is copied into the capture because a structured binding cannot be captured
        // directly before C++20.
        espera(2000, [d = dialogo] { return QApplication::activeWindow() == d; });
        // Without an active window setFocus does not make the field the application's focus
        // widget, and the checks below would say nothing about Enter.
        ASSERT_EQ(QApplication::activeWindow(), dialogo);
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent to the field as a real key would be: if the field does not consume it, the event
        // goes on to the dialog, where QDialog's usual reaction to Enter is to click the default
        // button.
        QApplication::sendEvent(campo, &enter);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_TRUE(dialogo->isVisible()) << "Enter closed the dialog";
        // Hidden before the next round, so the other dialog can become the active window.
        dialogo->hide();
    }
    // A button pressed by the Enter, such as the commission search without an employee, would have
    // left a message here.
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}
