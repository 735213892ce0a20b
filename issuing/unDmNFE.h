// unDmNFE: the NF-e issuing data module TDmNfe (global DmNfe): fiscal request rows and document status, the
// tax-rule choice and the generation of the mirror of an NF-e from a sale document.
//
// The module asks and tells through its TPerguntaNfe (a logging default until the program sets its own); no
// routine opens a window. A document is written in one transaction on the auxiliary connection and read back
// whole by nfe.id (unDmNfeTabelas.h). Database failures reach the caller as EDatabaseError unless a routine
// says otherwise; refusals are told through the prompt and write nothing.
//
// Document status (nfe.id_status, table status): 0 in edition, 1 authorised, 2 cancelled, 3 voided, 4 denied,
// 5 rejected or failed, 6 waiting in the monitor's queue, 7 contingency, 8 closed (MDF-e only). Each update of
// the column fires nfe_tr_movimento_estoque_fiscal, the fiscal stock movement.
#pragma once

#include "core/catalogues/uCodigos.h"
#include "issuing/unDmNfePergunta.h"
#include "issuing/unDmNfeTabelas.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDBConnection;
class TZOVaNFe;
class TZOVaIBPTax;
class Currency; // base/Currency.h, kept out of this header for moc as below
class QTemporaryDir;
class QWidget;
class TInfEvento;
class TRetInfEvento;
struct TRegraImpostoNfe; // unDmNfeImpostos.h, kept out of this header for moc (it cannot read <concepts>)

// One print of a stored document as the module asks it of the printing service: the XML is loaded into the
// engine (the document list for a DANFE, the event list for a letter), the settings are applied to the chosen
// component, which becomes the engine's DANFE, and the output is made. An unset optional leaves the
// component's value from the previous print; an empty template clears it, and the component then refuses.
struct TImpressaoDocumento
{
    enum TComponente
    {
        icA4,   // the A4 component (DANFE of either model, letters)
        icCupom // the NFC-e ticket component
    };
    enum TSaida
    {
        isImprimir,  // preview or printer
        isPdf,       // "<key>-nfe.pdf" in `pasta`
        isEvento,    // the event on preview or printer
        isEventoPdf, // "<event id>-procEventoNFe.pdf" in `pasta`
    };
    // The A4 print's own presentation: software text, decimals and masks, logo stretching.
    struct TFormato
    {
        QString sistema;
        int qCom = 2;
        QString maskqCom;
        int vUnCom = 2;
        QString maskvUnCom;
        bool expandeLogo = false;
    };
    struct TMargens
    {
        double inferior, superior, esquerda, direita;
    };

    TComponente componente = icA4;
    TSaida saida = isImprimir;
    QByteArray xml;
    QByteArray modelo; // the template text, for the DANFE or the event as `saida` says
    QByteArray logo;   // the picture's bytes, empty for none
    bool cancelada = false;
    QString pasta;
    std::optional<QString> impressora;
    std::optional<bool> preview, setup, exibeFatura;
    std::optional<TMargens> margens;
    std::optional<TFormato> formato;
};

// The DANFE printing service (printing builds it; the program sets it on the module).
class TImpressaoNfe
{
public:
    virtual ~TImpressaoNfe() = default;
    // Makes the print; the path of the PDF written for the PDF outputs, empty otherwise. Report-engine and
    // component errors (no template, an unreadable XML) raise.
    virtual QString Imprime(TZOVaNFe &engine, const TImpressaoDocumento &pedido) = 0;
    // The first page of the agronomic prescription `id_receituario` (report 35), `copias` copies in one job,
    // straight to `impressora`; false when the report has no template.
    virtual bool ImprimeReceituario(int id_receituario, const QString &impressora, int copias) = 0;
    // Why no prescription can print now (the report's template missing or not granted), empty when one can: asked
    // before an ART number is taken for it.
    virtual QString MotivoSemReceituario() { return {}; }
};

// The ART numbers a prescription takes: the products register's routines (the program sets them on the module).
// Both run on the given connection, inside its transaction.
struct TNumeracaoArtNfe
{
    // The next number of a block, the block's row locked until the transaction ends: (block id, number), nullopt
    // when no block has numbers left.
    std::function<std::optional<std::pair<int, int>>(TDBConnection &)> toma;
    // Gives a number back after a print that failed, unless a later one of the block was taken meanwhile.
    std::function<void(TDBConnection &, int idArt, int numero)> devolve;
};

