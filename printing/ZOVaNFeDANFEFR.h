// ZOVaNFeDANFEFR.h - the DANFE (A4) and DANFCE components over the suite's report engine.
//
// A component forwards its settings and the engine's print entry points to TZOVaNFeFRPrint, which loads the
// template, fills the data sets of TZOVaNFeFRClass, prepares the pages and previews, prints or exports them.
// A template setting is a path when its last four characters are ".FR3" in any case (a file of our band
// format, whatever its extension says), otherwise the template text itself. Failures of the setting raise
// EZOVaNFeDANFEFR with the messages below; report-engine errors (EReportError) reach the caller unchanged.
#pragma once

#include <memory>
#include <string>

#include <QPrinter>

#include "fiscal/nfe/ZOVaNFe.h"
#include "printing/ZOVaNFeFRClass.h"
#include "reports/ReportEngine.h"

class EZOVaNFeDANFEFR : public EZOVaNFeException
{
public:
    using EZOVaNFeException::EZOVaNFeException;
};

// Page mode of the document print over the paper PrintOnSheet (split, join, scale).
enum TfrxPrintMode
{
    pmDefault,
    pmSplit,
    pmJoin,
    pmScale
};
// Initial zoom of the preview.
enum TfrxZoomMode
{
    zmDefault,
    zmWholePage,
    zmPageWidth,
    zmManyPages
};
// Border icons of the preview window, a set of these flags.
enum TBorderIcon
{
    biSystemMenu = 1,
    biMinimize = 2,
    biMaximize = 4,
    biHelp = 8
};
using TBorderIcons = int;

class TReportPreview;

class TZOVaNFeFRPrint
{
public:
    explicit TZOVaNFeFRPrint(TZOVaDFeDANFeRegras &owner) : fDados(owner), fOwner(owner) {}

    std::string FastFile;
    std::string FastFileEvento;
    std::string FastFileInutilizacao;
    TfrxPrintMode PrintMode = pmDefault;
    // Windows paper number of the sheet the split, join and scale modes use (9 A4); 0: the pages' own size.
    int PrintOnSheet = 0;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = zmDefault;
    TBorderIcons BorderIcon = biSystemMenu | biMinimize | biMaximize;
    // The PDF export's switches: fonts in the file (off: text as outlines), background fills, pictures at
    // print resolution (off: screen resolution).
    bool IncorporarFontesPdf = true;
    bool IncorporarBackgroundPdf = true;
    bool OtimizaImpressaoPdf = true;
    // A configured device (a PDF printer, a QPrinter writing a file) that direct printing uses instead of the
    // printer named by the owner's Impressora; not owned.
    QPrinter *Dispositivo = nullptr;
    // Appended to Mensagem0 (the A4 component's watermark text).
    std::string MarcaDaguaMSG;

    TZOVaNFeFRClass &Dados() { return fDados; }
    TReport &frxReport() { return fReport; }
    // The report's data sets: only the 18 of the data module, in their order (every preparation starts here).
    void SetDataSetsToFrxReport();

    // With a document, that one; with none, every document the engine holds, appended into one report.
    bool PrepareReport(const TNFe *NFe = nullptr);
    void ImprimirDANFE(const TNFe *NFe = nullptr);
    // Returns the file written, empty when nothing was prepared.
    std::string ImprimirDANFEPDF(const TNFe *NFe = nullptr);
    // The engine's event batch; with a document (or else the engine's first) its data sets too, for templates
    // that show the document (variable PossuiNFe "S").
    bool PrepareReportEvento(const TNFe *NFe = nullptr);
    void ImprimirEVENTO(const TNFe *NFe = nullptr);
    std::string ImprimirEVENTOPDF(const TNFe *NFe = nullptr);
    // The engine's voiding answer.
    bool PrepareReportInutilizacao();
    void ImprimirINUTILIZACAO();
    std::string ImprimirINUTILIZACAOPDF();
    // Every owner margin above 0 replaces the template's margin of that side on every prepared page.
    void AjustaMargensReports();
    // The report prepared over every document, the engine's events or its voiding; nothing when the template
    // setting is empty or nothing was prepared.
    TReport *GetPreparedReport();
    TReport *GetPreparedReportEvento();
    TReport *GetPreparedReportInutilizacao();
    // The preview window takes the border icons of BorderIcon.
    void frxReportPreview(TReportPreview &preview) const;
    // Before each band and object is laid out, with a document loaded: the logo, QR-code and contingency rules of
    // the model printed on the template's named objects.
    void frxReportBeforePrint(TReportComponent &c);

private:
    void CarregarTemplate(const std::string &setting, const char *nome);
    TZOVaNFe &Motor(const char *semObjeto) const;
    // Preview, device or named printer for what was prepared last; `documento`: the page mode and paper apply.
    void Imprimir(const QString &titulo, bool documento);
    // Writes what was prepared last to PathPDF + (NomeDocumento or nomePadrao); returns the file.
    std::string ExportarPDF(const QString &titulo, const std::string &nomePadrao);
    std::string TextoQRCode() const;

