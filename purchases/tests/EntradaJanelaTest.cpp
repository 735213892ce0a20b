// The user's road through the goods-entry window offscreen: the supplier XML by "Ler Arquivo Xml (F7)", its
// items by "&Avançar", the closing and "&Finaliza", then the search and the cancellation panels; and the
// windows as the main menu finds them by class name.
#include "core/catalogues/uConstantes.h"
#include "core/uJanelas.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "issuing/unDmNFE.h"
#include "people/unDmPessoaCompleto.h"
#include "products/unDmProduto.h"
#include "products/unDesconto.h"
#include "products/unEtiquetaTermica.h"
#include "purchases/tests/TesteEntrada.h"
#include "purchases/uRelatoriosEntrada.h"
#include "purchases/unEntrada.h"
#include "purchases/unImportacaoXMLSaida.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

class EntradaJanelaTest : public TTesteEntrada
{
protected:
    // The supplier's note of one item loaded into `j` with nothing asked; the XML panel shows it.
    void carregaNota(TdfmEntrada &j)
    {
        j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        j.Caminho_Temp = arquivo(GeraNotaFornecedor(TNotaTeste{}));
        TRespostaAutomatica nada;
        j.btnXML->click();
        ASSERT_EQ(j.dm().TbItens_XML.size(), 1) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    // A click on `botao` while table `tabela` is away: one message, `lead` followed by the server's text naming it.
    void falhaSemTabela(const char *tabela, QPushButton *botao, const QString &lead)
    {
        const QString nome = QString::fromLatin1(tabela);
        sql(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fora").arg(nome));
        {
            TRespostaAutomatica falha;
            botao->click();
            EXPECT_EQ(falha.textos.size(), 1);
            const QString texto = falha.textos.value(0);
            EXPECT_TRUE(texto.startsWith(lead)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(nome)) << texto.toStdString();
        }
        sql(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(nome));
    }
    // Reference rows the item editor's look-ups list (read when the window opens) and a product of code 920.
    void referenciasDoEditor()
    {
        sql("INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao) VALUES (1102, '1102', 'COMPRA PARA "
            "COMERCIALIZACAO', 'E') ON CONFLICT DO NOTHING");
        sql("INSERT INTO cst_icms (id, cst_icms_codigo, cst_icms_descricao) SELECT 990000, '00', 'TRIBUTADA "
            "INTEGRALMENTE' WHERE NOT EXISTS (SELECT 1 FROM cst_icms WHERE cst_icms_codigo = '00')");
        sql("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (73181500, 73, 7318, "
            "'PARAFUSOS') ON CONFLICT DO NOTHING");
        sql("INSERT INTO marca (id, mar_descricao) VALUES (990002, 'ACO FORTE')");
        sql("INSERT INTO produto (pro_codigo, pro_descricao, pro_cean, id_unidade_medida, pro_ativo, id_ncm, "
            "id_marca) VALUES ('920', 'PARAFUSO ROSCA SOBERBA', '7891234567895', 2, true, 73181500, 990002)");
    }
    static void sai(QWidget *w)
    {
        if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
            emit s->editingFinished();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            emit e->editingFinished();
    }
    static void digita(QDoubleSpinBox *s, double v)
    {
        s->setValue(v);
        sai(s);
    }
    // The window on screen and active, so that the focus moves as the user sees it.
    static void ativa(TdfmEntrada &w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::setActiveWindow(&w);
    }
    static void enter(QWidget *w)
    {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &k);
    }
    // The note loaded, advanced and finalised by the buyer, the print declined (or accepted with `imprime`).
    void gravaPelaJanela(TdfmEntrada &j, const TNotaTeste &n, bool imprime = false)
    {
        j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
        j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
        j.btnXML->click();
        j.BtnCarregaXML->click();
        j.BtnAvanca->click();
        TRespostaAutomatica resposta(imprime ? mrYes : mrNo);
        j.btnFinaliza->click();
        ASSERT_EQ(resposta.textos, QStringList{QStringLiteral("Confirma Impressão ?")});
    }
};

TEST_F(EntradaJanelaTest, LoadFinaliseSearchAndCancelThroughTheWindow)
{
    TNotaTeste n;
    n.duplicatas = {{EncodeDate(2025, 2, 9), "50"}, {EncodeDate(2025, 3, 11), "50"}};
    const QString caminho = arquivo(GeraNotaFornecedor(n));
    // Nothing before the print question may ask anything.
    auto inesperada = std::make_unique<TRespostaAutomatica>();
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/"); // the program finds them beside it
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    j.Caminho_Temp = caminho;
    j.btnXML->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.pnItens_XML) << inesperada->textos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(j.Grid_Prod_Vinculacao->rowCount(), 1);
    EXPECT_EQ(j.Grid_Prod_Vinculacao->item(0, 6)->text(), QStringLiteral("2102")); // São Paulo to Cuiabá
    // Beside the link, the supplier's item as the note has it: his code, description, NCM and his own CFOP.
    ASSERT_EQ(j.Grid_ITENS_XML->rowCount(), 1);
    EXPECT_EQ(j.Grid_ITENS_XML->horizontalHeaderItem(6)->text(), QStringLiteral("CFOP origem"));
    EXPECT_EQ(j.Grid_ITENS_XML->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(j.Grid_ITENS_XML->item(0, 1)->text(), QStringLiteral("FORN-1"));
    EXPECT_EQ(j.Grid_ITENS_XML->item(0, 2)->text(), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(j.Grid_ITENS_XML->item(0, 4)->text(), QStringLiteral("73181500"));
    EXPECT_EQ(j.Grid_ITENS_XML->item(0, 6)->text(), QStringLiteral("5102"));
    j.Grid_Prod_Vinculacao->setCurrentCell(0, 2);
    EXPECT_EQ(j.Grid_ITENS_XML->currentRow(), 0) << "one item is current in both grids";
    EXPECT_EQ(j.lbRegistroItensXml->text(), QStringLiteral("Registro 1 de 1"));
    j.resize(1366, 768);
    j.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.grab().save(QStringLiteral("/tmp/letra14-entrada-xml.png")));
    j.BtnCarregaXML->click();
    ASSERT_EQ(j.Grid_Produtos->rowCount(), 1);
    j.BtnAvanca->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.pnFecha) << inesperada->textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(j.Grid_Parcelas->rowCount(), 2);
    EXPECT_TRUE(inesperada->textos.isEmpty()) << inesperada->textos.join(QLatin1Char('\n')).toStdString();
    inesperada.reset();
    {
        TRespostaAutomatica nao(mrNo); // "Confirma Impressão ?" answered No
        j.btnFinaliza->click();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Confirma Impressão ?")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = 5 AND doc_numero = 42")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar WHERE pag_numero IN ('42/1', '42/2')")), 2);
    EXPECT_EQ(j.Grid_Produtos->rowCount(), 0); // reset for the next entry
    // The cleared form says the entry was saved, and which document it is.
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_EQ(dfmAviso->lblMensagem->text(), QStringLiteral("Entrada gravada: documento nº 42."));

    // The same note loaded again is refused at once, before its items and instalments are offered.
    {
        QWidget *const painel = j.paineis->currentWidget();
        TRespostaAutomatica ok;
        j.Caminho_Temp = caminho;
        j.btnXML->click();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("Nota fiscal com chave ")));
        EXPECT_TRUE(ok.textos[0].endsWith(
            QStringLiteral(" já lançada, verifique em busca documento. Documento não será gravado.")));
        EXPECT_EQ(j.paineis->currentWidget(), painel);
        EXPECT_EQ(j.Grid_Prod_Vinculacao->rowCount(), 0);
    }

    j.btnBuscaDoc->click();
    j.Edit5->setValue(42);
    j.btnBuscar->click();
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 1);
    EXPECT_EQ(j.Grid_Busca_Doc->item(0, 2)->text(), QStringLiteral("1234"));
    // The supplier XML of the entry saved from the grid is the file loaded.
    {
        TRespostaAutomatica ok;
        const QString copia = QString::fromStdString(nfeteste::PastaTemp()) + QStringLiteral("/copia.xml");
        j.SalvarXML1Click(copia);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Arquivo salvo com sucesso.")});
        QFile a(copia), b(caminho);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
    // A place that cannot be written says the error's kind and text, then that nothing was saved.
    {
        TRespostaAutomatica falha;
        const QString fora = QString::fromStdString(nfeteste::PastaTemp()) + QStringLiteral("/nao-existe/copia.xml");
        j.SalvarXML1Click(fora);
        ASSERT_EQ(falha.textos.size(), 2) << falha.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(falha.textos[0].startsWith(QStringLiteral("std::runtime_error erro, com menssagem : ")))
            << falha.textos[0].toStdString();
        EXPECT_TRUE(falha.textos[0].contains(fora)) << falha.textos[0].toStdString();
        EXPECT_EQ(falha.textos[1], QStringLiteral("Houve um erro aosalvar o arquivo xml."));
        EXPECT_FALSE(QFile::exists(fora));
    }
    // A stored XML that lost its text saves nothing and says so; opening it says so too and opens nothing.
    {
        const int idXml = j.Grid_Busca_Doc->item(0, 0)->data(Qt::UserRole + 1).toInt();
        ASSERT_GT(idXml, 0);
        const QByteArray guardado = admin->exec(QStringLiteral("SELECT xml_arquivo FROM xml WHERE id = %1").arg(idXml))
                                        .rows[0][0]
                                        .toByteArray();
        sql(QStringLiteral("UPDATE xml SET xml_arquivo = NULL WHERE id = %1").arg(idXml));
        TRespostaAutomatica falha;
        const QString vazio = QString::fromStdString(nfeteste::PastaTemp()) + QStringLiteral("/vazio.xml");
        QFile::remove(vazio);
        j.SalvarXML1Click(vazio);
        ASSERT_EQ(falha.textos.size(), 2) << falha.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(falha.textos[0].startsWith(QStringLiteral("std::runtime_error erro, com menssagem : ")))
            << falha.textos[0].toStdString();
        EXPECT_EQ(falha.textos[1], QStringLiteral("Houve um erro aosalvar o arquivo xml."));
        EXPECT_FALSE(QFile::exists(vazio));
        bool aberto = false;
        j.AbreArquivo = [&](const QString &) { return aberto = true; };
        j.AbrirXMLdoFornecedor1Click();
        EXPECT_FALSE(aberto);
        ASSERT_EQ(falha.textos.size(), 3) << falha.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(falha.textos[2].startsWith(
            QStringLiteral("Ocorreu um erro ao abrir o arquivo xml do documento selecionado ! Motivo... \r")));
        j.AbreArquivo = nullptr;
        sql(QStringLiteral("UPDATE xml SET xml_arquivo = :t WHERE id = %1").arg(idXml), {P("t", guardado)});
    }
    // "S&elecionar" brings the entry back with its item and instalments.
    j.BitBtn2->click();
    EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
    ASSERT_EQ(j.Grid_Produtos->rowCount(), 1);
    EXPECT_EQ(j.Grid_Parcelas->rowCount(), 2);
    EXPECT_EQ(j.edtChaveNota->text().size(), 44);

    j.btnCancelaDoc->click();
    j.edNumeroCancela->setValue(42);
    j.EdtMotivo_Cancela->setText(QStringLiteral("ERRO DE DIGITAÇÃO"));
    {
        TRespostaAutomatica ok;
        j.btnCancela->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Documento cancelado com sucesso. ")});
    }
    EXPECT_EQ(j.Grid_Cancela->item(0, 3)->text(), QStringLiteral("Sim"));
    {
        TRespostaAutomatica ok;
        j.btnCancela->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Documento já cancelado. ")});
    }
}

