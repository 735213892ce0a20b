// unDmFinTitulos: the data module of the titles side of finance.
#include "finance/unDmFinTitulos.h"
#include "core/catalogues/uCodigos.h"
#include "core/data/DBConfirmacao.h"
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/unDM.h"
#include "finance/uCalculoTitulos.h"
#include "ledger/uLinhasFinanceiro.h"
#include "people/unDmPessoaCompleto.h"
#include "core/uRotinas.h"

#include <algorithm>

// Lists, settles, reverses and renegotiates receivable and payable titles, and serves the boleto,
// receipt and cashbox reads around them. Plain reads use DM->unConn; the operations that move
// money open a transaction on the connection given by aux(), lock the rows they depend on, test
// them again under the lock, write, and commit last. A refusal comes back as a TRecusaFinanceiro
// before the commit. Settlement rows refer to statement rows, and both may refer to a receipt,
// which fixes the order of writing. Settlements are not deleted: an exclusion date takes them out
// of the sums of open capital.
QPointer<TdmFinTitulos> dmFinTitulos;

// The three refusals SalvaQuitacao gives before it touches the database, declared in the order in
// which it tests them.
const QString TdmFinTitulos::MSG_SEM_PAGAMENTO = QStringLiteral("Informe a forma de quitacão antes de savar!");
const QString TdmFinTitulos::MSG_PAGAMENTO_MAIOR =
    QStringLiteral("Saldo de pagamento maior que saldo de títulos selecionados.");
const QString TdmFinTitulos::MSG_SEM_TITULO = QStringLiteral("Selecione os títulos a quitar.");

namespace
{
// The table of a title kind and the prefix of its columns: "receber"/"rec" or "pagar"/"pag".
struct TTabelaTitulo
{
    QString t, pre;
};
// Only 'P' selects payables; any other letter falls to receivables. The names are placed in SQL
// text, where parameters cannot go, so they have to remain these fixed pairs.
TTabelaTitulo TabelaTitulo(char tipo)
{
    return tipo == 'P' ? TTabelaTitulo{QStringLiteral("pagar"), QStringLiteral("pag")}
                       : TTabelaTitulo{QStringLiteral("receber"), QStringLiteral("rec")};
}

// Amounts are brought to cents before they are compared, summed or written, so that the totals
// checked and the rows stored agree.
Currency Moeda(Currency v)
{
    return v.round(2);
}

// Only integers are joined, which is why the result can stand in SQL text: 1, 4 and 7 give
// "1,4,7". An empty list gives an empty text and "IN ()" is not valid SQL, so callers have to deal
// with that case first.
QString ListaIds(const QVector<int> &ids)
{
    QStringList l;
    for (int i : ids)
        l << QString::number(i);
    return l.join(QLatin1Char(','));
}

// Gives the date with its quotes, as in '2024-03-05', because the filter travels to the function
// as text and cannot hold parameters. Callers test that the date is valid first.
QString DataIso(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

// The title's row lock, in a statement of its own: the statements after it read what the actor that held the lock
// committed (a statement that waited for a lock still reads as of its own start).
void TravaTitulo(TDBConnection &c, const QString &tabela, int id)
{
    // The id read is not used; the statement runs for its FOR UPDATE. The lock lasts until the
    // transaction ends, so the caller must have one open on this same connection.
    c.exec(QStringLiteral("SELECT id FROM %1 WHERE id = :t FOR UPDATE").arg(tabela), {P("t", id)});
}

// The open capital a title is settled against was read when the list was searched; another workstation may have
// settled it since. Read again under the title's lock (a second settlement waits for the first): a title whose open
// capital is no longer `aberto` refuses the whole operation.
TRecusaFinanceiro RecusaTituloMudado(TDBConnection &c, char tipo, int id, Currency aberto)
{
    const auto [tabela, pre] = TabelaTitulo(tipo);
    TravaTitulo(c, tabela, id);
    // Open capital is the title's value less the capital paid and discounted by its live
    // settlement rows; interest plays no part. A title of 100.00 with 30.00 paid and 5.00
    // discounted is open by 65.00, and is refused if the caller's list had shown 95.00.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT t.%2_valor - COALESCE((SELECT sum(COALESCE(a.%2_apl_valor_capital_pago, "
                              "0) + COALESCE(a.%2_apl_valor_desconto_cap, 0)) FROM %1_aplicado a WHERE "
                              "a.id_%1 = t.id AND a.%2_apl_data_exclusao IS NULL), 0) AS aberto, "
                              "t.%2_numero AS numero, (t.%2_exclusao IS NOT NULL OR COALESCE(t.%2_inativo, false)) "
                              "AS fora FROM %1 t WHERE t.id = :t")
                   .arg(tabela, pre),
               {P("t", id)});
    // Cancelled or set aside since the search (a sale cancelled meanwhile): no longer a title to be paid.
    if (r.isEmpty() || r.boolean(0, QStringLiteral("fora")) ||
        r.currency(0, QStringLiteral("aberto")).round(2) != aberto)
        return {QStringLiteral("O título %1 foi quitado ou alterado por outro usuário. Pesquise os títulos "
                               "novamente.")
                    .arg(r.isEmpty() ? QString::number(id) : r.text(0, QStringLiteral("numero"))),
                true};
    return {};
}

} // namespace

Currency TQuitacao::valorPago() const
{
    // The result is the balance still to be paid, in spite of the name. Titles of 100.00 with
    // interest of 5.00 and a discount of 2.00 leave 13.00 after payments of 90.00; payments of
    // 110.00 give -7.00, which SalvaQuitacao refuses.
    Currency pago, titulos_;
    for (const TPagamentoQuitacao &p : pagamentos)
        pago += p.valor;
    for (const TTituloQuitacao &t : titulos)
        titulos_ += t.valor;
    return (titulos_ + jurosInformado - desconto - pago).round(2);
}

TdmFinTitulos::TdmFinTitulos(QObject *parent) : QObject(parent)
{
    // The module publishes itself in the global; creating a second one would replace the first
    // there.
    dmFinTitulos = this;
}

TdmFinTitulos::~TdmFinTitulos() = default;

// RenovaConexaoAuxiliar runs at each call, before the connection is handed out. An operation
// therefore takes the reference once, opens its transaction on it and passes it on to its helpers.
// The assertion disappears in release builds, so DM and its auxiliary connection must exist before
// the first call.
TDBConnection &TdmFinTitulos::aux()
{
    Q_ASSERT(DM && DM->unConnAux);
    RenovaConexaoAuxiliar();
    return *DM->unConnAux;
}

// Takes the next number of the company's receipt series, inserts the receipt with it and returns
// the new id. Without a series, or when the number is null or 0, it returns a null value and the
// caller goes on without a receipt: the null is what reaches the id_recibo columns. It works on
// the caller's connection, so the receipt belongs to the caller's transaction.
QVariant NovoRecibo(TDBConnection &c, int idEmpresa)
{
    const TDBResult num = c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(n.id) AS numero FROM "
                                                "tipo_operacao_numero n WHERE n.id_tipo_operacao = :recibo AND "
                                                "n.id_empresa = :e ORDER BY n.id LIMIT 1"),
                                 {P("e", idEmpresa), P("recibo", kTipoOperacaoRecibo)});
    if (num.isEmpty() || num.isNull(0, QStringLiteral("numero")) || num.integer(0, QStringLiteral("numero")) == 0)
        return {};
    return c
        .exec(QStringLiteral("INSERT INTO recibo (id, rec_numero, rec_data) VALUES (gera_id('seq_recibo_id'), :n, "
                             "now()::date) RETURNING id"),
              {P("n", num.integer(0, QStringLiteral("numero")))})
        .value(0, QStringLiteral("id"));
}

// ---- listing ---------------------------------------------------------------------------------------------------

