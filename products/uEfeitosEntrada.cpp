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

void Verifica_Valor_Venda(TDBConnection &c, const TItemDeEntrada &item)
{
    // Only the values the user gave: a price, term price or margin of 0 leaves the list's as it was.
    const auto dado = [](double v) {
        return fRound(v, 2) > 0 ? std::optional<Currency>(Currency::fromDouble(fRound(v, 2))) : std::nullopt;
    };
    const auto preco = [](Currency v) { return v.round(2) > 0 ? std::optional<Currency>(v.round(2)) : std::nullopt; };
    rotina("Ocorreu uma falha ao Inserir Produto Lista de Produto. ", [&] {
        const bool minimo = ParametroBool(PAR_CADASTROS_PRODUTOS_PRECOS_EMP, item.idEmpresa);
        TdmProduto::AtualizaPrecosDeEntrada(c, item.idProduto, item.idEmpresa,
                                            {preco(item.vendaVista), preco(item.vendaPrazo), dado(item.margem),
                                             minimo ? preco(item.vendaVista) : std::nullopt});
    });
}

void cadastro(TDBConnection &c, const TItemDeEntrada &item)
{
    // A product made by the entry takes its sale prices whatever "Atualiza Valor Venda" says.
    if (item.cadastroAuto)
        Verifica_Valor_Venda(c, item);
    if (!item.cadastroAuto &&
        ParametroBool(PAR_ENTRADAS_CONFIGURACAO_SEMPRE_ATUALIZA_DADOS_NOS_PRODUTOS_EMP, item.idEmpresa))
    {
        const TProdutoDeEntrada dados = item.cadastro();
        rotina("Ocorreu uma falha ao Atualizar o Produto. ",
               [&] { TdmProduto::Atualiza_Produto_Banco(c, item.idProduto, dados); });
        // Once for the group and once for the brand.
        rotina("Ocorreu uma falha ao Inserir ou Atualizar Grupo ou Marca de Produto. ", [&] {
            TdmProduto::Atualiza_Grupo_Marca(c, dados.idGrupo, 0, item.idProduto);
            TdmProduto::Atualiza_Grupo_Marca(c, 0, dados.idMarca, item.idProduto);
        });
    }
    if (!item.cadastroAuto && item.atualizaVenda && item.totaliza)
        Verifica_Valor_Venda(c, item);
    rotina("Ocorreu uma falha ao inserir informações na tabela produto dados (INFORMAÇÕES ADICIONAIS). ",
           [&] { TdmProduto::GaranteDadoProduto(c, item.idProduto); });
}

void Atualiza_NCM(TDBConnection &c, const TItemDeEntrada &item)
{
    rotina("Ocorreu uma falha ao Atualizar o NCM no Produto. ",
           [&] { TdmProduto::AtualizaNcmProduto(c, item.idProduto, item.ncm); });
}

void Atualiza_Tributo(TDBConnection &c, const TItemDeEntrada &item)
{
    // Only when the company's "ATUALIZA TIPO TRIBUTO" is set.
    rotina("Ocorreu uma falha ao Atualizar Tipo de Tributo no Produto. ", [&] {
        if (ParametroBool(PAR_ENTRADAS_CONFIGURACAO_ATUALIZA_TIPO_TRIBUTO_EMP, item.idEmpresa))
            TdmProduto::AtualizaTributoPorNcm(c, item.idProduto, fRemoveChar(item.ncm));
    });
}

void fiscal(TDBConnection &c, const TItemDeEntrada &item)
{
    Atualiza_NCM(c, item);
    Atualiza_Tributo(c, item);
}

void loteNovo(TDBConnection &c, const TItemDeEntrada &item)
{
    if (item.idLoteNovo <= 0)
        return;
    // The new lot opens at zero a little before the entry's movements, physical and, when the operation
    // moves both, fiscal.
    const TDBResult op =
        c.exec(QStringLiteral("SELECT coalesce(ope_movimentacao, '') AS movimentacao FROM operacao WHERE id = :o"),
               {P("o", item.idOperacao)});
    QStringList tipos{QStringLiteral("E")};
    if (!op.isEmpty() && op.value(0, QStringLiteral("movimentacao")).toString() == QLatin1String("A"))
        tipos << QStringLiteral("F");
    TdmProduto::RecontagemInicialLote(c, item.idProduto, item.idLocal, item.idLoteNovo, tipos);
}

