// ZOVaNFeFRClass.cpp - the DANFE and DANFCE data sets and their loaders.
#include "printing/ZOVaNFeFRClass.h"

#include <QFile>
#include <cmath>
#include <QStringList>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

namespace
{

// One row per set: name and fields as "name:type[size]" where S is text, F float, I integer, D date-time
// and B bytes (blobs and pictures alike: picture objects read blobs).
struct TDefinicao
{
    // Lookup key of the set. DataSet() compares it exactly, case included, so a renamed set must
    // be renamed in kOrdem and in the loader that asks for it.
    const char *nome;
    // Space-separated field list that DefinirCampos parses. It is read as Latin-1, so names must
    // stay plain ASCII, and a token without a colon and a type letter breaks the parser's
    // assumption.
    const char *campos;
};

// Shared by LocalRetirada and LocalEntrega so that CarregaLocal can fill either set with the same
// field names. A field removed here is lost to both.
constexpr const char *kLocal = "CNPJ:S18 XLgr:S60 Nro:S60 XCpl:S60 XBairro:S60 CMun:S7 XMun:S60 UF:S2 XNome:S60 CEP:S9 "
                               "CPais:S4 XPais:S60 Fone:S15 IE:S15";

// The constructor builds one data set per row of this table. A set added here reaches the report
// only if its name is also in kOrdem, and a name in kOrdem that has no row here makes DataSets()
// throw.
constexpr TDefinicao kDefinicoes[] = {
    {"Identificacao", "Id:S44 Versao:F Chave:S60 cUF:S2 cNF:S9 NatOp:S60 IndPag:S1 Mod_:S2 Serie:S3 NNF:S11 DEmi:S19 "
                      "DSaiEnt:S10 TpNF:S1 CMunFG:S7 TpImp:S1 TpEmis:S1 CDV:S1 TpAmb:S1 FinNFe:S1 ProcEmi:S1 "
                      "VerProc:S6 HoraSaida:S10 MensagemFiscal:S200 URL:S1000"},
    {"Emitente", "CNPJ:S18 XNome:S60 XFant:S60 XLgr:S60 Nro:S60 XCpl:S60 XBairro:S60 CMun:S7 XMun:S60 UF:S2 CEP:S9 "
                 "CPais:S4 XPais:S60 Fone:S15 IE:S15 IM:S15 IEST:S15 CRT:S1 DESCR_CST:S30 DADOS_ENDERECO:S1000"},
    {"Destinatario", "CNPJCPF:S20 XNome:S60 XLgr:S60 Nro:S60 XCpl:S60 XBairro:S60 CMun:S7 XMun:S60 UF:S2 CEP:S9 "
                     "CPais:S4 XPais:S60 Fone:S15 IE:S18 Consumidor:S400"},
    {"DadosProdutos",
     "CProd:S60 cEAN:S60 XProd:S120 infAdProd:S1000 NCM:S9 EXTIPI:S8 genero:S8 CFOP:S4 UCom:S6 QCom:F VUnCom:F "
     "VProd:S18 cEANTrib:S60 UTrib:S6 QTrib:F vUnTrib:F vFrete:S18 vOutro:S18 vSeg:S18 vDesc:S18 ORIGEM:S1 CST:S3 "
     "vBC:S18 pICMS:S18 vICMS:S18 vIPI:S18 pIPI:S18 VTotTrib:S18 ChaveNFe:S50 vISSQN:S18 vBcISSQN:S18 vBcST:S18 "
     "pMVAST:S18 pICMSST:S18 vICMSST:S18 DescricaoProduto:S2000 Unidade:S14 Quantidade:S50 ValorUnitario:S50 "
     "Valorliquido:S18 ValorAcrescimos:S18"},
    // Mensagem0 holds 200: the longest message built (test environment, cancelled contingency) and the
    // watermark text print whole.
    {"Parametros",
     "poscanhoto:S1 ResumoCanhoto:S200 Mensagem0:S200 Imagem:S256 Sistema:S300 Usuario:S60 Fax:S60 Site:S60 "
     "Email:S60 Desconto:S60 TotalLiquido:S60 ChaveAcesso_Descricao:S90 Contingencia_ID:S36 "
     "Contingencia_Descricao:S60 Contingencia_Valor:S60 LinhasPorPagina:I LogoExpandido:S1 DESCR_CST:S30 "
     "ConsultaAutenticidade:S300 sDisplayFormat:S25 iFormato:I Casas_qCom:I Casas_vUnCom:I Mask_qCom:S30 "
     "Mask_vUnCom:S30 LogoCarregado:B QrCodeCarregado:B QrCodeLateral:S1 ImprimeEm1Linha:S1 ImprimeEmDuasLinhas:S1 "
     "DescricaoViaEstabelec:S30 QtdeItens:I ExpandirDadosAdicionaisAuto:S1 ImprimeDescAcrescItem:I nProt:S30 "
     "dhRecbto:D poscanhotolayout:S1"},
    {"Duplicatas", "NDup:S60 DVenc:S10 VDup:F ChaveNFe:S50"},
    {"CalculoImposto", "VBC:F VICMS:F VBCST:F VST:F VProd:F VFrete:F VSeg:F VDesc:F vICMSDeson:F VII:F VIPI:F VPIS:F "
                       "VCOFINS:F VOutro:F VNF:F VTotTrib:F VTribPerc:F VTribFonte:S100 vTotPago:F vTroco:F "
                       "ValorApagar:F VFCP:F VFCPST:F VFCPSTRet:F VIPIDevol:F"},
    {"Transportador", "ModFrete:S20 CNPJCPF:S18 XNome:S60 IE:S15 XEnder:S60 XMun:S60 UF:S2"},
    {"Veiculo", "PLACA:S8 UF:S2 RNTC:S20"},
    {"Volumes", "QVol:F Esp:S60 Marca:S60 NVol:S60 PesoL:F PesoB:F"},
    {"Eventos", "DescricaoTipoEvento:S150 Modelo:S2 Serie:S3 Numero:S9 MesAno:S5 Barras:S44 ChaveAcesso:S60 cOrgao:I "
                "tpAmb:S100 dhEvento:D TipoEvento:S6 DescEvento:S100 nSeqEvento:I versaoEvento:S10 cStat:I "
                "xMotivo:S100 nProt:S20 dhRegEvento:D xJust:B xCondUso:B xCorrecao:B"},
    {"ISSQN", "vSERV:F vBC:F vISS:F vDescIncond:F vISSRet:F"},
    {"Fatura", "iForma:I Pagamento:S20 nFat:S60 vOrig:F vDesc:F vLiq:F"},
    {"LocalRetirada", kLocal},
    {"LocalEntrega", kLocal},
    {"InformacoesAdicionais", "OBS:S6900 LinhasOBS:I MensagemSEFAZ:S200"},
    {"Pagamento", "tPag:S50 vPag:F vTroco:F CNPJ:S50 tBand:S50 cAut:S20"},
    {"Inutilizacao", "ID:S44 CNPJ:S20 nProt:S20 Modelo:I Serie:I Ano:I nNFIni:I nNFFin:I xJust:S50 versao:S20 "
                     "TpAmb:S32 verAplic:S20 cStat:I xMotivo:S50 cUF:S2 dhRecbto:D"},
};

// The order the report enables them in.
constexpr const char *kOrdem[] = {"Identificacao",  "Emitente",
                                  "Destinatario",   "DadosProdutos",
                                  "CalculoImposto", "Transportador",
                                  "Veiculo",        "Volumes",
                                  "Eventos",        "ISSQN",
                                  "Fatura",         "LocalRetirada",
                                  "LocalEntrega",   "InformacoesAdicionais",
                                  "Pagamento",      "Parametros",
                                  "Duplicatas",     "Inutilizacao"};

// Turns one field list into typed fields. For "Id:S44 Versao:F" it adds Id as a string of 44 and
// Versao as a float. Repeated spaces are skipped, so the lists can be wrapped over several
// literals as long as a space stays between tokens.
void DefinirCampos(TReportMemDataSet &ds, const char *campos)
{
    using enum TReportFieldType;
    for (const QString &c : QString::fromLatin1(campos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        // Text before the colon is the field name and text after it is the type, so "NNF:S11"
        // gives "NNF" and "S11".
        const QString nome = c.section(QLatin1Char(':'), 0, 0);
        const QString tipo = c.section(QLatin1Char(':'), 1);
        // Reads the first type letter without checking for an empty type, so every token needs
        // one. Only S uses the number behind the letter; for S11, mid(1) yields 11.
        switch (tipo.at(0).toLatin1())
        {
        case 'S': ds.addField(nome, ftString, tipo.mid(1).toInt()); break;
        case 'F': ds.addField(nome, ftFloat); break;
        case 'I': ds.addField(nome, ftInteger); break;
        case 'D': ds.addField(nome, ftDateTime); break;
        // B lands here, and so would any letter not listed above: a mistyped type becomes a blob
        // field without an error.
        default: ds.addField(nome, ftBlob);
        }
    }
}

// Conversion for text coming from the document and the settings. fromStdString reads the bytes as
// UTF-8, so accented names survive only if the source strings are UTF-8.
QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Money and rates that go into text fields are formatted here rather than by the template: grouped
// thousands and two decimals. Zero still produces a text, not a blank cell.
QString Fmt(double v)
{
    return ReportFormat::FormatFloat(QStringLiteral(",0.00"), v);
}

// Overload for the exact decimal type. It converts to double only for formatting, so sums and
// differences should be done in Currency before the call, as Valorliquido does with p.vProd -
// p.vDesc.
QString Fmt(Currency v)
{
    return Fmt(v.toDouble());
}

// Date for the date-time fields. An unset date has the value 0 and becomes a null QVariant, so the
// template sees an empty field instead of the calendar's zero day.
QVariant Data(TDateTime d)
{
    if (d.value() == 0)
        return QVariant();
    int a, m, dia, h, n, s, ms;
    DecodeDateTime(d, a, m, dia, h, n, s, ms);
    return QDateTime(QDate(a, m, dia), QTime(h, n, s, ms));
}

// Text form of the same rule: an unset date gives an empty string. CarregaProtocolo joins it
// behind the protocol number, so a missing receipt date leaves just the number and a space.
std::string DataHora(TDateTime d)
{
    return d.value() == 0 ? "" : DateTimeToStr(d);
}

// The four status codes treated as a cancellation when the message across the page is chosen.
// MensagemEstado tests this before Denegacao, so a code must not be put in both lists.
bool Cancelamento(int cStat)
{
    return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

// Status codes treated as a denial of use. They choose both the page message in MensagemEstado and
// the caption of the protocol box in CarregaProtocolo.
bool Denegacao(int cStat)
{
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

// Accented letters of Latin-1 and their base capitals, as UTF-8 sequences.
} // namespace

// Creates every set with its fields once. The loaders later clear and append rows but never touch
// the fields, so the field layout stays the same for the life of the object.
TZOVaNFeFRClass::TZOVaNFeFRClass(TZOVaDFeDANFeRegras &owner) : fOwner(owner)
{
    for (const TDefinicao &d : kDefinicoes)
    {
        auto ds = std::make_unique<TReportMemDataSet>(QString::fromLatin1(d.nome));
        DefinirCampos(*ds, d.campos);
        // The sets are held through unique_ptr, so references returned by DataSet() and pointers
        // returned by DataSets() stay good while the vector grows. They end with this object.
        fSets.push_back(std::move(ds));
    }
}

// Linear search by name. An unknown name is a programming error or a mismatched table and is
// raised as EReportError, so callers can use the reference without a null check.
TReportMemDataSet &TZOVaNFeFRClass::DataSet(const QString &nome)
{
    for (auto &ds : fSets)
        if (ds->name() == nome)
            return *ds;
    throw EReportError(QStringLiteral("Conjunto de dados inexistente: ") + nome);
}

// Returns the sets in kOrdem's order, which differs from the definition order: Parametros is
// defined fifth but handed over after Pagamento. The pointers are borrowed; ownership stays in
// fSets.
std::vector<TReportDataSet *> TZOVaNFeFRClass::DataSets()
{
    std::vector<TReportDataSet *> r;
    for (const char *nome : kOrdem)
        r.push_back(&DataSet(QString::fromLatin1(nome)));
    return r;
}

// Null when the owner is not an A4 component. The loaders use this test to decide on A4-only
// settings, so callers must check the result before using it.
TZOVaNFeDANFEClass *TZOVaNFeFRClass::A4() const
{
    return dynamic_cast<TZOVaNFeDANFEClass *>(&fOwner);
}

// Counterpart of A4() for the consumer receipt component. Code must not take a null A4() as proof
// that this one is set; each branch tests the pointer it needs.
TZOVaNFeDANFCEClass *TZOVaNFeFRClass::NFCe() const
{
    return dynamic_cast<TZOVaNFeDANFCEClass *>(&fOwner);
}

// Access for loaders that cannot work without a document. NFe must be set before they run; the
// assertion is active only in builds that keep Q_ASSERT. Loaders that may run without a document
// test NFe themselves.
const TNFe &TZOVaNFeFRClass::Nota() const
{
    Q_ASSERT(NFe);
    return *NFe;
}

// Removes the rows of all sets, including Eventos and Inutilizacao, which CarregaDadosNFe does not
// touch. Fields remain defined.
void TZOVaNFeFRClass::Limpar()
{
    for (auto &ds : fSets)
        ds->clear();
}

// Loads everything that depends on the document. The order matters in one place:
// CarregaDestinatario reads Mod_ from the Identificacao row, so CarregaIdentificacao has to run
// first. Otherwise it would see no row, or the row of the previously loaded document, and decide
// the consumer text from that. Eventos and Inutilizacao have their own loaders.
void TZOVaNFeFRClass::CarregaDadosNFe()
{
    CarregaParametros();
    CarregaIdentificacao();
    CarregaEmitente();
    CarregaDestinatario();
    CarregaDadosProdutos();
    CarregaCalculoImposto();
    CarregaTransportador();
    CarregaVeiculo();
    CarregaVolumes();
    CarregaDuplicatas();
    CarregaISSQN();
    CarregaLocalRetirada();
    CarregaLocalEntrega();
    CarregaFatura();
    CarregaPagamento();
    CarregaInformacoesAdicionais();
}

// ----- Parametros -------------------------------------------------------------------------------------------------

std::string TZOVaNFeFRClass::MensagemEstado() const
{
    // Dereferences NFe directly. The caller, CarregaParametros, has already checked that there is
    // a document with an ID.
    const TNFe &n = *NFe;
    const TIde &ide = n.Ide;
    const TProcNFe &proc = n.procNFe;
    std::string mensagem0;
    // Offline emission is not counted as contingency here: in the test environment it gets the
    // same plain message as normal emission, without the contingency line.
    const bool contingencia = ide.tpEmis != teNormal && ide.tpEmis != teOffLine;
    if (ide.tpAmb == taHomologacao)
    {
        // In the test environment the message says so whatever the status is. A cancellation is
        // mentioned only together with contingency: with normal emission and cStat 101 the text is
        // still the plain test message.
        if (!contingencia)
            mensagem0 = "NFe sem Valor Fiscal - HOMOLOGAÇÃO";
        else if (Cancelamento(proc.cStat))
            mensagem0 = "NFe sem Valor Fiscal - HOMOLOGAÇÃO \n\rNFe em Contingência - CANCELADA";
        else
            mensagem0 = "NFe sem Valor Fiscal - HOMOLOGAÇÃO\n\rNFe em Contingência";
    }
    else if (ide.tpEmis == teNormal || ide.tpEmis == teSCAN || ide.tpEmis == teDPEC || ide.tpEmis == teOffLine)
    {
        // The order of the tests is the priority of the messages: cancelled, denied, not
        // authorised, then the simplified layout. The owner's Cancelada flag is enough by itself,
        // while a cancelling cStat counts only with a protocol number. With cStat 101, no nProt
        // and an empty owner Protocolo, the result is therefore the "sem Autorização" text.
        if (fOwner.Cancelada || (!proc.nProt.empty() && Cancelamento(proc.cStat)))
            mensagem0 = "NFe Cancelada";
        else if (Denegacao(proc.cStat))
            mensagem0 = "NFe denegada pelo Fisco";
        else if (fOwner.Protocolo.empty() && proc.nProt.empty())
            mensagem0 = "NFe sem Autorização de Uso da SEFAZ";
        else if (fOwner.TipoDANFE == tiSimplificado)
            mensagem0 = "EMISSÃO NORMAL";
    }
    // Empty for an ordinary authorised document in production, and for production emission types
    // outside the list above. CarregaParametros then adds no line break before the watermark text.
    return mensagem0;
}

// Fills the protocol box of the Parametros row according to the emission type. The caller must
// already have appended that row. `consulta` is in and out: it arrives with the portal text and is
// emptied when the box shows contingency data instead.
void TZOVaNFeFRClass::CarregaProtocolo(TReportMemDataSet &p, std::string &consulta)
{
    const auto set = [&p](const char *campo, const QVariant &v) { p.setValue(QString::fromLatin1(campo), v); };
    const TNFe &n = *NFe;
    const TIde &ide = n.Ide;
    const TProcNFe &proc = n.procNFe;
    const std::string recibo = proc.nProt + " " + DataHora(proc.dhRecbto);
    // These two types have no authorisation to show, so the box carries a second key generated
    // from the document: digits as they are in Contingencia_ID and the grouped form in
    // Contingencia_Valor.
    if (ide.tpEmis == teContingencia || ide.tpEmis == teFSDA)
    {
        const std::string ChaveContingencia = TZOVaNFe::GerarChaveContingencia(n);
        set("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
        set("Contingencia_ID", Q(ChaveContingencia));
        set("Contingencia_Descricao", "DADOS DA NF-E");
        set("Contingencia_Valor", Q(ZOVaDFeUtil::FormatarChaveAcesso(ChaveContingencia)));
        // Clears the portal consultation text, so ConsultaAutenticidade is stored empty for these
        // emission types.
        consulta.clear();
    }
    else if (ide.tpEmis == teDPEC)
    {
        // A protocol in the document takes precedence and is shown with its receipt time. Only
        // without it is the caption changed to the DPEC registration, whose number comes from the
        // owner's Protocolo.
        if (!proc.nProt.empty())
        {
            set("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO");
            set("Contingencia_Valor", Q(recibo));
        }
        else
        {
            set("Contingencia_Descricao", "NÚMERO DE REGISTRO DPEC");
            // With neither a protocol nor an owner Protocolo, Contingencia_Valor is not set and
            // the box shows only its caption.
            if (!fOwner.Protocolo.empty())
                set("Contingencia_Valor", Q(fOwner.Protocolo));
        }
    }
    else if (ide.tpEmis == teOffLine)
    {
        set("Contingencia_Valor", Q(recibo));
        set("nProt", Q(proc.nProt));
        set("dhRecbto", Data(proc.dhRecbto));
    }
    else
    {
        set("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
        // Selects the caption only; the number under it is chosen separately below. Cancellation
        // is tested before denial.
        const bool cancelada = fOwner.Cancelada || proc.cStat == 101 || proc.cStat == 151 || proc.cStat == 155;
        set("Contingencia_Descricao", cancelada               ? "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"
                                      : Denegacao(proc.cStat) ? "PROTOCOLO DE DENEGAÇÃO DE USO"
                                                              : "PROTOCOLO DE AUTORIZAÇÃO DE USO");
        // A Protocolo given by the caller replaces the one in the document, for both the box text
        // and the nProt field. The document's protocol is used only when this setting is empty.
        if (!fOwner.Protocolo.empty())
        {
            set("Contingencia_Valor", Q(fOwner.Protocolo));
            // The setting may be a bare number or "number - date time", split at the first dash.
            // "123 - " followed by a date and time gives nProt "123" and a parsed dhRecbto; plain
            // "123" gives nProt "123" and leaves dhRecbto unset.
            const size_t traco = fOwner.Protocolo.find('-');
            if (traco != std::string::npos)
            {
                set("nProt", Q(Trim(fOwner.Protocolo.substr(0, traco))));
                // The text after the dash must match this pattern in full, seconds included.
                // Anything else does not raise an error; dhRecbto simply gets a null date while
                // the box still shows the text as given.
                const QDateTime dh = QDateTime::fromString(Q(Trim(fOwner.Protocolo.substr(traco + 1))),
                                                           QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                set("dhRecbto", dh.isValid() ? QVariant(dh) : QVariant(QDateTime()));
            }
            else
                set("nProt", Q(Trim(fOwner.Protocolo)));
        }
        else if (proc.nProt.empty())
            set("Contingencia_Valor", "NFe sem Autorização de Uso da SEFAZ");
        else
        {
            set("Contingencia_Valor", Q(recibo));
            set("nProt", Q(proc.nProt));
            set("dhRecbto", Data(proc.dhRecbto));
        }
    }
}

// Fills the single row of settings and page messages. It also runs without a document, called from
// CarregaDadosInutilizacao, so it tests NFe itself instead of going through Nota().
void TZOVaNFeFRClass::CarregaParametros()
{
    TReportMemDataSet &p = DataSet(QStringLiteral("Parametros"));
    p.clear();
    // The row is appended before any value is set, because the `set` helpers here and in
    // CarregaProtocolo write to the current row.
    p.append();
    const auto set = [&p](const char *campo, const QVariant &v) { p.setValue(QString::fromLatin1(campo), v); };
    // Default consultation text. It is stored only after CarregaProtocolo has had the chance to
    // clear it.
    std::string consulta = "Consulta de autenticidade no portal nacional da NF-e\rwww.nfe.fazenda.gov.br/portal ou "
                           "no site da Sefaz autorizadora";
    std::string mensagem0;
    // Fields belonging to one component stay unset for the other, so a template shared by both
    // must accept empty values here.
    if (TZOVaNFeDANFEClass *a4 = A4())
    {
        set("poscanhoto", QString::number(int(a4->PosCanhoto)));
        set("poscanhotolayout", QString::number(int(a4->PosCanhotoLayout)));
    }
    if (TZOVaNFeDANFCEClass *nfce = NFCe())
        set("DescricaoViaEstabelec", nfce->ViaConsumidor ? "Via Consumidor" : "Via Estabelecimento");

    // A document without an ID is treated like no document: the owner's settings are still loaded,
    // but state message, protocol box, stub summary and QtdeItens are left out.
    if (NFe && !NFe->infNFe.ID.empty())
    {
        const TNFe &n = *NFe;
        const TIde &ide = n.Ide;
        // The stub summary is optional and exists only on A4. A custom text replaces the built one
        // entirely; otherwise issue date, recipient and invoice total are joined into one line.
        if (TZOVaNFeDANFEClass *a4 = A4(); a4 && a4->ExibeResumoCanhoto)
            set("ResumoCanhoto", !a4->TextoResumoCanhoto.empty()
                                     ? Q(a4->TextoResumoCanhoto)
                                     : Q("Emissão: " + FormatDateTime("dd/mm/yyyy", ide.dEmi) +
                                         "  Dest/Reme: " + n.Dest.xNome + "  Valor Total: ") +
                                           Fmt(n.Total.ICMSTot.vNF));
        mensagem0 = MensagemEstado();
        CarregaProtocolo(p, consulta);
        set("QtdeItens", int(n.Det.Count()));
    }
    set("ConsultaAutenticidade", Q(consulta));
    // The break is added only behind a state message, so a watermark text alone starts on the
    // first line. Both parts share the one field Mensagem0.
    if (!mensagem0.empty())
        mensagem0 += "\n\r";
    set("Mensagem0", Q(mensagem0 + MarcaDaguaMSG));
    set("LogoExpandido", fOwner.ExpandeLogoMarca ? "1" : "0");
    set("Sistema", Q(fOwner.Sistema.empty() ? "Kivo - Sistema de Gestão" : fOwner.Sistema));
    set("Usuario", Q(fOwner.Usuario.empty() ? "" : " - " + fOwner.Usuario));
    set("Fax", Q(fOwner.Fax.empty() ? "" : " - FAX " + fOwner.Fax));
    set("Site", Q(fOwner.Site));
    set("Email", Q(fOwner.Email));
    set("Desconto", A4() && A4()->ImprimeDescPorPercentual ? "%" : "VALOR");
    set("TotalLiquido", fOwner.ImprimeTotalLiquido ? "LÍQUIDO" : "TOTAL");
    set("LinhasPorPagina", 0);
    set("ExpandirDadosAdicionaisAuto", A4() && A4()->ExpandirDadosAdicionaisAuto ? "S" : "N");
    set("sDisplayFormat", ",0.%.*d");
    set("iFormato", int(fOwner.CasasDecimais.Formato));
    set("Mask_qCom", Q(fOwner.CasasDecimais.MaskqCom));
    set("Mask_vUnCom", Q(fOwner.CasasDecimais.MaskvUnCom));
    set("Casas_qCom", fOwner.CasasDecimais.qCom());
    set("Casas_vUnCom", fOwner.CasasDecimais.vUnCom());
    // Receipt layout switches. The first three are "S"/"N" texts, while ImprimeDescAcrescItem is
    // an integer field and takes 1 or 0; template expressions depend on that difference.
    if (TZOVaNFeDANFCEClass *nfce = NFCe())
    {
        set("ImprimeEm1Linha", nfce->ImprimeEmUmaLinha() ? "S" : "N");
        set("ImprimeEmDuasLinhas", nfce->ImprimeEmDuasLinhas() ? "S" : "N");
        set("QrCodeLateral", nfce->ImprimeQRCodeLateral ? "S" : "N");
        set("ImprimeDescAcrescItem", nfce->ImprimeDescAcrescItem ? 1 : 0);
    }
    // The Logo setting may be a file path or the picture itself. With no logo, Imagem and
    // LogoCarregado stay unset.
    if (!fOwner.Logo.empty())
    {
        set("Imagem", Q(fOwner.Logo));
        // If the setting names a file that can be opened, its contents are loaded; otherwise the
        // bytes of the setting are stored as the picture. The logo is read again for each call, so
        // a changed file shows up in the next document.
        QFile arquivo(Q(fOwner.Logo));
        if (arquivo.exists() && arquivo.open(QIODevice::ReadOnly))
            set("LogoCarregado", arquivo.readAll());
        else
            set("LogoCarregado", QByteArray::fromStdString(fOwner.Logo));
    }
}

// ----- Identificacao, Emitente, Destinatario ----------------------------------------------------------------------

void TZOVaNFeFRClass::CarregaIdentificacao()
{
    // This set has to be loaded before Destinatario, which looks up Mod_ in its first row.
    TReportMemDataSet &d = DataSet(QStringLiteral("Identificacao"));
    d.clear();
    d.append();
    const TNFe &n = Nota();
    const TIde &ide = n.Ide;
    const auto set = [&d](const char *campo, const QVariant &v) { d.setValue(QString::fromLatin1(campo), v); };
    // Keeps only the digits of the ID, dropping any letter prefix, so Id and the grouped Chave are
    // both made from the bare key.
    const std::string chave = OnlyNumber(n.infNFe.ID);
    set("Id", Q(chave));
    set("Versao", n.infNFe.GetVersao());
    set("Chave", Q(ZOVaDFeUtil::FormatarChaveAcesso(chave)));
    set("cUF", QString::number(ide.cUF));
    set("cNF", QString::number(ide.cNF));
    set("NatOp", Q(ide.natOp));
    set("IndPag", Q(IndpagToStr(ide.indPag)));
    set("Mod_", QString::number(ide.modelo));
    set("Serie", QString::number(ide.serie));
    set("NNF", Q(ZOVaDFeUtil::FormatarNumeroDocumentoFiscal(std::to_string(ide.nNF))));
    set("DEmi", Q(FormatDateTime("dd/mm/yyyy", ide.dEmi)));
    set("DSaiEnt", ide.dSaiEnt.value() == 0 ? QString() : Q(FormatDateTime("dd/mm/yyyy", ide.dSaiEnt)));
    set("TpNF", Q(tpNFToStr(ide.tpNF)));
    set("CMunFG", QString::number(ide.cMunFG));
    set("TpImp", Q(TpImpToStr(ide.tpImp)));
    set("TpEmis", Q(TpEmisToStr(ide.tpEmis)));
    set("CDV", QString::number(ide.cDV));
    set("TpAmb", Q(TpAmbToStr(ide.tpAmb)));
    set("FinNFe", Q(FinNFeToStr(ide.finNFe)));
    set("ProcEmi", Q(procEmiToStr(ide.procEmi)));
    set("VerProc", Q(ide.verProc));
    // Up to version 2.00 the exit time is a field of its own; later versions carry it inside the
    // exit date.
    const TDateTime saida = n.infNFe.GetVersao() <= 2.00 ? ide.hSaiEnt : ide.dSaiEnt;
    // The fraction of a date value is the time of day: 45000.75 leaves 0.75, printed as 18:00:00.
    // A fraction of 0 prints blank, so a date without a time does not show as midnight, and an
    // exit at exactly midnight is blank as well.
    const double hora = saida.value() - std::floor(saida.value());
    set("HoraSaida", hora > 0 ? Q(FormatDateTime("hh:nn:ss", saida)) : QString());
    // Fields for model 65 only. DEmi, set above as a date, is overwritten with date and time; for
    // other models MensagemFiscal and URL stay unset.
    if (ide.modelo == 65)
    {
        set("DEmi", Q(DateTimeToStr(ide.dEmi)));
        std::string msg;
        // Contingency is announced only while no protocol number exists. Once the document has
        // been authorised the notice disappears, even though tpEmis still records the contingency.
        if (ide.tpEmis != teNormal && n.procNFe.nProt.empty())
            msg = "EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização";
        // The leading breaks separate this notice from the contingency one. When it stands alone,
        // the Trim below removes them, so the text does not begin with blank lines.
        if (ide.tpAmb == taHomologacao)
            msg += "\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
        // Without any notice a placeholder caption fills the area, so MensagemFiscal is never
        // empty for model 65.
        if (msg.empty())
            msg = "ÁREA DE MENSAGEM FISCAL";
        set("MensagemFiscal", Q(Trim(msg)));
        // The consultation address in the document wins. The engine is asked only when it is
        // missing, and with no engine attached the field is left as an empty text.
        std::string url = n.infNFeSupl.urlChave;
        if (url.empty() && fOwner.ZOVaNFe())
            url = fOwner.ZOVaNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, n.infNFe.GetVersao());
        set("URL", Q(url));
    }
}

// Loads the issuer twice over: as single fields and as the ready-made block DADOS_ENDERECO. A
// change to the address format has to be made in the block as well as in the field.
void TZOVaNFeFRClass::CarregaEmitente()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Emitente"));
    d.clear();
    d.append();
    const TEmit &e = Nota().Emit;
    const TEndereco &end = e.EnderEmit;
    const auto set = [&d](const char *campo, const std::string &v) { d.setValue(QString::fromLatin1(campo), Q(v)); };
    // City, postcode and phone are prepared once because the single fields and the address block
    // must show the same text.
    const std::string xMun = CollateBr(end.xMun);
    const std::string cep = FormatarCEP(end.CEP);
    const std::string fone = FormatarFone(end.fone);
    set("CNPJ", FormatarCNPJouCPF(e.CNPJCPF));
    set("XNome", fOwner.ManterNomeImpresso(e.xNome, e.xFant));
    set("XFant", e.xFant);
    set("XLgr", end.xLgr);
    set("Nro", end.nro);
    set("XCpl", end.xCpl);
    set("XBairro", end.xBairro);
    set("CMun", std::to_string(end.cMun));
    set("XMun", xMun);
    set("UF", end.UF);
    set("CEP", cep);
    set("CPais", std::to_string(end.cPais));
    set("XPais", end.xPais);
    set("Fone", fone);
    set("IE", e.IE);
    set("IM", e.IM);
    set("IEST", e.IEST);
    set("CRT", CRTToStr(e.CRT));
    set("DESCR_CST", e.CRT == crtSimplesNacional ? "CSOSN" : "CST");
    // Builds the block in the form "street, number, complement - district - city - UF - CEP: ...",
    // with the phone on a new line. The carriage returns are the line breaks inside the memo.
    std::string ender = Trim(end.xLgr) + ", " + Trim(end.nro);
    // The complement is added only when it has more than blanks, which avoids an empty ", " in the
    // middle of the line.
    if (!Trim(end.xCpl).empty())
        ender += ", " + Trim(end.xCpl);
    ender +=
        " - " + Trim(end.xBairro) + " - " + Trim(xMun) + " - " + Trim(end.UF) + " - CEP: " + cep + "\r Fone: " + fone;
    // Fax, site and e-mail come from the component's settings, not from the document. Empty ones
    // add neither text nor line break.
    if (!Trim(fOwner.Fax).empty())
        ender += " - FAX: " + FormatarFone(Trim(fOwner.Fax));
    if (!Trim(fOwner.Site).empty())
        ender += "\r" + Trim(fOwner.Site);
    if (!Trim(fOwner.Email).empty())
        ender += "\r" + Trim(fOwner.Email);
    set("DADOS_ENDERECO", ender);
}

// Loads the recipient, and for model 65 also a composed consumer text. Requires Identificacao to
// be loaded for the same document.
void TZOVaNFeFRClass::CarregaDestinatario()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Destinatario"));
    d.clear();
    d.append();
    const TDest &dest = Nota().Dest;
    const TEndereco &end = dest.EnderDest;
    const auto set = [&d](const char *campo, const std::string &v) { d.setValue(QString::fromLatin1(campo), Q(v)); };
    // A foreign ID takes precedence and is kept as written. Only a CNPJ or CPF is given
    // punctuation.
    const std::string doc = !dest.idEstrangeiro.empty() ? dest.idEstrangeiro : FormatarCNPJouCPF(dest.CNPJCPF);
    set("CNPJCPF", doc);
    set("IE", dest.IE);
    set("XNome", dest.xNome);
    set("XLgr", end.xLgr);
    set("Nro", end.nro);
    set("XCpl", end.xCpl);
    set("XBairro", end.xBairro);
    set("UF", end.UF);
    set("XPais", end.xPais);
    set("CMun", std::to_string(end.cMun));
    set("CPais", std::to_string(end.cPais));
    set("XMun", CollateBr(end.xMun));
    set("CEP", FormatarCEP(end.CEP));
    set("Fone", FormatarFone(end.fone));
    TReportMemDataSet &ident = DataSet(QStringLiteral("Identificacao"));
    // Stops here for models other than 65 and also when Identificacao has no row, leaving
    // Consumidor unset. The row test comes first because value(0, ...) needs an existing row.
    if (ident.rowCount() == 0 ||
        ident.value(0, ident.fieldIndex(QStringLiteral("Mod_"))).toString() != QLatin1String("65"))
        return;
    std::string c;
    // Picks the identification line in order: foreign ID, no document at all, then CPF or CNPJ.
    // The kind is told by the number of digits; doc is already punctuated, so a CPF such as
    // 123.456.789-09 is reduced to its 11 digits before counting.
    if (!dest.idEstrangeiro.empty())
        c = "ESTRANGEIRO: " + Trim(doc) + " " + Trim(dest.xNome);
    else if (doc.empty())
        c = "CONSUMIDOR NÃO IDENTIFICADO";
    else
        c = std::string(OnlyNumber(doc).size() == 11 ? "CONSUMIDOR CPF: " : "CONSUMIDOR CNPJ: ") + Trim(doc) + " " +
            Trim(dest.xNome);
    // Street and number depend on the name being present, whereas complement and city below depend
    // on their own contents. An unidentified consumer without address data gets a single line.
    if (!Trim(dest.xNome).empty())
        c += "\r" + Trim(end.xLgr) + ", " + Trim(end.nro);
    if (!Trim(end.xCpl).empty())
        c += "\r" + Trim(end.xCpl);
    if (!Trim(end.xMun).empty())
        c += "\r" + Trim(end.xBairro) + " - " + Trim(CollateBr(end.xMun)) + "/" + Trim(end.UF);
    set("Consumidor", c);
}

// ----- items and totals -------------------------------------------------------------------------------------------

void TZOVaNFeFRClass::CarregaDadosProdutos()
{
    // One row per item. Values exist in two forms: numbers such as QCom and VUnCom for template
    // arithmetic, and ready texts such as Quantidade and ValorUnitario that follow the component's
    // formatting rules.
    TReportMemDataSet &d = DataSet(QStringLiteral("DadosProdutos"));
    // Cleared before the early return, so a receipt with items switched off shows no rows instead
    // of those of the previous document.
    d.clear();
    if (NFCe() && !NFCe()->ImprimeItens)
        return;
    const TNFe &n = Nota();
    const auto set = [&d](const char *campo, const QVariant &v) { d.setValue(QString::fromLatin1(campo), v); };
    for (size_t i = 0; i < n.Det.Count(); ++i)
    {
        const TDetCollectionItem &det = n.Det.Items(i);
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        // The owner's text helpers take the document and an item index as int, so the index is
        // passed on instead of the item.
        const int item = int(i);
        d.append();
        set("ChaveNFe", Q(n.infNFe.ID));
        set("CProd", Q(fOwner.ManterCodigo(p.cEAN, p.cProd)));
        set("cEAN", Q(p.cEAN));
        set("XProd", Q(StringReplace(p.xProd, ";", "\r")));
        set("VProd", Q(fOwner.ManterVprod(p.vProd.toDouble(), p.vDesc.toDouble())));
        set("VTotTrib", Q(fOwner.ManterdvTotTrib(det.Imposto.vTotTrib.toDouble())));
        set("infAdProd", Q(fOwner.ManterinfAdProd(n, item)));
        set("DescricaoProduto", Q(fOwner.ManterXProd(n, item)));
        set("NCM", Q(p.NCM));
        set("EXTIPI", Q(p.EXTIPI));
        set("CFOP", Q(p.CFOP));
        set("UCom", Q(p.uCom));
        set("cEANTrib", Q(p.cEANTrib));
        set("UTrib", Q(p.uTrib));
        set("QCom", p.qCom.toDouble());
        set("VUnCom", p.vUnCom.toDouble());
        set("QTrib", p.qTrib.toDouble());
        set("vUnTrib", p.vUnTrib.toDouble());
        set("vFrete", Fmt(p.vFrete));
        set("vSeg", Fmt(p.vSeg));
        set("vOutro", Fmt(p.vOutro));
        // Commercial unit, quantity and price are the default. The A4 branch may replace them, and
        // all three must change together or the row would show a quantity in one unit and a price
        // in another.
        std::string un = p.uCom, qt = fOwner.FormatarQuantidade(p.qCom.toDouble(), true),
                    vu = fOwner.FormatarValorUnitario(p.vUnCom.toDouble());
        if (TZOVaNFeDANFEClass *a4 = A4())
        {
            if (a4->ImprimeValor == iuTributavel)
            {
                // Taxable figures replace the commercial ones, for example 24 UN instead of 2 CX.
                un = p.uTrib;
                qt = fOwner.FormatarQuantidade(p.qTrib.toDouble(), true);
                vu = fOwner.FormatarValorUnitario(p.vUnTrib.toDouble());
            }
            else if (a4->ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib)
            {
                // Both units are combined in one cell only if they differ. With uCom and uTrib
                // both "UN" this branch is skipped and the commercial figures are printed once.
                un = fOwner.ManterUnidades(p.uCom, p.uTrib);
                qt = fOwner.ManterQuantidades(p.qCom.toDouble(), p.qTrib.toDouble());
                vu = fOwner.ManterValoresUnitarios(p.vUnCom.toDouble(), p.vUnTrib.toDouble());
            }
            set("vDesc", Fmt(a4->ManterVDesc(p.vDesc.toDouble(), p.vUnCom.toDouble(), p.qCom.toDouble())));
        }
        else
            set("vDesc", Fmt(p.vDesc));
        set("Unidade", Q(un));
        set("Quantidade", Q(qt));
        set("ValorUnitario", Q(vu));
        set("ORIGEM", Q(OrigToStr(icms.orig)));
        set("CST", Q(fOwner.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST)));
        set("vBC", Fmt(icms.vBC));
        set("pICMS", Fmt(icms.pICMS));
        set("vICMS", Fmt(icms.vICMS));
        set("vBcST", Fmt(icms.vBCST));
        set("pMVAST", Fmt(icms.pMVAST));
        set("pICMSST", Fmt(icms.pICMSST));
        set("vICMSST", Fmt(icms.vICMSST));
        set("vIPI", Fmt(det.Imposto.IPI.vIPI));
        set("pIPI", Fmt(det.Imposto.IPI.pIPI));
        set("vISSQN", Fmt(det.Imposto.ISSQN.vISSQN));
        set("vBcISSQN", Fmt(det.Imposto.ISSQN.vBC));
        set("Valorliquido", Fmt(p.vProd - p.vDesc));
        set("ValorAcrescimos", Fmt(p.vProd + p.vOutro));
    }
}

// Writes the totals as numbers, leaving the formatting to the template. There is one row even when
// all totals are zero.
void TZOVaNFeFRClass::CarregaCalculoImposto()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("CalculoImposto"));
    d.clear();
    d.append();
    const TNFe &n = Nota();
    const TICMSTot &t = n.Total.ICMSTot;
    const auto set = [&d](const char *campo, const QVariant &v) { d.setValue(QString::fromLatin1(campo), v); };
    // The first entry fixes the element type of the list, a text pointer and a Currency, and the
    // others must convert to it. A total of another type needs its own set call. ValorApagar
    // repeats the invoice total vNF.
    for (const auto &[campo, valor] : {std::pair{"VBC", t.vBC},
                                       {"VICMS", t.vICMS},
                                       {"VBCST", t.vBCST},
                                       {"VST", t.vST},
                                       {"VProd", t.vProd},
                                       {"VFrete", t.vFrete},
                                       {"VSeg", t.vSeg},
                                       {"VDesc", t.vDesc},
                                       {"vICMSDeson", t.vICMSDeson},
                                       {"VII", t.vII},
                                       {"VIPI", t.vIPI},
                                       {"VPIS", t.vPIS},
                                       {"VCOFINS", t.vCOFINS},
                                       {"VOutro", t.vOutro},
                                       {"VNF", t.vNF},
                                       {"VTotTrib", t.vTotTrib},
                                       {"VFCP", t.vFCP},
                                       {"VFCPST", t.vFCPST},
                                       {"VFCPSTRet", t.vFCPSTRet},
                                       {"VIPIDevol", t.vIPIDevol},
                                       {"ValorApagar", t.vNF}})
        set(campo, valor.toDouble());
    // The tax percentage is calculated by a helper of the A4 component, so VTribPerc stays unset
    // on a receipt.
    if (TZOVaNFeDANFEClass *a4 = A4())
        set("VTribPerc", a4->ManterVTribPerc(t.vTotTrib.toDouble(), t.vProd.toDouble(), t.vNF.toDouble()));
    if (!fOwner.FonteTributos.empty())
        set("VTribFonte", Q("(Fonte: " + fOwner.FonteTributos + ")"));
    // Change recorded in the document comes first. The value set on the receipt component is used
    // only when the document has none above zero.
    Currency troco = n.pag.vTroco;
    if (!(troco > Currency()) && NFCe())
        troco = NFCe()->vTroco;
    // A receipt writes these fields even with zero change, while A4 leaves them unset unless there
    // is change.
    if (troco > Currency() || NFCe())
    {
        set("vTroco", troco.toDouble());
        set("vTotPago", (t.vProd + troco).toDouble());
    }
}

