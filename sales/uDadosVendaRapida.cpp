// uDadosVendaRapida: the counter-sale window's reads.
#include "sales/uDadosVendaRapida.h"

#include "core/unDM.h"
#include "sales/uVenda.h"

namespace
{
// The main address of a person (`pessoa_endereco.id_ti_tipo_endereco`).
constexpr int kTipoEnderecoPrincipal = 2001;

// The reads of this unit run through here, on the shared main connection. The SQL is a literal in
// the source, and whatever varies goes in as a named parameter in `p`, never pasted into the text.
// Nothing is caught here, so an exception raised by `exec` reaches the caller of the public
// function.
TDBResult Le(const char *sql, const TDBParams &p = {})
{
    return DM->unConn->exec(QString::fromUtf8(sql), p);
}

// Fits any query that names its columns `id` and `nome`, which is why the list queries below alias
// their text column as `nome`. Rows keep the order of the query's ORDER BY, and an empty result
// gives an empty list.
QVector<TOpcaoVenda> Opcoes(const TDBResult &r)
{
    QVector<TOpcaoVenda> o;
    for (int i = 0; i < r.rows.size(); ++i)
        o.append({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("nome")).toString()});
    return o;
}

// The first row's value, or an invalid QVariant when there is no row. Qt converts an invalid
// QVariant to 0, an empty string or false, so the callers chain toInt(), toString() or toBool()
// without testing for a missing row.
QVariant Primeiro(const TDBResult &r, const char *coluna)
{
    return r.isEmpty() ? QVariant() : r.value(0, QString::fromLatin1(coluna));
}
} // namespace

namespace DadosVendaRapida
{
// The user sees only places of companies linked to him in `usuario_empresa`. A company whose
// `emp_ativa` is null counts as active. A company "LOJA" with a place "DEPOSITO" is shown as
// "LOJA(DEPOSITO)", cut at 100 characters by the cast.
QVector<TLocalEmpresaVenda> LocaisDoUsuario(int idUsuario)
{
    const TDBResult r = Le("SELECT lp.id, CAST(e.emp_fantasia || '(' || lp.loc_pro_nome_local || ')' AS varchar(100)) "
                           "AS nome, lp.id_empresa FROM local_produto lp JOIN empresa e ON e.id = lp.id_empresa JOIN "
                           "usuario_empresa ue ON ue.id_empresa = e.id AND ue.id_usuario = :u WHERE "
                           "COALESCE(e.emp_ativa, true) ORDER BY lp.id",
                           {{QStringLiteral("u"), idUsuario}});
    QVector<TLocalEmpresaVenda> locais;
    for (int i = 0; i < r.rows.size(); ++i)
        locais.append({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("nome")).toString(),
                       r.value(i, QStringLiteral("id_empresa")).toInt()});
    return locais;
}

// Both flags must be true: a null flag makes the condition null, and the person is left out.
QVector<TOpcaoVenda> Vendedores()
{
    return Opcoes(
        Le("SELECT id, pes_nome AS nome FROM pessoa WHERE pes_funcionario AND pes_vendedor ORDER BY pes_nome"));
}

// Two conditions narrow the list: the id must be 2 or lower and the movement type 'S'. A new
// operation with a higher id does not appear until this query is changed.
QVector<TOpcaoVenda> Operacoes()
{
    return Opcoes(Le("SELECT id, ope_descricao AS nome FROM operacao WHERE id <= 2 AND ope_tipo_movimento = 'S' "
                     "ORDER BY id"));
}

QVector<TOpcaoVenda> Transportadoras()
{
    return Opcoes(Le("SELECT id, pes_nome AS nome FROM pessoa WHERE pes_transportadora ORDER BY pes_nome"));
}

// The entries are the `pessoa_propriedade` rows of one person, so the id given back belongs to
// that table and not to `pessoa`.
QVector<TOpcaoVenda> Animais(int idPessoa)
{
    return Opcoes(Le("SELECT id, pes_pro_nome AS nome FROM pessoa_propriedade WHERE id_pessoa = :p ORDER BY "
                     "pes_pro_nome",
                     {{QStringLiteral("p"), idPessoa}}));
}

