// unDmFinanceiro: the data module of the cash side of finance.
#include "finance/unDmFinanceiro.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uTiposPagamento.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "boleto/ZOVaBoletoTipos.h"
#include "finance/unDmFinTitulos.h"
#include "ledger/uLinhasFinanceiro.h"
#include "core/unDM.h"
#include "core/data/DBQuery.h"
#include "core/uRotinas.h"

// Runs the cash side on PostgreSQL: cashboxes and their balances, statement rows, manual entries,
// transfers, the chart of accounts and the boleto settings of an account. The module's reads go
// through conn(), while a write takes aux(), opens a TDBTransaction on it and commits as its last
// database step, so an early return leaves nothing committed. Expected refusals come back as a
// TRecusaFinanceiro with the text for the user, and an empty one means success; database errors
// that are not translated travel on as exceptions. SQL text and parameters are built in shared
// helpers, so that a result set and a TDBQuery opened for the same list show the same rows. The
// global DM with its connections has to exist before anything here is called.
QPointer<TdmFinanceiro> dmFinanceiro;

// Given both by the explicit test for an open cashbox and by the unique violations in AbreCaixa
// and ReabreCaixa, so the user reads one text whichever of them notices the conflict.
const QString TdmFinanceiro::MSG_CAIXA_ABERTO = QStringLiteral("Já existe um caixa aberto para esta conta.");
// Shared by closing, manual entries and transfers; FechaCaixa also returns it for an id that has
// no row.
const QString TdmFinanceiro::MSG_CAIXA_FECHADO = QString::fromUtf8(MSG_CAIXA_FECHADO_LANCAMENTO);
const QString TdmFinanceiro::MSG_JA_TRANSFERIDO = QStringLiteral(
    "Um cheque ou cartão selecionado já foi transferido por outro usuário. Pesquise novamente antes de transferir.");

namespace
{
// An amount as it is bound and summed: whole cents, rounded half away from zero.
Currency Dinheiro(Currency v)
{
    return v.round(2);
}

// A boleto setting's percent as its column holds it.
Currency Centavos(double v)
{
    // GravaBoleto binds multa and juros through here, so the statement receives a two-place
    // decimal and not a binary double.
    return Currency::fromDouble(v).round(2);
}

// The statement rows that count in cashbox :id, with the entry and exit each contributes; see the header.
const char *const sqlMovimentoCaixa = R"(
    SELECT e.id_tipo_pagamento, tp.tip_pag_descricao,
           CASE WHEN e.ext_tipo_movimento = 'C' THEN x.valor ELSE 0 END AS entrada,
           CASE WHEN e.ext_tipo_movimento = 'C' THEN 0 ELSE x.valor END AS saida
      FROM extrato e
      JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento
     CROSS JOIN LATERAL (
           SELECT CASE WHEN e.id_caixa <> :id THEN -e.ext_valor
                       WHEN EXISTS (SELECT 1 FROM extrato v WHERE v.id_extrato_exclusao = e.id AND v.id_caixa = :id)
                            THEN 0
                       ELSE e.ext_valor END AS valor) x
     WHERE e.id_extrato_exclusao IS NULL
       AND e.id_tipo_pagamento IN (:pg_dinheiro, :pg_cartao_credito, :pg_cartao_debito, :pg_cheque)
       AND e.id IN )";

// The statement rows that belong to cashbox :id: its own and those of another cashbox that one of its rows
// reverses, read through the indexes of both columns (an OR of the two conditions reads every statement row).
const char *const sqlLinhasDoCaixa = R"(
    (SELECT l.id FROM extrato l WHERE l.id_caixa = :id
      UNION
     SELECT l.id_extrato_exclusao FROM extrato l JOIN extrato o ON o.id = l.id_extrato_exclusao
      WHERE l.id_caixa = :id AND o.id_caixa <> :id))";

// Needs :id and the payment type parameters bound. A credit of 100 in cashbox 7 that is reversed
// by a row of cashbox 9 gives 7 an entry of 100 and 9 an entry of -100, since 9 reaches the row
// through the second half of the UNION. Reversed inside 7 itself, it gives 0. The reversal rows
// are left out, so a reversal acts through the row it undoes and is not counted twice.
QString MovimentoCaixa()
{
    // The first text ends in an open "e.id IN" and the second supplies the parenthesised subquery,
    // so the two work only in this order.
    return QString::fromLatin1(sqlMovimentoCaixa) + QString::fromLatin1(sqlLinhasDoCaixa);
}

// Expects a documento under the alias d and provides the customer as p and the seller as v. The
// seller is the person of the sale's first attendance row; LIMIT 1 keeps a sale with several
// attendants on one row, which SqlAVista needs because it sums over the joined rows. The outer
// joins keep sales that have no address or no attendant.
const char *const sqlCliente = R"(
      LEFT JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco
      LEFT JOIN pessoa p ON p.id = pe.id_pessoa
      LEFT JOIN LATERAL (SELECT vp.pes_nome FROM documento_atendimento da JOIN pessoa vp ON
                         vp.id = da.id_pessoa_atendimento WHERE da.id_documento = d.id ORDER BY da.id LIMIT 1) v
             ON true)";

// Builds the SQL expression for a cashbox label from a prefix: "o" reads the aliases oc and ob,
// "d" reads dc and db, so the query must join caixa and conta_banco under those names. Each column
// is wrapped in COALESCE because one NULL in a || chain would turn the whole label into NULL.
QString CaixaTexto(const char *alias)
{
    return QStringLiteral("'Nº Caixa: ' || COALESCE(%1c.cai_numero, 0) || ' Conta: ' || COALESCE(%1b.con_ban_agencia, "
                          "'') || ' ' || COALESCE(%1b.con_ban_conta, '') || ' ' || COALESCE(%1b.con_ban_titular, '')")
        .arg(QString::fromLatin1(alias));
}
} // namespace

// With an opening balance of 100.00, entries of 50.25 and exits of 20.00 the result is 130.25.
Currency TTotaisCaixa::saldoFinal() const
{
    return Dinheiro(saldoInicial + entradas - saidas);
}

Currency TResumoFechamento::totalEntradas() const
{
    return Dinheiro(entCheque + entDinheiro + entDebito + entCredito + entOutros);
}

// Card debits have no field of their own: ResumoFechamento puts credit and debit card exits
// together in saiOutros.
Currency TResumoFechamento::totalSaidas() const
{
    return Dinheiro(saiDinheiro + saiCheque + saiOutros);
}

// Built from the two rounded totals, so the figure agrees to the cent with the totals shown beside
// it.
Currency TResumoFechamento::saldoFinal() const
{
    return Dinheiro(saldoInicial + totalEntradas() - totalSaidas());
}

TdmFinanceiro::TdmFinanceiro(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmFinanceiro"));
    // Publishes the instance to the rest of the program. The global is a QPointer, so it turns
    // null by itself when the module is destroyed; a second instance would take over the pointer
    // from the first.
    dmFinanceiro = this;
}

TdmFinanceiro::~TdmFinanceiro() = default;

TDBConnection &TdmFinanceiro::conn() const
{
    // The assertion disappears in builds without debug checks, where a missing DM or connection
    // would be dereferenced on the next line.
    Q_ASSERT(DM && DM->unConn);
    return *DM->unConn;
}

// Each write runs on its own on the auxiliary connection: whatever that connection still held is committed
// first, so that the operation's guard begins (and ends) a transaction of its own.
TDBConnection &TdmFinanceiro::aux()
{
    Q_ASSERT(DM && DM->unConnAux);
    // Must come before the caller's TDBTransaction is constructed. Calling aux() again while an
    // operation is still running would commit the half already written, so a method takes the
    // reference once and passes it on to its helpers.
    RenovaConexaoAuxiliar();
    return *DM->unConnAux;
}

// Asks the database on each call, so a changed flag counts from the next query on. The result is
// bound as :master in the lists, where true switches off the restriction to the user's own
// accounts or companies.
bool TdmFinanceiro::master()
{
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT COALESCE(usr_master, false) AS master FROM usuario WHERE id = :u"),
                    {P("u", DM->getUserID())});
    return r.boolean(0, QStringLiteral("master"));
}

// ---- cashboxes -------------------------------------------------------------------------------------------------

std::optional<Currency> TdmFinanceiro::SaldoContinuo(int idContaBanco)
{
    // One row answers both questions: whether the account carries its balance forward, and the
    // final balance of its most recent closed cashbox, taken as the highest id with a closing
    // date.
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT COALESCE(cb.con_ban_caixa_continuo, false) AS continuo, (SELECT c.cai_saldo_final FROM "
                       "caixa c WHERE c.id_conta_banco = cb.id AND c.cai_fechamento_data_hora IS NOT NULL ORDER BY "
                       "c.id DESC LIMIT 1) AS saldo FROM conta_banco cb WHERE cb.id = :c"),
        {P("c", idContaBanco)});
    // No value means the account does not carry its balance, and AbreCaixa then uses the opening
    // balance the operator typed.
    if (!r.boolean(0, QStringLiteral("continuo")))
        return std::nullopt;
    return r.currency(0, QStringLiteral("saldo"));
}

// Opens a cashbox for an account: lock the company, refuse if one is open, take the next number,
// settle the opening balance, insert. idCaixa is optional and is written only after the commit, so
// a refused opening leaves the caller's variable as it was.
TRecusaFinanceiro TdmFinanceiro::AbreCaixa(const TAberturaCaixa &a, int *idCaixa)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The company row serialises the openings of its accounts: the number and the open test see each other.
    const TDBResult emp = c.exec(QStringLiteral("SELECT e.id FROM conta_banco cb JOIN empresa e ON e.id = "
                                                "cb.id_empresa WHERE cb.id = :c FOR UPDATE OF e"),
                                 {P("c", a.idContaBanco)});
    // The join finds nothing when the account does not exist or has no company, and without that
    // company row there would be no lock to hold.
    if (emp.isEmpty())
        return {QStringLiteral("Selecione uma conta.")};
    const int empresa = emp.integer(0, QStringLiteral("id"));
    if (c.exec(QStringLiteral("SELECT count(*) AS quantos FROM caixa WHERE id_conta_banco = :c AND "
                              "cai_fechamento_data_hora IS NULL"),
               {P("c", a.idContaBanco)})
            .integer(0, QStringLiteral("quantos")) > 0)
        return {MSG_CAIXA_ABERTO};
    // Numbers run per company and not per account: if the highest numbers of its two accounts are
    // 14 and 9, the next cashbox of either account is 15. The lock taken above keeps two
    // simultaneous openings from reading the same maximum.
    const int numero = c.exec(QStringLiteral("SELECT COALESCE(max(c.cai_numero), 0) + 1 AS numero FROM caixa c JOIN "
                                             "conta_banco cb ON cb.id = c.id_conta_banco WHERE cb.id_empresa = :e"),
                              {P("e", empresa)})
                           .integer(0, QStringLiteral("numero"));
    // Goes through the main connection, outside this transaction, and therefore sees committed
    // closings. When it holds a value, that value replaces a.saldoInicial.
    const std::optional<Currency> continuo = SaldoContinuo(a.idContaBanco);
    const int id = NovoId(c, QStringLiteral("caixa"));
    try
    {
        // The opening is stored as midnight of its date. SqlCaixas looks for it by equality with
        // the same midnight value, so a time of day written here would make the date filter miss
        // the cashbox.
        c.exec(QStringLiteral("INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                              "cai_saldo_inicial, cai_observacao) VALUES (:id, :u, :c, :n, :a, :s, :o)"),
               {P("id", id), P("u", a.idUsuario), P("c", a.idContaBanco), P("n", numero),
                P("a", QDateTime(a.abertura, QTime(0, 0))), P("s", Dinheiro(continuo ? *continuo : a.saldoInicial)),
                P("o", a.observacao)});
    }
    catch (const EDatabaseError &e)
    {
        // The count above catches the usual case. An open cashbox that appears by a way not
        // holding the company lock, such as ReabreCaixa, can still collide at the insert, and the
        // unique violation is then told to the user in the same words.
        if (e.isUniqueViolation())
            return {MSG_CAIXA_ABERTO};
        // Other database errors are no business refusal and go on to the caller with their
        // original details.
        throw;
    }
    tx.commit();
    // The new id is handed out after the commit, when other connections can already read the row.
    if (idCaixa)
        *idCaixa = id;
    return {};
}

