// uDocumentoGerencial: document list, items as sale lines and their merging.
#include "sales/uDocumentoGerencial.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/data/DBQuery.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

namespace
{
// The documents of a filter, as the condition both lists share.
const char *kCondicao =
    "EXISTS (SELECT 1 FROM documento_parcela x WHERE x.id_documento = d.id) AND EXISTS (SELECT 1 FROM "
    "documento_atendimento z WHERE z.id_documento = d.id AND (:vend = 0 OR z.id_pessoa_atendimento = :vend)) AND "
    "(:emp = 0 OR d.id_empresa = :emp) AND (:periodo = 0 OR CAST(d.doc_emissao_data_hora AS date) BETWEEN :ini AND "
    ":fim)";

// Binds the five names used by `kCondicao`. Both list queries embed that condition and call this
// after setSQL() and before open(). A name added to the condition has to be bound here too, or
// both lists lack it.
void Parametros(TDBQuery &q, const TFiltroDocumentos &f)
{
    q.setParam(QStringLiteral("emp"), f.idEmpresa);
    q.setParam(QStringLiteral("vend"), f.idVendedor);
    // The SQL compares this flag with 0. When it is 0 the BETWEEN has no effect on the result,
    // although the two dates are still bound.
    q.setParam(QStringLiteral("periodo"), f.filtraData ? 1 : 0);
    q.setParam(QStringLiteral("ini"), f.inicial);
    q.setParam(QStringLiteral("fim"), f.final);
}
} // namespace

// No value means the filter is accepted; otherwise the text is the message to show. The company is
// checked before the dates, so a filter wrong in both gets the company message.
std::optional<QString> VerificaFiltroDocumentos(const TFiltroDocumentos &f)
{
    // The parameter is read only when no company was chosen, since a chosen company meets the rule
    // either way.
    if (f.idEmpresa <= 0 && ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SELECAO_DE_EMPRESA, 0))
        return QStringLiteral("É obrigatório selecionar a empresa para a busca!");
    // Equal dates pass and select a single day, because the BETWEEN in `kCondicao` includes both
    // ends.
    if (f.filtraData && f.final < f.inicial)
        return QStringLiteral("Data inicial maior que a data Final!");
    return std::nullopt;
}

// Gives one row per document. The lateral join takes only the first matching
// `documento_atendimento`, so a document with several sellers is not repeated, and under a seller
// filter the name shown is that seller's. Installments and invoices are folded by subqueries for
// the same reason: two linked invoices become one text such as "120(A),121(C)", each with the
// first letter of its status. `%1` receives the shared condition.
void AbreDocumentos(TDBQuery &q, const TFiltroDocumentos &f)
{
    q.setSQL(QStringLiteral(
                 "SELECT d.id, d.id_empresa, d.id_pessoa_endereco, d.doc_cancelado, d.doc_observacao, d.doc_numero AS "
                 "\"NUMERO DOCUMENTO\", e.emp_nome, d.id_operacao, o.ope_descricao, o.id_tipo_operacao, p.pes_nome, "
                 "p.pes_cnpj, p.pes_cpf, p.pes_tipo_pessoa, p.id AS id_pessoa, CAST(d.doc_emissao_data_hora AS date) "
                 "AS doc_emissao_data_hora, (SELECT sum(x.doc_par_valor) FROM documento_parcela x WHERE "
                 "x.id_documento = d.id) AS sum, a.id_pessoa_atendimento, v.pes_nome AS \"VENDEDOR\", "
                 "(o.id_tipo_operacao <= :tipo_orcamento AND o.ope_tipo_movimento = 'S') AS permite_clonar, (SELECT "
                 "string_agg(COALESCE(i.nnf::text, '') || '(' || left(COALESCE(s.status_descricao, ''), 1) || ')', "
                 "',' ORDER BY l.id) FROM liga_documento_nfe l JOIN nfe n ON n.id = l.id_nfe LEFT JOIN nfe_ide i ON "
                 "i.id_nfe = n.id LEFT JOIN status s ON s.id = n.id_status WHERE l.id_documento = d.id) AS numeronfe "
                 "FROM documento d JOIN operacao o ON o.id = d.id_operacao JOIN LATERAL (SELECT "
                 "z.id_pessoa_atendimento FROM documento_atendimento z WHERE z.id_documento = d.id AND (:vend = 0 OR "
                 "z.id_pessoa_atendimento = :vend) ORDER BY z.id LIMIT 1) a ON true LEFT JOIN pessoa v ON v.id = "
                 "a.id_pessoa_atendimento LEFT JOIN empresa e ON e.id = d.id_empresa LEFT JOIN pessoa_endereco pe ON "
                 "pe.id = d.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa WHERE %1 ORDER BY "
                 "d.doc_emissao_data_hora, d.id")
                 .arg(QLatin1String(kCondicao)));
    Parametros(q, f);
    // Sales and quotes may be cloned.
    q.setParam(QStringLiteral("tipo_orcamento"), kTipoOperacaoOrcamento);
    q.open();
}