// The finance side's boleto and e-mail routines, which the module only forwards to.
class TFinanceiroNfe
{
public:
    virtual ~TFinanceiroNfe() = default;
    virtual void Boleto_Bancario(qint64 id_documento, qint64 id_receber, bool remessa, bool email, bool imprime,
                                 bool pdfNfe) = 0;
    virtual void Envia_Email(const QString &Email, const QString &ID_Receber, const QString &Anexo) = 0;
};

// The states in which a document is the editor's: in edition, rejected, or closed. Every other state belongs to
// the authority or to the monitor's queue.
bool StatusEditavelNfe(int status);

// The document's row locked until the caller's transaction ends, and its state: the console, the editor and the
// monitor meet on one row, and a state read so holds while the caller changes it. nullopt when there is no such
// document. Outside a transaction the lock ends with the statement, so callers open one first.
std::optional<int> TravaNfe(TDBConnection &c, int idNfe);
// The document from state `de` (or `ou`) to `para` in one statement that holds it; false, nothing changed, when
// another actor moved it first (or there is no such document).
bool MudaStatusNfe(TDBConnection &c, int idNfe, int de, int ou, int para);
// The name of a state as the state table gives it ("APROVADA"), the number when the table has no such state.
QString DescricaoStatusNfe(TDBConnection &c, int status);
// What the user is told when another actor moved the document first: the state it is in now, by its name.
QString MensagemStatusAtualNfe(TDBConnection &c, int idNfe);

class TDmNfe : public QObject
{
    Q_OBJECT
public:
    explicit TDmNfe(QObject *parent = nullptr);
    ~TDmNfe() override;

    // The prompt the module asks through; null restores the logging default. Not owned. The first prompt set
    // also gets what the creation told (the IBPT table read, or its warning).
    void setPergunta(TPerguntaNfe *p);
    TPerguntaNfe &Pergunta() { return fPergunta ? *fPergunta : fPerguntaPadrao; }
    const TPerguntaNfeRegistro &PerguntaPadrao() const { return fPerguntaPadrao; }
    // The finance routines Boleto_Bancario and Envia_Email forward to. Not owned.
    void setFinanceiro(TFinanceiroNfe *f) { fFinanceiro = f; }
    TFinanceiroNfe *Financeiro() const { return fFinanceiro; }

    // ---- request rows and status ------------------------------------------------------------------------------
    bool VerificaAmbiente(int id_nfe);
    void GerarAutorizacao(int id_nfe, bool Envia_Fila);
    // Queues a document in status 0 or 5 as a batch received without its receipt (103 "Lote Recebido com
    // sucesso"), for the monitor to settle by the situation of its key. The engine is not used.
    void CriarAutorizacaoSemRecibo(TZOVaNFe &engine, int id_nfe);
    void GerarCancelamento(int id_nfe, const QString &Justificativa);
    void GerarInutilizacao(int id_nfe, int inicial, int final);
    void GerarCartaCorrecao(int id_nfe, const QString &Justificativa);

    // ---- engine configuration ---------------------------------------------------------------------------------
    // The module's own engine, its log and status events bound to the two handlers below.
    TZOVaNFe &ZOVaNFe1();
    // The engine's events: a log line (the handled flag left as it came, so an engine error still raises) and a
    // status change, handed to these hooks; the monitor sets them, the main program leaves them empty.
    std::function<void(const std::string &)> LogMotor;
    std::function<void()> StatusMotor;
    void ZOVaNFe1GerarLog(const std::string &ALogLine, bool &Tratado);
    void ZOVaNFe1StatusChange();
    // Configures `engine` for document `id_nfe` (`Vempresa` negative; -1 also compares the document's environment
    // with its company's) or for company `Vempresa`: certificate, security libraries, state, layout, time-outs,
    // environment, model, emission form and, for an NFC-e, the security code. False when a check failed (each
    // told through the prompt; the other settings are applied all the same); nothing set without a row. A
    // security parameter naming a Windows back-end is read as the OpenSSL, libcurl or libxml2 one that stands in
    // for it (one log line the first time); with OpenSSL the certificate is the company's PKCS#12.
    bool ConfiguraZovaNfe(TZOVaNFe &engine, int id_nfe, int Vempresa);
    // Schema folder (parameter 11; empty, or a Windows drive path, means Schemas/ beside the program), no file
    // saving, no preview; a folder named is created when missing.
    void ConfiguraPastas(TZOVaNFe &engine);
    // The certificate is read from the company's row by every configuration: nothing is installed beforehand.
    void Instalar_Certificado(int id_nfe) { (void)id_nfe; }
    // Synchronous batch sending (parameter 112 "1"), as the last configuration read it.
    bool EnvioSincrono() const { return fSincrono; }
    // Sends document `id_nfe` without the situation query EnviarAutorizacao makes first (the monitor's
    // developer page): the engine configured for it, the status service asked, the document loaded and signed,
    // sent as batch 1 and its answer stored as EnviarAutorizacao stores it.
    void EnviarAutorizacaoDireta(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);

