#include "products/uEfeitosEntrada.h"
#include "products/uDecimalExato.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"
#include "products/uMovimentoEstoque.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include <optional>

using namespace DecimalExato;

namespace
{
// `f()`, whose failure is told with the routine's lead-in and the database's reason; a failure already told by an
// inner routine passes as it is.
template <class F>
auto rotina(const QString &leadIn, F &&f) -> decltype(f())
{
    try
    {
        return f();
    }
    catch (const EFalhaEfeitoEntrada &)
    {
        throw;
    }
    catch (const EDatabaseError &e)
    {
        throw EFalhaEfeitoEntrada(leadIn, e.message());
    }
    catch (const std::exception &e)
    {
        throw EFalhaEfeitoEntrada(leadIn, QString::fromUtf8(e.what()));
    }
}

void Verifica_Valor_Venda(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    // Only the values the user gave: a price, term price or margin of 0 leaves the list's as it was.
    const auto dado = [](double v) {
        return fRound(v, 2) > 0 ? std::optional<Currency>(Currency::fromDouble(fRound(v, 2))) : std::nullopt;
    };
    const auto preco = [](Currency v) { return v.round(2) > 0 ? std::optional<Currency>(v.round(2)) : std::nullopt; };
    rotina("Ocorreu uma falha ao Inserir Produto Lista de Produto. ", [&] {
        const bool minimo = ParametroBool(PAR_CADASTROS_PRODUTOS_PRECOS_EMP, e.idEmpresa);
        TdmProduto::AtualizaPrecosDeEntrada(c, idProduto, e.idEmpresa,
                                            {preco(item.VENDA_VISTA), preco(item.VENDA_PRAZO), dado(item.MARGEM_LUCRO),
                                             minimo ? preco(item.VENDA_VISTA) : std::nullopt});
    });
}

void cadastro(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    // A product made by the entry takes its sale prices whatever "Atualiza Valor Venda" says.
    if (item.CADASTRO_AUTO)
        Verifica_Valor_Venda(c, e, item, idProduto);
    if (!item.CADASTRO_AUTO &&
        ParametroBool(PAR_ENTRADAS_CONFIGURACAO_SEMPRE_ATUALIZA_DADOS_NOS_PRODUTOS_EMP, e.idEmpresa))
    {
        const TProdutoDeEntrada dados = e.cadastro(item);
        rotina("Ocorreu uma falha ao Atualizar o Produto. ",
               [&] { TdmProduto::Atualiza_Produto_Banco(c, idProduto, dados); });
        // Once for the group and once for the brand.
        rotina("Ocorreu uma falha ao Inserir ou Atualizar Grupo ou Marca de Produto. ", [&] {
            TdmProduto::Atualiza_Grupo_Marca(c, dados.idGrupo, 0, idProduto);
            TdmProduto::Atualiza_Grupo_Marca(c, 0, dados.idMarca, idProduto);
        });
    }
    if (!item.CADASTRO_AUTO && e.atualizaVenda && item.TOTALIZA)
        Verifica_Valor_Venda(c, e, item, idProduto);
    rotina("Ocorreu uma falha ao inserir informações na tabela produto dados (INFORMAÇÕES ADICIONAIS). ",
           [&] { TdmProduto::GaranteDadoProduto(c, idProduto); });
}

void Atualiza_NCM(TDBConnection &c, const TItemEntrada &item, int idProduto)
{
    rotina("Ocorreu uma falha ao Atualizar o NCM no Produto. ",
           [&] { TdmProduto::AtualizaNcmProduto(c, idProduto, item.NCM); });
}

void Atualiza_Tributo(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    // Only when the company's "ATUALIZA TIPO TRIBUTO" is set.
    rotina("Ocorreu uma falha ao Atualizar Tipo de Tributo no Produto. ", [&] {
        if (ParametroBool(PAR_ENTRADAS_CONFIGURACAO_ATUALIZA_TIPO_TRIBUTO_EMP, e.idEmpresa))
            TdmProduto::AtualizaTributoPorNcm(c, idProduto, fRemoveChar(item.NCM));
    });
}

void fiscal(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    Atualiza_NCM(c, item, idProduto);
    Atualiza_Tributo(c, e, item, idProduto);
}

void loteNovo(TDBConnection &c, const TEntradaDeProdutos &e, int idProduto, int idLote)
{
    // The new lot opens at zero a little before the entry's movements, physical and, when the operation
    // moves both, fiscal.
    const TDBResult op =
        c.exec(QStringLiteral("SELECT coalesce(ope_movimentacao, '') AS movimentacao FROM operacao WHERE id = :o"),
               {P("o", e.idOperacao)});
    QStringList tipos{QStringLiteral("E")};
    if (!op.isEmpty() && op.value(0, QStringLiteral("movimentacao")).toString() == QLatin1String("A"))
        tipos << QStringLiteral("F");
    TdmProduto::RecontagemInicialLote(c, idProduto, e.idLocal, idLote, tipos);
}

QString idsEmTexto(const QList<qint64> &ids)
{
    QStringList t;
    for (const qint64 id : ids)
        t << QString::number(id);
    return t.join(QLatin1Char(','));
}

// The item's cost percentages as the product keeps them.
TCustoDeEntrada taxasDoItem(const TItemEntrada &item)
{
    TCustoDeEntrada k;
    k.ipi = item.IMPOSTO_IPI;
    k.icms = item.IMPOSTO_ICMS;
    k.icmsSt = item.IMPOSTO_ICMS_ST;
    k.frete = item.IMPOSTO_FRETE;
    k.despesa = item.IMPOSTO_DESPESA;
    k.saida = item.ICMS_SAIDA;
    k.simples = item.IMPOSTO_SIMPLES;
    k.pis = item.IMPOSTO_PIS;
    k.cofins = item.IMPOSTO_COFINS;
    return k;
}

bool Atualiza_Custo(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto,
                    const TCustoDoItem &custo)
{
    if (!(e.atualizaCusto && item.TOTALIZA))
        return true;
    if (!(item.QUANTIDADE > 0))
        return false;
    TCustoDeEntrada k = taxasDoItem(item);
    // The reference is the highest unit cost of the product's standing entries, this one included; the stock
    // already counts this entry's physical movement. The entry's later lines of the product are not counted.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT coalesce((SELECT coalesce(dp.doc_pro_custo_unitario, 0) FROM documento_produto dp "
            "JOIN documento d ON d.id = dp.id_documento WHERE dp.id_produto = :p AND d.id_operacao IN "
            "(:opnfe, :opmanual) AND EXISTS (SELECT 1 FROM produto_movimento m WHERE m.id_documento_produto = dp.id "
            "AND m.pro_mov_cancelado IS NOT TRUE) AND NOT dp.id = ANY (string_to_array(:depois, ',')::bigint[]) "
            "ORDER BY 1 DESC LIMIT 1), 0) AS referencia, coalesce(fn_produto_estoque_fisico(:p), 0) AS estoque"),
        {P("p", idProduto), P("opnfe", kOperacaoEntradaNfe), P("opmanual", kOperacaoEntradaManual),
         P("depois", idsEmTexto(custo.linhasDepois))});
    const Currency referencia = r.currency(0, QStringLiteral("referencia"));
    const double anterior = r.value(0, QStringLiteral("estoque")).toDouble() - item.QUANTIDADE - custo.quantidadeDepois;
    k.medio = item.CADASTRO_AUTO
                  ? referencia
                  : EfeitosEntrada::CustoMedio(anterior, referencia, item.QUANTIDADE, custo.unitarioLiquido);
    k.final = ParametroBool(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, e.idEmpresa) ? custo.finalComIcms
                                                                                          : custo.finalSemIcms;

    // A freight bill outside the NF-e spreads over the items by their share of the entry total: an item of
    // value v carries frete × v / total, which is frete / total of its own value, the same percentage for all.
    if (e.freteValor > Currency(0))
    {
        const Currency frete = e.freteValor;
        const Currency total = e.totalEntrada > Currency(0) ? e.totalEntrada : Currency(1);
        k.freteRateado = Proporcao(frete, 100, total);
        const Currency base = !k.final.isZero() ? k.final : Currency(1);
        // custo × (frete / total + 1) as custo × (frete + total) / total: one rounding.
        k.final =
            arredonda20(multiplicaDivide(i128(base.raw()) * (frete + total).raw(), potencia10(16), total.raw()), 4);
    }
    TdmProduto::GravaCustoDeEntrada(c, idProduto, k);
    return true;
}
} // namespace