// Uses the same condition as AbreDocumentos, so the same filter reaches the same documents. The
// lateral join takes the first movement not cancelled, which keeps one row per item. Being a left
// join, it also keeps items without a movement, with a null `id_local_produto` that LinhaDoItem
// tests for. The unit price is selected twice, as number and as text, because LinhaDoItem needs
// the text for its full precision.
void AbreItensDocumentos(TDBQuery &q, const TFiltroDocumentos &f)
{
    q.setSQL(QStringLiteral(
                 "SELECT dp.id_documento, dp.id_produto, dp.id_produto_lote, pr.pro_codigo, pr.pro_descricao, "
                 "u.uni_sigla, dp.doc_pro_quantidade, dp.doc_pro_valor_unitario_bruto, "
                 "dp.doc_pro_valor_unitario_bruto::text AS valor_unitario_texto, dp.doc_pro_custo_unitario, "
                 "dp.doc_pro_desconto, dp.doc_pro_valor_total, m.id_local_produto, lp.id_empresa, "
                 "lp.loc_pro_nome_local, COALESCE(dp.id_lista, 1) AS id_lista FROM documento d JOIN "
                 "documento_produto dp ON dp.id_documento = d.id JOIN produto pr ON pr.id = dp.id_produto LEFT JOIN "
                 "unidade_medida u ON u.id = pr.id_unidade_medida LEFT JOIN LATERAL (SELECT mv.id_local_produto FROM "
                 "produto_movimento mv WHERE mv.id_documento_produto = dp.id AND NOT COALESCE(mv.pro_mov_cancelado, "
                 "false) ORDER BY mv.id LIMIT 1) m ON true LEFT JOIN local_produto lp ON lp.id = m.id_local_produto "
                 "WHERE %1 ORDER BY dp.id_documento, dp.doc_pro_order, dp.id")
                 .arg(QLatin1String(kCondicao)));
    Parametros(q, f);
    q.open();
}

// The lowest id counts as the first place.
int Pegar_ID_Local_Empresa(int idEmpresa)
{
    try
    {
        const TDBResult r =
            DM->unConn->exec(QStringLiteral("SELECT id FROM local_produto WHERE id_empresa = :e ORDER BY id LIMIT 1"),
                             {{QStringLiteral("e"), idEmpresa}});
        return r.rows.isEmpty() ? 1 : r.value(0, QStringLiteral("id")).toInt();
    }
    catch (const EDatabaseError &)
    {
        // A failed read is answered like a company without places, so building a line goes on with
        // place 1 instead of stopping.
        return 1;
    }
}

