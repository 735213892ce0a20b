// ZOVaImpressaoNfe.h - TImpressaoNfeFR, the issuing module's printing service over the DANFE (A4) and DANFCE
// (ticket) components.
//
// Each print loads the one stored XML into the engine (document list, or event list for a letter), makes the
// chosen component the engine's DANFE, applies the print's settings and prints or exports. Settings a print
// leaves unset stay on the component from the previous one. Component and report-engine errors raise.
#pragma once

#include "issuing/unDmNFE.h"
#include "printing/ZOVaNFeDANFEFR.h"

class TImpressaoNfeFR : public TImpressaoNfe
{
public:
    // The components with the module's settings at creation.
    TImpressaoNfeFR();

    QString Imprime(TZOVaNFe &engine, const TImpressaoDocumento &pedido) override;
    // Through the shared report of TDmRelatorios and its permission check.
    bool ImprimeReceituario(int id_receituario, const QString &impressora, int copias) override;
    QString MotivoSemReceituario() override;

    TZOVaNFeDANFEFR &ZOVaNFeDANFEFR1() { return fA4; }
    TZOVaNFeDANFCEFR &ZOVaNFeDANFCEFR1() { return fCupom; }
    // Unattended printing (the monitor): no preview and no printer dialog, whatever a print asks.
    bool SemJanelas = false;
    // A configured device (a PDF printer) the prescriptions go to instead of the named printer; not owned.
    QPrinter *DispositivoReceituario = nullptr;

private:
    TZOVaNFeDANFEFR fA4;
    TZOVaNFeDANFCEFR fCupom;
};
