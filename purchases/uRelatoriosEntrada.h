// uRelatoriosEntrada: the entry listing of the report browser (report 20) and its delivered template.
#pragma once

// After the login: registers the listing with the report service and delivers its template where the row holds none.
void RegistraRelatoriosEntrada();