// Reads the current row without moving `q`, so the caller walks the list. The column names must
// match the aliases of AbreItensDocumentos. The steps depend on each other: the discount
// percentage needs the price and quantity set before it, and the list price needs `id_produto` and
// `id_lista`.
TItemVenda LinhaDoItem(const TDBQuery &q, int idEmpresaDocumento, bool precoLista)
{
    auto v = [&q](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    // The grid's dataset holds numerics as doubles; their fifteen digits carry the four decimals exactly.
    auto moeda = [&v](const char *campo) { return Currency::fromDouble(v(campo).toDouble()); };
    TItemVenda l;
    l.id_produto = v("id_produto").toInt();
    l.pro_codigo = v("pro_codigo").toString();
    l.pro_descricao = v("pro_descricao").toString();
    l.uni_sigla = v("uni_sigla").toString();
    l.id_lote = v("id_produto_lote").toInt();
    l.custo_produto = moeda("doc_pro_custo_unitario");
    l.quantidade = v("doc_pro_quantidade").toDouble();
    // The unit price keeps its ten decimals: read from the server's text, not through the grid's double.
    l.valor_unitario = DecimalDoTexto(v("valor_unitario_texto").toString());
    // The stored total is taken over as it is, rounded to cents, and not worked out again from
    // quantity and price.
    l.valor_total = moeda("doc_pro_valor_total").round(2);
    l.desconto = moeda("doc_pro_desconto").round(2);
    // The discount as a percentage of the gross line value: 5.00 off 2 units at 25.00 is 5 * 100 /
    // 50 = 10. The test on price and quantity prevents a division by zero. The amount is read
    // again from the row, so the percentage does not carry the rounding to two decimals of
    // `desconto`.
    l.desconto_porc =
        l.valor_unitario > TDecimal() && l.quantidade > 0
            ? fRound(moeda("doc_pro_desconto").toDouble() * 100 / (l.valor_unitario.toDouble() * l.quantidade), 6)
            : 0;
    l.id_lista = v("id_lista").toInt();
    // Place, place name and company are set together so that they agree. The item's own movement
    // comes first, then the first place of the document's company, then the fixed default.
    if (!v("id_local_produto").isNull())
    {
        l.id_local = v("id_local_produto").toInt();
        l.local_produto = v("loc_pro_nome_local").toString();
        l.id_empresa = v("id_empresa").toInt();
    }
    else if (idEmpresaDocumento > 0)
    {
        // This may be the fallback place 1, which can belong to another company. Name and company
        // are therefore looked up from the place found and not assumed from the document.
        l.id_local = Pegar_ID_Local_Empresa(idEmpresaDocumento);
        l.local_produto = fRetornaValor(QStringLiteral("local_produto"), QStringLiteral("loc_pro_nome_local"),
                                        QStringLiteral("id = %1").arg(l.id_local));
        l.id_empresa = fRetornaValor(QStringLiteral("local_produto"), QStringLiteral("id_empresa"),
                                     QStringLiteral("id = %1").arg(l.id_local))
                           .toInt();
    }
    else
    {
        l.id_local = 1;
        l.local_produto = QStringLiteral("LOCAL PADRAO");
    }
    // Covers the branches that leave no usable company, such as a look-up whose empty answer
    // converts to 0.
    if (l.id_empresa < 1)
        l.id_empresa = DM->getEmpresa();
    // Costs one more query per line, so it runs only on request.
    if (precoLista)
    {
        const TDBResult r =
            DM->unConn->exec(QStringLiteral("SELECT COALESCE(lis_pro_preco_prazo, 0) AS prazo, "
                                            "COALESCE(lis_pro_preco, 0) AS vista FROM "
                                            "lista_produto WHERE id_produto = :p AND id_lista = :l LIMIT 1"),
                             {{QStringLiteral("p"), l.id_produto}, {QStringLiteral("l"), l.id_lista}});
        // When the product is not in the list, `valor_original_lista` keeps its initial value.
        if (!r.rows.isEmpty())
        {
            const Currency prazo = r.currency(0, QStringLiteral("prazo"));
            // A term price of 0 counts as not set: term 0 and cash 12.50 give 12.50, while term
            // 14.00 and cash 12.50 give 14.00.
            l.valor_original_lista = !prazo.isZero() ? prazo : r.currency(0, QStringLiteral("vista"));
        }
    }
    return l;
}

// `linha` comes by value because its number may be changed before it is stored. `aceito` comes by
// reference so that a yes lasts over the calls of one cloning run; the caller should start each
// run with it false to be asked again.
void IncluiLinhaClonada(QVector<TItemVenda> &itens, TItemVenda linha, bool &aceito,
                        const std::function<bool()> &agrupar)
{
    bool tomado = false;
    for (TItemVenda &i : itens)
    {
        // Lines are matched by product code alone; lot, place and price play no part.
        if (i.pro_codigo != linha.pro_codigo)
            continue;
        // The order of the test matters: once `aceito` is true, `agrupar` is no longer called and
        // the user is not asked again.
        if (!aceito && agrupar())
            aceito = true;
        if (!aceito)
            continue;
        i.quantidade += linha.quantidade;
        i.valor_unitario = linha.valor_unitario;
        // Must follow the two assignments above, since it multiplies out the merged values: 2
        // units joined by 3 at 10.00 give the total of 5 units at 10.00. The price of the incoming
        // line replaces the earlier one for the whole quantity.
        i.valor_total = ValorLinha(i.quantidade, i.valor_unitario);
        tomado = true;
    }
    if (tomado)
        return;
    // Numbered before it is appended: with three lines present the new one gets 4.
    linha.ordem = int(itens.size()) + 1;
    itens.push_back(linha);
}

// The join itself demands a person ticked as salesperson. An unknown user, a user without a person
// and a person who does not sell all give no value, even if the user is a master.
std::optional<TVendedorUsuario> VendedorDoUsuario(int idUsuario)
{
    const TDBResult u = DM->unConn->exec(
        QStringLiteral("SELECT COALESCE(u.usr_master, false) AS master, u.usr_nome, p.id FROM usuario u JOIN pessoa p "
                       "ON p.id = u.id_pessoa AND p.pes_vendedor WHERE u.id = :u"),
        {P("u", idUsuario)});
    if (u.rows.isEmpty())
        return std::nullopt;
    // The name is the user's and the id is the person's, the same kind of id that `idVendedor` is
    // compared with in the document filter.
    return TVendedorUsuario{u.boolean(0, QStringLiteral("master")), u.text(0, QStringLiteral("usr_nome")),
                            u.integer(0, QStringLiteral("id"))};
}

// Companies with id 0 or below are passed over, and a null `emp_ativa` counts as active. If more
// than one company is marked as default, the lowest id wins.
std::optional<std::pair<int, QString>> EmpresaPadraoAtiva(int idUsuario)
{
    const TDBResult e = DM->unConn->exec(
        QStringLiteral("SELECT e.id, e.emp_nome FROM usuario_empresa ue JOIN empresa e ON e.id = ue.id_empresa WHERE "
                       "ue.id_usuario = :u AND ue.usu_emp_padrao AND e.id > 0 AND COALESCE(e.emp_ativa, true) ORDER BY "
                       "e.id LIMIT 1"),
        {P("u", idUsuario)});
    if (e.rows.isEmpty())
        return std::nullopt;
    return std::make_pair(e.integer(0, QStringLiteral("id")), e.text(0, QStringLiteral("emp_nome")));
}

// The left joins keep a transport that has no volume or no carrier address. Ordering by transport
// and then volume before LIMIT 1 picks the first volume of the first transport; with volumes of 3
// and 5 packages, the one with the lower id is returned and they are not added up.
std::optional<TFreteDocumento> FreteDoDocumento(int idDocumento)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT pe.id_pessoa, t.doc_tra_veiculo_placa, t.doc_tra_modfrete, "
                       "COALESCE(vo.doc_tra_vol_quantidade, 0) AS volumes, vo.doc_tra_vol_especie, "
                       "vo.doc_tra_vol_marca, vo.doc_tra_vol_numeracao, COALESCE(vo.doc_tra_vol_peso_bruto, 0) AS "
                       "peso_bruto, COALESCE(vo.doc_tra_vol_peso_liquido, 0) AS peso_liquido FROM "
                       "documento_transporte t LEFT JOIN documento_transporte_volume vo ON "
                       "vo.id_documento_transporte = t.id LEFT JOIN pessoa_endereco pe ON pe.id = "
                       "t.id_pessoa_endereco WHERE t.id_documento = :d ORDER BY t.id, vo.id LIMIT 1"),
        {P("d", idDocumento)});
    // No value means the document has no transport row; a transport without volumes still gives a
    // result, with zero count and weights.
    if (r.rows.isEmpty())
        return std::nullopt;
    TFreteDocumento f;
    f.idTransportadora = r.integer(0, QStringLiteral("id_pessoa"));
    f.placa = r.text(0, QStringLiteral("doc_tra_veiculo_placa"));
    // Set only when the column holds something, because 0 is itself a valid freight mode and must
    // stay distinct from "not given".
    if (!r.isNull(0, QStringLiteral("doc_tra_modfrete")))
        f.modFrete = r.integer(0, QStringLiteral("doc_tra_modfrete"));
    f.volumes = r.integer(0, QStringLiteral("volumes"));
    f.especie = r.text(0, QStringLiteral("doc_tra_vol_especie"));
    f.marca = r.text(0, QStringLiteral("doc_tra_vol_marca"));
    f.numeracao = r.text(0, QStringLiteral("doc_tra_vol_numeracao"));
    f.pesoBruto = r.value(0, QStringLiteral("peso_bruto")).toDouble();
    f.pesoLiquido = r.value(0, QStringLiteral("peso_liquido")).toDouble();
    return f;
}
