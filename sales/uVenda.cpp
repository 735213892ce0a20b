// uVenda: the counter sale held in memory and its window-free rules.
#include "sales/uVenda.h"

#include "core/uRotinas.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

Currency ValorMoeda(double valor)
{
    return Currency::fromDouble(fRound(valor, 2));
}

Currency ValorLinha(double quantidade, const TDecimal &valorUnitario)
{
    // A quantity is a double of at most four decimals (numeric(16,4)); its fifteen digits carry it exactly.
    return TDecimal::fromDouble(quantidade).vezes(valorUnitario, 2);
}

Currency ValorLinhaPercentual(double quantidade, double percentual, const TDecimal &valorUnitario)
{
    // Four decimals of quantity and two of percentage, over 100, make eight: within a double's fifteen digits for
    // any quantity below ten million, so the factor is exact before the one product that is rounded.
    return TDecimal::fromDouble(quantidade * percentual / 100).vezes(valorUnitario, 2);
}

TDecimal DecimalDoTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? TDecimal() : TDecimal::fromText(t.toStdString());
}

QVariant TextoDecimal(const TDecimal &valor)
{
    return QString::fromStdString(valor.toText());
}

QString FormataUnitario(const TDecimal &valor)
{
    QString t = QString::fromStdString(valor.toText());
    // The size minus the point's position counts the point and the decimals, so above 3 means more
    // than two decimals: "1234.5000000000" stops at "1234.50" and leaves as "1.234,50". The count
    // relies on the text holding a point.
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3)
        t.chop(1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    // The sign stays out of the grouping; counted as a digit, "-123456" would become "-.123.456".
    const qsizetype inicio = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString inteiro = t.mid(inicio, ponto - inicio);
    for (qsizetype k = inteiro.size() - 3; k > 0; k -= 3)
        inteiro.insert(k, QLatin1Char('.'));
    return t.left(inicio) + inteiro + QLatin1Char(',') + t.mid(ponto + 1);
}

QString FormataValor(Currency valor)
{
    return TextoValor(valor);
}

// ---- installments --------------------------------------------------------------------------------------------

namespace
{
// Days between installments after the first: parameter 110 as a number (30 when it is none), or the days of the
// first when it is empty or not above 0.
int DiasAposPrimeira(const TGeracaoParcelas &g)
{
    // The three outcomes differ: empty text or a number not above 0 gives the first installment's
    // days, text that is no number gives 30, and a positive number loses its fraction ("15.9"
    // gives 15).
    const QString p = g.parametro110.trimmed();
    if (p.isEmpty())
        return g.diasParcela;
    bool ok = false;
    const double dias = p.toDouble(&ok);
    if (!ok)
        return 30;
    return dias > 0 ? int(dias) : g.diasParcela;
}
} // namespace

QVector<TParcelaVenda> GeraParcelas(const TGeracaoParcelas &g)
{
    QVector<TParcelaVenda> linhas;
    const int n = g.quantidade;
    if (n <= 0)
        return linhas;
    const Currency T = g.total.round(2);
    // An entry is applied only when other rows can carry the rest. A single installment with an
    // entry is still a cash row, but it takes the whole total; with several and an entry of 0, the
    // first cash row takes an ordinary share.
    const bool aplicaEntrada = n > 1 && g.comEntrada && g.entrada > Currency(0);
    const Currency d =
        aplicaEntrada ? ValorMoeda((T - g.entrada).round(2).toDouble() / (n - 1)) : ValorMoeda(T.toDouble() / n);
    // Every share loses its cents here and the last row gets them back: 100.00 in 3 without an
    // entry gives a share of 33.33, rows of 33, 33 and 33, and then 1.00 more on the last, 34.
    const Currency inteiro(d.trunc());
    const int diasDepois = DiasAposPrimeira(g);

    // Only on-account rows move this date. After a cash entry, the second row therefore counts
    // from the start date, and with the later interval instead of the first one.
    QDate anterior = g.inicio;
    Currency soma;
    for (int i = 1; i <= n; ++i)
    {
        TParcelaVenda p;
        p.id_empresa = g.id_empresa;
        p.parcela = i;
        if (i == 1 && g.comEntrada)
        {
            p.id_tipo_pagamento = TIPO_PAGAMENTO_DINHEIRO;
            p.Vencimento = g.inicio;
        }
        else
        {
            p.id_tipo_pagamento = TIPO_PAGAMENTO_CARTEIRA;
            const int k = i == 1 ? g.diasParcela : diasDepois;
            p.Vencimento = ProximoDiaUtil(QDateTime(anterior.addDays(k), QTime(0, 0))).date();
            // The next row counts from the date already moved to a working day, so a shift of two
            // days also delays the rows after it.
            anterior = p.Vencimento;
        }
        p.Valor = (i == 1 && aplicaEntrada) ? g.entrada : inteiro;
        soma += p.Valor;
        linhas << p;
    }
    // The list has at least one row here, as a quantity of 0 or less returned above. The
    // difference also takes in the fractions of a cent of an entry kept as typed.
    if (soma != T)
        linhas.last().Valor = (linhas.last().Valor + (T - soma).round(2)).round(2);
    return linhas;
}

QString CPF_Comprador(int idEndereco, const QString &codigoCliente, const QString &documento)
{
    // Either sign is enough to recognise the consumer: the fixed address or the customer code "1".
    if (idEndereco != ID_ENDERECO_CONSUMIDOR && codigoCliente.trimmed() != QLatin1String("1"))
        return QString();
    const QString digitos = fRemoveChar(documento.trimmed());
    return digitos.size() == 11 && fValidarCPF(digitos) ? digitos : QString();
}

