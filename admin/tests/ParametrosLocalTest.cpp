// Workstation printers window: the eight keys of section "Impressoras", written only by "&Ok".
#include "admin/unParametrosLocal.h"
#include "core/catalogues/uConstantes.h"

#include "core/uParametro.h"

#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Returns the whole file, or an empty array when it cannot be opened. It is read without text
// translation, so "\r\n" stays as stored and contents can be compared byte by byte.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Gives each test a temporary program folder for its INI file and a fixed list of two installed
// printers, so the outcome does not depend on the workstation. TearDown clears the program folder
// again.
class ParametrosLocalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        ListaImpressoras() = [] { return QStringList{QStringLiteral("Epson LX-300"), QStringLiteral("Elgin i9")}; };
    }
    void TearDown() override { setPastaPrograma(QString()); }
    void gravaIni(const QByteArray &texto)
    {
        // The file closes when f goes out of scope, so the text is on disk before the test builds
        // the window.
        QFile f(TParametro::ArquivoIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QTemporaryDir dir;
};

TEST_F(ParametrosLocalTest, OkGravaAsOitoChavesMantendoImpressoraNaoInstalada)
{
    // The section CONEXAO is here to show that saving printers leaves other sections alone. The
    // printer named for NFE is not among the two installed ones.
    gravaIni("[CONEXAO]\r\nCON_BANCO=kivo\r\n[Impressoras]\r\nIMPRESSORA_OPERACAO_NFE=Antiga Removida\r\n");
    auto *w = new TdfmParametrosLocal;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Parâmetros Local |::.."));
    EXPECT_EQ(w->grdImpressoras->item(1, 0)->text(), QStringLiteral("Orçamento"));
    // Row 6 shows its stored printer although it is not installed; row 0 has no key in the file
    // and reads as empty.
    EXPECT_EQ(w->impressora(6), QStringLiteral("Antiga Removida"));
    EXPECT_EQ(w->impressora(0), QString());
    auto *combo = static_cast<QComboBox *>(w->grdImpressoras->cellWidget(0, 1));
    EXPECT_GE(combo->findText(QStringLiteral("Elgin i9")), 0);
    w->setImpressora(0, QStringLiteral("Epson LX-300"));
    QPointer<TdfmParametrosLocal> ref = w;
    // Closing now also destroys the window, and ref turns null when that happens, which is how the
    // test knows that the button closed it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QTest::mouseClick(w->btnOk, Qt::LeftButton);
    // Deletion on close is only a posted event and no event loop runs here, so it is delivered by
    // hand. Without this call ref would still point at the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ref.isNull());

    TParametro par;
    const struct
    {
        const char *chave;
        const char *valor;
    } esperados[] = {
        {"IMPRESSORA_OPERACAO_ROMANEIO", "Epson LX-300"}, {"IMPRESSORA_OPERACAO_ORCAMENTO", ""},
        {"IMPRESSORA_OPERACAO_ORDEM_SERVICO", ""},        {"IMPRESSORA_OPERACAO_PEDIDO_COMPRA", ""},
        {"IMPRESSORA_OPERACAO_DEVOLUCAO_ROMANEIO", ""},   {"IMPRESSORA_ETIQUETA_TERMICA", ""},
        {"IMPRESSORA_OPERACAO_NFE", "Antiga Removida"},   {"IMPRESSORA_OPERACAO_NFCE", ""},
    };
    const QByteArray texto = le(TParametro::ArquivoIni());
    for (const auto &e : esperados)
    {
        SCOPED_TRACE(e.chave);
        // A row left without a printer must still be written, as "KEY=" with nothing after it.
        EXPECT_TRUE(texto.contains(QByteArray(e.chave) + "="));
        // The default "?" tells a missing key from an empty one: a key that was not written would
        // read as "?" and fail against "".
        EXPECT_EQ(par.lerChave(QStringLiteral("Impressoras"), QString::fromLatin1(e.chave), QStringLiteral("?")),
                  QString::fromLatin1(e.valor));
    }
    EXPECT_EQ(par.lerChave(QStringLiteral("CONEXAO"), QStringLiteral("CON_BANCO")), QStringLiteral("kivo"));
    // The program-wide variables hold what was stored.
    EXPECT_EQ(IMPRESSORA_OPERACAO_ROMANEIO, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(IMPRESSORA_OPERACAO_NFE, QStringLiteral("Antiga Removida"));
    EXPECT_EQ(IMPRESSORA_OPERACAO_ORCAMENTO, QString());
}

TEST_F(ParametrosLocalTest, EscECancelarNaoMudamNenhumByte)
{
    const QByteArray original = "[Impressoras]\r\nIMPRESSORA_OPERACAO_ROMANEIO=Elgin i9\r\n";
    gravaIni(original);
    // The second pass relies on the first leaving the file untouched, since gravaIni runs only
    // once.
    for (const char *como : {"Esc", "Cancelar"})
    {
        SCOPED_TRACE(como);
        auto *w = new TdfmParametrosLocal;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        EXPECT_EQ(w->impressora(0), QStringLiteral("Elgin i9"));
        w->setImpressora(0, QStringLiteral("Epson LX-300"));
        QPointer<TdfmParametrosLocal> ref = w;
        // The conversion to QByteArray makes this compare the characters; two plain char pointers
        // would be compared by address.
        if (QByteArray(como) == "Esc")
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->btnCancelar, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ref.isNull());
        // The file holds one of the eight keys, so even a save that kept the old printer would
        // show up here through the seven added keys.
        EXPECT_EQ(le(TParametro::ArquivoIni()), original);
    }
}