QString TdmFinTitulos::FiltroFinanceiro(char tipo, const TFiltroTitulos &f)
{
    // Only numbers and ISO dates written here enter the function's query; the server's DateStyle never matters.
    const QString pre = tipo == 'P' ? QStringLiteral("REC.pag_") : QStringLiteral("REC.rec_");
    // Each filter that is filled in adds one condition; with none the result is an empty text and
    // not a bare WHERE. Company 3 with receivables issued from 5 March 2024 gives "WHERE
    // REC.id_empresa = 3 AND REC.rec_emissao >= '2024-03-05'". The aliases REC, REP and PES belong
    // to the query inside fn_financeiro, so they cannot be renamed here alone.
    QStringList c;
    if (f.idEmpresa > 0)
        c << QStringLiteral("REC.id_empresa = %1").arg(f.idEmpresa);
    if (f.idPessoa > 0)
        c << QStringLiteral("REC.id_pessoa = %1").arg(f.idPessoa);
    // Either end may be missing, which leaves that side of the range open; a date given at an end
    // is itself included.
    const auto faixa = [&](const char *campo, const QDate &de, const QDate &ate) {
        if (de.isValid())
            c << QStringLiteral("%1%2 >= %3").arg(pre, QLatin1String(campo), DataIso(de));
        if (ate.isValid())
            c << QStringLiteral("%1%2 <= %3").arg(pre, QLatin1String(campo), DataIso(ate));
    };
    faixa("emissao", f.emissaoDe, f.emissaoAte);
    faixa("vencimento", f.vencimentoDe, f.vencimentoAte);
    if (tipo == 'P')
    {
        // Payables: the payment dates filter the live settlements that are summed (alias REP).
        if (f.pagamentoDe.isValid())
            c << QStringLiteral("REP.pag_apl_data_quitacao >= %1").arg(DataIso(f.pagamentoDe));
        // The last day counts in full, whatever time a value carries: an end of 10 March becomes
        // "before 11 March".
        if (f.pagamentoAte.isValid())
            c << QStringLiteral("REP.pag_apl_data_quitacao < %1::date + 1").arg(DataIso(f.pagamentoAte));
        // Keeps the payables with no document instalment behind them. The test sits inside the
        // payables branch, so a receivables list is not narrowed by this choice.
        if (f.tipoPessoa == TFiltroTitulos::tpAvulsos)
            c << QStringLiteral("REC.id_documento_parcela IS NULL");
    }
    if (f.tipoPessoa == TFiltroTitulos::tpFornecedor)
        c << QStringLiteral("PES.pes_fornecedor");
    if (f.somenteBoleto)
        c << QStringLiteral("REC.id_boleto IS NOT NULL");
    if (!f.tiposPagamento.isEmpty())
        c << QStringLiteral("REC.id_tipo_pagamento IN (%1)").arg(ListaIds(f.tiposPagamento));
    // The ticked states are applied to the function's rows; a list of live receivables leaves the others out
    // before their names and sellers are joined, which over years of titles is most of them.
    const auto somente = [&](std::initializer_list<int> estados) {
        // True when states were chosen and each of them is among those given. The test for an
        // empty list is needed because all_of is true for one, and no choice means every state:
        // the list would then lose its cancelled titles.
        return !f.status.isEmpty() && std::all_of(f.status.begin(), f.status.end(), [&](int e) {
            return std::find(estados.begin(), estados.end(), e) != estados.end();
        });
    };
    if (tipo != 'P' && somente({kTituloQuitado, kTituloParcial, kTituloAberto}))
        c << QStringLiteral("REC.rec_exclusao IS NULL AND NOT COALESCE(REC.rec_inativo, false)");
    // A choice of partial and open alone passes both tests, so the condition above is already in
    // the list. This one also drops what is fully covered: a title of 100.00 with 60.00 paid and
    // 40.00 discounted goes out, one with only the 60.00 stays.
    if (tipo != 'P' && somente({kTituloParcial, kTituloAberto}))
        c << QStringLiteral("(SELECT COALESCE(sum(a.rec_apl_valor_capital_pago), 0) + "
                            "COALESCE(sum(a.rec_apl_valor_desconto_cap), 0) FROM receber_aplicado a WHERE a.id_receber "
                            "= REC.id AND a.rec_apl_data_exclusao IS NULL) < COALESCE(REC.rec_valor, 0)");
    return c.isEmpty() ? QString() : QStringLiteral("WHERE ") + c.join(QStringLiteral(" AND "));
}

QString TdmFinTitulos::SqlListaTitulos(char tipo, const TFiltroTitulos &f)
{
    // These conditions apply to the columns the function returns, status among them, and so cannot
    // go into FiltroFinanceiro. A payable's number must match whole, a receivable's may match in
    // part: "12" finds "2012-1" only among receivables. The :numero parameter is in the text only
    // when a number was given, and ParametrosListaTitulos has to follow the same rule.
    QStringList fora;
    if (!f.status.isEmpty())
        fora << QStringLiteral("f.status IN (%1)").arg(ListaIds(f.status));
    if (!f.numero.isEmpty())
        fora << (tipo == 'P' ? QStringLiteral("f.rec_numero = :numero")
                             : QStringLiteral("strpos(f.rec_numero, :numero) > 0"));
    // A receivable paid beyond its value is open by 0; a payable shows what was overpaid as a negative.
    const QString aberto = QStringLiteral("COALESCE(f.rec_valor, 0) - COALESCE(f.valor_pago, 0)");
    // A title of 100.00 with 110.00 paid comes out as 0 for a receivable and as -10.00 for a
    // payable. The three texts go in through a single arg call, so a percent sign inside one of
    // them is not taken for another placeholder.
    return QStringLiteral("SELECT f.*, %3 AS valor_em_aberto FROM fn_financeiro('%1', :filtro, 0, :pag_ini, :pag_fim) "
                          "f%2 ORDER BY f.id")
        .arg(QString(QLatin1Char(tipo)),
             fora.isEmpty() ? QString() : QStringLiteral(" WHERE ") + fora.join(QStringLiteral(" AND ")),
             tipo == 'P' ? aberto
                         : QStringLiteral("CASE WHEN COALESCE(f.valor_pago, 0) > COALESCE(f.rec_valor, 0) THEN 0 "
                                          "ELSE %1 END")
                               .arg(aberto));
}

// Binds the parameters that SqlListaTitulos wrote, so both must be given the same kind and filter.
// Payment dates are bound for receivables only; payables already have them in the filter text and
// pass nulls here. A missing date is also bound as null.
TDBParams TdmFinTitulos::ParametrosListaTitulos(char tipo, const TFiltroTitulos &f)
{
    const bool receber = tipo != 'P';
    TDBParams p = {P("filtro", FiltroFinanceiro(tipo, f)),
                   P("pag_ini", receber && f.pagamentoDe.isValid() ? QVariant(f.pagamentoDe) : QVariant()),
                   P("pag_fim", receber && f.pagamentoAte.isValid() ? QVariant(f.pagamentoAte) : QVariant())};
    if (!f.numero.isEmpty())
        p << P("numero", f.numero);
    return p;
}

TDBResult TdmFinTitulos::ListaTitulos(char tipo, const TFiltroTitulos &f)
{
    return DM->unConn->exec(SqlListaTitulos(tipo, f), ParametrosListaTitulos(tipo, f));
}

namespace
{
const QString MSG_PAGAR_DE_DOCUMENTO = QStringLiteral("Este titulo possuí um documento, favor cancelar o documento.");
} // namespace

// The tests that need no lock, run first by both Inativa and CancelaPagar. One permission for each
// kind of title covers both operations; cancelamento chooses the wording and, for payables, adds
// the test for a document behind the title. Nothing is held between this answer and the operation,
// so whatever may change meanwhile has to be tested again there.
TRecusaFinanceiro TdmFinTitulos::RecusaPrevia(char tipo, int id, bool cancelamento)
{
    const bool pagar = tipo == 'P';
    // "FINANCEIRO", "RECEBER" / "PAGAR", "CANCELAMENTO".
    if (!PermissaoConcedida(pagar ? PERM_FINANCEIRO_PAGAR_CANCELAMENTO : PERM_FINANCEIRO_RECEBER_CANCELAMENTO, 0,
                            false))
        return {cancelamento ? QStringLiteral("Você não tem permissão para cancelamento, favor entrar em contato com "
                                              "o administrador do sistema")
                             : QStringLiteral("Você não tem permissão para inutilização, favor entrar em contato com "
                                              "o administrador do sistema")};
    if (cancelamento && pagar &&
        !DM->unConn
             ->exec(QStringLiteral("SELECT 1 FROM pagar WHERE id = :i AND id_documento_parcela IS NOT NULL"),
                    {P("i", id)})
             .isEmpty())
        return {MSG_PAGAR_DE_DOCUMENTO};
    return {};
}

// Sets a title aside by its inactive flag alone; the row and its history stay. The tests follow
// the lock, so a settlement running elsewhere is either committed and seen here as paid, or waits
// and then finds the title set aside in RecusaTituloMudado. Reversed settlements carry an
// exclusion date and do not stand in the way.
TRecusaFinanceiro TdmFinTitulos::Inativa(char tipo, int id)
{
    if (const TRecusaFinanceiro recusa = RecusaPrevia(tipo, id, false); recusa.recusado())
        return recusa;
    const auto [t, pre] = TabelaTitulo(tipo);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    TravaTitulo(c, t, id);
    const TDBResult r = c.exec(QStringLiteral("SELECT %2_exclusao IS NOT NULL AS cancelado, EXISTS (SELECT 1 FROM "
                                              "%1_aplicado a WHERE a.id_%1 = t.id AND a.%2_apl_data_exclusao IS NULL) "
                                              "AS pago FROM %1 t WHERE t.id = :i")
                                   .arg(t, pre),
                               {P("i", id)});
    if (r.isEmpty())
        return {QStringLiteral("Selecione um registro.")};
    if (r.boolean(0, QStringLiteral("cancelado")))
        return {QStringLiteral("Este titulo já foi cancelado.")};
    if (r.boolean(0, QStringLiteral("pago")))
        return {QStringLiteral("Existe pagamentos para esse %1, você deve estornar esses pagamentos antes de "
                               "inutilizar esse titulo.")
                    .arg(t)};
    c.exec(QStringLiteral("UPDATE %1 SET %2_inativo = true WHERE id = :i").arg(t, pre), {P("i", id)});
    tx.commit();
    return {};
}

// Cancels a payable by stamping its exclusion time. RecusaPrevia has already looked for a
// document, but on another connection and without a lock, so the question is put again here
// together with the tests for an earlier cancellation and for live payments.
TRecusaFinanceiro TdmFinTitulos::CancelaPagar(int id)
{
    if (const TRecusaFinanceiro recusa = RecusaPrevia('P', id, true); recusa.recusado())
        return recusa;
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    TravaTitulo(c, QStringLiteral("pagar"), id);
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id_documento_parcela IS NOT NULL AS documento, pag_exclusao IS NOT NULL AS "
                              "cancelado, EXISTS (SELECT 1 FROM pagar_aplicado a WHERE a.id_pagar = g.id AND "
                              "a.pag_apl_data_exclusao IS NULL) AS pago FROM pagar g WHERE g.id = :i"),
               {P("i", id)});
    if (r.isEmpty())
        return {QStringLiteral("Selecione um registro.")};
    if (r.boolean(0, QStringLiteral("documento")))
        return {MSG_PAGAR_DE_DOCUMENTO};
    if (r.boolean(0, QStringLiteral("cancelado")))
        return {QStringLiteral("Este titulo já foi cancelado.")};
    if (r.boolean(0, QStringLiteral("pago")))
        return {QStringLiteral("Existe pagamentos para esse pagar, você deve estornar esses pagamentos antes de "
                               "cancelar esse titulo.")};
    c.exec(QStringLiteral("UPDATE pagar SET pag_exclusao = CURRENT_TIMESTAMP WHERE id = :i"), {P("i", id)});
    tx.commit();
    return {};
}