// A type appears only when `tipo_pagamento_tela` links it to the screen. The screen is found by
// its exact description, so renaming that row in `tela` would empty this list.
QVector<TOpcaoVenda> TiposPagamento()
{
    return Opcoes(Le("SELECT tp.id, tp.tip_pag_descricao AS nome FROM tipo_pagamento tp JOIN tipo_pagamento_tela tt "
                     "ON tt.id_tipo_pagamento = tp.id JOIN tela t ON t.id = tt.id_tela WHERE t.tela_descricao = "
                     "'VENDA SIMPLES' ORDER BY tp.id"));
}

// Starts from the address, not the person, because the state returned depends on which address was
// picked. An address of type 2001 in a city whose `id_uf` is 35 gives 35; the same person's
// address of another type gives 0. The left join to `cidade` keeps a customer whose address has no
// city, also with 0.
std::optional<TClienteVenda> Cliente(int idEndereco)
{
    const TDBResult r =
        Le("SELECT p.id, p.pes_nome, COALESCE(CASE WHEN p.pes_tipo_pessoa = 'F' THEN p.pes_cpf ELSE p.pes_cnpj END, "
           "'') AS documento, CASE WHEN pe.id_ti_tipo_endereco = :principal THEN COALESCE(c.id_uf, 0) ELSE 0 END AS "
           "uf FROM pessoa_endereco pe JOIN pessoa p ON p.id = pe.id_pessoa LEFT JOIN cidade c ON c.id = pe.id_cidade "
           "WHERE pe.id = :e AND COALESCE(pe.pes_end_ativo, true) AND NOT COALESCE(p.pes_bloqueado, false)",
           {{QStringLiteral("e"), idEndereco}, {QStringLiteral("principal"), kTipoEnderecoPrincipal}});
    // An unknown address, an inactive one and a blocked person all end here; the caller cannot
    // tell them apart. Null flags pass the query as active and not blocked.
    if (r.isEmpty())
        return std::nullopt;
    return TClienteVenda{r.value(0, QStringLiteral("id")).toInt(), r.value(0, QStringLiteral("pes_nome")).toString(),
                         r.value(0, QStringLiteral("documento")).toString(), r.value(0, QStringLiteral("uf")).toInt()};
}