QString idsEmTexto(const QList<qint64> &ids)
{
    QStringList t;
    for (const qint64 id : ids)
        t << QString::number(id);
    return t.join(QLatin1Char(','));
}

bool Atualiza_Custo(TDBConnection &c, const TItemDeEntrada &item)
{
    if (!(item.atualizaCusto && item.totaliza))
        return true;
    if (!(item.quantidade > 0))
        return false;
    TCustoDeEntrada k = item.custo;
    // The reference is the highest unit cost of the product's standing entries, this one included; the stock
    // already counts this entry's physical movement. The entry's later lines of the product are not counted.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT coalesce((SELECT coalesce(dp.doc_pro_custo_unitario, 0) FROM documento_produto dp "
            "JOIN documento d ON d.id = dp.id_documento WHERE dp.id_produto = :p AND d.id_operacao IN "
            "(:opnfe, :opmanual) AND EXISTS (SELECT 1 FROM produto_movimento m WHERE m.id_documento_produto = dp.id "
            "AND m.pro_mov_cancelado IS NOT TRUE) AND NOT dp.id = ANY (string_to_array(:depois, ',')::bigint[]) "
            "ORDER BY 1 DESC LIMIT 1), 0) AS referencia, coalesce(fn_produto_estoque_fisico(:p), 0) AS estoque"),
        {P("p", item.idProduto), P("opnfe", kOperacaoEntradaNfe), P("opmanual", kOperacaoEntradaManual),
         P("depois", idsEmTexto(item.linhasDepois))});
    const Currency referencia = r.currency(0, QStringLiteral("referencia"));
    const double anterior = r.value(0, QStringLiteral("estoque")).toDouble() - item.quantidade - item.quantidadeDepois;
    k.medio = item.cadastroAuto
                  ? referencia
                  : EfeitosEntrada::CustoMedio(anterior, referencia, item.quantidade, item.unitarioLiquido);
    k.final = ParametroBool(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, item.idEmpresa) ? item.finalComIcms
                                                                                             : item.finalSemIcms;

    // A freight bill outside the NF-e spreads over the items by their share of the entry total: an item of
    // value v carries frete × v / total, which is frete / total of its own value, the same percentage for all.
    if (item.freteValor > Currency(0))
    {
        const Currency frete = item.freteValor;
        const Currency total = item.totalEntrada > Currency(0) ? item.totalEntrada : Currency(1);
        k.freteRateado = Proporcao(frete, 100, total);
        const Currency base = !k.final.isZero() ? k.final : Currency(1);
        // custo × (frete / total + 1) as custo × (frete + total) / total: one rounding.
        k.final =
            arredonda20(multiplicaDivide(i128(base.raw()) * (frete + total).raw(), potencia10(16), total.raw()), 4);
    }
    TdmProduto::GravaCustoDeEntrada(c, item.idProduto, k);
    return true;
}
} // namespace

