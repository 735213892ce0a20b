// unDmMDFE: the MDF-e data module TDmMDFE (global DmMDFE): an MDF-e built from authorised NF-e into its mirror
// tables, the engine set up for its company, the MDF-e loaded, signed and keyed from the mirror, and the queue's
// requests (authorisation, closing) sent and their answers stored.
//
// The module asks and tells through its TPerguntaNfe (a logging default, answering every question with its default,
// until the program sets its own); the look-ups of vehicle and driver and the DAMDFE print are hooks the program
// sets, so that no routine of the module opens a window. Writes go through bound parameters; a generation is one
// transaction on the auxiliary connection.
//
// Status of an MDF-e (mdfe.id_status): 0 in edition, 1 authorised, 4 denied, 5 rejected or failed, 6 waiting in
// the monitor's queue, 8 closed.
#pragma once

#include "core/catalogues/uCodigos.h"
#include "issuing/unDmNfePergunta.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class TDBConnection;
struct TDBResult;
namespace pmdfe
{
class TZOVaMDFe;
}

// What a DAMDFE print needs: the engine holds the MDF-e loaded from the stored XML.
struct TImpressaoMdfe
{
    QByteArray modelo; // report 88's template text
    QString sistema;
    bool cancelada = false;
    bool semJanelas = false; // unattended: straight to the printer, `copias` copies
    int copias = 1;
};

class TDmMDFE : public QObject
{
    Q_OBJECT
public:
    explicit TDmMDFE(QObject *parent = nullptr);
    ~TDmMDFE() override;

    void setPergunta(TPerguntaNfe *p) { fPergunta = p; }
    TPerguntaNfe &Pergunta() { return fPergunta ? *fPergunta : fPerguntaPadrao; }
    // The look-ups of the generation: the chosen row's id, 0 for none. Unset: nothing is chosen.
    std::function<int(const QString &titulo)> EscolheVeiculo, EscolheCondutor;
    // The DAMDFE printer; unset, a print is only logged.
    std::function<void(pmdfe::TZOVaMDFe &, const TImpressaoMdfe &)> Imprime;
    // Folder of the PFX files searched by the company's certificate serial number (the certificate store of this
    // platform); empty: the folder "Certificado" beside the program.
    QString PastaCertificados;
    // Called on the engine after every set-up (the tests point it at their authority).
    std::function<void(pmdfe::TZOVaMDFe &)> AposConfigurar;

    // The module's own engine, its log and status events bound to the two handlers below.
    pmdfe::TZOVaMDFe &ZOVaMDFe1() { return *fMotor; }
    // The engine's events: a log line (the handled flag left as it came, so an engine error still raises) and a
    // status change, handed to these hooks; the monitor sets them, the main program leaves them empty.
    std::function<void(const std::string &)> LogMotor;
    std::function<void()> StatusMotor;
    void ZOVaMDFe1GerarLog(const std::string &ALogLine, bool &Tratado);
    void ZOVaMDFe1StatusChange();

    // ---- generation -----------------------------------------------------------------------------------------------
    // One MDF-e of the NF-e `Lista_id_nfe` (ids as text) under operation `id_operacao`, in status 0 (6 with its
    // request row when `Envia_Fila`). True when written and numbered; a refusal is told and leaves nothing.
    bool GerarMdfe(const QStringList &Lista_id_nfe, int id_operacao, bool Envia_Fila, int *id_mdfe = nullptr);

    // ---- set-up and loading -----------------------------------------------------------------------------------
    void ConfiguraPastas(pmdfe::TZOVaMDFe &engine);
    void ConfiguraPastasMDFe(pmdfe::TZOVaMDFe &engine) { ConfiguraPastas(engine); }
    // Creates `pasta` when it does not exist (one level).
    static void CriaPasta(const QString &pasta);
    bool ConfiguraZovamdfe(pmdfe::TZOVaMDFe &engine, int id_mdfe, int Vempresa);
    bool VerificaAmbiente(int id_mdfe);
    // Loads, signs and keys MDF-e `id_mdfe` on `engine`; false when it or its ide row is missing. Signing and
    // database failures raise.
    bool CarregaMDFE(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug, bool geraLog);
    // mdfe.id_chave as the last load found it.
    const QString &ChaveAnterior() const { return fChaveAnterior; }
    // Whether the last set-up asked for synchronous sending (parameter 112 "1").
    bool EnvioSincrono() const { return fSincrono; }

    // What keeps the company's certificate from being read by an engine set up by ConfiguraZovamdfe, in the user's
    // words: what is missing and where it goes. Empty when the certificate loads.
    QString FaltaCertificado(pmdfe::TZOVaMDFe &engine);