// ----- transport, billing, places ---------------------------------------------------------------------------------

void TZOVaNFeFRClass::CarregaTransportador()
{
    // One row exists even when no carrier is given, because the freight mode is shown regardless.
    TReportMemDataSet &d = DataSet(QStringLiteral("Transportador"));
    d.clear();
    d.append();
    const TNFe &n = Nota();
    const TTransporta &t = n.Transp.Transporta;
    const auto set = [&d](const char *campo, const std::string &v) { d.setValue(QString::fromLatin1(campo), Q(v)); };
    // Required output argument of the version conversion; its result is not examined. The version
    // is passed because the description of the freight mode depends on it.
    bool ok = false;
    set("ModFrete", modFreteToDesStr(n.Transp.modFrete, DblToVersaoDF(ok, n.infNFe.GetVersao())));
    set("CNPJCPF", FormatarCNPJouCPF(t.CNPJCPF));
    set("XNome", t.xNome);
    set("IE", t.IE);
    set("XEnder", t.xEnder);
    set("XMun", CollateBr(t.xMun));
    set("UF", t.UF);
}

// Appends a row even when the plate is empty, so the vehicle fields can be read without a row
// check.
void TZOVaNFeFRClass::CarregaVeiculo()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Veiculo"));
    d.clear();
    d.append();
    const TveicTransp &v = Nota().Transp.veicTransp;
    d.setValue(QStringLiteral("PLACA"), Q(v.placa));
    d.setValue(QStringLiteral("UF"), Q(v.UF));
    d.setValue(QStringLiteral("RNTC"), Q(v.RNTC));
}

