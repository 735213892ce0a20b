// ZOVaMDFeDAMDFEFR.h - the DAMDFE: its report base (settings, engine link, PDF sub-folder) and the component that
// prints a manifest and its events over the suite's report engine.
//
// A template sees nothing of TMDFe: it reads the 19 named data sets below (names, fields, types and sizes are the
// contract with the delivered templates; a text longer than its field is cut), the variables CANCELADO,
// ENCERRADO and PREVISAO (asked while the pages are laid out) and HOMOLOGACAO (set by the event loader), and a
// picture named exactly "ImgQrCode", painted with the manifest's QR text. A template setting is a path when its
// last four characters are ".FR3" in any case, otherwise the template text itself. Failures of the setting or of
// the links raise EZOVaMDFeDAMDFEFR; report-engine errors (EReportError) reach the caller unchanged.
#pragma once

#include <QPrinter>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The MDF-e model's issuer group is named emit, which Qt defines away as its signal keyword; the DAMDFE emits
// no signals.
#undef emit

#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "printing/ZOVaDFeReport.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"

namespace pmdfe
{

class EZOVaMDFeDAMDFEFR : public EZOVaMDFeException
{
public:
    using EZOVaMDFeException::EZOVaMDFeException;
};

enum TDadosExtrasMDFe : int
{
    deValorTotal,
    deRelacaoDFe
};
using TDadosExtrasMDFeSet = std::set<TDadosExtrasMDFe>;

class TZOVaMDFeDAMDFeClass : public TZOVaDFeReport, public TZOVaDFeDAMDFeReport
{
public:
    // Not passed to the templates; kept for the callers that set them.
    bool ImprimeHoraSaida = false;
    std::string ImprimeHoraSaida_Hora;
    TpcnTipoImpressao TipoDAMDFe = tiSemGeracao;
    TpcnTamanhoPapel TamanhoPapel = tpA4;
    TDadosExtrasMDFeSet ImprimeDadosExtras{deValorTotal, deRelacaoDFe};
    // Printed instead of the answer's protocol when set.
    std::string Protocolo;
    // Report variables CANCELADO (also on for an answer status 101) and ENCERRADO.
    bool Cancelada = false;
    bool Encerrado = false;

    // The MDF-e files' folder ("MDFe" literal, issuer, emission date or now) for the engine's first manifest,
    // or the folder unchanged.
    std::string GetSeparadorPathPDF(const std::string &aFolderBase) const override;
};

class TZOVaMDFeDAMDFEFR : public TZOVaMDFeDAMDFeClass
{
public:
    TZOVaMDFeDAMDFEFR();
    ~TZOVaMDFeDAMDFEFR() override;

    std::string FastFile;
    std::string FastFileEvento;
    bool SelecionaImpressora = false;
    int EspessuraBorda = 1;
    double TamanhoCanhoto = 0;
    double AlturaEstampaFiscal = 0;
    // A configured device (a PDF printer, a QPrinter writing a file) that direct printing uses instead of the
    // printer named by Impressora; not owned.
    QPrinter *Dispositivo = nullptr;

    // The manifest loaded last and the engine's event batch (both owned elsewhere).
    const TMDFe *MDFe = nullptr;
    const TEventoMDFe *Evento = nullptr;
    TZOVaMDFeDAMDFEFR &DAMDFEClassOwner() { return *this; }
    TReport &frxReport() { return fReport; }
    // The report when its template is set and the engine's manifests (its events) were prepared; null otherwise.
    TReport *GetPreparedReport();
    TReport *GetPreparedReportEvento();
    TReport *PreparedReport() { return GetPreparedReport(); }
    TReport *PreparedReportEvento() { return GetPreparedReportEvento(); }

    // The 19 sets in the order the report enables them.
    std::vector<TReportDataSet *> DataSets();
    TReportMemDataSet &DataSet(const QString &nome);
    void SetDataSetsToFrxReport();
    // Empties every set but Eventos.
    void LimpaDados();
    void CarregaDados();
    void CarregaDadosEventos();

    // With a manifest, that one; with none, every manifest the engine holds, appended.
    bool PrepareReport(const TMDFe *AMDFe = nullptr);
    bool PrepareReportEvento();
    void AjustaMargensReports();

    void ImprimirDAMDFe(const TMDFe *AMDFe = nullptr) override;
    // With several manifests held and none given, one prepared report and one file per manifest.
    void ImprimirDAMDFePDF(const TMDFe *AMDFe = nullptr) override;
    void ImprimirEVENTO(const TMDFe *AMDFe = nullptr) override;
    // Named from the digits of the first event's Id ("ID", 6-digit type, 44-digit key, 2-digit sequence);
    // another form is refused.
    void ImprimirEVENTOPDF(const TMDFe *AMDFe = nullptr) override;

    // The template's questions and the painting of "ImgQrCode".
    bool frxReportGetValue(const QString &nome, QVariant &valor) const;
    void frxReportBeforePrint(TReportComponent &c) const;

private:
    void CarregarTemplate(const std::string &setting, const char *nome);
    TZOVaMDFe &Motor() const;
    void Imprimir(const QString &titulo);
    std::string ExportarPDF(const QString &titulo, const std::string &nome);
    const TMDFe &M() const { return *MDFe; }

    void CarregaParametros();
    void CarregaIdentificacao();
    void CarregaMunCarrega();
    void CarregaPercurso();
    void CarregaEmitente();
    void CarregaDocumentos();
    void CarregaModal();
    void CarregaModalRodo();
    void CarregaListasAquaviario();
    void CarregaSeg();
    void CarregaContratantes();
    void CarregaPeri();

    TReport fReport;
    std::vector<std::unique_ptr<TReportMemDataSet>> fSets;
};

} // namespace pmdfe
