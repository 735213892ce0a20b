// The schedule's windows, registered under the menu's class names.
#pragma once

void RegistraJanelasAgenda();
