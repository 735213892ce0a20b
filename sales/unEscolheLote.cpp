// unEscolheLote: the lot and stock place chooser of the counter sale.
#include "sales/unEscolheLote.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "sales/uLotesProduto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lets the user pick one lot and stock place of a product from a modal list. The constructor's
// query result stays in fLotes, and table row k shows record k of it, so the confirm handler finds
// the ids by the current row's index alone. Confirming by button or double click copies them to
// idLote and idLocal and accepts the dialog. EscolheLoteLocal runs the dialog on the stack and
// passes the two ids to its caller only after that acceptance.
TdfmEscolheLote::TdfmEscolheLote(int idProduto, int idEmpresa, const QString &descricao, QWidget *parent)
    : QDialog(parent), fLotes(LotesProduto::MovidosNaEmpresa(idProduto, idEmpresa))
{
    setObjectName(QStringLiteral("dfmEscolheLote"));
    setWindowTitle(QStringLiteral("..::| Lote e local do produto |::.."));
    setMinimumSize(640, 300);
    auto *v = new QVBoxLayout(this);
    lblProduto = new QLabel(QStringLiteral("Produto: ") + descricao, this);
    v->addWidget(lblProduto);
    grdLotes = new QTableWidget(int(fLotes.rows.size()), 5, this);
    grdLotes->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Nº Lote"), QStringLiteral("Validade"),
                                         QStringLiteral("Local do produto"), QStringLiteral("Saldo Físico")});
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLotes->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grdLotes->verticalHeader()->setVisible(false);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Rows are filled in the result's own order and sorting is left off. btnConfirmarClick indexes
    // fLotes by the table row, so a sorted table would return the ids of another lot.
    for (int k = 0; k < fLotes.rows.size(); ++k)
    {
        auto l = [&](const char *coluna) { return fLotes.value(k, QString::fromLatin1(coluna)); };
        // The balance takes the Brazilian form with three decimals: 1234.5 is shown as
        // "1.234,500".
        const QStringList t = {l("id_lote").toString(), l("pro_lot_lote").toString(), l("pro_lot_validade").toString(),
                               l("loc_pro_nome_local").toString(), br.toString(l("saldo").toDouble(), 'f', 3)};
        for (int c = 0; c < t.size(); ++c)
        {
            auto *it = new QTableWidgetItem(t[c]);
            if (c == 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLotes->setItem(k, c, it);
        }
    }
    // With the first row preselected, confirming at once takes the first lot.
    if (grdLotes->rowCount() > 0)
        grdLotes->selectRow(0);
    v->addWidget(grdLotes, 1);
    auto *b = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    b->addStretch();
    b->addWidget(btnConfirmar);
    b->addWidget(btnCancelar);
    v->addLayout(b);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmEscolheLote::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdLotes, &QTableWidget::cellDoubleClicked, this, &TdfmEscolheLote::btnConfirmarClick);
}

void TdfmEscolheLote::btnConfirmarClick()
{
    const int linha = grdLotes->currentRow();
    // An empty list has no current row (-1), so it ends here too: the message is shown and the
    // dialog stays open until the user cancels.
    if (linha < 0 || linha >= fLotes.rows.size())
    {
        Mensagem(QStringLiteral("Selecione o lote do produto!"), MsgInformation);
        return;
    }
    idLote = fLotes.value(linha, QStringLiteral("id_lote")).toInt();
    idLocal = fLotes.value(linha, QStringLiteral("id_local")).toInt();
    accept();
}

bool EscolheLoteLocal(QWidget *parent, int idProduto, int idEmpresa, const QString &descricao, int &idLote,
                      int &idLocal)
{
    TdfmEscolheLote d(idProduto, idEmpresa, descricao, parent);
    // On cancel the caller's idLote and idLocal are left as they were.
    if (d.exec() != QDialog::Accepted)
        return false;
    idLote = d.idLote;
    idLocal = d.idLocal;
    return true;
}
