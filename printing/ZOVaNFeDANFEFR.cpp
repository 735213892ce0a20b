// ZOVaNFeDANFEFR.cpp - the DANFE and DANFCE components over the suite's report engine.
#include "printing/ZOVaNFeDANFEFR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "reports/ReportOutput.h"

namespace
{

// Decodes the bytes as UTF-8, so the accented messages and paths built here as std::string reach
// Qt intact.
QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

// The list is cleared first because this runs on each preparation of the same report; without
// that, the sets would be registered again each time.
void TZOVaNFeFRPrint::SetDataSetsToFrxReport()
{
    fReport.clearDataSets();
    for (TReportDataSet *ds : fDados.DataSets())
        fReport.addDataSet(ds);
}

// Common first step of the three preparations. Variables and data are emptied before the setting
// is checked, so nothing from an earlier print, such as PossuiNFe, carries over, and a refused
// setting leaves the report without data. Anything the caller puts into fDados' sets or the
// report's variables must come after this call.
void TZOVaNFeFRPrint::CarregarTemplate(const std::string &setting, const char *nome)
{
    fReport.clearVariables();
    fDados.Limpar();
    SetDataSetsToFrxReport();
    const std::string v = Trim(setting);
    if (v.empty())
        throw EZOVaNFeDANFEFR(std::string("Caminho do arquivo de impressão ") + nome + " não assinalado.");
    // The last four characters decide: "danfe.fr3" becomes ".FR3" and is a path, while a text
    // ending in "ort>" is the template itself. A setting shorter than four characters is compared
    // whole, because size() - 4 would wrap around on the unsigned length.
    if (UpperCase(v.size() >= 4 ? v.substr(v.size() - 4) : v) != ".FR3")
    {
        fReport.loadFromXml(QByteArray::fromStdString(v));
        return;
    }
    if (!QFile::exists(Q(v)))
        throw EZOVaNFeDANFEFR(std::string("Caminho do arquivo de impressão ") + nome + " \"" + v + "\" inválido.");
    fReport.loadFromFile(Q(v));
}

// The text stored in the note wins and is returned untrimmed; only a blank one is rebuilt through
// the engine. Without an engine the result is empty, which the caller takes as "leave the picture
// alone". fDados.NFe must be set.
std::string TZOVaNFeFRPrint::TextoQRCode() const
{
    const TNFe &n = *fDados.NFe;
    if (!Trim(n.infNFeSupl.qrCode).empty())
        return n.infNFeSupl.qrCode;
    if (!fOwner.ZOVaNFe())
        return {};
    // A foreign buyer's identification takes precedence over CNPJCPF when both are filled.
    const std::string dest = !n.Dest.idEstrangeiro.empty() ? n.Dest.idEstrangeiro : n.Dest.CNPJCPF;
    return fOwner.ZOVaNFe()->GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, OnlyNumber(n.infNFe.ID), dest, n.Ide.dEmi,
                                          n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, n.signature.DigestValue,
                                          n.infNFe.GetVersao());
}

