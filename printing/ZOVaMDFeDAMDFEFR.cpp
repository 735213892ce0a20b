// ZOVaMDFeDAMDFEFR.cpp - the DAMDFE report base, its data sets and loaders, and the printing component.
#include "printing/ZOVaMDFeDAMDFEFR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "reports/ReportFormat.h"
#include "reports/ReportOutput.h"

namespace pmdfe
{

namespace
{

// One row per set: name and fields as "name:type[size]": S text, M memo, I integer, F money, D date-time,
// B blob, P picture (pictures are blobs that picture objects read).
struct TDefinicao
{
    // The loaders ask DataSet() for exactly this text, so renaming a set here means changing its
    // loader and the templates bound to it.
    const char *nome;
    const char *campos;
};

// In the order the report enables them.
constexpr TDefinicao kDefinicoes[] = {
    {"Identificacao", "Id:S44 Chave:S60 Protocolo:S120 tpAmb:I tpEmit:I Modelo:S5 serie:S3 nMDF:S15 modal:I dhEmi:D "
                      "tpEmis:I UFIni:S2 UFFim:S2 OBS:M qCTe:I qCT:I qNFe:I qNF:I qMDFe:I qCarga:F dhIniViagem:D "
                      "Lacres:M vCarga:F URL:S1000"},
    {"Emitente", "CNPJ:S18 IE:S14 xNome:S60 xFant:S60 xLgr:S60 Nro:S60 xCpl:S60 xBairro:S60 CMun:S7 xMun:S60 UF:S2 "
                 "CEP:S9 Fone:S15 email:S60 site:S60"},
    {"MunCarrega", "xMunCarrega:S60"},
    {"ModalRodo", "RNTRC:S8 CIOT:S12 CNPJForn:M CNPJPg:M nCompra:M vValePed:M placa:M RNTRCProp:M RENAVAM:M "
                  "CNPJCPFProp:M xNome:M CPF:M infCIOT_CIOT:S12 infCIOT_CNPJCPF:S20 codAgPorto:S16"},
    // The aircraft's nationality and registration marks are letters ("PR", "ABC"): text fields keep them.
    {"ModalAereo", "nac:S4 matr:S6 nVoo:S9 cAerEmb:S4 cAerDes:S4 dVoo:D"},
    {"ModalAqua", "CNPJAgeNav:S18 tpEmb:S2 cEmbar:S10 xEmbar:S60 nViag:S10 cPrtEmb:S5 cPrtDest:S5"},
    {"ModalFerrov", "xPref:S10 dhTrem:D xOri:S3 xDest:S3 qVag:I"},
    {"ModalFerrovVagoes", "serie:S3 nVag:I nSeq:I TU:F"},
    {"Documentos", "Tipo:S5 cMunDescarga:I xMunDescarga:S60 Chave:S70 idUnidTransp:S70 idUnidCarga:S70"},
    {"Parametros", "Versao:S5 Imagem:S256 Sistema:S150 Usuario:S60 QrCodeCarregado:P LogoCarregado:B"},
    {"Percurso", "UFPer:S2"},
    {"Eventos", "DescricaoTipoEvento:S150 Modelo:S2 Serie:S3 Numero:S9 MesAno:S5 Barras:S44 ChaveAcesso:S60 cOrgao:I "
                "tpAmb:S100 dhEvento:D TipoEvento:S6 DescEvento:S100 nSeqEvento:I versaoEvento:S10 cStat:I "
                "xMotivo:S100 nProt:S20 dhRegEvento:D xJust:B xCondUso:B xCorrecao:B xNome:S60 CPF:S14 "
                "nProtEvento:S15 dtEnc:D cUf:I cMun:I"},
    {"TermCarrega", "cTermCarreg:S8 xTermCarreg:S60"},
    {"TermDescarrega", "cTermDescarreg:S8 xTermDescarreg:S60"},
    {"EmbarcaComboio", "cEmbComb:S10"},
    {"InfUnidCargaVazia", "idUnidCargaVazia:S20 tpUnidCargaVazia:S20"},
    {"Seg", "infResp_respSeg:I infResp_respSegStr:S20 infResp_CNPJCPF:S20 infSeg_xSeg:S30 infSeg_CNPJ:S20 nApol:S20 "
            "nAver:M"},
    {"Contratantes", "CNPJCPF:S20"},
    {"Peri", "Chave:S44 nONU:S4 xNomeAE:S150 xClaRisco:S40 grEmb:S6 qTotProd:S20 qVolTipo:S60"},
};

constexpr const char *kCRLF = "\r\n";
// Identifies the program on a DAMDFE whose caller left Sistema empty.
constexpr const char *kSistemaPadrao = "Kivo - Sistema de Gestão";

// Turns a definition such as "Id:S44 modal:I" into a 44-character text field "Id" and an integer
// field "modal". B and P have no case of their own and reach the blob default, as would a mistyped
// letter.
void DefinirCampos(TReportMemDataSet &ds, const char *campos)
{
    using enum TReportFieldType;
    for (const QString &c : QString::fromLatin1(campos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        const QString nome = c.section(QLatin1Char(':'), 0, 0);
        // An entry without ":" and a type would leave this empty, and at(0) below needs at least
        // one character.
        const QString tipo = c.section(QLatin1Char(':'), 1);
        switch (tipo.at(0).toLatin1())
        {
        case 'S': ds.addField(nome, ftString, tipo.mid(1).toInt()); break;
        case 'M': ds.addField(nome, ftMemo); break;
        case 'I': ds.addField(nome, ftInteger); break;
        case 'F': ds.addField(nome, ftFloat); break;
        case 'D': ds.addField(nome, ftDateTime); break;
        default: ds.addField(nome, ftBlob);
        }
    }
}

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

QVariant Data(TDateTime d)
{
    // A zero date means "not given": the null value keeps the field blank instead of showing the
    // calendar's zero day.
    if (d.value() == 0)
        return QVariant();
    int a, m, dia, h, n, s, ms;
    DecodeDateTime(d, a, m, dia, h, n, s, ms);
    return QDateTime(QDate(a, m, dia), QTime(h, n, s, ms));
}

std::string Chave(const std::string &chave)
{
    // The text may be an Id with letters in front, so all but the digits are dropped before the
    // key is grouped.
    return ZOVaDFeUtil::FormatarChaveAcesso(OnlyNumber(chave));
}

// A CPF when the document has 11 characters, else a CNPJ.
std::string CPFouCNPJ(const std::string &doc)
{
    // The length test expects bare digits: a CPF with its punctuation has 14 characters and would
    // be formatted as a CNPJ.
    return doc.size() == 11 ? FormatarCPF(doc) : FormatarCNPJ(doc);
}

// The complementary information split at ";", a part in double quotes kept whole without them; each part
// trimmed and closed by a line break.
std::string Observacoes(const std::string &texto)
{
    if (Trim(texto).empty())
        return {};
    std::string r, parte;
    bool aspas = false;
    const auto fechar = [&] {
        r += Trim(parte) + kCRLF;
        parte.clear();
    };
    // The text a; "b;c";d gives three lines: a, b;c and d. The quotes only switch the separator
    // off and on and are not copied.
    for (char c : texto)
    {
        if (c == '"')
            aspas = !aspas;
        else if (c == ';' && !aspas)
            fechar();
        else
            parte += c;
    }
    // The last part has no ";" after it, so it is closed here; a text ending in ";" therefore
    // gains an empty last line.
    fechar();
    return r;
}

// Appends the text and a line break to a memo field of the last row.
void Acrescentar(TReportMemDataSet &d, const char *campo, const std::string &texto)
{
    // Needs an existing row, since the last one is read back and extended. The line break must be
    // part of texto: callers put it after the value or, for trailers, before it.
    const int i = d.fieldIndex(QLatin1String(campo));
    d.setValue(QLatin1String(campo), d.value(d.rowCount() - 1, i).toString() + Q(texto));
}

// Fills the row the caller has just opened with the first unit and its first load, and opens a row
// for each further one. Two units, the first with two loads, give three rows: the document with
// unit 1 and load 1, then load 2 alone, then unit 2.
template <class Lista>
void UnidadesDeTransporte(TReportMemDataSet &d, const Lista &unidades)
{
    for (size_t t = 0; t < unidades.Count(); ++t)
    {
        if (t > 0)
            d.append();
        d.setValue(QStringLiteral("idUnidTransp"), Q(unidades[t].idUnidTransp));
        const auto &cargas = unidades[t].infUnidCarga;
        for (size_t c = 0; c < cargas.Count(); ++c)
        {
            if (c > 0)
                d.append();
            d.setValue(QStringLiteral("idUnidCarga"), Q(cargas[c].idUnidCarga));
        }
    }
}

// Writes one row per dangerous product, repeating the document's key on each. The key comes
// through a function because CT-e and NF-e items hold it under different names; a document without
// products adds no row.
template <class Lista, class FChave>
void Perigosos(TReportMemDataSet &d, const Lista &docs, FChave chave)
{
    for (size_t i = 0; i < docs.Count(); ++i)
        for (size_t p = 0; p < docs[i].peri.Count(); ++p)
        {
            const TPeriCollectionItem &x = docs[i].peri[p];
            d.append();
            d.setValue(QStringLiteral("Chave"), Q(chave(docs[i])));
            d.setValue(QStringLiteral("nONU"), Q(x.nONU));
            d.setValue(QStringLiteral("xNomeAE"), Q(x.xNomeAE));
            d.setValue(QStringLiteral("xClaRisco"), Q(x.xClaRisco));
            d.setValue(QStringLiteral("grEmb"), Q(x.grEmb));
            d.setValue(QStringLiteral("qTotProd"), Q(x.qTotProd));
            d.setValue(QStringLiteral("qVolTipo"), Q(x.qVolTipo));
        }
}

// "ID", the six-digit event type, the 44-digit key and the two-digit sequence.
bool IdDeEventoValido(const std::string &id)
{
    // The 52 digits are the 6 + 44 + 2 of the parts named above. The pattern is built once and
    // shared by later calls.
    static const QRegularExpression forma(QStringLiteral("^ID\\d{52}$"));
    return forma.match(Q(id)).hasMatch();
}

} // namespace

// ----- the report base -------------------------------------------------------------------------------------------

std::string TZOVaMDFeDAMDFeClass::GetSeparadorPathPDF(const std::string &aFolderBase) const
{
    // Without an engine or a held manifest there is no issuer or date to build from, so the base
    // folder is returned as it came. When several manifests are held, the first one decides the
    // folder for all of them.
    TZOVaMDFe *motor = ZOVaMDFe();
    if (!motor || motor->Manifestos().Count() == 0)
        return aFolderBase;
    const TMDFe &m = motor->Manifestos()[0].MDFe();
    TArquivosConfMDFe &arquivos = motor->Configuracoes().Arquivos();
    // EmissaoPathMDFe files by the manifest's emission date; otherwise the day of printing counts,
    // so a reprint may land in another folder.
    const TDateTime data = arquivos.EmissaoPathMDFe ? m.Ide.dhEmi : Now();
    return arquivos.GetPath(aFolderBase, "MDFe", m.emit.CNPJCPF, m.emit.IE, data);
}

// ----- the component ---------------------------------------------------------------------------------------------

TZOVaMDFeDAMDFEFR::TZOVaMDFeDAMDFEFR()
{
    // The sets are created once and live as long as the component; each load only empties and
    // refills them. They are held by pointer, so the addresses given to the report stay good while
    // fSets grows.
    for (const TDefinicao &d : kDefinicoes)
    {
        auto ds = std::make_unique<TReportMemDataSet>(QString::fromLatin1(d.nome));
        DefinirCampos(*ds, d.campos);
        fSets.push_back(std::move(ds));
    }
    // Both handlers keep this object's address, so it has to stay where it was built.
    fReport.OnGetValue = [this](const QString &nome, QVariant &valor) { return frxReportGetValue(nome, valor); };
    fReport.OnBeforePrint = [this](TReportComponent &c) { frxReportBeforePrint(c); };
}

TZOVaMDFeDAMDFEFR::~TZOVaMDFeDAMDFEFR() = default;

std::vector<TReportDataSet *> TZOVaMDFeDAMDFEFR::DataSets()
{
    std::vector<TReportDataSet *> r;
    for (const auto &ds : fSets)
        r.push_back(ds.get());
    return r;
}

TReportMemDataSet &TZOVaMDFeDAMDFEFR::DataSet(const QString &nome)
{
    // The comparison is exact, including case, and a miss raises, so a wrong name shows at the
    // first load instead of leaving a blank area on the sheet.
    for (const auto &ds : fSets)
        if (ds->name() == nome)
            return *ds;
    throw EZOVaMDFeDAMDFEFR("Conjunto de dados inexistente: " + nome.toStdString());
}

void TZOVaMDFeDAMDFEFR::SetDataSetsToFrxReport()
{
    // Cleared first, because each template load comes through here and would otherwise add the
    // same sets again.
    fReport.clearDataSets();
    for (const auto &ds : fSets)
        fReport.addDataSet(ds.get());
}

// Events are spared because PrepareReportEvento loads them before CarregaDados, which calls this;
// clearing them here would print an empty event. CarregaDadosEventos empties that set itself.
void TZOVaMDFeDAMDFEFR::LimpaDados()
{
    for (const auto &ds : fSets)
        if (ds->name() != QLatin1String("Eventos"))
            ds->clear();
}

void TZOVaMDFeDAMDFEFR::CarregaDados()
{
    // Runs before the null test, so that with no manifest the sets are empty instead of holding
    // the previous one.
    LimpaDados();
    if (!MDFe)
        return;
    CarregaParametros();
    CarregaIdentificacao();
    CarregaMunCarrega();
    CarregaPercurso();
    CarregaEmitente();
    CarregaDocumentos();
    CarregaModal();
    CarregaListasAquaviario();
    // The comparison is with the whole attribute text. For another version text the insurance,
    // contractor and dangerous-goods sets stay without rows.
    if (M().infMDFe.VersaoStr() == "versao=\"3.00\"")
    {
        CarregaSeg();
        CarregaContratantes();
        CarregaPeri();
    }
}

void TZOVaMDFeDAMDFEFR::CarregaParametros()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Parametros"));
    d.append();
    if (!Logo.empty())
    {
        d.setValue(QStringLiteral("Imagem"), Q(Logo));
        QFile f(Q(Logo));
        // Logo is first tried as a path: if it names an existing file that opens, the file's bytes
        // are used; otherwise the text itself is stored as the picture's bytes.
        d.setValue(QStringLiteral("LogoCarregado"), QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly)
                                                        ? f.readAll()
                                                        : QByteArray::fromStdString(Logo));
    }
    // FormatFloat writes a decimal comma, so version 3 comes out as "3,00" and is turned into
    // "3.00".
    d.setValue(QStringLiteral("Versao"), ReportFormat::FormatFloat(QStringLiteral("#0.00"), M().infMDFe.versao)
                                             .replace(QLatin1Char(','), QLatin1Char('.')));
    d.setValue(QStringLiteral("Sistema"), Q(Sistema.empty() ? kSistemaPadrao : Sistema));
    d.setValue(QStringLiteral("Usuario"), Q(Usuario));
}