// ---- settlement ------------------------------------------------------------------------------------------------

TDBResult TdmFinTitulos::FormasQuitacao()
{
    // A payment type linked to both of these id_tela values would come twice from the join;
    // DISTINCT leaves it once.
    return DM->unConn->exec(QStringLiteral("SELECT DISTINCT tp.id, tp.tip_pag_descricao FROM tipo_pagamento tp JOIN "
                                           "tipo_pagamento_tela t ON t.id_tipo_pagamento = tp.id WHERE t.id_tela IN "
                                           "(3, 4) ORDER BY tp.id"));
}

// An invalid date means that there is no such cashbox, so the caller has to test the result before
// it compares dates.
QDate TdmFinTitulos::AberturaCaixa(int idCaixa)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT cai_abertura_data_hora::date AS abertura FROM caixa WHERE id = :c"), {P("c", idCaixa)});
    return r.isEmpty() ? QDate() : r.date(0, QStringLiteral("abertura"));
}

int TdmFinTitulos::DocumentoDaParcela(int idParcela)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id_documento FROM documento_parcela WHERE id = :p"),
                                         {P("p", idParcela)});
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id_documento"));
}

QVector<int> TdmFinTitulos::TiposPagamento()
{
    QVector<int> l;
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id FROM tipo_pagamento ORDER BY id"));
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.integer(i, QStringLiteral("id"));
    return l;
}

// No value means that the boleto does not exist, while rates left null in an existing boleto come
// back as 0. The caller can so tell a missing boleto from one without charges.
std::optional<TTaxasBoleto> TdmFinTitulos::TaxasBoleto(int idBoleto)
{
    const TDBResult b = DM->unConn->exec(QStringLiteral("SELECT COALESCE(bol_juros, 0) AS juros, COALESCE(bol_multa, "
                                                        "0) AS multa FROM boleto WHERE id = :b"),
                                         {P("b", idBoleto)});
    if (b.isEmpty())
        return std::nullopt;
    return TTaxasBoleto{b.currency(0, QStringLiteral("juros")), b.currency(0, QStringLiteral("multa"))};
}

// Ordered by id, so the first address is the same one at each call; a person without active
// addresses gives an empty list.
QVector<int> TdmFinTitulos::EnderecosAtivos(int idPessoa)
{
    QVector<int> l;
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p AND pes_end_ativo ORDER BY id"),
        {P("p", idPessoa)});
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.integer(i, QStringLiteral("id"));
    return l;
}

namespace
{
// A 0 in :emp or :pes and a null date switch their conditions off, so one fixed text serves any
// mix of filters. The cast beside each IS NULL gives the parameter a type, which PostgreSQL cannot
// work out from a null test alone.
const char *const sqlJurosFuturos =
    "SELECT * FROM fn_fin_juros_futuro(:juros, :carencia, :data) WHERE (:emp = 0 OR id_empresa = :emp) AND (:pes "
    "= 0 OR id_pessoa = :pes) AND (CAST(:ei AS date) IS NULL OR emissao >= :ei) AND (CAST(:ef AS date) IS NULL OR "
    "emissao <= :ef) AND (CAST(:vi AS date) IS NULL OR vencimento >= :vi) AND (CAST(:vf AS date) IS NULL OR "
    "vencimento <= :vf) ORDER BY pes_nome, vencimento";

TDBParams ParametrosJurosFuturos(const TFiltroJurosFuturos &f)
{
    const auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // The four range dates become null when invalid, which is what switches their conditions off;
    // f.data is passed on as it stands. The names must match those in sqlJurosFuturos.
    return {P("juros", f.juros),         P("carencia", f.carencia),     P("data", f.data),
            P("emp", f.idEmpresa),       P("pes", f.idPessoa),          P("ei", data(f.emissaoDe)),
            P("ef", data(f.emissaoAte)), P("vi", data(f.vencimentoDe)), P("vf", data(f.vencimentoAte))};
}
} // namespace

TDBResult TdmFinTitulos::JurosFuturos(const TFiltroJurosFuturos &f)
{
    return DM->unConn->exec(QString::fromLatin1(sqlJurosFuturos), ParametrosJurosFuturos(f));
}

// The search of JurosFuturos, but on the caller's own query, which is left open for it. The old
// result is closed before text and parameters change, and the parameters can only be set once the
// text that names them is in place.
void TdmFinTitulos::AbreJurosFuturos(TDBQuery *query, const TFiltroJurosFuturos &f)
{
    query->close();
    query->setSQL(QString::fromLatin1(sqlJurosFuturos));
    for (const auto &[nome, valor] : ParametrosJurosFuturos(f))
        query->setParam(nome, valor);
    query->open();
}

QString TdmFinTitulos::SqlRenegociacoes()
{
    // A renegotiation is listed when at least one of its links has no new title, which holds for
    // those saved here, since each old title gets such a link. EXISTS keeps it to one line however
    // many links there are.
    return QStringLiteral(
        "SELECT r.id, r.id_empresa, e.emp_nome, r.id_pessoa, p.pes_nome, r.ren_data_hora, r.ren_valor_liquido, "
        "r.ren_valor_juros, r.ren_valor_taxa, r.ren_valor_bruto FROM renegociacao r JOIN empresa e ON e.id = "
        "r.id_empresa JOIN pessoa p ON p.id = r.id_pessoa WHERE r.id > 0 AND EXISTS (SELECT 1 FROM "
        "renegociacao_parcela rp WHERE rp.id_renegociacao = r.id AND rp.id_receber_novo IS NULL) AND (:empresa = 0 "
        "OR r.id_empresa = :empresa) AND (:pessoa = 0 OR r.id_pessoa = :pessoa) ORDER BY r.id DESC");
}

QString TdmFinTitulos::SqlTitulosRenegociados()
{
    // Gives one row for each settlement row of an old title, so a title with two of them appears
    // twice. Links to new instalments have a null id_receber_antigo and fall out in the join.
    return QStringLiteral(
        "SELECT rc.rec_numero, rc.rec_emissao, rc.rec_vencimento, rc.rec_valor, ra.rec_apl_valor_juros, "
        "ra.rec_apl_valor_multa, ra.rec_apl_valor_capital FROM renegociacao_parcela rp JOIN receber rc ON rc.id = "
        "rp.id_receber_antigo JOIN receber_aplicado ra ON ra.id_receber = rc.id WHERE rp.id_renegociacao = :id "
        "ORDER BY rc.rec_vencimento, rc.id, ra.id");
}

QString TdmFinTitulos::SqlTitulosNovos()
{
    // The other half of the links: those to old titles have a null id_receber_novo and fall out in
    // the join, which leaves the new instalments in their sequence.
    return QStringLiteral(
        "SELECT rc.rec_numero, rc.rec_emissao, rc.rec_vencimento, rc.rec_valor, rp.id_renegociacao FROM "
        "renegociacao_parcela rp JOIN receber rc ON rc.id = rp.id_receber_novo WHERE rp.id_renegociacao = :id ORDER "
        "BY rc.rec_seq_parcela, rc.id");
}

TDBResult TdmFinTitulos::TitulosQuitacao(const TFiltroQuitacao &f)
{
    const auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // "IN ()" is not valid SQL, so an empty choice is replaced by the single id 99999 and only
    // titles of that type could match. This differs from FiltroFinanceiro, where an empty choice
    // drops the condition and lists all types.
    const QString tipos = f.tiposPagamento.isEmpty() ? QStringLiteral("99999") : ListaIds(f.tiposPagamento);
    // An empty number or boleto text and a false :forn switch their conditions off. Number and
    // boleto must match whole, not in part; the spaces around what was typed are removed first.
    // Grace, interest, company and person go to the function itself, and the other filters act on
    // the rows it returns.
    return DM->unConn->exec(
        QStringLiteral("SELECT q.* FROM fn_fin_quitacao(:tipo, :juros, :carencia, :emp, :pes) q WHERE "
                       "(CAST(:ed AS date) IS NULL OR q.emissao >= :ed) AND (CAST(:ea AS date) IS NULL OR q.emissao "
                       "<= :ea) AND (CAST(:vd AS date) IS NULL OR q.vencimento >= :vd) AND (CAST(:va AS date) IS "
                       "NULL OR q.vencimento <= :va) AND (:num = '' OR q.numero = :num) AND (:bol = '' OR "
                       "trim(q.bol_nosso_numero) = :bol) AND q.id_tipo_pagamento IN (%1) AND (NOT :forn OR "
                       "COALESCE(q.pes_fornecedor, false)) ORDER BY q.pes_nome, q.vencimento, q.id")
            .arg(tipos),
        {P("tipo", f.pagar ? QStringLiteral("P") : QStringLiteral("R")), P("juros", f.juros), P("carencia", f.carencia),
         P("emp", f.idEmpresa), P("pes", f.idPessoa), P("ed", data(f.emissaoDe)), P("ea", data(f.emissaoAte)),
         P("vd", data(f.vencimentoDe)), P("va", data(f.vencimentoAte)), P("num", f.numero.trimmed()),
         P("bol", f.boleto.trimmed()), P("forn", f.fornecedor)});
}