// Turns a closed cashbox back into an open one. The row lock makes a closing or a second reopening
// of the same cashbox wait, so the state tested is still the state when the update runs.
TRecusaFinanceiro TdmFinanceiro::ReabreCaixa(int idCaixa)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    const TDBResult r =
        c.exec(QStringLiteral("SELECT cai_fechamento_data_hora IS NULL AS aberto, id_conta_banco FROM caixa WHERE "
                              "id = :id FOR UPDATE"),
               {P("id", idCaixa)});
    // An unknown id gets the same refusal as a cashbox that is already open.
    if (r.isEmpty() || r.boolean(0, QStringLiteral("aberto")))
        return {QStringLiteral("Somente um caixa fechado pode ser reaberto.")};
    try
    {
        // Both columns are cleared together: the missing closing date is what marks a cashbox as
        // open throughout the module, and the old final balance would be stale as soon as new rows
        // arrive. SaldoContinuo also stops taking this cashbox as the last closed one.
        c.exec(
            QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = NULL, cai_saldo_final = NULL WHERE id = :id"),
            {P("id", idCaixa)});
    }
    catch (const EDatabaseError &e)
    {
        // There is no prior count here, so the database's refusal is what reveals that the account
        // already has another open cashbox.
        if (e.isUniqueViolation())
            return {MSG_CAIXA_ABERTO};
        throw;
    }
    tx.commit();
    return {};
}

// Counts documents of the romaneio operation issued since the cashbox was opened and not yet
// conferred. The comparison uses the opening time alone, so documents count whatever account or
// company they belong to. An unknown cashbox leaves the join empty and gives 0.
int TdmFinanceiro::DocumentosNaoConferidos(int idCaixa)
{
    return conn()
        .exec(QStringLiteral(
                  "SELECT count(*) AS quantos FROM documento d, caixa c WHERE c.id = :id AND d.id_operacao = :romaneio "
                  "AND d.doc_conferido = false AND d.doc_emissao_data_hora >= c.cai_abertura_data_hora"),
              {P("id", idCaixa), P("romaneio", kOperacaoRomaneio)})
        .integer(0, QStringLiteral("quantos"));
}

// Closes a cashbox and stores its final balance. The row is locked first, then tested, summed and
// updated in one transaction, and the signal follows the commit. Passing false for
// verificaDocumentos skips the check for unconferred documents.
TRecusaFinanceiro TdmFinanceiro::FechaCaixa(int idCaixa, bool verificaDocumentos)
{
    // Read on the main connection before any lock is taken, so a refusal here has not touched the
    // writing connection.
    if (verificaDocumentos && DocumentosNaoConferidos(idCaixa) > 0)
        return {QStringLiteral("Existem documentos que não foram realizadas as devidas conferências! Para proseguir "
                               "com o fechamento do caixa confira todos os documentos!")};
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    const TDBResult r =
        c.exec(QStringLiteral("SELECT cai_fechamento_data_hora IS NOT NULL AS fechado FROM caixa WHERE id = :id "
                              "FOR UPDATE"),
               {P("id", idCaixa)});
    // Tested after the lock is granted: of two simultaneous closings the second waits, then finds
    // the closing date set and is refused without recalculating the balance.
    if (r.isEmpty() || r.boolean(0, QStringLiteral("fechado")))
        return {MSG_CAIXA_FECHADO};
    // The balance is read under the row lock, in the closing's own transaction.
    const TDBResult s =
        c.exec(QStringLiteral("SELECT COALESCE(sum(entrada), 0) - COALESCE(sum(saida), 0) AS saldo FROM (") +
                   MovimentoCaixa() + QStringLiteral(") m"),
               ComTiposPagamento({P("id", idCaixa)}));
    // An opening balance of 200.00 with entries of 350.00 and exits of 120.00 binds :m as 230.00
    // and stores 430.00. The closing date is midnight of the server's current day, so it carries
    // no time of day, like the opening.
    c.exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = date_trunc('day', now()), cai_saldo_final = "
                          "COALESCE(cai_saldo_inicial, 0) + :m WHERE id = :id"),
           {P("m", s.currency(0, QStringLiteral("saldo")).round(2)), P("id", idCaixa)});
    tx.commit();
    // Sent after the commit so that a listener reading through the main connection finds the
    // cashbox closed and its balance stored.
    emit caixaFechado(idCaixa);
    return {};
}

// ---- what a cashbox holds ------------------------------------------------------------------------------------

QString TdmFinanceiro::SqlSomatoria()
{
    // The outer query adds up the signed rows of MovimentoCaixa per payment type. GROUP BY and
    // ORDER BY refer to columns by position, so reordering the select list means renumbering them.
    return QStringLiteral("SELECT id_tipo_pagamento, tip_pag_descricao, sum(entrada) AS entradas, sum(saida) AS saidas "
                          "FROM (") +
           MovimentoCaixa() + QStringLiteral(") m GROUP BY 1, 2 ORDER BY 2 DESC");
}

// Gives one element for each payment type that has counting rows in the cashbox. A type without
// movement is missing from the result and does not appear with zeros.
QVector<TSaldoPagamento> TdmFinanceiro::Somatoria(int idCaixa)
{
    const TDBResult r = conn().exec(SqlSomatoria(), ComTiposPagamento({P("id", idCaixa)}));
    QVector<TSaldoPagamento> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id_tipo_pagamento")), r.text(i, QStringLiteral("tip_pag_descricao")),
                    r.currency(i, QStringLiteral("entradas")), r.currency(i, QStringLiteral("saidas"))});
    return out;
}

// Adds up Somatoria over the payment types. Both this and FechaCaixa rest on MovimentoCaixa, so
// for unchanged rows saldoFinal() gives the figure that a closing would store.
TTotaisCaixa TdmFinanceiro::Totais(int idCaixa)
{
    TTotaisCaixa t;
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT COALESCE(cai_saldo_inicial, 0) AS saldo FROM caixa WHERE id = :id"), {P("id", idCaixa)});
    // For an unknown cashbox the opening balance keeps the default of the struct.
    if (!r.isEmpty())
        t.saldoInicial = r.currency(0, QStringLiteral("saldo"));
    for (const TSaldoPagamento &s : Somatoria(idCaixa))
    {
        t.entradas = Dinheiro(t.entradas + s.entradas);
        t.saidas = Dinheiro(t.saidas + s.saidas);
    }
    return t;
}

// Looks only at the cashbox's own rows and treats a credit as reversed wherever the reversal was
// made. A credit of 100 in cashbox 7 reversed in cashbox 9 therefore counts 0 in both, while
// Somatoria gives 100 and -100: the two results answer different questions and cannot replace each
// other. A debit of 50 reversed in the same cashbox shows as an exit of 50 and an entry of 50.
TResumoFechamento TdmFinanceiro::ResumoFechamento(int idCaixa)
{
    // Credits not reversed (reversal rows included) and debits that are no reversal rows, per payment type.
    const TDBResult r = conn().exec(
        QStringLiteral(
            "SELECT COALESCE(c.cai_saldo_inicial, 0) AS saldo_inicial, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'C' AND e.id_tipo_pagamento = :pg_dinheiro "
            "AND NOT "
            "e.estornado), 0) AS ent_dinheiro, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'C' AND e.id_tipo_pagamento = "
            ":pg_cartao_credito AND NOT "
            "e.estornado), 0) AS ent_credito, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'C' AND e.id_tipo_pagamento = "
            ":pg_cartao_debito AND NOT "
            "e.estornado), 0) AS ent_debito, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'C' AND e.id_tipo_pagamento = :pg_cheque "
            "AND NOT "
            "e.estornado), 0) AS ent_cheque, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'D' AND e.id_tipo_pagamento = :pg_dinheiro "
            "AND "
            "e.id_extrato_exclusao IS NULL), 0) AS sai_dinheiro, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'D' AND e.id_tipo_pagamento = :pg_cheque "
            "AND "
            "e.id_extrato_exclusao IS NULL), 0) AS sai_cheque, "
            "COALESCE(sum(e.ext_valor) FILTER (WHERE e.ext_tipo_movimento = 'D' AND e.id_tipo_pagamento IN "
            "(:pg_cartao_credito, :pg_cartao_debito) AND "
            "e.id_extrato_exclusao IS NULL), 0) AS sai_outros "
            "FROM caixa c LEFT JOIN (SELECT x.*, EXISTS (SELECT 1 FROM extrato v WHERE v.id_extrato_exclusao = x.id) "
            "AS estornado FROM extrato x WHERE x.id_caixa = :id) e ON true WHERE c.id = :id GROUP BY "
            "c.cai_saldo_inicial"),
        ComTiposPagamento({P("id", idCaixa)}));
    TResumoFechamento f;
    // Empty only for an unknown cashbox. One without movement still gives a row, because the outer
    // join on true keeps it and COALESCE turns the missing sums into zeros.
    if (r.isEmpty())
        return f;
    auto v = [&r](const char *coluna) { return r.currency(0, QLatin1String(coluna)); };
    f.saldoInicial = v("saldo_inicial");
    f.entDinheiro = v("ent_dinheiro");
    f.entCredito = v("ent_credito");
    f.entDebito = v("ent_debito");
    f.entCheque = v("ent_cheque");
    f.saiDinheiro = v("sai_dinheiro");
    f.saiCheque = v("sai_cheque");
    f.saiOutros = v("sai_outros");
    return f;
}

