// TestMainQt.cpp - main of the test programs that link Qt: Qt's warnings fail the test (MensagensQt.h). Built
// with KIVO_TEST_QAPPLICATION (database and window tests) it runs GoogleTest inside one QApplication, on the
// offscreen platform unless one is set, where a message box nobody expects fails the test.
#include "testing/Arquivos.h"
#include "testing/MensagensQt.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef KIVO_TEST_QAPPLICATION
#include <QApplication>
#endif

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char **argv)
{
    kivotest::InstalarTratadorMensagensQt();
    int resultado = 0;
    {
        // A QApplication (this main's or a test's own) wants a private runtime folder (freedesktop.org's XDG
        // base directories) and warns without one, as under CI and in containers: the program gets its own.
        std::unique_ptr<kivotest::TPastaTemp> runtime;
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        {
            runtime = std::make_unique<kivotest::TPastaTemp>();
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime->Caminho()));
        }
#ifdef KIVO_TEST_QAPPLICATION
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        kivotest::VigiarCaixasDeMensagem(&app);
#endif
        ::testing::InitGoogleTest(&argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    // The application's end counts too: a warning while it closes fails the program.
    return resultado != 0 ? resultado : kivotest::MensagensQtForaDeTeste() > 0 ? 1 : 0;
}
