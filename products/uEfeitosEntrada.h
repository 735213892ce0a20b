#pragma once
// What a goods entry's item does to its product: sale prices, the register's data, NCM and tax type, the first
// recount of a new lot and the cost with its average rule. The entry says what the item brings; which effects apply
// (the entry's flags, the company's parameters) is decided here.
#include "base/Currency.h"
#include "base/Decimal.h"
#include "products/unDmProduto.h"
#include <functional>
#include <stdexcept>

class TDBConnection;

// The entry writes between the steps (the supplier's code, the lot, the item's line), so each step is called at
// its point; the cost comes last because it reads the item's line back.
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