namespace EfeitosEntrada
{
void Cadastro(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    cadastro(c, e, item, idProduto);
}

bool Custo(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto,
           const TCustoDoItem &k)
{
    bool gravou = true;
    rotina("Ocorreu uma falha ao Inserir Atualizar Custo de Produto. ",
           [&] { gravou = Atualiza_Custo(c, e, item, idProduto, k); });
    return gravou;
}

Currency CustoMedio(double saldo, Currency custoAtual, double quantidade, const TDecimal &custoEntrada)
{
    const i128 s = emDecimos10(TDecimal::fromDouble(saldo)), q = emDecimos10(TDecimal::fromDouble(quantidade));
    if (s <= 0 || s + q <= 0)
        return custoEntrada.arredonda(4);
    // (s × atual + q × entrada) / (s + q): products in 10^-20, one division to ten-thousandths.
    const i128 soma = s * emDecimos10(TDecimal(custoAtual)) + q * emDecimos10(custoEntrada);
    return arredonda20(multiplicaDivide(soma, kDecimo10, s + q), 4);
}
} // namespace EfeitosEntrada

// ---- the entry's items, whole ----------------------------------------------------------------------------------

namespace
{
// Advisory lock class of a supplier's product code while an entry registers its product (the key's second half is
// the hash of supplier and code).
constexpr int kTravaCodigoFornecedor = 20268;

// Goods received for deposit keep a batch of their own entry.
bool deDeposito(const QString &cfop)
{
    return cfop == QLatin1String("1905") || cfop == QLatin1String("2905");
}

QString cfopDoItem(const TItemEntrada &item)
{
    return fRemoveChar(item.CFOP).left(4);
}

QVariant texto(const QString &t, int n)
{
    return t.isEmpty() ? QVariant() : QVariant(t.left(n));
}

[[noreturn]] void falhaItem(const QString &t)
{
    throw EFalhaItemEntrada(t.toStdString());
}

QString nomeDoItem(const TItemEntrada &item)
{
    return QStringLiteral("%1 (%2)").arg(item.ORDEM).arg(item.PRODUTO);
}

qint64 proximoCodigo(TDBConnection &c, qint64 contador)
{
    // Codes count as numbers, never 0: with parameter 58 the lowest free code after the counter, otherwise the
    // greatest all-digit code (or the counter) plus one.
    qint64 codigo = 0;
    if (ParametroBool(PAR_CADASTROS_PRODUTOS_SUGERIR_MENOR_CODIGO_DISPONIVEL_NA_INCLUSAO, 0))
        codigo = c.exec(QStringLiteral("SELECT fn_proximo_codigo_produto(:i)::bigint AS codigo"), {P("i", contador)})
                     .value(0, QStringLiteral("codigo"))
                     .toLongLong();
    else
        codigo = qMax(contador,
                      c.exec(QStringLiteral("SELECT coalesce(max(trim(pro_codigo)::numeric), 0)::bigint AS codigo FROM "
                                            "produto WHERE trim(pro_codigo) ~ '^[0-9]{1,18}$'"))
                          .value(0, QStringLiteral("codigo"))
                          .toLongLong()) +
                 1;
    return codigo > 0 ? codigo : 1;
}

// The product an item of CADASTRO_AUTO makes, with the entry's next code.
int Insere_Produto_Banco(TDBConnection &c, const TItemEntrada &item, qint64 &contador)
{
    return rotina(QStringLiteral("Ocorreu uma falha ao Inserir o Produto. "), [&] {
        const qint64 codigo = EfeitosEntrada::ProximoCodigoDisponivel(c, contador);
        contador = codigo;
        TProdutoDeEntrada p;
        p.codigo = QString::number(codigo);
        p.descricao = item.PRODUTO;
        p.cean = item.CEAN;
        p.codigoFabricante = item.CODIGO_FABRICANTE;
        p.ncm = qMax(item.NCM.toInt(), 0);
        p.idUnidade = item.ID_UNIDADE;
        p.idGrupo = item.ID_GRUPO;
        p.idMarca = item.ID_MARCA;
        // The NCM's chapter, when registered.
        p.genero = fRemoveChar(item.NCM).rightJustified(8, QLatin1Char('0')).left(2).toInt();
        p.custo = item.QUANTIDADE > 0 ? Quociente(item.VPROD, item.QUANTIDADE, 4).arredonda(4) : Currency();
        const TRecusaProduto r = TdmProduto::IncluiProdutoDeEntrada(c, p);
        if (r.recusado())
            falhaItem(QStringLiteral("Item %1: %2").arg(nomeDoItem(item), r.mensagem));
        return p.id;
    });
}

// The product another entry of the supplier made for this code while the note was being typed here (the load
// found none, so the item came as a new product): the code is locked until the transaction ends before it is
// looked up, so that of two entries saving at once the second finds the first's product instead of making its
// own; 0 when there is none.
int produtoDoCodigoDoFornecedor(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item)
{
    if (e.idFornecedor <= 0 || item.CODIGO_FABRICANTE.isEmpty())
        return 0;
    const QString codigo = item.CODIGO_FABRICANTE.left(50);
    return rotina(QStringLiteral("Ocorreu uma falha ao verificar itens xml. "), [&] {
        c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(:k, hashtext(:chave))"),
               {P("k", kTravaCodigoFornecedor), P("chave", QStringLiteral("%1/%2").arg(e.idFornecedor).arg(codigo))});
        return c
            .exec(QStringLiteral("SELECT pp.id_produto FROM produto_pessoa pp JOIN produto pr ON pr.id = pp.id_produto "
                                 "WHERE pp.id_pessoa = :f AND pp.pro_pes_codigo_fabricante = :cod AND "
                                 "coalesce(pp.pro_pes_ativo, false) ORDER BY pp.id_produto DESC LIMIT 1"),
                  {P("f", e.idFornecedor), P("cod", codigo)})
            .integer(0, QStringLiteral("id_produto"));
    });
}