namespace
{
// Sale payments settled at once, reversed ones marked.
QString SqlAVista()
{
    // Several receipts of one sale with the same payment type are shown as one line: 30 and 20 by
    // card become 50. The cancelled mark is part of the grouping, so reversed and valid receipts
    // of a sale stay on separate lines. Column 3 is the sum and is missing from the GROUP BY
    // positions for that reason.
    return QStringLiteral(
               "SELECT d.doc_numero, tp.tip_pag_descricao, sum(r.rec_valor) AS valor, d.doc_emissao_data_hora, "
               "CASE WHEN ra.rec_apl_data_exclusao IS NOT NULL THEN '(CANCELADO) ' ELSE '' END || "
               "COALESCE(p.pes_nome, '') AS pes_nome, ra.rec_apl_data_exclusao IS NOT NULL AS cancelado, "
               "d.doc_cancelado, v.pes_nome AS vendedor "
               // From the cashbox's own statement rows out: joined as written (more tables than the planner
               // reorders), starting from the sales would read every sale's payments first.
               "FROM ") +
           QString::fromLatin1(sqlLinhasDoCaixa) +
           QStringLiteral(" l JOIN extrato e ON e.id = l.id JOIN receber_aplicado ra ON ra.id_extrato = e.id JOIN "
                          "receber r ON r.id = ra.id_receber JOIN documento_parcela dp ON dp.id = "
                          "r.id_documento_parcela AND dp.id_tipo_pagamento <> :pg_carteira JOIN tipo_pagamento tp ON "
                          "tp.id = dp.id_tipo_pagamento JOIN documento d ON d.id = dp.id_documento ") +
           QString::fromLatin1(sqlCliente) +
           QStringLiteral(" WHERE d.id_caixa_conferido IS NOT NULL GROUP BY 1, 2, 4, 5, 6, 7, 8 ORDER BY 1");
}

// The on-account installments of the sales the cashbox conferred.
QString SqlPrazo()
{
    // Starts from the sale and not from statement rows, since an installment sold on account has
    // not moved any money yet. The link to the cashbox is therefore id_caixa_conferido, and the
    // amount is that of the receivable itself.
    return QStringLiteral(
               "SELECT d.doc_numero, tp.tip_pag_descricao, r.rec_valor AS valor, d.doc_emissao_data_hora, "
               "CASE WHEN r.rec_exclusao IS NOT NULL THEN '(CANCELADO) ' ELSE '' END || COALESCE(p.pes_nome, "
               "'') AS pes_nome, r.rec_exclusao IS NOT NULL AS cancelado, d.doc_cancelado, v.pes_nome AS "
               "vendedor FROM documento d JOIN documento_parcela dp ON dp.id_documento = d.id AND "
               "dp.id_tipo_pagamento = :pg_carteira JOIN tipo_pagamento tp ON tp.id = dp.id_tipo_pagamento JOIN "
               "receber "
               "r ON r.id_documento_parcela = dp.id ") +
           QString::fromLatin1(sqlCliente) + QStringLiteral(" WHERE d.id_caixa_conferido = :id ORDER BY 1");
}

// Receipts of on-account receivables, and their reversals in the cashbox.
QString SqlRecebidos()
{
    // The first half lists receipts as positive amounts, the second lists reversal rows as
    // negative ones. A receipt of 80 in cashbox 7 that is undone in cashbox 9 stands as 80 in the
    // list of 7 and as -80 in the list of 9. The final ORDER BY sorts both halves together by date
    // and statement row id.
    return QStringLiteral(
        "SELECT tp.tip_pag_descricao, e.ext_emissao, r.rec_numero, p.pes_nome, e.ext_valor AS valor, e.id "
        "FROM extrato e JOIN receber_aplicado ra ON ra.id_extrato = e.id JOIN receber r ON r.id = ra.id_receber "
        "AND r.id_tipo_pagamento = :pg_carteira JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento LEFT JOIN pessoa "
        "p ON "
        "p.id = r.id_pessoa LEFT JOIN extrato rv ON rv.id = ra.id_extrato_exclusao "
        "WHERE e.id_caixa = :id AND e.ext_tipo_movimento = 'C' AND e.id_extrato_exclusao IS NULL AND NOT EXISTS "
        "(SELECT 1 FROM extrato v WHERE v.id_extrato_exclusao = e.id AND v.id_caixa = :id) AND "
        "(rv.id IS NULL OR rv.id_caixa <> :id) "
        "UNION ALL "
        "SELECT tp.tip_pag_descricao, e.ext_emissao, r.rec_numero, p.pes_nome, -e.ext_valor, e.id "
        "FROM extrato e JOIN receber_aplicado ra ON ra.id_extrato_exclusao = e.id JOIN receber r ON r.id = "
        "ra.id_receber AND r.id_tipo_pagamento = :pg_carteira JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento "
        "LEFT "
        "JOIN pessoa p ON p.id = r.id_pessoa WHERE e.id_caixa = :id AND e.ext_tipo_movimento = 'D' AND "
        "e.id_extrato_exclusao IS NOT NULL ORDER BY 2, 6");
}

// Payments of on-account payables.
QString SqlPago()
{
    // One statement row can settle several payables. The lateral subquery picks the first
    // application, so the payment is listed once with its full amount, under the number of that
    // first title; a plain join would repeat the amount for each title.
    return QStringLiteral(
        "SELECT e.ext_emissao, p.pes_nome, g.pag_numero, e.ext_valor AS valor, tp.tip_pag_descricao "
        "FROM extrato e JOIN LATERAL (SELECT pa.id_pagar FROM pagar_aplicado pa WHERE pa.id_extrato = "
        "e.id ORDER BY pa.id LIMIT 1) pa ON true JOIN pagar g ON g.id = pa.id_pagar AND "
        "g.id_tipo_pagamento = :pg_carteira JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento LEFT JOIN "
        "pessoa p ON p.id = e.id_pessoa WHERE e.id_caixa = :id AND e.ext_tipo_movimento = 'D' AND "
        "e.id_extrato_exclusao IS NULL ORDER BY 1");
}

// Transfer rows, with the cashboxes on both ends.
QString SqlMovimento()
{
    // A row of a transfer knows its neighbours through id_extrato_anterior and
    // id_extrato_seguinte. For an outgoing cash row of cashbox 1 there is no previous row, so the
    // origin falls back to 1 and the destination comes from the next row; for the incoming row in
    // cashbox 2 it is the other way round. Debits are shown negative. The two CaixaTexto prefixes
    // must match the aliases oc, ob, dc and db joined below.
    return QStringLiteral("SELECT tp.tip_pag_descricao, e.ext_emissao, CASE WHEN e.ext_tipo_movimento = 'D' THEN "
                          "-e.ext_valor ELSE e.ext_valor END AS valor, "
                          "CASE WHEN ca.id IS NOT NULL THEN 'Cartão: ' || COALESCE(ca.car_nro_autorizacao, '') WHEN "
                          "ch.che_numero IS NOT NULL THEN 'Chq: ' || ch.che_numero ELSE '' END AS documento, ") +
           CaixaTexto("o") + QStringLiteral(" AS conta_origem, ") + CaixaTexto("d") +
           QStringLiteral(" AS conta_destino, e.id FROM extrato e JOIN tipo_pagamento tp ON tp.id = "
                          "e.id_tipo_pagamento LEFT JOIN cartao ca ON ca.id = e.id_cartao LEFT JOIN cheque ch ON "
                          "ch.id = e.id_cheque LEFT JOIN extrato ea ON ea.id = e.id_extrato_anterior LEFT JOIN caixa "
                          "oc ON oc.id = COALESCE(ea.id_caixa, e.id_caixa) LEFT JOIN conta_banco ob ON ob.id = "
                          "oc.id_conta_banco LEFT JOIN extrato es ON es.id = e.id_extrato_seguinte LEFT JOIN caixa dc "
                          "ON dc.id = COALESCE(es.id_caixa, e.id_caixa) LEFT JOIN conta_banco db ON db.id = "
                          "dc.id_conta_banco WHERE e.id_caixa = :id AND e.id_extrato_exclusao IS NULL AND "
                          "((e.ext_tipo_movimento = 'D' AND e.id_extrato_seguinte IS NOT NULL) OR "
                          "(e.ext_tipo_movimento = 'C' AND e.id_extrato_anterior IS NOT NULL)) ORDER BY 1, 2, e.id");
}

// Four parts joined by UNION ALL: payments, reversals of payments, receipts, reversals of
// receipts. The sign follows the cash, so a payment of 40 is listed as -40 and its reversal row as
// 40. A reversal row has no application of its own to look up here, so its title is found through
// the row it reverses, id_extrato_exclusao.
QString SqlLancamentos()
{
    // Manual entries: titles of payment type 1 without a sale payment, and their reversals.
    return QStringLiteral(
        "SELECT tp.tip_pag_descricao, e.ext_emissao, g.pag_numero AS numero, COALESCE(p.pes_nome, '') || ' ' || "
        "COALESCE(g.pag_observacao, '') AS pes_nome, -e.ext_valor AS valor, e.id, 'LA' AS tipo "
        "FROM extrato e JOIN LATERAL (SELECT pa.id_pagar FROM pagar_aplicado pa WHERE pa.id_extrato = e.id ORDER "
        "BY pa.id LIMIT 1) pa ON true JOIN pagar g ON g.id = pa.id_pagar JOIN tipo_pagamento tp ON tp.id = "
        "e.id_tipo_pagamento LEFT JOIN pessoa p ON p.id = g.id_pessoa WHERE e.id_caixa = :id AND "
        "e.ext_tipo_movimento = 'D' AND e.id_extrato_exclusao IS NULL AND g.id_documento_parcela IS NULL AND "
        "g.id_tipo_pagamento = :pg_dinheiro AND g.pag_exclusao IS NULL "
        "UNION ALL "
        "SELECT tp.tip_pag_descricao, e.ext_emissao, g.pag_numero, COALESCE(p.pes_nome, '') || ' ' || "
        "COALESCE(g.pag_observacao, ''), e.ext_valor, e.id, 'LA' FROM extrato e JOIN LATERAL (SELECT pa.id_pagar "
        "FROM pagar_aplicado pa WHERE pa.id_extrato = e.id_extrato_exclusao ORDER BY pa.id LIMIT 1) pa ON true "
        "JOIN pagar g ON g.id = pa.id_pagar JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento LEFT JOIN pessoa "
        "p ON p.id = g.id_pessoa WHERE e.id_caixa = :id AND e.ext_tipo_movimento = 'C' AND e.id_extrato_exclusao "
        "IS NOT NULL AND g.id_documento_parcela IS NULL AND g.id_tipo_pagamento = :pg_dinheiro "
        "UNION ALL "
        "SELECT tp.tip_pag_descricao, e.ext_emissao, r.rec_numero, COALESCE(p.pes_nome, '') || ' ' || "
        "COALESCE(r.rec_observacao, ''), e.ext_valor, e.id, 'LA' FROM extrato e JOIN LATERAL (SELECT ra.id_receber "
        "FROM receber_aplicado ra LEFT JOIN extrato rv ON rv.id = ra.id_extrato_exclusao WHERE ra.id_extrato = "
        "e.id AND (rv.id IS NULL OR rv.id_caixa <> :id) ORDER BY ra.id LIMIT 1) ra ON true JOIN receber r ON r.id "
        "= "
        "ra.id_receber JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento LEFT JOIN pessoa p ON p.id = "
        "r.id_pessoa WHERE e.id_caixa = :id AND e.ext_tipo_movimento = 'C' AND e.id_extrato_exclusao IS NULL AND "
        "r.id_documento_parcela IS NULL AND r.id_tipo_pagamento = :pg_dinheiro "
        "UNION ALL "
        "SELECT tp.tip_pag_descricao, e.ext_emissao, r.rec_numero, COALESCE(p.pes_nome, '') || ' ' || "
        "COALESCE(r.rec_observacao, ''), -e.ext_valor, e.id, 'LA' FROM extrato e JOIN LATERAL (SELECT "
        "ra.id_receber FROM receber_aplicado ra WHERE ra.id_extrato = e.id_extrato_exclusao ORDER BY ra.id LIMIT "
        "1) ra ON true JOIN receber r ON r.id = ra.id_receber JOIN tipo_pagamento tp ON tp.id = "
        "e.id_tipo_pagamento LEFT JOIN pessoa p ON p.id = r.id_pessoa WHERE e.id_caixa = :id AND "
        "e.ext_tipo_movimento = 'D' AND e.id_extrato_exclusao IS NOT NULL AND r.id_documento_parcela IS NULL AND "
        "r.id_tipo_pagamento = :pg_dinheiro AND r.rec_exclusao IS NULL ORDER BY 2, 6");
}

// A sale of 90 paid with a 100 note leaves a receipt with two statement rows, a credit of 100 and
// a debit of 10; the debit is listed as -10 with the mark (TROCO). The number is a fixed '0', as
// the query reads no title for such a row.
QString SqlOutros()
{
    // Change given back: a debit of a receipt that has exactly its payment and this row. A reversal from the title
    // editor carries the receipt it undoes and has that shape too, but gives nothing back.
    return QStringLiteral(
        "SELECT tp.tip_pag_descricao, e.ext_emissao, '0' AS numero, '(TROCO) ' || COALESCE(p.pes_nome, "
        "'') AS pes_nome, -e.ext_valor AS valor, e.id FROM extrato e JOIN tipo_pagamento tp ON tp.id = "
        "e.id_tipo_pagamento LEFT JOIN pessoa p ON p.id = e.id_pessoa WHERE e.id_caixa = :id AND "
        "e.ext_tipo_movimento = 'D' AND e.id_extrato_exclusao IS NULL AND e.id_recibo IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM "
        "receber_aplicado ra WHERE ra.id_extrato = e.id) AND (SELECT count(*) FROM extrato x WHERE "
        "x.id_recibo = e.id_recibo) = 2 ORDER BY 2, 6");
}
} // namespace

// Single source of the list queries for Lista and AbreLista, so a result set and a grid query
// opened for the same list cannot drift apart.
QString TdmFinanceiro::SqlLista(TListaCaixa lista)
{
    // Without a default branch the compiler can warn when a new TListaCaixa value has no case.
    switch (lista)
    {
    case lcAVista: return SqlAVista();
    case lcPrazo: return SqlPrazo();
    case lcRecebidos: return SqlRecebidos();
    case lcPago: return SqlPago();
    case lcMovimento: return SqlMovimento();
    case lcLancamentos: return SqlLancamentos();
    case lcOutros: return SqlOutros();
    }
    // Reached only with a number outside the enumeration, which is undefined behaviour, so values
    // must not be cast into TListaCaixa unchecked.
    Q_UNREACHABLE();
}

// The payment type parameters are bound for whichever list is asked, although the queries use
// different ones of them; the query of lcOutros needs nothing but :id.
TDBResult TdmFinanceiro::Lista(TListaCaixa lista, int idCaixa)
{
    return conn().exec(SqlLista(lista), ComTiposPagamento({P("id", idCaixa)}));
}

// Writes the optional conditions only for filter fields that are set. ParametrosCaixas repeats the
// same tests for the values, and the two have to be changed together.
QString TdmFinanceiro::SqlCaixas(const TFiltroCaixas &f)
{
    // A user who is not master sees the cashboxes of the accounts linked to him in
    // usuario_conta_banco. The constant false column marca is selected with each row, so a row
    // starts unmarked.
    QString sql = QStringLiteral(
        "SELECT false AS marca, c.*, u.usr_nome, e.emp_nome, ('AG: ' || COALESCE(cb.con_ban_agencia, '') || ' CC: ' || "
        "cb.con_ban_conta || ' TITULAR: ' || COALESCE(cb.con_ban_titular, ''))::varchar(255) AS conta FROM caixa c "
        "JOIN usuario u ON u.id = c.id_usuario JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN empresa e ON e.id "
        "= cb.id_empresa WHERE cb.id_empresa = :empresa AND (:master OR cb.id IN (SELECT id_conta_banco FROM "
        "usuario_conta_banco WHERE id_usuario = :u))");
    if (f.idContaBanco > 0)
        sql += QStringLiteral(" AND cb.id = :conta");
    if (f.abertura.isValid())
        sql += QStringLiteral(" AND c.cai_abertura_data_hora = :data");
    // The state is filtered only when exactly one of the two boxes is ticked. Both ticked or both
    // empty adds no condition and lists open and closed cashboxes alike.
    if (f.fechados != f.abertos)
        sql += f.abertos ? QStringLiteral(" AND c.cai_fechamento_data_hora IS NULL")
                         : QStringLiteral(" AND c.cai_fechamento_data_hora IS NOT NULL");
    return sql + QStringLiteral(" ORDER BY c.cai_abertura_data_hora DESC, c.id DESC");
}