namespace
{
// The cheque of a payment by cheque, or a null value.
QVariant GravaCheque(TDBConnection &c, const TPagamentoQuitacao &p)
{
    // Both sides of finance come through here, so a payable paid by cheque gets a cheque row as
    // well. A cheque without an issue date takes the date of its payment.
    if (p.idTipoPagamento != kPagamentoCheque)
        return {};
    return c
        .exec(QStringLiteral("INSERT INTO cheque (id, id_pessoa_endereco, che_emissao, che_valor, che_vencimento, "
                             "che_numero, che_agencia, che_banco, che_conta, che_titular, che_titular_documento, "
                             "che_terceiros, che_compensado) VALUES (gera_id('seq_cheque_id'), :e, :d, :v, :vc, :n, "
                             ":ag, :b, :ct, :ti, :doc, :te, :comp) RETURNING id"),
              {P("e", p.idPessoaEndereco), P("d", p.chequeEmissao.isValid() ? p.chequeEmissao : p.data),
               P("v", Moeda(p.valor)), P("vc", p.chequeVencimento), P("n", p.chequeNumero), P("ag", p.chequeAgencia),
               P("b", p.chequeBanco), P("ct", p.chequeConta), P("ti", p.chequeTitular), P("doc", p.chequeDocumento),
               P("te", p.chequeTerceiros), P("comp", p.chequeCompensado)})
        .value(0, QStringLiteral("id"));
}

// The statement rows of the payments, each with its cheque or card receipt, in payment order.
QVector<int> GravaPagamentos(TDBConnection &c, const TQuitacao &q, const QVariant &recibo)
{
    const bool receber = !q.pagar;
    // Keeps the order and the length of q.pagamentos: GravaAplicacoes finds a statement row by the
    // position of its payment, so a payment skipped here would shift the others onto the wrong
    // rows.
    QVector<int> extratos;
    for (const TPagamentoQuitacao &p : q.pagamentos)
    {
        const QVariant cheque = GravaCheque(c, p);
        // Stays null for payables and for types other than the two cards; the statement row then
        // has no card.
        QVariant cartao;
        if (receber && (p.idTipoPagamento == kPagamentoCartaoCredito || p.idTipoPagamento == kPagamentoCartaoDebito))
            cartao = c.exec(QStringLiteral("INSERT INTO cartao (id, car_nro_autorizacao, car_descricao, "
                                           "car_vencimento) VALUES (gera_id('seq_cartao_id'), :n, '', :vc) "
                                           "RETURNING id"),
                            {P("n", p.cartaoNumero), P("vc", p.cartaoVencimento)})
                         .value(0, QStringLiteral("id"));
        TLinhaExtrato e;
        e.idCaixa = p.idCaixa;
        e.idTipoPagamento = p.idTipoPagamento;
        e.idPessoa = IdOuNulo(p.idPessoa);
        e.idCheque = cheque;
        e.idCartao = cartao;
        // The direction is held by the type, "C" for money received and "D" for money paid, and
        // the value below is written without a sign.
        e.tipoMovimento = receber ? QStringLiteral("C") : QStringLiteral("D");
        e.emissao = p.data;
        e.valor = DBValue(Moeda(p.valor.abs()));
        // On the payables side the statement row has no receipt, although the receipt was created;
        // GravaAplicacoes still writes it on the settlement rows of both sides.
        e.idRecibo = receber ? recibo : QVariant();
        extratos << InsereExtrato(c, e);
    }
    return extratos;
}

// The payments spread over the titles: the settlement rows to write.
std::vector<TQuitacaoAlocada> AlocaPagamentos(const TQuitacao &q)
{
    // Titles and payments are copied in the order of q, because the positions returned are used
    // again on q.titulos, q.pagamentos and the statement rows. AjustaJuros must come first: it
    // receives the list together with the interest informed, and AlocaQuitacao reads that list
    // afterwards.
    std::vector<TTituloAlocacao> titulos;
    for (const TTituloQuitacao &t : q.titulos)
        titulos.push_back({Moeda(t.valor), Moeda(t.juros), Moeda(t.total)});
    AjustaJuros(titulos, Moeda(q.jurosInformado));
    std::vector<Currency> pagamentos;
    for (const TPagamentoQuitacao &p : q.pagamentos)
        pagamentos.push_back(Moeda(p.valor));
    return AlocaQuitacao(titulos, pagamentos, Moeda(q.desconto),
                         q.pagar ? TLadoQuitacao::lqPagar : TLadoQuitacao::lqReceber);
}

// The last settlement row written and the company of its title: the customer credit spent is recorded there.
struct TUltimaAplicacao
{
    // Remains 0 when the allocation gives no rows; SalvaQuitacao then commits without a row to
    // look for, and a credit spent is recorded without a settlement.
    int id = 0;
    int idEmpresa = 0;
};

// The settlement rows, each stamping its title's person on the statement row that pays it.
TUltimaAplicacao GravaAplicacoes(TDBConnection &c, const TQuitacao &q, const QVector<int> &extratos,
                                 const QVariant &recibo, int empresa)
{
    const QString tabela = q.pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    const QString pre = q.pagar ? QStringLiteral("pag_apl_") : QStringLiteral("rec_apl_");
    // One text for both tables: %1 is the table and %2 the prefix of its columns. The settlement
    // date is the payment's own, while the entry date and both times are the server's at the
    // moment of writing. Fine and fine percentage are written as 0, so only capital, interest and
    // their discounts come from the allocation.
    const QString sql = QStringLiteral("INSERT INTO %1_aplicado (id, id_%1, id_regra_contabil, id_extrato, id_recibo, "
                                       "id_usuario_quitacao, %2valor_capital, %2valor_juros, %2valor_capital_pago, "
                                       "%2valor_juros_pago, %2valor_desconto_cap, %2valor_desconto_jur, "
                                       "%2valor_multa, %2percentual_juros, %2percentual_multa, %2data_quitacao, "
                                       "%2hora_quitacao, %2data_lancamento, %2hora_lancamento) VALUES "
                                       "(gera_id('seq_%1_aplicado_id'), :t, 101, :x, :rec, :u, :vc, :vj, :cp, :jp, "
                                       ":dc, :dj, 0, :pj, 0, :d, localtime, now()::date, localtime) RETURNING id")
                            .arg(tabela, pre);
    // The daily rate the row records, in percent with two decimals.
    const Currency percentual = Currency::fromDouble(q.taxaJuros / 30).round(2);
    // Starts with the company of the first title, so the caller has a company even when no row is
    // written.
    TUltimaAplicacao ultima{0, empresa};
    for (const TQuitacaoAlocada &l : AlocaPagamentos(q))
    {
        // l.titulo and l.pagamento are positions and not ids, and each row joins one title to one
        // payment. For this reason neither list may be sorted or filtered between the allocation
        // and this loop.
        const TTituloQuitacao &t = q.titulos[l.titulo];
        const int x = extratos[l.pagamento];
        ultima.id =
            c.exec(sql, {P("t", t.id), P("x", x), P("rec", recibo), P("u", DM->getUserID()), P("vc", l.capital),
                         P("vj", l.juros), P("cp", l.capitalPago), P("jp", l.jurosPago), P("dc", l.descontoCapital),
                         P("dj", l.descontoJuros), P("pj", percentual), P("d", q.pagamentos[l.pagamento].data)})
                .integer(0, QStringLiteral("id"));
        PessoaDoTituloNoExtrato(c, x, tabela, t.id);
        // Read for each row because the titles of one settlement may belong to different
        // companies; the company returned has to be that of the last row written.
        ultima.idEmpresa = c.exec(QStringLiteral("SELECT id_empresa FROM %1 WHERE id = :t").arg(tabela), {P("t", t.id)})
                               .integer(0, QStringLiteral("id_empresa"));
    }
    return ultima;
}
} // namespace

// Writes a whole settlement in one transaction: titles are locked and compared with what the user
// saw, closed cashboxes are refused, and then come receipt, statement rows, settlement rows and,
// for receivables, the credit spent. The commit at the end makes it all stand together. idRecibo
// may be null; otherwise it receives the receipt's id, or 0 if none was created, and it is not
// touched by a refusal.
TRecusaFinanceiro TdmFinTitulos::SalvaQuitacao(const TQuitacao &q, int *idRecibo)
{
    if (q.pagamentos.isEmpty())
        return {MSG_SEM_PAGAMENTO};
    // A positive balance is a partial settlement and goes through. Only payments above the titles
    // plus interest less discount are refused.
    if (q.valorPago() < 0)
        return {MSG_PAGAMENTO_MAIOR};
    if (q.titulos.isEmpty())
        return {MSG_SEM_TITULO};
    const bool receber = !q.pagar;

    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // t.valor is the open capital the user's list showed. The locks taken here last until the
    // commit, so the amounts the allocation works with cannot change under it.
    for (const TTituloQuitacao &t : q.titulos)
        if (const TRecusaFinanceiro recusa = RecusaTituloMudado(c, q.pagar ? 'P' : 'R', t.id, t.valor);
            recusa.recusado())
            return recusa;
    // Each payment names its own cashbox, so one closed cashbox among several refuses the whole
    // settlement before any row is written.
    for (const TPagamentoQuitacao &p : q.pagamentos)
        if (CaixaFechado(c, p.idCaixa))
            return {QString::fromUtf8(MSG_CAIXA_FECHADO_LANCAMENTO), true};
    // The receipt belongs to the titles' company, whatever the user's default one is.
    const int empresa = c.exec(QStringLiteral("SELECT id_empresa FROM %1 WHERE id = :t")
                                   .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar")),
                               {P("t", q.titulos[0].id)})
                            .integer(0, QStringLiteral("id_empresa"));
    // The next three calls depend on one another: the receipt's id goes into the statement rows,
    // and the ids of both go into the settlement rows.
    const QVariant recibo = NovoRecibo(c, empresa);
    const QVector<int> extratos = GravaPagamentos(c, q, recibo);
    const TUltimaAplicacao ultima = GravaAplicacoes(c, q, extratos, recibo, empresa);
    // Each credit movement refers to the last settlement row, so it can only be written after
    // GravaAplicacoes. It uses the same connection, which keeps the credit spent and the
    // settlement in one transaction.
    if (receber)
        for (const TCreditoQuitacao &cr : q.creditos)
        {
            TdmPessoaCompleto::TMovimentoCredito uso;
            uso.idPessoa = cr.idPessoa;
            uso.idDocumentoReferenciado = IdOuNulo(cr.idDocumento);
            uso.valor = Moeda(cr.valor);
            uso.idReceberAplicado = IdOuNulo(ultima.id);
            uso.idEmpresa = ultima.idEmpresa;
            TdmPessoaCompleto::GravaMovimentoCredito(c, uso);
        }
    // The settlement's last applied row, known before the commit, tells a lost commit answer from a lost commit.
    if (ultima.id > 0)
        CommitConfirmado(tx, c, receber ? QStringLiteral("receber_aplicado") : QStringLiteral("pagar_aplicado"),
                         ultima.id);
    else
        CommitConfirmado(tx, c);
    if (idRecibo)
        *idRecibo = recibo.isNull() ? 0 : recibo.toInt();
    return {};
}

