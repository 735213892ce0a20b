// unDmMDFE: the MDF-e data module.
#include "manifests/unDmMDFE.h"
#include "core/data/DBNovoId.h"

#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/catalogues/uParametros.h"
#include "core/uParametro.h"
#include "core/uSenhaCertificado.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/unDmNfeTabelas.h"
#include "core/data/DBConnection.h"
#include "issuing/uNomesSSL.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <optional>
#include <stdexcept>

// The MDF-e model's issuer group is named emit, which Qt defines away as its signal keyword.
#undef emit
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"

using namespace pmdfe;

// Shared pointer to the module in use, null until it is assigned. The constructor does not set it;
// the destructor clears it only when it points to the instance being destroyed, so another
// registered module is left alone.
TDmMDFE *DmMDFE = nullptr;

namespace
{
// Stored as the reason on a request that got no answer, together with code 999; see falhaDoEnvio.
const QString kFalhaConexao = QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ");

// The company's certificate could not be read before the sending; its text says what to do.
struct ECertificadoMdfe : std::runtime_error
{
    // A type of its own, so that falhaDoEnvio can tell it from a connection failure by
    // dynamic_cast and store its text for the user.
    explicit ECertificadoMdfe(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Answer codes that leave the manifest denied (stmDenegado) instead of rejected. They are looked
// up only after cStatConfirmado has said no.
const QSet<int> kDenegacao{110, 205, 233, 234, 301, 302, 303};
// Marks the stored XML rows of manifests.
constexpr int kBdManifesto = 999;

std::optional<TpcnTipoAmbiente> ambiente(const QString &t)
{
    // Blanks are ignored, so " 1 " is production. Anything but 1 or 2 gives nullopt, which lets
    // the caller refuse the setting instead of falling back to an environment.
    if (t.trimmed() == QLatin1String("1"))
        return taProducao;
    if (t.trimmed() == QLatin1String("2"))
        return taHomologacao;
    return std::nullopt;
}

QString nomeAmbiente(int tpamb)
{
    // Two names for any number: whatever is not 1 is shown as Homologação.
    return tpamb == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

QString perguntaAmbiente(int tpamb)
{
    return QStringLiteral("Tipo do Ambiente do Documento está diferente da configuração da empresa!\n\rDeseja "
                          "continuar com o ambiente de ") +
           nomeAmbiente(tpamb) + QStringLiteral(" ?");
}

std::string s(const QVariant &v)
{
    // A null column becomes an empty string, so the model's text fields need no null check.
    return v.toString().toStdString();
}

// One row of `tabela` with a new id; returns the id.
int insere(TDBConnection &c, const char *tabela, TDBParams campos)
{
    // The column list and the placeholders are built from the same parameters, so they cannot
    // drift apart. With id_mdfe alone, mdfe_doc gets "INSERT INTO mdfe_doc (id,id_mdfe) VALUES
    // (:id,:id_mdfe)". The names go into the statement as text and must be constants of the code;
    // only the values are bound. The caller must not pass id itself.
    const int id = NovoId(c, QLatin1String(tabela));
    QStringList nomes{QStringLiteral("id")}, valores{QStringLiteral(":id")};
    for (const TDBParam &p : campos)
    {
        nomes << p.name;
        valores << QLatin1Char(':') + p.name;
    }
    campos.prepend({QStringLiteral("id"), id});
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(QLatin1String(tabela), nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
           campos);
    return id;
}

QVariant dataHora(TDateTime t)
{
    // A date the conversion cannot make valid is stored as NULL, not as a made-up moment.
    const QDateTime d = DataHoraQt(t);
    return d.isValid() ? QVariant(d) : QVariant();
}
} // namespace

TDmMDFE::TDmMDFE(QObject *parent) : QObject(parent), fMotor(std::make_unique<TZOVaMDFe>())
{
    // The placeholders between percent signs are filled by the engine in the alerts, which
    // falhaDaConsulta and falhaDoEnvio copy to the log.
    fMotor->Configuracoes().Geral().setFormatoAlerta("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    // The engine's events go through methods of the module, which call LogMotor and StatusMotor
    // only when set. Those can therefore be connected or changed at any time after construction.
    // The engine is owned by the module, so the captured this stays valid while the engine lives.
    fMotor->OnGerarLog = [this](const std::string &linha, bool &tratado) { ZOVaMDFe1GerarLog(linha, tratado); };
    fMotor->OnStatusChange = [this] { ZOVaMDFe1StatusChange(); };
}

void TDmMDFE::ZOVaMDFe1GerarLog(const std::string &ALogLine, bool &)
{
    // The engine's second argument, its "handled" flag, is left as it came.
    if (LogMotor)
        LogMotor(ALogLine);
}

void TDmMDFE::ZOVaMDFe1StatusChange()
{
    if (StatusMotor)
        StatusMotor();
}

TDmMDFE::~TDmMDFE()
{
    // Another module may have been registered meanwhile; its pointer must survive this one.
    if (DmMDFE == this)
        DmMDFE = nullptr;
}

QString TDmMDFE::SistemaImpressao()
{
    return QStringLiteral("KIVO Sistemas - Gestão Comercial");
}

TDBConnection &TDmMDFE::aux()
{
    // The module works on the auxiliary connection, so its transactions are separate from those of
    // the main one. It is opened on first use with the main connection's settings, and again if it
    // is found closed. DM and the auxiliary connection must exist by then.
    Q_ASSERT(DM && DM->unConnAux);
    TDBConnection &c = *DM->unConnAux;
    if (!c.connected())
    {
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    return c;
}

void TDmMDFE::log(QStringList &l, const QString &texto)
{
    // Each line starts with the time, as in "14:05:09 CarregaMDFE".
    l << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + texto;
}

namespace
{
// The manifest from `de` or `ou` to `para` (with its key and authorisation time when `chave` is given), in one
// statement that holds the state.
bool mudaStatusMdfe(TDBConnection &c, int id_mdfe, int de, int ou, int para, const QString &chave = QString())
{
    // The condition on the current status and the change are one statement, so two processes
    // cannot both move the manifest from the same state. RETURNING yields a row only when the
    // change happened, and an empty result means that the manifest was in another state or is
    // gone. Passing the same value as de and ou allows one state only. COALESCE keeps the first
    // authorisation time when the key is written again.
    return !c.exec(chave.isNull() ? QStringLiteral("UPDATE mdfe SET id_status = :s WHERE id = :id AND id_status IN "
                                                   "(:de, :ou) RETURNING id")
                                  : QStringLiteral("UPDATE mdfe SET id_chave = :k, id_status = :s, data_autorizacao = "
                                                   "COALESCE(data_autorizacao, LOCALTIMESTAMP(0)) WHERE id = :id AND "
                                                   "id_status IN (:de, :ou) RETURNING id"),
                   {P("s", para), P("id", id_mdfe), P("de", de), P("ou", ou), P("k", chave)})
                .isEmpty();
}

QString statusAtualMdfe(TDBConnection &c, int id_mdfe)
{
    // The LEFT JOIN keeps a manifest whose status has no description, so an empty result can only
    // mean that the manifest was deleted.
    const TDBResult r = c.exec(QStringLiteral("SELECT s.status_descricao FROM mdfe m LEFT JOIN status s ON s.id = "
                                              "m.id_status WHERE m.id = :id"),
                               {P("id", id_mdfe)});
    return r.isEmpty() ? QStringLiteral("O manifesto foi excluído por outro usuário.")
                       : QStringLiteral("O manifesto foi alterado por outro usuário ou pelo monitor. Status atual: "
                                        "%1. Nada foi alterado.")
                             .arg(r.text(0, QStringLiteral("status_descricao")));
}

// `para` from the queue, or (when it is the authority's answer) over a manifest taken back meanwhile.
bool mudaStatusDaPassagem(TDBConnection &c, int id_mdfe, int para, QStringList &Log, const QString &chave = QString())
{
    // The states a change may start from depend on the target. Authorised: queued or already
    // authorised. Closed: queued, authorised or already closed. Rejected or denied: queued.
    // Repeating an answer that is already recorded therefore succeeds.
    const int ou = para == stmEncerrado || para == stmAutorizado ? int(stmAutorizado) : int(stmFila);
    if (mudaStatusMdfe(c, id_mdfe, stmFila, ou, para, chave) ||
        (para == stmEncerrado && mudaStatusMdfe(c, id_mdfe, stmEncerrado, stmEncerrado, para)))
        return true;
    // Second chance for a manifest taken back to edition, or rejected, while the authority was
    // working. An authorisation, a denial or a closing is a fact there and overrides the local
    // state; a rejection does not, so the user's edition is kept.
    if (para != stmRejeitado && mudaStatusMdfe(c, id_mdfe, stmEdicao, stmRejeitado, para, chave))
    {
        Log << QStringLiteral("O manifesto saiu da fila durante o envio, mas a SEFAZ já respondeu por ele.");
        return true;
    }
    // Nothing was changed. The caller must leave its transaction uncommitted.
    Log << statusAtualMdfe(c, id_mdfe);
    return false;
}
} // namespace

bool TDmMDFE::status(int id_mdfe, int st, QStringList &Log)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // Returning without the commit lets the transaction object roll back; the reason is already in
    // Log.
    if (!mudaStatusDaPassagem(c, id_mdfe, st, Log))
        return false;
    tx.commit();
    return true;
}

int TDmMDFE::idXml(int id_mdfe)
{
    // 0 stands for a manifest without stored XML; callers test for it or turn it into NULL with
    // NULLIF.
    return aux()
        .exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
        .value(0, QStringLiteral("id_xml"))
        .toInt();
}

int TDmMDFE::requisicaoAtual(int id_mdfe)
{
    // The newest request is the current one, and answers are written to it. 0 means that the
    // manifest was never requested.
    return aux()
        .exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) AS id FROM mdfe_autorizacao WHERE id_mdfe = :id"),
              {P("id", id_mdfe)})
        .value(0, QStringLiteral("id"))
        .toInt();
}

// ---- generation ------------------------------------------------------------------------------------------------

namespace
{
// A generation refused: what the user is told, under its title; nothing is written.
struct TRecusaMdfe
{
    QString texto;
    // Used unless a refusal brings its own title, as the missing vehicle does.
    QString titulo = QStringLiteral("Atenção!");
};
using TRecusa = std::optional<TRecusaMdfe>;

TRecusaMdfe recusaMdfe(const char *texto)
{
    return {QString::fromUtf8(texto)};
}

// One NF-e of the list with its recipient's municipality and state.
struct TNotaMdfe
{
    int id = 0;
    QString chave;
    int cmun = 0;
    QString xmun, uf;
    // False for an NF-e with no recipient row or no municipality code. Such an NF-e takes no part
    // in the route, in the unloading groups or in the totals.
    bool temDestino = false;
};

// What a generation gathers before it writes its first row.
struct TGeracaoMdfe
{
    // Filled step by step in the order geraLinhas calls: operation and queue by GerarMdfe, then
    // company and number, issuer, NF-e, route, and last vehicle and driver. The writing functions
    // only read it, except tomaNumero, which takes the final number.
    int operacao = 0;
    // Decides both the initial status and whether a request row is written; the two must agree.
    bool fila = false;
    int empresa = 0, serie = 0, numero = 0;
    QString modelo;
    TDBResult emitente; // the company with its city and state
    QString ufIni, ufFim;
    QVector<TNotaMdfe> notas;
    QVector<int> municipios; // unloading municipalities in the order of the list
    // Code to name; the first spelling met is the one written.
    QHash<int, QString> nomes;
    int veiculo = 0;
    // The driver's row may be empty, because the driver is optional; the vehicle's may not.
    TDBResult linhaVeiculo, linhaCondutor;

