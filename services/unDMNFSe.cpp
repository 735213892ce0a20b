// unDMNFSe: the NFS-e data module and its RPS road.
#include "services/unDMNFSe.h"
#include "core/data/DBNovoId.h"

#include "base/DateTime.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/uRotinas.h"
#include "core/uSenhaCertificado.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeFR.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

// Loads and saves a service note with its detail rows, turns it into an RPS, sends that RPS
// through the NFS-e component and prints the NFS-e that comes back. Saving works on cached queries
// that are applied in one transaction. Sending copies the stored note into the RPS tables, reopens
// those rows, configures the component for the company, fills in one note and calls the provider.
// These steps share the RPS id and the note's former RPS number, so they must run in the order
// GeraRPS gives them. The free functions at the end run the lookups, lists and service links for
// the NFS-e windows.
QPointer<TdmNfse> dmNfse;

namespace
{
// Both the column name and the parameter name in the queries below, which lets the opening loops
// bind header and details alike.
const QString kId = QStringLiteral("id");

// Builds a query owned by dono, with id as its key and tabela as the table its cached changes go
// to. Without DM it gets no connection.
TDBQuery *NovaQuery(QObject *dono, const QString &sql, const QString &tabela)
{
    auto *q = new TDBQuery(DM ? DM->unConn : nullptr, dono);
    q->setSQL(sql);
    q->setUpdatingTable(tabela);
    q->setKeyFields(kId);
    return q;
}

// Null and blank columns both become an empty string, so the component cannot tell them apart.
std::string Texto(const QVariant &v)
{
    return v.isNull() ? std::string() : v.toString().trimmed().toStdString();
}

// A money column as the component's four-decimal value; null is 0.
Currency Valor(const QVariant &v)
{
    if (v.isNull())
        return Currency();
    return Currency::fromText(v.toString().trimmed().toStdString());
}

// A code column as its text: numeric(1,0) and the like read as their integer.
std::string Codigo(const QVariant &v)
{
    // Leading zeros are lost on the numeric path: "007" gives "7". Text that is not an integer
    // comes back trimmed but otherwise unchanged.
    if (v.isNull())
        return std::string();
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::to_string(n) : Texto(v);
}

// Adapts the component's StrTo... functions to a column. Their success flag stays here, so a null
// or unknown code yields whatever value the conversion itself falls back to.
template <class F>
auto Converte(F conversao, const QVariant &v)
{
    bool ok = false;
    return conversao(ok, Codigo(v));
}

// The schemas beside the program, where the installation puts them, when parameter 22 names none of this
// workstation (the former default names a Windows folder).
QString PastaSchemasNFSe()
{
    QString pasta = ParametroTexto(PAR_FISCAL_NFSE_PASTA_SHEMAS, 0).trimmed();
    // Matches a drive letter, a colon and a slash of either kind, such as "C:\" or "d:/". A path
    // of that form is replaced on every platform, Windows included.
    static const QRegularExpression unidadeWindows(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (pasta.isEmpty() || unidadeWindows.match(pasta).hasMatch())
        pasta = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas/nfse/ABRASF"));
    // Callers get a folder that ends in a separator, so a file name can be appended directly.
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

// Builds the key from the first two digits of the city code, the CNPJ, fixed blocks, the series
// and the RPS number padded to nine digits. City 3550308, series N and RPS 123 give "35", the
// CNPJ, "9800N000000123000000001": 39 characters with a 14-digit CNPJ. Padding is a minimum width,
// so a longer number lengthens the key instead of being cut.
QString ChaveNFSeRPS(const QString &ibgeCidade, const QString &cnpj, const QString &serie, qint64 numeroRps)
{
    return ibgeCidade.left(2) + cnpj + QStringLiteral("98") + QStringLiteral("00") + serie +
           QStringLiteral("%1").arg(numeroRps, 9, 10, QLatin1Char('0')) + QStringLiteral("000000001");
}

// Turns a bare item of three or four digits into the dotted form: "105" is padded to "0105" and
// becomes "01.05", and "1401" becomes "14.01". Anything else, such as "14.01" or "7", is returned
// only trimmed.
QString ItemListaServicoComPonto(const QString &item)
{
    const QString t = item.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{3,4}$"));
    if (!digitos.match(t).hasMatch())
        return t;
    const QString quatro = t.rightJustified(4, QLatin1Char('0'));
    return quatro.left(2) + QLatin1Char('.') + quatro.mid(2);
}

// Only "1" selects production. An empty or unexpected parameter falls to the test environment, so
// a missing setting does not issue real notes.
bool AmbienteProducaoNFSe(const QString &parametro23)
{
    return parametro23.trimmed() == QLatin1String("1");
}

// Returns a reference to a function-local static, so a window layer can assign the handler at any
// time, whatever the order of static initialisation. It starts empty, and Avisa tests for that.
std::function<void(const QString &, const QString &, bool)> &AvisoNfsePadrao()
{
    static std::function<void(const QString &, const QString &, bool)> aviso;
    return aviso;
}

// Delivers a message through this module's own handler first, then the shared default, then the
// log. Only one of them receives it, and the log drops the title and the error flag.
void TdmNfse::Avisa(const QString &texto, bool erro, const QString &titulo)
{
    if (Aviso)
        Aviso(texto, titulo, erro);
    else if (AvisoNfsePadrao())
        AvisoNfsePadrao()(texto, titulo, erro);
    else
        qWarning("%s", qUtf8Printable(texto));
}

TdmNfse::TdmNfse(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmNfse"));
    // Publishes the instance in the global pointer. ModuloNfse and RegistraModuloNfse rely on this
    // and do not store the result of new themselves.
    dmNfse = this;
    qrNfse = NovaQuery(this, QStringLiteral("SELECT * FROM nfse WHERE id = :id"), QStringLiteral("nfse"));
    // The detail queries filter on id_nfse but still name the parameter :id, so one loop can open
    // them with the header's id. Ordering by id keeps the rows in a fixed order between openings.
    auto detalhe = [this](const char *tabela) {
        return NovaQuery(this,
                         QStringLiteral("SELECT * FROM %1 WHERE id_nfse = :id ORDER BY id").arg(QLatin1String(tabela)),
                         QString::fromLatin1(tabela));
    };
    qrServicos = detalhe("nfse_servico");
    qrPrestador = detalhe("nfse_prestador");
    qrTomador = detalhe("nfse_tomador");
    qrGerador = detalhe("nfse_gerador");
    qrIntermediario = detalhe("nfse_intermediario");
    qrCivil = detalhe("nfse_const_civil");
    qrNfseRPS = NovaQuery(this, QStringLiteral("SELECT * FROM nfse_rps WHERE id = :id"), QStringLiteral("nfse_rps"));
    auto detalheRps = [this](const char *tabela) {
        return NovaQuery(
            this, QStringLiteral("SELECT * FROM %1 WHERE id_nfse_rps = :id ORDER BY id").arg(QLatin1String(tabela)),
            QString::fromLatin1(tabela));
    };
    qrServicoRPS = detalheRps("nfse_rps_servico");
    qrTomadorRPS = detalheRps("nfse_tomador_rps");
    qrIntermediarioRPS = detalheRps("nfse_intermediario_rps");
    qrPrestadorRPS = detalheRps("nfse_prestador_rps");
    qrCivilRPS = detalheRps("nfse_const_civil_rps");
    // Read only: it has no updating table. It starts from the RPS, so one id brings the company,
    // its city and its state. The inner joins return nothing if the company lacks a city or the
    // city a state.
    qrEmpresa = new TDBQuery(DM ? DM->unConn : nullptr, this);
    qrEmpresa->setSQL(QStringLiteral(
        "SELECT ci.cid_codigo_ibge, u.uf_sigla, r.id AS id_rps, r.id_empresa, e.emp_nome, e.emp_cnpj, e.emp_im, "
        "e.emp_cert_numero_serie, e.emp_cert_arquivo, e.emp_cert_senha, e.emp_usuario_nfse, e.emp_senha_nfse "
        "FROM nfse_rps r JOIN empresa e ON e.id = r.id_empresa JOIN cidade ci ON ci.id = e.id_cidade "
        "JOIN uf u ON u.id = ci.id_uf WHERE r.id = :id"));

    fNFSe = std::make_unique<TZOVaNFSe>();
    fDANFSe = std::make_unique<TZOVaNFSeDANFSeFR>();
    // The component receives a plain pointer, while ownership stays with fDANFSe. The report
    // object must therefore exist for as long as the component may print.
    fNFSe->SetDANFSE(fDANFSe.get());
    auto &cfg = fNFSe->Configuracoes();
    cfg.Geral().ConsultaLoteAposEnvio = true;
    cfg.WebServices().setUF("SP");
    cfg.WebServices().AguardarConsultaRet = 0;
    fDANFSe->MargemSuperior = 8.0; // millimetres
    fDANFSe->MargemInferior = 8.0;
    fDANFSe->MargemEsquerda = 6.0;
    fDANFSe->MargemDireita = 5.1;
    fDANFSe->TamanhoFonte = 6;
    fDANFSe->EspessuraBorda = 1;
    fDANFSe->FormatarNumeroDocumentoNFSe = true;
    fDANFSe->Cancelada = false;
    fDANFSe->MostraPreview = true;
    fDANFSe->FastFile = ModeloDANFSe().toStdString(); // the template delivered with the program
}

TdmNfse::~TdmNfse() = default;

// Throws away whatever was typed and not saved, then closes the queries. The row being edited is
// cancelled first, then the cached changes, so that nothing of the previous note is left when
// another is opened.
void TdmNfse::FechaNFSe()
{
    for (TDBQuery *q : {qrServicos, qrPrestador, qrTomador, qrCivil, qrGerador, qrIntermediario, qrNfse})
    {
        if (q->modified())
            q->cancel();
        q->cancelUpdates();
        q->close();
    }
}

// Despite its name it also loads the note: on true the header and all details are open on that id,
// which is what GravaRPS reads. Text that is not a number, or an id with no row, gives false and
// leaves the details closed. Unsaved edits are lost in either case.
bool TdmNfse::fExisteRegistro(const QString &id)
{
    FechaNFSe();
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    qrNfse->setParam(kId, n);
    qrNfse->open();
    if (qrNfse->isEmpty())
        return false;
    for (TDBQuery *q : {qrServicos, qrPrestador, qrTomador, qrGerador, qrIntermediario, qrCivil})
    {
        q->setParam(kId, n);
        q->open();
    }
    return true;
}

// Appends a service to the note and leaves the row unposted, so the caller can go on filling it
// and must post it. The query is opened first if needed, because a row can only be appended to an
// open one.
void TdmNfse::NovoServico(qint64 idNfse)
{
    if (!qrServicos->active())
    {
        qrServicos->setParam(kId, idNfse);
        qrServicos->open();
    }
    qrServicos->append();
    qrServicos->setValue(QStringLiteral("id_nfse"), idNfse);
    qrServicosNewRecord();
}

void TdmNfse::qrServicosNewRecord()
{
    // Zeros keep later arithmetic away from nulls. An issretido of 0 is read by ServicoRps like 2,
    // as not withheld, and ConfereServicos leaves it alone because it fills only nulls.
    for (const char *c :
         {"valorservicos", "valordeducoes", "valorpis", "valorcofins", "valorinss", "valorir", "valorcsll",
          "basecalculo", "aliquotaservicos", "valoriss", "valorliquidonfse", "outrasretencoes", "valorcredito",
          "issretido", "valordescontoincodicionado", "valordescontocodicionado", "municipioprestacaoservico"})
        qrServicos->setValue(QString::fromLatin1(c), 0);
    qrServicos->setValue(QStringLiteral("discriminacao"), QStringLiteral("0"));
    // The item starts blank on purpose of the check in ConfereServicos, which refuses the note
    // until the user supplies one.
    qrServicos->setValue(QStringLiteral("itemlistaservico"), QString());
}

// Opens a stored note for editing, or starts a new one when id is -1 or has no row. The new note
// exists only in the query cache until GravaNFSe writes it.
void TdmNfse::AbreNFSe(qint64 id)
{
    FechaNFSe();
    for (TDBQuery *q : {qrNfse, qrServicos, qrPrestador, qrTomador, qrGerador, qrIntermediario, qrCivil})
    {
        q->setParam(kId, id);
        q->open();
    }
    if (id == -1 || qrNfse->isEmpty())
    {
        qrNfse->append();
        qrNfse->setValue(QStringLiteral("numeronfse"), 0);
        qrNfse->setValue(QStringLiteral("codigoverific"), QString());
        qrNfse->setValue(QStringLiteral("dataemissaonfse"), SERVIDOR_DATA_HORA());
        // The period is kept as an integer of year and month: a day in March 2024 gives 202403.
        qrNfse->setValue(QStringLiteral("competencia"), SERVIDOR_DATA().toString(QStringLiteral("yyyyMM")).toInt());
        qrNfse->setValue(QStringLiteral("naturezaoperacao"), 1);
        qrNfse->setValue(QStringLiteral("simplesnacional"), 2);
        qrNfse->setValue(QStringLiteral("icentivadorcultural"), 2);
        qrNfse->setValue(QStringLiteral("tiporps"), 1);
        qrNfse->post();
        // The note has no id yet, so its first service carries -1 as a placeholder.
        // GravaNotaInteira replaces it with the real id.
        NovoServico(-1);
        qrServicos->post();
    }
}

namespace
{
// True for null and for blank text. A zero counts as filled, so a numeric code of 0 passes the
// required-field checks.
bool Vazio(TDBQuery *q, const char *campo)
{
    const QVariant v = q->value(QString::fromLatin1(campo));
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The detail row the editor fills: the first one, appended when there is none.
void LinhaUnica(TDBQuery *q)
{
    if (q->isEmpty())
    {
        q->append();
        q->post();
    }
    q->first();
}

// A column the table requires, given its default when the row leaves it empty.
void Padrao(TDBQuery *q, const char *campo, const QVariant &valor)
{
    // Only null is replaced. A zero or an empty string already in the row is kept, so a value that
    // was typed is not overwritten.
    if (q->value(QString::fromLatin1(campo)).isNull())
    {
        q->edit();
        q->setValue(QString::fromLatin1(campo), valor);
        q->post();
    }
}

// A new id from the table's sequence for a row that has none yet.
void NovoId(TDBQuery *q)
{
    // Rows loaded from the database keep their positive id. Null, zero and negative ids count as
    // not yet assigned, so saving the same row again does not change its key.
    if (!q->value(kId).isNull() && q->value(kId).toLongLong() > 0)
        return;
    // The leading :: is required: inside this namespace the helper's own name hides the global
    // function that takes a connection and a table.
    const int id = ::NovoId(*q->connection(), q->updatingTable());
    q->edit();
    q->setValue(kId, id);
    q->post();
}
} // namespace

// Validates and saves the open note. An empty string means success; any other result is the
// message to show. The checks also write defaults and missing detail rows into the cache, and
// these stay there when a check fails.
QString TdmNfse::GravaNFSe(int idEmpresa)
{
    if (idEmpresa <= 0)
        return QStringLiteral("Selecione uma empresa");
    // All seven queries must be open before anything is touched, since the checks and the save
    // walk through each of them.
    for (TDBQuery *q : Consultas())
        if (!q->active())
            return QStringLiteral("Nenhuma nota aberta.");
    // Rows still being edited are posted first, because the checks below move between records and
    // post rows of their own.
    for (TDBQuery *q : Consultas())
        if (q->modified())
            q->post();
    CabecalhoPadrao();
    // The checks run in sequence and stop at the first message, so the user is told of one problem
    // at a time.
    QString falta = ConfereServicos();
    if (falta.isEmpty())
        falta = ConferePrestador();
    if (falta.isEmpty())
        falta = ConfereTomadorEGerador();
    if (falta.isEmpty())
        falta = ConfereObra();
    if (!falta.isEmpty())
        return falta;
    qrNfse->first();
    try
    {
        GravaNotaInteira(idEmpresa);
        return QString();
    }
    catch (const EDatabaseError &e)
    {
        // A database error ends as a message. The commit was not reached, so the typed rows are
        // still in the cache and the user can correct them and save again.
        return QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message();
    }
}

// The full set of queries that make up a note, header first. GravaNFSe and GravaNotaInteira use it
// wherever header and details are treated alike, so a new detail table has to be added here as
// well as in the explicit lists.
QVector<TDBQuery *> TdmNfse::Consultas() const
{
    return {qrNfse, qrServicos, qrPrestador, qrTomador, qrGerador, qrIntermediario, qrCivil};
}

void TdmNfse::CabecalhoPadrao()
{
    // Columns the table requires that a note not yet converted leaves empty: the municipality fills the number
    // and the verification code in when it returns the NFS-e.
    qrNfse->first();
    // Both this and AbreNFSe set these defaults, because a note loaded from the table may hold
    // nulls that a new one does not. A null tiporps is left as it is; GravaRPS writes 0 for it.
    Padrao(qrNfse, "numeronfse", 0);
    Padrao(qrNfse, "codigoverific", QString());
    Padrao(qrNfse, "dataemissaonfse", SERVIDOR_DATA_HORA());
    Padrao(qrNfse, "competencia", SERVIDOR_DATA().toString(QStringLiteral("yyyyMM")).toInt());
    Padrao(qrNfse, "naturezaoperacao", 1);
    Padrao(qrNfse, "simplesnacional", 2);
    Padrao(qrNfse, "icentivadorcultural", 2);
}

QString TdmNfse::ConfereServicos()
{
    if (qrServicos->isEmpty())
        return QStringLiteral("Adicione um serviço.");
    // Defaults go into every service before any is checked, so a refusal does not leave part of
    // the rows without them.
    for (int i = 0; i < qrServicos->recordCount(); ++i)
    {
        qrServicos->setRecNo(i);
        Padrao(qrServicos, "valorservicos", 0);
        Padrao(qrServicos, "issretido", 2);
        Padrao(qrServicos, "discriminacao", QString());
        Padrao(qrServicos, "municipioprestacaoservico", 0);
    }
    for (int i = 0; i < qrServicos->recordCount(); ++i)
    {
        // Record numbers start at 0. When a service lacks its item, the query stays on that row.
        qrServicos->setRecNo(i);
        if (Vazio(qrServicos, "itemlistaservico"))
            return QStringLiteral("Informe o item da lista de serviços de cada serviço.");
    }
    return QString();
}

QString TdmNfse::ConferePrestador()
{
    // Guarantees a row to check, so a note without a provider is reported field by field and not
    // skipped.
    LinhaUnica(qrPrestador);
    static const struct
    {
        const char *campo, *nome;
    } kPrestador[] = {{"razaosocialprestador", "a razão social"},
                      {"cnpjprestador", "o CNPJ"},
                      {"enderecoprestador", "o endereço"},
                      {"numeroenderecoprestador", "o número"},
                      {"bairroprestador", "o bairro"},
                      {"cidadeprestador", "a cidade"},
                      {"ufprestador", "a UF"},
                      {"cepprestador", "o CEP"}};
    // Stops at the first blank field in table order. With the name present and the CNPJ blank, the
    // message is "Informe o CNPJ do prestador."
    for (const auto &c : kPrestador)
        if (Vazio(qrPrestador, c.campo))
            return QStringLiteral("Informe %1 do prestador.").arg(QString::fromUtf8(c.nome));
    return QString();
}

// Completes the taker and settles the issuing municipality. An empty issuer row is removed, so the
// saved note has either a full issuer or none.
QString TdmNfse::ConfereTomadorEGerador()
{
    // A taker without a document kind is one without a document (3).
    LinhaUnica(qrTomador);
    if (Vazio(qrTomador, "indicacaocpfcnpj"))
    {
        qrTomador->edit();
        qrTomador->setValue(QStringLiteral("indicacaocpfcnpj"), 3);
        qrTomador->post();
    }
    // The issuing municipality is optional, but whole when given.
    const bool semGerador =
        qrGerador->isEmpty() || (Vazio(qrGerador, "codigomunicipiogerador") && Vazio(qrGerador, "ufgerador"));
    // Reached with at least one of the two filled. A state without a city, or the reverse, is
    // refused; both present passes.
    if (!semGerador && (Vazio(qrGerador, "codigomunicipiogerador") || Vazio(qrGerador, "ufgerador")))
        return QStringLiteral("Informe o município e a UF do órgão gerador.");
    if (semGerador && !qrGerador->isEmpty())
    {
        qrGerador->first();
        qrGerador->deleteRecord();
    }
    return QString();
}

// Gives the note one row each for intermediary and works, even when both are blank. Only a works
// code without its ART is refused; a blank works row passes.
QString TdmNfse::ConfereObra()
{
    LinhaUnica(qrIntermediario);
    LinhaUnica(qrCivil);
    // The layout's construction group requires the ART of the works it names.
    if (!Vazio(qrCivil, "codigoobra") && Vazio(qrCivil, "art"))
        return QStringLiteral("Informe a ART da obra.");
    return QString();
}

// Writes header and details in one transaction, so a failure in any table keeps the whole note
// from being committed. It needs DM and its connection, and it lets database errors reach
// GravaNFSe.
void TdmNfse::GravaNotaInteira(int idEmpresa)
{
    TDBTransaction tx(*DM->unConn);
    // The header gets its id and is applied before the details, because each detail row has to
    // carry that id in id_nfse.
    NovoId(qrNfse);
    qrNfse->edit();
    qrNfse->setValue(QStringLiteral("id_empresa"), idEmpresa);
    qrNfse->post();
    const qint64 idNfse = qrNfse->value(kId).toLongLong();
    qrNfse->applyUpdates();
    for (TDBQuery *q : {qrServicos, qrPrestador, qrTomador, qrGerador, qrIntermediario, qrCivil})
    {
        for (int i = 0; i < q->recordCount(); ++i)
        {
            q->setRecNo(i);
            NovoId(q);
            // Catches rows still holding the -1 placeholder, and rows added by the checks with no
            // note id at all. Rows already linked are not edited, so they cause no needless
            // update.
            if (q->value(QStringLiteral("id_nfse")).toLongLong() != idNfse)
            {
                q->edit();
                q->setValue(QStringLiteral("id_nfse"), idNfse);
                q->post();
            }
        }
        q->applyUpdates();
    }
    tx.commit();
    // Only a committed note leaves the queries' cache: a failure keeps the rows as they were typed.
    for (TDBQuery *q : Consultas())
    {
        q->commitUpdates();
        // A new note was opened with -1. Binding the real id makes the next opening of these
        // queries find the saved rows.
        q->setParam(kId, idNfse);
    }
}

namespace
{
// One detail of the RPS: a copy of the NFS-e's row `idOrigem` of `origem` (its columns `colunasOrigem` into
// `colunas`), or an empty row when the NFS-e has none.
void CopiaDetalheRps(TDBConnection &c, int idRps, const char *destino, const char *sequencia, const char *colunas,
                     const char *colunasOrigem, const char *origem, const QVariant &idOrigem)
{
    // The id is drawn before the insert because both forms of the statement need it. No id raises
    // an error, which GravaRPS catches before its commit, so no partial RPS remains.
    const int id = fGeraID(QString::fromLatin1(destino), kId, QString::fromLatin1(sequencia));
    if (id == 0)
        throw EDatabaseError(QStringLiteral("Sem id para a tabela ") + QString::fromLatin1(destino));
    // A null source id means the note has no such detail, and the row is then created with its
    // keys alone. Otherwise the database copies the stored row itself, so edits not yet saved are
    // not included. The two column lists must agree in number and order. Table and column names
    // are pasted into the SQL and come from the constants in CopiaDetalhesRps; the values are
    // bound.
    if (idOrigem.isNull())
        c.exec(QStringLiteral("INSERT INTO %1 (id, id_nfse_rps) VALUES (:id, :rps)").arg(QLatin1String(destino)),
               {{kId, id}, {QStringLiteral("rps"), idRps}});
    else
        c.exec(QStringLiteral("INSERT INTO %1 (id, id_nfse_rps, %2) SELECT :id, :rps, %3 FROM %4 WHERE id = :origem")
                   .arg(QLatin1String(destino), QLatin1String(colunas), QLatin1String(colunasOrigem),
                        QLatin1String(origem)),
               {{kId, id}, {QStringLiteral("rps"), idRps}, {QStringLiteral("origem"), idOrigem}});
}

// For the number and type columns, which are written as 0 when the note has none.
QVariant OuZero(const QVariant &v)
{
    return v.isNull() ? QVariant(0) : v;
}
} // namespace

// Creates the RPS of the note that fExisteRegistro loaded, and points the note at it. Returns the
// new RPS id as text, or an empty string when none was created.
QString TdmNfse::GravaRPS()
{
    TDBConnection &c = *DM->unConn;
    // The note's id and its four former RPS values are kept before the update below overwrites
    // them in the table. RestauraNumeroRPS writes them back if the sending fails, and
    // RpsSubstituido takes the replaced number from them.
    fIdNfse = qrNfse->value(kId).toLongLong();
    fNumeroAnterior = qrNfse->value(QStringLiteral("numerorps"));
    fSerieAnterior = qrNfse->value(QStringLiteral("serierps"));
    fTipoAnterior = qrNfse->value(QStringLiteral("tiporps"));
    fDataAnterior = qrNfse->value(QStringLiteral("dataemissaorps"));
    // The RPS carries one service: a note of several would be invoiced for its first one only.
    if (qrServicos->recordCount() > 1)
    {
        Avisa(QStringLiteral("A nota tem %1 serviços e o RPS leva um só. Reúna-os em um serviço ou faça uma nota "
                             "para cada um.")
                  .arg(qrServicos->recordCount()),
              false);
        return QString();
    }
    QVariant substituido, serieSubstituida;
    // Checked before the transaction begins, so a refused substitute uses up no RPS id and inserts
    // nothing.
    if (fSubstituto && !RpsSubstituido(c, substituido, serieSubstituida))
        return QString();
    try
    {
        TDBTransaction tx(c);
        // The row's id doubles as the RPS number: it goes into the note's numerorps below, and
        // IdentificacaoRps sends it to the provider.
        const int idRps = fGeraID(QStringLiteral("nfse_rps"), kId, QStringLiteral("seq_nfse_rps_id"));
        if (idRps == 0)
            return QString();
        auto nfse = [this](const char *campo) { return qrNfse->value(QString::fromLatin1(campo)); };
        // The RPS takes the date of its own day when the NFS-e has none: a zero date would be sent back to it.
        const QVariant data = nfse("dataemissaorps").isNull() ? QVariant(SERVIDOR_DATA()) : nfse("dataemissaorps");
        const QVariant serie =
            nfse("serierps").isNull() ? QVariant(QString()) : QVariant(nfse("serierps").toString().trimmed());
        // The insert, the detail copies and the update of the note share one transaction, so the
        // note cannot end up pointing at an RPS that was not stored.
        InsereRps(c, idRps, data, serie, substituido, serieSubstituida);
        CopiaDetalhesRps(c, idRps);
        c.exec(QStringLiteral("UPDATE nfse SET numerorps = :numero, serierps = :serie, tiporps = :tipo, "
                              "dataemissaorps = :data WHERE id = :id"),
               {{QStringLiteral("numero"), idRps},
                {QStringLiteral("serie"), serie},
                {QStringLiteral("tipo"), OuZero(nfse("tiporps"))},
                {QStringLiteral("data"), data},
                {kId, fIdNfse}});
        tx.commit();
        return QString::number(idRps);
    }
    catch (const EDatabaseError &e)
    {
        Avisa(QStringLiteral("Não foi possível gravar o RPS. Mensagem: ") + e.message(), true);
        return QString();
    }
}

// Finds the RPS that a substitute replaces and fills numero and serie only on success. On false
// the user has already been warned.
bool TdmNfse::RpsSubstituido(TDBConnection &c, QVariant &numero, QVariant &serie)
{
    // A substitute names the RPS it replaces as it was sent (series UNICA); that RPS must be this company's.
    const qint64 anterior = fNumeroAnterior.toLongLong();
    // A null number converts to 0, so a note that has had no RPS stops here.
    if (anterior < 1)
    {
        Avisa(QStringLiteral("A nota ainda não tem RPS: gere o RPS antes de um substituto."), false);
        return false;
    }
    try
    {
        // The search is by id because an RPS is numbered by its row id.
        if (c.exec(QStringLiteral("SELECT id FROM nfse_rps WHERE id = :id AND id_empresa = :empresa"),
                   {{kId, anterior}, {QStringLiteral("empresa"), qrNfse->value(QStringLiteral("id_empresa"))}})
                .isEmpty())
        {
            Avisa(QStringLiteral("O RPS %1 desta nota não foi encontrado: não há RPS a substituir.").arg(anterior),
                  false);
            return false;
        }
    }
    catch (const EDatabaseError &e)
    {
        Avisa(QStringLiteral("Não foi possível gravar o RPS. Mensagem: ") + e.message(), true);
        return false;
    }
    numero = anterior;
    serie = QStringLiteral("UNICA");
    return true;
}

// Inserts the RPS header from the loaded note. The number column receives the note's former RPS
// number, or 0, since qrNfse still holds the values from before the update; the number that is
// sent is the row's id. For an ordinary RPS the two substitute columns are null.
void TdmNfse::InsereRps(TDBConnection &c, int idRps, const QVariant &data, const QVariant &serie,
                        const QVariant &substituido, const QVariant &serieSubstituida)
{
    auto nfse = [this](const char *campo) { return qrNfse->value(QString::fromLatin1(campo)); };
    c.exec(QStringLiteral("INSERT INTO nfse_rps (id, id_empresa, assinatura, naturezaoperacao, "
                          "regimetributarioespecial, optantesimplesnacional, incentivadorcultural, numerorps, "
                          "serierps, tiporps, dataemissaorps, statusrps, numerorpssubstituto, "
                          "serierpssubstituto) VALUES (:id, :empresa, :assinatura, :natureza, :regime, :simples, "
                          ":incentivador, :numero, :serie, :tipo, :data, 1, :substituido, :seriesubstituida)"),
           {{kId, idRps},
            {QStringLiteral("empresa"), nfse("id_empresa")},
            {QStringLiteral("assinatura"), nfse("assinatura")},
            {QStringLiteral("natureza"), nfse("naturezaoperacao")},
            {QStringLiteral("regime"), nfse("regimeespecialtributacao")},
            {QStringLiteral("simples"), nfse("simplesnacional")},
            {QStringLiteral("incentivador"), nfse("icentivadorcultural")},
            {QStringLiteral("numero"), OuZero(nfse("numerorps"))},
            {QStringLiteral("serie"), serie},
            {QStringLiteral("tipo"), OuZero(nfse("tiporps"))},
            {QStringLiteral("data"), data},
            {QStringLiteral("substituido"), substituido},
            {QStringLiteral("seriesubstituida"), serieSubstituida}});
}

void TdmNfse::CopiaDetalhesRps(TDBConnection &c, int idRps)
{
    // One list serves both sides of the copy, because these columns have the same names in the
    // note's table and in the RPS table. A column added to one table alone would break the insert.
    static const char *const kServico =
        "valorservicos, valordeducoes, valorpis, valorcofins, valorinss, valorir, valorcsll, itemlistaservico, "
        "codigocnae, codigotributacaomunicipio, basecalculo, aliquotaservicos, valoriss, valorliquidonfse, "
        "outrasretencoes, valorcredito, issretido, valorissretido, valordescontoincodicionado, "
        "valordescontocodicionado, discriminacao, municipioprestacaoservico";
    static const char *const kTomador =
        "cpfcnpjtomador, indicacaocpfcnpj, inscricaomunicipaltomador, razaosocialtomador, enderecotomador, "
        "numeroenderecotomador, complementoenderecotomador, bairrotomador, cidadetomador, uftomador, ceptomador, "
        "emailtomador, telefonetomador";
    static const char *const kIntermediario =
        "razaosocialintermediario, inscricaomunicipalintermediario, cnpjintermediario";
    // The RPS table spells the provider's registration "incricaoprestador".
    static const char *const kPrestadorRps = "incricaoprestador, cnpjprestador";
    static const char *const kPrestador = "inscricaoprestador, cnpjprestador";
    static const char *const kObra = "codigoobra, art";
    // Service, taker and provider only when the note has them; intermediary and works always, empty if need be.
    const struct
    {
        const char *destino, *sequencia, *colunas, *colunasOrigem, *origem;
        TDBQuery *consulta;
        bool sempre;
    } detalhes[] = {
        {"nfse_rps_servico", "seq_nfse_rps_servico_id", kServico, kServico, "nfse_servico", qrServicos, false},
        {"nfse_tomador_rps", "seq_nfse_tomador_rps_id", kTomador, kTomador, "nfse_tomador", qrTomador, false},
        {"nfse_intermediario_rps", "seq_nfse_intermediario_rps_id", kIntermediario, kIntermediario,
         "nfse_intermediario", qrIntermediario, true},
        {"nfse_prestador_rps", "seq_nfse_prestador_rps_id", kPrestadorRps, kPrestador, "nfse_prestador", qrPrestador,
         false},
        {"nfse_const_civil_rps", "seq_nfse_const_civil_rps_id", kObra, kObra, "nfse_const_civil", qrCivil, true},
    };
    for (const auto &d : detalhes)
    {
        // A detail that is not marked as always present is skipped when the note lacks it, and
        // AlimentaComponente then leaves that group of the note unfilled.
        if (!d.sempre && d.consulta->isEmpty())
            continue;
        // Takes the id of the query's current row, so only one row of each detail is copied.
        // GravaRPS has already refused notes with several services.
        const QVariant idOrigem = d.consulta->isEmpty() ? QVariant() : d.consulta->value(kId);
        CopiaDetalheRps(c, idRps, d.destino, d.sequencia, d.colunas, d.colunasOrigem, d.origem, idOrigem);
    }
}

// Opens the RPS and its details, and keeps the id that ConfiguraComponente and AlimentaComponente
// read afterwards. It therefore has to run before both. Closing first drops the rows of the
// previous RPS.
void TdmNfse::pAbreQueryRPS(const QString &id)
{
    fIdRPS = id;
    for (TDBQuery *q : {qrNfseRPS, qrServicoRPS, qrTomadorRPS, qrIntermediarioRPS, qrPrestadorRPS, qrCivilRPS})
    {
        q->close();
        q->setParam(kId, id.toLongLong());
        q->open();
    }
}

// Sets up the component for the company of the current RPS: certificate, folders, web credentials,
// environment, municipality and logo. Returns false after warning the user, and GeraRPS then gives
// the note its former RPS number back.
bool TdmNfse::ConfiguraComponente()
{
    qrEmpresa->close();
    qrEmpresa->setParam(kId, fIdRPS.toLongLong());
    qrEmpresa->open();
    if (qrEmpresa->isEmpty())
    {
        Avisa(QStringLiteral("Dados inválidos : empresa, cidade, uf, nfe, nfe_ide. "), false,
              QStringLiteral("ERRO : NENHUM RESULTADO ENCONTRADO!!!"));
        return false;
    }
    auto v = [this](const char *c) { return qrEmpresa->value(QString::fromLatin1(c)); };
    const int empresa = v("id_empresa").toInt();
    TZOVaNFSe &nfse = *fNFSe;
    auto &cfg = nfse.Configuracoes();

    // With OpenSSL the company's PKCS#12 kept in its row; the serial number names a certificate of a store.
    const QByteArray pfx = v("emp_cert_arquivo").toByteArray();
    // A certificate file stored with the company takes precedence over the serial number. It is
    // copied by size because binary data may contain zero bytes.
    if (!pfx.isEmpty())
    {
        cfg.Geral().setSSLLib(libOpenSSL);
        cfg.Certificados().setDadosPFX(std::string(pfx.constData(), std::size_t(pfx.size())));
    }
    else
        cfg.Certificados().setNumeroSerie(Texto(v("emp_cert_numero_serie")));
    QString erro;
    // No value means the stored password could not be read, and erro carries the message to show.
    // Sending stops here, before the certificate is used.
    const auto senha = SenhaCertificado::Decifra(v("emp_cert_senha").toString(), &erro);
    if (!senha)
    {
        Avisa(erro, true);
        return false;
    }
    // The password is handed over as Latin-1, one byte per character, so an accented letter does
    // not become two bytes as it would in UTF-8.
    cfg.Certificados().setSenha(senha->toLatin1().toStdString());
    cfg.Certificados().VerificarValidade = true;

    auto &arq = cfg.Arquivos();
    arq.AdicionarLiteral = true;
    arq.EmissaoPathNFSe = true;
    arq.setSepararPorMes(true);
    arq.SepararPorCNPJ = true;
    arq.setPathSchemas(PastaSchemasNFSe().toStdString());
    // Cleared before GetPathGer is asked, so that the folder for saved and cancelled files does
    // not come from an earlier setting.
    arq.PathGer.clear();
    arq.PathCan = arq.GetPathGer();
    arq.setPathSalvar(arq.PathCan);
    arq.Salvar = true;

    cfg.Geral().Salvar = true;
    bool ok = false;
    const int ibge = v("cid_codigo_ibge").toString().trimmed().toInt(&ok);
    cfg.Geral().UserWeb = Texto(v("emp_usuario_nfse"));
    cfg.Geral().SenhaWeb = v("emp_senha_nfse").toString().toStdString();
    cfg.Geral().Emitente.CNPJ = Texto(v("emp_cnpj"));
    cfg.Geral().Emitente.InscMun = Texto(v("emp_im"));
    cfg.Geral().Emitente.RazSocial = Texto(v("emp_nome"));
    cfg.WebServices().Ambiente =
        AmbienteProducaoNFSe(ParametroTexto(PAR_FISCAL_NFSE_TIPO_AMBIENTE_EMP, empresa)) ? taProducao : taHomologacao;
    cfg.WebServices().Visualizar = false;
    cfg.WebServices().Salvar = false;
    // The hook runs after the settings above, so it can override them, and before the municipality
    // is chosen, so its changes are in place when that happens.
    if (PreparaComponente)
        PreparaComponente(nfse);
    try
    {
        // A city code that is not a number is passed as 0. An exception raised here is shown to
        // the user and ends the configuration.
        cfg.Geral().setCodigoMunicipio(ok ? ibge : 0);
    }
    catch (const std::exception &e)
    {
        Avisa(QString::fromStdString(e.what()), true);
        return false;
    }

    const auto logo = RetornaStream(QStringLiteral("empresa_parametro"), QStringLiteral("emp_par_arquivo"),
                                    QStringLiteral("id_empresa = :empresa AND id_parametro = 8"),
                                    {{QStringLiteral("empresa"), empresa}});
    const std::string imagem = logo ? std::string(logo->constData(), std::size_t(logo->size())) : std::string();
    // Assigned even when the company has no logo: the empty string clears the image left by a
    // company configured earlier.
    fDANFSe->Logo = imagem;
    fDANFSe->PrestLogo = imagem;
    fDANFSe->Prefeitura = imagem;
    fDANFSe->TipoDANFSE = tpPadrao;
    return true;
}

namespace
{
// The RPS's identification, nature and status; the RPS it replaces, for a substitute.
void IdentificacaoRps(TNFSe &n, TDBQuery *qrRps, TDBQuery *qrEmpresa, qint64 idRps)
{
    auto rps = [qrRps](const char *c) { return qrRps->value(QString::fromLatin1(c)); };
    auto emp = [qrEmpresa](const char *c) { return qrEmpresa->value(QString::fromLatin1(c)); };
    const int empresa = rps("id_empresa").toInt();
    n.SeriePrestacao = "N";
    n.ChaveNFSe = ChaveNFSeRPS(emp("cid_codigo_ibge").toString().trimmed(), emp("emp_cnpj").toString().trimmed(),
                               QString::fromStdString(n.SeriePrestacao), idRps)
                      .toStdString();
    n.IdentificacaoRps.Numero = std::to_string(idRps);
    n.IdentificacaoRps.Serie = "UNICA";
    n.IdentificacaoRps.Tipo = Converte(StrToTipoRPS, rps("tiporps"));
    // The issue date is the server's current day, not the workstation's and not the date stored in
    // the RPS.
    const QDate hoje = SERVIDOR_DATA();
    n.DataEmissao = EncodeDate(hoje.year(), hoje.month(), hoje.day());
    n.NaturezaOperacao = Converte(StrToNaturezaOperacao, rps("naturezaoperacao"));
    n.RegimeEspecialTributacao = Converte(StrToRegimeEspecialTributacao, rps("regimetributarioespecial"));
    n.OptanteSimplesNacional = Converte(StrToSimNao, rps("optantesimplesnacional"));
    n.IncentivadorCultural = Converte(StrToSimNao, rps("incentivadorcultural"));
    n.Producao = AmbienteProducaoNFSe(ParametroTexto(PAR_FISCAL_NFSE_TIPO_AMBIENTE_EMP, empresa)) ? snSim : snNao;
    n.Status = Converte(StrToStatusRPS, rps("statusrps"));
    // The column is null for an ordinary RPS and then reads as 0, which leaves the replaced RPS
    // out. The type given for it is this RPS's own.
    if (rps("numerorpssubstituto").toLongLong() > 0)
    {
        n.RpsSubstituido.Numero = std::to_string(rps("numerorpssubstituto").toLongLong());
        n.RpsSubstituido.Serie = Texto(rps("serierpssubstituto"));
        n.RpsSubstituido.Tipo = Converte(StrToTipoRPS, rps("tiporps"));
    }
}

// The service's values; the base, the ISS and the net value are worked out here, not taken from the row.
void ServicoRps(TNFSe &n, TDBQuery *qrServico)
{
    auto s = [qrServico](const char *c) { return qrServico->value(QString::fromLatin1(c)); };
    auto &val = n.Servico.Valores;
    val.ValorServicos = Valor(s("valorservicos"));
    val.ValorDeducoes = Valor(s("valordeducoes"));
    val.ValorPis = Valor(s("valorpis"));
    val.ValorCofins = Valor(s("valorcofins"));
    val.ValorInss = Valor(s("valorinss"));
    val.ValorIr = Valor(s("valorir"));
    val.ValorCsll = Valor(s("valorcsll"));
    val.ValorIssRetido = Valor(s("valorissretido"));
    val.OutrasRetencoes = Valor(s("outrasretencoes"));
    val.DescontoIncondicionado = Valor(s("valordescontoincodicionado"));
    val.DescontoCondicionado = Valor(s("valordescontocodicionado"));
    // issretido 1 is a withheld ISS; anything else is the provider's own.
    val.IssRetido = Codigo(s("issretido")) == "1" ? stRetencao : stNormal;
    // The conditional discount does not reduce the base. Services of 1000.00 with deductions of
    // 100.00 and an unconditional discount of 50.00 give a base of 850.00.
    val.BaseCalculo = val.ValorServicos - val.ValorDeducoes - val.DescontoIncondicionado;
    // The rate multiplies the base directly, so it is a fraction: 0.05 on a base of 850.00 gives
    // an ISS of 42.50.
    const Currency aliquota = Valor(s("aliquotaservicos"));
    val.Aliquota = aliquota.toDouble();
    val.ValorIss = val.BaseCalculo * aliquota;
    // Starts from the full service value, not from the base, so deductions do not lower it. With
    // 1000.00 of services, 6.50 of PIS, 30.00 of COFINS and a 50.00 unconditional discount the net
    // is 913.50. The computed ISS is not subtracted; only the stored withheld amount is.
    val.ValorLiquidoNfse = val.ValorServicos - val.ValorPis - val.ValorCofins - val.ValorInss - val.ValorIr -
                           val.ValorCsll - val.OutrasRetencoes - val.ValorIssRetido - val.DescontoIncondicionado -
                           val.DescontoCondicionado;
    n.Servico.ResponsavelRetencao = ptTomador;
    n.Servico.ItemListaServico = ItemListaServicoComPonto(s("itemlistaservico").toString()).toStdString();
    n.Servico.Discriminacao = Texto(s("discriminacao"));
    n.Servico.CodigoMunicipio = Codigo(s("municipioprestacaoservico"));
}

// Copies the taker's data. A CEP stored as 1310100 goes out as "01310100", and a null one leaves
// the field as the component created it.
void TomadorRps(TNFSe &n, TDBQuery *qrTomador)
{
    auto t = [qrTomador](const char *c) { return qrTomador->value(QString::fromLatin1(c)); };
    auto &tom = n.Tomador;
    tom.IdentificacaoTomador.CpfCnpj = Texto(t("cpfcnpjtomador"));
    tom.IdentificacaoTomador.InscricaoMunicipal = Texto(t("inscricaomunicipaltomador"));
    tom.RazaoSocial = Texto(t("razaosocialtomador"));
    tom.Endereco.Endereco = Texto(t("enderecotomador"));
    tom.Endereco.Numero = Texto(t("numeroenderecotomador"));
    tom.Endereco.Complemento = Texto(t("complementoenderecotomador"));
    tom.Endereco.Bairro = Texto(t("bairrotomador"));
    tom.Endereco.CodigoMunicipio = Codigo(t("cidadetomador"));
    tom.Endereco.UF = Texto(t("uftomador"));
    // Brazil (1058) is left out: the national address of the layout has no country, only a foreign one has.
    // The column is a number: a CEP that begins with 0 gets its eight digits back.
    if (!t("ceptomador").isNull())
        tom.Endereco.CEP =
            QStringLiteral("%1").arg(t("ceptomador").toLongLong(), 8, 10, QLatin1Char('0')).toStdString();
    tom.Contato.Telefone = Texto(t("telefonetomador"));
    tom.Contato.Email = Texto(t("emailtomador"));
}
} // namespace

// Puts exactly one note into the component from the open RPS queries. It needs pAbreQueryRPS for
// the rows and ConfiguraComponente for the company query. The argument is not used.
void TdmNfse::AlimentaComponente(const QString &)
{
    if (fIdRPS.isEmpty() || qrNfseRPS->isEmpty())
    {
        Avisa(QStringLiteral("Nenhum RPS encontrado."), false);
        return;
    }
    auto &notas = fNFSe->NotasFiscais();
    // Emptying the list first makes the new note item 0, the position where GeraRPS looks for the
    // protocol and the file name.
    notas.Clear();
    notas.NumeroLote = "1";
    notas.Transacao = true;
    TNFSe &n = notas.Add().NFSe();
    IdentificacaoRps(n, qrNfseRPS, qrEmpresa, fIdRPS.toLongLong());
    // Each group is filled only when its row exists, so a missing detail keeps the component's
    // initial values.
    if (!qrServicoRPS->isEmpty())
        ServicoRps(n, qrServicoRPS);
    if (!qrPrestadorRPS->isEmpty())
    {
        n.Prestador.Cnpj = Texto(qrPrestadorRPS->value(QStringLiteral("cnpjprestador")));
        n.Prestador.InscricaoMunicipal = Texto(qrPrestadorRPS->value(QStringLiteral("incricaoprestador")));
    }
    if (!qrTomadorRPS->isEmpty())
        TomadorRps(n, qrTomadorRPS);
    if (!qrIntermediarioRPS->isEmpty())
    {
        auto i = [this](const char *c) { return qrIntermediarioRPS->value(QString::fromLatin1(c)); };
        n.IntermediarioServico.RazaoSocial = Texto(i("razaosocialintermediario"));
        n.IntermediarioServico.CpfCnpj = Texto(i("cnpjintermediario"));
        n.IntermediarioServico.InscricaoMunicipal = Texto(i("inscricaomunicipalintermediario"));
    }
    if (!qrCivilRPS->isEmpty())
    {
        n.ConstrucaoCivil.CodigoObra = Texto(qrCivilRPS->value(QStringLiteral("codigoobra")));
        n.ConstrucaoCivil.Art = Texto(qrCivilRPS->value(QStringLiteral("art")));
    }
}

// Undoes the note's side of GravaRPS by writing back the four values kept there. The RPS rows
// themselves stay in their tables. Errors become a warning, because GeraRPS calls this outside its
// own handling of exceptions.
void TdmNfse::RestauraNumeroRPS()
{
    try
    {
        TDBTransaction tx(*DM->unConn);
        DM->unConn->exec(QStringLiteral("UPDATE nfse SET numerorps = :numero, serierps = :serie, tiporps = :tipo, "
                                        "dataemissaorps = :data WHERE id = :id"),
                         {{QStringLiteral("numero"), fNumeroAnterior},
                          {QStringLiteral("serie"), fSerieAnterior},
                          {QStringLiteral("tipo"), fTipoAnterior},
                          {QStringLiteral("data"), fDataAnterior},
                          {kId, fIdNfse}});
        tx.commit();
    }
    catch (const EDatabaseError &e)
    {
        Avisa(QStringLiteral("Não foi possível desfazer o número do RPS da nota. Mensagem: ") + e.message(), true);
    }
}

// Runs the whole path for one note: load, create the RPS, open it, configure, fill, send and
// print. The RPS is committed before the sending, so each later failure has to decide whether the
// note keeps the new number.
void TdmNfse::GeraRPS(const QString &NumNFSe)
{
    try
    {
        if (!fExisteRegistro(NumNFSe))
            return;
    }
    catch (const EDatabaseError &e)
    {
        Avisa(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), true);
        return;
    }
    const QString idRps = GravaRPS();
    if (idRps.isEmpty())
        return;
    bool enviado = false;
    try
    {
        pAbreQueryRPS(idRps);
        if (!ConfiguraComponente())
        {
            // Nothing has been sent at this point, so the former number can be put back without
            // asking about a protocol.
            RestauraNumeroRPS();
            return;
        }
        // Empties the list before filling it. If AlimentaComponente returns early, no note of a
        // previous sending is left to be sent or to supply a protocol below.
        fNFSe->NotasFiscais().Clear();
        AlimentaComponente(NumNFSe);
        // The DANFSe is printed below, once, from the file of the NFS-e the provider returned.
        enviado = fNFSe->Enviar(NumNFSe.trimmed().toStdString(), false);
        if (!enviado)
            Avisa(QStringLiteral("O RPS não foi aceito pelo provedor."), true);
    }
    catch (const std::exception &e)
    {
        Avisa(QString::fromStdString(e.what()), true);
    }
    // Covers both a refusal and an exception, since enviado is still false after either. In both
    // cases the provider may already have taken the batch.
    if (!enviado)
    {
        // A batch the provider took (it gave a protocol) keeps its RPS number even when its NFS-e did not come
        // back: sent again, the same service would be invoiced twice.
        auto &notas = fNFSe->NotasFiscais();
        const std::string protocolo = notas.Count() > 0 ? notas.Items(0).NFSe().Protocolo : std::string();
        if (protocolo.empty())
            RestauraNumeroRPS();
        else
            Avisa(QStringLiteral("O lote foi recebido pelo provedor (protocolo %1), mas a NFS-e ainda não foi "
                                 "devolvida. O RPS %2 continua ligado à nota.")
                      .arg(QString::fromStdString(protocolo), idRps),
                  false);
        return;
    }

    auto &notas = fNFSe->NotasFiscais();
    // Copied as a string, not referenced, because the list that holds it is cleared before the
    // file is loaded.
    const std::string arquivo = notas.Count() > 0 ? notas.Items(0).NomeArq : std::string();
    // "-nfse.xml" has nine characters, so a name such as "123-nfse.xml" passes. The size is tested
    // before the comparison because size() - 9 is unsigned and would wrap around on a shorter
    // name. Any other name means the NFS-e itself has not come back.
    if (arquivo.empty() || arquivo.size() < 9 || arquivo.compare(arquivo.size() - 9, 9, "-nfse.xml") != 0)
    {
        Avisa(QStringLiteral("RPS enviado. O provedor ainda não devolveu a NFS-e: o DANFSe não foi impresso."), false);
        return;
    }
    try
    {
        // Replaces the RPS that was sent with the NFS-e read from its file, so only the returned
        // note is printed.
        notas.Clear();
        if (!notas.LoadFromFile(arquivo))
            throw std::runtime_error("Não foi possível ler o arquivo " + arquivo);
        if (ImprimirEmPDF)
            notas.ImprimirPDF();
        else
            notas.Imprimir();
    }
    catch (const std::exception &e)
    {
        // A failure in reading or printing is only reported. The RPS was accepted, so its number
        // stays on the note.
        Avisa(QString::fromStdString(e.what()), true);
    }
}

// Runs the same path as GeraRPS with the flag that makes GravaRPS look up and name the RPS being
// replaced.
void TdmNfse::GeraRPSSubstituto(const QString &NumNFSe)
{
    fSubstituto = true;
    // The destructor lowers the flag on every way out, exceptions included. Left raised, it would
    // turn the next ordinary RPS into a substitute.
    struct TVolta
    {
        bool &f;
        ~TVolta() { f = false; }
    } volta{fSubstituto};
    GeraRPS(NumNFSe);
}

// Creates the module on first use. The new object is not lost: its constructor sets dmNfse, and DM
// owns it as its parent. If it is destroyed the QPointer turns null, and the next call builds
// another.
TdmNfse &ModuloNfse()
{
    if (!dmNfse)
        new TdmNfse(DM);
    return *dmNfse;
}

// Adds the creation of the module to the steps run after login. It has to be called before that
// stage runs.
void RegistraModuloNfse()
{
    // The earlier step is captured by value and run first, so several modules can chain themselves
    // here without displacing one another.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        if (!dmNfse)
            new TdmNfse(DM);
    };
}

// ---- what the NFS-e windows read and write of the registers ---------------------------------------------------

namespace
{
// The search text as an ILIKE pattern that matches it anywhere, its own % and _ taken literally.
QString PadraoBusca(const QString &texto)
{
    QString t = texto.trimmed();
    // The backslash must be doubled before the other two replacements, or the ones they add would
    // be doubled as well. The text 10%_a becomes %10\%\_a%. An empty search gives %%, which
    // matches any description that is not null.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Reopens q with one of the two service lists below. The SQL passed in must contain both :empresa
// and :filtro.
void AbreServicos(TDBQuery &q, const QString &sql, int idEmpresa, const QString &busca)
{
    q.close();
    q.setSQL(sql);
    q.setParam(QStringLiteral("empresa"), idEmpresa);
    q.setParam(QStringLiteral("filtro"), PadraoBusca(busca));
    q.open();
}

// Keeps the digits only: "12.345-678" gives "12345678". The argument is taken by value, so the
// caller's text is not changed.
QString Digitos(QString t)
{
    return t.remove(QRegularExpression(QStringLiteral("\\D")));
}
} // namespace

QVector<TEmpresaNfse> EmpresasNfse(TDBConnection &c, bool porNome)
{
    // The sort column is chosen between two fixed names, because a column name cannot be passed as
    // a bound parameter.
    const TDBResult r = c.exec(QStringLiteral("SELECT id, emp_nome, emp_fantasia FROM empresa ORDER BY ") +
                               (porNome ? QStringLiteral("emp_nome") : QStringLiteral("id")));
    QVector<TEmpresaNfse> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l << TEmpresaNfse{r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("emp_nome")).trimmed(),
                          r.text(i, QStringLiteral("emp_fantasia")).trimmed()};
    return l;
}

int OptanteSimplesDaEmpresa(TDBConnection &c, int idEmpresa)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT emp_crt FROM empresa WHERE id = :id"), {{QStringLiteral("id"), idEmpresa}});
    const int crt = r.isEmpty() ? 0 : r.integer(0, QStringLiteral("emp_crt"));
    // Codes 1 and 2 give 1, and any other code gives 2. A company that is not found counts as code
    // 0 and so also gives 2, the default AbreNFSe uses for simplesnacional.
    return crt == 1 || crt == 2 ? 1 : 2;
}

// Finds a service by its own id, but only if it is linked to the company. A service that exists
// without that link returns no value, just like an unknown one.
std::optional<TServicoNfse> ServicoDaEmpresa(TDBConnection &c, int idEmpresa, int idServico)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT s.ser_codigo, s.ser_descricao FROM servico_empresa se JOIN servicos s ON s.id = "
                              "se.id_servico WHERE se.id_empresa = :empresa AND s.id = :servico"),
               {P("empresa", idEmpresa), P("servico", idServico)});
    if (r.isEmpty())
        return std::nullopt;
    return TServicoNfse{r.text(0, QStringLiteral("ser_codigo")).trimmed(),
                        r.text(0, QStringLiteral("ser_descricao")).trimmed()};
}

