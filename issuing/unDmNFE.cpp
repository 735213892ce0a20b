// unDmNFE: request rows, status moves, tax-rule choice and the forwarding to finance.
#include "issuing/unDmNFE.h"
#include "issuing/uRotinasNfe.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "issuing/unDmNfeImpostos.h"
#include "core/data/DBConnection.h"

#include "base/Currency.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaIBPTax.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/unDmNfeIBPTaxTexto.h"
#include "fiscal/nfe/ZOVaNFe.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

// Turns the user's requests on a fiscal document into rows and status moves, chooses and reads the
// tax rules, and keeps the IBPT table and the fiscal engine. The four kinds of request take the
// same path: question about the environment, first status check, transaction on the auxiliary
// connection, lock of the document row, second status check, write, commit. Authorization and
// voiding also move the document to the queue, while cancellation and correction letter leave its
// status alone. Messages go through the prompt, and those raised during creation are kept until
// the program sets one. Bank slips and their e-mails are only handed on to finance.
QPointer<TDmNfe> DmNfe;

namespace
{
// Version texts in their published order ("26.9.A" before "26.10.A"): runs of digits compare as numbers, other
// runs as text.
bool VersaoAntes(const QString &a, const QString &b)
{
    // "26.10.A" splits into 26, ".", 10 and ".A". Against "26.9.A" the third pair decides, 9
    // before 10, where a plain text comparison would put "10" first.
    static const QRegularExpression partes(QStringLiteral("[0-9]+|[^0-9]+"));
    QRegularExpressionMatchIterator i = partes.globalMatch(a), j = partes.globalMatch(b);
    while (i.hasNext() && j.hasNext())
    {
        const QString x = i.next().captured(), y = j.next().captured();
        const bool numeros = x.front().isDigit() && y.front().isDigit();
        // Only two runs of digits compare as numbers, so "09" and "9" are equal. A digit run
        // against any other run falls back to text.
        const int c = numeros ? (x.toULongLong() < y.toULongLong()   ? -1
                                 : x.toULongLong() > y.toULongLong() ? 1
                                                                     : 0)
                              : x.compare(y, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
    }
    // All shared runs are equal, so the shorter text comes first. Equal texts give false, as the
    // strict ordering std::sort needs.
    return j.hasNext();
}
} // namespace

// Wider than the check for requests: a closed document may be edited, but a checked authorization
// and a voiding accept only the editing and rejected states.
bool StatusEditavelNfe(int status)
{
    return status == stnEdicao || status == stnRejeitada || status == stnEncerrada;
}

// The row lock lasts until the caller's transaction ends, so the caller must have opened one;
// otherwise the lock is gone as soon as the statement finishes. A deleted document gives nullopt,
// which equals no status, so a comparison with the expected status also fails for it.
std::optional<int> TravaNfe(TDBConnection &c, int idNfe)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id FOR UPDATE"), {{QStringLiteral("id"), idNfe}});
    if (r.isEmpty())
        return std::nullopt;
    return r.integer(0, QStringLiteral("id_status"));
}

// Check and change are one statement, so no other session can slip in between. RETURNING yields a
// row only when the update took place: false means the document is gone or already in a state
// other than `de` and `ou`. For a single accepted state, the same value can be passed twice.
bool MudaStatusNfe(TDBConnection &c, int idNfe, int de, int ou, int para)
{
    return !c.exec(QStringLiteral("UPDATE nfe SET id_status = :para WHERE id = :id AND id_status IN (:de, :ou) "
                                  "RETURNING id"),
                   {P("para", para), P("id", idNfe), P("de", de), P("ou", ou)})
                .isEmpty();
}

// A status without a row in the table shows as its number, so a message built from it is never
// left with a gap.
QString DescricaoStatusNfe(TDBConnection &c, int status)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT status_descricao FROM status WHERE id = :id"), {{QStringLiteral("id"), status}});
    return r.isEmpty() ? QString::number(status) : r.value(0, QStringLiteral("status_descricao")).toString();
}

// Meant for the moment when a check under lock fails. It reads the status again, to tell a deleted
// document from one that was moved on and to name the state it is in now.
QString MensagemStatusAtualNfe(TDBConnection &c, int idNfe)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), idNfe}});
    if (r.isEmpty())
        return QStringLiteral("O documento fiscal foi excluído por outro usuário.");
    return QStringLiteral("O documento fiscal foi alterado por outro usuário ou pelo monitor. Status atual: ") +
           DescricaoStatusNfe(c, r.integer(0, QStringLiteral("id_status"))) + QLatin1Char('.');
}

