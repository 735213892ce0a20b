// The two SPED windows as the user works them: opened from their registration, the month typed, "&Gerar"
// pressed; the refusal message, the file, the e-mail offered only for a file without errors.
#include "core/uJanelas.h"
#include "fiscal/documents/unSpedJanelas.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Runs the windows on a test database, with opening the folder and sending the e-mail replaced by
// lists the tests can read.
class SpedJanelasTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->UserID = 1;
        // This name comes back in the company box, in the first record of the file and in the file
        // name.
        admin->exec(QStringLiteral("UPDATE empresa SET emp_nome = 'AGRO PET LTDA', emp_cnpj = '11222333000181', "
                                   "emp_ie = '110042490114', id_cidade = 3550308 WHERE id = 1"));
        // One statement inserts the accountant and links it to the company: the id returned by the
        // INSERT feeds id_contador, so no fixed id is needed.
        admin->exec(QStringLiteral("WITH c AS (INSERT INTO contador (con_nome, con_cpf, con_crc, con_cep, "
                                   "con_email) VALUES ('JOSE CONTADOR', '11144477735', '1SP123456', '01310100', "
                                   "'contador@exemplo.com.br') RETURNING id) UPDATE empresa SET emp_cep = '01001000', "
                                   "emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', "
                                   "id_contador = (SELECT id FROM c) WHERE id = 1"));
        // Must come before abre(), which finds the windows by their registered class name.
        RegistraJanelasSped();
    }
    template <class T>
    std::unique_ptr<T> abre(const char *classe)
    {
        auto *j = JanelaRegistrada(QString::fromLatin1(classe));
        EXPECT_NE(j, nullptr);
        auto *w = qobject_cast<T *>(j ? j->cria(nullptr) : nullptr);
        EXPECT_NE(w, nullptr);
        // The unique_ptr returned below owns the window; if closing it also deleted it, it would
        // be destroyed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Both hooks capture the fixture, which outlives the window held by the test body.
        w->abrePasta = [this](const QString &p) { pastasAbertas << p; };
        w->enviaEmail = [this](const QString &arquivo, const QString &, int, const QString &) { emails << arquivo; };
        w->show();
        return std::unique_ptr<T>(w);
    }
    void digitaPeriodo(TdfmSpedBase &w, const QString &periodo)
    {
        w.edtPeriodo->clear();
        w.edtPeriodo->setFocus();
        w.edtPeriodo->setCursorPosition(0);
        // Only the digits are typed, from the first position: "03/2024" goes in as 032024.
        QTest::keyClicks(w.edtPeriodo, QString(periodo).remove(QLatin1Char('/')));
    }
    QStringList pastasAbertas, emails;
};

TEST_F(SpedJanelasTest, FiscalWindowRefusesABadMonthAndWritesAGoodOne)
{
    auto w = abre<TdfmSpedFiscal>("TdfmSpedFiscal");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: Sped Fiscal ::.."));
    EXPECT_EQ(w->cboEmpresa->currentText(), QStringLiteral("AGRO PET LTDA"));
    {
        // Collects the messages shown while it lives. The block ends it before the good month is
        // typed.
        TRespostaAutomatica ok;
        digitaPeriodo(*w, QStringLiteral("13/2024"));
        QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
        // An ASSERT, because the lines below index the list.
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_EQ(ok.textos[0], QStringLiteral("Período incorreto"));
        EXPECT_EQ(ok.titulos[0], QStringLiteral("Informar Período."));
    }
    EXPECT_TRUE(emails.isEmpty());

    digitaPeriodo(*w, QStringLiteral("03/2024"));
    // Return in the period field starts the run just as the button does.
    QTest::keyClick(w->edtPeriodo, Qt::Key_Return);
    EXPECT_TRUE(w->mmErro->toPlainText().isEmpty()) << w->mmErro->toPlainText().toStdString();
    // The month 03/2024 becomes the first and last day, 01032024 and 31032024.
    EXPECT_TRUE(w->mmLog->toPlainText().startsWith(QStringLiteral("|0000|018|0|01032024|31032024|AGRO PET LTDA|")));
    EXPECT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO")));
    // The name is built from the company name with underscores for spaces and the month as MMyyyy.
    // Comparing whole lists also proves that only one e-mail was offered.
    EXPECT_EQ(emails, QStringList{QStringLiteral("SPED_FISCAL_AGRO_PET_LTDA_032024.txt")});
    // With the e-mail the EFD ICMS/IPI window leaves the folder closed; without it, it opens the folder.
    EXPECT_TRUE(pastasAbertas.isEmpty());
    w->Check->setChecked(false);
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    ASSERT_EQ(pastasAbertas.size(), 1);
    EXPECT_TRUE(pastasAbertas[0].endsWith(QStringLiteral("SPED_FISCAL")));
    // Still the one from the first run: the second run offered none.
    EXPECT_EQ(emails.size(), 1);
}

// A month that ends after today: the writer's check is in "Lista de Erros", the run says so, and the file with
// errors is not offered to the accountant (the folder still opens).
TEST_F(SpedJanelasTest, PisCofinsWindowShowsTheWritersChecksAndOffersNoFileWithErrors)
{
    auto w = abre<TdfmSpedPisCofins>("TdfmSpedPisCofins");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: Sped Pis Cofins ::.."));
    // Today is taken from the database, not from this machine's clock. A month later always falls
    // in the next calendar month, so the chosen period can't have ended yet.
    const QDate futuro =
        QDate::fromString(valor(QStringLiteral("SELECT CURRENT_DATE::text")), Qt::ISODate).addMonths(1);
    digitaPeriodo(*w, futuro.toString(QStringLiteral("MM/yyyy")));
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    EXPECT_TRUE(w->mmErro->toPlainText().contains(QStringLiteral("CHECAGEM INICIAL")))
        << w->mmErro->toPlainText().toStdString();
    EXPECT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO COM ERROS")));
    EXPECT_TRUE(emails.isEmpty());
    ASSERT_EQ(pastasAbertas.size(), 1);
    EXPECT_TRUE(pastasAbertas[0].endsWith(QStringLiteral("SPED_PIS_COFINS")));
}

} // namespace