// Supplies exactly the placeholders SqlCaixas wrote for the same filter: :conta for a positive
// account id, :data for a valid date. A placeholder without its value would make the query fail.
TDBParams TdmFinanceiro::ParametrosCaixas(const TFiltroCaixas &f)
{
    TDBParams p{P("empresa", f.idEmpresa), P("master", master()), P("u", DM->getUserID())};
    if (f.idContaBanco > 0)
        p.append(P("conta", f.idContaBanco));
    // Midnight of the chosen date, the same form AbreCaixa stores.
    if (f.abertura.isValid())
        p.append(P("data", QDateTime(f.abertura, QTime(0, 0))));
    return p;
}

TDBResult TdmFinanceiro::Caixas(const TFiltroCaixas &f)
{
    return conn().exec(SqlCaixas(f), ParametrosCaixas(f));
}

// Opens the list of Caixas in a query object that the caller keeps. The query is closed first, and
// the text is set before the parameters that belong to it.
void TdmFinanceiro::AbreCaixas(TDBQuery *query, const TFiltroCaixas &f)
{
    query->close();
    query->setConnection(&conn());
    query->setSQL(SqlCaixas(f));
    for (const auto &[nome, valor] : ParametrosCaixas(f))
        query->setParam(nome, valor);
    query->open();
}

TDBResult TdmFinanceiro::Operadores()
{
    return conn().exec(QStringLiteral("SELECT id, usr_login FROM usuario"));
}

// The default account sorts last, because the empty text comes before 'PADRÃO' in ascending order.
TDBResult TdmFinanceiro::ContasDoOperador(int idEmpresa, const QString &login)
{
    return conn().exec(
        QStringLiteral("SELECT cb.id, (cb.con_ban_agencia || ' - ' || cb.con_ban_conta || ' - ' || "
                       "cb.con_ban_titular)::varchar(150) AS conta, CASE WHEN ucb.usu_con_ban_padrao THEN 'PADRÃO' "
                       "ELSE '' END AS caixa_padrao FROM conta_banco cb JOIN usuario_conta_banco ucb ON "
                       "ucb.id_conta_banco = cb.id JOIN usuario u ON u.id = ucb.id_usuario WHERE cb.id_empresa = :id "
                       "AND u.usr_login = :usuario ORDER BY caixa_padrao ASC"),
        {P("id", idEmpresa), P("usuario", login)});
}

// Chooses the company with the lowest id the user may see, or the lowest of all for a master. When
// it returns false, id and nome have not been touched.
bool TdmFinanceiro::PrimeiraEmpresa(int &id, QString &nome)
{
    const TDBResult e = conn().exec(
        QStringLiteral("SELECT e.id, e.emp_nome FROM empresa e WHERE :master OR e.id IN (SELECT id_empresa FROM "
                       "usuario_empresa WHERE id_usuario = :u) ORDER BY e.id LIMIT 1"),
        {P("master", master()), P("u", DM->getUserID())});
    if (e.isEmpty())
        return false;
    id = e.integer(0, QStringLiteral("id"));
    nome = e.text(0, QStringLiteral("emp_nome"));
    return true;
}

// Counterpart of Lista for a query object. It sets :id and the payment types one by one after the
// text, then opens.
void TdmFinanceiro::AbreLista(TDBQuery *query, TListaCaixa lista, int idCaixa)
{
    query->close();
    query->setConnection(&conn());
    query->setSQL(SqlLista(lista));
    query->setParam(QStringLiteral("id"), idCaixa);
    DefineTiposPagamento(*query);
    query->open();
}

TDBResult TdmFinanceiro::TotaisCaixasAbertos()
{
    // Sums the cashbox's own rows with credits positive and debits negative, reversal rows
    // included: a credit of 100 and its reversal debit of 100 in the same cashbox come to 0. The
    // opening balance is a separate column and not part of the four amounts. An open cashbox
    // without rows still appears, through the outer join, with zeros. The restriction for users
    // who are not master is by company here, not by account as in SqlCaixas.
    return conn().exec(
        QStringLiteral(
            "SELECT false AS marca, c.id, c.cai_numero, cb.con_ban_titular, COALESCE(c.cai_saldo_inicial, 0) AS "
            "vlr_inicial, "
            "COALESCE(sum(CASE WHEN e.ext_tipo_movimento = 'C' THEN e.ext_valor ELSE -e.ext_valor END) FILTER (WHERE "
            "e.id_tipo_pagamento = :pg_dinheiro), 0) AS dinheiro, "
            "COALESCE(sum(CASE WHEN e.ext_tipo_movimento = 'C' THEN e.ext_valor ELSE -e.ext_valor END) FILTER (WHERE "
            "e.id_tipo_pagamento = :pg_cartao_credito), 0) AS cartao_credito, "
            "COALESCE(sum(CASE WHEN e.ext_tipo_movimento = 'C' THEN e.ext_valor ELSE -e.ext_valor END) FILTER (WHERE "
            "e.id_tipo_pagamento = :pg_cartao_debito), 0) AS cartao_debito, "
            "COALESCE(sum(CASE WHEN e.ext_tipo_movimento = 'C' THEN e.ext_valor ELSE -e.ext_valor END) FILTER (WHERE "
            "e.id_tipo_pagamento = :pg_cheque), 0) AS cheque "
            "FROM caixa c JOIN conta_banco cb ON cb.id = c.id_conta_banco LEFT JOIN extrato e ON e.id_caixa = c.id "
            "WHERE c.cai_fechamento_data_hora IS NULL AND (:master OR cb.id_empresa IN (SELECT ue.id_empresa FROM "
            "usuario_empresa ue WHERE ue.id_usuario = :u)) GROUP BY c.id, c.cai_numero, cb.con_ban_titular, "
            "c.cai_saldo_inicial ORDER BY c.cai_numero"),
        ComTiposPagamento({P("master", master()), P("u", DM->getUserID())}));
}

// ---- manual entries, transfers and the statement ---------------------------------------------------------------

namespace
{
// The cheque or the card a manual entry is paid with, when it is: their ids (null when not).
std::pair<QVariant, QVariant> chequeOuCartaoAvulso(TDBConnection &c, const TLancamentoAvulso &l, const Currency &valor)
{
    // Inserts through the caller's connection and so inside its transaction: if the entry fails
    // later, the cheque or card is not committed either.
    if (l.quitacao == TLancamentoAvulso::tqCheque)
        // The cheque needs an address: the person's first active one, else any of his.
        return {c.exec(QStringLiteral("INSERT INTO cheque (id, id_pessoa_endereco, che_emissao, che_valor, "
                                      "che_vencimento, che_numero) VALUES (gera_id('seq_cheque_id'), (SELECT pe.id "
                                      "FROM pessoa_endereco pe WHERE pe.id_pessoa = :p ORDER BY "
                                      "COALESCE(pe.pes_end_ativo, true) DESC, pe.id LIMIT 1), :d, :v, :vc, :n) "
                                      "RETURNING id"),
                       {P("p", l.idPessoa), P("d", l.data), P("v", valor), P("vc", l.vencimento), P("n", l.numero)})
                    .value(0, QStringLiteral("id")),
                QVariant()};
    // Cash needs no record of its own, and the two null values are written to the statement row as
    // they are.
    if (l.quitacao == TLancamentoAvulso::tqDinheiro)
        return {};
    // Whatever is neither cheque nor cash is taken as a card, credit or debit. The number typed by
    // the user becomes the authorisation number.
    return {QVariant(), c.exec(QStringLiteral("INSERT INTO cartao (id, car_nro_autorizacao, car_descricao, "
                                              "car_vencimento) VALUES (gera_id('seq_cartao_id'), :n, '', :vc) "
                                              "RETURNING id"),
                               {P("n", l.numero), P("vc", l.vencimento)})
                            .value(0, QStringLiteral("id"))};
}
} // namespace

// Books a manual entry as a complete set: a title, a statement row and the application that
// settles the one with the other, plus a cheque or card where one is used. All of it is written in
// one transaction. idRecibo is optional and is filled only on success.
TRecusaFinanceiro TdmFinanceiro::LancaAvulso(const TLancamentoAvulso &l, int *idRecibo)
{
    // The amount is rounded before the test, so 0.004 counts as 0.00 and is refused instead of
    // being booked as an entry without value.
    if (l.idPessoa <= 0 || l.idCaixa <= 0 || Dinheiro(l.valor) <= 0)
        return {QStringLiteral("Informações obrigatórias não informadas. Favor verificar!")};
    const TDBResult cx =
        conn().exec(QStringLiteral("SELECT cai_abertura_data_hora::date AS abertura FROM caixa WHERE id = :c"),
                    {P("c", l.idCaixa)});
    if (cx.isEmpty())
        return {QStringLiteral("Informações obrigatórias não informadas. Favor verificar!")};
    // Both sides are plain dates, so an entry on the day of the opening is accepted whatever the
    // hour.
    if (cx.value(0, QStringLiteral("abertura")).toDate() > l.data)
        return {QStringLiteral("Data de lançamento menor que a data de abertura do caixa.")};

    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // Asked again on the writing connection: the cashbox can have been closed since the read
    // above, which looked at the opening date and not at the state.
    if (CaixaFechado(c, l.idCaixa))
        return {MSG_CAIXA_FECHADO};
    // Account and company are derived from the cashbox, so an entry cannot name an account that
    // differs from its cashbox.
    const TDBResult ct = c.exec(QStringLiteral("SELECT cb.id, cb.id_empresa FROM caixa x JOIN conta_banco cb ON cb.id "
                                               "= x.id_conta_banco WHERE x.id = :c"),
                                {P("c", l.idCaixa)});
    const int conta = ct.integer(0, QStringLiteral("id"));
    const int empresa = ct.integer(0, QStringLiteral("id_empresa"));
    const Currency valor = Dinheiro(l.valor);
    const bool debito = l.movimento == TLancamentoAvulso::lmDebito;

    // The receipt comes from the series of the cashbox account's company, taken inside this transaction.
    const QVariant recibo = NovoRecibo(c, empresa);
    const auto [cheque, cartao] = chequeOuCartaoAvulso(c, l, valor);

    // One set of values for the title and the application, so both carry the same person, date,
    // amount and receipt. TDBParams(comuns) makes a copy below, and the ids t and x are added to
    // that copy.
    const TDBParams comuns = {P("e", empresa),
                              P("p", l.idPessoa),
                              P("d", l.data),
                              P("v", valor),
                              P("o", l.observacao),
                              P("conta", conta),
                              P("cx", l.idCaixa),
                              P("tp", static_cast<int>(l.quitacao)),
                              P("rec", recibo),
                              P("chq", cheque),
                              P("car", cartao),
                              P("u", DM->getUserID()),
                              P("dinheiro", kPagamentoDinheiro)};
    TLinhaExtrato extrato;
    extrato.idContaBanco = conta;
    // The numeric values of the quitacao enumeration are written directly as payment type ids, so
    // they have to stay equal to the ids in tipo_pagamento.
    extrato.idTipoPagamento = static_cast<int>(l.quitacao);
    extrato.idCaixa = l.idCaixa;
    extrato.idPessoa = l.idPessoa;
    extrato.tipoMovimento = debito ? QStringLiteral("D") : QStringLiteral("C");
    extrato.emissao = l.data;
    extrato.valor = DBValue(valor);
    // A manual entry is reconciled from the start, on its own date.
    extrato.conciliado = l.data;
    extrato.idRecibo = recibo;
    extrato.idCheque = cheque;
    extrato.idCartao = cartao;
    if (debito)
    {
        // The title keeps the cash payment type even when a cheque or card settles it; the real
        // means stands on the statement row. SqlLancamentos and ExcluiAvulso recognise a manual
        // entry by exactly this type together with an empty id_documento_parcela, so changing it
        // here would hide the entry from both.
        const int titulo = c.exec(QStringLiteral("INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, "
                                                 "pag_emissao, pag_valor, pag_observacao, id_tipo_pagamento) VALUES "
                                                 "(gera_id('seq_pagar_id'), :e, :p, 101, :d, :v, :o, :dinheiro) "
                                                 "RETURNING id"),
                                  comuns)
                               .integer(0, QStringLiteral("id"));
        const int ext = InsereExtrato(c, extrato);
        // Needs the ids of title and statement row and therefore comes last. Capital and paid
        // capital are the same :v, so the title is settled in full at once.
        c.exec(QStringLiteral("INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, "
                              "pag_apl_valor_capital, pag_apl_valor_capital_pago, id_usuario_quitacao, "
                              "pag_apl_data_quitacao, pag_apl_hora_quitacao, id_recibo) VALUES "
                              "(gera_id('seq_pagar_aplicado_id'), :t, 101, :x, :v, :v, :u, :d, localtime, :rec)"),
               TDBParams(comuns) << P("t", titulo) << P("x", ext));
    }
    else
    {
        // The credit side mirrors the debit side with a receivable. Leaving the sale installment
        // unset and using the cash type mark it as a manual entry in the same way.
        TLinhaReceber receber;
        receber.idEmpresa = empresa;
        receber.idPessoa = l.idPessoa;
        receber.idRegraContabil = 101;
        receber.emissao = l.data;
        receber.valor = DBValue(valor);
        receber.observacao = l.observacao;
        receber.idTipoPagamento = kPagamentoDinheiro;
        receber.seqParcela = 1;
        const int titulo = InsereReceber(c, receber);
        const int ext = InsereExtrato(c, extrato);
        c.exec(QStringLiteral("INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
                              "rec_apl_valor_capital, rec_apl_valor_capital_pago, id_usuario_quitacao, "
                              "rec_apl_data_quitacao, rec_apl_hora_quitacao, id_recibo) VALUES "
                              "(gera_id('seq_receber_aplicado_id'), :t, 101, :x, :v, :v, :u, :d, localtime, :rec)"),
               TDBParams(comuns) << P("t", titulo) << P("x", ext));
    }
    tx.commit();
    // A receipt number can be missing, and the caller then gets 0.
    if (idRecibo)
        *idRecibo = recibo.isNull() ? 0 : recibo.toInt();
    return {};
}

