// uEstornoRomaneio: returns of sold and bought items.
#include "core/catalogues/uCodigos.h"
#include "sales/uEstornoRomaneio.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "people/unDmPessoaCompleto.h"
#include "products/uDadosDocumento.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uVenda.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace
{

// A null column counts as zero. The queries here cast amounts to text, so the digits stored in the
// database reach Currency without passing through a double.
Currency Moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromText(v.toString().toStdString());
}

} // namespace

// The factor between the stock unit and the unit of this person's note, read from produto_pessoa.
// A missing row and a null factor both give 1, that is, no conversion. A database exception is
// left to the caller: Carrega turns it into a notice and keeps the item.
double DadosEstorno::Verifica_Qtd_Conversao(int idProduto, int idPessoa)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT COALESCE(pro_pes_conversao_quantidade, 1)::float8 AS fator FROM produto_pessoa WHERE id_produto "
            "= :p AND id_pessoa = :pe LIMIT 1"),
        {P("p", idProduto), P("pe", idPessoa)});
    return r.rows.isEmpty() ? 1.0 : r.value(0, QStringLiteral("fator")).toDouble();
}

// Finds the window title for a refusal by its exact text, so the keys must stay letter for letter
// the messages that Recusa returns; rewording one side alone loses the title. A text that is not
// in the table gives an empty string, as happens with the quantity refusal, which carries the
// item's code and balance, and with the refusals of ConfereSaldos.
QString TituloRecusaEstorno(const QString &recusa)
{
    static const QHash<QString, QString> titulos{
        {QStringLiteral("Seleção de empresa origem obrigatório."), QStringLiteral("seleção de empresa.")},
        {QStringLiteral("Seleção de pessoa origem obrigatório."), QStringLiteral("seleção de pessoa.")},
        {QStringLiteral("Seleção de romaneio origem obrigatório."), QStringLiteral("seleção de romaneio.")},
        {QStringLiteral("Data de emissão de romaneio origem obrigatório."), QStringLiteral("seleção de romaneio.")},
        {QStringLiteral("Valor inválido."), QStringLiteral("seleção de romaneio.")},
        {QStringLiteral("Vendedor de romaneio origem obrigatório."), QStringLiteral("seleção de romaneio.")},
        {QStringLiteral("Seleção de pessoa destino obrigatório."), QStringLiteral("seleção de pessoa.")},
        {QStringLiteral("Seleção de endereço pessoa destino obrigatório."), QStringLiteral("seleção de endereço.")},
        {QStringLiteral("Iten(s) selecionado(s) inválido."), QStringLiteral("seleção de iten(s).")},
        {QStringLiteral("Valor total inválido."), QStringLiteral("seleção de iten(s).")},
        {QStringLiteral("Atendente selecionado inválido."), QStringLiteral("seleção de Atendente.")},
    };
    return titulos.value(recusa);
}