// "Confirma Impressão ?" answered Sim showed nothing: the entry document, report 12, had no template nor data.
TEST_F(EntradaJanelaTest, PrintingTheSavedEntryShowsItsDocument)
{
    TDmRelatorios relatorios; // the session's report service, as after the login
    DmRelatorios = &relatorios;
    RegistraRelatoriosEntrada();
    EtapasInicio().criaModulosPosLogin();
    QStringList mostrados;
    const auto anterior = TdfmRelatorios::MostraRelatorio();
    TdfmRelatorios::MostraRelatorio() = [&](TReport &r) {
        for (int p = 0; p < r.prepared().pages.size(); ++p)
            mostrados << r.prepared().pageText(p).join(QLatin1Char(' '));
    };
    TNotaTeste n;
    n.duplicatas = {{EncodeDate(2025, 2, 9), "100"}};
    TdfmEntrada j;
    gravaPelaJanela(j, n, true);
    TdfmRelatorios::MostraRelatorio() = anterior;
    ASSERT_EQ(mostrados.size(), 1) << "one page shown";
    const QString codigo =
        valor(QStringLiteral("SELECT p.pro_codigo FROM documento_produto dp JOIN produto p ON p.id = "
                             "dp.id_produto"));
    for (const QString &t : {QStringLiteral("Documento de Entrada"), QStringLiteral("Documento Nº: 42"),
                             QStringLiteral("LOJA DE TESTE & CIA LTDA"), QStringLiteral("11222333000181"),
                             QStringLiteral("Comprador: COMPRADOR"), codigo, QStringLiteral("PARAFUSO SEXTAVADO"),
                             QStringLiteral("25,00"), QStringLiteral("Total do Documento: 100,00")})
        EXPECT_TRUE(mostrados[0].contains(t)) << t.toStdString() << " em: " << mostrados[0].toStdString();
    DmRelatorios = nullptr;
}

TEST_F(EntradaJanelaTest, TheMenuFindsBothWindowsByClassName)
{
    RegistraJanelasEntrada();
    for (const char *classe : {"TdfmEntrada", "TdfmImportacaoXMLSaida"})
    {
        TJanelaRegistrada *r = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_NE(r, nullptr) << classe;
        std::unique_ptr<QWidget> w(r->cria(nullptr));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(classe));
    }
}

TEST_F(EntradaJanelaTest, ItemsTypedByHandAreRecomputedCheckedAddedAndTakenBack)
{
    referenciasDoEditor();
    TdfmEntrada j;
    ASSERT_EQ(j.PgProdutos->count(), 4);

    // A code that does not exist clears the product fields.
    j.edItemProduto->setText(QStringLiteral("RESTO"));
    {
        TRespostaAutomatica ok;
        j.edItemCod->setText(QStringLiteral("99999"));
        sai(j.edItemCod);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Produto não encontrado. ")});
    }
    EXPECT_TRUE(j.edItemProduto->text().isEmpty());
    j.edItemCod->setText(QStringLiteral("920"));
    sai(j.edItemCod);
    EXPECT_EQ(j.edItemProduto->text(), QStringLiteral("PARAFUSO ROSCA SOBERBA"));
    EXPECT_EQ(j.edItemBarras->text(), QStringLiteral("7891234567895"));
    EXPECT_EQ(j.edItemMarca->text(), QStringLiteral("ACO FORTE"));
    EXPECT_EQ(j.EdtNCM->text(), QStringLiteral("73181500"));

    // Leaving the fields: 0 becomes 1; 2 x 10,5555 less 10 % -> 2,11 and 19,00; negatives become 0; the ICMS value
    // follows its rate over the base.
    digita(j.edItemQuantidade, 0);
    EXPECT_DOUBLE_EQ(j.edItemQuantidade->value(), 1);
    digita(j.edItemQuantidade, 2);
    digita(j.edItemUnitario, 10.5555);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 21.11);
    digita(j.edItemDescontoPorcentagem, 10);
    EXPECT_DOUBLE_EQ(j.edItemDescontoValor->value(), 2.11);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 19.00);
    digita(j.edItemFrete, -5);
    EXPECT_DOUBLE_EQ(j.edItemFrete->value(), 0);
    j.edItemBCICMS->setValue(19);
    digita(j.edItemALIICMS, 12);
    EXPECT_DOUBLE_EQ(j.edItemVLRICMS->value(), 2.28);

    // No CFOP, then no CST: refused with the field's message, nothing added.
    for (const char *esperado : {"Preenchimento de CFOP Obrigatório", "Preenchimento de CST Obrigatório"})
    {
        TRespostaAutomatica ok;
        enter(j.edItemTotal);
        EXPECT_EQ(ok.textos, QStringList{QString::fromUtf8(esperado)});
        EXPECT_TRUE(j.dm().TbItens.isEmpty());
        if (j.EdItemCFOP->currentIndex() < 0)
            j.EdItemCFOP->setCurrentIndex(j.EdItemCFOP->findText(QStringLiteral("1102")));
    }
    j.edtItemCST->setCurrentIndex(j.edtItemCST->findText(QStringLiteral("000")));
    ASSERT_GE(j.edtItemCST->currentIndex(), 0);
    j.edtImposto_IPI->setValue(5);
    enter(j.edItemTotal);
    ASSERT_EQ(j.dm().TbItens.size(), 1);
    EXPECT_EQ(j.Grid_Produtos->rowCount(), 1);
    EXPECT_TRUE(j.edItemProduto->text().isEmpty()); // fields cleared for the next item
    {
        const TItemEntrada &i = j.dm().TbItens[0];
        EXPECT_EQ(i.ORDEM, 1);
        EXPECT_EQ(i.CFOP, QStringLiteral("1102"));
        EXPECT_EQ(i.CST, QStringLiteral("000"));
        EXPECT_EQ(i.DESCONTO_RS, Currency::fromText("2.11"));
        EXPECT_EQ(i.VICMS, Currency::fromText("2.28"));
        EXPECT_DOUBLE_EQ(i.IMPOSTO_IPI, 5);
        EXPECT_GT(i.ID_PRODUTO, 0);
    }

    // A second item outside the total ("<>" unticked): in the goods value, not in the entry total.
    j.edItemCod->setText(QStringLiteral("920"));
    sai(j.edItemCod);
    j.EdItemCFOP->setCurrentIndex(j.EdItemCFOP->findText(QStringLiteral("1102")));
    j.edtItemCST->setCurrentIndex(j.edtItemCST->findText(QStringLiteral("000")));
    digita(j.edItemQuantidade, 1);
    digita(j.edItemUnitario, 5);
    j.chkTotaliza->setChecked(false);
    j.PgProdutos->setCurrentIndex(3);
    enter(j.edtVenda_Vista);
    ASSERT_EQ(j.dm().TbItens.size(), 2);
    EXPECT_EQ(j.PgProdutos->currentIndex(), 0);
    EXPECT_EQ(j.dm().TbItens[1].ORDEM, 2);
    EXPECT_EQ(j.dm().totais.produtos, Currency::fromText("26.11"));
    EXPECT_EQ(j.dm().totais.total, Currency::fromText("19.00"));
    // Each total in its own read-only box under its caption: the ICMS of both rows, the goods of both, the entry
    // total of the first only.
    Currency bc, icms;
    for (const TItemEntrada &i : j.dm().TbItens)
    {
        bc += i.BCICMS;
        icms += i.VICMS;
    }
    EXPECT_GE(icms, Currency::fromText("2.28"));
    const std::pair<QDoubleSpinBox *, double> totais[] = {{j.edTotalProdutos, 26.11},
                                                          {j.edTotalBCICMS, bc.toDouble()},
                                                          {j.edTotalVLICMS, icms.toDouble()},
                                                          {j.edTotalDesconto, 2.11},
                                                          {j.edTotalNF, 19.00},
                                                          {j.edtTotalNota, 19.00}};
    for (const auto &t : totais)
    {
        EXPECT_DOUBLE_EQ(t.first->value(), t.second);
        EXPECT_TRUE(t.first->isReadOnly());
    }
    QStringList rotulos;
    for (const QLabel *l : j.findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *r : {"Valor mercadorias", "Bc icms", "Valor icms", "Bc icms st", "Valor icms st", "Valor frete",
                          "Valor seguro", "Valor desconto", "Valor ipi", "Valor outro", "Valor total"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    j.resize(1366, 708);
    j.show();
    GuardaTela(&j, QStringLiteral("entrada-itens"));

    // The first row taken back and added again keeps its number and its place.
    j.Grid_ProdutosDblClick(0);
    EXPECT_EQ(j.dm().TbItens.size(), 1);
    EXPECT_DOUBLE_EQ(j.edItemDescontoValor->value(), 2.11);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 19.00);
    EXPECT_EQ(j.EdItemCFOP->currentText(), QStringLiteral("1102"));
    digita(j.edItemQuantidade, 3);
    digita(j.edItemUnitario, 10);
    digita(j.edItemDescontoValor, 0);
    EXPECT_DOUBLE_EQ(j.edItemDescontoPorcentagem->value(), 0);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 30);
    enter(j.edItemTotal);
    ASSERT_EQ(j.dm().TbItens.size(), 2);
    EXPECT_EQ(j.dm().TbItens[0].ORDEM, 1);
    EXPECT_DOUBLE_EQ(j.dm().TbItens[0].QUANTIDADE, 3);
    EXPECT_EQ(j.dm().TbItens[1].ORDEM, 2);
    EXPECT_EQ(j.dm().totais.total, Currency(30));
}

// A row of 1,000 units at 2.0833333333 (a supplier's unit value of ten decimals) taken back for correction: the box
// shows 2,0833, but leaving it, a discount of 10 % and adding the row again keep the ten decimals, so the value stays
// 1,000 x 2.0833333333 = 2,083.33 (not 2,083.30) and the discount 208.33; a unit typed anew replaces it.
TEST_F(EntradaJanelaTest, ARowTakenBackKeepsItsUnitValueOfTenDecimals)
{
    referenciasDoEditor();
    TdfmEntrada j;
    std::optional<TItemEntrada> i = j.dm().ProdutoPorCodigo(QStringLiteral("920"));
    ASSERT_TRUE(i.has_value());
    i->NCM = QStringLiteral("73181500");
    i->CFOP = QStringLiteral("1102");
    i->CST = QStringLiteral("000");
    i->QUANTIDADE = 1000;
    i->VALOR_UNITARIO = TDecimal::fromText("2.0833333333");
    {
        TRespostaAutomatica ok;
        ASSERT_TRUE(j.dm().Adiciona_Item(*i)) << ok.textos.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(j.dm().TbItens[0].VPROD, Currency::fromText("2083.33"));

    j.Grid_ProdutosDblClick(0);
    EXPECT_DOUBLE_EQ(j.edItemUnitario->value(), 2.0833);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 2083.33);
    sai(j.edItemUnitario);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 2083.33);
    digita(j.edItemDescontoPorcentagem, 10);
    EXPECT_DOUBLE_EQ(j.edItemDescontoValor->value(), 208.33);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 1875.00);
    {
        TRespostaAutomatica ok;
        enter(j.edItemTotal);
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(j.dm().TbItens.size(), 1);
    EXPECT_EQ(j.dm().TbItens[0].VALOR_UNITARIO, TDecimal::fromText("2.0833333333"));
    EXPECT_EQ(j.dm().TbItens[0].VPROD, Currency::fromText("2083.33"));
    EXPECT_EQ(j.dm().TbItens[0].DESCONTO_RS, Currency::fromText("208.33"));

    j.Grid_ProdutosDblClick(0);
    digita(j.edItemDescontoValor, 0);
    digita(j.edItemUnitario, 2.0834);
    EXPECT_DOUBLE_EQ(j.edItemTotal->value(), 2083.40);
    enter(j.edItemTotal);
    ASSERT_EQ(j.dm().TbItens.size(), 1);
    EXPECT_EQ(j.dm().TbItens[0].VALOR_UNITARIO, TDecimal::fromText("2.0834"));
    EXPECT_EQ(j.dm().TbItens[0].VPROD, Currency::fromText("2083.40"));
}