// Supplier units to own units.
double fatorDoItem(const TItemEntrada &item)
{
    return item.QUANTIDADE_CONVERTIDA > 0 ? item.QUANTIDADE_CONVERTIDA : 1;
}

bool Verifica_Produto_Pessoa(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    // The supplier's own link of this code is refreshed, found and updated in one statement; another supplier's
    // link of the product is left alone.
    return rotina(QStringLiteral("Ocorreu uma falha ao Inserir Vinculo do Produto a Pessoa (FORNECEDOR). "), [&] {
        return c.exec(QStringLiteral("UPDATE produto_pessoa SET pro_pes_cean = :ean, pro_pes_unidade_medida_original = "
                                     ":u, pro_pes_conversao_quantidade = :fat, pro_pes_ativo = true, "
                                     "pro_pes_data_alteracao = LOCALTIMESTAMP(0) WHERE id = (SELECT id FROM "
                                     "produto_pessoa WHERE id_produto = :p AND id_pessoa = :f AND "
                                     "pro_pes_codigo_fabricante = :cod LIMIT 1)"),
                      {P("ean", fRemoveChar(item.CEAN).left(14)), P("u", item.UNIDADE_MEDIDA_ORIGINAL.left(50)),
                       P("fat", fatorDoItem(item)), P("p", idProduto), P("f", e.idFornecedor),
                       P("cod", item.CODIGO_FABRICANTE.left(50))})
                   .rowsAffected > 0;
    });
}

