#include "products/uEfeitosEntrada.h"
#include "products/uDecimalExato.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include <optional>

using namespace DecimalExato;

namespace
{
// `f()`, whose failure is told with the routine's lead-in and the database's reason.
template <class F>
void rotina(const char *leadIn, F &&f)
{
    try
    {
        f();
    }
    catch (const EFalhaEfeitoEntrada &)
    {
        throw;
    }
    catch (const EDatabaseError &e)
    {
        throw EFalhaEfeitoEntrada(QString::fromUtf8(leadIn), e.message());
    }
    catch (const std::exception &e)
    {
        throw EFalhaEfeitoEntrada(QString::fromUtf8(leadIn), QString::fromUtf8(e.what()));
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

bool Atualiza_Custo(TDBConnection &c, const TItemDeEntrada &item)
{
    if (!(item.atualizaCusto && item.totaliza))
        return true;
    if (!(item.quantidade > 0))
        return false;
    TCustoDeEntrada k = item.custo;
    // The reference is the highest unit cost of the product's standing entries, this one included; the stock
    // already counts this entry's physical movement.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT coalesce((SELECT coalesce(dp.doc_pro_custo_unitario, 0) FROM documento_produto dp "
            "JOIN documento d ON d.id = dp.id_documento WHERE dp.id_produto = :p AND d.id_operacao IN "
            "(:opnfe, :opmanual) AND EXISTS (SELECT 1 FROM produto_movimento m WHERE m.id_documento_produto = dp.id "
            "AND m.pro_mov_cancelado IS NOT TRUE) ORDER BY 1 DESC LIMIT 1), 0) AS referencia, "
            "coalesce(fn_produto_estoque_fisico(:p), 0) AS estoque"),
        {P("p", item.idProduto), P("opnfe", kOperacaoEntradaNfe), P("opmanual", kOperacaoEntradaManual)});
    const Currency referencia = r.currency(0, QStringLiteral("referencia"));
    const double anterior = r.value(0, QStringLiteral("estoque")).toDouble() - item.quantidade;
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
