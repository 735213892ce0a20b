// unRelatoriosEstoque: stock view, purchase suggestion and product sales follow-up.
#include "products/unRelatoriosEstoque.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "core/unRelatorios.h"
#include "products/unDmProduto.h"
#include "products/unEstoqueMovimento.h"
#include "reports/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
void empresaDoUsuario(TFiltroRelatorio *f)
{
    const int id = DM->getEmpresa();
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :id"), {{QStringLiteral("id"), id}});
    if (!r.isEmpty())
        f->adiciona(QStringLiteral("EMPRESA"), r.value(0, QStringLiteral("emp_nome")).toString(), id);
}
const auto presetEmpresa = [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); };
const auto presetProduto = [](TdfmPesquisar &p) { p.Pesquisar_produto(QString()); };
// The period as bound dates, the final date counted whole.
TDBParams periodo(const QDateEdit *ini, const QDateEdit *fim)
{
    return {{QStringLiteral("ini"), ini->date()}, {QStringLiteral("fim"), fim->date()}};
}
} // namespace

// ---- stock view ------------------------------------------------------------------------------------------------

TdfmVisualizacaoEstoque::TdfmVisualizacaoEstoque(QWidget *parent)
    : TdfmRelatorioEstoque({QStringLiteral("dfmVisualizacaoEstoque"),
                            QStringLiteral("..:: | Visualização de Estoques | ::.."),
                            QStringLiteral("Visualização de Estoque"),
                            {{"pro_codigo", "Código"},
                             {"pro_descricao", "Produto"},
                             {"est_fisico", "Estoque Fisico", 4},
                             {"est_fiscal", "Estoque Fiscal", 4}},
                            false,
                            {QStringLiteral("Visualização de Estoque"),
                             QStringLiteral("Visualização de Estoque"),
                             QStringLiteral("Visualizacao_Estoque"),
                             {}}},
                           parent)
{
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), 2, presetProduto);
    pcPaginas->setTabText(0, QStringLiteral("Produtos"));
    auto *saidas = new QWidget(pcPaginas);
    auto *h = new QHBoxLayout(saidas);
    grdFisicos = NovaGrade(saidas, {QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Pessoa"),
                                    QStringLiteral("Quantidade")});
    grdFiscais = NovaGrade(saidas, {QStringLiteral("Data"), QStringLiteral("NFe"), QStringLiteral("Pessoa"),
                                    QStringLiteral("Quantidade")});
    for (auto [titulo, g] : {std::pair{" DOCUMENTOS FÍSICOS ", grdFisicos}, {" DOCUMENTOS FÍSCAL ", grdFiscais}})
    {
        auto *v = new QVBoxLayout;
        v->addWidget(Negrito(QString::fromUtf8(titulo), saidas));
        v->addWidget(g);
        h->addLayout(v);
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { pcPaginas->setCurrentIndex(0); });
    }
    pcPaginas->addTab(saidas, QStringLiteral("Saídas Clientes"));
    chkDocumentosVendas = new QCheckBox(QStringLiteral("Imprimir Documentos com Vendas"), this);
    chkDocumentosVendas->setChecked(true);
    pnlOpcoes->addWidget(chkDocumentosVendas);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    pnlOpcoes->addWidget(btnImprimir);
    try
    {
        const QDate hoje = SERVIDOR_DATA();
        edInicial->setDate(hoje);
        edFinal->setDate(hoje);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    connect(grdResultado, &QTableWidget::cellDoubleClicked, this,
            [this](int l) { Saidas(resultado.value(l, QStringLiteral("id")).toInt()); });
    connect(btnImprimir, &QPushButton::clicked, this, &TdfmVisualizacaoEstoque::btnImprimirClick);
}

TDBResult TdfmVisualizacaoEstoque::consulta()
{
    // Every movement counts, reversals included: the plain balances; the period applies only to the exits.
    TDBParams p;
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, sum(CASE WHEN m.pro_mov_movimentacao = 'E' THEN "
            "CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade "
            "END ELSE 0 END) AS est_fisico, sum(CASE WHEN m.pro_mov_movimentacao = 'F' THEN CASE WHEN "
            "m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END ELSE 0 "
            "END) AS est_fiscal FROM produto p JOIN produto_movimento m ON m.id_produto = p.id WHERE 0 = 0") +
        CondicaoIds(*filtro, QStringLiteral("PRODUTO"), QStringLiteral("p.id"), p) +
        QStringLiteral(" GROUP BY p.id, p.pro_codigo, p.pro_descricao ORDER BY 3");
    return DM->unConn->exec(sql, p);
}