// Runs for the components while the pages are laid out, so the data sets must be loaded before
// prepare. With no note, as in an event printed alone, the template's own visibility stands. Model
// 55 has only its logo handled, and only in the simplified layout; the remaining rules are for
// model 65.
void TZOVaNFeFRPrint::frxReportBeforePrint(TReportComponent &c)
{
    if (!fDados.NFe)
        return;
    const TNFe &n = *fDados.NFe;
    TReportMemDataSet &p = fDados.DataSet(QStringLiteral("Parametros"));
    // Reads row 0 of Parametros by field name; an empty text stands for "not supplied" in the
    // tests below.
    const auto parametro = [&p](const char *campo) {
        return p.value(0, p.fieldIndex(QString::fromLatin1(campo))).toString();
    };
    const bool temLogo = !parametro("Imagem").isEmpty();
    if (n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificado)
    {
        if (c.name == QLatin1String("PageHeader1") || c.name == QLatin1String("ImgLogo"))
            c.visible = temLogo;
        return;
    }
    if (n.Ide.modelo != 65)
        return;
    if (c.name == QLatin1String("ReportTitle1") || c.name == QLatin1String("ImgLogo"))
        c.visible = temLogo;
    else if (c.name.startsWith(QLatin1String("ImgQrCode")))
    {
        auto *picture = dynamic_cast<TReportPicture *>(&c);
        // Matching by prefix lets a template hold several QR pictures, such as "ImgQrCode1". The
        // cast guards against another kind of component bearing that name.
        if (const std::string texto = TextoQRCode(); picture && !texto.empty())
        {
            QImage img;
            PintarQRCode(texto, img, QStringConverter::Utf8);
            picture->image = img;
        }
    }
    else if (c.name == QLatin1String("Memo25"))
        c.visible = !parametro("Contingencia_Valor").isEmpty();
    else if (c.name == QLatin1String("ValorTributos"))
    {
        TReportMemDataSet &t = fDados.DataSet(QStringLiteral("CalculoImposto"));
        c.visible = t.value(0, t.fieldIndex(QStringLiteral("VTotTrib"))).toDouble() > 0;
    }
    else if (c.name == QLatin1String("ChildContingenciaCabecalho") ||
             c.name == QLatin1String("ChildContingenciaIdentificacao"))
        c.visible = n.Ide.tpEmis != teNormal;
}

// Returns false only when no note is given and the engine's list is empty; a missing engine or
// list raises instead. After a run over the list, fDados.NFe stays on the last note.
bool TZOVaNFeFRPrint::PrepareReport(const TNFe *NFe)
{
    CarregarTemplate(FastFile, "do DANFE");
    fDados.MarcaDaguaMSG = MarcaDaguaMSG;
    fReport.OnBeforePrint = [this](TReportComponent &c) { frxReportBeforePrint(c); };
    bool preparado = false;
    if (NFe)
    {
        fDados.NFe = NFe;
        fDados.CarregaDadosNFe();
        fReport.prepare();
        preparado = true;
    }
    else
    {
        if (!fOwner.ZOVaNFe() || !fOwner.NotasFiscais)
            throw EZOVaNFeDANFEFR("Propriedade ZOVaNFe não assinalada.");
        for (size_t i = 0; i < fOwner.NotasFiscais->Count(); ++i)
        {
            fDados.NFe = &fOwner.NotasFiscais->Items(i).NFe();
            fDados.CarregaDadosNFe();
            // Only the first note passes true; the later ones add their pages to the same prepared
            // report. With three notes the calls get true, false, false.
            fReport.prepare(i == 0);
            preparado = true;
        }
    }
    if (preparado)
        AjustaMargensReports();
    return preparado;
}

// Works on the prepared pages, so it has to follow prepare; the preparations call it last.
void TZOVaNFeFRPrint::AjustaMargensReports()
{
    fReport.prepared().setMargins(fOwner.MargemSuperior, fOwner.MargemInferior, fOwner.MargemEsquerda,
                                  fOwner.MargemDireita);
}

// Events and voidings live on the full engine only; an engine of the document-list seam alone has neither.
TZOVaNFe &TZOVaNFeFRPrint::Motor(const char *semObjeto) const
{
    // Two failures are told apart: no engine at all, and an engine that is not a TZOVaNFe, for
    // which the caller supplies the message.
    if (!fOwner.ZOVaNFe())
        throw EZOVaNFeDANFEFR("Propriedade ZOVaNFe não assinalada.");
    auto *motor = dynamic_cast<TZOVaNFe *>(fOwner.ZOVaNFe());
    if (!motor)
        throw EZOVaNFeDANFEFR(semObjeto);
    return *motor;
}

// Without a given note the first one in the engine's list is used, and with none there either the
// event prints with the parameters alone. fDados.Evento points into the engine, so the engine must
// outlive the use of it.
bool TZOVaNFeFRPrint::PrepareReportEvento(const TNFe *NFe)
{
    CarregarTemplate(FastFileEvento, "do EVENTO");
    fDados.MarcaDaguaMSG = MarcaDaguaMSG;
    fReport.OnBeforePrint = [this](TReportComponent &c) { frxReportBeforePrint(c); };
    TZOVaNFe &motor = Motor("Evento não foi assinalado.");
    fDados.Evento = &motor.EventoNFe();
    fDados.CarregaDadosEventos();
    fDados.NFe = NFe;
    if (!NFe && fOwner.NotasFiscais && fOwner.NotasFiscais->Count() > 0)
        fDados.NFe = &fOwner.NotasFiscais->Items(0).NFe();
    if (fDados.NFe)
    {
        // Has to come after CarregarTemplate, which clears the variables.
        fReport.setVariable(QStringLiteral("PossuiNFe"), QStringLiteral("S"));
        fDados.CarregaDadosNFe();
    }
    else
        fDados.CarregaParametros();
    fReport.prepare();
    AjustaMargensReports();
    return true;
}

