// ZOVaMDFeDAMDFe.h - what the MDF-e engine needs of a DAMDFE report: its print entry points and the link.
//
// A report and its engine point at each other: the engine's SetDAMDFE and the report's SetZOVaMDFe set both
// links, and whichever of the two goes first takes the other's link with it. The entry points of this base refuse
// with EZOVaMDFeException whose text is the operation's name; the printing component overrides them.
#pragma once

#include <string>

class TZOVaDFe;

namespace pmdfe
{

class TMDFe;
class TZOVaMDFe;

class TZOVaDFeDAMDFeReport
{
public:
    TZOVaDFeDAMDFeReport() = default;
    TZOVaDFeDAMDFeReport(const TZOVaDFeDAMDFeReport &) = delete;
    TZOVaDFeDAMDFeReport &operator=(const TZOVaDFeDAMDFeReport &) = delete;
    virtual ~TZOVaDFeDAMDFeReport();

    // The PDF file the last export wrote.
    std::string ArquivoPDF;

    // With no manifest, every manifest the engine holds.
    virtual void ImprimirDAMDFe(const TMDFe *MDFe = nullptr);
    virtual void ImprimirDAMDFePDF(const TMDFe *MDFe = nullptr);
    // The engine's event batch; the engine passes no manifest.
    virtual void ImprimirEVENTO(const TMDFe *MDFe = nullptr);
    virtual void ImprimirEVENTOPDF(const TMDFe *MDFe = nullptr);

    TZOVaMDFe *ZOVaMDFe() const { return fZOVaMDFe; }
    // Null unlinks; the same engine does nothing.
    void SetZOVaMDFe(TZOVaMDFe *motor);
    // Any fiscal engine: one that is not an MDF-e engine raises "DAMDFe deve ser do tipo TZOVaMDFe".
    void SetZOVaMDFe(TZOVaDFe *motor);

private:
    friend class TZOVaMDFe;
    TZOVaMDFe *fZOVaMDFe = nullptr;
};

} // namespace pmdfe