namespace EfeitosEntrada
{
bool Aplica(TDBConnection &c, const TItemDeEntrada &item, TEtapaEfeitosEntrada etapa)
{
    switch (etapa)
    {
    case TEtapaEfeitosEntrada::Cadastro: cadastro(c, item); return true;
    case TEtapaEfeitosEntrada::Fiscal: fiscal(c, item); return true;
    case TEtapaEfeitosEntrada::LoteNovo:
        // The opening recount belongs to the new lot's insertion.
        rotina("Ocorreu uma falha ao inserir o lote do produto. ", [&] { loteNovo(c, item); });
        return true;
    case TEtapaEfeitosEntrada::Custo:
    {
        bool gravou = true;
        rotina("Ocorreu uma falha ao Inserir Atualizar Custo de Produto. ", [&] { gravou = Atualiza_Custo(c, item); });
        return gravou;
    }
    }
    return true;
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

QString cfopDoItem(const TItemEntradaProduto &item)
{
    return fRemoveChar(item.cfop).left(4);
}

QVariant texto(const QString &t, int n)
{
    return t.isEmpty() ? QVariant() : QVariant(t.left(n));
}

[[noreturn]] void falhaItem(const QString &t)
{
    throw EFalhaItemEntrada(t.toStdString());
}

QString nomeDoItem(const TItemEntradaProduto &item)
{
    return QStringLiteral("%1 (%2)").arg(item.ordem).arg(item.descricao);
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

int Insere_Produto_Banco(TDBConnection &c, TItemEntradaProduto &item, qint64 &contador)
{
    return rotina(QStringLiteral("Ocorreu uma falha ao Inserir o Produto. "), [&] {
        const qint64 codigo = EfeitosEntrada::ProximoCodigoDisponivel(c, contador);
        contador = codigo;
        TProdutoDeEntrada p = item.novo;
        p.codigo = QString::number(codigo);
        const TRecusaProduto r = TdmProduto::IncluiProdutoDeEntrada(c, p);
        if (r.recusado())
            falhaItem(QStringLiteral("Item %1: %2").arg(nomeDoItem(item), r.mensagem));
        return p.id;
    });
}

// The product another entry of the supplier made for this code while the note was being typed here (the load
// found none, so the item came as a new product): the code is locked until the transaction ends before it is
// looked up, so that of two entries saving at once the second finds the first's product instead of making its
// own. The item then takes it as a linked one.
int produtoDoCodigoDoFornecedor(TDBConnection &c, const TEntradaDeProdutos &e, TItemEntradaProduto &item)
{
    if (e.idFornecedor <= 0 || item.codigoFabricante.isEmpty())
        return item.efeito.idProduto;
    const QString codigo = item.codigoFabricante.left(50);
    const int achado = rotina(QStringLiteral("Ocorreu uma falha ao verificar itens xml. "), [&] {
        c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(:k, hashtext(:chave))"),
               {P("k", kTravaCodigoFornecedor), P("chave", QStringLiteral("%1/%2").arg(e.idFornecedor).arg(codigo))});
        return c
            .exec(QStringLiteral("SELECT pp.id_produto FROM produto_pessoa pp JOIN produto pr ON pr.id = pp.id_produto "
                                 "WHERE pp.id_pessoa = :f AND pp.pro_pes_codigo_fabricante = :cod AND "
                                 "coalesce(pp.pro_pes_ativo, false) ORDER BY pp.id_produto DESC LIMIT 1"),
                  {P("f", e.idFornecedor), P("cod", codigo)})
            .integer(0, QStringLiteral("id_produto"));
    });
    if (achado <= 0)
        return item.efeito.idProduto;
    item.efeito.cadastroAuto = false;
    return achado;
}

bool Verifica_Produto_Pessoa(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntradaProduto &item)
{
    // The supplier's own link of this code is refreshed, found and updated in one statement; another supplier's
    // link of the product is left alone.
    return rotina(QStringLiteral("Ocorreu uma falha ao Inserir Vinculo do Produto a Pessoa (FORNECEDOR). "), [&] {
        return c.exec(QStringLiteral("UPDATE produto_pessoa SET pro_pes_cean = :ean, pro_pes_unidade_medida_original = "
                                     ":u, pro_pes_conversao_quantidade = :fat, pro_pes_ativo = true, "
                                     "pro_pes_data_alteracao = LOCALTIMESTAMP(0) WHERE id = (SELECT id FROM "
                                     "produto_pessoa WHERE id_produto = :p AND id_pessoa = :f AND "
                                     "pro_pes_codigo_fabricante = :cod LIMIT 1)"),
                      {P("ean", fRemoveChar(item.cean).left(14)), P("u", item.unidadeOriginal.left(50)),
                       P("fat", item.fator), P("p", item.efeito.idProduto), P("f", e.idFornecedor),
                       P("cod", item.codigoFabricante.left(50))})
                   .rowsAffected > 0;
    });
}

void Insere_Produto_Pessoa(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntradaProduto &item)
{
    rotina(QStringLiteral("Ocorreu uma falha ao inserir produto pessoa (vínculo: fornecedor/produto/qtd_conversão). "),
           [&] {
               c.exec(QStringLiteral(
                          "INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_unidade_medida_original, "
                          "pro_pes_codigo_fabricante, pro_pes_cean, pro_pes_conversao_quantidade, pro_pes_data_hora, "
                          "pro_pes_ativo) VALUES (:id, :p, :f, :u, :cod, :ean, :fat, LOCALTIMESTAMP(0), true)"),
                      {P("id", NovoId(c, QStringLiteral("produto_pessoa"))), P("p", item.efeito.idProduto),
                       P("f", e.idFornecedor), P("u", item.unidadeOriginal.left(50)),
                       P("cod", item.codigoFabricante.left(50)), P("ean", fRemoveChar(item.cean).left(14)),
                       P("fat", item.fator)});
           });
}

// A deposit batch this entry made for an earlier item, equal in every value (the document it belongs to is not
// written yet, so the register cannot find it); 0 when there is none.
int loteDeDepositoDaEntrada(const std::vector<TItemEntradaProduto> &itens, std::size_t k)
{
    const TItemEntradaProduto &item = itens[k];
    const auto guardado = [](const QString &t, int n) { return t.size() <= n; };
    if (!guardado(item.partida, 100) || !guardado(item.validade, 20) || !guardado(item.fabricante, 100) ||
        !guardado(item.dataFabricacao, 20))
        return 0;
    for (std::size_t j = 0; j < k; ++j)
    {
        const TItemEntradaProduto &o = itens[j];
        if (o.efeito.idLoteNovo > 0 && o.efeito.idProduto == item.efeito.idProduto &&
            cfopDoItem(o).toInt() == cfopDoItem(item).toInt() && o.partida == item.partida &&
            o.validade == item.validade && o.fabricante == item.fabricante && o.dataFabricacao == item.dataFabricacao)
            return o.efeito.idLoteNovo;
    }
    return 0;
}

int Lote_Produto(TDBConnection &c, const std::vector<TItemEntradaProduto> &itens, std::size_t k)
{
    const TItemEntradaProduto &item = itens[k];
    const QString cfop = cfopDoItem(item);
    if (deDeposito(cfop))
        return loteDeDepositoDaEntrada(itens, k);
    const TDBResult r = rotina(QStringLiteral("Ocorreu uma falha ao checar o lote do produto. "), [&] {
        return c.exec(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = :p AND pro_lot_ativo AND "
                                     "coalesce(pro_lot_partida, '') = :pa AND coalesce(pro_lot_lote, '') = :pa AND "
                                     "coalesce(pro_lot_validade, '') = :va AND coalesce(pro_lot_fabricante, '') = :fa "
                                     "AND coalesce(pro_lot_data_fabricacao, '') = :df AND coalesce(pro_lot_cfop, 0) = "
                                     ":cf ORDER BY id LIMIT 1"),
                      {P("p", item.efeito.idProduto), P("pa", item.partida), P("va", item.validade),
                       P("fa", item.fabricante), P("df", item.dataFabricacao), P("cf", cfop.toInt())});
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
int Insere_Produto_Lote(TDBConnection &c, TItemEntradaProduto &item)
{
    const QString cfop = cfopDoItem(item);
    const QString leadIn = QStringLiteral("Ocorreu uma falha ao inserir o lote do produto. ");
    const qint64 id = rotina(leadIn, [&] {
        const qint64 novo = NovoId(c, QStringLiteral("produto_lote"));
        c.exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_cfop, pro_lot_partida, pro_lot_lote, "
                              "pro_lot_validade, pro_lot_fabricante, pro_lot_data_fabricacao, pro_lot_ativo) VALUES "
                              "(:id, :p, :cf, :pa, :pa, :va, :fa, :df, true)"),
               {P("id", novo), P("p", item.efeito.idProduto),
                P("cf", cfop.isEmpty() ? QVariant() : QVariant(cfop.toInt())), P("pa", texto(item.partida, 100)),
                P("va", texto(item.validade, 20)), P("fa", texto(item.fabricante, 100)),
                P("df", texto(item.dataFabricacao, 20))});
        return novo;
    });
    item.efeito.idLoteNovo = int(id);
    EfeitosEntrada::Aplica(c, item.efeito, TEtapaEfeitosEntrada::LoteNovo);
    return int(id);
}

int loteDoItem(TDBConnection &c, std::vector<TItemEntradaProduto> &itens, std::size_t k)
{
    TItemEntradaProduto &item = itens[k];
    const int achado = item.lote ? Lote_Produto(c, itens, k) : Verifica_Lote_Padrao(c, item.efeito.idProduto);
    return achado > 0 ? achado : Insere_Produto_Lote(c, item);
}

TLinhaDoDocumento linhaDoItem(const TEntradaDeProdutos &e, const TItemEntradaProduto &item, int idLote)
{
    TLinhaDoDocumento l;
    l.produto = item.linha;
    l.produto.id_produto = item.efeito.idProduto;
    l.produto.id_produto_lote = idLote;
    QStringList tipos{QStringLiteral("E")};
    if (e.movimentacao == QLatin1String("A"))
        tipos << QStringLiteral("F");
    for (const QString &t : tipos)
    {
        TRegMovimento &entrada = l.movimentos.emplace_back();
        entrada.id_produto = item.efeito.idProduto;
        entrada.id_produto_lote = idLote;
        entrada.id_local_produto = item.efeito.idLocal;
        entrada.id_documento_produto = QVariant();
        entrada.pro_mov_tipo_movimento = QStringLiteral("E");
        entrada.pro_mov_quantidade = item.efeito.quantidade;
        entrada.pro_mov_movimentacao = t;
        entrada.pro_mov_cancelado = false;
        entrada.pro_mov_data_hora = TCampoDocumento::Agora();
    }
    return l;
}
} // namespace

namespace EfeitosEntrada
{
std::vector<TLinhaDoDocumento> ProdutosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e,
                                                 std::vector<TItemEntradaProduto> &itens)
{
    std::vector<TLinhaDoDocumento> linhas;
    linhas.reserve(itens.size());
    qint64 contador = 0;
    for (std::size_t k = 0; k < itens.size(); ++k)
    {
        TItemEntradaProduto &item = itens[k];
        if (item.efeito.cadastroAuto)
            item.efeito.idProduto = produtoDoCodigoDoFornecedor(c, e, item);
        if (item.efeito.cadastroAuto)
            item.efeito.idProduto = Insere_Produto_Banco(c, item, contador);
        if (item.efeito.idProduto <= 0)
            falhaItem(QStringLiteral("Item %1 sem produto.").arg(nomeDoItem(item)));
        Aplica(c, item.efeito, TEtapaEfeitosEntrada::Cadastro);
        if (!item.codigoFabricante.isEmpty() && !Verifica_Produto_Pessoa(c, e, item))
            Insere_Produto_Pessoa(c, e, item);
        Aplica(c, item.efeito, TEtapaEfeitosEntrada::Fiscal);
        linhas.push_back(linhaDoItem(e, item, loteDoItem(c, itens, k)));
    }
    return linhas;
}

void CustosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, const std::vector<TItemEntradaProduto> &itens,
                     const std::vector<TLinhaDoDocumento> &linhas)
{
    for (const TItemEntradaProduto &item : itens)
        if (item.efeito.idLoteNovo > 0 && deDeposito(cfopDoItem(item)))
            rotina(QStringLiteral("Ocorreu uma falha ao inserir o lote do produto. "), [&] {
                c.exec(QStringLiteral("UPDATE produto_lote SET id_documento_entrada = :doc WHERE id = :l"),
                       {P("doc", e.idDocumento), P("l", item.efeito.idLoteNovo)});
            });
    for (std::size_t k = 0; k < itens.size(); ++k)
    {
        const TItemEntradaProduto &item = itens[k];
        TItemDeEntrada efeito = item.efeito;
        const TCustoDeEntrada &taxas = efeito.custo;
        if (efeito.quantidade > 0)
        {
            // The entry's unit less its discount share, to the ten decimals a unit value keeps.
            efeito.unitarioLiquido = deDecimos10(
                divideArredondando(UnitarioLiquido(item.valorUnitario, item.desconto, efeito.quantidade), kDecimo10));
            efeito.finalSemIcms = CustoFinal(item.valorUnitario, item.desconto, efeito.quantidade, taxas, false);
            efeito.finalComIcms = CustoFinal(item.valorUnitario, item.desconto, efeito.quantidade, taxas, true);
        }
        // The lines of the same product further on were written with this one; the cost leaves them out.
        for (std::size_t j = k + 1; j < itens.size(); ++j)
            if (itens[j].efeito.idProduto == efeito.idProduto)
            {
                efeito.linhasDepois << linhas[j].produto.id.valor().toLongLong();
                efeito.quantidadeDepois += itens[j].efeito.quantidade;
            }
        if (!Aplica(c, efeito, TEtapaEfeitosEntrada::Custo))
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