bool TZOVaNFeFRPrint::PrepareReportInutilizacao()
{
    CarregarTemplate(FastFileInutilizacao, "de INUTILIZAÇÃO");
    TZOVaNFe &motor = Motor("INUTILIZAÇÃO não foi assinalada.");
    // Drops the callback a previous DANFE or event print may have left on this shared report.
    fReport.OnBeforePrint = nullptr;
    fDados.NFe = nullptr;
    fDados.Inutilizacao = &motor.InutNFe().RetInutNFe;
    fDados.CarregaDadosInutilizacao();
    fReport.prepare();
    AjustaMargensReports();
    return true;
}

// The settings name the report engine's modes in the same order.
static_assert(int(TReportPrintMode::pmSplit) == pmSplit && int(TReportPrintMode::pmJoin) == pmJoin &&
              int(TReportPrintMode::pmScale) == pmScale);
// These checks back the static_casts in Imprimir: reordering either enumeration stops the build
// instead of silently choosing another mode.
static_assert(int(TReportZoomMode::zmWholePage) == zmWholePage && int(TReportZoomMode::zmPageWidth) == zmPageWidth &&
              int(TReportZoomMode::zmManyPages) == zmManyPages);

namespace
{
// Author, creator and producer are the system; title and keywords the kind of print, and the subject too once
// the export runs (the export's subject from its creation stays for a preview's own export).
TReportPdfInfo InfoPdf(const QString &titulo, const std::string &sistema, const TZOVaNFeFRPrint &fr,
                       bool exportando = false)
{
    // The values go by position and the first six are all texts, so swapping two of them would
    // still compile.
    TReportPdfInfo info{titulo,
                        exportando ? titulo : QStringLiteral("Exportando DANFE para PDF"),
                        titulo,
                        Q(sistema),
                        Q(sistema),
                        Q(sistema),
                        QDateTime::currentDateTime(),
                        {}};
    info.embedFonts = fr.IncorporarFontesPdf;
    info.background = fr.IncorporarBackgroundPdf;
    info.printOptimized = fr.OtimizaImpressaoPdf;
    return info;
}
} // namespace

void TZOVaNFeFRPrint::frxReportPreview(TReportPreview &preview) const
{
    preview.setBorderIcons(BorderIcon & biSystemMenu, BorderIcon & biMinimize, BorderIcon & biMaximize,
                           BorderIcon & biHelp);
}

// The destination is chosen in order: preview, then Dispositivo, then the printer named by
// Impressora. MostraSetup therefore counts only for the last. The sheet settings apply to the
// DANFE alone; events and voidings keep the default TReportSheet.
void TZOVaNFeFRPrint::Imprimir(const QString &titulo, bool documento)
{
    TReportSheet folha;
    if (documento)
        folha = {static_cast<TReportPrintMode>(PrintMode), PrintOnSheet};
    if (fOwner.MostraPreview)
    {
        TReportPreview preview(fReport.prepared(), InfoPdf(titulo, fOwner.Sistema, *this));
        preview.setSheet(folha);
        preview.setButtonCaptions(ExibeCaptionButton);
        preview.setZoomMode(static_cast<TReportZoomMode>(ZoomModePadrao));
        frxReportPreview(preview);
        preview.exec();
        return;
    }
    if (Dispositivo)
    {
        Dispositivo->setCopyCount(fOwner.NumCopias());
        PrintPrepared(fReport.prepared(), *Dispositivo, folha);
        return;
    }
    PrintPrepared(fReport.prepared(), Q(fOwner.Impressora), fOwner.NumCopias(), Q(fOwner.NomeDocumento()),
                  fOwner.MostraSetup, nullptr, folha);
}

