// Label windows offscreen: a product picked by code and printed on a file port byte for byte, the description
// lines, the checks of "Adiciona", random barcodes, the nutrition label, the laser sheet's scratch rows and the
// raw label window's files and kept list.
#include "products/tests/TesteProdutos.h"
#include "products/uDadosEtiquetas.h"
#include "products/uJanelaEtiquetas.h"
#include "products/uProdutosJanelas.h"
#include "products/unEtiquetaTermica.h"
#include "products/unEtiquetaTermicaLorvan.h"
#include "products/unRelatoriosProduto.h"

#include "core/uJanelas.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "testing/Ouro.h"
#include "testing/RespostaAutomatica.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Fixture for the window tests: products and parameters go into the test database, and what a
// window prints to a file is read back from a temporary folder that lives as long as the test.
class EtiquetaJanelaTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        // Stands before the product setup and the parameter, which both need the database.
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        defineParametro(157, QStringLiteral("15"));
        // Just the path is set here and no file is created, so a test can also prove that nothing
        // was printed by checking that the file does not exist.
        porta = pasta.filePath(QStringLiteral("etiqueta.prn"));
    }
    // A product of the price list 1 at `preco`, with its barcode.
    int produto(const QString &codigo, const QString &descricao, const QString &barras, double preco)
    {
        const int id = novoProduto(codigo, descricao);
        admin->exec(QStringLiteral("UPDATE produto SET pro_cean = :b WHERE id = :id"),
                    {{QStringLiteral("b"), barras}, {QStringLiteral("id"), id}});
        // Both statements below name :id and :v, so they share one set of parameters; :v fills the
        // cash price and the term price alike.
        const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("v"), preco}};
        // The update goes first and the insert runs when it touched no row, so the helper works
        // whether or not the new product already has a row in list 1, and does not add a second
        // one.
        if (admin
                ->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = :v, lis_pro_preco_prazo = :v WHERE "
                                      "id_produto = :id AND id_lista = 1"),
                       p)
                .rowsAffected == 0)
            admin->exec(QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                                       "lis_pro_preco_prazo) VALUES (gera_id('seq_lista_produto_id'), 1, :id, :v, :v)"),
                        p);
        return id;
    }
    // The code typed and left, then the quantity typed and "Adiciona".
    static bool adicionaPorCodigo(TJanelaEtiquetas &w, const QString &codigo, const QString &quantidade)
    {
        // Setting the text does not stand for leaving the field, so CodigoSaida is called by hand
        // to load the product. The result is that of Adiciona, false when the row is refused.
        w.edCodigo->setText(codigo);
        w.CodigoSaida();
        w.edQuantidade->setText(quantidade);
        return w.Adiciona();
    }
    int modelo(const QString &descricao)
    {
        // The description must match to the last blank, as in "1 Coluna  : 11cm X 7,5cm" with its
        // two blanks before the colon. It is placed between single quotes in the SQL, so it must
        // not contain one.
        return valor(QStringLiteral("SELECT id FROM etiqueta WHERE eti_descricao = '%1'").arg(descricao)).toInt();
    }
    QByteArray lePorta()
    {
        QFile f(porta);
        // A gtest ASSERT needs a function returning void, so a file that does not open is recorded
        // as a failure and the test goes on with an empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << porta.toStdString();
        return f.readAll();
    }

    QTemporaryDir pasta;
    QString porta;
};

TEST_F(EtiquetaJanelaTest, ThePriceLabelOfAProductChosenByCodeGoesToTheFilePortByteForByte)
{
    produto(QStringLiteral("10"), QStringLiteral("CAFE 500G"), QStringLiteral("12345670"), 1.99);
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.edImpressora->setText(QStringLiteral("FILE:") + porta);
    w.selecionaModelo(modelo(QStringLiteral("1 Coluna : 5,8cm X 1,2cm")));
    // The golden file below holds the price, not the code: the direct print test that shares it
    // sets imprimeCodigo to false.
    w.rbPreco->setChecked(true);
    w.edCodigo->setText(QStringLiteral("10"));
    w.CodigoSaida();
    EXPECT_EQ(w.edDescricao->text(), QStringLiteral("CAFE 500G"));
    EXPECT_EQ(w.edBarras->text(), QStringLiteral("12345670"));
    EXPECT_EQ(w.edPreco->text(), QStringLiteral("1,99"));
    EXPECT_EQ(w.lblPreco->text(), QStringLiteral("R$ 1,99"));
    // The window is never shown in this test, so isVisible would be false for any child;
    // isVisibleTo asks whether the button would appear if the window did.
    EXPECT_FALSE(w.btnSalvarBarras->isVisibleTo(&w)) << "the stored barcode";
    w.edQuantidade->setText(QStringLiteral("1"));
    ASSERT_TRUE(w.Adiciona());
    ASSERT_EQ(w.grdEtiquetas->rowCount(), 1);
    EXPECT_TRUE(w.edCodigo->text().isEmpty()) << "fields cleared for the next product";
    w.ImprimeEpl2();
    // This is the golden file of the direct EPL2 print test, so the window has to turn the product
    // into the same row: name, barcode, code and a price written 1,99.
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/1_coluna_58x12.prn", lePorta().toStdString()));
    EXPECT_EQ(r.textos, QStringList{QStringLiteral("Impressão Enviada com sucesso!")});
}