// Reads the source document and its items with what is still left to return of each. `itens` and
// `Avisos` are emptied even when nothing is found. Nothing is locked here, so the balances are a
// proposal that Grava checks again. Returns nullopt when the document does not exist, is
// cancelled, is of another operation or has no attendant.
std::optional<TOrigemEstorno> TEstornoRomaneio::Carrega(int idDocumento, QVector<TItemEstorno> &itens)
{
    itens.clear();
    Avisos.clear();
    // The return's operation decides which kind of source is accepted: a sale for a sale return,
    // an entry by invoice for the return to a supplier. The join with the attendants gives one row
    // for each of them, and the order with LIMIT 1 keeps the first. The invoice number comes from
    // a subquery, so a document without an invoice still loads, with that field empty.
    const TDBResult d = DM->unConn->exec(
        QStringLiteral("SELECT d.id, d.id_empresa, pe.id_pessoa, d.id_pessoa_endereco, d.id_caixa_conferido, "
                       "d.doc_numero, d.doc_emissao_data_hora, d.doc_total::text AS doc_total, v.pes_nome, (SELECT "
                       "i.nnf::text FROM liga_documento_nfe l JOIN nfe_ide i ON i.id_nfe = l.id_nfe WHERE "
                       "l.id_documento = d.id ORDER BY l.id LIMIT 1) AS nnf FROM documento d JOIN pessoa_endereco "
                       "pe ON pe.id = "
                       "d.id_pessoa_endereco JOIN documento_atendimento a ON a.id_documento = d.id JOIN pessoa v ON "
                       "v.id = a.id_pessoa_atendimento WHERE d.id = :d AND d.id_operacao = :op AND NOT d.doc_cancelado "
                       "ORDER BY a.id LIMIT 1"),
        {P("d", idDocumento),
         P("op", fOperacao == kOperacaoDevolucaoRomaneio ? kOperacaoRomaneio : kOperacaoEntradaNfe)});
    if (d.rows.isEmpty())
        return std::nullopt;
    TOrigemEstorno o;
    o.id_documento = d.value(0, QStringLiteral("id")).toInt();
    o.id_empresa = d.value(0, QStringLiteral("id_empresa")).toInt();
    o.id_pessoa = d.value(0, QStringLiteral("id_pessoa")).toInt();
    o.id_pessoa_endereco = d.value(0, QStringLiteral("id_pessoa_endereco")).toInt();
    // A source without a conferring cashbox reads as 0 here; Documento turns the 0 back into null.
    o.id_caixa_conferido = d.value(0, QStringLiteral("id_caixa_conferido")).toInt();
    o.doc_numero = d.value(0, QStringLiteral("doc_numero")).toInt();
    o.emissao = d.value(0, QStringLiteral("doc_emissao_data_hora")).toDateTime();
    o.nota_fiscal = d.text(0, QStringLiteral("nnf"));
    o.doc_total = Moeda(d.value(0, QStringLiteral("doc_total")));
    o.vendedor = d.value(0, QStringLiteral("pes_nome")).toString();
    // The destination starts as the source's own person and address. Each successful load
    // overwrites a destination chosen before, so a different one has to be set between Carrega and
    // Grava.
    id_pessoa_destino = o.id_pessoa;
    id_pessoa_endereco_destino = o.id_pessoa_endereco;

    // Earlier returns of this document are matched to its items by product and lot, the pair a return item
    // carries over from its source item.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT dp.id, dp.id_produto, dp.id_produto_lote, (SELECT m.id_local_produto FROM produto_movimento m "
            "WHERE m.id_documento_produto = dp.id AND NOT m.pro_mov_cancelado ORDER BY m.id LIMIT 1) AS id_local, "
            "pr.pro_codigo, pr.pro_descricao, dp.doc_pro_quantidade::float8 AS quantidade, "
            "dp.doc_pro_valor_unitario_bruto::text AS valor_unitario, COALESCE(dp.doc_pro_desconto, 0)::text AS "
            "desconto, (SELECT COALESCE(sum(x.doc_pro_quantidade), 0)::float8 FROM "
            "documento_produto x JOIN documento r ON r.id = x.id_documento WHERE r.id_documento_referenciado = "
            "dp.id_documento AND r.id_operacao = :op AND NOT r.doc_cancelado AND x.id_produto = dp.id_produto AND "
            "x.id_produto_lote = dp.id_produto_lote) AS devolvido FROM documento_produto dp JOIN produto pr ON pr.id = "
            "dp.id_produto WHERE dp.id_documento = :d ORDER BY dp.doc_pro_order, dp.id"),
        {P("d", idDocumento), P("op", fOperacao)});
    // Several source lines of one product and lot share what was returned of them, first line first.
    QHash<QPair<int, int>, double> devolvido;
    // The rows come in the order of the document, which decides how earlier returns are spread
    // over lines of the same product and lot.
    for (int k = 0; k < r.rows.size(); ++k)
    {
        TItemEstorno i;
        i.id_documento_produto = r.value(k, QStringLiteral("id")).toInt();
        i.id_produto = r.value(k, QStringLiteral("id_produto")).toInt();
        i.id_lote = r.value(k, QStringLiteral("id_produto_lote")).toInt();
        i.id_local = r.value(k, QStringLiteral("id_local")).toInt();
        i.codigo = r.value(k, QStringLiteral("pro_codigo")).toString();
        i.produto = r.value(k, QStringLiteral("pro_descricao")).toString();
        i.quantidade_origem = r.value(k, QStringLiteral("quantidade")).toDouble();
        i.valor_unitario = DecimalDoTexto(r.text(k, QStringLiteral("valor_unitario")));
        i.desconto_origem = Moeda(r.value(k, QStringLiteral("desconto")));
        const QPair<int, int> chave{i.id_produto, i.id_lote};
        // The query repeats the same returned sum on every row of a product and lot. It is stored
        // at the first one and then used up; storing it again would charge the same returns to
        // each line.
        if (!devolvido.contains(chave))
            devolvido.insert(chave, r.value(k, QStringLiteral("devolvido")).toDouble());
        // A line takes no more than its own quantity and leaves the rest to the next one. With
        // lines of 5 and 3 and 6 units returned, the first takes 5 and the second takes 1, so the
        // balances are 0 and 2.
        i.quantidade_devolvida = std::min(devolvido[chave], i.quantidade_origem);
        devolvido[chave] -= i.quantidade_devolvida;
        // The whole remaining balance is proposed as the quantity to return.
        i.quantidade = i.saldo();
        // Set before the lookup below, so that a failure there leaves the item at one to one.
        i.quantidade_conversao = 1.0;
        if (fOperacao == kOperacaoDevolucaoEntrada)
        {
            // The row still loads, as one to one: the user is told and may correct the note's quantity.
            try
            {
                // Asked for the person of the source document, the one who supplied the goods, and
                // not for the destination, which may be changed later.
                i.quantidade_conversao = DadosEstorno::Verifica_Qtd_Conversao(i.id_produto, o.id_pessoa);
            }
            catch (const std::exception &e)
            {
                Avisos << QStringLiteral("Ocorreu uma falha ao checar conversão de produto. ") + TextoErro(e);
            }
        }
        // Has to come after the quantity and the factor, since the discount, the total and the
        // note's values derive from them.
        Recalcula(i);
        itens.push_back(i);
    }
    return o;
}