TEST_F(EntradaJanelaTest, TheWindowFitsTheSmallestScreen)
{
    TdfmEntrada j;
    const QSize s = j.minimumSizeHint().expandedTo(j.minimumSize());
    EXPECT_LE(s.width(), 1366);
    EXPECT_LE(s.height(), 768 - 60); // the title bar and the task bar
}

TEST_F(EntradaJanelaTest, XmlItemsAreCorrectedInTheLinkingBatchAndTaxGrids)
{
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(TNotaTeste{})); // 4 x 25,00 from São Paulo to Cuiabá
    j.btnXML->click();
    ASSERT_EQ(j.Grid_Prod_Vinculacao->rowCount(), 1);
    auto celula = [](QTableWidget *g, int c) { return g->item(0, c)->text(); };
    // A factor of 12: 48 own units at 100,00 / 48, the item's value kept, in Brazilian decimals.
    j.Grid_Prod_Vinculacao->item(0, 7)->setText(QStringLiteral("12"));
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 8), QStringLiteral("48,0000"));
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 9), QStringLiteral("2,0833"));
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 10), QStringLiteral("100,00"));
    // A factor that is not a number is refused and changes nothing.
    {
        TRespostaAutomatica ok;
        j.Grid_Prod_Vinculacao->item(0, 7)->setText(QStringLiteral("doze"));
        EXPECT_EQ(ok.textos.size(), 1);
    }
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 7), QStringLiteral("12,0000"));
    // Consumption by a click, from another state: 2556; a second click restores the proposed CFOP.
    emit j.Grid_Prod_Vinculacao->cellClicked(0, 13);
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 6), QStringLiteral("2556"));
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 13), QStringLiteral("X"));
    emit j.Grid_Prod_Vinculacao->cellClicked(0, 13);
    EXPECT_EQ(celula(j.Grid_Prod_Vinculacao, 6), QStringLiteral("2102"));
    // Batch data and cost percentages typed; the margin makes the prices: 2,0833 x 1,10 x 1,40 = 3,21.
    j.Grid_lote->item(0, 0)->setText(QStringLiteral("P-9"));
    for (int c = 0; c < 9; ++c)
        j.Grid_Imposto->item(0, c)->setText(c == 0 ? QStringLiteral("10") : QStringLiteral("0"));
    j.Grid_Imposto->item(0, 9)->setText(QStringLiteral("40"));
    EXPECT_EQ(celula(j.Grid_Imposto, 11), QStringLiteral("3,21"));
    EXPECT_EQ(celula(j.Grid_Imposto, 10), QStringLiteral("3,21"));
    j.BtnCarregaXML->click();
    ASSERT_EQ(j.dm().TbItens.size(), 1);
    const TItemEntrada &i = j.dm().TbItens[0];
    EXPECT_DOUBLE_EQ(i.QUANTIDADE, 48);
    EXPECT_DOUBLE_EQ(i.QUANTIDADE_CONVERTIDA, 12);
    EXPECT_DOUBLE_EQ(i.IMPOSTO_IPI, 10);
    EXPECT_DOUBLE_EQ(i.MARGEM_LUCRO, 40);
    EXPECT_EQ(i.VENDA_PRAZO, Currency::fromText("3.21"));
    EXPECT_EQ(i.PARTIDA, QStringLiteral("P-9"));
    EXPECT_EQ(i.CFOP, QStringLiteral("2102"));
}

namespace
{
// The DANFE requests that reach the printing service.
class TImpressaoTeste : public TImpressaoNfe
{
public:
    QString Imprime(TZOVaNFe &, const TImpressaoDocumento &p) override
    {
        pedidos.push_back(p);
        return QString();
    }
    bool ImprimeReceituario(int, const QString &, int) override { return false; }
    std::vector<TImpressaoDocumento> pedidos;
};
} // namespace

TEST_F(EntradaJanelaTest, ASavedEntryOpensItsXmlPrintsItsDanfeAndFillsTheLabels)
{
    TNotaTeste n;
    n.duplicatas = {{EncodeDate(2025, 2, 9), "100"}};
    const QString caminho = arquivo(GeraNotaFornecedor(n));
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    j.Caminho_Temp = caminho;
    j.btnXML->click();
    j.BtnCarregaXML->click();
    j.BtnAvanca->click();
    {
        TRespostaAutomatica nao(mrNo);
        j.btnFinaliza->click();
    }
    // Nothing below may ask anything.
    TRespostaAutomatica inesperada;
    j.btnBuscaDoc->click();
    j.btnBuscar->click();
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 1);
    j.Grid_Busca_Doc->setCurrentCell(0, 0);
    QFile original(caminho);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray texto = original.readAll();

    // "Abrir XML do Fornecedor": the stored text in a file only its user reads, handed to the desktop.
    QStringList abertos;
    j.AbreArquivo = [&](const QString &c) {
        abertos << c;
        return true;
    };
    j.AbrirXMLdoFornecedor1Click();
    ASSERT_EQ(abertos.size(), 1);
    {
        QFile f(abertos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), texto);
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                     QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }
    j.AbrirXMLdoFornecedor1Click(); // the previous copy goes
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_FALSE(QFile::exists(abertos[0]));

    // "Imprimir Danfe Fornecedor": the A4 DANFE of the entry's NF-e, from its stored text, on template 14 (a
    // small one delivered here; the print service of this test does not draw it).
    sql("INSERT INTO relatorio (id, id_permissao) SELECT 14, min(id) FROM permissao ON CONFLICT (id) DO UPDATE SET "
        "rel_arquivo = NULL");
    const QByteArray modelo = QByteArrayLiteral(R"(<report name="d"><page paper="A4"><band type="title" name="T" )"
                                                R"(height="5"><text name="N" left="0" top="0" width="80" height="5">)"
                                                R"(DANFE</text></band></page></report>)");
    TDmRelatorios relatorios; // the program's report module, through which the template is found
    ASSERT_TRUE(relatorios.EntregaModelo(14, modelo));
    TDmNfe nfe;
    ASSERT_EQ(DmNfe, &nfe);
    TImpressaoTeste impressao;
    nfe.setImpressao(&impressao);
    j.ImprimirDanfeFornecedor1Click();
    ASSERT_EQ(impressao.pedidos.size(), 1u) << inesperada.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impressao.pedidos[0].saida, TImpressaoDocumento::isImprimir);
    EXPECT_EQ(impressao.pedidos[0].componente, TImpressaoDocumento::icA4);
    EXPECT_TRUE(impressao.pedidos[0].modelo.contains("DANFE"));
    EXPECT_TRUE(impressao.pedidos[0].xml.contains(QByteArrayLiteral("<nNF>1234</nNF>")));
    nfe.setImpressao(nullptr);

    // "Abrir Etiquetas": one label line per item, with its code and the entry's quantity.
    sql("UPDATE lista_produto SET lis_pro_preco = 9.9, lis_pro_preco_prazo = 10.5 WHERE id_lista = 1");
    const QString codigo =
        valor(QStringLiteral("SELECT p.pro_codigo FROM documento_produto dp JOIN produto p ON p.id = "
                             "dp.id_produto"));
    j.BitBtn5->click();
    TdfmEtiquetaTermica *etiquetas = j.PreparaEtiqueta(j.Grid_Busca_Doc->item(0, 0)->data(Qt::UserRole).toLongLong());
    ASSERT_NE(etiquetas, nullptr);
    ASSERT_EQ(etiquetas->etiquetas.size(), 1); // filled again, not added twice
    EXPECT_EQ(etiquetas->etiquetas[0].linha.slot.cod, codigo);
    EXPECT_DOUBLE_EQ(etiquetas->etiquetas[0].linha.quantidade, 4);
    EXPECT_TRUE(etiquetas->etiquetas[0].linha.slot.pre.contains(QStringLiteral("10,50")))
        << etiquetas->etiquetas[0].linha.slot.pre.toStdString(); // the term price, the window's default
    delete etiquetas;
    EXPECT_TRUE(inesperada.textos.isEmpty()) << inesperada.textos.join(QLatin1Char('\n')).toStdString();
}

namespace
{
// A person as the people register's quick insert writes it, with its address in `cidade`.
int RegistraPessoa(const char *nome, const char *cnpj, int cidade, bool fornecedor, bool transportadora)
{
    TdmPessoaCompleto pessoas;
    TClienteRapido c;
    c.pessoa.nome = QString::fromUtf8(nome);
    c.pessoa.tipo = QStringLiteral("J");
    c.pessoa.cnpj = QString::fromLatin1(cnpj);
    c.pessoa.fornecedor = fornecedor;
    c.pessoa.transportadora = transportadora;
    c.endereco.endereco = QStringLiteral("RUA DAS PALMEIRAS");
    c.endereco.numero = QStringLiteral("10");
    c.endereco.bairro = QStringLiteral("CENTRO");
    c.endereco.idCidade = cidade;
    const TRecusa r = pessoas.GravaClienteRapido(c);
    EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
    return c.pessoa.id;
}

// A product as the products register writes it.
int RegistraProduto(const QString &codigo, const QString &descricao, int tipoProduto)
{
    TdmProduto produtos;
    TProduto p;
    p.tipoProduto = QString::number(tipoProduto);
    p.codigo = codigo;
    p.descricao = descricao;
    p.genero = QStringLiteral("1");
    p.ncm = QStringLiteral("73181500");
    p.idUnidade = 2;
    p.idTipoTributo = 1;
    const TRecusaProduto r = produtos.GravaProduto(p);
    EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
    return p.id;
}
} // namespace

