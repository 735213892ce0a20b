// Money rules of settlements, renegotiations and boletos: the interest adjustment and both allocations, the
// renegotiation charges, split and numbers, the protest date and the nosso número cut from the printed text.
#include "finance/uCalculoTitulos.h"

#include <gtest/gtest.h>

namespace
{
Currency C(const char *t)
{
    return Currency::fromText(t);
}
// Two decimals are the resolution of the comparisons made through this text. A test that has to
// see a third decimal compares Currency values directly, as the interest adjustment does.
std::string T(Currency c)
{
    return c.toText(2);
}
// One allocated row as "title/payment capital|interest|capital paid|interest paid|capital discount|interest discount".
std::string linha(const TQuitacaoAlocada &l)
{
    // Title and payment are printed as indexes into the two input vectors, so "1/0" means the
    // second title paid by the first payment.
    return std::to_string(l.titulo) + "/" + std::to_string(l.pagamento) + " " + T(l.capital) + "|" + T(l.juros) + "|" +
           T(l.capitalPago) + "|" + T(l.jurosPago) + "|" + T(l.descontoCapital) + "|" + T(l.descontoJuros);
}
} // namespace

TEST(AjustaJuros, WaivedInterestComesOffFromTheLastTitle)
{
    struct Caso
    {
        const char *nome;
        std::vector<const char *> juros; // listed interest of each title (value 100 each)
        const char *informado;
        std::vector<const char *> esperado; // interest after the adjustment
    };
    // Listed interest of 6 + 6 = 12 against 5 typed leaves 7 to waive: the last title gives up its
    // whole 6 and the first gives the remaining 1, which ends in 5.00 and 0.00. In the last case
    // each 3.333 counts as 3.33, the sum 6.66 equals the typed figure, nothing is waived and the
    // stored 3.333 stays unrounded.
    const Caso casos[] = {
        {"12 lowered to 5 over 6 + 6", {"6.00", "6.00"}, "5.00", {"5.00", "0.00"}},
        {"lowered inside the last title", {"6.00", "6.00"}, "10.00", {"6.00", "4.00"}},
        {"waived entirely", {"6.00", "6.00"}, "0.00", {"0.00", "0.00"}},
        {"raised above the listing changes nothing", {"6.00", "6.00"}, "20.00", {"6.00", "6.00"}},
        {"listed interest rounded to cents first", {"3.333", "3.333"}, "6.66", {"3.333", "3.333"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::vector<TTituloAlocacao> t;
        for (const char *j : c.juros)
            t.push_back({C("100"), C(j), C("100") + C(j)});
        // The vector is changed in place, so the checks below read the same titles that went in.
        AjustaJuros(t, C(c.informado));
        for (size_t i = 0; i < t.size(); ++i)
        {
            EXPECT_EQ(t[i].juros, C(c.esperado[i])) << i;
            // The total has to follow the interest. An adjustment that lowered juros alone would
            // leave the title owing the waived amount.
            EXPECT_EQ(t[i].total, C("100") + C(c.esperado[i])) << i;
        }
    }
}

// The allocation walks titles and payments in their given order and splits each portion between
// capital and interest by the title's own proportion: 55 on a title of 100 + 10 is half of the 110
// owed, so 50.00 and 5.00.
TEST(AlocaQuitacao, PaymentsOverTitlesWithInterestAndDiscount)
{
    struct Caso
    {
        const char *nome;
        // The side changes the first column of a row: a receivable's row carries the whole payment
        // there, a payable's row the title's own capital.
        TLadoQuitacao lado;
        std::vector<std::pair<const char *, const char *>> titulos; // open capital, interest
        std::vector<const char *> pagamentos;
        const char *desconto;
        std::vector<std::string> esperado;
    };
    // The discount of 11 on 100 + 10 becomes 10.00 and 1.00 and stands on the title's first row
    // alone; with payments of 50 and 49 the capital closes as 45.45 + 44.55 + 10.00 = 100.00. The
    // payables case pays titles of 110 and 55 with 80 and 85: the first payment goes to title 0,
    // the second gives it the missing 30 and the other 55 settles title 1. A discount of 1 over
    // three titles gives 0.33, 0.33 and 0.34.
    const Caso casos[] = {
        {"one title paid in full",
         TLadoQuitacao::lqReceber,
         {{"100", "0"}},
         {"100"},
         "0",
         {"0/0 100.00|0.00|100.00|0.00|0.00|0.00"}},
        {"100 + 10 interest, 55 paid: capital and interest in proportion",
         TLadoQuitacao::lqReceber,
         {{"100", "10"}},
         {"55"},
         "0",
         {"0/0 55.00|10.00|50.00|5.00|0.00|0.00"}},
        {"two payments on one title",
         TLadoQuitacao::lqReceber,
         {{"100", "0"}},
         {"60", "40"},
         "0",
         {"0/0 60.00|0.00|60.00|0.00|0.00|0.00", "0/1 40.00|0.00|40.00|0.00|0.00|0.00"}},
        {"two 50s, discount 30, paid 70",
         TLadoQuitacao::lqReceber,
         {{"50", "0"}, {"50", "0"}},
         {"70"},
         "30",
         {"0/0 70.00|0.00|35.00|0.00|15.00|0.00", "1/0 70.00|0.00|35.00|0.00|15.00|0.00"}},
        {"100 with 10 discount, paid 90",
         TLadoQuitacao::lqReceber,
         {{"100", "0"}},
         {"90"},
         "10",
         {"0/0 90.00|0.00|90.00|0.00|10.00|0.00"}},
        {"discount shared by capital and interest once",
         TLadoQuitacao::lqReceber,
         {{"100", "10"}},
         {"50", "49"},
         "11",
         {"0/0 50.00|10.00|45.45|4.55|10.00|1.00", "0/1 49.00|10.00|44.55|4.45|0.00|0.00"}},
        {"discount cents left by rounding go to the last row",
         TLadoQuitacao::lqReceber,
         {{"10", "0"}, {"10", "0"}, {"10", "0"}},
         {"29"},
         "1",
         {"0/0 29.00|0.00|9.67|0.00|0.33|0.00", "1/0 29.00|0.00|9.67|0.00|0.33|0.00",
          "2/0 29.00|0.00|9.66|0.00|0.34|0.00"}},
        {"payables: each title's own interest, never more than it owes",
         TLadoQuitacao::lqPagar,
         {{"100", "10"}, {"50", "5"}},
         {"80", "85"},
         "0",
         {"0/0 100.00|10.00|72.73|7.27|0.00|0.00", "0/1 100.00|10.00|27.27|2.73|0.00|0.00",
          "1/1 50.00|5.00|50.00|5.00|0.00|0.00"}},
        {"payment left after the last title is not allocated",
         TLadoQuitacao::lqReceber,
         {{"30", "0"}},
         {"50"},
         "0",
         {"0/0 50.00|0.00|30.00|0.00|0.00|0.00"}},
        {"no payment, no row", TLadoQuitacao::lqReceber, {{"30", "0"}}, {}, "0", {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::vector<TTituloAlocacao> titulos;
        for (const auto &[v, j] : c.titulos)
            titulos.push_back({C(v), C(j), C(v) + C(j)});
        std::vector<Currency> pagamentos;
        for (const char *p : c.pagamentos)
            pagamentos.push_back(C(p));
        std::vector<std::string> obtido;
        for (const TQuitacaoAlocada &l : AlocaQuitacao(titulos, pagamentos, C(c.desconto), c.lado))
            obtido.push_back(linha(l));
        // Compared as a list, so the order of the rows and their number count as much as the
        // amounts.
        EXPECT_EQ(obtido, c.esperado);

        // Whatever the split, no title gets more than it owed.
        std::vector<Currency> pagoCapital(titulos.size()), pagoJuros(titulos.size());
        for (const TQuitacaoAlocada &l : AlocaQuitacao(titulos, pagamentos, C(c.desconto), c.lado))
        {
            // Payments and discounts are added up per title because both reduce what is owed; 9.66
            // paid plus 0.34 discounted closes a title of 10.00 exactly.
            pagoCapital[size_t(l.titulo)] += l.capitalPago + l.descontoCapital;
            pagoJuros[size_t(l.titulo)] += l.jurosPago + l.descontoJuros;
        }
        for (size_t i = 0; i < titulos.size(); ++i)
        {
            EXPECT_LE(pagoCapital[i], titulos[i].valor) << i;
            EXPECT_LE(pagoJuros[i], titulos[i].juros) << i;
        }
    }
}

TEST(EncargosRenegociacao, ListingOrBoletoRates)
{
    struct Caso
    {
        const char *nome;
        const char *valor;
        // Days until the due date: a negative number is a title already late, so -15 is fifteen
        // days overdue and 4 is not due yet.
        int dias;
        const char *jurosListado;
        const char *taxa;
        // Without a value the title has no boleto, and the listed interest and the typed fee are
        // charged as they came.
        std::optional<TTaxasBoleto> boleto;
        const char *juros, *taxaEsperada, *total;
    };
    const TTaxasBoleto doisDois{C("2"), C("2")};
    // On 300.00, fifteen days at 2 % for thirty days give 3.00 of interest, and the 2 % fine gives
    // 6.00, hence 309.00. When late, a typed 1.50 is added to the fine for 7.50. When not late,
    // the 1.50 brings in the fine of 6.00 but is not itself added, so the total is 306.00.
    const Caso casos[] = {
        {"boleto 2 %/2 %, 15 days late, 300.00", "300", -15, "0", "0", doisDois, "3.00", "6.00", "309.00"},
        {"late boleto adds the typed fee to the fine", "300", -15, "0", "1.50", doisDois, "3.00", "7.50", "310.50"},
        {"boleto not late without a fee owes nothing", "300", 4, "0", "0", doisDois, "0.00", "0.00", "300.00"},
        {"boleto not late with a fee owes the fine alone", "300", 4, "0", "1.50", doisDois, "0.00", "6.00", "306.00"},
        {"no boleto: the listing's interest and the typed fee", "300", -15, "4.4449", "2", std::nullopt, "4.44", "2.00",
         "306.44"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TEncargosRenegociacao e =
            EncargosRenegociacao(C(c.valor), c.dias, C(c.jurosListado), C(c.taxa), c.boleto);
        EXPECT_EQ(T(e.juros), c.juros);
        EXPECT_EQ(T(e.taxa), c.taxaEsperada);
        EXPECT_EQ(T(e.total), c.total);
    }
}

TEST(ParcelasRenegociacao, WholeUnitsAndTheRestOnTheLast)
{
    struct Caso
    {
        const char *nome;
        const char *total;
        int quantidade;
        std::vector<const char *> esperado;
    };
    // 1000.00 in 3 is 333.33 each, cut to 333.00; the last one takes 1000 - 2 x 333 = 334.00, so
    // the instalments add up to the total. With 2.00 in 3 the whole units are zero and the last
    // instalment carries everything.
    const Caso casos[] = {
        {"1000.00 in 3", "1000.00", 3, {"333.00", "333.00", "334.00"}},
        {"100.50 in 2", "100.50", 2, {"50.00", "50.50"}},
        {"one installment", "99.99", 1, {"99.99"}},
        {"less than one unit each", "2.00", 3, {"0.00", "0.00", "2.00"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> obtido;
        for (Currency p : ParcelasRenegociacao(C(c.total), c.quantidade))
            obtido.push_back(T(p));
        EXPECT_EQ(obtido, std::vector<std::string>(c.esperado.begin(), c.esperado.end()));
    }
    // Zero instalments would mean a division by zero, so the call throws instead of returning an
    // empty list.
    EXPECT_THROW(ParcelasRenegociacao(C("10"), 0), std::invalid_argument);
    // The instalment number is padded to two digits: 1 becomes 01, while 12 stays as it is.
    EXPECT_EQ(NumeroRenegociacao(15, 1), "REN15-01");
    EXPECT_EQ(NumeroRenegociacao(15, 12), "REN15-12");
}

TEST(DataProtesto, WorkingDaysAfterTheDueDate)
{
    struct Caso
    {
        const char *nome;
        TDateTime vencimento;
        int dias;
        TDateTime esperado;
    };
    // 8 January 2026 is a Thursday, so three working days are Friday 9, Monday 12 and Tuesday 13.
    // Counting starts on the day after the due date, which makes one day from Friday and one from
    // Saturday both end on Monday 12. Zero days yield an empty date, not the due date itself.
    const Caso casos[] = {
        {"3 days from a Thursday", EncodeDate(2026, 1, 8), 3, EncodeDate(2026, 1, 13)},
        {"1 day from a Friday", EncodeDate(2026, 1, 9), 1, EncodeDate(2026, 1, 12)},
        {"from a Saturday", EncodeDate(2026, 1, 10), 1, EncodeDate(2026, 1, 12)},
        {"5 days across a month end", EncodeDate(2026, 1, 28), 5, EncodeDate(2026, 2, 4)},
        {"no protest days", EncodeDate(2026, 1, 8), 0, TDateTime()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DataProtesto(c.vencimento, c.dias), c.esperado);
    }
}

TEST(NossoNumeroDoImpresso, CutPerBank)
{
    struct Caso
    {
        const char *nome;
        TZOVaTipoCobranca banco;
        const char *impresso;
        const char *esperado;
    };
    // The cuts go by position: in "26/200123-4" the fifth character is the 0 after the 2, and five
    // characters from there give 00123. The agreement case drops 7 of 17 digits and keeps 10. A
    // text of three characters has nothing left after that same cut and yields an empty string.
    const Caso casos[] = {
        {"Bradesco: wallet and slash before, check digit after", cobBradesco, "09/00000000123-P", "00000000123"},
        {"Banco do Brasil: 7-digit agreement before", cobBancoDoBrasil, "12345670000000042", "0000000042"},
        {"Itaú: wallet and slash before", cobItau, "109/00001234-5", "00001234"},
        {"Santander: first 12", cobSantander, "0000000012345", "000000001234"},
        {"Sicredi: 5 from the fifth", cobSicred, "26/200123-4", "00123"},
        {"Bancoob: first 7", cobBancoob, "0001234-5", "0001234"},
        {"other banks keep the whole text", cobBanrisul, "00001234-56", "00001234-56"},
        {"text shorter than the cut", cobBancoDoBrasil, "123", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NossoNumeroDoImpresso(c.banco, c.impresso), c.esperado);
    }
}
