// uConsoleNfe: the rules of the NF-e console apart from its window: the search filter and its two queries, and
// the reads behind its commands (the commands' state changes are the issuing module's, uEstadoNfe).
//
// Every value of a filter or of a command goes into its statement as a bound parameter. A document's state is
// read from the database at each command, never from the list (the monitor may have moved it meanwhile).
#pragma once

#include "core/data/DBConnection.h"
#include "issuing/uEstadoNfe.h"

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
// The statements the two open, their parameters added to `p`.
QString SqlListaNfe(const TFiltroNfe &f, TDBParams &p);
QString SqlItensNfe(const TFiltroNfe &f, TDBParams &p);

// The descriptions of the document states, alphabetically, for the state filter.
QStringList DescricoesStatus(TDBConnection &c);
// The state of description `descricao`, nullopt when no state has it.
std::optional<int> IdStatusPorDescricao(TDBConnection &c, const QString &descricao);
// The e-mails of a recipient's address as the console shows them, "address (contact)", in the order registered.
QStringList EmailsDestinatario(TDBConnection &c, int idPessoaEndereco);

// ---- document state ------------------------------------------------------------------------------------------

// nfe.id_status of the document, -1 when there is no such document.
int StatusNfe(TDBConnection &c, int idNfe);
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

// ---- stored XML and prescriptions ----------------------------------------------------------------------------

// nfe.id_xml of the document, 0 when it has none. `bloqueia` locks the document's row until the caller's
// transaction ends (an import that replaces the XML).
int IdXmlNfe(TDBConnection &c, int idNfe, bool bloqueia = false);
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
