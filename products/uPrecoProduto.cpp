// uPrecoProduto: price formulas of the product windows.
#include "products/uPrecoProduto.h"

#include "core/uRotinas.h"

#include <QLocale>

#include <cmath>

double CustoFinal(double base, const TPercentuaisCusto &p, bool comIcms)
{
    const auto fator = [](double percentual) { return 1 + percentual / 100; };
    const double custo = base * fator(p.ipi) * (comIcms ? fator(p.icms) : 1) * fator(p.icmsSt) * fator(p.frete) *
                         fator(p.despesas) * fator(p.simples) * fator(p.pis) * fator(p.cofins);
    return fRound(custo, 4);
}

TPrecosVenda PrecosPelaMargem(double custoFinal, double margem)
{
    if (margem == 0)
        return {custoFinal, custoFinal};
    const double prazo = fRound((1 + margem / 100) * custoFinal, 2);
    return {prazo, fRound(prazo - prazo * 0.05, 2)};
}

std::optional<QString> TextoMargemVenda(double custoFinal, double preco)
{
    if (custoFinal <= 0)
        return std::nullopt;
    if (preco <= 0)
        return QStringLiteral("0 %");
    // Cleared of the division's binary noise first, so that 20 % does not truncate to 19.99 %.
    const double centesimos = std::round((1 - custoFinal / preco) * 10000 * 1e6) / 1e6;
    const double parte = std::trunc(centesimos) / 100;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(parte, 'f', 2) + QStringLiteral(" %");
}

double AjustaPreco(double atual, double inicio, TOperacaoAjuste op, double percentual)
{
    const double p = percentual / 100;
    switch (op)
    {
    case TOperacaoAjuste::Manter: return inicio;
    case TOperacaoAjuste::Acrescentar: return atual + p * inicio;
    case TOperacaoAjuste::Reduzir: return atual - p * inicio;
    }
    return atual;
}
