// uGerenciaNfe: the windows of the NF-e management, registered for the main menu.
#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

void RegistraJanelasGerenciaNfe();

// Opens the NF-e editor on one document; the console calls it, the editor's unit sets it when registered.
std::function<void(QWidget *parent, qint64 idNfe)> &AbreEditorNfe();
