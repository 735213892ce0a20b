// uCalculoTitulos.h - the money rules of settlements, renegotiations and boletos, as pure functions.
//
// Offers:
//   AjustaJuros            lowers the listed interest of ticked titles to the total the user typed
//   AlocaQuitacao          splits payments over titles (capital, interest and discount of each settlement row)
//   EncargosRenegociacao   interest and fee of a title entering a renegotiation
//   ParcelasRenegociacao   the values of the new installments; NumeroRenegociacao their numbers
//   DataProtesto           due date advanced by working days
//   NossoNumeroDoImpresso  the bare nosso número cut from the text the bank prints
//
// Amounts are Currency; every amount written to a row is rounded half away from zero to 2 decimals (cents).
// Raises std::invalid_argument for an installment count below 1 and std::runtime_error ("A distribuição do
// pagamento não avançou.") when an allocation pass would write a settlement of nothing, which only inconsistent
// input can cause; no other function raises.
#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "boleto/ZOVaBoletoTipos.h"

#include <optional>
#include <string>
#include <vector>

// One ticked title of the settlement list: its open capital, its late interest and their sum (`valor_total`).
struct TTituloAlocacao
{
    Currency valor;
    Currency juros;
    Currency total;
};

// The interest the user waived ("Juros R$:" below the listed sum) comes off the titles from the last listed
// title back to the first; a typed total above the listed one changes nothing.
void AjustaJuros(std::vector<TTituloAlocacao> &titulos, Currency jurosInformado);

enum class TLadoQuitacao
{
    lqReceber, // `rec_apl_valor_capital` records the payment's amount
    lqPagar,   // `pag_apl_valor_capital` records the title's open capital
};

// One settlement row: which title (index into the titles) is paid by which payment (index into the payments).
struct TQuitacaoAlocada
{
    int titulo = 0;
    int pagamento = 0;
    Currency capital; // the `_valor_capital` column, as TLadoQuitacao says
    Currency juros;   // the title's interest
    Currency capitalPago;
    Currency jurosPago;
    Currency descontoCapital;
    Currency descontoJuros;
};

// Payments are spent on the titles in list order. The discount is spread over the titles in proportion to their
// capital and interest, once per title on its first row, the cents left by rounding going to the last row. A
// payment smaller than what a title still owes pays capital and interest in proportion. No row records more
// capital or interest paid than the title's open capital and interest; money left after the last title is not
// allocated (the window refuses a payment above the titles).
std::vector<TQuitacaoAlocada> AlocaQuitacao(const std::vector<TTituloAlocacao> &titulos,
                                            const std::vector<Currency> &pagamentos, Currency desconto,
                                            TLadoQuitacao lado);

// The boleto's monthly interest rate and fine, both in percent.
struct TTaxasBoleto
{
    Currency jurosMensal;
    Currency multa;
};

struct TEncargosRenegociacao
{
    Currency juros;
    Currency taxa;
    Currency total;
};

// `dias` is the listing's days to the due date (negative when late). Without a boleto the listing's interest and
// the typed fee hold; with one, its rates: interest per day over the late days, the fine on the value plus the
// typed fee for a late title, and for a title not late the fine alone when a fee was typed.
TEncargosRenegociacao EncargosRenegociacao(Currency valor, int dias, Currency jurosListado, Currency taxaInformada,
                                           const std::optional<TTaxasBoleto> &boleto);

// `quantidade` installments of whole currency units, the last one taking what rounding leaves.
std::vector<Currency> ParcelasRenegociacao(Currency total, int quantidade);
// "REN" + renegotiation number + "-" + the installment with two digits: REN15-01.
std::string NumeroRenegociacao(int numero, int parcela);

// Due date advanced by `dias` working days (Monday to Friday; no holiday table); a null date when `dias` < 1.
TDateTime DataProtesto(TDateTime vencimento, int dias);

// `impresso` is the nosso número as the bank prints it (its check digit and prefixes included).
std::string NossoNumeroDoImpresso(TZOVaTipoCobranca banco, const std::string &impresso);
