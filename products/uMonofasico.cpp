// uMonofasico: single-phase group of an NCM.
#include "products/uMonofasico.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array kPosicoesMedicamento{"3001", "3003", "3004"};
constexpr std::array kForaDosMedicamentos{"30039056", "30049046"};
constexpr std::array kPrefixosMedicamento{"3002101", "3002102", "3002103", "3002201", "3002202", "3006301", "3006302"};
constexpr std::array kCodigosMedicamento{"30013003", "30029020", "30029092", "30029099", "30051010", "30066000"};
constexpr std::array kPosicoesPerfumaria{"3303", "3304", "3305", "3306", "3307"};
constexpr std::array kCodigosPerfumaria{"34011190", "34012010", "96032100"};

template <std::size_t N>
bool contem(const std::array<const char *, N> &lista, const QString &v)
{
    return std::any_of(lista.begin(), lista.end(), [&v](const char *c) { return v == QLatin1String(c); });
}
template <std::size_t N>
bool comecaCom(const std::array<const char *, N> &lista, const QString &v)
{
    return std::any_of(lista.begin(), lista.end(), [&v](const char *c) { return v.startsWith(QLatin1String(c)); });
}
} // namespace

QString GrupoMonofasico(const QString &ncm)
{
    const QString n = ncm.trimmed().rightJustified(8, QLatin1Char('0'));
    const QString posicao = n.left(4);
    const bool medicamento = (contem(kPosicoesMedicamento, posicao) && !contem(kForaDosMedicamentos, n)) ||
                             comecaCom(kPrefixosMedicamento, n) || contem(kCodigosMedicamento, n);
    const bool perfumaria = contem(kPosicoesPerfumaria, posicao) || contem(kCodigosPerfumaria, n);
    return medicamento || perfumaria ? QStringLiteral("MONOFASICO") : QStringLiteral("GERAL");
}