// Lists the services the company does not have yet. The id column is the service's own, the one
// LigaServicoEmpresa expects as idServico.
void AbreServicosDisponiveis(TDBQuery &q, int idEmpresa, const QString &busca)
{
    AbreServicos(q,
                 QStringLiteral("SELECT s.id, s.ser_codigo, s.ser_descricao FROM servicos s WHERE NOT EXISTS (SELECT "
                                "1 FROM servico_empresa se WHERE se.id_servico = s.id AND se.id_empresa = :empresa) "
                                "AND s.ser_descricao ILIKE :filtro ORDER BY s.ser_descricao"),
                 idEmpresa, busca);
}

// Lists the services linked to the company. Here id is the link's and not the service's, which is
// what DesligaServicoEmpresa deletes by.
void AbreServicosDaEmpresa(TDBQuery &q, int idEmpresa, const QString &busca)
{
    AbreServicos(q,
                 QStringLiteral("SELECT se.id, s.ser_codigo, s.ser_descricao FROM servico_empresa se JOIN servicos s "
                                "ON s.id = se.id_servico WHERE se.id_empresa = :empresa AND s.ser_descricao ILIKE "
                                ":filtro ORDER BY s.ser_descricao"),
                 idEmpresa, busca);
}

// The caller supplies the id of the new link. This function does not look for an existing one; the
// list of available services leaves out those already linked.
void LigaServicoEmpresa(TDBConnection &c, int id, int idEmpresa, int idServico)
{
    c.exec(QStringLiteral("INSERT INTO servico_empresa (id, id_empresa, id_servico) VALUES (:id, :empresa, :servico)"),
           {P("id", id), P("empresa", idEmpresa), P("servico", idServico)});
}

