// uDocumentoGerencial: the rules of the document maintenance apart from its window: the document list's filter,
// the items of listed documents as counter-sale lines, and the merging of those lines into a sale.
#pragma once

#include "core/data/DBConnection.h"
#include "sales/uVenda.h"

#include <QDate>
#include <QSet>

#include <functional>
#include <optional>

class TDBQuery;

struct TFiltroDocumentos
{
    int idEmpresa = 0;  // 0: every company
    int idVendedor = 0; // 0: every seller
    bool filtraData = true;
    QDate inicial, final;
};

// The refusal of a filter: the final date before the initial one, or no company when parameter 52 asks for one.
std::optional<QString> VerificaFiltroDocumentos(const TFiltroDocumentos &f);

// Opens `q` on the documents of the filter that have installments and a seller, by emission and id. The seller
// and period apply with or without a company, so that a seller locked to his own documents stays locked.
void AbreDocumentos(TDBQuery &q, const TFiltroDocumentos &f);
// Opens `q` on the items of the same documents, one row per item, by document and item order.
void AbreItensDocumentos(TDBQuery &q, const TFiltroDocumentos &f);

// A counter-sale line from the current row of an item list opened by AbreItensDocumentos. An item without a stock
// movement takes the first place of `idEmpresaDocumento` ("LOCAL PADRAO", 1 when the document has no company);
// with `precoLista` the line keeps the list's price of the product (term price when set) as its original.
TItemVenda LinhaDoItem(const TDBQuery &itens, int idEmpresaDocumento, bool precoLista);

// The id of the first stock place of a company; 1 when it has none or the read fails.
int Pegar_ID_Local_Empresa(int idEmpresa);

// Adds `linha` to `itens`: each line of the same product code takes its quantity (and its gross unit price) when
// grouping is accepted (`agrupar` asks the first time; `aceito` keeps the answer for the rest of the run);
// otherwise, or when no line took it, it becomes a new line numbered after the last.
void IncluiLinhaClonada(QVector<TItemVenda> &itens, TItemVenda linha, bool &aceito,
                        const std::function<bool()> &agrupar);

// The logged-in user as the seller his documents are locked to: his person when it is a salesperson.
struct TVendedorUsuario
{
    bool master = false;
    QString nome; // the user's name
    int idPessoa = 0;
};
std::optional<TVendedorUsuario> VendedorDoUsuario(int idUsuario);
// The user's default company when it is active: id and name.
std::optional<std::pair<int, QString>> EmpresaPadraoAtiva(int idUsuario);

// The transport of a document and its first volume, as the counter sale takes it over.
struct TFreteDocumento
{
    int idTransportadora = 0; // person id; 0 when none
    QString placa;
    std::optional<int> modFrete;
    int volumes = 0;
    QString especie, marca, numeracao;
    double pesoBruto = 0, pesoLiquido = 0;
};
std::optional<TFreteDocumento> FreteDoDocumento(int idDocumento);
