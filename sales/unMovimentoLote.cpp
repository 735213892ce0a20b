// unMovimentoLote: stock movement by lot.
#include "sales/unMovimentoLote.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"
#include "sales/uLotesProduto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Sets a grid of lots beside the movement pages inherited from TdfmMovimentoEstoque and narrows
// those pages to the current lot. A search loads the product's lots, fills the grid, makes the
// first lot current and then reloads the movements; a later change of row reloads them too.
// filtro() adds the current lot's id to the base class's filter. Rows of the grid and rows of
// `lotes` share one index, so the two must be replaced together and the grid must not be sorted on
// its own.
const QVector<TColunaGrade> &colunasLotes()
{
    // What tells the lots apart first, so that the balance shows without scrolling.
    static const QVector<TColunaGrade> c{{"id", "ID"},
                                         {"pro_lot_lote", "Lote"},
                                         {"loc_pro_nome_local", "Local"},
                                         {"emp_nome", "Empresa"},
                                         {"saldo_fisico", "Saldo Fisico", 3},
                                         {"pro_lot_validade", "Validade"},
                                         {"nfe_entrada", "Nfe Entrada"},
                                         {"pro_lot_cfop", "CFOP"},
                                         {"pro_lot_partida", "Partida"},
                                         {"pro_lot_fabricante", "Fabricante"},
                                         {"pro_lot_data_fabricacao", "Data Fabricação"},
                                         {"pro_lot_ativo", "Lote Ativo"}};
    return c;
}
} // namespace

TdfmMovimentoLote::TdfmMovimentoLote(QWidget *parent)
    : TdfmMovimentoEstoque(parent, QStringLiteral("Impressão personalizada movimento de estoque por produto e lote"))
{
    setObjectName(QStringLiteral("dfmMovimentoLote"));
    setWindowTitle(QStringLiteral("..:: | Movimento de Estoque por Lote | ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    // The lots stand at the side of the movement pages.
    grdLotes = NovaGrade(this, colunasLotes());
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->setMinimumWidth(420);
    // The cast relies on the base class having built its window on a QVBoxLayout. The index is
    // taken before the pages are removed, so that the new row lands in their old place.
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    const int posicao = raiz->indexOf(pcPaginas);
    raiz->removeWidget(pcPaginas);
    auto *lado = new QHBoxLayout;
    lado->addWidget(grdLotes, 1);
    lado->addWidget(pcPaginas, 1);
    raiz->insertLayout(posicao, lado, 1);
    // Moving along the columns of one row reloads nothing, and row -1, reported when no cell is
    // current, is passed over.
    connect(grdLotes, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha >= 0 && linha != anterior && linha < lotes.rows.size())
            Filtro();
    });
}

int TdfmMovimentoLote::loteAtual() const
{
    const int linha = grdLotes->currentRow();
    return linha >= 0 && linha < lotes.rows.size() ? lotes.value(linha, QStringLiteral("id")).toInt() : 0;
}

TFiltroMovimentoEstoque TdfmMovimentoLote::filtro() const
{
    TFiltroMovimentoEstoque f = TdfmMovimentoEstoque::filtro();
    f.idLote = loteAtual();
    return f;
}

bool TdfmMovimentoLote::btnBuscarClick()
{
    try
    {
        lotes = LotesProduto::AtivosPorLocal(idProduto);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    {
        // Choosing the first row would run Filtro through the signal. With it blocked the
        // movements load once, below, and also for a product without lots, whose lot id is then 0.
        const QSignalBlocker b(grdLotes);
        PreencheGrade(grdLotes, lotes, colunasLotes());
        grdLotes->resizeColumnsToContents();
        if (grdLotes->rowCount() > 0)
            grdLotes->setCurrentCell(0, 0);
    }
    return Filtro();
}

QString TdfmMovimentoLote::textoFalhaBusca() const
{
    return QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo... ");
}

bool TdfmMovimentoLote::Filtro()
{
    return carregaMovimentos();
}
