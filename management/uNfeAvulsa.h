// uNfeAvulsa: the rows of an NF-e made by hand (the console's new document and the placeholders of a voided
// number range): the header, the identification group and the issuer group copied from the company.
#pragma once

#include "core/catalogues/uCodigos.h"
#include "issuing/uEstadoNfe.h"

#include <QString>

#include <optional>

class TDBConnection;

struct TNfeAvulsa
{
    int idEmpresa = 0;
    int idPessoaEndereco = 1;
    int idOperacao = kOperacaoNfe;
    QString modelo = QStringLiteral("55");
    int serie = 0;
    int nnf = 0;
    std::optional<int> tpamb; // the company's configured environment; none leaves it to the editor
};

// Writes the three rows in one transaction on `c` (joining the caller's when one is open, whose commit then
// decides) and returns the new nfe.id. Dates are the server's. Database failures raise EDatabaseError and, in a
// transaction of its own, leave nothing.
int GravaNfeAvulsa(TDBConnection &c, const TNfeAvulsa &a);

// The first number of `inicial`..`final` the company already holds in that model and series, as a document's own
// number or inside the range of a voiding request, or 0 when the whole range is free.
int FaixaEmUso(TDBConnection &c, int idEmpresa, const QString &modelo, int serie, int inicial, int final);

// The placeholder of the voided range `a.nnf`..`final`, written in one transaction on `c` under the lock of every
// numbering series of the company in that model and series (the one the numbering takes), whose counters then move
// past `final`: a note numbered meanwhile is seen by the check, and no series issues a voided number afterwards.
// Returns the placeholder's id, or 0 with nothing written when a number of the range is in use (FaixaEmUso).
int GravaFaixaInutilizada(TDBConnection &c, const TNfeAvulsa &a, int final);

// Whether the document has a voiding request the monitor has not answered yet.
bool TemPedidoInutilizacao(TDBConnection &c, int idNfe);