// ---- renegotiation -------------------------------------------------------------------------------------------

namespace
{
// The renegotiation's credit in the chosen cashbox, for the gross total.
int SalvaExtrato(TDBConnection &c, const TRenegociacao &r, Currency bruto, const QVariant &recibo)
{
    // One statement row stands for all the old titles. It carries the gross amount because the old
    // titles are settled in full; the discount only lowers what the new instalments add up to.
    TLinhaExtrato credito;
    credito.idCaixa = r.idCaixa;
    credito.idTipoPagamento = kPagamentoRenegociacao;
    credito.idPessoa = r.idPessoa;
    credito.tipoMovimento = QStringLiteral("C");
    credito.valor = DBValue(bruto);
    credito.idRecibo = recibo;
    return InsereExtrato(c, credito);
}

// Each old title settled by what it owed: open capital as capital, interest and fee apart.
void SalvaReceberAplicado(TDBConnection &c, const TRenegociacao &r, int extrato, const QVariant &recibo)
{
    // A title with 100.00 open, 8.00 of interest and a fee of 2.00 writes 110.00 as capital,
    // 100.00 as capital paid, 8.00 as interest and as interest paid, and 2.00 as fine. The sums of
    // open capital read the capital paid, so exactly the 100.00 closes the title; the 110.00 in
    // that column would close more than was open.
    for (const TTituloRenegociado &t : r.titulos)
        c.exec(QStringLiteral("INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, id_recibo, "
                              "id_usuario_quitacao, rec_apl_valor_capital, rec_apl_valor_juros, "
                              "rec_apl_valor_capital_pago, rec_apl_valor_juros_pago, rec_apl_valor_multa, "
                              "rec_apl_valor_desconto_cap, rec_apl_valor_desconto_jur, rec_apl_percentual_juros, "
                              "rec_apl_percentual_multa, rec_apl_data_quitacao, rec_apl_hora_quitacao) VALUES "
                              "(gera_id('seq_receber_aplicado_id'), :t, :rc, :x, :rec, :u, :total, :j, :v, :j, :tx, 0, "
                              "0, 0, 0, now()::date, localtime)"),
               {P("t", t.id), P("rc", t.idRegraContabil), P("x", extrato), P("rec", recibo), P("u", DM->getUserID()),
                P("total", Moeda(t.valor) + Moeda(t.juros) + Moeda(t.taxa)), P("j", Moeda(t.juros)),
                P("v", Moeda(t.valor)), P("tx", Moeda(t.taxa))});
}

// The renegotiation's number from the company's series, under the series' lock; 1 without one.
int Gera_Numero(TDBConnection &c, int idEmpresa)
{
    // Works like NovoRecibo, but the lack of a series cannot end in a null here: a receipt may be
    // left out, while the numbers of the new instalments are built from this one.
    const TDBResult serie = c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(n.id) AS numero FROM "
                                                  "tipo_operacao_numero n WHERE n.id_tipo_operacao = :renegociacao AND "
                                                  "n.id_empresa = :e ORDER BY n.id LIMIT 1"),
                                   {P("e", idEmpresa), P("renegociacao", kTipoOperacaoRenegociacao)});
    return serie.isEmpty() || serie.integer(0, QStringLiteral("numero")) <= 0
               ? 1
               : serie.integer(0, QStringLiteral("numero"));
}

const QString &LigacaoRenegociacao()
{
    // A link fills one side and leaves the other null: the old title in :a or the new one in :n.
    // The queries for old and for new titles depend on this to tell the links apart. The text is
    // built once and shared by both writers.
    static const QString sql =
        QStringLiteral("INSERT INTO renegociacao_parcela (id, id_renegociacao, id_receber_antigo, id_receber_novo) "
                       "VALUES (gera_id('seq_renegociacao_parcela_id'), :r, :a, :n)");
    return sql;
}

// The renegotiation row and its links to the old titles; its id.
int Inserir_Renegociacao_Parcelas_Antigas(TDBConnection &c, const TRenegociacao &r, Currency bruto, Currency juros,
                                          Currency taxa)
{
    // bruto already contains juros and taxa, which are stored again only as a breakdown. The net
    // is the gross less the discount: 1100.00 with a discount of 100.00 stores 1000.00, the sum
    // SalvaRenegociacao has demanded of the instalments.
    const int id =
        c.exec(QStringLiteral("INSERT INTO renegociacao (id, id_empresa, id_usuario, id_pessoa, ren_data_hora, "
                              "ren_valor_bruto, ren_valor_juros, ren_valor_desconto, ren_valor_taxa, "
                              "ren_valor_liquido, ren_observacao) VALUES (gera_id('seq_renegociacao_id'), "
                              ":e, :u, :p, now(), :b, :j, :d, :t, :l, 'TOTAL DAS PARCELAS ORIGINAIS') "
                              "RETURNING id"),
               {P("e", r.idEmpresa), P("u", DM->getUserID()), P("p", r.idPessoa), P("b", bruto), P("j", juros),
                P("d", Moeda(r.desconto)), P("t", taxa), P("l", bruto - Moeda(r.desconto))})
            .integer(0, QStringLiteral("id"));
    for (const TTituloRenegociado &t : r.titulos)
        c.exec(LigacaoRenegociacao(), {P("r", id), P("a", t.id), P("n", QVariant())});
    return id;
}

// Each new instalment, numbered "REN" + number + "-" + its two-digit sequence, followed by its link.
void Inserir_Parcelas(TDBConnection &c, const TRenegociacao &r, int id, int numero)
{
    for (int i = 0; i < r.parcelas.size(); ++i)
    {
        // A fresh line at each turn, so nothing set for one instalment carries over to the next.
        TLinhaReceber parcela;
        parcela.idEmpresa = r.idEmpresa;
        parcela.idPessoa = r.idPessoa;
        parcela.idRegraContabil = 101;
        parcela.idTipoPagamento = kPagamentoCarteira;
        parcela.idPessoaEndereco = r.idPessoaEndereco;
        // The sequence counts from 1 while the index starts at 0: number 57 with three instalments
        // gives REN57-01, REN57-02 and REN57-03.
        parcela.numero = QString::fromStdString(NumeroRenegociacao(numero, i + 1));
        parcela.valor = DBValue(Moeda(r.parcelas[i].valor));
        parcela.vencimento = r.parcelas[i].vencimento;
        // Only the first 99 characters of the note are kept; the rest is cut without a message.
        parcela.observacao = r.observacao.left(99);
        parcela.seqParcela = i + 1;
        // The title goes in first because its link needs the new id.
        const int novo = InsereReceber(c, parcela);
        c.exec(LigacaoRenegociacao(), {P("r", id), P("a", QVariant()), P("n", novo)});
    }
}
} // namespace