// Derives the discount, the total and the note's quantity and price of one item from its quantity,
// unit price and factor. It must run again after a change to any of these; Recusa does so for the
// selected items before saving. The item passed in is the one thing it changes.
void TEstornoRomaneio::Recalcula(TItemEstorno &i) const
{
    const Currency bruto = ValorLinha(i.quantidade, i.valor_unitario);
    // The source line's discount is shared in proportion to the quantity returned. For a line of
    // 10 units at 20.00 with a discount of 5.00, returning 3 gives a discount of 1.50 on 60.00 and
    // a total of 58.50. A source quantity of zero would divide by zero, so it gets no discount.
    i.desconto =
        i.quantidade_origem > 0
            ? Currency::fromDouble(fRound(i.desconto_origem.toDouble() * i.quantidade / i.quantidade_origem, 2))
            : Currency();
    i.total = (bruto - i.desconto).round(2);
    if (fOperacao == kOperacaoDevolucaoEntrada)
    {
        // A factor of zero or less counts as 1, which keeps the division below defined.
        const double f = i.quantidade_conversao > 0 ? i.quantidade_conversao : 1.0;
        // The factor's size chooses the direction. One that rounds to less than 2 multiplies, so
        // 0.5 turns 10 units into 5; from 2 upwards it divides, so 12 turns 24 units into 2. A
        // factor of 1 changes nothing.
        i.quantidade_nota = std::nearbyint(f) < 2 ? i.quantidade * f : i.quantidade / f;
        // Taken from the net total, so the discount is already inside the note's price: 58.50 over
        // 2 units gives 29.25. It is rounded to cents, and a quantity of zero gives a price of
        // zero instead of a division by zero.
        i.valor_unitario_nota = i.quantidade_nota > 0
                                    ? TDecimal::fromDouble(fRound(i.total.toDouble() / i.quantidade_nota, 2))
                                    : TDecimal();
    }
    else
    {
        // A sale return keeps the units and the gross price of the sale; its discount stays in the
        // item's own field.
        i.quantidade_nota = i.quantidade;
        i.valor_unitario_nota = i.valor_unitario;
    }
}

