// RespostaPesquisa: the generic look-up answered by a test, the one it replaced put back at the end.
#pragma once

#include "core/unPesquisar.h"

#include <QDialog>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <functional>

// The look-up answers with its row whose first column reads the code; a code it does not list gives up.
struct TRespostaPesquisa
{
    TRespostaPesquisa() : anterior(TdfmPesquisar::exibe) {}
    ~TRespostaPesquisa() { TdfmPesquisar::exibe = anterior; }
    TRespostaPesquisa(const TRespostaPesquisa &) = delete;
    TRespostaPesquisa &operator=(const TRespostaPesquisa &) = delete;
    void Escolhe(const QString &codigo)
    {
        TdfmPesquisar::exibe = [codigo](TdfmPesquisar *p) {
            for (int r = 0; r < p->filtro->rowCount(); ++r)
                if (p->filtro->index(r, 0).data().toString() == codigo)
                {
                    p->grid->setCurrentIndex(p->filtro->index(r, 0));
                    p->SetCodigo();
                    return int(QDialog::Accepted);
                }
            return int(QDialog::Rejected);
        };
    }
    std::function<int(TdfmPesquisar *)> anterior;
};