// One row per volume entry and none when the document lists no volumes, unlike Transportador and
// Veiculo, which have a row in any case.
void TZOVaNFeFRClass::CarregaVolumes()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Volumes"));
    d.clear();
    for (const TVolCollectionItem &v : Nota().Transp.Vol)
    {
        d.append();
        d.setValue(QStringLiteral("QVol"), double(v.qVol));
        d.setValue(QStringLiteral("Esp"), Q(v.esp));
        d.setValue(QStringLiteral("Marca"), Q(v.marca));
        d.setValue(QStringLiteral("NVol"), Q(v.nVol));
        d.setValue(QStringLiteral("PesoL"), v.pesoL.toDouble());
        d.setValue(QStringLiteral("PesoB"), v.pesoB.toDouble());
    }
}

// Loads the instalments, on A4 only. ChaveNFe is repeated in each row, as it is in DadosProdutos.
void TZOVaNFeFRClass::CarregaDuplicatas()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Duplicatas"));
    d.clear();
    const TNFe &n = Nota();
    TZOVaNFeDANFEClass *a4 = A4();
    // Instalments are left out for a cash sale up to version 3.10 when the invoice box is shown,
    // since Fatura then prints the payment caption. For version 4.00, or with the box switched
    // off, they are listed whatever indPag says.
    if (!a4 || (a4->ExibeCampoFatura && n.Ide.indPag == ipVista && n.infNFe.GetVersao() <= 3.10))
        return;
    for (const TDupCollectionItem &dup : n.Cobr.Dup)
    {
        d.append();
        d.setValue(QStringLiteral("ChaveNFe"), Q(n.infNFe.ID));
        d.setValue(QStringLiteral("NDup"), Q(dup.nDup));
        d.setValue(QStringLiteral("DVenc"), Q(FormatDateTime("dd/mm/yyyy", dup.dVenc)));
        d.setValue(QStringLiteral("VDup"), dup.vDup.toDouble());
    }
}