void TZOVaMDFeDAMDFEFR::CarregaIdentificacao()
{
    const TMDFe &m = M();
    TReportMemDataSet &d = DataSet(QStringLiteral("Identificacao"));
    d.append();
    d.setValue(QStringLiteral("Id"), Q(OnlyNumber(m.infMDFe.Id)));
    d.setValue(QStringLiteral("Chave"), Q(Chave(m.infMDFe.Id)));
    d.setValue(QStringLiteral("tpAmb"), m.Ide.tpAmb == taProducao ? 1 : 2);
    // The enumeration goes through its text code and then to a number, because the field is an
    // integer and the enumeration's own order need not match the code.
    d.setValue(QStringLiteral("tpEmit"), Q(TpEmitenteToStr(m.Ide.tpEmit)).toInt());
    d.setValue(QStringLiteral("Modelo"), Q(m.Ide.modelo));
    d.setValue(QStringLiteral("serie"), QStringLiteral("%1").arg(m.Ide.serie, 3, 10, QLatin1Char('0')));
    // Number 1234 prints as 000.001.234: zeros fill nine digits and the mask's commas become
    // thousands points.
    d.setValue(QStringLiteral("nMDF"), ReportFormat::FormatFloat(QStringLiteral("000,000,000"), m.Ide.nMDF));
    d.setValue(QStringLiteral("modal"), Q(ModalToStr(m.Ide.modal)).toInt());
    d.setValue(QStringLiteral("dhEmi"), Data(m.Ide.dhEmi));
    d.setValue(QStringLiteral("tpEmis"), Q(TpEmisToStr(m.Ide.tpEmis)).toInt());
    d.setValue(QStringLiteral("UFIni"), Q(m.Ide.UFIni));
    d.setValue(QStringLiteral("UFFim"), Q(m.Ide.UFFim));

    // The order of the tests matters. A Protocolo set by the caller beats the one in the XML, and
    // the contingency notice appears only when both are empty and the emission is not normal; with
    // normal emission and neither, the text says there is no authorization.
    std::string protocolo;
    if (m.Ide.tpEmis != teNormal && Protocolo.empty() && m.procMDFe.nProt.empty())
        protocolo = "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (" +
                    DateTimeToStr(m.Ide.dhEmi) + ")";
    else if (!Protocolo.empty())
        protocolo = Protocolo;
    else if (m.procMDFe.nProt.empty())
        protocolo = "MDFe sem Autorização de Uso da SEFAZ";
    else
        protocolo = m.procMDFe.nProt + "   " +
                    (m.procMDFe.dhRecbto.value() == 0 ? std::string() : DateTimeToStr(m.procMDFe.dhRecbto));
    d.setValue(QStringLiteral("Protocolo"), Q(protocolo));

    d.setValue(QStringLiteral("qCTe"), m.tot.qCTe);
    d.setValue(QStringLiteral("qCT"), m.tot.qCT);
    d.setValue(QStringLiteral("qNFe"), m.tot.qNFe);
    d.setValue(QStringLiteral("qNF"), m.tot.qNF);
    d.setValue(QStringLiteral("qMDFe"), m.tot.qMDFe);
    // Tonnes are turned into kilograms so the sheet has one unit: 2.5 with uTON is stored as 2500.
    d.setValue(QStringLiteral("qCarga"), m.tot.cUnid == uTON ? m.tot.qCarga * 1000 : m.tot.qCarga);
    d.setValue(QStringLiteral("vCarga"), m.tot.vCarga);
    // The address is built by the engine; without one the field stays empty and the rest still
    // loads.
    if (TZOVaMDFe *motor = ZOVaMDFe())
        d.setValue(QStringLiteral("URL"), Q(motor->GetURLConsulta(m.Ide.cUF, m.Ide.tpAmb, m.infMDFe.versao)));
    d.setValue(QStringLiteral("OBS"), Q(Observacoes(m.infAdic.infCpl)));
    d.setValue(QStringLiteral("dhIniViagem"), Data(m.Ide.dhIniViagem));
    // Seals are joined in one text, "; " going only between them: A1 and A2 give "A1; A2".
    std::string lacres;
    for (size_t i = 0; i < m.lacres.Count(); ++i)
        lacres += (i ? "; " : "") + m.lacres[i].nLacre;
    d.setValue(QStringLiteral("Lacres"), Q(lacres));
}