// Lists what can still be moved out of an account: rows with no next row, that are neither
// reversals nor reversed. An invalid date leaves its end of the range open, and valid dates are
// inclusive. The CAST tells PostgreSQL the type of a parameter that may be NULL, which it could
// not infer from an IS NULL test.
TDBResult TdmFinanceiro::ItensTransferiveis(int idConta, bool cheques, const QDate &de, const QDate &ate)
{
    return conn().exec(
        QStringLiteral("SELECT false AS marca, e.id, e.ext_emissao, e.ext_valor, e.id_tipo_pagamento, "
                       "tp.tip_pag_descricao, p.pes_nome, ch.che_vencimento, ch.che_numero, ch.che_agencia, "
                       "ch.che_banco, ch.che_conta, ch.che_terceiros, ch.che_titular, ch.che_titular_documento, "
                       "ch.che_compensado, ca.car_nro_autorizacao FROM extrato e JOIN tipo_pagamento tp ON tp.id = "
                       "e.id_tipo_pagamento LEFT JOIN cheque ch ON ch.id = e.id_cheque LEFT JOIN cartao ca ON ca.id = "
                       "e.id_cartao LEFT JOIN pessoa p ON p.id = e.id_pessoa WHERE e.id_conta_banco = :c AND "
                       "e.id_extrato_seguinte IS NULL AND e.id_extrato_exclusao IS NULL AND NOT EXISTS (SELECT 1 FROM "
                       "extrato v WHERE v.id_extrato_exclusao = e.id) AND (CAST(:de AS date) IS NULL OR e.ext_emissao "
                       ">= :de) AND (CAST(:ate AS date) IS NULL OR e.ext_emissao <= :ate) AND ") +
            (cheques ? QStringLiteral("e.id_cheque IS NOT NULL")
                     : QStringLiteral("e.id_tipo_pagamento IN (:pg_cartao_credito, :pg_cartao_debito)")) +
            QStringLiteral(" ORDER BY e.ext_emissao, e.id"),
        ComTiposPagamento({P("c", idConta), P("de", de.isValid() ? QVariant(de) : QVariant()),
                           P("ate", ate.isValid() ? QVariant(ate) : QVariant())}));
}

// An invalid date stands both for a statement row without a cheque and for a cheque without a due
// date.
QDate TdmFinanceiro::VencimentoCheque(int idExtrato)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT ch.che_vencimento FROM extrato e JOIN cheque ch ON ch.id = "
                                                   "e.id_cheque WHERE e.id = :e"),
                                    {P("e", idExtrato)});
    return r.isEmpty() ? QDate() : r.value(0, QStringLiteral("che_vencimento")).toDate();
}

// atual is the due date the user saw when starting the change. If it was empty it is bound as
// NULL, and IS NOT DISTINCT FROM lets that match a cheque without a due date, which a plain equals
// sign would not.
TRecusaFinanceiro TdmFinanceiro::MudaVencimentoCheque(int idExtrato, const QDate &atual, const QDate &novo)
{
    if (!novo.isValid())
        return {QStringLiteral("Informe o novo vencimento do cheque.")};
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The date read is the condition: a second workstation that changed it meanwhile is not overwritten.
    const TDBResult r = c.exec(
        QStringLiteral("UPDATE cheque SET che_vencimento = :novo WHERE id = (SELECT id_cheque FROM extrato WHERE id = "
                       ":e) AND che_vencimento IS NOT DISTINCT FROM CAST(:atual AS date) RETURNING id"),
        {P("e", idExtrato), P("novo", novo), P("atual", atual.isValid() ? QVariant(atual) : QVariant())});
    // No row updated means that the date differs from the one shown or that the statement row has
    // no cheque; both get the same text.
    if (r.isEmpty())
        return {QStringLiteral("O vencimento deste cheque foi alterado por outro usuário. Pesquise novamente.")};
    tx.commit();
    return {};
}

// Moves cash, cheques and cards from one cashbox to another as a single unit. If the third of five
// cheques turns out to have been moved already, the return happens before the commit and none of
// the five, nor the cash, is transferred.
TRecusaFinanceiro TdmFinanceiro::Transfere(const TTransferencia &t)
{
    if (t.idCaixaOrigem <= 0)
        return {QStringLiteral("Selecionar uma conta de origem.")};
    if (t.idCaixaDestino <= 0)
        return {QStringLiteral("Selecionar uma conta de destino.")};
    if (t.idCaixaOrigem == t.idCaixaDestino)
        return {QStringLiteral("Caixas iguais, transferência não autorizada.")};
    if (!t.lancamento.isValid())
        return {QStringLiteral("Selecionar uma data de lançamento válida.")};
    const TDBResult d =
        conn().exec(QStringLiteral("SELECT cai_abertura_data_hora::date AS abertura FROM caixa WHERE id = :c"),
                    {P("c", t.idCaixaDestino)});
    if (!d.isEmpty() && d.value(0, QStringLiteral("abertura")).toDate() > t.lancamento)
        return {QStringLiteral("Data de lançamento menor que a data de abertura do caixa.")};
    // Cash that rounds to zero counts as no cash, so 0.004 without any selected item is refused.
    if (Dinheiro(t.dinheiro) <= 0 && t.itens.isEmpty())
        return {QStringLiteral("Nada a transferir: informe um valor em dinheiro ou selecione cheques ou cartões.")};

    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // Both ends are tested inside the transaction, since either may have been closed while the
    // user was choosing.
    for (const int caixa : {t.idCaixaOrigem, t.idCaixaDestino})
        if (CaixaFechado(c, caixa))
            return {MSG_CAIXA_FECHADO};
    // Links a row to the one that follows it. Insert the following row first: the link needs an
    // existing row to point to.
    auto liga = [&c](int de, int para) { EncadeiaExtrato(c, de, para); };
    if (Dinheiro(t.dinheiro) > 0)
    {
        // Both ids are drawn before the inserts, so the rows can be filled in with each other's
        // ids.
        const int origem = NovoId(c, QStringLiteral("extrato"));
        const int destino = NovoId(c, QStringLiteral("extrato"));
        TLinhaExtrato saida;
        saida.id = origem;
        saida.idCaixa = t.idCaixaOrigem;
        saida.idTipoPagamento = kPagamentoDinheiro;
        saida.tipoMovimento = QStringLiteral("D");
        saida.emissao = t.lancamento;
        saida.valor = DBValue(Dinheiro(t.dinheiro));
        InsereExtrato(c, saida);
        // The copy keeps payment type, date and amount, so the two sides of the transfer cannot
        // differ in them; id, cashbox, direction and previous row are replaced below.
        TLinhaExtrato entrada = saida;
        entrada.id = destino;
        entrada.idCaixa = t.idCaixaDestino;
        entrada.tipoMovimento = QStringLiteral("C");
        entrada.idExtratoAnterior = origem;
        InsereExtrato(c, entrada);
        liga(origem, destino);
    }
    // A cheque or card row: a counter-row in the origin, then a row of its own direction in the destination.
    for (int atual : t.itens)
    {
        // The row is taken under its lock: a cheque or card another clerk moved meanwhile has its next row set.
        const TDBResult i = c.exec(QStringLiteral("SELECT id_tipo_pagamento, id_pessoa, id_cheque, id_cartao, "
                                                  "ext_tipo_movimento, ext_valor, id_extrato_seguinte IS NOT NULL AS "
                                                  "movido FROM extrato WHERE id = :i FOR UPDATE"),
                                   {P("i", atual)});
        // A statement row that no longer exists is passed over, and the remaining items are still
        // transferred.
        if (i.isEmpty())
            continue;
        // A set next row means the item has already left this place in its chain. A second clerk
        // waits at the row lock and then ends here, so one cheque cannot be sent to two cashboxes.
        if (i.boolean(0, QStringLiteral("movido")))
            return {MSG_JA_TRANSFERIDO};
        const QString movimento = i.value(0, QStringLiteral("ext_tipo_movimento")).toString();
        TLinhaExtrato contra;
        contra.id = NovoId(c, QStringLiteral("extrato"));
        contra.idCaixa = t.idCaixaOrigem;
        contra.idTipoPagamento = i.value(0, QStringLiteral("id_tipo_pagamento"));
        contra.idPessoa = i.value(0, QStringLiteral("id_pessoa"));
        contra.idCheque = i.value(0, QStringLiteral("id_cheque"));
        contra.idCartao = i.value(0, QStringLiteral("id_cartao"));
        // The counter-row takes the opposite direction. A cheque received as a credit of 500 in
        // cashbox 1 gets a debit of 500 there and a new credit of 500 in cashbox 2, which leaves 0
        // in the first and 500 in the second.
        contra.tipoMovimento = movimento == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
        contra.conciliado = t.lancamento;
        contra.valor = i.value(0, QStringLiteral("ext_valor"));
        contra.idExtratoAnterior = atual;
        // Copied once person, cheque, card, amount and reconciliation date are filled in, so the
        // destination row inherits them all. The chain then reads original row, counter-row,
        // destination row, each naming the one before it.
        TLinhaExtrato destino = contra;
        destino.id = NovoId(c, QStringLiteral("extrato"));
        destino.idCaixa = t.idCaixaDestino;
        destino.tipoMovimento = movimento;
        destino.idExtratoAnterior = contra.id;
        InsereExtrato(c, contra);
        liga(atual, contra.id.toInt());
        InsereExtrato(c, destino);
        liga(contra.id.toInt(), destino.id.toInt());
    }
    tx.commit();
    return {};
}

// Marks a statement row as reconciled on the given date. There is no refusal to return; a database
// error reaches the caller as an exception.
void TdmFinanceiro::Concilia(int idExtrato, const QDate &data)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    ConciliaExtrato(c, idExtrato, data);
    tx.commit();
}

void TdmFinanceiro::RetiraConciliacao(int idExtrato)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // A null value in place of the date is what removes the reconciliation.
    ConciliaExtrato(c, idExtrato, QVariant());
    tx.commit();
}

