// uAdministracao: makes the administration windows known to the main menu.
#pragma once

void RegistraJanelasAdministracao();