// A purchase typed by hand (operation 6) of three items, three instalments and a freight bill, through the window:
// one document, its instalments and payables for the supplier and the carrier, stock and average cost; the
// cancellation takes all of it back once.
TEST_F(EntradaJanelaTest, ATypedPurchaseBooksItsInstalmentsAndFreightAndIsCancelledOnce)
{
    referenciasDoEditor();
    const int fornecedor = RegistraPessoa("PARAFUSOS DO NORTE LTDA", "11222333000181", 5103403, true, false);
    const int transportadora = RegistraPessoa("TRANSPORTES RAPIDOS LTDA", "60701190000104", 3550308, true, true);
    const int cliente = RegistraPessoa("CLIENTE DE BALCAO LTDA", "33000167000101", 5103403, false, false);
    const QString codigos[] = {QStringLiteral("931"), QStringLiteral("932"), QStringLiteral("933")};
    QVector<int> produtos;
    for (const QString &c : codigos)
        produtos << RegistraProduto(c, QStringLiteral("PRODUTO ") + c,
                                    conta(QStringLiteral("SELECT min(id) FROM tipo_produto")));

    TdfmEntrada j;
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    j.cboOperacao->setCurrentIndex(j.cboOperacao->findData(kOperacaoEntradaManual));
    // A customer typed as supplier is refused with its name and leaves the fields empty.
    {
        TRespostaAutomatica ok;
        j.edForCodigo->setText(QString::number(cliente));
        sai(j.edForCodigo);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("%1 - CLIENTE DE BALCAO LTDA não está cadastrado como "
                                                        "fornecedor. ")
                                             .arg(cliente)});
        EXPECT_TRUE(j.cboForNome->text().isEmpty());
    }
    j.edForCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    sai(j.edForCNPJ);
    EXPECT_EQ(j.edForCodigo->text(), QString::number(fornecedor));
    EXPECT_EQ(j.cboForNome->text(), QStringLiteral("PARAFUSOS DO NORTE LTDA"));

    // Three items: 2 × 10,00, 3 × 20,00 and 4 × 5,00 = 100,00.
    const double itens[][2] = {{2, 10}, {3, 20}, {4, 5}};
    for (int i = 0; i < 3; ++i)
    {
        j.edItemCod->setText(codigos[i]);
        sai(j.edItemCod);
        digita(j.edItemQuantidade, itens[i][0]);
        digita(j.edItemUnitario, itens[i][1]);
        j.EdItemCFOP->setCurrentIndex(j.EdItemCFOP->findText(QStringLiteral("1102")));
        j.edtItemCST->setCurrentIndex(j.edtItemCST->findText(QStringLiteral("000")));
        TRespostaAutomatica nada;
        enter(j.edItemTotal);
        EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(j.Grid_Produtos->rowCount(), 3);
    EXPECT_EQ(j.Grid_Produtos->item(1, 8)->text(), QStringLiteral("60,00")); // Brazilian decimals

    j.BtnAvanca->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.pnFecha);
    EXPECT_EQ(j.edtNumeroNota->text(), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(j.edtTotalNota->value(), 100);
    EXPECT_DOUBLE_EQ(j.edParcelaVlr->value(), 100);
    ASSERT_GE(j.CboBanco->findData(caixa), 0);
    j.CboBanco->setCurrentIndex(j.CboBanco->findData(caixa));
    j.QtdParcela->setValue(3);
    j.edParcelavcto->setDate(QDate(2025, 1, 10));
    {
        TRespostaAutomatica nada;
        j.btnConfirmaParcela->click();
        EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(j.Grid_Parcelas->rowCount(), 3);
    EXPECT_EQ(j.Grid_Parcelas->item(0, 4)->text(), QStringLiteral("33,34"));
    EXPECT_DOUBLE_EQ(j.edtTotalParcelas->value(), 100);
    // A value typed over in the grid counts at once; a text that is no number gives the value back.
    j.Grid_Parcelas->item(1, 4)->setText(QStringLiteral("40,5"));
    EXPECT_EQ(j.dm().TbParcela[1].VALOR, Currency::fromText("40.50"));
    EXPECT_DOUBLE_EQ(j.edtTotalParcelas->value(), 107.17);
    j.Grid_Parcelas->item(1, 4)->setText(QStringLiteral("quarenta"));
    EXPECT_EQ(j.Grid_Parcelas->item(1, 4)->text(), QStringLiteral("40,50"));
    j.Grid_Parcelas->item(1, 4)->setText(QStringLiteral("33,33"));
    EXPECT_DOUBLE_EQ(j.edtTotalParcelas->value(), 100);
    // A due date typed into the grid's editor, with or without its slashes, is the instalment's; a text that is no
    // date is told and gives the date back.
    j.show();
    const auto digitaVencimento = [&](int linha, const QString &texto) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        j.Grid_Parcelas->setCurrentCell(linha, 3);
        j.Grid_Parcelas->editItem(j.Grid_Parcelas->item(linha, 3));
        const QList<QLineEdit *> editores = j.Grid_Parcelas->viewport()->findChildren<QLineEdit *>();
        ASSERT_EQ(editores.size(), 1);
        editores[0]->selectAll();
        QTest::keyClicks(editores[0], texto);
        QTest::keyClick(editores[0], Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's text after the key
    };
    {
        TRespostaAutomatica nada;
        digitaVencimento(0, QStringLiteral("20022025"));
        EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(j.dm().TbParcela[0].VENCIMENTO, QDate(2025, 2, 20));
    EXPECT_EQ(j.Grid_Parcelas->item(0, 3)->text(), QStringLiteral("20/02/2025"));
    {
        TRespostaAutomatica ok;
        digitaVencimento(1, QStringLiteral("31022025"));
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Vencimento da parcela 2 inválido: \"31022025\". Informe a "
                                                        "data como dd/mm/aaaa.")});
    }
    EXPECT_EQ(j.Grid_Parcelas->item(1, 3)->text(), QStringLiteral("11/03/2025"));
    j.edEmissaoNFE->setDate(QDate(2025, 1, 8));
    j.edNumNFE->setValue(5150);
    // The freight bill: the carrier of São Paulo gets CFOP 2353 and CST 090.
    j.escolheTransportadora(transportadora);
    EXPECT_EQ(j.edtFreteCFOP->text(), QStringLiteral("2353"));
    EXPECT_EQ(j.edtFreteCST->text(), QStringLiteral("090"));
    j.edtFreteValor->setValue(25);
    j.EdFreteVencimento->setDate(QDate(2025, 2, 1));
    // Without a buyer the entry cannot finish, and the user is told who can be one.
    j.CboComprador->setCurrentIndex(-1);
    {
        TRespostaAutomatica ok;
        j.btnFinaliza->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Seleção de Comprador Obrigatório\n\r\n\rUm comprador é uma "
                                                        "pessoa marcada como \"Funcionário?\" e \"Vendedor?\" no "
                                                        "cadastro de pessoas.")});
        EXPECT_EQ(ok.titulos, QStringList{QStringLiteral("Seleção de Comprador Inválido.")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 0);
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    {
        TRespostaAutomatica nao(mrNo); // "Confirma Impressão ?"
        j.btnFinaliza->click();
        ASSERT_EQ(nao.textos, QStringList{QStringLiteral("Confirma Impressão ?")});
    }
    const int doc = conta(QStringLiteral("SELECT id FROM documento WHERE id_operacao = :op AND doc_numero = 42"),
                          {P("op", kOperacaoEntradaManual)});
    ASSERT_GT(doc, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_par_valor::text || '@' || doc_par_vencimento, ',' ORDER BY "
                                   "doc_par_vencimento) FROM documento_parcela WHERE id_documento = %1 AND "
                                   "id_ti_tipo_parcela = 11001")
                        .arg(doc)),
              QStringLiteral("33.34@2025-02-20,33.33@2025-03-11,33.33@2025-04-10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(p.pag_vencimento::text, ',' ORDER BY p.pag_vencimento) FROM "
                                   "pagar p JOIN documento_parcela dp ON dp.id = p.id_documento_parcela WHERE "
                                   "dp.id_documento = %1 AND p.id_pessoa = %2")
                        .arg(doc)
                        .arg(fornecedor)),
              QStringLiteral("2025-02-20,2025-03-11,2025-04-10"))
        << "the payables fall due on the dates typed";
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(p.id_pessoa || '=' || p.pag_valor, ',' ORDER BY p.pag_valor) "
                                   "FROM pagar p JOIN documento_parcela dp ON dp.id = p.id_documento_parcela WHERE "
                                   "dp.id_documento = %1")
                        .arg(doc)),
              QStringLiteral("%2=25.00,%1=33.33,%1=33.33,%1=33.34").arg(fornecedor).arg(transportadora));
    const QString estoque = QStringLiteral("SELECT string_agg(fn_produto_estoque_fisico(id)::numeric(15,3)::text || "
                                           "'@' || pro_custo_medio::numeric(15,2), ',' ORDER BY pro_codigo) FROM "
                                           "produto WHERE id IN (%1, %2, %3)")
                                .arg(produtos[0])
                                .arg(produtos[1])
                                .arg(produtos[2]);
    EXPECT_EQ(valor(estoque), QStringLiteral("2.000@10.00,3.000@20.00,4.000@5.00"));

    j.btnCancelaDoc->click();
    j.edNumeroCancela->setValue(42);
    j.EdtMotivo_Cancela->setText(QStringLiteral("PEDIDO ERRADO"));
    for (const char *esperado : {"Documento cancelado com sucesso. ", "Documento já cancelado. "})
    {
        TRespostaAutomatica ok;
        j.btnCancela->click();
        EXPECT_EQ(ok.textos, QStringList{QString::fromUtf8(esperado)});
    }
    EXPECT_EQ(valor(estoque).section(QLatin1Char(','), 0, 0).section(QLatin1Char('@'), 0, 0), QStringLiteral("0.000"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE id IN (%1, %2, %3) AND "
                                   "fn_produto_estoque_fisico(id) <> 0")
                        .arg(produtos[0])
                        .arg(produtos[1])
                        .arg(produtos[2])),
              0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_tipo_movimento = "
                                   "'S'")
                        .arg(doc)),
              3); // operation 6 moves physical stock only: one reversal per item
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pagar p JOIN documento_parcela dp ON dp.id = "
                                   "p.id_documento_parcela WHERE dp.id_documento = %1 AND p.pag_exclusao IS NULL")
                        .arg(doc)),
              0);
}

// The company switches: parameter 33 off writes no tax rule, parameter 4 on keeps the XML items' batches.
TEST_F(EntradaJanelaTest, TheCompanysParametersDecideRulesAndBatches)
{
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_INLCUIR_REGRA_FISCAL_EMP, 1, "False");
    parametroEmpresa(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, 1, "True");
    parametroEmpresa(PAR_ESTOQUE_LOTES_PADRAO_LOTE_DESMARCADO_EMP, 1, "False");
    TNotaTeste n;
    n.itens[0].nLote = "L55";
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    EXPECT_FALSE(j.ChkRegra->isChecked());
    EXPECT_FALSE(j.ChkRegra->isEnabled());
    EXPECT_TRUE(j.ChkLote->isChecked());
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
    j.btnXML->click();
    ASSERT_EQ(j.dm().TbItens_XML.size(), 1);
    EXPECT_TRUE(j.dm().TbItens_XML[0].LOTE);
    EXPECT_FALSE(j.dm().TbItens_XML[0].REGRA);
    const int regras = conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra"));
    j.BtnCarregaXML->click();
    j.BtnAvanca->click();
    {
        TRespostaAutomatica nao(mrNo);
        j.btnFinaliza->click();
        ASSERT_EQ(nao.textos, QStringList{QStringLiteral("Confirma Impressão ?")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM operacao_empresa_regra")), regras);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto dp JOIN produto_lote l ON l.id = "
                                   "dp.id_produto_lote WHERE l.pro_lot_partida = 'L55'")),
              1);
    // With parameter 33 on, the box is ticked and the same items get their rule.
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_INLCUIR_REGRA_FISCAL_EMP, 1, "True");
    j.cboEmpresaChange();
    EXPECT_TRUE(j.ChkRegra->isChecked());
    EXPECT_TRUE(j.ChkRegra->isEnabled());
    // The saved entry opened again: its items take the ticks as they stand, whatever the save kept.
    j.btnBuscaDoc->click();
    j.btnBuscar->click();
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 1);
    j.Grid_Busca_Doc->setCurrentCell(0, 0);
    for (const bool lote : {true, false})
    {
        j.ChkLote->setChecked(lote);
        j.BitBtn2->click();
        ASSERT_EQ(j.dm().TbItens.size(), 1);
        EXPECT_EQ(j.dm().TbItens[0].LOTE, lote);
        EXPECT_TRUE(j.dm().TbItens[0].REGRA);
        j.btnBuscaDoc->click();
    }
}

