// uEstadoNfe: the changes of a document's state and request rows asked from outside the issuing module: the NF-e
// console's commands, the discard of a standalone note and the monitor's preparation of a test document. The
// mirror is written here alone; the console and the monitor call these.
//
// Each state change reads the state under the document's lock and changes it in the same transaction by a
// statement that holds its condition, so a monitor or another console acting meanwhile is seen, never overwritten.
#pragma once

#include <QString>

class TDBConnection;

// Whether an authorisation request of the document was answered with an authorising protocol (100 or 150).
bool TemProtocoloAutorizacao(TDBConnection &c, int idNfe);

// "Verifica Status da Nota": a status query request (103) carrying the document's XML, and the document queued
// (6), both or neither.
void PedeConsultaStatus(TDBConnection &c, int idNfe);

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

// Points the document at the stored XML `idXml`.
void LigaXmlNfe(TDBConnection &c, int idNfe, int idXml);

// Removes a standalone note still in edition (its groups follow by cascading keys); any other state is kept.
void DescartaNfeAvulsa(TDBConnection &c, int idNfe);

// The monitor's test of a document: queued again without its key, in homologation and dated today, both or
// neither. A document the authority has settled (approved up to denied) is never sent again: that would ask a
// second authorisation.
enum class TPreparoTesteNfe
{
    Preparada,
    Ausente,  // no such document
    Liquidada // settled by the authority
};
TPreparoTesteNfe PreparaNfeTeste(TDBConnection &c, int idNfe);