QString TdfmVisualizacaoEstoque::SqlSaidasFisicas()
{
    return QStringLiteral(
        "SELECT d.doc_emissao_data_hora, d.doc_numero, pe.pes_nome, sum(m.pro_mov_quantidade) "
        "AS qtd FROM produto_movimento m JOIN produto p ON p.id = m.id_produto JOIN "
        "documento_produto dp ON dp.id = m.id_documento_produto JOIN documento d ON d.id = "
        "dp.id_documento LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT JOIN "
        "pessoa pe ON pe.id = en.id_pessoa WHERE m.id_produto = :pro AND (:lote <= 0 OR "
        "m.id_produto_lote = :lote) AND m.pro_mov_movimentacao = 'E' AND m.pro_mov_tipo_movimento = 'S' AND "
        "CAST(d.doc_emissao_data_hora AS date) BETWEEN :ini AND :fim GROUP BY "
        "d.doc_emissao_data_hora, d.doc_numero, p.pro_descricao, pe.pes_nome ORDER BY "
        "pe.pes_nome, p.pro_descricao");
}

QString TdfmVisualizacaoEstoque::SqlSaidasFiscais()
{
    return QStringLiteral("SELECT ni.demi, ni.nnf AS doc_numero, pe.pes_nome, sum(m.pro_mov_quantidade) AS qtd "
                          "FROM produto_movimento m JOIN produto p ON p.id = m.id_produto JOIN nfe_det_prod ndp ON "
                          "ndp.id = m.id_nfe_det_prod JOIN nfe_det nd ON nd.id = ndp.id_nfe_det JOIN nfe n ON "
                          "n.id = nd.id_nfe JOIN nfe_ide ni ON ni.id_nfe = n.id LEFT JOIN pessoa_endereco en ON "
                          "en.id = n.id_pessoa_endereco LEFT JOIN pessoa pe ON pe.id = en.id_pessoa WHERE "
                          "m.id_produto = :pro AND (:lote <= 0 OR m.id_produto_lote = :lote) AND "
                          "m.pro_mov_movimentacao = 'F' AND m.pro_mov_tipo_movimento = "
                          "'S' AND ni.demi BETWEEN :ini AND :fim GROUP BY ni.demi, ni.nnf, p.pro_descricao, "
                          "pe.pes_nome ORDER BY pe.pes_nome, p.pro_descricao");
}

void TdfmVisualizacaoEstoque::Saidas(int idProduto)
{
    TDBParams p = periodo(edInicial, edFinal);
    p.append({QStringLiteral("pro"), idProduto});
    p.append({QStringLiteral("lote"), 0});
    try
    {
        PreencheGrade(grdFisicos, DM->unConn->exec(SqlSaidasFisicas(), p), 4);
        PreencheGrade(grdFiscais, DM->unConn->exec(SqlSaidasFiscais(), p), 4);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    pcPaginas->setCurrentIndex(1);
}

QVariantMap TdfmVisualizacaoEstoque::VariaveisImpressao(int idProduto, const QString &descricao) const
{
    QVariantMap v{
        {QStringLiteral("pID_PRODUTO"), idProduto},
        {QStringLiteral("pDT_INICIAL"), QuoteLiteral(edInicial->date().toString(QStringLiteral("dd/MM/yyyy")))},
        {QStringLiteral("pDT_FINAL"), QuoteLiteral(edFinal->date().toString(QStringLiteral("dd/MM/yyyy")))},
        {QStringLiteral("pPRODUTO"), QuoteLiteral(descricao)}};
    if (!chkDocumentosVendas->isChecked())
        v.insert(QStringLiteral("pID_PARTIDA"), 0);
    return v;
}

void TdfmVisualizacaoEstoque::btnImprimirClick()
{
    if (!DmRelatorios)
        return;
    const int id = chkDocumentosVendas->isChecked() ? 58 : 57;
    for (const TFiltroRelatorio::TLinha &l : filtro->linhas())
    {
        if (l.tipo != QLatin1String("PRODUTO") || l.id <= 0)
            continue;
        TReport &report = DmRelatorios->frxReport1();
        if (!DmRelatorios->PrepararRelatorio(id, report))
            continue;
        const QVariantMap v = VariaveisImpressao(l.id, l.valor);
        for (auto it = v.begin(); it != v.end(); ++it)
            report.setVariable(it.key(), it.value());
        try
        {
            DmRelatorios->store().provide(id, report, v);
            report.prepare();
            TdfmRelatorios::MostraRelatorio()(report);
        }
        catch (const std::exception &e)
        {
            Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e),
                     MsgError);
        }
    }
}

// ---- purchase suggestion ---------------------------------------------------------------------------------------