void TZOVaMDFeDAMDFEFR::CarregaMunCarrega()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("MunCarrega"));
    for (size_t i = 0; i < M().Ide.infMunCarrega.Count(); ++i)
    {
        d.append();
        d.setValue(QStringLiteral("xMunCarrega"), Q(M().Ide.infMunCarrega[i].xMunCarrega));
    }
}

void TZOVaMDFeDAMDFEFR::CarregaPercurso()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Percurso"));
    for (size_t i = 0; i < M().Ide.infPercurso.Count(); ++i)
    {
        d.append();
        d.setValue(QStringLiteral("UFPer"), Q(M().Ide.infPercurso[i].UFPer));
    }
}

void TZOVaMDFeDAMDFEFR::CarregaEmitente()
{
    const Temit &e = M().emit;
    TReportMemDataSet &d = DataSet(QStringLiteral("Emitente"));
    d.append();
    d.setValue(QStringLiteral("CNPJ"), Q(CPFouCNPJ(e.CNPJCPF)));
    d.setValue(QStringLiteral("IE"), Q(e.IE));
    d.setValue(QStringLiteral("xNome"), Q(e.xNome));
    d.setValue(QStringLiteral("xFant"), Q(e.xFant));
    d.setValue(QStringLiteral("xLgr"), Q(e.enderEmit.xLgr));
    d.setValue(QStringLiteral("Nro"), Q(e.enderEmit.nro));
    d.setValue(QStringLiteral("xCpl"), Q(e.enderEmit.xCpl));
    d.setValue(QStringLiteral("xBairro"), Q(e.enderEmit.xBairro));
    d.setValue(QStringLiteral("CMun"), QString::number(e.enderEmit.cMun));
    d.setValue(QStringLiteral("xMun"), Q(CollateBr(e.enderEmit.xMun)));
    d.setValue(QStringLiteral("UF"), Q(e.enderEmit.UF));
    d.setValue(QStringLiteral("CEP"), Q(FormatarCEP(e.enderEmit.CEP)));
    d.setValue(QStringLiteral("Fone"), Q(FormatarFone(e.enderEmit.fone)));
    d.setValue(QStringLiteral("email"), Q(e.enderEmit.email));
    d.setValue(QStringLiteral("site"), Q(Site));
}