// The search by supplier, period, company and buyer, and the reprint under permission 42.
TEST_F(EntradaJanelaTest, TheSearchFiltersAndTheReprintNeedsItsPermission)
{
    TdfmEntrada j;
    ASSERT_NO_FATAL_FAILURE(gravaPelaJanela(j, TNotaTeste()));
    const int fornecedor = conta(QStringLiteral("SELECT id FROM pessoa WHERE pes_cnpj = '11222333000181'"));
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char *nome;
        std::function<void()> filtro;
        int linhas;
    } casos[] = {
        {"supplier", [&] { j.Edit4->setProperty("id", fornecedor); }, 1},
        {"another supplier", [&] { j.Edit4->setProperty("id", comprador); }, 0},
        {"period", [&] { j.JvDateEdit4->setDate(hoje.addDays(-1)), j.JvDateEdit5->setDate(hoje); }, 1},
        {"earlier period", [&] { j.JvDateEdit4->setDate(hoje.addDays(-9)), j.JvDateEdit5->setDate(hoje.addDays(-2)); },
         0},
        {"company", [&] { j.JvDBLookupCombo1->setCurrentIndex(j.JvDBLookupCombo1->findData(1)); }, 1},
        {"another company", [&] { j.JvDBLookupCombo1->setCurrentIndex(j.JvDBLookupCombo1->findData(2)); }, 0},
        {"buyer", [&] { j.JvDBLookupCombo2->setCurrentIndex(j.JvDBLookupCombo2->findData(comprador)); }, 1},
    };
    j.btnBuscaDoc->click();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        j.btnLimparClick();
        c.filtro();
        j.btnBuscar->click();
        EXPECT_EQ(j.Grid_Busca_Doc->rowCount(), c.linhas);
    }
    // F5 clears the filters, F10 searches.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier), f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QCoreApplication::sendEvent(&j, &f5);
    EXPECT_EQ(j.JvDBLookupCombo1->currentData().toInt(), 0);
    QCoreApplication::sendEvent(&j, &f10);
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 1);
    // Without "IMPRIMIR" in permission 42 the reprint is refused.
    sql("UPDATE usuario SET usr_master = false WHERE id = 1");
    sql(QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = :p"),
        {P("p", PERM_ENTRADAS_ENTRADAS_DOCUMENTO_DE_ENTRADA)});
    sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, usu_per_valor) VALUES (1, :p, "
                       "'NÃO PERMITIDO')"),
        {P("p", PERM_ENTRADAS_ENTRADAS_DOCUMENTO_DE_ENTRADA)});
    {
        TRespostaAutomatica ok;
        j.btnImprimir->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Usuário sem permissão! Permissão para reimpressão documento "
                                                        "entrada de mercadoria")});
    }
    // With it the report is prepared: without a template of report 12 nothing is asked or shown.
    sql(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = 'IMPRIMIR' WHERE id_usuario = 1 AND "
                       "id_permissao = :p"),
        {P("p", PERM_ENTRADAS_ENTRADAS_DOCUMENTO_DE_ENTRADA)});
    {
        TRespostaAutomatica ok;
        j.btnImprimir->click();
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('\n')).toStdString();
    }
}

// The search result's footer follows its row; Enter or a double click opens the entry; the supplier filter searches
// a name on Enter and moves on without one; Esc or Delete clears the supplier, company and buyer filters; Enter in
// the cancellation's number and reason moves on to the reason and to "Ca&ncela".
TEST_F(EntradaJanelaTest, TheSearchResultsKeysAndTheFiltersKeys)
{
    TdfmEntrada j;
    for (int nNF : {701, 702})
    {
        TNotaTeste n;
        n.nNF = nNF;
        ASSERT_NO_FATAL_FAILURE(gravaPelaJanela(j, n));
    }
    TRespostaAutomatica inesperada;
    j.resize(1366, 768);
    j.show();
    QApplication::setActiveWindow(&j);
    QApplication::processEvents();
    j.btnBuscaDoc->click();
    j.btnBuscar->click();
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 2);
    EXPECT_EQ(j.lbRegistroDoc->text(), QStringLiteral("Registro 1 de 2"));
    EXPECT_EQ(QApplication::focusWidget(), j.Grid_Busca_Doc) << "a result takes the focus";
    j.Grid_Busca_Doc->setCurrentCell(1, 0);
    EXPECT_EQ(j.lbRegistroDoc->text(), QStringLiteral("Registro 2 de 2"));
    const QString notaDaLinha = j.Grid_Busca_Doc->item(1, 2)->text();
    struct Caso
    {
        const char *nome;
        std::function<void()> abre;
    } casos[] = {
        {"Enter", [&] { enter(j.Grid_Busca_Doc); }},
        {"double click", [&] { emit j.Grid_Busca_Doc->cellDoubleClicked(1, 0); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        j.btnBuscaDoc->click();
        j.btnBuscar->click();
        j.Grid_Busca_Doc->setCurrentCell(1, 0);
        c.abre();
        EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
        EXPECT_EQ(QString::number(j.edNumNFE->value()), notaDaLinha);
    }

    // The latest entry first; a click on a title orders by that column, ascending, and flips its marker.
    j.btnBuscaDoc->click();
    j.btnBuscar->click();
    ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 2);
    const int ultimo = j.Grid_Busca_Doc->item(0, 1)->text().toInt();
    const int anterior = j.Grid_Busca_Doc->item(1, 1)->text().toInt();
    EXPECT_GT(ultimo, anterior);
    QHeaderView *titulos = j.Grid_Busca_Doc->horizontalHeader();
    Qt::SortOrder marcador = titulos->sortIndicatorOrder();
    for (int clique = 1; clique <= 2; ++clique)
    {
        SCOPED_TRACE(clique);
        emit titulos->sectionClicked(1);
        ASSERT_EQ(j.Grid_Busca_Doc->rowCount(), 2);
        EXPECT_EQ(j.Grid_Busca_Doc->item(0, 1)->text().toInt(), anterior);
        EXPECT_EQ(titulos->sortIndicatorSection(), 1);
        EXPECT_NE(titulos->sortIndicatorOrder(), marcador);
        marcador = titulos->sortIndicatorOrder();
    }

    // Esc or Delete clears a filter, in place of closing the window.
    for (int tecla : {Qt::Key_Escape, Qt::Key_Delete})
    {
        j.Edit4->setText(QStringLiteral("FORNECEDOR"));
        j.Edit4->setProperty("id", 7);
        j.JvDBLookupCombo1->setCurrentIndex(j.JvDBLookupCombo1->findData(1));
        j.JvDBLookupCombo2->setCurrentIndex(j.JvDBLookupCombo2->findData(comprador));
        for (QWidget *w : std::initializer_list<QWidget *>{j.Edit4, j.JvDBLookupCombo1, j.JvDBLookupCombo2})
        {
            QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &k);
        }
        EXPECT_EQ(j.Edit4->text(), QString());
        EXPECT_EQ(j.Edit4->property("id").toInt(), 0);
        EXPECT_EQ(j.JvDBLookupCombo1->currentData().toInt(), 0);
        EXPECT_EQ(j.JvDBLookupCombo2->currentData().toInt(), 0);
        EXPECT_TRUE(j.isVisible());
    }
    // Tab on "S&elecionar" goes back to the supplier filter.
    j.BitBtn2->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(j.BitBtn2, &tab);
    EXPECT_EQ(QApplication::focusWidget(), j.Edit4);
    // Enter in the empty supplier filter moves to "Data Inicial: ".
    j.Edit4->setFocus();
    enter(j.Edit4);
    EXPECT_EQ(QApplication::focusWidget(), j.JvDateEdit4);
    // With nothing found the supplier filter takes the focus.
    j.Edit4->setProperty("id", comprador);
    j.btnBuscar->click();
    EXPECT_EQ(j.Grid_Busca_Doc->rowCount(), 0);
    EXPECT_EQ(j.lbRegistroDoc->text(), QStringLiteral("Registro 0 de 0"));
    EXPECT_EQ(QApplication::focusWidget(), j.Edit4);

    j.btnCancelaDoc->click();
    j.edNumeroCancela->setFocus();
    enter(j.edNumeroCancela);
    EXPECT_EQ(QApplication::focusWidget(), j.EdtMotivo_Cancela);
    enter(j.EdtMotivo_Cancela);
    EXPECT_EQ(QApplication::focusWidget(), j.btnCancela);
    EXPECT_TRUE(inesperada.textos.isEmpty()) << inesperada.textos.join(QLatin1Char('|')).toStdString();
    GuardaTela(&j, QStringLiteral("entrada-busca"));
}

// The product search: a start of the column or "*" anywhere, the column chosen by its title, the choice into the
// item editor or, from the XML panel, as the link of the current supplier item.
TEST_F(EntradaJanelaTest, TheProductSearchFillsTheItemEditorOrLinksTheXmlItem)
{
    const int tipo = conta(QStringLiteral("SELECT min(id) FROM tipo_produto"));
    referenciasDoEditor();
    const int parafuso = RegistraProduto(QStringLiteral("941"), QStringLiteral("PARAFUSO SEXTAVADO"), tipo);
    RegistraProduto(QStringLiteral("942"), QStringLiteral("ARRUELA DE PRESSAO"), tipo);
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&j, &f2);
    ASSERT_EQ(j.paineis->currentWidget(), j.PnBuscaProd);
    EXPECT_EQ(j.Grid_Busca_Prod->rowCount(), 0); // empty at the start
    struct Caso
    {
        const char *texto;
        QStringList descricoes;
    } casos[] = {
        {"par", {QStringLiteral("PARAFUSO ROSCA SOBERBA"), QStringLiteral("PARAFUSO SEXTAVADO")}},
        {"parafuso s", {QStringLiteral("PARAFUSO SEXTAVADO")}},
        {"pressao", {}},
        {"*pressao", {QStringLiteral("ARRUELA DE PRESSAO")}},
        {"*A",
         {QStringLiteral("ARRUELA DE PRESSAO"), QStringLiteral("PARAFUSO ROSCA SOBERBA"),
          QStringLiteral("PARAFUSO SEXTAVADO")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto);
        j.EdtBuscaProduto->setText(QString::fromUtf8(c.texto));
        enter(j.EdtBuscaProduto);
        QStringList achados;
        for (int r = 0; r < j.Grid_Busca_Prod->rowCount(); ++r)
            achados << j.Grid_Busca_Prod->item(r, 0)->text();
        EXPECT_EQ(achados, c.descricoes);
    }
    // After a search the footers count what was found; moving to a row shows its place.
    EXPECT_EQ(j.lbRegistroProduto->text(), QStringLiteral("Quantiade Itens: 3"));
    EXPECT_TRUE(j.lbRegistroLote->text().startsWith(QStringLiteral("Quantiade Lotes: ")))
        << j.lbRegistroLote->text().toStdString();
    j.Grid_Busca_Prod->setCurrentCell(1, 0);
    EXPECT_EQ(j.lbRegistroProduto->text(), QStringLiteral("Registro 2 de 3"));
    // By code, chosen by the column's title.
    emit j.Grid_Busca_Prod->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(j.lbCampoBusca->text(), QStringLiteral("Código"));
    j.EdtBuscaProduto->setText(QStringLiteral("941"));
    enter(j.EdtBuscaProduto);
    ASSERT_EQ(j.Grid_Busca_Prod->rowCount(), 1);
    emit j.Grid_Busca_Prod->cellDoubleClicked(0, 0); // a double click takes the highlighted product
    EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
    EXPECT_EQ(j.edItemCod->text(), QStringLiteral("941"));
    EXPECT_EQ(j.edItemProduto->text(), QStringLiteral("PARAFUSO SEXTAVADO"));

    // From the XML panel (F9) the product becomes the link of the supplier's item.
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(TNotaTeste{}));
    j.btnXML->click();
    ASSERT_EQ(j.dm().TbItens_XML.size(), 1);
    ASSERT_TRUE(j.dm().TbItens_XML[0].CADASTROAUTO);
    j.Grid_Prod_Vinculacao->setCurrentCell(0, 0);
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QCoreApplication::sendEvent(&j, &f9);
    ASSERT_EQ(j.paineis->currentWidget(), j.PnBuscaProd);
    EXPECT_FALSE(j.edProd_Original->text().isEmpty());
    j.EdtBuscaProduto->setText(QStringLiteral("941"));
    enter(j.EdtBuscaProduto);
    enter(j.Grid_Busca_Prod);
    EXPECT_EQ(j.paineis->currentWidget(), j.pnItens_XML);
    EXPECT_FALSE(j.dm().TbItens_XML[0].CADASTROAUTO);
    EXPECT_EQ(j.dm().TbItens_XML[0].ID_PRODUTO, parafuso);
    // "Vo&ltar" of the search goes back to the items panel outside XML mode.
    QCoreApplication::sendEvent(&j, &f2);
    j.BtnVoltaBusca->click();
    EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
}

TEST_F(EntradaJanelaTest, WithoutALoggedInUserTheWindowSaysSoAndCloses)
{
    const int usuario = DM->UserID;
    DM->UserID = 0;
    {
        TRespostaAutomatica resposta;
        TdfmEntrada j;
        j.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Usuário Logado Inválido. ID_USUARIO = 0")});
        EXPECT_FALSE(j.isVisible());
    }
    DM->UserID = usuario;
    TRespostaAutomatica nada;
    TdfmEntrada j;
    j.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(j.isVisible()) << "a logged-in user keeps the window";
}

