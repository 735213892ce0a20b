// unPesquisarProduto: product search of the counter sale.
#include "products/unPesquisarProduto.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

std::function<int(TdfmPesquisarProduto *)> TdfmPesquisarProduto::exibe = [](TdfmPesquisarProduto *d) {
    return d->exec();
};

namespace
{
// One row per searchable column: the column, its SQL over the product query, its grid column and the value of
// parameter 30 that chooses it (empty when none does).
struct TColunaPesquisa
{
    TCampoPesquisaProduto campo;
    const char *sql;
    int coluna;
    const char *titulo;
    const char *parametro;
};
constexpr TColunaPesquisa kColunas[] = {
    {TCampoPesquisaProduto::Codigo, "p.pro_codigo", 0, "Código", "Código"},
    {TCampoPesquisaProduto::Fabricante, "p.pro_codigo_fabricante", 1, "C. Fábrica", "Fabricante"},
    {TCampoPesquisaProduto::Barras, "p.pro_cean", 2, "C. Barras", "Barras"},
    {TCampoPesquisaProduto::Compatibilidade, "p.pro_compatibilidade", 3, "C. Original", "Cód. Original"},
    {TCampoPesquisaProduto::Descricao, "p.pro_descricao", 4, "Produto", "Descrição"},
    {TCampoPesquisaProduto::Marca, "m.mar_descricao", 5, "Marca", ""},
    {TCampoPesquisaProduto::Unidade, "u.uni_sigla", 6, "UNI", ""},
};
const TColunaPesquisa &coluna(TCampoPesquisaProduto c)
{
    for (const auto &k : kColunas)
        if (k.campo == c)
            return k;
    Q_ASSERT(false);
    return kColunas[0];
}

// Product grid columns and the query fields they show; "Vlr. Unitário" shows the cash or the term price.
enum ColunaProduto
{
    cpCodigo,
    cpFabricante,
    cpBarras,
    cpOriginal,
    cpProduto,
    cpMarca,
    cpUni,
    cpValor,
    cpEstoque,
    cpCompativel
};
const char *const kCamposProduto[] = {"pro_codigo",    "pro_codigo_fabricante", "pro_cean",  "pro_compatibilidade",
                                      "pro_descricao", "mar_descricao",         "uni_sigla", "lis_pro_preco_prazo",
                                      "saldo_fisico",  "saldo_compativel"};
const char *const kCamposLote[] = {"emp_nome",           "loc_pro_nome_local",      "pro_lot_lote",
                                   "pro_lot_cfop",       "pro_lot_partida",         "pro_lot_validade",
                                   "pro_lot_fabricante", "pro_lot_data_fabricacao", "nfe_entrada",
                                   "saldo_fisico"};

QString texto(const QVariant &v, bool numero)
{
    if (numero)
        return TextoNumero(v.toDouble(), 2);
    return v.toString();
}

QString milhares(int n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// Paints the selected row as the product grid asks: navy for an active product, light red for an inactive one.
class TPintaSelecao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        if (o.state & QStyle::State_Selected)
        {
            const bool inativo = index.data(Qt::UserRole).toBool();
            o.palette.setColor(QPalette::Highlight, inativo ? QColor(255, 102, 102) : QColor(0, 0, 128));
            o.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};
} // namespace

QString TdfmPesquisarProduto::Titulo(TCampoPesquisaProduto c)
{
    return QString::fromUtf8(coluna(c).titulo);
}

std::optional<TCampoPesquisaProduto> TdfmPesquisarProduto::CampoDoParametro(const QString &valor)
{
    for (const auto &k : kColunas)
        if (*k.parametro && valor == QString::fromUtf8(k.parametro))
            return k.campo;
    return std::nullopt;
}

TDBResult TdfmPesquisarProduto::ConsultaProdutos(const TFiltroPesquisaProduto &f)
{
    const QString col = QString::fromLatin1(coluna(f.campo).sql);
    const QString casamento =
        f.todosOsCampos ? QStringLiteral("COALESCE(p.pro_descricao, '') || COALESCE(p.pro_codigo, '') || "
                                         "COALESCE(p.pro_codigo_fabricante, '') || COALESCE(p.pro_cean, '') || "
                                         "COALESCE(p.pro_compatibilidade, '')")
                        : QStringLiteral("COALESCE(%1, '')").arg(col);
    QStringList lancados;
    for (int id : f.lancados)
        lancados << QString::number(id);
    // "%" and "_" typed by the cashier are plain characters of the LIKE pattern. The codes are kept in upper case
    // by the register, so the typed text in upper case is compared with them as they are. The price list row comes
    // per product from fn_lista with the product given, which is its row of fn_lista(0, 0, 0, 0, 1).
    const QString t = f.texto.trimmed().toUpper();
    QString padrao = t;
    padrao.replace(QLatin1Char('!'), QLatin1String("!!"))
        .replace(QLatin1Char('%'), QLatin1String("!%"))
        .replace(QLatin1Char('_'), QLatin1String("!_"));
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, p.pro_codigo_fabricante, u.uni_sigla, "
            "m.mar_descricao, p.id_ncm AS ncm, p.pro_custo_final, l.lis_pro_preco_minimo, l.lis_pro_preco, "
            "l.lis_pro_preco_prazo, p.pro_ativo, p.pro_compatibilidade, "
            "CASE WHEN :compativel THEN fn_produto_estoque_fisico_compativel(p.id, p.pro_compatibilidade) "
            "WHEN trim(COALESCE(p.pro_compatibilidade, '')) <> '' THEN 1.00 ELSE 0.00 END AS saldo_compativel, "
            "s.saldo_fisico, p.id = ANY (CAST(:lancados AS integer[])) AS produtolancado "
            "FROM produto p "
            "JOIN unidade_medida u ON u.id = p.id_unidade_medida "
            "LEFT JOIN marca m ON m.id = p.id_marca "
            "JOIN LATERAL fn_lista(0, 0, p.id, 0, 1) l ON true "
            "CROSS JOIN LATERAL (SELECT CASE WHEN :escopo > 0 THEN (SELECT COALESCE(sum("
            "fn_produto_estoque_fisico_por_local(p.id, lp.id)), 0) FROM local_produto lp WHERE lp.id_empresa = "
            ":escopo) ELSE fn_produto_estoque_fisico(p.id) END AS saldo_fisico) s "
            "WHERE p.id_tipo_produto <> 7 "
            "AND (:t = '' OR upper(%1) LIKE :contem ESCAPE '!' OR p.pro_codigo = :t OR p.pro_cean = :t "
            "OR p.pro_codigo_fabricante = :t) "
            "AND (NOT :ativos OR p.pro_ativo) "
            "AND (:semestoque OR round(s.saldo_fisico, 4) > 0) "
            "ORDER BY (:t <> '' AND strpos(upper(COALESCE(%2, '')), :t) = 1) DESC, %2, p.id")
            .arg(casamento, col);
    return DM->unConn->exec(
        sql, {{QStringLiteral("compativel"), f.saldoCompativel},
              {QStringLiteral("lancados"), QLatin1Char('{') + lancados.join(QLatin1Char(',')) + QLatin1Char('}')},
              {QStringLiteral("escopo"), f.escopo},
              {QStringLiteral("t"), t},
              {QStringLiteral("contem"), QLatin1Char('%') + padrao + QLatin1Char('%')},
              {QStringLiteral("ativos"), f.somenteAtivos},
              {QStringLiteral("semestoque"), f.semEstoque}});
}