// The refusal of the source, the destination, the items or the attendant, or none; `total` is the return's value.
std::optional<QString> TEstornoRomaneio::Recusa(const TOrigemEstorno &origem, QVector<TItemEstorno> &itens,
                                                Currency &total) const
{
    // The first failing check decides the message. Nothing here reads the database, so Grava can
    // call it before opening a transaction. After a refusal `total` may hold a partial sum and has
    // no meaning.
    total = Currency();
    if (origem.id_empresa <= 0)
        return QStringLiteral("Seleção de empresa origem obrigatório.");
    if (origem.id_pessoa <= 0)
        return QStringLiteral("Seleção de pessoa origem obrigatório.");
    if (origem.id_documento <= 0)
        return QStringLiteral("Seleção de romaneio origem obrigatório.");
    if (!origem.emissao.isValid())
        return QStringLiteral("Data de emissão de romaneio origem obrigatório.");
    // Checked for returns to suppliers alone; a sale return passes with a source worth zero.
    if (fOperacao == kOperacaoDevolucaoEntrada && origem.doc_total == Currency())
        return QStringLiteral("Valor inválido.");
    if (origem.vendedor.trimmed().isEmpty())
        return QStringLiteral("Vendedor de romaneio origem obrigatório.");
    if (id_pessoa_destino <= 0)
        return QStringLiteral("Seleção de pessoa destino obrigatório.");
    if (id_pessoa_endereco_destino <= 0)
        return QStringLiteral("Seleção de endereço pessoa destino obrigatório.");
    int selecionados = 0;
    for (TItemEstorno &i : itens)
    {
        if (!i.selecionado)
            continue;
        ++selecionados;
        // A return can give back no more than was sold less what earlier returns already gave back.
        if (i.quantidade <= 0 || i.quantidade > i.saldo() + 1e-9)
            return QStringLiteral("Quantidade inválida para o item %1 - %2: o saldo a devolver é %3.")
                .arg(i.codigo, i.produto, QString::number(i.saldo(), 'f', 3));
        // Recomputed from the current quantity, so a total left stale by an edit in the grid
        // reaches neither the sum nor the document. This is why `itens` is not const.
        Recalcula(i);
        total += i.total;
    }
    if (selecionados == 0)
        return QStringLiteral("Iten(s) selecionado(s) inválido.");
    if (fOperacao == kOperacaoDevolucaoEntrada && total == Currency())
        return QStringLiteral("Valor total inválido.");
    if (id_atendente <= 0)
        return QStringLiteral("Atendente selecionado inválido.");
    return std::nullopt;
}

