// unAgenda_PesquisarProdutos: product picker.
#include "products/unAgenda_PesquisarProdutos.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uDadosPesquisaProduto.h"
#include "products/uProdutosUi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds a dialog whose search runs on each change of the text and hands one product back to its
// caller. A search fills the grid and, in step with it, the list of ids; choosing a row copies its
// id, code and description into the public fields and accepts the dialog. The caller sets the
// search column and the composite flag before the text changes, since a search reads them at that
// moment, and reads the fields after acceptance.
TdfmAgenda_PesquisarProdutos::TdfmAgenda_PesquisarProdutos(QWidget *AOwner, bool origemAgenda, int idEmpresa,
                                                           int idLocal)
    : QDialog(AOwner), localID_LOCAL(idLocal), localID_EMPRESA(idEmpresa), bOrigemAgenda(origemAgenda)
{
    setObjectName(QStringLiteral("dfmAgenda_PesquisarProdutos"));
    setWindowTitle(QStringLiteral("Pesquisar Produtos"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lblCampoBusca = new QLabel(QStringLiteral("Produto"), this);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setPlaceholderText(QStringLiteral("Digite para pesquisar..."));
    topo->addWidget(new QLabel(QStringLiteral("Campo Busca"), this));
    topo->addWidget(lblCampoBusca);
    topo->addWidget(edPesquisa, 1);
    layout->addLayout(topo);
    grid = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Sigla"),
                            QStringLiteral("Estoque")});
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 420);
    grid->setColumnWidth(2, 60);
    layout->addWidget(grid, 1);
    auto *rodape = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total registro: 0"), this);
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(btnSelecionar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(760, 460);

    // Nothing is queried at opening: the grid stays empty until the text first changes or a caller
    // runs Pesquisar itself.
    connect(edPesquisa, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { seleciona(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { seleciona(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    edPesquisa->setFocus();
}

void TdfmAgenda_PesquisarProdutos::setCampoPesquisa(const QString &coluna, const QString &rotulo)
{
    // The assertion stops a debug build; in a release build, where it vanishes, the test below
    // keeps the previous column and label.
    Q_ASSERT(ColunaPesquisaAgenda(coluna));
    if (!ColunaPesquisaAgenda(coluna))
        return;
    campo_pesquisa = coluna;
    lblCampoBusca->setText(rotulo);
}

void TdfmAgenda_PesquisarProdutos::Pesquisar()
{
    try
    {
        const TDBResult r = ConsultaProdutosAgenda(edPesquisa->text(), campo_pesquisa, bOrigemAgenda, bSomenteComposto,
                                                   localID_EMPRESA, localID_LOCAL, DM->getUserID());
        // Cleared after the query has returned, so a failed search leaves the old ids matching the
        // rows still shown.
        fIds.clear();
        TDBResult visiveis;
        for (int i = 0; i < r.rows.size(); ++i)
        {
            // fIds[i] must name the product of grid row i, because seleciona looks the id up by
            // row number; sorting the grid alone would break that.
            fIds << r.value(i, QStringLiteral("id")).toInt();
            visiveis.rows.append(r.rows[i].mid(1)); // the shown columns follow the id
        }
        PreencheGrade(grid, visiveis, 4);
        lblTotal->setText(fIds.isEmpty() ? QStringLiteral("<Nenhum registro encontrado>")
                                         : QStringLiteral("Total registro: %1").arg(fIds.size()));
        // With the first row selected, the select button works without a click in the grid.
        if (!fIds.isEmpty())
            grid->selectRow(0);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmAgenda_PesquisarProdutos::seleciona()
{
    const int linha = grid->currentRow();
    // currentRow is -1 when no row is current, as after an empty search; the dialog then stays
    // open with its result fields untouched.
    if (linha < 0 || linha >= fIds.size())
        return;
    id_produto = fIds[linha];
    pro_codigo = grid->item(linha, 0)->text();
    pro_descricao = grid->item(linha, 1)->text();
    accept();
}