// Service tax totals, written as one row even when they are zero. The list follows the same typing
// rule as in CarregaCalculoImposto.
void TZOVaNFeFRClass::CarregaISSQN()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("ISSQN"));
    d.clear();
    d.append();
    const TISSQNtot &t = Nota().Total.ISSQNtot;
    for (const auto &[campo, valor] : {std::pair{"vSERV", t.vServ},
                                       {"vBC", t.vBC},
                                       {"vISS", t.vISS},
                                       {"vDescIncond", t.vDescIncond},
                                       {"vISSRet", t.vISSRet}})
        d.setValue(QString::fromLatin1(campo), valor.toDouble());
}

namespace
{

// Common loader for the pickup and delivery places, relying on both sets having the fields of
// kLocal.
void CarregaLocal(TReportMemDataSet &d, const TLocal &l)
{
    d.clear();
    // An empty street means the place was not informed. The set is then left without rows, even if
    // other fields have contents, so a template can tell by the row count whether to print the
    // box.
    if (l.xLgr.empty())
        return;
    d.append();
    const auto set = [&d](const char *campo, const std::string &v) { d.setValue(QString::fromLatin1(campo), Q(v)); };
    set("CNPJ", FormatarCNPJouCPF(l.CNPJCPF));
    set("XLgr", l.xLgr);
    set("Nro", l.nro);
    set("XCpl", l.xCpl);
    set("XBairro", l.xBairro);
    set("UF", l.UF);
    set("XNome", l.xNome);
    set("XPais", l.xPais);
    set("IE", l.IE);
    set("CMun", std::to_string(l.cMun));
    set("XMun", CollateBr(l.xMun));
    set("CEP", FormatarCEP(l.CEP));
    set("Fone", FormatarFone(l.fone));
}

} // namespace