// The balances were read when the source was loaded; another workstation may have returned the same units or
// cancelled the source since. Read again under the source's lock, which a second return waits for.
std::optional<QString> TEstornoRomaneio::ConfereSaldos(TDBConnection &c, const TOrigemEstorno &origem,
                                                       const QVector<TItemEstorno> &itens) const
{
    // Needs an open transaction on `c`, because the row lock lasts until that transaction ends.
    // The balances come from a second statement: at PostgreSQL's default isolation, one that
    // starts after the lock is granted sees what the return that held it has committed.
    if (c.exec(QStringLiteral("SELECT 1 FROM documento WHERE id = :d AND NOT doc_cancelado FOR UPDATE"),
               {P("d", origem.id_documento)})
            .rows.isEmpty())
        return QStringLiteral("O romaneio de origem foi cancelado por outro usuário; selecione-o novamente.");
    // One balance for each product and lot: the sum of the source lines less what its uncancelled
    // returns gave back. Carrega spreads the same figure over the lines, while here they are
    // judged together.
    const TDBResult saldos =
        c.exec(QStringLiteral(
                   "SELECT dp.id_produto, COALESCE(dp.id_produto_lote, 0) AS id_lote, sum(dp.doc_pro_quantidade)"
                   "::float8 - (SELECT COALESCE(sum(x.doc_pro_quantidade), 0)::float8 FROM documento_produto x JOIN "
                   "documento r ON r.id = x.id_documento WHERE r.id_documento_referenciado = :d AND r.id_operacao "
                   "= :op AND NOT r.doc_cancelado AND x.id_produto = dp.id_produto AND x.id_produto_lote = "
                   "dp.id_produto_lote) AS saldo FROM documento_produto dp WHERE dp.id_documento = :d GROUP BY "
                   "dp.id_produto, dp.id_produto_lote"),
               {P("d", origem.id_documento), P("op", fOperacao)});
    QHash<QPair<int, int>, double> resta;
    for (int k = 0; k < saldos.rows.size(); ++k)
        resta.insert({saldos.integer(k, QStringLiteral("id_produto")), saldos.integer(k, QStringLiteral("id_lote"))},
                     saldos.value(k, QStringLiteral("saldo")).toDouble());
    for (const TItemEstorno &i : itens)
    {
        if (!i.selecionado)
            continue;
        // A reference, so that selected lines of the same product and lot draw on one balance.
        // With 4 left, a line of 3 leaves 1 and a following line of 2 leaves -1 and is refused,
        // its message showing the 1 that was available to it. A pair that the source does not hold
        // starts at 0 and is refused as well.
        double &r = resta[{i.id_produto, i.id_lote}];
        r -= i.quantidade;
        // The quantities are doubles, so using up a balance exactly may end a hair below zero: 0.3
        // - 0.1 - 0.2 gives about -0.00000000000000003. Without the tolerance such a full return
        // would be refused.
        if (r < -1e-9)
            return QStringLiteral("Outra devolução deste romaneio foi gravada por outro usuário: o saldo a devolver "
                                  "do item %1 - %2 é agora %3. Selecione o romaneio novamente.")
                .arg(i.codigo, i.produto, TextoValor(Currency::fromDouble(std::max(0.0, r + i.quantidade)), 3));
    }
    return std::nullopt;
}

// The return's number, 0 when the company has no series. The series row is locked until the return commits, so
// two returns never share a number and a failed one gives its number back.
int TEstornoRomaneio::ProximoNumero(TDBConnection &c, int idEmpresa) const
{
    // The series belongs to the company and the kind of return; with several, the lowest id is
    // used. A null number also comes out as 0, which Grava refuses.
    const TDBResult serie =
        c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(n.id) AS numero FROM "
                              "tipo_operacao_numero n WHERE n.id_empresa = :e AND "
                              "n.id_tipo_operacao = :t ORDER BY n.id LIMIT 1"),
               {P("e", idEmpresa), P("t", fOperacao == kOperacaoDevolucaoRomaneio ? kTipoOperacaoDevolucaoRomaneio
                                                                                  : kTipoOperacaoDevolucaoCompra)});
    return serie.rows.isEmpty() ? 0 : serie.value(0, QStringLiteral("numero")).toInt();
}

