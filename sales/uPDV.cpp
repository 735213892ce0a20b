// uPDV: point-of-sale sale, look-ups, search query and closing.
#include "sales/uPDV.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uRotinas.h"
#include "core/unDM.h"

namespace
{
// The search fields are the dialog's own column table: nothing else reaches the statement's text.
bool CampoDaPesquisa(const QString &campo)
{
    for (const TColunaPesquisaPDV &c : COLUNAS_PESQUISA_PDV)
        if (campo == QLatin1String(c.campo))
            return true;
    return false;
}
} // namespace

Currency TItemPDV::total() const
{
    return ValorLinha(quantidade, preco);
}

Currency TVendaPDV::Total() const
{
    Currency t;
    for (const TItemPDV &i : fItens)
        t += i.total();
    return t;
}

std::optional<QString> TVendaPDV::CancelaItem(int linha, const QString &login, const QString &senha)
{
    // A matching login and password only tell who typed them: the cancel also needs that user to be active and
    // to hold the cancel right, or any registered user could authorise it.
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id FROM usuario WHERE usr_login = :l AND usr_senha = "
                                                        "md5(:s) AND COALESCE(usr_ativo, false)"),
                                         {{QStringLiteral("l"), login}, {QStringLiteral("s"), senha}});
    if (r.rows.isEmpty())
        return QStringLiteral("Usuário não encontrado.");
    if (!PermissaoConcedidaAoUsuario(r.value(0, QStringLiteral("id")).toInt(), PERM_PDV_VENDA_CANCELA_PRODUTO, 0,
                                     false))
        return QStringLiteral("Usuário sem permissão para cancelar o produto.");
    if (linha >= 0 && linha < fItens.size())
        fItens.removeAt(linha);
    return std::nullopt;
}

// ---- start and look-ups ----------------------------------------------------------------------------------------

TInicioPDV InicioPDV()
{
    TInicioPDV i;
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT e.id, e.emp_fantasia, CASE WHEN p.pes_funcionario AND p.pes_vendedor THEN p.id END AS "
                       "id_vendedor, CASE WHEN p.pes_funcionario AND p.pes_vendedor THEN p.pes_nome END AS vendedor "
                       "FROM usuario u JOIN "
                       "usuario_empresa ue ON ue.id_usuario = u.id JOIN empresa e ON e.id = ue.id_empresa AND "
                       "COALESCE(e.emp_ativa, false) LEFT JOIN pessoa p ON p.id = u.id_pessoa WHERE u.usr_login = "
                       "current_user ORDER BY e.id LIMIT 1"));
    if (r.isEmpty())
        return i;
    i.idEmpresa = r.value(0, QStringLiteral("id")).toInt();
    i.empresa = r.value(0, QStringLiteral("emp_fantasia")).toString();
    i.idVendedor = r.value(0, QStringLiteral("id_vendedor")).toInt();
    i.vendedor = r.value(0, QStringLiteral("vendedor")).toString();
    return i;
}

QString NumeroCaixaPDV(int idEmpresa)
{
    const TDBResult cx = DM->unConn->exec(
        QStringLiteral("SELECT c.cai_numero FROM caixa c JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN "
                       "usuario_conta_banco u ON u.id_conta_banco = cb.id AND u.usu_con_ban_padrao JOIN usuario us ON "
                       "us.id = u.id_usuario AND us.usr_login = current_user WHERE cb.id_empresa = :e AND "
                       "c.cai_fechamento_data_hora IS NULL ORDER BY c.id LIMIT 1"),
        {{QStringLiteral("e"), idEmpresa}});
    return cx.isEmpty() ? QString() : cx.value(0, QStringLiteral("cai_numero")).toString();
}

