// uProgramaKivoZunt: what KivoZunt registers and wires before its start-up runs.
#pragma once

// The windows and start-up steps of every folder, the seams between them (LigaModulos) and the permission
// catalogue the maintenance window runs at the end of each job.
void RegistraKivoZunt();
