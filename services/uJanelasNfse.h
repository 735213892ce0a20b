// uJanelasNfse: the NFS-e windows and data module of the main program, registered by class name.
#pragma once

void RegistraJanelasNfse();