// Replaces open titles by new instalments. What the form alone can answer is tested first, without
// a transaction; then the old titles are locked and compared, and the rows follow in the order of
// their references: receipt, statement row, settlements, renegotiation with its old links, new
// titles with theirs. idRenegociacao may be null and is filled only after the commit.
TRecusaFinanceiro TdmFinTitulos::SalvaRenegociacao(const TRenegociacao &r, int *idRenegociacao)
{
    if (r.idEmpresa <= 0)
        return {QStringLiteral("Seleção de empresa obrigatório.")};
    if (r.idPessoa <= 0)
        return {QStringLiteral("Seleção de pessoa obrigatório.")};
    if (r.idPessoaEndereco <= 0)
        return {QStringLiteral("Seleção de pessoa endereço obrigatório.")};
    if (r.idCaixa <= 0)
        return {QStringLiteral("Preenchimento de Campo Obrigatório")};
    Currency bruto, juros, taxa, parcelas;
    for (const TTituloRenegociado &t : r.titulos)
    {
        // Each part is rounded before it is added, just as SalvaReceberAplicado writes it, so the
        // gross on the statement row equals the sum of the settlement rows.
        bruto += Moeda(t.valor) + Moeda(t.juros) + Moeda(t.taxa);
        juros += Moeda(t.juros);
        taxa += Moeda(t.taxa);
    }
    for (const TParcelaRenegociada &p : r.parcelas)
    {
        if (!p.vencimento.isValid())
            return {QStringLiteral("Preenchimento de Campo Obrigatório, Vencimento da parcela")};
        if (Moeda(p.valor) <= 0)
            return {QStringLiteral("Preenchimento de Campo Obrigatório, Valor da parcela")};
        parcelas += Moeda(p.valor);
    }
    // The instalments must meet the net to the cent. Capital of 1000.00 with 80.00 of interest,
    // 20.00 of fees and a discount of 100.00 leaves 1000.00: two of 500.00 pass, while three of
    // 333.33 make 999.99 and are refused, so one of them has to take the odd cent.
    const Currency liquido = bruto - Moeda(r.desconto);
    if (r.titulos.isEmpty() || r.parcelas.isEmpty() || parcelas != liquido)
        return {QStringLiteral("Valor das parcelas não conferem com o valor renegociado.")};

    // The auxiliary connection is the logged-in user's own: the functions and rights of the server see him.
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // Two clerks renegotiating one title, or a settlement meanwhile: the second is refused, nothing settled twice.
    for (const TTituloRenegociado &t : r.titulos)
        if (const TRecusaFinanceiro recusa = RecusaTituloMudado(c, 'R', t.id, Moeda(t.valor)); recusa.recusado())
            return recusa;
    if (CaixaFechado(c, r.idCaixa))
        return {QString::fromUtf8(MSG_CAIXA_FECHADO_LANCAMENTO)};
    const QVariant recibo = NovoRecibo(c, r.idEmpresa);
    const int extrato = SalvaExtrato(c, r, bruto, recibo);
    SalvaReceberAplicado(c, r, extrato, recibo);
    const int numero = Gera_Numero(c, r.idEmpresa);
    const int id = Inserir_Renegociacao_Parcelas_Antigas(c, r, bruto, juros, taxa);
    Inserir_Parcelas(c, r, id, numero);
    // The renegotiation's id is already known here, so the row can be looked up if the answer to
    // the commit is lost.
    CommitConfirmado(tx, c, QStringLiteral("renegociacao"), id);
    if (idRenegociacao)
        *idRenegociacao = id;
    return {};
}

// ---- the title editors ------------------------------------------------------------------------------------------

int TdmFinTitulos::CaixaDoExtrato(int idExtrato)
{
    const TDBResult r = aux().exec(QStringLiteral("SELECT id_caixa FROM extrato WHERE id = :e"), {P("e", idExtrato)});
    return r.integer(0, QStringLiteral("id_caixa"));
}

// Reverses one payment of a title. Its settlement rows are marked as excluded, which opens the
// capital again, and an opposite statement row is written in the cashbox idCaixa. Nothing is
// deleted, so DesfazEstorno can take the marks off again.
TRecusaFinanceiro TdmFinTitulos::EstornaQuitacao(char tipo, int idTitulo, int idExtrato, int idCaixa)
{
    const bool pagar = tipo == 'P';
    const auto [t, pre] = TabelaTitulo(tipo);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    TravaTitulo(c, t, idTitulo);
    // aplicado asks for a live settlement that joins this title to this statement row. Of two
    // reversals of one payment, the second waits for the title's lock, then finds no such row and
    // is refused, so the money does not go back twice.
    const TDBResult titulo =
        c.exec(QStringLiteral("SELECT id_tipo_pagamento, id_documento_parcela IS NOT NULL AS documento, id_empresa, "
                              "EXISTS (SELECT 1 FROM %1_aplicado a WHERE a.id_%1 = t.id AND a.id_extrato = :e AND "
                              "a.%2_apl_data_exclusao IS NULL) AS aplicado FROM %1 t WHERE t.id = :t")
                   .arg(t, pre),
               {P("t", idTitulo), P("e", idExtrato)});
    if (titulo.isEmpty())
        return {QStringLiteral("Selecione um registro.")};
    // A sale or a goods entry paid on the spot is undone by cancelling the document (or the sale's conference),
    // never by a reversal; payables are told the sale's text whatever the conference setting.
    if (titulo.integer(0, QStringLiteral("id_tipo_pagamento")) != kPagamentoCarteira &&
        titulo.boolean(0, QStringLiteral("documento")))
        return {!pagar && ParametroBool(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, DM->getEmpresa())
                    ? QStringLiteral("Venda a vista, não é possível realizar o estorno desse pagamento. Favor realizar "
                                     "o cancelamento da conferência.")
                    : QStringLiteral("Venda a vísta, não é possível realizar o estorno desse pagamento. Favor realizar "
                                     "o cancelamento da venda.")};
    if (!titulo.boolean(0, QStringLiteral("aplicado")))
        return {QStringLiteral("Documento já estornado/cancelado, não é possível fazer o estorno do mesmo.")};
    // The money goes back through an open cashbox of the title's own company, held against its closing.
    const TDBResult caixa =
        c.exec(QStringLiteral("SELECT x.id_conta_banco FROM caixa x JOIN conta_banco cb ON cb.id = x.id_conta_banco "
                              "WHERE x.id = :c AND x.cai_fechamento_data_hora IS NULL AND cb.id_empresa = :emp FOR "
                              "SHARE OF x"),
               {P("c", idCaixa), P("emp", titulo.value(0, QStringLiteral("id_empresa")))});
    // No row stands for three cases under one text: the cashbox does not exist, is closed, or
    // belongs to another company. The shared lock lets several reversals use one cashbox at once,
    // while a closing that updates it has to wait.
    if (caixa.isEmpty())
        return {QStringLiteral("Selecione um caixa para continuar.")};
    // Chosen by the statement row and not by the title: when one payment settled several titles,
    // all of them open again, because the whole amount of the statement row goes back. Rows
    // excluded earlier keep their own date and user.
    c.exec(QStringLiteral("UPDATE %1_aplicado SET %2_apl_data_exclusao = current_date, %2_apl_hora_exclusao = "
                          "localtime, id_usuario_exclusao = :u WHERE id_extrato = :e AND %2_apl_data_exclusao IS NULL")
               .arg(t, pre),
           {P("u", DM->getUserID()), P("e", idExtrato)});
    // The reversal: the row's opposite, dated and reconciled today.
    const TDBResult e = c.exec(QStringLiteral("SELECT id_tipo_pagamento, id_pessoa, id_cheque, id_cartao, id_recibo, "
                                              "ext_tipo_movimento, ext_valor, current_date AS hoje FROM extrato "
                                              "WHERE id = :e"),
                               {P("e", idExtrato)});
    if (!e.isEmpty())
    {
        TLinhaExtrato estorno;
        estorno.idContaBanco = caixa.value(0, QStringLiteral("id_conta_banco"));
        estorno.idCaixa = idCaixa;
        // Ties the reversal to the row it undoes. DesfazEstorno finds it by this id, and
        // SqlContasRecebidas uses the same column to leave reversals out.
        estorno.idExtratoExclusao = idExtrato;
        estorno.idTipoPagamento = e.value(0, QStringLiteral("id_tipo_pagamento"));
        estorno.idPessoa = e.value(0, QStringLiteral("id_pessoa"));
        estorno.idCheque = e.value(0, QStringLiteral("id_cheque"));
        estorno.idCartao = e.value(0, QStringLiteral("id_cartao"));
        estorno.idRecibo = e.value(0, QStringLiteral("id_recibo"));
        // "D" turns into "C" and anything else into "D". The value is copied as it is, so the two
        // rows cancel each other by their type and not by a sign.
        estorno.tipoMovimento = e.value(0, QStringLiteral("ext_tipo_movimento")).toString() == QLatin1String("D")
                                    ? QStringLiteral("C")
                                    : QStringLiteral("D");
        estorno.conciliado = e.value(0, QStringLiteral("hoje"));
        estorno.valor = e.value(0, QStringLiteral("ext_valor"));
        InsereExtrato(c, estorno);
    }
    tx.commit();
    return {};
}

// The opposite of EstornaQuitacao: deletes the reversal's statement rows and clears the exclusion
// marks, so that the settlement counts again and the titles are closed by it as before.
TRecusaFinanceiro TdmFinTitulos::DesfazEstorno(char tipo, int idExtrato)
{
    const auto [t, pre] = TabelaTitulo(tipo);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The cashboxes holding the reversal are locked as the closing locks its own (FechaCaixa): a closing that
    // came first has counted the reversal, and is waited for and seen closed; one that comes later counts
    // without it.
    c.exec(QStringLiteral("SELECT x.id FROM caixa x WHERE x.id IN (SELECT v.id_caixa FROM extrato v WHERE "
                          "v.id_extrato_exclusao = :e) ORDER BY x.id FOR UPDATE"),
           {P("e", idExtrato)});
    // Two answers read together after the locks above: whether the account of the original row has
    // an open cashbox, and whether a closed cashbox holds the reversal. Read before the locks, the
    // second could miss a closing still under way.
    const TDBResult r =
        c.exec(QStringLiteral(
                   "SELECT EXISTS (SELECT 1 FROM caixa x WHERE x.id_conta_banco = e.id_conta_banco AND "
                   "x.cai_fechamento_data_hora IS NULL) AS caixa_aberto, EXISTS (SELECT 1 FROM extrato v JOIN caixa x "
                   "ON x.id = v.id_caixa WHERE v.id_extrato_exclusao = e.id AND x.cai_fechamento_data_hora IS NOT "
                   "NULL) AS estorno_fechado FROM extrato e WHERE e.id = :e"),
               {P("e", idExtrato)});
    if (!r.boolean(0, QStringLiteral("caixa_aberto")))
        return {QStringLiteral("Não existe nenhum caixa aberto para conta de estorno.")};
    // A closed cashbox's totals are final: the reversal in it stays.
    if (r.boolean(0, QStringLiteral("estorno_fechado")))
        return {QStringLiteral("O estorno foi lançado em um caixa já fechado, não é possível desfazê-lo.")};
    // Only reversal rows of open cashboxes go; none left means another workstation undid it first.
    const TDBResult removidos =
        c.exec(QStringLiteral("DELETE FROM extrato v WHERE v.id_extrato_exclusao = :e AND NOT EXISTS (SELECT 1 FROM "
                              "caixa x WHERE x.id = v.id_caixa AND x.cai_fechamento_data_hora IS NOT NULL) RETURNING "
                              "v.id"),
               {P("e", idExtrato)});
    if (removidos.isEmpty())
        return {QStringLiteral("Não há estorno a desfazer neste pagamento: ele não foi estornado ou o estorno já "
                               "foi desfeito.")};
    // Date, time and user are cleared together. The null date is what the sums of open capital
    // take for a live row, so this update is what settles the titles again.
    c.exec(QStringLiteral("UPDATE %1_aplicado SET %2_apl_data_exclusao = NULL, %2_apl_hora_exclusao = NULL, "
                          "id_usuario_exclusao = NULL WHERE id_extrato = :e AND %2_apl_data_exclusao IS NOT NULL")
               .arg(t, pre),
           {P("e", idExtrato)});
    tx.commit();
    return {};
}