// Leaving the code field focuses the quantity when the preview has a barcode, and always for the sheet of three
// columns 25,40mm X 66,70mm.
TEST_F(EtiquetaJanelaTest, LeavingTheCodeFocusesTheQuantityWithABarcodeOrForTheThreeColumnSheet)
{
    // Without a barcode the product gives no reason of its own to focus the quantity, so a
    // difference between the two cases can come from the model alone.
    produto(QStringLiteral("20"), QStringLiteral("SEM CODIGO"), QString(), 2.5);
    admin->exec(QStringLiteral("INSERT INTO etiqueta (id, eti_descricao, eti_largura, eti_altura, eti_entre_linhas, "
                               "eti_entre_colunas, eti_colunas) VALUES (90, '3 Colunas : 25,40mm X 66,70mm', 25, 6, "
                               "0, 0, 3)"));
    struct Caso
    {
        const char *modelo;
        bool quantidade;
    };
    for (const Caso &c : {Caso{"1 Coluna : 5,8cm X 1,2cm", false}, Caso{"3 Colunas : 25,40mm X 66,70mm", true}})
    {
        TdfmEtiquetaTermica w;
        TRespostaAutomatica r;
        w.selecionaModelo(modelo(QString::fromLatin1(c.modelo)));
        // Focus starts on the code field, so that finding it on the quantity later is the work of
        // CodigoSaida.
        w.edCodigo->setFocus();
        w.edCodigo->setText(QStringLiteral("20"));
        w.CodigoSaida();
        EXPECT_EQ(w.edDescricao->text(), QStringLiteral("SEM CODIGO")) << c.modelo;
        // focusWidget of the window gives the child that last took the focus inside it, even when
        // the window is neither shown nor active, which is what makes this check work offscreen.
        EXPECT_EQ(w.focusWidget() == w.edQuantidade, c.quantidade) << c.modelo;
    }
}