// Takes the pickup place from the document; whether a row appears is decided in CarregaLocal.
void TZOVaNFeFRClass::CarregaLocalRetirada()
{
    CarregaLocal(DataSet(QStringLiteral("LocalRetirada")), Nota().Retirada);
}

void TZOVaNFeFRClass::CarregaLocalEntrega()
{
    CarregaLocal(DataSet(QStringLiteral("LocalEntrega")), Nota().Entrega);
}

// Loads the invoice box, at most one row, and only for an A4 component with ExibeCampoFatura on.
void TZOVaNFeFRClass::CarregaFatura()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Fatura"));
    d.clear();
    TZOVaNFeDANFEClass *a4 = A4();
    if (!a4 || !a4->ExibeCampoFatura)
        return;
    const TNFe &n = Nota();
    const bool v4 = n.infNFe.GetVersao() >= 4.00;
    const TFat &fat = n.Cobr.Fat;
    // Version 4.00 needs an invoice number to show the box. Older versions also show it without
    // one when indPag says cash or term: a 3.10 document with ipVista and no number gets a row
    // holding just the caption.
    if (fat.nFat.empty() && (v4 || n.Ide.indPag == ipOutras))
        return;
    d.append();
    d.setValue(QStringLiteral("iForma"), int(n.Ide.indPag));
    // From version 4.00 on the caption no longer depends on indPag. Earlier versions name the
    // payment form, and a value outside the three known ones gives an empty caption.
    const char *pagamento = v4                         ? "DADOS DA FATURA"
                            : n.Ide.indPag == ipVista  ? "PAGAMENTO À VISTA"
                            : n.Ide.indPag == ipPrazo  ? "PAGAMENTO A PRAZO"
                            : n.Ide.indPag == ipOutras ? "OUTROS"
                                                       : "";
    // The captions contain accents, so they are decoded as UTF-8 rather than as Latin-1, which is
    // used for the field names.
    d.setValue(QStringLiteral("Pagamento"), QString::fromUtf8(pagamento));
    // Amounts belong to a numbered invoice. Without a number they stay unset rather than being
    // shown as zeros.
    if (!fat.nFat.empty())
    {
        d.setValue(QStringLiteral("nFat"), Q(fat.nFat));
        d.setValue(QStringLiteral("vOrig"), fat.vOrig.toDouble());
        d.setValue(QStringLiteral("vDesc"), fat.vDesc.toDouble());
        d.setValue(QStringLiteral("vLiq"), fat.vLiq.toDouble());
    }
}