void DesligaServicoEmpresa(TDBConnection &c, int idLigacao)
{
    c.exec(QStringLiteral("DELETE FROM servico_empresa WHERE id = :id"), {P("id", idLigacao)});
}

// The left join keeps a city that has no state, so its IBGE code is still returned. No value means
// the city itself does not exist.
std::optional<TCidadeNfse> CidadeNfse(TDBConnection &c, int idCidade)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT c.cid_codigo_ibge, u.uf_sigla FROM cidade c LEFT JOIN uf u ON "
                                              "u.id = c.id_uf WHERE c.id = :id"),
                               {P("id", idCidade)});
    if (r.isEmpty())
        return std::nullopt;
    return TCidadeNfse{r.text(0, QStringLiteral("cid_codigo_ibge")).trimmed(),
                       r.text(0, QStringLiteral("uf_sigla")).trimmed()};
}

// An unknown state gives an empty string, not an error.
QString SiglaUfNfse(TDBConnection &c, int idUf)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT uf_sigla FROM uf WHERE id = :id"), {P("id", idUf)});
    return r.isEmpty() ? QString() : r.text(0, QStringLiteral("uf_sigla")).trimmed();
}

// Gathers a person's data for the taker fields. Left joins keep a person with no address, and the
// limits hold the result to one row. An address with a null active flag counts as active. The
// phone is the main one, or else the one with the lowest id.
std::optional<TTomadorNfse> TomadorNfse(TDBConnection &c, int idPessoa)
{
    // The first active address carries the city, phone and e-mail the NFS-e asks for.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT p.pes_nome, p.pes_cpf, p.pes_cnpj, p.pes_im, e.pes_end_endereco, e.pes_end_numero, "
            "e.pes_end_complemento, e.pes_end_bairro, e.pes_end_cep, c.cid_codigo_ibge, u.uf_sigla, "
            "(SELECT COALESCE(t.pes_tel_ddd, '') || COALESCE(t.pes_tel_telefone, '') FROM pessoa_telefone t WHERE "
            "t.id_pessoa_endereco = e.id ORDER BY COALESCE(t.pes_tel_principal, false) DESC, t.id LIMIT 1) AS "
            "telefone, (SELECT m.pes_ema_email FROM pessoa_email m WHERE m.id_pessoa_endereco = e.id ORDER BY m.id "
            "LIMIT 1) AS email FROM pessoa p LEFT JOIN LATERAL (SELECT * FROM pessoa_endereco x WHERE "
            "x.id_pessoa = p.id AND COALESCE(x.pes_end_ativo, true) ORDER BY x.id LIMIT 1) e ON true LEFT JOIN "
            "cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE p.id = :id"),
        {P("id", idPessoa)});
    if (r.isEmpty())
        return std::nullopt;
    const auto col = [&r](const char *c) { return r.text(0, QString::fromLatin1(c)).trimmed(); };
    const QString cnpj = Digitos(col("pes_cnpj"));
    const QString cpf = Digitos(col("pes_cpf"));
    TTomadorNfse t;
    // The CNPJ wins when both documents are filled: 2 marks a CNPJ, 1 a CPF and 3 no document, the
    // same 3 that ConfereTomadorEGerador gives a taker without a kind.
    t.indicacao = !cnpj.isEmpty() ? QStringLiteral("2") : !cpf.isEmpty() ? QStringLiteral("1") : QStringLiteral("3");
    t.cpfcnpj = !cnpj.isEmpty() ? cnpj : cpf;
    t.inscricaoMunicipal = col("pes_im");
    t.razaoSocial = col("pes_nome");
    t.endereco = col("pes_end_endereco");
    t.numero = col("pes_end_numero");
    t.complemento = col("pes_end_complemento");
    t.bairro = col("pes_end_bairro");
    t.cidade = col("cid_codigo_ibge");
    t.uf = col("uf_sigla");
    t.cep = Digitos(col("pes_end_cep"));
    // Keeps the last 11 digits, enough for an area code and a nine-digit number. A leading country
    // code is dropped: 5511900000000 becomes 11900000000.
    t.telefone = Digitos(col("telefone")).right(11);
    t.email = col("email");
    return t;
}