    // ---- loading, signing and storing ---------------------------------------------------------------------------
    // Rebuilds document `idnfe` in `engine` (configured for it by ConfiguraZovaNfe) from its mirror, signs it,
    // writes its key and numeric code back, stores the signed XML (GravarXML, nfe.id_xml) and validates it
    // against the published schema. A failure of signing, generation or validation marks every authorisation
    // row 99 with its text, sets status 5, logs to `Log` and answers false (the key and XML stored before a
    // validation failure stay); a malformed mirror (an NCM that is not a number, a code outside the layout) or a
    // database error raises before anything is signed. Time-stamped lines go to `Log` and `LogDebug`.
    // `daFila`: the monitor's pass, which picked the document queued (6 or 7); a document it reads in another
    // state (taken back to edition meanwhile) is left as it is, and false is answered with the reason logged.
    bool CarregaNFE(TZOVaNFe &engine, int idnfe, QStringList &Log, QStringList &LogDebug, bool geraLog,
                    bool daFila = false);
    // The one writer of table xml: the exact bytes under `pId_xml`, a new row when 0; returns the row's id.
    // On the main connection, committing its open transaction; on the one given, inside its caller's transaction.
    int GravarXML(const QByteArray &pXml, int pId_xml, TDBConnection *conexao = nullptr);
    QByteArray LerXML(int id_xml);
    // nfe.id_chave as the last CarregaNFE found it ("0" for a document never signed before).
    const QString &ChaveAnterior() const { return fChaveAnterior; }