void Insere_Produto_Pessoa(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    rotina(QStringLiteral("Ocorreu uma falha ao inserir produto pessoa (vínculo: fornecedor/produto/qtd_conversão). "),
           [&] {
               c.exec(QStringLiteral(
                          "INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_unidade_medida_original, "
                          "pro_pes_codigo_fabricante, pro_pes_cean, pro_pes_conversao_quantidade, pro_pes_data_hora, "
                          "pro_pes_ativo) VALUES (:id, :p, :f, :u, :cod, :ean, :fat, LOCALTIMESTAMP(0), true)"),
                      {P("id", NovoId(c, QStringLiteral("produto_pessoa"))), P("p", idProduto), P("f", e.idFornecedor),
                       P("u", item.UNIDADE_MEDIDA_ORIGINAL.left(50)), P("cod", item.CODIGO_FABRICANTE.left(50)),
                       P("ean", fRemoveChar(item.CEAN).left(14)), P("fat", fatorDoItem(item))});
           });
}

// The items of the entry so far: the product and the batch made for each one before item `k`.
struct TFeitosDaEntrada
{
    const QList<TItemEntrada> &itens;
    std::vector<int> produtos, lotesNovos;
};

// A deposit batch this entry made for an earlier item, equal in every value (the document it belongs to is not
// written yet, so the register cannot find it); 0 when there is none.
int loteDeDepositoDaEntrada(const TFeitosDaEntrada &f, std::size_t k)
{
    const TItemEntrada &item = f.itens[qsizetype(k)];
    const auto guardado = [](const QString &t, int n) { return t.size() <= n; };
    if (!guardado(item.PARTIDA, 100) || !guardado(item.VALIDADE, 20) || !guardado(item.FABRICANTE, 100) ||
        !guardado(item.DATA_FABRICACAO, 20))
        return 0;
    for (std::size_t j = 0; j < k; ++j)
    {
        const TItemEntrada &o = f.itens[qsizetype(j)];
        if (f.lotesNovos[j] > 0 && f.produtos[j] == f.produtos[k] &&
            cfopDoItem(o).toInt() == cfopDoItem(item).toInt() && o.PARTIDA == item.PARTIDA &&
            o.VALIDADE == item.VALIDADE && o.FABRICANTE == item.FABRICANTE && o.DATA_FABRICACAO == item.DATA_FABRICACAO)
            return f.lotesNovos[j];
    }
    return 0;
}

