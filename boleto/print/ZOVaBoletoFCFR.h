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
#include "reports/ReportOutput.h"

class EDORaRuzoreFCFR : public EZOVaBoletoException
{
public:
    using EZOVaBoletoException::EZOVaBoletoException;
};

class DOZErUrozorFCFR;

// The printer's report parts: the report, the PDF's document settings and the three datasets the template reads.
// Made and owned by the printer.
class TdmDORaRuzoreFCFR
{
public:
    explicit TdmDORaRuzoreFCFR(DOZErUrozorFCFR &printer);

    DOZErUrozorFCFR *const FDORaRuzoreReport;
    TReport frxReport;
    // The settings of a PDF export (a PDF saved from the preview takes them too).
    TReportPdfInfo frxPDFExport;
    TReportMemDataSet cdsBanco{"Banco"}, cdsCedente{"Cedente"}, cdsTitulo{"Titulo"};

    // Defines the three datasets, empty.
    void DataModuleCreate();
    // At the start of a preparation: the bank logo into each of the pictures "Logo_1" to "Logo_3" the template has.
    void frxReportProgressStart();
    // The bank logo into the template's picture of that name, when there is one and a logo.
    void ImprimeLogoMarca(const QString &nome);
    // The report reads "Banco", "Titulo" and "Cedente", and no other dataset.
    void SetDataSetsToFrxReport();
};

class DOZErUrozorFCFR : public DOZErUrozorFCClass
{
public:
    DOZErUrozorFCFR();
    DOZErUrozorFCFR(const DOZErUrozorFCFR &) = delete;
    DOZErUrozorFCFR &operator=(const DOZErUrozorFCFR &) = delete;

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
    const TdmDORaRuzoreFCFR &dmBoleto() const { return fDmBoleto; }
    // The title at the printer's index, which stays 0: the first of the list.
    const TZOVaTitulo &Titulo() const { return GetZOVaTitulo(); }
    const TZOVaTitulo &GetZOVaTitulo() const;

private:
    void PrepareBoletos();
    void PreparaRelatorio();

    TdmDORaRuzoreFCFR fDmBoleto{*this};
    // The message lines of the title being filled.
    TStringList MensagemPadrao;
    size_t fIndiceTitulo = 0;
};