std::optional<TProdutoPDV> ProdutoPDV(int idEmpresa, int idVendedor, int idProduto, const QString &cean)
{
    // The consumer (person 1) is the sale's customer; the first list that company, consumer and seller share
    // gives the price, as the save checks it.
    const QString filtro = idProduto != 0 ? QStringLiteral("p.id = :id") : QStringLiteral("p.pro_cean = :c");
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, p.pro_codigo_fabricante, u.uni_sigla, "
            "m.mar_descricao, f.id_lista, f.lis_pro_preco AS preco, f.lis_pro_preco_prazo AS preco_prazo, "
            "f.lis_pro_preco_minimo AS preco_minimo, COALESCE(p.pro_ativo, false) AS ativo, "
            "(SELECT min(l.id) FROM produto_lote l WHERE l.id_produto = p.id AND l.pro_lot_ativo) AS id_lote FROM "
            "produto p CROSS JOIN LATERAL "
            "fn_lista(:e, 1, p.id, :v, 1) f LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida LEFT "
            "JOIN marca m ON m.id = p.id_marca WHERE p.id_tipo_produto <> 7 AND ") +
            filtro + QStringLiteral(" ORDER BY p.id LIMIT 1"),
        {P("e", qMax(idEmpresa, 0)), P("v", qMax(idVendedor, 0)), P("id", idProduto), P("c", cean)});
    if (r.isEmpty())
        return std::nullopt;
    auto v = [&r](const char *coluna) { return r.value(0, QString::fromLatin1(coluna)); };
    TProdutoPDV p;
    p.id = v("id").toInt();
    p.codigo = v("pro_codigo").toString();
    p.descricao = v("pro_descricao").toString();
    p.cean = v("pro_cean").toString();
    p.fabricante = v("pro_codigo_fabricante").toString();
    p.unidade = v("uni_sigla").toString();
    p.marca = v("mar_descricao").toString();
    p.idLista = v("id_lista").toInt();
    p.preco = r.currency(0, QStringLiteral("preco"));
    p.precoPrazo = r.currency(0, QStringLiteral("preco_prazo"));
    p.precoMinimo = r.currency(0, QStringLiteral("preco_minimo"));
    p.ativo = v("ativo").toBool();
    p.idLote = v("id_lote").toInt();
    return p;
}

QVector<TLocalizadoPDV> LocalizaProdutoPDV(const QString &texto, int idEmpresa, bool balanca, int idLote, int idLocal)
{
    const QString t = texto.trimmed();
    QString selecao;
    QString valor = t;
    if (balanca && t.size() == 13 && t.startsWith(QLatin1Char('2')))
    {
        // EAN-13 of a scale label: "2", the product code in four digits, then the price or weight.
        bool ok = false;
        const int codigo = t.mid(1, 4).toInt(&ok);
        if (!ok)
            return {};
        selecao = QStringLiteral("p.pro_codigo = :t");
        valor = QString::number(codigo);
    }
    else
    {
        selecao = QStringLiteral("(p.pro_codigo = :t OR p.pro_cean = :t OR p.pro_codigo_fabricante = :t OR "
                                 "strpos(upper(p.pro_descricao), upper(:t)) > 0)");
    }
    // One row per product: its lots and places do not make it another product.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT p.id, COALESCE(p.pro_ativo, false) AS ativo FROM produto p WHERE ") + selecao +
            QStringLiteral(
                " AND EXISTS (SELECT 1 FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista AND "
                "l.lis_principal JOIN usuario_empresa ue ON ue.id_empresa = l.id_empresa JOIN usuario u ON "
                "u.id = ue.id_usuario AND u.usr_login = current_user WHERE lp.id_produto = p.id AND (:e <= 0 "
                "OR l.id_empresa = :e)) AND (:lote <= 0 OR EXISTS (SELECT 1 FROM produto_lote pl WHERE pl.id = "
                ":lote AND pl.id_produto = p.id AND pl.pro_lot_ativo)) AND (:local <= 0 OR EXISTS (SELECT 1 "
                "FROM produto_movimento m WHERE m.id_produto = p.id AND m.id_local_produto = :local)) ORDER "
                "BY p.id"),
        {P("t", valor), P("e", idEmpresa), P("lote", idLote), P("local", idLocal)});
    QVector<TLocalizadoPDV> linhas;
    for (int i = 0; i < r.rows.size(); ++i)
        linhas.push_back({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("ativo")).toBool()});
    return linhas;
}

// ---- search dialog ---------------------------------------------------------------------------------------------