TEST_F(EtiquetaJanelaTest, DescriptionLinesWithAndWithoutTheCodeAtTheirEnd)
{
    const QString descricao = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW"); // 23 characters
    // With parameter 119 on, the first line takes 19 characters and the rest moves to the second
    // with the code. With it off, the 23 characters stay together on the first line and the second
    // is empty.
    const struct
    {
        const char *nome, *parametro119, *codigo, *texto1, *texto2;
    } casos[] = {
        // Characters 20 to 23 as they are, "-" and the code.
        {"code at the end", "TRUE", "123", "ABCDEFGHIJKLMNOPQRS", "TUVW-123"},
        {"plain lines", "FALSE", "123", "ABCDEFGHIJKLMNOPQRSTUVW", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        defineParametro(119, QString::fromLatin1(c.parametro119));
        TdfmEtiquetaTermica w;
        TRespostaAutomatica r;
        // The arguments are the product id, code, barcode, description, price and quantity. The
        // empty barcode is accepted by Adiciona, which checks a barcode when there is one.
        w.PreencheProduto(0, QString::fromLatin1(c.codigo), QString(), descricao, 2, 1);
        ASSERT_TRUE(w.Adiciona()) << r.textos.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(w.etiquetas.size(), 1);
        EXPECT_EQ(w.etiquetas[0].linha.slot.d1, QString::fromLatin1(c.texto1));
        EXPECT_EQ(w.etiquetas[0].linha.slot.d2, QString::fromLatin1(c.texto2));
    }
    // A longer description: the part before "-" keeps at most 19 less the code's length.
    defineParametro(119, QStringLiteral("TRUE"));
    TdfmEtiquetaTermica w;
    w.PreencheProduto(0, QStringLiteral("123"), QString(), QString(60, QLatin1Char('X')), 2, 1);
    ASSERT_TRUE(w.Adiciona());
    // The code has 3 characters, so 19 - 3 = 16 of the description stay before the dash and the
    // line comes to 20 characters in all.
    EXPECT_EQ(w.etiquetas[0].linha.slot.d2, QString(16, QLatin1Char('X')) + QStringLiteral("-123"));
}

TEST_F(EtiquetaJanelaTest, AddingRefusesAQuantityOfZeroAndABadEan13AndSumsTheSameCode)
{
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.PreencheProduto(0, QStringLiteral("10"), QString(), QStringLiteral("CAFE"), 1, 0);
    EXPECT_FALSE(w.Adiciona());
    w.PreencheProduto(0, QStringLiteral("10"), QStringLiteral("78910003155071"), QStringLiteral("CAFE"), 1, 1);
    EXPECT_FALSE(w.Adiciona()) << "14 digits";
    // For 789100031550 the digits in odd places add up to 22 and those in even places to 17; 22 +
    // 3 x 17 = 73, so the check digit is 7 and the 8 given here is refused.
    w.PreencheProduto(0, QStringLiteral("10"), QStringLiteral("7891000315508"), QStringLiteral("CAFE"), 1, 1);
    EXPECT_FALSE(w.Adiciona()) << "a wrong check digit";
    EXPECT_TRUE(w.etiquetas.isEmpty());
    EXPECT_TRUE(r.textos.contains(QStringLiteral("Quantidade deve ser maior que zero!")));
    // Two of the refused rows had a bad barcode; the first one had none and was refused for its
    // quantity.
    EXPECT_GE(r.textos.count(QStringLiteral("Código de Barras inválido!")), 2);
    for (double q : {2.0, 3.0})
    {
        // The fields are filled again for each round because a successful Adiciona clears them.
        // The second round finds the same code in the list and adds to its quantity, 2 + 3 = 5,
        // instead of making a new row.
        w.PreencheProduto(0, QStringLiteral("10"), QStringLiteral("7891000315507"), QStringLiteral("CAFE"), 1, q);
        ASSERT_TRUE(w.Adiciona());
    }
    ASSERT_EQ(w.etiquetas.size(), 1);
    EXPECT_DOUBLE_EQ(w.etiquetas[0].linha.quantidade, 5);
    // Calling the signal emits it as a real double click on the first cell would, so the window's
    // own handler removes the entry from etiquetas.
    w.grdEtiquetas->cellDoubleClicked(0, 0);
    EXPECT_TRUE(w.etiquetas.isEmpty()) << "a double click deletes the row";
}

TEST_F(EtiquetaJanelaTest, RandomBarcodesAreInStoreNumbersStoredOnTheProductUnlessTheParameterKeepsTheirs)
{
    const int id = produto(QStringLiteral("10"), QStringLiteral("CAFE 500G"), QString(), 1.99);
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.edCodigo->setText(QStringLiteral("10"));
    w.CodigoSaida();
    w.cbTamanhoBarras->setCurrentText(QStringLiteral("13"));
    // Generating also stores: the new number is in the product's row without a click on the save
    // button, which is why that button stays hidden.
    w.GeraBarrasAleatorio();
    const QString codigo = w.edBarras->text();
    EXPECT_EQ(codigo.size(), 13);
    // EAN-13 numbers starting with 2 are set aside for use inside a store, so a generated code
    // cannot clash with a manufacturer's.
    EXPECT_TRUE(codigo.startsWith(QLatin1Char('2'))) << codigo.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE id = %1").arg(id)), codigo);
    EXPECT_FALSE(w.btnSalvarBarras->isVisibleTo(&w));

    // The window is already open when the parameter changes, so GeraBarrasAleatorio has to read it
    // when called and not keep a value from its construction.
    defineParametro(159, QStringLiteral("TRUE"));
    w.GeraBarrasAleatorio();
    EXPECT_EQ(w.edBarras->text(), codigo);
    EXPECT_TRUE(r.textos.contains(QStringLiteral("Parâmetro ATIVO, não permite a edição do código de barras. Produto "
                                                 "já existe um código de barras válido !")));
    // A barcode typed by hand is saved by its button.
    w.edBarras->setText(QStringLiteral("7891000315507"));
    // The typed number differs from the stored one, which brings the button back. Parameter 159 is
    // still on: it holds back the random generator, not this manual save.
    EXPECT_TRUE(w.btnSalvarBarras->isVisibleTo(&w));
    w.btnSalvarBarras->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE id = %1").arg(id)),
              QStringLiteral("7891000315507"));
}