TDBResult TdfmPesquisarProduto::ConsultaLotes(int idProduto, int escopo, bool semEstoque)
{
    return DM->unConn->exec(
        QStringLiteral(
            "SELECT x.* FROM (SELECT b.id, b.id_produto, b.pro_lot_cfop, b.pro_lot_partida, b.pro_lot_lote, "
            "b.pro_lot_validade, b.pro_lot_fabricante, b.pro_lot_data_fabricacao, l.id AS id_local, l.id_empresa, "
            "l.loc_pro_nome_local, e.emp_nome, "
            "COALESCE((SELECT CAST(ni.nnf AS bigint) FROM liga_documento_nfe g JOIN nfe_ide ni ON ni.id_nfe = "
            "g.id_nfe WHERE g.id_documento = b.id_documento_entrada ORDER BY g.id LIMIT 1), 0) AS nfe_entrada, "
            "fn_produto_estoque_fisico_por_lote(b.id_produto, l.id, b.id) AS saldo_fisico "
            "FROM produto_lote b CROSS JOIN local_produto l JOIN empresa e ON e.id = l.id_empresa "
            "WHERE b.id_produto = :produto AND b.pro_lot_ativo AND (:escopo <= 0 OR l.id_empresa = :escopo)) x "
            "CROSS JOIN LATERAL (SELECT CASE WHEN t.ok THEN substr(x.pro_lot_validade, 1, 2)::int END AS dia, "
            "CASE WHEN t.ok THEN substr(x.pro_lot_validade, 4, 2)::int END AS mes, CASE WHEN t.ok THEN "
            "substr(x.pro_lot_validade, 7, 4)::int END AS ano FROM (SELECT COALESCE(x.pro_lot_validade ~ "
            "'^\\d{2}/\\d{2}/\\d{4}$', false) AS ok) t) v "
            "WHERE :semestoque OR round(x.saldo_fisico, 4) > 0 "
            // Expiry is kept as dd/mm/yyyy text; an empty or unreadable one (31/02/2025 too) sorts last. Each
            // step is taken only when the one before holds, so that no cast or date can raise.
            "ORDER BY x.loc_pro_nome_local, CASE WHEN v.mes BETWEEN 1 AND 12 AND v.ano > 0 THEN CASE WHEN v.dia "
            "BETWEEN 1 AND extract(day FROM make_date(v.ano, v.mes, 1) + interval '1 month' - interval '1 day') "
            "THEN make_date(v.ano, v.mes, v.dia) END END NULLS LAST, x.saldo_fisico DESC, x.id"),
        {{QStringLiteral("produto"), idProduto},
         {QStringLiteral("escopo"), escopo},
         {QStringLiteral("semestoque"), semEstoque}});
}