// Deletes a manual entry outright instead of reversing it, which is allowed while its cashbox is
// open. The same message answers an unknown row, an entry that is not manual and a closed cashbox;
// for the last it advises a counter-entry.
TRecusaFinanceiro TdmFinanceiro::ExcluiAvulso(int idExtrato)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // Locks the statement row first, so a transfer of the same row, which takes the same lock, has
    // to wait until the deletion is decided.
    const TDBResult e = c.exec(QStringLiteral("SELECT ext_tipo_movimento FROM extrato WHERE id = :id FOR UPDATE"),
                               {P("id", idExtrato)});
    const QString recusa = QStringLiteral(
        "Exclusão de lançamento não é possível, porque não é um lançamento avulso ou o caixa deste lançamento não esta "
        "aberto. Caso este seja um lançamento avulso realize um lançamento de contrapartida em um caixa aberto.");
    if (e.isEmpty())
        return {recusa};
    // The direction tells where the title lives: a credit belongs to receber, a debit to pagar.
    // The name fills the %1 marks, giving receber_aplicado and a.id_receber, and it can only be
    // one of these two literals.
    const bool credito = e.text(0, QStringLiteral("ext_tipo_movimento")) == QLatin1String("C");
    const QString tabela = credito ? QStringLiteral("receber") : QStringLiteral("pagar");
    // Accepts titles that carry the two marks LancaAvulso leaves, the cash type and no sale
    // installment. The share lock on the cashbox row conflicts with the FOR UPDATE in FechaCaixa,
    // so a closing that arrives later waits and then sums the rows without this entry.
    const TDBResult a =
        c.exec(QStringLiteral("SELECT a.id, t.id AS id_titulo FROM %1_aplicado a JOIN %1 t ON t.id = a.id_%1 JOIN "
                              "extrato x ON x.id = a.id_extrato JOIN caixa cx ON cx.id = x.id_caixa "
                              "WHERE a.id_extrato = :id AND t.id_documento_parcela IS NULL AND "
                              "t.id_tipo_pagamento = :pg_dinheiro AND cx.cai_fechamento_data_hora IS NULL ORDER "
                              "BY a.id LIMIT 1 FOR SHARE OF cx")
                   .arg(tabela),
               {P("id", idExtrato), P("pg_dinheiro", kPagamentoDinheiro)});
    // Held against a closing: one that came first leaves the cashbox closed, and the entry stays.
    if (a.isEmpty())
        return {recusa};
    // The application goes first because it refers to both the title and the statement row;
    // deleting either of those before it would leave it pointing to nothing.
    c.exec(QStringLiteral("DELETE FROM %1_aplicado WHERE id = :id").arg(tabela),
           {P("id", a.value(0, QStringLiteral("id")))});
    c.exec(QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(tabela),
           {P("id", a.value(0, QStringLiteral("id_titulo")))});
    c.exec(QStringLiteral("DELETE FROM extrato WHERE id = :id"), {P("id", idExtrato)});
    tx.commit();
    return {};
}

// Takes the filter values as they are and leaves the selection to the database function
// fn_fin_extrato. The overload with a TFiltroExtrato adds its own condition on the reconciliation
// date.
TDBResult TdmFinanceiro::Extrato(int idConta, int idPessoa, const QDate &de, const QDate &ate, bool conciliado,
                                 bool renegociado)
{
    return conn().exec(
        QStringLiteral("SELECT * FROM fn_fin_extrato(:b, :p, :i, :f, :c, :r) ORDER BY ext_emissao, id"),
        {P("b", idConta), P("p", idPessoa), P("i", de), P("f", ate), P("c", conciliado), P("r", renegociado)});
}

namespace
{
// Shared by Extrato and AbreExtrato. :c is true only when reconciled rows alone are wanted; with
// both boxes ticked it is false, and SqlExtrato adds no condition either.
TDBParams ParametrosExtrato(const TFiltroExtrato &f)
{
    return {
        P("b", f.idConta),    P("p", f.idPessoa), P("i", f.de), P("f", f.ate), P("c", f.conciliado && !f.naoConciliado),
        P("r", f.renegociado)};
}
} // namespace

// One ticked box restricts the rows by ext_conciliado. Both or neither leaves out the condition,
// so what the database function returns is shown whole.
QString TdmFinanceiro::SqlExtrato(const TFiltroExtrato &f)
{
    QString filtro;
    if (f.naoConciliado && !f.conciliado)
        filtro = QStringLiteral(" WHERE ext_conciliado IS NULL");
    else if (f.conciliado && !f.naoConciliado)
        filtro = QStringLiteral(" WHERE ext_conciliado IS NOT NULL");
    return QStringLiteral("SELECT * FROM fn_fin_extrato(:b, :p, :i, :f, :c, :r)") + filtro +
           QStringLiteral(" ORDER BY ext_emissao, id");
}

TDBResult TdmFinanceiro::Extrato(const TFiltroExtrato &f)
{
    return conn().exec(SqlExtrato(f), ParametrosExtrato(f));
}

// Opens the rows of Extrato in the caller's query object, with the same text and the same values.
void TdmFinanceiro::AbreExtrato(TDBQuery *query, const TFiltroExtrato &f)
{
    query->close();
    query->setConnection(&conn());
    query->setSQL(SqlExtrato(f));
    for (const auto &[nome, valor] : ParametrosExtrato(f))
        query->setParam(nome, valor);
    query->open();
}

// Returns the account with the lowest id of the company and its label. A company without accounts
// gives 0 and an empty text, so texto is overwritten in either case.
int TdmFinanceiro::PrimeiraConta(int idEmpresa, QString &texto)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT id, 'AG: ' || COALESCE(con_ban_agencia, '') || ' CC: ' || "
                                                   "con_ban_conta || ' TT: ' || COALESCE(con_ban_titular, '') AS texto "
                                                   "FROM conta_banco WHERE id_empresa = :e ORDER BY id LIMIT 1"),
                                    {P("e", idEmpresa)});
    texto = r.isEmpty() ? QString() : r.text(0, QStringLiteral("texto"));
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id"));
}

// ---- read-only queries ---------------------------------------------------------------------------------------

namespace
{
// Credits of the account in the range that are no reversal rows and were not reversed in the range by a row of
// the same account.
const char *const sqlCreditosPeriodo = R"(
      FROM extrato e JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento
     WHERE e.id_conta_banco = :id AND e.ext_tipo_movimento = 'C' AND e.ext_emissao BETWEEN :ini AND :fim
       AND e.id_extrato_exclusao IS NULL
       AND NOT EXISTS (SELECT 1 FROM extrato v WHERE v.id_extrato_exclusao = e.id AND v.id_conta_banco = e.id_conta_banco
                          AND v.ext_emissao BETWEEN :ini AND :fim))";
} // namespace

// Totals the credits per day and payment type. The range is inclusive and also bounds the
// reversals: a credit of the 30th reversed on the 2nd of the next month counts in a range that
// ends on the 31st, but not in one that covers both days.
TDBResult TdmFinanceiro::Diario(int idConta, const QDate &de, const QDate &ate)
{
    return conn().exec(QStringLiteral("SELECT tp.tip_pag_descricao, e.ext_emissao, sum(COALESCE(e.ext_valor, 0)) AS "
                                      "valor") +
                           QString::fromLatin1(sqlCreditosPeriodo) +
                           QStringLiteral(" GROUP BY 1, 2 ORDER BY 2, 1 DESC"),
                       {P("id", idConta), P("ini", de), P("fim", ate)});
}

// Uses the same rows as Diario but groups by payment type alone, giving one total for the whole
// range, whatever its length.
TDBResult TdmFinanceiro::Mensal(int idConta, const QDate &de, const QDate &ate)
{
    return conn().exec(QStringLiteral("SELECT tp.tip_pag_descricao, sum(COALESCE(e.ext_valor, 0)) AS valor") +
                           QString::fromLatin1(sqlCreditosPeriodo) + QStringLiteral(" GROUP BY 1 ORDER BY 1 DESC"),
                       {P("id", idConta), P("ini", de), P("fim", ate)});
}

// Lists cheques tied to a receivable. Transfere writes the cheque id on each new statement row, so
// a transferred cheque appears once per row. An excluded receivable shows as CANCELADO even if the
// row is reconciled. With conciliado false the reconciled rows are dropped, while cheques without
// any statement row remain, as the outer join leaves their date NULL. Invalid dates leave that end
// of the range open.
TDBResult TdmFinanceiro::Cheques(const TFiltroCheque &f)
{
    return conn().exec(
        QStringLiteral(
            "SELECT ch.*, CASE WHEN e.ext_conciliado IS NOT NULL AND r.rec_exclusao IS NULL THEN 'COMPENSADO' WHEN "
            "r.rec_exclusao IS NULL THEN 'ABERTO' ELSE 'CANCELADO' END AS status, p.pes_nome, e.id AS id_extrato "
            "FROM cheque ch JOIN receber r ON r.id_cheque = ch.id LEFT JOIN extrato e ON e.id_cheque = ch.id LEFT JOIN "
            "pessoa_endereco pe ON pe.id = ch.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
            "WHERE (CAST(:ed AS date) IS NULL OR ch.che_emissao >= :ed) AND (CAST(:ea AS date) IS NULL OR "
            "ch.che_emissao <= :ea) AND (CAST(:vd AS date) IS NULL OR ch.che_vencimento >= :vd) AND (CAST(:va AS date) "
            "IS NULL OR ch.che_vencimento <= :va) AND (:conc OR e.ext_conciliado IS NULL) ORDER BY ch.id, e.id"),
        {P("ed", f.emissaoDe.isValid() ? QVariant(f.emissaoDe) : QVariant()),
         P("ea", f.emissaoAte.isValid() ? QVariant(f.emissaoAte) : QVariant()),
         P("vd", f.vencimentoDe.isValid() ? QVariant(f.vencimentoDe) : QVariant()),
         P("va", f.vencimentoAte.isValid() ? QVariant(f.vencimentoAte) : QVariant()), P("conc", f.conciliado)});
}

// The inner join to usuario_conta_banco applies to a master as well: only cashboxes of accounts
// linked to the user are offered. Descending order on the flag puts the default account, true,
// ahead of those marked false.
TDBResult TdmFinanceiro::CaixasAbertosUsuario()
{
    return conn().exec(
        QStringLiteral("SELECT c.id AS codigo, c.id_conta_banco, ('Nº' || c.cai_numero || ' / CONTA: ' || "
                       "COALESCE(cb.con_ban_agencia, '') || ' ' || cb.con_ban_conta || ' ' || "
                       "COALESCE(cb.con_ban_titular, ''))::varchar(150) AS descricao, CASE WHEN ucb.usu_con_ban_padrao "
                       "THEN 'PADRÃO' ELSE '' END AS caixa_padrao FROM caixa c JOIN conta_banco cb ON cb.id = "
                       "c.id_conta_banco JOIN usuario_conta_banco ucb ON ucb.id_conta_banco = cb.id AND "
                       "ucb.id_usuario = :u WHERE c.cai_fechamento_data_hora IS NULL ORDER BY ucb.usu_con_ban_padrao "
                       "DESC, c.id"),
        {P("u", DM->getUserID())});
}

// ---- chart of accounts -------------------------------------------------------------------------------------