// The return document: header, attendant, its one cash instalment and the selected items with their moves.
TDocumento TEstornoRomaneio::Documento(const TOrigemEstorno &origem, const QVector<TItemEstorno> &itens, Currency total,
                                       int numero, const QDateTime &agora) const
{
    // Built in memory, with no access to the database; GravaDocumento does the writing. It relies
    // on `itens` and `total` as Recusa left them, so that the header, the instalment and the lines
    // agree.
    TDocumento d;
    TRegDocumento &r = d.cabecalho;
    r.id_empresa = origem.id_empresa;
    r.id_operacao = fOperacao;
    r.id_pessoa_endereco = id_pessoa_endereco_destino;
    r.id_caixa_conferido = origem.id_caixa_conferido > 0 ? QVariant(origem.id_caixa_conferido) : QVariant();
    r.doc_numero = numero;
    // One instant serves the header, the stock moves and the due date, and Grava passes the same
    // one to the credit.
    r.doc_emissao_data_hora = r.doc_movimento_data_hora = agora;
    // The line totals are already net of their discounts, so the subtotal equals the total and the
    // header's discount stays zero; a discount here as well would count it twice.
    r.doc_subtotal = r.doc_total = total.round(2);
    r.doc_desconto = Currency();
    // Cut to 200 characters; an empty note is stored as null.
    r.doc_observacao = observacao.isEmpty() ? QVariant() : QVariant(observacao.left(200));
    r.doc_cancelado = false;
    r.doc_conferido = true;
    // The link by which Carrega and ConfereSaldos find earlier returns. Without it the returned
    // units would still count as available and could be returned again.
    r.id_documento_referenciado = origem.id_documento;
    d.atendimentos.push_back(RegistroAtendente(0, id_atendente));
    TRegParcela &parcela = d.parcelas.emplace_back();
    parcela.id_ti_tipo_parcela = kTipoParcelaDocumento;
    parcela.id_tipo_pagamento = TIPO_PAGAMENTO_DINHEIRO;
    parcela.doc_par_valor = total.round(2);
    parcela.doc_par_vencimento = agora.date();
    parcela.seq_parcela = 1;
    // Numbers the selected items without gaps: with the first and third selected, they become 1
    // and 2.
    int ordem = 0;
    for (const TItemEstorno &i : itens)
    {
        if (!i.selecionado)
            continue;
        TLinhaDoDocumento &l = d.linhas.emplace_back();
        TRegProduto &linha = l.produto;
        linha.id_produto = i.id_produto;
        linha.id_produto_lote = i.id_lote;
        linha.doc_pro_quantidade = i.quantidade;
        // The quantity in the note's unit stands beside the stock quantity; the stock move below
        // uses the latter.
        linha.doc_pro_quantidade_nfe = i.quantidade_nota;
        linha.doc_pro_custo_unitario = linha.doc_pro_valor_unitario_bruto = TextoDecimal(i.valor_unitario);
        linha.doc_pro_valor_unitario_bruto_nfe = TextoDecimal(i.valor_unitario_nota);
        linha.doc_pro_desconto = i.desconto.round(2);
        linha.doc_pro_valor_total = i.total.round(2);
        linha.doc_pro_order = ++ordem;
        TRegMovimento &m = l.movimentos.emplace_back();
        m.id_produto = i.id_produto;
        m.id_produto_lote = i.id_lote;
        // The place of the source line's first uncancelled move, as loaded by Carrega, so the
        // goods are moved at the place they were sold from or bought into.
        m.id_local_produto = i.id_local;
        // The letter gives the direction and the quantity stays positive: goods from a customer
        // enter the stock, goods sent back to a supplier leave it.
        m.pro_mov_tipo_movimento = fOperacao == kOperacaoDevolucaoRomaneio ? QStringLiteral("E") : QStringLiteral("S");
        m.pro_mov_quantidade = i.quantidade;
        m.pro_mov_data_hora = agora;
    }
    return d;
}

// A sale return gives its value back to the customer as credit.
void TEstornoRomaneio::GravaCredito(TDBConnection &c, const TOrigemEstorno &origem, int idGerado, Currency total,
                                    const QDateTime &agora) const
{
    // The credit goes to the destination person, who need not be the buyer of the source sale. It
    // is written on `c`, in the same transaction as the document, so neither is stored without the
    // other.
    TdmPessoaCompleto::TMovimentoCredito credito;
    credito.idPessoa = id_pessoa_destino;
    credito.idDocumento = idGerado;
    credito.data = agora;
    credito.tipo = 'C';
    credito.valor = total.round(2);
    credito.idEmpresa = origem.id_empresa;
    TdmPessoaCompleto::GravaMovimentoCredito(c, credito);
}

