// ZOVaBoletoFCFR.h - DOZErUrozorFCFR, the boleto printer over the suite's report engine.
//
// The look of the boleto is the caller's template (the report engine's XML band format, one per LayOut); the
// printer fills the datasets "Banco", "Cedente" and "Titulo" the template reads, supplies the bank logos to the
// picture objects "Logo_1" to "Logo_3", and prints, previews or exports by Filtro. A print or export of one
// title (IndiceImprimirIndividual 0 or above) holds that title only.
#pragma once

#include <string>

#include "boleto/ZOVaBoleto.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"

class EDORaRuzoreFCFR : public EZOVaBoletoException
{
public:
    using EZOVaBoletoException::EZOVaBoletoException;
};

class DOZErUrozorFCFR : public DOZErUrozorFCClass
{
public:
    DOZErUrozorFCFR();

    // A template file (a value naming a ".fr3" or ".xml" file) or the template's own XML text.
    std::string FastReportFile;
    std::string Impressora;
    bool ModoThread = false;
    bool IncorporarFontesPdf = false;
    bool IncorporarBackgroundPdf = false;

    void Imprimir() override;
    // Checks, fills the datasets and prepares the pages; the caller may do its own output with them.
    const TPreparedReport &PreparedReport();
    // True when a file was loaded, false for template text.
    bool CarregaFastReportFile();
    TReport &Report() { return fReport; }
    const TReportMemDataSet &DataSetTitulo() const { return fTitulo; }

private:
    void DefinirDataSets();
    void PrepareBoletos();
    void PreparaRelatorio();

    TReport fReport;
    TReportMemDataSet fBanco{"Banco"}, fCedente{"Cedente"}, fTitulo{"Titulo"};
};