// A non-blank NomeDocumento replaces the default name and is used as it stands, with no extension
// added here. The result is the full path of the file.
std::string TZOVaNFeFRPrint::ExportarPDF(const QString &titulo, const std::string &nomePadrao)
{
    std::string nome = Trim(fOwner.NomeDocumento());
    if (nome.empty())
        nome = nomePadrao;
    const std::string arquivo = IncluirBarra(fOwner.PathPDF()) + nome;
    // The folder is taken from the complete path, so sub-folders inside the document name are
    // created too.
    QDir().mkpath(QFileInfo(Q(arquivo)).absolutePath());
    ExportPdf(fReport.prepared(), Q(arquivo), InfoPdf(titulo, fOwner.Sistema, *this, true));
    return arquivo;
}

// A blank setting gives null rather than the exception CarregarTemplate would raise; a wrong path
// still raises. Each call prepares the report afresh from the engine's notes.
TReport *TZOVaNFeFRPrint::GetPreparedReport()
{
    return !Trim(FastFile).empty() && PrepareReport() ? &fReport : nullptr;
}

TReport *TZOVaNFeFRPrint::GetPreparedReportEvento()
{
    return !Trim(FastFileEvento).empty() && PrepareReportEvento() ? &fReport : nullptr;
}

TReport *TZOVaNFeFRPrint::GetPreparedReportInutilizacao()
{
    return !Trim(FastFileInutilizacao).empty() && PrepareReportInutilizacao() ? &fReport : nullptr;
}

void TZOVaNFeFRPrint::ImprimirDANFE(const TNFe *NFe)
{
    if (PrepareReport(NFe))
        Imprimir(QStringLiteral("Nota Fiscal Eletrônica"), true);
}

std::string TZOVaNFeFRPrint::ImprimirDANFEPDF(const TNFe *NFe)
{
    if (!PrepareReport(NFe))
        return {};
    // The default name uses the digits of the note left in fDados.NFe: the given one, or the last
    // of the list when several were prepared.
    return ExportarPDF(QStringLiteral("Nota Fiscal Eletrônica"), OnlyNumber(fDados.NFe->infNFe.ID) + "-nfe.pdf");
}

void TZOVaNFeFRPrint::ImprimirEVENTO(const TNFe *NFe)
{
    if (PrepareReportEvento(NFe))
        Imprimir(QStringLiteral("Eventos Nota Fiscal Eletrônica"), false);
}

std::string TZOVaNFeFRPrint::ImprimirEVENTOPDF(const TNFe *NFe)
{
    if (!PrepareReportEvento(NFe))
        return {};
    const TInfEventoCollection &eventos = fDados.Evento->Evento;
    // A batch is named after its first event; the count is checked so that index 0 is not read
    // from an empty collection.
    const std::string id = eventos.Count() > 0 ? OnlyNumber(eventos[0].InfEvento.id) : std::string();
    return ExportarPDF(QStringLiteral("Eventos Nota Fiscal Eletrônica"), id + "-procEventoNFe.pdf");
}

void TZOVaNFeFRPrint::ImprimirINUTILIZACAO()
{
    if (PrepareReportInutilizacao())
        Imprimir(QStringLiteral("Inutilização de Numeração"), false);
}

std::string TZOVaNFeFRPrint::ImprimirINUTILIZACAOPDF()
{
    if (!PrepareReportInutilizacao())
        return {};
    return ExportarPDF(QStringLiteral("Inutilização de Numeração"),
                       OnlyNumber(fDados.Inutilizacao->Id) + "-procInutNFe.pdf");
}

TZOVaNFeDANFEFR::TZOVaNFeDANFEFR()
{
    CasasDecimais.Formato = tdetMascara;
}

// Starting values only: they can be changed until printing, since the margins are read at the end
// of each preparation.
TZOVaNFeDANFCEFR::TZOVaNFeDANFCEFR()
{
    MostraSetup = true;
    MargemInferior = 0.8;
    MargemSuperior = 0.8;
    MargemEsquerda = 0.6;
    MargemDireita = 0.51;
    FormularioContinuo = true;
}
