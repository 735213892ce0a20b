// uCalculoTitulos.cpp - the money rules of settlements, renegotiations and boletos.
#include "finance/uCalculoTitulos.h"

#include <cstdio>
#include <stdexcept>

namespace
{
Currency centavos(Currency v)
{
    return v.round(2);
}

// a × b ÷ c in cents, multiplying first so that a ratio with more than four decimals loses nothing.
Currency proporcao(Currency a, Currency b, Currency c)
{
    // Multiplying before dividing keeps the exact product, as in 10.00 × 1.00 ÷ 3.00 = 3.33. The
    // divisor must not be zero: AlocaQuitacao tests its base first, and the renegotiation passes
    // constants.
    return centavos(a * b / c);
}
} // namespace

// ---- settlement ------------------------------------------------------------------------------------------------

void AjustaJuros(std::vector<TTituloAlocacao> &titulos, Currency jurosInformado)
{
    Currency listado;
    for (const TTituloAlocacao &t : titulos)
        listado += centavos(t.juros);
    // What is still to be taken off. It is zero or negative when the typed total is not below the
    // listed one, and then the loop never runs. With interest 5, 3 and 2 and 6 typed, resto is 4:
    // the last title drops to 0, the middle one to 1 and the first keeps 5.
    Currency resto = centavos(listado) - centavos(jurosInformado);
    for (auto it = titulos.rbegin(); it != titulos.rend() && resto > 0; ++it)
    {
        if (it->juros > resto)
        {
            // Interest and total fall together, so that the total stays capital plus interest.
            it->juros -= resto;
            it->total -= resto;
            resto = 0;
        }
        else
        {
            // The interest is zeroed last because the two lines before it still need its value.
            it->total -= it->juros;
            resto -= it->juros;
            it->juros = 0;
        }
    }
}

std::vector<TQuitacaoAlocada> AlocaQuitacao(const std::vector<TTituloAlocacao> &titulos,
                                            const std::vector<Currency> &pagamentos, Currency desconto,
                                            TLadoQuitacao lado)
{
    // The discount is shared over this sum of capital and interest.
    Currency base;
    for (const TTituloAlocacao &t : titulos)
        base += t.valor + t.juros;
    // A discount above the whole debt would leave titles with negative balances.
    if (desconto > base)
        desconto = base;

    // What each title still owes once its share of the discount is taken off.
    struct Saldo
    {
        Currency capital, juros, descontoCapital, descontoJuros;
        // True until the title's first row is written; later rows of the same title carry no
        // discount.
        bool primeira = true;
    };
    std::vector<Saldo> saldos;
    for (const TTituloAlocacao &t : titulos)
    {
        Saldo s;
        // The test on base also prevents a division by zero when the titles sum to nothing.
        if (desconto > 0 && base > 0)
        {
            // With titles of 90 + 10 and 100 + 0 and a discount of 20, base is 200: the first
            // title gets 9.00 and 1.00 and then owes 81.00 + 9.00.
            s.descontoCapital = proporcao(t.valor, desconto, base);
            s.descontoJuros = proporcao(t.juros, desconto, base);
        }
        s.capital = t.valor - s.descontoCapital;
        s.juros = t.juros - s.descontoJuros;
        saldos.push_back(s);
    }

    std::vector<TQuitacaoAlocada> linhas;
    Currency descontado;
    size_t titulo = 0;
    size_t pagamento = 0;
    // Without payments the loop below does not run and no row comes out.
    Currency resto = pagamentos.empty() ? Currency() : centavos(pagamentos[0]);
    while (pagamento < pagamentos.size() && titulo < titulos.size())
    {
        Saldo &s = saldos[titulo];
        const Currency devido = s.capital + s.juros;
        // A spent payment gives way to the next one only while the title still owes something. A
        // title that owes nothing goes on, to get its one row of zeros.
        if (resto <= 0 && devido > 0)
        {
            if (++pagamento < pagamentos.size())
                resto = centavos(pagamentos[pagamento]);
            continue;
        }
        TQuitacaoAlocada l;
        l.titulo = int(titulo);
        l.pagamento = int(pagamento);
        // A payment of 100 over titles of 60 and 40 records 100 on both rows for lqReceber, but 60
        // and 40 for lqPagar.
        l.capital =
            lado == TLadoQuitacao::lqReceber ? centavos(pagamentos[pagamento]) : centavos(titulos[titulo].valor);
        l.juros = titulos[titulo].juros;
        if (resto >= devido)
        {
            l.capitalPago = s.capital;
            l.jurosPago = s.juros;
        }
        else
        {
            // Only the interest is rounded and the capital takes the remainder, so the two add up
            // to resto. With 81.00 + 9.00 owed and 30.00 to spend, interest gets 3.00 and capital
            // 27.00.
            l.jurosPago = proporcao(s.juros, resto, devido);
            l.capitalPago = resto - l.jurosPago;
            if (l.capitalPago > s.capital)
            {
                // What exceeds the open capital moves to interest, keeping the row's sum equal to
                // resto.
                l.capitalPago = s.capital;
                l.jurosPago = resto - l.capitalPago;
            }
        }
        if (s.primeira)
        {
            l.descontoCapital = s.descontoCapital;
            l.descontoJuros = s.descontoJuros;
            descontado += s.descontoCapital + s.descontoJuros;
        }
        // A row that pays nothing is valid only as the first row of a title owing nothing; any
        // other would repeat without end.
        if (l.capitalPago + l.jurosPago == 0 && !(s.primeira && devido == 0))
            throw std::runtime_error("A distribuição do pagamento não avançou.");
        s.primeira = false;
        s.capital -= l.capitalPago;
        s.juros -= l.jurosPago;
        resto -= l.capitalPago + l.jurosPago;
        linhas.push_back(l);
        if (s.capital + s.juros == 0)
            ++titulo;
    }
    // The loop can end on the last title before the spent payment is stepped past, so a last
    // payment with nothing left counts as used too.
    const bool pagamentosUsados = pagamento >= pagamentos.size() || (pagamento + 1 == pagamentos.size() && resto == 0);
    // A discount of 0.10 over three titles of 10.00 gives 0.03 each; with 29.90 paid, the missing
    // 0.01 goes to the last row and the debt of 30.00 closes.
    if (pagamentosUsados && !linhas.empty() && centavos(desconto) > descontado)
        linhas.back().descontoCapital += centavos(desconto) - descontado;
    return linhas;
}