    TZOVaNFeFRClass fDados;
    TZOVaDFeDANFeRegras &fOwner;
    TReport fReport;
};

// What both components share: the settings of their TZOVaNFeFRPrint and the print entry points forwarded to it.
template <class Base>
class TZOVaNFeFRComponente : public Base
{
public:
    TZOVaNFeFRPrint &FR() { return fFR; }

    std::string &FastFile() { return fFR.FastFile; }
    std::string &FastFileEvento() { return fFR.FastFileEvento; }
    std::string &FastFileInutilizacao() { return fFR.FastFileInutilizacao; }
    TfrxPrintMode &PrintMode() { return fFR.PrintMode; }
    int &PrintOnSheet() { return fFR.PrintOnSheet; }
    TBorderIcons &BorderIcon() { return fFR.BorderIcon; }
    bool &ExibeCaptionButton() { return fFR.ExibeCaptionButton; }
    TfrxZoomMode &ZoomModePadrao() { return fFR.ZoomModePadrao; }
    bool &IncorporarBackgroundPdf() { return fFR.IncorporarBackgroundPdf; }
    bool &IncorporarFontesPdf() { return fFR.IncorporarFontesPdf; }
    bool &OtimizaImpressaoPdf() { return fFR.OtimizaImpressaoPdf; }
    TReport *PreparedReport() { return fFR.GetPreparedReport(); }
    TReport *PreparedReportEvento() { return fFR.GetPreparedReportEvento(); }
    TReport *PreparedReportInutilizacao() { return fFR.GetPreparedReportInutilizacao(); }

    void ImprimirDANFE(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEResumido(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEPDF(TNFe *NFe = nullptr) override { this->ArquivoPDF = fFR.ImprimirDANFEPDF(NFe); }
    void ImprimirEVENTO(TNFe *NFe = nullptr) override { fFR.ImprimirEVENTO(NFe); }
    void ImprimirEVENTOPDF(TNFe *NFe = nullptr) override { this->ArquivoPDF = fFR.ImprimirEVENTOPDF(NFe); }
    void ImprimirINUTILIZACAO(TNFe * = nullptr) override { fFR.ImprimirINUTILIZACAO(); }
    void ImprimirINUTILIZACAOPDF(TNFe * = nullptr) override { this->ArquivoPDF = fFR.ImprimirINUTILIZACAOPDF(); }

private:
    TZOVaNFeFRPrint fFR{*this};
};

class TZOVaNFeDANFEFR : public TZOVaNFeFRComponente<TZOVaNFeDANFEClass>
{
public:
    TZOVaNFeDANFEFR();

    int EspessuraBorda = 1;
    std::string &MarcaDaguaMSG() { return FR().MarcaDaguaMSG; }

    std::string NomeClasse() const override { return "TZOVaNFeDANFEFR"; }
};

class TZOVaNFeDANFCEFR : public TZOVaNFeFRComponente<TZOVaNFeDANFCEClass>
{
public:
    TZOVaNFeDANFCEFR();

    std::string NomeClasse() const override { return "TZOVaNFeDANFCEFR"; }
};