// The program's module is the global one, as the other data modules are.
TDmNfe::TDmNfe(QObject *parent) : QObject(parent), fZOVaIBPTax1(std::make_unique<TZOVaIBPTax>())
{
    // The first module created becomes the global one and later ones leave it in place. The
    // QPointer clears itself when that module is destroyed, so the next one created can take over.
    if (!DmNfe)
        DmNfe = this;
    // The table is loaded while the object is still being built, before anyone can call
    // setPergunta. That is why its notices are kept in fAvisosCriacao.
    con();
}

void TDmNfe::con()
{
    CarregaTabelaIBPT();
}

// A null prompt returns early and leaves the kept notices waiting for a later prompt.
void TDmNfe::setPergunta(TPerguntaNfe *p)
{
    fPergunta = p;
    // What the creation had to say reaches the prompt the program sets.
    if (!p)
        return;
    // Warnings are shown as a message; the other lines go only to the log.
    for (const auto &[linha, aviso] : fAvisosCriacao)
        aviso ? p->Mensagem(QStringLiteral("Tabela IBPT vencida!"), linha, TPerguntaNfe::tmAviso) : p->Log(linha);
    // Without this, a second prompt set later would repeat the notices of the creation.
    fAvisosCriacao.clear();
}

// Tries the files from newest to oldest and stops at the first one that AbrirTabela accepts. A
// file without items or one that raises an exception is only noted, so a damaged new file does not
// keep an older one from serving. The built-in text is the last resort, used when no file was
// accepted.
void TDmNfe::CarregaTabelaIBPT()
{
    // Loaded once here: after login in the main program, at start-up in the monitor. The module takes only the
    // national federal rate, the same in every state's file, so the newest version in the data folder serves
    // whatever the state in its name.
    static const QRegularExpression nome(QStringLiteral("^TabelaIBPTax[A-Z]{2}(.+)\\.csv$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir pasta(PastaDadosReferencia());
    // Each file is paired with the version captured after the two state letters:
    // "TabelaIBPTaxSP26.10.A.csv" gives "26.10.A". Files whose names do not fit the pattern are
    // left out.
    QList<std::pair<QString, QFileInfo>> arquivos;
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files))
        if (const QRegularExpressionMatch m = nome.match(f.fileName()); m.hasMatch())
            arquivos.append({m.captured(1), f});
    // The arguments are swapped on purpose, so that the newest version comes first.
    std::sort(arquivos.begin(), arquivos.end(),
              [](const auto &a, const auto &b) { return VersaoAntes(b.first, a.first); });
    // Each notice is given at once and also kept, because the prompt the program wants to use may
    // not be set yet.
    auto registra = [this](const QString &linha, bool aviso) {
        fAvisosCriacao.push_back({linha, aviso});
        aviso ? Pergunta().Mensagem(QStringLiteral("Tabela IBPT vencida!"), linha, TPerguntaNfe::tmAviso)
              : Pergunta().Log(linha);
    };
    const QString formato = QStringLiteral("dd/MM/yyyy");
    auto lida = [&](const QString &origem) {
        const QDate inicio = DataHoraQt(fZOVaIBPTax1->VigenciaInicio()).date();
        // The last day still counts: a table that ends today gives no warning, one that ended
        // yesterday does. An invalid end date gives none either.
        const QDate fim = DataHoraQt(fZOVaIBPTax1->VigenciaFim()).date();
        registra(QStringLiteral("Tabela IBPT %1: versão %2, vigência de %3 a %4, %5 itens")
                     .arg(origem, QString::fromStdString(fZOVaIBPTax1->VersaoArquivo()), inicio.toString(formato),
                          fim.toString(formato))
                     .arg(fZOVaIBPTax1->Itens.size()),
                 false);
        // An expired table still serves: the approximate burden is an estimate, never a reason to stop.
        if (fim.isValid() && fim < QDate::currentDate())
            registra(QStringLiteral("A tabela IBPT %1 venceu em %2: baixe a tabela atual no site do IBPT e coloque-a "
                                    "na pasta %3. Os documentos seguem com os valores dela.")
                         .arg(origem, fim.toString(formato), QDir::toNativeSeparators(pasta.path())),
                     true);
    };
    for (const auto &[versao, f] : arquivos)
    {
        try
        {
            if (fZOVaIBPTax1->AbrirTabela(f.filePath().toLocal8Bit().toStdString()))
            {
                lida(f.fileName());
                return;
            }
            registra(QStringLiteral("Tabela IBPT %1 sem itens").arg(f.fileName()), false);
        }
        catch (const std::exception &e)
        {
            registra(QStringLiteral("Tabela IBPT %1 não pôde ser lida: %2").arg(f.fileName(), TextoErro(e)), false);
        }
    }
    TStringList tabela;
    tabela.setText(ZOVaIBPTaxTexto);
    fZOVaIBPTax1->AbrirTabela(&tabela.items());
    // The number of rows decides here, not the result of the call. An empty table is logged and
    // does not stop the module, because pCalculaTotalTributario answers zero for it.
    if (!fZOVaIBPTax1->Itens.empty())
        lida(QStringLiteral("interna"));
    else
        registra(QStringLiteral("Tabela IBPT vazia: nenhuma tabela TabelaIBPTax<UF><versão>.csv na pasta %1; o valor "
                                "aproximado dos tributos dos documentos será 0")
                     .arg(QDir::toNativeSeparators(pasta.path())),
                 false);
}