    // ---- queue requests and sending ---------------------------------------------------------------------------
    void GerarAutorizacao(int id_mdfe, bool Envia_Fila);
    void EnviarAutorizacao(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug);
    void ConsultarAutorizacao(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug);
    // The answer of a synchronous sending: an MDF-e the authority confirmed is authorised, stored and printed.
    void EnviadoSicrono(pmdfe::TZOVaMDFe &engine, QStringList &Log, QStringList &LogDebug, int id_mdfe);
    void GerarEncerramento(int id_mdfe);
    void EnviarEncerramento(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log);

    // ---- console requests ---------------------------------------------------------------------------------------
    // "Consultar": an MDF-e in status 5 whose batch was received (103) and whose protocol was not found (217) goes
    // back to the queue for the query back; false (told) otherwise.
    bool ReconsultarAutorizacao(int id_mdfe);
    // "Voltar para Edição": status 6 back to 0 (the request row stays); false (told) for another status, and while
    // the current request's batch has left for the authority with no answer stored.
    bool VoltarParaEdicao(int id_mdfe);
    // "Verifica Status": a request row marked 103 "Consulta Status MDFe" and status 6, for the monitor's query back.
    bool VerificaStatus(int id_mdfe);
    // "Importar XML do Arquivo": the file's MDF-e becomes the stored XML, read without DTD or network; only an MDF-e
    // whose key is this one's (any key while this one has none). False (told) when refused.
    bool ImportarXML(int id_mdfe, const QString &arquivo);

    // ---- stored XML and print -----------------------------------------------------------------------------------
    // The exact bytes under `pId_xml`, a new row when there is none; returns the row's id. Committed.
    int GravarXML(const QByteArray &pXml, int pId_xml);
    QByteArray LerXML(int pId_xml);
    bool SalvaXML(int pId_xml, const QString &PathArquivo);
    bool CapturarXML(int pId_xml, const QString &PathArquivo);
    void ImprimirDAMDfeFastA4(int id_mdfe, int Copias, bool semJanelas = false);

    static QString SistemaImpressao();

private:
    TDBConnection &aux();
    // The manifest to `st` from the queue (closed: from authorised too), in one statement that holds it. An
    // authorisation, denial or closing is the authority's answer, kept over a manifest taken back meanwhile
    // (logged); a rejection leaves the state another actor set (logged, false).
    bool status(int id_mdfe, int st, QStringList &Log);
    int idXml(int id_mdfe);
    int requisicaoAtual(int id_mdfe);
    void GravaAutorizacaoEnvio(pmdfe::TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log);
    void GravaAutorizacaoProc(pmdfe::TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log);
    void autorizado(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug, bool imprime);
    // The log of a failure after the authority's answer was stored (query back, synchronous answer).
    void falhaDaConsulta(pmdfe::TZOVaMDFe &engine, const std::exception &e, QStringList &Log);
    void assinaEGuardaChave(pmdfe::TZOVaMDFe &engine, int id_mdfe, int id_xml, int id_ide);
    bool certificadoNoPrazo(const QDate &vencimento);
    bool configuraSeguranca(pmdfe::TZOVaMDFe &engine, const TDBResult &empresa,
                            const std::function<QString(int)> &parametro);
    bool configuraAmbiente(pmdfe::TZOVaMDFe &engine, const TDBResult &empresa, int Vempresa,
                           const std::function<QString(int)> &parametro);
    bool respostaPelaChave(pmdfe::TZOVaMDFe &engine, int id_mdfe, const QString &chave, QStringList &Log,
                           QStringList &LogDebug, std::optional<int> &codigo);
    void enviaLote(pmdfe::TZOVaMDFe &engine, int id_mdfe, QStringList &Log, QStringList &LogDebug);
    bool respostaParcial(pmdfe::TZOVaMDFe &engine, int id_req, int id_mdfe, QStringList &Log);
    void falhaDoEnvio(pmdfe::TZOVaMDFe &engine, int id_mdfe, const std::exception &e, std::optional<int> codigo,
                      QStringList &Log);
    void log(QStringList &l, const QString &texto);

    std::unique_ptr<pmdfe::TZOVaMDFe> fMotor;
    TPerguntaNfe *fPergunta = nullptr;
    TPerguntaNfeRegistro fPerguntaPadrao;
    QString fChaveAnterior = QStringLiteral("0");
    bool fSincrono = false;
};

extern TDmMDFE *DmMDFE;