void TZOVaNFeFRClass::CarregaPagamento()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Pagamento"));
    d.clear();
    TZOVaNFeDANFEClass *a4 = A4();
    TZOVaNFeDANFCEClass *nfce = NFCe();
    // On A4 the payment table is filled only when payments are configured to appear in their own
    // box. For a receipt the test does not apply and the rows are loaded.
    if (a4 && a4->ExibeCampoDePagamento != eipQuadro)
        return;
    const TNFe &n = Nota();
    for (const TpagCollectionItem &p : n.pag)
    {
        d.append();
        d.setValue(QStringLiteral("tPag"),
                   Q(nfce ? nfce->ManterDescricaoPagamentos(p) : FormaPagamentoToDescricao(p.tPag)));
        d.setValue(QStringLiteral("vPag"), p.vPag.toDouble());
        d.setValue(QStringLiteral("CNPJ"), Q(p.CNPJ.empty() ? "" : FormatarCNPJ(p.CNPJ)));
        d.setValue(QStringLiteral("tBand"), Q(BandeiraCartaoToDescStr(p.tBand)));
        d.setValue(QStringLiteral("cAut"), Q(p.cAut));
    }
    // Change is taken from the document or, on a receipt, from the component when the document has
    // exactly zero.
    Currency troco = n.pag.vTroco;
    if (troco == Currency() && nfce)
        troco = nfce->vTroco;
    // Change becomes an extra row at the end, labelled as if it were a payment form. A template
    // that adds up vPag over this set would therefore include the change in the sum.
    if (troco > Currency())
    {
        d.append();
        d.setValue(QStringLiteral("tPag"), QStringLiteral("Troco R$"));
        d.setValue(QStringLiteral("vPag"), troco.toDouble());
    }
}

