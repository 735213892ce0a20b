// The user's road through the goods-entry window offscreen: the supplier XML by "Ler Arquivo Xml (F7)", its
// items by "&Avançar", the closing and "&Finaliza", then the search and the cancellation panels; and the
// windows as the main menu finds them by class name.
#include "core/uJanelas.h"
#include "purchases/tests/TesteEntrada.h"
#include "purchases/unEntrada.h"
#include "purchases/unImportacaoXMLSaida.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

class EntradaJanelaTest : public TTesteEntrada
{};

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

    j.btnBuscaDoc->click();
    j.edBuscaNumero->setValue(42);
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
