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

class TZOVaNFeFRPrint
{
public:
    explicit TZOVaNFeFRPrint(TZOVaDFeDANFeRegras &owner) : fDados(owner), fOwner(owner) {}

    std::string FastFile;
    std::string FastFileEvento;
    std::string FastFileInutilizacao;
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

private:
    void CarregarTemplate(const std::string &setting, const char *nome);
    TZOVaNFe &Motor(const char *semObjeto) const;
    // Preview, device or named printer for what was prepared last.
    void Imprimir(const QString &titulo);
    // Writes what was prepared last to PathPDF + (NomeDocumento or nomePadrao); returns the file.
    std::string ExportarPDF(const QString &titulo, const std::string &nomePadrao);
    void AntesDeImprimir(TReportComponent &c);
    std::string TextoQRCode() const;

    TZOVaNFeFRClass fDados;
    TZOVaDFeDANFeRegras &fOwner;
    TReport fReport;
};

class TZOVaNFeDANFEFR : public TZOVaNFeDANFEClass
{
public:
    TZOVaNFeDANFEFR();

    TZOVaNFeFRPrint &FR() { return fFR; }
    int EspessuraBorda = 1;

    std::string NomeClasse() const override { return "TZOVaNFeDANFEFR"; }
    void ImprimirDANFE(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEResumido(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEPDF(TNFe *NFe = nullptr) override { ArquivoPDF = fFR.ImprimirDANFEPDF(NFe); }
    void ImprimirEVENTO(TNFe *NFe = nullptr) override { fFR.ImprimirEVENTO(NFe); }
    void ImprimirEVENTOPDF(TNFe *NFe = nullptr) override { ArquivoPDF = fFR.ImprimirEVENTOPDF(NFe); }
    void ImprimirINUTILIZACAO(TNFe * = nullptr) override { fFR.ImprimirINUTILIZACAO(); }
    void ImprimirINUTILIZACAOPDF(TNFe * = nullptr) override { ArquivoPDF = fFR.ImprimirINUTILIZACAOPDF(); }

private:
    TZOVaNFeFRPrint fFR{*this};
};

class TZOVaNFeDANFCEFR : public TZOVaNFeDANFCEClass
{
public:
    TZOVaNFeDANFCEFR();

    TZOVaNFeFRPrint &FR() { return fFR; }

    std::string NomeClasse() const override { return "TZOVaNFeDANFCEFR"; }
    void ImprimirDANFE(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEResumido(TNFe *NFe = nullptr) override { fFR.ImprimirDANFE(NFe); }
    void ImprimirDANFEPDF(TNFe *NFe = nullptr) override { ArquivoPDF = fFR.ImprimirDANFEPDF(NFe); }
    void ImprimirEVENTO(TNFe *NFe = nullptr) override { fFR.ImprimirEVENTO(NFe); }
    void ImprimirEVENTOPDF(TNFe *NFe = nullptr) override { ArquivoPDF = fFR.ImprimirEVENTOPDF(NFe); }
    void ImprimirINUTILIZACAO(TNFe * = nullptr) override { fFR.ImprimirINUTILIZACAO(); }
    void ImprimirINUTILIZACAOPDF(TNFe * = nullptr) override { ArquivoPDF = fFR.ImprimirINUTILIZACAOPDF(); }

private:
    TZOVaNFeFRPrint fFR{*this};
};