// Joins the additional information into one text, splits it into lines and stores it in a single
// row.
void TZOVaNFeFRClass::CarregaInformacoesAdicionais()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("InformacoesAdicionais"));
    d.clear();
    d.append();
    const TNFe &n = Nota();
    std::string texto;
    // The order of the calls is the order on paper. A4 adds referenced documents and payments at
    // the start and the contingency text at the end; other components print the five common parts.
    if (TZOVaNFeDANFEClass *a4 = A4())
        texto = a4->ManterDocreferenciados(n) + a4->ManterPagamentos(n) + a4->ManterInfAdFisco(n) +
                a4->ManterObsFisco(n) + a4->ManterProcreferenciado(n) + a4->ManterInfContr(n) + a4->ManterInfCompl(n) +
                a4->ManterContingencia(n);
    else
        texto = fOwner.ManterInfAdFisco(n) + fOwner.ManterObsFisco(n) + fOwner.ManterProcreferenciado(n) +
                fOwner.ManterInfContr(n) + fOwner.ManterInfCompl(n);
    // A text of blanks only counts as empty: OBS stays unset and LinhasOBS tells the template so.
    if (!Trim(texto).empty())
    {
        // Split at ";" outside double quotes; a quoted part loses its quotes.
        std::string obs, parte;
        // True while inside double quotes. For A;"B;C";D the result is three lines, A, then B;C,
        // then D. If a quote is never closed, the semicolons after it remain as text. Working byte
        // by byte does not harm UTF-8, as neither character can occur inside a multi-byte
        // sequence.
        bool aspas = false;
        for (char c : texto)
        {
            if (c == '"')
                aspas = !aspas;
            else if (c == ';' && !aspas)
            {
                obs += parte + "\r\n";
                parte.clear();
            }
            else
                parte += c;
        }
        // Stores the last part, which has no semicolon behind it. A text that ends in ";"
        // therefore gets one empty line at the end.
        obs += parte + "\r\n";
        d.setValue(QStringLiteral("OBS"), Q(obs));
        // Works as a flag, 1 for text present and 0 for none. It is not the number of lines
        // produced above.
        d.setValue(QStringLiteral("LinhasOBS"), 1);
    }
    else
        d.setValue(QStringLiteral("LinhasOBS"), 0);
    // Set regardless of the text, so the authority's message is available even when OBS is empty.
    d.setValue(QStringLiteral("MensagemSEFAZ"), Q(n.procNFe.xMsg));
}