TOpcoesPesquisaPDV OpcoesPesquisaPDV(int idEmpresa)
{
    TOpcoesPesquisaPDV o;
    o.idEmpresa = idEmpresa;
    const QString p95 = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_PRECO_PADRAO_NA_TELA_DA_VENDA_EMP,
                                       idEmpresa > 0 ? idEmpresa : DM->getEmpresa())
                            .trimmed();
    o.precoVista = !p95.isEmpty() && p95 != QLatin1String("Prazo");
    o.campoOrdenado =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_DA_PESQUISA_DO_PRODUTO, 0).trimmed() != QLatin1String("Todos");
    o.somenteAtivos = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_OCULTAR_PRODUTOS_DESATIVADO_NA_TELA_DE_VENDA, 0);
    o.saldoCompativel = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SALDO_COMPATIBILIDADE_NA_PESQUISA_DO_PRODUTO, 0);
    // As the product search reads it: on only for the text "True" exactly.
    o.mostraBarras = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_COLUNA_CODIGO_BARRAS_VISIVEL_NA_TELA_BUSCA_PRODUTO, 0) ==
                     QLatin1String("True");
    const QString p30 = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_ORDENACAO_INICIAL_NA_PESQUISA_DE_PRODUTO, 0).trimmed();
    o.campo = p30 == QStringLiteral("Código")      ? QStringLiteral("pro_codigo")
              : p30 == QLatin1String("Fabricante") ? QStringLiteral("pro_codigo_fabricante")
              : p30 == QLatin1String("Barras")     ? QStringLiteral("pro_cean")
                                                   : QStringLiteral("pro_descricao");
    return o;
}

TDBResult PesquisaProdutoPDV(const TOpcoesPesquisaPDV &o, const QString &texto)
{
    Q_ASSERT(CampoDaPesquisa(o.campo));
    const QString campo = QStringLiteral("CAST(x.") + o.campo + QStringLiteral(" AS text)");
    const QString comparado = o.campoOrdenado
                                  ? campo
                                  : QStringLiteral("COALESCE(x.pro_descricao, '') || COALESCE(x.pro_codigo, '') || "
                                                   "COALESCE(x.pro_codigo_fabricante, '') || COALESCE(x.pro_cean, '') "
                                                   "|| COALESCE(x.pro_compatibilidade, '')");
    const QString t = texto.trimmed().toUpper();
    QString condicao = QStringLiteral("TRUE");
    if (!t.isEmpty())
        // The typed text is a LIKE pattern on purpose: "%" lists every row that has a value to compare.
        condicao = QStringLiteral("(upper(") + comparado +
                   QStringLiteral(") LIKE '%' || :t || '%' OR COALESCE(x.pro_codigo, '') = :t OR "
                                  "COALESCE(x.pro_cean, '') = :t OR COALESCE(x.pro_codigo_fabricante, '') = :t)");
    if (o.somenteAtivos)
        condicao += QStringLiteral(" AND COALESCE(x.pro_ativo, false)");
    // The company's stock is the sum over its own places.
    const QString saldo =
        o.idEmpresa > 0 ? QStringLiteral("(SELECT COALESCE(sum(fn_produto_estoque_fisico_por_local(p.id, l.id)), 0) "
                                         "FROM local_produto l WHERE l.id_empresa = :e)")
                        : QStringLiteral("fn_produto_estoque_fisico(p.id)");
    const QString compativel =
        o.saldoCompativel
            ? QStringLiteral("fn_produto_estoque_fisico_compativel(p.id, p.pro_compatibilidade)")
            : QStringLiteral("CASE WHEN COALESCE(p.pro_compatibilidade, '') <> '' THEN 1.00 ELSE 0.00 END");
    const QString sql =
        QStringLiteral("SELECT x.pro_codigo, x.pro_codigo_fabricante, x.pro_cean, x.pro_descricao, x.mar_descricao, "
                       "x.uni_sigla, x.preco, x.saldo_fisico, x.id, x.pro_ativo, x.saldo_compativel FROM (SELECT p.id, "
                       "p.pro_codigo, p.pro_codigo_fabricante, p.pro_cean, p.pro_descricao, m.mar_descricao, "
                       "u.uni_sigla, p.pro_compatibilidade, COALESCE(p.pro_ativo, false) AS pro_ativo, ") +
        (o.precoVista ? QStringLiteral("f.lis_pro_preco") : QStringLiteral("f.lis_pro_preco_prazo")) +
        QStringLiteral(" AS preco, ") + saldo + QStringLiteral("::float8 AS saldo_fisico, ") + compativel +
        QStringLiteral("::float8 AS saldo_compativel FROM fn_lista(:e, 1, 0, 0, 1) f JOIN lista_produto lp ON lp.id = "
                       "f.id_lista_produto JOIN produto p ON p.id = lp.id_produto LEFT JOIN unidade_medida u ON u.id = "
                       "p.id_unidade_medida LEFT JOIN marca m ON m.id = p.id_marca WHERE p.id_tipo_produto <> 7) x "
                       "WHERE ") +
        condicao + QStringLiteral(" ORDER BY CASE WHEN upper(") + campo +
        QStringLiteral(") LIKE :t || '%' THEN 0 ELSE 1 END, ") + campo + QStringLiteral(", x.id");
    return DM->unConn->exec(sql, {P("t", t), P("e", qMax(o.idEmpresa, 0))});
}

