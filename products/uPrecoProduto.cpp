// uPrecoProduto: price formulas of the product windows.
#include "products/uPrecoProduto.h"

#include "core/uRotinas.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <stdexcept>

double CustoFinal(double base, const TPercentuaisCusto &p, bool comIcms)
{
    const auto fator = [](double percentual) { return 1 + percentual / 100; };
    const double custo = base * fator(p.ipi) * (comIcms ? fator(p.icms) : 1) * fator(p.icmsSt) * fator(p.frete) *
                         fator(p.despesas) * fator(p.simples) * fator(p.pis) * fator(p.cofins);
    return fRound(custo, 4);
}

TPrecosVenda PrecosPelaMargem(Currency custoFinal, double margem)
{
    if (margem == 0)
        return {custoFinal, custoFinal};
    // Both results have two decimals, so the doubles convert exactly.
    const double prazo = fRound((1 + margem / 100) * custoFinal.toDouble(), 2);
    return {Currency::fromDouble(prazo), Currency::fromDouble(fRound(prazo - prazo * 0.05, 2))};
}

std::optional<QString> TextoMargemVenda(Currency custoFinal, Currency preco)
{
    if (custoFinal <= 0)
        return std::nullopt;
    if (preco <= 0)
        return QStringLiteral("0 %");
    // Cleared of the division's binary noise first, so that 20 % does not truncate to 19.99 %.
    const double centesimos = std::round((1 - custoFinal.toDouble() / preco.toDouble()) * 10000 * 1e6) / 1e6;
    const double parte = std::trunc(centesimos) / 100;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(parte, 'f', 2) + QStringLiteral(" %");
}

namespace
{
// p % of v, from the exact scaled integers: (v·10⁴ × p·10⁴) / 10⁶ is the share in ten-thousandths.
Currency Porcentagem(Currency v, Currency p)
{
    const __int128 n = __int128(v.raw()) * p.raw();
    constexpr __int128 d = 1000000;
    __int128 q = n / d;
    const __int128 resto = n % d;
    if (2 * (resto < 0 ? -resto : resto) >= d)
        q += n < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Valor fora da faixa de Currency");
    return Currency::fromRaw(int64_t(q));
}
} // namespace

Currency AjustaPreco(Currency atual, Currency inicio, TOperacaoAjuste op, Currency percentual)
{
    switch (op)
    {
    case TOperacaoAjuste::Manter: return inicio;
    case TOperacaoAjuste::Acrescentar: return atual + Porcentagem(inicio, percentual);
    case TOperacaoAjuste::Reduzir: return atual - Porcentagem(inicio, percentual);
    }
    return atual;
}
