// uRelatoriosEntrada: the entry listing of the report browser (report 20), the entry document (report 12) and their
// delivered templates.
#pragma once

// After the login: registers both with the report service and delivers their templates where the rows hold none.
void RegistraRelatoriosEntrada();