    // ---- authorisation sending, for the monitor ------------------------------------------------------------
    // The authorisation of a queued document (status 6 without an answer code, or 7 after a connection failure):
    // situation query by key, the batch unless the key is known, the answers stored and the status settled.
    // Nothing raises: errors are logged to `Log` ("E: Exception : ==> " lines).
    // Only the authority's answer or a fault of the document itself (a stored code, number or date the layout
    // has no place for) rejects it (status 5, the reason in the request). A transient failure (the database,
    // the certificate store, the network) leaves it queued for the next pass; a transport failure before any
    // answer with parameter 131 "TRUE" marks 999 "PROBLEMAS DE CONEXAO AO SEFAZ" and status 7 (an NFC-e in
    // offline contingency), without it writes the reason and keeps it queued. A duplicate answer (204, 539) is
    // settled by the situation query, never as a rejection. A batch that left without an answer stored is the
    // authority's for TempoProcessamentoLote seconds: until then the document is only asked after, never sent
    // again, and never put into contingency under a new key. An accepted batch still in processing keeps 103
    // and status 6. An authorised document not printed yet is printed (an NFC-e's receipt by parameter 44
    // copies, an NF-e's A4 DANFE by parameter 9), and so is the receipt of an NFC-e that went into contingency.
    void EnviarAutorizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    // Seconds a batch whose answer was not seen stays the authority's: twice the time the engine waits for an
    // answer (the configured web-service time-out), so that an answer late past the time-out is still awaited.
    static int TempoProcessamentoLote(const TZOVaNFe &engine);
    // The result of a batch accepted with 103, by the situation of the key.
    void ConsultarAutorizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);

    // A pending cancellation of an authorised document: answered from the situation when the authority already
    // has it cancelled (no event), else sent as an event; 135 sets status 2, another answer code leaves 1.
    // A correction letter, sent with its stored sequence; the status does not change. A number-range voiding:
    // 102, 256 and 563 set status 3, any other answer 5. None raises: errors are logged and, when no answer
    // came, the request stays pending.
    void EnviarCancelamento(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    void EnviarCartaCorrecao(TZOVaNFe &engine, int id_nfe, QStringList &Log);
    void EnviarInutilizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log);

    // ---- stored XML, files and e-mail --------------------------------------------------------------------------
    // The stored bytes to a file (false, with nothing written, when the row or its text is missing or on an error)
    // and a file's bytes into a stored row.
    bool SalvaXML(int pId_xml, const QString &PathArquivo);
    bool CapturarXML(int pId_xml, const QString &PathArquivo);
    // Prepares the files of one document for an e-mail: sequence 1 starts a new e-mail in a folder of its own,
    // 2 and above add the next document of a batch (whose e-mail carries only xmlzip.zip and pdfzip.zip).
    // Files by status: "-edi", "-nfe"/"-nfce" (with "-cce" for an accepted correction letter, and "-can" when
    // cancelled), "-inu", "-den", "-rej" after the key; none in status 6 or 7. Errors raise.
    void PreparaEmailNfe(int id_nfe, int pSequencia, bool pComPdf);
    // Sends what was prepared; direct: unattended, the result is whether it went. Otherwise the window goes to
    // the program's hook (setMostraEmail), which shows it.
    bool EnviaEmailNfe(int pSequencia, const QString &pEmail, const QString &pAssunto, bool EnviaDireto);
    QString PastaEmail() const;
    void setMostraEmail(std::function<void(QWidget *)> f) { fMostraEmail = std::move(f); }

    // ---- printing ------------------------------------------------------------------------------------------------
    // The printing service the routines below go through; without one they tell the user and do nothing. Not owned.
    void setImpressao(TImpressaoNfe *i) { fImpressao = i; }
    // The ART numbering the prescriptions take their numbers from; without it they tell the user and do nothing.
    void setNumeracaoArt(TNumeracaoArtNfe n) { fNumeracaoArt = std::move(n); }
    // The DANFE from the stored XML (templates 14 for model 55; 19 for model 65 when parameter 94 is exactly
    // "Ticket", else 18) with preview and printer dialog; then nfe_ide.impresso is "S". `Copias` is not used: the
    // component and its dialog give the copies. No stored XML: the warning "Não encontrou arquivo xml!". An
    // unknown document, a missing template or a model without one raise.
    void ImprimirDanfeFastA4(int id_nfe, int Copias);
    // The DANFE of an NFC-e on the ticket component, template 19.
    void ImprimirDanfeFastCupom(int id_nfe, int Copias);
    // The A4 DANFE (14, or 18 for an NFC-e) as PDF in `pasta`; the file written, empty when nothing was.
    QString SalvarNfeFastPdf(int id_nfe, const QString &pasta);
    // The accepted correction letter of highest sequence on template 16, printed or as PDF in `pasta`.
    void ImprimirCCe(int id_nfe);
    QString SalvarCCeFastPdf(int id_nfe, const QString &pasta);
    // One agronomic prescription per item whose product has a prescription template, for an authorised NF-e
    // that has none yet: each takes the next number of an active form block of an agronomist (locked while it is
    // taken, so two workstations never share a number), is committed, then printed. When no block has numbers
    // left the walk stops and nothing more is written. Database errors raise.
    void Imprimir_Receituario(int id_nfe);
    // The prescriptions `receituarios` the NF-e issued, printed again: two copies of each in one job straight to
    // the company's NF-e printer, as the agronomist and the customer each keep one; no preview, no number taken.
    // Why one could not print, empty when all did.
    QString Reimprimir_Receituario(int id_nfe, const QVector<int> &receituarios);
    // The identification of the issuing software printed on the DANFE.
    static QString SistemaImpressao();

    QString EmailDestinatario, EmailAssunto, EmailTexto, EmailChave1;
    int EmailEmpresa = 0;

    // ---- approximate tax burden (Law 12.741/2012) ------------------------------------------------------------
    // The module's IBPT tax-burden table, loaded from the built-in table when the module is created.
    TZOVaIBPTax &ZOVaIBPTax1() { return *fZOVaIBPTax1; }
    // The national federal rate (percent, four decimals) of code `ncm` in that table, exact match; 0 when the
    // code is not there or the table has no rows.
    Currency pCalculaTotalTributario(const QString &ncm) const;

    // ---- generation from a sale document ---------------------------------------------------------------------
    // Writes the mirror of an NF-e (model 55) or NFC-e (65) of sale document `id_documento` for fiscal operation
    // `id_operacao`, numbered from the operation's series, and with `Envia_Fila` its authorisation request in
    // status 6, all in one transaction on the auxiliary connection. `Agrupa_Nfe_entrada`: 0 one line per item,
    // 1 items grouped by product and price, 2 or more the id of an entry document whose lots' items are taken
    // at the entry's prices. True when the document was committed (its id in `id_nfe`); refusals and failures
    // are told through the prompt and leave nothing, the number included.
    bool GerarNotaFiscal(qint64 id_documento, int id_operacao, bool Envia_Fila, int Agrupa_Nfe_entrada, qint64 &id_nfe);
    // Whether the recipient address is complete enough for model "55", "65" or, empty, any model; tells the
    // first missing datum.
    bool VerificaDestinatarioNFE(qint64 id_pessoa_endereco, const QString &ModeloFiscal);
    // Whether every product of the document has an NCM; tells the first one without.
    bool VerificaProdutosNFE(qint64 id_documento);

    // ---- tax rules ------------------------------------------------------------------------------------------------
    // The most specific valid rule of the company's operation for the item; 0 when none applies.
    int RegraOperacao(int pId_operacao_empresa, int pId_Produto, int pId_Ncm, int pCfop_origem, int pId_UF,
                      int pConsumidorFinal, int pContribuinte, int pTipoTributo);
    // The settings of rule `id` for the item groups, with its CFOP code in `cfop`.
    TRegraImpostoNfe LeRegraImposto(int id, bool regimeNormal, QString *cfop = nullptr);

    // ---- finance ---------------------------------------------------------------------------------------------------
    // Forward to the finance routines; without them the user is told and nothing happens (false).
    bool Boleto_Bancario(qint64 id_documento, qint64 id_receber, bool remessa, bool email, bool imprime, bool pdfNfe);
    bool Envia_Email(const QString &Email, const QString &ID_Receber, const QString &Anexo);

    // Minimum length of a cancellation justification or correction text: the authority refuses shorter ones
    // (schema type TJust / xCorrecao, 15 characters), and such a request would block the queue.
    static constexpr int kTamanhoMinimoTexto = 15;

    // The auxiliary connection, connected with the main connection's values when it is not.
    TDBConnection &aux();

