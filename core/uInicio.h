// uInicio: the entry sequence of KivoZunt (splash, main data module with its bootstrap, login, main window).
#pragma once

#include <QApplication>

#include <exception>

class QIcon;

// KivoZunt's application: an exception that leaves an event handler is shown, never a crash; a lost or refused
// connection opens the connection settings window with its text, any other failure an error message.
class TAplicacaoKivo : public QApplication
{
public:
    TAplicacaoKivo(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receptor, QEvent *evento) override;
};
// What the application shows for an exception that left an event handler.
void MostraFalhaNaoTratada(const std::exception &e);

// Runs start-up and the message loop; returns the process exit code (0 also when the bootstrap failed and the
// connection settings window was shown).
int ExecutaKivoZunt(QApplication &app);

// What every program sets after its application object is made, with windows or without: numbers in their C form
// (NumerosEmFormaC) and the time zone read once (FusoHorarioLidoUmaVez).
void PreparaPrograma();
// What every program with windows sets before its first one: PreparaPrograma, the Brazilian locale, so that every
// calendar and date field speaks Portuguese ("dezembro", "seg"), and the wheel filter of combo and spin boxes.
void PreparaProgramaComJanelas(QApplication &app);
// Qt hands the C library the desktop's locale, where under pt_BR a decimal is "4,00": the engines would write
// versao="4,00" into an NF-e and read "10.50" as 10. Numbers are written and read in the C form ("4.00") whatever
// the desktop's language; the other categories (texts, dates) keep the user's. Every program calls it (through
// PreparaPrograma) after its application object is made.
void NumerosEmFormaC();
// Without TZ the C library reads the system's time zone file again at every local time it works out: each date
// and time a list reads cost microseconds, a list of thousands of rows a good part of its time. Naming that same
// file in TZ lets it be read once; a TZ already set is kept. Every program calls it through PreparaPrograma.
void FusoHorarioLidoUmaVez();

// Qt's own texts (standard buttons, the print preview, input dialogs) in Brazilian Portuguese, from Qt's
// translations (Debian qt6-translations-l10n); false when they are not installed.
bool CarregaTraducoesQt(QApplication &app);
// The program's icon, shown by its windows and their child windows.
QIcon IconePrograma();