TEST_F(EtiquetaJanelaTest, ModelChecksAndNoSuccessMessageWithoutLabels)
{
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.edImpressora->setText(QStringLiteral("FILE:") + porta);
    // Index -1 leaves the combo box without a selection, the state the model check must catch
    // before anything is sent.
    w.cbModelo->setCurrentIndex(-1);
    w.ImprimeEpl2();
    // value(0) gives an empty string when no message came, so the comparison fails cleanly where
    // an index would go out of range.
    EXPECT_EQ(r.textos.value(0), QStringLiteral("Modelo de etique não informado."));
    w.selecionaModelo(modelo(QStringLiteral("2 Colunas : 50mm X 20mm")));
    w.ImprimeEpl2();
    EXPECT_FALSE(r.textos.contains(QStringLiteral("Impressão Enviada com sucesso!"))) << "an empty list sends nothing";
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(EtiquetaJanelaTest, TheNutritionModelPrintsTheProductsFactsThroughPpla)
{
    const int id = produto(QStringLiteral("10"), QStringLiteral("GRANOLA"), QString(), 9.90);
    // The nutrients not named here stay without a value; the checks below read just the
    // ingredients and the calorie line.
    admin->exec(QStringLiteral("INSERT INTO produto_nutricao (id, id_produto, pro_nut_tipo_produto, "
                               "pro_nut_ingredientes, pro_nut_valor_calorico_por, pro_nut_valor_calorico_vd) VALUES "
                               "(1, :id, 'Granola', 'aveia, mel', '130 kcal', '7%')"),
                {{QStringLiteral("id"), id}});
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.edImpressora->setText(QStringLiteral("FILE:") + porta);
    w.selecionaModelo(modelo(QStringLiteral("1 Coluna  : 11cm X 7,5cm")));
    ASSERT_TRUE(adicionaPorCodigo(w, QStringLiteral("10"), QStringLiteral("1")));
    // With this model chosen, ImprimeArgox prints the nutrition label and fetches the facts of the
    // row's product from the table; the test passes it no facts itself.
    w.ImprimeArgox();
    const QByteArray s = lePorta();
    EXPECT_TRUE(s.contains("102200003850040AVEIA, MEL\r")) << s.toStdString();
    // Values are set right in nine characters: "130 kcal" has eight and gets one blank, "7%" has
    // two and gets seven.
    EXPECT_TRUE(s.contains("110000004250850 130 KCAL\r")) << s.toStdString();
    EXPECT_TRUE(s.contains("110000004250950       7%\r")) << s.toStdString();
    EXPECT_EQ(r.textos, QStringList{QStringLiteral("Impressão Enviada com sucesso!")});
}

TEST_F(EtiquetaJanelaTest, NutritionFactsComeFromTheFirstRowEachNutrientInItsPlace)
{
    const int id = produto(QStringLiteral("11"), QStringLiteral("BISCOITO"), QString(), 4.50);
    EXPECT_TRUE(NutricaoProduto(id).ingredientes.isEmpty()) << "no row, no facts";
    // Every nutrient gets values of its own place, so that a column read into another place shows.
    QString colunas, valores;
    for (int i = 0; i < 11; ++i)
    {
        // The table gives the stem of a column name, and the suffixes _por and _vd make the
        // portion and daily value columns. Place 3, for example, stores P3 and V3, so a swap of
        // places or of the two columns fails the checks below.
        colunas += QStringLiteral(", %1_por, %1_vd").arg(QLatin1String(kNutrientes[i].coluna));
        valores += QStringLiteral(", 'P%1', 'V%1'").arg(i);
    }
    admin->exec(QStringLiteral("INSERT INTO produto_nutricao (id, id_produto, pro_nut_tipo_produto, "
                               "pro_nut_ingredientes%1) VALUES (5, :id, 'Biscoito', 'trigo'%2)")
                    .arg(colunas, valores),
                {P("id", id)});
    // A later row for the same product, with the higher id 9. It must neither replace nor complete
    // the facts of row 5.
    admin->exec(QStringLiteral("INSERT INTO produto_nutricao (id, id_produto, pro_nut_ingredientes) VALUES (9, :id, "
                               "'segunda linha')"),
                {P("id", id)});
    const TNutricaoProduto n = NutricaoProduto(id);
    EXPECT_EQ(n.tipo, QStringLiteral("Biscoito"));
    EXPECT_EQ(n.ingredientes, QStringLiteral("trigo"));
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(kNutrientes[i].coluna);
        EXPECT_EQ(n.porcao[i], QStringLiteral("P%1").arg(i));
        EXPECT_EQ(n.vd[i], QStringLiteral("V%1").arg(i));
    }
    QStringList modelos;
    for (const TModeloEtiqueta &m : ModelosEtiquetaAtivos())
        modelos << m.descricao;
    // The model has to be offered first; otherwise its absence after the update would prove
    // nothing.
    EXPECT_TRUE(modelos.contains(QStringLiteral("1 Coluna  : 11cm X 7,5cm")));
    admin->exec(QStringLiteral("UPDATE etiqueta SET eti_ativo = false WHERE eti_descricao = '1 Coluna  : 11cm X "
                               "7,5cm'"));
    // The list is asked for again after the update, so a result kept from the first call would
    // fail here.
    for (const TModeloEtiqueta &m : ModelosEtiquetaAtivos())
        EXPECT_NE(m.descricao, QStringLiteral("1 Coluna  : 11cm X 7,5cm")) << "an inactive model is not offered";
}