void TZOVaMDFeDAMDFEFR::CarregaDocumentos()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Documentos"));
    // The CT and NF rows below have no access key to show, so they print the issuer's number
    // followed by the series or state and the document number; series 1 and number 25 end in
    // "1-25".
    const std::string emitente = FormatarCNPJouCPF(M().emit.CNPJCPF);
    const TZOVaObjectList<TinfMunDescargaCollectionItem> &municipios = M().infDoc.infMunDescarga;
    for (size_t i = 0; i < municipios.Count(); ++i)
    {
        const TinfMunDescargaCollectionItem &mun = municipios[i];
        // Opens a new row, so it has to run before UnidadesDeTransporte, which completes that row.
        // Rows come out grouped by unloading municipality, and a municipality without documents
        // adds none.
        const auto linha = [&](const char *tipo, const std::string &chave) {
            d.append();
            d.setValue(QStringLiteral("Tipo"), QLatin1String(tipo));
            d.setValue(QStringLiteral("cMunDescarga"), mun.cMunDescarga);
            d.setValue(QStringLiteral("xMunDescarga"), Q(mun.xMunDescarga));
            d.setValue(QStringLiteral("Chave"), Q(chave));
        };
        for (size_t k = 0; k < mun.infCTe.Count(); ++k)
        {
            linha("CTe", Chave(mun.infCTe[k].chCTe));
            UnidadesDeTransporte(d, mun.infCTe[k].infUnidTransp);
        }
        for (size_t k = 0; k < mun.infCT.Count(); ++k)
        {
            const TinfCTCollectionItem &ct = mun.infCT[k];
            linha("CT", emitente + "        " + std::to_string(ct.serie) + "-" + ct.nCT);
            UnidadesDeTransporte(d, ct.infUnidTransp);
        }
        for (size_t k = 0; k < mun.infNFe.Count(); ++k)
        {
            linha("NFe", Chave(mun.infNFe[k].chNFe));
            UnidadesDeTransporte(d, mun.infNFe[k].infUnidTransp);
        }
        for (size_t k = 0; k < mun.infNF.Count(); ++k)
        {
            const TinfNFCollectionItem &nf = mun.infNF[k];
            linha("NF", emitente + "        " + nf.UF + "-" + std::to_string(nf.nNF));
            UnidadesDeTransporte(d, nf.infUnidTransp);
        }
        for (size_t k = 0; k < mun.infMDFeTransp.Count(); ++k)
        {
            linha("MDF-e", Chave(mun.infMDFeTransp[k].chMDFe));
            UnidadesDeTransporte(d, mun.infMDFeTransp[k].infUnidTransp);
        }
    }
}