// Checks, numbers and writes the return. The checks that need no database come first; then the
// lock on the source, the balances, the number, the document and the credit, in one transaction. A
// refusal comes back as the message to show, with `idGerado` at 0.
std::optional<QString> TEstornoRomaneio::Grava(const TOrigemEstorno &origem, QVector<TItemEstorno> &itens,
                                               int &idGerado)
{
    idGerado = 0;
    Currency total;
    if (const std::optional<QString> recusa = Recusa(origem, itens, total))
        return recusa;
    TDBConnection &c = ConexaoDocumentos();
    // A refusal or an exception below leaves before the commit, so the transaction is undone and
    // the locks on the source and the series are released.
    TDBTransaction t(c);
    if (const std::optional<QString> recusa = ConfereSaldos(c, origem, itens))
        return recusa;
    const int numero = ProximoNumero(c, origem.id_empresa);
    if (numero <= 0)
        return QStringLiteral("Série de numeração da devolução não cadastrada para a empresa.");
    // Dated by this workstation's clock, as the counter's own documents of the day are.
    const QDateTime agora = QDateTime::currentDateTime();
    TDocumento d = Documento(origem, itens, total, numero, agora);
    // The document is written before the credit because the credit refers to its id.
    idGerado = int(GravaDocumento(c, d));
    if (fOperacao == kOperacaoDevolucaoRomaneio)
        GravaCredito(c, origem, idGerado, total, agora);
    t.commit();
    return std::nullopt;
}

namespace DadosEstorno
{
namespace
{
// Turns a result into pairs of id and text, in the order of the query. The query has to return a
// column called `id` besides the one named by `nome`.
QVector<std::pair<int, QString>> Opcoes(const TDBResult &r, const char *nome)
{
    QVector<std::pair<int, QString>> linhas;
    for (int i = 0; i < r.rows.size(); ++i)
        linhas.push_back({r.integer(i, QStringLiteral("id")), r.text(i, QString::fromLatin1(nome))});
    return linhas;
}
} // namespace

// The two return operations, each listed while its operation type is active; the list may
// therefore hold one or none.
QVector<std::pair<int, QString>> Operacoes()
{
    return Opcoes(
        DM->unConn->exec(QStringLiteral("SELECT o.id, o.ope_descricao FROM operacao o JOIN tipo_operacao t ON "
                                        "t.id = o.id_tipo_operacao WHERE o.id IN (12, 17) AND "
                                        "t.tip_ope_ativo ORDER BY o.id")),
        "ope_descricao");
}

// People marked both as employee and as seller, by name; one of the two marks is not enough.
QVector<std::pair<int, QString>> Atendentes()
{
    return Opcoes(DM->unConn->exec(QStringLiteral(
                      "SELECT id, pes_nome FROM pessoa WHERE pes_funcionario AND pes_vendedor ORDER BY pes_nome")),
                  "pes_nome");
}

// The names of the document's company and person, the latter reached through the address. Returns
// nullopt when there is no such document.
std::optional<std::pair<QString, QString>> EmpresaEPessoa(int idDocumento)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT e.emp_nome, p.pes_nome FROM documento d JOIN empresa e ON e.id = d.id_empresa JOIN "
                       "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa WHERE "
                       "d.id = :d"),
        {P("d", idDocumento)});
    if (r.rows.isEmpty())
        return std::nullopt;
    return std::make_pair(r.text(0, QStringLiteral("emp_nome")), r.text(0, QStringLiteral("pes_nome")));
}

