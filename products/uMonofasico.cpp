// uMonofasico: single-phase group of an NCM and the listing's items.
#include "products/uMonofasico.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "products/unDmProduto.h"

#include <algorithm>
#include <array>

namespace
{
// The length of the entries decides how a list is used: four digits are compared with the heading,
// seven with the start of the code, eight with the whole code. An entry of another length in a
// list searched by contem would never match.
constexpr std::array kPosicoesMedicamento{"3001", "3003", "3004"};
constexpr std::array kForaDosMedicamentos{"30039056", "30049046"};
constexpr std::array kPrefixosMedicamento{"3002101", "3002102", "3002103", "3002201", "3002202", "3006301", "3006302"};
constexpr std::array kCodigosMedicamento{"30013003", "30029020", "30029092", "30029099", "30051010", "30066000"};
constexpr std::array kPosicoesPerfumaria{"3303", "3304", "3305", "3306", "3307"};
constexpr std::array kCodigosPerfumaria{"34011190", "34012010", "96032100"};

// Exact match; the template on N lets one function take lists of different sizes.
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
    // Padding restores leading zeros lost when a code was kept as a number: "1012100" becomes
    // "01012100", heading "0101" and not "1012". An empty NCM becomes eight zeros and ends as
    // "GERAL".
    const QString n = ncm.trimmed().rightJustified(8, QLatin1Char('0'));
    const QString posicao = n.left(4);
    // The exceptions only cancel the heading test: 30039056 has heading 3003 but is excluded, and
    // no prefix or listed code brings it back. 30021011 gets in by the prefix 3002101, although
    // heading 3002 is not listed.
    const bool medicamento = (contem(kPosicoesMedicamento, posicao) && !contem(kForaDosMedicamentos, n)) ||
                             comecaCom(kPrefixosMedicamento, n) || contem(kCodigosMedicamento, n);
    const bool perfumaria = contem(kPosicoesPerfumaria, posicao) || contem(kCodigosPerfumaria, n);
    return medicamento || perfumaria ? QStringLiteral("MONOFASICO") : QStringLiteral("GERAL");
}

// The GROUP BY numbers are the eleven columns before the total, so freight, discount and the other
// values are keys and not sums: two equal lines with vprod 100 and vfrete 10 give one item with
// vfrete 10 and total 220. The LEFT JOINs keep items without ICMS, IPI or NCM rows, and COALESCE
// counts their missing values as 0. The CASE limits the cast to nine digits, which always fit an
// integer.
QVector<TItemMonofasico> ItensMonofasicos(const QDate &inicio, const QDate &fim)
{
    // An item NCM that is not a number names no NCM row instead of failing the whole listing.
    const TDBResult r = ModuloProduto().auxLivre().exec(
        QStringLiteral(
            "SELECT dp.cprod, dp.xprod, dp.ncm, n.ncm_descricao, dp.cfop, COALESCE(dp.vuncom, 0)::text AS vuncom, "
            "COALESCE(dp.voutro, 0) AS voutro, COALESCE(dp.vfrete, 0) AS vfrete, COALESCE(ipi.vipi, 0) AS vipi, "
            "COALESCE(icms.vicmsst, 0) AS vicmsst, COALESCE(dp.vdesc, 0) AS vdesc, sum(COALESCE(dp.vprod, 0) + "
            "COALESCE(dp.voutro, 0) + COALESCE(dp.vfrete, 0) + COALESCE(ipi.vipi, 0) + COALESCE(icms.vicmsst, 0) - "
            "COALESCE(dp.vdesc, 0)) AS total FROM nfe JOIN nfe_ide ide ON "
            "ide.id_nfe = nfe.id JOIN nfe_det d ON d.id_nfe = nfe.id JOIN nfe_det_prod dp ON dp.id_nfe_det = d.id "
            "LEFT JOIN nfe_det_prod_icms icms ON icms.id_nfe_det_prod = dp.id LEFT JOIN nfe_det_prod_ipi ipi ON "
            "ipi.id_nfe_det_prod = dp.id LEFT JOIN ncm n ON n.id = CASE WHEN dp.ncm ~ '^[0-9]{1,9}$' THEN "
            "dp.ncm::integer END WHERE ide.demi >= :data_inicial AND ide.demi <= :data_final AND nfe.id_status = "
            ":aprovada AND nfe.id_operacao NOT IN (:entrada_nfe, :entrada_manual) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, "
            "10, 11 ORDER BY 3, 1, 5"),
        {P("data_inicial", inicio), P("data_final", fim), P("aprovada", stnAprovada),
         P("entrada_nfe", kOperacaoEntradaNfe), P("entrada_manual", kOperacaoEntradaManual)});
    QVector<TItemMonofasico> itens;
    for (int linha = 0; linha < r.rows.size(); ++linha)
    {
        auto l = [&r, linha](const char *coluna) { return r.value(linha, QLatin1String(coluna)); };
        TItemMonofasico i;
        i.cprod = l("cprod").toString();
        i.xprod = l("xprod").toString();
        i.ncm = l("ncm").toString();
        i.ncmDescricao = l("ncm_descricao").toString();
        i.cfop = l("cfop").toString();
        auto moeda = [&r, linha](const char *coluna) { return r.currency(linha, QLatin1String(coluna)); };
        // The query returns this value as text so that its decimals reach TDecimal without passing
        // through a double.
        i.vuncom = TDecimal::fromText(l("vuncom").toString().toStdString());
        i.voutro = moeda("voutro");
        i.vfrete = moeda("vfrete");
        i.vipi = moeda("vipi");
        i.vicmsst = moeda("vicmsst");
        i.vdesc = moeda("vdesc");
        i.total = moeda("total");
        i.grupo = GrupoMonofasico(i.ncm);
        itens << i;
    }
    // The group is computed here and not in the query, so the sort has to follow it. Descending
    // text order puts "MONOFASICO" before "GERAL", and the stable sort keeps the query's order by
    // NCM, product code and CFOP inside each group.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const TItemMonofasico &a, const TItemMonofasico &b) { return a.grupo > b.grupo; });
    return itens;
}

QVector<TItemMonofasico> AgrupaMonofasicos(const QVector<TItemMonofasico> &itens)
{
    // Totals of 10 and 5 with the same group, NCM and CFOP become one row of 15; a 7 under another
    // CFOP gets its own row. NCMs are compared as text, without the padding GrupoMonofasico
    // applies.
    QVector<TItemMonofasico> somas;
    for (const TItemMonofasico &i : itens)
    {
        auto it = std::find_if(somas.begin(), somas.end(), [&i](const TItemMonofasico &s) {
            return s.grupo == i.grupo && s.ncm == i.ncm && s.cfop == i.cfop;
        });
        if (it == somas.end())
        {
            // Only the three keys and the total are filled; the product and the other values
            // differ between the merged items and stay at their defaults.
            TItemMonofasico s;
            s.grupo = i.grupo;
            s.ncm = i.ncm;
            s.cfop = i.cfop;
            somas << s;
            // Appending may move the vector's storage, so the iterator is taken again before the
            // total is added.
            it = somas.end() - 1;
        }
        it->total += i.total;
    }
    return somas;
}