void TZOVaMDFeDAMDFEFR::CarregaModal()
{
    const TMDFe &m = M();
    // Only the set of the manifest's own modal gets rows here; the other modal sets stay empty
    // after LimpaDados.
    switch (m.Ide.modal)
    {
    case moRodoviario: CarregaModalRodo(); break;
    case moAereo:
    {
        TReportMemDataSet &d = DataSet(QStringLiteral("ModalAereo"));
        d.append();
        d.setValue(QStringLiteral("nac"), Q(m.aereo.nac));
        d.setValue(QStringLiteral("matr"), Q(m.aereo.matr));
        d.setValue(QStringLiteral("nVoo"), Q(m.aereo.nVoo));
        d.setValue(QStringLiteral("cAerEmb"), Q(m.aereo.cAerEmb));
        d.setValue(QStringLiteral("cAerDes"), Q(m.aereo.cAerDes));
        d.setValue(QStringLiteral("dVoo"), Data(m.aereo.dVoo));
        break;
    }
    case moAquaviario:
    {
        TReportMemDataSet &d = DataSet(QStringLiteral("ModalAqua"));
        d.append();
        d.setValue(QStringLiteral("CNPJAgeNav"), Q(m.aquav.CNPJAgeNav.empty() ? "" : FormatarCNPJ(m.aquav.CNPJAgeNav)));
        d.setValue(QStringLiteral("tpEmb"), Q(m.aquav.tpEmb));
        d.setValue(QStringLiteral("cEmbar"), Q(m.aquav.cEmbar));
        d.setValue(QStringLiteral("xEmbar"), Q(m.aquav.xEmbar));
        d.setValue(QStringLiteral("nViag"), Q(m.aquav.nViagem));
        d.setValue(QStringLiteral("cPrtEmb"), Q(m.aquav.cPrtEmb));
        d.setValue(QStringLiteral("cPrtDest"), Q(m.aquav.cPrtDest));
        break;
    }
    case moFerroviario:
    {
        TReportMemDataSet &d = DataSet(QStringLiteral("ModalFerrov"));
        d.append();
        d.setValue(QStringLiteral("xPref"), Q(m.ferrov.xPref));
        d.setValue(QStringLiteral("dhTrem"), Data(m.ferrov.dhTrem));
        d.setValue(QStringLiteral("xOri"), Q(m.ferrov.xOri));
        d.setValue(QStringLiteral("xDest"), Q(m.ferrov.xDest));
        d.setValue(QStringLiteral("qVag"), m.ferrov.qVag);
        // Wagons go to a set of their own, one row each, while the train has a single row.
        TReportMemDataSet &v = DataSet(QStringLiteral("ModalFerrovVagoes"));
        for (size_t i = 0; i < m.ferrov.vag.Count(); ++i)
        {
            v.append();
            v.setValue(QStringLiteral("serie"), Q(m.ferrov.vag[i].serie));
            v.setValue(QStringLiteral("nVag"), m.ferrov.vag[i].nVag);
            v.setValue(QStringLiteral("nSeq"), m.ferrov.vag[i].nSeq);
            v.setValue(QStringLiteral("TU"), m.ferrov.vag[i].TU);
        }
        break;
    }
    }
}

void TZOVaMDFeDAMDFEFR::CarregaModalRodo()
{
    const TMDFe &m = M();
    const Trodo &r = m.rodo;
    TReportMemDataSet &d = DataSet(QStringLiteral("ModalRodo"));
    // One row holds the whole road section: vehicles, drivers and toll vouchers are stacked as
    // lines inside its fields. Acrescentar relies on this row, so it is opened even when there is
    // no vehicle.
    d.append();
    // From layout 3.0 on the number is read from infANTT, for older layouts from the road group
    // itself.
    d.setValue(QStringLiteral("RNTRC"), Q(m.infMDFe.versao >= 3.0 ? r.infANTT.RNTRC : r.RNTRC));
    d.setValue(QStringLiteral("CIOT"), Q(r.CIOT));
    const TveicTracao &v = r.veicTracao;
    // Without a tractor plate the owner data and the drivers are left out too, not only the plate.
    if (!v.placa.empty())
    {
        // Read back from row 0, the only row, so that the version choice above also serves an
        // owner without a number of its own.
        const std::string rntrc = d.value(0, d.fieldIndex(QStringLiteral("RNTRC"))).toString().toStdString();
        d.setValue(QStringLiteral("placa"), Q(FormatarPlaca(v.placa) + " / " + v.UF));
        d.setValue(QStringLiteral("RENAVAM"), Q(v.RENAVAM));
        d.setValue(QStringLiteral("RNTRCProp"), Q(Trim(v.prop.RNTRC).empty() ? rntrc : v.prop.RNTRC));
        d.setValue(QStringLiteral("CNPJCPFProp"), Q(v.prop.CNPJCPF));
        for (size_t i = 0; i < v.condutor.Count(); ++i)
        {
            Acrescentar(d, "CPF", FormatarCPF(v.condutor[i].CPF) + kCRLF);
            Acrescentar(d, "xNome", v.condutor[i].xNome + kCRLF);
        }
    }
    for (size_t i = 0; i < r.veicReboque.Count(); ++i)
    {
        const TveicReboqueCollectionItem &b = r.veicReboque[i];
        // The break goes in front, since the tractor's line was written without one at its end.
        // All four columns get a line for each trailer, even an empty one, which keeps them level.
        Acrescentar(d, "placa", kCRLF + FormatarPlaca(b.placa) + " / " + b.UF);
        Acrescentar(d, "RENAVAM", kCRLF + b.RENAVAM);
        Acrescentar(d, "RNTRCProp", kCRLF + (b.prop.RNTRC.empty() ? r.RNTRC : b.prop.RNTRC));
        Acrescentar(d, "CNPJCPFProp", kCRLF + b.prop.CNPJCPF);
    }
    // Vouchers directly under the road group win; those under infANTT are used only when that list
    // is empty. Only the latter fill vValePed, so the column stays blank for the former.
    const bool valeRodo = r.valePed.disp.Count() > 0;
    const TvalePed &vale = valeRodo ? r.valePed : r.infANTT.valePed;
    for (size_t i = 0; i < vale.disp.Count(); ++i)
    {
        const TdispCollectionItem &x = vale.disp[i];
        Acrescentar(d, "CNPJForn", FormatarCNPJ(x.CNPJForn) + kCRLF);
        Acrescentar(d, "CNPJPg", FormatarCNPJ(x.CNPJPg) + kCRLF);
        Acrescentar(d, "nCompra", x.nCompra + kCRLF);
        if (!valeRodo)
            Acrescentar(d, "vValePed",
                        ReportFormat::FormatFloat(QStringLiteral("#,#0.00"), x.vValePed).toStdString() + kCRLF);
    }
    for (size_t i = 0; i < r.infANTT.infCIOT.Count(); ++i)
    {
        Acrescentar(d, "infCIOT_CIOT", r.infANTT.infCIOT[i].CIOT + kCRLF);
        Acrescentar(d, "infCIOT_CNPJCPF", FormatarCNPJouCPF(r.infANTT.infCIOT[i].CNPJCPF) + kCRLF);
    }
    d.setValue(QStringLiteral("codAgPorto"), Q(r.codAgPorto));
}