// Lists the notes of one company, or of all companies when idEmpresa is zero or negative. The left
// joins keep notes that have no taker or provider row yet.
void AbreListaNfse(TDBQuery &q, int idEmpresa)
{
    q.close();
    QString sql = QStringLiteral(
        "SELECT n.id, n.numeronfse, n.dataemissaonfse, t.razaosocialtomador, p.razaosocialprestador, n.numerorps "
        "FROM nfse n LEFT JOIN nfse_tomador t ON t.id_nfse = n.id LEFT JOIN nfse_prestador p ON p.id_nfse = n.id");
    // The query object is reused between calls, so an :empresa bound by an earlier filtered list
    // is removed before a list that has no such parameter.
    q.clearParams();
    if (idEmpresa > 0)
        sql += QStringLiteral(" WHERE n.id_empresa = :empresa");
    q.setSQL(sql + QStringLiteral(" ORDER BY n.id"));
    if (idEmpresa > 0)
        q.setParam(QStringLiteral("empresa"), idEmpresa);
    q.open();
}

// Looks for another note of the company with the same number and returns the lowest id found. The
// cast compares by value, so "00123" matches 123, but text that is not a number makes the
// statement fail. The note being edited is excluded by its id, so it does not clash with itself.
std::optional<qint64> OutraNfseComNumero(TDBConnection &c, const QVariant &idEmpresa, const QString &numero,
                                         qint64 idNfse)
{
    // A number of the municipality is given once per company.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT id FROM nfse WHERE id_empresa = :empresa AND numeronfse = CAST(:numero AS numeric) "
                       "AND id <> :id ORDER BY id LIMIT 1"),
        {P("empresa", idEmpresa), P("numero", numero), P("id", idNfse)});
    if (r.isEmpty())
        return std::nullopt;
    return r.largeInt(0, QStringLiteral("id"));
}
