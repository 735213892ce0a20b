// ZOVaMDFeDAMDFe.cpp - the DAMDFE seam of the MDF-e engine and the links between engine and report.
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"

#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"

namespace pmdfe
{

// Keeps the pointers between an MDF-e engine and its report in step and sends the print calls
// through them. SetDAMDFE does the linking for both sides, and the report's SetZOVaMDFe hands over
// to it. Manifests and their list reach the report by way of DAMDFEAssociado, which throws when
// none is linked, so nothing is printed in that case.
TZOVaDFeDAMDFeReport::~TZOVaDFeDAMDFeReport()
{
    if (fZOVaMDFe && fZOVaMDFe->FDAMDFE == this)
        fZOVaMDFe->FDAMDFE = nullptr;
}

void TZOVaDFeDAMDFeReport::ImprimirDAMDFe(const TMDFe *)
{
    throw EZOVaMDFeException("ImprimirDAMDFe");
}

void TZOVaDFeDAMDFeReport::ImprimirDAMDFePDF(const TMDFe *)
{
    throw EZOVaMDFeException("ImprimirDAMDFePDF");
}

void TZOVaDFeDAMDFeReport::ImprimirEVENTO(const TMDFe *)
{
    throw EZOVaMDFeException("ImprimirEVENTO");
}

void TZOVaDFeDAMDFeReport::ImprimirEVENTOPDF(const TMDFe *)
{
    throw EZOVaMDFeException("ImprimirEVENTOPDF");
}

void TZOVaDFeDAMDFeReport::SetZOVaMDFe(TZOVaMDFe *motor)
{
    if (motor == fZOVaMDFe)
        return;
    if (motor)
        motor->SetDAMDFE(this);
    else if (fZOVaMDFe && fZOVaMDFe->FDAMDFE == this)
        fZOVaMDFe->SetDAMDFE(nullptr);
    else
        fZOVaMDFe = nullptr;
}

void TZOVaDFeDAMDFeReport::SetZOVaMDFe(TZOVaDFe *motor)
{
    // A null engine also casts to null, so motor is tested too: null unlinks, another kind of
    // engine is refused.
    auto *mdfe = dynamic_cast<TZOVaMDFe *>(motor);
    if (motor && !mdfe)
        throw EZOVaMDFeException("DAMDFe deve ser do tipo TZOVaMDFe");
    SetZOVaMDFe(mdfe);
}

void TZOVaMDFe::SetDAMDFE(TZOVaDFeDAMDFeReport *Value)
{
    if (Value == FDAMDFE)
        return;
    TZOVaDFeDAMDFeReport *anterior = FDAMDFE;
    // The new pointer is stored before the null return, so that unlinking also releases the former
    // report below.
    FDAMDFE = Value;
    if (anterior && anterior->fZOVaMDFe == this)
        anterior->fZOVaMDFe = nullptr;
    if (!Value)
        return;
    // A report moves whole: the engine that held it before loses it, so two engines never share
    // one.
    if (Value->fZOVaMDFe && Value->fZOVaMDFe != this && Value->fZOVaMDFe->FDAMDFE == Value)
        Value->fZOVaMDFe->FDAMDFE = nullptr;
    Value->fZOVaMDFe = this;
}

TZOVaDFeDAMDFeReport &TZOVaMDFe::DAMDFEAssociado() const
{
    if (!FDAMDFE)
        throw EZOVaMDFeException("Componente DAMDFE não associado.");
    return *FDAMDFE;
}

void TZOVaMDFe::ImprimirEvento()
{
    DAMDFEAssociado().ImprimirEVENTO(nullptr);
}

void TZOVaMDFe::ImprimirEventoPDF()
{
    DAMDFEAssociado().ImprimirEVENTOPDF(nullptr);
}

void Manifesto::Imprimir()
{
    motor().DAMDFEAssociado().ImprimirDAMDFe(&MDFe());
}

void Manifesto::ImprimirPDF()
{
    motor().DAMDFEAssociado().ImprimirDAMDFePDF(&MDFe());
}

void TManifestos::VerificarDAMDFE() const
{
    FZOVaMDFe->DAMDFEAssociado();
}

void TManifestos::Imprimir()
{
    VerificarDAMDFE();
    FZOVaMDFe->DAMDFE()->ImprimirDAMDFe(nullptr);
}

void TManifestos::ImprimirPDF()
{
    VerificarDAMDFE();
    FZOVaMDFe->DAMDFE()->ImprimirDAMDFePDF(nullptr);
}

} // namespace pmdfe
