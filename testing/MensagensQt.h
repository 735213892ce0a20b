// MensagensQt.h - Qt's messages in the tests: a warning or critical message fails the running test.
//
// Qt reports a broken item-model contract, a bad connection, a widget misuse or a failed conversion as a warning
// and goes on; a test that only looks at the results would pass over it. The handler, installed by the main of
// every test program that links Qt, turns each warning and critical message into a failure of the running test
// (from any thread). Messages outside any test (before the first, after the last) make the program fail. Debug and
// information messages only print; a fatal message aborts, as Qt does. The one exception is the platform plugin's
// "This plugin does not support ..." (offscreen has no window opacity, raise or size hints): a fact about the test
// platform, not a fault of the code, so it only prints.
// A test that provokes a warning on purpose says so with EXPECT_NONFATAL_FAILURE(statement, "part of the text").
//
// A message box of the program (TdfmMsg) that opens while no answerer expects it fails the running test at once
// with its text and is closed (Cancel), so a routine that met an error it did not expect ends instead of waiting
// for ever on a box nobody will answer. TRespostaAutomatica and the other answerers hold a TCaixasEsperadas.
#pragma once

class QObject;

namespace kivotest
{
// While one lives, the program's message boxes are expected: an answerer closes them.
class TCaixasEsperadas
{
public:
    TCaixasEsperadas();
    ~TCaixasEsperadas();
    TCaixasEsperadas(const TCaixasEsperadas &) = delete;
    TCaixasEsperadas &operator=(const TCaixasEsperadas &) = delete;
};

// Watches the application's message boxes (installed by the main of the programs with a QApplication).
void VigiarCaixasDeMensagem(QObject *aplicacao);

// Installs the handler; Qt's own output of each message is kept.
void InstalarTratadorMensagensQt();

// How many warnings and critical messages came while no test was running.
int MensagensQtForaDeTeste();
} // namespace kivotest