TdfmPesquisarProduto::TdfmPesquisarProduto(QWidget *owner, QVector<TProdutoEscolhido> *escolhidos)
    : QDialog(owner), fEscolhidos(escolhidos)
{
    Q_ASSERT(escolhidos);
    setObjectName(QStringLiteral("dfmPesquisarProduto"));
    setWindowTitle(QStringLiteral("Pesquisar Produto"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lblCampo = new QLabel(QStringLiteral("Código:"), this);
    edPesquisa = new QLineEdit(this);
    btnCompativeis = new QPushButton(QStringLiteral("="), this);
    btnCompativeis->setToolTip(QStringLiteral("Pesquisa todos compatíveis com o produtos selecionado!"));
    btnCompativeis->setFixedWidth(32);
    chkSemEstoque = new QCheckBox(QStringLiteral("Permitir pesquisar produtos sem estoque"), this);
    topo->addWidget(lblCampo);
    topo->addWidget(edPesquisa, 1);
    topo->addWidget(btnCompativeis);
    topo->addWidget(chkSemEstoque);
    layout->addLayout(topo);

    grdProdutos = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("C. Fábrica"), QStringLiteral("C. Barras"),
                                   QStringLiteral("C. Original"), QStringLiteral("Produto"), QStringLiteral("Marca"),
                                   QStringLiteral("UNI"), QStringLiteral("Vlr. Unitário"), QStringLiteral("Estoque"),
                                   QStringLiteral("=")});
    grdProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdProdutos->horizontalHeader()->setSectionResizeMode(cpProduto, QHeaderView::Stretch);
    grdProdutos->setAlternatingRowColors(false);
    grdProdutos->setItemDelegate(new TPintaSelecao(grdProdutos));
    layout->addWidget(grdProdutos, 3);
    grdLotes = NovaGrade(this, {QStringLiteral("Empresa"), QStringLiteral("Local"), QStringLiteral("Lote"),
                                QStringLiteral("CFOP"), QStringLiteral("Partida"), QStringLiteral("Validade"),
                                QStringLiteral("Fabricante"), QStringLiteral("Fabricação"),
                                QStringLiteral("Nfe Entrada"), QStringLiteral("Estoque")});
    layout->addWidget(grdLotes, 1);

    auto *rodape = new QHBoxLayout;
    lblRegistro = new QLabel(QStringLiteral("Registro 0 de 0"), this);
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    rodape->addWidget(lblRegistro);
    rodape->addStretch();
    rodape->addWidget(btnSelecionar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(1100, 600);

    // Opening: the search column (parameter 30), the two code columns (141, 140) and the stock box (10); the
    // search stays off until the caller has set its values.
    setCampoPesquisa(
        CampoDoParametro(ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_ORDENACAO_INICIAL_NA_PESQUISA_DE_PRODUTO, 0).trimmed())
            .value_or(TCampoPesquisaProduto::Codigo));
    // These three have always been on only for the text "True" exactly.
    const auto exatamenteTrue = [](int parametro) {
        return ParametroTexto(parametro, 0).trimmed() == QLatin1String("True");
    };
    grdProdutos->setColumnHidden(
        cpBarras, !exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_COLUNA_CODIGO_BARRAS_VISIVEL_NA_TELA_BUSCA_PRODUTO));
    grdProdutos->setColumnHidden(
        cpOriginal, !exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_COLUNA_CODIGO_ORIGINAL_VISIVEL_NA_TELA_BUSCA_PRODUTO));
    chkSemEstoque->setChecked(exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO));
    fPesquisaAtiva = true;

    edPesquisa->installEventFilter(this);
    grdProdutos->installEventFilter(this);
    grdLotes->installEventFilter(this);
    connect(edPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) { edPesquisa->setText(t.toUpper()); });
    connect(btnCompativeis, &QPushButton::clicked, this, &TdfmPesquisarProduto::Compativeis);
    connect(chkSemEstoque, &QCheckBox::toggled, this, &TdfmPesquisarProduto::Pesquisar);
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPesquisarProduto::Selecionar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdProdutos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            carregaLotes();
        atualizaContador();
    });
    connect(grdProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        for (const auto &k : kColunas)
            if (k.coluna == secao)
            {
                setCampoPesquisa(k.campo);
                Pesquisar();
            }
    });
}

