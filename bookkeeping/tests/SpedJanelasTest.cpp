// The two SPED windows as the user works them: opened from their registration, the month typed, "&Gerar"
// pressed; the refusal message, the file, the e-mail offered only for a file without errors.
#include "core/uJanelas.h"
#include "core/unEmail.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "bookkeeping/unSpedJanelas.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/ServidorSMTP.h"
#include "testing/RespostaAutomatica.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace
{

class SpedJanelasTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->UserID = 1;
        admin->exec(QStringLiteral("UPDATE empresa SET emp_nome = 'AGRO PET LTDA', emp_cnpj = '11222333000181', "
                                   "emp_ie = '110042490114', id_cidade = 3550308 WHERE id = 1"));
        admin->exec(QStringLiteral("WITH c AS (INSERT INTO contador (con_nome, con_cpf, con_crc, con_cep, "
                                   "con_email) VALUES ('JOSE CONTADOR', '11144477735', '1SP123456', '01310100', "
                                   "'contador@exemplo.com.br') RETURNING id) UPDATE empresa SET emp_cep = '01001000', "
                                   "emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', "
                                   "id_contador = (SELECT id FROM c) WHERE id = 1"));
        RegistraJanelasSped();
    }
    template <class T>
    std::unique_ptr<T> abre(const char *classe)
    {
        auto *j = JanelaRegistrada(QString::fromLatin1(classe));
        EXPECT_NE(j, nullptr);
        auto *w = qobject_cast<T *>(j ? j->cria(nullptr) : nullptr);
        EXPECT_NE(w, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->abrePasta = [this](const QString &p) { pastasAbertas << p; };
        w->enviaEmail = [this](const QString &arquivo, const QString &, int, const QString &) { emails << arquivo; };
        w->show();
        return std::unique_ptr<T>(w);
    }
    // The EFD ICMS/IPI window as the menu makes it: its own e-mail routine, not the recording one of abre.
    std::unique_ptr<TdfmSpedFiscal> doMenu()
    {
        auto *j = JanelaRegistrada(QStringLiteral("TdfmSpedFiscal"));
        std::unique_ptr<TdfmSpedFiscal> w(j ? qobject_cast<TdfmSpedFiscal *>(j->cria(nullptr)) : nullptr);
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->abrePasta = [this](const QString &p) { pastasAbertas << p; };
        w->show();
        return w;
    }
    void digitaPeriodo(TdfmSpedBase &w, const QString &periodo)
    {
        w.edtPeriodo->clear();
        w.edtPeriodo->setFocus();
        w.edtPeriodo->setCursorPosition(0);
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
        TRespostaAutomatica ok;
        digitaPeriodo(*w, QStringLiteral("13/2024"));
        QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_EQ(ok.textos[0], QStringLiteral("Período incorreto"));
        EXPECT_EQ(ok.titulos[0], QStringLiteral("Informar Período."));
    }
    EXPECT_TRUE(emails.isEmpty());
    // A refused month never started: the whole progress stays at its start.
    EXPECT_EQ(w->Progress_2->value(), 0);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Status Geral"));

    digitaPeriodo(*w, QStringLiteral("03/2024"));
    QTest::keyClick(w->edtPeriodo, Qt::Key_Return);
    EXPECT_TRUE(w->mmErro->toPlainText().isEmpty()) << w->mmErro->toPlainText().toStdString();
    EXPECT_TRUE(w->mmLog->toPlainText().startsWith(QStringLiteral("|0000|018|0|01032024|31032024|AGRO PET LTDA|")));
    EXPECT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO")));
    // An empty month is two rows, the company and its accountant, and the run walked both.
    EXPECT_EQ(w->Progress_2->maximum(), 2);
    EXPECT_EQ(w->Progress_2->value(), 2);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Status Geral: Progresso...(100% terminado)"));
    EXPECT_EQ(emails, QStringList{QStringLiteral("SPED_FISCAL_AGRO_PET_LTDA_032024.txt")});
    // With the e-mail the EFD ICMS/IPI window leaves the folder closed; without it, it opens the folder.
    EXPECT_TRUE(pastasAbertas.isEmpty());
    w->Check->setChecked(false);
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    ASSERT_EQ(pastasAbertas.size(), 1);
    EXPECT_TRUE(pastasAbertas[0].endsWith(QStringLiteral("SPED_FISCAL")));
    EXPECT_EQ(emails.size(), 1);
}