// Enter moves on like Tab through the window's fields, but not out of a grid, which takes Enter itself; the
// focused field is painted light orange and the field left painted back.
TEST_F(EntradaJanelaTest, EnterMovesToTheNextControlAndTheFocusedFieldIsPainted)
{
    TRespostaAutomatica resposta;
    TdfmEntrada w;
    ativa(w);
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &f4);
    ASSERT_EQ(w.paineis->currentWidget(), w.pnBuscaDoc);
    const QColor realce(254, 181, 107);
    const QColor normal = QDateEdit().palette().color(QPalette::Base);

    w.JvDateEdit4->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.JvDateEdit4->palette().color(QPalette::Base), realce);
    for (QWidget *proximo : std::initializer_list<QWidget *>{w.JvDateEdit5, w.JvDBLookupCombo1, w.JvDBLookupCombo2})
    {
        QWidget *antes = QApplication::focusWidget();
        enter(antes);
        ASSERT_EQ(QApplication::focusWidget(), proximo) << "after " << antes->metaObject()->className();
        EXPECT_EQ(proximo->palette().color(QPalette::Base), realce);
        EXPECT_EQ(antes->palette().color(QPalette::Base), normal) << "the field left is painted back";
    }
    EXPECT_TRUE(w.EnterComoTab());

    // A grid takes Enter itself and is not painted: Enter in the empty search result runs "S&elecionar", which
    // only brings the data panel back.
    w.Grid_Busca_Doc->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.EnterComoTab());
    EXPECT_NE(w.Grid_Busca_Doc->palette().color(QPalette::Base), realce);
    enter(w.Grid_Busca_Doc);
    EXPECT_EQ(w.paineis->currentWidget(), w.pnlDados);
    QCoreApplication::sendEvent(&w, &f4);
    w.JvDateEdit4->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.EnterComoTab()) << "on again once the grid is left";
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
}

// "&Avançar" with no item typed or loaded stops on the items panel with its refusal.
TEST_F(EntradaJanelaTest, AdvancingWithoutItemsIsRefused)
{
    TdfmEntrada w;
    TRespostaAutomatica resposta;
    w.BtnAvanca->click();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Nenhum produto foi lançado."));
    EXPECT_EQ(resposta.titulos[0], QStringLiteral("Informar o Produto."));
    EXPECT_EQ(w.paineis->currentWidget(), w.pnlDados);
}

// Every reset gives the entry back the user's first company, the open cashbox of his default account and his
// person as the buyer, whatever the last entry used; defaults that cannot be read close the window.
TEST_F(EntradaJanelaTest, EachNewEntryStartsFromTheUsersCompanyCashboxAndBuyer)
{
    sql(QStringLiteral("UPDATE usuario SET id_pessoa = :p WHERE id = 1"), {P("p", comprador)});
    const int outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                              "('OUTRO COMPRADOR', 'F', true, true) RETURNING id");
    sql("UPDATE usuario_conta_banco SET usu_con_ban_padrao = false WHERE id_usuario = 1");
    auto nada = std::make_unique<TRespostaAutomatica>();
    TdfmEntrada j;
    EXPECT_EQ(j.cboEmpresa->currentData().toInt(), 1);
    EXPECT_EQ(j.CboComprador->currentData().toInt(), comprador);
    EXPECT_EQ(j.dm().cab.idCaixa, 0) << "an open cashbox outside the default account is not taken";

    sql("UPDATE usuario_conta_banco SET usu_con_ban_padrao = true WHERE id_usuario = 1 AND id_conta_banco = 1");
    j.cboEmpresa->setCurrentIndex(j.cboEmpresa->findData(2));
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(outro));
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QCoreApplication::sendEvent(&j, &f3);
    EXPECT_EQ(j.cboEmpresa->currentData().toInt(), 1);
    EXPECT_EQ(j.dm().cab.idEmpresa, 1);
    EXPECT_EQ(j.CboComprador->currentData().toInt(), comprador);
    EXPECT_EQ(j.dm().cab.idCaixa, caixa);
    EXPECT_TRUE(nada->textos.isEmpty()) << nada->textos.join(QLatin1Char('|')).toStdString();
    nada.reset();

    j.show();
    sql("ALTER TABLE usuario_conta_banco RENAME TO usuario_conta_banco_fora");
    {
        TRespostaAutomatica falha;
        j.btnLimpaDoc->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(falha.textos.size(), 1) << falha.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(falha.textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao Verificar Usuário Padrão. ")))
            << falha.textos[0].toStdString();
        EXPECT_TRUE(falha.textos[0].contains(QStringLiteral("usuario_conta_banco")));
    }
    EXPECT_FALSE(j.isVisible());
    sql("ALTER TABLE usuario_conta_banco_fora RENAME TO usuario_conta_banco");
}

// While the chosen file is read the wait panel says so; it is gone when the items are shown.
TEST_F(EntradaJanelaTest, TheLoadSaysItIsReadingTheFile)
{
    TRespostaAutomatica nada;
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    QString painel;
    const auto destinataria = j.dm().EmpresaDestinataria;
    j.dm().EmpresaDestinataria = [&](const QString &cnpj) {
        if (const auto *l = j.findChild<QLabel *>(QStringLiteral("pngAguarde"), Qt::FindDirectChildrenOnly))
            painel = l->text();
        return destinataria(cnpj);
    };
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(TNotaTeste{}));
    j.btnXML->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.pnItens_XML) << nada.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(painel, QStringLiteral("Aguarde... Carregando Dados do XML..."));
    EXPECT_EQ(j.findChild<QLabel *>(QStringLiteral("pngAguarde"), Qt::FindDirectChildrenOnly), nullptr);
}

// A click on the batch or rule box reads its parameter again: switched off meanwhile, the box is no longer usable.
TEST_F(EntradaJanelaTest, TheBatchAndRuleBoxesReadTheirParameterWhenClicked)
{
    parametroEmpresa(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, 1, "True");
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_INLCUIR_REGRA_FISCAL_EMP, 1, "True");
    TdfmEntrada j;
    ASSERT_EQ(j.cboEmpresa->currentData().toInt(), 1);
    ASSERT_TRUE(j.ChkLote->isEnabled());
    ASSERT_TRUE(j.ChkRegra->isEnabled());
    parametroEmpresa(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, 1, "False");
    j.ChkLote->click();
    EXPECT_FALSE(j.ChkLote->isEnabled());
    EXPECT_TRUE(j.ChkRegra->isEnabled()); // each box reads its own parameter
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_INLCUIR_REGRA_FISCAL_EMP, 1, "False");
    j.ChkRegra->click();
    EXPECT_FALSE(j.ChkRegra->isEnabled());
    parametroEmpresa(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, 1, "true");
    j.ChkLoteClick();
    EXPECT_TRUE(j.ChkLote->isEnabled());
}

// The item's total mark clicked with the focus moves on to "Valor Total"; clicked from elsewhere it leaves the focus.
TEST_F(EntradaJanelaTest, TheTotalMarkClickedMovesOnToTheItemsTotal)
{
    TRespostaAutomatica nada;
    TdfmEntrada w;
    ativa(w);
    w.PgProdutos->setCurrentIndex(0);
    w.edItemCod->setFocus();
    QApplication::processEvents();
    w.chkTotaliza->click();
    EXPECT_TRUE(w.edItemCod->hasFocus());
    w.chkTotaliza->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.chkTotaliza->hasFocus());
    w.chkTotaliza->click();
    EXPECT_TRUE(w.edItemTotal->hasFocus());
}

// Enter walks the instalment grid column by column and row by row, then on to the buyer; the note's captions
// follow the operation the entry took on entering the closing panel.
TEST_F(EntradaJanelaTest, EnterWalksTheInstalmentsAndTheNotesCaptionsFollowTheEntrysOperation)
{
    TNotaTeste n;
    n.duplicatas = {{EncodeDate(2025, 2, 9), "50"}, {EncodeDate(2025, 3, 11), "50"}};
    TdfmEntrada j;
    ativa(j);
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.CboComprador->setCurrentIndex(j.CboComprador->findData(comprador));
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
    TRespostaAutomatica nada;
    j.btnXML->click();
    j.BtnCarregaXML->click();
    j.cboOperacao->setCurrentIndex(j.cboOperacao->findData(kOperacaoEntradaManual));
    j.BtnAvanca->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.pnFecha) << nada.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(j.lbEmissaoNota->text(), QStringLiteral("Emissão Nota"));
    EXPECT_EQ(j.lbNumeroNota->text(), QStringLiteral("Número Nota"));
    // The combo changed afterwards does not rename them: the entry's operation is still the one taken.
    j.cboOperacao->setCurrentIndex(j.cboOperacao->findData(kOperacaoEntradaNfe));
    j.pgFechamento->setCurrentIndex(1);
    EXPECT_EQ(j.lbEmissaoNota->text(), QStringLiteral("Emissão Nota"));
    j.pgFechamento->setCurrentIndex(0);

    ASSERT_EQ(j.Grid_Parcelas->rowCount(), 2);
    const int colunas = j.Grid_Parcelas->columnCount();
    j.Grid_Parcelas->setFocus();
    j.Grid_Parcelas->setCurrentCell(0, 0);
    for (int c = 1; c < colunas; ++c)
    {
        enter(j.Grid_Parcelas);
        EXPECT_EQ(j.Grid_Parcelas->currentRow(), 0);
        EXPECT_EQ(j.Grid_Parcelas->currentColumn(), c);
    }
    enter(j.Grid_Parcelas);
    EXPECT_EQ(j.Grid_Parcelas->currentRow(), 1);
    EXPECT_EQ(j.Grid_Parcelas->currentColumn(), 0);
    j.Grid_Parcelas->setCurrentCell(1, colunas - 1);
    enter(j.Grid_Parcelas);
    QApplication::processEvents();
    EXPECT_TRUE(j.CboComprador->hasFocus());
    EXPECT_EQ(nada.textos, QStringList());
}

// The total discount of a purchase is given over the note's whole value, goods with their freight, and the dialog
// says what is paid.
TEST_F(EntradaJanelaTest, TheTotalDiscountIsGivenOverTheNotesWholeValue)
{
    TNotaTeste n;
    n.ajuste = [](TNFe &nfe) {
        nfe.Det[0].Prod.vFrete = Currency(10);
        nfe.Total.ICMSTot.vFrete = Currency(10);
        nfe.Total.ICMSTot.vNF = nfe.Total.ICMSTot.vNF + Currency(10);
    };
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
    {
        TRespostaAutomatica nada;
        j.btnXML->click();
        j.BtnCarregaXML->click();
        ASSERT_EQ(j.dm().TbItens.size(), 1) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    bool visto = false;
    QTimer::singleShot(0, &j, [&] {
        auto *d = qobject_cast<TdfmDesconto *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->fValorTotal, Currency(110));
        EXPECT_EQ(d->lblTituloValorReceber->text(), QStringLiteral("Valor à pagar R$"));
        d->reject();
    });
    j.btnCaclDescontoClick();
    EXPECT_TRUE(visto);
    EXPECT_EQ(j.dm().TbItens[0].DESCONTO_RS, Currency()); // cancelled: nothing changes

    // Confirmed: the percentage of the note's value lands on the row, the grid and the totals show it.
    visto = false;
    QTimer::singleShot(0, &j, [&] {
        auto *d = qobject_cast<TdfmDesconto *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        visto = true;
        d->edDescontoValor->setValue(11);
        d->btnConfirmar->click();
    });
    j.btnCaclDescontoClick();
    ASSERT_TRUE(visto);
    // The note is 100 of goods and 10 more; the 11 asked all land on the goods, so the note ends at the 99 the
    // dialog showed.
    EXPECT_EQ(j.dm().TbItens[0].DESCONTO_RS, Currency(11));
    EXPECT_DOUBLE_EQ(j.dm().TbItens[0].DESCONTO_PORC, 11);
    EXPECT_EQ(j.Grid_Produtos->item(0, 7)->text(), QStringLiteral("11,00"));
    EXPECT_DOUBLE_EQ(j.edTotalDesconto->value(), 11);
    EXPECT_EQ(j.dm().totais.total, Currency(99));
}

