// uDadosEtiquetas: what the label windows read and write: the product of a label with its price-list-1 prices
// and physical balance, its barcode, manufacturer code and location, and the company names printed on labels.
#pragma once

#include "core/data/DBConnection.h"
#include "products/uEtiquetaEpl2.h"

#include <QString>
#include <QVector>

#include <optional>

// The product as the label windows read it (main connection): id, pro_codigo, pro_cean, pro_descricao,
// pro_codigo_fabricante, mar_descricao, lis_pro_preco, lis_pro_preco_prazo and estoque_fisico; no row for a
// product without a price in list 1.
TDBResult ProdutoEtiqueta(int idProduto);
// The id of the product with that code, 0 for none.
int IdProdutoPorCodigo(const QString &codigo);
// Whether any product has that barcode.
bool BarrasEmUso(const QString &codigo);
// Whether the product has a barcode already.
bool ProdutoTemBarras(int idProduto);
// Writes the product's barcode at once.
void GravaBarrasProduto(int idProduto, const QString &codigo);
struct TFabricanteLocal
{
    QString fabricante, localizacao;
};
std::optional<TFabricanteLocal> FabricanteLocalizacao(int idProduto);
// The company's name; the trade name of company 1, which the labels print.
QString NomeEmpresaEtiqueta(int idEmpresa);
QString FantasiaEmpresaPrincipal();
// The nutrition facts of the product's first produto_nutricao row (auxiliary connection); empty without one.
TNutricaoProduto NutricaoProduto(int idProduto);
// An active label model: its id, labels across and eti_descricao, which names its layout.
struct TModeloEtiqueta
{
    int id = 0, colunas = 0;
    QString descricao;
};
// The active label models by id.
QVector<TModeloEtiqueta> ModelosEtiquetaAtivos();