// ---- renegotiation ---------------------------------------------------------------------------------------------

TEncargosRenegociacao EncargosRenegociacao(Currency valor, int dias, Currency jurosListado, Currency taxaInformada,
                                           const std::optional<TTaxasBoleto> &boleto)
{
    TEncargosRenegociacao e;
    valor = centavos(valor);
    if (!boleto)
    {
        e.juros = centavos(jurosListado);
        e.taxa = centavos(taxaInformada);
    }
    else
    {
        // Days still to run count as zero late days, which makes the interest below zero as well.
        const int atraso = dias < 0 ? -dias : 0;
        // The monthly percentage is brought to days in one division, by 30 days times 100: 1000.00
        // at 3% and 10 days late gives 10.00.
        e.juros = proporcao(valor * boleto->jurosMensal, Currency(atraso), Currency(3000));
        const Currency multa = proporcao(valor, boleto->multa, Currency(100));
        // For 1000.00 with a 2% fine and a typed fee of 5.00, a late title pays 25.00 and one not
        // late 20.00; without a typed fee the latter pays nothing.
        if (atraso > 0)
            e.taxa = centavos(taxaInformada + multa);
        else
            e.taxa = taxaInformada > 0 ? multa : Currency();
    }
    e.total = centavos(valor + e.juros + e.taxa);
    return e;
}

std::vector<Currency> ParcelasRenegociacao(Currency total, int quantidade)
{
    if (quantidade < 1)
        throw std::invalid_argument("Quantidade de parcelas inválida.");
    total = centavos(total);
    // The cents are cut, not rounded: 100.00 in 3 gives 33 each, and the last becomes 34. A total
    // of 2.00 in 3 gives 0, 0 and 2.
    const Currency parcela = Currency((centavos(total / quantidade)).trunc());
    std::vector<Currency> parcelas(size_t(quantidade), parcela);
    parcelas.back() += total - parcela * quantidade;
    return parcelas;
}

std::string NumeroRenegociacao(int numero, int parcela)
{
    char texto[48];
    // Two digits are a minimum: installment 100 is written in full.
    std::snprintf(texto, sizeof texto, "REN%d-%02d", numero, parcela);
    return texto;
}

// ---- boleto ----------------------------------------------------------------------------------------------------

TDateTime DataProtesto(TDateTime vencimento, int dias)
{
    if (dias < 1)
        return TDateTime();
    TDateTime d = vencimento;
    while (dias > 0)
    {
        // The day advances before it is tested, so the due date itself never counts. One day after
        // a Friday due date passes Saturday and Sunday and ends on Monday.
        d = IncDay(d);
        const int semana = DayOfWeek(d);
        if (semana != 1 && semana != 7)
            --dias;
    }
    return d;
}

std::string NossoNumeroDoImpresso(TZOVaTipoCobranca banco, const std::string &impresso)
{
    // Start (from 1) and width of the bare number inside each bank's printed form: Banco do Brasil prints the
    // 7-digit agreement before it, Bradesco the two-digit wallet and a slash, Itaú the wallet and a slash.
    struct Corte
    {
        TZOVaTipoCobranca banco;
        size_t inicio;
        size_t tamanho;
    };
    static constexpr Corte cortes[] = {
        {cobBancoDoBrasil, 8, 10}, {cobSicred, 5, 5},     {cobBancoob, 1, 7},
        {cobItau, 5, 8},           {cobSantander, 1, 12}, {cobBradesco, 4, 11},
    };
    // A text shorter than the start position gives an empty result, since substr raises for a
    // start past the end; one that ends early gives what is there. A bank not in the table gets
    // its text back whole.
    for (const Corte &c : cortes)
        if (c.banco == banco)
            return impresso.size() < c.inicio ? std::string() : impresso.substr(c.inicio - 1, c.tamanho);
    return impresso;
}