// The engine is made on first use, so a module that only writes requests or reads rules does not
// create one. The module owns it, and its events capture `this`; both must therefore keep going
// through this method, where the events are wired right after creation.
TZOVaNFe &TDmNfe::ZOVaNFe1()
{
    if (!fZOVaNFe1)
    {
        fZOVaNFe1 = std::make_unique<TZOVaNFe>();
        fZOVaNFe1->OnGerarLog = [this](const std::string &linha, bool &tratado) { ZOVaNFe1GerarLog(linha, tratado); };
        fZOVaNFe1->OnStatusChange = [this] { ZOVaNFe1StatusChange(); };
    }
    return *fZOVaNFe1;
}

// Passes the engine's line on to whoever set LogMotor and drops it when nobody did. The engine's
// "handled" flag is left as it came.
void TDmNfe::ZOVaNFe1GerarLog(const std::string &ALogLine, bool &)
{
    if (LogMotor)
        LogMotor(ALogLine);
}

void TDmNfe::ZOVaNFe1StatusChange()
{
    if (StatusMotor)
        StatusMotor();
}

// Defined here and not inline, because a unique_ptr needs the complete type of what it deletes,
// and the engine headers are included in this file.
TDmNfe::~TDmNfe() = default;

// The result is the national federal rate the table holds for the code, not an amount of money. A
// code that is not found gives zero, the same as a table without rows, so callers cannot tell the
// two apart. The imported, state and municipal rates are read and dropped.
Currency TDmNfe::pCalculaTotalTributario(const QString &ncm) const
{
    // The component refuses a look-up in a table without rows; for the document that is a code not found.
    if (fZOVaIBPTax1->Itens.empty())
        return Currency();
    std::string ex, descricao;
    int tabela = 0;
    double nacional = 0, importado = 0, estadual = 0, municipal = 0;
    if (!fZOVaIBPTax1->Procurar(ncm.toStdString(), ex, descricao, tabela, nacional, importado, estadual, municipal,
                                false))
        return Currency();
    return Currency::fromDouble(nacional);
}

// The connection is opened on first need with the values of the main one, so the main connection
// must already be set up. Every caller gets the same connection: whatever runs on aux() while a
// transaction is open there takes part in that transaction.
TDBConnection &TDmNfe::aux()
{
    Q_ASSERT(DM && DM->unConnAux);
    TDBConnection &c = *DM->unConnAux;
    if (!c.connected())
    {
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    return c;
}

std::optional<TNfe> TDmNfe::leNfe(TDBConnection &c, int id_nfe)
{
    std::vector<TNfe> v = LeLinhasNfe<TNfe>(c, id_nfe);
    if (v.empty())
        return std::nullopt;
    return v.front();
}

bool TDmNfe::textoValido(const QString &texto, const QString &titulo)
{
    // Spaces at the ends do not count towards the minimum. The callers store the trimmed text, so
    // the length checked is the length written.
    if (texto.trimmed().size() >= kTamanhoMinimoTexto)
        return true;
    Pergunta().Mensagem(titulo, QStringLiteral("O texto deve ter no mínimo %1 caracteres!").arg(kTamanhoMinimoTexto),
                        TPerguntaNfe::tmInformacao);
    return false;
}

// ---- request rows and status ----------------------------------------------------------------------------------

bool TDmNfe::VerificaAmbiente(int id_nfe)
{
    // On the auxiliary connection, which sees a document its own open transaction is writing.
    TDBConnection &c = aux();
    // Because of the LEFT JOIN, a document without its nfe_ide row is still found; its missing
    // tpAmb then fails the number check below and raises. Only a missing document returns false
    // quietly.
    const TDBResult r = c.exec(QStringLiteral("SELECT n.id_empresa, i.tpamb FROM nfe n "
                                              "LEFT JOIN nfe_ide i ON i.id_nfe = n.id WHERE n.id = :id"),
                               {{QStringLiteral("id"), id_nfe}});
    if (r.isEmpty())
        return false;
    // The parameter is the one of the document's own company, not of the company the user is
    // working in.
    const std::optional<int> esperado =
        ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, r.integer(0, QStringLiteral("id_empresa")));
    bool ok2 = false;
    const int atual = r.text(0, QStringLiteral("tpamb")).trimmed().toInt(&ok2);
    if (!esperado || !ok2)
        throw std::invalid_argument("Tipo do ambiente inválido: o parâmetro 6 ou o tpAmb do documento não é número");
    // Equal environments pass without a question, which is the normal case.
    if (*esperado == atual)
        return true;
    const QString nome = atual == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
    // A yes continues with the environment stored in the document. Neither the parameter nor the
    // document is changed, and the request rows take their tpAmb from the document.
    return Pergunta().Pergunta(QStringLiteral("Ambiente Inválido!"),
                               QStringLiteral("Tipo do Ambiente do Documento está diferente da configuração da "
                                              "empresa!\n\rDeseja continuar com o ambiente de ") +
                                   nome + QStringLiteral(" ?"),
                               false);
}

