// uAgendaPacotesJanelas: registers the schedule windows of the slot and package side with the main menu.
#pragma once

void RegistraJanelasAgendaPacotes();