void TZOVaMDFeDAMDFEFR::CarregaListasAquaviario()
{
    // Called for any modal, unlike CarregaModal's branches: an empty list just leaves its set
    // without rows.
    const Taquav &a = M().aquav;
    TReportMemDataSet &tc = DataSet(QStringLiteral("TermCarrega"));
    for (size_t i = 0; i < a.infTermCarreg.Count(); ++i)
    {
        tc.append();
        tc.setValue(QStringLiteral("cTermCarreg"), Q(a.infTermCarreg[i].cTermCarreg));
        tc.setValue(QStringLiteral("xTermCarreg"), Q(a.infTermCarreg[i].xTermCarreg));
    }
    TReportMemDataSet &td = DataSet(QStringLiteral("TermDescarrega"));
    for (size_t i = 0; i < a.infTermDescarreg.Count(); ++i)
    {
        td.append();
        td.setValue(QStringLiteral("cTermDescarreg"), Q(a.infTermDescarreg[i].cTermDescarreg));
        td.setValue(QStringLiteral("xTermDescarreg"), Q(a.infTermDescarreg[i].xTermDescarreg));
    }
    TReportMemDataSet &ec = DataSet(QStringLiteral("EmbarcaComboio"));
    for (size_t i = 0; i < a.infEmbComb.Count(); ++i)
    {
        ec.append();
        ec.setValue(QStringLiteral("cEmbComb"), Q(a.infEmbComb[i].cEmbComb));
    }
    TReportMemDataSet &uv = DataSet(QStringLiteral("InfUnidCargaVazia"));
    for (size_t i = 0; i < a.infUnidCargaVazia.Count(); ++i)
    {
        const TinfUnidCargaVaziaCollectionItem &u = a.infUnidCargaVazia[i];
        uv.append();
        uv.setValue(QStringLiteral("idUnidCargaVazia"), Q(u.idUnidCargaVazia));
        if (u.tpUnidCargaVazia == ucContainer)
            uv.setValue(QStringLiteral("tpUnidCargaVazia"), QStringLiteral("1 - Container"));
        else if (u.tpUnidCargaVazia == ucULD)
            uv.setValue(QStringLiteral("tpUnidCargaVazia"), QStringLiteral("2 - Carreta"));
    }
}

void TZOVaMDFeDAMDFEFR::CarregaSeg()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Seg"));
    for (size_t i = 0; i < M().seg.Count(); ++i)
    {
        const TSegCollectionItem &s = M().seg[i];
        d.append();
        d.setValue(QStringLiteral("infResp_respSeg"), Q(RspSeguroMDFeToStr(s.respSeg)).toInt());
        d.setValue(QStringLiteral("infResp_respSegStr"), Q(RspSeguroMDFeToStrText(s.respSeg)));
        d.setValue(QStringLiteral("infResp_CNPJCPF"), Q(FormatarCNPJouCPF(s.CNPJCPF)));
        d.setValue(QStringLiteral("infSeg_xSeg"), Q(s.xSeg));
        d.setValue(QStringLiteral("infSeg_CNPJ"), Q(s.CNPJ.empty() ? "" : FormatarCNPJ(s.CNPJ)));
        d.setValue(QStringLiteral("nApol"), Q(s.nApol));
        std::string aver;
        // The break goes only between numbers, so the memo ends without an empty line, unlike the
        // vouchers of the road section.
        for (size_t k = 0; k < s.aver.Count(); ++k)
            aver += (k ? kCRLF : "") + s.aver[k].nAver;
        d.setValue(QStringLiteral("nAver"), Q(aver));
    }
}

void TZOVaMDFeDAMDFEFR::CarregaContratantes()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Contratantes"));
    const TinfContratanteCollection &c = M().rodo.infANTT.infContratante;
    for (size_t i = 0; i < c.Count(); ++i)
    {
        d.append();
        d.setValue(QStringLiteral("CNPJCPF"), Q(CPFouCNPJ(c[i].CNPJCPF)));
    }
}

void TZOVaMDFeDAMDFEFR::CarregaPeri()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Peri"));
    const TZOVaObjectList<TinfMunDescargaCollectionItem> &municipios = M().infDoc.infMunDescarga;
    for (size_t i = 0; i < municipios.Count(); ++i)
    {
        // Both calls share one set, so for each municipality the CT-e products come before the
        // NF-e ones. The key is stored bare, not grouped as in Documentos.
        Perigosos(d, municipios[i].infCTe, [](const TinfCTeCollectionItem &c) { return c.chCTe; });
        Perigosos(d, municipios[i].infNFe, [](const TinfNFeCollectionItem &n) { return n.chNFe; });
    }
}