    QVariant e(const char *n) const { return emitente.value(0, QLatin1String(n)); }
};

// The ids of the list; nullopt when one is not a number.
std::optional<QVector<int>> idsDaLista(const QStringList &lista)
{
    // One bad entry refuses the whole list, so no NF-e is left out silently. " 12 " gives 12 and
    // "12a" gives nullopt. An empty list would give an empty vector, which geraLinhas cannot take;
    // verificaPedido refuses it beforehand.
    QVector<int> ids;
    for (const QString &t : lista)
    {
        bool ok = false;
        const int id = t.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        ids << id;
    }
    return ids;
}

TRecusa verificaPedido(TDBConnection &c, const QStringList &lista, int id_operacao)
{
    if (id_operacao <= 0)
        return recusaMdfe("Operação inválida!");
    if (lista.isEmpty())
        return recusaMdfe("Nenhum documento selecionado!");
    // The table name goes into the statement as text, so only fixed names may be passed.
    auto conta = [&](const char *tabela) {
        return c.exec(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabela)))
            .integer(0, QStringLiteral("n"));
    };
    // Checked before anything is read, since the look-ups offered later would have nothing to
    // show.
    if (conta("veiculo_transporte") == 0)
        return recusaMdfe("É obrigatório o cadastro prévio de Veículos!");
    if (conta("veiculo_condutor") == 0)
        return recusaMdfe("É obrigatório o cadastro prévio de Condutores!");
    return std::nullopt;
}

// The first NF-e names the company; it must be authorised. The number is only read here: it is taken last.
TRecusa leNfeENumero(TDBConnection &c, int id_nfe, TGeracaoMdfe &g)
{
    // The join with the totals makes an NF-e without a totals row count as not found.
    const TDBResult nf = c.exec(QStringLiteral("SELECT n.id_empresa, n.id_status FROM nfe n JOIN nfe_total_icmstot t "
                                               "ON t.id_nfe = n.id WHERE n.id = :id"),
                                {P("id", id_nfe)});
    if (nf.isEmpty())
        return recusaMdfe("Nenhum documento selecionado!");
    if (nf.integer(0, QStringLiteral("id_status")) != 1)
        return recusaMdfe("Status Atual da NFe inválido! Somente é permitido Nfe APROVADAS");
    g.empresa = nf.integer(0, QStringLiteral("id_empresa"));
    g.numero = Proximo_Numero(g.operacao, g.empresa, g.serie, g.modelo, false, &c);
    // With no model or number configured, the manifest gets model 58 and starts at number 1.
    if (g.modelo.isEmpty())
        g.modelo = QStringLiteral("58");
    if (g.numero == 0)
        g.numero = 1;
    return std::nullopt;
}

void leEmitente(TDBConnection &c, TGeracaoMdfe &g)
{
    // Inner joins: a company without a city, or a city without a state, gives no row. The
    // exception reaches GerarMdfe, which rolls back and shows its text.
    g.emitente = c.exec(QStringLiteral("SELECT e.*, ci.id_uf, ci.cid_nome, u.uf_sigla FROM empresa e JOIN cidade ci "
                                       "ON ci.id = e.id_cidade JOIN uf u ON u.id = ci.id_uf WHERE e.id = :id"),
                        {P("id", g.empresa)});
    if (g.emitente.isEmpty())
        throw EDatabaseError(QStringLiteral("Empresa %1 sem cidade ou estado").arg(g.empresa));
    g.ufIni = g.e("uf_sigla").toString();
}

void leNotas(TDBConnection &c, const QVector<int> &ids, TGeracaoMdfe &g)
{
    // One entry per id in the order of the list, which later decides the order of the unloading
    // municipalities.
    for (int id : ids)
    {
        const TDBResult d = c.exec(QStringLiteral("SELECT n.id_chave, d.cmun, d.xmun, d.uf FROM nfe n LEFT JOIN "
                                                  "nfe_dest d ON d.id_nfe = n.id WHERE n.id = :id"),
                                   {P("id", id)});
        TNotaMdfe n;
        n.id = id;
        n.chave = d.text(0, QStringLiteral("id_chave"));
        // The LEFT JOIN returns the NF-e even without a recipient, with a null municipality; the
        // entry is kept with temDestino false.
        if (!d.isEmpty() && !d.isNull(0, QStringLiteral("cmun")))
        {
            n.temDestino = true;
            n.cmun = d.integer(0, QStringLiteral("cmun"));
            n.xmun = d.text(0, QStringLiteral("xmun"));
            n.uf = d.text(0, QStringLiteral("uf"));
        }
        g.notas << n;
    }
}

// The route: it starts in the issuer's state and ends in the recipients' one, where every unloading is.
TRecusa leRota(TGeracaoMdfe &g)
{
    // The final state stays the issuer's unless a recipient is elsewhere. An issuer in MT whose
    // recipients are all in MS gives MT to MS.
    g.ufFim = g.ufIni;
    for (const TNotaMdfe &n : g.notas)
        if (n.temDestino && n.uf != g.ufIni)
            g.ufFim = n.uf;
    // Unloading municipalities by code alone: one code spelt two ways is one municipality, each NF-e once.
    for (const TNotaMdfe &n : g.notas)
        if (n.temDestino && !g.municipios.contains(n.cmun))
        {
            g.municipios << n.cmun;
            g.nomes[n.cmun] = n.xmun;
        }
    // The first two digits of the seven-digit code are the state: 5103403 gives 51 and 5002704
    // gives 50, so the two together are refused. The first municipality is the reference. With no
    // municipality the loop does not run and first() is not reached.
    for (int m : g.municipios)
        if (m / 100000 != g.municipios.first() / 100000)
            return recusaMdfe("SEFAZ não permite descarga em estados diferentes!");
    return std::nullopt;
}

// The mdfe row and its identification; returns the identification's id.
int gravaIdentificacao(TDBConnection &c, const TGeracaoMdfe &g, int &mdfe)
{
    // The manifest's stored XML, empty until it is signed; issuing's column writer owns table xml.
    TXml x;
    // The XML row comes first because the mdfe row refers to it. InsereLinhaNfe leaves the new id
    // in x.id, which is read right after.
    x.bd = kBdManifesto;
    InsereLinhaNfe(c, x);
    const int xml = *x.id;
    // The key "0" marks a manifest that has not been keyed yet. EnviarAutorizacao relies on it to
    // skip the query by key, and ImportarXML to accept any key.
    mdfe = insere(c, "mdfe",
                  {P("versao", QString::fromStdString(VersaoMDFeToStr(ve300))), P("id_chave", QStringLiteral("0")),
                   P("id_status", g.fila ? int(stmFila) : int(stmEdicao)), P("id_operacao", g.operacao),
                   P("id_empresa", g.empresa), P("id_xml", xml), P("entsai", QStringLiteral("S"))});
    // The environment is copied into the document, so a later change of the company's parameter
    // does not change it. configuraAmbiente and VerificaAmbiente compare the two. Without the
    // parameter it is 1.
    const int tpamb = ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, g.empresa).value_or(1);
    // The number written here is provisional; tomaNumero replaces it. The emission date is stored
    // as text, and carregaIdentificacao parses it with the same pattern, so both must change
    // together.
    const int ide = insere(c, "mdfe_ide",
                           {P("id_mdfe", mdfe), P("cuf", g.e("id_uf").toInt()), P("tpamb", tpamb), P("tpemit", 2),
                            P("mod", g.modelo), P("serie", g.serie), P("nmdf", QString::number(g.numero)),
                            P("cmdf", QStringLiteral("0")), P("cdv", 0), P("modal", 1),
                            P("dhemi", QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
                            P("tpemis", 1), P("procemi", 0), P("verproc", QStringLiteral("3.00")), P("ufini", g.ufIni),
                            P("uffim", g.ufFim)});
    // Loading takes place in the issuer's own city, the single one written.
    insere(c, "mdfe_ide_infmuncarrega",
           {P("id_mdfe_ide", ide), P("cmuncarrega", g.e("id_cidade")), P("xmuncarrega", g.e("cid_nome"))});
    return ide;
}

void gravaEmitente(TDBConnection &c, int mdfe, const TGeracaoMdfe &g)
{
    // Company data is copied into the manifest's tables, so editing the company later does not
    // alter a manifest already generated.
    const int emitente = insere(c, "mdfe_emit",
                                {P("id_mdfe", mdfe), P("cnpj", g.e("emp_cnpj")), P("ie", g.e("emp_ie")),
                                 P("xnome", g.e("emp_nome")), P("xfant", g.e("emp_fantasia"))});
    insere(c, "mdfe_emit_enderemit",
           {P("id_mdfe_emit", emitente), P("xlgr", g.e("emp_endereco")), P("nro", g.e("emp_endereco_numero")),
            P("xcpl", g.e("emp_complemento")), P("xbairro", g.e("emp_bairro")), P("cmun", g.e("id_cidade")),
            P("xmun", g.e("cid_nome")), P("cep", fRemoveChar(TextoQt(s(g.e("emp_cep")))).toInt()), P("uf", g.ufIni),
            P("fone", g.e("emp_fone")), P("email", g.e("emp_email"))});
}

// Each unloading municipality with its NF-e, then the totals of the NF-e carried.
void gravaDocumentosETotais(TDBConnection &c, int mdfe, const TGeracaoMdfe &g)
{
    // The municipalities form the outer loop, so each gets one row with its NF-e under it, and the
    // totals are added in the same pass. Only NF-e written under a municipality are counted.
    const int doc = insere(c, "mdfe_doc", {P("id_mdfe", mdfe)});
    Currency valor;
    double peso = 0;
    int quantidade = 0;
    for (int m : g.municipios)
    {
        const int mun = insere(c, "mdfe_doc_mun",
                               {P("id_mdfe_doc", doc), P("cmundescarga", m), P("xmundescarga", g.nomes.value(m))});
        for (const TNotaMdfe &n : g.notas)
        {
            if (!n.temDestino || n.cmun != m)
                continue;
            insere(c, "mdfe_doc_mun_nfe", {P("id_mdfe_doc_mun", mun), P("id_nfe", n.id), P("chnfe", n.chave)});
            // Both subqueries fall back to 0, so an NF-e without volumes still counts with its
            // value. The gross weight is the sum over its volumes.
            const TDBResult t =
                c.exec(QStringLiteral("SELECT ROUND(COALESCE((SELECT vnf FROM nfe_total_icmstot WHERE id_nfe = :id "
                                      "LIMIT 1), 0), 2) AS vnf, ROUND(COALESCE((SELECT SUM(COALESCE(v.pesob, 0)) "
                                      "FROM nfe_transp tr JOIN nfe_transp_vol v ON v.id_nfe_transp = tr.id WHERE "
                                      "tr.id_nfe = :id), 0), 2) AS pesob"),
                       {P("id", n.id)});
            // The value is summed as Currency and not as double, which keeps cents exact over many
            // NF-e.
            valor += t.currency(0, QStringLiteral("vnf"));
            peso += t.value(0, QStringLiteral("pesob")).toDouble();
            ++quantidade;
        }
    }
    // The weight is stored as text with four decimals: 10.50 and 4.25 give "14.7500". The quantity
    // counts NF-e, not volumes.
    insere(c, "mdfe_tot",
           {P("id_mdfe", mdfe), P("qcte", 0), P("qnfe", quantidade), P("qmdfe", 0), P("vcarga", valor),
            P("cuni", QString::fromStdString(UnidMedToStr(uKG))), P("qcarga", QString::number(peso, 'f', 4))});
    insere(c, "mdfe_infadic", {P("id_mdfe", mdfe)});
}

// The road modal: the chosen vehicle and its driver, copied from their registers.
void gravaRodoviario(TDBConnection &c, int mdfe, const TGeracaoMdfe &g)
{
    const int rodo = insere(c, "mdfe_rodo", {P("id_mdfe", mdfe)});
    // Reads a column of the chosen vehicle's row, which escolheVeiculo has made sure exists.
    auto v = [&](const char *n) { return g.linhaVeiculo.value(0, QLatin1String(n)); };
    // A copy of the register as it is now, plus the vehicle's id. Weights are rounded to whole
    // numbers, 5000.4 to 5000, because the model takes integers, and the plate is written in
    // capitals.
    const int tracao = insere(
        c, "mdfe_rodo_veictracao",
        {P("id_mdfe_rodo", rodo), P("id_veiculo_transporte", g.veiculo), P("cint", v("vei_tra_codigo")),
         P("placa", v("vei_tra_placa").toString().toUpper()), P("renavan", v("vei_tra_renavan")),
         P("tara", qRound(v("vei_tra_tara").toDouble())), P("capkg", qRound(v("vei_tra_capkg").toDouble())),
         P("capm3", 0), P("tprod", v("vei_tra_tprod")), P("tpcar", v("vei_tra_tpcar")), P("uf", v("vei_tra_uf"))});
    const bool semCondutor = g.linhaCondutor.isEmpty();
    // The row is written even when no driver was chosen, with an empty name and CPF.
    insere(c, "mdfe_rodo_veictracao_condutor",
           {P("id_mdfe_rodo_veictracao", tracao),
            P("xnome", semCondutor ? QVariant(QString()) : g.linhaCondutor.value(0, QStringLiteral("vei_con_nome"))),
            P("cpf", semCondutor ? QVariant(QString()) : g.linhaCondutor.value(0, QStringLiteral("vei_con_cpf")))});
}

// The number is taken in the same transaction: a failed generation consumes none, two workstations never share one.
void tomaNumero(TDBConnection &c, int ide, TGeracaoMdfe &g)
{
    // Called with true, this takes the number that leNfeENumero only read. Another workstation may
    // have used that one meanwhile: if 15 was read and 16 is given now, 16 is written. The number
    // read before is the fallback when the counter gives none.
    const int tomado = Proximo_Numero(g.operacao, g.empresa, g.serie, g.modelo, true, &c);
    c.exec(QStringLiteral("UPDATE mdfe_ide SET nmdf = :n WHERE id = :id"),
           {P("n", QString::number(tomado > 0 ? tomado : g.numero)), P("id", ide)});
}

using TEscolha = std::function<int(const QString &titulo)>;

// The look-ups of the vehicle (required) and of its driver.
TRecusa escolheVeiculo(TDBConnection &c, const TEscolha &EscolheVeiculo, const TEscolha &EscolheCondutor,
                       TGeracaoMdfe &g)
{
    // Without a look-up function the choice is 0, which is refused below just like a dialog that
    // was cancelled.
    g.veiculo = EscolheVeiculo ? EscolheVeiculo(QStringLiteral("SELECIONE O VEICULO DE TRANSPORTE")) : 0;
    g.linhaVeiculo = c.exec(QStringLiteral("SELECT * FROM veiculo_transporte WHERE id = :id"), {P("id", g.veiculo)});
    // The row is checked as well as the id, since the vehicle may have been deleted after it was
    // listed.
    if (g.veiculo <= 0 || g.linhaVeiculo.isEmpty())
        return TRecusaMdfe{QStringLiteral("É obrigatório a seleção de um veículo!"),
                           QStringLiteral("Manifesto não foi criado!")};
    // The driver may be left out: id 0 simply finds no row.
    const int con = EscolheCondutor ? EscolheCondutor(QStringLiteral("SELECIONE O CONDUTOR DO VEÍCULO")) : 0;
    g.linhaCondutor = c.exec(QStringLiteral("SELECT * FROM veiculo_condutor WHERE id = :id"), {P("id", con)});
    return std::nullopt;
}

// Reads everything first, then writes every row; a refusal returns before the first write.
TRecusa geraLinhas(TDBConnection &c, const QVector<int> &ids, const TEscolha &veiculo, const TEscolha &condutor,
                   TGeracaoMdfe &g, int &mdfe)
{
    // The list must not be empty. Its first NF-e stands for the company of the whole manifest.
    if (TRecusa r = leNfeENumero(c, ids.first(), g))
        return r;
    leEmitente(c, g);
    leNotas(c, ids, g);
    if (TRecusa r = leRota(g))
        return r;
    if (TRecusa r = escolheVeiculo(c, veiculo, condutor, g))
        return r;
    const int ide = gravaIdentificacao(c, g, mdfe);
    gravaEmitente(c, mdfe, g);
    gravaDocumentosETotais(c, mdfe, g);
    gravaRodoviario(c, mdfe, g);
    // The request goes in with the queued status set by gravaIdentificacao, in one transaction, so
    // the manifest is not visible in the queue without its request.
    if (g.fila)
        insere(c, "mdfe_autorizacao", {P("id_mdfe", mdfe)});
    tomaNumero(c, ide, g);
    return std::nullopt;
}
} // namespace