int Lote_Produto(TDBConnection &c, const TFeitosDaEntrada &f, std::size_t k)
{
    const TItemEntrada &item = f.itens[qsizetype(k)];
    const QString cfop = cfopDoItem(item);
    if (deDeposito(cfop))
        return loteDeDepositoDaEntrada(f, k);
    const TDBResult r = rotina(QStringLiteral("Ocorreu uma falha ao checar o lote do produto. "), [&] {
        return c.exec(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = :p AND pro_lot_ativo AND "
                                     "coalesce(pro_lot_partida, '') = :pa AND coalesce(pro_lot_lote, '') = :pa AND "
                                     "coalesce(pro_lot_validade, '') = :va AND coalesce(pro_lot_fabricante, '') = :fa "
                                     "AND coalesce(pro_lot_data_fabricacao, '') = :df AND coalesce(pro_lot_cfop, 0) = "
                                     ":cf ORDER BY id LIMIT 1"),
                      {P("p", f.produtos[k]), P("pa", item.PARTIDA), P("va", item.VALIDADE), P("fa", item.FABRICANTE),
                       P("df", item.DATA_FABRICACAO), P("cf", cfop.toInt())});
    });
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

int Verifica_Lote_Padrao(TDBConnection &c, int idProduto)
{
    // The product's default batch: the one without CFOP, partida, expiry or manufacturer data.
    const TDBResult r = rotina(QStringLiteral("Ocorreu uma falha ao Filtrar Lote Padrão do Produto. "), [&] {
        return c.exec(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = :p AND pro_lot_ativo "
                                     "AND pro_lot_cfop IS NULL AND pro_lot_partida IS NULL AND "
                                     "pro_lot_validade IS NULL AND pro_lot_fabricante IS NULL AND "
                                     "pro_lot_data_fabricacao IS NULL ORDER BY id LIMIT 1"),
                      {P("p", idProduto)});
    });
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