// After a run the window says where the file went, and, for a company without an accountant, that the file's 0100
// is empty and what to do.
TEST_F(SpedJanelasTest, WindowTellsWhereTheFileWentAndThatTheAccountantIsMissing)
{
    const struct
    {
        const char *classe;
        bool comContador;
    } casos[] = {{"TdfmSpedFiscal", true}, {"TdfmSpedFiscal", false}, {"TdfmSpedPisCofins", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.classe) + (c.comContador ? " com contador" : " sem contador"));
        if (!c.comContador)
            admin->exec(QStringLiteral("UPDATE empresa SET id_contador = NULL WHERE id = 1"));
        auto w = abre<TdfmSpedBase>(c.classe);
        w->Check->setChecked(false);
        digitaPeriodo(*w, QStringLiteral("03/2024"));
        QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
        ASSERT_TRUE(w->UltimoResultado().gerado) << w->mmErro->toPlainText().toStdString();
        const QString texto = w->lblResultado->text();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Arquivo gerado em: ") + w->UltimoResultado().arquivo))
            << texto.toStdString();
        EXPECT_TRUE(QFile::exists(w->UltimoResultado().arquivo));
        EXPECT_EQ(texto.contains(QStringLiteral("Contador não cadastrado para a empresa")), !c.comContador)
            << texto.toStdString();
    }
}

// A month that ends after today: the writer's check is in "Lista de Erros", the run says so, and the file with
// errors is not offered to the accountant (the folder still opens).
TEST_F(SpedJanelasTest, PisCofinsWindowShowsTheWritersChecksAndOffersNoFileWithErrors)
{
    auto w = abre<TdfmSpedPisCofins>("TdfmSpedPisCofins");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: Sped Pis Cofins ::.."));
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
    // A month without errors is offered by e-mail, and its folder is opened as well.
    digitaPeriodo(*w, QStringLiteral("03/2024"));
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    EXPECT_EQ(emails, QStringList{QStringLiteral("SPED_PIS_COFINS_AGRO_PET_LTDA_032024.txt")});
    ASSERT_EQ(pastasAbertas.size(), 2);
    EXPECT_TRUE(pastasAbertas[1].endsWith(QStringLiteral("SPED_PIS_COFINS")));
}

// The inventory's year and kind show with " Inventário" ticked; a run without a company or, with the inventory,
// without a kind is refused with that list in focus; Enter in the year runs it, Enter in the company list moves to
// the month.
TEST_F(SpedJanelasTest, FiscalWindowInventoryChoicesAndEnterKeys)
{
    auto w = abre<TdfmSpedFiscal>("TdfmSpedFiscal");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QList<QWidget *> inventario{w->lblAno, w->edtInventario, w->lblTipo, w->cmbTipo};
    for (const bool marcado : {true, false, true})
    {
        w->chkInventario->setChecked(marcado);
        for (QWidget *c : inventario)
            EXPECT_EQ(c->isVisible(), marcado) << c->objectName().toStdString() << " " << marcado;
    }
    // Without a company the list takes the focus back.
    w->cboEmpresa->setCurrentIndex(-1);
    w->edtPeriodo->setFocus();
    {
        TRespostaAutomatica ok;
        QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Seleção de Empresa Obrigatória")});
    }
    EXPECT_EQ(w->focusWidget(), w->cboEmpresa);
    w->cboEmpresa->setCurrentIndex(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->cboEmpresa->setFocus();
    QTest::keyClick(w->cboEmpresa, Qt::Key_Return);
    EXPECT_TRUE(w->edtPeriodo->hasFocus());
    digitaPeriodo(*w, QStringLiteral("03/2024"));
    w->edtInventario->setText(QStringLiteral("2023"));
    {
        TRespostaAutomatica ok;
        QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Tipo de Estoque Inválido")});
        EXPECT_EQ(ok.titulos, QStringList{QStringLiteral("Informar Tipo Estoque.")});
    }
    // The window's focus, whether or not the message box left it active.
    EXPECT_EQ(w->focusWidget(), w->cmbTipo);
    EXPECT_TRUE(emails.isEmpty());
    w->cmbTipo->setCurrentIndex(1);
    w->edtInventario->setFocus();
    QTest::keyClick(w->edtInventario, Qt::Key_Return);
    EXPECT_TRUE(w->mmErro->toPlainText().isEmpty()) << w->mmErro->toPlainText().toStdString();
    EXPECT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO")));
    EXPECT_TRUE(w->mmLog->toPlainText().contains(QStringLiteral("|H005|31122023|")));
}

// "Enviar Email/Contador" ticked by a user without the e-mail permission: the file is written, the refusal pops
// up, and neither the e-mail window nor the folder opens.
TEST_F(SpedJanelasTest, FiscalFileWithoutTheMailPermissionOpensNoMailWindow)
{
    ASSERT_TRUE(dfmEmail.isNull());
    // A clerk of the company who holds no permission.
    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9703, "
                               "'ESCRITA', 'escrita9703', md5('es'), false)"));
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa (id_usuario, id_empresa) VALUES (9703, 1)"));
    dm->ConfiguraUser(9703, QStringLiteral("ESCRITA"));
    std::unique_ptr<TdfmSpedFiscal> w = doMenu();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Check->isChecked());
    digitaPeriodo(*w, QStringLiteral("03/2024"));
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    ASSERT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO")));
    EXPECT_TRUE(QFile::exists(
        QDir(PastaPrograma()).filePath(QStringLiteral("SPED_FISCAL/SPED_FISCAL_AGRO_PET_LTDA_032024.txt"))));
    ASSERT_FALSE(dfmAlerta.isNull());
    EXPECT_TRUE(dfmAlerta->isVisible());
    EXPECT_TRUE(dfmEmail.isNull());
    EXPECT_TRUE(pastasAbertas.isEmpty());
    dfmAlerta->close();
}