// An unknown company and a company without a city both give 0, so 0 has to be read as "state not
// known".
int UfEmpresa(int idEmpresa)
{
    const TDBResult r = Le("SELECT COALESCE(c.id_uf, 0) AS uf FROM empresa e LEFT JOIN cidade c ON c.id = e.id_cidade "
                           "WHERE e.id = :e",
                           {{QStringLiteral("e"), idEmpresa}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("uf")).toInt();
}

// Several links may exist for one person; the lowest link id decides, which keeps the answer the
// same from call to call.
int VendedorDoCliente(int idPessoa)
{
    const TDBResult r =
        Le("SELECT id_pessoa_vinculo FROM pessoa_vinculo WHERE id_pessoa_titular = :p ORDER BY id LIMIT 1",
           {{QStringLiteral("p"), idPessoa}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id_pessoa_vinculo")).toInt();
}

// Type 'C' adds and every other type subtracts. With a credit of 100, a debit of 30 and a
// cancelled debit of 10, the balance is 70.00. It may be negative when debits exceed credits.
Currency Haver(int idPessoa)
{
    const TDBResult r = Le("SELECT COALESCE(sum(CASE WHEN pes_cre_tipo = 'C' THEN pes_cre_valor ELSE -pes_cre_valor "
                           "END), 0) AS saldo FROM pessoa_credito WHERE id_pessoa = :p AND pes_cre_cancelado_data IS "
                           "NULL",
                           {{QStringLiteral("p"), idPessoa}});
    // An aggregate without GROUP BY returns one row even when nothing matches, and COALESCE turns
    // its null sum into 0, so row 0 can be read without an isEmpty() test.
    return r.currency(0, QStringLiteral("saldo")).round(2);
}

// The inner query works out the rest of each receivable: its value less the capital paid and the
// capital discount of applications not deleted. A receivable of 100 with 60 paid and 5 discounted
// leaves 35. The outer query then splits the rests by due date, one due today counting as overdue.
// `resto > 0` drops settled receivables and keeps an overpaid one from lowering the debt of the
// others.
TAtrasoCliente Atraso(int idPessoa)
{
    const TDBResult r =
        Le("SELECT COALESCE(sum(resto) FILTER (WHERE rec_vencimento <= CURRENT_DATE), 0) AS vencido, "
           "COALESCE(sum(resto) FILTER (WHERE rec_vencimento > CURRENT_DATE), 0) AS a_vencer FROM (SELECT "
           "r.rec_vencimento, r.rec_valor - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + "
           "COALESCE(a.rec_apl_valor_desconto_cap, 0)) FROM receber_aplicado a WHERE a.id_receber = r.id AND "
           "a.rec_apl_data_exclusao IS NULL), 0) AS resto FROM receber r WHERE r.id_pessoa = :p AND r.rec_exclusao "
           "IS NULL) x WHERE resto > 0",
           {{QStringLiteral("p"), idPessoa}});
    return {r.currency(0, QStringLiteral("vencido")).round(2), r.currency(0, QStringLiteral("a_vencer")).round(2)};
}

// The sort on `(p.pes_nome = :n)` descending puts true before false, so a match on the name beats
// a match on the trade name even when its address id is higher. The address's active flag and the
// person's block are not tested here; Cliente() tests both.
int EnderecoPorNome(const QString &nome)
{
    return Primeiro(Le("SELECT pe.id FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = p.id WHERE p.pes_nome = "
                       ":n OR p.pes_fantasia = :n ORDER BY (p.pes_nome = :n) DESC, pe.id LIMIT 1",
                       {{QStringLiteral("n"), nome}}),
                    "id")
        .toInt();
}

// Compares with the number exactly as stored, punctuation included. The lowest address id wins
// when the person has several, and 0 means no match.
int EnderecoPorCnpj(const QString &cnpj)
{
    return Primeiro(Le("SELECT pe.id FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = p.id WHERE p.pes_cnpj = "
                       ":c ORDER BY pe.id LIMIT 1",
                       {{QStringLiteral("c"), cnpj}}),
                    "id")
        .toInt();
}

// 0 when the address does not exist.
int PessoaDoEndereco(int idEndereco)
{
    return Primeiro(Le("SELECT id_pessoa FROM pessoa_endereco WHERE id = :e", {{QStringLiteral("e"), idEndereco}}),
                    "id_pessoa")
        .toInt();
}

QString NomePessoa(int idPessoa)
{
    return Primeiro(Le("SELECT pes_nome FROM pessoa WHERE id = :p", {{QStringLiteral("p"), idPessoa}}), "pes_nome")
        .toString();
}

// 0 both for an unknown user and for a user with no person attached.
int PessoaDoUsuario(int idUsuario)
{
    return Primeiro(Le("SELECT id_pessoa FROM usuario WHERE id = :u", {{QStringLiteral("u"), idUsuario}}), "id_pessoa")
        .toInt();
}

// An unknown user and a null flag both give false, so the privilege is granted only by an explicit
// true.
bool UsuarioMaster(int idUsuario)
{
    return Primeiro(Le("SELECT COALESCE(usr_master, false) AS master FROM usuario WHERE id = :u",
                       {{QStringLiteral("u"), idUsuario}}),
                    "master")
        .toBool();
}

// One query resolves the code, checks the user's access and brings the prices. `achados` holds
// every match, and the outer SELECT counts the pairs over all of it before LIMIT 1 keeps a single
// row. A product with two lots in two places gives four rows but `pares` = 2. A 0 in `idLote`,
// `idLocal` or `idLocalEscolhido` switches that filter off, and `modo` widens the match step by
// step from 0 to 2.
std::optional<TProdutoEncontrado> Produto(const TBuscaProdutoVenda &b)
{
    // Each product and lot comes once per stock place, company and main list it is found in: only distinct
    // product/lot pairs tell whether the code is ambiguous.
    const TDBResult r = Le(
        "WITH achados AS (SELECT ue.usu_emp_padrao, p.id, p.pro_codigo, p.pro_descricao, COALESCE(p.pro_custo_medio, "
        "0) AS custo_medio, u.uni_sigla, "
        "li.id AS id_lista, COALESCE(lp.lis_pro_preco, 0) AS preco, COALESCE(lp.lis_pro_preco_prazo, 0) AS "
        "preco_prazo, COALESCE(lp.lis_pro_preco_minimo, 0) AS preco_minimo, pl.id AS id_lote, lo.id AS id_local, "
        "lo.id_empresa, lo.loc_pro_nome_local, p.pro_ativo, COALESCE(pd.pro_dad_exige_marcacao_animal, false) AS "
        "exige_marcacao, COALESCE(p.pro_servico, false) OR COALESCE(pd.pro_dad_venda_sem_estoque, false) AS "
        "vende_sem_estoque, GREATEST(COALESCE(pd.pro_dad_periodicidade_dias, 0), 0) AS periodicidade, CASE WHEN :le > "
        "0 "
        "THEN fn_produto_estoque_fisico_por_local(p.id, :le) ELSE fn_produto_estoque_fisico(p.id) END AS estoque "
        "FROM produto p JOIN unidade_medida u ON u.id = p.id_unidade_medida "
        "JOIN usuario_empresa ue ON ue.id_usuario = :u JOIN local_produto lo ON lo.id_empresa = ue.id_empresa "
        "JOIN lista li ON li.id_empresa = ue.id_empresa AND li.lis_principal "
        "JOIN lista_produto lp ON lp.id_lista = li.id AND lp.id_produto = p.id "
        "JOIN produto_lote pl ON pl.id_produto = p.id AND pl.pro_lot_ativo "
        "LEFT JOIN produto_dado pd ON pd.id_produto = p.id "
        "WHERE (p.pro_codigo = :c OR (:modo > 0 AND p.pro_cean = :c) OR (:modo = 2 AND p.pro_codigo_fabricante = :c)) "
        "AND (:lote = 0 OR pl.id = :lote) AND (:local = 0 OR lo.id = :local) AND (:le = 0 OR lo.id = :le)) "
        "SELECT a.*, (SELECT count(DISTINCT (x.id, x.id_lote)) FROM achados x) AS pares FROM achados a "
        "ORDER BY a.usu_emp_padrao DESC, a.id_local, a.id_lote LIMIT 1",
        {{QStringLiteral("c"), b.codigo},
         {QStringLiteral("modo"), int(b.modo)},
         {QStringLiteral("u"), b.idUsuario},
         {QStringLiteral("lote"), b.idLote},
         {QStringLiteral("local"), b.idLocal},
         {QStringLiteral("le"), b.idLocalEscolhido}});
    // The inner joins make this more than "unknown code": a product without an active lot, or with
    // no entry in the main list of one of the user's companies, is not found either.
    if (r.isEmpty())
        return std::nullopt;
    // Captures the result by reference and reads row 0, so it is usable only after the empty test
    // above and while `r` lives.
    auto v = [&r](const char *coluna) { return r.value(0, QString::fromLatin1(coluna)); };
    TProdutoEncontrado p;
    p.id = v("id").toInt();
    p.codigo = v("pro_codigo").toString();
    p.descricao = v("pro_descricao").toString();
    // Money is read with `currency()` rather than through the lambda, which keeps it in the
    // Currency type instead of a generic variant.
    p.custoMedio = r.currency(0, QStringLiteral("custo_medio"));
    p.unidade = v("uni_sigla").toString();
    p.idLista = v("id_lista").toInt();
    p.preco = r.currency(0, QStringLiteral("preco"));
    p.precoPrazo = r.currency(0, QStringLiteral("preco_prazo"));
    p.precoMinimo = r.currency(0, QStringLiteral("preco_minimo"));
    p.idLote = v("id_lote").toInt();
    p.idLocal = v("id_local").toInt();
    p.idEmpresa = v("id_empresa").toInt();
    p.local = v("loc_pro_nome_local").toString();
    // Inactive products are not filtered out by the query; the flag is handed over so that the
    // caller can tell an inactive product from one that does not exist.
    p.ativo = v("pro_ativo").toBool();
    p.exigeMarcacao = v("exige_marcacao").toBool();
    p.vendeSemEstoque = v("vende_sem_estoque").toBool();
    p.periocidade = v("periodicidade").toInt();
    // With a chosen place this is the stock of that place. Without one it is computed from the
    // product id alone, so it need not be the stock of `idLocal`.
    p.estoque = v("estoque").toDouble();
    // Above 1 the code is ambiguous, and the fields above describe just the first match in the
    // query's order.
    p.produtosLotes = v("pares").toInt();
    return p;
}

// Descriptions may repeat; the lowest product id wins.
QString CodigoPelaDescricao(const QString &descricao)
{
    return Primeiro(Le("SELECT pro_codigo FROM produto WHERE upper(pro_descricao) = upper(:d) ORDER BY id LIMIT 1",
                       {{QStringLiteral("d"), descricao}}),
                    "pro_codigo")
        .toString();
}

QString DescricaoProduto(int idProduto)
{
    return Primeiro(Le("SELECT pro_descricao FROM produto WHERE id = :p", {{QStringLiteral("p"), idProduto}}),
                    "pro_descricao")
        .toString();
}

// The database function `fn_lista` decides which lists apply; here its rows only gain the list's
// name and are sorted. The list id breaks ties in `ordem`, so the sequence is stable.
QVector<TListaPrecoVenda> ListasDoProduto(int idEmpresa, int idPessoa, int idProduto, int idVendedor)
{
    const TDBResult r = Le("SELECT f.id_lista, l.lis_nome_lista, COALESCE(f.lis_pro_preco, 0) AS vista, "
                           "COALESCE(f.lis_pro_preco_prazo, 0) AS prazo FROM fn_lista(:empresa, :pessoa, :produto, "
                           ":vendedor, 0) f JOIN lista l ON l.id = f.id_lista ORDER BY f.ordem, f.id_lista",
                           {{QStringLiteral("empresa"), idEmpresa},
                            {QStringLiteral("pessoa"), idPessoa},
                            {QStringLiteral("produto"), idProduto},
                            {QStringLiteral("vendedor"), idVendedor}});
    QVector<TListaPrecoVenda> listas;
    for (int i = 0; i < r.rows.size(); ++i)
        listas.append({r.value(i, QStringLiteral("id_lista")).toInt(),
                       r.value(i, QStringLiteral("lis_nome_lista")).toString(), r.currency(i, QStringLiteral("vista")),
                       r.currency(i, QStringLiteral("prazo"))});
    return listas;
}

// No value means that the product is not in the list, which differs from being there at price
// zero. Both halves of the pair have the same type, so their order matters: `lis_pro_preco` first,
// `lis_pro_preco_prazo` second.
std::optional<std::pair<Currency, Currency>> PrecosNaLista(int idLista, int idProduto)
{
    const TDBResult r = Le("SELECT lis_pro_preco, lis_pro_preco_prazo FROM lista_produto WHERE id_lista = :l AND "
                           "id_produto = :p",
                           {{QStringLiteral("l"), idLista}, {QStringLiteral("p"), idProduto}});
    if (r.isEmpty())
        return std::nullopt;
    return std::make_pair(r.currency(0, QStringLiteral("lis_pro_preco")),
                          r.currency(0, QStringLiteral("lis_pro_preco_prazo")));
}

// Null columns come back as 0, while a product without a `produto_dado` row gives no value at all.
std::optional<TPesoProdutoVenda> Peso(int idProduto)
{
    const TDBResult r = Le("SELECT COALESCE(pro_dad_quantidade_caixa, 0) AS por_caixa, COALESCE(pro_dad_peso_bruto, 0) "
                           "AS bruto, COALESCE(pro_dad_peso_liquido, 0) AS liquido FROM produto_dado WHERE id_produto "
                           "= :p",
                           {{QStringLiteral("p"), idProduto}});
    if (r.isEmpty())
        return std::nullopt;
    return TPesoProdutoVenda{r.value(0, QStringLiteral("por_caixa")).toDouble(),
                             r.value(0, QStringLiteral("bruto")).toDouble(),
                             r.value(0, QStringLiteral("liquido")).toDouble()};
}

// Two strings of the same type: `emp_nome` comes first and `emp_fantasia` second, and swapping
// them would still compile.
std::optional<std::pair<QString, QString>> NomesEmpresa(int idEmpresa)
{
    const TDBResult r =
        Le("SELECT emp_nome, emp_fantasia FROM empresa WHERE id = :e", {{QStringLiteral("e"), idEmpresa}});
    if (r.isEmpty())
        return std::nullopt;
    return std::make_pair(r.value(0, QStringLiteral("emp_nome")).toString(),
                          r.value(0, QStringLiteral("emp_fantasia")).toString());
}

// Returned as text; empty when the document does not exist.
QString NumeroDocumento(int idDocumento)
{
    return Primeiro(Le("SELECT doc_numero FROM documento WHERE id = :d", {{QStringLiteral("d"), idDocumento}}),
                    "doc_numero")
        .toString();
}
} // namespace DadosVendaRapida