// A deposit batch is tied to its entry once the entry's document stands (CustosDaEntrada).
int Insere_Produto_Lote(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto)
{
    const QString cfop = cfopDoItem(item);
    const QString leadIn = QStringLiteral("Ocorreu uma falha ao inserir o lote do produto. ");
    const qint64 id = rotina(leadIn, [&] {
        const qint64 novo = NovoId(c, QStringLiteral("produto_lote"));
        c.exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_cfop, pro_lot_partida, pro_lot_lote, "
                              "pro_lot_validade, pro_lot_fabricante, pro_lot_data_fabricacao, pro_lot_ativo) VALUES "
                              "(:id, :p, :cf, :pa, :pa, :va, :fa, :df, true)"),
               {P("id", novo), P("p", idProduto), P("cf", cfop.isEmpty() ? QVariant() : QVariant(cfop.toInt())),
                P("pa", texto(item.PARTIDA, 100)), P("va", texto(item.VALIDADE, 20)),
                P("fa", texto(item.FABRICANTE, 100)), P("df", texto(item.DATA_FABRICACAO, 20))});
        return novo;
    });
    // The opening recount belongs to the new lot's insertion.
    rotina(leadIn, [&] { loteNovo(c, e, idProduto, int(id)); });
    return int(id);
}

// The item's batch: found, or made (then also in `f.lotesNovos`).
int loteDoItem(TDBConnection &c, const TEntradaDeProdutos &e, TFeitosDaEntrada &f, std::size_t k)
{
    const TItemEntrada &item = f.itens[qsizetype(k)];
    const int achado = item.LOTE ? Lote_Produto(c, f, k) : Verifica_Lote_Padrao(c, f.produtos[k]);
    if (achado > 0)
        return achado;
    f.lotesNovos[k] = Insere_Produto_Lote(c, e, item, f.produtos[k]);
    return f.lotesNovos[k];
}

// The item's document line `id` on its product and batch, with its entry moves.
TLinhaDoDocumento linhaDoItem(const TEntradaDeProdutos &e, const TItemEntrada &item, int idLinha, int idProduto,
                              int idLote)
{
    TLinhaDoDocumento l;
    TRegProduto &p = l.produto;
    p.id = idLinha;
    p.id_produto = idProduto;
    p.id_produto_lote = idLote;
    p.doc_pro_quantidade = item.QUANTIDADE;
    p.doc_pro_custo_unitario = arredonda20(UnitarioLiquido(item.VALOR_UNITARIO, item.DESCONTO_RS, item.QUANTIDADE), 2);
    // The gross unit price keeps the supplier's ten decimals, more than a Currency holds: its exact text.
    p.doc_pro_valor_unitario_bruto = QString::fromStdString(item.VALOR_UNITARIO.toText());
    p.doc_pro_desconto = item.DESCONTO_RS;
    p.doc_pro_valor_total = (item.VPROD - item.DESCONTO_RS).round(2);
    p.doc_pro_compoe_total = item.TOTALIZA;
    QStringList tipos{QStringLiteral("E")};
    if (e.movimentacao == QLatin1String("A"))
        tipos << QStringLiteral("F");
    for (const QString &t : tipos)
    {
        TRegMovimento &entrada = l.movimentos.emplace_back();
        entrada.id_produto = idProduto;
        entrada.id_produto_lote = idLote;
        entrada.id_local_produto = e.idLocal;
        entrada.id_documento_produto = QVariant();
        entrada.pro_mov_tipo_movimento = QStringLiteral("E");
        entrada.pro_mov_quantidade = item.QUANTIDADE;
        entrada.pro_mov_movimentacao = t;
        entrada.pro_mov_cancelado = false;
        entrada.pro_mov_data_hora = TCampoDocumento::Agora();
    }
    return l;
}

int produtoDaLinha(const TLinhaDoDocumento &l)
{
    return l.produto.id_produto.valor().toInt();
}
} // namespace