void TDmNfe::GerarAutorizacao(int id_nfe, bool Envia_Fila)
{
    // The flag is inverted: Envia_Fila true skips the status check, so a document in any state can
    // be queued, while false accepts only one in editing or rejected.
    EnfileiraAutorizacao(id_nfe, !Envia_Fila, TNfe_autorizacao{});
}

void TDmNfe::CriarAutorizacaoSemRecibo(TZOVaNFe &, int id_nfe)
{
    // A batch the authority took in while its receipt never came back: 103 sends the monitor to the situation
    // query of the key, which settles the document without sending it again.
    TNfe_autorizacao a;
    a.nfe_aut_env_cstat = 103;
    a.nfe_aut_env_xmotivo = QStringLiteral("Lote Recebido com sucesso");
    // The status check stays on, so a document that has meanwhile left the editing and rejected
    // states is not queued again.
    EnfileiraAutorizacao(id_nfe, true, a);
}

// Common path of both authorization requests. `a` comes with only the fields special to the
// request filled in, none for an ordinary one, and gets its document here. An id of zero or less,
// or one without a document, ends without a message.
void TDmNfe::EnfileiraAutorizacao(int id_nfe, bool verificaStatus, TNfe_autorizacao a)
{
    if (id_nfe <= 0)
        return;
    TDBConnection &c = aux();
    const std::optional<TNfe> nfe = leNfe(c, id_nfe);
    if (!nfe)
        return;
    const int status = nfe->id_status.value_or(0);
    // This first check answers early, before the user is asked anything. It does not protect the
    // write, since the status can change until the row is locked.
    if (verificaStatus && status != stnEdicao && status != stnRejeitada)
    {
        Pergunta().Mensagem(QStringLiteral("Autorização não permitida!"),
                            QStringLiteral("Autorização não permitida para o status atual do documento fiscal!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // The question may wait for the user for a long time, so it comes before the transaction;
    // asked later, it would hold the row lock all that while.
    if (!VerificaAmbiente(id_nfe))
        return;
    // The request row and the move to the queue go together, under the document's lock: a second console or
    // the monitor that came first leaves it in a state this request no longer fits.
    TDBTransaction tx(c);
    const std::optional<int> agora = TravaNfe(c, id_nfe);
    // Without the status check, only a deleted document stops the request at this point.
    if (!agora || (verificaStatus && *agora != stnEdicao && *agora != stnRejeitada))
    {
        Pergunta().Mensagem(QStringLiteral("Autorização não permitida!"), MensagemStatusAtualNfe(c, id_nfe),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    a.id_nfe = id_nfe;
    // Each request adds its own row and leaves earlier ones in place. GerarCancelamento and
    // GerarCartaCorrecao read the last of the rows for the protocol or key.
    InsereLinhaNfe(c, a);
    c.exec(QStringLiteral("UPDATE nfe SET id_status = :fila WHERE id = :id"),
           {{QStringLiteral("fila"), int(stnFila)}, {QStringLiteral("id"), id_nfe}});
    tx.commit();
}

// Records a cancellation request for an authorized document. The document's status is not touched
// here: only the nfe_cancelamento row shows that a cancellation was asked for.
void TDmNfe::GerarCancelamento(int id_nfe, const QString &Justificativa)
{
    if (!VerificaAmbiente(id_nfe))
        return;
    TDBConnection &c = aux();
    const std::optional<TNfe> nfe = leNfe(c, id_nfe);
    if (!nfe || nfe->id_status.value_or(0) != stnAprovada)
    {
        Pergunta().Mensagem(QStringLiteral("Cancelamento não permitido!"),
                            QStringLiteral("Cancelamento permitido apenas para notas autorizadas!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    if (!textoValido(Justificativa, QStringLiteral("Cancelamento não permitido!")))
        return;
    const std::vector<TNfe_ide> ide = LeLinhasNfe<TNfe_ide>(c, id_nfe);
    const std::vector<TNfe_autorizacao> aut = LeLinhasNfe<TNfe_autorizacao>(c, id_nfe);
    std::vector<TNfe_cancelamento> canc = LeLinhasNfe<TNfe_cancelamento>(c, id_nfe);
    TDBTransaction tx(c);
    // The optional is compared directly: a deleted document gives nullopt, which differs from
    // stnAprovada and so takes the refusal branch as well.
    if (TravaNfe(c, id_nfe) != stnAprovada)
    {
        Pergunta().Mensagem(QStringLiteral("Cancelamento não permitido!"), MensagemStatusAtualNfe(c, id_nfe),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // A document keeps one cancellation row. A new request takes over the last row with its
    // identity and updates it below; only the first request inserts.
    TNfe_cancelamento l = canc.empty() ? TNfe_cancelamento{} : canc.back();
    l.id_nfe = id_nfe;
    l.nfe_can_tpamb = ide.empty() ? std::nullopt : ide.back().tpamb;
    l.nfe_can_nprot = aut.empty() ? QString() : aut.back().nfe_aut_proc_nprot;
    l.nfe_can_chnfe = aut.empty() ? QString() : aut.back().nfe_aut_proc_chnfe;
    // Without a key from the authorization, as when the document has no such row, the key stored
    // in the document itself is used.
    if (l.nfe_can_chnfe.isNull())
        l.nfe_can_chnfe = nfe->id_chave;
    // On the clock of the document's state (its cUF), as the event carries that state's offset.
    l.nfe_can_dhevento = HoraDoServidorNoEstado(
        c, QString::fromStdString(CodigoParaUF(ide.empty() || !ide.back().cuf ? 0 : *ide.back().cuf)));
    l.nfe_can_xjust = Justificativa.trimmed();
    // A reused row may still hold the answer to an earlier attempt. It is cleared so that it
    // cannot be taken for the answer to this one.
    l.nfe_can_proc_cstat.reset();
    l.nfe_can_proc_xmotivo = QString();
    if (canc.empty())
        InsereLinhaNfe(c, l);
    else
        AtualizaLinhaNfe(c, l);
    tx.commit();
}

// Asks for a range of numbers to be voided, starting from a document that was never authorized. It
// follows the path of the other requests, with one more condition: the issuer must have a tax
// number on the document.
void TDmNfe::GerarInutilizacao(int id_nfe, int inicial, int final)
{
    if (!VerificaAmbiente(id_nfe))
        return;
    TDBConnection &c = aux();
    const std::optional<TNfe> nfe = leNfe(c, id_nfe);
    // -1 stands for a missing document, so it is refused with the same message as a wrong status.
    const int status = nfe ? nfe->id_status.value_or(0) : -1;
    if (status != stnEdicao && status != stnRejeitada)
    {
        Pergunta().Mensagem(QStringLiteral("Inutilização não permitida!"),
                            QStringLiteral("Inutilização não permitida para o status atual do documento fiscal!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    const std::vector<TNfe_ide> ides = LeLinhasNfe<TNfe_ide>(c, id_nfe);
    const std::vector<TNfe_emit> emits = LeLinhasNfe<TNfe_emit>(c, id_nfe);
    std::vector<TNfe_inutilizacao> inus = LeLinhasNfe<TNfe_inutilizacao>(c, id_nfe);
    // Missing rows become empty structures, so the fields below turn out empty or zero instead of
    // reading past the end of a vector.
    const TNfe_ide ide = ides.empty() ? TNfe_ide{} : ides.back();
    const TNfe_emit emitente = emits.empty() ? TNfe_emit{} : emits.back();
    // The authority takes the voiding by the issuer's CNPJ: without it the request cannot even be stored.
    const QString cnpjEmitente = emitente.cnpj.trimmed().isEmpty() ? emitente.cpf : emitente.cnpj;
    // The CPF stands in when the CNPJ is blank, so the request is refused only when neither leaves
    // anything after fRemoveChar.
    if (fRemoveChar(cnpjEmitente).isEmpty())
    {
        Pergunta().Mensagem(QStringLiteral("Inutilização não permitida!"),
                            QStringLiteral("A empresa emitente não tem CNPJ cadastrado: informe-o no cadastro da "
                                           "empresa e faça a inutilização novamente."),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    TDBTransaction tx(c);
    const std::optional<int> agora = TravaNfe(c, id_nfe);
    // A deleted document gives nullopt, which differs from both states, so it is refused here too.
    if (agora != stnEdicao && agora != stnRejeitada)
    {
        Pergunta().Mensagem(QStringLiteral("Inutilização não permitida!"), MensagemStatusAtualNfe(c, id_nfe),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    TNfe_inutilizacao l = inus.empty() ? TNfe_inutilizacao{} : inus.back();
    l.id_nfe = id_nfe;
    l.nfe_inu_tpamb = ide.tpamb;
    // The year comes from the issue date of the document, not from today: a document issued in
    // December and voided in January keeps the old year.
    l.nfe_inu_ano = ide.demi.isValid() ? std::optional<int>(ide.demi.year()) : std::nullopt;
    l.nfe_inu_cnpj = cnpjEmitente;
    l.nfe_inu_mod = ide.mod.toInt();
    l.nfe_inu_serie = ide.serie;
    // A bound of zero or less takes the document's own number. With number 120, the arguments 0
    // and 0 void 120 to 120, and 118 and 0 void 118 to 120.
    l.nfe_inu_nnfini = inicial > 0 ? inicial : ide.nnf.value_or(0);
    l.nfe_inu_nnffin = final > 0 ? final : ide.nnf.value_or(0);
    l.nfe_inu_xjust = QStringLiteral("NUMERACAO INUTILIZADA DEVIDO A PROBLEMAS TECNICOS");
    l.nfe_inu_proc_cstat.reset();
    l.nfe_inu_proc_xmotivo = QString();
    if (inus.empty())
        InsereLinhaNfe(c, l);
    else
        AtualizaLinhaNfe(c, l);
    // Unlike a cancellation, this moves the document to the queue. It shares the transaction with
    // the request row, so neither is stored without the other.
    c.exec(QStringLiteral("UPDATE nfe SET id_status = :fila WHERE id = :id"),
           {{QStringLiteral("fila"), int(stnFila)}, {QStringLiteral("id"), id_nfe}});
    tx.commit();
}

// Records a correction letter for an authorized document. Each letter is a row of its own with the
// next sequence number, so earlier letters stay, and the document's status does not change.
void TDmNfe::GerarCartaCorrecao(int id_nfe, const QString &Justificativa)
{
    if (!VerificaAmbiente(id_nfe))
        return;
    TDBConnection &c = aux();
    const std::optional<TNfe> nfe = leNfe(c, id_nfe);
    if (!nfe || nfe->id_status.value_or(0) != stnAprovada)
    {
        Pergunta().Mensagem(QStringLiteral("Carta de Correção não permitida!"),
                            QStringLiteral("Carta de Correção não permitido para o status atual do documento fiscal!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    if (!textoValido(Justificativa, QStringLiteral("Carta de Correção não permitida!")))
        return;
    const std::vector<TNfe_ide> ide = LeLinhasNfe<TNfe_ide>(c, id_nfe);
    const std::vector<TNfe_autorizacao> aut = LeLinhasNfe<TNfe_autorizacao>(c, id_nfe);
    TDBTransaction tx(c);
    // The sequence is read inside the transaction that writes the letter, under a lock of the document row, so
    // two letters requested at once cannot take the same number.
    if (TravaNfe(c, id_nfe) != stnAprovada)
    {
        Pergunta().Mensagem(QStringLiteral("Carta de Correção não permitida!"), MensagemStatusAtualNfe(c, id_nfe),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    // COALESCE turns the missing maximum of a document without letters into 0, so its first letter
    // gets number 1; after a third one the next gets 4.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT COALESCE(MAX(nfe_car_nseqevento), 0) AS ultimo FROM nfe_carta_correcao "
                              "WHERE id_nfe = :id"),
               {{QStringLiteral("id"), id_nfe}});
    TNfe_carta_correcao l;
    l.id_nfe = id_nfe;
    l.nfe_car_tpamb = ide.empty() ? std::nullopt : ide.back().tpamb;
    // Here an empty key also falls back to the one stored in the document, not only a missing
    // authorization row.
    l.nfe_car_chnfe =
        aut.empty() || aut.back().nfe_aut_proc_chnfe.isEmpty() ? nfe->id_chave : aut.back().nfe_aut_proc_chnfe;
    // On the clock of the document's state (its cUF), as the event carries that state's offset.
    l.nfe_car_dhevento = HoraDoServidorNoEstado(
        c, QString::fromStdString(CodigoParaUF(ide.empty() || !ide.back().cuf ? 0 : *ide.back().cuf)));
    l.nfe_car_nseqevento = r.integer(0, QStringLiteral("ultimo")) + 1;
    l.nfe_car_xcorrecao = Justificativa.trimmed();
    InsereLinhaNfe(c, l);
    tx.commit();
}

// ---- tax rules ----------------------------------------------------------------------------------------------------

int TDmNfe::RegraOperacao(int pId_operacao_empresa, int pId_Produto, int pId_Ncm, int pCfop_origem, int pId_UF,
                          int pConsumidorFinal, int pContribuinte, int pTipoTributo)
{
    // Every applying rule holds, column by column, the item's value or the "any" value (0, -1): ordering each
    // column descending puts the rule that names the value first, criterion by criterion.
    static const QString sql = QStringLiteral(
        "SELECT r.id FROM operacao_empresa_regra r "
        "JOIN operacao_empresa oe ON oe.id = r.id_operacao_empresa JOIN empresa e ON e.id = oe.id_empresa "
        "WHERE r.id_operacao_empresa = :ope "
        "AND CASE WHEN e.emp_crt = 3 THEN r.id_icms_cst > -1 ELSE r.id_icms_csosn > 0 END "
        "AND COALESCE(r.id_produto, 0) IN (0, :produto) AND COALESCE(r.id_ncm, 0) IN (0, :ncm) "
        "AND COALESCE(r.id_ncm_grupo, 0) IN (0, :capitulo) AND COALESCE(r.id_ncm_subgrupo, 0) IN (0, :posicao) "
        "AND COALESCE(r.id_cfop_origem, 0) IN (0, :cfop) AND COALESCE(r.id_uf, 0) IN (0, :uf) "
        "AND r.ope_reg_indfinal IN (-1, :indfinal) AND r.ope_reg_indiedest IN (-1, :indiedest) "
        "AND r.ope_reg_tipo_tributo IN (-1, :tipo) "
        "AND r.ope_reg_vigencia_inicial <= CURRENT_DATE AND r.ope_reg_vigencia_final >= CURRENT_DATE "
        "ORDER BY COALESCE(r.id_uf, 0) DESC, COALESCE(r.id_cfop_origem, 0) DESC, r.ope_reg_tipo_tributo DESC, "
        "r.ope_reg_indfinal DESC, r.ope_reg_indiedest DESC, COALESCE(r.id_produto, 0) DESC, "
        "COALESCE(r.id_ncm, 0) DESC, COALESCE(r.id_ncm_subgrupo, 0) DESC, COALESCE(r.id_ncm_grupo, 0) DESC, "
        "r.ope_reg_vigencia_inicial, r.ope_reg_vigencia_final LIMIT 1");
    // A null id column counts as 0, "any". Since the state is ordered before the product, for
    // state 25 and product 7 a rule naming state 25 and any product wins over one naming product 7
    // and any state. Among rules equal in every criterion the earliest start date wins, then the
    // earliest end. Companies with emp_crt 3 see only rules with an ICMS CST, the others only
    // rules with a CSOSN. The query runs on the main connection, so it does not see uncommitted
    // changes of the auxiliary one.
    const TDBResult r = DM->unConn->exec(sql, {{QStringLiteral("ope"), pId_operacao_empresa},
                                               {QStringLiteral("produto"), pId_Produto},
                                               {QStringLiteral("ncm"), pId_Ncm},
                                               {QStringLiteral("capitulo"), CapituloNcm(pId_Ncm)},
                                               {QStringLiteral("posicao"), PosicaoNcm(pId_Ncm)},
                                               {QStringLiteral("cfop"), pCfop_origem},
                                               {QStringLiteral("uf"), pId_UF},
                                               {QStringLiteral("indfinal"), pConsumidorFinal},
                                               {QStringLiteral("indiedest"), pContribuinte},
                                               {QStringLiteral("tipo"), pTipoTributo}});
    return r.integer(0, QStringLiteral("id"));
}

TRegraImpostoNfe TDmNfe::LeRegraImposto(int id, bool regimeNormal, QString *cfop)
{
    // The CFOP is an inner join, so a rule without one reads as not found. The tax codes are left
    // joins, so a rule may lack any of them and still be read.
    const TDBResult r = aux().exec(
        QStringLiteral(
            "SELECT c.cfop_codigo, ci.cst_icms_codigo, cs.csosn_icms_codigo, r.ope_reg_icms_orig, "
            "r.ope_reg_icms_modbc, r.ope_reg_icms_picms, r.ope_reg_icms_predbc, r.ope_reg_icms_modbcst, "
            "r.ope_reg_icms_pmvast, r.ope_reg_icms_predbcst, r.ope_reg_icms_picmsst, "
            "r.ope_reg_icms_motdesicms, r.ope_reg_icms_pbcop, r.ope_reg_icms_pdif, "
            "r.ope_reg_aliq_complementar, cp.cst_pis_codigo, r.ope_reg_pis_ppis, cc.cst_cof_codigo, "
            "r.ope_reg_cofins_pcofins, cip.cst_ipi_codigo, r.ope_reg_ipi_pipi "
            "FROM operacao_empresa_regra r JOIN cfop c ON c.id = r.id_cfop "
            "LEFT JOIN cst_icms ci ON ci.id = r.id_icms_cst "
            "LEFT JOIN csosn_icms cs ON cs.id = r.id_icms_csosn "
            "LEFT JOIN cst_pis cp ON cp.id = r.id_pis_cst LEFT JOIN cst_cofins cc ON cc.id = r.id_cofins_cst "
            "LEFT JOIN cst_ipi cip ON cip.id = r.id_ipi_cst WHERE r.id = :id"),
        {{QStringLiteral("id"), id}});
    TRegraImpostoNfe g;
    // Without a rule the caller gets the default structure, and `cfop` is left untouched.
    if (r.isEmpty())
        return g;
    const auto v = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    // Rates read exactly as the server keeps them; a null one reads as zero.
    auto moeda = [&r](const char *coluna) { return r.currency(0, QLatin1String(coluna)); };
    // A null stays "no value" instead of becoming 0, which in modbc is a code of its own.
    auto opcional = [&v](const char *coluna) {
        const QVariant x = v(coluna);
        return x.isNull() ? std::optional<int>() : x.toInt();
    };
    if (cfop)
        *cfop = v("cfop_codigo").toString();
    g.regimeNormal = regimeNormal;
    // `regimeNormal` picks which of the two code columns is used. It must agree with the company's
    // regime that RegraOperacao filtered by, or the code is taken from the column that the filter
    // did not check.
    g.codigoIcms = regimeNormal ? v("cst_icms_codigo").toString() : v("csosn_icms_codigo").toString();
    g.orig = v("ope_reg_icms_orig").toInt();
    g.modbc = opcional("ope_reg_icms_modbc");
    g.picms = moeda("ope_reg_icms_picms");
    g.predbc = moeda("ope_reg_icms_predbc");
    g.modbcst = opcional("ope_reg_icms_modbcst");
    g.pmvast = moeda("ope_reg_icms_pmvast");
    g.predbcst = moeda("ope_reg_icms_predbcst");
    g.picmsst = moeda("ope_reg_icms_picmsst");
    g.motdesicms = opcional("ope_reg_icms_motdesicms");
    // A null leaves pbcop unset, so that a missing percentage can be told from one of zero. The
    // IPI rate below is treated the same way.
    if (!v("ope_reg_icms_pbcop").isNull())
        g.pbcop = moeda("ope_reg_icms_pbcop");
    g.pdif = moeda("ope_reg_icms_pdif");
    g.aliqComplementar = moeda("ope_reg_aliq_complementar");
    g.cstPis = v("cst_pis_codigo").toString();
    g.ppis = moeda("ope_reg_pis_ppis");
    g.cstCofins = v("cst_cof_codigo").toString();
    g.pcofins = moeda("ope_reg_cofins_pcofins");
    g.cstIpi = v("cst_ipi_codigo").toString();
    if (!v("ope_reg_ipi_pipi").isNull())
        g.pipi = moeda("ope_reg_ipi_pipi");
    return g;
}

// ---- finance --------------------------------------------------------------------------------------------------------

bool TDmNfe::Boleto_Bancario(qint64 id_documento, qint64 id_receber, bool remessa, bool email, bool imprime,
                             bool pdfNfe)
{
    // Finance is an optional part: without it the user gets a warning and the caller false, and
    // nothing else happens.
    if (!fFinanceiro)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Rotina de boleto bancário não disponível!"),
                            TPerguntaNfe::tmAviso);
        return false;
    }
    fFinanceiro->Boleto_Bancario(id_documento, id_receber, remessa, email, imprime, pdfNfe);
    // True means that the request was handed on, not that the slip was made, as no result comes
    // back from the call.
    return true;
}

bool TDmNfe::Envia_Email(const QString &Email, const QString &ID_Receber, const QString &Anexo)
{
    // Same contract as Boleto_Bancario: false only when finance is not there, true once the e-mail
    // has been handed on.
    if (!fFinanceiro)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Rotina de e-mail do boleto não disponível!"),
                            TPerguntaNfe::tmAviso);
        return false;
    }
    fFinanceiro->Envia_Email(Email, ID_Receber, Anexo);
    return true;
}
