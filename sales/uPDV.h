// uPDV: the keyboard point of sale's sale in memory, apart from its window: the rung-up items, their running
// total and the supervised cancel of one item. Nothing is written to the database.
#pragma once

#include "base/Currency.h"

#include <QString>
#include <QVector>

#include <optional>

struct TItemPDV
{
    int id_produto = 0;
    QString descricao;
    double quantidade = 0;
    double preco = 0;
    Currency total() const;
};

class TVendaPDV
{
public:
    void Adiciona(const TItemPDV &item) { fItens.push_back(item); }
    const QVector<TItemPDV> &Itens() const { return fItens; }
    Currency Total() const;

    // Deletes item `linha` when the typed login and password are those of an active user holding permission 215;
    // the refusal message otherwise. The password is compared as the database's md5 of the text.
    std::optional<QString> CancelaItem(int linha, const QString &login, const QString &senha);

private:
    QVector<TItemPDV> fItens;
};