// Takes a boleto out of its remittance file so that it can enter another. It leaves
// bol_numero_remessa and id_arquivo_remessa null, the state BoletosRemessa asks for when it lists
// what is still to be sent.
TRecusaFinanceiro TdmFinTitulos::ReprocessaBoleto(int idBoleto)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The right-hand sides read the row as it was: the file it leaves is recorded before it is cleared. Only a
    // boleto in a file leaves one: a second call (another workstation's, which waited for the first) finds it
    // out of any file and keeps the record of the file it left.
    const TDBResult r = c.exec(
        QStringLiteral("UPDATE boleto SET bol_retirado_remessa = true, bol_retirado_remessa_data = current_date, "
                       "bol_retirado_remessa_nome_arquivo = bol_numero_remessa, bol_retirado_remessa_id_arquivo = "
                       "id_arquivo_remessa, bol_numero_remessa = NULL, id_arquivo_remessa = NULL WHERE id = :b AND "
                       "(bol_numero_remessa IS NOT NULL OR id_arquivo_remessa IS NOT NULL) RETURNING id"),
        {P("b", idBoleto)});
    // An update without rows has two causes, a boleto that does not exist and one that is in no
    // file; the second read only decides which text the user gets.
    if (r.isEmpty())
        return {c.exec(QStringLiteral("SELECT 1 FROM boleto WHERE id = :b"), {P("b", idBoleto)}).isEmpty()
                    ? QStringLiteral("Dados do boleto não encontrados!")
                    : QStringLiteral("Este boleto não está em nenhum arquivo de remessa: ele já está disponível "
                                     "para um novo arquivo de remessa.")};
    tx.commit();
    return {};
}

// The conditions are part of the UPDATE, so nothing can change between test and change. A title
// that came from a document instalment or from a statement row is not matched, and neither is an
// unknown id: no id returned means the same refusal for each.
TRecusaFinanceiro TdmFinTitulos::TrocaEmpresa(char tipo, int idTitulo, int idEmpresa)
{
    const QString tabela = tipo == 'P' ? QStringLiteral("pagar") : QStringLiteral("receber");
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    const TDBResult r = c.exec(QStringLiteral("UPDATE %1 SET id_empresa = :e WHERE id = :t AND id_documento_parcela IS "
                                              "NULL AND id_extrato_origem IS NULL RETURNING id")
                                   .arg(tabela),
                               {P("e", idEmpresa), P("t", idTitulo)});
    if (r.isEmpty())
        return {QStringLiteral("Não é permitido alterar a empresa deste lançamento.")};
    tx.commit();
    return {};
}

// ---- reads of the title windows ---------------------------------------------------------------------------------

int TdmFinTitulos::DocumentoDoReceber(int idReceber)
{
    // The LEFT JOIN keeps the row of a receivable that has no instalment behind it, with a null
    // document.
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT dp.id_documento FROM receber r LEFT JOIN "
                                                        "documento_parcela dp ON dp.id = r.id_documento_parcela "
                                                        "WHERE r.id = :t"),
                                         {P("t", idReceber)});
    return r.integer(0, QStringLiteral("id_documento"));
}

int TdmFinTitulos::BoletoDoReceber(int idReceber)
{
    return DM->unConn->exec(QStringLiteral("SELECT id_boleto FROM receber WHERE id = :t"), {P("t", idReceber)})
        .integer(0, QStringLiteral("id_boleto"));
}

// Reversed settlements count too, since the exclusion date is not tested: a title whose payments
// were all reversed still gives true here, although Inativa would treat it as unpaid. With pagar
// set, idReceber is the id of a payable.
bool TdmFinTitulos::TemQuitacao(int idReceber, bool pagar)
{
    const QString sql = pagar
                            ? QStringLiteral("SELECT 1 AS existe FROM pagar_aplicado WHERE id_pagar = :t LIMIT 1")
                            : QStringLiteral("SELECT 1 AS existe FROM receber_aplicado WHERE id_receber = :t LIMIT 1");
    return !DM->unConn->exec(sql, {P("t", idReceber)}).isEmpty();
}

// One entry for each live settlement row, oldest first, so a receipt that covers two rows of the
// title appears twice. With pagar set, idReceber is the id of a payable, as in TemQuitacao.
QVector<int> TdmFinTitulos::RecibosDoReceber(int idReceber, bool pagar)
{
    const QString sql = pagar ? QStringLiteral("SELECT id_recibo FROM pagar_aplicado WHERE id_pagar = :t AND "
                                               "pag_apl_data_exclusao IS NULL AND id_recibo IS NOT NULL ORDER BY id")
                              : QStringLiteral("SELECT id_recibo FROM receber_aplicado WHERE id_receber = :t AND "
                                               "rec_apl_data_exclusao IS NULL ORDER BY id");
    const TDBResult r = DM->unConn->exec(sql, {P("t", idReceber)});
    QVector<int> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.integer(i, QStringLiteral("id_recibo"));
    return l;
}

TDBResult TdmFinTitulos::MensagemDoReceber(int idReceber)
{
    // The e-mail is the first one of the person's addresses by id. It is read in a subquery so
    // that a receivable whose person has none still gives its row, with a null e-mail.
    return DM->unConn->exec(
        QStringLiteral("SELECT r.rec_valor, r.rec_vencimento, (SELECT pm.pes_ema_email FROM pessoa_endereco pe JOIN "
                       "pessoa_email pm ON pm.id_pessoa_endereco = pe.id WHERE pe.id_pessoa = r.id_pessoa ORDER BY "
                       "pe.id, pm.id LIMIT 1) AS email, current_date AS hoje FROM receber r WHERE r.id = :t"),
        {P("t", idReceber)});
}

// Only the text is made here; whoever runs it has to bind :empresa and :pg_carteira. The largest
// totals come first, and equal ones follow the name.
QString TdmFinTitulos::SqlReceberAgrupado()
{
    // With no interest and no grace a title's total is its open amount; the function lists only live, active
    // receivables with something open. Persons are grouped by name, as the list shows them.
    return QStringLiteral("SELECT q.pes_nome::varchar(255) AS pessoa, sum(q.valor_total) AS total FROM "
                          "fn_fin_quitacao('R', 0, NULL, :empresa, 0) q WHERE q.id_empresa = :empresa "
                          "AND q.id_tipo_pagamento = :pg_carteira GROUP BY 1 ORDER BY 2 DESC, 1");
}

// A boleto enters in one of two ways: it is in no file and its receivable is not settled, or it
// was changed, has movement instruction 23 and is in no write-off file yet. Inactive receivables,
// cancelled documents and account settings that make no remittance are left out of both.
// Receivables without a document stay, because a null cancellation counts as false. The names of
// movement and instruction are found by adding 14000 or 15000 to the boleto's code.
TDBResult TdmFinTitulos::BoletosRemessa(const QVariant &idEmpresa)
{
    // Listed even when their receivable is settled: a write-off still has to reach the bank.
    return DM->unConn->exec(QStringLiteral(R"(
    SELECT r.id, r.id_boleto, r.rec_numero, r.rec_emissao, r.rec_valor, r.rec_vencimento,
           CAST(coalesce(p.pes_nome, '') AS varchar(155)) AS pes_nome, coalesce(b.bol_gerar_remessa, false) AS
           bol_gerar_remessa, ti.tab_ite_nome AS tipo_movimento, ii.tab_ite_nome AS instrucao_movimento,
           coalesce(b.bol_nosso_numero, '') AS bol_nosso_numero, b.id_conta_banco_boleto
      FROM receber r
      LEFT JOIN documento_parcela dp ON dp.id = r.id_documento_parcela
      LEFT JOIN documento a ON a.id = dp.id_documento
      LEFT JOIN pessoa p ON p.id = r.id_pessoa
      JOIN boleto b ON b.id = r.id_boleto
      JOIN conta_banco_boleto cbb ON cbb.id = b.id_conta_banco_boleto
      LEFT JOIN tabela_item ti ON ti.id = 14000 + coalesce(b.bol_tipo_movimento, 0)
      LEFT JOIN tabela_item ii ON ii.id = 15000 + coalesce(b.bol_instrucao_de_movimento, 0)
     WHERE coalesce(r.rec_inativo, false) = false
       AND coalesce(a.doc_cancelado, false) = false
       AND coalesce(cbb.con_ban_bol_gera_remessa, false)
       AND r.id_empresa = :empresa
       AND ((b.bol_numero_remessa IS NULL AND b.id_arquivo_remessa IS NULL
             AND NOT EXISTS (SELECT 1 FROM fn_financeiro('R', concat('where rec.id = ', r.id), 0.0) f
                              WHERE f.status = :quitado))
            OR (b.bol_alterado AND b.bol_instrucao_de_movimento = 23 AND b.id_arquivo_remessa_baixa IS NULL))
     ORDER BY r.id_pessoa, r.rec_emissao, r.rec_seq_parcela)"),
                            {P("empresa", idEmpresa), P("quitado", kTituloQuitado)});
}