// ----- Eventos and Inutilizacao -----------------------------------------------------------------------------------

namespace
{

// Anything other than production is labelled as having no fiscal value, so an unexpected value is
// not presented as a production document.
QString Ambiente(TpcnTipoAmbiente tpAmb)
{
    return tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

} // namespace

// Loads one row per event of the batch. Unlike CarregaDadosInutilizacao it does not refill
// Parametros, and it reads nothing from NFe.
void TZOVaNFeFRClass::CarregaDadosEventos()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Eventos"));
    d.clear();
    // Without a batch the set stays empty; the clear above has already removed the rows of an
    // earlier one.
    if (!Evento)
        return;
    // The correction text marks its line breaks with the engine's configured marker.
    const std::string quebra = fOwner.ZOVaNFe() ? fOwner.ZOVaNFe()->Configuracoes().WebServices().QuebradeLinha : "|";
    for (size_t k = 0; k < Evento->Evento.Count(); ++k)
    {
        const TInfEventoCollectionItem &item = Evento->Evento[k];
        const TInfEvento &e = item.InfEvento;
        const TRetInfEvento &r = item.RetInfEvento;
        const std::string chave = OnlyNumber(e.chNFe);
        // Cuts a field out of the access key by position. The size test is needed because substr
        // throws when the start lies beyond the end; a key that is too short yields an empty or
        // shortened text instead.
        const auto parte = [&chave](size_t inicio, size_t n) {
            return Q(chave.size() > inicio ? chave.substr(inicio, n) : std::string());
        };
        d.append();
        d.setValue(QStringLiteral("DescricaoTipoEvento"), Q(TInfEvento::DescricaoTipoEvento(e.tpEvento)));
        // Model, series and number come from the key, not from the document, so an event can be
        // printed without loading the document it refers to.
        d.setValue(QStringLiteral("Modelo"), parte(20, 2));
        d.setValue(QStringLiteral("Serie"), parte(22, 3));
        d.setValue(QStringLiteral("Numero"), parte(25, 9));
        // The key holds the year at position 2 and the month at position 4, so the parts are
        // swapped: a key starting with 352405 gives "05/24".
        d.setValue(QStringLiteral("MesAno"), parte(4, 2) + QLatin1Char('/') + parte(2, 2));
        d.setValue(QStringLiteral("Barras"), Q(chave));
        d.setValue(QStringLiteral("ChaveAcesso"), Q(ZOVaDFeUtil::FormatarChaveAcesso(chave)));
        d.setValue(QStringLiteral("cOrgao"), e.cOrgao());
        d.setValue(QStringLiteral("tpAmb"), Ambiente(e.tpAmb));
        d.setValue(QStringLiteral("dhEvento"), Data(e.dhEvento));
        d.setValue(QStringLiteral("TipoEvento"), Q(e.TipoEvento()));
        d.setValue(QStringLiteral("DescEvento"), Q(e.DescEvento()));
        d.setValue(QStringLiteral("nSeqEvento"), e.nSeqEvento);
        d.setValue(QStringLiteral("versaoEvento"), Q(e.versaoEvento));
        d.setValue(QStringLiteral("cStat"), r.cStat);
        d.setValue(QStringLiteral("xMotivo"), Q(r.xMotivo));
        d.setValue(QStringLiteral("nProt"), Q(r.nProt));
        d.setValue(QStringLiteral("dhRegEvento"), Data(r.dhRegEvento));
        // A correction letter carries the conditions of use and the correction text; other event
        // types carry a justification. The fields of the other kind stay unset in the row.
        if (e.tpEvento == teCCe)
        {
            // Breaks the fixed legal text into paragraphs: once before the first item, where "com:
            // I" becomes "com:" and a new line, and then after each semicolon. It depends on that
            // exact wording; if it differs, only the semicolon breaks apply.
            const std::string cond = StringReplace(e.detEvento.xCondUso(), "com: I", "com:\r I");
            d.setValue(QStringLiteral("xCondUso"), Q(StringReplace(cond, ";", ";\r")));
            d.setValue(QStringLiteral("xCorrecao"),
                       Q(quebra.empty() ? e.detEvento.xCorrecao : StringReplace(e.detEvento.xCorrecao, quebra, "\r")));
        }
        else
            d.setValue(QStringLiteral("xJust"), Q(e.detEvento.xJust));
    }
}

// Loads the data of a number-range voiding. Parametros is filled here too, because this path does
// not go through CarregaDadosNFe and the template still needs the logo and the system texts.
void TZOVaNFeFRClass::CarregaDadosInutilizacao()
{
    CarregaParametros();
    TReportMemDataSet &d = DataSet(QStringLiteral("Inutilizacao"));
    d.clear();
    // With no answer from the engine the set is left without rows, but Parametros has already been
    // loaded.
    if (!Inutilizacao)
        return;
    const TRetInutNFe &i = *Inutilizacao;
    d.append();
    // Keeps the digits of the identifier only, as is done for the document key in Identificacao.
    d.setValue(QStringLiteral("ID"), Q(OnlyNumber(i.Id)));
    d.setValue(QStringLiteral("CNPJ"), Q(FormatarCNPJ(i.CNPJ)));
    d.setValue(QStringLiteral("nProt"), Q(i.nProt));
    d.setValue(QStringLiteral("Modelo"), i.Modelo);
    d.setValue(QStringLiteral("Serie"), i.Serie);
    d.setValue(QStringLiteral("Ano"), i.ano);
    d.setValue(QStringLiteral("nNFIni"), i.nNFIni);
    d.setValue(QStringLiteral("nNFFin"), i.nNFFin);
    d.setValue(QStringLiteral("xJust"), Q(i.xJust));
    d.setValue(QStringLiteral("versao"), Q(i.versao));
    d.setValue(QStringLiteral("TpAmb"), Ambiente(i.tpAmb));
    d.setValue(QStringLiteral("verAplic"), Q(i.verAplic));
    d.setValue(QStringLiteral("cStat"), i.cStat);
    d.setValue(QStringLiteral("xMotivo"), Q(i.xMotivo));
    // The answer holds the state as a code, and the field is two characters wide, so it is
    // converted to the state's abbreviation before storing.
    d.setValue(QStringLiteral("cUF"), Q(CodigoParaUF(i.cUF)));
    // A missing receipt date is stored as null by Data(), which leaves the field blank.
    d.setValue(QStringLiteral("dhRecbto"), Data(i.dhRecbto));
}