void TZOVaMDFeDAMDFEFR::CarregaDadosEventos()
{
    TReportMemDataSet &d = DataSet(QStringLiteral("Eventos"));
    // Cleared here because LimpaDados skips this set; with no Evento it is left empty.
    d.clear();
    if (!Evento)
        return;
    for (size_t k = 0; k < Evento->Evento.Count(); ++k)
    {
        const TInfEvento &e = Evento->Evento[k].InfEvento;
        const TRetInfEvento &r = Evento->Evento[k].RetInfEvento;
        const std::string chave = OnlyNumber(e.chMDFe);
        // Cuts a piece of the key by zero-based position. The size test is needed because substr
        // raises when the start lies beyond the end; a key that is too short gives blank or
        // shortened pieces.
        const auto parte = [&chave](size_t inicio, size_t n) {
            return Q(chave.size() > inicio ? chave.substr(inicio, n) : std::string());
        };
        d.append();
        d.setValue(QStringLiteral("DescricaoTipoEvento"), Q(UpperCase(TInfEvento::DescricaoTipoEvento(e.tpEvento))));
        d.setValue(QStringLiteral("Modelo"), parte(20, 2));
        d.setValue(QStringLiteral("Serie"), parte(22, 3));
        d.setValue(QStringLiteral("Numero"), parte(25, 9));
        // The key holds the year before the month: digits 2403 from position 2 print as "03/24".
        d.setValue(QStringLiteral("MesAno"), parte(4, 2) + QLatin1Char('/') + parte(2, 2));
        d.setValue(QStringLiteral("Barras"), Q(chave));
        d.setValue(QStringLiteral("ChaveAcesso"), Q(ZOVaDFeUtil::FormatarChaveAcesso(chave)));
        d.setValue(QStringLiteral("cOrgao"), e.cOrgaoEfetivo());
        if (e.tpAmb == taProducao)
            d.setValue(QStringLiteral("tpAmb"), QStringLiteral("PRODUÇÃO"));
        else
        {
            d.setValue(QStringLiteral("tpAmb"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
            // Must happen after CarregarTemplate, which clears the variables. One test event is
            // enough to set it for the whole report, even if the next is a production event.
            fReport.setVariable(QStringLiteral("HOMOLOGACAO"), true);
        }
        d.setValue(QStringLiteral("dhEvento"), Data(e.dhEvento));
        d.setValue(QStringLiteral("TipoEvento"), Q(e.TipoEvento()));
        d.setValue(QStringLiteral("DescEvento"), Q(e.DescEvento()));
        d.setValue(QStringLiteral("nSeqEvento"), e.nSeqEvento);
        d.setValue(QStringLiteral("versaoEvento"), Q(e.versaoEvento));
        d.setValue(QStringLiteral("cStat"), r.cStat);
        d.setValue(QStringLiteral("xMotivo"), Q(r.xMotivo));
        d.setValue(QStringLiteral("nProt"), Q(r.nProt));
        d.setValue(QStringLiteral("dhRegEvento"), Data(r.dhRegEvento));
        d.setValue(QStringLiteral("xJust"), Q(e.detEvento.xJust));
        d.setValue(QStringLiteral("xNome"), Q(e.detEvento.xNome));
        if (!e.detEvento.CPF.empty())
            d.setValue(QStringLiteral("CPF"), Q(FormatarCPF(e.detEvento.CPF)));
        d.setValue(QStringLiteral("nProtEvento"), Q(e.detEvento.nProt));
        d.setValue(QStringLiteral("dtEnc"), Data(e.detEvento.dtEnc));
        d.setValue(QStringLiteral("cUf"), e.detEvento.cUF);
        d.setValue(QStringLiteral("cMun"), e.detEvento.cMun);
    }
}

// ----- preparing and printing ------------------------------------------------------------------------------------

bool TZOVaMDFeDAMDFEFR::frxReportGetValue(const QString &nome, QVariant &valor) const
{
    // Names are compared in capitals, so a template may write them in any case. Returning true
    // means valor was set here; false leaves the name unanswered.
    const QString n = nome.toUpper();
    if (n == QLatin1String("CANCELADO"))
        valor = Cancelada || (MDFe && MDFe->procMDFe.cStat == 101);
    else if (n == QLatin1String("ENCERRADO"))
        valor = Encerrado;
    else if (n == QLatin1String("PREVISAO") || n == QLatin1String("HOMOLOGACAO"))
        valor = false; // HOMOLOGACAO is a variable once an event of the test environment is loaded
    else
        return false;
    return true;
}

void TZOVaMDFeDAMDFEFR::frxReportBeforePrint(TReportComponent &c) const
{
    // Other components leave at once; the name match is exact. A blank QR text or a component that
    // is not a picture changes nothing.
    if (!MDFe || c.name != QLatin1String("ImgQrCode"))
        return;
    // The text is taken from the manifest being prepared, so in a run over several each sheet gets
    // its own code.
    const std::string texto = Trim(MDFe->infMDFeSupl.qrCodMDFe);
    auto *picture = dynamic_cast<TReportPicture *>(&c);
    if (!picture || texto.empty())
        return;
    QImage img;
    PintarQRCode(texto, img, QStringConverter::Utf8);
    picture->image = img;
}

void TZOVaMDFeDAMDFEFR::CarregarTemplate(const std::string &setting, const char *nome)
{
    // Sets are bound and old variables dropped before the template is read. Without the second
    // step HOMOLOGACAO from an earlier event would still hold for a production one.
    SetDataSetsToFrxReport();
    fReport.clearVariables();
    const std::string v = Trim(setting);
    if (v.empty())
        throw EZOVaMDFeDAMDFEFR(std::string("Caminho do arquivo de impressão do ") + nome + " não assinalado.");
    // A setting ending in ".fr3" in any case is a file path; anything else, including text under
    // four characters, is taken as the template's own XML.
    if (UpperCase(v.size() >= 4 ? v.substr(v.size() - 4) : v) != ".FR3")
    {
        fReport.loadFromXml(QByteArray::fromStdString(v));
        return;
    }
    if (!QFile::exists(Q(v)))
        throw EZOVaMDFeDAMDFEFR(std::string("Caminho do arquivo de impressão do ") + nome + " \"" + v + "\" inválido.");
    fReport.loadFromFile(Q(v));
}

TZOVaMDFe &TZOVaMDFeDAMDFEFR::Motor() const
{
    if (!ZOVaMDFe())
        throw EZOVaMDFeDAMDFEFR("Propriedade ZOVaMDFe não assinalada.");
    return *ZOVaMDFe();
}

bool TZOVaMDFeDAMDFEFR::PrepareReport(const TMDFe *AMDFe)
{
    CarregarTemplate(FastFile, "DAMDFe");
    bool preparado = false;
    if (AMDFe)
    {
        // The member keeps pointing at the caller's manifest after this returns, and the print
        // handlers read it, so the manifest must live at least through prepare().
        MDFe = AMDFe;
        CarregaDados();
        fReport.prepare();
        preparado = true;
    }
    else
    {
        TManifestos &lista = Motor().Manifestos();
        for (size_t i = 0; i < lista.Count(); ++i)
        {
            MDFe = &lista[i].MDFe();
            CarregaDados();
            // True only for the first manifest: it starts a new prepared report and the later ones
            // add their pages to it. An empty list prepares nothing and returns false.
            fReport.prepare(i == 0);
            preparado = true;
        }
    }
    // Margins are set on the prepared pages, so this has to follow prepare().
    if (preparado)
        AjustaMargensReports();
    return preparado;
}

bool TZOVaMDFeDAMDFEFR::PrepareReportEvento()
{
    CarregarTemplate(FastFileEvento, "EVENTO");
    TZOVaMDFe &motor = Motor();
    Evento = &motor.EventoMDFe();
    CarregaDadosEventos();
    // The first held manifest supplies the sheet's other data. With none the pointer becomes null,
    // which also drops a manifest left from an earlier print, and CarregaDados then only empties
    // the sets.
    MDFe = motor.Manifestos().Count() > 0 ? &motor.Manifestos()[0].MDFe() : nullptr;
    CarregaDados();
    if (!MDFe)
    {
        // Templates show the issuer's system line even without a manifest.
        DataSet(QStringLiteral("Parametros")).append();
        DataSet(QStringLiteral("Parametros"))
            .setValue(QStringLiteral("Sistema"), Q(Sistema.empty() ? kSistemaPadrao : Sistema));
    }
    fReport.prepare();
    AjustaMargensReports();
    return true;
}

void TZOVaMDFeDAMDFEFR::AjustaMargensReports()
{
    fReport.prepared().setMargins(MargemSuperior, MargemInferior, MargemEsquerda, MargemDireita);
}

TReport *TZOVaMDFeDAMDFEFR::GetPreparedReport()
{
    // An unset template gives null here, tested first because CarregarTemplate would raise. A
    // template that is set but names a file that does not exist still raises.
    return !Trim(FastFile).empty() && PrepareReport() ? &fReport : nullptr;
}

TReport *TZOVaMDFeDAMDFEFR::GetPreparedReportEvento()
{
    return !Trim(FastFileEvento).empty() && PrepareReportEvento() ? &fReport : nullptr;
}

void TZOVaMDFeDAMDFEFR::Imprimir(const QString &titulo)
{
    const TReportPdfInfo info{titulo, titulo, titulo, Q(Sistema), Q(Sistema), Q(Sistema), QDateTime::currentDateTime(),
                              {}};
    // The choices are tried in order: preview, then the given device, then the named printer. With
    // the preview on, this method sends nothing to a printer itself, and only the last path uses
    // MostraSetup.
    if (MostraPreview)
    {
        TReportPreview preview(fReport.prepared(), info);
        preview.exec();
        return;
    }
    if (Dispositivo)
    {
        Dispositivo->setCopyCount(NumCopias());
        PrintPrepared(fReport.prepared(), *Dispositivo);
        return;
    }
    PrintPrepared(fReport.prepared(), Q(Impressora), NumCopias(), Q(NomeDocumento()), MostraSetup);
}

std::string TZOVaMDFeDAMDFEFR::ExportarPDF(const QString &titulo, const std::string &nome)
{
    // ArquivoPDF keeps the path of the latest export, so after several files it names the last
    // one.
    ArquivoPDF = IncluirBarra(PathPDF()) + nome;
    // The folder may be one that does not exist yet, so it is created with its parents before the
    // file is written.
    QDir().mkpath(QFileInfo(Q(ArquivoPDF)).absolutePath());
    ExportPdf(fReport.prepared(), Q(ArquivoPDF),
              {titulo, titulo, titulo, Q(Sistema), Q(Sistema), Q(Sistema), QDateTime::currentDateTime(), {}});
    return ArquivoPDF;
}

void TZOVaMDFeDAMDFEFR::ImprimirDAMDFe(const TMDFe *AMDFe)
{
    if (PrepareReport(AMDFe))
        Imprimir(QStringLiteral("Manifesto de Documento Eletrônico"));
}

void TZOVaMDFeDAMDFEFR::ImprimirDAMDFePDF(const TMDFe *AMDFe)
{
    const QString titulo = QStringLiteral("Manifesto de Documento Eletrônico");
    const std::string nome = Trim(NomeDocumento());
    if (AMDFe)
    {
        if (PrepareReport(AMDFe))
            ExportarPDF(titulo, nome.empty() ? OnlyNumber(AMDFe->infMDFe.Id) + "-mdfe.pdf" : nome);
        return;
    }
    // Each held manifest in its own report and file, so that a file holds only the manifest it is named after.
    TManifestos &lista = Motor().Manifestos();
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        const TMDFe &m = lista[i].MDFe();
        // A name set by the caller is used only for a single manifest; with two or more it would
        // make each export overwrite the one before, so each file takes its own key.
        if (PrepareReport(&m))
            ExportarPDF(titulo, nome.empty() || lista.Count() > 1 ? OnlyNumber(m.infMDFe.Id) + "-mdfe.pdf" : nome);
    }
}

// The argument is ignored: both the event and the manifest come from the engine's lists.
void TZOVaMDFeDAMDFEFR::ImprimirEVENTO(const TMDFe *)
{
    if (PrepareReportEvento())
        Imprimir(QStringLiteral("Manifesto de Documento Eletrônico - Evento"));
}

void TZOVaMDFeDAMDFEFR::ImprimirEVENTOPDF(const TMDFe *)
{
    if (!PrepareReportEvento())
        return;
    std::string nome = Trim(NomeDocumento());
    // A name chosen by the caller skips the Id test. Otherwise the first event names the file,
    // even when the list holds several.
    if (nome.empty())
    {
        const std::string id = Evento->Evento.Count() > 0 ? Evento->Evento[0].InfEvento.Id : std::string();
        // The Id comes from the authority's answer; only its digits may name a file in the PDF folder.
        if (!IdDeEventoValido(id))
            throw EZOVaMDFeDAMDFEFR("Identificador do evento inválido para o nome do PDF: \"" + id + "\".");
        // The letters "ID" are dropped, leaving 52 digits before the suffix.
        nome = OnlyNumber(id) + "-procEventoMDFe.pdf";
    }
    ExportarPDF(QStringLiteral("Manifesto de Documento Eletrônico - Evento"), nome);
}

} // namespace pmdfe