// Changes only the mark that BoletosRemessa returns with each row; whether a boleto is listed does
// not depend on it.
void TdmFinTitulos::MarcaRemessa(const QVariant &idBoleto, bool marca)
{
    AtualizaSQL(QStringLiteral("UPDATE boleto SET bol_gerar_remessa = :m WHERE id = :b"), true, nullptr,
                {P("m", marca), P("b", idBoleto)});
}

// Like the three reads after it, this one uses the connection it is given, so a caller in the
// middle of a transaction also sees its own uncommitted changes.
int TdmFinTitulos::ContaDoBoleto(TDBConnection &c, int idContaBoleto)
{
    return c
        .exec(QStringLiteral("SELECT id_conta_banco FROM conta_banco_boleto WHERE id = :c"), {P("c", idContaBoleto)})
        .integer(0, QStringLiteral("id_conta_banco"));
}

// Offers the account's open cashboxes, and only if the account is linked to the logged-in user; an
// empty result therefore may mean a missing link as well as no open cashbox.
TDBResult TdmFinTitulos::CaixasDoRetorno(TDBConnection &c, int idContaBanco)
{
    return c.exec(
        QStringLiteral(
            "SELECT x.id, left(' Nº: ' || x.cai_numero || ' - ' || '/ CONTA: ' || coalesce(cb.con_ban_agencia, "
            "'') || ' - ' || coalesce(cb.con_ban_conta, '') || ' - ' || coalesce(cb.con_ban_titular, ''), "
            "150) AS descricao FROM caixa x JOIN conta_banco cb ON cb.id = x.id_conta_banco JOIN usuario_conta_banco u "
            "ON u.id_conta_banco = cb.id AND u.id_usuario = :u WHERE x.cai_fechamento_data_hora IS NULL AND "
            "cb.id = :c ORDER BY x.cai_numero"),
        {P("u", DM->getUserID()), P("c", idContaBanco)});
}

// Each part has its own coalesce because in SQL a null joined to a text makes the whole null.
// Agency 12 and account 345 without a holder read "12 - 345 - ".
QString TdmFinTitulos::DescricaoConta(TDBConnection &c, int idContaBanco)
{
    return c
        .exec(QStringLiteral("SELECT coalesce(con_ban_agencia, '') || ' - ' || coalesce(con_ban_conta, '') || ' - ' || "
                             "coalesce(con_ban_titular, '') AS descricao FROM conta_banco WHERE id = :c"),
              {P("c", idContaBanco)})
        .text(0, QStringLiteral("descricao"));
}

// The status compares the value with capital paid plus capital discounted in live settlements:
// 100.00 with 95.00 paid and 5.00 discounted leaves 0 and reads BAIXADA, while one cent left reads
// ABERTA. Interest does not count.
TDBResult TdmFinTitulos::ParcelaDoRetorno(TDBConnection &c, int idReceber)
{
    return c.exec(
        QStringLiteral("SELECT r.id, r.rec_numero, CAST(coalesce(e.pes_nome, '') AS varchar(155)) AS pes_nome, "
                       "r.rec_emissao, r.rec_vencimento, r.rec_valor, CASE WHEN r.rec_valor - coalesce((SELECT "
                       "sum(a.rec_apl_valor_capital_pago + coalesce(a.rec_apl_valor_desconto_cap, 0)) FROM "
                       "receber_aplicado a WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL), 0) "
                       "<= 0 THEN 'BAIXADA' ELSE 'ABERTA' END AS status FROM receber r LEFT JOIN pessoa e ON "
                       "e.id = r.id_pessoa WHERE r.id = :r"),
        {P("r", idReceber)});
}

QString TdmFinTitulos::TextoEndereco(int idEndereco)
{
    // City and state come through LEFT JOINs, so an address without a city is still returned. The
    // separators are fixed and stay even when a part is empty: "Rua A, Nº 10, Centro,  - ".
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT COALESCE(pe.pes_end_endereco, '') || ', Nº ' || COALESCE(pe.pes_end_numero, '') || ', ' "
            "|| COALESCE(pe.pes_end_bairro, '') || ', ' || COALESCE(c.cid_nome, '') || ' - ' || "
            "COALESCE(u.uf_sigla, '') AS endereco FROM pessoa_endereco pe LEFT JOIN cidade c ON c.id = pe.id_cidade "
            "LEFT JOIN uf u ON u.id = c.id_uf WHERE pe.id = :e"),
        {P("e", idEndereco)});
    return r.text(0, QStringLiteral("endereco"));
}

QByteArray TdmFinTitulos::LogoRelatorios(int idEmpresa)
{
    // Entries without a file are passed over, so an empty array means that the company has no logo
    // stored; among several the lowest id is taken.
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT emp_par_arquivo FROM empresa_parametro WHERE "
                                                        "id_parametro = :p AND id_empresa = :e AND emp_par_arquivo IS "
                                                        "NOT NULL ORDER BY id LIMIT 1"),
                                         {P("p", PAR_CONFIGURACOES_RELATORIOS_LOGO_EMP), P("e", idEmpresa)});
    return r.isEmpty() ? QByteArray() : r.value(0, QStringLiteral("emp_par_arquivo")).toByteArray();
}

// A list of pairs and not a map, so the items keep the order of the query, which is by id.
QVector<QPair<int, QString>> TdmFinTitulos::ItensTabela(int tabela)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT id, tab_ite_nome FROM tabela_item WHERE id_tabela = :t ORDER BY id"), {P("t", tabela)});
    QVector<QPair<int, QString>> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("tab_ite_nome"))});
    return l;
}

// ---- receipts by period ----------------------------------------------------------------------------------------

QString SqlContasRecebidas()
{
    // One row for each live settlement. Person and payment type come from the statement row, that
    // is from how the money came in, while :comp looks at the type of the title itself. Reversals
    // are left out by id_extrato_exclusao, and so are statement rows that name an earlier one. A 0
    // or a null date switches a filter off. Ordering by p.id after the name keeps two persons of
    // the same name apart.
    return QStringLiteral(
        "SELECT p.pes_nome, COALESCE(rc.rec_numero, '0/0') AS rec_numero, tp.tip_pag_descricao, "
        "ra.rec_apl_valor_capital_pago, ra.rec_apl_data_quitacao::date AS rec_apl_data_quitacao, "
        "rc.rec_vencimento, u.usr_nome, ext.id_tipo_pagamento FROM receber_aplicado ra JOIN extrato ext ON "
        "ext.id = ra.id_extrato JOIN receber rc ON rc.id = ra.id_receber JOIN pessoa p ON p.id = ext.id_pessoa "
        "JOIN tipo_pagamento tp ON tp.id = ext.id_tipo_pagamento JOIN usuario u ON u.id = "
        "ra.id_usuario_quitacao WHERE ra.rec_apl_data_exclusao IS NULL AND ext.id_extrato_anterior IS NULL AND "
        "ext.id_extrato_exclusao IS NULL AND (NOT :comp OR rc.id_tipo_pagamento = :pg_carteira) AND (:pessoa = 0 OR "
        "ext.id_pessoa = :pessoa) AND (:empresa = 0 OR rc.id_empresa = :empresa) AND (CAST(:de AS date) IS "
        "NULL OR ext.ext_emissao >= :de) AND (CAST(:ate AS date) IS NULL OR ext.ext_emissao <= :ate) ORDER BY "
        "p.pes_nome, p.id, ra.rec_apl_data_quitacao, ra.id");
}

// Names and number of entries follow the parameters in SqlContasRecebidas. pg_carteira is bound
// even when somenteReceber is false, because the text names it either way.
TDBParams ParametrosContasRecebidas(const TFiltroRecebidas &f)
{
    const auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    return {{QStringLiteral("comp"), f.somenteReceber}, {QStringLiteral("pessoa"), f.idPessoa},
            {QStringLiteral("empresa"), f.idEmpresa},   {QStringLiteral("de"), data(f.de)},
            {QStringLiteral("ate"), data(f.ate)},       P("pg_carteira", kPagamentoCarteira)};
}

TDBResult ContasRecebidas(TDBConnection &c, const TFiltroRecebidas &f)
{
    return c.exec(SqlContasRecebidas(), ParametrosContasRecebidas(f));
}

// Adds up the capital received by payment type, each amount rounded to cents first; interest is
// not included. Types other than the four below are skipped, so the totals may add up to less than
// the list. Rows of 50.00 in type 1, 30.00 in type 3 and 20.00 in type 2 give 50.00 in dinheiro
// and 30.00 in credito, and the 20.00 appears nowhere.
TTotaisRecebidas TotaisRecebidas(const TDBResult &r)
{
    TTotaisRecebidas t;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const Currency v = r.currency(i, QStringLiteral("rec_apl_valor_capital_pago")).round(2);
        switch (r.integer(i, QStringLiteral("id_tipo_pagamento")))
        {
        case 1: t.dinheiro += v; break;
        case 3: t.credito += v; break;
        case 4: t.debito += v; break;
        case 5: t.cheque += v; break;
        default: break;
        }
    }
    return t;
}