TEST_F(EtiquetaJanelaTest, LaserSheetsStartAtTheGivenPositionWithALabelPerUnit)
{
    // The logged-in user may print the label sheet.
    admin->execScript(QStringLiteral(
        "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (SELECT id_permissao FROM relatorio "
        "WHERE id = 51); INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT 990000 + "
        "id, 1, id_permissao, 'IMPRIMIR' FROM relatorio WHERE id = 51;"));
    // The reports object is built on this service and must go before it; declaring the service
    // first gives that order on destruction.
    TDmRelatorios servico;
    TRelatoriosProduto relatorios(servico);
    relatorios.registra(servico.store());
    EntregaModelosProduto(servico);
    int previas = 0;
    int linhasNaPrevia = 0;
    // The hook is static and replaces the preview, so no report window opens. The lambda refers to
    // local variables of this test, so the hook must be cleared before they go out of scope.
    TdfmRelatorios::MostraRelatorio() = [&](TReport &) {
        ++previas;
        linhasNaPrevia = servico.ClientDataSet1().rowCount();
    };
    // Stands in for the dialog that asks for the first free position: it answers 3 and accepts, so
    // positions 1 and 2 of the sheet are left blank.
    TdfmEtiquetaTermica::PerguntaPosicao() = [](QWidget *, QString &p) {
        p = QStringLiteral("3");
        return true;
    };
    TdfmEtiquetaTermica w;
    TRespostaAutomatica r;
    w.selecionaModelo(modelo(QStringLiteral("4 Colunas : 12,70mm x 44,45mm")));
    w.PreencheProduto(0, QStringLiteral("10"), QStringLiteral("7891000315507"), QStringLiteral("CAFE"), 1.99, 1.5);
    ASSERT_TRUE(w.Adiciona());
    w.ImprimeLaser();
    EXPECT_EQ(previas, 1) << r.textos.join(QLatin1Char('|')).toStdString();
    // Two blank positions, then two labels: a half label is one more.
    EXPECT_EQ(linhasNaPrevia, 4);
    const TReportMemDataSet &t = servico.ClientDataSet1();
    // Rows count from zero: 0 and 1 are the skipped positions, 2 and 3 the labels. Fields are
    // looked up by name, so their order in the data set does not matter.
    const auto campo = [&t](int linha, int n) {
        return t.value(linha, t.fieldIndex(QStringLiteral("ClientDataSet1Field%1").arg(n))).toString();
    };
    EXPECT_EQ(campo(1, 1), QString());
    EXPECT_EQ(campo(2, 1), QStringLiteral("CAFE"));
    EXPECT_EQ(campo(3, 3), QStringLiteral("7891000315507"));
    EXPECT_EQ(campo(3, 4), QStringLiteral("1,99"));
    EXPECT_EQ(campo(3, 6), QStringLiteral("10"));

    // A model that is no sheet prints nothing.
    w.selecionaModelo(modelo(QStringLiteral("2 Colunas : 50mm X 20mm")));
    w.ImprimeLaser();
    EXPECT_EQ(previas, 1);
    TdfmRelatorios::MostraRelatorio() = nullptr;
    TdfmEtiquetaTermica::PerguntaPosicao() = nullptr;
}