// ---- closing ---------------------------------------------------------------------------------------------------

constexpr int TIPO_PAGAMENTO_CHEQUE = kPagamentoCheque;

TVenda TVendaPDV::VendaBalcao(int idEmpresa, const TFechamentoPDV &f, const QDate &hoje) const
{
    TVenda v;
    for (const TItemPDV &i : fItens)
    {
        TItemVenda l;
        l.id_produto = i.id_produto;
        l.pro_codigo = i.codigo;
        l.pro_descricao = i.descricao;
        l.id_empresa = idEmpresa;
        l.quantidade = i.quantidade;
        l.valor_unitario = i.preco;
        l.valor_total = i.total();
        l.valor_original_lista = i.preco.round(2);
        l.id_lista = i.id_lista;
        // The place is the save's to choose, by the company's lot setting.
        l.id_lote = i.id_lote;
        l.ordem = int(v.itens.size()) + 1;
        v.itens.push_back(l);
    }
    if (f.desconto > Currency(0))
        v.AplicarDesconto(f.desconto.round(2));
    v.TotalizaVenda();
    const struct
    {
        Currency valor;
        int tipo;
    } pagamentos[] = {
        {f.dinheiro, TIPO_PAGAMENTO_DINHEIRO},
        {f.cheque, TIPO_PAGAMENTO_CHEQUE},
        {f.debito, kPagamentoCartaoDebito},
        {f.credito, kPagamentoCartaoCredito},
    };
    for (const auto &p : pagamentos)
    {
        if (p.valor <= Currency(0))
            continue;
        TParcelaVenda parcela = p.tipo == TIPO_PAGAMENTO_CHEQUE ? f.dadosCheque : TParcelaVenda();
        parcela.id_empresa = idEmpresa;
        parcela.parcela = int(v.parcelas.size()) + 1;
        parcela.id_tipo_pagamento = p.tipo;
        parcela.Vencimento =
            p.tipo == TIPO_PAGAMENTO_CHEQUE && parcela.chq_data_dep.isValid() ? parcela.chq_data_dep : hoje;
        parcela.Valor = p.valor.round(2);
        if (p.tipo == TIPO_PAGAMENTO_CHEQUE)
            parcela.chq_valor = parcela.Valor;
        v.parcelas.push_back(parcela);
    }
    return v;
}

TResultadoPDV GravaVendaPDV(const TVendaPDV &venda, const TInicioPDV &inicio, const TFechamentoPDV &f, bool nfce)
{
    TVenda v = venda.VendaBalcao(inicio.idEmpresa, f, SERVIDOR_DATA());
    TCabecalhoVenda cab;
    cab.codigoCliente = QStringLiteral("1");
    cab.idEndereco = ID_ENDERECO_CONSUMIDOR;
    cab.idOperacao = ID_OPERACAO_ROMANEIO;
    cab.idVendedor = inicio.idVendedor;
    cab.nfce = nfce;
    cab.comprador = f.comprador;
    cab.idEmpresaSelecionada = inicio.idEmpresa;
    TGravaVenda g(v, cab);
    g.bSemEstoque = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, 0);
    // The sale belongs to the till's company, whatever the user's default company is.
    g.bObrigatorioSelecaoEmpresa = inicio.idEmpresa > 0;
    TResultadoPDV r;
    r.recusa = g.Verifica();
    if (r.recusa)
        return r;
    g.Grava();
    g.AposGravar();
    r.idDocumento = v.empresas.isEmpty() ? 0 : v.empresas.first().id_documento;
    return r;
}