// A missing part leaves its label with nothing after it instead of making the whole text null, as
// joining a null with || would. An unknown address gives an empty text.
QString TextoEndereco(int idEndereco)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT 'ENDERECO ' || COALESCE(pes_end_endereco, '') || ' NUMERO ' || COALESCE(pes_end_numero, "
                       "'') || ' BAIRRO ' || COALESCE(pes_end_bairro, '') AS texto FROM pessoa_endereco WHERE id = :e"),
        {P("e", idEndereco)});
    return r.rows.isEmpty() ? QString() : r.text(0, QStringLiteral("texto"));
}

// The person's active address of the type below, the one with the lowest id when there are
// several. Without one the id is 0, which Recusa refuses as a destination.
std::pair<int, QString> Endereco_Padrao(int idPessoa)
{
    constexpr int kEnderecoPrincipal = 2001;
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT pe.id, pe.pes_end_endereco || ', Nº ' || pe.pes_end_numero || ', ' || pe.pes_end_bairro "
                       "|| ', ' || c.cid_nome || ' - ' || u.uf_sigla AS texto FROM pessoa_endereco pe LEFT JOIN cidade "
                       "c ON c.id = pe.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE pe.id_pessoa = :p AND "
                       "pe.pes_end_ativo AND pe.id_ti_tipo_endereco = :t ORDER BY pe.id LIMIT 1"),
        {P("p", idPessoa), P("t", kEnderecoPrincipal)});
    if (r.rows.isEmpty())
        return {0, QString()};
    return {r.value(0, QStringLiteral("id")).toInt(), r.text(0, QStringLiteral("texto"))};
}

// The database function computes the balances. The query is left open for the caller to read, and
// any SQL it held before is replaced.
void AbreHistorico(TDBQuery &q, int idPessoa, int idEmpresa)
{
    q.setSQL(QStringLiteral("SELECT * FROM fn_saldo_estorno_romaneio(:p, :e)"));
    q.setParam(QStringLiteral("p"), idPessoa);
    q.setParam(QStringLiteral("e"), idEmpresa);
    q.open();
}

// The original unit falls back to 'UN' in two cases: the inner COALESCE covers a row of this
// person without a unit, the outer one a product with no row for this person. An unknown product
// gives an empty record.
TFabricanteUnidade FabricanteUnidade(int idProduto, int idPessoa)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT pr.pro_codigo_fabricante, pr.id_unidade_medida, COALESCE((SELECT "
                       "COALESCE(pp.pro_pes_unidade_medida_original, 'UN') FROM produto_pessoa pp WHERE pp.id_produto "
                       "= pr.id AND pp.id_pessoa = :pe LIMIT 1), 'UN') AS unidade_original FROM produto pr WHERE "
                       "pr.id = :p"),
        {P("p", idProduto), P("pe", idPessoa)});
    if (r.rows.isEmpty())
        return {};
    return {r.text(0, QStringLiteral("pro_codigo_fabricante")), r.integer(0, QStringLiteral("id_unidade_medida")),
            r.text(0, QStringLiteral("unidade_original"))};
}

// An abbreviation wins over a description: a text that is the abbreviation of one unit and the
// description of another gives the first. With no match the result is kUnidadeUN, so the caller
// gets a unit for any text.
int IdUnidade(const QString &texto)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT COALESCE((SELECT u.id FROM unidade_medida u WHERE u.uni_sigla = :t ORDER BY u.id LIMIT "
                       "1), (SELECT u.id FROM unidade_medida u WHERE u.uni_descricao = :t ORDER BY u.id LIMIT 1), :un) "
                       "AS id"),
        {P("t", texto), P("un", kUnidadeUN)});
    return r.rows.isEmpty() ? kUnidadeUN : r.integer(0, QStringLiteral("id"));
}

// Ordered by abbreviation, then by id, which keeps units with equal abbreviations in a stable
// order.
QVector<std::pair<int, QString>> Unidades()
{
    return Opcoes(DM->unConn->exec(QStringLiteral("SELECT id, uni_sigla FROM unidade_medida ORDER BY uni_sigla, id")),
                  "uni_sigla");
}
} // namespace DadosEstorno