namespace EfeitosEntrada
{
std::vector<int> ProdutosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, QList<TItemEntrada> &itens,
                                   std::vector<TLinhaDoDocumento> &linhas)
{
    const std::size_t n = std::size_t(itens.size());
    TFeitosDaEntrada f{itens, std::vector<int>(n, 0), std::vector<int>(n, 0)};
    const QVector<int> ids = NovosIds(c, QStringLiteral("documento_produto"), int(n));
    linhas.clear();
    linhas.reserve(n);
    qint64 contador = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        TItemEntrada &item = itens[qsizetype(k)];
        if (item.CADASTRO_AUTO)
            if (const int feito = produtoDoCodigoDoFornecedor(c, e, item); feito > 0)
            {
                // Committed by the other entry (its lock is held to its end), so the item may keep it whatever
                // becomes of this save: it is linked, no longer new.
                item.CADASTRO_AUTO = false;
                item.ID_PRODUTO = feito;
            }
        f.produtos[k] = item.CADASTRO_AUTO ? Insere_Produto_Banco(c, item, contador) : item.ID_PRODUTO;
        const int idProduto = f.produtos[k];
        if (idProduto <= 0)
            falhaItem(QStringLiteral("Item %1 sem produto.").arg(nomeDoItem(item)));
        cadastro(c, e, item, idProduto);
        if (!item.CODIGO_FABRICANTE.isEmpty() && !Verifica_Produto_Pessoa(c, e, item, idProduto))
            Insere_Produto_Pessoa(c, e, item, idProduto);
        fiscal(c, e, item, idProduto);
        const int idLote = loteDoItem(c, e, f, k);
        linhas.push_back(linhaDoItem(e, item, ids.at(qsizetype(k)), idProduto, idLote));
    }
    return std::move(f.lotesNovos);
}

void CustosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, const QList<TItemEntrada> &itens,
                     const std::vector<TLinhaDoDocumento> &linhas, const std::vector<int> &lotesNovos)
{
    for (std::size_t k = 0; k < lotesNovos.size(); ++k)
        if (lotesNovos[k] > 0 && deDeposito(cfopDoItem(itens[qsizetype(k)])))
            rotina(QStringLiteral("Ocorreu uma falha ao inserir o lote do produto. "), [&] {
                c.exec(QStringLiteral("UPDATE produto_lote SET id_documento_entrada = :doc WHERE id = :l"),
                       {P("doc", e.idDocumento), P("l", lotesNovos[k])});
            });
    for (std::size_t k = 0; k < linhas.size(); ++k)
    {
        const TItemEntrada &item = itens[qsizetype(k)];
        const int idProduto = produtoDaLinha(linhas[k]);
        TCustoDoItem custo;
        if (item.QUANTIDADE > 0)
        {
            const TCustoDeEntrada taxas = taxasDoItem(item);
            // The entry's unit less its discount share, to the ten decimals a unit value keeps.
            custo.unitarioLiquido = deDecimos10(
                divideArredondando(UnitarioLiquido(item.VALOR_UNITARIO, item.DESCONTO_RS, item.QUANTIDADE), kDecimo10));
            custo.finalSemIcms = CustoFinal(item.VALOR_UNITARIO, item.DESCONTO_RS, item.QUANTIDADE, taxas, false);
            custo.finalComIcms = CustoFinal(item.VALOR_UNITARIO, item.DESCONTO_RS, item.QUANTIDADE, taxas, true);
        }
        // The lines of the same product further on were written with this one; the cost leaves them out.
        for (std::size_t j = k + 1; j < linhas.size(); ++j)
            if (produtoDaLinha(linhas[j]) == idProduto)
            {
                custo.linhasDepois << linhas[j].produto.id.valor().toLongLong();
                custo.quantidadeDepois += itens[qsizetype(j)].QUANTIDADE;
            }
        if (!Custo(c, e, item, idProduto, custo))
            falhaItem(QStringLiteral("Quantidade inválida no item %1.").arg(nomeDoItem(item)));
    }
}

qint64 ProximoCodigoDisponivel(TDBConnection &c, qint64 contador)
{
    return rotina(QStringLiteral("Ocorreu um erro ao verificar o proximo código disponivel  ! \r"),
                  [&] { return proximoCodigo(c, contador); });
}

Currency CustoFinal(const TDecimal &unitario, Currency desconto, double quantidade, const TCustoDeEntrada &k,
                    bool comIcms)
{
    i128 custo = comTaxas(UnitarioLiquido(unitario, desconto, quantidade), {k.ipi, comIcms ? k.icms : 0.0});
    custo = comTaxas(custo, {k.icmsSt, k.frete, k.despesa, k.simples, k.pis, k.cofins});
    return arredonda20(custo, 4);
}
} // namespace EfeitosEntrada