// ---- totals and discounts ------------------------------------------------------------------------------------

TTotaisVenda TVenda::TotalizaVenda(const std::function<TEmpresaVenda(int)> &nomes)
{
    // Reads the discounts as the items hold them, so a document discount must be spread by
    // AplicarDesconto first. The company rows are built anew in order of first appearance, which
    // also clears any id_documento that the save wrote in them.
    TTotaisVenda t;
    QVector<TEmpresaVenda> novas;
    for (const TItemVenda &i : itens)
    {
        auto e = std::find_if(novas.begin(), novas.end(),
                              [&](const TEmpresaVenda &x) { return x.id_empresa == i.id_empresa; });
        if (e == novas.end())
        {
            TEmpresaVenda linha = nomes ? nomes(i.id_empresa) : TEmpresaVenda();
            linha.id_empresa = i.id_empresa;
            // The row from `nomes` serves for its names only; its total and document id are reset,
            // whatever the callback left in them.
            linha.total_doc = Currency();
            linha.id_documento = 0;
            novas << linha;
            // Appending may move the vector's storage, so the iterator is taken again before the
            // total is added through it.
            e = novas.end() - 1;
        }
        const Currency bruto = i.bruto();
        const Currency desconto = i.desconto.round(2);
        t.desconto += desconto;
        t.valorTotal += bruto;
        t.subtotalBruto += ValorLinha(i.quantidade, i.valor_original_lista);
        e->total_doc += bruto - desconto;
        ++t.quantidadeItens;
    }
    empresas = novas;
    return t;
}

Currency TVenda::fTotalBruto() const
{
    Currency s;
    for (const TItemVenda &i : itens)
        s += i.bruto();
    return s;
}

// Works in two passes: each row first takes the same percentage, rounded to the cent, then the
// rounding difference is corrected from the last row up. With three rows of 10.00 and W = 10.00,
// each gets 3.33, the sum is 9.99, and the last row goes to 3.34. Discounts already on the rows
// are overwritten.
void TVenda::AplicarDesconto(Currency W)
{
    const Currency G = fTotalBruto().round(2);
    // Leaves before the division by the gross value below.
    if (G <= Currency(0))
    {
        for (TItemVenda &i : itens)
        {
            i.desconto = Currency();
            i.desconto_porc = 0;
            i.valor_total = i.bruto();
        }
        return;
    }
    const double P = W.toDouble() * 100 / G.toDouble();
    Currency T;
    for (TItemVenda &i : itens)
    {
        const Currency L = i.bruto();
        i.desconto = ValorMoeda(L.toDouble() * P / 100);
        i.desconto_porc = P;
        i.valor_total = (L - i.desconto).round(2);
        T = (T + i.desconto).round(2);
    }
    Currency R = (T - W).round(2);
    // Currency keeps four decimals, so a raw 100 is 0.01.
    const Currency centavo = Currency::fromRaw(100);
    // One pass that moves each row by a cent at most and ends as soon as the difference is zero.
    for (int k = int(itens.size()) - 1; k >= 0 && !R.isZero(); --k)
    {
        TItemVenda &i = itens[k];
        const Currency L = i.bruto();
        bool mudou = false;
        if (R > Currency(0) && i.valor_total.round(2) >= (i.desconto - centavo).round(2))
        {
            i.desconto = (i.desconto - centavo).round(2);
            mudou = true;
        }
        else if (R < Currency(0) && i.valor_total.round(2) >= (i.desconto + R).round(2))
        {
            i.desconto = (i.desconto + centavo).round(2);
            mudou = true;
        }
        if (mudou)
        {
            // The percentage is derived again from the corrected discount, so the rows may end
            // with slightly different percentages; a row with a gross value of 0 would divide by
            // zero.
            i.desconto_porc = L.isZero() ? 0 : i.desconto.toDouble() * 100 / L.toDouble();
            i.valor_total = (L - i.desconto).round(2);
        }
        R = ValidaTotalDesconto(W);
    }
}

Currency TVenda::ValidaTotalDesconto(Currency W) const
{
    Currency soma;
    for (const TItemVenda &x : itens)
        soma += x.desconto;
    return (soma - W).round(2);
}

Currency TVenda::TotalRecebido(Currency T) const
{
    Currency s;
    // Each payment is rounded before it is added, so an entry typed as 10.005 counts as 10.01.
    for (const TParcelaVenda &p : parcelas)
        s = s.round(2) + p.Valor.round(2);
    return (T.round(2) - s.round(2)).round(2);
}

double TVenda::CalculaEstoque(int idProduto, int idLote, int idLocal) const
{
    double q = 0;
    for (const TItemVenda &i : itens)
        if (i.id_produto == idProduto && i.id_lote == idLote && i.id_local == idLocal)
            q += i.quantidade;
    return q;
}

Currency TVenda::Totaliza_Credito() const
{
    Currency s;
    for (const TCreditoVenda &c : creditos)
        s += c.valor;
    return s.round(2);
}

// The pointers lead into `parcelas` itself, so that callers can change the rows in place. Adding
// or removing payments may invalidate them: use them at once and do not keep them.
QVector<TParcelaVenda *> TVenda::parcelasDaEmpresa(int idEmpresa)
{
    QVector<TParcelaVenda *> r;
    for (TParcelaVenda &p : parcelas)
        if (p.id_empresa == idEmpresa)
            r << &p;
    return r;
}

void TVenda::Muda_Valor_Ordenacao()
{
    for (int k = 0; k < itens.size(); ++k)
        itens[k].ordem = k + 1;
}
