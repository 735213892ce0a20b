// unAgenda_PesquisarProdutos: product picker.
#include "products/unAgenda_PesquisarProdutos.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The columns a caller may search, with their SQL.
const QStringList &colunasPesquisa()
{
    static const QStringList c{QStringLiteral("pro_descricao"), QStringLiteral("pro_codigo"),
                               QStringLiteral("pro_cean"), QStringLiteral("pro_codigo_fabricante")};
    return c;
}
} // namespace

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

    connect(edPesquisa, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { seleciona(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { seleciona(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    edPesquisa->setFocus();
}

void TdfmAgenda_PesquisarProdutos::setCampoPesquisa(const QString &coluna, const QString &rotulo)
{
    Q_ASSERT(colunasPesquisa().contains(coluna));
    if (!colunasPesquisa().contains(coluna))
        return;
    campo_pesquisa = coluna;
    lblCampoBusca->setText(rotulo);
}

TDBResult TdfmAgenda_PesquisarProdutos::Consulta(const QString &texto, const QString &coluna, bool origemAgenda,
                                                 bool somenteComposto, int idEmpresa, int idLocal, int idUsuario)
{
    const QString c = colunasPesquisa().contains(coluna) ? coluna : QStringLiteral("pro_descricao");
    // A schedule package is a product with a periodicity, services included; the stock windows pick goods with a
    // batch. The place, when given, must belong to a company in scope (the given one, or the user's).
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, u.uni_sigla, fn_produto_estoque_fisico(p.id) AS estoque "
            "FROM produto p JOIN unidade_medida u ON u.id = p.id_unidade_medida "
            "LEFT JOIN produto_dado d ON d.id_produto = p.id "
            "WHERE (CASE WHEN :agenda THEN COALESCE(d.pro_dad_periodicidade_dias, 0) > 0 "
            "ELSE NOT COALESCE(p.pro_servico, false) AND EXISTS (SELECT 1 FROM produto_lote b WHERE b.id_produto = "
            "p.id) END) "
            "AND strpos(upper(COALESCE(p.%1, '')), upper(:texto)) > 0 "
            "AND (NOT :composto OR EXISTS (SELECT 1 FROM produto_composto pc WHERE pc.id_produto = p.id)) "
            "AND EXISTS (SELECT 1 FROM empresa e LEFT JOIN local_produto l ON l.id_empresa = e.id WHERE "
            "(CASE WHEN :empresa > 0 THEN e.id = :empresa ELSE e.id IN (SELECT ue.id_empresa FROM usuario_empresa ue "
            "WHERE ue.id_usuario = :usuario) END) AND (:local = 0 OR l.id = :local)) "
            "ORDER BY strpos(upper(COALESCE(p.pro_descricao, '')), upper(:texto)) = 1 DESC, p.%1 LIMIT 1000")
            .arg(c);
    return DM->unConn->exec(sql, {{QStringLiteral("agenda"), origemAgenda},
                                  {QStringLiteral("texto"), texto.trimmed()},
                                  {QStringLiteral("composto"), somenteComposto},
                                  {QStringLiteral("empresa"), idEmpresa},
                                  {QStringLiteral("usuario"), idUsuario},
                                  {QStringLiteral("local"), idLocal}});
}

void TdfmAgenda_PesquisarProdutos::Pesquisar()
{
    try
    {
        const TDBResult r = Consulta(edPesquisa->text(), campo_pesquisa, bOrigemAgenda, bSomenteComposto,
                                     localID_EMPRESA, localID_LOCAL, DM->getUserID());
        fIds.clear();
        TDBResult visiveis;
        for (int i = 0; i < r.rows.size(); ++i)
        {
            fIds << r.value(i, QStringLiteral("id")).toInt();
            visiveis.rows.append(r.rows[i].mid(1)); // the shown columns follow the id
        }
        PreencheGrade(grid, visiveis, 4);
        lblTotal->setText(fIds.isEmpty() ? QStringLiteral("<Nenhum registro encontrado>")
                                         : QStringLiteral("Total registro: %1").arg(fIds.size()));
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
    if (linha < 0 || linha >= fIds.size())
        return;
    id_produto = fIds[linha];
    pro_codigo = grid->item(linha, 0)->text();
    pro_descricao = grid->item(linha, 1)->text();
    accept();
}