TdfmSugestaoCompras::TdfmSugestaoCompras(QWidget *parent)
    : TdfmRelatorioEstoque(
          {QStringLiteral("dfmSugestaoCompras"),
           QStringLiteral("...:: Sugestão de Compras ::..."),
           QStringLiteral("Sugestão de Compras"),
           {{"emp_nome", "Empresa"},
            {"pro_codigo", "Código"},
            {"pro_codigo_fabricante", "Código Fabricante"},
            {"pro_descricao", "Produto"},
            {"uni_sigla", "Uni"},
            {"pro_custo_medio", "Custo Médio", 2},
            {"estoque", "Estoque", 4},
            {"quantidade_comprada", "Qtd Comprada", 4},
            {"quantidade_vendida", "Qtd Vendida", 4}},
           true,
           {QStringLiteral("Sugestão de Compras"), QStringLiteral("Impressão personalizada sugestão de compras"),
            QStringLiteral("Sugestao_Compras"),
            [] { return QStringLiteral("Resultado Personalizado Recebido por Filtro Sugestão de Compras"); }}},
          parent)
{
    filtro->campo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa:"), 1, presetEmpresa);
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), 2, presetProduto);
    filtro->campo(QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor:"), 1,
                  [](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); });
    filtro->campo(QStringLiteral("GRUPO"), QStringLiteral("Grupo Produto:"), 1,
                  [](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto(QString()); });
    chkAbaixoMinimo = new QCheckBox(QStringLiteral("Atual < Mínimo"), this);
    chkMovimentados = new QCheckBox(QStringLiteral("Movimentados"), this);
    chkSomenteAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), this);
    btnMovimento = new QPushButton(QStringLiteral("Movimento de Estoque"), this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{chkAbaixoMinimo, chkMovimentados, chkSomenteAtivos, btnMovimento})
        pnlOpcoes->addWidget(w);
    try
    {
        empresaDoUsuario(filtro);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    connect(btnMovimento, &QPushButton::clicked, this, [this] {
        const int l = grdResultado->currentRow();
        if (l >= 0 && l < resultado.rows.size())
            AbreMovimentoEstoque(resultado.value(l, QStringLiteral("id_produto")).toInt(),
                                 resultado.value(l, QStringLiteral("pro_descricao")).toString());
    });
}

TDBResult TdfmSugestaoCompras::consulta()
{
    TDBParams p = periodo(edInicial, edFinal);
    QString c = CondicaoIds(*filtro, QStringLiteral("EMPRESA"), QStringLiteral("e.id"), p) +
                CondicaoIds(*filtro, QStringLiteral("PRODUTO"), QStringLiteral("p.id"), p) +
                CondicaoIds(*filtro, QStringLiteral("FORNECEDOR"), QStringLiteral("pes.id"), p) +
                CondicaoIds(*filtro, QStringLiteral("GRUPO"), QStringLiteral("g.id"), p);
    if (chkAbaixoMinimo->isChecked())
        c += QStringLiteral(" AND COALESCE(fn_produto_estoque_fisico(m.id_produto), 0) < "
                            "COALESCE(pd.pro_dad_estoque_minimo, 0)");
    if (chkSomenteAtivos->isChecked())
        c += QStringLiteral(" AND COALESCE(p.pro_ativo, false)");
    // The final date counts whole: movements up to its last moment are in the period.
    const QString sql =
        QStringLiteral(
            "SELECT e.emp_nome, p.id AS id_produto, p.pro_codigo, p.pro_descricao, p.pro_cean, "
            "p.pro_codigo_fabricante, u.uni_sigla, p.pro_ativo, COALESCE(p.pro_custo_medio, 0) AS pro_custo_medio, "
            "COALESCE(fn_produto_estoque_fisico_por_local(p.id, l.id), 0) AS estoque, "
            "sum(CASE WHEN m.pro_mov_tipo_movimento = 'S' AND m.pro_mov_movimentacao = 'E' THEN m.pro_mov_quantidade "
            "ELSE 0 END) AS quantidade_vendida, "
            "sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' AND m.pro_mov_movimentacao = 'E' THEN m.pro_mov_quantidade "
            "ELSE 0 END) AS quantidade_comprada "
            "FROM produto p LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida LEFT JOIN grupo_produto g ON "
            "g.id = p.id_grupo_produto LEFT JOIN produto_dado pd ON pd.id_produto = p.id JOIN produto_movimento m ON "
            "m.id_produto = p.id LEFT JOIN documento_produto dp ON dp.id = m.id_documento_produto LEFT JOIN "
            "documento d ON d.id = dp.id_documento LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT "
            "JOIN pessoa pes ON pes.id = en.id_pessoa LEFT JOIN local_produto l ON l.id = m.id_local_produto LEFT "
            "JOIN empresa e ON e.id = l.id_empresa WHERE m.pro_mov_data_hora >= :ini AND m.pro_mov_data_hora < "
            "CAST(:fim AS date) + 1") +
        c +
        QStringLiteral(" GROUP BY e.emp_nome, p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, "
                       "p.pro_codigo_fabricante, u.uni_sigla, p.pro_ativo, p.pro_custo_medio, l.id ORDER BY "
                       "p.pro_descricao, e.emp_nome, l.id");
    return ModuloProduto().auxLivre().exec(sql, p);
}

