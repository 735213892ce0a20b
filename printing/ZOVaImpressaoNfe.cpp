// ZOVaImpressaoNfe.cpp - the issuing module's printing service.
#include "printing/ZOVaImpressaoNfe.h"

#include "core/unDmRelatorios.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnEventoNFe.h"

// Sets the starting state of two components that live as long as this object. The A4 one formats
// by masks, the ticket by decimal counts, and Imprime later overwrites these values without
// restoring them.
TImpressaoNfeFR::TImpressaoNfeFR()
{
    fA4.CasasDecimais.Formato = tdetMascara;
    fA4.CasasDecimais.setqCom(2);
    fA4.CasasDecimais.setvUnCom(2);
    fA4.ExpandeLogoMarcaConfig = TExpandeLogoMarcaConfig{};
    fA4.EspessuraBorda = 1;

    fCupom.CasasDecimais.Formato = tdetInteger;
    fCupom.CasasDecimais.setqCom(2);
    fCupom.CasasDecimais.setvUnCom(2);
}

QString TImpressaoNfeFR::Imprime(TZOVaNFe &engine, const TImpressaoDocumento &p)
{
    // Doubles as the flag for settings that only the A4 component has; it is null for a ticket,
    // whose requests for them are passed over.
    TZOVaNFeDANFEClass *a4 = p.componente == TImpressaoDocumento::icA4 ? &fA4 : nullptr;
    TZOVaDFeDANFeRegras &c = a4 ? static_cast<TZOVaDFeDANFeRegras &>(fA4) : fCupom;
    TZOVaNFeFRPrint &fr = a4 ? fA4.FR() : fCupom.FR();
    const bool evento = p.saida == TImpressaoDocumento::isEvento || p.saida == TImpressaoDocumento::isEventoPdf;
    const bool pdf = p.saida == TImpressaoDocumento::isPdf || p.saida == TImpressaoDocumento::isEventoPdf;

    engine.SetDANFE(&c);
    c.NotasFiscais = &engine.NotasFiscais();
    // Emptied before either kind of load, so the print covers just this request's XML and an event
    // print finds no document left from the last one.
    engine.NotasFiscais().Clear();
    if (evento)
    {
        // A letter is printed without its NF-e's own XML.
        engine.EventoNFe().Evento.Clear();
        if (!engine.EventoNFe().LerXMLFromString(p.xml.toStdString()))
            throw EZOVaNFeDANFEFR("XML do evento inválido.");
        fr.FastFileEvento = p.modelo.toStdString();
    }
    else
    {
        if (!engine.NotasFiscais().LoadFromString(p.xml.toStdString()))
            throw EZOVaNFeDANFEFR("XML do documento inválido.");
        fr.FastFile = p.modelo.toStdString();
    }

    // Logo and Cancelada are assigned on each call, unlike the optional settings below, so one
    // cancelled document does not mark the next.
    c.Logo = p.logo.toStdString();
    c.Cancelada = p.cancelada;
    if (p.formato)
    {
        c.Sistema = p.formato->sistema.toStdString();
        // From here on the component formats by masks, even a ticket that started with decimal
        // counts; a later request without formato keeps that.
        c.CasasDecimais.Formato = tdetMascara;
        c.CasasDecimais.setqCom(p.formato->qCom);
        c.CasasDecimais.MaskqCom = p.formato->maskqCom.toStdString();
        c.CasasDecimais.setvUnCom(p.formato->vUnCom);
        c.CasasDecimais.MaskvUnCom = p.formato->maskvUnCom.toStdString();
        c.ExpandeLogoMarca = p.formato->expandeLogo;
        if (a4)
            a4->ImprimeValor = iuComercialETributavel;
    }
    if (p.exibeFatura && a4)
        a4->ExibeCampoFatura = *p.exibeFatura;
    if (p.preview)
        c.MostraPreview = *p.preview;
    if (p.setup)
        c.MostraSetup = *p.setup;
    // Has to follow the preview and setup assignments, otherwise a request could open a window in
    // unattended printing.
    if (SemJanelas)
        c.MostraPreview = c.MostraSetup = false;
    if (p.impressora)
        c.Impressora = p.impressora->toStdString();
    if (p.margens)
    {
        c.MargemInferior = p.margens->inferior;
        c.MargemSuperior = p.margens->superior;
        c.MargemEsquerda = p.margens->esquerda;
        c.MargemDireita = p.margens->direita;
    }
    if (pdf)
    {
        c.setPathPDF(p.pasta.toStdString());
        // Cleared so that the path returned at the end can only come from this export.
        c.ArquivoPDF.clear();
    }
    // The fonts stay in the file: the PDF writer can leave them out only by drawing the text as outlines, and a
    // DANFE whose key and figures cannot be copied or searched is worse than a larger file.
    if (p.saida == TImpressaoDocumento::isPdf)
        fr.IncorporarBackgroundPdf = false;

    switch (p.saida)
    {
    case TImpressaoDocumento::isImprimir: engine.NotasFiscais().Imprimir(); return {};
    case TImpressaoDocumento::isPdf: engine.NotasFiscais().ImprimirPDF(); break;
    case TImpressaoDocumento::isEvento: engine.ImprimirEvento(); return {};
    case TImpressaoDocumento::isEventoPdf: engine.ImprimirEventoPDF(); break;
    }
    return QString::fromStdString(c.ArquivoPDF);
}

namespace
{
constexpr int kRelatorioReceituario = 35;
}

QString TImpressaoNfeFR::MotivoSemReceituario()
{
    if (!DmRelatorios)
        return QStringLiteral("os relatórios não estão disponíveis.");
    try
    {
        // The trial is the same preparation that ImprimeReceituario runs; an empty answer means
        // the form can be printed.
        if (DmRelatorios->PrepararRelatorio(kRelatorioReceituario, DmRelatorios->frxReport1()))
            return {};
    }
    catch (const std::exception &e)
    {
        return QString::fromUtf8(e.what());
    }
    // The stored reason may be empty, so a general text takes its place; an empty result here
    // would read as success.
    const QString motivo = DmRelatorios->MotivoUltimaFalha();
    return motivo.isEmpty() ? QStringLiteral("o relatório do receituário agronômico não tem modelo.") : motivo;
}

bool TImpressaoNfeFR::ImprimeReceituario(int id_receituario, const QString &impressora, int copias)
{
    if (!DmRelatorios)
        return false;
    TReport &r = DmRelatorios->frxReport1();
    if (!DmRelatorios->PrepararRelatorio(kRelatorioReceituario, r))
        return false;
    // The quotes are part of the value: id 12 is passed as '12'.
    const QVariantMap variaveis{{QStringLiteral("pID_RECEITUARIO"), QStringLiteral("'%1'").arg(id_receituario)}};
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        r.setVariable(it.key(), it.value());
    // Data and variables must be in place before prepare(), which builds the pages from them.
    DmRelatorios->store().provide(kRelatorioReceituario, r, variaveis);
    r.prepare();
    // The form is one page: a longer template prints its first page only.
    TPreparedReport primeira = r.prepared();
    if (primeira.pages.size() > 1)
        primeira.pages.resize(1);
    if (DispositivoReceituario)
    {
        // A count of zero or less still prints one copy.
        DispositivoReceituario->setCopyCount(qMax(1, copias));
        PrintPrepared(primeira, *DispositivoReceituario);
    }
    else
        PrintPrepared(primeira, impressora, copias, QStringLiteral("Receituário Agronômico"));
    return true;
}
