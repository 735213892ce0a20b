// uItensSalvos: the counter sale's saved item lists: the item table as self-describing bytes (JSON, one object
// per row with every field; money as its exact four-decimal text) and the rows of table `arquivo` of type 6 that
// hold them.
#pragma once

#include "sales/uVenda.h"

#include <QByteArray>

// The rows as bytes, and back; ItensDeBytes raises std::runtime_error on bytes that are no item list.
QByteArray ItensParaBytes(const QVector<TItemVenda> &itens);
QVector<TItemVenda> ItensDeBytes(const QByteArray &bytes);

// Inserts and commits one `arquivo` row for the items on the auxiliary connection, named after the seller and
// the server's date; returns its id. Raises on a database failure after rolling back.
int SalvaItensVenda(const QVector<TItemVenda> &itens, const QString &vendedor);
// The items of saved list `idArquivo`; empty when the row does not exist.
QVector<TItemVenda> CarregaItensVenda(int idArquivo);

constexpr int TIPO_ARQUIVO_ITENS_VENDA = 6;
QString TelaVendaRapida(); // "Tela de Venda Rápida"
