// uEntradaNfe: what the supplier entry writes on the fiscal side beside the mirror's groups (which go through
// GravaDocumentoNfe): the groups cleared before a mirror is written again, the converted CFOP of an item, and the
// tax rule an entry learns for its operation and company.
#pragma once

#include <QString>
#include <QVariant>

class TDBConnection;

// Removes the document-level groups of the mirror `idNfe` (identification, issuer, recipient, totals, transport,
// places, requests and events), so that the entry writes them again; the NF-e row and its items stay.
void ApagaGruposEntradaNfe(TDBConnection &c, int idNfe);

// Undoes the link of the mirror `idNfe` to the commercial document `idDocumento` (the entry writes it again).
void DesligaDocumentoNfe(TDBConnection &c, int idNfe, qint64 idDocumento);

// The converted CFOP `idCfop` on the first product line of product `idProduto` in the mirror `idNfe`; nothing
// when it has none.
void GravaCfopConvertidoNfe(TDBConnection &c, int idNfe, int idProduto, const QVariant &idCfop);

// The fiscal operation `idOperacao` of company `idEmpresa`: the first registered, added when there is none.
int OperacaoEmpresaEntrada(TDBConnection &c, int idOperacao, int idEmpresa);

// A rule an entry learns: for its product, NCM, source CFOP and State, the CFOP and the ICMS of the item, valid
// for any final consumer, taxpayer indicator and tax kind from 2000 to 2099.
struct TRegraEntrada
{
    int idOperacaoEmpresa = 0;
    int idProduto = 0;
    QString ncm;         // its digits, filled to eight with zeros on the left
    QVariant cfopOrigem; // null when the item has none
    int cfop = 0;
    QVariant csosn, cst; // one of them, by the company's regime
    double picms = 0, predbc = 0;
    int origem = 0;
    QVariant uf; // null when the supplier's State is not known
};
void InsereRegraEntrada(TDBConnection &c, const TRegraEntrada &r);
