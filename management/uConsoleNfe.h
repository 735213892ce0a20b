// uConsoleNfe: the rules of the NF-e console apart from its window: the search filter and its two queries, and
// the direct state changes of a document that do not go through the issuing module's request routines.
//
// Every value of a filter or of a command goes into its statement as a bound parameter. A document's state is
// read from the database at each command, never from the list (the monitor may have moved it meanwhile).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class TDBQuery;
class TDBConnection;

struct TFiltroNfe
{
    QDate inicial, final;                        // issue-date range, always applied
    int idEmpresa = 0;                           // 0: every company
    QString numeros;                             // blank, one number or several separated by commas
    QString chave;                               // blank or the access key
    int idOperacao = 0;                          // 0: every fiscal operation
    std::optional<QDate> spedInicial, spedFinal; // the SPED date limits, set only when ticked
    QVector<int> status;                         // empty: every state
    bool cartaCorrecao = false;
    bool saida = false;
};

// The whole numbers of a number field ("12, 15"); nullopt when any piece is not one ("12,a", "12,,15").
std::optional<QVector<int>> NumerosNfe(const QString &texto);
// The refusal of a filter (a malformed number list), or nullopt.
std::optional<QString> VerificaFiltroNfe(const TFiltroNfe &f);

// Opens `q` on the documents of the filter, one row each with its newest authorisation request and newest
// correction letter, by operation description, company name and number. Only fiscal operations of the NF-e and
// NFC-e operation types (29, 33) are listed, never an NF-e of a cancelled goods entry (operation 5).
void AbreListaNfe(TDBQuery &q, const TFiltroNfe &f);
// Opens `q` on the items of the same documents, by document and item number.
void AbreItensNfe(TDBQuery &q, const TFiltroNfe &f);

// The descriptions of the document states, alphabetically, for the state filter.
QStringList DescricoesStatus(TDBConnection &c);
// The state of description `descricao`, nullopt when no state has it.
std::optional<int> IdStatusPorDescricao(TDBConnection &c, const QString &descricao);
// The e-mails of a recipient's address as the console shows them, "address (contact)", in the order registered.
QStringList EmailsDestinatario(TDBConnection &c, int idPessoaEndereco);

// ---- document state ------------------------------------------------------------------------------------------

// nfe.id_status of the document, -1 when there is no such document.
int StatusNfe(TDBConnection &c, int idNfe);
// Whether an authorisation request of the document was answered with an authorising protocol (100 or 150).
bool TemProtocoloAutorizacao(TDBConnection &c, int idNfe);

// The model of the document's identification ("55", "65"), empty when it has none.
QString ModeloNfe(TDBConnection &c, int idNfe);

// What "Contigência" decides on: the document's company, state and model and the answer to its newest
// authorisation request (0 and empty when it has none).
struct TEnvioNfe
{
    int empresa = 0;
    int status = 0;
    QString modelo;
    int cstat = 0;
    QString xmotivo;
};
// nullopt when there is no such document or it has no identification.
std::optional<TEnvioNfe> UltimoEnvioNfe(TDBConnection &c, int idNfe);

// "Verifica Status da Nota": a status query request (103) carrying the document's XML, and the document queued
// (6), both or neither.
void PedeConsultaStatus(TDBConnection &c, int idNfe);

// Each state change below reads the state under the document's lock and changes it in the same transaction, so a
// monitor or another console acting meanwhile is seen, never overwritten.

// "Consultar Lote Não Localizado": for a rejected document whose newest authorisation request was sent as a
// status query (103) and answered "not found" (217), its result is cleared and the document queued again (6).
// True when it changed.
bool ReabreLoteNaoLocalizado(TDBConnection &c, int idNfe);

// "Voltar Nfe para Edição" for a document in the queue: its unanswered authorisation requests that never left
// (never sent, or a status query without result) are removed and the document goes back to edition, both or
// neither. Refused, with nothing changed, when the document is no longer queued, when the authority has
// authorised it, and while a batch has left without an answer.
enum TVoltaEdicao
{
    veVoltou,
    veStatus,          // not in the queue (any more)
    veProtocolo,       // an authorising protocol is stored
    veLoteSemResposta, // a batch left and its answer is not known
};
TVoltaEdicao VoltaParaEdicao(TDBConnection &c, int idNfe);

// "Mudar para a data atual": issue and exit dates to the server's date, exit time to its time. True when the
// document was in edition or rejected (any other state is left as it is).
bool MudaParaDataAtual(TDBConnection &c, int idNfe);

// "Contigência": the identification group in contingency emission (model 55: 7, otherwise 9) with the server's
// time and the fixed justification, and the document in state 7, both or neither. False, nothing changed, when
// the document is no longer in edition or rejected.
bool EntraEmContingencia(TDBConnection &c, int idNfe, const QString &modelo);
// The way back of a failed contingency: the newest authorisation request marked 999 with `texto` (at most 254
// characters are kept), normal emission and state 5; nothing when the document has left state 7 meanwhile.
void DesfazContingencia(TDBConnection &c, int idNfe, const QString &texto);

// ---- stored XML and prescriptions ----------------------------------------------------------------------------

// nfe.id_xml of the document, 0 when it has none. `bloqueia` locks the document's row until the caller's
// transaction ends (an import that replaces the XML).
int IdXmlNfe(TDBConnection &c, int idNfe, bool bloqueia = false);
// Points the document at the stored XML `idXml`.
void LigaXmlNfe(TDBConnection &c, int idNfe, int idXml);
struct TXmlNfe
{
    QString chave;
    QByteArray xml;
};
// The document's access key and the text of its stored XML; nullopt when it has no stored XML.
std::optional<TXmlNfe> XmlNfe(TDBConnection &c, int idNfe);
// The prescriptions issued with the document, in the order they were issued.
QVector<int> ReceituariosNfe(TDBConnection &c, int idNfe);

// The XML text of a file an import accepts: well-formed, without a document type declaration (nothing is read
// from a DTD or the network). nullopt with the reason in `erro` otherwise.
std::optional<QByteArray> LeXmlImportado(const QString &arquivo, QString &erro);