// F7 while an entry is being typed starts over: what the user typed for the last entry does not ride along.
TEST_F(EntradaJanelaTest, ANewFileStartsANewEntry)
{
    TdfmEntrada j;
    j.edtObservacao->setText(QStringLiteral("ENTREGA PARCIAL"));
    j.edtFreteValor->setValue(12.5);
    j.edChaveFrete->setText(QStringLiteral("35250112345678000195570010000001231000001234"));
    j.QtdParcela->setValue(4);
    carregaNota(j);
    EXPECT_EQ(j.edtObservacao->text(), QString());
    EXPECT_EQ(j.edtFreteValor->value(), 0);
    EXPECT_EQ(j.edChaveFrete->text(), QString());
    EXPECT_EQ(j.QtdParcela->value(), 1);
}

// The entry takes the operation chosen in the combo; with none chosen it keeps the last one.
TEST_F(EntradaJanelaTest, TheEntryTakesTheChosenOperation)
{
    TRespostaAutomatica nada;
    TdfmEntrada j;
    const int manual = j.cboOperacao->findData(6);
    ASSERT_GE(manual, 0);
    j.cboOperacao->setCurrentIndex(manual);
    j.Tipo_Operacao(0);
    EXPECT_EQ(j.dm().cab.idOperacao, 6);
    j.cboOperacao->setCurrentIndex(-1);
    j.Tipo_Operacao(0);
    EXPECT_EQ(j.dm().cab.idOperacao, 6);
    j.cboOperacao->setCurrentIndex(j.cboOperacao->findData(5));
    j.Tipo_Operacao(0);
    EXPECT_EQ(j.dm().cab.idOperacao, 5);
}

// A carrier that cannot be read is told with the pick's lead-in and stays unchosen.
TEST_F(EntradaJanelaTest, ACarrierThatCannotBeReadStaysUnchosen)
{
    const int transportadora = pessoaComEndereco("TRANSPORTES RAPIDO", "pes_transportadora = true");
    TdfmEntrada j;
    sql("ALTER TABLE cidade RENAME TO cidade_fora");
    {
        TRespostaAutomatica falha;
        j.escolheTransportadora(transportadora);
        ASSERT_EQ(falha.textos.size(), 1);
        EXPECT_TRUE(falha.textos[0].startsWith(
            QStringLiteral("Ocorreu uma falha ao carregar o fornecedor do tipo transportadora ao formulário. ")))
            << falha.textos[0].toStdString();
    }
    sql("ALTER TABLE cidade_fora RENAME TO cidade");
    EXPECT_TRUE(j.EdtFreteTransportadora->text().isEmpty());
    EXPECT_EQ(j.EdtFreteTransportadora->property("id").toInt(), 0);
    EXPECT_TRUE(j.edtFreteCFOP->text().isEmpty());
    j.escolheTransportadora(transportadora);
    EXPECT_EQ(j.EdtFreteTransportadora->text(), QStringLiteral("TRANSPORTES RAPIDO"));
    EXPECT_EQ(j.edtFreteCFOP->text(), QStringLiteral("2353"));
}

// A search the database cannot run is told with its lead-in and the reason.
TEST_F(EntradaJanelaTest, ASearchThatFailsSaysWhy)
{
    TdfmEntrada j;
    j.btnBuscaDoc->click();
    falhaSemTabela("nfe_ide", j.btnBuscar, QStringLiteral("Ocorreu uma falha ao Carregar o Documento no formulário. "));
    EXPECT_EQ(j.Grid_Busca_Doc->rowCount(), 0);
}

// "&Avançar" of the XML panel with an item lacking a required value says which and puts the linking grid on it.
TEST_F(EntradaJanelaTest, AnIncompleteXmlItemIsShownWhereItLacks)
{
    TNotaTeste n;
    TItemNota segundo;
    segundo.cProd = "FORN-2";
    n.itens.push_back(segundo);
    TdfmEntrada j;
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
    {
        TRespostaAutomatica nada;
        j.btnXML->click();
        ASSERT_EQ(j.Grid_Prod_Vinculacao->rowCount(), 2) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    j.show();
    QApplication::setActiveWindow(&j);
    j.Grid_Prod_Vinculacao->item(1, 5)->setText(QString()); // the second item's CST typed away
    j.Grid_Prod_Vinculacao->setCurrentCell(0, 0);
    {
        TRespostaAutomatica recusa;
        j.BtnCarregaXML->click();
        ASSERT_EQ(recusa.textos, QStringList{QStringLiteral("Preenchimento de cst obrigatório.")});
        EXPECT_EQ(recusa.titulos, QStringList{QStringLiteral("Informar o cst")});
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(j.paineis->currentWidget(), j.pnItens_XML);
    EXPECT_EQ(j.Grid_Prod_Vinculacao->currentRow(), 1);
    EXPECT_EQ(j.Grid_Prod_Vinculacao->currentColumn(), 5);
    EXPECT_EQ(j.focusWidget(), j.Grid_Prod_Vinculacao) << "the window's focused control";
    EXPECT_TRUE(j.dm().TbItens.isEmpty());
}

// Esc asks before closing: No keeps the window and its unfinished entry, Yes closes it.
TEST_F(EntradaJanelaTest, EscAsksBeforeClosingTheWindow)
{
    TdfmEntrada j;
    carregaNota(j);
    if (HasFatalFailure())
        return;
    j.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    {
        TRespostaAutomatica nao(mrNo);
        QCoreApplication::sendEvent(&j, &esc);
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja realmente fechar a tela de entrada de mercadoria?")});
        EXPECT_EQ(nao.titulos, QStringList{QStringLiteral("Fechando Entrada de Mercadoria!")});
    }
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.paineis->currentWidget(), j.pnItens_XML);
    EXPECT_EQ(j.dm().TbItens_XML.size(), 1);
    {
        TRespostaAutomatica sim(mrYes);
        QCoreApplication::sendEvent(&j, &esc);
        EXPECT_EQ(sim.textos.size(), 1);
    }
    EXPECT_FALSE(j.isVisible());
}

// A product that cannot be taken from the search says so after the selection's lead-in; the search stays open.
TEST_F(EntradaJanelaTest, ASelectionThatFailsSaysWhy)
{
    const int tipo = conta(QStringLiteral("SELECT min(id) FROM tipo_produto"));
    referenciasDoEditor();
    RegistraProduto(QStringLiteral("941"), QStringLiteral("PARAFUSO SEXTAVADO"), tipo);
    TdfmEntrada j;
    carregaNota(j);
    if (HasFatalFailure())
        return;
    j.Grid_Prod_Vinculacao->setCurrentCell(0, 0);
    j.BtnProdutoXML->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.PnBuscaProd);
    j.EdtBuscaProduto->setText(QStringLiteral("parafuso s"));
    enter(j.EdtBuscaProduto);
    ASSERT_EQ(j.Grid_Busca_Prod->rowCount(), 1);
    falhaSemTabela("produto_custo", j.BtnSelecionaProduto,
                   QStringLiteral("Ocorreu uma falha ao Selecionar Produto ao formulário. "));
    EXPECT_EQ(j.paineis->currentWidget(), j.PnBuscaProd);
}