void TdfmPesquisarProduto::setTextoPesquisa(const QString &texto)
{
    edPesquisa->setText(texto.toUpper());
}

void TdfmPesquisarProduto::setCampoPesquisa(TCampoPesquisaProduto c)
{
    fCampo = c;
    lblCampo->setText(Titulo(c) + QLatin1Char(':'));
    pinta();
}

void TdfmPesquisarProduto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    lblRegistro->clear();
    if (ultimaPesquisa && !ultimaPesquisa->isEmpty())
        setTextoPesquisa(*ultimaPesquisa);
    edPesquisa->setFocus();
}

int TdfmPesquisarProduto::linhaProduto() const
{
    const int l = grdProdutos->currentRow();
    return l >= 0 && l < fProdutos.rows.size() ? l : -1;
}

QVariant TdfmPesquisarProduto::produto(const QString &campo) const
{
    const int l = linhaProduto();
    return l < 0 ? QVariant() : fProdutos.value(l, campo);
}

void TdfmPesquisarProduto::Pesquisar()
{
    if (!fPesquisaAtiva)
        return;
    lblRegistro->clear();
    fProdutos = {};
    fLotes = {};
    grdLotes->setRowCount(0);
    // The price column follows parameter 95 of the sale's company, which the caller may set only after opening.
    const QString preco = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_PRECO_PADRAO_NA_TELA_DA_VENDA_EMP,
                                         escopo > 0 ? escopo : DM->getEmpresa())
                              .trimmed();
    fPrecoVista = !preco.isEmpty() && preco != QLatin1String("Prazo");
    TFiltroPesquisaProduto f;
    f.texto = edPesquisa->text().trimmed();
    f.campo = fCampo;
    f.todosOsCampos =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_DA_PESQUISA_DO_PRODUTO, 0) != QLatin1String("Campo ordenado");
    f.semEstoque = chkSemEstoque->isChecked();
    f.somenteAtivos = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_OCULTAR_PRODUTOS_DESATIVADO_NA_TELA_DE_VENDA, 0);
    f.saldoCompativel = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SALDO_COMPATIBILIDADE_NA_PESQUISA_DO_PRODUTO, 0);
    f.escopo = escopo;
    f.lancados = produtosLancados;
    try
    {
        fProdutos = ConsultaProdutos(f);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
    const QSignalBlocker bloqueio(grdProdutos);
    grdProdutos->setRowCount(0);
    grdProdutos->setRowCount(fProdutos.rows.size());
    for (int l = 0; l < fProdutos.rows.size(); ++l)
        for (int c = 0; c <= cpCompativel; ++c)
        {
            QString campo = QString::fromLatin1(kCamposProduto[c]);
            if (c == cpValor && fPrecoVista)
                campo = QStringLiteral("lis_pro_preco");
            auto *item = new QTableWidgetItem(texto(fProdutos.value(l, campo), c >= cpValor));
            if (c >= cpValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdProdutos->setItem(l, c, item);
        }
    pinta();
    if (!fProdutos.isEmpty())
        grdProdutos->setCurrentCell(0, cpProduto);
    carregaLotes();
    atualizaContador();
}

void TdfmPesquisarProduto::pinta()
{
    const int colBusca = coluna(fCampo).coluna;
    for (int l = 0; l < grdProdutos->rowCount() && l < fProdutos.rows.size(); ++l)
    {
        const bool ativo = fProdutos.value(l, QStringLiteral("pro_ativo")).toBool();
        const bool lancado = fProdutos.value(l, QStringLiteral("produtolancado")).toBool();
        for (int c = 0; c < grdProdutos->columnCount(); ++c)
        {
            QTableWidgetItem *item = grdProdutos->item(l, c);
            if (!item)
                continue;
            QBrush fundo;
            if (!ativo)
                fundo = QColor(255, 204, 204);
            else if (lancado)
                fundo = QColor(144, 238, 144);
            else if (c == colBusca)
                fundo = QColor(255, 250, 205);
            item->setBackground(fundo);
            item->setData(Qt::UserRole, !ativo);
        }
    }
}

void TdfmPesquisarProduto::carregaLotes()
{
    fLotes = {};
    grdLotes->setRowCount(0);
    const int id = produto(QStringLiteral("id")).toInt();
    if (id <= 0)
        return;
    try
    {
        fLotes = ConsultaLotes(id, escopo, chkSemEstoque->isChecked());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
        return;
    }
    grdLotes->setRowCount(fLotes.rows.size());
    for (int l = 0; l < fLotes.rows.size(); ++l)
        for (int c = 0; c < 10; ++c)
        {
            auto *item = new QTableWidgetItem(texto(fLotes.value(l, QString::fromLatin1(kCamposLote[c])), c == 9));
            if (c == 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLotes->setItem(l, c, item);
        }
    if (!fLotes.isEmpty())
        grdLotes->setCurrentCell(0, 0);
}

void TdfmPesquisarProduto::atualizaContador()
{
    const int n = fProdutos.rows.size();
    const int l = linhaProduto();
    lblRegistro->setText(QStringLiteral("Registro ") + milhares(l < 0 ? 0 : l + 1) + QStringLiteral(" de ") +
                         milhares(n));
}

void TdfmPesquisarProduto::Compativeis()
{
    const QString codigo = produto(QStringLiteral("pro_compatibilidade")).toString();
    setCampoPesquisa(TCampoPesquisaProduto::Compatibilidade);
    lblCampo->setText(QStringLiteral("Compatíveis:"));
    setTextoPesquisa(codigo);
    Pesquisar();
}

void TdfmPesquisarProduto::fecha(const TProdutoEscolhido &e)
{
    fEscolhidos->append(e);
    if (ultimaPesquisa)
        *ultimaPesquisa = edPesquisa->text();
    accept();
}

void TdfmPesquisarProduto::EscolheProduto(bool ficaAberta)
{
    if (linhaProduto() < 0 || fLotes.isEmpty())
        return;
    if (fLotes.rows.size() >= 2)
    {
        grdLotes->setFocus();
        return;
    }
    TProdutoEscolhido e{produto(QStringLiteral("id")).toInt(), fLotes.value(0, QStringLiteral("id")).toInt(),
                        fLotes.value(0, QStringLiteral("id_local")).toInt(),
                        produto(QStringLiteral("pro_codigo")).toString(),
                        produto(QStringLiteral("saldo_fisico")).toDouble()};
    if (ficaAberta)
        fEscolhidos->append(e);
    else
        fecha(e);
}

void TdfmPesquisarProduto::EscolheLote()
{
    const int l = grdLotes->currentRow();
    if (linhaProduto() < 0 || l < 0 || l >= fLotes.rows.size())
        return;
    if (!incluiProduto)
    {
        Selecionar();
        return;
    }
    fecha({produto(QStringLiteral("id")).toInt(), fLotes.value(l, QStringLiteral("id")).toInt(),
           fLotes.value(l, QStringLiteral("id_local")).toInt(), produto(QStringLiteral("pro_codigo")).toString(),
           produto(QStringLiteral("saldo_fisico")).toDouble()});
}

void TdfmPesquisarProduto::Selecionar()
{
    const int l = grdLotes->currentRow();
    if (linhaProduto() < 0 || l < 0 || l >= fLotes.rows.size())
        return;
    const int lote = fLotes.value(l, QStringLiteral("id")).toInt();
    const int local = fLotes.value(l, QStringLiteral("id_local")).toInt();
    if (!incluiProduto)
    {
        loteRetornado = lote;
        localRetornado = local;
        fEscolhidos->append({produto(QStringLiteral("id")).toInt(), lote, local,
                             produto(QStringLiteral("pro_codigo")).toString(),
                             produto(QStringLiteral("saldo_fisico")).toDouble()});
        accept();
        return;
    }
    if (!produto(QStringLiteral("pro_ativo")).toBool())
    {
        Mensagem(QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de produto."), MsgInformation);
        return;
    }
    fecha({produto(QStringLiteral("id")).toInt(), lote, local, produto(QStringLiteral("pro_codigo")).toString(),
           produto(QStringLiteral("saldo_fisico")).toDouble()});
}

bool TdfmPesquisarProduto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_F3)
    {
        edPesquisa->setFocus();
        return true;
    }
    if (o == edPesquisa && enter)
    {
        Pesquisar();
        if (!fProdutos.isEmpty())
            grdProdutos->setFocus();
        return true;
    }
    if (o == edPesquisa && k->key() == Qt::Key_Down && !fProdutos.isEmpty())
    {
        grdProdutos->setFocus();
        grdProdutos->setCurrentCell(qMin(linhaProduto() + 1, int(fProdutos.rows.size()) - 1), cpProduto);
        return true;
    }
    if (o == grdProdutos && enter)
    {
        EscolheProduto(k->modifiers() & Qt::ControlModifier);
        return true;
    }
    if (o == grdLotes && enter)
    {
        EscolheLote();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QVector<TProdutoEscolhido> PesquisarProduto(QWidget *parent, TPesquisaProdutoVenda &pesquisa)
{
    QVector<TProdutoEscolhido> escolhidos;
    TdfmPesquisarProduto d(parent, &escolhidos);
    d.escopo = pesquisa.escopo;
    d.produtosLancados = pesquisa.produtosLancados;
    d.incluiProduto = pesquisa.incluiProduto;
    d.ultimaPesquisa = &pesquisa.ultimaPesquisa;
    if (pesquisa.campo)
        d.setCampoPesquisa(*pesquisa.campo);
    if (!pesquisa.texto.isEmpty())
        d.setTextoPesquisa(pesquisa.texto);
    if (TdfmPesquisarProduto::exibe(&d) != QDialog::Accepted)
        return {};
    return escolhidos;
}