// The file of a month without errors reaches the accountant through the e-mail window: the window opened by the
// run names the accountant, the file and the company, and the message the company's SMTP account sends carries
// the file as it was saved.
TEST_F(SpedJanelasTest, FiscalFileReachesTheAccountantThroughTheMailWindow)
{
    kivotest::TServidorSMTP smtp;
    dm->ConfiguraUser(1, QStringLiteral("Administrador")); // master: may send e-mail
    const struct
    {
        int id;
        QString valor;
    } conta[] = {{86, QStringLiteral("sped@agropet.teste")},
                 {87, QStringLiteral("127.0.0.1")},
                 {88, QString()},
                 {89, QString()},
                 {90, QString::number(smtp.Porta())},
                 {91, QStringLiteral("False")},
                 {92, QStringLiteral("False")},
                 {93, QStringLiteral("False")}};
    for (const auto &c : conta)
    {
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_empresa = 1 AND id_parametro = :id"),
                    {{QStringLiteral("id"), c.id}});
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES "
                                   "(:id, 1, :valor)"),
                    {{QStringLiteral("id"), c.id}, {QStringLiteral("valor"), c.valor}});
    }

    std::unique_ptr<TdfmSpedFiscal> w = doMenu();
    ASSERT_NE(w, nullptr);
    digitaPeriodo(*w, QStringLiteral("03/2024"));
    QTest::mouseClick(w->btnConfirma, Qt::LeftButton);
    ASSERT_TRUE(w->mmLog->toPlainText().endsWith(QStringLiteral("ARQUIVO GERADO")));
    ASSERT_FALSE(dfmEmail.isNull());
    QPointer<TdfmEmail> m = dfmEmail;
    EXPECT_EQ(m->edtEmail->text(), QStringLiteral("contador@exemplo.com.br"));
    EXPECT_EQ(m->edtAssunto->text(), QStringLiteral("Arquivo sped fiscal referente a empresa AGRO PET LTDA"));
    ASSERT_EQ(m->lbAnexo->count(), 1);
    const QString pasta = m->lbAnexo->toolTip();
    const QString nome = m->lbAnexo->item(0)->text();
    EXPECT_EQ(nome, QStringLiteral("SPED_FISCAL_AGRO_PET_LTDA_032024.txt"));
    QFile arquivo(pasta + QLatin1Char('/') + nome);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const std::string salvo = arquivo.readAll().toStdString();
    ASSERT_FALSE(salvo.empty());

    m->esperaPasso = 0;
    m->arquivoCA = QString::fromStdString(kivotest::TCertificadosTeste::Instancia().CA);
    email_enviado = false;
    {
        TRespostaAutomatica ok;
        m->btEnvia->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Email enviado com sucesso!")});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(email_enviado) << (m ? m->ultimoErro().toStdString() : std::string());
    const std::string envelope = smtp.Envelope(1);
    EXPECT_NE(envelope.find("contador@exemplo.com.br"), std::string::npos) << envelope;
    const std::string partes = kivotest::PartesEmail(smtp.CaminhoMensagem(1));
    const std::string cabeca = " " + nome.toStdString() + " ";
    const size_t i = partes.find(cabeca);
    ASSERT_NE(i, std::string::npos) << partes;
    const size_t fim = partes.rfind("\nSubject: ");
    ASSERT_NE(fim, std::string::npos) << partes;
    // The attachment as the printout gives it: the file's lines, each ended by a line break.
    std::string recebido = partes.substr(i + cabeca.size(), fim - i - cabeca.size());
    std::string esperado = salvo;
    for (std::string *t : {&recebido, &esperado})
    {
        std::string sem;
        for (char c : *t)
            if (c != '\r')
                sem += c;
        while (!sem.empty() && sem.back() == '\n')
            sem.pop_back();
        *t = sem;
    }
    EXPECT_EQ(recebido, esperado);
    EXPECT_NE(partes.find("Subject: Arquivo sped fiscal referente a empresa AGRO PET LTDA"), std::string::npos)
        << partes;
}

} // namespace