private:
    bool CarregaXmlGuardado(TZOVaNFe &engine, int id_xml);
    struct TDocumentoImpresso;
    std::optional<TDocumentoImpresso> documentoImpresso(int id_nfe);
    std::optional<QByteArray> cartaAceita(int id_nfe);
    QString imprime(const TImpressaoDocumento &pedido);
    std::optional<TRetInfEvento> EnviaEvento(TZOVaNFe &engine, const TInfEvento &evento);
    // A new authorisation row `a` of the document and status 6, in one transaction; with `verificaStatus` only
    // from status 0 or 5 (else the refusal is told). The environment check comes first.
    void EnfileiraAutorizacao(int id_nfe, bool verificaStatus, TNfe_autorizacao a);
    // With `engine`, the schema alerts of its document go between the routine's name and the error.
    void RegistraExcecao(QStringList &Log, const QString &rotina, const std::exception &e, TZOVaNFe *engine = nullptr);
    // The document to `status` from the states a pass works on (queued, contingency), in one statement that
    // holds them. An authorisation, denial or cancellation is the authority's answer and is recorded over a
    // document taken back meanwhile (logged); a rejection or contingency is the pass's own and leaves the state
    // another actor set (logged, false).
    bool MudaStatus(int id_nfe, int status, QStringList &Log);
    TNfe_autorizacao AutorizacaoAtual(int id_nfe);
    void GravaAutorizacao(TNfe_autorizacao &a);
    QString ChaveAuxiliar(const QString &chave) const;
    void GravaAutorizacaoEnvio(TZOVaNFe &engine, TNfe_autorizacao &a, int idXml);
    void GravaAutorizacaoProc(TZOVaNFe &engine, TNfe_autorizacao &a);
    // The steps after an authorisation: key and status 1, the processed XML, the print and, unless it went
    // before, the e-mail.
    void GravaAutorizada(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    // The writes of an authorising or denying code (status, key, processed XML); false for any other code.
    bool GravaAutorizadaOuDenegada(TZOVaNFe &engine, int id_nfe, int codigo, QStringList &Log, QStringList &LogDebug);
    // The outcome of an answered send by the code of the document's protocol in the engine's list: authorised or
    // denied is settled (true); any other code is left to the caller, which rejects it unless the service stopped.
    bool EnviadoSicrono(TZOVaNFe &engine, QStringList &Log, QStringList &LogDebug, int id_nfe);
    void Autorizada(int id_nfe, QStringList &Log, QStringList &LogDebug);
    void EnviaEmailAutorizada(int id_nfe, QStringList &Log, QStringList &LogDebug);
    // The NFC-e receipt (parameter 44 copies) or the A4 DANFE (parameter 9) of a document not printed yet;
    // errors are logged.
    void ImprimeDanfeEnvio(int id_nfe, QStringList &Log, QStringList &LogDebug);
    void GuardaProcessado(TZOVaNFe &engine, int id_nfe);
    bool PreparaDocumento(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    void FalhaConexao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    // Settles the document by the situation answer the engine holds (a code other than 217 and 0): protocol,
    // status, processed XML and print; cancellations among the events first.
    void LiquidaPelaSituacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    // The registered cancellation among the situation answer's events, recorded; false when there is none.
    bool GravaCancelamentoProc(TZOVaNFe &engine, int id_nfe, QStringList &Log);
    // The send mark of request `a` (nfe_aut_env_saida): the server's time its batch left, cleared when nothing
    // left; the row keeps it after its answer, when it only tells when the last batch went. The mark of a batch
    // leaving is refused (false, nothing written) when the document is no longer queued or the request is gone:
    // nothing may be sent then.
    bool MarcaSaidaLote(TNfe_autorizacao &a, bool saiu);
    // Seconds since the current request's last batch left with no answer stored; nullopt when none waits.
    std::optional<double> LoteSemResposta(int id_nfe);
    // A duplicate answer of the batch (204, 539): the situation settles it; false when it could not.
    bool LiquidaDuplicidade(TZOVaNFe &engine, int id_nfe, int codigo, const QString &motivo, QStringList &Log,
                            QStringList &LogDebug);
    void Envia(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug);
    void GravaCancelamentoSituacao(TZOVaNFe &engine, int id_nfe, const std::string &nProt, const QDateTime &quando,
                                   int cStat, QStringList &Log);
    // A failure of the document: state 5 and the reason in its requests, both or neither, from the state `de` or
    // `ou` it had when the caller read it. False, nothing written, when another actor changed it meanwhile.
    bool MarcaFalhaAutorizacao(int idnfe, const QString &texto, QStringList &Log, int de = stnFila,
                               int ou = stnContingencia);
    std::optional<TNfe> leNfe(TDBConnection &c, int id_nfe);
    bool textoValido(const QString &texto, const QString &titulo);
    // `linha` to the prompt's log, once in the module's life: a setting read otherwise than it says is told when
    // first met, not at every document.
    void LogUmaVez(const QString &linha);
    // The creation handler: the IBPT table loaded once, when the module is made.
    void con();
    // The IBPT table: the newest published "TabelaIBPTax<UF><versão>.csv" of the data folder, else the built-in
    // one; its version and validity logged, an expired one told as a warning.
    void CarregaTabelaIBPT();

    std::unique_ptr<TZOVaNFe> fZOVaNFe1;
    std::unique_ptr<TZOVaIBPTax> fZOVaIBPTax1;
    std::unique_ptr<QTemporaryDir> fPastaEmail;
    std::function<void(QWidget *)> fMostraEmail;
    TImpressaoNfe *fImpressao = nullptr;
    TNumeracaoArtNfe fNumeracaoArt;
    QString fChaveAnterior;
    bool fSincrono = true;
    QSet<QString> fLogados;
    std::vector<std::pair<QString, bool>> fAvisosCriacao; // (line, warning) told before a prompt was set
    TPerguntaNfe *fPergunta = nullptr;
    TPerguntaNfeRegistro fPerguntaPadrao;
    TFinanceiroNfe *fFinanceiro = nullptr;
};

extern QPointer<TDmNfe> DmNfe;
