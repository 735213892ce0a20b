#pragma once
// What a goods entry's item does to its product: sale prices, the register's data, NCM and tax type, the first
// recount of a new lot and the cost with its average rule. The entry says what the item brings; which effects apply
// (the entry's flags, the company's parameters) is decided here.
#include "base/Currency.h"
#include "base/Decimal.h"
#include "products/uDocumento.h"
#include "products/unDmProduto.h"
#include <functional>
#include <stdexcept>
#include <vector>

class TDBConnection;

// Between the steps come the supplier's code, the lot and the item's line, so each step is called at its point
// (ProdutosDaEntrada, CustosDaEntrada); the cost comes last because it reads the item's line back.
enum class TEtapaEfeitosEntrada
{
    Cadastro, // sale prices, the register's data, the product's extra data
    Fiscal,   // NCM (with genre and CEST) and the tax type by NCM
    LoteNovo, // the opening recount of a lot the entry has just made
    Custo     // cost percentages, average and final cost
};

struct TItemDeEntrada
{
    int idProduto = 0, idEmpresa = 0, idOperacao = 0;
    int idLocal = 0, idLoteNovo = 0;
    bool cadastroAuto = false; // the product was made by this entry
    bool totaliza = false;     // the item counts in the entry's total
    bool atualizaVenda = false, atualizaCusto = false;
    // The register's data, asked for only when the register is updated (its codes may be made on the way).
    std::function<TProdutoDeEntrada()> cadastro;
    Currency vendaVista, vendaPrazo;
    double margem = 0;
    QString ncm; // as the item has it
    // Cost figures: the percentages (average and final filled here), the unit cost net of discount, the final
    // cost without and with ICMS, the freight bill outside the NF-e and the entry's total it spreads over.
    TCustoDeEntrada custo;
    double quantidade = 0;
    TDecimal unitarioLiquido;
    Currency finalSemIcms, finalComIcms;
    Currency freteValor, totalEntrada;
    // The lines of the same product the entry wrote after this item's, and their quantity: the cost leaves them
    // out of its reference and of the stock before the item.
    QList<qint64> linhasDepois;
    double quantidadeDepois = 0;
};

// A write of a step that failed: the routine's own lead-in ("Ocorreu uma falha ao ...") and the database's reason,
// for the entry to tell as it tells its own routines' failures.
struct EFalhaEfeitoEntrada : std::runtime_error
{
    EFalhaEfeitoEntrada(const QString &leadIn, const QString &motivo)
        : std::runtime_error(motivo.toStdString()), leadIn(leadIn), motivo(motivo)
    {}
    QString leadIn, motivo;
};

namespace EfeitosEntrada
{
// Applies the step's effects that hold for the item. False only when the cost applies and the quantity cannot
// carry it (nothing written then). A write that fails throws EFalhaEfeitoEntrada.
bool Aplica(TDBConnection &c, const TItemDeEntrada &item, TEtapaEfeitosEntrada etapa);
// The average cost after an entry of `quantidade` at `custoEntrada` over `saldo` at `custoAtual`, to
// ten-thousandths; the entry's cost alone when there was no stock before.
Currency CustoMedio(double saldo, Currency custoAtual, double quantidade, const TDecimal &custoEntrada);
} // namespace EfeitosEntrada

// ---- the entry's items, whole ----------------------------------------------------------------------------------

// An item of a goods entry as its product takes it: what it brings for the product (made here when
// `efeito.cadastroAuto`), the supplier's link, the batch and the document line.
struct TItemEntradaProduto
{
    TItemDeEntrada efeito; // `efeito.idProduto` is filled here for a product the entry makes
    int ordem = 0;         // the item's number and description name it in messages
    QString descricao;
    TProdutoDeEntrada novo; // the product made when `efeito.cadastroAuto`; its code is given here
    // The supplier's link, refreshed or made when the item has the supplier's code.
    QString codigoFabricante, cean, unidadeOriginal;
    double fator = 1; // supplier units to own units
    // The batch: with `lote` an equal active one, else the product's default one; made when there is none.
    bool lote = false;
    QString cfop, partida, validade, fabricante, dataFabricacao;
    // The unit value as the supplier gave it, and the item's discount (the quantity is `efeito.quantidade`).
    TDecimal valorUnitario;
    Currency desconto;
    // The document line's own values; product and batch are filled here.
    TRegProduto linha;
};

// What an entry's items share.
struct TEntradaDeProdutos
{
    qint64 idDocumento = 0; // the document the lines go to; a deposit batch belongs to it
    int idFornecedor = 0;   // the supplier person whose links the items refresh
    QString movimentacao;   // the operation's: "A" moves the fiscal stock besides the physical one
};

// A failure of the entry that names no routine (an item without product, a quantity that cannot carry its cost).
struct EFalhaItemEntrada : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

namespace EfeitosEntrada
{
// Before the document: each item in its order makes or updates its product (register, prices, extra data), its
// supplier's link, its NCM and tax type, and finds or makes its batch (a new one with its opening recount); the
// items' document lines with their stock moves come back, one per item. A write that fails throws
// EFalhaEfeitoEntrada with its routine's words.
std::vector<TLinhaDoDocumento> ProdutosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e,
                                                 std::vector<TItemEntradaProduto> &itens);
// After the document: the deposit batches made by ProdutosDaEntrada tied to it, then each item's cost in its
// order, as if the items after it were not written yet (an item repeated later neither raises the reference
// nor counts in the stock before this one).
void CustosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, const std::vector<TItemEntradaProduto> &itens,
                     const std::vector<TLinhaDoDocumento> &linhas);
// The code of a new product after `contador` (the last code given in this entry, 0 at its start): with
// parameter 58 the lowest free code above it, otherwise the greatest all-digit code plus one; never 0.
qint64 ProximoCodigoDisponivel(TDBConnection &c, qint64 contador);
// The final unit cost of an item: its unit value less its unit discount, grown by each cost percentage in turn;
// the ICMS one only when `comIcms` (parameter 102), the outgoing ICMS never. Rounded once, half away from zero, to
// the four decimals of pro_custo_final.
Currency CustoFinal(const TDecimal &unitario, Currency desconto, double quantidade, const TCustoDeEntrada &k,
                    bool comIcms);
} // namespace EfeitosEntrada