bool TDmMDFE::GerarMdfe(const QStringList &Lista_id_nfe, int id_operacao, bool Envia_Fila, int *id_mdfe)
{
    const QString atencao = QStringLiteral("Atenção!");
    // Every refusal ends here: one message and false. Inside the transaction the return also rolls
    // it back.
    auto recusa = [&](const TRecusaMdfe &r) {
        Pergunta().Mensagem(r.titulo, r.texto, TPerguntaNfe::tmInformacao);
        return false;
    };
    TDBConnection &c = aux();
    // The cheap checks run before the transaction is opened.
    if (TRecusa r = verificaPedido(c, Lista_id_nfe, id_operacao))
        return recusa(*r);
    const std::optional<QVector<int>> ids = idsDaLista(Lista_id_nfe);
    if (!ids)
        return recusa(recusaMdfe("Nenhum documento selecionado!"));
    // Every row lives inside this guard: a refusal or a failure leaves the transaction rolled back.
    TDBTransaction tx(c);
    try
    {
        // The data lives only for this call; nothing of a failed generation is kept for the next
        // one.
        TGeracaoMdfe g;
        g.operacao = id_operacao;
        g.fila = Envia_Fila;
        int mdfe = 0;
        if (TRecusa r = geraLinhas(c, *ids, EscolheVeiculo, EscolheCondutor, g, mdfe))
            return recusa(*r);
        tx.commit();
        // Handed out only after the commit, so the caller does not get the id of a manifest that
        // was rolled back. The pointer may be null.
        if (id_mdfe)
            *id_mdfe = mdfe;
    }
    catch (const std::exception &ex)
    {
        // Database errors and the exceptions of the reading steps both arrive here, and the
        // transaction is undone when tx goes out of scope.
        Pergunta().Mensagem(atencao, QStringLiteral("FALHA AO INSERIR OS DADOS: \n\r") + TextoErro(ex),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    Pergunta().Mensagem(atencao, QStringLiteral("Manifesto criado com sucesso!"), TPerguntaNfe::tmInformacao);
    return true;
}

// ---- set-up ----------------------------------------------------------------------------------------------------

// A folder that cannot be made shows up at the first schema read, with the engine's own message.
void TDmMDFE::CriaPasta(const QString &pasta)
{
    // mkdir creates the last level only; the parent folder must exist. An existing folder is left
    // as it is.
    QDir().mkdir(pasta);
}

void TDmMDFE::ConfiguraPastas(TZOVaMDFe &engine)
{
    // Read for company 0, so one folder serves all companies. "C:\Schemas" has a colon in second
    // place and is replaced by the program's folder, while "/srv/schemas" is kept and becomes
    // "/srv/schemas/".
    QString pasta = ParametroTexto(PAR_FISCAL_NFE_PASTA_SCHEMAS, 0).trimmed();
    // An empty or Windows-drive setting means Schemas/ beside the program.
    if (pasta.isEmpty() || (pasta.size() > 1 && pasta[1] == QLatin1Char(':')))
        pasta = QDir(PastaPrograma()).filePath(QStringLiteral("Schemas"));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The engine writes no files of its own; the module keeps the XML in the database through
    // GravarXML.
    engine.Configuracoes().Arquivos().Salvar = false;
    engine.Configuracoes().Arquivos().setPathSchemas(pasta.toStdString());
    CriaPasta(pasta);
    engine.Configuracoes().WebServices().Visualizar = false;
}

namespace
{
// The company of the MDF-e (Vempresa < 0, with the document's environment) or the company `Vempresa`, with its
// state.
TDBResult leEmpresaDoMotor(TDBConnection &c, int id_mdfe, int Vempresa)
{
    // With a negative company the manifest decides, and its environment and model come along. The
    // joins are inner, so a missing identification, city or state gives no row, which
    // ConfiguraZovamdfe reports.
    if (Vempresa < 0)
        return c.exec(QStringLiteral("SELECT e.*, m.id_operacao, i.mod, i.tpamb, u.uf_sigla FROM mdfe m JOIN empresa e "
                                     "ON e.id = m.id_empresa JOIN mdfe_ide i ON i.id_mdfe = m.id JOIN cidade ci ON "
                                     "ci.id = e.id_cidade JOIN uf u ON u.id = ci.id_uf WHERE m.id = :id"),
                      {P("id", id_mdfe)});
    return c.exec(QStringLiteral("SELECT e.*, u.uf_sigla FROM empresa e JOIN cidade ci ON ci.id = e.id_cidade JOIN uf "
                                 "u ON u.id = ci.id_uf WHERE e.id = :id"),
                  {P("id", Vempresa)});
}

void configuraGeral(TGeralConfMDFe &geral)
{
    geral.ExibirErroSchema = true;
    // Accents and extra blanks are removed from the text the engine writes.
    geral.RetirarAcentos = true;
    geral.ValidarDigest = false;
    geral.RetirarEspacos = true;
    geral.IdentarXML = false;
}

// The authority's answers are waited for on a slow line: 15 s each, ten tries three seconds apart.
void configuraEsperas(TWebServicesConf &ws, const std::string &uf)
{
    // The state comes from the company's city and not from the manifest's route.
    ws.setUF(uf);
    // The manifest's date-times carry the issuer state's offset, as the company's NF-e do, not the workstation's:
    // the engine's own setting and the process-wide one the writer reads.
    ws.TimeZoneConf.setModoDeteccao(tzPCN);
    TimeZoneConf().setModoDeteccao(tzPCN);
    ws.Visualizar = false;
    ws.setTimeOut(15000);
    ws.setTentativas(10);
    ws.AguardarConsultaRet = 5000;
    ws.setIntervaloTentativas(3000);
    ws.AjustaAguardaConsultaRet = true;
}
} // namespace

bool TDmMDFE::certificadoNoPrazo(const QDate &vencimento)
{
    // A company without a recorded expiry date passes. The last day still counts: a certificate
    // that expires on 10/05 is accepted on 10/05 and refused on 11/05.
    if (!vencimento.isValid() || QDate::currentDate() <= vencimento)
        return true;
    Pergunta().Mensagem(QStringLiteral("Certificado Vencido!"),
                        QStringLiteral("Certificado venceu em ") + vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                            QStringLiteral(" !"),
                        TPerguntaNfe::tmInformacao);
    return false;
}

// The security libraries and the company's certificate by its serial number whatever the back-end; the previous
// company's file goes.
bool TDmMDFE::configuraSeguranca(TZOVaMDFe &engine, const TDBResult &empresa,
                                 const std::function<QString(int)> &parametro)
{
    // Problems are told and remembered, but the function goes on, so a bad library setting and an
    // unreadable password are both shown in one call.
    TConfiguracoesMDFe &cfg = engine.Configuracoes();
    bool resultado = true;
    try
    {
        AplicaBibliotecasSSL(cfg.Geral(), parametro);
    }
    catch (const EZOVaDFeException &e)
    {
        Pergunta().Mensagem(QStringLiteral("Biblioteca de segurança inválida!"), QString::fromStdString(e.what()),
                            TPerguntaNfe::tmErro);
        resultado = false;
    }
    // The engine may have been used for another company. Emptying the data and the file first
    // leaves the serial number as the way to find the certificate.
    cfg.Certificados().setDadosPFX("");
    cfg.Certificados().setArquivoPFX("");
    // A folder set on the module comes before the Certificado folder beside the program.
    cfg.Certificados().setPastaCertificados((PastaCertificados.isEmpty()
                                                 ? QDir(PastaPrograma()).filePath(QStringLiteral("Certificado"))
                                                 : PastaCertificados)
                                                .toStdString());
    cfg.Certificados().setNumeroSerie(s(empresa.value(0, QStringLiteral("emp_cert_numero_serie"))));
    QString erro;
    // Decifra gives nothing when the stored password cannot be read, with the reason in erro. The
    // engine then keeps whatever password it had, so the false result must stop the caller.
    if (const auto senha = SenhaCertificado::Decifra(empresa.text(0, QStringLiteral("emp_cert_senha")), &erro))
    {
        // Handed over in Latin-1, one byte per character, and not in UTF-8; this matters for
        // passwords with accented letters.
        cfg.Certificados().setSenha(senha->toLatin1().toStdString());
    }
    else
    {
        Pergunta().Mensagem(QStringLiteral("Senha do certificado ilegível!"), erro, TPerguntaNfe::tmErro);
        resultado = false;
    }
    // A type name that is not in the table leaves the current setting alone. It is set in the
    // service settings and in the SSL object, so the two agree.
    if (const auto tipo = MembroPorNome(kSSLType, parametro(PAR_FISCAL_NFE_SSLTYPE_EMP)))
    {
        cfg.WebServices().setSSLType(*tipo);
        engine.SSL().setSSLType(*tipo);
    }
    return resultado;
}

// The document's environment (the company's environment parameter when set up for the company alone); from the queue
// (Vempresa -1) one that differs from the company's is asked about.
bool TDmMDFE::configuraAmbiente(TZOVaMDFe &engine, const TDBResult &empresa, int Vempresa,
                                const std::function<QString(int)> &parametro)
{
    // Two sources: the manifest's own environment when it is given by id, the company's parameter
    // when the engine is set up for the company alone.
    const QString texto = Vempresa < 0 ? empresa.value(0, QStringLiteral("tpamb")).toString().trimmed()
                                       : parametro(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP);
    const auto amb = ambiente(texto);
    if (!amb)
    {
        Pergunta().Mensagem(QStringLiteral("O Ambiente informado é Inválido!"),
                            QStringLiteral("Parâmetro \"TIPO AMBIENTE\" inválido ") + texto + QStringLiteral(" !"),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    engine.Configuracoes().WebServices().Ambiente = *amb;
    // The conditions stop at the first one that is true, so the user is asked only for a queued
    // manifest whose environment differs from the company's. The engine already has the document's
    // environment by then; a no is expressed by the false result alone.
    return Vempresa != -1 || ambiente(parametro(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP)) == amb ||
           Pergunta().Pergunta(QStringLiteral("Ambiente Inválido!"), perguntaAmbiente(*amb == taProducao ? 1 : 2),
                               false);
}

bool TDmMDFE::ConfiguraZovamdfe(TZOVaMDFe &engine, int id_mdfe, int Vempresa)
{
    ConfiguraPastas(engine);
    // Everything below depends on this row, so its absence is the one problem that ends the set-up
    // at once.
    const TDBResult r = leEmpresaDoMotor(aux(), id_mdfe, Vempresa);
    if (r.isEmpty())
    {
        Pergunta().Mensagem(QStringLiteral("ERRO : NENHUM RESULTADO ENCONTRADO!!!"),
                            QStringLiteral("Dados inválidos : empresa, cidade, uf, nfe, nfe_ide. "),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    const int empresa = r.integer(0, QStringLiteral("id"));
    // Parameters of the company found, which for a manifest is the manifest's own and not the
    // argument Vempresa.
    const std::function<QString(int)> parametro = [empresa](int n) { return ParametroTexto(n, empresa).trimmed(); };
    // Every check runs, so that each problem is told in one pass.
    bool resultado = certificadoNoPrazo(r.value(0, QStringLiteral("emp_cert_vencimento")).toDate());
    TConfiguracoesMDFe &cfg = engine.Configuracoes();
    configuraGeral(cfg.Geral());
    // The call stands on the left of && on purpose: written the other way round, an expired
    // certificate would skip it, leaving the engine half configured and its messages untold. The
    // same holds for configuraAmbiente below.
    resultado = configuraSeguranca(engine, r, parametro) && resultado;
    // Read for company 0 and kept in the module, because enviaLote passes it on when it sends.
    fSincrono = ParametroTexto(PAR_FISCAL_NFE_ENVIO_SINCRONO, 0).trimmed() == QLatin1String("1");
    engine.WebServices().Enviar.Sincrono = fSincrono;
    resultado = configuraAmbiente(engine, r, Vempresa, parametro) && resultado;
    configuraEsperas(cfg.WebServices(), s(r.value(0, QStringLiteral("uf_sigla"))));
    cfg.Geral().SetVersaoDF(ve300);
    // Runs after all the settings, so what it changes is not overwritten. It runs even when a
    // check failed.
    if (AposConfigurar)
        AposConfigurar(engine);
    return resultado;
}

// The manifest signs with the certificate found by the company's serial number among the PFX files of the
// certificate folder, while the NF-e take the file stored in the company's row: a new installation has the one and
// not the other, and the engine's own words name neither the register nor the folder.
QString TDmMDFE::FaltaCertificado(TZOVaMDFe &engine)
{
    // An empty text means that the certificate is there and can be read.
    TDFeSSL &ssl = engine.SSL();
    const QString pasta = QDir::toNativeSeparators(QString::fromStdString(ssl.PastaCertificados()));
    const QString serie = QString::fromStdString(ssl.NumeroSerie()).trimmed();
    // Short enough for the request's answer text, which the console shows.
    if (ssl.ArquivoPFX().empty() && ssl.DadosPFX().empty() && serie.isEmpty())
        return QStringLiteral("Certificado não informado: \"Nº Série do Certificado\" vazio em Cadastros > Empresa. "
                              "Escolha lá o PFX da empresa e copie-o para a pasta %1")
            .arg(pasta);
    // Tried before the manifest is loaded and signed, so a bad password or a missing file is told
    // as an instruction. The engine's own error text is replaced by it.
    try
    {
        ssl.CarregarCertificadoSeNecessario();
        return {};
    }
    catch (const std::exception &)
    {
        return QStringLiteral("Certificado de série %1 não lido na pasta %2: copie para ela o PFX da empresa (o "
                              "escolhido em Cadastros > Empresa) e confira a senha do certificado.")
            .arg(serie, pasta);
    }
}

bool TDmMDFE::VerificaAmbiente(int id_mdfe)
{
    // The environment written in the manifest is compared with the company's current one. A
    // manifest that does not exist gives false without a question.
    const TDBResult r = aux().exec(QStringLiteral("SELECT m.id_empresa, i.tpamb FROM mdfe m JOIN mdfe_ide i ON "
                                                  "i.id_mdfe = m.id WHERE m.id = :id"),
                                   {P("id", id_mdfe)});
    if (r.isEmpty())
        return false;
    const int tpamb = r.value(0, QStringLiteral("tpamb")).toInt();
    // An unset parameter counts as 0, which matches neither 1 nor 2, so the user is asked.
    // gravaIdentificacao takes 1 in the same situation.
    const int daEmpresa =
        ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, r.value(0, QStringLiteral("id_empresa")).toInt()).value_or(0);
    if (tpamb == daEmpresa)
        return true;
    return Pergunta().Pergunta(QStringLiteral("Ambiente Inválido!"), perguntaAmbiente(tpamb), false);
}

// ---- loading ---------------------------------------------------------------------------------------------------

namespace
{
// The enumerations below are read by their codes; a code the model does not know keeps the model's default.
void carregaIdentificacao(TDBConnection &c, const TDBResult &i, TIde &ide)
{
    // Filled in by the conversions and not read: it only satisfies their signature.
    bool ok = true;
    auto iv = [&](const char *n) { return i.value(0, QLatin1String(n)); };
    ide.cUF = iv("cuf").toInt();
    ide.tpAmb = StrToTpAmb(ok, s(iv("tpamb")));
    ide.tpEmit = StrToTpEmitente(ok, s(iv("tpemit")));
    ide.modelo = s(iv("mod"));
    ide.serie = iv("serie").toInt();
    // Number and code are stored as text; text that is not a number gives 0.
    ide.nMDF = iv("nmdf").toString().trimmed().toInt();
    ide.cMDF = iv("cmdf").toString().trimmed().toInt();
    ide.cDV = iv("cdv").toInt();
    ide.modal = StrToModal(ok, s(iv("modal")));
    // The same pattern in which gravaIdentificacao writes the date.
    ide.dhEmi = DataHoraDFe(QDateTime::fromString(iv("dhemi").toString(), QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    ide.tpEmis = StrToTpEmis(ok, s(iv("tpemis")));
    ide.procEmi = StrToprocEmi(ok, s(iv("procemi")));
    ide.verProc = s(iv("verproc"));
    ide.UFIni = s(iv("ufini"));
    ide.UFFim = s(iv("uffim"));
    const TDBParams idIde{P("id", iv("id"))};
    // Ordered by id, as are the other lists of the loading, so a manifest loaded twice gives its
    // groups in the same order.
    const TDBResult carrega = c.exec(QStringLiteral("SELECT cmuncarrega, xmuncarrega FROM mdfe_ide_infmuncarrega "
                                                    "WHERE id_mdfe_ide = :id ORDER BY id"),
                                     idIde);
    for (int k = 0; k < carrega.rows.size(); ++k)
    {
        auto &mc = ide.infMunCarrega.New();
        mc.cMunCarrega = carrega.integer(k, QStringLiteral("cmuncarrega"));
        mc.xMunCarrega = s(carrega.value(k, QStringLiteral("xmuncarrega")));
    }
    const TDBResult percurso =
        c.exec(QStringLiteral("SELECT ufper FROM mdfe_ide_infpercurso WHERE id_mdfe_ide = :id ORDER BY id"), idIde);
    for (int k = 0; k < percurso.rows.size(); ++k)
        ide.infPercurso.New().UFPer = s(percurso.value(k, QStringLiteral("ufper")));
}

void carregaEmitente(TDBConnection &c, int id_mdfe, Temit &emit)
{
    // The address is joined with LEFT JOIN, so an issuer without one still gives its name and
    // registration. Without an issuer row the model keeps its defaults.
    const TDBResult em = c.exec(QStringLiteral("SELECT e.cnpj, e.ie, e.xnome, e.xfant, d.* FROM mdfe_emit e LEFT "
                                               "JOIN mdfe_emit_enderemit d ON d.id_mdfe_emit = e.id WHERE e.id_mdfe "
                                               "= :id ORDER BY e.id"),
                                {P("id", id_mdfe)});
    if (em.isEmpty())
        return;
    auto ev = [&](const char *n) { return em.value(0, QLatin1String(n)); };
    emit.CNPJCPF = s(ev("cnpj"));
    emit.IE = s(ev("ie"));
    emit.xNome = s(ev("xnome"));
    emit.xFant = s(ev("xfant"));
    TenderEmit &en = emit.enderEmit;
    en.xLgr = s(ev("xlgr"));
    en.nro = s(ev("nro"));
    en.xCpl = s(ev("xcpl"));
    en.xBairro = s(ev("xbairro"));
    en.cMun = ev("cmun").toInt();
    en.xMun = s(ev("xmun"));
    en.CEP = ev("cep").toInt();
    en.UF = s(ev("uf"));
    en.fone = s(ev("fone"));
    en.email = s(ev("email"));
}

void carregaUnidadesTransporte(TDBConnection &c, const QVariant &id_nfe_mdfe, TinfNFeCollectionItem &n)
{
    bool ok = true;
    // Usually empty for generated manifests, since the generation writes no transport units; rows
    // entered by other means are carried into the XML.
    const TDBResult unidades = c.exec(QStringLiteral("SELECT tpunidtransp, idunidtransp, qtdrat FROM "
                                                     "mdfe_doc_mun_nfe_tran WHERE id_mdfe_doc_mun_nfe = :id ORDER BY "
                                                     "id"),
                                      {P("id", id_nfe_mdfe)});
    for (int k = 0; k < unidades.rows.size(); ++k)
    {
        auto &u = n.infUnidTransp.New();
        u.tpUnidTransp = StrToUnidTransp(ok, s(unidades.value(k, QStringLiteral("tpunidtransp"))));
        u.idUnidTransp = s(unidades.value(k, QStringLiteral("idunidtransp")));
        u.qtdRat = unidades.value(k, QStringLiteral("qtdrat")).toDouble();
    }
}

// The unloading municipalities in their order, each with its NF-e and their transport units.
void carregaDocumentos(TDBConnection &c, int id_mdfe, TinfDoc &doc)
{
    // One query for the municipalities, then one for the NF-e of each and one for the units of
    // each NF-e. The nesting mirrors the groups of the XML.
    const TDBResult muns = c.exec(QStringLiteral("SELECT dm.id, dm.cmundescarga, dm.xmundescarga FROM mdfe_doc d JOIN "
                                                 "mdfe_doc_mun dm ON dm.id_mdfe_doc = d.id WHERE d.id_mdfe = :id "
                                                 "ORDER BY dm.id"),
                                  {P("id", id_mdfe)});
    for (int i = 0; i < muns.rows.size(); ++i)
    {
        auto &md = doc.infMunDescarga.New();
        md.cMunDescarga = muns.integer(i, QStringLiteral("cmundescarga"));
        md.xMunDescarga = s(muns.value(i, QStringLiteral("xmundescarga")));
        const TDBResult nfes = c.exec(QStringLiteral("SELECT id, chnfe, segcodbarra FROM mdfe_doc_mun_nfe WHERE "
                                                     "id_mdfe_doc_mun = :id ORDER BY id"),
                                      {P("id", muns.value(i, QStringLiteral("id")))});
        for (int j = 0; j < nfes.rows.size(); ++j)
        {
            auto &n = md.infNFe.New();
            n.chNFe = s(nfes.value(j, QStringLiteral("chnfe")));
            n.SegCodBarra = s(nfes.value(j, QStringLiteral("segcodbarra")));
            carregaUnidadesTransporte(c, nfes.value(j, QStringLiteral("id")), n);
        }
    }
}

void carregaTotaisEAdicionais(TDBConnection &c, int id_mdfe, TMDFe &d)
{
    bool ok = true;
    const TDBResult tot =
        c.exec(QStringLiteral("SELECT * FROM mdfe_tot WHERE id_mdfe = :id ORDER BY id"), {P("id", id_mdfe)});
    // A missing totals row leaves the model's defaults, as does a missing row of additional
    // information below.
    if (!tot.isEmpty())
    {
        auto tv = [&](const char *n) { return tot.value(0, QLatin1String(n)); };
        d.tot.qCTe = tv("qcte").toInt();
        d.tot.qNFe = tv("qnfe").toInt();
        d.tot.qMDFe = tv("qmdfe").toInt();
        d.tot.vCarga = tv("vcarga").toDouble();
        // The unit is stored by its code, written by UnidMedToStr in the generation and read back
        // by its counterpart.
        d.tot.cUnid = StrToUnidMed(ok, s(tv("cuni")));
        d.tot.qCarga = tv("qcarga").toDouble();
    }
    const TDBResult ad = c.exec(QStringLiteral("SELECT infadfisco, infcpl FROM mdfe_infadic WHERE id_mdfe = :id "
                                               "ORDER BY id"),
                                {P("id", id_mdfe)});
    if (!ad.isEmpty())
    {
        d.infAdic.infAdFisco = s(ad.value(0, QStringLiteral("infadfisco")));
        d.infAdic.infCpl = s(ad.value(0, QStringLiteral("infcpl")));
    }
}

void carregaCondutorEProprietario(TDBConnection &c, const QVariant &id_tracao, TveicTracao &vt)
{
    const TDBParams id{P("id", id_tracao)};
    // Only the first driver goes into the XML, even if more rows exist.
    const TDBResult cd = c.exec(QStringLiteral("SELECT xnome, cpf FROM mdfe_rodo_veictracao_condutor WHERE "
                                               "id_mdfe_rodo_veictracao = :id ORDER BY id"),
                                id);
    if (!cd.isEmpty())
    {
        auto &co = vt.condutor.New();
        co.xNome = s(cd.value(0, QStringLiteral("xnome")));
        co.CPF = s(cd.value(0, QStringLiteral("cpf")));
    }
    const TDBResult pr = c.exec(
        QStringLiteral("SELECT * FROM mdfe_rodo_veictracao_prop WHERE id_mdfe_rodo_veictracao = :id ORDER BY id"), id);
    // The generation writes no owner, so for a vehicle taken straight from the register this
    // returns here.
    if (pr.isEmpty())
        return;
    bool ok = true;
    auto pv = [&](const char *n) { return pr.value(0, QLatin1String(n)); };
    // One field in the model and two columns in the table. Joining them relies on just one being
    // filled: an empty cnpj followed by a CPF gives the CPF.
    vt.prop.CNPJCPF = s(pv("cnpj")) + s(pv("cpf"));
    vt.prop.RNTRC = s(pv("rntrc"));
    vt.prop.xNome = s(pv("xnome"));
    vt.prop.IE = s(pv("ie"));
    vt.prop.UF = s(pv("uf"));
    vt.prop.tpProp = StrToTpProp(ok, s(pv("tpprop")));
}

// The road modal: the RNTRC and the traction vehicle with its driver and owner.
void carregaRodoviario(TDBConnection &c, int id_mdfe, Trodo &rodo)
{
    // Only rntrc is taken from r, so the id in this row is the traction vehicle's. It is the one
    // used below to find the driver and the owner.
    const TDBResult ro = c.exec(QStringLiteral("SELECT r.rntrc, t.* FROM mdfe_rodo r LEFT JOIN mdfe_rodo_veictracao "
                                               "t ON t.id_mdfe_rodo = r.id WHERE r.id_mdfe = :id ORDER BY r.id, t.id"),
                                {P("id", id_mdfe)});
    if (ro.isEmpty())
        return;
    bool ok = true;
    auto rv = [&](const char *n) { return ro.value(0, QLatin1String(n)); };
    rodo.infANTT.RNTRC = s(rv("rntrc"));
    rodo.RNTRC = rodo.infANTT.RNTRC;
    rodo.CIOT = "000000000000";
    TveicTracao &vt = rodo.veicTracao;
    vt.cInt = s(rv("cint"));
    vt.placa = s(rv("placa"));
    vt.RENAVAM = s(rv("renavan"));
    vt.tara = rv("tara").toInt();
    vt.capKG = rv("capkg").toInt();
    vt.capM3 = rv("capm3").toInt();
    vt.tpRod = StrToTpRodado(ok, s(rv("tprod")));
    vt.tpCar = StrToTpCarroceria(ok, s(rv("tpcar")));
    vt.UF = s(rv("uf"));
    carregaCondutorEProprietario(c, rv("id"), vt);
}
} // namespace

// Signed and generated: the signed XML is stored and the key with its code and check digit kept in the mirror.
void TDmMDFE::assinaEGuardaChave(TZOVaMDFe &engine, int id_mdfe, int id_xml, int id_ide)
{
    engine.Manifestos().Assinar();
    engine.Manifestos().GerarMDFe();
    // Read after the generation, because the key, the numeric code and the check digit are taken
    // from what the engine worked out.
    Manifesto &man = engine.Manifestos().Items(0);
    // GravarXML opens and commits a transaction of its own, so it has to finish before the one
    // below starts.
    GravarXML(QByteArray::fromStdString(man.XMLAssinado()), id_xml);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The key loses its "MDFe" prefix and is kept in mdfe, while its code and check digit go to
    // the identification. The next loading starts from these, which is how the key can stay the
    // same.
    c.exec(QStringLiteral("UPDATE mdfe SET id_chave = :k WHERE id = :id"),
           {P("k", fRemoveChar(TextoQt(man.MDFe().infMDFe.Id))), P("id", id_mdfe)});
    c.exec(QStringLiteral("UPDATE mdfe_ide SET cmdf = :c, cdv = :d WHERE id = :id"),
           {P("c", QString::number(man.MDFe().Ide.cMDF)), P("d", man.MDFe().Ide.cDV), P("id", id_ide)});
    tx.commit();
}

bool TDmMDFE::CarregaMDFE(TZOVaMDFe &engine, int id_mdfe, QStringList &, QStringList &, bool)
{
    TDBConnection &c = aux();
    // Both rows are needed. Without the manifest or its identification the engine is left
    // untouched and the result is false.
    const TDBResult m = c.exec(QStringLiteral("SELECT * FROM mdfe WHERE id = :id"), {P("id", id_mdfe)});
    if (m.isEmpty())
        return false;
    const TDBResult i =
        c.exec(QStringLiteral("SELECT * FROM mdfe_ide WHERE id_mdfe = :id ORDER BY id"), {P("id", id_mdfe)});
    if (i.isEmpty())
        return false;
    // Remembered before the signing below overwrites id_chave.
    fChaveAnterior = m.text(0, QStringLiteral("id_chave"));
    // The rest of the module reads Items(0), so an earlier manifest must go first. Events are
    // emptied too, or the last closing would be sent with this manifest.
    engine.Manifestos().Clear();
    engine.EventoMDFe().Evento.Clear();
    TMDFe &d = engine.Manifestos().Add().MDFe();
    carregaIdentificacao(c, i, d.Ide);
    carregaEmitente(c, id_mdfe, d.emit);
    carregaDocumentos(c, id_mdfe, d.infDoc);
    carregaTotaisEAdicionais(c, id_mdfe, d);
    carregaRodoviario(c, id_mdfe, d.rodo);
    d.infMDFe.versao = 3.0;
    // The loading is not a mere read: it signs, replaces the stored XML and updates the key. This
    // is why the certificate must be usable even for a query.
    assinaEGuardaChave(engine, id_mdfe, m.integer(0, QStringLiteral("id_xml")), i.integer(0, QStringLiteral("id")));
    return true;
}

// ---- stored XML --------------------------------------------------------------------------------------------------

int TDmMDFE::GravarXML(const QByteArray &pXml, int pId_xml)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The id alone is not enough, since the row it names may be gone; in that case a new row is
    // inserted.
    const bool existe =
        pId_xml > 0 && !c.exec(QStringLiteral("SELECT 1 FROM xml WHERE id = :id"), {P("id", pId_xml)}).isEmpty();
    TXml x;
    x.xml_arquivo = pXml;
    x.bd = kBdManifesto;
    if (existe)
    {
        x.id = pId_xml;
        AtualizaLinhaNfe(c, x);
    }
    else
        InsereLinhaNfe(c, x);
    tx.commit();
    // The id may differ from the one passed in. A caller that sent 0, or the id of a missing row,
    // has to store the result, as ImportarXML and EnviarEncerramento do.
    return *x.id;
}

QByteArray TDmMDFE::LerXML(int pId_xml)
{
    const TDBResult r = aux().exec(QStringLiteral("SELECT xml_arquivo FROM xml WHERE id = :id"), {P("id", pId_xml)});
    // An empty array means no such row; a null column also comes out empty.
    return r.isEmpty() ? QByteArray() : r.value(0, QStringLiteral("xml_arquivo")).toByteArray();
}

bool TDmMDFE::SalvaXML(int pId_xml, const QString &PathArquivo)
{
    try
    {
        const TDBResult r =
            aux().exec(QStringLiteral("SELECT xml_arquivo FROM xml WHERE id = :id"), {P("id", pId_xml)});
        const QVariant texto = r.value(0, QStringLiteral("xml_arquivo"));
        // Nothing stored is not a failure: the result is true and no file is created. False means
        // that the query, the opening or the writing failed.
        if (r.isEmpty() || texto.isNull())
            return true;
        QFile f(PathArquivo);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // write gives -1 on error, so zero bytes still count as written.
        return f.write(texto.toByteArray()) >= 0;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TDmMDFE::CapturarXML(int pId_xml, const QString &PathArquivo)
{
    try
    {
        QFile f(PathArquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // The bytes are stored as read. Whether they are an MDF-e with the right key is checked by
        // ImportarXML, not here.
        GravarXML(f.readAll(), pId_xml);
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// ---- queue requests --------------------------------------------------------------------------------------------

void TDmMDFE::GerarAutorizacao(int id_mdfe, bool Envia_Fila)
{
    if (id_mdfe <= 0)
        return;
    TDBConnection &c = aux();
    const TDBResult m = c.exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", id_mdfe)});
    if (m.isEmpty())
        return;
    const int st = m.value(0, QStringLiteral("id_status")).toInt();
    // Envia_Fila skips this check of the state, here and under the lock; the environment is still
    // verified.
    if (!Envia_Fila && st != stmEdicao && st != stmRejeitado)
    {
        Pergunta().Mensagem(QStringLiteral("Autorização não permitida!"),
                            QStringLiteral("Autorização não permitida para o status atual do documento fiscal!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // May wait for the user's answer, so it comes before the transaction and no row stays locked
    // meanwhile.
    if (!VerificaAmbiente(id_mdfe))
        return;
    TDBTransaction tx(c);
    // Read again under the row's lock: another console or the monitor may have moved it since the check above.
    const TDBResult agora = c.exec(QStringLiteral("SELECT m.id_status, s.status_descricao FROM mdfe m LEFT JOIN status "
                                                  "s ON s.id = m.id_status WHERE m.id = :id FOR UPDATE OF m"),
                                   {P("id", id_mdfe)});
    // Deleted between the two reads: nothing to request, and the transaction is rolled back.
    if (agora.isEmpty())
        return;
    const int st2 = agora.integer(0, QStringLiteral("id_status"));
    if (!Envia_Fila && st2 != stmEdicao && st2 != stmRejeitado)
    {
        Pergunta().Mensagem(QStringLiteral("Autorização não permitida!"),
                            QStringLiteral("O manifesto foi alterado por outro usuário ou pelo monitor. Status "
                                           "atual: %1.")
                                .arg(agora.text(0, QStringLiteral("status_descricao"))),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // The request and the queued status are committed together, so the monitor cannot find one
    // without the other.
    insere(c, "mdfe_autorizacao", {{QStringLiteral("id_mdfe"), id_mdfe}});
    c.exec(QStringLiteral("UPDATE mdfe SET id_status = :fila WHERE id = :id"),
           {P("fila", int(stmFila)), P("id", id_mdfe)});
    tx.commit();
}

namespace
{
// The answer fields a batch's reception and its result share.
template <class TResposta>
TDBParams respostaDoLote(const TResposta &r)
{
    // Works for both answer types because they name these members alike. The texts are cut to the
    // lengths stored; the reason, for example, keeps its first 255 characters.
    return {P("rec", QString::fromStdString(r.Recibo()).left(15)), P("vl", QString::fromStdString(r.versao).left(10)),
            P("va", QString::fromStdString(r.verAplic).left(10)), P("cs", r.cStat),
            P("xm", QString::fromStdString(r.xMotivo).left(255))};
}
} // namespace

void TDmMDFE::GravaAutorizacaoEnvio(TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log)
{
    TMDFeRecepcao &env = engine.WebServices().Enviar;
    TMDFeRetRecepcao &ret = engine.WebServices().Retorno;
    log(Log,
        QStringLiteral("ENVIOU  Dh     : ") + DataHoraQt(env.dhRecbto).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    log(Log, QStringLiteral("ENVIOU  Status : %1 - %2").arg(env.cStat).arg(QString::fromStdString(env.xMotivo)));
    log(Log, QStringLiteral("RETORNO Status : %1 - %2").arg(ret.cStat).arg(QString::fromStdString(ret.xMotivo)));
    // The key from the engine, without its prefix, or empty when no manifest is loaded.
    const QString chave =
        engine.Manifestos().Count() ? fRemoveChar(TextoQt(engine.Manifestos().Items(0).MDFe().infMDFe.Id)) : QString();
    // NULLIF in the statement turns an XML id of 0 into NULL, so the column does not point to a
    // row that does not exist.
    TDBParams p{P("id", id_req), P("k", chave), P("x", idXml(id_mdfe))};
    QString sql = QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_chave_auxiliar = :k, id_xml = NULLIF(:x, 0), "
                                 "mdfe_aut_env_recibo = :rec, mdfe_aut_env_versao_layout = :vl, "
                                 "mdfe_aut_env_versao_aplic = :va, mdfe_aut_env_cstat = :cs, "
                                 "mdfe_aut_env_xmotivo = :xm");
    // Which answer is stored depends on the mode. Synchronous: the reception, with its time and
    // duration. Asynchronous: the batch's result if it came, else the reception. With reception
    // 103 and result code 0, the row keeps 103 and the receipt.
    if (env.Sincrono)
    {
        p << respostaDoLote(env) << P("dh", dataHora(env.dhRecbto)) << P("tm", env.TMed);
        sql += QStringLiteral(", mdfe_aut_env_dhrecbto = :dh, mdfe_aut_env_tmed = :tm");
    }
    else if (ret.cStat == 0)
        p << respostaDoLote(env); // received, its result never came: the receipt and 103 keep it for the query back
    else
        p << respostaDoLote(ret);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The base statement and the added columns share one parameter list, so a column added above
    // needs its parameter in the same branch.
    c.exec(sql + QStringLiteral(" WHERE id = :id"), p);
    tx.commit();
}

void TDmMDFE::GravaAutorizacaoProc(TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log)
{
    // Without a manifest there is no protocol to store.
    if (engine.Manifestos().Count() == 0)
        return;
    const TMDFe &d = engine.Manifestos().Items(0).MDFe();
    const TProcMDFe &p = d.procMDFe;
    log(Log, QStringLiteral("PROC    Status : %1 - %2").arg(p.cStat).arg(QString::fromStdString(p.xMotivo)));
    log(Log, QStringLiteral("PROC    Prot   : ") + QString::fromStdString(p.nProt));
    const QString chave = fRemoveChar(TextoQt(d.infMDFe.Id));
    QString motivo = QString::fromStdString(p.xMotivo);
    // The code is kept as it came; only its text is replaced by one the console can show.
    if (p.cStat == 217)
        motivo = QStringLiteral("MDF-e não consta na base de dados da SEFAZ");
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("UPDATE mdfe SET id_chave = :k WHERE id = :id"),
           {{QStringLiteral("k"), chave}, {QStringLiteral("id"), id_mdfe}});
    // Also overwrites the version, layout and time that GravaAutorizacaoEnvio wrote, so it must
    // run after it. A protocol that did not come is stored as code 0, not NULL, and
    // VoltarParaEdicao counts on that.
    c.exec(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_chave_auxiliar = :k, mdfe_aut_proc_chnfe = :ch, "
                          "mdfe_aut_proc_dhrecbto = :dh, mdfe_aut_env_dhrecbto = :dh, mdfe_aut_proc_nprot = :np, "
                          "mdfe_aut_proc_digval = :dv, mdfe_aut_proc_cstat = :cs, mdfe_aut_proc_xmotivo = :xm, "
                          "mdfe_aut_env_versao_aplic = :va, mdfe_aut_env_versao_layout = :vl WHERE id = :id"),
           {{QStringLiteral("id"), id_req},
            {QStringLiteral("k"), chave},
            {QStringLiteral("ch"), QString::fromStdString(p.chMDFe)},
            {QStringLiteral("dh"), dataHora(p.dhRecbto)},
            {QStringLiteral("np"), QString::fromStdString(p.nProt)},
            {QStringLiteral("dv"), QString::fromStdString(p.digVal).left(28)},
            {QStringLiteral("cs"), p.cStat},
            {QStringLiteral("xm"), motivo.left(255)},
            {QStringLiteral("va"), QString::fromStdString(p.verAplic).left(10)},
            {QStringLiteral("vl"), QString::fromStdString(p.Versao).left(10)}});
    tx.commit();
}

void TDmMDFE::EnviadoSicrono(TZOVaMDFe &engine, QStringList &Log, QStringList &LogDebug, int id_mdfe)
{
    // The answer is already stored: a failure here leaves the request answered and is only logged.
    try
    {
        // Called from inside the try of enviaLote. An exception let through would be taken there
        // for a failed sending, although the MDF-e is authorised.
        if (TZOVaMDFe::cStatConfirmado(engine.Manifestos().Items(0).MDFe().procMDFe.cStat))
            autorizado(engine, id_mdfe, Log, LogDebug, true);
    }
    catch (const std::exception &e)
    {
        falhaDaConsulta(engine, e, Log);
    }
}

void TDmMDFE::falhaDaConsulta(TZOVaMDFe &engine, const std::exception &e, QStringList &Log)
{
    // Only logs: the manifest and its request stay as they were before the failure.
    log(Log, QStringLiteral("ConsultarAutorizacao"));
    if (engine.Manifestos().Count())
        log(Log, QStringLiteral("Alertas pZovamdfe.Manifestos.Items[0] : ==> ") +
                     QString::fromStdString(engine.Manifestos().Items(0).Alertas()));
    log(Log, QStringLiteral("E: Exception : ==> ") + QString::fromUtf8(e.what()));
}

// An authorised MDF-e: key, status 1, the processed XML stored and, when asked, the DAMDFE printed with
// parameter 9's copies.
void TDmMDFE::autorizado(TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug, bool imprime)
{
    Manifesto &man = engine.Manifestos().Items(0);
    log(LogDebug, QStringLiteral("Atualizando status"));
    TDBConnection &c = aux();
    {
        // A transaction of its own, ended before GravarXML starts another. It is committed only if
        // the state was changed; if not, the reason is in Log and the routine still goes on to
        // store the XML.
        TDBTransaction tx(c);
        if (mudaStatusDaPassagem(c, id_mdfe, stmAutorizado, Log, fRemoveChar(TextoQt(man.MDFe().infMDFe.Id))))
            tx.commit();
    }
    log(LogDebug, QStringLiteral("Gravando XML"));
    // The engine's current XML replaces the signed one stored by the loading, in the same row.
    GravarXML(QByteArray::fromStdString(man.XMLOriginal()), idXml(id_mdfe));
    if (!imprime)
        return;
    log(LogDebug, QStringLiteral("Verificando se NFE ou NFCE para impressão"));
    log(LogDebug, QStringLiteral("Lendo quantidade de vias para impressão nfce"));
    const int empresa = c.exec(QStringLiteral("SELECT id_empresa FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
                            .value(0, QStringLiteral("id_empresa"))
                            .toInt();
    // Without the parameter there are 0 copies and nothing is printed.
    const int copias = ParametroInt(PAR_FISCAL_NFE_QUANTIDADE_VIAS_NFE_EMP, empresa).value_or(0);
    if (copias > 0)
    {
        log(LogDebug, QStringLiteral("ImprimirDAMDfeFastA4 (%1,%2);").arg(id_mdfe).arg(copias));
        // Printed without windows. The print empties the module's own engine and loads the stored
        // XML into it; when that is the engine in use here, man no longer refers to a manifest, so
        // it must not be used after this call.
        ImprimirDAMDfeFastA4(id_mdfe, copias, true);
    }
}

namespace
{
// Only a closing registered says the MDF-e is closed; another event leaves it to the protocol.
bool encerradoNaConsulta(const TMDFeConsulta &cons)
{
    // Both the type and code 135 are required. A cancellation registered with 135, for example,
    // does not make the manifest closed. Failing a closing event, the code of the query itself
    // decides: 132.
    for (size_t k = 0; k < cons.procEventoMDFe.Count(); ++k)
    {
        const TRetEventoMDFe &ev = cons.procEventoMDFe.Items(k).RetEventoMDFe;
        for (size_t j = 0; j < ev.retEvento.Count(); ++j)
            if (ev.retEvento.Items(j).tpEvento == teEncerramento && ev.retEvento.Items(j).cStat == 135)
                return true;
    }
    return cons.cStat == 132;
}

// The protocol the key query found, kept on the request row as its answer.
void gravaRespostaDaChave(TDBConnection &c, int id_req, int id_xml, Manifesto &man)
{
    const TProcMDFe &p = man.MDFe().procMDFe;
    // A validation error found by the engine says more than the protocol's reason, so it takes its
    // place when there is one.
    const QString texto =
        man.ErroValidacao().empty() ? QString::fromStdString(p.xMotivo) : QString::fromStdString(man.ErroValidacao());
    TDBTransaction tx(c);
    c.exec(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_env_cstat = :cs, mdfe_aut_env_xmotivo = :xm, "
                          "mdfe_aut_env_versao_aplic = :va, mdfe_aut_env_dhrecbto = :dh, id_xml = NULLIF(:x, 0) WHERE "
                          "id = :id"),
           {P("id", id_req), P("cs", p.cStat), P("xm", texto.left(255)),
            P("va", QString::fromStdString(p.verAplic).left(10)), P("dh", dataHora(p.dhRecbto)), P("x", id_xml)});
    tx.commit();
}
} // namespace

// An MDF-e keyed before may be known to the authority already: its key is queried first. True when that answer
// settles it (closed, or a protocol kept); false when it is still to be sent (no protocol, or 217 not found).
bool TDmMDFE::respostaPelaChave(TZOVaMDFe &engine, int id_mdfe, const QString &chave, QStringList &Log,
                                QStringList &LogDebug, std::optional<int> &codigo)
{
    TMDFeConsulta &cons = engine.WebServices().Consulta;
    // Uses the key read before this loading, the one the authority would know, and not the one
    // just generated.
    cons.SetMDFeChave(chave.toStdString());
    cons.Executar();
    if (encerradoNaConsulta(cons))
    {
        // Set before the state is changed. If the change fails, falhaDoEnvio sees that the
        // authority did answer and stores this code instead of 999.
        codigo = 135;
        status(id_mdfe, stmEncerrado, Log);
        return true;
    }
    Manifesto &man = engine.Manifestos().Items(0);
    const int cs = man.MDFe().procMDFe.cStat;
    // No protocol, or 217: the authority does not have it, so the caller may send it.
    if (cs < 1 || cs == 217)
        return false;
    codigo = cs;
    const int req = requisicaoAtual(id_mdfe);
    // The reception columns first, then the protocol's, in the order used after a sending.
    gravaRespostaDaChave(aux(), req, idXml(id_mdfe), man);
    GravaAutorizacaoProc(engine, req, id_mdfe, Log);
    // Authorised in an earlier attempt whose answer was lost: the state and the XML are brought up
    // to date, and no DAMDFE is printed.
    if (TZOVaMDFe::cStatConfirmado(cs))
        autorizado(engine, id_mdfe, Log, LogDebug, false);
    else if (kDenegacao.contains(cs))
    {
        status(id_mdfe, stmDenegado, Log);
        GravarXML(QByteArray::fromStdString(man.XMLOriginal()), idXml(id_mdfe));
    }
    else if (cs != 101)
        status(id_mdfe, stmRejeitado, Log);
    // True for every code that gets here, including the rejections and 101, which leaves the state
    // as it is. Sending again under a key the authority has already answered for is thus avoided.
    return true;
}

namespace
{
// Request `id_req` marked as leaving with the server's time, under the manifest's lock, the lock the console's
// back to edition takes: either the console finds the batch out and refuses, or the manifest left the queue first
// and nothing is marked. A monitor stopped while the batch is out leaves the mark, and the console keeps refusing
// until the authority's answer is known.
bool marcaSaidaLote(TDBConnection &c, int id_mdfe, int id_req)
{
    TDBTransaction tx(c);
    // Locks the manifest only if it is still queued. Returning without the commit releases the
    // lock and writes nothing.
    if (c.exec(QStringLiteral("SELECT 1 FROM mdfe WHERE id = :id AND id_status = :fila FOR UPDATE"),
               {P("id", id_mdfe), P("fila", int(stmFila))})
            .isEmpty())
        return false;
    // clock_timestamp gives the moment of this statement; the usual CURRENT_TIMESTAMP would give
    // the start of the transaction. Matching id_mdfe as well makes request 0, or a request of
    // another manifest, mark nothing.
    if (c.exec(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_env_saida = CAST(clock_timestamp() AS "
                              "timestamp) WHERE id = :req AND id_mdfe = :id RETURNING id"),
               {P("req", id_req), P("id", id_mdfe)})
            .isEmpty())
        return false;
    // Committed before the network call: the lock is short, and the mark is visible to the console
    // while the batch is out.
    tx.commit();
    return true;
}
} // namespace

// The batch sent and its answer stored; an answer that came only in part is stored as far as it came.
void TDmMDFE::enviaLote(TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug)
{
    std::string erros;
    // Breaches of the business rules are only logged and do not stop the sending.
    engine.Manifestos().ValidarRegrasdeNegocios(erros);
    log(Log, QString::fromStdString(erros));
    // Runs before the batch is marked, so a failure here leaves a request with no departure
    // recorded.
    engine.Manifestos().Validar();
    const int req = requisicaoAtual(id_mdfe);
    // The last point at which the manifest can still be withdrawn. After it, VoltarParaEdicao
    // refuses until an answer is stored.
    if (!marcaSaidaLote(aux(), id_mdfe, req))
    {
        log(Log, QStringLiteral("O manifesto saiu da fila antes do envio: nada foi enviado"));
        return;
    }
    try
    {
        engine.WebServices().Envia(1, fSincrono);
        // The reception is stored before the protocol because the second statement refines columns
        // of the first.
        GravaAutorizacaoEnvio(engine, req, id_mdfe, Log);
        GravaAutorizacaoProc(engine, req, id_mdfe, Log);
        const int cs = engine.Manifestos().Items(0).MDFe().procMDFe.cStat;
        // The outcomes: confirmed goes on to the authorisation, a denial code denies, another
        // positive code rejects. 0 and 101 leave the manifest queued; 0 is the batch whose result
        // has not come yet.
        if (TZOVaMDFe::cStatConfirmado(cs))
            EnviadoSicrono(engine, Log, LogDebug, id_mdfe);
        else if (kDenegacao.contains(cs))
            status(id_mdfe, stmDenegado, Log);
        else if (cs > 0 && cs != 101)
            status(id_mdfe, stmRejeitado, Log);
    }
    catch (const std::exception &e)
    {
        log(Log, QStringLiteral("E: Exception : ==> ") + QString::fromUtf8(e.what()));
        // The exception may have come after part of the answer. What came is stored and the
        // failure ends here; with no answer it goes on to falhaDoEnvio.
        if (!respostaParcial(engine, req, id_mdfe, Log))
            throw; // no answer at all: the connection's failure
    }
}

// False when the authority answered nothing.
bool TDmMDFE::respostaParcial(TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log)
{
    const TMDFeRecepcao &env = engine.WebServices().Enviar;
    const TMDFeRetRecepcao &ret = engine.WebServices().Retorno;
    const int cs = engine.Manifestos().Items(0).MDFe().procMDFe.cStat;
    // Three places may hold an answer: the reception, the batch's result and the protocol.
    if (env.cStat == 0 && ret.cStat == 0 && cs == 0)
        return false;
    GravaAutorizacaoEnvio(engine, id_req, id_mdfe, Log);
    // A confirmed protocol is not turned into a rejection by the failure that followed it; only
    // the sending is recorded here.
    if (TZOVaMDFe::cStatConfirmado(cs))
        return true;
    if (!ret.xMotivo.empty() || cs > 0)
        GravaAutorizacaoProc(engine, id_req, id_mdfe, Log);
    // The most specific answer wins: the protocol, then the batch's result, then the reception.
    // Reception 103 with nothing else gives 103 and stays queued; reception 103 with result 225
    // gives 225 and is rejected.
    const int codigoResposta = cs > 0 ? cs : (ret.cStat > 0 ? ret.cStat : env.cStat);
    // A batch received (103) whose result did not come stays queued for the query back.
    if (codigoResposta != 103)
        status(id_mdfe, kDenegacao.contains(codigoResposta) ? stmDenegado : stmRejeitado, Log);
    return true;
}

// A failure of the sending: the code already known is kept as rejected; a queued request the authority never
// answered is marked as a connection failure (999) so it leaves the queue.
void TDmMDFE::falhaDoEnvio(TZOVaMDFe &engine, int id_mdfe, const std::exception &e, std::optional<int> codigo,
                           QStringList &Log)
{
    log(Log, QStringLiteral("EnviarAutorizacao()"));
    if (engine.Manifestos().Count())
    {
        log(Log, QStringLiteral("Alertas pZovamdfe.Manifestos.Items[0] : ==> ") +
                     QString::fromStdString(engine.Manifestos().Items(0).Alertas()));
        log(Log, QStringLiteral("Erro: ") + QString::fromStdString(engine.Manifestos().Items(0).ErroValidacao()));
    }
    log(Log, QStringLiteral("E: Exception : ==> ") + QString::fromUtf8(e.what()));
    // A certificate that cannot be read is no connection problem: the request shows what to do.
    const bool certificado = dynamic_cast<const ECertificadoMdfe *>(&e) != nullptr;
    // The database may be the very thing that failed, so the recording has its own guard and an
    // error in it is only logged.
    try
    {
        TDBConnection &c = aux();
        const int req = requisicaoAtual(id_mdfe);
        const TDBResult st =
            c.exec(QStringLiteral("SELECT m.id_status, a.mdfe_aut_env_cstat, a.mdfe_aut_proc_cstat FROM mdfe m LEFT "
                                  "JOIN mdfe_autorizacao a ON a.id = :req WHERE m.id = :id"),
                   {P("req", req), P("id", id_mdfe)});
        // Unanswered means that both answer columns are NULL and the manifest is still queued. A
        // stored 0 counts as an answer, so such a request is not marked 999.
        const bool semResposta = !st.isEmpty() && st.isNull(0, QStringLiteral("mdfe_aut_env_cstat")) &&
                                 st.isNull(0, QStringLiteral("mdfe_aut_proc_cstat")) &&
                                 st.integer(0, QStringLiteral("id_status")) == stmFila;
        // With a stored answer and no code from the query by key, the request already tells its
        // outcome and is left alone.
        if (!codigo && !semResposta)
            return;
        TDBTransaction tx(c);
        // The state first: a manifest taken back meanwhile keeps it, and its request, as the console left them.
        if (!mudaStatusDaPassagem(c, id_mdfe, stmRejeitado, Log))
            return;
        // Three results: a code known from the query by key is stored with the exception's text; a
        // certificate problem gets 999 with its instruction; any other silence gets 999 with the
        // connection text.
        c.exec(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_env_cstat = :cs, mdfe_aut_env_xmotivo = :xm, "
                              "mdfe_aut_env_dhrecbto = CURRENT_DATE WHERE id = :id"),
               {P("id", req), P("cs", codigo.value_or(999)),
                P("xm", codigo || certificado ? QString::fromUtf8(e.what()).left(255) : kFalhaConexao)});
        tx.commit();
    }
    catch (const std::exception &e2)
    {
        log(Log, QStringLiteral("E: Exception : ==> ") + QString::fromUtf8(e2.what()));
    }
}

void TDmMDFE::EnviarAutorizacao(TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug)
{
    log(LogDebug, QStringLiteral("ConfiguraZovaMDfe"));
    // A set-up that is refused changes nothing: the request stays queued with no answer.
    if (!ConfiguraZovamdfe(engine, id_mdfe, -1))
        return;
    // Outside the try, so the handler can see whether the authority had answered before the
    // failure.
    std::optional<int> codigo;
    try
    {
        // Has to be read before CarregaMDFE, which signs and writes the new key over it.
        const QString anterior =
            aux()
                .exec(QStringLiteral("SELECT id_chave FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
                .text(0, QStringLiteral("id_chave"));
        // Without this check an unreadable certificate would fail inside the signing and be stored
        // as a connection problem.
        if (const QString falta = FaltaCertificado(engine); !falta.isEmpty())
            throw ECertificadoMdfe(falta);
        log(LogDebug, QStringLiteral("CarregaMDFE"));
        if (!CarregaMDFE(engine, id_mdfe, Log, LogDebug, true))
            return;
        // "0" or empty means that no earlier attempt was keyed, so the authority cannot know the
        // manifest and the query is skipped.
        const bool chaveNova = anterior == QLatin1String("0") || anterior.isEmpty();
        if (!chaveNova && respostaPelaChave(engine, id_mdfe, anterior, Log, LogDebug, codigo))
            return;
        enviaLote(engine, id_mdfe, Log, LogDebug);
    }
    catch (const std::exception &e)
    {
        falhaDoEnvio(engine, id_mdfe, e, codigo, Log);
    }
}

void TDmMDFE::ConsultarAutorizacao(TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug)
{
    log(LogDebug, QStringLiteral("ConsultarAutorizacao"));
    if (!ConfiguraZovamdfe(engine, id_mdfe, -1))
        return;
    try
    {
        const int req = requisicaoAtual(id_mdfe);
        // The answer is written to a request row; without one there is nowhere to keep it.
        if (req == 0)
            return;
        if (!CarregaMDFE(engine, id_mdfe, Log, LogDebug, true))
            return;
        // The loading above signs the manifest again and the query uses the key that results.
        engine.WebServices().Consulta.SetMDFeChave(
            fRemoveChar(TextoQt(engine.Manifestos().Items(0).MDFe().infMDFe.Id)).toStdString());
        engine.WebServices().Consulta.Executar();
        GravaAutorizacaoProc(engine, req, id_mdfe, Log);
        // The code of the query decides the state, while GravaAutorizacaoProc has stored the
        // protocol's.
        const int cs = engine.WebServices().Consulta.cStat;
        const int atual = aux()
                              .exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
                              .value(0, QStringLiteral("id_status"))
                              .toInt();
        // Checked first, because a closed manifest may also answer with a confirmed protocol, and
        // the branch below would then try to make it authorised again.
        if (atual == stmEncerrado || cs == 132)
            status(id_mdfe, stmEncerrado, Log); // a closed MDF-e stays closed
        else if (TZOVaMDFe::cStatConfirmado(cs))
            autorizado(engine, id_mdfe, Log, LogDebug, true);
        else if (kDenegacao.contains(cs))
            status(id_mdfe, stmDenegado, Log);
        else if (cs != 101)
            status(id_mdfe, stmRejeitado, Log);
    }
    catch (const std::exception &e)
    {
        falhaDaConsulta(engine, e, Log);
    }
}

void TDmMDFE::GerarEncerramento(int id_mdfe)
{
    if (!VerificaAmbiente(id_mdfe))
        return;
    TDBConnection &c = aux();
    const TDBResult m = c.exec(QStringLiteral("SELECT m.id_status, i.tpamb FROM mdfe m JOIN mdfe_ide i ON i.id_mdfe = "
                                              "m.id WHERE m.id = :id"),
                               {P("id", id_mdfe)});
    // Only an authorised manifest can be closed; one that does not exist gets the same message.
    if (m.isEmpty() || m.value(0, QStringLiteral("id_status")).toInt() != stmAutorizado)
    {
        Pergunta().Mensagem(QStringLiteral("Encerramento de manifesto não permitido!"),
                            QStringLiteral("Encerramento não permitido para o status atual do manifesto!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // A request without a code is still waiting. EnviarEncerramento writes a code after every
    // attempt that gets as far as the sending, even 0, so a failed closing does not block a new
    // request.
    if (!c.exec(QStringLiteral("SELECT 1 FROM mdfe_encerramento WHERE id_mdfe = :id AND mdfe_enc_proc_cstat IS NULL"),
                {P("id", id_mdfe)})
             .isEmpty())
    {
        Pergunta().Mensagem(QStringLiteral("Solicitação recusada!"),
                            QStringLiteral("Já existe uma solicitação de encerramento em andamento!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    TDBTransaction tx(c);
    // The key that came with the protocol in the newest request, not the one in mdfe.
    const QString chave =
        c.exec(QStringLiteral("SELECT mdfe_aut_proc_chnfe FROM mdfe_autorizacao WHERE id_mdfe = :id ORDER BY id DESC "
                              "LIMIT 1"),
               {P("id", id_mdfe)})
            .value(0, QStringLiteral("mdfe_aut_proc_chnfe"))
            .toString();
    // One more than the highest sequence of this manifest: 1 for the first closing, 2 after a
    // refused one.
    const int seq = c.exec(QStringLiteral("SELECT COALESCE(MAX(mdfe_enc_nseqevento), 0) + 1 AS seq FROM "
                                          "mdfe_encerramento WHERE id_mdfe = :id"),
                           {P("id", id_mdfe)})
                        .value(0, QStringLiteral("seq"))
                        .toInt();
    // The time of the request is stored and later becomes the event's own time, however long the
    // row waits for the monitor.
    insere(c, "mdfe_encerramento",
           {{QStringLiteral("id_mdfe"), id_mdfe},
            {QStringLiteral("mdfe_enc_tpamb"), m.value(0, QStringLiteral("tpamb")).toInt()},
            {QStringLiteral("mdfe_enc_chnfe"), chave},
            {QStringLiteral("mdfe_enc_dhevento"), QDateTime::currentDateTime()},
            {QStringLiteral("mdfe_enc_nseqevento"), seq}});
    tx.commit();
}

void TDmMDFE::EnviarEncerramento(TZOVaMDFe &engine, int id_mdfe, QStringList &Log)
{
    if (!ConfiguraZovamdfe(engine, id_mdfe, -1))
        return;
    TDBConnection &c = aux();
    // The newest request is the one sent and answered.
    const TDBResult enc = c.exec(QStringLiteral("SELECT * FROM mdfe_encerramento WHERE id_mdfe = :id ORDER BY id DESC "
                                                "LIMIT 1"),
                                 {P("id", id_mdfe)});
    if (enc.isEmpty())
        return;
    const int idEnc = enc.value(0, QStringLiteral("id")).toInt();
    // Declared outside the try, because the update at the end records success and failure alike.
    int cs = 0;
    QString motivo, protocolo;
    QVariant quando;
    // The event's XML row from an earlier attempt, reused by GravarXML; 0 makes it insert a new
    // one.
    int xmlEvento = enc.value(0, QStringLiteral("id_xml")).toInt();
    try
    {
        engine.Manifestos().Clear();
        // The stored XML is loaded and not the tables: it carries the protocol the event must
        // quote, and CarregaMDFE would sign the manifest again and replace it.
        engine.Manifestos().LoadFromString(LerXML(idXml(id_mdfe)).toStdString());
        const TMDFe &d = engine.Manifestos().Items(0).MDFe();
        engine.EventoMDFe().Evento.Clear();
        TInfEvento &ev = engine.EventoMDFe().Evento.New().InfEvento;
        ev.tpEvento = teEncerramento;
        // The 44 digits after "MDFe"; an identifier too short gives an empty key instead of an
        // exception from substr.
        ev.chMDFe = d.infMDFe.Id.size() > 4 ? d.infMDFe.Id.substr(4, 44) : std::string();
        ev.CNPJCPF = d.emit.CNPJCPF;
        ev.tpAmb = d.Ide.tpAmb;
        ev.dhEvento = DataHoraDFe(enc.value(0, QStringLiteral("mdfe_enc_dhevento")).toDateTime());
        ev.nSeqEvento = enc.value(0, QStringLiteral("mdfe_enc_nseqevento")).toInt();
        ev.detEvento.nProt = d.procMDFe.nProt;
        ev.detEvento.dtEnc = Today();
        // The closing is declared in the first unloading municipality. 5103403 gives state 51, and
        // with no municipality both values are 0.
        const int mun = d.infDoc.infMunDescarga.Count() ? d.infDoc.infMunDescarga.Items(0).cMunDescarga : 0;
        ev.detEvento.cUF = mun / 100000;
        ev.detEvento.cMun = mun;
        log(Log, QStringLiteral("Encerrando manifesto %1").arg(d.Ide.nMDF));
        engine.EnviarEvento(1);
        TMDFeEnvEvento &ee = engine.WebServices().EnvEvento;
        // One event was sent, so its answer is the first one returned.
        const TRetInfEvento &r = ee.EventoRetorno().retEvento.Items(0);
        log(Log, QString::fromStdString(r.xMotivo));
        log(Log, QString::fromStdString(r.nProt));
        cs = r.cStat;
        motivo = QString::fromStdString(r.xMotivo);
        protocolo = QString::fromStdString(r.nProt);
        quando = dataHora(r.dhRegEvento);
        xmlEvento = GravarXML(QByteArray::fromStdString(r.XML), xmlEvento);
        // Only 135 closes the manifest. With another code it stays authorised and the reason is
        // kept on the request.
        if (cs == 135)
            status(id_mdfe, stmEncerrado, Log);
    }
    catch (const std::exception &e)
    {
        const TMDFeEnvEvento &ee = engine.WebServices().EnvEvento;
        log(Log, QStringLiteral("CStat%1 %2").arg(ee.cStat).arg(QString::fromUtf8(e.what())));
        // The service's own code, if it set one, with the exception's text as the reason; the date
        // is today at midnight.
        cs = ee.cStat;
        motivo = QString::fromUtf8(e.what());
        quando = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    TDBTransaction tx(c);
    // Runs after both outcomes, so that the request no longer counts as pending in
    // GerarEncerramento.
    c.exec(
        QStringLiteral("UPDATE mdfe_encerramento SET mdfe_enc_proc_cstat = :cs, mdfe_enc_proc_xmotivo = :xm, "
                       "mdfe_enc_proc_dtenc = :dt, mdfe_enc_proc_nprot = :np, id_xml = NULLIF(:x, 0) WHERE id = :id"),
        {{QStringLiteral("id"), idEnc},
         {QStringLiteral("cs"), cs},
         {QStringLiteral("xm"), motivo.left(255)},
         {QStringLiteral("dt"), quando},
         {QStringLiteral("np"), protocolo.left(15)},
         {QStringLiteral("x"), xmlEvento}});
    tx.commit();
}

void TDmMDFE::ImprimirDAMDfeFastA4(int id_mdfe, int Copias, bool semJanelas)
{
    const int xml = idXml(id_mdfe);
    if (xml == 0)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Não encontrou arquivo xml!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // Prints from the module's own engine and empties it first, whatever engine the caller was
    // using.
    fMotor->Manifestos().Clear();
    fMotor->Manifestos().LoadFromString(LerXML(xml).toStdString());
    TImpressaoMdfe pedido;
    // Without the reports module, or without report 88 in it, the request goes out with an empty
    // template.
    if (DmRelatorios)
        pedido.modelo = DmRelatorios->RetornarRelatorio(88).value_or(QByteArray());
    pedido.sistema = SistemaImpressao();
    // Status 2 makes the DAMDFE print as cancelled. The state comes from the table, because the
    // stored XML does not show it.
    pedido.cancelada = aux()
                           .exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
                           .value(0, QStringLiteral("id_status"))
                           .toInt() == 2;
    pedido.semJanelas = semJanelas;
    pedido.copias = Copias;
    // The print function is set from outside. Without one the fact is only logged, so an
    // unattended run is not stopped by a message.
    if (Imprime)
        Imprime(*fMotor, pedido);
    else
        Pergunta().Log(QStringLiteral("DAMDFE %1 sem impressora configurada").arg(id_mdfe));
}

// ---- console requests ------------------------------------------------------------------------------------------

bool TDmMDFE::ReconsultarAutorizacao(int id_mdfe)
{
    TDBConnection &c = aux();
    const TDBResult m = c.exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", id_mdfe)});
    // Only a rejected manifest can be asked about again. This first check gives the user a
    // message; the one under the lock returns false silently.
    if (m.isEmpty() || m.value(0, QStringLiteral("id_status")).toInt() != stmRejeitado)
    {
        Pergunta().Mensagem(QStringLiteral("Consulta não permitida!"),
                            QStringLiteral("Autorização não permitida para o status atual do manifesto!"),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    TDBTransaction tx(c);
    // The state and the request read under the row's lock, so the monitor's answer cannot land in between.
    if (c.exec(QStringLiteral("SELECT 1 FROM mdfe WHERE id = :id AND id_status = :rejeitado FOR UPDATE"),
               {P("id", id_mdfe), P("rejeitado", int(stmRejeitado))})
            .isEmpty())
        return false;
    const int req = requisicaoAtual(id_mdfe);
    const TDBResult a = c.exec(QStringLiteral("SELECT mdfe_aut_env_cstat, mdfe_aut_proc_cstat FROM mdfe_autorizacao "
                                              "WHERE id = :id"),
                               {P("id", req)});
    // Just one situation qualifies: the batch was received (103), but the query then found no such
    // manifest (217). The authority may have been late, so it is worth asking again.
    if (a.isEmpty() || a.value(0, QStringLiteral("mdfe_aut_env_cstat")).toInt() != 103 ||
        a.value(0, QStringLiteral("mdfe_aut_proc_cstat")).toInt() != 217)
        return false;
    // With the protocol code back to NULL the row again looks like a received batch waiting for
    // its result, and the manifest returns to the queue in the same transaction.
    c.exec(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_proc_cstat = NULL WHERE id = :id"), {P("id", req)});
    c.exec(QStringLiteral("UPDATE mdfe SET id_status = :fila WHERE id = :id"),
           {P("fila", int(stmFila)), P("id", id_mdfe)});
    tx.commit();
    return true;
}

bool TDmMDFE::VoltarParaEdicao(int id_mdfe)
{
    const QString titulo = QStringLiteral("Alteração de Status não permitida!");
    TDBConnection &c = aux();
    // Opened before the checks because the lock must last from the first check to the change. Each
    // refusal below returns without a commit and so releases it.
    TDBTransaction tx(c);
    // The monitor marks a batch's departure under the same lock: either it is marked already and seen here, or
    // the manifest leaves the queue first and the monitor sends nothing.
    if (c.exec(QStringLiteral("SELECT 1 FROM mdfe WHERE id = :id AND id_status = :fila FOR UPDATE"),
               {P("id", id_mdfe), P("fila", int(stmFila))})
            .isEmpty())
    {
        Pergunta().Mensagem(
            titulo, QStringLiteral("Alteração de Status não permitida para o status atual do documento fiscal!"),
            TPerguntaNfe::tmInformacao);
        return false;
    }
    // The current request's batch left and no protocol is stored, with no answer or one saying the authority is
    // still processing it (103, 105; a missing protocol is stored as 0): it may be authorised at this moment, so
    // the manifest is the authority's until the monitor learns the outcome.
    if (!c.exec(QStringLiteral("SELECT 1 FROM mdfe_autorizacao WHERE id = :req AND mdfe_aut_env_saida IS NOT NULL AND "
                               "COALESCE(mdfe_aut_proc_cstat, 0) = 0 AND COALESCE(mdfe_aut_env_cstat, 0) IN (0, 103, "
                               "105)"),
                {P("req", requisicaoAtual(id_mdfe))})
             .isEmpty())
    {
        Pergunta().Mensagem(titulo,
                            QStringLiteral("Alteração de Status não permitida: o lote do manifesto foi enviado à SEFAZ "
                                           "e ainda não teve resposta. Aguarde o retorno do monitor."),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    // The request row is left as it is; a new authorisation inserts another, which then becomes
    // the current one.
    c.exec(QStringLiteral("UPDATE mdfe SET id_status = :edicao WHERE id = :id"),
           {P("id", id_mdfe), P("edicao", int(stmEdicao))});
    tx.commit();
    return true;
}

bool TDmMDFE::VerificaStatus(int id_mdfe)
{
    // The user may be asked here, so it comes before the row is locked.
    if (!VerificaAmbiente(id_mdfe))
        return false;
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // A query is asked in any state; the state read under the row's lock is the one changed.
    const TDBResult m =
        c.exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id FOR UPDATE"), {P("id", id_mdfe)});
    if (m.isEmpty())
        return false;
    // The request starts out with 103 already stored, the same form as a batch received whose
    // result is still to come. It refers to the manifest's XML, or to NULL when there is none.
    insere(c, "mdfe_autorizacao",
           {{QStringLiteral("id_mdfe"), id_mdfe},
            {QStringLiteral("id_xml"), idXml(id_mdfe) > 0 ? QVariant(idXml(id_mdfe)) : QVariant()},
            {QStringLiteral("mdfe_aut_env_cstat"), 103},
            {QStringLiteral("mdfe_aut_env_xmotivo"), QStringLiteral("Consulta Status MDFe")}});
    const int lido = m.integer(0, QStringLiteral("id_status"));
    // The state just read serves as both allowed states, so the change applies to that state and
    // no other. If it fails, the new request is rolled back too.
    if (!mudaStatusMdfe(c, id_mdfe, lido, lido, stmFila))
        return false;
    tx.commit();
    return true;
}

bool TDmMDFE::ImportarXML(int id_mdfe, const QString &arquivo)
{
    const QString titulo = QStringLiteral("Importação não permitida!");
    auto recusa = [&](const QString &texto) {
        Pergunta().Mensagem(titulo, texto, TPerguntaNfe::tmInformacao);
        return false;
    };
    // The file passes every check before the first write, so a refused file leaves the manifest
    // and its stored XML as they were.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return recusa(QStringLiteral("Não foi possível ler o arquivo %1!").arg(arquivo));
    const QByteArray conteudo = f.readAll();
    // Read as a stream: a document type declaration is refused, nothing outside the file is ever fetched.
    QXmlStreamReader r(conteudo);
    QString chave;
    bool mdfe = false;
    // Elements count only in the MDF-e namespace, so another fiscal document with similar names is
    // refused. The first infMDFe found gives the key.
    while (!r.atEnd())
    {
        r.readNext();
        if (r.isDTD())
            return recusa(QStringLiteral("O arquivo não é um XML de MDF-e válido!"));
        if (r.isStartElement() && r.namespaceUri() == QLatin1String("http://www.portalfiscal.inf.br/mdfe"))
        {
            if (r.name() == QLatin1String("MDFe"))
                mdfe = true;
            else if (r.name() == QLatin1String("infMDFe") && chave.isEmpty())
                chave = r.attributes().value(QStringLiteral("Id")).toString();
        }
    }
    // The identifier has to be "MDFe" and 44 digits, not a digit more or less; an empty or missing
    // one fails here too.
    static const QRegularExpression formaChave(QStringLiteral("^MDFe[0-9]{44}$"));
    if (r.hasError() || !mdfe || !formaChave.match(chave).hasMatch())
        return recusa(QStringLiteral("O arquivo não é um XML de MDF-e válido!"));
    chave = chave.mid(4);
    const TDBResult m = aux().exec(QStringLiteral("SELECT id_chave FROM mdfe WHERE id = :id"), {P("id", id_mdfe)});
    if (m.isEmpty())
        return recusa(QStringLiteral("Selecione o documento."));
    const QString atual = m.value(0, QStringLiteral("id_chave")).toString().trimmed();
    // A manifest not keyed yet, "0" or empty, takes any key. One already keyed takes only its own,
    // so the XML of another manifest cannot be attached.
    if (atual != QLatin1String("0") && !atual.isEmpty() && atual != chave)
        return recusa(QStringLiteral("O XML pertence a outro manifesto (chave %1)!").arg(chave));
    const int antigo = idXml(id_mdfe);
    const int id = GravarXML(conteudo, antigo);
    // Only a newly inserted row has to be linked; when the existing one was overwritten the
    // manifest already points to it.
    if (id != antigo)
    {
        TDBConnection &c = aux();
        TDBTransaction tx(c);
        c.exec(QStringLiteral("UPDATE mdfe SET id_xml = :x WHERE id = :id"),
               {{QStringLiteral("x"), id}, {QStringLiteral("id"), id_mdfe}});
        tx.commit();
    }
    return true;
}