TMascaraPlano::TMascaraPlano(const QString &mascara)
{
    // Keeps the number of characters per level: "X.X.X.XX.XXX" becomes 1, 1, 1, 2, 3. Empty parts,
    // as from a doubled or trailing dot, do not count as levels.
    for (const QString &nivel : mascara.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        digitos << nivel.size();
}

// Levels count from 1. With the widths 1, 1, 1, 2, 3 level 4 has two digits and level 5 has three;
// a level below 1 or an empty mask gives 0.
int TMascaraPlano::digitosDoGrau(int grau) const
{
    if (digitos.isEmpty() || grau < 1)
        return 0;
    // Levels deeper than the mask take the width of its last level, so level 6 of that mask also
    // has three digits.
    return digitos.value(grau - 1, digitos.last());
}

// Turns the X notation into one of nines, "X.XX" into "9.99", the character a Qt input mask reads
// as a required digit. The argument itself stays unchanged.
QString TMascaraPlano::comNoves(const QString &mascara)
{
    QString m = mascara;
    m.replace(QLatin1Char('X'), QLatin1Char('9')).replace(QLatin1Char('x'), QLatin1Char('9'));
    return m;
}

namespace
{
constexpr int PAR_MASCARA_PLANO_CONTA = 24;
constexpr int PAR_GRAU_PLANO_CONTA = 25;
const QString MSG_ULTIMO_NIVEL =
    QStringLiteral("Este é o último nível do plano de contas e não é permitido inserir abaixo deste.");
} // namespace

QString TdmFinanceiro::MascaraPlano(int idEmpresa)
{
    const QString m = ParametroTexto(PAR_MASCARA_PLANO_CONTA, idEmpresa).trimmed();
    // The fallback has five levels, the same depth GrauMaximoPlano assumes when its parameter is
    // missing.
    return m.isEmpty() ? QStringLiteral("X.X.X.XX.XXX") : m;
}

int TdmFinanceiro::GrauMaximoPlano(int idEmpresa)
{
    const int g = ParametroInt(PAR_GRAU_PLANO_CONTA, idEmpresa).value_or(0);
    // A missing, zero or negative setting counts as not configured and gives five levels.
    return g > 0 ? g : 5;
}

// Prepares a new account under idPai, or at the top level without one, and writes nothing;
// GravaConta does the saving. conta is reset at the start, so after a refusal it holds a partly
// filled proposal and not the caller's earlier values.
TRecusaFinanceiro TdmFinanceiro::NovaSubConta(int idEmpresa, int idPai, TContaPlano &conta)
{
    const TMascaraPlano mascara(MascaraPlano(idEmpresa));
    conta = TContaPlano();
    conta.idEmpresa = idEmpresa;
    conta.descricao = QStringLiteral("Nova Conta");
    if (idPai <= 0)
    {
        if (idEmpresa <= 0)
            return {QStringLiteral("Por favor selecione a empresa antes de inserir uma conta!")};
        // Proposes the first number, padded to the width of level 1: "1" for a one-digit level,
        // "01" for two digits. It does not look at existing codes, which NovaContaTopo does.
        conta.codigo = QStringLiteral("1").rightJustified(mascara.digitosDoGrau(1), QLatin1Char('0'));
        return {};
    }
    const TDBResult pai = conn().exec(
        QStringLiteral("SELECT pla_con_grau, pla_con_codigo FROM plano_conta WHERE id = :p"), {P("p", idPai)});
    if (pai.isEmpty())
        return {QStringLiteral("Por favor selecione a empresa antes de inserir uma conta!")};
    conta.grau = pai.integer(0, QStringLiteral("pla_con_grau")) + 1;
    // Depth is limited by the company's setting and not by the mask, which can answer for deeper
    // levels too.
    if (conta.grau > GrauMaximoPlano(idEmpresa))
        return {MSG_ULTIMO_NIVEL};
    const QString codigoPai = pai.text(0, QStringLiteral("pla_con_codigo"));
    const int digitos = mascara.digitosDoGrau(conta.grau);
    // The number after the highest own number among the parent's sub-accounts.
    const int ultimo =
        conn()
            .exec(QStringLiteral("SELECT COALESCE(max(NULLIF(substr(pla_con_codigo, :i), '')::bigint), "
                                 "0) AS ultimo FROM plano_conta WHERE id_plano_conta = :p AND pla_con_codigo ~ "
                                 "'^[0-9]+$'"),
                  {P("i", codigoPai.size() + 1), P("p", idPai)})
            .integer(0, QStringLiteral("ultimo"));
    // A code is the parent's code followed by its own number, so the query cuts off the parent's
    // length. Under "111" with the sub-accounts "11101" and "11107" the highest own number is 7,
    // and the new code is "11108" in a two-digit level. Codes with anything but digits are
    // filtered out because the cast to bigint would fail on them, and NULLIF covers a code with
    // nothing after the parent's part.
    const QString numero = QString::number(ultimo + 1);
    // After 99 in a two-digit level the next number would need three digits and the code could no
    // longer be split by the mask, so it is refused.
    if (numero.size() > digitos)
        return {QStringLiteral("Não há mais números livres neste nível do plano de contas.")};
    conta.idPai = idPai;
    conta.codigo = codigoPai + numero.rightJustified(digitos, QLatin1Char('0'));
    return {};
}

// Proposes the next top-level account: one more than the highest purely numeric code of level 1 in
// the company, or 1 for an empty plan. Nothing is saved here.
TContaPlano TdmFinanceiro::NovaContaTopo(int idEmpresa)
{
    const TMascaraPlano mascara(MascaraPlano(idEmpresa));
    const int ultimo =
        conn()
            .exec(QStringLiteral("SELECT COALESCE(max(pla_con_codigo::bigint), 0) AS ultimo FROM plano_conta WHERE "
                                 "id_empresa = :e AND pla_con_grau = 1 AND pla_con_codigo ~ '^[0-9]+$'"),
                  {P("e", idEmpresa)})
            .integer(0, QStringLiteral("ultimo"));
    TContaPlano c;
    c.idEmpresa = idEmpresa;
    c.descricao = QStringLiteral("Nova Conta");
    c.codigo = QString::number(ultimo + 1).rightJustified(mascara.digitosDoGrau(1), QLatin1Char('0'));
    return c;
}

// A code must be unique in the whole company, a description only within its level. The code is
// tested first, so it is the one reported when both clash.
TRecusaFinanceiro TdmFinanceiro::verifica_existe_conta(const TContaPlano &conta)
{
    // When an existing account is saved it must not be found as its own duplicate; a new one has
    // no id to leave out.
    const QString outra = conta.id > 0 ? QStringLiteral(" AND id <> :id") : QString();
    // The description is brought to the trimmed upper-case form GravaConta stores, and the query
    // applies upper() to the column, so a difference in case does not hide a duplicate.
    const TDBParams p = {P("e", conta.idEmpresa), P("c", conta.codigo), P("g", conta.grau),
                         P("d", conta.descricao.trimmed().toUpper()), P("id", conta.id)};
    if (conn()
            .exec(QStringLiteral(
                      "SELECT count(*) AS quantos FROM plano_conta WHERE id_empresa = :e AND pla_con_codigo = :c") +
                      outra,
                  p)
            .integer(0, QStringLiteral("quantos")) > 0)
        return {QStringLiteral("Já existe esta conta cadastrada para essa empresa!")};
    if (conn()
            .exec(QStringLiteral(
                      "SELECT count(*) AS quantos FROM plano_conta WHERE id_empresa = :e AND pla_con_grau = :g AND "
                      "upper(pla_con_descricao) = :d") +
                      outra,
                  p)
            .integer(0, QStringLiteral("quantos")) > 0)
        return {QStringLiteral("Já existe esta descrição cadastrada para essa empresa neste nível!")};
    return {};
}

// Saves a new or changed account. conta is updated in place: the caller gets back the normalised
// description and, for a new account, its id.
TRecusaFinanceiro TdmFinanceiro::GravaConta(TContaPlano &conta)
{
    conta.descricao = conta.descricao.trimmed().toUpper();
    if (const TRecusaFinanceiro r = verifica_existe_conta(conta); r.recusado())
        return r;
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // An id of 0 or less means a new account. Its top-level parent 0 is stored as NULL, and
    // ContasPlano turns it back into 0. For an existing account only code, description and active
    // flag are updated; company, parent and level stay as they were created.
    if (conta.id <= 0)
    {
        conta.id = c.exec(QStringLiteral("INSERT INTO plano_conta (id, id_empresa, id_plano_conta, pla_con_grau, "
                                         "pla_con_codigo, pla_con_descricao, pla_con_ativo) VALUES "
                                         "(gera_id('seq_plano_conta_id'), :e, NULLIF(:p, 0), :g, :c, :d, :a) RETURNING "
                                         "id"),
                          {P("e", conta.idEmpresa), P("p", conta.idPai), P("g", conta.grau), P("c", conta.codigo),
                           P("d", conta.descricao), P("a", conta.ativo)})
                       .integer(0, QStringLiteral("id"));
    }
    else
        c.exec(QStringLiteral("UPDATE plano_conta SET pla_con_codigo = :c, pla_con_descricao = :d, pla_con_ativo = :a "
                              "WHERE id = :id"),
               {P("c", conta.codigo), P("d", conta.descricao), P("a", conta.ativo), P("id", conta.id)});
    tx.commit();
    return {};
}

// ---- boleto settings of an account -------------------------------------------------------------------------

namespace
{
// The bank kinds a setting may name, as the boleto engine calls its members, and as the window shows them: every
// bank class, so the setting names the layout the bank agreed with the shop (a cooperative's or correspondent's too).
struct TTipoCobrancaNome
{
    // The value the boleto engine works with, which TipoCobrancaDoNome returns as an int.
    TZOVaTipoCobranca tipo;
    // The spelling kept in the settings table. Saved rows are matched against it, so a renamed
    // entry would no longer be recognised in them.
    const char *nome;
    // Text shown to the user, in UTF-8 because of the accents, whereas nome is read as Latin-1.
    const char *legenda;
};
constexpr TTipoCobrancaNome tiposCobranca[] = {
    {cobBancoABCBrasil, "cobBancoABCBrasil", "Banco ABC Brasil"},
    {cobBancoCresolSCRS, "cobBancoCresolSCRS", "Cresol SC/RS"},
    {cobBancoDaAmazonia, "cobBancoDaAmazonia", "Banco da Amazônia"},
    {cobBancoDoBrasilSICOOB, "cobBancoDoBrasilSICOOB", "Banco do Brasil / SICOOB"},
    {cobBancoPine, "cobBancoPine", "Banco Pine"},
    {cobBancoPineBradesco, "cobBancoPineBradesco", "Banco Pine / Bradesco"},
    {cobBanese, "cobBanese", "Banese"},
    {cobCitiBank, "cobCitiBank", "Citibank"},
    {cobCrediSIS, "cobCrediSIS", "CrediSIS"},
    {cobDaycoval, "cobDaycoval", "Daycoval"},
    {cobUnicredES, "cobUnicredES", "Unicred ES"},
    {cobUnicredRS, "cobUnicredRS", "Unicred RS"},
    {cobUnicredSC, "cobUnicredSC", "Unicred SC"},
    {cobUniprime, "cobUniprime", "Uniprime"},
    {cobUniprimeNortePR, "cobUniprimeNortePR", "Uniprime Norte do Paraná"},
    {cobBancoCECRED, "cobBancoCECRED", "CECRED"},
    {cobBancoDoBrasil, "cobBancoDoBrasil", "Banco do Brasil"},
    {cobBancoDoNordeste, "cobBancoDoNordeste", "Banco do Nordeste"},
    {cobBancoMercantil, "cobBancoMercantil", "Banco Mercantil"},
    {cobBancoob, "cobBancoob", "Bancoob"},
    {cobBancoSafra, "cobBancoSafra", "Banco Safra"},
    {cobBanestes, "cobBanestes", "Banestes"},
    {cobBanrisul, "cobBanrisul", "Banrisul"},
    {cobBicBanco, "cobBicBanco", "BicBanco"},
    {cobBradesco, "cobBradesco", "Bradesco"},
    {cobBradescoSICOOB, "cobBradescoSICOOB", "Bradesco / SICOOB"},
    {cobBRB, "cobBRB", "BRB"},
    {cobCaixaEconomica, "cobCaixaEconomica", "Caixa Econômica Federal"},
    {cobCaixaSicob, "cobCaixaSicob", "Caixa Econômica Federal - SICOB"},
    {cobHSBC, "cobHSBC", "HSBC"},
    {cobItau, "cobItau", "Itaú"},
    {cobSafraBradesco, "cobSafraBradesco", "Safra / Bradesco"},
    {cobSantander, "cobSantander", "Santander"},
    {cobSicred, "cobSicred", "Sicredi"},
};
// Has the same nome and legenda members as TTipoCobrancaNome, which is what lets the templates
// below serve both tables.
struct TLayoutNome
{
    TZOVaLayoutRemessa layout;
    const char *nome;
    const char *legenda;
};
constexpr TLayoutNome layoutsRemessa[] = {{c240, "c240", "CNAB 240"}, {c400, "c400", "CNAB 400"}};

// Returns the stored names in alphabetical order, so their position in the list says nothing about
// the position in the table or the enumeration value.
template <typename T, size_t N>
QStringList Nomes(const T (&tabela)[N])
{
    QStringList out;
    for (const T &t : tabela)
        out << QString::fromLatin1(t.nome);
    out.sort();
    return out;
}

// Finds the display text for a stored name, ignoring blanks around it.
template <typename T, size_t N>
QString Legenda(const T (&tabela)[N], const QString &nome)
{
    for (const T &t : tabela)
        if (nome.trimmed() == QLatin1String(t.nome))
            return QString::fromUtf8(t.legenda);
    // A name that is not in the table is shown as it was stored, so an unknown setting stays
    // visible.
    return nome;
}

// Column, field of the struct and the message of a missing value, in the order the window checks them.
struct TObrigatorio
{
    // Name of the database column. GravaBoleto also hands it back to tell the caller which value
    // is missing.
    const char *coluna;
    // Pointer to the struct member that belongs to the column. Boletos fills it and GravaBoleto
    // checks and writes it, so an entry in the table is enough to load, require and save a field.
    QString TContaBancoBoleto::*campo;
    const char *mensagem;
};
// The order decides which message comes first when several values are missing, since GravaBoleto
// stops at the first empty one.
const TObrigatorio obrigatorios[] = {
    {"con_ban_bol_descricao", &TContaBancoBoleto::descricao, "É obrigatório informar a descrição do boleto!"},
    {"con_ban_bol_banco_numero", &TContaBancoBoleto::bancoNumero, "É obrigatório informar o número do banco!"},
    {"con_ban_bol_layout", &TContaBancoBoleto::layout, "É obrigatório informar o layou do boleto!"},
    {"con_ban_bol_tipo_cobranca", &TContaBancoBoleto::tipoCobranca, "É obrigatório informar o tipo da cobrança!"},
    {"con_ban_bol_cedente", &TContaBancoBoleto::cedente, "É obrigatório informar o Cedente!"},
    {"con_ban_bol_cedente_digito", &TContaBancoBoleto::cedenteDigito, "É obrigatório informar o dígito do Cedente!"},
    {"con_ban_bol_agencia", &TContaBancoBoleto::agencia, "É obrigatório informar a Agência!"},
    {"con_ban_bol_agencia_digito", &TContaBancoBoleto::agenciaDigito, "É obrigatório informar o dígito da Agência!"},
    {"con_ban_bol_conta", &TContaBancoBoleto::conta, "É obrigatório informar a Conta!"},
    {"con_ban_bol_conta_digito", &TContaBancoBoleto::contaDigito, "É obrigatório informar o dígito da Conta!"},
    {"con_ban_bol_carteira", &TContaBancoBoleto::carteira, "É obrigatório informar a Carteira!"},
    {"con_ban_bol_modalidade", &TContaBancoBoleto::modalidade, "É obrigatório informar a modalidade!"},
    {"con_ban_bol_convenio", &TContaBancoBoleto::convenio, "É obrigatório informar a convênio!"},
    {"con_ban_bol_local_pagamento", &TContaBancoBoleto::localPagamento, "É obrigatório informar o local de Pagamento!"},
    {"con_ban_bol_tipo_carteira", &TContaBancoBoleto::tipoCarteira, "É obrigatório informar o tipo de carteira!"},
};
// The text columns written as they are, besides the required ones.
const std::pair<const char *, QString TContaBancoBoleto::*> livres[] = {
    {"con_ban_bol_instrucao1", &TContaBancoBoleto::instrucao1},
    {"con_ban_bol_instrucao2", &TContaBancoBoleto::instrucao2},
    {"con_ban_bol_instrucao3", &TContaBancoBoleto::instrucao3},
    {"con_ban_bol_instrucao4", &TContaBancoBoleto::instrucao4},
    {"con_ban_bol_layout_impressao", &TContaBancoBoleto::layoutImpressao},
    {"con_ban_bol_codigo_transmissao", &TContaBancoBoleto::codigoTransmissao},
};
} // namespace

int EmpresasAtivas()
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT count(*) AS ativas FROM empresa WHERE emp_ativa"));
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("ativas"));
}

