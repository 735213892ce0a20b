// MensagensQtTest.cpp - Qt's warnings and critical messages fail the running test; outside a test, the program.
#include "testing/Arquivos.h"

#include <QLoggingCategory>
#include <QObject>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace
{
Q_LOGGING_CATEGORY(lcTeste, "kivo.teste")

// Failures reported while f runs, on any thread, kept from the running test.
void Falhas(const std::function<void()> &f, ::testing::TestPartResultArray &r)
{
    ::testing::ScopedFakeTestPartResultReporter captura(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &r);
    f();
}

// With KIVO_TESTE_AVISO_FORA set, a warning before any test runs (for OutsideATestFailsTheProgram).
class AvisoForaDeTeste : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("KIVO_TESTE_AVISO_FORA"))
            qWarning("aviso antes dos testes");
    }
};
const auto *const kAmbiente = ::testing::AddGlobalTestEnvironment(new AvisoForaDeTeste);
} // namespace

TEST(MensagensQt, WarningsAndCriticalMessagesFailTheTest)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> emitir;
        bool falha;
        const char *trecho; // in the failure
    };
    QObject objeto;
    const Caso casos[] = {
        {"warning", [] { qWarning("aviso de teste"); }, true, "o Qt emitiu um aviso: aviso de teste"},
        {"critical", [] { qCritical("erro de teste"); }, true, "o Qt emitiu um erro: erro de teste"},
        {"warning of a category", [] { qCWarning(lcTeste, "de categoria"); }, true,
         "aviso de kivo.teste: de categoria"},
        // Qt's own warning for a connection to a signal that does not exist.
        {"Qt's connection warning",
         [&] { QObject::connect(&objeto, SIGNAL(naoExiste()), &objeto, SLOT(deleteLater())); }, true, "naoExiste"},
        {"warning from another thread", [] { std::thread([] { qWarning("de outra thread"); }).join(); }, true,
         "de outra thread"},
        {"the offscreen platform's own notice", [] { qWarning("This plugin does not support raise()"); }, false, ""},
        {"debug only prints", [] { qDebug("depuração"); }, false, ""},
        {"information only prints", [] { qInfo("informação"); }, false, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        ::testing::TestPartResultArray r;
        Falhas(c.emitir, r);
        ASSERT_EQ(r.size(), c.falha ? 1 : 0);
        if (c.falha)
        {
            EXPECT_TRUE(r.GetTestPartResult(0).nonfatally_failed());
            EXPECT_NE(std::string(r.GetTestPartResult(0).message()).find(c.trecho), std::string::npos)
                << r.GetTestPartResult(0).message();
        }
    }
}

// The same program run again: a warning that no test can own makes it exit with failure.
TEST(MensagensQt, OutsideATestFailsTheProgram)
{
    const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string executar =
        kivotest::Citar(programa) + " --gtest_filter=MensagensQt.WarningsAndCriticalMessagesFailTheTest";
    std::string saida;
    EXPECT_EQ(kivotest::Executar(executar, &saida), 0) << saida;
    EXPECT_EQ(kivotest::Executar("KIVO_TESTE_AVISO_FORA=1 " + executar, &saida), 1) << saida;
    EXPECT_NE(saida.find("o Qt emitiu um aviso fora de um teste: aviso antes dos testes"), std::string::npos) << saida;
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida; // the test itself passed
}