// "&Avançar" of the items panel whose preparation fails says so after its lead-in and keeps the items panel.
TEST_F(EntradaJanelaTest, AnAdvanceThatFailsSaysWhy)
{
    TdfmEntrada j;
    carregaNota(j);
    if (HasFatalFailure())
        return;
    {
        TRespostaAutomatica nada;
        j.BtnCarregaXML->click();
        ASSERT_EQ(j.dm().TbItens.size(), 1) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(j.paineis->currentWidget(), j.pnlDados);
    falhaSemTabela("tipo_operacao_numero", j.BtnAvanca, QStringLiteral("Ocorreu uma falha ao avançar formulário. "));
    EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
    EXPECT_EQ(j.dm().TbItens.size(), 1);
}

// "&Avançar" of the items panel refuses an item lacking a required value and shows it in the items grid; the
// instalment fields are checked before an instalment is made: a value of zero makes none and says nothing, a
// missing payment type or cashbox is told by its title.
TEST_F(EntradaJanelaTest, AnIncompleteItemOrInstalmentFieldIsRefusedWhereItLacks)
{
    TdfmEntrada j;
    carregaNota(j);
    {
        TRespostaAutomatica nada;
        j.BtnCarregaXML->click();
        ASSERT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(j.paineis->currentWidget(), j.pnlDados);
    j.show();
    QApplication::setActiveWindow(&j);
    const QString cst = j.dm().TbItens[0].CST;
    j.dm().TbItens[0].CST.clear();
    {
        TRespostaAutomatica recusa;
        j.BtnAvanca->click();
        ASSERT_EQ(recusa.textos, QStringList{QStringLiteral("Preenchimento de cst obrigatório.")});
        EXPECT_EQ(recusa.titulos, QStringList{QStringLiteral("Informar o cst")});
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(j.paineis->currentWidget(), j.pnlDados);
    EXPECT_EQ(j.Grid_Produtos->currentRow(), 0);
    EXPECT_EQ(j.Grid_Produtos->currentColumn(), 3);
    j.dm().TbItens[0].CST = cst;
    {
        TRespostaAutomatica nada;
        j.BtnAvanca->click();
        ASSERT_EQ(j.paineis->currentWidget(), j.pnFecha) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    j.dm().TbParcela.clear();
    const struct
    {
        const char *nome;
        std::function<void()> tira;
        QStringList titulos;
    } casos[] = {
        {"valor zero", [&] { j.edParcelaVlr->setValue(0); }, {}},
        {"sem tipo", [&] { j.cboTipoPag->setCurrentIndex(-1); }, {QStringLiteral("Informar o Tipo Pagamento.")}},
        {"sem caixa", [&] { j.CboBanco->setCurrentIndex(-1); }, {QStringLiteral("Informar o Banco Destino.")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        j.Limpa_Parcela();
        j.edParcelaVlr->setValue(100);
        if (j.CboBanco->currentIndex() < 0)
            j.CboBanco->setCurrentIndex(j.CboBanco->findData(caixa));
        c.tira();
        TRespostaAutomatica resposta;
        j.btnConfirmaParcela->click();
        EXPECT_EQ(resposta.titulos, c.titulos);
        EXPECT_EQ(resposta.textos, c.titulos.isEmpty()
                                       ? QStringList()
                                       : QStringList{QStringLiteral("Preenchimento de Campo Obrigatório")});
        EXPECT_TRUE(j.dm().TbParcela.isEmpty());
    }
    // With every field given, the instalment is made.
    j.Limpa_Parcela();
    j.CboBanco->setCurrentIndex(j.CboBanco->findData(caixa));
    j.edParcelaVlr->setValue(100);
    TRespostaAutomatica nada;
    j.btnConfirmaParcela->click();
    EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(j.dm().TbParcela.size(), 1);
}

// The pop-up's consumption actions mark every XML item with the consumption CFOP and take the marks off again,
// the proposed entry CFOP back.
TEST_F(EntradaJanelaTest, EveryXmlItemIsMarkedAsConsumptionAndUnmarkedAgain)
{
    TdfmEntrada j;
    carregaNota(j);
    const QString proposto = j.Grid_Prod_Vinculacao->item(0, 6)->text();
    ASSERT_FALSE(proposto.isEmpty());
    j.odostodoConsumo1Click();
    EXPECT_TRUE(j.dm().TbItens_XML[0].CONSUMO);
    EXPECT_EQ(j.Grid_Prod_Vinculacao->item(0, 13)->text(), QStringLiteral("X"));
    EXPECT_EQ(j.Grid_Prod_Vinculacao->item(0, 6)->text(), QStringLiteral("2556")); // São Paulo to Cuiabá
    j.DesmarcartodoscomoConsumo1Click();
    EXPECT_FALSE(j.dm().TbItens_XML[0].CONSUMO);
    EXPECT_TRUE(j.Grid_Prod_Vinculacao->item(0, 13)->text().isEmpty());
    EXPECT_EQ(j.Grid_Prod_Vinculacao->item(0, 6)->text(), proposto);
}

// A click on the items grid's "<>" column takes the row out of the entry total and a second click puts it back;
// the goods' value keeps counting it.
TEST_F(EntradaJanelaTest, AClickOnTheTotalMarkTakesTheItemOutOfTheEntryTotal)
{
    TdfmEntrada j;
    carregaNota(j);
    {
        TRespostaAutomatica nada;
        j.BtnCarregaXML->click();
        ASSERT_EQ(j.Grid_Produtos->rowCount(), 1) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    const Currency total = j.dm().totais.total;
    ASSERT_GT(total, Currency(0));
    EXPECT_EQ(j.Grid_Produtos->item(0, 9)->text(), QStringLiteral("X"));
    // Nothing of the row is typed over in the grid, the mark included.
    for (int c = 0; c < j.Grid_Produtos->columnCount(); ++c)
        EXPECT_FALSE(j.Grid_Produtos->item(0, c)->flags() & Qt::ItemIsEditable) << "column " << c;
    emit j.Grid_Produtos->cellClicked(0, 9);
    EXPECT_FALSE(j.dm().TbItens[0].TOTALIZA);
    EXPECT_TRUE(j.Grid_Produtos->item(0, 9)->text().isEmpty());
    EXPECT_EQ(j.dm().totais.total, Currency(0));
    EXPECT_DOUBLE_EQ(j.edtTotalNota->value(), 0);
    EXPECT_GT(j.dm().totais.produtos, Currency(0));
    // Another column changes nothing.
    emit j.Grid_Produtos->cellClicked(0, 8);
    EXPECT_FALSE(j.dm().TbItens[0].TOTALIZA);
    emit j.Grid_Produtos->cellClicked(0, 9);
    EXPECT_TRUE(j.dm().TbItens[0].TOTALIZA);
    EXPECT_EQ(j.dm().totais.total, total);
}

// Leaving the company with its list open takes the highlighted company and moves on to the operation; with the
// list closed the choice stays and the focus goes where the user sent it.
TEST_F(EntradaJanelaTest, LeavingTheCompanyWithItsListOpenTakesTheHighlightedOne)
{
    TRespostaAutomatica nada;
    TdfmEntrada j;
    ativa(j);
    ASSERT_GE(j.cboEmpresa->count(), 2);
    j.cboEmpresa->setCurrentIndex(0);
    j.cboEmpresa->setFocus();
    QApplication::processEvents();
    j.cboEmpresa->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(j.cboEmpresa->view()->isVisible()) << "opening the list is not leaving the company";
    j.cboEmpresa->view()->setCurrentIndex(j.cboEmpresa->model()->index(1, 0));
    j.Desativa_TAB();
    j.cboEmpresaExit();
    QApplication::processEvents();
    EXPECT_EQ(j.cboEmpresa->currentIndex(), 1);
    EXPECT_FALSE(j.cboEmpresa->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), j.cboOperacao);
    EXPECT_TRUE(j.EnterComoTab());

    j.cboEmpresa->setFocus();
    QApplication::processEvents();
    j.edForCNPJ->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(j.cboEmpresa->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), j.edForCNPJ);
}

// Enter walks the XML panel: the linking grid column by column, on to the batch grid, the taxes grid, the next
// item and "&Avançar"; on "Margem" it makes the prices again, on "Consumo ?" the consumption CFOP again.
TEST_F(EntradaJanelaTest, EnterWalksTheLinkingBatchAndTaxGrids)
{
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_CAMPOS_DO_LOTE_VISIVEL_EMP, 1, "True");
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_MUDA_VALOR_DE_VENDA_EMP, 1, "True");
    TNotaTeste n;
    TItemNota segundo;
    segundo.cProd = "FORN-2";
    n.itens.push_back(segundo);
    TdfmEntrada j;
    ativa(j);
    j.dm().PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
    j.Caminho_Temp = arquivo(GeraNotaFornecedor(n));
    TRespostaAutomatica nada;
    j.btnXML->click();
    ASSERT_EQ(j.Grid_Prod_Vinculacao->rowCount(), 2) << nada.textos.join(QLatin1Char('|')).toStdString();
    const auto em = [](QTableWidget *g, int linha, int coluna) {
        QApplication::processEvents();
        return g->hasFocus() && g->currentRow() == linha && g->currentColumn() == coluna;
    };
    QTableWidget *vinculo = j.Grid_Prod_Vinculacao, *lote = j.Grid_lote, *imposto = j.Grid_Imposto;
    vinculo->setFocus();
    vinculo->setCurrentCell(0, 0);
    for (int c = 1; c < vinculo->columnCount(); ++c)
    {
        enter(vinculo);
        EXPECT_TRUE(em(vinculo, 0, c)) << c;
    }
    enter(vinculo); // from "Totaliza ?" to the batch of the same item
    EXPECT_TRUE(em(lote, 0, 0));
    for (int c = 1; c < lote->columnCount(); ++c)
        enter(lote);
    EXPECT_TRUE(em(lote, 0, lote->columnCount() - 1));
    enter(lote);
    EXPECT_TRUE(em(imposto, 0, 0));
    EXPECT_EQ(lote->currentColumn(), 0);

    // Percentages of 0 and a margin of 40: 25,00 x 1,40; a term price typed over it is made again by Enter on
    // "Margem".
    for (int c = 0; c < 9; ++c)
        imposto->item(0, c)->setText(QStringLiteral("0"));
    imposto->item(0, 9)->setText(QStringLiteral("40"));
    EXPECT_EQ(imposto->item(0, 11)->text(), QStringLiteral("35,00"));
    imposto->item(0, 11)->setText(QStringLiteral("9,99"));
    EXPECT_EQ(j.dm().TbItens_XML[0].VENDA_PRAZO, Currency::fromText("9.99"));
    imposto->setCurrentCell(0, 9);
    enter(imposto);
    EXPECT_TRUE(em(imposto, 0, 10));
    EXPECT_EQ(j.dm().TbItens_XML[0].VENDA_PRAZO, Currency::fromText("35.00"));
    EXPECT_EQ(imposto->item(0, 11)->text(), QStringLiteral("35,00"));
    for (int c = 11; c < imposto->columnCount(); ++c)
        enter(imposto);
    EXPECT_TRUE(em(imposto, 0, imposto->columnCount() - 1));
    enter(imposto); // from "Marca" to the next item, in the linking grid; the four grids on it
    EXPECT_TRUE(em(vinculo, 1, 0));
    EXPECT_EQ(j.Grid_ITENS_XML->currentRow(), 1);
    EXPECT_EQ(imposto->currentRow(), 1);
    EXPECT_EQ(lote->currentRow(), 1);
    imposto->setFocus();
    imposto->setCurrentCell(1, imposto->columnCount() - 1);
    enter(imposto); // after the last item
    QApplication::processEvents();
    EXPECT_TRUE(j.BtnCarregaXML->hasFocus());

    // Without the batch strip "Totaliza ?" goes on to the taxes; Enter on a consumption mark sets its CFOP again.
    parametroEmpresa(PAR_ENTRADAS_CONFIGURACAO_CAMPOS_DO_LOTE_VISIVEL_EMP, 1, "False");
    emit vinculo->cellClicked(1, 13);
    ASSERT_EQ(vinculo->item(1, 6)->text(), QStringLiteral("2556"));
    EXPECT_FALSE(lote->isVisible());
    j.dm().TbItens_XML[1].ID_CFOP = QStringLiteral("2102"); // as a rule of the load would have left it
    vinculo->setFocus();
    vinculo->setCurrentCell(1, 13);
    enter(vinculo);
    EXPECT_TRUE(em(vinculo, 1, 14));
    EXPECT_EQ(j.dm().TbItens_XML[1].ID_CFOP, QStringLiteral("2556"));
    EXPECT_EQ(vinculo->item(1, 6)->text(), QStringLiteral("2556"));
    enter(vinculo);
    EXPECT_TRUE(em(imposto, 1, 0));
    EXPECT_EQ(nada.textos, QStringList());

    // Walking over a factor of more decimals than the grid shows keeps it, and the cost that follows from it.
    vinculo->item(1, 7)->setText(QStringLiteral("0,33333"));
    const TItemXml antes = j.dm().TbItens_XML[1];
    ASSERT_DOUBLE_EQ(antes.QUANTIDADE_CONVERTIDA, 0.33333);
    vinculo->setFocus();
    vinculo->setCurrentCell(1, 7);
    for (int c = 8; c <= 10; ++c)
    {
        enter(vinculo);
        EXPECT_TRUE(em(vinculo, 1, c)) << c;
    }
    const TItemXml &depois = j.dm().TbItens_XML[1];
    EXPECT_DOUBLE_EQ(depois.QUANTIDADE_CONVERTIDA, antes.QUANTIDADE_CONVERTIDA);
    EXPECT_DOUBLE_EQ(depois.QUANTIDADE_PRODUTO, antes.QUANTIDADE_PRODUTO);
    EXPECT_EQ(depois.UNITARIO_PRODUTO.toDouble(), antes.UNITARIO_PRODUTO.toDouble());
    EXPECT_EQ(depois.TOTAL_UNITARIO, antes.TOTAL_UNITARIO);

    // Tab on "&Selecionar" of the product search goes back to its search edit.
    j.BtnProdutoXML->click();
    ASSERT_EQ(j.paineis->currentWidget(), j.PnBuscaProd);
    j.BtnSelecionaProduto->setFocus();
    QTest::keyClick(j.BtnSelecionaProduto, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(j.EdtBuscaProduto->hasFocus());
}

// A read-only grid swallows F1-F12 and the Ctrl and Alt combinations: no window key, no shortcut of the window, not
// even the grid's own copy; from an edit the same shortcuts run.
TEST_F(EntradaJanelaTest, AReadOnlyGridSwallowsFunctionKeysCtrlAndAlt)
{
    TdfmEntrada j;
    ativa(j);
    carregaNota(j);
    ASSERT_EQ(j.paineis->currentWidget(), j.pnItens_XML);
    int atalhos = 0;
    for (const char *tecla : {"Ctrl+K", "Alt+K"})
        QObject::connect(new QShortcut(QKeySequence(QString::fromLatin1(tecla)), &j), &QShortcut::activated,
                         [&atalhos] { ++atalhos; });
    const auto teclas = [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_K, Qt::AltModifier);
    };
    j.edChaveXML->setFocus();
    teclas(j.edChaveXML);
    EXPECT_EQ(atalhos, 2);

    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j.Grid_ITENS_XML->setFocus();
    j.Grid_ITENS_XML->setCurrentCell(0, 2);
    QApplication::processEvents();
    ASSERT_TRUE(j.Grid_ITENS_XML->hasFocus());
    {
        TRespostaAutomatica nada;
        teclas(j.Grid_ITENS_XML);
        QTest::keyClick(j.Grid_ITENS_XML, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(j.Grid_ITENS_XML, Qt::Key_F3); // "Recomeçar (F3)"
        EXPECT_EQ(nada.textos, QStringList());
    }
    EXPECT_EQ(atalhos, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_EQ(j.dm().TbItens_XML.size(), 1);
    EXPECT_EQ(j.paineis->currentWidget(), j.pnItens_XML);
}
