#pragma once
// What a goods entry's items do to their products: sale prices, the register's data, NCM and tax type, the supplier's
// link, the batch (a new one with its first recount), the document line and the cost with its average rule. The
// entry gives its items as it keeps them (TItemEntrada) and what they share once (TEntradaDeProdutos); which effects
// apply (the entry's flags, the company's parameters) is decided here.
#include "base/Currency.h"
#include "base/Decimal.h"
#include "products/uDocumento.h"
#include "products/uItemEntrada.h"
#include "products/unDmProduto.h"
#include <QList>
#include <functional>
#include <stdexcept>
#include <vector>

class TDBConnection;

// What an entry's items share.
struct TEntradaDeProdutos
{
    qint64 idDocumento = 0; // the document the lines go to; a deposit batch belongs to it
    int idFornecedor = 0;   // the supplier person whose links the items refresh
    QString movimentacao;   // the operation's: "A" moves the fiscal stock besides the physical one
    int idEmpresa = 0, idOperacao = 0;
    int idLocal = 0; // the stock place the items enter
    bool atualizaVenda = false, atualizaCusto = false;
    // The freight bill outside the NF-e and the entry's total it spreads over.
    Currency freteValor, totalEntrada;
    // An item's register data, asked for only when the register is updated (its codes may be made on the way).
    std::function<TProdutoDeEntrada(const TItemEntrada &)> cadastro;
};

// An item's cost figures, worked out once the entry's lines stand: the unit cost net of discount, the final cost
// without and with ICMS, and the lines of the same product the entry wrote after this item's with their quantity
// (the cost leaves them out of its reference and of the stock before the item).
struct TCustoDoItem
{
    TDecimal unitarioLiquido;
    Currency finalSemIcms, finalComIcms;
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

// A failure of the entry that names no routine (an item without product, a quantity that cannot carry its cost).
struct EFalhaItemEntrada : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

namespace EfeitosEntrada
{
// The effects of an item on its product `idProduto` (the one the entry made for it when CADASTRO_AUTO), each at its
// point of the save: between them come the supplier's code, the batch and the item's line, and the cost comes last
// because it reads the item's line back. A write that fails throws EFalhaEfeitoEntrada.
// Sale prices, the register's data, the product's extra data.
void Cadastro(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto);
// Cost percentages, average and final cost. False only when the cost applies and the quantity cannot carry it
// (nothing written then).
bool Custo(TDBConnection &c, const TEntradaDeProdutos &e, const TItemEntrada &item, int idProduto,
           const TCustoDoItem &k);
// The average cost after an entry of `quantidade` at `custoEntrada` over `saldo` at `custoAtual`, to
// ten-thousandths; the entry's cost alone when there was no stock before.
Currency CustoMedio(double saldo, Currency custoAtual, double quantidade, const TDecimal &custoEntrada);

// Before the document: each item in its order makes (CADASTRO_AUTO) or updates its product (register, prices, extra
// data), its supplier's link, its NCM and tax type, and finds or makes its batch (a new one with its opening
// recount); the items' document lines with their stock moves go into `linhas`, one per item, on its product and
// batch. The batches made come back, one per item (0 where one was found). The items are only read, but for a new
// one whose product another entry of the supplier made meanwhile: it is linked to that product. A write that
// fails throws EFalhaEfeitoEntrada with its routine's words.
std::vector<int> ProdutosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, QList<TItemEntrada> &itens,
                                   std::vector<TLinhaDoDocumento> &linhas);
// After the document: the deposit batches made by ProdutosDaEntrada (`lotesNovos`) tied to it, then each item's
// cost in its order, as if the items after it were not written yet (an item repeated later neither raises the
// reference nor counts in the stock before this one).
void CustosDaEntrada(TDBConnection &c, const TEntradaDeProdutos &e, const QList<TItemEntrada> &itens,
                     const std::vector<TLinhaDoDocumento> &linhas, const std::vector<int> &lotesNovos);
// The code of a new product after `contador` (the last code given in this entry, 0 at its start): with
// parameter 58 the lowest free code above it, otherwise the greatest all-digit code plus one; never 0.
qint64 ProximoCodigoDisponivel(TDBConnection &c, qint64 contador);
// The final unit cost of an item: its unit value less its unit discount, grown by each cost percentage in turn;
// the ICMS one only when `comIcms` (parameter 102), the outgoing ICMS never. Rounded once, half away from zero, to
// the four decimals of pro_custo_final.
Currency CustoFinal(const TDecimal &unitario, Currency desconto, double quantidade, const TCustoDeEntrada &k,
                    bool comIcms);
} // namespace EfeitosEntrada