// ---- sales follow-up -------------------------------------------------------------------------------------------

TdfmAcompanhamentoProdutos::TdfmAcompanhamentoProdutos(QWidget *parent)
    : TdfmRelatorioEstoque({QStringLiteral("dfmAcompanhamentoProdutos"),
                            QStringLiteral("..:: | Acompanhamento de Produtos | ::.."),
                            QStringLiteral("Acompanhamento de Produtos"),
                            {{"id", "Cod"},
                             {"descricao", "Descrição"},
                             {"qtdvendida", "Qtd Vendida", 4},
                             {"valorcusto", "Custo", 2},
                             {"valorvenda", "Venda", 2},
                             {"valorlucro", "Lucro", 2},
                             {"margem", "Margem", 2}},
                            true,
                            {QStringLiteral("Acompanhamento de Produtos"),
                             QStringLiteral("Impressão personalizada acompanhamento de produtos"),
                             QStringLiteral("Acompanhamento_Produtos"),
                             [] { return QStringLiteral("Produtos por seleção de filtro "); }}},
                           parent)
{
    filtro->campo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa:"), 1, presetEmpresa);
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), 2, presetProduto);
    filtro->campo(QStringLiteral("MARCA"), QStringLiteral("Marca:"), 1,
                  [](TdfmPesquisar &p) { p.Pesquisar_Marca(QString()); });
    filtro->campo(QStringLiteral("GRUPO"), QStringLiteral("Grupo Produto:"), 1,
                  [](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto(QString()); });
    cbAgrupar = new QComboBox(this);
    cbAgrupar->addItems({QStringLiteral("Produtos"), QStringLiteral("Marca"), QStringLiteral("Grupo")});
    chkSomenteServicos = new QCheckBox(QStringLiteral("Somente Serviços"), this);
    pnlOpcoes->addWidget(new QLabel(QStringLiteral("Agrupar por :"), this));
    pnlOpcoes->addWidget(cbAgrupar);
    pnlOpcoes->addWidget(chkSomenteServicos);
    try
    {
        empresaDoUsuario(filtro);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

TDBResult TdfmAcompanhamentoProdutos::consulta()
{
    filtro->Adiciona();
    static const char *const grupos[][2] = {
        {"pro.id", "pro.pro_descricao"}, {"marc.id", "marc.mar_descricao"}, {"gpro.id", "gpro.gru_pro_descricao"}};
    const auto &g = grupos[qBound(0, cbAgrupar->currentIndex(), 2)];
    TDBParams p = periodo(edInicial, edFinal);
    QString c = CondicaoIds(*filtro, QStringLiteral("EMPRESA"), QStringLiteral("doc.id_empresa"), p) +
                CondicaoIds(*filtro, QStringLiteral("PRODUTO"), QStringLiteral("pro.id"), p) +
                CondicaoIds(*filtro, QStringLiteral("MARCA"), QStringLiteral("pro.id_marca"), p) +
                CondicaoIds(*filtro, QStringLiteral("GRUPO"), QStringLiteral("pro.id_grupo_produto"), p);
    if (chkSomenteServicos->isChecked())
        c += QStringLiteral(" AND pro.pro_servico");
    // The margin of a sale value of 0 is 0: there is no sale to take a share of.
    const QString sql =
        QStringLiteral("SELECT id, descricao, qtdvendida, valorcusto, valorvenda, valorvenda - valorcusto AS "
                       "valorlucro, CASE WHEN valorvenda > 0 THEN (1 - valorcusto / valorvenda) * 100 ELSE 0 END AS "
                       "margem FROM (SELECT %1 AS id, %2 AS descricao, sum(dp.doc_pro_quantidade) AS qtdvendida, "
                       "COALESCE(sum(dp.doc_pro_custo_unitario * COALESCE(dp.doc_pro_quantidade, 1)), 0) AS "
                       "valorcusto, COALESCE(sum(dp.doc_pro_valor_total), 0) AS valorvenda FROM documento_produto dp "
                       "JOIN documento doc ON doc.id = dp.id_documento JOIN produto pro ON pro.id = dp.id_produto "
                       "LEFT JOIN grupo_produto gpro ON gpro.id = pro.id_grupo_produto LEFT JOIN marca marc ON "
                       "marc.id = pro.id_marca WHERE NOT COALESCE(doc.doc_cancelado, false) AND doc.id_operacao = 1 "
                       "AND CAST(doc.doc_emissao_data_hora AS date) BETWEEN :ini AND :fim")
            .arg(QString::fromLatin1(g[0]), QString::fromLatin1(g[1])) +
        c + QStringLiteral(" GROUP BY 1, 2) x ORDER BY descricao");
    return ModuloProduto().auxLivre().exec(sql, p);
}
