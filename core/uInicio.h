// uInicio: the entry sequence of KivoZunt (splash, main data module with its bootstrap, login, main window).
#pragma once

class QApplication;

// Runs start-up and the message loop; returns the process exit code (0 also when the bootstrap failed and the
// connection settings window was shown).
int ExecutaKivoZunt(QApplication &app);