QString NomeEmpresa(int idEmpresa)
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :e"), {P("e", idEmpresa)});
    return r.isEmpty() ? QString() : r.text(0, QStringLiteral("emp_nome"));
}

// Gives no row when the user has no default company; if several are marked, the lowest id wins.
TDBResult EmpresaPadraoDoUsuario()
{
    return DM->unConn->exec(QStringLiteral("SELECT e.id, e.emp_nome FROM usuario_empresa ue JOIN empresa e ON e.id = "
                                           "ue.id_empresa WHERE ue.id_usuario = :u AND ue.usu_emp_padrao ORDER BY e.id "
                                           "LIMIT 1"),
                            {P("u", DM->getUserID())});
}

TDBResult TiposDePagamento()
{
    return DM->unConn->exec(QStringLiteral("SELECT id, tip_pag_descricao FROM tipo_pagamento ORDER BY id"));
}

// The user is recognised by the login of the database connection, CURRENT_USER, and not by
// DM->getUserID(). Roles therefore have to carry the same name as usr_login, or the list is empty.
TDBResult CaixasAbertasDaEmpresa(int idEmpresa)
{
    return DM->unConn->exec(
        QStringLiteral(
            "SELECT c.id, ' Nº: ' || c.cai_numero || ' - / CONTA: ' || COALESCE(cb.con_ban_agencia, '') || "
            "' - ' || cb.con_ban_conta || ' - ' || COALESCE(cb.con_ban_titular, '') || CASE WHEN "
            "ucb.usu_con_ban_padrao THEN ' (PADRÃO)' ELSE '' END AS descricao FROM caixa c JOIN conta_banco "
            "cb ON cb.id = c.id_conta_banco JOIN usuario_conta_banco ucb ON ucb.id_conta_banco = cb.id JOIN "
            "usuario u ON u.id = ucb.id_usuario AND u.usr_login = CURRENT_USER WHERE "
            "c.cai_fechamento_data_hora IS NULL AND cb.id_empresa = :e ORDER BY ucb.usu_con_ban_padrao DESC, "
            "c.id"),
        {P("e", idEmpresa)});
}

TDBResult EmpresasDoUsuario()
{
    return DM->unConn->exec(QStringLiteral("SELECT e.id, e.emp_nome FROM empresa e WHERE e.id IN (SELECT id_empresa "
                                           "FROM usuario_empresa WHERE id_usuario = :u) ORDER BY e.emp_nome"),
                            {P("u", DM->getUserID())});
}

// With todas the links between user and companies are ignored. A company whose emp_ativa is NULL
// is treated as active.
TDBResult EmpresasAtivasDoUsuario(bool todas)
{
    return DM->unConn->exec(
        QStringLiteral("SELECT id, emp_nome FROM empresa WHERE COALESCE(emp_ativa, true) AND (:m OR id IN (SELECT "
                       "id_empresa FROM usuario_empresa WHERE id_usuario = :u)) ORDER BY id"),
        {P("m", todas), P("u", DM->getUserID())});
}

// Ordering by code puts a parent ahead of its sub-accounts, because their codes begin with its
// own: "1", "11", "111". A top-level account reports 0 as its parent.
TDBResult ContasPlano(int idEmpresa)
{
    return DM->unConn->exec(QStringLiteral("SELECT id, COALESCE(id_plano_conta, 0) AS id_plano_conta, pla_con_grau, "
                                           "pla_con_codigo, pla_con_descricao, pla_con_ativo FROM plano_conta WHERE "
                                           "id_empresa = :e ORDER BY pla_con_codigo"),
                            {P("e", idEmpresa)});
}

QStringList OpcoesLayoutRemessa()
{
    return Nomes(layoutsRemessa);
}

QStringList OpcoesTipoCobranca()
{
    return Nomes(tiposCobranca);
}

QString LegendaLayoutRemessa(const QString &nome)
{
    return Legenda(layoutsRemessa, nome);
}

QString LegendaTipoCobranca(const QString &nome)
{
    return Legenda(tiposCobranca, nome);
}

// Translates a stored name into the engine's value. An unknown or empty name gives -1, which is no
// member of the table, so test for it before casting back to the enumeration.
int TipoCobrancaDoNome(const QString &nome)
{
    for (const TTipoCobrancaNome &t : tiposCobranca)
        if (nome.trimmed() == QLatin1String(t.nome))
            return int(t.tipo);
    return -1;
}

QStringList OpcoesTipoCarteira()
{
    return {QStringLiteral("Com Registro"), QStringLiteral("Sem Registro")};
}

QStringList OpcoesLayoutImpressao()
{
    // Written without accents, the form GravaBoleto stores, so a saved choice matches the list
    // when it is loaded again.
    return {QStringLiteral("Carne"), QStringLiteral("Fatura"), QStringLiteral("Padrao")};
}

// Returns an unsaved setting with branch and account number copied from the bank account. If the
// account is not found those two keep their defaults and the rest is still returned. GravaBoleto
// assigns the id.
TContaBancoBoleto TdmFinanceiro::NovoBoleto(int idContaBanco)
{
    TContaBancoBoleto b;
    b.idContaBanco = idContaBanco;
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT con_ban_agencia, con_ban_conta FROM conta_banco WHERE id = :c"), {P("c", idContaBanco)});
    if (!r.isEmpty())
    {
        b.agencia = r.text(0, QStringLiteral("con_ban_agencia"));
        b.conta = r.text(0, QStringLiteral("con_ban_conta"));
    }
    b.localPagamento = QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO");
    return b;
}

// Loads the settings of an account in the order they were created by id. The text fields come
// through the two column tables, the numbers and the flag one by one, so a new numeric column
// needs a line here and in GravaBoleto.
QVector<TContaBancoBoleto> TdmFinanceiro::Boletos(int idContaBanco)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT * FROM conta_banco_boleto WHERE id_conta_banco = :c ORDER "
                                                   "BY id"),
                                    {P("c", idContaBanco)});
    QVector<TContaBancoBoleto> out;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TContaBancoBoleto b;
        // Reads a column of the current row; it captures i by reference and is built anew in each
        // pass.
        const auto v = [&](const char *c) { return r.value(i, QString::fromLatin1(c)); };
        b.id = v("id").toInt();
        b.idContaBanco = idContaBanco;
        for (const TObrigatorio &o : obrigatorios)
            b.*o.campo = v(o.coluna).toString();
        for (const auto &[coluna, campo] : livres)
            b.*campo = v(coluna).toString();
        b.multa = v("con_ban_bol_multa").toDouble();
        b.juros = v("con_ban_bol_juros").toDouble();
        b.diasProtesto = v("con_ban_bol_dias_protesto").toInt();
        b.geraRemessa = v("con_ban_bol_gera_remessa").toBool();
        b.numeroBoleto = v("con_ban_bol_numero_boleto").toLongLong();
        b.numeroRemessa = v("con_ban_bol_numero_remessa").toLongLong();
        out << b;
    }
    return out;
}

// Saves a setting after checking the required texts. On a refusal campo, if given, receives the
// column name of the missing value, and the database has not been touched. On an insert b receives
// its new id.
TRecusaFinanceiro TdmFinanceiro::GravaBoleto(TContaBancoBoleto &b, QString *campo)
{
    // Blanks alone count as missing, in line with the trimming applied when the values are
    // written.
    for (const TObrigatorio &o : obrigatorios)
        if ((b.*o.campo).trimmed().isEmpty())
        {
            if (campo)
                *campo = QString::fromLatin1(o.coluna);
            return {QString::fromUtf8(o.mensagem)};
        }
    // The id has to stay the first entry, because the insert branch replaces it by position
    // through p[0].
    TDBParams p = {P("id", b.id),
                   P("conta", b.idContaBanco),
                   P("multa", Centavos(b.multa)),
                   P("juros", Centavos(b.juros)),
                   P("dias", b.diasProtesto),
                   P("remessa", b.geraRemessa),
                   P("nboleto", b.numeroBoleto),
                   P("nremessa", b.numeroRemessa)};
    // colunas and valores run in parallel: the name at an index belongs to the placeholder at the
    // same index. The insert joins each list whole, the update pairs them, so additions must go
    // into both at the same place.
    QStringList colunas = {QStringLiteral("id_conta_banco"),
                           QStringLiteral("con_ban_bol_multa"),
                           QStringLiteral("con_ban_bol_juros"),
                           QStringLiteral("con_ban_bol_dias_protesto"),
                           QStringLiteral("con_ban_bol_gera_remessa"),
                           QStringLiteral("con_ban_bol_numero_boleto"),
                           QStringLiteral("con_ban_bol_numero_remessa")};
    QStringList valores = {QStringLiteral(":conta"),   QStringLiteral(":multa"),   QStringLiteral(":juros"),
                           QStringLiteral(":dias"),    QStringLiteral(":remessa"), QStringLiteral(":nboleto"),
                           QStringLiteral(":nremessa")};
    int n = 0;
    const auto texto = [&](const char *coluna, const QString &valor) {
        // Placeholders are numbered in the order of the calls. The fifteen required and six free
        // texts become t0 to t20, so their names need no upkeep when a column is added to a table.
        const QString nome = QStringLiteral("t%1").arg(n++);
        colunas << QString::fromLatin1(coluna);
        valores << QLatin1Char(':') + nome;
        // Texts go to the bank without accents, as the boleto prints them.
        p.append({nome, fRemoveAcento(valor.trimmed())});
    };
    for (const TObrigatorio &o : obrigatorios)
        texto(o.coluna, b.*o.campo);
    for (const auto &[coluna, campo] : livres)
        texto(coluna, b.*campo);
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    if (b.id <= 0)
    {
        b.id = NovoId(c, QStringLiteral("conta_banco_boleto"));
        // The parameter was built with the old id of 0 or less and now takes the id just drawn,
        // the one the INSERT binds as :id.
        p[0].value = b.id;
        c.exec(QStringLiteral("INSERT INTO conta_banco_boleto (id, %1) VALUES (:id, %2)")
                   .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
               p);
    }
    else
    {
        QStringList sets;
        // Produces pairs such as "con_ban_bol_multa = :multa". The id is not among the columns and
        // appears only in the WHERE clause.
        for (int i = 0; i < colunas.size(); ++i)
            sets << colunas[i] + QStringLiteral(" = ") + valores[i];
        c.exec(QStringLiteral("UPDATE conta_banco_boleto SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))),
               p);
    }
    tx.commit();
    return {};
}

// Deletes a setting unless something still refers to it. An id that does not exist deletes nothing
// and is reported as success.
TRecusaFinanceiro TdmFinanceiro::ExcluiBoleto(int id)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    try
    {
        c.exec(QStringLiteral("DELETE FROM conta_banco_boleto WHERE id = :id"), {P("id", id)});
    }
    catch (const EDatabaseError &e)
    {
        // The database itself decides whether the setting is in use; its foreign key error becomes
        // a message, and other errors are passed on.
        if (e.isForeignKeyViolation())
            return {QStringLiteral("Existem uma ou mais referências deste registro na tabela 'boleto'.\nEste "
                                   "registro não pode ser excluído!")};
        throw;
    }
    tx.commit();
    return {};
}
