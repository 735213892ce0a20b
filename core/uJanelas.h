// uJanelas: the working windows the main menu opens, by class name, with their global references.
//
// A window's unit registers its factory; the main window asks for it by class name. A class with no factory yet
// belongs to a part of the program that is not in this version, and the menu says so plainly.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

struct TJanelaRegistrada
{
    std::function<QWidget *(QWidget *parent)> cria;
    bool filha = true;            // a child window of the main frame; otherwise top level
    QPointer<QWidget> referencia; // the global reference: empty while the window does not exist
};

void RegistraJanela(const QString &classe, std::function<QWidget *(QWidget *)> cria, bool filha = true);
TJanelaRegistrada *JanelaRegistrada(const QString &classe);
// The class names registered so far, sorted.
QStringList JanelasRegistradas();
// The open window of that class, or null.
QWidget *JanelaAberta(const QString &classe);
// Closes a working window whole: the child-window frame that holds it in the main frame, or the window itself.
// False when the window refused (a record in edition the user keeps).
bool FechaJanela(QWidget *janela);
// Hosts a working window in a child-window frame that goes with it: however the window closes (its own "Fechar",
// Esc, a routine's close()), the frame closes too and no empty frame stays behind.
// The frame also stays within the area as it shows and whenever it grows (CabeNaArea).
QMdiSubWindow *HospedaJanela(QMdiArea *area, QWidget *janela);
// The property a window sets (true) to open maximised in the main window's frame.
inline constexpr const char *kAbreMaximizada = "abreMaximizada";
// Moves a child-window frame back inside its area's visible part (a top-level window inside its screen), and makes it
// smaller only where it is larger than that part: every button of it stays reachable.
void CabeNaArea(QWidget *moldura);