TEST_F(EtiquetaJanelaTest, RawLabelWindowWritesARowAFileAndKeepsItsListBetweenSessions)
{
    const QString antes = QDir::currentPath();
    // The window is given no path for the list it keeps, so the working directory moves to the
    // temporary folder before the first window is built.
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    produto(QStringLiteral("10"), QStringLiteral("CAFE 500G"), QStringLiteral("7891000315507"), 1.99);
    produto(QStringLiteral("11"), QStringLiteral("ACUCAR 1KG"), QStringLiteral("7896079900012"), 4.50);
    {
        TdfmEtiquetaTermicaLorvan w;
        TRespostaAutomatica r;
        // The code cannot be typed in this window, so the rows are filled through PreencheProduto.
        EXPECT_TRUE(w.edCodigo->isReadOnly());
        EXPECT_TRUE(w.rbPreco->isChecked());
        EXPECT_EQ(w.colunas(), 2);
        w.PreencheProduto(1, QStringLiteral("10"), QStringLiteral("7891000315507"), QStringLiteral("CAFE 500G"), 1.99,
                          3);
        ASSERT_TRUE(w.Adiciona());
        w.PreencheProduto(2, QStringLiteral("11"), QStringLiteral("7896079900012"), QStringLiteral("ACUCAR 1KG"), 4.5,
                          1);
        ASSERT_TRUE(w.Adiciona());
        // The button's id in the group is the number of columns, so this changes the default of
        // two to three.
        w.rgColunas->button(3)->setChecked(true);
        // This window takes a plain path, without the FILE: prefix the other label window uses.
        w.edImpressora->setText(porta);
        w.ImprimeZebra();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Impressão Enviada com sucesso!")});
        // Four labels on three columns: the path holds the last row, one label and two empty columns.
        const QByteArray s = lePorta();
        EXPECT_TRUE(s.contains("A12,12,0,1,1,2,N,\"ACUCAR 1KG\"\r\n")) << s.toStdString();
        // Unused columns are still written, with an empty barcode at their own position, so their
        // commands are present without data.
        EXPECT_TRUE(s.contains("B317,62,0,E30,2,4,66,B,\"\"\r\n")) << s.toStdString();
        EXPECT_TRUE(s.contains("B596,62,0,E30,2,4,66,B,\"\"\r\n")) << s.toStdString();
        EXPECT_FALSE(s.contains("CAFE")) << "the first row's file was replaced";
    }
    {
        // The first window is gone by now, closed with its block, so what this one shows must have
        // come from the kept file.
        TdfmEtiquetaTermicaLorvan w;
        ASSERT_EQ(w.etiquetas.size(), 2) << "the list came back";
        EXPECT_EQ(w.etiquetas[0].linha.slot.d1, QStringLiteral("CAFE 500G"));
        EXPECT_DOUBLE_EQ(w.etiquetas[0].linha.quantidade, 3);
        EXPECT_EQ(w.grdEtiquetas->rowCount(), 2);
        w.LimparEtiquetas();
    }
    // The former directory is restored before pasta is destroyed and its folder, the current one
    // until here, is removed.
    QDir::setCurrent(antes);
}

// Every product window the main menu names opens from its class name (the two that first ask for a stock place
// are left out: they show a dialog before the window).
TEST_F(EtiquetaJanelaTest, TheMenusProductWindowsAreRegisteredUnderTheirClassNames)
{
    // Fills the registry that JanelaRegistrada searches; without this call the lookups below would
    // depend on some other test having run.
    RegistraJanelasProdutos();
    for (const char *classe :
         {"TdfmProduto", "TdfmLista", "TdfmMarca", "TdfmUnidadeMedida", "TdfmGrupoProduto", "TdfmMovimentoEstoque",
          "TdfmProdutoRecontagem", "TdfmRecontagemRapida", "TdfmVisualizacaoEstoque", "TdfmSugestaoCompras",
          "TdfmAcompanhamentoProdutos", "TdfmListagemNfe_Nfce", "TdfmListagemProdutosMonofasicos", "TdfmAgronomo",
          "TdfmArt", "TdfmReceituario", "TdfmEtiquetaTermica", "TdfmEtiquetaTermicaLorvan"})
    {
        SCOPED_TRACE(classe);
        TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_TRUE(j && j->cria);
        // The window is made without a parent, so nothing else would delete it; the pointer frees
        // it at the end of each round.
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        ASSERT_TRUE(w);
        // className gives the nearest class that has its own Q_OBJECT macro. A window class
        // without the macro, or a name registered with the wrong factory, shows up here under
        // another name.
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(classe));
    }
}
